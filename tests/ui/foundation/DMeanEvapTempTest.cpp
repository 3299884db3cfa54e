// The mean-temperature dialog over an evaporating-temperature field of R407C (a zeotropic blend
// with a glide of several kelvin), fed with liquid at 35 degC.

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "common/TestSupport.h"

#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UNumericSolvers.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DMeanEvapTemp.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {


// Each test starts with a field at a dew temperature of -10 °C (263.15 K) and a dialog already
// attached to it. Members are destroyed from the bottom up, so the dialog goes before FScreen, the
// parent that owns FField, and the refrigerant outlives the field that was given its raw pointer.
// Keep FRefrigerant above FScreen and FDialog below it.
class MeanEvapTempDialog : public ::testing::Test {
protected:
  // The steps build on each other: the field has its units, refrigerant, temperature and enthalpy
  // callback before SetEdit, which comes last because the dialog takes its dew temperature and
  // mean from the field there.
  MeanEvapTempDialog() {
    test::UseProgramFolderPropertyService();
    FRefrigerant = GetRefrigWrapperList().CreateRefrigerantWrapper();
    FRefrigerant->SetRNumber("R407C");
    FField = new TLabeledSaturationPressureInput(&FScreen);
    FField->SetUnitController(&FUnits);
    FField->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
    FField->SetRefrigerant(FRefrigerant.Get());
    FField->SetTemperatureInC(-10.0);
    FHEvapIn = FRefrigerant->HBubT(ZeroCelsius + 35.0);
    // The callback reads FHEvapIn when it is called, so a test that assigns a new enthalpy needs
    // no new callback.
    FField->SetOnGetHEvapIn([this](double& HEvapIn) { HEvapIn = FHEvapIn; });
    FDialog.SetEdit(FField);
  }
  ~MeanEvapTempDialog() override { SetProgramFolder(""); }

  // The dew temperature (K) the blend gives for a mean temperature (K).
  double DewOfMean(double TMean) {
    // Expected values come straight from the refrigerant, not from the dialog under test. A failed
    // conversion records a failure but does not stop the caller, which goes on with whatever tDew
    // holds.
    double tDew = 0.0;
    EXPECT_TRUE(FRefrigerant->EvapTDewTMeanHEvapIn(TMean, FHEvapIn, tDew));
    return tDew;
  }
  // Types Text into the mean-temperature field and leaves it with Enter.
  void Enter(const QString& Text) {
    FDialog.show();
    FDialog.activateWindow();
    // The field can only take the focus in an active window. A failing ASSERT leaves this helper
    // alone; the calling test still runs its own checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FDialog));
    FDialog.EditTMean()->setFocus();
    // With the whole text selected, the paste replaces the old value instead of adding to it.
    FDialog.EditTMean()->selectAll();
    QApplication::clipboard()->setText(Text);
    FDialog.EditTMean()->paste();
    QTest::keyClick(FDialog.EditTMean(), Qt::Key_Return);
    QApplication::processEvents();
  }

  test::TScriptedUser FUser;
  TUnitController FUnits;
  TRefrigWrapperHandle FRefrigerant;
  double FHEvapIn = 0.0;
  QWidget FScreen;
  TLabeledSaturationPressureInput* FField = nullptr;
  TMeanEvapTempDlg FDialog;
};

TEST_F(MeanEvapTempDialog, OpensWithTheFieldsDewTemperatureAndTheMeanThatBelongsToIt) {
  EXPECT_NEAR(FDialog.TDew(), ZeroCelsius - 10.0, 1e-9);
  EXPECT_NEAR(FDialog.LblTDew()->ValueInSI(), ZeroCelsius - 10.0, 1e-9);
  const double mean = FDialog.EditTMean()->ValueInSI();
  EXPECT_LT(mean, ZeroCelsius - 10.0 - 1.0) << "the glide puts the mean well below the dew temperature";
  EXPECT_NEAR(DewOfMean(mean), ZeroCelsius - 10.0, 0.01) << "and that mean gives the dew temperature back";
  EXPECT_EQ(FDialog.EditTMean()->Handler().Decimals(), 1);
  // The mean field's limits convert to dew temperatures the field holds; the conversion serves
  // neither of the field's own extremes, so they lie a few kelvin inside.
  const double dewOfLowest = DewOfMean(FDialog.EditTMean()->Handler().MinInSI());
  const double dewOfHighest = DewOfMean(FDialog.EditTMean()->Handler().MaxInSI());
  EXPECT_GE(dewOfLowest, FField->Handler().MinInSI());
  EXPECT_LT(dewOfLowest, FField->Handler().MinInSI() + 10.0);
  // Max() is in the unit shown, degrees Celsius, hence the added ZeroCelsius. MaxInSI() can be
  // undefined for a blend, as the R448A case asserts.
  EXPECT_LE(dewOfHighest, FField->Handler().Max() + ZeroCelsius + 1e-9);
  EXPECT_GT(dewOfHighest, FField->Handler().Max() + ZeroCelsius - 10.0);
  EXPECT_EQ(FDialog.EditTMean()->EditLabel()->text(), QStringLiteral("°C"));
}

TEST_F(MeanEvapTempDialog, AnEnteredMeanTemperatureGivesItsDewTemperature) {
  Enter(QStringLiteral("-20"));
  EXPECT_TRUE(FUser->Messages.empty());
  EXPECT_NEAR(FDialog.TDew(), DewOfMean(ZeroCelsius - 20.0), 1e-6);
  EXPECT_GT(FDialog.TDew(), ZeroCelsius - 20.0);
  EXPECT_NEAR(FDialog.LblTDew()->ValueInSI(), FDialog.TDew(), 1e-9);
  EXPECT_TRUE(FDialog.isVisible()) << "Enter takes the value; it does not close the dialog";
  EXPECT_NEAR(FField->TemperatureInC(), -10.0, 1e-9) << "the field changes only when the caller takes the result";
}

// R448A's highest stored pressure has no saturation temperature: the mean field still takes the
// means of every dew temperature the field can hold, and each gives its dew temperature.
TEST_F(MeanEvapTempDialog, AGlidingBlendWithoutASaturationAtItsHighestPressureTakesItsMeans) {
  FRefrigerant->SetRNumber("R448A");
  // The wrapper is the same object with another blend in it, so the field is detached first and
  // then given it again, rather than handed a pointer it already has.
  FField->SetRefrigerant(nullptr);
  FField->SetRefrigerant(FRefrigerant.Get());
  FField->SetTemperatureInC(-10.0);
  // The enthalpy belongs to one blend: R407C's value would give wrong dew temperatures for R448A.
  FHEvapIn = FRefrigerant->HBubT(ZeroCelsius + 35.0);
  ASSERT_FALSE(IsDefined(FField->Handler().MaxInSI())) << "the fault this case is about";
  // The constructor attached the dialog while the field still held R407C; attaching it again makes
  // it work out the mean and its limits for the new blend.
  FDialog.SetEdit(FField);
  TNumericValueHandler& mean = FDialog.EditTMean()->Handler();
  EXPECT_LT(mean.MinInSI(), ZeroCelsius - 60.0);
  EXPECT_GT(mean.MaxInSI(), ZeroCelsius + 50.0);
  for (const double limit : {mean.MinInSI(), mean.MaxInSI()})
    EXPECT_TRUE(IsDefined(FField->TDewTMean(limit))) << limit << " K has a dew temperature";
  Enter(QStringLiteral("-20"));
  EXPECT_TRUE(FUser->Messages.empty());
  EXPECT_NEAR(FDialog.TDew(), DewOfMean(ZeroCelsius - 20.0), 1e-6);
  EXPECT_GT(FDialog.TDew(), ZeroCelsius - 20.0 + 1.0) << "the glide puts the dew point above the mean";
}

TEST_F(MeanEvapTempDialog, TextThatIsNoNumberIsRefusedWithTheMessage) {
  Enter(QStringLiteral("minus 20"));
  ASSERT_EQ(FUser->Messages.size(), 1u);
  EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(FUser->Messages[0].Text,
            "minus 20 is not a valid numeric input\nThe value must lie between -66.82 \u00B0C and 77.9 \u00B0C.");
  EXPECT_NEAR(FDialog.TDew(), ZeroCelsius - 10.0, 1e-9) << "the dew temperature stays";
}

TEST_F(MeanEvapTempDialog, CancelLeavesTheFieldAsItWasAndOKHandsTheDewTemperatureOver) {
  // Both passes share one field. Cancel runs first, while the field is still at -10 °C; the OK
  // pass then changes it.
  for (const bool ok : {false, true}) {
    // exec() blocks in its own event loop, so the input is queued beforehand and runs inside that
    // loop. Capturing by reference works because exec() returns before the loop variable ends.
    QTimer::singleShot(0, &FDialog, [&] {
      Enter(QStringLiteral("-20"));
      auto* buttons = FDialog.findChild<QDialogButtonBox*>();
      buttons->buttons()[ok ? 0 : 1]->click();
    });
    const int result = FDialog.exec();
    if (result == QDialog::Accepted)
      FField->SetTemperatureInC(FDialog.TDew() - ZeroCelsius);
    EXPECT_EQ(result, ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_NEAR(FField->TemperatureInC(), ok ? DewOfMean(ZeroCelsius - 20.0) - ZeroCelsius : -10.0, 1e-6)
        << (ok ? "OK" : "Cancel");
  }
}

TEST_F(MeanEvapTempDialog, ShowingPutsTheFocusOnTheMeanTemperatureWithItsTextSelected) {
  FDialog.show();
  FDialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&FDialog));
  QApplication::processEvents();
  EXPECT_TRUE(FDialog.EditTMean()->hasFocus());
  EXPECT_EQ(FDialog.EditTMean()->selectedText(), FDialog.EditTMean()->text());
  // Without this check, an empty field would pass the comparison above with nothing selected.
  EXPECT_FALSE(FDialog.EditTMean()->text().isEmpty());
}

} // namespace
} // namespace fp
