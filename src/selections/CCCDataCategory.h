#pragma once
// The technical data of a compressor or condensing-unit code number, as the code-number screen
// shows it: the attributes of the code-number database grouped into categories (electrical
// data, dimensions, sound...), empty attributes and categories dropped, both sorted.

#include <memory>
#include <string>
#include <string_view>

#include "model/UOwningList.h"
#include "properties/CStringList.h"

namespace fp {

struct TAttribute {
  std::string Name;
  int SortOrder = 0;
  std::string Value;

  void Assign(const TAttribute& AAttribute);
  std::unique_ptr<TAttribute> CreateCopy() const;
};

struct TAttributeGroup {
  std::string Name;
  int ID = 0;
  int SortOrder = 0;
};

class TAttributeList : public TOwningList<TAttribute> {
public:
  // Empties the list and appends copies of AList's attributes.
  void Assign(const TAttributeList& AList);
  std::unique_ptr<TAttributeList> CreateCopy() const;
  // The first attribute of that name, letter case ignored; -1 when none.
  int IndexOfAttribute(std::string_view AName) const;
  // Removes every attribute whose value is empty after trimming.
  void CleanUp();
  // By sort order, ascending.
  void SortAttibutes();
};

class TAttributeGroupList : public TOwningList<TAttributeGroup> {
public:
  // By sort order, ascending.
  void SortGroups();
};

class TCCDataCategory {
public:
  TCCDataCategory() = default;
  explicit TCCDataCategory(std::string_view ACatName) : FCategoryName(ACatName) {}

  // The name and copies of the attributes.
  void Assign(const TCCDataCategory& ACategory);
  std::unique_ptr<TCCDataCategory> CreateCopy() const;

  const std::string& CategoryName() const { return FCategoryName; }
  void SetCategoryName(std::string_view Value) { FCategoryName = std::string(Value); }
  TAttributeList& Attributes() { return FAttributes; }
  const TAttributeList& Attributes() const { return FAttributes; }

private:
  std::string FCategoryName;
  TAttributeList FAttributes;
};

class TCCDataCategoryList : public TOwningList<TCCDataCategory> {
public:
  // Appends one empty category per group, named after it, in the order of Groups.
  void FillGroups(const TAttributeGroupList& Groups);
  // Three lists of equal length, position by position: "name=value", the number of the
  // category (1 for the first of this list, not the group's ID) and the sort order. Each
  // attribute goes into its category; then empty attributes and categories are dropped and the
  // attributes sorted. A category number outside the list raises EListError, a sort order that
  // is no whole number EConvertError; the list is then left as it was.
  void FillFromStrings(const TStringList& Attributes, const TStringList& AttrGroups, const TStringList& AttrSortOrder);
};

} // namespace fp
