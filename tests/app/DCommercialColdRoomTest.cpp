// The cold-room wizard's dialog on Qt's offscreen platform: the steps and their buttons, a refused
// load step that keeps everything typed, the defrost radios at the natural-defrost limit, the
// region rules on the condensing-unit step, the check before "Select", what the room takes over,
// the value wizard's hand-over and the help document.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "app/DCommercialColdRoom.h"
#include "app/UDialogParts.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "model/CDataStorage.h"
#include "ui/foundation/BadNumberTable.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"

namespace fp::test {
namespace {


// The inputs a user typed, compared field by field.
void ExpectSameInputs(const TColdRoomWizardInputs& A, const TColdRoomWizardInputs& B) {
  // Numbers are held to 1e-9 while flags and list positions must match exactly. EXPECT rather than
  // ASSERT lets one run report each field that differs instead of stopping at the first.
  EXPECT_NEAR(A.Length, B.Length, 1e-9);
  EXPECT_NEAR(A.Width, B.Width, 1e-9);
  EXPECT_NEAR(A.Height, B.Height, 1e-9);
  EXPECT_EQ(A.InnerDimensions, B.InnerDimensions);
  EXPECT_NEAR(A.TRoom, B.TRoom, 1e-9);
  EXPECT_NEAR(A.RHRoomPct, B.RHRoomPct, 1e-9);
  EXPECT_NEAR(A.WorkingHours, B.WorkingHours, 1e-9);
  EXPECT_EQ(A.StandardPanels, B.StandardPanels);
  EXPECT_EQ(A.PanelType, B.PanelType);
  EXPECT_EQ(A.PanelThickness, B.PanelThickness);
  EXPECT_NEAR(A.TSurroundings, B.TSurroundings, 1e-9);
  EXPECT_NEAR(A.TFloor, B.TFloor, 1e-9);
  // The loop takes its length from A, so B.Custom must hold at least as many entries. Of each
  // entry only TAmbient is compared.
  for (std::size_t i = 0; i < A.Custom.size(); ++i)
    EXPECT_NEAR(A.Custom[i].TAmbient, B.Custom[i].TAmbient, 1e-9);
  EXPECT_EQ(A.FloorInsulated, B.FloorInsulated);
  EXPECT_NEAR(A.RHInfiltrationPct, B.RHInfiltrationPct, 1e-9);
  EXPECT_NEAR(A.TInfiltration, B.TInfiltration, 1e-9);
  EXPECT_EQ(A.DoorOpenings, B.DoorOpenings);
  EXPECT_NEAR(A.AirExchangeRate, B.AirExchangeRate, 1e-9);
  EXPECT_EQ(A.GoodsType, B.GoodsType);
  EXPECT_NEAR(A.GoodsPerDay, B.GoodsPerDay, 1e-9);
  EXPECT_NEAR(A.GoodsMass, B.GoodsMass, 1e-9);
  EXPECT_NEAR(A.TInlet, B.TInlet, 1e-9);
  EXPECT_NEAR(A.Lights, B.Lights, 1e-9);
  EXPECT_NEAR(A.Fans, B.Fans, 1e-9);
  EXPECT_NEAR(A.Other, B.Other, 1e-9);
  EXPECT_NEAR(A.PeopleHours, B.PeopleHours, 1e-9);
  EXPECT_EQ(A.Defrost, B.Defrost);
  EXPECT_EQ(A.ElectricDefrost, B.ElectricDefrost);
  EXPECT_NEAR(A.DefrostPower, B.DefrostPower, 1e-9);
  EXPECT_NEAR(A.NumDefrosts, B.NumDefrosts, 1e-9);
  EXPECT_NEAR(A.DefrostMinutes, B.DefrostMinutes, 1e-9);
}

// Each test prepares Services and the Selection and Room pair, then calls Open. The dialog works
// on Selection's operating conditions in place, so tests read them there directly; what the room
// takes over is fetched with GetValues.
class TCommercialColdRoomDlgTest : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here. Without this check the lines below would run without a property library.
    if (HasFatalFailure())
      return;
    // Refrigerants looked up before the property library was there are looked up anew.
    FreeRefrigWrapperList();
    // The unit families get their units first and the converters are made from Units after that;
    // both must be in place before Open builds the dialog's number fields.
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
    TOperatingConditions& c = Selection->OperatingConditions();
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(ZeroCelsius - 8.0);
    c.CondOpCond().SetTc(ZeroCelsius + 40.0);
    // 32 degC is also the ambient the wizard proposes for a new room, so a fresh selection does
    // not look as if someone had typed a value of his own.
    c.CondOpCond().Tamb = ZeroCelsius + 32.0;
    Room = std::make_unique<TCommercialColdRoom>();
    Room->SetRefrigerant("R134a");
    // The dialog receives Services in its constructor, so a test that adds a value wizard or a
    // help document has to do so before it calls Open.
    Services.Regions = {"Europe", "USA & Canada"};
    Services.CountryRegion = "Europe";
    Services.Connections = ColdRoomConnectionChoices(true, true);
  }
  void TearDown() override {
    // The dialog goes first because it was built on Units and Services and given the selection and
    // the room. The refrigerant wrappers are freed before the base class takes the property
    // library down.
    Dialog.reset();
    Selection.reset();
    Room.reset();
    FreeRefrigWrapperList();
    ResetStandardConverters();
    TWithPropertyLibrary::TearDown();
  }
  void Open(int Step = -1) {
    // A second Open in the same test builds the new dialog before the unique_ptr deletes the old
    // one. In these tests the default Step of -1 arrives on step 1, while 2 goes straight to the
    // load step.
    Dialog = std::make_unique<TCommercialColdRoomDlg>(nullptr, Units, Services);
    Dialog->SetValues(*Selection, *Room, Step);
  }
  // Typed inputs that differ from a new room's in every field the step shows.
  static TColdRoomWizardInputs Typed() {
    // StandardPanels, PanelType and Custom are not set here and keep the defaults of the struct.
    // The result is refused as it stands; a test that wants to leave the step must first raise
    // TInfiltration to at least TRoom.
    TColdRoomWizardInputs in;
    in.Length = 7.5;
    in.Width = 4.2;
    in.Height = 3.1;
    in.InnerDimensions = false;
    in.TRoom = ZeroCelsius + 12.0;
    in.RHRoomPct = 85.0;
    in.WorkingHours = 19.5;
    in.PanelThickness = 3;
    in.TSurroundings = ZeroCelsius + 25.0;
    in.TFloor = ZeroCelsius + 14.0;
    in.FloorInsulated = false;
    in.RHInfiltrationPct = 60.0;
    in.TInfiltration = ZeroCelsius + 10.0;  // colder than the room: refused
    in.DoorOpenings = false;
    in.AirExchangeRate = 7.25;
    in.GoodsType = 9;
    in.GoodsPerDay = 2500.0;
    in.GoodsMass = 12000.0;
    in.TInlet = ZeroCelsius + 15.0;
    in.Lights = 300.0;
    in.Fans = 180.0;
    in.Other = 50.0;
    in.PeopleHours = 3.0;
    in.Defrost = true;
    // At 12 degC natural defrost would be allowed too, so electric defrost is a real choice here
    // and the dialog must bring it back, together with its power.
    in.ElectricDefrost = true;
    in.DefrostPower = 2000.0;
    in.NumDefrosts = 3.0;
    in.DefrostMinutes = 20.0;
    return in;
  }

  TUnitController Units;
  // Stands in for the person at the screen: questions take their reply from Answers, and what was
  // said is kept in Messages for the test to check.
  TScriptedUser User;
  TColdRoomWizardServices Services;
  std::unique_ptr<TCCSelection> Selection;
  std::unique_ptr<TCommercialColdRoom> Room;
  // Declared last and so destroyed first, before the objects it was built with.
  std::unique_ptr<TCommercialColdRoomDlg> Dialog;
};

TEST_F(TCommercialColdRoomDlgTest, StepsMoveOneAtATimeWithTheirCaptions) {
  Open();
  EXPECT_EQ(Dialog->Step(), 1);
  // Step 1 is left by the manual or the wizard button, so Next is hidden. isHidden is asked
  // because the dialog is not shown in this test, and isVisible would then be false for its
  // children whatever the step.
  EXPECT_TRUE(Dialog->BtnNext->isHidden());
  EXPECT_EQ(Dialog->BtnPrev->text(), QStringLiteral("Cancel"));
  Dialog->BtnManual->click();
  EXPECT_EQ(Dialog->Step(), 2);
  EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Cold Room - Step 2 of 4: Review Cold Room Load"));
  // Pages count from 0 and steps from 1, so step 2 is page 1.
  EXPECT_EQ(Dialog->PCSteps->currentIndex(), 1);
  EXPECT_FALSE(Dialog->BtnNext->isHidden());
  EXPECT_EQ(Dialog->BtnPrev->text(), QStringLiteral("< Prev"));
  Dialog->BtnNext->click();
  Dialog->BtnNext->click();
  EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Cold Room - Step 4 of 4: Operating conditions"));
  EXPECT_EQ(Dialog->BtnNext->text(), QStringLiteral("Select"));
  for (int step : {3, 2, 1}) {
    Dialog->BtnPrev->click();
    EXPECT_EQ(Dialog->Step(), step);
  }
  // On step 1 the same button reads "Cancel", so this fourth click closes the dialog instead of
  // going back.
  Dialog->BtnPrev->click();
  EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

TEST_F(TCommercialColdRoomDlgTest, ARefusedLoadStepKeepsEverythingTyped) {
  Open(2);
  const TColdRoomWizardInputs typed = Typed();
  Dialog->WriteInputs(typed);
  // Infiltration air of 10 degC against a room of 12 degC is refused. The step must stay at 2 and
  // the fields must not be reset to the last accepted values.
  Dialog->NextClicked();
  EXPECT_EQ(Dialog->Step(), 2);
  // ASSERT, because the next line reads the first message and would run past the end of an empty
  // list.
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "Infiltration temperature cannot be lower than room temperature.");
  ExpectSameInputs(Dialog->ReadInputs(), typed);

  // Mended, the step is left; going back shows the inputs as they were.
  Dialog->EditTRoomInfiltration->SetValueInSI(ZeroCelsius + 30.0);
  Dialog->NextClicked();
  EXPECT_EQ(Dialog->Step(), 3);
  // Leaving the load step is what carries the typed values into the working room, so this can be
  // checked only after Next was accepted.
  EXPECT_NEAR(Dialog->WorkingRoom().T_room, ZeroCelsius + 12.0, 1e-9);
  Dialog->PrevClicked();
  TColdRoomWizardInputs expected = typed;
  // Only the mended field may differ from what was typed at the start; everything else has to
  // survive the way to step 3 and back.
  expected.TInfiltration = ZeroCelsius + 30.0;
  ExpectSameInputs(Dialog->ReadInputs(), expected);
}

TEST_F(TCommercialColdRoomDlgTest, NoToTheFreezeWarningKeepsTheInputsAndStays) {
  Open(2);
  TColdRoomWizardInputs typed = Typed();
  // With the room at -5 degC the infiltration air of 28 degC passes the check against the room
  // temperature, so the freeze question is the one message expected.
  typed.TRoom = ZeroCelsius - 5.0;  // mixed products freeze at 0 degC
  typed.TInlet = ZeroCelsius + 10.0;
  typed.TInfiltration = ZeroCelsius + 28.0;
  typed.GoodsType = 0;
  Dialog->WriteInputs(typed);
  // The reply must be queued before NextClicked, which asks the question while it runs. False is
  // the "No".
  User.Answers = {false};
  Dialog->NextClicked();
  EXPECT_EQ(Dialog->Step(), 2);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_NE(User.Messages[0].Text.find("freeze"), std::string::npos);
  ExpectSameInputs(Dialog->ReadInputs(), typed);
}

TEST_F(TCommercialColdRoomDlgTest, NaturalDefrostGoesBelowFourDegrees) {
  Open(2);
  TColdRoomWizardInputs in = Dialog->ReadInputs();
  in.Defrost = true;
  in.ElectricDefrost = false;
  // The limit itself still allows natural defrost: 4.0 degC leaves both radios enabled, and 3.98
  // degC further down takes the natural one away.
  in.TRoom = ZeroCelsius + 4.0;
  Dialog->WriteInputs(in);
  EXPECT_TRUE(Dialog->RBNaturalDefrost->isEnabled());
  EXPECT_TRUE(Dialog->RBElectricDefrost->isEnabled());
  EXPECT_TRUE(Dialog->RBNaturalDefrost->isChecked());
  EXPECT_FALSE(Dialog->EditDefrostPower->isEnabled());

  // The room temperature typed lower.
  Dialog->EditTRoom->SetValueInSI(ZeroCelsius + 3.98);
  // Setting the value from code is not the same as leaving the field, so the signal that makes the
  // dialog look at the defrost radios again is sent by hand.
  emit Dialog->EditTRoom->exited();
  EXPECT_FALSE(Dialog->RBNaturalDefrost->isEnabled());
  // Natural defrost was checked until now. When it is no longer allowed the choice moves to
  // electric, which in turn opens the power field.
  EXPECT_TRUE(Dialog->RBElectricDefrost->isChecked());
  EXPECT_TRUE(Dialog->EditDefrostPower->isEnabled());

  Dialog->EditTRoom->SetValueInSI(ZeroCelsius + 4.0);
  emit Dialog->EditTRoom->exited();
  EXPECT_TRUE(Dialog->RBNaturalDefrost->isEnabled());
  EXPECT_TRUE(Dialog->RBElectricDefrost->isEnabled());

  // Switching defrost off disables both radios even though 4 degC would allow either, so the check
  // box outranks the temperature rule.
  Dialog->CBDefrost->setChecked(false);
  EXPECT_FALSE(Dialog->RBNaturalDefrost->isEnabled());
  EXPECT_FALSE(Dialog->RBElectricDefrost->isEnabled());
  EXPECT_FALSE(Dialog->EditDefrostTime->isEnabled());
}

TEST_F(TCommercialColdRoomDlgTest, TheUSAndCanadaRegionTakesSixtyHertzTwoRangesAndANSI) {
  Open(2);
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 3);
  EXPECT_EQ(Dialog->CBRegions->currentText(), QStringLiteral("Europe"));
  EXPECT_TRUE(Dialog->RB50->isChecked());
  EXPECT_EQ(Dialog->CBConnectionFamily->currentText(), QStringLiteral("DIN-EN soldering"));

  // Choosing the region alone must bring the frequency, the range buttons and the connection
  // family along; nothing else is clicked before the checks.
  Dialog->CBRegions->setCurrentText(QStringLiteral("USA & Canada"));
  EXPECT_TRUE(Dialog->RB60->isChecked());
  EXPECT_FALSE(Dialog->RBQuellixPlusNewGen->isHidden());
  EXPECT_TRUE(Dialog->RBQuellixSlimPack->isHidden());
  EXPECT_FALSE(Dialog->RBQuellix->isHidden());
  // The button is reused: under this region it stands for "Quellix Slim", under Europe for the new
  // generation of Quellix Plus. Code that reads it must take the region into account.
  EXPECT_EQ(Dialog->RBQuellixPlusNewGen->text(), QStringLiteral("Quellix Slim"));
  EXPECT_TRUE(Dialog->CBConnectionFamily->currentText().contains(QStringLiteral("ANSI")));
  EXPECT_TRUE(Dialog->GBPowerSupply->isHidden());

  // Going back must undo each of the changes, not just the frequency, or a choice from the other
  // region would linger.
  Dialog->CBRegions->setCurrentText(QStringLiteral("Europe"));
  EXPECT_TRUE(Dialog->RB50->isChecked());
  EXPECT_FALSE(Dialog->RBQuellixSlimPack->isHidden());
  EXPECT_EQ(Dialog->RBQuellixPlusNewGen->text(), QStringLiteral("Quellix Plus new generation"));
  EXPECT_EQ(Dialog->CBConnectionFamily->currentText(), QStringLiteral("DIN-EN soldering"));
}

// The range buttons name the ranges as the condensing-unit grid does, in the user's language.
TEST_F(TCommercialColdRoomDlgTest, TheRangeButtonsNameTheRangesInTheUsersLanguage) {
  // Made before Open so that the dialog builds its texts in German, and kept as a named local so
  // that the language holds until the test ends.
  const TShownLanguage german("de");
  Open(2);
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 3);
  EXPECT_EQ(Dialog->RBQuellixPlusNewGen->text(), QStringLiteral("Quellix Plus neue Generation"));
  EXPECT_EQ(Dialog->RBQuellixSlimPack->text(), QStringLiteral("Quellix Slim Pack"));
  EXPECT_EQ(Dialog->RBQuellix->text(), QStringLiteral("Quellix"));
  // The regions too are named in the user's language; the choice works on the region itself.
  EXPECT_EQ(Dialog->CBRegions->currentText(), QStringLiteral("Europa"));
  // The region is picked by its translated name, yet 60 Hz and the "Quellix Slim" button must
  // follow just as with the English name.
  Dialog->CBRegions->setCurrentText(QStringLiteral("USA & Kanada"));
  EXPECT_EQ(Dialog->RBQuellixPlusNewGen->text(), QStringLiteral("Quellix Slim"));
  EXPECT_TRUE(Dialog->RB60->isChecked());
  Dialog->CBRegions->setCurrentText(QStringLiteral("Europa"));
  EXPECT_EQ(Dialog->RBQuellixPlusNewGen->text(), QStringLiteral("Quellix Plus neue Generation"));
  EXPECT_TRUE(Dialog->RB50->isChecked());
}

// The refrigerant list is made again for each region and range while the step shows: the box
// then shows the whole name of what it holds ("R290 (Propane)", not "R290 (Pr").
TEST_F(TCommercialColdRoomDlgTest, TheRefrigerantBoxShowsTheWholeNameOfAListMadeAgain) {
  Open(2);
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 3);
  // The layout can only be measured once the dialog is shown and its pending events have run, and
  // the same goes for each new list below.
  Dialog->show();
  QApplication::processEvents();
  // The short name comes first, so a box that kept the width it had for "R134a" would cut off the
  // longer one in the second round.
  for (const char* name : {"R134a", "R290 (Propane)"}) {
    Dialog->CBRefrigerant->clear();
    Dialog->CBRefrigerant->addItem(QString::fromUtf8(name));
    QApplication::processEvents();
    // CheckLayout looks at the whole dialog; only findings whose place ends in the refrigerant box
    // count here.
    for (const TLayoutOffence& offence : CheckLayout(*Dialog, QRect(0, 0, 1280, 800)))
      EXPECT_FALSE(offence.Where.endsWith(QStringLiteral("CBRefrigerant")))
          << name << ": " << offence.Where.toStdString() << ": " << offence.What.toStdString();
  }
}

TEST_F(TCommercialColdRoomDlgTest, SelectChecksTheSuperheatAndTheRoomTakesTheChoices) {
  Open(2);
  Dialog->NextClicked();
  Dialog->CBRegions->setCurrentText(QStringLiteral("USA & Canada"));
  // Checked again at the end, where the room's Brass must be false.
  Dialog->RBStainless->setChecked(true);
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  // Both are references, so they follow what the dialog changes. The room belongs to the dialog
  // and is valid only as long as the dialog lives.
  const TColdRoom& room = Dialog->WorkingRoom();
  TOperatingConditions& c = Selection->OperatingConditions();
  EXPECT_NEAR(c.EvapOpCond().Te(), room.Te(), 0.05);
  // The proposed superheat is 65 % of the gap between room and evaporating temperature: a room at
  // 5 degC with Te at -5 degC would give 0.65 * 10 = 6.5 K.
  EXPECT_NEAR(c.EvapOpCond().DT_sh_evap, 0.65 * (room.T_room - room.Te()), 0.05);
  EXPECT_NEAR(c.OneStage().Capacity, room.Q_total(), 1.0);
  EXPECT_EQ(Dialog->SGLoadDetails->rowCount(), 12);
  // Rows count from 0, so row 11 is the last of the twelve and holds the total, in bold.
  EXPECT_EQ(Dialog->SGLoadDetails->item(11, 0)->text(), QStringLiteral("Total:"));
  EXPECT_TRUE(Dialog->SGLoadDetails->item(11, 1)->font().bold());

  // Superheat beyond the room: refused, the dialog stays open.
  c.EvapOpCond().DT_sh_evap = room.T_room - room.Te() + 2.0;
  // The superheat was changed behind the frame's back, 2 K beyond the gap to the room. The frame
  // has to take up the conditions again before Next checks them.
  Dialog->FOpCond->SetOperatingConditions();
  Dialog->NextClicked();
  EXPECT_NE(Dialog->result(), QDialog::Accepted);
  ASSERT_FALSE(User.Messages.empty());
  EXPECT_EQ(User.Messages.back().Text, "Evaporating temperature + superheat is larger than room temperature");

  c.EvapOpCond().DT_sh_evap = 4.0;
  Dialog->FOpCond->SetOperatingConditions();
  Dialog->NextClicked();
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);
  // The accepted dialog hands its results over only through this call. The checks below compare
  // Room with the dialog's working room, which is still alive.
  Dialog->GetValues(*Room);
  EXPECT_NEAR(Room->ColdRoom().T_room, room.T_room, 1e-9);
  EXPECT_FALSE(Room->Brass);
  EXPECT_TRUE(Room->USorCanada());
  // The first entry is read next, so an empty list has to stop the test here.
  ASSERT_GT(Room->PriorityRange().Count(), 0);
  // The name the button carries under the chosen region, not the one it has in Europe.
  EXPECT_EQ(Room->PriorityRange()[0], "Quellix Slim");
  EXPECT_EQ(Room->SubSysConnectionCode().GetComponentFunction(), 3002);
  EXPECT_NEAR(Room->SearchQe, room.Q_total(), 1.0);
}

TEST_F(TCommercialColdRoomDlgTest, EveryArrivalAtTheConditionsFollowsTheLoadStep) {
  Open(2);
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  // Copied as plain numbers, because the conditions are changed in place on the second arrival and
  // a reference would show the new values.
  const double firstTe = Selection->OperatingConditions().EvapOpCond().Te();
  const double firstSuperheat = Selection->OperatingConditions().EvapOpCond().DT_sh_evap;
  Dialog->PrevClicked();
  Dialog->PrevClicked();
  Dialog->EditTRoom->SetValueInSI(ZeroCelsius + 10.0);
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  const TOperatingConditions& c = Selection->OperatingConditions();
  EXPECT_GT(c.EvapOpCond().Te(), firstTe + 1.0);
  EXPECT_NE(c.EvapOpCond().DT_sh_evap, firstSuperheat);
  // The superheat rule solved for the room: with superheat = 0.65 * (room - Te), Te + superheat /
  // 0.65 is the room temperature. For example 0 degC and 6.5 K give 10 degC, so both values must
  // come from the new room.
  EXPECT_NEAR(c.EvapOpCond().Te() + c.EvapOpCond().DT_sh_evap / 0.65, ZeroCelsius + 10.0, 1e-6);
}

// The condenser's ambient the engineer typed on the conditions step stays: when he goes back to
// the unit step and comes again, and when the room is edited again to take another refrigerant.
// A room whose unit holds the proposed ambient follows its infiltration air.
TEST_F(TCommercialColdRoomDlgTest, TheEngineersAmbientStaysWhenTheWizardComesToTheConditionsAgain) {
  // A condensing unit's ambient is the plain temperature field.
  const auto ambientShownC = [this] { return Dialog->FOpCond->EditTcMulti()->ValueInSI() - ZeroCelsius; };
  Open(2);
  Dialog->show();
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  // Air of 28 degC would give 29 degC by the one-degree margin that shows at the end of this test,
  // where 38 gives 39; the lower limit of 32 degC wins here.
  EXPECT_NEAR(ambientShownC(), 32.0, 1e-9) << "a new room: infiltration air of 28 degC gives the floor of 32 degC";
  ASSERT_TRUE(Dialog->FOpCond->EditTcMulti()->isVisibleTo(Dialog.get()));
  TypeAndLeave(*Dialog->FOpCond->EditTcMulti(), "35");
  ASSERT_NEAR(ambientShownC(), 35.0, 1e-9) << "typed";
  Dialog->PrevClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  EXPECT_NEAR(ambientShownC(), 35.0, 1e-9) << "back on the unit step and here again";
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->result(), QDialog::Accepted);
  Dialog->GetValues(*Room);
  // The second half starts from these conditions, so the typed 35 degC must have reached the room
  // and not just the field.
  ASSERT_NEAR(Room->OperatingConditions().CondOpCond().Tamb, ZeroCelsius + 35.0, 1e-9);

  // Edited again as the window edits it: a new unit selection with the room's conditions, and
  // another refrigerant chosen on the unit step.
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
  Selection->AssignOpCond(Room->OperatingConditions());
  Open();
  Dialog->show();
  // Opened without a step the dialog starts on step 1, and two calls lead to step 3. NextClicked
  // is called directly, as the button itself is hidden on step 1.
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 3);
  // The units a region's ranges deliver, as the list offers them (this test has no unit database).
  Dialog->CBRefrigerant->clear();
  // Each item shows a name and carries the refrigerant's key as its data. For propane the two
  // differ, and the conditions must receive "R290", not the shown text.
  Dialog->CBRefrigerant->addItem(QStringLiteral("R449A"), QStringLiteral("R449A"));
  Dialog->CBRefrigerant->addItem(QStringLiteral("R290 (Propane)"), QStringLiteral("R290"));
  Dialog->CBRefrigerant->setCurrentIndex(1);
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  EXPECT_EQ(Selection->OperatingConditions().Refrigerant(), "R290");
  EXPECT_NEAR(ambientShownC(), 35.0, 1e-9) << "the room edited again";

  // A room that kept the proposal follows warmer infiltration air typed on the load step.
  Selection->OperatingConditions().CondOpCond().Tamb = ZeroCelsius + 32.0;
  Room->AssignOpCond(Selection->OperatingConditions());
  Open(2);
  Dialog->show();
  TypeAndLeave(*Dialog->EditTRoomInfiltration, "38");
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  // 38 degC air plus one degree lies above the lower limit of 32 degC, so the proposal follows the
  // air.
  EXPECT_NEAR(ambientShownC(), 39.0, 1e-9);
}

TEST_F(TCommercialColdRoomDlgTest, EveryBadNumberInEveryFieldOfTheLoadAndConditionsStepsIsRefused) {
  Open(2);
  Dialog->show();
  Dialog->activateWindow();
  // Keyboard focus goes only to the active window, and the entries below depend on entering and
  // leaving fields; without it the test has to stop.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
  // A snapshot of the saved operating conditions and the current step in one string, so that a
  // refused number that slipped through or moved the wizard on shows as a difference.
  const auto stored = [this] {
    TDataStorage storage(false, "");
    Selection->OperatingConditions().SaveToStorage(storage, "OpCond", "");
    return storage.SaveToBytes() + "|" + std::to_string(Dialog->Step());
  };
  // The lower bound on the count keeps the test from passing when few or no fields were tried.
  EXPECT_GT(ExpectEveryBadNumberRefused(*Dialog, User, stored), 150) << "the load step";
  // The step can be left because the refused entries must have left valid values behind.
  Dialog->NextClicked();
  Dialog->NextClicked();
  ASSERT_EQ(Dialog->Step(), 4);
  EXPECT_GT(ExpectEveryBadNumberRefused(*Dialog, User, stored), 40) << "the operating conditions";
}

TEST_F(TCommercialColdRoomDlgTest, TheValueWizardsResultsFillTheLoadStep) {
  // Captured by reference, so the same wizard can be cancelled on the first click and accepted on
  // the second without opening the dialog again.
  bool answer = false;
  Services.ValueWizard = [&answer](TColdRoomWizardInputs& Inputs, const TColdRoomCatalog&) {
    // The inputs are written even when the answer is false, so the dialog must not take them over
    // before it has looked at the answer.
    Inputs.TRoom = ZeroCelsius + 1.0;
    Inputs.Length = 4.0;
    return answer;
  };
  Open();
  ASSERT_TRUE(Dialog->BtnWizard->isEnabled());
  const TColdRoomWizardInputs before = Dialog->ReadInputs();
  Dialog->BtnWizard->click();
  EXPECT_EQ(Dialog->Step(), 1) << "a cancelled value wizard changes nothing";
  ExpectSameInputs(Dialog->ReadInputs(), before);

  answer = true;
  Dialog->BtnWizard->click();
  EXPECT_EQ(Dialog->Step(), 2);
  const TColdRoomWizardInputs after = Dialog->ReadInputs();
  EXPECT_NEAR(after.Length, 4.0, 1e-9);
  EXPECT_NEAR(after.PeopleHours, 2.0, 1e-9);
  EXPECT_NEAR(after.Lights, 4.0 * 5.0 * 8.0, 1e-9);
  EXPECT_TRUE(Dialog->RBElectricDefrost->isChecked());
  // The wizard's room is at 1 degC, below the limit of 4 degC, so only electric defrost is left.
  EXPECT_FALSE(Dialog->RBNaturalDefrost->isEnabled());
}

TEST_F(TCommercialColdRoomDlgTest, TheProgramsValueWizardOpensFromTheFirstStep) {
  std::vector<std::string> shown;
  int answer = QDialog::Rejected;
  // Takes the place of running a modal dialog: it notes the class and returns the answer at once,
  // so the test never waits for a click. It must stay in scope as long as the buttons are pressed.
  TScopedModalRunner runner([&shown, &answer](QDialog& Dialog) {
    shown.push_back(Dialog.metaObject()->className());
    return answer;
  });
  Open();
  const TColdRoomWizardInputs before = Dialog->ReadInputs();
  Dialog->BtnWizard->click();
  // The list also proves that exactly one dialog was opened by the click.
  EXPECT_EQ(shown, (std::vector<std::string>{"fp::TColdRoomValueWizardDlg"}));
  EXPECT_EQ(Dialog->Step(), 1);
  ExpectSameInputs(Dialog->ReadInputs(), before);

  answer = QDialog::Accepted;
  // Nothing is typed into the value wizard, so the values checked below come from what it offers
  // on opening.
  Dialog->BtnWizard->click();
  EXPECT_EQ(Dialog->Step(), 2);
  const TColdRoomWizardInputs after = Dialog->ReadInputs();
  EXPECT_TRUE(after.StandardPanels);
  EXPECT_NEAR(after.PeopleHours, 2.0, 1e-9);
  EXPECT_NEAR(after.TInfiltration, after.TSurroundings, 1e-9);
  EXPECT_TRUE(after.DoorOpenings);
}

TEST_F(TCommercialColdRoomDlgTest, HelpOpensTheDocumentOrSaysItCannot) {
  const std::filesystem::path document =
      std::filesystem::temp_directory_path() / "Cold Room Calculation and Component Selection.pdf";
  // The temporary stream closes at the end of the statement, so the file is complete before Help
  // is clicked. Its content does not matter, as opening is replaced below.
  std::ofstream(document) << "%PDF-1.4\n";
  std::vector<std::string> opened;
  Services.HelpDocument = document.string();
  Services.OpenDocument = [&opened](const std::string& FileName) {
    opened.push_back(FileName);
    return true;
  };
  Open();
  Dialog->BtnColdRoomHelp->click();
  EXPECT_EQ(opened, (std::vector<std::string>{document.string()}));
  EXPECT_TRUE(User.Messages.empty());
  // With the file gone the same dialog must notice on the next click: the opener is not called
  // again, the count stays at 1, and an error is shown instead.
  std::filesystem::remove(document);
  Dialog->BtnColdRoomHelp->click();
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
}

} // namespace
} // namespace fp::test
