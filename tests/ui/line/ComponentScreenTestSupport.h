#pragma once
// What the tests of the water-valve and heat-exchanger pages share: a process-wide catalogue
// built in the test (families added by each test), preference sets over it, the line screens'
// services with a result-column catalogue, the standard converters in SI-like "International"
// units, a fake selection context and a scripted user.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UText.h"
#include "selections/FakeSelectionContext.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/ULineScreenServices.h"
#include "units/CUnitController.h"

namespace fp::test {

class TWithComponentCatalogue : public TWithPropertyLibrary {
protected:
  static constexpr double CelsiusZero = 273.15;

  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    Context.emplace(Fake);
  }
  void TearDown() override {
    Services.reset();
    Context.reset();
    ResetStandardConverters();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    TWithPropertyLibrary::TearDown();
  }

  // Call once the catalogue holds the families: the preference sets take the catalogue's groups.
  void InstallServices() {
    Environment.Catalogue = &GetPerformanceDB();
    CreatePredefinedPreferences(Preferences, Environment, false);
    Preferences.SetCurrentPreferencesIdx(0);
    TLineScreenServices services;
    services.PreferenceSets = &Preferences;
    services.ResultColumns = &Columns;
    Services.emplace(std::move(services));
  }

  // A family's usage record: its function codes, allowed with these refrigerants.
  static TComponentUsage& Usage(const std::string& Family, const std::string& Functions,
                                const std::vector<std::string>& Refrigerants) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = Family;
    bool multi = false;
    usage->ComponentFunctions.FuncsFromString(Functions, multi);
    for (const std::string& refrigerant : Refrigerants)
      usage->RefUsage[refrigerant] = TRefrigerantUsage::ruAllowed;
    TComponentUsage& stored = *usage;
    GetPerformanceDB().ComponentUsage().Add(Family, std::move(usage));
    return stored;
  }

  // The texts of the messages shown since the last call.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }

  TUnitController Units;
  TScriptedUser User;
  TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TPreferencesEnvironment Environment;
  TPreferencesList Preferences;
  TColumnHandlerList Columns;
  std::optional<TScopedLineScreenServices> Services;
};

} // namespace fp::test
