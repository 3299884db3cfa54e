/*
 * Turns the families one preference group lists into items ready to be shown. FillFamilies creates
 * each item, lets it look up its own kind, sort order and picture, folds the info code of each
 * catalogue product into it and then settles whether it is selected and fits the refrigerant and
 * the line. The component function has to be in the item before its name, since the name look-ups
 * use it. The access data gathered from the products is judged later, when ValidFamilyItem is
 * asked. Filling keeps the preference order; SortToOrder is a separate step.
 */
#include "session/CFamilyList.h"

#include <algorithm>
#include <string_view>

#include "catalogue/CPerformanceDB.h"
#include "model/CFrostplannerComponent.h"
#include "properties/UCatalogueText.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"

namespace fp {

namespace {

TStringList SortedNames() { return TStringList::CreateDelimited(true, ';', TDuplicates::dupIgnore); }

// Status numbers beyond the product statuses are not merged.
constexpr int MaxMergedStatus = 7;

// The shared usage record of a pipe or fitting code and whether the preferences ask for it.
struct TPipeUsage {
  const char* Record;  // nullptr: not a pipe or fitting the table knows
  bool Selected;
};

// The codes are single values, not ranges: 2250 lies in the steel range of PipeFittingMaterial but
// gets no record here. The general codes 2100 and 2200 are wanted as soon as either the DIN or the
// ANSI preference is set.
TPipeUsage PipeUsage(int Code, const TPreferences& P) {
  switch (Code) {
  case 2100: case 2200:
    return {"SteelPipeAndFitting", P.FSteelPipeDIN || P.FSteelPipeANSI};
  case 2101: case 2201: case 2203: case 2298:
    return {"SteelPipeAndFitting", P.FSteelPipeDIN};
  case 2102: case 2202: case 2204: case 2299:
    return {"SteelPipeAndFitting", P.FSteelPipeANSI};
  case 2600: case 2700: case 2601: case 2701: case 2703: case 2748:
    return {"SSTSteelPipeAndFitting", P.FStainlessPipeDIN};
  // No preference is consulted for these, so they come out unselected whatever the entry of the
  // preference group says.
  case 2602: case 2702: case 2704: case 2749:
    return {"SSTSteelPipeAndFitting", false};
  case 3100: case 3200:
    return {"CopperPipeAndFitting", P.FCopperPipeDIN || P.FCopperPipeANSI};
  case 3101: case 3201: case 3203: case 3248:
    return {"CopperPipeAndFitting", P.FCopperPipeDIN};
  case 3102: case 3202: case 3204: case 3249:
    return {"CopperPipeAndFitting", P.FCopperPipeANSI};
  default:
    return {nullptr, false};
  }
}

} // namespace

TFamilyListItem::TFamilyListItem()
    : FHelpText(), FFamilySpecificCustomers(SortedNames()), FFamilySpecificCountries(SortedNames()) {}

void TFamilyListItem::SetFamilyName(const std::string& Value, const TFamilyListServices& Services) {
  FFamilyName = Value;
  FTranslatedName.clear();
  if (FComponentFunc >= 2000 && FComponentFunc <= 3249)
    FTranslatedName = Services.PipeFittingText ? Services.PipeFittingText(FComponentFunc)
                                               : PipeFittingFunctionToString(FComponentFunc);
  FSortOrder = Services.Catalogue->ProductFamilySorting().GetSortOrder(FComponentFunc, FFamilyName);
  int image = -1;
  TStringList help;
  // Filled through locals: without a picture service, or when it answers false, the item keeps the
  // image index and help text it had.
  if (Services.FamilyPicture && Services.FamilyPicture(FFamilyName, image, help)) {
    FFamilyImageIdx = image;
    FHelpText = help;
  }
}

namespace {

// The material a pipe or fitting function is of, as the catalogue's family names begin with it
// ("Steel bends EN HP" of a steel bend); empty for other functions.
std::string_view PipeFittingMaterial(int Code) {
  if (Code >= 2000 && Code <= 2299)
    return "Steel";
  if (Code >= 2600 && Code <= 2749)
    return "Stainless";
  if (Code >= 3000 && Code <= 3249)
    return "Copper";
  return {};
}

bool HasLowerCase(std::string_view Word) {
  return std::any_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The family's name beside what its products are: a family that begins with the material and
// kind ("Steel bends EN HP", "Stahlbögen EN HD") said them again after the kind ("Stahlbogen
// Stahlbögen EN HD", and of an expander made from reducers "Stahlerweiterung
// Stahlreduzierstücke EN"); it keeps the words from its first code on ("EN HD"). A name
// without such a code is kept whole.
std::string FamilyBesideItsKind(const std::string& Family, int Code) {
  // The material is tested on the catalogue's own name, but the words are dropped from the shown
  // one. Take "Steel bends EN HP" with code 2201, shown unchanged: "Steel" matches the material,
  // "Steel" and "bends" are passed over, and "EN" at position 12 has no lower-case letter, so "EN
  // HP" is returned.
  const std::string shown = CatalogueText(Family);
  const std::string_view material = PipeFittingMaterial(Code);
  const std::size_t firstSpace = Family.find(' ');
  if (material.empty() || !SameText(std::string_view(Family).substr(0, firstSpace), material))
    return shown;
  for (std::size_t start = 0; start < shown.size();) {
    const std::size_t end = std::min(shown.find(' ', start), shown.size());
    // The first word is never taken as the code, and end > start passes over the empty word
    // between two blanks. A word of digits ends the search too, having no letter from a to z.
    if (start > 0 && end > start && !HasLowerCase(std::string_view(shown).substr(start, end - start)))
      return shown.substr(start);
    start = end + 1;
  }
  return shown;
}

} // namespace

std::string TFamilyListItem::DisplayName() const {
  const std::string family =
      FTranslatedName.empty() ? CatalogueText(FFamilyName) : FamilyBesideItsKind(FFamilyName, FComponentFunc);
  std::string name = Trim(FTranslatedName + " " + family);
  // The merged set must hold this status and nothing else: one product with another status keeps
  // the parentheses away, and so does a family without products. A name can get both marks, as in
  // "[(name)]".
  if (FProductFamilyStatus == TProductFamilyStatus{TProductStatus::psDiscontinued})
    name = "(" + name + ")";
  if (FNonStandard)
    name = "[" + name + "]";
  return name;
}

void TFamilyListItem::ProcessProductInfoCode(const TInfoCode& ACode) {
  if (static_cast<int>(ACode.ProductStatus()) <= MaxMergedStatus)
    FProductFamilyStatus.Include(ACode.ProductStatus());
  // The levels are a union over the products. An open product has to leave its own mark, or a
  // family of one open and one restricted product would look restricted to ValidFamilyItem. The
  // regions below follow the same rule.
  if (ACode.UserAccessLevels().Count() == 0)
    FFamilyUserAccessLevels.push_back(AccessLevelEveryone);
  for (int level : ACode.UserAccessLevels().Levels())
    FFamilyUserAccessLevels.push_back(level);
  for (const std::string& customer : ACode.SpecificCustomers())
    FFamilySpecificCustomers.Add(customer);
  if (ACode.Regions().empty())
    FFamilyRegions.push_back(RegionEverywhere);
  for (int region : ACode.Regions())
    FFamilyRegions.push_back(region);
  for (const std::string& country : ACode.SpecificCountries())
    FFamilySpecificCountries.Add(country);
}

bool TFamilyListItem::ValidFamilyItem(const TAccessFacts& Facts) const {
  return ValidProductFamily(Facts, FProductFamilyStatus, FFamilyUserAccessLevels, FFamilySpecificCustomers,
                            FFamilyRegions, FFamilySpecificCountries);
}

void TFamilyList::FillFamilies(const TPreferences& Preferences, TACComponentSelectionType CompSelectionType,
                               const std::string& Refrigerant, TLineType LineType,
                               const TFamilyListServices& Services) {
  FItems.clear();
  TPerformanceDB& catalogue = *Services.Catalogue;
  const TACSelectedFamilies& group =
      Preferences.FACSelectedFamiliesList->GetItems(static_cast<int>(CompSelectionType));
  const bool piping = CompSelectionType == TACComponentSelectionType::stPiping;
  const TComponentUsageDictionary& usages = catalogue.ComponentUsage();
  const bool pipeUsagesKnown = usages.Find("SteelPipeAndFitting") != nullptr ||
                               usages.Find("CopperPipeAndFitting") != nullptr ||
                               usages.Find("SSTSteelPipeAndFitting") != nullptr;
  for (int i = 0; i < group.Count(); ++i) {
    const TACSelectedFamily& entry = group.Items(i);
    auto item = std::make_unique<TFamilyListItem>();
    item->FComponentFunc = entry.FuncCode;
    item->SetFamilyName(entry.FamilyName, Services);
    item->FSelected = entry.Selected;

    // A family without catalogue products is still listed, with empty status and access data.
    if (const TACProductList* products = catalogue.Components(entry.FuncCode, entry.FamilyName)) {
      for (const auto& product : *products) {
        item->ProcessProductInfoCode(product->InfoCode());
        item->FNonStandard = item->FFamilySpecificCustomers.Count() > 0;
      }
    }

    const TComponentUsage* usage = nullptr;
    if (piping) {
      // If the catalogue knows none of the three pipe records, the choice stored in the group
      // stands. If it knows one, the preferences overrule that choice, even where the record for
      // this very code is missing.
      if (pipeUsagesKnown) {
        const TPipeUsage pipe = PipeUsage(entry.FuncCode, Preferences);
        if (pipe.Record != nullptr) {
          usage = usages.Find(pipe.Record);
          item->FSelected = pipe.Selected;
        }
      }
    } else {
      usage = usages.Find(entry.FamilyName);
    }

    if (usage != nullptr) {
      const auto found = usage->RefUsage.find(Refrigerant);
      // A refrigerant the record does not mention is undecided, not forbidden.
      item->FRefUsage = found != usage->RefUsage.end() ? found->second : TRefrigerantUsage::ruMaybe;
      item->FAllowedInLine = LineType == TLineType::ltNone || usage->AllowedLines(LineType);
    } else {
      item->FRefUsage = TRefrigerantUsage::ruMaybe;
      item->FAllowedInLine = true;
    }
    // Has to follow the usage look-up, as it overrides both of its results.
    if (CompSelectionType == TACComponentSelectionType::stWaterValve) {
      item->FAllowedInLine = true;
      item->FRefUsage = TRefrigerantUsage::ruAllowed;
    }
    FItems.push_back(std::move(item));
  }
}

int TFamilyList::Add(std::unique_ptr<TFamilyListItem> Item) {
  FItems.push_back(std::move(Item));
  return Count() - 1;
}

void TFamilyList::Delete(int Index) {
  if (Index < 0 || Index >= Count())
    throw EListError("Family list index out of bounds (" + std::to_string(Index) + ")");
  FItems.erase(FItems.begin() + Index);
}

// Only the owning pointers move, so a reference from Items stays valid, while an index returned by
// Add may then mean another item.
void TFamilyList::SortToOrder() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& A, const auto& B) {
    if (A->FSortOrder != B->FSortOrder)
      return A->FSortOrder < B->FSortOrder;
    if (A->FComponentFunc != B->FComponentFunc)
      return A->FComponentFunc < B->FComponentFunc;
    if (const int byName = CompareText(A->FFamilyName, B->FFamilyName); byName != 0)
      return byName < 0;
    return CompareText(A->FTranslatedName, B->FTranslatedName) < 0;
  });
}

} // namespace fp
