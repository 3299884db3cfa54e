#pragma once
// The page control in which an application screen keeps its sub-selections, one tab per
// selection screen, edited on the tab strip itself: the close mark deletes a tab after a question,
// a right click or a double click renames it, and tabs can be dragged into another order. The
// first and the last page may be reserved: they stay in place and cannot be deleted or renamed.
// (Not the main window's tab of a selection screen, which is a class of its own.)

#include <QPointer>
#include <QTabWidget>

#include <functional>

namespace fp {

// A tab of the page control holding one sub-selection screen.
class TFrameSheet : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSheet(QWidget* Parent = nullptr);

  QWidget* ClientFrame() const { return FClientFrame; }
  // Shows Frame on the sheet, which takes it over.
  void SetClientFrame(QWidget* Frame);

private:
  QPointer<QWidget> FClientFrame;
};

// The page to show after deleting the page at Index (the active page is Active, of Count pages):
// page 2 for Index 1, Index - 1 from 2 on, page 1 for page 0 (none with fewer than two pages),
// when the active page goes; otherwise the active page stays. -1 for none.
int PageToShowAfterDelete(int Index, int Active, int Count);

class TItemsPageControl : public QTabWidget {
  Q_OBJECT
public:
  using TBeforeTextChangeEvent = std::function<void(int TabIndex, bool& AllowChange)>;
  using TPageDeleteEvent = std::function<void(TFrameSheet* SheetToDelete, int TabIndex, bool& AllowDelete)>;

  explicit TItemsPageControl(QWidget* Parent = nullptr);

  // A new sheet with Caption, before the last page when the pages are reserved (else at the end),
  // made the active page.
  TFrameSheet* AddPage(const QString& Caption);
  // Asks "Are you sure you want to delete: <caption>?"; after Yes deletes the page when it may go
  // and OnPageDelete does not refuse. True when the user answered Yes.
  bool DeletePage(int Index);
  // Renames the active tab with the name the user types.
  void ChangeTabCaption();
  // Frees all pages, or all between the reserved first and last.
  void ClearPages();
  TFrameSheet* Sheet(int Index) const;

  bool MoveTabs() const { return FMoveTabs; }
  void SetMoveTabs(bool Value);
  bool EditTabCaption() const { return FEditTabCaption; }
  void SetEditTabCaption(bool Value) { FEditTabCaption = Value; }
  bool FirstAndLastPageReserved() const { return FFirstAndLastPageReserved; }
  void SetFirstAndLastPageReserved(bool Value);

  TBeforeTextChangeEvent OnBeforeTextChange;
  TPageDeleteEvent OnPageDelete;

signals:
  void tabTextChanged();
  void pageAdded();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void tabInserted(int Index) override;
  void tabRemoved(int Index) override;

private:
  bool IsReserved(int Index) const;
  // Asks to rename the tab at Index when it is the active one and may be renamed.
  void RenameRequested(int Index);
  void UpdateCloseMarks();
  // After a drag: the reserved pages go back to the ends.
  void KeepReservedPagesInPlace();

  bool FMoveTabs = true;
  bool FEditTabCaption = true;
  bool FFirstAndLastPageReserved = true;
  QPointer<QWidget> FFirstPage;
  QPointer<QWidget> FLastPage;
};

} // namespace fp
