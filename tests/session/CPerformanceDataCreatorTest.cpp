#include "session/CPerformanceDataCreator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CCheckValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZValve.h"
#include "equations/CSolenoidValve.h"
#include "equations/CTXV.h"
#include "equations/LineFixtures.h"
#include "equations/QVZTestCatalogue.h"
#include "equations/StationTestCatalogue.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/FakeSelectionContext.h"
#include "session/CStandardConverters.h"
#include "units/CUnitController.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

// Lines built from products made in the test (and, for the control valve, a copy of the sample
// catalogue's hand regulating valve), with the converters of a unit controller whose units the
// test sets.
class PerformanceData : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    FreeRefrigWrapperList();
    Context.emplace(Fake);
    CreateStandardConverters(Units);
    SelectUnit(TUnitConvFamilyType::ufMassFlow, TStdUnit::MassFlowKilogramPerSecond);
    SelectUnit(TUnitConvFamilyType::ufPressureDifference, TStdUnit::PressureBar);
    SelectUnit(TUnitConvFamilyType::ufCoolingCapacity, TStdUnit::HeatFlowRateKilowatt);
    SelectUnit(TUnitConvFamilyType::ufHeatingCapacity, TStdUnit::HeatFlowRateKilowatt);
  }
  void TearDown() override {
    ResetStandardConverters();
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    test::TWithPropertyLibrary::TearDown();
  }

  void SelectUnit(TUnitConvFamilyType Family, TStdUnit Unit) {
    TUnitConvFamily& family = Units.UnitFamilies().GetUnitConvFamily(Family);
    for (int i = 0; i < family.NumUnits(); ++i)
      if (family.Items(i).ConvType() == StdConvType(Unit)) {
        family.SetSelectedUnitIdx(i);
        return;
      }
    FAIL() << family.FamilyName() << " has no such unit";
  }

  // The liquid line of a dry R134a plant at -10 / 40 degC, its load given as a mass flow (kg/s)
  // or as a capacity (W).
  std::unique_ptr<TACSelectionLine> R134aLine(TLineType LineType, TCapacityInputType Kind, double Capacity) const {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    const auto plant = test::Plant(*Service, "R134a", TSystemType::stDry, -10.0, 40.0, 8.0, 2.0, Capacity);
    plant->OperatingConditions().OneStage().CapacityGivenAs = Kind;
    line->AssignOpCond(LineType, plant->OperatingConditions());
    return line;
  }

  // A position of the line holding only Product, which is selected.
  static TACComponent& Place(TACSelectionLine& Line, std::unique_ptr<TACComponent> Product, int Function,
                             TACComponentSelectionType Type) {
    Product->SetComponentFunction(static_cast<TACComponentFunction>(Function));
    auto position = std::make_unique<TACComponentSelection>(nullptr, Type);
    TACComponent& placed = *Product;
    position->SelectionList().Add(std::move(Product));
    position->SetSelectedIdx(0);
    Line.Add(std::move(position));
    return placed;
  }
  static void PlaceTube(TACSelectionLine& Line, double BoreMm, double LengthM) {
    Place(Line, test::Pipe(BoreMm, LengthM, 0.0015), 3100, TACComponentSelectionType::stPiping);
  }
  // A direct-acting solenoid valve: open at any pressure difference.
  static void PlaceSolenoid(TACSelectionLine& Line, double Kv) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetProductID("SV test");
    valve->SetKv_100(Kv);
    valve->SetD_valve(16.0);
    Place(Line, std::move(valve), 100, TACComponentSelectionType::stSolenoidValve);
  }

  test::TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TUnitController Units;
  TPerformanceDataCreator Creator;
};

TEST_F(PerformanceData, TheFlowsRunFromOneStepAboveZeroToAQuarterAboveTheDesignFlow) {
  // 0.1 kg/s without a larger partly-open flow: 1.25 x 0.1 / 50 = 0.0025 kg/s per step.
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citMdotLine, 0.1);
  PlaceTube(*line, 20.0, 10.0);
  PlaceSolenoid(*line, 3.0);
  line->ReCalculate(true);
  ASSERT_FALSE(line->CalcErrors);
  ASSERT_NEAR(line->RefrigerationSystem().MdotLine(), 0.1, 1e-12);

  TPerformanceCurveData data;
  ASSERT_EQ(data.NumPoints(), 50) << "the preference set's default point count";
  Creator.CreateData(*line, data);

  ASSERT_EQ(data.YData().size(), 1u) << "no control valve: one curve";
  const TPerformanceCurveYData& curve = *data.YData()[0];
  EXPECT_EQ(curve.MaxIdx, 49);
  EXPECT_FALSE(curve.PlotChoked);
  EXPECT_EQ(curve.IdxMaxDP, 51) << "the drop stays far below the 9 bar between the pressures";
  EXPECT_EQ(curve.LastClosed, -1);
  const TCurve& flows = data.XData().mDotCurve;
  EXPECT_NEAR(flows.front(), 0.0025, 1e-12);
  EXPECT_NEAR(flows[1], 0.005, 1e-12);
  EXPECT_NEAR(flows.back(), 0.125, 1e-12);
  for (int k = 0; k < 50; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(flows[k], 0.0025 * (k + 1), 1e-12);
    if (k > 0) {
      EXPECT_GT(curve.DPCurve[k], curve.DPCurve[k - 1]) << "more flow, more pressure drop";
    }
    // The cooling capacity of the flow at the plant's specific capacity, in W.
    EXPECT_NEAR(data.XData().QeCurve[k],
                flows[k] * line->RefrigerationSystem().DH_evap(), 1e-9 * data.XData().QeCurve[k] + 1e-12);
  }
  EXPECT_GT(curve.DPMax, 5e5) << "condensing minus evaporating pressure, Pa";
  EXPECT_GT(curve.DPCurve.back(), 100.0) << "Pa, not bar";
  EXPECT_GT(curve.KvCurve.back(), 0.0);
}

TEST_F(PerformanceData, ThePointCountOfThePreferenceSetSizesEveryCurve) {
  const TScopedSetting points(ModelSettings().MaxNumCurvePts, 10);
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citMdotLine, 0.1);
  PlaceTube(*line, 20.0, 10.0);
  PlaceSolenoid(*line, 3.0);
  line->ReCalculate(true);
  TPerformanceCurveData data;
  Creator.CreateData(*line, data);
  ASSERT_EQ(data.YData().size(), 1u);
  EXPECT_EQ(data.XData().mDotCurve.size(), 10u);
  EXPECT_EQ(data.YData()[0]->DPCurve.size(), 10u);
  EXPECT_EQ(data.YData()[0]->MaxIdx, 9);
  EXPECT_NEAR(data.XData().mDotCurve.front(), 0.0125, 1e-12);
  EXPECT_NEAR(data.XData().mDotCurve.back(), 0.125, 1e-12);
}

TEST_F(PerformanceData, TheLineGetsItsCapacityInputBackAndIsLeftCalculatedAtItsOwnLoad) {
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  PlaceTube(*line, 20.0, 10.0);
  PlaceSolenoid(*line, 3.0);
  line->ReCalculate(true);
  const double designFlow = line->RefrigerationSystem().MdotLine();
  const double designDrop = line->Line().DP_line();

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);

  EXPECT_EQ(line->OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQe);
  EXPECT_EQ(line->OperatingConditions().OneStage().Capacity, 10000.0);
  EXPECT_NEAR(line->RefrigerationSystem().MdotLine(), designFlow, 1e-12);
  EXPECT_NEAR(line->Line().DP_line(), designDrop, 1e-12);
  EXPECT_NEAR(data.XData().mDotCurve.back(), 1.25 * designFlow, 1e-12);
  EXPECT_NEAR(data.XData().QeCurve.back(), 12500.0, 1e-6) << "a quarter above the 10 kW of the plant, in W";
}

TEST_F(PerformanceData, AChokedLineEndsItsCurveAtTheChokingPoint) {
  // A liquid line from a 40 degC condenser through a small solenoid valve: about 1.1 bar at the
  // design flow of 0.1 kg/s, and the liquid flashes in the valve (chokes) from about 1.5 bar.
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citMdotLine, 0.1);
  PlaceTube(*line, 20.0, 10.0);
  PlaceSolenoid(*line, 0.32);
  line->ReCalculate(true);
  ASSERT_FALSE(line->HasChoked()) << "the design flow passes unchoked";

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);

  const TPerformanceCurveYData& curve = *data.YData()[0];
  EXPECT_TRUE(curve.PlotChoked);
  ASSERT_GT(curve.MaxIdx, 30) << "the design flow (point 39) ... is drawn";
  ASSERT_LT(curve.MaxIdx, 49) << "... the sweep stops at the choke";
  const int chokedPoint = curve.MaxIdx + 1;
  // Two elements: the choking point is the first choked point of the sweep.
  EXPECT_DOUBLE_EQ(curve.XChoked[TCapacityInputType::citMdotLine], data.XData().mDotCurve[chokedPoint]);
  EXPECT_DOUBLE_EQ(curve.XChoked[TCapacityInputType::citQe], data.XData().QeCurve[chokedPoint]);
  EXPECT_GT(curve.DPChoked, curve.DPCurve[curve.MaxIdx]);
  EXPECT_EQ(curve.DPCurve[chokedPoint], 0.0) << "the choked point is not stored";
  EXPECT_FALSE(line->HasChoked()) << "recalculated at its own flow";
}

TEST_F(PerformanceData, AnExpansionValveAloneGivesAStraightLineOfNPointsFromTwoStates) {
  // The TXV's load is proportional to the flow at fixed pressures: the first point carries the
  // load p0 of one step of flow, the second state N times as much, and point k lies k / N of the
  // way between them.
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  Place(*line, test::CatalogueTXV(12.0), 402, TACComponentSelectionType::stExpansionThermostatic);
  line->ReCalculate(true);
  ASSERT_FALSE(line->CalcErrors);

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);

  EXPECT_TRUE(data.HasExpValve);
  EXPECT_FALSE(data.ExpValveWithOD);
  EXPECT_EQ(data.ExpValve, line->Selected(0));
  ASSERT_EQ(data.YData().size(), 1u);
  const TPerformanceCurveYData& curve = *data.YData()[0];
  const int n = data.NumPoints();
  EXPECT_EQ(curve.MaxIdx, n - 1) << "the last of N points";
  const double p0 = curve.DPCurve[0];
  ASSERT_GT(p0, 0.0);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(curve.DPCurve[k], p0 * (1.0 + k * (n - 1.0) / n), 1e-6 * p0 * n);
    EXPECT_EQ(curve.KvCurve[k], k);
  }
  // The plant's 10 kW lie at 4/5 of the range; the last point one N-th short of 12.5 kW.
  EXPECT_NEAR(data.XData().QeCurve[n - 1], 250.0 + (n - 1) * (12500.0 - 250.0) / n, 1e-3);
}

TEST_F(PerformanceData, AStraightLineIsDrawnOnlyFromStatesTheLineCouldBeCalculatedAt) {
  // A valve whose catalogue equation gives no capacity at all: the line carries an error.
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  auto txv = test::CatalogueTXV(12.0);
  txv->SetCoeff({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  Place(*line, std::move(txv), 402, TACComponentSelectionType::stExpansionThermostatic);
  line->ReCalculate(true);
  ASSERT_TRUE(line->CalcErrors);

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);
  ASSERT_EQ(data.YData().size(), 1u);
  EXPECT_EQ(data.YData()[0]->MaxIdx, 0);
  for (const double y : data.YData()[0]->DPCurve)
    EXPECT_EQ(y, 0.0);
}

TEST_F(PerformanceData, AHandRegulatingValveGetsACurveAtItsOpeningAndAtEveryTenthOfOpening) {
  const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
  ResetPerformanceDB();
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
  const TACComponent* catalogue = GetPerformanceDB().GetComponent(301, "REG 20");
  ASSERT_NE(catalogue, nullptr) << "the sample's regulating valve DN 20";

  // The 10 kW liquid line, throttled by the hand regulating valve at 45 %.
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  PlaceTube(*line, 20.0, 10.0);
  std::unique_ptr<TACComponent> copy(dynamic_cast<TACComponent*>(catalogue->CreateCopy().release()));
  auto& valve = dynamic_cast<TDirectOperatedControlValve&>(
      Place(*line, std::move(copy), 300, TACComponentSelectionType::stControlValve));
  valve.SetCanBeExpansionValve(false);
  valve.SetOpeningDegree(0.45);
  line->ReCalculate(true);
  ASSERT_FALSE(line->CalcErrors);
  ASSERT_TRUE(line->HasDirectOperatedCtrlValve());

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);

  EXPECT_TRUE(data.HasCtrlValve);
  EXPECT_EQ(data.DirectCtrlValve, &valve);
  ASSERT_EQ(data.YData().size(), 11u);
  EXPECT_DOUBLE_EQ(valve.GetOpeningDegree(), 0.45) << "the opening is given back";
  const TPerformanceCurveYData& actual = *data.YData()[10];
  EXPECT_DOUBLE_EQ(actual.ODValue, 0.45);
  EXPECT_EQ(actual.MaxIdx, 49);
  const double limit = *std::max_element(actual.DPCurve.begin(), actual.DPCurve.end());
  const auto turns = [&valve](double Opening) {
    return valve.InitialSpindleTurns() + (valve.MaxSpindleTurns() - valve.InitialSpindleTurns()) * Opening;
  };
  EXPECT_NEAR(actual.TurnValue, turns(0.45), 1e-9);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const TPerformanceCurveYData& curve = *data.YData()[i];
    const double opening = (i + 1) / 10.0;
    EXPECT_DOUBLE_EQ(curve.ODValue, opening);
    EXPECT_NEAR(curve.TurnValue, turns(opening), 1e-9);
    for (int k = 0; k <= curve.MaxIdx; ++k)
      EXPECT_LE(curve.DPCurve[k], limit) << "no opening is drawn above the actual opening's largest drop";
    if (opening < 0.45) {
      // A smaller opening reaches that drop at a smaller flow and ends there, on the limit.
      EXPECT_LT(curve.MaxIdx, 49);
      EXPECT_GT(curve.DPCurve[0], actual.DPCurve[0]);
      EXPECT_TRUE(curve.HasInterpolated);
      EXPECT_DOUBLE_EQ(curve.InterpolYMax, limit);
      EXPECT_GT(curve.InterpolXMax[TCapacityInputType::citQe], data.XData().QeCurve[curve.MaxIdx]);
      EXPECT_LE(curve.InterpolXMax[TCapacityInputType::citQe], data.XData().QeCurve[curve.MaxIdx + 1]);
    } else if (opening > 0.45) {
      EXPECT_EQ(curve.MaxIdx, 49) << "a wider opening stays below the limit";
      EXPECT_FALSE(curve.HasInterpolated);
    }
  }
}

// A valve station builds its modules anew with every calculation of its line (keeping their
// openings): the curves sweep the control module the line holds at each opening, and what the
// data points to afterwards is the module of the line as calculated, not one thrown away on the way.
TEST_F(PerformanceData, AStationsControlModuleIsSweptAndPointedToAsTheLineHoldsIt) {
  test::TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed{catalogue};
  auto line = R134aLine(TLineType::ltSuctionLine, TCapacityInputType::citQe, 10000.0);
  PlaceTube(*line, 28.0, 10.0);
  auto made = std::make_unique<TQVZValve>();
  made->SetLineType(TLineType::ltSuctionLine);
  made->SetTypeCodeStr(test::SixModuleCode(20, "SXFEEXOXG1SX"));
  auto& station = dynamic_cast<TQVZValve&>(
      Place(*line, std::move(made), TQVZValve::StationFunction, TACComponentSelectionType::stMultifunction));
  line->ReCalculate(true);
  ASSERT_FALSE(line->CalcErrors);
  ASSERT_TRUE(line->HasDirectOperatedCtrlValve());
  const double opening = station.DirectCtrlValve()->GetOpeningDegree();

  TPerformanceCurveData data;
  Creator.CreateData(*line, data);

  ASSERT_EQ(data.YData().size(), 11u);
  EXPECT_EQ(data.DirectCtrlValve, station.DirectCtrlValve()) << "the module the line holds now";
  EXPECT_EQ(data.NormalCtrlValve, station.NormalCtrlValve());
  EXPECT_DOUBLE_EQ(station.DirectCtrlValve()->GetOpeningDegree(), opening) << "the opening is given back";
  EXPECT_DOUBLE_EQ(data.YData()[10]->ODValue, opening);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const TPerformanceCurveYData& curve = *data.YData()[i];
    EXPECT_DOUBLE_EQ(curve.ODValue, (i + 1) / 10.0);
  }
  // A narrower opening of the module throttles more at the same flow: each curve was swept with
  // the module at its own opening. The narrowest reach the actual opening's largest drop before
  // the first flow and are not drawn.
  int drawn = 0;
  for (int i = 0; i + 1 < 10; ++i) {
    SCOPED_TRACE(i);
    const TPerformanceCurveYData& narrow = *data.YData()[i];
    if (!(narrow.DPCurve[0] > 0.0))
      continue;
    ++drawn;
    EXPECT_GT(narrow.DPCurve[0], data.YData()[i + 1]->DPCurve[0]);
  }
  EXPECT_GE(drawn, 3);
}

// A fault that no component guard records as a calculation error (those catch the standard
// exceptions): it leaves the sweeps as any unforeseen fault would.
struct TUnforeseenFault {};

// A solenoid valve whose calculation fails once, at its FailAt-th outlet pressure: a fault in the
// middle of the sweeps.
class TOnceFailingSolenoidValve : public TSolenoidValve {
public:
  explicit TOnceFailingSolenoidValve(int FailAt) : FFailAt(FailAt) {}
  // A copy fails as the valve does, counting its own calculations.
  std::unique_ptr<TFrostplannerComponent> Create() const override {
    return std::make_unique<TOnceFailingSolenoidValve>(FFailAt);
  }
  void CalcPout() override {
    if (++FCalls == FFailAt)
      throw TUnforeseenFault();
    TSolenoidValve::CalcPout();
  }
  int Calls() const { return FCalls; }

private:
  int FFailAt;
  int FCalls = 0;
};

TEST_F(PerformanceData, AFaultOnTheWayLeavesTheLineAsItWas) {
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  PlaceTube(*line, 20.0, 10.0);
  auto valve = std::make_unique<TOnceFailingSolenoidValve>(std::numeric_limits<int>::max());
  valve->SetProductID("SV test");
  valve->SetKv_100(3.0);
  valve->SetD_valve(16.0);
  Place(*line, std::move(valve), 100, TACComponentSelectionType::stSolenoidValve);
  line->ReCalculate(true);
  const double designFlow = line->RefrigerationSystem().MdotLine();
  const int callsPerRating = dynamic_cast<TOnceFailingSolenoidValve&>(*line->Selected(1)).Calls();
  ASSERT_GT(callsPerRating, 0);

  // The same line, its valve failing at the tenth point of the sweep.
  auto failing = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
  PlaceTube(*failing, 20.0, 10.0);
  auto bad = std::make_unique<TOnceFailingSolenoidValve>(callsPerRating * 11);
  bad->SetProductID("SV test");
  bad->SetKv_100(3.0);
  bad->SetD_valve(16.0);
  Place(*failing, std::move(bad), 100, TACComponentSelectionType::stSolenoidValve);
  failing->ReCalculate(true);

  TPerformanceCurveData data;
  EXPECT_THROW(Creator.CreateData(*failing, data), TUnforeseenFault);

  EXPECT_EQ(failing->OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQe);
  EXPECT_EQ(failing->OperatingConditions().OneStage().Capacity, 10000.0);
  EXPECT_NEAR(failing->RefrigerationSystem().MdotLine(), designFlow, 1e-12) << "still rated at its own load";
  EXPECT_EQ(data.DiaphragmValve, failing->Selected(1)) << "the data points to the line's own valve";
}

TEST_F(PerformanceData, ALineWithoutFlowHasNoCurve) {
  auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citMdotLine, 0.0);
  PlaceTube(*line, 20.0, 10.0);
  line->ReCalculate(true);
  TPerformanceCurveData data;
  Creator.CreateData(*line, data);
  ASSERT_EQ(data.YData().size(), 1u);
  EXPECT_EQ(data.YData()[0]->MaxIdx, 0);
  EXPECT_EQ(data.YData()[0]->DPCurve[0], 0.0);
  EXPECT_EQ(line->OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citMdotLine);
}

// Everything a rating leaves on a line, each number by its bits: the selection as the project
// saves it, the cycle's points and flows, the line's totals and messages, and every element's two
// states, working values, valve figures and messages.
class TRatingRecord {
public:
  explicit TRatingRecord(const TACSelectionLine& Line) {
    TDataStorage storage(false, "test");
    Line.SaveToStorage(storage, "Sel");
    FSaved = storage.SaveToBytes();
    AddSystem(Line.RefrigerationSystem());
    const TLine& line = Line.Line();
    Add("line P_in", line.P_in());
    Add("line P_out", line.P_out());
    Add("line DP_line", line.DP_line());
    Add("line DTsat_line", line.DTsat_line());
    Add("line DTsat_ExpValveIn", line.DTsat_ExpValveIn());
    Add("line DP_line_choked", line.DP_line_choked());
    Add("line m_dot_line_choked", line.m_dot_line_choked());
    Add("line Qe_line_choked", line.Qe_line_choked());
    Add("line MaxPartlyOpenMassflow", line.MaxPartlyOpenMassflow());
    Add("line MaxUnstableMassflow", line.MaxUnstableMassflow());
    Add("line Kv_100", line.Kv_100());
    Add("line Kv_line", line.Kv_line());
    Add("line MaxPressureDrop", line.MaxPressureDrop());
    Add("line MaxSatTempDrop", line.MaxSatTempDrop());
    Add("line H2", line.H2());
    Add("line cycle calculated", line.CycleCalculated());
    Add("line calculation errors", Line.CalcErrors);
    AddMessages("line", line.WarnValue(), line.ErrValue());
    for (int i = 0; i < line.Count(); ++i)
      AddElement("element " + std::to_string(i) + " ", line.Items(i));
  }

  // The figures that differ from Other's, each with both values; empty when none does.
  std::string DifferencesFrom(const TRatingRecord& Other) const {
    std::ostringstream out;
    out.precision(17);
    if (FSaved != Other.FSaved)
      out << "the saved selection differs\n";
    if (FFigures.size() != Other.FFigures.size()) {
      out << FFigures.size() << " figures against " << Other.FFigures.size() << "\n";
      return out.str();
    }
    for (std::size_t i = 0; i < FFigures.size(); ++i) {
      const TFigure& mine = FFigures[i];
      const TFigure& theirs = Other.FFigures[i];
      if (mine.Name != theirs.Name || std::bit_cast<std::uint64_t>(mine.Value) != std::bit_cast<std::uint64_t>(theirs.Value))
        out << mine.Name << " " << mine.Value << " against " << theirs.Name << " " << theirs.Value << "\n";
    }
    return out.str();
  }

private:
  struct TFigure {
    std::string Name;
    double Value;
  };
  void Add(std::string Name, double Value) { FFigures.push_back({std::move(Name), Value}); }
  void AddMessages(const std::string& Owner, const TWarnList& Warnings, const TWarnList& Errors) {
    for (const auto& [kind, list] : {std::pair{"warning", &Warnings}, std::pair{"error", &Errors}})
      for (const TWarnErrorValue& message : *list) {
        const std::string name = Owner + " " + kind + " " + std::to_string(message.Code);
        Add(name + " value", message.Value);
        Add(name + " limit", message.Limit);
      }
  }
  void AddSystem(const TRefrigerationSystem& System) {
    for (int i = 0; i <= CyclePointCount; ++i) {
      const std::string point = "point " + std::to_string(i) + " ";
      Add(point + "T", System.T(i));
      Add(point + "P", System.P(i));
      Add(point + "H", System.H(i));
      Add(point + "S", System.S(i));
      Add(point + "X", System.X(i));
      Add(point + "V", System.V(i));
      Add(point + "D", System.D(i));
    }
    Add("Qe", System.Qe());
    Add("Qc", System.Qc());
    Add("MdotLine", System.MdotLine());
    Add("VdotLine", System.VdotLine());
    Add("m_evap", System.m_evap());
    Add("m_comp", System.m_comp());
    Add("m_cond", System.m_cond());
    Add("m_bp", System.m_bp());
    Add("DH_evap", System.DH_evap());
    Add("DH_cond", System.DH_cond());
    Add("MdotLinePL", System.MdotLinePL());
    Add("MaxDPLiquid", System.MaxDPLiquid());
    Add("Qe_LT", System.Qe_LT());
    Add("Qe_AC", System.Qe_AC());
    Add("m_LT", System.m_LT());
  }
  void AddElement(const std::string& Element, const TLineComponent& Component) {
    for (const int side : {InletSide, OutletSide}) {
      const std::string at = Element + (side == InletSide ? "inlet " : "outlet ");
      Add(at + "P", Component.P(side));
      Add(at + "T", Component.T(side));
      Add(at + "H", Component.H(side));
      Add(at + "X", Component.X(side));
      Add(at + "Rho", Component.Rho(side));
      Add(at + "TDew", Component.TDew(side));
      Add(at + "TBub", Component.TBub(side));
      Add(at + "phase", static_cast<double>(Component.FluidState(side)));
    }
    Add(Element + "flow model", static_cast<double>(Component.FluidFlow()));
    Add(Element + "m_dot", Component.m_dot());
    Add(Element + "mu", Component.mu());
    Add(Element + "c", Component.c());
    Add(Element + "Rho_L", Component.Rho_L());
    Add(Element + "Rho_G", Component.Rho_G());
    Add(Element + "mu_L", Component.mu_L());
    Add(Element + "mu_G", Component.mu_G());
    Add(Element + "Sigma", Component.Sigma());
    Add(Element + "SpecHeatRatio", Component.SpecHeatRatio());
    Add(Element + "n_circ", Component.n_circ());
    Add(Element + "P_sat", Component.P_sat());
    Add(Element + "P_crit", Component.P_crit());
    Add(Element + "DP_value", Component.DP_value());
    if (const auto figures = Component.ValveFigures()) {
      Add(Element + "Kv_100", figures->Kv_100);
      Add(Element + "KvCalculated", figures->KvCalculated);
      Add(Element + "DP_100", figures->DP_100);
      Add(Element + "DP_min", figures->DP_min);
      Add(Element + "m_dot_min", figures->m_dot_min);
      Add(Element + "m_dot_max", figures->m_dot_max);
      Add(Element + "P_2_choked", figures->P_2_choked);
      Add(Element + "mDot_choked", figures->mDot_choked);
    }
    if (const auto* valve = dynamic_cast<const TBasicValve*>(&Component)) {
      Add(Element + "opening", valve->GetOpeningDegree());
      Add(Element + "load", valve->CapacityPct());
    }
    if (const auto* pipe = dynamic_cast<const TPipe*>(&Component)) {
      Add(Element + "Re", pipe->Re());
      Add(Element + "charge", pipe->Charge());
    }
    AddMessages(Element, Component.WarnValue(), Component.ErrValue());
  }

  std::string FSaved;
  std::vector<TFigure> FFigures;
};

// The curves rate the line at fifty other loads and then at its own again: what the screen shows
// and the project saves afterwards is the line's own rating to the last bit, whatever the loads
// between left in the property library and the elements.
TEST_F(PerformanceData, AfterTheCurvesTheLineIsRatedToTheLastBitAsBefore) {
  ResetPerformanceDB();
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(test::BuiltFile("PerformanceDB.db3").string()));
  const TACComponent* regulating = GetPerformanceDB().GetComponent(301, "REG 20");
  ASSERT_NE(regulating, nullptr) << "the sample's regulating valve DN 20";
  // The stations' modules come from a catalogue of the test's own.
  test::TStationCatalogue stations;
  test::TScopedQVZCatalogue installed{stations};

  // The 10 kW liquid line through the regulating valve at Opening.
  const auto throttled = [&](double Opening) {
    auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
    PlaceTube(*line, 20.0, 10.0);
    std::unique_ptr<TACComponent> copy(dynamic_cast<TACComponent*>(regulating->CreateCopy().release()));
    auto& valve = dynamic_cast<TDirectOperatedControlValve&>(
        Place(*line, std::move(copy), 300, TACComponentSelectionType::stControlValve));
    valve.SetCanBeExpansionValve(false);
    valve.SetOpeningDegree(Opening);
    return line;
  };
  struct TCase {
    const char* Why;
    std::function<std::unique_ptr<TACSelectionLine>()> Make;
  };
  const TCase cases[] = {
      {"an R134a liquid line: liquid pipes and a solenoid valve",
       [&] {
         auto line = R134aLine(TLineType::ltLiquidLine, TCapacityInputType::citQe, 10000.0);
         PlaceTube(*line, 16.0, 22.0);
         PlaceSolenoid(*line, 3.0);
         PlaceTube(*line, 16.0, 4.5);
         return line;
       }},
      {"an R134a suction line: a long gas pipe",
       [&] {
         auto line = R134aLine(TLineType::ltSuctionLine, TCapacityInputType::citQe, 10000.0);
         PlaceTube(*line, 28.0, 24.0);
         return line;
       }},
      {"an R134a suction line through a valve station",
       [&] {
         auto line = R134aLine(TLineType::ltSuctionLine, TCapacityInputType::citQe, 10000.0);
         PlaceTube(*line, 28.0, 10.0);
         auto station = std::make_unique<TQVZValve>();
         station->SetLineType(TLineType::ltSuctionLine);
         station->SetTypeCodeStr(test::SixModuleCode(20, "SXFEEXOXG1SX"));
         Place(*line, std::move(station), TQVZValve::StationFunction, TACComponentSelectionType::stMultifunction);
         PlaceTube(*line, 28.0, 6.0);
         return line;
       }},
      {"an R134a liquid line throttled by a hand regulating valve", [&] { return throttled(0.45); }},
      {"an R134a liquid line throttled by a hand regulating valve, a check valve partly open behind it",
       [&] {
         auto line = throttled(0.15);
         PlaceTube(*line, 20.0, 4.0);
         // About 0.2 m3/h of liquid against 3.6 m3/h at full opening: the disc floats a few
         // percent open, its opening solved from the pressures around it.
         auto check = std::make_unique<TCheckValve>();
         check->SetProductID("NRV test");
         check->SetKv_100(10.0);
         check->SetKv_min(2.0);
         check->SetDP_0(0.03);
         check->SetDP_min(0.05);
         check->SetDP_100(0.15);
         check->SetOpeningCurve({0.0, 1.0});
         check->SetD_valve(20.0);
         Place(*line, std::move(check), 200, TACComponentSelectionType::stCheckValve);
         return line;
       }},
      {"the MT suction line of a transcritical R744 booster",
       [&] {
         auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
         const auto plant = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 3.0);
         line->AssignOpCond(TLineType::ltTCSuctionLineMT, plant->OperatingConditions());
         PlaceTube(*line, 22.0, 18.0);
         PlaceSolenoid(*line, 12.0);
         return line;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto line = c.Make();
    line->ReCalculate(true);
    ASSERT_FALSE(line->CalcErrors);
    const TRatingRecord before(*line);

    TPerformanceCurveData data;
    Creator.CreateData(*line, data);
    ASSERT_GT(data.YData().back()->MaxIdx, 10) << "the curves at the line's own setting were swept";

    EXPECT_EQ(TRatingRecord(*line).DifferencesFrom(before), "");
  }
}

} // namespace
} // namespace fp
