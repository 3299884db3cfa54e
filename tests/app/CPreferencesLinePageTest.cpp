/*
 * Drives the preferences page for line components through its methods, with no window shown. The
 * fixture loads the session's current set into the page; a test then changes check boxes, tree
 * nodes or numbers, saves the page into a copy of the set and checks the fields there. Messages to
 * the user are caught and compared word for word, and an empty list shows that a change was
 * silent. The tests cover the family tree, the rule that one pipe and one connection standard must
 * remain, the limits of the numbers and the check made before storing.
 */
#include "app/CPreferencesLinePage.h"

#include <gtest/gtest.h>

#include "PreferencePagesTestSupport.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

using L = TPreferencesLinePage;
using TSel = TACComponentSelectionType;

const char* const OneConnection = "You have to select at least one steel or copper connection.";
const char* const OnePipe = "You have to select at least one steel or copper pipe.";

// The order of the members matters: the page is built from the session's context, and User has to
// stand ready before the constructor loads the set, because loading can already raise messages.
struct LinePage : testing::Test {
  test::TPagesSession Session;
  test::TScriptedUser User;
  L Page{Session.Context()};

  LinePage() { Page.LoadPreferences(Session.Current()); }
  std::vector<std::string> Texts() const { return test::MessageTexts(User); }
  // Lists groups and families in one flat sequence, in tree order. Which group a family belongs to
  // is told by its FParent, not by this list.
  std::vector<std::string> NodeTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < Page.Nodes().Count(); ++i)
      texts.push_back(Page.Nodes().Items(i).FText);
    return texts;
  }
  int Node(TSel Type, const std::string& Family) const { return Page.Nodes().IndexOfFamily(Type, Family); }
  // Returns the index of the group's own node, or -1 when the tree shows no such group.
  int Group(TSel Type) const {
    for (int i = 0; i < Page.Nodes().Count(); ++i)
      if (Page.Nodes().Items(i).FIsCategory && Page.Nodes().Items(i).FSelType == Type)
        return i;
    return -1;
  }
  // Saves into a fresh copy each time, so the session's set stays as it was and a second call
  // doesn't build on the first. Fields the page doesn't write keep the values of the current set.
  std::unique_ptr<TPreferences> Stored() {
    auto set = Session.Current().CreateCopy();
    Page.SavePreferences(*set);
    return set;
  }
  // Looks in the stored set, not in the tree, so it also finds families that the page hides. The
  // name must match exactly, and the returned reference is good only as long as Set lives.
  static const TACSelectedFamily& Family(const TPreferences& Set, TSel Type, const std::string& Name) {
    const TACSelectedFamilies& group = Set.FACSelectedFamiliesList->GetItems(static_cast<int>(Type));
    for (int i = 0; i < group.Count(); ++i)
      if (group.Items(i).FamilyName == Name)
        return group.Items(i);
    // There is no family to refer to, so the helper throws, which GoogleTest reports as a failure
    // of the running test.
    throw std::runtime_error("no family " + Name);
  }
};

TEST_F(LinePage, TheTreeShowsTheFamiliesTheUserMaySee) {
  // The check valves are open to particular customers only: no group. The family whose valves are
  // all discontinued waits for "Include discontinued products".
  EXPECT_EQ(NodeTexts(), (std::vector<std::string>{"Solenoid valves", "Solenoid C", "Solenoid I",
                                                   "Stop and shut off valves", "Stop"}));
  EXPECT_EQ(Group(TSel::stCheckValve), -1);
  // A family's FParent is the index of its group node in the same list.
  EXPECT_EQ(Page.Nodes().Items(Node(TSel::stSolenoidValve, "solenoid i")).FParent, Group(TSel::stSolenoidValve))
      << "families are found without regard to case";

  // The box takes effect at once, without loading again. The discontinued family joins its group
  // after the others, and its name is shown in parentheses.
  Page.SetBox(L::lbIncludeObsolete, true);
  EXPECT_EQ(NodeTexts(), (std::vector<std::string>{"Solenoid valves", "Solenoid C", "Solenoid I", "(Solenoid Old)",
                                                   "Stop and shut off valves", "Stop"}));
  std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_TRUE(Family(*stored, TSel::stSolenoidValve, "Solenoid Old").Selected);
  // PrefVisible records whether the page showed the family, apart from whether it was selected.
  EXPECT_TRUE(Family(*stored, TSel::stSolenoidValve, "Solenoid Old").PrefVisible);

  // Stored with the box clear, the hidden family is not selected; so are the families of a
  // hidden group.
  Page.SetBox(L::lbIncludeObsolete, false);
  stored = Stored();
  EXPECT_FALSE(Family(*stored, TSel::stSolenoidValve, "Solenoid Old").Selected);
  EXPECT_FALSE(Family(*stored, TSel::stSolenoidValve, "Solenoid Old").PrefVisible);
  EXPECT_TRUE(Family(*stored, TSel::stSolenoidValve, "Solenoid C").Selected);
  EXPECT_FALSE(Family(*stored, TSel::stCheckValve, "Check Special").Selected);
  // The same is stored for the whole group: FVisible is true for the group in the tree and false
  // for the hidden check valves.
  EXPECT_TRUE(stored->FACSelectedFamiliesList->GetItems(static_cast<int>(TSel::stSolenoidValve)).FVisible);
  EXPECT_FALSE(stored->FACSelectedFamiliesList->GetItems(static_cast<int>(TSel::stCheckValve)).FVisible);
}

TEST_F(LinePage, AGroupFollowsItsFamiliesAndPassesItsCheckOn) {
  // Checking nodes doesn't add or remove any, so this index stays good for the whole test.
  const int solenoids = Group(TSel::stSolenoidValve);
  EXPECT_EQ(Page.NodeState(solenoids), TCheckState::csChecked);
  Page.SetNodeChecked(Node(TSel::stSolenoidValve, "Solenoid C"), false);
  // One of two families is still checked, so the group is mixed; with both cleared below it
  // becomes unchecked.
  EXPECT_EQ(Page.NodeState(solenoids), TCheckState::csMixed);
  Page.SetNodeChecked(Node(TSel::stSolenoidValve, "Solenoid I"), false);
  EXPECT_EQ(Page.NodeState(solenoids), TCheckState::csUnchecked);
  // A check set on the group goes down to both families, and clearing it does the same.
  Page.SetNodeChecked(solenoids, true);
  EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid C")), TCheckState::csChecked);
  EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid I")), TCheckState::csChecked);
  Page.SetNodeChecked(solenoids, false);
  // The temporary set from Stored() lives to the end of this statement, so the reference into it
  // may still be read here.
  EXPECT_FALSE(Family(*Stored(), TSel::stSolenoidValve, "Solenoid I").Selected);
  EXPECT_EQ(Page.NodeState(Group(TSel::stStopValve)), TCheckState::csChecked) << "other groups keep theirs";
}

TEST_F(LinePage, IncludingDiscontinuedProductsKeepsTheCheckMarksMadeSinceLoading) {
  Page.SetNodeChecked(Node(TSel::stSolenoidValve, "Solenoid C"), false);
  Page.SetBox(L::lbIncludeObsolete, true);
  // The discontinued family is cleared, then hidden and shown again. Its mark must survive the
  // time in which it has no node in the tree.
  Page.SetNodeChecked(Node(TSel::stSolenoidValve, "Solenoid Old"), false);
  Page.SetBox(L::lbIncludeObsolete, false);
  Page.SetBox(L::lbIncludeObsolete, true);
  // The nodes are looked up again because the box changes which families are in the tree, and with
  // that their indices.
  EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid C")), TCheckState::csUnchecked);
  EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid Old")), TCheckState::csUnchecked);
  std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_FALSE(Family(*stored, TSel::stSolenoidValve, "Solenoid C").Selected);
  EXPECT_TRUE(Family(*stored, TSel::stSolenoidValve, "Solenoid I").Selected);
  EXPECT_TRUE(stored->FIncludeDiscontinued);
}

TEST_F(LinePage, QuickChoicesByTheFamiliesUsage) {
  // Each case names one of the page's quick choices as a pointer to a member function, with the
  // state expected afterwards.
  struct TCase {
    void (L::*Choice)();
    bool SolenoidC, SolenoidI, Stop, Steel, Copper, ValveStation;
  };
  const TCase cases[] = {
      {&L::SelectCommercial, true, false, false, false, true, false},
      {&L::SelectIndustrial, false, true, true, true, false, true},
      {&L::SelectAll, true, true, true, true, true, true},
  };
  // The choices run on one page without loading in between, so each has to clear what the one
  // before had set: the industrial choice must uncheck Solenoid C and the copper boxes.
  for (const TCase& c : cases) {
    (Page.*c.Choice)();
    EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid C")) == TCheckState::csChecked, c.SolenoidC);
    EXPECT_EQ(Page.NodeState(Node(TSel::stSolenoidValve, "Solenoid I")) == TCheckState::csChecked, c.SolenoidI);
    EXPECT_EQ(Page.NodeState(Node(TSel::stStopValve, "Stop")) == TCheckState::csChecked, c.Stop);
    for (L::TBox steel : {L::lbSteelDINButtWeld, L::lbStainlessDINButtWeld, L::lbSteelPipeANSI, L::lbStainlessPipeDIN})
      EXPECT_EQ(Page.Box(steel), c.Steel);
    for (L::TBox copper : {L::lbCopperDINSoldering, L::lbCopperANSISoldering, L::lbCopperPipeDIN, L::lbCopperPipeANSI})
      EXPECT_EQ(Page.Box(copper), c.Copper);
    EXPECT_EQ(Page.Box(L::lbIncQVZ), c.ValveStation);
  }
  // Going from copper to steel swaps all standards, yet the rule of the last connection and pipe
  // must not step in halfway.
  EXPECT_TRUE(User.Messages.empty()) << "the standard rules stay quiet";
}

TEST_F(LinePage, TheLastConnectionAndTheLastPipeStandardStay) {
  // The industrial choice leaves the copper boxes clear, so the steel and stainless boxes alone
  // keep the rule satisfied.
  Page.SelectIndustrial();
  // Three of four connections and then two of three pipes are cleared. One of each remains, so
  // nothing is reported yet.
  for (L::TBox box : {L::lbSteelDINButtWeld, L::lbSteelANSIButtWeld, L::lbSteelANSISocketWeld})
    Page.SetBox(box, false);
  for (L::TBox box : {L::lbSteelPipeDIN, L::lbSteelPipeANSI})
    Page.SetBox(box, false);
  EXPECT_TRUE(User.Messages.empty());
  // This is the last connection. Clearing it is undone at once and the user is told; the same goes
  // for the last pipe below.
  Page.SetBox(L::lbStainlessDINButtWeld, false);
  EXPECT_TRUE(Page.Box(L::lbStainlessDINButtWeld)) << "checked again";
  Page.SetBox(L::lbStainlessPipeDIN, false);
  EXPECT_TRUE(Page.Box(L::lbStainlessPipeDIN));
  EXPECT_EQ(Texts(), (std::vector<std::string>{OneConnection, OnePipe}));

  // A set without any pipe or connection standard gets the first of each back on loading.
  auto none = Session.Current().CreateCopy();
  none->FSteelPipeDIN = none->FSteelPipeANSI = none->FStainlessPipeDIN = none->FCopperPipeDIN =
      none->FCopperPipeANSI = false;
  none->FSteelDINButtWeld = none->FSteelANSIButtWeld = none->FSteelANSISocketWeld = none->FStainlessDINButtWeld =
      none->FCopperDINSoldering = none->FCopperANSISoldering = false;
  // Cleared so that the list below holds what loading alone reports.
  User.Messages.clear();
  Page.LoadPreferences(*none);
  EXPECT_TRUE(Page.Box(L::lbSteelPipeDIN));
  EXPECT_TRUE(Page.Box(L::lbSteelDINButtWeld));
  // Loading checks the pipes before the connections, so the messages come in the opposite order to
  // those above.
  EXPECT_EQ(Texts(), (std::vector<std::string>{OnePipe, OneConnection}));
}

TEST_F(LinePage, AdvancedValuesAsEnteredAndAsStored) {
  // Entered is in the unit of the page and Stored in that of the set. Taken is what SetValue
  // returns, and Into points to the field of the set that receives the value.
  struct TCase {
    L::TNumberField Field;
    double Entered;
    bool Taken;
    double Stored;
    double TPreferences::*Into;
    const char* Why;
  };
  // A refused entry must leave the loaded value in place, so this is what those cases expect to be
  // stored.
  const double etaIs = Session.Current().FDefaultEtaIs;
  // Most limits pull a value in, but an efficiency of 0 or less is refused. Percent fields are
  // divided by 100 on the way to the set: 3 becomes 0.03, and 120 is cut to 100 % and stored as
  // 1.0. The EXV load keeps its percent, so 90 stays 90.
  const TCase cases[] = {
      {L::lfDefEtaIs, 0.5, true, 0.5, &TPreferences::FDefaultEtaIs, "an isentropic efficiency of 0.5"},
      {L::lfDefEtaIs, 5.0, true, 1.0, &TPreferences::FDefaultEtaIs, "above 1 pulled back to 1"},
      {L::lfDefEtaIs, 0.0, false, etaIs, &TPreferences::FDefaultEtaIs, "0 refused: the cycle divides by it"},
      {L::lfDefEtaIs, -0.2, false, etaIs, &TPreferences::FDefaultEtaIs, "below 0 refused"},
      {L::lfDefEtaIs, 0.001, true, 0.01, &TPreferences::FDefaultEtaIs, "a tiny efficiency pulled to 0.01"},
      {L::lfDeffQAC, 3.0, true, 0.03, &TPreferences::FDefaultfQ_AC, "heat loss in percent"},
      {L::lfDefOpeningDegree, 75.0, true, 0.75, &TPreferences::FDefaultOpeningDegree, "opening degree in percent"},
      {L::lfDefOpeningDegreeQVZ, 120.0, true, 1.0, &TPreferences::FDefaultOpeningDegreeQVZ, "at most 100 %"},
      {L::lfSelectionCapEXV, 90.0, true, 90.0, &TPreferences::FDefaultSelectionCapEXV, "load kept in percent"},
      {L::lfDefSteelRoughness, 0.5, true, 0.01, &TPreferences::FDefaultSteelRoughness, "roughness at most 10 mm"},
      {L::lfMaximumVelocity, 5.0, true, 10.0, &TPreferences::FMaximumVelocity, "velocity limit at least 10 m/s"},
      {L::lfMaxTDisc, 400.0, true, 400.0, &TPreferences::FMaxTDisc, "discharge limit"},
  };
  for (const TCase& c : cases) {
    User.Messages.clear();
    // Loading again undoes the case before. Without it a refused 0 would leave the 1.0 of the
    // previous case, not the set's own efficiency.
    Page.LoadPreferences(Session.Current());
    EXPECT_EQ(Page.SetValue(c.Field, c.Entered), c.Taken) << c.Why;
    EXPECT_DOUBLE_EQ((*Stored()).*c.Into, c.Stored) << c.Why;
    // Pulling a value onto its limit is silent; a refusal brings exactly one message.
    EXPECT_EQ(Texts(), c.Taken ? std::vector<std::string>{}
                               : std::vector<std::string>{"The default isentropic efficiency must be greater than 0."})
        << c.Why;
  }
}

TEST_F(LinePage, TheReynoldsNumbersAndTheOtherFields) {
  EXPECT_FALSE(Page.CheckPreferences().has_value());
  Page.SetValue(L::lfReLaminar, 3000.0);
  // Equal numbers fail the check too, so the turbulent limit must lie above the laminar one.
  // SetValue itself doesn't compare the two fields.
  Page.SetValue(L::lfReTurbulent, 3000.0);
  const std::optional<TPreferencesCheckFailure> failure = Page.CheckPreferences();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Message, "Laminar Reynolds number cannot be larger than turbulent Reynolds number.");
  // The failure carries the name of the control to go to, so the caller can put the focus there.
  EXPECT_EQ(failure->FocusControl, "EditReLaminar");

  Page.SetValue(L::lfReTurbulent, 4000.0);
  Page.SetMaxNumCurvePts(5);
  Page.SetBox(L::lbAutoInternalReducerExpander, false);
  Page.SetBox(L::lbShowPerformanceDetails, false);
  Page.SetBox(L::lbIncQVZ, false);
  const std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_DOUBLE_EQ(stored->FReLaminar, 3000.0);
  EXPECT_DOUBLE_EQ(stored->FReTurbulent, 4000.0);
  EXPECT_EQ(stored->FMaxNumCurvePts, 10) << "at least 10 points";
  EXPECT_FALSE(stored->FAutoInternalReducerExpander);
  // This box wasn't touched, which shows that the internal and external settings are stored apart.
  EXPECT_TRUE(stored->FAutoExternalReducerExpander);
  EXPECT_FALSE(stored->FShowPerformanceDetails);
  EXPECT_FALSE(stored->FIncludeQVZ);
}

// Goes through all sets of the session, not just the current one. Values that the page shows in
// percent have to come back equal as well.
TEST_F(LinePage, AnUnchangedSetIsStoredAsItWas) {
  for (int i = 0; i < Session.List().Count(); ++i) {
    const TPreferences& set = Session.List().Items(i);
    Page.LoadPreferences(set);
    auto stored = set.CreateCopy();
    Page.SavePreferences(*stored);
    EXPECT_TRUE(stored->IsEqual(set)) << set.FPreferenceName;
  }
}

} // namespace
} // namespace fp
