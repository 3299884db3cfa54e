/*
 * Drives two presenters through their public calls: one lists rating conditions in a tree with
 * check marks, the other takes the input for a new or edited condition. The ManageRatings fixture
 * fills a TRatingCategories, hands it to the tree presenter and replaces the opening of the second
 * dialog by a function that a test can swap. Check marks stay in the presenter until OKClicked
 * writes them to the ratings, while adding and editing change the ratings at once and refill the
 * tree. The NewRating tests use the dialog presenter on its own and check its coupled temperatures
 * and its reasons for staying open.
 */
#include "app/CRatingConditionsPresenter.h"

#include <gtest/gtest.h>

#include "ui/foundation/UiTestSupport.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {


// Returns a unique_ptr because AddRating is handed the object itself. The temperatures keep
// TRating's defaults, which later tests rely on.
std::unique_ptr<TRating> Rating(const std::string& Category, const std::string& Name, bool User, bool Enabled = true) {
  auto r = std::make_unique<TRating>();
  r->Category = Category;
  r->Name = Name;
  r->UserRating = User;
  r->Enabled = Enabled;
  return r;
}

// Three conditions of the database in "EN 12900", two of the user's in "Site".
struct ManageRatings : testing::Test {
  // Declared before Presenter, so it is destroyed after the presenter that was given it.
  TRatingCategories Ratings;
  test::TScriptedUser User;
  TManageRatingConditionsPresenter Presenter;
  // What the new-rating dialog does when it is shown; OK unless told otherwise.
  std::function<bool(TNewRatingPresenter&)> Dialog = [](TNewRatingPresenter&) { return true; };

  ManageRatings() {
    Ratings.AddRating(Rating("EN 12900", "LT", false));
    Ratings.AddRating(Rating("EN 12900", "MT", false));
    Ratings.AddRating(Rating("EN 12900", "HT", false));
    Ratings.AddRating(Rating("Site", "Summer", true));
    Ratings.AddRating(Rating("Site", "Winter", true, false));
    // Captures the fixture and looks up Dialog when called, so a test can assign a new Dialog
    // after construction and the next AddClicked or EditClicked runs it.
    Presenter.RunNewRating = [this](TNewRatingPresenter& D) { return Dialog(D); };
    // Comes after the ratings are added, since the tree is filled from them here. The second
    // argument tells whether condensing units are rated, which changes the caption of Tc.
    Presenter.SetRatings(Ratings, false);
  }
  // Gives the index of the first node with exactly this text, or -1. Indices shift when the tree
  // is refilled, so look a node up again instead of keeping its index.
  int NodeOf(const std::string& Text) const {
    for (std::size_t i = 0; i < Presenter.Nodes().size(); ++i)
      if (Presenter.Nodes()[i].Text == Text)
        return static_cast<int>(i);
    return -1;
  }
  // Indents conditions by two blanks, so that one comparison checks both the order and the
  // nesting.
  std::vector<std::string> Tree() const {
    std::vector<std::string> texts;
    for (const auto& node : Presenter.Nodes())
      texts.push_back((node.IsCategory ? "" : "  ") + node.Text);
    return texts;
  }
};

TEST_F(ManageRatings, TheTreeShowsCategoriesWithTheirRatingsAndTriStateMarks) {
  EXPECT_EQ(Tree(), (std::vector<std::string>{"EN 12900", "  LT", "  MT", "  HT", "Site", "  Summer", "  Winter"}));
  EXPECT_EQ(Presenter.CheckState(NodeOf("EN 12900")), TCheckState::csChecked);
  // Mixed because Summer starts enabled and Winter disabled.
  EXPECT_EQ(Presenter.CheckState(NodeOf("Site")), TCheckState::csMixed);
  EXPECT_EQ(Presenter.CheckState(NodeOf("Winter")), TCheckState::csUnchecked);

  Presenter.SetChecked(NodeOf("MT"), false);
  EXPECT_EQ(Presenter.CheckState(NodeOf("EN 12900")), TCheckState::csMixed) << "one of three cleared";
  Presenter.SetChecked(NodeOf("EN 12900"), false);
  for (const char* name : {"LT", "MT", "HT"})
    EXPECT_EQ(Presenter.CheckState(NodeOf(name)), TCheckState::csUnchecked) << "a category passes its mark on";
  EXPECT_EQ(Presenter.CheckState(NodeOf("EN 12900")), TCheckState::csUnchecked);
  Presenter.SetChecked(NodeOf("Site"), true);
  EXPECT_EQ(Presenter.CheckState(NodeOf("Winter")), TCheckState::csChecked);

  EXPECT_TRUE(Ratings.GetRating("EN 12900", "MT")->Enabled) << "nothing changes before OK";
  // The marks reach the ratings here. LT and HT were cleared, and Winter set, through their
  // categories alone, so this also proves that passed-on marks are written.
  Presenter.OKClicked();
  EXPECT_FALSE(Ratings.GetRating("EN 12900", "LT")->Enabled);
  EXPECT_FALSE(Ratings.GetRating("EN 12900", "HT")->Enabled);
  EXPECT_TRUE(Ratings.GetRating("Site", "Winter")->Enabled);
}

TEST_F(ManageRatings, OnlyTheUsersOwnConditionsCanBeEditedOrDeleted) {
  struct Case {
    const char* Node;
    bool Enabled;
  } cases[] = {{"EN 12900", false}, {"LT", false}, {"Summer", true}, {"Site", false}};
  // The order of the cases matters: Site comes right after Summer, so the check after the loop
  // sees whether selecting a category replaced the current condition.
  for (const Case& c : cases) {
    Presenter.Select(NodeOf(c.Node));
    EXPECT_EQ(Presenter.EditEnabled(), c.Enabled) << c.Node;
    EXPECT_EQ(Presenter.DeleteEnabled(), c.Enabled) << c.Node;
  }
  EXPECT_EQ(Presenter.CurrentRating(), Ratings.GetRating("Site", "Summer")) << "a category leaves the box as it was";
}

TEST_F(ManageRatings, TheSelectedConditionShowsItsValues) {
  TRating* summer = Ratings.GetRating("Site", "Summer");
  // Changed directly in the stored rating before Select, which then has to show the second value
  // as a temperature of 293.15 K instead of a superheat.
  summer->TrgtDefined = true;
  summer->Trgt = ZeroCelsius + 20.0;
  Presenter.Select(NodeOf("Summer"));
  EXPECT_EQ(Presenter.SuperheatCaption(), "Return gas temperature:");
  EXPECT_TRUE(Presenter.SecondValueIsTemperature());
  EXPECT_DOUBLE_EQ(Presenter.SecondValue(), ZeroCelsius + 20.0);
  Presenter.Select(NodeOf("Winter"));
  EXPECT_EQ(Presenter.SuperheatCaption(), "Superheat:");
  // Winter was never given temperatures, so this is TRating's default superheat of 10 K.
  EXPECT_DOUBLE_EQ(Presenter.SecondValue(), 10.0);
  EXPECT_EQ(Presenter.TcCaption(), "Condensing temperature:");
  Presenter.SetRatings(Ratings, true);
  EXPECT_EQ(Presenter.TcCaption(), "Ambient temperature:") << "condensing units are rated at an ambient temperature";
}

TEST_F(ManageRatings, AddEditAndDelete) {
  Presenter.SetChecked(NodeOf("MT"), false);
  // The checks in this function run only if the presenter opens the dialog. That it did is shown
  // by finding "Ice rink" afterwards.
  Dialog = [](TNewRatingPresenter& D) {
    EXPECT_EQ(D.Caption(), "New Rating Condition");
    EXPECT_DOUBLE_EQ(D.Value(TNewRatingPresenter::rfRGT), 273.15) << "a new condition: -10 °C plus 10 K";
    D.SetCategory("Customer");
    D.SetName("Ice rink");
    return true;
  };
  Presenter.AddClicked();
  // Asserted, because the next line dereferences the pointer.
  ASSERT_NE(Ratings.GetRating("Customer", "Ice rink"), nullptr);
  EXPECT_TRUE(Ratings.GetRating("Customer", "Ice rink")->UserRating);
  // The new category Customer comes first in the tree, so MT moved from index 2 to 4. Its mark
  // must follow the condition, not the position.
  EXPECT_EQ(Presenter.CheckState(NodeOf("MT")), TCheckState::csUnchecked) << "marks survive refilling the tree";
  EXPECT_EQ(Presenter.CheckState(NodeOf("Ice rink")), TCheckState::csChecked);
  EXPECT_FALSE(Presenter.EditEnabled()) << "after a refill nothing is selected";

  Dialog = [](TNewRatingPresenter&) { return false; };
  Presenter.AddClicked();
  // Three categories and six conditions: the seven nodes at the start plus Customer and Ice rink.
  EXPECT_EQ(Tree().size(), 9u) << "Cancel adds nothing";

  // Editing the category moves the condition at once.
  Presenter.Select(NodeOf("Summer"));
  Dialog = [](TNewRatingPresenter& D) {
    EXPECT_EQ(D.Caption(), "Edit Rating Condition");
    D.SetCategory("Customer");
    return true;
  };
  Presenter.EditClicked();
  EXPECT_NE(Ratings.GetRating("Customer", "Summer"), nullptr);
  EXPECT_EQ(Ratings.GetRating("Site", "Summer"), nullptr);
  // Categories are sorted by name, as Customer was added last but stands first, whereas LT, MT and
  // HT keep the order in which they were added. Site stays as long as Winter is in it.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Customer", "  Ice rink", "  Summer", "EN 12900", "  LT", "  MT", "  HT",
                                              "Site", "  Winter"}));

  // Deleting the last condition of a category removes the category.
  Presenter.Select(NodeOf("Winter"));
  User->Answers = {true};
  Presenter.DeleteClicked();
  ASSERT_EQ(User->Messages.size(), 1u);
  EXPECT_EQ(User->Messages[0].Kind, TMessageKind::mkWarning);
  EXPECT_EQ(User->Messages[0].Text, "Are you sure you want to delete:\nWinter");
  EXPECT_EQ(NodeOf("Site"), -1);
  EXPECT_EQ(Presenter.CurrentRating(), nullptr);
  // MT was cleared at the start of the test and never touched again, so its mark has to outlast
  // the refills after adding, editing and deleting.
  Presenter.OKClicked();
  EXPECT_FALSE(Ratings.GetRating("EN 12900", "MT")->Enabled);
}

TEST(NewRating, AReturnGasDefinedConditionShowsItsSuperheat) {
  TRating rating;
  rating.TrgtDefined = true;
  rating.Te = ZeroCelsius - 10.0;
  rating.Trgt = ZeroCelsius + 20.0;
  TNewRatingPresenter dialog;
  // No categories are passed, so there is no list in which the name could clash and the test
  // concerns the temperatures alone.
  dialog.SetRating(rating, false, false, nullptr);
  EXPECT_TRUE(dialog.RGTChosen());
  EXPECT_NEAR(dialog.Value(TNewRatingPresenter::rfDTsh), 30.0, 1e-9) << "-10 °C evaporating, 20 °C return gas";
  // The field that is calculated from the other is locked.
  EXPECT_FALSE(dialog.DTshEnabled());
  EXPECT_TRUE(dialog.RGTEnabled());
}

TEST(NewRating, SuperheatAndReturnGasTemperatureStayInStep) {
  test::TScriptedUser user;
  TRating fresh;
  TNewRatingPresenter dialog;
  dialog.SetRating(fresh, false, false, nullptr);
  EXPECT_FALSE(dialog.RGTChosen()) << "a new condition is given by its superheat";
  dialog.SetValue(TNewRatingPresenter::rfDTsh, 15.0);
  // The evaporating temperature is still the default -10 °C, and 15 K above it gives 5 °C.
  EXPECT_NEAR(dialog.Value(TNewRatingPresenter::rfRGT), ZeroCelsius + 5.0, 1e-9);
  dialog.SetValue(TNewRatingPresenter::rfDTsh, -3.0);
  // The entry of -3 K is raised to 0 instead of being refused.
  EXPECT_EQ(dialog.Value(TNewRatingPresenter::rfDTsh), 0.0) << "no negative superheat";

  // Typed as in the dialog: return gas temperature chosen, -10 °C and 20 °C.
  dialog.SetRGTChosen(true);
  dialog.SetValue(TNewRatingPresenter::rfTe, ZeroCelsius - 10.0);
  // The superheat now follows from the two temperatures, 293.15 K - 263.15 K = 30 K, whatever was
  // entered for it before.
  dialog.SetValue(TNewRatingPresenter::rfRGT, ZeroCelsius + 20.0);
  EXPECT_NEAR(dialog.Value(TNewRatingPresenter::rfDTsh), 30.0, 1e-9);
  EXPECT_TRUE(dialog.OKClicked());

  dialog.SetValue(TNewRatingPresenter::rfRGT, ZeroCelsius - 12.0);
  EXPECT_FALSE(dialog.OKClicked()) << "return gas below the evaporating temperature: the dialog stays open";
  EXPECT_EQ(dialog.FocusField(), TNewRatingPresenter::rfRGT);
  // One message in the whole test so far, so neither the negative superheat nor the first OK
  // raised one.
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(user->Messages[0].Text, "Evaporating temperature larger than return gas temperature!");

  TRating written;
  // Both flags are set explicitly, so a GetRating that overwrote them with true would be noticed.
  written.UserRating = false;
  written.Enabled = false;
  // The limit itself: -10 °C return gas at -10 °C evaporating is a superheat of 0 K.
  dialog.SetValue(TNewRatingPresenter::rfRGT, ZeroCelsius - 10.0);
  EXPECT_TRUE(dialog.OKClicked()) << "equal temperatures are accepted";
  dialog.GetRating(written);
  EXPECT_TRUE(written.TrgtDefined);
  EXPECT_DOUBLE_EQ(written.Trgt, ZeroCelsius - 10.0);
  EXPECT_FALSE(written.UserRating) << "the flags stay as they are";
  EXPECT_FALSE(written.Enabled);
}

TEST(NewRating, ANameMustBeNewInItsCategory) {
  TRatingCategories ratings;
  ratings.AddRating(Rating("Site", "Summer", true));
  ratings.AddRating(Rating("Site", "Winter", true));
  // Category and Name are what is typed. EditSummer opens the dialog on the stored Summer instead
  // of a fresh rating.
  struct Case {
    const char* Category;
    const char* Name;
    bool EditSummer;
    bool Accepted;
    const char* Why;
  } cases[] = {
      {" Site ", "  summer ", false, false, "blanks and letter case do not make another name"},
      {"Other", "Summer", false, true, "the same name in another category"},
      {"Site", "Summer", true, true, "an edited condition keeps its own name"},
      {"Site", "Winter", true, false, "but cannot take another's"},
  };
  for (const Case& c : cases) {
    // A new user for each case, so the count of one message belongs to that case alone.
    test::TScriptedUser user;
    TRating fresh;
    // A reference to the rating held in the list, not a copy, as when the user edits an existing
    // condition.
    TRating& edited = *ratings.GetRating("Site", "Summer");
    TNewRatingPresenter dialog;
    dialog.SetRating(c.EditSummer ? edited : fresh, c.EditSummer, false, &ratings);
    dialog.SetCategory(c.Category);
    dialog.SetName(c.Name);
    EXPECT_EQ(dialog.OKClicked(), c.Accepted) << c.Why;
    if (!c.Accepted) {
      EXPECT_EQ(dialog.FocusField(), TNewRatingPresenter::rfName) << c.Why;
      ASSERT_EQ(user->Messages.size(), 1u) << c.Why;
      EXPECT_EQ(user->Messages[0].Text, "A rating with the specified name already exists!");
    }
  }
}

} // namespace
} // namespace fp
