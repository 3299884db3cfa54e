/*
 * Loads a preference set into the compressor page, changes boxes, limits and ratings there, and
 * checks what comes out when the page is stored. The fixture loads the session's current set, and
 * its Stored() writes the page into a copy, so the current set stays available for comparison.
 * Data therefore runs from set to page to copy, and one test loads such a copy back into the page.
 * Corrections made while boxes change must happen without a message to the user.
 */
#include "app/CPreferencesCompressorPage.h"

#include <gtest/gtest.h>

#include "PreferencePagesTestSupport.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

using C = TPreferencesCompressorPage;

// Session stands before Page because the page is built from its context. Each test gets a new
// fixture and so starts from freshly loaded preferences.
struct CompressorPage : testing::Test {
  test::TPagesSession Session;
  test::TScriptedUser User;
  C Page{Session.Context()};

  CompressorPage() { Page.LoadPreferences(Session.Current()); }
  // Starts from a copy of the current set, not an empty one, so settings the page does not touch
  // keep their values and the result can be compared as a whole.
  std::unique_ptr<TPreferences> Stored() {
    auto set = Session.Current().CreateCopy();
    Page.SavePreferences(*set);
    return set;
  }
};

TEST_F(CompressorPage, TheCapacityWindowMustBeOpen) {
  EXPECT_DOUBLE_EQ(Page.Value(C::cfLowerLimit), 90.0);
  EXPECT_DOUBLE_EQ(Page.Value(C::cfUpperLimit), 110.0);
  EXPECT_FALSE(Page.CheckPreferences().has_value());
  struct TCase {
    double Lower, Upper;
    bool Refused;
  };
  // The lower limit must be strictly below the upper: 100/100 is refused just like 120/100. The
  // fields accept such values one by one, and the pair is judged in CheckPreferences.
  for (const TCase& c : {TCase{100.0, 100.0, true}, TCase{120.0, 100.0, true}, TCase{95.0, 105.0, false}}) {
    Page.SetValue(C::cfLowerLimit, c.Lower);
    Page.SetValue(C::cfUpperLimit, c.Upper);
    const std::optional<TPreferencesCheckFailure> failure = Page.CheckPreferences();
    ASSERT_EQ(failure.has_value(), c.Refused) << c.Lower << "/" << c.Upper;
    if (failure) {
      EXPECT_EQ(failure->Message, "Lower limit cannot be larger than higher limit.");
      EXPECT_EQ(failure->FocusControl, "EditLowerLimit");
      EXPECT_TRUE(failure->SelectText);
    }
  }
  // A single field does have its own floor, applied at once: 0 becomes 1.
  Page.SetValue(C::cfLowerLimit, 0.0);
  EXPECT_DOUBLE_EQ(Page.Value(C::cfLowerLimit), 1.0) << "at least 1 %";
}

TEST_F(CompressorPage, FiltersLimitsAndModelCount) {
  Page.SetBox(C::cbHeating, false);
  Page.SetBox(C::cbScrollVar, false);
  Page.SetBox(C::cbManifold, false);
  Page.SetBox(C::cbCompDiscontinued, true);
  Page.SetBox(C::cbMBP, false);
  Page.SetBox(C::cbCondDiscontinued, true);
  Page.SetBox(C::cbIncludeCCWithWarnings, true);
  Page.SetValue(C::cfLowerLimit, 80.0);
  Page.SetValue(C::cfUpperLimit, 125.0);
  Page.SetShowAll(true);
  EXPECT_FALSE(Page.NumModelsEnabled());
  // The count is limited to 101 even while showing all models has switched the field off, and the
  // limited number is still stored.
  Page.SetNumModelsToShow(500);
  EXPECT_EQ(Page.NumModelsToShow(), 101);
  const std::unique_ptr<TPreferences> stored = Stored();
  const TCCCompressorFilter& comp = stored->FCompressorFilter;
  EXPECT_EQ(comp.FCompApplications,
            (TCompApplicationSet{TCompApplication::caRefrigerationLT, TCompApplication::caRefrigerationMT,
                                 TCompApplication::caAirConditioning}));
  // The speed boxes belong to one compressor type: clearing variable speed for scroll leaves the
  // reciprocating set with both.
  EXPECT_EQ(comp.GetCapacityControls(TCompressorType::ctScroll), TCapacityControlSet{TCapacityControl::ccFixedSpeed});
  EXPECT_EQ(comp.GetCapacityControls(TCompressorType::ctRecip),
            (TCapacityControlSet{TCapacityControl::ccFixedSpeed, TCapacityControl::ccVariableSpeed}));
  EXPECT_FALSE(comp.FManifold);
  EXPECT_TRUE(comp.FDiscontinued);
  EXPECT_EQ(stored->FCondensingUnitFilter.FCondApplications,
            (TCondApplicationSet{TCondApplication::caCondUnitUniversal, TCondApplication::caCondUnitLT}));
  EXPECT_TRUE(stored->FCondensingUnitFilter.FDiscontinued);
  EXPECT_TRUE(stored->FIncludeCCWithWarnings);
  EXPECT_DOUBLE_EQ(stored->FMinMatchPct, 80.0);
  EXPECT_DOUBLE_EQ(stored->FMaxMatchPct, 125.0);
  EXPECT_TRUE(stored->FShowAll);
  EXPECT_EQ(stored->FNumModelsToShow, 101);

  Page.LoadPreferences(*stored);
  EXPECT_FALSE(Page.Box(C::cbHeating));
  // One of the two scroll boxes is still checked, so the group shows the mixed state after
  // loading.
  EXPECT_EQ(Page.GroupState(C::gbScroll), TCheckState::csMixed);
  EXPECT_TRUE(Page.ShowAll());
}

TEST_F(CompressorPage, EveryFilterKeepsAnApplicationAndASpeed) {
  // Clearing "Low temperature" while the other applications are clear checks it again.
  for (C::TBox box : {C::cbRefrigerationMT, C::cbHeating, C::cbAC, C::cbRefrigerationLT})
    Page.SetBox(box, false);
  // The low-temperature box was cleared last, when no other application was left, so it came
  // straight back.
  EXPECT_TRUE(Page.Box(C::cbRefrigerationLT));
  EXPECT_EQ(Page.GroupState(C::gbRefrigeration), TCheckState::csMixed);
  // The group box clears both of its boxes, then the rule checks "Low temperature" again.
  Page.SetGroupChecked(C::gbRefrigeration, false);
  EXPECT_TRUE(Page.Box(C::cbRefrigerationLT));
  EXPECT_FALSE(Page.Box(C::cbRefrigerationMT));
  Page.SetGroupChecked(C::gbRefrigeration, true);
  EXPECT_EQ(Page.GroupState(C::gbRefrigeration), TCheckState::csChecked);

  // Scroll may lose both speeds because reciprocating still has some. Clearing that group as well
  // would leave none, so its fixed speed returns while scroll stays empty.
  Page.SetGroupChecked(C::gbScroll, false);
  Page.SetGroupChecked(C::gbRecip, false);
  EXPECT_TRUE(Page.Box(C::cbRecipFix)) << "reciprocating fixed speed comes back";
  EXPECT_EQ(Page.GroupState(C::gbRecip), TCheckState::csMixed);
  EXPECT_EQ(Page.GroupState(C::gbScroll), TCheckState::csUnchecked);

  // Condensing units may be left without an application on the page; stored, it is universal.
  for (C::TBox box : {C::cbUniversal, C::cbLBP, C::cbMBP})
    Page.SetBox(box, false);
  EXPECT_FALSE(Page.Box(C::cbUniversal));
  // The empty choice is replaced during storing and not on the page, where the box above is still
  // clear.
  EXPECT_EQ(Stored()->FCondensingUnitFilter.FCondApplications,
            TCondApplicationSet{TCondApplication::caCondUnitUniversal});
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(CompressorPage, RatingConditionsReachTheSetOnlyWhenItIsStored) {
  auto standard = std::make_unique<TRating>();
  standard->Category = "EN 12900";
  standard->Name = "MT";
  Session.Current().FCompressorRatings.AddRating(std::move(standard));
  Page.LoadPreferences(Session.Current());
  std::vector<bool> shown;
  // Takes the place of the ratings dialog and receives the ratings to edit. Adding a different
  // name for each kind shows later whether the two lists were mixed up.
  Page.RunRatings = [&](TRatingCategories& Ratings, bool IsCondUnit) {
    shown.push_back(IsCondUnit);
    auto own = std::make_unique<TRating>();
    own->Category = "Site";
    own->Name = IsCondUnit ? "Unit summer" : "Compressor summer";
    own->UserRating = true;
    Ratings.AddRating(std::move(own));
  };
  Page.EditRatings(false);
  Page.EditRatings(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // Nothing may reach the current set before storing, otherwise leaving the page without storing
  // could not drop the edits.
  EXPECT_EQ(Session.Current().FCompressorRatings.GetRating("Site", "Compressor summer"), nullptr)
      << "the dialog works on the page's copy";
  const std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_NE(stored->FCompressorRatings.GetRating("EN 12900", "MT"), nullptr);
  EXPECT_NE(stored->FCompressorRatings.GetRating("Site", "Compressor summer"), nullptr);
  EXPECT_NE(stored->FCondUnitRatings.GetRating("Site", "Unit summer"), nullptr);
  EXPECT_EQ(stored->FCondUnitRatings.GetRating("Site", "Compressor summer"), nullptr);
}

// Guards the limits and corrections above: loading and storing without an edit must not change a
// value.
TEST_F(CompressorPage, AnUnchangedSetIsStoredAsItWas) {
  EXPECT_TRUE(Stored()->IsEqual(Session.Current()));
}

} // namespace
} // namespace fp
