#pragma once
// The catalogue's reference lists beside its products: where each product family may be used
// (commercial or industrial plants, which refrigerants, which lines), the refrigerants a product
// must not be used with, the order in which families are offered, and the safety valves paired
// with their changeover valves.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "properties/CStringList.h"
#include "properties/UText.h"

namespace fp {

class TACComponent;
class TSafetyValve;
class TSVChangeoverValve;
class TSVSafetyAndChangeover;

enum class TRefrigerantUsage { ruNotAllowed, ruAllowed, ruMaybe };
template <>
struct TEnumInfo<TRefrigerantUsage> {
  static constexpr std::array<std::string_view, 3> Names{"ruNotAllowed", "ruAllowed", "ruMaybe"};
};

enum class TSVApplication { svaBoth, svaExternal, svaInternal };
template <>
struct TEnumInfo<TSVApplication> {
  static constexpr std::array<std::string_view, 3> Names{"svaBoth", "svaExternal", "svaInternal"};
};

// Where a product family may be used.
class TComponentUsage {
public:
  // Every line type allowed, no functions, no refrigerant entries.
  TComponentUsage();

  TCommercialIndustrial CommercialIndustrial = TCommercialIndustrial::ciBoth;
  std::string ProductFamily;
  TComponentFunctionList ComponentFunctions;
  // Allowed, maybe or not allowed per refrigerant name (compared without regard to case).
  std::map<std::string, TRefrigerantUsage, TCaseInsensitiveLess> RefUsage;
  bool MultiFunction = false;
  bool BuildInDesign = false;

  bool AllowedLines(TLineType LineType) const;
  void SetAllowedLines(TLineType LineType, bool Value);
  // The family's products carry code numbers of their own, which its selection offers: filter
  // driers, stop and check valves, heat exchangers as well as expansion valves.
  bool HasCodeNumber() const { return FHasCodeNumber; }
  void SetHasCodeNumber(bool Value) { FHasCodeNumber = Value; }

private:
  std::array<bool, EnumCount<TLineType>()> FAllowedLines;
  bool FHasCodeNumber = false;
};

// The usage records by family name (exact match), with the families filed as commercial and as
// industrial.
class TComponentUsageDictionary {
public:
  // Takes the record; a key already present raises EListError and leaves the dictionary as it
  // was.
  void Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value);
  // The record of Key, nothing when absent.
  const TComponentUsage* Find(std::string_view Key) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear();
  // The records in key order.
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // Whether the family is filed as commercial (industrial); names compared without regard to case.
  bool IsCommercial(std::string_view ProdFam) const;
  bool IsIndustrial(std::string_view ProdFam) const;

private:
  std::map<std::string, std::unique_ptr<TComponentUsage>, std::less<>> FItems;
  TStringList FIndustrial = SortedNames();
  TStringList FCommercial = SortedNames();

  static TStringList SortedNames();
};

// The refrigerants one product must not be used with.
struct TRefrigerantException {
  std::string ProductID;
  std::string ProductFamily;
  // Sorted, no duplicates, ";" as delimiter.
  TStringList Exceptions;
};

class TRefrigerantExceptionList {
public:
  // Appends an entry; ARNumberList is split at ";", each name trimmed, empty names dropped, and
  // the names kept sorted once each. Returns the new index.
  int AddValue(std::string_view AProductID, std::string_view AProductFamily, std::string_view ARNumberList);
  // The first entry of the product's ID and family (without regard to case) replaces the
  // product's refrigerant exceptions; without one nothing changes.
  void CopyExceptionsToComponent(TACComponent& AComponent) const;
  // False when the first entry of that product lists ARNumber; true otherwise.
  bool RefrigerantAllowed(std::string_view AProductID, std::string_view AProductFamily,
                          std::string_view ARNumber) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const TRefrigerantException& Items(int Index) const;
  void Clear() { FItems.clear(); }

private:
  const TRefrigerantException* Find(std::string_view AProductID, std::string_view AProductFamily) const;
  std::vector<TRefrigerantException> FItems;
};

// "No sort order" for a family.
inline constexpr int NoFamilySortOrder = 1073741823;

struct TDBProductFamilySortinginfo {
  std::string FamilyName;
  TACComponentFunction ComponentFunction = 0;
  int SortOrder = NoFamilySortOrder;
};

class TDBProductFamilySortinginfoList {
public:
  void Add(TDBProductFamilySortinginfo Info) { FItems.push_back(std::move(Info)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TDBProductFamilySortinginfo& operator[](int Index) const;
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  void Clear() { FItems.clear(); }
  // First record of that family (without regard to case); -1 when none.
  int IndexOfFamily(std::string_view AFamily) const;
  int IndexOfFamilyAndCompFunc(std::string_view AFamily, int ACompFunc) const;

private:
  std::vector<TDBProductFamilySortinginfo> FItems;
};

// The order in which the families of one selection type are offered. The selection types from
// stControlValve to stEjector have a list; the five valve-station module types have none.
class TDBProductFamilySorting {
public:
  // Appends a record to the list of the selection type named SelEnumStr ("stControlValve").
  // Answers false, and keeps nothing, for a name that is no selection type with a list.
  bool AddToList(std::string_view SelEnumStr, std::string_view AFamilyName, int ASortOrder, int ACompFunc);
  // The same from texts: a function code that is no integer gives 0, a sort order that is none
  // gives NoFamilySortOrder.
  bool AddToList(std::string_view SelEnumStr, std::string_view AFamilyName, std::string_view ASortOrder,
                 std::string_view ACompFunc);
  // The list of a selection type; nothing for the types without one.
  const TDBProductFamilySortinginfoList* SortingInfo(TACComponentSelectionType SelType) const;
  void Clear();
  int Count() const;
  // The sort order of the first record of that type, family (without regard to case) and
  // function code; NoFamilySortOrder when none.
  int GetSortOrder(TACComponentSelectionType SelType, int ACompFunc, std::string_view AFamily) const;
  int GetSortOrder(int ACompFunc, std::string_view AFamily) const;
  // One comma-text line per record: selection type, family, function code, sort order.
  void FillToList(TStringList& AList) const;

private:
  static constexpr int NumSortedTypes = static_cast<int>(TACComponentSelectionType::stEjector) + 1;
  std::array<TDBProductFamilySortinginfoList, NumSortedTypes> FSortingInfo;
};

// The safety valves of the catalogue (not owned).
class TDBSafetyValveList {
public:
  void Add(TSafetyValve& Valve) { FItems.push_back(&Valve); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TSafetyValve* operator[](int Index) const;
  void Clear() { FItems.clear(); }
  // First valve with that product ID (without regard to case); -1 when none.
  int IndexOfProductID(std::string_view AProductID) const;

private:
  std::vector<TSafetyValve*> FItems;
};

// A safety-valve-and-changeover product with the two catalogue valves it names (none owned;
// either valve may be missing).
struct TDBSafetyAndChangeover {
  TSVSafetyAndChangeover* SafetyAndChangeover = nullptr;
  TSafetyValve* SafetyValve = nullptr;
  TSVChangeoverValve* ChangeOver = nullptr;
};

class TDBSafetyAndChangeoverList {
public:
  void Add(const TDBSafetyAndChangeover& Item) { FItems.push_back(Item); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TDBSafetyAndChangeover& operator[](int Index) const;
  void Clear() { FItems.clear(); }
  // First combination whose own product ID equals AProductID (without regard to case); -1 when
  // none.
  int IndexOfProductID(std::string_view AProductID) const;

private:
  std::vector<TDBSafetyAndChangeover> FItems;
};

} // namespace fp
