#pragma once
// One industrial valve station as its results grid shows it: a column per element of the station
// (house inlet, the modules, house outlet) under the button of its module position, each with its
// share of the station's pressure drop and its result values, the station's totals and, for a
// line of several items, the line's totals; the warning icons and balloons, which cells the
// engineer may edit and what an edit passes on. Also where the module buttons stand and how wide
// each column is. Plain logic; the valve-station results frame shows it.

#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/CQVZModuleHandler.h"
#include "session/CSelectionGridItem.h"

namespace fp {

class TACSelectionLine;
class TColumnHandlerList;
class TLineComponent;
class TQVZDBHouse;
class TQVZValve;
class TTypeCode;

// How a cell of the grid reads.
enum class TQVZCellAlign { caLeft, caCentre, caRight };

struct TQVZCell {
  std::string Text;
  TQVZCellAlign Align = TQVZCellAlign::caLeft;
  // The share bar of the distribution row: its value in percent (none: no bar).
  bool HasBar = false;
  double BarValue = 0.0;
  // The result icon: 0 none, 1 warning, 2 error; -1 no icon at all.
  int Icon = -1;
  // Drawn in red: the element has warnings or errors.
  bool Red = false;
};

// A balloon over a cell: its title, text and whether it warns (else it informs).
struct TQVZBalloon {
  std::string Title;
  std::string Text;
  bool Warning = false;
  bool Empty() const { return Title.empty() && Text.empty(); }
};

// Range and step of the editor of an editable cell (percent of the full opening).
struct TQVZEditRange {
  double Min = 0.0;
  double Max = 100.0;
  double Step = 5.0;
};

// Where the module buttons stand on the drawing of the housing: buttons of ButtonWidth x
// ButtonHeight with a gap of BtnDX between two of them (the design's DesignGap, wider when the
// grid's element columns need more room), odd positions on the top row and even ones RowOffset
// lower; a module column is as wide as a button and a gap, and button 1 stands one column and half
// a gap in, so that each module column of the grid stands under its button.
struct TQVZButtonLayout {
  static constexpr int ButtonWidth = 76;
  static constexpr int ButtonHeight = 57;
  static constexpr int DesignGap = 20;
  static constexpr int RowOffset = 28;
  // Height of the strip above the grid that holds the drawing and the line-end pictures.
  static constexpr int StripHeight = 91;

  int BtnDX = DesignGap;
  int ColumnWidth = DesignGap + ButtonWidth;
  // Height of the inlet and outlet (the middle of the drawing).
  int YC = StripHeight / 2;
  std::array<QRect, 6> Buttons{};
};
TQVZButtonLayout LayoutModuleButtons(int Gap = TQVZButtonLayout::DesignGap);

class TQVZResultsGrid {
public:
  // Rows 0-2 are headers: captions, categories, and the pressure-drop distribution.
  static constexpr int FixedRows = 3;
  static constexpr int DistributionRow = 2;
  // The first column's least width.
  static constexpr int MinFirstColumnWidth = 101;

  // Index: the element's index in the station (its column - 1); Value in the column's display
  // unit; Item: the row's grid item.
  using TGridPropertyChangedEvent = std::function<void(int Index, double Value, const TSelectionGridItem& Item)>;

  // Columns: the result-column catalogue (not owned). Makes the six module positions.
  explicit TQVZResultsGrid(TColumnHandlerList& Columns);
  ~TQVZResultsGrid();
  TQVZResultsGrid(const TQVZResultsGrid&) = delete;
  TQVZResultsGrid& operator=(const TQVZResultsGrid&) = delete;

  // ---- the station ----
  // The elements: the selected product of every item of a line selection, in order; or the
  // elements of a station's inner line.
  void UpdateModules(const TACSelectionLine& ASelectionLine);
  void UpdateModules(const TQVZValve& AValve);
  // A position (1..6) takes the house: its categories, visibility and picture.
  void UpdateHouse(int Index, const TQVZDBHouse& AHouse, TLineType LineType);
  // The same without the picture, then the module the type code holds for the position.
  void UpdateHouseAndCode(int Index, const TQVZDBHouse& AHouse, bool IsExpansion, const TTypeCode& ATypeCode,
                          TLineType LineType);
  bool SetSelectedModuleCode(int Index, TModuleCode Value, TLineType LineType, bool IsExpansion);
  bool SetSelectedModuleCategory(int Index, TQVZModuleCategory ACategory, TLineType LineType, TModuleCode AModuleCode);
  // Every position only shows its module.
  void DisableButtons();
  // The left and right column headers (the two ends of the line).
  void SetLineEndHeaders(std::string Left, std::string Right);

  // Fills the grid: the house's positions, whether the station expands, the line (may be none)
  // with whether its totals are asked for, the line and system type, and the station's
  // saturation-temperature drop (K) and pressure drop (bar).
  void FillGrid(const TQVZDBHouse& AHouse, bool HasExpansionValve, const TACSelectionLine* ALine, bool ShowLineTotal,
                TLineType ALineType, TSystemType SystemType, double DTsat, double DPbar);

  // ---- what is shown ----
  int RowCount() const { return static_cast<int>(FCells.size()); }
  int ColumnCount() const { return FColumnCount; }
  const TQVZCell& Cell(int Col, int Row) const;
  // The station's total column and, with the line total, the line's.
  int TotalColumn() const { return FNumPorts + 3; }
  int LineTotalColumn() const { return FShowLineTotal ? FNumPorts + 4 : -1; }
  bool ShowLineTotal() const { return FShowLineTotal; }
  int NumPorts() const { return FNumPorts; }
  // Columns 1 .. NumPorts + 2 hold the station's elements.
  bool IsElementColumn(int Col) const { return Col >= 1 && Col <= FNumPorts + 2; }
  // The result rows: from FixedRows, the last one holds the icons.
  int ItemsInGridCnt() const { return FItemsInGrid.Count(); }
  const TSelectionGridItemList& ItemsInGrid() const { return FItemsInGrid; }
  // The element of a column; none outside the elements.
  TLineComponent* ElementOfColumn(int Col) const;
  // For result row ItemIdx: the long name (the short one when there is none), the value for
  // SelComp in a line of LineType, and the unit text.
  void GetItemInGridValue(int ItemIdx, TLineComponent& SelComp, std::string& UnitStr, std::string& ValStr,
                          std::string& HeadStr, TLineType LineType) const;
  TQVZBalloon CellBalloon(int Col, int Row) const;

  // ---- editing ----
  bool HideEdit() const { return FHideEdit; }
  void SetHideEdit(bool Value) { FHideEdit = Value; }
  // An element's result cell whose row can write into that element, unless editing is hidden.
  bool IsEditable(int Col, int Row) const;
  // From the element's least lift (a direct-operated control valve) to fully open, in steps of 5.
  TQVZEditRange EditRange(int Col) const;
  // The engineer ended an edit with Text (Typed: as the keys typed it; empty: Text), read as a
  // numeric field reads it (ReadEnteredNumber, a trailing "%" allowed): text that is no number is
  // refused with a field's message, quoting it as typed, and changes nothing; a number is held
  // inside the range and passed to OnGridPropertyChanged (the grid itself writes nothing).
  // Answers whether the edit was passed on.
  bool EditCell(int Col, int Row, const std::string& Text, const std::string& Typed = {});

  // ---- positions ----
  TQVZModuleHandler& ButtonModule(int Index) const;
  TQVZDBModule* SelectedModule(int Index) const { return ButtonModule(Index).SelectedModule(); }
  TQVZModuleCategory SelectedCategory(int Index) const { return ButtonModule(Index).SelectedCategory(); }
  TACComponentSelectionType SelectedCompSelType(int Index) const { return ButtonModule(Index).SelectedCompSelType(); }
  bool ModuleVisible(int Index) const { return ButtonModule(Index).Visible(); }
  bool EnabledMenu(int Index) const { return ButtonModule(Index).EnabledMenu(); }
  void SetEnabledMenu(int Index, bool Value) { ButtonModule(Index).SetEnabledMenu(Value); }

  // ---- widths ----
  // The widths of the columns: the first fitted to its texts (FirstColumnText, at least
  // MinFirstColumnWidth), the element columns as wide as a module column, the total column as
  // the right line-end picture + 5 but never narrower than its texts (TotalText: the line-end
  // captions are longer than the picture is wide), the line total fitted (LineTotalText).
  std::vector<int> ColumnWidths(int FirstColumnText, int RightPictureWidth, int TotalText, int LineTotalText) const;
  // Makes a module column at least ElementText wide (the widest text of the element columns, a
  // module's name among them): the gap between the buttons grows, so that each column still
  // stands under its button. Never narrower than the design.
  void FitElementColumns(int ElementText);
  const TQVZButtonLayout& Layout() const { return FLayout; }

  std::function<void(TQVZModuleHandler& Sender)> OnModuleClick;
  TQVZModuleHandler::TValidateCategoryEvent OnValidateModule;
  TGridPropertyChangedEvent OnGridPropertyChanged;

private:
  TQVZCell& At(int Col, int Row) { return FCells[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)]; }
  void FillElementColumn(int Col, TLineComponent& Element, double DPbar);

  TColumnHandlerList& FColumns;
  std::array<std::unique_ptr<TQVZModuleHandler>, 6> FButtonModules;
  std::vector<TLineComponent*> FModules;
  TSelectionGridItemList FItemsInGrid;
  std::string FLeftHeader;
  std::string FRightHeader;
  bool FShowLineTotal = false;
  bool FHideEdit = false;
  int FNumPorts = 0;
  int FColumnCount = 0;
  TLineType FLineType = TLineType::ltNone;
  std::vector<std::vector<TQVZCell>> FCells;
  TQVZButtonLayout FLayout;
};

} // namespace fp
