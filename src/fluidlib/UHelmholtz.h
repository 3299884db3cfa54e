#pragma once
// The reduced Helmholtz energy alpha(tau, delta) = alpha0 + alphar of one fluid and its
// derivatives, from which every thermodynamic property follows. The temperature-dependent factors
// of all terms are worked out once per temperature (TTauState), so that a density iteration at
// fixed temperature only redoes the cheap density factors.

#include <memory>
#include <vector>

#include "UFluidFile.h"

namespace frostprops {

// Derivatives in reduced form: D = delta d(alphar)/d(delta), T = tau d(alphar)/d(tau),
// DD = delta^2 d2(alphar)/d(delta)2, TT = tau^2 d2(alphar)/d(tau)2, DT = delta tau d2(alphar)/d(delta)d(tau);
// A0, T0, TT0 the same for the ideal-gas part (its density part is ln(delta)).
struct TAlpha {
  double A0 = 0.0, T0 = 0.0, TT0 = 0.0;
  double Ar = 0.0, D = 0.0, T = 0.0, DD = 0.0, TT = 0.0, DT = 0.0;
};

// Room for the equation of a blend at its own composition: the terms of all its components and
// of the departure functions of their pairs.
constexpr int kMaxSeparableTerms = 160;

struct TTauState {
  // The sums below are written by PrepareTau before anything reads them; a new state is not
  // cleared first (the mixture model makes thousands of them at a time).
  TTauState() {}
  double Tau = 0.0;
  double A0 = 0.0, T0 = 0.0, TT0 = 0.0; // ideal-gas part without ln(delta)
  // Per density class (the exponential terms that share one density factor delta^d exp(-g delta^l),
  // summed) and then per bell-shaped term: n times the tau factor, and that times its first and
  // second reduced logarithmic derivatives.
  double F[kMaxSeparableTerms];
  double Ft[kMaxSeparableTerms];
  double Ftt[kMaxSeparableTerms];
};

// The residual sums of one part of an equation made of several (see below).
struct TPartSums {
  double Ar = 0.0, D = 0.0, T = 0.0, DD = 0.0;
};

class THelmholtz {
public:
  THelmholtz() = default;
  explicit THelmholtz(const TFluidData& data);
  // The residual parts of several equations side by side (the components and departure functions
  // of a mixture, all at the same reduced state), which share the work on the temperature and
  // density factors of their terms but are summed apart; no ideal-gas part.
  explicit THelmholtz(const std::vector<const TFluidData*>& parts);

  void PrepareTau(double tau, TTauState& state) const;
  // The residual part only (the ideal-gas sums of the state are left zero), for the searches that
  // need nothing else.
  void PrepareResidualTau(double tau, TTauState& state) const;
  // Expands every temperature factor over tauLow..tauHigh in series, from which PrepareTau then
  // takes them there: an equation of many terms (a blend's) that is asked at thousands of
  // temperatures. The series agree with the factors worked out term by term to within rounding.
  void TabulateTau(double tauLow, double tauHigh);
  void Evaluate(const TTauState& state, double delta, TAlpha& alpha) const;
  // Only D and DD of alpha, the pressure and its slope, as a density search needs them (the
  // same figures as Evaluate gives).
  void EvaluatePressure(const TTauState& state, double delta, TAlpha& alpha) const;
  // The residual sums of each part (Parts() of them), the same figures as Evaluate gives for the
  // part's equation on its own.
  int Parts() const { return FParts; }
  void EvaluateParts(const TTauState& state, double delta, TPartSums* parts) const;

private:
  struct TExpGroup {
    double G, L;
    int IntL; // L as an integer power, or -1
  };
  // The exponential terms of one density factor delta^d exp(-g delta^l): their tau factors add up
  // once per temperature, so that a density iteration evaluates each factor once.
  struct TDensityClass {
    double D;
    int IntD; // D as an integer power, or -1
    int Group; // index into FGroups
  };
  // A distinct tau factor tau^t exp(-tau^m) of the exponential terms (m = 0: none).
  struct TTauFactor {
    double T, M;
  };

  // The temperature factors of the density classes and of the ideal-gas part in Chebyshev series
  // over pieces of tau: per piece the coefficients of each degree for all Count functions (the
  // classes' F, Ft and Ftt, then A0, T0 and TT0). The bell-shaped terms stay out: the Gaussian
  // ones of some fluids are too narrow in tau for series of this kind.
  struct TTauSeries {
    int Count = 0;
    std::vector<double> Bounds; // piece i spans Bounds[i]..Bounds[i + 1]
    std::vector<double> Coef;
    bool Covers(double tau) const { return tau >= Bounds.front() && tau <= Bounds.back(); }
    // Writes the Count functions at tau, and up to a block of functions more.
    void Evaluate(double tau, double* out) const;
  };

  // PrepareTau term by term, with the ideal-gas part or without it.
  void PrepareTauTerms(double tau, TTauState& state, bool ideal = true) const;
  void PrepareIdeal(double tau, double lnTau, TTauState& state) const;
  void PrepareResidualTerms(double tau, double lnTau, TTauState& state) const;
  void PrepareBell(double tau, double lnTau, TTauState& state) const;
  void DensityFactors(double delta, double* pw, double* groupU, double* e) const;
  // The residual sums at delta: all of them, or D and DD only.
  template <bool All>
  void ResidualSums(const TTauState& state, double delta, TAlpha& alpha) const;
  void AddResidualTerms(const TFluidData& data, int part);
  static void AddNonAnalytic(const std::vector<TNonAnalyticTerm>& terms, double tau, double delta, TAlpha& alpha);

  // Ideal-gas part.
  double FA1 = 0.0, FA2 = 0.0, FLogTau = 0.0;
  std::vector<double> FPowN, FPowT;
  std::vector<double> FPeN, FPeC, FPeD, FPeTheta;

  // Exponential residual terms: coefficient, tau factor and density class of each.
  std::vector<double> FExpN;
  std::vector<int> FExpFactor, FExpClass;
  std::vector<TTauFactor> FFactors;
  std::vector<TDensityClass> FClasses;
  std::vector<int> FClassPart; // the equation each class belongs to
  std::vector<TExpGroup> FGroups;
  // Bell-shaped residual terms, each on its own (they occupy the slots after the classes).
  std::vector<TBellTerm> FBell;
  std::vector<int> FBellIntD; // D as an integer power, or -1
  std::vector<int> FBellPart;
  int FMaxIntD = 0;
  int FMaxIntL = 0;

  std::vector<TNonAnalyticTerm> FNonAnalytic;
  int FParts = 1;
  std::vector<std::vector<TNonAnalyticTerm>> FPartNonAnalytic; // of an equation of several parts

  std::shared_ptr<const TTauSeries> FTauSeries; // none until tabulated; shared by copies
};

} // namespace frostprops
