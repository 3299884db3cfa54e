/*
 * Rates catalogue products for a place on a line and picks the one to recommend. The Select
 * methods look up a product family, copy its products into the list handed to the constructor,
 * rate and sort the copies and then choose; the ReSelect methods keep that list and its order and
 * choose again. Line components are rated inside the line itself: two guard objects insert and
 * remove elements, so the line is restored even when a calculation raises. The outcome is
 * FSelectedIndex, an index into the sorted list with -1 for no choice, so sorting has to come
 * before choosing.
 */
#include "selections/CACProductSelector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "catalogue/CACProductList.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CBasicValve.h"
#include "equations/CCheckValve.h"
#include "equations/CEjector.h"
#include "equations/CFilterDrier.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CInternalHX.h"
#include "equations/CNQValve.h"
#include "equations/CTXV.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Lies above StartBest on purpose: a candidate whose distance could not be measured fails the
// comparison with the starting best. In Recommend it can still be taken as the first acceptable
// one; in ReSelectConnector it is passed over.
constexpr double NoDistance = 2e10;
constexpr double StartBest = 1e10;
// A temperature this low was never calculated and is not checked.
constexpr double UncalculatedTemperature = 0.01;
// Flashing at a valve: a valve that flashes is no candidate.
constexpr int WarningFlashing = 20;
constexpr int WarningFlashingOutlet = 25;

// For these codes GatherLineComponents reads the sign of AdditionalData1 as the direction: a
// negative value turns the copied reducer into an expander.
bool IsReducerCode(int Code) {
  for (int reducer : {2203, 2204, 2298, 2299, 2703, 2704, 2748, 2749, 3203, 3204, 3248, 3249})
    if (Code == reducer)
      return true;
  return false;
}

bool IsDischargeLine(TLineType LineType) {
  return LineType == TLineType::ltDischargeLine || LineType == TLineType::ltTCDischargeLine;
}

// The operating limits of the candidate classes that have them (degC, degC, bar gauge).
struct TOperatingLimits {
  double MaxTemp;
  double MinTemp;
  double MaxPressureGauge;
};

// Limits is written only when C is a T, so a failed attempt leaves it untouched and LimitsOf can
// try one class after another.
template <class T>
bool ReadLimits(const TLineComponent& C, TOperatingLimits& Limits) {
  const auto* typed = dynamic_cast<const T*>(&C);
  if (typed == nullptr)
    return false;
  Limits = {typed->MaxOperatingTemp(), typed->MinOperatingTemp(), typed->MaxWorkingPressureGauge()};
  return true;
}

// The first class that matches supplies the limits and the remaining ones are not tried. A
// component of none of these classes returns false, and CheckCandidateLimits then has no
// temperatures or pressure to hold it to.
bool LimitsOf(const TLineComponent& C, TOperatingLimits& Limits) {
  return ReadLimits<TBasicValve>(C, Limits) || ReadLimits<TFilterDrier>(C, Limits) ||
         ReadLimits<TFitting>(C, Limits) || ReadLimits<TPipe>(C, Limits) || ReadLimits<TMultiEjector>(C, Limits);
}

// Warning 71 or 72 when T (K) lies outside the limits (degC); true when one was added.
bool CheckTemperature(TACComponent& C, double T, double MaxTempC, double MinTempC) {
  if (!IsDefined(T) || T <= UncalculatedTemperature)
    return false;
  // T is in kelvin and the limit in degC, so the limit is shifted before comparing: a maximum of
  // 50 degC warns above 323.15 K. Both figures go into the warning in kelvin.
  if (T > MaxTempC + ZeroCelsius) {
    C.AddWarning(WarningAboveMaxOperatingTemp, T, MaxTempC + ZeroCelsius);
    return true;
  }
  if (T < MinTempC + ZeroCelsius) {
    C.AddWarning(WarningBelowMinOperatingTemp, T, MinTempC + ZeroCelsius);
    return true;
  }
  return false;
}

// The outlet is looked at only when the inlet raised nothing, so one call adds at most one
// temperature warning.
void CheckTemperatures(TACComponent& C, double TIn, double TOut, double MaxTempC, double MinTempC) {
  if (!CheckTemperature(C, TIn, MaxTempC, MinTempC))
    CheckTemperature(C, TOut, MaxTempC, MinTempC);
}

void CheckPressure(TLineComponent& C, double MaxPressureGauge) {
  for (int side : {InletSide, OutletSide}) {
    // Pressures in the line are absolute bar and the limit is gauge, hence the 1.0 taken off. At
    // 29 bar with a limit of 27 the gauge value is 28, and the warning carries 2.8e6 and 2.7e6 Pa.
    // The return after the first side found keeps it to one warning per component.
    const double gauge = C.P(side) - 1.0;
    if (IsDefined(C.P(side)) && gauge > MaxPressureGauge) {
      C.AddWarning(WarningAboveMaxWorkingPressure, gauge * 1e5, MaxPressureGauge * 1e5);
      return;
    }
  }
}

// The line type the default tables are read for: downstream of the expansion device a liquid
// line carries two-phase flow.
TLineType DefaultsLineType(TLineType LineType, bool AfterExpansionValve) {
  if (!AfterExpansionValve)
    return LineType;
  switch (LineType) {
  case TLineType::ltLiquidLine:
  case TLineType::ltTCLiquidLineMT:
  case TLineType::ltTCLiquidLineLT:
    return TLineType::ltIntTwoPhaseLine;
  case TLineType::ltHGDefrostDrainLine:
    return TLineType::ltHGDefIntDrainOutLine;
  default:
    return LineType;
  }
}

// Saturation-temperature drop over the component: of the dew temperature in a gas line, of the
// bubble temperature otherwise.
double SatTempDrop(const TLineComponent& C, TLineType LineType) {
  // The drop is chosen by line type because a gas line is judged by its dew point, and this must
  // be the same measure the targets from DefaultDTSat are compared with.
  return IsGasLineType(LineType) ? C.DT_Dew() : C.DT_Bub();
}

// A liquid line's pipe is sized as the design guides size it: the smallest pipe that keeps the
// saturation drop within twice the target per metre (the targets stand at half the guides' limit:
// 0.01 of about 0.02 K/m) and the liquid below 1.5 m/s, lest it hammer when a solenoid valve shuts.
// The pipe closest to the target lay a size above that whenever the smaller one dropped more than
// about 1.6 times the target.
constexpr double LiquidLineDropLimitPerTarget = 2.0;
constexpr double LiquidLineMaxVelocity = 1.5;  // m/s

bool IsSinglePhaseLiquidLine(TLineType LineType) {
  switch (LineType) {
  case TLineType::ltLiquidLine:
  case TLineType::ltTCCommonLiquidLine:
  case TLineType::ltTCLiquidLineMT:
  case TLineType::ltTCLiquidLineLT:
    return true;
  default:
    return false;
  }
}

// Computes the cycle and then the whole line; false when the cycle fails or either raises.
bool CalculateLine(TLine& ALine, int EndIdx = -1) {
  // The cycle comes first because the line is calculated from its result. Only EFrostplannerError
  // becomes a false return, which callers treat as a candidate that does not work; another
  // exception passes through, and the placement guards clean up on the way.
  try {
    if (!ALine.CalcCycle(true))
      return false;
    ALine.CalcLine(EndIdx);
    return true;
  } catch (const EFrostplannerError&) {
    return false;
  }
}

// Puts a component into the line by reference (with an optional element of the line's own
// behind it) for the life of the placement and takes both out again, also when an exception
// passes. The line is left as it was found.
class TPlacement {
public:
  TPlacement(TLine& ALine, int Pos, TLineComponent& C, std::unique_ptr<TLineComponent> Follower = nullptr)
      : FLine(ALine) {
    // A negative position or one at or beyond the end appends: in a line of three elements both -1
    // and 5 become index 3.
    const int index = Pos < 0 || Pos >= ALine.Count() ? ALine.Count() : Pos;
    // The line gets a reference and the caller keeps ownership, so C must outlive this object. The
    // ID is remembered instead of the index, because it still finds the element after others were
    // inserted around it.
    FCompID = ALine.Insert(index, C);
    if (Follower)
      FFollowerID = ALine.Insert(index + 1, std::move(Follower));
  }
  ~TPlacement() {
    // The follower belongs to the line, so the pointer Delete hands back is dropped and the
    // element dies here. The component itself is merely unlinked, since its owner is outside the
    // line.
    if (FFollowerID >= 0)
      FLine.Delete(FFollowerID);
    FLine.Delete(FCompID);
  }
  // A copy would delete the same two IDs a second time when it is destroyed.
  TPlacement(const TPlacement&) = delete;
  TPlacement& operator=(const TPlacement&) = delete;

private:
  TLine& FLine;
  int FCompID = -1;
  int FFollowerID = -1;
};

// Takes the element at Pos out of the line for the life of the guard and puts it back (owned or
// referred, as it was) at the same place afterwards.
class TTakenOut {
public:
  TTakenOut(TLine& ALine, int Pos) : FLine(ALine) {
    // For a position outside the line nothing is removed: FPos stays -1, the destructor has
    // nothing to restore, and Position() sends the candidates to the end.
    if (Pos < 0 || Pos >= ALine.Count())
      return;
    FPos = Pos;
    // The address is taken before Delete because a referred element comes back as an empty
    // pointer; without it the destructor could not put that element back.
    FComponent = &ALine.Items(Pos);
    FOwned = ALine.Delete(FComponent->CompID());
  }
  ~TTakenOut() {
    if (FPos < 0)
      return;
    // A filled FOwned means the line owned the element and gets ownership again; otherwise the
    // reference is inserted. The old index is right only if elements placed meanwhile are gone, so
    // a TPlacement in the same line must end before this guard does.
    if (FOwned)
      FLine.Insert(FPos, std::move(FOwned));
    else
      FLine.Insert(FPos, *FComponent);
  }
  TTakenOut(const TTakenOut&) = delete;
  TTakenOut& operator=(const TTakenOut&) = delete;
  // Where the candidates go: the place of the element taken out, else the end.
  int Position() const { return FPos; }

private:
  TLine& FLine;
  int FPos = -1;
  TLineComponent* FComponent = nullptr;
  std::unique_ptr<TLineComponent> FOwned;
};

// Looks under the exact function code first and then under its main function, so a family filed
// under the general code is found for a special one as well. nullptr means neither has it. The
// list belongs to the catalogue: callers copy its products and do not change them.
TACProductList* FindFamily(int Code, const std::string& Family) {
  TPerformanceDB& db = GetPerformanceDB();
  TACProductList* products = db.Components(Code, Family);
  if (products == nullptr)
    products = db.Components(GetMainFunction(Code), Family);
  return products;
}

// The capacity share (%) a valve of that function is selected for.
double CapacityTarget(int Code) {
  const TModelSettings& settings = ModelSettings();
  switch (Code) {
  case 402:
    return settings.DefaultSelectionCapTXV;
  case 401:
    return settings.DefaultSelectionCapMXV;
  case 405:
    return settings.DefaultSelectionCapFXV;
  case 1601:
  case 1602:
  case 1603:
    return 80.0;
  default:
    return settings.DefaultSelectionCapEXV;
  }
}

// A component that is neither a valve nor a multi-ejector reports 0, which Recommend then sees as
// lying the whole target below it.
double CapacityPctOf(const TLineComponent& C) {
  if (const auto* valve = dynamic_cast<const TBasicValve*>(&C))
    return valve->CapacityPct();
  if (const auto* ejector = dynamic_cast<const TMultiEjector*>(&C))
    return ejector->CapacityPct();
  return 0.0;
}

void SortBy(TACProductList& List, TSortBy By, TSelectionCriteria Criterion, bool CapacityFunction,
            bool SmallToLarge) {
  // The list's sort methods take their direction from the global model setting, so the request's
  // direction is put there for the duration of this call.
  TScopedSetting direction(ModelSettings().SortSmallToLarge, SmallToLarge);
  // For a capacity function the capacity order overrides the order the request asks for.
  if (CapacityFunction) {
    List.SortCap();
    return;
  }
  switch (By) {
  case TSortBy::sbKV100Value:
    List.SortKV100Value();
    break;
  case TSortBy::sbPressureDrop:
    List.SortDP();
    break;
  case TSortBy::sbInletSize:
    List.SortInletSize();
    break;
  case TSortBy::sbCapPct:
    List.SortCap();
    break;
  // Without an explicit order the criterion decides: candidates chosen by pressure drop are listed
  // by it, the others by inlet size.
  default:
    if (Criterion == TSelectionCriteria::scPressureDrop)
      List.SortDP();
    else
      List.SortInletSize();
    break;
  }
}

struct TCriterionAndTarget {
  TSelectionCriteria Criterion;
  double Target;
};

// Makes the criterion fit the function. scDefault is looked up in the default tables and keeps the
// given target. A capacity function is forced to scCapacity, and a function without capacity is
// moved off it. When the criterion is replaced this way the old target is in the wrong unit, so it
// becomes -1, which Recommend reads as "take the default": a request for scVelocity at 10 on a
// capacity function ends as scCapacity with -1.
TCriterionAndTarget SettleCriterion(const TACLineComponentSelectionInfo& Info, TLineType DefaultsType,
                                    const TDefaultSelectionValues& DefSelVals) {
  TCriterionAndTarget result{Info.SelectionCriteria, Info.SelectionTarget};
  const int code = Info.ComponentFunction;
  if (result.Criterion == TSelectionCriteria::scDefault) {
    result.Criterion = DefSelVals.DefaultSelectionCriteria(DefaultsType, code);
  } else if (IsCapacityFunction(GetMainFunction(code))) {
    if (result.Criterion != TSelectionCriteria::scCapacity)
      result = {TSelectionCriteria::scCapacity, -1.0};
  } else if (result.Criterion == TSelectionCriteria::scCapacity) {
    result = {DefSelVals.DefaultSelectionCriteria(DefaultsType, code), -1.0};
  }
  return result;
}

} // namespace

void InitLineComponentSelectionInfo(TACLineComponentSelectionInfo& Info) { Info = TACLineComponentSelectionInfo{}; }

int EjectorBlocksNeeded(double Target, double m) {
  // The comparisons are written negated so that NaN, which fails every comparison, also ends here.
  // 0 means that no number can be given; SelectEjector raises it to one block.
  if (!(m > 0.0) || !(Target > 0.0) || !std::isfinite(Target / m))
    return 0;
  const double quotient = Target / m;
  const double whole = std::floor(quotient);
  // An excess within the tolerance counts as rounding and does not cost another block. 300 / 100
  // gives 3 blocks, while 310 / 100 leaves 0.1 and gives 4. The tolerance grows with the quotient,
  // as rounding errors do, and the lower bound of 1 covers a quotient close to zero.
  if (quotient - whole <= EjectorNumberTolerance * std::max(1.0, quotient))
    return std::max(1, static_cast<int>(whole));
  return static_cast<int>(whole) + 1;
}

TACProductSelector::TACProductSelector(TACProductList& ASelectionList, TValidComponentChecker AValidComponentChecker,
                                       bool LoadingMode)
    : FSelectionList(ASelectionList), FValidComponentChecker(std::move(AValidComponentChecker)),
      FLoadingMode(LoadingMode) {}

// Products marked as not in the catalogue are skipped only while a project is being read; in
// normal operation they are offered like the others.
bool TACProductSelector::LeftOutWhileReading(const TACComponent& Product) const {
  return FLoadingMode && Product.NotInDB();
}

// The optional callback can veto a component by clearing the flag; without a callback everything
// passes. For line components and ejectors it runs while the candidate still stands in the
// calculated line, so it can judge the calculated states.
bool TACProductSelector::Validate(TACComponent& Component) {
  bool valid = true;
  if (FValidComponentChecker)
    FValidComponentChecker(*this, Component, valid);
  return valid;
}

// ---- line components ----

void TACProductSelector::SelectLineComponent(TLine& ALine, int CompPos,
                                             const TACLineComponentSelectionInfo& SelectionInfo,
                                             const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve) {
  // Reset first, so that each early return below reports no recommendation. An unknown family
  // returns before the list is cleared, so its previous content stays.
  FSelectedIndex = -1;
  const TACProductList* products = FindFamily(SelectionInfo.ComponentFunction, Trim(SelectionInfo.ProductFamily));
  if (products == nullptr)
    return;
  GatherLineComponents(ALine, CompPos, *products, SelectionInfo);
  if (FSelectionList.Empty())
    return;
  const TLineType defaultsType = DefaultsLineType(ALine.LineType(), AfterExpansionValve);
  const TCriterionAndTarget settled = SettleCriterion(SelectionInfo, defaultsType, DefSelVals);
  // Must precede Recommend: the index it sets refers to this order, ties are settled by it, and
  // the default pressure-drop target is read from the first candidate.
  SortBy(FSelectionList, SelectionInfo.SortBy, settled.Criterion,
         IsCapacityFunction(GetMainFunction(SelectionInfo.ComponentFunction)), SelectionInfo.SortSmallToLarge);
  Recommend(ALine, CompPos, SelectionInfo, DefSelVals, AfterExpansionValve);
}

// Rates each product of the family by standing a copy at CompPos and calculating the whole line,
// and keeps the copies that pass. Products must be a catalogue list, not FSelectionList, which is
// emptied at the start. AdditionalData1 changes meaning with the function: range for 402, length
// for pipes, direction for reducers, offset for 302, opening degree for 300, pressure drop for 900
// and 4100.
void TACProductSelector::GatherLineComponents(TLine& ALine, int CompPos, const TACProductList& Products,
                                              const TACLineComponentSelectionInfo& Info) {
  const int code = Info.ComponentFunction;
  const int mainFunc = GetMainFunction(code);
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(Info.ComponentFunction);
  if (ALine.RefSystem() == nullptr)
    throw EFrostplannerError("A line without a refrigeration system cannot rate candidates");
  const TModelSettings& settings = ModelSettings();

  // A thermostatic expansion valve is rated for one refrigerant and one range.
  const std::string refrigerant = ALine.RefSystem()->OperatingConditions().Refrigerant();
  const std::string standard = code == 402 ? GetPerformanceDB().StandardRefrigerantName(refrigerant) : "";
  std::string wantedRange;
  if (code == 402) {
    // The value is rounded to a whole number from 1 to 4, which picks the range: 2 gives "B". A
    // number outside that span, such as 0, leaves wantedRange empty and admits all ranges.
    const double choice = std::nearbyint(Info.AdditionalData1);
    static const char* const Ranges[] = {"N", "B", "D", "P"};
    if (choice >= 1.0 && choice <= 4.0)
      wantedRange = Ranges[static_cast<int>(choice) - 1];
  }

  for (const auto& item : Products) {
    const auto* product = dynamic_cast<const TLineComponent*>(item.get());
    if (product == nullptr || LeftOutWhileReading(*product))
      continue;
    if (code == 402) {
      const auto* txv = dynamic_cast<const TTXV*>(product);
      if (txv == nullptr)
        continue;
      // A valve may be listed under the plant's own refrigerant name or under the standard name;
      // either is accepted here, and duplicates that arise from this are removed after the loop.
      if (!SameText(txv->StdRefrigerant(), refrigerant) && !SameText(txv->StdRefrigerant(), standard))
        continue;
      if (!wantedRange.empty() && !SameText(txv->Range(), wantedRange))
        continue;
    }
    // The settings and results below are written to this copy, so the catalogue product stays as
    // it was for the next request.
    std::unique_ptr<TLineComponent> candidate = CopyAs<TLineComponent>(*product);
    candidate->SetComponentFunction(Info.ComponentFunction);
    if (auto* pipe = dynamic_cast<TPipe*>(candidate.get()); pipe != nullptr && IsPipeFunction(mainFunc)) {
      pipe->SetLength(Info.AdditionalData1);
      pipe->SetAngle(Info.AdditionalData2);
      pipe->SetRoughness(settings.DefaultPipeRoughness(mainFunc) * 1000.0);
    }
    if (auto* reducer = dynamic_cast<TReducer*>(candidate.get());
        reducer != nullptr && IsReducerCode(code) && Info.AdditionalData1 < 0.0)
      reducer->ChangeToExpander();
    if (auto* valve = dynamic_cast<TBasicValve*>(candidate.get())) {
      // Only valves chosen for a capacity function may act as the expansion device in the
      // calculation; for the rest the flag is cleared explicitly so that it does not depend on
      // what the catalogue copy carried.
      if (IsCapacityFunction(mainFunc)) {
        valve->SetCanBeExpansionValve(true);
      } else {
        if (code == 302) {
          if (auto* nq = dynamic_cast<TNQValve*>(valve))
            nq->SetOffset(Info.AdditionalData1);
        } else if (code == 300) {
          valve->SetOpeningDegree(Info.AdditionalData1);
        }
        valve->SetCanBeExpansionValve(false);
      }
    }
    if (code == 900 || code == 4100)
      if (auto* fixed = dynamic_cast<TFixedDPComponent*>(candidate.get()))
        fixed->SetPressureDrop(Info.AdditionalData1);

    bool accepted = false;
    {
      std::unique_ptr<TLineComponent> distributor;
      // The distributor is modelled as a fixed pressure drop of AdditionalData2 directly behind
      // the valve, so the valve is rated with the pressure that is left to it.
      if (Info.IncDistrib) {
        auto element = std::make_unique<TFixedDPComponent>();
        element->SetPressureDrop(Info.AdditionalData2);
        distributor = std::move(element);
      }
      // The surrounding block ends the placement before the candidate goes into the list or is
      // destroyed; the line must not refer to it after that.
      TPlacement placement(ALine, CompPos, *candidate, std::move(distributor));
      if (CalculateLine(ALine)) {
        // While a project is read, candidates with errors are kept, so that a stored position does
        // not lose its products. Otherwise an error rules the product out.
        accepted = Validate(*candidate) && (FLoadingMode || candidate->ErrValue().Empty());
        if (accepted) {
          if (const auto* txv = dynamic_cast<const TTXV*>(candidate.get())) {
            // The window is widened by 1 mK so that a window ending at Te to rounding still admits it.
            const double te = ALine.RefSystem()->TDew_e();
            // With a maximum of 10 degC the upper bound is 283.151 K, so a Te of 283.1505 K still
            // passes. Outside the window the valve is dropped, also in loading mode. Valves rated
            // again by ReSelectLineComponent are not dropped but get a warning from
            // CheckCandidateLimits.
            accepted = txv->MinOperatingTemp() + ZeroCelsius - 0.001 <= te &&
                       te <= txv->MaxOperatingTemp() + ZeroCelsius + 0.001;
          }
        }
      }
    }
    if (accepted)
      FSelectionList.Add(std::unique_ptr<TACComponent>(candidate.release()));
  }

  // A valve rated for the plant's own refrigerant supersedes its twin rated for the standard name.
  if (code == 402 && !SameText(refrigerant, standard) && !standard.empty()) {
    // Deleting an entry shifts the indexes behind it, so each pass removes one twin and then
    // starts over. The list shrinks with each deletion, so the loop ends.
    bool deleted = true;
    while (deleted) {
      deleted = false;
      for (int i = FSelectionList.Count() - 1; i >= 0 && !deleted; --i) {
        const auto* txv = dynamic_cast<const TTXV*>(FSelectionList.Items(i));
        if (txv == nullptr || !SameText(txv->StdRefrigerant(), refrigerant))
          continue;
        // Rebuilds the product ID the twin would have, with the standard name in the refrigerant's
        // place. Sub-type "X", orifice "3", standard "R404A" and range "N" give "X-3-R404A-N". The
        // parts are trimmed because the ID has to match as a whole.
        const std::string twin =
            Trim(txv->SubTypeID()) + "-" + Trim(txv->OrificeSize()) + "-" + standard + "-" + Trim(txv->Range());
        const int twinIndex = FSelectionList.IndexOfProductID(twin);
        if (twinIndex >= 0) {
          FSelectionList.Delete(twinIndex);
          deleted = true;
        }
      }
    }
  }
}

// Rates the existing candidates at the present state of the line. Unlike SelectLineComponent it
// neither adds, removes nor sorts candidates, so indexes the caller holds still point to the same
// products.
void TACProductSelector::ReSelectLineComponent(TLine& ALine, int CompPos,
                                               const TACLineComponentSelectionInfo& SelectionInfo,
                                               const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve) {
  FSelectedIndex = -1;
  {
    // Without this the line would contain the present component and the candidate together, and
    // each candidate would be rated with a drop too many. The block puts the component back before
    // Recommend runs.
    TTakenOut original(ALine, CompPos);
    const int position = original.Position();
    for (const auto& item : FSelectionList) {
      auto* candidate = dynamic_cast<TLineComponent*>(item.get());
      if (candidate == nullptr)
        continue;
      TPlacement placement(ALine, position, *candidate);
      // The candidate's position is passed as the end of the calculation; without a valid position
      // the candidate stands last and the whole line is calculated.
      CalculateLine(ALine, position < 0 ? -1 : position);
    }
  }
  if (!FSelectionList.Empty())
    Recommend(ALine, CompPos, SelectionInfo, DefSelVals, AfterExpansionValve);
}

// Gives each candidate a distance to the target and keeps the smallest, with acceptable candidates
// taking precedence. When none is acceptable the closest one is still recommended, so a filled
// list normally gets an index. The list must not be empty, since the first item may be read for
// the target; both callers check this.
void TACProductSelector::Recommend(TLine& ALine, int CompPos, const TACLineComponentSelectionInfo& Info,
                                   const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve) {
  const int code = Info.ComponentFunction;
  const bool capacityFunction = IsCapacityFunction(GetMainFunction(code));
  const TLineType defaultsType = DefaultsLineType(ALine.LineType(), AfterExpansionValve);
  TCriterionAndTarget settled = SettleCriterion(Info, defaultsType, DefSelVals);
  // Bound by reference because filling in a missing target can change the criterion as well.
  TSelectionCriteria& criterion = settled.Criterion;
  double& target = settled.Target;
  const double capTarget = CapacityTarget(code);
  const TModelSettings& settings = ModelSettings();

  // A negative target means that none was given. There is no default size, so a size request
  // without a target is judged by velocity instead.
  if (target < 0.0) {
    switch (criterion) {
    case TSelectionCriteria::scSize:
      criterion = TSelectionCriteria::scVelocity;
      target = DefSelVals.DefaultVelocity(defaultsType, code);
      break;
    case TSelectionCriteria::scVelocity:
      target = DefSelVals.DefaultVelocity(defaultsType, code);
      break;
    case TSelectionCriteria::scPressureDrop: {
      // Uses the design drop of the first candidate in sorted order for the whole family; the
      // general setting steps in when that candidate is no valve or its value is practically zero.
      const auto* first = dynamic_cast<const TBasicValve*>(FSelectionList.Items(0));
      target = first != nullptr && std::fabs(first->DPDefault()) > 1e-12 ? first->DPDefault()
                                                                         : settings.DefaultSelectionDP;
      break;
    }
    case TSelectionCriteria::scCapacity:
      target = capTarget;
      break;
    case TSelectionCriteria::scSatTempDrop:
      target = DefSelVals.DefaultDTSat(defaultsType, code);
      break;
    default:
      break;
    }
  }

  double best = StartBest;
  double bestSecondary = StartBest;
  bool found = false;
  // Asks for the translated line type, so a liquid line behind the expansion device counts as
  // two-phase and is not sized by the liquid rule.
  const bool sizeLiquidPipe = criterion == TSelectionCriteria::scSatTempDrop && IsSinglePhaseLiquidLine(defaultsType);
  int smallestWithinLimits = -1;
  double smallestBore = 0.0;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    auto* c = dynamic_cast<TLineComponent*>(FSelectionList.Items(i));
    if (c == nullptr)
      continue;
    CheckCandidateLimits(*c, ALine);
    bool ok = IsAcceptable(*c, ALine.LineType());
    const auto* valve = dynamic_cast<const TBasicValve*>(c);
    // Breaks ties between equal distances: how far the capacity lies below its target, or how far
    // a valve is from its design drop. For other components it stays above StartBest, so the
    // earlier candidate keeps its place.
    double secondary = NoDistance;
    if (capacityFunction)
      secondary = capTarget - CapacityPctOf(*c);
    else if (valve != nullptr)
      secondary = std::fabs(c->PressureDrop() - valve->DPDefault());
    double distance = NoDistance;
    switch (criterion) {
    case TSelectionCriteria::scSize:
      distance = std::fabs(c->ID_1() - target);
      break;
    case TSelectionCriteria::scVelocity: {
      // The faster end of a pipe counts, since velocity changes along it; other components are
      // judged at the inlet.
      const double velocity =
          dynamic_cast<const TPipe*>(c) != nullptr ? std::max(c->Velocity_1(), c->Velocity_2()) : c->Velocity_1();
      distance = std::fabs(velocity - target);
      break;
    }
    case TSelectionCriteria::scPressureDrop:
      distance = std::fabs(c->PressureDrop() - target);
      break;
    case TSelectionCriteria::scCapacity: {
      // A share above the target rules the candidate out but still yields a distance for the
      // fallback. With a target of 80, a valve at 85 is held first with distance 5; one at 70 has
      // distance 10 but is acceptable and replaces it.
      const double d = target - CapacityPctOf(*c);
      if (d < 0.0)
        ok = false;
      distance = std::fabs(d);
      break;
    }
    case TSelectionCriteria::scSatTempDrop:
      if (const auto* pipe = dynamic_cast<const TPipe*>(c)) {
        // Pipes are compared per metre: a metre of the same pipe, level, in the candidate's place.
        std::unique_ptr<TPipe> metre = CopyAs<TPipe>(*pipe);
        metre->SetLength(1.0);
        metre->SetAngle(0.0);
        TPlacement placement(ALine, CompPos, *metre);
        if (CalculateLine(ALine)) {
          // The verdict on the metre replaces the one on the candidate, because drop-budget
          // warnings depend on length and the target here is per metre.
          ok = IsAcceptable(*metre, ALine.LineType());
          const double drop = SatTempDrop(*metre, ALine.LineType());
          distance = std::fabs(drop - target);
          // Remembers the smallest bore within both limits, independent of the list order. With a
          // target of 0.01, a 16 mm pipe dropping 0.018 at 1.2 m/s qualifies, although a 20 mm
          // pipe dropping 0.007 is closer to the target. Velocity and nominal size are taken from
          // the candidate, the drop from the metre.
          if (sizeLiquidPipe && ok && drop <= LiquidLineDropLimitPerTarget * target &&
              std::max(c->Velocity_1(), c->Velocity_2()) <= LiquidLineMaxVelocity &&
              c->NS_mm_1() >= settings.MinPipeNominalSize &&
              (smallestWithinLimits < 0 || c->ID_1() < smallestBore)) {
            smallestWithinLimits = i;
            smallestBore = c->ID_1();
          }
        } else {
          ok = false;
        }
      } else {
        distance = std::fabs(SatTempDrop(*c, ALine.LineType()) - target);
      }
      break;
    default:
      break;
    }
    // The minimum sizes are applied after the distance is known, so a pipe or valve that is too
    // small can still serve as the fallback.
    if (ok && dynamic_cast<const TPipe*>(c) != nullptr)
      ok = c->NS_mm_1() >= settings.MinPipeNominalSize;
    if (ok && valve != nullptr)
      ok = c->NS_mm_1() >= settings.MinValveNominalSize;
    // Until an acceptable candidate turns up, unacceptable ones compete as well; from then on they
    // are ignored. The first acceptable one is considered even when its distance is larger than
    // the best so far.
    if (ok || !found) {
      if (distance <= best || (ok && !found)) {
        if (SameValue(distance, best)) {
          if (secondary > 0.0 && secondary < bestSecondary) {
            FSelectedIndex = i;
            bestSecondary = secondary;
          }
        } else {
          FSelectedIndex = i;
        }
        best = distance;
      }
    }
    if (ok)
      found = true;
  }
  // For liquid pipes the sizing rule overrides the closest match; when no pipe met the limits, the
  // closest match stands.
  if (smallestWithinLimits >= 0)
    FSelectedIndex = smallestWithinLimits;
}

// Records exceeded limits as warnings on the candidate and decides nothing itself: IsAcceptable
// asks for other warnings, so a candidate beyond a limit can still be recommended and shows the
// warning.
void TACProductSelector::CheckCandidateLimits(TLineComponent& C, const TLine& ALine) {
  const TLineType lineType = ALine.LineType();
  TRefrigerationSystem* system = ALine.RefSystem();
  TOperatingLimits limits{};
  const bool hasLimits = LimitsOf(C, limits);
  // The temperature range of a thermostatic valve refers to evaporation, so it is compared with
  // the dew temperature of the evaporator and not with the valve's inlet and outlet. The return
  // keeps the general checks from applying the range to those.
  if (auto* txv = dynamic_cast<TTXV*>(&C)) {
    if (system != nullptr) {
      const double te = system->TDew_e();
      if (te > txv->MaxOperatingTemp() + ZeroCelsius)
        C.AddWarning(WarningTeAboveTXVRange, te, txv->MaxOperatingTemp() + ZeroCelsius);
      else if (te < txv->MinOperatingTemp() + ZeroCelsius)
        C.AddWarning(WarningTeBelowTXVRange, te, txv->MinOperatingTemp() + ZeroCelsius);
    }
    CheckPressure(C, limits.MaxPressureGauge);
    return;
  }
  if (!hasLimits)
    return;
  CheckTemperatures(C, C.T(InletSide), C.T(OutletSide), limits.MaxTemp, limits.MinTemp);
  CheckPressure(C, limits.MaxPressureGauge);
  auto* valve = dynamic_cast<TBasicValve*>(&C);
  if (valve == nullptr)
    return;
  // A value of zero or less is taken as no limit. In a hot-gas defrost line the inlet is compared
  // with the system's pressure at point 1 as well, since the drop while flowing can be far smaller
  // than the one the valve has to open against.
  if (valve->MaxOpeningDP() > 0.0) {
    const double dp = C.P(InletSide) - C.P(OutletSide);
    if (dp > valve->MaxOpeningDP())
      C.AddWarning(WarningAboveMaxOpeningDP, dp * 1e5, valve->MaxOpeningDP() * 1e5);
    if (lineType == TLineType::ltHGDefrostLine && system != nullptr) {
      const double opening = C.P(InletSide) - system->P(1);
      if (opening > valve->MaxOpeningDP())
        C.AddWarning(WarningAboveMaxHotGasOpeningDP, opening * 1e5, valve->MaxOpeningDP() * 1e5);
    }
  }
  if (const auto* check = dynamic_cast<const TCheckValve*>(valve))
    if (IsDischargeLine(lineType) && check->ValveState() == TValveState::vsPartlyopen && !check->AllowPODisc())
      C.AddWarning(WarningCheckValvePartlyOpenInDischarge, 0.0, 0.0);
  if (const auto* nq = dynamic_cast<const TNQValve*>(valve); nq != nullptr && system != nullptr) {
    // Gauge pressure at the system point where this line type begins. With 5 bar absolute p is 4;
    // an offset of 0.5 gives a setting of 4.5 for outlet control and 3.5 otherwise, and that
    // setting is held against the valve's setpoint range.
    const double p = system->P(LineTypePoints(lineType).Inlet) - 1.0;
    if (nq->PressureControl() == TConstantPressureControl::cpcOutlet) {
      const double setting = p + nq->Offset();
      if (setting > nq->MaxSetpoint())
        C.AddWarning(WarningOutletSetpointAboveMax, setting * 1e5, nq->MaxSetpoint() * 1e5);
      else if (setting < nq->MinSetpoint())
        C.AddWarning(WarningOutletSetpointBelowMin, setting * 1e5, nq->MinSetpoint() * 1e5);
      else if (p < 0.0)
        C.AddWarning(WarningOutletSetpointBelowZero, p * 1e5, 0.0);
    } else {
      const double setting = p - nq->Offset();
      if (setting > nq->MaxSetpoint())
        C.AddWarning(WarningSetpointAboveMax, setting * 1e5, nq->MaxSetpoint() * 1e5);
      else if (setting < nq->MinSetpoint())
        C.AddWarning(WarningSetpointBelowMin, setting * 1e5, nq->MinSetpoint() * 1e5);
    }
  }
}

// Tells whether a candidate may be recommended ahead of others. A drop over budget rules out any
// component; the state checks apply to valves. A partly open check valve is refused only in a
// discharge line, and there only when the product does not allow it.
bool TACProductSelector::IsAcceptable(const TLineComponent& C, TLineType ALineType) {
  if (C.WarnValue().HasWarnings({WarningPressureDropOverBudget, WarningRunningDropOverBudget}))
    return false;
  const auto* valve = dynamic_cast<const TBasicValve*>(&C);
  if (valve == nullptr)
    return true;
  if (valve->Choked() || valve->ValveState() == TValveState::vsUnstable ||
      valve->ValveState() == TValveState::vsClosed || C.WarnValue().HasWarnings({WarningFlashing, WarningFlashingOutlet}))
    return false;
  if (const auto* check = dynamic_cast<const TCheckValve*>(valve))
    if (IsDischargeLine(ALineType) && check->ValveState() == TValveState::vsPartlyopen)
      return check->AllowPODisc();
  return true;
}

// ---- connectors ----

void TACProductSelector::SelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                                         const TDefaultSelectionValues& DefSelVals) {
  // The products are looked up under the exact function code, without the fallback to the main
  // function that line components have. Validation looks at the catalogue item, and only accepted
  // ones are copied.
  FSelectedIndex = -1;
  const TACProductList* products =
      GetPerformanceDB().Components(SelectionInfo.ComponentFunction, Trim(SelectionInfo.ConnectorFamily));
  if (products == nullptr)
    return;
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(SelectionInfo.ComponentFunction);
  for (const auto& item : *products) {
    auto* connector = dynamic_cast<TConnector*>(item.get());
    if (connector == nullptr || !Validate(*connector))
      continue;
    FSelectionList.Add(std::unique_ptr<TACComponent>(CopyAs<TConnector>(*connector).release()));
  }
  if (FSelectionList.Empty())
    return;
  {
    TScopedSetting direction(ModelSettings().SortSmallToLarge, SelectionInfo.SortSmallToLarge);
    FSelectionList.SortConnector();
  }
  ReSelectConnector(ALine, SelectionInfo, DefSelVals);
}

// Chooses from the list as it stands, without sorting or removing. Connectors below the minimum
// pipe size are passed over, and there is no fallback: if none can be rated the index stays -1.
void TACProductSelector::ReSelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                                           const TDefaultSelectionValues& DefSelVals) {
  FSelectedIndex = -1;
  const TLineType lineType = ALine.LineType();
  const int code = SelectionInfo.ComponentFunction;
  TSelectionCriteria criterion = SelectionInfo.SelectionCriteria;
  if (criterion == TSelectionCriteria::scDefault)
    criterion = DefSelVals.DefaultSelectionCriteria(lineType, code);
  if (criterion == TSelectionCriteria::scCapacity)
    criterion = DefSelVals.DefaultSelectionCriteria(lineType, code);
  double target = SelectionInfo.SelectionTarget;
  if (target < 0.0) {
    // As for line components, a size request without a target turns into a velocity request.
    // Pressure drop and saturation drop share one default because both are rated below as a
    // saturation-temperature drop.
    if (criterion == TSelectionCriteria::scSize || criterion == TSelectionCriteria::scVelocity) {
      criterion = TSelectionCriteria::scVelocity;
      target = DefSelVals.DefaultVelocity(lineType, code);
    } else if (criterion == TSelectionCriteria::scPressureDrop || criterion == TSelectionCriteria::scSatTempDrop) {
      target = DefSelVals.DefaultDTSat(lineType, code);
    }
  }
  if (ALine.RefSystem() == nullptr)
    throw EFrostplannerError("A line without a refrigeration system cannot rate connectors");
  // Stays 0 when the cycle fails, and the velocity criterion then rates no connector instead of
  // dividing on a meaningless flow.
  double qv = 0.0;
  try {
    if (ALine.CalcCycle(true))
      qv = ALine.RefSystem()->VdotLine();
  } catch (const EFrostplannerError&) {
    qv = 0.0;
  }

  double best = StartBest;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    const auto* connector = dynamic_cast<const TConnector*>(FSelectionList.Items(i));
    if (connector == nullptr || connector->NS_mm < ModelSettings().MinPipeNominalSize)
      continue;
    double distance = NoDistance;
    switch (criterion) {
    case TSelectionCriteria::scSize:
      distance = std::fabs(connector->ID - target);
      break;
    case TSelectionCriteria::scVelocity:
      // Velocity is flow over bore area, with the bore converted from mm to m: a flow of 0.001
      // through 20 mm is 0.001 / 0.000314, about 3.18.
      if (connector->ID > 0.0 && qv > 0.0)
        distance = std::fabs(qv / (std::pow(connector->ID / 1000.0, 2) * std::numbers::pi / 4.0) - target);
      break;
    case TSelectionCriteria::scPressureDrop:
    case TSelectionCriteria::scSatTempDrop: {
      // The connector is rated as one metre of level pipe of its bore at the end of the line. The
      // pipe is declared before the placement, so it is still alive when the placement takes it
      // out.
      auto pipe = std::make_unique<TPipe>();
      pipe->SetID(connector->ID);
      pipe->SetLength(1.0);
      pipe->SetAngle(0.0);
      TPlacement placement(ALine, -1, *pipe);
      if (CalculateLine(ALine))
        distance = std::fabs(SatTempDrop(*pipe, lineType) - target);
      break;
    }
    default:
      break;
    }
    // A strict comparison, so among equals the first in sorted order wins and an unrated connector
    // is not chosen.
    if (distance < best) {
      FSelectedIndex = i;
      best = distance;
    }
  }
}

// ---- reducers and expanders ----

void TACProductSelector::SelectReducer(const TACReducerSelectionInfo& SelectionInfo) {
  FSelectedIndex = -1;
  TPerformanceDB& db = GetPerformanceDB();
  std::string family = SelectionInfo.ProductFamily;
  // Without a family, the first one that has a product with the wanted inlet connection is used,
  // in catalogue order. Only the connection code is compared here; whether the sizes exist is
  // decided by the search below.
  if (family.empty()) {
    if (const TDBProductFamilyList* families = db.FamiliesInFuncCodeList(SelectionInfo.ComponentFunction)) {
      for (const auto& candidateFamily : *families) {
        for (const auto& product : candidateFamily->DBProducts()) {
          if (product->ComponentConnections().IndexOfInletCode(SelectionInfo.ConnectionCode) >= 0) {
            family = candidateFamily->FamilyName();
            break;
          }
        }
        if (!family.empty())
          break;
      }
    }
  }
  const TACProductList* products = db.Components(SelectionInfo.ComponentFunction, family);
  if (products == nullptr)
    return;
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(SelectionInfo.ComponentFunction);
  for (const auto& item : *products) {
    if (dynamic_cast<const TReducer*>(item.get()) == nullptr)
      continue;
    std::unique_ptr<TReducer> copy = CopyAs<TReducer>(*item);
    if (Validate(*copy))
      FSelectionList.Add(std::unique_ptr<TACComponent>(copy.release()));
  }
  FSelectionList.SortInletSize();
  for (int i = 0; i < FSelectionList.Count() && FSelectedIndex < 0; ++i) {
    const TComponentConnections& connections = FSelectionList.Items(i)->ComponentConnections();
    for (int k = 0; k < connections.Count(); ++k) {
      const TComponentConnection& connection = connections[k];
      // Connection code and both nominal sizes must match exactly: a request for 50 to 40 does not
      // accept 50 to 32. With no match the list is still filled but the index stays -1.
      if (connection.Inlet().Code == SelectionInfo.ConnectionCode && connection.Inlet().NS == SelectionInfo.NS_in &&
          connection.Outlet().NS == SelectionInfo.NS_out) {
        FSelectedIndex = i;
        break;
      }
    }
  }
}

// An expander is looked up as the reducer with its ends exchanged: 40 to 50 is searched as 50 to
// 40. The candidates stay in the reducer's orientation; turning them round is left to the caller.
void TACProductSelector::SelectExpander(const TACReducerSelectionInfo& SelectionInfo) {
  TACReducerSelectionInfo swapped = SelectionInfo;
  std::swap(swapped.NS_in, swapped.NS_out);
  SelectReducer(swapped);
}

// ---- water valves ----

void TACProductSelector::SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo) {
  FSelectedIndex = -1;
  const TACProductList* products =
      GetPerformanceDB().Components(SelectionInfo.ComponentFunction, SelectionInfo.ProductFamily);
  if (products == nullptr)
    return;
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(SelectionInfo.ComponentFunction);
  for (const auto& item : *products) {
    if (dynamic_cast<const TWaterValve*>(item.get()) == nullptr)
      continue;
    std::unique_ptr<TWaterValve> valve = CopyAs<TWaterValve>(*item);
    if (!Validate(*valve))
      continue;
    // The request is in SI units and the valve works in thousands, degC and bar: 50000 becomes 50,
    // 293.15 K becomes 20 degC, and the limit of 50000 Pa used below becomes 0.5 bar.
    valve->Calculate(SelectionInfo.Q / 1000.0, SelectionInfo.T_in - ZeroCelsius, SelectionInfo.T_out - ZeroCelsius,
                     SelectionInfo.Rho, SelectionInfo.Cp / 1000.0);
    // A valve over the permitted drop stays in the list with a warning, so it can still be
    // selected by hand; ReSelectWaterValve does not recommend it.
    if (SelectionInfo.DP_max / 1e5 < valve->DP())
      valve->AddWarning(WarningWaterValveAboveMaxDP, 0.0, 0.0);
    FSelectionList.Add(std::unique_ptr<TACComponent>(valve.release()));
  }
  FSelectionList.SortDPWaterValve();
  ReSelectWaterValve(SelectionInfo);
}

// Recommends the valve that uses most of the permitted drop without reaching it. With 0.5 bar
// permitted, drops of 0.2, 0.45 and 0.6 leave margins of 0.3, 0.05 and -0.1, and the second wins.
// The drops are not calculated again, so of a new request only DP_max has an effect.
void TACProductSelector::ReSelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo) {
  FSelectedIndex = -1;
  double best = StartBest;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    auto* valve = dynamic_cast<TWaterValve*>(FSelectionList.Items(i));
    if (valve == nullptr)
      continue;
    CheckTemperatures(*valve, valve->T()[0], valve->T()[1], valve->MaxOperatingTemp(), valve->MinOperatingTemp());
    // A valve that could not be rated (error recorded, no drop) is no recommendation.
    if (!valve->ErrValue().Empty())
      continue;
    const double margin = SelectionInfo.DP_max / 1e5 - valve->DP();
    if (margin > 0.0 && margin < best) {
      FSelectedIndex = i;
      best = margin;
    }
  }
}

// ---- internal heat exchangers ----

void TACProductSelector::SelectInternalHX(TLine& ALine, const std::string& ProductFamily) {
  // Fills and sorts the list without touching FSelectedIndex; the choice is left to the caller.
  // Without a system or a working cycle it returns before clearing, while an unknown family leaves
  // the list empty.
  TRefrigerationSystem* system = ALine.RefSystem();
  if (system == nullptr)
    return;
  // The cycle is run for the discharge line that suits the system type, and it has to succeed
  // first because CalculateIHX works on the state it leaves in the system.
  const TLineType dischargeType = system->OperatingConditions().SystemType == TSystemType::stTranscritical
                                      ? TLineType::ltTCDischargeLine
                                      : TLineType::ltDischargeLine;
  try {
    if (!system->CycleCalculation(dischargeType, nullptr, -1.0))
      return;
  } catch (const EFrostplannerError&) {
    return;
  }
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(4000);
  const TACProductList* products = GetPerformanceDB().Components(4000, ProductFamily);
  if (products == nullptr)
    return;
  for (const auto& item : *products) {
    if (dynamic_cast<const TInternalHX*>(item.get()) == nullptr)
      continue;
    std::unique_ptr<TInternalHX> exchanger = CopyAs<TInternalHX>(*item);
    if (!Validate(*exchanger))
      continue;
    exchanger->CalculateIHX(*system);
    FSelectionList.Add(std::unique_ptr<TACComponent>(exchanger.release()));
  }
  FSelectionList.SortIHX();
}

// ---- multi-ejectors ----

void TACProductSelector::SelectEjector(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo) {
  // Rates each block at the end of the line, recommends the first in sorted order that can carry
  // the motive flow alone, and gives every candidate the number of blocks it would need.
  FSelectedIndex = -1;
  const TACProductList* products = FindFamily(SelectionInfo.ComponentFunction, Trim(SelectionInfo.ProductFamily));
  if (products == nullptr)
    return;
  FSelectionList.Clear();
  FSelectionList.SetComponentFunction(SelectionInfo.ComponentFunction);
  if (ALine.RefSystem() == nullptr)
    throw EFrostplannerError("A line without a refrigeration system cannot rate ejectors");
  const TRefrigerationSystem& system = *ALine.RefSystem();
  for (const auto& item : *products) {
    if (dynamic_cast<const TMultiEjector*>(item.get()) == nullptr || LeftOutWhileReading(*item))
      continue;
    std::unique_ptr<TMultiEjector> ejector = CopyAs<TMultiEjector>(*item);
    bool accepted = false;
    {
      // The block goes last: its own pressure laws do nothing, the line around it sets its states.
      TPlacement placement(ALine, -1, *ejector);
      accepted = CalculateLine(ALine) && Validate(*ejector) && (FLoadingMode || ejector->ErrValue().Empty());
    }
    if (!accepted)
      continue;
    // The model files and the block's flows are in kg/h, the system's flows in kg/s.
    ejector->SetTarget_m_motive(system.m_cond() * 3600.0);
    ejector->Setm_evap_LT(system.m_LT());
    ejector->Setm_evap_MT(system.m_evap());
    ejector->Setm_comp_MT(system.m_comp());
    ejector->Setm_comp_IT(system.m_bp());
    ejector->Setm_suction_sys(system.m_suction());
    ejector->Setm_motive_sys(system.m_motive());
    ejector->SetQc(system.Qc());
    FSelectionList.Add(std::unique_ptr<TACComponent>(ejector.release()));
  }
  if (FSelectionList.Empty())
    return;
  SortBy(FSelectionList, TSortBy::sbCapPct, SelectionInfo.SelectionCriteria, false, SelectionInfo.SortSmallToLarge);
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    // The cast cannot fail, since the loop above added nothing but multi-ejectors.
    auto& ejector = dynamic_cast<TMultiEjector&>(*FSelectionList.Items(i));
    CheckCandidateLimits(ejector, ALine);
    if (IsAcceptable(ejector, ALine.LineType()) && ejector.m_motive() > ejector.Target_m_motive()) {
      FSelectedIndex = i;
      break;
    }
  }
  // No single block is large enough, so the last in the list is recommended; how many of it are
  // needed is worked out below.
  if (FSelectedIndex < 0)
    FSelectedIndex = FSelectionList.Count() - 1;
  for (const auto& item : FSelectionList) {
    auto& ejector = dynamic_cast<TMultiEjector&>(*item);
    // A target of 360 with 150 per block gives 2.4 and so 3 blocks. A block whose flow is not
    // positive yields 0 and is set to 1, so the number is never below one.
    ejector.SetNumber(std::max(1, EjectorBlocksNeeded(ejector.Target_m_motive(), ejector.m_motive())));
  }
}

} // namespace fp
