#include "model/UModelSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fp {
namespace {

TEST(ModelSettings, StartValuesBeforeAnyPreferenceSet) {
  ResetModelSettings();
  const TModelSettings& s = ModelSettings();
  EXPECT_EQ(s.DefaultEtaIs, 0.7);
  EXPECT_EQ(s.DefaultfQ_AC, 0.03);
  EXPECT_EQ(s.MaxTDisc, 413.15);
  EXPECT_EQ(s.MaximumVelocity, 150.0);
  EXPECT_EQ(s.MaxDTSatExpValveIn, 1.0);
  EXPECT_EQ(s.DefaultOpeningDegreeQVZ, 0.7);
  EXPECT_EQ(s.ReLaminarLimit, 2000.0);
  EXPECT_EQ(s.ReTurbulentLimit, 3000.0);
  EXPECT_EQ(s.MaxTwoPhaseVelocity, 75.0);
  EXPECT_EQ(s.DefaultSelectionDP, 0.05);
  EXPECT_EQ(s.DefaultSelectionCapEXV, 80.0);
  EXPECT_EQ(s.DefaultSelectionCapTXV, 100.0);
  EXPECT_EQ(s.DefaultSelectionCapMXV, 80.0);
  EXPECT_EQ(s.DefaultSelectionCapFXV, 80.0);
  EXPECT_EQ(s.DefaultSteelRoughness, 4.5e-5);
  EXPECT_EQ(s.DefaultStainlessRoughness, 3e-5);
  EXPECT_EQ(s.DefaultCopperRoughness, 1.5e-6);
  EXPECT_EQ(s.MinPipeNominalSize, -1.0);
  EXPECT_EQ(s.MinValveNominalSize, -1.0);
  EXPECT_EQ(s.LineSelectionCriteria, TLineSelectionCriteria::lscFittingsSize);
  EXPECT_EQ(s.VoidFractionModel, -1);
  EXPECT_EQ(s.WallisC0, 1.0);
  EXPECT_EQ(s.WallisDriftFactor, 1.53);
  EXPECT_EQ(s.NicklinC0, 1.2);
  EXPECT_EQ(s.KowalczewskiExponent, 0.045);
  EXPECT_EQ(s.KowalczewskiFroudeFactor, 1.0);
  EXPECT_EQ(s.VoidFactorR717, 0.71);
  EXPECT_EQ(s.VoidFactorDefault, 0.8);
  EXPECT_FALSE(s.PipeAsOneLength);
  EXPECT_EQ(s.PipeSegmentLength, 1.0);
  EXPECT_FALSE(s.StaticDPOnly);
  EXPECT_EQ(s.FloatBleedKvOverride, 0.0);
  EXPECT_TRUE(s.FloatSaturatedLiquidInlet);
  EXPECT_EQ(s.LastVoidFraction, 0.0);
  EXPECT_EQ(s.LastTwoPhaseDensity, 0.0);
  EXPECT_TRUE(s.SortSmallToLarge);
  EXPECT_FALSE(s.OldFileLoading);
  EXPECT_EQ(s.EjectorDataFolder, "");
}

TEST(ModelSettings, ScopedOverrideRestoresAlsoOnException) {
  ResetModelSettings();
  {
    TScopedSetting guard(ModelSettings().DefaultfQ_AC, 0.12);
    EXPECT_EQ(ModelSettings().DefaultfQ_AC, 0.12);
  }
  EXPECT_EQ(ModelSettings().DefaultfQ_AC, 0.03);
  try {
    TScopedSetting guard(ModelSettings().SortSmallToLarge, false);
    throw std::runtime_error("sorting failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(ModelSettings().SortSmallToLarge);
}

} // namespace
} // namespace fp
