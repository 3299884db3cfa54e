// Viscosity, thermal conductivity and surface tension of the property library: the published
// verification values of the water formulations, the values engineers look up for R134a and
// ammonia, ethane and R23 from their published correlations, the corresponding-states mapping onto
// a reference fluid, the estimate of a missing surface-tension correlation, and the answers at the
// edges (two-phase states, the critical point).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

using TOneArg = int16_t (*)(const char*, double, double*);
using TTwoArg = int16_t (*)(const char*, double, double, double*);

// The property at (T, rho) through the (T, v) entry point; NAN on an error.
double AtTRho(TTwoArg f, const char* fluid, double T, double rho) {
  double r = 0.0;
  return f(fluid, T, 1.0 / rho, &r) == 0 ? r : NAN;
}

// Verification values of IAPWS R12-08 (viscosity, Tables 4 and 5, in uPa s) and R15-11 (thermal
// conductivity, Tables 4 and 5, in mW/(m K)), the near-critical ones with the critical terms.
TEST(Transport, WaterReproducesTheVerificationValuesOfTheIapwsFormulations) {
  TFluidFolderScope folder;
  struct TCase {
    double T, Rho, Expected;
  };
  const TCase viscosity[] = {{298.15, 998.0, 889.735100},   {298.15, 1200.0, 1437.649467}, {373.15, 1000.0, 307.883622},
                             {433.15, 1.0, 14.538324},      {433.15, 1000.0, 217.685358},  {873.15, 1.0, 32.619287},
                             {873.15, 100.0, 35.802262},    {873.15, 600.0, 77.430195},    {1173.15, 1.0, 44.217245},
                             {1173.15, 100.0, 47.640433},   {1173.15, 400.0, 64.154608},   {647.35, 122.0, 25.520677},
                             {647.35, 222.0, 31.337589},    {647.35, 272.0, 36.228143},    {647.35, 322.0, 42.961579},
                             {647.35, 372.0, 45.688204},    {647.35, 422.0, 49.436256}};
  for (const TCase& c : viscosity)
    EXPECT_NEAR(AtTRho(ILK_Visc_V_v, "R718", c.T, c.Rho) * 1e6, c.Expected, 1e-7 * c.Expected)
        << "viscosity at " << c.T << " K, " << c.Rho << " kg/m3";
  const TCase conductivity[] = {{298.15, 998.0, 607.712868},  {298.15, 1200.0, 799.038144}, {647.35, 1.0, 51.9298924},
                                {647.35, 122.0, 130.922885},  {647.35, 222.0, 367.787459},  {647.35, 272.0, 757.959776},
                                {647.35, 322.0, 1443.75556},  {647.35, 372.0, 650.319402},  {647.35, 422.0, 448.883487},
                                {647.35, 750.0, 600.961346}};
  for (const TCase& c : conductivity)
    EXPECT_NEAR(AtTRho(ILK_lambda_V_v, "R718", c.T, c.Rho) * 1e3, c.Expected, 1e-7 * c.Expected)
        << "conductivity at " << c.T << " K, " << c.Rho << " kg/m3";
}

// Ethane (Friend, Ingham and Ely 1991) and R23 (Shan, Penoncello and Jacobsen 2000) at saturation,
// against an independent evaluation of the published correlations, given to five digits.
TEST(Transport, EthaneAndR23FollowTheirPublishedCorrelations) {
  TFluidFolderScope folder;
  struct TCase {
    const char* Fluid;
    double T;
    bool Liquid;
    double Viscosity, Conductivity; // uPa s, W/(m K); 0: no reference value
  };
  const TCase cases[] = {{"R170", 200.0, true, 138.22, 0.0},
                         {"R170", 300.0, false, 14.023, 0.0},
                         {"R23", 200.0, true, 265.32, 0.12754},
                         {"R23", 295.0, false, 20.604, 0.026892}};
  for (const TCase& c : cases) {
    double eta = 0.0, lambda = 0.0;
    if (c.Liquid) {
      ASSERT_EQ(ILK_Visc_L(c.Fluid, c.T, &eta), 0) << c.Fluid;
      ASSERT_EQ(ILK_lambda_L(c.Fluid, c.T, &lambda), 0) << c.Fluid;
    } else {
      // The saturated vapour: just below the dew pressure, on the vapour side.
      double p = 0.0;
      ASSERT_EQ(ILK_p_D(c.Fluid, c.T, &p), 0) << c.Fluid;
      ASSERT_EQ(ILK_Visc_V(c.Fluid, c.T, p * (1.0 - 1e-9), &eta), 0) << c.Fluid;
      ASSERT_EQ(ILK_lambda_V(c.Fluid, c.T, p * (1.0 - 1e-9), &lambda), 0) << c.Fluid;
    }
    const char* phase = c.Liquid ? " K liquid" : " K vapour";
    EXPECT_NEAR(eta * 1e6, c.Viscosity, 2e-4 * c.Viscosity) << c.Fluid << " " << c.T << phase;
    if (c.Conductivity > 0.0) {
      EXPECT_NEAR(lambda, c.Conductivity, 2e-4 * c.Conductivity) << c.Fluid << " " << c.T << phase;
    }
  }
}

// Four-point Lagrange interpolation in a column of the sat rows (every 5 K) or of the single rows
// of one temperature (over pressure).
double Interpolate(const std::vector<TRow>& rows, const std::string& kind, double T, const std::string& xColumn,
                   double x, const std::string& column) {
  std::vector<std::pair<double, double>> points;
  for (const TRow& row : rows)
    if (row.Kind == kind && (kind == "sat" || std::abs(row["T_K"] - T) < 1e-6) && std::isfinite(row[column]))
      points.emplace_back(row[xColumn], row[column]);
  std::sort(points.begin(), points.end(),
            [&](auto a, auto b) { return std::abs(a.first - x) < std::abs(b.first - x); });
  if (points.size() < 4)
    return NAN;
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    double w = points[i].second;
    for (int j = 0; j < 4; ++j)
      if (j != i)
        w *= (x - points[j].first) / (points[i].first - points[j].first);
    sum += w;
  }
  return sum;
}

class TransportReference : public testing::Test {
protected:
  std::vector<TRow> Table(const char* fluid) { return ReadTable(FluidReferenceTable(fluid)); }
  TFluidFolderScope FFolder;
};

// The values a refrigeration engineer checks first: R134a's saturated liquid at 0 C and its vapour
// at 1 bar and 20 C, against the reference table interpolated to those states.
TEST_F(TransportReference, R134aAtZeroCelsiusAndItsVapourAtOneBar) {
  const auto rows = Table("R134a");
  ASSERT_FALSE(rows.empty()) << "the reference table of R134a holds no rows";
  const double T0 = 273.15;
  double muL = 0.0, kL = 0.0, muV = 0.0;
  ASSERT_EQ(ILK_Visc_L("R134a", T0, &muL), 0);
  ASSERT_EQ(ILK_lambda_L("R134a", T0, &kL), 0);
  ASSERT_EQ(ILK_Visc_V("R134a", 293.15, 1e5, &muV), 0);
  const double refMuL = Interpolate(rows, "sat", 0.0, "T_K", T0, "mu_liq");
  const double refKL = Interpolate(rows, "sat", 0.0, "T_K", T0, "k_liq");
  const double refMuV = Interpolate(rows, "single", 293.15, "p_Pa", 1e5, "mu");
  EXPECT_NEAR(muL, refMuL, 0.01 * refMuL) << "saturated-liquid viscosity at 0 C";
  EXPECT_NEAR(kL, refKL, 0.01 * refKL) << "saturated-liquid conductivity at 0 C";
  EXPECT_NEAR(muV, refMuV, 0.01 * refMuV) << "vapour viscosity at 1 bar, 20 C";
}

// Ammonia's liquid conductivity over the range of industrial plants.
TEST_F(TransportReference, AmmoniaLiquidConductivityFromMinus40ToPlus40Celsius) {
  const auto rows = Table("R717");
  ASSERT_FALSE(rows.empty()) << "the reference table of R717 holds no rows";
  int compared = 0;
  for (const TRow& row : rows) {
    const double T = row["T_K"];
    if (row.Kind != "sat" || T < 233.15 - 1e-9 || T > 313.15 + 1e-9)
      continue;
    double k = 0.0;
    ASSERT_EQ(ILK_lambda_L("R717", T, &k), 0) << T;
    EXPECT_NEAR(k, row["k_liq"], 0.01 * row["k_liq"]) << T << " K";
    ++compared;
  }
  EXPECT_EQ(compared, 16) << "rows every 5 K from 235 K to 310 K";
}

// A fluid whose reference fluid is itself with its reducing temperature and density scaled has
// the conformal state T0 = 0.95 T, rho0 = 1.05 rho exactly; the corresponding-states viscosity
// then follows from the reference's own viscosity there, scaled by sqrt(f M / M0) h^(-2/3).
TEST(Transport, CorrespondingStatesMapOntoTheConformalStateOfTheReference) {
  TempDir dir;
  auto fluid = nlohmann::json::parse(ReadFileBytes(FluidFolder() / "R134a.ref"));
  auto donor = nlohmann::json::parse(ReadFileBytes(FluidFolder() / "R11.ref"));
  auto reference = donor["transport"]["viscosity"]["reference"];
  ASSERT_EQ(reference["name"], "R134a");
  reference["reducing"]["T"] = 0.95 * reference["reducing"]["T"].get<double>();
  reference["reducing"]["rhomolar"] = 1.05 * reference["reducing"]["rhomolar"].get<double>();
  nlohmann::json model = {{"model", "ecs"},
                          {"dilute", fluid["transport"]["viscosity"]["dilute"]},
                          {"psi", {{"rhomolar_r", 1.0}, {"a", {1.0}}, {"t", {0.0}}}},
                          {"reference", reference}};
  fluid["transport"]["viscosity"] = model;
  WriteFileBytes(dir / "Scaled.ref", fluid.dump());
  WriteFileBytes(dir / "R134a.ref", ReadFileBytes(FluidFolder() / "R134a.ref"));
  TFluidFolderScope folder(dir.Path());

  const double scale = std::sqrt(1.0 / 0.95) * std::pow(1.05, -2.0 / 3.0);
  auto dilute = [](double T) { return AtTRho(ILK_Visc_V_v, "R134a", T, 1e-6); };
  struct TState {
    double T, Rho;
    const char* What;
  } states[] = {{280.0, 1290.0, "compressed liquid"},
                {250.0, 1380.0, "cold compressed liquid"},
                {300.0, 5.0, "dilute vapour"},
                {400.0, 100.0, "supercritical gas"},
                {420.0, 600.0, "dense supercritical fluid"}};
  for (const TState& s : states) {
    const double t0 = 0.95 * s.T, rho0 = 1.05 * s.Rho;
    const double expected = dilute(s.T) + scale * (AtTRho(ILK_Visc_V_v, "R134a", t0, rho0) - dilute(t0));
    ASSERT_TRUE(std::isfinite(expected)) << s.What;
    EXPECT_NEAR(AtTRho(ILK_Visc_V_v, "Scaled", s.T, s.Rho), expected, 1e-8 * expected) << s.What;
  }
}

// A fluid without a surface-tension correlation gets the corresponding-states estimate: for R134a
// it lies within 15 % of the fluid's own correlation.
TEST(Transport, EstimatedSurfaceTensionComesCloseToTheCorrelation) {
  TempDir dir;
  auto fluid = nlohmann::json::parse(ReadFileBytes(FluidFolder() / "R134a.ref"));
  fluid["surface_tension"] = {{"form", "curl_pitzer"},
                              {"source", "test"},
                              {"T_c", fluid["critical"]["T"]},
                              {"p_c", fluid["critical"]["p"]},
                              {"acentric", 0.32684}};
  WriteFileBytes(dir / "Estimated.ref", fluid.dump());
  WriteFileBytes(dir / "R134a.ref", ReadFileBytes(FluidFolder() / "R134a.ref"));
  TFluidFolderScope folder(dir.Path());
  for (double T : {220.0, 250.0, 273.15, 300.0, 330.0, 360.0}) {
    double own = 0.0, estimate = 0.0;
    ASSERT_EQ(ILK_sigma_L("R134a", T, &own), 0);
    ASSERT_EQ(ILK_sigma_L("Estimated", T, &estimate), 0);
    EXPECT_NEAR(estimate, own, 0.15 * own) << T << " K";
  }
}

// The (T, v) entry points give what the (T, p) ones give at the same state; a two-phase state has
// no viscosity or conductivity.
TEST(Transport, StatesFromTemperatureAndVolumeAgreeAndTwoPhaseStatesAreRefused) {
  TFluidFolderScope folder;
  struct TCase {
    const char* Fluid;
    double T, P;
  } cases[] = {{"R134a", 260.0, 1e6},  {"R134a", 330.0, 2e5},  {"R410A", 300.0, 1e5}, {"R410A", 250.0, 3e6},
               {"R32", 280.0, 2e6},    {"R32", 360.0, 1e6},    {"R744", 240.0, 5e6},  {"R744", 310.0, 1e7},
               {"R1233zdE", 300.0, 1e6}};
  for (const TCase& c : cases) {
    double v = 0.0, mu = 0.0, k = 0.0, muV = 0.0, kV = 0.0;
    ASSERT_EQ(ILK_V_V(c.Fluid, c.T, c.P, &v), 0) << c.Fluid;
    ASSERT_EQ(ILK_Visc_V(c.Fluid, c.T, c.P, &mu), 0) << c.Fluid;
    ASSERT_EQ(ILK_lambda_V(c.Fluid, c.T, c.P, &k), 0) << c.Fluid;
    ASSERT_EQ(ILK_Visc_V_v(c.Fluid, c.T, v, &muV), 0) << c.Fluid;
    ASSERT_EQ(ILK_lambda_V_v(c.Fluid, c.T, v, &kV), 0) << c.Fluid;
    EXPECT_NEAR(muV, mu, 1e-9 * mu) << c.Fluid << " " << c.T << " K";
    EXPECT_NEAR(kV, k, 1e-9 * k) << c.Fluid << " " << c.T << " K";
  }
  double vL = 0.0, vV = 0.0, p = 0.0, r = 0.0;
  ASSERT_EQ(ILK_V_L("R134a", 280.0, &vL), 0);
  ASSERT_EQ(ILK_p_D("R134a", 280.0, &p), 0);
  ASSERT_EQ(ILK_V_V("R134a", 280.0, p, &vV), 0);
  EXPECT_EQ(ILK_Visc_V_v("R134a", 280.0, 0.5 * (vL + vV), &r), ILK_ERR_TWO_PHASE);
  EXPECT_EQ(r, kMissing);
  EXPECT_EQ(ILK_lambda_V_v("R134a", 280.0, 0.5 * (vL + vV), &r), ILK_ERR_TWO_PHASE);
  // Inside the glide of a blend no single phase exists at (T, p).
  double pBubble = 0.0, pDew = 0.0;
  ASSERT_EQ(ILK_p_B("R407C", 280.0, &pBubble), 0);
  ASSERT_EQ(ILK_p_D("R407C", 280.0, &pDew), 0);
  EXPECT_EQ(ILK_Visc_V("R407C", 280.0, 0.5 * (pBubble + pDew), &r), ILK_ERR_TWO_PHASE);
  EXPECT_EQ(ILK_lambda_V("R407C", 280.0, 0.5 * (pBubble + pDew), &r), ILK_ERR_TWO_PHASE);
}

// Every fluid file answers along its saturation curve, from 0.6 T_c (or its lowest temperature) to
// near the critical point, whatever its models: own correlations, corresponding states, residual-
// entropy scaling or the estimates; the liquid is more viscous and conducts better than the vapour.
TEST(Transport, EveryFluidAnswersAlongItsSaturationCurve) {
  TFluidFolderScope folder;
  int fluids = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FluidFolder())) {
    if (entry.path().extension() != ".ref")
      continue;
    ++fluids;
    const std::string name = entry.path().stem().string();
    const char* n = name.c_str();
    double tc = 0.0, tMin = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc) | ILK_tfreez(n, &tMin), 0) << name;
    const double t0 = std::max(tMin, 0.6 * tc);
    for (int i = 0; i <= 10; ++i) {
      const double T = t0 + (0.98 * tc - t0) * i / 10.0;
      double p = 0.0, muL = 0.0, kL = 0.0, muV = 0.0, kV = 0.0, sigma = 0.0;
      ASSERT_EQ(ILK_p_D(n, T, &p), 0) << name << " " << T;
      EXPECT_EQ(ILK_Visc_L(n, T, &muL), 0) << name << " " << T;
      EXPECT_EQ(ILK_lambda_L(n, T, &kL), 0) << name << " " << T;
      EXPECT_EQ(ILK_Visc_V(n, T, p, &muV), 0) << name << " " << T;
      EXPECT_EQ(ILK_lambda_V(n, T, p, &kV), 0) << name << " " << T;
      EXPECT_EQ(ILK_sigma_L(n, T, &sigma), 0) << name << " " << T;
      EXPECT_GT(muV, 0.0) << name << " " << T;
      EXPECT_GT(kV, 0.0) << name << " " << T;
      EXPECT_GT(muL, muV) << name << " " << T;
      EXPECT_GT(kL, kV) << name << " " << T;
      EXPECT_GT(sigma, 0.0) << name << " " << T;
    }
  }
  EXPECT_GE(fluids, 50);
}

// The surface tension falls with temperature to (nearly) zero at the critical point and is not
// defined beyond it or below the equation's range.
TEST(Transport, SurfaceTensionVanishesAtTheCriticalPoint) {
  TFluidFolderScope folder;
  for (const char* fluid : {"R134a", "R410A", "R717", "R13", "R1233zdE"}) {
    double tc = 0.0, tMin = 0.0, sigma = 0.0, previous = 1.0;
    ASSERT_EQ(ILK_tc(fluid, &tc), 0);
    ASSERT_EQ(ILK_tfreez(fluid, &tMin), 0);
    for (int i = 0; i <= 20; ++i) {
      const double T = tMin + (tc - tMin) * i / 20.0;
      ASSERT_EQ(ILK_sigma_L(fluid, T, &sigma), 0) << fluid << " " << T;
      // The correlation's critical temperature may lie just below the equation's.
      if (previous > 0.0)
        EXPECT_LT(sigma, previous) << fluid << " " << T;
      else
        EXPECT_EQ(sigma, 0.0) << fluid << " " << T;
      previous = sigma;
    }
    // A blend's correlation may end a few hundredths of a kelvin above its critical point.
    EXPECT_LT(sigma, 1e-5) << fluid << " at the critical point";
    EXPECT_EQ(ILK_sigma_L(fluid, tc + 1.0, &sigma), ILK_ERR_RANGE) << fluid;
    EXPECT_EQ(ILK_sigma_L(fluid, tMin - 1.0, &sigma), ILK_ERR_RANGE) << fluid;
  }
}

} // namespace
} // namespace fp::test
