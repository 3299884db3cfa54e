/*
 * Tests of the number and unit labels, each driven through its setters and read back as the text
 * on screen. The fixture's unit controller can change the selected temperature unit while a label
 * is connected to it, which shows that the label rewrites its number and unit without a new value
 * being set.
 */
#include "ui/foundation/CNumericalLabel.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

#include "units/CUnitController.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

class NumericalLabel : public ::testing::Test {
protected:
  void SelectTemperature(TStdUnit Unit) {
    TUnitConvFamily& temperature = FUnits.TemperatureUnit();
    temperature.SetSelectedUnitIdx(temperature.IndexOfUnit(StdConvType(Unit)));
  }

  // Declared before FParent, so destroyed after it: a label that FParent deletes as its child
  // still has a living controller.
  TUnitController FUnits;
  QWidget FParent;
};

TEST_F(NumericalLabel, ALiveLabelFollowsTheTemperatureUnit) {
  SelectTemperature(TStdUnit::TemperatureKelvin);
  auto* label = new TLabeledNumericalLabel(&FParent);
  label->SetUnitController(&FUnits);
  label->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  label->SetValueInSI(293.15);
  EXPECT_EQ(label->EditLabel()->text(), "K");
  // Kept before the switch, because the same label then converts: 293.15 K shows as "293", and
  // 293.15 - 273.15 gives "20.0".
  const QString inKelvin = label->text();
  SelectTemperature(TStdUnit::TemperatureDegreeCelsius);
  EXPECT_EQ(inKelvin, "293");
  EXPECT_EQ(label->text(), "20.0") << "the unit's one decimal";
  EXPECT_EQ(label->EditLabel()->text(), "°C");
  EXPECT_DOUBLE_EQ(label->ValueInSI(), 293.15);
}

TEST_F(NumericalLabel, ShowsAnyValueUnlessToldToClamp) {
  TLabeledNumericalLabel label;
  label.SetValueInSI(-1e308);
  EXPECT_EQ(label.text(), "") << "no value: empty";
  label.SetValue(5e250);
  EXPECT_FALSE(label.text().isEmpty()) << "no limits hold a label";
  EXPECT_DOUBLE_EQ(label.Value(), 5e250);

  TLabeledNumericalLabel clamped;
  clamped.NumericValueHandler().SetValidate(TValidate::vaSilent);
  clamped.NumericValueHandler().SetMinMax(0.0, 10.0);
  clamped.SetValue(50.0);
  // The value lands one displayed step of 0.1 inside the limit, not on it: 50 becomes 9.9 instead
  // of 10.
  EXPECT_EQ(clamped.text(), "9.9") << "moved inside its limits";
  clamped.SetValueInSI(-1e308);
  EXPECT_EQ(clamped.text(), "0.1") << "a clamping label shows a number even for no value";
}

TEST_F(NumericalLabel, AUnitLabelShowsOnlyTheUnit) {
  TUnitLabel unit;
  EXPECT_EQ(unit.text(), "-");
  unit.SetUnitController(&FUnits);
  unit.SetUnitFamily(TUnitConvFamilyType::ufVelocity);
  EXPECT_EQ(unit.text(), "m/s");
  // A unit label's caption comes from its unit family, so this text has no effect.
  unit.SetCaption("whatever");
  EXPECT_EQ(unit.Caption(), "m/s");
}

} // namespace
} // namespace fp
