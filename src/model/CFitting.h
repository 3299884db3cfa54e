#pragma once
// Pipe fittings of a refrigerant line: bends, and reducers that can be turned into expanders. A
// fitting loses a loss coefficient zeta times the dynamic pressure, once for every identical
// fitting in a row. In two-phase flow zeta becomes an equivalent pipe length over which the Friedel
// gradient applies.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CLineComponent.h"

namespace fp {

// Two-phase velocity above the preferences' maximum at a fitting's outlet.
inline constexpr int WarningFittingTwoPhaseVelocity = 12;
// More identical fittings in a row than any line holds; each is marched on its own, so a count
// of billions from a damaged file would keep the calculation busy for hours.
inline constexpr int MaxNumFittings = 1000;

// What the loss law of a fitting reads of the fitting: its bores and its shape. A fitting gives
// it in one place (TFitting::Law) and the laws read the fitting only through it, so that the
// outcome a row keeps, which compares it whole, follows every value a law reads: a law that is
// to read a further value of its fitting gets it here, and with that it is compared too.
struct TFittingLaw {
  double InletBore = 0.0;   // m
  double OutletBore = 0.0;  // m, the inlet's where the outlet's was never set
  double Radius = 0.0;      // m, a bend's
  TBendAngle Angle = TBendAngle::ba45deg;  // a bend's
  double Length = 0.0;      // m, a reducer's cone
  // The two-phase velocity at the outlet is held against the preferences' limit.
  bool VelocityLimit = true;
  bool operator==(const TFittingLaw&) const = default;
};

class TFitting : public TLineComponent {
public:
  // Operating limits -273.15 .. 1000, working pressure 1000, one fitting.
  TFitting();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line component's keys, then Key + "MaxOperatingTemp", "MinOperatingTemp",
  // "MaxOperatingGaugePres" (defaults 1000, -273.15, 1000) and "NumFittings" (integer; absent,
  // the current count stays; a stored 0 loads as 0, a row that runs no fitting; a count below 0
  // or above MaxNumFittings loads as the nearer of the two and is listed in the load errors).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // As a line component; from another fitting also the limits and the count.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Fittings order by the larger of their two inner diameters, then as line components.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // The outlet (inlet) pressure after NumFittings fittings in a row, each taking the state the
  // one before it left. An exception or arithmetic fault adds error 51. A row asked again from
  // the inputs of its last calculation takes that calculation's outcome instead of marching again.
  void CalcPout() override;
  void CalcPin() override;
  // What the laws read of this fitting.
  virtual TFittingLaw Law() const;
  // The inner diameter (m) the dynamic pressure refers to. A plain fitting has none and raises.
  double FlowDiameter() const { return FlowDiameterOf(Law()); }
  // zeta for viscosity mu (Pa s) and mass flux G (kg/(m2 s)) at FlowDiameter. A plain fitting has
  // none and raises.
  double LossCoefficient(double mu, double G) const { return LossCoefficientOf(Law(), mu, G); }

  // Pressure drop in Pa of one fitting in single-phase flow: m_dot in kg/h, Rho in kg/m3, mu in
  // Pa s, c the speed of sound (m/s; a faster flow warns of choking).
  double DP_OnePhase(double m_dot, double Rho, double mu, double c) { return DPOnePhase(Law(), m_dot, Rho, mu, c); }
  // Pressure drop in Pa of one fitting in two-phase flow at quality X, over the equivalent length
  // of its zeta; c is not used.
  double DP_TwoPhase(double m_dot, double X, double Rho_L, double Rho_G, double mu_L, double mu_G, double Sigma,
                     double c) {
    return DPTwoPhase(Law(), m_dot, X, Rho_L, Rho_G, mu_L, mu_G, Sigma);
  }

  // Equivalent length (m) of the last two-phase drop; 0 after a single-phase one.
  double L_eq() const { return FL_eq; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  // Identical fittings in a row; a count below 1 is stored as 1, one above MaxNumFittings as
  // MaxNumFittings.
  int NumFittings() const { return FNumFittings; }
  void SetNumFittings(int Value) { FNumFittings = Value <= 0 ? 1 : std::min(Value, MaxNumFittings); }

protected:
  // The laws of the kind of fitting, reading the fitting only through Law. A plain fitting has
  // none and raises.
  virtual double FlowDiameterOf(const TFittingLaw& Law) const;
  virtual double LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const;

private:
  // Everything a row's march reads: from which side, how many fittings, the law's values, the
  // element's state with its system and the settings. Made in one place (RowInputs) and compared
  // whole.
  struct TRowInputs {
    int Known = 0;
    int Count = 0;
    TFittingLaw Law;
    TCalculationInputs Element;
    bool operator==(const TRowInputs&) const = default;
  };
  // The last row calculated: what it read and what it left. Rating the candidates of another
  // place of a line marches the row again from the same state for every candidate, a thousand
  // steps for a long row.
  struct TRowOutcome {
    TRowInputs Inputs;
    TCalculationOutcome Outcome;
    double L_eq = 0.0;
  };

  double DPOnePhase(const TFittingLaw& Law, double m_dot, double Rho, double mu, double c);
  double DPTwoPhase(const TFittingLaw& Law, double m_dot, double X, double Rho_L, double Rho_G, double mu_L,
                    double mu_G, double Sigma);
  // The drop of one fitting (Pa) from the state of one side, by the flow model.
  double DPFromSide(const TFittingLaw& Law, int Side);
  // Inputs of the row from side Known; none when they cannot all be named.
  std::optional<TRowInputs> RowInputs(int Known) const;
  void Calculate(int Known);

  double FL_eq = 0.0;
  double FMaxOperatingTemp = 1000.0;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000.0;
  int FNumFittings = 1;
  std::optional<TRowOutcome> FLastRow;
};

// A 45 or 90 degree pipe bend.
class TBend : public TFitting {
public:
  TBend();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The fitting's keys, then Key + "Radius" (m), "Angle" (ba45deg when absent), "OD".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // As a fitting; from another bend also radius, angle and outer diameter.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The fitting's, and the radius and angle.
  TFittingLaw Law() const override;

  TBendAngle Angle() const { return FAngle; }
  void SetAngle(TBendAngle Value) { FAngle = Value; }
  // Bend radius in mm (stored in m).
  double Radius() const { return FRadius * 1000.0; }
  void SetRadius(double Value) { FRadius = Value / 1000.0; }
  double OD() const { return FOD; }
  void SetOD(double Value) { FOD = Value; }
  // Inner diameter in mm: the inlet's; writing sets inlet and outlet.
  double ID() const { return ID_1(); }
  void SetID(double Value) {
    SetID_1(Value);
    SetID_2(Value);
  }

protected:
  // The inlet inner diameter.
  double FlowDiameterOf(const TFittingLaw& Law) const override;
  // From the angle, the bend radius over the inner diameter and the Reynolds number.
  double LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const override;

private:
  TBendAngle FAngle = TBendAngle::ba45deg;
  double FRadius = 0.0;
  double FOD = 0.0;
};

// A reducer (flow from the large to the small end) or, turned round, an expander.
class TReducer : public TFitting {
public:
  TReducer();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The fitting's keys, then Key + "Length" (m), "OD_1", "OD_2"; IsExpander is not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // As a fitting; from another reducer also length and outer diameters.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The fitting's, and the length; a reducer changes the bore on purpose: its velocities are not
  // held against the limits.
  TFittingLaw Law() const override;
  bool VelocityLimitApplies() const override;

  // Turns the fitting round: inlet and outlet sizes, diameters and connections change places, and
  // a reducer's function code and name become those of the expander.
  void ChangeToExpander();

  // Length of the cone in mm (stored in m).
  double Length() const { return FLength * 1000.0; }
  void SetLength(double Value) { FLength = Value / 1000.0; }
  double OD_1() const { return FOD_1; }
  void SetOD_1(double Value) { FOD_1 = Value; }
  double OD_2() const { return FOD_2; }
  void SetOD_2(double Value) { FOD_2 = Value; }
  bool IsExpander() const { return FIsExpander; }

protected:
  // The smaller of the two inner diameters.
  double FlowDiameterOf(const TFittingLaw& Law) const override;
  // From the diameter ratio; a conical expansion with a length follows the diffuser law.
  double LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const override;

private:
  double FLength = 0.0;
  double FOD_1 = 0.0;
  double FOD_2 = 0.0;
  bool FIsExpander = false;
};

// Darcy friction factor of a fitting's equivalent length in two-phase flow, from the liquid
// Reynolds number: Blasius below 1e5, above it a smooth-pipe law whose Re is taken as at most 3e6.
double FittingTwoPhaseFrictionFactor(double Re);

// Loss coefficient of a conical diffuser from its length over the inlet radius (a) and the
// outlet-to-inlet area ratio (b), within 0.06 .. 0.55.
double DiffuserCoefficient(double a, double b);

} // namespace fp
