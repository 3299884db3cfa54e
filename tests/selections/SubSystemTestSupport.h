#pragma once
// What the sub-system tests share: a recorder of the messages the selections show, the
// conditions of a pump-circulated ammonia evaporator, and a fixture with the property library,
// an empty catalogue and a fake selection context installed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "selections/FakeSelectionContext.h"

namespace fp::test {

// Keeps every message; nothing is asked here.
class TMessageRecorder final : public IUserInteraction {
public:
  struct TMessage {
    TMessageKind Kind;
    std::string Text;
  };
  void Notify(TMessageKind Kind, const std::string&, const std::string& Text) override { Messages.push_back({Kind, Text}); }
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int SafeChoice) override {
    return SafeChoice;
  }
  std::vector<TMessage> Messages;
};

// The evaporator of a 150 kW pump-circulated ammonia plant: -30 degC evaporating, 35 degC
// condensing, circulation rate 4.
inline TOperatingConditions& AmmoniaPumpEvaporator(TOperatingConditions& c) {
  constexpr double CelsiusZero = 273.15;
  c.SystemType = TSystemType::stPump;
  c.SetRefrigerant("R717");
  c.EvapOpCond().SetTe(CelsiusZero - 30.0);
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(CelsiusZero + 35.0);
  c.FloodedOpCond().CirculationRate = 4.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 150000.0;
  return c;
}

class TWithSubSystemContext : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (IsSkipped())
      return;
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    Context.emplace(Fake);
    Interaction.emplace(Recorder);
  }
  void TearDown() override {
    Interaction.reset();
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    TWithPropertyLibrary::TearDown();
  }

  TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TMessageRecorder Recorder;
  std::optional<TScopedUserInteraction> Interaction;
};

} // namespace fp::test
