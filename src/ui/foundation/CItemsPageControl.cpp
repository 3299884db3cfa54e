/*
 * A tab control whose pages each hold one client frame, and which can keep its first and last page
 * fixed. Pages are added before the fixed last one, deleted after a question to the user and a
 * veto by OnPageDelete, and renamed by a double click or a right press on the current tab. An
 * event filter on the tab bar sees mouse presses first and puts the fixed pages back after a drag.
 * Close marks depend on position, so they are worked out again whenever tabs come, go or move.
 */
#include "ui/foundation/CItemsPageControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TFrameSheet::TFrameSheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The sheet owns its frame: adding it to the layout makes the sheet its parent, and the previous
// frame is deleted. Passing the frame already shown must return early, or it would be deleted and
// then added again. nullptr just empties the sheet.
void TFrameSheet::SetClientFrame(QWidget* Frame) {
  if (FClientFrame == Frame)
    return;
  delete FClientFrame.data();
  FClientFrame = Frame;
  if (Frame != nullptr)
    layout()->addWidget(Frame);
}

// Works on indexes as they are before the deletion. Deleting an inactive page keeps the active
// one. Otherwise page 3 of 5 gives 2, page 0 gives 1, and page 1 gives 2 when there are three
// pages but 0 when there are two. -1 means no page is left.
int PageToShowAfterDelete(int Index, int Active, int Count) {
  if (Index != Active)
    return Active;
  if (Count < 2)
    return -1;
  if (Index == 0)
    return 1;
  if (Index == 1)
    return 2 < Count ? 2 : 0;
  return Index - 1;
}

TItemsPageControl::TItemsPageControl(QWidget* Parent) : QTabWidget(Parent) {
  setTabsClosable(true);
  setMovable(FMoveTabs);
  // Mouse events go to the tab bar and not to this widget, so they have to be caught there.
  tabBar()->installEventFilter(this);
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int Index) { DeletePage(Index); });
  // A close mark travels with its tab, so a tab moved to or from an end needs its mark hidden or
  // shown again.
  connect(tabBar(), &QTabBar::tabMoved, this, [this] { UpdateCloseMarks(); });
  connect(tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int Index) { RenameRequested(Index); });
}

void TItemsPageControl::SetMoveTabs(bool Value) {
  FMoveTabs = Value;
  setMovable(Value);
}

void TItemsPageControl::SetFirstAndLastPageReserved(bool Value) {
  FFirstAndLastPageReserved = Value;
  UpdateCloseMarks();
}

bool TItemsPageControl::IsReserved(int Index) const {
  return FFirstAndLastPageReserved && (Index == 0 || Index == count() - 1);
}

// Gives nullptr for an index without a page and for a page that is not a TFrameSheet.
TFrameSheet* TItemsPageControl::Sheet(int Index) const { return qobject_cast<TFrameSheet*>(widget(Index)); }

// QTabWidget calls this after every insertion, whichever method made it. A page added at the end
// makes the former last tab an inner one, which must get its mark back.
void TItemsPageControl::tabInserted(int Index) {
  QTabWidget::tabInserted(Index);
  UpdateCloseMarks();
}

void TItemsPageControl::tabRemoved(int Index) {
  QTabWidget::tabRemoved(Index);
  UpdateCloseMarks();
}

void TItemsPageControl::UpdateCloseMarks() {
  // The first and the last tab carry no close mark (deleting them is refused either way).
  for (int i = 0; i < count(); ++i) {
    const bool fixed = i == 0 || i == count() - 1;
    // tabButton gives null for a tab without a widget on that side.
    if (QWidget* mark = tabBar()->tabButton(i, QTabBar::RightSide))
      mark->setVisible(!fixed);
  }
}

TFrameSheet* TItemsPageControl::AddPage(const QString& Caption) {
  auto* sheet = new TFrameSheet();
  // With reserved ends and four pages the new one goes to index 3, just before the last. An empty
  // control takes it at 0.
  const int at = FFirstAndLastPageReserved && count() > 0 ? count() - 1 : count();
  insertTab(at, sheet, Caption);
  // The new page is still empty: a focus left on the page in view would be searched for along
  // the window's whole focus chain, every page of the project, and end on the empty page. It
  // stays with the page control instead.
  const QWidget* focus = window()->focusWidget();
  if (currentWidget() != nullptr && focus != nullptr && currentWidget()->isAncestorOf(focus))
    setFocus();
  setCurrentWidget(sheet);
  // Sent once the new sheet is the current page, so a receiver can find it with currentWidget.
  emit pageAdded();
  return sheet;
}

// False means a bad index or a user who declined. True means the user agreed, not that the page is
// gone: a reserved page, or one that OnPageDelete refused, stays and still gives true.
bool TItemsPageControl::DeletePage(int Index) {
  if (Index < 0 || Index >= count())
    return false;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             TrFormat("Are you sure you want to delete: %s?", {tabText(Index).toStdString()}), false))
    return false;
  const bool deletable = !FFirstAndLastPageReserved || (0 < Index && Index < count() - 1);
  if (!deletable)
    return true;
  TFrameSheet* sheet = Sheet(Index);
  bool allow = true;
  // Called while the page still exists and holds its place, so the handler can read from the sheet
  // before allowing its deletion.
  if (OnPageDelete)
    OnPageDelete(sheet, Index, allow);
  if (!allow)
    return true;
  // The index is turned into a widget at once, because removing the tab shifts the later ones:
  // after page 0 goes, the page that was at 1 is at 0.
  const int next = PageToShowAfterDelete(Index, currentIndex(), count());
  QWidget* nextPage = next >= 0 ? widget(next) : nullptr;
  if (nextPage != nullptr)
    setCurrentWidget(nextPage);
  QWidget* page = widget(Index);
  // removeTab only takes the page out of the control and does not delete it, so that is done
  // separately.
  removeTab(Index);
  delete page;
  if (nextPage != nullptr)
    setCurrentWidget(nextPage);
  UpdateCloseMarks();
  return true;
}

void TItemsPageControl::ChangeTabCaption() {
  const int index = currentIndex();
  if (index < 0)
    return;
  // The fp:: is needed because inside this class a plain tr would find QObject's own function.
  const std::optional<std::string> name =
      UserInteraction().InputText(fp::tr("Change name"), fp::tr("Name:"), tabText(index).toStdString());
  if (!name)
    return;
  setTabText(index, QString::fromStdString(*name));
  emit tabTextChanged();
}

// Deletes without asking the user and without calling OnPageDelete.
void TItemsPageControl::ClearPages() {
  const int first = FFirstAndLastPageReserved ? 1 : 0;
  const int keepAtEnd = FFirstAndLastPageReserved ? 1 : 0;
  // Always removes at the same index, since the next page moves into it. With reserved ends, five
  // pages shrink to two.
  while (count() - keepAtEnd > first) {
    QWidget* page = widget(first);
    removeTab(first);
    delete page;
  }
  UpdateCloseMarks();
}

// ChangeTabCaption works on the current page, so a request for another tab is dropped, as is one
// for the space beside the tabs, where the index is -1.
void TItemsPageControl::RenameRequested(int Index) {
  if (Index < 0 || Index != currentIndex() || !FEditTabCaption || IsReserved(Index))
    return;
  bool allow = true;
  if (OnBeforeTextChange)
    OnBeforeTextChange(Index, allow);
  if (allow)
    ChangeTabCaption();
}

void TItemsPageControl::KeepReservedPagesInPlace() {
  if (!FFirstAndLastPageReserved)
    return;
  // Uses the pages remembered at the last mouse press. If A is dragged past the end of F, A, B, L,
  // the order becomes F, B, L, A, and moving L back gives F, B, A, L. A page no longer in the
  // control has index -1 and is skipped.
  if (FFirstPage && indexOf(FFirstPage) > 0)
    tabBar()->moveTab(indexOf(FFirstPage), 0);
  if (FLastPage && indexOf(FLastPage) >= 0 && indexOf(FLastPage) < count() - 1)
    tabBar()->moveTab(indexOf(FLastPage), count() - 1);
  UpdateCloseMarks();
}

// Returning true keeps the event from the tab bar; everything else goes on to the base class.
bool TItemsPageControl::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == tabBar()) {
    if (Event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(Event);
      const int index = tabBar()->tabAt(mouse->position().toPoint());
      if (mouse->button() == Qt::RightButton) {
        RenameRequested(index);
        return true;
      }
      // Remembered so that a drag cannot move the reserved pages away from the ends; nor does a
      // drag start on them.
      FFirstPage = count() > 0 ? widget(0) : nullptr;
      FLastPage = count() > 0 ? widget(count() - 1) : nullptr;
      if (FFirstAndLastPageReserved && (index == 0 || index == count() - 1) && mouse->button() == Qt::LeftButton) {
        // The tab bar does not see this press, which is what prevents the drag, so the page has to
        // be selected here.
        setCurrentIndex(index);
        return true;
      }
    } else if (Event->type() == QEvent::MouseButtonRelease) {
      KeepReservedPagesInPlace();
    }
  }
  return QTabWidget::eventFilter(Watched, Event);
}

} // namespace fp
