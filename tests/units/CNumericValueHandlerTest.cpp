#include "units/CNumericValueHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UnitsTestSupport.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CUnavailableEquations.h"
#include "properties/UEnumNames.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "units/UQuantitySpan.h"

namespace fp {
namespace {

// ---- a handler on its own ----

TEST(NumericValueHandler, ANewHandlerShowsZeroWithoutUnit) {
  int changes = 0;
  TNumericValueHandler handler([&](TNumericValueHandler&) { ++changes; });

  EXPECT_EQ(handler.Text(), "0");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(handler.UnitStr(), "-");
  EXPECT_EQ(handler.UnitFamilyName(), "");
  EXPECT_EQ(handler.FamilyAndUnit(), " [-]");
  EXPECT_EQ(handler.Value(), 0.0);
  EXPECT_EQ(handler.Min(), -1E200);
  EXPECT_EQ(handler.Max(), 1E200);
  EXPECT_EQ(handler.DataType(), TDataType::dtDouble);
  EXPECT_EQ(handler.NumericType(), TNumericType::ntGeneral);
  EXPECT_EQ(handler.Validate(), TValidate::vaSilent);
  EXPECT_EQ(handler.DefaultValueInSI(), NoValueMarker);
  // No default value to show: the hint says so.
  EXPECT_EQ(handler.TextHint(), "Default");
}

struct TLimitCase {
  const char* What;
  TNumericType NumericType;
  TDataType DataType;
  double BelowStores; // what -5 becomes with the limits 0..100
  double AboveStores; // what 150 becomes
};

void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.What; }

class NumericValueHandlerLimits : public ::testing::TestWithParam<TLimitCase> {
protected:
  // A handler with the limits 0..100 in the case's format and the given validation.
  std::unique_ptr<TNumericValueHandler> Make(TValidate Validate) {
    const TLimitCase& c = GetParam();
    auto handler = std::make_unique<TNumericValueHandler>();
    handler->SetDataType(c.DataType);
    handler->SetNumericType(c.NumericType);
    handler->SetMinMax(0.0, 100.0);
    handler->SetValidate(Validate);
    handler->SetOnValidationMessage(
        [this](TNumericValueHandler&, const std::string& Message) { Messages.push_back(Message); });
    return handler;
  }

  std::vector<std::string> Messages;
};

TEST_P(NumericValueHandlerLimits, SilentValidationCorrectsToJustInsideTheLimits) {
  const TLimitCase& c = GetParam();
  auto handler = Make(TValidate::vaSilent);

  handler->SetValue(-5.0);
  EXPECT_NEAR(handler->Value(), c.BelowStores, 1e-12);
  handler->SetValue(150.0);
  EXPECT_NEAR(handler->Value(), c.AboveStores, 1e-12);
  handler->SetValue(42.0);
  EXPECT_EQ(handler->Value(), 42.0);
  EXPECT_TRUE(Messages.empty());
}

TEST_P(NumericValueHandlerLimits, MessageValidationAlsoTellsTheUserOnceEach) {
  const TLimitCase& c = GetParam();
  auto handler = Make(TValidate::vaMessage);

  handler->SetValue(-5.0);
  EXPECT_NEAR(handler->Value(), c.BelowStores, 1e-12);
  EXPECT_EQ(Messages.size(), 1u);
  handler->SetValue(150.0);
  EXPECT_NEAR(handler->Value(), c.AboveStores, 1e-12);
  EXPECT_EQ(Messages.size(), 2u);
  handler->SetValue(42.0);
  EXPECT_EQ(Messages.size(), 2u);
}

TEST_P(NumericValueHandlerLimits, NoValidationTakesEverything) {
  auto handler = Make(TValidate::vaNone);
  handler->SetValue(-5.0);
  EXPECT_EQ(handler->Value(), -5.0);
  handler->SetValue(150.0);
  EXPECT_EQ(handler->Value(), 150.0);
  EXPECT_TRUE(Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NumericValueHandlerLimits,
    ::testing::Values(TLimitCase{"general", TNumericType::ntGeneral, TDataType::dtDouble, 0.1, 99.9},
                      TLimitCase{"fixed with 2 decimals", TNumericType::ntFixed, TDataType::dtDouble, 0.01, 99.99},
                      TLimitCase{"integer", TNumericType::ntGeneral, TDataType::dtInteger, 0.0, 100.0}));

TEST(NumericValueHandler, TheMessageNamesTheValueAndTheLimits) {
  TNumericValueHandler handler;
  handler.SetMinMax(0.0, 100.0);
  handler.SetValidate(TValidate::vaMessage);
  std::string message;
  TNumericValueHandler* sender = nullptr;
  handler.SetOnValidationMessage([&](TNumericValueHandler& s, const std::string& m) {
    sender = &s;
    message = m;
  });
  handler.SetValue(150.0);

  EXPECT_EQ(message, "Value = 150\nValue must be between 0 and 100");
  EXPECT_EQ(sender, &handler);
}

TEST(NumericValueHandler, ARangeNarrowerThanTheStepIsWidened) {
  TNumericValueHandler handler;
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetMinMax(0.0, 0.005);
  handler.SetValue(1.0);
  // The step of 2 decimals does not fit: the maximum becomes 0.02, the value one step below it.
  EXPECT_NEAR(handler.Max(), 0.02, 1e-15);
  EXPECT_NEAR(handler.Value(), 0.01, 1e-15);
}

TEST(NumericValueHandler, TheNoValueMarkerIsCheckedUnlessValidationIsOff) {
  TNumericValueHandler silent;
  silent.SetValue(NoValueMarker);
  // The minimum plus a step of 0.2, which vanishes beside it.
  EXPECT_EQ(silent.Value(), -1E200);
  EXPECT_FALSE(silent.Text().empty());

  TNumericValueHandler none;
  none.SetValidate(TValidate::vaNone);
  none.SetValue(NoValueMarker);
  EXPECT_EQ(none.Value(), NoValueMarker);
  EXPECT_EQ(none.ValueInSI(), NoValueMarker);
  EXPECT_EQ(none.Text(), "");
  EXPECT_EQ(none.DisplayValue(), "");
  EXPECT_EQ(none.DisplayValueAndUnit(), "");
}

struct TDataTypeCase {
  TDataType Type;
  double Min;
  double Max;
};

TEST(NumericValueHandler, TheDataTypeSetsHardLimits) {
  const TDataTypeCase cases[] = {
      {TDataType::dtByte, 0.0, 255.0},
      {TDataType::dtInteger, -32768.0, 32767.0},
      {TDataType::dtLongint, -2147483647.0, 2147483647.0},
      {TDataType::dtReal, -1.7E38, 1.7E38},
      {TDataType::dtShortint, -128.0, 127.0},
      {TDataType::dtSingle, -3.3999999521443642E38, 3.3999999521443642E38},
      {TDataType::dtWord, 0.0, 65535.0},
  };
  for (const auto& c : cases) {
    TNumericValueHandler handler;
    handler.SetValidate(TValidate::vaNone);
    handler.SetValue(300.0);
    handler.SetDataType(c.Type);
    SCOPED_TRACE(static_cast<int>(c.Type));
    EXPECT_EQ(handler.Min(), c.Min);
    EXPECT_EQ(handler.Max(), c.Max);
    // 300 lies outside only the byte and short integer ranges.
    EXPECT_EQ(handler.Value(), c.Max < 300.0 ? 0.0 : 300.0);
  }
}

// A field the engineer types into takes only what its quantity can be, which is what a project
// holds: no limit of its own (the data type's), or one beyond that span, becomes the span's bound;
// narrower limits of its screen stay. A handler that shows worked-out values keeps the data type's.
TEST(NumericValueHandler, AFieldsLimitsStayInsideTheSpanOfItsQuantity) {
  using F = TUnitConvFamilyType;
  const struct {
    const char* Why;
    F Family;
    double MinInSI, MaxInSI;  // the screen's; NAN: none set
    double ExpectedMin, ExpectedMax;
  } cases[] = {
      {"a temperature without limits of its own", F::ufTemperature, NAN, NAN, 0.0, 2000.0},
      {"a temperature given the data type's bounds", F::ufTemperature, -1e200, 1e200, 0.0, 2000.0},
      {"a narrower range of its screen stays", F::ufTemperature, 233.15, 353.15, 233.15, 353.15},
      {"only the bound beyond the span moves", F::ufPressureDifference, 1.0, 1e200, 1.0, 1e9},
      {"a length may lie below the plant", F::ufLength, NAN, NAN, -1e4, 1e4},
      {"a number has no quantity: the data type's", F::ufNumber, NAN, NAN, -1e200, 1e200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TNumericValueHandler field;
    field.SetQuantityLimits(true);
    field.SetUnitFamily(c.Family);
    if (!std::isnan(c.MinInSI))
      field.SetMinMaxInSI(c.MinInSI, c.MaxInSI);
    EXPECT_EQ(field.MinInSI(), c.ExpectedMin);
    EXPECT_EQ(field.MaxInSI(), c.ExpectedMax);

    TNumericValueHandler shown;
    shown.SetUnitFamily(c.Family);
    EXPECT_EQ(shown.MaxInSI(), 1e200) << "a handler that only shows keeps the data type's limits";
  }
}

// Limits set before the quantity is known are held to its span once it is; a field that moves
// to another quantity takes that one's.
TEST(NumericValueHandler, AFieldTakesTheSpanOfTheQuantityItIsGivenLast) {
  TNumericValueHandler field;
  field.SetQuantityLimits(true);
  field.SetMinMaxInSI(0.0, 1e200);
  field.SetUnitFamily(TUnitConvFamilyType::ufLength);
  EXPECT_EQ(field.MaxInSI(), 1e4);
  field.SetUnitFamily(TUnitConvFamilyType::ufDiameter);
  EXPECT_EQ(field.MaxInSI(), 10.0);
  field.SetValue(5.0);
  EXPECT_EQ(field.ValueInSI(), 5.0);
  field.SetValue(50.0);
  EXPECT_LT(field.ValueInSI(), 10.0) << "beyond the span the field corrects as beyond any limit";
}

TEST(NumericValueHandler, IntegerTypesShowWholeNumbersRoundedHalfToEven) {
  TNumericValueHandler handler;
  handler.SetDataType(TDataType::dtInteger);
  handler.SetNumericType(TNumericType::ntFixed);
  EXPECT_EQ(handler.NumericType(), TNumericType::ntGeneral);
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{2.5, "2"}, {3.5, "4"}, {-7.6, "-8"}, {1234.0, "1234"}};
  for (const auto& c : cases) {
    handler.SetValue(c.Value);
    EXPECT_EQ(handler.Text(), c.Text) << c.Value;
  }
}

TEST(NumericValueHandler, SwitchingValidationOnMovesAValueOutsideTheLimitsToTheMinimum) {
  TNumericValueHandler handler;
  handler.SetMinMax(10.0, 20.0);
  handler.SetValidate(TValidate::vaNone);
  handler.SetValue(25.0);
  ASSERT_EQ(handler.Value(), 25.0);
  handler.SetValidate(TValidate::vaSilent);
  EXPECT_EQ(handler.Value(), 10.0);
  EXPECT_EQ(handler.Text(), "10");
}

TEST(NumericValueHandler, NewLimitsPullTheValueIn) {
  TNumericValueHandler handler;
  handler.SetValue(50.0);
  handler.SetMinMax(80.0, 60.0); // swapped
  EXPECT_EQ(handler.Min(), 60.0);
  EXPECT_EQ(handler.Max(), 80.0);
  EXPECT_EQ(handler.Value(), 60.0);
  // Neither limit passes the other.
  handler.SetMax(30.0);
  EXPECT_EQ(handler.Max(), 60.0);
  handler.SetMin(70.0);
  EXPECT_EQ(handler.Min(), 60.0);
  handler.SetMax(75.0);
  handler.SetMin(70.0);
  EXPECT_EQ(handler.Value(), 70.0);
  handler.SetMax(65.0);
  EXPECT_EQ(handler.Max(), 70.0);
}

TEST(NumericValueHandler, RememberedValueTellsWhetherTheUserChangedIt) {
  TNumericValueHandler handler;
  handler.SetValue(1.0);
  handler.StoreValue();
  EXPECT_FALSE(handler.ValueChanged());
  handler.SetValue(1.0 + 1e-13);
  EXPECT_FALSE(handler.ValueChanged());
  handler.RawSetValue(1.5);
  EXPECT_TRUE(handler.ValueChanged());
  // A raw value is stored without a text update.
  EXPECT_EQ(handler.Text(), "1");
}

TEST(NumericValueHandler, DefaultValuesBecomeHintsOnceTheyAreShowable) {
  TNumericValueHandler handler;
  handler.SetDefaultLimit(0.0);
  handler.SetDefaultValueInSI(-3.0);
  EXPECT_EQ(handler.TextHint(), "Default");
  handler.SetDefaultValueInSI(7.5);
  EXPECT_EQ(handler.TextHint(), "7.5");
  // The default value is the no-value marker: a field holding it shows nothing.
  handler.SetValidate(TValidate::vaNone);
  handler.SetValue(7.5);
  EXPECT_EQ(handler.Text(), "");
  handler.SetMinMax(0.0, 10.0);
  EXPECT_EQ(handler.Hint(), "Minimum value = 0\nMaximum value = 10");
}

TEST(NumericValueHandler, MoreDigitsOnRequest) {
  TNumericValueHandler handler;
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetValue(3.14159);
  EXPECT_EQ(handler.Text(), "3.14");
  handler.SetAddOneToPrecision(true);
  EXPECT_EQ(handler.Text(), "3.142");
  handler.SetDecimals(4);
  EXPECT_EQ(handler.Text(), "3.14159");
}

// ---- bound to the unit controller ----

class NumericValueHandlerUnits : public test::EmptyRegistryTest {
protected:
  void SetUp() override {
    test::EmptyRegistryTest::SetUp();
    Controller = std::make_unique<TUnitController>();
  }
  void TearDown() override {
    Controller.reset();
    test::EmptyRegistryTest::TearDown();
  }

  std::unique_ptr<TUnitController> Controller;
};

// A set point is a gauge pressure: the same conversion, the gauge symbol.
TEST_F(NumericValueHandlerUnits, AGaugePressureShowsTheGaugeSymbol) {
  auto absolute = CreateNumericValueHandler(Controller.get(), TUnitConvFamilyType::ufPressure);
  auto gauge = CreateNumericValueHandler(Controller.get(), TUnitConvFamilyType::ufPressure);
  gauge->SetGauge(true);
  EXPECT_EQ(gauge->DisplaySIValueAndUnit(15e5), "15.00 bar(g)");
  EXPECT_EQ(absolute->DisplaySIValueAndUnit(15e5), "15.00 bar");
  TUnitConvFamily& pressure = Controller->UnitFamilies().GetUnitConvFamily(TUnitConvFamilyType::ufPressure);
  pressure.SetSelectedUnitIdx(7);
  EXPECT_EQ(gauge->UnitStr(), "psig");
  EXPECT_EQ(absolute->UnitStr(), "psia");
  EXPECT_EQ(gauge->DisplaySIValueAndUnit(6894.757 * 20.0), "20.00 psig") << "psi converts alike for both";
}

TEST_F(NumericValueHandlerUnits, ShowsTheSelectedUnitWithItsDigits) {
  auto handler = CreateNumericValueHandler(Controller.get(), TUnitConvFamilyType::ufPressure);
  int changes = 0;
  handler->SetValueInSI(101325.0);

  EXPECT_EQ(handler->UnitStr(), "bar");
  EXPECT_EQ(handler->FamilyAndUnit(), "Pressure [bar]");
  EXPECT_NEAR(handler->Value(), 1.01325, 1e-12);
  EXPECT_NEAR(handler->ValueInSI(), 101325.0, 1e-9);
  EXPECT_EQ(handler->NumericType(), TNumericType::ntFixed);
  EXPECT_EQ(handler->Decimals(), 3);
  EXPECT_EQ(handler->Text(), "1.013");
  EXPECT_EQ(handler->DisplayValueAndUnit(), "1.013 bar");
  EXPECT_EQ(handler->SIValueToUnitText(2e5), " [bar] = 2.000");

  // A change of unit reformats the text at once.
  TNumericValueHandler observed([&](TNumericValueHandler&) { ++changes; });
  observed.SetUnitController(Controller.get());
  observed.SetUnitFamily(TUnitConvFamilyType::ufPressure);
  observed.SetValueInSI(101325.0);
  changes = 0;
  Controller->PressureUnit().SetSelectedUnitIdx(1); // kPa
  EXPECT_EQ(observed.UnitStr(), "kPa");
  EXPECT_EQ(observed.Text(), "101.3");
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(observed.ValueInSI(), 101325.0, 1e-9);
}

// A screen puts its conditions into its fields and reads them back at every recalculation: in
// any unit the value read is the value put, to the last bit, or a recalculation in American units
// changed what the selection holds.
TEST_F(NumericValueHandlerUnits, AValuePutInSIUnitsReadsBackExactlyInEveryUnit) {
  const struct {
    TUnitConvFamilyType Family;
    int Unit;
    double Value;
  } cases[] = {{TUnitConvFamilyType::ufPressure, 7, 20000.0},      {TUnitConvFamilyType::ufPressure, 7, 101325.0},
               {TUnitConvFamilyType::ufPressure, 1, 123456.789}, {TUnitConvFamilyType::ufTemperature, 1, 263.15},
               {TUnitConvFamilyType::ufTemperature, 1, 0.1},      {TUnitConvFamilyType::ufPressure, 7, 0.3}};
  for (const auto& c : cases) {
    auto handler = CreateNumericValueHandler(Controller.get(), c.Family);
    Controller->UnitFamilies().GetUnitConvFamily(c.Family).SetSelectedUnitIdx(c.Unit);
    handler->SetMinMaxInSI(0.0, 1e7);
    handler->SetValueInSI(c.Value);
    EXPECT_EQ(handler->ValueInSI(), c.Value) << handler->UnitStr() << " " << c.Value;
    EXPECT_EQ(handler->StoredValue(), c.Value) << handler->UnitStr() << " " << c.Value;
  }
}

TEST_F(NumericValueHandlerUnits, LimitsAndInputAreInTheSelectedUnit) {
  auto handler = CreateNumericValueHandler(Controller.get(), TUnitConvFamilyType::ufTemperature);
  handler->SetMinMaxInSI(233.15, 323.15);
  EXPECT_NEAR(handler->Min(), -40.0, 1e-12);
  EXPECT_NEAR(handler->Max(), 50.0, 1e-12);
  EXPECT_NEAR(handler->MinInSI(), 233.15, 1e-12);
  handler->SetValue(60.0);
  EXPECT_NEAR(handler->ValueInSI(), 323.15 - 0.1, 1e-9);
  EXPECT_EQ(handler->Text(), "49.9");
  EXPECT_EQ(handler->Hint(), "Minimum value = -40.0 \xC2\xB0" "C\nMaximum value = 50.0 \xC2\xB0" "C");
}

// A target field's default follows the product chosen (a valve's own pressure drop): put in SI
// units, it is the field's default in whatever unit the field shows, however small that unit's
// figure of the field's maximum.
TEST_F(NumericValueHandlerUnits, ADefaultPutInSIUnitsStaysTheDefaultInEveryUnit) {
  TUnitConvFamily& units = Controller->UnitFamilies().GetUnitConvFamily(TUnitConvFamilyType::ufPressureDifference);
  for (int unit = 0; unit < units.NumUnits(); ++unit) {
    units.SetSelectedUnitIdx(unit);
    auto handler = CreateNumericValueHandler(Controller.get(), TUnitConvFamilyType::ufPressureDifference);
    handler->SetMinMaxInSI(-1e200, 2e7);
    handler->SetDefaultValueInSI(10000.0);
    handler->SetValueInSI(10000.0);
    EXPECT_EQ(handler->ValueInSI(), 10000.0) << handler->UnitStr();
    EXPECT_EQ(handler->DisplayValue(), "") << handler->UnitStr() << ": the default shows as a hint";
  }
}

TEST_F(NumericValueHandlerUnits, TheNoValueMarkerInSIUnitsEmptiesTheFieldInEveryUnit) {
  // Some units would take the marker beyond the range of a double (-1E308 m is -1E311 mm).
  for (std::size_t family = 1; family < EnumCount<TUnitConvFamilyType>(); ++family) {
    const auto type = static_cast<TUnitConvFamilyType>(family);
    auto handler = CreateNumericValueHandler(Controller.get(), type);
    handler->SetValidate(TValidate::vaNone);
    TUnitConvFamily& units = Controller->UnitFamilies().GetUnitConvFamily(type);
    for (int unit = 0; unit < units.NumUnits(); ++unit) {
      units.SetSelectedUnitIdx(unit);
      handler->SetValueInSI(1.0);
      handler->SetValueInSI(NoValueMarker);
      EXPECT_EQ(handler->Text(), "") << units.FamilyName() << " in " << handler->UnitStr();
      EXPECT_EQ(handler->ValueInSI(), NoValueMarker) << units.FamilyName() << " in " << handler->UnitStr();
    }
  }
}

// Counts what an owning control hears of the end of a controller.
struct TOwner {
  int Ends = 0;
  void ControllerEnds(TUnitController&) { ++Ends; }
  TUnitController::TFreeNotifyEvent Listener() { return TUnitController::TFreeNotifyEvent::Of<&TOwner::ControllerEnds>(this); }
};

TEST_F(NumericValueHandlerUnits, TheEndOfTheControllerLeavesTheHandlerWithoutUnits) {
  TOwner owner;
  TNumericValueHandler handler({}, owner.Listener());
  handler.SetUnitController(Controller.get());
  handler.SetUnitFamily(TUnitConvFamilyType::ufPressure);
  handler.SetValueInSI(2e5);
  ASSERT_EQ(handler.Text(), "2.000");

  Controller.reset();
  EXPECT_EQ(owner.Ends, 1);
  EXPECT_EQ(handler.UnitController(), nullptr);
  EXPECT_EQ(handler.UnitStr(), "-");
  // The owner passes the end on; the text then shows the SI value.
  Controller = std::make_unique<TUnitController>();
  handler.SetUnitController(Controller.get());
  handler.Notification(*Controller, TOperation::opRemove);
  EXPECT_EQ(handler.UnitController(), nullptr);
  EXPECT_EQ(handler.Text(), "200000");
}

TEST_F(NumericValueHandlerUnits, AHandlerLeavingAControllerTakesItsOwnersListenerAlong) {
  TOwner owner;
  {
    TNumericValueHandler handler({}, owner.Listener());
    handler.SetUnitController(Controller.get());
    handler.SetUnitController(nullptr);
    handler.SetUnitController(Controller.get());
  }
  // Neither the handler nor its owner is told of the end any more.
  Controller.reset();
  EXPECT_EQ(owner.Ends, 0);
}

// ---- the saturation handler ----

// A loaded calculator with invented saturation lines: R290, R404A (glide 0.7 K) and R999, whose
// dew temperature is unknown in the top fifth of its pressures.
class TFakeSaturation : public TUnavailableEquations {
public:
  TFakeSaturation() { FLoaded = true; }

  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override {
    if (SameText(Value, FRNumber))
      return;
    TRefrigerantEquations::SetRNumber(Value, OnBeforeChange, OnAfterChange);
    FInvalidRNum = false;
    FTc = SameText(Value, "R404A") ? 345.27 : 369.89;
    FPc = SameText(Value, "R404A") ? 3.7348e6 : 4.2512e6;
    FGlide = SameText(Value, "R404A") ? 0.7 : 0.0;
    FDewUntil = SameText(Value, "R999") ? 0.8 * FPc : FPc;
  }
  double PCK() override { return FPc; }
  double PMax() override { return 3.0 * FPc; }
  double PMin() override { return PDewT(200.0); }
  double PDewT(double T) override { return FPc * std::exp(7.0 * (1.0 - FTc / T)); }
  double TDewP(double P) override {
    if (!(P > 0.0 && P <= FDewUntil))
      return Unavailable();
    return FTc / (1.0 - std::log(P / FPc) / 7.0);
  }
  double PBubT(double T) override { return PDewT(T + FGlide); }
  double TBubP(double P) override { return IsDefined(TDewP(P)) ? TDewP(P) - FGlide : Unavailable(); }
  void GetRefrigerantList(std::string& AStr) override { AStr = "R134a,R290,R404A,R999"; }

private:
  double FTc = 0.0, FPc = 0.0, FGlide = 0.0, FDewUntil = 0.0;
};

class SaturationPressureHandler : public NumericValueHandlerUnits {
protected:
  void SetUp() override {
    NumericValueHandlerUnits::SetUp();
    Service = std::make_unique<TRefrigWrapperList>([] { return std::make_unique<TFakeSaturation>(); });
    Service->SetRefrigerantEquationSet(TRefrigerantEquationSet::resREFPROP);
    Propane = Service->CreateRefrigerantWrapper();
    Propane->SetRNumber("R290");
    Blend = Service->CreateRefrigerantWrapper();
    Blend->SetRNumber("R404A");
    Handler = std::make_unique<TSaturationPressureHandler>();
    Handler->SetUnitController(Controller.get());
  }
  void TearDown() override {
    Handler.reset();
    Propane.Reset();
    Blend.Reset();
    Service.reset();
    NumericValueHandlerUnits::TearDown();
  }

  std::unique_ptr<TRefrigWrapperList> Service;
  TRefrigWrapperHandle Propane;
  TRefrigWrapperHandle Blend;
  std::unique_ptr<TSaturationPressureHandler> Handler;
};

TEST_F(SaturationPressureHandler, KeepsTheTemperatureAcrossAChangeOfRefrigerant) {
  Handler->SetRefrigerant(Propane.Get());
  Handler->SetTemperatureInC(5.0);
  EXPECT_NEAR(Handler->PressureValueInSI(), Propane->PDewT(278.15), 1e-6);
  EXPECT_EQ(Handler->UnitStr(), "\xC2\xB0" "C");
  EXPECT_EQ(Handler->Text(), "5.0");
  // A temperature typed into the field is not the one kept.
  Handler->SetValue(12.0);
  EXPECT_NEAR(Handler->TemperatureInC(), 12.0, 1e-9);

  Handler->SetRefrigerant(Blend.Get());
  EXPECT_NEAR(Handler->TemperatureInC(), 5.0, 1e-9);
  EXPECT_NEAR(Handler->PressureValueInSI(), Blend->PDewT(278.15), 1e-6);
  EXPECT_EQ(Handler->Text(), "5.0");
  EXPECT_EQ(Handler->DesignText(), "5.0");

  // Shown as the pressure itself, in the pressure family's unit.
  Handler->SetSaturationInputType(TSaturationInputType::siPressure);
  EXPECT_EQ(Handler->UnitStr(), "bar");
  EXPECT_EQ(Handler->Text(), FloatToStrFixed(Blend->PDewT(278.15) / 1e5, 3));
}

// A field showing a pressure keeps its temperature across a change of refrigerant too: the new
// refrigerant's saturation pressure is stored, not the temperature's figure read as pascals.
TEST_F(SaturationPressureHandler, KeepsTheTemperatureAcrossAChangeOfRefrigerantWhileShowingAPressure) {
  for (TSaturationInputType shownBefore : {TSaturationInputType::siPressure, TSaturationInputType::siTDew}) {
    SCOPED_TRACE(static_cast<int>(shownBefore));
    Handler->SetRefrigerant(Propane.Get());
    Handler->SetSaturationInputType(shownBefore);
    Handler->SetTemperatureInC(10.0);
    Handler->SetSaturationInputType(TSaturationInputType::siPressure);
    EXPECT_NEAR(Handler->PressureValueInSI(), Propane->PDewT(283.15), 1e-6);

    Handler->SetRefrigerant(Blend.Get());
    EXPECT_NEAR(Handler->PressureValueInSI(), Blend->PDewT(283.15), 1e-6);
    EXPECT_NEAR(Handler->TemperatureInC(), 10.0, 1e-9);
    EXPECT_EQ(Handler->Text(), FloatToStrFixed(Blend->PDewT(283.15) / 1e5, 3));
    Handler->SetRefrigerant(Propane.Get());
  }
}

TEST_F(SaturationPressureHandler, ShowsTheDewMeanOrBubbleTemperatureOfItsPressure) {
  Handler->SetRefrigerant(Blend.Get());
  Handler->SetPressureValueInSI(5e5);
  const double dew = Blend->TDewP(5e5) - 273.15;
  const struct {
    TSaturationInputType Type;
    double Shown;
  } cases[] = {{TSaturationInputType::siTDew, dew},
               {TSaturationInputType::siTMid, dew - 0.35},
               {TSaturationInputType::siTBub, dew - 0.7}};
  for (const auto& c : cases) {
    Handler->SetSaturationInputType(c.Type);
    EXPECT_NEAR(Handler->Value(), c.Shown, 1e-9) << static_cast<int>(c.Type);
    EXPECT_NEAR(Handler->TemperatureInC(), c.Shown, 1e-9) << static_cast<int>(c.Type);
  }
  // A temperature given through the field is one of the shown kind.
  Handler->SetValue(-10.0);
  EXPECT_NEAR(Handler->PressureValueInSI(), Blend->PBubT(263.15), 1e-6);
}

// The conditions are read from the fields and written back at every recalculation: a temperature
// must come back as it was set, however often, and not walk by the way through its pressure.
TEST_F(SaturationPressureHandler, GivesBackTheTemperatureItWasGivenHoweverOftenItIsReadAndWritten) {
  for (TSaturationInputType type : {TSaturationInputType::siTDew, TSaturationInputType::siTMid, TSaturationInputType::siTBub}) {
    Handler->SetSaturationInputType(type);
    for (TRefrigWrapper* refrigerant : {Propane.Get(), Blend.Get()}) {
      Handler->SetRefrigerant(refrigerant);
      for (double set : {-40.3, -10.0, 0.7, 30.000000000000171, 44.95}) {
        Handler->SetTemperatureInC(set);
        for (int round = 0; round < 20; ++round)
          Handler->SetTemperatureInC(Handler->TemperatureInC());
        EXPECT_EQ(Handler->TemperatureInC(), set) << refrigerant->RNumber() << " " << static_cast<int>(type);
      }
    }
  }
  // A pressure changed otherwise is read from the pressure.
  Handler->SetTemperatureInC(5.0);
  Handler->SetPressureValueInSI(5e5);
  EXPECT_NEAR(Handler->TemperatureInC(), Blend->TBubP(5e5) - 273.15, 1e-9);
  Handler->SetTemperatureInC(5.0);
  Handler->SetValue(12.0);
  EXPECT_NEAR(Handler->TemperatureInC(), 12.0, 1e-9);
  // The same pressure shown as another kind of temperature is that kind's.
  Handler->SetTemperatureInC(5.0);
  const double pressure = Handler->PressureValueInSI();
  Handler->SetSaturationInputType(TSaturationInputType::siTDew);
  EXPECT_NEAR(Handler->TemperatureInC(), Blend->TDewP(pressure) - 273.15, 1e-9);
  EXPECT_NEAR(Handler->TemperatureInC(), 5.7, 1e-6) << "the fake blend's glide of 0.7 K";
}

// A field switched to show its pressure, or back to its dew temperature, holds the same pressure
// and so the same temperature: reading it afterwards must not walk through the pressure.
TEST_F(SaturationPressureHandler, GivesBackItsTemperatureAfterASwitchBetweenDewTemperatureAndPressure) {
  const struct {
    TSaturationInputType SetAs, ShownAs;
  } cases[] = {{TSaturationInputType::siTDew, TSaturationInputType::siPressure},
               {TSaturationInputType::siPressure, TSaturationInputType::siTDew}};
  for (const auto& c : cases)
    for (TRefrigWrapper* refrigerant : {Propane.Get(), Blend.Get()})
      for (double set : {-40.3, -10.0, 0.7, 3.0, 30.000000000000171, 44.95}) {
        Handler->SetRefrigerant(refrigerant);
        Handler->SetSaturationInputType(c.SetAs);
        Handler->SetTemperatureInC(set);
        const double pressure = Handler->PressureValueInSI();
        Handler->SetSaturationInputType(c.ShownAs);
        EXPECT_EQ(Handler->PressureValueInSI(), pressure);
        EXPECT_EQ(Handler->TemperatureInC(), set)
            << refrigerant->RNumber() << " " << static_cast<int>(c.SetAs) << " -> " << static_cast<int>(c.ShownAs);
      }
}

TEST_F(SaturationPressureHandler, TheLimitsAreTheRefrigerantsSaturationRange) {
  Handler->SetRefrigerant(Propane.Get());
  Handler->SetSaturationInputType(TSaturationInputType::siPressure);
  EXPECT_NEAR(Handler->MaxInSI(), 4.2512e6 - 10000.0, 1e-6);
  EXPECT_NEAR(Handler->MinInSI(), Propane->PDewT(200.0) + 1.0, 1e-6);
  Handler->SetSaturationInputType(TSaturationInputType::siTDew);
  EXPECT_NEAR(Handler->Max(), Propane->TDewP(4.2512e6 - 10000.0) - 273.15, 1e-9);
}

// A saturation field keeps a pressure whatever it shows: its limits are held to the pressure's
// span, not to the temperature's it shows.
TEST_F(SaturationPressureHandler, AFieldsLimitsStayInsideThePressureSpanWhileItShowsATemperature) {
  Handler->SetQuantityLimits(true);
  Handler->SetRefrigerant(Propane.Get());
  Handler->SetSaturationInputType(TSaturationInputType::siTDew);
  EXPECT_NEAR(Handler->MaxInSI(), Propane->TDewP(4.2512e6 - 10000.0), 1e-9) << "the refrigerant's range stands";
  Handler->SetMinMaxInSI(Propane->TDewP(1e5), Propane->TDewP(2e6));
  EXPECT_NEAR(Handler->MinInSI(), Propane->TDewP(1e5), 1e-9);
  EXPECT_NEAR(Handler->MaxInSI(), Propane->TDewP(2e6), 1e-9);
}

TEST_F(SaturationPressureHandler, TheMaximumWithoutATemperatureIsSearchedBelowWithoutChangingIt) {
  auto other = Service->CreateRefrigerantWrapper();
  other->SetRNumber("R999");
  Handler->SetRefrigerant(other.Get());
  const double pMax = 4.2512e6 - 10000.0;

  // Five reductions of 5 % reach the pressures with a dew temperature.
  const double expected = other->TDewP(pMax * std::pow(0.95, 5)) - 273.15;
  EXPECT_NEAR(Handler->Max(), expected, 1e-9);
  EXPECT_NEAR(Handler->Max(), expected, 1e-9);
  Handler->SetSaturationInputType(TSaturationInputType::siPressure);
  EXPECT_NEAR(Handler->MaxInSI(), pMax, 1e-6);

  // Input above it is corrected below it.
  Handler->SetSaturationInputType(TSaturationInputType::siTDew);
  Handler->SetValue(200.0);
  EXPECT_LT(Handler->Value(), expected);
  EXPECT_GT(Handler->Value(), expected - 1.0);
  Handler->SetRefrigerant(nullptr);
}

// The range a refused value is told against names both ends, also where the highest pressure of
// the range has no temperature and the shown maximum lies below it.
TEST_F(SaturationPressureHandler, TheRangeToldNamesTheUpperLimitAlsoWhereItWasSearchedBelow) {
  auto other = Service->CreateRefrigerantWrapper();
  other->SetRNumber("R999");
  for (TRefrigWrapper* refrigerant : {Propane.Get(), other.Get()}) {
    Handler->SetRefrigerant(refrigerant);
    Handler->SetFieldName("Evaporating temperature");
    const std::string unit = Handler->UnitStr();
    const auto shown = [&unit](double Value) {
      return FormatSignificant(4, 6, 12, TFloatFormat::ffGeneral, Value, ProgramFormatSettings()) + " " + unit;
    };
    EXPECT_EQ(Handler->RangeText(), "Evaporating temperature must lie between " + shown(Handler->Min()) + " and " +
                                        shown(Handler->Max()) + ".")
        << refrigerant->RNumber();
  }
  Handler->SetRefrigerant(nullptr);
}

} // namespace
} // namespace fp
