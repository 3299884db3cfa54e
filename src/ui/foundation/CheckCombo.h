#pragma once
// A read-only combo box that drops down check boxes, so that the engineer picks any subset of a
// list (refrigerants, power supplies, compressor types); the closed box shows the picked texts
// joined by the list separator. In this program the first item is "All": checking it checks
// everything, unchecking any other item clears it, and nothing checked falls back to all when the
// list closes. The rules live in a presenter that tests drive without a window.

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QMenu;
class QListWidgetItem;
class QAction;
class QToolButton;

namespace fp {

enum class TCHBQuoteStyle { qsNone, qsSingle, qsDouble };

class TCheckedComboPresenter {
public:
  explicit TCheckedComboPresenter(char Delimit);

  // A new item list: every check and the display text are cleared; no change is told.
  void SetItems(std::vector<std::string> Items);
  const std::vector<std::string>& Items() const { return FItems; }
  bool GetChecked(int Index) const;
  // Sets one item's check without the "All" rules; an index past the end is ignored.
  void SetChecked(int Index, bool Checked);
  bool AllChecked() const;
  bool NoneChecked() const;
  // With AllIsFirst the display text becomes "All" (one counted check).
  void CheckAll();
  void UnCheckAll();
  // The popup commands of a list without "All": every item, the first included, joined.
  void SetCheckedAll();
  void Clear();
  void RuntimeInitialize() { CheckAll(); }
  // The user clicked the check box of Index, which now shows Checked: the "All" rules apply.
  void ItemClicked(int Index, bool Checked);
  // The list closes: with AllIsFirst, nothing checked means all.
  void CloseUp();

  // The checked texts in check order, quoted by QuoteStyle.
  std::string GetText() const;
  // What the closed box shows: the checked items as ItemCaption writes them.
  std::string DisplayText() const;
  // An item as the list and the closed box show it.
  std::string ItemText(const std::string& Item) const { return ItemCaption ? ItemCaption(Item) : Item; }
  int CheckedCount() const { return FCheckedCount; }
  char Delimit() const { return FDelimit; }
  void SetDelimit(char Value) { FDelimit = Value; }
  bool AllIsFirst() const { return FAllIsFirst; }
  void SetAllIsFirst(bool Value) { FAllIsFirst = Value; }
  bool SortDisplay() const { return FSortDisplay; }
  void SetSortDisplay(bool Value) { FSortDisplay = Value; }
  TCHBQuoteStyle QuoteStyle() const { return FQuoteStyle; }
  void SetQuoteStyle(TCHBQuoteStyle Value) { FQuoteStyle = Value; }
  const std::string& EmptyValue() const { return FEmptyValue; }
  void SetEmptyValue(std::string Value) { FEmptyValue = std::move(Value); }
  int DropDownLines() const { return FDropDownLines; }
  // Values outside 6..50 are ignored.
  void SetDropDownLines(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value) { FColumns = Value; }

  // Told after every change of the checks by the user or the program (not by SetItems).
  std::function<void()> OnChange;
  // Told when the check boxes must show the presenter's checks again.
  std::function<void()> OnChecksChanged;
  // How an item reads on the screen, where the items are keys the filter compares (a catalogue's
  // series shown in the user's language); unset, an item reads as it stands. GetText stays with
  // the items themselves.
  std::function<std::string(const std::string&)> ItemCaption;

private:
  std::vector<std::string> Parts() const;
  void AddText(const std::string& Text);
  void RemoveText(const std::string& Text);
  // One item's check with its text and the count, no rules.
  void CheckOne(std::size_t Index, bool Checked);
  void Changed();

  std::vector<std::string> FItems;
  std::vector<bool> FChecked;
  std::string FStrResult;
  int FCheckedCount = 0;
  char FDelimit;
  bool FAllIsFirst = true;
  bool FSortDisplay = false;
  TCHBQuoteStyle FQuoteStyle = TCHBQuoteStyle::qsNone;
  std::string FEmptyValue;
  int FDropDownLines = 6;
  int FColumns = 0;
};

// Refills Combo with "All" and the items Fill adds, keeping the user's checks of texts that are
// still there (all checked when none is left, or when all were checked).
void RefillCheckedCombo(TCheckedComboPresenter& Combo, const std::function<void(std::vector<std::string>&)>& Fill);

class TCheckedComboBox : public QWidget {
  Q_OBJECT
public:
  explicit TCheckedComboBox(QWidget* Parent = nullptr);
  ~TCheckedComboBox() override;

  TCheckedComboPresenter& Presenter() { return FPresenter; }
  // Opens the list below the box (above it when it would leave the screen).
  void DropDown();
  void CloseUp();
  bool IsDroppedDown() const;
  QListWidget* ListBox() const { return FListBox; }
  // The list's right-click menu with "Select all" and "Deselect all"; it opens only on a list
  // without "All" (the presenter's AllIsFirst off).
  QMenu* SelectionMenu() const { return FSelectionMenu; }
  // The captions of its two commands.
  void SetCapSelectAll(const QString& Caption);
  void SetCapDeSelectAll(const QString& Caption);
  QLineEdit* Edit() const { return FEdit; }
  QToolButton* Button() const { return FButton; }

signals:
  void changed();
  void closedUp();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void ShowChecks();
  void Refresh();
  void ItemChanged(QListWidgetItem* Item);
  void ButtonClicked();
  void ListMenuRequested(const QPoint& At);

  TCheckedComboPresenter FPresenter;
  QLineEdit* FEdit = nullptr;
  QToolButton* FButton = nullptr;
  QFrame* FPopup = nullptr;
  QListWidget* FListBox = nullptr;
  QMenu* FSelectionMenu = nullptr;
  QAction* FSelectAll = nullptr;
  QAction* FDeSelectAll = nullptr;
  // The click that closed the list landed on the button: it must not open it again.
  bool FClosedOnButton = false;
  bool FShowing = false;
};

} // namespace fp
