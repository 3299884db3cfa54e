/*
 * Answers the session's start-up questions in two ways. The shell's version builds each dialog on
 * the stack, fills it, runs it modally and reads the choices back; the unattended version opens
 * nothing and returns the proposals it was given. Both return the same structure, so the session
 * needs no separate path for a run without a user.
 */
#include "app/USessionDialogs.h"

#include <utility>

#include "app/DFirstTimeSelection.h"
#include "app/DNewsSplashScreen.h"
#include "app/UDialogParts.h"

namespace fp {

TShellSessionDialogs::TShellSessionDialogs(TFirstTimeSelectionPresenter::TSwitchLanguage SwitchLanguage, int Year,
                                           std::function<void()> ProgramLook)
    : FSwitchLanguage(std::move(SwitchLanguage)), FYear(Year), FProgramLook(std::move(ProgramLook)) {}

TFirstTimeChoices TShellSessionDialogs::ShowFirstTimeDialog(
    const std::string& ProductVersion, const std::string& DatabaseVersion, const std::vector<std::string>& ACountries,
    const TStringList& ALanguages, const TStringList& AUnits, const TStringList& AComponents,
    const std::string& SelCountry, int IdxLanguage, int IdxUnits, int IdxComponent, const TStringList& DFLangLocales) {
  // The look is optional, and calling an empty std::function would throw. It runs before the
  // dialog is constructed, so the dialog is built in the final style.
  if (FProgramLook)
    FProgramLook();
  TFirstTimeSelectionDlg dialog(FSwitchLanguage, FYear);
  dialog.SetProductVersion(ProductVersion);
  dialog.SetDatabaseVersion(DatabaseVersion);
  dialog.FillSelectableItems(ACountries, ALanguages, AUnits, AComponents, SelCountry, IdxLanguage, IdxUnits,
                             IdxComponent, DFLangLocales);
  // The welcome has no Cancel: however it closes, the choices shown are taken.
  RunModal(dialog);
  // The choices are read while the dialog object still exists; closing it has only ended the modal
  // run.
  return {dialog.SelectedLanguage(), dialog.SelectedCountry(), dialog.UnitSet(), dialog.DefaultComponents()};
}

void TShellSessionDialogs::ShowNewsSplash(const std::string& FileName, bool AllNews) {
  TNewsSplashScreenDlg dialog;
  dialog.LoadNews(FileName, AllNews);
  RunModal(dialog);
}

// The values follow the order of the shell's version: language, country, units, components.
// Swapping the integers would still compile.
TFirstTimeChoices TUnattendedSessionDialogs::ShowFirstTimeDialog(const std::string&, const std::string&,
                                                                const std::vector<std::string>&, const TStringList&,
                                                                const TStringList&, const TStringList&,
                                                                const std::string& SelCountry, int IdxLanguage,
                                                                int IdxUnits, int IdxComponent, const TStringList&) {
  return {IdxLanguage, SelCountry, IdxUnits, IdxComponent};
}

} // namespace fp
