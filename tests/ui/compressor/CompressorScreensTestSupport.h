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
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"
#include "selections/CCCSelection.h"
#include "selections/FakeSelectionContext.h"
#include "units/CUnitController.h"

namespace fp::test {

inline constexpr double K0 = 273.15;

class TWithCompressorSession : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(ProgramFolder() / AserepLibraryFileName))
      GTEST_SKIP() << "no property library in the program folder " << ProgramFolder();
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

} // namespace fp::test
