#pragma once
// The "Information" tab of a selected compressor or condensing unit: the orderable code numbers
// (one chosen with its radio mark), the technical data of the chosen one on a tab per category,
// and its spare parts, of which the engineer picks those for the report and the bill of
// materials. A thin frame over TCCCodeNumberPresenter.

#include <QAbstractTableModel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/compressor/UCCCodeNumbers.h"
#include "ui/foundation/CReportBands.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCCComponent;
class TCellTableModel;

// The two-column attribute grid of one data category.
class TFrameCCDataCategoriesGrid : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCDataCategoriesGrid(QWidget* Parent = nullptr);
  ~TFrameCCDataCategoriesGrid() override;

  // Shows Table (not owned; it must live as long as it is shown): name and value per row.
  void AddAttributes(const TResultTable* Table);
  QTableView* SGCategory() const { return FSGCategory; }

private:
  QTableView* FSGCategory = nullptr;
  TCellTableModel* FModel = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

// A category's tab, with the grid it holds.
class TCategorySheet : public QWidget {
  Q_OBJECT
public:
  explicit TCategorySheet(QWidget* Parent = nullptr);
  TFrameCCDataCategoriesGrid* CatFrame = nullptr;
};

// The role of the "Select" column's radio mark: true on the chosen row.
inline constexpr int CodeNumberChosenRole = Qt::UserRole + 1;

// The code numbers as a grid: the radio mark of the chosen row, then the four data columns.
class TCCCodeNumberGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TCCCodeNumberGridModel(const TCCCodeNumberPresenter& Presenter, QObject* Parent = nullptr);
  void Refresh();
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

private:
  const TCCCodeNumberPresenter& FPresenter;
};

// A list of spare parts; an empty list shows one empty row.
class TSparePartsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TSparePartsModel(const std::vector<TSparePartRow>& Parts, QObject* Parent = nullptr);
  void Refresh();
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

private:
  const std::vector<TSparePartRow>& FParts;
};

class TFrameCCCodeNumber : public QWidget {
  Q_OBJECT
public:
  // Source: where the data come from; none: the compressor-data module's.
  explicit TFrameCCCodeNumber(QWidget* Parent = nullptr, const TCCCodeNumberSource* Source = nullptr);
  ~TFrameCCCodeNumber() override;

  // The model to show (not owned); a condensing unit hides the code-number grid, whose first
  // code number still gives the data shown.
  void SetSelectedModel(TCCComponent* ACCComp, bool IncInActive, bool IsCompressor);
  // Where the engineer's picks are kept (the selection's; none: nowhere): shown again with the
  // model given next, brought up to date at every pick.
  void SetKeptChoice(TCCPartsChoice* Kept) { FKeptChoice = Kept; }
  // Set while the "Information" tab is the one shown: the category tabs are then hidden while
  // they are rebuilt.
  bool IsInFocus() const { return FIsInFocus; }
  void SetIsInFocus(bool Value) { FIsInFocus = Value; }
  std::string SelectedCodeNumber() const { return FPresenter.SelectedCodeNumber(); }
  int SparePartCount() const { return FPresenter.SparePartCount(); }
  std::string GetSparePartName(int Index) const { return FPresenter.GetSparePartName(Index); }
  std::string GetSparePartCode(int Index) const { return FPresenter.GetSparePartCode(Index); }
  void AddReportItems(TBaseReportBandList& BandList) const { FPresenter.AddReportItems(BandList); }
  void AddTechnicalData(TBaseReportBandList& BandList, bool PageShift) const;
  // Sizes the available-parts panel to its grid, within what the tab leaves it.
  void FrameResize();

  // ---- the engineer's actions ----
  // A click on a code-number row.
  void CodeNumberClicked(int Row);
  // A click on a code-number column head.
  void CodeNumberHeaderClicked(int Column);
  void BtnAddSparePartClick();
  void BtnDeleteSparePartClick();

  // ---- what the frame shows ----
  // The page's widgets (the grids, a tab per data category) are made when the frame is first
  // shown or one of them is asked for: the frame sits on a tab that is seldom in view, and
  // making them for every compressor or condensing unit screen cost its first showing a tenth of
  // its time. The presenter works from the first model on: the report, the bill and the
  // selection's kept choice never wait for the widgets.
  bool WidgetsMade() const { return FWidgetsMade; }
  void MakeWidgets();
  TCCCodeNumberPresenter& Presenter() { return FPresenter; }
  QWidget* PanelTop() { MakeWidgets(); return FPanelTop; }
  QSplitter* SplitterTop() { MakeWidgets(); return FSplitterTop; }
  QTableView* SGCodeNumbers() { MakeWidgets(); return FSGCodeNumbers; }
  QTabWidget* PCExtra() { MakeWidgets(); return FPCExtra; }
  QTableView* SGSpareParts() { MakeWidgets(); return FSGSpareParts; }
  QTableView* SGSelectedSpareParts() { MakeWidgets(); return FSGSelectedSpareParts; }
  QPushButton* BtnAddSparePart() { MakeWidgets(); return FBtnAddSparePart; }
  QPushButton* BtnDeleteSparePart() { MakeWidgets(); return FBtnDeleteSparePart; }
  QWidget* PanelAvailable() { MakeWidgets(); return FPanelAvailable; }
  // The category tabs after the spare-parts tab, in order.
  std::vector<TCategorySheet*> CategorySheets();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  // The model given last as the widgets show it: the code numbers' panel, the grids, the tabs.
  void ShowModel();
  void RefreshCodeNumbers();
  void RebuildCategories();
  void RefreshSpareParts();
  // The picks into the kept choice; without the code-number database nothing could be shown,
  // so what was kept stays.
  void KeepChoice();
  // The code numbers' least height: their rows, and a sideways scroll bar's room only where
  // their columns do not fit.
  void FitCodeNumberHeight();
  void ReportDataError();
  std::vector<int> SelectedRows(QTableView& Grid) const;

  TCCCodeNumberPresenter FPresenter;
  bool FIsInFocus = false;
  bool FInternalCall = false;
  bool FWidgetsMade = false;
  int FSortColumn = -1;
  bool FSortAscending = true;

  QWidget* FPanelTop = nullptr;
  QLabel* FLblSelCodeNumber = nullptr;
  QSplitter* FSplitterTop = nullptr;
  QTableView* FSGCodeNumbers = nullptr;
  TCCCodeNumberGridModel* FCodeNumberModel = nullptr;
  QTabWidget* FPCExtra = nullptr;
  TCCPartsChoice* FKeptChoice = nullptr;
  QWidget* FTSSpareParts = nullptr;
  QWidget* FPanelAvailable = nullptr;
  QWidget* FPanelActions = nullptr;
  QWidget* FPanelSelected = nullptr;
  QLabel* FLblTableCap = nullptr;
  QLabel* FLblAvailableCap = nullptr;
  QTableView* FSGSpareParts = nullptr;
  QTableView* FSGSelectedSpareParts = nullptr;
  TSparePartsModel* FAvailableModel = nullptr;
  TSparePartsModel* FSelectedModel = nullptr;
  QPushButton* FBtnAddSparePart = nullptr;
  QPushButton* FBtnDeleteSparePart = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
