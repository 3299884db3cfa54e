#pragma once
// The dialogs the session shows during start-up, as the application shell builds them: the
// welcome of the first start and the news of the releases. The session decides when they show
// and what their answers mean.

#include <string>
#include <vector>

#include "app/CFirstTimeSelectionPresenter.h"
#include "session/USessionPlugIns.h"

namespace fp {

class TShellSessionDialogs final : public ISessionDialogs {
public:
  // SwitchLanguage switches the program's translation to a locale code while the welcome is
  // open; Year ends the legal notice's range.
  TShellSessionDialogs(TFirstTimeSelectionPresenter::TSwitchLanguage SwitchLanguage, int Year);

  TFirstTimeChoices ShowFirstTimeDialog(const std::string& ProductVersion, const std::string& DatabaseVersion,
                                        const std::vector<std::string>& ACountries, const TStringList& ALanguages,
                                        const TStringList& AUnits, const TStringList& AComponents,
                                        const std::string& SelCountry, int IdxLanguage, int IdxUnits, int IdxComponent,
                                        const TStringList& DFLangLocales) override;
  void ShowNewsSplash(const std::string& FileName, bool AllNews) override;

private:
  TFirstTimeSelectionPresenter::TSwitchLanguage FSwitchLanguage;
  int FYear;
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
