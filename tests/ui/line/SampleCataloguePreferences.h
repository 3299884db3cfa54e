#pragma once
// The sample catalogue of the program folder with the pre-defined preference sets over it (the
// first one current), so that family lists and family-group captions read as in the program.

#include <optional>

#include "QVZTestSupport.h"
#include "session/CPreferences.h"

namespace fp::test {

class TWithSampleCataloguePreferences : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    Environment.Catalogue = &GetPerformanceDB();
    CreatePredefinedPreferences(Preferences, Environment, false);
    Preferences.SetCurrentPreferencesIdx(0);
    TLineScreenServices services;
    services.PreferenceSets = &Preferences;
    services.ResultColumns = &Columns;
    Services.reset();
    Services.emplace(std::move(services));
  }

  TPreferencesEnvironment Environment;
  TPreferencesList Preferences;
};

} // namespace fp::test
