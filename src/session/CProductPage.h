#pragma once
// The product pages of the main window's new-selection tab: which pages a preference set shows
// and in which order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class TDataStorage;

// Tags of the seven pages.
inline constexpr int NumProductPages = 7;

class TProductPage {
public:
  // Visible and checked.
  TProductPage(int AIndex, std::string ACaption, int ATag);
  void Assign(const TProductPage& APage);
  std::unique_ptr<TProductPage> CreateCopy() const;
  // True when either page is invisible, else when index and checked state are equal.
  bool IsEqual(const TProductPage& APage) const;
  // Key + "_Index" (default DefaultIdx) and Key + "_Checked" (default true).
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, int DefaultIdx, std::string_view Key);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;

  int FIndex;
  bool FProdPageVisible = true;  // not stored
  bool FChecked = true;
  std::string FCaption;
  int FTag;
};

class TProductPageList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TProductPage& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  void Add(std::unique_ptr<TProductPage> APage) { FItems.push_back(std::move(APage)); }
  // nullptr when no page has the tag.
  TProductPage* GetPageFromTag(int ATag) const;
  // -1 when no page has the tag.
  int IndexOfPage(int ATag) const;
  // Invisible pages sort behind the visible ones; then the pages are ordered by index and
  // renumbered from 0.
  void SortPageIndex();
  bool IsEqual(const TProductPageList& AList) const;
  // Index and checked state by tag; pages of tags the other list lacks stay.
  void Assign(const TProductPageList& AList);
  // "ProductPage_<tag>_Index" (default the tag) and "ProductPage_<tag>_Checked" in Section.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;

private:
  std::vector<std::unique_ptr<TProductPage>> FItems;
};

} // namespace fp
