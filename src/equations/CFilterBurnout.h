#pragma once
// A burn-out filter: a strainer with an acid-absorbing core, cleaning a circuit after a motor
// burn-out. It carries the acid capacity of its core for the selections.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CFilter.h"

namespace fp {

class TFilterBurnout : public TFilter {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The filter keys, then Key + "AcidCapacity" (0 when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The filter part and, from another burn-out filter, the acid capacity.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  double AcidCapacity() const { return FAcidCapacity; }
  void SetAcidCapacity(double Value) { FAcidCapacity = Value; }

private:
  double FAcidCapacity = 0.0;
};

} // namespace fp
