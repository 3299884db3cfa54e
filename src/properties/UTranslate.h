#pragma once
// The one door through which every user-visible text passes on its way to the user's language:
// unit and family names, messages, captions. Until the session installs the message catalogue of
// the chosen language, texts pass through unchanged.

#include <functional>
#include <string>
#include <string_view>

namespace fp {

// Looks a text up in the active language; empty means "no catalogue".
using TTranslateHook = std::function<std::string(std::string_view)>;

// The text in the user's language, or the text itself when no catalogue is installed.
std::string tr(std::string_view Text);

// Marks a text of a table for message extraction without translating it: the table keeps the
// English text, and the code that shows it passes it through tr().
constexpr const char* trNoop(const char* Text) { return Text; }

// Installs the catalogue look-up (the session does this when it activates a language) and returns
// the one it replaces; an empty hook restores the pass-through. Call it from the main thread
// while no translation is running.
TTranslateHook SetTranslateHook(TTranslateHook Hook);

} // namespace fp
