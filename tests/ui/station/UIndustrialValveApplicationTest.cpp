// The decisions of the industrial evaporator screen that need no widgets: the wet-return note,
// the picture's hot-gas variant, the details area's 2 x 2 or stacked layout, which sub-pages a
// change marks, the picture scale, where a pop-up opens and the confirmation's buttons.

#include <gtest/gtest.h>

#include <vector>

#include "ui/station/UIndustrialValveApplication.h"

namespace fp::test {
namespace {

TEST(IndustrialValveApplication, WetReturnNoteOnlyAboveOneKelvin) {
  struct Case {
    double DTsat;
    bool Note;
    const char* Why;
  } cases[] = {{0.4, false, "well inside"},
               {1.0, false, "exactly the limit gives no note"},
               {1.0000001, true, "just above"},
               {2.5, true, "far above"}};
  for (const Case& c : cases)
    EXPECT_EQ(WetReturnNeedsNote(c.DTsat), c.Note) << c.Why;
}

TEST(IndustrialValveApplication, PictureShowsTheCarbonDioxideHotGasVariantWithoutChangingTheStation) {
  struct Case {
    THGApplType Stored;
    const char* Refrigerant;
    THGApplType Shown;
  } cases[] = {{THGApplType::hgatIndLarge, "R744", THGApplType::hgatIndLargeKTR},
               {THGApplType::hgatIndSmall, "r744", THGApplType::hgatIndLargeKTR},
               {THGApplType::hgatQVZ, "R744", THGApplType::hgatQVZ},
               {THGApplType::hgatIndSmall, "R717", THGApplType::hgatIndSmall},
               {THGApplType::hgatIndLarge, "R717", THGApplType::hgatIndLarge}};
  for (const Case& c : cases)
    EXPECT_EQ(PictureHotGasApplType(c.Stored, c.Refrigerant), c.Shown) << c.Refrigerant;
}

// Four lines of 1, 6, 2 and 3 components in 100 px columns; captions of 300 px; 20 px captions,
// 32 px pictures, 40 px texts. Liquid feed block: max(100, 300) + 20 = 320; hot gas
// max(205, 300) + 20 = 320; so the right column starts at x2 = 360. Wet return:
// 6 x 105 - 5 = 625 + 20 = 645; drain 310 + 20 = 330.
TDetailsLayoutInput SampleLayout(int PanelWidth) {
  TDetailsLayoutInput in;
  in.Blocks = {{{1, 300}, {6, 300}, {2, 300}, {3, 300}}};
  in.ColumnWidth = 100;
  in.TextHeight = 40;
  in.CaptionHeight = 20;
  in.ImageHeight = 32;
  in.PanelWidth = PanelWidth;
  return in;
}

TEST(IndustrialValveApplication, TwoByTwoOnlyWithTwentyFivePixelsToSpare) {
  // The wider right block needs 360 + 645 + 25 = 1030 px; the panel must be wider than that.
  struct Case {
    int Panel;
    bool Grid;
  } cases[] = {{1031, true}, {1030, false}, {800, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LayoutDetailsBlocks(SampleLayout(c.Panel)).Grid, c.Grid) << c.Panel;

  const TDetailsLayout grid = LayoutDetailsBlocks(SampleLayout(1200));
  EXPECT_EQ(grid.BlockWidth, (std::array<int, 4>{320, 645, 320, 330}));
  // Rows: caption row 25, block body 24 + 37 + 40 + 15 = 116, second row at 25 + 116 + 5 = 146.
  EXPECT_EQ(grid.Corner[ielLiquidFeed], (TDetailsPlace{10, 5}));
  EXPECT_EQ(grid.Corner[ielWetReturn], (TDetailsPlace{360, 5}));
  EXPECT_EQ(grid.Corner[ielHotGas], (TDetailsPlace{10, 146}));
  EXPECT_EQ(grid.Corner[ielDrain], (TDetailsPlace{360, 146}));

  const TDetailsLayout stacked = LayoutDetailsBlocks(SampleLayout(900));
  EXPECT_EQ(stacked.Corner[ielLiquidFeed], (TDetailsPlace{10, 5}));
  EXPECT_EQ(stacked.Corner[ielWetReturn], (TDetailsPlace{10, 146}));
  EXPECT_EQ(stacked.Corner[ielHotGas], (TDetailsPlace{10, 146 + 141}));
  EXPECT_EQ(stacked.Corner[ielDrain], (TDetailsPlace{10, 146 + 2 * 141}));
}

TEST(IndustrialValveApplication, AChangeOnOneLinePageMarksTheThreeOthersNeverTheChart) {
  const std::vector<std::vector<int>> expected{{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  for (int changed = 0; changed < IndEvapLineCount; ++changed) {
    const std::vector<int> marked = LinePagesToMark(changed);
    EXPECT_EQ(marked, expected[changed]) << "page " << changed;
    for (int page : marked)
      EXPECT_NE(page, IndEvapChartPage);
  }
}

TEST(IndustrialValveApplication, PictureIsReducedToItsBoxButNeverEnlarged) {
  struct Case {
    int BoxW, BoxH, PicW, PicH;
    double Scale;
  } cases[] = {{500, 600, 1000, 600, 0.5},   // the width limits
               {1000, 300, 1000, 600, 0.5},  // the height limits
               {2000, 2000, 1000, 600, 1.0}, // larger box: kept
               {1000, 600, 1000, 600, 1.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PictureScale(c.BoxW, c.BoxH, c.PicW, c.PicH), c.Scale) << c.BoxW << "x" << c.BoxH;
}

TEST(IndustrialValveApplication, PopupStaysOnTheScreen) {
  struct Case {
    int X, Y, W, H;
    TDetailsPlace At;
    const char* Why;
  } cases[] = {{100, 100, 300, 200, {100, 100}, "fits"},
               {1800, 100, 300, 200, {1920 - 300 - 10, 100}, "right edge: overlap + 10 to the left"},
               {100, 900, 300, 200, {100, 1080 - 200 - 50}, "bottom: 50 px stay free"},
               {1920 + 100, 100, 300, 200, {100, 100}, "a corner on a second screen wraps back"}};
  for (const Case& c : cases)
    EXPECT_EQ(PopupPosition(c.X, c.Y, c.W, c.H, 1920, 1080), c.At) << c.Why;
}

TEST(IndustrialValveApplication, ConfirmationButtonsShareOneWidthAndAreCentred) {
  struct Case {
    std::array<int, 3> Captions;
    int Width;
    const char* Why;
  } cases[] = {{{40, 45, 42}, 75, "short captions: 75 px"},
               {{40, 120, 42}, 140, "a long Manual caption widens all three"},
               {{55, 55, 55}, 75, "55 + 20 is exactly the least width"}};
  for (const Case& c : cases)
    EXPECT_EQ(ConfirmButtonWidth(c.Captions), c.Width) << c.Why;
  EXPECT_EQ(ConfirmButtonsLeft(400, 75), (400 - 225 - 20) / 2);
  EXPECT_EQ(ConfirmButtonsLeft(401, 75), 78) << "rounded towards zero";
}

} // namespace
} // namespace fp::test
