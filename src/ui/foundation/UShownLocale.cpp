#include "ui/foundation/UShownLocale.h"

#include <QDate>

#include <string>

#include "properties/UShownLanguage.h"

namespace fp {

QLocale ShownLanguageLocale() {
  const std::string& language = TranslationLanguage();
  return language.empty() ? QLocale(QLocale::English, QLocale().territory()) : QLocale(QString::fromStdString(language));
}

QString ShortDateText(const QDate& Date) { return ShownLanguageLocale().toString(Date, QLocale::ShortFormat); }

} // namespace fp
