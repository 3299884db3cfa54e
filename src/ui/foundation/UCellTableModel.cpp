/*
 * Serves a result table to a Qt view and sets that view up to show it. The model holds just a
 * pointer and copies no cells, so data reads the table as it stands, and whoever changes the cells
 * has to call Refresh afterwards. Spans and column widths live in the view, so FitResultGrid has
 * to run again after a new table or new texts. The same table can also be handed to a print band.
 */
#include "ui/foundation/UCellTableModel.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>

#include <algorithm>

#include "ui/foundation/UReportLook.h"

namespace fp {

TCellTableModel::TCellTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

void TCellTableModel::SetTable(const TResultTable* Table) {
  // The pointer changes inside the reset because the row and column counts change with it, and
  // views must drop their indexes into the old table.
  beginResetModel();
  FTable = Table;
  endResetModel();
}

void TCellTableModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int TCellTableModel::rowCount(const QModelIndex& Parent) const {
  // A valid parent is a cell, and the cells of a flat table have no children.
  return Parent.isValid() || FTable == nullptr ? 0 : FTable->Cells.RowCount();
}

int TCellTableModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() || FTable == nullptr ? 0 : FTable->Cells.ColCount();
}

QVariant TCellTableModel::data(const QModelIndex& Index, int Role) const {
  if (FTable == nullptr || !Index.isValid())
    return {};
  const int col = Index.column();
  const int row = Index.row();
  const TGridCell& cell = FTable->Cells.Cell(col, row);
  const bool fixed = row < FTable->FixedRows || col < FTable->FixedCols;
  switch (Role) {
  case Qt::DisplayRole:
    return QString::fromStdString(cell.Text);
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(
        Qt::Alignment((FTable->RightJustified(col, row) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  case Qt::FontRole:
    // A default QFont with two attributes set is enough: the delegate takes the family and size
    // from the view's own font.
    if (cell.Bold || cell.Italic) {
      QFont font;
      font.setBold(cell.Bold);
      font.setItalic(cell.Italic);
      return font;
    }
    return {};
  case Qt::ForegroundRole:
    if (cell.FontColor)
      return QBrush(QColor::fromRgb(*cell.FontColor));
    return {};
  case Qt::BackgroundRole:
    // A cell's own fill goes before the shade of the head cells.
    if (cell.FillColor)
      return QBrush(QColor::fromRgb(*cell.FillColor));
    if (fixed)
      return QBrush(GridCopyFixedFill);
    return {};
  default:
    return {};
  }
}

void SetUpResultGrid(QTableView& Grid, int RowHeight) {
  Grid.horizontalHeader()->hide();
  Grid.verticalHeader()->hide();
  Grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid.verticalHeader()->setDefaultSectionSize(RowHeight);
  Grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid.setSelectionMode(QAbstractItemView::SingleSelection);
  Grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid.setWordWrap(false);
}

void FitResultGrid(QTableView& Grid, int Margin) {
  const auto* model = qobject_cast<const TCellTableModel*>(Grid.model());
  // Spans belong to the view, so those set for an earlier table go first.
  Grid.clearSpans();
  if (model != nullptr && model->Table() != nullptr) {
    const TGridCellTable& cells = model->Table()->Cells;
    for (int r = 0; r < cells.RowCount(); ++r)
      for (int c = 0; c < cells.ColCount(); ++c) {
        // CellSpan gives columns first while setSpan takes rows first: a cell at column 1, row 0
        // that is three columns wide becomes setSpan(0, 1, 1, 3). Single cells are passed over, as
        // Qt warns about a span of one cell.
        const auto [cols, rows] = cells.CellSpan(c, r);
        if (cols > 1 || rows > 1)
          Grid.setSpan(r, c, rows, cols);
      }
  }
  Grid.resizeColumnsToContents();
  // The margin goes onto a freshly fitted width, so repeated calls do not add up: 80 pixels of
  // text and a margin of 10 give 90 each time.
  for (int c = 0; Grid.model() != nullptr && c < Grid.model()->columnCount(); ++c)
    Grid.setColumnWidth(c, Grid.columnWidth(c) + Margin);
}

void SetResultTableOfBand(TAdvSGBand& Band, const TResultTable& Table) {
  Band.SetAdvSG(Table.Cells);
  Band.FirstRow = 0;
  // Twelve rows give 0 to 11; a table without rows gives 0 to -1.
  Band.LastRow = Table.Cells.RowCount() - 1;
  Band.FirstCol = 0;
  Band.LastCol = Table.Cells.ColCount() - 1;
  Band.Transpose = false;
  Band.SelectedRow = -1;
  Band.SuggestedRow = -1;
  Band.FixedRows = Table.FixedRows;
  Band.FixedCols = Table.FixedCols;
}

} // namespace fp
