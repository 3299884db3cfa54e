// The library as the program loads it: the shared object in the program folder with its 44 entry
// points and nothing else visible, the fluid folder beside it, and the entry points that have no
// model behind them answering with an error instead of a number.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

const char* const kEntryPoints[] = {
    "ILK_Set_Fluids", "ILK_Revision",  "ILK_Molmas",      "ILK_tfreez",  "ILK_tc",        "ILK_pc",
    "ILK_vc",         "ILK_p_B",       "ILK_p_D",         "ILK_t_B",     "ILK_t_D",       "ILK_V_L",
    "ILK_V_V",        "ILK_h_L",       "ILK_s_L",         "ILK_h_V",     "ILK_s_V",       "ILK_cv",
    "ILK_cp",         "ILK_Kappa",     "ILK_VS",          "ILK_F_Entha", "ILK_F_Entro",   "ILK_Visc_V",
    "ILK_Visc_L",     "ILK_h_V_v",     "ILK_s_V_v",       "ILK_cv_v",    "ILK_cp_v",      "ILK_Kappa_v",
    "ILK_Get_Mixture", "ILK_Mixture",  "ILK_p_V_v",       "ILK_T_V_v",   "ILK_cp_L",      "ILK_lambda_L",
    "ILK_lambda_V",   "ILK_sigma_L",   "ILK_Visc_V_v",    "ILK_VS_V_v",  "ILK_lambda_V_v", "ILK_Tvph",
    "ILK_Tvps",       "ILK_RefVersion"};

TEST(IlkEntryPoints, TheProgramFolderHoldsTheLibraryWithAllEntryPoints) {
  const auto file = ProgramFolder() / "libfrostprops.so";
  void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name : kEntryPoints)
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // Nothing of the engine is visible from outside.
  EXPECT_EQ(dlsym(lib, "_ZN10frostprops14TFluidRegistry8InstanceEv"), nullptr);
  auto set = reinterpret_cast<int16_t (*)(const char*)>(dlsym(lib, "ILK_Set_Fluids"));
  auto pc = reinterpret_cast<int16_t (*)(const char*, double*)>(dlsym(lib, "ILK_pc"));
  ASSERT_NE(set, nullptr);
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(set(FluidFolder().c_str()), 0);
  double p = 0.0;
  EXPECT_EQ(pc("R134a", &p), 0);
  EXPECT_GT(p, 4e6);
  EXPECT_TRUE(std::filesystem::exists(FluidFolder() / "LICENSE-CoolProp.txt"));
  dlclose(lib);
}

// A fluid file without transport models (written before they were carried over) still offers its
// thermodynamic properties; the transport entry points then answer with an error, as they do for
// an unknown fluid. Composing mixtures is not offered.
TEST(IlkEntryPoints, PropertiesWithoutAModelAnswerWithAnError) {
  TempDir dir;
  auto doc = nlohmann::json::parse(ReadFileBytes(FluidFolder() / "R134a.ref"));
  doc.erase("transport");
  doc.erase("surface_tension");
  WriteFileBytes(dir / "Bare.ref", doc.dump());
  TFluidFolderScope folder(dir.Path());
  double pc = 0.0;
  ASSERT_EQ(ILK_pc("Bare", &pc), 0);
  struct TCase {
    const char* What;
    int16_t (*F)(const char*, double, double, double*);
    double X; // pressure or specific volume
  } twoArg[] = {{"vapour viscosity", ILK_Visc_V, 1e5},
                {"vapour conductivity", ILK_lambda_V, 1e5},
                {"vapour viscosity (T, v)", ILK_Visc_V_v, 0.25},
                {"vapour conductivity (T, v)", ILK_lambda_V_v, 0.25}};
  for (const TCase& c : twoArg) {
    double r = 0.0;
    EXPECT_EQ(c.F("Bare", 300.0, c.X, &r), ILK_ERR_NOT_AVAILABLE) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
    EXPECT_EQ(c.F("R999", 300.0, c.X, &r), ILK_ERR_UNKNOWN_FLUID) << c.What;
  }
  struct TSatCase {
    const char* What;
    int16_t (*F)(const char*, double, double*);
  } oneArg[] = {
      {"liquid viscosity", ILK_Visc_L}, {"liquid conductivity", ILK_lambda_L}, {"surface tension", ILK_sigma_L}};
  for (const TSatCase& c : oneArg) {
    double r = 0.0;
    EXPECT_EQ(c.F("Bare", 300.0, &r), ILK_ERR_NOT_AVAILABLE) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
  }
  double h = 0.0;
  EXPECT_EQ(ILK_h_L("Bare", 273.15, &h), 0);
  EXPECT_NEAR(h, 200000.0, 1e-6);
}

TEST(IlkEntryPoints, ComposingMixturesIsNotOffered) {
  TFluidFolderScope folder;
  double composition[5] = {0.2, 0.2, 0.2, 0.2, 0.2};
  char newName[ILK_TEXT_SIZE] = "R407C";
  EXPECT_EQ(ILK_Get_Mixture("R407C", composition), ILK_ERR_NOT_AVAILABLE);
  EXPECT_EQ(ILK_Mixture("R407C", newName, composition), ILK_ERR_NOT_AVAILABLE);
  EXPECT_EQ(ILK_Get_Mixture("R407C", nullptr), ILK_ERR_ARGUMENT);
}

// The library keeps the last state it worked out for the next property asked of it: another fluid
// or another state is not answered from it, and an error stays an error.
TEST(IlkEntryPoints, PropertiesOfOneStateInARowBelongToThatStateAndFluid) {
  TFluidFolderScope folder;
  const double t = 300.0, p = 5e5;
  const double vR134a = TP(ILK_V_V, "R134a", t, p), vR290 = TP(ILK_V_V, "R290", t, p);
  EXPECT_GT(std::abs(vR134a / vR290 - 1.0), 0.1);
  EXPECT_EQ(TP(ILK_V_V, "R134a", t, p), vR134a);
  const double h = TP(ILK_h_V, "R134a", t, p), w = TP(ILK_VS, "R134a", t, p);
  EXPECT_EQ(TP(ILK_h_V, "R290", t, p), TP(ILK_h_V, "R290", t, p));
  EXPECT_NE(TP(ILK_h_V, "R290", t, p), h);
  EXPECT_EQ(TP(ILK_VS, "R134a", t, p), w);
  EXPECT_NE(TP(ILK_V_V, "R134a", t + 1.0, p), vR134a);
  // Inside the glide of R448A: two-phase, every time.
  double tb = 0.0, td = 0.0, r = 0.0;
  ASSERT_EQ(ILK_t_B("R448A", 1e6, &tb) | ILK_t_D("R448A", 1e6, &td), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ILK_V_V("R448A", 0.5 * (tb + td), 1e6, &r), ILK_ERR_TWO_PHASE);
    EXPECT_EQ(ILK_h_V("R448A", 0.5 * (tb + td), 1e6, &r), ILK_ERR_TWO_PHASE);
  }
}

// Every entry point over the engineer's grid, -60...+150 C by 0.5 bar...1.5 p_c, for the
// refrigerants engineers use most: each answer is a finite number or an error with the
// missing-value marker, never a NaN; wherever a single-phase state exists its transport
// properties exist too.
TEST(IlkEntryPoints, NoEntryPointAnswersWithANaNOverTheWorkingGrid) {
  TFluidFolderScope folder;
  using TOne = int16_t (*)(const char*, double, double*);
  using TTwo = int16_t (*)(const char*, double, double, double*);
  const TTwo tp[] = {ILK_V_V, ILK_h_V, ILK_s_V, ILK_cv, ILK_cp, ILK_Kappa, ILK_VS, ILK_Visc_V, ILK_lambda_V};
  const TTwo tv[] = {ILK_h_V_v, ILK_s_V_v, ILK_cv_v, ILK_cp_v, ILK_Kappa_v, ILK_VS_V_v, ILK_p_V_v, ILK_Visc_V_v,
                     ILK_lambda_V_v};
  const TOne t[] = {ILK_p_B, ILK_p_D, ILK_V_L, ILK_h_L, ILK_s_L, ILK_cp_L, ILK_Visc_L, ILK_lambda_L, ILK_sigma_L};
  const TOne p[] = {ILK_t_B, ILK_t_D};
  int states = 0;
  for (const char* n : {"R134a", "R410A", "R717", "R290"}) {
    double pc = 0.0;
    ASSERT_EQ(ILK_pc(n, &pc), 0);
    // call() runs the entry point and then looks at its result.
    auto check = [&](auto call, const double& r, const char* what, double a, double b) {
      const int16_t e = call();
      EXPECT_TRUE(e != 0 ? r == kMissing : std::isfinite(r)) << n << " " << what << " at " << a << ", " << b;
    };
    for (double T = 213.15; T <= 423.15 + 1e-9; T += 5.0) {
      for (TOne f : t) {
        double r = 0.0;
        check([&] { return f(n, T, &r); }, r, "saturation", T, 0.0);
      }
      for (int i = 0; i <= 24; ++i) {
        const double P = 0.5e5 * std::pow(1.5 * pc / 0.5e5, i / 24.0);
        double r = 0.0;
        for (TTwo f : tp)
          check([&] { return f(n, T, P, &r); }, r, "(T, p)", T, P);
        for (TOne f : p)
          check([&] { return f(n, P, &r); }, r, "saturation", P, 0.0);
        double v = 0.0, h = 0.0, s = 0.0, mu = 0.0, k = 0.0, tOut = 0.0, vOut = 0.0;
        if (ILK_V_V(n, T, P, &v) != 0)
          continue; // inside a blend's glide
        ++states;
        ASSERT_EQ(ILK_h_V(n, T, P, &h) | ILK_s_V(n, T, P, &s), 0) << n << " " << T << " " << P;
        EXPECT_EQ(ILK_Visc_V(n, T, P, &mu), 0) << n << " viscosity at " << T << ", " << P;
        EXPECT_EQ(ILK_lambda_V(n, T, P, &k), 0) << n << " conductivity at " << T << ", " << P;
        EXPECT_GT(mu, 0.0);
        EXPECT_GT(k, 0.0);
        for (TTwo f : tv)
          check([&] { return f(n, T, v, &r); }, r, "(T, v)", T, v);
        check([&] { return ILK_T_V_v(n, P, v, &r); }, r, "(p, v)", P, v);
        check([&] { return ILK_F_Entha(n, P, h, &r); }, r, "(p, h)", P, h);
        check([&] { return ILK_F_Entro(n, P, s, &r); }, r, "(p, s)", P, s);
        check([&] { return ILK_Tvph(n, P, h, &tOut, &vOut); }, tOut, "(p, h) T", P, h);
        check([&] { return ILK_Tvph(n, P, h, &tOut, &vOut); }, vOut, "(p, h) v", P, h);
        check([&] { return ILK_Tvps(n, P, s, &tOut, &vOut); }, tOut, "(p, s) T", P, s);
        check([&] { return ILK_Tvps(n, P, s, &tOut, &vOut); }, vOut, "(p, s) v", P, s);
      }
    }
  }
  EXPECT_GT(states, 3500);
}

TEST(IlkEntryPoints, TextsAndMissingResultPointers) {
  TFluidFolderScope folder;
  char text[ILK_TEXT_SIZE];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(ILK_RefVersion(text), 0);
  EXPECT_NE(std::strstr(text, "frostprops"), nullptr);
  EXPECT_EQ(ILK_Revision("R134a", text), 0);
  EXPECT_NE(std::strstr(text, "TillnerRoth"), nullptr) << text;
  EXPECT_EQ(ILK_Revision("R999", text), ILK_ERR_UNKNOWN_FLUID);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(ILK_RefVersion(nullptr), ILK_ERR_ARGUMENT);
  EXPECT_EQ(ILK_Revision("R134a", nullptr), ILK_ERR_ARGUMENT);
  EXPECT_EQ(ILK_V_V("R134a", 300.0, 1e5, nullptr), ILK_ERR_ARGUMENT);
  double t = 0.0;
  EXPECT_EQ(ILK_Tvph("R134a", 1e5, 4e5, &t, nullptr), ILK_ERR_ARGUMENT);
}

} // namespace
} // namespace fp::test
