#pragma once
// A direct-operated control valve: a hand- or motor-set valve with a spindle. Its opening degree
// lies between its minimum lift of stable control and full opening; its Kv follows the opening
// curve and its spindle position the opening degree. Every rating the basic valve makes with
// Kv_100 it makes with the Kv of its opening, and its capacity calculation finds the opening at
// which it passes the wanted flow.
//
// Units as in the basic valve; opening degrees are fractions (0..1), warning values for them %.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CControlValve.h"
#include "properties/UNumericSolvers.h"

namespace fp {

// The fluid state a cached limit flow belongs to.
struct TStoredProperties {
  double Rho_1 = 0.0;
  double P_1 = 0.0;
  double T_1 = 0.0;
  double H_1 = 0.0;
  double TBub_1 = 0.0;
  double P_2 = 0.0;
  double TBub_2 = 0.0;
};

class TDirectOperatedControlValve : public TControlValve {
public:
  // Warning: the opening degree is below the minimum lift (value OD x 100, limit H_min x 100).
  static constexpr int WarnOpeningBelowMinimum = 4;
  // Error: no opening degree passes the wanted flow, or the one found lies outside its bounds.
  static constexpr int ErrOpeningNotFound = 4;

  TDirectOperatedControlValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The orifice-valve keys, then Key + "DefaultOpening", "MaxSpindleTurns",
  // "InitialSpindleTurns" and "H_min" (0 when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The orifice-valve part and, from another direct-operated valve, the default opening, the
  // spindle turns and the minimum lift. The cached limit flows are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another direct-operated valve by Kv_100 (small first while SortSmallToLarge is set),
  // then in the orifice-valve order.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // The line's march at the Kv of the opening.
  void CalcPout() override;
  void CalcPin() override;
  // The flows at Kv_100 and at the minimum lift between the two pressures, and the opening
  // degree that passes mWanted. At the element's catch point.
  void CalcMdot(double mWanted) override;

  // The Kv at the minimum lift (KvCalculated and the spindle turns stay as they are).
  double GetKv_min() override;
  // The basic valve's ratings with the Kv of the opening instead of Kv_100.
  using TBasicValve::DP;
  using TBasicValve::MassFlow;
  using TBasicValve::Pin;
  using TBasicValve::Pout;
  double MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) override;
  double Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) override;
  double Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2) override;
  double DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) override;

  // Kv_100 (and the full spindle turns) at OD 1; 0 at OD 0; otherwise Kv_100 times the opening
  // curve, with warning 4 below the minimum lift. Also KvCalculated.
  double CalcKvValue(double OD) override;
  // Spindle turns at least the initial turns; KvCalculated within 0..Kv_100.
  void LimitKvValue() override;
  // SpindleTurns := InitialSpindleTurns + (MaxSpindleTurns - InitialSpindleTurns) x OD.
  void CalcSpindleTurns(double OD);

  // ---- properties ----
  // The minimum opening degree (lift) of stable control.
  double H_min() const { return FH_min; }
  void SetH_min(double Value) { FH_min = Value; }
  double MaxSpindleTurns() const { return FMaxSpindleTurns; }
  void SetMaxSpindleTurns(double Value) { FMaxSpindleTurns = Value; }
  double InitialSpindleTurns() const { return FInitialSpindleTurns; }
  void SetInitialSpindleTurns(double Value) { FInitialSpindleTurns = Value; }
  double SpindleTurns() const { return FSpindleTurns; }
  // Opening proposed for a new selection (0.8 for a new valve).
  double DefaultOpening() const { return FDefaultOpening; }
  void SetDefaultOpening(double Value) { FDefaultOpening = Value; }

protected:
  // With the epsilon model: the cached limit flows, the load and the opening degree that passes
  // the wanted flow; without it the orifice rating.
  void RateCapacity(bool CapAsMassFlow) override;
  // The opening degree for the load CapacityPct, with MinimumPct the load at the minimum lift:
  // fully open at 100 % and above; between, the opening whose TrialFlow passes m_dot; below,
  // in proportion to the minimum lift's flow.
  void FindOpeningDegree(double MinimumPct, TRootFunction TrialFlow);
  // The largest flow fully open, and at the minimum lift, each computed once for a fluid state
  // (and the valve data it depends on).
  double CachedMaxFlow();
  double CachedMinFlow();
  // Runs a rating at the Kv of the opening. The rating begins with a reset, which would take the
  // opening's warning with it: it is given again afterwards.
  template <class TRating>
  double AtOpening(TRating Rating);

  double FH_min = 0.0;
  double FMaxSpindleTurns = 0.0;
  double FInitialSpindleTurns = 0.0;
  double FSpindleTurns = 0.0;
  double FDefaultOpening = 0.8;
  double FMDotMinStored = 0.0;
  double FMDotMaxStored = 0.0;
  TStoredProperties FMDotMinProperties;
  TStoredProperties FMDotMaxProperties;
  double Fm_calc = 0.0;

private:
  // The valve data a limit flow depends on besides the fluid state.
  struct TLimitFlowData {
    std::array<double, 17> Values{};
    const TRefrigWrapper* Refrig = nullptr;
    bool operator==(const TLimitFlowData&) const = default;
  };
  struct TLimitFlowCache {
    bool Valid = false;
    bool Failed = false;  // the fallback solution did not converge (error 5)
    TLimitFlowData Data;
  };
  double CachedLimitFlow(double OD, double& Stored, TStoredProperties& Properties, TLimitFlowCache& Cache);
  TStoredProperties CurrentState() const;
  TLimitFlowData CurrentData() const;
  void RateBetweenPressuresAtOpening(double mWanted);

  TLimitFlowCache FMaxCache;
  TLimitFlowCache FMinCache;
};

template <class TRating>
double TDirectOperatedControlValve::AtOpening(TRating Rating) {
  ClearWarnings();
  CalcKvValue(GetOpeningDegree());
  LimitKvValue();
  const TWarnList opening = WarnValue();
  const double result = Rating(FKvCalculated);
  for (const TWarnErrorValue& record : opening)
    AddWarning(record.Code, record.Value, record.Limit);
  return result;
}

} // namespace fp
