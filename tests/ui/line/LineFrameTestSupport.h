#pragma once
// What the tests of the operating-conditions frames and the picker share: the property library of
// the program folder behind the process-wide property service, the standard converters, a fake
// selection context and a scripted user, and line selections made in the test with the conditions
// the test names.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "selections/CACSelectionLine.h"
#include "selections/FakeSelectionContext.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp::test {

inline constexpr double ZeroCelsius = 273.15;

// The selections use the process-wide property service (the fixture's own stays unused).
class TWithLineSelection : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    FreeRefrigWrapperList();
    CreateStandardConverters(Units);
    Context.emplace(Fake);
  }
  void TearDown() override {
    Selection.reset();
    Context.reset();
    ResetStandardConverters();
    FreeRefrigWrapperList();
    TWithPropertyLibrary::TearDown();
  }

  // The texts of the messages shown since the last call.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }

  // A line selection of that system, line and refrigerant at Te and Tc (degrees Celsius), with
  // 10 kW cooling capacity, 5 K useful and 2 K additional superheat, 3 K and 1 K subcooling.
  TACSelectionLine& MakeSelection(TSystemType System, TLineType LineType, const std::string& Refrigerant, double Te,
                                  double Tc, TSelectionKind Kind = TSelectionKind::skSingleComponent) {
    Selection = std::make_unique<TACSelectionLine>(Kind);
    Selection->DontRecalculate = true;
    TOperatingConditions& c = Selection->OperatingConditions();
    c.SystemType = System;
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(Te + ZeroCelsius);
    c.EvapOpCond().DT_sh_evap = 5.0;
    c.EvapOpCond().DT_sh_suc = 2.0;
    c.CondOpCond().SetTc(Tc + ZeroCelsius);
    c.CondOpCond().DT_sc_cond = 3.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    Selection->Line().SetLineType(LineType);
    return *Selection;
  }

  // An R744 booster in the MT liquid line: LT -35 degC, MT -8 degC, receiver 5 degC, gas cooler
  // at 90 bar with 35 degC outlet.
  TACSelectionLine& MakeBooster() {
    TACSelectionLine& selection =
        MakeSelection(TSystemType::stTranscritical, TLineType::ltTCLiquidLineMT, "R744", -10.0, 30.0);
    TOperatingConditions& c = selection.OperatingConditions();
    c.TCEvapOpCond_LT().SetTe(ZeroCelsius - 35.0);
    c.TCEvapOpCond_MT().SetTe(ZeroCelsius - 8.0);
    c.TCHPOpCond().SetTIntermediate(ZeroCelsius + 5.0);
    c.TCHPOpCond().SetPgc(90e5);
    c.TCHPOpCond().Tgco = ZeroCelsius + 35.0;
    return selection;
  }

  TUnitController Units;
  TScriptedUser User;
  TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  std::unique_ptr<TACSelectionLine> Selection;
};

} // namespace fp::test
