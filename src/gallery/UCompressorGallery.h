#pragma once
// The review copies of the compressor screens, filled from the sample compressor database of the
// program folder: the operating conditions of a compressor and of a condensing unit, both filter
// columns, and all of them side by side, also with the German texts.

namespace fp {

// "compressor-envelope", "condensing-unit-envelope", "compressor-performance",
// "compressor-performance-table",
// "compressor-state-points", "compressor-conditions", "condensing-unit-conditions", "compressor-filter",
// "condensing-unit-filter", "compressor-screens" and "compressor-screens-de".
void RegisterCompressorGalleryScreens();

} // namespace fp
