/*
 * Swaps the translator behind Qt's own texts. The old one goes first, and a new one is kept only
 * after it has loaded, so FTranslator is set only while a translator is installed.
 */
#include "app/UQtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fp {

TQtTranslation::TQtTranslation() = default;

TQtTranslation::~TQtTranslation() { Clear(); }

bool TQtTranslation::Activate(const std::string& Code) {
  Clear();
  const QLocale locale(QString::fromStdString(Code));
  // A code Qt cannot parse becomes the C locale and ends here too.
  if (Code.empty() || locale.language() == QLocale::English || locale.language() == QLocale::C)
    return false;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // Qt does not take ownership; FTranslator must keep the object alive until Clear removes it.
  QCoreApplication::installTranslator(translator.get());
  FTranslator = std::move(translator);
  return true;
}

void TQtTranslation::Clear() {
  if (FTranslator) {
    QCoreApplication::removeTranslator(FTranslator.get());
    FTranslator.reset();
  }
}

} // namespace fp
