#pragma once
// A refrigerant line as the line screen's grid shows it: a column per line position in flow
// order with the component's picture and description, its share of the line's pressure drop (or
// of its pressure gains), its results, whether its connection fits the pipe before it and its
// warning state; beside it the line's totals. Also the rules of the screen that need no widget:
// which product types a line offers, what may be typed into a cell and how it reaches every
// candidate of the position, which line refuses a second expansion device and with which words,
// the request defaults a line position is selected with, and how the product icons are spaced.

#include <optional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "session/CSelectionGridItem.h"

namespace fp {

class TACSelectionLine;
class TColumnHandlerList;
class TLineComponent;
class TPreferences;
struct TACLineComponentSelectionInfo;

enum class TLineCellAlign { caLeft, caCentre, caRight };

// Background colours of the grid's cells as RGB values.
inline constexpr unsigned LineCellEditable = 0xFBD5B5;
inline constexpr unsigned LineCellNoFit = 0xE5B9B7;
inline constexpr unsigned LineCellMaybeFit = 0xF2DCDB;
// Background of a share bar: a pressure drop, and a pressure gain.
inline constexpr unsigned LineBarDrop = 0xDDD9C3;
inline constexpr unsigned LineBarGain = 0xE5E0EC;

struct TLineGridCell {
  std::string Text;
  TLineCellAlign Align = TLineCellAlign::caLeft;
  // The share bar of the distribution row: its value in percent; none: no bar.
  std::optional<double> Bar;
  bool BarGain = false;
  // The icon of the grids' icon list: 0 none, 1 warning, 2 error, 3 delete mark, 4 highlighted
  // delete mark; -1 no icon at all.
  int Icon = -1;
  bool Red = false;
  // 0: the window colour.
  unsigned Background = 0;
  // The product picture of the position (row 1 of a component column); -1 none.
  int Picture = -1;
};

// A balloon over a cell: its title, text and whether it warns (else it informs).
struct TLineBalloon {
  std::string Title;
  std::string Text;
  bool Warning = false;
  bool Empty() const { return Title.empty() && Text.empty(); }
};

// Range and step of the editor of an editable cell, in the column's display unit.
struct TLineEditRange {
  double Min = 0.0;
  double Max = 0.0;
  double Step = 1.0;
};

class TLineGrid {
public:
  static constexpr int HeaderRow = 0;
  static constexpr int PictureRow = 1;
  static constexpr int DistributionRow = 2;
  static constexpr int FixedRows = 3;

  explicit TLineGrid(TColumnHandlerList& Columns) : FColumns(Columns) {}

  // Rebuilds both grids from the line (recalculated first when ReCalc); none: the empty grid.
  void Fill(TACSelectionLine* Line, bool ReCalc);

  // ---- what is shown ----
  // Column 0 holds the captions; a line without positions keeps one empty column 1.
  int ColumnCount() const { return static_cast<int>(FCells.empty() ? 0 : FCells.front().size()); }
  int RowCount() const { return static_cast<int>(FCells.size()); }
  const TLineGridCell& Cell(int Col, int Row) const;
  // The totals grid beside it: one column, as many rows.
  const TLineGridCell& RightCell(int Row) const;
  // The line position of a column; -1 for the caption column and the empty column.
  int ItemOfColumn(int Col) const;
  int ItemsInGridCnt() const { return FItemsInGrid.Count(); }
  const TSelectionGridItemList& ItemsInGrid() const { return FItemsInGrid; }
  // The rows of the line's pressure drop and saturation-temperature drop totals (the latter -1
  // for the transcritical high-pressure lines).
  int PressureDropRow() const;
  int SatTempDropRow() const;
  int ConnectionRow() const { return RowCount() - 2; }
  // The name of the result column a row shows, without its unit; empty for the fixed rows. A row
  // keeps its name through other units or preferences, while its place follows the rows that the
  // line's products bring (another product rated at other preferences may bring other rows).
  std::string RowName(int Row) const;
  // The row of the result column named Name; -1 when the grid shows none.
  int RowNamed(const std::string& Name) const;
  int ResultRow() const { return RowCount() - 1; }
  // A family of the line has code numbers in the catalogue.
  bool HasCodeNumbers() const { return FHasCodeNumbers; }
  // The line carries warning 29, 52 or 53 (liquid at the compressor, not enough pressure from
  // pump or liquid column, more drop than the available pressure difference).
  bool LineHasWarning() const;

  TLineBalloon Balloon(int Col, int Row) const;
  TLineBalloon RightBalloon(int Row) const;

  // ---- editing ----
  // A result cell of a position whose row can write into the position's selected component.
  bool CellIsEditable(int Col, int Row) const;
  // The spin editor's limits for the cell; Max below Min when the cell is not editable.
  TLineEditRange EditRange(int Col, int Row) const;
  // The engineer ended an edit with Text (Typed: as the keys typed it; empty: Text), read as a
  // numeric field reads it (ReadEnteredNumber): text that is no number is refused with a
  // field's message, quoting it as typed, and changes nothing; a number is held inside the
  // editor's range and written into every candidate of the position, not only the selected one.
  // Answers whether it was written.
  bool EditCell(int Col, int Row, const std::string& Text, const std::string& Typed = {});
  // The value shown in an editable cell written into every candidate of its position that does
  // not show it already (a reopened line, whose candidates were rated anew); a candidate showing
  // it keeps its own exact value.
  void ApplyShownValues();

private:
  TLineGridCell& At(int Col, int Row) { return FCells[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)]; }
  const TSelectionGridItem* RowItem(int Row) const;

  TColumnHandlerList& FColumns;
  TACSelectionLine* FLine = nullptr;
  TSelectionGridItemList FItemsInGrid;
  std::vector<std::vector<TLineGridCell>> FCells;
  std::vector<TLineGridCell> FRight;
  bool FHasCodeNumbers = false;
  TLineType FLineType = TLineType::ltNone;
};

// ---- the screen's rules ----

// A position's share (percent) of the line's drops (a positive drop) or of its gains (a drop of
// zero or less): Drop / SumPos or Drop / SumNeg times 100; 0 when that sum is zero.
double PressureDropShare(double Drop, double SumPos, double SumNeg);
// The connection row's text of a connection warning ("OK", "No", ...); none for another value.
std::optional<std::string> ConnectionWarningText(int Warning);

// The product types the product list may offer, in order, with their picture codes.
struct TLineProductType {
  TACComponentSelectionType CompType;
  TACComponentFunction PictureCode;
};
const std::vector<TLineProductType>& LineProductTypes();

// The text that refuses a second expansion device (or gas-bypass, pressure-control, drain or
// high-pressure valve) in a line of LineType.
std::string SecondExpansionDeviceMessage(TLineType LineType);
// Whether a family of this component function is an expansion device (main function 400, 1500
// or 1600).
bool IsExpansionDeviceFunction(TACComponentFunction CF);

// The request defaults of the line's size criterion and, for a control valve, its offset or
// opening from the preference set (none: left alone). Functions: the family's component
// functions (its usage record, else its own function).
void ApplyLineSelectionDefaults(TACLineComponentSelectionInfo& Info, TACComponentSelectionType CompType,
                                TLineSelectionCriteria LineSelCriteria, const std::vector<int>& Functions,
                                const TPreferences* Preferences);

// The icon spacing of a product list of ListWidth x ListHeight with icons IconWidth wide: the
// width shared among the icons of a row, a third of the height. A list narrower than one and a
// half icons holds one icon per row and gets its whole width.
struct TIconSpacing {
  int Horizontal = 0;
  int Vertical = 0;
};
TIconSpacing ProductIconSpacing(int ListWidth, int ListHeight, int IconWidth);

// The picture of the system diagram the system label's hint shows for a line type.
int SystemLabelPicture(TLineType LineType);

// Which way the line grid scrolls while a family is dragged over it at (X, Y) of its visible area
// (Width x Height): towards an edge nearer than MarginX (left, right) or MarginY (top, bottom);
// -1, 0 or 1 in each direction.
struct TDragScroll {
  int Dx = 0;
  int Dy = 0;
  bool operator==(const TDragScroll&) const = default;
};
TDragScroll DragScrollDirection(int Width, int Height, int X, int Y, int MarginX, int MarginY);

// The refrigerant error of a line: the first position whose family refuses NewR, as the text
// "Selected refrigerant (R) cannot be used with selected component F"; none when all allow it.
std::optional<std::string> RefrigerantRefusal(const TACSelectionLine& Line, const std::string& NewR);

} // namespace fp
