// The fields of the line screens show a figure in the digits of its unit, the same whatever units
// were shown before: a switch of units and back gives back the text.

#include "ui/line/ULineFrameLook.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/foundation/CNumericalInput.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

TEST(FrameInput, ShowsTheDigitsOfItsUnitBeforeAndAfterASwitchOfUnits) {
  struct TCase {
    TInputKind Kind;
    TUnitConvFamilyType Family;
    int Decimals;
    const char* Why;
  };
  const TCase cases[] = {
      {TInputKind::ikSaturation, TUnitConvFamilyType::ufTemperature, 1, "an evaporating temperature in K"},
      {TInputKind::ikLabeled, TUnitConvFamilyType::ufTemperature, 1, "a temperature with its unit beside it"},
      {TInputKind::ikPlain, TUnitConvFamilyType::ufTemperature, 3, "more decimals than the unit shows"},
  };
  for (const TCase& c : cases) {
    TUnitController units;
    TUnitConvFamily& temperature = units.TemperatureUnit();
    const int kelvin = temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin));
    const int fahrenheit = temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureDegreeFahrenheit));
    temperature.SetSelectedUnitIdx(kelvin);
    std::unique_ptr<TCustomNumericalInput> field(CreateFrameInput(c.Kind, &units, c.Family, c.Decimals));
    field->SetValueInSI(263.2);
    const QString first = field->text();
    temperature.SetSelectedUnitIdx(fahrenheit);
    temperature.SetSelectedUnitIdx(kelvin);
    EXPECT_EQ(field->text(), first) << c.Why;
    EXPECT_EQ(first, "263") << c.Why << ": the kelvin's four significant digits, no decimal";
    EXPECT_DOUBLE_EQ(field->ValueInSI(), 263.2) << c.Why << ": the value itself stays exact";
  }
}

} // namespace
} // namespace fp
