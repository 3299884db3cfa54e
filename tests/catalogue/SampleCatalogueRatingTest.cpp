// Every line component of the sample catalogue rated once, as a selection rates a candidate copy:
// alone (a distributor after an expansion valve) in a line of a plant whose refrigerant its family
// allows. Each ends in figures or in recorded errors, never in an exception or a figure that is no
// number.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/LineFixtures.h"
#include "model/CLine.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"

namespace fp {
namespace {

class SampleCatalogueRating : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (IsSkipped())
      return;
    ResetPerformanceDB();
    const std::filesystem::path file = test::ProgramFolder() / "PerformanceDB.db3";
    if (!std::filesystem::exists(file))
      GTEST_SKIP() << "the build has not written " << file;
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().SortOutConnections();
  }
  void TearDown() override {
    ResetPerformanceDB();
    test::TWithPropertyLibrary::TearDown();
  }
};

// The first refrigerant of R134a, R404A, R717, R744 the family is allowed with.
std::string PlantRefrigerant(const TComponentUsage& Usage) {
  for (const char* refrigerant : {"R134a", "R404A", "R717", "R744"}) {
    const auto found = Usage.RefUsage.find(refrigerant);
    if (found != Usage.RefUsage.end() && found->second == TRefrigerantUsage::ruAllowed)
      return refrigerant;
  }
  return "";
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
    const std::string refrigerant = PlantRefrigerant(*usage);
    ASSERT_FALSE(refrigerant.empty());
    // The liquid line of the plant, whose flow suits the smallest sizes of each family;
    // distributors after the expansion valve, families that serve only the hot-gas bypass in
    // that line, CO2 high-pressure valves between gas cooler and receiver of a 25 kW booster.
    const bool co2 = refrigerant == "R744";
    const bool afterExpansion = usage->AllowedLines(TLineType::ltIntTwoPhaseLine);
    TLineType lineType = TLineType::ltHotgasBypassLine;
    if (co2)
      lineType = TLineType::ltTCReceiverInLine;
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
    try {
      ASSERT_TRUE(fixture.Line->CalcCycle(true));
      fixture.Line->CalcLine(-1);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "escaped: " << error.what();
      continue;
    }
    const TLineComponent& rated_ = fixture.Line->Items(fixture.Line->Count() - 1);
    if (rated_.ErrValue().Empty()) {
      for (int side : {InletSide, OutletSide}) {
        EXPECT_TRUE(IsDefined(rated_.P(side)) && std::isfinite(rated_.P(side)) && rated_.P(side) > 0.0);
        EXPECT_TRUE(IsDefined(rated_.T(side)) && std::isfinite(rated_.T(side)));
      }
      EXPECT_TRUE(std::isfinite(rated_.PressureDrop()));
      EXPECT_GE(rated_.PressureDrop(), 0.0);
      // Valves that control a capacity take whatever drop their task needs, distributors theirs.
      if (!rated_.SupportsOneOfFunction({400, 600, 900, 1500, 1600})) {
        EXPECT_LT(rated_.PressureDrop(), 1.0) << "bar: a catalogue product at these loads drops far less";
      }
    }
    for (const TWarnErrorValue& record : rated_.ErrValue())
      EXPECT_TRUE(std::isfinite(record.Value) && std::isfinite(record.Limit)) << "error " << record.Code;
    ++rated;
  }
  EXPECT_GE(rated, 70) << "the sample's line components";
}

} // namespace
} // namespace fp
