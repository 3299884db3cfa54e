/*
 * Tests the presenter of the units dialog against a real list of unit sets and a scripted user.
 * The presenter takes the current set from the list in InitUnitSets and holds changed units as
 * shown choices. OKClicked, or a switch to another set, decides what becomes of them: a user's set
 * can take them directly, while a built-in set stays as it is and the choices go into a new set
 * under a name that is asked for. The tests compare the list, the shown units and the exact
 * sequence of questions.
 */
#include "app/CUnitsPresenter.h"

#include <gtest/gtest.h>

#include "session/CUnitConvSet.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// Positions in the list. The three built-in sets come first, so the user's sets start at 3, and a
// set added to the fixture's five gets index 5.
constexpr int SI = 0, American = 2, PlantA = 3, PlantB = 4;

// The built-in sets and two of the user's ("Plant A" current, "Plant B"), both with the
// International units.
struct UnitsPresenter : testing::Test {
  // Must stay the first member: Sets and Presenter are built from its families, and members are
  // initialised in the order of their declaration.
  TUnitController Units;
  TUnitConvSetList Sets{Units.UnitFamilies(), "", "2.0.0.500", 1, false};
  test::TScriptedUser User;
  TUnitsPresenter Presenter{Units.UnitFamilies(), Sets};
  bool Writable = true;
  std::size_t PressureRow = 0;

  UnitsPresenter() {
    for (const char* name : {"Plant A", "Plant B"}) {
      // Kind 1 is the International set. Clearing its standard flag is what turns the copy into a
      // user's set that can be renamed and deleted.
      auto set = CreateStandardUnitSet(Units.UnitFamilies(), 1);
      set->SetStandardSet(false);
      set->SetUnitSetName(name);
      Sets.Add(std::move(set));
    }
    // Set before InitUnitSets, which takes over the current set and fills the rows from it.
    Sets.SetCurrentUnitSetIdx(PlantA);
    // Reads Writable when it is called, so a test may change the flag later.
    Presenter.SettingsWritable = [this] { return Writable; };
    Presenter.InitUnitSets();
    // Invisible families have no row, so the row of a family has to be searched for and is not its
    // enum value.
    for (std::size_t row = 0; row < Presenter.Rows().size(); ++row)
      if (Presenter.Rows()[row].Family == TUnitConvFamilyType::ufPressure)
        PressureRow = row;
  }

  // A pressure unit other than the one shown.
  int OtherPressureUnit() const { return Presenter.ShownUnit(PressureRow) == 0 ? 1 : 0; }
  // A question for a name is recorded as "Name|" followed by the proposed text, so the list shows
  // both the order of the questions and the proposals.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    return texts;
  }
};

TEST_F(UnitsPresenter, OneRowPerVisibleFamilyShowingTheCurrentSet) {
  int visible = 0;
  for (int type = 0; type < NumUnitFamilies; ++type)
    visible += Units.UnitFamilies().GetUnitConvFamily(static_cast<TUnitConvFamilyType>(type)).Visible() ? 1 : 0;
  ASSERT_EQ(static_cast<int>(Presenter.Rows().size()), visible);
  // The strict comparison also rules out two rows for one family.
  for (std::size_t row = 1; row < Presenter.Rows().size(); ++row)
    EXPECT_LT(Presenter.Rows()[row - 1].Family, Presenter.Rows()[row].Family) << "family order";
  const auto& pressure = Presenter.Rows()[PressureRow];
  const TUnitConvFamily& family = Units.UnitFamilies().GetUnitConvFamily(TUnitConvFamilyType::ufPressure);
  // Asserted before the first unit is read by index.
  ASSERT_EQ(static_cast<int>(pressure.Units.size()), family.NumUnits());
  EXPECT_EQ(pressure.Units[0], "[" + family.UnitString(0) + "] " + family.Items(0).Description());
  EXPECT_EQ(Presenter.ShownUnit(PressureRow), Sets.Items(PlantA).GetSelectedUnit(TUnitConvFamilyType::ufPressure));
  EXPECT_EQ(Presenter.Caption(), "Units [Plant A]");
  EXPECT_EQ(Presenter.SelectedSet(), PlantA);
  EXPECT_EQ(Presenter.NameText(), "Plant A") << "a user set's name stands in the name field";
  EXPECT_TRUE(Presenter.RenameEnabled());
  EXPECT_TRUE(Presenter.AddEnabled());
}

TEST_F(UnitsPresenter, AChangedBuiltInSetIsSavedUnderANewNameAndSiIsRefused) {
  Presenter.SetClicked(SI);
  EXPECT_TRUE(User->Messages.empty()) << "nothing shown was changed: no question";
  // For a built-in set the name field is empty, and without a name there is nothing to add.
  EXPECT_EQ(Presenter.NameText(), "");
  EXPECT_FALSE(Presenter.AddEnabled());
  // Taken after the switch to SI, because it depends on the unit shown at that moment.
  const int unit = OtherPressureUnit();
  Presenter.SetShownUnit(PressureRow, unit);

  User->Answers = {true};
  // Replies are used in order. "si" is refused because it matches the built-in SI regardless of
  // case, and the name is asked again with the refused text as the proposal.
  User->Texts = {std::string("si"), std::string("Cold store")};
  EXPECT_TRUE(Presenter.OKClicked());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Save changes?", "Name|My unit set",
                                               "You cannot overwrite one of the predefined unit sets", "Name|si"}));
  // The five sets of the fixture plus the new one, which also becomes the current set.
  ASSERT_EQ(Sets.Count(), 6);
  EXPECT_EQ(Sets.CurrentUnitSetIdx(), 5);
  const TUnitConvSet& added = Sets.Items(5);
  EXPECT_EQ(added.UnitSetName(), "Cold store");
  EXPECT_FALSE(added.StandardSet());
  EXPECT_EQ(added.GetSelectedUnit(TUnitConvFamilyType::ufPressure), unit);
  EXPECT_NE(Sets.Items(SI).GetSelectedUnit(TUnitConvFamilyType::ufPressure), unit) << "the built-in set is untouched";
}

TEST_F(UnitsPresenter, ClosingOnAChangedBuiltInSet) {
  // Save answers "Save changes?", and Name is the reply to the name question, where nullopt means
  // Cancel. Sets is the number expected afterwards: 3 built-in sets, or 4 when one was added. The
  // last case replies with an empty text and still gets the proposed "My unit set".
  struct Case {
    bool Save;
    std::optional<std::string> Name;
    bool Writable;
    bool Closes;
    int Sets;
    std::vector<std::string> Shown;
    const char* Why;
  } cases[] = {
      {false, std::nullopt, true, true, 3, {"Save changes?"}, "No drops the choices"},
      {true, std::nullopt, true, false, 3, {"Save changes?", "Name|My unit set"}, "Cancel on the name keeps it open"},
      {true,
       std::string(""),
       false,
       true,
       4,
       {"Save changes?",
        "Note: your system does not allow storing settings.\nWhen you exit Frostplanner, your changes\nwill be lost.",
        "Name|My unit set"},
       "limited mode warns before the name is asked"},
  };
  for (const Case& c : cases) {
    // Each case gets its own list, without the fixture's plants, so an added set cannot change the
    // count of the next case.
    TUnitController units;
    TUnitConvSetList sets{units.UnitFamilies(), "", "2.0.0.500", 1, false};
    test::TScriptedUser user;
    TUnitsPresenter presenter{units.UnitFamilies(), sets};
    presenter.SettingsWritable = [&c] { return c.Writable; };
    presenter.InitUnitSets();
    for (std::size_t row = 0; row < presenter.Rows().size(); ++row)
      if (presenter.Rows()[row].Family == TUnitConvFamilyType::ufPressure)
        presenter.SetShownUnit(row, presenter.ShownUnit(row) == 0 ? 1 : 0);
    user->Answers = {c.Save};
    user->Texts = {c.Name};
    EXPECT_EQ(presenter.OKClicked(), c.Closes) << c.Why;
    EXPECT_EQ(sets.Count(), c.Sets) << c.Why;
    if (c.Sets == 4) {
      EXPECT_EQ(sets.Items(3).UnitSetName(), "My unit set") << c.Why;
      EXPECT_EQ(sets.CurrentUnitSetIdx(), 3) << c.Why;
    }
    std::vector<std::string> shown;
    for (const auto& message : user->Messages)
      shown.push_back(message.Text);
    // Compares the whole sequence, so an extra question or a warning in the wrong place fails as
    // well.
    EXPECT_EQ(shown, c.Shown) << c.Why;
  }
}

TEST_F(UnitsPresenter, AUserSetKeepsItsChangesWithoutAQuestion) {
  const int unit = OtherPressureUnit();
  Presenter.SetShownUnit(PressureRow, unit);
  EXPECT_TRUE(Presenter.OKClicked());
  EXPECT_TRUE(User->Messages.empty());
  // The unit is written into the set itself, in contrast to a built-in set, where it would go into
  // a new one.
  EXPECT_EQ(Sets.Items(PlantA).GetSelectedUnit(TUnitConvFamilyType::ufPressure), unit);
}

TEST_F(UnitsPresenter, ChoosingAnotherSetWithUnstoredChoicesAsksFirst) {
  struct Case {
    int Answer;  // Yes, No, Cancel
    int Current;
    bool Stored;
    const char* Why;
  } cases[] = {
      {0, PlantB, true, "Yes stores the choices into the user's set, then switches"},
      {1, PlantB, false, "No drops them and switches"},
      {2, PlantA, false, "Cancel stays on the set with the choices shown"},
  };
  for (const Case& c : cases) {
    // Every case starts from Plant A. InitUnitSets also drops choices still on display from the
    // case before.
    Sets.SetCurrentUnitSetIdx(PlantA);
    Presenter.InitUnitSets();
    const int before = Sets.Items(PlantA).GetSelectedUnit(TUnitConvFamilyType::ufPressure);
    const int unit = OtherPressureUnit();
    Presenter.SetShownUnit(PressureRow, unit);
    // Messages add up over the cases, so they are cleared to leave just this case's question.
    User->Messages.clear();
    User->Choices = {c.Answer};
    Presenter.SetClicked(PlantB);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Save changes?"}) << c.Why;
    EXPECT_EQ(Presenter.SelectedSet(), c.Current) << c.Why;
    EXPECT_EQ(Sets.Items(PlantA).GetSelectedUnit(TUnitConvFamilyType::ufPressure), c.Stored ? unit : before) << c.Why;
    // Plant B has the same International units as Plant A had, so after a switch the unit shown is
    // the one from before. After Cancel the unstored choice is still there.
    EXPECT_EQ(Presenter.ShownUnit(PressureRow), c.Current == PlantA ? unit : before) << c.Why;
    // Undoes what the Yes case stored, so that the next case starts with the same unit.
    Sets.Items(PlantA).SetSelectedUnit(TUnitConvFamilyType::ufPressure, before);
  }
}

TEST_F(UnitsPresenter, DeletingTheFirstUserSetMakesAmericanCurrent) {
  User->Answers = {true};
  Presenter.DeleteClicked();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure you want to delete:\nPlant A"});
  EXPECT_EQ(Presenter.SetNames(), (std::vector<std::string>{"SI", "International", "American", "Plant B"}));
  // The set before the deleted one becomes current, index 2, and not Plant B, which moved up to
  // index 3.
  EXPECT_EQ(Presenter.SelectedSet(), American);
  EXPECT_EQ(Presenter.Caption(), "Units [American]");
  EXPECT_EQ(Presenter.ShownUnit(PressureRow), Sets.Items(American).GetSelectedUnit(TUnitConvFamilyType::ufPressure));
  EXPECT_FALSE(Presenter.DeleteEnabled()) << "a built-in set cannot be deleted";
  EXPECT_FALSE(Presenter.RenameEnabled());

  // A Yes is ready, so the unchanged count cannot come from a refused question.
  User->Answers = {true};
  Presenter.DeleteClicked();
  EXPECT_EQ(Sets.Count(), 4) << "the command does nothing on a built-in set";
}

TEST_F(UnitsPresenter, DeleteAnsweredNoKeepsTheSet) {
  User->Answers = {false};
  Presenter.DeleteClicked();
  EXPECT_EQ(Sets.Count(), 5);
  EXPECT_EQ(Presenter.SelectedSet(), PlantA);
}

TEST_F(UnitsPresenter, RenameAndOverwrite) {
  User->Texts = {std::string(" Cellar ")};
  Presenter.RenameClicked();
  // The blanks around the typed name are removed, and the name field and the caption follow the
  // stored name.
  EXPECT_EQ(Sets.Items(PlantA).UnitSetName(), "Cellar");
  EXPECT_EQ(Presenter.NameText(), "Cellar");
  EXPECT_EQ(Presenter.Caption(), "Units [Cellar]");

  // The name field holds the user set's name: adding asks to overwrite it.
  const int unit = OtherPressureUnit();
  Presenter.SetShownUnit(PressureRow, unit);
  User->Messages.clear();
  // Choice 0 is Yes.
  User->Choices = {0};
  Presenter.AddClicked();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Overwrite existing unit set:\n    Cellar?"});
  // Overwriting changes Plant A in place, so the number of sets stays at 5.
  EXPECT_EQ(Sets.Count(), 5);
  EXPECT_EQ(Sets.Items(PlantA).GetSelectedUnit(TUnitConvFamilyType::ufPressure), unit);
}

} // namespace
} // namespace fp
