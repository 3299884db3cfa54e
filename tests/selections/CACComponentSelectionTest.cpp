#include "selections/CACComponentSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CEjector.h"
#include "equations/CWaterValve.h"
#include "equations/LineFixtures.h"
#include "model/CLine.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// The sample catalogue of the program folder and the five-component R134a liquid line of a 10 kW
// cold room: the representative line every line-component family is placed in.
class SampleSelections : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    ResetPerformanceDB();
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().SortOutConnections();
    GetPerformanceDB().PrepareEjectorData(true);
    Fixture = test::R134aCandidateLine(*Service);
  }
  void TearDown() override {
    Fixture = {};
    ResetPerformanceDB();
    test::TWithPropertyLibrary::TearDown();
  }

  // The first family of the sample under the code.
  static std::string FirstFamily(int Code) {
    const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(Code);
    return families != nullptr && families->Count() > 0 ? (*families)[0].FamilyName() : "";
  }

  // The sample's default selection values, as the current preferences hold them.
  static const TDefaultSelectionValues& Defaults() { return GetPerformanceDB().DefaultSelectionValuesEU(); }

  test::TLineFixture Fixture;
};

TEST_F(SampleSelections, EveryLineComponentFamilyRecommendsACandidate) {
  struct TCase {
    int Code;
    int Position;
    double AdditionalData1;
  } cases[] = {
      {100, 3, 0.0},  // solenoid valve, in place of the line's own
      {200, 3, 0.0},  // check valve
      {1000, 0, 0.0}, // stop valve at the receiver outlet
      {1100, 2, 0.0}, // sight glass
      {1200, 1, 0.0}, // filter drier
      {1400, 1, 0.0}, // strainer
      {2100, 0, 5.0}, // 5 m of steel pipe
      {3100, 0, 5.0}, // 5 m of copper tube
      {2202, 1, 0.0}, // steel bends
      {3202, 1, 0.0}, // copper bends
      {2600, 0, 5.0}, // 5 m of stainless pipe
      {1300, 1, 0.0}, // burn-out filter
      {402, -1, 0.0}, // thermostatic expansion valve at the evaporator, any range
      {401, -1, 0.0}, // hand expansion valve
      {404, -1, 0.0}, // electronic expansion valve
  };
  for (const TCase& k : cases) {
    const std::string family = FirstFamily(k.Code);
    SCOPED_TRACE(std::to_string(k.Code) + " " + family);
    ASSERT_FALSE(family.empty()) << "the sample has a family under the code";
    for (const auto& familyEntry : *GetPerformanceDB().FamiliesInFuncCodeList(k.Code)) {
      SCOPED_TRACE(familyEntry->FamilyName());
      // A family made for other refrigerants (ammonia or CO2 valves) has nothing to offer on this
      // R134a line; its own usage record says so.
      const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(familyEntry->FamilyName(), k.Code);
      if (usage != nullptr) {
        const auto r134a = usage->RefUsage.find("R134a");
        if (r134a == usage->RefUsage.end() || r134a->second == TRefrigerantUsage::ruNotAllowed)
          continue;
      }
      TACComponentSelection position(nullptr, ComponentFunctionToSelectionType(k.Code));
      TACLineComponentSelectionInfo info;
      InitLineComponentSelectionInfo(info);
      info.ProductFamily = familyEntry->FamilyName();
      info.ComponentFunction = static_cast<TACComponentFunction>(k.Code);
      info.AdditionalData1 = k.AdditionalData1;
      const int count = Fixture.Line->Count();
      ASSERT_TRUE(position.SelectComponent(*Fixture.Line, k.Position, info, Defaults(), false));
      EXPECT_EQ(Fixture.Line->Count(), count);
      ASSERT_NE(position.Recommended(), nullptr);
      EXPECT_EQ(position.Selected(), position.Recommended());
      EXPECT_NE(position.Selected(), GetPerformanceDB().GetComponent(k.Code, position.Selected()->ProductID()))
          << "a rated copy, never the catalogue's own product";
    }
  }
}

TEST_F(SampleSelections, ConnectorsReducersWaterValvesAndHeatExchangers) {
  {
    SCOPED_TRACE("connectors");
    for (int code : {2001, 3001}) {
      TACConnectorSelection connectors;
      const TACConnectorSelectionInfo info{FirstFamily(code), static_cast<TACComponentFunction>(code),
                                           TSelectionCriteria::scVelocity, -1.0, true};
      ASSERT_TRUE(connectors.SelectConnector(*Fixture.Line, info, Defaults())) << code;
      EXPECT_NE(connectors.Recommended(), nullptr) << code;
    }
  }
  {
    SCOPED_TRACE("reducers");
    const std::string family = FirstFamily(2203);
    const TACComponent* first = GetPerformanceDB().Components(2203, family)->Items(0);
    const TComponentConnection& connection = first->ComponentConnections()[0];
    TACProductList candidates;
    TACProductSelector selector(candidates, nullptr, false);
    selector.SelectReducer(TACReducerSelectionInfo{"", 2203, connection.Inlet().Code, connection.Inlet().NS,
                                                   connection.Outlet().NS});
    EXPECT_GE(selector.SelectedIndex(), 0);
  }
  {
    SCOPED_TRACE("water valves");
    TACWaterValveSelection water;
    const TWaterValveSelectionInfo info{FirstFamily(6000), 6000, 10000.0, 998.0, 4186.0, 303.15, 308.15, 0.5e5};
    ASSERT_TRUE(water.SelectWaterValve(info));
    EXPECT_NE(water.Recommended(), nullptr);
  }
  {
    SCOPED_TRACE("internal heat exchangers");
    TACInternalHXSelection exchangers;
    ASSERT_TRUE(exchangers.SelectInternalHX(*Fixture.Line, FirstFamily(4000)));
    EXPECT_EQ(exchangers.Recommended(), nullptr) << "no recommendation: the first is shown";
    EXPECT_EQ(exchangers.Selected(), &exchangers.Items(0));
  }
}

TEST_F(SampleSelections, EjectorBlocksInAHighPressureEjectorPlant) {
  test::TLineFixture plant = test::LineOn(test::NewTranscriticalSystem(*Service, TTCSystemVariant::svHPEjector, 0.0),
                                          TLineType::ltTCReceiverInLine);
  TACComponentSelection position(nullptr, ComponentFunctionToSelectionType(4300));
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = FirstFamily(4300);
  info.ComponentFunction = 4300;
  ASSERT_TRUE(position.SelectEjector(*plant.Line, info));
  ASSERT_NE(position.Recommended(), nullptr);
  EXPECT_EQ(plant.Line->Count(), 0);
  // The coldest and the warmest state of the cycle: every block's states lie between them.
  double coldest = 1e9, warmest = -1e9;
  for (int i = 1; i <= CyclePointCount; ++i)
    if (plant.System->T(i) > 1.0) {
      coldest = std::min(coldest, plant.System->T(i));
      warmest = std::max(warmest, plant.System->T(i));
    }
  for (int i = 0; i < position.Count(); ++i) {
    const auto& block = dynamic_cast<const TMultiEjector&>(position.Items(i));
    SCOPED_TRACE(block.ProductID());
    // The line passes its state through the block: the operating-temperature check reads the
    // line's temperatures (the blocks work from -10 degC), never a state at zero pressure.
    for (int side : {InletSide, OutletSide}) {
      EXPECT_GE(block.T(side), coldest - 0.01) << "side " << side;
      EXPECT_LE(block.T(side), warmest + 0.01) << "side " << side;
      EXPECT_GT(block.P(side), 1.0) << "side " << side;
    }
    EXPECT_FALSE(block.WarnValue().HasWarnings({WarningAboveMaxOperatingTemp, WarningBelowMinOperatingTemp}))
        << "warmest " << warmest - 273.15 << " degC, coldest " << coldest - 273.15 << " degC";
    // The condenser flow of the cycle with this block, kg/s, as the block's target in kg/h.
    auto again = dynamic_cast<const TMultiEjector&>(position.Items(i)).CreateCopy();
    auto& rated = dynamic_cast<TLineComponent&>(*again);
    const int id = plant.Line->Add(rated);
    ASSERT_TRUE(plant.Line->CalcCycle(true));
    plant.Line->Delete(id);
    EXPECT_NEAR(block.Target_m_motive(), plant.System->m_cond() * 3600.0, 1e-9 * block.Target_m_motive())
        << "kg/h like the model files";
    ASSERT_GT(block.m_motive(), 0.0);
    EXPECT_EQ(block.Number(), EjectorBlocksNeeded(block.Target_m_motive(), block.m_motive()));
    EXPECT_GE(block.Number() * block.m_motive(), block.Target_m_motive());
  }
}

TEST_F(SampleSelections, AssignCopiesDeeplyAndUpdateRecommendedKeepsTheSelection) {
  TACComponentSelection position(nullptr, TACComponentSelectionType::stSolenoidValve);
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = FirstFamily(100);
  info.ComponentFunction = 100;
  ASSERT_TRUE(position.SelectComponent(*Fixture.Line, 3, info, Defaults(), false));
  ASSERT_GE(position.Count(), 2);
  position.SetSelectedIdx(position.Count() - 1);
  position.SetQVZOpeningDegree(2, 0.5);

  TACComponentSelection copy;
  copy.Assign(position);
  ASSERT_EQ(copy.Count(), position.Count());
  EXPECT_EQ(copy.SelectedIdx(), position.SelectedIdx());
  EXPECT_EQ(copy.RecommendedIdx(), position.RecommendedIdx());
  EXPECT_EQ(copy.SelectionInfo().ProductFamily, info.ProductFamily);
  EXPECT_EQ(copy.GetQVZOpeningDegree(2), 0.5);
  EXPECT_NE(&copy.Items(0), &position.Items(0));
  copy.Items(0).SetProductID("changed");
  EXPECT_NE(position.Items(0).ProductID(), "changed");

  const int selected = position.SelectedIdx();
  Fixture.System->OperatingConditions().OneStage().Capacity = 3000.0;
  position.UpdateRecommended(*Fixture.Line, 3, Defaults(), false);
  EXPECT_EQ(position.SelectedIdx(), selected) << "the user's choice stays";
  EXPECT_GE(position.RecommendedIdx(), 0);
  EXPECT_THROW(position.GetQVZOpeningDegree(7), EListError);
}

} // namespace
} // namespace fp
