#pragma once
// The search of the valve-station page: filters on application, housing, module count and
// connection above a list of the catalogue's predefined stations for the page's line, whose
// columns sort and whose module, code-number and Kv columns can be narrowed further from their
// header (right click). A double click takes the station. What is listed is decided by
// TQVZSearchPresenter; this frame lays out and forwards.

#include <QSortFilterProxyModel>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "ui/station/UQVZSearch.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TQVZSearchModel;

// Sorts by each column's own key (numbers as numbers) and keeps only the rows whose text in a
// filtered column equals the value chosen for it.
class TQVZColumnFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // Value: the text a row must show in Column; an empty value lifts the column's filter.
  void SetColumnFilter(int Column, const QString& Value);
  void ClearColumnFilters();
  QString ColumnFilter(int Column) const;
  bool HasColumnFilter(int Column) const { return FFilters.count(Column) > 0; }

protected:
  bool filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const override;
  bool lessThan(const QModelIndex& Left, const QModelIndex& Right) const override;

private:
  std::map<int, QString> FFilters;
};

class TFrameSearchQVZ : public QWidget {
  Q_OBJECT
public:
  // Store: where the two display choices are kept; none: the running session's, when there is
  // one.
  explicit TFrameSearchQVZ(QWidget* Parent = nullptr);
  TFrameSearchQVZ(QWidget* Parent, TQVZSearchPresenter::TDisplayStore Store);
  ~TFrameSearchQVZ() override;

  void InitFrame(TLineType LineType) { FPresenter.InitFrame(LineType); }
  // Every filter back to "All", the columns' own included: the list starts again from every
  // station of its line.
  void ResetFilters();
  // Shows the listed stations in the units of the moment, keeping filters, rows and selection.
  void RefreshUnits();
  // The station of the selected row; nullptr without one.
  const TQVZDBPredefined* PreDefSelected() const;
  std::string TypeCode() const;
  TQVZSearchPresenter& Presenter() { return FPresenter; }

  // A double click in the list.
  std::function<void()> OnSelected;

  // The values a column's header filter offers: "(All)", then the distinct texts the column
  // shows, sorted.
  QStringList ColumnFilterValues(int Column) const;
  // Filters Column as choosing Value from its header menu does ("(All)" lifts the filter).
  void ChooseColumnFilter(int Column, const QString& Value);
  // The columns that offer a header filter: the module columns, the code number and the Kv.
  static bool ColumnFiltered(int Column);

  // ---- controls ----
  QComboBox* CBApplicationCode = nullptr;
  QRadioButton* RBHousing[QVZSearchHousingCount] = {};
  QRadioButton* RBModuleAll = nullptr;
  QRadioButton* RBModule4 = nullptr;
  QRadioButton* RBModule6 = nullptr;
  QPushButton* BtnResetFilters = nullptr;
  QComboBox* CBConnectionType = nullptr;
  QComboBox* CBConnectionSizes = nullptr;
  QCheckBox* CBShowDiagram = nullptr;
  QCheckBox* CBShowTypecode = nullptr;
  QTableView* SGStandardQVZ = nullptr;
  TQVZColumnFilterProxy* Proxy() const { return FProxy; }

private:
  void BuildControls();
  // The table's least height: room for its first stations.
  void KeepRoomForStations();
  void SyncFromPresenter();
  void ShowHeaderMenu(const QPoint& Position);

  TQVZSearchPresenter FPresenter;
  TQVZSearchModel* FModel = nullptr;
  TQVZColumnFilterProxy* FProxy = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  bool FSyncing = false;
};

} // namespace fp
