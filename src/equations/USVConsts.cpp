#include "equations/USVConsts.h"

#include <utility>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

struct TRow {
  const char* RNumber;
  double Kappa, PbPo, C;
};

// The values as the standard prints them, two decimals each.
constexpr TRow Rows[] = {
      {"R11", 1.10, 0.59, 2.48},
      {"R12", 1.12, 0.58, 2.49},
      {"R12B1", 1.11, 0.58, 2.49},
      {"R13", 1.14, 0.58, 2.51},
      {"R13B1", 1.13, 0.58, 2.50},
      {"R22", 1.17, 0.57, 2.54},
      {"R23", 1.19, 0.57, 2.55},
      {"R30", 1.15, 0.57, 2.52},
      {"R32", 1.24, 0.56, 2.59},
      {"R40", 1.27, 0.55, 2.61},
      {"R50", 1.31, 0.54, 2.64},
      {"R113", 1.06, 0.59, 2.45},
      {"R114", 1.04, 0.60, 2.43},
      {"R115", 1.09, 0.59, 2.47},
      {"R123", 1.10, 0.59, 2.48},
      {"R124", 1.10, 0.58, 2.48},
      {"R125", 1.10, 0.58, 2.48},
      {"R134a", 1.12, 0.58, 2.50},
      {"R141b", 1.10, 0.58, 2.48},
      {"R142b", 1.12, 0.58, 2.50},
      {"R143a", 1.13, 0.58, 2.50},
      {"R152a", 1.15, 0.57, 2.52},
      {"R160", 1.16, 0.57, 2.53},
      {"R170", 1.20, 0.56, 2.56},
      {"R218", 1.07, 0.59, 2.45},
      {"R290", 1.19, 0.57, 2.55},
      {"R401A", 1.15, 0.57, 2.52},
      {"R401B", 1.16, 0.57, 2.53},
      {"R401C", 1.14, 0.58, 2.51},
      {"R402A", 1.13, 0.58, 2.51},
      {"R402B", 1.15, 0.57, 2.52},
      {"R403A", 1.15, 0.57, 2.52},
      {"R403B", 1.13, 0.58, 2.50},
      {"R404A", 1.12, 0.58, 2.49},
      {"R406A", 1.10, 0.58, 2.48},
      {"R407A", 1.14, 0.58, 2.51},
      {"R407B", 1.12, 0.58, 2.50},
      {"R407C", 1.14, 0.58, 2.51},
      {"R408A", 1.15, 0.58, 2.52},
      {"R409A", 1.15, 0.57, 2.52},
      {"R409B", 1.16, 0.57, 2.53},
      {"R410A", 1.17, 0.57, 2.54},
      {"R410B", 1.17, 0.57, 2.53},
      {"R412A", 1.16, 0.57, 2.53},
      {"R500", 1.12, 0.58, 2.49},
      {"R501", 1.18, 0.57, 2.54},
      {"R502", 0.98, 0.61, 2.38},
      {"R503", 1.16, 0.57, 2.53},
      {"R507", 1.10, 0.58, 2.48},
      {"R508B", 1.14, 0.58, 2.51},
      {"R509", 1.11, 0.58, 2.49},
      {"R600", 1.10, 0.58, 2.48},
      {"R600a", 1.10, 0.58, 2.48},
      {"R611", 1.12, 0.58, 2.50},
      {"R717", 1.31, 0.54, 2.64},
      {"R718", 1.32, 0.54, 2.65},
      {"R744", 1.30, 0.55, 2.63},
      {"R764", 1.27, 0.55, 2.61},
      {"R1130", 1.14, 0.58, 2.51},
      {"R1150", 1.25, 0.55, 2.60},
      {"R1270", 1.14, 0.58, 2.51},
      {"RC318", 1.07, 0.59, 2.45},
      {"RE170", 1.16, 0.57, 2.53}
};

} // namespace

TEN13136RefrigerantProp::TEN13136RefrigerantProp(std::string ARNumber, double AKappa, double APbPo, double AC)
    : RNumber(std::move(ARNumber)), Kappa(AKappa), PbPo(APbPo), C(AC) {}

TEN13136RefrigerantProps::TEN13136RefrigerantProps() {
  FItems.reserve(std::size(Rows));
  for (const TRow& row : Rows)
    FItems.push_back(std::make_unique<TEN13136RefrigerantProp>(row.RNumber, row.Kappa, row.PbPo, row.C));
}

const TEN13136RefrigerantProp* TEN13136RefrigerantProps::FindProp(std::string_view RNumber) const {
  for (const auto& item : FItems)
    if (SameText(item->RNumber, RNumber))
      return item.get();
  return nullptr;
}

const TEN13136RefrigerantProp& TEN13136RefrigerantProps::Items(std::size_t Index) const {
  if (Index >= FItems.size())
    throw EListError("Safety-valve refrigerant table: row " + std::to_string(Index) + " out of range (" +
                     std::to_string(FItems.size()) + " rows)");
  return *FItems[Index];
}

} // namespace fp
