#pragma once
// Messages with values in them ("%s is not a valid numeric input"). A translated text is never
// trusted as a format: only "%s" is filled in, values are inserted as they are, and a translation
// whose placeholders differ from the English text is not used, so that a faulty catalogue entry
// shows an English message instead of garbage or a crash.

#include <initializer_list>
#include <string>
#include <string_view>

namespace fp {

// Pattern with every "%s" (or "%S") replaced by the next value, in order; "%%" gives one "%".
// A "%s" without a value left becomes empty text, surplus values are dropped, other "%"
// directives stay as they are.
std::string FillPlaceholders(std::string_view Pattern, std::initializer_list<std::string_view> Values);

// The English text translated (tr) when the translation's placeholders ("%" directives other
// than "%%") are the same, in the same order, as the English text's; otherwise the English text.
// For messages that are filled in by rules of their own (a missing number drops its bracket).
std::string TrPattern(std::string_view English);

// The English text translated (tr) and filled in. The translation is used only when its
// placeholders ("%" directives other than "%%") are the same, in the same order, as the
// English text's; otherwise the English text is filled in.
std::string TrFormat(std::string_view English, std::initializer_list<std::string_view> Values);

} // namespace fp
