/*
 * Checks an adapter that binds a shared property library at run time, selects fluids from files in
 * a folder and returns their properties in SI units. Each test prepares a folder with a fake
 * library and fluid files, drives the adapter, and then compares what it returns with the fake's
 * own formulas or with its record of calls, file names and reference codes. The folder object must
 * exist before the adapter, because the adapter looks for its library there when it is
 * constructed. Tests of the state cache count library calls, so a baseline is taken wherever the
 * selection of a fluid already makes calls of that kind. Settings shared by the process, such as
 * the program folder and the list separator, are put back by the tests that change them.
 */
#include "properties/CRefpropEquations.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RefpropTestFolder.h"
#include "properties/UFileUtilities.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {
namespace {

using test::TFakeRefprop;
using test::TRefpropTestFolder;

// Passed as the third argument wherever a test asks for VTP; no test varies it.
constexpr double Gas = 1;

// Relative agreement of a converted value with the library's own, allowing for the rounding of
// one conversion.
void ExpectConverted(double Actual, double Expected, const std::string& What) {
  ASSERT_TRUE(std::isfinite(Expected)) << What << ": the library has no value";
  EXPECT_NEAR(Actual, Expected, 1e-12 * std::fabs(Expected)) << What;
}

// ---- binding the library ----

struct TRefpropLoadCase {
  const char* What;
  TFakeRefprop Library;
  bool Loaded;
};

// GoogleTest finds this overload by the namespace of its argument and shows the description in
// reports instead of the raw bytes of the structure.
void PrintTo(const TRefpropLoadCase& c, std::ostream* os) { *os << c.What; }

class RefpropLoading : public ::testing::TestWithParam<TRefpropLoadCase> {};

// One body serves accepted and refused libraries: most checks compare with c.Loaded instead of
// with true, so a refused library must also leave the refrigerant invalid, the query undefined and
// the list empty.
TEST_P(RefpropLoading, BindsOnlyACompleteLibraryAndKeepsNoOther) {
  const TRefpropLoadCase& c = GetParam();
  TRefpropTestFolder folder(c.Library);
  folder.AddStandardFluids();
  TRefpropEquations adapter;

  EXPECT_EQ(adapter.Loaded(), c.Loaded) << c.What;
  // The expected file name is reported whether or not the library could be bound, so this check
  // stands outside the condition below.
  EXPECT_EQ(adapter.DllFileName(), (folder.Path() / "librefprop.so").string());
  // A library that lacks an entry point is released again, not kept loaded unused.
  EXPECT_EQ(folder.LibraryLoaded(), c.Loaded) << c.What;
  if (c.Loaded) {
    // Both folder paths must end in a slash, so that a file name can be appended directly.
    EXPECT_EQ(adapter.FluidPath(), (folder.Path() / "Fluids").string() + "/");
    EXPECT_EQ(adapter.MixturePath(), (folder.Path() / "Mixtures").string() + "/");
    EXPECT_EQ(adapter.MixtureCoefFile(), (folder.Path() / "Fluids" / "hmx.bnc").string());
  }

  // Null handlers are allowed. The selection is made even without a library, to show that it fails
  // quietly there instead of throwing.
  adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_EQ(adapter.ValidRNumber(), c.Loaded) << c.What;
  EXPECT_EQ(IsDefined(adapter.PDewT(250.0)), c.Loaded) << c.What;
  std::string names;
  adapter.GetRefrigerantList(names);
  EXPECT_EQ(names.empty(), !c.Loaded) << c.What;
}

// The three refused cases fail at different points: there is no file to open, a file opens but
// lacks an entry point, or a file cannot be opened as a library at all.
INSTANTIATE_TEST_SUITE_P(
    Libraries, RefpropLoading,
    ::testing::Values(TRefpropLoadCase{"no library file", TFakeRefprop::None, false},
                      TRefpropLoadCase{"a library without DIELECdll", TFakeRefprop::Incomplete, false},
                      TRefpropLoadCase{"a file that is no library", TFakeRefprop::Damaged, false},
                      TRefpropLoadCase{"a complete library", TFakeRefprop::Complete, true}));

// An outdated library that the system keeps in the process after it was refused (as it keeps any
// library with unique symbols) is not what the calculator binds once the file has been replaced by
// a complete one, nor once the file is gone.
TEST(RefpropLoading, AReplacedLibraryIsBoundEvenWhenTheOldOneCouldNotBeUnloaded) {
  // This variant is refused like the incomplete one but stays in the process, so a later load by
  // the same path could hand back the old image instead of the new file.
  TRefpropTestFolder folder(TFakeRefprop::IncompleteKept);
  folder.AddStandardFluids();
  TRefpropEquations adapter;
  ASSERT_FALSE(adapter.Loaded());
  // Precondition of the whole test: if the refused library had been unloaded after all, the steps
  // below would pass without showing anything about a library that lingers.
  ASSERT_TRUE(folder.LibraryLoaded()) << "the stand-in should stay in the process once loaded";

  // With the file gone, an explicit load has to fail even though the refused library is still in
  // memory.
  folder.ReplaceLibrary(TFakeRefprop::None);
  EXPECT_FALSE(adapter.LoadEquations(folder.Path().string()));

  folder.ReplaceLibrary(TFakeRefprop::Complete);
  // The outcome of this selection is not checked here; validity is asserted only after the query
  // below.
  adapter.SetRNumber("R134a", nullptr, nullptr);
  // The next query binds the library that now lies in the folder.
  const double p = adapter.PDewT(250.0);
  EXPECT_TRUE(adapter.Loaded());
  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_TRUE(IsDefined(p));
  // Binding again keeps to that library.
  EXPECT_TRUE(adapter.LoadEquations(folder.Path().string()));
  // The fluid is selected anew after the explicit load, so the comparison with p runs through a
  // fresh selection and not only through the kept state.
  adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_DOUBLE_EQ(adapter.PDewT(250.0), p);
}

TEST(RefpropFolder, IsTheProgramFolderWhenNoneIsChosenAndCanBeGiven) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  // The program folder counts only while no folder is chosen, so the chosen path is emptied after
  // the test folder has been set up and before an adapter is built.
  RefpropPath().clear();
  SetProgramFolder(folder.Path().string());
  {
    // The adapter reads the folder in its constructor, so each one gets a block of its own and is
    // gone before the program folder changes.
    TRefpropEquations adapter;
    EXPECT_TRUE(adapter.Loaded());
    EXPECT_EQ(adapter.DllFileName(), (folder.Path() / "librefprop.so").string());
  }
  // The temporary directory object lives only to the end of this statement; all that is needed
  // from it is a path under which no library lies.
  SetProgramFolder(test::TempDir().Path().string());
  {
    TRefpropEquations adapter;
    EXPECT_FALSE(adapter.Loaded());
    // A path given to the constructor wins over the program folder, which still points to a place
    // without a library.
    TRefpropEquations given(folder.Path().string());
    EXPECT_TRUE(given.Loaded());
  }
  // The program folder outlives this test, so it is emptied again for the tests that follow.
  SetProgramFolder("");
}

TEST(RefpropFolder, FindsFoldersAndFilesWhateverTheCaseOfTheirNames) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  // An installation copied from a system that ignores case.
  std::filesystem::rename(folder.FluidFolder(), folder.Path() / "FLUIDS");
  std::filesystem::rename(folder.MixtureFolder(), folder.Path() / "MIXTURES");
  std::filesystem::rename(folder.Path() / "FLUIDS" / "hmx.bnc", folder.Path() / "FLUIDS" / "HMX.BNC");
  test::WriteFileBytes(folder.Path() / "FLUIDS" / "R134A.FLD", test::FakeRefpropR134a);
  test::WriteFileBytes(folder.Path() / "MIXTURES" / "R407C.MIX", test::FakeRefpropR407C);
  // Built only after the renames, so that the search for the folders meets the upper-case names.
  TRefpropEquations adapter;

  EXPECT_EQ(adapter.FluidPath(), (folder.Path() / "FLUIDS").string() + "/");
  EXPECT_EQ(adapter.MixtureCoefFile(), (folder.Path() / "FLUIDS" / "HMX.BNC").string());
  for (const char* name : {"R134a", "R407C"}) {
    adapter.SetRNumber(name, nullptr, nullptr);
    EXPECT_TRUE(adapter.ValidRNumber()) << name;
    EXPECT_TRUE(IsDefined(adapter.PDewT(250.0))) << name;
  }
  // The library must receive the name as it is spelled on disk; on a file system that
  // distinguishes case, "Fluids/hmx.bnc" would not open here.
  EXPECT_EQ(folder.LastCoefFile(), adapter.MixtureCoefFile());
}

TEST(RefpropFolder, AQueryBindsALibraryThatAppearedLaterAndSelectsAgain) {
  TRefpropTestFolder folder(TFakeRefprop::None);
  folder.AddStandardFluids();
  TRefpropEquations adapter;
  // Chosen before any library is bound, so that the checks at the end can tell whether the choice
  // survives a late binding.
  adapter.SetReferenceState(TrpReferenceState::rsIIR);
  adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_FALSE(adapter.ValidRNumber());
  EXPECT_TRUE(adapter.Err());
  EXPECT_EQ(adapter.LastErrStr(), "RefProp library not loaded");

  // Puts a complete library where the adapter looked in vain. Nothing tells the adapter about it;
  // the next query has to notice the file by itself.
  std::filesystem::copy_file(std::filesystem::path(FP_FAKE_REFPROP_DIR) / "complete" / "librefprop.so",
                             folder.LibraryFile());
  // This one call binds the library, selects the remembered R134a again and answers; the test
  // calls neither LoadEquations nor SetRNumber a second time.
  EXPECT_TRUE(IsDefined(adapter.PDewT(250.0)));
  EXPECT_TRUE(adapter.Loaded());
  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_EQ(adapter.GetRNumber(), "R134a");
  // Late binding starts from the default reference state: the rsIIR set earlier is not carried
  // over, and the library is handed "DEF" as well.
  EXPECT_EQ(adapter.ReferenceState(), TrpReferenceState::rsDEF);
  EXPECT_EQ(folder.LastReference(), "DEF");
}

// ---- selecting a refrigerant ----

struct TFileCase {
  // The name as a caller gives it, in either case and possibly different from the file's name.
  const char* Name;
  const char* File; // written into the folder, and the one set up
};

void PrintTo(const TFileCase& c, std::ostream* os) { *os << c.Name << " -> " << c.File; }

class RefpropFluidFile : public ::testing::TestWithParam<TFileCase> {};

TEST_P(RefpropFluidFile, IsTheLibrarysNameOfTheRefrigerant) {
  const TFileCase& c = GetParam();
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  const std::string file = c.File;
  // The ending decides the folder and the entry point expected below. A .ppf file takes the fluid
  // branch, so R1336mzz(Z) is expected to go through SETUPdll like a .fld file.
  const bool mixture = file.ends_with(".mix");
  if (mixture)
    folder.AddMixture(file, test::FakeRefpropR407C);
  else
    folder.AddFluid(file, test::FakeRefpropPropane);
  TRefpropEquations adapter;
  adapter.SetRNumber(c.Name, nullptr, nullptr);

  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_EQ(folder.LastSetupFile(), ((mixture ? folder.MixtureFolder() : folder.FluidFolder()) / file).string());
  // Checking both counters shows that the right file was found at the first attempt: for R507 the
  // expected counts are one SETMIXdll call and no SETUPdll call.
  EXPECT_EQ(folder.Calls(mixture ? "SETMIXdll" : "SETUPdll"), 1);
  EXPECT_EQ(folder.Calls(mixture ? "SETUPdll" : "SETMIXdll"), 0);
}

// The data written is propane for every fluid file and R407C for every mixture, whatever the name,
// so a case passes by its file name alone. Entries such as R1234yf and R404A cover names that need
// no translation.
INSTANTIATE_TEST_SUITE_P(Table, RefpropFluidFile,
                         ::testing::Values(TFileCase{"R290", "Propane.fld"}, TFileCase{"r290", "Propane.fld"},
                                           TFileCase{"RE170", "DME.fld"}, TFileCase{"E170", "DME.fld"},
                                           TFileCase{"R600a", "Isobutan.fld"}, TFileCase{"R744", "CO2.fld"},
                                           TFileCase{"R744A", "N2O.fld"}, TFileCase{"C318", "RC318.fld"},
                                           TFileCase{"R1234ze(E)", "R1234ze.fld"},
                                           TFileCase{"R1233zd(E)", "R1233zd.fld"}, TFileCase{"R507", "R507A.mix"},
                                           TFileCase{"R1234yf", "R1234yf.fld"}, TFileCase{"R404A", "R404A.mix"},
                                           TFileCase{"R1336mzz(Z)", "R1336mzz(Z).ppf"}));

TEST(RefpropSelection, TakesAFluidFileBeforeAMixtureBeforeAPseudoPureFile) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  // The contents are chosen to differ from the names: propane has one component and the R407C data
  // three, so NumComponents shows which file was really read.
  folder.AddFluid("R404A.fld", test::FakeRefpropPropane);
  folder.AddMixture("R404A.mix", test::FakeRefpropR407C);
  folder.AddFluid("R404A.ppf", test::FakeRefpropR134a);
  folder.AddMixture("R507A.mix", test::FakeRefpropR407C);
  folder.AddFluid("R507A.ppf", test::FakeRefpropR134a);
  TRefpropEquations adapter;

  adapter.SetRNumber("R404A", nullptr, nullptr);
  EXPECT_EQ(folder.LastSetupFile(), (folder.FluidFolder() / "R404A.fld").string());
  EXPECT_EQ(adapter.NumComponents(), 1);
  // The order also holds for a translated name: R507 becomes R507A, and its mixture file is
  // preferred to the pseudo-pure file of the same name.
  adapter.SetRNumber("R507", nullptr, nullptr);
  EXPECT_EQ(folder.LastSetupFile(), (folder.MixtureFolder() / "R507A.mix").string());
  EXPECT_EQ(adapter.NumComponents(), 3);
}

TEST(RefpropSelection, ABlendWithOnlyItsMixtureFileIsSetUpAsAMixture) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  folder.AddMixture("R407C.mix", test::FakeRefpropR407C);
  TRefpropEquations adapter;
  adapter.SetRNumber("R407C", nullptr, nullptr);

  ASSERT_TRUE(adapter.ValidRNumber());
  EXPECT_EQ(folder.Calls("SETMIXdll"), 1);
  EXPECT_EQ(folder.Calls("SETUPdll"), 0);
  EXPECT_EQ(adapter.NumComponents(), 3);
  EXPECT_DOUBLE_EQ(adapter.MoleFractions()[0], 0.381);
  EXPECT_DOUBLE_EQ(adapter.MoleFractions()[2], 0.44);
  // Entries beyond the last component are zero, so the fractions 0.381, 0.179 and 0.44 still add
  // up to 1 over the whole array.
  EXPECT_EQ(adapter.MoleFractions()[3], 0.0);
  // The molar mass of a blend is the mean of its components weighted by mole fraction: 19.821 +
  // 21.484 + 44.893 = 86.198 g/mol.
  const double M = 0.381 * 52.024 + 0.179 * 120.02 + 0.44 * 102.03;
  EXPECT_NEAR(adapter.MolarMass(), M, 1e-12 * M);
  // Dew and bubble side differ by the blend's glide.
  EXPECT_NEAR(adapter.TDewP(5e5) - adapter.TBubP(5e5), 6.5, 1e-9);
}

TEST(RefpropSelection, ANameWithoutAFileIsInvalidAndCallsNothing) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  folder.AddStandardFluids();
  // A name that would leave the fluid folder is no file of it.
  folder.AddFluid("Outside.fld", test::FakeRefpropR134a);
  TRefpropEquations adapter;
  // Starting from a valid fluid means that the invalid names below must also discard its critical
  // data and range, not merely leave them unset.
  adapter.SetRNumber("R134a", nullptr, nullptr);
  ASSERT_TRUE(adapter.ValidRNumber());

  // One name has no file, one leads back to an existing file by way of the parent folder, and one
  // is the name of a folder.
  for (const char* name : {"R999", "../Fluids/Outside", "Mixtures"}) {
    SCOPED_TRACE(name);
    adapter.SetRNumber(name, nullptr, nullptr);
    // Taken after the selection, so the comparison at the end of the loop covers the queries
    // alone.
    const int calls = folder.Calls();
    EXPECT_FALSE(adapter.ValidRNumber());
    EXPECT_TRUE(adapter.Err());
    EXPECT_EQ(adapter.LastErrStr(), "RefProp fluid file not found");
    // Reading the error text clears it; the second read shows that the first one took it.
    EXPECT_EQ(adapter.LastErrStr(), "");
    for (double value : {adapter.PCK(), adapter.TCK(), adapter.DCK(), adapter.VCK(), adapter.MolarMass(),
                         adapter.TMin(), adapter.PMax(), adapter.TriplePoint(), adapter.PDewT(250.0),
                         adapter.VTP(300.0, 1e5, Gas), adapter.HPX(2e5, 0.5), adapter.SigmaLiqT(250.0)})
      EXPECT_EQ(value, UndefinedValue);
    EXPECT_EQ(folder.Calls(), calls);
  }
}

TEST(RefpropSelection, ALibraryErrorMakesTheNameInvalidWithTheLibrarysTextOnce) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  // The appended line makes the fake's set-up return error 117 with that text. A positive number
  // makes the selection fail, while a negative one, as for R22 below, is passed over.
  folder.AddFluid("R12.fld", std::string(test::FakeRefpropR134a) + "SetupError 117 [SETUP error 117] bad data\n");
  folder.AddFluid("R22.fld", std::string(test::FakeRefpropR134a) + "SetupError -5 [SETUP warning -5] old file\n");
  TRefpropEquations adapter;

  adapter.SetRNumber("R12", nullptr, nullptr);
  EXPECT_FALSE(adapter.ValidRNumber());
  EXPECT_TRUE(adapter.Err());
  EXPECT_EQ(adapter.LastErrStr(), "[SETUP error 117] bad data");
  EXPECT_EQ(adapter.LastErrStr(), "");
  // Although the file holds complete data for R134a, nothing of it may show after a failed set-up.
  EXPECT_EQ(adapter.TCK(), UndefinedValue);

  // A warning is no error.
  adapter.SetRNumber("R22", nullptr, nullptr);
  EXPECT_TRUE(adapter.ValidRNumber());
  EXPECT_FALSE(adapter.Err());
  EXPECT_DOUBLE_EQ(adapter.TCK(), 374.21);
}

TEST(RefpropSelection, TheSameNameOnlyTakesTheNewSpelling) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  folder.AddStandardFluids();
  TRefpropEquations adapter;
  std::vector<std::string> events;
  TRefrigerantEquations* sender = nullptr;
  // Both handlers record their name argument, so the events list proves the order of the calls as
  // well as which name each was given.
  const TOnRefrigerantChanged before = [&](TRefrigerantEquations* s, const std::string& name) {
    sender = s;
    events.push_back("before:" + name);
  };
  const TOnRefrigerantChanged after = [&](TRefrigerantEquations* s, const std::string& name) {
    sender = s;
    events.push_back("after:" + name);
  };

  adapter.SetRNumber("R134a", before, after);
  // The first handler gets the name being left, empty at the start, and the second gets the name
  // just taken.
  EXPECT_EQ(events, (std::vector<std::string>{"before:", "after:R134a"}));
  EXPECT_EQ(sender, &adapter);
  // Differs from the current name only in case: GetRNumber returns the new spelling, but no
  // handler runs and the library is not set up again.
  adapter.SetRNumber("r134A", before, after);
  EXPECT_EQ(adapter.GetRNumber(), "r134A");
  EXPECT_EQ(folder.Calls("SETUPdll"), 1);
  EXPECT_EQ(events.size(), 2u);
  adapter.SetRNumber("R290", before, after);
  // The handler that runs first now reports "r134A", so the new spelling really replaced the old
  // one.
  EXPECT_EQ(events, (std::vector<std::string>{"before:", "after:R134a", "before:r134A", "after:R290"}));
  EXPECT_EQ(folder.Calls("SETUPdll"), 2);
}

TEST(RefpropSelection, HandsTheReferenceStateAndTheMixtureCoefficientsToTheLibrary) {
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  folder.AddStandardFluids();
  TRefpropEquations adapter;
  EXPECT_EQ(adapter.ReferenceState(), TrpReferenceState::rsDEF);
  const struct {
    TrpReferenceState State;
    const char* Code;
  } cases[] = {{TrpReferenceState::rsDEF, "DEF"},
               {TrpReferenceState::rsNBP, "NBP"},
               {TrpReferenceState::rsASH, "ASH"},
               {TrpReferenceState::rsIIR, "IIR"}};
  for (const auto& c : cases) {
    adapter.SetReferenceState(c.State);
    // R290 is still selected from the previous round, and selecting the same name again would not
    // reach the library. Another fluid goes in between, once a blend, so that the R290 set-up
    // below really hands over the new state.
    adapter.SetRNumber(std::string(c.Code) == "NBP" ? "R407C" : "R134a", nullptr, nullptr);
    adapter.SetRNumber("R290", nullptr, nullptr);
    EXPECT_EQ(folder.LastReference(), c.Code);
    EXPECT_EQ(folder.LastCoefFile(), (folder.FluidFolder() / "hmx.bnc").string());
  }
}

TEST(RefpropSelection, PathsLongerThanTheLibrarysTextsAreRefused) {
  test::TempDir scratch;
  // The folder name alone stays below the usual limit of 255 characters for one name. With its
  // leading slash and "/Fluids/hmx.bnc" it adds 1 + 240 + 15 = 256 characters to the scratch path,
  // so the full path is too long however short that path is.
  const std::filesystem::path deep = scratch.Path() / std::string(240, 'a');
  std::filesystem::create_directories(deep / "Fluids");
  std::filesystem::create_directories(deep / "Mixtures");
  std::filesystem::copy_file(std::filesystem::path(FP_FAKE_REFPROP_DIR) / "complete" / "librefprop.so",
                             deep / "librefprop.so");
  test::WriteFileBytes(deep / "Fluids" / "R134a.fld", test::FakeRefpropR134a);
  TRefpropEquations adapter(deep.string());
  // The limit concerns the texts handed to the library; the library itself still loads from the
  // deep folder.
  ASSERT_TRUE(adapter.Loaded());
  ASSERT_GT(adapter.MixtureCoefFile().size(), 255u);

  // The library would read a cut name of the coefficient file.
  adapter.SetRNumber("R134a", nullptr, nullptr);
  EXPECT_FALSE(adapter.ValidRNumber());
  EXPECT_TRUE(adapter.Err());
  EXPECT_TRUE(adapter.LastErrStr().starts_with("RefProp file name too long"));
}

// ---- critical data and range ----

class RefpropFluid : public ::testing::Test {
protected:
  // R134a is already selected when a test body starts. Its selection has made library calls of its
  // own, and selecting R134a once more does nothing.
  RefpropFluid() {
    Folder.AddStandardFluids();
    Adapter.SetRNumber("R134a", nullptr, nullptr);
  }

  // The library's answers for the fluid set up last (molar units).
  double Eval(const char* What, double A, double B = 0.0, int Kph = 0) const { return Folder.Eval(What, A, B, Kph); }

  // Declared before the adapter because members are constructed in this order and destroyed in
  // reverse: the library is in place when the adapter starts, and the adapter is gone before the
  // folder.
  TRefpropTestFolder Folder{TFakeRefprop::Complete};
  TRefpropEquations Adapter;
};

TEST_F(RefpropFluid, CriticalDataAndRangeAreConvertedToSI) {
  const double M = 102.03;
  EXPECT_DOUBLE_EQ(Adapter.MolarMass(), M);
  EXPECT_DOUBLE_EQ(Adapter.TCK(), 374.21);
  EXPECT_DOUBLE_EQ(Adapter.PCK(), 4059280.0);
  // The library counts in mol/l, and mol/l times g/mol gives kg/m³: 5.0308 * 102.03 = 513.29.
  EXPECT_DOUBLE_EQ(Adapter.DCK(), 5.0308 * M);
  EXPECT_DOUBLE_EQ(Adapter.VCK(), 1.0 / (5.0308 * M));
  EXPECT_DOUBLE_EQ(Adapter.TriplePoint(), 169.85);
  // The library's lower limit (160 K) lies below the triple point.
  EXPECT_DOUBLE_EQ(Adapter.TMin(), 169.85);
  // The lowest pressure is the dew pressure at the lowest temperature, converted from kPa to Pa.
  ExpectConverted(Adapter.PMin(), Eval("Psat", 169.85, 0, 2) * 1000.0, "PMin");
  EXPECT_DOUBLE_EQ(Adapter.TMax(), 455.0);
  EXPECT_DOUBLE_EQ(Adapter.PMax(), 70000e3);
  // The smallest volume belongs to the highest density in the range: 15.6 * 102.03 = 1591.7 kg/m³,
  // or about 0.000628 m³/kg.
  EXPECT_DOUBLE_EQ(Adapter.VMin(), 1.0 / (15.6 * M));
  // The largest volume is that of the hottest state at the lowest pressure. PMin is already in Pa
  // and has to go back to kPa for the library.
  ExpectConverted(Adapter.VMax(), 1.0 / (Eval("TP.D", 455.0, Adapter.PMin() / 1000.0) * M), "VMax");
  EXPECT_FALSE(Adapter.Err());
}

TEST_F(RefpropFluid, TheLowestTemperatureRisesUntilTheLibraryHasADewPressure) {
  Folder.AddFluid("R12.fld", std::string(test::FakeRefpropR134a) + "SatFailBelow 190.3\n");
  Adapter.SetRNumber("R12", nullptr, nullptr);

  // The search climbs from 169.85 K in steps of 1 K: 20 steps reach 189.85 K, still below 190.3 K,
  // and the 21st reaches 190.85 K.
  EXPECT_NEAR(Adapter.TMin(), 190.85, 1e-9);
  ExpectConverted(Adapter.PMin(), Eval("Psat", 190.85, 0, 2) * 1000.0, "PMin");
  // The failed steps of the search are not the caller's errors.
  EXPECT_FALSE(Adapter.Err());
  EXPECT_TRUE(Adapter.ValidRNumber());
}

TEST_F(RefpropFluid, TheSearchForTheLowestTemperatureEndsAtTheCriticalPoint) {
  Folder.AddFluid("R12.fld", std::string(test::FakeRefpropR134a) + "SatFailBelow 1000\n");
  // The R134a selection in the fixture has used SATTdll too, so only the calls after this point
  // count.
  const int before = Folder.Calls("SATTdll");
  Adapter.SetRNumber("R12", nullptr, nullptr);

  EXPECT_EQ(Adapter.PMin(), UndefinedValue);
  // When no step succeeds, the limit falls back to the triple point, while the pressure stays
  // undefined.
  EXPECT_DOUBLE_EQ(Adapter.TMin(), 169.85);
  // One try per kelvin from the triple point to the critical point.
  EXPECT_LE(Folder.Calls("SATTdll") - before, static_cast<int>(374.21 - 169.85) + 1);
  EXPECT_TRUE(Adapter.ValidRNumber());
  EXPECT_FALSE(Adapter.Err());
}

// ---- the properties and their units ----

struct TPropertyCase {
  // Joined with the fluid's name in failure messages, since one test runs the whole table for two
  // fluids.
  const char* What;
  std::function<double(TRefpropEquations&)> Actual;
  // From the library's own answers; M in g/mol.
  std::function<double(const TRefpropTestFolder&, double M)> Expected;
};

// The expected side works in kPa, mol/l and J/mol, with 1 for the bubble side and 2 for the dew
// side. For example, 0.2 m³/kg is 5 kg/m³, passed on as 5 / M mol/l, and an enthalpy in J/mol is
// divided by M / 1e3 to give J/kg.
const std::vector<TPropertyCase>& PropertyCases() {
  using A = TRefpropEquations;
  using F = const TRefpropTestFolder;
  // 250 K and 2 bar lie on the saturation line of both test fluids; 300 K and 1 bar in the vapour.
  static const std::vector<TPropertyCase> cases = {
      {"PDewT", [](A& a) { return a.PDewT(250.0); }, [](F& f, double) { return f.Eval("Psat", 250.0, 0, 2) * 1e3; }},
      {"PBubT", [](A& a) { return a.PBubT(250.0); }, [](F& f, double) { return f.Eval("Psat", 250.0, 0, 1) * 1e3; }},
      {"TDewP", [](A& a) { return a.TDewP(2e5); }, [](F& f, double) { return f.Eval("Tsat", 200.0, 0, 2); }},
      {"TBubP", [](A& a) { return a.TBubP(2e5); }, [](F& f, double) { return f.Eval("Tsat", 200.0, 0, 1); }},
      {"VDewT", [](A& a) { return a.VDewT(250.0); },
       [](F& f, double M) { return 1.0 / (f.Eval("Dv", 250.0, 0, 2) * M); }},
      {"VBubT", [](A& a) { return a.VBubT(250.0); },
       [](F& f, double M) { return 1.0 / (f.Eval("Dl", 250.0, 0, 1) * M); }},
      {"VDewP", [](A& a) { return a.VDewP(2e5); },
       [](F& f, double M) { return 1.0 / (f.Eval("Dv", f.Eval("Tsat", 200.0, 0, 2), 0, 2) * M); }},
      {"VBubP", [](A& a) { return a.VBubP(2e5); },
       [](F& f, double M) { return 1.0 / (f.Eval("Dl", f.Eval("Tsat", 200.0, 0, 1), 0, 1) * M); }},
      {"HDewT", [](A& a) { return a.HDewT(250.0); },
       [](F& f, double M) { return f.Eval("h", 250.0, f.Eval("Dv", 250.0, 0, 2)) / (M / 1e3); }},
      {"HBubT", [](A& a) { return a.HBubT(250.0); },
       [](F& f, double M) { return f.Eval("h", 250.0, f.Eval("Dl", 250.0, 0, 1)) / (M / 1e3); }},
      {"SDewT", [](A& a) { return a.SDewT(250.0); },
       [](F& f, double M) { return f.Eval("s", 250.0, f.Eval("Dv", 250.0, 0, 2)) / (M / 1e3); }},
      {"SBubT", [](A& a) { return a.SBubT(250.0); },
       [](F& f, double M) { return f.Eval("s", 250.0, f.Eval("Dl", 250.0, 0, 1)) / (M / 1e3); }},
      {"HDewP", [](A& a) { return a.HDewP(2e5); },
       [](F& f, double M) {
         // A pressure leads to the enthalpy in three steps: the dew temperature first, then the
         // vapour density at it, then the enthalpy at both. For a blend, the bubble temperature
         // would give another state.
         const double T = f.Eval("Tsat", 200.0, 0, 2);
         return f.Eval("h", T, f.Eval("Dv", T, 0, 2)) / (M / 1e3);
       }},
      {"SBubP", [](A& a) { return a.SBubP(2e5); },
       [](F& f, double M) {
         // Both steps use phase 1 here; mixing the sides would go unnoticed with a pure fluid but
         // not with R407C, whose two temperatures differ.
         const double T = f.Eval("Tsat", 200.0, 0, 1);
         return f.Eval("s", T, f.Eval("Dl", T, 0, 1)) / (M / 1e3);
       }},
      {"VTP", [](A& a) { return a.VTP(300.0, 1e5, Gas); },
       [](F& f, double M) { return 1.0 / (f.Eval("TP.D", 300.0, 100.0) * M); }},
      {"HTP", [](A& a) { return a.HTP(300.0, 1e5); }, [](F& f, double M) { return f.Eval("TP.h", 300.0, 100.0) / (M / 1e3); }},
      {"STP", [](A& a) { return a.STP(300.0, 1e5); }, [](F& f, double M) { return f.Eval("TP.s", 300.0, 100.0) / (M / 1e3); }},
      {"TPH", [](A& a) { return a.TPH(1e5, 430000.0); },
       [](F& f, double M) { return f.Eval("PH.T", 100.0, 430000.0 * M / 1e3); }},
      {"TPS", [](A& a) { return a.TPS(1e5, 1800.0); }, [](F& f, double M) { return f.Eval("PS.T", 100.0, 1800.0 * M / 1e3); }},
      {"TPV", [](A& a) { return a.TPV(1e5, 0.2); }, [](F& f, double M) { return f.Eval("PD.T", 100.0, 1.0 / 0.2 / M); }},
      {"TVHP.V", [](A& a) {
         // The call fills two outputs; this case checks the volume, and the entropy case below
         // checks the temperature.
         double T, V;
         a.TVHP(430000.0, 1e5, T, V);
         return V;
       },
       [](F& f, double M) { return 1.0 / (f.Eval("PH.D", 100.0, 430000.0 * M / 1e3) * M); }},
      {"TVSP.T", [](A& a) {
         double T, V;
         a.TVSP(1800.0, 1e5, T, V);
         return T;
       },
       [](F& f, double M) { return f.Eval("PS.T", 100.0, 1800.0 * M / 1e3); }},
      {"HPX", [](A& a) { return a.HPX(2e5, 0.3); }, [](F& f, double M) { return f.Eval("PQ.h", 200.0, 0.3) / (M / 1e3); }},
      {"VPX", [](A& a) { return a.VPX(2e5, 0.3); },
       [](F& f, double M) { return 1.0 / (f.Eval("PQ.D", 200.0, 0.3) * M); }},
      {"XPH", [](A& a) { return a.XPH(2e5, 180000.0); },
       [](F& f, double M) { return f.Eval("PH.qkg", 200.0, 180000.0 * M / 1e3); }},
      {"PTV", [](A& a) { return a.PTV(300.0, 0.2); }, [](F& f, double M) { return f.Eval("p", 300.0, 5.0 / M) * 1e3; }},
      {"HTV", [](A& a) { return a.HTV(300.0, 0.2); }, [](F& f, double M) { return f.Eval("h", 300.0, 5.0 / M) / (M / 1e3); }},
      {"STV", [](A& a) { return a.STV(300.0, 0.2); }, [](F& f, double M) { return f.Eval("s", 300.0, 5.0 / M) / (M / 1e3); }},
      {"CpGasTV", [](A& a) { return a.CpGasTV(300.0, 0.2); },
       [](F& f, double M) { return f.Eval("cp", 300.0, 5.0 / M) / (M / 1e3); }},
      {"CvGasTV", [](A& a) { return a.CvGasTV(300.0, 0.2); },
       [](F& f, double M) { return f.Eval("cv", 300.0, 5.0 / M) / (M / 1e3); }},
      {"CpGasTP", [](A& a) { return a.CpGasTP(300.0, 1e5); },
       [](F& f, double M) { return f.Eval("cp", 300.0, f.Eval("TP.D", 300.0, 100.0)) / (M / 1e3); }},
      {"CvGasTP", [](A& a) { return a.CvGasTP(300.0, 1e5); },
       [](F& f, double M) { return f.Eval("cv", 300.0, f.Eval("TP.D", 300.0, 100.0)) / (M / 1e3); }},
      {"SpeedOfSoundTV", [](A& a) { return a.SpeedOfSoundTV(300.0, 0.2); },
       [](F& f, double M) { return f.Eval("w", 300.0, 5.0 / M); }},
      {"SpeedOfSoundTP", [](A& a) { return a.SpeedOfSoundTP(300.0, 1e5); },
       [](F& f, double) { return f.Eval("w", 300.0, f.Eval("TP.D", 300.0, 100.0)); }},
      {"IsentExpTV", [](A& a) { return a.IsentExpTV(300.0, 0.2); },
       [](F& f, double M) { return f.Eval("xisenk", 300.0, 5.0 / M); }},
      {"IsentExpTP", [](A& a) { return a.IsentExpTP(300.0, 1e5); },
       [](F& f, double) { return f.Eval("xisenk", 300.0, f.Eval("TP.D", 300.0, 100.0)); }},
      {"MuGasTV", [](A& a) { return a.MuGasTV(300.0, 0.2); }, [](F& f, double M) { return f.Eval("eta", 300.0, 5.0 / M) / 1e6; }},
      {"CondGasTV", [](A& a) { return a.CondGasTV(300.0, 0.2); },
       [](F& f, double M) { return f.Eval("tcx", 300.0, 5.0 / M); }},
      {"MuGasTP", [](A& a) { return a.MuGasTP(300.0, 1e5); },
       [](F& f, double) { return f.Eval("eta", 300.0, f.Eval("TP.D", 300.0, 100.0)) / 1e6; }},
      {"MuLiqT", [](A& a) { return a.MuLiqT(250.0); },
       [](F& f, double) { return f.Eval("eta", 250.0, f.Eval("Dl", 250.0, 0, 1)) / 1e6; }},
      {"CondLiqT", [](A& a) { return a.CondLiqT(250.0); },
       [](F& f, double) { return f.Eval("tcx", 250.0, f.Eval("Dl", 250.0, 0, 1)); }},
      {"CpLiqT", [](A& a) { return a.CpLiqT(250.0); },
       [](F& f, double M) { return f.Eval("cp", 250.0, f.Eval("Dl", 250.0, 0, 1)) / (M / 1e3); }},
      {"SigmaLiqT", [](A& a) { return a.SigmaLiqT(250.0); }, [](F& f, double) { return f.Eval("sigma", 250.0); }},
      {"SpecHeatRatioTP", [](A& a) { return a.SpecHeatRatioTP(250.0, 1e6); },
       [](F& f, double) {
         // The inputs 250 K and 1e6 Pa do not appear here: the expected ratio is taken at 293.15 K
         // and 101.35 kPa. The molar mass cancels, so neither heat capacity needs converting.
         const double D = f.Eval("TP.D", 293.15, 101.35);
         return f.Eval("cp", 293.15, D) / f.Eval("cv", 293.15, D);
       }},
  };
  return cases;
}

TEST_F(RefpropFluid, EveryPropertyIsTheLibrarysValueInSIUnits) {
  for (const char* fluid : {"R134a", "R407C"}) {
    Adapter.SetRNumber(fluid, nullptr, nullptr);
    ASSERT_TRUE(Adapter.ValidRNumber()) << fluid;
    const double M = Adapter.MolarMass();
    for (const TPropertyCase& c : PropertyCases()) {
      // Forgets the state of the previous case, so each value comes from a new library call and
      // not from what an earlier property left behind.
      Adapter.InitInput();
      // The fake evaluates the fluid it was set up with last, so the expected values belong to
      // this fluid only while the adapter has it selected.
      ExpectConverted(c.Actual(Adapter), c.Expected(Folder, M), std::string(fluid) + " " + c.What);
      EXPECT_FALSE(Adapter.Err()) << fluid << " " << c.What;
    }
  }
}

TEST_F(RefpropFluid, TheSpecificHeatRatioIsThatOfNormalConditionsWhateverTheState) {
  const double ratio = Adapter.SpecHeatRatioTP(250.0, 1e6);
  ASSERT_TRUE(IsDefined(ratio));
  // Compared exactly, because a different state and a different pair of inputs must lead to the
  // very same calculation.
  EXPECT_EQ(Adapter.SpecHeatRatioTV(400.0, 0.01), ratio);
  EXPECT_GT(ratio, 1.0);
}

TEST_F(RefpropFluid, TheQualityOfATwoPhaseBlendIsAMassFraction) {
  Adapter.SetRNumber("R407C", nullptr, nullptr);
  const double h = Adapter.HPX(5e5, 0.4);
  // Without this, XPH could be answered from the state that HPX has just left behind, and its own
  // flash would not be tested.
  Adapter.InitInput();
  const double x = Adapter.XPH(5e5, h);
  // The enthalpy goes back to molar units: with M = 86.198 g/mol, 200000 J/kg would be about 17240
  // J/mol.
  const double molar = Folder.Eval("PH.q", 500.0, h * Adapter.MolarMass() / 1e3);
  // Molar and mass quality agree at 0 and at 1, so the comparison below means something only
  // strictly between them.
  ASSERT_GT(molar, 0.0);
  ASSERT_LT(molar, 1.0);
  // The vapour of the blend is lighter than its liquid: less mass than moles.
  EXPECT_LT(x, molar);
  ExpectConverted(x, Folder.Eval("PH.qkg", 500.0, h * Adapter.MolarMass() / 1e3), "XPH");
  // Outside the two-phase region the quality is 0 or 1.
  EXPECT_EQ(Adapter.XPH(5e5, Adapter.HTP(400.0, 5e5)), 1.0);
  EXPECT_EQ(Adapter.XPH(5e5, Adapter.HTP(220.0, 5e5)), 0.0);
}

struct TFailureCase {
  const char* What;
  std::function<double(TRefpropEquations&)> Query;
  const char* Text; // the library's text, or "" for a query that makes no call
};

void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.What; }

// The fluid fixture supplies the folder and the selected R134a, and the interface adds only
// GetParam, because RefpropFluid already derives from the test base class.
class RefpropFailure : public RefpropFluid, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(RefpropFailure, GivesTheMarkerAndTheErrorFlagOnce) {
  const TFailureCase& c = GetParam();
  // Taken after the fixture's own calls, so an increase can come only from the query under test.
  const int calls = Folder.Calls();
  EXPECT_EQ(c.Query(Adapter), UndefinedValue);
  EXPECT_TRUE(Adapter.Err());
  // Reading the flag resets it, so a caller sees one failure once and the next query starts
  // without it.
  EXPECT_FALSE(Adapter.Err());
  EXPECT_EQ(Adapter.LastErrStr(), c.Text);
  EXPECT_EQ(Adapter.LastErrStr(), "");
  // An empty text marks input refused before the library is reached, so besides giving no message
  // the query must not raise the call counter.
  if (std::string(c.Text).empty()) {
    EXPECT_EQ(Folder.Calls(), calls);
  }
  // The calculator stays usable.
  EXPECT_TRUE(IsDefined(Adapter.PDewT(250.0)));
}

// The limits refer to R134a: 100 K lies below its triple point of 169.85 K, and 5e6 Pa above its
// critical pressure of 4059280 Pa. A volume of zero has no finite density to hand over.
INSTANTIATE_TEST_SUITE_P(
    Queries, RefpropFailure,
    ::testing::Values(
        TFailureCase{"below the triple point", [](TRefpropEquations& a) { return a.PDewT(100.0); },
                     "[SATT error 1] temperature out of range"},
        TFailureCase{"above the critical pressure", [](TRefpropEquations& a) { return a.HDewP(5e6); },
                     "[SATP error 1] pressure out of range"},
        TFailureCase{"a flash at 0 K", [](TRefpropEquations& a) { return a.VTP(0.0, 1e5, Gas); },
                     "[FLSH error 1] state out of range"},
        TFailureCase{"a quality above 1", [](TRefpropEquations& a) { return a.HPX(2e5, 1.5); },
                     "[FLSH error 1] state out of range"},
        TFailureCase{"a missing temperature", [](TRefpropEquations& a) { return a.PDewT(UndefinedValue); }, ""},
        TFailureCase{"a missing pressure", [](TRefpropEquations& a) { return a.HTP(300.0, UndefinedValue); }, ""},
        TFailureCase{"a volume of zero", [](TRefpropEquations& a) { return a.CpGasTV(300.0, 0.0); }, ""}));

TEST_F(RefpropFluid, LibraryCallsLeaveNoFloatingPointFlagsWithTheCaller) {
  // The stand-in probes an impossible state in its set-up and in its TP flash.
  std::feclearexcept(FE_ALL_EXCEPT);
  // The fixture holds R134a, so another name is needed to make the library's set-up run after the
  // flags were cleared.
  Adapter.SetRNumber("R290", nullptr, nullptr);
  EXPECT_TRUE(IsDefined(Adapter.VTP(300.0, 1e5, Gas)));
  // The failure paths are covered too, with an impossible temperature in a flash and one in a
  // saturation call.
  EXPECT_EQ(Adapter.VTP(-1.0, 1e5, Gas), UndefinedValue);
  EXPECT_EQ(Adapter.VDewT(1e6), UndefinedValue);
  // The inexact flag is left out because ordinary rounding raises it in almost every calculation.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

// ---- the state cache ----

TEST_F(RefpropFluid, TheSameStateIsComputedOnce) {
  // Selecting the fluid already ran a flash of this kind for VMax, so the counts are relative to
  // this one.
  const int flashes = Folder.Calls("TPFLSHdll");
  const double v = Adapter.VTP(300.0, 1e5, Gas);
  EXPECT_EQ(Adapter.VTP(300.0, 1e5, Gas), v);
  EXPECT_EQ(Folder.Calls("TPFLSHdll"), flashes + 1);
  // The other properties of that state, and the same state asked by its enthalpy, come along.
  const double h = Adapter.HTP(300.0, 1e5);
  // A relative difference of 1e-13, or 3e-11 K here, still counts as the same state, whereas the
  // 1e-9 used below, or 3e-7 K, does not.
  Adapter.STP(300.0 * (1.0 + 1e-13), 1e5);
  // The temperature comes back as exactly 300, since the kept state answers and no flash from the
  // enthalpy is solved.
  EXPECT_EQ(Adapter.TPH(1e5, h), 300.0);
  EXPECT_EQ(Folder.Calls("TPFLSHdll"), flashes + 1);
  EXPECT_EQ(Folder.Calls("PHFLSHdll"), 0);
  // Another state is computed.
  Adapter.VTP(300.0 * (1.0 + 1e-9), 1e5, Gas);
  EXPECT_EQ(Folder.Calls("TPFLSHdll"), flashes + 2);
  // Forgotten input is computed again.
  Adapter.InitInput();
  Adapter.VTP(300.0 * (1.0 + 1e-9), 1e5, Gas);
  EXPECT_EQ(Folder.Calls("TPFLSHdll"), flashes + 3);
}

TEST_F(RefpropFluid, APropertyOfTemperatureAndVolumeIsKeptOnlyForItself) {
  const double p = Adapter.PTV(300.0, 0.2);
  EXPECT_EQ(Adapter.PTV(300.0, 0.2), p);
  // Compared with a plain 1, as selecting R134a does not call this entry point; the same holds for
  // ENTHALdll below.
  EXPECT_EQ(Folder.Calls("PRESSdll"), 1);
  // The pressure kept for 300 K and 0.2 m³/kg does not bring the enthalpy along, so this needs a
  // call of its own. Afterwards both are kept side by side.
  const double h = Adapter.HTV(300.0, 0.2);
  EXPECT_EQ(Folder.Calls("ENTHALdll"), 1);
  EXPECT_EQ(Adapter.HTV(300.0, 0.2), h);
  EXPECT_EQ(Adapter.PTV(300.0, 0.2), p);
  EXPECT_EQ(Folder.Calls("ENTHALdll"), 1);
  EXPECT_EQ(Folder.Calls("PRESSdll"), 1);
  // A flash of that temperature and volume's pressure is a state of its own.
  const double V = Adapter.VTP(300.0, 1e5, Gas);
  Adapter.PTV(300.0, V);
  Adapter.HTV(300.0, V);
  EXPECT_EQ(Folder.Calls("PRESSdll"), 1);
  EXPECT_EQ(Folder.Calls("ENTHALdll"), 1);
}

TEST_F(RefpropFluid, AChangeOfRefrigerantForgetsTheStateComputedLast) {
  // R12 here has the range of R134a but another molar mass: the selection's own flash at the
  // upper end of the range has the inputs of the state R134a computed last.
  Folder.AddFluid("R12.fld", std::string(test::FakeRefpropR134a) + "M 120.91\n");
  // Read before the change, while they are still R134a's; the next query then leaves exactly the
  // state that the coming selection will ask for.
  const double TMax = Adapter.TMax(), PMin = Adapter.PMin();
  EXPECT_TRUE(IsDefined(Adapter.VTP(TMax, PMin, Gas)));
  const int flashes = Folder.Calls("TPFLSHdll");

  Adapter.SetRNumber("R12", nullptr, nullptr);
  // The one additional call is the selection's own range flash. A count left unchanged would mean
  // that R134a's state had been reused.
  EXPECT_EQ(Folder.Calls("TPFLSHdll"), flashes + 1);
  // If the two ranges differed, the flash inputs would differ as well and a stale state could not
  // be hit, so the test stops here in that case.
  ASSERT_EQ(Adapter.TMax(), TMax);
  ASSERT_EQ(Adapter.PMin(), PMin);
  // A volume left over from R134a would be too large by 120.91 / 102.03, about 1.185, far beyond
  // the tolerance.
  const double expected = 1.0 / (Folder.Eval("TP.D", TMax, PMin / 1000.0) * 120.91);
  ExpectConverted(Adapter.VMax(), expected, "VMax");
  ExpectConverted(Adapter.VTP(TMax, PMin, Gas), expected, "VTP");
}

TEST_F(RefpropFluid, ASubcooledStateIsNoSaturatedLiquid) {
  // 230 K at 5 bar: liquid, whose quality counts as 0.
  const double hLiquid = Adapter.HTP(230.0, 5e5);
  EXPECT_EQ(Adapter.XPH(5e5, hLiquid), 0.0);
  // Same pressure and the same reported quality of 0 as the subcooled state just computed;
  // matching on these two alone would return the wrong enthalpy.
  const double hBubble = Adapter.HPX(5e5, 0.0);

  EXPECT_EQ(Folder.Calls("PQFLSHdll"), 1);
  ExpectConverted(hBubble, Folder.Eval("PQ.h", 500.0, 0.0) / (Adapter.MolarMass() / 1e3), "HPX");
  // The two liquid states lie more than 1000 J/kg apart, so a mix-up could not pass as rounding.
  EXPECT_GT(hBubble - hLiquid, 1000.0);
  // A two-phase state is kept by its quality.
  Adapter.VPX(5e5, 0.0);
  EXPECT_EQ(Folder.Calls("PQFLSHdll"), 1);
}

// ---- the fluid list ----

TEST(RefpropList, NamesTheRefrigerantsOfBothFoldersInTheProgramsSpelling) {
  // The standard fluids are not added, so the list can contain only what the files named below
  // lead to.
  TRefpropTestFolder folder(TFakeRefprop::Complete);
  for (const char* file : {"R134a.fld", "Propane.fld", "RC318.fld", "R1234YF.fld", "CO2.fld", "R1234ze.fld",
                           "toluene.fld", "WATER.FLD", "R22.ppf"})
    folder.AddFluid(file, test::FakeRefpropR134a);
  for (const char* file : {"R407C.mix", "R410a.mix", "R507A.mix", "Air.mix"})
    folder.AddMixture(file, test::FakeRefpropR407C);
  TRefpropEquations adapter;
  // The separator belongs to settings shared by the program; they are saved as a whole and
  // restored before the check, so even a failure leaves them as they were.
  const TFormatSettings saved = ProgramFormatSettings();
  ProgramFormatSettings().ListSeparator = ';';

  std::string names;
  adapter.GetRefrigerantList(names);
  ProgramFormatSettings() = saved;
  // Files in name order, fluids first; RC318 is no number of the table nor "R" and a digit.
  EXPECT_EQ(names, "R744;R290;R1234yf;R1234ze(E);R134a;R718;R729;R407C;R410A;R507");
}

} // namespace
} // namespace fp
