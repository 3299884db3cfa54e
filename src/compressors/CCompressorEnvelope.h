#pragma once
// Where a compressor, or a condensing unit, may run: a hard outer rectangle in evaporating and
// condensing temperature (outside it is an error), a soft inner one (outside it is a warning), a
// condensing maximum that falls with the suction superheat (between the F curve, valid at one
// superheat, and the H curve, valid at another), a corner cut off by the K curve, and limits on
// superheat and subcooling. For a condensing unit the condensing axis holds the ambient
// temperature. All envelope temperatures are in degC, superheats and tolerances in K; recorded
// values and limits are in K.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UOwningList.h"
#include "model/CWarnList.h"

namespace fp {

class TCapacityPolynomials;
class TCompressorCycle;

// Codes the envelope checks record; subsystem 7 turns them into texts (for a condensing unit the
// condensing temperature reads as the ambient temperature).
inline constexpr int EnvelopeErrorTeBelowMin = -2;          // Te below the outer TeMin
inline constexpr int EnvelopeErrorTeAboveMax = -3;          // Te above the outer TeMax
inline constexpr int EnvelopeErrorTcBelowMin = -4;          // Tc below the outer TcMin
inline constexpr int EnvelopeErrorTcAboveMax = -5;          // Tc above the outer TcMax or the superheat-dependent maximum
inline constexpr int EnvelopeErrorSuperheatAboveMax = -6;   // superheat above its maximum plus tolerance
inline constexpr int EnvelopeErrorSubcoolingAboveMax = -7;  // subcooling above its maximum
inline constexpr int EnvelopeErrorNegativeSuperheat = NegativeSuperheatError;  // -8
inline constexpr int EnvelopeErrorNegativeSubcooling = -9;
inline constexpr int EnvelopeWarningTeBelowMin = 2;         // Te below the inner TeMin
inline constexpr int EnvelopeWarningTeAboveMax = 3;         // Te above the inner TeMax; also with 11 and 17
inline constexpr int EnvelopeWarningTcBelowMin = 4;         // Tc below the inner TcMin; also with 11 and 17
inline constexpr int EnvelopeWarningTcAboveMax = 5;         // Tc above the inner TcMax
inline constexpr int EnvelopeWarningSuperheatLimit = 6;     // above the superheat-dependent Tc maximum or the superheat maximum
inline constexpr int EnvelopeWarningBelowRisingKCurve = 11;
inline constexpr int EnvelopeWarningBelowFallingKCurve = 17;

// One envelope point: Te, Tc in degC.
using TEnvelopeCoordinate = std::array<double, 2>;

struct TLimitRect {
  double TeMin = 0.0;
  double TcMin = 0.0;
  double TeMax = 0.0;
  double TcMax = 0.0;
};

// The name of one envelope.
struct TLimitLink {
  std::string Refrigerant;
  std::string Application;
};

// The straight line through (X1, Y1) and (X2, Y2) at X, extrapolated beyond the points; the
// larger Y where X1 equals X2.
double InterpolateLine(double X1, double Y1, double X2, double Y2, double X);
// Inside the rectangle widened by 0.001 K on every side.
bool PointInLimitRect(const TLimitRect& Rect, double Te, double Tc);

// A polyline of envelope points, in the order added unless sorted.
class TEnvelopeCurve {
public:
  TEnvelopeCurve() = default;
  virtual ~TEnvelopeCurve() = default;
  TEnvelopeCurve(const TEnvelopeCurve&) = default;
  TEnvelopeCurve& operator=(const TEnvelopeCurve&) = default;

  // Key + "NumPts", then Key + "Te_" + i and "Tc_" + i.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Replaces the points by the stored ones (a missing coordinate reads 0). A point count below
  // zero or beyond the storage's limit is refused with a line in LoadErrors and loads none.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  static TEnvelopeCoordinate EnvelopeCoord(double Te, double Tc) { return {Te, Tc}; }
  int Add(const TEnvelopeCoordinate& Coordinate);
  // Appends the point unless Te equals Tc (the database fills unused point columns so); -1 then.
  int Add(double Te, double Tc);
  void Clear() { FCoordinates.clear(); }
  int Count() const { return static_cast<int>(FCoordinates.size()); }
  // Raises EListError "TEnvelopeCurve: Index <i> out of bounds" outside 0 .. Count - 1.
  const TEnvelopeCoordinate& GetCoordinate(int Index) const;
  // Grows the curve with zero points up to Index when needed (Index >= 0).
  void SetCoordinate(int Index, const TEnvelopeCoordinate& Coordinate);
  // By Te, ties by Tc.
  void Sort();
  // The point lies on the lower side of the curve segment it falls in; false for fewer than two
  // points.
  bool PointBelowCurve(double Te, double Tc) const;
  bool PointBelowCurve(const TEnvelopeCoordinate& P) const { return PointBelowCurve(P[0], P[1]); }
  // The curve's condensing limit at Te (extrapolated beyond its ends); -300 for fewer than two
  // points.
  double TcEnvelopeCurve(double Te) const;

private:
  std::vector<TEnvelopeCoordinate> FCoordinates;
};

class TCompressorEnvelope {
public:
  TCompressorEnvelope() = default;
  virtual ~TCompressorEnvelope() = default;
  TCompressorEnvelope(const TCompressorEnvelope&) = delete;
  TCompressorEnvelope& operator=(const TCompressorEnvelope&) = delete;

  // Every stored value under Key + its name; the three curves under Key + "KCurve_", "FCurve_"
  // and "HCurve_", so that several envelopes share a section. The ambient limits and MAXEMB are
  // not stored.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // The same keys with the defaults of a missing key; curves saved without the key prefix (as
  // older files hold them) are read from there when the prefixed keys are absent.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Largest suction superheat at Te.
  double GetDT_sh_max(double Te) const;
  // The superheat at which the H curve holds, at Te.
  double GetDT_shH_max(double Te) const;
  // Clears both lists, records the errors and, when there are none, the warnings of the point;
  // false when an error was recorded.
  bool PointInEnvelope(double Te, double Tc, double DTsh, double DTsc, TWarnList& W, TWarnList& E) const;
  // True when the point raises neither an error nor a warning.
  bool PointInsideEnvelope(double Te, double Tc, double DTsh, double DTsc) const;

  std::string Refrigerant;
  std::string EnvelopeName;   // the application, stored as "Application"
  std::string Range;
  double SettingLP = 0.0;     // pressure-switch settings, carried only
  double SettingHP = 0.0;
  double SettingPD = 0.0;
  double DTscMax = 0.0;
  double DTshMax = 0.0;
  double TsucMax = 0.0;       // largest suction-gas temperature
  bool DTshValid = true;      // DTshMax applies
  bool TsucValid = true;      // TsucMax applies
  double DTshTol = 0.0;       // added to the superheat maximum before an error
  double TcTol = 0.0;         // added to the superheat-dependent condensing maximum before an error
  double DTshFCurve = 0.0;    // superheat at which the F curve holds
  double DTshHcurve = 0.0;    // superheat at which the H curve holds, when DTshHSpecified
  double TSucHCurve = 0.0;    // suction-gas temperature at which the H curve holds otherwise
  bool DTshHSpecified = true;
  TLimitRect LowHighLimit;    // outer rectangle: errors
  TLimitRect MinMaxLimit;     // inner rectangle: warnings
  TEnvelopeCurve Kcurve;
  TEnvelopeCurve Fcurve;
  TEnvelopeCurve Hcurve;
  int DLLR = -2;              // codes carried for the product models; -2 when not given
  int DLLF = -2;
  int Mode = -2;
  double HR = 0.0;            // share of the power input that reaches the refrigerant; 0 counts as 1
  double TAMAX = 0.0;         // ambient limits of condensing units, carried only
  double TALOW = 0.0;
  double TAMIN = 0.0;
  double TAHIGH = 0.0;
  double MAXEMB = 0.0;

private:
  // The condensing maximum at the actual superheat, between the F and the H curve.
  double TcShMax(double Te, double DTsh) const;
};

class TCompressorEnvelopeList : public TOwningList<TCompressorEnvelope> {
public:
  // The first envelope whose Refrigerant + "," + EnvelopeName equals AText without regard to
  // case; -1 when none.
  int IndexOfEnvelope(std::string_view AText) const;
  // The first envelope of the link's refrigerant and application (without regard to case); -1.
  int IndexOfEnvelope(const TLimitLink& ALink) const;
};

// One polynomial set with the envelope it is valid in; both belong to the database.
class TCoeffLimit {
public:
  TCoeffLimit() = default;
  TCoeffLimit(TCapacityPolynomials* ACoeff, TCompressorEnvelope* ALimit) : Coeff(ACoeff), Limit(ALimit) {}

  void Assign(const TCoeffLimit& Source) {
    Coeff = Source.Coeff;
    Limit = Source.Limit;
  }
  std::unique_ptr<TCoeffLimit> CreateCopy() const { return std::make_unique<TCoeffLimit>(Coeff, Limit); }
  // The polynomial set is certified.
  bool ASERCOMCertified() const;
  // The cycle's Te and Tc (degC) and its total superheat and subcooling (a floor value of 0.01 K
  // counts as 0) checked in the envelope; false, with the lists untouched, without an envelope.
  bool PointInCompressorEnvelope(const TCompressorCycle& ACycle, TWarnList& W, TWarnList& E) const;
  // The same with the ambient temperature in place of Tc.
  bool PointInCondUnitEnvelope(const TCompressorCycle& ACycle, TWarnList& W, TWarnList& E) const;

  TCapacityPolynomials* Coeff = nullptr;
  TCompressorEnvelope* Limit = nullptr;

private:
  bool CheckCycle(const TCompressorCycle& ACycle, double Tc, TWarnList& W, TWarnList& E) const;
};

} // namespace fp
