// The first start of a new user: the welcome, the main window, and every application the New
// page offers opening its screen or its wizard.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <QRegularExpression>
#include <QTest>

#include <map>
#include <tuple>

#include "app/MFrostplanner.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using FirstStart = TJourney;

// The captions of the push buttons a product page shows.
QStringList ButtonsOfPage(QWidget& Page) {
  QStringList captions;
  for (QPushButton* button : Page.findChildren<QPushButton*>())
    if (button->isVisible() && !CaptionOf(*button).isEmpty())
      captions << CaptionOf(*button);
  return captions;
}

// The label placed right under a widget of Page.
QLabel* LabelBelow(QWidget& Page, QWidget& Widget) {
  QLabel* nearest = nullptr;
  for (QLabel* label : Page.findChildren<QLabel*>()) {
    if (label->parentWidget() != Widget.parentWidget() || label->geometry().top() < Widget.geometry().bottom() ||
        std::abs(label->geometry().left() - Widget.geometry().left()) > 4)
      continue;
    if (nearest == nullptr || label->geometry().top() < nearest->geometry().top())
      nearest = label;
  }
  return nearest;
}

// The selection tabs the window shows (the last tab, "New", left out).
int SelectionTabs(QWidget& Window) {
  auto* tabs = Window.findChild<QTabWidget*>(QStringLiteral("PCSelections"));
  if (tabs == nullptr || !tabs->isVisible())
    return 0;
  const QStringList captions = TabCaptions(*tabs);
  EXPECT_EQ(captions.last(), TProjectPageControl::NewPageCaption());
  return static_cast<int>(captions.size()) - 1;
}

TEST_F(FirstStart, TheWelcomeThenTheWindowWhoseNewPageOpensEveryApplication) {
  QStringList welcome;
  Welcome = [&welcome](QWidget& Dialog) {
    welcome = VisibleTexts(Dialog);
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  };
  Start();
  EXPECT_TRUE(welcome.contains(QStringLiteral("Welcome to Frostplanner®2"))) << welcome.join(" | ").toStdString();
  EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("Frostplanner2"))) << Window().windowTitle().toStdString();

  // Without selections the New page stands on the window itself; the tabs come with the first.
  EXPECT_EQ(SelectionTabs(Window()), 0);
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  const QStringList pages = TabCaptions(products).join(QLatin1Char('|')).toUpper().split(QLatin1Char('|'));
  // Electronic controls and heat exchangers are switched off in this program.
  EXPECT_EQ(pages, (QStringList{"VALVES AND LINE COMPONENTS", "COMPONENTS IN SERIES", "COMMERCIAL APPLICATIONS",
                                "INDUSTRIAL APPLICATIONS", "COMPRESSORS AND CONDENSING UNITS"}));

  // The active tab shows the screen of its selection, not the note of a kind without one.
  const auto ExpectScreenOnActiveTab = [this](const QString& What) {
    QWidget* screen = Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("FrameNoScreen")), nullptr)
        << What.toStdString() << " opened a tab without its screen";
  };
  const auto openEach = [&](const QString& PageCaption) {
    ChooseTab(products, PageCaption);
    QWidget& page = *products.currentWidget();
    const QStringList buttons = ButtonsOfPage(page);
    EXPECT_FALSE(buttons.isEmpty()) << "the page " << PageCaption.toStdString() << " offers nothing";
    for (const QString& caption : buttons) {
      SCOPED_TRACE("the button " + caption.toStdString());
      const int before = SelectionTabs(Window());
      Click(ButtonCaptioned(page, caption));
      ASSERT_EQ(SelectionTabs(Window()), before + 1) << caption.toStdString() << " opened no tab";
      ExpectScreenOnActiveTab(caption);
      ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), TProjectPageControl::NewPageCaption());
    }
  };
  // The compressor screens come before the system lines below: opened after the lines of the CO2
  // booster, a new compressor selection starts without candidates (seen on the sample data; a
  // case of its own, not this journey's).
  openEach(QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));

  // Each line of each system picture starts a line selection; the label under a picture names
  // the line under the mouse.
  ChooseTab(products, QStringLiteral("COMPONENTS IN SERIES"));
  QWidget& series = *products.currentWidget();
  const QList<QWidget*> diagrams = series.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^Bitmap")));
  EXPECT_EQ(diagrams.size(), 6);
  int linesOpened = 0;
  for (QWidget* diagram : diagrams) {
    ASSERT_TRUE(diagram->isVisible()) << diagram->objectName().toStdString();
    QLabel* name = LabelBelow(series, *diagram);
    ASSERT_NE(name, nullptr) << "no label under " << diagram->objectName().toStdString();
    std::map<QString, QPoint> lines;
    for (int y = 1; y < diagram->height(); y += 3)
      for (int x = 1; x < diagram->width(); x += 3) {
        QTest::mouseMove(diagram, QPoint(x, y));
        diagram->repaint();
        if (!name->text().isEmpty())
          lines.emplace(name->text(), QPoint(x, y));
      }
    EXPECT_GE(lines.size(), 2U) << diagram->objectName().toStdString() << " names no lines";
    for (const auto& [line, point] : lines) {
      SCOPED_TRACE(diagram->objectName().toStdString() + ": " + line.toStdString());
      const int before = SelectionTabs(Window());
      QTest::mouseMove(diagram, point);
      ClickAt(*diagram, point);
      ASSERT_EQ(SelectionTabs(Window()), before + 1)
          << line.toStdString() << " of " << diagram->objectName().toStdString() << " opened no tab";
      ExpectScreenOnActiveTab(line);
      ++linesOpened;
      ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), TProjectPageControl::NewPageCaption());
    }
  }
  EXPECT_GT(linesOpened, 6);

  openEach(QStringLiteral("VALVES AND LINE COMPONENTS"));

  // The applications run their wizards; closed at once, they leave no tab.
  for (const auto& [page, button, wizard] :
       {std::tuple{"INDUSTRIAL APPLICATIONS", "Evaporator Valve Station", "EvaporatorValveStationDlg"},
        std::tuple{"COMMERCIAL APPLICATIONS", "Cold Room", "CommercialColdRoomDlg"}}) {
    ChooseTab(products, QString::fromLatin1(page));
    const int before = SelectionTabs(Window());
    QString shown;
    Dialogs.Expect(wizard, [&shown](QWidget& Dialog) {
      shown = Dialog.objectName();
      PressKey(Qt::Key_Escape)(Dialog);
    });
    Click(ButtonCaptioned(*products.currentWidget(), QString::fromLatin1(button)));
    EXPECT_EQ(shown, QString::fromLatin1(wizard));
    EXPECT_EQ(SelectionTabs(Window()), before);
  }

  Dialogs.Expect("Save changes?", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
