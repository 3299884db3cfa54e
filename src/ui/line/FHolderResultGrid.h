#pragma once
// The result grid of the water-valve and heat-exchanger pages on screen: the rows of a
// THolderResultGrid with the radio of the chosen one, the green recommended row, red rows with
// their warning icon and balloon, and the column hints on the header.

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

#include "ui/line/UHolderResultGrid.h"

class QMenu;
class QTableView;

namespace fp {

class TAdvSGBand;
class TColumnHandler;

class THolderResultGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  THolderResultGridModel(THolderResultGrid& Grid, QObject* Parent = nullptr);
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  void Refresh();

signals:
  // The engineer chose a row.
  void rowChosen();

private:
  THolderResultGrid& FGrid;
};

class TFrameHolderResultGrid : public QWidget {
  Q_OBJECT
public:
  TFrameHolderResultGrid(THolderResultGrid& Grid, QWidget* Parent = nullptr);
  ~TFrameHolderResultGrid() override;

  QTableView* SGResults() const { return FView; }
  THolderResultGridModel* Model() const { return FModel; }
  // The rows anew after a search, the chosen one in view.
  void Refresh();
  // The rows around the chosen one for the report, columns from the type to LastCol.
  void AddSelectionToReport(TAdvSGBand& SelBand, bool WithResultColumn, bool MarkSuggested);
  // The header's menu of a result column; answers whether it opened.
  bool ShowColumnMenu(const QPoint& GlobalPos, int Column);
  // "Manage columns...": the dialog edits the result columns and on OK the grid is filled anew.
  void ManageColumns();
  // Opens the manage-columns dialog and answers whether it closed with OK (tests put their own).
  std::function<bool(TColumnHandler& Handler)> RunManageColumnsDialog;
  QMenu* PmColumns() const { return FPmColumns; }

signals:
  void rowChosen();

private:
  THolderResultGrid& FGrid;
  THolderResultGridModel* FModel = nullptr;
  QTableView* FView = nullptr;
  QMenu* FPmColumns = nullptr;
};

} // namespace fp
