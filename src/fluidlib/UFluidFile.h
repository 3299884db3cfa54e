#pragma once
// The contents of one fluid file: the constants and coefficients of a published equation of state
// in the Helmholtz energy, its saturation expansions and ancillary equations. Reading checks every
// list and number, so that the calculation never meets a malformed coefficient.

#include <memory>
#include <string>
#include <vector>

namespace frostprops {

// One piece of a piecewise Chebyshev expansion in temperature.
struct TChebyshevPiece {
  double TMin = 0.0;
  double TMax = 0.0;
  std::vector<double> C;
};

// Ancillary equation y(T) = reducing * exp(f * sum n_i theta^t_i) ("exp" form, f = T_r/T when
// TauFactor, else 1) or y(T) = reducing * (1 + sum n_i theta^t_i) ("linear" form), theta = 1 - T/T_r.
struct TAncillaryData {
  bool Present = false;
  bool ExpForm = true;
  bool TauFactor = false;
  double Tr = 0.0;
  double Reducing = 0.0;
  double TMin = 0.0;
  double TMax = 0.0;
  std::vector<double> N;
  std::vector<double> T;
};

// Residual term n delta^d tau^t exp(-g delta^l) exp(-tau^m) (the last factor only when m > 0).
struct TExponentialTerm {
  double N, D, T, G, L, M;
};

// Residual term n delta^d tau^t exp(-eta (delta - epsilon)^2 + tau part), where the tau part is
// -beta (tau - gamma)^2 (Gaussian bell) or 1 / (beta (tau - gamma)^2 + b) (the modified form of the
// ammonia equation, whose file sign of eta is turned round on reading).
struct TBellTerm {
  double N, D, T, Eta, Epsilon, Beta, Gamma, B;
  bool Modified;
};

// Non-analytic critical-region term n Delta^b delta psi.
struct TNonAnalyticTerm {
  double N, SmallA, SmallB, Beta, A, B, C, D;
};

struct TTransportData;

// One pair of components of a blend in the multi-fluid mixture model: the parameters of the reducing
// functions and, where F is not zero, the departure function F * sum n delta^d tau^t exp(-delta^l)
// (the exponential factor only where l > 0).
struct TBinaryPair {
  int I = 0, J = 0; // indices into the blend's components, I < J
  double BetaT = 1.0, GammaT = 1.0, BetaV = 1.0, GammaV = 1.0;
  double F = 0.0;
  std::vector<TExponentialTerm> Departure;
};

struct TFluidData {
  std::string Name;
  bool PseudoPure = false;
  bool Mixture = false; // a blend of the multi-fluid model: Components, MassFractions and Pairs
  std::string EquationSource;

  double MolarMass = 0.0;   // kg/mol
  double GasConstant = 0.0; // J/(mol K)
  double TReducing = 0.0;
  double RhoReducing = 0.0; // mol/m3
  double TCritical = 0.0;
  double PCritical = 0.0;
  double RhoCritical = 0.0; // mol/m3
  double TTriple = 0.0;
  double TMaxEquation = 0.0;
  double PMaxEquation = 0.0;
  bool ReferenceIIR = true; // otherwise the normal boiling point

  // Ideal-gas part: ln(delta) + A1 + A2 tau + LogTau ln(tau) + sum PowN tau^PowT
  //                 + sum PeN ln(PeC + PeD exp(PeTheta tau)).
  double A1 = 0.0;
  double A2 = 0.0;
  double LogTau = 0.0;
  std::vector<double> PowN, PowT;
  std::vector<double> PeN, PeC, PeD, PeTheta;

  std::vector<TExponentialTerm> ExponentialTerms;
  std::vector<TBellTerm> BellTerms;
  std::vector<TNonAnalyticTerm> NonAnalyticTerms;

  // Chebyshev expansions of the saturation curve (pure fluids): pressure in Pa, densities in mol/m3.
  bool HasSuperancillary = false;
  double SaTCritical = 0.0;
  double SaRhoCritical = 0.0;
  std::vector<TChebyshevPiece> SaP, SaRhoL, SaRhoV;

  // Ancillary equations: PSat for pure fluids, PBubble and PDew for pseudo-pure blends.
  TAncillaryData PSat, PBubble, PDew, RhoL, RhoV;

  // Viscosity, thermal conductivity and surface tension (UTransportFile.h); nullptr when the file
  // carries none.
  std::shared_ptr<const TTransportData> Transport;

  // Blends of the multi-fluid model: the pure fluids read from their own files beside the blend's,
  // their mass fractions (adding up to one) and every pair of them.
  std::vector<TFluidData> Components;
  std::vector<double> MassFractions;
  std::vector<TBinaryPair> Pairs;
  // The reference fluid of the blend's transport properties by corresponding states (its own
  // viscosity and conductivity models serve), read from its file beside the blend's; nullptr when
  // the blend's file names none.
  std::shared_ptr<const TFluidData> TransportReference;
};

// Most components a blend may have.
constexpr int kMaxComponents = 8;

// Reads a fluid file; throws std::runtime_error naming the file and the fault when the file is
// missing, damaged or of another format. A blend's file brings the files of its components, which
// lie in the same folder.
TFluidData ReadFluidFile(const std::string& path);

} // namespace frostprops
