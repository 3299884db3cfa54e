/*
 * Checks the conversions around compressor function codes: lists to and from comma-separated text,
 * single codes to their main function, and enum sets to and from integer bit masks.
 */
#include "compressors/UCompressorTypes.h"

#include <gtest/gtest.h>

#include "properties/UExceptions.h"

namespace fp::test {
namespace {

TEST(CompressorFunctionListTest, TextsBothWays) {
  TCCComponentFunctionList list;
  list.AddArray({1, 100});
  // Quotes appear only when requested and the list holds several codes; the single 100 below stays
  // bare.
  EXPECT_EQ(list.FuncsToString(true), "\"0001,0100\"");
  EXPECT_EQ(list.FuncsToString(false), "0001,0100");
  TCCComponentFunctionList single;
  single.Add(100);
  EXPECT_EQ(single.FuncsToString(true), "0100");

  // Parsing replaces the earlier codes, and the blank piece becomes 0 instead of being skipped, so
  // 201 lands at index 2.
  list.FuncsFromString("  100, ,201 ");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetCompFunc(0), 100);
  EXPECT_EQ(list.GetCompFunc(1), 0);
  EXPECT_EQ(list.GetCompFunc(2), 201);
  EXPECT_EQ(list.IndexOfIncMain(200), 2);
  EXPECT_EQ(list.IndexOf(0), 1);
  // 201 answers for its main function 200; with no match, as for 300, the requested code itself
  // comes back.
  EXPECT_EQ(list.RelevantFunctionCode(200), 201);
  EXPECT_EQ(list.RelevantFunctionCode(300), 300);

  EXPECT_THROW(list.FuncsFromString("100,1x0,200"), EConvertError);
  EXPECT_EQ(list.Count(), 1) << "the codes before the bad piece stay";
  list.FuncsFromString("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(CompressorCodesTest, MainFunctionsSupplyCodesAndCombinations) {
  EXPECT_EQ(GetCCMainFunction(250), 200);
  // Not plain rounding down to the hundred: 310 yields 0, not 300.
  EXPECT_EQ(GetCCMainFunction(310), 0);
  EXPECT_EQ(GetCCMainFunction(199), 100);
  for (int code : {19, 20, 22, 1920})
    EXPECT_TRUE(IsDCPowerCode(code)) << code;
  for (int code : {18, 23, 1919})
    EXPECT_FALSE(IsDCPowerCode(code)) << code;
  // Letter case is ignored, and 0 means no such combination.
  EXPECT_EQ(CompressorCombinationIndex("xs_rx"), 9);
  EXPECT_EQ(CompressorCombinationIndex("RS_RX"), 1);
  EXPECT_EQ(CompressorCombinationIndex("XX_XS"), 14);
  EXPECT_EQ(CompressorCombinationIndex("XX_XX"), 0);
  EXPECT_EQ(CompressorCombinationIndex("XS_R"), 0);
}

TEST(CompressorSetsTest, MasksKeepOnlyTheValuesOfTheType) {
  const TCompApplicationSet set{TCompApplication::caRefrigerationLT, TCompApplication::caAirConditioning};
  EXPECT_EQ(CompApplicationSetToInt(set), 0b1010);
  EXPECT_EQ(IntToCompApplicationSet(0b1010), set);
  // Bits beyond the four applications are dropped, so 0xFFFF returns as 15.
  EXPECT_EQ(CompApplicationSetToInt(IntToCompApplicationSet(0xFFFF)), 0b1111);
  EXPECT_EQ(CondApplicationSetToInt(IntToCondApplicationSet(0xFF)), 0b111);
  EXPECT_TRUE(IntToCapacityControlSet(4).Contains(TCapacityControl::ccSelectableSpeed));
  EXPECT_EQ(CompressorTypeSetToInt(IntToCompressorTypeSet(3)), 3);
}

} // namespace
} // namespace fp::test
