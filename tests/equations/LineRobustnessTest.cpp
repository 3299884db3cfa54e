// Whatever a user puts into a line and whatever plant it sits in, a recalculation ends with figures
// or with a recorded reason: no exception other than the cycle's documented EMathError, no NaN or
// infinity in a figure a screen shows, no arithmetic fault left raised for the caller, and no
// component that silently has neither figures nor an error.
//
// The sweep builds a line of every registered line-component class (a default one, and a
// plausible catalogue product where the tests have one), alone and after a pipe, in every line
// type the cycle of four plants supports; then lines and plants with inputs a user can type that
// make no sense.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LineFixtures.h"
#include "ValveKinds.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CFilterDrier.h"
#include "equations/CSightGlass.h"
#include "equations/CTXV.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using LT = TLineType;
using ST = TSystemType;

using TComponents = std::vector<std::unique_ptr<TLineComponent>>;

constexpr double C0 = test::CelsiusZero;

// The size of the products placed in one line: the bore of its pipes and fittings (mm) and the
// factor on the valves' flow coefficients (1 for the liquid line of a 10 kW plant).
struct TSizing {
  double BoreMm;
  double Scale;
};

// A plant, the line types its cycle computes, and the sizes of its liquid and vapour lines.
struct TPlant {
  const char* Name;
  std::function<std::unique_ptr<TRefrigerationSystem>(TRefrigWrapperList&)> Make;
  std::vector<LT> LineTypes;
  TSizing Liquid;
  TSizing Vapour;
};

void PrintTo(const TPlant& Plant, std::ostream* Out) { *Out << Plant.Name; }

// The line types the line splits at an expansion device.
bool IsSplit(LT LineType) {
  switch (LineType) {
  case LT::ltLiquidLine:
  case LT::ltHotgasBypassLine:
  case LT::ltTCReceiverInLine:
  case LT::ltTCBypassLine:
  case LT::ltTCLiquidLineMT:
  case LT::ltTCLiquidLineLT:
  case LT::ltCommonHGDefrostLine:
  case LT::ltHGDefrostDrainLine:
    return true;
  default:
    return false;
  }
}

std::unique_ptr<TRefrigerationSystem> R134aColdRoomWithBypass(TRefrigWrapperList& Service) {
  auto system = test::R134aColdRoom(Service);
  system->OperatingConditions().OneStage().CapacityPct = 60.0;
  return system;
}

// 150 kW at -30/35 degC, pump-circulated (1.5 bar) with hot-gas defrost at 10 degC.
std::unique_ptr<TRefrigerationSystem> R717PumpPlant(TRefrigWrapperList& Service) {
  auto system = test::Plant(Service, "R717", ST::stPumpDefrost, -30.0, 35.0, 0.0, 0.0, 150000.0);
  TOperatingConditions& c = system->OperatingConditions();
  c.FloodedOpCond().DP_pump = 1.5e5;
  TDefrostOpCond& d = c.DefrostOpCond();
  d.TMainHotgasSupply = C0 + 70.0;
  d.SetTReducedHotgasSupply(C0 + 20.0);
  d.SetTDefrost(C0 + 10.0);
  d.ValveDimX = 0.1;
  return system;
}

std::unique_ptr<TRefrigerationSystem> R404AFreezer(TRefrigWrapperList& Service) {
  return test::Plant(Service, "R404A", ST::stDry, -35.0, 40.0, 6.0, 2.0, 20000.0);
}

std::unique_ptr<TRefrigerationSystem> CO2Booster(TRefrigWrapperList& Service) {
  return test::NewTranscriticalSystem(Service, TTCSystemVariant::svBooster, 3.0);
}

std::vector<TPlant> Plants() {
  return {
      {"R134a_dry_expansion", R134aColdRoomWithBypass,
       {LT::ltDischargeLine, LT::ltLiquidLine, LT::ltSuctionLine, LT::ltHotgasBypassLine},
       {10.0, 1.0},
       {26.0, 10.0}},
      {"R717_pump_circulation", R717PumpPlant,
       {LT::ltDischargeLine, LT::ltLiquidLine, LT::ltLiquidFeedLine, LT::ltWetReturnLine, LT::ltSuctionLine,
        LT::ltCommonHGDefrostLine, LT::ltHGDefrostLine, LT::ltHGDefrostDrainLine},
       {25.0, 10.0},
       {80.0, 100.0}},
      {"R404A_dry_expansion", R404AFreezer,
       {LT::ltDischargeLine, LT::ltLiquidLine, LT::ltSuctionLine},
       {12.0, 2.0},
       {35.0, 20.0}},
      {"CO2_booster", CO2Booster,
       {LT::ltTCDischargeLine, LT::ltTCGascoolerOutLine, LT::ltTCReceiverInLine, LT::ltTCBypassLine,
        LT::ltTCCommonLiquidLine, LT::ltTCLiquidLineMT, LT::ltTCSuctionLineMT, LT::ltTCSuctionIHXInLine,
        LT::ltTCLiquidLineLT, LT::ltTCEvaporatorOutLineLT, LT::ltTCSuctionLineLT, LT::ltTCDischargeLineLT},
       {10.0, 2.0},
       {20.0, 10.0}},
  };
}

// One kind of component for the sweep: the registry's default instance of a class, or a
// plausible catalogue product sized for the line.
struct TComponentCase {
  std::string Name;
  std::function<std::unique_ptr<TLineComponent>(const TSizing&)> Make;
};

std::vector<TComponentCase> ComponentCases() {
  std::vector<TComponentCase> cases;
  for (const std::string& name : RegisteredLineComponentClassNames())
    cases.push_back({"default " + name, [name](const TSizing&) { return CreateLineComponent(name); }});
  cases.push_back({"pipe", [](const TSizing& s) { return test::Pipe(s.BoreMm, 5.0, 0.0015); }});
  cases.push_back({"rising pipe", [](const TSizing& s) { return test::Pipe(s.BoreMm, 4.0, 0.045, 90.0); }});
  cases.push_back({"two bends", [](const TSizing& s) { return test::Bends(s.BoreMm, 2); }});
  cases.push_back({"reducer", [](const TSizing& s) {
                     auto reducer = std::make_unique<TReducer>();
                     reducer->SetID_1(s.BoreMm);
                     reducer->SetID_2(0.6 * s.BoreMm);
                     return reducer;
                   }});
  cases.push_back({"filter drier", [](const TSizing&) { return test::LiquidLineDrier(); }});
  cases.push_back({"sight glass", [](const TSizing&) { return test::LiquidLineSightGlass(); }});
  cases.push_back({"servo solenoid valve", [](const TSizing&) { return test::LiquidLineSolenoid(); }});
  cases.push_back({"catalogue TXV", [](const TSizing&) { return test::CatalogueTXV(12.0); }});
  cases.push_back({"fixed drop 0.1 bar", [](const TSizing&) {
                     auto fixed = std::make_unique<TFixedDPComponent>();
                     fixed->SetPressureDrop(0.1);
                     return fixed;
                   }});
  for (test::TKind& kind : test::Kinds())
    cases.push_back({std::string("catalogue ") + kind.ClassName,
                     [make = kind.Make](const TSizing& s) -> std::unique_ptr<TLineComponent> { return make(s.Scale); }});
  return cases;
}

class LineRobustness : public test::TWithPropertyLibrary {
protected:
  // Calculates the line as its owner does and checks everything a screen would show. A cycle
  // that cannot be computed raises EMathError (the owner catches it); nothing else may escape.
  static void CalculateAndCheck(TLine& Line, const std::string& Case) {
    SCOPED_TRACE(Case);
    std::feclearexcept(FE_ALL_EXCEPT);
    bool cycleRaised = false;
    bool cycleFailed = false;
    try {
      cycleFailed = !Line.CalcCycle(true);
      Line.CalcLine(-1);
    } catch (const EMathError&) {
      cycleRaised = true;
      EXPECT_FALSE(Line.CycleCalculated());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped: " << e.what();
      return;
    }
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << "fault flags left by the calculation";
    ExpectFiniteFigures(Line);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << "fault flags left by the figures";
    if (!cycleRaised && !cycleFailed)
      ExpectFiguresOrErrors(Line);
  }

  static void ExpectFinite(double Value, const std::string& What) {
    EXPECT_TRUE(std::isfinite(Value)) << What << " = " << Value;
  }

  static void ExpectFiniteList(const TWarnList& List, const std::string& What) {
    for (const TWarnErrorValue& record : List) {
      ExpectFinite(record.Value, What + " " + std::to_string(record.Code) + " value");
      ExpectFinite(record.Limit, What + " " + std::to_string(record.Code) + " limit");
    }
  }

  static void ExpectFiniteFigures(TLine& Line) {
    const std::pair<const char*, double> lineFigures[] = {
        {"P_in", Line.P_in()},
        {"P_out", Line.P_out()},
        {"DP_line", Line.DP_line()},
        {"DTsat_line", Line.DTsat_line()},
        {"DTsat_ExpValveIn", Line.DTsat_ExpValveIn()},
        {"DP_line_choked", Line.DP_line_choked()},
        {"m_dot_line_choked", Line.m_dot_line_choked()},
        {"Qe_line_choked", Line.Qe_line_choked()},
        {"Qc_line_choked", Line.Qc_line_choked()},
        {"MaxPartlyOpenMassflow", Line.MaxPartlyOpenMassflow()},
        {"MaxPartlyOpenQe", Line.MaxPartlyOpenQe()},
        {"MaxPartlyOpenQc", Line.MaxPartlyOpenQc()},
        {"MaxUnstableMassflow", Line.MaxUnstableMassflow()},
        {"MaxUnstableQe", Line.MaxUnstableQe()},
        {"MaxUnstableQc", Line.MaxUnstableQc()},
        {"Kv_100", Line.Kv_100()},
        {"Kv_line", Line.Kv_line()},
        {"Kv_reduced", Line.Kv_reduced()},
        {"MaxPressureDrop", Line.MaxPressureDrop()},
        {"MaxSatTempDrop", Line.MaxSatTempDrop()},
    };
    for (const auto& [name, value] : lineFigures)
      ExpectFinite(value, std::string("line ") + name);
    ExpectFiniteList(Line.WarnValue(), "line warning");
    ExpectFiniteList(Line.ErrValue(), "line error");
    for (int i = 0; i < Line.Count(); ++i) {
      TLineComponent& c = Line.Items(i);
      const std::string who = std::to_string(i) + " " + c.ClassName() + " ";
      std::vector<std::pair<std::string, double>> figures;
      for (int side : {InletSide, OutletSide}) {
        const std::string s = std::to_string(side);
        figures.insert(figures.end(), {{"P" + s, c.P(side)},
                                       {"T" + s, c.T(side)},
                                       {"H" + s, c.H(side)},
                                       {"X" + s, c.X(side)},
                                       {"Rho" + s, c.Rho(side)},
                                       {"TDew" + s, c.TDew(side)},
                                       {"TBub" + s, c.TBub(side)}});
      }
      figures.insert(figures.end(), {{"PressureDrop", c.PressureDrop()},
                                     {"DT_Dew", c.DT_Dew()},
                                     {"DT_Bub", c.DT_Bub()},
                                     {"m_dot", c.m_dot()},
                                     {"Velocity_1", c.Velocity_1()},
                                     {"Velocity_2", c.Velocity_2()},
                                     {"GetDTsat_comp", Line.GetDTsat_comp(c.CompID())}});
      if (const auto v = c.ValveFigures())
        figures.insert(figures.end(), {{"Kv_100", v->Kv_100},
                                       {"KvCalculated", v->KvCalculated},
                                       {"DP_100", v->DP_100},
                                       {"DP_min", v->DP_min},
                                       {"m_dot_min", v->m_dot_min},
                                       {"m_dot_max", v->m_dot_max},
                                       {"P_2_choked", v->P_2_choked},
                                       {"mDot_choked", v->mDot_choked}});
      if (const auto* valve = dynamic_cast<const TBasicValve*>(&c))
        figures.insert(figures.end(), {{"OpeningDegree", valve->OpeningDegree()},
                                       {"CapacityPct", valve->CapacityPct()},
                                       {"PossiblePL", valve->PossiblePL()}});
      if (const auto* expansion = dynamic_cast<const TExpansionValve*>(&c))
        figures.insert(figures.end(),
                       {{"MaxCapacity", expansion->MaxCapacity()}, {"MinCapacity", expansion->MinCapacity()}});
      for (const auto& [name, value] : figures)
        ExpectFinite(value, who + name);
      ExpectFiniteList(c.WarnValue(), who + "warning");
      ExpectFiniteList(c.ErrValue(), who + "error");
    }
  }

  // A component the line calculated has pressures, temperatures and enthalpies on both sides
  // (pressures above zero), or errors that say why not. Only the rest of a section whose march an
  // error stopped keeps what it had (here: nothing), and so does a multi-ejector block.
  static void ExpectFiguresOrErrors(TLine& Line) {
    if (Line.Empty())
      return;
    const int last = Line.Count() - 1;
    int device = -1;
    if (IsSplit(Line.LineType()))
      for (int i = 0; i <= last; ++i)
        if (Line.Items(i).IsExpansionDevice())
          device = i;
    auto check = [&](int i, bool stopped) {
      TLineComponent& c = Line.Items(i);
      // The multi-ejector block has no pressure-drop law: its march leaves the states as they are,
      // and the cycle, not the line, computes its flows.
      if (!c.ErrValue().Empty() || stopped || c.CycleEjector() != nullptr)
        return;
      for (int side : {InletSide, OutletSide}) {
        EXPECT_TRUE(IsDefined(c.P(side)) && c.P(side) > 0.0)
            << i << " " << c.ClassName() << " has no errors but pressure " << side << " = " << c.P(side);
        EXPECT_TRUE(IsDefined(c.T(side)) && c.T(side) > 0.0)
            << i << " " << c.ClassName() << " has no errors but temperature " << side << " = " << c.T(side);
        EXPECT_TRUE(IsDefined(c.H(side)))
            << i << " " << c.ClassName() << " has no errors but enthalpy " << side << " = " << c.H(side);
      }
    };
    // The part before the device (or the whole line) forward, the part after it backward.
    const int forwardEnd = device < 0 ? last : device - 1;
    bool stopped = false;
    for (int i = 0; i <= forwardEnd; ++i) {
      check(i, stopped);
      stopped = stopped || !Line.Items(i).ErrValue().Empty();
    }
    if (device < 0)
      return;
    stopped = false;
    for (int i = last; i > device; --i) {
      check(i, stopped);
      stopped = stopped || !Line.Items(i).ErrValue().Empty();
    }
    check(device, false);
  }
};

// ---- every class in every line type of every plant ----

class LineRobustnessSweep : public LineRobustness, public ::testing::WithParamInterface<TPlant> {};

TEST_P(LineRobustnessSweep, EveryComponentAloneAndAfterAPipeInEveryLineType) {
  const TPlant& plant = GetParam();
  auto system = plant.Make(*Service);
  const std::vector<TComponentCase> components = ComponentCases();
  for (LT lineType : plant.LineTypes) {
    const TSizing& sizing = IsGasLineType(lineType) ? plant.Vapour : plant.Liquid;
    for (const TComponentCase& component : components) {
      for (bool afterPipe : {false, true}) {
        TLine line(lineType);
        line.SetRefSystem(system.get());
        if (afterPipe)
          line.Add(test::Pipe(sizing.BoreMm, 3.0, 0.0015));
        line.Add(component.Make(sizing));
        CalculateAndCheck(line, std::string(EnumName(lineType)) + ", " + component.Name +
                                    (afterPipe ? " after a pipe" : " alone"));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Plants, LineRobustnessSweep, ::testing::ValuesIn(Plants()),
                         [](const ::testing::TestParamInfo<TPlant>& Info) { return std::string(Info.param.Name); });

// ---- inputs a user can type ----

// A line of the R134a cold room or the R717 pump plant with one product set as a user might.
struct TInputCase {
  const char* Why;
  bool R717;
  LT LineType;
  std::function<TComponents()> Make;
};

template <class... T>
TComponents Components(std::unique_ptr<T>... Items) {
  TComponents components;
  (components.push_back(std::move(Items)), ...);
  return components;
}

// The cold room's liquid line with Product in front of its TXV.
TComponents BeforeTXV(std::unique_ptr<TLineComponent> Product) {
  return Components(test::Pipe(10.0, 5.0, 0.0015), std::move(Product), test::CatalogueTXV(12.0));
}

std::unique_ptr<TPipe> PipeOf(double IdMm, double LengthM, double RoughnessMm = 0.0015, double AngleDeg = 0.0) {
  return test::Pipe(IdMm, LengthM, RoughnessMm, AngleDeg);
}

template <class T, class F>
std::unique_ptr<T> With(std::unique_ptr<T> Item, F&& Change) {
  Change(*Item);
  return Item;
}

// The catalogue product of that valve class, its flow coefficients times Scale.
std::unique_ptr<TBasicValve> Valve(std::string_view ClassName, double Scale) {
  for (const test::TKind& kind : test::Kinds())
    if (ClassName == kind.ClassName)
      return kind.Make(Scale);
  throw EFrostplannerError("no catalogue valve of class " + std::string(ClassName));
}

std::vector<TInputCase> InputCases() {
  return {
      {"pipe of length 0", false, LT::ltSuctionLine, [] { return Components(PipeOf(26.0, 0.0)); }},
      {"pipe of negative length", false, LT::ltSuctionLine, [] { return Components(PipeOf(26.0, -5.0)); }},
      {"pipe of negative length in a liquid line", false, LT::ltLiquidLine,
       [] { return BeforeTXV(PipeOf(10.0, -5.0)); }},
      {"pipe of diameter 0", false, LT::ltSuctionLine, [] { return Components(PipeOf(0.0, 5.0)); }},
      {"pipe of negative diameter", false, LT::ltDischargeLine, [] { return Components(PipeOf(-16.0, 5.0)); }},
      {"pipe of diameter 0 before the TXV", false, LT::ltLiquidLine, [] { return BeforeTXV(PipeOf(0.0, 5.0)); }},
      {"pipe of 0.01 mm bore", false, LT::ltSuctionLine, [] { return Components(PipeOf(0.01, 1.0)); }},
      {"pipe of 10 m bore", false, LT::ltSuctionLine, [] { return Components(PipeOf(10000.0, 5.0)); }},
      {"pipe of negative roughness", false, LT::ltSuctionLine, [] { return Components(PipeOf(26.0, 5.0, -0.1)); }},
      {"pipe as rough as it is wide", false, LT::ltSuctionLine, [] { return Components(PipeOf(26.0, 5.0, 26.0)); }},
      {"pipe rising at 1000 degrees", false, LT::ltLiquidLine, [] { return BeforeTXV(PipeOf(10.0, 5.0, 0.0015, 1000.0)); }},
      {"pipe 100 m down in a wet return", true, LT::ltWetReturnLine,
       [] { return Components(PipeOf(80.0, 100.0, 0.045, -90.0)); }},
      {"pipe 200 m up in a liquid feed", true, LT::ltLiquidFeedLine,
       [] { return Components(PipeOf(25.0, 200.0, 0.045, 90.0)); }},
      {"bend of diameter 0", false, LT::ltSuctionLine, [] { return Components(test::Bends(0.0, 1)); }},
      {"bend of radius 0", false, LT::ltSuctionLine,
       [] { return Components(With(test::Bends(26.0, 1), [](TBend& b) { b.SetRadius(0.0); })); }},
      {"bend of negative radius", false, LT::ltDischargeLine,
       [] { return Components(With(test::Bends(16.0, 1), [](TBend& b) { b.SetRadius(-20.0); })); }},
      {"reducer without diameters", false, LT::ltSuctionLine, [] { return Components(std::make_unique<TReducer>()); }},
      {"reducer to diameter 0", false, LT::ltSuctionLine, [] {
         auto reducer = std::make_unique<TReducer>();
         reducer->SetID_1(26.0);
         reducer->SetID_2(0.0);
         return Components(std::move(reducer));
       }},
      {"expander with a negative cone length", false, LT::ltDischargeLine, [] {
         auto reducer = std::make_unique<TReducer>();
         reducer->SetID_1(16.0);
         reducer->SetID_2(10.0);
         reducer->ChangeToExpander();
         reducer->SetLength(-50.0);
         return Components(std::move(reducer));
       }},
      {"valve of Kv 0", false, LT::ltSuctionLine,
       [] { return Components(PipeOf(26.0, 2.0), With(Valve("TStopValve", 10.0), [](TBasicValve& v) { v.SetKv_100(0.0); })); }},
      {"valve of negative Kv", false, LT::ltLiquidLine,
       [] { return BeforeTXV(With(Valve("TStopValve", 1.0), [](TBasicValve& v) { v.SetKv_100(-2.0); })); }},
      {"valve of Kv 1e-9", false, LT::ltLiquidLine,
       [] { return BeforeTXV(With(Valve("TStopValve", 1.0), [](TBasicValve& v) { v.SetKv_100(1e-9); })); }},
      {"valve of Kv 1e9", false, LT::ltDischargeLine,
       [] { return Components(With(Valve("TStopValve", 1.0), [](TBasicValve& v) { v.SetKv_100(1e9); })); }},
      {"check valve open below its opening pressure", false, LT::ltDischargeLine, [] {
         return Components(With(Valve("TCheckValve", 10.0), [](TBasicValve& v) {
           v.SetDP_0(0.5);
           v.SetDP_min(0.0);
           v.SetDP_100(0.0);
         }));
       }},
      {"solenoid valve without an opening curve", false, LT::ltLiquidLine, [] {
         return BeforeTXV(With(test::LiquidLineSolenoid(),
                               [](TSolenoidValve& v) { v.SetOpeningCurve({}); }));
       }},
      {"fixed drop 0", false, LT::ltSuctionLine, [] {
         auto fixed = std::make_unique<TFixedDPComponent>();
         fixed->SetPressureDrop(0.0);
         return Components(std::move(fixed));
       }},
      {"fixed drop of -0.5 bar", false, LT::ltLiquidLine, [] {
         auto fixed = std::make_unique<TFixedDPComponent>();
         fixed->SetPressureDrop(-0.5);
         return BeforeTXV(std::move(fixed));
       }},
      {"fixed drop of 10000 bar", false, LT::ltDischargeLine, [] {
         auto fixed = std::make_unique<TFixedDPComponent>();
         fixed->SetPressureDrop(1e4);
         return Components(std::move(fixed), PipeOf(16.0, 2.0));
       }},
      {"drier of k1 0 and bore 0", false, LT::ltLiquidLine, [] {
         auto drier = test::LiquidLineDrier();
         drier->Setk1(0.0);
         drier->Setk2(0.0);
         drier->SetID_1(0.0);
         return BeforeTXV(std::move(drier));
       }},
      {"sight glass of Kv 0", false, LT::ltLiquidLine, [] {
         auto glass = test::LiquidLineSightGlass();
         glass->SetKv_100(0.0);
         return BeforeTXV(std::move(glass));
       }},
      {"TXV of 0 kW", false, LT::ltLiquidLine, [] { return Components(PipeOf(10.0, 5.0), test::CatalogueTXV(0.0)); }},
      {"TXV of -12 kW", false, LT::ltLiquidLine, [] { return Components(PipeOf(10.0, 5.0), test::CatalogueTXV(-12.0)); }},
      {"TXV of Kv 0 between pipes", false, LT::ltLiquidLine, [] {
         auto txv = test::CatalogueTXV(12.0);
         txv->SetKv_100(0.0);
         return Components(PipeOf(10.0, 5.0), std::move(txv), PipeOf(16.0, 2.0));
       }},
      {"TXV before a pipe of length 0 and bore 0", false, LT::ltLiquidLine,
       [] { return Components(PipeOf(10.0, 5.0), test::CatalogueTXV(12.0), PipeOf(0.0, 0.0)); }},
      {"two TXVs with a long thin pipe between", false, LT::ltLiquidLine,
       [] { return Components(test::CatalogueTXV(12.0), PipeOf(2.0, 50.0), test::CatalogueTXV(12.0)); }},
      {"long thin liquid line before the TXV", false, LT::ltLiquidLine,
       [] { return Components(PipeOf(3.0, 80.0), test::LiquidLineSolenoid(), test::CatalogueTXV(12.0)); }},
      {"hot-gas bypass valve of Kv 0", false, LT::ltHotgasBypassLine, [] {
         return Components(PipeOf(16.0, 2.0),
                           With(Valve("THotGasBypassValve", 1.0), [](TBasicValve& v) { v.SetKv_100(0.0); }),
                           PipeOf(16.0, 2.0));
       }},
  };
}

TEST_F(LineRobustness, InputsAUserCanTypeEndInFiguresOrErrors) {
  auto coldRoom = R134aColdRoomWithBypass(*Service);
  auto pumpPlant = R717PumpPlant(*Service);
  for (const TInputCase& input : InputCases()) {
    TLine line(input.LineType);
    line.SetRefSystem(input.R717 ? pumpPlant.get() : coldRoom.get());
    for (auto& component : input.Make())
      line.Add(std::move(component));
    CalculateAndCheck(line, std::string(input.Why) + " in the " + EnumName(input.LineType));
  }
}

// A plant whose conditions a user typed wrongly, under a line that works in the sensible plant.
struct TPlantCase {
  const char* Why;
  std::function<std::unique_ptr<TRefrigerationSystem>(TRefrigWrapperList&)> Make;
};

std::unique_ptr<TRefrigerationSystem> ColdRoomWith(TRefrigWrapperList& Service,
                                                   const std::function<void(TOperatingConditions&)>& Change) {
  auto system = R134aColdRoomWithBypass(Service);
  Change(system->OperatingConditions());
  return system;
}

std::vector<TPlantCase> PlantCases() {
  auto coldRoom = [](std::function<void(TOperatingConditions&)> Change) {
    return [Change = std::move(Change)](TRefrigWrapperList& Service) { return ColdRoomWith(Service, Change); };
  };
  return {
      {"capacity 0", coldRoom([](TOperatingConditions& c) { c.OneStage().Capacity = 0.0; })},
      {"negative capacity", coldRoom([](TOperatingConditions& c) { c.OneStage().Capacity = -10000.0; })},
      {"evaporating at the condensing temperature", coldRoom([](TOperatingConditions& c) { c.EvapOpCond().SetTe(C0 + 40.0); })},
      {"evaporating above condensing", coldRoom([](TOperatingConditions& c) { c.EvapOpCond().SetTe(C0 + 60.0); })},
      {"evaporating at -150 degC", coldRoom([](TOperatingConditions& c) { c.EvapOpCond().SetTe(C0 - 150.0); })},
      {"condensing at 120 degC", coldRoom([](TOperatingConditions& c) { c.CondOpCond().SetTc(C0 + 120.0); })},
      {"condensing at 0 K", coldRoom([](TOperatingConditions& c) { c.CondOpCond().SetTc(0.0); })},
      {"no superheat or subcooling", coldRoom([](TOperatingConditions& c) {
         c.EvapOpCond().DT_sh_evap = 0.0;
         c.EvapOpCond().DT_sh_suc = 0.0;
         c.CondOpCond().DT_sc_cond = 0.0;
         c.CondOpCond().DT_sc_liq = 0.0;
       })},
      {"negative superheat and subcooling", coldRoom([](TOperatingConditions& c) {
         c.EvapOpCond().DT_sh_evap = -20.0;
         c.CondOpCond().DT_sc_cond = -20.0;
       })},
      {"subcooled by 200 K", coldRoom([](TOperatingConditions& c) { c.CondOpCond().DT_sc_cond = 200.0; })},
      {"bypass at 0 % capacity", coldRoom([](TOperatingConditions& c) { c.OneStage().CapacityPct = 0.0; })},
      {"pump plant without circulation", [](TRefrigWrapperList& Service) {
         auto system = R717PumpPlant(Service);
         system->OperatingConditions().FloodedOpCond().CirculationRate = 0.0;
         system->OperatingConditions().FloodedOpCond().DP_pump = -1e5;
         return system;
       }},
      {"CO2 booster with its receiver above the gas cooler", [](TRefrigWrapperList& Service) {
         auto system = CO2Booster(Service);
         system->OperatingConditions().TCHPOpCond().SetTIntermediate(C0 + 40.0);
         return system;
       }},
      {"CO2 booster evaporating below the triple point", [](TRefrigWrapperList& Service) {
         auto system = CO2Booster(Service);
         system->OperatingConditions().TCEvapOpCond_LT().SetTe(C0 - 80.0);
         system->OperatingConditions().TCEvapOpCond_MT().SetTe(C0 - 70.0);
         return system;
       }},
  };
}

// Two lines of each plant's kind: the cold room's liquid line with its TXV and the suction line of
// the plant (both with their pipes, valves and fittings).
TEST_F(LineRobustness, PlantsAUserTypedWronglyEndInFiguresOrErrors) {
  for (const TPlantCase& plant : PlantCases()) {
    auto system = plant.Make(*Service);
    const bool transcritical = system->OperatingConditions().SystemType == ST::stTranscritical;
    const std::vector<LT> lineTypes = transcritical
                                          ? std::vector<LT>{LT::ltTCLiquidLineMT, LT::ltTCSuctionLineLT, LT::ltTCDischargeLine}
                                          : std::vector<LT>{LT::ltLiquidLine, LT::ltSuctionLine, LT::ltDischargeLine,
                                                            LT::ltHotgasBypassLine, LT::ltLiquidFeedLine};
    for (LT lineType : lineTypes) {
      TLine line(lineType);
      line.SetRefSystem(system.get());
      const bool gas = IsGasLineType(lineType);
      line.Add(test::Pipe(gas ? 26.0 : 10.0, 5.0, 0.0015));
      line.Add(test::Bends(gas ? 26.0 : 10.0, 2));
      line.Add(Valve("TStopValve", gas ? 10.0 : 1.0));
      if (IsSplit(lineType))
        line.Add(test::CatalogueTXV(12.0));
      line.Add(test::Pipe(gas ? 26.0 : 10.0, 2.0, 0.0015));
      CalculateAndCheck(line, std::string(plant.Why) + ", " + EnumName(lineType));
    }
  }
}

} // namespace
} // namespace fp
