#pragma once
// Tests of line elements: refrigeration systems on the real property library, calculated for the
// line type under test.

#include <gtest/gtest.h>

#include <memory>

#include "PropertyLibraryFixture.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"

namespace fp::test {

inline constexpr double ZeroCelsius = 273.15;

// What a project file saved from Saved gives back when it is opened again.
inline std::unique_ptr<TDataStorage> Reopened(const TDataStorage& Saved) {
  auto reopened = std::make_unique<TDataStorage>(false, "2.0");
  EXPECT_TRUE(reopened->LoadFromBytes(Saved.SaveToBytes()));
  return reopened;
}

class TWithRefrigerationSystem : public TWithPropertyLibrary {
protected:
  // A system of the given type: evaporating at TeC, condensing at TcC (dew), 8 K superheat in the
  // evaporator and 3 K in the suction line (none for flooded systems), 2 K subcooling in the
  // condenser and 1 K in the liquid line, 10 kW at the evaporator, circulation rate 4, calculated
  // for LineType.
  std::unique_ptr<TRefrigerationSystem> NewSystem(const char* Refrigerant, TSystemType SystemType, double TeC,
                                                  double TcC, TLineType LineType) {
    auto system = std::make_unique<TRefrigerationSystem>(*Service);
    TOperatingConditions& c = system->OperatingConditions();
    c.SystemType = SystemType;
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(ZeroCelsius + TeC);
    c.EvapOpCond().DT_sh_evap = SystemType == TSystemType::stDry ? 8.0 : 0.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + TcC);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    EXPECT_TRUE(system->CycleCalculation(LineType, nullptr, -1.0));
    return system;
  }
};

} // namespace fp::test
