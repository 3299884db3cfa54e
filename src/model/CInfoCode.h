#pragma once
// A product's info code: who may see the product (user access levels, the customers it was made
// for, the regions and countries it is sold in), its catalogue status and its built-in design,
// all from one catalogue text of six "-"-separated fields:
//   levels - "customers" - regions - "countries" - status - design
// The session decides from these fields whether the current user and country see the product;
// this class only parses and stores them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"

namespace fp {

enum class TBuildInDesign { bidNotRelevant, bidStraightWay, bidAngleWay, bid3Way, bid4Way };
template <>
struct TEnumInfo<TBuildInDesign> {
  static constexpr std::array<std::string_view, 5> Names{"bidNotRelevant", "bidStraightWay", "bidAngleWay", "bid3Way",
                                                         "bid4Way"};
};

// User access levels allowed to see a product.
class TUserAccesLevelList {
public:
  int Count() const { return static_cast<int>(FLevels.size()); }
  void Clear() { FLevels.clear(); }
  void Add(int Level) { FLevels.push_back(Level); }
  const std::vector<int>& Levels() const { return FLevels; }
  // Every user group sees the product: the list is empty or holds level 0.
  bool AllUsersIncluded() const;

private:
  std::vector<int> FLevels;
};

class TInfoCode {
public:
  // Access level 0, no customers, region 0, no countries, active, design not relevant.
  static constexpr std::string_view NeutralCode = "0 - \"\" - 0 - \"\" - 0 - 0";

  TInfoCode();

  const std::string& InfoCodeStr() const { return FInfoCodeStr; }
  // Stores the text and parses it. Parsing never raises: a malformed code keeps what was parsed
  // before the fault; non-numeric items of number fields are dropped; status and design keep
  // their values when their fields are absent or hold no number, and take numbers outside their
  // enumerations as given.
  void SetInfoCodeStr(std::string_view Value);

  void Assign(const TInfoCode& AInfoCode);
  // String key Key + "InfoCode".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Older files separate list items with "," instead of ";".
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  const TUserAccesLevelList& UserAccessLevels() const { return FUserAccessLevels; }
  const TStringList& SpecificCustomers() const { return FSpecificCustomers; }
  const std::vector<int>& Regions() const { return FRegions; }
  const TStringList& SpecificCountries() const { return FSpecificCountries; }
  TProductStatus ProductStatus() const { return FProductStatus; }
  void SetProductStatus(TProductStatus Value) { FProductStatus = Value; }
  TBuildInDesign BuildInDesign() const { return FBuildInDesign; }
  void SetBuildInDesign(TBuildInDesign Value) { FBuildInDesign = Value; }

private:
  void ParseInfoCode();

  TStringList FSpecificCustomers;
  TUserAccesLevelList FUserAccessLevels;
  std::vector<int> FRegions;
  TStringList FSpecificCountries;
  TProductStatus FProductStatus = TProductStatus::psActive;
  TBuildInDesign FBuildInDesign = TBuildInDesign::bidNotRelevant;
  std::string FInfoCodeStr;
};

} // namespace fp
