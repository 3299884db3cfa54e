#pragma once
// What the sub-system tests share: a recorder of the messages the selections show, the positions
// of a line definition as plain values, the conditions of a pump-circulated ammonia evaporator,
// and fixtures with the property library, a fake selection context and an empty or the sample
// catalogue installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CSubSystemSelection.h"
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

// One position of a line definition as the tests compare it: family, function, selection type,
// caption, shared, and the two additional values.
struct TPos {
  std::string Family;
  TACComponentFunction Function;
  TACComponentSelectionType Type;
  std::string Caption;
  bool Common = false;
  double Additional1 = 0.0;
  double Additional2 = 0.0;
  bool operator==(const TPos&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TPos& P) {
  return Out << "{" << P.Family << ", " << P.Function << ", " << static_cast<int>(P.Type) << ", " << P.Caption << ", "
             << P.Common << ", " << P.Additional1 << ", " << P.Additional2 << "}";
}

inline std::vector<TPos> Positions(const TSystemLine& Line) {
  std::vector<TPos> result;
  const TSelectionInLineList& list = Line.Selections();
  for (int i = 0; i < list.Count(); ++i)
    result.push_back({list[i].FamilyName, list[i].FunctionCode, list[i].SelectionCode, list[i].Caption,
                      list[i].CommonComponent, list[i].Additional1, list[i].Additional2});
  return result;
}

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

// A medium-temperature R404A room on copper solder: -10 degC evaporating, 45 degC condensing,
// the units in 32 degC air.
inline void ChillRoomConditions(TSubSystemSelection& Room) {
  constexpr double CelsiusZero = 273.15;
  TOperatingConditions c;
  c.SystemType = TSystemType::stDry;
  c.SetRefrigerant("R404A");
  c.EvapOpCond().SetTe(CelsiusZero - 10.0);
  c.CondOpCond().Tamb = CelsiusZero + 32.0;
  c.CondOpCond().SetTc(CelsiusZero + 45.0);
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  Room.AssignOpCond(c);
  Room.SetRefrigerant("R404A");
  Room.SubSysConnectionCode().Assign(TConnectionCodeHolder(3001, "Solder DIN"));
}

class TWithSubSystemContext : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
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

// The sample catalogue of the program folder as the process-wide one, with its connections and
// valve stations linked, and its default selection values as the current preferences hold them.
class TWithSampleCatalogue : public TWithSubSystemContext {
protected:
  void SetUp() override {
    TWithSubSystemContext::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().SortOutConnections();
    GetPerformanceDB().ConnectQVZ();
    InstallPerformanceDBProviders();
    Fake.SelectionValues = GetPerformanceDB().DefaultSelectionValuesEU();
  }
};

} // namespace fp::test
