// The consistency check of the sample data the build writes: every rule holds on the databases of
// the program folder and on the sample project, and each rule fails, naming the offender, on a
// copy of the data broken on purpose where it guards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "SampleDataProgram.h"
#include "SampleDataRules.h"
#include "common/TestSupport.h"
#include "model/COperatingConditions.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/CRoomControllerSelection.h"
#include "session/CRefrigHandler.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"

namespace fp::test {
namespace {

std::string Listed(const TOffences& Offences) {
  std::string text;
  for (const std::string& offence : Offences)
    text += "\n  " + offence;
  return text;
}

std::string GermanCatalogue() { return (SourceFolder() / "data/locale/de.po").string(); }

double MaxDischargeC(const TSampleProgram& Program) {
  return Program.Preferences().CurrentPreferences()->FMaxTDisc - 273.15;
}

// One program on the build's own data for every check of it.
class SampleData : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Program = new TSampleProgram(); }
  static void TearDownTestSuite() {
    delete Program;
    Program = nullptr;
  }
  void SetUp() override {
    if (!Program->Started())
      FAIL() << "the program did not start on the sample data";
  }

  static TSampleProgram* Program;
};

TSampleProgram* SampleData::Program = nullptr;

TEST_F(SampleData, EveryProductIsOfferedAndRecommendedAtItsRatingPoint) {
  const TOffences offences = ProductsNotOfferedAtTheirRating();
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryRefrigerantOfAProductIsInEveryListThatMaySelectIt) {
  const TOffences offences = RefrigerantsMissingFromLists(Program->Preferences().RefrigHandler().MasterRefrigerants());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryFamilyDescriptionNamesItsMaterialAndKind) {
  const TOffences offences = FamilyDescriptionsAmiss(Program->DatabaseFile("PictureDB.db3"));
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryFamilyWithCodeNumbersOffersThem) {
  const TOffences offences = CodeNumbersNotOffered(Program->DatabaseFile("ACDataDB.db3"));
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryCatalogueTextHasItsGermanEntry) {
  const TOffences offences = CatalogueTextsWithoutGerman(Program->DatabaseFile("ACDataDB.db3"), GermanCatalogue());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryColdRoomRangeHoldsUnits) {
  const TOffences offences = EmptyColdRoomRanges();
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryDefaultColdRoomFindsAUnitAndAController) {
  const std::vector<TWizardColdRoom> rooms = WizardColdRooms(Program->Preferences(), "");
  ASSERT_EQ(rooms.size(), 21u) << "the new room and one room for each of the twenty standard goods";
  const TOffences offences = ColdRoomsWithoutUnitOrController(rooms);
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryDefaultColdRoomFindsAUnitInTheUSAAndCanada) {
  const TOffences offences = ColdRoomsWithoutUnitOrController(WizardColdRooms(Program->Preferences(), "USA & Canada"));
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// The default rooms with every refrigerant the wizard lists there, in either range: among them
// the 41 degF room it starts with, evaporating at about 26 degF, with R449A and R290; the
// region's efficiency rule stays in force.
TEST_F(SampleData, EveryDefaultColdRoomFindsAUnitWithEveryRefrigerantInTheUSAAndCanada) {
  const std::vector<TWizardColdRoom> rooms = WizardColdRoomsOfEveryRefrigerant(Program->Preferences(), "USA & Canada");
  for (const char* refrigerant : {"R404A", "R449A", "R290"})
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const TWizardColdRoom& R) {
      return R.Name.starts_with("new room") && R.Name.ends_with(std::string(", ") + refrigerant);
    })) << "the wizard lists no " << refrigerant << " for its 41 degF room";
  const TOffences offences = ColdRoomsWithoutUnitOrController(rooms);
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// The room a user described: meat in a room of 4 x 3 x 2.5 m, about 1.3 kW at -7 degC in 32 degC
// air. It finds a unit of the preferred range and its controller.
TEST_F(SampleData, TheSmallMeatRoomFindsItsUnitAndController) {
  const TWizardColdRoom meat = WizardColdRoom(Program->Preferences(), "", "Meat", 4.0, 3.0, 2.5);
  ASSERT_TRUE(meat.Problem.empty()) << meat.Problem;
  const TCommercialColdRoom& room = *meat.Room;
  EXPECT_NEAR(room.SearchQe, 1300.0, 150.0) << "the load the wizard computes";
  EXPECT_NEAR(room.OperatingConditions().EvapOpCond().Te() - 273.15, -7.0, 1.0);
  EXPECT_NEAR(room.OperatingConditions().CondOpCond().Tamb - 273.15, 32.0, 1e-9);
  EXPECT_TRUE(room.ValidSelection) << "no unit for " << room.SearchQe << " W";
  EXPECT_TRUE(room.PreferredRange) << "the unit comes from the first range searched";
  ASSERT_NE(room.CCSelection().Selected(), nullptr);
  EXPECT_EQ(room.CCSelection().Selected()->ProductID(), "QP-14");
  EXPECT_TRUE(room.ControllerSelection().ValidSelection);
}

TEST_F(SampleData, EveryLineTheWizardsBuildConnects) {
  std::vector<TWizardColdRoom> rooms = WizardColdRooms(Program->Preferences(), "");
  for (TWizardColdRoom& room : WizardColdRooms(Program->Preferences(), "USA & Canada"))
    rooms.push_back(std::move(room));
  for (TWizardColdRoom& room : WizardColdRooms(Program->Preferences(), "", false))
    rooms.push_back(std::move(room));
  const auto stations = WizardValveStations(Program->Preferences());
  EXPECT_FALSE(stations.empty());
  const TOffences offences = LinesNotConnected(rooms, stations);
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryLineOfTheSampleProjectConnects) {
  const std::filesystem::path project = std::filesystem::path(FP_TEST_SAMPLES_DIR) / "SampleColdStore.fqprj";
  ASSERT_TRUE(std::filesystem::exists(project)) << "the build writes " << project;
  const TOffences offences = ProjectLinesNotConnected(project.string(), Program->Preferences());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryListAScreenFillsFromTheDataHoldsEntries) {
  const TOffences offences = EmptyDataLists(Program->Preferences());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// Pump-circulation plants as the evaporator-station wizard builds them: ammonia cold stores of 50,
// 200 and 500 kW at -35/35 degC, and a CO2 freezer of 200 kW as the low stage of a cascade. Each
// gets a valve station on every line (liquid feed, wet return, hot gas, drain) with no component
// marked red, and pipes within the velocity limits.
TEST_F(SampleData, EveryPumpPlantGetsACompleteStationWithinTheVelocityLimits) {
  const struct {
    const char* Refrigerant;
    double Capacity, Te, Tc;
  } plants[] = {{"R717", 50000.0, -35.0, 35.0},
                {"R717", 200000.0, -35.0, 35.0},
                {"R717", 500000.0, -35.0, 35.0},
                {"R744", 200000.0, -40.0, -5.0}};
  for (const auto& plant : plants) {
    const TOffences offences =
        PumpPlantStationAmiss(Program->Preferences(), plant.Refrigerant, plant.Capacity, plant.Te, plant.Tc);
    EXPECT_TRUE(offences.empty()) << Listed(offences);
  }
}

TEST_F(SampleData, AmmoniaCompressorsAreOfferedForColdStoreAndChillDuties) {
  const TOffences offences =
      DutiesWithoutCompressors({{"R717", true, -35.0, 35.0, 100000.0}, {"R717", false, -10.0, 35.0, 200000.0}});
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// A supermarket's medium-temperature pack of 40 kW finds one compressor of 0.9 to 1.3 times its duty.
TEST_F(SampleData, AMediumTemperaturePackOf40kWFindsItsCompressor) {
  const TOffences offences = DutiesWithoutCompressors({{"R448A", false, -10.0, 40.0, 40000.0}}, 0.9, 1.3);
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryRefrigerantWithCompressorsIsOfferedThemAtItsUsualConditions) {
  const TOffences offences =
      RefrigerantsWithoutCompressorsAtUsualConditions(Program->Preferences().RefrigHandler().MasterRefrigerants());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// A CO2 booster's gas cooler at its optimum pressure for 35 degC (about 90 bar) and on a hot day
// at 120 bar: its discharge and gas-cooler lines get steel and stainless pipe of each standard
// rated for it.
TEST_F(SampleData, TranscriticalLinesGetAPipeWithoutAPressureWarning) {
  for (const double pgc : {90.0, 120.0}) {
    const TOffences offences = TranscriticalLinesWithoutPressureRatedPipe(Program->Preferences(), pgc);
    EXPECT_TRUE(offences.empty()) << Listed(offences);
  }
}

// The default selection values of both tables (European and American) size liquid and discharge
// lines by their saturation drop and suction lines by their velocity: each must land where a
// design guide would.
TEST_F(SampleData, EveryLineTypeIsSizedWithinTheDesignGuides) {
  for (const bool american : {false, true}) {
    const TPreferences prefs(Program->Preferences().Environment(), american);
    const TOffences offences = LinesSizedOutsideTheDesignGuides(prefs);
    EXPECT_TRUE(offences.empty()) << (american ? "American" : "European") << " defaults:" << Listed(offences);
  }
}

// Liquid lines one size up: R404A at 20 kW, -10/+40 degC on 20 m of copper got 22x1.0 (0.59 m/s,
// 0.003 K/m) where the design guides fit 16x1.0 (1.2 m/s, 0.020 K/m); R134a at 50 kW, 0/+45 degC
// got 28x1.5 where 22x1.0 (0.97 m/s, 0.015 K/m) does. The guides size a liquid line as the
// smallest pipe below 1.5 m/s and about 0.02 K/m; the selector takes the size closest to the
// target, so the target lies where a smaller size within the limits comes closer than the next
// larger one. Commercial duties of the catalogue's units and packs: five refrigerants,
// medium and low temperature, 5 to 60 kW, 10 and 20 m.
std::vector<TLiquidLineSizing> CommercialLiquidLines() {
  std::vector<TLiquidLineSizing> lines;
  for (const char* refrigerant : {"R404A", "R134a", "R448A", "R407C", "R290"})
    for (const double kw : {5.0, 10.0, 20.0, 35.0, 60.0})
      lines.push_back({refrigerant, -10.0, 40.0, kw * 1000.0, 20.0, "Copper tubes EN"});
  for (const char* refrigerant : {"R404A", "R448A"})
    for (const double kw : {5.0, 12.0, 25.0})
      lines.push_back({refrigerant, -35.0, 40.0, kw * 1000.0, 10.0, "Copper tubes EN"});
  for (const double kw : {10.0, 30.0, 50.0})
    lines.push_back({"R134a", 0.0, 45.0, kw * 1000.0, 20.0, "Copper tubes EN"});
  return lines;
}

TEST_F(SampleData, EveryLiquidLineGetsTheSmallestPipeWithinTheDesignGuides) {
  for (const bool american : {false, true}) {
    const TPreferences prefs(Program->Preferences().Environment(), american);
    const TOffences offences = LiquidLinesNotTheSmallestWithinTheGuides(prefs, CommercialLiquidLines());
    EXPECT_TRUE(offences.empty()) << (american ? "American" : "European") << " defaults:" << Listed(offences);
  }
}

// The two lines of the design engineer's check, with the figures worked by hand: R404A at 20 kW
// (-10/+40 degC, 6 K superheat, 3 K subcooling) circulates 0.179 kg/s of liquid at about
// 1005 kg/m3, 1.16 m/s in the 14 mm bore of 16x1.0, and with a smooth tube's friction factor of
// 0.0175 drops 850 Pa/m, 0.019 K/m at the bubble line's 0.45 bar/K; R134a at 50 kW (0/+45 degC)
// circulates 0.35 kg/s at about 1150 kg/m3, 0.97 m/s in the 20 mm bore of 22x1.0.
TEST_F(SampleData, LiquidLinesOfTheHandCalculationGetTheGuidesSize) {
  const TPreferences prefs(Program->Preferences().Environment(), false);
  EXPECT_EQ(RecommendedLiquidPipe(prefs, {"R404A", -10.0, 40.0, 20000.0, 20.0, "Copper tubes EN"}),
            "Copper tube 16x1.0 (1.18 m/s, 0.019 K/m)");
  EXPECT_EQ(RecommendedLiquidPipe(prefs, {"R134a", 0.0, 45.0, 50000.0, 20.0, "Copper tubes EN"}),
            "Copper tube 22x1.0 (0.97 m/s, 0.015 K/m)");
}

// A supermarket contractor choosing "Commercial applications" sizes a CO2 booster end to end: its
// gas cooler at the optimum for 35 degC and on a hot day.
TEST_F(SampleData, ACommercialCO2BoosterIsSizedEndToEnd) {
  for (const double pgc : {90.0, 120.0}) {
    const TOffences offences = CommercialBoosterAmiss(Program->Preferences(), pgc);
    EXPECT_TRUE(offences.empty()) << Listed(offences);
  }
}

TEST_F(SampleData, APreferenceSetWithAmericanDefaultsIsOfferedCompressorsAtItsUsualConditions) {
  const TOffences offences = AmericanDutiesWithoutCompressors(Program->Preferences());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// The limit is the preference set's maximum discharge temperature, the highest the program takes
// as a computed discharge.
TEST_F(SampleData, NoSingleStageAmmoniaCompressorIsOfferedAboveItsDischargeLimit) {
  const TOffences offences = AmmoniaDischargeAboveLimit(MaxDischargeC(*Program));
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, TheChillRoomWizardOffersAChoiceOfRefrigerants) {
  const TOffences offences = ChillRoomRefrigerantChoiceAmiss(Program->Preferences(), "");
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

TEST_F(SampleData, EveryRefrigerantTheColdRoomWizardOffersGivesAWholeRoom) {
  const TOffences offences = ColdRoomRefrigerantsWithoutAWholeRoom(Program->Preferences());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// The duties of the compressors and units the catalogue sells, from a small cold room to a
// medium-temperature pack of 100 kW, and the 15 TR (52.75 kW) case of R448A at +20/105 degF.
std::vector<TLiquidLineDuty> ExpansionValveDuties() {
  std::vector<TLiquidLineDuty> duties;
  for (const char* refrigerant : {"R134a", "R404A", "R407C", "R448A", "R449A", "R290"})
    for (const double kw : {2.0, 12.0, 30.0, 60.0, 100.0})
      duties.push_back({refrigerant, -10.0, 40.0, kw * 1000.0});
  for (const char* refrigerant : {"R404A", "R448A", "R449A", "R290"})
    for (const double kw : {2.0, 12.0, 30.0, 50.0})
      duties.push_back({refrigerant, -35.0, 40.0, kw * 1000.0});
  duties.push_back({"R448A", (20.0 - 32.0) / 1.8, (105.0 - 32.0) / 1.8, 15.0 * 3516.85});
  return duties;
}

TEST_F(SampleData, EveryLiquidLineFindsABrassExpansionValveUpTo100kW) {
  const TOffences offences = LiquidLinesWithoutAnExpansionValve(Program->Preferences(), "TXV brass", ExpansionValveDuties());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// The same duties with a stainless valve, which also serves ammonia and CO2 as the low stage of a
// cascade.
std::vector<TLiquidLineDuty> StainlessExpansionValveDuties() {
  std::vector<TLiquidLineDuty> duties = ExpansionValveDuties();
  for (const double kw : {2.0, 12.0, 30.0, 60.0, 100.0})
    duties.push_back({"R717", -10.0, 35.0, kw * 1000.0});
  for (const double kw : {2.0, 12.0, 30.0, 50.0})
    duties.push_back({"R744", -35.0, -5.0, kw * 1000.0});
  return duties;
}

TEST_F(SampleData, EveryLiquidLineFindsAStainlessExpansionValveUpTo100kW) {
  const TOffences offences =
      LiquidLinesWithoutAnExpansionValve(Program->Preferences(), "TXV stainless", StainlessExpansionValveDuties());
  EXPECT_TRUE(offences.empty()) << Listed(offences);
}

// A copy of the data broken where a rule guards, the rule run on it, and what its offences must
// name. Each copy is made from the databases the build wrote and stands in for the program's own.
struct TBreak {
  const char* Name;  // what the break undoes (the test's name)
  TDatabaseBreak Data;
  std::function<TOffences(const TSampleProgram&)> Rule;
  std::vector<std::string> Named;  // every one of these appears in some offence
};

std::ostream& operator<<(std::ostream& Out, const TBreak& B) { return Out << B.Name; }

class BrokenSampleData : public ::testing::TestWithParam<TBreak> {};

TEST_P(BrokenSampleData, TheRuleNamesTheOffender) {
  const TBreak& b = GetParam();
  TSampleProgram program({b.Data});
  ASSERT_TRUE(program.Started());
  const TOffences offences = b.Rule(program);
  ASSERT_FALSE(offences.empty()) << "the rule does not see: " << b.Name;
  for (const std::string& named : b.Named)
    EXPECT_TRUE(std::any_of(offences.begin(), offences.end(),
                            [&](const std::string& o) { return o.find(named) != std::string::npos; }))
        << "no offence names \"" << named << "\":" << Listed(offences);
}

TOffences Rooms(const TSampleProgram& Program) {
  return ColdRoomsWithoutUnitOrController(WizardColdRooms(Program.Preferences(), ""));
}

TOffences Lines(const TSampleProgram& Program) {
  std::vector<TWizardColdRoom> rooms = WizardColdRooms(Program.Preferences(), "");
  return LinesNotConnected(rooms, WizardValveStations(Program.Preferences()));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenSampleData,
    ::testing::Values(
        TBreak{"R404AMediumTemperatureKCurveFallingAgain",
               {"CCPerformanceDB.db3",
                {"update Limits set K1e = -30, K1c = 25, K2e = -22, K2c = 15 "
                 "where Refrigerant = 'R404A' and Application = 'MT';"}},
               [](const TSampleProgram&) { return ProductsNotOfferedAtTheirRating(); },
               {"SMT-80 (R404A, 50 Hz) at EN 12900 MT -10/45 degC: errors none, warnings 17"}},
        TBreak{"R449AOutOfTheRefrigerantTable",
               {"PerformanceDB.db3", {"delete from Refrigerants where Refrigerant = 'R449A';"}},
               [](const TSampleProgram& P) {
                 return RefrigerantsMissingFromLists(P.Preferences().RefrigHandler().MasterRefrigerants());
               },
               {"R449A of SMT9-100 is missing from the compressor list of caRefrigerationMT",
                "R449A of CP-60 is missing from the condensing-unit list of caCondUnitLT",
                "refrigerant list of the line screens"}},
        TBreak{"CopperPipeDescribedAsSteelAlone",
               {"PictureDB.db3",
                {"update ProductFamilies set Description = 'Steel pipe for the lines of an industrial valve station, "
                 "sized by velocity and pressure drop.' where FamilyName = 'DIN-EN';"}},
               [](const TSampleProgram& P) { return FamilyDescriptionsAmiss(P.DatabaseFile("PictureDB.db3")); },
               {"DIN-EN: its products are of copper"}},
        TBreak{"FilterDrierCodeNumbersNotOffered",
               {"PerformanceDB.db3",
                {"update ProductLineRefrig set HasCodeNumber = 0 where ProductFamily = 'Filter driers solid core';"}},
               [](const TSampleProgram& P) { return CodeNumbersNotOffered(P.DatabaseFile("ACDataDB.db3")); },
               {"Filter driers solid core: the code-number database holds"}},
        TBreak{"NewFamilyWithoutGerman",
               {"PerformanceDB.db3",
                {"update TableSightGlass set ProductFamily = 'Sight glasses copper' "
                 "where ProductFamily = 'Sight glasses brass';"}},
               [](const TSampleProgram& P) {
                 return CatalogueTextsWithoutGerman(P.DatabaseFile("ACDataDB.db3"), GermanCatalogue());
               },
               {"Sight glasses copper (family name)"}},
        TBreak{"NewPackagingWithoutGerman",
               {"ACDataDB.db3",
                {"update FilterDrier_Codenumbers set Packaging = 'Pallet of 200' where Packaging = 'Box of 10';"}},
               [](const TSampleProgram& P) {
                 return CatalogueTextsWithoutGerman(P.DatabaseFile("ACDataDB.db3"), GermanCatalogue());
               },
               {"Pallet of 200 (code-number table FilterDrier_Codenumbers)", "\"Pallet of %1\""}},
        TBreak{"SlimPackRangeEmpty",
               {"CCPerformanceDB.db3", {"delete from CondensingUnits where ProductRange = 'Quellix Slim Pack';"}},
               [](const TSampleProgram&) { return EmptyColdRoomRanges(); },
               {"the cold-room wizard's range Quellix Slim Pack holds no medium-temperature unit for Europe"}},
        TBreak{"NoLowTemperatureUnitsAt50Hz",
               {"CCPerformanceDB.db3", {"delete from CondensingUnits where Applications = 2 and Freq = 50;"}},
               Rooms, {"Ice cream in Europe", "Meat, frozen in Europe"}},
        TBreak{"NoCopperReducerTo10mm",
               {"PerformanceDB.db3", {"delete from TablePiping where ProductId = 'Copper reducer 12 x 10';"}},
               Lines, {"Fruit in Europe, Liquid line: TB-06-R404A-N does not connect to SV-BD 12"}},
        TBreak{"StopValveOfTheStationsWithDINEndsOnly",
               {"PerformanceDB.db3",
                {"update TableValves set ConnectionCode = '(2001::20)' where ProductId = 'STV 20';"}},
               Lines, {"evaporator station R717 ANSI Butt weld", "STV 20"}},
        TBreak{"NoCopperSolderEnds",
               {"PerformanceDB.db3", {"delete from TableConnections where ProductFamily = 'DIN-EN Soldering';"}},
               [](const TSampleProgram& P) {
                 return ProjectLinesNotConnected(
                     (std::filesystem::path(FP_TEST_SAMPLES_DIR) / "SampleColdStore.fqprj").string(), P.Preferences());
               },
               {"Freezer liquid line: the line has no connector"}},
        TBreak{"BendsFiledAsPlainLossElements",
               {"PerformanceDB.db3",
                {"update TableSafetyValve set FunctionCode = '5100' where FunctionCode = '5104';"}},
               [](const TSampleProgram& P) { return EmptyDataLists(P.Preferences()); },
               {"the safety valve's bend kinds (\"Bends: Type:\") is empty"}},
        TBreak{"NoSteelPipeAboveDN80",
               {"PerformanceDB.db3", {"delete from TablePiping where NS_mm_1 > 80 and FunctionCode = '2101';"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 200000.0, -35.0, 35.0); },
               {"Wet return line: DIN-EN pipe DN80 runs at"}},
        TBreak{"NoWetReturnSolenoidValveAboveDN50",
               {"PerformanceDB.db3",
                {"delete from TableValves where ProductFamily = 'Solenoid valves steel direct' and NS_mm_1 > 50;"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 200000.0, -35.0, 35.0); },
               {"Wet return line: no product of Solenoid valves steel direct"}},
        TBreak{"NoValveStationHouseAboveQVZ65",
               {"PerformanceDB.db3", {"delete from QVZHouses where HouseName in ('QVZ 125', 'QVZ 200');"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 200000.0, -35.0, 35.0); },
               {"with valve stations, Wet return line: no valve station fits"}},
        TBreak{"NoValveStationHouseQVZ40",
               {"PerformanceDB.db3", {"delete from QVZHouses where HouseName = 'QVZ 40';"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 500000.0, -35.0, 35.0); },
               {"with valve stations, Defrost drain line: no valve station fits"}},
        TBreak{"HotGasStationsOfTheSmallHousesOnly",
               {"PerformanceDB.db3", {"delete from QVZPredefined where TypeCode like '%2LXX';"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 500000.0, -35.0, 35.0); },
               {"with valve stations, Hot gas defrost line: no valve station fits"}},
        TBreak{"LiquidFeedSolenoidModuleNeedsAnOpeningDifferential",
               {"PerformanceDB.db3", {"update TableQVZ set DPMin = 0.07, DP100 = 0.2 where ProductId in ('SM-SOL-MO', 'SM-SOL-MO-40');"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 50000.0, -35.0, 35.0); },
               {"with valve stations, Liquid feed line: no valve station fits"}},
        TBreak{"FloatModulePortsNarrowerThanItsKv",
               {"PerformanceDB.db3", {"update TableQVZ set AF = 40, AE = 40 where ProductId = 'SM-FLOAT';"}},
               [](const TSampleProgram& P) { return PumpPlantStationAmiss(P.Preferences(), "R717", 50000.0, -35.0, 35.0); },
               {"with valve stations, Defrost drain line: QVZ-20-4-25D is red: warning 40"}},
        TBreak{"AmmoniaCompressorsFromMinus25Only",
               {"CCPerformanceDB.db3", {"update Limits set TeLow = -25, TeMin = -23 where Refrigerant = 'R717';"}},
               [](const TSampleProgram&) { return DutiesWithoutCompressors({{"R717", true, -35.0, 35.0, 100000.0}}); },
               {"R717 LT at -35/35 degC, 100.00 kW: no compressor is offered"}},
        TBreak{"NoPackCompressorsOfR448A",
               {"CCPerformanceDB.db3", {"delete from Compressors where Model_Number like 'RMT8-%';"}},
               [](const TSampleProgram&) { return DutiesWithoutCompressors({{"R448A", false, -10.0, 40.0, 40000.0}}, 0.9, 1.3); },
               {"R448A MT at -10/40 degC, 40.00 kW: no compressor"}},
        TBreak{"CarbonDioxideCompressorsAboveMinus30Only",
               {"CCPerformanceDB.db3", {"update Limits set TeLow = -30, TeMin = -28 where Refrigerant = 'R744';"}},
               [](const TSampleProgram& P) {
                 return RefrigerantsWithoutCompressorsAtUsualConditions(P.Preferences().RefrigHandler().MasterRefrigerants());
               },
               {"R744 LT at -35/-5 degC, 2.00 kW: no compressor is offered"}},
        TBreak{"HighPressureANSIPipesRatedAsSchedule40",
               {"PerformanceDB.db3", {"update TablePiping set MaxP = 52 where ProductFamily like 'ANSI sch %';"}},
               [](const TSampleProgram& P) { return TranscriticalLinesWithoutPressureRatedPipe(P.Preferences(), 120.0); },
               {"Discharge line of the CO2 booster at 120 bar: no Steel pipe, ANSI family",
                "Gas cooler line of the CO2 booster at 120 bar: no Steel pipe, ANSI family",
                "ANSI pipe 1/2 in sch 80 warning 70"}},
        TBreak{"NoHighPressureDINENPipes",
               {"PerformanceDB.db3",
                {"delete from TablePiping where ProductFamily in ('DIN-EN HP', 'DIN-EN SS HP');"}},
               [](const TSampleProgram& P) { return TranscriticalLinesWithoutPressureRatedPipe(P.Preferences(), 90.0); },
               {"Discharge line of the CO2 booster at 90 bar: no Steel pipe, DIN-EN family",
                "Gas cooler line of the CO2 booster at 90 bar: no Stainless steel pipe, DIN-EN family",
                "DIN-EN pipe DN15 warning 70"}},
        TBreak{"NoSixtyHertzCompressorsOfR448AOrR744",
               {"CCPerformanceDB.db3", {"delete from Compressors where Freq = 60 and Refrigerant in ('R448A', 'R744');"}},
               [](const TSampleProgram& P) { return AmericanDutiesWithoutCompressors(P.Preferences()); },
               {"with American defaults (60 Hz): R448A MT at -10/40 degC, 2.00 kW: no compressor is offered",
                "R744 LT at -35/-5 degC"}},
        TBreak{"AmmoniaPistonEnvelopeDownToMinus40",
               {"CCPerformanceDB.db3",
                {"update Limits set TeLow = -40, TeMin = -38, F0e = -40, F0c = 35 "
                 "where Refrigerant = 'R717' and Application = 'MT-R';"}},
               [](const TSampleProgram& P) { return AmmoniaDischargeAboveLimit(MaxDischargeC(P)); },
               {"RNH-1260 (R717, 50 Hz) step 0: estimated discharge", "RNH-20200 (R717, 50 Hz)"}},
        TBreak{"PipesOfLiquidLinesAtHalfAKelvinPerMetre",
               {"PerformanceDB.db3",
                {"update Default_DTSat_EU set Liquid = 0.5 where FunctionCode in ('2100', '2600', '3100');"}},
               [](const TSampleProgram& P) {
                 return LinesSizedOutsideTheDesignGuides(TPreferences(P.Preferences().Environment(), false));
               },
               {"R448A", "ANSI copper 3/8 in runs at", "Copper tube 12x1.0 runs at"}},
        TBreak{"NoCopperIronTubes",
               {"PerformanceDB.db3", {"delete from TablePiping where ProductFamily = 'Copper-iron tubes HP';"}},
               [](const TSampleProgram& P) { return CommercialBoosterAmiss(P.Preferences(), 120.0); },
               {"Discharge line of a CO2 booster in the commercial set, gas cooler at 120 bar: no pipe without a "
                "pressure warning"}},
        TBreak{"NoSafetyValvesAbove40Bar",
               {"PerformanceDB.db3", {"delete from TableSafetyValve where DPSetMax > 40;"}},
               [](const TSampleProgram& P) { return CommercialBoosterAmiss(P.Preferences(), 90.0); },
               {"no safety valve for CO2 is set to 45 bar", "no safety valve set for CO2 is set to 100 bar"}},
        TBreak{"NoPropaneExpansionValves",
               {"PerformanceDB.db3", {"delete from TableTXV where Refrigerant = 'R290';"}},
               [](const TSampleProgram& P) { return ColdRoomRefrigerantsWithoutAWholeRoom(P.Preferences()); },
               {"2 degC room in Europe, Quellix Slim Pack, R290, Liquid line: no product of TXV large steel",
                "2 degC room in Europe (stainless expansion valve), Quellix Slim Pack, R290, Liquid line: no product",
                "Quellix, R290, Liquid line: CD 12-3 does not connect"}},
        TBreak{"NoWideRangeUnitsOfR449AForNorthAmerica",
               {"CCPerformanceDB.db3", {"delete from CondensingUnits where Model_Number like 'QXRW-%';"}},
               [](const TSampleProgram& P) { return ColdRoomRefrigerantsWithoutAWholeRoom(P.Preferences()); },
               {"2 degC room in USA & Canada, Quellix, R449A: no condensing unit"}},
        TBreak{"BrassExpansionValvesUpToOrifice06",
               {"PerformanceDB.db3", {"delete from TableTXV where ProductFamily = 'TXV brass' and OrificeSize > '06';"}},
               [](const TSampleProgram& P) {
                 return LiquidLinesWithoutAnExpansionValve(P.Preferences(), "TXV brass", ExpansionValveDuties());
               },
               {"R448A at -6.66667/40.5556 degC, 52.75 kW, TXV brass: TB-06-R448A-N runs at"}},
        TBreak{"StainlessExpansionValvesUpToOrifice06",
               {"PerformanceDB.db3",
                {"delete from TableTXV where ProductFamily = 'TXV stainless' and OrificeSize > '06';"}},
               [](const TSampleProgram& P) {
                 return LiquidLinesWithoutAnExpansionValve(P.Preferences(), "TXV stainless",
                                                           StainlessExpansionValveDuties());
               },
               {"R404A at -10/40 degC, 30.00 kW, TXV stainless: TS-06-R404A-N runs at"}},
        TBreak{"WideRangeUnitsForNorthAmericaDownFromMinus4",
               {"CCPerformanceDB.db3",
                {"update Limits set TeHigh = -4, TeMax = -6 where Application = 'CU-U-US';"}},
               [](const TSampleProgram& P) {
                 return ColdRoomsWithoutUnitOrController(WizardColdRoomsOfEveryRefrigerant(P.Preferences(),
                                                                                           "USA & Canada"));
               },
               {"new room in USA & Canada, Quellix, R449A: no condensing unit",
                "new room in USA & Canada, Quellix, R290: no condensing unit"}},
        TBreak{"DischargeLinesSizedByVelocity",
               {"PerformanceDB.db3",
                {"update Selection_criteria set Discharge = 'V' where FunctionCode in ('2100', '2600', '3100');"}},
               [](const TSampleProgram& P) {
                 return LinesSizedOutsideTheDesignGuides(TPreferences(P.Preferences().Environment(), false));
               },
               {"R404A Discharge line at 30.00 kW, -7/41 degC in Copper tubes EN: Copper tube 22x1.0 runs at"}},
        TBreak{"ChillRoomUnitsOfR404AOnly",
               {"CCPerformanceDB.db3", {"delete from CondensingUnits where Applications = 1 and Refrigerant <> 'R404A';"}},
               [](const TSampleProgram& P) { return ChillRoomRefrigerantChoiceAmiss(P.Preferences(), ""); },
               {"one refrigerant or none: R404A"}}),
    [](const ::testing::TestParamInfo<TBreak>& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace fp::test
