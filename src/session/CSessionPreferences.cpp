#include "session/CSessionPreferences.h"

#include "catalogue/CPerformanceDB.h"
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
  const int current = FList.CurrentPreferencesIdx();
  fp::CreatePredefinedPreferences(FList, FEnvironment, FUSDefaults && FUSDefaults());
  FList.SetCurrentPreferencesIdx(current >= 0 && current < FList.Count() ? current : 0);
}

void TSessionPreferences::ApplyFirstTimeChoices(int UnitSet, int Scope) {
  fp::CreatePredefinedPreferences(FList, FEnvironment, UnitSet == AmericanUnitSet);
  FList.SetCurrentPreferencesIdx(Scope >= 0 && Scope < TPreferencesList::NumPredefined ? Scope : 0);
}

std::string TSessionPreferences::DefaultRefrigerant() {
  const TPreferences* current = FList.CurrentPreferences();
  return current != nullptr ? current->FDefOpConditions->DefaultRefrigerant() : "";
}

void TSessionPreferences::SortOutRefrigerants() {
  const TPreferences* current = FList.CurrentPreferences();
  if (current == nullptr)
    return;
  RefpropPath() = current->FRefpropPath;
  TRefrigWrapperList& service = FService != nullptr ? *FService : GetRefrigWrapperList();
  FRefrigHandler.SortOutRefrigerants(service, current->FRefrigerantEquationSet,
                                     FEnvironment.Catalogue->VarnoltRefrigerants(),
                                     current->FAllowExperimentalRefrig);
}

void TSessionPreferences::LoadFromSessionFile(TDataStorage& Storage) { FList.LoadFromStorage(Storage, FEnvironment); }

void TSessionPreferences::SaveToSessionFile(TDataStorage& Storage) { FList.SaveToStorage(Storage); }

} // namespace fp
