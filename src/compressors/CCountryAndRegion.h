#pragma once
// Products are offered by sales region, and line components and compressors are sold in
// different regions: the table maps a country (two-letter code) to its region of each kind and
// holds the region names by region number. One table serves the whole process; the session fills
// it at start-up from the system data.

#include <string>
#include <string_view>
#include <vector>

#include "model/UOwningList.h"
#include "properties/CStringList.h"

namespace fp {

struct TDBCountryAndRegion {
  std::string CountryName;          // English name
  std::string CountryAbbreviation;  // two-letter code
  std::string RegionAC;             // region of line components
  std::string RegionCC;             // region of compressors and condensing units
};

// One row of a region table.
struct TRegionRow {
  int RegionNumber = 0;
  std::string RegionName;
};

class TDBCountryAndRegionList : public TOwningList<TDBCountryAndRegion> {
public:
  // Appends one country (the rows of the country table, in table order).
  void AddCountry(std::string CountryName, std::string Abbreviation, std::string RegionAC, std::string RegionCC);
  // Replaces a region list by the rows: entry n is the name of region number n. The list is as
  // long as the largest number requires; numbers no row gives stay empty; a negative number is
  // skipped (no entry can hold it).
  void SetACRegions(const std::vector<TRegionRow>& Rows) { FillRegions(FACRegions, Rows); }
  void SetCCRegions(const std::vector<TRegionRow>& Rows) { FillRegions(FCCRegions, Rows); }
  const TStringList& ACRegions() const { return FACRegions; }
  const TStringList& CCRegions() const { return FCCRegions; }
  // Everything out (a session that loads anew, and tests).
  void ClearAll();

  // The region names of the first entry of that country code (without regard to case); empty
  // when none.
  std::string RegionAC(std::string_view Abbreviation) const;
  std::string RegionCC(std::string_view Abbreviation) const;
  // The number of the country's CC region; -1 when the country or its region name is unknown.
  int RegionCCInt(std::string_view Abbreviation) const;
  // The CC region numbers (as decimal texts) of the known countries, in input order.
  void CountriesToRegions(const TStringList& Countries, TStringList& Regions) const;
  // The name of CC region Number; empty outside the list.
  std::string CCRegionName(int Number) const;

private:
  static void FillRegions(TStringList& List, const std::vector<TRegionRow>& Rows);
  const TDBCountryAndRegion* Find(std::string_view Abbreviation) const;

  TStringList FACRegions;
  TStringList FCCRegions;
};

// The process-wide table, empty until the session fills it.
TDBCountryAndRegionList& CountryAndRegionList();

} // namespace fp
