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
#include "model/CDefaultOperatingConditions.h"
#include "model/COperatingConditions.h"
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

  // An R744 booster of ejector blocks: 20 kW at TeMTC (MT) and 5 kW at -30 degC (LT), receiver at
  // 5 degC, gas-cooler outlet 35 degC at the optimum pressure.
  static void EjectorBoosterConditions(TOperatingConditions& c, double TeMTC) {
    c.AssignDefault(FactoryDefaults(), false, false, 1);
    c.SystemType = TSystemType::stTranscritical;
    c.SetRefrigerant("R744");
    c.TCEvapOpCond_MT().SetTe(CelsiusZero + TeMTC);
    c.TCEvapOpCond_MT().DT_sh_evap = 6.0;
    c.TCEvapOpCond_MT().DT_sh_suc = 4.0;
    c.TCEvapOpCond_LT().SetTe(CelsiusZero - 30.0);
    c.TCEvapOpCond_LT().DT_sh_evap = 8.0;
    c.TCEvapOpCond_LT().DT_sh_suc = 5.0;
    c.TCHPOpCond().SetTIntermediate(CelsiusZero + 5.0);
    c.TCHPOpCond().Tgco = CelsiusZero + 35.0;
    c.TCHPOpCond().PgcOpt = true;
    c.TwoStage().Qe_MT = 20000.0;
    c.TwoStage().Qe_LT = 5000.0;
  }
  // The cycle of a cold room's internal heat exchanger: 10 kW at -10 degC evaporating (8 K useful,
  // 3 K additional superheat) and 40 degC condensing (2 K and 1 K subcooling).
  static void HeatExchangerConditions(TOperatingConditions& c, const std::string& Refrigerant) {
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(CelsiusZero - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTc(CelsiusZero + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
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
