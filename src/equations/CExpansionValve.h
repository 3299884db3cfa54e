#pragma once
// A valve that can be the expansion device of a line: the thermostatic expansion valve, the
// orifice-model and float valves, the control and constant-pressure valves built on them and the
// valve station. To the line it offers the wanted evaporator capacity, the capacity check against
// the valve's largest and smallest capacity at the actual conditions, and the warning about flash
// gas at its inlet. Every kind brings its own capacity calculation.
//
// Units as in the basic valve; capacities in W (in kg/h where the line asks for capacity as mass
// flow), load percentages in %.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CBasicValve.h"

namespace fp {

class TExpansionValve : public TBasicValve {
public:
  // Warnings of the capacity check and of the inlet.
  static constexpr int WarnCapacityTooSmall = 23;  // the load is above 100 % (no value or limit)
  static constexpr int WarnLoadBelowMinimum = 24;  // value CapacityPct, limit MinCapacityPct (%)
  static constexpr int WarnFlashGasAtInlet = 28;   // value 0, limit 0

  // Can act as expansion device.
  TExpansionValve();

  // The basic valve's reset; also forgets that the last load found no flow.
  void ClearWarnings() override;
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The basic-valve keys, then Key + "MinCapacityPct" (0 when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The basic-valve part and, from another expansion valve, Qe_wanted and MinCapacityPct.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // ---- the line's expansion-device calls ----
  // The line calculates the valve as its expansion device while it can act as one.
  bool IsExpansionDevice() const override;
  void SetQe_wanted(double Value) override { FQe_wanted = Value; }
  // Prepares a capacity calculation; nothing to prepare here.
  void CalculationInit() override;
  // CapacityPct, MaxCapacity and MinCapacity (and, by kind, the opening degree) for the wanted
  // capacity, or for the wanted mass flow with CapAsMassFlow. Runs at the element's catch point:
  // an arithmetic fault or an exception ends it with error 51 and leaves no NaN. The kind's own
  // calculation is RateCapacity; here it has none (error 51).
  void CalcCap(bool CapAsMassFlow) final;
  // Warning 28 (value 0, limit 0) when the inlet is two-phase (0 < X[1] < 1): on every line type
  // but the defrost drain line, and in a transcritical system only on the receiver inlet line
  // while the inlet pressure is below the critical pressure. Appended even when warnings are
  // ignored or present already: every check of a flashing inlet counts.
  void CheckInlet(TRefrigerationSystem& RefSys, TLineType ALineType) override;
  // An expansion device makes flash gas by design: the line holds no velocity against it.
  bool VelocityLimitApplies() const override;

  // ---- properties ----
  // W, or kg/h where the line asks for capacity as mass flow.
  double Qe_wanted() const { return FQe_wanted; }
  // The smallest allowed load, % of the largest capacity.
  double MinCapacityPct() const { return FMinCapacityPct; }
  void SetMinCapacityPct(double Value) { FMinCapacityPct = Value; }
  // The capacity of the valve at the actual conditions, and MaxCapacity x MinCapacityPct / 100
  // (or the capacity at the kind's smallest stable opening).
  double MaxCapacity() const { return FMaxCapacity; }
  double MinCapacity() const { return FMinCapacity; }
  void SetMinCapacity(double Value) { FMinCapacity = Value; }

protected:
  // The kind's capacity calculation, run by CalcCap at its catch point. Raises
  // EFrostplannerError here: a plain expansion valve has no capacity law.
  virtual void RateCapacity(bool CapAsMassFlow);
  // Warning 23 when the load is above 100 % or the valve passes nothing where a flow is wanted;
  // warning 24 when the load is below MinCapacityPct.
  void CheckCapacity();
  // The load and the capacities from m_dot, m_dot_max and m_dot_min: CapacityPct = 100 m_dot /
  // m_dot_max; MaxCapacity the maximum flow with CapAsMassFlow, else the wanted capacity over the
  // load; MinCapacity at the share m_dot_min / m_dot_max of it. A valve that passes nothing
  // (m_dot_max not above 0) gets every figure 0 and the answer false. Without a wanted flow the
  // capacity per flow is unknown: the capacities are -1e301 with error 51.
  bool CapacitiesFromFlows(bool CapAsMassFlow);
  // Removes the warnings of that code: those of trials whose values no longer hold.
  void DropWarning(int Code);
  // Every result of the kind that is no finite number becomes -1e301 (after a faulted step).
  virtual void ForgetNonFiniteCapacities();

  double FQe_wanted = 0.0;
  double FMinCapacityPct = 0.0;
  double FMaxCapacity = 0.0;
  double FMinCapacity = 0.0;
  // The last load came from flows of a valve that passes nothing while a flow was wanted.
  bool FPassesNothing = false;
};

} // namespace fp
