#include "equations/CQVZCategory.h"

#include <array>

namespace fp {

namespace {

struct TCategoryEntry {
  TACComponentSelectionType SelectionType;
  int HeaderFunction;
  std::vector<int> Functions;
};

// In the order of TQVZModuleCategory.
const std::array<TCategoryEntry, 12>& Categories() {
  using enum TACComponentSelectionType;
  static const std::array<TCategoryEntry, 12> categories{{
      {stControlValve, 300, {300}},
      {stSolenoidValve, 100, {100}},
      {stCheckValve, 200, {200}},
      {stStopValve, 1000, {1000}},
      {stExpansionElectronic, 404, {403, 404}},
      {stExpansionManual, 401, {401}},
      {stExpansionFloat, 405, {405}},
      {stFilterStrainer, 1400, {1400}},
      {stBlindCover, 503, {503}},
      {stWeldingModule, 504, {504}},
      {stManualOpening, 502, {502}},
      {stFixedCover, 506, {506}},
  }};
  return categories;
}

} // namespace

TQVZCategory::TQVZCategory(TQVZModuleCategory ACategory) : FCategory(ACategory) {
  const TCategoryEntry& entry = Categories()[static_cast<std::size_t>(Ord(ACategory))];
  FCompSelType = entry.SelectionType;
  FCategoryHeader = ComponentFunctionToStr(entry.HeaderFunction);
  FSupportsFuncArray = entry.Functions;
}

} // namespace fp
