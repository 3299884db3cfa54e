#include "UHelmholtz.h"

#include <cmath>
#include <stdexcept>

namespace frostprops {

namespace {

constexpr int kMaxIntPower = 24;

int AsSmallInteger(double x) {
  if (x >= 0.0 && x <= kMaxIntPower && x == std::floor(x))
    return static_cast<int>(x);
  return -1;
}

} // namespace

THelmholtz::THelmholtz(const TFluidData& data)
    : FA1(data.A1), FA2(data.A2), FLogTau(data.LogTau), FPowN(data.PowN), FPowT(data.PowT), FPeN(data.PeN),
      FPeC(data.PeC), FPeD(data.PeD), FPeTheta(data.PeTheta), FNonAnalytic(data.NonAnalyticTerms) {
  FExpCount = static_cast<int>(data.ExponentialTerms.size());
  FBellCount = static_cast<int>(data.BellTerms.size());
  if (FExpCount + FBellCount > kMaxSeparableTerms)
    throw std::runtime_error("too many residual terms");
  auto addCommon = [&](double n, double d, double t, double m) {
    FN.push_back(n);
    FD.push_back(d);
    FIntD.push_back(AsSmallInteger(d));
    if (FIntD.back() > FMaxIntD)
      FMaxIntD = FIntD.back();
    FT.push_back(t);
    FM.push_back(m);
  };
  for (const TExponentialTerm& term : data.ExponentialTerms) {
    addCommon(term.N, term.D, term.T, term.M);
    double g = term.G > 0.0 ? term.G : 0.0;
    double l = g > 0.0 ? term.L : 0.0;
    int group = -1;
    for (std::size_t k = 0; k < FGroups.size(); ++k)
      if (FGroups[k].G == g && FGroups[k].L == l)
        group = static_cast<int>(k);
    if (group < 0) {
      FGroups.push_back({g, l, AsSmallInteger(l)});
      if (FGroups.back().IntL > FMaxIntL)
        FMaxIntL = FGroups.back().IntL;
      group = static_cast<int>(FGroups.size()) - 1;
    }
    FGroup.push_back(group);
  }
  for (const TBellTerm& term : data.BellTerms) {
    addCommon(term.N, term.D, term.T, 0.0);
    FEta.push_back(term.Eta);
    FEpsilon.push_back(term.Epsilon);
    FBeta.push_back(term.Beta);
    FGamma.push_back(term.Gamma);
    FB.push_back(term.B);
    FModified.push_back(term.Modified ? 1 : 0);
  }
}

void THelmholtz::PrepareTau(double tau, TTauState& s) const {
  s.Tau = tau;
  const double lnTau = std::log(tau);

  // Ideal-gas part.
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

  // Residual terms: F = n f(tau), Ft = tau dF/dtau, Ftt = tau^2 d2F/dtau2, from the logarithmic
  // derivative A = tau d ln f/d tau and B = tau dA/dtau: Ft = F A, Ftt = F (A^2 - A + B).
  for (int i = 0; i < FExpCount; ++i) {
    double t = FT[i];
    double m = FM[i];
    double f, a, b;
    if (m > 0.0) {
      double tm = std::exp(m * lnTau);
      f = FN[i] * std::exp(t * lnTau - tm);
      a = t - m * tm;
      b = -m * m * tm;
    } else {
      f = t == 0.0 ? FN[i] : FN[i] * std::exp(t * lnTau);
      a = t;
      b = 0.0;
    }
    s.F[i] = f;
    s.Ft[i] = f * a;
    s.Ftt[i] = f * (a * a - a + b);
  }
  for (int k = 0; k < FBellCount; ++k) {
    int i = FExpCount + k;
    double t = FT[i];
    double y = tau - FGamma[k];
    double beta = FBeta[k];
    double f, a, b;
    if (FModified[k]) {
      double q = beta * y * y + FB[k];
      f = FN[i] * std::exp(t * lnTau + 1.0 / q);
      a = t - 2.0 * beta * tau * y / (q * q);
      b = -2.0 * beta * tau * (y + tau) / (q * q) + 8.0 * beta * beta * tau * tau * y * y / (q * q * q);
    } else {
      f = FN[i] * std::exp(t * lnTau - beta * y * y);
      a = t - 2.0 * beta * tau * y;
      b = -2.0 * beta * tau * (y + tau);
    }
    s.F[i] = f;
    s.Ft[i] = f * a;
    s.Ftt[i] = f * (a * a - a + b);
  }
}

void THelmholtz::Evaluate(const TTauState& s, double delta, TAlpha& out) const {
  out.A0 = std::log(delta) + s.A0;
  out.T0 = s.T0;
  out.TT0 = s.TT0;

  // Integer powers of delta shared by all terms.
  double pw[kMaxIntPower + 1];
  int maxPow = FMaxIntD > FMaxIntL ? FMaxIntD : FMaxIntL;
  pw[0] = 1.0;
  for (int k = 1; k <= maxPow; ++k)
    pw[k] = pw[k - 1] * delta;

  // exp(-g delta^l) once per distinct (g, l).
  double groupU[kMaxSeparableTerms];
  double groupE[kMaxSeparableTerms];
  for (std::size_t k = 0; k < FGroups.size(); ++k) {
    const TExpGroup& g = FGroups[k];
    if (g.G == 0.0) {
      groupU[k] = 0.0;
      groupE[k] = 1.0;
      continue;
    }
    double dl = g.IntL >= 0 ? pw[g.IntL] : std::pow(delta, g.L);
    groupU[k] = g.G * dl;
    groupE[k] = std::exp(-groupU[k]);
  }

  double ar = 0.0, ad = 0.0, at = 0.0, add = 0.0, att = 0.0, adt = 0.0;
  // Term i with density factor dv, A = delta d ln(dv)/d delta and C = A^2 - A + delta dA/d delta.
  auto addTerm = [&](int i, double dv, double a, double c) {
    double f = s.F[i] * dv;
    ar += f;
    ad += f * a;
    add += f * c;
    at += s.Ft[i] * dv;
    att += s.Ftt[i] * dv;
    adt += s.Ft[i] * dv * a;
  };
  for (int i = 0; i < FExpCount; ++i) {
    int g = FGroup[i];
    double dd = FIntD[i] >= 0 ? pw[FIntD[i]] : std::pow(delta, FD[i]);
    double l = FGroups[g].L;
    double u = groupU[g];
    double a = FD[i] - l * u;
    addTerm(i, dd * groupE[g], a, a * a - a - l * l * u);
  }
  for (int k = 0; k < FBellCount; ++k) {
    int i = FExpCount + k;
    double x = delta - FEpsilon[k];
    double eta = FEta[k];
    double dd = FIntD[i] >= 0 ? pw[FIntD[i]] : std::pow(delta, FD[i]);
    double a = FD[i] - 2.0 * eta * delta * x;
    addTerm(i, dd * std::exp(-eta * x * x), a, a * a - a - 2.0 * eta * delta * (x + delta));
  }
  out.Ar = ar;
  out.D = ad;
  out.T = at;
  out.DD = add;
  out.TT = att;
  out.DT = adt;
  if (!FNonAnalytic.empty())
    AddNonAnalytic(s.Tau, delta, out);
}

// The non-analytic terms of the carbon dioxide and water equations, n Delta^b delta psi with
// theta = (1 - tau) + A ((delta - 1)^2)^(1/(2 beta)), Delta = theta^2 + B ((delta - 1)^2)^a,
// psi = exp(-C (delta - 1)^2 - D (tau - 1)^2); derivatives as published with the equations.
void THelmholtz::AddNonAnalytic(double tau, double delta, TAlpha& out) const {
  double dm1 = delta - 1.0;
  // The derivatives hold a removable 0/0 at delta = 1; step off it by a negligible amount.
  if (std::abs(dm1) < 1e-10) {
    dm1 = dm1 < 0.0 ? -1e-10 : 1e-10;
    delta = 1.0 + dm1;
  }
  double dm1sq = dm1 * dm1;
  double tm1 = tau - 1.0;
  for (const TNonAnalyticTerm& k : FNonAnalytic) {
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
