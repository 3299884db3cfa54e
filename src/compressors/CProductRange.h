#pragma once
// Ranges and versions group condensing units; a version may be open to everybody or only to the
// users named for it, whose credentials the session checks.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/UOwningList.h"
#include "properties/CStringList.h"

namespace fp {

// The session's check of one user-name and password pair.
using TValidationFunc = std::function<bool(const std::string& UserName, const std::string& Password)>;

class TProductVersion {
public:
  // An empty user name opens the version to everybody; otherwise the pair is added unless the
  // user name is there already (the first password stays).
  void AddUserID(const std::string& AUserName, const std::string& APassword);
  // Open, or some stored pair accepted by ValidationFunc.
  bool ValidVersion(const TValidationFunc& ValidationFunc) const;

  std::string Version;
  std::map<std::string, std::string> UserID;  // user name -> password, exact keys
  bool NoIDRequired = false;
};

class TProductVersionList : public TOwningList<TProductVersion> {
public:
  // Without regard to case; -1 when absent.
  int IndexOfVersion(std::string_view AVersion) const;
  // Finds or appends the version and adds the credentials to it; returns its index.
  int Add(const std::string& AVersion, const std::string& AUserName, const std::string& APassword);
  using TOwningList<TProductVersion>::Add;
  // By version text, without regard to case.
  void SortVersions();
};

class TProductRange {
public:
  const std::string& GetVersion(int Index) const { return Versions[Index].Version; }
  int VersionCount() const { return Versions.Count(); }
  bool ValidVersion(int Index, const TValidationFunc& ValidationFunc) const {
    return Versions[Index].ValidVersion(ValidationFunc);
  }
  // Appends the text of every version the user may see, in list order.
  void FillValidVersions(TStringList& AList, const TValidationFunc& ValidationFunc) const;

  std::string Range;
  TProductVersionList Versions;
  int SortOrder = 0;
};

class TProductRangeList : public TOwningList<TProductRange> {
public:
  // Without regard to case; -1 when absent.
  int IndexOfRange(std::string_view ARange) const;
  // Finds or appends the range (sort order 0) and adds the version with its credentials.
  int Add(const std::string& ARange, const std::string& AVersion, const std::string& AUserName,
          const std::string& APassword);
  using TOwningList<TProductRange>::Add;
  // By sort order, equal orders by the length of the name (shorter first); then each range's
  // versions.
  void SortRange();
};

// Orders two entries of a string list by the length of their text, shorter first.
int CompareTextLength(const TStringList& AList, int Index1, int Index2);

} // namespace fp
