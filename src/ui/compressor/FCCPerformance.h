#pragma once
// The Performance tab of the chosen compressor or condensing unit: its capacity, power, current,
// COP, mass flow and economizer figures over a grid of evaporating temperatures against
// condensing (or ambient) temperatures, each quantity on its own tab as a chart with one curve
// per row or as a table. The grid steps are the engineer's; the grid covers the envelope.

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "ui/compressor/UCCDetails.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"

class QChartView;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCCSelection;
class TCellTableModel;
class TUnitController;

// A report band printing the whole table as it stands (not transposed, one head row and column,
// no row marked).
std::unique_ptr<TAdvSGBand> NewTableBand(const std::string& Header, const TGridCellTable& Cells, bool NewPage);

// The chart and the table of one quantity.
class TFrameCCPerformanceTabs : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCPerformanceTabs(QWidget* Parent = nullptr);
  ~TFrameCCPerformanceTabs() override;

  // Fills chart and table of quantity Q from the tables under the title.
  void Fill(const TCCPerformanceTables& Tables, TCCQuantity Q, const std::string& ChartTitle);
  void SetShowGraph(bool Value);
  // A chart band and a grid band under the title and the quantity.
  void AddReportItems(TBaseReportBandList& BandList);
  // Makes the chart and the table; the frame makes them itself when it is first shown, filled or
  // reported (a screen has twelve quantities and shows one). Making them twice makes nothing.
  void Build();

  QChartView* ChartPerformance();
  const TResultTable& Table() const { return FTable; }
  QLabel* LblTableHeader();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::string FHeader;
  bool FIsCompressor = true;
  bool FShowGraph = true;
  TResultTable FTable;
  QChartView* FChartView = nullptr;
  QWidget* FPanelGraph = nullptr;
  QWidget* FPanelTable = nullptr;
  QLabel* FLblTableHeader = nullptr;
  QTableView* FSGTable = nullptr;
  TCellTableModel* FModel = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

// A performance table's step field. Until the engineer types a step it holds the program's: the
// selection's default step moved to a round number of the unit shown (5 K, 10 degF), greyed as
// the field's hint; a switch of units chooses it anew for the new unit, so that the grid lies on
// round temperatures in every unit set. A typed step is kept, converted like any value; emptying
// the field, or typing the program's own step, returns to the program's.
class TPerformanceStepInput : public TNumericalInput {
  Q_OBJECT
public:
  using TNumericalInput::TNumericalInput;
  // Whether the field holds the program's step rather than a typed one.
  bool ProgramStep() const { return FProgramStep; }
  // The program's step (Program), else the typed StepInSI.
  void ShowStep(bool Program, double StepInSI);
  // The step in the unit shown; the program's exactly as chosen.
  double Step();

protected:
  void UpdateText() override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  // The program's step for the unit shown becomes the field's default; a field that held the
  // default before holds the new one.
  void ChooseProgramStep();

  bool FProgramStep = true;
  bool FChoosing = false;
};

class TFrameCCPerformance : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCPerformance(TUnitController* Units, QWidget* Parent = nullptr);
  ~TFrameCCPerformance() override;

  // Captions and tabs for the selection, then the tables.
  void UpdatePerformance(TCCSelection* ACCSelection, const std::string& ChartTitle);
  // Only the captions and which quantities are offered (the report items need them).
  void UpdateQuantities(TCCSelection* ACCSelection);
  // The tables again with the steps of the inputs; nothing before the first update or without
  // a selected product.
  void CalculatePerformanceTables();
  void AddReportItems(TBaseReportBandList& BandList, int Idx);

  // Whether quantity Idx is offered (its tab shown, its report page visible).
  bool QuantityVisible(int Idx) const { return FVisible[static_cast<std::size_t>(Idx)]; }
  std::string QuantityName(int Idx) const { return FNames[static_cast<std::size_t>(Idx)]; }

  TPerformanceStepInput* EditDTe() const { return FEditDTe; }
  TPerformanceStepInput* EditDTc() const { return FEditDTc; }
  QRadioButton* RBGraph() const { return FRBGraph; }
  QRadioButton* RBTable() const { return FRBTable; }
  QTabWidget* PCMain() const { return FPCMain; }
  // The economizer's quantities, on the main bar's tab after the others.
  QTabWidget* PCEconomizer() const { return FPCEconomizer; }
  // The quantity in view: the main bar's tab, or on the economizer's tab that bar's.
  int CurrentQuantity() const;
  // The frame of quantity Idx, filled with the latest tables.
  TFrameCCPerformanceTabs* QuantityFrame(int Idx) const;
  const TCCPerformanceTables& Tables() const { return FTables; }

private:
  void ShowTab(int Idx, bool Visible);
  void GraphClicked();
  // A step typed or emptied: kept in the selection, the tables again.
  void StepsExited();
  // Fills quantity Idx's table and chart from the latest tables unless it shows them already.
  void FillQuantity(int Idx) const;

  TCCSelection* FCCSelection = nullptr;
  std::string FChartTitle;
  TCCPerformanceTables FTables;
  std::array<bool, CCQuantityCount> FVisible{};
  std::array<std::string, CCQuantityCount> FNames;
  std::array<TFrameCCPerformanceTabs*, CCQuantityCount> FFrames{};
  mutable std::array<bool, CCQuantityCount> FFilled{};
  QLabel* FLblDTc = nullptr;
  TPerformanceStepInput* FEditDTe = nullptr;
  TPerformanceStepInput* FEditDTc = nullptr;
  QRadioButton* FRBGraph = nullptr;
  QRadioButton* FRBTable = nullptr;
  QTabWidget* FPCMain = nullptr;
  QTabWidget* FPCEconomizer = nullptr;
  static constexpr int FirstEconomizerQuantity = static_cast<int>(TCCQuantity::ccqTIntermediate);
};

} // namespace fp
