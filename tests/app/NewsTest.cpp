/*
 * Exercises the path of a news row from an SQLite file to the splash dialog. MakeNewsDB writes the
 * file, ReadNewsItems turns its rows into a TNewsItemList, SortNews orders that list, and
 * NewsEntries puts a version heading before each release. The tests of sorting and grouping skip
 * the database and build their lists with Items. The dialog tests run the whole path through
 * LoadNews and look at the resulting frames.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTextEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CNewsItems.h"
#include "app/DNewsSplashScreen.h"
#include "app/FNewsVersion.h"
#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"
#include "ui/foundation/FNews.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Version, Header and Details are pasted between single quotes in the INSERT, so their text must
// not contain one.
struct TRow {
  std::string Version;
  std::string Header;
  std::string Details;
  std::string SortOrder;  // an SQL literal: a number or NULL
  bool Picture = false;
};

// Returns a small real PNG as hex digits, the form that an SQL blob literal X'...' takes.
std::string PngHex() {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toHex().toStdString();
}

// A news database with the table SplashNews and one column more than the dialog reads.
void MakeNewsDB(const fs::path& File, const std::vector<TRow>& Rows) {
  TSQLiteConnectionHandler db(File.string(), true, "");
  db.AddSQL("CREATE TABLE SplashNews (Version TEXT, Image BLOB, Header TEXT, Details TEXT, SortOrder INTEGER, "
            "Extra TEXT);");
  // SortOrder goes in without quotes, so "NULL" becomes a real SQL null and not a text. A row
  // without a picture gets a null Image in the same way.
  for (const TRow& row : Rows)
    db.AddSQL("INSERT INTO SplashNews VALUES ('" + row.Version + "', " +
              (row.Picture ? "X'" + PngHex() + "'" : std::string("NULL")) + ", '" + row.Header + "', '" + row.Details +
              "', " + row.SortOrder + ", 'x');");
  db.ExecSQL();
}

TNewsItemList Items(const std::vector<std::pair<std::string, int>>& VersionsAndOrders) {
  TNewsItemList list;
  for (const auto& [version, order] : VersionsAndOrders) {
    auto item = std::make_unique<TNewsItem>();
    item->FVersion = version;
    item->FSortOrder = order;
    item->FHeader = version + "/" + std::to_string(order);
    list.Add(std::move(item));
  }
  return list;
}

std::vector<std::string> Headers(const TNewsItemList& List) {
  std::vector<std::string> headers;
  for (int i = 0; i < List.Count(); ++i)
    headers.push_back(List.Items(i).FHeader);
  return headers;
}

TEST(NewsItems, ReleasesSortNumericallyNewestFirstAndItemsByTheirOrder) {
  struct TCase {
    std::vector<std::pair<std::string, int>> Items;
    std::vector<std::string> Expected;
  };
  const std::vector<TCase> cases{
      {{{"2.1.2.68", 0}, {"2.1.2.267", 0}}, {"2.1.2.267/0", "2.1.2.68/0"}},
      {{{"2.9.9.300", 0}, {"2.10.0.1", 0}}, {"2.10.0.1/0", "2.9.9.300/0"}},
      {{{"2.1.2.267", 2}, {"2.1.2.267", 1}, {"2.1.2.267", 0}}, {"2.1.2.267/0", "2.1.2.267/1", "2.1.2.267/2"}},
      // The same release written in another case is one release.
      {{{"2.1.2.267b", 5}, {"2.1.2.267B", 1}}, {"2.1.2.267B/1", "2.1.2.267b/5"}},
      {{{"1.0.0.16", 1}, {"2.0", 3}, {"2.0.0.1", 0}}, {"2.0.0.1/0", "2.0/3", "1.0.0.16/1"}},
  };
  for (const TCase& c : cases) {
    TNewsItemList list = Items(c.Items);
    list.SortNews();
    EXPECT_EQ(Headers(list), c.Expected) << c.Expected.front();
  }
}

TEST(NewsItems, EntriesHeadEachReleaseAndWithoutShowAllOnlyTheNewest) {
  TNewsItemList list = Items({{"2.1.2.267", 1}, {"2.1.2.267", 2}, {"1.0.0.16", 1}});
  list.SortNews();
  // Flattens headings and items into one list of texts. Item is read only for entries that are not
  // headings.
  const auto captions = [](const std::vector<TNewsEntry>& Entries) {
    std::vector<std::string> texts;
    for (const TNewsEntry& entry : Entries)
      texts.push_back(entry.Kind == TNewsEntry::TKind::nkVersion ? entry.Caption : entry.Item->FHeader);
    return texts;
  };
  EXPECT_EQ(captions(NewsEntries(list, false)),
            (std::vector<std::string>{"Version 2.1.2", "2.1.2.267/1", "2.1.2.267/2"}));
  EXPECT_EQ(captions(NewsEntries(list, true)), (std::vector<std::string>{"Version 2.1.2", "2.1.2.267/1", "2.1.2.267/2",
                                                                         "Version 1.0.0.16", "1.0.0.16/1"}));
  // A lone old release is still the newest in its list, so it shows even without the show-all
  // flag.
  TNewsItemList old = Items({{"1.0.0.16", 0}});
  EXPECT_EQ(captions(NewsEntries(old, false)), (std::vector<std::string>{"Version 1.0.0.16", "1.0.0.16/0"}));
  EXPECT_TRUE(NewsEntries(TNewsItemList(), true).empty());
  // The build number decides whether the caption drops it: above 60 it goes.
  EXPECT_EQ(NewsVersionCaption("2.0.1.61"), "Version 2.0.1");
  EXPECT_EQ(NewsVersionCaption("2.0.1.60"), "Version 2.0.1.60");
}

TEST(NewsItems, TheDatabaseRowsArriveWithPicturesAndANullOrderAsZero) {
  test::TempDir dir;
  MakeNewsDB(dir / "NewsDB.db3", {{"2.1.2.267", "Second", "Text", "2", true}, {"2.1.2.267", "First", "", "NULL"}});
  TNewsItemList list;
  int pictures = 0;
  // The callback's return value becomes the item's FImageIdx: the post-increment hands out 0 for
  // the first picture. A row without a picture keeps -1.
  ReadNewsItems((dir / "NewsDB.db3").string(), list, [&](const std::vector<std::uint8_t>& Png) {
    EXPECT_GT(Png.size(), 8U);
    return pictures++;
  });
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).FImageIdx, 0);
  EXPECT_EQ(list.Items(0).FDetails, "Text");
  EXPECT_EQ(list.Items(1).FImageIdx, -1);
  EXPECT_EQ(list.Items(1).FSortOrder, 0);
  list.SortNews();
  // "First" was written second, but its null order counts as 0 and so sorts ahead of 2.
  EXPECT_EQ(Headers(list), (std::vector<std::string>{"First", "Second"}));
}

// Covers a file that does not exist, a valid database without the table SplashNews, and a file
// that is no database. Each must leave the list empty without an exception.
TEST(NewsItems, AMissingOrForeignDatabaseGivesNoNews) {
  test::TempDir dir;
  TSQLiteConnectionHandler foreign((dir / "Other.db3").string(), true, "");
  foreign.AddSQL("CREATE TABLE Products (Name TEXT);");
  foreign.ExecSQL();
  test::WriteFileBytes(dir / "Garbage.db3", "not a database at all, not even close to one");
  for (const char* name : {"Missing.db3", "Other.db3", "Garbage.db3"}) {
    TNewsItemList list;
    ReadNewsItems((dir / name).string(), list, {});
    EXPECT_EQ(list.Count(), 0) << name;
  }
}

TEST(NewsSplashScreenDlg, StacksTheNewestReleaseAndStaysEmptyWithoutNews) {
  test::TempDir dir;
  MakeNewsDB(dir / "NewsDB.db3", {{"2.1.2.267", "Valves & stations", "A text\\nof two lines", "1", true},
                                  {"2.1.2.267", "Header only", "", "2"},
                                  {"2.1.2.68", "Older", "", "1"}});
  TNewsSplashScreenDlg dialog;
  dialog.LoadNews((dir / "NewsDB.db3").string(), false);
  const std::vector<QWidget*>& frames = dialog.Frames();
  ASSERT_EQ(frames.size(), 3U);
  auto* band = qobject_cast<TFrameNewsVersion*>(frames[0]);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->LabelVersion->text(), QStringLiteral("Version 2.1.2"));
  auto* withPicture = qobject_cast<TFrameNews*>(frames[1]);
  auto* headerOnly = qobject_cast<TFrameNews*>(frames[2]);
  ASSERT_NE(withPicture, nullptr);
  ASSERT_NE(headerOnly, nullptr);
  // One ampersand shows as one, not as an accelerator mark.
  EXPECT_EQ(withPicture->LblHeader()->text(), QStringLiteral("Valves & stations"));
  // The dialog is never shown, so isVisible would be false for every child. isHidden tells which
  // ones were hidden explicitly.
  EXPECT_FALSE(withPicture->ImageProduct()->isHidden());
  EXPECT_FALSE(withPicture->MemoDetail()->isHidden());
  EXPECT_TRUE(headerOnly->ImageProduct()->isHidden());
  EXPECT_TRUE(headerOnly->MemoDetail()->isHidden());
  EXPECT_LT(headerOnly->height(), withPicture->height());

  TNewsSplashScreenDlg all;
  all.LoadNews((dir / "NewsDB.db3").string(), true);
  // Two bands and three items.
  EXPECT_EQ(all.Frames().size(), 5U);

  TNewsSplashScreenDlg empty;
  empty.LoadNews((dir / "NoNewsDB.db3").string(), true);
  EXPECT_TRUE(empty.Frames().empty());
  // Looking for news must not leave a new, empty database file behind.
  EXPECT_FALSE(fs::exists(dir / "NoNewsDB.db3"));
}

} // namespace
} // namespace fp
