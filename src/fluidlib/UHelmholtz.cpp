#include "UHelmholtz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "UChebyshev.h"
#include "UVectorExp.h"

namespace frostprops {

namespace {

constexpr int kMaxIntPower = 24;

// The series of the temperature factors: degree, the tolerance of their last coefficients against
// the largest value of each factor on a piece, and the narrowest piece as a fraction of the range.
constexpr int kTauDegree = 12;
constexpr int kTauBlock = 4;
constexpr int kTauBlockSize = kTauBlock * (kTauDegree + 1);
constexpr int kTauBlockGroup = 4;
constexpr double kTauTolerance = 1e-14;
constexpr double kTauMinWidth = 1e-4;
constexpr int kTauEvaluations = 20000;
constexpr int kTauScan = 64;
constexpr double kTauFloor = 1e-6;

// The series of g adjoining blocks at the Chebyshev polynomials t, two functions to an SSE2
// register: written out in registers, where the compiler otherwise keeps the sums in memory.
using TPair = double __attribute__((vector_size(16)));
constexpr int kPairs = kTauBlock / 2;

template <int g>
[[gnu::always_inline]] inline void SumBlocks(const double* c, const double* t, double* out) {
  TPair acc[g][kPairs];
#pragma GCC unroll 8
  for (int j = 0; j < g; ++j)
#pragma GCC unroll 2
    for (int h = 0; h < kPairs; ++h)
      std::memcpy(&acc[j][h], c + j * kTauBlockSize + 2 * h, sizeof(TPair));
  for (int k = 1; k <= kTauDegree; ++k) {
    const TPair tk = {t[k], t[k]};
#pragma GCC unroll 8
    for (int j = 0; j < g; ++j)
#pragma GCC unroll 2
      for (int h = 0; h < kPairs; ++h) {
        TPair ck;
        std::memcpy(&ck, c + j * kTauBlockSize + k * kTauBlock + 2 * h, sizeof(TPair));
        acc[j][h] += ck * tk;
      }
  }
#pragma GCC unroll 8
  for (int j = 0; j < g; ++j)
#pragma GCC unroll 2
    for (int h = 0; h < kPairs; ++h)
      std::memcpy(out + j * kTauBlock + 2 * h, &acc[j][h], sizeof(TPair));
}

int AsSmallInteger(double x) {
  if (x >= 0.0 && x <= kMaxIntPower && x == std::floor(x))
    return static_cast<int>(x);
  return -1;
}

} // namespace

THelmholtz::THelmholtz(const TFluidData& data)
    : FA1(data.A1), FA2(data.A2), FLogTau(data.LogTau), FPowN(data.PowN), FPowT(data.PowT), FPeN(data.PeN),
      FPeC(data.PeC), FPeD(data.PeD), FPeTheta(data.PeTheta), FNonAnalytic(data.NonAnalyticTerms) {
  AddResidualTerms(data, 0);
}

THelmholtz::THelmholtz(const std::vector<const TFluidData*>& parts) : FParts(static_cast<int>(parts.size())) {
  for (int p = 0; p < FParts; ++p) {
    AddResidualTerms(*parts[p], p);
    FPartNonAnalytic.push_back(parts[p]->NonAnalyticTerms);
  }
}

void THelmholtz::AddResidualTerms(const TFluidData& data, int part) {
  if (FExpN.size() + FBell.size() + data.ExponentialTerms.size() + data.BellTerms.size() >
      static_cast<std::size_t>(kMaxSeparableTerms))
    throw std::runtime_error("too many residual terms");
  // Index of the entry equal to value, appended when there is none yet.
  auto indexOf = [](auto& list, const auto& value, auto&& same) {
    for (std::size_t k = 0; k < list.size(); ++k)
      if (same(list[k], value))
        return static_cast<int>(k);
    list.push_back(value);
    return static_cast<int>(list.size()) - 1;
  };
  for (const TExponentialTerm& term : data.ExponentialTerms) {
    const double g = term.G > 0.0 ? term.G : 0.0;
    const double l = g > 0.0 ? term.L : 0.0;
    const double m = term.M > 0.0 ? term.M : 0.0;
    const int group = indexOf(FGroups, TExpGroup{g, l, AsSmallInteger(l)},
                              [](const TExpGroup& a, const TExpGroup& b) { return a.G == b.G && a.L == b.L; });
    FMaxIntL = std::max(FMaxIntL, FGroups[group].IntL);
    const int intD = AsSmallInteger(term.D);
    FMaxIntD = std::max(FMaxIntD, intD);
    FExpN.push_back(term.N);
    FExpFactor.push_back(indexOf(FFactors, TTauFactor{term.T, m},
                                 [](const TTauFactor& a, const TTauFactor& b) { return a.T == b.T && a.M == b.M; }));
    // A class of its own part: the parts are summed apart.
    int cls = -1;
    for (std::size_t k = 0; k < FClasses.size() && cls < 0; ++k)
      if (FClasses[k].D == term.D && FClasses[k].Group == group && FClassPart[k] == part)
        cls = static_cast<int>(k);
    if (cls < 0) {
      FClasses.push_back({term.D, intD, group});
      FClassPart.push_back(part);
      cls = static_cast<int>(FClasses.size()) - 1;
    }
    FExpClass.push_back(cls);
  }
  for (const TBellTerm& term : data.BellTerms) {
    FBell.push_back(term);
    FBellPart.push_back(part);
    FBellIntD.push_back(AsSmallInteger(term.D));
    FMaxIntD = std::max(FMaxIntD, FBellIntD.back());
  }
}

void THelmholtz::PrepareTau(double tau, TTauState& s) const {
  if (!FTauSeries || !FTauSeries->Covers(tau)) {
    PrepareTauTerms(tau, s);
    return;
  }
  const int classes = static_cast<int>(FClasses.size());
  double v[3 * kMaxSeparableTerms + 3 + kTauBlock];
  FTauSeries->Evaluate(tau, v);
  s.Tau = tau;
  std::copy(v, v + classes, s.F);
  std::copy(v + classes, v + 2 * classes, s.Ft);
  std::copy(v + 2 * classes, v + 3 * classes, s.Ftt);
  s.A0 = v[3 * classes];
  s.T0 = v[3 * classes + 1];
  s.TT0 = v[3 * classes + 2];
  if (!FBell.empty())
    PrepareBell(tau, std::log(tau), s);
}

void THelmholtz::TTauSeries::Evaluate(double tau, double* out) const {
  const int pieces = static_cast<int>(Bounds.size()) - 1;
  const int i = std::clamp(static_cast<int>(std::upper_bound(Bounds.begin() + 1, Bounds.end() - 1, tau) -
                                            (Bounds.begin() + 1)),
                           0, pieces - 1);
  const double lo = Bounds[i], hi = Bounds[i + 1];
  const double y = (2.0 * tau - (hi + lo)) / (hi - lo);
  double t[kTauDegree + 1];
  t[0] = 1.0;
  t[1] = y;
  for (int k = 2; k <= kTauDegree; ++k)
    t[k] = 2.0 * y * t[k - 1] - t[k - 2];
  // The functions go in blocks of kTauBlock, whose coefficients of one degree lie side by side, so
  // that the sums of a block go together; kTauBlockGroup blocks are summed side by side, so that
  // each addition need not wait for the one before it (each sum still adds its degrees in order).
  const int blocks = (Count + kTauBlock - 1) / kTauBlock;
  const double* c = Coef.data() + static_cast<std::size_t>(i) * blocks * kTauBlockSize;
  int b = 0;
  for (; b + kTauBlockGroup <= blocks; b += kTauBlockGroup, c += kTauBlockGroup * kTauBlockSize)
    SumBlocks<kTauBlockGroup>(c, t, out + b * kTauBlock);
  for (; b < blocks; ++b, c += kTauBlockSize)
    SumBlocks<1>(c, t, out + b * kTauBlock);
}

void THelmholtz::TabulateTau(double tauLow, double tauHigh) {
  FTauSeries.reset();
  if (!(tauHigh > tauLow) || !(tauLow > 0.0))
    return;
  const int classes = static_cast<int>(FClasses.size());
  const int count = 3 * classes + 3;
  auto values = [&](double tau, std::vector<double>& out) {
    TTauState s;
    PrepareTauTerms(tau, s);
    std::copy(s.F, s.F + classes, out.begin());
    std::copy(s.Ft, s.Ft + classes, out.begin() + classes);
    std::copy(s.Ftt, s.Ftt + classes, out.begin() + 2 * classes);
    out[3 * classes] = s.A0;
    out[3 * classes + 1] = s.T0;
    out[3 * classes + 2] = s.TT0;
    return std::all_of(out.begin(), out.end(), [](double x) { return std::isfinite(x); });
  };
  // Each function need only be followed to the tolerance of its largest size over the range.
  std::vector<double> floors(count, 0.0), v(count);
  for (int i = 0; i <= kTauScan; ++i) {
    if (!values(tauLow + (tauHigh - tauLow) * i / kTauScan, v))
      return;
    for (int f = 0; f < count; ++f)
      floors[f] = std::max(floors[f], kTauFloor * std::abs(v[f]));
  }
  const std::vector<std::vector<TChebyshevPiece>> pieces =
      FitChebyshevPieces(values, count, tauLow, tauHigh, kTauDegree, kTauTolerance, kTauMinWidth * (tauHigh - tauLow),
                         kTauEvaluations, &floors);
  if (pieces.empty())
    return;
  auto series = std::make_shared<TTauSeries>();
  series->Count = count;
  const std::size_t n = pieces[0].size();
  const int blocks = (count + kTauBlock - 1) / kTauBlock;
  series->Coef.assign(n * blocks * kTauBlockSize, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    series->Bounds.push_back(pieces[0][i].TMin);
    for (int f = 0; f < count; ++f)
      for (int k = 0; k <= kTauDegree; ++k)
        series->Coef[(i * blocks + f / kTauBlock) * kTauBlockSize + k * kTauBlock + f % kTauBlock] = pieces[f][i].C[k];
  }
  series->Bounds.push_back(pieces[0][n - 1].TMax);
  FTauSeries = std::move(series);
}

void THelmholtz::PrepareResidualTau(double tau, TTauState& s) const {
  if (FTauSeries && FTauSeries->Covers(tau))
    PrepareTau(tau, s);
  else
    PrepareTauTerms(tau, s, false);
}

void THelmholtz::PrepareTauTerms(double tau, TTauState& s, bool ideal) const {
  s.Tau = tau;
  const double lnTau = std::log(tau);
  if (ideal)
    PrepareIdeal(tau, lnTau, s);
  else
    s.A0 = s.T0 = s.TT0 = 0.0;
  PrepareResidualTerms(tau, lnTau, s);
}

[[gnu::always_inline]] inline void THelmholtz::PrepareIdeal(double tau, double lnTau, TTauState& s) const {
  double a0 = FA1 + FA2 * tau + FLogTau * lnTau;
  double t0 = FA2 * tau + FLogTau;
  double tt0 = -FLogTau;
  for (std::size_t i = 0; i < FPowN.size(); ++i) {
    double t = FPowT[i];
    double v = FPowN[i] * std::exp(t * lnTau);
    a0 += v;
    t0 += t * v;
    tt0 += t * (t - 1.0) * v;
  }
  for (std::size_t i = 0; i < FPeN.size(); ++i) {
    double theta = FPeTheta[i];
    double e = std::exp(theta * tau);
    double q = FPeC[i] + FPeD[i] * e;
    double r = FPeD[i] * theta * e / q; // d ln(q)/d tau
    a0 += FPeN[i] * std::log(q);
    t0 += FPeN[i] * tau * r;
    tt0 += FPeN[i] * tau * tau * FPeC[i] * FPeD[i] * theta * theta * e / (q * q);
  }
  s.A0 = a0;
  s.T0 = t0;
  s.TT0 = tt0;
}

[[gnu::always_inline]] inline void THelmholtz::PrepareResidualTerms(double tau, double lnTau, TTauState& s) const {
  // Residual terms: F = n f(tau), Ft = tau dF/dtau, Ftt = tau^2 d2F/dtau2, from the logarithmic
  // derivative A = tau d ln f/d tau and B = tau dA/dtau: Ft = F A, Ftt = F (A^2 - A + B). Each
  // distinct tau factor is worked out once; the exponential terms add into their density class.
  const int factors = static_cast<int>(FFactors.size());
  double f[kMaxSeparableTerms], fa[kMaxSeparableTerms], fc[kMaxSeparableTerms];
  for (int k = 0; k < factors; ++k) {
    const double t = FFactors[k].T, m = FFactors[k].M;
    double a, b;
    if (m > 0.0) {
      const double tm = std::exp(m * lnTau);
      f[k] = std::exp(t * lnTau - tm);
      a = t - m * tm;
      b = -m * m * tm;
    } else {
      f[k] = t == 0.0 ? 1.0 : std::exp(t * lnTau);
      a = t;
      b = 0.0;
    }
    fa[k] = a;
    fc[k] = a * a - a + b;
  }
  const int classes = static_cast<int>(FClasses.size());
  for (int c = 0; c < classes; ++c)
    s.F[c] = s.Ft[c] = s.Ftt[c] = 0.0;
  for (std::size_t i = 0; i < FExpN.size(); ++i) {
    const int k = FExpFactor[i], c = FExpClass[i];
    const double v = FExpN[i] * f[k];
    s.F[c] += v;
    s.Ft[c] += v * fa[k];
    s.Ftt[c] += v * fc[k];
  }
  PrepareBell(tau, lnTau, s);
}

// The bell-shaped terms, each on its own in the slots after the density classes.
void THelmholtz::PrepareBell(double tau, double lnTau, TTauState& s) const {
  const std::size_t classes = FClasses.size();
  const int bells = static_cast<int>(FBell.size());
  double e[kMaxSeparableTerms], a[kMaxSeparableTerms], b[kMaxSeparableTerms];
  for (int k = 0; k < bells; ++k) {
    const TBellTerm& term = FBell[k];
    const double t = term.T, y = tau - term.Gamma, beta = term.Beta;
    if (term.Modified) {
      const double q = beta * y * y + term.B;
      e[k] = t * lnTau + 1.0 / q;
      a[k] = t - 2.0 * beta * tau * y / (q * q);
      b[k] = -2.0 * beta * tau * (y + tau) / (q * q) + 8.0 * beta * beta * tau * tau * y * y / (q * q * q);
    } else {
      e[k] = t * lnTau - beta * y * y;
      a[k] = t - 2.0 * beta * tau * y;
      b[k] = -2.0 * beta * tau * (y + tau);
    }
  }
  ExpAll(e, bells);
  for (int k = 0; k < bells; ++k) {
    const std::size_t i = classes + k;
    const double v = FBell[k].N * e[k];
    s.F[i] = v;
    s.Ft[i] = v * a[k];
    s.Ftt[i] = v * (a[k] * a[k] - a[k] + b[k]);
  }
}

// The integer powers of delta shared by all terms, exp(-g delta^l) once per distinct (g, l), and
// the Gaussian factor exp(-eta (delta - epsilon)^2) of each bell-shaped term (in e, the groups'
// first, then the bells'). The exponentials are all worked out here, side by side, before the
// sums: the sums stay in registers, where each call of exp between their terms would make the
// compiler keep them in memory.
void THelmholtz::DensityFactors(double delta, double* pw, double* groupU, double* e) const {
  int maxPow = FMaxIntD > FMaxIntL ? FMaxIntD : FMaxIntL;
  pw[0] = 1.0;
  for (int k = 1; k <= maxPow; ++k)
    pw[k] = pw[k - 1] * delta;
  const std::size_t groups = FGroups.size();
  for (std::size_t k = 0; k < groups; ++k) {
    const TExpGroup& g = FGroups[k];
    if (g.G == 0.0) {
      groupU[k] = 0.0;
    } else {
      const double dl = g.IntL >= 0 ? pw[g.IntL] : std::pow(delta, g.L);
      groupU[k] = g.G * dl;
    }
    e[k] = -groupU[k];
  }
  for (std::size_t k = 0; k < FBell.size(); ++k) {
    const double x = delta - FBell[k].Epsilon;
    e[groups + k] = -FBell[k].Eta * x * x;
  }
  ExpAll(e, static_cast<int>(groups + FBell.size()));
}

void THelmholtz::Evaluate(const TTauState& s, double delta, TAlpha& out) const {
  out.A0 = std::log(delta) + s.A0;
  out.T0 = s.T0;
  out.TT0 = s.TT0;
  ResidualSums<true>(s, delta, out);
  if (!FNonAnalytic.empty())
    AddNonAnalytic(FNonAnalytic, s.Tau, delta, out);
}

void THelmholtz::EvaluatePressure(const TTauState& s, double delta, TAlpha& out) const {
  if (!FNonAnalytic.empty())
    Evaluate(s, delta, out);
  else
    ResidualSums<false>(s, delta, out);
}

void THelmholtz::EvaluateParts(const TTauState& s, double delta, TPartSums* out) const {
  double pw[kMaxIntPower + 1], groupU[kMaxSeparableTerms], groupE[2 * kMaxSeparableTerms];
  DensityFactors(delta, pw, groupU, groupE);
  const double* bellE = groupE + FGroups.size();
  for (int p = 0; p < FParts; ++p)
    out[p] = TPartSums{};
  // As ResidualSums does for the whole equation, each part in the order of its own terms. (The
  // walk over the terms is written out in both: folded into one routine, the compiler keeps the
  // sums of the whole equation in memory, and every state of every fluid takes a few percent
  // longer.)
  auto addTerm = [&](std::size_t i, int part, double dv, double a, double c) {
    TPartSums& o = out[part];
    double f = s.F[i] * dv;
    o.D += f * a;
    o.DD += f * c;
    o.Ar += f;
    o.T += s.Ft[i] * dv;
  };
  const std::size_t classes = FClasses.size();
  for (std::size_t c = 0; c < classes; ++c) {
    const TDensityClass& dc = FClasses[c];
    double dd = dc.IntD >= 0 ? pw[dc.IntD] : std::pow(delta, dc.D);
    double l = FGroups[dc.Group].L;
    double u = groupU[dc.Group];
    double a = dc.D - l * u;
    addTerm(c, FClassPart[c], dd * groupE[dc.Group], a, a * a - a - l * l * u);
  }
  for (std::size_t k = 0; k < FBell.size(); ++k) {
    const TBellTerm& term = FBell[k];
    double x = delta - term.Epsilon;
    double eta = term.Eta;
    double dd = FBellIntD[k] >= 0 ? pw[FBellIntD[k]] : std::pow(delta, term.D);
    double a = term.D - 2.0 * eta * delta * x;
    addTerm(classes + k, FBellPart[k], dd * bellE[k], a, a * a - a - 2.0 * eta * delta * (x + delta));
  }
  for (int p = 0; p < FParts; ++p) {
    if (FPartNonAnalytic[p].empty())
      continue;
    TAlpha a;
    a.Ar = out[p].Ar;
    a.D = out[p].D;
    a.T = out[p].T;
    a.DD = out[p].DD;
    AddNonAnalytic(FPartNonAnalytic[p], s.Tau, delta, a);
    out[p] = {a.Ar, a.D, a.T, a.DD};
  }
}

template <bool All>
void THelmholtz::ResidualSums(const TTauState& s, double delta, TAlpha& out) const {
  double pw[kMaxIntPower + 1], groupU[kMaxSeparableTerms], groupE[2 * kMaxSeparableTerms];
  DensityFactors(delta, pw, groupU, groupE);
  const double* bellE = groupE + FGroups.size();

  double ar = 0.0, ad = 0.0, at = 0.0, add = 0.0, att = 0.0, adt = 0.0;
  // Slot i with density factor dv, A = delta d ln(dv)/d delta and C = A^2 - A + delta dA/d delta.
  auto addTerm = [&](std::size_t i, double dv, double a, double c) {
    double f = s.F[i] * dv;
    ad += f * a;
    add += f * c;
    if constexpr (All) {
      ar += f;
      at += s.Ft[i] * dv;
      att += s.Ftt[i] * dv;
      adt += s.Ft[i] * dv * a;
    }
  };
  const std::size_t classes = FClasses.size();
  for (std::size_t c = 0; c < classes; ++c) {
    const TDensityClass& dc = FClasses[c];
    double dd = dc.IntD >= 0 ? pw[dc.IntD] : std::pow(delta, dc.D);
    double l = FGroups[dc.Group].L;
    double u = groupU[dc.Group];
    double a = dc.D - l * u;
    addTerm(c, dd * groupE[dc.Group], a, a * a - a - l * l * u);
  }
  for (std::size_t k = 0; k < FBell.size(); ++k) {
    const TBellTerm& term = FBell[k];
    double x = delta - term.Epsilon;
    double eta = term.Eta;
    double dd = FBellIntD[k] >= 0 ? pw[FBellIntD[k]] : std::pow(delta, term.D);
    double a = term.D - 2.0 * eta * delta * x;
    addTerm(classes + k, dd * bellE[k], a, a * a - a - 2.0 * eta * delta * (x + delta));
  }
  out.D = ad;
  out.DD = add;
  if constexpr (All) {
    out.Ar = ar;
    out.T = at;
    out.TT = att;
    out.DT = adt;
  }
}

// The non-analytic terms of the carbon dioxide and water equations, n Delta^b delta psi with
// theta = (1 - tau) + A ((delta - 1)^2)^(1/(2 beta)), Delta = theta^2 + B ((delta - 1)^2)^a,
// psi = exp(-C (delta - 1)^2 - D (tau - 1)^2); derivatives as published with the equations.
void THelmholtz::AddNonAnalytic(const std::vector<TNonAnalyticTerm>& terms, double tau, double delta, TAlpha& out) {
  double dm1 = delta - 1.0;
  // The derivatives hold a removable 0/0 at delta = 1; step off it by a negligible amount.
  if (std::abs(dm1) < 1e-10) {
    dm1 = dm1 < 0.0 ? -1e-10 : 1e-10;
    delta = 1.0 + dm1;
  }
  double dm1sq = dm1 * dm1;
  double tm1 = tau - 1.0;
  for (const TNonAnalyticTerm& k : terms) {
    double a = k.SmallA, b = k.SmallB, beta = k.Beta;
    double theta = (1.0 - tau) + k.A * std::pow(dm1sq, 1.0 / (2.0 * beta));
    double Delta = theta * theta + k.B * std::pow(dm1sq, a);
    double psi = std::exp(-k.C * dm1sq - k.D * tm1 * tm1);

    double pA = std::pow(dm1sq, 1.0 / (2.0 * beta) - 1.0);
    double dDelta_d = dm1 * (k.A * theta * 2.0 / beta * pA + 2.0 * k.B * a * std::pow(dm1sq, a - 1.0));
    double d2Delta_d2 =
        1.0 / dm1 * dDelta_d +
        dm1sq * (4.0 * k.B * a * (a - 1.0) * std::pow(dm1sq, a - 2.0) +
                 2.0 * k.A * k.A / (beta * beta) * pA * pA +
                 k.A * theta * 4.0 / beta * (1.0 / (2.0 * beta) - 1.0) * std::pow(dm1sq, 1.0 / (2.0 * beta) - 2.0));

    double Db = std::pow(Delta, b);
    double Db1 = std::pow(Delta, b - 1.0);
    double Db2 = std::pow(Delta, b - 2.0);
    double dDb_d = b * Db1 * dDelta_d;
    double d2Db_d2 = b * (Db1 * d2Delta_d2 + (b - 1.0) * Db2 * dDelta_d * dDelta_d);
    double dDb_t = -2.0 * theta * b * Db1;
    double d2Db_t2 = 2.0 * b * Db1 + 4.0 * theta * theta * b * (b - 1.0) * Db2;
    double d2Db_dt = -k.A * b * 2.0 / beta * Db1 * dm1 * pA - 2.0 * theta * b * (b - 1.0) * Db2 * dDelta_d;

    double psi_d = -2.0 * k.C * dm1 * psi;
    double psi_dd = (2.0 * k.C * dm1sq - 1.0) * 2.0 * k.C * psi;
    double psi_t = -2.0 * k.D * tm1 * psi;
    double psi_tt = (2.0 * k.D * tm1 * tm1 - 1.0) * 2.0 * k.D * psi;
    double psi_dt = 4.0 * k.C * k.D * dm1 * tm1 * psi;

    double n = k.N;
    double ar = n * Db * delta * psi;
    double ar_d = n * (Db * (psi + delta * psi_d) + dDb_d * delta * psi);
    double ar_dd = n * (Db * (2.0 * psi_d + delta * psi_dd) + 2.0 * dDb_d * (psi + delta * psi_d) + d2Db_d2 * delta * psi);
    double ar_t = n * delta * (dDb_t * psi + Db * psi_t);
    double ar_tt = n * delta * (d2Db_t2 * psi + 2.0 * dDb_t * psi_t + Db * psi_tt);
    double ar_dt = n * (Db * (psi_t + delta * psi_dt) + delta * dDb_d * psi_t + dDb_t * (psi + delta * psi_d) +
                        d2Db_dt * delta * psi);

    out.Ar += ar;
    out.D += delta * ar_d;
    out.DD += delta * delta * ar_dd;
    out.T += tau * ar_t;
    out.TT += tau * tau * ar_tt;
    out.DT += delta * tau * ar_dt;
  }
}

} // namespace frostprops
