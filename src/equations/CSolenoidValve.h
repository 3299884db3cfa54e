#pragma once
// A solenoid valve, rated with the orifice model like the expansion valves but never the
// expansion device of a line. A servo-operated one (diaphragm) stays shut below its opening
// differential pressure.

#include <memory>
#include <string>

#include "equations/C3OrificeExpansionValve.h"

namespace fp {

class TSolenoidValve : public T3OrificeExpansionValve {
public:
  // Cannot act as expansion device.
  TSolenoidValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

} // namespace fp
