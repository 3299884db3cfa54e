#pragma once
// The conventions of the language the program's texts are shown in: a date on a screen, in the
// report or on the clipboard is written as a reader of that language writes it, not in the
// process's locale (often "C", "16 Dec 2026", under a German window).

#include <QLocale>
#include <QString>

class QDate;

namespace fp {

// The locale of the shown language; for the program's own English, English with the territory of
// the process's locale.
QLocale ShownLanguageLocale();

// A date in the shown language's short format ("16.12.26" in German, "12/16/26" in American
// English).
QString ShortDateText(const QDate& Date);

} // namespace fp
