// The rules of the system, line and refrigerant picker, driven without widgets: a fake session
// offers system types and refrigerants, a fake conditions frame records what it is told, and the
// selection is a line selection made in the test over the property library of the program folder.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LineFrameTestSupport.h"
#include "equations/CExpansionValve.h"
#include "equations/CSolenoidValve.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/line/UOperatingConditionsContract.h"
#include "ui/line/USystemLineRefrigerantLogic.h"

namespace fp {
namespace {

using enum TLineType;

// Drives TSystemLineRefrigerantPresenter through fakes on its three sides: the session that offers
// choices, the conditions frame that is told of changes, and the view that shows them. A test
// opens a page on a selection, calls the presenter as the widgets would, and then compares the
// presenter's state, the selection and what the fakes recorded. Opening has an order: Loaded, the
// selection given to the frame, SetOpCond, InitFrame, SetOperatingConditions. Several tests open a
// second presenter on the same selection to prove that what was saved shows the same page again.
class TFakePickerSession final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType SystemType) const override { return !Excluded.contains(SystemType); }
  std::vector<TPickerRefrigerant> Refrigerants() const override { return List; }
  // The selection is ignored, so a refrigerant in NotOffered is withheld from whatever selection
  // the test opens.
  bool RefrigerantOffered(const TACSelectionLine&, const std::string& RNum) const override {
    return !NotOffered.contains(RNum);
  }

  std::set<TSystemType> Excluded;
  // Pairs of the number a refrigerant is found by and the text shown in the box. R744 stands last,
  // which one test uses to remove it with pop_back.
  std::vector<TPickerRefrigerant> List{{"R134a", "R134a"}, {"R404A", "R404A"}, {"R717", "R717 (Ammonia)"},
                                       {"R744", "R744 (Carbon dioxide)"}};
  std::set<std::string> NotOffered;
};

// Records what the picker tells it; takes a refrigerant as the subcritical frame does.
class TFakeConditionsFrame final : public IOperatingConditionsFrame {
public:
  double MaxDP() override { return 0.0; }
  int OpCondHeight() override { return 0; }
  void GetOperatingConditions(TSystemType) override {}
  void SetOperatingConditions() override {}
  void AddOperatingConditionsToReport(TSystemType, TColumnBand&) override {}
  void UpdateSelectedLine(TSystemType SystemType) override { Lines.push_back(SystemType); }
  // The call is recorded before it is judged, so a refused refrigerant still counts in
  // Refrigerants. A refusal fills RefrigErr and leaves the selection as it was; acceptance writes
  // the new refrigerant into the selection line, which must have been set on the frame beforehand.
  bool UpdateRefrigerant(bool IsTrans, const std::string& OldRNum, const std::string& NewRNum,
                         std::string& RefrigErr) override {
    Refrigerants.push_back({IsTrans, OldRNum, NewRNum});
    if (NewRNum == Refuse) {
      RefrigErr = "no equation of state";
      return false;
    }
    SelectionLine()->OperatingConditions().SetRefrigerant(NewRNum);
    return true;
  }
  void UpdateCalculationResults() override {}
  void UpdateCBWidths() override {}

  struct TCall {
    bool IsTrans;
    std::string Old, New;
  };
  // The system passed with each line update, oldest first, so back() is the latest thing the frame
  // heard.
  std::vector<TSystemType> Lines;
  std::vector<TCall> Refrigerants;
  std::string Refuse;
};

// Keeps the last value the presenter sent for each part of the page and draws nothing. A repeated
// call overwrites the earlier one, so tests that look for a new call reset the field, or the whole
// view, first.
class TFakePickerView final : public ISystemLineRefrigerantView {
public:
  void SetSystemItems(const std::vector<std::string>& Items) override { SystemItems = Items; }
  void SetSystemIndex(int Index) override { SystemIndex = Index; }
  void SetSystemEnabled(bool Enabled) override { SystemEnabled = Enabled; }
  void SetRefrigerantItems(const std::vector<std::string>& Items, int Count) override {
    RefrigerantItems = Items;
    DropDownCount = Count;
  }
  void SetRefrigerantIndex(int Index) override { RefrigerantIndex = Index; }
  void SetRefrigerantEnabled(bool Enabled) override { RefrigerantEnabled = Enabled; }
  void SetDiagramHintVisible(bool Visible) override { DiagramHint = Visible; }
  void SetLineLabelVisible(bool Visible) override { LineLabel = Visible; }
  void SetSelectedLineCaption(TSystemType SystemType, int LineIndex) override {
    CaptionSystem = SystemType;
    CaptionLine = LineIndex;
  }
  void ShowPicture(TSystemType SystemType, int LineIndex, TPickerLabel Label, TLblType Kind) override {
    PictureSystem = SystemType;
    PictureLine = LineIndex;
    PictureLabel = Label;
    PictureKind = Kind;
  }
  void ClearMouseMoveLabel() override { MouseMoveCleared = true; }

  std::vector<std::string> SystemItems;
  int SystemIndex = -1;
  bool SystemEnabled = true;
  std::vector<std::string> RefrigerantItems;
  int DropDownCount = 0;
  int RefrigerantIndex = -1;
  bool RefrigerantEnabled = true;
  bool DiagramHint = true;
  bool LineLabel = false;
  // Stays -1 until a caption is set, so a test can tell that no line was named under the diagram.
  int CaptionLine = -1;
  TSystemType CaptionSystem = TSystemType::stNone;
  TSystemType PictureSystem = TSystemType::stNone;
  int PictureLine = -1;
  TPickerLabel PictureLabel = TPickerLabel::plLine;
  TLblType PictureKind = TLblType::ltSelected;
  bool MouseMoveCleared = false;
};

// Checks the two tables against each other: a system and an index give a line type, and the line
// type gives the index back without needing the system. Index 2 is the liquid line in a dry system
// and the receiver inlet line in the transcritical one, yet both types lead back to 2.
TEST(PickerLines, IndexAndLineTypeTables) {
  struct TCase {
    TSystemType System;
    int Index;
    TLineType Line;
  } cases[] = {
      {TSystemType::stDry, 1, ltDischargeLine},          {TSystemType::stDry, 2, ltLiquidLine},
      {TSystemType::stPump, 4, ltLiquidFeedLine},        {TSystemType::stGravity, 5, ltWetReturnLine},
      {TSystemType::stDry, 6, ltHotgasBypassLine},       {TSystemType::stPumpDefrost, 1, ltCommonHGDefrostLine},
      {TSystemType::stGravityDefrost, 3, ltHGDefrostDrainLine}, {TSystemType::stPumpDefrost, 4, ltNone},
      {TSystemType::stTranscritical, 2, ltTCReceiverInLine}, {TSystemType::stTranscritical, 8, ltTCSuctionLineLT},
      {TSystemType::stDry, 0, ltNone},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(PickerLineType(c.System, c.Index), c.Line) << static_cast<int>(c.System) << "/" << c.Index;
    // Several pairs end in ltNone, such as index 0 in a dry system and index 4 in a pump defrost
    // system, so there is no single index to go back to.
    if (c.Line != ltNone) {
      EXPECT_EQ(PickerLineIndex(c.Line), c.Index);
    }
  }
  EXPECT_EQ(PickerLineIndex(ltIntTwoPhaseLine), 2) << "internal lines show as the line they lie in";
  EXPECT_EQ(PickerLineIndex(ltHGDefIntDrainOutLine), 3);
  EXPECT_EQ(PickerLineIndex(ltIntHotgasBypassInLine), 6);
  EXPECT_EQ(PickerLineIndex(ltTCGascoolerOutLine), 1);
}

// Builds a presenter over the fakes for each test and counts its two notifications. The fakes are
// members and live through the whole test, while the scope and the presenter are made in SetUp
// once the base has succeeded.
class Picker : public test::TWithLineSelection {
protected:
  void SetUp() override {
    test::TWithLineSelection::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it has to be looked
    // for here. The test body is then skipped, but TearDown still runs; resetting an empty scope
    // and a null presenter does no harm.
    if (HasFatalFailure())
      return;
    // The presenter is constructed with the view alone, so the fake session has to reach it
    // through this scope, which is therefore opened first and closed after the presenter is gone.
    Scope.emplace(Session);
    Presenter = std::make_unique<TSystemLineRefrigerantPresenter>(View);
    // Opening a page can raise these notifications as well, so a test that wants an exact count
    // sets its counter to zero after opening.
    Presenter->OnNewLineSelected = [this] { ++NewLines; };
    Presenter->OnSystemChanged = [this] { ++SystemChanges; };
  }
  void TearDown() override {
    Presenter.reset();
    Scope.reset();
    test::TWithLineSelection::TearDown();
  }

  // The screen's order: load, bind the selection, tell the frame, show the selection.
  TACSelectionLine& Open(TSystemType System, TLineType Line, const std::string& Refrigerant) {
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(System, Line, Refrigerant, -10.0, 30.0);
    // The frame needs the selection before the presenter gets the frame, because the fake writes
    // an accepted refrigerant straight into its selection line.
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    Presenter->InitFrame(selection);
    Presenter->SetOperatingConditions();
    return selection;
  }
  // The page of a component of its own, in R717, opened on a new selection or a saved one.
  TACSelectionLine& OpenPage(TACComponentSelectionType Component, TSystemType System, TLineType Line,
                             bool Stored = false, bool Products = false) {
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(System, Line, "R717", -30.0, 35.0);
    selection.SingleComponentSelection = true;
    selection.SingleComponentSelectionType = Component;
    // Products have to be in place before InitFrame, which decides by them how the page opens: a
    // thermostatic valve in a pump defrost system keeps that system with a product and falls back
    // to plain pump circulation without one, unless the page is a stored one.
    if (Products)
      AddProduct(selection, Component);
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    // Stored tells InitFrame that the selection was saved before, so a hot-gas defrost system is
    // kept even where no product is held.
    Presenter->InitFrame(selection, Stored);
    Presenter->SetOperatingConditions();
    return selection;
  }
  // A product in the line, so that changes ask first.
  void AddProduct(TACSelectionLine& Selection, TACComponentSelectionType Type) {
    auto position = std::make_unique<TACComponentSelection>();
    // Two valve equations serve here: a solenoid valve for its own type and an expansion valve for
    // whatever else is asked for. Type is passed on unchanged, so the product still counts as
    // thermostatic, electronic and so on.
    if (Type == TACComponentSelectionType::stSolenoidValve)
      position->SelectQVZModule(TSolenoidValve(), Type);
    else
      position->SelectQVZModule(TExpansionValve(), Type);
    Selection.Add(std::move(position));
  }
  // The page opened again on the selection as saved; the page's own presenter keeps the frame.
  void OpenAgain(TSystemLineRefrigerantPresenter& Reopened, TACSelectionLine& Saved) {
    // Works on the same selection object and not on a copy, so whatever reopening changes in it is
    // visible to the caller's later checks. The frame must already hold that selection, since it
    // is set again only after the second presenter has finished.
    Reopened.Loaded();
    Reopened.SetOpCond(&Frame);
    Reopened.InitFrame(Saved, true);
    Reopened.SetOperatingConditions();
    Frame.SetSelectionLine(&Saved);
    Presenter->SetOpCond(&Frame);
  }
  // The position in the box and not the enum value, because excluded systems shift the entries. A
  // type that is not listed gives the number of entries, one past the last, so callers ask for
  // listed systems.
  int SystemEntry(TSystemType Type) {
    const auto& types = Presenter->SystemTypes();
    return static_cast<int>(std::find(types.begin(), types.end(), Type) - types.begin());
  }
  // Looked up by RNum, as the shown text can differ: "R717" is displayed as "R717 (Ammonia)".
  // Gives -1 when the refrigerant is not in the presenter's list.
  int RefrigerantEntry(const std::string& RNum) {
    const auto& list = Presenter->Refrigerants();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].RNum == RNum)
        return static_cast<int>(i);
    return -1;
  }

  TFakePickerSession Session;
  std::optional<TScopedPickerSession> Scope;
  TFakeConditionsFrame Frame;
  TFakePickerView View;
  std::unique_ptr<TSystemLineRefrigerantPresenter> Presenter;
  int NewLines = 0;
  int SystemChanges = 0;
};

TEST_F(Picker, TheSystemBoxListsTheIncludedSystemsInItsOrder) {
  // Leaving out plain gravity must not take the gravity hot-gas defrost system with it; five names
  // remain, and Loaded fills the box before there is a selection.
  Session.Excluded = {TSystemType::stGravity};
  Presenter->Loaded();
  EXPECT_EQ(View.SystemItems,
            (std::vector<std::string>{"Dry", "Pump", "Transcritical", "Hot gas defrost, pump", "Hot gas defrost, gravity"}));
}

TEST_F(Picker, ASelectionWhoseSystemTheSetLeavesOutKeepsItsSystem) {
  Session.Excluded = {TSystemType::stGravity};
  TACSelectionLine& selection = Open(TSystemType::stGravity, ltSuctionLine, "R717");
  EXPECT_EQ(Presenter->SystemType(), TSystemType::stGravity);
  EXPECT_EQ(View.SystemItems[static_cast<std::size_t>(View.SystemIndex)], "Gravity");
  // The excluded system is put back for this selection, after Dry at 0 and Pump at 1, not appended
  // at the end.
  EXPECT_EQ(View.SystemIndex, 2) << "at its place in the order";
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stGravity);
}

TEST_F(Picker, TranscriticalSelectsR744AndLocksTheRefrigerantUntilItIsLeft) {
  TACSelectionLine& selection = Open(TSystemType::stDry, ltLiquidLine, "R134a");
  EXPECT_EQ(Presenter->SelectedLine(), 2);
  // Choosing this system brings a refrigerant with it: the frame is asked to go from R134a to R744
  // with IsTrans set, and the box is locked on R744 because the system runs on nothing else here.
  Presenter->SystemChanged(SystemEntry(TSystemType::stTranscritical));
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stTranscritical);
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R744");
  EXPECT_EQ(View.RefrigerantIndex, RefrigerantEntry("R744"));
  EXPECT_FALSE(View.RefrigerantEnabled);
  // Opening has told the frame of refrigerants too, or may have, so the last call is the one
  // examined; the assertion keeps back() from being called on an empty vector.
  ASSERT_FALSE(Frame.Refrigerants.empty());
  const auto& call = Frame.Refrigerants.back();
  EXPECT_TRUE(call.IsTrans);
  EXPECT_EQ(call.Old, "R134a");
  EXPECT_EQ(call.New, "R744");
  EXPECT_EQ(SystemChanges, 1);
  EXPECT_EQ(Presenter->SelectedLine(), 0) << "a new system starts without a line";

  // Going back to a dry system releases the box. The test does not ask which refrigerant is
  // selected then.
  Presenter->SystemChanged(SystemEntry(TSystemType::stDry));
  EXPECT_TRUE(View.RefrigerantEnabled);
}

TEST_F(Picker, WithoutR744TheTranscriticalSystemIsRefusedAndTheFirstEntryTaken) {
  // Removes R744, the last entry of the fake list, before the page is loaded.
  Session.List.pop_back();
  TACSelectionLine& selection = Open(TSystemType::stPump, ltLiquidLine, "R717");
  Presenter->SystemChanged(SystemEntry(TSystemType::stTranscritical));
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "Selected product type not allowed in transcritical systems");
  // The refusal does not return to the pump system the page came from: the first entry of the box,
  // Dry at index 0, is taken, and that is written to the selection too. R717 is kept because the
  // refrigerant change never went through.
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stDry);
  EXPECT_EQ(View.SystemIndex, 0);
  EXPECT_TRUE(View.RefrigerantEnabled);
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R717");
}

TEST_F(Picker, AWetReturnLineInADrySystemSwitchesToPumpCirculation) {
  TACSelectionLine& selection = Open(TSystemType::stDry, ltLiquidLine, "R717");
  Presenter->SelectLine(ltWetReturnLine);
  EXPECT_EQ(Presenter->SystemType(), TSystemType::stPump);
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stPump);
  EXPECT_EQ(Presenter->SelectedLine(), 5);
  EXPECT_EQ(selection.Line().LineType(), ltWetReturnLine);
  ASSERT_FALSE(Frame.Lines.empty());
  EXPECT_EQ(Frame.Lines.back(), TSystemType::stPump);
}

TEST_F(Picker, DecliningTheQuestionRestoresTheEntryAndKeepsTheProducts) {
  TACSelectionLine& selection = Open(TSystemType::stDry, ltLiquidLine, "R134a");
  AddProduct(selection, TACComponentSelectionType::stSolenoidValve);
  // One answer for each of the three attempts below: the system, the refrigerant and the click on
  // another line. The product added above is what makes the presenter ask.
  User.Answers = {false, false, false};

  Presenter->SystemChanged(SystemEntry(TSystemType::stPump));
  EXPECT_EQ(View.SystemIndex, SystemEntry(TSystemType::stDry));
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stDry);

  // The count is taken after opening, so the comparison shows what the declined change added,
  // which must be nothing.
  const std::size_t told = Frame.Refrigerants.size();
  Presenter->RefrigerantChanged(RefrigerantEntry("R404A"));
  EXPECT_EQ(View.RefrigerantIndex, RefrigerantEntry("R134a"));
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R134a");
  EXPECT_EQ(Frame.Refrigerants.size(), told) << "the frame hears nothing";

  Presenter->MouseEnter();
  Presenter->MouseMove(40, 20);
  const int hovered = Presenter->HoverLine();
  ASSERT_GT(hovered, 0);
  ASSERT_NE(hovered, 2);
  Presenter->Click();
  EXPECT_EQ(Presenter->SelectedLine(), 2);
  EXPECT_EQ(selection.Line().LineType(), ltLiquidLine);

  EXPECT_EQ(selection.Count(), 1) << "the product stays";
  // One message for each declined change. The system question has its own text, while line and
  // refrigerant changes share the other.
  ASSERT_EQ(User.Messages.size(), 3u);
  EXPECT_EQ(User.Messages[0].Text, "Changing system type will delete the current selection.\r\nDo you want to continue?");
  EXPECT_EQ(User.Messages[1].Text,
            "Changing line type or refrigerant will delete the current selection.\r\nDo you want to continue?");
}

TEST_F(Picker, AnAcceptedLineClickClearsTheProductsAndTellsTheFrame) {
  TACSelectionLine& selection = Open(TSystemType::stDry, ltLiquidLine, "R134a");
  AddProduct(selection, TACComponentSelectionType::stSolenoidValve);
  User.Answers = {true};
  NewLines = 0;
  int hit = 0;
  // The hit test supplies the line under the point, so the expectations follow the diagram's
  // geometry and hold no fixed line number.
  ASSERT_TRUE(PositionDry(40, 20, hit) || hit != 0);
  Presenter->MouseEnter();
  Presenter->MouseMove(40, 20);
  // While the mouse is over a line the picture belongs to the moving label and shows the line's
  // name; the selection is untouched until the click.
  EXPECT_EQ(View.PictureLabel, TPickerLabel::plMouseMove);
  EXPECT_EQ(View.PictureKind, TLblType::ltName);
  Presenter->Click();
  EXPECT_EQ(Presenter->SelectedLine(), hit);
  EXPECT_EQ(selection.Count(), 0);
  EXPECT_EQ(selection.Line().LineType(), PickerLineType(TSystemType::stDry, hit));
  EXPECT_EQ(NewLines, 1);
  // Leaving the diagram brings back the picture of the selected line, now the clicked one, and
  // clears the label that followed the mouse.
  Presenter->MouseLeave();
  EXPECT_EQ(View.PictureLine, hit);
  EXPECT_EQ(View.PictureLabel, TPickerLabel::plLine);
  EXPECT_TRUE(View.MouseMoveCleared);
}

TEST_F(Picker, ARefusedRefrigerantShowsTheServicesMessageAndReselectsTheOldOne) {
  TACSelectionLine& selection = Open(TSystemType::stDry, ltLiquidLine, "R134a");
  // The frame will turn down R404A with its own reason. The presenter wraps that reason in its
  // message and puts the box back on R134a, so box and selection stay in step.
  Frame.Refuse = "R404A";
  Presenter->RefrigerantChanged(RefrigerantEntry("R404A"));
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text,
            "Error selecting R404A as refrigerant.\nError message from refrigerant library:\nno equation of state");
  EXPECT_EQ(View.RefrigerantIndex, RefrigerantEntry("R134a"));
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R134a");

  // The screen's own veto comes before the frame: R717 is turned down without a call to
  // UpdateRefrigerant, hence the unchanged count, and the box goes back to R134a as before.
  Presenter->OnAcceptRefrig = [](const std::string& Refrig, bool& Allow) { Allow = Refrig != "R717"; };
  const std::size_t told = Frame.Refrigerants.size();
  Presenter->RefrigerantChanged(RefrigerantEntry("R717"));
  EXPECT_EQ(Frame.Refrigerants.size(), told) << "the screen refused it";
  EXPECT_EQ(View.RefrigerantIndex, RefrigerantEntry("R134a"));
}

TEST_F(Picker, AnExpansionDeviceLocksTheLineOfTheDiagram) {
  // Dry expansion: the liquid line, the diagram ignores the mouse.
  Presenter->Loaded();
  TACSelectionLine& dry = MakeSelection(TSystemType::stDry, ltNone, "R134a", -10.0, 30.0);
  AddProduct(dry, TACComponentSelectionType::stExpansionThermostatic);
  Frame.SetSelectionLine(&dry);
  Presenter->SetOpCond(&Frame);
  Presenter->InitFrame(dry);
  Presenter->SetOperatingConditions();
  EXPECT_TRUE(Presenter->Expansion());
  EXPECT_EQ(Presenter->SelectedLine(), 2);
  EXPECT_EQ(dry.Line().LineType(), ltLiquidLine);
  EXPECT_FALSE(View.DiagramHint);
  EXPECT_TRUE(Presenter->Locked());
  // A locked diagram ignores both the move and the click, so the line stays where the valve put
  // it.
  Presenter->MouseMove(40, 20);
  Presenter->Click();
  EXPECT_EQ(Presenter->SelectedLine(), 2);
}

// A new system on an expansion valve's page applies the line and then the refrigerant, which
// applies the line again; the page must hear of its line once, or what a line brings with it (a
// note that no product family is offered there) comes twice for one choice.
TEST_F(Picker, ANewSystemOnAnExpansionValvesPageTellsItsLineOnce) {
  struct TCase {
    TSystemType System;
    // The line the valve must end on in the new system, as a picker index: 3 is the drain line of
    // a defrost system, 2 the liquid line of the pump system, 5 one of the two evaporator liquid
    // lines of the transcritical system.
    int Line;
  } cases[] = {
      {TSystemType::stGravityDefrost, 3},
      {TSystemType::stPump, 2},
      {TSystemType::stTranscritical, 5},
  };
  for (const TCase& c : cases) {
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(TSystemType::stDry, ltNone, "R134a", -10.0, 30.0);
    AddProduct(selection, TACComponentSelectionType::stExpansionThermostatic);
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    Presenter->InitFrame(selection);
    Presenter->SetOperatingConditions();
    ASSERT_TRUE(Presenter->Expansion());
    // The product makes the system change ask first. One yes is supplied afresh for each case, and
    // the counters are cleared after opening so that they hold the effect of this one change.
    User.Answers = {true};
    NewLines = 0;
    SystemChanges = 0;
    Presenter->SystemChanged(SystemEntry(c.System));
    EXPECT_EQ(selection.OperatingConditions().SystemType, c.System);
    EXPECT_EQ(Presenter->SelectedLine(), c.Line) << static_cast<int>(c.System);
    // The presenter and the selection must name the same line: for the gravity defrost case index
    // 3 has to stand as ltHGDefrostDrainLine in the selection.
    EXPECT_EQ(selection.Line().LineType(), PickerLineType(c.System, c.Line)) << static_cast<int>(c.System);
    EXPECT_EQ(SystemChanges, 1) << static_cast<int>(c.System);
    EXPECT_EQ(NewLines, 1) << static_cast<int>(c.System) << ": the new line told once";
  }
  // A page that is no expansion valve's hears of the line as the system is applied, as before.
  TACSelectionLine& plain = Open(TSystemType::stDry, ltLiquidLine, "R134a");
  NewLines = 0;
  Presenter->SystemChanged(SystemEntry(TSystemType::stPump));
  EXPECT_EQ(plain.OperatingConditions().SystemType, TSystemType::stPump);
  EXPECT_EQ(NewLines, 1);
}

// A TXV's system changed on its page: the diagram asks for a click exactly where the page opened
// on the new system asks for one (the transcritical system's two evaporator lines).
TEST_F(Picker, AnExpansionValvesNewSystemAsksForALineClickAsThePageReopenedOnItDoes) {
  struct TCase {
    TSystemType From;
    TLineType FromLine;
    const char* FromRefrigerant;
    TSystemType To;
    // Whether the diagram should ask for a click. Dry and pump systems give the valve a single
    // line, so nothing is asked; the transcritical system leaves two to choose from.
    bool Hint;
  } cases[] = {
      {TSystemType::stTranscritical, ltTCLiquidLineMT, "R744", TSystemType::stDry, false},
      {TSystemType::stTranscritical, ltTCLiquidLineMT, "R744", TSystemType::stPump, false},
      {TSystemType::stDry, ltLiquidLine, "R134a", TSystemType::stTranscritical, true},
      {TSystemType::stTranscritical, ltTCLiquidLineMT, "R744", TSystemType::stTranscritical, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.From)) + " to " + std::to_string(static_cast<int>(c.To)));
    // The presenter refers to this view object, so its contents are replaced in place. Without
    // that, a hint left by the case before could pass for this one's.
    View = TFakePickerView();
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(c.From, c.FromLine, c.FromRefrigerant, -10.0, 30.0);
    selection.SingleComponentSelection = true;
    selection.SingleComponentSelectionType = TACComponentSelectionType::stExpansionThermostatic;
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    // Opened as a stored page, like the second presenter further down, so both take the same path
    // through InitFrame.
    Presenter->InitFrame(selection, true);
    Presenter->SetOperatingConditions();
    // The last case has the same system on both sides and checks the page as opened, with no
    // change made. No products are held, so the other cases change without a question.
    if (c.From != c.To)
      Presenter->SystemChanged(SystemEntry(c.To));
    ASSERT_EQ(selection.OperatingConditions().SystemType, c.To);
    EXPECT_EQ(View.DiagramHint, c.Hint);

    TFakePickerView reopenedView;
    TSystemLineRefrigerantPresenter reopened(reopenedView);
    OpenAgain(reopened, selection);
    // Compared with the first view and not with the table, so a difference between the changed
    // page and the reopened one is reported even if the expectation above fails too.
    EXPECT_EQ(reopenedView.DiagramHint, View.DiagramHint) << "the page opened again on the saved selection";
  }
}

// A page whose system was changed shows no line; the selection it saves must hold none either, or
// the page opened again on it shows the old line (and its conditions) the engineer left.
TEST_F(Picker, ANewSystemLeavesNoLineInTheSelectionAsThePageShowsNone) {
  struct TCase {
    TSystemType From;
    TLineType FromLine;
    const char* Refrigerant;
    TSystemType To;
  } cases[] = {
      {TSystemType::stPump, ltSuctionLine, "R717", TSystemType::stDry},
      {TSystemType::stDry, ltLiquidLine, "R134a", TSystemType::stPump},
      {TSystemType::stPump, ltWetReturnLine, "R717", TSystemType::stGravity},
      {TSystemType::stDry, ltDischargeLine, "R134a", TSystemType::stPumpDefrost},
      {TSystemType::stGravityDefrost, ltHGDefrostLine, "R717", TSystemType::stDry},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.From)) + " to " + std::to_string(static_cast<int>(c.To)));
    View = TFakePickerView();
    TACSelectionLine& selection = Open(c.From, c.FromLine, c.Refrigerant);
    // A line has to be shown at first, otherwise the zero checked after the change would prove
    // nothing.
    ASSERT_GT(Presenter->SelectedLine(), 0);
    Presenter->SystemChanged(SystemEntry(c.To));
    ASSERT_EQ(selection.OperatingConditions().SystemType, c.To);
    EXPECT_EQ(Presenter->SelectedLine(), 0);
    // The old line must leave the selection as well as the page: with ltSuctionLine still stored,
    // the second presenter would open on it and SelectedLine would differ.
    EXPECT_EQ(selection.Line().LineType(), ltNone);

    TFakePickerView reopenedView;
    TSystemLineRefrigerantPresenter reopened(reopenedView);
    OpenAgain(reopened, selection);
    EXPECT_EQ(reopened.SelectedLine(), Presenter->SelectedLine()) << "the page opened again on the saved selection";
    // The second view starts at -1, and a selection without a line must leave it there.
    EXPECT_EQ(reopenedView.CaptionLine, -1) << "no line named under the diagram";
  }
}

// A component's page, new or holding products already, in the system it opened in or in one
// chosen on it: the project saved and reopened shows the page as it was, on the same line, named
// in its system under the diagram, asking for a click and taking one exactly as before. A float
// valve sits in a line the user picks in a hot-gas defrost system (the drain line at first), the
// other expansion devices keep the line their system gives them, or in a hot-gas defrost system
// the line they hold.
TEST_F(Picker, AComponentsPageShowsItsLineAsThePageReopenedOnItDoes) {
  using enum TACComponentSelectionType;
  // Each row opens a component's page in From on FromLine, changes to To if that differs, and
  // expects a picker line and a lock state. For example, a float valve on the hot-gas line (2) of
  // a gravity defrost system that goes to pump defrost lands on the drain line (3) and stays
  // unlocked, while a thermostatic valve sent from dry to pump defrost gets the same line locked.
  struct TCase {
    TACComponentSelectionType Component;
    TSystemType From;
    TLineType FromLine;
    TSystemType To; // the system opened in: none chosen on the page
    int Line;
    bool Locked;
    // Needed for the rows that open a valve other than a float valve in a defrost system: the page
    // is opened as new, and without products InitFrame would replace the system by plain
    // circulation before the test begins.
    bool Products = false; // held as the page opens
  } cases[] = {
      {stExpansionThermostatic, TSystemType::stPumpDefrost, ltHGDefrostDrainLine, TSystemType::stPumpDefrost, 3, true, true},
      {stExpansionElectronic, TSystemType::stGravityDefrost, ltHGDefrostLine, TSystemType::stGravityDefrost, 2, true, true},
      {stExpansionManual, TSystemType::stGravityDefrost, ltHGDefrostDrainLine, TSystemType::stPumpDefrost, 3, true, true},
      {stExpansionThermostatic, TSystemType::stPumpDefrost, ltHGDefrostDrainLine, TSystemType::stPump, 2, true, true},
      {stExpansionFloat, TSystemType::stPumpDefrost, ltHGDefrostDrainLine, TSystemType::stPumpDefrost, 3, false, true},
      {stExpansionFloat, TSystemType::stGravityDefrost, ltHGDefrostDrainLine, TSystemType::stGravity, 2, true, true},
      {stExpansionFloat, TSystemType::stDry, ltLiquidLine, TSystemType::stPumpDefrost, 3, false},
      {stExpansionFloat, TSystemType::stGravity, ltLiquidLine, TSystemType::stGravityDefrost, 3, false},
      {stExpansionFloat, TSystemType::stPumpDefrost, ltHGDefrostLine, TSystemType::stPump, 2, true},
      {stExpansionFloat, TSystemType::stGravityDefrost, ltHGDefrostLine, TSystemType::stPumpDefrost, 3, false},
      {stExpansionFloat, TSystemType::stPumpDefrost, ltHGDefrostDrainLine, TSystemType::stTranscritical, 5, false},
      {stExpansionThermostatic, TSystemType::stDry, ltLiquidLine, TSystemType::stPumpDefrost, 3, true},
      {stExpansionElectronic, TSystemType::stPump, ltLiquidLine, TSystemType::stGravityDefrost, 3, true},
      {stExpansionManual, TSystemType::stGravity, ltLiquidLine, TSystemType::stDry, 2, true},
      {stExpansionElectronic, TSystemType::stDry, ltLiquidLine, TSystemType::stTranscritical, 5, false},
      {stSolenoidValve, TSystemType::stDry, ltLiquidLine, TSystemType::stPumpDefrost, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("component " + std::to_string(static_cast<int>(c.Component)) + ", system " +
                 std::to_string(static_cast<int>(c.From)) + " to " + std::to_string(static_cast<int>(c.To)) +
                 (c.Products ? ", with products" : ""));
    View = TFakePickerView();
    TACSelectionLine& selection = OpenPage(c.Component, c.From, c.FromLine, false, c.Products);
    // Stops the case if opening already altered the system, since the change tested below would
    // then start from the wrong place.
    ASSERT_EQ(selection.OperatingConditions().SystemType, c.From);
    // Rows with products are asked before the system changes; in the other rows the answer goes
    // unused. Assigning a new list keeps an unused answer from piling up for the next row.
    User.Answers = {true};
    if (c.To != c.From)
      Presenter->SystemChanged(SystemEntry(c.To));
    ASSERT_EQ(selection.OperatingConditions().SystemType, c.To);
    // Writes the picker's state into the selection, as the screen does on reading it back, so the
    // reopened page works from what would be saved.
    Presenter->GetOperatingConditions();
    EXPECT_EQ(Presenter->SelectedLine(), c.Line);
    EXPECT_EQ(Presenter->Locked(), c.Locked);
    EXPECT_EQ(selection.Line().LineType(), PickerLineType(c.To, c.Line));

    TFakePickerView reopenedView;
    TSystemLineRefrigerantPresenter reopened(reopenedView);
    OpenAgain(reopened, selection);
    EXPECT_EQ(reopened.SystemType(), c.To) << "the page opened again on the saved selection";
    EXPECT_EQ(reopened.SelectedLine(), c.Line) << "the page opened again on the saved selection";
    EXPECT_EQ(reopened.Locked(), c.Locked) << "the page opened again on the saved selection";
    EXPECT_EQ(reopenedView.DiagramHint, View.DiagramHint) << "the page opened again on the saved selection";
    // Checked again because the second presenter worked on the same selection and must not have
    // moved its line by opening.
    EXPECT_EQ(selection.Line().LineType(), PickerLineType(c.To, c.Line));
    if (c.Line > 0) {
      EXPECT_EQ(View.CaptionLine, c.Line);
      EXPECT_EQ(View.CaptionSystem, c.To);
      EXPECT_EQ(reopenedView.CaptionLine, c.Line) << "the line named under the reopened diagram";
      // The same index means another line in another system: 2 is the liquid line in a pump system
      // and the hot-gas line in a defrost system. A right index with the old system would
      // therefore show a wrong name.
      EXPECT_EQ(reopenedView.CaptionSystem, c.To) << "the line named in its own system";
    }
  }
}

TEST_F(Picker, InTheTranscriticalSystemOnlyTheLiquidLinesOfTheEvaporatorsReactForAnExpansionValve) {
  struct TCase {
    TACComponentSelectionType Single;
    int Line;
    bool SystemEnabled;
    std::set<int> Selectable;
  } cases[] = {
      {TACComponentSelectionType::stExpansionElectronic, 5, true, {5, 7}},
      {TACComponentSelectionType::stTCHighPressure, 2, false, {}},
      {TACComponentSelectionType::stTCGasBypass, 3, false, {}},
  };
  for (const TCase& c : cases) {
    View = TFakePickerView();
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(TSystemType::stTranscritical, ltNone, "R744", -10.0, 30.0);
    selection.SingleComponentSelectionType = c.Single;
    AddProduct(selection, TACComponentSelectionType::stExpansionElectronic);
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    Presenter->InitFrame(selection);
    Presenter->SetOperatingConditions();
    EXPECT_EQ(Presenter->SelectedLine(), c.Line);
    EXPECT_EQ(View.SystemEnabled, c.SystemEnabled);
    // The diagram is not locked even where no line can be chosen, so the lock state alone does not
    // tell what reacts; the scan below does.
    EXPECT_FALSE(Presenter->Locked());
    // Every pixel of the diagram: which lines react to the mouse.
    std::set<int> reacting;
    // Samples every second pixel in both directions and collects the lines that answer. No
    // MouseEnter comes first; the moves alone are enough for the diagram to respond.
    for (int y = 0; y < SystemDiagramHeight; y += 2)
      for (int x = 0; x < SystemDiagramWidth; x += 2) {
        // The view keeps the last label it was given. Without this reset a point that draws
        // nothing would still carry plMouseMove from the point before and be counted as reacting.
        View.PictureLabel = TPickerLabel::plLine;
        Presenter->MouseMove(x, y);
        // Both conditions matter: the picture must have changed to the hover label, and a real
        // line must be under the mouse, as 0 stands for none.
        if (View.PictureLabel == TPickerLabel::plMouseMove && Presenter->HoverLine() > 0)
          reacting.insert(Presenter->HoverLine());
      }
    // The sets are compared whole, so an extra line that reacts fails the test as surely as a
    // missing one.
    EXPECT_EQ(reacting, c.Selectable) << static_cast<int>(c.Single);
  }
}

TEST_F(Picker, AnExpansionDeviceScreenWithoutProductsInAHotGasDefrostSystemMeansPlainCirculation) {
  // Manual and thermostatic valves lose the defrost part of the system, gravity defrost becoming
  // gravity and pump defrost becoming pump, and are locked. The float valve keeps pump defrost and
  // stays free, since its line there is for the user to pick.
  struct TCase {
    TSystemType System;
    TACComponentSelectionType Device;
    TSystemType Becomes;
    bool Locked;
  } cases[] = {
      {TSystemType::stGravityDefrost, TACComponentSelectionType::stExpansionManual, TSystemType::stGravity, true},
      {TSystemType::stPumpDefrost, TACComponentSelectionType::stExpansionThermostatic, TSystemType::stPump, true},
      {TSystemType::stPumpDefrost, TACComponentSelectionType::stExpansionFloat, TSystemType::stPumpDefrost, false},
  };
  for (const TCase& c : cases) {
    Presenter->Loaded();
    TACSelectionLine& selection = MakeSelection(c.System, ltNone, "R717", -30.0, 35.0);
    selection.SingleComponentSelection = true;
    selection.SingleComponentSelectionType = c.Device;
    Frame.SetSelectionLine(&selection);
    Presenter->SetOpCond(&Frame);
    // Opened as new and not as stored, which is what triggers the replacement. The result is
    // checked straight after InitFrame, so the selection must already have been rewritten by then.
    Presenter->InitFrame(selection);
    EXPECT_EQ(selection.OperatingConditions().SystemType, c.Becomes) << static_cast<int>(c.Device);
    EXPECT_EQ(Presenter->Locked(), c.Locked) << static_cast<int>(c.Device);
    // In plain circulation the locked valve belongs in the liquid line, although the selection was
    // made without a line. The float valve's line is not looked at here.
    if (c.Locked) {
      EXPECT_EQ(selection.Line().LineType(), ltLiquidLine);
    }
  }
}

// The user may choose a hot-gas defrost system on an expansion device's page where no product is
// found; the page saved so and reopened, or copied, keeps that system and its line, locked as the
// system box left it.
TEST_F(Picker, ASavedExpansionDeviceScreenWithoutProductsKeepsItsHotGasDefrostSystem) {
  struct TCase {
    TSystemType System;
    TACComponentSelectionType Device;
    TLineType Line;
  } cases[] = {
      {TSystemType::stGravityDefrost, TACComponentSelectionType::stExpansionThermostatic, ltHGDefrostDrainLine},
      {TSystemType::stPumpDefrost, TACComponentSelectionType::stExpansionManual, ltHGDefrostDrainLine},
      {TSystemType::stGravityDefrost, TACComponentSelectionType::stExpansionElectronic, ltHGDefrostLine},
  };
  for (const TCase& c : cases) {
    // The final argument marks the page as stored. It is what separates these cases from the test
    // above: the products are missing here as well, yet the defrost system survives.
    TACSelectionLine& selection = OpenPage(c.Device, c.System, c.Line, true);
    EXPECT_EQ(selection.OperatingConditions().SystemType, c.System) << static_cast<int>(c.Device);
    EXPECT_EQ(Presenter->SystemType(), c.System) << static_cast<int>(c.Device);
    // The line is the one saved, not a default of the system: the two drain line rows open on 3,
    // the electronic valve on the hot-gas line on 2.
    EXPECT_EQ(Presenter->SelectedLine(), PickerLineIndex(c.Line)) << static_cast<int>(c.Device);
    EXPECT_TRUE(Presenter->Locked()) << static_cast<int>(c.Device);
    EXPECT_FALSE(View.DiagramHint) << static_cast<int>(c.Device);
    // The line it calculates with as it opens, and after the screen read the picker back.
    EXPECT_EQ(selection.Line().LineType(), c.Line) << static_cast<int>(c.Device);
    Presenter->GetOperatingConditions();
    EXPECT_EQ(selection.OperatingConditions().SystemType, c.System) << static_cast<int>(c.Device);
    EXPECT_EQ(selection.Line().LineType(), c.Line) << static_cast<int>(c.Device);
  }
}

TEST_F(Picker, ASelectionWhoseRefrigerantIsMissingOpensWithR134aAndADrySystem) {
  // Set before Loaded, so the page is filled without R744, the refrigerant the selection below was
  // saved with.
  Session.List = {{"R134a", "R134a"}, {"R404A", "R404A"}};
  Presenter->Loaded();
  TACSelectionLine& selection = MakeSelection(TSystemType::stTranscritical, ltTCSuctionLineMT, "R744", -10.0, 30.0);
  Frame.SetSelectionLine(&selection);
  Presenter->SetOpCond(&Frame);
  Presenter->InitFrame(selection);
  Presenter->SetOperatingConditions();
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R134a");
  // One fallback leads to the next: R744 is missing, so R134a is taken; the transcritical system
  // cannot stand without R744, so the system becomes dry; the transcritical suction line does not
  // exist there, so the liquid line, index 2, is selected.
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stDry);
  EXPECT_EQ(Presenter->SelectedLine(), 2);
  EXPECT_EQ(selection.Line().LineType(), ltLiquidLine);
  EXPECT_EQ(View.RefrigerantIndex, 0);
  EXPECT_TRUE(View.RefrigerantEnabled);
  // At least one notification, as the screen has to learn that its system was replaced; the exact
  // number is left open.
  EXPECT_GE(SystemChanges, 1);
}

TEST_F(Picker, TheRefrigerantBoxOffersOnlyWhatTheSelectionMayUse) {
  Session.NotOffered = {"R404A"};
  Open(TSystemType::stDry, ltLiquidLine, "R134a");
  EXPECT_EQ(View.RefrigerantItems, (std::vector<std::string>{"R134a", "R717 (Ammonia)", "R744 (Carbon dioxide)"}));
  // The height of the list follows what is offered: four refrigerants less R404A leave three rows.
  EXPECT_EQ(View.DropDownCount, 3);

  // Replaces the set, so R404A is offered again while the selected R134a is not. The box keeps its
  // old contents until RefreshRefrigerants asks the session again, and no other refrigerant is
  // chosen in place of the lost one.
  Session.NotOffered = {"R134a"};
  Presenter->RefreshRefrigerants();
  EXPECT_EQ(Presenter->SelectedRNum(), "") << "R134a is gone: nothing is selected";
}

TEST_F(Picker, GetOperatingConditionsWritesRefrigerantSystemAndLine) {
  TACSelectionLine& selection = Open(TSystemType::stPump, ltLiquidFeedLine, "R717");
  // Line and system are put out of step with the presenter on purpose, so finding ltLiquidFeedLine
  // and the pump system afterwards proves that they were written back. The refrigerant is left
  // alone, so its check shows that it survives the write.
  selection.Line().SetLineType(ltNone);
  selection.OperatingConditions().SystemType = TSystemType::stDry;
  Presenter->GetOperatingConditions();
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stPump);
  EXPECT_EQ(selection.Line().LineType(), ltLiquidFeedLine);
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R717");
}

} // namespace
} // namespace fp
