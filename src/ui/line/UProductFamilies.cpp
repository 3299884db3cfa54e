/*
 * Filters product families and predefined valve stations down to what a line can offer, and words
 * the reasons for refusals. FillOfferedFamilies drives the family path: it fills the list, strips
 * refused entries while collecting reasons, and sorts the rest; NoFamilyMessage then words those
 * reasons. The valve-station functions are separate checks against the catalogue and the
 * preference set. No state is kept between calls, so results depend on the arguments and on the
 * current translation.
 */
#include "ui/line/UProductFamilies.h"

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "model/CFrostplannerComponent.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"

namespace fp {

namespace {

// The product family of a whole valve station.
constexpr std::string_view ValveStationFamily = "QVZ";

} // namespace

std::vector<std::string> RemoveUnavailableFamilies(TFamilyList& List, const TFamilyValidator& Valid) {
  std::vector<std::string> reasons;
  // Going backwards keeps the index valid, since deleting entry i shifts only entries already
  // visited. The reasons therefore come out reversed: if A, B and C are all refused, C's reason is
  // first.
  for (int i = List.Count() - 1; i >= 0; --i) {
    const TFamilyListItem& item = List.Items(i);
    std::string why;
    // The first matching test wins, so a family that is both unselected and not allowed in the
    // line reports only the missing selection. Valid is asked last, for families that passed the
    // other three tests.
    if (!item.FSelected)
      why = tr("not included in list of available components (see Preferences menu)");
    else if (!item.FAllowedInLine)
      why = tr("not allowed in selected line");
    else if (item.FRefUsage == TRefrigerantUsage::ruNotAllowed)
      why = tr("not allowed with selected refrigerant");
    else if (!Valid || Valid(item))
      continue;
    // A family hidden from the user goes without a word: the user must not learn of it.
    if (!why.empty())
      reasons.push_back(item.DisplayName() + ": " + why);
    // The reason is built before this deletion because item may refer to the entry being removed.
    List.Delete(i);
  }
  return reasons;
}

void FillOfferedFamilies(TFamilyList& List, std::vector<std::string>& Reasons, const TPreferences& Preferences,
                         TACComponentSelectionType CompSelectionType, const std::string& Refrigerant,
                         TLineType LineType, const TFamilyListServices& Services, const TFamilyValidator& Valid) {
  List.FillFamilies(Preferences, CompSelectionType, Refrigerant, LineType, Services);
  // Removal runs before sorting, so the reasons follow the order in which the list was filled, not
  // the catalogue's order. The assignment replaces anything Reasons held before.
  Reasons = RemoveUnavailableFamilies(List, Valid);
  List.SortToOrder();
}

std::string NoFamilyMessage(const std::vector<std::string>& Reasons) {
  std::string text = tr("No products matching the search criterias could be found.");
  if (!Reasons.empty()) {
    text += "\n\n" + tr("Products which cannot be selected include:");
    for (const std::string& reason : Reasons)
      text += "\n    - " + reason;
  }
  return text;
}

int FamilyIconIndex(int ComponentFunction, const std::string& DisplayText) {
  switch (ComponentFunction) {
  case 2101: case 2102: case 2601: case 2602: case 3101: case 3102:
    return 0;
  case 2201: case 2202: case 2701: case 2702: case 3201: case 3202:
    // Only this group looks at the text: code 2201 with "Bend 90" gives 1, with "Bend 45" gives 2.
    return DisplayText.find("90") != std::string::npos ? 1 : 2;
  case 2203: case 2204: case 2703: case 2704: case 3203: case 3204:
    return 3;
  case 2298: case 2299: case 2748: case 2749: case 3248: case 3249:
    return 4;
  default:
    return -1;
  }
}

std::string FamilyHeaderText(const TFamilyListItem* Item, const std::string& Refrigerant) {
  // A null Item and a family with any other usage both fall through to the general header.
  if (Item != nullptr && Item->FRefUsage == TRefrigerantUsage::ruMaybe)
    return Item->DisplayName() + ": " + tr("check usage with") + " " + Refrigerant;
  return tr("Product families");
}

// ---- valve stations ----

TValveStationUsage ValveStationRefrigerantUsage(const TPerformanceDB& Catalogue, const std::string& Refrigerant) {
  TValveStationUsage usage;
  // The captions are set before the early returns below, so they are filled in on every path.
  usage.FavoritesCaption = tr("Favorites");
  usage.QuickSelectionCaption = tr("Quick Selection");
  const TComponentUsage* record = Catalogue.GetCompUsageInfo(ValveStationFamily, 500);
  // A missing record, like a missing refrigerant entry below, leaves Allowed at true and Note
  // empty; only an explicit ruNotAllowed refuses.
  if (record == nullptr)
    return usage;
  const auto found = record->RefUsage.find(Refrigerant);
  if (found == record->RefUsage.end())
    return usage;
  switch (found->second) {
  case TRefrigerantUsage::ruAllowed:
    break;
  case TRefrigerantUsage::ruMaybe:
    usage.Note = tr("Check usage with") + " " + Refrigerant;
    break;
  case TRefrigerantUsage::ruNotAllowed:
    usage.Allowed = false;
    break;
  }
  return usage;
}

std::string ValveStationRefusedText(const std::string& Refrigerant) {
  return TrFormat("Refrigerant \"%s\" is not allowed with QVZ.", {Refrigerant});
}

bool PredefinedStationAvailable(const TQVZDBPredefined& Station, const TQVZCatalogue& Catalogue,
                                const std::function<bool(const TInfoCode& Code)>& ValidInfoCode) {
  const TTypeCode& code = Station.TypeCode();
  const TQVZDBModuleList& modules = Catalogue.QVZModules();
  // Positions count from MinModuleIndex, and the upper bound is the smaller of the code's module
  // count and MaxModuleIndex.
  for (TModuleIndex position = MinModuleIndex; position <= std::min(code.NumModules(), MaxModuleIndex); ++position) {
    const int index = modules.IndexOfModuleCodeInHouse(code.GetModuleCode(position), code.HouseName());
    if (index < 0)
      continue;
    const TACComponent* product = modules.Items(index)->ModuleComponent();
    // A station is refused at its first refused module. A module without a product, or an empty
    // ValidInfoCode, does not count against it.
    if (product != nullptr && ValidInfoCode && !ValidInfoCode(product->InfoCode()))
      return false;
  }
  return true;
}

bool ConnectionTypeIncluded(const TQVZDBPredefined& Station, const TPreferences& Preferences) {
  switch (Station.TypeCode().ConnectionType()) {
  case TQVZConnectionType::ctD: return Preferences.FSteelDINButtWeld;
  case TQVZConnectionType::ctA: return Preferences.FSteelANSIButtWeld;
  case TQVZConnectionType::ctS: return Preferences.FSteelANSISocketWeld;
  case TQVZConnectionType::ctK: return Preferences.FStainlessDINButtWeld;
  case TQVZConnectionType::ctZ: return Preferences.FCopperDINSoldering;
  case TQVZConnectionType::ctX: return Preferences.FCopperANSISoldering;
  case TQVZConnectionType::ctF: return true;
  }
  // Reached only by a value outside the cases above, which then counts as included.
  return true;
}

std::vector<const TQVZDBPredefined*> QuickSelectStations(const TQVZCatalogue& Catalogue, TLineType LineType) {
  std::vector<const TQVZDBPredefined*> stations;
  const TQVZDBPredefinedList& all = Catalogue.QVZPredefined();
  for (int i = 0; i < all.Count(); ++i) {
    const TQVZDBPredefined* station = all.Items(i);
    const std::vector<TLineType>& lines = station->QuickSelect();
    // A station listed for several line types is offered in each of them, and is added once per
    // call even if its list repeats a type.
    if (std::find(lines.begin(), lines.end(), LineType) != lines.end())
      stations.push_back(station);
  }
  // The pointers come straight from the catalogue's list, so they are usable only while the
  // catalogue keeps those entries.
  return stations;
}

} // namespace fp
