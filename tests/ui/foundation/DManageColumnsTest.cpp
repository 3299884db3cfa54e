// The manage-columns dialog over a small handler of five columns: nominal size, pressure drop,
// saturation drop (not on a transcritical high-pressure line), velocity (hidden by default) and
// maximum working pressure.

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/CResultColumns.h"
#include "ui/foundation/DManageColumns.h"

namespace fp {
namespace {

using K = TResultColumnKind;

// A copy of what the tests compare in a column. Because it holds values and no pointers, a state
// taken earlier stays as it was while the handler changes.
struct TColumnState {
  std::string Name;
  int SortOrder;
  bool Visible;
  bool operator==(const TColumnState&) const = default;
};

// Lets a failed comparison print readable states such as "NS/0/shown" in place of raw bytes. It
// stands in the namespace of the struct so that the test library can find it.
std::ostream& operator<<(std::ostream& Out, const TColumnState& State) {
  return Out << State.Name << "/" << State.SortOrder << "/" << (State.Visible ? "shown" : "hidden");
}

class ManageColumns : public ::testing::Test {
protected:
  // Numbers run from 1 for the ID and from 0 for the position. DTsat is the one column with a
  // validator, so it alone comes and goes with Enable, and Velocity is the one that starts hidden.
  // The tests rely on both.
  ManageColumns() : Handler("Test") {
    Add(1, 0, TColumnValidator::cvNone, K::rcNS, true, "NS");
    Add(2, 1, TColumnValidator::cvNone, K::rcDP, true, "DP");
    Add(3, 2, TColumnValidator::cvDTsat, K::rcDTSat, true, "DTsat");
    Add(4, 3, TColumnValidator::cvNone, K::rcVelocityIn, false, "Velocity");
    Add(5, 4, TColumnValidator::cvNone, K::rcMaxWorkingPressure, true, "PS");
    Handler.SortColumns();
  }

  void Add(int ID, int Order, TColumnValidator Validator, K Kind, bool Visible, const std::string& Name) {
    Handler.AddColumn(ID, Order, Validator, Kind, Visible).SetColumnName(Name);
  }
  // The saturation drop applies unless the line is a transcritical high-pressure one.
  void Enable(bool WithDTSat) { Handler.UpdateColumns(TColumnFlags{WithDTSat, false, false, false}); }

  // Reads the columns in the order the handler stores them at that moment. After Accept the
  // handler must be sorted first, or the new positions appear in the old sequence.
  std::vector<TColumnState> State() const {
    std::vector<TColumnState> state;
    for (const auto& column : Handler.ResultColumns())
      state.push_back({column->ColumnName(), column->SortOrder(), column->Visible()});
    return state;
  }
  // Writes each entry as its name followed by "+" when ticked and "-" when not, so order and ticks
  // are compared together.
  std::vector<std::string> Names(const TManageColumnsList& List) const {
    std::vector<std::string> names;
    for (const auto& entry : List.Entries())
      names.push_back(entry.Name + (entry.Checked ? "+" : "-"));
    return names;
  }

  TColumnHandler Handler;
};

TEST_F(ManageColumns, ListsTheEnabledColumnsInTheHandlersOrderTickedWhenVisible) {
  // Two separate properties are at work: whether a column applies decides if it is listed, and
  // whether it is visible decides its tick. Velocity is hidden and still listed, with "-".
  Enable(true);
  TManageColumnsList list;
  list.SetColumns(&Handler);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}));

  Enable(false);
  // The list is filled again after the flags change, so that it is read from the handler's present
  // state.
  list.SetColumns(&Handler);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"NS+", "DP+", "Velocity-", "PS+"}))
      << "a column that does not apply is not listed";

  // A null handler is accepted and empties the list, including the entries of the handler before
  // it.
  list.SetColumns(nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ManageColumns, UpAndDownSwapWithTheNeighbourAndStopAtTheEnds) {
  struct TCase {
    bool Up;
    int Selected;
    int Expected;  // where the entry stands afterwards
    std::vector<std::string> Order;
    const char* Why;
  };
  const std::vector<TCase> cases{
      {true, 2, 1, {"NS+", "DTsat+", "DP+", "Velocity-", "PS+"}, "up swaps with the entry above"},
      {false, 2, 3, {"NS+", "DP+", "Velocity-", "DTsat+", "PS+"}, "down swaps with the entry below"},
      {true, 0, 0, {"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}, "the first entry cannot go up"},
      {false, 4, 4, {"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}, "the last entry cannot go down"},
      {true, -1, -1, {"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}, "nothing selected moves nothing"},
      {false, -1, -1, {"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}, "nothing selected moves nothing"},
  };
  Enable(true);
  // Each case starts with a new list. The handler is shared between them, which works because
  // moves stay inside the list until it is accepted.
  for (const TCase& c : cases) {
    TManageColumnsList list;
    list.SetColumns(&Handler);
    EXPECT_EQ(c.Up ? list.MoveUp(c.Selected) : list.MoveDown(c.Selected), c.Expected) << c.Why;
    EXPECT_EQ(Names(list), c.Order) << c.Why;
  }
  EXPECT_EQ(State()[0].Name, "NS") << "moving in the list leaves the handler as it was";
}

TEST_F(ManageColumns, OkTurnsListPositionsAndTicksIntoTheHandlersOrderAndVisibility) {
  // A transcritical discharge line: the saturation drop is not listed and keeps its place.
  Enable(false);
  TManageColumnsList list;
  list.SetColumns(&Handler);
  // MoveUp returns the entry's new row, so the calls can be nested: 2 to 1, then 1 to 0. The four
  // listed entries are then Velocity, NS, DP, PS, which makes row 3 below the working pressure.
  list.MoveUp(list.MoveUp(2));  // the velocity to the top
  list.SetChecked(0, true);     // ... and shown
  list.SetChecked(3, false);    // the working pressure hidden
  list.Accept();
  // Accept has noted the positions but not reordered the columns, so the velocity is still found
  // at its old index 3 here.
  EXPECT_EQ(Handler.ResultColumns()[3].TempIndex(), 0) << "the velocity's list position";
  Handler.SortColumns();
  // The unlisted DTsat stays right behind DP. As the velocity now stands ahead of both, its number
  // goes from 2 to 3, and PS, at row 3 in the list, ends at 4.
  EXPECT_EQ(State(), (std::vector<TColumnState>{{"Velocity", 0, true},
                                                {"NS", 1, true},
                                                {"DP", 2, true},
                                                {"DTsat", 3, true},
                                                {"PS", 4, false}}));
}

TEST_F(ManageColumns, DefaultRestoresTheDefaultOrderAndVisibilityOfTheListedColumns) {
  // The user's earlier choice: the velocity first and shown, the working pressure hidden, the
  // saturation drop hidden while it applied.
  Enable(true);
  TManageColumnsList earlier;
  earlier.SetColumns(&Handler);
  // Three moves take the velocity from row 3 to row 0. The list is then Velocity, NS, DP, DTsat,
  // PS, so rows 3 and 4 below are the saturation drop and the working pressure.
  earlier.MoveUp(earlier.MoveUp(earlier.MoveUp(3)));
  earlier.SetChecked(0, true);
  earlier.SetChecked(3, false);
  earlier.SetChecked(4, false);
  earlier.Accept();
  Handler.SortColumns();
  ASSERT_EQ(State()[0], (TColumnState{"Velocity", 0, true}));

  // Now on a line without the saturation drop: Default touches only what is listed.
  Enable(false);
  TManageColumnsList list;
  list.SetColumns(&Handler);
  // Neither Accept nor SortColumns follows: restoring writes to the handler directly and leaves it
  // sorted. The defaults 0, 1, 3 and 4 of the listed columns meet DTsat's 3, and renumbering in
  // sequence turns the velocity's 3 into 2.
  list.RestoreDefaults();
  // The unlisted saturation drop keeps its hidden state and its own position 3, which it now
  // shares with the velocity's default position (the velocity stood before it).
  EXPECT_EQ(State(), (std::vector<TColumnState>{{"NS", 0, true},
                                                {"DP", 1, true},
                                                {"Velocity", 2, false},
                                                {"DTsat", 3, false},
                                                {"PS", 4, true}}));
}

// ---- the dialog ----

class ManageColumnsDialog : public ManageColumns {
protected:
  // The base class has filled the handler by now, so the dialog is given a complete set of
  // columns.
  ManageColumnsDialog() {
    Enable(true);
    Dialog.SetColumns(&Handler);
  }
  // Looked up by row on each call, so no test keeps an item pointer across a move that may rebuild
  // the rows.
  QListWidgetItem* Item(int Row) const { return Dialog.CLBColumns()->item(Row); }
  // Reads the widget and not the list behind it, in the same notation as Names, so a display that
  // lags behind the list is noticed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (int row = 0; row < Dialog.CLBColumns()->count(); ++row)
      names.push_back(Item(row)->text().toStdString() + (Item(row)->checkState() == Qt::Checked ? "+" : "-"));
    return names;
  }

  // As a member of the derived class it is destroyed before the handler in the base class, whose
  // address it was given.
  TManageColumnsDlg Dialog;
};

TEST_F(ManageColumnsDialog, ShowsTheListAndMovesTheSelectedEntry) {
  EXPECT_EQ(Dialog.windowTitle(), "Manage Columns");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"NS+", "DP+", "DTsat+", "Velocity-", "PS+"}));
  QTest::mouseClick(Dialog.BtnUp(), Qt::LeftButton);
  EXPECT_EQ(Shown()[0], "NS+") << "nothing selected: nothing moves";

  Dialog.CLBColumns()->setCurrentRow(3);
  QTest::mouseClick(Dialog.BtnUp(), Qt::LeftButton);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"NS+", "DP+", "Velocity-", "DTsat+", "PS+"}));
  EXPECT_EQ(Dialog.CLBColumns()->currentRow(), 2) << "the moved entry stays selected";
  // The first two clicks take the velocity from row 2 to 3 and on to 4. The third finds it on the
  // last row and changes nothing, so the selection has to follow the entry each time.
  QTest::mouseClick(Dialog.BtnDown(), Qt::LeftButton);
  QTest::mouseClick(Dialog.BtnDown(), Qt::LeftButton);
  QTest::mouseClick(Dialog.BtnDown(), Qt::LeftButton);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"NS+", "DP+", "DTsat+", "PS+", "Velocity-"}));

  Item(4)->setCheckState(Qt::Checked);
  EXPECT_TRUE(Dialog.List().Entries()[4].Checked) << "the tick reaches the list";
}

TEST_F(ManageColumnsDialog, OkAndDefaultAcceptCancelLeavesTheHandlerUnchanged) {
  // Taken before anything is touched; both Cancel and Default are measured against it at the end
  // of their steps.
  const std::vector<TColumnState> before = State();
  Dialog.CLBColumns()->setCurrentRow(1);
  QTest::mouseClick(Dialog.BtnDown(), Qt::LeftButton);
  Item(0)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(Dialog.BtnCancel(), Qt::LeftButton);
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_EQ(State(), before) << "Cancel changes nothing";
  // Accept writes list positions into TempIndex, as an earlier test shows, so -1 in each column
  // means that Cancel did not pass anything on.
  for (const auto& column : Handler.ResultColumns())
    EXPECT_EQ(column->TempIndex(), -1);

  // Filling the dialog again drops the cancelled move and tick, so row 0 is NS once more and
  // ticked.
  Dialog.SetColumns(&Handler);
  Item(0)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(Dialog.BtnOK(), Qt::LeftButton);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  // OK records the choice but leaves the sorting to the caller, as Accept does.
  Handler.SortColumns();
  EXPECT_FALSE(State()[0].Visible) << "OK takes the tick over";

  Dialog.SetColumns(&Handler);
  QTest::mouseClick(Dialog.BtnDefault(), Qt::LeftButton);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted) << "Default closes like OK";
  // NS was hidden by the OK before, so equality here means that Default made it visible again. No
  // sorting call is needed first, in contrast to OK.
  EXPECT_EQ(State(), before);
}

} // namespace
} // namespace fp
