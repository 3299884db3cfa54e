// A change of units on the single-component pages that list rated products of one family (water
// valve, internal heat exchanger, ejector) over the sample catalogue of the program folder: the
// page shows what it rated in the new units and, back in the first units, every text as before.
// Nothing is rated again: results altered behind the page's back show until a recalculation.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CEjector.h"
#include "equations/CInternalHX.h"
#include "equations/CWaterValve.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/line/ComponentScreenTestSupport.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/FNewInternalHX.h"
#include "ui/line/FNewWaterValve.h"
#include "ui/line/FProductFamilies.h"
#include "session/CUnitConvSet.h"

namespace fp::test {
namespace {

class SingleComponentUnits : public TWithComponentCatalogue {
protected:
  void SetUp() override {
    TWithComponentCatalogue::SetUp();
    if (HasFatalFailure())
      return;
    ModelSettings().EjectorDataFolder = (ProgramFolder() / "EjectorData").string();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(BuiltFile("PerformanceDB.db3").string()));
    GetPerformanceDB().SortOutConnections();
    GetPerformanceDB().PrepareEjectorData(true);
    InstallServices();
    auto r134a = std::make_shared<TVarnoltRefrigerant>();
    r134a->SetRNumber("R134a");
    r134a->SetAllowed(true);
    Refrigerants.Add(r134a);
  }
  void TearDown() override {
    Page.reset();
    Selection.reset();
    TWithComponentCatalogue::TearDown();
  }

  void UseUnitSet(int Kind) { CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies()); }

  TACSelectionLine& NewSelection(TSelectionKind Kind, TACComponentSelectionType Type) {
    Selection = std::make_unique<TACSelectionLine>(Kind);
    Selection->SingleComponentSelection = true;
    Selection->SingleComponentSelectionType = Type;
    return *Selection;
  }
  // The engineer picks a family of the page's list.
  template <class TPage>
  static void ChooseFamily(TPage& APage, const std::string& Name) {
    APage.FProductFamilies->SetCurrentFamily(Name);
    APage.FProductFamilies->SetCurrentFamilyDisplay(Name);
    APage.FamilyChanged();
  }

  // A water valve of a 10 kW condenser.
  void OpenWaterValve() {
    TACSelectionLine& line = NewSelection(TSelectionKind::skWaterValve, TACComponentSelectionType::stWaterValve);
    line.OperatingConditions().SetRefrigerant("R134a");
    auto page = std::make_unique<TFrameNewWaterValve>(nullptr, &Units, &Columns);
    page->InitFrame(&line, true);
    ChooseFamily(*page, "Water valves");
    Page = std::move(page);
  }
  // Every valve rated again at twice the water flow.
  void AlterWaterValves() {
    auto& page = static_cast<TFrameNewWaterValve&>(*Page);
    const auto input = [&page](TWaterValveField Field) { return page.Screen().Input(Field); };
    TACWaterValveSelection& valves = Selection->WaterValveSelection();
    for (int i = 0; i < valves.Count(); ++i)
      dynamic_cast<TWaterValve&>(valves.Items(i))
          .Calculate(2.0 * input(TWaterValveField::wvfCapacity), input(TWaterValveField::wvfTIn),
                     input(TWaterValveField::wvfTOut), input(TWaterValveField::wvfRho), input(TWaterValveField::wvfCp));
  }

  // An internal heat exchanger of a 10 kW R134a cold room at -10 degC and 40 degC.
  void OpenInternalHX() {
    TACSelectionLine& line = NewSelection(TSelectionKind::skInternalHX, TACComponentSelectionType::stInternalHX);
    HeatExchangerConditions(line.OperatingConditions(), "R134a");
    auto page = std::make_unique<TFrameNewInternalHX>(nullptr, &Refrigerants, &Units, &Columns);
    page->InitFrame(&line, true);
    Page = std::move(page);
  }
  // Every exchanger rated again with twice its heat transfer.
  void AlterExchangers() {
    TACInternalHXSelection& exchangers = Selection->InternalHXSelection();
    for (int i = 0; i < exchangers.Count(); ++i) {
      auto& exchanger = dynamic_cast<TInternalHX&>(exchangers.Items(i));
      exchanger.SetUA_value(2.0 * exchanger.UA_value());
      exchanger.CalculateIHX(Selection->RefrigerationSystem());
    }
  }

  // The ejector of an R744 booster with 20 kW at -8 degC and 5 kW at -30 degC.
  void OpenEjector() {
    TACSelectionLine& line = NewSelection(TSelectionKind::skSingleComponent, TACComponentSelectionType::stEjector);
    EjectorBoosterConditions(line.OperatingConditions(), -8.0);
    auto page = std::make_unique<TFrameNewEjector>(nullptr, &Units, &Columns);
    page->InitFrame(&line, true);
    const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(4300);
    ASSERT_NE(families, nullptr);
    ChooseFamily(*page, (*families)[0].FamilyName());
    Page = std::move(page);
  }
  // Every block asked for half the motive flow.
  void AlterBlocks() {
    TACComponentSelection& blocks = Selection->Items(0);
    for (int i = 0; i < blocks.Count(); ++i) {
      auto& block = dynamic_cast<TMultiEjector&>(blocks.Items(i));
      block.SetTarget_m_motive(0.5 * block.Target_m_motive());
    }
  }

  TVarnoltRefrigerantList Refrigerants;
  std::unique_ptr<TACSelectionLine> Selection;
  std::unique_ptr<TSelectionFrame> Page;
};

TEST_F(SingleComponentUnits, AChangeOfUnitsShowsTheRatedProductsWithoutRatingThemAgain) {
  struct Case {
    const char* Page;
    std::function<void()> Open;
    std::function<void()> Alter;
  };
  const Case cases[] = {
      {"water valve", [this] { OpenWaterValve(); }, [this] { AlterWaterValves(); }},
      {"internal heat exchanger", [this] { OpenInternalHX(); }, [this] { AlterExchangers(); }},
      {"ejector", [this] { OpenEjector(); }, [this] { AlterBlocks(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Page);
    UseUnitSet(1);
    c.Open();
    ASSERT_NE(Page, nullptr);
    ASSERT_TRUE(Page->HasSelection()) << "the family's products are rated";
    const std::vector<std::string> international = ShownTexts(*Page);

    UseUnitSet(2);
    Page->RefreshUnits();
    const std::vector<std::string> american = ShownTexts(*Page);
    EXPECT_NE(american, international);
    EXPECT_TRUE(AnyHolds(american, "°F") || AnyHolds(american, "psi")) << "in American units";
    EXPECT_FALSE(AnyHolds(american, "°C"));
    UseUnitSet(1);
    Page->RefreshUnits();
    EXPECT_EQ(ShownTexts(*Page), international) << "back in the first units";

    c.Alter();
    Page->RefreshUnits();
    EXPECT_NE(ShownTexts(*Page), international) << "the results as kept: nothing was rated";
    Page->RefreshSelection();
    EXPECT_EQ(ShownTexts(*Page), international) << "a recalculation rates them again";
    Page.reset();
    Selection.reset();
  }
}

} // namespace
} // namespace fp::test
