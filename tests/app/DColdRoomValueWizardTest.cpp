// The cold-room value wizard's dialogs on Qt's offscreen platform: the steps through their
// buttons, the mass-from-volume dialog answered by the test, the entry the cold-room wizard calls,
// and inputs in the user's units that keep SI values.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <optional>

#include "app/DColdRoomValueWizard.h"
#include "app/UDialogParts.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/BadNumberTable.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp::test {
namespace {

constexpr double ZeroCelsius = 273.15;
constexpr int International = 1;
constexpr int American = 2;

class ColdRoomValueWizardDlg : public ::testing::Test {
protected:
  // Applies the units first and then builds a new dialog, so its inputs and lists are created in
  // these units. The previous dialog is destroyed with all that was entered, so call this before
  // touching any field.
  void UseUnits(int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
    Dialog = std::make_unique<TColdRoomValueWizardDlg>(nullptr, Units);
  }
  void SetUp() override { UseUnits(International); }
  void ChooseGoods(const QString& Name) {
    // findText gives -1 for an unknown name. The assertion then leaves just this helper and the
    // test itself runs on, so look for this failure first when later checks fail too.
    const int index = Dialog->CBGoodsType->findText(Name);
    ASSERT_GE(index, 0) << Name.toStdString();
    Dialog->CBGoodsType->setCurrentIndex(index);
  }
  // Clicks "Estimate mass from room volume..." and answers the mass dialog: with Percentages
  // typed in and OK, or Cancel after typing 80 % and 50 %. Returns the shares the dialog opened with.
  TMassFromVolumePercentages EstimateMass(std::optional<TMassFromVolumePercentages> Percentages) {
    TMassFromVolumePercentages proposed;
    // Has to exist before the click, because the click opens a modal dialog and this function
    // answers it in place of a user.
    TScopedModalRunner runner([&](QDialog& Shown) {
      auto* mass = qobject_cast<TColdRoomMassFromVolumeDlg*>(&Shown);
      // Not an assertion, since those need a function returning void and this one returns the
      // dialog's result. The null check below ends the dialog instead.
      EXPECT_NE(mass, nullptr);
      if (mass == nullptr)
        return int(QDialog::Rejected);
      // Read before anything is typed, so these are the shares the dialog itself proposed.
      proposed = mass->Percentages();
      // On Cancel, 80 % and 50 % are typed first. They differ from the proposed 45 % and 20 %, so
      // shares kept by mistake would show up.
      mass->SetPercentages(Percentages.value_or(TMassFromVolumePercentages{80.0, 50.0}));
      return int(Percentages ? QDialog::Accepted : QDialog::Rejected);
    });
    Dialog->BtnWizard->click();
    return proposed;
  }

  // First member and so the last one destroyed. Units in turn stands before Dialog, which is built
  // with it.
  TScriptedUser User;
  TUnitController Units;
  std::unique_ptr<TColdRoomValueWizardDlg> Dialog;
};

TEST_F(ColdRoomValueWizardDlg, EveryBadNumberInEveryFieldIsRefused) {
  Dialog->show();
  Dialog->activateWindow();
  // Keyboard focus needs an active window, so the fields are not tried before the window has it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
  // Every step with its fields.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE("step " + std::to_string(step + 1));
    ExpectEveryBadNumberRefused(*Dialog, User, [] { return std::string(); });
    // Called after the fields of the step have been tried. On the third pass it acts as Select and
    // ends the dialog.
    Dialog->NextClicked();
  }
}

TEST_F(ColdRoomValueWizardDlg, FruitInTheDefaultRoomGivesMassAndDailyQuantity) {
  ChooseGoods("Fruit");
  Dialog->NextClicked();
  const TMassFromVolumePercentages proposed = EstimateMass(TMassFromVolumePercentages{45.0, 20.0});
  EXPECT_DOUBLE_EQ(proposed.RoomPct, 45.0);
  EXPECT_DOUBLE_EQ(proposed.ExchangePct, 20.0);
  // The default room of 6 m x 5 m x 3.6 m holds 108 m³, and 0.45 x 350 kg/m³ x 108 m³ = 17010 kg.
  // The daily quantity is 20 % of that, 3402 kg.
  EXPECT_NEAR(Dialog->EditGoodsMass->ValueInSI(), 17010.0, 1e-6);
  EXPECT_NEAR(Dialog->EditGoodsExchangeMass->ValueInSI(), 3402.0, 1e-6);
  // The text is checked as well as the SI value, since rounding for display is a separate step.
  EXPECT_EQ(Dialog->EditGoodsMass->text(), "17010");
  EXPECT_EQ(Dialog->EditGoodsExchangeMass->text(), "3402");
  const TColdRoomWizardValues values = Dialog->GetValues();
  EXPECT_NEAR(values.GoodsMass, 17010.0, 1e-6);
  EXPECT_NEAR(values.GoodsExchangeMass, 3402.0, 1e-6);
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(ColdRoomValueWizardDlg, CancelInTheMassDialogChangesNothing) {
  ChooseGoods("Fruit");
  Dialog->NextClicked();
  const TColdRoomWizardValues before = Dialog->GetValues();
  EstimateMass(std::nullopt);
  const TColdRoomWizardValues after = Dialog->GetValues();
  // Compared exactly and not within a tolerance: after Cancel nothing may be recalculated or
  // converted.
  EXPECT_EQ(after.GoodsMass, before.GoodsMass);
  EXPECT_EQ(after.GoodsExchangeMass, before.GoodsExchangeMass);
  EXPECT_EQ(after.TRoom, before.TRoom);
  const TMassFromVolumePercentages reopened = EstimateMass(std::nullopt);
  EXPECT_DOUBLE_EQ(reopened.RoomPct, 45.0) << "the cancelled shares are not kept";
  EXPECT_DOUBLE_EQ(reopened.ExchangePct, 20.0);
}

TEST_F(ColdRoomValueWizardDlg, OuterDimensionsShowTheGoodsTemperatureAndTheRecommendedPanel) {
  ChooseGoods("Fruit");
  Dialog->RBOuterDim->setChecked(true);
  Dialog->NextClicked();
  EstimateMass(TMassFromVolumePercentages{45.0, 20.0});
  // With outer dimensions the 50 mm panels come off on both sides, 0.1 m per dimension: 6 x 5 x
  // 3.6 becomes 5.9 x 4.9 x 3.5. The mass drops from 17010 kg to about 15937 kg.
  EXPECT_NEAR(Dialog->EditGoodsMass->ValueInSI(), 0.45 * 350.0 * 5.9 * 4.9 * 3.5, 1e-6);
  EXPECT_NEAR(Dialog->EditTRoom->ValueInSI(), ZeroCelsius + 5.0, 1e-9);
  EXPECT_EQ(Dialog->CBPanelThickness->currentText(), "50");
}

TEST_F(ColdRoomValueWizardDlg, ButtonsWalkTheStepsAndEndTheDialog) {
  struct TCase {
    const char* Title;
    const char* Prev;
    const char* Next;
  };
  // Listed in the order of the steps, because the loop expects the page index to rise by one with
  // each entry.
  const TCase cases[] = {
      {"Wizard - Step 1 of 3: Dimensions and surroundings", "Cancel", "Next >"},
      {"Wizard - Step 2 of 3: Goods", "< Prev", "Next >"},
      {"Wizard - Step 3 of 3: Review recommended values", "< Prev", "Select"},
  };
  int page = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    EXPECT_EQ(Dialog->windowTitle().toStdString(), c.Title);
    EXPECT_EQ(Dialog->LblCaption->text().toStdString(), c.Title);
    EXPECT_EQ(Dialog->BtnPrev->text().toStdString(), c.Prev);
    EXPECT_EQ(Dialog->BtnNext->text().toStdString(), c.Next);
    EXPECT_EQ(Dialog->PCSteps->currentIndex(), page++);
    // The third click is on Select, so the loop leaves the dialog accepted.
    Dialog->BtnNext->click();
  }
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);

  // The first dialog has ended, so Cancel is tried on a new one, where the Prev button still
  // stands at step 1.
  Dialog = std::make_unique<TColdRoomValueWizardDlg>(nullptr, Units);
  Dialog->BtnPrev->click();
  EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

TEST_F(ColdRoomValueWizardDlg, GoodsWithoutRespirationDisableTheTotalMass) {
  // Dairy stands between two goods that respire, so the field has to be disabled and then enabled
  // again.
  for (const char* goods : {"Fruit", "Dairy", "Vegetables"}) {
    SCOPED_TRACE(goods);
    ChooseGoods(goods);
    const bool breathes = std::string(goods) != "Dairy";
    EXPECT_EQ(Dialog->EditGoodsMass->isEnabled(), breathes);
    EXPECT_EQ(Dialog->LblRespiration->isEnabled(), breathes);
    // The proposed inlet temperature lies 5 K above the default temperature of the goods and
    // changes with each choice.
    EXPECT_NEAR(Dialog->EditInletTemperature->ValueInSI(), Dialog->Presenter().Goods().T_default + 5.0, 1e-9);
  }
}

TEST_F(ColdRoomValueWizardDlg, AmericanUnitsShowInchPanelsAndKeepSIValues) {
  // Builds the dialog again, replacing the International one from SetUp.
  UseUnits(American);
  TColdRoomWizardValues handed;
  handed.TRoomSurroundings = ZeroCelsius + 30.0;
  handed.Length = 8.0;
  // SetValues and GetValues work in SI whatever the inputs show: 30 °C goes in as 303.15 K, is
  // displayed as 86.0 °F and must come back unchanged.
  Dialog->SetValues(handed);
  EXPECT_EQ(Dialog->LblThicknessUnit->text(), "in");
  // The panel list has its own inch sizes and does not show converted millimetres: 50 mm would be
  // 1.97 in.
  EXPECT_EQ(Dialog->CBPanelThickness->itemText(0), "2");
  EXPECT_EQ(Dialog->CBPanelThickness->itemText(1), "2.5");
  EXPECT_EQ(Dialog->EditTRoomSurroundings->text(), "86.0");
  const TColdRoomWizardValues values = Dialog->GetValues();
  EXPECT_NEAR(values.TRoomSurroundings, ZeroCelsius + 30.0, 1e-9);
  EXPECT_NEAR(values.Length, 8.0, 1e-9);
  EXPECT_NEAR(Dialog->EditHeight->Handler().MaxInSI(), 4.0, 1e-9) << "limits in SI whatever the unit";
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(ColdRoomValueWizardDlg, AHeightDownToOneMetreIsTaken) {
  Dialog->show();
  struct TCase {
    const char* Typed;
    double Height;
    bool Refused;
  };
  // The second case starts from the 1.2 m that the first one left behind.
  for (const TCase& c : {TCase{"1.2", 1.2, false}, TCase{"0.9", 1.2, true}}) {
    SCOPED_TRACE(c.Typed);
    User.Messages.clear();
    Dialog->EditHeight->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Selects the old text, so that the typed digits replace it and are not added to it.
    Dialog->EditHeight->selectAll();
    QTest::keyClicks(Dialog->EditHeight, c.Typed);
    // Moving the focus to another field ends the entry, and this is when the height is checked.
    // The events have to be processed before the result is read.
    Dialog->EditWidth->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(User.Messages.size(), c.Refused ? 1U : 0U);
    if (!c.Refused)
      EXPECT_NEAR(Dialog->GetValues().Height, c.Height, 1e-9);
    else
      EXPECT_GE(Dialog->EditHeight->ValueInSI(), 1.0);
  }
}

TEST(ColdRoomValueWizardEntry, OKWritesTheResultsAndCancelLeavesTheValues) {
  TScriptedUser user;
  TUnitController units;
  CreateStandardUnitSet(units.UnitFamilies(), International)->ApplyToFamiles(units.UnitFamilies());
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TColdRoomWizardValues values;
    values.GoodsTypeIndex = 1;  // frozen mixed products
    // Both temperatures differ clearly from what the wizard recommends, so results that were not
    // written back, or were written after Cancel, are noticed.
    values.TInlet = ZeroCelsius + 30.0;
    values.TRoom = ZeroCelsius + 2.0;
    // A copy made before the call, since the wizard writes its results into values.
    const TColdRoomWizardValues handed = values;
    TScopedModalRunner runner([&](QDialog& Shown) {
      auto* wizard = qobject_cast<TColdRoomValueWizardDlg*>(&Shown);
      EXPECT_NE(wizard, nullptr);
      if (wizard == nullptr || !ok)
        return int(QDialog::Rejected);
      // Two steps forward and then Select, so the result returned below is that of an accepted
      // dialog.
      for (int step = 0; step < 3; ++step)
        wizard->NextClicked();
      return wizard->result();
    });
    EXPECT_EQ(RunColdRoomValueWizard(nullptr, units, values), ok);
    if (ok) {
      EXPECT_NEAR(values.TRoom, ZeroCelsius - 18.0, 1e-9);
      // The inlet is again 5 K above the room: -18 °C + 5 K = -13 °C.
      EXPECT_NEAR(values.TInlet, ZeroCelsius - 13.0, 1e-9);
      EXPECT_NEAR(values.RHRoom, 0.80, 1e-12);
    } else {
      EXPECT_EQ(values.TRoom, handed.TRoom);
      EXPECT_EQ(values.TInlet, handed.TInlet);
    }
  }
}

} // namespace
} // namespace fp::test
