#pragma once
// The screen dump of a selection page: the page's picture under a header with the program's
// name, version, the moment of the dump and the logo at the right, ready for the clipboard.

#include <QImage>
#include <QString>

namespace fp {

// Space between the header and the page.
inline constexpr int ScreenDumpHeaderGap = 10;

// Page below a header as high as Logo plus the gap: "Frostplanner®2." and Caption at the left,
// their text ending at the logo's lower edge, the logo at the top right.
QImage ComposeScreenDump(const QImage& Page, const QImage& Logo, const QString& Caption);

// "Version <v> | Database <d>. <Action> <date> hh:mm", the text after the program's name.
QString ScreenDumpCaption(const QString& Version, const QString& Database, const QString& ActionCaption,
                          const QString& DateTime);

} // namespace fp
