#include "model/CConnector.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/UModelSettings.h"

namespace fp {
namespace {

std::unique_ptr<TConnector> Connector(const char* Id, double NS_mm) {
  auto c = std::make_unique<TConnector>();
  c->SetProductID(Id);
  c->NS_mm = NS_mm;
  return c;
}

int Sign(int Value) { return (Value > 0) - (Value < 0); }

TEST(Connector, StorageRoundTrip) {
  TConnector weld;
  weld.SetProductID("Weld DN25 40S");
  weld.SetFunctionCode("2001");
  weld.SetConnectionCode("(2:40S:25)");
  weld.NS_mm = 25.0;
  weld.NS_inch = 1.0;
  weld.ID = 26.64;
  weld.OD = 33.4;
  weld.ConnectionType = TConnectionType::ctExternal;
  weld.ConnectionMethod = TConnectionMethod::cmWeld;

  TDataStorage storage(false, "x");
  weld.SaveToStorage(storage, "S", "Conn_");
  EXPECT_EQ(storage.ReadString("S", "Conn_ConnMethod_str", ""), "cmWeld") << "enumerations are stored by name";
  EXPECT_EQ(storage.ReadString("S", "Conn_ProductID", ""), "Weld DN25 40S") << "the component keys come first";

  TConnector loaded;
  loaded.LoadFromStorage(storage, "S", "Conn_");
  EXPECT_EQ(loaded.NS_mm, 25.0);
  EXPECT_EQ(loaded.NS_inch, 1.0);
  EXPECT_EQ(loaded.ID, 26.64);
  EXPECT_EQ(loaded.OD, 33.4);
  EXPECT_EQ(loaded.ConnectionType, TConnectionType::ctExternal);
  EXPECT_EQ(loaded.ConnectionMethod, TConnectionMethod::cmWeld);
  EXPECT_EQ(loaded.ConnectionCode(), "(2:40S:25)");

  TConnector empty;
  empty.NS_mm = 9.0;
  empty.ConnectionMethod = TConnectionMethod::cmFlare;
  empty.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(empty.NS_mm, 0.0);
  EXPECT_EQ(empty.ConnectionMethod, TConnectionMethod::cmUndefined);
}

TEST(Connector, CopyKeepsTheClassAndValues) {
  const auto solder = Connector("Solder 22", 22.0);
  solder->OD = 22.0;
  solder->ConnectionMethod = TConnectionMethod::cmSolder;
  const auto copy = solder->CreateCopy();
  const auto* connector = dynamic_cast<const TConnector*>(copy.get());
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->ClassName(), "TConnector");
  EXPECT_EQ(connector->NS_mm, 22.0);
  EXPECT_EQ(connector->OD, 22.0);
  EXPECT_EQ(connector->ConnectionMethod, TConnectionMethod::cmSolder);
  EXPECT_EQ(connector->ProductID(), "Solder 22");
}

TEST(Connector, CandidatesSortBySizeThenId) {
  ResetModelSettings();
  struct Case {
    const char* LeftId;
    double LeftSize;
    const char* RightId;
    double RightSize;
    int SmallFirst;
    int LargeFirst;
    const char* Why;
  } cases[] = {
      {"B", 22.0, "A", 28.0, -1, 1, "by size first"},
      {"A", 22.0, "b", 22.0, -1, -1, "equal sizes by product identifier, whatever the flag"},
      {"a", 22.0, "A", 22.0, 0, 0, "identifiers without regard to case"},
  };
  for (const auto& c : cases) {
    const auto left = Connector(c.LeftId, c.LeftSize);
    const auto right = Connector(c.RightId, c.RightSize);
    EXPECT_EQ(Sign(left->Compare(*right)), c.SmallFirst) << c.Why;
    EXPECT_EQ(Sign(right->Compare(*left)), -c.SmallFirst) << c.Why;
    TScopedSetting descending(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(Sign(left->Compare(*right)), c.LargeFirst) << c.Why << " (large first)";
  }
  TACComponent other;
  other.SetProductID("A");
  EXPECT_EQ(Sign(Connector("B", 1.0)->Compare(other)), 1) << "against another product by identifier";
}

} // namespace
} // namespace fp
