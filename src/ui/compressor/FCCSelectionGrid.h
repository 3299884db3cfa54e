#pragma once
// The candidate grid of the compressor page: the candidates of the selection with a radio button
// in front of the chosen one, the recommended one green, the "Match" bar that compares each
// candidate's capacity with the required one, red rows with a balloon that says why, and
// variable-speed or economizer products as a node whose mode rows fold away. A click on a
// result column's header sorts by it; the header's menu manages the columns; the grid's menu
// exports it to a spreadsheet. TCCSelectionGridPresenter decides; this shows it.

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "ui/compressor/UCCSelectionGrid.h"

class QMenu;
class QTreeView;

namespace fp {

class TAdvSGBand;
class TAdvSGExportToExcelMenu;

// The candidates as a tree: head and single candidates at the top, mode rows under their head.
class TCCSelectionGridModel : public QAbstractItemModel {
  Q_OBJECT
public:
  // The match value (percent) of a row, for the bar.
  static constexpr int MatchRole = Qt::UserRole + 1;
  // The colour of the bar.
  static constexpr int BarColorRole = Qt::UserRole + 2;

  explicit TCCSelectionGridModel(TCCSelectionGridPresenter& Grid, QObject* Parent = nullptr);

  QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
  QModelIndex parent(const QModelIndex& Child) const override;
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

  // The grid row (from 1) of an index, 0 for none; and the index of a grid row.
  int GridRow(const QModelIndex& Index) const;
  QModelIndex IndexOfGridRow(int GridRow, int Column) const;
  // The whole tree anew (after a fill, a sort or a column move).
  void Refresh();
  // The radio column and the colours anew (after the choice moved).
  void RefreshChoice();

private:
  void Rebuild();

  TCCSelectionGridPresenter& FGrid;
  // Grid rows of the top level, and of the mode rows under each head row.
  std::vector<int> FTopRows;
  std::vector<std::vector<int>> FChildRows;  // indexed by grid row
};

// The "Match" cell: a bar as long as the match (full at 100 %) with the value on it.
class TMatchBarDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};

class TFrameCCSelectionGrid : public QWidget {
  Q_OBJECT
public:
  // Columns: the result-column catalogue; MatchLimits: the user's match window at each fill.
  TFrameCCSelectionGrid(TColumnHandlerList& Columns, std::function<TCCMatchLimits()> MatchLimits,
                        QWidget* Parent = nullptr);
  ~TFrameCCSelectionGrid() override;

  TCCSelection* Selection() const { return FGrid->Selection(); }
  void SetSelection(TCCSelection* Value) { FGrid->SetSelection(Value); }
  TCCSelectionGridPresenter& Grid() const { return *FGrid; }
  QTreeView* SGSelections() const { return FView; }
  TCCSelectionGridModel* Model() const { return FModel; }

  // Refills from the selection (ChangeSelected: the recommended candidate is chosen), folds the
  // nodes and shows the chosen row in the middle.
  void AddAllComponentsToGrid(bool ChangeSelected);
  void FindSelectedRow();
  // Columns sized to their content, the chosen row scrolled to the middle.
  void UpdateGridFocus(int Padding = 4);
  void RefreshStyle();
  // The rows around the chosen one, and the grid's cells, for the report.
  void AddSelectionToReport(TAdvSGBand& SelBand, int LineIdx);
  std::string GetGridProductID(int SelectionIdx) const { return FGrid->GetGridProductID(SelectionIdx); }
  void DeSelectAll();
  void ChangeSelection(int NewIndex);
  int GridWidth() const;
  int GridHeight() const;
  int MinimumHeight() const;
  int DefaultRowHeight() const;
  // The grid's height with Rows rows in view under its header and above its scroll bar.
  int HeightForRows(int Rows) const;

  bool InvalidSelection() const { return FGrid->InvalidSelection; }
  void SetInvalidSelection(bool Value) { FGrid->InvalidSelection = Value; }
  bool OnlyReportSelected() const { return FGrid->OnlyReportSelected; }
  void SetOnlyReportSelected(bool Value) { FGrid->OnlyReportSelected = Value; }

  // The header's column menu over Column; false when it is not offered there.
  bool ShowColumnMenu(const QPoint& GlobalPos, int Column);
  // "Manage columns...": the columns' validity brought up to date, the dialog, a refill on OK
  // keeping the chosen model.
  void ManageColumns();
  // The dialog over a handler; true on OK. The default shows it modally; tests put their own.
  std::function<bool(TColumnHandler& Handler)> RunManageColumnsDialog;
  // A click on a header cell (what the header's click does).
  void HeaderClicked(int Column);

  QMenu* PmColumns() const { return FPmColumns; }
  TAdvSGExportToExcelMenu& ExportMenu() const { return *FSGExport; }

signals:
  void selectionChanged();

private:
  void ColumnMoved(int Logical, int OldVisual, int NewVisual);
  // The nodes folded, the chosen row's node opened, the chosen row current.
  void ShowChoice();

  std::unique_ptr<TCCSelectionGridPresenter> FGrid;
  TCCSelectionGridModel* FModel = nullptr;
  QTreeView* FView = nullptr;
  QMenu* FPmColumns = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  bool FMoving = false;
};

} // namespace fp
