#include "properties/CRefrigR744.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace fp {

namespace {

// Equation of state, A1 ... A19, and gamma of its exponential term.
constexpr std::array<double, 19> R744A{
    0.22488558, -137.17965, -14430.214, -2963049.1, -206060390.0,
    4.5554393e-05, 0.07704284, 40.602371, 4.0029509e-07, -0.00039436077,
    1.2115286e-10, 1.0783386e-07, 4.3962336e-11, -36505.545, 19490511.0,
    -2918671800.0, 0.024358627, -37.54653, 11898.141,
};
constexpr double R744Gamma = 5e-06;

// Saturation pressure, F1 ... F8, about Tp = 250 K.
constexpr std::array<double, 8> R744F{
    -6.541261, -0.27914636, -3.4716202, -3.4989637,
    -19.770948, 139.22839, -276.70389, -7051.0251,
};
constexpr double R744Tp = 250.0;

// Saturated-liquid density in kg/m3, D1 ... D6, in powers of (1 - T/TCK)^(1/3).
constexpr std::array<double, 6> R744D{
    464.00009, 679.38129, 1477.6836, -3126.7676, 3639.7656, -1343.7098,
};

// Ideal-gas heat capacity cv0 = G1/T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4 in J/(kg K).
constexpr std::array<double, 8> R744G{
    8726.361, 184.004, 1.914025, -0.001667825, 7.30595e-07, -1.25529e-10,
    0.0, 0.0,
};

// Saturated-liquid viscosity in Pa s: Chebyshev series in x = (t + 10)/40, t in degC.
constexpr std::array<double, 21> MuLiquidCoefficients{
    0.0001314973139, -8.966944295e-05, 7.38149766e-06, -3.630561707e-06,
    -4.990974078e-07, -4.573629338e-07, -2.125718619e-07, -1.184962847e-07,
    -6.47241004e-08, -3.658102371e-08, -2.365823379e-08, -1.605838496e-08,
    -1.169417734e-08, -8.009212922e-09, -1.06548751e-08, -1.099648403e-08,
    -9.861644898e-09, -7.46097393e-09, -8.344510573e-09, -6.341104401e-09,
    -7.826925538e-10,
};

// Saturated-liquid thermal conductivity in W/(m K): polynomial in t (degC).
constexpr std::array<double, 21> CondLiquidCoefficients{
    0.10882226, -0.001292697992, -1.478809081e-05, -1.937258439e-07,
    2.791702862e-07, 9.306811915e-09, -2.38223207e-09, -1.141502849e-10,
    8.584499078e-12, 5.560252964e-13, -1.203165434e-14, -1.307986953e-15,
    -2.634050319e-18, 1.541729626e-18, 2.575022201e-20, -7.627214884e-22,
    -2.567105564e-23, -3.375247366e-26, 7.626767859e-27, 1.125013588e-28,
    5.156935109e-31,
};

// Vapour and supercritical viscosity in Pa s and thermal conductivity in W/(m K): Chebyshev
// expansions of total degree 10 in temperature and pressure, terms ordered by total degree and,
// within one degree, by falling temperature degree.
constexpr std::array<double, 66> MuGasCoefficients{
    0.02375689901, -0.03810767551, 0.03571014976, 0.03522773334,
    -0.07687393192, 0.02753697419, -0.02040536386, 0.05222253881,
    -0.04298891858, 0.01140471752, 0.01403331377, -0.04173270809,
    0.04024812432, -0.02564071542, 0.005351722262, -0.005475919829,
    0.01975305658, -0.02214763146, 0.01605167349, -0.007539686341,
    0.001109356805, 0.002754435549, -0.01162773815, 0.01521751248,
    -0.01302587332, 0.00743781169, -0.00281345209, 0.000339053189,
    -0.0006154511335, 0.003416127793, -0.005367122895, 0.005278788892,
    -0.003380375981, 0.001412544292, -0.0003719643073, 2.80300867e-05,
    0.0002194434427, -0.001440673724, 0.00264881432, -0.003062044918,
    0.002346826737, -0.001215585066, 0.0004222369013, -9.451341958e-05,
    6.182115264e-06, -1.731713651e-05, 0.0001905508014, -0.0004555545402,
    0.0006233739916, -0.0005394922356, 0.00030669687, -0.000114578977,
    2.711593111e-05, -3.687496739e-06, 1.098897462e-07, 4.368185447e-06,
    -5.559940597e-05, 0.0001541058643, -0.0002470022721, 0.0002550177238,
    -0.0001778973437, 8.510816846e-05, -2.760830035e-05, 5.820034894e-06,
    -7.227376662e-07, 2.025429437e-08,
};

constexpr std::array<double, 66> CondGasCoefficients{
    333.1664861, -539.8653911, 504.8434048, 494.4748539,
    -1076.701534, 383.3865675, -289.4835574, 738.8817422,
    -604.597013, 158.9000261, 197.0608748, -584.772534,
    560.5070325, -353.494519, 72.75654881, -77.87463317,
    280.0554927, -311.9622759, 223.8324881, -103.7158999,
    15.00214359, 38.65364381, -162.9356654, 211.9845259,
    -179.6343487, 101.1338037, -37.57133113, 4.429226553,
    -8.776118234, 48.56580009, -75.79595744, 73.77667282,
    -46.57921353, 19.11971012, -4.928828495, 0.3625252313,
    3.067867187, -20.14519629, 36.85839227, -42.20781412,
    31.90761953, -16.23455041, 5.516390376, -1.202368695,
    0.07615499586, -0.2473863147, 2.715833359, -6.452552514,
    8.739543866, -7.456070249, 4.161958751, -1.521050428,
    0.3510252561, -0.04651172078, 0.001362364847, 0.06057848684,
    -0.7721052686, 2.132751428, -3.391357389, 3.458590105,
    -2.372868017, 1.111451156, -0.3512049312, 0.0716871036,
    -0.008558795915, 0.0002261770727,
};

// The number of the last coefficient that the gas transport expansions use (total degree 10).
constexpr int GasTransportLast = 65;

// Chebyshev polynomials T0(z) ... T10(z).
std::array<double, 11> ChebyshevPolynomials(double z) {
  std::array<double, 11> T{};
  T[0] = 1.0;
  T[1] = z;
  for (std::size_t k = 2; k < T.size(); ++k)
    T[k] = 2.0 * z * T[k - 1] - T[k - 2];
  return T;
}

// A two-variable Chebyshev expansion up to the coefficient numbered Last (5, 9, 14, 20, 27, 35, 44,
// 54 or 65 for total degree 2 ... 10) at t in degC and p in bar. From degree 6 up the arguments are
// held to the fitted range, beyond which such an expansion runs away.
double GasTransport(const std::array<double, 66>& C, int Last, double t, double p) {
  int degree = 0;
  while ((degree + 1) * (degree + 2) / 2 - 1 < Last)
    ++degree;
  double x = (t - 19.165) / 68.525;
  double y = (p - 38.5) / 31.5;
  if (Last >= 27) {
    x = std::clamp(x, -1.0, 1.0);
    y = std::clamp(y, -1.0, 1.0);
  }
  const auto Tx = ChebyshevPolynomials(x);
  const auto Ty = ChebyshevPolynomials(y);
  double sum = 0.0;
  int i = 0;
  for (int j = 0; j <= degree; ++j)
    for (int k = j; k >= 0; --k)
      sum += C[i++] * Tx[k] * Ty[j - k];
  return sum;
}

double Celsius(double T) { return T - 273.15; }

double Bar(double P) { return P / 100000.0; }

// The band of the gas transport fit: from its lowest temperature (x = -1) up to its highest
// pressure, and no more than this far above the saturation temperature.
constexpr double GasFitTMin = 273.15 + 19.165 - 68.525;
constexpr double GasFitPMax = 70e5;
constexpr double GasFitSuperheatMax = 55.0;

// The lowest temperature of the saturated-liquid transport fits (x = -1 of the viscosity's series).
constexpr double LiquidFitTMin = 273.15 - 50.0;

// Constants of the wide-range correlations, which work in molar quantities.
constexpr double Pi = 3.14159265358979323846;
constexpr double Avogadro = 6.02214076e23;
constexpr double Boltzmann = 1.380649e-23;
constexpr double MolarGasConstant = 8.314462618;
constexpr double CO2MolarMass = 0.0440098; // kg/mol

// Viscosity after Laesecke and Muzny (2017). Dilute gas: 1.0055 sqrt(T) over a sum of powers and
// exponentials of T, in mPa s.
constexpr std::array<double, 7> MuDiluteA{
    1749.35489318835, -369.069300007128, 5423856.34887691, -2.21283852168356,
    -269503.247933569, 73145.021531826,  5.34368649509278,
};
// Initial density dependence (Rainwater and Friend): the reduced second viscosity virial
// coefficient sum b_i (T/(eps/k))^t_i, scaled by N_A sigma^3.
constexpr double MuSigma = 3.78421e-10;
constexpr double MuEpsilonOverK = 200.76;
constexpr std::array<double, 9> MuInitialB{
    -19.572881, 219.73999, -1015.3226, 2471.0125, -3375.1717, 2491.6597, -787.26086, 14.085455, -0.34664158,
};
constexpr std::array<double, 9> MuInitialT{0.0, -0.25, -0.5, -0.75, -1.0, -1.25, -1.5, -2.5, -5.5};
// Higher densities, reduced by the triple point.
constexpr double MuTripleT = 216.592;
constexpr double MuTripleLiquidDensity = 1178.53;
constexpr double MuC1 = 0.360603235428487;
constexpr double MuC2 = 0.121550806591497;
constexpr double MuGamma = 8.06282737481277;

// Thermal conductivity after Huber et al. (2016): dilute gas, residual conductivity and the simplified
// critical enhancement of Olchowy and Sengers.
constexpr double CondTc = 304.1282;
constexpr double CondRhoc = 467.6;
constexpr double CondPc = 7377300.0;
constexpr std::array<double, 4> CondDiluteL{0.0151874307, 0.028067404, 0.022856419, -0.0074162421};
constexpr std::array<double, 6> CondResidualB1{0.0100128, 0.0560488, -0.081162, 0.0624337, -0.0206336, 0.00253248};
constexpr std::array<double, 6> CondResidualB2{0.00430829, -0.0358563, 0.067148,
                                               -0.0522855, 0.0174571,  -0.00196414};
constexpr double CondR0 = 1.02;
constexpr double CondNu = 0.63;
constexpr double CondGammaExponent = 1.239;
constexpr double CondGammaAmplitude = 0.052;
constexpr double CondXi0 = 1.5e-10;
constexpr double CondQD = 2.5e9;
constexpr double CondTRef = 456.19;

} // namespace

TRefrigR744::TRefrigR744() {
  FInternalNumber = 11;
  FRNumber = "R744";
  FFormula = "CO2";
  FChemicalName = "Carbon dioxide";
  FRefTer = "W. C. Reynolds: Thermodynamic Properties in SI - Graphs, Tables and Computational Equations "
            "for Forty Substances. Department of Mechanical Engineering, Stanford University, 1979.";
  FRefFys = "Thermophysical Properties of Refrigerants. ASHRAE 1976.";
  FGWP = 1.0;
  FCategory = {TCategories::Pure, TCategories::Natural};
  FTCK = 304.21;
  FPCK = 7383400.0;
  FVCK = 0.002155172;
  FTMIN = 216.58;
  FTMax = 1273.15;
  FPMax = 20000000.0;
  FRMOL = 44.01;
  RGas = 8314.3 / 44.01;
  // These offsets put the saturated liquid at 0 degC at 200 kJ/kg and 1 kJ/(kg K).
  FHRef = 400115.1058844;
  FSRef = 2653.2646875;
  FTRef = 216.54;

  A = R744A;
  Gamma = R744Gamma;
  FS = R744F;
  Tp = R744Tp;
  DL = R744D;
  G = R744G;

  FInitDiagramVals.PInitMin = 20.0;
  FInitDiagramVals.PInitMax = 120.0;
  FInitDiagramVals.TInitMax = 100.0;
  FInitDiagramVals.TInitStep = 5.0;
  FInitDiagramVals.TInitNumInt = 10.0;
  FInitDiagramVals.SInitStep = 50.0;
  FInitDiagramVals.HInitStep = 20.0;
  FInitDiagramVals.HInitNumInt = 20.0;
  FInitDiagramVals.HInitNul = 0.0;
  FInitDiagramVals.NumIsochorInit = 12;
  FInitDiagramVals.XDistInit = 0.1;
  FInitDiagramVals.OnlySupHeatInit = false;

  FInitDiagramValsTs.PInitMax = 120.0;
  FInitDiagramValsTs.TInitMin = -20.0;
  FInitDiagramValsTs.TInitMax = 100.0;
  FInitDiagramValsTs.TInitNumInt = 20.0;
  FInitDiagramValsTs.VInitMinFac = 1.0;
  FInitDiagramValsTs.HInitStep = 20.0;
  FInitDiagramValsTs.SInitStep = 100.0;
  FInitDiagramValsTs.SInitNumInt = 100.0;
  FInitDiagramValsTs.SInitNul = 0.0;
  FInitDiagramValsTs.NumIsochorInit = 2;
  FInitDiagramValsTs.NumIsobarInit = 10;
  FInitDiagramValsTs.XDistInit = 0.1;

  FInitDiagramValsHs.HInitStep = 20.0;
  FInitDiagramValsHs.HInitNumInt = 20.0;
  FInitDiagramValsHs.PInitMax = 200.0;
  FInitDiagramValsHs.PInitMin = 5.5;
  FInitDiagramValsHs.TInitMax = 150.0;
  FInitDiagramValsHs.TInitNumInt = 25.0;
  FInitDiagramValsHs.VInitMinFac = 4.0;
  FInitDiagramValsHs.SInitStep = 50.0;
  FInitDiagramValsHs.SInitNumInt = 100.0;
  FInitDiagramValsHs.SInitNul = 0.0;
  FInitDiagramValsHs.NumIsochorInit = 12;
  FInitDiagramValsHs.NumIsobarInit = 4;
  FInitDiagramValsHs.XDistInit = 0.1;
  FInitDiagramValsHs.XMaxInit = 98.0;
  FInitDiagramValsHs.InitFocusSupHeat = true;
}

double TRefrigR744::MuGasTP(double T, double P) const {
  return GasTransport(MuGasCoefficients, GasTransportLast, Celsius(T), Bar(P));
}

double TRefrigR744::CondGasTP(double T, double P) const {
  return GasTransport(CondGasCoefficients, GasTransportLast, Celsius(T), Bar(P));
}

double TRefrigR744::LiquidBelowFits(double T, double (TRefrigR744::*WideRange)(double, double) const) const {
  const double V = VBubT(T);
  if (!(V > 0.0) || !std::isfinite(V))
    return RefrigUndefined;
  return (this->*WideRange)(T, V);
}

double TRefrigR744::MuBubT(double T) const {
  if (T < LiquidFitTMin)
    return LiquidBelowFits(T, &TRefrigR744::MuWideRangeTV);
  // Clenshaw's recurrence; x is not held to [-1, 1] above.
  const double x = (Celsius(T) + 10.0) / 40.0;
  double b1 = 0.0;
  double b2 = 0.0;
  for (int k = 20; k >= 1; --k) {
    const double b = 2.0 * x * b1 - b2 + MuLiquidCoefficients[k];
    b2 = b1;
    b1 = b;
  }
  return MuLiquidCoefficients[0] + x * b1 - b2;
}

double TRefrigR744::CondBubT(double T) const {
  if (T < LiquidFitTMin)
    return LiquidBelowFits(T, &TRefrigR744::CondWideRangeTV);
  const double t = Celsius(T);
  double result = 0.0;
  for (int k = 20; k >= 0; --k)
    result = result * t + CondLiquidCoefficients[k];
  return result;
}

double TRefrigR744::IdealGasIntegral(int Kind, double T) const {
  // cv0 = G1/T + G2 + G3 T + ... + G6 T^4. Kind 1: G1 ln(T/TRef) plus G_i/(i-1) (T^(i-1) - TRef^(i-1))
  // for i = 2 ... 6; kind 2: G2 ln(T/TRef) - G1 (1/T - 1/TRef) plus G_i/(i-2) (T^(i-2) - TRef^(i-2))
  // for i = 3 ... 6. The powers are built up by multiplication: this runs in every enthalpy and
  // entropy evaluation.
  const double logRatio = std::log(T / FTRef);
  double result = Kind == 1 ? G[0] * logRatio : G[1] * logRatio - G[0] * (1.0 / T - 1.0 / FTRef);
  const int first = Kind == 1 ? 2 : 3;
  double tPower = T;
  double refPower = FTRef;
  for (int i = first; i <= 6; ++i) {
    result += G[i - 1] / (i - first + 1) * (tPower - refPower);
    tPower *= T;
    refPower *= FTRef;
  }
  return result;
}

bool TRefrigR744::GasTransportFitValid(double T, double P) const {
  if (T < GasFitTMin || P > GasFitPMax)
    return false;
  // T - 55 K at most the saturation temperature of P. Written with the saturation pressure,
  // which needs no iteration; below the triple point every saturation temperature lies above.
  return PDewT(std::max(T - GasFitSuperheatMax, FTMIN)) <= P;
}

double TRefrigR744::MuWideRangeTV(double T, double V) const {
  const double rho = 1.0 / V;
  const double cbrtT = std::cbrt(T);
  const auto& a = MuDiluteA;
  const double dilute = 1.0055e-3 * std::sqrt(T) /
                        (a[0] + a[1] * std::pow(T, 1.0 / 6.0) + a[2] * std::exp(a[3] * cbrtT) +
                         (a[4] + a[5] * cbrtT) / std::exp(cbrtT) + a[6] * std::sqrt(T));
  double bStar = 0.0;
  const double tStar = T / MuEpsilonOverK;
  for (std::size_t i = 0; i < MuInitialB.size(); ++i)
    bStar += MuInitialB[i] * std::pow(tStar, MuInitialT[i]);
  const double initial = dilute * bStar * Avogadro * MuSigma * MuSigma * MuSigma * rho / CO2MolarMass;
  const double tr = T / MuTripleT;
  const double rr = rho / MuTripleLiquidDensity;
  const double etaTL = std::pow(MuTripleLiquidDensity, 2.0 / 3.0) * std::sqrt(MolarGasConstant * MuTripleT) /
                       (std::pow(CO2MolarMass, 1.0 / 6.0) * std::cbrt(Avogadro));
  const double higher = etaTL * (MuC1 * tr * rr * rr * rr + (rr * rr + std::pow(rr, MuGamma)) / (tr - MuC2));
  return dilute + initial + higher;
}

double TRefrigR744::CondWideRangeTV(double T, double V) const {
  const double rho = 1.0 / V;
  const double tr = T / CondTc;
  double inverse = 0.0;
  for (int k = 3; k >= 0; --k)
    inverse = inverse / tr + CondDiluteL[k];
  const double dilute = 1e-3 * std::sqrt(tr) / inverse;
  double residual = 0.0;
  const double rr = rho / CondRhoc;
  double rrPower = 1.0;
  for (std::size_t i = 0; i < CondResidualB1.size(); ++i) {
    rrPower *= rr;
    residual += (CondResidualB1[i] + CondResidualB2[i] * tr) * rrPower;
  }
  return dilute + residual + CondCriticalEnhancement(T, V);
}

double TRefrigR744::CondCriticalEnhancement(double T, double V) const {
  // The correlation length follows from the excess of the symmetrised compressibility
  // rho (d rho/d p)_T over its value at the reference temperature, where the enhancement has died
  // away; an unstable or a remote state has none.
  const double dPdV = DPDV(T, V);
  const double dPdVRef = DPDV(CondTRef, V);
  if (!(dPdV < 0.0) || !(dPdVRef < 0.0))
    return 0.0;
  const double rho = 1.0 / V;
  // (d rho/d p)_T = -1/(V^2 dP/dV).
  const double drhodp = -1.0 / (V * V * dPdV);
  const double drhodpRef = -1.0 / (V * V * dPdVRef);
  const double dchi = CondPc * rho / (CondRhoc * CondRhoc) * (drhodp - CondTRef / T * drhodpRef);
  if (!(dchi > 0.0))
    return 0.0;
  const double xi = CondXi0 * std::pow(dchi / CondGammaAmplitude, CondNu / CondGammaExponent);
  const double y = CondQD * xi;
  if (!(y > 1e-12))
    return 0.0;
  const double dPdT = DPDT(T, V);
  const double cv = CvGasTV(T, V);
  const double cp = cv - T * dPdT * dPdT / dPdV;
  const double ratio = cv / cp;
  const double omega = 2.0 / Pi * ((1.0 - ratio) * std::atan(y) + ratio * y);
  const double omega0 = 2.0 / Pi * (1.0 - std::exp(-1.0 / (1.0 / y + y * y / 3.0 * std::pow(CondRhoc / rho, 2))));
  return rho * cp * CondR0 * Boltzmann * T / (6.0 * Pi * MuWideRangeTV(T, V) * xi) * (omega - omega0);
}

double TRefrigR744::SigmaBubT(double T) const {
  const double t = Celsius(T);
  return 0.00432960701 - 0.000172716603 * t + 7.84492264e-07 * t * t + 4.81837027e-09 * t * t * t;
}

} // namespace fp
