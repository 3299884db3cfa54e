/*
 * Finds the products whose capacity comes closest to the wanted one and keeps the outcome together
 * with the user's choice. UpdateValidModels fills the candidates through the filter, and
 * SelectModel then rates, sorts, trims and expands them; the family and specific-model searches
 * put in their own products and go through the same ranking. FSpeedComps holds raw pointers to
 * entries of FSelectionList, so the two have to be changed together. The recommended and the
 * selected product are kept as indices, which hold for one order of the list and are looked up
 * again when it is rearranged.
 */
#include "selections/CCCSelection.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <unordered_set>

#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitAWEF.h"
#include "compressors/CCountryAndRegion.h"
#include "compressors/CPowerCode.h"
#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "selections/CCCFilter.h"
#include "selections/USelectionContext.h"

namespace fp {

namespace {

// The best distance before any candidate is rated.
constexpr double NoCandidateDistance = 1e100;
// A single-phase unit drawing more than this (A) gives way to a three-phase unit in a cold room.
constexpr double SinglePhaseCurrentLimit = 10.0;

// Supplies other than 50 and 60 Hz give 0, psVSD and psDC among them. Admit passes that value to
// the compressor's own frequency check, and admitted products carry it as their working frequency.
int WorkingFrequencyOf(TPowerSupply Supply) {
  switch (Supply) {
  case TPowerSupply::ps50Hz: return 50;
  case TPowerSupply::ps60Hz: return 60;
  default: return 0;
  }
}

// The region name a unit's region entry stands for: a number through the region table, else the
// text itself.
std::string RegionName(const std::string& Entry) {
  // Blanks are cut first, because Admit looks the result up among the filter's region names.
  const std::string text = Trim(Entry);
  if (const std::optional<int> number = TryStrToInt(text))
    return CountryAndRegionList().CCRegionName(*number);
  return text;
}

// Main steps from 0 up: every step below the wanted capacity moves the pair up to it and the
// next step; a pair beyond the last step collapses onto the lower one.
void InterpolationPair(const TCCComponent& P, double Wanted, bool IsQe, int& Low, int& High) {
  // With step capacities 10, 20 and 30, a wanted 25 gives Low 1 and High 2, and a wanted 5 leaves
  // both at 0. A wanted 35 gives 2 and 3, and the last test brings High back to 2.
  Low = High = 0;
  const int steps = P.MainCoeffLimitsCount();
  for (int i = 0; i < steps; ++i) {
    const TCapacityStepResult* r = P.GetCapResults(i);
    // A step without a result counts as capacity 0, so a positive wanted capacity moves the pair
    // past it.
    const double capacity = r == nullptr ? 0.0 : (IsQe ? r->Qe : r->Qc);
    if (capacity < Wanted) {
      Low = i;
      High = i + 1;
    }
  }
  if (High > steps - 1)
    High = Low;
}

// A copy of a candidate that shows one of its modes.
std::unique_ptr<TCCComponent> ModeEntry(const TCCComponent& P, int ActiveResult, bool IgnoreEconomizer,
                                        bool IgnoreLiquidInjection) {
  std::unique_ptr<TCCComponent> copy = P.CreateCCCopy();
  copy->ActiveResult = ActiveResult;
  copy->IgnoreEconomizer = IgnoreEconomizer;
  copy->IgnoreLiquidInjection = IgnoreLiquidInjection;
  // As a child the entry is not expanded again by ExpandCandidates and not counted as a neighbour
  // by TrimCandidates.
  copy->ChildComp = true;
  copy->ParentComp = false;
  return copy;
}

// Whether a unit the walk-in rule applies to meets its minimum.
bool MeetsAWEF(TCondensingUnitModel& Unit) {
  TCondUnitAWEF awef;
  awef.CalculateAWEF(Unit);
  return awef.FMeetsRequirements;
}

} // namespace

// Zero when there is no result, so that callers can compare capacities without a null check of
// their own.
double ShownCapacity(const TCCComponent& AProduct, bool IsQe) {
  const TCapacityStepResult* r = AProduct.CapResult();
  if (r == nullptr)
    return 0.0;
  return IsQe ? r->Qe : r->Qc;
}

TCCCandidates::TCCCandidates(bool CondensingUnits) : FCondensingUnits(CondensingUnits) {
  // Many candidates share a refrigerant; holding it once lets PrepareCycles build one cycle for
  // them together.
  FUsedRefrigerants.SetSorted(true);
  FUsedRefrigerants.SetDuplicates(TDuplicates::dupIgnore);
}

TCCCandidates::~TCCCandidates() = default;

TCCComponent* TCCCandidates::Recommended() const {
  // Covers -1, the mark for no recommendation, as well as an index beyond a list that has become
  // shorter.
  if (FRecommendedIdx < 0 || FRecommendedIdx >= FSelectionList.Count())
    return nullptr;
  return &FSelectionList[FRecommendedIdx];
}

void TCCCandidates::ClearCandidates() {
  // The pointers go before the entries they point to. The family tree and the code numbers are
  // left standing, so a family can be ranked after a search without scanning the database again;
  // Clear drops those as well.
  FSpeedComps.clear();
  FSelectionList.Clear();
  FUsedRefrigerants.Clear();
  FCycles.clear();
  FHasExpandable = FHasEconomizer = FHasLiquidInjection = false;
  FRecommendedIdx = -1;
}

void TCCCandidates::Clear() {
  ClearCandidates();
  FValidModelsTree.clear();
  FCodeNumbers.clear();
}

void TCCCandidates::AssignCandidates(const TCCCandidates& AOther) {
  if (&AOther == this)
    return;
  Clear();
  // Just the entries and the recommendation are taken over. The speed list, the noted
  // refrigerants, the cycles and the family tree stay empty, so the copy can be shown, but a new
  // ranking needs its candidates added afresh: PrepareCycles builds cycles from the noted
  // refrigerants.
  FSelectionList.Assign(AOther.FSelectionList);
  FRecommendedIdx = AOther.FRecommendedIdx;
  RecomputeFlags();
}

// A chain of tests in which the first failure rejects the product. An empty string list in the
// filter switches its test off, whereas an empty set of applications or compressor types rejects
// whatever is tested against it. A filter or product of the wrong kind for this list is rejected
// too.
bool TCCCandidates::Admit(const TCCComponent& P, const TCCFilter& F, bool FromVSDList, int WorkingFrequency) const {
  const ISelectionContext& context = SelectionContext();
  if (P.NeedPassword && !P.ValidUserNameAndPassword(context.UserName(), context.Password()))
    return false;
  if (FCondensingUnits) {
    const auto* unitP = dynamic_cast<const TCondensingUnitModel*>(&P);
    const auto* filterP = dynamic_cast<const TCCCondensingUnitFilter*>(&F);
    if (unitP == nullptr || filterP == nullptr)
      return false;
    const TCondensingUnitModel& unit = *unitP;
    const TCCCondensingUnitFilter& filter = *filterP;
    // Tested when both sides name regions: a unit without region entries passes whatever the
    // filter asks for. One matching region is enough.
    if (!unit.Regions().Empty() && !filter.FRegions.Empty()) {
      bool inRegion = false;
      for (const std::string& entry : unit.Regions())
        inRegion = inRegion || filter.FRegions.Contains(RegionName(entry));
      if (!inRegion)
        return false;
    }
    // One shared application suffices: a unit for caCondUnitMT and caCondUnitLT passes a filter
    // that holds just caCondUnitLT.
    if ((unit.Applications.Bits() & filter.FCondApplications.Bits()) == 0)
      return false;
    if (unit.ProductStatus == TProductStatus::psDiscontinued && !F.FDiscontinued)
      return false;
    if (!filter.FRanges.Empty() && !filter.FRanges.Contains(unit.Range))
      return false;
    if (!filter.FVersions.Empty() && !filter.FVersions.Contains(unit.Version))
      return false;
    if (!F.FRefrigerants.Empty() && !F.FRefrigerants.Contains(unit.Refrigerant))
      return false;
  } else {
    const auto* compressor = dynamic_cast<const TCompressorModel*>(&P);
    const auto* filter = dynamic_cast<const TCCCompressorFilter*>(&F);
    if (compressor == nullptr || filter == nullptr)
      return false;
    // A compressor without a country list is open to all countries, and a global session does not
    // test countries.
    if (!P.Countries().Empty() && !context.CountryGlobal() && !P.Countries().Contains(context.CountryCode()))
      return false;
    if ((compressor->Applications.Bits() & filter->FCompApplications.Bits()) == 0)
      return false;
    if (!F.FCompressorTypes.Contains(P.CompressorType))
      return false;
    // Selectable speed is looked up as fixed speed: such a compressor passes with ccFixedSpeed in
    // the filter and is rejected when the filter holds ccVariableSpeed alone.
    const TCapacityControl control = P.CapacityControl == TCapacityControl::ccSelectableSpeed
                                         ? TCapacityControl::ccFixedSpeed
                                         : P.CapacityControl;
    if (!F.GetCapacityControls(P.CompressorType).Contains(control))
      return false;
    if (P.Manifold() && !F.FManifold)
      return false;
    if (P.ProductStatus == TProductStatus::psDiscontinued && !F.FDiscontinued)
      return false;
    if (!F.FRefrigerants.Empty() && !F.FRefrigerants.Contains(P.Refrigerant))
      return false;
  }
  if (F.FPowerCodes.Count() > 0 && !F.FPowerCodes.DLLPExists(P.DLLP))
    return false;
  // Concerns the products of the variable-speed list under a DC supply: a DLLP of 18 is rejected,
  // 19 goes on to the next test.
  if (F.FPowerSupply == TPowerSupply::psDC && FromVSDList && P.DLLP <= 18)
    return false;
  // Condensing units skip this test, although the frequency is still written into them on
  // admission.
  if (!FCondensingUnits && !P.ValidWorkingFrequency(WorkingFrequency))
    return false;
  return true;
}

void TCCCandidates::UpdateValidModels(const TCCFilter& AFilter, const TCCPerformanceDB& ADB) {
  Clear();
  const int frequency = WorkingFrequencyOf(AFilter.FPowerSupply);
  // An admitted product goes to up to three places: the list of its family, the code-number map
  // for condensing units, and the candidates, where a copy is entered. The map points at the
  // database's own products, so they have to outlive it.
  auto scan = [&](TCCProductList& List, bool FromVSDList, bool SpeedCandidates) {
    for (int i = 0; i < List.Count(); ++i) {
      TCCComponent& product = List[i];
      if (!Admit(product, AFilter, FromVSDList, frequency))
        continue;
      // Written into the database's product before AddCandidate copies it, so that the copy is
      // made from a product set to this filter's frequency.
      product.WorkingFrequency = frequency;
      auto& family = FValidModelsTree[product.ProductFamily()];
      if (!family)
        family = std::make_unique<TCCProductList>(false);
      family->Add(product);
      // The refrigerant is part of the key, which keeps a code number used with two refrigerants
      // apart as two entries.
      if (FCondensingUnits)
        for (const std::string& code : product.CodeNumbers())
          FCodeNumbers.emplace(code + ", " + product.Refrigerant, &product);
      AddCandidate(product, SpeedCandidates);
    }
  };
  // The variable-speed list is scanned once, also when it is the filter's own supply list.
  const bool supplyIsVSD = AFilter.FPowerSupply == TPowerSupply::psVSD;
  if (FCondensingUnits) {
    if (!supplyIsVSD)
      scan(ADB.GetCondUnits(AFilter.FPowerSupply), false, false);
    scan(ADB.GetCondUnits(TPowerSupply::psVSD), true, false);
  } else {
    const bool speed = AFilter.AllowsVariableSpeed();
    if (!supplyIsVSD)
      scan(ADB.GetCompressors(AFilter.FPowerSupply), false, false);
    // A psVSD supply scans this list even when the filter allows no variable speed. Its products
    // are then ordinary candidates and are not interpolated by RateSpeedCandidates.
    if (speed || supplyIsVSD)
      scan(ADB.GetCompressors(TPowerSupply::psVSD), true, speed);
  }
}

// The flags are only ever raised here; removing a candidate does not lower them. RecomputeFlags
// does that from the entries that remain.
void TCCCandidates::NoteProduct(const TCCComponent& P) {
  FUsedRefrigerants.Add(P.Refrigerant);
  FHasEconomizer = FHasEconomizer || P.Economizer;
  FHasLiquidInjection = FHasLiquidInjection || P.LiquidInjection;
  FHasExpandable = FHasExpandable || P.Economizer || P.LiquidInjection || P.HasVarSelSpeed();
}

void TCCCandidates::AddCandidate(const TCCComponent& AProduct, bool SpeedCandidate) {
  std::unique_ptr<TCCComponent> copy = AProduct.CreateCCCopy();
  copy->ParentComp = false;
  copy->ChildComp = false;
  // Taken before the move leaves copy empty. The object itself stays where it is, so the pointer
  // can also serve in FSpeedComps.
  TCCComponent* entry = copy.get();
  FSelectionList.Add(std::move(copy));
  NoteProduct(*entry);
  if (SpeedCandidate)
    FSpeedComps.push_back(entry);
}

void TCCCandidates::RemoveCandidate(int Index) {
  TCCComponent* entry = &FSelectionList[Index];
  // Erased before the entry is deleted, since FSpeedComps would otherwise keep a pointer to a
  // destroyed product.
  std::erase(FSpeedComps, entry);
  FSelectionList.Delete(Index);
}

void TCCCandidates::RemoveCandidatesIf(const std::function<bool(int Index, TCCComponent& AProduct)>& Gone) {
  // One at a time, each removal would move every entry behind it and search the speed list:
  // a ranking of thousands of candidates would grow with their square.
  std::vector<std::unique_ptr<TCCComponent>> products = FSelectionList.TakeProducts();
  // The removed products stay alive in the vector above until the method returns, so these
  // addresses remain valid for the search of the speed list.
  std::unordered_set<const TCCComponent*> removed;
  // Gone receives the position the entry had before the removal, which lets callers mark entries
  // in a vector first and remove them later. The kept entries stay in order; FRecommendedIdx is
  // not touched.
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (Gone(static_cast<int>(i), *products[i]))
      removed.insert(products[i].get());
    else
      FSelectionList.Add(std::move(products[i]));
  }
  if (!removed.empty())
    std::erase_if(FSpeedComps, [&](const TCCComponent* Entry) { return removed.contains(Entry); });
}

void TCCCandidates::PrepareCycles(const TOperatingConditions& AOpCond, bool CalcCycle) {
  FCycles.clear();
  for (const std::string& refrigerant : FUsedRefrigerants) {
    // A refrigerant the property service cannot compute at these conditions gets no cycle; its
    // candidates then cannot be rated and leave the list.
    try {
      auto cycle = std::make_unique<TCompressorCycle>();
      cycle->OperatingConditions().Assign(AOpCond);
      cycle->OperatingConditions().SetRefrigerant(refrigerant);
      // Condensing units are ranked without this calculation: their cycle just carries the
      // conditions and the refrigerant.
      if (CalcCycle && !cycle->CycleCalculation())
        continue;
      // Entered as the last step, so CycleOf finds no cycle for a refrigerant that failed on the
      // way.
      FCycles[refrigerant] = std::move(cycle);
    } catch (const std::exception&) {
      continue;
    }
  }
}

TCompressorCycle* TCCCandidates::CycleOf(const TCCComponent& AProduct) const {
  const auto found = FCycles.find(AProduct.Refrigerant);
  return found == FCycles.end() ? nullptr : found->second.get();
}

// Turns the different ways to fail into one answer: no cycle for the refrigerant, a reported
// numerical error, a missing result, a fault in the figures, or an exception. One bad product
// therefore cannot stop the ranking of the others.
bool TCCCandidates::CalculateCandidate(TCCComponent& AProduct) {
  TCompressorCycle* cycle = CycleOf(AProduct);
  if (cycle == nullptr)
    return false;
  try {
    TFloatGuard guard;
    bool numError = false;
    AProduct.CalculateCapacity(*cycle, numError);
    const TCapacityStepResult* r = AProduct.CapResult();
    if (numError || r == nullptr)
      return false;
    // Capacities and COP are what the searches compare, so a candidate with a fault in one of them
    // does not count as rated.
    return !guard.Faulted({r->Qe, r->Qc, r->COP});
  } catch (const std::exception&) {
    return false;
  }
}

bool TCCCandidates::RateOnce(TCCComponent& AProduct) {
  // A speed candidate was rated by RateSpeedCandidates and may have been interpolated since;
  // calculating it again would overwrite that. The mark is used up here, so the next ranking
  // starts with a fresh calculation.
  const bool calculated = AProduct.Calculated || CalculateCandidate(AProduct);
  AProduct.Calculated = false;
  return calculated;
}

// With FIncludeWarnings set, as in the family and specific-model searches, products with errors
// pass as well. Otherwise an error rejects, and warnings alone pass if the session's preference
// allows them.
bool TCCCandidates::Keep(const TCCComponent& AProduct) const {
  const bool errors = AProduct.ErrValue().Count() > 0;
  const bool warnings = AProduct.WarnValue().Count() > 0;
  if (errors && !FIncludeWarnings)
    return false;
  return !warnings || FIncludeWarnings || SelectionContext().IncludeCCWithWarnings();
}

// Rates the variable-speed candidates ahead of the others and interpolates the one that exceeds
// the wanted capacity by the least. With 20 wanted and capacities of 18, 24 and 30, the product
// with 24 is chosen and interpolated to 20; in the ranking that follows it then competes with its
// interpolated capacity.
void TCCCandidates::RateSpeedCandidates(double Wanted, bool IsQe) {
  TCCComponent* best = nullptr;
  double bestDistance = NoCandidateDistance;
  std::unordered_set<const TCCComponent*> dropped;
  for (int s = static_cast<int>(FSpeedComps.size()) - 1; s >= 0; --s) {
    TCCComponent* p = FSpeedComps[static_cast<std::size_t>(s)];
    // These stay unmarked on the list and are left to the caller's loop, which drops products
    // without a cycle and passes over those without coefficient limits.
    if (CycleOf(*p) == nullptr || p->MainCoeffLimitsCount() == 0)
      continue;
    const bool calculated = CalculateCandidate(*p);
    p->Calculated = true;
    if (!calculated || !Keep(*p)) {
      // Collected rather than removed at once, because RemoveCandidatesIf changes FSpeedComps
      // while this loop walks it by index.
      dropped.insert(p);
      continue;
    }
    const double capacity = ShownCapacity(*p, IsQe);
    // A capacity equal to the wanted one does not qualify. The loop runs backwards and the
    // comparison is strict, so of two equal distances the later entry in the list wins.
    if (capacity > Wanted && capacity - Wanted < bestDistance) {
      bestDistance = capacity - Wanted;
      best = p;
    }
  }
  if (best != nullptr) {
    int low = 0, high = 0;
    InterpolationPair(*best, Wanted, IsQe, low, high);
    best->Interpolate(Wanted, IsQe, low, high);
  }
  if (!dropped.empty())
    RemoveCandidatesIf([&](int, TCCComponent& Entry) { return dropped.contains(&Entry); });
}

void TCCCandidates::RankCandidates(const TOperatingConditions& AOpCond, bool Trim, int N, bool CalcCycle) {
  const TOneStageCapacity& stage = AOpCond.OneStage();
  const double wanted = stage.Capacity;
  // Capacities given in another way than citQe are compared with Qc. AssignOpcond therefore
  // converts a mass flow before it gets here.
  const bool isQe = stage.CapacityGivenAs == TCapacityInputType::citQe;
  // The steps build on each other: ratings need the cycles, and the speed candidates come first so
  // that the interpolated one enters the comparison below with its new capacity.
  PrepareCycles(AOpCond, CalcCycle);
  RateSpeedCandidates(wanted, isQe);

  // Held as a pointer, because removing, sorting and expanding all move entries and would make an
  // index stale.
  const TCCComponent* recommended = nullptr;
  double bestDistance = NoCandidateDistance;
  std::vector<bool> dropped(static_cast<std::size_t>(FSelectionList.Count()), false);
  for (int i = FSelectionList.Count() - 1; i >= 0; --i) {
    TCCComponent& p = FSelectionList[i];
    // A product without coefficient limits is not rated: it stays on the list but cannot be
    // recommended.
    if (p.MainCoeffLimitsCount() == 0)
      continue;
    const bool calculated = RateOnce(p);
    if (!calculated || !Keep(p)) {
      dropped[static_cast<std::size_t>(i)] = true;
      continue;
    }
    // Too small and too large count alike: with 20 wanted, 19 is preferred to 22.
    const double distance = std::abs(wanted - ShownCapacity(p, isQe));
    if (distance < bestDistance) {
      bestDistance = distance;
      recommended = &p;
    }
  }
  RemoveCandidatesIf([&](int Index, TCCComponent&) { return dropped[static_cast<std::size_t>(Index)]; });
  if (isQe)
    FSelectionList.SortCoolingCap();
  else
    FSelectionList.SortHeatingCap();
  // When nothing could be rated the pointer is null; TrimCandidates checks the index it is left
  // with.
  FRecommendedIdx = FSelectionList.IndexOf(recommended);
  // Trimmed before the modes are expanded: the same main entries stay (trimming counts only
  // them) and only the products shown are copied into mode entries.
  if (Trim)
    TrimCandidates(N);
  if (FHasExpandable) {
    ExpandCandidates(wanted, isQe);
    // Mode entries inserted ahead of the recommended product have pushed it back, so its position
    // is looked up again.
    FRecommendedIdx = FSelectionList.IndexOf(recommended);
  }
}

void TCCCandidates::ExpandCandidates(double Wanted, bool IsQe) {
  // The list is rebuilt in one pass with the mode entries after their products: inserting them
  // one by one would move every entry behind each.
  std::vector<std::unique_ptr<TCCComponent>> products = FSelectionList.TakeProducts();
  std::vector<std::unique_ptr<TCCComponent>> modes;
  for (std::unique_ptr<TCCComponent>& product : products) {
    TCCComponent& p = *product;
    // The vector is reused, and after the moves at the end of the loop it still holds emptied
    // pointers, which must not reach the list.
    modes.clear();
    if (p.ChildComp) {
      // A mode entry already there stays as it is.
    } else if (p.Economizer) {
      // A product with both economizer and liquid injection becomes three entries: itself showing
      // the economizer, a child with liquid injection, and a child with neither. Without liquid
      // injection there are two.
      p.ActiveResult = ActiveResultEconomizer;
      p.IgnoreLiquidInjection = true;
      p.ParentComp = true;
      if (p.LiquidInjection)
        modes.push_back(ModeEntry(p, ActiveResultLiquidInjection, true, false));
      modes.push_back(ModeEntry(p, 0, true, true));
    } else if (p.LiquidInjection) {
      // Two entries: the product itself with liquid injection, then a child without it.
      p.ActiveResult = ActiveResultLiquidInjection;
      p.ParentComp = true;
      p.IgnoreEconomizer = true;
      modes.push_back(ModeEntry(p, 0, true, true));
    } else if (p.HasVarSelSpeed()) {
      // One child per step, so three steps give four entries with the parent. They are copied
      // before Interpolate works on the parent, so that they show the steps themselves.
      const int steps = p.MainCoeffLimitsCount();
      for (int s = 0; s < steps; ++s)
        modes.push_back(ModeEntry(p, s, p.IgnoreEconomizer, p.IgnoreLiquidInjection));
      p.ParentComp = true;
      int low = 0, high = 0;
      InterpolationPair(p, Wanted, IsQe, low, high);
      p.Interpolate(Wanted, IsQe, low, high);
    }
    FSelectionList.Add(std::move(product));
    for (std::unique_ptr<TCCComponent>& mode : modes)
      FSelectionList.Add(std::move(mode));
  }
}

void TCCCandidates::TrimCandidates(int N) {
  // A list without a recommendation has no middle to trim around.
  if (FRecommendedIdx < 0 || FRecommendedIdx >= FSelectionList.Count())
    return;
  // N counts the main entries kept on each side of the recommended one. With ten main entries, the
  // recommended one at 5 and N = 2, first becomes 3 and cut 8; five entries remain and the
  // recommended one moves to 2. Near an end of the list that side is simply shorter, and a
  // negative N counts as 0.
  const int keep = std::max(N, 0);
  int first = FRecommendedIdx;
  int mains = 0;
  for (int i = FRecommendedIdx - 1; i >= 0; --i) {
    // Mode entries pass uncounted. Since first moves on main entries alone, the kept range cannot
    // begin with children cut off from their product.
    if (FSelectionList[i].ChildComp)
      continue;
    if (mains == keep)
      break;
    ++mains;
    first = i;
  }
  int cut = FSelectionList.Count();
  mains = 0;
  for (int i = FRecommendedIdx + 1; i < FSelectionList.Count(); ++i) {
    if (FSelectionList[i].ChildComp)
      continue;
    if (mains == keep) {
      cut = i;
      break;
    }
    ++mains;
  }
  RemoveCandidatesIf([&](int Index, TCCComponent&) { return Index < first || Index >= cut; });
  FRecommendedIdx -= first;
  // Products that raised a flag may just have gone. RankCandidates tests FHasExpandable after this
  // and can then skip the expansion.
  RecomputeFlags();
}

void TCCCandidates::RecomputeFlags() {
  FHasExpandable = FHasEconomizer = FHasLiquidInjection = false;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    const TCCComponent& p = FSelectionList[i];
    FHasEconomizer = FHasEconomizer || p.Economizer;
    FHasLiquidInjection = FHasLiquidInjection || p.LiquidInjection;
    FHasExpandable = FHasExpandable || p.Economizer || p.LiquidInjection || p.HasVarSelSpeed();
  }
}

// Chooses the unit with the best COP inside a capacity window instead of the nearest capacity.
// With 10 wanted and factors 0.9 and 1.2, capacities from 9 to 12 qualify, both ends included. The
// wanted value is compared with Qe, so the conditions have to give a cooling capacity.
void TCCCandidates::SelectColdRoomCU(const TOperatingConditions& AOpCond, double MinLimFac, double MaxLimFac) {
  FIncludeWarnings = false;
  // Reset at the start, so that the early return for an empty list leaves no recommendation
  // behind.
  FRecommendedIdx = -1;
  const double wanted = AOpCond.OneStage().Capacity;
  PrepareCycles(AOpCond, false);
  RateSpeedCandidates(wanted, true);
  std::vector<bool> outside(static_cast<std::size_t>(FSelectionList.Count()), false);
  for (int i = FSelectionList.Count() - 1; i >= 0; --i) {
    TCCComponent& p = FSelectionList[i];
    if (p.MainCoeffLimitsCount() == 0)
      continue;
    const bool calculated = RateOnce(p);
    const double capacity = ShownCapacity(p, true);
    // Stricter than Keep: a warning rejects the unit here whatever the session's preference is.
    if (!calculated || p.ErrValue().Count() > 0 || p.WarnValue().Count() > 0 || capacity < MinLimFac * wanted ||
        capacity > MaxLimFac * wanted)
      outside[static_cast<std::size_t>(i)] = true;
  }
  RemoveCandidatesIf([&](int Index, TCCComponent&) { return outside[static_cast<std::size_t>(Index)]; });
  if (FSelectionList.Count() == 0)
    return;
  FSelectionList.SortCoolingCap();
  if (FHasExpandable)
    ExpandCandidates(wanted, true);
  // One unit with more than one phase on the list is enough to drop the single-phase units above
  // the current limit. Without such a unit they stay, and a unit drawing exactly 10 A stays in
  // either case. A product without a power code takes no part.
  bool threePhase = false;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    const TPowerCode* code = FSelectionList[i].PowerCode;
    threePhase = threePhase || (code != nullptr && code->Phases > 1);
  }
  if (threePhase)
    RemoveCandidatesIf([](int, TCCComponent& P) {
      return P.PowerCode != nullptr && P.PowerCode->Phases == 1 && P.I_tot() > SinglePhaseCurrentLimit;
    });
  double bestCOP = 0.0;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    // The mode entries of an expanded product (its speed steps) were not held to the capacity
    // window: a low speed step has the best COP but not the capacity the room needs.
    const double capacity = ShownCapacity(FSelectionList[i], true);
    // Such an entry remains on the list for display but cannot be recommended.
    if (capacity < MinLimFac * wanted || capacity > MaxLimFac * wanted)
      continue;
    const TCapacityStepResult* r = FSelectionList[i].CapResult();
    const double cop = r == nullptr ? 0.0 : r->COP;
    // The first entry inside the window is taken even with a COP of 0, which would not exceed the
    // starting value. On equal COP the earlier entry stays.
    if (FRecommendedIdx < 0 || cop > bestCOP) {
      FRecommendedIdx = i;
      bestCOP = cop;
    }
  }
}

// Removes units that fall under the rule and miss its minimum. Products the rule does not apply to
// stay, which is the difference from OnlyAWEFUnits.
void TCCCandidates::RemoveInvalidAWEFUnits() {
  RemoveCandidatesIf([](int, TCCComponent& P) {
    auto* unit = dynamic_cast<TCondensingUnitModel*>(&P);
    return unit != nullptr && IsAWEFApplicable(*unit) && !MeetsAWEF(*unit);
  });
}

void TCCCandidates::OnlyAWEFUnits() {
  RemoveCandidatesIf([](int, TCCComponent& P) {
    auto* unit = dynamic_cast<TCondensingUnitModel*>(&P);
    if (unit != nullptr && IsAWEFApplicable(*unit))
      return !MeetsAWEF(*unit);
    // Reached by products the rule does not apply to. Of these, units for low temperature or
    // universal use stay; the others go, including a product that is no condensing unit.
    const bool lowTemperature =
        unit != nullptr && (unit->Applications.Contains(TCondApplication::caCondUnitLT) ||
                            unit->Applications.Contains(TCondApplication::caCondUnitUniversal));
    return !lowTemperature;
  });
}

// ---- the selection ----

namespace {

constexpr int DefaultModelsToShow = 21;
// Part of the stored keys: with another prefix, filters already saved would not be found and would
// load as defaults.
constexpr std::string_view FilterPrefix = "CompressorFilter_";

// Kinds other than skCompressor count as condensing units, so a new kind is treated as one unless
// it is excluded here.
bool IsCondensingUnitKind(TSelectionKind Kind) { return Kind != TSelectionKind::skCompressor; }

} // namespace

TCCSelection::TCCSelection(TSelectionKind ASelectionKind)
    : TFrostplannerSelection(ASelectionKind), FCandidates(IsCondensingUnitKind(ASelectionKind)) {
  // The kind sets both the candidates' mode and the class of the filter. They have to agree,
  // because Admit casts the filter to the class its mode expects and rejects the product if the
  // cast fails.
  const bool units = IsCondensingUnitKind(ASelectionKind);
  if (units)
    FCCFilter = std::make_unique<TCCCondensingUnitFilter>();
  else
    FCCFilter = std::make_unique<TCCCompressorFilter>();
  // Without a session (a project read by a tool) the factory defaults stand in for the preferences.
  if (HasSelectionContext()) {
    const ISelectionContext& context = SelectionContext();
    if (units)
      FCCFilter->Assign(context.CondensingUnitFilter());
    else
      FCCFilter->Assign(context.CompressorFilter());
    FNumModelsToShow = context.NumModelsToShow();
    FShowAll = context.ShowAll();
  } else {
    // A newly built filter has an undefined supply, so it needs this call before it can be used
    // for a search.
    FCCFilter->SetDefaultValues();
  }
}

TCCSelection::~TCCSelection() = default;

void TCCSelection::Assign(const TFrostplannerSelection& ASelection) {
  if (&ASelection == this)
    return;
  TFrostplannerSelection::Assign(ASelection);
  const auto* source = dynamic_cast<const TCCSelection*>(&ASelection);
  if (source == nullptr)
    return;
  // The ID is asked for rather than copied from the field, since a source with a built list
  // answers with its currently selected product.
  FSelectedComponentID = source->SelectedIDToKeep();
  FCCFilter->Assign(*source->FCCFilter);
  AssignOpcond(*source);
  FCandidates.AssignCandidates(source->FCandidates);
  // Written directly, after the candidates it refers to: SetSelectedIdx would put the selected
  // product's refrigerant into the conditions just copied.
  FSelectedIdx = source->FSelectedIdx;
  FNumModelsToShow = source->FNumModelsToShow;
  FShowAll = source->FShowAll;
  FTeAsPressure = source->FTeAsPressure;
  FTcAsPressure = source->FTcAsPressure;
  FPerformanceStepTe = source->FPerformanceStepTe;
  FPerformanceStepTc = source->FPerformanceStepTc;
  FPerformanceStepTeTyped = source->FPerformanceStepTeTyped;
  FPerformanceStepTcTyped = source->FPerformanceStepTcTyped;
  FPartsChoice = source->FPartsChoice;
}

std::unique_ptr<TFrostplannerSelection> TCCSelection::CreateCopy() const {
  auto copy = std::make_unique<TCCSelection>(SelectionKind());
  copy->Assign(*this);
  return copy;
}

void TCCSelection::AssignOpcond(const TFrostplannerSelection& ASelection, bool IgnoreFlooded) {
  if (&ASelection == this)
    return;
  AssignOpCond(ASelection.OperatingConditions(), IgnoreFlooded);
  // Another compressor or condensing-unit selection also hands over its filter and display
  // settings, and its capacity is taken as it was given. The conversion below is for other kinds
  // of selection.
  if (const auto* source = dynamic_cast<const TCCSelection*>(&ASelection)) {
    FNumModelsToShow = source->FNumModelsToShow;
    FShowAll = source->FShowAll;
    FCCFilter->Assign(*source->FCCFilter);
    return;
  }
  TOneStageCapacity& stage = OperatingConditions().OneStage();
  // Two inputs need converting: a mass flow for either kind of product, and a heating capacity
  // when the target holds condensing units.
  const bool mass = stage.CapacityGivenAs == TCapacityInputType::citMdotLine;
  const bool heat = stage.CapacityGivenAs == TCapacityInputType::citQc && IsCondensingUnitKind(SelectionKind());
  if (!mass && !heat)
    return;
  // The source's cooling capacity at its conditions. A mass flow belongs to the source's line;
  // the suction line carries the evaporator's flow.
  TRefrigerationSystem system;
  // The calculation runs on a system of its own, so that this selection's conditions are not
  // changed by it.
  system.OperatingConditions().Assign(ASelection.OperatingConditions());
  try {
    system.CycleCalculation(TLineType::ltSuctionLine, nullptr, -1.0);
  } catch (const std::exception&) {
    // On failure the capacity stays as it was assigned, in the way the source gave it.
    return;
  }
  if (!IsDefined(system.Qe()) || !std::isfinite(system.Qe()))
    return;
  // Kind and value change together; one without the other would label the old number as a cooling
  // capacity.
  stage.CapacityGivenAs = TCapacityInputType::citQe;
  stage.Capacity = system.Qe();
}

void TCCSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TFrostplannerSelection::SaveToStorage(AStorage, Section);
  SaveOpCond(AStorage, Section);
  // Stored beside the index because the ID still identifies the product when a rebuilt list has
  // another order.
  AStorage.WriteString(Section, "SelectedCompressorID", SelectedIDToKeep());
  AStorage.WriteInteger(Section, "SelectedIdx", FSelectedIdx);
  AStorage.WriteInteger(Section, "NumModelsToShow", FNumModelsToShow);
  AStorage.WriteBool(Section, "ShowAll", FShowAll);
  AStorage.WriteBool(Section, "TeAsPressure", FTeAsPressure);
  AStorage.WriteBool(Section, "TcAsPressure", FTcAsPressure);
  AStorage.WriteDouble(Section, "PerformanceStepTe", FPerformanceStepTe);
  AStorage.WriteDouble(Section, "PerformanceStepTc", FPerformanceStepTc);
  // Written only when typed: a selection on the program's steps is saved as it always was.
  if (FPerformanceStepTeTyped)
    AStorage.WriteBool(Section, "PerformanceStepTeTyped", true);
  if (FPerformanceStepTcTyped)
    AStorage.WriteBool(Section, "PerformanceStepTcTyped", true);
  FCCFilter->SaveToStorage(AStorage, Section, FilterPrefix);
  // Written only when picked: a selection without picks is saved as it always was.
  if (!FPartsChoice.CodeNumber.empty())
    AStorage.WriteString(Section, "ChosenCodeNumber", FPartsChoice.CodeNumber);
  if (!FPartsChoice.SpareParts.empty())
    AStorage.WriteString(Section, "SpareParts", JoinCommaText(FPartsChoice.SpareParts));
}

void TCCSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TFrostplannerSelection::LoadFromStorage(AStorage, Section);
  LoadOpCond(AStorage, Section);
  // Candidates are not stored. With the list empty, SelectedIDToKeep answers with the ID read
  // next, so saving again before a search keeps the user's choice.
  Clear();
  FSelectedComponentID = AStorage.ReadString(Section, "SelectedCompressorID", "");
  FSelectedIdx = AStorage.ReadInteger(Section, "SelectedIdx", 0);
  FNumModelsToShow = AStorage.ReadInteger(Section, "NumModelsToShow", DefaultModelsToShow);
  FShowAll = AStorage.ReadBool(Section, "ShowAll", false);
  FTeAsPressure = AStorage.ReadBool(Section, "TeAsPressure", false);
  FTcAsPressure = AStorage.ReadBool(Section, "TcAsPressure", false);
  // The steps are read before the typed marks, whose fallbacks compare them with the default step.
  FPerformanceStepTe = AStorage.ReadNumber(Section, "PerformanceStepTe", DefaultPerformanceStep);
  FPerformanceStepTc = AStorage.ReadNumber(Section, "PerformanceStepTc", DefaultPerformanceStep);
  // Earlier builds kept no mark: a step other than the default one was typed.
  FPerformanceStepTeTyped =
      AStorage.ReadBool(Section, "PerformanceStepTeTyped", FPerformanceStepTe != DefaultPerformanceStep);
  FPerformanceStepTcTyped =
      AStorage.ReadBool(Section, "PerformanceStepTcTyped", FPerformanceStepTc != DefaultPerformanceStep);
  FCCFilter->LoadFromStorage(AStorage, Section, FilterPrefix);
  FPartsChoice.CodeNumber = AStorage.ReadString(Section, "ChosenCodeNumber", "");
  const std::string parts = AStorage.ReadString(Section, "SpareParts", "");
  FPartsChoice.SpareParts = parts.empty() ? std::vector<std::string>() : SplitCommaText(parts);
}

void TCCSelection::UpdateValidModels() { UpdateValidModels(GetCCPerformanceDB()); }

void TCCSelection::UpdateValidModels(const TCCPerformanceDB& ADB) { FCandidates.UpdateValidModels(*FCCFilter, ADB); }

// Works on the candidates already present, so UpdateValidModels has to run first. Ranking removes
// products for good: after a change of conditions the list needs filling again to bring back those
// dropped or trimmed.
void TCCSelection::SelectModel() {
  FCandidates.FIncludeWarnings = false;
  // The number to show is halved into neighbours per side: 21 / 2 gives 10 below and 10 above,
  // with the recommended one 21 main entries.
  FCandidates.RankCandidates(OperatingConditions(), !FShowAll, FNumModelsToShow / 2, !IsCondensingUnitKind(SelectionKind()));
}

void TCCSelection::SelectModelFamily(const TCCProductList& AList) {
  // The family list may be one of the candidates' own lists: take the products first.
  std::vector<const TCCComponent*> products;
  for (int i = 0; i < AList.Count(); ++i)
    products.push_back(&AList[i]);
  // The family tree has to survive, as AList may be one of its lists; Clear would destroy it.
  FCandidates.ClearCandidates();
  // Products with errors or warnings then stay on the list; those that cannot be calculated still
  // leave it.
  FCandidates.FIncludeWarnings = true;
  for (const TCCComponent* product : products)
    FCandidates.AddCandidate(*product);
  FCandidates.RankCandidates(OperatingConditions(), false, 0, !IsCondensingUnitKind(SelectionKind()));
}

void TCCSelection::SelectSpecificModel(const TCCComponent& AComp) {
  // The product may be a candidate itself: copy it before the candidates go.
  const std::unique_ptr<TCCComponent> product = AComp.CreateCCCopy();
  FCandidates.ClearCandidates();
  FCandidates.FIncludeWarnings = true;
  FCandidates.AddCandidate(*product);
  // One product can still give several entries, since the ranking expands its modes. Nothing is
  // trimmed.
  FCandidates.RankCandidates(OperatingConditions(), false, 0, !IsCondensingUnitKind(SelectionKind()));
}

// The first entry with that ID, letter case ignored, becomes the selected one. Without a match the
// selection stays as it is.
void TCCSelection::SetSelectedComponent(const std::string& SelCompID) {
  for (int i = 0; i < FCandidates.Count(); ++i)
    if (SameText(FCandidates.Items(i).UniqueSelectionID(), SelCompID)) {
      SetSelectedIdx(i);
      return;
    }
}

void TCCSelection::Clear() { FCandidates.ClearCandidates(); }

std::string TCCSelection::SelectedIDToKeep() const {
  // With candidates present but none selected, the answer is empty, so an ID from an earlier list
  // is not carried on.
  if (const TCCComponent* selected = Selected())
    return selected->UniqueSelectionID();
  // Loaded or copied and not rebuilt yet: the choice read is still the user's.
  return FCandidates.Count() == 0 ? FSelectedComponentID : std::string();
}

TCCComponent* TCCSelection::Selected() const {
  // The index can outlast the list it was set for: Clear removes the candidates and leaves the
  // index alone.
  if (FSelectedIdx < 0 || FSelectedIdx >= FCandidates.Count())
    return nullptr;
  return &FCandidates.Items(FSelectedIdx);
}

void TCCCandidates::RearrangeCandidates(const std::vector<TCCComponent*>& NewOrder, const TCCComponent* ARecommended) {
  FSelectionList.Rearrange(NewOrder);
  FRecommendedIdx = FSelectionList.IndexOf(ARecommended);
}

void TCCSelection::RearrangeCandidates(const std::vector<TCCComponent*>& NewOrder, const TCCComponent* ARecommended) {
  // Fetched before the reordering, because afterwards the old index may name another product.
  const TCCComponent* selected = Selected();
  FCandidates.RearrangeCandidates(NewOrder, ARecommended);
  if (selected != nullptr)
    SetSelected(selected);
}

void TCCSelection::SetSelected(const TCCComponent* AComp) {
  SetSelectedIdx(FCandidates.SelectionList().IndexOf(AComp));
}

void TCCSelection::SetSelectedIdx(int Value) {
  // Set first, since TakeSelectedRefrigerant reads the product through this index. A value outside
  // the list is accepted: nothing is then selected and the refrigerant of the conditions stays.
  FSelectedIdx = Value;
  TakeSelectedRefrigerant();
}

void TCCSelection::TakeSelectedRefrigerant() {
  // The report and the details took it only when shown: a save before wrote the refrigerant of
  // the search, and showing the report changed the project.
  if (const TCCComponent* selected = Selected(); selected != nullptr && !selected->Refrigerant.empty())
    OperatingConditions().SetRefrigerant(selected->Refrigerant);
}

void RegisterCCSelectionClass() {
  // The factory hands the kind on to the constructor, so one registered name serves compressors
  // and condensing units alike.
  RegisterSelectionClass("TCCSelection", [](TSelectionKind Kind) { return std::make_unique<TCCSelection>(Kind); });
}

} // namespace fp
