#pragma once
// The program's own fonts, the same on every machine: a sans-serif for the screens and a
// monospaced one for the aligned result texts, both Debian fonts found through fontconfig.

#include <QFont>

class QApplication;

namespace fp {

// The families asked for; fontconfig answers with its closest match when one is missing.
inline constexpr const char* ProgramFontFamily = "DejaVu Sans";
inline constexpr const char* ProgramFixedFontFamily = "DejaVu Sans Mono";

QFont ProgramFont();
// The font of result text blocks, whose columns must line up.
QFont ProgramFixedFont();
// Makes the sans-serif font the application's font.
void ApplyProgramFonts(QApplication& Application);

} // namespace fp
