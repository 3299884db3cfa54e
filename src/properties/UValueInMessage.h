#pragma once
// A stored value as a message quotes it. A stored text can be as long as its file: whole, it
// would make a message wider and taller than any screen.

#include <cstddef>
#include <string>
#include <string_view>

namespace fp {

// Line breaks and other control characters as blanks, and past MaxChars characters cut (at a
// character's start) and ended with "...".
std::string ShortenedToLine(std::string_view Text, std::size_t MaxChars = 60);

} // namespace fp
