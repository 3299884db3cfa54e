#pragma once
// The program's welcome: shown once, at the first start, before anything else. The user picks
// country, language, unit set and application group; a change of language shows the dialog in
// that language at once. There is no Cancel: closing it in any way takes the choices shown. The
// rules live in TFirstTimeSelectionPresenter; this widget lays them out.

#include <string>
#include <vector>

#include "app/CFirstTimeSelectionPresenter.h"
#include "app/UWelcomeLook.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace fp {

class TFirstTimeSelectionDlg : public TPictureDialog {
  Q_OBJECT
public:
  // SwitchLanguage switches the program's translation to a locale code; Year ends the legal
  // notice's range.
  explicit TFirstTimeSelectionDlg(TFirstTimeSelectionPresenter::TSwitchLanguage SwitchLanguage, int Year,
                                  QWidget* Parent = nullptr);

  // Set before FillSelectableItems.
  void SetProductVersion(const std::string& Value) { FItems.ProductVersion = Value; }
  void SetDatabaseVersion(const std::string& Value) { FItems.DatabaseVersion = Value; }
  // The items the session offers and its preselections; DFLangLocales holds the locale codes of
  // ALanguages in the same order. AUnits and AComponents give way to the dialog's own translated
  // items at once.
  void FillSelectableItems(const std::vector<std::string>& ACountries, const TStringList& ALanguages,
                           const TStringList& AUnits, const TStringList& AComponents, const std::string& SelCountry,
                           int IdxLanguage, int IdxUnits, int IdxComponent, const TStringList& DFLangLocales);

  // Every text of the dialog in the active language; the two item lists are refilled keeping
  // their choices.
  void retranslate();

  int SelectedLanguage() const { return FPresenter.SelectedLanguage(); }
  std::string SelectedCountry() const { return FPresenter.SelectedCountry(); }
  int UnitSet() const { return FPresenter.UnitSet(); }
  int DefaultComponents() const { return FPresenter.DefaultComponents(); }
  TFirstTimeSelectionPresenter& Presenter() { return FPresenter; }

  // Escape and any other closing take the choices.
  void reject() override { accept(); }

  QLabel* LblWelcome = nullptr;
  QLabel* LblInitialSet1 = nullptr;
  QLabel* LblCountry = nullptr;
  QComboBox* CBCountries = nullptr;
  QLabel* LblLanguage = nullptr;
  QComboBox* CBLanguage = nullptr;
  QLabel* LblUnits = nullptr;
  QComboBox* CBUnits = nullptr;
  QLabel* LblComponents = nullptr;
  QComboBox* CBComponents = nullptr;
  QPushButton* BtnOK = nullptr;
  QLabel* LblProductVersion = nullptr;
  QLabel* LblDBVersion = nullptr;
  QLabel* LblCopyright = nullptr;
  QLabel* LblEULA = nullptr;

private:
  void FillCombo(QComboBox& Box, const std::vector<std::string>& Items, int Index);

  TFirstTimeSelectionPresenter FPresenter;
  TFirstTimeItems FItems;
  bool FInternalCall = false;
};

} // namespace fp
