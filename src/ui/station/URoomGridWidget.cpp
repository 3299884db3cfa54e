/*
 * Builds a bare two-column table, fills it from a cell table and measures it, and returns a
 * borrowed panel to its layout slot. Filling sets the column widths and row heights that the two
 * measuring functions add up, so they are called after it. The layout home works separately,
 * driven by the parent changes of the widget it watches.
 */
#include "ui/station/URoomGridWidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace fp {

QTableWidget* NewRoomGrid(QWidget* Parent) {
  auto* grid = new QTableWidget(Parent);
  grid->setColumnCount(2);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setWordWrap(false);
  return grid;
}

void FillRoomGrid(QTableWidget& Grid, const TGridCellTable& Cells, bool RightAligned) {
  // Spans survive clearContents, so a refill with other section rows would keep the old merges
  // without this.
  Grid.clearSpans();
  Grid.clearContents();
  Grid.setColumnCount(Cells.ColCount());
  Grid.setRowCount(Cells.RowCount());
  for (int r = 0; r < Cells.RowCount(); ++r)
    for (int c = 0; c < Cells.ColCount(); ++c) {
      if (Cells.IsMergedAway(c, r))
        continue;
      const TGridCell& cell = Cells.Cell(c, r);
      auto* item = new QTableWidgetItem(QString::fromStdString(cell.Text));
      QFont font = Grid.font();
      font.setBold(cell.Bold);
      item->setFont(font);
      const auto [cols, rows] = Cells.CellSpan(c, r);
      // The cell table takes column before row and gives its span as columns, rows; setSpan wants
      // row, column, rows, columns.
      if (cols > 1 || rows > 1)
        Grid.setSpan(r, c, rows, cols);
      else if (c == 1 && RightAligned)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid.setItem(r, c, item);
    }
  // Merged section captions are left out of the fit, so that a long heading does not widen the
  // caption column; the columns together still show it.
  Grid.resizeColumnsToContents();
  const QFontMetrics metrics(Grid.font());
  int merged = 0;
  for (int r = 0; r < Cells.RowCount(); ++r)
    if (Cells.ColCount() > 1 && Cells.CellSpan(0, r).first > 1) {
      QFont bold = Grid.font();
      bold.setBold(true);
      merged = std::max(merged, QFontMetrics(bold).horizontalAdvance(QString::fromStdString(Cells.Text(0, r))) + 12);
    }
  if (Cells.ColCount() > 1) {
    // Column 1 takes up the shortfall: a caption needing 212 pixels over columns of 90 and 70
    // widens it by 52, to 122.
    const int both = Grid.columnWidth(0) + Grid.columnWidth(1);
    if (merged > both)
      Grid.setColumnWidth(1, Grid.columnWidth(1) + merged - both);
  }
  Grid.resizeRowsToContents();
}

int RoomGridWidth(const QTableWidget& Grid) {
  int width = 2 * Grid.frameWidth();
  for (int c = 0; c < Grid.columnCount(); ++c)
    width += Grid.columnWidth(c);
  return width;
}

int RoomGridHeight(const QTableWidget& Grid) {
  int height = 2 * Grid.frameWidth();
  for (int r = 0; r < Grid.rowCount(); ++r)
    height += Grid.rowHeight(r);
  return height;
}

// The child owns this object, so the filter lives exactly as long as the widget it watches.
TLayoutHome::TLayoutHome(QWidget* Child, QBoxLayout* Layout, int Index)
    : QObject(Child), FChild(Child), FLayout(Layout), FIndex(Index) {
  Child->installEventFilter(this);
}

bool TLayoutHome::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FChild && Event->type() == QEvent::ParentChange && FLayout &&
      FChild->parentWidget() == FLayout->parentWidget() && !AtHome()) {
    // The layout may have shrunk meanwhile: index 3 with two items left becomes 2, the end.
    FLayout->insertWidget(std::min(FIndex, FLayout->count()), FChild);
    // Changing a widget's parent hides it, so it must be shown again.
    FChild->show();
  }
  return QObject::eventFilter(Watched, Event);
}

bool TLayoutHome::AtHome() const { return FChild && FLayout && FLayout->indexOf(FChild) >= 0; }

} // namespace fp
