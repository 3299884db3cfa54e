#pragma once
// Helpers of the line-screen tests: the standard converters over a unit controller of their own
// ("International" units, point as decimal separator), a result-column catalogue, and a
// single-component line whose one position holds solenoid valves of 10, 16 and 22 mm built in
// the test, without a calculation; and a calculated R134a liquid line on a small process-wide
// catalogue with preference sets over it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CSolenoidValve.h"
#include "model/CConnector.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/FakeSelectionContext.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/line/ULineScreenServices.h"
#include "units/CUnitController.h"

namespace fp::test {

class TWithLineColumns : public ::testing::Test {
protected:
  TWithLineColumns() : FServices(Services()) {
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
  }
  ~TWithLineColumns() override {
    ResetStandardConverters();
    ProgramFormatSettings() = TFormatSettings::Invariant();
  }

  TLineScreenServices Services() {
    TLineScreenServices services;
    services.ResultColumns = &Columns;
    return services;
  }

  // A solenoid valve of nominal size Ns (mm).
  static std::unique_ptr<TSolenoidValve> Valve(const std::string& ID, double Ns) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetProductID(ID);
    valve->SetProductFamily("Solenoid valves brass");
    valve->SetFunctionCode("0100");
    valve->SetComponentFunction(100);
    valve->SetNS_mm_1(Ns);
    valve->SetKv_100(Ns / 5.0);
    return valve;
  }
  // Replaces the candidates of the line's position with valves of these names, in this order,
  // recommending the one at Recommended (as a recalculation of the line does).
  void Candidates(const std::vector<std::string>& IDs, int Recommended) {
    TACComponentSelection& position = Line.Items(0);
    position.SelectionList().Clear();
    for (const std::string& id : IDs)
      position.SelectionList().Add(Valve(id, std::stod(id.substr(3))));
    position.SetRecommendedIdx(Recommended);
    position.SetSelectedIdx(Recommended);
  }
  void MakeLine() {
    auto position = std::make_unique<TACComponentSelection>(nullptr, TACComponentSelectionType::stSolenoidValve);
    TACLineComponentSelectionInfo info;
    info.ProductFamily = "Solenoid valves brass";
    info.ComponentFunction = 100;
    position->SetSelectionInfo(info);
    Line.Add(std::move(position));
    Line.SingleComponentSelection = true;
    Line.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
    Candidates({"SV 10", "SV 16", "SV 22"}, 1);
  }

  TUnitController Units;
  TColumnHandlerList Columns;
  TScopedLineScreenServices FServices;
  TACSelectionLine Line{TSelectionKind::skSingleComponent};
};

} // namespace fp::test

namespace fp::test {

// A 10 kW R134a cold room on dry expansion: -10 degC evaporating with 8 K useful and 3 K
// additional superheat, 40 degC condensing (dew) with 2 K and 1 K subcooling.
inline void ColdRoomR134a(TOperatingConditions& conditions) {
  conditions.SystemType = TSystemType::stDry;
  conditions.SetRefrigerant("R134a");
  conditions.EvapOpCond().SetTe(273.15 - 10.0);
  conditions.EvapOpCond().DT_sh_evap = 8.0;
  conditions.EvapOpCond().DT_sh_suc = 3.0;
  conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
  conditions.CondOpCond().SetTc(273.15 + 40.0);
  conditions.CondOpCond().DT_sc_cond = 2.0;
  conditions.CondOpCond().DT_sc_liq = 1.0;
  conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  conditions.OneStage().Capacity = 10000.0;
}

// The liquid line of a 10 kW R134a cold room (-10 degC evaporating, 40 degC condensing) as a
// single-component selection, on a process-wide catalogue built in the test: copper solder ends
// of 12 to 28 mm (DIN-EN) and of 22 and 28 mm (ANSI), steel butt-weld ends DN15 and DN20, and the families of four kinds:
// solenoid valves (four families, one hidden from the user), control valves (mechanical with
// servo-piston option, servo-piston only), copper bends of 90 and 45 degrees.
class TWithLineCatalogue : public TWithPropertyLibrary {
protected:
  static constexpr double CelsiusZero = 273.15;
  static constexpr const char* HiddenFamily = "Solenoid valves customer";

  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    Context.emplace(Fake);
    BuildCatalogue();
    Environment.Catalogue = &GetPerformanceDB();
    CreatePredefinedPreferences(Preferences, Environment, false);
    Preferences.SetCurrentPreferencesIdx(0);
    TLineScreenServices services;
    services.PreferenceSets = &Preferences;
    services.ResultColumns = &Columns;
    services.ValidFamilyItem = [](const TFamilyListItem& Item) { return Item.FFamilyName != HiddenFamily; };
    Services.emplace(std::move(services));
    TOperatingConditions conditions;
    ColdRoomR134a(conditions);
    // Made after the property service was renewed: the line's refrigerant lives there.
    FLine = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    Line().AssignOpCond(TLineType::ltLiquidLine, conditions);
    Line().SingleComponentSelection = true;
    Line().SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
    ASSERT_TRUE(Line().SystemCalculate());
  }
  void TearDown() override {
    Services.reset();
    FLine.reset();
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    TWithPropertyLibrary::TearDown();
  }

  static void Connector(const char* Family, int Function, int NS, double ID) {
    auto end = std::make_unique<TConnector>();
    end->SetProductFamily(Family);
    end->SetProductID(std::string(Function < 3000 ? "DN" : "Cu ") + std::to_string(NS));
    end->SetFunctionCode((Function < 1000 ? "0" : "") + std::to_string(Function));
    end->SetConnectionCode("(" + std::to_string(Function) + "::" + std::to_string(NS) + ")");
    end->NS_mm = NS;
    end->ID = ID;
    GetPerformanceDB().AddComponent(std::move(end));
  }
  static TComponentUsage& Family(const std::string& Name, const std::string& Functions, const char* ID) {
    auto product = std::make_unique<TSolenoidValve>();
    product->SetProductFamily(Name);
    product->SetProductID(ID);
    product->SetFunctionCode(Functions);
    product->SetNS_mm_1(16);
    product->SetKv_100(3.0);
    GetPerformanceDB().AddComponent(std::move(product));
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = Name;
    bool multi = false;
    usage->ComponentFunctions.FuncsFromString(Functions, multi);
    usage->RefUsage["R134a"] = TRefrigerantUsage::ruAllowed;
    TComponentUsage& stored = *usage;
    GetPerformanceDB().ComponentUsage().Add(Name, std::move(usage));
    return stored;
  }
  void BuildCatalogue() {
    for (const auto& [ns, id] : {std::pair{12, 10.0}, {16, 14.0}, {22, 20.0}, {28, 26.0}})
      Connector("DIN-EN Soldering", 3001, ns, id);
    Connector("ANSI Soldering", 3002, 22, 20.0);
    Connector("ANSI Soldering", 3002, 28, 26.0);
    Connector("DIN-EN Butt weld", 2001, 15, 17.3);
    Connector("DIN-EN Butt weld", 2001, 20, 22.3);
    Family("Solenoid valves brass", "0100", "SV brass 10");
    Family("Solenoid valves steel", "0100", "SV steel 15").SetAllowedLines(TLineType::ltLiquidLine, false);
    Family("Solenoid valves ammonia", "0100", "SV NH3 15").RefUsage["R134a"] = TRefrigerantUsage::ruNotAllowed;
    Family(HiddenFamily, "0100", "SV customer 10");
    Family("Regulators mechanical", "0302;0303", "RM 20");
    Family("Regulators servo", "0303", "RS 20");
    Family("Copper bends 90 EN", "3202", "Cu bend 90 22");
    Family("Copper bends 45 EN", "3202", "Cu bend 45 22");
  }

  TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TPreferencesEnvironment Environment;
  TPreferencesList Preferences;
  TColumnHandlerList Columns;
  std::optional<TScopedLineScreenServices> Services;
  TACSelectionLine& Line() { return *FLine; }

  std::unique_ptr<TACSelectionLine> FLine;
};

} // namespace fp::test
