#include "equations/CTXV.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/CRefrigerationSystem.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// The smallest subcooling (and superheat) the model works with, K.
constexpr double MinimumSubcooling = 0.01;

} // namespace

TTXV::TTXV() = default;

std::unique_ptr<TFrostplannerComponent> TTXV::Create() const { return std::make_unique<TTXV>(); }

void TTXV::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TExpansionValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteString(Section, key + "SubTypeID", FSubTypeID);
  AStorage.WriteString(Section, key + "OrificeSize", FOrificeSize);
  AStorage.WriteString(Section, key + "Range", FRange);
  AStorage.WriteString(Section, key + "OrificeType", FOrificeType);
  AStorage.WriteString(Section, key + "BalancedPort", FBalancedPort);
  AStorage.WriteString(Section, key + "BiflowOption", FBiflowOption);
  AStorage.WriteString(Section, key + "StdRefrigerant", FStdRefrigerant);
  AStorage.WriteArray(Section, key + "Coeff", FCoeff);
  AStorage.WriteInteger(Section, key + "EqnType", FEqnType);
  AStorage.WriteDouble(Section, key + "NominalSubCooling", FNominalSubCooling);
  AStorage.WriteDouble(Section, key + "OpeningSuperheat", FOpeningSuperheat);
}

void TTXV::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TExpansionValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FSubTypeID = AStorage.ReadString(Section, key + "SubTypeID", "");
  FOrificeSize = AStorage.ReadString(Section, key + "OrificeSize", "");
  FRange = AStorage.ReadString(Section, key + "Range", "");
  FOrificeType = AStorage.ReadString(Section, key + "OrificeType", "");
  FBalancedPort = AStorage.ReadString(Section, key + "BalancedPort", "");
  FBiflowOption = AStorage.ReadString(Section, key + "BiflowOption", "");
  FStdRefrigerant = AStorage.ReadString(Section, key + "StdRefrigerant", "");
  AStorage.ReadArray(Section, key + "Coeff", FCoeff, 0.0);
  FEqnType = AStorage.ReadInteger(Section, key + "EqnType", 0);
  FNominalSubCooling = AStorage.ReadNumber(Section, key + "NominalSubCooling", 0.0);
  FOpeningSuperheat = AStorage.ReadNumber(Section, key + "OpeningSuperheat", 0.0);
}

void TTXV::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TExpansionValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TTXV*>(&AComponent);
  if (source == nullptr)
    return;
  FSubTypeID = source->FSubTypeID;
  FOrificeSize = source->FOrificeSize;
  FRange = source->FRange;
  FOrificeType = source->FOrificeType;
  FBalancedPort = source->FBalancedPort;
  FBiflowOption = source->FBiflowOption;
  FStdRefrigerant = source->FStdRefrigerant;
  FCoeff = source->FCoeff;
  FEqnType = source->FEqnType;
  FNominalSubCooling = source->FNominalSubCooling;
  FOpeningSuperheat = source->FOpeningSuperheat;
}

int TTXV::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TTXV*>(&Right))
    if (const int bySize = CompareOrificeSize(FOrificeSize, other->FOrificeSize); bySize != 0)
      return bySize;
  return TBasicValve::Compare(Right);
}

std::string TTXV::ClassName() const { return "TTXV"; }

void TTXV::CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) {
  TExpansionValve::CalculationStart(RefSystem, ALineType);
  const TOperatingConditions& conditions = RefSystem.OperatingConditions();
  const TCondenserOpCond& condenser = conditions.CondOpCond();
  FQe_wanted = RefSystem.Qe();
  FTe = conditions.EvapOpCond().Te() - ZeroCelsius;
  FTc = condenser.Tc() - ZeroCelsius;
  FDT_sc = condenser.DT_sc_cond + condenser.DT_sc_liq;
  FPe_cust = conditions.EvapOpCond().Pe() / PaPerBar;
  FPc_cust = condenser.Pc() / PaPerBar;
  FH1Dew_cust = RefSystem.H(1);
  FTcReference = condenser.TcReference();
}

void TTXV::CalculationInit() {
  MarchStep([this] { CalcStdConditions(FTcReference, FTc, FDT_sc, FPe_cust, FPc_cust, FH1Dew_cust); });
  ForgetNonFiniteCapacities();
}

int TTXV::CompareOrificeSize(std::string_view ASize, std::string_view AOther) {
  const double own = TryStrToFloat(ASize, TFormatSettings::Invariant()).value_or(-1.0);
  const double other = TryStrToFloat(AOther, TFormatSettings::Invariant()).value_or(-1.0);
  if (SameValue(own, other))
    return 0;
  return own > other ? 1 : -1;
}

void TTXV::RateCapacity(bool /*CapAsMassFlow*/) {
  ClearWarnings();
  CalcTXVCapacities();
  FCapacityPct = 100.0 * FQe_std_cust / FQe_txv_std_cust;
  FMaxCapacity = FQe_txv_cust_cust;
  FMinCapacity = FMaxCapacity * FMinCapacityPct / 100.0;
  CheckCapacity();
}

void TTXV::ForgetNonFiniteCapacities() {
  TExpansionValve::ForgetNonFiniteCapacities();
  for (double* value : {&FQe_txv_std_nom, &FQe_txv_std_cust, &FQe_txv_cust_cust, &FQe_std_cust, &FFac_subcooling,
                        &FFac_pressuredrop, &FdP_std_cust, &FdP_std_cust_incDP, &FdH_std_cust, &Frho_std_cust,
                        &FdH_std_nom, &Frho_std_nom})
    if (!std::isfinite(*value))
      *value = UndefinedValue;
}

void TTXV::CalcStdConditions(TTcReference TcRef, double Tc, double DT_sc, double Pe_cust, double Pc_cust,
                             double H1Dew_cust) {
  DT_sc = std::max(DT_sc, MinimumSubcooling);
  // Pressure lost in the plant's lines: after the valve down to the evaporator, and from the
  // condenser up to the valve.
  const double DP_out = std::max(FP[OutletSide] - Pe_cust, 0.0);
  const double DP_in = std::max(Pc_cust - FP[InletSide], 0.0);
  FdP_cust_cust_incDP = FP[InletSide] - FP[OutletSide];
  FdH_cust_cust = H1Dew_cust - FH[InletSide];
  Frho_cust_cust = FRho[InletSide];

  TRefrigWrapperHandle standard = RequireRefSystem().OperatingConditions().Refrig().Service().CreateRefrigerantWrapper();
  if (!FStdRefrigerant.empty())
    standard->SetRNumber(FStdRefrigerant);
  if (FStdRefrigerant.empty() || !standard->ValidRNumber())
    throw EFrostplannerError("TXV " + ProductID() + ": no properties of its rating refrigerant \"" +
                             FStdRefrigerant + "\"");
  const double T_e = FTe + ZeroCelsius;
  const double T_c = Tc + ZeroCelsius;
  const double Pe_std = standard->PDewT(T_e);
  double Pc_std = 0.0;
  double T_bub = 0.0;
  switch (TcRef) {
  case TTcReference::tcrDew:
    Pc_std = standard->PDewT(T_c);
    T_bub = standard->TBubP(Pc_std);
    break;
  case TTcReference::tcrMid:
    Pc_std = (standard->PDewT(T_c) + standard->PBubT(T_c)) / 2.0;
    T_bub = standard->TBubP(Pc_std);
    break;
  case TTcReference::tcrBub:
    T_bub = T_c;
    Pc_std = standard->PBubT(T_c);
    break;
  }
  FdP_std_cust = (Pc_std - Pe_std) / PaPerBar;
  FdP_std_cust_incDP = FdP_std_cust - DP_out - DP_in;

  const double h1_std = standard->HDewT(T_e);
  double T = T_bub - DT_sc;
  Frho_std_cust = 1.0 / standard->VBubT(T);
  FdH_std_cust = h1_std - standard->HBubT(T);
  T = T_bub - FNominalSubCooling;
  Frho_std_nom = 1.0 / standard->VBubT(T);
  FdH_std_nom = h1_std - standard->HBubT(T);
}

void TTXV::CalcTXVCapacities() {
  // capacity ~ sqrt(rho_liquid DP) Dh, from one refrigerant and its conditions to another.
  const double standardFactor = std::sqrt(Frho_std_cust * FdP_std_cust_incDP) * FdH_std_cust;
  const double plantFactor = std::sqrt(Frho_cust_cust * FdP_cust_cust_incDP) * FdH_cust_cust;
  FQe_cust_cust = FQe_wanted;
  FQe_std_cust = FQe_cust_cust * standardFactor / plantFactor;
  FQe_txv_std_nom = CatalogueCapacity(std::log(FdP_std_cust), FTe) * 1000.0;
  FFac_subcooling = std::sqrt(Frho_std_cust / Frho_std_nom) * FdH_std_cust / FdH_std_nom;
  FFac_pressuredrop = std::sqrt(FdP_std_cust_incDP / FdP_std_cust);
  FQe_txv_std_cust = FFac_subcooling * FFac_pressuredrop * FQe_txv_std_nom;
  FQe_txv_cust_cust = FQe_txv_std_cust * plantFactor / standardFactor;
}

double TTXV::CatalogueCapacity(double x, double t) const {
  const auto& a = FCoeff;
  switch (FEqnType) {
  case 1:
    return a[0] + a[1] * x + a[2] * t + a[3] * x * x + a[4] * t * t + a[5] * x * t + a[6] * x * x * x +
           a[7] * t * t * t + a[8] * x * t * t + a[9] * x * x * t;
  case 2:
    return (a[0] + a[2] * x + a[4] * t + a[6] * x * x + a[8] * t * t + a[10] * x * t) /
           (1.0 + a[1] * x + a[3] * t + a[5] * x * x + a[7] * t * t + a[9] * x * t);
  default:
    return (a[0] + a[1] * x + a[2] * x * x + a[3] * x * x * x + a[4] * t + a[5] * t * t) /
           (1.0 + a[6] * x + a[7] * t + a[8] * t * t + a[9] * t * t * t);
  }
}

} // namespace fp
