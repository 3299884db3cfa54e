// A user who works in German: German is chosen in the language dialog, the program starts again,
// and the main window with its menus, a line screen with a valve in its line and the report read
// in German. A word of the program's English texts that no German text holds marks a text that
// escaped translation; product names and units stay as they are written.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>

#include "app/UDesktopLauncher.h"
#include "catalogue/CPerformanceDB.h"
#include "journeys/JourneySupport.h"
#include "model/CFrostplannerComponent.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/UReportPage.h"

namespace fp::journey {
namespace {

// The words (three letters or more, in lower case) of a text.
std::set<QString> WordsOf(const QString& Text) {
  std::set<QString> words;
  static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
  for (auto it = word.globalMatch(Text); it.hasNext();)
    words.insert(it.next().captured().toLower());
  return words;
}

// The words of the English texts of the German catalogue that none of its German texts uses,
// read from the compiled catalogue of the program folder.
std::set<QString> EnglishOnlyWords() {
  const std::filesystem::path file = fp::test::ProgramFolder() / "locale/de/LC_MESSAGES/Frostplanner2.mo";
  QFile mo(QString::fromStdString(file.string()));
  if (!mo.open(QIODevice::ReadOnly))
    throw EJourney("the build has not written the German catalogue " + file.string());
  const QByteArray bytes = mo.readAll();
  const auto word32 = [&bytes](qsizetype At) {
    if (At < 0 || At + 4 > bytes.size())
      throw EJourney("the German catalogue is cut short");
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[At + i]);
    return value;
  };
  if (word32(0) != 0x950412deU)
    throw EJourney("the German catalogue is no little-endian message catalogue");
  const std::uint32_t count = word32(8);
  const auto text = [&](std::uint32_t Table, std::uint32_t Index) {
    const qsizetype at = Table + 8 * Index;
    return QString::fromUtf8(bytes.mid(word32(at + 4), word32(at)));
  };
  std::set<QString> english, german;
  for (std::uint32_t i = 0; i < count; ++i) {
    for (const QString& w : WordsOf(text(word32(12), i)))
      english.insert(w);
    for (const QString& w : WordsOf(text(word32(16), i)))
      german.insert(w);
  }
  std::set<QString> only;
  std::set_difference(english.begin(), english.end(), german.begin(), german.end(), std::inserter(only, only.end()));
  return only;
}

// The names of the catalogue's products and product families: names, in any language.
QStringList ProductNames() {
  std::set<QString> names;
  for (const auto& product : GetPerformanceDB().AllComponents()) {
    names.insert(QString::fromStdString(product->ProductID()));
    names.insert(QString::fromStdString(product->ProductFamily()));
  }
  QStringList sorted(names.begin(), names.end());
  // The longest first, so that a name inside another is not taken out of it.
  std::stable_sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) { return A.size() > B.size(); });
  sorted.removeAll(QString());
  return sorted;
}

// Unit symbols that are written as words.
const std::set<QString> UnitWords{QStringLiteral("bar")};

// The texts among Texts that hold an English word outside product names and units, each with
// its English words.
QStringList EnglishTexts(const QStringList& Texts) {
  static const std::set<QString> english = EnglishOnlyWords();
  static const QStringList products = ProductNames();
  QStringList found;
  for (const QString& shown : Texts) {
    QString rest = shown;
    for (const QString& product : products)
      rest.replace(product, QStringLiteral(" "));
    QStringList words;
    for (const QString& w : WordsOf(rest))
      if (english.count(w) != 0 && UnitWords.count(w) == 0)
        words << w;
    if (!words.isEmpty())
      found << "\"" + shown + "\" (" + words.join(QStringLiteral(", ")) + ")";
  }
  return found;
}

// What the user reads of a screen: the texts of its visible widgets and of its visible views'
// headers and cells.
QStringList ScreenTexts(QWidget& Root) {
  QStringList texts = VisibleTexts(Root);
  for (QAbstractItemView* view : Root.findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || view->model() == nullptr)
      continue;
    const QAbstractItemModel& model = *view->model();
    for (int c = 0; c < model.columnCount(); ++c)
      texts << model.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(r, c).data().toString();
  }
  texts.removeAll(QString());
  return texts;
}

// Every text of the prepared report: its memos and the cells of its tables.
QStringList PreparedReportTexts(const TPreparedReport& Report) {
  QStringList texts;
  for (const TPreparedPage& page : Report.Pages)
    for (const auto& object : page.Objects) {
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
        texts << QString::fromStdString(memo->Text);
      else if (const auto* table = dynamic_cast<const TReportCrossTable*>(object.get()))
        for (const auto& [key, cell] : table->Cells())
          texts << QString::fromStdString(cell.Text);
    }
  texts.removeAll(QString());
  return texts;
}

// Opens the liquid line of the dry-expansion picture of the New page and puts the first family of
// solenoid valves into it; answers the line's screen.
QWidget& LiquidLineWithASolenoidValve(QWidget& Window) {
  auto& products = Named<QTabWidget>(Window, QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("Komponenten in Reihe"));
  QWidget& series = *products.currentWidget();
  QWidget& diagram = Named(series, QStringLiteral("BitmapDry"));
  bool opened = false;
  for (int y = 1; y < diagram.height() && !opened; y += 3)
    for (int x = 1; x < diagram.width() && !opened; x += 3) {
      QTest::mouseMove(&diagram, QPoint(x, y));
      diagram.repaint();
      if (ShowsText(series, QStringLiteral("Flüssigkeitsleitung"))) {
        ClickAt(diagram, QPoint(x, y));
        opened = true;
      }
    }
  if (!opened)
    throw EJourney("no liquid line on the dry-expansion picture");
  QWidget& line = *Named<QTabWidget>(Window, QStringLiteral("PCSelections")).currentWidget();
  auto& types = Named<QListWidget>(line, QStringLiteral("LVProducts"));
  const QList<QListWidgetItem*> solenoids = types.findItems(QStringLiteral("Magnetventile"), Qt::MatchExactly);
  if (solenoids.size() != 1)
    throw EJourney("the product types offer no Magnetventile");
  ClickCell(types, types.row(solenoids.front()), 0);
  QListWidget* families = nullptr;
  for (QListWidget* list : line.findChildren<QListWidget*>())
    if (list != &types && list->isVisible() && list->count() > 0)
      families = list;
  if (families == nullptr)
    throw EJourney("no product families shown for Magnetventile");
  DoubleClickCell(*families, 0, 0);
  return line;
}

// The user's machine speaks German (LANG) while the guard lives.
class TGermanMachine {
public:
  TGermanMachine() : FLang(qgetenv("LANG")) { qputenv("LANG", "de_DE.UTF-8"); }
  ~TGermanMachine() { qputenv("LANG", FLang); }
  TGermanMachine(const TGermanMachine&) = delete;
  TGermanMachine& operator=(const TGermanMachine&) = delete;

private:
  QByteArray FLang;
};

using GermanJourney = TJourney;

TEST_F(GermanJourney, ChosenInTheLanguageDialogTheProgramStartsAgainInGerman) {
  // The restart starts the program anew once the old one has ended; here the journey starts it,
  // as the new process would.
  Start();
  RestartIn(QStringLiteral("Deutsch (Deutschland)"));

  // The main window: menus, the product pages and their buttons.
  QStringList texts;
  for (const char* menu : {"Datei", "Optionen", "Extras", "Info"})
    texts << MenuItems(Window(), {QString::fromUtf8(menu)});
  EXPECT_EQ(texts.mid(0, 2), (QStringList{"Neues Projekt", "Projekt öffnen..."}));
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  for (const QString& page : TabCaptions(products)) {
    ChooseTab(products, page);
    texts << page << ScreenTexts(Window());
  }
  EXPECT_TRUE(TabCaptions(products).contains(QStringLiteral("Ventile und Leitungskomponenten")))
      << TabCaptions(products).join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(EnglishTexts(texts), QStringList()) << "on the main window";

  // A line screen: the liquid line of the dry-expansion system, a solenoid valve put into it.
  QWidget& line = LiquidLineWithASolenoidValve(Window());
  const QStringList lineTexts = ScreenTexts(line);
  EXPECT_TRUE(lineTexts.contains(QStringLiteral("Betriebsbedingungen:"))) << lineTexts.join(" | ").toStdString();
  EXPECT_TRUE(lineTexts.contains(QStringLiteral("Ventilzustand:"))) << "the valve's column is in the line";
  EXPECT_EQ(EnglishTexts(lineTexts), QStringList()) << "on the line screen";

  // The report of the project.
  Click(ButtonCaptioned(Window(), QStringLiteral("Bericht")));
  auto* report = Window().findChild<TFrameReport*>();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(report->isVisible()) << "the report screen is not shown";
  const QStringList reportTexts = PreparedReportTexts(report->Prepared());
  EXPECT_TRUE(reportTexts.contains(QStringLiteral("Betriebsbedingungen"))) << reportTexts.join(" | ").toStdString();
  EXPECT_EQ(EnglishTexts(ScreenTexts(*report)), QStringList()) << "on the report screen";
  EXPECT_EQ(EnglishTexts(reportTexts), QStringList()) << "in the report";

  Dialogs.Expect("Änderungen speichern?", Press(QStringLiteral("Nein")));
  ChooseMenu(Window(), {"Datei", "Beenden"});
  Settle();
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(GermanJourney, OnAGermanMachineTheWelcomeOffersGermanAndNumbersCarryADecimalComma) {
  TGermanMachine german;
  QString language;
  QString country;
  Welcome = [&language, &country](QWidget& Dialog) {
    language = Named<QComboBox>(Dialog, QStringLiteral("CBLanguage")).currentText();
    country = Named<QComboBox>(Dialog, QStringLiteral("CBCountries")).currentText();
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  };
  Start();
  EXPECT_EQ(language, QStringLiteral("Deutsch (Deutschland)"));
  EXPECT_EQ(country, QStringLiteral("Deutschland")) << "the country the machine's locale names, in German";
  QWidget& line = LiquidLineWithASolenoidValve(Window());
  const QStringList texts = ScreenTexts(line);
  // The default capacity of 10 kW, a field; the valve's pressure drop in the grid.
  EXPECT_TRUE(texts.contains(QStringLiteral("10,00"))) << texts.join(" | ").toStdString();
  const QRegularExpression pointNumber(QStringLiteral("^-?\\d+\\.\\d+$"));
  EXPECT_TRUE(texts.filter(pointNumber).isEmpty()) << "numbers with a point: " << texts.filter(pointNumber).join(" | ").toStdString();
  Click(ButtonCaptioned(Window(), QStringLiteral("Bericht")));
  auto* report = Window().findChild<TFrameReport*>();
  ASSERT_NE(report, nullptr);
  const QStringList reportTexts = PreparedReportTexts(report->Prepared());
  EXPECT_TRUE(reportTexts.contains(QStringLiteral("10,00"))) << reportTexts.join(" | ").toStdString();
  EXPECT_TRUE(reportTexts.filter(pointNumber).isEmpty())
      << "numbers with a point: " << reportTexts.filter(pointNumber).join(" | ").toStdString();
}

} // namespace
} // namespace fp::journey
