/*
 * Samples how a selected line behaves over a range of mass flows and stores the points as chart
 * curves. The work is done on a copy of the line: its valves are found, the flow range is derived,
 * then the copy is recalculated at one flow after another while x values, pressure drops or valve
 * loads and limits are recorded. A direct operated control valve without an expansion valve gives
 * a family of curves over its openings; other lines give one curve. Scanning must come before
 * sweeping, since it sets the reference flow and the valve pointers the sweeps read.
 */
#include "session/CPerformanceDataCreator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "equations/CBasicValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CCheckValve.h"
#include "equations/CExpansionValve.h"
#include "equations/CQVZValve.h"
#include "equations/CWKBControlValve.h"
#include "equations/UQVZUtilities.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr double SecondsPerHour = 3600.0;

// The capacity kinds in the order the values are kept.
constexpr TCapacityInputType CapacityKinds[] = {TCapacityInputType::citQe, TCapacityInputType::citQc,
                                                TCapacityInputType::citMdotLine};

// The hot-gas defrost line types whose flow is the evaporator's.
bool IsDefrostFlowLineType(TLineType ALineType) {
  // Relies on the order of the enumerators: a line type inserted between these two counts as a
  // defrost flow line too.
  return ALineType >= TLineType::ltCommonHGDefrostIntInLine && ALineType <= TLineType::ltHGDefIntDrainOutLine;
}

// Gives the opening of the curves' control valve back when the sweeps end, also by an exception.
// The valve is looked up when the opening is given back: a station's module is another object
// after every calculation of the line.
class TOpeningRestorer {
public:
  // Takes the lookup instead of a pointer, because the valve seen here may no longer exist when
  // the destructor runs. Without a valve the opening reads as 0.0.
  explicit TOpeningRestorer(std::function<TBasicValve*()> Valve) : FValve(std::move(Valve)) {
    TBasicValve* valve = FValve();
    FOpening = valve != nullptr ? valve->GetOpeningDegree() : 0.0;
  }
  ~TOpeningRestorer() {
    if (TBasicValve* valve = FValve())
      valve->SetOpeningDegree(FOpening);
  }
  // Not copyable, since each copy would set the opening again at its own end.
  TOpeningRestorer(const TOpeningRestorer&) = delete;
  TOpeningRestorer& operator=(const TOpeningRestorer&) = delete;
  double Opening() const { return FOpening; }

private:
  std::function<TBasicValve*()> FValve;
  double FOpening = 0.0;
};

// The spindle turns of a hand-set valve at its present opening; -1 for other valves.
double TurnsOf(const TBasicValve& Valve) {
  if (!Valve.SupportsFunction(301))
    return -1.0;
  // A valve that supports the function but is of another class also gives -1.
  const auto* direct = dynamic_cast<const TDirectOperatedControlValve*>(&Valve);
  return direct != nullptr ? direct->SpindleTurns() : -1.0;
}

} // namespace

// ---- the curves ----

TPerformanceCurveXData::TPerformanceCurveXData(int NumPoints)
    : QeCurve(NumPoints, 0.0), QeLTCurve(NumPoints, 0.0), QeACCurve(NumPoints, 0.0), QcCurve(NumPoints, 0.0),
      mDotCurve(NumPoints, 0.0) {}

TCurve& TPerformanceCurveXData::Curve(TCapacityInputType Kind) {
  // Reuses the switch of the const overload; casting the const away is sound because this object
  // itself is not const.
  return const_cast<TCurve&>(static_cast<const TPerformanceCurveXData&>(*this).Curve(Kind));
}

const TCurve& TPerformanceCurveXData::Curve(TCapacityInputType Kind) const {
  switch (Kind) {
  case TCapacityInputType::citQe: return QeCurve;
  case TCapacityInputType::citQc: return QcCurve;
  case TCapacityInputType::citMdotLine: break;
  }
  // Stands after the switch so that a value outside the enumerators also gets a curve.
  return mDotCurve;
}

TPerformanceCurveYData::TPerformanceCurveYData(int NumPoints)
    : IdxMaxDP(NumPoints + 1), DPCurve(NumPoints, 0.0), KvCurve(NumPoints, 0.0) {}

TPerformanceCurveData::TPerformanceCurveData() : TPerformanceCurveData(ModelSettings().MaxNumCurvePts) {}

// At least two points, since a curve needs a first and a last one. FXData is sized with
// FNumPoints, so FNumPoints has to be declared before it in the class.
TPerformanceCurveData::TPerformanceCurveData(int NumPoints)
    : FNumPoints(std::max(NumPoints, 2)), FXData(std::make_unique<TPerformanceCurveXData>(FNumPoints)) {}

TPerformanceCurveData::~TPerformanceCurveData() = default;

void TPerformanceCurveData::DimensionYData(int NumElements) {
  // Discards the earlier curves, so pointers to them end here; the x values are kept. New curves
  // start with zeros.
  FYData.clear();
  for (int i = 0; i < NumElements; ++i)
    FYData.push_back(std::make_unique<TPerformanceCurveYData>(FNumPoints));
}

// ---- the creator ----

void TPerformanceDataCreator::CreateData(TACSelectionLine& ASelectionLine, TPerformanceCurveData& PerformanceData) {
  // Set first, because ScanLine and everything after it write through this pointer.
  FPerformanceData = &PerformanceData;
  int numElements = 1;
  // Ten curves at fixed openings plus one at the valve's own opening.
  if (!ASelectionLine.HasExpansionValve() && ASelectionLine.HasDirectOperatedCtrlValve())
    numElements = 11;
  std::unique_ptr<TACSelectionLine> sweptLine(dynamic_cast<TACSelectionLine*>(ASelectionLine.CreateCopy().release()));
  // The copy starts from its own rating at the line's conditions, as the line's was made.
  sweptLine->ReCalculate(true);
  FSelectionLine = sweptLine.get();
  // Whatever happens to the copy, the data ends up pointing to the line's own valves.
  const auto pointToLine = [&] {
    // Has to run before the copy is destroyed: the scan replaces the valve and station pointers
    // that lead into the copy, and sets the reference flow from the caller's line.
    FSelectionLine = &ASelectionLine;
    ScanLine();
  };
  try {
    BuildCurves(numElements);
  } catch (...) {
    pointToLine();
    throw;
  }
  pointToLine();
}

void TPerformanceDataCreator::BuildCurves(int NumElements) {
  TPerformanceCurveData& data = *FPerformanceData;
  // Comes before the flow check, so a line without flow still ends up with its curves, filled with
  // zeros.
  data.DimensionYData(NumElements);
  const TFlowRange range = ScanLine();
  // A line without flow has no part load to show; it is left as it is.
  if (!(FmDotOrg > 0.0) || !std::isfinite(FmDotOrg) || !(range.Step > 0.0))
    return;
  // The sweep starts one step above zero flow, so that its last point m0 + (n - 1) * Step falls on
  // the maximum flow. With 50 points and a maximum of 1.25 kg/s the step is 0.025 and the points
  // run from 0.025 to 1.25.
  const double m0 = range.Step > FmDotOrg ? FmDotOrg / 2.0 : range.Step;
  BuildAllCurves(NumElements, range, m0);
}

TBasicValve* TPerformanceDataCreator::CurrentDirectCtrlValve() const {
  // A station is asked anew each time, as its module is replaced by a calculation; a valve
  // standing alone in the line keeps the pointer found by the scan.
  if (FCtrlStation != nullptr)
    return FCtrlStation->DirectCtrlValve();
  return FPerformanceData->DirectCtrlValve;
}

void TPerformanceDataCreator::BuildAllCurves(int NumElements, const TFlowRange& Range, double m0) {
  TPerformanceCurveData& data = *FPerformanceData;
  TOperatingConditions& conditions = FSelectionLine->OperatingConditions();
  const bool transcritical = conditions.SystemType == TSystemType::stTranscritical;
  // The loads at the reference flow. SetFlow scales from these, never from the current values,
  // which it overwrites itself.
  FOldQe = conditions.TwoStage().Qe_MT;
  FOldQe_LT = conditions.TwoStage().Qe_LT;
  FOldQe_AC = conditions.TwoStage().Qe_AC;
  // Everything the sweeps change in the selection goes back when they end, however they end.
  TScopedSetting kind(conditions.OneStage().CapacityGivenAs, TCapacityInputType::citMdotLine);
  // Set to its present value because only the restoring is wanted here; SetFlow writes the
  // capacity at every point.
  TScopedSetting capacity(conditions.OneStage().Capacity, conditions.OneStage().Capacity);
  std::optional<TScopedSetting<double>> qeMT, qeLT, qeAC;
  if (transcritical) {
    qeMT.emplace(conditions.TwoStage().Qe_MT, FOldQe);
    qeLT.emplace(conditions.TwoStage().Qe_LT, FOldQe_LT);
    qeAC.emplace(conditions.TwoStage().Qe_AC, FOldQe_AC);
  }

  if (NumElements == 1) {
    // The two-point shortcut is taken only for a lone expansion valve rated by capacity. An
    // opening degree, a further component or a station calls for the full sweep.
    TPerformanceCurveYData& only = *data.YData()[0];
    if (data.HasExpValve && data.ExpValve != nullptr && FSelectionLine->Line().Count() == 1 && !data.ExpValveWithOD &&
        !Range.HasStation)
      BuildExpansionValveCurve(only, m0, Range.Step);
    else
      SweepCurve(only, false, -1.0, m0, Range.Step);
    return;
  }

  TOpeningRestorer opening([this] { return CurrentDirectCtrlValve(); });
  // The curve at the valve's own opening is stored last but swept first, since the fixed openings
  // need its largest drop as their limit.
  TPerformanceCurveYData& actual = *data.YData()[NumElements - 1];
  // The largest drop of the curve at the valve's own opening limits the others.
  const double limit = SweepCurve(actual, false, -1.0, m0, Range.Step);
  actual.ODValue = opening.Opening();
  if (const TBasicValve* valve = CurrentDirectCtrlValve())
    actual.TurnValue = TurnsOf(*valve);
  for (int i = 0; i < NumElements - 1; ++i) {
    // Gives 0.1 for i = 0 up to 1.0 for i = 9.
    const double od = (10.0 + 10.0 * i) / 100.0;
    if (TBasicValve* valve = CurrentDirectCtrlValve())
      valve->SetOpeningDegree(od);
    TPerformanceCurveYData& curve = *data.YData()[i];
    SweepCurve(curve, true, limit, m0, Range.Step);
    curve.ODValue = od;
    if (const TBasicValve* valve = CurrentDirectCtrlValve())
      curve.TurnValue = TurnsOf(*valve);
  }
}

TPerformanceDataCreator::TFlowRange TPerformanceDataCreator::ScanLine() {
  TPerformanceCurveData& data = *FPerformanceData;
  // Everything is reset first, so a second scan on another line leaves no pointer from the first.
  // Where several components fill the same role, the last one in the line wins.
  data.HasExpValve = false;
  data.HasCtrlValve = false;
  data.WarnPartlyOpenCheckValve = false;
  data.ExpValveWithOD = false;
  data.HasDiaphragmValve = false;
  data.ExpValve = nullptr;
  data.NormalCtrlValve = nullptr;
  data.DirectCtrlValve = nullptr;
  data.DiaphragmValve = nullptr;
  FCtrlStation = nullptr;
  FDiaphragmStation = nullptr;
  TFlowRange range;
  TACSelectionLine& line = *FSelectionLine;
  const TLineType lineType = line.Line().LineType();
  const bool expansionLine = IsQVZExpansionLineType(lineType);
  const bool dischargeLine = lineType == TLineType::ltDischargeLine;
  for (int i = 0; i < line.Count(); ++i) {
    TACComponent* product = line.Selected(i);
    if (auto* station = dynamic_cast<TQVZValve*>(product)) {
      range.HasStation = true;
      if (station->HasExpValve()) {
        // An expansion valve counts only in an expansion line; elsewhere the curves show the
        // pressure drop.
        data.HasExpValve = expansionLine;
        if (expansionLine) {
          data.ExpValve = station;
          data.ExpValveWithOD = station->HasExpValveWithOD();
        }
      }
      if (station->CanBeControlValve()) {
        // Remembered besides the valve itself, so that CurrentDirectCtrlValve can ask for the
        // module that exists after a recalculation.
        FCtrlStation = station;
        data.HasCtrlValve = station->HasDirectOperatedCtrlValve();
        if (data.HasCtrlValve)
          data.DirectCtrlValve = station->DirectCtrlValve();
        data.NormalCtrlValve = station->NormalCtrlValve();
      }
      if (station->CanBeSolenoidValve()) {
        FDiaphragmStation = station;
        data.HasDiaphragmValve = station->HasDiaphragmValve();
        data.DiaphragmValve = station->DiaphragmValve();
      }
      if (station->CanBeCheckValve() && dischargeLine && !station->AllowPODisc())
        data.WarnPartlyOpenCheckValve = true;
      continue;
    }
    auto* valve = dynamic_cast<TBasicValve*>(product);
    if (valve == nullptr)
      continue;
    if (valve->CanBeExpansionValve()) {
      data.HasExpValve = expansionLine;
      if (expansionLine) {
        // Null when the valve is not of this class; SweepCurve then stores 0 as the y value.
        data.ExpValve = dynamic_cast<TExpansionValve*>(valve);
        const auto* direct = dynamic_cast<const TDirectOperatedControlValve*>(valve);
        data.ExpValveWithOD =
            dynamic_cast<const TWKBControlValve*>(valve) != nullptr || (direct != nullptr && direct->EpsilonModel());
      }
    }
    switch (valve->ComponentFunction()) {
    case 300:
      data.HasCtrlValve = valve->SupportsOneOfFunction({301, 304});
      if (data.HasCtrlValve)
        data.DirectCtrlValve = valve;
      data.NormalCtrlValve = valve;
      break;
    case 100:
      data.HasDiaphragmValve = valve->SupportsFunction(102);
      data.DiaphragmValve = valve;
      break;
    case 200:
    case 201:
      if (const auto* check = dynamic_cast<const TCheckValve*>(valve);
          dischargeLine && check != nullptr && !check->AllowPODisc())
        data.WarnPartlyOpenCheckValve = true;
      break;
    default: break;
    }
  }

  const TRefrigerationSystem& system = line.RefrigerationSystem();
  FmDotOrg = IsDefrostFlowLineType(lineType) ? system.m_evap() : system.MdotLine();
  range.MaxFlow = 1.25 * FmDotOrg;
  // The range is widened to show the partly open limit, but only below twice the flow. At 1 kg/s
  // the range ends at 1.25; a limit of 4320 kg/h is 1.2 kg/s and widens it to 1.5, while 6120 kg/h
  // would give 2.125 and is left out.
  const double partlyOpen = 1.25 * line.Line().MaxPartlyOpenMassflow() / SecondsPerHour;
  if (partlyOpen > range.MaxFlow && partlyOpen < 2.0 * FmDotOrg)
    range.MaxFlow = partlyOpen;
  range.Step = range.MaxFlow / FPerformanceData->NumPoints();
  return range;
}

void TPerformanceDataCreator::SetFlow(double m) {
  TOperatingConditions& conditions = FSelectionLine->OperatingConditions();
  if (conditions.SystemType == TSystemType::stTranscritical) {
    // All three loads keep their ratio: at a reference flow of 0.4 and m = 0.1 each becomes a
    // quarter of its original. The reference flow must be above zero, which BuildCurves checks
    // before sweeping.
    const double r = m / FmDotOrg;
    conditions.TwoStage().Qe_MT = r * FOldQe;
    conditions.TwoStage().Qe_LT = r * FOldQe_LT;
    conditions.TwoStage().Qe_AC = r * FOldQe_AC;
  } else {
    // The capacity can take a mass flow because BuildAllCurves has switched its kind to
    // citMdotLine for the sweeps.
    conditions.OneStage().Capacity = m;
  }
  FSelectionLine->ReCalculate(true);
}

void TPerformanceDataCreator::StoreXValues(int k) {
  const TRefrigerationSystem& system = FSelectionLine->RefrigerationSystem();
  // The x arrays are shared by all curves. That works because the sweeps use the same m0 and Step,
  // so index k means the same flow in each.
  TPerformanceCurveXData& x = FPerformanceData->XData();
  x.QeCurve[k] = system.Qe();
  x.QcCurve[k] = system.Qc();
  x.mDotCurve[k] = system.MdotLine();
  x.QeLTCurve[k] = system.Qe_LT();
  x.QeACCurve[k] = system.Qe_AC();
}

TCapacityValues TPerformanceDataCreator::XValuesAt(int k) const {
  const TPerformanceCurveXData& x = FPerformanceData->XData();
  TCapacityValues values;
  for (const TCapacityInputType kind : CapacityKinds)
    values[kind] = x.Curve(kind)[k];
  return values;
}

void TPerformanceDataCreator::FillLimits(TPerformanceCurveYData& Y) {
  const TLine& line = FSelectionLine->Line();
  const auto capacities = [](double Qe, double Qc, double mDotKgH) {
    TCapacityValues values;
    values[TCapacityInputType::citQe] = Qe;
    values[TCapacityInputType::citQc] = Qc;
    // The line gives its limit flows per hour, the curves hold them per second.
    values[TCapacityInputType::citMdotLine] = mDotKgH / SecondsPerHour;
    return values;
  };
  Y.MaxUnstable = capacities(line.MaxUnstableQe(), line.MaxUnstableQc(), line.MaxUnstableMassflow());
  Y.MaxPartlyOpen = capacities(line.MaxPartlyOpenQe(), line.MaxPartlyOpenQc(), line.MaxPartlyOpenMassflow());
  Y.XChoked = capacities(line.Qe_line_choked(), line.Qc_line_choked(), line.m_dot_line_choked());
  Y.DPChoked = line.DP_line_choked() * PaPerBar;
  Y.DPMax = line.MaxPressureDrop() * PaPerBar;
}

double TPerformanceDataCreator::SweepCurve(TPerformanceCurveYData& Y, bool Limited, double DPLimit, double m0,
                                           double Step) {
  const int n = FPerformanceData->NumPoints();
  // Without a limit the variable serves as the running maximum of the y values and is returned as
  // the limit for later sweeps.
  if (!Limited)
    DPLimit = -1.0;
  Y.MaxIdx = 0;
  Y.PlotChoked = false;
  // An index beyond the arrays means that no crossing of the permitted drop was found between two
  // points.
  Y.IdxMaxDP = n + 1;
  TACSelectionLine& line = *FSelectionLine;
  const TPerformanceCurveData& data = *FPerformanceData;
  bool choked = false;
  bool crossingFound = false;
  // The x values at y on the segment from the stored point k - 1 to the values of point k.
  const auto interpolated = [&](int k, double yPrevious, double y, double target) {
    TCapacityValues result;
    // Both points must already be stored, so StoreXValues(k) has to run before this is called, and
    // k must be at least 1.
    const TCapacityValues previous = XValuesAt(k - 1);
    const TCapacityValues here = XValuesAt(k);
    for (const TCapacityInputType kind : CapacityKinds) {
      TChartPoint point;
      result[kind] = InterpolateXAtY(target, {previous[kind], yPrevious}, {here[kind], y}, point);
    }
    return result;
  };
  for (int k = 0; k < n; ++k) {
    SetFlow(m0 + k * Step);
    // The curve ends at the first flow that cannot be calculated; the points before it stay valid
    // up to MaxIdx.
    if (line.CalcErrors)
      break;
    StoreXValues(k);
    if (k == 0)
      FillLimits(Y);
    if (line.HasClosed())
      Y.LastClosed = k;

    double y = 0.0;
    const double kv = line.Line().Kv_reduced();
    if (data.HasExpValve) {
      if (data.ExpValve != nullptr)
        y = data.ExpValveWithOD ? data.ExpValve->GetOpeningDegree() * 100.0 : data.ExpValve->CapacityPct();
    } else {
      y = line.Line().DP_line() * PaPerBar;
      if (line.HasChoked()) {
        choked = true;
        // With several components the point just calculated replaces the choking values from
        // FillLimits; a single component keeps those.
        if (line.Line().Count() > 1) {
          Y.XChoked = XValuesAt(k);
          Y.DPChoked = y;
        }
      }
      // Only the first crossing counts, and in a limited sweep only one below the limit, where the
      // curve is still drawn. A crossing at the very first point has no predecessor to interpolate
      // from, so IdxMaxDP stays at n + 1.
      if (!choked && !crossingFound && y > Y.DPMax && (!Limited || y < DPLimit)) {
        crossingFound = true;
        if (k > 0) {
          Y.IdxMaxDP = k;
          Y.XDPMax = interpolated(k, Y.DPCurve[k - 1], y, Y.DPMax);
        }
      }
    }

    if (Limited) {
      // The curve is cut at the limit: with a limit of 2.0 and drops of 1.8 and 2.2, the end point
      // is interpolated at 2.0 between them. The point above the limit is not added to the curve.
      if (y > DPLimit) {
        if (k > 0 && !choked) {
          Y.InterpolYMax = DPLimit;
          Y.InterpolXMax = interpolated(k, Y.DPCurve[k - 1], y, DPLimit);
          Y.HasInterpolated = true;
        }
        if (choked)
          Y.PlotChoked = Y.DPChoked < DPLimit;
        break;
      }
    } else {
      // Comes before the choking check, so the drop at the choked point still counts towards the
      // limit.
      DPLimit = std::max(DPLimit, y);
    }
    if (choked) {
      Y.PlotChoked = true;
      break;
    }
    Y.DPCurve[k] = y;
    Y.KvCurve[k] = kv;
    Y.MaxIdx = k;
  }
  return DPLimit;
}

void TPerformanceDataCreator::BuildExpansionValveCurve(TPerformanceCurveYData& Y, double m0, double Step) {
  const int n = FPerformanceData->NumPoints();
  TACSelectionLine& line = *FSelectionLine;
  // The reference may be held across recalculations because this path is not taken for lines with
  // a station.
  const TExpansionValve& valve = *FPerformanceData->ExpValve;
  Y.IdxMaxDP = n + 1;
  Y.MaxIdx = 0;
  // Two states of the line: the first point and the last; the load of an expansion valve is
  // proportional to the flow, so the points between lie on the straight line through them.
  SetFlow(m0);
  if (line.CalcErrors)
    return;
  FillLimits(Y);
  StoreXValues(0);
  const double p0 = valve.CapacityPct();
  const TPerformanceCurveXData& x = FPerformanceData->XData();
  // Copied out because the loop below writes into the same arrays.
  const double x0[] = {x.QeCurve[0], x.QeLTCurve[0], x.QeACCurve[0], x.QcCurve[0], x.mDotCurve[0]};
  SetFlow(m0 + (n - 1) * Step);
  if (line.CalcErrors)
    return;
  StoreXValues(n - 1);
  const double p1 = valve.CapacityPct();
  const double x1[] = {x.QeCurve[n - 1], x.QeLTCurve[n - 1], x.QeACCurve[n - 1], x.QcCurve[n - 1],
                       x.mDotCurve[n - 1]};
  TPerformanceCurveXData& xOut = FPerformanceData->XData();
  // Same order as x0 and x1, since the loop pairs them by index.
  TCurve* curves[] = {&xOut.QeCurve, &xOut.QeLTCurve, &xOut.QeACCurve, &xOut.QcCurve, &xOut.mDotCurve};
  // The N points of the arrays: the last one has index N - 1.
  Y.MaxIdx = n - 1;
  for (int k = 0; k < n; ++k) {
    Y.DPCurve[k] = p0 + k * (p1 - p0) / n;
    Y.KvCurve[k] = k;
    for (int j = 0; j < 5; ++j)
      (*curves[j])[k] = x0[j] + k * (x1[j] - x0[j]) / n;
  }
}

} // namespace fp
