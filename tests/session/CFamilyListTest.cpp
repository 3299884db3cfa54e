/*
 * Checks how a list of product families is built from a small catalogue. FillFamilies takes the
 * kind of component, the refrigerant and the line, gathers the matching products into families,
 * and sets each family's name, usage, picture and preselection with the help of the preferences
 * and the services. The fixture prepares families for these cases, and the tests then read the
 * items, ask who may see them or sort them. A later FillFamilies replaces the earlier contents.
 */
#include "session/CFamilyList.h"

#include <gtest/gtest.h>

#include "SessionCatalogueFixture.h"
#include "model/CPipe.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"

namespace fp {
namespace {

struct FamilyList : testing::Test {
  // Must stay declared before Environment, which takes the raw pointer during initialisation.
  // Services gets the same pointer later, in the constructor.
  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TPreferencesEnvironment Environment{Catalogue.get(), nullptr, {}, {}, {}};
  TFamilyListServices Services;
  TFamilyList List;

  FamilyList() {
    TPerformanceDB& db = *Catalogue;
    db.AddComponent(test::CatalogueProduct<TPipe>("Steel ANSI", "P 1", "2102"));
    db.AddComponent(test::CatalogueProduct<TPipe>("Stainless ANSI", "P 2", "2602"));
    for (const char* record : {"SteelPipeAndFitting", "SSTSteelPipeAndFitting", "CopperPipeAndFitting"})
      test::AddUsage(db, record, TCommercialIndustrial::ciBoth);
    // Solenoid C: one discontinued product; "Old": only discontinued products; "Mixed": one
    // active, one discontinued; "Special": made for a named customer.
    db.AddComponent(test::CatalogueProduct("Solenoid C", "SC 20", "0100", "0 - \"\" - 0 - \"\" - 1 - 0"));
    db.AddComponent(test::CatalogueProduct("Old", "O 1", "0100", "0 - \"\" - 0 - \"\" - 1 - 0"));
    db.AddComponent(test::CatalogueProduct("Old", "O 2", "0100", "0 - \"\" - 0 - \"\" - 1 - 0"));
    db.AddComponent(test::CatalogueProduct("Mixed", "M 1", "0100", "0 - \"\" - 0 - \"\" - 0 - 0"));
    db.AddComponent(test::CatalogueProduct("Mixed", "M 2", "0100", "0 - \"\" - 0 - \"\" - 1 - 0"));
    db.AddComponent(test::CatalogueProduct("Special", "S 1", "0100", "99 - \"fitter:secret\" - 0 - \"\" - 0 - 0"));
    // A usage record with one refrigerant and one line refused. The other families added here get
    // none, so the tests can compare known with unknown usage.
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = "Mixed";
    usage->RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    usage->SetAllowedLines(TLineType::ltSuctionLine, false);
    db.ComponentUsage().Add("Mixed", std::move(usage));
    Services.Catalogue = Catalogue.get();
    // Whole hundreds decide: 2102 / 100 = 21 gives the steel text, 2602 / 100 = 26 the stainless
    // one.
    Services.PipeFittingText = [](int Code) { return Code / 100 == 21 ? "Steel pipe" : "Stainless pipe"; };
    Services.FamilyPicture = [](const std::string& Name, int& Image, TStringList& Help) {
      if (Name != "Mixed")
        return false;
      Image = 12;
      Help.Add("A valve of two generations.");
      return true;
    };
  }

  // The pointer leads into List, so look a family up again after each FillFamilies. A family that
  // is not there gives a null pointer.
  const TFamilyListItem* Find(const std::string& Name) const {
    for (int i = 0; i < List.Count(); ++i)
      if (List.Items(i).FamilyName() == Name)
        return &List.Items(i);
    return nullptr;
  }
};

TEST_F(FamilyList, PipesArePreselectedByThePipeStandards) {
  for (bool ansi : {true, false}) {
    TPreferences preferences(Environment, false);
    preferences.FSteelPipeANSI = ansi;
    preferences.FStainlessPipeDIN = true;
    // The second pass also shows that filling replaces the list: Find returns the first match, and
    // an item left over from the first pass would still be selected while ansi is false.
    List.FillFamilies(preferences, TACComponentSelectionType::stPiping, "R717", TLineType::ltLiquidLine, Services);
    const TFamilyListItem* steel = Find("Steel ANSI");
    const TFamilyListItem* stainless = Find("Stainless ANSI");
    ASSERT_TRUE(steel != nullptr && stainless != nullptr);
    EXPECT_EQ(steel->FSelected, ansi);
    EXPECT_FALSE(stainless->FSelected);
    EXPECT_EQ(steel->DisplayName(), "Steel pipe ANSI");  // the material said once
  }
  // Without a look-up the program's own pipe and fitting texts name the kind.
  Services.PipeFittingText = {};
  TPreferences preferences(Environment, false);
  List.FillFamilies(preferences, TACComponentSelectionType::stPiping, "R717", TLineType::ltLiquidLine, Services);
  ASSERT_NE(Find("Steel ANSI"), nullptr);
  EXPECT_EQ(Find("Steel ANSI")->TranslatedName(), PipeFittingFunctionToString(2102));
  // PipeFittingFunctionToString gives an empty text for a code it does not know, and two empty
  // texts would have passed the comparison above.
  EXPECT_FALSE(Find("Steel ANSI")->TranslatedName().empty());
}

TEST_F(FamilyList, StatusAccessAndUsageOfTheFamilies) {
  TPreferences preferences(Environment, false);
  List.FillFamilies(preferences, TACComponentSelectionType::stSolenoidValve, "R717", TLineType::ltSuctionLine,
                    Services);
  const TFamilyListItem* old = Find("Old");
  const TFamilyListItem* mixed = Find("Mixed");
  const TFamilyListItem* special = Find("Special");
  const TFamilyListItem* solenoidI = Find("Solenoid I");
  ASSERT_TRUE(old && mixed && special && solenoidI);
  // A family is marked as discontinued when none of its products is active. "Mixed" still has one
  // active product and stays plain.
  EXPECT_EQ(old->DisplayName(), "(Old)");
  EXPECT_EQ(mixed->DisplayName(), "Mixed");
  EXPECT_EQ(special->DisplayName(), "[Special]");
  EXPECT_TRUE(special->FNonStandard);
  // Known usage: its refrigerant entry and line; unknown usage: maybe, every line.
  EXPECT_EQ(mixed->FRefUsage, TRefrigerantUsage::ruNotAllowed);
  EXPECT_FALSE(mixed->FAllowedInLine);
  EXPECT_EQ(mixed->FFamilyImageIdx, 12);
  EXPECT_EQ(mixed->FHelpText.Count(), 1);
  EXPECT_EQ(old->FFamilyImageIdx, -1);
  EXPECT_EQ(special->FRefUsage, TRefrigerantUsage::ruMaybe);
  EXPECT_TRUE(special->FAllowedInLine);

  // Who sees which family.
  const TStatusInclusion statuses = preferences.StatusInclusion();
  // Access needs both an accepted status and, for a customer's product, that customer's name and
  // password. "Old" fails on its status; "Special" fails until the name and password are filled
  // in, and "Fitter" with "SECRET" matches "fitter:secret" because letter case is ignored.
  TAccessFacts facts;
  facts.Statuses = &statuses;
  EXPECT_FALSE(old->ValidFamilyItem(facts));
  EXPECT_TRUE(mixed->ValidFamilyItem(facts));
  EXPECT_FALSE(special->ValidFamilyItem(facts));
  facts.UserName = "Fitter";
  facts.Password = "SECRET";
  EXPECT_TRUE(special->ValidFamilyItem(facts));
}

TEST_F(FamilyList, WaterValvesAreAllowedEverywhere) {
  Catalogue->AddComponent(test::CatalogueProduct("Water", "W 1", "6000"));
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = "Water";
  // The record refuses exactly the line asked for below and has no entry for R744. The family is
  // still allowed in both respects, so water valves do not follow their usage record.
  usage->SetAllowedLines(TLineType::ltLiquidLine, false);
  Catalogue->ComponentUsage().Add("Water", std::move(usage));
  TPreferences preferences(Environment, false);
  List.FillFamilies(preferences, TACComponentSelectionType::stWaterValve, "R744", TLineType::ltLiquidLine, Services);
  ASSERT_EQ(List.Count(), 1);
  EXPECT_TRUE(List.Items(0).FAllowedInLine);
  EXPECT_EQ(List.Items(0).FRefUsage, TRefrigerantUsage::ruAllowed);
}

TEST_F(FamilyList, SortOrder) {
  // Of the families expected below, "Old" alone gets a sorting entry here and comes first. By name
  // it would stand between "Mixed" and "Solenoid C".
  Catalogue->ProductFamilySorting().AddToList("stSolenoidValve", "Old", 1, 100);
  TPreferences preferences(Environment, false);
  List.FillFamilies(preferences, TACComponentSelectionType::stSolenoidValve, "", TLineType::ltNone, Services);
  List.SortToOrder();
  std::vector<std::string> names;
  for (int i = 0; i < List.Count(); ++i)
    names.push_back(List.Items(i).FamilyName());
  // Sorted families first, then the rest by name without regard to case.
  EXPECT_EQ(names, (std::vector<std::string>{"Old", "Mixed", "Solenoid C", "Solenoid I", "Special"}));
}

} // namespace
} // namespace fp
