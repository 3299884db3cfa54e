// The two looks of the program: which one a start sets, which one the end puts back, and what
// the style dialog stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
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

// The pictures an icon gives at a few sizes, pixel ratios and modes, as buttons and menus ask.
std::vector<QImage> IconPictures(const QIcon& Icon) {
  std::vector<QImage> pictures;
  for (const int size : {16, 32})
    for (const qreal ratio : {1.0, 2.0})
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
        pictures.push_back(Icon.pixmap(QSize(size, size), ratio, mode).toImage());
  return pictures;
}

// Every standard icon is made once and then given again, the same icon for the same ask, and it
// is the icon Fusion makes for that ask: for a widget of a palette of its own and for text that
// runs right to left as for the application's.
TEST(VarnoltStyle, MakesEachStandardIconOnceAsFusionDrawsIt) {
  const TVarnoltStyle style;
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  QPushButton plain;
  QPushButton coloured;
  QPalette palette = coloured.palette();
  palette.setColor(QPalette::Button, Qt::darkRed);
  palette.setColor(QPalette::ButtonText, Qt::yellow);
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  coloured.setPalette(palette);
  QStyleOption leftToRight;
  leftToRight.initFrom(&coloured);
  leftToRight.direction = Qt::LeftToRight;
  QStyleOption rightToLeft = leftToRight;
  rightToLeft.direction = Qt::RightToLeft;
  struct TAsk {
    const QStyleOption* Option;
    const QWidget* Widget;
    const char* Why;
  };
  // Left to right first: a kept icon that ignored the direction would be the wrong arrow after.
  const TAsk asks[] = {{nullptr, nullptr, "no widget"},
                       {nullptr, &plain, "a plain button"},
                       {&leftToRight, &coloured, "a button of a palette of its own"},
                       {&rightToLeft, &coloured, "the same button, its text right to left"}};
  const QStyle::StandardPixmap icons[] = {
      QStyle::SP_BrowserReload,      QStyle::SP_LineEditClearButton, QStyle::SP_DirIcon,
      QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogSaveButton,    QStyle::SP_ArrowBack,
      QStyle::SP_TitleBarCloseButton, QStyle::SP_ToolBarHorizontalExtensionButton};
  for (const QStyle::StandardPixmap icon : icons)
    for (const TAsk& ask : asks) {
      SCOPED_TRACE(testing::Message() << "icon " << static_cast<int>(icon) << ", " << ask.Why);
      const QIcon first = style.standardIcon(icon, ask.Option, ask.Widget);
      const QIcon again = style.standardIcon(icon, ask.Option, ask.Widget);
      EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "made again";
      const QIcon expected = fusion->standardIcon(icon, ask.Option, ask.Widget);
      ASSERT_FALSE(expected.isNull());
      EXPECT_EQ(first.availableSizes(), expected.availableSizes());
      EXPECT_TRUE(IconPictures(first) == IconPictures(expected)) << "not the picture Fusion draws";
    }
  // The arrow back points the other way for text right to left: the direction is one of the asks.
  EXPECT_FALSE(IconPictures(fusion->standardIcon(QStyle::SP_ArrowBack, &leftToRight)) ==
               IconPictures(fusion->standardIcon(QStyle::SP_ArrowBack, &rightToLeft)));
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
// widget slower to polish, paint and free); a plain push button takes the rules from the style's
// one model instead of a sheet of its own. The desktop's look takes the sheet back.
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
  for (QWidget* widget : std::initializer_list<QWidget*>{button, warning, progress})
    EXPECT_TRUE(TVarnoltStyle::HasProgramSheet(*widget)) << widget->metaObject()->className();
  for (QWidget* widget : std::initializer_list<QWidget*>{warning, progress})
    EXPECT_TRUE(SheetStyled(*widget)) << widget->metaObject()->className();
  for (QWidget* widget : std::initializer_list<QWidget*>{&window, button, edit, label})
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
  // A button with a rule of its own takes the program's button rules before it.
  auto* button = new QPushButton(QStringLiteral("Calculate"));
  button->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; }"));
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
  for (QWidget* widget : std::initializer_list<QWidget*>{bar, progress})
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->metaObject()->className() << " keeps the sheet";
  EXPECT_EQ(button->styleSheet(), QStringLiteral("QPushButton { font-weight: bold; }"));
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

// A context menu (every grid of a screen has one) is given the sheet's menu rules when it first
// opens, not when its screen is made: a sheet given is parsed and kept for each widget, and most
// of a project's menus are never opened. Opened, it is sized and drawn as under the whole sheet.
TEST(VarnoltStyle, AContextMenuIsGivenItsRulesWhenItFirstOpens) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  QWidget window;
  auto* grid = new QListWidget(&window);
  grid->resize(200, 150);
  const auto fill = [](QMenu& Menu) {
    Menu.addAction(QStringLiteral("Export to spreadsheet..."));
    Menu.addSeparator();
    Menu.addAction(QStringLiteral("Copy"));
  };
  auto* menu = new QMenu(grid);
  fill(*menu);
  window.show();
  QApplication::processEvents();
  ASSERT_TRUE(menu->isWindow());
  ASSERT_TRUE(menu->testAttribute(Qt::WA_WState_Polished)) << "polished with its screen";
  EXPECT_FALSE(TVarnoltStyle::HasProgramSheet(*menu)) << "no sheet while it has not opened";
  EXPECT_FALSE(SheetStyled(*menu));

  // The menu as the whole sheet given from the start draws it.
  QMenu model;
  model.setStyleSheet(VarnoltStyleSheet());
  fill(model);
  model.popup(QPoint(400, 100));
  model.setActiveAction(model.actions().front());
  QApplication::processEvents();

  menu->popup(QPoint(100, 100));
  menu->setActiveAction(menu->actions().front());
  QApplication::processEvents();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(TVarnoltStyle::HasProgramSheet(*menu));
  EXPECT_TRUE(SheetStyled(*menu));
  const QString sheet = menu->styleSheet();
  for (const char* rule : {"QMenu::item:selected", "QMenu::separator", "QMenu::item:disabled"})
    EXPECT_TRUE(sheet.contains(QLatin1String(rule))) << "lacks " << rule;
  for (const char* rule : {"QMenuBar", "QPushButton", "QProgressBar", "PanelMenu", "DSBSelections", "/*"})
    EXPECT_FALSE(sheet.contains(QLatin1String(rule))) << "has " << rule;
  EXPECT_EQ(menu->size(), model.size()) << "laid out by the rules";
  EXPECT_EQ(menu->grab().toImage(), model.grab().toImage()) << "drawn as under the whole sheet";
  EXPECT_EQ(menu->grab().toImage().pixelColor(menu->actionGeometry(menu->actions().front()).center()),
            QColor(0x01, 0x57, 0x9B))
      << "the item under the mouse in the program's blue";
  menu->hide();
  model.hide();

  ASSERT_TRUE(styles.TrySetStyle("Fusion", false));
  EXPECT_TRUE(menu->styleSheet().isEmpty()) << "the desktop's look takes the rules back";
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

// The widget as the window shows it: its rounded corners over the window, as a widget grabbed
// alone would not show them.
QImage OnScreen(QWidget& Window, const QWidget& Widget) {
  return Window.grab(Widget.geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A push button with a caption label inside, as the "New" page has them.
QPushButton* AddButton(QLayout& Layout, const QString& Caption, const QString& OwnSheet) {
  auto* button = new QPushButton;
  button->setFixedSize(161, 50);
  button->setStyleSheet(OwnSheet);
  auto* caption = new QLabel(Caption, button);
  caption->setWordWrap(true);
  caption->setGeometry(4, 2, 153, 46);
  caption->setAlignment(Qt::AlignCenter);
  Layout.addWidget(button);
  return button;
}

// Plain push buttons, dozens on the "New" page, share the rules of one model button instead of
// each parsing and polishing a sheet of its own (and passing it to its caption): none of them or
// their captions is sheet-styled, and each looks in every state exactly as a button that holds the
// program's button rules itself (one with an empty rule of its own). The look under the mouse is
// checked on the real window: a widget marked as under the mouse by hand is not hovered for a sheet.
TEST(VarnoltStyle, PlainPushButtonsShareOneModelAndLookAsTheSheetDrawsThem) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  struct TCase {
    const char* State;
    void (*Set)(QPushButton& Button);
  };
  const std::vector<TCase> cases{
      {"normal", [](QPushButton&) {}},
      {"pressed", [](QPushButton& B) { B.setDown(true); }},
      {"checked",
       [](QPushButton& B) {
         B.setCheckable(true);
         B.setChecked(true);
       }},
      {"default", [](QPushButton& B) { B.setDefault(true); }},
      {"disabled", [](QPushButton& B) { B.setEnabled(false); }},
  };
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  std::vector<std::pair<QPushButton*, QPushButton*>> pairs;
  for (const TCase& c : cases) {
    const QString caption = QStringLiteral("Thermostatic expansion valves");
    QPushButton* plain = AddButton(*layout, caption, QString());
    QPushButton* ruled = AddButton(*layout, caption, QStringLiteral("QPushButton { }"));
    for (QPushButton* button : {plain, ruled})
      c.Set(*button);
    pairs.emplace_back(plain, ruled);
  }
  // A button sized by its caption, as in the dialogs.
  auto* sized = new QPushButton(QStringLiteral("Handbetätigt"));
  auto* sizedRuled = new QPushButton(QStringLiteral("Handbetätigt"));
  sizedRuled->setStyleSheet(QStringLiteral("QPushButton { }"));
  layout->addWidget(sized);
  layout->addWidget(sizedRuled);
  window.show();
  QApplication::processEvents();

  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto [plain, ruled] = pairs[i];
    EXPECT_FALSE(SheetStyled(*plain)) << cases[i].State;
    EXPECT_FALSE(SheetStyled(*plain->findChild<QLabel*>())) << cases[i].State << ": its caption";
    ASSERT_TRUE(SheetStyled(*ruled)) << cases[i].State;
    EXPECT_EQ(OnScreen(window, *plain), OnScreen(window, *ruled)) << cases[i].State;
  }
  EXPECT_EQ(sized->sizeHint(), sizedRuled->sizeHint()) << "the sheet's padding and border";
  EXPECT_EQ(FaceColour(*sized), QColor(0xE8, 0xED, 0xF2)) << "the program's button colour";
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

} // namespace
} // namespace fp
