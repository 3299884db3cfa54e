/*
 * Rates a condensing unit at three outdoor temperatures on one cycle and turns the figures into an
 * annual energy factor. CalculateAWEF first fills the per-point arrays, then takes the evaporator
 * fan off the capacity and adds it to the power, spreads both over the temperature bins and
 * divides the summed box load by the summed energy. A point that fails ends the rating before any
 * bin is touched.
 */
#include "compressors/CCondUnitAWEF.h"

#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Capacities in W are divided by this factor to get Btu/h; fan power in W is multiplied by the
// next one to get its heat in Btu/h.
constexpr double WattPerBtuH = 0.2930711;
constexpr double BtuHPerWatt = 3.412;
constexpr double EvaporatorF = 23.0;
// Evaporator fan power per Btu/h of capacity at point A, and its share while the compressor is off.
constexpr double FanFactorMed = 0.013;
constexpr double FanOffShare = 0.2;
// Capacity at point A from which a unit is in the high capacity class, Btu/h.
constexpr double HighCapacityFrom = 9000.0;

// For example, 23 degF is -5 degC and gives 268.15 K.
double FahrenheitToKelvin(double F) { return (F - 32.0) * 5.0 / 9.0 + 273.15; }

} // namespace

bool IsAWEFApplicable(const TCondensingUnitModel& ACondUnit) {
  return SameText(ACondUnit.Version, "WG") &&
         (SameText(ACondUnit.Refrigerant, "R134a") || SameText(ACondUnit.Refrigerant, "R404A"));
}

double TCondUnitAWEF::MinimumAWEF(TRatedCapacityType_AWEF CapacityType, TAWEFClassType ClassType) {
  // ctDCMI, ctDCMO, ctDCLI, ctDCLO, ctMCM, ctMCL
  static constexpr std::array<double, 6> Low{5.61, 7.60, -1.0, -1.0, 10.89, 6.57};
  static constexpr std::array<double, 6> High{5.61, 7.60, 3.10, 4.79, 10.89, 6.57};
  const auto column = static_cast<std::size_t>(ClassType);
  return CapacityType == TRatedCapacityType_AWEF::rctaHigh ? High[column] : Low[column];
}

bool TCondUnitAWEF::CalculateAWEF(TCondensingUnitModel& ACondUnit) {
  return CalculateAWEF(ACondUnit, GetRefrigWrapperList());
}

bool TCondUnitAWEF::CalculateAWEF(TCondensingUnitModel& ACondUnit, TRefrigWrapperList& Service) {
  FApplication_AWEF = TApplication_AWEF::awaMed;
  FAWEFClassType = TAWEFClassType::ctDCMO;
  TCompressorCycle cycle(Service);
  TOperatingConditions& oc = cycle.OperatingConditions();
  oc.SetRefrigerant(ACondUnit.Refrigerant);
  oc.EvapOpCond().DT_sh_evap = 10.0;
  oc.EvapOpCond().DT_sh_suc = 0.0;
  oc.CondOpCond().DT_sc_cond = 3.0;
  oc.CondOpCond().DT_sc_liq = 0.0;
  oc.CondOpCond().SetTcReference(TTcReference::tcrDew);
  oc.EvapOpCond().SetTe(FahrenheitToKelvin(EvaporatorF));

  FComputable = ACondUnit.MainCoeffLimitsCount() > 0;
  const int largest = ACondUnit.MainCoeffLimitsCount() - 1;
  for (std::size_t p = 0; p < RatingPointsF.size() && FComputable; ++p) {
    oc.CondOpCond().Tamb = FahrenheitToKelvin(RatingPointsF[p]);
    bool numError = false;
    const bool calculated = ACondUnit.CalculateCapacity(cycle, largest, false, false, false, numError);
    const TCapacityStepResult* result = ACondUnit.CapResult();
    if (!calculated || numError || result == nullptr || result->Qe <= 0.0) {
      FComputable = false;
      break;
    }
    // These read the unit's latest calculation, so they are copied out before the next point
    // replaces it.
    FWtotMix[p] = ACondUnit.W_tot();
    FQeMix[p] = result->Qe / WattPerBtuH * ModelSettings().AWEFQeFactor;
    FTcMix[p] = result->Tc;
  }
  if (!FComputable) {
    // A unit that cannot be rated has no AWEF: neither a figure nor a pass.
    FAWEF = UndefinedValue;
    FMinAWEF = MinimumAWEF(FRatedCapType, FAWEFClassType);
    FMeetsRequirements = false;
    return false;
  }

  constexpr auto A = static_cast<std::size_t>(TReferenceCondition_AWEF::rcaA);
  constexpr auto B = static_cast<std::size_t>(TReferenceCondition_AWEF::rcaB);
  constexpr auto C = static_cast<std::size_t>(TReferenceCondition_AWEF::rcaC);
  // With 10000 Btu/h at A the fan takes 130 W, and 26 W while the compressor is off. Its 130 W
  // also heat the box by 443.56 Btu/h, which leaves a net 9556.44 Btu/h.
  FEF_comp_on = FanFactorMed * FQeMix[A];
  FEF_comp_off = FanOffShare * FEF_comp_on;
  FN_defrost = FDailyDFEnergy = FDailyDFHeatLoad = FW_dot_DF = FQ_dot_DF = 0.0;
  FAdaptiveDefrost = false;
  FDefrostType = TDefrostType::dtNone;
  for (std::size_t p = 0; p < 3; ++p) {
    FQe_ss[p] = FQeMix[p] - BtuHPerWatt * FEF_comp_on;
    FWtot_ss[p] = FWtotMix[p] + FEF_comp_on;
  }
  const double QA = FQe_ss[A];
  double boxLoad = 0.0, energy = 0.0;
  for (std::size_t j = 0; j < BinTemperaturesF.size(); ++j) {
    const double t = BinTemperaturesF[j];
    const double n = BinHours[j];
    // Bins from 62.6 degF up use the line through A and B, those from 57.2 degF down the line
    // through B and C.
    const std::size_t hi = t >= RatingPointsF[B] ? A : B;
    const std::size_t lo = t >= RatingPointsF[B] ? B : C;
    FQss[j] = InterpolateLine(RatingPointsF[hi], FQe_ss[hi], RatingPointsF[lo], FQe_ss[lo], t);
    FEss[j] = InterpolateLine(RatingPointsF[hi], FWtot_ss[hi], RatingPointsF[lo], FWtot_ss[lo], t);
    // The high load is 0.70 of QA at 95 degF and 0.65 at 35 degF; the low load is 0.10 and 0.03.
    FBLH[j] = 0.65 * QA + 0.05 * QA * (t - 35.0) / 60.0;
    FBLL[j] = 0.03 * QA + 0.07 * QA * (t - 35.0) / 60.0;
    FBL[j] = (0.33 * FBLH[j] + 0.67 * FBLL[j]) * n;
    const double offHeat = BtuHPerWatt * FEF_comp_off;
    // The load factor is the share of time the compressor runs. It solves LF * Qss = load + (1 -
    // LF) * offHeat, since the fan keeps heating the box during the off time. With the figures
    // above, the high load at 95 degF gives 6778.22 / 9645.15, about 0.70.
    FLFH[j] = (FBLH[j] + offHeat + FQ_dot_DF) / (offHeat + FQss[j]);
    FLFL[j] = (FBLL[j] + offHeat + FQ_dot_DF) / (offHeat + FQss[j]);
    FE[j] = (0.33 * ((1.0 - FLFH[j]) * FEF_comp_off + FLFH[j] * FEss[j]) +
             0.67 * (FLFL[j] * FEss[j] + (1.0 - FLFL[j]) * FEF_comp_off) + FW_dot_DF) *
            n;
    boxLoad += FBL[j];
    energy += FE[j];
  }
  // The class follows the capacity before the fan heat is taken off.
  FRatedCapType = FQeMix[A] >= HighCapacityFrom ? TRatedCapacityType_AWEF::rctaHigh : TRatedCapacityType_AWEF::rctaLow;
  FAWEF = boxLoad / energy;
  FMinAWEF = MinimumAWEF(FRatedCapType, FAWEFClassType);
  FMeetsRequirements = FMinAWEF <= FAWEF;
  return true;
}

} // namespace fp
