/*
 * Decides whether a product or a product family is offered by passing it through a status gate, a
 * user gate and a region gate. ValidInfoCode feeds the gates from one product and
 * ValidProductFamily from the merged data of a family; both use the same helpers, so a rule
 * changed in a helper changes both. No state is kept here: user, country and status flags arrive
 * in TAccessFacts. Without a status set both answer true before the user and region gates are
 * reached.
 */
#include "session/CProductAccess.h"

#include <algorithm>

#include "properties/UText.h"

namespace fp {

namespace {

bool Holds(const std::vector<int>& List, int Value) {
  return std::find(List.begin(), List.end(), Value) != List.end();
}

// IncDisc replaces Statuses.IncludeDiscontinued here, so a caller can decide about discontinued
// products separately from the other flags.
bool StatusIncluded(const TStatusInclusion& Statuses, TProductStatus Status, bool IncDisc) {
  switch (Status) {
  case TProductStatus::psActive:
    return true;
  case TProductStatus::psDiscontinued:
    return IncDisc;
  case TProductStatus::psSample:
    return Statuses.IncludeSamples;
  case TProductStatus::psOnRequest:
    return Statuses.IncludeOnRequest;
  case TProductStatus::psCompetitor:
    return Statuses.IncludeCompetitor;
  }
  // A status number the program does not know yet is not a reason to hide the product.
  return true;
}

// One matching rule is enough. With Regions {3, 99}, a user of region 5 gets in only when the
// country code is among Countries; an empty code matches no entry.
bool InRegion(const TAccessFacts& Facts, const std::vector<int>& Regions, const TStringList& Countries) {
  if (Facts.CountryGlobal || Regions.empty())
    return true;
  if (Holds(Regions, RegionEverywhere))
    return true;
  if (Facts.RegionNumAC >= 0 && Holds(Regions, Facts.RegionNumAC))
    return true;
  if (Holds(Regions, RegionListedCountries) && !Facts.CountryCode.empty())
    return std::any_of(Countries.begin(), Countries.end(),
                       [&](const std::string& Code) { return SameText(Trim(Code), Facts.CountryCode); });
  return false;
}

} // namespace

bool ValidProductPassword(const TAccessFacts& Facts, std::string_view AUserName, std::string_view APassword) {
  if (AUserName.empty() || APassword.empty())
    return false;
  return SameText(AUserName, Facts.UserName) && SameText(APassword, Facts.Password);
}

bool ValidProductPassword(const TAccessFacts& Facts, std::string_view AUserPassword) {
  const std::size_t colon = AUserPassword.find(':');
  if (colon == std::string_view::npos || AUserPassword.find(':', colon + 1) != std::string_view::npos)
    return false;
  return ValidProductPassword(Facts, Trim(AUserPassword.substr(0, colon)), Trim(AUserPassword.substr(colon + 1)));
}

bool ValidUserAccess(const TAccessFacts& Facts, const std::vector<int>& Levels, const TStringList& Customers) {
  if (Levels.empty())
    return true;
  // Levels {99} admit only a matching customer, {0, 99} admit everyone, and {5} admits nobody,
  // because no other number is looked at.
  if (Holds(Levels, AccessLevelCustomers))
    for (const std::string& entry : Customers)
      if (ValidProductPassword(Facts, entry))
        return true;
  return Holds(Levels, AccessLevelEveryone);
}

bool ValidInfoCode(const TAccessFacts& Facts, const TInfoCode& ACode, bool IncDisc) {
  if (Facts.Statuses == nullptr)
    return true;
  return StatusIncluded(*Facts.Statuses, ACode.ProductStatus(), IncDisc) &&
         ValidUserAccess(Facts, ACode.UserAccessLevels().Levels(), ACode.SpecificCustomers()) &&
         InRegion(Facts, ACode.Regions(), ACode.SpecificCountries());
}

bool ValidInfoCode(const TAccessFacts& Facts, const TInfoCode& ACode) {
  return ValidInfoCode(Facts, ACode, Facts.Statuses != nullptr && Facts.Statuses->IncludeDiscontinued);
}

bool ValidProductFamily(const TAccessFacts& Facts, TProductFamilyStatus AFamilyStatus,
                        const std::vector<int>& FamilyUserAccessLevels, const TStringList& FamilySpecificCustomers,
                        const std::vector<int>& FamilyRegions, const TStringList& FamilySpecificCountries) {
  if (Facts.Statuses == nullptr)
    return true;
  const TStatusInclusion& statuses = *Facts.Statuses;
  // The family's set is compared with one-member sets. {psSample} is refused while samples are
  // off, whereas {psActive, psSample} equals none of them and goes on to the user and region
  // gates.
  for (TProductStatus status : {TProductStatus::psActive, TProductStatus::psDiscontinued, TProductStatus::psSample,
                                TProductStatus::psOnRequest, TProductStatus::psCompetitor})
    if (AFamilyStatus == TProductFamilyStatus{status} &&
        !StatusIncluded(statuses, status, statuses.IncludeDiscontinued))
      return false;
  return ValidUserAccess(Facts, FamilyUserAccessLevels, FamilySpecificCustomers) &&
         InRegion(Facts, FamilyRegions, FamilySpecificCountries);
}

} // namespace fp
