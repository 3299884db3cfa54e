/*
 * Checks the filters that narrow a search for compressors or condensing units: their state after
 * construction, the defaults, a round trip through storage, equality, assignment and the region
 * taken from the session country. A test builds its own filters, sets fields, runs an operation
 * and reads the fields back. The country list is reached through a global function and outlives
 * the test that fills it, so that test empties it before and after use.
 */
#include "selections/CCCFilter.h"

#include <gtest/gtest.h>

#include "compressors/CCountryAndRegion.h"
#include "model/CDataStorage.h"
#include "selections/FakeSelectionContext.h"

namespace fp {
namespace {

using enum TCapacityControl;
using enum TCompressorType;

TEST(CCFilterTest, ConstructionAndDefaults) {
  TCCCompressorFilter comp;
  EXPECT_EQ(comp.FPowerSupply, TPowerSupply::psUndefined) << "defaults are not part of construction";
  EXPECT_TRUE(comp.FCompressorTypes.Empty());
  // Unlike the power supply and the compressor types, the applications are already filled here,
  // before SetDefaultValues has run.
  EXPECT_EQ(CompApplicationSetToInt(comp.FCompApplications), 15);
  comp.SetDefaultValues();
  EXPECT_EQ(comp.FPowerSupply, TPowerSupply::ps50Hz);
  EXPECT_EQ(CompressorTypeSetToInt(comp.FCompressorTypes), 3);
  EXPECT_EQ(comp.GetCapacityControls(ctScroll), (TCapacityControlSet{ccFixedSpeed, ccVariableSpeed}));
  EXPECT_TRUE(comp.FManifold);
  EXPECT_FALSE(comp.FDiscontinued);

  TCCCondensingUnitFilter cond;
  EXPECT_EQ(CondApplicationSetToInt(cond.FCondApplications), 7);
  // Adding a region first makes the check below show that the defaults clear the list, not just
  // that nobody filled it.
  cond.FRegions.Add("Europe");
  cond.SetDefaultValues();
  EXPECT_TRUE(cond.FRegions.Empty());
}

// A filter saved with the prefix a selection uses, read back into a fresh one.
TEST(CCFilterTest, StorageRoundTrip) {
  TCCCondensingUnitFilter saved;
  saved.SetDefaultValues();
  // These values differ from the defaults (60 Hz against 50 Hz, discontinued true against false),
  // so a field lost on the way would show.
  saved.FPowerSupply = TPowerSupply::ps60Hz;
  saved.SetCapacityControls(ctScroll, {ccSelectableSpeed});
  saved.FDiscontinued = true;
  saved.FSelectionMode = TCCSelectionMode::csmSpecificCode;
  saved.FModelName = "QX-40";
  saved.FRefrigerants.Add("R449A");
  saved.FCondApplications = {TCondApplication::caCondUnitLT};
  saved.FRanges.Add("Compact");
  auto code = std::make_unique<TPowerCode>();
  code->Phases = 1;
  code->DLLPList = {1};
  saved.FPowerCodes.Add(std::move(code));
  TDataStorage storage(false, "test");
  saved.SaveToStorage(storage, "Sel", "CompressorFilter_");
  EXPECT_EQ(storage.ReadString("Sel", "CompressorFilter_PowerSupply_str", ""), "ps60Hz");

  TCCCondensingUnitFilter read;
  // The saved filter has no versions, so this entry can disappear only if an empty list is stored
  // as such.
  read.FVersions.Add("kept?");
  read.LoadFromStorage(storage, "Sel", "CompressorFilter_");
  EXPECT_EQ(read.FPowerSupply, TPowerSupply::ps60Hz);
  EXPECT_EQ(read.GetCapacityControls(ctScroll), TCapacityControlSet{ccSelectableSpeed});
  EXPECT_TRUE(read.FDiscontinued);
  EXPECT_EQ(read.FSelectionMode, TCCSelectionMode::csmSpecificCode);
  EXPECT_EQ(read.FModelName, "QX-40");
  EXPECT_EQ(read.FRefrigerants.CommaText(), "R449A");
  EXPECT_EQ(read.FCondApplications, TCondApplicationSet{TCondApplication::caCondUnitLT});
  EXPECT_EQ(read.FRanges.CommaText(), "Compact");
  EXPECT_TRUE(read.FVersions.Empty()) << "a saved empty list replaces the one held";
  ASSERT_EQ(read.FPowerCodes.Count(), 1);
  EXPECT_EQ(read.FPowerCodes[0].Phases, 1);
  // IsEqual is not enough by itself: for compressor filters it passes over refrigerants and
  // applications, hence the separate checks above.
  EXPECT_TRUE(read.IsEqual(saved));
}

TEST(CCFilterTest, PowerSupplyReadByNameThenOrdinalThenDefault) {
  TDataStorage storage(false, "test");
  storage.WriteInteger("OnlyOrdinal", "F_PowerSupply", 3);
  // This section holds the manifold flag and nothing else, which leaves the other fields to their
  // fallback.
  storage.WriteInteger("Nothing", "F_Manifold", 0);
  TCCCompressorFilter filter;
  filter.LoadFromStorage(storage, "OnlyOrdinal", "F_");
  EXPECT_EQ(filter.FPowerSupply, TPowerSupply::ps60Hz) << "an older file's plain integer";
  // The same filter is loaded again: it held 60 Hz from the first load, so 50 Hz shows that a
  // missing value is reset and not kept.
  filter.LoadFromStorage(storage, "Nothing", "F_");
  EXPECT_EQ(filter.FPowerSupply, TPowerSupply::ps50Hz);
  EXPECT_FALSE(filter.FManifold);
  EXPECT_EQ(CompApplicationSetToInt(filter.FCompApplications), 15);
  EXPECT_EQ(filter.GetCapacityControls(ctRecip), (TCapacityControlSet{ccFixedSpeed, ccVariableSpeed}));

  // The integer describes a set: 2 gives variable speed without fixed speed, where the default has
  // both.
  storage.WriteInteger("Scroll", "F_CapacityControlsScroll", 2);
  filter.LoadFromStorage(storage, "Scroll", "F_");
  EXPECT_EQ(filter.GetCapacityControls(ctScroll), TCapacityControlSet{ccVariableSpeed});

  TCCCondensingUnitFilter cond;
  cond.FRegions.Add("Europe");
  cond.LoadFromStorage(storage, "Nothing", "F_");
  EXPECT_EQ(cond.FRegions.CommaText(), "Europe") << "absent lists are left as they are";
}

TEST(CCFilterTest, EqualityAndAssignment) {
  TCCCompressorFilter a, b;
  a.SetDefaultValues();
  b.SetDefaultValues();
  a.FRefrigerants.Add("R404A");
  a.FCompApplications = {TCompApplication::caHeating};
  EXPECT_TRUE(a.IsEqual(b)) << "refrigerants and applications take no part";
  b.FManifold = false;
  EXPECT_FALSE(a.IsEqual(b));

  TCCCondensingUnitFilter cond;
  cond.FCondApplications = {TCondApplication::caCondUnitMT};
  cond.FRegions.Add("Europe");
  // Source and target differ in type: the shared fields are overwritten, while the regions and
  // unit applications set above must survive.
  cond.Assign(a);
  EXPECT_EQ(cond.FRefrigerants.CommaText(), "R404A");
  EXPECT_EQ(cond.FPowerSupply, TPowerSupply::ps50Hz);
  EXPECT_EQ(cond.FCondApplications, TCondApplicationSet{TCondApplication::caCondUnitMT})
      << "a compressor filter leaves the unit filter's own fields";
  EXPECT_EQ(cond.FRegions.CommaText(), "Europe");

  // Between two unit filters the unit's own fields are copied too.
  TCCCondensingUnitFilter other;
  other.Assign(cond);
  EXPECT_EQ(other.FRegions.CommaText(), "Europe");
  EXPECT_EQ(other.FCondApplications, cond.FCondApplications);
}

TEST(CCFilterTest, InitRegionFollowsTheSessionCountry) {
  TDBCountryAndRegionList& regions = CountryAndRegionList();
  regions.ClearAll();
  // The test names no country before the first InitRegion, so the fake context's initial one has
  // to match this entry.
  regions.AddCountry("Germany", "DE", "EU", "Europe");
  test::TFakeSelectionContext context;
  TScopedSelectionContext scope(context);
  TCCCondensingUnitFilter filter;
  filter.FRegions.Add("Asia");
  filter.InitRegion();
  EXPECT_EQ(filter.FRegions.CommaText(), "Europe");
  context.Global = true;
  filter.InitRegion();
  EXPECT_TRUE(filter.FRegions.Empty()) << "the global country allows every region";
  context.Global = false;
  // No entry has this code, so the lookup finds no region to add.
  context.Country = "XX";
  filter.InitRegion();
  EXPECT_TRUE(filter.FRegions.Empty()) << "a country without a region";
  regions.ClearAll();
}

} // namespace
} // namespace fp
