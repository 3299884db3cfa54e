#pragma once
// The session of the preference-page tests: a small line-component catalogue (commercial and
// industrial solenoid valves, a family whose valves are all discontinued, stop valves, and a
// check valve only some customers see), a compressor database that holds only power codes, the
// refrigerants R134a, R404A and R717, and the three built-in preference sets.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/UPreferencesPage.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CPowerCode.h"
#include "equations/CBasicValve.h"
#include "model/UModelSettings.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp::test {

inline std::unique_ptr<TBasicValve> Valve(std::string_view Family, std::string_view ID, std::string_view Function,
                                          std::string_view InfoCode = "0 - \"\" - 0 - \"\" - 0 - 0") {
  auto valve = std::make_unique<TBasicValve>();
  valve->SetProductFamily(Family);
  valve->SetProductID(ID);
  valve->SetFunctionCode(Function);
  valve->InfoCode().SetInfoCodeStr(InfoCode);
  return valve;
}

// Info codes: status 1 is discontinued, access level 7 a level of particular customers only.
inline constexpr std::string_view Discontinued = "0 - \"\" - 0 - \"\" - 1 - 0";
inline constexpr std::string_view Restricted = "7 - \"\" - 0 - \"\" - 0 - 0";

inline std::unique_ptr<TPerformanceDB> PagesCatalogue() {
  auto db = std::make_unique<TPerformanceDB>();
  db->AddComponent(Valve("Solenoid C", "SC 10", "0100"));
  db->AddComponent(Valve("Solenoid I", "SI 25", "0100"));
  db->AddComponent(Valve("Solenoid Old", "SO 10", "0100", Discontinued));
  db->AddComponent(Valve("Solenoid Old", "SO 15", "0100", Discontinued));
  db->AddComponent(Valve("Stop", "ST 25", "1000"));
  db->AddComponent(Valve("Check Special", "CS 25", "0200", Restricted));
  for (auto [family, scope] : {std::pair{"Solenoid C", TCommercialIndustrial::ciCommercial},
                               {"Solenoid I", TCommercialIndustrial::ciIndustrial},
                               {"Solenoid Old", TCommercialIndustrial::ciBoth},
                               {"Stop", TCommercialIndustrial::ciIndustrial}}) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = family;
    usage->CommercialIndustrial = scope;
    db->ComponentUsage().Add(family, std::move(usage));
  }
  for (const char* number : {"R134a", "R404A", "R717"})
    db->VarnoltRefrigerants().Add(std::make_shared<TVarnoltRefrigerant>(number));
  return db;
}

inline std::unique_ptr<TPowerCode> PowerCode(int Frequency, int MinVoltage, int MaxVoltage, int Phases) {
  auto code = std::make_unique<TPowerCode>();
  code->Frequency = Frequency;
  code->MinVoltage = MinVoltage;
  code->MaxVoltage = MaxVoltage;
  code->Phases = Phases;
  return code;
}

// 50 Hz: "380 - 420 V 3 ph", "220 - 240 V 1 ph"; 60 Hz: "440 - 480 V 3 ph", "220 - 240 V 1 ph";
// DC: "24 V".
inline std::unique_ptr<TCCPerformanceDB> PagesCompressors() {
  auto db = std::make_unique<TCCPerformanceDB>();
  db->AllPowerCodes().Add(PowerCode(50, 380, 420, 3));
  db->AllPowerCodes().Add(PowerCode(60, 440, 480, 3));
  db->AllPowerCodes().Add(PowerCode(50, 220, 240, 1));
  db->AllPowerCodes().Add(PowerCode(60, 220, 240, 1));
  db->AllPowerCodes().Add(PowerCode(0, 24, 0, 1));
  return db;
}

// The texts of the messages the user was shown, in order.
inline std::vector<std::string> MessageTexts(const TScriptedUser& User) {
  std::vector<std::string> texts;
  for (const auto& message : User.Messages)
    texts.push_back(message.Text);
  return texts;
}

struct TPagesSession {
  TPagesSession() : Preferences({Catalogue.get(), Compressors.get(), {}, {}, {}}, {}) {
    ResetModelSettings();
    Preferences.CreatePredefinedPreferences();
    Preferences.RefrigHandler().SortOutRefrigerants("R134a;R404A;R717", ';', TRefrigerantEquationSet::resASEREP,
                                                    Catalogue->VarnoltRefrigerants(), false);
  }
  ~TPagesSession() { ResetModelSettings(); }

  TPreferencesList& List() { return Preferences.List(); }
  TPreferences& Current() { return *Preferences.CurrentPreferences(); }
  // A set of the user, a copy of the first set, made current; answers its index.
  int AddUserSet(const std::string& Name) {
    auto set = List().Items(0).CreateCopy();
    set->FPreferenceName = Name;
    set->FCanDelete = true;
    const int index = List().Add(std::move(set));
    List().SetCurrentPreferencesIdx(index);
    return index;
  }
  TPreferencesPageContext Context(TUnitController* Units = nullptr) {
    TPreferencesPageContext context;
    context.Session = &Preferences;
    context.Units = Units;
    return context;
  }

  std::unique_ptr<TPerformanceDB> Catalogue = PagesCatalogue();
  std::unique_ptr<TCCPerformanceDB> Compressors = PagesCompressors();
  TSessionPreferences Preferences;
};

} // namespace fp::test
