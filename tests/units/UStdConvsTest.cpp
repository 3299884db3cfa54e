#include "units/UStdConvs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <unistd.h>

#include "UnitsTestSupport.h"
#include "properties/UTranslate.h"

namespace fp {
namespace {

class StandardUnits : public test::EmptyRegistryTest {
protected:
  void SetUp() override {
    EmptyRegistryTest::SetUp();
    RegisterStandardUnits();
  }
};

TConvType T(TStdUnit Unit) { return StdConvType(Unit); }

TEST_F(StandardUnits, IdentifiersFollowTheRegistrationOrder) {
  for (int i = 0; i < CStdFamilyCount; ++i)
    EXPECT_EQ(StdConvFamily(static_cast<TStdFamily>(i)), i + 1);
  for (int i = 0; i < CStdUnitCount; ++i)
    EXPECT_EQ(StdConvType(static_cast<TStdUnit>(i)), i + 1) << ConvTypeDescription(static_cast<TConvType>(i + 1));
  EXPECT_EQ(DefineConvFamily("Something else"), 31) << "nothing beyond the 30 families was registered";
  EXPECT_EQ(ConvTypeUnitStr(391, false), "-") << "nothing beyond the 390 units was registered";
}

TEST_F(StandardUnits, DescriptionsAndSymbolsStandAsListed) {
  struct Case {
    TConvType Id;
    const char* Description;
    const char* Symbol;
  } cases[] = {
      {1, "Micromicrons", "pm"},
      {2, "Angstroms", "Å"},
      {4, "Microns", "µm"},
      {14, "Inches", "in"},
      {43, "Acres", "acre²"},
      {44, "Centares", "centare²"},
      {46, "Hectares", "ha²"},
      {66, "Acre-feet", "acre·ft"},
      {113, "degree Celsius", "°C"},
      {117, "Reaumur", "Re"},
      {128, "Fortnights", "fourthnight"},
      {133, "Millennia", "millenia"},
      {136, "Modified julian date", "mod julian date"},
      {183, "Dyne per square centimeter", "dyn/cm³"},
      {194, "Pound-force per square inch", "psi"},
      {245, "Ton of refrigeration", "TR"},
      {320, "Pascal second", "Pa·s"},
      {339, "British thermal unit per second square foot degree Fahrenheit", "BTU/(s·ft²·°F)"},
      {382, "Ampere", "A"},
      {383, "Kilocalorie", "kcal"},
      {384, "Kilocalorie per hour", "kcal/h"},
      {385, "Drops", "drop"},
      {386, "Gram per square meter second", "g/(m²·s)"},
      {390, "Pound per square foot hour", "lb/(ft²·h)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvTypeDescription(c.Id), c.Description) << c.Id;
    EXPECT_EQ(ConvTypeUnitStr(c.Id, false), c.Symbol) << c.Id;
  }
  struct FamilyCase {
    TConvFamily Id;
    const char* Description;
  } families[] = {{1, "Distance"}, {5, "Temperature"}, {6, "Temperature difference"}, {19, "Viscosity, dynamic"},
                  {26, "Coefficient of performance"}, {29, "Electric current"}, {30, "Mass flux"}};
  for (const FamilyCase& c : families)
    EXPECT_EQ(ConvFamilyDescription(c.Id), c.Description);
}

TEST_F(StandardUnits, ConversionsAgreeWithTheDefinitionsOfTheUnits) {
  struct Case {
    TStdUnit From, To;
    double Value, Expected, RelTol;
    const char* Why;
  } cases[] = {
      {TStdUnit::PressurePoundForcePerSquareInch, TStdUnit::PressurePascal, 1.0, 6894.757, 1e-15, "1 psi"},
      {TStdUnit::PressureBar, TStdUnit::PressurePascal, 1.0, 100000.0, 0.0, "1 bar"},
      {TStdUnit::PressurePascal, TStdUnit::PressureBar, 101325.0, 1.01325, 1e-15, "standard atmosphere"},
      {TStdUnit::HeatFlowRateTonOfRefrigeration, TStdUnit::HeatFlowRateWatt, 1.0, 3516.853, 1e-15, "ton of refrigeration"},
      {TStdUnit::HeatFlowRateBritishThermalUnitPerHour, TStdUnit::HeatFlowRateWatt, 12000.0, 3516.8528, 1e-7,
       "12000 BTU/h make one ton of refrigeration"},
      {TStdUnit::HeatFlowRateKilocaloriePerHour, TStdUnit::HeatFlowRateWatt, 1000.0, 1163.0, 1e-15, "1000 kcal/h"},
      {TStdUnit::TemperatureDegreeCelsius, TStdUnit::TemperatureKelvin, 20.0, 293.15, 1e-15, "20 °C in K"},
      {TStdUnit::TemperatureDegreeCelsius, TStdUnit::TemperatureDegreeFahrenheit, 20.0, 68.0, 1e-15, "20 °C in °F"},
      {TStdUnit::TemperatureKelvin, TStdUnit::TemperatureDegreeFahrenheit, 293.15, 68.0, 1e-14, "293.15 K in °F"},
      {TStdUnit::TemperatureDegreeCelsius, TStdUnit::TemperatureDegreeFahrenheit, -40.0, -40.0, 1e-15, "the scales meet"},
      {TStdUnit::TemperatureDegreeCelsius, TStdUnit::TemperatureDegreeRankine, 0.0, 491.67, 1e-15, "0 °C in °R"},
      {TStdUnit::TemperatureReaumur, TStdUnit::TemperatureDegreeCelsius, 80.0, 100.0, 1e-15, "boiling water"},
      {TStdUnit::TemperatureDegreeCelsius, TStdUnit::TemperatureReaumur, 100.0, 80.0, 1e-15, "boiling water"},
      {TStdUnit::TemperatureDifferenceKelvin, TStdUnit::TemperatureDifferenceDegreeCelsius, 1.0, 1.0, 0.0, "1 K"},
      {TStdUnit::TemperatureDifferenceKelvin, TStdUnit::TemperatureDifferenceDegreeFahrenheit, 1.0, 1.8, 1e-15,
       "1 K is 1.8 °F of difference"},
      {TStdUnit::FlowCoefficientKv, TStdUnit::FlowCoefficientCv, 1.0, 2.78 / 2.38, 1e-15, "Kv to Cv"},
      {TStdUnit::FlowCoefficientKv, TStdUnit::FlowCoefficientAv, 1.0, 2.78e-5, 1e-15, "Kv to Av"},
      {TStdUnit::RotationalSpeedRevolutionPerMinute, TStdUnit::RotationalSpeedRadianPerSecond, 1.0,
       std::numbers::pi / 30.0, 1e-15, "1 rpm"},
      {TStdUnit::RotationalSpeedRevolutionPerSecond, TStdUnit::RotationalSpeedRevolutionPerMinute, 1.0, 60.0, 1e-15,
       "1 rps"},
      {TStdUnit::MassFlowKilogramPerSecond, TStdUnit::MassFlowKilogramPerHour, 1.0, 3600.0, 1e-15, "1 kg/s"},
      {TStdUnit::VolumeFlowCubicMeterPerHour, TStdUnit::VolumeFlowCubicMeterPerSecond, 3600.0, 1.0, 1e-15, "m³/h"},
      {TStdUnit::EnergyKilowattHour, TStdUnit::EnergyJoule, 1.0, 3.6e6, 0.0, "1 kWh"},
      {TStdUnit::EnergyKilocalorie, TStdUnit::EnergyJoule, 1.0, 4186.8, 0.0, "1 kcal (IT)"},
      {TStdUnit::MassDrops, TStdUnit::MassGrams, 20.0, 1.0, 1e-15, "20 drops of 0.05 g"},
      {TStdUnit::DistanceInches, TStdUnit::DistanceMeters, 1.0, 0.0254, 0.0, "1 in"},
      {TStdUnit::AreaCentares, TStdUnit::AreaHectares, 10000.0, 1.0, 1e-15, "centares and hectares"},
      {TStdUnit::TimeYears, TStdUnit::TimeSeconds, 1.0, 365.25 * 86400.0, 1e-15, "Julian year"},
      {TStdUnit::SaturationTemperatureDropKelvinPerMeter, TStdUnit::SaturationTemperatureDropFahrenheitPerFoot, 1.0,
       1.8 * 0.3048, 1e-15, "1 K/m in °F/ft"},
      {TStdUnit::CoefficientOfPerformanceCOP, TStdUnit::CoefficientOfPerformanceEER, 1.0, 3.412, 1e-4,
       "a COP of 1 is an EER of 3.412 BTU/(W h)"},
      {TStdUnit::MassFluxKilogramPerSquareMeterSecond, TStdUnit::MassFluxGramPerSquareMeterSecond, 1.0, 1000.0, 0.0,
       "common unit of mass flux is the gram"},
      // The per-second units are 3600 times the per-hour ones (1 BTU/(h ft² °F) = 5.678263 W/(m² K)).
      {TStdUnit::HeatTransferCoefficientBritishThermalUnitPerSecondSquareFootDegreeFahrenheit,
       TStdUnit::HeatTransferCoefficientBritishThermalUnitPerHourSquareFootDegreeFahrenheit, 1.0, 3600.0, 1e-15,
       "BTU per second and per hour"},
      {TStdUnit::HeatTransferCoefficientBritishThermalUnitITPerSecondSquareFootDegreeFahrenheit,
       TStdUnit::HeatTransferCoefficientWattPerSquareMeterKelvin, 1.0, 20441.7468, 1e-9, "IT per second"},
      {TStdUnit::HeatTransferCoefficientBritishThermalUnitThPerSecondSquareFootDegreeFahrenheit,
       TStdUnit::HeatTransferCoefficientBritishThermalUnitThPerHourSquareFootDegreeFahrenheit, 1.0, 3600.0, 1e-15,
       "thermochemical BTU per second and per hour"},
  };
  for (const Case& c : cases) {
    const double result = ConvertByType(c.Value, T(c.From), T(c.To));
    EXPECT_NEAR(result, c.Expected, c.RelTol * std::abs(c.Expected) + 1e-300) << c.Why;
  }
}

TEST_F(StandardUnits, EveryUnitConvertsToTheCommonUnitAndBack) {
  for (int i = 0; i < CStdUnitCount; ++i) {
    const auto unit = static_cast<TStdUnit>(i);
    // Date scales accept only values that name a date between the years 1 and 9999.
    const double value = unit == TStdUnit::TimeJulianDate           ? 2451545.25
                         : unit == TStdUnit::TimeModifiedJulianDate ? 51544.75
                                                                    : 123.456;
    const double back = ConvertByType(value, T(unit), T(unit));
    EXPECT_NEAR(back, value, 1e-12 * value) << ConvTypeDescription(T(unit)) << " (" << T(unit) << ")";
  }
}

TEST_F(StandardUnits, DateScales) {
  struct Case {
    TStdUnit From, To;
    double Value, Expected;
    const char* Why;
  } cases[] = {
      {TStdUnit::TimeJulianDate, TStdUnit::TimeDateTime, 2451545.0, 36526.5, "1 January 2000, noon"},
      {TStdUnit::TimeModifiedJulianDate, TStdUnit::TimeDateTime, 51544.5, 36526.5, "1 January 2000, noon"},
      {TStdUnit::TimeDateTime, TStdUnit::TimeJulianDate, 0.0, 2415018.5, "30 December 1899, midnight"},
      {TStdUnit::TimeJulianDate, TStdUnit::TimeModifiedJulianDate, 2400000.5, 0.0, "the modified epoch"},
      {TStdUnit::TimeJulianDate, TStdUnit::TimeDays, 1721425.5, -693593.0, "1 January 0001, the first date"},
      {TStdUnit::TimeDays, TStdUnit::TimeJulianDate, 2.0, 2415020.5, "1 January 1900"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ConvertByType(c.Value, T(c.From), T(c.To)), c.Expected) << c.Why;

  struct Bad {
    TStdUnit From;
    double Value;
    const char* Error;
  } bad[] = {
      {TStdUnit::TimeJulianDate, 0.0, "0.00 Julian cannot be represented as a DateTime"},
      {TStdUnit::TimeJulianDate, 5373484.5, "5373484.50 Julian cannot be represented as a DateTime"},
      {TStdUnit::TimeModifiedJulianDate, -700000.0, "1700000.50 Julian cannot be represented as a DateTime"},
  };
  for (const Bad& b : bad) {
    try {
      ConvertByType(b.Value, T(b.From), T(TStdUnit::TimeDays));
      ADD_FAILURE() << b.Value << " was converted";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), b.Error);
    }
  }
}

TEST_F(StandardUnits, FahrenheitToKelvinAgreesWithTheScales) {
  for (double fahrenheit : {-459.67, -40.0, 32.0, 68.0, 212.0, 1000.0})
    EXPECT_EQ(FahrenheitToKelvin(fahrenheit),
              ConvertByType(fahrenheit, T(TStdUnit::TemperatureDegreeFahrenheit), T(TStdUnit::TemperatureKelvin)))
        << fahrenheit;
  EXPECT_DOUBLE_EQ(FahrenheitToKelvin(68.0), 293.15);
}

TEST_F(StandardUnits, RegisteredOnceAndRemovedOnce) {
  RegisterStandardUnits();
  EXPECT_EQ(DefineConvFamily("Luminance"), 31) << "the second call registered nothing";

  UnregisterStandardUnits();
  EXPECT_EQ(ConvTypeDescription(T(TStdUnit::PressureBar)), "[$000000AF]") << "the units are gone";
  EXPECT_EQ(ConvFamilyDescription(StdConvFamily(TStdFamily::Pressure)), "[$0000000A]");
  const TConvFamily pressure = DefineConvFamily("Pressure");
  UnregisterStandardUnits();
  EXPECT_EQ(ConvFamilyDescription(pressure), "Pressure") << "the second removal removed nothing";

  UndefineConvFamily(pressure);
  RegisterStandardUnits();
  EXPECT_EQ(StdConvFamily(TStdFamily::Distance), 33) << "registered anew with new identifiers";
  EXPECT_EQ(StdConvType(TStdUnit::DistanceMicromicrons), 391);
  EXPECT_EQ(ConvertByType(1.0, T(TStdUnit::PressureBar), T(TStdUnit::PressurePascal)), 1e5);
}

TEST(StandardUnitsTranslated, MarkedDescriptionsAreRegisteredInTheUserLanguage) {
  test::StartWithEmptyRegistry();
  TTranslateHook previous = SetTranslateHook([](std::string_view Text) { return "<" + std::string(Text) + ">"; });
  RegisterStandardUnits();
  SetTranslateHook(std::move(previous));
  struct Case {
    TConvType Id;
    const char* Description;
  } cases[] = {
      {8, "<Meters>"}, {7, "Decimeters"}, {113, "<degree Celsius>"}, {116, "degree Rankine"},
      {175, "<Bar>"},  {178, "Atmosphere technical"}, {377, "Kv"}, {382, "<Ampere>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvTypeDescription(c.Id), c.Description);
  EXPECT_EQ(ConvFamilyDescription(1), "Distance") << "family descriptions are never translated";
  EXPECT_EQ(ConvTypeUnitStr(8, false), "m") << "symbols are never translated";
  test::StartWithEmptyRegistry();
}

TEST(StandardUnitsTranslated, ATranslationThatMergesTwoUnitsFailsLoudly) {
  test::StartWithEmptyRegistry();
  TTranslateHook previous = SetTranslateHook(
      [](std::string_view Text) { return Text == "Kilopascal" ? std::string("pascal") : std::string(Text); });
  try {
    RegisterStandardUnits();
    ADD_FAILURE() << "two pressure units of one name were registered";
  } catch (const EConversionError& error) {
    EXPECT_STREQ(error.what(), "Conversion type (pascal) already registered in Pressure");
  }
  SetTranslateHook(std::move(previous));
  test::StartWithEmptyRegistry();
}

TEST(StandardUnitsAtExit, RemovalAfterTheRegistryShutDownIsSkipped) {
  // The unit controller may be destroyed after the registry at program exit. The check runs in a
  // fresh process of its own, where the exit handler below is installed before the registry
  // exists and therefore runs after the registry is gone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] {
          const bool finalized = ConvRegistryFinalized();
          UnregisterStandardUnits();
          bool refused = false;
          try {
            ConvertByType(1.0, 1, 1);
          } catch (const EConversionError&) {
            refused = true;
          }
          _exit(finalized && refused ? 3 : 4);
        });
        RegisterStandardUnits();
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace fp
