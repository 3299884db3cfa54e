#pragma once
// What the detail tabs of the chosen compressor or condensing unit work out without widgets: the
// cycle the product really runs for its state-point table, its performance over a grid of
// evaporating and condensing (or ambient) temperatures, the outline of its application envelope
// with the superheat curves and the other speeds, and the readout at any point of the envelope.
// Every calculation over many points runs on its own copy of the conditions and puts the
// product's shown result back afterwards, so the grid and the label keep what they showed.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compressors/CCapacityStep.h"
#include "model/CWarnList.h"
#include "session/UGridCellTable.h"
#include "ui/foundation/UPerformancePlot.h"

namespace fp {

class TCCComponent;
class TCCSelection;
class TCompressorEnvelope;
class TEnvelopeCurve;
class TNumericValueHandler;
class TRefrigerationSystem;
struct TLimitRect;

// Keeps the product's shown result (which mode is active, its figures, its warnings and errors)
// for the life of the guard and puts it back when the guard ends, also when an exception passes.
class TCCResultGuard {
public:
  explicit TCCResultGuard(TCCComponent& AComp);
  ~TCCResultGuard();
  TCCResultGuard(const TCCResultGuard&) = delete;
  TCCResultGuard& operator=(const TCCResultGuard&) = delete;

private:
  TCCComponent& FComp;
  int FActiveResult;
  // The interpolated result is made of two main results, which the calculations overwrite.
  std::unique_ptr<TCapacityStepResult> FIdx1Result;
  std::unique_ptr<TCapacityStepResult> FIdx2Result;
  std::unique_ptr<TEconomizerResults> FEcoResults;
};

// The product's own cycle in the page's system: the selection's conditions at the product's
// refrigerant (a condensing unit at the condensing temperature it reaches), the discharge from
// the product's polynomial or from its own heat share, no discharge cap, the product's
// isentropic efficiency. A discharge temperature the product had none of is written back into
// its result. The program's heat share of the compression is the same afterwards.
void CalculateDetailsCycle(TCCSelection& Selection, TCCComponent& Comp, TRefrigerationSystem& ARefSystem);

// The code number the bill of materials gives the product: the first of its listed code
// numbers (the one the code-number table chooses first), empty when it lists none.
std::string SelectedProductCodeNumber(const TCCComponent& Comp);

// ---- polynomial report pages ----

// One line of the polynomials' general information.
struct TPolynomialInfoLine {
  std::string Header;
  std::string Value;
  std::string Unit;
  bool OneLiner = false;
};

// The coefficients of one main capacity step: the page caption, the general information (the
// first step only) and the grid of C0 .. C9 with one column per polynomial the set has.
struct TPolynomialPage {
  std::string Caption;
  std::vector<TPolynomialInfoLine> Info;
  TGridCellTable Grid;
};
std::vector<TPolynomialPage> PolynomialReportPages(const TCCComponent& P);

// ---- performance tables ----

// The values of one grid axis, in the user's units: multiples of Step from one step below the
// minimum to one step above the maximum (a minimum or maximum on a multiple moves one more
// step out; 0.01 of room on the far side of zero).
struct TGridAxis {
  double First = 0.0;
  double Last = 0.0;
  int Count = 0;
  double Value(int Index) const;
};
TGridAxis PerformanceGridAxis(double Min, double Max, double Step);
// The step the program lays a performance table on when the engineer has typed none: Step (the
// program's step converted to the unit shown) moved to the nearest round number of that unit, one,
// two or five times a power of ten (5 K stays 5 K; 9.0 degF becomes 10 degF), so that the rows and
// curves lie on round temperatures of the unit shown.
double RoundPerformanceStep(double Step);
// The head texts of an axis's temperatures (the user's unit), each naming the point as it lies:
// all with the decimals the axis needs, at most two. The temperature's own three significant
// digits read a step of 4.5 K's 238.5 K as 238 and 4.5 K's 105.3 degF as 105: a row named a
// temperature its figures were not calculated at.
std::vector<std::string> PerformanceAxisTexts(const std::vector<double>& Values);

// The twelve quantities of the tables, in tab order.
enum class TCCQuantity {
  ccqCoolingCapacity, ccqPowerConsumption, ccqHeatingCapacity, ccqCurrent, ccqCOP, ccqMassFlow,
  ccqTIntermediate, ccqPIntermediate, ccqInjectionMassFlow, ccqTLiquid, ccqEconomizerLoad, ccqTVapOutlet
};
inline constexpr int CCQuantityCount = 12;

// The quantity's name (the COP's is its handler's unit description), handler and value in SI.
std::string CCQuantityName(TCCQuantity Q);
TNumericValueHandler& CCQuantityHandler(TCCQuantity Q);
double CCQuantityValueInSI(TCCQuantity Q, const TCCComponent& AComp, const TCapacityStepResult& AResult);
// Whether the quantity's tab and report page are offered for this selection.
bool CCQuantityShown(TCCQuantity Q, bool IsCompressor, bool ActiveEconomizer);

struct TCCPerformancePoint {
  bool HasResult = false;
  std::array<double, CCQuantityCount> ValueInSI{};
};

// The tables of every quantity at once: Te columns, Tc (or Tamb) rows, both in the user's
// temperature unit, and the point at row iTc and column iTe (Points[iTc * Te.size() + iTe]).
struct TCCPerformanceTables {
  bool Calculated = false;
  bool IsCompressor = true;
  std::vector<double> Te;
  std::vector<double> Tc;
  std::vector<TCCPerformancePoint> Points;
  const TCCPerformancePoint& Point(int iTe, int iTc) const {
    return Points[static_cast<std::size_t>(iTc) * Te.size() + static_cast<std::size_t>(iTe)];
  }
};

// Rates the selected product over the grid of its active envelope's rectangle with the steps
// (user's temperature-difference unit); a point counts only inside the envelope. Without a
// selected product or an active envelope nothing is calculated (Calculated false).
TCCPerformanceTables CalculatePerformanceTables(TCCSelection& Selection, double DTeStep, double DTcStep);

// The balloon of a table cell (column, row of the table, 0 the header row and column): title and
// text; an empty text means no balloon (the value cells have none).
struct TTableBalloon {
  std::string Title;
  std::string Text;
};
TTableBalloon PerformanceTableBalloon(int Col, int Row, const std::string& CellText, bool IsCompressor);

// ---- envelope chart ----

enum class TEnvelopeSeriesRole { esrOutline, esrFCurve, esrHCurve, esrOperatingPoint };

struct TEnvelopeSeries {
  TEnvelopeSeriesRole Role = TEnvelopeSeriesRole::esrOutline;
  bool OtherSpeed = false;
  std::string Title;
  // 0 and up: that colour of the chart palette; -1: Color.
  int PaletteIndex = -1;
  TPlotColor Color;
  int PenWidth = 1;
  bool InLegend = false;
  bool Visible = true;
  // In drawing order (never sorted), in the user's temperature unit.
  std::vector<TPlotPoint> Points;
};

inline constexpr TPlotColor EnvelopeOutlineColor{0, 0, 0};
inline constexpr TPlotColor OtherSpeedColor{192, 192, 192};
inline constexpr TPlotColor EnvelopePointColor{124, 202, 98};

struct TEnvelopeDrawing {
  std::string Title;
  std::string BottomTitle;
  std::string LeftTitle;
  // "Tc" or "Tamb".
  std::string TcCaption;
  std::vector<TEnvelopeSeries> Series;
  bool LegendVisible = false;
  // The selection's point, in the user's temperature unit.
  TPlotPoint OperatingPoint;
};

// One envelope's series appended to Drawing in the active or the other-speed style. FLegend and
// HPrefix are the F-curve legend text and the prefix of the H-curve legend. ToDisplay turns degC
// into the user's unit. FirstOtherSpeed tells whether this is the first other speed drawn.
void DrawOneEnvelope(TEnvelopeDrawing& Drawing, const TCompressorEnvelope& Envelope, bool IsCompressor, bool Active,
                     const std::string& FLegend, const std::string& HPrefix, bool FirstOtherSpeed,
                     const std::function<double(double)>& ToDisplay);

// Everything the envelope tab draws for the selected product; empty without one.
TEnvelopeDrawing DrawEnvelope(const TCCSelection& Selection, const std::string& ACaption);

// The readout under the envelope chart at (Te, y), kelvin; y is the condensing temperature of a
// compressor or the ambient temperature of a condensing unit.
struct TEnvelopeReadout {
  double Te = 0.0;
  double Y = 0.0;
  double DTshTot = 0.0;
  double Qe = 0.0;
  double Qc = 0.0;
  double W = 0.0;
  double COP = 0.0;
  double I = 0.0;
  std::string Status;
  bool Red = false;
};
// The product's figures there, with the status of the envelope check. The product's shown
// result is the same afterwards. Without a selected product nothing is calculated (false).
bool EnvelopePointValues(TCCSelection& Selection, double TeK, double YK, TEnvelopeReadout& Readout);

} // namespace fp
