#pragma once
// The transport part of a fluid file: the published viscosity and thermal-conductivity models of a
// refrigerant (dilute gas, initial-density and higher-order terms, critical enhancement), the
// corresponding-states models with their reference fluid (also the estimate for fluids without a
// model of their own), the generalized gas-liquid model, and the surface-tension correlation. Units: Pa s, W/(m K), N/m, K, m,
// mol/m3 and kg/m3 as the member names say.

#include <memory>
#include <string>
#include <vector>

#include "UFluidFile.h"

namespace frostprops {

// Dilute-gas viscosity eta0(T).
struct TDiluteViscosity {
  enum class TForm {
    None,
    CollisionIntegral, // C sqrt(M T) / (sigma^2 S*), S* = exp(sum a_i (ln T*)^t_i), M in g/mol, sigma in nm
    KineticTheory,     // Chapman-Enskog with the collision integral of Neufeld et al. (1972)
    PowersOfT,         // factor sum a_i (T/T_r)^t_i
    LaeseckeMuzny      // the rational function of the carbon dioxide reference correlation
  };
  TForm Form = TForm::None;
  double C = 0.0;
  double MolarMass = 0.0; // kg/mol
  double Sigma = 0.0;     // m
  double EpsilonOverK = 0.0;
  double Factor = 0.0;
  double TReducing = 1.0;
  std::vector<double> A, T;
  bool operator==(const TDiluteViscosity&) const = default;
};

// A sum of powers sum a_i (x / x_r)^t_i.
struct TPowerSum {
  double Reducing = 1.0;
  std::vector<double> A, T;
};

// Initial-density term eta0 B*(T*) N_A sigma^3 rho of Rainwater and Friend, B* = sum b_i T*^t_i.
struct TInitialDensity {
  bool Present = false;
  double Sigma = 0.0;
  double EpsilonOverK = 0.0;
  std::vector<double> B, T;
};

// Higher-order (dense-fluid) viscosity.
struct THigherOrderViscosity {
  enum class TForm {
    None,
    // sum a delta^d1 tau^t1 exp(gamma delta^l) + F (1/(delta0 - delta) - 1/delta0),
    // F = sum f delta^d2 tau^t2, delta0 = sum g tau^h / sum p tau^q
    BatschinskiHildebrand,
    LaeseckeMuzny, // eta_tL (c1 Tr rho_r^3 + (rho_r^2 + rho_r^gamma) / (Tr - c2))
    // factor sum a delta^d1 tau^t1 / (1 + sum b delta^d2 tau^t2): the numerator in A, D1, T1, the
    // denominator in F, D2, T2
    Rational
  };
  TForm Form = TForm::None;
  double TReducing = 0.0, RhoReducing = 0.0; // K, mol/m3
  std::vector<double> A, D1, T1, Gamma, L;
  std::vector<double> F, D2, T2;
  std::vector<double> G, H, P, Q;
  double TTriple = 0.0, RhoMassTripleLiquid = 0.0, C1 = 0.0, C2 = 0.0, Exponent = 0.0;
  double Factor = 1.0;
};

// Dilute-gas conductivity lambda0(T).
struct TDiluteConductivity {
  enum class TForm {
    None,
    RatioOfPolynomials, // sum A_i Tr^n_i / sum B_j Tr^m_j, Tr = T/T_r
    InversePolynomial,  // factor sqrt(Tr) / sum L_k Tr^-k
    // factor eta0 (3.75 - f_int (1.5 - cv0/R)): the dilute-gas viscosity eta0 with the Eucken
    // correction for the internal degrees of freedom, cv0 of the ideal gas
    Eucken
  };
  TForm Form = TForm::None;
  double TReducing = 0.0;
  double Factor = 1.0;
  std::vector<double> A, N, B, M;
  TDiluteViscosity Viscosity;
  TPowerSum FInt;
};

// Residual (background) conductivity.
struct TResidualConductivity {
  enum class TForm {
    None,
    Polynomial,           // sum B tau^t delta^d, delta by mass density
    PolynomialExponential // sum A tau^t delta^d exp(-gamma delta^l), delta by molar density
  };
  TForm Form = TForm::None;
  double TReducing = 0.0;
  double RhoReducing = 0.0; // kg/m3 for the polynomial, mol/m3 for the other form
  std::vector<double> B, T, D, Gamma, L;
};

// Critical enhancement of the conductivity.
struct TCriticalConductivity {
  enum class TForm {
    None,
    OlchowySengers, // the simplified crossover model of Olchowy and Sengers
    Tufeu           // the ammonia enhancement of Tufeu et al. (1984)
  };
  TForm Form = TForm::None;
  double R0 = 0.0, Nu = 0.0, Gamma = 0.0, Amplitude = 0.0, Xi0 = 0.0, QD = 0.0, TRef = 0.0;
  double TCritical = 0.0, PCritical = 0.0, RhoCritical = 0.0; // K, Pa, mol/m3 (Tufeu: kg/m3)
  double Lambda = 0.0, Delta = 0.0, AXi = 0.0;
};

// The generalized model of a dilute gas and a liquid weighted by the share of the density:
// ((rho_L - rho)/rho_L)^n gas + (rho/rho_L)^n liquid + peak, the liquid part
// c rho_L^2 / (rho_L - rho) sqrt(T) exp(rho / (rho_L - rho) G / (R T)) with an activation energy G,
// the peak around the critical point peak / (cosh((rho - rho_c)/w_rho) cosh((T - T_c)/w_T)). The gas
// part is the dilute-gas block of the model.
struct TGasLiquid {
  double Exponent = 0.0, Coefficient = 0.0, ActivationEnergy = 0.0, GasConstant = 0.0;
  double RhoLiquid = 0.0; // mol/m3
  double Peak = 0.0, TCritical = 0.0, RhoCritical = 0.0, TWidth = 1.0, RhoWidth = 1.0;
};

struct TReferenceFluid;

// IAPWS-type double sums: f0 = sqrt(Tr) / sum c0_i Tr^-i and f1 = exp(rho_r sum c_ij (1/Tr - 1)^i (rho_r - 1)^j),
// and the critical enhancement with its correlation length from the excess compressibility.
struct TIapwsData {
  double TReducing = 0.0, RhoMassReducing = 0.0, PReducing = 0.0, Factor = 0.0;
  std::vector<double> C0;
  std::vector<std::vector<double>> C;
  double Xi0 = 0.0, Amplitude = 0.0, Nu = 0.0, Gamma = 0.0, TRefFactor = 0.0;
  double QD = 0.0;
  // viscosity: the exponent x_mu and the cut-off qc; conductivity: Lambda and R of the reduced cp
  double XMu = 0.0, QC = 0.0;
  double Lambda = 0.0, GasConstantMass = 0.0;
};

struct TViscosityModel {
  enum class TKind {
    None,
    Terms,          // dilute + initial density + higher order
    Ecs,            // extended corresponding states with a reference fluid
    EntropyScaling, // residual-entropy scaling of Bell and Laesecke
    Iapws,
    GasLiquid // the dilute gas (Dilute) and a liquid weighted by the density
  };
  TKind Kind = TKind::None;
  std::string Source;
  TDiluteViscosity Dilute;
  TInitialDensity Initial;
  THigherOrderViscosity Higher;
  // corresponding states: viscosity shape factor psi(rho / rho_r) and the reference fluid
  TPowerSum Psi;
  std::shared_ptr<const TReferenceFluid> Reference;
  // residual-entropy scaling
  double C = 0.0, XCrossover = 0.0, RhoSrCritical = 0.0;
  std::vector<double> CLiquid, CVapour;
  TIapwsData Iapws;
  TGasLiquid GasLiquid;
};

struct TConductivityModel {
  enum class TKind {
    None,
    Terms, // dilute + residual + critical enhancement
    Ecs,
    Iapws,
    GasLiquid // the dilute gas (Dilute) and a liquid weighted by the density
  };
  TKind Kind = TKind::None;
  std::string Source;
  TDiluteConductivity Dilute;
  TResidualConductivity Residual;
  TCriticalConductivity Critical;
  // corresponding states: the dilute-gas viscosity of the fluid, the Eucken factor f_int(T), the
  // conductivity shape factor and the reference fluid
  TDiluteViscosity DiluteViscosity;
  TPowerSum FInt;
  TPowerSum Psi;
  std::shared_ptr<const TReferenceFluid> Reference;
  TIapwsData Iapws;
  TGasLiquid GasLiquid;
};

// The reference fluid of a corresponding-states model: its residual Helmholtz energy (in Eos, the
// ideal-gas part is not needed) and its background viscosity and conductivity.
struct TReferenceFluid {
  std::string Name;
  TFluidData Eos;
  double TCritical = 0.0, RhoCritical = 0.0;
  TViscosityModel Viscosity;
  TConductivityModel Conductivity;
};

struct TSurfaceTensionData {
  enum class TForm {
    None,
    PowerSum,  // sum a_i (1 - T/T_c)^n_i
    CurlPitzer // corresponding-states estimate from T_c, p_c and the acentric factor
  };
  TForm Form = TForm::None;
  std::string Source;
  double TCritical = 0.0, PCritical = 0.0, Acentric = 0.0;
  std::vector<double> A, N;
};

struct TTransportData {
  TViscosityModel Viscosity;
  TConductivityModel Conductivity;
  TSurfaceTensionData SurfaceTension;
};

} // namespace frostprops
