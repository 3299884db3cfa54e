#pragma once
// The session's preference sets and master refrigerant list, as the session file and the start
// of the program reach them: the pre-defined sets, the user's sets in the session file, the
// first-time choices, and the refrigerant list of the current set's equation set.

#include <functional>
#include <string>

#include "session/CPreferences.h"
#include "session/CRefrigHandler.h"
#include "session/USessionPlugIns.h"

namespace fp {

class TRefrigWrapperList;

class TSessionPreferences final : public ISessionPreferences {
public:
  // USDefaults tells whether the user chose the American unit set (the pre-defined sets then
  // take US values); Service is the property service (nullptr: the process-wide one).
  TSessionPreferences(TPreferencesEnvironment Environment, std::function<bool()> USDefaults,
                      TRefrigWrapperList* Service = nullptr);

  void CreatePredefinedPreferences() override;
  void ApplyFirstTimeChoices(int UnitSet, int Scope) override;
  std::string DefaultRefrigerant() override;
  // Hands the current set's REFPROP folder to the property service, then rebuilds the list.
  void SortOutRefrigerants() override;
  void LoadFromSessionFile(TDataStorage& Storage) override;
  void SaveToSessionFile(TDataStorage& Storage) override;

  TPreferencesList& List() { return FList; }
  const TPreferencesList& List() const { return FList; }
  TPreferences* CurrentPreferences() const { return FList.CurrentPreferences(); }
  const TPreferencesEnvironment& Environment() const { return FEnvironment; }
  TRefrigHandler& RefrigHandler() { return FRefrigHandler; }
  const TRefrigHandler& RefrigHandler() const { return FRefrigHandler; }

private:
  TPreferencesEnvironment FEnvironment;
  std::function<bool()> FUSDefaults;
  TRefrigWrapperList* FService;
  TPreferencesList FList;
  TRefrigHandler FRefrigHandler;
};

} // namespace fp
