#pragma once
// The first of the program's shared resources: the unit controller behind every numeric field and
// converter, and the unit sets of the Units menu, the preferences and the cold-room dialogs. It is
// made once at start-up, before any screen, and lives until the program ends.

#include <memory>
#include <string>

#include "session/CUnitConvSet.h"
#include "units/CUnitController.h"

namespace fp {

struct TMainDataModuleOptions {
  std::string UnitSetsFile;
  std::string BuildVersion;
  // The set applied when the file names none (the first-start choice).
  int SelectedUnitSet = 0;
  // Off: the unit-set file is neither read nor written.
  bool SettingsFolderWritable = false;

  // The session's unit-set file, build, chosen set and settings-folder state.
  static TMainDataModuleOptions FromSession();
};

class TMainDataModule {
public:
  // Registers the standard units, builds the families and loads the stored unit sets.
  explicit TMainDataModule(const TMainDataModuleOptions& Options);
  // Saves the unit sets (when the settings folder is writable), then frees the controller.
  ~TMainDataModule();
  TMainDataModule(const TMainDataModule&) = delete;
  TMainDataModule& operator=(const TMainDataModule&) = delete;

  TUnitController& MainUnitController() const { return *FMainUnitController; }
  TUnitConvSetList& UnitConvSetList() const { return *FUnitConvSetList; }
  // Applies set Index to the unit families; an index outside the sets changes nothing.
  void SelectUnitConvSet(int Index);

private:
  // Declared first: the unit sets save over the families before the controller goes.
  std::unique_ptr<TUnitController> FMainUnitController;
  std::unique_ptr<TUnitConvSetList> FUnitConvSetList;
};

// The process-wide module; raises EFrostplannerError before start-up has made one.
TMainDataModule& MainDataModule();
bool MainDataModuleExists();
// Installs the module start-up made (nullptr ends it, at shutdown and in tests).
void SetMainDataModule(std::unique_ptr<TMainDataModule> Module);

} // namespace fp
