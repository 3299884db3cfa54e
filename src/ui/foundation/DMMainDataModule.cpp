/*
 * Owns the process-wide unit controller and the unit sets that work on its families. Options are
 * gathered from the session, the module is built from them and installed with SetMainDataModule,
 * and MainDataModule hands it out from then on. The controller has to outlive the unit sets
 * throughout.
 */
#include "ui/foundation/DMMainDataModule.h"

#include "properties/UExceptions.h"
#include "session/CSessionHandler.h"

namespace fp {

namespace {

std::unique_ptr<TMainDataModule>& TheMainDataModule() {
  static std::unique_ptr<TMainDataModule> instance;
  return instance;
}

} // namespace

TMainDataModuleOptions TMainDataModuleOptions::FromSession() {
  TSessionHandler& session = Session::get();
  TMainDataModuleOptions options;
  options.UnitSetsFile = session.VersionHandler().SettingsFileName(".unitsets");
  options.BuildVersion = session.BuildVersionStr();
  options.SelectedUnitSet = session.SelectedUnitSet();
  // The qualifier is needed: inside this struct the bare name would mean the data member, not the
  // function.
  options.SettingsFolderWritable = fp::SettingsFolderWritable();
  return options;
}

// Members are initialised in the order of their declaration, so the controller exists when its
// families are passed on.
TMainDataModule::TMainDataModule(const TMainDataModuleOptions& Options)
    : FMainUnitController(std::make_unique<TUnitController>()),
      FUnitConvSetList(std::make_unique<TUnitConvSetList>(FMainUnitController->UnitFamilies(), Options.UnitSetsFile,
                                                          Options.BuildVersion, Options.SelectedUnitSet,
                                                          Options.SettingsFolderWritable)) {}

// Ends the unit sets explicitly while the controller and its families still exist.
TMainDataModule::~TMainDataModule() { FUnitConvSetList.reset(); }

void TMainDataModule::SelectUnitConvSet(int Index) {
  // With three sets, 0 to 2 are accepted; -1 and 3 are ignored.
  if (Index < 0 || Index >= FUnitConvSetList->Count())
    return;
  FUnitConvSetList->Items(Index).ApplyToFamiles(FMainUnitController->UnitFamilies());
}

TMainDataModule& MainDataModule() {
  if (!TheMainDataModule())
    throw EFrostplannerError("The main data module has not been created");
  return *TheMainDataModule();
}

bool MainDataModuleExists() { return TheMainDataModule() != nullptr; }

void SetMainDataModule(std::unique_ptr<TMainDataModule> Module) {
  // The old module goes first: two unit controllers never live side by side.
  TheMainDataModule().reset();
  TheMainDataModule() = std::move(Module);
}

} // namespace fp
