// The two looks of the program: which one a start sets, which one the end puts back, and what
// the style dialog stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/CQtStyleManager.h"
#include "app/DChangeStyle.h"
#include "app/UStyleChoice.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {
namespace {

// Styles by name only; "Broken" cannot be set.
class TFakeStyles final : public IStyleManager {
public:
  explicit TFakeStyles(std::string Active = "Fusion") : Active(std::move(Active)) {}
  std::vector<std::string> StyleNames() const override { return {"Fusion", "Varnolt", "Windows"}; }
  std::string ActiveStyleName() const override { return Active; }
  std::string SystemStyleName() const override { return System; }
  bool TrySetStyle(const std::string& Name, bool ReportFailure) override {
    Set.push_back(Name);
    if (Name == "Broken" || CannotSetVarnolt) {
      Reported += ReportFailure ? 1 : 0;
      return false;
    }
    Active = Name;
    return true;
  }

  std::string Active;
  std::string System = "Fusion";
  bool CannotSetVarnolt = false;
  std::vector<std::string> Set;
  int Reported = 0;
};

struct TFakeStyleSettings final : IStyleSettings {
  std::string DefaultStyle() const override { return Default; }
  void SetDefaultStyle(const std::string& Value) override { Default = Value; }
  bool StyleChanged() const override { return Changed; }
  void SetStyleChanged(bool Value) override { Changed = Value; }
  std::string Default = "Varnolt";
  bool Changed = false;
};

TEST(StyleChoice, TheStartKeepsTheDesktopsStyleByNameAndSetsVarnoltForAnyOtherName) {
  struct TCase {
    const char* Stored;
    bool VarnoltFails;
    const char* Active;
    const char* StoredAfter;
    const char* Why;
  };
  const TCase cases[] = {
      {"Fusion", false, "Fusion", "Fusion", "the desktop's style stays and stays stored"},
      {"fusion", false, "Fusion", "fusion", "a style's name is the same in any letter case"},
      {"Varnolt", false, "Varnolt", "Varnolt", "the program's own style"},
      {"Windows", false, "Varnolt", "Varnolt", "another style that exists: still the program's"},
      {"Aqua Graphite", false, "Varnolt", "Varnolt", "an unknown name"},
      {"", false, "Varnolt", "Varnolt", "an empty name"},
      {"Varnolt", true, "Fusion", "Fusion", "a style that cannot be set leaves the active one, which is stored"},
  };
  for (const TCase& c : cases) {
    TFakeStyles styles;
    styles.CannotSetVarnolt = c.VarnoltFails;
    TFakeStyleSettings settings;
    settings.Default = c.Stored;
    const std::string start = ApplyStartStyle(styles, settings);
    EXPECT_EQ(styles.Active, c.Active) << c.Why;
    EXPECT_EQ(start, c.Active) << c.Why << ": the start style is the one active afterwards";
    EXPECT_EQ(settings.Default, c.StoredAfter) << c.Why;
    EXPECT_EQ(styles.Reported, c.VarnoltFails ? 1 : 0) << c.Why << ": the failure is told";
  }
}

TEST(StyleChoice, TheEndPutsVarnoltBackOnlyAfterTheUserSwitchedAwayFromIt) {
  struct TCase {
    const char* Start;
    bool Changed;
    const char* ActiveAtExit;
    bool VarnoltSet;
    const char* Why;
  };
  const TCase cases[] = {
      {"Varnolt", false, "Varnolt", false, "no change during the run: nothing is set"},
      {"Varnolt", true, "Fusion", true, "from Varnolt to the desktop's style"},
      {"Varnolt", true, "Varnolt", false, "from Varnolt and back"},
      {"Fusion", true, "Fusion", true, "from the desktop's style to Varnolt and back"},
      {"Fusion", true, "Varnolt", false, "from the desktop's style to Varnolt"},
      {"Fusion", false, "Fusion", false, "started and stayed in the desktop's style"},
  };
  for (const TCase& c : cases) {
    TFakeStyles styles(c.ActiveAtExit);
    TFakeStyleSettings settings;
    settings.Changed = c.Changed;
    settings.Default = c.ActiveAtExit;
    EXPECT_EQ(RestoreStyleAtExit(styles, settings, c.Start), c.VarnoltSet) << c.Why;
    EXPECT_EQ(styles.Set, c.VarnoltSet ? std::vector<std::string>{"Varnolt"} : std::vector<std::string>{}) << c.Why;
    EXPECT_EQ(settings.Default, c.ActiveAtExit) << c.Why << ": the user's choice is what the next start applies";
  }
}

TEST(StyleChoice, TheNextStartAppliesWhatTheUserLastChose) {
  // The run: started in Varnolt, switched to the desktop's style.
  TFakeStyles styles;
  TFakeStyleSettings settings;
  const std::string start = ApplyStartStyle(styles, settings);
  TChangeStylePresenter presenter(styles, settings);
  presenter.ChooseProgramStyle(false);
  EXPECT_EQ(settings.Default, "Fusion");
  EXPECT_TRUE(settings.Changed);
  RestoreStyleAtExit(styles, settings, start);
  EXPECT_EQ(styles.Active, "Varnolt") << "put back before the windows go";
  // The next start.
  TFakeStyles next;
  TFakeStyleSettings stored;
  stored.Default = settings.Default;
  EXPECT_EQ(ApplyStartStyle(next, stored), "Fusion");
}

TEST(ChangeStylePresenter, ApplyingAStyleStoresTheOneThatIsActiveAfterwards) {
  TFakeStyles styles("Varnolt");
  TFakeStyleSettings settings;
  TChangeStylePresenter presenter(styles, settings);
  int told = 0;
  presenter.OnStyleChanged = [&] { ++told; };
  EXPECT_TRUE(presenter.ProgramStyleActive());
  EXPECT_EQ(presenter.SystemStyleCaption(), "Fusion");
  EXPECT_EQ(presenter.ActiveStyleIndex(), 1);

  presenter.ChooseProgramStyle(false);
  EXPECT_EQ(styles.Active, "Fusion");
  EXPECT_EQ(settings.Default, "Fusion") << "the desktop's style's name is stored";
  EXPECT_TRUE(settings.Changed);
  EXPECT_EQ(told, 1);

  presenter.ApplyStyle("Broken");
  EXPECT_EQ(styles.Reported, 0) << "the dialog switches without a message";
  EXPECT_EQ(settings.Default, "Fusion") << "a style that cannot be set leaves the active one stored";
  EXPECT_EQ(told, 2);
}

TEST(ChangeStyleDlg, TheRadioButtonsShowTheActiveStyleAndApplyOnlyTheUsersChoice) {
  struct TCase {
    const char* Active;
    bool VarnoltChecked;
  };
  for (const TCase& c : {TCase{"Varnolt", true}, TCase{"Fusion", false}, TCase{"Windows", false}}) {
    TFakeStyles styles(c.Active);
    TFakeStyleSettings settings;
    TChangeStyleDlg dialog(styles, settings);
    EXPECT_EQ(dialog.RBVarnolt->isChecked(), c.VarnoltChecked) << c.Active;
    EXPECT_EQ(dialog.RBWindows->isChecked(), !c.VarnoltChecked) << c.Active;
    EXPECT_EQ(dialog.RBWindows->text(), QStringLiteral("Fusion"));
    dialog.show();
    EXPECT_TRUE(styles.Set.empty()) << c.Active << ": building and showing the dialog applies nothing";
    EXPECT_FALSE(settings.Changed);
    EXPECT_FALSE(dialog.LBStyles->isVisible()) << "only the two radio buttons are offered";
  }
  TFakeStyles styles("Varnolt");
  TFakeStyleSettings settings;
  TChangeStyleDlg dialog(styles, settings);
  dialog.RBWindows->click();
  EXPECT_EQ(styles.Set, std::vector<std::string>{"Fusion"});
  EXPECT_EQ(settings.Default, "Fusion");
  dialog.RBVarnolt->click();
  EXPECT_EQ(settings.Default, "Varnolt");
}

// A long drop-down list (the countries of the welcome) opens at its box: under it, a few
// entries high, not as a menu over the whole screen with its current entry far from the box.
TEST(VarnoltStyle, ALongDropDownListOpensAtItsBox) {
  TVarnoltStyle style;
  QWidget window;
  window.setGeometry(300, 160, 680, 470);
  auto* box = new QComboBox(&window);
  box->setStyle(&style);
  box->setGeometry(120, 110, 540, 24);
  for (int i = 0; i < 250; ++i)
    box->addItem(QStringLiteral("Country %1").arg(i, 3, 10, QLatin1Char('0')));
  box->setCurrentIndex(230);
  window.show();
  QApplication::processEvents();
  box->showPopup();
  QApplication::processEvents();
  const QWidget* popup = box->view()->window();
  ASSERT_TRUE(popup->isVisible());
  const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
  const QRect list = popup->geometry();
  EXPECT_LE(std::abs(list.top() - boxOnScreen.bottom()), 4) << "opens under its box: box " << boxOnScreen.bottom()
                                                             << ", list " << list.top();
  EXPECT_LE(list.height(), 12 * box->view()->sizeHintForRow(0)) << "a few entries high, scrolling";
  box->hidePopup();
}

bool SheetStyled(const QWidget& Widget) {
  return QLatin1String(Widget.style()->metaObject()->className()) == QLatin1String("QStyleSheetStyle");
}

// The colour of the widget's face at its left end, inside its border and clear of its caption.
QColor FaceColour(QWidget& Widget) {
  const QImage picture = Widget.grab().toImage();
  return picture.pixelColor(4, picture.height() / 2);
}

// The program's look draws push buttons and progress bars by its sheet, a button's own rule over
// it, and leaves every other widget to the widget style alone (style-sheet styling makes every
// widget slower to polish, paint and free); the desktop's look takes the sheet back.
TEST(VarnoltStyle, ItsSheetDrawsOnlyTheWidgetsItHasRulesFor) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("Calculate"));
  auto* warning = new QPushButton(QStringLiteral("Check"));
  warning->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); }"));
  auto* progress = new QProgressBar;
  auto* edit = new QLineEdit(QStringLiteral("12.5"));
  auto* label = new QLabel(QStringLiteral("kW"));
  for (QWidget* widget : std::initializer_list<QWidget*>{button, warning, progress, edit, label})
    layout->addWidget(widget);
  window.show();
  QApplication::processEvents();

  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  for (QWidget* widget : std::initializer_list<QWidget*>{button, warning, progress}) {
    EXPECT_TRUE(SheetStyled(*widget)) << widget->metaObject()->className();
    EXPECT_TRUE(TVarnoltStyle::HasProgramSheet(*widget)) << widget->metaObject()->className();
  }
  for (QWidget* widget : std::initializer_list<QWidget*>{&window, edit, label})
    EXPECT_FALSE(SheetStyled(*widget)) << widget->metaObject()->className();
  EXPECT_EQ(FaceColour(*button), QColor(0xE8, 0xED, 0xF2)) << "the program's button colour";
  EXPECT_EQ(FaceColour(*warning), QColor(255, 0, 0)) << "the button's own rule wins";

  ASSERT_TRUE(styles.TrySetStyle("Fusion", false));
  QApplication::processEvents();
  for (QWidget* widget : std::initializer_list<QWidget*>{button, progress}) {
    EXPECT_FALSE(SheetStyled(*widget)) << widget->metaObject()->className();
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->metaObject()->className();
  }
  EXPECT_EQ(warning->styleSheet(), QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); }"));

  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  QApplication::processEvents();
  EXPECT_TRUE(TVarnoltStyle::HasProgramSheet(*button)) << "given again with the program's look";
  EXPECT_FALSE(SheetStyled(*edit));
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

// A sheet is parsed again for every widget that has one: a push button or a progress bar is given
// the rules of its kind and no other, while the menu bar keeps the whole sheet for its menus and
// the top bar's buttons. What each kind draws is what the whole sheet drew.
TEST(VarnoltStyle, EachKindOfWidgetIsGivenOnlyTheRulesThatCanDrawIt) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  const QString whole = VarnoltStyleSheet();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QMenuBar;
  bar->addMenu(QStringLiteral("File"));
  auto* button = new QPushButton(QStringLiteral("Calculate"));
  auto* progress = new QProgressBar;
  for (QWidget* widget : std::initializer_list<QWidget*>{bar, button, progress})
    layout->addWidget(widget);
  window.show();
  QApplication::processEvents();

  struct TCase {
    QWidget* Widget;
    std::vector<const char*> Given;
    std::vector<const char*> Left;
  };
  const std::vector<TCase> cases{
      {button, {"QPushButton:hover", "QPushButton:pressed", "QPushButton:default", "QPushButton:disabled"},
       {"QMenu", "QProgressBar", "PanelMenu", "DSBSelections", "/*"}},
      {progress, {"QProgressBar::chunk"}, {"QMenu", "QPushButton", "PanelMenu", "/*"}},
      {bar, {"QMenuBar::item:selected", "QMenu::separator", "DSBSelections"}, {}}};
  for (const TCase& c : cases) {
    const QString sheet = c.Widget->styleSheet();
    for (const char* rule : c.Given)
      EXPECT_TRUE(sheet.contains(QLatin1String(rule))) << c.Widget->metaObject()->className() << " lacks " << rule;
    for (const char* rule : c.Left)
      EXPECT_FALSE(sheet.contains(QLatin1String(rule))) << c.Widget->metaObject()->className() << " has " << rule;
  }
  EXPECT_LT(button->styleSheet().size(), whole.size() / 3) << "a button parses a third of the sheet at most";
  EXPECT_EQ(FaceColour(*button), QColor(0xE8, 0xED, 0xF2)) << "the program's button colour";
  EXPECT_EQ(FaceColour(*progress), QColor(Qt::white)) << "the program's empty bar";

  ASSERT_TRUE(styles.TrySetStyle("Fusion", false));
  for (QWidget* widget : std::initializer_list<QWidget*>{bar, button, progress})
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->metaObject()->className() << " keeps the sheet";
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

} // namespace
} // namespace fp
