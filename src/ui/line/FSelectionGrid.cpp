/*
 * Shows the candidates of one line position as a table where one can be chosen, sorted by column
 * or handed to a report. The rows, texts and chosen row live in FGrid, which the model and the
 * frame share; the model only turns them into Qt roles. A choice by click, key, radio cell or
 * hover goes to FGrid first, then the model repaints, and FGrid's callbacks leave the frame as
 * signals. When rows or columns change, the order is FGrid, then the model's Refresh, then
 * UpdateGridFocus, since a reset loses the view's current row.
 */
#include "ui/line/FSelectionGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "model/CFrostplannerComponent.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UCandidateGridDelegates.h"
#include "ui/foundation/DManageColumns.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"

namespace fp {


// The colours of the result grids ($62CA7C and $0000FF as blue-green-red).
const QColor TCandidateGridModel::RecommendedColor(0x7C, 0xCA, 0x62);
const QColor TCandidateGridModel::WarningTextColor(0xFF, 0x00, 0x00);

// ---- the model ----

TCandidateGridModel::TCandidateGridModel(TCandidateGrid& Grid, QObject* Parent) : QAbstractTableModel(Parent), FGrid(Grid) {}

int TCandidateGridModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FGrid.RowCount(); }

// A valid parent means a cell, and cells of a table have no children, hence 0 here as in rowCount.
int TCandidateGridModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FGrid.ColumnCount();
}

QVariant TCandidateGridModel::data(const QModelIndex& Index, int Role) const {
  // Only the row is checked against the grid; the column is passed on as the view gave it.
  if (!Index.isValid() || Index.row() >= FGrid.RowCount())
    return {};
  const TCandidateRow& row = FGrid.Row(Index.row());
  const int column = Index.column();
  switch (Role) {
  case Qt::DisplayRole:
    return Q(FGrid.CellText(Index.row(), column));
  // Outside the radio column the answer is an empty QVariant, not Qt::Unchecked, because Qt takes
  // any valid check state as a request for a check box.
  case Qt::CheckStateRole:
    return column == TCandidateGrid::RadioColumn
               ? QVariant(Index.row() == FGrid.SelectedRow() ? Qt::Checked : Qt::Unchecked)
               : QVariant();
  case Qt::DecorationRole:
    return column == FGrid.ResultColumn() && row.Icon > 0 ? QVariant(GridIcon(row.Icon)) : QVariant();
  case Qt::TextAlignmentRole:
    return column > TCandidateGrid::TypeColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  // Background and text colour are decided apart, so a recommended row with a sign gets the
  // recommended background and the warning text together.
  case Qt::BackgroundRole:
    return row.Recommended ? QVariant(RecommendedColor) : QVariant();
  case Qt::ForegroundRole:
    return row.Icon > 0 ? QVariant(WarningTextColor) : QVariant();
  case Qt::ToolTipRole:
    // A red row says why on every cell, not only beside its sign.
    return column == FGrid.ResultColumn() || row.Icon > 0 ? QVariant(GridBalloonHtml(FGrid.RowBalloon(Index.row())))
                                                           : QVariant();
  default:
    return {};
  }
}

QVariant TCandidateGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(Section, Orientation, Role);
  if (Role == Qt::DisplayRole)
    return Q(FGrid.ColumnCaption(Section));
  if (Role == Qt::ToolTipRole) {
    const QString balloon = GridBalloonHtml(FGrid.HeaderBalloon(Section));
    return balloon.isEmpty() ? QVariant() : QVariant(balloon);
  }
  return {};
}

Qt::ItemFlags TCandidateGridModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(Index);
  // Only the radio cells of data rows take a change.
  if (Index.column() == TCandidateGrid::RadioColumn && !FGrid.InvalidSelection)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Value is not read: checking and unchecking both choose the row, so a click on the radio already
// set cannot leave the grid without a choice by way of this method.
bool TCandidateGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Role != Qt::CheckStateRole || Index.column() != TCandidateGrid::RadioColumn)
    return false;
  FGrid.UserChoseRow(Index.row());
  // Choosing one row also takes the mark from another, so the whole table is announced as changed,
  // not just the clicked cell.
  RefreshChoice();
  return true;
}

// Sorting works on the columns strictly between the radio and the result column. Column -1, which
// the view sends when the sort arrow is removed, is turned away by the same test.
void TCandidateGridModel::sort(int Column, Qt::SortOrder Order) {
  if (Column <= TCandidateGrid::RadioColumn || Column >= FGrid.ResultColumn() || FGrid.DropDownMode)
    return;
  emit layoutAboutToBeChanged();
  // The rows must be in their new order before layoutChanged goes out, because the frame's handler
  // of that signal reads SelectedRow at once to bring the chosen row back into view.
  FGrid.Sort(Column, Order == Qt::AscendingOrder);
  emit layoutChanged();
}

// A full reset, needed when the number or meaning of rows or columns changed. It drops the view's
// current row and selection, so the frame's methods follow it with UpdateGridFocus.
void TCandidateGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// Cheaper than Refresh: the view keeps its current row, selection and scroll position. An empty
// grid is left out because it has no first and last cell to name.
void TCandidateGridModel::RefreshChoice() {
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- the frame ----

TFrameSelectionGrid::TFrameSelectionGrid(QWidget* Parent, TColumnHandlerList* Columns) : QWidget(Parent) {
  FGrid = std::make_unique<TCandidateGrid>(Columns != nullptr ? *Columns : LineScreenServices().Columns());
  FModel = new TCandidateGridModel(*FGrid, this);
  // Made without a parent; the layout below gives it to the frame. The destructor still deletes it
  // by hand, for the sake of the order.
  FView = new QTableView();
  FView->setModel(FModel);
  FView->setItemDelegate(new TCandidateCellDelegate(FView));
  FView->setItemDelegateForColumn(TCandidateGrid::RadioColumn, new TRadioColumnDelegate(FView));
  FView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FView->setSelectionMode(QAbstractItemView::SingleSelection);
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FView->verticalHeader()->hide();
  FView->verticalHeader()->setDefaultSectionSize(FView->fontMetrics().height() + 6);
  // With a font 20 pixels high the rows get 26 and the heading max(22, 28) = 28; with one of 12
  // the heading stays at 22.
  FView->horizontalHeader()->setFixedHeight(std::max(22, FView->fontMetrics().height() + 8));
  FView->horizontalHeader()->setSectionsMovable(true);
  FView->horizontalHeader()->setHighlightSections(false);
  FView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  FView->setSortingEnabled(true);
  FView->horizontalHeader()->setSortIndicatorShown(true);
  FView->setWordWrap(false);
  // Mouse moves over the cells reach the viewport, not the view itself, so the filter has to sit
  // there.
  FView->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);

  FPmColumns = new QMenu(this);
  FPmColumns->addAction(Tr("Manage columns..."), this, &TFrameSelectionGrid::ManageColumns);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FView);

  // Answers true only when the dialog was accepted; ManageColumns fills the grid again on that
  // answer alone.
  RunManageColumnsDialog = [this](TColumnHandler& Handler) {
    TManageColumnsDlg dialog(this);
    dialog.SetColumns(&Handler);
    return dialog.exec() == QDialog::Accepted;
  };
  FGrid->OnSelectionChanged = [this] { emit selectionChanged(); };
  FGrid->OnGridMouseMove = [this](TACComponent* Selection) { emit gridMouseMove(Selection); };

  connect(FView->horizontalHeader(), &QHeaderView::sectionMoved, this, &TFrameSelectionGrid::ColumnMoved);
  // After sorting, the chosen candidate's new row is the selected one, in the middle of the view.
  connect(FModel, &QAbstractItemModel::layoutChanged, this, [this] {
    UpdateGridFocus();
    // UpdateGridFocus has just fitted the columns to their contents plus 4, so these 8 do not pile
    // up from sort to sort: contents of 60 pixels give 72 each time.
    for (int column = 0; column < FModel->columnCount(); ++column)
      FView->setColumnWidth(column, FView->columnWidth(column) + 8);
  });
  connect(FView->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& Pos) {
    QHeaderView* header = FView->horizontalHeader();
    ShowColumnMenu(header->mapToGlobal(Pos), header->logicalIndexAt(Pos));
  });
  // Clicks in the radio column are left out, as a change there arrives through the model's
  // setData.
  connect(FView, &QTableView::clicked, this, [this](const QModelIndex& Index) {
    if (Index.column() > TCandidateGrid::RadioColumn) {
      FGrid->UserChoseRow(Index.row());
      FModel->RefreshChoice();
    }
  });
  // UpdateGridFocus also changes the current row, but to SelectedRow, so the row comparison stops
  // it from choosing again. Moves made with a mouse button down are left to the clicked handler.
  connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& Current) {
    // A row reached by the keyboard is chosen like a clicked one.
    if (Current.isValid() && Current.row() != FGrid->SelectedRow() && FView->hasFocus() &&
        QApplication::mouseButtons() == Qt::NoButton) {
      FGrid->UserChoseRow(Current.row());
      FModel->RefreshChoice();
    }
  });
  RefreshStyle();
}

TFrameSelectionGrid::~TFrameSelectionGrid() {
  // Both callbacks capture the frame and emit its signals, so they are cut before anything is
  // taken apart.
  FGrid->OnSelectionChanged = nullptr;
  FGrid->OnGridMouseMove = nullptr;
  // The viewport sends events while the view is taken apart; the filter must not see them.
  FView->viewport()->removeEventFilter(this);
  // The view and its model read the grid's rows to the last: they go before the rows do.
  FSGExport.reset();
  // Deleting the view and model here also takes them from the frame's children, so QWidget does
  // not delete them a second time. FGrid is a member and goes only after this body.
  delete FView;
  delete FModel;
}

void TFrameSelectionGrid::AddAllComponentsToGrid(int LineIdx, bool AChangeSelected, bool AExpansion, bool AHasOffset) {
  FGrid->AddAllComponentsToGrid(LineIdx, AChangeSelected, AExpansion, AHasOffset);
  // Section -1 shows no sort arrow, so the heading claims no order for the newly filled rows. The
  // request this sends to the model's sort is refused there and moves nothing.
  FView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  FModel->Refresh();
  UpdateGridFocus();
}

void TFrameSelectionGrid::AddComponentToGrid(TACComponent& LineComp, int LineIdx, int CompIdx, bool ChangeSelected,
                                             bool Expansion, bool HasOffset) {
  FGrid->AddComponentToGrid(LineComp, LineIdx, CompIdx, ChangeSelected, Expansion, HasOffset);
  FModel->Refresh();
  UpdateGridFocus();
}

// New units can change the length of the texts, so the columns are fitted again through
// UpdateGridFocus as well.
void TFrameSelectionGrid::RefreshUnits() {
  FGrid->ShowInUnitsOfNow();
  FModel->Refresh();
  UpdateGridFocus();
}

void TFrameSelectionGrid::ChangeSelection(int NewIndex) {
  FGrid->ChangeSelection(NewIndex);
  FModel->RefreshChoice();
  UpdateGridFocus();
}

void TFrameSelectionGrid::DeSelectAll() {
  FGrid->DeSelectAll();
  FModel->RefreshChoice();
}

void TFrameSelectionGrid::UpdateGridFocus() {
  FView->resizeColumnsToContents();
  for (int column = 0; column < FModel->columnCount(); ++column)
    FView->setColumnWidth(column, FView->columnWidth(column) + 4);
  // Without a chosen row, or with one beyond the model's rows, only the column widths are renewed
  // and the view stays where it is.
  const int row = FGrid->SelectedRow();
  if (row >= 0 && row < FModel->rowCount()) {
    const QModelIndex index = FModel->index(row, TCandidateGrid::TypeColumn);
    FView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Brought into view up and down only: reaching for the type's column scrolled the grid by a
    // pixel or so sideways, and its first column opened cut.
    FView->horizontalScrollBar()->setValue(FView->horizontalScrollBar()->minimum());
  }
}

// The scroll bar's size hint is used, not its present width, so the result does not depend on
// whether the bar is showing.
int TFrameSelectionGrid::GridWidth() const {
  return GridTotalWidth(*FView, false, FView->verticalScrollBar()->sizeHint().width() + 5);
}

// Counts every row without an upper limit: a heading of 28, ten rows of 26, a bar of 17 and the 5
// spare pixels make 310.
int TFrameSelectionGrid::GridHeight() const {
  int height = FView->horizontalHeader()->height();
  for (int row = 0; row < FModel->rowCount(); ++row)
    height += FView->rowHeight(row);
  return height + FView->horizontalScrollBar()->sizeHint().height() + 5;
}

int TFrameSelectionGrid::MinimumHeight() const {
  // The headings and the first six candidates (all, when there are fewer): in a slit of two rows
  // the candidates beside the chosen one cannot be compared.
  constexpr int LeastRows = 6;
  const int shown = std::min(FModel->rowCount(), LeastRows);
  int rows = 0;
  for (int row = 0; row < shown; ++row)
    rows += FView->rowHeight(row);
  // A row measured lower than the default height counts with the default. With nine candidates and
  // a default of 26, six are counted, at least 156 pixels; an empty grid adds nothing for rows.
  rows = std::max(rows, shown * FView->verticalHeader()->defaultSectionSize());
  return FView->horizontalHeader()->height() + rows + 2 * FView->frameWidth() +
         FView->horizontalScrollBar()->sizeHint().height() + 5;
}

// Highlighted text gets the normal text colour, so only the background marks the selected row. The
// colour is read at the time of the call, so a change of style needs another call.
void TFrameSelectionGrid::RefreshStyle() {
  QPalette palette = FView->palette();
  palette.setColor(QPalette::Highlight, GridColorForStyle());
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
  FView->setPalette(palette);
}

void TFrameSelectionGrid::SetDropDownMode(bool Value) {
  FGrid->DropDownMode = Value;
  // Without tracking Qt reports mouse moves only while a button is held, and hovering would go
  // unnoticed.
  FView->setMouseTracking(Value);
  // Passing false ends the tracking but does not switch moving and sorting back on.
  if (Value) {
    FView->horizontalHeader()->setSectionsMovable(false);
    FView->setSortingEnabled(false);
  }
}

bool TFrameSelectionGrid::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FView->viewport() && Event->type() == QEvent::MouseMove && FGrid->DropDownMode) {
    const auto* move = static_cast<QMouseEvent*>(Event);
    const QPoint pointer = move->globalPosition().toPoint();
    // Screen positions are compared, so a move event that comes while the pointer rests, with
    // other rows now under it, chooses nothing. The position is stored on each move, even over no
    // row.
    const bool moved = pointer != std::exchange(FLastPointer, pointer);
    const QModelIndex index = FView->indexAt(move->position().toPoint());
    if (moved && index.isValid() && index.row() != FGrid->SelectedRow()) {
      FGrid->HoverRow(index.row());
      FView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      FModel->RefreshChoice();
    }
  }
  // The event is passed on, so the view still gets its own mouse handling.
  return QWidget::eventFilter(Watched, Event);
}

void TFrameSelectionGrid::ColumnMoved(int Logical, int OldVisual, int NewVisual) {
  if (FMoving)
    return;
  // The model keeps the shown order itself: the header's own move is taken back and the grid
  // moves the column in its data (or refuses the move).
  FMoving = true;
  // This call makes the header emit sectionMoved again, and FMoving keeps that from coming back in
  // here. For a drag from 2 to 5 it moves 5 back to 2, after which shown positions and grid
  // columns agree again, as CanMoveColumn and MoveColumn need.
  FView->horizontalHeader()->moveSection(NewVisual, OldVisual);
  FMoving = false;
  (void)Logical;
  if (!FGrid->CanMoveColumn(OldVisual, NewVisual))
    return;
  FGrid->MoveColumn(OldVisual, NewVisual);
  FModel->Refresh();
  UpdateGridFocus();
}

// Tells whether the menu was opened. A click right of the last heading arrives as column -1 and is
// refused with the columns before the type.
bool TFrameSelectionGrid::ShowColumnMenu(const QPoint& GlobalPos, int Column) {
  const TACSelectionLine* line = FGrid->SelectionLine();
  if (Column < TCandidateGrid::TypeColumn || line == nullptr || FGrid->ColumnHandler() == nullptr)
    return false;
  const TSelectionKind kind = line->SelectionKind();
  if (kind == TSelectionKind::skLineCalculation || kind == TSelectionKind::skQVZ)
    return false;
  FPmColumns->popup(GlobalPos);
  return true;
}

void TFrameSelectionGrid::ManageColumns() {
  TColumnHandler* handler = FGrid->ColumnHandler();
  TACSelectionLine* line = FGrid->SelectionLine();
  if (handler == nullptr || line == nullptr)
    return;
  FView->setCurrentIndex(FModel->index(std::max(FGrid->SelectedRow(), 0), TCandidateGrid::TypeColumn));
  // Brings the handler up to date for this line and position before the dialog is given it.
  handler->UpdateColumns(*line, FGrid->LineIdx());
  if (RunManageColumnsDialog && RunManageColumnsDialog(*handler))
    AddAllComponentsToGrid(FGrid->LineIdx(), false, FGrid->Expansion(), FGrid->HasOffset());
}

void TFrameSelectionGrid::AddSelectionToReport(TAdvSGBand& SelBand, int LineIdx) {
  const int last = FGrid->RowCount();  // grid rows count from 1 under the header row
  const int chosen = FGrid->SelectedRow() + 1;
  SelBand.SetAdvSG(GridCellTableFromView(*FView, false));
  // Up to two rows on either side of the chosen one: with ten rows and row 5 chosen, 3 to 7; with
  // row 10 chosen, 8 to 10. Without a choice, chosen is 0 and rows 1 to 3 are taken. An empty grid
  // gives a LastRow of 0, below FirstRow.
  SelBand.FirstRow = std::max(1, chosen - 2);
  SelBand.LastRow = std::min(last, std::max(chosen, 1) + 2);
  SelBand.FirstCol = TCandidateGrid::TypeColumn;
  SelBand.LastCol = FGrid->ResultColumn() - 1;
  SelBand.SelectedRow = chosen;
  // Stays -1 when there is no line, LineIdx is out of range, nothing is recommended or the
  // recommended candidate is not among the rows. Otherwise it counts from 1 and may lie outside
  // FirstRow to LastRow.
  SelBand.SuggestedRow = -1;
  const TACSelectionLine* line = FGrid->SelectionLine();
  if (line != nullptr && LineIdx >= 0 && LineIdx < line->Count())
    if (const TACComponent* recommended = line->Items(LineIdx).Recommended())
      for (int row = 0; row < FGrid->RowCount(); ++row)
        if (FGrid->Row(row).Candidate == recommended)
          SelBand.SuggestedRow = row + 1;
}

} // namespace fp
