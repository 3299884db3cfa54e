/*
 * Rates a condensing unit for low and medium temperature use and grades it against minimum
 * efficiency values. CalculateSEPR resets both records, calculates point A, derives the demand of
 * the bins and of points B to D from A's capacity, calculates the remaining points and only then
 * sums the seasonal figures and looks up the compliance. This order matters because every later
 * stage reads what an earlier one stored in the records. The fixed bin data come from the
 * constructor and survive repeated calculations.
 */
#include "compressors/CCondUnitEcoDesign.h"

#include <algorithm>

#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFloatGuard.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Suction gas temperature of the rating while the suction-gas switch is on, K; the superheat
// otherwise, K.
constexpr double RatingSuctionGas = 293.15;
constexpr double RatingSuperheatWithoutSwitch = 10.0;
// Degradation coefficient of a cycling unit and the band around full load in which it counts as
// running at full load.
constexpr double CyclingDegradation = 0.25;
constexpr double FullLoadBandLow = 0.97;
constexpr double FullLoadBandHigh = 1.03;
// Below this GWP the minimum values are lowered by these factors.
constexpr double LowGWPLimit = 150.0;
constexpr double LowGWPFactor2016 = 0.85;
constexpr double LowGWPFactor2018 = 0.9;

// Element n - 1 belongs to bin n, whose temperature is n - 20 degC, so the first value is for -19
// degC.
constexpr std::array<double, EcoDesignBinCount> Hours{
    0.08,   0.41,   0.65,   1.05,   1.74,   2.98,   3.79,   5.69,   8.94,   11.81,  17.29,  20.02,
    28.73,  39.71,  56.61,  76.36,  106.07, 153.22, 203.41, 247.98, 282.01, 275.91, 300.61, 310.77,
    336.48, 350.48, 363.49, 368.91, 371.63, 377.32, 376.53, 386.42, 389.84, 384.45, 370.45, 344.96,
    328.02, 305.36, 261.87, 223.9,  196.31, 163.04, 141.78, 121.93, 104.46, 85.77,  71.54,  56.57,
    43.35,  31.02,  20.21,  11.85,  8.17,   3.83,   2.09,   1.21,   0.52,   0.4};

struct TMinimumRow {
  TApplication_EcoDesign App;
  // The bound is inclusive: a medium temperature unit of exactly 1000 W still falls in the first
  // row.
  double UpperBoundW;
  bool SEPRMeasure;  // else the COP at A
  double Min2016;
  double Min2018;
};
// Within an application the bounds must rise, because ComplianceOf takes the first row whose bound
// is not below the capacity. The measure changes from COP to SEPR above 5000 W for medium and 2000
// W for low temperature, the same limits that RatedCapacityThreshold returns.
constexpr std::array<TMinimumRow, 8> MinimumTable{{
    {TApplication_EcoDesign::edaMed, 1000.0, false, 1.20, 1.40},
    {TApplication_EcoDesign::edaMed, 5000.0, false, 1.40, 1.60},
    {TApplication_EcoDesign::edaMed, 20000.0, true, 2.25, 2.55},
    {TApplication_EcoDesign::edaMed, 50000.0, true, 2.35, 2.65},
    {TApplication_EcoDesign::edaLow, 400.0, false, 0.75, 0.80},
    {TApplication_EcoDesign::edaLow, 2000.0, false, 0.85, 0.95},
    {TApplication_EcoDesign::edaLow, 8000.0, true, 1.50, 1.60},
    {TApplication_EcoDesign::edaLow, 20000.0, true, 1.60, 1.70},
}};

// Name is what a refrigerant is matched by and Text what is shown, so two spellings can share one
// display name: R507 is shown as R507A.
struct TGWPRow {
  std::string_view Name;
  double GWP;
  std::string_view Text;
};
// 100-year global warming potentials as Regulation (EU) No 517/2014 gives them: Annex I for the
// hydrofluorocarbons and perfluorocarbons (the IPCC Fourth Assessment Report values), Annex II
// section 1 for the unsaturated ones (R1234yf, R1234ze, R1336mzz, R1233zd), Annex IV for the
// non-fluorinated substances and for mixtures: the mass-weighted sum of the components' values
// (compositions as ASHRAE Standard 34 assigns them), rounded to whole numbers as the trade
// publishes them. The ozone-depleting refrigerants that the regulation leaves to Regulation (EC)
// No 1005/2009 (R11, R12, R13, R21, R22, R113, R114, R115, R123, R124, R141b, R142b and the
// blends R502 and R503 made of them) carry the values of the same IPCC report. A refrigerant
// not listed here has no GWP the program knows. R290 (3.3) and R452A (2141) keep the values of
// the Ecodesign rating's own short table, which the ratings are held to.
constexpr std::array<TGWPRow, 74> GWPTable{{
    // Annex I: hydrofluorocarbons and perfluorocarbons
    {"R23", 14800.0, "R23"},
    {"R32", 675.0, "R32"},
    {"R41", 92.0, "R41"},
    {"R125", 3500.0, "R125"},
    {"R134a", 1430.0, "R134a"},
    {"R143a", 4470.0, "R143a"},
    {"R152a", 124.0, "R152a"},
    {"R161", 12.0, "R161"},
    {"R227ea", 3220.0, "R227ea"},
    {"R236ea", 1370.0, "R236ea"},
    {"R236fa", 9810.0, "R236fa"},
    {"R245ca", 693.0, "R245ca"},
    {"R245fa", 1030.0, "R245fa"},
    {"R365mfc", 794.0, "R365mfc"},
    {"R14", 7390.0, "R14"},
    {"R116", 12200.0, "R116"},
    {"R218", 8830.0, "R218"},
    {"RC318", 10300.0, "RC318"},
    // Annex II section 1: unsaturated (hydro)fluorocarbons
    {"R1234yf", 4.0, "R1234yf"},
    {"R1234ze(E)", 7.0, "R1234ze(E)"},
    {"R1234zeE", 7.0, "R1234ze(E)"},
    {"R1336mzz(Z)", 9.0, "R1336mzz(Z)"},
    {"R1336mzzZ", 9.0, "R1336mzz(Z)"},
    {"R1233zd(E)", 4.5, "R1233zd(E)"},
    {"R1233zdE", 4.5, "R1233zd(E)"},
    // Annex IV: non-fluorinated substances
    {"R170", 6.0, trNoop("R170 (Ethane)")},
    {"R290", 3.3, trNoop("R290 (Propane)")},
    {"R600", 4.0, trNoop("R600 (Butane)")},
    {"R600a", 3.0, trNoop("R600a (Isobutane)")},
    {"R717", 0.0, trNoop("R717 (Ammonia)")},
    {"R744", 1.0, trNoop("R744 (Carbon dioxide)")},
    {"R1150", 4.0, trNoop("R1150 (Ethylene)")},
    {"R1270", 2.0, trNoop("R1270 (Propene)")},
    {"RE170", 1.0, trNoop("RE170 (Dimethyl ether)")},
    {"R40", 13.0, trNoop("R40 (Methyl chloride)")},
    // Annex IV: mixtures
    {"R404A", 3922.0, "R404A"},    // R125/R143a/R134a 44/52/4
    {"R407A", 2107.0, "R407A"},    // R32/R125/R134a 20/40/40
    {"R407B", 2804.0, "R407B"},    // R32/R125/R134a 10/70/20
    {"R407C", 1774.0, "R407C"},    // R32/R125/R134a 23/25/52
    {"R407F", 1825.0, "R407F"},    // R32/R125/R134a 30/30/40
    {"R410A", 2088.0, "R410A"},    // R32/R125 50/50
    {"R417A", 2346.0, "R417A"},    // R125/R134a/R600 46.6/50/3.4
    {"R422A", 3143.0, "R422A"},    // R125/R134a/R600a 85.1/11.5/3.4
    {"R422D", 2729.0, "R422D"},    // R125/R134a/R600a 65.1/31.5/3.4
    {"R427A", 2138.0, "R427A"},    // R32/R125/R143a/R134a 15/25/10/50
    {"R448A", 1387.0, "R448A"},    // R32/R125/R1234yf/R134a/R1234ze(E) 26/26/20/21/7
    {"R449A", 1397.0, "R449A"},    // R32/R125/R1234yf/R134a 24.3/24.7/25.3/25.7
    {"R449B", 1412.0, "R449B"},    // R32/R125/R1234yf/R134a 25.2/24.3/23.2/27.3
    {"R450A", 605.0, "R450A"},     // R134a/R1234ze(E) 42/58
    {"R452A", 2141.0, "R452A"},    // R32/R125/R1234yf 11/59/30
    {"R452B", 698.0, "R452B"},     // R32/R125/R1234yf 67/7/26
    {"R452C", 2220.0, "R452C"},    // R32/R125/R1234yf 12.5/61/26.5
    {"R454B", 466.0, "R454B"},     // R32/R1234yf 68.9/31.1
    {"R454C", 148.0, "R454C"},     // R32/R1234yf 21.5/78.5
    {"R455A", 148.0, "R455A"},     // R744/R32/R1234yf 3/21.5/75.5
    {"R457A", 139.0, "R457A"},     // R32/R1234yf/R152a 18/70/12
    {"R507", 3985.0, "R507A"},     // R125/R143a 50/50
    {"R507A", 3985.0, "R507A"},    // R125/R143a 50/50
    {"R513A", 631.0, "R513A"},     // R1234yf/R134a 56/44
    {"R723", 0.0, "R723"},         // R717/RE170 60/40: 0.4
    // IPCC Fourth Assessment Report: ozone-depleting refrigerants
    {"R11", 4750.0, "R11"},
    {"R12", 10900.0, "R12"},
    {"R13", 14400.0, "R13"},
    {"R21", 151.0, "R21"},
    {"R22", 1810.0, "R22"},
    {"R113", 6130.0, "R113"},
    {"R114", 10000.0, "R114"},
    {"R115", 7370.0, "R115"},
    {"R123", 77.0, "R123"},
    {"R124", 609.0, "R124"},
    {"R141b", 725.0, "R141b"},
    {"R142b", 2310.0, "R142b"},
    {"R502", 4657.0, "R502"},      // R22/R115 48.8/51.2
    {"R503", 14560.0, "R503"},     // R23/R13 40.1/59.9
}};

using enum TReferenceCondition_EcoDesign;
// The points that coincide with a temperature bin. ref3 must stay out: its bin number lies one
// past the last bin, and indexing BinList with it would run off the end.
constexpr std::array<TReferenceCondition_EcoDesign, 4> BinPoints{refA, refB, refC, refD};

int BinOf(TReferenceCondition_EcoDesign Point) { return TCondUnitEcoDesign::RatingPointBin(Point); }

// The arguments are all plain doubles, so a swapped pair compiles silently; the order is power,
// capacity, COP, isentropic efficiency, discharge temperature.
void SetHigh(TDeclaredCapacity& D, double W, double Qe, double COP, double EtaIs, double Tdisc) {
  D.W_High = W;
  D.Qe_High = Qe;
  D.COP_High = COP;
  D.EtaIs_High = EtaIs;
  D.Tdisc_High = Tdisc;
}

// A positive Qe_Low tells CalcPartLoad that a lower operating state exists.
void SetLow(TDeclaredCapacity& D, double W, double Qe, double COP, double EtaIs, double Tdisc) {
  D.W_Low = W;
  D.Qe_Low = Qe;
  D.COP_Low = COP;
  D.EtaIs_Low = EtaIs;
  D.Tdisc_Low = Tdisc;
}

// The unit at one rating point of an included record: at its largest step, and for a
// variable-speed unit at B, C and D matched to the point's demand.
void CalculatePoint(TCondensingUnitModel& Unit, TCompressorCycle& Cycle, TEcoDesignResult& R,
                    TReferenceCondition_EcoDesign Point) {
  if (!R.Included)
    return;
  TOperatingConditions& oc = Cycle.OperatingConditions();
  const double te = TCondUnitEcoDesign::EvaporatingTemperature(R.OpTemp);
  oc.EvapOpCond().SetTe(te);
  // With the switch on, the superheat fills the gap up to 293.15 K: 30 K at the medium evaporating
  // temperature of 263.15 K and 55 K at the low one of 238.15 K.
  oc.EvapOpCond().DT_sh_evap = ModelSettings().EcodesignFixedRGT ? RatingSuctionGas - te : RatingSuperheatWithoutSwitch;
  oc.CondOpCond().Tamb = TCondUnitEcoDesign::RatingPointTemperature(Point) + ZeroCelsius;

  TDeclaredCapacity& d = R.At(Point);
  // Only the full-load fields are cleared, not the whole record, because Qe_PL already holds the
  // demand for B, C and D.
  d.W_Full = d.Qe_Full = d.COP_Full = d.EtaIs_Full = d.Tdisc_Full = 0.0;
  // The negative value means "no lower state"; CalcPartLoad then treats the unit as cycling.
  d.Qe_Low = -1.0;
  const int largest = Unit.MainCoeffLimitsCount() - 1;
  if (largest >= 0) {
    bool numError = false;
    const bool calculated = Unit.CalculateCapacity(Cycle, largest, false, false, false, numError);
    const TCapacityStepResult* result = Unit.CapResult();
    // A unit that finds no balance at this point has no figures here (the last trial's numbers
    // are not the unit's).
    if (calculated && !numError && result != nullptr) {
      d.W_Full = Unit.W_tot();
      d.Qe_Full = result->Qe;
      d.COP_Full = result->COP;
      d.EtaIs_Full = result->EtaIs;
      d.Tdisc_Full = result->T_disc;
    }
  }
  // Point A has to stop here for variable-speed units too: the demand is derived from A's Qe_High,
  // so at this moment Qe_PL is still 0 and there is nothing to match. ref3 has no bin and
  // therefore no demand either.
  if (Point == refA || Point == ref3 || Unit.CapacityControl != TCapacityControl::ccVariableSpeed || largest < 0) {
    SetHigh(d, d.W_Full, d.Qe_Full, d.COP_Full, d.EtaIs_Full, d.Tdisc_Full);
    return;
  }
  int low = 0, high = 0;
  double pct = 0.0;
  const TCapacityControlResult how = Unit.MatchCapacity(d.Qe_PL, Cycle, low, high, pct, false, false, false);
  if (how == TCapacityControlResult::ccrMatch) {
    // The unit runs at the demand itself.
    const TCapacityStepResult* r = Unit.CapResult();
    if (r == nullptr)
      return;
    const double w = Unit.W_tot();
    // High and low get the same figures. CalcPartLoad then cannot interpolate between two equal
    // capacities; it takes the other branch, where a capacity ratio near 1 lies in the full-load
    // band and the COP is used without a cycling loss.
    SetHigh(d, w, r->Qe, r->COP, r->EtaIs, r->T_disc);
    SetLow(d, w, r->Qe, r->COP, r->EtaIs, r->T_disc);
    return;
  }
  // Without a match only the step reported in high is used. Qe_Low keeps its -1, so the unit
  // counts as cycling at that step's capacity.
  const TCapacityStepResult* r = Unit.GetCapResults(high);
  if (r == nullptr)
    SetHigh(d, 0.0, 0.0, 0.0, 0.0, 0.0);
  else
    SetHigh(d, Unit.CapW_tot(high), r->Qe, r->COP, r->EtaIs, r->T_disc);
}

// Part load of A to D, then every bin and SEPR. An arithmetic fault ends the work for every
// record and leaves the values reached.
void CalculateSeasonal(std::array<TEcoDesignResult, 2>& Results) {
  TFloatGuard guard;
  for (TEcoDesignResult& r : Results) {
    if (!r.Included)
      continue;
    for (TReferenceCondition_EcoDesign p : BinPoints) {
      // The part load is worked out on a copy and stored only after the fault check, so a faulty
      // figure never reaches the record.
      TDeclaredCapacity d = r.At(p);
      d.CalcPartLoad();
      if (guard.Faulted({d.CapacityRatio, d.COP_PL, d.W_PL, d.EtaIs_PL, d.Tdisc_PL}))
        return;
      r.At(p) = d;
      r.BinList[static_cast<std::size_t>(BinOf(p) - 1)].COP_PL = d.COP_PL;
    }
    const double copA = r.At(refA).COP_PL, copB = r.At(refB).COP_PL;
    const double copC = r.At(refC).COP_PL, copD = r.At(refD).COP_PL;
    const double tA = TCondUnitEcoDesign::RatingPointTemperature(refA);
    const double tB = TCondUnitEcoDesign::RatingPointTemperature(refB);
    const double tC = TCondUnitEcoDesign::RatingPointTemperature(refC);
    const double tD = TCondUnitEcoDesign::RatingPointTemperature(refD);
    for (int n = 1; n <= EcoDesignBinCount; ++n) {
      // Bins up to D keep D's COP and bins from A upwards keep A's; those between are interpolated
      // between the neighbouring points. Bin 40, at 20 degC, lies halfway between C (15 degC) and
      // B (25 degC) and gets the mean of their COPs. As above, a copy is filled and checked first.
      TBinInfo bin = r.BinList[static_cast<std::size_t>(n - 1)];
      const double t = bin.Bin.T;
      if (n <= BinOf(refD))
        bin.COP_PL = copD;
      else if (n >= BinOf(refA))
        bin.COP_PL = copA;
      else if (n <= BinOf(refC))
        bin.COP_PL = InterpolateLine(tD, copD, tC, copC, t);
      else if (n <= BinOf(refB))
        bin.COP_PL = InterpolateLine(tC, copC, tB, copB, t);
      else
        bin.COP_PL = InterpolateLine(tB, copB, tA, copA, t);
      // Hours times W gives the bin's cooling demand in Wh; divided by the COP it becomes the
      // electrical energy for that bin.
      bin.DemandH = bin.Bin.h * bin.Qe_PL;
      bin.PowerH = bin.DemandH / bin.COP_PL;
      if (guard.Faulted({bin.COP_PL, bin.DemandH, bin.PowerH}))
        return;
      r.BinList[static_cast<std::size_t>(n - 1)] = bin;
      // The sums are added to, not set, so they rely on CalculateSEPR having zeroed them.
      r.SumDemand += bin.DemandH;
      r.SumPower += bin.PowerH;
    }
    // The seasonal ratio weights the bins by energy; it is not a mean of their COPs. After a fault
    // SEPR stays 0, which fails every SEPR minimum in the table.
    const double sepr = r.SumDemand / r.SumPower;
    if (guard.Faulted({sepr}))
      return;
    r.SEPR = sepr;
  }
}

} // namespace

// ---- declared capacity ----

void TDeclaredCapacity::InitValues() {
  *this = TDeclaredCapacity{};
}

// Turns the high and low operating states into figures at the demand Qe_PL. The demand and both
// states must be filled in before the call. ErrCode only reports a condition to the caller;
// CalculateSeasonal works from the figures and does not read it.
void TDeclaredCapacity::CalcPartLoad() {
  ErrCode = 0;
  CapacityRatio = Qe_PL / Qe_High;
  // A lower state under a tenth of the demand is rejected and the part-load figures stay as they
  // were. For a demand of 5000 W the limit is 500 W.
  if (Qe_High > 0.0 && Qe_Low > 0.0 && Qe_Low < 0.1 * Qe_PL) {
    ErrCode = PartLoadErrorLowCapacityTooSmall;
    return;
  }
  if (Qe_Low <= 0.0 || Qe_PL <= Qe_Low || Qe_PL >= Qe_High) {
    // The unit cycles on and off at its higher capacity.
    const double f = 1.0 - CyclingDegradation * (1.0 - CapacityRatio);
    // The lower edge is exclusive and the upper one inclusive: a ratio of exactly 0.97 still takes
    // the cycling loss, while 1.03 does not.
    if (CapacityRatio > FullLoadBandLow && CapacityRatio <= FullLoadBandHigh) {
      COP_PL = COP_High;
      EtaIs_PL = EtaIs_High;
      Tdisc_PL = Tdisc_High;
    } else {
      if (CapacityRatio > FullLoadBandHigh)
        ErrCode = PartLoadErrorAboveCapacity;
      COP_PL = f * COP_High;
      EtaIs_PL = f * EtaIs_High;
      Tdisc_PL = f * Tdisc_High;
    }
  } else {
    // Reached only when the demand lies strictly between the two capacities, so the line always
    // has a non-zero width.
    COP_PL = InterpolateLine(Qe_Low, COP_Low, Qe_High, COP_High, Qe_PL);
    EtaIs_PL = InterpolateLine(Qe_Low, EtaIs_Low, Qe_High, EtaIs_High, Qe_PL);
    Tdisc_PL = InterpolateLine(Qe_Low, Tdisc_Low, Qe_High, Tdisc_High, Qe_PL);
  }
  // Demand over COP, both in W terms: 3000 W at a COP of 1.5 needs 2000 W.
  W_PL = Qe_PL / COP_PL;
}

// ---- fixed values ----

double TCondUnitEcoDesign::EvaporatingTemperature(TApplication_EcoDesign App) {
  // In K, equal to -35 degC for low and -10 degC for medium temperature.
  return App == TApplication_EcoDesign::edaLow ? 238.15 : 263.15;
}

// Share of A's capacity demanded at point D and in the colder bins; between D and A the
// constructor raises it linearly to 1.
double TCondUnitEcoDesign::PartLoadRatioAtD(TApplication_EcoDesign App) {
  return App == TApplication_EcoDesign::edaLow ? 0.8 : 0.6;
}

// In W of cooling capacity at point A; a unit exactly at the threshold still counts as low
// capacity.
double TCondUnitEcoDesign::RatedCapacityThreshold(TApplication_EcoDesign App) {
  return App == TApplication_EcoDesign::edaLow ? 2000.0 : 5000.0;
}

// Bin numbers start at 1, so callers subtract 1 before indexing BinList.
int TCondUnitEcoDesign::RatingPointBin(TReferenceCondition_EcoDesign Point) {
  switch (Point) {
  case refA: return 52;
  case refB: return 45;
  case refC: return 35;
  case refD: return 25;
  case ref3: return EcoDesignBinCount + 1;
  }
  return 0;
}

// In degC, derived from the bin number: A is 32, B 25, C 15 and D 5. ref3 lies outside the bins
// and has its own fixed value.
double TCondUnitEcoDesign::RatingPointTemperature(TReferenceCondition_EcoDesign Point) {
  return Point == ref3 ? 43.0 : RatingPointBin(Point) - 20.0;
}

const std::array<double, EcoDesignBinCount>& TCondUnitEcoDesign::BinHours() { return Hours; }

// Scans the table by name. An unlisted refrigerant returns nullopt, which differs from a listed
// value of 0 such as that of R717. When DisplayText is given it is set either way, to the
// translated table text or to the name as passed in.
std::optional<double> TCondUnitEcoDesign::RefrigerantGWP(std::string_view ARefrigerant, std::string* DisplayText) {
  for (const TGWPRow& row : GWPTable)
    if (SameText(row.Name, ARefrigerant)) {
      if (DisplayText != nullptr)
        *DisplayText = tr(row.Text);
      return row.GWP;
    }
  if (DisplayText != nullptr)
    *DisplayText = std::string(ARefrigerant);
  return std::nullopt;
}

// Picks the row by application and capacity, then tests the row's measure against both minimum
// values. A medium temperature unit of 12000 W with SEPR 2.3 falls in the 20000 W row: with a GWP
// of 148 the minimums drop to 1.9125 and 2.295 and it reaches edc2018, while with a GWP of 1430
// they stay 2.25 and 2.55 and it gets edc2016. A capacity above the last bound of its application
// gives edcNone.
TEcoDesignCompliance TCondUnitEcoDesign::ComplianceOf(TApplication_EcoDesign App, double Qe_FullA, double COP_FullA,
                                                      double SEPR, std::optional<double> GWP) {
  // An unknown GWP does not earn the lower minimum values.
  const bool lowGWP = GWP.has_value() && *GWP < LowGWPLimit;
  for (const TMinimumRow& row : MinimumTable) {
    if (row.App != App || row.UpperBoundW < Qe_FullA)
      continue;
    const double measure = row.SEPRMeasure ? SEPR : COP_FullA;
    TEcoDesignCompliance compliance = TEcoDesignCompliance::edcNone;
    if ((lowGWP ? LowGWPFactor2016 : 1.0) * row.Min2016 <= measure)
      compliance = TEcoDesignCompliance::edc2016;
    // Tested after the 2016 value so that the stricter level replaces the milder one when both are
    // met.
    if ((lowGWP ? LowGWPFactor2018 : 1.0) * row.Min2018 <= measure)
      compliance = TEcoDesignCompliance::edc2018;
    return compliance;
  }
  return TEcoDesignCompliance::edcNone;
}

// ---- calculator ----

TCondUnitEcoDesign::TCondUnitEcoDesign() {
  // The position in FEcoResults is the numeric value of the application, and the other methods
  // find a record by the same cast. Only the fixed part of the bins is set here: temperature,
  // hours and load share.
  for (std::size_t i = 0; i < FEcoResults.size(); ++i) {
    TEcoDesignResult& r = FEcoResults[i];
    r.OpTemp = static_cast<TApplication_EcoDesign>(i);
    const double ratioD = PartLoadRatioAtD(r.OpTemp);
    const double tD = RatingPointTemperature(refD), tA = RatingPointTemperature(refA);
    // For medium temperature, bin 34 at 14 degC lies a third of the way from D (5 degC) to A (32
    // degC), so its share is 0.6 + 0.4 / 3, about 0.73.
    for (int n = 1; n <= EcoDesignBinCount; ++n) {
      TBinInfo& bin = r.BinList[static_cast<std::size_t>(n - 1)];
      bin.Bin.T = n - 20.0;
      bin.Bin.h = Hours[static_cast<std::size_t>(n - 1)];
      if (n <= RatingPointBin(refD))
        bin.PLPct = ratioD;
      else if (n >= RatingPointBin(refA))
        bin.PLPct = 1.0;
      else
        bin.PLPct = InterpolateLine(tD, ratioD, tA, 1.0, bin.Bin.T);
    }
  }
}

void TCondUnitEcoDesign::CalculateSEPR(TCondensingUnitModel& ACondUnit) {
  CalculateSEPR(ACondUnit, GetRefrigWrapperList());
}

void TCondUnitEcoDesign::CalculateSEPR(TCondensingUnitModel& ACondUnit, TRefrigWrapperList& Service) {
  // Clears what an earlier run left so that the object can be used again. Temperature, hours and
  // load share of the bins are not touched, since only the constructor fills them.
  for (TEcoDesignResult& r : FEcoResults) {
    for (TDeclaredCapacity& d : r.DecCap)
      d.InitValues();
    r.SumDemand = r.SumPower = r.SEPR = 0.0;
    r.Included = false;
    r.EcoDesignCompliance = TEcoDesignCompliance::edcNone;
    r.RatedCapType = TRatedCapacityType_EcoDesign::rctLow;
    for (TBinInfo& bin : r.BinList)
      bin.Qe_PL = bin.COP_PL = bin.DemandH = bin.PowerH = 0.0;
  }

  TCompressorCycle cycle(Service);
  // These conditions hold for the whole rating; CalculatePoint changes only the evaporating
  // temperature, the evaporator superheat and the ambient temperature on this shared cycle.
  TOperatingConditions& oc = cycle.OperatingConditions();
  oc.SetRefrigerant(ACondUnit.Refrigerant);
  oc.CompOpCond().FixedRGT = false;
  oc.EvapOpCond().DT_sh_suc = 0.0;
  oc.CondOpCond().DT_sc_cond = 0.0;
  oc.CondOpCond().DT_sc_liq = 0.0;
  oc.CondOpCond().SetTcReference(TTcReference::tcrDew);

  using enum TCondApplication;
  TEcoDesignResult& lt = FEcoResults[static_cast<std::size_t>(TApplication_EcoDesign::edaLow)];
  TEcoDesignResult& mt = FEcoResults[static_cast<std::size_t>(TApplication_EcoDesign::edaMed)];
  // A universal unit is rated for both applications.
  lt.Included = ACondUnit.Applications.Contains(caCondUnitLT) || ACondUnit.Applications.Contains(caCondUnitUniversal);
  mt.Included = ACondUnit.Applications.Contains(caCondUnitMT) || ACondUnit.Applications.Contains(caCondUnitUniversal);

  // Point A comes first because the demand at the other points is a share of its capacity. A
  // negative isentropic efficiency at A drops the application from the rest of the rating.
  for (TEcoDesignResult& r : FEcoResults) {
    CalculatePoint(ACondUnit, cycle, r, refA);
    if (r.Included && r.At(refA).Qe_Full > RatedCapacityThreshold(r.OpTemp))
      r.RatedCapType = TRatedCapacityType_EcoDesign::rctHigh;
    if (r.At(refA).EtaIs_Full < 0.0)
      r.Included = false;
  }

  const TCoeffLimit* largest = ACondUnit.GetMainCoeffLimits(ACondUnit.MainCoeffLimitsCount() - 1);
  if (largest != nullptr && largest->Limit != nullptr) {
    const TLimitRect& limits = largest->Limit->MinMaxLimit;
    for (TEcoDesignResult& r : FEcoResults) {
      const double te = EvaporatingTemperature(r.OpTemp);
      // The envelope limits are in degC and the evaporating temperature in K, hence the offset.
      // With a lower limit of -25 degC the low temperature rating at -35 degC is dropped. Negating
      // the whole test also drops the record if a limit is not a number.
      if (r.Included && !(te >= limits.TeMin + ZeroCelsius && te <= limits.TeMax + ZeroCelsius))
        r.Included = false;
    }
  }

  for (TEcoDesignResult& r : FEcoResults) {
    // A medium temperature unit with 10000 W at A gets a demand of 6000 W in bin 25, which is also
    // the demand at D. The points must have their demand before the next loop, where MatchCapacity
    // aims at it.
    const double demandA = r.At(refA).Qe_High;
    for (TBinInfo& bin : r.BinList)
      bin.Qe_PL = bin.PLPct * demandA;
    for (TReferenceCondition_EcoDesign p : BinPoints)
      r.At(p).Qe_PL = r.BinList[static_cast<std::size_t>(BinOf(p) - 1)].Qe_PL;
  }

  for (TReferenceCondition_EcoDesign p : {refB, refC, refD, ref3})
    for (TEcoDesignResult& r : FEcoResults)
      CalculatePoint(ACondUnit, cycle, r, p);

  // Must follow the loop above, which supplies the figures at B, C and D, and precede the
  // compliance lookup, which reads SEPR.
  CalculateSeasonal(FEcoResults);

  const std::optional<double> gwp = RefrigerantGWP(ACondUnit.Refrigerant, &FRefrigerant);
  FGWPKnown = gwp.has_value();
  for (TEcoDesignResult& r : FEcoResults)
    r.EcoDesignCompliance = ComplianceOf(r.OpTemp, r.At(refA).Qe_Full, r.At(refA).COP_Full, r.SEPR, gwp);
}

TEcoDesignCompliance TCondUnitEcoDesign::GetCompliance() const {
  const TEcoDesignResult& lt = FEcoResults[static_cast<std::size_t>(TApplication_EcoDesign::edaLow)];
  const TEcoDesignResult& mt = FEcoResults[static_cast<std::size_t>(TApplication_EcoDesign::edaMed)];
  // A unit rated for both applications is only as good as its weaker one. std::min compares the
  // enum values, so they have to rise with the strictness of the level.
  if (lt.Included && mt.Included)
    return std::min(lt.EcoDesignCompliance, mt.EcoDesignCompliance);
  if (lt.Included)
    return lt.EcoDesignCompliance;
  return mt.EcoDesignCompliance;
}

std::string ReferenceConditionToStr(TReferenceCondition_EcoDesign Point) {
  switch (Point) {
  case refA: return "A";
  case refB: return "B";
  case refC: return "C";
  case refD: return "D";
  case ref3: return "3";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

std::string EcoDesignApplicationToStr(TApplication_EcoDesign App) {
  switch (App) {
  case TApplication_EcoDesign::edaLow: return "LT";
  case TApplication_EcoDesign::edaMed: return "MT";
  }
  return "";
}

} // namespace fp
