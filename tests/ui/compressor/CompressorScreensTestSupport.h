#pragma once
// What the tests of the compressor screens share: the property library of the program folder, a
// selection context with the factory filters, a scripted user and the program's units; and a
// compressor or condensing-unit selection on given conditions.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../foundation/UiTestSupport.h"
#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/FakeSelectionContext.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "units/CUnitController.h"

namespace fp::test {

inline constexpr double K0 = 273.15;

class TWithCompressorSession : public ::testing::Test {
protected:
  void SetUp() override {
    test::BuiltFile(AserepLibraryFileName);
    ResetModelSettings();
    SetProgramFolder(ProgramFolder().string());
    FContextScope = std::make_unique<TScopedSelectionContext>(Context);
  }
  void TearDown() override {
    FContextScope.reset();
    SetProgramFolder("");
    ResetModelSettings();
  }

  // A selection of that kind with refrigerant, Te and Tc (dew, K), 8 K useful superheat, 2 K
  // condenser subcooling and 32 degC ambient.
  static std::unique_ptr<TCCSelection> NewSelection(TSelectionKind Kind, const std::string& Refrigerant, double Te,
                                                    double Tc) {
    auto selection = std::make_unique<TCCSelection>(Kind);
    TOperatingConditions& c = selection->OperatingConditions();
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(Te);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 0.0;
    c.CompOpCond().FixedRGT = false;
    c.CompOpCond().RGT = Te + 8.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(Tc);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 0.0;
    c.CondOpCond().Tamb = K0 + 32.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    return selection;
  }

  TFakeSelectionContext Context;
  TScriptedUser User;
  TUnitController Units;

private:
  std::unique_ptr<TScopedSelectionContext> FContextScope;
};

// The sample compressor database of the program folder in DB, every country's products, and the
// standard converters over Units (the result columns and the selection label write with them).
class TWithSampleCompressors : public TWithCompressorSession {
protected:
  void SetUp() override {
    TWithCompressorSession::SetUp();
    if (HasFatalFailure())
      return;
    Context.Global = true;
    ASSERT_TRUE(DB.LoadCCPerformanceDB((ProgramFolder() / "CCPerformanceDB.db3").string()));
    CreateStandardConverters(Units);
  }
  void TearDown() override {
    SetDataModuleCCData(nullptr);
    ResetStandardConverters();
    TWithCompressorSession::TearDown();
  }

  // The program's code-number database, in English, until the test ends.
  static void UseCodeNumberData() {
    TCCDataOptions options;
    options.HasCompressorData = true;
    options.ProgramFolder = ProgramFolder().string() + "/";
    options.DefaultFile = (ProgramFolder() / "CCDataDB.db3").string();
    options.LangCode = "en";
    SetDataModuleCCData(std::make_unique<TDataModuleCCData>(options));
  }

  // A selection of that kind for one refrigerant at -10/40 degC, its filter on that refrigerant.
  static std::unique_ptr<TCCSelection> SampleSelection(TSelectionKind Kind, const std::string& Refrigerant,
                                                       double CapacityW) {
    auto selection = NewSelection(Kind, Refrigerant, K0 - 10.0, K0 + 40.0);
    selection->OperatingConditions().OneStage().Capacity = CapacityW;
    selection->CCFilter().FRefrigerants.Clear();
    selection->CCFilter().FRefrigerants.Add(Refrigerant);
    return selection;
  }
  // The same, its candidates ranked from DB.
  std::unique_ptr<TCCSelection> RankedSelection(TSelectionKind Kind, const std::string& Refrigerant,
                                                double CapacityW) const {
    auto selection = SampleSelection(Kind, Refrigerant, CapacityW);
    selection->UpdateValidModels(DB);
    selection->SelectModel();
    EXPECT_GT(selection->Count(), 0) << "no " << Refrigerant << " candidates in the sample database";
    return selection;
  }

  // The 50 Hz condensing unit ID of DB.
  TCondensingUnitModel& SampleUnit(const std::string& ID) {
    TCCProductList& units = DB.GetCondUnits(TPowerSupply::ps50Hz);
    const int index = units.IndexOfProductID(ID);
    EXPECT_GE(index, 0) << ID;
    return dynamic_cast<TCondensingUnitModel&>(units[index]);
  }

  TCCPerformanceDB DB;
};

} // namespace fp::test
