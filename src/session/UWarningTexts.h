#pragma once
// The messages of warning and error records in the user's language. Components, lines and
// compressor products record only codes with a value and a limit; grid balloons and hints,
// performance details and report lines turn each record into a sentence here. Line components,
// valves, safety valves, ejectors, water valves and heat exchangers share one numbering;
// compressors and condensing units have their own, with negative codes for errors.
//
// Every text is translated before numbers go into it, and a translation is never read as a
// format: only "%s" is filled in, in order, and a translation whose placeholders differ from the
// English text's is passed over for the English text. A number at or below -1e300 is missing:
// the bracket that would hold it is left out of the sentence, and no "%s" ever reaches the
// screen.

#include <string>
#include <string_view>

#include "model/CWarnList.h"

namespace fp {

class TLineComponent;
class TNumericValueHandler;

// A value or limit that counts as missing: at or below -1e300, or no finite number.
bool IsMissingWarningNumber(double X);

// The English message translated, with Value and Limit put into its "%s" placeholders (in that
// order): each set in SI into Converter and written with its unit, or, without a converter, the
// value with 1 decimal and the limit with none, each followed by "%". When a number the message
// shows is missing nothing is filled in: every bracket holding a placeholder (" (%s)",
// " (%s gauge)" ...) is dropped and any other placeholder reads "-". For the screens' own
// messages of the same kind as well.
std::string FormatWarningValues(const TWarnErrorValue& Record, std::string_view English,
                                TNumericValueHandler* Converter);
// The English message translated, then ". (value < limit)" with both numbers to four significant
// digits in the shortest general notation; with a missing number the message alone.
std::string FormatWarningValuesPlain(const TWarnErrorValue& Record, std::string_view English);

// Errors and warnings of lines and line components. A code the routine does not know gives
// Unknown (the caller's own text).
std::string ErrorToString(const TWarnErrorValue& Record, std::string_view Unknown = {});
std::string WarningToString(const TWarnErrorValue& Record, std::string_view Unknown = {});

// The codes compressors and condensing units share. Handled is false, and the answer Unknown,
// for any other code.
std::string CCErrorToString(const TWarnErrorValue& Record, bool& Handled, std::string_view Unknown = {});
std::string CCWarningToString(const TWarnErrorValue& Record, bool& Handled, std::string_view Unknown = {});
// The shared codes first, then those of the kind: where a compressor speaks of the condensing
// temperature a condensing unit speaks of the ambient temperature. An error code neither knows
// gives "Unknown error"; a warning code neither knows gives Unknown.
std::string CompressorErrorToString(const TWarnErrorValue& Record);
std::string CondensingUnitErrorToString(const TWarnErrorValue& Record);
std::string CompressorWarningToString(const TWarnErrorValue& Record, std::string_view Unknown = {});
std::string CondensingUnitWarningToString(const TWarnErrorValue& Record, std::string_view Unknown = {});

// Warning 13 of a valve station, told with the station's first element (its house): the outlet
// velocity at the house's nominal inlet size and the recommended maximum.
std::string OutletVelocityWarningToString(const TLineComponent& House, const TWarnErrorValue& Record);

} // namespace fp
