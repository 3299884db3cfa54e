#include "equations/CQVZCategory.h"

#include <gtest/gtest.h>

#include <vector>

namespace fp {
namespace {

using enum TQVZModuleCategory;
using enum TACComponentSelectionType;

TEST(QVZCategory, SelectionHeaderAndFunctionsOfEachCategory) {
  struct Case {
    TQVZModuleCategory Category;
    TACComponentSelectionType Selection;
    const char* Header;
    std::vector<int> Functions;
  };
  const Case cases[] = {
      {mcControlValve, stControlValve, "Control valve", {300}},
      {mcSolenoidValve, stSolenoidValve, "Solenoid valve", {100}},
      {mcCheckValve, stCheckValve, "Check valve", {200}},
      {mcStopValve, stStopValve, "Stop valve", {1000}},
      {mcExpansionElectronic, stExpansionElectronic, "Expansion valve, electronic", {403, 404}},
      {mcExpansionManual, stExpansionManual, "Expansion valve, manual", {401}},
      {mcExpansionFloat, stExpansionFloat, "Expansion valve, float", {405}},
      {mcFilterStrainer, stFilterStrainer, "Filter/Strainer", {1400}},
      {mcBlindCover, stBlindCover, "QVZ cover", {503}},
      {mcWeldingModule, stWeldingModule, "QVZ welding", {504}},
      {mcManualOpening, stManualOpening, "QVZ manual opening", {502}},
      {mcFixedCover, stFixedCover, "NA", {506}},
  };
  ASSERT_EQ(std::size(cases), EnumCount<TQVZModuleCategory>());
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.Category));
    const TQVZCategory category(c.Category);
    EXPECT_EQ(category.Category(), c.Category);
    EXPECT_EQ(category.CompSelType(), c.Selection);
    EXPECT_EQ(category.CategoryHeader(), c.Header);
    EXPECT_EQ(category.SupportsFuncArray(), c.Functions);
    EXPECT_EQ(category.Modules().Count(), 0);
    EXPECT_FALSE(category.Modules().OwnsObjects());
  }
}

} // namespace
} // namespace fp
