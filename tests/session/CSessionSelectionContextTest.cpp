/*
 * Checks which products, families and filters a selection is given, depending on the current
 * preference set and the signed-in user. The context is built from the preferences and an
 * identity; the tests then change either one and ask the same context again, so its answers must
 * follow the present state. Without a set the product check lets codes through, and after
 * CreatePredefinedPreferences discontinued state, region and customer password decide.
 */
#include "session/CSessionSelectionContext.h"

#include <gtest/gtest.h>

#include "SessionCatalogueFixture.h"
#include "model/CInfoCode.h"
#include "session/CFamilyList.h"

namespace fp {
namespace {

class TFakeIdentity final : public ISessionIdentity {
public:
  std::string UserName() const override { return User; }
  std::string Password() const override { return Secret; }
  std::string DefaultUserName() const override { return "Planner"; }
  std::string BuildVersionStr() const override { return "2.5.0.500"; }
  bool CountryGlobal() const override { return Global; }
  // The info codes in the tests are written around this number: a 4 in their third field is the
  // user's region, a 5 another one.
  int RegionNumAC() const override { return 4; }
  std::string CountryCode() const override { return "AT"; }

  std::string User = "fitter";
  std::string Secret = "secret";
  bool Global = false;
};

TInfoCode Code(const std::string& Text) {
  TInfoCode code;
  code.SetInfoCodeStr(Text);
  return code;
}

// The order of the members matters: Preferences takes the catalogue's pointer, and Context is
// built from Preferences and Identity, so each must come after what it uses.
struct SessionSelectionContext : testing::Test {
  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TSessionPreferences Preferences{TPreferencesEnvironment{Catalogue.get(), nullptr, {}, {}, {}}, {}};
  TFakeIdentity Identity;
  TSessionSelectionContext Context{Preferences, Identity};
  ~SessionSelectionContext() override { ResetModelSettings(); }
};

TEST_F(SessionSelectionContext, WithoutPreferenceSetEverythingIsAllowed) {
  EXPECT_EQ(Preferences.CurrentPreferences(), nullptr);
  // The third field is not the user's 4, and the 1 in the fifth is what gets a product refused as
  // discontinued once a set exists. Here it passes.
  EXPECT_TRUE(Context.ValidInfoCode(Code("2 - \"\" - 8 - \"\" - 1 - 0")));
  EXPECT_TRUE(Context.AutoExternalReducerExpander());
  // Compares addresses: the context hands out the catalogue's own object, not a copy.
  EXPECT_EQ(&Context.DefaultSelectionValues(), &Catalogue->DefaultSelectionValuesEU());
  EXPECT_EQ(Context.CompressorFilter().FPowerSupply, TPowerSupply::ps50Hz);
}

TEST_F(SessionSelectionContext, TheCurrentSetAndTheUserDecide) {
  Preferences.CreatePredefinedPreferences();
  // Makes Context the one that SelectionContext() returns, so the checks go the way the selection
  // code does.
  TScopedSelectionContext installed(Context);
  ISelectionContext& context = SelectionContext();
  EXPECT_FALSE(context.ValidInfoCode(Code("0 - \"\" - 0 - \"\" - 1 - 0")));  // discontinued
  Preferences.List().Items(0).FIncludeDiscontinued = true;
  EXPECT_TRUE(context.ValidInfoCode(Code("0 - \"\" - 0 - \"\" - 1 - 0")));
  EXPECT_TRUE(context.ValidInfoCode(Code("0 - \"\" - 4 - \"\" - 0 - 0")));   // the country's region
  EXPECT_FALSE(context.ValidInfoCode(Code("0 - \"\" - 5 - \"\" - 0 - 0")));
  // Name and password are compared without case: the user is "fitter" here, and "Secret" passes
  // below.
  EXPECT_TRUE(context.ValidInfoCode(Code("99 - \"FITTER:secret\" - 0 - \"\" - 0 - 0")));
  EXPECT_TRUE(context.ValidProductPassword("Fitter", "Secret"));
  // The code ":" splits into an empty name and an empty password. These equal the cleared identity
  // but must still not count as a match.
  Identity.User.clear();
  Identity.Secret.clear();
  EXPECT_FALSE(context.ValidProductPassword("", ""));
  EXPECT_FALSE(context.ValidInfoCode(Code("99 - \":\" - 0 - \"\" - 0 - 0")));
  Preferences.List().Items(0).FNumModelsToShow = 4;
  Preferences.List().Items(0).FCondensingUnitFilter.FManifold = false;
  EXPECT_FALSE(context.CondensingUnitFilter().FManifold);
  EXPECT_EQ(context.NumModelsToShow(), 4);
  EXPECT_EQ(context.DefaultUserName(), "Planner");
  EXPECT_EQ(context.MasterRefrigerantList().Count(), 0);
}

TEST_F(SessionSelectionContext, AFamilyIsOfferedByTheRulesOfItsProducts) {
  Preferences.CreatePredefinedPreferences();
  const auto family = [](std::initializer_list<const char*> Codes) {
    TFamilyListItem item;
    for (const char* code : Codes)
      item.ProcessProductInfoCode(Code(code));
    return item;
  };
  struct TCase {
    const char* Why;
    std::initializer_list<const char*> Codes;
    bool Offered;
  };
  // Codes only refers to its array, which lives as long as this array of cases. Copied into a
  // std::vector, the cases would refer to arrays that are gone.
  const TCase cases[] = {
      {"open to everyone in the user's region", {"0 - \"\" - 4 - \"\" - 0 - 0"}, true},
      {"only for another region", {"0 - \"\" - 5 - \"\" - 0 - 0"}, false},
      {"made for the signed-in customer", {"99 - \"FITTER:secret\" - 0 - \"\" - 0 - 0"}, true},
      {"made for another customer", {"99 - \"other:word\" - 0 - \"\" - 0 - 0"}, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Context.ValidFamilyItem(family(c.Codes)), c.Offered) << c.Why;
  Identity.Global = true;
  EXPECT_TRUE(Context.ValidFamilyItem(family({"0 - \"\" - 5 - \"\" - 0 - 0"})))
      << "a user of the global country sees every region";
}

} // namespace
} // namespace fp
