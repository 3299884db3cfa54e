// The arrow button: a press drops its menu below it, the drop is reported after the menu closed,
// and the button clicks only on its push part when it is a split button.

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/foundation/CArrowButton.h"

namespace fp {
namespace {

// A window with an arrow button and its menu; records what happens in order.
struct TArrowFixture {
  QWidget Window;
  TArrowButton* Button = new TArrowButton(&Window);
  QMenu Menu;
  std::vector<std::string> Events;

  TArrowFixture() {
    Menu.addAction(QStringLiteral("DN 25"));
    Menu.addAction(QStringLiteral("DN 32"));
    Button->SetDropDown(&Menu);
    Button->SetCaption(QStringLiteral("Custom"));
    Button->resize(120, 25);
    Window.resize(200, 60);
    Window.show();
    QObject::connect(&Menu, &QMenu::aboutToShow, [this] { Events.push_back("menu shown"); });
    QObject::connect(&Menu, &QMenu::aboutToHide, [this] { Events.push_back("menu closed"); });
    QObject::connect(Button, &TArrowButton::dropped, [this] { Events.push_back("dropped"); });
    QObject::connect(Button, &QToolButton::clicked, [this] { Events.push_back("clicked"); });
  }

  // Presses at Position; an open menu is closed as soon as it shows. The timer goes with the
  // menu, so that a press that opened none leaves nothing behind for a later test.
  void Press(QPoint Position) {
    QTimer::singleShot(0, &Menu, [this] {
      if (Menu.isVisible()) {
        Events.push_back(Button->isDown() ? "button down" : "button up");
        Menu.close();
      }
    });
    QTest::mousePress(Button, Qt::LeftButton, {}, Position);
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Position);
  }
};

TEST(ArrowButton, APressAnywhereDropsTheMenuAndReportsTheDropAfterItClosedWithoutAClick) {
  TArrowFixture fixture;
  EXPECT_TRUE(fixture.Button->DropOnButtonClick()) << "the default";
  fixture.Press(QPoint(10, 10));
  EXPECT_EQ(fixture.Events, (std::vector<std::string>{"menu shown", "button down", "menu closed", "dropped"}));
  EXPECT_FALSE(fixture.Button->isDown());
}

TEST(ArrowButton, ASplitButtonClicksOnItsPushPartAndDropsOnItsArrow) {
  TArrowFixture fixture;
  fixture.Button->SetDropOnButtonClick(false);
  fixture.Press(QPoint(10, 12));
  EXPECT_EQ(fixture.Events, (std::vector<std::string>{"clicked"}));

  fixture.Events.clear();
  const QPoint arrow(fixture.Button->width() - 4, 12);
  ASSERT_TRUE(fixture.Button->IsArrowPress(arrow)) << "the right end is the arrow part";
  fixture.Press(arrow);
  EXPECT_EQ(fixture.Events, (std::vector<std::string>{"menu shown", "button down", "menu closed", "dropped"}));
}

TEST(ArrowButton, WithoutAMenuAnArrowPressStillReportsTheDropAndADisabledButtonNothing) {
  TArrowFixture fixture;
  fixture.Button->SetDropDown(nullptr);
  fixture.Press(QPoint(10, 10));
  EXPECT_EQ(fixture.Events, (std::vector<std::string>{"dropped"}));
  fixture.Events.clear();
  fixture.Button->setEnabled(false);
  fixture.Press(QPoint(10, 10));
  EXPECT_TRUE(fixture.Events.empty());
}

TEST(ArrowButton, GroupedArrowButtonsReleaseEachOtherAndReportDoubleClicksOnlyWhileDown) {
  QWidget window;
  TArrowButton first(&window);
  TArrowButton second(&window);
  for (TArrowButton* button : {&first, &second}) {
    button->SetDropOnButtonClick(false);
    button->SetGroupIndex(3);
    button->resize(80, 25);
  }
  QSignalSpy doubleClicks(&first, &TArrowButton::doubleClicked);
  QTest::mouseDClick(&first, Qt::LeftButton, {}, QPoint(5, 12));
  EXPECT_EQ(doubleClicks.count(), 0) << "not down yet";
  QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(5, 12));
  EXPECT_TRUE(first.Down());
  QTest::mouseDClick(&first, Qt::LeftButton, {}, QPoint(5, 12));
  EXPECT_EQ(doubleClicks.count(), 1);
  // Qt's test double click is the second press alone; its release ends it as a mouse does, so
  // that no button stays held for the widgets of later tests.
  QTest::mouseRelease(&first, Qt::LeftButton, {}, QPoint(5, 12));
  second.SetDown(true);
  EXPECT_TRUE(second.Down());
  EXPECT_FALSE(first.Down()) << "one down per group";
  first.SetGroupIndex(0);
  first.SetDown(true);
  EXPECT_FALSE(first.Down()) << "Down needs a group";
}

TEST(ArrowButton, AFlatButtonIsRaisedOnlyUnderTheMouseAndShowsItsFillFontThere) {
  TArrowFixture fixture;
  fixture.Button->SetFlat(true);
  EXPECT_TRUE(fixture.Button->autoRaise());
  QFont bold = fixture.Button->font();
  bold.setBold(true);
  fixture.Button->SetFillFont(bold);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(fixture.Button, &enter);
  EXPECT_TRUE(fixture.Button->font().bold());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(fixture.Button, &leave);
  EXPECT_FALSE(fixture.Button->font().bold());
}

} // namespace
} // namespace fp
