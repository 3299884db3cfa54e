/*
 * Works out the state points of a compressor's refrigerant cycle and evaluates polynomials in
 * evaporating and condensing temperature for its capacity, power, current and further figures.
 * CycleCalculation fills the actual cycle and must succeed before EvaulatePoly, which takes the
 * condensing dew temperature from it. EvaulatePoly then asks the same cycle object for a second
 * set of points at the superheat and subcooling of the rating, which a small cache can supply. The
 * rest stores, copies and looks up polynomial sets and writes them as EES code.
 */
#include "compressors/CCapacityPolynomials.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "model/CDefaultOperatingConditions.h"
#include "properties/CRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// Volume, enthalpy, entropy and density of the vapour at T and P.
void VapourState(TRefrigWrapper& R, double T, double P, double& V, double& H, double& S, double& D) {
  V = R.VTP(T, P, GasBranch);
  // Without a usable volume all four values become undefined, which AllDefined later turns into a
  // failed calculation; the test also keeps zero out of 1 / V.
  if (!IsDefined(V) || V <= 0.0) {
    V = H = S = D = UndefinedValue;
    return;
  }
  H = R.HTV(T, V);
  S = R.STV(T, V);
  D = 1.0 / V;
}

// Rejects the undefined marker as well as NaN and infinity. A calculated field added to the cycle
// points must be named here too, or its failure would go unnoticed.
bool AllDefined(const TCompressorCyclePoints& p) {
  for (double x : {p.Pe, p.Pc, p.T_suc, p.V_suc, p.H_suc, p.S_suc, p.D_suc, p.T_evap_out, p.V_evap_out, p.H_evap_out,
                   p.S_evap_out, p.D_evap_out, p.T_liq, p.H_liq, p.T_cond_out, p.H_cond_out, p.TcDew, p.TcBub,
                   p.T_disc_is, p.V_disc_is, p.H_disc_is})
    if (!IsDefined(x) || !std::isfinite(x))
      return false;
  return true;
}

// Everything but the capacity slot, which belongs to whoever holds the points.
void CopyCyclePoints(const TCompressorCyclePoints& Source, TCompressorCyclePoints& Dest) {
  const double qe = Dest.Qe;
  Dest = Source;
  Dest.Qe = qe;
}

constexpr std::size_t PolyBytes = 6 * 10 * sizeof(double);

// Shifting writes the lowest byte of each double first, whatever the machine's byte order. The
// order of the groups is part of the stored form and must match BytesToPolynomials.
TBytes PolynomialsToBytes(const TPolynomials& P) {
  TBytes bytes;
  bytes.reserve(PolyBytes);
  for (const TPolyCoefficients* group : {&P.Current, &P.T_int, &P.m_dot, &P.W, &P.Q, &P.T_disc})
    for (double c : *group) {
      const auto bits = std::bit_cast<std::uint64_t>(c);
      for (int b = 0; b < 8; ++b)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
    }
  return bytes;
}

// Reads into a local set and copies it at the end, so a wrong length or a value that is not finite
// leaves P untouched.
bool BytesToPolynomials(const TBytes& Bytes, TPolynomials& P) {
  if (Bytes.size() != PolyBytes)
    return false;
  TPolynomials read;
  std::size_t at = 0;
  for (TPolyCoefficients* group : {&read.Current, &read.T_int, &read.m_dot, &read.W, &read.Q, &read.T_disc})
    for (double& c : *group) {
      std::uint64_t bits = 0;
      for (int b = 0; b < 8; ++b)
        bits |= static_cast<std::uint64_t>(Bytes[at++]) << (8 * b);
      c = std::bit_cast<double>(bits);
      if (!std::isfinite(c))
        return false;
    }
  P = read;
  return true;
}

// Fixed notation with 10 decimals of the value rounded to 15 significant digits.
std::string EESFixed(double X) {
  // to_chars, unlike printf, writes the point whatever the process locale.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, X, std::chars_format::scientific, 14);
  return FloatToStrFixed(StrToFloat(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer))), 10,
                         ProgramFormatSettings());
}

// Writes five lines of two coefficients. The EES names count from 1 and the array from 0: i = 3
// writes C_3 from C[2] and C_4 from C[3].
void AddEESGroup(TStringList& AList, const TPolyCoefficients& C) {
  for (int i = 1; i <= 9; i += 2)
    AList.Add("C_" + std::to_string(i) + " = " + EESFixed(C[i - 1]) + ";  " + "C_" + std::to_string(i + 1) + " = " +
              EESFixed(C[i]));
}

} // namespace

// The condition is negated so that a T that is NaN, for which both comparisons fail, also gives
// the undefined value.
double SatLiquidEnthalpy(TRefrigWrapper& R, double T) {
  if (!(T >= R.TMin() && T <= R.TMax()))
    return UndefinedValue;
  return R.HBubT(T);
}

// Works on the copy p and hands it over when every point is defined; on false Points is unchanged.
// A DTsh below -0.5 asks the operating conditions for separate superheats and subcoolings.
// Otherwise DTsh applies to evaporator outlet and suction alike, and DTsc to condenser outlet and
// liquid: Te 263.15 K with DTsh 10 puts both vapour points at 273.15 K.
bool CalcCompressorCyclePoints(TCompressorCyclePoints& Points, const TOperatingConditions& OpCond, double DTsh,
                               double DTsc) {
  TRefrigWrapper& R = OpCond.Refrig();
  const TEvaporatorOpCond& evap = OpCond.EvapOpCond();
  const TCondenserOpCond& cond = OpCond.CondOpCond();
  TCompressorCyclePoints p = Points;
  if (!cond.GetTcDewBub(p.TcDew, p.TcBub))
    return false;
  const double Te = evap.Te();
  double shSuc = DTsh, shEvap = DTsh, scLiq = DTsc, scCond = DTsc;
  if (DTsh < -0.5)
    OpCond.GetSuperheatSubcooling(Te, p.TcBub, shSuc, shEvap, scLiq, scCond, nullptr);
  p.Pe = evap.Pe();
  p.Pc = cond.Pc();

  p.T_evap_out = Te + shEvap;
  VapourState(R, p.T_evap_out, p.Pe, p.V_evap_out, p.H_evap_out, p.S_evap_out, p.D_evap_out);
  p.T_suc = Te + shSuc;
  VapourState(R, p.T_suc, p.Pe, p.V_suc, p.H_suc, p.S_suc, p.D_suc);

  // Subcooling counts down from the bubble point, not the dew point; the two differ for a
  // refrigerant with glide.
  p.T_cond_out = p.TcBub - scCond;
  p.H_cond_out = SatLiquidEnthalpy(R, p.T_cond_out);
  p.T_liq = p.TcBub - scLiq;
  p.H_liq = SatLiquidEnthalpy(R, p.T_liq);

  // The ideal discharge has the suction entropy at condensing pressure. Without that entropy the
  // three values must be set undefined, since p began as a copy of Points and could carry older
  // values past AllDefined.
  if (IsDefined(p.S_suc)) {
    R.TVSP(p.S_suc, p.Pc, p.T_disc_is, p.V_disc_is);
    p.H_disc_is = IsDefined(p.T_disc_is) ? R.HTP(p.T_disc_is, p.Pc) : UndefinedValue;
  } else {
    p.T_disc_is = p.V_disc_is = p.H_disc_is = UndefinedValue;
  }
  if (!AllDefined(p))
    return false;
  CopyCyclePoints(p, Points);
  return true;
}

// ---- the compressor cycle ----

TCompressorCycle::TCompressorCycle(TRefrigWrapperList& Service)
    : FOperatingConditions(std::make_unique<TOperatingConditions>(Service)) {}

TCompressorCycle::~TCompressorCycle() = default;

void TCompressorCycle::Assign(const TCompressorCycle& Source) {
  if (&Source != this)
    FOperatingConditions->Assign(*Source.FOperatingConditions);
}

// The superheat of -1 lies below the -0.5 limit and so selects the conditions' own split. On false
// the points of the last successful calculation remain.
bool TCompressorCycle::CycleCalculation() {
  return CalcCompressorCyclePoints(FCyclePoints, *FOperatingConditions, -1.0, -1.0);
}

void TCompressorCycle::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  FOperatingConditions->SaveToStorage(AStorage, Section, std::string(Key) + "OpCond_");
}

void TCompressorCycle::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FOperatingConditions->LoadFromStorage(AStorage, Section, std::string(Key) + "OpCond_");
}

// Looks for an entry with the same key and calculates on a miss. Failures are kept too, so the
// same hopeless point is not tried again while its entry lasts; Points is then left alone. The
// counter counts calculations, not calls.
bool TCompressorCycle::RatingCyclePoints(double DTsh, double DTsc, TCompressorCyclePoints& Points) {
  // Below -0.5 the superheat comes from the conditions' own split, which the key does not hold.
  if (!FRatingCacheEnabled || DTsh < -0.5) {
    ++FRatingCycleCalculations;
    return CalcCompressorCyclePoints(Points, *FOperatingConditions, DTsh, DTsc);
  }
  const TOperatingConditions& oc = *FOperatingConditions;
  // Whatever CalcCompressorCyclePoints reads for a given superheat must be in this key; an input
  // left out would return points that belong to other conditions.
  TRatingKey key{oc.Refrigerant(),
                 oc.Refrig().EquationSet(),
                 oc.CondOpCond().TcReference(),
                 oc.EvapOpCond().Te(),
                 oc.EvapOpCond().Pe(),
                 oc.CondOpCond().Tc(),
                 oc.CondOpCond().Pc(),
                 DTsh,
                 DTsc};
  for (const TRatingEntry& entry : FRatingCache)
    if (entry.Key == key) {
      if (entry.Success)
        CopyCyclePoints(entry.Points, Points);
      return entry.Success;
    }
  TRatingEntry entry{std::move(key), false, {}};
  ++FRatingCycleCalculations;
  entry.Success = CalcCompressorCyclePoints(entry.Points, oc, DTsh, DTsc);
  if (entry.Success)
    CopyCyclePoints(entry.Points, Points);
  const bool success = entry.Success;
  if (FRatingCache.size() < RatingCacheSize) {
    FRatingCache.push_back(std::move(entry));
  } else {
    // A full cache replaces its oldest entry: FNextReplaced runs from 0 to RatingCacheSize - 1 and
    // starts again at 0.
    FRatingCache[FNextReplaced] = std::move(entry);
    FNextReplaced = (FNextReplaced + 1) % RatingCacheSize;
  }
  return success;
}

// Empties the cache whether it is switched on or off. FNextReplaced returns to 0 with it, where
// the oldest entry of a refilled cache lies.
void TCompressorCycle::SetRatingCacheEnabled(bool Value) {
  FRatingCacheEnabled = Value;
  FRatingCache.clear();
  FNextReplaced = 0;
}

// ---- polynomials ----

double CalcPolyValue(const TPolyCoefficients& C, double Te, double Tc) {
  // Nested form of a cubic with ten terms. Te, Te^2 and Te^3 take C[1], C[3] and C[6]; Tc, Tc^2
  // and Tc^3 take C[2], C[5] and C[9]; Te*Tc, Te^2*Tc and Te*Tc^2 take C[4], C[7] and C[8]. At Te
  // = -10 and Tc = 40 the mixed terms are -400, 4000 and -16000 times their coefficients.
  return C[0] + ((C[6] * Te + C[3]) * Te + C[1]) * Te + ((C[9] * Tc + C[5]) * Tc + C[2]) * Tc +
         (C[7] * Te + C[4] + C[8] * Tc) * Te * Tc;
}

// Ten zero coefficients count as no polynomial; EvaulatePoly then gives a discharge temperature of
// 0 and applies no superheat correction.
bool PolynomialPresent(const TPolyCoefficients& C) {
  for (double c : C)
    if (!IsZero(c))
      return true;
  return false;
}

void TCapacityPolynomials::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteBinaryStream(Section, k + "poly", PolynomialsToBytes(Polynomials));
  AStorage.WriteString(Section, k + "Coefficient", Coefficient);
  AStorage.WriteString(Section, k + "CoefGroup", CoefGroup);
  AStorage.WriteString(Section, k + "CoefName", CoefName);
  AStorage.WriteString(Section, k + "Drive", Drive);
  AStorage.WriteString(Section, k + "Refrigerant", Refrigerant);
  AStorage.WriteDouble(Section, k + "Frequency", Frequency);
  AStorage.WriteString(Section, k + "Norm", Norm);
  AStorage.WriteDouble(Section, k + "Speed", Speed);
  AStorage.WriteBool(Section, k + "Asercom", Asercom);
  AStorage.WriteDouble(Section, k + "TSucC", TSucC);
  AStorage.WriteDouble(Section, k + "DTsh", DTsh);
  AStorage.WriteDouble(Section, k + "DTsc", DTsc);
  AStorage.WriteBool(Section, k + "DTshSpecified", DTshSpecified);
  AStorage.WriteString(Section, k + "Version", Version);
  AStorage.WriteDouble(Section, k + "Sound1", Sound1);
  AStorage.WriteDouble(Section, k + "Sound2", Sound2);
  AStorage.WriteDouble(Section, k + "TLiq", TLiq);
  AStorage.WriteDouble(Section, k + "TAmb", TAmb);
  AStorage.WriteDouble(Section, k + "Capacity", Capacity);
}

void TCapacityPolynomials::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  // Absent coefficients leave the present ones without a message, damaged ones leave them and log
  // an error. Either way the other fields are read, and those absent take their defaults.
  if (AStorage.ValueExists(Section, k + "poly")) {
    TBytes bytes;
    AStorage.ReadBinaryStream(Section, k + "poly", bytes);
    if (!BytesToPolynomials(bytes, Polynomials))
      AStorage.LoadErrors().Add("Polynomials " + k + "poly in section " + std::string(Section) +
                                " are damaged (" + std::to_string(bytes.size()) + " bytes); kept as they were");
  }
  Coefficient = AStorage.ReadString(Section, k + "Coefficient", "");
  CoefGroup = AStorage.ReadString(Section, k + "CoefGroup", "");
  CoefName = AStorage.ReadString(Section, k + "CoefName", "");
  Drive = AStorage.ReadString(Section, k + "Drive", "");
  Refrigerant = AStorage.ReadString(Section, k + "Refrigerant", "");
  Frequency = AStorage.ReadNumber(Section, k + "Frequency", 0.0);
  Norm = AStorage.ReadString(Section, k + "Norm", "");
  Speed = AStorage.ReadNumber(Section, k + "Speed", 0.0);
  Asercom = AStorage.ReadBool(Section, k + "Asercom", false);
  TSucC = AStorage.ReadNumber(Section, k + "TSucC", 0.0);
  DTsh = AStorage.ReadNumber(Section, k + "DTsh", 0.0);
  DTsc = AStorage.ReadNumber(Section, k + "DTsc", 0.0);
  DTshSpecified = AStorage.ReadBool(Section, k + "DTshSpecified", true);
  Version = AStorage.ReadString(Section, k + "Version", "");
  Sound1 = AStorage.ReadNumber(Section, k + "Sound1", 0.0);
  Sound2 = AStorage.ReadNumber(Section, k + "Sound2", 0.0);
  TLiq = AStorage.ReadNumber(Section, k + "TLiq", 0.0);
  TAmb = AStorage.ReadNumber(Section, k + "TAmb", 0.0);
  Capacity = AStorage.ReadNumber(Section, k + "Capacity", 0.0);
}

// A field added to the class also belongs here and in both storage methods, which must use the
// same key for it.
void TCapacityPolynomials::Assign(const TCapacityPolynomials& Source) {
  if (&Source == this)
    return;
  Polynomials = Source.Polynomials;
  Coefficient = Source.Coefficient;
  CoefGroup = Source.CoefGroup;
  CoefName = Source.CoefName;
  Drive = Source.Drive;
  Refrigerant = Source.Refrigerant;
  Frequency = Source.Frequency;
  Norm = Source.Norm;
  Speed = Source.Speed;
  Asercom = Source.Asercom;
  TSucC = Source.TSucC;
  DTsh = Source.DTsh;
  DTsc = Source.DTsc;
  DTshSpecified = Source.DTshSpecified;
  Version = Source.Version;
  Sound1 = Source.Sound1;
  Sound2 = Source.Sound2;
  TLiq = Source.TLiq;
  TAmb = Source.TAmb;
  Capacity = Source.Capacity;
}

// Te and Tc enter the polynomials in degrees Celsius. The figures are written even when the result
// is false, which means that the rating cycle failed or that Q or W is zero, so callers must test
// the result before using them.
bool TCapacityPolynomials::EvaulatePoly(TCompressorCycle& ACycle, double& Q, double& W, double& Current,
                                        double& T_int, double& m_dot, double& T_disc) {
  const TEvaporatorOpCond& evap = ACycle.OperatingConditions().EvapOpCond();
  const double TeC = evap.Te() - ZeroCelsius;
  const double SH = evap.DT_sh_evap + evap.DT_sh_suc;
  // A set rated at a fixed suction temperature gets its superheat from it: TSucC 20 at TeC -10
  // gives 30 K.
  double SHr = DTshSpecified ? DTsh : TSucC - TeC;
  double SCr = DTsc;
  ClampMinTempDiff(SHr);
  ClampMinTempDiff(SCr);
  // The rating cycle shares the actual pressures; without it the capacity corrections would work
  // with the rating cycle of an earlier operating point.
  const bool ratingCycle = ACycle.RatingCyclePoints(SHr, SCr, FCyclePoints);
  // Taken from the actual cycle, so ACycle must have been calculated for the present conditions.
  const double TcC = ACycle.CyclePoints().TcDew - ZeroCelsius;
  Q = CalcPolyValue(Polynomials.Q, TeC, TcC);
  W = CalcPolyValue(Polynomials.W, TeC, TcC);
  Current = CalcPolyValue(Polynomials.Current, TeC, TcC);
  T_int = CalcPolyValue(Polynomials.T_int, TeC, TcC);
  m_dot = CalcPolyValue(Polynomials.m_dot, TeC, TcC);
  // The discharge temperature moves degree for degree with the superheat: a polynomial value of 80
  // with 15 K actual and 10 K rated superheat gives 85.
  T_disc = PolynomialPresent(Polynomials.T_disc) ? CalcPolyValue(Polynomials.T_disc, TeC, TcC) + SH - SHr : 0.0;
  return ratingCycle && !IsZero(W) && !IsZero(Q);
}

void TCapacityPolynomials::GetEESCode(TStringList& AList, bool /*IsCondUnit*/) const {
  const TFormatSettings& format = ProgramFormatSettings();
  const std::string polyText =
      " = (C_1 + C_2*Te + C_3*Tc + C_4*Te^2 + C_5*Te*Tc + C_6*Tc^2 + C_7*Te^3 + C_8*Tc*Te^2 + C_9*Te*Tc^2 + C_10*Tc^3)";
  // Q and W share the names C_1 to C_10 and an EES procedure runs in order, so Qe_poly must be
  // written before the W group replaces the coefficients.
  AddEESGroup(AList, Polynomials.Q);
  AList.Add("Qe_poly" + polyText);
  AList.Add("");
  AddEESGroup(AList, Polynomials.W);
  AList.Add("W_poly" + polyText);
  AList.Add("");
  AList.Add("Ref$    = '" + Refrigerant + "'");
  // At saturation, temperature and pressure do not fix the state, so superheat here and subcooling
  // below are written as at least 0.01 K.
  if (DTshSpecified)
    AList.Add(DTsh < 0.01 ? std::string("T_suc   = Te + 0.01") : "T_suc   = Te + " + FloatToStr(DTsh, format));
  else
    AList.Add("T_suc   = " + FloatToStr(TSucC, format));
  AList.Add(DTsc < 0.01 ? std::string("DT_sc   = 0.01") : "DT_sc   = " + FloatToStr(DTsc, format));
  AList.Add("HR_poly = " + FloatToStr(1.0, format));
  AList.Add("");
  for (const char* line : {"Pe              = Pressure(Ref$,T=Te,x=1)", "Pc              = Pressure(Ref$,T=Tc,x=1)",
                           "TcBub           = Temperature(Ref$,P=Pc,x=0)", "T_liq           = TcBub-DT_sc",
                           "D_suc_poly      = Density(Ref$,T=T_suc,P=Pe)",
                           "H_evap_out_poly = Enthalpy(Ref$,T=T_suc,P=Pe)",
                           "H_liq_poly      = Enthalpy(Ref$,T=T_liq,P=Pc)",
                           "S_suc_poly      = Entropy(Ref$,T=T_suc,P=Pe)",
                           "H_suc_poly      = Enthalpy(Ref$,T=T_suc,P=Pe)",
                           "H_disc_is_poly  = Enthalpy(Ref$,S=S_suc_poly,P=Pc)"})
    AList.Add(line);
  // Indents whatever AList holds by now, including lines the caller put in before. The heading and
  // the closing end are added afterwards and so stay at the margin.
  for (int i = 0; i < AList.Count(); ++i)
    AList.Put(i, "  " + AList[i]);
  AList.Insert(0, "procedure CompPolyCalc(Te,Tc:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,H_disc_is_poly,"
                  "H_suc_poly,HR_poly)");
  AList.Add("end");
}

// Turns revolutions per minute into radians per second: 3000 / 60 * 2 * pi is about 314.16.
double TCapacityPolynomials::SpeedSI() const { return Speed / 60.0 * 2.0 * std::numbers::pi; }

// ---- the list ----

void TCapacityPolynomialsList::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                             std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteInteger(Section, k + "Count", Count());
  for (int i = 0; i < Count(); ++i)
    FItems[i]->SaveToStorage(AStorage, Section, k + "Poly_" + std::to_string(i));
}

void TCapacityPolynomialsList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                               std::string_view Key) {
  const std::string k(Key);
  FItems.clear();
  const int count = ReadStoredCount(AStorage, Section, k + "Count", "polynomial sets");
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<TCapacityPolynomials>();
    item->LoadFromStorage(AStorage, Section, k + "Poly_" + std::to_string(i));
    FItems.push_back(std::move(item));
  }
}

std::string TCapacityPolynomialsList::CommaText() const {
  std::vector<std::string> names;
  names.reserve(FItems.size());
  for (const auto& item : FItems)
    names.push_back(item->Coefficient);
  return JoinCommaText(names);
}

// Returns an equal capacity at once, else the nearest one less than 200 away. The result is 0 when
// there is none, so 0 alone does not prove a match. Going backwards with a strict comparison, the
// later of two equally distant sets wins. For capacities 100, 50, 75 and ACap 60 the distances met
// are 15, 10 and 40, which gives index 1.
int TCapacityPolynomialsList::IndexOfCapacity(double ACap) const {
  int result = 0;
  double bound = 200.0;
  for (int i = Count() - 1; i >= 0; --i) {
    const double capacity = FItems[i]->Capacity;
    if (SameValue(capacity, ACap))
      return i;
    const double distance = std::fabs(capacity - ACap);
    if (distance < bound) {
      bound = distance;
      result = i;
    }
  }
  return result;
}

// Searches by the number stored in the set, which need not be its position in the list.
int TCapacityPolynomialsList::IndexOfCoeff(int ASequenceNumber) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->SequenceNumber == ASequenceNumber)
      return i;
  return -1;
}

} // namespace fp
