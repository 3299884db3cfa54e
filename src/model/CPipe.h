#pragma once
// The straight pipe of a refrigerant line: inner diameter, wall roughness, length and inclination.
// It marches along its length in segments: in each one the single-phase drop is Darcy friction
// plus static head, the two-phase drop Friedel friction plus the static head of a two-phase
// column, and the fluid state is refreshed before the next segment. It adds up the refrigerant
// charge it holds and warns when two-phase flow runs faster than the preferences allow.

#include <memory>
#include <string>
#include <string_view>

#include "model/CLineComponent.h"

namespace fp {

// Two-phase velocity above the preferences' maximum at a pipe's inlet or outlet.
inline constexpr int WarningTwoPhaseInletVelocity = 14;
inline constexpr int WarningTwoPhaseOutletVelocity = 15;

class TPipe : public TLineComponent {
public:
  // Operating limits -273.15 degC .. 1000, working pressure 1000, level; all else 0.
  TPipe();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line component's keys, then Key + "Roughness" (m), "Length", "Angle", "OD",
  // "MaxOperatingTemp", "MinOperatingTemp", "MaxOperatingGaugePres"; absent keys load 0, 0, 0,
  // 0, 1000, -273.15 and 1000.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // As a line component; from another pipe also roughness, length, angle, outer diameter
  // and the limits (not the results Re and Charge).
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Pipes order by the larger of their two inner diameters, then as line components.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // The outlet pressure from the inlet state, marched segment by segment (or in one step with
  // PipeAsOneLength). A property or arithmetic fault adds error 51 and keeps the length.
  void CalcPout() override;
  // The inlet pressure from the outlet state, the mirror of CalcPout.
  void CalcPin() override;

  // Single-phase pressure drop in Pa over the current Length: m_dot in kg/h, Rho the density
  // (kg/m3), mu the viscosity (Pa s), c the speed of sound (m/s). Stores m_dot and Rho as the
  // mass flow and inlet density.
  double DP_OnePhase(double m_dot, double Rho, double mu, double c);
  // Two-phase pressure drop in Pa over the current Length at quality X; P_sat and P_crit in Pa;
  // c is not used.
  double DP_TwoPhase(double m_dot, double X, double Rho_L, double Rho_G, double mu_L, double mu_G, double Sigma,
                     double P_sat, double P_crit, double Void_facC, double c);

  // Roughness in mm (stored in m).
  double Roughness() const { return FRoughness * 1000.0; }
  void SetRoughness(double Value) { FRoughness = Value / 1000.0; }
  // Length in m.
  double Length() const { return FLength; }
  void SetLength(double Value) { FLength = Value; }
  // Inclination in degrees, positive when the flow rises.
  double Angle() const { return FAngle; }
  void SetAngle(double Value) { FAngle = Value; }
  // Outer diameter as the catalogue gives it.
  double OD() const { return FOD; }
  void SetOD(double Value) { FOD = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  // Reynolds number of the last single-phase drop; -1 after a two-phase one.
  double Re() const { return FRe; }
  // Refrigerant held by the pipe (kg), from the last segmented calculation.
  double Charge() const { return FCharge; }
  // Inner diameter in mm: the inlet's; writing sets inlet and outlet.
  double ID() const { return ID_1(); }
  void SetID(double Value) {
    SetID_1(Value);
    SetID_2(Value);
  }

private:
  // Inlet height above outlet height, m.
  double HeightDifference() const;
  // The drop of one segment (Pa) from the state of one side, by the flow model.
  double DPFromSide(int Side);
  // Warning 14 or 15 for two-phase flow faster than the preferences allow.
  void CheckTwoPhaseVelocity();
  // The segment march from the known side (1: forward, 2: backward).
  void March(int Known);

  double FRoughness = 0.0;
  double FLength = 0.0;
  double FAngle = 0.0;
  double FOD = 0.0;
  double FMaxOperatingTemp = 1000.0;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000.0;
  double FRe = 0.0;
  double FCharge = 0.0;
};

} // namespace fp
