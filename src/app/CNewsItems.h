#pragma once
// The news of program releases that the news dialog shows: the rows of the news database, put in
// order (newest release first, the items of one release by their own order), and the list of
// what the dialog stacks: a version band before each release and one entry per item. At start-up
// after a new build only the newest release is shown; the "News..." command shows them all.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {

// One row of the table SplashNews.
class TNewsItem {
public:
  std::string FVersion;
  std::string FHeader;
  // The item's picture in the dialog's picture list; -1 for none.
  int FImageIdx = -1;
  std::string FDetails;
  int FSortOrder = 0;
};

// Orders two items: of the same release (by its text, without regard to case) by their sort
// order, smaller first; of different releases by the release numbers, newer first.
class TNewsItemComparer {
public:
  // True when A goes before B.
  bool operator()(const TNewsItem& A, const TNewsItem& B) const;
  // <0, 0 or >0 as A goes before, beside or after B.
  static int Compare(const TNewsItem& A, const TNewsItem& B);
};

class TNewsItemList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TNewsItem& Items(int Index) { return *FItems.at(static_cast<std::size_t>(Index)); }
  const TNewsItem& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  TNewsItem& Add(std::unique_ptr<TNewsItem> Item);
  void Clear() { FItems.clear(); }
  // Stable: items the comparer cannot tell apart keep the database's order.
  void SortNews();

private:
  std::vector<std::unique_ptr<TNewsItem>> FItems;
};

// Receives the bytes of a picture (PNG) and answers its index in the dialog's picture list, or -1
// when the bytes hold no picture.
using TNewsImageSink = std::function<int(const std::vector<std::uint8_t>& Png)>;

// Reads every row of SplashNews from the news database (opened without a password) into Items.
// A missing file, a file that does not open or that lacks the table gives no items: the dialog
// then stays empty rather than failing.
void ReadNewsItems(const std::string& DBFileName, TNewsItemList& Items, const TNewsImageSink& AddImage);

// What the dialog stacks, top to bottom.
struct TNewsEntry {
  enum class TKind { nkVersion, nkItem };
  TKind Kind = TKind::nkItem;
  // The version band's caption; empty for an item.
  std::string Caption;
  // The item; nullptr for a version band.
  const TNewsItem* Item = nullptr;
};

// The bands and items of sorted news: a version band whenever the release changes; without
// ShowAll only the first (newest) release.
std::vector<TNewsEntry> NewsEntries(const TNewsItemList& SortedItems, bool ShowAll);

// "Version " + major.minor.release when the build number is above 60, else "Version " + the
// release text as stored.
std::string NewsVersionCaption(const std::string& Version);

} // namespace fp
