/*
 * Lets the user choose and order result columns on a working copy of the list. TManageColumnsList
 * holds the order and ticks, and the dialog mirrors them: ticks flow from the list box into the
 * list, while a move changes the list first and then refills the box. The columns themselves
 * change only on OK or Default, so Cancel has nothing to undo.
 */
#include "ui/foundation/DManageColumns.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "properties/UTranslate.h"
#include "session/CResultColumns.h"
#include "ui/foundation/UQtText.h"

namespace fp {


// ---- TManageColumnsList ----

void TManageColumnsList::SetColumns(TColumnHandler* AColHandler) {
  FColHandler = AColHandler;
  // Cleared before the null test, so passing no handler leaves an empty list rather than the
  // previous columns.
  FEntries.clear();
  if (AColHandler == nullptr)
    return;
  for (const auto& column : AColHandler->ResultColumns())
    if (column->Enabled())
      FEntries.push_back({column.get(), column->ColumnName(), column->Visible()});
}

// An index outside the list, such as -1 for no row, is ignored.
void TManageColumnsList::SetChecked(int Index, bool Value) {
  if (Index >= 0 && Index < Count())
    FEntries[static_cast<std::size_t>(Index)].Checked = Value;
}

// With Selected 2, entries 2 and 1 change places and the answer is 1. The tick travels with its
// entry.
int TManageColumnsList::MoveUp(int Selected) {
  if (Selected <= 0 || Selected >= Count())
    return Selected;
  std::swap(FEntries[static_cast<std::size_t>(Selected)], FEntries[static_cast<std::size_t>(Selected - 1)]);
  return Selected - 1;
}

int TManageColumnsList::MoveDown(int Selected) {
  if (Selected < 0 || Selected >= Count() - 1)
    return Selected;
  std::swap(FEntries[static_cast<std::size_t>(Selected)], FEntries[static_cast<std::size_t>(Selected + 1)]);
  return Selected + 1;
}

// Positions count the listed columns only: if B was moved above A, B gets 0 and A gets 1. The
// handler is not sorted here; that is left to the caller.
void TManageColumnsList::Accept() {
  for (int i = 0; i < Count(); ++i) {
    TEntry& entry = FEntries[static_cast<std::size_t>(i)];
    entry.Column->SetTempIndex(i);
    entry.Column->SetVisible(entry.Checked);
  }
}

// Resets the columns, not the entries, which keep their old order and ticks until SetColumns is
// called again.
void TManageColumnsList::RestoreDefaults() {
  for (TEntry& entry : FEntries)
    entry.Column->RestoreDefaults();
  if (FColHandler != nullptr)
    FColHandler->SortColumns();
}

// ---- TManageColumnsDlg ----

TManageColumnsDlg::TManageColumnsDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(Tr("Manage Columns"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  FCLBColumns = new QListWidget();
  FCLBColumns->setSelectionMode(QAbstractItemView::SingleSelection);
  FBtnUp = new QToolButton();
  FBtnUp->setArrowType(Qt::UpArrow);
  FBtnUp->setToolTip(Tr("Move up"));
  FBtnDown = new QToolButton();
  FBtnDown->setArrowType(Qt::DownArrow);
  FBtnDown->setToolTip(Tr("Move down"));
  auto* arrows = new QVBoxLayout();
  arrows->addStretch(1);
  arrows->addWidget(FBtnUp);
  arrows->addWidget(FBtnDown);
  arrows->addStretch(1);
  auto* top = new QHBoxLayout();
  top->addWidget(FCLBColumns, 1);
  top->addLayout(arrows);

  // OK, Default and Cancel stand at the right edge, 10 pixels apart.
  FBtnOK = new QPushButton(Tr("OK"));
  FBtnOK->setDefault(true);
  FBtnDefault = new QPushButton(Tr("Default"));
  FBtnCancel = new QPushButton(Tr("Cancel"));
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  buttons->addWidget(FBtnOK);
  buttons->addWidget(FBtnDefault);
  buttons->addWidget(FBtnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  // The user cannot resize the dialog; it follows its size hint, so the list's minimum size below
  // determines how large it gets.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FCLBColumns->setMinimumSize(260, 300);

  connect(FCLBColumns, &QListWidget::itemChanged, this, &TManageColumnsDlg::ItemChanged);
  connect(FBtnUp, &QToolButton::clicked, this, [this] { Move(true); });
  connect(FBtnDown, &QToolButton::clicked, this, [this] { Move(false); });
  connect(FBtnOK, &QPushButton::clicked, this, &TManageColumnsDlg::OkClicked);
  connect(FBtnDefault, &QPushButton::clicked, this, &TManageColumnsDlg::DefaultClicked);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TManageColumnsDlg::SetColumns(TColumnHandler* AColHandler) {
  FList.SetColumns(AColHandler);
  FillListBox(-1);
}

// Rebuilds the whole box from the list and then selects row Selected; -1 selects none.
void TManageColumnsDlg::FillListBox(int Selected) {
  // Setting flags or check state emits itemChanged. Without this guard, setFlags would report the
  // new item as unticked and wipe the entry's tick before it is shown.
  FFilling = true;
  FCLBColumns->clear();
  for (const TManageColumnsList::TEntry& entry : FList.Entries()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.Name), FCLBColumns);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.Checked ? Qt::Checked : Qt::Unchecked);
  }
  if (Selected >= 0 && Selected < FCLBColumns->count())
    FCLBColumns->setCurrentRow(Selected);
  FFilling = false;
}

void TManageColumnsDlg::ItemChanged(QListWidgetItem* Item) {
  if (!FFilling)
    FList.SetChecked(FCLBColumns->row(Item), Item->checkState() == Qt::Checked);
}

void TManageColumnsDlg::Move(bool Up) {
  const QList<QListWidgetItem*> selected = FCLBColumns->selectedItems();
  if (selected.isEmpty())
    return;
  const int row = FCLBColumns->row(selected.first());
  const int moved = Up ? FList.MoveUp(row) : FList.MoveDown(row);
  // An unchanged index means nothing moved, so no refill is needed. After a move the entry is
  // selected at its new row, and repeated clicks carry it further.
  if (moved != row)
    FillListBox(moved);
}

void TManageColumnsDlg::OkClicked() {
  // The settings are written before the dialog closes, so the caller finds them in place when it
  // sees the accepted result.
  FList.Accept();
  accept();
}

void TManageColumnsDlg::DefaultClicked() {
  // The list on screen is not redrawn: the dialog closes at once, and the caller treats Default
  // like OK and rebuilds its grid in the default order.
  FList.RestoreDefaults();
  accept();
}

} // namespace fp
