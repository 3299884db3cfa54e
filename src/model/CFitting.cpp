#include "model/CFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/CComponentConnection.h"
#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "properties/UNumericSolvers.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

namespace {

// The two-phase friction factor of the equivalent length: Blasius below 1e5, then a smooth-pipe
// law valid up to 3e6.
constexpr double BlasiusLimit = 1e5;
constexpr double SmoothPipeReLimit = 3e6;
// An expansion this abrupt (area ratio 4 or more) is a sudden one whatever its length.
constexpr double SuddenExpansionRatio = 0.2499;
constexpr double ContractionZetaLimit = 0.6;
constexpr double DiffuserMin = 0.06;
constexpr double DiffuserMax = 0.55;
// The diffuser fit runs from short cones to a length of 20 inlet radii and ends at its lower
// limit there; longer cones keep that value.
constexpr double DiffuserMaxLengthRatio = 20.0;
constexpr double DiffuserMaxAreaRatio = 4.0;

double FlowArea(double D) { return std::numbers::pi / 4.0 * D * D; }

// The expander's function code for a reducer's, and whether its name is written in inches.
struct TExpanderCode {
  int Reducer;
  int Expander;
  bool Inch;
};
constexpr TExpanderCode ExpanderCodes[] = {
    {2203, 2298, false}, {2204, 2299, true}, {2703, 2748, false},
    {2704, 2749, true},  {3203, 3248, false}, {3204, 3249, true},
};

} // namespace

double FittingTwoPhaseFrictionFactor(double Re) {
  if (Re < BlasiusLimit)
    return 0.3164 * std::pow(Re, -0.25);
  return 0.0032 + 0.221 * std::pow(std::min(Re, SmoothPipeReLimit), -0.237);
}

double DiffuserCoefficient(double a, double b) {
  a = std::min(a, DiffuserMaxLengthRatio);
  b = std::min(b, DiffuserMaxAreaRatio);
  const double k = -0.935864588 +
                   a * (((-0.000222187 * a + 0.004600365) * a - 0.011151516) * a + 0.065453454) +
                   b * (((-0.025183879 * b + 0.250475353) * b - 0.898457946) * b + 1.586567093) +
                   (-0.006736131 * a - 0.07083016 + 0.014680249 * b + 0.000592718 * a * b) * a * b;
  return std::clamp(k, DiffuserMin, DiffuserMax);
}

// ---- TFitting ----

TFitting::TFitting() = default;

std::unique_ptr<TFrostplannerComponent> TFitting::Create() const { return std::make_unique<TFitting>(); }

void TFitting::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteInteger(Section, key + "NumFittings", FNumFittings);
}

void TFitting::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
  // The stored count stands as it is, 0 too (a row of no fittings drops nothing), unlike a count
  // set by hand; beyond the counts a row can hold it is listed and held to them.
  const std::int32_t count = AStorage.ReadInteger(Section, key + "NumFittings", FNumFittings);
  if (count > MaxNumFittings)
    AStorage.LoadErrors().Add("TFitting.LoadFromStorage - " + key + "NumFittings " + std::to_string(count) +
                              " is more than " + std::to_string(MaxNumFittings));
  else if (count < 0)
    AStorage.LoadErrors().Add("TFitting.LoadFromStorage - " + key + "NumFittings " + std::to_string(count) +
                              " is less than 0");
  FNumFittings = std::clamp(count, 0, MaxNumFittings);
}

void TFitting::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TFitting*>(&AComponent);
  if (source == nullptr)
    return;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
  FNumFittings = source->FNumFittings;
}

int TFitting::Compare(const TFrostplannerComponent& Right) const { return CompareByLargerBore<TFitting>(Right); }

std::string TFitting::ClassName() const { return "TFitting"; }

void TFitting::CalcPout() { Calculate(InletSide); }

void TFitting::CalcPin() { Calculate(OutletSide); }

TFittingLaw TFitting::Law() const {
  TFittingLaw law;
  law.InletBore = FID[InletSide];
  law.OutletBore = OutletBore();
  law.VelocityLimit = VelocityLimitApplies();
  return law;
}

double TFitting::FlowDiameterOf(const TFittingLaw& /*Law*/) const {
  throw EFrostplannerError("Abstract error: " + ClassName() + " has no flow diameter");
}

double TFitting::LossCoefficientOf(const TFittingLaw& /*Law*/, double /*mu*/, double /*G*/) const {
  throw EFrostplannerError("Abstract error: " + ClassName() + " has no loss coefficient");
}

double TFitting::DPOnePhase(const TFittingLaw& Law, double m_dot, double Rho, double mu, double c) {
  ClearWarnings();
  const double D = FlowDiameterOf(Law);
  RequireFlowInputs(D, {Rho, mu});
  const double G = m_dot / 3600.0 / FlowArea(D);
  const double v = G / Rho;
  if (IsDefined(c) && v > c)
    AddWarning(WarningChokedFlow, v, c);
  const double zeta = LossCoefficientOf(Law, mu, G);
  FL_eq = 0.0;
  return zeta * Rho * v * v / 2.0;
}

double TFitting::DPTwoPhase(const TFittingLaw& Law, double m_dot, double X, double Rho_L, double Rho_G, double mu_L,
                            double mu_G, double Sigma) {
  ClearWarnings();
  const double D = FlowDiameterOf(Law);
  RequireFlowInputs(D, {Rho_L, Rho_G, mu_L, mu_G, Sigma});
  const double G = m_dot / 3600.0 / FlowArea(D);
  if (Law.VelocityLimit) {
    const double rhoH = 1.0 / (X / Rho_G + (1.0 - X) / Rho_L);
    const double vOut = m_dot / 3600.0 / FlowArea(Law.OutletBore) / rhoH;
    const double limit = ModelSettings().MaxTwoPhaseVelocity;
    if (vOut > limit)
      AddWarning(WarningFittingTwoPhaseVelocity, vOut, limit);
  }
  const double zeta = LossCoefficientOf(Law, mu_L, G);
  FL_eq = zeta * D / FittingTwoPhaseFrictionFactor(ReynoldsNumberFromMassFlux(mu_L, G, D));
  // As a smooth, level pipe.
  return FriedelPressureGradient(D, 0.0, 0.0, G, X, Rho_L, Rho_G, mu_L, mu_G, Sigma) * FL_eq;
}

double TFitting::DPFromSide(const TFittingLaw& Law, int Side) {
  switch (FFluidFlow) {
  case TFluidFlow::ffIncompressible:
  case TFluidFlow::ffCompressible:
    return DPOnePhase(Law, Fm_dot, FRho[Side], Fmu, Fc);
  case TFluidFlow::ffExpansion:
  case TFluidFlow::ffTwoPhaseHomogeneous:
  case TFluidFlow::ffTwoPhaseWet:
    break;
  }
  return DPTwoPhase(Law, Fm_dot, FX[Side], FRho_L, FRho_G, Fmu_L, Fmu_G, FSigma);
}

std::optional<TFitting::TRowInputs> TFitting::RowInputs(int Known) const {
  TRowInputs inputs{Known, FNumFittings, Law(), {}};
  if (!CalculationInputs(inputs.Element))
    return std::nullopt;
  return inputs;
}

void TFitting::Calculate(int Known) {
  // The march reads what it is keyed by: the count and the law's values from these inputs, the
  // element's state and system from the element, whose share of the inputs names them.
  std::optional<TRowInputs> inputs = RowInputs(Known);
  if (inputs && FLastRow && FLastRow->Inputs == *inputs) {
    RestoreCalculationOutcome(FLastRow->Outcome);
    FL_eq = FLastRow->L_eq;
    return;
  }
  FLastRow.reset();
  const TFittingLaw law = inputs ? inputs->Law : Law();
  const int count = inputs ? inputs->Count : FNumFittings;
  const bool calculated = GuardedCalculation([&](const TFloatGuard& guard) {
    SaveOldState(Known);
    for (int i = 0; i < count; ++i) {
      // Every further fitting starts from the state the one before it left.
      if (i > 0)
        StartNextStep(Known);
      SetComputedSideFromDP(Known, DPFromSide(law, Known));
      UpdateInOutProperties(FRefSystem);
      ThrowOnArithmeticFault(guard);
    }
    // A row of no fittings (a stored count of 0) drops nothing: the computed side is not left at
    // a pressure of an earlier calculation.
    const double DPtot = FNumFittings > 0 ? DropSinceOldState(Known) : 0.0;
    RestoreOldState(Known);
    SetComputedSideFromDP(Known, DPtot);
  });
  if (inputs && calculated)
    FLastRow = TRowOutcome{std::move(*inputs), CalculationOutcome(), FL_eq};
}

// ---- TBend ----

TBend::TBend() = default;

std::unique_ptr<TFrostplannerComponent> TBend::Create() const { return std::make_unique<TBend>(); }

void TBend::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TFitting::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "Radius", FRadius);
  SaveBendAngle(FAngle, AStorage, Section, key + "Angle");
  AStorage.WriteDouble(Section, key + "OD", FOD);
}

void TBend::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TFitting::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FRadius = AStorage.ReadNumber(Section, key + "Radius", 0.0);
  LoadBendAngle(FAngle, AStorage, Section, key + "Angle", TBendAngle::ba45deg);
  FOD = AStorage.ReadNumber(Section, key + "OD", 0.0);
}

void TBend::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TFitting::Assign(AComponent);
  const auto* source = dynamic_cast<const TBend*>(&AComponent);
  if (source == nullptr)
    return;
  FRadius = source->FRadius;
  FAngle = source->FAngle;
  FOD = source->FOD;
}

std::string TBend::ClassName() const { return "TBend"; }

TFittingLaw TBend::Law() const {
  TFittingLaw law = TFitting::Law();
  law.Radius = FRadius;
  law.Angle = FAngle;
  return law;
}

double TBend::FlowDiameterOf(const TFittingLaw& Law) const { return Law.InletBore; }

double TBend::LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const {
  const double D = Law.InletBore;
  const double RD = Law.Radius / D;
  const double Re = ReynoldsNumberFromMassFlux(mu, G, D);
  return BendAngleCoefficient(Law.Angle == TBendAngle::ba90deg, RD) * BendReynoldsFactor(Re, RD) +
         BendFrictionTerm(Re);
}

// ---- TReducer ----

TReducer::TReducer() = default;

std::unique_ptr<TFrostplannerComponent> TReducer::Create() const { return std::make_unique<TReducer>(); }

void TReducer::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TFitting::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "Length", FLength);
  AStorage.WriteDouble(Section, key + "OD_1", FOD_1);
  AStorage.WriteDouble(Section, key + "OD_2", FOD_2);
}

void TReducer::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TFitting::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FLength = AStorage.ReadNumber(Section, key + "Length", 0.0);
  FOD_1 = AStorage.ReadNumber(Section, key + "OD_1", 0.0);
  FOD_2 = AStorage.ReadNumber(Section, key + "OD_2", 0.0);
}

void TReducer::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TFitting::Assign(AComponent);
  const auto* source = dynamic_cast<const TReducer*>(&AComponent);
  if (source == nullptr)
    return;
  FLength = source->FLength;
  FOD_1 = source->FOD_1;
  FOD_2 = source->FOD_2;
}

std::string TReducer::ClassName() const { return "TReducer"; }

TFittingLaw TReducer::Law() const {
  TFittingLaw law = TFitting::Law();
  law.Length = FLength;
  return law;
}

double TReducer::FlowDiameterOf(const TFittingLaw& Law) const { return std::min(Law.InletBore, Law.OutletBore); }

double TReducer::LossCoefficientOf(const TFittingLaw& Law, double /*mu*/, double /*G*/) const {
  const double d1 = Law.InletBore;
  const double d2 = Law.OutletBore;
  double c = 0.0;
  double zeta = 0.0;
  if (d2 > d1) {
    c = (d1 / d2) * (d1 / d2);
    zeta = ((1.292681 - 0.274762 * c) * c - 2.01762) * c + 1.00957;
  } else {
    c = (d2 / d1) * (d2 / d1);
    // The fit dips below zero next to equal diameters, where a straight bore loses nothing.
    zeta = std::max(((0.750764 * c - 1.371936) * c + 0.0001225582) * c + 0.614452, 0.0);
  }
  if (Law.Length <= 0.0)
    return zeta;
  if (d2 < d1)
    return std::min(zeta, ContractionZetaLimit);
  if (c <= SuddenExpansionRatio)
    return zeta;
  const double k = DiffuserCoefficient(2.0 * Law.Length / d1, 1.0 / c);
  return k == DiffuserMax ? zeta : std::min(k, zeta);
}

bool TReducer::VelocityLimitApplies() const { return false; }

void TReducer::ChangeToExpander() {
  FIsExpander = true;
  std::swap(FNS_mm_1, FNS_mm_2);
  std::swap(FNS_inch_1, FNS_inch_2);
  std::swap(FID[InletSide], FID[OutletSide]);
  std::swap(FOD_1, FOD_2);

  // Every connection variant turns round; the text follows, and the catalogue connectors stay
  // linked to their ends.
  TComponentConnections& connections = ComponentConnections();
  std::vector<std::pair<TConnector*, TConnector*>> references;
  for (int i = 0; i < connections.Count(); ++i) {
    connections[i].ExchangeInOut();
    references.emplace_back(connections[i].Inlet().Reference, connections[i].Outlet().Reference);
  }
  SetConnectionCode(connections.ConnectionCode());
  for (int i = 0; i < connections.Count() && i < static_cast<int>(references.size()); ++i) {
    connections[i].Inlet().Reference = references[static_cast<std::size_t>(i)].first;
    connections[i].Outlet().Reference = references[static_cast<std::size_t>(i)].second;
  }

  const std::optional<int> code = TryStrToInt(Trim(FunctionCode()));
  if (!code)
    return;
  for (const TExpanderCode& entry : ExpanderCodes) {
    if (entry.Reducer != *code)
      continue;
    SetFunctionCode(std::to_string(entry.Expander));
    const std::string sizes =
        entry.Inch ? InchSizeToFractionStr(NS_inch_1()) + " x " + InchSizeToFractionStr(NS_inch_2())
                   : std::to_string(Round(NS_mm_1())) + " x " + std::to_string(Round(NS_mm_2()));
    SetProductID(ProductFamily() + " " + sizes);
    return;
  }
}

} // namespace fp
