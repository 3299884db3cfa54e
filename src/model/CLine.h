#pragma once
// One refrigerant line of a plant as the user builds it: its pipes, fittings, valves, filters,
// sight glasses and multi-ejector in flow order, for one line type. The line computes the cycle
// for its line type, marches its components so that each takes its inlet (or outlet) from its
// neighbour, calculates a line with an expansion device as the part before the device, the device
// and the part after it, and holds the result against the pressure difference the cycle makes
// available, the preferences' maximum velocity and the cycle's own warnings. It also answers the
// line-level figures: pressures, drop, saturation-temperature drop, the combined flow coefficient
// and the choked and partly-open limits as capacities.
//
// Units: pressures and pressure drops in bar, mass flows in kg/h, capacities in W, temperatures
// in K; warning values that are pressures are in Pa.
//
// Loading recreates the components by class name from the line-component class registry below.
// The model registers its own classes (RegisterModelLineComponentClasses); the component
// equations register theirs; start-up and test mains call both.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/CLineComponent.h"
#include "model/CWarnList.h"
#include "model/UCommonTypes.h"
#include "properties/UFunctionRef.h"

namespace fp {

class TRefrigerationSystem;

// ---- line codes ----
// Line errors: no components; the cycle calculation failed.
inline constexpr int ErrorLineEmpty = 50;
inline constexpr int ErrorCycleCalculation = 60;
// Line warnings: no expansion device in a line that has one; more than one (the last counts);
// a flooded feed or return line loses more than pump or liquid column provide; the line's drop
// is over the budget; liquid at the MT compressor suction.
inline constexpr int WarningNoExpansionDevice = 50;
inline constexpr int WarningSeveralExpansionDevices = 51;
inline constexpr int WarningFloodedLineDrop = 52;
inline constexpr int WarningPressureDropOverBudget = 53;
inline constexpr int WarningLiquidAtMTSuction = 29;
// Component warnings: the drop up to and including the component is over the budget; the
// outlet velocity is above the maximum; the saturation drop before the expansion device is too
// large; two-phase flow at the inlet of a component of a liquid line; the ejector takes in more
// than the evaporators deliver.
inline constexpr int WarningRunningDropOverBudget = 54;
inline constexpr int WarningVelocityTooHigh = 13;
inline constexpr int WarningSatDropBeforeExpansion = 26;
inline constexpr int WarningTwoPhaseInLiquidLine = 27;
inline constexpr int WarningEjectorSuctionFlow = 90;

// A drop counts as over the budget only when it exceeds it by more than this (bar).
inline constexpr double PressureBudgetTolerance = 1e-5;

// ---- line-component class registry ----

// Creates a new, default component of one class.
using TLineComponentFactory = std::unique_ptr<TLineComponent> (*)();

// The 27 class names under which lines store their components, in their customary order.
std::span<const std::string_view> LineComponentClassNames();
// Registers the class whose instances Factory creates, under their ClassName(); registering a
// class again changes nothing. A name that is not one of the 27 raises EFrostplannerError: the
// names are what stored lines hold.
void RegisterLineComponentClass(TLineComponentFactory Factory);
template <class T>
void RegisterLineComponentClass() {
  RegisterLineComponentClass([]() -> std::unique_ptr<TLineComponent> { return std::make_unique<T>(); });
}
// The classes of the model: TLineComponent, TPipe, TFitting, TBend and TReducer.
void RegisterModelLineComponentClasses();
// Empties the registry (end of the program, tests).
void UnregisterLineComponentClasses();
// A new component of the class registered under ClassName (case-sensitive); nullptr when none.
std::unique_ptr<TLineComponent> CreateLineComponent(std::string_view ClassName);
// The registered names, in the order of LineComponentClassNames.
std::vector<std::string> RegisteredLineComponentClassNames();

// ---- the line ----

class TLine {
public:
  explicit TLine(TLineType ALineType = TLineType::ltNone);
  // Frees the components the line owns; the others lose the line's density function.
  virtual ~TLine();
  TLine(const TLine&) = delete;
  TLine& operator=(const TLine&) = delete;

  // ---- the list, in flow order ----
  // Every added component receives CompID := NextCompID, which then counts on; the ID is
  // returned. A component handed over by unique_ptr belongs to the line from then on; one
  // added by reference stays its owner's and must outlive its place in the line.
  int Add(std::unique_ptr<TLineComponent> Value);
  int Add(TLineComponent& Value);
  // The same at Index (0 .. Count); another index raises EListError.
  int Insert(int Index, std::unique_ptr<TLineComponent> Value);
  int Insert(int Index, TLineComponent& Value);
  // Takes the component with that ID out of the line without freeing it: a component the line
  // owned is handed to the caller, one it only referred to gives an empty pointer. Raises
  // EListError when no component has the ID.
  std::unique_ptr<TLineComponent> Delete(int CompID);
  // Index of the component with that ID; -1 when absent.
  int IndexOfComponent(int CompID) const;
  // Empties the line; NextCompID keeps counting.
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // The component at Index; another index raises EListError.
  TLineComponent& Items(int Index) const;

  // Empties the line, takes the other line's type and refrigeration system and adds a copy of
  // each of its components (the copies receive new IDs and belong to this line).
  void Assign(const TLine& ALine);
  // Key + "LineType", Key + "Count_" and, for each component i, Key + "ClassName_" + i and the
  // component's own keys under Key + "Item_" + i + "_".
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Empties the line and reads it back (line type ltDischargeLine and no components when the
  // keys are absent). A class name that is not registered adds a line to the storage's
  // LoadErrors and the item is skipped; the others load.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Suspends calculation; DoCalculate resumes it, computes the cycle and, when that succeeds, the
  // line.
  void SetDontCalculate();
  void DoCalculate();
  // Computes the cycle for the line type, with the line's first multi-ejector. With HandleErr the
  // line's errors are cleared first, CycleCalculated records the result and a failure adds error
  // 60. Exceptions of the cycle (EMathError) pass; CycleCalculated is then false. Raises
  // EFrostplannerError when the line has no refrigeration system.
  bool CalcCycle(bool HandleErr);
  // Marches the components and checks the result (EndIdx -1: up to the last component; only the
  // plain forward marches stop at EndIdx). Computes the cycle first when it is not calculated.
  void CalcLine(int EndIdx = -1);

  // ---- line figures ----
  double P_in() const;
  double P_out() const;
  double DP_line() const;
  // Saturation-temperature drop from the first to the last component (K): of the dew
  // temperature in gas lines, of the bubble temperature otherwise.
  double DTsat_line() const;
  // Saturation-temperature drop from the first component's inlet to the expansion device's
  // inlet, K (liquid lines).
  double DTsat_ExpValveIn() const { return FDTsat_ExpValveIn; }
  // The same from the first component to the outlet of the component with that ID; 0 when
  // absent.
  double GetDTsat_comp(int CompID) const;
  // Sum of the error counts of the components.
  int CompErrCnt() const;
  // The smallest drop from the line inlet to a valve's choke onset (bar), the smallest choked
  // flow of a valve (kg/h) and that flow as evaporator and condenser capacity (W); -1 when no
  // valve gives one.
  double DP_line_choked() const;
  double m_dot_line_choked() const;
  double Qe_line_choked() const;
  double Qc_line_choked() const;
  // The largest fully-open flow of the servo-operated valves (kg/h) and as capacities; -1 when
  // none.
  double MaxPartlyOpenMassflow() const;
  double MaxPartlyOpenQe() const;
  double MaxPartlyOpenQc() const;
  // The largest smallest-stable flow of the valves with a minimum differential pressure (kg/h)
  // and as capacities; -1 when none.
  double MaxUnstableMassflow() const;
  double MaxUnstableQe() const;
  double MaxUnstableQc() const;
  // The sum of the components' Kv (m3/h): the valves' Kv_100, the others' liquid-flow
  // equivalent at their drop.
  double Kv_100() const;
  // The combined flow coefficient of the components in series, in Av (m2; Kv in m3/h times
  // 2.78e-5); 0 when it cannot be formed, and when a valve has no calculated Kv (a closed valve,
  // an expansion device rated for its capacity).
  double Kv_line() const;
  // Kv_line in m3/h over Kv_100; 0 when Kv_100 is 0.
  double Kv_reduced() const;
  // The pressure difference the cycle makes available to the line type (bar), and its
  // saturation-temperature difference (K; -1 for line types without one).
  double MaxPressureDrop() const;
  double MaxSatTempDrop() const;

  // ---- fields ----
  int NextCompID() const { return FNextCompID; }
  TLineType LineType() const { return FLineType; }
  // Empties the line, then takes the type.
  void SetLineType(TLineType Value);
  TWarnList& WarnValue() { return FWarnValue; }
  const TWarnList& WarnValue() const { return FWarnValue; }
  TWarnList& ErrValue() { return FErrValue; }
  const TWarnList& ErrValue() const { return FErrValue; }
  // The refrigeration system of the owner's selection; not owned.
  TRefrigerationSystem* RefSystem() const { return FRefSystem; }
  void SetRefSystem(TRefrigerationSystem* Value) { FRefSystem = Value; }
  int LineID() const { return FLineID; }
  void SetLineID(int Value) { FLineID = Value; }
  // Enthalpy of the known end of the section marched backward last.
  double H2() const { return FH2; }
  bool CycleCalculated() const { return FCycleCalculated; }
  bool DontCalculate() const { return FDontCalculate; }

private:
  struct TItem {
    TLineComponent* Component;
    std::unique_ptr<TLineComponent> Owned;  // empty when the owner added it by reference
  };

  int InsertItem(int Index, TItem Item);
  TRefrigerationSystem& RequireRefSystem() const;
  // Components Start .. End in flow order from the state the cycle gives the first.
  void ForwardMarch(TLineType ALineType, int Start, int End);
  // Components Start down to End against the flow from the state the cycle gives the last.
  void BackwardMarch(TLineType ALineType, int Start, int End);
  // Components First .. Last, which a march that stopped did not reach, lose the figures of an
  // earlier one.
  void ForgetCalculation(int First, int Last);
  // A line with an expansion device: the part Before it, the device as Valve, the part After it.
  void SplitAtExpansionDevice(TLineType Before, TLineType Valve, TLineType After, double Capacity, double MassFlow);
  void MarchByLineType(int EndIdx);
  // Budget, velocity and cycle warnings after a march.
  void CheckPressureBudget();
  void CheckCycleWarnings();
  double DTsatBetween(int First, int Last) const;
  // The smallest Value over the valves (-1 when none below 1e100; an undefined value counts for
  // nothing), and the largest over the valves that Counts accepts (-1 when none).
  double SmallestOfValves(TFunctionRef<double(const TLineValveFigures&)> Value) const;
  double LargestOfValves(TFunctionRef<bool(const TLineValveFigures&)> Counts,
                         TFunctionRef<double(const TLineValveFigures&)> Value) const;
  // A mass flow (kg/h) as share of the line flow times a capacity of the cycle (W); -1 when not
  // positive.
  double FlowAsCapacity(double MassFlow, double (TRefrigerationSystem::*Capacity)() const) const;

  std::vector<TItem> FItems;
  int FNextCompID = 0;
  TLineType FLineType;
  TWarnList FWarnValue;
  TWarnList FErrValue;
  TRefrigerationSystem* FRefSystem = nullptr;
  int FLineID = 0;
  double FH2 = 0.0;
  double FDTsat_ExpValveIn = 0.0;
  bool FCycleCalculated = false;
  bool FDontCalculate = false;
};

} // namespace fp
