#pragma once
// The valve of a refrigerant line described by its flow coefficient Kv: the base of every line
// valve, strainer and sight glass (stop, check and solenoid valves, pressure regulators, control
// and expansion valves, the valve station). For one fluid state and flow model it answers the mass
// flow between two pressures, the outlet or inlet pressure for a mass flow and the Kv a mass flow
// needs, with Kv_100 or an explicit Kv. The law is the IEC/EN 60534 sizing law with the piping
// geometry factors of a valve between a reducer and an expander, choked flow, a choice of
// expansion-factor models for vapour and a correction for wet return flow. A servo-operated valve
// opens between DP_0 and DP_100 along its opening curve.
//
// Units inside the valve: pressures absolute in bar, differential pressures in bar, Kv in m3/h,
// mass flow in kg/h, density in kg/m3, diameters in mm. Warning values that are pressures are in
// Pa (bar x 100000).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/CLineComponent.h"
#include "model/UCommonTypes.h"

namespace fp {

// Coefficients c0..c5 of an opening curve, a polynomial in the opening degree.
using TOpeningCurve = std::array<double, 6>;

class TBasicValve : public TLineComponent {
public:
  // Error codes (no value or limit).
  static constexpr int ErrOutletPressureNotFound = 1;
  static constexpr int ErrKvNotFound = 2;
  static constexpr int ErrInletPressureNotFound = 3;
  static constexpr int ErrOpeningDegreeNotFound = 6;
  static constexpr int ErrKvBelowMinimum = 10;  // a Kv below 0.99 Kv_min was asked for
  // Warning codes.
  static constexpr int WarnClosed = 1;    // DP below DP_0 (value DP, limit DP_0, Pa)
  static constexpr int WarnUnstable = 2;  // DP below DP_min or Kv below Kv_min (value DP, limit DP_min, Pa)
  static constexpr int WarnChoked = 10;   // no value or limit

  // The liquid pressure recovery factor and the pressure differential ratio factor a valve takes
  // when the catalogue gives none.
  static constexpr double DefaultLiqPresRecoveryFac = 0.9;
  static constexpr double DefaultDiffPresRatioFac = 0.65;

  TBasicValve();

  // ---- virtual operations of the component base, in their order ----
  // Empties the warning and error lists and forgets the choke marks (ValveState vsOpen) unless a
  // nested evaluation of the minimum or maximum flow is running.
  void ClearWarnings() override;
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line-component keys, then Key + "MaxOpeningDP", "MaxOperatingGaugePres",
  // "MaxOperatingTemp", "MinOperatingTemp", "DPDefault", "Kv_min", "Kv_100", "DP_0", "DP_min",
  // "DP_100", "OpeningCurve" (six doubles), "OpeningDegree", "CanBeExpansionValve",
  // "NetExpansionFactorType" (by name), "LiqPresRecoveryFac", "DiffPresRatioFac",
  // "ReducerExpander", "D_reducer", "D_expander".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys (defaults 0, the limits 1000/1000/-273.15, OpeningDegree 1, nftEN60534). A
  // missing or non-positive recovery or ratio factor takes the default of a new valve.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The line-component part; from another basic valve also its catalogue limits, Kv values,
  // differential pressures, opening curve and degree (through its GetOpeningDegree), flow-model
  // settings and the reducer and expander. Results are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another basic valve by Kv_100 (small first while SortSmallToLarge is set); on equal
  // Kv, or against other elements, in the line-component order.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // Stores the codes; a valve offering expansion (400, 1500, 1600) can act as expansion device.
  void SetFunctionCode(std::string_view Value) override;
  // The line's march: the outlet pressure at the current flow with Kv_100 (a negative result
  // gives error 30 and 1e-5 bar), the inlet pressure likewise (error 30 and outlet + 100 bar),
  // and the flow between the two pressures with the flows at Kv_min and Kv_100.
  void CalcPout() override;
  void CalcPin() override;
  void CalcMdot(double mWanted) override;
  std::optional<TLineValveFigures> ValveFigures() const override;

  // ---- the valve's own virtual operations ----
  // The opening curve at opening degree OD, never below 0; the valve is then partly open.
  virtual double OpeningCurveDPRatio(double OD);
  // The limits and opening the equations use; valves whose limits depend on the fluid or on a
  // lift override them.
  virtual double GetDP_min() const;
  virtual double GetKv_min();
  virtual double GetOpeningDegree() const;
  // Mass flow (kg/h) between P_1 and P_2 with Kv_value, or with Kv_100. 0 when Kv_value is below
  // 0.99 Kv_min (error 10) or a solenoid valve with servo is held closed.
  virtual double MassFlow(TFluidFlow AFluidFlow, double Kv_value, double Rho, double P_1, double P_2);
  virtual double MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2);
  // Outlet pressure (bar) for m_dot from P_1 with Kv_value (no partly-open computation; P_1 when
  // the Kv is below the minimum), or with Kv_100 (partly open along the opening curve).
  virtual double Pout(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_1);
  virtual double Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1);
  // Inlet pressure (bar) for m_dot towards P_2; Rho is the outlet density.
  virtual double Pin(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_2);
  virtual double Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2);
  // Pressure drop (bar) for m_dot from P_1; -1e301 when no outlet pressure is found.
  virtual double DP(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_1);
  virtual double DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1);
  // The Kv that passes m_dot from P_1 to P_2; Kv_min below DP_0, Kv_100 when even that is
  // choked, -1e301 when none is found (error 2).
  virtual double Kv(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1, double P_2);

  // ---- catalogue data ----
  double Kv_min() const { return FKv_min; }
  void SetKv_min(double Value) { FKv_min = Value; }
  double Kv_100() const { return FKv_100; }
  void SetKv_100(double Value) { FKv_100 = Value; }
  double DP_0() const { return FDP_0; }
  void SetDP_0(double Value) { FDP_0 = Value; }
  double DP_min() const { return FDP_min; }
  void SetDP_min(double Value) { FDP_min = Value; }
  double DP_100() const { return FDP_100; }
  void SetDP_100(double Value) { FDP_100 = Value; }
  const TOpeningCurve& OpeningCurve() const { return FOpeningCurve; }
  void SetOpeningCurve(const TOpeningCurve& Value) { FOpeningCurve = Value; }
  bool CanBeExpansionValve() const { return FCanBeExpansionValve; }
  void SetCanBeExpansionValve(bool Value) { FCanBeExpansionValve = Value; }
  TNetExpansionFactorType NetExpansionFactorType() const { return FNetExpansionFactorType; }
  void SetNetExpansionFactorType(TNetExpansionFactorType Value) { FNetExpansionFactorType = Value; }
  // F_L and x_T; a value of 0 or below restores the default.
  double LiqPresRecoveryFac() const { return FLiqPresRecoveryFac; }
  void SetLiqPresRecoveryFac(double Value);
  double DiffPresRatioFac() const { return FDiffPresRatioFac; }
  void SetDiffPresRatioFac(double Value);
  // The valve sits between a reducer from D_reducer and an expander to D_expander (mm).
  bool ReducerExpander() const { return FReducerExpander; }
  void SetReducerExpander(bool Value) { FReducerExpander = Value; }
  double D_expander() const { return FD_expander; }
  void SetD_expander(double Value) { FD_expander = Value; }
  double D_reducer() const { return FD_reducer; }
  void SetD_reducer(double Value) { FD_reducer = Value; }
  // The valve's bore (mm): reads ID_1, writes ID_1 and ID_2.
  double D_valve() const { return ID_1(); }
  void SetD_valve(double Value);
  // Catalogue limits, carried for the selections; the equations do not use them.
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double DPDefault() const { return FDPDefault; }
  void SetDPDefault(double Value) { FDPDefault = Value; }

  // ---- state and results ----
  double OpeningDegree() const { return FOpeningDegree; }
  void SetOpeningDegree(double Value) { FOpeningDegree = Value; }
  // Wanted flow in % of m_dot_max (CalcMdot; the expansion valves set it from capacities).
  double CapacityPct() const { return FCapacityPct; }
  void SetCapacityPct(double Value) { FCapacityPct = Value; }
  double PipingFactor() const { return FPipingFactor; }
  double NetExpansionFactor() const { return FNetExpansionFactor; }
  bool Choked() const { return FChoked; }
  double P_2_choked() const { return FP_2_choked; }
  double DPr_choked() const { return FDPr_choked; }
  double mDot_choked() const { return FmDot_choked; }
  double DPr() const { return FDPr; }
  TValveState ValveState() const { return FValveState; }
  double KvCalculated() const { return FKvCalculated; }
  double m_dot_min() const { return Fm_dot_min; }
  double m_dot_max() const { return Fm_dot_max; }
  // m_dot_min / m_dot x 100; 0 without a minimum flow, -1e301 with one but no flow.
  double PossiblePL() const { return FPossiblePL; }
  // m_dot_min and m_dot in % of m_dot_max; 0 when m_dot_max is zero.
  double m_dot_min_pct() const;
  double m_dot_max_pct() const;
  // The last two-phase correction C_tp.
  double TwoPhaseCorrection() const { return FTwoPhaseCorrection; }

protected:
  // One step of a line's march (CalcPout, CalcPin, CalcMdot) at the element's catch point: an
  // arithmetic fault or an exception ends it with error 51, and the valve's results that are no
  // finite number become -1e301.
  template <class F>
  void MarchStep(F&& Work);
  // The core law (kg/h) with Kv between P_1 and P_2: choking, piping factor, expansion factor and
  // two-phase correction of this state, then Choked unless a nested evaluation runs.
  double KvMassFlow(double Kv, double P_1, double P_2);
  // DPr_choked and P_2_choked for Kv at inlet pressure P_1.
  void CalcChoking(double Kv, double P_1);
  // F_P of the reducer and expander at Kv; 1 without them.
  double CalcPipingFactor(double Kv) const;
  // Y at Kv between P_1 and P_2 for the last choke test.
  double CalcNetExpansionFactor(double Kv, double P_1, double P_2) const;
  // C_tp of wet return flow; 1 otherwise.
  double CalcTwoPhaseCorrection(double P_1);
  // mDot_choked at Kv for the last evaluation's choking, piping factor and correction.
  void CalcChokedMassFlow(double Kv);
  // The opening degree whose curve gives the relative differential pressure z; 1 above 0.999,
  // -1e301 with error 6 and vsClosed when none.
  double OpeningDegreeFromDP(double z);
  // The outlet (inlet) pressure for m_dot with Kv, and the results that follow from it.
  void CalcPoutFromKv(double Kv);
  void CalcPinFromKv(double Kv);
  // After the pressure of SolvedSide was found: the choked flow, and the opening, limit flows
  // and Kv of a valve fully or partly open.
  void CompleteFromKv(double RatedKv, int SolvedSide);
  double SolvePout(double Kv);
  double SolvePin(double Kv);
  double SolveKv();
  // A solenoid valve with servo (functions 100 and 102) below DP_0: closed, warning 1.
  bool CheckServoClosed(double DP);
  // Any valve below DP_0: closed, warning 1 (Kv solution).
  bool CheckOpeningDP(double DP);
  // Below GetDP_min: unstable, warning 2.
  void CheckMinDP(double DP);
  // Kv_value at least 0.99 GetKv_min; else error 10.
  bool CheckKvValue(double Kv_value);
  // The flow at the minimum Kv and DP from inlet pressure P_1 (0 when either is zero), and
  // fully open at DP_100.
  double MinimumFlow(double P_1);
  double MaximumFlow(double P_1);
  // Sets PossiblePL from m_dot_min and m_dot.
  void UpdatePossiblePL();
  // The opening curve c0 + c1 OD + ... + c5 OD^5 as it stands.
  double OpeningCurveValue(double OD) const;
  // Pout (KnownSide 1) and Pin (KnownSide 2) with RatedKv: an explicit Kv (checked against
  // the minimum, no partly-open computation) or Kv_100. Returns the pressure of the other side.
  double RatePressure(TFluidFlow AFluidFlow, double RatedKv, bool ExplicitKv, double m_dot, double Rho, int KnownSide,
                      double KnownPressure);
  // CalcMdot's work: the flows at Kv_100 and at the minimum Kv, and the wanted flow's share.
  void RateBetweenPressures(double mWanted);

  double FIterKv = 0.0;
  double FKv_min = 0.0;
  double FKv_100 = 0.0;
  double FDP_0 = 0.0;
  double FDP_min = 0.0;
  double FDP_100 = 0.0;
  TOpeningCurve FOpeningCurve{};
  bool FCheckPartlyOpen = true;
  bool FCanBeExpansionValve = false;
  TNetExpansionFactorType FNetExpansionFactorType = TNetExpansionFactorType::nftEN60534;
  double FLiqPresRecoveryFac = DefaultLiqPresRecoveryFac;
  double FDiffPresRatioFac = DefaultDiffPresRatioFac;
  double FTwoPhaseCorrection = 1.0;
  bool FReducerExpander = false;
  double FD_expander = 0.0;
  double FD_reducer = 0.0;
  double FPipingFactor = 1.0;
  double FNetExpansionFactor = 1.0;
  bool FChoked = false;
  bool FLocalChoked = false;
  double FP_2_choked = 0.0;
  double FDPr_choked = 0.0;
  double FmDot_choked = 0.0;
  double FDPr = 0.0;
  TValveState FValveState = TValveState::vsOpen;
  double FOpeningDegree = 1.0;
  double FKvCalculated = 0.0;
  double Fm_dot_min = 0.0;
  double Fm_dot_max = 0.0;
  double FPossiblePL = 0.0;
  double FMinOperatingTemp = -273.15;
  double FMaxOperatingTemp = 1000.0;
  double FMaxWorkingPressureGauge = 1000.0;
  double FMaxOpeningDP = 0.0;
  double FDPDefault = 0.0;
  // While true the reset does nothing and the core law leaves Choked alone: the nested
  // evaluations of the limit flows must not wipe what the outer operation found.
  bool FCancelInit = false;
  double FDeltaPR = 0.0;
  double FCapacityPct = 0.0;

private:
  // The piping geometry factors apply: a reducer and expander around a valve of known bore.
  bool HasFittings() const;
  // (d / D_reducer)^2; 1 without a reducer diameter.
  double ReducerAreaRatio() const;
  // Y at the pressure-drop ratio DPr, choked or not.
  double ExpansionFactor(double Kv, double DPr, bool IsChoked) const;
  // C_tp at the density Rho.
  double TwoPhaseCorrectionAt(double Rho) const;
  // (DP - DP_0) / (DP_100 - DP_0); -1e301 without an opening range.
  double RelativeOpeningDP(double DP) const;
  // Every result of the valve that is no finite number becomes -1e301.
  void ForgetNonFiniteResults();
  // The choked pressure-drop ratio of vapour for this expansion-factor model (with the fittings'
  // x_TP for EN 60534); of liquid from the vapour pressure.
  double GasChokedDPr(double Kv) const;
  double LiquidChokedDPr(double Kv, double P_1) const;
  // F_LP: F_L with the reducer's losses.
  double CalcLiqPresRecoveryFacWithFittings(double Kv) const;
  // Sum of the inlet-side resistance coefficients of the reducer.
  double InletFittingZeta() const;
  // Kv / d^2 with d the bore in mm.
  double RelativeKv(double Kv) const;
};

template <class F>
void TBasicValve::MarchStep(F&& Work) {
  if (!GuardedCalculation([&](const TFloatGuard&) { Work(); }))
    ForgetNonFiniteResults();
}

} // namespace fp
