#pragma once
// The product families offered for one kind of line component: the families the current
// preference set lists for it, each enriched from the catalogue (status and access data of its
// products, refrigerant and line usage, sort order) and from the picture database (image and
// help text).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/UCatalogueLists.h"
#include "model/CInfoCode.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "properties/CStringList.h"
#include "session/CProductAccess.h"

namespace fp {

class TPerformanceDB;
class TPreferences;

// What a family list reads besides the preference set.
struct TFamilyListServices {
  TPerformanceDB* Catalogue = nullptr;  // required
  // The singular pipe or fitting kind of a function code ("Steel pipe"); empty for others. An
  // empty look-up takes the program's own texts.
  std::function<std::string(int Code)> PipeFittingText;
  // The picture database's entry of a family: false when it has none.
  std::function<bool(const std::string& FamilyName, int& ImageIndex, TStringList& HelpText)> FamilyPicture;
};

class TFamilyListItem {
public:
  // Image index -1, status empty.
  TFamilyListItem();

  // Stores the name; then the pipe or fitting kind of the function (which must be set first),
  // the catalogue's sort order and the picture and help text of the family.
  void SetFamilyName(const std::string& Value, const TFamilyListServices& Services);
  const std::string& FamilyName() const { return FFamilyName; }
  // Kind and name; in parentheses when every product is discontinued, in brackets when the
  // family is made for named customers.
  std::string DisplayName() const;
  const std::string& TranslatedName() const { return FTranslatedName; }
  // Merges one product's status and access data.
  void ProcessProductInfoCode(const TInfoCode& ACode);
  // Whether the user may be offered the family.
  bool ValidFamilyItem(const TAccessFacts& Facts) const;

  std::string FFamilyName;
  std::string FTranslatedName;
  TRefrigerantUsage FRefUsage = TRefrigerantUsage::ruMaybe;
  int FComponentFunc = 0;
  bool FSelected = false;
  bool FAllowedInLine = true;
  int FFamilyImageIdx = -1;
  TStringList FHelpText;
  TBuildInDesign FBuildInDesign = TBuildInDesign::bidNotRelevant;
  TProductFamilyStatus FProductFamilyStatus;
  std::vector<int> FFamilyUserAccessLevels;
  TStringList FFamilySpecificCustomers;
  std::vector<int> FFamilyRegions;
  TStringList FFamilySpecificCountries;
  bool FNonStandard = false;
  int FSortOrder = NoFamilySortOrder;
};

class TFamilyList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TFamilyListItem& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }

  // One item per family the preference set lists for the selection type, in its order.
  void FillFamilies(const TPreferences& Preferences, TACComponentSelectionType CompSelectionType,
                    const std::string& Refrigerant, TLineType LineType, const TFamilyListServices& Services);
  // By sort order, function, family name and translated name (names without regard to case).
  void SortToOrder();
  // Appends the item and answers its index.
  int Add(std::unique_ptr<TFamilyListItem> Item);
  // Removes and frees the item; an index outside the list raises EListError.
  void Delete(int Index);

private:
  std::vector<std::unique_ptr<TFamilyListItem>> FItems;
};

} // namespace fp
