#pragma once
// Three refrigerant lines as an engineer lays them out, with products of plausible catalogue data,
// on the real property library: the liquid line of a 10 kW R134a cold room, the suction line of a
// 150 kW pump-circulated R717 plant and the hot-gas (discharge) line of a 20 kW R404A freezer. The
// tests reopen them from a project file; the benchmarks recalculate them.

#include <memory>
#include <string>
#include <utility>

#include "equations/CCheckValve.h"
#include "equations/CFilter.h"
#include "equations/CFilterDrier.h"
#include "equations/CSightGlass.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTXV.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UText.h"

namespace fp::test {

// A line on its own refrigeration system; the line goes first.
struct TLineFixture {
  std::unique_ptr<TRefrigerationSystem> System;
  std::unique_ptr<TLine> Line;
};

inline constexpr double CelsiusZero = 273.15;

// A dry-expansion or pump-circulated plant: evaporating at TeC and condensing at TcC (dew), with
// the superheats and subcoolings given and the capacity Qe (W) at the evaporator.
inline std::unique_ptr<TRefrigerationSystem> Plant(TRefrigWrapperList& Service, const char* Refrigerant,
                                                  TSystemType SystemType, double TeC, double TcC, double SuperheatK,
                                                  double SubcoolingK, double Qe) {
  auto system = std::make_unique<TRefrigerationSystem>(Service);
  TOperatingConditions& c = system->OperatingConditions();
  c.SystemType = SystemType;
  c.SetRefrigerant(Refrigerant);
  c.EvapOpCond().SetTe(CelsiusZero + TeC);
  c.EvapOpCond().DT_sh_evap = SuperheatK;
  c.EvapOpCond().DT_sh_suc = SuperheatK > 0.0 ? 3.0 : 0.0;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(CelsiusZero + TcC);
  c.CondOpCond().DT_sc_cond = SubcoolingK;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.FloodedOpCond().CirculationRate = 4.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = Qe;
  return system;
}

// The 10 kW R134a cold room: -10 degC evaporating, 40 degC condensing, 8 + 3 K superheat, 2 + 1 K
// subcooling.
inline std::unique_ptr<TRefrigerationSystem> R134aColdRoom(TRefrigWrapperList& Service) {
  return Plant(Service, "R134a", TSystemType::stDry, -10.0, 40.0, 8.0, 2.0, 10000.0);
}

// An empty line of that type on System.
inline TLineFixture LineOn(std::unique_ptr<TRefrigerationSystem> System, TLineType LineType) {
  TLineFixture fixture{std::move(System), std::make_unique<TLine>(LineType)};
  fixture.Line->SetRefSystem(fixture.System.get());
  return fixture;
}

// A straight pipe of inner diameter IdMm, rising at AngleDeg.
inline std::unique_ptr<TPipe> Pipe(double IdMm, double LengthM, double RoughnessMm, double AngleDeg = 0.0) {
  auto pipe = std::make_unique<TPipe>();
  pipe->SetID(IdMm);
  pipe->SetLength(LengthM);
  pipe->SetRoughness(RoughnessMm);
  pipe->SetAngle(AngleDeg);
  return pipe;
}

// Count 90 degree bends of radius 1.5 D in a row.
inline std::unique_ptr<TBend> Bends(double IdMm, int Count) {
  auto bend = std::make_unique<TBend>();
  bend->SetID(IdMm);
  bend->SetAngle(TBendAngle::ba90deg);
  bend->SetRadius(1.5 * IdMm);
  bend->SetNumFittings(Count);
  return bend;
}

// ---- the products of a 10 kW R134a liquid line ----

inline std::unique_ptr<TFilterDrier> LiquidLineDrier() {
  auto drier = std::make_unique<TFilterDrier>();
  drier->SetProductID("FD 083");
  drier->Setk1(12.0);
  drier->Setk2(4000.0);
  drier->SetID_1(10.0);
  drier->SetCoreWeight(0.1);
  return drier;
}

inline std::unique_ptr<TSightGlass> LiquidLineSightGlass() {
  auto sightGlass = std::make_unique<TSightGlass>();
  sightGlass->SetProductID("SG 10");
  sightGlass->SetKv_100(4.0);
  sightGlass->SetD_valve(10.0);
  return sightGlass;
}

// A servo-operated solenoid valve: shut below 0.05 bar, fully open from 0.2 bar.
inline std::unique_ptr<TSolenoidValve> LiquidLineSolenoid() {
  auto valve = std::make_unique<TSolenoidValve>();
  valve->SetProductID("EV 10");
  valve->SetKv_100(0.9);
  valve->SetDP_0(0.05);
  valve->SetDP_100(0.2);
  valve->SetOpeningCurve({0.0, 1.0});
  valve->SetD_valve(10.0);
  return valve;
}

// A TXV for R134a of NominalKW at -10 degC evaporating and 8.2 bar across it (4 K of nominal
// subcooling). Its capacity grows as the square root of the pressure difference and by 0.8 % per
// K of evaporating temperature; the catalogue equation is that law's expansion to second order in
// x = ln(dP) about ln(8.2), times (1.08 + 0.008 t):
//   Q / Qn = (0.50125 - 0.025 x + 0.125 x^2) (1.08 + 0.008 t).
inline std::unique_ptr<TTXV> CatalogueTXV(double NominalKW) {
  auto valve = std::make_unique<TTXV>();
  valve->SetProductID("TX " + FloatToStr(NominalKW) + " kW");
  valve->SetStdRefrigerant("R134a");
  valve->SetEqnType(1);
  const double q = NominalKW;
  // a0 + a1 x + a2 t + a3 x^2 + a4 t^2 + a5 x t + a6 x^3 + a7 t^3 + a8 x t^2 + a9 x^2 t
  valve->SetCoeff({q * 0.50125 * 1.08, q * -0.025 * 1.08, q * 0.50125 * 0.008, q * 0.125 * 1.08, 0.0,
                   q * -0.025 * 0.008, 0.0, 0.0, 0.0, q * 0.125 * 0.008, 0.0});
  valve->SetNominalSubCooling(4.0);
  valve->SetMinCapacityPct(10.0);
  valve->SetKv_100(0.025 * NominalKW);
  valve->SetD_valve(10.0);
  valve->SetOrificeSize(FloatToStr(NominalKW));
  return valve;
}

// Copper 12 x 1 from the receiver: 8 m, two bends, drier, sight glass, solenoid valve, 1.5 m up
// to the TXV of 12 kW at the evaporator.
inline TLineFixture R134aLiquidLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(R134aColdRoom(Service), TLineType::ltLiquidLine);
  TLine& line = *fixture.Line;
  line.Add(Pipe(10.0, 8.0, 0.0015));
  line.Add(Bends(10.0, 2));
  line.Add(LiquidLineDrier());
  line.Add(LiquidLineSightGlass());
  line.Add(LiquidLineSolenoid());
  line.Add(Pipe(10.0, 1.5, 0.0015, 90.0));
  line.Add(CatalogueTXV(12.0));
  return fixture;
}

// The five products a TXV selection rates its candidates in: 10 m of copper 12 x 1, drier, sight
// glass and solenoid valve; the candidate comes last.
inline TLineFixture R134aCandidateLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(R134aColdRoom(Service), TLineType::ltLiquidLine);
  TLine& line = *fixture.Line;
  line.Add(Pipe(10.0, 10.0, 0.0015));
  line.Add(LiquidLineDrier());
  line.Add(LiquidLineSightGlass());
  line.Add(LiquidLineSolenoid());
  return fixture;
}

// Steel DN 100 (102.3 mm bore) from the separator: 20 m, a bend, the stop valve and strainer of
// the compressor, 6 m rising and two bends into the compressor.
inline TLineFixture R717PumpedSuctionLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(Plant(Service, "R717", TSystemType::stPump, -30.0, 35.0, 0.0, 0.0, 150000.0),
                                TLineType::ltSuctionLine);
  TLine& line = *fixture.Line;
  line.Add(Pipe(102.3, 20.0, 0.045));
  line.Add(Bends(102.3, 1));
  auto stopValve = std::make_unique<TStopValve>();
  stopValve->SetProductID("SVA 100");
  stopValve->SetKv_100(450.0);
  stopValve->SetD_valve(100.0);
  line.Add(std::move(stopValve));
  auto strainer = std::make_unique<TFilter>();
  strainer->SetProductID("FIA 100");
  strainer->SetKv_100(380.0);
  strainer->SetD_valve(100.0);
  strainer->SetMesh(150.0);
  line.Add(std::move(strainer));
  line.Add(Pipe(102.3, 6.0, 0.045, 90.0));
  line.Add(Bends(102.3, 2));
  return fixture;
}

// Copper 22 x 1 from the compressor: 6 m, a bend, the spring-loaded check valve, 10 m with two
// bends and 3 m rising to the condenser.
inline TLineFixture R404AHotGasLine(TRefrigWrapperList& Service) {
  TLineFixture fixture = LineOn(Plant(Service, "R404A", TSystemType::stDry, -35.0, 40.0, 6.0, 2.0, 20000.0),
                                TLineType::ltDischargeLine);
  TLine& line = *fixture.Line;
  line.Add(Pipe(20.0, 6.0, 0.0015));
  line.Add(Bends(20.0, 1));
  auto checkValve = std::make_unique<TCheckValve>();
  checkValve->SetProductID("NRV 22");
  checkValve->SetKv_100(10.0);
  checkValve->SetKv_min(2.0);
  checkValve->SetDP_0(0.03);
  checkValve->SetDP_min(0.05);
  checkValve->SetDP_100(0.15);
  checkValve->SetOpeningCurve({0.0, 1.0});
  checkValve->SetD_valve(20.0);
  line.Add(std::move(checkValve));
  line.Add(Pipe(20.0, 10.0, 0.0015));
  line.Add(Bends(20.0, 2));
  line.Add(Pipe(20.0, 3.0, 0.0015, 90.0));
  return fixture;
}

} // namespace fp::test
