#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/ULayoutCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "properties/UPhysicalUnits.h"
#include "units/CUnitController.h"
#include "units/UStdConvs.h"
#include "common/KeyboardSupport.h"

namespace fp {
namespace {

// A window with a temperature field and a second field to move the focus to.
class NumericalInput : public ::testing::Test {
protected:
  NumericalInput() {
    auto* layout = new QVBoxLayout(&FWindow);
    FInput = new TLabeledNumericalInput(&FWindow);
    FOther = new TNumericalInput(&FWindow);
    layout->addWidget(FInput);
    layout->addWidget(FOther);
    FInput->SetUnitController(&FUnits);
    FWindow.show();
    FWindow.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
    Leave();
  }

  void Enter() {
    FInput->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void Leave() {
    FOther->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void TypeInto(const QString& Keys) {
    Enter();
    FInput->selectAll();
    QTest::keyClicks(FInput, Keys);
  }

  test::TScriptedUser FUser;
  TUnitController FUnits;
  QWidget FWindow;
  TLabeledNumericalInput* FInput = nullptr;
  TNumericalInput* FOther = nullptr;
};

// The keys "." and "," (the keypad's point too) type the locale's decimal separator, and no key
// types a thousands mark of any locale: the engineer sees typed the number that is read.
TEST_F(NumericalInput, TheKeysTypeTheLocalesDecimalSeparatorAndNoThousandsMark) {
  FInput->SetMinMax(-1e6, 1e6);
  {
    test::TGermanNumbers german;
    TypeInto("1.5");
    EXPECT_EQ(FInput->text(), "1,5") << "a German user's point types a comma";
    FInput->clear();
    QTest::keyClicks(FInput, "2,5x");
    EXPECT_EQ(FInput->text(), "2,5") << "letters are not typed";
    FInput->clear();
    QTest::keyClick(FInput, Qt::Key_7);
    QTest::keyClick(FInput, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(FInput, Qt::Key_5);
    EXPECT_EQ(FInput->text(), "7,5") << "and so does the keypad's point";
    Leave();
    EXPECT_DOUBLE_EQ(FInput->Value(), 7.5);

    FOther->Handler().SetDataType(TDataType::dtInteger);
    FOther->setFocus(Qt::TabFocusReason);
    FOther->clear();
    QTest::keyClicks(FOther, "3.7");
    EXPECT_EQ(FOther->text(), "37") << "whole numbers take no separator";
  }
  TypeInto("1,500");
  EXPECT_EQ(FInput->text(), "1.500") << "an English user's comma types a point, as the field shows";
  Leave();
  EXPECT_DOUBLE_EQ(FInput->Value(), 1.5);

  struct TCase {
    TFormatSettings Format;
    QString Keys;
    QString Shown;
    double Value;
  };
  const TCase cases[] = {
      {test::TUserNumbers::SwissGerman(), QString::fromUtf8("25,5"), "25.5", 25.5},
      {test::TUserNumbers::SwissGerman(), QString::fromUtf8("1\u2019000,5"), "1000.5", 1000.5},
      {test::TUserNumbers::SwissGerman(), QString::fromUtf8("1 000"), "1000", 1000.0},
      {test::TUserNumbers::CanadianFrench(), QString::fromUtf8("25.5"), "25,5", 25.5},
      {test::TUserNumbers::CanadianFrench(), QString::fromUtf8("1\u00A0000\u202F000"), "1000000", 1e6},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Keys.toStdString());
    test::TUserNumbers format(c.Format);
    Enter();
    FInput->selectAll();
    test::TypeKeys(FInput, c.Keys);
    EXPECT_EQ(FInput->text(), c.Shown);
    Leave();
    EXPECT_DOUBLE_EQ(FInput->Value(), c.Value);
  }
  EXPECT_TRUE(FUser->Messages.empty());
}

// "1’000,5" typed by a Swiss German user into a length is a thousand metres and a half: the field
// holds that, and shows it with a length's four significant digits.
TEST_F(NumericalInput, ASwissLengthTypedWithItsMarksIsHeldWholeAndShownWithTheUnitsDigits) {
  test::TUserNumbers swiss(test::TUserNumbers::SwissGerman());
  FInput->SetUnitFamily(TUnitConvFamilyType::ufLength);
  FInput->SetMinMaxInSI(0.0, 10000.0);
  FInput->SetValueInSI(10.0);
  Enter();
  FInput->selectAll();
  test::TypeKeys(FInput, QString::fromUtf8("1\u2019000,5"));
  Leave();
  EXPECT_TRUE(FUser->Messages.empty());
  EXPECT_DOUBLE_EQ(FInput->ValueInSI(), 1000.5);
  EXPECT_EQ(FInput->text(), "1000") << "four significant digits, as every length shows";
  Enter();
  Leave();
  EXPECT_DOUBLE_EQ(FInput->ValueInSI(), 1000.5) << "left as shown, the field keeps what was typed";
}

TEST_F(NumericalInput, TellsTheScreenOnlyWhenTheValueChanged) {
  FInput->SetMinMax(0.0, 100.0);
  FInput->SetValue(50.0);
  QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
  Enter();
  EXPECT_FALSE(FInput->hasSelectedText()) << "tabbing in selects nothing";
  Leave();
  EXPECT_EQ(exits.count(), 0) << "left unchanged";

  TypeInto("70");
  Leave();
  EXPECT_EQ(exits.count(), 1);
  EXPECT_DOUBLE_EQ(FInput->Value(), 70.0);

  TypeInto("250");
  Leave();
  EXPECT_EQ(exits.count(), 1) << "outside the limits: refused, nobody told";
  EXPECT_EQ(FInput->text(), "70");
}

// A field that says so shows its range, moves the value one display step inside the limit it
// passed and takes the focus back with that value selected; the screen hears of the moved value
// at once.
TEST_F(NumericalInput, AFieldThatSaysSoShowsItsRangeAndTakesTheFocusBack) {
  FInput->SetMinMax(0.0, 10.0);
  FInput->SetValue(5.0);
  FInput->Handler().SetValidate(TValidate::vaMessage);
  QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
  TypeInto("20");
  Leave();
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(FUser->Messages[0].Text, "Value = 20\nValue must be between 0 and 10");
  EXPECT_EQ(exits.count(), 1) << "the screen has the value the field shows";
  EXPECT_TRUE(QTest::qWaitFor([&] { return FInput->hasFocus(); }, 1000));
  EXPECT_EQ(FInput->selectedText(), "9.9") << "moved inside, selected for the user";
  EXPECT_DOUBLE_EQ(FInput->Value(), 9.9);
  Leave();
  EXPECT_EQ(exits.count(), 1) << "left with the moved value: told already";
  EXPECT_EQ(FUser->Messages.size(), 1U);
}

// The value moved inside the limits passes the screen's own checks as a typed one does: refused
// there (an evaporating temperature moved up to the condensing one), the field gets back the
// value the calculation has instead of showing one that the next reading of the fields would put
// into the project.
TEST_F(NumericalInput, AMovedValueTheScreenRefusesGivesTheFieldBackItsValue) {
  FInput->SetMinMax(0.0, 10.0);
  FInput->SetValue(5.0);
  FInput->Handler().SetValidate(TValidate::vaMessage);
  std::vector<double> judged;
  FInput->SetOnValidate([&](double Value, bool& Accepted) {
    judged.push_back(Value);
    Accepted = Value <= 8.0;
  });
  QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
  TypeInto("20");
  Leave();
  EXPECT_EQ(judged, std::vector<double>{9.9}) << "the screen judged the moved value";
  EXPECT_EQ(exits.count(), 0) << "nothing changed for the screen";
  EXPECT_DOUBLE_EQ(FInput->Value(), 5.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return FInput->hasFocus(); }, 1000));
  EXPECT_EQ(FInput->text(), "5");
  TypeInto("7");
  Leave();
  EXPECT_EQ(exits.count(), 1) << "a value the screen takes is told as before";
  EXPECT_DOUBLE_EQ(FInput->Value(), 7.0);
}

// A field in a grid row behind its caption, as the screens lay them out, is named by it: a field
// that says so names it above its range; any other refuses the number, keeps its value and takes
// the focus back with it selected.
TEST_F(NumericalInput, ANumberOutsideTheRangeIsSaidNamingTheFieldByItsCaption) {
  QWidget panel;
  auto* grid = new QGridLayout(&panel);
  auto* caption = new QLabel(QStringLiteral("Useful superheat:"), &panel);
  auto* field = new TLabeledNumericalInput(&panel);
  grid->addWidget(caption, 0, 0);
  grid->addWidget(field, 0, 1);
  grid->addWidget(field->EditLabel(), 0, 2);
  auto* next = new TNumericalInput(&panel);
  grid->addWidget(next, 1, 1);
  field->SetMinMax(0.0, 10.0);
  panel.show();
  panel.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  QSignalSpy exits(field, &TCustomNumericalInput::exited);
  for (const bool message : {false, true}) {
    SCOPED_TRACE(message ? "vaMessage" : "vaSilent");
    FUser->Messages.clear();
    exits.clear();
    field->SetValue(5.0);
    field->Handler().SetValidate(message ? TValidate::vaMessage : TValidate::vaSilent);
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    field->selectAll();
    QTest::keyClicks(field, "20");
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(FUser->Messages.size(), 1U);
    EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(FUser->Messages[0].Text,
              message ? "Useful superheat:\nValue = 20\nValue must be between 0 and 10"
                      : "Useful superheat must lie between 0 and 10.\n20 lies outside this range; the field keeps its value.");
    EXPECT_EQ(exits.count(), message ? 1 : 0) << "told of a moved value, of a refused one not";
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
    EXPECT_EQ(field->selectedText(), message ? "9.9" : "5");
    EXPECT_DOUBLE_EQ(field->Value(), message ? 9.9 : 5.0);
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
}

TEST_F(NumericalInput, EnterMovesTheFocusOnAndShiftEnterBack) {
  Enter();
  QTest::keyClick(FInput, Qt::Key_Return);
  EXPECT_TRUE(FOther->hasFocus());
  test::KeyClickAndLetGo(FOther, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(FInput->hasFocus());
}

TEST_F(NumericalInput, PastedTextThatIsNoNumberIsRefused) {
  FInput->SetValue(5.0);
  QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
  Enter();
  QApplication::clipboard()->setText("12a");
  FInput->selectAll();
  FInput->paste();
  Leave();
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_EQ(FUser->Messages[0].Text, "12a is not a valid numeric input\nThe value must be a number.");
  EXPECT_EQ(exits.count(), 0);
  EXPECT_DOUBLE_EQ(FInput->Value(), 5.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return FInput->hasFocus(); }, 1000)) << "the focus goes back for the user to mend it";
  EXPECT_EQ(FInput->text(), "12a");
  EXPECT_EQ(FInput->selectedText(), "12a");
}

// A refusal quotes the keys the user typed; the field keeps what it shows, selected for mending.
TEST_F(NumericalInput, ARefusalQuotesWhatTheKeysTyped) {
  test::TUserNumbers swiss(test::TUserNumbers::SwissGerman());
  FInput->SetValue(5.0);
  Enter();
  FInput->selectAll();
  test::TypeKeys(FInput, QStringLiteral("1.000,5"));
  EXPECT_EQ(FInput->text(), "1.000.5");
  Leave();
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_EQ(FUser->Messages[0].Text,
            "1.000,5 is not a valid numeric input\nThe value must be a number.\nHere a typed \".\" or \",\" is the decimal "
            "separator \".\"; thousands are typed without a mark.");
  EXPECT_DOUBLE_EQ(FInput->Value(), 5.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return FInput->hasFocus(); }, 1000));
  EXPECT_EQ(FInput->selectedText(), "1.000.5");
}

// The message box of a refusal takes the focus for a while: when the focus comes back to the field,
// the refused text is selected for mending, as it is where no box comes between.
TEST_F(NumericalInput, ARefusedTextIsSelectedWhenTheFocusComesBackAfterTheMessage) {
  FInput->SetValue(5.0);
  TypeInto("1..2");
  Leave();
  ASSERT_EQ(FUser->Messages.size(), 1U);
  ASSERT_TRUE(QTest::qWaitFor([&] { return FInput->hasFocus(); }, 1000));
  QWidget box;
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.hide();
  FWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  EXPECT_TRUE(FInput->hasFocus());
  EXPECT_EQ(FInput->selectedText(), "1..2");
}

TEST_F(NumericalInput, AnEmptyFieldShowsItsHint) {
  FInput->SetMinMaxInSI(-1e200, 1e200);
  FInput->Handler().SetDefaultValueInSI(-2.0);
  FInput->SetValue(3.0);
  TypeInto("");
  FInput->clear();
  Leave();
  EXPECT_TRUE(FInput->IsDefault());
  EXPECT_EQ(FInput->text(), "");
  EXPECT_EQ(FInput->placeholderText(), "Default");
}

TEST_F(NumericalInput, SwitchingTheTemperatureUnitRewritesFieldAndUnitLabel) {
  FInput->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  FInput->SetValueInSI(293.15);
  EXPECT_EQ(FInput->text(), "20.0") << "the unit's one decimal";
  EXPECT_EQ(FInput->EditLabel()->text(), "°C");
  TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  temperature.SetSelectedUnitIdx(temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin)));
  EXPECT_EQ(FInput->text(), "293") << "no screen code involved";
  EXPECT_EQ(FInput->EditLabel()->text(), "K");
}

// The units change while the user is in the field without having typed (the menu takes no
// focus from it): leaving it keeps the value, not the one read back from the rounded new digits.
TEST_F(NumericalInput, AFieldLeftUntouchedAfterAChangeOfUnitsKeepsItsValue) {
  FInput->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  FInput->SetValueInSI(273.15 + 20.04);
  QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
  Enter();
  TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  temperature.SetSelectedUnitIdx(temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureDegreeFahrenheit)));
  EXPECT_EQ(FInput->text(), "68.1");
  Leave();
  EXPECT_EQ(exits.count(), 0) << "nothing changed";
  EXPECT_DOUBLE_EQ(FInput->ValueInSI(), 273.15 + 20.04) << "not 68.1 degF read back";

  // Typed after the change, the new digits count in the new unit.
  TypeInto("50");
  Leave();
  EXPECT_EQ(exits.count(), 1);
  EXPECT_NEAR(FInput->ValueInSI(), 283.15, 1e-9);
}

// Text typed and not yet confirmed (no Enter, no Tab) is no value. A screen that reads the field
// meanwhile (a save, a report, a copy or a switch of units, chosen from a menu or by a shortcut
// that leaves the focus in the field) gets the value the field accepted last; leaving the field
// judges the text as Enter does, with one message at most; and a switch of units in between
// rewrites the field from the value it kept, which leaving it then keeps without a word.
TEST_F(NumericalInput, TextNotYetConfirmedIsNoValueForAScreenThatReadsTheField) {
  FInput->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  FInput->SetMinMaxInSI(ZeroCelsius - 40.0, ZeroCelsius + 100.0);
  TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  const int celsius = temperature.SelectedUnitIdx();
  const int kelvin = temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin));
  const double kept = ZeroCelsius + 20.0;
  struct TGesture {
    QString Typed;
    bool UnitsSwitched;
    // Left as typed: refused with a message, or taken (in degrees Celsius).
    bool Refused;
    double Taken;
  };
  const TGesture gestures[] = {
      {"-999", false, true, 0.0}, {"1e9", false, true, 0.0}, {"abc", false, true, 0.0}, {"1-2e", false, true, 0.0},
      {"35", false, false, 35.0}, {"-999", true, false, 0.0}, {"1e9", true, false, 0.0},  {"abc", true, false, 0.0},
      {"35", true, false, 0.0},
  };
  for (const TGesture& g : gestures) {
    SCOPED_TRACE(g.Typed.toStdString() + (g.UnitsSwitched ? ", units switched before leaving" : ""));
    temperature.SetSelectedUnitIdx(celsius);
    FInput->SetValueInSI(kept);
    QSignalSpy exits(FInput, &TCustomNumericalInput::exited);
    FUser->Messages.clear();
    Enter();
    FInput->selectAll();
    // Pasted: any text can arrive so, the letters the keys refuse among them.
    QApplication::clipboard()->setText(g.Typed);
    FInput->paste();
    ASSERT_EQ(FInput->text(), g.Typed);
    EXPECT_DOUBLE_EQ(FInput->ValueInSI(), kept) << "read while typing";
    EXPECT_DOUBLE_EQ(FInput->Value(), 20.0);
    EXPECT_FALSE(FInput->IsDefault());
    EXPECT_DOUBLE_EQ(FInput->Handler().ValueInSI(), kept) << "what the screen's presenter reads";
    EXPECT_TRUE(FUser->Messages.empty()) << "no message while typing";
    if (g.UnitsSwitched) {
      temperature.SetSelectedUnitIdx(kelvin);
      EXPECT_EQ(FInput->text(), "293") << "the kept value in the new unit";
    }
    Leave();
    if (g.Refused) {
      ASSERT_EQ(FUser->Messages.size(), 1u);
      EXPECT_DOUBLE_EQ(FInput->ValueInSI(), kept);
      EXPECT_EQ(exits.count(), 0);
      FUser->Messages.clear();
      Leave();
      EXPECT_TRUE(FUser->Messages.empty()) << "said once";
    } else if (g.UnitsSwitched) {
      EXPECT_TRUE(FUser->Messages.empty());
      EXPECT_DOUBLE_EQ(FInput->ValueInSI(), kept);
      EXPECT_EQ(exits.count(), 0);
    } else {
      EXPECT_TRUE(FUser->Messages.empty());
      EXPECT_DOUBLE_EQ(FInput->ValueInSI(), ZeroCelsius + g.Taken);
      EXPECT_EQ(exits.count(), 1);
    }
    EXPECT_DOUBLE_EQ(FInput->Handler().ValueInSI(), FInput->ValueInSI());
  }
  temperature.SetSelectedUnitIdx(celsius);
}

TEST_F(NumericalInput, ATooLongTextShowsCutAndInFullWhileEditing) {
  FInput->SetValue(123456789.25);
  FInput->setFixedWidth(FInput->fontMetrics().horizontalAdvance("0000") + 10);
  QApplication::processEvents();
  EXPECT_TRUE(FInput->text().contains("...")) << FInput->text().toStdString();
  EXPECT_TRUE(FInput->text() == "..." || FInput->text().endsWith("E+8"))
      << "cut, it still reads as a hundred million or as no figure: " << FInput->text().toStdString();
  // At every width, cut to the room inside the field's frame, not to the whole field (the layout
  // check measures what is shown), and still reading as a hundred million where a digit fits.
  for (int width = 30; width <= 120; width += 3) {
    FInput->setFixedWidth(width);
    QApplication::processEvents();
    EXPECT_EQ(LayoutOffenceText(CheckLayout(FWindow)), QString()) << width << " px";
    EXPECT_TRUE(FInput->text() == "..." || FInput->text().endsWith("E+8") || FInput->text().startsWith("123456789"))
        << width << " px: " << FInput->text().toStdString();
  }
  FInput->setFixedWidth(FInput->fontMetrics().horizontalAdvance("0000") + 10);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(FInput->Value(), 123456789.25) << "the value is untouched";
  Enter();
  EXPECT_EQ(FInput->text(), "123456789.25");
  EXPECT_EQ(LayoutOffenceText(CheckLayout(FWindow)), QString()) << "a figure being edited scrolls as typing does";
  // A read-only field does not scroll for typing: its figure must fit, focus or not.
  FInput->setReadOnly(true);
  EXPECT_NE(LayoutOffenceText(CheckLayout(FWindow)), QString());
  FInput->setReadOnly(false);
  Leave();
  EXPECT_TRUE(FInput->text().contains("..."));
  FInput->SetChangeColorOnTooManyDigits(false);
  EXPECT_EQ(FInput->text(), "123456789.25");
}

// A cut figure must still read as the same size: "1.00000..." for 1E+30 or "1234..." for
// 123,456,789 were read as 1 and as a thousand.
TEST(FitTextToWidth, CutsOnlyWhatDoesNotFitAndKeepsAFiguresSize) {
  const QFontMetrics metrics(QApplication::font());
  struct TCase {
    const char* Text;
    const char* RoomFor; // the width given: that of this text
    const char* Shown;
  };
  const TCase cases[] = {
      {"123456789", "123456789", "123456789"},   // fits
      {"1234.5678", "1234.5...", "1234.5..."},   // decimals go first
      {"12.3456", "12...", "12..."},             // no separator left dangling
      {"1.00000E+30", "1.00...E+30", "1.00...E+30"}, // the exponent stays
      {"2.5678E-7", "2...E-7", "2...E-7"},
      {"123456789", "1.2...E+8", "1.2...E+8"},   // whole digits that do not fit become an exponent
      {"-98765432.1", "-9.8...E+7", "-9.8...E+7"},
      {"123456789", "1...E+", "..."},              // not even one digit before the exponent
      {"Default value", "Defa...", "Defa..."},   // not a figure: cut as before
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitTextToWidth(c.Text, metrics, metrics.horizontalAdvance(c.RoomFor)), QString(c.Shown)) << c.Text;
  EXPECT_EQ(FitTextToWidth("Default value", metrics, 1), "...") << "no room: only the dots";
}

TEST(LabeledNumericalInput, TheUnitLabelStandsBesideTheField) {
  QWidget parent;
  parent.resize(300, 200);
  auto* input = new TLabeledNumericalInput(&parent);
  parent.show();
  ASSERT_EQ(input->EditLabel()->parentWidget(), &parent) << "a sibling of the field";
  input->setGeometry(50, 40, 60, 20);
  const QRect label = input->EditLabel()->geometry();
  EXPECT_EQ(label.left(), 50 + 60 + 3) << "right of the field, 3 pixels apart";
  input->LabelBinding().SetLabelPosition(TLabelPosition::lpAbove);
  input->EditLabel()->setAlignment(Qt::AlignRight);
  input->LabelBinding().SetLabelPosition(TLabelPosition::lpAbove);
  EXPECT_EQ(input->EditLabel()->geometry().bottom() + 1, 40 - 3);
  EXPECT_EQ(input->EditLabel()->geometry().right(), input->geometry().right()) << "flush right";
  input->setEnabled(false);
  EXPECT_FALSE(input->EditLabel()->isEnabled());
  delete input;
  EXPECT_TRUE(parent.findChildren<TBoundLabel*>().isEmpty()) << "the label goes with the field";
}

TEST(SaturationPressureInput, WithoutAnEnthalpySourceTheMeanIsTheFieldsOwnTemperature) {
  TLabeledSaturationPressureInput input;
  input.SetTemperatureInC(-10.0);
  EXPECT_DOUBLE_EQ(input.TDewTMean(250.0), 263.15);
  EXPECT_DOUBLE_EQ(input.TMeanTDew(300.0), 263.15);
  input.SetMax(5.0);
  EXPECT_DOUBLE_EQ(input.Max(), 5.0) << "without a refrigerant the limits are the screen's";
}

TEST(NumericalInputController, AFreedControllerLeavesTheFieldWithoutUnits) {
  TLabeledNumericalInput input;
  {
    TUnitController units;
    input.SetUnitController(&units);
    input.SetUnitFamily(TUnitConvFamilyType::ufPressure);
    input.SetValueInSI(100000.0);
    EXPECT_EQ(input.EditLabel()->text(), "bar");
  }
  EXPECT_EQ(input.EditLabel()->text(), "-");
  EXPECT_EQ(input.text(), "100000");
}

} // namespace
} // namespace fp
