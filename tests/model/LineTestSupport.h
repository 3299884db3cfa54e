#pragma once
// Tests of line elements: refrigeration systems on the real property library, calculated for the
// line type under test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PropertyLibraryFixture.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/CRefrigerationSystem.h"

namespace fp::test {

inline constexpr double ZeroCelsius = 273.15;

// What a project file saved from Saved gives back when it is opened again.
inline std::unique_ptr<TDataStorage> Reopened(const TDataStorage& Saved) {
  auto reopened = std::make_unique<TDataStorage>(false, "2.0");
  EXPECT_TRUE(reopened->LoadFromBytes(Saved.SaveToBytes()));
  return reopened;
}

// Saves the line and its plant into one project section, opens the project again and loads them
// into LoadedSystem and LoadedLine, which then calculates on LoadedSystem. The loading must report
// nothing.
inline void SaveAndReopen(const TRefrigerationSystem& System, const TLine& Line, TRefrigerationSystem& LoadedSystem,
                          TLine& LoadedLine) {
  TDataStorage storage(false, "2.0");
  System.SaveToStorage(storage, "Selection_1", "RefSystem_");
  Line.SaveToStorage(storage, "Selection_1", "Line_");
  auto reopened = Reopened(storage);
  LoadedSystem.LoadFromStorage(*reopened, "Selection_1", "RefSystem_");
  LoadedLine.LoadFromStorage(*reopened, "Selection_1", "Line_");
  EXPECT_EQ(reopened->LoadErrors().Count(), 0);
  LoadedLine.SetRefSystem(&LoadedSystem);
}

// The two warning (or error) lists hold the same records in the same order.
inline void ExpectSameList(const TWarnList& A, const TWarnList& B) {
  ASSERT_EQ(A.Count(), B.Count());
  for (int i = 0; i < A.Count(); ++i) {
    EXPECT_EQ(A[i].Code, B[i].Code);
    EXPECT_EQ(A[i].Value, B[i].Value);
    EXPECT_EQ(A[i].Limit, B[i].Limit);
  }
}

// Every state, result and record of the two components is the same number.
inline void ExpectSameComponentResults(TLineComponent& A, TLineComponent& B) {
  EXPECT_EQ(B.ClassName(), A.ClassName());
  EXPECT_EQ(B.ProductID(), A.ProductID());
  for (int side : {InletSide, OutletSide}) {
    EXPECT_EQ(B.P(side), A.P(side));
    EXPECT_EQ(B.T(side), A.T(side));
    EXPECT_EQ(B.H(side), A.H(side));
    EXPECT_EQ(B.X(side), A.X(side));
    EXPECT_EQ(B.Rho(side), A.Rho(side));
    EXPECT_EQ(B.TDew(side), A.TDew(side));
    EXPECT_EQ(B.TBub(side), A.TBub(side));
  }
  EXPECT_EQ(B.Velocity_2(), A.Velocity_2());
  ExpectSameList(A.WarnValue(), B.WarnValue());
  ExpectSameList(A.ErrValue(), B.ErrValue());
  const auto va = A.ValveFigures();
  const auto vb = B.ValveFigures();
  ASSERT_EQ(va.has_value(), vb.has_value());
  if (va) {
    EXPECT_EQ(vb->KvCalculated, va->KvCalculated);
    EXPECT_EQ(vb->P_2_choked, va->P_2_choked);
    EXPECT_EQ(vb->mDot_choked, va->mDot_choked);
    EXPECT_EQ(vb->m_dot_max, va->m_dot_max);
  }
}

// Every state, result and record of the two lines is the same number.
inline void ExpectSameResults(TLine& A, TLine& B) {
  ASSERT_EQ(A.Count(), B.Count());
  for (int i = 0; i < A.Count(); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + A.Items(i).ClassName());
    ExpectSameComponentResults(A.Items(i), B.Items(i));
  }
  EXPECT_EQ(B.DP_line(), A.DP_line());
  EXPECT_EQ(B.DTsat_line(), A.DTsat_line());
  EXPECT_EQ(B.DTsat_ExpValveIn(), A.DTsat_ExpValveIn());
  EXPECT_EQ(B.Kv_100(), A.Kv_100());
  EXPECT_EQ(B.Kv_line(), A.Kv_line());
  EXPECT_EQ(B.DP_line_choked(), A.DP_line_choked());
  ExpectSameList(A.WarnValue(), B.WarnValue());
  ExpectSameList(A.ErrValue(), B.ErrValue());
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
