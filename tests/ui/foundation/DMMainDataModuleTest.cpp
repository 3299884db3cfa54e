// The main data module: the unit controller and the unit sets every screen shares.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/TestSupport.h"
#include "properties/UExceptions.h"

#include "ui/foundation/DMMainDataModule.h"

namespace fp {
namespace {

// The folder is a fresh temporary one without a unit-sets file, so a module made from these
// options starts with its built-in sets, with index 1 selected.
TMainDataModuleOptions Options(const test::TempDir& Folder, bool Writable) {
  TMainDataModuleOptions options;
  options.UnitSetsFile = (Folder / "Frostplanner2.unitsets").string();
  options.BuildVersion = "2.0.0.500";
  options.SelectedUnitSet = 1;
  options.SettingsFolderWritable = Writable;
  return options;
}

TEST(MainDataModule, SelectingAUnitSetOutsideTheListChangesNothing) {
  test::TempDir folder;
  TMainDataModule module(Options(folder, false));
  // Held by reference, so the same object is read before and after each selection.
  TUnitFamilies& families = module.MainUnitController().UnitFamilies();
  ASSERT_EQ(module.UnitConvSetList().Count(), 3) << "the built-in sets";
  const std::string celsius = families.GetUnitString(TUnitConvFamilyType::ufTemperature);
  const std::string pressure = families.GetUnitString(TUnitConvFamilyType::ufPressure);
  // With three sets the valid indexes are 0 to 2; -1 and 3 are the nearest values on either side.
  for (const int index : {-1, module.UnitConvSetList().Count()}) {
    module.SelectUnitConvSet(index);
    EXPECT_EQ(families.GetUnitString(TUnitConvFamilyType::ufTemperature), celsius) << index;
    EXPECT_EQ(families.GetUnitString(TUnitConvFamilyType::ufPressure), pressure) << index;
  }
  // A valid index must change the units, or the checks above would also pass if selecting did
  // nothing at all.
  module.SelectUnitConvSet(2);
  EXPECT_EQ(families.GetUnitString(TUnitConvFamilyType::ufTemperature), "°F") << "the American set";
  EXPECT_EQ(families.GetUnitString(TUnitConvFamilyType::ufPressure), "psia");
}

TEST(MainDataModule, TheUnitSetsAreStoredOnlyWhenTheSettingsFolderCanBeWritten) {
  test::TempDir folder;
  // An unnamed temporary is destroyed at the end of its statement, so the module has already
  // started and ended when the next line looks for the file.
  TMainDataModule(Options(folder, false));
  EXPECT_FALSE(std::filesystem::exists(folder / "Frostplanner2.unitsets"));
  TMainDataModule(Options(folder, true));
  EXPECT_TRUE(std::filesystem::exists(folder / "Frostplanner2.unitsets")) << "saved when the module ends";
}

TEST(MainDataModule, TheProcessWideModuleExistsFromStartUpToShutdown) {
  EXPECT_FALSE(MainDataModuleExists());
  // Asking too early throws, so code that may run before start-up must ask MainDataModuleExists
  // first.
  EXPECT_THROW(MainDataModule(), EFrostplannerError);
  test::TempDir folder;
  SetMainDataModule(std::make_unique<TMainDataModule>(Options(folder, false)));
  EXPECT_TRUE(MainDataModuleExists());
  // Index 1 comes from the options, which shows that the stored selection is applied during
  // construction.
  EXPECT_EQ(MainDataModule().UnitConvSetList().CurrentUnitSetIdx(), 1);
  // Clears the process-wide module while its temporary folder still exists, and leaves none behind
  // for other tests.
  SetMainDataModule(nullptr);
  EXPECT_FALSE(MainDataModuleExists());
}

} // namespace
} // namespace fp
