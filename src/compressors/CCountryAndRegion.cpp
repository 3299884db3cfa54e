/*
 * Keeps the countries in table order and two lists of region names, and turns a country code into
 * a region name or number. A country entry stores its regions as names, so the number of a CC
 * region is found by searching that name in the CC list. The countries and the CC regions must
 * therefore both be filled before a number is asked for; which comes first does not matter.
 */
#include "compressors/CCountryAndRegion.h"

#include <algorithm>

#include "properties/UText.h"

namespace fp {

void TDBCountryAndRegionList::AddCountry(std::string CountryName, std::string Abbreviation, std::string RegionAC,
                                         std::string RegionCC) {
  auto entry = std::make_unique<TDBCountryAndRegion>();
  entry->CountryName = std::move(CountryName);
  entry->CountryAbbreviation = std::move(Abbreviation);
  entry->RegionAC = std::move(RegionAC);
  entry->RegionCC = std::move(RegionCC);
  Add(std::move(entry));
}

// Rows may come in any order. Numbers 3 and 1 give four entries with 0 and 2 empty; of two rows
// with one number the later wins, and without a usable number the list stays empty.
void TDBCountryAndRegionList::FillRegions(TStringList& List, const std::vector<TRegionRow>& Rows) {
  List.Clear();
  int largest = -1;
  for (const TRegionRow& row : Rows)
    largest = std::max(largest, row.RegionNumber);
  for (int i = 0; i <= largest; ++i)
    List.Add("");
  for (const TRegionRow& row : Rows)
    if (row.RegionNumber >= 0)
      List.Put(row.RegionNumber, row.RegionName);
}

void TDBCountryAndRegionList::ClearAll() {
  Clear();
  FACRegions.Clear();
  FCCRegions.Clear();
}

const TDBCountryAndRegion* TDBCountryAndRegionList::Find(std::string_view Abbreviation) const {
  for (const auto& entry : *this)
    if (SameText(entry->CountryAbbreviation, Abbreviation))
      return entry.get();
  return nullptr;
}

std::string TDBCountryAndRegionList::RegionAC(std::string_view Abbreviation) const {
  const TDBCountryAndRegion* entry = Find(Abbreviation);
  return entry ? entry->RegionAC : std::string();
}

std::string TDBCountryAndRegionList::RegionCC(std::string_view Abbreviation) const {
  const TDBCountryAndRegion* entry = Find(Abbreviation);
  return entry ? entry->RegionCC : std::string();
}

int TDBCountryAndRegionList::RegionCCInt(std::string_view Abbreviation) const {
  const TDBCountryAndRegion* entry = Find(Abbreviation);
  // A country without a region name is in no region (the empty slots have no name either).
  if (entry == nullptr || entry->RegionCC.empty())
    return -1;
  return FCCRegions.IndexOf(entry->RegionCC);
}

// Unknown countries are dropped and two countries of one region give its number twice, so
// positions in the two lists need not match. Regions must be a different object from Countries,
// since it is emptied first.
void TDBCountryAndRegionList::CountriesToRegions(const TStringList& Countries, TStringList& Regions) const {
  Regions.Clear();
  for (const std::string& country : Countries) {
    const int region = RegionCCInt(country);
    if (region >= 0)
      Regions.Add(std::to_string(region));
  }
}

std::string TDBCountryAndRegionList::CCRegionName(int Number) const {
  return Number >= 0 && Number < FCCRegions.Count() ? FCCRegions[Number] : std::string();
}

TDBCountryAndRegionList& CountryAndRegionList() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  static TDBCountryAndRegionList list;
  return list;
}

} // namespace fp
