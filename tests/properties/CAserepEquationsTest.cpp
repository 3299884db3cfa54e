#include "properties/CAserepEquations.h"
#include "properties/UFluidPreparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AserepTestFolder.h"
#include "ReferenceCarbonDioxide.h"
#include "properties/CRefrigR744.h"
#include "properties/UFileUtilities.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {
namespace {

using test::TAserepTestFolder;
using test::TFakeLibrary;

// Records what the refrigerant-changed listeners hear: "before:<name>" and "after:<name>".
struct TEventLog {
  std::vector<std::string> Events;
  TRefrigerantEquations* Sender = nullptr;
  TOnRefrigerantChanged Before() {
    return [this](TRefrigerantEquations* s, const std::string& name) {
      Sender = s;
      Events.push_back("before:" + name);
    };
  }
  TOnRefrigerantChanged After() {
    return [this](TRefrigerantEquations* s, const std::string& name) {
      Sender = s;
      Events.push_back("after:" + name);
    };
  }
};

// ---- binding the library ----

struct TLoadCase {
  const char* What;
  TFakeLibrary Library;
  bool Loaded;
};

void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.What; }

class AserepLoading : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(AserepLoading, BindsOnlyACompleteLibrary) {
  const TLoadCase& c = GetParam();
  TAserepTestFolder folder(c.Library);
  folder.AddStandardFluids();
  TAserepEquations adapter;

  EXPECT_EQ(adapter.Loaded(), c.Loaded) << c.What;
  EXPECT_EQ(adapter.DllFileName(), (folder.Path() / "libfrostprops.so").string());
  // The library was handed the fluid folder beside it, without a trailing delimiter.
  EXPECT_EQ(adapter.FluidPath(), c.Loaded ? folder.FluidFolder().string() : "");
  if (c.Loaded) {
    EXPECT_EQ(folder.LibraryFluidFolder(), folder.FluidFolder().string());
  }

  // R744 is served whatever the library; other names only by a bound library.
  adapter.SetRNumber("R744", nullptr, nullptr);
  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_TRUE(IsDefined(adapter.PDewT(260.0)));
  adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_EQ(adapter.ValidRNumber(), c.Loaded) << c.What;
  EXPECT_EQ(IsDefined(adapter.PDewT(260.0)), c.Loaded) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Libraries, AserepLoading,
                         ::testing::Values(TLoadCase{"no library file", TFakeLibrary::None, false},
                                           TLoadCase{"a library without ILK_Tvps", TFakeLibrary::Incomplete, false},
                                           TLoadCase{"a file that is no library", TFakeLibrary::Damaged, false},
                                           TLoadCase{"a complete library", TFakeLibrary::Complete, true}));

TEST(AserepEntryPoints, NamesAreTheExportedOnesInBindingOrder) {
  EXPECT_STREQ(IlkEntryName(TIlkEntry::Set_Fluids), "ILK_Set_Fluids");
  EXPECT_STREQ(IlkEntryName(TIlkEntry::p_D), "ILK_p_D");
  EXPECT_STREQ(IlkEntryName(TIlkEntry::Get_Mixture), "ILK_Get_Mixture");
  EXPECT_STREQ(IlkEntryName(TIlkEntry::lambda_V_v), "ILK_lambda_V_v");
  EXPECT_STREQ(IlkEntryName(TIlkEntry::RefVersion), "ILK_RefVersion");
  EXPECT_EQ(static_cast<int>(TIlkEntry::RefVersion) + 1, IlkEntryCount);
}

TEST(AserepFluidPath, GoesToTheLibraryWhichAnswersTrueOnError) {
  TAserepTestFolder folder(TFakeLibrary::Complete);
  TAserepEquations adapter;
  const std::string other = (folder.Path() / "Other").string();
  std::filesystem::create_directory(other);

  EXPECT_FALSE(adapter.SetFluidPath(other));
  EXPECT_EQ(folder.LibraryFluidFolder(), other);
  EXPECT_TRUE(adapter.SetFluidPath((folder.Path() / "Missing").string()));
  // Longer than the library's text buffer: refused before it reaches the library.
  EXPECT_TRUE(adapter.SetFluidPath(other + "/" + std::string(300, 'x')));
  EXPECT_EQ(folder.LibraryFluidFolder(), (folder.Path() / "Missing").string());
}

TEST(AserepFluidPath, WithoutTheLibraryChangesNothing) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TAserepEquations adapter;
  EXPECT_FALSE(adapter.SetFluidPath(folder.Path().string()));
  EXPECT_EQ(adapter.FluidPath(), "");
}

// ---- selection ----

class AserepWithLibrary : public ::testing::Test {
protected:
  AserepWithLibrary() { Folder.AddStandardFluids(); }

  TAserepTestFolder Folder{TFakeLibrary::Complete};
  TAserepEquations Adapter;
};

// Each refrigerant named that the fluid folder holds is asked about once, on the preparation's
// thread (in the file's spelling, and R744 not at all); loading the library again ends the
// preparation first.
TEST_F(AserepWithLibrary, PreparesTheRefrigerantsNamedThatTheFolderHoldsOnceAside) {
  Folder.AddFluid("R744.ref", test::FakeR134a);
  const int before = Folder.LibraryCalls();
  Adapter.PrepareFluidsAside({"R404A", "R1234ze(E)", "R744", "R999", "r134A"});
  ASSERT_NE(Adapter.FluidPreparation(), nullptr);
  Adapter.FluidPreparation()->WaitUntilDone();
  EXPECT_EQ(Folder.LibraryCalls() - before, 3);
  Adapter.LoadEquations();
  EXPECT_EQ(Adapter.FluidPreparation(), nullptr);
}

TEST(AserepFluidPreparation, WithoutTheLibraryPreparesNothing) {
  TAserepTestFolder folder(TFakeLibrary::None);
  folder.AddStandardFluids();
  TAserepEquations adapter;
  adapter.PrepareFluidsAside({"R134a", "R404A"});
  EXPECT_EQ(adapter.FluidPreparation(), nullptr);
}

TEST_F(AserepWithLibrary, SelectionTellsOldThenNewName) {
  TEventLog log;
  Adapter.SetRNumber("R134a", log.Before(), log.After());
  Adapter.SetRNumber("R404A", log.Before(), log.After());
  EXPECT_EQ(log.Events, (std::vector<std::string>{"before:", "after:R134a", "before:R134a", "after:R404A"}));
  EXPECT_EQ(log.Sender, &Adapter);
  EXPECT_EQ(Adapter.GetRNumber(), "R404A");
}

TEST_F(AserepWithLibrary, UnchangedNameCostsNoLibraryCallAndNoEvent) {
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  const int calls = Folder.LibraryCalls();
  TEventLog log;
  Adapter.SetRNumber("r134a", log.Before(), log.After());
  EXPECT_EQ(Folder.LibraryCalls(), calls);
  EXPECT_TRUE(log.Events.empty());
  EXPECT_EQ(Adapter.GetRNumber(), "R134a");
}

TEST_F(AserepWithLibrary, SelectionReadsCriticalDataAndRange) {
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  ASSERT_TRUE(Adapter.ValidRNumber());
  const double pc = Folder.Call("ILK_pc", "R134a");
  const double vc = Folder.Call("ILK_vc", "R134a");
  const double triple = Folder.Call("ILK_tfreez", "R134a");
  const double pMin = Folder.Call("ILK_p_D", "R134a", triple);

  EXPECT_DOUBLE_EQ(Adapter.PCK(), pc);
  EXPECT_DOUBLE_EQ(Adapter.TCK(), Folder.Call("ILK_tc", "R134a"));
  EXPECT_DOUBLE_EQ(Adapter.VCK(), vc);
  EXPECT_DOUBLE_EQ(Adapter.DCK(), 1.0 / vc);
  // The library answers kg/mol; the calculator kg/kmol.
  EXPECT_DOUBLE_EQ(Adapter.MolarMass(), 102.03);
  EXPECT_DOUBLE_EQ(Adapter.TriplePoint(), triple);
  EXPECT_DOUBLE_EQ(Adapter.TMin(), triple);
  EXPECT_DOUBLE_EQ(Adapter.PMin(), pMin);
  EXPECT_DOUBLE_EQ(Adapter.VMin(), Folder.Call("ILK_V_L", "R134a", triple));
  EXPECT_DOUBLE_EQ(Adapter.TMax(), 773.15);
  EXPECT_DOUBLE_EQ(Adapter.PMax(), 5.0 * pc);
  EXPECT_DOUBLE_EQ(Adapter.VMax(), Folder.Call("ILK_V_V", "R134a", 773.15, pMin));
  EXPECT_FALSE(Adapter.Err());
}

TEST_F(AserepWithLibrary, FileSpellingOfBracketedNamesGoesToTheLibrary) {
  Adapter.SetRNumber("R1234ze(E)", nullptr, nullptr);
  EXPECT_TRUE(Adapter.ValidRNumber());
  EXPECT_DOUBLE_EQ(Adapter.TCK(), 382.51);
  EXPECT_EQ(Adapter.GetRNumber(), "R1234ze(E)");
}

TEST_F(AserepWithLibrary, TriplePointFromTheTableWhenTheLibraryHasNone) {
  // R123 is in the table (166 K); R9001 is not, and its saturation line starts at 180 K.
  Folder.AddFluid("R123.ref", "Tc 456.83\nPc 3661800\nvc 0.00178\nM 0.15293\nTtriple 166\nFailTriple 1\n");
  Folder.AddFluid("R9001.ref", "Tc 400\nPc 4000000\nvc 0.002\nM 0.1\nTtriple 180\nFailTriple 1\n");
  Adapter.SetRNumber("R123", nullptr, nullptr);
  EXPECT_DOUBLE_EQ(Adapter.TriplePoint(), 166.0);
  EXPECT_DOUBLE_EQ(Adapter.TMin(), 166.0);
  EXPECT_TRUE(IsDefined(Adapter.PMin()));

  // Without a triple point there is no start for the range search: the range stays unknown, and
  // the selection ends (a marker plus 0.1 K is still the marker).
  Adapter.SetRNumber("R9001", nullptr, nullptr);
  EXPECT_TRUE(Adapter.ValidRNumber());
  // The failures of the range reading are the selection's, not left for the next reader of Err.
  EXPECT_FALSE(Adapter.Err());
  EXPECT_FALSE(IsDefined(Adapter.TriplePoint()));
  EXPECT_FALSE(IsDefined(Adapter.PMin()));
  EXPECT_FALSE(IsDefined(Adapter.VMin()));
  EXPECT_FALSE(IsDefined(Adapter.VMax()));
  EXPECT_DOUBLE_EQ(Adapter.TMax(), 773.15);
}

TEST_F(AserepWithLibrary, RangeSearchRisesInStepsOfATenthKelvin) {
  // The freezing point lies 1.05 K below the start of the saturation line: the eleventh step
  // (1.1 K) is the first with a pressure.
  Folder.AddFluid("R9002.ref", "Tc 400\nPc 4000000\nvc 0.002\nM 0.1\nTtriple 180\nTfreeze 178.95\n");
  Adapter.SetRNumber("R9002", nullptr, nullptr);
  EXPECT_DOUBLE_EQ(Adapter.TriplePoint(), 178.95);
  EXPECT_NEAR(Adapter.TMin(), 180.05, 1e-9);
  EXPECT_DOUBLE_EQ(Adapter.PMin(), Folder.Call("ILK_p_D", "R9002", Adapter.TMin()));
}

TEST_F(AserepWithLibrary, RangeSearchEndsAtTheCriticalPoint) {
  // A saturation line that never answers: the search gives up at the critical temperature.
  Folder.AddFluid("R9003.ref", "Tc 400\nPc 4000000\nvc 0.002\nM 0.1\nTtriple 180\nFailSaturation 1\n");
  const int calls = Folder.LibraryCalls();
  Adapter.SetRNumber("R9003", nullptr, nullptr);
  EXPECT_TRUE(Adapter.ValidRNumber());
  EXPECT_DOUBLE_EQ(Adapter.TMin(), 180.0);
  EXPECT_FALSE(IsDefined(Adapter.PMin()));
  // One pressure call per step from 180 K to 400 K, and a few more for the rest of the selection.
  EXPECT_LE(Folder.LibraryCalls() - calls, 2200 + 20);
}

struct TInvalidNameCase {
  const char* What;
  std::string Name;
};

void PrintTo(const TInvalidNameCase& c, std::ostream* os) { *os << c.What; }

class AserepInvalidNames : public AserepWithLibrary, public ::testing::WithParamInterface<TInvalidNameCase> {};

TEST_P(AserepInvalidNames, AnswerNothingOfTheRefrigerantBefore) {
  const TInvalidNameCase& c = GetParam();
  // A file the stand-in would read if the name reached it as it is.
  Folder.AddFluid("../R134a.ref", test::FakeR134a);
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  Adapter.SetRNumber(c.Name, nullptr, nullptr);

  EXPECT_FALSE(Adapter.ValidRNumber()) << c.What;
  EXPECT_EQ(Adapter.GetRNumber(), c.Name);
  for (double value :
       {Adapter.PCK(), Adapter.TCK(), Adapter.VCK(), Adapter.DCK(), Adapter.MolarMass(), Adapter.TriplePoint(),
        Adapter.PMin(), Adapter.PMax(), Adapter.TMin(), Adapter.TMax(), Adapter.VMin(), Adapter.VMax(),
        Adapter.PDewT(260.0), Adapter.HTP(300.0, 1e5), Adapter.HPX(3e5, 0.5), Adapter.SpecHeatRatioTP(300.0, 1e5)})
    EXPECT_EQ(value, UndefinedValue) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Names, AserepInvalidNames,
                         ::testing::Values(TInvalidNameCase{"no fluid file", "R9999"},
                                           TInvalidNameCase{"a name that leaves the fluid folder", "../R134a"},
                                           TInvalidNameCase{"longer than the library's text buffer",
                                                            "R" + std::string(300, '1')},
                                           TInvalidNameCase{"empty", ""}));

// ---- property queries ----

// One query of the adapter and the library call(s) that must answer it.
struct TForwardCase {
  const char* What;
  std::function<double(TAserepEquations&)> Adapter;
  std::function<double(const TAserepTestFolder&, const std::string&)> Library;
};

std::vector<TForwardCase> ForwardCases() {
  using F = const TAserepTestFolder&;
  using N = const std::string&;
  const double T = 263.15, P = 3e5, Ph = 1.2e6, V = 0.08, H = 420000.0, S = 1800.0, Th = 330.0;
  return {
      {"TDewP", [=](auto& a) { return a.TDewP(P); }, [=](F f, N n) { return f.Call("ILK_t_D", n, P); }},
      {"PDewT", [=](auto& a) { return a.PDewT(T); }, [=](F f, N n) { return f.Call("ILK_p_D", n, T); }},
      {"VDewT", [=](auto& a) { return a.VDewT(T); },
       [=](F f, N n) { return f.Call("ILK_V_V", n, T, f.Call("ILK_p_D", n, T)); }},
      {"VDewP", [=](auto& a) { return a.VDewP(P); },
       [=](F f, N n) { return f.Call("ILK_V_V", n, f.Call("ILK_t_D", n, P), P); }},
      {"HDewT", [=](auto& a) { return a.HDewT(T); },
       [=](F f, N n) { return f.Call("ILK_h_V", n, T, f.Call("ILK_p_D", n, T)); }},
      {"HDewP", [=](auto& a) { return a.HDewP(P); },
       [=](F f, N n) { return f.Call("ILK_h_V", n, f.Call("ILK_t_D", n, P), P); }},
      {"SDewT", [=](auto& a) { return a.SDewT(T); },
       [=](F f, N n) { return f.Call("ILK_s_V", n, T, f.Call("ILK_p_D", n, T)); }},
      {"SDewP", [=](auto& a) { return a.SDewP(P); },
       [=](F f, N n) { return f.Call("ILK_s_V", n, f.Call("ILK_t_D", n, P), P); }},
      {"TBubP", [=](auto& a) { return a.TBubP(P); }, [=](F f, N n) { return f.Call("ILK_t_B", n, P); }},
      {"PBubT", [=](auto& a) { return a.PBubT(T); }, [=](F f, N n) { return f.Call("ILK_p_B", n, T); }},
      {"VBubT", [=](auto& a) { return a.VBubT(T); }, [=](F f, N n) { return f.Call("ILK_V_L", n, T); }},
      {"VBubP", [=](auto& a) { return a.VBubP(P); },
       [=](F f, N n) { return f.Call("ILK_V_L", n, f.Call("ILK_t_B", n, P)); }},
      {"HBubT", [=](auto& a) { return a.HBubT(T); }, [=](F f, N n) { return f.Call("ILK_h_L", n, T); }},
      {"HBubP", [=](auto& a) { return a.HBubP(P); },
       [=](F f, N n) { return f.Call("ILK_h_L", n, f.Call("ILK_t_B", n, P)); }},
      {"SBubT", [=](auto& a) { return a.SBubT(T); }, [=](F f, N n) { return f.Call("ILK_s_L", n, T); }},
      {"SBubP", [=](auto& a) { return a.SBubP(P); },
       [=](F f, N n) { return f.Call("ILK_s_L", n, f.Call("ILK_t_B", n, P)); }},
      {"TPV", [=](auto& a) { return a.TPV(P, V); }, [=](F f, N n) { return f.Call("ILK_T_V_v", n, P, V); }},
      {"TPH", [=](auto& a) { return a.TPH(P, H); }, [=](F f, N n) { return f.Call("ILK_F_Entha", n, P, H); }},
      {"TPS", [=](auto& a) { return a.TPS(P, S); }, [=](F f, N n) { return f.Call("ILK_F_Entro", n, P, S); }},
      {"PTV", [=](auto& a) { return a.PTV(Th, V); }, [=](F f, N n) { return f.Call("ILK_p_V_v", n, Th, V); }},
      {"VTP gas", [=](auto& a) { return a.VTP(Th, P, GasBranch); },
       [=](F f, N n) { return f.Call("ILK_V_V", n, Th, P); }},
      {"VTP liquid asked, vapour answered", [=](auto& a) { return a.VTP(Th, P, LiquidBranch); },
       [=](F f, N n) { return f.Call("ILK_V_V", n, Th, P); }},
      {"HTV", [=](auto& a) { return a.HTV(Th, V); }, [=](F f, N n) { return f.Call("ILK_h_V_v", n, Th, V); }},
      {"HTP", [=](auto& a) { return a.HTP(Th, P); }, [=](F f, N n) { return f.Call("ILK_h_V", n, Th, P); }},
      {"STV", [=](auto& a) { return a.STV(Th, V); }, [=](F f, N n) { return f.Call("ILK_s_V_v", n, Th, V); }},
      {"STP", [=](auto& a) { return a.STP(Th, P); }, [=](F f, N n) { return f.Call("ILK_s_V", n, Th, P); }},
      {"CpGasTV", [=](auto& a) { return a.CpGasTV(Th, V); }, [=](F f, N n) { return f.Call("ILK_cp_v", n, Th, V); }},
      {"CpGasTP", [=](auto& a) { return a.CpGasTP(Th, Ph); }, [=](F f, N n) { return f.Call("ILK_cp", n, Th, Ph); }},
      {"CvGasTV", [=](auto& a) { return a.CvGasTV(Th, V); }, [=](F f, N n) { return f.Call("ILK_cv_v", n, Th, V); }},
      {"CvGasTP", [=](auto& a) { return a.CvGasTP(Th, Ph); }, [=](F f, N n) { return f.Call("ILK_cv", n, Th, Ph); }},
      {"CpLiqT", [=](auto& a) { return a.CpLiqT(T); }, [=](F f, N n) { return f.Call("ILK_cp_L", n, T); }},
      {"SpeedOfSoundTP", [=](auto& a) { return a.SpeedOfSoundTP(Th, Ph); },
       [=](F f, N n) { return f.Call("ILK_VS", n, Th, Ph); }},
      {"SpeedOfSoundTV", [=](auto& a) { return a.SpeedOfSoundTV(Th, V); },
       [=](F f, N n) { return f.Call("ILK_VS_V_v", n, Th, V); }},
      {"IsentExpTV", [=](auto& a) { return a.IsentExpTV(Th, V); },
       [=](F f, N n) { return f.Call("ILK_Kappa_v", n, Th, V); }},
      {"IsentExpTP", [=](auto& a) { return a.IsentExpTP(Th, Ph); },
       [=](F f, N n) { return f.Call("ILK_Kappa", n, Th, Ph); }},
      {"MuGasTV", [=](auto& a) { return a.MuGasTV(Th, V); },
       [=](F f, N n) { return f.Call("ILK_Visc_V_v", n, Th, V); }},
      {"MuGasTP", [=](auto& a) { return a.MuGasTP(Th, Ph); },
       [=](F f, N n) { return f.Call("ILK_Visc_V", n, Th, Ph); }},
      {"MuLiqT", [=](auto& a) { return a.MuLiqT(T); }, [=](F f, N n) { return f.Call("ILK_Visc_L", n, T); }},
      {"CondGasTV", [=](auto& a) { return a.CondGasTV(Th, V); },
       [=](F f, N n) { return f.Call("ILK_lambda_V_v", n, Th, V); }},
      {"CondGasTP", [=](auto& a) { return a.CondGasTP(Th, Ph); },
       [=](F f, N n) { return f.Call("ILK_lambda_V", n, Th, Ph); }},
      {"CondLiqT", [=](auto& a) { return a.CondLiqT(T); }, [=](F f, N n) { return f.Call("ILK_lambda_L", n, T); }},
      {"SigmaLiqT", [=](auto& a) { return a.SigmaLiqT(T); }, [=](F f, N n) { return f.Call("ILK_sigma_L", n, T); }},
      {"TVHP temperature",
       [=](auto& a) {
         double t, v;
         a.TVHP(H, Ph, t, v);
         return t;
       },
       [=](F f, N n) { return f.Call("ILK_F_Entha", n, Ph, H); }},
      {"TVHP volume",
       [=](auto& a) {
         double t, v;
         a.TVHP(H, Ph, t, v);
         return v;
       },
       [=](F f, N n) { return f.Call("ILK_V_V", n, f.Call("ILK_F_Entha", n, Ph, H), Ph); }},
      {"TVSP temperature",
       [=](auto& a) {
         double t, v;
         a.TVSP(S, Ph, t, v);
         return t;
       },
       [=](F f, N n) { return f.Call("ILK_F_Entro", n, Ph, S); }},
      {"TVSP volume",
       [=](auto& a) {
         double t, v;
         a.TVSP(S, Ph, t, v);
         return v;
       },
       [=](F f, N n) { return f.Call("ILK_V_V", n, f.Call("ILK_F_Entro", n, Ph, S), Ph); }},
      // Taken at 293.15 K and 101350 Pa whatever state is asked about.
      {"SpecHeatRatioTP", [=](auto& a) { return a.SpecHeatRatioTP(250.0, 2e5); },
       [=](F f, N n) { return f.Call("ILK_cp", n, 293.15, 101350.0) / f.Call("ILK_cv", n, 293.15, 101350.0); }},
      {"SpecHeatRatioTV", [=](auto& a) { return a.SpecHeatRatioTV(400.0, 0.01); },
       [=](F f, N n) {
         const double v = f.Call("ILK_V_V", n, 293.15, 101350.0);
         return f.Call("ILK_cp_v", n, 293.15, v) / f.Call("ILK_cv_v", n, 293.15, v);
       }},
  };
}

TEST_F(AserepWithLibrary, EveryQueryReachesItsEntryPointWithItsArgumentsInOrder) {
  // R404A has a glide, so that dew and bubble side differ.
  Adapter.SetRNumber("R404A", nullptr, nullptr);
  for (const auto& c : ForwardCases()) {
    const double expected = c.Library(Folder, "R404A");
    ASSERT_TRUE(IsDefined(expected)) << c.What;
    EXPECT_DOUBLE_EQ(c.Adapter(Adapter), expected) << c.What;
    EXPECT_FALSE(Adapter.Err()) << c.What;
  }
}

TEST_F(AserepWithLibrary, AFailedCallAnswersTheMarkerAndSetsTheFlagOnce) {
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  struct Case {
    const char* What;
    std::function<double()> Query;
  };
  const std::vector<Case> cases{{"above the critical temperature", [&] { return Adapter.PDewT(500.0); }},
                                {"a failed inner call is not passed on", [&] { return Adapter.VDewT(500.0); }},
                                {"a missing input", [&] { return Adapter.HTP(UndefinedValue, 1e5); }},
                                {"a negative volume", [&] { return Adapter.TPV(1e5, -0.1); }},
                                {"the temperature of a failed pair", [&] {
                                   double t, v;
                                   Adapter.TVHP(400000.0, -1.0, t, v);
                                   return IsDefined(v) ? 0.0 : t;
                                 }}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.Query(), UndefinedValue) << c.What;
    EXPECT_TRUE(Adapter.Err()) << c.What;
    EXPECT_FALSE(Adapter.Err()) << c.What;
  }
}

// A question asked again is answered as the library answers it for the refrigerant of now, its
// failure included: nothing kept from another name or from the question before passes for the
// answer.
TEST_F(AserepWithLibrary, AQuestionAskedAgainIsAnsweredForTheNameOfNowWithItsFailure) {
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  const double r134a = Adapter.TBubP(2e5);
  EXPECT_EQ(r134a, Folder.Call("ILK_t_B", "R134a", 2e5));
  Adapter.SetRNumber("R404A", nullptr, nullptr);
  const double r404a = Adapter.TBubP(2e5);
  EXPECT_EQ(r404a, Folder.Call("ILK_t_B", "R404A", 2e5));
  EXPECT_NE(r404a, r134a) << "another refrigerant boils at another temperature";
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_EQ(Adapter.TBubP(2e5), r134a);
  // The failed question fails again after a sound one has cleared the flag in between.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Adapter.PDewT(500.0), UndefinedValue);
    EXPECT_TRUE(Adapter.Err());
    EXPECT_EQ(Adapter.TBubP(2e5), r134a);
    EXPECT_FALSE(Adapter.Err());
  }
}

TEST_F(AserepWithLibrary, LibraryCallsLeaveNoFloatingPointFlagsWithTheCaller) {
  Adapter.SetRNumber("R134a", nullptr, nullptr);
  TFloatGuard guard;
  // The stand-in's cp probes an impossible state and raises the invalid-operation flag inside.
  EXPECT_TRUE(IsDefined(Adapter.CpGasTP(300.0, 1e5)));
  EXPECT_FALSE(guard.Faulted());
}

// ---- R744 ----

TEST(AserepCarbonDioxide, WithoutTheLibraryIsServedByTheBuiltInModel) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TAserepEquations adapter;
  TRefrigR744 model;
  adapter.SetRNumber("R744", nullptr, nullptr);

  EXPECT_FALSE(adapter.Loaded());
  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_EQ(adapter.GetRNumber(), "R744");
  EXPECT_DOUBLE_EQ(adapter.TMax(), 1100.0);
  EXPECT_DOUBLE_EQ(adapter.PMax(), 8e8);
  EXPECT_DOUBLE_EQ(adapter.PCK(), model.PCK());
  EXPECT_DOUBLE_EQ(adapter.TCK(), model.TCK());
  EXPECT_DOUBLE_EQ(adapter.DCK(), 1.0 / model.VCK());
  // kg/kmol like every other refrigerant.
  EXPECT_DOUBLE_EQ(adapter.MolarMass(), 44.01);
  EXPECT_DOUBLE_EQ(adapter.TriplePoint(), model.TMIN());
  EXPECT_DOUBLE_EQ(adapter.TMin(), model.TMIN());
  EXPECT_DOUBLE_EQ(adapter.PMin(), model.PDewT(model.TMIN()));
  EXPECT_DOUBLE_EQ(adapter.VMin(), model.VBubT(model.TMIN()));
  EXPECT_DOUBLE_EQ(adapter.VMax(), model.VTP(1100.0, adapter.PMin(), GasBranch, NoGuess));
}

TEST(AserepCarbonDioxide, OtherNamesWithoutTheLibraryAreInvalidNotCarbonDioxide) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TAserepEquations adapter;
  adapter.SetRNumber("R744", nullptr, nullptr);
  TEventLog log;
  adapter.SetRNumber("R404A", log.Before(), log.After());
  EXPECT_EQ(adapter.GetRNumber(), "R404A");
  EXPECT_FALSE(adapter.ValidRNumber());
  EXPECT_EQ(adapter.PDewT(260.0), UndefinedValue);
  EXPECT_EQ(adapter.TMax(), UndefinedValue);
  // The name is kept, so asking again for it is an unchanged selection.
  adapter.SetRNumber("R404A", log.Before(), log.After());
  EXPECT_EQ(log.Events, (std::vector<std::string>{"before:R744", "after:R404A"}));
}

TEST(AserepCarbonDioxide, ThermodynamicPropertiesNeverGoToTheLibrary) {
  TAserepTestFolder folder(TFakeLibrary::Complete);
  folder.AddStandardFluids();
  folder.AddFluid("R744.ref", "Tc 500\nPc 9000000\nvc 0.002\nM 0.05\nTtriple 200\n");
  TAserepEquations adapter;
  TRefrigR744 model;
  adapter.SetRNumber("r744", nullptr, nullptr);
  const int calls = folder.LibraryCalls();

  EXPECT_DOUBLE_EQ(adapter.TCK(), model.TCK());
  EXPECT_DOUBLE_EQ(adapter.PDewT(260.0), model.PDewT(260.0));
  EXPECT_DOUBLE_EQ(adapter.HTP(300.0, 3e6), model.HTP(300.0, 3e6, GasBranch, NoGuess));
  EXPECT_EQ(folder.LibraryCalls(), calls);
}

struct TModelCase {
  const char* What;
  std::function<double(TAserepEquations&)> Adapter;
  std::function<double(const TRefrigR744&)> Model;
};

TEST(AserepCarbonDioxide, QueriesAnswerTheModelsValues) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TAserepEquations adapter;
  const TRefrigR744 model;
  adapter.SetRNumber("R744", nullptr, nullptr);
  const double T = 263.15, P = 2.6e6, Tg = 320.0, Pg = 3e6, V = 0.015;
  const std::vector<TModelCase> cases{
      {"TDewP", [=](auto& a) { return a.TDewP(P); }, [=](auto& m) { return m.TDewP(P, NoGuess); }},
      {"HBubP through TBubP", [=](auto& a) { return a.HBubP(P); },
       [=](auto& m) { return m.HBubT(m.TBubP(P, NoGuess), NoGuess); }},
      {"TPV", [=](auto& a) { return a.TPV(Pg, V); }, [=](auto& m) { return m.TVP(V, Pg, GasBranch, NoGuess); }},
      {"VTP liquid", [=](auto& a) { return a.VTP(250.0, 5e6, LiquidBranch); },
       [=](auto& m) { return m.VTP(250.0, 5e6, LiquidBranch, NoGuess); }},
      {"CpGasTV at the pressure of T and V", [=](auto& a) { return a.CpGasTV(Tg, V); },
       [=](auto& m) { return m.CpGasTP(Tg, m.PTV(Tg, V, GasBranch), NoGuess); }},
      {"CvGasTP at the vapour volume", [=](auto& a) { return a.CvGasTP(Tg, Pg); },
       [=](auto& m) { return m.CvGasTV(Tg, m.VTP(Tg, Pg, GasBranch, NoGuess)); }},
      {"SpeedOfSoundTP", [=](auto& a) { return a.SpeedOfSoundTP(Tg, Pg); },
       [=](auto& m) { return m.SoundVelocityTVP(Tg, m.VTP(Tg, Pg, GasBranch, NoGuess), Pg); }},
      {"MuLiqT", [=](auto& a) { return a.MuLiqT(T); }, [=](auto& m) { return m.MuBubT(T); }},
      {"SigmaLiqT", [=](auto& a) { return a.SigmaLiqT(T); }, [=](auto& m) { return m.SigmaBubT(T); }},
  };
  for (const auto& c : cases) {
    const double expected = c.Model(model);
    ASSERT_TRUE(IsDefined(expected)) << c.What;
    EXPECT_DOUBLE_EQ(c.Adapter(adapter), expected) << c.What;
  }
}

TEST(AserepCarbonDioxide, ModelFailuresBecomeTheMarkerWithTheFlagAndNoFlagsLeak) {
  TAserepTestFolder folder(TFakeLibrary::None);
  TAserepEquations adapter;
  adapter.SetRNumber("R744", nullptr, nullptr);
  struct Case {
    const char* What;
    std::function<double()> Query;
  };
  const std::vector<Case> cases{
      // The model's own failure value (-1.1e38) would pass for a result.
      {"no dew point above the critical pressure", [&] { return adapter.TDewP(8e6); }},
      {"no saturated vapour above the critical pressure", [&] { return adapter.VDewP(7.5e6); }},
      // A logarithm of a negative volume: NaN with the invalid-operation flag.
      {"a negative volume", [&] { return adapter.STV(300.0, -1.0); }},
      {"a missing input", [&] { return adapter.PDewT(UndefinedValue); }},
  };
  for (const auto& c : cases) {
    TFloatGuard guard;
    EXPECT_EQ(c.Query(), UndefinedValue) << c.What;
    EXPECT_FALSE(guard.Faulted()) << c.What;
    EXPECT_TRUE(adapter.Err()) << c.What;
    // The next good query is not spoilt by the flag of the failed one.
    EXPECT_TRUE(IsDefined(adapter.PDewT(260.0))) << c.What;
  }
}

// ---- R744 viscosity and conductivity of the vapour ----

// Carbon dioxide for the stand-in library; its saturation line is its own, as a real library's
// lies a little off the model's.
const char* const FakeR744 = "Tc 304.13\nPc 7377300\nvc 0.00214\nM 0.04401\nTtriple 216.59\nA 7.0\n";

// A state for the vapour transport of R744, with the reason it is chosen.
struct TTransportCase {
  const char* State;
  double T;
  double P;
};

// Inside the band of the model's fit.
constexpr TTransportCase FitStates[] = {
    {"suction vapour at 0 degC, 20 bar", 273.15, 2e6},
    {"low-temperature suction at -45 degC, 8 bar", 228.15, 8e5},
    {"subcritical gas cooler outlet at 30 degC, 65 bar", 303.15, 6.5e6},
};

// Outside it, above the dew point.
constexpr TTransportCase WideStates[] = {
    {"hot gas at 60 degC, 7 bar", 333.15, 7e5},
    {"discharge gas at 90 degC, 49 bar", 363.15, 4.9e6},
    {"transcritical gas cooler at 35 degC, 90 bar", 308.15, 9e6},
    {"dense fluid at 10 degC, 100 bar", 283.15, 1e7},
};

// R744 selected, with a stand-in library that has a fluid file of it.
class AserepCarbonDioxideWithStandIn : public ::testing::Test {
protected:
  AserepCarbonDioxideWithStandIn() {
    Folder.AddFluid("R744.ref", FakeR744);
    Adapter.SetRNumber("R744", nullptr, nullptr);
  }

  TAserepTestFolder Folder{TFakeLibrary::Complete};
  TAserepEquations Adapter;
  const TRefrigR744 Model;
};

TEST_F(AserepCarbonDioxideWithStandIn, VapourTransportInsideTheFitsBandIsTheModelsFit) {
  const int calls = Folder.LibraryCalls();
  for (const auto& c : FitStates) {
    EXPECT_DOUBLE_EQ(Adapter.MuGasTP(c.T, c.P), Model.MuGasTP(c.T, c.P)) << c.State;
    EXPECT_DOUBLE_EQ(Adapter.CondGasTP(c.T, c.P), Model.CondGasTP(c.T, c.P)) << c.State;
  }
  EXPECT_EQ(Folder.LibraryCalls(), calls) << "the library is not asked";
}

TEST_F(AserepCarbonDioxideWithStandIn, VapourTransportOutsideTheFitsBandComesFromTheLibrary) {
  for (const auto& c : WideStates) {
    EXPECT_DOUBLE_EQ(Adapter.MuGasTP(c.T, c.P), Folder.Call("ILK_Visc_V", "R744", c.T, c.P)) << c.State;
    EXPECT_DOUBLE_EQ(Adapter.CondGasTP(c.T, c.P), Folder.Call("ILK_lambda_V", "R744", c.T, c.P)) << c.State;
    EXPECT_FALSE(Adapter.Err()) << c.State;
    // Of T and V: at the model's pressure of that state.
    const double V = Model.VTP(c.T, c.P, GasBranch, NoGuess);
    const double P = Model.PTV(c.T, V, GasBranch);
    EXPECT_DOUBLE_EQ(Adapter.MuGasTV(c.T, V), Folder.Call("ILK_Visc_V", "R744", c.T, P)) << c.State;
    EXPECT_DOUBLE_EQ(Adapter.CondGasTV(c.T, V), Folder.Call("ILK_lambda_V", "R744", c.T, P)) << c.State;
  }
  // Below the library's dew point (here below the fit's lowest temperature) the saturated vapour's
  // value: a vapour just above the model's dew point must not get the library's liquid.
  const double T = 220.0;
  const double P = 6e5;
  const double TDew = Folder.Call("ILK_t_D", "R744", P);
  ASSERT_GT(TDew, T);
  EXPECT_DOUBLE_EQ(Adapter.MuGasTP(T, P), Folder.Call("ILK_Visc_V", "R744", TDew + 0.001, P));
  EXPECT_DOUBLE_EQ(Adapter.CondGasTP(T, P), Folder.Call("ILK_lambda_V", "R744", TDew + 0.001, P));
}

TEST(AserepCarbonDioxide, VapourTransportOutsideTheBandWithoutTheLibraryComesFromTheModel) {
  // Without the library, or with one that has no carbon dioxide, the model's own wide-range
  // correlations answer.
  for (TFakeLibrary library : {TFakeLibrary::None, TFakeLibrary::Complete}) {
    TAserepTestFolder folder(library);
    TAserepEquations adapter;
    const TRefrigR744 model;
    adapter.SetRNumber("R744", nullptr, nullptr);
    for (const auto& c : WideStates) {
      const double V = model.VTP(c.T, c.P, GasBranch, NoGuess);
      EXPECT_DOUBLE_EQ(adapter.MuGasTP(c.T, c.P), model.MuWideRangeTV(c.T, V)) << c.State;
      EXPECT_DOUBLE_EQ(adapter.CondGasTP(c.T, c.P), model.CondWideRangeTV(c.T, V)) << c.State;
      EXPECT_FALSE(adapter.Err()) << c.State;
    }
    for (const auto& c : FitStates)
      EXPECT_DOUBLE_EQ(adapter.MuGasTP(c.T, c.P), model.MuGasTP(c.T, c.P)) << c.State;
    // Below the model's dew point: its saturated vapour.
    const double P = 6e5;
    const double TDew = model.TDewP(P, NoGuess);
    const double VDew = model.VTP(TDew, P, GasBranch, NoGuess);
    EXPECT_DOUBLE_EQ(adapter.MuGasTP(TDew - 3.0, P), model.MuWideRangeTV(TDew, VDew));
    EXPECT_EQ(adapter.MuGasTP(UndefinedValue, P), UndefinedValue);
    EXPECT_TRUE(adapter.Err());
  }
}

// The real property library of the program folder.
class AserepCarbonDioxideWithPropertyLibrary : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Reference.Available()) << "the property library of " << test::ProgramFolder() << " does not load";
    SetProgramFolder(test::ProgramFolder().string());
    Adapter = std::make_unique<TAserepEquations>();
    ASSERT_TRUE(Adapter->Loaded());
    Adapter->SetRNumber("R744", nullptr, nullptr);
  }
  void TearDown() override {
    Adapter.reset();
    SetProgramFolder("");
  }

  test::TReferenceCarbonDioxide Reference;
  std::unique_ptr<TAserepEquations> Adapter;
  const TRefrigR744 Model;
};

TEST_F(AserepCarbonDioxideWithPropertyLibrary, VapourTransportIsTheLibrarysOutsideTheFitsBand) {
  for (const auto& c : WideStates) {
    EXPECT_DOUBLE_EQ(Adapter->MuGasTP(c.T, c.P), Reference.Viscosity(c.T, c.P)) << c.State;
    EXPECT_DOUBLE_EQ(Adapter->CondGasTP(c.T, c.P), Reference.Conductivity(c.T, c.P)) << c.State;
  }
  for (const auto& c : FitStates)
    EXPECT_DOUBLE_EQ(Adapter->MuGasTP(c.T, c.P), Model.MuGasTP(c.T, c.P)) << c.State;
}

TEST_F(AserepCarbonDioxideWithPropertyLibrary, VapourTransportStaysCloseAcrossTheEdgeOfTheFitsBand) {
  // Where a line's state crosses the edge of the band the value steps by no more than the fit's
  // deviation there: along isobars from the dew point into the hot gas, and along isotherms over
  // the fit's highest pressure into the supercritical region. Between neighbouring grid points
  // the fluid itself changes by far less than these steps.
  struct TWalk {
    const char* Name;
    double From, To, Step;
    bool AlongIsobar;
    double Fixed;
  } walks[] = {
      {"isobar 7 bar", 222.0, 423.15, 0.25, true, 7e5},        {"isobar 20 bar", 254.0, 423.15, 0.25, true, 2e6},
      {"isobar 45 bar", 284.0, 423.15, 0.25, true, 4.5e6},     {"isobar 65 bar", 300.0, 423.15, 0.25, true, 6.5e6},
      {"isotherm 40 degC", 6e6, 9e6, 2e4, false, 313.15},      {"isotherm 80 degC", 6e6, 9e6, 2e4, false, 353.15},
  };
  for (const auto& w : walks) {
    double muBefore = 0.0;
    double lambdaBefore = 0.0;
    for (double x = w.From; x <= w.To; x += w.Step) {
      const double T = w.AlongIsobar ? x : w.Fixed;
      const double P = w.AlongIsobar ? w.Fixed : x;
      const double mu = Adapter->MuGasTP(T, P);
      const double lambda = Adapter->CondGasTP(T, P);
      ASSERT_GT(mu, 0.0) << w.Name << ": " << T << " K, " << P << " Pa";
      ASSERT_GT(lambda, 0.0) << w.Name << ": " << T << " K, " << P << " Pa";
      if (muBefore > 0.0) {
        EXPECT_NEAR(mu / muBefore, 1.0, 0.03) << w.Name << ": " << T << " K, " << P << " Pa";
        EXPECT_NEAR(lambda / lambdaBefore, 1.0, 0.09) << w.Name << ": " << T << " K, " << P << " Pa";
      }
      muBefore = mu;
      lambdaBefore = lambda;
    }
  }
}

// ---- the fluid list ----

TEST(AserepRefrigerantList, ListsTheFluidFilesInTheProgramsSpelling) {
  TAserepTestFolder folder(TFakeLibrary::Complete);
  for (const char* file :
       {"R404a.ref", "R134A.ref", "R1234zeE.ref", "Water.ref", "r407c.ref", "R1234YF.REF", "R1336mzzZ.ref", "R22.txt"})
    folder.AddFluid(file, "");
  std::filesystem::create_directory(folder.FluidFolder() / "R32.ref");
  TAserepEquations adapter;

  struct Case {
    char Separator;
    const char* Expected;
  };
  for (const Case& c : {Case{',', "R1234yf,R1234ze(E),R1336mzz(Z),R134a,R404A"},
                        Case{';', "R1234yf;R1234ze(E);R1336mzz(Z);R134a;R404A"}}) {
    const TFormatSettings saved = ProgramFormatSettings();
    ProgramFormatSettings().ListSeparator = c.Separator;
    std::string list = "left over";
    adapter.GetRefrigerantList(list);
    ProgramFormatSettings() = saved;
    EXPECT_EQ(list, c.Expected);
  }
}

TEST(AserepRefrigerantList, FollowsFilesAddedAndRemovedWhileRunning) {
  // The listing is kept between calls; a change of the folder's contents must still show.
  TAserepTestFolder folder(TFakeLibrary::Complete);
  folder.AddFluid("R134a.ref", "");
  TAserepEquations adapter;
  std::string list;
  adapter.GetRefrigerantList(list);
  EXPECT_EQ(list, "R134a");
  adapter.GetRefrigerantList(list);
  EXPECT_EQ(list, "R134a");
  folder.AddFluid("R717.ref", "");
  adapter.GetRefrigerantList(list);
  EXPECT_EQ(list, "R134a,R717");
  std::filesystem::remove(folder.FluidFolder() / "R134a.ref");
  adapter.GetRefrigerantList(list);
  EXPECT_EQ(list, "R717");
}

TEST(AserepRefrigerantList, IsEmptyWithoutTheLibrary) {
  TAserepTestFolder folder(TFakeLibrary::None);
  folder.AddStandardFluids();
  TAserepEquations adapter;
  std::string list = "left over";
  adapter.GetRefrigerantList(list);
  EXPECT_EQ(list, "");
}

} // namespace
} // namespace fp
