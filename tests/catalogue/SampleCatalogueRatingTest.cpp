// Every line component of the sample catalogue rated once, as a selection rates a candidate copy:
// alone (a distributor after an expansion valve) in a line of a plant whose refrigerant its family
// allows. Each ends in figures or in recorded errors, never in an exception or a figure that is no
// number.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CQVZValve.h"
#include "equations/CTXV.h"
#include "equations/LineFixtures.h"
#include "equations/ValveTestSupport.h"
#include "model/CLine.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "properties/UEnumNames.h"

namespace fp {
namespace {

class SampleCatalogueRating : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    ResetPerformanceDB();
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().SortOutConnections();
  }
  void TearDown() override {
    ResetPerformanceDB();
    test::TWithPropertyLibrary::TearDown();
  }
};

bool Allowed(const TComponentUsage& Usage, const std::string& Refrigerant) {
  const auto found = Usage.RefUsage.find(Refrigerant);
  return found != Usage.RefUsage.end() && found->second == TRefrigerantUsage::ruAllowed;
}

// The refrigerant of an expansion valve's capacity figures when its family allows it, else the
// first refrigerant of R134a, R404A, R717, R744 the family is allowed with.
std::string PlantRefrigerant(const TLineComponent& Component, const TComponentUsage& Usage) {
  if (const auto* txv = dynamic_cast<const TTXV*>(&Component); txv != nullptr && Allowed(Usage, txv->StdRefrigerant()))
    return txv->StdRefrigerant();
  for (const char* refrigerant : {"R134a", "R404A", "R717", "R744"})
    if (Allowed(Usage, refrigerant))
      return refrigerant;
  return "";
}

// The line calculated as a selection calculates it; an exception escaping is a failure.
bool Calculated(TLine& Line) {
  try {
    if (!Line.CalcCycle(true)) {
      ADD_FAILURE() << "the plant's cycle has no solution";
      return false;
    }
    Line.CalcLine(-1);
    return true;
  } catch (const std::exception& error) {
    ADD_FAILURE() << "escaped: " << error.what();
    return false;
  }
}

// Pressures and temperatures of both sides are numbers, the pressures above zero.
void ExpectDefinedStates(const TLineComponent& Component) {
  for (int side : {InletSide, OutletSide}) {
    EXPECT_TRUE(IsDefined(Component.P(side)) && std::isfinite(Component.P(side)) && Component.P(side) > 0.0);
    EXPECT_TRUE(IsDefined(Component.T(side)) && std::isfinite(Component.T(side)));
  }
}

// A plant of each of the four refrigerants finds a family for every function its selections offer,
// unless the material or the pressure rules it out: no copper, brass or drier with ammonia, the
// CO2 high-pressure valves and ejectors only with CO2, the mechanical regulators (rated up to
// 52 bar at most) not with CO2.
TEST_F(SampleCatalogueRating, EveryFunctionHasAFamilyForEachRefrigerantTheMaterialsAllow) {
  const std::vector<std::string> all{"R134a", "R404A", "R717", "R744"};
  const std::vector<std::string> noAmmonia{"R134a", "R404A", "R744"};
  const std::vector<std::string> noCO2{"R134a", "R404A", "R717"};
  const std::vector<std::pair<int, std::vector<std::string>>> cases{
      {100, all},        {101, all},        {103, all},        {200, all},        {201, all},
      {301, all},        {401, all},        {402, all},        {404, all},        {304, all},
      {405, all},        {900, all},        {1000, all},       {1100, all},       {1400, all},
      {2001, all},       {2100, all},       {2202, all},       {2203, all},       {2501, all},
      {2600, all},       {2703, all},       {4100, all},       {5000, all},       {5100, all},
      {5101, all},       {5200, all},       {6000, all},       {1200, noAmmonia}, {1300, noAmmonia},
      {3001, noAmmonia}, {3100, noAmmonia}, {3202, noAmmonia}, {3203, noAmmonia}, {4000, noAmmonia},
      {601, noCO2},      {1601, noCO2},     {1602, noCO2},     {1603, noCO2},     {1501, {"R744"}},
      {1502, {"R744"}},  {4300, {"R744"}}};
  for (const auto& [function, refrigerants] : cases)
    for (const std::string& refrigerant : refrigerants) {
      bool found = false;
      for (const auto& product : GetPerformanceDB().AllComponents()) {
        if (!product->SupportsFunction(function))
          continue;
        const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(product->ProductFamily(), function);
        if (usage != nullptr && Allowed(*usage, refrigerant)) {
          found = true;
          break;
        }
      }
      EXPECT_TRUE(found) << "function " << function << " with " << refrigerant;
    }
}

TEST_F(SampleCatalogueRating, EveryLineComponentEndsInFiguresOrRecordedErrors) {
  int rated = 0;
  for (const auto& product : GetPerformanceDB().AllComponents()) {
    const auto* component = dynamic_cast<const TLineComponent*>(product.get());
    // Ejector blocks are rated by the cycle of an ejector plant, not by a line's march.
    if (component == nullptr || component->SupportsFunction(4300))
      continue;
    SCOPED_TRACE(component->ProductID() + " (" + component->ClassName() + ")");
    const TComponentUsage* usage =
        GetPerformanceDB().GetCompUsageInfo(component->ProductFamily(), component->ComponentFunctions()[0]);
    ASSERT_NE(usage, nullptr);
    const std::string refrigerant = PlantRefrigerant(*component, *usage);
    ASSERT_FALSE(refrigerant.empty());
    // The liquid line of the plant, whose flow suits the smallest sizes of each family;
    // distributors after the expansion valve, families that serve only the hot-gas bypass in
    // that line, CO2 high-pressure valves between gas cooler and receiver of a 25 kW booster.
    const bool co2 = refrigerant == "R744";
    const bool afterExpansion = usage->AllowedLines(TLineType::ltIntTwoPhaseLine);
    TLineType lineType = TLineType::ltHotgasBypassLine;
    if (co2)
      lineType = usage->AllowedLines(TLineType::ltTCReceiverInLine) ? TLineType::ltTCReceiverInLine
                                                                      : TLineType::ltTCLiquidLineMT;
    else if (usage->AllowedLines(TLineType::ltLiquidLine) || afterExpansion)
      lineType = TLineType::ltLiquidLine;
    ASSERT_TRUE(usage->AllowedLines(lineType) || afterExpansion);
    const bool ammonia = refrigerant == "R717";
    test::TLineFixture fixture = test::LineOn(
        co2 ? test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 5.0)
            : test::Plant(*Service, refrigerant.c_str(), ammonia ? TSystemType::stPump : TSystemType::stDry, -10.0,
                          35.0, ammonia ? 0.0 : 8.0, 2.0, ammonia ? 150000.0 : 10000.0),
        lineType);
    // A distributor sits between the expansion valve and the evaporator.
    if (afterExpansion) {
      auto txv = GetPerformanceDB().GetComponent(402, "TB-06-R134a-N")->CreateCopy();
      fixture.Line->Add(std::unique_ptr<TLineComponent>(dynamic_cast<TLineComponent*>(txv.release())));
    }
    auto copy = component->CreateCopy();
    fixture.Line->Add(std::unique_ptr<TLineComponent>(dynamic_cast<TLineComponent*>(copy.release())));
    if (!Calculated(*fixture.Line))
      continue;
    const TLineComponent& rated_ = fixture.Line->Items(fixture.Line->Count() - 1);
    if (rated_.ErrValue().Empty()) {
      ExpectDefinedStates(rated_);
      EXPECT_TRUE(std::isfinite(rated_.PressureDrop()));
      EXPECT_GE(rated_.PressureDrop(), 0.0);
      // Valves that control a capacity take whatever drop their task needs, distributors and
      // constant-drop elements their fixed one.
      if (!rated_.SupportsOneOfFunction({400, 600, 900, 1500, 1600, 4100})) {
        EXPECT_LT(rated_.PressureDrop(), 1.0) << "bar: a catalogue product at these loads drops far less";
      }
    }
    for (const TWarnErrorValue& record : rated_.ErrValue())
      EXPECT_TRUE(std::isfinite(record.Value) && std::isfinite(record.Limit)) << "error " << record.Code;
    ++rated;
  }
  EXPECT_GE(rated, 70) << "the sample's line components";
}

// Every predefined valve station rated in a 150 kW-class ammonia plant (pump circulation with hot-gas
// defrost, -10/35 degC; the load follows the house size) in the first line it is offered for
// in the quick selection, else in the first line its application serves: built from its type
// code, marched through its house and modules, and its expansion module, where it has one and
// the line expands, rated for the evaporator's load. Each ends in figures without errors.
TEST_F(SampleCatalogueRating, EveryPredefinedStationRatesInALineOfAnAllowedRefrigerant) {
  InstallPerformanceDBProviders();
  TPerformanceDB& db = GetPerformanceDB();
  db.ConnectQVZ();
  const TComponentUsage* usage = db.GetCompUsageInfo("QVZ", 500);
  ASSERT_NE(usage, nullptr);
  ASSERT_TRUE(Allowed(*usage, "R717"));
  const std::map<int, double> loadBySize{{15, 15000.0},   {20, 35000.0},   {25, 70000.0},
                                         {40, 130000.0},  {50, 200000.0},  {65, 350000.0},
                                         {125, 800000.0}, {200, 2000000.0}};
  const TQVZDBPredefinedList& stations = db.QVZPredefined();
  ASSERT_GT(stations.Count(), 0);
  for (int i = 0; i < stations.Count(); ++i) {
    const TQVZDBPredefined& predefined = *stations[i];
    const TTypeCode& code = predefined.TypeCode();
    TLineType lineType = TLineType::ltLiquidFeedLine;
    if (!predefined.QuickSelect().empty()) {
      lineType = predefined.QuickSelect().front();
    } else if (const int app = db.QVZApplicationCodes().IndexOfApplCode(code.ApplicationCode()); app >= 0) {
      for (TLineType candidate : {TLineType::ltDischargeLine, TLineType::ltLiquidLine, TLineType::ltSuctionLine,
                                  TLineType::ltLiquidFeedLine, TLineType::ltWetReturnLine,
                                  TLineType::ltCommonHGDefrostLine, TLineType::ltHGDefrostLine,
                                  TLineType::ltHGDefrostDrainLine})
        if (db.QVZApplicationCodes()[app]->GetStrictLineSupported(candidate)) {
          lineType = candidate;
          break;
        }
    }
    SCOPED_TRACE(code.TypeCode() + " in " + EnumName(lineType));
    ASSERT_TRUE(usage->AllowedLines(lineType));
    test::TLineFixture fixture = test::LineOn(
        test::Plant(*Service, "R717", TSystemType::stPumpDefrost, -10.0, 35.0, 0.0, 2.0, loadBySize.at(code.Size())),
        lineType);
    auto owned = std::make_unique<TQVZValve>();
    owned->SetTypeCodeStr(predefined.TypeCodeStr());
    ASSERT_EQ(owned->Line().Count(), code.NumModules() + 2) << "house ends and one module per position";
    fixture.Line->Add(std::move(owned));
    if (!Calculated(*fixture.Line))
      continue;
    const auto& station = dynamic_cast<const TQVZValve&>(fixture.Line->Items(0));
    const bool expands = lineType == TLineType::ltLiquidLine || lineType == TLineType::ltHGDefrostDrainLine;
    EXPECT_TRUE(station.ErrValue().Empty()) << testing::PrintToString(test::Codes(station.ErrValue()));
    ExpectDefinedStates(station);
    EXPECT_TRUE(std::isfinite(station.DP_line()));
    EXPECT_GE(station.DP_line(), 0.0);
    if (expands && station.HasExpValve()) {
      EXPECT_GT(station.CapacityPct(), 0.0);
      EXPECT_TRUE(std::isfinite(station.CapacityPct()));
    } else {
      EXPECT_LT(station.DP_line(), 1.0) << "bar: a station at its house's load drops far less";
    }
    for (const TWarnErrorValue& record : station.WarnValue())
      EXPECT_TRUE(std::isfinite(record.Value) && std::isfinite(record.Limit)) << "warning " << record.Code;
  }
}

} // namespace
} // namespace fp
