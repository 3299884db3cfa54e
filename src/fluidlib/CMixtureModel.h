#pragma once
// The multi-fluid mixture model of Kunz and Wagner for the zeotropic blends: the residual Helmholtz
// energy of a blend is the mole-fraction sum of its components' residual parts plus binary
// departure functions, all taken at the reduced temperature and density of the mixture, whose
// reducing temperature and density follow from the composition through the binary parameters
// beta_T, gamma_T, beta_v and gamma_v. The ideal-gas part is that of the components at their own
// reduced state plus the ideal entropy of mixing. This unit evaluates one phase of any composition
// (pressure, fugacities, enthalpy, entropy) for the phase-equilibrium solvers, and writes the
// model at the blend's own composition as one equation of state for the single-phase states.

#include <array>
#include <vector>

#include "UFluidFile.h"
#include "UHelmholtz.h"

namespace frostprops {

using TComposition = std::array<double, kMaxComponents>;

// One phase of a given composition at (T, rho), molar quantities.
struct TPhasePoint {
  double P = 0.0;      // Pa
  double DpDrho = 0.0; // Pa per mol/m3, at fixed temperature and composition
  // ln(f_k / (R T)) = ln(x_k rho) + the residual chemical potential of k over R T: equal in two
  // phases in equilibrium.
  TComposition LnF{};
  double H = 0.0; // J/mol, only when asked for (without the blend's reference offset)
  double S = 0.0; // J/(mol K)
};

// Scratch space of the evaluations of one phase: the temperature factors of the components and
// departure functions, kept while temperature and composition stay the same.
struct TMixtureWork {
  TTauState Tau;
  double T = -1.0;
  TComposition X{};
  double Tr = 0.0, Vr = 0.0;
  TComposition DTr{}, DVr{}; // derivatives by each mole fraction, the others held
};

class TMixtureModel {
public:
  // From the data of a blend file with its components; throws std::runtime_error when the data
  // cannot make a mixture.
  explicit TMixtureModel(const TFluidData& blend);

  int Size() const { return FN; }
  // The blend's mole fractions and molar mass (kg/mol).
  const TComposition& Z() const { return FZ; }
  double MolarMass() const { return FMolarMass; }
  double MolarMassOf(const TComposition& x) const;
  double GasConstant() const { return FR; }
  // Lowest temperature: the components' lowest temperatures weighted by mole fraction.
  double TLowest() const { return FTLowest; }
  double TMaxEquation() const { return FTMax; }
  double PMaxEquation() const { return FPMax; }
  // Reducing temperature (K) and density (mol/m3) of composition x.
  void Reducing(const TComposition& x, double& Tr, double& rhor) const;

  // Properties of one phase of composition x (mole fractions adding up to one) at T and rho
  // (mol/m3); false when the model gives no finite value there.
  bool Evaluate(double T, double rho, const TComposition& x, bool caloric, TMixtureWork& work, TPhasePoint& out) const;
  // Pressure and its density derivative only.
  bool Pressure(double T, double rho, const TComposition& x, TMixtureWork& work, double& p, double& dpdrho) const;

  // Density (mol/m3) of composition x at (T, p) on the liquid or the vapour branch, by Newton's
  // method from guess (or from the ideal gas, or a dense liquid, when guess is not positive).
  bool Density(double T, double p, const TComposition& x, bool liquid, double guess, TMixtureWork& work,
               double& rho) const;

  // Wilson's estimate of the equilibrium ratio y_k/x_k at (T, p), from the components' critical
  // points and acentric factors.
  double WilsonK(int k, double T, double p) const;

  // The model at the blend's own composition as the equation of state of one fluid (constants,
  // ideal-gas and residual terms in the reduced variables of the mixture).
  TFluidData FixedComposition() const;

private:
  struct TComponent {
    THelmholtz Ideal; // at the component's own reduced state
    double Tc = 0.0, Rhoc = 0.0; // reducing temperature and density of the component's equation
    double MolarMass = 0.0;
    double TCrit = 0.0, PCrit = 0.0, Omega = 0.0; // for Wilson's estimate
  };
  struct TPair {
    int I = 0, J = 0;
    double BetaT2 = 1.0, BetaV2 = 1.0; // squares of beta
    double CT = 0.0, CV = 0.0;         // 2 beta gamma times the combining rule of Tc and vc
    double F = 0.0;
    int Departure = -1; // index of its departure function, or none
  };

  // alphar and its reduced derivatives delta d/d delta, tau d/d tau, delta^2 d2/d delta2.
  struct TResidualSums {
    double Ar = 0.0, D = 0.0, T = 0.0, DD = 0.0;
  };

  void PrepareComposition(double T, const TComposition& x, TMixtureWork& work) const;
  // The residual part summed over components and departure functions; ax receives d(alphar)/dx_k
  // at fixed reduced state (the mole fractions taken as independent).
  void ResidualSums(const TMixtureWork& work, double delta, const TComposition& x, TResidualSums& sums,
                    TComposition* ax) const;
  void ReducingWithSlopes(const TComposition& x, double& Tr, double& vr, TComposition* dTr, TComposition* dvr) const;

  int FN = 0;
  double FR = 0.0;
  std::vector<TComponent> FComponents;
  std::vector<TPair> FPairs;
  // The residual parts of the components (part k) and the departure functions (part FN + d), all
  // taken at the mixture's reduced state: one equation of several parts.
  THelmholtz FResidual;
  int FDepartures = 0;
  TComposition FZ{};
  double FMolarMass = 0.0;
  double FTLowest = 0.0, FTMax = 0.0, FPMax = 0.0;

  // The terms kept for FixedComposition().
  std::vector<TFluidData> FComponentData;
  std::vector<TBinaryPair> FPairData;
};

} // namespace frostprops
