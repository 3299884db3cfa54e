#pragma once
// A stop (shut-off) valve: a Kv valve of the line, fully open in operation.

#include <memory>
#include <string>

#include "equations/CBasicValve.h"

namespace fp {

class TStopValve : public TBasicValve {
public:
  TStopValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

} // namespace fp
