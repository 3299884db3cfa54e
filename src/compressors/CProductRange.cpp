/*
 * Builds a tree of product ranges, their versions and the users who may see each version, and
 * lists the versions a user is allowed. Adding finds or creates the entry at each level, so
 * repeated rows for one range or version end up in the same entry. Sorting moves the entries, so
 * an index returned by adding holds only until then.
 */
#include "compressors/CProductRange.h"

#include <algorithm>

#include "properties/UText.h"

namespace fp {

// One row without a user name opens the version for good; users added before or after stay stored
// but no longer matter.
void TProductVersion::AddUserID(const std::string& AUserName, const std::string& APassword) {
  if (AUserName.empty()) {
    NoIDRequired = true;
    return;
  }
  UserID.emplace(AUserName, APassword);
}

bool TProductVersion::ValidVersion(const TValidationFunc& ValidationFunc) const {
  if (NoIDRequired)
    return true;
  // Without a function no stored user can be confirmed, so a restricted version is refused.
  if (!ValidationFunc)
    return false;
  for (const auto& [user, password] : UserID)
    if (ValidationFunc(user, password))
      return true;
  return false;
}

int TProductVersionList::IndexOfVersion(std::string_view AVersion) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText((*this)[i].Version, AVersion))
      return i;
  return -1;
}

// The search ignores letter case, so the spelling added first is the one kept.
int TProductVersionList::Add(const std::string& AVersion, const std::string& AUserName, const std::string& APassword) {
  int index = IndexOfVersion(AVersion);
  if (index < 0) {
    auto version = std::make_unique<TProductVersion>();
    version->Version = AVersion;
    index = Add(std::move(version));
  }
  (*this)[index].AddUserID(AUserName, APassword);
  return index;
}

void TProductVersionList::SortVersions() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return CompareText(A->Version, B->Version) < 0; });
}

// Appends to AList without emptying it, so the caller decides whether results accumulate.
void TProductRange::FillValidVersions(TStringList& AList, const TValidationFunc& ValidationFunc) const {
  for (int i = 0; i < Versions.Count(); ++i)
    if (ValidVersion(i, ValidationFunc))
      AList.Add(Versions[i].Version);
}

int TProductRangeList::IndexOfRange(std::string_view ARange) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText((*this)[i].Range, ARange))
      return i;
  return -1;
}

int TProductRangeList::Add(const std::string& ARange, const std::string& AVersion, const std::string& AUserName,
                           const std::string& APassword) {
  int index = IndexOfRange(ARange);
  if (index < 0) {
    auto range = std::make_unique<TProductRange>();
    range->Range = ARange;
    index = Add(std::move(range));
  }
  (*this)[index].Versions.Add(AVersion, AUserName, APassword);
  return index;
}

void TProductRangeList::SortRange() {
  // SortOrder decides first, then the shorter name: with equal SortOrder "XY" comes before "ABC".
  // Names of equal length keep the order they were added in, thanks to the stable sort.
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& A, const auto& B) {
    if (A->SortOrder != B->SortOrder)
      return A->SortOrder < B->SortOrder;
    return A->Range.size() < B->Range.size();
  });
  for (const auto& range : FItems)
    range->Versions.SortVersions();
}

int CompareTextLength(const TStringList& AList, int Index1, int Index2) {
  // The sizes are unsigned, so they are compared rather than subtracted: 2 minus 3 would wrap to a
  // huge positive number.
  const std::size_t a = AList[Index1].size(), b = AList[Index2].size();
  return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace fp
