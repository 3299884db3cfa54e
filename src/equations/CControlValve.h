#pragma once
// A control valve of the line (servo-operated or pilot-controlled), rated with the orifice model
// so that it can also be the expansion device.

#include <memory>
#include <string>

#include "equations/C3OrificeExpansionValve.h"

namespace fp {

class TControlValve : public T3OrificeExpansionValve {
public:
  TControlValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

} // namespace fp
