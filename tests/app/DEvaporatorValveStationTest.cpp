// The evaporator valve-station wizard's dialog on Qt's offscreen platform: the steps with pipes,
// the question before a QVZ drain valve stands more than 5 m above the evaporator, entering at
// the conditions step, and the values it writes into the station.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/DEvaporatorValveStation.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CIndustrialValveStation.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp::test {
namespace {

// Turns a text code into a fixed string, code 12 into "F12", so the connection choices can be
// built without a table of texts. The family name "ANSI Butt weld" expected below does not have
// this form, so it cannot come from here.
std::string Text(int Code) { return "F" + std::to_string(Code); }

class TEvaporatorValveStationDlgTest : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    // A fatal failure in the base class only leaves its own SetUp, so without this check the code
    // below would go on without a loaded property library.
    if (HasFatalFailure())
      return;
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    TOperatingConditions c;
    c.SystemType = TSystemType::stPumpDefrost;
    c.SetRefrigerant("R717");
    // Temperatures are set in kelvin: -30 °C goes in as 243.15 and the 35 °C below as 308.15.
    c.EvapOpCond().SetTe(273.15 - 30.0);
    c.CondOpCond().SetTc(273.15 + 35.0);
    c.OneStage().Capacity = 50000.0;
    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skIndEvapValveStation);
    Line->AssignOpCond(TLineType::ltHGDefrostLine, c);
    Station = std::make_unique<TIndustrialValveStation>();
    Station->SetRefrigerant("R717");
    Dialog = std::make_unique<TEvaporatorValveStationDlg>(nullptr, Units,
                                                          std::vector<TEvapRefrigerant>{{"R717", "R717"}, {"R744", "R744"}},
                                                          EvapConnectionChoices(true, false, true, false, Text));
  }
  void TearDown() override {
    // The dialog goes first, while the line and the station it was filled from and the units it
    // was built with still exist.
    Dialog.reset();
    Line.reset();
    Station.reset();
    // The converters live outside the fixture, so they are reset for later tests. Units is a
    // member and is destroyed only after TearDown, so it still exists here.
    ResetStandardConverters();
    TWithPropertyLibrary::TearDown();
  }
  // Looks the button up by object name inside one group, because the three groups use the same two
  // names. Group must contain a button of that name, as the result is used unchecked.
  static void Choose(QGroupBox* Group, bool QVZ) {
    Group->findChild<QRadioButton*>(QVZ ? "QVZ" : "Individual")->setChecked(true);
  }

  TUnitController Units;
  TScriptedUser User;
  std::unique_ptr<TACSelectionLine> Line;
  std::unique_ptr<TIndustrialValveStation> Station;
  std::unique_ptr<TEvaporatorValveStationDlg> Dialog;
};

TEST_F(TEvaporatorValveStationDlgTest, WithPipesAndAQVZDrainFiveMetresPassAndMoreAsks) {
  struct Case {
    // Height is in metres and Step is the step expected after the second click on Next. Answer is
    // the reply waiting for a question, whether or not one comes.
    double Height;
    bool Answer;
    int Step;
    std::size_t Questions;
    const char* Why;
  } cases[] = {{5.0, false, 3, 0, "exactly 5.0 m passes"},
               {5.01, false, 2, 1, "5.01 m asks; No stays on the arrangement"},
               {5.01, true, 3, 1, "Yes goes on"}};
  for (const Case& c : cases) {
    // With -1 the wizard opens at its first step, while 2 and 3 further down enter at that step
    // directly. GetValues is not called in this test, so each case starts from the same new
    // station.
    Dialog->SetValues(*Line, *Station, -1);
    ASSERT_EQ(Dialog->Step(), 1);
    ASSERT_TRUE(Dialog->CBPipes->isChecked()) << "a new station has pipes";
    Dialog->BtnNext->click();
    ASSERT_EQ(Dialog->Step(), 2);
    Dialog->EditValveStationHeight->SetValueInSI(c.Height);
    // Cleared just before the click, so the count below belongs to this one step. Assigning the
    // answers also replaces a reply the 5.0 m case left unused.
    User.Messages.clear();
    User.Answers = {c.Answer};
    Dialog->BtnNext->click();
    EXPECT_EQ(Dialog->Step(), c.Step) << c.Why;
    EXPECT_EQ(User.Messages.size(), c.Questions) << c.Why;
  }
  // An individual drain has no height limit.
  Dialog->SetValues(*Line, *Station, 2);
  Choose(Dialog->RGDD, false);
  // At 8 m a QVZ drain would bring the question, so the silent move to step 3 shows that the
  // height alone does not trigger it.
  Dialog->EditValveStationHeight->SetValueInSI(8.0);
  User.Messages.clear();
  Dialog->BtnNext->click();
  EXPECT_EQ(Dialog->Step(), 3);
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TEvaporatorValveStationDlgTest, EnteredAtTheConditionsStepAndTheValuesItWrites) {
  Dialog->SetValues(*Line, *Station, 3);
  EXPECT_EQ(Dialog->Step(), 3);
  EXPECT_EQ(Dialog->BtnPrev->text().toStdString(), "< Prev");
  EXPECT_EQ(Dialog->BtnNext->text().toStdString(), "Select");
  Dialog->CBPipes->setChecked(false);
  Dialog->BtnPrev->click();
  EXPECT_EQ(Dialog->Step(), 1) << "without pipes the arrangement is skipped";
  EXPECT_EQ(Dialog->BtnPrev->text().toStdString(), "Cancel");

  Choose(Dialog->RGLF, false);
  Choose(Dialog->RGDD, true);
  Choose(Dialog->RGHG, false);
  Dialog->RBAngle->setChecked(true);
  Dialog->CBConnectionFamily->setCurrentIndex(1);
  // The values are read from the widgets as they stand at step 1; Select need not have been
  // clicked.
  Dialog->GetValues(*Station);
  EXPECT_EQ(Station->LFApplType, TLFApplType::lfatIndDDQVZ) << "individual feed beside a QVZ drain";
  EXPECT_EQ(Station->DDApplType, TDDApplType::ddatQVZ);
  EXPECT_EQ(Station->HGApplType, THGApplType::hgatIndLarge);
  EXPECT_EQ(Station->EvapApplType, TEvapApplType::eatNoPipe);
  EXPECT_TRUE(Station->AngleWay);
  // The line was given stPumpDefrost in SetUp, yet the station ends up with stPump, so the system
  // type is not simply the one of the line's conditions.
  EXPECT_EQ(Station->SystemType, TSystemType::stPump);
  EXPECT_EQ(Station->SubSysConnectionCode().FamilyName(), "ANSI Butt weld");
  EXPECT_EQ(Station->Refrigerant(), "R717");
}

} // namespace
} // namespace fp::test
