#include "equations/CFixedDPComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UMath.h"

namespace fp {
namespace {

using TTestFixedDP = test::TWithLineState<TFixedDPComponent>;
using test::Codes;


TEST(FixedDPComponent, AddsItsDropToTheLine) {
  struct Case {
    double Drop, Known;
    double Pout, Pin;  // from Known as inlet, and as outlet
    std::vector<int> PoutErrors, PinErrors;
    const char* Why;
  } cases[] = {
      {0.3, 5.0, 4.7, 5.3, {}, {}, "an ordinary drop"},
      {0.0, 5.0, 5.0, 5.0, {}, {}, "no drop"},
      {6.0, 5.0, 1e-5, 11.0, {ErrorPressureDropTooLarge}, {}, "more drop than inlet pressure"},
      {-6.0, 5.0, 11.0, 105.0, {}, {ErrorPressureDropTooLarge}, "a gain larger than the outlet pressure"},
  };
  for (const auto& c : cases) {
    TTestFixedDP element;
    element.SetPressureDrop(c.Drop);
    element.SetState(0.0, c.Known, 0.0);
    element.CalcPout();
    EXPECT_DOUBLE_EQ(element.P(OutletSide), c.Pout) << c.Why;
    EXPECT_EQ(Codes(element.ErrValue()), c.PoutErrors) << c.Why;
    element.SetState(0.0, 0.0, c.Known);
    element.CalcPin();
    EXPECT_DOUBLE_EQ(element.P(InletSide), c.Pin) << c.Why;
    EXPECT_EQ(Codes(element.ErrValue()), c.PinErrors) << c.Why << ": each march starts with empty lists";
    EXPECT_EQ(element.PressureDrop(), c.Drop) << c.Why << ": the given drop, not the clipped one";
  }
  EXPECT_FALSE(TFixedDPComponent().VelocityLimitApplies()) << "no bore to hold a velocity against";
}

TEST(FixedDPComponent, StorageCopiesAndOrder) {
  TFixedDPComponent element;
  element.SetProductID("Evaporator");
  element.SetPressureDrop(0.25);
  TDataStorage storage(false, "x");
  element.SaveToStorage(storage, "S", "P_");
  TFixedDPComponent loaded;
  loaded.SetPressureDrop(1.0);
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(loaded.ProductID(), "Evaporator");
  EXPECT_EQ(loaded.PressureDrop(), 0.25);
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.PressureDrop(), 0.0);

  const auto copy = element.CreateCopy();
  const auto* copied = dynamic_cast<const TFixedDPComponent*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ClassName(), "TFixedDPComponent");
  EXPECT_EQ(copied->PressureDrop(), 0.25);

  ResetModelSettings();
  struct Case {
    double Left, Right;
    int SmallFirst, LargeFirst;
    const char* Why;
  } cases[] = {
      {0.5, 0.2, -1, 1, "the larger drop first: it stands for the smaller product"},
      {0.2, 0.2 * (1.0 + 1e-14), 0, 0, "equal within 1e-12, then equal sizes and identifiers"},
  };
  for (const auto& c : cases) {
    TFixedDPComponent left, right;
    left.SetPressureDrop(c.Left);
    right.SetPressureDrop(c.Right);
    EXPECT_EQ(Sign(left.Compare(right)), c.SmallFirst) << c.Why;
    TScopedSetting descending(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(Sign(left.Compare(right)), c.LargeFirst) << c.Why << " (large first)";
  }
}

} // namespace
} // namespace fp
