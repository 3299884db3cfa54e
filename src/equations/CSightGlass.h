#pragma once
// A sight glass in a refrigerant line: a Kv valve with nothing of its own.

#include <memory>
#include <string>

#include "equations/CBasicValve.h"

namespace fp {

class TSightGlass : public TBasicValve {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

} // namespace fp
