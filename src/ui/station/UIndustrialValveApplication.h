#pragma once
// What the screen of an industrial evaporator valve station decides without widgets: the four
// lines' places in the composed picture and in the details area (side by side in a 2 x 2 grid
// when the page is wide enough, else in one column), the application note of a wet return line
// that loses too much saturation temperature, which sub-pages must recalculate after one line
// page changed the common conditions, how far the picture is reduced, where a component pop-up
// opens, and the sizes of the edit confirmation's buttons.

#include <array>
#include <string>
#include <vector>

#include "selections/USubSystemTypes.h"

namespace fp {

// The four lines of the station, in the order of its line list and of the line pages.
enum TIndEvapLine { ielLiquidFeed = 0, ielWetReturn = 1, ielHotGas = 2, ielDrain = 3 };
inline constexpr int IndEvapLineCount = 4;
// The page after the four line pages: the hot-gas defrost chart.
inline constexpr int IndEvapChartPage = 4;

// The pixel row of each line in the composed application picture, in line order (liquid feed,
// wet return, hot gas, drain). The wizard aligns its line choices on the same rows.
inline constexpr std::array<int, IndEvapLineCount> IndEvapPictureRows{360, 77, 531, 219};

// A wet return line that loses more than this much saturation temperature (K) gets the
// application note.
inline constexpr double WetReturnNoteLimitK = 1.0;
bool WetReturnNeedsNote(double DTsatK);

// The hot-gas kind the picture shows: the individual kinds stand for the carbon-dioxide variant
// when the station's refrigerant is R744 (any letter case); the station keeps its own kind.
THGApplType PictureHotGasApplType(THGApplType HGApplType, const std::string& Refrigerant);

// ---- the details area ----

// What one line's block needs: its number of components and the width of its caption.
struct TDetailsBlockSize {
  int Components = 0;
  int CaptionWidth = 0;
};

struct TDetailsLayoutInput {
  std::array<TDetailsBlockSize, IndEvapLineCount> Blocks{};
  int ColumnWidth = 0;   // widest component text over the four lines
  int TextHeight = 0;    // tallest component text
  int CaptionHeight = 0; // height of a line caption
  int ImageHeight = 0;   // height of a component picture
  int PanelWidth = 0;    // the overview's width
};

struct TDetailsPlace {
  int X = 0;
  int Y = 0;
  bool operator==(const TDetailsPlace&) const = default;
};

struct TDetailsLayout {
  bool Grid = false;  // 2 x 2; else one column
  std::array<int, IndEvapLineCount> BlockWidth{};
  std::array<TDetailsPlace, IndEvapLineCount> Corner{};
  int ColumnStep = 0;  // horizontal distance from one component column to the next
};

// A block is as wide as its components' columns (5 px apart) or its caption, and 20 px more.
int DetailsBlockWidth(const TDetailsBlockSize& Block, int ColumnWidth);
// The lines side by side (liquid feed and wet return above hot gas and drain) when both right
// blocks fit beside the left column with 25 px to spare; else one column in line order.
TDetailsLayout LayoutDetailsBlocks(const TDetailsLayoutInput& Input);

// ---- the sub-pages ----

// The line pages to mark for recalculation after line page Changed changed the common
// conditions: every other line page; the chart page never.
std::vector<int> LinePagesToMark(int Changed);

// ---- the picture and the pop-up ----

// The factor the composed picture is drawn at in a box: it fits the box, never enlarged.
double PictureScale(int BoxWidth, int BoxHeight, int PictureWidth, int PictureHeight);

struct TScreenRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

// Where a component pop-up of Width x Height opens under a button whose bottom-left corner is at
// (X, Y) on a screen of ScreenWidth x ScreenHeight: a corner beyond the screen wraps back by the
// screen's size; a pop-up reaching past the right edge is moved left to end 10 px before it, one
// reaching within 50 px of the bottom is moved up to leave 50 px.
TDetailsPlace PopupPosition(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight);

// ---- the edit confirmation ----

// The three buttons' common width: the widest caption + 20 px, at least 75 px.
inline constexpr int ConfirmButtonMinWidth = 75;
int ConfirmButtonWidth(const std::array<int, 3>& CaptionWidths);
// The first button's left edge when the three buttons, 10 px apart, are centred in the dialog.
int ConfirmButtonsLeft(int DialogWidth, int ButtonWidth);

} // namespace fp
