// The valve-station search over the sample catalogue and over small catalogues of its own: the
// housing, module, connection and application filters, the order of the filter boxes, and the
// columns the display choices show.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/station/QVZStationListsSupport.h"
#include "ui/station/UQVZSearch.h"

namespace fp::test {
namespace {

// Shared helpers for tests that run on the sample stations. A test that needs exact contents
// builds its own catalogue and puts it in place through TScopedQVZCatalogue.
class TQVZSearchTest : public TWithSampleStations {
protected:
  // The stations listed: size and connection letter of each.
  std::set<std::string> Listed(const TQVZSearchPresenter& Search) const {
    std::set<std::string> listed;
    for (const TQVZDBPredefined* station : Search.Rows())
      listed.insert(station->TypeCode().HouseName() + " " + std::to_string(station->TypeCode().NumModules()) + " " +
                    QVZConnectionTypeToChar(station->TypeCode().ConnectionType()));
    return listed;
  }
  static int EntryIndex(const std::vector<TQVZFilterEntry>& Entries, TQVZConnectionType Type) {
    // The search starts at 1 because entry 0 is the "All" choice, which stands for no particular
    // type. A type that is not offered gives -1.
    for (std::size_t i = 1; i < Entries.size(); ++i)
      if (Entries[i].ConnectionType == Type)
        return static_cast<int>(i);
    return -1;
  }
};

TEST_F(TQVZSearchTest, HousingFiltersListTheirSizeAndStainlessHousingsChooseTheStainlessType) {
  TQVZSearchPresenter search;
  search.InitFrame(TLineType::ltLiquidLine);
  // The unfiltered count is taken before any filter is set, so that the reset at the end has
  // something to be measured against.
  const std::size_t all = search.Rows().size();
  ASSERT_EQ(all, search.Predefined().size());
  EXPECT_EQ(all, static_cast<std::size_t>(QVZCatalogue().QVZPredefined().Count()));

  // "QVZ 20" without a connection filter: every size-20 station, stainless ones included.
  search.SetHousing(TQVZSearchHousing::shQVZ20);
  // The set keeps each letter once, so its size counts the different connection types. More than
  // one proves that the housing choice alone leaves the connection type open.
  std::set<char> letters;
  for (const TQVZDBPredefined* station : search.Rows()) {
    EXPECT_EQ(station->TypeCode().Size(), 20) << station->TypeCodeStr();
    letters.insert(QVZConnectionTypeToChar(station->TypeCode().ConnectionType()));
  }
  EXPECT_GT(letters.size(), 1u);
  EXPECT_EQ(letters.count('K'), 1u);

  // "QVZ SS 20": the stainless type is chosen and only stainless size-20 stations stay.
  search.SetHousing(TQVZSearchHousing::shQVZSS20);
  EXPECT_EQ(search.ConnectionTypeIndex(), EntryIndex(search.ConnectionTypes(), TQVZConnectionType::ctK));
  // An empty list would let the loop below pass without checking a station, so the test stops here
  // instead.
  ASSERT_FALSE(search.Rows().empty());
  for (const TQVZDBPredefined* station : search.Rows()) {
    EXPECT_EQ(station->TypeCode().Size(), 20);
    EXPECT_EQ(station->TypeCode().ConnectionType(), TQVZConnectionType::ctK);
  }
  // Equal counts show that the type filter persists: the first half of the test found other
  // letters than K among the size-20 stations, so dropping the filter would give a longer list.
  const std::size_t stainless20 = search.Rows().size();
  // "QVZ 20" afterwards keeps the stainless type filter.
  search.SetHousing(TQVZSearchHousing::shQVZ20);
  EXPECT_EQ(search.Rows().size(), stainless20);

  // Modules and connection size narrow further; resetting lists everything again.
  search.SetHousing(TQVZSearchHousing::shAll);
  // The argument is the number of modules itself, with 0 for all, while the connection size and
  // application filters take the index of an entry in their box.
  search.SetModules(6);
  for (const TQVZDBPredefined* station : search.Rows())
    EXPECT_EQ(station->TypeCode().NumModules(), 6);
  search.ResetFilters();
  EXPECT_EQ(search.Rows().size(), all);
  EXPECT_EQ(search.ConnectionTypeIndex(), 0);
}

TEST_F(TQVZSearchTest, ConnectionSizeAndApplicationFiltersMatchTheirStations) {
  TQVZSearchPresenter search;
  search.InitFrame(TLineType::ltLiquidFeedLine);
  // Entry 0 is "All", so more than two entries means at least two real sizes. Each call in the
  // loop then has to replace the size chosen before it, not add to it.
  ASSERT_GT(search.ConnectionSizes().size(), 2u);
  for (int i = 1; i < static_cast<int>(search.ConnectionSizes().size()); ++i) {
    search.SetConnectionSize(i);
    // The expected size is read from the text the user sees, which ties the label of an entry to
    // the stations it filters.
    const int size = QVZSizeOfEntry(search.ConnectionSizes()[static_cast<std::size_t>(i)].Text);
    ASSERT_FALSE(search.Rows().empty()) << search.ConnectionSizes()[static_cast<std::size_t>(i)].Text;
    for (const TQVZDBPredefined* station : search.Rows())
      EXPECT_EQ(station->TypeCode().ConnectionSize(), size);
  }
  // Back to "All", or the last size of the loop would go on narrowing the lists of the application
  // checks.
  search.SetConnectionSize(0);
  ASSERT_GT(search.ApplicationCodes().size(), 1u);
  for (int i = 1; i < static_cast<int>(search.ApplicationCodes().size()); ++i) {
    const TQVZDBApplicationCode* code = search.ApplicationCodes()[static_cast<std::size_t>(i)].AppCode;
    ASSERT_NE(code, nullptr);
    // Only application codes flagged for the feed line are offered.
    EXPECT_TRUE(code->GetStrictLineSupported(TLineType::ltLiquidFeedLine));
    search.SetApplicationCode(i);
    // No station is required here, unlike for the sizes: the check covers whichever stations the
    // code lists.
    for (const TQVZDBPredefined* station : search.Rows())
      EXPECT_EQ(station->TypeCode().ApplicationCode(), code->ApplCode());
  }
}

TEST_F(TQVZSearchTest, SizeBoxIsSortedAsTextSo100PrecedesFifteen) {
  TOwnQVZCatalogue own(GetPerformanceDB());
  own.AddApplicationCode(TQVZApplicationCode::ac9, "Liquid line with solenoid valve", {TLineType::ltLiquidLine});
  // Both codes start as FourModuleStation and differ from it only in connection size, so nothing
  // but the size box can tell the three stations apart.
  TTypeCode large;
  large.SetTypeCode(FourModuleStation);
  large.SetConnectionSize(100);
  own.AddStation(large, "QVZ 20-4-9 DN100", "Q-100");
  TTypeCode small;
  small.SetTypeCode(FourModuleStation);
  small.SetConnectionSize(15);
  own.AddStation(small, "QVZ 20-4-9 DN15", "Q-15");
  own.AddStation(FourModuleStation, "QVZ 20-4-9", "Q-25");
  // The catalogue is filled and put in place before InitFrame, so the boxes and rows come from
  // these three stations.
  TScopedQVZCatalogue scoped(own);
  TQVZSearchPresenter search;
  search.InitFrame(TLineType::ltLiquidLine);
  std::vector<int> sizes;
  for (const TQVZFilterEntry& entry : search.ConnectionSizes())
    sizes.push_back(QVZSizeOfEntry(entry.Text));
  // Text is compared character by character: "100" precedes "15" because '0' is less than '5' in
  // second place, and "25" follows both. The leading 0 is what the "All" entry yields.
  EXPECT_EQ(sizes, (std::vector<int>{0, 100, 15, 25}));
  EXPECT_EQ(search.ConnectionSizes()[0].Text, "All");
  // Index 1 is the 100 entry only because of the text order. Sorted by number it would be 15, and
  // the row would be Q-15.
  search.SetConnectionSize(1);
  ASSERT_EQ(search.Rows().size(), 1u);
  EXPECT_EQ(search.Rows()[0]->CodeNumber(), "Q-100");
}

TEST_F(TQVZSearchTest, LineWithoutFlaggedApplicationsOffersAllOnlyButListsItsStations) {
  TOwnQVZCatalogue own(GetPerformanceDB());
  own.AddApplicationCode(TQVZApplicationCode::ac9, "Liquid line with solenoid valve", {TLineType::ltLiquidLine});
  own.AddStation(FourModuleStation, "QVZ 20-4-9", "Q-1");
  // A station of an application the catalogue does not describe is not offered.
  own.AddStation(SixModuleStation, "QVZ 25-6-5", "Q-2");
  TScopedQVZCatalogue scoped(own);
  TQVZSearchPresenter search;
  // The only application is flagged for the liquid line, so the suction line's box holds "All"
  // alone. Q-1 is listed all the same: the flag limits the choices in the box, not the rows.
  search.InitFrame(TLineType::ltSuctionLine);
  ASSERT_EQ(search.ApplicationCodes().size(), 1u);
  EXPECT_EQ(search.ApplicationCodes()[0].Text, "All");
  ASSERT_EQ(search.Rows().size(), 1u);
  EXPECT_EQ(search.Rows()[0]->CodeNumber(), "Q-1");
  // A second InitFrame on the same presenter rebuilds the box for the new line: "All" plus the one
  // flagged application.
  search.InitFrame(TLineType::ltLiquidLine);
  EXPECT_EQ(search.ApplicationCodes().size(), 2u);
}

TEST_F(TQVZSearchTest, DisplayChoicesShowColumnsAndAreKept) {
  bool diagram = true;
  bool typecode = true;
  int stored = 0;
  TQVZSearchPresenter::TDisplayStore store;
  // The callbacks capture the locals by reference, so these variables must outlive both presenters
  // that use the store.
  store.ShowDiagram = [&] { return diagram; };
  store.ShowTypecode = [&] { return typecode; };
  store.Store = [&](bool D, bool T) {
    diagram = D;
    typecode = T;
    ++stored;
  };
  {
    TQVZSearchPresenter search(store);
    search.InitFrame(TLineType::ltLiquidLine);
    EXPECT_TRUE(search.ColumnVisible(scTypeCode));
    // The order is diagram, then type code, the same as in the Store callback.
    search.SetDisplay(true, false);
    EXPECT_FALSE(search.ColumnVisible(scTypeCode));
    EXPECT_TRUE(search.ColumnVisible(scDiagram));
    // The four-module filter hides M5 and M6; "All" shows them again.
    search.SetModules(4);
    EXPECT_FALSE(search.ColumnVisible(scM5));
    EXPECT_FALSE(search.ColumnVisible(scM6));
    EXPECT_TRUE(search.ColumnVisible(scM1));
    search.SetModules(0);
    EXPECT_TRUE(search.ColumnVisible(scM5));
  }
  // A count of 1 means that only SetDisplay wrote to the store: creating the presenter, InitFrame,
  // the module filter and the end of the presenter did not.
  EXPECT_EQ(stored, 1);
  // The next session's search starts from the stored choice.
  TQVZSearchPresenter next(store);
  EXPECT_FALSE(next.ShowTypecode());
  EXPECT_TRUE(next.ShowDiagram());
}

TEST_F(TQVZSearchTest, CellsNameTheStationsModulesAndKv) {
  TQVZSearchPresenter search;
  search.InitFrame(TLineType::ltLiquidLine);
  bool found = false;
  for (int r = 0; r < static_cast<int>(search.Rows().size()); ++r) {
    if (search.TypeCode(r) != SixModuleStation)
      continue;
    // Without this flag the test would pass unnoticed if the six-module station were missing from
    // the list.
    found = true;
    const TQVZStationCells& cells = search.Cells(r);
    EXPECT_EQ(cells.House, "QVZ-25-6");
    EXPECT_EQ(cells.Connection, "32D");
    EXPECT_EQ(cells.CodeNumber, "QP-25601");
    // Each position names its module; a module without a description leaves no empty line.
    const std::vector<std::string> expected{"SM-STOP", "SM-FILTER", "SM-SOL", "SM-MANOPEN", "SM-MOTOR", "SM-STOP"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the cell begins with the module name. Text may follow it.
      EXPECT_EQ(cells.Modules[i].rfind(expected[i], 0), 0u) << cells.Modules[i];
      EXPECT_NE(cells.Modules[i].back(), '\n') << cells.Modules[i];
    }
    EXPECT_GT(cells.Kv, 0.0);
  }
  EXPECT_TRUE(found);
  // Row numbers outside the list are allowed: -1 gives no station, and one past the last row gives
  // an empty type code.
  EXPECT_EQ(search.PreDefSelected(-1), nullptr);
  EXPECT_EQ(search.TypeCode(static_cast<int>(search.Rows().size())), "");
}

} // namespace
} // namespace fp::test
