// The library as the program loads it: the shared object in the program folder with its 44 entry
// points and nothing else visible, the fluid folder beside it, and the entry points that have no
// model behind them yet answering with an error instead of a number.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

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

// Transport properties and mixtures come with their own models later: until then an error for
// a known fluid, and the unknown-fluid error for an unknown one.
TEST(IlkEntryPoints, PropertiesWithoutAModelAnswerWithAnError) {
  TFluidFolderScope folder;
  struct TCase {
    const char* What;
    int16_t (*F)(const char*, double, double, double*);
  } twoArg[] = {{"vapour viscosity", ILK_Visc_V}, {"vapour conductivity", ILK_lambda_V},
                {"vapour viscosity (T, v)", ILK_Visc_V_v}, {"vapour conductivity (T, v)", ILK_lambda_V_v}};
  for (const TCase& c : twoArg) {
    double r = 0.0;
    EXPECT_EQ(c.F("R134a", 300.0, 1e5, &r), ILK_ERR_NOT_AVAILABLE) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
    EXPECT_EQ(c.F("R999", 300.0, 1e5, &r), ILK_ERR_UNKNOWN_FLUID) << c.What;
  }
  struct TSatCase {
    const char* What;
    int16_t (*F)(const char*, double, double*);
  } oneArg[] = {{"liquid viscosity", ILK_Visc_L}, {"liquid conductivity", ILK_lambda_L}, {"surface tension", ILK_sigma_L}};
  for (const TSatCase& c : oneArg) {
    double r = 0.0;
    EXPECT_EQ(c.F("R134a", 300.0, &r), ILK_ERR_NOT_AVAILABLE) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
  }
  double composition[5] = {0.2, 0.2, 0.2, 0.2, 0.2};
  char newName[ILK_TEXT_SIZE] = "R407C";
  EXPECT_EQ(ILK_Get_Mixture("R407C", composition), ILK_ERR_NOT_AVAILABLE);
  EXPECT_EQ(ILK_Mixture("R407C", newName, composition), ILK_ERR_NOT_AVAILABLE);
  EXPECT_EQ(ILK_Get_Mixture("R407C", nullptr), ILK_ERR_ARGUMENT);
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
