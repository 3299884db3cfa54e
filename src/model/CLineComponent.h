#pragma once
// One element of a refrigerant line: a pipe, a fitting, a valve, a filter or drier, a sight glass,
// a fixed pressure drop or a multi-ejector. The base class holds the element's inlet and outlet
// states and the fluid properties of the line it sits in, sets itself up from the refrigeration
// cycle for a line type, takes its known state from its neighbour in the line, completes the state
// on the side it computed, and answers velocities and saturation-temperature drops. Each kind of
// element brings its own pressure-drop law through CalcPout and CalcPin.
//
// Units inside a line component: pressures in bar (absolute), mass flow in kg/h, diameters in m
// (the ID_1/ID_2 accessors in mm), temperatures in K, enthalpies in J/kg, densities in kg/m3,
// viscosities in Pa s, surface tension in N/m, velocities in m/s. Pressure drops handed to the
// pressure routines are in Pa.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/CFrostplannerComponent.h"
#include "model/CWarnList.h"
#include "model/UCommonTypes.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"

namespace fp {

class TCycleEjector;
class TLineComponent;
class TRefrigerationSystem;

// The two sides of an element: 1 is the inlet, 2 the outlet.
inline constexpr int InletSide = 1;
inline constexpr int OutletSide = 2;

// Raises EListError for a side other than 1 or 2.
[[noreturn]] void ThrowBadSide(int Side);

// A value for each side of an element, indexed 1 (inlet) and 2 (outlet) as the equations write
// them; any other index raises EListError.
template <class T>
class TSidePair {
public:
  T& operator[](int Side) { return FValues[Slot(Side)]; }
  const T& operator[](int Side) const { return FValues[Slot(Side)]; }

private:
  static std::size_t Slot(int Side);
  std::array<T, 2> FValues{};
};

using TComponentProperties = TSidePair<double>;

// The phase at one side of an element.
enum class TFluidState : std::uint8_t {
  fsGas,      // superheated vapour, or at or above the critical limit
  fsLiquid,   // subcooled liquid
  fsTwoPhase  // between the bubble and the dew line
};

// The density of the fluid at the element's inlet pressure P1 (bar), in kg/m3. A backward march
// installs one so that a valve solving for its inlet pressure sees the density at the pressure it
// tries rather than at its known outlet.
using TGetDensityFunction = std::function<double(TLineComponent& Sender, double P1)>;

// One side's state, kept across a march that overwrites it.
struct TOldState {
  double T = 0.0;
  double P = 0.0;
  double H = 0.0;
  double X = 0.0;
  double Rho = 0.0;
  double TDew = 0.0;
  double TBub = 0.0;
};

// What a line reads of a valve rated by its flow coefficient, for the line's Kv figures and its
// choked and partly-open limits. Kv in m3/h, pressures in bar, mass flows in kg/h.
struct TLineValveFigures {
  double Kv_100 = 0.0;        // fully open
  double KvCalculated = 0.0;  // of the last rating
  double DP_100 = 0.0;        // differential pressure from which the valve is fully open
  double DP_min = 0.0;        // minimum differential pressure of stable operation
  double m_dot_min = 0.0;     // at the smallest stable Kv and DP_min
  double m_dot_max = 0.0;     // fully open
  double P_2_choked = 0.0;    // outlet pressure at the onset of choking
  double mDot_choked = 0.0;   // choked mass flow
};

// What a calculation of an element reads, bit for bit: two calculations from equal inputs leave
// equal outcomes. The process-wide settings are taken whole, so that a law that comes to read
// another setting is steered by it without a list to keep.
struct TCalculationInputs {
  std::vector<std::uint64_t> Values;
  std::string Refrigerant;
  TModelSettings Settings;
  bool operator==(const TCalculationInputs&) const = default;
};

// What a calculation leaves in an element: its states and fluid values, its errors and warnings.
struct TCalculationOutcome {
  std::vector<std::uint64_t> Values;
  TWarnList Errors;
  TWarnList Warnings;
};

// A number as a calculation input: its bits, so that -0 and 0 (or two NaNs) count as different.
inline std::uint64_t CalculationBits(double Value) { return std::bit_cast<std::uint64_t>(Value); }

// Warning 11: the flow through an element is faster than sound (choked).
inline constexpr int WarningChokedFlow = 11;
// Error 30: a pressure-drop law drove a pressure out of range; the pressure routines clip it so
// that the line can go on and report.
inline constexpr int ErrorPressureDropTooLarge = 30;
// Outlet-state warnings: flashing in a liquid line, no flashing in an expansion element, single-
// phase flow in a two-phase line.
inline constexpr int WarningFlashingInLiquidLine = 20;
inline constexpr int WarningNoFlashingInExpansion = 21;
inline constexpr int WarningSinglePhaseInTwoPhaseLine = 22;

// The line types that carry liquid from the condenser or the pump to the expansion device or the
// evaporators: an element there that takes over flash gas at its inlet flows on as two-phase.
bool IsLiquidUpdateLineType(TLineType LineType);

class TLineComponent : public TACComponent {
public:
  TLineComponent();

  // ---- virtual operations, in this order in every class ----
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The inherited keys, then Key + "NS_mm_1", "NS_inch_1", "ID_1", "NS_mm_2", "NS_inch_2",
  // "ID_2", "ModuleSize" (diameters in m; the outlet values as stored, without the fallback to
  // the inlet). Absent keys load as 0.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // As a TACComponent; from another line component also its identifier, sizes, module size and
  // the fluid properties of its line (the outlet sizes through their fallback to the inlet).
  // States, flow model, line type, mass flow and the refrigeration system are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Line components order by inlet nominal size (CompareInletSize), then by product identifier.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // Velocity at the inlet and at the outlet, m/s. Without an outlet diameter the outlet takes
  // (and keeps) the inlet diameter.
  virtual double Velocity_1();
  virtual double Velocity_2();
  // Sets the element up from the cycle, already calculated for ALineType: fluid properties of
  // the line, mass flow, flow model, the known side's state and, for an expansion element, the
  // outlet state the cycle fixes.
  virtual void CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType);
  // Completes the side the pressure-drop law computed (its pressure is set): enthalpy, quality,
  // temperature, density and saturation temperatures. Nothing without a refrigeration system.
  virtual void UpdateInOutProperties(TRefrigerationSystem* RefSystem);
  // Forward march: the inlet takes AComponent's outlet state and flow state. With ALineType other
  // than ltNone the element keeps its own line type.
  virtual void InletFromComponentOutlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                        TLineType ALineType);
  // Backward march: the outlet takes AComponent's inlet state and flow state.
  virtual void OutletFromComponentInlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                        TLineType ALineType);
  // The outlet pressure from the inlet state (forward), or the inlet pressure from the outlet
  // state (backward), at the current mass flow. Every kind of element has its own law; the base
  // raises EFrostplannerError.
  virtual void CalcPout();
  virtual void CalcPin();
  // The mass flow between the two fixed pressures; raises EFrostplannerError ("Component does not
  // support calculation between fixed DP") for elements that cannot do it.
  virtual void CalcMdot(double mWanted);
  // The mass flow (kg/h) between 0 and m_dot_max that gives the pressure drop DP (bar), searched
  // from m_dot_guess; -5 when there is none.
  virtual double mDotDP(double DP, double m_dot_guess, double m_dot_max);

  // ---- what a line asks of its elements (instead of asking for their classes) ----
  // True for an element the line calculates as its expansion device: an expansion valve that can
  // act as one, or a valve station with an expansion module.
  virtual bool IsExpansionDevice() const;
  // The expansion device's calls in a split line, in the line's order: the wanted capacity (W, or
  // kg/h where the line asks for capacity as mass flow), preparation, capacity, inlet flash-gas
  // check. An element that is no expansion device raises EFrostplannerError.
  virtual void SetQe_wanted(double Value);
  virtual void CalculationInit();
  virtual void CalcCap(bool CapAsMassFlow);
  virtual void CheckInlet(TRefrigerationSystem& RefSys, TLineType ALineType);
  // The Kv figures of a valve rated by its flow coefficient; none for other elements.
  virtual std::optional<TLineValveFigures> ValveFigures() const;
  // False for elements whose outlet velocity the line does not hold against the velocity limits:
  // an expansion device (it makes flash gas by design), a reducer (it changes the bore on purpose)
  // and a fixed pressure drop (it has no bore).
  virtual bool VelocityLimitApplies() const;
  // The ejector the cycle of a high-pressure ejector system asks for its flows; none for other
  // elements.
  virtual TCycleEjector* CycleEjector();

  // Runs one calculation of the element as a unit: an exception, or an arithmetic fault (division
  // by zero, invalid operation, overflow, a pressure that is no finite number), ends it with error
  // 51 ("Error calculating component", no values), leaves -1e301 where a value was lost, and
  // answers false. Work receives the guard; a march calls ThrowOnArithmeticFault between its steps
  // so that a fault stops it at once instead of feeding the next step. The elements guard their
  // own laws with it, and a line guards each step of its march with it.
  template <class F>
  bool GuardedCalculation(F&& Work);

  // ---- calculation helpers of every element ----
  // m_dot / 3600 / (Density pi/4 D^2) in m/s with D in m; 0 when D or Density is zero.
  double CalcVelocity(double D, double Density) const;
  // The saturation-temperature drop that measures the element in a line of type ALineType: of the
  // bubble temperature in liquid lines, of the dew temperature otherwise (K).
  double DT_sat(TLineType ALineType) const;
  // The density the pressure-drop law uses at inlet pressure P1 (bar): OnGetDensity's answer when
  // RhoIdx is 2 and one is installed, otherwise Rho[RhoIdx].
  double GetDensity(double P1);
  // P[1] := P[2] + DP / 1e5 (DP in Pa); a drop above 1000 bar adds error 30 and takes P[2] + 100.
  void SetPinFromDP(double DP);
  // P[2] := P[1] - DP / 1e5; a negative result adds error 30 and takes 1e-5 bar.
  void SetPoutFromDP(double DP);
  // A negative P[1] adds error 30 and takes P[2] + 100 bar.
  void CheckPinPositive();
  // A negative P[2] adds error 30 and takes 1e-5 bar.
  void CheckPoutPositive();
  // Copies T, P, H, X, Rho, TDew and TBub of one side into OldState, and back.
  void SaveOldState(int Index);
  void RestoreOldState(int Index);
  // Takes flow model, known side, line type (unless KeepLineType), saturation-temperature base,
  // mass flow, circulation rate, void factor and critical and saturation pressure from Source.
  void CopyFlowState(const TLineComponent& Source, bool KeepLineType);
  // P (bar) lies more than 10 kPa below the refrigerant's critical pressure.
  static bool IsBelowCritical(TRefrigerationSystem& RefSystem, double P);
  // The gas cooler of a transcritical system works below the critical pressure (by 10 kPa).
  static bool PgcSubcritical(TRefrigerationSystem& RefSystem);

  // ---- properties ----
  int CompID() const { return FCompID; }
  void SetCompID(int Value) { FCompID = Value; }
  double NS_mm_1() const { return FNS_mm_1; }
  void SetNS_mm_1(double Value) { FNS_mm_1 = Value; }
  double NS_inch_1() const { return FNS_inch_1; }
  void SetNS_inch_1(double Value) { FNS_inch_1 = Value; }
  // The outlet sizes read as the inlet sizes while they are unset (below 0.01 mm, 0.01/25.4 in).
  double NS_mm_2() const;
  void SetNS_mm_2(double Value) { FNS_mm_2 = Value; }
  double NS_inch_2() const;
  void SetNS_inch_2(double Value) { FNS_inch_2 = Value; }
  // Inner diameters in mm; ID_2 reads as ID_1 while the outlet diameter is below 1e-5 m.
  double ID_1() const { return FID[InletSide] * 1000.0; }
  void SetID_1(double Value) { FID[InletSide] = Value / 1000.0; }
  double ID_2() const;
  void SetID_2(double Value) { FID[OutletSide] = Value / 1000.0; }
  double ModuleSize() const { return FModuleSize; }
  void SetModuleSize(double Value) { FModuleSize = Value; }
  double P_sat() const { return FP_sat; }
  void SetP_sat(double Value) { FP_sat = Value; }
  double P_crit() const { return FP_crit; }
  void SetP_crit(double Value) { FP_crit = Value; }
  double SpecHeatRatio() const { return FSpecHeatRatio; }
  void SetSpecHeatRatio(double Value) { FSpecHeatRatio = Value; }
  double n_circ() const { return Fn_circ; }
  void Setn_circ(double Value) { Fn_circ = Value; }
  double Rho_G() const { return FRho_G; }
  void SetRho_G(double Value) { FRho_G = Value; }
  double Rho_L() const { return FRho_L; }
  void SetRho_L(double Value) { FRho_L = Value; }
  double mu_L() const { return Fmu_L; }
  void Setmu_L(double Value) { Fmu_L = Value; }
  double mu_G() const { return Fmu_G; }
  void Setmu_G(double Value) { Fmu_G = Value; }
  double Sigma() const { return FSigma; }
  void SetSigma(double Value) { FSigma = Value; }
  double Void_facC() const { return FVoid_facC; }
  void SetVoid_facC(double Value) { FVoid_facC = Value; }
  const TGetDensityFunction& OnGetDensity() const { return FOnGetDensity; }
  void SetOnGetDensity(TGetDensityFunction Value) { FOnGetDensity = std::move(Value); }

  // The two states (Side 1 inlet, 2 outlet).
  double T(int Side) const { return FT[Side]; }
  void SetT(int Side, double Value) { FT[Side] = Value; }
  double Rho(int Side) const { return FRho[Side]; }
  void SetRho(int Side, double Value) { FRho[Side] = Value; }
  double TDew(int Side) const { return FTDew[Side]; }
  void SetTDew(int Side, double Value) { FTDew[Side] = Value; }
  double TBub(int Side) const { return FTBub[Side]; }
  void SetTBub(int Side, double Value) { FTBub[Side] = Value; }
  double P(int Side) const { return FP[Side]; }
  double H(int Side) const { return FH[Side]; }
  double X(int Side) const { return FX[Side]; }
  TFluidState FluidState(int Side) const { return FFluidState[Side]; }
  TFluidFlow FluidFlow() const { return FFluidFlow; }

  // A component a march did not reach (one before it failed) shows no figures, errors or warnings
  // of an earlier march, which neither the line as it is nor the reopened project has: its state as
  // before any calculation.
  void ForgetCalculation();
  // Whether a march reached the component: an absolute pressure is never zero once it has.
  bool HasFigures() const { return FP[InletSide] > 0.0 || FP[OutletSide] > 0.0; }

  // P[1] - P[2], bar.
  double PressureDrop() const { return FP[InletSide] - FP[OutletSide]; }
  // Drop of the dew and of the bubble temperature from inlet to outlet, K.
  double DT_Dew() const { return FTDew[InletSide] - FTDew[OutletSide]; }
  double DT_Bub() const { return FTBub[InletSide] - FTBub[OutletSide]; }

  // Working values of the calculation.
  double m_dot() const { return Fm_dot; }
  void Setm_dot(double Value) { Fm_dot = Value; }
  double mu() const { return Fmu; }
  double c() const { return Fc; }
  int CalcIdx() const { return FCalcIdx; }
  int RhoIdx() const { return FRhoIdx; }
  TLineType LineType() const { return FLineType; }
  TDTBase DTBase() const { return FDTBase; }
  double DP_value() const { return FDP_value; }
  const TOldState& OldState() const { return FOldState; }
  // The refrigeration system of the last set-up; not owned, nullptr before the first.
  TRefrigerationSystem* RefSystem() const { return FRefSystem; }

protected:
  // The phase at side k from its pressure and enthalpy; for the outlet also the warnings of a
  // phase the flow model does not expect (20, 21, 22).
  void UpdateFluidState(int k);
  // The outlet inner diameter in m; the inlet's while the outlet's is unset (below 1e-5 m).
  double OutletBore() const;
  // Elements of class TSame (pipes, fittings) order among themselves by the larger of their two
  // inner diameters (CompareInletSize), then as line components.
  template <class TSame>
  int CompareByLargerBore(const TFrostplannerComponent& Right) const;
  // An element computed in steps, one after another (pipe segments, fittings in a row), from its
  // Known side (1: forward, 2: backward): the other side's pressure from the drop of one step (Pa),
  // the next step starting from the state the last one left, and the drop since SaveOldState of
  // the known side (Pa).
  void SetComputedSideFromDP(int Known, double DP);
  void StartNextStep(int Known);
  double DropSinceOldState(int Known) const;
  // The element's share of a calculation's inputs (Inputs is filled anew): every state and fluid
  // value of both sides (the values the outcome is kept and restored by), the flow model, line
  // type and bores, whether warnings are ignored, the refrigeration system with its refrigerant,
  // equation set and state-point temperatures, and the model settings whole. False where a
  // calculation reads more of the cycle than that (the outlet the cycle fixes behind an expansion
  // element) or has no system to read. A class adds the inputs of its own law.
  bool CalculationInputs(TCalculationInputs& Inputs) const;
  // The outcome of the last calculation, and the element as that calculation left it.
  TCalculationOutcome CalculationOutcome() const;
  void RestoreCalculationOutcome(const TCalculationOutcome& Outcome);
  // The refrigeration system of the set-up; raises EFrostplannerError when there is none.
  TRefrigerationSystem& RequireRefSystem() const;
  // Raises EMathError when the guarded work so far met an arithmetic fault or left a pressure that
  // is no finite number.
  void ThrowOnArithmeticFault(const TFloatGuard& Guard) const;
  // Every state value and fluid property that is no finite number becomes -1e301.
  void ForgetNonFiniteValues();

  TGetDensityFunction FOnGetDensity;
  double FDP_value = 0.0;
  TFluidFlow FFluidFlow = TFluidFlow::ffIncompressible;
  TLineType FLineType = TLineType::ltNone;
  TSidePair<TFluidState> FFluidState;
  double Fn_circ = 0.0;
  double FRho_L = 0.0;
  double FRho_G = 0.0;
  double Fmu_L = 0.0;
  double Fmu_G = 0.0;
  double FSigma = 0.0;
  double FSpecHeatRatio = 0.0;
  double FP_sat = 0.0;
  double FP_crit = 0.0;
  double FVoid_facC = 0.0;
  double Fmu = 0.0;
  double Fc = 0.0;
  int FCalcIdx = InletSide;
  double Fm_dot = 0.0;
  TComponentProperties FT;
  TComponentProperties FP;
  TComponentProperties FH;
  TComponentProperties FX;
  TComponentProperties FRho;
  TComponentProperties FTDew;
  TComponentProperties FTBub;
  int FRhoIdx = InletSide;
  TDTBase FDTBase = TDTBase::dtBub;
  int FCompID = 0;
  TComponentProperties FID;  // m
  double FNS_mm_1 = 0.0;
  double FNS_inch_1 = 0.0;
  double FNS_mm_2 = 0.0;
  double FNS_inch_2 = 0.0;
  double FModuleSize = 0.0;
  TRefrigerationSystem* FRefSystem = nullptr;
  TOldState FOldState;

private:
  // Calls Each on every value a calculation may change, in one order.
  template <class Self, class F>
  static void ForEachStateValue(Self& Element, F&& Each);
  // The set-ups of CalculationStart for a known side k.
  void SetUpGas(TRefrigerationSystem& RefSystem, int k, int Inlet, int Liquid, int Vapour);
  void SetUpLiquid(TRefrigerationSystem& RefSystem, int Inlet, int Liquid, int Vapour);
  void SetUpTwoPhase(TRefrigerationSystem& RefSystem, TFluidFlow Kind, int k, int Inlet, int Liquid, int Vapour);
  // The outlet state that the cycle fixes behind an expansion element.
  void FixExpansionOutlet(TRefrigerationSystem& RefSystem, TLineType ALineType);
  // Saturated-liquid and vapour properties at one side's pressure (a neighbour's state taken over).
  void SaturationPropertiesAt(TRefrigerationSystem& RefSystem, int Side);
  // Viscosity and speed of sound of vapour at the inlet, 0.01 K above the dew point at the most.
  void InletGasUpdate(TRefrigerationSystem& RefSystem, int Vapour);
  void InletLiquidUpdate(TRefrigerationSystem& RefSystem);
  void OutletGasUpdate(TRefrigerationSystem& RefSystem);
};

template <class F>
bool TLineComponent::GuardedCalculation(F&& Work) {
  try {
    TFloatGuard guard;
    Work(static_cast<const TFloatGuard&>(guard));
    ThrowOnArithmeticFault(guard);
    return true;
  } catch (const std::exception&) {
    ForgetNonFiniteValues();
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    return false;
  }
}

template <class TSame>
int TLineComponent::CompareByLargerBore(const TFrostplannerComponent& Right) const {
  if (const auto* right = dynamic_cast<const TSame*>(&Right)) {
    const int bySize = CompareInletSize(std::max(FID[InletSide], OutletBore()),
                                        std::max(right->FID[InletSide], right->OutletBore()));
    if (bySize != 0)
      return bySize;
  }
  return TLineComponent::Compare(Right);
}

template <class T>
std::size_t TSidePair<T>::Slot(int Side) {
  if (Side != InletSide && Side != OutletSide)
    ThrowBadSide(Side);
  return static_cast<std::size_t>(Side - 1);
}

} // namespace fp
