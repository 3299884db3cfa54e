/*
 * Decides whether an operating point lies within a compressor's permitted range, and stores and
 * loads the data for that. Curves give a condensing limit for an evaporating temperature, and the
 * envelope combines them with two rectangles and the superheat and subcooling limits. Breaches of
 * the outer limits go to the error list and reject the point; the inner limits only give warnings.
 * A coefficient pair takes the temperatures from a cycle, converts them from K to degC and passes
 * them to its envelope. Curve points need to be in ascending Te order before a limit is looked up.
 */
#include "compressors/CCompressorEnvelope.h"

#include <algorithm>
#include <cstdint>

#include "compressors/CCapacityPolynomials.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Tolerance of the envelope's comparisons, K.
constexpr double EnvTol = 0.001;
// Superheat-dependent condensing maximum where the envelope has no F curve, degC.
constexpr double DefaultFCurveTc = 80.0;
// The floor GetSuperheat and GetSubcooling raise small values to.
constexpr double FloorTempDiff = 0.01;

void SaveRect(TDataStorage& AStorage, std::string_view Section, const std::string& Key, const TLimitRect& R) {
  AStorage.WriteDouble(Section, Key + "TeMin", R.TeMin);
  AStorage.WriteDouble(Section, Key + "TcMin", R.TcMin);
  AStorage.WriteDouble(Section, Key + "TeMax", R.TeMax);
  AStorage.WriteDouble(Section, Key + "TcMax", R.TcMax);
}

// A number that is not stored reads as 0, so a record without the rectangle gives one that admits
// only points around 0/0.
void LoadRect(TDataStorage& AStorage, std::string_view Section, const std::string& Key, TLimitRect& R) {
  R.TeMin = AStorage.ReadNumber(Section, Key + "TeMin", 0.0);
  R.TcMin = AStorage.ReadNumber(Section, Key + "TcMin", 0.0);
  R.TeMax = AStorage.ReadNumber(Section, Key + "TeMax", 0.0);
  R.TcMax = AStorage.ReadNumber(Section, Key + "TcMax", 0.0);
}

// The curve under Key + Name, or, where a file holds it without the envelope's key prefix, under
// Name alone.
void LoadCurve(TDataStorage& AStorage, std::string_view Section, const std::string& Key, const std::string& Name,
               TEnvelopeCurve& Curve) {
  const std::string prefixed = Key + Name;
  // The point count decides, not the points. SaveToStorage writes it for an empty curve too, so a
  // curve saved as empty under the prefix is not replaced by the unprefixed one.
  if (AStorage.ValueExists(Section, prefixed + "NumPts"))
    Curve.LoadFromStorage(AStorage, Section, prefixed);
  else
    Curve.LoadFromStorage(AStorage, Section, Name);
}

// Each side of the rectangle the point lies beyond, with its code (in the order Te below, Te
// above, Tc below, Tc above), value and limit in K.
void AddRectViolations(TWarnList& L, const TLimitRect& R, double Te, double Tc, const std::array<int, 4>& Codes) {
  // Compares without EnvTol, as the callers come here only after PointInLimitRect has failed. A
  // point far beyond one side can therefore also be listed for another side that it passes by less
  // than the tolerance.
  if (Te < R.TeMin)
    L.Add(Codes[0], Te + ZeroCelsius, R.TeMin + ZeroCelsius);
  if (Te > R.TeMax)
    L.Add(Codes[1], Te + ZeroCelsius, R.TeMax + ZeroCelsius);
  if (Tc < R.TcMin)
    L.Add(Codes[2], Tc + ZeroCelsius, R.TcMin + ZeroCelsius);
  if (Tc > R.TcMax)
    L.Add(Codes[3], Tc + ZeroCelsius, R.TcMax + ZeroCelsius);
}

} // namespace

// Also extends the line beyond both points. For (-10, 40) and (10, 60), X = 0 gives slope 1 and 0
// + 50 = 50, and X = 20 gives 70.
double InterpolateLine(double X1, double Y1, double X2, double Y2, double X) {
  // A vertical line has no slope and would divide by zero; the higher end is used, which for a
  // condensing maximum is the wider limit.
  if (SameValue(X1, X2))
    return std::max(Y1, Y2);
  const double slope = (Y2 - Y1) / (X2 - X1);
  return slope * X + (Y1 - slope * X1);
}

// The tolerance widens each side, so rounding does not reject a point on the border: with TeMax =
// 10, 10.0005 is inside and 10.002 is outside.
bool PointInLimitRect(const TLimitRect& Rect, double Te, double Tc) {
  return Rect.TeMin - EnvTol < Te && Te < Rect.TeMax + EnvTol && Rect.TcMin - EnvTol < Tc && Tc < Rect.TcMax + EnvTol;
}

// ---- curves ----

void TEnvelopeCurve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteInteger(Section, k + "NumPts", Count());
  for (int i = 0; i < Count(); ++i) {
    AStorage.WriteDouble(Section, k + "Te_" + std::to_string(i), FCoordinates[i][0]);
    AStorage.WriteDouble(Section, k + "Tc_" + std::to_string(i), FCoordinates[i][1]);
  }
}

void TEnvelopeCurve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  // Loading replaces the curve, so the old points go before the new ones are appended. The stored
  // order is kept; nothing is sorted here.
  FCoordinates.clear();
  const int count = ReadStoredCount(AStorage, Section, k + "NumPts", "envelope points");
  for (int i = 0; i < count; ++i)
    FCoordinates.push_back({AStorage.ReadNumber(Section, k + "Te_" + std::to_string(i), 0.0),
                            AStorage.ReadNumber(Section, k + "Tc_" + std::to_string(i), 0.0)});
}

int TEnvelopeCurve::Add(const TEnvelopeCoordinate& Coordinate) {
  FCoordinates.push_back(Coordinate);
  return Count() - 1;
}

int TEnvelopeCurve::Add(double Te, double Tc) {
  // Equal temperatures, such as an empty 0/0 entry, make no usable point and are dropped with -1.
  // The other Add, loading and SetCoordinate do not filter.
  if (SameValue(Te, Tc))
    return -1;
  return Add(EnvelopeCoord(Te, Tc));
}

const TEnvelopeCoordinate& TEnvelopeCurve::GetCoordinate(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("TEnvelopeCurve: Index " + std::to_string(Index) + " out of bounds");
  return FCoordinates[Index];
}

void TEnvelopeCurve::SetCoordinate(int Index, const TEnvelopeCoordinate& Coordinate) {
  if (Index < 0)
    throw EListError("TEnvelopeCurve: Index " + std::to_string(Index) + " out of bounds");
  // Writing past the end grows the curve. Index 4 on a curve of two points creates points 2 to 4,
  // and 2 and 3 stay at 0/0 until they are set.
  if (Index >= Count())
    FCoordinates.resize(static_cast<std::size_t>(Index) + 1, TEnvelopeCoordinate{0.0, 0.0});
  FCoordinates[Index] = Coordinate;
}

void TEnvelopeCurve::Sort() {
  // Orders by Te, then by Tc, so a vertical run goes from its lowest to its highest point.
  // TcEnvelopeCurve depends on ascending Te, since it takes the first point at or beyond the
  // wanted value.
  std::stable_sort(FCoordinates.begin(), FCoordinates.end(), [](const auto& A, const auto& B) {
    return A[0] < B[0] || (A[0] == B[0] && A[1] < B[1]);
  });
}

// Picks one segment and tests on which side of it the point lies. For a segment that is not level,
// true means the side of higher Te: below a rising line, but above a falling one. A point exactly
// on the line gives false.
bool TEnvelopeCurve::PointBelowCurve(double Te, double Tc) const {
  const int n = Count();
  if (n < 2)
    return false;
  const auto& c = FCoordinates;
  int a = 0, b = 1;
  if (n >= 3) {
    for (int i = 1; i <= n - 1; ++i) {
      bool hit;
      // The end segments also take points beyond the ends of the curve. Inner segments match on Te
      // or on Tc, so a steep one can be found by its Tc range. The first match wins, and without
      // one the first segment stays selected.
      if (i == 1)
        hit = Te <= c[1][0];
      else if (i == n - 1)
        hit = Te >= c[n - 2][0];
      else
        hit = (c[i - 1][0] <= Te && Te <= c[i][0]) || (c[i - 1][1] <= Tc && Tc <= c[i][1]);
      if (hit) {
        a = i - 1;
        b = i;
        break;
      }
    }
  }
  // Cross product of the segment and the vector to the point. For (-10, 30) to (10, 50) and the
  // point (0, 35) it is 20 * 5 - 20 * 10 = -100, so the point is below the rising line. The sign
  // is read the other way round when Tc falls along the segment.
  const double e = (c[b][0] - c[a][0]) * (Tc - c[a][1]) - (c[b][1] - c[a][1]) * (Te - c[a][0]);
  return c[b][1] > c[a][1] ? e < 0.0 : e > 0.0;
}

double TEnvelopeCurve::TcEnvelopeCurve(double Te) const {
  const int n = Count();
  // One point makes no line. The value is below absolute zero in degC, which lets TcShMax
  // recognize a curve that is not there.
  if (n < 2)
    return -300.0;
  const auto& c = FCoordinates;
  int a = 0, b = 1;
  // At or before the first point, the first segment is used and extended to lower Te.
  if (Te > c[0][0]) {
    int found = -1;
    for (int i = 1; i < n; ++i)
      if (c[i][0] >= Te) {
        found = i;
        break;
      }
    if (found >= 0) {
      a = found - 1;
      b = found;
    } else {
      // Beyond the last point: a vertical end of the curve holds its highest point.
      const int last = n - 1;
      // Walks back over points that share the last Te. If there are some, both chosen points have
      // equal Te and InterpolateLine returns the higher Tc instead of extending a slope. For an
      // end of (10, 60), (10, 30), Te = 12 gives 60. Otherwise the last segment is extended.
      int firstOfRun = -1;
      for (int k = last - 1; k >= 1 && SameValue(c[k][0], c[last][0]); --k)
        firstOfRun = k;
      a = firstOfRun >= 0 ? firstOfRun : last - 1;
      b = last;
    }
  }
  return InterpolateLine(c[a][0], c[a][1], c[b][0], c[b][1], Te);
}

// ---- the envelope ----

void TCompressorEnvelope::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                        std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteString(Section, k + "Refrigerant", Refrigerant);
  // The envelope's name is stored under "Application", so LoadFromStorage has to read that same
  // key.
  AStorage.WriteString(Section, k + "Application", EnvelopeName);
  AStorage.WriteString(Section, k + "Range", Range);
  AStorage.WriteDouble(Section, k + "SettingLP", SettingLP);
  AStorage.WriteDouble(Section, k + "SettingHP", SettingHP);
  AStorage.WriteDouble(Section, k + "SettingPD", SettingPD);
  AStorage.WriteDouble(Section, k + "DTscMax", DTscMax);
  AStorage.WriteDouble(Section, k + "DTshMax", DTshMax);
  AStorage.WriteDouble(Section, k + "TsucMax", TsucMax);
  AStorage.WriteBool(Section, k + "DTshValid", DTshValid);
  AStorage.WriteBool(Section, k + "TsucValid", TsucValid);
  AStorage.WriteDouble(Section, k + "DTshTol", DTshTol);
  AStorage.WriteDouble(Section, k + "TcTol", TcTol);
  AStorage.WriteDouble(Section, k + "DTshFCurve", DTshFCurve);
  AStorage.WriteDouble(Section, k + "DTshHcurve", DTshHcurve);
  AStorage.WriteDouble(Section, k + "TSucHCurve", TSucHCurve);
  AStorage.WriteBool(Section, k + "DTshHSpecified", DTshHSpecified);
  SaveRect(AStorage, Section, k + "LowHighLim_", LowHighLimit);
  SaveRect(AStorage, Section, k + "MinMaxLimit_", MinMaxLimit);
  Kcurve.SaveToStorage(AStorage, Section, k + "KCurve_");
  Fcurve.SaveToStorage(AStorage, Section, k + "FCurve_");
  Hcurve.SaveToStorage(AStorage, Section, k + "HCurve_");
  AStorage.WriteInteger(Section, k + "DLLR", DLLR);
  AStorage.WriteInteger(Section, k + "DLLF", DLLF);
  AStorage.WriteInteger(Section, k + "Mode", Mode);
  AStorage.WriteDouble(Section, k + "HR", HR);
}

void TCompressorEnvelope::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  Refrigerant = AStorage.ReadString(Section, k + "Refrigerant", "");
  EnvelopeName = AStorage.ReadString(Section, k + "Application", "");
  Range = AStorage.ReadString(Section, k + "Range", "");
  SettingLP = AStorage.ReadNumber(Section, k + "SettingLP", 0.0);
  SettingHP = AStorage.ReadNumber(Section, k + "SettingHP", 0.0);
  SettingPD = AStorage.ReadNumber(Section, k + "SettingPD", 0.0);
  DTscMax = AStorage.ReadNumber(Section, k + "DTscMax", 0.0);
  DTshMax = AStorage.ReadNumber(Section, k + "DTshMax", 0.0);
  TsucMax = AStorage.ReadNumber(Section, k + "TsucMax", 0.0);
  // The flags default to true, so a record without them is held to both the superheat and the
  // suction temperature limit.
  DTshValid = AStorage.ReadBool(Section, k + "DTshValid", true);
  TsucValid = AStorage.ReadBool(Section, k + "TsucValid", true);
  DTshTol = AStorage.ReadNumber(Section, k + "DTshTol", 0.0);
  TcTol = AStorage.ReadNumber(Section, k + "TcTol", 0.0);
  DTshFCurve = AStorage.ReadNumber(Section, k + "DTshFCurve", 0.0);
  DTshHcurve = AStorage.ReadNumber(Section, k + "DTshHcurve", 0.0);
  TSucHCurve = AStorage.ReadNumber(Section, k + "TSucHCurve", 0.0);
  DTshHSpecified = AStorage.ReadBool(Section, k + "DTshHSpecified", true);
  LoadRect(AStorage, Section, k + "LowHighLim_", LowHighLimit);
  LoadRect(AStorage, Section, k + "MinMaxLimit_", MinMaxLimit);
  LoadCurve(AStorage, Section, k, "KCurve_", Kcurve);
  LoadCurve(AStorage, Section, k, "FCurve_", Fcurve);
  LoadCurve(AStorage, Section, k, "HCurve_", Hcurve);
  DLLR = AStorage.ReadInteger(Section, k + "DLLR", -2);
  DLLF = AStorage.ReadInteger(Section, k + "DLLF", -2);
  Mode = AStorage.ReadInteger(Section, k + "Mode", -2);
  HR = AStorage.ReadNumber(Section, k + "HR", 0.0);
}

// A suction temperature limit leaves less superheat as Te rises. With DTshMax = 20 and TsucMax =
// 25, Te = -10 gives min(20, 35) = 20 and Te = 10 gives min(20, 15) = 15.
double TCompressorEnvelope::GetDT_sh_max(double Te) const {
  if (DTshValid && TsucValid)
    return std::min(DTshMax, TsucMax - Te);
  if (DTshValid)
    return DTshMax;
  return TsucMax - Te;
}

double TCompressorEnvelope::GetDT_shH_max(double Te) const { return DTshHSpecified ? DTshHcurve : TSucHCurve - Te; }

// The highest condensing temperature falls or rises linearly with superheat, between the F curve
// at DTshFCurve and the H curve at its own superheat. With F = 60 at 10 K and H = 50 at 20 K, 15 K
// gives 55. Superheats outside that span are extrapolated.
double TCompressorEnvelope::TcShMax(double Te, double DTsh) const {
  double F = Fcurve.TcEnvelopeCurve(Te);
  if (F < -ZeroCelsius)
    F = DefaultFCurveTc;
  double H = Hcurve.TcEnvelopeCurve(Te);
  // Without an H curve both ends are equal, so the maximum no longer depends on superheat.
  if (H < -ZeroCelsius)
    H = F;
  return InterpolateLine(DTshFCurve, F, GetDT_shH_max(Te), H, DTsh);
}

// Temperatures are in degC and differences in K. The error checks all run before the result is
// decided, so E names each limit broken, not just the first. Warnings are looked for only when
// there are no errors, so W is empty whenever this returns false.
bool TCompressorEnvelope::PointInEnvelope(double Te, double Tc, double DTsh, double DTsc, TWarnList& W,
                                          TWarnList& E) const {
  W.Clear();
  E.Clear();
  if (DTsh < 0.0)
    E.Add(EnvelopeErrorNegativeSuperheat, DTsh, 0.0);
  if (DTsc < 0.0)
    E.Add(EnvelopeErrorNegativeSubcooling, DTsc, 0.0);
  if (!PointInLimitRect(LowHighLimit, Te, Tc))
    AddRectViolations(E, LowHighLimit, Te, Tc,
                      {EnvelopeErrorTeBelowMin, EnvelopeErrorTeAboveMax, EnvelopeErrorTcBelowMin, EnvelopeErrorTcAboveMax});
  const double shMax = GetDT_sh_max(Te);
  // DTshTol opens a band that warns instead of rejecting. With shMax = 15 and DTshTol = 2, a
  // superheat of 16 passes with a warning further down, and 18 is an error. TcTol does the same
  // for the condensing maximum.
  const double shLimit = shMax + DTshTol;
  if (DTsh > shLimit + EnvTol)
    E.Add(EnvelopeErrorSuperheatAboveMax, DTsh, shLimit);
  if (DTsc > DTscMax + EnvTol)
    E.Add(EnvelopeErrorSubcoolingAboveMax, DTsc, DTscMax);
  const double tcShMax = TcShMax(Te, DTsh);
  if (Tc > tcShMax + TcTol + EnvTol)
    E.Add(EnvelopeErrorTcAboveMax, Tc + ZeroCelsius, tcShMax + TcTol + ZeroCelsius);
  if (!E.Empty())
    return false;

  const TLimitRect& inner = MinMaxLimit;
  if (!PointInLimitRect(inner, Te, Tc))
    AddRectViolations(W, inner, Te, Tc,
                      {EnvelopeWarningTeBelowMin, EnvelopeWarningTeAboveMax, EnvelopeWarningTcBelowMin,
                       EnvelopeWarningTcAboveMax});
  // True only for a curve of two or more points, so reading coordinates 0 and 1 inside is within
  // bounds. These two alone decide between the rising and the falling code.
  if (Kcurve.PointBelowCurve(Te, Tc)) {
    const bool rising = Kcurve.GetCoordinate(1)[1] > Kcurve.GetCoordinate(0)[1];
    W.Add(rising ? EnvelopeWarningBelowRisingKCurve : EnvelopeWarningBelowFallingKCurve, UndefinedValue,
          UndefinedValue);
    // Added without testing these two sides, so the reported value may lie within the reported
    // limit.
    W.Add(EnvelopeWarningTeAboveMax, Te + ZeroCelsius, inner.TeMax + ZeroCelsius);
    W.Add(EnvelopeWarningTcBelowMin, Tc + ZeroCelsius, inner.TcMin + ZeroCelsius);
  }
  // One warning serves both causes and reports Tc with its limit, even when only the superheat is
  // too high.
  if (Tc > tcShMax + EnvTol || DTsh > shMax + EnvTol)
    W.Add(EnvelopeWarningSuperheatLimit, Tc + ZeroCelsius, tcShMax + ZeroCelsius);
  return true;
}

// Stricter than PointInEnvelope: a point that merely causes a warning counts as outside. The lists
// are local, so the reasons are not passed on.
bool TCompressorEnvelope::PointInsideEnvelope(double Te, double Tc, double DTsh, double DTsc) const {
  TWarnList warnings, errors;
  return PointInEnvelope(Te, Tc, DTsh, DTsc, warnings, errors) && warnings.Empty();
}

// ---- the list ----

int TCompressorEnvelopeList::IndexOfEnvelope(std::string_view AText) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->Refrigerant + "," + FItems[i]->EnvelopeName, AText))
      return i;
  return -1;
}

int TCompressorEnvelopeList::IndexOfEnvelope(const TLimitLink& ALink) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->EnvelopeName, ALink.Application) && SameText(FItems[i]->Refrigerant, ALink.Refrigerant))
      return i;
  return -1;
}

// ---- the pair ----

bool TCoeffLimit::ASERCOMCertified() const { return Coeff != nullptr && Coeff->Asercom; }

bool TCoeffLimit::CheckCycle(const TCompressorCycle& ACycle, double Tc, TWarnList& W, TWarnList& E) const {
  // Without an envelope the point counts as not permitted, and W and E keep what they held before.
  if (Limit == nullptr)
    return false;
  const TOperatingConditions& oc = ACycle.OperatingConditions();
  double shTot, shUse, scTot, scUse;
  oc.EvapOpCond().GetSuperheat(shTot, shUse);
  oc.CondOpCond().GetSubcooling(scTot, scUse);
  // The floor stands for "none": a plant without superheat is not outside the envelope.
  if (SameValue(shTot, FloorTempDiff))
    shTot = 0.0;
  if (SameValue(scTot, FloorTempDiff))
    scTot = 0.0;
  // The cycle works in K and the envelope in degC. Superheat and subcooling are differences and
  // need no conversion.
  return Limit->PointInEnvelope(oc.EvapOpCond().Te() - ZeroCelsius, Tc - ZeroCelsius, shTot, scTot, W, E);
}

bool TCoeffLimit::PointInCompressorEnvelope(const TCompressorCycle& ACycle, TWarnList& W, TWarnList& E) const {
  return CheckCycle(ACycle, ACycle.OperatingConditions().CondOpCond().Tc(), W, E);
}

// The ambient temperature takes the place of the condensing temperature, so the Tc limits and
// curves of this envelope act as ambient limits.
bool TCoeffLimit::PointInCondUnitEnvelope(const TCompressorCycle& ACycle, TWarnList& W, TWarnList& E) const {
  return CheckCycle(ACycle, ACycle.OperatingConditions().CondOpCond().Tamb, W, E);
}

} // namespace fp
