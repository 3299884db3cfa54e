/*
 * Pins the picture number or diagram layout that the lookup functions return for a component, a
 * pipe, a line, a selection type or a station's type code. Several tests walk a local table of
 * inputs and expected numbers and name the failing input, so a renumbered picture has to be
 * changed in the table as well. The code diagram tests share a fixture with a station catalogue
 * and hand its house and module lists to the layout function together with the code. Where there
 * is nothing to show, line ends and code diagrams are expected to come back empty, while a
 * component function or selection type without a picture falls back to 0.
 */
#include "ui/foundation/UPictureIndexes.h"

#include <gtest/gtest.h>

#include "StationTestCatalogue.h"

namespace fp {
namespace {

using enum TCommercialIndustrial;

// A picture can depend on the design: 100 as ciCommercial gives 0, 103 as ciIndustrial gives 1.
// Index 0 is both the commercial solenoid valve's picture and the fallback, so the result alone
// cannot tell the two apart.
TEST(ProductImageIndex, FunctionsPickTheirCommercialOrIndustrialPicture) {
  struct TCase {
    int Function;
    TCommercialIndustrial Design;
    int Index;
    // Only printed when the row fails; an empty text leaves just the function number in the
    // message.
    const char* Why;
  } cases[] = {
      {100, ciCommercial, 0, "solenoid valve"},
      {103, ciIndustrial, 1, "solenoid valve, industrial"},
      {200, ciBoth, 2, "check valve: only ciIndustrial takes the industrial picture"},
      {201, ciIndustrial, 5, ""},
      {303, ciIndustrial, 8, "servo-piston control valve"},
      {401, ciCommercial, 7, "shares the picture of 301"},
      {404, ciIndustrial, 39, ""},
      {402, ciIndustrial, 13, "thermostatic expansion valve"},
      {405, ciCommercial, 12, ""},
      {506, ciIndustrial, 15, "one picture for both designs"},
      {900, ciCommercial, 16, ""},
      {1000, ciIndustrial, 18, ""},
      {1100, ciCommercial, 37, ""},
      {1203, ciIndustrial, 20, ""},
      {1300, ciCommercial, 21, ""},
      {1400, ciIndustrial, 24, ""},
      {1502, ciCommercial, 38, ""},
      {1601, ciIndustrial, 40, ""},
      {1602, ciCommercial, 41, ""},
      {1603, ciCommercial, 42, ""},
      {2204, ciCommercial, 33, "reducer"},
      {3249, ciIndustrial, 34, "tee"},
      {4100, ciCommercial, 43, ""},
      {104, ciIndustrial, 0, "no picture of its own"},
      {1500, ciIndustrial, 0, "no picture of its own"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ProductImageIndex(static_cast<TACComponentFunction>(c.Function), c.Design, "", 0.0), c.Index)
        << c.Function << " " << c.Why;
}

// The four right angles have pictures of their own (25, 27, 29, 31) and the ranges between them
// take the even numbers 26 to 32. The angle counts to the nearest whole degree: 89.4 stays below
// 90 and gives 26, 89.6 gives 27.
TEST(ProductImageIndex, StraightPipesFollowTheirAngle) {
  struct TCase {
    // In degrees. Negative angles are raised by whole turns, so -90 becomes 270 and gives 31.
    // Angles above 360 are not brought down: 450 gives 32, not the 27 of 90 degrees.
    double Angle;
    int Index;
  } cases[] = {{0, 25},   {360, 25},  {-360, 25}, {90, 27},  {180, 29},   {270, 31},   {-90, 31},
               {45, 26},  {89.4, 26}, {89.6, 27}, {135, 28}, {225, 30},   {300, 32},   {450, 32},
               {-45, 32}, {-1e6, 26}};  // -1e6 is 80 degrees after whole turns
  for (const TCase& c : cases)
    EXPECT_EQ(ProductImageIndex(2100, ciIndustrial, "", c.Angle), c.Index) << c.Angle;
  EXPECT_EQ(ProductImageIndex(3102, ciCommercial, "", 90), 27) << "copper pipes alike";
}

// The angle passed is 0 in all three calls, so 35 or 36 can only follow from the "45" in the
// family name.
TEST(ProductImageIndex, BendsAre45DegreeOnesWhenTheFamilySaysSo) {
  EXPECT_EQ(ProductImageIndex(2701, ciIndustrial, "Stainless bends 45", 0), 35);
  EXPECT_EQ(ProductImageIndex(2701, ciIndustrial, "Stainless bends", 0), 36);
  EXPECT_EQ(ProductImageIndex(3202, ciCommercial, "Copper 45 deg", 0), 35);
}

// Lines of different systems share a picture when they play the same part, as ltLiquidLine and
// ltHGDefrostLine do with 2. ltNone gives 1, the same as the discharge line.
TEST(SystemDiagramPictureIndex, LinesOfEverySystemHighlightTheirPicture) {
  using enum TLineType;
  struct TCase {
    TLineType Line;
    int Index;
  } cases[] = {{ltDischargeLine, 1},      {ltLiquidLine, 2},       {ltTCReceiverInLine, 2}, {ltHGDefrostLine, 2},
               {ltSuctionLine, 3},        {ltTCBypassLine, 3},     {ltHGDefrostDrainLine, 3},
               {ltLiquidFeedLine, 4},     {ltTCCommonLiquidLine, 4}, {ltWetReturnLine, 5},
               {ltTCLiquidLineMT, 5},     {ltHotgasBypassLine, 6}, {ltTCSuctionLineMT, 6},
               {ltTCLiquidLineLT, 7},     {ltTCSuctionLineLT, 8},  {ltCommonHGDefrostLine, 1}, {ltNone, 1}};
  for (const TCase& c : cases)
    EXPECT_EQ(SystemDiagramPictureIndex(c.Line), c.Index) << static_cast<int>(c.Line);
}

// The same part has one picture as the start of a line and another as its end: the compressor is 0
// on the left and 1 on the right. The system matters too, since a discharge line ends at picture 3
// for stDry but at 5 for stPump, both captioned "Condenser".
TEST(LineStartEnd, PicturesAndCaptionsOfBothEnds) {
  using enum TLineType;
  using enum TSystemType;
  struct TCase {
    TSystemType System;
    TLineType Line;
    int Start;
    const char* Left;
    int End;
    const char* Right;
  } cases[] = {
      {stDry, ltDischargeLine, 0, "Compressor", 3, "Condenser"},
      {stPump, ltDischargeLine, 0, "Compressor", 5, "Condenser"},
      {stDry, ltLiquidLine, 2, "Condenser", 3, "Evaporator"},
      {stGravity, ltLiquidLine, 4, "Condenser", 7, "Separator"},
      {stPump, ltLiquidFeedLine, 8, "Pump", 3, "Evaporator"},
      {stGravity, ltLiquidFeedLine, 6, "Separator", 3, "Evaporator"},
      {stPump, ltWetReturnLine, 2, "Evaporator", 7, "Separator"},
      {stPumpDefrost, ltHGDefrostDrainLine, 2, "Evaporator", 7, "Separator"},
      {stDry, ltSuctionLine, 2, "Evaporator", 1, "Compressor"},
      {stPump, ltSuctionLine, 6, "Separator", 1, "Compressor"},
      {stTranscritical, ltTCDischargeLine, 0, "Compressor", 3, "Gas cooler"},
      {stTranscritical, ltTCReceiverInLine, 2, "Gas cooler", 9, "Receiver"},
      {stTranscritical, ltTCBypassLine, 10, "Receiver", 11, "Suction line"},
      {stTranscritical, ltTCCommonLiquidLine, 10, "Receiver", 11, "Liquid line"},
      {stTranscritical, ltTCLiquidLineMT, 12, "Liquid line", 3, "Evaporator"},
      {stTranscritical, ltTCSuctionLineMT, 2, "Evaporator", 11, "Suction line"},
      {stTranscritical, ltTCLiquidLineLT, 13, "Internal HX", 3, "Evaporator"},
      {stTranscritical, ltTCSuctionLineLT, 13, "Internal HX", 1, "Compressor"},
      {stPumpDefrost, ltCommonHGDefrostLine, 0, "Compressor", 11, "Hot gas line"},
      {stGravityDefrost, ltHGDefrostLine, 12, "Hot gas line", 3, "Evaporator"},
  };
  for (const TCase& c : cases) {
    const auto ends = LineStartEnd(c.System, c.Line);
    // Must stop the test here, because the lines below dereference the result.
    ASSERT_TRUE(ends) << static_cast<int>(c.Line);
    EXPECT_EQ(ends->StartPicture, c.Start) << static_cast<int>(c.Line);
    EXPECT_EQ(ends->LeftCaption, c.Left) << static_cast<int>(c.Line);
    EXPECT_EQ(ends->EndPicture, c.End) << static_cast<int>(c.Line);
    EXPECT_EQ(ends->RightCaption, c.Right) << static_cast<int>(c.Line);
  }
  EXPECT_FALSE(LineStartEnd(stDry, ltHotgasBypassLine)) << "no line-end pictures";
  EXPECT_FALSE(LineStartEnd(stDry, ltIntTwoPhaseLine)) << "internal line";
}

// The position is the button's place in the row, counted from 0: the seventeen end at 16 and the
// last three follow as 17 to 19. Types without a button give 0, which is also the position of
// stControlValve.
TEST(CategoryButtonPosition, SeventeenInOrderThenTheTranscriticalValvesAndTheEjector) {
  using enum TACComponentSelectionType;
  EXPECT_EQ(CategoryButtonPosition(stControlValve), 0);
  EXPECT_EQ(CategoryButtonPosition(stMultifunction), 4);
  EXPECT_EQ(CategoryButtonPosition(stInternalHX), 16);
  EXPECT_EQ(CategoryButtonPosition(stTCHighPressure), 17);
  EXPECT_EQ(CategoryButtonPosition(stTCGasBypass), 18);
  EXPECT_EQ(CategoryButtonPosition(stEjector), 19);
  EXPECT_EQ(CategoryButtonPosition(stDistributer), 0) << "no button of its own";
  EXPECT_EQ(CategoryButtonPosition(stConstantDP), 0);
}

// Each test gets a fresh catalogue. The two references point into it, so it is declared first and
// has to live as long as they do.
struct CodeDiagram : testing::Test {
  test::TStationCatalogue Catalogue;
  const TQVZDBHouseList& Houses = Catalogue.Houses;
  const TQVZDBModuleList& Modules = Catalogue.Modules;
};

TEST_F(CodeDiagram, ModulesSitOnTheirRowAndColumn) {
  using enum TQVZImageType;
  const auto layout = CodeDiagramLayout(test::FourPortStation, Houses, Modules);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->House, qvzHouse4);
  struct TExpected {
    TQVZImageType Type;
    // Picture coordinates with Y growing downwards. The row's base line less the module's offset
    // gives Y, as in 38 - 32 = 6 for the top row and 95 - 10 = 85 for the bottom one.
    int X, Y;
    const char* Why;
  } expected[] = {{qvzSTop, 26, 6, "port 1: first column, top row 38 - 32"},
                  {qvzF, 26, 85, "port 2: bottom row 95 - 10"},
                  {qvzA, 94, 10, "port 3: second column"},
                  {qvzSBottom, 94, 86, "port 4"}};
  // Guards the indexing below. The modules are expected in port order, so entry 0 belongs to port
  // 1.
  ASSERT_EQ(layout->Modules.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(layout->Modules[i].ImageType, expected[i].Type) << expected[i].Why;
    EXPECT_EQ(layout->Modules[i].X, expected[i].X) << expected[i].Why;
    EXPECT_EQ(layout->Modules[i].Y, expected[i].Y) << expected[i].Why;
  }
}

TEST_F(CodeDiagram, UnknownModulesAreLeftOutAndUnknownCodesOrHousesGiveNoDiagram) {
  // Differs from the full four-port code in its second module, C instead of F. A module that the
  // catalogue lacks costs only its own picture, and the other three are still laid out.
  const auto layout = CodeDiagramLayout("QVZ-20-4-25DSXCXAXSXXXXX4CXX", Houses, Modules);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->Modules.size(), 3u) << "the check valve of port 2 is not in this catalogue";
  EXPECT_FALSE(CodeDiagramLayout("QVZ-20-4", Houses, Modules)) << "invalid type code";
  EXPECT_FALSE(CodeDiagramLayout("QVZ-25-4-25DSXFXAXSXXXXX4CXX", Houses, Modules)) << "no such house";
  EXPECT_FALSE(CodeDiagramLayout("QVZ-20-5-25DSXFXAXSXXXXX4CXX", Houses, Modules)) << "no five-port house";
}

} // namespace
} // namespace fp
