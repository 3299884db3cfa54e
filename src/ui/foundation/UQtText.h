#pragma once
// The screens hold the core's texts as UTF-8 std::string; Qt wants QString.

#include <QString>

#include <string>

#include "properties/UTranslate.h"

namespace fp {

inline QString Q(const std::string& Text) { return QString::fromStdString(Text); }

// The translation of an English text of the program.
inline QString Tr(const char* English) { return QString::fromStdString(fp::tr(English)); }

} // namespace fp
