#pragma once
// Which products and product families a user is offered: the product status has to be one the
// current preference set includes, the user has to hold a public access level or be one of the
// named customers, and the product has to be sold in the region of the user's country. This is
// the program's own visibility of products and guards nothing else.

#include <string>
#include <string_view>
#include <vector>

#include "model/CInfoCode.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"

namespace fp {

// The product statuses the current preference set shows besides active products.
struct TStatusInclusion {
  bool IncludeDiscontinued = false;
  bool IncludeSamples = false;
  bool IncludeOnRequest = false;
  bool IncludeCompetitor = false;
};

// Who the user is and where: everything the rules read besides the product.
struct TAccessFacts {
  // The current preference set's statuses; nullptr while there is no current set, in which case
  // every product is allowed.
  const TStatusInclusion* Statuses = nullptr;
  std::string_view UserName;
  std::string_view Password;
  // The user chose the global country: regions are not tested.
  bool CountryGlobal = false;
  // The selected country's sales region number, -1 when unknown, and its two-letter code.
  int RegionNumAC = -1;
  std::string_view CountryCode;
};

// Access level open to everyone, and the level that admits only the named customers.
inline constexpr int AccessLevelEveryone = 0;
inline constexpr int AccessLevelCustomers = 99;
// Region number of every region, and the region of the listed countries.
inline constexpr int RegionEverywhere = 0;
inline constexpr int RegionListedCountries = 99;

// True when the pair equals the session's user name and password, ignoring the case of A-Z. An
// empty user name or password never matches: a customer entry must name a real customer.
bool ValidProductPassword(const TAccessFacts& Facts, std::string_view AUserName, std::string_view APassword);
// One customer entry "user:password"; blanks around either part are ignored; anything but
// exactly two parts matches nobody.
bool ValidProductPassword(const TAccessFacts& Facts, std::string_view AUserPassword);
// An empty level list admits everyone; level 99 admits the listed customers; otherwise level 0
// must be listed.
bool ValidUserAccess(const TAccessFacts& Facts, const std::vector<int>& Levels, const TStringList& Customers);
// Status, user and region gates for one product; IncDisc decides for discontinued products.
bool ValidInfoCode(const TAccessFacts& Facts, const TInfoCode& ACode, bool IncDisc);
// The same with the discontinued flag of the current preference set.
bool ValidInfoCode(const TAccessFacts& Facts, const TInfoCode& ACode);
// The same gates for a family from the merged data of its products. A status set of one member
// is gated like that status; an empty set or several statuses are allowed.
bool ValidProductFamily(const TAccessFacts& Facts, TProductFamilyStatus AFamilyStatus,
                        const std::vector<int>& FamilyUserAccessLevels, const TStringList& FamilySpecificCustomers,
                        const std::vector<int>& FamilyRegions, const TStringList& FamilySpecificCountries);

} // namespace fp
