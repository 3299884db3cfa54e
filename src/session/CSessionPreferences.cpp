/*
 * Keeps the preference sets and takes from the current one the default refrigerant and the master
 * refrigerant list. The pre-defined sets are made here with or without US values, and two
 * questions to the user may change sets in place: one carries new valve criteria into his own
 * sets, the other moves compressor and condensing unit filters to the local grid frequency. No
 * method here calls SortOutRefrigerants, so the caller runs it whenever the current set or its
 * refrigerant settings have changed.
 */
#include "session/CSessionPreferences.h"

#include "catalogue/CPerformanceDB.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "properties/CRefpropEquations.h"
#include "properties/CRefrigWrapper.h"

namespace fp {

namespace {
constexpr int AmericanUnitSet = 2;
}

TSessionPreferences::TSessionPreferences(TPreferencesEnvironment Environment, std::function<bool()> USDefaults,
                                         TRefrigWrapperList* Service)
    : FEnvironment(std::move(Environment)), FUSDefaults(std::move(USDefaults)), FService(Service) {}

void TSessionPreferences::CreatePredefinedPreferences() {
  // The index is read before the sets are made anew and put back afterwards, so a refresh keeps
  // the user's choice. A negative index, or one past the new end, falls back to set 0.
  const int current = FList.CurrentPreferencesIdx();
  // An empty FUSDefaults counts as no US values; calling an empty std::function would throw
  // std::bad_function_call.
  fp::CreatePredefinedPreferences(FList, FEnvironment, FUSDefaults && FUSDefaults());
  FList.SetCurrentPreferencesIdx(current >= 0 && current < FList.Count() ? current : 0);
}

void TSessionPreferences::ApplyFirstTimeChoices(int UnitSet, int Scope) {
  // The choice just made decides about US values here, not FUSDefaults.
  fp::CreatePredefinedPreferences(FList, FEnvironment, UnitSet == AmericanUnitSet);
  // Scope is the index of a pre-defined set; -1 or NumPredefined itself selects set 0.
  FList.SetCurrentPreferencesIdx(Scope >= 0 && Scope < TPreferencesList::NumPredefined ? Scope : 0);
}

std::string TSessionPreferences::DefaultRefrigerant() {
  const TPreferences* current = FList.CurrentPreferences();
  return current != nullptr ? current->FDefOpConditions->DefaultRefrigerant() : "";
}

void TSessionPreferences::SortOutRefrigerants() {
  const TPreferences* current = FList.CurrentPreferences();
  // Without a current set both the REFPROP path and the refrigerant list stay as they were.
  if (current == nullptr)
    return;
  RefpropPath() = current->FRefpropPath;
  TRefrigWrapperList& service = FService != nullptr ? *FService : GetRefrigWrapperList();
  FRefrigHandler.SortOutRefrigerants(service, current->FRefrigerantEquationSet,
                                     FEnvironment.Catalogue->VarnoltRefrigerants(),
                                     current->FAllowExperimentalRefrig);
}

std::vector<std::string> TSessionPreferences::ListDefaultPreferencesChanges(bool Asked) const {
  if (Asked || !FList.HasUserPreferences())
    return {};
  // Each text describes work that the Yes branch of HandleDefaultPreferencesUpdates does, so the
  // texts and that loop must change together.
  return {tr("- Selection criteria for solenoid valves in hot gas lines is changed from pressure drop to velocity"),
          tr("- Selection criteria for solenoid valves in wet return lines is changed from pressure drop to velocity")};
}

void TSessionPreferences::HandleDefaultPreferencesUpdates(bool& Asked, const std::string& Title,
                                                          const std::function<void()>& WriteSessionFile) {
  const std::vector<std::string> changes = ListDefaultPreferencesChanges(Asked);
  if (!changes.empty()) {
    std::string text = tr("The pre-defined preferences have been updated. Changes include:");
    for (const std::string& change : changes)
      text += "\n" + change;
    text += "\n\n" + tr("Do you want to also change this for your own set of preferences (recommended)?") + "\n" +
            tr("(you will not be asked this question again)");
    if (UserInteraction().Ask(TMessageKind::mkConfirmation, Title, text, false)) {
      constexpr int SolenoidValves = 100;
      for (int i = 0; i < FList.Count(); ++i) {
        TPreferences& set = FList.Items(i);
        // Sets that cannot be deleted are passed over, as the question concerns only the user's
        // own.
        if (!set.FCanDelete)
          continue;
        for (TLineType line : {TLineType::ltHGDefrostLine, TLineType::ltWetReturnLine})
          set.FDefaultSelectionValues.SetDefaultSelectionCriteria(line, SolenoidValves, TSelectionCriteria::scVelocity);
      }
      // Set before the write, so that a callback which stores the flag records it together with
      // the changed sets.
      Asked = true;
      if (WriteSessionFile)
        WriteSessionFile();
    }
  }
  // Also reached after No and when there was nothing to ask. A user without sets of his own thus
  // uses up the question, and sets he makes later do not bring it back.
  Asked = true;
}

bool TSessionPreferences::OfferGridSupply(const std::string& Country, const std::string& Title) {
  const TPowerSupply grid = FEnvironment.GridSupply ? FEnvironment.GridSupply() : TPowerSupply::psUndefined;
  // Only the two mains frequencies can be compared with a filter; an undefined supply ends here
  // without a question.
  if (grid != TPowerSupply::ps50Hz && grid != TPowerSupply::ps60Hz)
    return false;
  // On a 60 Hz grid a 50 Hz filter is off the grid, while a 60 Hz filter and a DC filter are not.
  const auto offGrid = [grid](const TCCFilter& Filter) {
    return (Filter.FPowerSupply == TPowerSupply::ps50Hz || Filter.FPowerSupply == TPowerSupply::ps60Hz) &&
           Filter.FPowerSupply != grid;
  };
  std::string names;
  for (int i = 0; i < FList.Count(); ++i) {
    const TPreferences& set = FList.Items(i);
    // One test over both filters, so a set is named once even when both are off the grid.
    if (offGrid(set.FCompressorFilter) || offGrid(set.FCondensingUnitFilter))
      names += (names.empty() ? "" : ", ") + set.FPreferenceName;
  }
  if (names.empty())
    return false;
  const int hertz = grid == TPowerSupply::ps60Hz ? 60 : 50;
  const std::string frequency = std::to_string(hertz);
  const std::string text =
      TrFormat("The grid in %s runs at %s Hz, but these preference sets offer compressors and condensing units "
               "for another supply: %s.",
               {Country, frequency, names}) +
      "\n\n" + TrFormat("Offer them for %s Hz from now on?", {frequency}) + "\n" +
      tr("(No keeps their supply; the preferences change it for each set.)");
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, Title, text, false))
    return false;
  // The test comes before the assignment, because a filter that has taken the grid's supply no
  // longer counts as off the grid. Codes are removed from the last index down, so an extraction
  // does not shift those still to be visited: at 60 Hz, codes of 50, 60 and 50 Hz lose index 2,
  // then index 0.
  const auto toGrid = [&offGrid, grid, hertz](TCCFilter& Filter) {
    if (!offGrid(Filter))
      return;
    Filter.FPowerSupply = grid;
    // The power codes chosen for the other frequency name supplies this grid has not.
    for (int i = Filter.FPowerCodes.Count() - 1; i >= 0; --i)
      if (Filter.FPowerCodes[i].Frequency != hertz)
        Filter.FPowerCodes.Extract(i);
  };
  for (int i = 0; i < FList.Count(); ++i) {
    TPreferences& set = FList.Items(i);
    toGrid(set.FCompressorFilter);
    toGrid(set.FCondensingUnitFilter);
  }
  // At least one filter has changed, since an empty list of names returned earlier. Nothing is
  // saved here; that is left to the caller.
  return true;
}

void TSessionPreferences::LoadFromSessionFile(TDataStorage& Storage) { FList.LoadFromStorage(Storage, FEnvironment); }

void TSessionPreferences::SaveToSessionFile(TDataStorage& Storage) { FList.SaveToStorage(Storage); }

} // namespace fp
