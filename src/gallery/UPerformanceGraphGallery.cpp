/*
 * Builds the gallery screen that shows the performance graph of a calculated sample line. The line
 * is put together from copies of catalogue products, so the component classes have to be
 * registered and the catalogue loaded before SampleRegulatedLiquidLine runs;
 * PerformanceGraphScreen sees to both when the catalogue is still empty. That screen keeps the
 * line beside the graph, hands the line to the graph and then puts the cursor on the last point of
 * the curve marked as actual.
 */
#include "gallery/UPerformanceGraphGallery.h"

#include <QVBoxLayout>

#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CBasicValve.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "gallery/UScreenGallery.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// A copy of the catalogue's product, placed as the only candidate of a new position at the end.
TACComponent& PlaceCopy(TACSelectionLine& Line, int Function, const std::string& ProductID, int AsFunction,
                        TACComponentSelectionType Type) {
  const TACComponent* product = GetPerformanceDB().GetComponent(Function, ProductID);
  if (product == nullptr)
    throw EFrostplannerError("The catalogue has no product \"" + ProductID + "\" of function " +
                             std::to_string(Function));
  std::unique_ptr<TFrostplannerComponent> copy = product->CreateCopy();
  auto* component = dynamic_cast<TACComponent*>(copy.get());
  if (component == nullptr)
    throw EFrostplannerError("The catalogue's \"" + ProductID + "\" is no line component");
  // Ownership passes from the base pointer to one of the derived type. The cast is checked first,
  // so that after a failed cast the base pointer still frees the copy.
  copy.release();
  std::unique_ptr<TACComponent> owned(component);
  // Function finds the product in the catalogue, AsFunction is what the copy is set to: the
  // regulating valve is looked up under 301 and placed as 300.
  owned->SetComponentFunction(static_cast<TACComponentFunction>(AsFunction));
  auto position = std::make_unique<TACComponentSelection>(nullptr, Type);
  position->SelectionList().Add(std::move(owned));
  position->SetSelectedIdx(0);
  Line.Add(std::move(position));
  // The reference stays good after the moves, which hand over the pointer and not the object; it
  // is valid as long as the line keeps the component.
  return *component;
}

// The review screen owns the line it shows.
class TGalleryGraph : public QWidget {
public:
  explicit TGalleryGraph(TUnitController& Units) : FGraph(new TFramePerformanceGraph(Units, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGraph);
  }
  QSize sizeHint() const override { return {980, 560}; }
  // Deletes the graph while FLine still exists. Left to QWidget as a child, it would go only after
  // the members, and so after the line it was given.
  ~TGalleryGraph() override { delete FGraph; }

  TFramePerformanceGraph* FGraph;
  std::unique_ptr<TACSelectionLine> FLine;
};

std::unique_ptr<QWidget> PerformanceGraphScreen(TGalleryContext& Context) {
  if (GetPerformanceDB().AllComponents().Count() == 0) {
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    TPerformanceDBSQLiteLoader().LoadPerformanceDB(GetProgramFolder() + "PerformanceDB.db3");
  }
  CreateStandardConverters(Context.Units);
  auto screen = std::make_unique<TGalleryGraph>(Context.Units);
  screen->FLine = SampleRegulatedLiquidLine(0.35, 100000.0);
  TFramePerformanceGraph& graph = *screen->FGraph;
  graph.UpdatePerformance(*screen->FLine, {"Liquid line R717, -30 / 35 degC, 100 kW",
                                           "Regulating valve REG 20 at 35 %"});
  // The cursor on the choking point of the curve at the valve's own opening.
  const TPerformancePlot& plot = graph.Plot();
  // A negative index or an empty series leaves the cursor unplaced, since back() needs at least
  // one point.
  if (plot.ActualSeries >= 0 && !plot.Series[plot.ActualSeries].Points.empty()) {
    const TPlotPoint end = plot.Series[plot.ActualSeries].Points.back();
    graph.ChartView()->PlaceCursor({end.X, end.Y});
    graph.ShowCursorValues(end.X, end.Y);
  }
  return screen;
}

} // namespace

std::unique_ptr<TACSelectionLine> SampleRegulatedLiquidLine(double Opening, double CapacityW) {
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  TOperatingConditions c;
  c.SystemType = TSystemType::stPump;
  c.SetRefrigerant("R717");
  c.EvapOpCond().SetTe(ZeroCelsius - 30.0);
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(ZeroCelsius + 35.0);
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.FloodedOpCond().CirculationRate = 4.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = CapacityW;
  line->AssignOpCond(TLineType::ltLiquidLine, c);
  // The casts to a reference throw std::bad_cast if the catalogue's product is of another class,
  // so a wrong product cannot go on unnoticed.
  dynamic_cast<TPipe&>(PlaceCopy(*line, 2100, "Steel pipe DN20", 2100, TACComponentSelectionType::stPiping))
      .SetLength(10.0);
  PlaceCopy(*line, 100, "SV-S 15", 100, TACComponentSelectionType::stSolenoidValve);
  auto& valve = dynamic_cast<TBasicValve&>(
      PlaceCopy(*line, 301, "REG 20", 300, TACComponentSelectionType::stControlValve));
  // A control-valve position sets the opening; the valve is no expansion device there.
  valve.SetCanBeExpansionValve(false);
  valve.SetOpeningDegree(Opening);
  // Calculated last, once the conditions, the three components and the opening are set, so that
  // the results belong to the finished line.
  line->ReCalculate(true);
  return line;
}

void RegisterPerformanceGraphGalleryScreens() { RegisterGalleryScreen("performance-graph", PerformanceGraphScreen); }

} // namespace fp
