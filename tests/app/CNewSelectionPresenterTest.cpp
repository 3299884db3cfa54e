// New selections without a window: the lines of the system diagrams, the first conditions, the
// hot-gas defrost limits, numbering, report marks and copies.

#include "app/CNewSelectionPresenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "WorkflowTestSupport.h"
#include "app/CFrostplannerPresenter.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/CCCSelection.h"
#include "selections/CFrostplannerProject.h"

namespace fp {
namespace {

using ST = TACComponentSelectionType;

using test::TTabsView;

// Stands in for the running session: a test sets the fields the presenter asks about and reads
// back what the presenter wrote. It keeps a reference to the preference set, so a change made
// through the fixture's Prefs() after construction still reaches the presenter.
class TFakeNewSelectionSession final : public INewSelectionSession {
public:
  explicit TFakeNewSelectionSession(TPreferences& Preferences) : Prefs(Preferences) {}
  const TPreferences& CurrentPreferences() const override { return Prefs; }
  // Returned as a writable reference, because the presenter also stores into it: a later test
  // reads the refrigerant of the newest conditions back from Latest.
  TOperatingConditions& LatestOpCond() override { return Latest; }
  TLineType LatestLineType() const override { return LatestLine; }
  bool CompressorsAvailable() const override { return Compressors; }
  // Counts the calls instead of doing any work, so a test can tell that a compressor button which
  // was refused did not align anything.
  void AlignCompressorRefrigerants() override { ++Aligned; }

  TPreferences& Prefs;
  TOperatingConditions Latest;
  TLineType LatestLine = TLineType::ltNone;
  bool Compressors = false;
  int Aligned = 0;
};

// The member order carries the construction. Sessions comes first because the constructor asks
// Prefs() for a set while it initialises Session; Shell needs View and Folder, and Presenter needs
// Shell and Session. Destruction runs the other way, so the presenter goes before the objects it
// was given.
class NewSelection : public ::testing::Test {
protected:
  NewSelection()
      : Shell(View, Folder.Session, &Folder.Dialogs), Session(Prefs()), Presenter(Shell, Session) {
    RegisterProjectSelectionClasses();
    // Pages that the presenter announces land in the same view the shell uses, which lets a test
    // count tabs. A test that wants to see the Loaded flag puts its own function here instead.
    Presenter.OnAddPage = [this](TFrostplannerSelection& Selection, bool Loaded) {
      View.AddSelectionPage(Selection, Loaded);
    };
  }
  // Reads nothing but Sessions, so the constructor may call it before the later members exist.
  TPreferences& Prefs() { return Sessions.List().Items(0); }
  TFrostplannerProject& Project() { return Shell.Project(); }

  test::TTestSession Sessions;
  test::TProjectFolder Folder;
  TTabsView View;
  TFrostplannerPresenter Shell;
  TFakeNewSelectionSession Session;
  TNewSelectionPresenter Presenter;
};

// Indexes count from 1, and the valid range depends on the system: 7 is already outside for the
// dry system, 4 for pump defrost and 9 for the transcritical one. Outside the range the answer is
// ltNone, not an error, so a click beside the lines can be passed on as it is.
TEST(DiagramLines, EachSystemNamesItsLinesAndNothingOutsideThem) {
  struct TCase {
    TSystemType System;
    int Index;
    TLineType Expected;
  };
  const std::vector<TCase> cases{
      {TSystemType::stDry, 1, TLineType::ltDischargeLine},
      {TSystemType::stDry, 3, TLineType::ltSuctionLine},
      {TSystemType::stPump, 4, TLineType::ltLiquidFeedLine},
      {TSystemType::stGravity, 5, TLineType::ltWetReturnLine},
      {TSystemType::stPump, 6, TLineType::ltHotgasBypassLine},
      {TSystemType::stPumpDefrost, 1, TLineType::ltCommonHGDefrostLine},
      {TSystemType::stGravityDefrost, 3, TLineType::ltHGDefrostDrainLine},
      {TSystemType::stPumpDefrost, 4, TLineType::ltNone},
      {TSystemType::stTranscritical, 2, TLineType::ltTCReceiverInLine},
      {TSystemType::stTranscritical, 8, TLineType::ltTCSuctionLineLT},
      {TSystemType::stTranscritical, 9, TLineType::ltNone},
      {TSystemType::stDry, 0, TLineType::ltNone},
      {TSystemType::stDry, 7, TLineType::ltNone},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DiagramLineType(c.System, c.Index), c.Expected)
        << EnumName(c.System) << " line " << c.Index;
}

// The first half breaks the three limits at once, the second half keeps them. Together they show
// that the adjustment moves a value to its limit and does not simply assign one.
TEST_F(NewSelection, AHotGasDefrostLineGetsAColdEvaporatorAndCondensingAboveTheReducedHotGas) {
  Prefs().FSystemType = TSystemType::stPumpDefrost;
  // The first line of an empty project takes the preference set's conditions; the defaults are
  // set here so that every limit acts.
  Prefs().FDefOpConditions->CondensingTemperature = 298.0;
  TACSelectionLine& line = Presenter.NewLineSelectionFromButton(TSystemType::stPumpDefrost, 2);
  TOperatingConditions& op = line.OperatingConditions();
  EXPECT_EQ(line.Line().LineType(), TLineType::ltHGDefrostLine);

  // Run the adjustment again on chosen values, as every new defrost line does.
  op.EvapOpCond().SetTe(270.0);
  // With reduced hot gas at 300 K the condensing temperature must reach 305 K, five above it, so
  // the 298 K set next is too low. The 270 K evaporator is too warm (the limit is 263.15 K, or -10
  // °C), and main hot gas at 290 K is below the 310 K expected at least.
  op.DefrostOpCond().SetTReducedHotgasSupply(300.0);
  op.CondOpCond().SetTc(298.0);
  op.DefrostOpCond().TMainHotgasSupply = 290.0;
  Presenter.AdjustHotGasDefrostConditions(line);
  EXPECT_DOUBLE_EQ(op.EvapOpCond().Te(), 263.15);
  EXPECT_DOUBLE_EQ(op.CondOpCond().Tc(), 305.0);
  // A lower bound instead of an exact value: the test fixes what main hot gas must reach, not how
  // far above it the adjustment may go.
  EXPECT_GE(op.DefrostOpCond().TMainHotgasSupply, 310.0);

  // Conditions inside the limits stay.
  op.EvapOpCond().SetTe(250.0);
  op.CondOpCond().SetTc(320.0);
  op.DefrostOpCond().TMainHotgasSupply = 340.0;
  Presenter.AdjustHotGasDefrostConditions(line);
  EXPECT_DOUBLE_EQ(op.EvapOpCond().Te(), 250.0);
  EXPECT_DOUBLE_EQ(op.CondOpCond().Tc(), 320.0);
  EXPECT_DOUBLE_EQ(op.DefrostOpCond().TMainHotgasSupply, 340.0);
}

// A flooded evaporator gives no useful superheat: its screens read none back at every
// recalculation, so a new selection of such a system must hold none from the start, or the first
// change of preferences (even one chosen back) changes what it holds.
TEST_F(NewSelection, ANewSelectionOfAFloodedSystemHoldsNoSuperheat) {
  struct TCase {
    TSystemType System;
    bool Superheats;
  };
  // The dry system is the counterpart: it must keep the superheat of the preference set, so code
  // that wrote zero for each new selection would fail here.
  for (const TCase& c : {TCase{TSystemType::stDry, true}, TCase{TSystemType::stPump, false},
                         TCase{TSystemType::stGravity, false}}) {
    SCOPED_TRACE(EnumName(c.System));
    // An empty project makes the next selection take its conditions from the preference set.
    // Without this it would take over those of the previous system's last selection.
    Project().Clear();
    Prefs().FSystemType = c.System;
    const double expected =
        c.Superheats ? Prefs().FDefOpConditions->EvapCondAt(TEvaporatorTemperatureLevel::etlUndef).EvaporatorSuperheat : 0.0;
    // If the preference set held zero, the dry and the flooded cases would expect the same number
    // and the test would prove nothing, so it stops here.
    ASSERT_GT(Prefs().FDefOpConditions->EvapCondAt(TEvaporatorTemperatureLevel::etlUndef).EvaporatorSuperheat, 0.0);
    for (ST button : {ST::stExpansionThermostatic, ST::stMultifunction, ST::stSightGlass}) {
      // Cleared again for each button, otherwise the second and third would inherit from the
      // selection before them and not show what a first selection gets.
      Project().Clear();
      const TACSelectionLine& selection = Presenter.NewComponentSelectionFromButton(button);
      EXPECT_EQ(selection.OperatingConditions().SystemType, c.System) << EnumName(button);
      // Compared exactly, without a tolerance: the value is either taken over unchanged or set to
      // zero, and no arithmetic lies between.
      EXPECT_EQ(selection.OperatingConditions().EvapOpCond().DT_sh_evap, expected) << EnumName(button);
    }
    Project().Clear();
    // Diagram clicks enter through another function than the buttons, so the superheat rule is
    // checked on that way too.
    EXPECT_EQ(Presenter.NewLineSelectionFromButton(c.System, 3).OperatingConditions().EvapOpCond().DT_sh_evap, expected);
  }
}

// Uses the evaporating, condensing and reduced hot-gas values of the defrost test on a suction
// line. There 270 K became 263.15 K and 298 K became 305 K; here both must stay, since the limits
// belong to hot-gas defrost lines.
TEST_F(NewSelection, OtherLinesKeepTheirConditions) {
  TACSelectionLine& line = Presenter.NewLineSelectionFromButton(TSystemType::stDry, 3);
  TOperatingConditions& op = line.OperatingConditions();
  op.EvapOpCond().SetTe(270.0);
  op.DefrostOpCond().SetTReducedHotgasSupply(300.0);
  op.CondOpCond().SetTc(298.0);
  Presenter.AdjustHotGasDefrostConditions(line);
  EXPECT_DOUBLE_EQ(op.EvapOpCond().Te(), 270.0);
  EXPECT_DOUBLE_EQ(op.CondOpCond().Tc(), 298.0);
}

TEST_F(NewSelection, TheNinthNewSelectionIsMarkedForTheReportTheTenthNot) {
  for (int i = 1; i <= 10; ++i)
    Presenter.NewComponentSelectionFromButton(ST::stSolenoidValve);
  // Stops the test when a selection is missing, because the next lines reach into the project by
  // index.
  ASSERT_EQ(Project().SelectionCount(), 10);
  // Indexes count from 0, so 8 is the ninth selection and 9 the tenth.
  EXPECT_TRUE(Project().GetSelection(8).ReportItems().Included);
  EXPECT_FALSE(Project().GetSelection(9).ReportItems().Included);
  EXPECT_EQ(View.Tabs.size(), 10u) << "every new selection gets its tab";
}

TEST_F(NewSelection, ButtonsAndDiagramsNumberTheirSelectionsAndSetTheirKind) {
  // The expected name is built from the caption in the preference set, found by the number of the
  // component type, so a changed caption does not break the test.
  const std::string checkValves = Prefs().FACSelectedFamiliesList->GetItems(static_cast<int>(ST::stCheckValve)).FTabCaption;
  // The reference is read again after further selections were added, so the project must keep a
  // selection at its address while it grows.
  TACSelectionLine& first = Presenter.NewComponentSelectionFromButton(ST::stCheckValve);
  TACSelectionLine& second = Presenter.NewComponentSelectionFromButton(ST::stCheckValve);
  EXPECT_EQ(first.SelectionName(), checkValves + " 1");
  EXPECT_EQ(second.SelectionName(), checkValves + " 2");
  EXPECT_TRUE(second.SingleComponentSelection);
  EXPECT_EQ(second.SingleComponentSelectionType, ST::stCheckValve);
  EXPECT_EQ(second.SelectionKind(), TSelectionKind::skSingleComponent);

  struct TCase {
    ST Button;
    TSelectionKind Kind;
  };
  // These buttons have selection kinds of their own; a plain component such as the check valve
  // above shares skSingleComponent and is told apart by its component type.
  for (const TCase& c : {TCase{ST::stMultifunction, TSelectionKind::skQVZ}, TCase{ST::stWaterValve, TSelectionKind::skWaterValve},
                         TCase{ST::stSafetyValve, TSelectionKind::skSafetyValve},
                         TCase{ST::stInternalHX, TSelectionKind::skInternalHX}})
    EXPECT_EQ(Presenter.NewComponentSelectionFromButton(c.Button).SelectionKind(), c.Kind) << EnumName(c.Button);

  // The ejector brings its own system and refrigerant, whatever the selection before it used. The
  // refrigerant is held in two places, the operating conditions and the safety valves, and both
  // must say R744.
  TACSelectionLine& ejector = Presenter.NewComponentSelectionFromButton(ST::stEjector);
  EXPECT_EQ(ejector.OperatingConditions().SystemType, TSystemType::stTranscritical);
  EXPECT_EQ(ejector.SelectionSafetyValves().Refrigerant(), "R744");
  EXPECT_EQ(ejector.OperatingConditions().TCHPOpCond().SystemVariant, TTCSystemVariant::svHPEjector);
  EXPECT_EQ(ejector.OperatingConditions().Refrigerant(), "R744");

  TACSelectionLine& line1 = Presenter.NewLineSelectionFromButton(TSystemType::stPump, 5);
  // Index 0 names no line of the diagram, but the click still makes a selection and uses up a
  // number.
  TACSelectionLine& line2 = Presenter.NewLineSelectionFromButton(TSystemType::stPump, 0);
  EXPECT_EQ(line1.SelectionName(), fp::tr("Line") + " 1");
  EXPECT_EQ(line2.SelectionName(), fp::tr("Line") + " 2");
  EXPECT_EQ(line1.Line().LineType(), TLineType::ltWetReturnLine);
  EXPECT_EQ(line2.Line().LineType(), TLineType::ltNone) << "a click beside every line";
  // The newest selection before this line was the transcritical ejector, so this shows that the
  // clicked diagram decides the system and not the inherited conditions.
  EXPECT_EQ(line1.OperatingConditions().SystemType, TSystemType::stPump);
  EXPECT_FALSE(line1.SingleComponentSelection);
}

// No button was pressed for the selections of an opened project, so the presenter has to get its
// counts from what was loaded. Starting from zero would give the next check valve a name that is
// already taken.
TEST_F(NewSelection, AfterOpeningTwoCheckValvesTheNextOneIsNumberedThree) {
  {
    // The project lives in its own block and is gone before the file is opened, so the selections
    // found later can come from the file alone.
    TFrostplannerProject stored;
    for (int i = 1; i <= 2; ++i) {
      auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
      line->SingleComponentSelection = true;
      // The component type is stored along with the name, since a single-component selection is
      // counted per type: two check valves and one line must give 2 and 1, not 3.
      line->SingleComponentSelectionType = ST::stCheckValve;
      line->SetSelectionName("Check valves " + std::to_string(i));
      stored.AddSelection(std::move(line));
    }
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    line->SetSelectionName("Line 1");
    stored.AddSelection(std::move(line));
    stored.SaveToFile(Folder.File("Valves.fqprj").string(), {});
  }
  Shell.OpenProject(Folder.File("Valves.fqprj").string());
  ASSERT_EQ(Project().SelectionCount(), 3);
  EXPECT_EQ(Presenter.ButtonCount(ST::stCheckValve), 2);
  // Compares what follows the last space, so "Check valves 3" gives "3". The caption in front
  // comes from the preferences and need not match the stored names.
  const std::string next = Presenter.NewComponentSelectionFromButton(ST::stCheckValve).SelectionName();
  EXPECT_EQ(next.substr(next.rfind(' ') + 1), "3");
  EXPECT_EQ(Presenter.NewLineSelectionFromButton(TSystemType::stDry, 1).SelectionName(), fp::tr("Line") + " 2");

  // Goes through the shell, not through the project alone, because the presenter's counts have to
  // follow the project.
  Shell.ClearProject();
  EXPECT_EQ(Presenter.ButtonCount(ST::stCheckValve), 0) << "a new project starts the numbers again";
}

// The conditions are read when the next button is pressed, not when the first selection was made,
// so edits in between are carried over.
TEST_F(NewSelection, ANewLineTakesTheConditionsOfTheNewestSelection) {
  TACSelectionLine& first = Presenter.NewLineSelectionFromButton(TSystemType::stDry, 3);
  first.OperatingConditions().SetRefrigerant("R404A");
  first.OperatingConditions().EvapOpCond().SetTe(245.0);
  TACSelectionLine& second = Presenter.NewComponentSelectionFromButton(ST::stSolenoidValve);
  EXPECT_EQ(second.OperatingConditions().Refrigerant(), "R404A");
  EXPECT_DOUBLE_EQ(second.OperatingConditions().EvapOpCond().Te(), 245.0);
  // The same conditions also went into the session. A later start with an empty project can pick
  // them up from there when the preferences ask for it.
  EXPECT_EQ(Session.Latest.Refrigerant(), "R404A") << "the session remembers them for the next run";
}

TEST_F(NewSelection, TheFirstSelectionTakesThePreviousSessionWhenThePreferencesSaySo) {
  // For an empty project there are two sources of first conditions, the preference set and the
  // last session, and this flag chooses the session. The line type is a separate value there, so
  // it is checked beside the refrigerant.
  Prefs().FUsePreviousSession = true;
  Session.Latest.SetRefrigerant("R717");
  Session.LatestLine = TLineType::ltLiquidLine;
  TACSelectionLine& line = Presenter.NewComponentSelectionFromButton(ST::stSolenoidValve);
  EXPECT_EQ(line.OperatingConditions().Refrigerant(), "R717");
  EXPECT_EQ(line.Line().LineType(), TLineType::ltLiquidLine);
}

TEST_F(NewSelection, CompressorButtonsDoNothingWithoutCompressorData) {
  // The result is a pointer because the request can be refused. A refusal must leave no trace: no
  // selection in the project and no number used up.
  EXPECT_EQ(Presenter.NewCCSelectionFromButton(0), nullptr);
  EXPECT_EQ(Project().SelectionCount(), 0);
  EXPECT_EQ(Presenter.CCButtonCount(0), 0);

  Session.Compressors = true;
  // Kind 1 is the condensing unit, and kind 0 has a count of its own.
  TCCSelection* cc = Presenter.NewCCSelectionFromButton(1);
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->SelectionKind(), TSelectionKind::skCondensingUnit);
  // One call after two button presses: the refused one did not align the refrigerants.
  EXPECT_EQ(Session.Aligned, 1);
  EXPECT_EQ(cc->SelectionName().substr(cc->SelectionName().rfind(' ') + 1), "1");

  // A line after a compressor filter over several refrigerants without a chosen model takes the
  // preference set's refrigerant.
  cc->CCFilter().FRefrigerants.Clear();
  cc->CCFilter().FRefrigerants.Add("R404A");
  cc->CCFilter().FRefrigerants.Add("R449A");
  // The conditions name R449A, but with two refrigerants in the filter that is no decision, so the
  // value must not pass on to the next line.
  cc->OperatingConditions().SetRefrigerant("R449A");
  TACSelectionLine& line = Presenter.NewComponentSelectionFromButton(ST::stSolenoidValve);
  EXPECT_EQ(line.OperatingConditions().Refrigerant(), Prefs().FDefOpConditions->DefaultRefrigerant());
}

// The compressor and condensing-unit numbers start again with a new project as the others do:
// a new project's first condensing-unit selection was numbered "3" after a project with two.
TEST_F(NewSelection, ANewProjectNumbersItsFirstCondensingUnitOne) {
  Session.Compressors = true;
  // One selection of kind 0 and two of kind 1, so that the two counts differ and a mix-up between
  // them would show.
  for (const int kind : {0, 1, 1})
    ASSERT_NE(Presenter.NewCCSelectionFromButton(kind), nullptr);
  ASSERT_EQ(Presenter.CCButtonCount(1), 2);

  Shell.ClearProject();
  EXPECT_EQ(Presenter.CCButtonCount(0), 0);
  EXPECT_EQ(Presenter.CCButtonCount(1), 0);
  // Both kinds are made in the same new project, and the second must still be "1": the selection
  // of the other kind made just before does not count.
  for (const int kind : {0, 1}) {
    const TCCSelection* first = Presenter.NewCCSelectionFromButton(kind);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SelectionName().substr(first->SelectionName().rfind(' ') + 1), "1") << first->SelectionName();
  }
}

TEST_F(NewSelection, ACopyIsNamedAfterItsSourceAndOpensAsLoaded) {
  TACSelectionLine& line = Presenter.NewLineSelectionFromButton(TSystemType::stDry, 2);
  bool loaded = false;
  // Set after the source line was made, so the flag can come from the copy's page alone. It starts
  // as false, which makes the true expected below a real answer. The function holds a reference to
  // a local variable and must not be called once this test has ended.
  Presenter.OnAddPage = [&](TFrostplannerSelection&, bool Loaded) { loaded = Loaded; };
  TFrostplannerSelection* copy = Presenter.CopySelection(line);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->SelectionName(), line.SelectionName() + " - Copy");
  EXPECT_EQ(copy->SelectionKind(), TSelectionKind::skLineCalculation);
  // The cast relies on the copy being of the same class as its source, which the kind checked
  // above stands for.
  EXPECT_EQ(static_cast<TACSelectionLine*>(copy)->Line().LineType(), TLineType::ltLiquidLine);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Project().SelectionCount(), 2);
  EXPECT_FALSE(TNewSelectionPresenter::CanCopy(TSelectionKind::skElectronicControl));
}

// German names the button "Kopieren" (the verb) and the copy "Kopie" (the noun): the copy's
// name must not borrow the button's word.
TEST_F(NewSelection, ACopyInGermanIsAKopieNotTheButtonsVerb) {
  TACSelectionLine& line = Presenter.NewLineSelectionFromButton(TSystemType::stDry, 2);
  line.SetSelectionName("Saugleitung 1");
  // The hook answers the single word and the whole pattern differently. A name put together from
  // "Copy" would end in "Kopieren"; the pattern "%s - Copy" gives "Kopie", with the source's name
  // in place of %s.
  const TTranslateHook previous = SetTranslateHook([](std::string_view Text) -> std::string {
    if (Text == "Copy")
      return "Kopieren";
    if (Text == "%s - Copy")
      return "%s - Kopie";
    return std::string(Text);
  });
  TFrostplannerSelection* copy = Presenter.CopySelection(line);
  // Put back before the first assertion: ASSERT_NE leaves the test on failure, and the hook is
  // shared, so the German words would otherwise leak into later tests.
  SetTranslateHook(previous);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->SelectionName(), "Saugleitung 1 - Kopie");
}

TEST(NewPageLayout, WithoutTheValveStationTheFirstColumnClosesUp) {
  // The layout asks this function for each component type: the result says whether there are
  // products, and Variant returns which picture to use.
  auto offered = [](ST, int& Variant) {
    Variant = 1;
    return true;
  };
  // Returns a copy of the place. A type without an entry throws, which fails the test, so a hidden
  // button must still be in the list with Visible set to false.
  auto place = [](const std::vector<TLineButtonPlace>& Places, ST Type) {
    for (const TLineButtonPlace& p : Places)
      if (p.Type == Type)
        return p;
    throw std::runtime_error("no button");
  };
  const auto with = LayoutLineButtonPlaces(offered, true);
  const auto without = LayoutLineButtonPlaces(offered, false);
  EXPECT_TRUE(place(with, ST::stMultifunction).Visible);
  EXPECT_EQ(place(with, ST::stMultifunction).Variant, 2) << "the station picture is the industrial one";
  EXPECT_FALSE(place(without, ST::stMultifunction).Visible);
  // Rows start at 10 and are ButtonRowHeight apart. The safety valve stands in the sixth row, five
  // heights down, and moves up to the fifth when the station is hidden.
  EXPECT_EQ(place(with, ST::stSafetyValve).Y, 10 + 5 * ButtonRowHeight);
  EXPECT_EQ(place(without, ST::stSafetyValve).Y, 10 + 4 * ButtonRowHeight);
  // Closing up stays within a column: the ejector keeps the second column and does not slide into
  // the gap of the first.
  EXPECT_EQ(place(without, ST::stEjector).X, LineButtonColumnX[1]);

  // A group without products takes no place either.
  auto noDriers = [](ST Type, int& Variant) {
    Variant = 0;
    return Type != ST::stFilterDrier;
  };
  const auto places = LayoutLineButtonPlaces(noDriers, true);
  EXPECT_FALSE(place(places, ST::stFilterDrier).Visible);
  // With the filter drier hidden the burn-out filter stands one row height below the top.
  EXPECT_EQ(place(places, ST::stBurnOutFilter).Y, 10 + ButtonRowHeight);
}

// The expected pair is tabs on the left, then recent projects shown. The limits are sums of
// widths: 960 + 60 + 300 = 1320 for all three, 960 + 300 = 1260 for panel and recent projects, 960
// + 60 = 1020 for tabs and panel. Between 1260 and 1320 the recent projects win over tabs on the
// left.
TEST(NewPageLayout, TheRecentProjectsShowWheneverTheyFitAndTheTabsGoLeftWhereRoomIsLeft) {
  struct TCase {
    int PageWidth;
    TNewPagePlacement Expected;
    const char* Why;
  };
  // A panel of 960 pixels, tabs of 60 x 700 on the left, the recent column of 300, a page 760 high.
  const std::vector<TCase> cases{
      {1920, {true, true}, "a wide screen: everything side by side"},
      {1320, {true, true}, "exactly room for all three"},
      {1280, {false, true}, "a laptop: the tabs on top keep the recent projects in view"},
      {1260, {false, true}, "exactly room for the panel and the recent projects"},
      {1259, {true, false}, "no room for the recent projects: the tabs on the left"},
      {1020, {true, false}, "exactly room for the tabs and the panel"},
      {1000, {false, false}, "narrower than tabs and panel: tabs on top, panel scrolls"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NewPagePlacement(960, 60, 700, c.PageWidth, 760), c.Expected) << c.Why;
  // Down the side of a laptop's page the captions of the five product pages run longer than
  // the page is high: the tabs stay on top.
  EXPECT_EQ(NewPagePlacement(960, 60, 900, 1920, 760), (TNewPagePlacement{false, true}));
  // At 1100 the width would do for tabs and panel, but tabs of 900 do not fit a height of 760, and
  // the recent projects need 1260.
  EXPECT_EQ(NewPagePlacement(960, 60, 900, 1100, 760), (TNewPagePlacement{false, false}));
  // The first number is the room left over, the second the largest offset. Half the room is used
  // up to that limit: 300 gives 150, cut to 50, and 30 gives 15. Negative room gives 0, so the
  // panel never starts outside the page.
  EXPECT_EQ(NewPagePanelOffset(300, 50), 50);
  EXPECT_EQ(NewPagePanelOffset(30, 50), 15);
  EXPECT_EQ(NewPagePanelOffset(-40, 50), 0);
}

} // namespace
} // namespace fp
