#pragma once
// The part-load curves of a line: the line selection is recalculated at a series of mass flows
// from almost nothing to above its design flow, and the pressure drop of the line (or the load or
// opening of its expansion valve) is recorded against cooling capacity, heating capacity and mass
// flow, with the limits of unstable, partly open and choked operation and the line's available
// pressure drop. A line regulated by a direct-operated control valve gets one curve at the valve's
// own opening and one at each opening from 10 % to 100 %: the picture an engineer sizes the valve
// by, because it shows where the valve hunts, chokes or runs partly open.
//
// Every value is stored in SI (W, kg/s, Pa; the load or opening of an expansion valve in %): the
// curves outlive the unit set they were first drawn in, and a redraw in other units converts them
// as it draws.

#include <array>
#include <memory>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TACSelectionLine;
class TBasicValve;
class TExpansionValve;
class TQVZValve;

using TCurve = std::vector<double>;

// One value per way of giving the capacity, indexed by TCapacityInputType: cooling capacity,
// heating capacity, mass flow.
struct TCapacityValues {
  std::array<double, 3> Values{};
  double& operator[](TCapacityInputType Kind) { return Values[static_cast<std::size_t>(Kind)]; }
  double operator[](TCapacityInputType Kind) const { return Values[static_cast<std::size_t>(Kind)]; }
};

// The x values shared by every curve: point k of each curve belongs to point k of these.
class TPerformanceCurveXData {
public:
  explicit TPerformanceCurveXData(int NumPoints);

  // The x curve of a capacity kind (QeCurve, QcCurve or mDotCurve).
  TCurve& Curve(TCapacityInputType Kind);
  const TCurve& Curve(TCapacityInputType Kind) const;

  TCurve QeCurve;   // cooling capacity
  TCurve QeLTCurve; // LT cooling capacity (transcritical systems)
  TCurve QeACCurve; // air-conditioning cooling capacity (transcritical systems)
  TCurve QcCurve;   // heating capacity
  TCurve mDotCurve; // mass flow in the line
};

// One curve: the line at one opening of its control valve (or the only curve of the line).
class TPerformanceCurveYData {
public:
  explicit TPerformanceCurveYData(int NumPoints);

  int MaxIdx = 0;          // index of the last point to draw
  bool PlotChoked = false; // the line chokes within the drawn range
  int IdxMaxDP = 0;        // first point above the line's maximum pressure drop; N + 1 when none
  int LastClosed = -1;     // last point at which a valve of the line was closed; -1 when none
  TCurve DPCurve;          // pressure drop, or the expansion valve's load or opening in %
  TCurve KvCurve;          // the line's reduced Kv
  TCapacityValues MaxUnstable;   // the largest flow at which a valve of the line is unstable
  TCapacityValues MaxPartlyOpen; // the largest flow at which a servo-operated valve is partly open
  TCapacityValues XChoked;       // where the line chokes
  double DPChoked = 0.0;         // pressure drop at choking
  TCapacityValues XDPMax;        // where the curve crosses DPMax
  double DPMax = 0.0;            // the pressure drop the cycle makes available to the line
  double ODValue = 0.0;          // opening degree (fraction) of the curve's control valve
  double TurnValue = -1.0;       // spindle turns for that opening; -1 when not set
  // The curve ends with (InterpolXMax, InterpolYMax), the point where it meets the largest
  // pressure drop of the curve at the valve's own opening.
  bool HasInterpolated = false;
  bool HasClosed = false;
  double InterpolYMax = 0.0;
  TCapacityValues InterpolXMax;
};

class TPerformanceCurveData {
public:
  // The curves get the point count of the current preference set (the process-wide curve
  // point count at this moment).
  TPerformanceCurveData();
  // Curves of NumPoints points (at least 2).
  explicit TPerformanceCurveData(int NumPoints);
  ~TPerformanceCurveData();
  TPerformanceCurveData(const TPerformanceCurveData&) = delete;
  TPerformanceCurveData& operator=(const TPerformanceCurveData&) = delete;

  // NumElements new, empty curves in place of the old ones.
  void DimensionYData(int NumElements);

  // Points per curve.
  int NumPoints() const { return FNumPoints; }
  TPerformanceCurveXData& XData() { return *FXData; }
  const TPerformanceCurveXData& XData() const { return *FXData; }
  std::vector<std::unique_ptr<TPerformanceCurveYData>>& YData() { return FYData; }
  const std::vector<std::unique_ptr<TPerformanceCurveYData>>& YData() const { return FYData; }

  // What the scan of the line found; the valves belong to the line's selection.
  bool HasExpValve = false;
  bool HasCtrlValve = false;
  bool WarnPartlyOpenCheckValve = false;
  bool ExpValveWithOD = false;
  bool HasDiaphragmValve = false;
  TExpansionValve* ExpValve = nullptr;
  TBasicValve* NormalCtrlValve = nullptr;
  TBasicValve* DirectCtrlValve = nullptr;
  TBasicValve* DiaphragmValve = nullptr;

private:
  int FNumPoints;
  std::unique_ptr<TPerformanceCurveXData> FXData;
  std::vector<std::unique_ptr<TPerformanceCurveYData>> FYData;
};

class TPerformanceDataCreator {
public:
  // Fills PerformanceData for the line: one curve, or eleven for a line with a direct-operated
  // control valve and no expansion valve. The part loads are rated on a copy of the line: the
  // line itself is never recalculated, so looking at its curves leaves every figure it shows and
  // saves as it was (a rating settled again after fifty other loads lands a few digits away).
  // The data's valves are the line's own. A line without flow gets empty curves.
  void CreateData(TACSelectionLine& ASelectionLine, TPerformanceCurveData& PerformanceData);

private:
  struct TFlowRange {
    double MaxFlow = 0.0; // kg/s
    double Step = 0.0;    // kg/s
    bool HasStation = false;
  };

  void BuildCurves(int NumElements);
  TFlowRange ScanLine();
  // The control valve whose opening the curves sweep, as the line now holds it.
  TBasicValve* CurrentDirectCtrlValve() const;
  // The sweeps of BuildCurves while the capacity input is switched to a mass flow.
  void BuildAllCurves(int NumElements, const TFlowRange& Range, double m0);
  // The line at mass flow m (kg/s), recalculated.
  void SetFlow(double m);
  // The x values of the line as now calculated, into point k of the x curves.
  void StoreXValues(int k);
  void FillLimits(TPerformanceCurveYData& Y);
  // Answers the largest y met (unlimited) or DPLimit (limited).
  double SweepCurve(TPerformanceCurveYData& Y, bool Limited, double DPLimit, double m0, double Step);
  void BuildExpansionValveCurve(TPerformanceCurveYData& Y, double m0, double Step);
  // The x values of point k (cooling, heating capacity, mass flow).
  TCapacityValues XValuesAt(int k) const;

  TACSelectionLine* FSelectionLine = nullptr;
  TPerformanceCurveData* FPerformanceData = nullptr;
  double FOldQe = 0.0;
  double FOldQe_LT = 0.0;
  double FOldQe_AC = 0.0;
  double FmDotOrg = 0.0; // design mass flow of the line, kg/s
  TQVZValve* FCtrlStation = nullptr;      // the station whose module is the control valve
  TQVZValve* FDiaphragmStation = nullptr; // the station whose module is the diaphragm valve
};

} // namespace fp
