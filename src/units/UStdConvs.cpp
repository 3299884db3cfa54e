#include "units/UStdConvs.h"

#include <array>
#include <string>
#include <string_view>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "units/UConvRegistryState.h"

namespace fp {

namespace {

// ---- temperature scales, through degree Celsius; each formula in the order written ----
double KelvinToCelsius(double x) { return x - 273.15; }
double CelsiusToKelvin(double x) { return x + 273.15; }
double FahrenheitToCelsius(double x) { return (x - 32.0) * 5.0 / 9.0; }
double CelsiusToFahrenheit(double x) { return x * 9.0 / 5.0 + 32.0; }
double RankineToCelsius(double x) { return ((x - 459.67) - 32.0) * 5.0 / 9.0; }
double CelsiusToRankine(double x) { return (x * 9.0 / 5.0 + 32.0) + 459.67; }
double ReaumurToCelsius(double x) { return ((x * 9.0 / 4.0 + 32.0) - 32.0) * 5.0 / 9.0; }
double CelsiusToReaumur(double x) { return ((x * 9.0 / 5.0 + 32.0) - 32.0) * 4.0 / 9.0; }

// ---- date scales: a date-time counts days since 30 December 1899, 00:00 ----
constexpr double CJulianDateOfDateTimeZero = 2415018.5;
constexpr double CModifiedJulianDateOffset = 2400000.5;
// Date-times run from 1 January 0001 up to the end of 31 December 9999.
constexpr double CFirstDateTime = -693593.0;
constexpr double CDateTimeEnd = 2958466.0;

double JulianDateToDateTime(double x) {
  const double dateTime = x - CJulianDateOfDateTimeZero;
  if (!(dateTime >= CFirstDateTime && dateTime < CDateTimeEnd))
    throw EConvertError(FloatToStrFixed(x, 2) + " Julian cannot be represented as a DateTime");
  return dateTime;
}
double DateTimeToJulianDate(double x) { return x + CJulianDateOfDateTimeZero; }
double ModifiedJulianDateToDateTime(double x) { return JulianDateToDateTime(x + CModifiedJulianDateOffset); }
double DateTimeToModifiedJulianDate(double x) { return DateTimeToJulianDate(x) - CModifiedJulianDateOffset; }

struct TStdUnitDef {
  TStdFamily Family;
  const char* Description;
  bool Translate; // the description is registered in the user's language
  const char* Symbol;
  double Factor;  // value in the family's common unit per unit; unused with procedures
  TConversionProc ToCommon;
  TConversionProc FromCommon;
};

// Family descriptions are never translated: they identify the quantity, not a display text.
constexpr std::array<const char*, CStdFamilyCount> CStdFamilyNames = {{
    "Distance",
    "Area",
    "Volume",
    "Mass",
    "Temperature",
    "Temperature difference",
    "Time",
    "Density",
    "Specific volume",
    "Pressure",
    "Energy",
    "Heat flow rate",
    "Capacity flow",
    "Power",
    "Specific heat capacity",
    "Specific entropy",
    "Specific enthalpy",
    "Thermal conductivity",
    "Viscosity, dynamic",
    "Viscosity, kinematic",
    "Heat transfer coefficient",
    "Mass flow",
    "Volume flow",
    "Velocity",
    "Rotational speed",
    "Coefficient of performance",
    "Flow coefficient",
    "Saturation temperature drop",
    "Electric current",
    "Mass flux",
}};

// Every unit in registration order. The per-second heat transfer coefficients are 3600 times
// their per-hour units.
constexpr std::array<TStdUnitDef, CStdUnitCount> CStdUnits = {{
    {TStdFamily::Distance, "Micromicrons", false, "pm", 1E-12, nullptr, nullptr},
    {TStdFamily::Distance, "Angstroms", false, "Å", 1E-10, nullptr, nullptr},
    {TStdFamily::Distance, "Millimicrons", false, "nm", 1E-9, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Microns"), true, "µm", 1E-6, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Millimeters"), true, "mm", 0.001, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Centimeters"), true, "cm", 0.01, nullptr, nullptr},
    {TStdFamily::Distance, "Decimeters", false, "dm", 0.1, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Meters"), true, "m", 1, nullptr, nullptr},
    {TStdFamily::Distance, "Decameters", false, "dam", 10, nullptr, nullptr},
    {TStdFamily::Distance, "Hectometers", false, "hm", 100, nullptr, nullptr},
    {TStdFamily::Distance, "Kilometers", false, "km", 1000, nullptr, nullptr},
    {TStdFamily::Distance, "Megameters", false, "Mm", 1000000, nullptr, nullptr},
    {TStdFamily::Distance, "Gigameters", false, "Gm", 1E9, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Inches"), true, "in", 0.0254, nullptr, nullptr},
    {TStdFamily::Distance, trNoop("Feet"), true, "ft", 0.3048, nullptr, nullptr},
    {TStdFamily::Distance, "Yards", false, "yd", 0.9144, nullptr, nullptr},
    {TStdFamily::Distance, "Miles", false, "mi", 1609.344, nullptr, nullptr},
    {TStdFamily::Distance, "Nautical miles", false, "nautical mile", 1852, nullptr, nullptr},
    {TStdFamily::Distance, "Astronomical units", false, "AU", 1.49598E11, nullptr, nullptr},
    {TStdFamily::Distance, "Light years", false, "l.y.", 9.460528404879358E15, nullptr, nullptr},
    {TStdFamily::Distance, "Parsecs", false, "pc", 3.0856802484953068E16, nullptr, nullptr},
    {TStdFamily::Distance, "Cubits", false, "cubits", 0.4572, nullptr, nullptr},
    {TStdFamily::Distance, "Fathoms", false, "fathom", 1.8288, nullptr, nullptr},
    {TStdFamily::Distance, "Furlongs", false, "furlong", 201.168, nullptr, nullptr},
    {TStdFamily::Distance, "Hands", false, "hand", 0.1016, nullptr, nullptr},
    {TStdFamily::Distance, "Paces", false, "pace", 0.762, nullptr, nullptr},
    {TStdFamily::Distance, "Rods", false, "rod", 5.0292, nullptr, nullptr},
    {TStdFamily::Distance, "Chains", false, "ch", 20.1168, nullptr, nullptr},
    {TStdFamily::Distance, "Links", false, "link", 0.201168, nullptr, nullptr},
    {TStdFamily::Distance, "Picas", false, "pica", 0.0042175176, nullptr, nullptr},
    {TStdFamily::Distance, "Points", false, "point", 0.0003514598, nullptr, nullptr},
    {TStdFamily::Area, trNoop("Square millimeters"), true, "mm²", 1E-6, nullptr, nullptr},
    {TStdFamily::Area, trNoop("Square centimeters"), true, "cm²", 0.0001, nullptr, nullptr},
    {TStdFamily::Area, "Square decimeters", false, "dm²", 0.01, nullptr, nullptr},
    {TStdFamily::Area, trNoop("Square meters"), true, "m²", 1, nullptr, nullptr},
    {TStdFamily::Area, "Square decameters", false, "dam²", 100, nullptr, nullptr},
    {TStdFamily::Area, "Square hectometers", false, "hm²", 10000, nullptr, nullptr},
    {TStdFamily::Area, "Square kilometers", false, "km²", 1000000, nullptr, nullptr},
    {TStdFamily::Area, trNoop("Square inches"), true, "in²", 0.00064516, nullptr, nullptr},
    {TStdFamily::Area, trNoop("Square feet"), true, "ft²", 0.09290304, nullptr, nullptr},
    {TStdFamily::Area, "Square yards", false, "yd²", 0.83612736, nullptr, nullptr},
    {TStdFamily::Area, "Square miles", false, "mi²", 2589988.110336, nullptr, nullptr},
    {TStdFamily::Area, "Acres", false, "acre²", 4046.8564224, nullptr, nullptr},
    {TStdFamily::Area, "Centares", false, "centare²", 1, nullptr, nullptr},
    {TStdFamily::Area, "Ares", false, "a²", 100, nullptr, nullptr},
    {TStdFamily::Area, "Hectares", false, "ha²", 10000, nullptr, nullptr},
    {TStdFamily::Area, "Square rods", false, "rod²", 25.29285264, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Cubic millimeters"), true, "mm³", 1E-9, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Cubic centimeters"), true, "cm³", 1E-6, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic decimeters", false, "dm³", 0.001, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Cubic meters"), true, "m³", 1, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic decameters", false, "dam³", 1000, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic hectometers", false, "hm³", 1000000, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic kilometers", false, "km³", 1E9, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Cubic inches"), true, "in³", 1.6387064E-5, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Cubic feet"), true, "ft³", 0.028316846592, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic yards", false, "yd³", 0.764554857984, nullptr, nullptr},
    {TStdFamily::Volume, "Cubic miles", false, "mile³", 4.1681818254405794E9, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Milliliters"), true, "mL", 1E-6, nullptr, nullptr},
    {TStdFamily::Volume, "Centiliters", false, "cL", 1E-5, nullptr, nullptr},
    {TStdFamily::Volume, "Deciliters", false, "dL", 0.0001, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Liters"), true, "L", 0.001, nullptr, nullptr},
    {TStdFamily::Volume, "Decaliters", false, "daL", 0.01, nullptr, nullptr},
    {TStdFamily::Volume, "Hectoliters", false, "hL", 0.1, nullptr, nullptr},
    {TStdFamily::Volume, "Kiloliters", false, "kL", 1, nullptr, nullptr},
    {TStdFamily::Volume, "Acre-feet", false, "acre·ft", 1233.48183754752, nullptr, nullptr},
    {TStdFamily::Volume, "Acre-inches", false, "acre·in", 102.79015312896, nullptr, nullptr},
    {TStdFamily::Volume, "Cords", false, "cord", 3.624556363776, nullptr, nullptr},
    {TStdFamily::Volume, "Cord-feet", false, "cord·foot", 0.453069545472, nullptr, nullptr},
    {TStdFamily::Volume, "Decisteres", false, "decistere", 0.1, nullptr, nullptr},
    {TStdFamily::Volume, "Steres", false, "st", 1, nullptr, nullptr},
    {TStdFamily::Volume, "Decasteres", false, "decastere", 10, nullptr, nullptr},
    {TStdFamily::Volume, trNoop("Fluid gallons"), true, "US gal", 0.003785411784, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid quarts", false, "US quart", 0.000946352946, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid pints", false, "US pint", 0.000473176473, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid cups", false, "US cup", 0.0002365882365, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid gills", false, "US gill", 0.00011829411825, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid ounces", false, "US ounce", 2.95735295625E-5, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid tablespoons", false, "US tablespoon", 1.478676478125E-5, nullptr, nullptr},
    {TStdFamily::Volume, "Fluid teaspoons", false, "US teaspoon", 4.92892159375E-6, nullptr, nullptr},
    {TStdFamily::Volume, "Dry gallons", false, "dry gal", 0.00440488377086, nullptr, nullptr},
    {TStdFamily::Volume, "Dry quarts", false, "dry quart", 0.001101220942715, nullptr, nullptr},
    {TStdFamily::Volume, "Dry pints", false, "dry pint", 0.0005506104713575, nullptr, nullptr},
    {TStdFamily::Volume, "Dry pecks", false, "dry peck", 0.00880976754172, nullptr, nullptr},
    {TStdFamily::Volume, "Dry buckets", false, "dry bucket", 0.01761953508344, nullptr, nullptr},
    {TStdFamily::Volume, "Dry bushels", false, "dry bushel", 0.03523907016688, nullptr, nullptr},
    {TStdFamily::Volume, "UK gallons", false, "UK gal", 0.00454609, nullptr, nullptr},
    {TStdFamily::Volume, "UK pottle", false, "UK pottle", 0.002273045, nullptr, nullptr},
    {TStdFamily::Volume, "UK quarts", false, "UK quart", 0.0011365225, nullptr, nullptr},
    {TStdFamily::Volume, "UK pints", false, "UK pint", 0.00056826125, nullptr, nullptr},
    {TStdFamily::Volume, "UK gill", false, "UK gill", 0.0001420653125, nullptr, nullptr},
    {TStdFamily::Volume, "UK ounces", false, "UK ounce", 2.84130625E-5, nullptr, nullptr},
    {TStdFamily::Volume, "UK pecks", false, "UK peck", 0.00909218, nullptr, nullptr},
    {TStdFamily::Volume, "UK buckets", false, "UK bucket", 0.01818436, nullptr, nullptr},
    {TStdFamily::Volume, "UK bushels", false, "UK bushel", 0.03636872, nullptr, nullptr},
    {TStdFamily::Mass, "Nanograms", false, "ng", 1E-9, nullptr, nullptr},
    {TStdFamily::Mass, "Micrograms", false, "µg", 1E-6, nullptr, nullptr},
    {TStdFamily::Mass, trNoop("Milligrams"), true, "mg", 0.001, nullptr, nullptr},
    {TStdFamily::Mass, "Centigrams", false, "cg", 0.01, nullptr, nullptr},
    {TStdFamily::Mass, "Decigrams", false, "dg", 0.1, nullptr, nullptr},
    {TStdFamily::Mass, trNoop("Grams"), true, "g", 1, nullptr, nullptr},
    {TStdFamily::Mass, "Decagrams", false, "dag", 10, nullptr, nullptr},
    {TStdFamily::Mass, "Hectograms", false, "hg", 100, nullptr, nullptr},
    {TStdFamily::Mass, trNoop("Kilograms"), true, "kg", 1000, nullptr, nullptr},
    {TStdFamily::Mass, "Tonnes", false, "t", 1000000, nullptr, nullptr},
    {TStdFamily::Mass, "Drams", false, "dram", 1.7718451953125, nullptr, nullptr},
    {TStdFamily::Mass, "Grains", false, "grain", 0.06479891, nullptr, nullptr},
    {TStdFamily::Mass, "Short tons", false, "short ton", 907184.74, nullptr, nullptr},
    {TStdFamily::Mass, "Long tons", false, "long ton", 1016046.9088, nullptr, nullptr},
    {TStdFamily::Mass, "Ounces", false, "oz", 28.349523125, nullptr, nullptr},
    {TStdFamily::Mass, trNoop("Pounds"), true, "lb", 453.59237, nullptr, nullptr},
    {TStdFamily::Mass, "Stones", false, "stone", 6350.29318, nullptr, nullptr},
    {TStdFamily::Temperature, trNoop("degree Celsius"), true, "°C", 1, nullptr, nullptr},
    {TStdFamily::Temperature, trNoop("Kelvin"), true, "K", 0.0, KelvinToCelsius, CelsiusToKelvin},
    {TStdFamily::Temperature, trNoop("degree Fahrenheit"), true, "°F", 0.0, FahrenheitToCelsius, CelsiusToFahrenheit},
    {TStdFamily::Temperature, "degree Rankine", false, "°R", 0.0, RankineToCelsius, CelsiusToRankine},
    {TStdFamily::Temperature, "Reaumur", false, "Re", 0.0, ReaumurToCelsius, CelsiusToReaumur},
    {TStdFamily::TemperatureDifference, trNoop("degree Celsius"), true, "°C", 1, nullptr, nullptr},
    {TStdFamily::TemperatureDifference, trNoop("Kelvin"), true, "K", 1, nullptr, nullptr},
    {TStdFamily::TemperatureDifference, trNoop("degree Fahrenheit"), true, "°F", 0.5555555555555556, nullptr, nullptr},
    {TStdFamily::TemperatureDifference, "degree Rankine", false, "°R", 0.5555555555555556, nullptr, nullptr},
    {TStdFamily::Time, "Milliseconds", false, "ms", 1.1574074074074074E-8, nullptr, nullptr},
    {TStdFamily::Time, "Seconds", false, "s", 1.1574074074074073E-5, nullptr, nullptr},
    {TStdFamily::Time, "Minutes", false, "min", 0.0006944444444444445, nullptr, nullptr},
    {TStdFamily::Time, "Hours", false, "h", 0.041666666666666664, nullptr, nullptr},
    {TStdFamily::Time, "Days", false, "day", 1, nullptr, nullptr},
    {TStdFamily::Time, "Weeks", false, "week", 7, nullptr, nullptr},
    {TStdFamily::Time, "Fortnights", false, "fourthnight", 14, nullptr, nullptr},
    {TStdFamily::Time, "Months", false, "month", 30.4375, nullptr, nullptr},
    {TStdFamily::Time, "Years", false, "year", 365.25, nullptr, nullptr},
    {TStdFamily::Time, "Decades", false, "decade", 3652.5, nullptr, nullptr},
    {TStdFamily::Time, "Centuries", false, "century", 36525, nullptr, nullptr},
    {TStdFamily::Time, "Millennia", false, "millenia", 365250, nullptr, nullptr},
    {TStdFamily::Time, "DateTime", false, "datetime", 1, nullptr, nullptr},
    {TStdFamily::Time, "Julian date", false, "julian date", 0.0, JulianDateToDateTime, DateTimeToJulianDate},
    {TStdFamily::Time, "Modified julian date", false, "mod julian date", 0.0, ModifiedJulianDateToDateTime, DateTimeToModifiedJulianDate},
    {TStdFamily::Density, trNoop("Kilogram per cubic meter"), true, "kg/m³", 1, nullptr, nullptr},
    {TStdFamily::Density, "Kilogram per liter", false, "kg/L", 1000, nullptr, nullptr},
    {TStdFamily::Density, "Gram per cubic meter", false, "g/m³", 0.001, nullptr, nullptr},
    {TStdFamily::Density, "Gram per liter", false, "g/L", 1, nullptr, nullptr},
    {TStdFamily::Density, "Gram per cubic centimeter", false, "g/cm³", 1000, nullptr, nullptr},
    {TStdFamily::Density, "Tonnes per cubic meter", false, "t/m³", 1000, nullptr, nullptr},
    {TStdFamily::Density, "Grain per gallon US", false, "gr/gal", 0.017118061045270947, nullptr, nullptr},
    {TStdFamily::Density, "Ounce per cubic inch", false, "oz/in³", 1729.994044387695, nullptr, nullptr},
    {TStdFamily::Density, "Ounce per gallon UK", false, "oz/gal", 6.236023291443856, nullptr, nullptr},
    {TStdFamily::Density, "Ounce per gallon US", false, "oz/gal", 7.489151707306039, nullptr, nullptr},
    {TStdFamily::Density, trNoop("Pound per cubic foot"), true, "lb/ft³", 16.018463373960138, nullptr, nullptr},
    {TStdFamily::Density, trNoop("Pound per cubic inch"), true, "lb/in³", 27679.90471020312, nullptr, nullptr},
    {TStdFamily::Density, "Pound per cubic yard", false, "lb/yd³", 0.5932764212577829, nullptr, nullptr},
    {TStdFamily::Density, "Pound per gallon UK", false, "lb/gal", 99.7763726631017, nullptr, nullptr},
    {TStdFamily::Density, trNoop("Pound per gallon US"), true, "lb/gal", 119.82642731689663, nullptr, nullptr},
    {TStdFamily::Density, "Slug per cubic foot", false, "slug/ft³", 515.3787146667323, nullptr, nullptr},
    {TStdFamily::Density, "Long ton per cubic yard", false, "long ton/yd³", 1328.9391836174339, nullptr, nullptr},
    {TStdFamily::Density, "Short ton per cubic yard", false, "short ton/yd³", 1186.5728018420166, nullptr, nullptr},
    {TStdFamily::SpecificVolume, trNoop("Cubic meter per kilogram"), true, "m³/kg", 1, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Liter per kilogram", false, "L/kg", 0.001, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic meter per gram", false, "m³/g", 1000, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Liter per gram", false, "L/g", 1, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic centimeter per gram", false, "cm³/g", 0.001, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic meter per tonnes", false, "m³/t", 0.001, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Gallon US per grain", false, "gal/gr", 58.41783116413532, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic inch per ounce", false, "in³/oz", 0.000578036672001339, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Gallon UK per ounce", false, "gal/oz", 0.16035860567936802, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Gallon US per ounce", false, "gal/oz", 0.13352647123230932, nullptr, nullptr},
    {TStdFamily::SpecificVolume, trNoop("Cubic foot per pound"), true, "ft³/lb", 0.06242796057614461, nullptr, nullptr},
    {TStdFamily::SpecificVolume, trNoop("Cubic inch per pound"), true, "in³/lb", 3.612729200008369E-5, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic yard per pound", false, "yd³/lb", 1.6855549355559045, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Gallon UK per pound", false, "gal/lb", 0.010022412854960501, nullptr, nullptr},
    {TStdFamily::SpecificVolume, trNoop("Gallon US per pound"), true, "gal/lb", 0.008345404452019332, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic foot per slug", false, "ft³/slug", 0.0019403207224936447, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic yard per long ton", false, "yd³/long ton", 0.0007524798819446003, nullptr, nullptr},
    {TStdFamily::SpecificVolume, "Cubic yard per short ton", false, "yd³/short ton", 0.0008427632914285714, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Pascal"), true, "Pa", 1, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Kilopascal"), true, "kPa", 1000, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Bar"), true, "bar", 100000, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Millibar"), true, "mbar", 100, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Atmosphere standard"), true, "atm", 101325, nullptr, nullptr},
    {TStdFamily::Pressure, "Atmosphere technical", false, "at", 98066.5, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Millimeter of mercury"), true, "mmHg", 133.3224, nullptr, nullptr},
    {TStdFamily::Pressure, "Millimeter of water", false, "mmH2O", 9.80665, nullptr, nullptr},
    {TStdFamily::Pressure, "Centimeter of mercury", false, "cmHg", 1333.224, nullptr, nullptr},
    {TStdFamily::Pressure, "Centimeter of water", false, "cmH2O", 98.0665, nullptr, nullptr},
    {TStdFamily::Pressure, "Dyne per square centimeter", false, "dyn/cm³", 0.1, nullptr, nullptr},
    {TStdFamily::Pressure, "Foot of mercury", false, "ftHg", 40636.66, nullptr, nullptr},
    {TStdFamily::Pressure, "Foot of water", false, "ftH2O", 2989.067, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Inch of mercury"), true, "inHg", 3386.389, nullptr, nullptr},
    {TStdFamily::Pressure, "Inch of water", false, "inH2O", 249.0889, nullptr, nullptr},
    {TStdFamily::Pressure, "Kilogram-force per square millimeter", false, "kgf/mm²", 9806650, nullptr, nullptr},
    {TStdFamily::Pressure, "Kilogram-force per square centimeter", false, "kgf/cm²", 98066.5, nullptr, nullptr},
    {TStdFamily::Pressure, "Kilogram-force per square meter", false, "kgf/m²", 9.80665, nullptr, nullptr},
    {TStdFamily::Pressure, "Kip per square inch", false, "ksi", 6894757, nullptr, nullptr},
    {TStdFamily::Pressure, "Poundal per square foot", false, "poundal/ft²", 1.488164, nullptr, nullptr},
    {TStdFamily::Pressure, "Pound-force per square foot", false, "psf", 47.88026, nullptr, nullptr},
    {TStdFamily::Pressure, trNoop("Pound-force per square inch"), true, "psi", 6894.757, nullptr, nullptr},
    {TStdFamily::Pressure, "Torr", false, "Torr", 133.3224, nullptr, nullptr},
    {TStdFamily::Energy, trNoop("Joule"), true, "J", 1, nullptr, nullptr},
    {TStdFamily::Energy, trNoop("Kilojoule"), true, "kJ", 1000, nullptr, nullptr},
    {TStdFamily::Energy, "Megajoule", false, "MJ", 1000000, nullptr, nullptr},
    {TStdFamily::Energy, "Gigajoule", false, "GJ", 1E9, nullptr, nullptr},
    {TStdFamily::Energy, "Terajoule", false, "TJ", 1E12, nullptr, nullptr},
    {TStdFamily::Energy, "Watt hour", false, "Wh", 3600, nullptr, nullptr},
    {TStdFamily::Energy, "Watt second", false, "Ws", 1, nullptr, nullptr},
    {TStdFamily::Energy, trNoop("Kilowatt hour"), true, "kWh", 3600000, nullptr, nullptr},
    {TStdFamily::Energy, "Megawatt hour", false, "MWh", 3.6E9, nullptr, nullptr},
    {TStdFamily::Energy, "Gigawatt hour", false, "GWh", 3.6E12, nullptr, nullptr},
    {TStdFamily::Energy, "Terawatt hour", false, "TWh", 3.6E15, nullptr, nullptr},
    {TStdFamily::Energy, trNoop("British thermal unit"), true, "BTU", 1055.05585262, nullptr, nullptr},
    {TStdFamily::Energy, trNoop("Kilo British thermal unit"), true, "kBTU", 1055055.85262, nullptr, nullptr},
    {TStdFamily::Energy, "British thermal unit IT", false, "BTU_IT", 1055.05585262, nullptr, nullptr},
    {TStdFamily::Energy, "British thermal unit th", false, "BTU_th", 1054.35, nullptr, nullptr},
    {TStdFamily::Energy, "British thermal unit mean", false, "BTU_mean", 1055.87, nullptr, nullptr},
    {TStdFamily::Energy, "Calorie IT", false, "cal_IT", 4.1868, nullptr, nullptr},
    {TStdFamily::Energy, "Calorie th", false, "cal_th", 4.184, nullptr, nullptr},
    {TStdFamily::Energy, "Calorie mean", false, "cal_mean", 4.19002, nullptr, nullptr},
    {TStdFamily::Energy, "Kilocalorie IT", false, "kcal_IT", 4186.8, nullptr, nullptr},
    {TStdFamily::Energy, "Kilocalorie th", false, "kcal_th", 4184, nullptr, nullptr},
    {TStdFamily::Energy, "Kilocalorie mean", false, "kcal_mean", 4190.02, nullptr, nullptr},
    {TStdFamily::Energy, "Electronvolt", false, "eV", 1.602177E-19, nullptr, nullptr},
    {TStdFamily::Energy, "Erg", false, "erg", 1E-7, nullptr, nullptr},
    {TStdFamily::Energy, "Foot poundal", false, "foot poundal", 0.04214011, nullptr, nullptr},
    {TStdFamily::Energy, "Foot pound-force", false, "ft·lbf", 1.355818, nullptr, nullptr},
    {TStdFamily::Energy, "Quad", false, "quad", 1.055056E18, nullptr, nullptr},
    {TStdFamily::Energy, "Therm EC", false, "therm EC", 1.05506E8, nullptr, nullptr},
    {TStdFamily::Energy, "Therm US", false, "therm US", 1.054804E8, nullptr, nullptr},
    {TStdFamily::Energy, "Ton of TNT", false, "ton of TNT", 4.189E9, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("Watt"), true, "W", 1, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("Kilowatt"), true, "kW", 1000, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Megawatt", false, "MW", 1000000, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Gigawatt", false, "GW", 1E9, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Terawatt", false, "TW", 1E12, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("British thermal unit per hour"), true, "BTU/h", 0.2930710701722222, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("Kilo British thermal unit per hour"), true, "kBTU/h", 293.0710701722222, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit IT per hour", false, "BTU_IT/h", 0.2930710701722222, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit th per hour", false, "BTU_th/h", 0.292875, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit per minute", false, "BTU/min", 17.584264210333334, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit IT per minute", false, "BTU_IT/min", 17.584264210333334, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit th per minute", false, "BTU_th/min", 17.5725, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("British thermal unit per second"), true, "BTU/s", 1055.05585262, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit IT per second", false, "BTU_IT/s", 1055.05585262, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "British thermal unit th per second", false, "BTU_th/s", 1054.35, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Calorie th per minute", false, "cal_th/min", 0.06973333333333333, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Calorie th per second", false, "cal_th/s", 4.184, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Kilocalorie th per minute", false, "kcal_th/min", 69.73333333333333, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, "Kilocalorie th per second", false, "kcal_th/s", 4184, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("Ton of refrigeration"), true, "TR", 3516.853, nullptr, nullptr},
    {TStdFamily::CapacityFlow, trNoop("Watt per kelvin"), true, "W/K", 1, nullptr, nullptr},
    {TStdFamily::CapacityFlow, trNoop("Kilowatt per kelvin"), true, "kW/K", 1000, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "Megawatt per kelvin", false, "MW/K", 1000000, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "Gigawatt per kelvin", false, "GW/K", 1E9, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "Terawatt per kelvin", false, "TW/K", 1E12, nullptr, nullptr},
    {TStdFamily::CapacityFlow, trNoop("British thermal unit per hour degree Fahrenheit"), true, "BTU/(h·°F)", 0.52752792631, nullptr, nullptr},
    {TStdFamily::CapacityFlow, trNoop("Kilo British thermal unit per hour degree Fahrenheit"), true, "kBTU/(h·°F)", 527.52792631, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit IT per hour degree Fahrenheit", false, "BTU_IT/(h·°F)", 0.52752792631, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit TH per hour degree Fahrenheit", false, "BTU_th/(h·°F)", 0.527175, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit per minute degree Fahrenheit", false, "BTU/(min·°F)", 31.6516755786, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit IT per minute degree Fahrenheit", false, "BTU_IT/(min·°F)", 31.6516755786, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit TH per minute degree Fahrenheit", false, "BTU_th/(min·°F)", 31.6305, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit per second degree Fahrenheit", false, "BTU/(s·°F)", 1899.100534716, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit IT per second degree Fahrenheit", false, "BTU_IT/(s·°F)", 1899.100534716, nullptr, nullptr},
    {TStdFamily::CapacityFlow, "British thermal unit TH per second degree Fahrenheit", false, "BTU_th/(s·°F)", 1897.83, nullptr, nullptr},
    {TStdFamily::Power, trNoop("Watt"), true, "W", 1, nullptr, nullptr},
    {TStdFamily::Power, trNoop("Kilowatt"), true, "kW", 1000, nullptr, nullptr},
    {TStdFamily::Power, "Megawatt", false, "MW", 1000000, nullptr, nullptr},
    {TStdFamily::Power, "Gigawatt", false, "GW", 1E9, nullptr, nullptr},
    {TStdFamily::Power, "Terawatt", false, "TW", 1E12, nullptr, nullptr},
    {TStdFamily::Power, "Erg per second", false, "erg/s", 1E-7, nullptr, nullptr},
    {TStdFamily::Power, "Foot pound-force per hour", false, "ft·lbf/h", 0.0003766161111111111, nullptr, nullptr},
    {TStdFamily::Power, "Foot pound-force per minute", false, "ft·lbf/min", 0.022596966666666666, nullptr, nullptr},
    {TStdFamily::Power, "Foot pound-force per second", false, "ft·lbf/s", 1.355818, nullptr, nullptr},
    {TStdFamily::Power, trNoop("Horsepower US"), true, "Hp US", 745.6999, nullptr, nullptr},
    {TStdFamily::Power, "Horsepower boiler", false, "Hp boiler", 9809.5, nullptr, nullptr},
    {TStdFamily::Power, "Horsepower electric", false, "Hp electric", 746, nullptr, nullptr},
    {TStdFamily::Power, "Horsepower metric", false, "Hp metric", 735.4988, nullptr, nullptr},
    {TStdFamily::Power, "Horsepower UK", false, "Hp UK", 745.7, nullptr, nullptr},
    {TStdFamily::Power, "Horsepower water", false, "Hp water", 746.043, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, trNoop("Joule per kilogram kelvin"), true, "J/(kg·K)", 1, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, trNoop("Kilojoule per kilogram kelvin"), true, "kJ/(kg·K)", 1000, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, trNoop("British thermal unit per pound degree Fahrenheit"), true, "BTU/(lb·°F)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "British thermal unit IT per pound degree Fahrenheit", false, "BTU_IT/(lb·°F)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "British thermal unit th per pound degree Fahrenheit", false, "BTU_th/(lb·°F)", 4183.998950423263, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "British thermal unit per pound degree Rankine", false, "BTU/(lb·°R)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "British thermal unit IT per pound degree Rankine", false, "BTU_IT/(lb·°R)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "British thermal unit th per pound degree Rankine", false, "BTU_th/(lb·°R)", 4183.998950423263, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "Calorie IT per gram degree Celsius", false, "cal_IT/(g·°C)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "Calorie th per gram degree Celsius", false, "cal_th/(g·°C)", 4184, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "Calorie IT per gram kelvin", false, "cal_IT/(g·K)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificHeatCapacity, "Calorie th per gram kelvin", false, "cal_th/(g·K)", 4184, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, trNoop("Joule per kilogram kelvin"), true, "J/(kg·K)", 1, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, trNoop("Kilojoule per kilogram kelvin"), true, "kJ/(kg·K)", 1000, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, trNoop("British thermal unit per pound degree Fahrenheit"), true, "BTU/(lb·°F)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "British thermal unit IT per pound degree Fahrenheit", false, "BTU_IT/(lb·°F)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "British thermal unit th per pound degree Fahrenheit", false, "BTU_th/(lb·°F)", 4183.998950423263, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "British thermal unit per pound degree Rankine", false, "BTU/(lb·°R)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "British thermal unit IT per pound degree Rankine", false, "BTU_IT/(lb·°R)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "British thermal unit th per pound degree Rankine", false, "BTU_th/(lb·°R)", 4183.998950423263, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "Calorie IT per gram degree Celsius", false, "cal_IT/(g·°C)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "Calorie th per gram degree Celsius", false, "cal_th/(g·°C)", 4184, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "Calorie IT per gram kelvin", false, "cal_IT/(g·K)", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEntropy, "Calorie th per gram kelvin", false, "cal_th/(g·K)", 4184, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, trNoop("Joule per kilogram"), true, "J/kg", 1, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, trNoop("Kilojoule per kilogram"), true, "kJ/kg", 1000, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, trNoop("British thermal unit per pound"), true, "BTU/lb", 2326, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, "British thermal unit IT per pound", false, "BTU_IT/lb", 2326, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, "British thermal unit th per pound", false, "BTU_th/lb", 2324.4438613462567, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, "Calorie IT per gram", false, "cal_IT/g", 4186.8, nullptr, nullptr},
    {TStdFamily::SpecificEnthalpy, "Calorie th per gram", false, "cal_th/g", 4184, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, trNoop("Watt per meter kelvin"), true, "W/(m·K)", 1, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "Kilowatt per meter kelvin", false, "kW/(m·K)", 1000, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, trNoop("British thermal unit per hour foot degree Fahrenheit"), true, "BTU/(h·ft·°F)", 1.7307346663713912, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit foot per hour square foot degree Fahrenheit", false, "BTU·ft/(h·ft²·°F)", 1.7307346663713912, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit IT foot per hour square foot degree Fahrenheit", false, "BTU_IT·ft/(h·ft²·°F)", 1.7307346663713912, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit th foot per hour square foot degree Fahrenheit", false, "BTU_th·ft/(h·ft²·°F)", 1.7295767716535433, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit inch per hour square foot degree Fahrenheit", false, "BTU·in/(h·ft²·°F)", 0.1442278888642826, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit IT inch per hour square foot degree Fahrenheit", false, "BTU_IT·in/(h·ft²·°F)", 0.1442278888642826, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit th inch per hour square foot degree Fahrenheit", false, "BTU_th·in/(h·ft²·°F)", 0.14413139763779528, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit inch per second square foot degree Fahrenheit", false, "BTU·in/(s·ft²·°F)", 519.2203999114173, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit IT inch per second square foot degree Fahrenheit", false, "BTU_IT·in/(s·ft²·°F)", 519.2203999114173, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "British thermal unit th inch per second square foot degree Fahrenheit", false, "BTU_th·in/(s·ft²·°F)", 518.8730314960629, nullptr, nullptr},
    {TStdFamily::ThermalConductivity, "Calorie th per centimeter second degree Celsius", false, "cal_th/(cm·s·°C)", 418.4, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, trNoop("Pascal second"), true, "Pa·s", 1, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, trNoop("Centipoise"), true, "cP", 0.001, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, "Poise", false, "P", 0.1, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, "Poundal second per square foot", false, "poundal·s/ft²", 1.488164, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, "Pound-force second per square foot", false, "lbf·s/ft²", 47.88026, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, "Pound-force second per square inch", false, "lbf·s/in²", 6894.75744, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, trNoop("Pound per foot hour"), true, "lb/(ft·h)", 0.00041337887321376497, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, trNoop("Pound per foot second"), true, "lb/(ft·s)", 1.4881639435695537, nullptr, nullptr},
    {TStdFamily::DynamicViscosity, "Slug per foot second", false, "slug/(ft·s)", 47.88024934383202, nullptr, nullptr},
    {TStdFamily::KinematicViscosity, trNoop("Meter squared per second"), true, "m²/s", 1, nullptr, nullptr},
    {TStdFamily::KinematicViscosity, trNoop("Centistokes"), true, "cSt", 1E-6, nullptr, nullptr},
    {TStdFamily::KinematicViscosity, "Stokes", false, "St", 0.0001, nullptr, nullptr},
    {TStdFamily::KinematicViscosity, "Square foot per second", false, "ft²/s", 0.09290304, nullptr, nullptr},
    {TStdFamily::KinematicViscosity, "Square foot per hour", false, "ft²/h", 2.58064E-5, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, trNoop("Watt per square meter kelvin"), true, "W/(m²·K)", 1, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "Kilowatt per square meter kelvin", false, "kW/(m²·K)", 1000, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, trNoop("British thermal unit per hour square foot degree Fahrenheit"), true, "BTU/(h·ft²·°F)", 5.678263, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "British thermal unit IT per hour square foot degree Fahrenheit", false, "BTU_IT/(h·ft²·°F)", 5.678263, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "British thermal unit th per hour square foot degree Fahrenheit", false, "BTU_th/(h·ft²·°F)", 5.674466, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "British thermal unit per second square foot degree Fahrenheit", false, "BTU/(s·ft²·°F)", 5.678263 * 3600.0, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "British thermal unit IT per second square foot degree Fahrenheit", false, "BTU_IT/(s·ft²·°F)", 5.678263 * 3600.0, nullptr, nullptr},
    {TStdFamily::HeatTransferCoefficient, "British thermal unit th per second square foot degree Fahrenheit", false, "BTU_th/(s·ft²·°F)", 5.674466 * 3600.0, nullptr, nullptr},
    {TStdFamily::MassFlow, "Gram per second", false, "g/s", 0.001, nullptr, nullptr},
    {TStdFamily::MassFlow, trNoop("Kilogram per second"), true, "kg/s", 1, nullptr, nullptr},
    {TStdFamily::MassFlow, trNoop("Kilogram per hour"), true, "kg/h", 0.0002777777777777778, nullptr, nullptr},
    {TStdFamily::MassFlow, trNoop("Pound per hour"), true, "lb/h", 0.0001259979, nullptr, nullptr},
    {TStdFamily::MassFlow, trNoop("Pound per minute"), true, "lb/min", 0.007559873, nullptr, nullptr},
    {TStdFamily::MassFlow, "Pound per second", false, "lb/s", 0.4535924, nullptr, nullptr},
    {TStdFamily::MassFlow, "Short ton per hour", false, "short ton/h", 0.2519958, nullptr, nullptr},
    {TStdFamily::VolumeFlow, trNoop("Cubic meter per second"), true, "m³/s", 1, nullptr, nullptr},
    {TStdFamily::VolumeFlow, trNoop("Cubic meter per hour"), true, "m³/h", 0.0002777777777777778, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Liter per second", false, "L/s", 0.001, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Liter per hour", false, "L/h", 2.7777777777777776E-7, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Cubic foot per hour", false, "ft³/hour", 7.86579E-6, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Cubic foot per minute", false, "ft³/min", 0.0004719474, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Cubic foot per second", false, "ft³/s", 0.02831685, nullptr, nullptr},
    {TStdFamily::VolumeFlow, trNoop("Cubic inch per minute"), true, "in³/min", 2.731177E-7, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Cubic yard per minute", false, "yd³/min", 0.01274258, nullptr, nullptr},
    {TStdFamily::VolumeFlow, "Gallon US per day", false, "gal/d", 4.381264E-8, nullptr, nullptr},
    {TStdFamily::VolumeFlow, trNoop("Gallon US per minute"), true, "gal/min", 6.30902E-5, nullptr, nullptr},
    {TStdFamily::Velocity, trNoop("Meter per second"), true, "m/s", 1, nullptr, nullptr},
    {TStdFamily::Velocity, "Kilometer per second", false, "km/s", 1000, nullptr, nullptr},
    {TStdFamily::Velocity, "Kilometer per hour", false, "km/h", 0.2777777777777778, nullptr, nullptr},
    {TStdFamily::Velocity, "Foot per hour", false, "ft/h", 8.466667E-5, nullptr, nullptr},
    {TStdFamily::Velocity, "Foot per minute", false, "ft/min", 0.00508, nullptr, nullptr},
    {TStdFamily::Velocity, trNoop("Foot per second"), true, "ft/s", 0.3048, nullptr, nullptr},
    {TStdFamily::Velocity, "Inch per second", false, "in/s", 0.0254, nullptr, nullptr},
    {TStdFamily::Velocity, "Knot", false, "knot", 0.5144444, nullptr, nullptr},
    {TStdFamily::Velocity, "Mile per hour", false, "mi/h", 0.44704, nullptr, nullptr},
    {TStdFamily::Velocity, "Mile per minute", false, "mi/min", 26.8224, nullptr, nullptr},
    {TStdFamily::Velocity, "Mile per second", false, "mi/s", 1609.344, nullptr, nullptr},
    {TStdFamily::RotationalSpeed, "Radian per second", false, "rad/s", 1, nullptr, nullptr},
    {TStdFamily::RotationalSpeed, trNoop("Revolution per second"), true, "rps", 6.283185307179586, nullptr, nullptr},
    {TStdFamily::RotationalSpeed, trNoop("Revolution per minute"), true, "rpm", 0.10471975511965978, nullptr, nullptr},
    {TStdFamily::CoefficientOfPerformance, "COP", false, "W/W", 1, nullptr, nullptr},
    {TStdFamily::CoefficientOfPerformance, "EER", false, "BTU/(W·h)", 0.2930711111111111, nullptr, nullptr},
    {TStdFamily::FlowCoefficient, "Av", false, "m³/s", 1, nullptr, nullptr},
    {TStdFamily::FlowCoefficient, "Kv", false, "m³/h", 2.78E-5, nullptr, nullptr},
    {TStdFamily::FlowCoefficient, "Cv", false, "gal/min", 2.38E-5, nullptr, nullptr},
    {TStdFamily::SaturationTemperatureDrop, trNoop("Kelvin per meter"), true, "K/m", 1, nullptr, nullptr},
    {TStdFamily::SaturationTemperatureDrop, trNoop("Celsius per meter"), true, "°C/m", 1, nullptr, nullptr},
    {TStdFamily::SaturationTemperatureDrop, trNoop("Fahrenheit per foot"), true, "°F/ft", 1.8226888305628464, nullptr, nullptr},
    {TStdFamily::ElectricCurrent, trNoop("Ampere"), true, "A", 1, nullptr, nullptr},
    {TStdFamily::Energy, "Kilocalorie", false, "kcal", 4186.8, nullptr, nullptr},
    {TStdFamily::HeatFlowRate, trNoop("Kilocalorie per hour"), true, "kcal/h", 1.163, nullptr, nullptr},
    {TStdFamily::Mass, "Drops", false, "drop", 0.05, nullptr, nullptr},
    {TStdFamily::MassFlux, "Gram per square meter second", false, "g/(m²·s)", 1, nullptr, nullptr},
    {TStdFamily::MassFlux, "Kilogram per square meter second", false, "kg/(m²·s)", 1000, nullptr, nullptr},
    {TStdFamily::MassFlux, "Kilogram per square meter hour", false, "kg/(m²·h)", 0.2777777777777778, nullptr, nullptr},
    {TStdFamily::MassFlux, "Pound per square foot second", false, "lb/(ft²·s)", 4882.42763638305, nullptr, nullptr},
    {TStdFamily::MassFlux, "Pound per square foot hour", false, "lb/(ft²·h)", 1.356229898995292, nullptr, nullptr},
}};

// Symbols that abbreviate words are registered in the user's language, as the descriptions are
// ("1/min" for "rpm" in German); every other symbol reads the same in every language.
constexpr std::array<const char*, 2> WordSymbols{trNoop("rpm"), trNoop("rps")};

std::string SymbolInLanguage(const char* Symbol) {
  for (const char* word : WordSymbols)
    if (std::string_view(word) == Symbol)
      return tr(Symbol);
  return Symbol;
}

bool GStdUnitsRegistered = false;
std::array<TConvFamily, CStdFamilyCount> GStdFamilies{};
std::array<TConvType, CStdUnitCount> GStdTypes{};

} // namespace

void RegisterStandardUnits() {
  if (GStdUnitsRegistered)
    return;
  GStdUnitsRegistered = true;
  // Each family is registered just before its first unit, which is the order of identifiers.
  std::array<bool, CStdFamilyCount> familyDefined{};
  for (std::size_t i = 0; i < CStdUnits.size(); ++i) {
    const TStdUnitDef& unit = CStdUnits[i];
    const auto family = static_cast<std::size_t>(unit.Family);
    if (!familyDefined[family]) {
      GStdFamilies[family] = DefineConvFamily(CStdFamilyNames[family]);
      familyDefined[family] = true;
    }
    const std::string description = unit.Translate ? tr(unit.Description) : std::string(unit.Description);
    const std::string symbol = SymbolInLanguage(unit.Symbol);
    GStdTypes[i] = unit.ToCommon != nullptr
                       ? DefineConvTypeProcs(GStdFamilies[family], description, unit.ToCommon, unit.FromCommon, symbol)
                       : DefineConvTypeFactor(GStdFamilies[family], description, unit.Factor, symbol);
  }
}

void UnregisterStandardUnits() {
  if (!GStdUnitsRegistered)
    return;
  GStdUnitsRegistered = false;
  if (ConvRegistryFinalized())
    return;
  for (TConvFamily family : GStdFamilies)
    UndefineConvFamily(family);
  // With nothing else registered the registry is as at program start, and so are its numbers:
  // identifiers are never reused, and a process that makes and ends a unit controller again and
  // again (each registers some 390 units) would otherwise run out of them.
  if (ConvRegistryEmpty())
    ResetConvRegistry();
}

TConvFamily StdConvFamily(TStdFamily AFamily) {
  const auto index = static_cast<std::size_t>(AFamily);
  return index < GStdFamilies.size() ? GStdFamilies[index] : CIllegalConvFamily;
}

TConvType StdConvType(TStdUnit AUnit) {
  const auto index = static_cast<std::size_t>(AUnit);
  return index < GStdTypes.size() ? GStdTypes[index] : CIllegalConvType;
}

double FahrenheitToKelvin(double x) { return CelsiusToKelvin(FahrenheitToCelsius(x)); }

} // namespace fp
