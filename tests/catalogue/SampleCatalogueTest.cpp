// The sample line-component database that the build writes into the program folder from the
// text sources in data/PerformanceDB: it loads, links, and holds plausible families.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/CQVZCategory.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CTypeCode.h"
#include "equations/UEjectorCatalogue.h"
#include "equations/UQVZUtilities.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CInfoCode.h"
#include "model/CPipe.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/KqGeometry.h"
#include "model/UModelSettings.h"
#include "properties/UEnumNames.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fp {
namespace {

// The fixture tests share one process-wide catalogue: SetUp loads the built database file and
// links it in three steps, and the tests then read it through DB(). They compare the loaded lists
// with each other, with the raw rows of the file and with fixed expectations about single
// products. Model settings and catalogue are reset on both sides of a test, because both outlive
// the fixture object and would carry one test's changes into the next. The system data test at the
// end stands apart: it uses no fixture and queries its own file directly.
class SampleCatalogue : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    InstallPerformanceDBProviders();
    // A failed load ends SetUp here, and googletest then skips the test body but still runs
    // TearDown. The linking steps below therefore work only on a catalogue that has loaded.
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    DB().ConnectQVZ();
    DB().ConnectSafety();
    DB().SortOutConnections();
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  TPerformanceDB& DB() { return GetPerformanceDB(); }
};

TEST_F(SampleCatalogue, EveryFamilyHasFourSizesOrMoreAndAUsageRecord) {
  for (const auto& main : DB().MainFunctionCodes())
    for (const auto& family : main->Families()) {
      SCOPED_TRACE(family->FamilyName() + " under " + std::to_string(main->FunctionCode()));
      // Codes 5100 and 5200 are exempt from the minimum of four sizes, but not from the usage
      // check below.
      if (main->FunctionCode() != 5100 && main->FunctionCode() != 5200) {
        EXPECT_GE(family->DBProducts().Count(), 4);
      }
      // The first product stands for its whole family in the usage lookup, so a family needs at
      // least one product, also under the two exempt codes.
      const TACComponent& first = *family->DBProducts()[0];
      EXPECT_NE(DB().GetCompUsageInfo(first.ProductFamily(), first.ComponentFunctions()[0]), nullptr);
    }
}

// The build keeps the list of the products' families beside them, so that a start reads no
// product table; its families are the products' own.
TEST_F(SampleCatalogue, AStartTakesTheFamiliesFromTheBuildersListAndTheProductsAgree) {
  // Drops the catalogue that SetUp loaded, so that the loader below meets an empty one, as at a
  // program start.
  ResetPerformanceDB();
  TPerformanceDBSQLiteLoader loader;
  // Both callbacks handed to the loader append to this one list, so an empty list at the end shows
  // that neither had anything to report.
  std::vector<std::string> told;
  const auto tell = [&told](const std::string& Why) { told.push_back(Why); };
  ASSERT_TRUE(loader.LoadPerformanceDBOnFirstUse(test::BuiltFile("PerformanceDB.db3").string(), nullptr, tell, tell));
  EXPECT_EQ(loader.FamiliesFrom(), TPerformanceDBSQLiteLoader::TFamiliesFrom::ffIndex);
  // The families of two function codes are joined into one string while only the builder's list
  // has been used. The same string is built again after the products are read, so a difference in
  // names or in their order fails the test.
  const std::string early = DB().FamiliesInFuncCode(300) + "|" + DB().FamiliesInFuncCode(2200);
  // Two empty lists would give just the separator and would agree with each other later, so that
  // case is ruled out first.
  EXPECT_NE(early, "|");
  ReadProductsBeforeOtherThreads();
  EXPECT_EQ(DB().FamiliesInFuncCode(300) + "|" + DB().FamiliesInFuncCode(2200), early);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(told.empty()) << told.front();
}

TEST_F(SampleCatalogue, RefrigerantsAndFamiliesByPlant) {
  EXPECT_GE(DB().VarnoltRefrigerants().Count(), 10);
  EXPECT_EQ(DB().VarnoltLanguages().Count(), 10);
  for (const char* locale : {"de-DE", "de-AT", "fr-FR", "en-GB", "en-US"})
    EXPECT_GE(DB().VarnoltLanguages().IndexOf(locale), 0) << "the languages offered are locale names";
  struct TCase {
    int Code;
    const char* Refrigerant;
  };
  // One family that allows the refrigerant is enough for a pair of function code and refrigerant
  // to pass; the other families may forbid it.
  for (const TCase& c : {TCase{100, "R134a"}, TCase{100, "R404A"}, TCase{100, "R717"}, TCase{100, "R744"},
                         TCase{200, "R717"}, TCase{1000, "R744"}, TCase{2100, "R717"}, TCase{5000, "R744"}}) {
    SCOPED_TRACE(std::to_string(c.Code) + " " + c.Refrigerant);
    bool found = false;
    for (const auto& family : *DB().FamiliesInFuncCodeList(c.Code)) {
      const TComponentUsage* usage = DB().GetCompUsageInfo(family->FamilyName(), c.Code);
      // at() throws when a usage record has no entry for the refrigerant, and googletest reports
      // that as a failure. Each family visited must therefore state its position on the
      // refrigerant, even if that is a refusal.
      if (usage != nullptr && usage->RefUsage.at(c.Refrigerant) == TRefrigerantUsage::ruAllowed)
        found = true;
    }
    EXPECT_TRUE(found);
  }
  const TComponentUsage* brass = DB().GetCompUsageInfo("Solenoid valves brass", 100);
  ASSERT_NE(brass, nullptr);
  EXPECT_EQ(brass->RefUsage.at("R717"), TRefrigerantUsage::ruNotAllowed) << "no brass in ammonia";
}

TEST_F(SampleCatalogue, LinkingStepsResolveConnectorsExpandersAndSafetyValveSets) {
  // dynamic_cast turns a null pointer into null, so a missing product and a product of the wrong
  // type both stop at the assertion below.
  const auto* pipe = dynamic_cast<const TPipe*>(DB().GetComponent(2100, "Steel pipe DN25"));
  ASSERT_NE(pipe, nullptr);
  EXPECT_NEAR(pipe->ID_1(), 28.5, 1e-9);
  // The reference is checked for null with an assertion because the next line reads the product ID
  // through it.
  ASSERT_NE(pipe->ComponentConnections()[0].Inlet().Reference, nullptr);
  EXPECT_EQ(pipe->ComponentConnections()[0].Inlet().Reference->ProductID(), "Weld end DN25");
  // The sizes in the name run from 20 to 25, and the product must count as an expander although
  // its type is TReducer.
  const auto* expander = dynamic_cast<const TReducer*>(DB().GetComponent(2298, "Steel reducers EN 20 x 25"));
  ASSERT_NE(expander, nullptr);
  EXPECT_TRUE(expander->IsExpander());
  ASSERT_EQ(DB().ComboValves().Count(), 4)
      << "two sets up to 40 bar, one for CO2 vessels, one for the gas-cooler side";
  // A set is complete only with both halves linked: the safety valve and the change-over valve.
  for (int i = 0; i < DB().ComboValves().Count(); ++i) {
    EXPECT_NE(DB().ComboValves()[i].SafetyValve, nullptr);
    EXPECT_NE(DB().ComboValves()[i].ChangeOver, nullptr);
  }
}

TEST_F(SampleCatalogue, EjectorBlocksTakeTheirModelsAndEnvelopes) {
  // The folder is set before PrepareEjectorData is called, and in each run anew, since the fixture
  // resets the model settings.
  ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
  DB().PrepareEjectorData(true);
  EXPECT_EQ(DB().MaxPtsInEjectorMotiveEnvelope(), 6) << "six corners per block";
  ASSERT_EQ(EjectorCatalogue().EjectorProducts().size(), 4U);
  for (const TMultiEjector* ejector : EjectorCatalogue().EjectorProducts()) {
    SCOPED_TRACE(ejector->ProductID());
    EXPECT_EQ(ejector->ModelLoadErrors().Count(), 0) << ejector->ModelLoadErrors().Text();
    // Two more than the six corners checked above: 6 + 2 = 8 points.
    EXPECT_EQ(ejector->Envelope().MaxMotivePoints(), 8) << "the corners and the two saturation points";
    // The saturation line closes the polygon from the corners' last point to their first: no
    // edge may cross another, or the inside test and the chart disagree with the envelope.
    const TPolygon2D& polygon = ejector->Envelope().MotiveEnvelope();
    const std::size_t n = polygon.size();
    // Compares each pair of edges that have no corner in common. Edge i runs from point i to point
    // i + 1, so j starts at i + 2 to pass over the neighbour, which touches edge i at a shared
    // point. With eight points this leaves 20 pairs.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1)
          continue;  // the closing edge meets the first one at their common corner
        // The modulo closes the polygon: with n = 8, edge 7 runs from point 7 back to point 0.
        const TPoint2D &a = polygon[i], &b = polygon[(i + 1) % n], &c = polygon[j], &d = polygon[(j + 1) % n];
        EXPECT_FALSE(SegmentsIntersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y))
            << "edge " << i << " (" << a.x / 1e5 << " bar, " << a.y - 273.15 << " degC) crosses edge " << j << " ("
            << c.x / 1e5 << " bar, " << c.y - 273.15 << " degC)";
      }
    // The plant's design point (gas cooler at 90 bar, 35 degC out) and liquid just under the
    // saturation line at 60 bar lie inside; vapour above the line and a cold supercritical state do not.
    struct TCase {
      // Given in bar and degC and converted to Pa and K for the call: 90 bar and 35 degC become
      // 9,000,000 Pa and 308.15 K. CO2 condenses at about 22 degC at 60 bar, so the points at 18
      // and 25 degC lie on either side of the saturation line.
      double PBar, TC;
      bool Inside;
    } points[] = {{90.0, 35.0, true}, {60.0, 18.0, true}, {60.0, 25.0, false}, {110.0, 20.0, false}};
    for (const TCase& k : points)
      EXPECT_EQ(ejector->Envelope().PtInMotiveEnvelope(k.PBar * 1e5, k.TC + 273.15), k.Inside)
          << k.PBar << " bar, " << k.TC << " degC";
  }
}

// ---- the valve-station catalogue ----

// Each station's type code as the file holds it, by row.
std::vector<std::pair<std::string, std::string>> StationRows() {
  // Reads the file past the loader, so that the loaded stations can be compared with an
  // independent source. If the file can't be opened the result is empty, which the caller notices
  // as a wrong count.
  TSQLiteConnectionHandler sql((test::ProgramFolder() / "PerformanceDB.db3").string(), false, GetACDatabasePassword());
  std::vector<std::pair<std::string, std::string>> rows;
  if (!sql.Initialized())
    return rows;
  // The query asks for no order, yet the caller pairs row i with station i. The loaded list must
  // therefore keep the sequence in which this query returns the rows.
  sql.AddSQL("select * from QVZPredefined;");
  sql.OpenQuery();
  for (; sql.HasData(); sql.NextData())
    rows.emplace_back(sql.TextField("CodeNumber"), sql.TextField("TypeCode"));
  return rows;
}

TEST_F(SampleCatalogue, EveryPredefinedTypeCodeParsesAndComposesAsWritten) {
  const std::vector<std::pair<std::string, std::string>> rows = StationRows();
  const TQVZDBPredefinedList& stations = DB().QVZPredefined();
  // Must be fatal: the loop below indexes rows by station number, and equal counts keep that index
  // in range.
  ASSERT_EQ(static_cast<int>(rows.size()), stations.Count());
  EXPECT_GE(stations.Count(), 30);
  std::set<char> letters;
  std::map<std::string, int> byCodeNumber;
  std::map<std::string, int> firstRow;
  for (int i = 0; i < stations.Count(); ++i) {
    const TQVZDBPredefined& station = *stations[i];
    SCOPED_TRACE(rows[static_cast<std::size_t>(i)].second);
    const TTypeCode& code = station.TypeCode();
    ASSERT_TRUE(code.ValidTypeCode());
    EXPECT_EQ(station.TypeCodeStr(), rows[static_cast<std::size_t>(i)].second);
    // Round trip: a fresh object parses the station's string and must compose exactly the same
    // text from what it parsed.
    TTypeCode again;
    again.SetTypeCode(station.TypeCodeStr());
    EXPECT_TRUE(again.ValidTypeCode());
    EXPECT_EQ(again.TypeCode(), station.TypeCodeStr());
    // The catalogue's application code and side ports are those its modules call for, except
    // for the applications no module combination derives.
    TTypeCode derived;
    // A separate object is used because the update below replaces the application code and side
    // ports with derived ones, while the parsed values in code are needed for the comparison.
    derived.SetTypeCode(station.TypeCodeStr());
    derived.UpdateAppCodeAndSideports(TLineType::ltNone);
    EXPECT_EQ(derived.SidePorts(), code.SidePorts());
    const std::string app = ApplicationCodeToStr(code.ApplicationCode());
    // These five applications are left out of the comparison of codes only. Their side ports are
    // compared above, and their codes must still be in the application table below.
    if (app != "6X" && app != "7X" && app != "GX" && app != "HX" && app != "YX") {
      EXPECT_EQ(ApplicationCodeToStr(derived.ApplicationCode()), app);
    }
    EXPECT_GE(DB().QVZApplicationCodes().IndexOfApplCode(code.ApplicationCode()), 0);
    // rfind with start position 0 tests for a prefix. For a house named QVZ 20 the type string has
    // to begin with "QVZ 20-".
    EXPECT_EQ(station.TypeString().rfind(code.HouseName() + "-", 0), 0U) << station.TypeString();
    letters.insert(QVZConnectionTypeToChar(code.ConnectionType()));
    ++byCodeNumber[station.CodeNumber()];
    // emplace leaves an existing entry alone, so a code number used twice keeps the index of its
    // first row.
    firstRow.emplace(station.CodeNumber(), i);
  }
  for (char letter : {'D', 'A', 'S', 'K', 'F', 'Z', 'X'})
    EXPECT_TRUE(letters.contains(letter)) << "no station with connection letter " << letter;
  int shared = 0;
  for (const auto& [number, count] : byCodeNumber)
    if (count > 1) {
      ++shared;
      EXPECT_EQ(count, 2) << number;
      // The number is looked up in lower case, so the search has to ignore case as well as return
      // the earlier of the two rows.
      EXPECT_EQ(stations.IndexOfCodeNum(LowerCase(number)), firstRow.at(number)) << "a pasted number loads the first";
    }
  EXPECT_EQ(shared, 1) << "one code number names two stations";
}

// The housing radio buttons of the valve-station page with the module counts each allows.
TEST_F(SampleCatalogue, EveryHousingRadioFindsAHouseWithAConnectorForEachModuleCount) {
  struct TCase {
    const char* House;
    std::vector<int> ModuleCounts;
  };
  const std::vector<TCase> cases{{"QVZ 15", {4}},       {"QVZ 20", {4, 6}},    {"QVZ 25", {4, 6}},
                                 {"QVZ SS 20", {4, 6}}, {"QVZ SS 25", {4, 6}}, {"QVZ 50", {4}},
                                 {"QVZ 65", {4}}};
  std::set<int> kinds;
  for (const TCase& c : cases)
    for (int modules : c.ModuleCounts) {
      SCOPED_TRACE(std::string(c.House) + " with " + std::to_string(modules) + " modules");
      // A house is identified by its name together with its module count, so QVZ 20 is looked up
      // twice, once for 4 and once for 6 modules.
      const int index = DB().QVZHouses().IndexOfHouse(c.House, modules);
      ASSERT_GE(index, 0);
      const TACComponent* product = DB().QVZHouses()[index]->Component();
      ASSERT_NE(product, nullptr);
      int connectors = 0;
      for (int i = 0; i < product->ComponentConnections().Count(); ++i) {
        const TConnectionData& inlet = product->ComponentConnections()[i].Inlet();
        // A connection is found by its code and its connection string in parentheses. Inlets that
        // resolve to nothing are passed over, as one usable connector per house is enough.
        if (DB().GetConnection(inlet.Code, "(" + inlet.ConnectionString() + ")") != nullptr) {
          ++connectors;
          kinds.insert(inlet.Code);
        }
      }
      EXPECT_GE(connectors, 1);
    }
  // The kinds are gathered over all the houses and compared as a whole set, so an additional kind
  // fails the test just as a missing one does.
  EXPECT_EQ(kinds, (std::set<int>{2001, 2002, 2003, 2501, 3001, 3002})) << "every connection kind the page names";
}

// The quick selection lists DIN-EN butt weld (D), stainless butt weld (K) or ANSI (A and S).
TEST_F(SampleCatalogue, EveryQuickSelectListOffersTwoConnectionStandards) {
  for (TLineType lineType : {TLineType::ltLiquidLine, TLineType::ltLiquidFeedLine, TLineType::ltHGDefrostLine,
                             TLineType::ltHGDefrostDrainLine}) {
    SCOPED_TRACE(EnumName(lineType));
    const TCustomQVZDBPredefinedList& list = DB().QVZPredefined().GetQuickSelectModules(lineType);
    std::set<std::string> standards;
    // Connection types are reduced to standards before counting. A and S both give ANSI, so a list
    // with only those two counts as one standard and fails; types outside the three standards add
    // nothing.
    for (int i = 0; i < list.Count(); ++i)
      switch (list[i]->TypeCode().ConnectionType()) {
      case TQVZConnectionType::ctD: standards.insert("DIN-EN"); break;
      case TQVZConnectionType::ctK: standards.insert("stainless"); break;
      case TQVZConnectionType::ctA:
      case TQVZConnectionType::ctS: standards.insert("ANSI"); break;
      default: break;
      }
    EXPECT_GE(standards.size(), 2U);
  }
}

// Every module code has a module, whose catalogue product can fill the category the code stands
// for; every station finds its house and modules and has a total Kv below its smallest part's.
TEST_F(SampleCatalogue, EveryModuleCodeAndEveryStationLinksToItsProducts) {
  const TQVZDBModuleList& modules = DB().QVZModules();
  // Counting starts at 1, so the module code with value 0 is not expected to have a module.
  for (int c = 1; c < ModuleCodeCount; ++c) {
    TModuleCode code = static_cast<TModuleCode>(c);
    SCOPED_TRACE(ModuleCodeToStr(code));
    const int index = modules.IndexOfModuleCode(code);
    ASSERT_GE(index, 0);
    const auto* valve = dynamic_cast<const TBasicValve*>(modules[index]->ModuleComponent());
    ASSERT_NE(valve, nullptr);
    EXPECT_GT(valve->Kv_100(), 0.0);
    // The same product has to serve the code both with and without expansion, even where the two
    // calls give different categories.
    for (bool expansion : {false, true}) {
      // A fresh copy is passed in each round, so code keeps its value whatever the call does to
      // its argument.
      TModuleCode asked = code;
      const TQVZModuleCategory category = ModuleCodeToCategory(asked, expansion, TLineType::ltLiquidFeedLine);
      TQVZCategory header(category);
      EXPECT_TRUE(valve->SupportsOneOfFunction(header.SupportsFuncArray())) << EnumName(category);
    }
  }
  const TQVZDBPredefinedList& stations = DB().QVZPredefined();
  for (int i = 0; i < stations.Count(); ++i) {
    const TTypeCode& code = stations[i]->TypeCode();
    SCOPED_TRACE(code.TypeCode());
    const int house = DB().QVZHouses().IndexOfHouse(code.HouseName(), code.NumModules());
    ASSERT_GE(house, 0);
    const auto* houseValve = dynamic_cast<const TBasicValve*>(DB().QVZHouses()[house]->Component());
    ASSERT_NE(houseValve, nullptr);
    // The flow passes the house twice, at its inlet and its outlet end. Resistances in series add
    // as 1/Kv², so two equal parts give Kv / √2: a house with a Kv of 10 gives 1 / √(0.01 + 0.01)
    // = 7.07.
    double smallest = houseValve->Kv_100() / std::sqrt(2.0);
    for (int position = 1; position <= code.NumModules(); ++position) {
      // Positions count from 1, and the module is searched for within this house, since the same
      // module code can be linked to a different product in another house.
      const int module = modules.IndexOfModuleCodeInHouse(code.GetModuleCode(position), code.HouseName());
      ASSERT_GE(module, 0) << "position " << position;
      ASSERT_TRUE(modules[module]->GetAllowedInPos(position)) << "position " << position;
      const auto* valve = dynamic_cast<const TBasicValve*>(modules[module]->ModuleComponent());
      ASSERT_NE(valve, nullptr) << "position " << position;
      smallest = std::min(smallest, valve->Kv_100());
    }
    // The division brings the total to the scale of Kv_100, so that it can be compared with the
    // smallest part.
    const double kv = DB().QVZTotalKv(code) / 2.78e-5;
    EXPECT_GT(kv, 0.0);
    // Parts in series can't pass more than the tightest one alone. The relative margin of 1e-9
    // only absorbs rounding.
    EXPECT_LE(kv, smallest * (1.0 + 1e-9));
  }
}

TEST_F(SampleCatalogue, ValveStationUsageApplicationsAndRefrigerants) {
  const TComponentUsage* usage = DB().GetCompUsageInfo("QVZ", 500);
  ASSERT_NE(usage, nullptr);
  // The usage record has three possible answers, and the checks here cover them all: allowed,
  // maybe and not allowed. at() throws if one of these refrigerants has no entry.
  EXPECT_EQ(usage->RefUsage.at("R717"), TRefrigerantUsage::ruAllowed);
  EXPECT_EQ(usage->RefUsage.at("R744"), TRefrigerantUsage::ruAllowed);
  EXPECT_EQ(usage->RefUsage.at("R1234ze(E)"), TRefrigerantUsage::ruMaybe);
  EXPECT_EQ(usage->RefUsage.at("R290"), TRefrigerantUsage::ruNotAllowed) << "no station for a flammable A3";

  int withLines = 0;
  int withoutLines = 0;
  const TQVZDBApplicationCodeList& applications = DB().QVZApplicationCodes();
  EXPECT_EQ(applications.Count(), QVZApplicationCodeCount);
  for (int i = 0; i < applications.Count(); ++i) {
    bool any = false;
    // Goes through every line type by its number; any stays true once a single line is supported.
    for (int t = 0; t < static_cast<int>(EnumCount<TLineType>()); ++t)
      any = any || applications[i]->GetStrictLineSupported(static_cast<TLineType>(t));
    // Increments one of the two counters, chosen by the condition. The table must contain both
    // kinds of application, so neither counter may end at zero.
    ++(any ? withLines : withoutLines);
  }
  EXPECT_GT(withLines, 0);
  EXPECT_GT(withoutLines, 0);

  const TVarnoltRefrigerantList& refrigerants = DB().VarnoltRefrigerants();
  for (const char* name : {"R717", "R744", "R290"}) {
    SCOPED_TRACE(name);
    const int index = refrigerants.IndexOfRNum(name);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(refrigerants.Items(index).PopularName().empty());
    EXPECT_FALSE(refrigerants.Items(index).SafetyClass().empty());
    EXPECT_FALSE(refrigerants.Items(index).RefType().empty());
  }
}

} // namespace
} // namespace fp

namespace fp {
namespace {

// The system data beside the catalogue: countries with their sales regions, read without a
// password in one batch of three statements.
// Info codes of every kind: status, access levels, regions and countries, and none at all.
TEST_F(SampleCatalogue, InfoCodesOfEveryKindReadAsWritten) {
  // The expected values are written in field order, and Customers may be left out because it
  // defaults to an empty string. An empty list of levels or regions is not the same as {0}: SV-B
  // 12 has no entries at all, while many other products carry an explicit 0.
  struct TCase {
    int Function;
    const char* Product;
    TProductStatus Status;
    std::vector<int> Levels;
    std::vector<int> Regions;
    std::string Countries;
    std::string Customers = "";
  };
  const std::vector<TCase> cases{
      {100, "SV-B 10", TProductStatus::psDiscontinued, {0}, {0}, ""},
      {100, "SV-S 50", TProductStatus::psOnRequest, {0}, {0}, ""},
      {1000, "STV 80", TProductStatus::psSample, {0}, {0}, ""},
      {301, "REG 40", TProductStatus::psActive, {2, 3}, {0}, ""},
      {405, "HFV 50", TProductStatus::psActive, {0}, {1}, ""},
      {1603, "KVD 32", TProductStatus::psActive, {0}, {1, 2}, ""},
      {200, "NRV 50", TProductStatus::psActive, {0}, {0}, "Germany;France"},
      {100, "SV-B 12", TProductStatus::psActive, {}, {}, ""},
      {1000, "STV-F 20", TProductStatus::psDiscontinued, {0}, {0}, ""},  // a family discontinued whole
      {200, "NRV-S 15", TProductStatus::psActive, {2}, {0}, ""},
      {200, "NRV-S 20", TProductStatus::psActive, {99}, {0}, "", "Arctic Foods:icefloe7"},
      {200, "NRV-S 25", TProductStatus::psActive, {0}, {99}, "DE;AT"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Product);
    const TACComponent* product = DB().GetComponent(c.Function, c.Product);
    ASSERT_NE(product, nullptr);
    const TInfoCode& info = product->InfoCode();
    EXPECT_EQ(info.ProductStatus(), c.Status);
    EXPECT_EQ(info.UserAccessLevels().Levels(), c.Levels);
    EXPECT_EQ(info.Regions(), c.Regions);
    // The entries come back joined by semicolons in their written order, so "Germany;France" would
    // not match "France;Germany". Full names and two-letter codes are both kept as they stand.
    EXPECT_EQ(info.SpecificCountries().DelimitedText(), c.Countries);
    EXPECT_EQ(info.SpecificCustomers().DelimitedText(), c.Customers);
  }
}

TEST(SampleSystemData, CountriesAndRegionNamesReadWithoutPassword) {
  const std::filesystem::path file = test::BuiltFile("FQ2SystemData.db3");
  TSQLiteConnectionHandler sql(file.string(), false, "");
  ASSERT_TRUE(sql.Initialized());
  // The results arrive in the order in which the statements are added, and NextRecordSet moves
  // from one to the next. Reordering these lines would make the loops below read columns from the
  // wrong table.
  sql.AddSQL("select * from CountryRegion;");
  sql.AddSQL("select * from ACRegions;");
  sql.AddSQL("select * from CCRegions;");
  sql.OpenQuery();
  std::map<std::string, std::pair<std::string, std::string>> countries;
  // Keyed by country abbreviation, with the AC region first and the CC region second. A repeated
  // abbreviation overwrites the earlier row, so the size checked below counts different countries.
  for (; sql.HasData(); sql.NextData())
    countries[sql.TextField("Country.ISO639Abbreviated")] = {sql.TextField("RegionAC"), sql.TextField("RegionCC")};
  EXPECT_GE(countries.size(), 10U);
  EXPECT_EQ(countries.at("US").second, "USA & Canada");
  EXPECT_EQ(countries.at("DE").second, "EU Ecodesign") << "the Ecodesign region";
  EXPECT_EQ(countries.at("AU").second, "") << "a country without compressor region";

  sql.NextRecordSet();
  std::vector<int> acNumbers;
  for (; sql.HasData(); sql.NextData())
    acNumbers.push_back(sql.IntField("RegionNumber", 0));
  // Compared as a sequence: the numbers must come in the order of the rows, 2, 0, 1, so code that
  // reads the regions has to use the number and not the row position.
  EXPECT_EQ(acNumbers, (std::vector<int>{2, 0, 1})) << "region rows need not come in order";
  sql.NextRecordSet();
  EXPECT_EQ(sql.RecordCount(), 5);
}

} // namespace
} // namespace fp
