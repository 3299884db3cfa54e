#include "units/UConvUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "UnitsTestSupport.h"

namespace fp {
namespace {

class ConvRegistry : public test::EmptyRegistryTest {};

// The message of the registry error that Action raises, or "" when it raises none.
template <class E, class F>
std::string ErrorOf(F Action) {
  try {
    Action();
  } catch (const E& error) {
    return error.what();
  }
  return "";
}

double CelsiusToKelvin(double x) { return x + 273.15; }
double KelvinToCelsius(double x) { return x - 273.15; }
double PlusOne(double x) { return x + 1.0; }

TEST_F(ConvRegistry, IdentifiersStartAtOneAndAreNeverReused) {
  const TConvFamily pressure = DefineConvFamily("Pressure");
  EXPECT_EQ(pressure, 1);
  EXPECT_EQ(DefineConvTypeFactor(pressure, "Pascal", 1.0, "Pa"), 1);
  EXPECT_EQ(DefineConvTypeFactor(pressure, "Bar", 1e5, "bar"), 2);
  UndefineConvType(2);
  EXPECT_EQ(DefineConvTypeFactor(pressure, "Bar", 1e5, "bar"), 3) << "the freed identifier 2 stays a hole";
  EXPECT_EQ(ConvTypeDescription(2), "[$00000002]");

  UndefineConvFamily(pressure);
  EXPECT_EQ(DefineConvFamily("Pressure"), 2) << "a removed family frees its description, not its identifier";
}

TEST_F(ConvRegistry, DuplicateDescriptionsAreRefused) {
  const TConvFamily pressure = DefineConvFamily("Pressure");
  const TConvFamily stress = DefineConvFamily("Stress");
  DefineConvTypeFactor(pressure, "Pascal", 1.0, "Pa");
  struct Case {
    TConvFamily Family;
    const char* Description;
    const char* Error;
  } cases[] = {
      {pressure, "Pascal", "Conversion type (Pascal) already registered in Pressure"},
      {pressure, "pascal", "Conversion type (pascal) already registered in Pressure"},
      {pressure, "PASCAL", "Conversion type (PASCAL) already registered in Pressure"},
      {stress, "Pascal", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf<EConversionError>([&] { DefineConvTypeFactor(c.Family, c.Description, 1.0, "Pa"); }), c.Error)
        << c.Description << " in " << ConvFamilyDescription(c.Family);
  }
  EXPECT_EQ(ErrorOf<EConversionError>([] { DefineConvFamily("pressure"); }),
            "Conversion family (pressure) already registered");
  EXPECT_EQ(DefineConvTypeFactor(pressure, "Bar", 1e5, "bar"), 3)
      << "refused registrations take no identifier (Pascal 1, Pascal in Stress 2)";
}

TEST_F(ConvRegistry, RegistrationsThatFailLeaveNothingBehind) {
  const TConvFamily length = DefineConvFamily("Length");
  EXPECT_EQ(ErrorOf<EZeroDivide>([&] { DefineConvTypeFactor(length, "Nothing", 0.0, "nil"); }),
            "Nothing has a factor of zero");
  EXPECT_EQ(ErrorOf<EConversionError>([] { DefineConvTypeFactor(31, "Meters", 1.0, "m"); }),
            "Unknown conversion family [$0000001F]");
  EXPECT_EQ(ErrorOf<EConversionError>([] { DefineConvTypeProcs(0, "Kelvin", CelsiusToKelvin, KelvinToCelsius, "K"); }),
            "Unknown conversion family [$00000000]");
  EXPECT_EQ(ConvTypeUnitStr(1, false), "-") << "no symbol was stored for the failed registrations";
  EXPECT_EQ(DefineConvTypeFactor(length, "Nothing", 1.0, "nil"), 1)
      << "the description is free and no identifier was used up";
}

TEST_F(ConvRegistry, UnitSymbols) {
  const TConvFamily pressure = DefineConvFamily("Pressure");
  const TConvType pascal = DefineConvTypeFactor(pressure, "Pascal", 1.0, "Pa");
  const TConvType bar = DefineConvTypeFactor(pressure, "Bar", 1e5, "bar");
  const TConvType dimensionless = DefineConvTypeFactor(pressure, "Ratio", 1.0, "");
  UndefineConvType(bar);
  struct Case {
    TConvType Type;
    const char* Plain;
    const char* Bracketed;
    const char* Why;
  } cases[] = {
      {pascal, "Pa", "[Pa]", "a registered unit"},
      {dimensionless, "", "[]", "a unit registered without a symbol"},
      {bar, "", "[]", "a removed unit leaves an empty slot"},
      {CIllegalConvType, "", "[]", "slot 0 is never filled"},
      {static_cast<TConvType>(dimensionless + 1), "-", "[-]", "just beyond the table"},
      {60000, "-", "[-]", "far beyond the table"},
      {65535, "-", "[-]", "the no-unit entry of the unit families"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvTypeUnitStr(c.Type, false), c.Plain) << c.Why;
    EXPECT_EQ(ConvTypeUnitStr(c.Type, true), c.Bracketed) << c.Why;
  }
}

TEST_F(ConvRegistry, Descriptions) {
  const TConvFamily pressure = DefineConvFamily("Pressure");
  const TConvType pascal = DefineConvTypeFactor(pressure, "Pascal", 1.0, "Pa");
  EXPECT_EQ(ConvTypeDescription(CIllegalConvType), "Illegal type");
  EXPECT_EQ(ConvFamilyDescription(CIllegalConvFamily), "Illegal family");
  EXPECT_EQ(ConvTypeDescription(pascal), "Pascal");
  EXPECT_EQ(ConvFamilyDescription(pressure), "Pressure");
  EXPECT_EQ(ConvTypeDescription(42), "[$0000002A]");
  EXPECT_EQ(ConvFamilyDescription(65535), "[$0000FFFF]");
}

TEST_F(ConvRegistry, ConversionsPassThroughTheCommonUnit) {
  const TConvFamily temperature = DefineConvFamily("Temperature");
  const TConvType celsius = DefineConvTypeFactor(temperature, "degree Celsius", 1.0, "°C");
  const TConvType kelvin = DefineConvTypeProcs(temperature, "Kelvin", KelvinToCelsius, CelsiusToKelvin, "K");
  const TConvType skewed = DefineConvTypeProcs(temperature, "Skewed", PlusOne, PlusOne, "~");
  const TConvFamily length = DefineConvFamily("Length");
  const TConvType meters = DefineConvTypeFactor(length, "Meters", 1.0, "m");
  const TConvType feet = DefineConvTypeFactor(length, "Feet", 0.3048, "ft");

  EXPECT_DOUBLE_EQ(ConvertByType(0.0, celsius, kelvin), 273.15);
  EXPECT_DOUBLE_EQ(ConvertByType(273.15, kelvin, celsius), 0.0);
  EXPECT_DOUBLE_EQ(ConvertByType(10.0, feet, meters), 3.048);
  EXPECT_DOUBLE_EQ(ConvertByType(3.048, meters, feet), 10.0);
  EXPECT_EQ(ConvertByType(0.0, skewed, skewed), 2.0) << "a unit converted to itself still goes through the common unit";

  struct Case {
    TConvType From, To;
    const char* Error;
  } cases[] = {
      {kelvin, meters, "Incompatible conversion types [Kelvin, Meters]"},
      {feet, celsius, "Incompatible conversion types [Feet, degree Celsius]"},
      {celsius, 99, "Incompatible conversion types [degree Celsius, [$00000063]]"},
      {CIllegalConvType, celsius, "Incompatible conversion types [Illegal type, degree Celsius]"},
      {65535, 65535, "Incompatible conversion types [[$0000FFFF], [$0000FFFF]]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf<EConversionError>([&] { ConvertByType(1.0, c.From, c.To); }), c.Error);
}

TEST_F(ConvRegistry, RemovingAFamilyRemovesItsUnitsOnly) {
  const TConvFamily pressure = DefineConvFamily("Pressure");
  const TConvType pascal = DefineConvTypeFactor(pressure, "Pascal", 1.0, "Pa");
  const TConvFamily length = DefineConvFamily("Length");
  const TConvType meters = DefineConvTypeFactor(length, "Meters", 1.0, "m");
  const TConvType bar = DefineConvTypeFactor(pressure, "Bar", 1e5, "bar");

  UndefineConvFamily(pressure);
  EXPECT_EQ(ConvFamilyDescription(pressure), "[$00000001]");
  const std::pair<TConvType, const char*> removedUnits[] = {{pascal, "[$00000001]"}, {bar, "[$00000003]"}};
  for (const auto& [removed, name] : removedUnits) {
    EXPECT_EQ(ConvTypeDescription(removed), name);
    EXPECT_EQ(ConvTypeUnitStr(removed, false), "");
    EXPECT_THROW(ConvertByType(1.0, removed, removed), EConversionError);
  }
  EXPECT_EQ(ConvTypeUnitStr(meters, false), "m");
  EXPECT_EQ(ConvertByType(2.0, meters, meters), 2.0);

  // Identifiers that name nothing (any more) are ignored.
  for (TConvFamily id : {CIllegalConvFamily, pressure, TConvFamily{99}, TConvFamily{65535}})
    EXPECT_NO_THROW(UndefineConvFamily(id));
  for (TConvType id : {CIllegalConvType, pascal, bar, TConvType{99}, TConvType{65535}})
    EXPECT_NO_THROW(UndefineConvType(id));
  EXPECT_EQ(ConvFamilyDescription(length), "Length");
  EXPECT_FALSE(ConvRegistryFinalized());
}

TEST_F(ConvRegistry, ConversionsStayCorrectWhileAnotherThreadRegisters) {
  // The tables grow and shrink under one thread while others convert through them.
  const TConvFamily length = DefineConvFamily("Length");
  const TConvType meters = DefineConvTypeFactor(length, "Meters", 1.0, "m");
  const TConvType feet = DefineConvTypeFactor(length, "Feet", 0.3048, "ft");
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      while (!stop) {
        if (ConvertByType(10.0, feet, meters) != 10.0 * 0.3048 || ConvTypeUnitStr(feet, false) != "ft")
          ++wrong;
      }
    });
  for (int round = 0; round < 20; ++round) {
    const TConvFamily scratch = DefineConvFamily("Scratch " + std::to_string(round));
    for (int i = 0; i < 100; ++i)
      DefineConvTypeFactor(scratch, "Unit " + std::to_string(i), i + 1.0, "u");
    UndefineConvFamily(scratch);
  }
  stop = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(DefineConvTypeFactor(length, "Yards", 0.9144, "yd"), 2 + 20 * 100 + 1);
}

} // namespace
} // namespace fp
