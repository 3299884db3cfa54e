/*
 * Sorts the attributes of a code number into named categories and tidies the result for display.
 * FillGroups has to run first, because FillFromStrings addresses categories by their position and
 * checks the numbers against the count. Filling ends with a fixed chain: blank attributes go, then
 * the categories left without attributes, then the rest is sorted. Copies are deep, since the
 * lists own their items through unique_ptr.
 */
#include "selections/CCCDataCategory.h"

#include <algorithm>
#include <vector>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Stable, so entries with equal SortOrder keep the order in which they were added: orders 2, 1, 2
// put the middle entry first and leave the other two as they stood.
template <class T>
void SortBySortOrder(std::vector<std::unique_ptr<T>>& Items) {
  std::stable_sort(Items.begin(), Items.end(), [](const auto& A, const auto& B) { return A->SortOrder < B->SortOrder; });
}

} // namespace

void TAttribute::Assign(const TAttribute& AAttribute) {
  Name = AAttribute.Name;
  SortOrder = AAttribute.SortOrder;
  Value = AAttribute.Value;
}

std::unique_ptr<TAttribute> TAttribute::CreateCopy() const {
  auto copy = std::make_unique<TAttribute>();
  copy->Assign(*this);
  return copy;
}

void TAttributeList::Assign(const TAttributeList& AList) {
  // On self-assignment Clear would empty the very list the loop is to read.
  if (&AList == this)
    return;
  Clear();
  for (const auto& attribute : AList)
    Add(attribute->CreateCopy());
}

std::unique_ptr<TAttributeList> TAttributeList::CreateCopy() const {
  auto copy = std::make_unique<TAttributeList>();
  copy->Assign(*this);
  return copy;
}

int TAttributeList::IndexOfAttribute(std::string_view AName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText((*this)[i].Name, AName))
      return i;
  return -1;
}

void TAttributeList::CleanUp() {
  std::erase_if(FItems, [](const auto& A) { return Trim(A->Value).empty(); });
}

void TAttributeList::SortAttibutes() { SortBySortOrder(FItems); }

void TAttributeGroupList::SortGroups() { SortBySortOrder(FItems); }

void TCCDataCategory::Assign(const TCCDataCategory& ACategory) {
  if (&ACategory == this)
    return;
  FCategoryName = ACategory.FCategoryName;
  FAttributes.Assign(ACategory.FAttributes);
}

std::unique_ptr<TCCDataCategory> TCCDataCategory::CreateCopy() const {
  auto copy = std::make_unique<TCCDataCategory>();
  copy->Assign(*this);
  return copy;
}

void TCCDataCategoryList::FillGroups(const TAttributeGroupList& Groups) {
  for (const auto& group : Groups)
    Add(std::make_unique<TCCDataCategory>(group->Name));
}

void TCCDataCategoryList::FillFromStrings(const TStringList& Attributes, const TStringList& AttrGroups,
                                          const TStringList& AttrSortOrder) {
  // Every entry is checked and placed before the list changes, so that a data error leaves the
  // categories as they were.
  struct TPlaced {
    int Category;
    std::unique_ptr<TAttribute> Attribute;
  };
  std::vector<TPlaced> placed;
  for (int i = 0; i < Attributes.Count(); ++i) {
    // Numbers count from 1: with 3 categories, 3 passes and is stored as index 2, while 0 and 4
    // raise.
    const int number = StrToInt(AttrGroups[i]);
    if (number < 1 || number > Count())
      throw EListError("Attribute \"" + Attributes.Name(i) + "\" names category " + std::to_string(number) +
                       " of " + std::to_string(Count()));
    auto attribute = std::make_unique<TAttribute>();
    attribute->Name = Attributes.Name(i);
    attribute->Value = Attributes.ValueFromIndex(i);
    attribute->SortOrder = StrToInt(AttrSortOrder[i]);
    placed.push_back({number - 1, std::move(attribute)});
  }
  for (TPlaced& entry : placed)
    (*this)[entry.Category].Attributes().Add(std::move(entry.Attribute));
  for (const auto& category : FItems)
    category->Attributes().CleanUp();
  // Has to follow CleanUp, so that a category holding nothing but blank values goes too, and has
  // to follow the placing, because removing a category shifts the positions held in placed.
  std::erase_if(FItems, [](const auto& C) { return C->Attributes().Empty(); });
  for (const auto& category : FItems)
    category->Attributes().SortAttibutes();
}

} // namespace fp
