/*
 * Checks the preferences side of product selection: the order of the product pages, the headers
 * and function codes of the family groups, and whether a group has anything to offer. The groups
 * belong to a preferences object, which is built from an environment holding the catalogue and an
 * optional text look-up. HasComponents answers with a bool and also reports the scope through an
 * output argument, depending on pipe flags, selected families or the catalogue's products.
 */
#include "session/CSelectedFamilies.h"

#include <gtest/gtest.h>

#include "SessionCatalogueFixture.h"
#include "model/CDataStorage.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"

namespace fp {
namespace {

TEST(ProductPages, AnInvisiblePageKeepsItsStoredIndexAndSortsLast) {
  TProductPageList pages;
  for (int tag = 0; tag < NumProductPages; ++tag)
    pages.Add(std::make_unique<TProductPage>(tag, "Page " + std::to_string(tag), tag));
  TDataStorage s(false, "2.5.0.500");
  // Pages 5 and 0 swap places in the storage, and the pages without a stored index keep the one
  // they were made with. Sorting would give 5, 1, 2, 3, 4, 0, 6, but page 5 is made invisible
  // first and so moves behind page 6.
  s.WriteInteger("Preferences_0", "ProductPage_5_Index", 0);
  s.WriteInteger("Preferences_0", "ProductPage_0_Index", 5);
  s.WriteBool("Preferences_0", "ProductPage_1_Checked", false);
  pages.LoadFromStorage(s, "Preferences_0");
  EXPECT_EQ(pages.GetPageFromTag(5)->FIndex, 0);
  EXPECT_FALSE(pages.GetPageFromTag(1)->FChecked);
  pages.GetPageFromTag(5)->FProdPageVisible = false;
  pages.SortPageIndex();
  std::vector<int> tags;
  for (int i = 0; i < pages.Count(); ++i)
    tags.push_back(pages.Items(i).FTag);
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 0, 6, 5}));
  EXPECT_EQ(pages.IndexOfPage(5), 6);
  EXPECT_EQ(pages.GetPageFromTag(7), nullptr);
}

struct FamilyGroups : testing::Test {
  // The order of these members matters: the environment takes the catalogue's address, and the
  // preferences are built from the environment.
  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TPreferencesEnvironment Environment{Catalogue.get(), nullptr, [](int Code) { return "Code " + std::to_string(Code); }, {}, {}};
  TPreferences Set{Environment, false};
  TACSelectedFamiliesList& Groups() { return *Set.FACSelectedFamiliesList; }
};

TEST_F(FamilyGroups, HeadersCaptionsAndCodes) {
  // The look-up is asked with the group's first code, 300, although the group covers three. Group
  // 7 has a fixed header that does not come from the look-up.
  EXPECT_EQ(Groups().GetItems(0).FHeader, "Code 300");
  EXPECT_EQ(Groups().GetItems(0).FComponentFunctions, (std::vector<int>{300, 1601, 1602}));
  EXPECT_EQ(Groups().GetItems(7).FHeader, "Electronic expansion valves");
  EXPECT_EQ(Groups().GetItems(22).FTabCaption, "Constant pressure difference valve");
  EXPECT_EQ(Groups().GetItems(24).FComponentFunctions, (std::vector<int>{4300}));
  EXPECT_THROW(Groups().GetItems(25), EListError);
}

TEST(FamilyGroupHeaders, WithoutALookUpTheProgramsDisplayTextsServe) {
  auto catalogue = test::SmallCatalogue();
  TPreferencesEnvironment environment{catalogue.get(), nullptr, {}, {}, {}};
  TPreferences set(environment, false);
  EXPECT_FALSE(set.FACSelectedFamiliesList->GetItems(1).FHeader.empty());
  EXPECT_EQ(set.FACSelectedFamiliesList->GetItems(1).FHeader, ComponentFunctionToString(100));
  EXPECT_EQ(set.FACSelectedFamiliesList->GetItems(15).FHeader, "Piping");
  EXPECT_EQ(set.FCCSelectedFamiliesList->GetItems(1).FHeader, CCComponentFunctionToString(200));
}

TEST_F(FamilyGroups, ScopeOfAGroup) {
  int comIn = -1;
  EXPECT_FALSE(Groups().HasComponents(TACSelectedFamiliesList::ValveStationGroup, comIn, &Set, *Catalogue, {}));
  struct PipeCase {
    bool Steel, Copper;
    // The scope is 2 for steel alone, 1 for copper alone and 0 for both. With no pipe chosen the
    // group still answers true, with scope 1.
    int ComIn;
  } pipes[] = {{true, false, 2}, {true, true, 0}, {false, true, 1}, {false, false, 1}};
  for (const PipeCase& c : pipes) {
    Set.FSteelPipeDIN = Set.FStainlessPipeDIN = Set.FSteelPipeANSI = c.Steel;
    Set.FCopperPipeDIN = Set.FCopperPipeANSI = c.Copper;
    EXPECT_TRUE(Groups().HasComponents(TACSelectedFamiliesList::PipingGroup, comIn, &Set, *Catalogue, {}));
    EXPECT_EQ(comIn, c.ComIn) << c.Steel << c.Copper;
  }
  // Solenoids: one commercial, one industrial family.
  TACSelectedFamilies& solenoids = Groups().GetItems(1);
  EXPECT_TRUE(Groups().HasComponents(1, comIn, &Set, *Catalogue, {}));
  EXPECT_EQ(comIn, 0);
  // The scope follows the families still selected: 0 with both, 1 once the second is dropped. With
  // none left the group has no components.
  solenoids.Items(1).Selected = false;
  EXPECT_TRUE(Groups().HasComponents(1, comIn, &Set, *Catalogue, {}));
  EXPECT_EQ(comIn, 1);
  solenoids.Items(0).Selected = false;
  EXPECT_FALSE(Groups().HasComponents(1, comIn, &Set, *Catalogue, {}));
  EXPECT_TRUE(Groups().HasComponents(3, comIn, &Set, *Catalogue, {}));  // stop valves of both scopes
  EXPECT_EQ(comIn, 0);
}

TEST(FamilyGroupsSafety, SafetyValvesNeedAProductTheUserMaySee) {
  auto catalogue = test::SmallCatalogue();
  catalogue->AddComponent(test::CatalogueProduct("Relief", "R 1", "5000", "2 - \"\" - 0 - \"\" - 0 - 0"));
  TPreferencesEnvironment environment{catalogue.get(), nullptr, {}, {}, {}};
  TPreferences set(environment, false);
  // Has to live as long as facts, which stores its address, and the lambda in turn refers to
  // facts.
  const TStatusInclusion statuses = set.StatusInclusion();
  TAccessFacts facts;
  facts.Statuses = &statuses;
  auto valid = [&facts](const TInfoCode& Code) { return ValidInfoCode(facts, Code); };
  int comIn = -1;
  EXPECT_FALSE(set.FACSelectedFamiliesList->HasComponents(TACSelectedFamiliesList::SafetyValveGroup, comIn, &set,
                                                          *catalogue, valid));
  // The scope is set to 2 even though the answer is false, so the return value must be checked
  // first.
  EXPECT_EQ(comIn, 2);
  // The second product passes the validity check and turns the answer to true on the same
  // preferences, so the catalogue is searched at each call.
  catalogue->AddComponent(test::CatalogueProduct("Relief", "R 2", "5000"));
  EXPECT_TRUE(set.FACSelectedFamiliesList->HasComponents(TACSelectedFamiliesList::SafetyValveGroup, comIn, &set,
                                                         *catalogue, valid));
}

} // namespace
} // namespace fp
