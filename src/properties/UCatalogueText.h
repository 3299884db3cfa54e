#pragma once
// Texts that come from the product catalogues rather than from the program: family names,
// product names with words in them ("Weld end DN15"), the values of the code-number tables
// ("Box of 10", "solder 12 mm"). The catalogues keep them in English, and projects store them so;
// only what is shown passes through the user's language. Sizes vary within one wording, so a
// text with numbers is looked up as its pattern ("solder %1 mm") and the numbers are put back.

#include <string>
#include <string_view>
#include <vector>

namespace fp {

// The message context of catalogue texts: it keeps the catalogue's words apart from the
// program's own ("Single" is a packaging in one, a compressor arrangement in the other).
inline constexpr std::string_view CatalogueTextContext = "catalogue";

// The pattern a catalogue text is translated by: each number (digits, with "." or "," between
// digits) replaced by %1, %2 ... in order; the numbers go to Numbers when it is given. A text
// without numbers is its own pattern.
std::string CatalogueTextPattern(std::string_view Text, std::vector<std::string>* Numbers = nullptr);

// The catalogue text in the user's language: the text's own entry, else its pattern's entry
// filled with the text's numbers, else the text as it stands. A translated pattern whose
// placeholders are not those of the English one is not used.
std::string CatalogueText(std::string_view Text);

// Whether a product name is wording to translate rather than a type designation: it holds a
// word of three lower-case letters ("Weld end DN15", "Bend 90° r=1.5d"; not "FD 10", "TB-02-R134a-N").
bool IsWordedProductName(std::string_view Name);

} // namespace fp
