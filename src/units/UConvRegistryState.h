#pragma once
// What the standard units ask the conversion registry about its state, beyond the registry's
// public functions (units/UConvUtils.h); for the units subsystem's own sources only.

namespace fp {

// True when no family and no unit is registered.
bool ConvRegistryEmpty();

} // namespace fp
