#pragma once
// The conventions of the language the program's texts are shown in: a date on a screen, in the
// report or on the clipboard is written as a reader of that language writes it, not in the
// process's locale (often "C", "16 Dec 2026", under a German window).

#include <QLocale>
#include <QString>

#include <string>

class QDate;

namespace fp {

// The locale of the shown language; for the program's own English, English with the territory of
// the process's locale.
QLocale ShownLanguageLocale();

// A date in the shown language's short format ("16.12.26" in German, "12/16/26" in American
// English).
QString ShortDateText(const QDate& Date);

// The locale the user set for dates, as the environment names it (LC_ALL, else LC_TIME, else
// LANG; "en_CA.UTF-8"); empty where none is set.
std::string SystemTimeLocaleName();

// A date of the user's own files in the short format of the user's locale for dates, TimeLocale
// ("2026-12-16" under en_CA): the user chose it for every program. Where that is C or POSIX (or
// unset), which says nothing about a reader, in the shown language's (ShortDateText).
QString UserShortDateText(const QDate& Date, const std::string& TimeLocale = SystemTimeLocaleName());

} // namespace fp
