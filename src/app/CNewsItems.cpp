/*
 * Reads the release news from a SQLite database and turns them into the flat list that a dialog
 * stacks. ReadNewsItems fills a list in the order the rows arrive, SortNews orders it, and
 * NewsEntries walks it once. Sorting has to come first, because the walk opens a band at each
 * change of version and may stop at the second release. The entries point into the list, so it
 * must outlive them and keep its items.
 */
#include "app/CNewsItems.h"

#include <algorithm>
#include <array>

#include "model/CSQLiteConnectionHandler.h"
#include "model/UCommonTypes.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

std::array<int, 4> VersionNumbers(const std::string& Version) {
  std::array<int, 4> parts{};
  ParseVersionString(Version, parts[0], parts[1], parts[2], parts[3]);
  return parts;
}

} // namespace

int TNewsItemComparer::Compare(const TNewsItem& A, const TNewsItem& B) {
  // FSortOrder counts only within one release, so 1 goes before 2 here.
  if (SameText(A.FVersion, B.FVersion))
    return A.FSortOrder < B.FSortOrder ? -1 : (A.FSortOrder > B.FSortOrder ? 1 : 0);
  const std::array<int, 4> a = VersionNumbers(A.FVersion);
  const std::array<int, 4> b = VersionNumbers(B.FVersion);
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return a[i] > b[i] ? -1 : 1;
  return 0;
}

bool TNewsItemComparer::operator()(const TNewsItem& A, const TNewsItem& B) const { return Compare(A, B) < 0; }

TNewsItem& TNewsItemList::Add(std::unique_ptr<TNewsItem> Item) {
  FItems.push_back(std::move(Item));
  return *FItems.back();
}

void TNewsItemList::SortNews() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const std::unique_ptr<TNewsItem>& A, const std::unique_ptr<TNewsItem>& B) {
                     return TNewsItemComparer()(*A, *B);
                   });
}

void ReadNewsItems(const std::string& DBFileName, TNewsItemList& Items, const TNewsImageSink& AddImage) {
  TSQLiteConnectionHandler news(DBFileName, false, "");
  if (!news.Initialized())
    return;
  try {
    news.SetSQLText("select * from SplashNews;");
    news.OpenQuery();
    for (; news.HasData(); news.NextData()) {
      auto item = std::make_unique<TNewsItem>();
      item->FVersion = news.TextField("Version");
      // Without a picture or a sink, FImageIdx keeps its -1.
      if (!news.FieldIsNull("Image") && AddImage)
        item->FImageIdx = AddImage(news.StreamField("Image"));
      item->FHeader = news.TextField("Header");
      item->FDetails = news.TextField("Details");
      item->FSortOrder = news.FieldIsNull("SortOrder") ? 0 : news.IntField("SortOrder", 0);
      Items.Add(std::move(item));
    }
  } catch (const EFrostplannerError&) {
    // A news database without the table, its columns or with a damaged row has no news to show.
    Items.Clear();
  }
}

std::vector<TNewsEntry> NewsEntries(const TNewsItemList& SortedItems, bool ShowAll) {
  std::vector<TNewsEntry> entries;
  const std::string* headerVersion = nullptr;
  for (int i = 0; i < SortedItems.Count(); ++i) {
    const TNewsItem& item = SortedItems.Items(i);
    if (headerVersion == nullptr || !SameText(item.FVersion, *headerVersion)) {
      // The second release ends the walk; the first one's band and items are already listed.
      if (!ShowAll && headerVersion != nullptr)
        break;
      entries.push_back({TNewsEntry::TKind::nkVersion, NewsVersionCaption(item.FVersion), nullptr});
      headerVersion = &item.FVersion;
    }
    entries.push_back({TNewsEntry::TKind::nkItem, {}, &item});
  }
  return entries;
}

std::string NewsVersionCaption(const std::string& Version) {
  const std::array<int, 4> parts = VersionNumbers(Version);
  if (parts[3] > 60)
    return "Version " + std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
  return "Version " + Version;
}

} // namespace fp
