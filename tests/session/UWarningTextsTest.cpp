/*
 * Checks the wording that is built from a warning or error record, which holds a code and two
 * numbers. The tests pass records to the text functions and compare whole strings, so wording,
 * rounding, unit and punctuation are all pinned. Numbers are given in base units and come out in
 * the units in force at the call, which is why one test applies a unit set before it asks for each
 * text. The last fixture puts a small catalogue behind the translation hook, to show when a
 * translation is used and when the English text stands.
 */
#include "session/UWarningTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ResultColumnsTestSupport.h"
#include "model/CLineComponent.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "session/CUnitConvSet.h"

namespace fp {
namespace {

// Stands for a number the record does not have; the texts must leave it out or show a dash, never
// print it.
constexpr double Missing = UndefinedValue;

// Adds nothing to its base, yet the expected texts lean on the units in force when a test starts,
// such as bar, °C and m/s.
class WarningTextsTest : public test::TWithStandardConverters {};

TEST_F(WarningTextsTest, NumbersGoInByTheRuleOfEachMessage) {
  struct TCase {
    // Code, value and limit in that order, with pressures in Pa and temperatures in K: 0.25e5 is
    // shown as 0.250 bar, and 60.0 + 273.15 as 60.0 °C.
    TWarnErrorValue Record;
    // Errors and warnings are numbered apart, so a code alone does not name a message: 71 is the
    // operating temperature as a warning and the inlet pressure loss as an error.
    bool Error;
    const char* Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {{4, 12.34, 20.0}, false, "Opening degree (12.3%) is less than minimum opening degree (20%) of the valve",
       "percent: value with 1 decimal, limit with none"},
      {{24, 8.05, 10.0}, false,
       "Load percentage on expansion valve (8.1%) is less than minimum load percentage (10%) of the valve",
       "percent, a half rounded away from zero"},
      {{1, 0.1e5, 0.25e5}, false,
       "Pressure drop (0.100 bar) is less than the minimum opening pressure drop (0.250 bar) of the valve",
       "through the DP converter in bar"},
      {{71, 60.0 + 273.15, 50.0 + 273.15}, false,
       "Operating temperature (60.0 °C) larger than Maximum Operating Temperature (50.0 °C) of the component",
       "through the T converter in degC"},
      {{29, 95.0, 100.0}, false, "Liquid at MT compressor suction. Quality = 95.0%", "the value alone"},
      {{30, 1.05, 1.1}, false,
       "Specific heat ratio less than minimum allowed. Will affect calculation of choking pressure. (1.05 < 1.1)",
       "plain: appended in general notation"},
      {{20, Missing, Missing}, false, "Flashing in liquid line", "no numbers"},
      {{71, Missing, 0.03}, true, "Inlet pressure loss is too large (> 3.0 %)",
       "the limit as a percentage with a blank before the sign; the value is not used"},
      {{72, 1.0, 0.1}, true, "Outlet pressure loss is too large (> 10.0 %)", "the same for the outlet"},
      {{51, Missing, Missing}, true, "Error calculating component", "an error without numbers"},
  };
  for (const TCase& c : cases) {
    const std::string text = c.Error ? ErrorToString(c.Record) : WarningToString(c.Record);
    EXPECT_EQ(text, c.Expected) << c.Why;
  }
}

// In a message with two numbers, one missing number removes both brackets: code 1 loses its limit
// of 0.25e5 although it is given. Brackets that belong to the wording, such as (PS/MWP) or
// (pressure - offset), stay. A number that stands outside brackets becomes a dash, as in 29 and
// 79, and the pair that 40 would have appended is left off.
TEST_F(WarningTextsTest, MissingNumberTakesItsBracketAlong) {
  struct TCase {
    TWarnErrorValue Record;
    bool Error;
    const char* Expected;
  };
  const TCase cases[] = {
      {{1, Missing, 0.25e5}, false, "Pressure drop is less than the minimum opening pressure drop of the valve"},
      {{13, 20.0, Missing}, false, "Velocity is larger than the maximum velocity specified in preferences"},
      {{70, Missing, Missing}, false,
       "Pressure larger than Maximum Working Pressure (PS/MWP) of the component"},
      {{75, Missing, 20e5}, false,
       "Setting (pressure - offset) is larger than the maximum setting"},
      {{79, Missing, Missing}, false, "Pressure below - gauge is not allowed"},
      {{29, Missing, 100.0}, false, "Liquid at MT compressor suction. Quality = -"},
      {{40, Missing, 3.0}, false, "Reasonable accuracy of equations in EN60534 cannot be guarantied."},
      {{71, Missing, Missing}, true, "Inlet pressure loss is too large"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(c.Error ? ErrorToString(c.Record) : WarningToString(c.Record), c.Expected) << c.Record.Code;
}

TEST_F(WarningTextsTest, NoPlaceholderEverReachesTheScreen) {
  // Every code of both numberings, with and without numbers.
  for (int code = -60; code <= 100; ++code)
    for (const TWarnErrorValue& record : {TWarnErrorValue{code, Missing, Missing}, TWarnErrorValue{code, 1.5, 2.5},
                                          TWarnErrorValue{code, 1.5, Missing}}) {
      // Each record goes through all six functions, including those whose numbering does not know
      // the code, so fallback texts are searched as well. That makes 161 codes times 3 records
      // times 6 texts.
      for (const std::string& text :
           {ErrorToString(record), WarningToString(record), CompressorErrorToString(record),
            CondensingUnitErrorToString(record), CompressorWarningToString(record),
            CondensingUnitWarningToString(record)}) {
        EXPECT_EQ(text.find("%s"), std::string::npos) << code << ": " << text;
        EXPECT_EQ(text.find("E301"), std::string::npos) << code << ": " << text;
      }
    }
}

// A gauge pressure shown in a unit that says gauge (bar(g), psig) is not followed by the word once
// more; without its numbers the word is what is left of the gauge.
TEST_F(WarningTextsTest, AUnitThatSaysGaugeIsNotFollowedByTheWordAgain) {
  struct TCase {
    // In these cases set 1 shows pressures in bar(g) and set 2 in psig. The records hold gauge
    // pressures already, so 88.4e5 becomes 88.40 bar(g) with no atmospheric pressure taken off.
    int UnitSet;
    TWarnErrorValue Record;
    const char* Expected;
  };
  const TCase cases[] = {
      {1, {70, 88.4e5, 52.0e5},
       "Pressure (88.40 bar(g)) larger than Maximum Working Pressure (PS/MWP) (52.00 bar(g)) of the component"},
      {2, {70, 88.4e5, 52.0e5},
       "Pressure (1282 psig) larger than Maximum Working Pressure (PS/MWP) (754.2 psig) of the component"},
      {1, {75, 21e5, 20e5}, "Setting (21.00 bar(g)) (pressure - offset) is larger than the maximum setting (20.00 bar(g))"},
      {1, {76, 1e5, 2e5}, "Setting (1.000 bar(g)) (pressure - offset) is less than the minimum setting (2.000 bar(g))"},
      {1, {77, 21e5, 20e5}, "Setting (21.00 bar(g)) (pressure + offset) is larger than the maximum setting (20.00 bar(g))"},
      {1, {78, 1e5, 2e5}, "Setting (1.000 bar(g)) (pressure + offset) is less than the minimum setting (2.000 bar(g))"},
      {1, {79, -0.5e5, 0.0}, "Pressure (-0.500 bar(g)) below 0.000 bar(g) is not allowed"},
      {1, {79, Missing, Missing}, "Pressure below - gauge is not allowed"},
  };
  for (const TCase& c : cases) {
    // Must come before the text is made, and for each case anew, because the psig case stands
    // between cases that expect bar(g).
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    const std::string text = WarningToString(c.Record);
    EXPECT_EQ(text, c.Expected) << c.Record.Code;
    // Looks for the doubled word itself, apart from the exact text above: this catches "bar(g)
    // gauge" and the next line "psig gauge". The "- gauge" of the case without numbers matches
    // neither.
    EXPECT_EQ(text.find("g) gauge"), std::string::npos) << text;
    EXPECT_EQ(text.find("psig gauge"), std::string::npos) << text;
  }
}

TEST_F(WarningTextsTest, UnknownCodesLeaveTheCallersText) {
  EXPECT_EQ(WarningToString({9, 1.0, 2.0}, "kept"), "kept");
  // 77 has a text as a warning but none as an error, so the caller's text comes back.
  EXPECT_EQ(ErrorToString({77, 1.0, 2.0}, "kept"), "kept");
  // Without a text from the caller, an unknown warning gives an empty string.
  EXPECT_EQ(WarningToString({9, 1.0, 2.0}), "");
  // Starts as true, so the false after the first call must have been written by the function.
  bool handled = true;
  // The CC functions do not settle -4 and 4, codes whose wording differs between compressors and
  // condensing units. They return the caller's text and say so through handled.
  EXPECT_EQ(CCErrorToString({-4, 0.0, 0.0}, handled, "kept"), "kept");
  EXPECT_FALSE(handled);
  EXPECT_EQ(CCWarningToString({4, 0.0, 0.0}, handled, "kept"), "kept");
  EXPECT_FALSE(handled);
  EXPECT_EQ(CompressorWarningToString({99, 0.0, 0.0}, "kept"), "kept");
}

TEST_F(WarningTextsTest, CompressorsSpeakOfCondensingUnitsOfAmbientTemperature) {
  EXPECT_EQ(CompressorErrorToString({-4, Missing, Missing}),
            "Condensing temperature is too low (too far outside the envelope).");
  EXPECT_EQ(CondensingUnitErrorToString({-4, Missing, Missing}),
            "Ambient temperature is too low (too far outside the envelope).");
  EXPECT_EQ(CompressorErrorToString({-10, Missing, Missing}), "Unknown error");
  EXPECT_EQ(CondensingUnitErrorToString({-10, Missing, Missing}), "Unknown error");
  // Only the sameness of the two texts is checked here, not their words.
  EXPECT_EQ(CompressorErrorToString({-2, Missing, Missing}), CondensingUnitErrorToString({-2, Missing, Missing}))
      << "shared error";

  // This message speaks of ambient temperature for a compressor too, so the condensing unit has
  // nothing to replace and both texts are equal.
  const TWarnErrorValue outlet{30, 30.0 + 273.15, 32.0 + 273.15};
  EXPECT_EQ(CompressorWarningToString(outlet), "Temperature at condenser outlet (30.0 °C) is lower than ambient "
                                               "temperature (32.0 °C)");
  EXPECT_EQ(CondensingUnitWarningToString(outlet), CompressorWarningToString(outlet));

  // Code 4 belongs to the compressor numbering here; WarningToString uses 4 for the opening degree
  // of a valve. One record gives two texts that differ only in the temperature they name.
  const TWarnErrorValue low{4, 20.0 + 273.15, 25.0 + 273.15};
  EXPECT_EQ(CompressorWarningToString(low), "Condensing temperature (20.0 °C) is lower than minimum allowable "
                                            "(25.0 °C). Calculation result is approximative and for information only.");
  EXPECT_EQ(CondensingUnitWarningToString(low), "Ambient temperature (20.0 °C) is lower than minimum allowable "
                                                "(25.0 °C). Calculation result is approximative and for information "
                                                "only.");
  EXPECT_EQ(CompressorWarningToString({20, 85.0, 90.0}), "Match percentage (85.0%) is lower than minimum (90%).");
}

TEST_F(WarningTextsTest, ValveStationOutletVelocityNamesTheReferenceDiameter) {
  TLineComponent house;
  // The diameter in the text comes from the component, while both numbers of the record are
  // velocities.
  house.SetNS_mm_1(50.0);
  EXPECT_EQ(OutletVelocityWarningToString(house, {13, 32.5, 25.0}),
            "Outlet velocity (32.50 m/s @ reference diameter ø 50.0 mm) is larger than the maximum recommended "
            "(25.00 m/s)");
  // The diameter shares the bracket of the value, so it goes when the value is missing, although
  // the component still has one.
  EXPECT_EQ(OutletVelocityWarningToString(house, {13, Missing, 25.0}),
            "Outlet velocity is larger than the maximum recommended");
}

TEST_F(WarningTextsTest, ScreensReuseTheFormatterForTheirOwnMessages) {
  // The caller brings the text, so the record's code plays no part and is 0. The converter formats
  // both numbers, and placeholders need no brackets around them.
  EXPECT_EQ(FormatWarningValues({0, 2e5, 3e5}, "Between %s and %s", &GetStandardConverters().P()),
            "Between 2.000 bar and 3.000 bar");
  // A null converter selects the percent rule: one decimal for the value, none for the limit.
  EXPECT_EQ(FormatWarningValues({0, 12.0, 20.0}, "Share (%s) of (%s)", nullptr), "Share (12.0%) of (20%)");
  EXPECT_EQ(FormatWarningValuesPlain({0, 2.0, 3.0}, "Ratio"), "Ratio. (2 < 3)");
  // The full stop is added even when there is no pair to follow it.
  EXPECT_EQ(FormatWarningValuesPlain({0, Missing, 3.0}, "Ratio"), "Ratio.");
  EXPECT_EQ(FormatWarningValuesPlain({0, 1.30123456789012, 1.05}, "Ratio"), "Ratio. (1.30123456789012 < 1.05)")
      << "the shortest general notation of the value, not rounded";
  // All 15 significant digits must survive, and a value this small is still written without an
  // exponent.
  EXPECT_EQ(FormatWarningValuesPlain({0, 0.000123456789012345, 0.5}, "Ratio"), "Ratio. (0.000123456789012345 < 0.5)");
}

// A German catalogue with one sound entry and entries a translator got wrong.
class WarningTextsTranslated : public WarningTextsTest {
protected:
  // FCatalogue is filled before this body runs, although it is declared below. The hook reads it
  // through this, so it may be called only while the fixture lives. A text without an entry is
  // returned unchanged, which leaves the English in place.
  WarningTextsTranslated() {
    SetTranslateHook([this](std::string_view Text) {
      const auto hit = FCatalogue.find(Text);
      return hit != FCatalogue.end() ? hit->second : std::string(Text);
    });
  }

  // Each key must equal the English template letter for letter, including its %s, because the
  // lookup happens before the numbers go in. The transparent std::less<> lets find take a
  // string_view without building a string.
  std::map<std::string, std::string, std::less<>> FCatalogue{
      {"Opening degree (%s) is less than minimum opening degree (%s) of the valve",
       "Öffnungsgrad (%s) ist kleiner als der minimale Öffnungsgrad (%s) des Ventils"},
      {"Pressure drop (%s) is less than the minimum opening pressure drop (%s) of the valve",
       "Druckabfall (%d) ist kleiner als der minimale Öffnungsdruckabfall (%s) des Ventils"},
      {"Velocity (%s) is larger than the maximum velocity (%s) specified in preferences",
       "Geschwindigkeit (%s) ist größer als die maximale Geschwindigkeit (%s) der Voreinstellungen (%s)"},
      {"Flashing in liquid line", "Verdampfung in der Flüssigkeitsleitung %s"},
      {"Unknown error", "Unbekannter Fehler"},
  };
};

TEST_F(WarningTextsTranslated, FaultyTranslationsShowTheEnglishText) {
  EXPECT_EQ(WarningToString({4, 12.34, 20.0}),
            "Öffnungsgrad (12.3%) ist kleiner als der minimale Öffnungsgrad (20%) des Ventils");
  // The faulty entry has as many placeholders as the English, so their kind must be compared and
  // not just their count. The numbers then go into the English text.
  EXPECT_EQ(WarningToString({1, 0.1e5, 0.25e5}),
            "Pressure drop (0.100 bar) is less than the minimum opening pressure drop (0.250 bar) of the valve")
      << "a %d in the translation";
  EXPECT_EQ(WarningToString({13, 20.0, 15.0}),
            "Velocity (20.00 m/s) is larger than the maximum velocity (15.00 m/s) specified in preferences")
      << "a third %s in the translation";
  EXPECT_EQ(WarningToString({20, Missing, Missing}), "Flashing in liquid line") << "a %s where the English has none";
  EXPECT_EQ(CompressorErrorToString({-10, Missing, Missing}), "Unbekannter Fehler");
  // The brackets are cut from the translated text, so a translation has to keep its numbers in
  // brackets for this to work.
  EXPECT_EQ(WarningToString({4, Missing, 20.0}), "Öffnungsgrad ist kleiner als der minimale Öffnungsgrad des Ventils")
      << "the missing-number rule works on the translation";
}

} // namespace
} // namespace fp
