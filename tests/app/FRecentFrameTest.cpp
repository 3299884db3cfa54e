// A tile of the recent projects on Qt's offscreen platform: the colours its name and its line
// are drawn in, under the program's look and under a style the user chooses instead.

#include "app/FRecentFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStyle>

#include <string>
#include <vector>

#include "app/CQtStyleManager.h"
#include "common/TestSupport.h"
#include "properties/UShownLanguage.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {
namespace {

bool SheetStyled(const QWidget& Widget) {
  return QLatin1String(Widget.style()->metaObject()->className()) == QLatin1String("QStyleSheetStyle");
}

// Whether any pixel of the widget's picture has exactly the colour: the stems of a text are
// drawn in its full colour, its edges blended with the background.
bool DrawsIn(QWidget& Widget, const QColor& Colour) {
  const QImage picture = Widget.grab().toImage();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).rgb() == Colour.rgb())
        return true;
  return false;
}

// The colour the middle of the line is drawn in.
QColor LineColour(QFrame& Line) {
  const QImage picture = Line.grab().toImage();
  return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// The name is a link in the palette's link colour, whichever style draws it, and the line below
// is a light grey; neither goes through style-sheet styling, which costs every tile at the start
// a sheet's parse and polish for one colour.
TEST(RecentTile, ItsNameIsDrawnInTheLinkColourOfTheStyleAndItsLineInGrey) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  struct TCase {
    std::string Style;
    const char* Why;
  } cases[] = {{std::string(ProgramStyleName), "the program's look"}, {"Fusion", "a look the user chose"}};
  for (const TCase& c : cases) {
    ASSERT_TRUE(styles.TrySetStyle(c.Style, false)) << c.Why;
    // On a white column, as on the New page: a line takes its colour from the background's
    // text role unless told otherwise.
    QWidget column;
    column.setBackgroundRole(QPalette::Base);
    column.setAutoFillBackground(true);
    column.resize(220, 60);
    TFrameRecent tile(&column);
    tile.SetFile("/nowhere/Cold store.fqprj");
    tile.resize(220, 60);
    column.show();
    QApplication::processEvents();
    const QColor link = QApplication::palette().color(QPalette::Link);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    ASSERT_NE(link.rgb(), text.rgb()) << c.Why;
    EXPECT_TRUE(DrawsIn(*tile.LblFileName, link)) << c.Why << ": the name in " << link.name().toStdString();
    EXPECT_FALSE(DrawsIn(*tile.LblFileName, text)) << c.Why << ": not in the text colour";
    auto* line = tile.findChild<QFrame*>(QStringLiteral("BottomLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LineColour(*line).name().toStdString(), "#c9d1da") << c.Why;
    for (QWidget* widget : std::initializer_list<QWidget*>{&tile, tile.LblFileName, tile.LblDate, line})
      EXPECT_FALSE(SheetStyled(*widget)) << c.Why << ": " << widget->objectName().toStdString();
  }
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

// The user's locale for dates as the environment names it: LC_ALL, LC_TIME and LANG set to Name
// while one lives.
class TTimeLocaleOfTheUser {
public:
  explicit TTimeLocaleOfTheUser(const char* Name) {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
      FBefore.push_back({variable, qEnvironmentVariableIsSet(variable), qgetenv(variable)});
      qputenv(variable, Name);
    }
  }
  ~TTimeLocaleOfTheUser() {
    for (const TVariable& v : FBefore)
      if (v.Set)
        qputenv(v.Name, v.Value);
      else
        qunsetenv(v.Name);
  }
  TTimeLocaleOfTheUser(const TTimeLocaleOfTheUser&) = delete;
  TTimeLocaleOfTheUser& operator=(const TTimeLocaleOfTheUser&) = delete;

private:
  struct TVariable {
    const char* Name;
    bool Set;
    QByteArray Value;
  };
  std::vector<TVariable> FBefore;
};

// A project file dated 16 December 2026.
std::string StampedProject(const test::TempDir& Dir) {
  const std::string file = (Dir / "Cold store.fqprj").string();
  test::WriteFileBytes(file, "project");
  QFile stamped(QString::fromStdString(file));
  EXPECT_TRUE(stamped.open(QIODevice::ReadWrite));
  EXPECT_TRUE(stamped.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(10, 30)), QFileDevice::FileModificationTime));
  return file;
}

// The date under a project's name is written as a reader of the shown language writes it where
// the system's locale says nothing about its reader (C): a German window showed "16 Dec 2026"
// where a German reads "16.12.26".
TEST(RecentTile, ItsDateIsWrittenInTheShownLanguage) {
  test::TempDir dir;
  const std::string file = StampedProject(dir);
  const TTimeLocaleOfTheUser c("C");
  const QLocale processLocale;
  QLocale::setDefault(QLocale::c());
  struct TCase {
    const char* Language;
    const char* Date;
  };
  for (const TCase& c : {TCase{"de_DE", "16.12.26"}, TCase{"de", "16.12.26"}, TCase{"", "12/16/26"}}) {
    const std::string previous = SetTranslationLanguage(c.Language);
    TFrameRecent tile;
    tile.SetFile(file);
    SetTranslationLanguage(previous);
    EXPECT_EQ(tile.LblDate->text().toStdString(), c.Date) << "shown language \"" << c.Language << "\"";
  }
  QLocale::setDefault(processLocale);
}

// A user's own locale for dates rules over the program's language: a Canadian reads the dates of
// every program as 2026-12-16, and the tile showed "12/16/26" under the program's English. Only C
// and POSIX, which name no reader, leave the date to the language.
TEST(RecentTile, ItsDateFollowsTheUsersOwnLocaleForDates) {
  test::TempDir dir;
  const std::string file = StampedProject(dir);
  struct TCase {
    const char* TimeLocale;
    const char* Language;
    const char* Date;
  };
  const TCase cases[] = {
      {"en_CA.UTF-8", "", "2026-12-16"},  {"en_CA.UTF-8", "de_DE", "2026-12-16"}, {"en_US.UTF-8", "de_DE", "12/16/26"},
      {"de_DE.UTF-8", "", "16.12.26"},    {"de_AT@euro", "", "16.12.26"},        {"C", "de_DE", "16.12.26"},
      {"C.UTF-8", "", "12/16/26"},        {"POSIX", "de", "16.12.26"},           {"", "", "12/16/26"},
  };
  // The program's English takes the territory of Qt's default locale: none here.
  const QLocale processLocale;
  QLocale::setDefault(QLocale::c());
  for (const TCase& c : cases) {
    const TTimeLocaleOfTheUser user(c.TimeLocale);
    const std::string previous = SetTranslationLanguage(c.Language);
    TFrameRecent tile;
    tile.SetFile(file);
    SetTranslationLanguage(previous);
    EXPECT_EQ(tile.LblDate->text().toStdString(), c.Date)
        << "dates of the user \"" << c.TimeLocale << "\", shown language \"" << c.Language << "\"";
  }
  QLocale::setDefault(processLocale);
}

} // namespace
} // namespace fp
