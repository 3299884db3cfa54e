/*
 * Shows the rows of a THolderResultGrid in a table view and turns a click into the choice of a
 * row. The model keeps no rows itself: it reads the grid whenever the view asks, so Refresh has to
 * follow a change of the grid's contents. A choice runs through setData in the check-state role,
 * which selects the row in the grid, has the view repaint and emits rowChosen, which the frame
 * passes on. Model and frame hold the grid by reference, so it must outlive both.
 */
#include "ui/line/FHolderResultGrid.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "properties/UTranslate.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DManageColumns.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/ULinePictures.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Title and text are escaped because the tooltip is rich text, where a less-than sign in a caption
// would start a tag. With both empty the result is empty too, which headerData uses to give no
// tooltip at all.
QString Balloon(const std::pair<std::string, std::string>& TitleText) {
  if (TitleText.first.empty() && TitleText.second.empty())
    return {};
  return QStringLiteral("<b>%1</b><br>%2").arg(Q(TitleText.first).toHtmlEscaped(), Q(TitleText.second).toHtmlEscaped());
}

} // namespace

THolderResultGridModel::THolderResultGridModel(THolderResultGrid& Grid, QObject* Parent)
    : QAbstractTableModel(Parent), FGrid(Grid) {}

int THolderResultGridModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FGrid.RowCount(); }

int THolderResultGridModel::columnCount(const QModelIndex& Parent) const {
  // Without rows the columns go as well, so an empty grid shows no header either.
  return Parent.isValid() || FGrid.RowCount() == 0 ? 0 : FGrid.ColumnCount();
}

QVariant THolderResultGridModel::data(const QModelIndex& Index, int Role) const {
  // The row is checked against the grid, not the view: a grid that has shrunk since the last reset
  // would otherwise be read past its end.
  if (!Index.isValid() || Index.row() >= FGrid.RowCount())
    return {};
  const THolderResultRow& row = FGrid.Row(Index.row());
  const int column = Index.column();
  switch (Role) {
  case Qt::DisplayRole: return Q(FGrid.CellText(Index.row(), column));
  case Qt::CheckStateRole:
    // The mark is worked out from the grid's chosen row, so two rows can't be marked at once.
    // Other columns answer an invalid value, as even Unchecked would make them draw a box.
    return column == THolderResultGrid::RadioColumn
               ? QVariant(Index.row() == FGrid.SelectedRow() ? Qt::Checked : Qt::Unchecked)
               : QVariant();
  case Qt::DecorationRole:
    return column == FGrid.ResultColumn() && row.Icon > 0 ? QVariant(GridIcon(row.Icon)) : QVariant();
  case Qt::TextAlignmentRole:
    return column > THolderResultGrid::TypeColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  case Qt::BackgroundRole: return row.Recommended ? QVariant(TCandidateGridModel::RecommendedColor) : QVariant();
  case Qt::ForegroundRole: return row.Icon > 0 ? QVariant(TCandidateGridModel::WarningTextColor) : QVariant();
  case Qt::ToolTipRole:
    return column == FGrid.ResultColumn() ? QVariant(Balloon(FGrid.RowBalloon(Index.row()))) : QVariant();
  default: return {};
  }
}

QVariant THolderResultGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(Section, Orientation, Role);
  if (Role == Qt::DisplayRole)
    return Q(FGrid.ColumnCaption(Section));
  if (Role == Qt::ToolTipRole) {
    const QString balloon = Balloon(FGrid.HeaderBalloon(Section));
    return balloon.isEmpty() ? QVariant() : QVariant(balloon);
  }
  return {};
}

Qt::ItemFlags THolderResultGridModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(Index);
  if (Index.column() == THolderResultGrid::RadioColumn)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// The value is ignored: a request to uncheck selects its row too, as a radio button can't be
// switched off by clicking it.
bool THolderResultGridModel::setData(const QModelIndex& Index, const QVariant& /*Value*/, int Role) {
  if (!Index.isValid() || Role != Qt::CheckStateRole || Index.column() != THolderResultGrid::RadioColumn)
    return false;
  FGrid.SelectRow(Index.row());
  // The whole table is reported as changed because the row chosen before has to lose its mark as
  // well.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit rowChosen();
  return true;
}

// A reset makes the view ask for the row and column counts again, but also drops its selection,
// which the frame's Refresh then restores.
void THolderResultGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

TFrameHolderResultGrid::TFrameHolderResultGrid(THolderResultGrid& Grid, QWidget* Parent) : QWidget(Parent), FGrid(Grid) {
  FModel = new THolderResultGridModel(FGrid, this);
  FView = new QTableView();
  FView->setModel(FModel);
  FView->setItemDelegate(new TCandidateCellDelegate(FView));
  // A column's delegate takes precedence over the view's general one set above.
  FView->setItemDelegateForColumn(THolderResultGrid::RadioColumn, new TRadioColumnDelegate(FView));
  FView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FView->setSelectionMode(QAbstractItemView::SingleSelection);
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FView->verticalHeader()->hide();
  FView->verticalHeader()->setDefaultSectionSize(FView->fontMetrics().height() + 6);
  FView->horizontalHeader()->setHighlightSections(false);
  FView->setWordWrap(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  FView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  FPmColumns = new QMenu(this);
  FPmColumns->addAction(QString::fromStdString(fp::tr("Manage columns...")), this, &TFrameHolderResultGrid::ManageColumns);
  RunManageColumnsDialog = [this](TColumnHandler& Handler) {
    TManageColumnsDlg dialog(this);
    dialog.SetColumns(&Handler);
    return dialog.exec() == QDialog::Accepted;
  };
  connect(FView->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& Pos) {
    QHeaderView* header = FView->horizontalHeader();
    ShowColumnMenu(header->mapToGlobal(Pos), header->logicalIndexAt(Pos));
  });
  connect(FModel, &THolderResultGridModel::rowChosen, this, &TFrameHolderResultGrid::rowChosen);
  // Clicks in the radio column are left out here, and one on the row already chosen emits nothing.
  connect(FView, &QTableView::clicked, this, [this](const QModelIndex& Index) {
    // A click right of the radio moves the radio to that row.
    if (Index.column() > THolderResultGrid::RadioColumn && Index.row() != FGrid.SelectedRow())
      FModel->setData(FModel->index(Index.row(), THolderResultGrid::RadioColumn), Qt::Checked, Qt::CheckStateRole);
  });
}

TFrameHolderResultGrid::~TFrameHolderResultGrid() {
  // The view reads the grid's rows to the last: it goes first.
  delete FView;
}

void TFrameHolderResultGrid::Refresh() {
  FModel->Refresh();
  FView->resizeColumnsToContents();
  // Widths are measured after the reset, so they fit the new texts, with 8 pixels to spare.
  for (int column = 0; column < FModel->columnCount(); ++column)
    FView->setColumnWidth(column, FView->columnWidth(column) + 8);
  const int chosen = FGrid.SelectedRow();
  if (chosen >= 0) {
    // This only highlights the row; rowChosen isn't emitted, so a refresh doesn't count as a new
    // choice.
    FView->selectRow(chosen);
    FView->scrollTo(FModel->index(chosen, 0), QAbstractItemView::PositionAtCenter);
  }
}

bool TFrameHolderResultGrid::ShowColumnMenu(const QPoint& GlobalPos, int Column) {
  if (!FGrid.OffersColumnMenu(Column))
    return false;
  // The menu opens without waiting, so true means it was shown, not that an entry was picked.
  FPmColumns->popup(GlobalPos);
  return true;
}

void TFrameHolderResultGrid::ManageColumns() {
  TColumnHandler* handler = FGrid.ColumnsToManage();
  if (handler != nullptr && RunManageColumnsDialog && RunManageColumnsDialog(*handler)) {
    // The grid must be filled before Refresh, which only reads what the grid holds. A cancelled
    // dialog leaves both untouched.
    FGrid.Fill(false);
    Refresh();
  }
}

void TFrameHolderResultGrid::AddSelectionToReport(TAdvSGBand& SelBand, bool WithResultColumn, bool MarkSuggested) {
  const int last = FGrid.RowCount();  // grid rows count from 1 under the header row
  // One-based, so 0 stands for no choice when SelectedRow is -1.
  const int chosen = FGrid.SelectedRow() + 1;
  SelBand.SetAdvSG(GridCellTableFromView(*FView, false));
  // Up to two rows either side of the choice: with 10 rows and SelectedRow 4, chosen is 5 and rows
  // 3 to 7 are taken. For the first row they are 1 to 3, and the same without a choice.
  SelBand.FirstRow = std::max(1, chosen - 2);
  SelBand.LastRow = std::min(last, std::max(chosen, 1) + 2);
  SelBand.FirstCol = THolderResultGrid::TypeColumn;
  SelBand.LastCol = WithResultColumn ? FGrid.ResultColumn() : FGrid.ResultColumn() - 1;
  SelBand.SelectedRow = chosen;
  const int recommended = FGrid.RecommendedRow();
  // Shifted by one for the header row like the choice; -1 means no suggested row.
  SelBand.SuggestedRow = MarkSuggested && recommended >= 0 ? recommended + 1 : -1;
}

} // namespace fp
