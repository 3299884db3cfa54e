#pragma once
// Which result columns a results grid shows, and in which order: the engineer ticks the columns
// he wants, moves them up and down and takes them over with OK, or goes back to the program's
// own order and choice with Default. Only the columns that apply to the selection at hand are
// listed; the others keep their settings. The list logic is a plain object that the dialog only
// shows; after OK the caller sorts the handler's columns and rebuilds its grid.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace fp {

class TColumnHandler;
class TResultColumn;

// The list of the dialog: one entry per enabled column of the handler, in the handler's order.
class TManageColumnsList {
public:
  struct TEntry {
    TResultColumn* Column = nullptr;  // not owned
    std::string Name;
    bool Checked = false;
  };

  // Lists every enabled column of AColHandler (not owned; may be none) in its current order,
  // ticked when visible. The handler itself is not changed.
  void SetColumns(TColumnHandler* AColHandler);

  const std::vector<TEntry>& Entries() const { return FEntries; }
  int Count() const { return static_cast<int>(FEntries.size()); }
  void SetChecked(int Index, bool Value);
  // The entry at Selected swaps places with the one above (below); answers where the entry
  // stands afterwards. The first entry cannot go up, the last not down, and an index outside the
  // list (nothing selected) moves nothing: the index is answered unchanged.
  int MoveUp(int Selected);
  int MoveDown(int Selected);

  // OK: every listed column takes its list position (from 0) as its position to sort by and its
  // tick as its visibility.
  void Accept();
  // Default: every listed column goes back to its default visibility and loses the user's
  // position, and the handler sorts its columns.
  void RestoreDefaults();

  TColumnHandler* ColumnHandler() const { return FColHandler; }

private:
  TColumnHandler* FColHandler = nullptr;
  std::vector<TEntry> FEntries;
};

class TManageColumnsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TManageColumnsDlg(QWidget* Parent = nullptr);

  // Fills the list from AColHandler before the dialog is shown.
  void SetColumns(TColumnHandler* AColHandler);

  TManageColumnsList& List() { return FList; }
  QListWidget* CLBColumns() const { return FCLBColumns; }
  QToolButton* BtnUp() const { return FBtnUp; }
  QToolButton* BtnDown() const { return FBtnDown; }
  QPushButton* BtnOK() const { return FBtnOK; }
  QPushButton* BtnDefault() const { return FBtnDefault; }
  QPushButton* BtnCancel() const { return FBtnCancel; }

private:
  void FillListBox(int Selected);
  void ItemChanged(QListWidgetItem* Item);
  void Move(bool Up);
  void OkClicked();
  void DefaultClicked();

  TManageColumnsList FList;
  QListWidget* FCLBColumns = nullptr;
  QToolButton* FBtnUp = nullptr;
  QToolButton* FBtnDown = nullptr;
  QPushButton* FBtnOK = nullptr;
  QPushButton* FBtnDefault = nullptr;
  QPushButton* FBtnCancel = nullptr;
  bool FFilling = false;
};

} // namespace fp
