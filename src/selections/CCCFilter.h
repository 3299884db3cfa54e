#pragma once
// The user's choices that decide which compressors or condensing units of the compressor
// database become candidates of a selection: power supply, compressor types and capacity
// controls, applications, manifold and discontinued products, refrigerants, power codes, and for
// condensing units regions, ranges and versions. It also remembers how the user picked the
// product (by ranking the filtered candidates, within a family, a specific model or code number).
// Every compressor selection owns one; each preference set owns one of each kind.

#include <array>
#include <string>
#include <string_view>

#include "compressors/CPowerCode.h"
#include "compressors/UCompressorTypes.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"

namespace fp {

class TDataStorage;

class TCCFilter {
public:
  TCCFilter();
  virtual ~TCCFilter() = default;
  TCCFilter(const TCCFilter&) = delete;
  TCCFilter& operator=(const TCCFilter&) = delete;

  // The refrigerants, supply, types, both capacity-control sets, flags, copies of the power
  // codes, selection mode, model and type name and the code number.
  virtual void Assign(const TCCFilter& AFilter);
  // Keys Prefix + "Refrigerants", "PowerSupply" (by name under "_str"), "CompressorTypes",
  // "CapacityControlsRecip", "CapacityControlsScroll", "Manifold", "Discontinued",
  // "PowerCodes_" (the power-code list), "SelectionMode" (by name), "ModelName", "TypeName",
  // "CodeNumber"; descendants write theirs after these.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) const;
  // Absent keys give the defaults of SetDefaultValues (the refrigerants and power codes empty).
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix);
  // 50 Hz; reciprocating and scroll; fixed and variable speed for both; manifold allowed,
  // discontinued not; by filter; no names, no refrigerants. The power codes stay.
  virtual void SetDefaultValues();

  // Supply, types, both capacity-control sets, both flags and the power codes (count and texts,
  // letter case ignored) are equal; refrigerants, mode, names and applications take no part.
  bool IsEqual(const TCCFilter& AFilter) const;
  TCapacityControlSet GetCapacityControls(TCompressorType Index) const {
    return FCapacityControls[static_cast<std::size_t>(Index)];
  }
  void SetCapacityControls(TCompressorType Index, TCapacityControlSet Value) {
    FCapacityControls[static_cast<std::size_t>(Index)] = Value;
  }
  // Variable speed is allowed for reciprocating or for scroll compressors.
  bool AllowsVariableSpeed() const;

  TStringList FRefrigerants;  // empty: all
  TPowerSupply FPowerSupply = TPowerSupply::psUndefined;
  TCompressorTypeSet FCompressorTypes;
  std::array<TCapacityControlSet, 2> FCapacityControls{};
  bool FManifold = false;
  bool FDiscontinued = false;
  TPowerCodeList FPowerCodes;  // empty: all
  TCCSelectionMode FSelectionMode = TCCSelectionMode::csmFilter;
  std::string FModelName;
  std::string FTypeName;
  // The code-number entry the product was chosen by (csmSpecificCode), as the list shows it.
  std::string FCodeNumber;
};

class TCCCompressorFilter : public TCCFilter {
public:
  TCCCompressorFilter();

  // The base fields; from another compressor filter also the applications.
  void Assign(const TCCFilter& AFilter) override;
  // The base keys, then Prefix + "CompApplications".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) override;
  void SetDefaultValues() override;

  TCompApplicationSet FCompApplications;
};

class TCCCondensingUnitFilter : public TCCFilter {
public:
  TCCCondensingUnitFilter();

  // The base fields; from another condensing-unit filter also the applications, regions, ranges
  // and versions.
  void Assign(const TCCFilter& AFilter) override;
  // The base keys, then Prefix + "CondApplications", "Regions", "Ranges", "Versions".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) const override;
  // Absent region, range and version lists leave the lists as they are.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) override;
  void SetDefaultValues() override;
  // Clears the regions and, unless the session's country is the global one, adds the
  // condensing-unit region of the session's country when it has one.
  void InitRegion();

  TCondApplicationSet FCondApplications;
  TStringList FRegions;   // condensing-unit region names; empty: all
  TStringList FRanges;    // empty: all
  TStringList FVersions;  // empty: all
};

} // namespace fp
