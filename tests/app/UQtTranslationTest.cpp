// Qt's own texts in the language of the program's: the German catalogue Qt ships for German,
// nothing for English or a language Qt has no catalogue of, and nothing left once cleared.

#include "app/UQtTranslation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibraryInfo>

namespace fp {
namespace {

QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(QtTranslation, GermanTranslatesQtsOwnTextsUntilCleared) {
  TQtTranslation qt;
  ASSERT_TRUE(qt.Activate("de_DE")) << "qtbase_de.qm (Debian package qt6-translations-l10n) in "
                                    << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  EXPECT_EQ(QtCancel(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(qt.Activate("de")) << "the session's short code finds the same catalogue";
  EXPECT_EQ(QtCancel(), QStringLiteral("Abbrechen"));
  qt.Clear();
  EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
}

TEST(QtTranslation, EnglishAndUnknownLanguagesLeaveQtEnglish) {
  TQtTranslation qt;
  ASSERT_TRUE(qt.Activate("de_DE"));
  for (const char* code : {"", "en", "en_GB", "xx_YY"}) {
    EXPECT_FALSE(qt.Activate(code)) << code;
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel")) << "no German left over after " << code;
  }
}

} // namespace
} // namespace fp
