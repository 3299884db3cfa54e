// The module buttons of a valve station wired to their positions: what a click opens, what a
// chosen entry does, and how a button looks when the station is only shown.

#include "ui/foundation/CQVZModuleButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "equations/QVZTestCatalogue.h"
#include "selections/FakeSelectionContext.h"
#include "session/CQVZModuleHandler.h"
#include "ui/foundation/UPictureList.h"

namespace fp {
namespace {

using enum TModuleCode;
using enum TQVZModuleCategory;

// Six buttons on one parent, each joined to its own handler; index pos - 1 in both arrays stands
// for position pos. A test sends the handlers a house with ShowHouse, acts on a button or its
// menu, and reads the result from the handler or the button's drawing.
class QVZModuleButton : public ::testing::Test {
protected:
  QVZModuleButton() {
    // Position 1 holds the stop valve the house prescribes.
    Catalogue.AddHouse("QVZ 25", 4, {"STOP 25"});
    Catalogue.AddHouse("QVZ 25", 6, {"STOP 25"});
    Picture(Catalogue.AddModule("STOP 25", mcSX, "123456", "QVZ 25", "1000"), "S", "S");
    Picture(Catalogue.AddModule("SOL 25", mcEX, "23456", "QVZ 25", "0100"), "E1", "");
    Picture(Catalogue.AddModule("BLANK 25", mcBX, "23456", "QVZ 25", "0503"), "B", "B");
    FillQVZButtonPictures(Pictures, {});
    Parent.resize(600, 200);
    for (int pos = 1; pos <= 6; ++pos) {
      auto& handler = Handlers[static_cast<std::size_t>(pos - 1)];
      handler = std::make_unique<TQVZModuleHandler>(pos);
      auto* button = new TQVZModuleButton(&Parent);
      // Odd positions stand in the upper row at y 2, even ones in the lower row at y 30; position
      // 3 lies at x = 10 + 90 * 2 = 190.
      button->setGeometry(10 + 90 * (pos - 1), pos % 2 == 1 ? 2 : 30, 76, 57);
      button->SetMenuImages(&Pictures);
      button->SetHandler(handler.get());
      Buttons[static_cast<std::size_t>(pos - 1)] = button;
    }
  }
  // Members are destroyed in reverse order, so the handlers would go before Parent deletes the
  // buttons, its children. Taking the handlers away first keeps a button from holding a pointer to
  // one that is gone.
  ~QVZModuleButton() override {
    for (TQVZModuleButton* button : Buttons)
      button->SetHandler(nullptr);
  }

  // Each module gets the same description, which the menu shows behind the type: SOL 25 becomes
  // "SOL 25 module".
  static void Picture(TQVZDBModule& Module, const char* Top, const char* Bottom) {
    Module.ImageTop().SetImageType(StrToModuleImageType(Top));
    Module.ImageBottom().SetImageType(StrToModuleBottomImageType(Bottom));
    Module.SetProductDescription("module");
  }

  // The two houses share a name, so the port count picks the one meant. The six handlers get the
  // same house, also those whose position it does not have.
  void ShowHouse(int Ports) {
    for (auto& handler : Handlers)
      handler->UpdateHouse(*Catalogue.Houses[Catalogue.Houses.IndexOfHouse("QVZ 25", Ports)], TLineType::ltLiquidLine,
                           true);
  }

  // The entries of a menu: submenus by title, with their actions.
  static std::vector<QString> Titles(const QMenu& Menu) {
    std::vector<QString> titles;
    for (QAction* action : Menu.actions())
      titles.push_back(action->menu() ? action->menu()->title() : action->text());
    return titles;
  }

  test::TTestQVZCatalogue Catalogue;
  // Built from Catalogue, so it must be declared after it; it is then also destroyed before it.
  test::TScopedQVZCatalogue Installed{Catalogue};
  test::TFakeSelectionContext Context;
  TScopedSelectionContext ContextInstalled{Context};
  // The buttons get its address in the constructor; declared before Parent, it is destroyed after
  // them.
  TPictureList Pictures;
  QWidget Parent;
  std::array<std::unique_ptr<TQVZModuleHandler>, 6> Handlers;
  // Plain pointers: Parent owns the buttons and deletes them.
  std::array<TQVZModuleButton*, 6> Buttons{};
};

TEST_F(QVZModuleButton, ButtonsFollowTheHouse) {
  // isVisible is true only when the parent is shown as well.
  Parent.show();
  ShowHouse(4);
  for (int pos = 1; pos <= 6; ++pos)
    EXPECT_EQ(Buttons[static_cast<std::size_t>(pos - 1)]->isVisible(), pos <= 4) << "position " << pos;
  // Going from four ports to six shows that positions 5 and 6, hidden before, come back.
  ShowHouse(6);
  for (int pos = 1; pos <= 6; ++pos)
    EXPECT_TRUE(Buttons[static_cast<std::size_t>(pos - 1)]->isVisible()) << "position " << pos;
  // Each shows the symbol of its module: the stop valve on top with its hand wheel, blank covers
  // elsewhere.
  EXPECT_EQ(Buttons[0]->Drawing().Kind, TDrawModuleKind::dmkValve);
  EXPECT_TRUE(Buttons[0]->Drawing().Modifiers.Contains(TValveModifier::vmHand));
  EXPECT_EQ(Buttons[3]->Drawing().Kind, TDrawModuleKind::dmkTopCover);
}

TEST_F(QVZModuleButton, ClickOpensTheMenuOfThePosition) {
  Parent.show();
  ShowHouse(6);
  TQVZModuleButton& button = *Buttons[2];

  // Not the customised station: only the hint, although modules exist.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_NE(button.ButtonMenu(), nullptr);
  EXPECT_TRUE(button.ButtonMenu()->isVisible());
  EXPECT_EQ(Titles(*button.ButtonMenu()), std::vector<QString>{"Select \"Customized QVZ\" to change modules"});
  button.ButtonMenu()->actions().front()->trigger();
  EXPECT_EQ(Handlers[2]->SelectedCategory(), mcBlindCover) << "the hint chooses nothing";
  // The popup is closed so that the next click starts with no menu open.
  button.ButtonMenu()->hide();

  // The customised station: one submenu per category with modules, each entry with its symbol.
  Handlers[2]->SetEnabledMenu(true);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
  const std::vector<QString> expected{"Solenoid valves", "Stop and shut off valves", "Blank top covers"};
  EXPECT_EQ(Titles(*button.ButtonMenu()), expected);
  // This pointer is used again after the menu is hidden and after a refused choice, so the submenu
  // must not be rebuilt in between.
  QMenu* solenoids = button.ButtonMenu()->actions().front()->menu();
  ASSERT_EQ(solenoids->actions().size(), 1);
  EXPECT_EQ(solenoids->actions().front()->text(), "SOL 25 module");
  EXPECT_FALSE(solenoids->actions().front()->icon().isNull());
  button.ButtonMenu()->hide();

  // Choosing: the screen refuses first, then allows.
  bool allow = false;
  int clicks = 0;
  // The lambda reads allow by reference, so setting it to true below changes the answer without a
  // new callback.
  Handlers[2]->SetOnValidateCategory([&](TQVZModuleHandler&, int, TQVZModuleCategory, bool& IsValid) { IsValid = allow; });
  Handlers[2]->SetOnButtonClick([&](TQVZModuleHandler&) { ++clicks; });
  // A refused choice must leave category, drawing and click count as they were.
  solenoids->actions().front()->trigger();
  EXPECT_EQ(Handlers[2]->SelectedCategory(), mcBlindCover);
  EXPECT_EQ(button.Drawing().Kind, TDrawModuleKind::dmkTopCover);
  EXPECT_EQ(clicks, 0);
  allow = true;
  solenoids->actions().front()->trigger();
  EXPECT_EQ(Handlers[2]->SelectedCategory(), mcSolenoidValve);
  EXPECT_TRUE(button.Drawing().Modifiers.Contains(TValveModifier::vmSolenoid));
  EXPECT_EQ(clicks, 1);
}

TEST_F(QVZModuleButton, DropArrowMenuIsFilledBeforeItOpens) {
  ShowHouse(6);
  Handlers[1]->SetEnabledMenu(true);
  TQVZModuleButton& button = *Buttons[1];
  EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_NE(button.menu(), nullptr);
  // Sent by hand, the signal fills the menu without a popup being opened.
  emit button.menu()->aboutToShow();
  EXPECT_EQ(Titles(*button.menu()).size(), 3u);
  // The lower row shows the module upside down, in the menu too.
  QMenu* stops = button.menu()->actions()[1]->menu();
  ASSERT_NE(stops, nullptr);
  const QImage icon = stops->actions().front()->icon().pixmap(QVZButtonPictureSize).toImage();
  // QImage compares formats too, so both sides are brought to ARGB32; the second argument of
  // mirrored flips top to bottom.
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
            Pictures.Picture(13).mirrored(false, true).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(QVZModuleButton, DisabledMenuShowsTheStationOnly) {
  Parent.show();
  ShowHouse(6);
  Handlers[2]->SetEnabledMenu(true);
  // The menu is enabled first, so the checks below show that disabling it outweighs
  // SetEnabledMenu(true).
  Handlers[2]->SetDisableMenu(true);
  TQVZModuleButton& button = *Buttons[2];
  EXPECT_EQ(button.ButtonMenu(), nullptr);
  EXPECT_NE(button.popupMode(), QToolButton::MenuButtonPopup) << "no drop arrow";
  EXPECT_EQ(button.palette().color(QPalette::Button), QColor(Qt::white));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Handlers[2]->SelectedCategory(), mcBlindCover);
}

TEST_F(QVZModuleButton, SymbolIsPaintedOnTheButton) {
  ShowHouse(6);
  // grab renders a widget that was never shown, so Parent can stay hidden here.
  const QImage top = Buttons[0]->grab().toImage();
  const QImage bottom = Buttons[1]->grab().toImage();
  // A button shows its symbol left of its middle; the stop valve's body crosses the centre line.
  const auto darkAt = [](const QImage& Image, int X, int Y) { return qGray(Image.pixel(X, Y)) < 100; };
  bool found = false;
  // Walks down the column x = 30, eight pixels left of the middle of a 76 wide button, until one
  // pixel is dark enough.
  for (int y = 0; y < top.height() && !found; ++y)
    found = darkAt(top, 76 / 2 - 8, y);
  EXPECT_TRUE(found);
  EXPECT_NE(top, bottom) << "different modules, different pictures";
}

} // namespace
} // namespace fp
