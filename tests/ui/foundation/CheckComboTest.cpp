#include "ui/foundation/CheckCombo.h"

#include <QLineEdit>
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
  CheckedCombo() {
    FCombo.OnChange = [this] { ++FChanges; };
    RefillCheckedCombo(FCombo, [](std::vector<std::string>& Items) {
      Items.insert(Items.end(), {"R134a", "R404A", "R744"});
    });
    FChanges = 0;
  }

  TCheckedComboPresenter FCombo{','};
  int FChanges = 0;
};

TEST_F(CheckedCombo, AllStandsForEverything) {
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
  EXPECT_EQ(FCombo.CheckedCount(), 1) << "All counts as one";

  FCombo.ItemClicked(2, false);
  EXPECT_FALSE(FCombo.GetChecked(0)) << "unchecking any item clears All";
  EXPECT_EQ(FCombo.DisplayText(), "R134a,R744");
  EXPECT_EQ(FCombo.CheckedCount(), 2);

  FCombo.ItemClicked(0, true);
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
  EXPECT_EQ(FChanges, 2);
}

TEST_F(CheckedCombo, NothingCheckedFallsBackToAllWhenTheListCloses) {
  FCombo.ItemClicked(0, false);
  EXPECT_TRUE(FCombo.NoneChecked());
  EXPECT_EQ(FCombo.DisplayText(), "");
  FCombo.CloseUp();
  EXPECT_TRUE(FCombo.AllChecked());
  EXPECT_EQ(FCombo.DisplayText(), "All");
}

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
  combo.ItemClicked(1, true);
  combo.ItemClicked(0, true);
  EXPECT_EQ(combo.DisplayText(), "b;a");
  combo.SetSortDisplay(true);
  EXPECT_EQ(combo.DisplayText(), "a;b");
  combo.SetQuoteStyle(TCHBQuoteStyle::qsSingle);
  EXPECT_EQ(combo.GetText(), "'b';'a'");
  combo.SetQuoteStyle(TCHBQuoteStyle::qsDouble);
  EXPECT_EQ(combo.GetText(), "\"b\";\"a\"");
  combo.ItemClicked(1, false);
  EXPECT_EQ(combo.GetText(), "\"a\"");
  EXPECT_EQ(combo.CheckedCount(), 1);
  combo.SetCheckedAll();
  combo.SetQuoteStyle(TCHBQuoteStyle::qsNone);
  EXPECT_EQ(combo.GetText(), "a;b;c");
  combo.SetEmptyValue("(none)");
  combo.UnCheckAll();
  EXPECT_EQ(combo.DisplayText(), "(none)");
}

TEST_F(CheckedCombo, DropDownLinesStayBetweenSixAndFifty) {
  EXPECT_EQ(FCombo.DropDownLines(), 6) << "a refill with four items leaves six";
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
  QSignalSpy changes(&box, &TCheckedComboBox::changed);
  RefillCheckedCombo(box.Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"R134a", "R744"});
  });
  ASSERT_EQ(box.ListBox()->count(), 3);
  EXPECT_EQ(box.Edit()->text(), "All");

  box.ListBox()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(box.ListBox()->item(2)->checkState(), Qt::Unchecked) << "unchecking All unchecks every box";
  EXPECT_EQ(box.Edit()->text(), "");
  box.ListBox()->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(box.Edit()->text(), "R744");
  EXPECT_GE(changes.count(), 2);

  box.ListBox()->item(2)->setCheckState(Qt::Unchecked);
  box.DropDown();
  EXPECT_TRUE(box.IsDroppedDown());
  box.CloseUp();
  EXPECT_FALSE(box.IsDroppedDown());
  EXPECT_EQ(box.Edit()->text(), "All") << "closing with nothing checked checks all";
  EXPECT_EQ(box.ListBox()->item(1)->checkState(), Qt::Checked);
}

TEST(CheckedComboBox, NearTheBottomOfTheScreenTheListOpensAbove) {
  TCheckedComboBox box;
  RefillCheckedCombo(box.Presenter(), [](std::vector<std::string>& Items) {
    Items.insert(Items.end(), {"a", "b", "c", "d"});
  });
  box.resize(150, 24);
  const QRect screen = box.screen()->availableGeometry();
  box.move(screen.left() + 10, screen.bottom() - 40);
  box.show();
  box.DropDown();
  const QWidget* list = box.ListBox()->window();
  EXPECT_LT(list->geometry().bottom(), box.mapToGlobal(QPoint(0, 0)).y() + 1);
  box.CloseUp();
  box.move(screen.left() + 10, screen.top() + 10);
  box.DropDown();
  EXPECT_GE(list->geometry().top(), box.mapToGlobal(QPoint(0, box.height())).y()) << "with room: below";
  box.CloseUp();
}

} // namespace
} // namespace fp
