// The menus and the top bar as a user reaches them with the keyboard: Alt with a letter opens each
// menu of the menu bar, and every item of a menu has a letter of its own.

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <set>

#include "journeys/JourneySupport.h"
#include "ui/foundation/CDetailedButtons.h"

namespace fp::journey {
namespace {

using MenusJourney = TJourney;

// The letter after the single "&" of a caption, lower case; 0 without one.
QChar AcceleratorOf(const QString& Caption) {
  for (qsizetype i = 0; i + 1 < Caption.size(); ++i)
    if (Caption[i] == QLatin1Char('&')) {
      if (Caption[i + 1] != QLatin1Char('&'))
        return Caption[i + 1].toLower();
      ++i;
    }
  return {};
}

TEST_F(MenusJourney, AltWithALetterOpensEachMenuWhoseItemsHaveLettersOfTheirOwn) {
  Start();
  const struct {
    Qt::Key Key;
    const char* Menu;
  } menus[] = {{Qt::Key_F, "MenuFile"}, {Qt::Key_O, "MenuOptions"}, {Qt::Key_T, "MenuTools"}, {Qt::Key_A, "MenuAbout"}};
  for (const auto& m : menus) {
    QTest::keyClick(&Window(), m.Key, Qt::AltModifier);
    Settle();
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "Alt+" << QKeySequence(m.Key).toString().toStdString() << " opens no menu";
    EXPECT_EQ(open->objectName(), QString::fromLatin1(m.Menu));
    std::set<QChar> letters;
    for (const QAction* item : open->actions()) {
      if (item->isSeparator() || !item->isVisible())
        continue;
      const QChar letter = AcceleratorOf(item->text());
      EXPECT_FALSE(letter.isNull()) << m.Menu << ": " << item->text().toStdString();
      EXPECT_TRUE(letter.isNull() || letters.insert(letter).second) << m.Menu << ": " << item->text().toStdString();
    }
    QTest::keyClick(open, Qt::Key_Escape);
    Settle();
  }
  // The top bar's buttons are the program's speed buttons, their captions without the letters.
  auto& report = Named<TDetailedSpeedButton>(Window(), QStringLiteral("DSBReport"));
  EXPECT_EQ(report.text(), QStringLiteral("Report"));
  Quit();
}

} // namespace
} // namespace fp::journey
