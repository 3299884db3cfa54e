// The sample line-component database that the build writes into the program folder from the
// text sources in data/PerformanceDB: it loads, links, and holds plausible families.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/UEjectorCatalogue.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CInfoCode.h"
#include "model/CPipe.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UModelSettings.h"
#include "properties/UFileUtilities.h"

namespace fp {
namespace {

class SampleCatalogue : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    const std::filesystem::path file = test::ProgramFolder() / "PerformanceDB.db3";
    if (!std::filesystem::exists(file))
      GTEST_SKIP() << "the build has not written " << file;
    InstallPerformanceDBProviders();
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
      if (main->FunctionCode() != 5100 && main->FunctionCode() != 5200) {
        EXPECT_GE(family->DBProducts().Count(), 4);
      }
      const TACComponent& first = *family->DBProducts()[0];
      EXPECT_NE(DB().GetCompUsageInfo(first.ProductFamily(), first.ComponentFunctions()[0]), nullptr);
    }
}

TEST_F(SampleCatalogue, RefrigerantsAndFamiliesByPlant) {
  EXPECT_GE(DB().VarnoltRefrigerants().Count(), 10);
  EXPECT_EQ(DB().VarnoltLanguages().Count(), 5);
  struct TCase {
    int Code;
    const char* Refrigerant;
  };
  for (const TCase& c : {TCase{100, "R134a"}, TCase{100, "R404A"}, TCase{100, "R717"}, TCase{100, "R744"},
                         TCase{200, "R717"}, TCase{1000, "R744"}, TCase{2100, "R717"}, TCase{5000, "R744"}}) {
    SCOPED_TRACE(std::to_string(c.Code) + " " + c.Refrigerant);
    bool found = false;
    for (const auto& family : *DB().FamiliesInFuncCodeList(c.Code)) {
      const TComponentUsage* usage = DB().GetCompUsageInfo(family->FamilyName(), c.Code);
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
  const auto* pipe = dynamic_cast<const TPipe*>(DB().GetComponent(2100, "Steel pipe DN25"));
  ASSERT_NE(pipe, nullptr);
  EXPECT_NEAR(pipe->ID_1(), 28.5, 1e-9);
  ASSERT_NE(pipe->ComponentConnections()[0].Inlet().Reference, nullptr);
  EXPECT_EQ(pipe->ComponentConnections()[0].Inlet().Reference->ProductID(), "Weld end DN25");
  const auto* expander = dynamic_cast<const TReducer*>(DB().GetComponent(2298, "Steel reducers EN 20 x 25"));
  ASSERT_NE(expander, nullptr);
  EXPECT_TRUE(expander->IsExpander());
  ASSERT_EQ(DB().ComboValves().Count(), 2);
  for (int i = 0; i < DB().ComboValves().Count(); ++i) {
    EXPECT_NE(DB().ComboValves()[i].SafetyValve, nullptr);
    EXPECT_NE(DB().ComboValves()[i].ChangeOver, nullptr);
  }
}

TEST_F(SampleCatalogue, EjectorBlocksTakeTheirModelsAndEnvelopes) {
  ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
  DB().PrepareEjectorData(true);
  EXPECT_EQ(DB().MaxPtsInEjectorMotiveEnvelope(), 6) << "six corners per block";
  ASSERT_EQ(EjectorCatalogue().EjectorProducts().size(), 4U);
  for (const TMultiEjector* ejector : EjectorCatalogue().EjectorProducts()) {
    SCOPED_TRACE(ejector->ProductID());
    EXPECT_EQ(ejector->ModelLoadErrors().Count(), 0) << ejector->ModelLoadErrors().Text();
    EXPECT_EQ(ejector->Envelope().MaxMotivePoints(), 8) << "the corners and the two saturation points";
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
  struct TCase {
    int Function;
    const char* Product;
    TProductStatus Status;
    std::vector<int> Levels;
    std::vector<int> Regions;
    std::string Countries;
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
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Product);
    const TACComponent* product = DB().GetComponent(c.Function, c.Product);
    ASSERT_NE(product, nullptr);
    const TInfoCode& info = product->InfoCode();
    EXPECT_EQ(info.ProductStatus(), c.Status);
    EXPECT_EQ(info.UserAccessLevels().Levels(), c.Levels);
    EXPECT_EQ(info.Regions(), c.Regions);
    EXPECT_EQ(info.SpecificCountries().DelimitedText(), c.Countries);
  }
}

TEST(SampleSystemData, CountriesAndRegionNamesReadWithoutPassword) {
  const std::filesystem::path file = test::ProgramFolder() / "FQ2SystemData.db3";
  if (!std::filesystem::exists(file))
    GTEST_SKIP() << "the build has not written " << file;
  TSQLiteConnectionHandler sql(file.string(), false, "");
  ASSERT_TRUE(sql.Initialized());
  sql.AddSQL("select * from CountryRegion;");
  sql.AddSQL("select * from ACRegions;");
  sql.AddSQL("select * from CCRegions;");
  sql.OpenQuery();
  std::map<std::string, std::pair<std::string, std::string>> countries;
  for (; sql.HasData(); sql.NextData())
    countries[sql.TextField("Country.ISO639Abbreviated")] = {sql.TextField("RegionAC"), sql.TextField("RegionCC")};
  EXPECT_GE(countries.size(), 10U);
  EXPECT_EQ(countries.at("US").second, "USA & Canada");
  EXPECT_EQ(countries.at("DE").second, "2") << "the Ecodesign region";
  EXPECT_EQ(countries.at("AU").second, "") << "a country without compressor region";

  sql.NextRecordSet();
  std::vector<int> acNumbers;
  for (; sql.HasData(); sql.NextData())
    acNumbers.push_back(sql.IntField("RegionNumber", 0));
  EXPECT_EQ(acNumbers, (std::vector<int>{2, 0, 1})) << "region rows need not come in order";
  sql.NextRecordSet();
  EXPECT_EQ(sql.RecordCount(), 5);
}

} // namespace
} // namespace fp
