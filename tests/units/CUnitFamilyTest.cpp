/*
 * Checks how unit families convert between SI and a selected unit, format the result and tell
 * listeners about changes, and how their holder creates, addresses and replaces them. The fixture
 * registers the standard units, then makes the holder; the tests fetch a family by type, change
 * its selection or digits and compare numbers, text or a call log. Rounding and formatting are
 * also tested directly, without any family or registry. Format settings are passed in explicitly,
 * so the expected text must not depend on the process locale. Many cases sit in tables whose last
 * column explains the row in a failure message.
 */
#include "units/CUnitFamily.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UnitsTestSupport.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

const TFormatSettings& Point() { return TFormatSettings::Invariant(); }

// The first member is the decimal separator: with these settings 1.013 is written 1,013.
constexpr TFormatSettings CDecimalComma{',', '.', ';'};

class UnitFamilies : public test::EmptyRegistryTest {
protected:
  // The base class goes first because it prepares the registry that the standard units are then
  // entered into.
  void SetUp() override {
    EmptyRegistryTest::SetUp();
    RegisterStandardUnits();
    Families = std::make_unique<TUnitFamilies>();
  }
  // Reverse order of SetUp: the families are freed before the base class does its own cleaning up.
  void TearDown() override {
    Families.reset();
    EmptyRegistryTest::TearDown();
  }
  // The holder keeps ownership. Changes made through the reference last for the rest of the test,
  // but not into the next one, which gets a new holder.
  TUnitConvFamily& Family(TUnitConvFamilyType Type) { return Families->GetUnitConvFamily(Type); }

  std::unique_ptr<TUnitFamilies> Families;
};

// Counts the calls it gets and remembers the order across listeners.
struct TListener {
  // Shared by several listeners and not owned, so one log shows the order in which they were told.
  std::vector<int>* Log;
  int Id;
  int Calls = 0;
  TUnitConvFamily* Sender = nullptr;
  void Changed(TUnitConvFamily& Family) {
    ++Calls;
    Sender = &Family;
    Log->push_back(Id);
  }
  // The event refers to this object, so the listener must outlive its registration. An event built
  // later from the same listener equals the first one, which is how removal finds it.
  TIndexChangedEvent Event() { return TIndexChangedEvent::Of<&TListener::Changed>(this); }
};

TEST_F(UnitFamilies, TheFamiliesAsUnitSetsStoreThem) {
  // Unit-set files keep the index of the selected unit, so order and digits are a file format.
  struct Case {
    TUnitConvFamilyType Type;
    const char* Name;
    bool Visible;
    // Index into the unit list, counted from 0, that a new family starts with: 2 for pressure is
    // bar.
    int Selected;
    const char* Symbols;
    // One pair per unit, significant digits before the slash and the decimal limit after it; -1
    // means no limit. With 4/3 a pressure of 1.01325 bar reads 1.013, and with 4/-1 a value of
    // 123456 Pa reads 123500.
    const char* Digits;
  } cases[] = {
      {TUnitConvFamilyType::ufNumber, "Number", false, 0, "-", "4/2"},
      {TUnitConvFamilyType::ufTemperature, "Temperature", true, 1, "K °C °F", "4/0 4/1 4/1"},
      {TUnitConvFamilyType::ufTemperatureDifference, "Temperature difference", true, 0, "K °C °F", "4/1 4/1 4/1"},
      {TUnitConvFamilyType::ufPressure, "Pressure", true, 2, "Pa kPa bar mbar atm mmHg inHg psia", "4/-1 4/1 4/3 4/-1 4/3 4/-1 4/2 4/2"},
      {TUnitConvFamilyType::ufPressureDifference, "Pressure difference", true, 2, "Pa kPa bar mbar atm mmHg inHg psi", "4/-1 4/1 4/3 4/-1 4/3 4/-1 4/2 4/2"},
      {TUnitConvFamilyType::ufTempDropPerLength, "Saturation temperature drop", true, 0, "K/m °C/m °F/ft", "5/3 5/3 5/3"},
      {TUnitConvFamilyType::ufCoolingCapacity, "Cooling capacity", true, 1, "W kW BTU/h kBTU/h BTU/s TR kcal/h", "4/-1 4/3 4/-1 4/3 4/3 4/3 4/3"},
      {TUnitConvFamilyType::ufHeatingCapacity, "Heating capacity", true, 1, "W kW BTU/h kBTU/h BTU/s TR kcal/h", "4/-1 4/3 4/-1 4/3 4/3 4/3 4/3"},
      {TUnitConvFamilyType::ufHeatFlowRate, "Heat flow rate", false, 1, "W kW BTU/h kBTU/h BTU/s TR kcal/h", "4/-1 4/3 4/-1 4/3 4/3 4/3 4/3"},
      {TUnitConvFamilyType::ufMassFlow, "Mass flow", true, 1, "kg/s kg/h lb/h lb/min", "4/-1 4/3 4/3 4/-1"},
      {TUnitConvFamilyType::ufVolumeFlow, "Volume flow", true, 1, "m³/s m³/h in³/min gal/min", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufPower, "Power", true, 1, "W kW Hp US", "4/-1 4/3 4/3"},
      {TUnitConvFamilyType::ufDiameter, "Diameter", true, 1, "m mm cm in", "4/4 4/2 4/3 4/4"},
      {TUnitConvFamilyType::ufLength, "Length", true, 0, "m in ft", "4/2 4/1 4/2"},
      {TUnitConvFamilyType::ufRoughness, "Roughness", true, 1, "m µm mm in", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufVelocity, "Velocity", true, 0, "m/s ft/s", "4/2 4/2"},
      {TUnitConvFamilyType::ufDensity, "Density", true, 0, "kg/m³ lb/in³ lb/ft³ lb/gal", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufSpecificVolume, "Specific volume", true, 0, "m³/kg in³/lb ft³/lb gal/lb", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufSpecificEntropy, "Specific entropy", true, 1, "J/(kg·K) kJ/(kg·K) BTU/(lb·°F)", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufSpecificEnthalpy, "Specific enthalpy", true, 1, "J/kg kJ/kg BTU/lb", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufSpecificHeatCapacity, "Specific heat capacity", true, 1, "J/(kg·K) kJ/(kg·K) BTU/(lb·°F)", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufVolume, "Volume", true, 0, "m³ mm³ cm³ in³ ft³ mL L US gal", "4/-1 4/-1 4/-1 4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufArea, "Area", true, 0, "m² mm² cm² in² ft²", "4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufRotationalSpeed, "Rotational speed", true, 2, "rad/s rps rpm", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufMass, "Mass", true, 0, "kg mg g lb", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufHeatEnergy, "Heat energy", false, 2, "J kJ kWh BTU kBTU", "4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufElectricEnergy, "Electric energy", false, 2, "J kJ kWh BTU kBTU", "4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufCapacityFlow, "Capacity flow", false, 1, "W/K kW/K BTU/(h·°F) kBTU/(h·°F)", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufThermalConductivity, "Thermal conductivity", false, 0, "W/(m·K) BTU/(h·ft·°F)", "4/-1 4/-1"},
      {TUnitConvFamilyType::ufDynamicViscosity, "Dynamic viscosity", false, 0, "Pa·s cP lb/(ft·s) lb/(ft·h)", "4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufKinematicViscosity, "Kinematic viscosity", false, 0, "m²/s cSt", "4/-1 4/-1"},
      {TUnitConvFamilyType::ufHeatTransferCoefficient, "Heat transfer coefficient", false, 0, "W/(m²·K) BTU/(h·ft²·°F)", "4/-1 4/-1"},
      {TUnitConvFamilyType::ufUAValue, "UA value", false, 1, "W/K kW/K kBTU/(h·°F)", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufFlowCoefficient, "Flow coefficient", true, 1, "m³/s m³/h gal/min", "4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufCOP, "Coefficient of Performance", true, 0, "W/W BTU/(W·h)", "4/2 4/2"},
      {TUnitConvFamilyType::ufEtaIs, "Isentropic efficiency", false, 0, "-", "4/2"},
      {TUnitConvFamilyType::ufEtaVol, "Volumetric efficiency", false, 0, "-", "4/2"},
      {TUnitConvFamilyType::ufEtaT, "Temperature efficiency", false, 0, "-", "4/2"},
      {TUnitConvFamilyType::ufCurrent, "Electric current", true, 0, "A", "4/3"},
      {TUnitConvFamilyType::ufMoistureCapacity, "Moisture capacity", true, 2, "kg mg g lb oz drop", "4/-1 4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufAcidCapacity, "Acid capacity", true, 2, "kg mg g lb oz", "4/-1 4/-1 4/-1 4/-1 4/-1"},
      {TUnitConvFamilyType::ufMinorPower, "Minor Power", true, 0, "W kW Hp US", "4/-1 4/3 4/3"},
      {TUnitConvFamilyType::ufMassFlux, "Mass flux", false, 1, "g/(m²·s) kg/(m²·s) kg/(m²·h) lb/(ft²·s) lb/(ft²·h)", "4/-1 4/-1 4/-1 4/-1 4/-1"},
  };
  // Ties the table to the enumeration: a new family type without a row fails here instead of going
  // unchecked.
  ASSERT_EQ(std::size(cases), EnumCount<TUnitConvFamilyType>());
  for (const Case& c : cases) {
    const TUnitConvFamily& family = Family(c.Type);
    std::string symbols, digits;
    // The joined text has the same form as the table. A symbol such as "Hp US" contains a blank
    // itself, so it is the digit pairs, one per unit, that pin down the number of units.
    for (int i = 0; i < family.NumUnits(); ++i) {
      symbols += (i > 0 ? " " : "") + family.UnitString(i);
      digits += (i > 0 ? " " : "") + std::to_string(family.Items(i).SignificantDigits()) + "/" +
                std::to_string(family.Items(i).MaxDecimals());
      // An identifier the registry does not know is described as a number in square brackets, so a
      // leading bracket gives away a missing unit. Dimensionless families answer "-" and pass.
      EXPECT_NE(family.Items(i).Description().front(), '[') << c.Name << ": unit " << i << " is not registered";
    }
    EXPECT_EQ(family.FamilyName(), c.Name);
    EXPECT_EQ(family.Visible(), c.Visible) << c.Name;
    EXPECT_EQ(family.SelectedUnitIdx(), c.Selected) << c.Name;
    EXPECT_EQ(symbols, c.Symbols) << c.Name;
    EXPECT_EQ(digits, c.Digits) << c.Name;
    // Compared exactly, so not even a rounding error from a way through SI and back is accepted.
    EXPECT_EQ(family.ConvertToNewUnit(7.5), 7.5) << c.Name << ": the previous unit starts as the selected one";
  }
}

// Engineers tell an absolute from a gauge pressure by the symbol: psia and psig, bar(g).
TEST(PressureSymbols, AbsoluteGaugeAndDifference) {
  // The rule shown by the rows: psi takes a letter for absolute and for gauge, bar and kPa take
  // (g) for gauge, absolute bar stays plain, and a difference leaves the symbol as it is.
  const struct {
    const char* Symbol;
    TPressureReference Reference;
    const char* Written;
  } cases[] = {
      {"psi", TPressureReference::prAbsolute, "psia"}, {"psi", TPressureReference::prGauge, "psig"},
      {"psi", TPressureReference::prDifference, "psi"}, {"bar", TPressureReference::prAbsolute, "bar"},
      {"bar", TPressureReference::prGauge, "bar(g)"},   {"kPa", TPressureReference::prGauge, "kPa(g)"},
      {"bar", TPressureReference::prDifference, "bar"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PressureUnitSymbol(c.Symbol, c.Reference), c.Written) << c.Symbol;
}

TEST_F(UnitFamilies, ConvertAndFormatInTheSelectedUnit) {
  TUnitConvFamily& temperature = Family(TUnitConvFamilyType::ufTemperature);
  // 293.15 K is 20 °C. Four significant digits alone would give 20.00, but the limit of one
  // decimal for °C cuts that to 20.0.
  EXPECT_EQ(temperature.SIToString(293.15, Point()), "20.0");
  EXPECT_EQ(temperature.UnitString(), "°C");
  EXPECT_DOUBLE_EQ(temperature.UnitToSI(-40.0), 233.15);
  // A change of selection makes the old unit the previous one, and ConvertToNewUnit goes from the
  // previous to the selected unit. This lets a shown value be carried over after the switch: 20 °C
  // becomes 293.15 K.
  temperature.SetSelectedUnitIdx(0);
  EXPECT_DOUBLE_EQ(temperature.ConvertToNewUnit(20.0), 293.15) << "°C to the newly selected K";
  // Now K is the previous unit, no longer °C: 293.15 K is 20 °C, and 20 times 1.8 plus 32 is 68
  // °F.
  temperature.SetSelectedUnitIdx(2);
  EXPECT_DOUBLE_EQ(temperature.ConvertToNewUnit(293.15), 68.0) << "K to °F";
  EXPECT_EQ(temperature.SIToString(233.15, Point()), "-40.0");

  TUnitConvFamily& pressure = Family(TUnitConvFamilyType::ufPressure);
  EXPECT_EQ(pressure.UnitString(), "bar");
  EXPECT_EQ(pressure.UnitDescription(), "Bar");
  EXPECT_EQ(pressure.SIToString(101325.0, Point()), "1.013");
  // 1.5 Pa is 0.000015 bar, whose first digit that is not zero is the fifth decimal.
  EXPECT_EQ(pressure.SIToString(1.5, Point()), "0.000") << "significant digits want 8 decimals, 3 is the limit";
  // The overload with a leading index formats in that unit and with its digits, whatever unit is
  // selected.
  EXPECT_EQ(pressure.SIToString(0, 123456.0, Point()), "123500") << "Pa: 4 digits, no decimal limit";
  EXPECT_EQ(pressure.SIToString(7, 1e6, Point()), "145.0") << "psi: 4 digits, at most 2 decimals";
  // 10000 Pa is about 1.4504 psi; four digits would give 1.450, and the limit of two decimals
  // leaves 1.45.
  EXPECT_EQ(pressure.SIToString(7, 1e4, Point()), "1.45") << "psi: 4 digits, at most 2 decimals";
  EXPECT_DOUBLE_EQ(pressure.Convert(7, 2, 100.0), 6.894757) << "psi to bar";
  // The list has eight units, so 0 to 7 are valid. Convert answers a bad index with the marker
  // value, while the text functions below throw, so callers have to handle the two differently.
  EXPECT_EQ(pressure.Convert(0, 8, 1.0), UndefinedValue) << "index beyond the list";
  EXPECT_EQ(pressure.Convert(-1, 0, 1.0), UndefinedValue);
  EXPECT_THROW(pressure.SIToString(8, 1.0, Point()), EListError);
  EXPECT_THROW(pressure.UnitString(-1), EListError);

  TUnitConvFamily& flow = Family(TUnitConvFamilyType::ufFlowCoefficient);
  EXPECT_EQ(flow.UnitDescription(), "Kv") << "the later of two initial selections wins";
  EXPECT_NEAR(flow.SIToUnit(2.78e-5), 1.0, 1e-15);
}

TEST_F(UnitFamilies, DimensionlessFamiliesPassValuesThrough) {
  for (TUnitConvFamilyType type : {TUnitConvFamilyType::ufNumber, TUnitConvFamilyType::ufEtaIs,
                                   TUnitConvFamilyType::ufEtaVol, TUnitConvFamilyType::ufEtaT}) {
    TUnitConvFamily& family = Family(type);
    // Exact comparison on purpose: the value must come back untouched, not multiplied by a factor
    // of one with some rounding.
    EXPECT_EQ(family.SIToUnit(0.123456), 0.123456) << family.FamilyName();
    EXPECT_EQ(family.UnitToSI(-5.5), -5.5) << family.FamilyName();
    EXPECT_EQ(family.UnitString(), "-") << family.FamilyName();
    EXPECT_EQ(family.UnitDescription(), "-") << family.FamilyName();
    // The argument true puts the symbol into square brackets, as used next to a value's name.
    EXPECT_EQ(family.Items(0).UnitString(true), "[-]") << family.FamilyName();
    // Formatting in the selected unit works here, and 0.7123 is cut to two decimals; naming the
    // same unit by index takes another path and throws, as the next check shows.
    EXPECT_EQ(family.SIToString(0.71234, Point()), "0.71") << family.FamilyName();
    EXPECT_THROW(family.SIToString(0, 0.7, Point()), EConversionError)
        << "formatting in a given unit goes to the registry, which knows no dimensionless unit";
  }
}

TEST_F(UnitFamilies, UnitsOfOneQuantityKeepTheirOwnDigitsPerFamily) {
  TUnitConvFamily& pressure = Family(TUnitConvFamilyType::ufPressure);
  TUnitConvFamily& difference = Family(TUnitConvFamilyType::ufPressureDifference);
  pressure.SetMaxDecimals(1);
  pressure.SetSelectedUnitIdx(1);
  // 101325 Pa is 101.325 kPa, which four digits with at most one decimal show as 101.3.
  EXPECT_EQ(pressure.SIToString(101325.0, Point()), "101.3");
  EXPECT_EQ(difference.SIToString(101325.0, Point()), "1.013") << "the other family keeps bar with 3 decimals";
  EXPECT_EQ(difference.IndexOfUnit(StdConvType(TStdUnit::PressurePoundForcePerSquareInch)), 7);
  // A missing unit gives 0, the same answer as for the first unit in the list, so the result alone
  // does not tell a caller whether the unit was found.
  EXPECT_EQ(difference.IndexOfUnit(StdConvType(TStdUnit::PressureTorr)), 0) << "a unit not in the list";
}

TEST_F(UnitFamilies, SelectionAndDigitChangesTellTheListeners) {
  TUnitConvFamily& temperature = Family(TUnitConvFamilyType::ufTemperature);
  std::vector<int> log;
  TListener first{&log, 1}, second{&log, 2};
  temperature.AddUnitConvChangeNotification(first.Event());
  temperature.AddUnitConvChangeNotification(second.Event());

  // Bad indexes are ignored, not limited to the nearest valid one: °C at index 1 stays selected.
  temperature.SetSelectedUnitIdx(99);
  temperature.SetSelectedUnitIdx(-1);
  EXPECT_TRUE(log.empty()) << "an index outside the list tells nobody";
  EXPECT_EQ(temperature.SelectedUnitIdx(), 1);
  EXPECT_EQ(temperature.UnitString(), "°C");

  // Listeners must not take a call as proof that the unit differs from before.
  temperature.SetSelectedUnitIdx(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2})) << "selecting the selected unit still tells everyone, in order";
  EXPECT_EQ(first.Sender, &temperature);

  // The lambdas capture nothing and so convert to plain function pointers. The rows run in order
  // on one family and their effects add up, so the state checked after the loop depends on that
  // order.
  struct Change {
    void (*Apply)(TUnitConvFamily&);
    bool Tells;
    const char* Why;
  } changes[] = {
      {[](TUnitConvFamily& f) { f.SetSignificantDigits(5); }, true, "significant digits"},
      {[](TUnitConvFamily& f) { f.SetSignificantDigits(-1); }, false, "a negative digit count is ignored"},
      {[](TUnitConvFamily& f) { f.SetMaxDecimals(-1); }, true, "no decimal limit"},
      {[](TUnitConvFamily& f) { f.SetDigitsAndDecimals(1, 3, 2); }, true, "digits of the selected unit"},
      {[](TUnitConvFamily& f) { f.SetDigitsAndDecimals(0, 3, 2); }, false, "digits of another unit"},
      {[](TUnitConvFamily& f) { f.SetDigitsAndDecimals(3, 3, 2); }, false, "an index outside the list"},
  };
  for (const Change& c : changes) {
    // Emptied before each row, so the size afterwards is the number of calls from this change
    // alone: two for the two listeners, or none.
    log.clear();
    c.Apply(temperature);
    EXPECT_EQ(log.size(), c.Tells ? 2u : 0u) << c.Why;
  }
  EXPECT_EQ(temperature.SignificantDigits(), 3);
  EXPECT_EQ(temperature.MaxDecimals(), 2);
  // The change to K told nobody because °C was selected, yet it was stored: the unit started with
  // four digits and now has three.
  EXPECT_EQ(temperature.Items(0).SignificantDigits(), 3);

  // Removing takes out the first equal listener only; removing an absent one is harmless.
  temperature.AddUnitConvChangeNotification(first.Event());
  // The list was 1, 2, 1 and becomes 2, 1. The controller's free notifications differ, as they
  // lose the latest equal entry, so the two lists are not interchangeable.
  temperature.DeleteUnitConvChangeNotification(first.Event());
  // The temporary listener is gone after this statement, which is fine because removal only
  // compares its event and does not keep it.
  temperature.DeleteUnitConvChangeNotification(TListener{&log, 3}.Event());
  log.clear();
  temperature.SetSelectedUnitIdx(0);
  EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST_F(UnitFamilies, AListenerMayRemoveItselfWhileBeingTold) {
  TUnitConvFamily& pressure = Family(TUnitConvFamilyType::ufPressure);
  std::vector<int> log;
  struct TOneShot {
    std::vector<int>* Log;
    void Changed(TUnitConvFamily& Family) {
      Log->push_back(0);
      // Builds an event equal to the one it was added with and removes it while the family is
      // still going through its listeners.
      Family.DeleteUnitConvChangeNotification(TIndexChangedEvent::Of<&TOneShot::Changed>(this));
    }
  } oneShot{&log};
  TListener later{&log, 1};
  pressure.AddUnitConvChangeNotification(TIndexChangedEvent::Of<&TOneShot::Changed>(&oneShot));
  pressure.AddUnitConvChangeNotification(later.Event());
  // The first change logs 0, the listener drops out, and the one behind it must still be told,
  // giving 0, 1. The second change adds just another 1. Skipping an entry after the removal would
  // lose the first 1.
  pressure.SetSelectedUnitIdx(1);
  pressure.SetSelectedUnitIdx(2);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 1}));
}

TEST_F(UnitFamilies, FailedConversionsGiveTheMissingResultMarker) {
  TUnitConvFamily& pressure = Family(TUnitConvFamilyType::ufPressure);
  // The families were made while the units existed. Taking the units away afterwards shows that
  // conversions consult the registry at the time of the call.
  UnregisterStandardUnits();
  EXPECT_EQ(pressure.SIToUnit(1e5), UndefinedValue);
  EXPECT_EQ(pressure.UnitToSI(1.0), UndefinedValue);
  // Previous and selected unit are the same here, yet the marker comes back: equal units do not
  // bypass the registry.
  EXPECT_EQ(pressure.ConvertToNewUnit(1.0), UndefinedValue);
  EXPECT_EQ(pressure.Convert(0, 1, 1.0), UndefinedValue);
  // The marker is formatted like a number, so a failed conversion is visible as this text and does
  // not throw.
  EXPECT_EQ(pressure.SIToString(1e5, Point()), "-1.000E+301");

  TUnitConvFamily empty("Empty", true);
  EXPECT_EQ(empty.SIToUnit(1.0), UndefinedValue) << "a family without units converts nothing";
  EXPECT_EQ(empty.UnitString(), "-");
  EXPECT_EQ(empty.UnitDescription(), "-");
  // Converting gives the marker, but text needs the digits of a unit, and an empty list has none
  // to offer.
  EXPECT_THROW(empty.UnitToString(1.0, Point()), EListError);
}

TEST_F(UnitFamilies, TheHolderForwardsToItsFamilies) {
  constexpr auto mass = TUnitConvFamilyType::ufMassFlow;
  EXPECT_EQ(Families->GetUnitIndex(mass), 1);
  Families->SetUnitIndex(mass, 2);
  EXPECT_EQ(Families->GetUnitIndex(mass), 2);
  EXPECT_EQ(Families->GetUnitString(mass), "lb/h");
  EXPECT_EQ(Families->GetUnitDescription(mass), "Pound per hour");
  EXPECT_EQ(Families->GetNumUnitsInFamily(mass), 4);
  EXPECT_EQ(Families->GetFamilyName(mass), "Mass flow");
  // The pound per hour is registered with seven digits.
  EXPECT_NEAR(Families->SIToUnit(mass, 1.0), 3600.0 / 0.45359237, 1e-6 * 7936.6);
  // 3600 pounds per hour are one pound per second, or 0.45359237 kg/s. The tolerance is one part
  // in a million because the registered factor is itself rounded.
  EXPECT_NEAR(Families->UnitToSI(mass, 3600.0), 0.45359237, 1e-6 * 0.45359237);
  // SetUnitIndex above moved the selection from index 1 to 2, so kg/h is the previous unit; 1 kg/h
  // is about 2.2046 lb/h.
  EXPECT_NEAR(Families->ConvertToNewUnit(mass, 1.0), 1.0 / 0.45359237, 1e-6 * 2.2) << "kg/h to lb/h";
  EXPECT_DOUBLE_EQ(Families->Convert(mass, 0, 1, 1.0), 3600.0);

  auto replacement = std::make_unique<TUnitConvFamily>("Replacement", false);
  // Taken before the move, because the unique_ptr is null afterwards. It serves only to compare
  // addresses.
  TUnitConvFamily* placed = replacement.get();
  // The holder takes ownership of the new family and the caller gets the old one, so references to
  // the old family stay valid only as long as the returned pointer is kept.
  std::unique_ptr<TUnitConvFamily> old = Families->SetUnitConvFamily(mass, std::move(replacement));
  EXPECT_EQ(&Families->GetUnitConvFamily(mass), placed);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->FamilyName(), "Mass flow") << "the replaced family is handed back, not freed";
  EXPECT_THROW(Families->SetUnitConvFamily(mass, nullptr), EListError);
  // There are 43 family types counted from 0, so 43 is the first value past the end.
  EXPECT_THROW(Families->GetUnitConvFamily(static_cast<TUnitConvFamilyType>(43)), EListError);
}

// Does without the fixture, whose SetUp would create the families before the translation hook is
// in place.
TEST(UnitFamiliesTranslated, FamilyNamesAreTranslatedExceptNumber) {
  test::StartWithEmptyRegistry();
  RegisterStandardUnits();
  // The brackets mark a text that went through the hook. The earlier hook is kept so that it can
  // be put back.
  TTranslateHook previous = SetTranslateHook([](std::string_view Text) { return "<" + std::string(Text) + ">"; });
  TUnitFamilies families;
  // Put back before the names are read: they still carry the brackets, so translation happens when
  // the families are created and a later change of hook does not reach them.
  SetTranslateHook(std::move(previous));
  EXPECT_EQ(families.GetFamilyName(TUnitConvFamilyType::ufNumber), "Number");
  EXPECT_EQ(families.GetFamilyName(TUnitConvFamilyType::ufTemperature), "<Temperature>");
  EXPECT_EQ(families.GetFamilyName(TUnitConvFamilyType::ufEtaIs), "<Isentropic efficiency>");
  // No fixture cleans up here, so the registry is emptied by hand for the tests that follow.
  test::StartWithEmptyRegistry();
}

TEST(SignificantDigits, RoundingHalvesToEven) {
  struct Case {
    int N;
    double X, Expected;
    // Digits before the decimal point, taken from the value before rounding: 6 for 123456, and -2
    // for 0.0012345, which has two zeros after the point. 9.9996 keeps 1 although it rounds to 10.
    int Digits;
    const char* Why;
  } cases[] = {
      {1, 2.5, 2.0, 1, "half to the even 2"},
      {1, 3.5, 4.0, 1, "half to the even 4"},
      {1, -2.5, -2.0, 1, "the sign is kept"},
      {4, 123456.0, 123500.0, 6, "digits before the point"},
      {3, 0.0012345, 0.00123, -2, "digits after the point"},
      {2, -987.0, -990.0, 3, "negative value"},
      {4, 9.9996, 10.0, 1, "rounding up to the next power of ten"},
      {4, 1e300, 1e300, 301, "huge values"},
  };
  for (const Case& c : cases) {
    // No row expects 77, so a digit count that was not written cannot pass by chance.
    int digits = 77;
    EXPECT_DOUBLE_EQ(RoundToSignificantDigits(c.N, digits, c.X), c.Expected) << c.Why;
    EXPECT_EQ(digits, c.Digits) << c.Why;
  }
  // Zero has no leading digit and infinity no rounding; the two tiny values are treated like zero.
  // A caller must set the digit count beforehand, because it is not written in these cases.
  for (double x : {0.0, 1e-12, -5e-13, std::numeric_limits<double>::infinity()}) {
    int digits = 77;
    EXPECT_EQ(RoundToSignificantDigits(4, digits, x), x) << "returned unchanged";
    EXPECT_EQ(digits, 77) << "digit count left alone for " << x;
  }
  int digits = 0;
  EXPECT_EQ(RoundToSignificantDigits(30, digits, 1.2345678901234567), 1.2345678901234567)
      << "more digits than a double holds: unchanged";
}

TEST(SignificantDigits, FormatsInEachNotation) {
  const TFormatSettings& comma = CDecimalComma;
  struct Case {
    // N of 0 switches rounding to significant digits off. MaxDecimals limits the decimals in fixed
    // notation, but in general notation with N of 0 it sets the exponent digits: 0 gives E-6 and 2
    // gives E-06. Precision counts the digits of the exponent form, so 12 turns 1.5e15 into
    // 1.50000000000E+15.
    int N, MaxDecimals, Precision;
    TFloatFormat Notation;
    double X;
    const TFormatSettings* Format;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {4, 1, 12, TFloatFormat::ffFixed, 20.0, &Point(), "20.0", "decimals from the significant digits, limited"},
      {4, 3, 12, TFloatFormat::ffFixed, 1.01325, &Point(), "1.013", "four significant digits"},
      {4, 3, 12, TFloatFormat::ffFixed, 1.01325, &comma, "1,013", "decimal comma"},
      {4, 3, 12, TFloatFormat::ffFixed, 1.5e-5, &Point(), "0.000", "the decimal limit wins"},
      {4, 0, 12, TFloatFormat::ffFixed, 317.454, &Point(), "317", "rounded once to the decimal limit, not to 317.5 first"},
      {4, 3, 12, TFloatFormat::ffFixed, 0.18652, &Point(), "0.187", "rounded once to the decimal limit, not to 0.1865 first"},
      {4, 1, 12, TFloatFormat::ffFixed, -20.049, &Point(), "-20.0", "a negative value rounded once"},
      {4, 0, 12, TFloatFormat::ffFixed, 317.5, &Point(), "318", "a half at the decimal limit"},
      {4, 50, 12, TFloatFormat::ffFixed, 123456.0, &Point(), "123500", "no decimals beyond the digits"},
      {4, 50, 12, TFloatFormat::ffFixed, 0.000123456, &Point(), "0.0001235", "small value"},
      {4, 2, 12, TFloatFormat::ffFixed, -12.346, &Point(), "-12.35", "negative value"},
      {4, 1, 12, TFloatFormat::ffFixed, -0.04, &Point(), "0.0", "no minus before a zero"},
      {4, 50, 12, TFloatFormat::ffFixed, 0.0, &Point(), "0.000", "zero shown like a one-digit number"},
      {4, 1, 12, TFloatFormat::ffFixed, 0.0, &Point(), "0.0", "zero within the decimal limit"},
      {0, 2, 12, TFloatFormat::ffFixed, 3.14159, &Point(), "3.14", "no significant digits: decimals only"},
      {0, 18, 12, TFloatFormat::ffFixed, 0.1, &Point(), "0.100000000000000000", "precision caps the digits"},
      {0, 2, 12, TFloatFormat::ffFixed, 1.5e15, &Point(), "1.50000000000E+15", "too many digits for fixed"},
      {4, 3, 12, TFloatFormat::ffFixed, UndefinedValue, &Point(), "-1.000E+301", "the missing-result marker"},
      {3, 3, 12, TFloatFormat::ffFixed, 1.4503773773e31, &Point(), "1.45E+31", "too large for fixed: its significant digits only"},
      {3, 3, 12, TFloatFormat::ffFixed, 1e30, &Point(), "1.00E+30", "the same in another unit"},
      {3, 2, 12, TFloatFormat::ffExponent, 1.4503773773e31, &Point(), "1.45E+31", "exponent form, significant digits only"},
      {0, 2, 12, TFloatFormat::ffGeneral, 0.1, &Point(), "0.1", "shortest text"},
      {4, 2, 12, TFloatFormat::ffGeneral, 1234.5678, &Point(), "1235", "rounded, trailing zeros dropped"},
      {4, 2, 12, TFloatFormat::ffGeneral, 1.23456, &comma, "1,235", "general with a decimal comma"},
      {0, 0, 12, TFloatFormat::ffGeneral, 1e-5, &Point(), "0.00001", "still plain"},
      {0, 0, 12, TFloatFormat::ffGeneral, 1.5e-6, &Point(), "1.5E-6", "below 0.00001"},
      {0, 2, 12, TFloatFormat::ffGeneral, 1.5e-6, &Point(), "1.5E-06", "decimals give the exponent digits"},
      {0, 0, 12, TFloatFormat::ffGeneral, 123456789012.0, &Point(), "123456789012", "twelve digits fit"},
      {0, 0, 12, TFloatFormat::ffGeneral, 1234567890123.0, &Point(), "1.23456789012E12", "thirteen do not"},
      {0, 0, 12, TFloatFormat::ffGeneral, -250.0, &Point(), "-250", "negative whole number"},
      {0, 2, 4, TFloatFormat::ffExponent, 0.00123456, &Point(), "1.235E-03", "exponent form"},
      {4, 2, 4, TFloatFormat::ffExponent, 1234.5678, &comma, "1,235E+3", "exponent form, decimal comma"},
      {0, 0, 12, TFloatFormat::ffFixed, std::numeric_limits<double>::quiet_NaN(), &Point(), "NAN", "not a number"},
  };
  // The fixed rows hold the formatter to a single rounding at the coarser of the two limits:
  // 317.454 rounded to four digits first would be 317.5 and then 318, where 317 is right.
  for (const Case& c : cases)
    EXPECT_EQ(FormatSignificant(c.N, c.MaxDecimals, c.Precision, c.Notation, c.X, *c.Format), c.Expected) << c.Why;
  EXPECT_EQ(FormatSignificantFixed(4, -1, 12, 123456.0, Point()), "123500") << "a negative limit is no limit";
  // 0.5 has no digit before the point, so all four significant digits become decimals.
  EXPECT_EQ(FormatSignificantFixed(4, -1, 12, 0.5, Point()), "0.5000");
}

TEST_F(UnitFamilies, DecimalCommaRoundTripsAndTheProcessLocaleIsIgnored) {
  const TFormatSettings& comma = CDecimalComma;
  // A null argument only asks for the current locale. The text is copied at once, because a later
  // setlocale call may overwrite it.
  const char* current = std::setlocale(LC_ALL, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  // German writes a decimal comma, so text made or read through the C library's locale would break
  // the decimal point column. If the locale is missing, nothing changes and the checks still run.
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

  // Values are in SI and shown in the unit selected at the start: 0.0123 kg/s times 3600 is 44.28
  // kg/h, and 1.5e-6 m is 1.500 µm.
  struct Case {
    TUnitConvFamilyType Type;
    double SIValue;
    const char* WithPoint;
    const char* WithComma;
  } cases[] = {
      {TUnitConvFamilyType::ufPressure, 101325.0, "1.013", "1,013"},
      {TUnitConvFamilyType::ufTemperature, 263.15, "-10.0", "-10,0"},
      {TUnitConvFamilyType::ufCoolingCapacity, 12345.678, "12.35", "12,35"},
      {TUnitConvFamilyType::ufMassFlow, 0.0123, "44.28", "44,28"},
      {TUnitConvFamilyType::ufRoughness, 1.5e-6, "1.500", "1,500"},
      {TUnitConvFamilyType::ufVolumeFlow, 1.0, "3600", "3600"},
  };
  for (const Case& c : cases) {
    const TUnitConvFamily& family = Family(c.Type);
    const std::string withPoint = family.SIToString(c.SIValue, Point());
    const std::string withComma = family.SIToString(c.SIValue, comma);
    EXPECT_EQ(withPoint, c.WithPoint) << family.FamilyName();
    EXPECT_EQ(withComma, c.WithComma) << family.FamilyName();
    // What the user reads back in is what was shown.
    const std::optional<double> read = TryStrToFloat(withComma, comma);
    // Stops before the value is dereferenced if the text could not be read.
    ASSERT_TRUE(read.has_value()) << withComma;
    // Both texts carry the same rounded number, so the results must be identical and not merely
    // close.
    EXPECT_EQ(*read, StrToFloat(withPoint)) << withComma;
    // Showing the value that was read gives the same text again, so repeated showing and reading
    // does not drift.
    EXPECT_EQ(family.UnitToString(*read, comma), withComma);
    // Only the rounding for display is lost: 1.013 bar reads back as 101300 Pa, 25 Pa below the
    // start and within the 0.1 percent allowed, about 101 Pa.
    EXPECT_NEAR(family.UnitToSI(*read), c.SIValue, 0.001 * std::abs(c.SIValue)) << family.FamilyName();
  }
  // The locale belongs to the whole process, so it is restored for the tests that run later.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(switched) << "no German locale de_DE.UTF-8 (tools/test makes it); checked under the C locale only";
}

} // namespace
} // namespace fp
