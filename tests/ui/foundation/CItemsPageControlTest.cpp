/*
 * Checks a tab control whose first and last pages are reserved, the rule that picks the page to
 * show after a delete, and a sheet that owns its frame. The fixture starts as Overview A B C +, so
 * indexes 1 to 3 are the pages open to change. A test queues the user's replies in FUser before
 * the action and reads Messages afterwards. Captions() joins the whole row, so one comparison
 * covers order and count.
 */
#include "ui/foundation/CItemsPageControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace fp {
namespace {

// Expected counts pages as they stood before the delete. With 5 pages and active page 1 deleted, 2
// means the old page 2, which then slides to index 1; likewise active page 4 stays 4 although page
// 2 before it goes.
TEST(PageToShowAfterDelete, FollowsTheDeletedActivePage) {
  struct TCase {
    int Index, Active, Count, Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {3, 3, 5, 2, "the page before"},
      {1, 1, 5, 2, "from page 1 the following page"},
      {0, 0, 5, 1, "from page 0 the following page"},
      {1, 1, 2, 0, "no page 2: the one before"},
      {0, 0, 1, -1, "the last page goes: none"},
      {2, 4, 5, 4, "another page goes: the active page stays"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PageToShowAfterDelete(c.Index, c.Active, c.Count), c.Expected) << c.Why;
}

// Reserved first and last pages with three sub-selections between them.
class ItemsPageControl : public ::testing::Test {
protected:
  // The reserved pages must be there first, since AddPage inserts before the last one: A, B and C
  // land on 1, 2 and 3 and push + to 4. C, added last, is active when a test starts.
  ItemsPageControl() {
    FPages.addTab(new QLabel("first"), "Overview");
    FPages.addTab(new QLabel("last"), "+");
    for (const char* caption : {"A", "B", "C"})
      FPages.AddPage(caption);
    FPages.resize(600, 200);
    FPages.show();
  }

  QString Captions() const {
    QStringList captions;
    for (int i = 0; i < FPages.count(); ++i)
      captions << FPages.tabText(i);
    return captions.join(QLatin1Char(' '));
  }

  // Declared before FPages, so it is built first and still exists while the pages are destroyed.
  test::TScriptedUser FUser;
  TItemsPageControl FPages;
};

TEST_F(ItemsPageControl, NewPagesGoBetweenTheReservedOnesAndBecomeActive) {
  // Created after the fixture's own AddPage calls, so only the one for D is counted.
  QSignalSpy added(&FPages, &TItemsPageControl::pageAdded);
  TFrameSheet* sheet = FPages.AddPage("D");
  EXPECT_EQ(Captions(), "Overview A B C D +");
  EXPECT_EQ(FPages.currentWidget(), sheet);
  EXPECT_EQ(added.count(), 1);
}

TEST_F(ItemsPageControl, AFocusOnThePageInViewStaysWithThePageControlWhenAPageIsAdded) {
  // The new page is empty; the focus is not searched for along the window's focus chain.
  auto* edit = new QLineEdit(FPages.currentWidget());
  edit->show();
  edit->setFocus();
  ASSERT_EQ(FPages.window()->focusWidget(), edit);
  TFrameSheet* sheet = FPages.AddPage("D");
  EXPECT_EQ(FPages.currentWidget(), sheet);
  QWidget* focus = FPages.window()->focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus == &FPages || FPages.isAncestorOf(focus));
  EXPECT_FALSE(sheet->isAncestorOf(focus));
  EXPECT_NE(focus, edit);
}

TEST_F(ItemsPageControl, DeletingTheActivePageShowsTheOneBeforeOrAfterIt) {
  FUser->Answers = {true, true};
  FPages.setCurrentIndex(3);
  EXPECT_TRUE(FPages.DeletePage(3));
  EXPECT_EQ(Captions(), "Overview A B +");
  EXPECT_EQ(FPages.currentIndex(), 2) << "tab 3 goes: tab 2";
  ASSERT_FALSE(FUser->Messages.empty());
  EXPECT_EQ(FUser->Messages[0].Text, "Are you sure you want to delete: C?");

  FPages.setCurrentIndex(1);
  EXPECT_TRUE(FPages.DeletePage(1));
  EXPECT_EQ(Captions(), "Overview B +");
  // B slides from index 2 to 1 when A goes, so the caption is what tells the pages apart.
  EXPECT_EQ(FPages.tabText(FPages.currentIndex()), "B") << "tab 1 goes: the following one";
}

TEST_F(ItemsPageControl, NoOrAVetoKeepsThePage) {
  FPages.setCurrentIndex(2);
  EXPECT_FALSE(FPages.DeletePage(2)) << "No (the safe answer)";
  EXPECT_EQ(Captions(), "Overview A B C +");

  FUser->Answers = {true};
  // -1 stands for never asked and -2 for asked without a sheet, so the 2 expected below proves
  // both the call and its sheet.
  int askedIndex = -1;
  FPages.OnPageDelete = [&askedIndex](TFrameSheet* Sheet, int Index, bool& Allow) {
    askedIndex = Sheet != nullptr ? Index : -2;
    Allow = false;
  };
  EXPECT_TRUE(FPages.DeletePage(2)) << "the user said Yes, so true even though the screen refused";
  EXPECT_EQ(askedIndex, 2);
  EXPECT_EQ(Captions(), "Overview A B C +");

  FUser->Answers = {true};
  // With the veto gone, only the reservation can keep page 0.
  FPages.OnPageDelete = nullptr;
  EXPECT_TRUE(FPages.DeletePage(0));
  EXPECT_EQ(Captions(), "Overview A B C +") << "a reserved page never goes";
}

TEST_F(ItemsPageControl, RenamingAsksForTheNameOfTheActiveMiddleTab) {
  QSignalSpy renamed(&FPages, &TItemsPageControl::tabTextChanged);
  FPages.setCurrentIndex(2);
  FUser->Texts = {std::string("Suction line")};
  const QRect tab = FPages.tabBar()->tabRect(2);
  test::DoubleClick(FPages.tabBar(), tab.center());
  EXPECT_EQ(FPages.tabText(2), "Suction line");
  EXPECT_EQ(renamed.count(), 1);
  ASSERT_FALSE(FUser->Messages.empty());
  EXPECT_EQ(FUser->Messages.back().Title, "Change name");
  EXPECT_EQ(FUser->Messages.back().Text, "Name:|B") << "the prompt, prefilled with the old name";

  FPages.setCurrentIndex(0);
  // The rename above left its prompt in Messages, so a refusal shows as a count that does not
  // grow.
  const std::size_t asked = FUser->Messages.size();
  QTest::mouseClick(FPages.tabBar(), Qt::RightButton, {}, FPages.tabBar()->tabRect(0).center());
  EXPECT_EQ(FUser->Messages.size(), asked) << "the reserved first tab offers no renaming";

  FPages.setCurrentIndex(1);
  FPages.OnBeforeTextChange = [](int, bool& Allow) { Allow = false; };
  QTest::mouseClick(FPages.tabBar(), Qt::RightButton, {}, FPages.tabBar()->tabRect(1).center());
  EXPECT_EQ(FUser->Messages.size(), asked) << "the screen refused";
  EXPECT_EQ(FPages.tabText(1), "A");
}

TEST_F(ItemsPageControl, ADragCannotMoveTheReservedPagesAwayFromTheEnds) {
  QTest::mousePress(FPages.tabBar(), Qt::LeftButton, {}, FPages.tabBar()->tabRect(2).center());
  // Unrestrained, the two moves would give B + Overview A C. With Overview put back in front and +
  // at the end, B A C remains between them.
  FPages.tabBar()->moveTab(2, 0);
  FPages.tabBar()->moveTab(4, 1);
  QTest::mouseRelease(FPages.tabBar(), Qt::LeftButton, {}, FPages.tabBar()->tabRect(1).center());
  EXPECT_EQ(Captions(), "Overview B A C +") << "the dragged page stays where it went, the reserved ones at the ends";

  FPages.tabBar()->moveTab(1, 3);
  EXPECT_EQ(Captions(), "Overview A C B +") << "the middle pages move freely";
}

TEST_F(ItemsPageControl, ClearPagesKeepsTheReservedOnes) {
  FPages.ClearPages();
  EXPECT_EQ(Captions(), "Overview +");
  FPages.SetFirstAndLastPageReserved(false);
  FPages.ClearPages();
  EXPECT_EQ(FPages.count(), 0);
}

TEST(FrameSheet, HoldsItsFrame) {
  TFrameSheet sheet;
  QPointer<QLabel> frame = new QLabel("screen");
  sheet.SetClientFrame(frame);
  EXPECT_EQ(sheet.ClientFrame(), frame.data());
  EXPECT_EQ(frame->parentWidget(), &sheet);
  sheet.SetClientFrame(new QLabel("other"));
  // No events are processed after the replacement, so the old frame must be deleted at once;
  // deleteLater() would leave the pointer set here.
  EXPECT_TRUE(frame.isNull()) << "a replaced frame is freed";
}

} // namespace
} // namespace fp
