/*
 * Keeps the product pages in display order and moves their index and checked state to and from
 * storage. Pages are matched by tag, which stays fixed, while FIndex and the position in the list
 * change with sorting. Loading only fills in FIndex, so the list keeps its old order until
 * SortPageIndex is called.
 */
#include "session/CProductPage.h"

#include <algorithm>

#include "model/CDataStorage.h"

namespace fp {

namespace {
std::string PageKey(int Tag) { return "ProductPage_" + std::to_string(Tag); }
} // namespace

TProductPage::TProductPage(int AIndex, std::string ACaption, int ATag)
    : FIndex(AIndex), FCaption(std::move(ACaption)), FTag(ATag) {}

void TProductPage::Assign(const TProductPage& APage) { *this = APage; }

std::unique_ptr<TProductPage> TProductPage::CreateCopy() const { return std::make_unique<TProductPage>(*this); }

bool TProductPage::IsEqual(const TProductPage& APage) const {
  // Visibility is tested first, so a hidden page never makes two lists differ, whatever its index
  // or checked state.
  if (!FProdPageVisible || !APage.FProdPageVisible)
    return true;
  return FIndex == APage.FIndex && FChecked == APage.FChecked;
}

void TProductPage::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, int DefaultIdx,
                                   std::string_view Key) {
  FIndex = AStorage.ReadInteger(Section, std::string(Key) + "_Index", DefaultIdx);
  FChecked = AStorage.ReadBool(Section, std::string(Key) + "_Checked", true);
}

void TProductPage::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteInteger(Section, std::string(Key) + "_Index", FIndex);
  AStorage.WriteBool(Section, std::string(Key) + "_Checked", FChecked);
}

TProductPage* TProductPageList::GetPageFromTag(int ATag) const {
  const int index = IndexOfPage(ATag);
  return index < 0 ? nullptr : FItems[static_cast<std::size_t>(index)].get();
}

// The result is the position in FItems, which matches FIndex only after sorting.
int TProductPageList::IndexOfPage(int ATag) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)]->FTag == ATag)
      return i;
  return -1;
}

void TProductPageList::SortPageIndex() {
  // Adding Count() lifts hidden pages past visible indexes of 0 to Count() - 1. With A=0 hidden,
  // B=1 and C=2, A becomes 3 and the renumbered order is B=0, C=1, A=2. The stable sort keeps
  // pages with equal indexes in their previous order.
  for (const auto& page : FItems)
    if (!page->FProdPageVisible)
      page->FIndex += Count();
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return A->FIndex < B->FIndex; });
  for (int i = 0; i < Count(); ++i)
    FItems[static_cast<std::size_t>(i)]->FIndex = i;
}

bool TProductPageList::IsEqual(const TProductPageList& AList) const {
  if (Count() != AList.Count())
    return false;
  for (const auto& page : FItems) {
    const TProductPage* other = AList.GetPageFromTag(page->FTag);
    if (other == nullptr || !page->IsEqual(*other))
      return false;
  }
  return true;
}

void TProductPageList::Assign(const TProductPageList& AList) {
  for (const auto& page : FItems)
    if (const TProductPage* other = AList.GetPageFromTag(page->FTag))
      page->Assign(*other);
}

void TProductPageList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  for (const auto& page : FItems)
    page->LoadFromStorage(AStorage, Section, page->FTag, PageKey(page->FTag));
}

void TProductPageList::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  // Writes in tag order, not display order, so reordering pages changes the stored values but not
  // the sequence of keys.
  for (int tag = 0; tag < NumProductPages; ++tag)
    if (const TProductPage* page = GetPageFromTag(tag))
      page->SaveToStorage(AStorage, Section, PageKey(tag));
}

} // namespace fp
