#pragma once
// The page "Refrigerant equations" of the preferences dialog: the property library the
// calculations of a preference set use (the built-in equations, or the REFPROP library from a
// folder the user names) and whether refrigerants outside the reviewed list are offered. When a
// set that asks for REFPROP is stored, the library is loaded; a folder without a usable library
// is reported and the set keeps the built-in equations.

#include <string>

#include "app/UPreferencesPage.h"

namespace fp {

class TPreferencesEquationsPage final : public TPreferencesPage {
public:
  // The REFPROP folder beside the program (its subfolder "REFPROP") is offered when it holds the
  // library.
  explicit TPreferencesEquationsPage(const TPreferencesPageContext& Context);

  int Order() const override { return ppoRefrigerantEquations; }
  std::string Caption() const override;
  void LoadPreferences(const TPreferences& Set) override;
  void SavePreferences(TPreferences& Set) const override;
  // With REFPROP chosen: loads the library of the set's folder into the property service; when it
  // does not load, the message and the set falls back to the built-in equations.
  void PreferencesStored(TPreferences& Set) override;
  QWidget* CreateView(QWidget* Parent) override;

  bool RefpropChosen() const { return FRefpropChosen; }
  void SetRefpropChosen(bool Value);
  // The folder edit, the browse button and the experimental-refrigerants box are usable only
  // with REFPROP chosen.
  bool RefpropControlsEnabled() const { return FRefpropChosen; }
  const std::string& RefpropFolder() const { return FRefpropFolder; }
  void SetRefpropFolder(const std::string& Value) { FRefpropFolder = Value; }
  bool AllowExperimentalRefrig() const { return FAllowExperimentalRefrig; }
  void SetAllowExperimentalRefrig(bool Value) { FAllowExperimentalRefrig = Value; }

  // Where the folder dialog starts: the edit's folder when it exists, else the program folder.
  std::string BrowseStartFolder() const;
  // The user chose Folder in the folder dialog: taken when it holds the library, otherwise an
  // error and the edit keeps its text.
  void FolderChosen(const std::string& Folder);

  // Whether Folder holds the REFPROP library.
  static bool FolderHasLibrary(const std::string& Folder);

private:
  TPreferencesPageContext FContext;
  bool FRefpropChosen = false;
  std::string FRefpropFolder;
  bool FAllowExperimentalRefrig = true;
};

} // namespace fp
