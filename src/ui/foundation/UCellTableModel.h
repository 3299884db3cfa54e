#pragma once
// The grid of a result table on screen: a table model over plain cells, whose head rows and
// columns look like a grid's fixed cells and whose figures stand right-justified, and the view
// that shows it with a row per line and columns as wide as their texts. The spreadsheet export
// and the printed report read the same cells.

#include <QAbstractTableModel>
#include <QTableView>

#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"

namespace fp {

class TCellTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TCellTableModel(QObject* Parent = nullptr);

  // Shows Table (not owned; it must live as long as it is shown); nullptr shows nothing.
  void SetTable(const TResultTable* Table);
  const TResultTable* Table() const { return FTable; }
  // The table's cells changed: every view shows them anew.
  void Refresh();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

private:
  const TResultTable* FTable = nullptr;
};

// A read-only grid that selects whole rows, without header sections (the table's own head rows
// are cells), with the rows of Height pixels.
void SetUpResultGrid(QTableView& Grid, int RowHeight);
// Columns (head columns too) as wide as their widest text plus Margin pixels, and the merged
// ranges of the model's table.
void FitResultGrid(QTableView& Grid, int Margin);
// Prints the whole of Table (not owned) in Band: not transposed, no selected or recommended
// row, its head rows and columns shaded.
void SetResultTableOfBand(TAdvSGBand& Band, const TResultTable& Table);

} // namespace fp
