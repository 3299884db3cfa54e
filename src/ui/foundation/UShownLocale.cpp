/*
 * Chooses a locale from the shown language or the environment and writes short dates with it.
 */
#include "ui/foundation/UShownLocale.h"

#include <QDate>

#include <cstdlib>
#include <string>

#include "properties/UShownLanguage.h"

namespace fp {

QLocale ShownLanguageLocale() {
  const std::string& language = TranslationLanguage();
  // Only the territory comes from the process's locale; it decides the day and month order of
  // English dates.
  return language.empty() ? QLocale(QLocale::English, QLocale().territory()) : QLocale(QString::fromStdString(language));
}

QString ShortDateText(const QDate& Date) { return ShownLanguageLocale().toString(Date, QLocale::ShortFormat); }

std::string SystemTimeLocaleName() {
  // The first variable with text wins; one set to nothing counts as unset.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return value;
  return {};
}

QString UserShortDateText(const QDate& Date, const std::string& TimeLocale) {
  // "de_DE.UTF-8" and "de_DE@euro" name the locale de_DE.
  const std::string name = TimeLocale.substr(0, TimeLocale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" falls back too.
  if (name.empty() || name == "C" || name == "POSIX")
    return ShortDateText(Date);
  return QLocale(QString::fromStdString(name)).toString(Date, QLocale::ShortFormat);
}

} // namespace fp
