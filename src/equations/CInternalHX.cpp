#include "equations/CInternalHX.h"

#include <cmath>

#include "model/CRefrigerationSystem.h"
#include "model/UCommonTypes.h"
#include "model/UKvLaw.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// A drop counts as too large only beyond this margin, bar.
constexpr double DropTolerance = 1e-5;

// Density of a cycle point from its specific volume; undefined where the cycle has none.
double DensityFromVolume(double V) { return IsDefined(V) && V > 0.0 ? 1.0 / V : UndefinedValue; }

// The plain Kv law for one passage; undefined when the passage has no Kv, the fluid no density,
// or the drop is no finite number.
double PassageDrop(double MassFlowKgS, double Kv, double Rho) {
  if (!(MassFlowKgS >= 0.0) || !(Kv > 0.0) || !IsDefined(Rho))
    return UndefinedValue;
  TFloatGuard guard;
  const double drop = KvPressureDrop(MassFlowKgS * 3600.0, Kv, Rho);
  return guard.Faulted({drop}) ? UndefinedValue : drop;
}

} // namespace

double CounterFlowEffectiveness(double NTU, double R) {
  const double oneMinusR = 1.0 - R;
  // At equal heat-capacity rates the general form is 0/0; its limit is continuous.
  if (oneMinusR == 0.0)
    return NTU / (1.0 + NTU);
  // expm1 keeps the digits that 1 - E would lose for R close to 1.
  const double x = NTU * oneMinusR;
  if (x >= 0.0) {
    // 1 - R E = (1 - E) + (1 - R) E.
    const double oneMinusE = -std::expm1(-x);
    return oneMinusE / (oneMinusE + oneMinusR * (1.0 - oneMinusE));
  }
  // The gas carries the larger rate (R > 1): E grows without bound, so divide through by E,
  // (1/E - 1) / (1/E - R), which tends to 1/R instead of overflowing.
  const double inverseEMinusOne = std::expm1(x);
  return inverseEMinusOne / (inverseEMinusOne + oneMinusR);
}

std::unique_ptr<TFrostplannerComponent> TInternalHX::Create() const { return std::make_unique<TInternalHX>(); }

void TInternalHX::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TACComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "NS_mm_1", FNS_mm_1);
  AStorage.WriteDouble(Section, key + "NS_inch_1", FNS_inch_1);
  AStorage.WriteDouble(Section, key + "ID_1", FID_1);
  AStorage.WriteDouble(Section, key + "NS_mm_2", FNS_mm_2);
  AStorage.WriteDouble(Section, key + "NS_inch_2", FNS_inch_2);
  AStorage.WriteDouble(Section, key + "ID_2", FID_2);
  AStorage.WriteDouble(Section, key + "Kv_100_gas", FKv_100_gas);
  AStorage.WriteDouble(Section, key + "Kv_100_liq", FKv_100_liq);
  AStorage.WriteDouble(Section, key + "UA_value", FUA_value);
}

void TInternalHX::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TACComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FNS_mm_1 = AStorage.ReadNumber(Section, key + "NS_mm_1", 0.0);
  FNS_inch_1 = AStorage.ReadNumber(Section, key + "NS_inch_1", 0.0);
  FID_1 = AStorage.ReadNumber(Section, key + "ID_1", 0.0);
  FNS_mm_2 = AStorage.ReadNumber(Section, key + "NS_mm_2", 0.0);
  FNS_inch_2 = AStorage.ReadNumber(Section, key + "NS_inch_2", 0.0);
  FID_2 = AStorage.ReadNumber(Section, key + "ID_2", 0.0);
  FKv_100_gas = AStorage.ReadNumber(Section, key + "Kv_100_gas", 0.0);
  FKv_100_liq = AStorage.ReadNumber(Section, key + "Kv_100_liq", 0.0);
  FUA_value = AStorage.ReadNumber(Section, key + "UA_value", 0.0);
}

void TInternalHX::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TInternalHX*>(&AComponent);
  if (source == nullptr)
    return;
  FUA_value = source->FUA_value;
  FKv_100_liq = source->FKv_100_liq;
  FKv_100_gas = source->FKv_100_gas;
  FNS_mm_1 = source->FNS_mm_1;
  FNS_inch_1 = source->FNS_inch_1;
  FID_1 = source->FID_1;
  FNS_mm_2 = source->FNS_mm_2;
  FNS_inch_2 = source->FNS_inch_2;
  FID_2 = source->FID_2;
}

int TInternalHX::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TInternalHX*>(&Right))
    if (const int byUA = CompareUAValue(FUA_value, other->FUA_value); byUA != 0)
      return byUA;
  return TACComponent::Compare(Right);
}

std::string TInternalHX::ClassName() const { return "TInternalHX"; }

void TInternalHX::CalculateIHX(const TRefrigerationSystem& RefSystem) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  const double massFlow = RefSystem.m_comp();
  const double T_g = RefSystem.T(2);
  const double T_l = RefSystem.T(6);
  bool failed = false;

  // Heat transfer: the gas stream's heat-capacity rate sets the transfer units.
  Feps = FDT_gas = FDT_liq = FQ_ihx = UndefinedValue;
  const double cp_g = refrig.CpGasTP(T_g, RefSystem.P(2));
  // The saturated liquid's cp holds for subcooled liquid; the gas-cooler outlet of a
  // transcritical plant is a dense supercritical fluid whose cp depends strongly on the pressure
  // (CO2 at 35 degC and 89 bar: 6270 J/(kg K) against the 5250 of the saturation curve).
  const double P_l = RefSystem.P(6);
  const double cp_l = IsDefined(P_l) && P_l >= refrig.PCK() ? refrig.CpGasTP(T_l, P_l) : refrig.CpLiqT(T_l);
  if (massFlow > 0.0 && IsDefined(cp_g) && cp_g > 0.0 && IsDefined(cp_l) && cp_l > 0.0 && IsDefined(T_g) &&
      IsDefined(T_l)) {
    TFloatGuard guard;
    const double C_g = massFlow * cp_g;
    const double C_l = massFlow * cp_l;
    const double R = C_g / C_l;
    const double eps = CounterFlowEffectiveness(FUA_value / C_g, R);
    const double T_g_out = T_g + (T_l - T_g) * eps;
    const double T_l_out = T_l - (T_g_out - T_g) * R;
    const double DT_gas = T_g_out - T_g;
    const double DT_liq = T_l - T_l_out;
    const double Q_ihx = C_g * DT_gas;
    if (guard.Faulted({eps, DT_gas, DT_liq, Q_ihx})) {
      failed = true;
    } else {
      Feps = eps;
      FDT_gas = DT_gas;
      FDT_liq = DT_liq;
      FQ_ihx = Q_ihx;
    }
  } else {
    failed = true;
  }

  // Pressure drops, each against what the cycle allows on its side.
  FDP_gas = PassageDrop(massFlow, FKv_100_gas, DensityFromVolume(RefSystem.V(2)));
  FDP_liq = PassageDrop(massFlow, FKv_100_liq, DensityFromVolume(RefSystem.V(6)));
  failed = failed || !IsDefined(FDP_gas) || !IsDefined(FDP_liq);
  const double allowedGas = RefSystem.P(1);
  const double allowedLiq = RefSystem.P(5) - RefSystem.P(1);
  // Appended directly: both sides may warn with the same code.
  if (IsDefined(FDP_gas) && FDP_gas > allowedGas / PaPerBar + DropTolerance)
    WarnValue().Add(WarnPressureDropTooLarge, FDP_gas * PaPerBar, allowedGas);
  if (IsDefined(FDP_liq) && FDP_liq > allowedLiq / PaPerBar + DropTolerance)
    WarnValue().Add(WarnPressureDropTooLarge, FDP_liq * PaPerBar, allowedLiq);

  if (failed)
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
}

} // namespace fp
