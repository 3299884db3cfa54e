#include "ui/compressor/FCCPerformance.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "compressors/CCCComponent.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UChartView.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULongWork.h"
#include "units/CNumericValueHandler.h"
#include "units/CUnitController.h"
#include "units/UQuantitySpan.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {


// The table's cells with the balloons of its header cells.
class TPerformanceTableModel : public TCellTableModel {
public:
  TPerformanceTableModel(QObject* Parent, const bool& IsCompressor) : TCellTableModel(Parent), FIsCompressor(IsCompressor) {}
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role != Qt::ToolTipRole || Table() == nullptr)
      return TCellTableModel::data(Index, Role);
    const TTableBalloon balloon = PerformanceTableBalloon(
        Index.column(), Index.row(), Table()->Cells.Text(Index.column(), Index.row()), FIsCompressor);
    if (balloon.Text.empty())
      return {};
    return "<b>" + QString::fromStdString(balloon.Title).toHtmlEscaped() + "</b><br>" +
           QString::fromStdString(balloon.Text).toHtmlEscaped();
  }

private:
  const bool& FIsCompressor;
};

constexpr int TableRowHeight = 22;

std::string NameAndUnit(TCCQuantity Quantity) {
  return CCQuantityName(Quantity) + " [" + CCQuantityHandler(Quantity).UnitStr() + "]";
}

} // namespace

std::unique_ptr<TAdvSGBand> NewTableBand(const std::string& Header, const TGridCellTable& Cells, bool NewPage) {
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = Header;
  band->SetAdvSG(Cells);
  band->FirstRow = 0;
  band->LastRow = Cells.RowCount() - 1;
  band->FirstCol = 0;
  band->LastCol = Cells.ColCount() - 1;
  band->Transpose = false;
  band->FixedRows = 1;
  band->FixedCols = 1;
  band->SelectedRow = -1;
  band->SuggestedRow = -1;
  band->NewPage = NewPage;
  return band;
}

// ---- one quantity ----

namespace {

// The height a chart view needs to show Entries lines of its legend beside the plot whole: an
// entry a line of the legend's font with the legend's padding above and below it, the chart's
// title over them with its own padding, the legend's and the chart's margins and the view's
// frame. (The legend's own size hint is known only once the chart has laid it out, after the
// view's height was settled.)
int ChartHeightForLegend(const QChart& Chart, int Entries) {
  constexpr qreal EntryPadding = 7.0;
  constexpr qreal TitlePadding = 12.0;
  constexpr qreal LegendMargins = 12.0;
  constexpr int Frame = 4;
  QFont bold = Chart.legend()->font();
  bold.setBold(true);
  const qreal entries = Entries * (QFontMetricsF(bold).height() + EntryPadding);
  const qreal title = Chart.title().isEmpty() ? 0.0 : QFontMetricsF(Chart.titleFont()).height() + TitlePadding;
  const QMargins margins = Chart.margins();
  return static_cast<int>(std::ceil(entries + title + LegendMargins)) + margins.top() + margins.bottom() + Frame;
}

// The height a chart view needs for the title of its left axis to stand whole along the plot: the
// title's length, the bottom axis's figures and title under the plot, the chart's title over it,
// the margins and the view's frame. A lower plot cuts the title to "Cooling capac...".
int ChartHeightForAxisTitle(const QChart& Chart, const QAbstractAxis& Left, const QAbstractAxis& Bottom) {
  constexpr qreal AxisPadding = 12.0;
  constexpr int Frame = 4;
  const qreal along = QFontMetricsF(Left.titleFont()).horizontalAdvance(Left.titleText()) + AxisPadding;
  const qreal under =
      QFontMetricsF(Bottom.labelsFont()).height() + QFontMetricsF(Bottom.titleFont()).height() + 2.0 * AxisPadding;
  const qreal title = Chart.title().isEmpty() ? 0.0 : QFontMetricsF(Chart.titleFont()).height() + AxisPadding;
  const QMargins margins = Chart.margins();
  return static_cast<int>(std::ceil(along + under + title)) + margins.top() + margins.bottom() + Frame;
}

} // namespace

TFrameCCPerformanceTabs::TFrameCCPerformanceTabs(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TFrameCCPerformanceTabs::~TFrameCCPerformanceTabs() = default;

void TFrameCCPerformanceTabs::Build() {
  if (FChartView != nullptr)
    return;
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  FPanelGraph = new QWidget(this);
  auto* graphLayout = new QVBoxLayout(FPanelGraph);
  graphLayout->setContentsMargins(0, 0, 0, 0);
  auto* chart = new QChart();
  InitChartStyle(*chart);
  FChartView = new TChartView(chart, FPanelGraph);
  FChartView->setRenderHint(QPainter::Antialiasing);
  graphLayout->addWidget(FChartView);
  layout->addWidget(FPanelGraph);

  FPanelTable = new QWidget(this);
  auto* tableLayout = new QVBoxLayout(FPanelTable);
  tableLayout->setContentsMargins(4, 2, 4, 2);
  tableLayout->setSpacing(2);
  FLblTableHeader = new QLabel(FPanelTable);
  QFont bold = FLblTableHeader->font();
  bold.setBold(true);
  FLblTableHeader->setFont(bold);
  tableLayout->addWidget(FLblTableHeader);
  FSGTable = new QTableView(FPanelTable);
  FModel = new TPerformanceTableModel(FSGTable, FIsCompressor);
  FModel->SetTable(&FTable);
  FSGTable->setModel(FModel);
  FSGTable->horizontalHeader()->hide();
  // Room for five-digit figures in every column, so the columns do not jump with the values.
  FSGTable->horizontalHeader()->setMinimumSectionSize(60);
  FSGTable->verticalHeader()->hide();
  // Rows as high as the program's other result grids: Qt's own 30 pixels left five of a table's
  // rows in view under the page's conditions and candidates at 800 lines.
  FSGTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FSGTable->verticalHeader()->setDefaultSectionSize(TableRowHeight);
  tableLayout->addWidget(FSGTable, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGTable);
  layout->addWidget(FPanelTable);
  SetShowGraph(FShowGraph);
}

void TFrameCCPerformanceTabs::showEvent(QShowEvent* Event) {
  // The frame laid out for this showing without them: laid out again at once, before the page
  // is painted or measured.
  if (FChartView == nullptr) {
    Build();
    layout()->activate();
  }
  QWidget::showEvent(Event);
}

QChartView* TFrameCCPerformanceTabs::ChartPerformance() {
  Build();
  return FChartView;
}

QLabel* TFrameCCPerformanceTabs::LblTableHeader() {
  Build();
  return FLblTableHeader;
}

void TFrameCCPerformanceTabs::SetShowGraph(bool Value) {
  FShowGraph = Value;
  if (FChartView == nullptr)
    return;
  FPanelGraph->setVisible(Value);
  FPanelTable->setVisible(!Value);
}

void TFrameCCPerformanceTabs::Fill(const TCCPerformanceTables& Tables, TCCQuantity Quantity,
                                   const std::string& ChartTitle) {
  TNumericValueHandler& handler = CCQuantityHandler(Quantity);
  TNumericValueHandler& t = GetStandardConverters().T();
  const std::string nameAndUnit = NameAndUnit(Quantity);
  FHeader = ChartTitle + " - " + nameAndUnit;
  FIsCompressor = Tables.IsCompressor;
  Build();
  FLblTableHeader->setText(Q(FHeader));

  QChart& chart = *FChartView->chart();
  chart.removeAllSeries();
  chart.setTitle(Q(FHeader));
  const int nTe = static_cast<int>(Tables.Te.size());
  const int nTc = static_cast<int>(Tables.Tc.size());
  FTable.Cells.SetSize(nTe + 1, nTc + 1);
  FTable.FixedRows = 1;
  FTable.FixedCols = 1;
  FTable.RightFromRow = 0;
  FTable.RightFromCol = 0;
  FTable.Cells.SetText(0, 0, Tables.IsCompressor ? fp::tr("Tc\\Te") : fp::tr("Tamb\\Te"));
  const std::vector<std::string> teTexts = PerformanceAxisTexts(Tables.Te);
  const std::vector<std::string> tcTexts = PerformanceAxisTexts(Tables.Tc);
  for (int iTe = 0; iTe < nTe; ++iTe)
    FTable.Cells.SetText(iTe + 1, 0, teTexts[static_cast<std::size_t>(iTe)]);
  // The legend lists the rows' temperatures under what they are.
  const QStringList legendTitle{Q(Tables.IsCompressor ? fp::tr("Condensing") : fp::tr("Ambient")),
                                 Q(fp::tr("temperatures"))};
  AddChartLegendTitle(chart, legendTitle);
  int legendEntries = static_cast<int>(legendTitle.size());
  // Every quantity draws row i in the same colour.
  ResetChartColors();
  for (int iTc = 0; iTc < nTc; ++iTc) {
    const std::string& rowText = tcTexts[static_cast<std::size_t>(iTc)];
    FTable.Cells.SetText(0, iTc + 1, rowText);
    QLineSeries* curve = AddChartLineSeries(chart, NextChartColor(), Q(rowText + " " + t.UnitStr()), true, 2);
    for (int iTe = 0; iTe < nTe; ++iTe) {
      const TCCPerformancePoint& point = Tables.Point(iTe, iTc);
      if (!point.HasResult) {
        FTable.Cells.SetText(iTe + 1, iTc + 1, "-");
        continue;
      }
      const double si = point.ValueInSI[static_cast<std::size_t>(Quantity)];
      FTable.Cells.SetText(iTe + 1, iTc + 1, handler.DisplaySIValue(si));
      handler.SetValueInSI(si);
      curve->append(Tables.Te[static_cast<std::size_t>(iTe)], handler.Value());
    }
    // A row of one point or none draws nothing worth a legend entry.
    if (curve->count() <= 1) {
      if (QLegend* legend = chart.legend())
        for (QLegendMarker* marker : legend->markers(curve))
          marker->setVisible(false);
    } else {
      ++legendEntries;
    }
  }
  ChartAxis(chart, Qt::AlignBottom).setTitleText(Q(fp::tr("Evaporating temperature") + " [" + t.UnitStr() + "]"));
  ChartAxis(chart, Qt::AlignLeft).setTitleText(Q(nameAndUnit));
  ScaleChartXAxis(chart, true);
  ScaleChartYAxisToData(chart, true);
  chart.legend()->setVisible(true);
  chart.legend()->setAlignment(Qt::AlignRight);
  RefitChartAxes(chart);
  // The legend beside the plot lists every temperature, one under another under its two title
  // lines: a chart lower than that left the last temperatures out, and a plot that low cut its
  // axis title to "Leistungs- aufnahme [...". The page scrolls rather than drop them.
  FChartView->setMinimumHeight(
      std::max(ChartHeightForLegend(chart, legendEntries),
               ChartHeightForAxisTitle(chart, ChartAxis(chart, Qt::AlignLeft), ChartAxis(chart, Qt::AlignBottom))));
  FModel->Refresh();
  FSGTable->resizeColumnsToContents();
  constexpr int LeastRows = 6;
  FSGTable->setMinimumHeight(TableHeightForRows(*FSGTable, LeastRows));
}

void TFrameCCPerformanceTabs::AddReportItems(TBaseReportBandList& BandList) {
  Build();
  auto chart = std::make_unique<TChartBand>();
  chart->Header = FHeader;
  chart->TakeChart(*FChartView);
  chart->NewPage = true;
  BandList.push_back(std::move(chart));
  BandList.push_back(NewTableBand(FHeader, FTable.Cells, false));
}

// ---- the step fields ----

void TPerformanceStepInput::ShowStep(bool Program, double StepInSI) {
  FProgramStep = Program;
  ChooseProgramStep();
  if (!Program)
    SetValueInSI(StepInSI);
}

namespace {

// The program's step in the unit the field shows, and in SI.
double ProgramStepShown(const TUnitController* Units) {
  const double step = TCCSelection::DefaultPerformanceStep;
  return RoundPerformanceStep(Units != nullptr ? Units->TemperatureDifferenceUnit().SIToUnit(step) : step);
}

double ProgramStepInSI(const TUnitController* Units) {
  const double shown = ProgramStepShown(Units);
  return Units != nullptr ? Units->TemperatureDifferenceUnit().UnitToSI(shown) : shown;
}

} // namespace

double TPerformanceStepInput::Step() {
  return FProgramStep ? ProgramStepShown(Handler().UnitController()) : Value();
}

void TPerformanceStepInput::ChooseProgramStep() {
  if (FChoosing)
    return;
  FChoosing = true;
  TNumericValueHandler& handler = Handler();
  const double step = ProgramStepInSI(handler.UnitController());
  if (handler.DefaultValueInSI() != step)
    handler.SetDefaultValueInSI(step);
  if (FProgramStep && !IsDefault())
    SetValueInSI(step);
  FChoosing = false;
}

void TPerformanceStepInput::UpdateText() {
  // Another unit set shows the field anew: the program's step is chosen for it first (a value
  // being typed over the program's step is left to the field's exit).
  if (!FChoosing && (!FProgramStep || IsDefault()))
    ChooseProgramStep();
  TNumericalInput::UpdateText();
}

void TPerformanceStepInput::focusOutEvent(QFocusEvent* Event) {
  TNumericalInput::focusOutEvent(Event);
  // An emptied field takes its default without telling the screen, which must still give the
  // selection the program's step back.
  if (!FProgramStep && IsDefault())
    emit exited();
}

// ---- the tab ----

TFrameCCPerformance::TFrameCCPerformance(TUnitController* Units, QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QWidget(this);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(5, 4, 5, 4);
  const auto newStep = [&](QLabel*& Label, const std::string& Caption) {
    Label = new QLabel(Q(Caption), top);
    auto* edit = new TPerformanceStepInput(top);
    edit->SetUnitController(Units);
    edit->SetUnitFamily(TUnitConvFamilyType::ufTemperatureDifference);
    edit->SetMinMaxInSI(2.0, QuantitySpan(TUnitConvFamilyType::ufTemperatureDifference).Max);
    edit->ShowStep(true, TCCSelection::DefaultPerformanceStep);
    edit->setFixedWidth(60);
    auto* unit = new TUnitLabel(top);
    unit->SetUnitController(Units);
    unit->SetUnitFamily(TUnitConvFamilyType::ufTemperatureDifference);
    topLayout->addWidget(Label);
    topLayout->addWidget(edit);
    topLayout->addWidget(unit);
    topLayout->addSpacing(20);
    connect(edit, &TNumericalInput::exited, this, &TFrameCCPerformance::StepsExited);
    return edit;
  };
  QLabel* lblDTe = nullptr;
  FEditDTe = newStep(lblDTe, fp::tr("Evaporating temperature step:"));
  FEditDTc = newStep(FLblDTc, fp::tr("Condensing temperature step:"));
  FRBGraph = new QRadioButton(Q(fp::tr("Graph")), top);
  FRBTable = new QRadioButton(Q(fp::tr("Table")), top);
  FRBGraph->setObjectName(QStringLiteral("RBGraph"));
  FRBTable->setObjectName(QStringLiteral("RBTable"));
  FRBGraph->setChecked(true);
  topLayout->addWidget(FRBGraph);
  topLayout->addWidget(FRBTable);
  topLayout->addStretch(1);
  connect(FRBGraph, &QRadioButton::toggled, this, &TFrameCCPerformance::GraphClicked);
  layout->addWidget(top);

  // Twelve quantities' tabs in one bar need half as much again as the page is wide beside the
  // filters: the six of the economizer have a bar of their own on one tab, shown with them.
  FPCMain = new QTabWidget(this);
  FPCEconomizer = new QTabWidget(FPCMain);
  for (int i = 0; i < CCQuantityCount; ++i) {
    const bool economizer = i >= FirstEconomizerQuantity;
    QTabWidget* pages = economizer ? FPCEconomizer : FPCMain;
    FFrames[static_cast<std::size_t>(i)] = new TFrameCCPerformanceTabs(pages);
    pages->addTab(FFrames[static_cast<std::size_t>(i)], QString());
    FVisible[static_cast<std::size_t>(i)] = !economizer;
    // A part of its own, as when each made its chart here.
    BetweenScreenParts();
  }
  // The quantity in view has its chart and table from the start, as the page lays out by it;
  // each other one makes them when its tab is first shown or the report asks for it (twelve
  // charts and tables were the better part of a compressor screen's widgets and memory).
  FFrames.front()->Build();
  FPCMain->addTab(FPCEconomizer, Q(fp::tr("Economizer")));
  SetTabShown(*FPCMain, FirstEconomizerQuantity, false);
  for (QTabWidget* pages : {FPCMain, FPCEconomizer}) {
    SetProgramLook(*pages, false);
    pages->setCurrentIndex(0);
    connect(pages, &QTabWidget::currentChanged, this, [this] { FillQuantity(CurrentQuantity()); });
  }
  // The economizer's tab holds a second bar: the other quantities do not reserve its height.
  SizeByCurrentPage(*FPCMain);
  layout->addWidget(FPCMain, 1);
}

TFrameCCPerformance::~TFrameCCPerformance() = default;

void TFrameCCPerformance::ShowTab(int Idx, bool Visible) {
  FVisible[static_cast<std::size_t>(Idx)] = Visible;
  // Only changes: a tab given the state it has would cancel the bar's pending relayout, and
  // names changed out of view (another unit set) then kept the room of the old ones.
  if (Idx < FirstEconomizerQuantity) {
    SetTabShown(*FPCMain, Idx, Visible);
    return;
  }
  SetTabShown(*FPCEconomizer, Idx - FirstEconomizerQuantity, Visible);
  SetTabShown(*FPCMain, FirstEconomizerQuantity,
              std::any_of(FVisible.begin() + FirstEconomizerQuantity, FVisible.end(), [](bool V) { return V; }));
}

int TFrameCCPerformance::CurrentQuantity() const {
  const int main = FPCMain->currentIndex();
  return main < FirstEconomizerQuantity ? main : FirstEconomizerQuantity + FPCEconomizer->currentIndex();
}

void TFrameCCPerformance::GraphClicked() {
  for (TFrameCCPerformanceTabs* frame : FFrames)
    frame->SetShowGraph(FRBGraph->isChecked());
}

void TFrameCCPerformance::UpdatePerformance(TCCSelection* ACCSelection, const std::string& ChartTitle) {
  FChartTitle = ChartTitle;
  UpdateQuantities(ACCSelection);
  CalculatePerformanceTables();
}

void TFrameCCPerformance::UpdateQuantities(TCCSelection* ACCSelection) {
  const bool another = ACCSelection != FCCSelection;
  FCCSelection = ACCSelection;
  if (FCCSelection == nullptr)
    return;
  // The steps are the selection's: a reopened or copied selection tabulates as it was left, on
  // the program's steps for the unit set in force where it has no typed ones.
  if (another || !FCCSelection->FPerformanceStepTeTyped)
    FEditDTe->ShowStep(!FCCSelection->FPerformanceStepTeTyped, FCCSelection->FPerformanceStepTe);
  if (another || !FCCSelection->FPerformanceStepTcTyped)
    FEditDTc->ShowStep(!FCCSelection->FPerformanceStepTcTyped, FCCSelection->FPerformanceStepTc);
  const bool isComp = FCCSelection->SelectionKind() == TSelectionKind::skCompressor;
  FLblDTc->setText(Q(isComp ? fp::tr("Condensing temperature step:") : fp::tr("Ambient temperature step:")));
  const TCCComponent* P = FCCSelection->Selected();
  const bool economizer = P != nullptr && P->ActiveEconomizer();
  for (int i = 0; i < CCQuantityCount; ++i) {
    const auto q = static_cast<TCCQuantity>(i);
    ShowTab(i, CCQuantityShown(q, isComp, economizer));
    FNames[static_cast<std::size_t>(i)] = CCQuantityName(q);
    if (i < FirstEconomizerQuantity)
      FPCMain->setTabText(i, Q(NameAndUnit(q)));
    else
      FPCEconomizer->setTabText(i - FirstEconomizerQuantity, Q(NameAndUnit(q)));
  }
}

void TFrameCCPerformance::StepsExited() {
  if (FCCSelection != nullptr) {
    const auto keep = [](TPerformanceStepInput& Edit, double& Step, bool& Typed) {
      Edit.ShowStep(Edit.IsDefault(), Edit.ValueInSI());
      Typed = !Edit.ProgramStep();
      Step = Typed ? Edit.ValueInSI() : TCCSelection::DefaultPerformanceStep;
    };
    keep(*FEditDTe, FCCSelection->FPerformanceStepTe, FCCSelection->FPerformanceStepTeTyped);
    keep(*FEditDTc, FCCSelection->FPerformanceStepTc, FCCSelection->FPerformanceStepTcTyped);
  }
  CalculatePerformanceTables();
}

void TFrameCCPerformance::CalculatePerformanceTables() {
  // Nothing to tabulate before the page has chosen a product.
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  TCCPerformanceTables tables = fp::CalculatePerformanceTables(*FCCSelection, FEditDTe->Step(), FEditDTc->Step());
  // A product without an envelope leaves the tables standing.
  if (!tables.Calculated)
    return;
  FTables = std::move(tables);
  // Twelve charts rebuilt on every change of the conditions or the product cost the page most
  // of its reaction; the quantity in view is filled now, each other one when its tab is shown or
  // the report asks for it.
  FFilled.fill(false);
  FillQuantity(CurrentQuantity());
}

void TFrameCCPerformance::FillQuantity(int Idx) const {
  if (Idx < 0 || Idx >= CCQuantityCount || FFilled[static_cast<std::size_t>(Idx)] || !FTables.Calculated)
    return;
  FFilled[static_cast<std::size_t>(Idx)] = true;
  FFrames[static_cast<std::size_t>(Idx)]->Fill(FTables, static_cast<TCCQuantity>(Idx), FChartTitle);
}

TFrameCCPerformanceTabs* TFrameCCPerformance::QuantityFrame(int Idx) const {
  FillQuantity(Idx);
  return FFrames[static_cast<std::size_t>(Idx)];
}

void TFrameCCPerformance::AddReportItems(TBaseReportBandList& BandList, int Idx) {
  if (Idx >= 0 && Idx < CCQuantityCount)
    QuantityFrame(Idx)->AddReportItems(BandList);
}

} // namespace fp
