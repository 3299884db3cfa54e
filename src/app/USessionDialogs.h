#pragma once
// The dialogs the session shows during start-up, as the application shell builds them: the
// welcome of the first start and the news of the releases. The session decides when they show
// and what their answers mean.

#include <functional>
#include <string>
#include <vector>

#include "app/CFirstTimeSelectionPresenter.h"
#include "session/USessionPlugIns.h"

namespace fp {

class TShellSessionDialogs final : public ISessionDialogs {
public:
  // SwitchLanguage switches the program's translation to a locale code while the welcome is
  // open; Year ends the legal notice's range. ProgramLook, when given, puts the program's own
  // style in place before the welcome shows: a first start has no style chosen yet and takes the
  // program's once the welcome closes, so the welcome already looks and behaves as every window
  // after it (its long country list opens at its box, not as a menu over the whole screen).
  TShellSessionDialogs(TFirstTimeSelectionPresenter::TSwitchLanguage SwitchLanguage, int Year,
                       std::function<void()> ProgramLook = {});

  TFirstTimeChoices ShowFirstTimeDialog(const std::string& ProductVersion, const std::string& DatabaseVersion,
                                        const std::vector<std::string>& ACountries, const TStringList& ALanguages,
                                        const TStringList& AUnits, const TStringList& AComponents,
                                        const std::string& SelCountry, int IdxLanguage, int IdxUnits, int IdxComponent,
                                        const TStringList& DFLangLocales) override;
  void ShowNewsSplash(const std::string& FileName, bool AllNews) override;

private:
  TFirstTimeSelectionPresenter::TSwitchLanguage FSwitchLanguage;
  int FYear;
  std::function<void()> FProgramLook;
};

// The start of a program that runs without anybody at the screen (the sample-project writer, the
// start-up benchmark): the welcome's proposals are taken as they stand and no news is shown.
class TUnattendedSessionDialogs final : public ISessionDialogs {
public:
  TFirstTimeChoices ShowFirstTimeDialog(const std::string& ProductVersion, const std::string& DatabaseVersion,
                                        const std::vector<std::string>& ACountries, const TStringList& ALanguages,
                                        const TStringList& AUnits, const TStringList& AComponents,
                                        const std::string& SelCountry, int IdxLanguage, int IdxUnits, int IdxComponent,
                                        const TStringList& DFLangLocales) override;
  void ShowNewsSplash(const std::string&, bool) override {}
};

} // namespace fp
