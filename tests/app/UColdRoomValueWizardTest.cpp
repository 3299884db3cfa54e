// The cold-room value wizard without widgets: its steps and captions, the values it recommends
// from the goods, and the mass of goods it estimates from the room volume.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/UColdRoomValueWizard.h"

namespace fp::test {
namespace {

// The wizard holds temperatures in kelvin; the case tables give °C and add this offset.
constexpr double ZeroC = 273.15;

int GoodsIndex(const TColdRoomValueWizard& Wizard, const std::string& Name) {
  const TStandardGoodsList& goods = Wizard.StdGoods();
  for (int i = 0; i < goods.Count(); ++i)
    if (goods.Items(i).Name == Name)
      return i;
  // ADD_FAILURE marks the test failed without stopping it, and index 0 lets the caller carry on.
  ADD_FAILURE() << "no standard goods " << Name;
  return 0;
}

// A wizard started with the goods called Name in a room of the given inner or outer size.
TColdRoomValueWizard Started(const std::string& Name, double L, double W, double H, bool Inner,
                             double TSurroundings = ZeroC + 22.0, bool Inch = false) {
  TColdRoomValueWizard wizard(Inch);
  TColdRoomWizardValues values;
  // The index is looked up in this wizard's own goods list, so the wizard must exist before the
  // values are filled in. The wizard returned still stands on step 1.
  values.GoodsTypeIndex = GoodsIndex(wizard, Name);
  values.Length = L;
  values.Width = W;
  values.Height = H;
  values.InnerDimensions = Inner;
  values.TRoomSurroundings = TSurroundings;
  wizard.Start(values);
  return wizard;
}

TEST(ColdRoomValueWizardSteps, CaptionsAndButtonsFollowTheStep) {
  struct TCase {
    int Step;
    const char* Caption;
    const char* Prev;
    const char* Next;
  };
  // The rows must stay in step order: the Next call that ends each pass of the loop also moves the
  // wizard on to the step the following row expects.
  const TCase cases[] = {
      {1, "Wizard - Step 1 of 3: Dimensions and surroundings", "Cancel", "Next >"},
      {2, "Wizard - Step 2 of 3: Goods", "< Prev", "Next >"},
      {3, "Wizard - Step 3 of 3: Review recommended values", "< Prev", "Select"},
  };
  TColdRoomValueWizard wizard(false);
  wizard.Start({});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    ASSERT_EQ(wizard.Step(), c.Step);
    EXPECT_EQ(wizard.Caption(), c.Caption);
    EXPECT_EQ(wizard.PrevCaption(), c.Prev);
    EXPECT_EQ(wizard.NextCaption(), c.Next);
    EXPECT_EQ(wizard.Next(), c.Step == 3) << "only the last step ends the wizard";
  }
  // Next on step 3 answered true but did not move the step, so two Prev calls lead back to step 1.
  EXPECT_EQ(wizard.Step(), 3);
  EXPECT_FALSE(wizard.Prev());
  EXPECT_FALSE(wizard.Prev());
  EXPECT_EQ(wizard.Step(), 1);
  EXPECT_TRUE(wizard.Prev()) << "Prev on the first step cancels";
}

TEST(ColdRoomValueWizardGoods, ChoosingGoodsSetsInletShareAndRespiration) {
  struct TCase {
    const char* Goods;
    double TInletC;
    double LoadingCoeff;
    bool Respiration;
  };
  const TCase cases[] = {
      {"Fruit", 10.0, 0.45, true},
      {"Vegetables", 5.5, 0.5, true},
      {"Meat, frozen", -13.0, 0.75, false},
      {"Mixed products", 10.0, 0.45, false},
  };
  TColdRoomValueWizard wizard(false);
  wizard.Start({});
  wizard.Next();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Goods);
    // 30 °C is no row's expected inlet temperature, so a match can only come from SetGoodsType and
    // not from a value left by Start or by the row before.
    wizard.Values().TInlet = ZeroC + 30.0;
    wizard.SetGoodsType(GoodsIndex(wizard, c.Goods));
    EXPECT_NEAR(wizard.Values().TInlet, ZeroC + c.TInletC, 1e-9);
    EXPECT_DOUBLE_EQ(wizard.LoadingCoeff(), c.LoadingCoeff);
    // The proposed room share is the loading coefficient in percent: 0.45 for fruit gives 45.
    EXPECT_DOUBLE_EQ(wizard.MassPercentages().RoomPct, c.LoadingCoeff * 100.0);
    EXPECT_EQ(wizard.RespirationEnabled(), c.Respiration);
  }
}

TEST(ColdRoomValueWizardGoods, StartingReplacesTheHandedOverInletTemperatureButKeepsTheRest) {
  TColdRoomValueWizard wizard(false);
  TColdRoomWizardValues values;
  values.GoodsTypeIndex = GoodsIndex(wizard, "Dairy");
  // Start overwrites this 40 °C with the 12 °C that belongs to dairy goods, while mass, length and
  // goods index come through unchanged.
  values.TInlet = ZeroC + 40.0;
  values.GoodsMass = 1234.0;
  values.Length = 7.5;
  wizard.Start(values);
  EXPECT_NEAR(wizard.Values().TInlet, ZeroC + 12.0, 1e-9);
  EXPECT_EQ(wizard.Values().GoodsMass, 1234.0);
  EXPECT_EQ(wizard.Values().Length, 7.5);
  EXPECT_EQ(wizard.Values().GoodsTypeIndex, values.GoodsTypeIndex);
}

TEST(ColdRoomValueWizardRecommendation, RoomClimateHoursAndPanelFollowTheGoods) {
  struct TCase {
    const char* Goods;
    double TSurroundingsC;
    bool Inch;
    double TRoomC;
    double RH;
    double PanelThickness;  // m
  };
  const double inch = 0.0254;
  // The needed thickness grows by 2.4 mm per kelvin between surroundings and room, and the panel
  // chosen is the next one that covers it. Fruit: 22 - 5 = 17 K, 17 x 2.4 = 40.8 mm, so 50 mm.
  // When no panel is thick enough, the thickest is taken.
  const TCase cases[] = {
      // 17 K need 40.8 mm: the thinnest metric panel.
      {"Fruit", 22.0, false, 5.0, 0.90, 0.05},
      // 40 K need 96 mm: 100 mm, or 4 in.
      {"Meat, frozen", 22.0, false, -18.0, 0.85, 0.10},
      {"Meat, frozen", 22.0, true, -18.0, 0.85, 4 * inch},
      // 103 K would need 247 mm: the thickest panel.
      {"Ice cream", 80.0, false, -23.0, 0.75, 0.22},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Goods) + (c.Inch ? " in" : " mm"));
    TColdRoomValueWizard wizard = Started(c.Goods, 6.0, 5.0, 3.6, true, ZeroC + c.TSurroundingsC, c.Inch);
    // The first Next leads to the goods step, the second to the review, and it is on entering the
    // review that the recommendations are worked out.
    wizard.Next();
    wizard.Next();
    const TColdRoomWizardValues& v = wizard.Values();
    EXPECT_NEAR(v.TRoom, ZeroC + c.TRoomC, 1e-9);
    EXPECT_NEAR(v.RHRoom, c.RH, 1e-12);
    EXPECT_EQ(v.PanelTypeIndex, 0);
    EXPECT_NEAR(v.PanelThickness, c.PanelThickness, 1e-9);
    // Thickness and index are stored side by side and must name the same panel of the family.
    EXPECT_NEAR(wizard.PanelFamily().Items(v.PanelThicknessIndex).Thickness, c.PanelThickness, 1e-9);
    // Whole tenths of an hour, within a twentieth of an hour of the model's own suggestion.
    double te = 0.0, tau = 0.0;
    // Humidity comes before temperature here, the other way round from SuggestedRunTimeRounded.
    // Only tau, the run time in seconds, is compared; te is just filled.
    FindSuggestedTeTauRun(wizard.Goods().StorageType.Contains(TStorageType::stPacked), te, tau, c.RH, ZeroC + c.TRoomC);
    // 360 s is a tenth of an hour. Rounding to the nearest tenth moves a value by at most half of
    // that, hence the 180 s allowed below.
    EXPECT_NEAR(v.RunTime / 360.0, std::round(v.RunTime / 360.0), 1e-9);
    EXPECT_LE(std::abs(v.RunTime - tau), 180.0 + 1e-9);
    EXPECT_GT(v.RunTime, 0.0);
  }
}

TEST(ColdRoomValueWizardRecommendation, GoingBackAndForwardRecomputesOverEdits) {
  TColdRoomValueWizard wizard = Started("Fruit", 6.0, 5.0, 3.6, true);
  wizard.Next();
  wizard.Next();
  // A copy, whereas v below is a reference to the wizard's own values. After each Prev and Next, v
  // therefore shows what the wizard has recomputed and this copy keeps the first recommendation.
  const TColdRoomWizardValues recommended = wizard.Values();
  TColdRoomWizardValues& v = wizard.Values();
  v.TRoom = ZeroC + 12.0;
  v.RHRoom = 0.72;
  v.RunTime = 8 * 3600.0;
  wizard.SetPanelThickness(6);
  wizard.Prev();
  wizard.Next();
  EXPECT_DOUBLE_EQ(v.TRoom, recommended.TRoom);
  EXPECT_DOUBLE_EQ(v.RHRoom, recommended.RHRoom);
  EXPECT_DOUBLE_EQ(v.RunTime, recommended.RunTime);
  EXPECT_EQ(v.PanelThicknessIndex, recommended.PanelThicknessIndex);

  // Other goods chosen on the way back are what the review recommends for.
  wizard.Prev();
  // Prev has led from the review back to step 2, so the next Next enters the review again with the
  // new goods.
  wizard.SetGoodsType(GoodsIndex(wizard, "Fish, frozen"));
  wizard.Next();
  EXPECT_NEAR(v.TRoom, ZeroC - 18.0, 1e-9);
  EXPECT_NEAR(v.RHRoom, 0.85, 1e-12);
  // Frozen fish at -18 °C in 22 °C surroundings means 40 K and a 100 mm panel, against 17 K and 50
  // mm for fruit.
  EXPECT_NE(v.PanelThicknessIndex, recommended.PanelThicknessIndex);
}

TEST(ColdRoomValueWizardRecommendation, EstimatingHoursUsesTheClimateEnteredNow) {
  TColdRoomValueWizard wizard = Started("Fruit", 6.0, 5.0, 3.6, true);
  wizard.Next();
  wizard.Next();
  const double recommended = wizard.Values().RunTime;
  // Far from the 5 °C and 90 % recommended for fruit, so hours still taken from the goods would
  // equal the earlier run time and fail the check below.
  wizard.Values().TRoom = ZeroC - 20.0;
  wizard.Values().RHRoom = 0.75;
  wizard.EstimateOperatingHours();
  EXPECT_DOUBLE_EQ(wizard.Values().RunTime, SuggestedRunTimeRounded(ZeroC - 20.0, 0.75, false));
  EXPECT_NE(wizard.Values().RunTime, recommended);
  EXPECT_DOUBLE_EQ(wizard.Values().TRoom, ZeroC - 20.0) << "the climate stays as entered";
}

TEST(ColdRoomValueWizardMass, MassAndDailyQuantityFromTheNetVolume) {
  struct TCase {
    const char* Goods;
    bool Inner;
    double TSurroundingsC;
    double Panel;  // the recommended panel taken off each side with outer dimensions, m
    double RoomPct, ExchangePct;
  };
  const TCase cases[] = {
      {"Fruit", true, 22.0, 0.0, 45.0, 20.0},
      {"Fruit", false, 22.0, 0.05, 45.0, 20.0},
      // 35 K need 84 mm: 100 mm panels.
      {"Fruit", false, 40.0, 0.10, 45.0, 20.0},
      {"Meat, frozen", true, 22.0, 0.0, 80.0, 5.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Goods) + (c.Inner ? " inner" : " outer") + std::to_string(c.TSurroundingsC));
    TColdRoomValueWizard wizard = Started(c.Goods, 6.0, 5.0, 3.6, c.Inner, ZeroC + c.TSurroundingsC);
    wizard.Next();
    // 14 °C differs from fruit's default of 5 °C, which shows whether the room temperature was
    // replaced. With outer dimensions the panel rests on the default: 40 - 5 = 35 K needs 84 mm,
    // while 14 °C would give 26 K and only 62.4 mm.
    wizard.Values().TRoom = ZeroC + 14.0;
    wizard.ApplyMassFromVolume({c.RoomPct, c.ExchangePct});
    // A panel stands on both sides of every dimension, so each loses twice its thickness: with
    // 0.05 m, 5.9 x 4.9 x 3.5 = 101.185 m3 instead of 108. Inner dimensions have 0 in the table
    // and lose nothing.
    const double volume = (6.0 - 2 * c.Panel) * (5.0 - 2 * c.Panel) * (3.6 - 2 * c.Panel);
    const double mass = volume * c.RoomPct / 100.0 * wizard.Goods().LoadingDensity;
    EXPECT_NEAR(wizard.Values().GoodsMass, mass, 1e-6);
    EXPECT_NEAR(wizard.Values().GoodsExchangeMass, mass * c.ExchangePct / 100.0, 1e-6);
    if (!c.Inner) {
      EXPECT_NEAR(wizard.Values().PanelThickness, c.Panel, 1e-9);
      EXPECT_DOUBLE_EQ(wizard.Values().TRoom, wizard.Goods().T_default) << "outer dimensions set the room temperature";
    } else {
      EXPECT_NEAR(wizard.Values().TRoom, ZeroC + 14.0, 1e-9) << "inner dimensions leave it";
    }
    // The frozen meat row is the telling one: 80 % was applied, while the goods themselves propose
    // 75 %.
    EXPECT_DOUBLE_EQ(wizard.MassPercentages().RoomPct, c.RoomPct) << "the shares are kept for the next time";
    EXPECT_DOUBLE_EQ(wizard.MassPercentages().ExchangePct, c.ExchangePct);
  }
}

TEST(ColdRoomValueWizardMass, FruitInTheDefaultRoomWithTheProposedShares) {
  TColdRoomValueWizard wizard = Started("Fruit", 6.0, 5.0, 3.6, true);
  wizard.Next();
  const TMassFromVolumePercentages proposed = wizard.MassPercentages();
  EXPECT_DOUBLE_EQ(proposed.RoomPct, 45.0);
  EXPECT_DOUBLE_EQ(proposed.ExchangePct, 20.0);
  wizard.ApplyMassFromVolume(proposed);
  // 6 x 5 x 3.6 = 108 m3, of which 45 % is 48.6 m3; at fruit's loading density of 350 kg/m3 that
  // makes 17010 kg. The daily exchange is 20 % of it, 3402 kg.
  EXPECT_NEAR(wizard.Values().GoodsMass, 17010.0, 1e-6);
  EXPECT_NEAR(wizard.Values().GoodsExchangeMass, 3402.0, 1e-6);
}

} // namespace
} // namespace fp::test
