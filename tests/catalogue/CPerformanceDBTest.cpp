/*
 * Checks the product catalogue in memory: finding products by function code, family, ID or
 * connection, sorting them, and linking them to each other. Products are built in code and handed
 * to AddComponent, which indexes them; the queries then go through DB(). The linking calls,
 * SortOutConnections, ConnectSafety and ConnectQVZ, come after the products and records they
 * connect have been added. The catalogue is global, so the fixture resets it around each test and
 * installs the providers through which stations and ejectors reach it.
 */
#include "catalogue/CPerformanceDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "equations/CBasicValve.h"
#include "equations/CExpansionValve.h"
#include "equations/CQVZValve.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "equations/CTypeCode.h"
#include "equations/UEjectorCatalogue.h"
#include "equations/UQVZCatalogue.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {
namespace {

// A catalogue product of class T with its family, ID, function and connection codes.
template <class T>
std::unique_ptr<T> Product(std::string_view Family, std::string_view ID, std::string_view Functions,
                           std::string_view Connections = "") {
  // Function and connection codes are set before the product goes into the catalogue, because
  // AddComponent files it under the codes it has at that moment.
  auto product = std::make_unique<T>();
  product->SetProductFamily(Family);
  product->SetProductID(ID);
  product->SetFunctionCode(Functions);
  product->SetConnectionCode(Connections);
  return product;
}

std::unique_ptr<TBasicValve> Valve(std::string_view Family, std::string_view ID, std::string_view Functions,
                                   double Kv, std::string_view Connections = "") {
  auto valve = Product<TBasicValve>(Family, ID, Functions, Connections);
  valve->SetKv_100(Kv);
  return valve;
}

// Gives the IDs in list order and keeps repeats. A null list yields an empty vector, so tests that
// care whether a list exists compare the pointer itself with nullptr.
std::vector<std::string> IDs(const TACProductList* List) {
  std::vector<std::string> ids;
  if (List != nullptr)
    for (const auto& product : *List)
      ids.push_back(product->ProductID());
  return ids;
}

// The process-wide catalogue with its providers installed, freed after each test.
class Catalogue : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    // Must follow the reset, because resetting the catalogue also takes the providers away, as the
    // station test shows at its end.
    InstallPerformanceDBProviders();
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  // Asks for the current catalogue at every call and keeps no pointer, so it stays right when the
  // catalogue is replaced.
  TPerformanceDB& DB() { return GetPerformanceDB(); }

  // Thermostatic (402) and electronic (404) expansion valves; TXV 2 also serves as 401.
  void AddExpansionValves() {
    for (const auto& [family, id, codes, kv] :
         {std::tuple{"Brass TXV", "TXV 1", "0402", 0.4}, std::tuple{"Brass TXV", "TXV 2", "0401;0402", 0.2},
          std::tuple{"Motor EXV", "EXV 1", "0404", 1.2}})
      DB().AddComponent(Valve(family, id, codes, kv));
  }
};

// ---- the index ----

TEST_F(Catalogue, AMainCodeGivesTheFamilysProductsOfEverySubCode) {
  // 400 is a main code and gathers its sub-codes. TXV 1 enters once through 402, TXV 2 through 401
  // and again through 402, which makes three entries from two products. Under an exact code each
  // stands once.
  AddExpansionValves();
  EXPECT_EQ(IDs(DB().Components(400, "brass txv")), (std::vector<std::string>{"TXV 1", "TXV 2", "TXV 2"}))
      << "a product listing 401 and 402 stands twice under 400";
  EXPECT_EQ(IDs(DB().Components(402, "BRASS TXV")), (std::vector<std::string>{"TXV 1", "TXV 2"}));
  EXPECT_EQ(IDs(DB().Components(401, "Brass TXV")), (std::vector<std::string>{"TXV 2"}));
  EXPECT_EQ(DB().Components(403, "Brass TXV"), nullptr) << "no product lists 403";
  EXPECT_EQ(DB().Components(404, "Brass TXV"), nullptr) << "the family has no 404 product";
  EXPECT_EQ(DB().Components(400, "Steel TXV"), nullptr);
  EXPECT_EQ(DB().Components(9900, "Brass TXV"), nullptr);
  // The index lists only refer to products. If they owned them, TXV 2, which stands in several
  // lists, would be deleted more than once.
  EXPECT_EQ(DB().Components(400, "Brass TXV")->OwnsObjects(), false);
  // The full list counts products and not index entries, so TXV 2 counts once here.
  EXPECT_EQ(DB().AllComponents().Count(), 3);
  EXPECT_EQ(DB().ComponentsStr(404, "motor exv"), "EXV 1");
  EXPECT_EQ(DB().ComponentsStr(404, "none"), "");
}

TEST_F(Catalogue, FamilyNamesSortedWithoutRegardToCaseAndEachOnce) {
  AddExpansionValves();
  // Added last but first in the alphabet, so a result in order of insertion can be told from a
  // sorted one.
  DB().AddComponent(Valve("Angle TXV", "TXV 9", "0402", 0.3));
  // The expected strings are written with semicolons, so the separator is fixed here and does not
  // depend on the program's settings.
  TScopedSetting separator(ProgramFormatSettings().ListSeparator, ';');
  EXPECT_EQ(DB().FamiliesInFuncCode(400), "Angle TXV;Brass TXV;Motor EXV");
  EXPECT_EQ(DB().FamiliesInFuncCode(402), "Angle TXV;Brass TXV");
  EXPECT_EQ(DB().FamiliesInFuncCode(403), "");
  const std::vector<int> codes{404, 401};
  // The result is sorted by name and does not follow the codes asked: 404 comes first in the
  // question, yet Motor EXV stands second.
  EXPECT_EQ(DB().FamiliesInFuncCodes(codes), "Brass TXV;Motor EXV");
  EXPECT_EQ(DB().FamiliesInFuncCodes(TComponentFunctionList{404, 1300}), "Motor EXV");

  std::vector<TDBProductFamilyWithFunctionCode> found;
  const std::vector<int> asked{400, 402, 700};
  DB().FamiliesInFuncCodes(asked, found);
  // 400 gives three families, 402 gives two and 700 none. The assertion must hold before the
  // entries are indexed.
  ASSERT_EQ(found.size(), 5U);
  // The main code: every family in index order with the code its first product has there.
  EXPECT_EQ(found[0].FamilyName, "Brass TXV");
  // The code comes from the family's first product: TXV 1 lists 402, so 402 is reported although
  // TXV 2 also serves 401.
  EXPECT_EQ(found[0].FunctionCode, 402);
  EXPECT_EQ(found[1].FamilyName, "Motor EXV");
  EXPECT_EQ(found[1].FunctionCode, 404);
  EXPECT_EQ(found[2].FamilyName, "Angle TXV");
  // An exact code: sorted, with the code asked.
  EXPECT_EQ(found[3].FamilyName, "Angle TXV");
  EXPECT_EQ(found[4].FamilyName, "Brass TXV");
  EXPECT_EQ(found[4].FunctionCode, 402);
}

TEST_F(Catalogue, AReducerAlsoExistsAsItsExpander) {
  auto reducer = Product<TReducer>("Steel reducer DIN", "Reducer 50 x 40", "2203", "(2001::50;2001::40)");
  reducer->SetNS_mm_1(50.0);
  reducer->SetNS_mm_2(40.0);
  reducer->SetID_1(54.5);
  reducer->SetID_2(43.1);
  DB().AddComponent(std::move(reducer));

  // One call added two products: the reducer, and an expander made from it with its ends
  // exchanged.
  ASSERT_EQ(DB().AllComponents().Count(), 2);
  // The expander's ID is composed of the family and the swapped sizes; the reducer's own ID,
  // "Reducer 50 x 40", is not reused.
  const std::vector<std::string> expander{"Steel reducer DIN 40 x 50"};
  EXPECT_EQ(IDs(DB().Components(2298, "Steel reducer DIN")), expander);
  EXPECT_EQ(IDs(DB().Components(2200, "Steel reducer DIN")),
            (std::vector<std::string>{"Reducer 50 x 40", "Steel reducer DIN 40 x 50"}));
  const auto& copy = dynamic_cast<const TReducer&>(*DB().GetComponent(2298, "Steel reducer DIN 40 x 50"));
  EXPECT_TRUE(copy.IsExpander());
  EXPECT_EQ(copy.NS_mm_1(), 40.0);
  EXPECT_EQ(copy.NS_mm_2(), 50.0);
  // The connection is turned round as well: "(2001::50;2001::40)" has 50 at the inlet, the
  // expander has 40 there.
  EXPECT_EQ(copy.ComponentConnections()[0].Inlet().NS, 40);
  EXPECT_EQ(copy.FunctionCode(), "2298");
}

TEST_F(Catalogue, ProductsByIDNeverUnderAFunctionTheyDoNotServe) {
  AddExpansionValves();
  // A second product with the ID "TXV 1" but another function. An ID alone is therefore not
  // unique, and the code has to decide which product is meant.
  DB().AddComponent(Valve("Weld ends", "TXV 1", "2001", 0.0));
  TACComponent* txv = DB().GetComponent(402, "txv 1");
  ASSERT_NE(txv, nullptr);
  EXPECT_EQ(txv->ProductFamily(), "Brass TXV");
  EXPECT_EQ(DB().GetComponent(400, "TXV 1"), txv) << "the remembered product serves 400";
  TACComponent* weldEnd = DB().GetComponent(2001, "TXV 1");
  ASSERT_NE(weldEnd, nullptr);
  EXPECT_EQ(weldEnd->ProductFamily(), "Weld ends") << "not the remembered valve, which does not serve 2001";
  EXPECT_EQ(DB().GetComponent(404, "TXV 1"), nullptr);
  EXPECT_EQ(DB().GetComponentMulti(402, "TXV 1"), nullptr) << "valve-station modules are a separate index";

  // Starts at 7 so that a call that leaves it untouched is noticed. Afterwards it is the position
  // of the code that matched, 2 for 402 in the list below, or -1 when none did.
  int funcIdx = 7;
  const std::vector<int> codes{100, 404, 402};
  EXPECT_EQ(DB().GetComponent(codes, "TXV 2", funcIdx)->ProductID(), "TXV 2");
  EXPECT_EQ(funcIdx, 2);
  EXPECT_EQ(DB().GetComponent(codes, "TXV 7", funcIdx), nullptr);
  EXPECT_EQ(funcIdx, -1);
  EXPECT_EQ(DB().GetComponent(400, "brass txv", "TXV 2")->ProductID(), "TXV 2");
  EXPECT_EQ(DB().GetComponent(400, "Motor EXV", "TXV 2"), nullptr);
}

TEST_F(Catalogue, SortingAFamilyKeepsTheOrderButNotTheDirection) {
  AddExpansionValves();
  // The last argument asks for large to small, which puts Kv 0.4 before 0.2. The list is sorted in
  // place, so later queries without sorting see this order.
  DB().Components(402, "Brass TXV", true, TSortBy::sbDefault, false);
  EXPECT_TRUE(ModelSettings().SortSmallToLarge) << "the direction is the caller's only while sorting";
  EXPECT_EQ(IDs(DB().Components(402, "Brass TXV")), (std::vector<std::string>{"TXV 1", "TXV 2"}))
      << "large Kv first, and the catalogue keeps the order";
  EXPECT_EQ(DB().ComponentsStr(402, "Brass TXV", true, TSortBy::sbKV100Value, true), "TXV 2,TXV 1");
}

TEST_F(Catalogue, ConnectionsAndUsageRecordsAndRefrigerantNames) {
  DB().AddComponent(Valve("Solenoid", "EVR 15", "0100", 2.6, "(3001::16)"));
  DB().AddComponent(Valve("Solenoid", "EVR 20", "0100", 5.0, "(3001::22)"));
  // Finds a product by the text of its connection: both valves serve 100, and only the size in the
  // code separates them.
  EXPECT_EQ(DB().GetConnection(100, "(3001::22)")->ProductID(), "EVR 20");
  EXPECT_EQ(DB().GetConnection(100, "(3001::28)"), nullptr);
  EXPECT_EQ(DB().GetConnection(300, "(3001::22)"), nullptr);

  for (const char* key : {"SteelPipeAndFitting", "CopperPipeAndFitting", "Brass TXV"}) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = key;
    DB().ComponentUsage().Add(key, std::move(usage));
  }
  // For 2203 and 3249 the code alone picks a shared pipe record, and the family passed in is
  // ignored. For 2205 and 402 the family name is the key.
  EXPECT_EQ(DB().GetCompUsageInfo("Anything", 2203)->ProductFamily, "SteelPipeAndFitting");
  EXPECT_EQ(DB().GetCompUsageInfo("Anything", 3249)->ProductFamily, "CopperPipeAndFitting");
  EXPECT_EQ(DB().GetCompUsageInfo("Anything", 2205), nullptr) << "2205 is looked up by its family";
  EXPECT_EQ(DB().GetCompUsageInfo("Anything", 2700), nullptr) << "no stainless record";
  EXPECT_EQ(DB().GetCompUsageInfo("Brass TXV", 402)->ProductFamily, "Brass TXV");

  DB().WantStdList().Add("R407F=R407C");
  DB().WantStdList().Add("R507=R404A");
  DB().WantStdList().Add("R22=");
  // Matching ignores case and the trailing letter: "r507b" meets the pair R507=R404A. "r407f" has
  // a pair of its own and gives R407C.
  EXPECT_EQ(DB().StandardRefrigerantName("r507b"), "R404A");
  EXPECT_EQ(DB().StandardRefrigerantName("r407f"), "R407C");
  EXPECT_EQ(DB().StandardRefrigerantName("R22"), "R22") << "an empty pair gives the name";
  // With no pairs left the name is still tidied: "r507a" becomes R507, in upper case and without
  // its letter.
  DB().WantStdList().Clear();
  EXPECT_EQ(DB().StandardRefrigerantName("r507a"), "R507");
}

// ---- linking ----

TEST_F(Catalogue, ConnectionEndsFindTheConnectorOfTheirCodeAndSize) {
  for (int size : {25, 32}) {
    auto connector = Product<TConnector>("Butt weld DIN", "Weld end DN" + std::to_string(size), "2001",
                                         "(2001::" + std::to_string(size) + ")");
    connector->NS_mm = size;
    DB().AddComponent(std::move(connector));
  }
  // Three connection variants stand in one code. A single entry such as (2001::25) describes both
  // ends; an entry with a semicolon inside gives inlet and outlet apart. They cover a full match,
  // a missing size and a missing connector family.
  DB().AddComponent(Valve("Stop valve", "SVA 25", "1000", 12.0, "(2001::25);(2001::25;2001::40);(3001::25)"));
  // Called once connectors and valve are all in the catalogue, because an end can only be linked
  // to a connector that is already there.
  DB().SortOutConnections();

  const TComponentConnections& ends = DB().GetComponent(1000, "SVA 25")->ComponentConnections();
  const TACComponent* dn25 = DB().GetComponent(2001, "Weld end DN25");
  EXPECT_EQ(ends[0].Inlet().Reference, dn25);
  EXPECT_EQ(ends[0].Outlet().Reference, dn25) << "equal ends share the inlet's connector";
  EXPECT_EQ(ends[1].Inlet().Reference, dn25);
  EXPECT_EQ(ends[1].Outlet().Reference, nullptr) << "no DN40 connector";
  EXPECT_EQ(ends[2].Inlet().Reference, nullptr) << "no copper connector family";

  // The reference is a pointer to a shared product, so copying the valve copies the pointer and
  // makes no second connector.
  auto copy = DB().GetComponent(1000, "SVA 25")->CreateCopy();
  EXPECT_EQ(dynamic_cast<TACComponent&>(*copy).ComponentConnections()[0].Inlet().Reference, dn25)
      << "a copy points at the catalogue's connector";
}

TEST_F(Catalogue, SafetyValvesChangeoversAndTheirCombinations) {
  auto safety = Product<TSafetyValve>("Safety valve", "SV 1", "5000");
  DB().AddComponent(std::move(safety));
  DB().AddComponent(Product<TSVChangeoverValve>("Changeover", "CO 1", "5101"));
  // A combination names its two parts by ID. "sv 1" differs from the product only in case and must
  // be found, while "SV 9" does not exist.
  for (const auto& [id, sv] : {std::pair{"Combo 1", "sv 1"}, std::pair{"Combo 2", "SV 9"}}) {
    auto combo = Product<TSVSafetyAndChangeover>("Combination", id, "5200");
    combo->SetSafetyValve(sv);
    combo->SetChangeoverValve("CO 1");
    DB().AddComponent(std::move(combo));
  }
  DB().ConnectSafety();
  ASSERT_EQ(DB().SafetyValves().Count(), 1);
  ASSERT_EQ(DB().ChangeOverValves().size(), 1U);
  ASSERT_EQ(DB().ComboValves().Count(), 2);
  // The same entry is expected, not an equal one: the combination points into the lists that
  // ConnectSafety filled from the products.
  EXPECT_EQ(DB().ComboValves()[0].SafetyValve, DB().SafetyValves()[0]);
  EXPECT_EQ(DB().ComboValves()[0].ChangeOver, DB().ChangeOverValves()[0]);
  EXPECT_EQ(DB().ComboValves()[1].SafetyValve, nullptr) << "an unknown safety valve";
  // The missing safety valve leaves only that half null; the changeover valve is linked all the
  // same.
  EXPECT_EQ(DB().ComboValves()[1].ChangeOver, DB().ChangeOverValves()[0]);
  EXPECT_EQ(DB().ComboValves().IndexOfProductID("combo 2"), 1);
  EXPECT_EQ(DB().SafetyValves().IndexOfProductID("SV 1"), 0);
}

TEST_F(Catalogue, ProductOfTheWrongClassUnderASafetyCodeIsReported) {
  // The code promises a safety valve, but the object is a plain valve. Linking needs the real
  // class, so it raises an error and does not drop the product silently.
  DB().AddComponent(Valve("Safety valve", "Not a safety valve", "5001", 1.0));
  EXPECT_THROW(DB().ConnectSafety(), EFrostplannerError);
}

// A one-position station QVZ 20 whose house and module have Kv 10 each.
class StationCatalogue : public Catalogue {
protected:
  void SetUp() override {
    // The base set-up resets the catalogue, so it has to run before anything is added.
    Catalogue::SetUp();
    DB().AddComponent(Valve("QVZ House", "QVZ 20", "0501", 10.0));
    DB().AddComponent(Valve("QVZ Module", "Module SX", "0500;1000", 10.0));
    auto house = std::make_unique<TQVZDBHouse>();
    // House and module records name their products in lower case here, so linking them also shows
    // that case is ignored.
    house->SetHouseName("qvz 20");
    house->SetNumPorts(1);
    DB().QVZHouses().Add(std::move(house));
    // A six-position house of the next size, for stations in a line.
    DB().AddComponent(Valve("QVZ House", "QVZ 25", "0501", 40.0));
    auto large = std::make_unique<TQVZDBHouse>();
    large->SetHouseName("QVZ 25");
    large->SetNumPorts(6);
    DB().QVZHouses().Add(std::move(large));
    auto module = std::make_unique<TQVZDBModule>();
    module->SetProductID("module sx");
    module->SetModuleCode(TModuleCode::mcSX);
    // Positions count from 1. The module fits position 1 of the QVZ 20 house only, which is the
    // place it takes in Code below.
    module->SetAllowedInPos(1, true);
    module->AddHousing("QVZ 20");
    DB().QVZModules().Add(std::move(module));
    // Describes a station of size 20 with one module, SX in position 1. It matches the house and
    // module records above and is the starting point for the Kv tests.
    Code.SetHouseStr("QVZ");
    Code.SetSize(20);
    Code.SetNumModules(1);
    Code.SetModuleCode(1, TModuleCode::mcSX);
  }

  TTypeCode Code;
};

TEST_F(StationCatalogue, HousesAndModulesAreLinkedToTheirProducts) {
  EXPECT_TRUE(DB().GetComponentMulti(501, "QVZ 20")->MultiFunction());
  // Two houses and one module: all three products whose codes place them in the separate
  // multi-function index.
  EXPECT_EQ(DB().MultiFunctionComponents().Count(), 3);
  // Three predefined stations: one with a code number, one without, and one whose number differs
  // from the first only in case.
  for (const char* code : {"027H0001", "", "027h0001"}) {
    auto station = std::make_unique<TQVZDBPredefined>();
    station->SetCodeNumber(code);
    DB().QVZPredefined().Add(std::move(station));
  }
  for (const auto& [code, lineType] : {std::pair{"027H0001", TLineType::ltLiquidLine},
                                       std::pair{"", TLineType::ltSuctionLine}}) {
    auto entry = std::make_unique<TQVZDBQuickSelect>();
    entry->SetCodeNumber(code);
    entry->SetQuickSelect(lineType);
    DB().QVZQuickSelect().Add(std::move(entry));
  }
  DB().ConnectQVZ();
  EXPECT_EQ(DB().QVZHouses()[0]->Component(), DB().GetComponentMulti(501, "QVZ 20"));
  EXPECT_EQ(DB().QVZModules()[0]->ModuleComponent(), DB().GetComponentMulti(1000, "Module SX"));
  EXPECT_EQ(DB().QVZPredefined()[0]->QuickSelect(), std::vector<TLineType>{TLineType::ltLiquidLine});
  EXPECT_EQ(DB().QVZPredefined()[1]->QuickSelect(), std::vector<TLineType>{TLineType::ltSuctionLine})
      << "two empty code numbers are equal";
  EXPECT_EQ(DB().QVZPredefined()[2]->QuickSelect(), std::vector<TLineType>{TLineType::ltLiquidLine});
  // The first and the third station share the liquid-line entry because their code numbers differ
  // only in case.
  EXPECT_EQ(DB().QVZPredefined().GetQuickSelectModules(TLineType::ltLiquidLine).Count(), 2);
}

TEST_F(StationCatalogue, TotalKvOfHouseAndModulesInSeries) {
  DB().ConnectQVZ();
  // Parts in series add 1/Kv². The house counts twice and the module once, each with Kv 10, so the
  // sum is 3 × 0.01 = 0.03. Its inverse root, about 5.77, is then multiplied by 2.78e-5.
  EXPECT_DOUBLE_EQ(DB().QVZTotalKv(Code), std::sqrt(1.0 / 0.03) * 2.78e-5) << "the house counts twice";

  TTypeCode twoPorts = Code;
  twoPorts.SetNumModules(2);
  twoPorts.SetModuleCode(2, TModuleCode::mcFE);
  // Parts that are not found are left out of the sum: only the SX module remains, 1/100 = 0.01,
  // which gives 10 before the factor.
  EXPECT_DOUBLE_EQ(DB().QVZTotalKv(twoPorts), std::sqrt(1.0 / 0.01) * 2.78e-5)
      << "no two-port house and no FE module: only the SX module counts";

  // Changes the catalogue product itself. The module record points at it, so the next total sees
  // the new value without linking again. Zero must be caught, as 1/Kv² would divide by it.
  dynamic_cast<TBasicValve&>(*DB().GetComponentMulti(1000, "Module SX")).SetKv_100(0.0);
  EXPECT_EQ(DB().QVZTotalKv(Code), 0.0) << "a zero Kv gives no total";
  DB().QVZModules()[0]->SetModuleComponent(nullptr);
  EXPECT_EQ(DB().QVZTotalKv(Code), 0.0) << "a module without catalogue valve";
}

TEST_F(StationCatalogue, InstalledProvidersLetAStationFindItsHouse) {
  DB().ConnectQVZ();
  TQVZValve station;
  station.SetLineType(TLineType::ltLiquidLine);
  // Size 25 and six positions lead to the second house record, which shows that the station finds
  // its house through the installed provider.
  station.SetTypeCodeStr("QVZ-25-6-25SSXFEEXOXMASX65XX");
  ASSERT_NE(station.QVZHouse(), nullptr);
  EXPECT_EQ(station.QVZHouse(), DB().QVZHouses()[1]);
  EXPECT_EQ(station.ProductID(), "QVZ-25-6-25S");
  EXPECT_EQ(station.Kv_100(), 40.0) << "the station takes its house product's data";
  // The cast turns the catalogue into its TQVZCatalogue part, so the addresses are compared as the
  // same type; a base part need not start where the whole object does.
  EXPECT_EQ(&QVZCatalogue(), static_cast<const TQVZCatalogue*>(&DB()));
  EXPECT_TRUE(EjectorCatalogue().EjectorProducts().empty());

  // Once the catalogue is reset, asking for a provider is an error and does not return a reference
  // to the destroyed catalogue.
  ResetPerformanceDB();
  EXPECT_THROW(QVZCatalogue(), EFrostplannerError);
  EXPECT_THROW(EjectorCatalogue(), EFrostplannerError);
}

TEST_F(Catalogue, EjectorPreparationWithoutEjectorsLeavesNoEnvelopeColumns) {
  DB().PrepareEjectorData(true);
  EXPECT_EQ(DB().MaxPtsInEjectorMotiveEnvelope(), 0);
}

TEST_F(Catalogue, ReplacingTheCatalogueKeepsTheProvidersPointingAtTheCurrentOne) {
  auto fresh = std::make_unique<TPerformanceDB>();
  fresh->AddComponent(Valve("Solenoid", "EVR 6", "0100", 0.8));
  // Taken before the move, since fresh is null afterwards. It is used to compare addresses.
  const TPerformanceDB* expected = fresh.get();
  ReplacePerformanceDB(std::move(fresh));
  EXPECT_EQ(&GetPerformanceDB(), expected);
  EXPECT_EQ(&QVZCatalogue(), static_cast<const TQVZCatalogue*>(expected));
  // Null is refused and the current catalogue stays in place, which is why the product added next
  // joins EVR 6.
  EXPECT_THROW(ReplacePerformanceDB(nullptr), EFrostplannerError);
  EXPECT_TRUE(AddComponentToPerformanceDB(Valve("Solenoid", "EVR 10", "0100", 1.9)));
  EXPECT_EQ(GetPerformanceDB().ComponentsStr(100, "Solenoid"), "EVR 6,EVR 10");
}

} // namespace
} // namespace fp
