/*
 * Turns catalogue records into the plain lists the safety-valve screens offer, and answers
 * questions about a chosen entry. Entries point into the catalogue instead of copying its
 * products, so they must not be used after it is gone. The bore functions take such an entry and
 * convert the catalogue's millimetres to metres. Refrigerant questions go through the usage record
 * of a valve family, and a name is offered once at least one family accepts it.
 */
#include "ui/line/USafetyValveCatalogue.h"

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "model/CConnector.h"
#include "properties/CVarnoltRefrigerant.h"
#include "selections/UCommonFunctions.h"

namespace fp {

namespace {

// The sizes under this nominal size are instrument lines, never a relief line.
constexpr double SmallestPipeNS = 11.0;

// A valve registered for some other application alone is turned down. One that the table does not
// know passes, so a gap in the table does not hide a product.
bool OffersInternalRelief(const TPerformanceDB& Catalogue, const TSafetyValve& Valve) {
  const auto found = Catalogue.SVApplications().find(Valve.ProductID());
  return found == Catalogue.SVApplications().end() || found->second == TSVApplication::svaBoth ||
         found->second == TSVApplication::svaInternal;
}

// The bore (m) of a single valve's connector on one side, else the valve's own bore.
double ValveBore(const TSafetyValve& Valve, bool Inlet) {
  // The first connection alone decides. A connector bore of 20 mm gives 0.02 m, and a missing
  // connection or connector reference falls through to D_valve.
  const TComponentConnections& connections = Valve.ComponentConnections();
  if (!connections.Empty()) {
    const TConnectionData& end = Inlet ? connections[0].Inlet() : connections[0].Outlet();
    if (end.Reference != nullptr)
      return end.Reference->ID / 1000.0;
  }
  return Valve.D_valve() / 1000.0;
}

// Null covers both an unknown function code and a list without families, so callers need one test.
// The pointer refers to the catalogue's own list.
const TDBProductFamily* FirstFamily(const TPerformanceDB& Catalogue, int FunctionCode) {
  const TDBProductFamilyList* families = Catalogue.FamiliesInFuncCodeList(FunctionCode);
  return families == nullptr || families->Count() == 0 ? nullptr : &(*families)[0];
}

} // namespace

std::vector<TSVValveEntry> SVValveEntries(const TPerformanceDB& Catalogue, TReliefType AReliefType,
                                          const std::function<bool(const TInfoCode&)>& Visible) {
  // An empty Visible accepts every product. The test for it comes first because calling an empty
  // std::function throws.
  const auto visible = [&](const TACComponent& Product) { return !Visible || Visible(Product.InfoCode()); };
  std::vector<TSVValveEntry> entries;
  if (AReliefType == TReliefType::rtInternal) {
    const TDBSafetyValveList& valves = Catalogue.SafetyValves();
    for (int i = 0; i < valves.Count(); ++i) {
      const TSafetyValve& valve = *valves[i];
      if (OffersInternalRelief(Catalogue, valve) && visible(valve))
        entries.push_back({GetComponentDescription(valve), valve.ProductID(), &valve, nullptr, nullptr});
    }
    return entries;
  }
  const TDBSafetyAndChangeoverList& sets = Catalogue.ComboValves();
  for (int i = 0; i < sets.Count(); ++i) {
    const TDBSafetyAndChangeover& set = sets[i];
    // Records that lack the set or its safety valve are skipped before both are dereferenced
    // below. ChangeOver is not tested, so an entry can carry a null there.
    if (set.SafetyAndChangeover == nullptr || set.SafetyValve == nullptr)
      continue;
    if (visible(*set.SafetyAndChangeover) && visible(*set.SafetyValve))
      entries.push_back({GetComponentDescription(*set.SafetyAndChangeover), set.SafetyAndChangeover->ProductID(),
                         set.SafetyValve, set.SafetyAndChangeover, set.ChangeOver});
  }
  return entries;
}

std::string SVDefaultProduct(TReliefType AReliefType) {
  return AReliefType == TReliefType::rtInternal ? "SFV 20" : "SFV 15 + DSV 25";
}

double SVEntryInletDiameter(const TSVValveEntry* Entry) {
  if (Entry == nullptr)
    return 0.0;
  // The set has to be tested first: its entry holds a safety valve too, and the valve's own bore
  // would otherwise be returned in place of ID_1.
  if (Entry->Combination != nullptr)
    return Entry->Combination->ID_1() / 1000.0;
  return Entry->SafetyValve == nullptr ? 0.0 : ValveBore(*Entry->SafetyValve, true);
}

double SVEntryOutletDiameter(const TSVValveEntry* Entry) {
  if (Entry == nullptr)
    return 0.0;
  // As for the inlet, the set goes before the single valve, here with ID_2.
  if (Entry->Combination != nullptr)
    return Entry->Combination->ID_2() / 1000.0;
  return Entry->SafetyValve == nullptr ? 0.0 : ValveBore(*Entry->SafetyValve, false);
}

// Two lookups can fail, the family's record and the refrigerant within it, and the result does not
// tell which one did.
std::optional<TRefrigerantUsage> SVRefrigerantUsage(const TPerformanceDB& Catalogue, const std::string& Family,
                                                    const std::string& RNumber) {
  const TComponentUsage* usage = Catalogue.GetCompUsageInfo(Family, SVSafetyValveFunction);
  if (usage == nullptr)
    return std::nullopt;
  const auto found = usage->RefUsage.find(RNumber);
  if (found == usage->RefUsage.end())
    return std::nullopt;
  return found->second;
}

bool SVRefrigerantAllowed(const TPerformanceDB& Catalogue, const std::string& Family, const std::string& RNumber) {
  const std::optional<TRefrigerantUsage> usage = SVRefrigerantUsage(Catalogue, Family, RNumber);
  // An empty optional equals neither value, so a family without a record or without this
  // refrigerant counts as not allowed.
  return usage == TRefrigerantUsage::ruAllowed || usage == TRefrigerantUsage::ruMaybe;
}

std::vector<std::string> SVRefrigerantNames(const TVarnoltRefrigerantList& Master, const TPerformanceDB& Catalogue) {
  std::vector<std::string> families;
  const TDBSafetyValveList& valves = Catalogue.SafetyValves();
  // Collects each family name once, since many valves can share a family and the usage question
  // below is asked per family.
  for (int i = 0; i < valves.Count(); ++i)
    if (std::find(families.begin(), families.end(), valves[i]->ProductFamily()) == families.end())
      families.push_back(valves[i]->ProductFamily());
  std::vector<std::string> names;
  for (int i = 0; i < Master.Count(); ++i) {
    const TVarnoltRefrigerant& refrigerant = Master.Items(i);
    // The master list's own flag rules first: a refrigerant it does not allow is left out whatever
    // the valve families say.
    if (!refrigerant.Allowed())
      continue;
    const bool offered = std::any_of(families.begin(), families.end(), [&](const std::string& Family) {
      return SVRefrigerantAllowed(Catalogue, Family, refrigerant.RNumber());
    });
    if (offered)
      names.push_back(refrigerant.TotalName());
  }
  return names;
}

std::vector<TSVLossKind> SVLossKinds(const TPerformanceDB& Catalogue, int FunctionCode) {
  std::vector<TSVLossKind> kinds;
  const TDBProductFamily* family = FirstFamily(Catalogue, FunctionCode);
  if (family == nullptr)
    return kinds;
  for (const auto& product : family->DBProducts()) {
    // The cast gives null for a product of another kind, which is then passed over, so the result
    // can be shorter than the family.
    const auto* element = dynamic_cast<const TSVSimpleLossElement*>(product.get());
    if (element != nullptr)
      kinds.push_back({element->ProductID(), GetComponentDescription(*element), element->LossCoefficient()});
  }
  return kinds;
}

std::vector<TSVPipeSize> SVStandardPipeSizes(const TPerformanceDB& Catalogue) {
  std::vector<TSVPipeSize> sizes;
  const TDBProductFamily* family = FirstFamily(Catalogue, SVPipeSizeFunction);
  if (family == nullptr)
    return sizes;
  for (const auto& product : family->DBProducts()) {
    const auto* connector = dynamic_cast<const TConnector*>(product.get());
    // The comparison is strict, so a nominal size of exactly 11 mm is left out as well. NS_mm
    // serves for filtering and sorting, while ID is the real bore kept for the calculation.
    if (connector != nullptr && connector->NS_mm > SmallestPipeNS)
      sizes.push_back({GetConnectorDisplayName(*connector), connector->NS_mm, connector->ID});
  }
  // Stable, so connectors of equal nominal size keep their catalogue order. The direction comes
  // from CompareInletSize and must not be assumed by code that reads the list.
  std::stable_sort(sizes.begin(), sizes.end(), [](const TSVPipeSize& A, const TSVPipeSize& B) {
    return CompareInletSize(A.NS_mm, B.NS_mm) < 0;
  });
  return sizes;
}

int SVConnectionPicture(const TPerformanceDB& Catalogue, const std::string& ProductID) {
  const auto found = Catalogue.SVConnectionDiagrams().find(ProductID);
  return found == Catalogue.SVConnectionDiagrams().end() ? -1 : found->second;
}

} // namespace fp
