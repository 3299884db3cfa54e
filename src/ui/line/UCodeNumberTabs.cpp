/*
 * Keeps one tab per line position and finds tabs by a number that stays the same while their index
 * changes. AddSheet builds the sheet and its frame first, then inserts it, and hands the number
 * back to the caller; RemoveSheet, MoveSheet and Sheet search the tabs for it. Each change of the
 * current tab runs MarkCurrentChosen, which may mark the shown frame's code number as chosen.
 */
#include "ui/line/UCodeNumberTabs.h"

#include <QTabBar>
#include <QVBoxLayout>

#include "ui/foundation/ULayoutCheck.h"
#include "ui/line/FACCodeNumbers.h"

namespace fp {

namespace {

int CodeNumPageCounter = 0;

} // namespace

TCodeNumTabSheet::TCodeNumTabSheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

int TCodeNumTabSheet::CreateFrame() {
  FACCodeNumbers = new TFrameACCodeNumbers(this);
  layout()->addWidget(FACCodeNumbers);
  FCodeNumPageID = CodeNumPageCounter++;
  return FCodeNumPageID;
}

TCodeNumberTabs::TCodeNumberTabs(QWidget* Parent) : QTabWidget(Parent) {
  // One tab for every component of the line, as many as the user puts in: they scroll when the
  // bar is full, as the line's component pages do.
  tabBar()->setProperty(LayoutCheckTabsMayScroll, true);
  connect(this, &QTabWidget::currentChanged, this, &TCodeNumberTabs::MarkCurrentChosen);
}

int TCodeNumberTabs::AddSheet(int Pos) {
  auto* sheet = new TCodeNumTabSheet();
  // The frame must exist before the tab goes in: inserting the first tab makes it current, and
  // MarkCurrentChosen then looks for the frame.
  const int id = sheet->CreateFrame();
  if (Pos < count())
    insertTab(Pos, sheet, QString());
  else
    addTab(sheet, QString());
  return id;
}

void TCodeNumberTabs::RemoveSheet(int PageID) {
  // Runs backwards because removeTab shifts the later tabs down. removeTab does not delete the
  // page, so the sheet is deleted separately.
  for (int i = count() - 1; i >= 0; --i)
    if (auto* sheet = qobject_cast<TCodeNumTabSheet*>(widget(i)); sheet != nullptr && sheet->FCodeNumPageID == PageID) {
      removeTab(i);
      sheet->deleteLater();
    }
}

void TCodeNumberTabs::MoveSheet(int PageID, int Index) {
  for (int i = 0; i < count(); ++i)
    if (const auto* sheet = qobject_cast<TCodeNumTabSheet*>(widget(i)); sheet != nullptr && sheet->FCodeNumPageID == PageID) {
      // Moving the tab in the bar makes QTabWidget move its page along.
      if (i != Index && Index >= 0 && Index < count())
        tabBar()->moveTab(i, Index);
      return;
    }
}

TFrameACCodeNumbers* TCodeNumberTabs::SheetAt(int Index) const {
  const auto* sheet = qobject_cast<TCodeNumTabSheet*>(widget(Index));
  return sheet != nullptr ? sheet->FACCodeNumbers : nullptr;
}

TFrameACCodeNumbers* TCodeNumberTabs::Sheet(int PageID) const {
  for (int i = 0; i < count(); ++i)
    if (const auto* sheet = qobject_cast<TCodeNumTabSheet*>(widget(i)); sheet != nullptr && sheet->FCodeNumPageID == PageID)
      return sheet->FACCodeNumbers;
  return nullptr;
}

void TCodeNumberTabs::MarkCurrentChosen() {
  if (LookingChooses && !LookingChooses())
    return;
  if (TFrameACCodeNumbers* codes = SheetAt(currentIndex()))
    codes->SetHasSelectedCodeNumber(true);
}

} // namespace fp
