/*
 * Works out sizes, positions and choices for the valve station's screen from plain numbers,
 * keeping no state between calls. LayoutDetailsBlocks builds on DetailsBlockWidth, and
 * ConfirmButtonsLeft takes the common width that ConfirmButtonWidth yields.
 */
#include "ui/station/UIndustrialValveApplication.h"

#include <algorithm>

#include "properties/UText.h"

namespace fp {

// A loss of exactly the limit gets no note.
bool WetReturnNeedsNote(double DTsatK) { return DTsatK > WetReturnNoteLimitK; }

THGApplType PictureHotGasApplType(THGApplType HGApplType, const std::string& Refrigerant) {
  const bool individual = HGApplType == THGApplType::hgatIndLarge || HGApplType == THGApplType::hgatIndSmall;
  if (individual && SameText(Refrigerant, "R744"))
    return THGApplType::hgatIndLargeKTR;
  return HGApplType;
}

int DetailsBlockWidth(const TDetailsBlockSize& Block, int ColumnWidth) {
  // The last column has no gap after it: three components 100 wide need 3 * 105 - 5 = 310, plus 20
  // gives 330.
  return std::max(Block.Components * (ColumnWidth + 5) - 5, Block.CaptionWidth) + 20;
}

TDetailsLayout LayoutDetailsBlocks(const TDetailsLayoutInput& Input) {
  TDetailsLayout layout;
  for (int i = 0; i < IndEvapLineCount; ++i)
    layout.BlockWidth[i] = DetailsBlockWidth(Input.Blocks[i], Input.ColumnWidth);
  layout.ColumnStep = Input.ColumnWidth + 5;
  const int x2 = std::max(layout.BlockWidth[ielLiquidFeed], layout.BlockWidth[ielHotGas]) + 40;
  const int c = Input.CaptionHeight + 5;
  // With a caption of 20, an image of 60 and text of 40, c is 25, d is 144 and y2 is 174; in one
  // column the blocks then start at 5, 174, 343 and 512.
  const int d = (Input.CaptionHeight + 4) + (Input.ImageHeight + 5) + Input.TextHeight + 15;
  const int y2 = c + d + 5;
  layout.Grid = x2 + layout.BlockWidth[ielWetReturn] + 25 < Input.PanelWidth &&
                x2 + layout.BlockWidth[ielDrain] + 25 < Input.PanelWidth;
  if (layout.Grid) {
    layout.Corner[ielLiquidFeed] = {10, 5};
    layout.Corner[ielWetReturn] = {x2, 5};
    layout.Corner[ielHotGas] = {10, y2};
    layout.Corner[ielDrain] = {x2, y2};
  } else {
    layout.Corner[ielLiquidFeed] = {10, 5};
    layout.Corner[ielWetReturn] = {10, y2};
    layout.Corner[ielHotGas] = {10, y2 + (c + d)};
    layout.Corner[ielDrain] = {10, y2 + 2 * (c + d)};
  }
  return layout;
}

std::vector<int> LinePagesToMark(int Changed) {
  std::vector<int> pages;
  for (int i = 0; i < IndEvapLineCount; ++i)
    if (i != Changed)
      pages.push_back(i);
  return pages;
}

double PictureScale(int BoxWidth, int BoxHeight, int PictureWidth, int PictureHeight) {
  // Guards the divisions below against a picture without a size.
  if (PictureWidth <= 0 || PictureHeight <= 0)
    return 1.0;
  const double scale = std::min(static_cast<double>(BoxWidth) / PictureWidth,
                                static_cast<double>(BoxHeight) / PictureHeight);
  return std::clamp(scale, 0.0, 1.0);
}

TDetailsPlace PopupPosition(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight) {
  // Without this test a screen width of 0 would never reduce X and the loop would not end.
  if (ScreenWidth > 0)
    while (X > ScreenWidth)
      X -= ScreenWidth;
  if (ScreenHeight > 0)
    while (Y > ScreenHeight)
      Y -= ScreenHeight;
  if (X + Width > ScreenWidth)
    X = ScreenWidth - Width - 10;
  if (Y + Height + 50 > ScreenHeight)
    Y = ScreenHeight - Height - 50;
  return {X, Y};
}

int ConfirmButtonWidth(const std::array<int, 3>& CaptionWidths) {
  return std::max(*std::max_element(CaptionWidths.begin(), CaptionWidths.end()) + 20, ConfirmButtonMinWidth);
}

// The 20 is the two gaps between three buttons: a dialog of 400 with buttons of 100 starts them at
// 40.
int ConfirmButtonsLeft(int DialogWidth, int ButtonWidth) { return (DialogWidth - 3 * ButtonWidth - 20) / 2; }

} // namespace fp
