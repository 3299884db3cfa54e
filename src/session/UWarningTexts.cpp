/*
 * Turns the numeric code of a warning or error record, with its value and limit, into a translated
 * sentence in the user's units. Tables map each code to an English pattern and to the way its
 * numbers are written; the public functions pick the table, and Compose translates the pattern and
 * fills it. Compressors and condensing units look in a shared table first and then in one of their
 * own. A number that is missing is taken out of the sentence instead of being printed, so a record
 * without numbers still gives readable text.
 */
#include "session/UWarningTexts.h"

#include <cmath>
#include <string>

#include "model/CLineComponent.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "session/CSelectionGridItem.h"
#include "session/CStandardConverters.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {

// How the numbers of a record go into its message.
enum class TNumbers {
  nNone,      // the message shows no number
  // For this kind and the others that go through a converter, the record's Value and Limit have to
  // be in SI units, because they are handed to DisplaySIValueAndUnit.
  nDP,        // through the named standard converter
  nP,
  // Gauge pressures: the values are written with the gauge symbol (psig, bar(g)).
  nPGauge,
  nT,
  nDT,
  nVelocity,
  // The numbers must already be percentages, since only the sign is added: 12.5 reads "12.5%", and
  // a fraction of 0.125 would not be scaled up.
  nPercent,   // value with 1 decimal, limit with none, each followed by "%"
  nPlain,     // ". (value < limit)" appended in the shortest general notation
};

// One table row. The rows are constant data, so they hold the English text, and translation waits
// until a message is composed; the language can therefore change between two calls.
struct TMessage {
  // Unique only within a table. Code 10 is a Kv value that is too small among the line errors, but
  // choked flow among the line warnings, so a code must be looked up in the table of its own kind.
  int Code;
  // The first "%s" takes the record's Value and the second its Limit. The number of placeholders
  // in this English text also decides which of the two must be present, so a changed wording has
  // to keep both the order and the count.
  const char* Text;
  TNumbers Numbers;
  // A gauge pressure's message where its unit already says gauge (psig, bar(g)): the word is
  // not said twice. None for the others.
  const char* GaugeUnitText = nullptr;
};

// Errors of lines and line components; 71 and 72 have a rule of their own.
constexpr TMessage ErrorMessages[] = {
    {1, trNoop("Solution not found while iterating for Pout"), TNumbers::nNone},
    {2, trNoop("Solution not found while iterating for Kv"), TNumbers::nNone},
    {3, trNoop("Solution not found while iterating for Pin"), TNumbers::nNone},
    {4, trNoop("Solution not found while iterating for OD"), TNumbers::nNone},
    {5, trNoop("Solution not found while iterating for maximum mass flow in expansion valve"), TNumbers::nNone},
    {6, trNoop("Solution not found while iterating for partly open mass flow"), TNumbers::nNone},
    {10, trNoop("Kv value is less than the minimum Kv value for the valve"), TNumbers::nNone},
    {20, trNoop("The fully open pressure drop is larger than the pressure drop given when finding OD - i.e. the given DP "
                "cannot be satisfied by the valve at the given conditions"),
     TNumbers::nNone},
    {30, trNoop("Calculated pressure drop is too large"), TNumbers::nNone},
    {50, trNoop("No components in line"), TNumbers::nNone},
    {51, trNoop("Error calculating component"), TNumbers::nNone},
    {60, trNoop("Error calculating refrigeration cycle"), TNumbers::nNone},
    {70, trNoop("Selected valve is too small"), TNumbers::nNone},
    {73, trNoop("Area of inlet pipe is less than flow area of safety valve"), TNumbers::nNone},
    {74, trNoop("Area of outlet pipe is less than flow area of safety valve"), TNumbers::nNone},
    {75, trNoop("Velocity in inlet pipe is larger than sonic velocity"), TNumbers::nNone},
    {76, trNoop("Velocity in outlet pipe is larger than sonic velocity"), TNumbers::nNone},
};

// The two pressure-loss errors of a safety valve: the limit (a fraction) as a percentage.
constexpr TMessage PressureLossErrors[] = {
    {71, trNoop("Inlet pressure loss is too large (> %s)"), TNumbers::nNone},
    {72, trNoop("Outlet pressure loss is too large (> %s)"), TNumbers::nNone},
};

// Warnings of lines and line components. Code 29 has one placeholder and so needs no limit. Codes
// 30, 31 and 40 have none, because nPlain appends both numbers after the text. The rows with
// nPGauge carry a second wording without the word "gauge", which must keep the same placeholders
// in the same order as the first.
constexpr TMessage WarningMessages[] = {
    {1, trNoop("Pressure drop (%s) is less than the minimum opening pressure drop (%s) of the valve"), TNumbers::nDP},
    {2, trNoop("Pressure drop (%s) is less than the minimum pressure drop (%s) of the valve (valve is operating unstable)"),
     TNumbers::nDP},
    {3, trNoop("Pressure drop (%s) is less than the fully open pressure drop (%s) of the valve"), TNumbers::nDP},
    {4, trNoop("Opening degree (%s) is less than minimum opening degree (%s) of the valve"), TNumbers::nPercent},
    {5, trNoop("Offset (%s) is less than minimum offset (%s) of the valve"), TNumbers::nDP},
    {10, trNoop("Choked flow - selected component is too small"), TNumbers::nNone},
    {11, trNoop("Choked flow in pipe - velocity (%s) larger than speed of sound (%s)"), TNumbers::nVelocity},
    {12, trNoop("Velocity (%s) is larger than the maximum velocity (%s) specified in preferences for a two-phase line"),
     TNumbers::nVelocity},
    {13, trNoop("Velocity (%s) is larger than the maximum velocity (%s) specified in preferences"), TNumbers::nVelocity},
    {14, trNoop("Inlet velocity (%s) is larger than the maximum velocity (%s) specified in preferences for a two-phase "
                "line"),
     TNumbers::nVelocity},
    {15, trNoop("Outlet velocity (%s) is larger than the maximum velocity (%s) specified in preferences for a two-phase "
                "line"),
     TNumbers::nVelocity},
    {20, trNoop("Flashing in liquid line"), TNumbers::nNone},
    {21, trNoop("No flashing in expansion valve"), TNumbers::nNone},
    {22, trNoop("Single phase flow in two-phase line"), TNumbers::nNone},
    {23, trNoop("Capacity of expansion valve is too small"), TNumbers::nNone},
    {24, trNoop("Load percentage on expansion valve (%s) is less than minimum load percentage (%s) of the valve"),
     TNumbers::nPercent},
    {25, trNoop("Flashing in gas line"), TNumbers::nNone},
    {26, trNoop("Saturation temperature drop (%s) before expansion valve is larger than the maximum temperature drop (%s) "
                "specified in preferences"),
     TNumbers::nDT},
    {27, trNoop("Two-phase flow in component inlet"), TNumbers::nNone},
    {28, trNoop("Two-phase flow at the inlet. Nominal capacity cannot be reached"), TNumbers::nNone},
    {29, trNoop("Liquid at MT compressor suction. Quality = %s"), TNumbers::nPercent},
    {30, trNoop("Specific heat ratio less than minimum allowed. Will affect calculation of choking pressure"),
     TNumbers::nPlain},
    {31, trNoop("Specific heat ratio larger than maximum allowed. Will affect calculation of choking pressure"),
     TNumbers::nPlain},
    {40, trNoop("Reasonable accuracy of equations in EN60534 cannot be guarantied"), TNumbers::nPlain},
    {50, trNoop("No expansion valve in liquid line"), TNumbers::nNone},
    {51, trNoop("More than one expansion valve in liquid line (only last will be calculated as expansion valve)"),
     TNumbers::nNone},
    {52, trNoop("Pressure drop (%s) is larger than available pressure provided by pump/liquid column (%s)"),
     TNumbers::nDP},
    {53, trNoop("Pressure drop (%s) is larger than available pressure difference (%s)"), TNumbers::nDP},
    {54, trNoop("Pressure drop (%s) up to and including component is larger than available pressure difference (%s)"),
     TNumbers::nDP},
    {60, trNoop("Connection sizes does not match"), TNumbers::nNone},
    {61, trNoop("Maybe a connection can be made"), TNumbers::nNone},
    {62, trNoop("Valve is larger than pipe line - no internal reducer/expander can be added"), TNumbers::nNone},
    {63, trNoop("No appropriate reducer found in database"), TNumbers::nNone},
    {64, trNoop("No appropriate expander found in database"), TNumbers::nNone},
    {70, trNoop("Pressure (%s gauge) larger than Maximum Working Pressure (PS/MWP) (%s gauge) of the component"),
     TNumbers::nPGauge,
     trNoop("Pressure (%s) larger than Maximum Working Pressure (PS/MWP) (%s) of the component")},
    {71, trNoop("Operating temperature (%s) larger than Maximum Operating Temperature (%s) of the component"),
     TNumbers::nT},
    {72, trNoop("Operating temperature (%s) less than Minimum Operating Temperature (%s) of the component"),
     TNumbers::nT},
    {73, trNoop("Differential pressure (%s) larger than Maximum Opening Pressure Differential (%s) of the valve"),
     TNumbers::nDP},
    {74, trNoop("Partly open operation not allowed in discharge line"), TNumbers::nNone},
    {75, trNoop("Setting (%s gauge) (pressure - offset) is larger than the maximum setting (%s gauge)"), TNumbers::nPGauge,
     trNoop("Setting (%s) (pressure - offset) is larger than the maximum setting (%s)")},
    {76, trNoop("Setting (%s gauge) (pressure - offset) is less than the minimum setting (%s gauge)"), TNumbers::nPGauge,
     trNoop("Setting (%s) (pressure - offset) is less than the minimum setting (%s)")},
    {77, trNoop("Setting (%s gauge) (pressure + offset) is larger than the maximum setting (%s gauge)"), TNumbers::nPGauge,
     trNoop("Setting (%s) (pressure + offset) is larger than the maximum setting (%s)")},
    {78, trNoop("Setting (%s gauge) (pressure + offset) is less than the minimum setting (%s gauge)"), TNumbers::nPGauge,
     trNoop("Setting (%s) (pressure + offset) is less than the minimum setting (%s)")},
    {79, trNoop("Pressure (%s gauge) below %s gauge is not allowed"), TNumbers::nPGauge,
     trNoop("Pressure (%s) below %s is not allowed")},
    {80, trNoop("Pressure drop across water valve is larger than maximum"), TNumbers::nNone},
    {81, trNoop("Evaporating temperature (%s) larger than Maximum Evaporating Temperature (%s) of the TXV"),
     TNumbers::nT},
    {82, trNoop("Evaporating temperature (%s) less than Minimum Evaporating Temperature (%s) of the component"),
     TNumbers::nT},
    {83, trNoop("Initial differential pressure (%s) (reduced hot gas to evaporating pressure) larger than Maximum "
                "Opening Pressure Differential (%s) of the valve"),
     TNumbers::nDP},
    {90, trNoop("Ejector suction mass flow larger than LT + MT evaporator mass flow"), TNumbers::nNone},
    {91, trNoop("Ejector suction condition is outside valid operating envelope"), TNumbers::nNone},
    {92, trNoop("Ejector motive condition is outside valid operating envelope"), TNumbers::nNone},
    {93, trNoop("Ejector lift is outside valid operating envelope"), TNumbers::nNone},
};

// Errors compressors and condensing units share.
constexpr TMessage SharedCCErrors[] = {
    {-50, trNoop("Condensing temperature for condensing unit cannot be found at selected ambient temperature"),
     TNumbers::nNone},
    {-9, trNoop("Subcooling may not be negative."), TNumbers::nNone},
    {-8, trNoop("Superheat may not be negative."), TNumbers::nNone},
    {-7, trNoop("Subcooling is too high in relation to the refrigerant database."), TNumbers::nNone},
    {-6, trNoop("Superheat is too high (too far outside the envelope)."), TNumbers::nNone},
    {-3, trNoop("Evaporating temperature is too high (too far outside the envelope)."), TNumbers::nNone},
    {-2, trNoop("Evaporating temperature is too low (too far outside the envelope)."), TNumbers::nNone},
    {-1, trNoop("Product / refrigerant / frequency not found."), TNumbers::nNone},
};

// Codes -5 and -4 are left out of the shared table because their meaning depends on the product:
// here they concern the condensing temperature.
constexpr TMessage CompressorErrors[] = {
    {-5, trNoop("Condensing temperature is too high (too far outside the envelope)."), TNumbers::nNone},
    {-4, trNoop("Condensing temperature is too low (too far outside the envelope)."), TNumbers::nNone},
};

// The same two codes as for compressors, but worded for the ambient temperature.
constexpr TMessage CondensingUnitErrors[] = {
    {-5, trNoop("Ambient temperature is too high (too far outside the envelope)."), TNumbers::nNone},
    {-4, trNoop("Ambient temperature is too low (too far outside the envelope)."), TNumbers::nNone},
};

// Warnings with the same wording for compressors and condensing units. This table is searched
// before the two specific ones, so a code entered here hides a row with the same code there; codes
// 4, 5, 6, 15, 16 and 17 therefore stay out of it.
constexpr TMessage SharedCCWarnings[] = {
    {2, trNoop("Evaporating temperature (%s) is lower than minimum allowable (%s). Calculation result is approximative "
               "and for information only."),
     TNumbers::nT},
    {3, trNoop("Evaporating temperature (%s) is higher than maximum allowable (%s). Calculation result is approximative "
               "and for information only."),
     TNumbers::nT},
    {10, trNoop("Superheat at compressor is lower than superheat at evaporator."), TNumbers::nNone},
    {11, trNoop("Pressure ratio too low. Calculation result is approximative and for information only."),
     TNumbers::nNone},
    {20, trNoop("Match percentage (%s) is lower than minimum (%s)."), TNumbers::nPercent},
    {21, trNoop("Match percentage (%s) is higher than maximum (%s)."), TNumbers::nPercent},
    {30, trNoop("Temperature at condenser outlet (%s) is lower than ambient temperature (%s)"), TNumbers::nT},
};

// These codes are repeated in CondensingUnitWarnings, so a code added to one of the two tables
// usually needs a row in the other; otherwise that product falls back to the caller's unknown
// text.
constexpr TMessage CompressorWarnings[] = {
    {4, trNoop("Condensing temperature (%s) is lower than minimum allowable (%s). Calculation result is approximative "
               "and for information only."),
     TNumbers::nT},
    {5, trNoop("Condensing temperature (%s) is higher than maximum allowable (%s). Calculation result is approximative "
               "and for information only."),
     TNumbers::nT},
    {6, trNoop("Condensing temperature and/or Superheat is too high. Calculation result is approximative and for "
               "information only."),
     TNumbers::nNone},
    {15, trNoop("Te too low, TC too high or Sh too high. Calculation result is approximative and for information only."),
     TNumbers::nNone},
    {16, trNoop("Evaporating temperature is too high and condensing temperature is too low. Calculation result is "
                "approximative and for information only."),
     TNumbers::nNone},
    {17, trNoop("Evaporating temperature and condensing temperature is too high. Calculation result is approximative "
                "and for information only."),
     TNumbers::nNone},
};

// Same codes as CompressorWarnings, with the ambient temperature in place of the condensing
// temperature in most rows; code 17 reads the same in both.
constexpr TMessage CondensingUnitWarnings[] = {
    {4, trNoop("Ambient temperature (%s) is lower than minimum allowable (%s). Calculation result is approximative and "
               "for information only."),
     TNumbers::nT},
    {5, trNoop("Ambient temperature (%s) is higher than maximum allowable (%s). Calculation result is approximative and "
               "for information only."),
     TNumbers::nT},
    {6, trNoop("Ambient temperature and/or Superheat is too high. Calculation result is approximative and for "
               "information only."),
     TNumbers::nNone},
    {15, trNoop("Te too low, Tamb too high or Sh too high. Calculation result is approximative and for information "
                "only."),
     TNumbers::nNone},
    {16, trNoop("Evaporating temperature is too high and ambient temperature is too low. Calculation result is "
                "approximative and for information only."),
     TNumbers::nNone},
    {17, trNoop("Evaporating temperature and condensing temperature is too high. Calculation result is approximative "
                "and for information only."),
     TNumbers::nNone},
};

// Fallback of KindError only. The other functions answer the Unknown text their caller passes in.
constexpr const char* UnknownError = trNoop("Unknown error");

// Linear search that takes the table's length from its type, so a table can grow without a count
// to maintain. The first row with the code wins. The pointer goes into a constant table and stays
// valid; nullptr means the code is not listed.
template <std::size_t N>
const TMessage* Find(const TMessage (&Table)[N], int Code) {
  for (const TMessage& message : Table)
    if (message.Code == Code)
      return &message;
  return nullptr;
}

// The "%s" placeholders of a pattern ("%%" is no placeholder).
int CountPlaceholders(std::string_view Pattern) {
  int count = 0;
  // Stopping one short of the end keeps Pattern[i + 1] in range: a lone "%" as the last character
  // is ignored, and an empty pattern counts 0.
  for (std::size_t i = 0; i + 1 < Pattern.size(); ++i) {
    if (Pattern[i] != '%')
      continue;
    const char next = Pattern[i + 1];
    if (next == 's' || next == 'S')
      ++count;
    // Steps over the second character of the pair, so that in "%%s" the second "%" is not read
    // again together with the "s" and counted as a placeholder.
    ++i;
  }
  return count;
}

// The length is tested first, so a position at or past the last character answers false without
// reading beyond the text.
bool IsPlaceholderAt(std::string_view Text, std::size_t I) {
  return I + 1 < Text.size() && Text[I] == '%' && (Text[I + 1] == 's' || Text[I + 1] == 'S');
}

// The pattern without its numbers: every bracket that holds a placeholder goes with the blank
// before it, and any other placeholder reads "-".
std::string WithoutNumbers(std::string_view Pattern) {
  // Example: "Pressure (%s gauge) below %s gauge is not allowed" becomes "Pressure below - gauge
  // is not allowed". The first placeholder goes with its bracket, while the second stands in the
  // open sentence and can only be replaced.
  std::string kept;
  std::size_t i = 0;
  while (i < Pattern.size()) {
    if (Pattern[i] == '(') {
      // Looks for the next bracket of either sort. If another "(" comes first, the brackets are
      // nested: the outer one is copied as ordinary text and the scan meets the inner one later.
      // An unclosed "(" is copied too.
      const std::size_t close = Pattern.find_first_of("()", i + 1);
      if (close != std::string_view::npos && Pattern[close] == ')') {
        const std::string_view inside = Pattern.substr(i + 1, close - i - 1);
        // A bracket without a placeholder is part of the wording and stays, such as "(PS/MWP)" or
        // "(pressure - offset)".
        bool holdsNumber = false;
        for (std::size_t k = 0; k < inside.size(); ++k)
          holdsNumber = holdsNumber || IsPlaceholderAt(inside, k);
        if (holdsNumber) {
          // Takes back the blank already copied before the bracket; otherwise "drop (%s) is" would
          // leave two blanks between "drop" and "is".
          if (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    kept += Pattern[i];
    ++i;
  }
  return FillPlaceholders(kept, {"-", "-", "-"});
}

// The message of a table entry with its numbers.
std::string Compose(const TMessage& Message, const TWarnErrorValue& Record) {
  // The converters are fetched on first use, so messages without numbers, with percentages or with
  // plain numbers do not touch them at all. The gauge case asks twice and gets the second answer
  // from this pointer.
  TStandardConverters* converters = nullptr;
  auto converter = [&converters]() -> TStandardConverters& {
    if (converters == nullptr)
      converters = &GetStandardConverters();
    return *converters;
  };
  switch (Message.Numbers) {
  // Goes through WithoutNumbers as well, so that a placeholder in such a text would not reach the
  // user as a bare "%s".
  case TNumbers::nNone: return WithoutNumbers(TrPattern(Message.Text));
  case TNumbers::nDP: return FormatWarningValues(Record, Message.Text, &converter().DP());
  case TNumbers::nP: return FormatWarningValues(Record, Message.Text, &converter().P());
  case TNumbers::nPGauge: {
    // With both numbers shown in a unit that says gauge, the text does not say it once more;
    // without them the word is all that tells the pressures are gauge ones.
    TNumericValueHandler& gauge = converter().PGauge();
    // The gauge unit says gauge by itself when its symbol differs from that of the ordinary
    // pressure converter, for instance "bar(g)" against "bar". If both symbols are the same, the
    // text has to keep the word.
    const bool unitSaysGauge = gauge.UnitStr() != converter().P().UnitStr();
    // Both numbers are required here, because FormatWarningValues drops both as soon as one of the
    // shown ones is missing, and the unit symbol disappears with them.
    const bool numbersShown = !IsMissingWarningNumber(Record.Value) && !IsMissingWarningNumber(Record.Limit);
    const char* text = Message.GaugeUnitText != nullptr && unitSaysGauge && numbersShown ? Message.GaugeUnitText
                                                                                          : Message.Text;
    return FormatWarningValues(Record, text, &gauge);
  }
  case TNumbers::nT: return FormatWarningValues(Record, Message.Text, &converter().T());
  case TNumbers::nDT: return FormatWarningValues(Record, Message.Text, &converter().DT());
  case TNumbers::nVelocity: return FormatWarningValues(Record, Message.Text, &converter().Velocity());
  // A null converter is the sign for percentages.
  case TNumbers::nPercent: return FormatWarningValues(Record, Message.Text, nullptr);
  case TNumbers::nPlain: return FormatWarningValuesPlain(Record, Message.Text);
  }
  // Each value of TNumbers returns inside the switch, so this line serves only a value outside the
  // enumeration and gives the sentence without numbers.
  return WithoutNumbers(TrPattern(Message.Text));
}

} // namespace

// A number is missing when it is NaN, infinite or at most -1e300. Zero and ordinary negative
// values count as real numbers, so a temperature difference of 0 is still printed.
bool IsMissingWarningNumber(double X) { return !std::isfinite(X) || X <= -1e300; }

// Fills a pattern with the record's numbers through Converter, or as percentages when Converter is
// null. The placeholders are counted in the English text and not in the translation, so the
// language does not influence which numbers are required.
std::string FormatWarningValues(const TWarnErrorValue& Record, std::string_view English,
                                TNumericValueHandler* Converter) {
  const std::string pattern = TrPattern(English);
  // Only the numbers the message shows can be missing from it.
  const int shown = CountPlaceholders(English);
  // One missing number removes both, since a comparison with only one side filled in would
  // mislead. A missing limit does not matter to a pattern with one placeholder, such as the one of
  // code 29.
  if ((shown >= 1 && IsMissingWarningNumber(Record.Value)) || (shown >= 2 && IsMissingWarningNumber(Record.Limit)))
    return WithoutNumbers(pattern);
  std::string value, limit;
  if (Converter != nullptr) {
    // A number the pattern does not show is not converted, as it may be missing and was not tested
    // for that above.
    value = shown >= 1 ? Converter->DisplaySIValueAndUnit(Record.Value) : std::string();
    limit = shown >= 2 ? Converter->DisplaySIValueAndUnit(Record.Limit) : std::string();
  } else {
    // A value of 12.5 with a limit of 15 gives "12.5%" and "15%".
    value = FormatFixed(Record.Value, 1) + "%";
    limit = FormatFixed(Record.Limit, 0) + "%";
  }
  // The third entry is a filler, so that a third placeholder in a translated pattern would read
  // "-".
  return FillPlaceholders(pattern, {value, limit, "-"});
}

// For ratios and other numbers without a unit. The comparison is added after translation, so
// translated texts need no placeholders of their own: 1.05 against 1.1 ends the sentence with ".
// (1.05 < 1.1)".
std::string FormatWarningValuesPlain(const TWarnErrorValue& Record, std::string_view English) {
  const std::string pattern = TrPattern(English) + ". (%s < %s)";
  // Without numbers the added bracket goes together with its blank, and the sentence just ends
  // with the full stop.
  if (IsMissingWarningNumber(Record.Value) || IsMissingWarningNumber(Record.Limit))
    return WithoutNumbers(pattern);
  return FillPlaceholders(pattern, {FormatGeneral(Record.Value), FormatGeneral(Record.Limit)});
}

// Text of a line or component error. The two pressure-loss codes are tried first because they
// bypass Compose: their Numbers field is not used, and only the limit is shown. A code in neither
// table gives Unknown as it was passed, without translating it.
std::string ErrorToString(const TWarnErrorValue& Record, std::string_view Unknown) {
  if (const TMessage* message = Find(PressureLossErrors, Record.Code)) {
    const std::string pattern = TrPattern(message->Text);
    // Value is not tested, because the sentence does not show it. Without a limit it reads "Inlet
    // pressure loss is too large".
    if (IsMissingWarningNumber(Record.Limit))
      return WithoutNumbers(pattern);
    // The limit is a fraction here, unlike the percentages of nPercent: 0.03 is written as "3.0
    // %".
    return FillPlaceholders(pattern, {FormatFixed(Record.Limit * 100.0, 1) + " %"});
  }
  if (const TMessage* message = Find(ErrorMessages, Record.Code))
    return Compose(*message, Record);
  return std::string(Unknown);
}

// Same scheme as ErrorToString, but with the warning table alone. The caller must know that the
// record is a warning, since the same code may also exist as an error.
std::string WarningToString(const TWarnErrorValue& Record, std::string_view Unknown) {
  if (const TMessage* message = Find(WarningMessages, Record.Code))
    return Compose(*message, Record);
  return std::string(Unknown);
}

// Looks only in the shared table. Handled is set on every call, whatever it held before, and tells
// a caller whether the answer is a real message or just Unknown; for codes such as -5 it is false
// and the product's own table has to be asked.
std::string CCErrorToString(const TWarnErrorValue& Record, bool& Handled, std::string_view Unknown) {
  const TMessage* message = Find(SharedCCErrors, Record.Code);
  Handled = message != nullptr;
  return Handled ? Compose(*message, Record) : std::string(Unknown);
}

// Counterpart of CCErrorToString for warnings, with the same meaning of Handled: code 4 is not in
// the shared table, so it answers false and Unknown.
std::string CCWarningToString(const TWarnErrorValue& Record, bool& Handled, std::string_view Unknown) {
  const TMessage* message = Find(SharedCCWarnings, Record.Code);
  Handled = message != nullptr;
  return Handled ? Compose(*message, Record) : std::string(Unknown);
}

namespace {

// Searches the shared errors first, then Table. Code -5 is not shared, so it ends as "Condensing
// temperature is too high" with the compressor table and as "Ambient temperature is too high" with
// the condensing-unit table. An unlisted code gives the translated UnknownError.
template <std::size_t N>
std::string KindError(const TWarnErrorValue& Record, const TMessage (&Table)[N]) {
  bool handled = false;
  std::string text = CCErrorToString(Record, handled);
  // Handled has to be tested and not the text, because an unhandled code also returns a string,
  // the default for Unknown.
  if (handled)
    return text;
  if (const TMessage* message = Find(Table, Record.Code))
    return Compose(*message, Record);
  return tr(UnknownError);
}

// Same order of search as KindError, but an unlisted code gives the caller's Unknown, so the
// caller decides what an unlisted warning looks like.
template <std::size_t N>
std::string KindWarning(const TWarnErrorValue& Record, const TMessage (&Table)[N], std::string_view Unknown) {
  bool handled = false;
  std::string text = CCWarningToString(Record, handled);
  if (handled)
    return text;
  if (const TMessage* message = Find(Table, Record.Code))
    return Compose(*message, Record);
  return std::string(Unknown);
}

} // namespace

// The error functions of both products take no Unknown text, unlike those for warnings; their
// fallback is fixed in KindError.
std::string CompressorErrorToString(const TWarnErrorValue& Record) { return KindError(Record, CompressorErrors); }

std::string CondensingUnitErrorToString(const TWarnErrorValue& Record) {
  return KindError(Record, CondensingUnitErrors);
}

std::string CompressorWarningToString(const TWarnErrorValue& Record, std::string_view Unknown) {
  return KindWarning(Record, CompressorWarnings, Unknown);
}

std::string CondensingUnitWarningToString(const TWarnErrorValue& Record, std::string_view Unknown) {
  return KindWarning(Record, CondensingUnitWarnings, Unknown);
}

// Stands outside the tables because it has three placeholders, with the diameter of House between
// value and limit, which Compose cannot supply.
std::string OutletVelocityWarningToString(const TLineComponent& House, const TWarnErrorValue& Record) {
  const std::string pattern =
      TrPattern("Outlet velocity (%s @ reference diameter ø %s mm) is larger than the maximum recommended (%s)");
  // Both brackets hold placeholders, so without numbers the sentence shrinks to "Outlet velocity
  // is larger than the maximum recommended".
  if (IsMissingWarningNumber(Record.Value) || IsMissingWarningNumber(Record.Limit))
    return WithoutNumbers(pattern);
  TNumericValueHandler& velocity = GetStandardConverters().Velocity();
  const std::string value = velocity.DisplaySIValueAndUnit(Record.Value);
  const std::string limit = velocity.DisplaySIValueAndUnit(Record.Limit);
  // The order must follow the pattern: velocity, diameter, limit. The velocities appear in the
  // user's unit, while the diameter stays in millimetres with one decimal, because "mm" is written
  // in the text itself.
  return FillPlaceholders(pattern, {value, FormatFixed(House.NS_mm_1(), 1), limit});
}

} // namespace fp
