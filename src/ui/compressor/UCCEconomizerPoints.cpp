#include "ui/compressor/UCCEconomizerPoints.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "properties/CRefrigWrapper.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"

namespace fp {

namespace {

using enum TEconomizerStatePoints;

constexpr std::uint8_t Vapour = 1;

// A property call that gave no usable figure.
struct TPropertyFailure {};

double Checked(double Value) {
  if (!std::isfinite(Value) || !IsDefined(Value))
    throw TPropertyFailure{};
  return Value;
}

// Density from a specific volume; a volume that is not positive is a failed call.
double Density(double Volume) {
  if (!(Checked(Volume) > 0.0))
    throw TPropertyFailure{};
  return 1.0 / Volume;
}

// The five arrays of R addressed by point.
class TPoints {
public:
  explicit TPoints(TEconomizerResults& R) : FR(R) {}
  double& T(TEconomizerStatePoints Pt) { return FR.T[Index(Pt)]; }
  double& P(TEconomizerStatePoints Pt) { return FR.P[Index(Pt)]; }
  double& D(TEconomizerStatePoints Pt) { return FR.D[Index(Pt)]; }
  double& H(TEconomizerStatePoints Pt) { return FR.H[Index(Pt)]; }
  double& S(TEconomizerStatePoints Pt) { return FR.S[Index(Pt)]; }

private:
  static std::size_t Index(TEconomizerStatePoints Pt) { return static_cast<std::size_t>(Pt); }
  TEconomizerResults& FR;
};

// Temperature, density and entropy of the vapour at a point whose pressure and enthalpy are set.
void VapourAtPH(TPoints& X, TRefrigWrapper& W, TEconomizerStatePoints Pt) {
  X.T(Pt) = Checked(W.TPH(X.P(Pt), X.H(Pt)));
  X.D(Pt) = Density(W.VTP(X.T(Pt), X.P(Pt), Vapour));
  X.S(Pt) = Checked(W.STV(X.T(Pt), 1.0 / X.D(Pt)));
}

// The compression from point From to the pressure of point To with the product's isentropic
// efficiency, less the heat fraction fQ that leaves the compressor as heat.
void Compress(TPoints& X, TRefrigWrapper& W, TEconomizerStatePoints From, TEconomizerStatePoints To,
              const TCapacityStepResult& E) {
  double tIs = 0.0, vIs = 0.0;
  W.TVSP(Checked(X.S(From)), X.P(To), tIs, vIs);
  const double hIs = Checked(W.HTV(Checked(tIs), Checked(vIs)));
  X.H(To) = Checked(X.H(From) + (1.0 - E.fQ) * (hIs - X.H(From)) / E.EtaIs);
  VapourAtPH(X, W, To);
}

void CompletePoints(TPoints& X, const TCapacityStepResult& E, TRefrigWrapper& W) {
  // Qualities after the two throttles, and the temperatures there.
  const double x4 = Checked(W.XPH(X.P(pt4), X.H(pt4)));
  const double x5 = Checked(W.XPH(X.P(pt5), X.H(pt5)));
  X.T(pt4) = Checked(W.TPX(X.P(pt4), x4));
  X.T(pt4s) = Checked(W.TBubP(X.P(pt4)));
  X.T(pt5) = Checked(W.TPX(X.P(pt5), x5));
  X.T(pt5s) = Checked(W.TBubP(X.P(pt5)));
  // Densities.
  X.D(pt2s) = Density(W.VDewP(X.P(pt2s)));
  X.D(pt3s) = Density(W.VBubP(X.P(pt3s)));
  for (TEconomizerStatePoints liquid : {pt3a, pt3, pt3e})
    X.D(liquid) = Density(W.VBubT(Checked(X.T(liquid))));
  X.D(pt4) = Density(W.VPX(X.P(pt4), x4));
  X.D(pt4s) = Density(W.VBubP(X.P(pt4s)));
  X.D(pt1s) = Density(W.VDewP(X.P(pt1s)));
  X.D(pt5) = Density(W.VPX(X.P(pt5), x5));
  X.D(pt5s) = Density(W.VBubP(X.P(pt5s)));
  X.D(pt6) = Density(W.VTP(Checked(X.T(pt6)), X.P(pt6), Vapour));
  X.D(pt6s) = Density(W.VDewP(X.P(pt6s)));
  // Enthalpies.
  X.H(pt2s) = Checked(W.HDewP(X.P(pt2s)));
  X.H(pt3s) = Checked(W.HBubP(X.P(pt3s)));
  X.H(pt4s) = Checked(W.HBubP(X.P(pt4s)));
  X.H(pt1s) = Checked(W.HDewP(X.P(pt1s)));
  X.H(pt5s) = Checked(W.HBubP(X.P(pt5s)));
  X.H(pt6) = Checked(W.HTV(X.T(pt6), 1.0 / X.D(pt6)));
  X.H(pt6s) = Checked(W.HDewP(X.P(pt6s)));
  // Entropies.
  X.S(pt2s) = Checked(W.SDewP(X.P(pt2s)));
  X.S(pt3s) = Checked(W.SBubP(X.P(pt3s)));
  for (TEconomizerStatePoints liquid : {pt3a, pt3, pt3e})
    X.S(liquid) = Checked(W.SBubT(X.T(liquid)));
  X.S(pt4) = Checked(W.SPX(X.P(pt4), x4));
  X.S(pt4s) = Checked(W.SBubP(X.P(pt4s)));
  X.S(pt1s) = Checked(W.SDewP(X.P(pt1s)));
  X.S(pt5) = Checked(W.SPX(X.P(pt5), x5));
  X.S(pt5s) = Checked(W.SBubP(X.P(pt5s)));
  X.S(pt6) = Checked(W.STV(X.T(pt6), 1.0 / X.D(pt6)));
  X.S(pt6s) = Checked(W.SDewP(X.P(pt6s)));
  // First stage, mixing with the economizer vapour, second stage.
  Compress(X, W, pt1, Pt7, E);
  X.H(Pt8) = Checked(X.H(Pt7) - (E.InjectionMassFlow / E.m_comp) * (X.H(Pt7) - X.H(pt6)));
  VapourAtPH(X, W, Pt8);
  Compress(X, W, Pt8, pt2, E);
}

} // namespace

std::vector<TStatePointRow> EconomizerStatePointRows() {
  const auto row = [](const char* Point, const char* Description, TEconomizerStatePoints Pt) {
    return TStatePointRow{Point, tr(Description), static_cast<int>(Pt)};
  };
  return {row("1", trNoop("Compressor suction"), pt1),
          row("2", trNoop("Compressor discharge (estimated)"), pt2),
          row("2s", trNoop("Condensation dew point"), pt2s),
          row("3s", trNoop("Condensation bubble point"), pt3s),
          row("3a", trNoop("Condenser out"), pt3a),
          row("3", trNoop("Including additional subcooling"), pt3),
          row("3e", trNoop("Liquid after economizer"), pt3e),
          row("4", trNoop("After expansion valve"), pt4),
          row("4s", trNoop("Evaporation bubble point"), pt4s),
          row("1s", trNoop("Evaporation dew point"), pt1s),
          row("1a", trNoop("Evaporator out"), pt1a),
          row("5", trNoop("After economizer expansion valve"), pt5),
          row("5s", trNoop("Intermediate bubble point"), pt5s),
          row("6", trNoop("Vapour after economizer"), pt6),
          row("6s", trNoop("Intermediate dew point"), pt6s),
          row("7", trNoop("First stage discharge (estimated)"), Pt7),
          row("8", trNoop("Second stage suction"), Pt8)};
}

bool CompleteEconomizerPoints(TEconomizerResults& R, const TCapacityStepResult& E, TRefrigWrapper& Refrig) {
  TPoints points(R);
  // The final discharge is only ever shown as estimated here, never as a stale figure.
  points.T(pt2) = points.D(pt2) = points.H(pt2) = points.S(pt2) = EconomizerNoValue;
  bool failed = false;
  {
    Refrig.Err();  // a flag left by earlier work is not this table's failure
    TFloatGuard guard;
    try {
      CompletePoints(points, E, Refrig);
      failed = guard.Faulted() || Refrig.Err();
    } catch (const TPropertyFailure&) {
      failed = true;
    } catch (const std::exception&) {
      // A property library that raises (a missing library, an unknown fluid) fails the same way.
      failed = true;
    }
  }
  if (failed)
    for (TEconomizerStatePointArray* values : {&R.T, &R.P, &R.D, &R.H, &R.S})
      values->fill(EconomizerNoValue);
  return !failed;
}

TResultTable EconomizerStatePointTable(const TEconomizerResults& R, TStandardConverters& Converters) {
  const std::vector<TStatePointRow> rows = EconomizerStatePointRows();
  TResultTable table = NewStatePointTable(static_cast<int>(rows.size()), Converters);
  TNumericValueHandler* converters[] = {&Converters.T(), &Converters.P(), &Converters.Rho(), &Converters.H(),
                                        &Converters.S()};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = 2 + static_cast<int>(i);
    const auto pt = static_cast<std::size_t>(rows[i].StatePoint);
    table.Cells.SetText(0, r, rows[i].Point);
    table.Cells.SetText(1, r, rows[i].Description);
    const double values[] = {R.T[pt], R.P[pt], R.D[pt], R.H[pt], R.S[pt]};
    for (int q = 0; q < 5; ++q) {
      const double v = values[q];
      const bool none = !std::isfinite(v) || v < EconomizerNoValueLimit;
      table.Cells.SetText(2 + q, r, none ? std::string("-") : converters[q]->SIValueToText(v));
    }
  }
  return table;
}

} // namespace fp
