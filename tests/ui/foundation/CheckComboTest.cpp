/*
 * Exercises a drop-down with check boxes on two levels: first the presenter alone, with clicks
 * passed in as a row and a state, then the Qt widget that owns such a presenter and has to mirror
 * it in a list box and an edit. The tests follow one loop: a refill or a click changes the checks,
 * the presenter derives the text from them, and closing the list settles an empty choice. A
 * leading "All" entry changes these rules, so lists with and without it are tested apart. Row
 * numbers count "All" as row 0 wherever it is present.
 */
#include "ui/foundation/CheckCombo.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace fp {
namespace {

// "All" and three refrigerants, everything checked, as a filter starts.
class CheckedCombo : public ::testing::Test {
protected:
  // The callback is connected before the refill, so anything the refill reports lands in the
  // counter and is wiped by the reset at the end. The lambda appends three names behind the "All"
  // that the refill supplies, which gives the rows 0 All, 1 R134a, 2 R404A and 3 R744 used by the
  // tests.
  CheckedCombo() {
    FCombo.OnChange = [this] { ++FChanges; };
    RefillCheckedCombo(FCombo, [](std::vector<std::string>& Items) {
      Items.insert(Items.end(), {"R134a", "R404A", "R744"});
    });
    // Without this reset the exact count of two changes in the first test would depend on how
    // often a refill reports.
    FChanges = 0;
  }

  TCheckedComboPresenter FCombo{','};
  int FChanges = 0;
};

TEST_F(CheckedCombo, AllStandsForEverything) {
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
  EXPECT_EQ(FCombo.CheckedCount(), 1) << "All counts as one";

  // Row 2 is R404A. Its click also takes the check off row 0, so rows 1 and 3 remain and the count
  // goes from one to two although fewer boxes are checked.
  FCombo.ItemClicked(2, false);
  EXPECT_FALSE(FCombo.GetChecked(0)) << "unchecking any item clears All";
  EXPECT_EQ(FCombo.DisplayText(), "R134a,R744");
  EXPECT_EQ(FCombo.CheckedCount(), 2);

  FCombo.ItemClicked(0, true);
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
  // One report for each of the two clicks, although both changed the checks of several rows.
  EXPECT_EQ(FChanges, 2);
}

// An empty choice is allowed while the list is open, so that a user can clear everything and then
// pick. It is CloseUp that turns it back into "All"; the click itself leaves the text empty.
TEST_F(CheckedCombo, NothingCheckedFallsBackToAllWhenTheListCloses) {
  FCombo.ItemClicked(0, false);
  EXPECT_TRUE(FCombo.NoneChecked());
  EXPECT_EQ(FCombo.DisplayText(), "");
  FCombo.CloseUp();
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
}

// Row 3 is checked before row 1, yet R134a comes first: with "All" in the list the text follows
// the rows, not the clicks.
TEST_F(CheckedCombo, AClickRebuildsTheTextInItemOrder) {
  FCombo.ItemClicked(0, false);
  FCombo.ItemClicked(3, true);
  FCombo.ItemClicked(1, true);
  EXPECT_EQ(FCombo.DisplayText(), "R134a,R744");
  EXPECT_EQ(FCombo.GetText(), "R134a,R744");
}

TEST(CheckedComboWithoutAll, ShowsTheChecksInCheckOrderOrSorted) {
  TCheckedComboPresenter combo(';');
  combo.SetAllIsFirst(false);
  combo.SetItems({"a", "b", "c"});
  // Row 1 is checked before row 0, so the text without sorting reads "b;a".
  combo.ItemClicked(1, true);
  combo.ItemClicked(0, true);
  EXPECT_EQ(combo.DisplayText(), "b;a");
  // Sorting affects the displayed text alone: GetText further down still gives b before a while
  // sorting is on. The quotes likewise go around each item and not around the whole text.
  combo.SetSortDisplay(true);
  EXPECT_EQ(combo.DisplayText(), "a;b");
  combo.SetQuoteStyle(TCHBQuoteStyle::qsSingle);
  EXPECT_EQ(combo.GetText(), "'b';'a'");
  combo.SetQuoteStyle(TCHBQuoteStyle::qsDouble);
  EXPECT_EQ(combo.GetText(), "\"b\";\"a\"");
  combo.ItemClicked(1, false);
  EXPECT_EQ(combo.GetText(), "\"a\"");
  EXPECT_EQ(combo.CheckedCount(), 1);
  // Checking everything at once gives the item order, whatever was checked before.
  combo.SetCheckedAll();
  combo.SetQuoteStyle(TCHBQuoteStyle::qsNone);
  EXPECT_EQ(combo.GetText(), "a;b;c");
  combo.SetEmptyValue("(none)");
  combo.UnCheckAll();
  EXPECT_EQ(combo.DisplayText(), "(none)");
}

TEST_F(CheckedCombo, DropDownLinesStayBetweenSixAndFifty) {
  EXPECT_EQ(FCombo.DropDownLines(), 6) << "a refill with four items leaves six";
  // Values outside 6 to 50 are ignored, not clamped: 51 leaves the old 6 standing where clamping
  // would give 50.
  FCombo.SetDropDownLines(5);
  EXPECT_EQ(FCombo.DropDownLines(), 6);
  FCombo.SetDropDownLines(51);
  EXPECT_EQ(FCombo.DropDownLines(), 6);
  FCombo.SetDropDownLines(12);
  EXPECT_EQ(FCombo.DropDownLines(), 12);
}

TEST_F(CheckedCombo, ARefillKeepsThePicksThatAreStillThere) {
  FCombo.ItemClicked(0, false);
  FCombo.ItemClicked(2, true);
  FCombo.ItemClicked(3, true);
  // Five rows result, "All" included. R290 and R1234yf arrive unchecked, which is why "All" stays
  // clear although both earlier picks survive.
  RefillCheckedCombo(FCombo, [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"R290", "R404A", "R744", "R1234yf"});
  });
  EXPECT_EQ(FCombo.Items().size(), 5U);
  EXPECT_EQ(FCombo.DisplayText(), "R404A,R744");
  EXPECT_FALSE(FCombo.GetChecked(0));

  RefillCheckedCombo(FCombo, [](std::vector<std::string>& Items) { Items.push_back("R32"); });
  EXPECT_TRUE(FCombo.AllChecked()) << "none of the picks is left: all";
  EXPECT_EQ(FCombo.DisplayText(), "All");
}

TEST(CheckedComboBox, TheListBoxDrivesThePresenterAndShowsItsChecks) {
  TCheckedComboBox box;
  // The spy listens before the refill, so a signal from filling the list would be counted too;
  // that is why the count below is checked as a minimum.
  QSignalSpy changes(&box, &TCheckedComboBox::changed);
  RefillCheckedCombo(box.Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"R134a", "R744"});
  });
  ASSERT_EQ(box.ListBox()->count(), 3);
  EXPECT_EQ(box.Edit()->text(), "All");

  // Setting the state of an item stands in for a click on its box. The presenter must receive it,
  // and its answer must come back into the other rows and the edit.
  box.ListBox()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(box.ListBox()->item(2)->checkState(), Qt::Unchecked) << "unchecking All unchecks every box";
  EXPECT_EQ(box.Edit()->text(), "");
  box.ListBox()->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(box.Edit()->text(), "R744");
  EXPECT_GE(changes.count(), 2);

  // R744 was the last checked row, so the list now opens with nothing checked and closing it has
  // something to repair.
  box.ListBox()->item(2)->setCheckState(Qt::Unchecked);
  box.DropDown();
  EXPECT_TRUE(box.IsDroppedDown());
  box.CloseUp();
  EXPECT_FALSE(box.IsDroppedDown());
  EXPECT_EQ(box.Edit()->text(), "All") << "closing with nothing checked checks all";
  EXPECT_EQ(box.ListBox()->item(1)->checkState(), Qt::Checked);
}

// A list without "All" offers "Select all" and "Deselect all" on its right-click menu; a list with
// "All" first has its own check box for that and no menu.
TEST(CheckedComboBox, AListWithoutAllChecksAndUnchecksEverythingFromItsMenu) {
  TCheckedComboBox box;
  box.Presenter().SetAllIsFirst(false);
  box.Presenter().SetItems({"400 V 3~", "230 V 1~", "460 V 3~"});
  // Connected after the items are set, so the count of two below is exact: one signal for each
  // menu action, not one for each of the three rows.
  QSignalSpy changes(&box, &TCheckedComboBox::changed);
  box.resize(150, 24);
  box.show();
  box.DropDown();
  const QPoint inList = box.ListBox()->visualItemRect(box.ListBox()->item(1)).center();
  // The signal is emitted directly in place of a right click. Its handler must return while the
  // menu is open, as the lines below inspect and trigger the visible menu; a blocking QMenu::exec
  // would hold the test here.
  emit box.ListBox()->customContextMenuRequested(inList);
  QMenu* menu = box.SelectionMenu();
  ASSERT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "Select all");
  EXPECT_EQ(menu->actions()[1]->text(), "Deselect all");

  menu->actions()[0]->trigger();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(box.ListBox()->item(i)->checkState(), Qt::Checked) << i;
  const std::string d(1, box.Presenter().Delimit());
  EXPECT_EQ(box.Edit()->text().toStdString(), "400 V 3~" + d + "230 V 1~" + d + "460 V 3~");
  menu->actions()[1]->trigger();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(box.ListBox()->item(i)->checkState(), Qt::Unchecked) << i;
  EXPECT_EQ(box.Edit()->text(), "");
  EXPECT_EQ(changes.count(), 2);
  // Hidden first, so that the last visibility check can tell whether the second request opened the
  // menu again.
  menu->hide();

  // The menu pointer from before is still in use, so a new caption has to reach the existing
  // action.
  box.SetCapSelectAll("Check every supply");
  EXPECT_EQ(menu->actions()[0]->text(), "Check every supply");
  box.Presenter().SetAllIsFirst(true);
  emit box.ListBox()->customContextMenuRequested(inList);
  EXPECT_FALSE(menu->isVisible()) << "with All first there is no menu";
  box.CloseUp();
}

TEST(CheckedComboBox, NearTheBottomOfTheScreenTheListOpensAbove) {
  TCheckedComboBox box;
  RefillCheckedCombo(box.Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"a", "b", "c", "d"});
  });
  box.resize(150, 24);
  const QRect screen = box.screen()->availableGeometry();
  // A box 24 pixels high placed here leaves about 17 pixels beneath it, too few for a list of five
  // rows.
  box.move(screen.left() + 10, screen.bottom() - 40);
  box.show();
  box.DropDown();
  const QWidget* list = box.ListBox()->window();
  // Both sides are screen coordinates. QRect::bottom is the last row inside the rectangle, so a
  // list ending at the box's first pixel row still passes.
  EXPECT_LT(list->geometry().bottom(), box.mapToGlobal(QPoint(0, 0)).y() + 1);
  box.CloseUp();
  // The list is closed before the move and opened again after it, since its side is tested at the
  // moment of opening.
  box.move(screen.left() + 10, screen.top() + 10);
  box.DropDown();
  EXPECT_GE(list->geometry().top(), box.mapToGlobal(QPoint(0, box.height())).y()) << "with room: below";
  box.CloseUp();
}

} // namespace
} // namespace fp
