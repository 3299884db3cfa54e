#pragma once
// A session view for the system, line and refrigerant picker of the line screens: every system
// included and a short refrigerant list (two HFCs, ammonia and CO2) offered to every selection.

#include <string>
#include <vector>

#include "ui/line/USystemLineRefrigerantLogic.h"

namespace fp::test {

class TEverySystemSession final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType) const override { return true; }
  std::vector<TPickerRefrigerant> Refrigerants() const override {
    return {{"R134a", "R134a"}, {"R404A", "R404A"}, {"R717", "R717 (Ammonia)"}, {"R744", "R744 (Carbon dioxide)"}};
  }
  bool RefrigerantOffered(const TACSelectionLine&, const std::string&) const override { return true; }
};

} // namespace fp::test
