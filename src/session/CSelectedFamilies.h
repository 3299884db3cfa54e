#pragma once
// The product families a preference set offers: per line-component group (25 groups, one per
// selection kind up to the ejectors) and per compressor group (compressors, condensing units),
// each family selected or not. The family list and the product-family frames offer only the
// selected families.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TDataStorage;
class TInfoCode;
class TPerformanceDB;
class TPreferences;

struct TACSelectedFamily {
  std::string FamilyName;
  bool Selected = true;
  bool PrefVisible = false;  // offered in the preferences dialog
  int FuncCode = 0;          // the catalogue function code under which the family was found
};

// One group: its families in catalogue order, its function codes and its texts.
class TACSelectedFamilies {
public:
  virtual ~TACSelectedFamilies() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  TACSelectedFamily& Items(int Index) { return FItems.at(static_cast<std::size_t>(Index)); }
  const TACSelectedFamily& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  void Add(TACSelectedFamily AFamily) { FItems.push_back(std::move(AFamily)); }
  // Compares Selected of the families the preferences dialog offered, position by position.
  bool IsEqual(const TACSelectedFamilies& AGroup) const;
  // Copies Selected position by position.
  void Assign(const TACSelectedFamilies& AGroup);
  bool AnySelected() const;

  // One Boolean key per family, named by the family name exactly; an absent key (a family new
  // to the catalogue) leaves the family selected.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

  std::vector<int> FComponentFunctions;
  std::string FHeader;
  std::string FTabCaption;
  bool FVisible = false;  // set by the preferences dialog; only visible groups are compared

private:
  std::vector<TACSelectedFamily> FItems;
};

// Display text of a line-component or compressor function code, for the group headers; an empty
// look-up takes the program's own display texts.
using TFunctionTextLookup = std::function<std::string(int Code)>;

// The 25 line-component groups, in the order of the selection kinds (group 4 the valve
// stations, 15 the piping, 24 the ejectors).
class TACSelectedFamiliesList {
public:
  static constexpr int NumGroups = 25;
  static constexpr int ValveStationGroup = 4;
  static constexpr int SafetyValveGroup = 6;
  static constexpr int PipingGroup = 15;

  // Every group with the catalogue's families of its codes, all selected; headers from
  // FunctionText.
  TACSelectedFamiliesList(const TPerformanceDB& Catalogue, const TFunctionTextLookup& FunctionText);
  virtual ~TACSelectedFamiliesList() = default;

  TACSelectedFamilies& GetItems(int Index) const;
  // Whether the group has anything to offer, and to which scope (ComIn 1 commercial, 2
  // industrial, 0 both): never the valve stations; always the piping, its scope from the pipe
  // standards of Current (nullptr: every standard on); the safety valves when a selected family
  // has a product the user may see (industrial); any other group when a family is selected, its
  // scope from the catalogue's usage of the selected families.
  bool HasComponents(int Index, int& ComIn, const TPreferences* Current, TPerformanceDB& Catalogue,
                     const std::function<bool(const TInfoCode&)>& ValidInfoCode) const;
  // Selects every family (ciBoth) or those the catalogue's usage files under the scope.
  void SetIndustialCommercial(TCommercialIndustrial ComIn, const TPerformanceDB& Catalogue);
  // The visible groups except the valve stations and the piping.
  bool IsEqual(const TACSelectedFamiliesList& AList) const;
  void Assign(const TACSelectedFamiliesList& AList);
  // Group i in Section + "_" + i.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

private:
  std::vector<std::unique_ptr<TACSelectedFamilies>> FGroups;
};

// The compressor and the condensing-unit group. The compressor database names no families for
// them, so both stay empty; the operations act on what is there.
class TCCSelectedFamiliesList {
public:
  static constexpr int NumGroups = 2;
  explicit TCCSelectedFamiliesList(const TFunctionTextLookup& CCFunctionText);
  virtual ~TCCSelectedFamiliesList() = default;

  TACSelectedFamilies& GetItems(int Index) const;
  // True when any family of the group is selected.
  bool HasComponents(int Index) const;
  bool IsEqual(const TCCSelectedFamiliesList& AList) const;
  void Assign(const TCCSelectedFamiliesList& AList);
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

private:
  std::vector<std::unique_ptr<TACSelectedFamilies>> FGroups;
};

} // namespace fp
