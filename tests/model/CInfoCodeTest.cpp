#include "model/CInfoCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp {
namespace {

using S = TProductStatus;
using D = TBuildInDesign;

struct TParsed {
  std::vector<int> Levels;
  std::vector<std::string> Customers;
  std::vector<int> Regions;
  std::vector<std::string> Countries;
  S Status;
  D Design;
};

TEST(InfoCode, ParsingTheSixFields) {
  // Every case starts from status psSample and design bid4Way, to show which fields are set.
  struct Case {
    const char* Why;
    std::string Text;
    TParsed Expected;
  } cases[] = {
      {"all six fields", "1;2 - \"Kuehlhaus Nord; Frost AG\" - 3 - \"Denmark\" - 1 - 2",
       {{1, 2}, {"Kuehlhaus Nord", " Frost AG"}, {3}, {"Denmark"}, S::psDiscontinued, D::bidAngleWay}},
      {"the neutral code leaves status and design", std::string(TInfoCode::NeutralCode),
       {{}, {}, {}, {}, S::psSample, D::bid4Way}},
      {"an empty text stops at field 1", "", {{}, {}, {}, {}, S::psSample, D::bid4Way}},
      {"five fields set the lists only", "2 - \"\" - 4;5 - \"\" - 3", {{2}, {}, {4, 5}, {}, S::psSample, D::bid4Way}},
      {"an empty sixth field stops", "0 - \"\" - 0 - \"\" - 3 -  ", {{0}, {}, {0}, {}, S::psOnRequest, D::bid4Way}},
      {"blanks around fields and items", "  7 ; 8  -\"A\"- 9 -\"B;C\"-0-1", {{7, 8}, {"A"}, {9}, {"B", "C"}, S::psActive, D::bidStraightWay}},
      {"non-numeric items are dropped", "x;3;y - \"\" - z - \"\" - a - b", {{3}, {}, {}, {}, S::psSample, D::bid4Way}},
      {"a malformed code keeps the fields before the fault", "4 - \"Only\"", {{4}, {}, {}, {}, S::psSample, D::bid4Way}},
      {"numbers outside the enumerations are kept", "0 - \"\" - 0 - \"\" - 9 - 7",
       {{0}, {}, {0}, {}, static_cast<S>(9), static_cast<D>(7)}},
  };
  for (const auto& c : cases) {
    TInfoCode code;
    code.SetProductStatus(S::psSample);
    code.SetBuildInDesign(D::bid4Way);
    code.SetInfoCodeStr(c.Text);
    EXPECT_EQ(code.InfoCodeStr(), c.Text) << c.Why;
    EXPECT_EQ(code.UserAccessLevels().Levels(), c.Expected.Levels) << c.Why;
    EXPECT_EQ(code.SpecificCustomers().Items(), c.Expected.Customers) << c.Why;
    EXPECT_EQ(code.Regions(), c.Expected.Regions) << c.Why;
    EXPECT_EQ(code.SpecificCountries().Items(), c.Expected.Countries) << c.Why;
    EXPECT_EQ(code.ProductStatus(), c.Expected.Status) << c.Why;
    EXPECT_EQ(code.BuildInDesign(), c.Expected.Design) << c.Why;
  }
}

TEST(InfoCode, ReparsingEmptiesTheLists) {
  TInfoCode code;
  code.SetInfoCodeStr("1;2 - \"A\" - 3 - \"B\" - 1 - 2");
  code.SetInfoCodeStr(TInfoCode::NeutralCode);
  EXPECT_EQ(code.UserAccessLevels().Count(), 0);
  EXPECT_TRUE(code.SpecificCustomers().Empty());
  EXPECT_TRUE(code.Regions().empty());
  EXPECT_TRUE(code.SpecificCountries().Empty());
  EXPECT_EQ(code.ProductStatus(), S::psDiscontinued) << "status is not reset by a neutral code";
}

TEST(InfoCode, AllUsersIncluded) {
  struct Case {
    const char* Text;
    bool All;
  } cases[] = {
      {"", true},                           // no levels
      {"3;0 - \"\" - 0 - \"\" - 0 - 0", true},  // level 0 among others
      {"2;3 - \"\" - 0 - \"\" - 0 - 0", false},
  };
  for (const auto& c : cases) {
    TInfoCode code;
    code.SetInfoCodeStr(c.Text);
    EXPECT_EQ(code.UserAccessLevels().AllUsersIncluded(), c.All) << c.Text;
  }
}

TEST(InfoCode, StorageAndOlderCommaLists) {
  TDataStorage storage(false, "x");
  TInfoCode original;
  original.SetInfoCodeStr("1;2 - \"A;B\" - 3 - \"\" - 2 - 3");
  original.SaveToStorage(storage, "Sel", "Item_0_");
  EXPECT_EQ(storage.ReadString("Sel", "Item_0_InfoCode", ""), original.InfoCodeStr());

  TInfoCode loaded;
  loaded.LoadFromStorage(storage, "Sel", "Item_0_");
  EXPECT_EQ(loaded.InfoCodeStr(), original.InfoCodeStr());
  EXPECT_EQ(loaded.SpecificCustomers().Items(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(loaded.ProductStatus(), S::psSample);
  EXPECT_EQ(loaded.BuildInDesign(), D::bid3Way);

  storage.WriteString("Old", "InfoCode", "1,2 - \"A,B\" - 3,4 - \"\" - 0 - 0");
  loaded.LoadFromStorage(storage, "Old", "");
  EXPECT_EQ(loaded.UserAccessLevels().Levels(), (std::vector<int>{1, 2}));
  EXPECT_EQ(loaded.SpecificCustomers().Items(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(loaded.Regions(), (std::vector<int>{3, 4}));

  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.InfoCodeStr(), "");
  EXPECT_EQ(loaded.UserAccessLevels().Count(), 0);

  TInfoCode copy;
  copy.Assign(original);
  EXPECT_EQ(copy.Regions(), (std::vector<int>{3}));
  EXPECT_EQ(copy.BuildInDesign(), D::bid3Way);
}

} // namespace
} // namespace fp
