#pragma once
// The session's preference sets and master refrigerant list, as the session file and the start
// of the program reach them: the pre-defined sets, the user's sets in the session file, the
// first-time choices, and the refrigerant list of the current set's equation set.

#include <functional>
#include <string>
#include <vector>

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

  // The changes of the pre-defined sets that the user may carry into his own sets: none without
  // user sets or once the question was asked.
  std::vector<std::string> ListDefaultPreferencesChanges(bool Asked) const;
  // Asks once whether the user's sets take those changes; on Yes they do and WriteSessionFile
  // runs at once. Asked is true afterwards in every case, so the question never comes again.
  void HandleDefaultPreferencesUpdates(bool& Asked, const std::string& Title,
                                       const std::function<void()>& WriteSessionFile);

  // After the user chose another country: where the program knows the grid there and preference
  // sets offer compressors or condensing units for the other frequency, asks whether they offer
  // them for the grid's from now on (Country names the country in the question). On Yes every such
  // filter takes the grid's supply and keeps only its power codes of that frequency (none left:
  // every code); a filter for DC or variable speed is a choice of its own and stays. The sets
  // are the user's: without his Yes nothing changes. True when a set changed.
  bool OfferGridSupply(const std::string& Country, const std::string& Title);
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
