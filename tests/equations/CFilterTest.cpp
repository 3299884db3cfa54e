#include "equations/CFilter.h"

#include <gtest/gtest.h>

#include <memory>

#include "equations/CFilterBurnout.h"
#include "model/CDataStorage.h"

namespace fp {
namespace {

// Strainers and burn-out filters rate as Kv valves and carry their own catalogue values through
// storage and copies.
TEST(Filter, CatalogueValuesTravelWithTheFilter) {
  TFilterBurnout burnout;
  burnout.SetProductID("BF 48");
  burnout.SetKv_100(7.5);
  burnout.SetMesh(0.15);
  burnout.SetAcidCapacity(9.0);

  TDataStorage storage(false, "x");
  burnout.SaveToStorage(storage, "S", "F_");
  EXPECT_EQ(storage.ReadDouble("S", "F_Kv_100", 0.0), 7.5) << "the basic-valve keys come first";
  TFilterBurnout loaded;
  loaded.LoadFromStorage(storage, "S", "F_");
  EXPECT_EQ(loaded.Kv_100(), 7.5);
  EXPECT_EQ(loaded.Mesh(), 0.15);
  EXPECT_EQ(loaded.AcidCapacity(), 9.0);
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.Mesh(), 0.0);
  EXPECT_EQ(loaded.AcidCapacity(), 0.0);

  const auto copy = burnout.CreateCopy();
  const auto* copied = dynamic_cast<const TFilterBurnout*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ClassName(), "TFilterBurnout");
  EXPECT_EQ(copied->Kv_100(), 7.5);
  EXPECT_EQ(copied->Mesh(), 0.15);
  EXPECT_EQ(copied->AcidCapacity(), 9.0);

  // A strainer copied from a burn-out filter takes what a strainer has.
  TFilter strainer;
  strainer.Assign(burnout);
  EXPECT_EQ(strainer.Mesh(), 0.15);
  EXPECT_EQ(strainer.Kv_100(), 7.5);
  const auto strainerCopy = strainer.CreateCopy();
  EXPECT_EQ(strainerCopy->ClassName(), "TFilter");
  EXPECT_EQ(dynamic_cast<const TFilterBurnout*>(strainerCopy.get()), nullptr);
}

} // namespace
} // namespace fp
