#pragma once
// Every rated candidate of one line position, one row each with its result columns: the
// recommended one in green, candidates with warnings or errors in red with their icon and a
// balloon that says why, and a radio button in front of the one the engineer chose. The engineer
// chooses by the radio, by clicking a row or, in drop-down mode (the candidates dialog), by
// moving the mouse and clicking; sorting by a column and moving columns keep the choice, and the
// header's menu manages which result columns are shown.

#include <QAbstractTableModel>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>

#include "ui/foundation/UCandidateGridDelegates.h"
#include "ui/line/UCandidateGrid.h"

class QMenu;
class QTableView;

namespace fp {

class TAdvSGBand;
class TAdvSGExportToExcelMenu;
class TColumnHandler;

// The candidates as a table: the radio column, the name, the result columns and the warning icon.
class TCandidateGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // Colours of the result grids: the recommended row and the text of a candidate in trouble.
  static const QColor RecommendedColor;
  static const QColor WarningTextColor;

  TCandidateGridModel(TCandidateGrid& Grid, QObject* Parent = nullptr);
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  void sort(int Column, Qt::SortOrder Order) override;
  // The whole table anew (after a refill or a column move).
  void Refresh();
  // The radio column and the colours anew (after the choice moved).
  void RefreshChoice();

private:
  TCandidateGrid& FGrid;
};

class TFrameSelectionGrid : public QWidget {
  Q_OBJECT
public:
  // Columns: the result-column catalogue (none: the line screens' services).
  explicit TFrameSelectionGrid(QWidget* Parent = nullptr, TColumnHandlerList* Columns = nullptr);
  ~TFrameSelectionGrid() override;

  TACSelectionLine* SelectionLine() const { return FGrid->SelectionLine(); }
  void SetSelectionLine(TACSelectionLine* Value) { FGrid->SetSelectionLine(Value); }
  TCandidateGrid& Grid() { return *FGrid; }
  QTableView* SGSelections() const { return FView; }

  void AddAllComponentsToGrid(int LineIdx, bool AChangeSelected, bool AExpansion, bool AHasOffset);
  void AddComponentToGrid(TACComponent& LineComp, int LineIdx, int CompIdx, bool ChangeSelected, bool Expansion,
                          bool HasOffset);
  void ChangeSelection(int NewIndex);
  void DeSelectAll();
  // The candidates as rated in the units of now (TCandidateGrid::ShowInUnitsOfNow).
  void RefreshUnits();
  // A copy of the rows around the chosen one for the report.
  void AddSelectionToReport(TAdvSGBand& SelBand, int LineIdx);
  // Columns sized to their content, the chosen row scrolled into the middle.
  void UpdateGridFocus();
  int GridWidth() const;
  int GridHeight() const;
  int MinimumHeight() const;
  void RefreshStyle();

  bool DropDownMode() const { return FGrid->DropDownMode; }
  // On for the frame's life: also switches column moving and sorting off.
  void SetDropDownMode(bool Value);
  bool InvalidSelection() const { return FGrid->InvalidSelection; }
  void SetInvalidSelection(bool Value) { FGrid->InvalidSelection = Value; }
  bool SkipReCalcOnSelection() const { return FGrid->SkipReCalcOnSelection; }
  void SetSkipReCalcOnSelection(bool Value) { FGrid->SkipReCalcOnSelection = Value; }
  std::string GridProductID(int SelectionIdx) const { return FGrid->GridProductID(SelectionIdx); }

  // The header's column menu of a result column; the test of whether it is offered for the
  // shown selection. Answers whether the menu opened.
  bool ShowColumnMenu(const QPoint& GlobalPos, int Column);
  // "Manage columns...": the handler of the grid's columns is brought up to date, the dialog
  // edits it, and on OK the grid is filled anew.
  void ManageColumns();
  // Opens the manage-columns dialog over a handler and answers whether it closed with OK. The
  // default shows the dialog modally; tests put their own.
  std::function<bool(TColumnHandler& Handler)> RunManageColumnsDialog;

  QMenu* PmColumns() const { return FPmColumns; }

signals:
  // The engineer chose another candidate (in drop-down mode also by a click on the same one).
  void selectionChanged();
  // Drop-down mode: the mouse rests on a candidate.
  void gridMouseMove(TACComponent* Selection);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void ColumnMoved(int Logical, int OldVisual, int NewVisual);

  std::unique_ptr<TCandidateGrid> FGrid;
  TCandidateGridModel* FModel = nullptr;
  QTableView* FView = nullptr;
  QMenu* FPmColumns = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  bool FMoving = false;
  // Where the pointer was when the drop-down list last saw it move (global). The window system
  // also reports a "move" to where the pointer already is (with every turn of a mouse wheel):
  // the rows scrolled under a pointer that stood still are no row the engineer pointed at.
  QPoint FLastPointer{-1, -1};
};

} // namespace fp
