/*
 * Shows the candidates as a tree of at most two levels, with radio buttons, a match bar and result
 * columns. The presenter owns the rows, their order and the choice; the model translates its flat
 * row numbers into tree indexes, and the frame passes clicks, sorts and column moves to the
 * presenter and then brings the view up to date. After a change of rows or columns the model must
 * be reset with Refresh, which drops the view's open nodes and current row, so ShowChoice follows.
 * When just the choice changed, RefreshChoice repaints and keeps the tree as it stands.
 */
#include "ui/compressor/FCCSelectionGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DManageColumns.h"
#include "ui/foundation/UCandidateGridDelegates.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The value is read as red, green and blue from the high to the low byte, and fromRgb ignores the
// alpha byte: 0x00FF0000 gives an opaque red, not a transparent one.
QColor ColorOf(TCellColor Color) { return QColor::fromRgb(static_cast<QRgb>(Color)); }

// The node buttons lie on the row's own colour, so that the green row stays green up to its
// left edge when it is the chosen one.
class TCandidateTreeView : public QTreeView {
public:
  using QTreeView::QTreeView;

protected:
  // Paints the strip left of the first cell: the row's background first, then the node button if
  // the row has children. The children hang on column 0, so the row is asked through that sibling.
  void drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const override {
    const QVariant background = Index.data(Qt::BackgroundRole);
    Painter->fillRect(Rect, background.isValid() ? background.value<QColor>() : palette().color(QPalette::Base));
    const QModelIndex first = Index.siblingAtColumn(0);
    if (!model()->hasChildren(first))
      return;
    QStyleOption option;
    option.initFrom(this);
    // The button takes the last indentation step before the text: with an indentation of 20 and a
    // strip ending at pixel 39 it covers pixels 20 to 39.
    option.rect = QRect(Rect.right() - indentation() + 1, Rect.top(), indentation(), Rect.height());
    option.state = QStyle::State_Item | QStyle::State_Children | (isExpanded(first) ? QStyle::State_Open : QStyle::State_None);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, Painter, this);
  }
};

} // namespace

// ---- the model ----

TCCSelectionGridModel::TCCSelectionGridModel(TCCSelectionGridPresenter& Grid, QObject* Parent)
    : QAbstractItemModel(Parent), FGrid(Grid) {}

// Sorts the presenter's rows into top rows and the children of each head. Grid rows count from 1,
// so the child lists have one entry more than there are rows and entry 0 stays empty. With rows 1
// to 4, of which 2 and 3 belong to head 1, the top rows are 1 and 4 and list 1 holds 2 and 3.
void TCCSelectionGridModel::Rebuild() {
  FTopRows.clear();
  FChildRows.assign(static_cast<std::size_t>(FGrid.RowCount() + 1), {});
  for (int row = 1; row <= FGrid.RowCount(); ++row) {
    const int head = FGrid.Nodes().HeadRowOf(row);
    if (head > 0)
      FChildRows[static_cast<std::size_t>(head)].push_back(row);
    else
      FTopRows.push_back(row);
  }
}

// The lists are rebuilt between the begin and end calls, as Qt requires: the reset makes the view
// drop its old indexes, which would otherwise point into lists that have changed.
void TCCSelectionGridModel::Refresh() {
  beginResetModel();
  Rebuild();
  endResetModel();
}

// Qt wants both corners of a dataChanged range under the same parent, so the top level is
// announced once and then each head's children separately. All rows are covered because a new
// choice changes the formerly chosen row as well as the new one.
void TCCSelectionGridModel::RefreshChoice() {
  const int columns = columnCount();
  if (FTopRows.empty() || columns == 0)
    return;
  emit dataChanged(index(0, 0), index(static_cast<int>(FTopRows.size()) - 1, columns - 1));
  for (int head : FTopRows)
    if (const auto& children = FChildRows[static_cast<std::size_t>(head)]; !children.empty())
      emit dataChanged(IndexOfGridRow(children.front(), 0), IndexOfGridRow(children.back(), columns - 1));
}

// The internal id tells the levels apart: 0 for a top row, and for a child the grid row of its
// head, which is at least 1. If row 3 is the second child of head 1, its index has row 1 and id 1.
QModelIndex TCCSelectionGridModel::index(int Row, int Column, const QModelIndex& Parent) const {
  if (Row < 0 || Column < 0 || Column >= columnCount())
    return {};
  if (!Parent.isValid())
    return Row < static_cast<int>(FTopRows.size()) ? createIndex(Row, Column, quintptr(0)) : QModelIndex();
  const int head = GridRow(Parent);
  // A parent that is itself a child is refused, which keeps the tree at two levels.
  if (Parent.internalId() != 0 || head <= 0 || Row >= static_cast<int>(FChildRows[static_cast<std::size_t>(head)].size()))
    return {};
  return createIndex(Row, Column, quintptr(head));
}

// The id of a child names its head's grid row, but the parent index needs the head's place among
// the top rows, which is searched for. The parent lies in column 0, the one column for which
// rowCount reports children.
QModelIndex TCCSelectionGridModel::parent(const QModelIndex& Child) const {
  if (!Child.isValid() || Child.internalId() == 0)
    return {};
  const int head = static_cast<int>(Child.internalId());
  const auto at = std::find(FTopRows.begin(), FTopRows.end(), head);
  return at == FTopRows.end() ? QModelIndex() : createIndex(static_cast<int>(at - FTopRows.begin()), 0, quintptr(0));
}

int TCCSelectionGridModel::rowCount(const QModelIndex& Parent) const {
  if (!Parent.isValid())
    return static_cast<int>(FTopRows.size());
  if (Parent.internalId() != 0 || Parent.column() != 0)
    return 0;
  const int head = GridRow(Parent);
  return head > 0 ? static_cast<int>(FChildRows[static_cast<std::size_t>(head)].size()) : 0;
}

int TCCSelectionGridModel::columnCount(const QModelIndex&) const { return FGrid.ColumnCount(); }

// The inverse of IndexOfGridRow. The result 0 stands for no row, since grid rows start at 1; data
// relies on it to answer nothing for an index outside the lists.
int TCCSelectionGridModel::GridRow(const QModelIndex& Index) const {
  if (!Index.isValid())
    return 0;
  if (Index.internalId() == 0)
    return Index.row() < static_cast<int>(FTopRows.size()) ? FTopRows[static_cast<std::size_t>(Index.row())] : 0;
  const auto& children = FChildRows.at(static_cast<std::size_t>(Index.internalId()));
  return Index.row() < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(Index.row())] : 0;
}

// The head is asked from the presenter while the position comes from the lists, so both must
// describe the same rows: call Refresh after the rows change and before using this. A row out of
// range or not found gives an invalid index, which the callers test for.
QModelIndex TCCSelectionGridModel::IndexOfGridRow(int Row, int Column) const {
  if (Row < 1 || Row > FGrid.RowCount())
    return {};
  const int head = FGrid.Nodes().HeadRowOf(Row);
  if (head == 0) {
    const auto at = std::find(FTopRows.begin(), FTopRows.end(), Row);
    return at == FTopRows.end() ? QModelIndex() : createIndex(static_cast<int>(at - FTopRows.begin()), Column, quintptr(0));
  }
  const auto& children = FChildRows[static_cast<std::size_t>(head)];
  const auto at = std::find(children.begin(), children.end(), Row);
  return at == children.end() ? QModelIndex() : createIndex(static_cast<int>(at - children.begin()), Column, quintptr(head));
}

// A row whose State is not 0 differs in three ways: its text takes the trouble colour, its bar
// does too, and its balloon appears over every cell. The radio column has a check state in place
// of text, and the columns after the model column are aligned right.
QVariant TCCSelectionGridModel::data(const QModelIndex& Index, int Role) const {
  const int row = GridRow(Index);
  if (row == 0)
    return {};
  const int column = Index.column();
  const TCCGridRow& gridRow = FGrid.Row(row);
  const bool match = column == FGrid.MatchColumn();
  switch (Role) {
  case Qt::DisplayRole:
    return column == FGrid.RadioColumn() ? QVariant() : QVariant(Q(FGrid.CellText(row, column)));
  case Qt::CheckStateRole:
    return column == FGrid.RadioColumn() ? QVariant(FGrid.RadioChecked(row) ? Qt::Checked : Qt::Unchecked) : QVariant();
  case Qt::TextAlignmentRole:
    return column > FGrid.ModelColumn() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  case Qt::BackgroundRole: {
    // The match bar lies on the window colour.
    const std::optional<TCellColor> color = FGrid.RowColor(row);
    return color && !match ? QVariant(ColorOf(*color)) : QVariant();
  }
  case Qt::ForegroundRole:
    return gridRow.State != 0 ? QVariant(ColorOf(TCCSelectionGridPresenter::TroubleColor)) : QVariant();
  case Qt::ToolTipRole: {
    // A row in red says why wherever the pointer rests on it, not only over its bar.
    const QString balloon = match || gridRow.State != 0 ? GridBalloonHtml(FGrid.MatchBalloon(row)) : QString();
    return balloon.isEmpty() ? QVariant() : QVariant(balloon);
  }
  case MatchRole:
    return match ? QVariant(gridRow.MatchPct) : QVariant();
  case BarColorRole:
    return ColorOf(gridRow.State != 0 ? TCCSelectionGridPresenter::TroubleColor
                                      : TCCSelectionGridPresenter::MatchBarColor);
  default:
    return {};
  }
}

QVariant TCCSelectionGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal)
    return {};
  if (Role == Qt::DisplayRole)
    return Q(FGrid.ColumnCaption(Section));
  if (Role == Qt::ToolTipRole) {
    const QString balloon = GridBalloonHtml(FGrid.HeaderBalloon(Section));
    // An invalid value for an empty balloon keeps Qt from showing an empty tooltip.
    return balloon.isEmpty() ? QVariant() : QVariant(balloon);
  }
  return {};
}

Qt::ItemFlags TCCSelectionGridModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags flags = QAbstractItemModel::flags(Index);
  // Only the radio cells of data rows take a change.
  if (Index.isValid() && Index.column() == FGrid.RadioColumn() && !FGrid.InvalidSelection)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// The value asked for is ignored: clicking the radio button of the chosen row would ask to uncheck
// it, but the row is chosen again instead. A choice therefore moves to another row and is not
// switched off here.
bool TCCSelectionGridModel::setData(const QModelIndex& Index, const QVariant&, int Role) {
  if (Role != Qt::CheckStateRole || Index.column() != FGrid.RadioColumn())
    return false;
  FGrid.UserChoseRow(GridRow(Index));
  RefreshChoice();
  return true;
}

// ---- the match bar ----

void TMatchBarDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  // Cells without a match value are left to the standard painting. The others are drawn in layers:
  // ground, bar, frame, then the text on top.
  const QVariant match = Index.data(TCCSelectionGridModel::MatchRole);
  if (!match.isValid()) {
    QStyledItemDelegate::paint(Painter, Option, Index);
    return;
  }
  Painter->save();
  Painter->fillRect(Option.rect, Option.palette.color(QPalette::Base));
  // drawRect draws one pixel beyond the right and bottom of its rectangle, so the uneven insets
  // leave an even margin of 2 pixels on all sides.
  const QRect frame = Option.rect.adjusted(2, 2, -3, -3);
  // The share is held between 0 and 1, so a match of 120 % fills the frame without running over
  // it, while the text still shows the value itself. In a cell 100 pixels wide the frame has 95,
  // and a match of 50 % gives a bar of 47.
  const double share = std::clamp(match.toDouble(), 0.0, 100.0) / 100.0;
  QRect bar = frame;
  bar.setWidth(static_cast<int>(frame.width() * share));
  Painter->fillRect(bar, Index.data(TCCSelectionGridModel::BarColorRole).value<QColor>());
  Painter->setPen(Option.palette.color(QPalette::Mid));
  Painter->drawRect(frame);
  const QVariant foreground = Index.data(Qt::ForegroundRole);
  const QString text = Index.data(Qt::DisplayRole).toString();
  Painter->setPen(foreground.isValid() ? foreground.value<QColor>() : Option.palette.color(QPalette::Text));
  Painter->drawText(frame, Qt::AlignCenter, text);
  // Red text on the red bar of a candidate in trouble would vanish: over the bar it is white.
  if (foreground.isValid()) {
    // The same text is drawn again at the same place, clipped to the bar, so a number that crosses
    // the bar's end is white on the bar and red beyond it. The restore below also ends the
    // clipping.
    Painter->setClipRect(bar);
    Painter->setPen(Qt::white);
    Painter->drawText(frame, Qt::AlignCenter, text);
  }
  Painter->restore();
}

QSize TMatchBarDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  // The rows take their height from here: room for the radio buttons and the bar.
  QSize size = QStyledItemDelegate::sizeHint(Option, Index);
  // The 6 pixels are also in DefaultRowHeight; keep the two alike, or the heights computed for the
  // grid no longer fit its rows.
  size.setHeight(std::max(size.height(), Option.fontMetrics.height() + 6));
  return size;
}

// ---- the frame ----

TFrameCCSelectionGrid::TFrameCCSelectionGrid(TColumnHandlerList& Columns, std::function<TCCMatchLimits()> MatchLimits,
                                             QWidget* Parent)
    : QWidget(Parent) {
  // The presenter comes first because the model keeps a reference to it, and the view is given the
  // model before anything asks for its selection model, which setModel creates.
  FGrid = std::make_unique<TCCSelectionGridPresenter>(Columns);
  FGrid->MatchLimits = std::move(MatchLimits);
  FModel = new TCCSelectionGridModel(*FGrid, this);
  FView = new TCandidateTreeView();
  FView->setModel(FModel);
  FView->setItemDelegate(new TCandidateCellDelegate(FView));
  FView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FView->setSelectionMode(QAbstractItemView::SingleSelection);
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FView->setUniformRowHeights(true);
  FView->setAllColumnsShowFocus(true);
  FView->setWordWrap(false);
  FView->setExpandsOnDoubleClick(true);
  FView->header()->setSectionsMovable(true);
  FView->header()->setStretchLastSection(false);
  FView->header()->setSectionsClickable(true);
  FView->header()->setHighlightSections(false);
  FView->header()->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);

  FPmColumns = new QMenu(this);
  FPmColumns->addAction(QString::fromStdString(fp::tr("Manage columns...")), this, &TFrameCCSelectionGrid::ManageColumns);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FView);
  // The export takes the presenter's cell table, so rows under a closed node do not depend on what
  // the view shows.
  FSGExport->Cells = [this](bool) { return FGrid->CellTable(); };

  // Kept as a replaceable function that answers true just when the dialog was accepted;
  // ManageColumns rebuilds the grid on that answer alone.
  RunManageColumnsDialog = [this](TColumnHandler& Handler) {
    TManageColumnsDlg dialog(this);
    dialog.SetColumns(&Handler);
    return dialog.exec() == QDialog::Accepted;
  };
  FGrid->OnSelectionChanged = [this] { emit selectionChanged(); };

  connect(FView->header(), &QHeaderView::sectionMoved, this, &TFrameCCSelectionGrid::ColumnMoved);
  connect(FView->header(), &QHeaderView::sectionClicked, this, &TFrameCCSelectionGrid::HeaderClicked);
  connect(FView->header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& Pos) {
    QHeaderView* header = FView->header();
    ShowColumnMenu(header->mapToGlobal(Pos), header->logicalIndexAt(Pos));
  });
  // A click in the radio column is left out because the choice arrives there through the model's
  // setData; handling it here too would choose the row twice.
  connect(FView, &QTreeView::clicked, this, [this](const QModelIndex& Index) {
    if (Index.column() != FGrid->RadioColumn()) {
      FGrid->UserChoseRow(FModel->GridRow(Index));
      FModel->RefreshChoice();
    }
  });
  connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& Current) {
    // A row reached by the keyboard is chosen like a clicked one.
    const int row = FModel->GridRow(Current);
    // The tests single out the keyboard. A pressed mouse button means a click, which the handler
    // above deals with, and the row that ShowChoice makes current is already the selected one, so
    // it is not chosen again.
    if (row > 0 && row != FGrid->SelectedRow() && FView->hasFocus() && QApplication::mouseButtons() == Qt::NoButton) {
      FGrid->UserChoseRow(row);
      FModel->RefreshChoice();
    }
  });
  RefreshStyle();
}

// The presenter's callback is cleared so that nothing is emitted during the teardown. The view and
// model are deleted by hand because as child objects they would live until the QWidget base is
// destroyed, which is after the member FGrid is gone.
TFrameCCSelectionGrid::~TFrameCCSelectionGrid() {
  FGrid->OnSelectionChanged = nullptr;
  // The view and its model read the presenter's rows to the last: they go first.
  FSGExport.reset();
  delete FView;
  delete FModel;
}

// The steps build on one another: the presenter fills its rows, the model is reset to them, the
// delegates go to the columns' new places, and then the choice is shown and the widths are fitted.
void TFrameCCSelectionGrid::AddAllComponentsToGrid(bool ChangeSelected) {
  FGrid->AddAllComponentsToGrid(ChangeSelected);
  FModel->Refresh();
  // The radio and match columns move with the node column and the number of result columns.
  for (int column = 0; column < FModel->columnCount(); ++column)
    FView->setItemDelegateForColumn(column, nullptr);
  FView->setItemDelegateForColumn(FGrid->RadioColumn(), new TRadioColumnDelegate(FView));
  FView->setItemDelegateForColumn(FGrid->MatchColumn(), new TMatchBarDelegate(FView));
  // Without any nodes the room for the node buttons is not needed, so the top rows start at the
  // left edge.
  FView->setRootIsDecorated(FGrid->Nodes().Count() > 0);
  FView->header()->setSortIndicatorShown(false);
  ShowChoice();
  UpdateGridFocus();
}

// Closes every node but the one that holds the chosen row. That node is opened before scrolling,
// since the row has no place in the view while its head is closed. Without a chosen row the
// highlight is cleared.
void TFrameCCSelectionGrid::ShowChoice() {
  FView->collapseAll();
  const int row = FGrid->SelectedRow();
  if (const int head = FGrid->Nodes().HeadRowOf(row); head > 0)
    FView->expand(FModel->IndexOfGridRow(head, 0));
  const QModelIndex index = FModel->IndexOfGridRow(row, FGrid->ModelColumn());
  if (index.isValid()) {
    FView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FView->scrollTo(index, QAbstractItemView::PositionAtCenter);
  } else {
    FView->selectionModel()->clearSelection();
  }
}

void TFrameCCSelectionGrid::FindSelectedRow() {
  FGrid->FindSelectedRow();
  FModel->RefreshChoice();
  ShowChoice();
}

// Each column is first fitted to its contents and then widened, so the padding does not add up
// over repeated calls: contents of 48 with a padding of 12 give 60 each time.
void TFrameCCSelectionGrid::UpdateGridFocus(int Padding) {
  for (int column = 0; column < FModel->columnCount(); ++column) {
    FView->resizeColumnToContents(column);
    FView->setColumnWidth(column, FView->columnWidth(column) + Padding);
  }
  // The bar needs room for its value.
  const int match = FGrid->MatchColumn();
  FView->setColumnWidth(match, std::max(FView->columnWidth(match), FView->fontMetrics().horizontalAdvance("0000 %") + 16));
  const QModelIndex index = FModel->IndexOfGridRow(FGrid->SelectedRow(), FGrid->ModelColumn());
  if (index.isValid())
    FView->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The highlighted text gets the ordinary text colour, so a chosen row changes its ground and not
// its writing. The colour is read at the time of the call, so a change of style needs another
// call.
void TFrameCCSelectionGrid::RefreshStyle() {
  QPalette palette = FView->palette();
  palette.setColor(QPalette::Highlight, GridColorForStyle());
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
  FView->setPalette(palette);
}

void TFrameCCSelectionGrid::HeaderClicked(int Column) {
  // Taken before the presenter handles the click, because the direction may have changed
  // afterwards and the arrow has to show the one this sort used. If the presenter refuses the
  // column, the view stays as it is.
  const TSortDirection direction = FGrid->CurrentSortDirection();
  if (!FGrid->HeaderClicked(Column))
    return;
  FModel->Refresh();
  FView->setRootIsDecorated(FGrid->Nodes().Count() > 0);
  // sdAscending lists the larger values first.
  FView->header()->setSortIndicatorShown(true);
  FView->header()->setSortIndicator(Column, direction == TSortDirection::sdAscending ? Qt::DescendingOrder
                                                                                    : Qt::AscendingOrder);
  ShowChoice();
  UpdateGridFocus(12);
}

// Just the marks are repainted; the view's current row and open nodes stay as they were.
void TFrameCCSelectionGrid::DeSelectAll() {
  FGrid->DeSelectAll();
  FModel->RefreshChoice();
}

void TFrameCCSelectionGrid::ChangeSelection(int NewIndex) {
  FGrid->ChangeSelection(NewIndex);
  FModel->RefreshChoice();
  ShowChoice();
}

// sizeHintForRow gives -1 in an empty grid; the height taken from the font then stands, so callers
// get a usable row height before there are any rows.
int TFrameCCSelectionGrid::DefaultRowHeight() const {
  return std::max(FView->fontMetrics().height() + 6, FView->sizeHintForRow(0));
}

int TFrameCCSelectionGrid::GridWidth() const {
  int width = 0;
  for (int column = 0; column < FModel->columnCount(); ++column)
    width += FView->columnWidth(column);
  return width + FView->verticalScrollBar()->sizeHint().width() + 5;
}

// Counts all the presenter's rows, including those under closed nodes: with 10 rows of which 2 are
// folded away, the height is that of 10.
int TFrameCCSelectionGrid::GridHeight() const {
  return FView->header()->height() + FGrid->RowCount() * DefaultRowHeight() +
         FView->horizontalScrollBar()->sizeHint().height() + 5;
}

// Uses the header's size hint and not its present height, so the answer does not depend on the
// header having been laid out.
int TFrameCCSelectionGrid::HeightForRows(int Rows) const {
  return FView->header()->sizeHint().height() + Rows * DefaultRowHeight() +
         FView->horizontalScrollBar()->sizeHint().height() + 2 * FView->frameWidth();
}

int TFrameCCSelectionGrid::MinimumHeight() const {
  return 3 * DefaultRowHeight() + FView->horizontalScrollBar()->sizeHint().height() + 5;
}

// The band gets the whole cell table together with the range that the presenter picks for LineIdx,
// and the row and column numbers refer to that table.
void TFrameCCSelectionGrid::AddSelectionToReport(TAdvSGBand& SelBand, int LineIdx) {
  const TCCGridReportRange range = FGrid->ReportRange(FGrid->OnlyReportSelected, LineIdx);
  SelBand.SetAdvSG(FGrid->CellTable());
  SelBand.FirstRow = range.FirstRow;
  SelBand.LastRow = range.LastRow;
  SelBand.FirstCol = range.FirstCol;
  SelBand.LastCol = range.LastCol;
  SelBand.SelectedRow = range.SelectedRow;
  SelBand.SuggestedRow = range.SuggestedRow;
}

// Returns whether the menu was opened. popup does not wait for a choice, so the result says
// nothing about what the user picks.
bool TFrameCCSelectionGrid::ShowColumnMenu(const QPoint& GlobalPos, int Column) {
  if (!FGrid->ColumnMenuAllowed(Column) || FGrid->ColumnHandler() == nullptr)
    return false;
  FPmColumns->popup(GlobalPos);
  return true;
}

// The presenter prepares the columns before the dialog opens on the handler. A cancelled dialog
// leaves the grid as it is; an accepted one fills it again with false for ChangeSelected.
void TFrameCCSelectionGrid::ManageColumns() {
  TColumnHandler* handler = FGrid->ColumnHandler();
  if (handler == nullptr)
    return;
  FGrid->PrepareManageColumns();
  if (RunManageColumnsDialog && RunManageColumnsDialog(*handler))
    AddAllComponentsToGrid(false);
}

void TFrameCCSelectionGrid::ColumnMoved(int, int OldVisual, int NewVisual) {
  if (FMoving)
    return;
  // The model keeps the order itself: the header's own move is taken back and the presenter moves
  // the column in its data (or refuses the move).
  FMoving = true;
  // moveSection emits sectionMoved again, which FMoving keeps from being handled as a second move.
  // For a drag from 3 to 5 the header is moved back from 5 to 3, then the presenter moves column 3
  // to 5. Because the header returns to its own order, visual positions can serve as the
  // presenter's column numbers.
  FView->header()->moveSection(NewVisual, OldVisual);
  FMoving = false;
  if (!FGrid->CanMoveColumn(OldVisual, NewVisual))
    return;
  FGrid->MoveColumn(OldVisual, NewVisual);
  FModel->Refresh();
  ShowChoice();
  UpdateGridFocus();
}

} // namespace fp
