#include "model/CComponentConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CConnector.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

struct TEnd {
  int Code;
  std::string Schedule;
  int NS;
};

void ExpectEnd(const TConnectionData& End, const TEnd& Expected, const std::string& Why) {
  EXPECT_EQ(End.Code, Expected.Code) << Why;
  EXPECT_EQ(End.Schedule, Expected.Schedule) << Why;
  EXPECT_EQ(End.NS, Expected.NS) << Why;
}

TEST(ConnectionData, ConnectionStrings) {
  // Every case parses into an end that starts as code 9, schedule "S", size 99.
  struct Case {
    const char* Text;
    TEnd Expected;
    const char* Why;
  } cases[] = {
      {"2:40S:25", {2, "40S", 25}, "all three parts"},
      {"2::25", {2, "", 25}, "empty schedule"},
      {"3: 80 :40", {3, " 80 ", 40}, "the schedule is kept untrimmed"},
      {"4:XS", {4, "S", 99}, "without a second colon schedule and size stay"},
      {"125", {9, "S", 99}, "without a colon nothing changes"},
      {"", {9, "S", 99}, "empty text"},
  };
  for (const auto& c : cases) {
    TConnectionData end{9, 99, "S"};
    end.SetConnectionString(c.Text);
    ExpectEnd(end, c.Expected, c.Why);
  }
  TConnectionData end{2, 25, "40S"};
  EXPECT_EQ(end.ConnectionString(), "2:40S:25");
}

TEST(ConnectionData, MalformedNumbersRaiseAndChangeNothing) {
  for (const char* text : {"a:40S:25", "2:40S:2x", ":40S:25", "2:40S:"}) {
    TConnectionData end{1, 22, "K"};
    EXPECT_THROW(end.SetConnectionString(text), EConvertError) << text;
    ExpectEnd(end, {1, "K", 22}, text);
  }
}

TEST(ConnectionData, EqualityAndValidity) {
  const TConnectionData a{2, 25, "40s"};
  EXPECT_TRUE(a.EqualTo(TConnectionData{2, 25, "40S"})) << "schedules compare without regard to case";
  EXPECT_FALSE(a.EqualTo(TConnectionData{2, 32, "40S"}));
  EXPECT_FALSE(a.EqualTo(TConnectionData{3, 25, "40S"}));
  EXPECT_TRUE(a.Valid());
  EXPECT_FALSE(TConnectionData{}.Valid());
}

TEST(ComponentConnection, VariantTexts) {
  struct Case {
    const char* Text;
    TEnd Inlet;
    TEnd Outlet;
    const char* Composed;
  } cases[] = {
      {"(1::22)", {1, "", 22}, {1, "", 22}, "(1::22)"},
      {"1::22", {1, "", 22}, {1, "", 22}, "(1::22)"},
      {"(1::22;2:40S:28)", {1, "", 22}, {2, "40S", 28}, "(1::22;2:40S:28)"},
      {"(1::22;1::22)", {1, "", 22}, {1, "", 22}, "(1::22)"},
      {"", {0, "", 0}, {0, "", 0}, "(0::0)"},
  };
  for (const auto& c : cases) {
    TComponentConnection variant(c.Text);
    ExpectEnd(variant.Inlet(), c.Inlet, c.Text);
    ExpectEnd(variant.Outlet(), c.Outlet, c.Text);
    EXPECT_EQ(variant.ConnectionCodeStr(), c.Composed) << c.Text;
    EXPECT_EQ(variant.StoredConnectionCodeStr(), c.Text);
  }
  TComponentConnection variant("(1::22;2::28)");
  EXPECT_THROW(variant.SetConnectionCodeStr("(1::22;2::2b)"), EConvertError);
  EXPECT_EQ(variant.ConnectionCodeStr(), "(1::22;2::28)") << "a failed parse leaves the variant";
}

TEST(ComponentConnection, ExchangeAndComparisons) {
  TComponentConnection same("(1::22)");
  same.ExchangeInOut();
  ExpectEnd(same.Inlet(), {1, "", 22}, "equal ends stay");
  EXPECT_EQ(same.StoredConnectionCodeStr(), "(1::22;1::22)") << "always the two-part form";

  TConnector connector;
  TComponentConnection reducer("(1::22;2::28)");
  reducer.Outlet().Reference = &connector;
  reducer.ExchangeInOut();
  ExpectEnd(reducer.Inlet(), {2, "", 28}, "ends swapped");
  EXPECT_EQ(reducer.Inlet().Reference, &connector) << "references go with their ends";
  EXPECT_EQ(reducer.StoredConnectionCodeStr(), "(2::28;1::22)");

  const TComponentConnection before("(3::22;1:k:28)");
  const TComponentConnection after("(1:K:28;3::35)");
  EXPECT_TRUE(after.EqualConnectionInOut(before));
  EXPECT_FALSE(before.EqualConnectionInOut(after));
  EXPECT_FALSE(before.EqualConnection(after));
  EXPECT_TRUE(before.EqualConnection(TComponentConnection("(3::22;1:K:28)")));
  EXPECT_FALSE(before.EqualInOut());
  EXPECT_TRUE(before.Valid());
  EXPECT_FALSE(TComponentConnection("(1::22;2::0)").Valid());
}

TEST(ComponentConnection, StorageKeepsTheTextAsRead) {
  TDataStorage storage(false, "x");
  TComponentConnection variant("(1:40S:22;2::28)");
  variant.SaveToStorage(storage, "S", "V_");
  EXPECT_EQ(storage.ReadInteger("S", "V_Code_in", 0), 1);
  EXPECT_EQ(storage.ReadString("S", "V_Schedule_in", ""), "40S");
  EXPECT_EQ(storage.ReadInteger("S", "V_NS_out", 0), 28);
  storage.WriteString("S", "V_ConnectionCodeStr", "not parsed");

  TComponentConnection loaded;
  loaded.LoadFromStorage(storage, "S", "V_");
  EXPECT_TRUE(loaded.EqualConnection(variant));
  EXPECT_EQ(loaded.StoredConnectionCodeStr(), "not parsed");

  loaded.LoadFromStorage(storage, "Missing", "V_");
  ExpectEnd(loaded.Inlet(), {0, "", 0}, "absent keys");
}

TEST(ComponentConnections, BuildingFromTheComponentCode) {
  TComponentConnections list;
  list.SetConnectionCode("(1::22);(1::22;2::28)");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_TRUE(list[0].EqualInOut());
  ExpectEnd(list[0].Inlet(), {1, "", 22}, "first variant");
  ExpectEnd(list[1].Inlet(), {1, "", 22}, "second variant inlet");
  ExpectEnd(list[1].Outlet(), {2, "", 28}, "second variant outlet");
  EXPECT_EQ(list.ConnectionCode(), "(1::22);(1::22;2::28)");

  EXPECT_EQ(list.IndexOfOutletCode(2), 1);
  EXPECT_EQ(list.IndexOfInletCode(2), -1);
  EXPECT_EQ(list.IndexOfConnectionStr("(1::22;2::28)"), 1);
  EXPECT_EQ(list.IndexOfConnectionStr("(9::9)"), -1);
  EXPECT_THROW(list[2], EListError);

  EXPECT_THROW(list.SetConnectionCode("(1::22);(x::28)"), EConvertError);
  EXPECT_EQ(list.Count(), 2) << "a malformed code leaves the variants";
  list.SetConnectionCode("");
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.ConnectionCode(), "");
}

TEST(ComponentConnections, DeletingAVariantKeepsTheOthersInOrder) {
  TComponentConnections list;
  list.SetConnectionCode("(1::22);(2::25);(3::28)");
  list.Delete(1);
  ASSERT_EQ(list.Count(), 2);
  ExpectEnd(list[0].Inlet(), {1, "", 22}, "first variant stays first");
  ExpectEnd(list[1].Inlet(), {3, "", 28}, "third variant moves up");
  EXPECT_THROW(list.Delete(2), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_EQ(list.Count(), 2) << "a refused index deletes nothing";
}

TEST(ComponentConnections, ChoosingTheVariantThatFits) {
  TComponentConnections list;
  list.SetConnectionCode("(5::22);(1::22);(1::28);(1::35);(1::40)");
  struct Case {
    const char* Neighbour;
    int Result;
    int Index;
    const char* Why;
  } cases[] = {
      {"(1::30)", 1, 2, "nearest size 28 (35 is farther)"},
      {"(1::35)", 0, 3, "the equal size wins at once"},
      {"(1::25)", 1, 1, "on a tie of 22 and 28 the first is kept"},
      {"(7::22)", 1, -1, "no variant of that code"},
      {"(2::22;1::40)", 0, 4, "the neighbour's outlet counts"},
  };
  for (const auto& c : cases) {
    int idx = 99;
    EXPECT_EQ(list.ConnectAfter(TComponentConnection(c.Neighbour), idx), c.Result) << c.Why;
    EXPECT_EQ(idx, c.Index) << c.Why;
  }
  int idx = 99;
  EXPECT_EQ(TComponentConnections().ConnectAfter(TComponentConnection("(1::22)"), idx), 2);
  EXPECT_EQ(idx, -1);

  // Before a component: this list's outlets against the other's inlet.
  TComponentConnections reducers;
  reducers.SetConnectionCode("(2::15;1::22);(2::15;1::35)");
  EXPECT_EQ(reducers.ConnectBefore(TComponentConnection("(1::30;3::28)"), idx), 1);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(reducers.ConnectBefore(TComponentConnection("(1::22)"), idx), 0);
  EXPECT_EQ(idx, 0);
}

TEST(ComponentConnections, AssignInOutCopiesReferencesOnly) {
  TConnector connector;
  TConnector* reference = &connector;
  TComponentConnections catalogue;
  catalogue.SetConnectionCode("(1::22);(1::28)");
  catalogue[1].Outlet().Reference = reference;
  TComponentConnections copy;
  copy.SetConnectionCode("(1::22);(1::28);(1::35)");
  copy.AssignInOut(catalogue);
  EXPECT_EQ(copy[1].Outlet().Reference, reference);
  EXPECT_EQ(copy[1].Inlet().Reference, nullptr);
  EXPECT_EQ(copy[2].Outlet().Reference, nullptr) << "an index the other list lacks is left alone";
  EXPECT_EQ(copy[1].Outlet().NS, 28);
}

} // namespace
} // namespace fp
