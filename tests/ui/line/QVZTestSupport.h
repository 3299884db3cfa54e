#pragma once
// Helpers of the valve-station screen tests: the sample catalogue of the program folder with its
// houses, modules and predefined stations, the standard converters in "International" units, a
// result-column catalogue, and lines that hold a predefined station, calculated: an ammonia
// liquid line with a six-module station whose motor valve expands, and the same station behind
// a stretch of steel pipe.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "equations/CQVZValve.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/FakeSelectionContext.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/line/ULineScreenServices.h"
#include "units/CUnitController.h"

namespace fp::test {

// The six-module liquid-line station of the sample: stop valve, filter, solenoid valve, manual
// opening, motor valve (the expansion), stop valve.
inline constexpr const char* SixModuleStation = "QVZ-25-6-32DSXFXEXOXMASX65XX";
// A four-module station for the hot-gas defrost line: stop valve, filter, solenoid valve, stop valve.
inline constexpr const char* FourModuleStation = "QVZ-20-4-25DSXFXEXSXXXXX49XX";

class TWithSampleStations : public ::testing::Test {
protected:
  static constexpr double CelsiusZero = 273.15;

  void SetUp() override {
    const std::filesystem::path folder = ProgramFolder();
    BuiltFile(AserepLibraryFileName);
    BuiltFile("PerformanceDB.db3");
    ResetModelSettings();
    SetProgramFolder(folder.string());
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB((folder / "PerformanceDB.db3").string()));
    GetPerformanceDB().SortOutConnections();
    GetPerformanceDB().ConnectQVZ();
    InstallPerformanceDBProviders();
    Fake.SelectionValues = GetPerformanceDB().DefaultSelectionValuesEU();
    Context.emplace(Fake);
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    TLineScreenServices services;
    services.ResultColumns = &Columns;
    Services.emplace(std::move(services));
  }
  void TearDown() override {
    Lines.clear();
    Services.reset();
    ResetStandardConverters();
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    SetProgramFolder("");
    ResetModelSettings();
    ProgramFormatSettings() = TFormatSettings::Invariant();
  }

  // An ammonia plant of 100 kW: -10 degC evaporating, 35 degC condensing, direct expansion.
  static void AmmoniaConditions(TOperatingConditions& c, TSystemType System) {
    c.SystemType = System;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(CelsiusZero - 10.0);
    c.EvapOpCond().DT_sh_evap = 6.0;
    c.EvapOpCond().DT_sh_suc = 2.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(CelsiusZero + 35.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 100000.0;
  }

  // A line of LineType in the ammonia plant of System holding the station of TypeCode, after
  // PipeMetres of the sample's first steel pipe when PipeMetres > 0; calculated.
  TACSelectionLine& StationLine(const std::string& TypeCode, TLineType LineType, double PipeMetres = 0.0,
                                TSystemType System = TSystemType::stDry) {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, System);
    line->AssignOpCond(LineType, conditions);
    EXPECT_TRUE(line->SystemCalculate());
    if (PipeMetres > 0.0) {
      TACLineComponentSelectionInfo info;
      InitLineComponentSelectionInfo(info);
      info.ProductFamily = FirstFamily(2100);
      info.ComponentFunction = 2100;
      info.AdditionalData1 = PipeMetres;
      EXPECT_GE(line->SelectComponentIntoLine(info, TACComponentSelectionType::stPiping, Fake.SelectionValues, -1,
                                              TComponentConnection(), false, false, 0.0,
                                              ModelSettings().LineSelectionCriteria),
                0)
          << "a pipe of " << info.ProductFamily;
    }
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = TypeCode;
    info.ComponentFunction = TQVZValve::StationFunction;
    EXPECT_GE(line->SelectQVZValveIntoLine(nullptr, false, info, Fake.SelectionValues, -1, TComponentConnection(), false,
                                           false, 0.0, ModelSettings().LineSelectionCriteria),
              0);
    Lines.push_back(std::move(line));
    return *Lines.back();
  }

  // The station of a line (its last item).
  static TQVZValve& Station(const TACSelectionLine& Line) {
    auto* station = dynamic_cast<TQVZValve*>(Line.Selected(Line.Count() - 1));
    EXPECT_NE(station, nullptr);
    return *station;
  }

  // The sample's first family of a function that carries ammonia.
  static std::string FirstFamily(int Code) {
    const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(Code);
    if (families == nullptr)
      return {};
    for (const auto& family : *families) {
      const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(family->FamilyName(), Code);
      if (usage == nullptr)
        return family->FamilyName();
      const auto found = usage->RefUsage.find("R717");
      if (found != usage->RefUsage.end() && found->second != TRefrigerantUsage::ruNotAllowed)
        return family->FamilyName();
    }
    return {};
  }

  TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TUnitController Units;
  TColumnHandlerList Columns;
  std::optional<TScopedLineScreenServices> Services;
  std::vector<std::unique_ptr<TACSelectionLine>> Lines;
};

} // namespace fp::test
