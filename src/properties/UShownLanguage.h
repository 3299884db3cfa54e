#pragma once
// The language the program's texts are shown in, beside the translation itself: what is sorted
// or dated for the reader (a list of countries, the date a report is printed on) follows it.

#include <string>

namespace fp {

// "de_DE", "de"; empty for the program's own English. The session sets it with the catalogue.
const std::string& TranslationLanguage();
// Sets it and returns the one it replaces.
std::string SetTranslationLanguage(std::string Code);

} // namespace fp
