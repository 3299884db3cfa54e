#include "model/CLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/CFitting.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/UKvLaw.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

using LT = TLineType;

constexpr double SecondsPerHour = 3600.0;
// The choked and partly-open figures take a valve's value only below this; -1 says "none".
constexpr double NoFigureAbove = 1e100;
constexpr double NoFigure = -1.0;

constexpr std::array<std::string_view, 27> ClassNames = {
    "TLineComponent",       "TPipe",                  "TFitting",
    "TBend",                "TReducer",               "TFilterDrier",
    "TFixedDPComponent",    "TBasicValve",            "TCheckValve",
    "TStopValve",           "TSightGlass",            "TNQValve",
    "TFilter",              "TExpansionValve",        "TTXV",
    "T3OrificeExpansionValve", "TFloatExpansionValve", "TSolenoidValve",
    "TControlValve",        "TDirectOperatedControlValve", "TWKBControlValve",
    "TKnownDPControlValve", "THotGasBypassValve",     "TConstantPressureValve",
    "TQVZValve",            "TFilterBurnout",         "TMultiEjector"};

std::map<std::string, TLineComponentFactory, std::less<>>& Registry() {
  static std::map<std::string, TLineComponentFactory, std::less<>> registry;
  return registry;
}

// The expansion positions rated for a capacity; the others (bypass and common hot-gas valves) are
// rated for the line's mass flow between the pressures the cycle fixes.
bool IsCapacityRated(TLineType ValveLineType) {
  switch (ValveLineType) {
  case LT::ltLiquidLine:
  case LT::ltTCReceiverInLine:
  case LT::ltTCLiquidLineMT:
  case LT::ltTCLiquidLineLT:
  case LT::ltHGDefrostDrainLine:
    return true;
  default:
    return false;
  }
}

bool IsDefinedDrop(const TLineComponent& Component) {
  return IsDefined(Component.P(InletSide)) && IsDefined(Component.P(OutletSide));
}

// The liquid-flow equivalent Kv (m3/h) of an element without a flow coefficient of its own at
// its drop; nothing when it cannot be formed.
std::optional<double> EquivalentKv(const TLineComponent& Component, double MassFlowKgH) {
  const double dp = Component.PressureDrop();
  const double rho = Component.Rho(InletSide);
  if (!IsDefinedDrop(Component) || !IsDefined(rho) || IsZero(dp) || rho * dp < 0.0)
    return std::nullopt;
  if (IsZero(std::sqrt(rho * dp)))
    return std::nullopt;
  return KvFromPressureDrop(MassFlowKgH, rho, dp);
}

std::unique_ptr<TLineComponent> ToLineComponent(std::unique_ptr<TFrostplannerComponent> Component) {
  auto* lineComponent = dynamic_cast<TLineComponent*>(Component.get());
  if (lineComponent == nullptr)
    throw EFrostplannerError("A " + Component->ClassName() + " is no line component");
  Component.release();
  return std::unique_ptr<TLineComponent>(lineComponent);
}

} // namespace

// ---- registry ----

std::span<const std::string_view> LineComponentClassNames() { return ClassNames; }

void RegisterLineComponentClass(TLineComponentFactory Factory) {
  const std::string name = Factory()->ClassName();
  if (std::find(ClassNames.begin(), ClassNames.end(), name) == ClassNames.end())
    throw EFrostplannerError("\"" + name + "\" is no line-component class that lines store");
  Registry()[name] = Factory;
}

void RegisterModelLineComponentClasses() {
  RegisterLineComponentClass<TLineComponent>();
  RegisterLineComponentClass<TPipe>();
  RegisterLineComponentClass<TFitting>();
  RegisterLineComponentClass<TBend>();
  RegisterLineComponentClass<TReducer>();
}

void UnregisterLineComponentClasses() { Registry().clear(); }

std::unique_ptr<TLineComponent> CreateLineComponent(std::string_view ClassName) {
  const auto found = Registry().find(ClassName);
  if (found == Registry().end())
    return nullptr;
  return found->second();
}

std::vector<std::string> RegisteredLineComponentClassNames() {
  std::vector<std::string> names;
  for (std::string_view name : ClassNames)
    if (Registry().contains(name))
      names.emplace_back(name);
  return names;
}

// ---- the list ----

TLine::TLine(TLineType ALineType) : FLineType(ALineType) {}

TLine::~TLine() { Clear(); }

int TLine::Add(std::unique_ptr<TLineComponent> Value) { return Insert(Count(), std::move(Value)); }

int TLine::Add(TLineComponent& Value) { return Insert(Count(), Value); }

int TLine::Insert(int Index, std::unique_ptr<TLineComponent> Value) {
  if (!Value)
    throw EListError("A line takes no empty component");
  TLineComponent* component = Value.get();
  return InsertItem(Index, TItem{component, std::move(Value)});
}

int TLine::Insert(int Index, TLineComponent& Value) { return InsertItem(Index, TItem{&Value, nullptr}); }

int TLine::InsertItem(int Index, TItem Item) {
  if (Index < 0 || Index > Count())
    throw EListError("Line index " + std::to_string(Index) + " out of bounds (0.." + std::to_string(Count()) + ")");
  Item.Component->SetCompID(FNextCompID);
  FItems.insert(FItems.begin() + Index, std::move(Item));
  return FNextCompID++;
}

std::unique_ptr<TLineComponent> TLine::Delete(int CompID) {
  const int index = IndexOfComponent(CompID);
  if (index < 0)
    throw EListError("No component with ID " + std::to_string(CompID) + " in the line");
  TItem item = std::move(FItems[static_cast<std::size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  // The line's density function must not outlive the component's place in the line.
  item.Component->SetOnGetDensity(nullptr);
  return std::move(item.Owned);
}

int TLine::IndexOfComponent(int CompID) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)].Component->CompID() == CompID)
      return i;
  return -1;
}

void TLine::Clear() {
  for (TItem& item : FItems)
    if (!item.Owned)
      item.Component->SetOnGetDensity(nullptr);
  FItems.clear();
}

TLineComponent& TLine::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Line index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) +
                     " components)");
  return *FItems[static_cast<std::size_t>(Index)].Component;
}

void TLine::SetLineType(TLineType Value) {
  Clear();
  FLineType = Value;
}

void TLine::Assign(const TLine& ALine) {
  if (&ALine == this)
    return;
  std::vector<std::unique_ptr<TLineComponent>> copies;
  for (const TItem& item : ALine.FItems)
    copies.push_back(ToLineComponent(item.Component->CreateCopy()));
  Clear();
  FLineType = ALine.FLineType;
  FRefSystem = ALine.FRefSystem;
  for (auto& copy : copies)
    Add(std::move(copy));
}

// ---- storage ----

void TLine::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  SaveLineType(FLineType, AStorage, Section, key + "LineType");
  AStorage.WriteInteger(Section, key + "Count_", Count());
  for (int i = 0; i < Count(); ++i) {
    const std::string index = std::to_string(i);
    const TLineComponent& component = Items(i);
    AStorage.WriteString(Section, key + "ClassName_" + index, component.ClassName());
    component.SaveToStorage(AStorage, Section, key + "Item_" + index + "_");
  }
}

void TLine::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  TLineType lineType = TLineType::ltDischargeLine;
  LoadLineType(lineType, AStorage, Section, key + "LineType", TLineType::ltDischargeLine);
  int count = AStorage.ReadInteger(Section, key + "Count_", 0);
  if (count > 0) {
    // Every item stores at least its class name: a count above the values of the section is no
    // count this program wrote.
    TStringList values;
    AStorage.ReadSection(Section, values);
    if (count > values.Count()) {
      AStorage.LoadErrors().Add("TLine.LoadFromStorage - " + key + "Count_ " + std::to_string(count) +
                                " is more than the " + std::to_string(values.Count()) + " values stored");
      count = values.Count();
    }
  }
  // The line changes only when every component loaded.
  std::vector<std::unique_ptr<TLineComponent>> loaded;
  for (int i = 0; i < count; ++i) {
    const std::string index = std::to_string(i);
    const std::string className = AStorage.ReadString(Section, key + "ClassName_" + index, "");
    std::unique_ptr<TLineComponent> component = CreateLineComponent(className);
    if (!component) {
      AStorage.LoadErrors().Add("TLine.LoadFromStorage - Key not found \"" + className +
                                "\" in LineComponentDictionary");
      continue;
    }
    component->LoadFromStorage(AStorage, Section, key + "Item_" + index + "_");
    loaded.push_back(std::move(component));
  }
  Clear();
  FLineType = lineType;
  for (auto& component : loaded)
    Add(std::move(component));
}

// ---- calculation ----

TRefrigerationSystem& TLine::RequireRefSystem() const {
  if (FRefSystem == nullptr)
    throw EFrostplannerError("The line has no refrigeration system to calculate with");
  return *FRefSystem;
}

void TLine::SetDontCalculate() { FDontCalculate = true; }

void TLine::DoCalculate() {
  FDontCalculate = false;
  if (CalcCycle(true))
    CalcLine(-1);
}

bool TLine::CalcCycle(bool HandleErr) {
  TRefrigerationSystem& system = RequireRefSystem();
  if (HandleErr) {
    FErrValue.Clear();
    // A cycle that raises has not been calculated either: the next march must not use it.
    FCycleCalculated = false;
  }
  TCycleEjector* ejector = nullptr;
  for (const TItem& item : FItems)
    if ((ejector = item.Component->CycleEjector()) != nullptr)
      break;
  const bool result = system.CycleCalculation(FLineType, ejector, -1.0);
  if (HandleErr) {
    FCycleCalculated = result;
    if (!result)
      FErrValue.Add(ErrorCycleCalculation, UndefinedValue, UndefinedValue);
  }
  return result;
}

void TLine::CalcLine(int EndIdx) {
  FWarnValue.Clear();
  FErrValue.Clear();
  if (!FCycleCalculated && !CalcCycle(true))
    return;
  if (FDontCalculate)
    return;
  FWarnValue.Clear();
  FErrValue.Clear();
  if (Empty()) {
    FErrValue.Add(ErrorLineEmpty, UndefinedValue, UndefinedValue);
    return;
  }
  if (EndIdx < 0 || EndIdx >= Count())
    EndIdx = Count() - 1;
  MarchByLineType(EndIdx);
  CheckPressureBudget();
  CheckCycleWarnings();
}

void TLine::MarchByLineType(int EndIdx) {
  TRefrigerationSystem& system = RequireRefSystem();
  const double Q = system.Qe();
  const double m = system.MdotLine() * SecondsPerHour;
  switch (FLineType) {
  case LT::ltDischargeLine:
  case LT::ltSuctionLine:
  case LT::ltTCDischargeLine:
  case LT::ltTCGascoolerOutLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCSuctionLineMT:
  case LT::ltTCSuctionIHXInLine:
  case LT::ltTCEvaporatorOutLineLT:
  case LT::ltTCSuctionLineLT:
  case LT::ltTCDischargeLineLT:
  case LT::ltHGDefrostLine:
    ForwardMarch(FLineType, 0, EndIdx);
    break;
  case LT::ltLiquidFeedLine:
  case LT::ltWetReturnLine: {
    ForwardMarch(FLineType, 0, EndIdx);
    // The pump (or the liquid column) provides P[11] - P[9].
    const double provided = system.P(11) - system.P(9);
    if (DP_line() * PaPerBar > provided)
      FWarnValue.Add(WarningFloodedLineDrop, DP_line() * PaPerBar, provided);
    break;
  }
  case LT::ltLiquidLine:
    SplitAtExpansionDevice(LT::ltIntSinglePhaseLiquidLine, LT::ltLiquidLine, LT::ltIntTwoPhaseLine, Q, m);
    break;
  case LT::ltHotgasBypassLine:
    SplitAtExpansionDevice(LT::ltIntHotgasBypassInLine, LT::ltHotgasBypassLine, LT::ltIntHotgasBypassOutLine,
                           Q - system.QePL(), m);
    break;
  case LT::ltTCReceiverInLine:
    SplitAtExpansionDevice(LT::ltTCIntHPValveInLine, LT::ltTCReceiverInLine, LT::ltTCIntHPValveOutLine, Q, m);
    break;
  case LT::ltTCBypassLine:
    SplitAtExpansionDevice(LT::ltTCIntBPValveInLine, LT::ltTCBypassLine, LT::ltTCIntBPValveOutLine, Q, m);
    break;
  case LT::ltTCLiquidLineMT:
    SplitAtExpansionDevice(LT::ltTCCommonLiquidLine, LT::ltTCLiquidLineMT, LT::ltTCIntTwoPhaseLineMT, Q, m);
    break;
  case LT::ltTCLiquidLineLT:
    SplitAtExpansionDevice(LT::ltTCIntLiquidIHXOutLineLT, LT::ltTCLiquidLineLT, LT::ltTCIntTwoPhaseLineLT,
                           system.Qe_LT(), m);
    break;
  case LT::ltCommonHGDefrostLine:
    SplitAtExpansionDevice(LT::ltCommonHGDefrostIntInLine, LT::ltCommonHGDefrostLine,
                           LT::ltCommonHGDefrostIntOutLine, Q, m);
    break;
  case LT::ltHGDefrostDrainLine:
    SplitAtExpansionDevice(LT::ltHGDefIntDrainInLine, LT::ltHGDefrostDrainLine, LT::ltHGDefIntDrainOutLine, Q, m);
    break;
  default:
    break;  // ltNone and the internal line types: nothing to march
  }
}

void TLine::ForwardMarch(TLineType ALineType, int Start, int End) {
  TRefrigerationSystem& system = RequireRefSystem();
  TLineComponent& first = Items(Start);
  // A component that could not be set up has nothing to march from.
  if (!first.GuardedCalculation([&](const TFloatGuard&) { first.CalculationStart(system, ALineType); })) {
    ForgetCalculation(Start + 1, End);
    return;
  }
  // Flash gas at the inlet of a liquid line's component is warned.
  const bool liquidMarch = IsLiquidUpdateLineType(ALineType);
  for (int i = Start; i <= End; ++i) {
    TLineComponent& component = Items(i);
    bool stop = false;
    // A fault ends the march as any other error of the component: the next one would start from
    // a lost state.
    const bool calculated = component.GuardedCalculation([&](const TFloatGuard&) {
      if (i > Start)
        component.InletFromComponentOutlet(system, Items(i - 1), LT::ltNone);
      component.CalcPout();
      if (!component.ErrValue().Empty()) {
        stop = true;
        return;
      }
      component.UpdateInOutProperties(&system);
      if (liquidMarch && component.FluidFlow() == TFluidFlow::ffTwoPhaseHomogeneous)
        component.WarnValue().Add(WarningTwoPhaseInLiquidLine, 0.0, 0.0);
    });
    if (!calculated || stop) {
      ForgetCalculation(i + 1, End);
      break;
    }
  }
}

void TLine::BackwardMarch(TLineType ALineType, int Start, int End) {
  TRefrigerationSystem& system = RequireRefSystem();
  TLineComponent& last = Items(Start);
  if (!last.GuardedCalculation([&](const TFloatGuard&) {
        last.CalculationStart(system, ALineType);
        FH2 = last.H(OutletSide);
      })) {
    ForgetCalculation(End, Start - 1);
    return;
  }
  // A component solving for its inlet pressure sees the density at the pressure it tries, along
  // the enthalpy of the section's known end.
  const TGetDensityFunction density = [this](TLineComponent& /*Sender*/, double P1) {
    return RequireRefSystem().OperatingConditions().Refrig().RhoPH(P1 * PaPerBar, FH2);
  };
  for (int i = Start; i >= End; --i) {
    TLineComponent& component = Items(i);
    bool stop = false;
    const bool calculated = component.GuardedCalculation([&](const TFloatGuard&) {
      if (i < Start)
        component.OutletFromComponentInlet(system, Items(i + 1), LT::ltNone);
      component.SetOnGetDensity(density);
      component.CalcPin();
      if (!component.ErrValue().Empty()) {
        stop = true;
        return;
      }
      component.UpdateInOutProperties(&system);
    });
    if (!calculated || stop) {
      ForgetCalculation(End, i - 1);
      break;
    }
  }
}

void TLine::ForgetCalculation(int First, int Last) {
  for (int i = std::max(First, 0); i <= Last && i < Count(); ++i)
    Items(i).ForgetCalculation();
}

void TLine::SplitAtExpansionDevice(TLineType Before, TLineType Valve, TLineType After, double Capacity,
                                   double MassFlow) {
  TRefrigerationSystem& system = RequireRefSystem();
  FDTsat_ExpValveIn = 0.0;
  const int last = Count() - 1;
  int k = -1;
  int devices = 0;
  for (int i = 0; i <= last; ++i)
    if (Items(i).IsExpansionDevice()) {
      k = i;
      ++devices;
    }
  if (devices == 0) {
    FWarnValue.Add(WarningNoExpansionDevice, UndefinedValue, UndefinedValue);
    ForwardMarch(Before, 0, last);
    return;
  }
  if (devices > 1)
    FWarnValue.Add(WarningSeveralExpansionDevices, UndefinedValue, UndefinedValue);

  // The parts before and after the device first: the device takes its inlet and outlet from them.
  if (k > 0)
    ForwardMarch(Before, 0, k - 1);
  if (k < last)
    BackwardMarch(After, last, k + 1);

  TLineComponent& device = Items(k);
  device.GuardedCalculation([&](const TFloatGuard&) {
    device.SetQe_wanted(Capacity);
    device.CalculationStart(system, Valve);
    // Passing the device's own line type keeps it through the transfers.
    if (k > 0)
      device.InletFromComponentOutlet(system, Items(k - 1), Valve);
    if (k < last)
      device.OutletFromComponentInlet(system, Items(k + 1), Valve);
    device.CalculationInit();
    if (IsCapacityRated(Valve))
      device.CalcCap(Valve == LT::ltHGDefrostDrainLine);
    else
      device.CalcMdot(MassFlow);
    device.CheckInlet(system, Valve);
    device.UpdateInOutProperties(&system);
  });

  if (Before == LT::ltIntSinglePhaseLiquidLine || Before == LT::ltTCCommonLiquidLine) {
    FDTsat_ExpValveIn = Items(0).TBub(InletSide) - device.TBub(InletSide);
    const double allowed = ModelSettings().MaxDTSatExpValveIn;
    if (FDTsat_ExpValveIn > allowed && device.MultiFunction())
      device.AddWarning(WarningSatDropBeforeExpansion, FDTsat_ExpValveIn, allowed);
  }
}

void TLine::CheckPressureBudget() {
  const TOperatingConditions& conditions = RequireRefSystem().OperatingConditions();
  // The ejector system's lines are sized against the ejector's lift, not a budget of their own.
  if (conditions.SystemType == TSystemType::stTranscritical &&
      conditions.TCHPOpCond().SystemVariant == TTCSystemVariant::svHPEjector)
    return;
  // A component that gains pressure (a pump, a falling liquid column) adds to the budget.
  double available = MaxPressureDrop();
  for (const TItem& item : FItems) {
    const TLineComponent& component = *item.Component;
    if (component.ErrValue().Empty() && IsDefinedDrop(component) && component.PressureDrop() < 0.0)
      available -= component.PressureDrop();
  }
  const double limit = available + PressureBudgetTolerance;
  const double maximumVelocity = ModelSettings().MaximumVelocity;
  double sum = 0.0;
  for (const TItem& item : FItems) {
    TLineComponent& component = *item.Component;
    // A component the march did not reach has no drop or velocity to be judged by.
    if (!component.HasFigures())
      continue;
    if (IsDefinedDrop(component)) {
      const double drop = component.PressureDrop();
      sum += drop;
      if (sum > limit)
        component.WarnValue().Add(WarningRunningDropOverBudget, sum * PaPerBar, available * PaPerBar);
      if (drop > limit)
        component.WarnValue().Add(WarningPressureDropOverBudget, drop * PaPerBar, available * PaPerBar);
    }
    if (component.VelocityLimitApplies()) {
      const double velocity = component.Velocity_2();
      if (velocity > maximumVelocity)
        component.WarnValue().Add(WarningVelocityTooHigh, velocity, maximumVelocity);
    }
  }
  if (DP_line() > limit)
    FWarnValue.Add(WarningPressureDropOverBudget, DP_line() * PaPerBar, available * PaPerBar);
}

void TLine::CheckCycleWarnings() {
  const TRefrigerationSystem& system = RequireRefSystem();
  if (system.LiquidTCWarning())
    FWarnValue.Add(WarningLiquidAtMTSuction, system.X(2) * 100.0, 100.0);
  if (system.EjectorSuctionError())
    Items(0).AddWarning(WarningEjectorSuctionFlow, UndefinedValue, UndefinedValue);
}

// ---- figures ----

double TLine::P_in() const { return Empty() ? 0.0 : Items(0).P(InletSide); }

double TLine::P_out() const { return Empty() ? 0.0 : Items(Count() - 1).P(OutletSide); }

double TLine::DP_line() const { return Empty() ? 0.0 : P_in() - P_out(); }

double TLine::DTsatBetween(int First, int Last) const {
  if (First < 0 || First >= Count() || Last < 0 || Last >= Count())
    return 0.0;
  if (IsGasLineType(FLineType))
    return Items(First).TDew(InletSide) - Items(Last).TDew(OutletSide);
  return Items(First).TBub(InletSide) - Items(Last).TBub(OutletSide);
}

double TLine::DTsat_line() const { return DTsatBetween(0, Count() - 1); }

double TLine::GetDTsat_comp(int CompID) const { return DTsatBetween(0, IndexOfComponent(CompID)); }

int TLine::CompErrCnt() const {
  int count = 0;
  for (const TItem& item : FItems)
    count += item.Component->ErrValue().Count();
  return count;
}

double TLine::SmallestOfValves(TFunctionRef<double(const TLineValveFigures&)> Value) const {
  double smallest = NoFigureAbove;
  for (const TItem& item : FItems)
    if (const auto valve = item.Component->ValveFigures())
      if (const double value = Value(*valve); IsDefined(value))
        smallest = std::min(smallest, value);
  return smallest < NoFigureAbove ? smallest : NoFigure;
}

double TLine::LargestOfValves(TFunctionRef<bool(const TLineValveFigures&)> Counts,
                              TFunctionRef<double(const TLineValveFigures&)> Value) const {
  double largest = NoFigure;
  for (const TItem& item : FItems)
    if (const auto valve = item.Component->ValveFigures(); valve && Counts(*valve))
      largest = std::max(largest, Value(*valve));
  return largest;
}

double TLine::DP_line_choked() const {
  const double pIn = P_in();
  // A choke onset the valve could not find counts for nothing.
  return SmallestOfValves([pIn](const TLineValveFigures& v) {
    return IsDefined(v.P_2_choked) ? pIn - v.P_2_choked : UndefinedValue;
  });
}

double TLine::m_dot_line_choked() const {
  return SmallestOfValves([](const TLineValveFigures& v) { return v.mDot_choked; });
}

double TLine::FlowAsCapacity(double MassFlow, double (TRefrigerationSystem::*Capacity)() const) const {
  if (FRefSystem == nullptr || MassFlow <= 0.0)
    return NoFigure;
  const double lineFlow = FRefSystem->MdotLine() * SecondsPerHour;
  const double capacity = (FRefSystem->*Capacity)();
  if (!IsDefined(lineFlow) || lineFlow <= 0.0 || !IsDefined(capacity))
    return NoFigure;
  return MassFlow / lineFlow * capacity;
}

double TLine::Qe_line_choked() const { return FlowAsCapacity(m_dot_line_choked(), &TRefrigerationSystem::Qe); }

double TLine::Qc_line_choked() const { return FlowAsCapacity(m_dot_line_choked(), &TRefrigerationSystem::Qc); }

double TLine::MaxPartlyOpenMassflow() const {
  return LargestOfValves([](const TLineValveFigures& v) { return !IsZero(v.DP_100); },
                         [](const TLineValveFigures& v) { return v.m_dot_max; });
}

double TLine::MaxPartlyOpenQe() const { return FlowAsCapacity(MaxPartlyOpenMassflow(), &TRefrigerationSystem::Qe); }

double TLine::MaxPartlyOpenQc() const { return FlowAsCapacity(MaxPartlyOpenMassflow(), &TRefrigerationSystem::Qc); }

double TLine::MaxUnstableMassflow() const {
  return LargestOfValves([](const TLineValveFigures& v) { return !IsZero(v.DP_min); },
                         [](const TLineValveFigures& v) { return v.m_dot_min; });
}

double TLine::MaxUnstableQe() const { return FlowAsCapacity(MaxUnstableMassflow(), &TRefrigerationSystem::Qe); }

double TLine::MaxUnstableQc() const { return FlowAsCapacity(MaxUnstableMassflow(), &TRefrigerationSystem::Qc); }

double TLine::Kv_100() const {
  if (FRefSystem == nullptr)
    return 0.0;
  const double m = FRefSystem->MdotLine() * SecondsPerHour;
  TFloatGuard guard;
  double sum = 0.0;
  for (const TItem& item : FItems) {
    if (const auto valve = item.Component->ValveFigures())
      sum += valve->Kv_100;
    else if (const auto kv = EquivalentKv(*item.Component, m))
      sum += *kv;
  }
  return guard.Faulted({sum}) ? 0.0 : sum;
}

double TLine::Kv_line() const {
  if (FRefSystem == nullptr)
    return 0.0;
  const double m = FRefSystem->MdotLine() * SecondsPerHour;
  TFloatGuard guard;
  double S = 0.0;
  for (const TItem& item : FItems) {
    if (const auto valve = item.Component->ValveFigures()) {
      // A valve without a calculated Kv (closed, or an expansion device rated for its capacity)
      // leaves no combined figure.
      if (IsZero(valve->KvCalculated) || !IsDefined(valve->KvCalculated))
        return 0.0;
      S += 1.0 / (valve->KvCalculated * valve->KvCalculated);
    } else if (item.Component->PressureDrop() > 0.0) {
      if (const auto kv = EquivalentKv(*item.Component, m); kv && *kv > 0.0)
        S += 1.0 / (*kv * *kv);
    }
  }
  if (S <= 0.0)
    return 0.0;
  const double kvLine = std::sqrt(1.0 / S) * AvPerKv;
  return guard.Faulted({kvLine}) ? 0.0 : kvLine;
}

double TLine::Kv_reduced() const {
  const double kv100 = Kv_100();
  if (IsZero(kv100))
    return 0.0;
  TFloatGuard guard;
  // Both in m3/h: Kv_line is handed out in Av.
  const double reduced = Kv_line() / AvPerKv / kv100;
  return guard.Faulted({reduced}) ? 1.0 : reduced;
}

double TLine::MaxPressureDrop() const {
  if (FRefSystem == nullptr)
    return 0.0;
  TRefrigerationSystem& system = *FRefSystem;
  TOperatingConditions& c = system.OperatingConditions();
  const double Pe = c.EvapOpCond().Pe();
  double difference = 0.0;
  switch (FLineType) {
  case LT::ltDischargeLine:
  case LT::ltLiquidLine:
  case LT::ltHotgasBypassLine:
    difference = c.CondOpCond().Pc() - Pe;
    break;
  case LT::ltLiquidFeedLine:
  case LT::ltWetReturnLine:
    difference = system.P(11) - system.P(10);
    break;
  case LT::ltSuctionLine:
    difference = Pe;
    break;
  case LT::ltTCDischargeLine:
  case LT::ltTCGascoolerOutLine:
  case LT::ltTCReceiverInLine:
    difference = c.TCHPOpCond().Pgc() - c.TCHPOpCond().PIntermediate();
    break;
  case LT::ltTCBypassLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCLiquidLineMT:
    difference = c.TCHPOpCond().PIntermediate() - c.TCEvapOpCond_MT().Pe();
    break;
  case LT::ltTCSuctionLineMT:
  case LT::ltTCSuctionIHXInLine:
  case LT::ltTCDischargeLineLT:
  case LT::ltTCIntEvapTotalLine:
    difference = c.TCEvapOpCond_MT().Pe();
    break;
  case LT::ltTCLiquidLineLT:
    difference = c.TCHPOpCond().PIntermediate() - c.TCEvapOpCond_LT().Pe();
    break;
  case LT::ltTCEvaporatorOutLineLT:
  case LT::ltTCSuctionLineLT:
    difference = c.TCEvapOpCond_LT().Pe();
    break;
  case LT::ltCommonHGDefrostIntInLine:
  case LT::ltCommonHGDefrostLine:
  case LT::ltCommonHGDefrostIntOutLine:
    difference = c.CondOpCond().Pc() - c.DefrostOpCond().PReducedHotgasSupply();
    break;
  case LT::ltHGDefrostLine:
    difference = c.DefrostOpCond().PReducedHotgasSupply() - c.DefrostOpCond().PDefrost();
    break;
  case LT::ltHGDefIntDrainInLine:
  case LT::ltHGDefrostDrainLine:
  case LT::ltHGDefIntDrainOutLine:
    difference = c.DefrostOpCond().PDefrost() - Pe;
    break;
  default:
    break;
  }
  return difference / PaPerBar;
}

double TLine::MaxSatTempDrop() const {
  constexpr double None = -1.0;
  if (FRefSystem == nullptr)
    return None;
  const TRefrigerationSystem& system = *FRefSystem;
  const TOperatingConditions& c = system.OperatingConditions();
  const double Te = c.EvapOpCond().Te();
  switch (FLineType) {
  case LT::ltLiquidLine:
  case LT::ltHotgasBypassLine: {
    // Measured as the line's own drop is (DTsatBetween): between the bubble points of the
    // condensing and evaporating pressures in a liquid line, between the dew points in a gas
    // line. Tc and Te as entered may be a bubble and a dew point of a blend, and their
    // difference then falls short of the drop of a line that uses the whole pressure budget.
    const bool gas = IsGasLineType(FLineType);
    const double high = gas ? system.TDew_c() : system.TBub_c();
    const double low = gas ? system.TDew_e() : system.TBub_e();
    if (IsDefined(high) && IsDefined(low) && high > 0.0 && low > 0.0)
      return high - low;
    return c.CondOpCond().Tc() - Te;
  }
  case LT::ltLiquidFeedLine:
  case LT::ltWetReturnLine:
    return system.T(13) - system.T(9);
  case LT::ltTCBypassLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCLiquidLineMT:
    return c.TCHPOpCond().TIntermediate() - c.TCEvapOpCond_MT().Te();
  case LT::ltTCLiquidLineLT:
    return c.TCHPOpCond().TIntermediate() - c.TCEvapOpCond_LT().Te();
  case LT::ltCommonHGDefrostIntInLine:
  case LT::ltCommonHGDefrostLine:
  case LT::ltCommonHGDefrostIntOutLine:
    return c.CondOpCond().Tc() - c.DefrostOpCond().TReducedHotgasSupply();
  case LT::ltHGDefrostLine:
    return c.DefrostOpCond().TReducedHotgasSupply() - c.DefrostOpCond().TDefrost();
  case LT::ltHGDefIntDrainInLine:
  case LT::ltHGDefrostDrainLine:
  case LT::ltHGDefIntDrainOutLine:
    return c.DefrostOpCond().TDefrost() - Te;
  default:
    return None;
  }
}

} // namespace fp
