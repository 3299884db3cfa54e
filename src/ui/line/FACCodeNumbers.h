#pragma once
// The code numbers of one selected product, to choose the one to order: one grid of the rows of
// the product's group in the code-number database, with a filter drop-down on every column
// header and the values all rows share beside it; for a thermostatic expansion valve built from
// parts, two more grids for the orifice and the connection set. The choice is written into the
// product and shown above the grids.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/line/UCodeNumbers.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TSQLiteConnectionHandler;

// The rows of one grid, the code numbers chosen marked in the first column.
class TCodeNumberGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TCodeNumberGridModel(TCodeNumberSelection& Selection, int Grid, QObject* Parent = nullptr);
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  void Refresh();
  void RefreshMarks();
  // While set, every row shows the mark of a chosen code number: the code-number column is
  // measured so, as the mark moves to whichever row the user chooses.
  void SetMarkEveryRow(bool Value) { FMarkEveryRow = Value; }

private:
  TCodeNumberSelection& FSelection;
  int FGrid;
  bool FMarkEveryRow = false;
};

// The shared values of a grid: attribute and value.
class TCommonValuesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TCommonValuesModel(const TCodeNumberGrid& Grid, QObject* Parent = nullptr);
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  void Refresh();

private:
  const TCodeNumberGrid& FGrid;
};

// The header filters of a grid: per column one value a row must show (letter case ignored).
class THeaderFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // An empty value takes the column's filter away.
  void SetColumnFilter(int Column, const QString& Value);
  void ClearFilters();
  bool HasFilter() const { return !FFilters.empty(); }
  // The distinct values of a column over all rows, sorted.
  QStringList ColumnValues(int Column) const;

protected:
  bool filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const override;

private:
  std::map<int, QString> FFilters;
};

class TFrameACCodeNumbers : public QWidget {
  Q_OBJECT
public:
  // Database: where the code numbers are read (none: the line-component code-number module's
  // database, when there is one).
  explicit TFrameACCodeNumbers(QWidget* Parent = nullptr, TSQLiteConnectionHandler* Database = nullptr);
  ~TFrameACCodeNumbers() override;

  // Whether there is a code-number database at all (screens hide their code-number tab
  // without one).
  bool HasData() const { return FDatabase != nullptr; }
  // Shows the code numbers of a product (not owned) for refrigerant RNumber.
  void AddProduct(TACComponent* AProduct, const std::string& RNumber);
  void SetHasSelectedCodeNumber(bool Value);
  bool HasSelectedCodeNumber() const { return FSelection.HasSelectedCodeNumber(); }
  void UpdateCodeNumbers(const TStringList& CodeNums);
  std::string GetCodeNumber(int Index) const { return FSelection.GetCodeNumber(Index); }
  std::string GetCodeNumberType(int Index) const { return FSelection.GetCodeNumberType(Index); }
  int GetNumCodeNumbers() const { return FSelection.GetNumCodeNumbers(); }
  const TStringList& CodeNumErr() const { return FSelection.CodeNumErr(); }
  const std::string& SelectedCodeNumber() const { return FSelection.SelectedCodeNumber(); }
  void AddReportItems(std::vector<std::unique_ptr<TBaseReportBand>>& BandList, const std::string& SelStr) const {
    FSelection.AddReportItems(BandList, SelStr);
  }
  void AddReportItems(TColumnBand& ColumnBand, const std::string& SelStr) const {
    FSelection.AddReportItems(ColumnBand, SelStr);
  }
  void RefreshStyle();
  // Shares the frame's height among the grids that have rows.
  void RedistributeGrids();

  // A header filter of grid Index (0..2) on a column; an empty value takes it away.
  void SetColumnFilter(int Index, int Column, const QString& Value);
  // "Clear filters": every filter of the three grids goes.
  void ClearFilters();
  TCodeNumberSelection& Selection() { return FSelection; }

  // ---- the controls ----
  // Made when the frame first comes into view (a line holds a frame for each of its positions,
  // most never looked at); until then every one is nullptr. MakeGrids makes them now.
  void MakeGrids();
  QLabel* PanelSelected = nullptr;
  QPushButton* BtnClearFilters = nullptr;
  QSplitter* Splitter = nullptr;
  std::array<QWidget*, 3> Panel{};
  std::array<QLabel*, 3> PanelH{};
  std::array<QTableView*, 3> SGPartsProgramme{};
  std::array<QWidget*, 3> PanelCommon{};
  std::array<QLabel*, 3> PanelCommonH{};
  std::array<QTableView*, 3> SGCommon{};

signals:
  // The choice (or its text) changed.
  void codeNumberChanged();

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  // The rows of a new product, every filter taken away.
  void FinishGrids();
  // The grids (when made) show the rows, captions and choice the selection holds.
  void ShowGrids();
  void AlignCommonPanels();
  void ShowCurrentRows();
  void CurrentRowChanged(int Index, const QModelIndex& Current);
  void HeaderClicked(int Index, int Column);
  void UpdateSelectionPanel();
  void CodeNumberChanged();

  TSQLiteConnectionHandler* FDatabase = nullptr;
  TCodeNumberSelection FSelection;
  std::array<TCodeNumberGridModel*, 3> FModels{};
  std::array<THeaderFilterProxy*, 3> FProxies{};
  std::array<TCommonValuesModel*, 3> FCommonModels{};
  std::array<std::unique_ptr<TAdvSGExportToExcelMenu>, 3> FSGExport;
  bool FInternalCall = false;
};

} // namespace fp
