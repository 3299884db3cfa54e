// Writes the synthetic ejector model files "<module>.bin" that the multi-ejector reads from its
// ejector data folder. They are NOT measurements of any product: each module is a simple physical
// ejector model (below) sampled over the operating range of high-pressure CO2 ejectors and fitted
// with a radial-basis-function model in the block's file layout. The program treats them like
// any other model file; they exist so that the ejector system can be calculated and tested.
//
//   ejector_model_generator <output folder> [<program folder>]
//
// The program folder holds the property library (libfrostprops.so with its fluid files); the
// default is the build's program folder. After writing, every file is read back through the
// block's own reader and compared with the physical model at fresh random states; the figures go
// to standard output.
//
// The physical model of one module (throat area A, best ejector efficiency eta_max):
// - Motive nozzle: homogeneous equilibrium flow of the motive CO2 expanding isentropically from
//   its state (P_m, h_m); the nozzle converts 90 % of the isentropic enthalpy drop into velocity,
//   and the mass flux is the largest of rho(p) sqrt(2 * 0.9 (h_m - h_s(p))) between the suction
//   pressure and P_m (choked flow, or the flux at suction pressure when the nozzle does not
//   choke). Motive flow = A * flux.
// - Entrainment: the ejector efficiency of Elbel and Hrnjak,
//     eta = ER (h(P_o, s_s) - h_s) / (h_m - h(P_o, s_m)),
//   the isentropic work the suction gas receives over the isentropic work the motive gas could
//   give between the same pressures, with eta = eta_max (1 - ((lift - 7 bar) / 12 bar)^2), at
//   least 0.03: best at a lift of 7 bar, falling off towards small and large lifts. Suction flow
//   = ER * motive flow.
// Flows are in kg/h. Outputs 1 (motive flow) and 10 (suction flow) carry the model; outputs 2 to
// 9 are zero.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "equations/CEjector.h"
#include "model/Correlations.h"
#include "model/KqFloatMatrix.h"
#include "model/KqFloatVector.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"

namespace fp {
namespace {

constexpr int Outputs = 10;         // N
constexpr int Inputs = 5;           // P
constexpr int Inner = 2;            // K: the motive and the suction flow
constexpr int Centres = 200;        // M
constexpr int TrainingStates = 3000;
constexpr int CheckStates = 600;
constexpr int KernelKind = 4;       // Gaussian exp(-r^2/S^2)
constexpr double ShapeParameter = 0.8;
constexpr double Ridge = 1e-9;      // relative regularisation of the least-squares fit
constexpr double NozzleEfficiency = 0.9;
constexpr double BestLiftBar = 7.0;
constexpr double LiftSpanBar = 12.0;
constexpr double SmallestEfficiency = 0.03;

struct TModule {
  const char* Name;
  double ThroatDiameterMm;
  double EtaMax;
};
// Throat areas doubling from module to module; larger modules are a little more efficient.
constexpr TModule Modules[] = {
    {"HP1", 1.0, 0.26},
    {"HP2", 1.4, 0.28},
    {"HP3", 2.0, 0.30},
    {"HP4", 2.8, 0.31},
};

// A reproducible uniform generator (the same files on every machine).
class TUniform {
public:
  explicit TUniform(std::uint64_t Seed) : FState(Seed) {}
  double Next(double Low, double High) {
    // splitmix64
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return Low + (High - Low) * static_cast<double>(z >> 11) * 0x1.0p-53;
  }

private:
  std::uint64_t FState;
};

// One operating state of the ejector: motive, suction and outlet.
struct TOperatingState {
  double Pm, Tm, Ps, DTsh, Po;  // Pa, K, Pa, K, Pa
  double hm, hs;                // J/kg
  std::array<double, Inputs> ModelInputs() const { return {Pm / 1e5, hm / 1e3, Ps / 1e5, hs / 1e3, Po / 1e5}; }
};

// What a module does at a state, per unit throat area and per unit of eta_max.
struct TPhysics {
  double MassFlux;    // kg/(m2 s)
  double RatioPerEta; // entrainment ratio / eta_max
};

class TPhysicalEjector {
public:
  explicit TPhysicalEjector(TRefrigWrapper& CO2) : R(CO2), FPSubcritical(CO2.PCK() - 10000.0) {}

  TOperatingState State(double Pm, double Tm, double Ps, double DTsh, double Po) const {
    TOperatingState s{Pm, Tm, Ps, DTsh, Po, 0.0, 0.0};
    s.hm = Single(Pm, Tm).h;
    s.hs = Single(Ps, R.TDewP(Ps) + DTsh).h;
    return s;
  }

  TPhysics At(const TOperatingState& s) const {
    const double sm = Single(s.Pm, s.Tm).s;
    const double ss = Single(s.Ps, R.TDewP(s.Ps) + s.DTsh).s;
    // Mass flux over the nozzle pressure, its largest value between suction and motive pressure.
    auto flux = [&](double p) {
      const TIsentropic e = Isentropic(p, sm);
      return std::sqrt(2.0 * NozzleEfficiency * std::max(0.0, s.hm - e.h)) / e.v;
    };
    constexpr int steps = 48;
    int best = 0;
    double bestFlux = -1.0;
    for (int i = 0; i <= steps; ++i) {
      const double f = flux(s.Ps + (s.Pm - s.Ps) * i / steps);
      if (f > bestFlux) {
        bestFlux = f;
        best = i;
      }
    }
    double lo = s.Ps + (s.Pm - s.Ps) * std::max(0, best - 1) / steps;
    double hi = s.Ps + (s.Pm - s.Ps) * std::min(steps, best + 1) / steps;
    // Golden-section search for the largest flux between the neighbours of the best step.
    for (int i = 0; i < 40; ++i) {
      const double a = lo + (hi - lo) * 0.381966, b = hi - (hi - lo) * 0.381966;
      if (flux(a) < flux(b))
        lo = a;
      else
        hi = b;
    }
    const double massFlux = std::max(bestFlux, flux(0.5 * (lo + hi)));

    const double liftBar = (s.Po - s.Ps) / 1e5;
    const double q = (liftBar - BestLiftBar) / LiftSpanBar;
    const double shape = std::max(SmallestEfficiency, 1.0 - q * q);
    const double motiveWork = s.hm - Isentropic(s.Po, sm).h;
    const double suctionWork = Isentropic(s.Po, ss).h - s.hs;
    return {massFlux, shape * motiveWork / suctionWork};
  }

private:
  struct TSingle {
    double h, s;
  };
  // A single-phase state: the liquid root below the boiling temperature, and above the critical
  // pressure below the critical temperature (the dense fluid there has only that root); the gas
  // root otherwise.
  TSingle Single(double P, double T) const {
    const bool liquid = P < FPSubcritical ? T < R.TBubP(P) : T < R.TCK();
    const double v = R.VTP(T, P, liquid ? 0 : 1);
    return {R.HTV(T, v), R.STV(T, v)};
  }

  struct TIsentropic {
    double h, v;
  };
  // The state at pressure p with entropy s: two-phase mixtures below the critical pressure.
  TIsentropic Isentropic(double p, double s) const {
    if (p < FPSubcritical) {
      const double sl = R.SBubP(p), sv = R.SDewP(p);
      if (s > sl && s < sv) {
        const double x = (s - sl) / (sv - sl);
        return {R.HBubP(p) + x * (R.HDewP(p) - R.HBubP(p)), R.VBubP(p) + x * (R.VDewP(p) - R.VBubP(p))};
      }
    }
    double T = 0.0, v = 0.0;
    R.TVSP(s, p, T, v);
    return {R.HTV(T, v), v};
  }

  TRefrigWrapper& R;
  double FPSubcritical;
};

// A state drawn from the operating range of high-pressure CO2 ejectors: motive gas at 15 to
// 42 degC, its pressure from 8 bar below to 12 bar above the optimum gas-cooler pressure of that
// temperature (within 60 to 120 bar; liquid below the critical pressure), suction at 22 to 38 bar
// with 0 to 12 K superheat, lift 3 to 12 bar.
TOperatingState DrawState(TUniform& U, TRefrigWrapper& R, const TPhysicalEjector& Physics) {
  double Tm = U.Next(288.15, 315.15);
  const double optimumBar = OptimumGasCoolerPressure(Tm - 273.15, 24.0, 1.0, 29.0, 2.6, 0.0);
  const double Pm = std::clamp(optimumBar + U.Next(-8.0, 12.0), 60.0, 120.0) * 1e5;
  if (Pm < R.PCK() - 10000.0)
    Tm = std::min(Tm, R.TBubP(Pm) - 1.0);
  const double Ps = U.Next(22e5, 38e5);
  const double DTsh = U.Next(0.0, 12.0);
  const double Po = Ps + U.Next(3e5, 12e5);
  return Physics.State(Pm, Tm, Ps, DTsh, Po);
}

struct TFittedModel {
  // In file layout.
  std::vector<double> PhiK, Centres, B, UMin, UMax, UnMin, UnMax, UMean, UnMean;
};

double KernelValue(double r2) {
  return KernelKind == 4 ? std::exp(-r2 / (ShapeParameter * ShapeParameter))
                         : 1.0 / std::sqrt(r2 + ShapeParameter * ShapeParameter);
}

// The centres: training states spread by farthest-point sampling in the scaled input space.
std::vector<int> SpreadCentres(const std::vector<std::array<double, Inputs>>& Z) {
  std::vector<int> chosen{0};
  std::vector<double> nearest(Z.size(), 1e300);
  while (static_cast<int>(chosen.size()) < Centres) {
    const auto& last = Z[static_cast<std::size_t>(chosen.back())];
    int farthest = 0;
    for (std::size_t t = 0; t < Z.size(); ++t) {
      double d = 0.0;
      for (int j = 0; j < Inputs; ++j)
        d += (Z[t][j] - last[j]) * (Z[t][j] - last[j]);
      nearest[t] = std::min(nearest[t], d);
      if (nearest[t] > nearest[static_cast<std::size_t>(farthest)])
        farthest = static_cast<int>(t);
    }
    chosen.push_back(farthest);
  }
  return chosen;
}

TFittedModel Fit(const std::vector<std::array<double, Inputs>>& X, const std::vector<std::array<double, Inner>>& Y) {
  const std::size_t T = X.size();
  TFittedModel f;
  // Inputs: mean, then the range of the deviations from it.
  f.UnMean.assign(Inputs, 0.0);
  f.UnMin.assign(Inputs, 1e300);
  f.UnMax.assign(Inputs, -1e300);
  for (const auto& x : X)
    for (int j = 0; j < Inputs; ++j)
      f.UnMean[j] += x[j] / static_cast<double>(T);
  for (const auto& x : X)
    for (int j = 0; j < Inputs; ++j) {
      f.UnMin[j] = std::min(f.UnMin[j], x[j] - f.UnMean[j]);
      f.UnMax[j] = std::max(f.UnMax[j], x[j] - f.UnMean[j]);
    }
  std::vector<std::array<double, Inputs>> Z(T);
  for (std::size_t t = 0; t < T; ++t)
    for (int j = 0; j < Inputs; ++j)
      Z[t][j] = ((X[t][j] - f.UnMean[j]) - f.UnMin[j]) / (f.UnMax[j] - f.UnMin[j]);

  // Outputs 1 and 10 scaled the same way; the others are zero.
  constexpr std::array<int, Inner> outputOf{0, 9};
  f.UMean.assign(Outputs, 0.0);
  f.UMin.assign(Outputs, 0.0);
  f.UMax.assign(Outputs, 0.0);
  std::vector<std::array<double, Inner>> scaled(T);
  for (int k = 0; k < Inner; ++k) {
    const int n = outputOf[k];
    double mean = 0.0, lo = 1e300, hi = -1e300;
    for (const auto& y : Y)
      mean += y[k] / static_cast<double>(T);
    for (const auto& y : Y) {
      lo = std::min(lo, y[k] - mean);
      hi = std::max(hi, y[k] - mean);
    }
    f.UMean[n] = mean;
    f.UMin[n] = lo;
    f.UMax[n] = hi;
    for (std::size_t t = 0; t < T; ++t)
      scaled[t][k] = ((Y[t][k] - mean) - lo) / (hi - lo);
  }
  // PHI_K as stored: K rows of N, row k picks output outputOf[k].
  f.PhiK.assign(Inner * Outputs, 0.0);
  for (int k = 0; k < Inner; ++k)
    f.PhiK[static_cast<std::size_t>(k * Outputs + outputOf[k])] = 1.0;

  const std::vector<int> centres = SpreadCentres(Z);
  f.Centres.clear();
  for (int c : centres)
    for (int j = 0; j < Inputs; ++j)
      f.Centres.push_back(Z[static_cast<std::size_t>(c)][j]);

  // Least squares with a little ridge: (A'A + lambda I) w = A'y for both outputs.
  TMatrix normal(Centres, Centres);
  TMatrix rhs(Centres, Inner);
  std::vector<double> row(Centres);
  for (std::size_t t = 0; t < T; ++t) {
    for (int i = 0; i < Centres; ++i) {
      double r2 = 0.0;
      for (int j = 0; j < Inputs; ++j) {
        const double d = Z[t][j] - f.Centres[static_cast<std::size_t>(i * Inputs + j)];
        r2 += d * d;
      }
      row[i] = KernelValue(r2);
    }
    for (int a = 0; a < Centres; ++a) {
      for (int b = 0; b < Centres; ++b)
        normal.AddToElement(a + 1, b + 1, row[a] * row[b]);
      for (int k = 0; k < Inner; ++k)
        rhs.AddToElement(a + 1, k + 1, row[a] * scaled[t][k]);
    }
  }
  double trace = 0.0;
  for (int a = 1; a <= Centres; ++a)
    trace += normal.GetValue(a, a);
  for (int a = 1; a <= Centres; ++a)
    normal.AddToElement(a, a, Ridge * trace / Centres);
  const IKqFloatMatrix weights = MultiplyKqFloatMatrices(*normal.Inverted(), rhs);
  // B as stored: M rows of K.
  f.B.clear();
  for (int i = 1; i <= Centres; ++i)
    for (int k = 1; k <= Inner; ++k)
      f.B.push_back(weights->GetValue(i, k));
  return f;
}

void WriteModel(const std::filesystem::path& File, const TFittedModel& f) {
  std::ofstream out(File, std::ios::binary | std::ios::trunc);
  for (std::int32_t v : {Outputs, Centres, Inputs, Inner, KernelKind})
    WriteKqInt32(out, v);
  const double smp = ShapeParameter;
  for (const std::vector<double>* block : {&f.PhiK, &f.Centres, &f.B, &f.UMin, &f.UMax, &f.UnMin, &f.UnMax})
    WriteKqFloats(out, *block);
  WriteKqFloats(out, std::span<const double>(&smp, 1));
  for (const std::vector<double>* block : {&f.UMean, &f.UnMean})
    WriteKqFloats(out, *block);
  if (!out.flush())
    throw EFrostplannerError("Cannot write " + File.string());
}

int Run(const std::filesystem::path& OutFolder, const std::string& ProgramFolder) {
  SetProgramFolder(ProgramFolder);
  TRefrigWrapperList service;
  if (!service.AserepEquations().Loaded()) {
    std::fprintf(stderr, "No property library %s in %s\n", AserepLibraryFileName, ProgramFolder.c_str());
    return 1;
  }
  TRefrigWrapperHandle co2 = service.CreateRefrigerantWrapper();
  co2->SetRNumber("R744");
  TPhysicalEjector physics(*co2);

  TUniform draw(20240516);
  std::vector<TOperatingState> training, check;
  std::vector<TPhysics> trainingPhysics, checkPhysics;
  for (int t = 0; t < TrainingStates + CheckStates; ++t) {
    const TOperatingState s = DrawState(draw, *co2, physics);
    (t < TrainingStates ? training : check).push_back(s);
    (t < TrainingStates ? trainingPhysics : checkPhysics).push_back(physics.At(s));
  }

  std::filesystem::create_directories(OutFolder);
  std::printf("At 90 bar/35 degC motive, 28 bar suction with 5 K superheat, 35 bar outlet; the fit against the\n"
              "physical model at %d fresh states: motive flow error mean / max, entrainment ratio error mean / max.\n",
              CheckStates);
  std::printf("module  throat   motive flow  ratio     motive flow        ratio\n");
  for (const TModule& module : Modules) {
    const double area = std::numbers::pi / 4.0 * std::pow(module.ThroatDiameterMm * 1e-3, 2);
    auto flows = [&](const TPhysics& p) {
      const double motive = area * p.MassFlux * 3600.0;
      return std::array<double, Inner>{motive, motive * module.EtaMax * p.RatioPerEta};
    };
    std::vector<std::array<double, Inputs>> X;
    std::vector<std::array<double, Inner>> Y;
    for (std::size_t t = 0; t < training.size(); ++t) {
      X.push_back(training[t].ModelInputs());
      Y.push_back(flows(trainingPhysics[t]));
    }
    const std::filesystem::path file = OutFolder / (std::string(module.Name) + ".bin");
    WriteModel(file, Fit(X, Y));

    // Read back through the block's reader and compare at the check states.
    TEjectorBinModel model;
    model.LoamParameters(file.string());
    model.SetCount(1);
    // The motive flow relative to the physical model's, the entrainment ratio as a difference
    // (the suction flow falls to a few per cent of the motive flow at large lifts).
    double worstMotive = 0.0, meanMotive = 0.0, worstRatio = 0.0, meanRatio = 0.0;
    for (std::size_t t = 0; t < check.size(); ++t) {
      const TOperatingState& s = check[t];
      const std::array<double, Inner> expected = flows(checkPhysics[t]);
      double motive = 0.0, suction = 0.0;
      model.CalcMassFlows(motive, suction, s.Pm, s.hm, s.Ps, s.hs, s.Po);
      const double motiveError = std::fabs(motive - expected[0]) / expected[0];
      const double ratioError = std::fabs(suction / motive - expected[1] / expected[0]);
      worstMotive = std::max(worstMotive, motiveError);
      meanMotive += motiveError / static_cast<double>(check.size());
      worstRatio = std::max(worstRatio, ratioError);
      meanRatio += ratioError / static_cast<double>(check.size());
    }
    const std::array<double, Inner> rating = flows(physics.At(physics.State(90e5, 308.15, 28e5, 5.0, 35e5)));
    std::printf("%-6s  %4.1f mm  %7.1f kg/h  ER %.3f   %5.2f %% / %5.2f %%    %.3f / %.3f\n", module.Name,
                module.ThroatDiameterMm, rating[0], rating[1] / rating[0], 100.0 * meanMotive, 100.0 * worstMotive,
                meanRatio, worstRatio);
  }
  return 0;
}

} // namespace
} // namespace fp

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output folder> [<program folder>]\n", argv[0]);
    return 2;
  }
  try {
    return fp::Run(argv[1], argc == 3 ? argv[2] : FP_GENERATOR_PROGRAM_DIR);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
