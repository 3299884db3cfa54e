#pragma once
// One column of a result grid for one kind of component: its captions, its unit, the routine
// that turns a component into the cell text and, for the few editable columns, the routine that
// writes an edited cell back into the component. The result-column catalogue makes them; the
// grid screens read captions and hints for their header cells, ask GetValue for every row and,
// where HasSetter allows, store an edit with SetValue.
//
// Also the number formats of the cells: the shortest general text, fixed texts with 0 or 2
// decimals, and spindle turns in quarter turns. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TColumnHandler;
class TFrostplannerComponent;
class TNumericValueHandler;
class TResultColumn;
class TVarnoltRefrigerant;

// Which input control an editable cell uses.
enum class TPossibleInput { piLength, piAngle, piOpeningDegree, piOffset, piPressureDrop, piNumber };

// What a getter may need besides the component: the line type of the grid's line (saturation-
// temperature drops) and the refrigerant record of the line (drying capacities; none when the
// catalogue has no record for the refrigerant). Handed to every call, never kept process-wide,
// so that two grids filled one after the other cannot see each other's context.
struct TGetterContext {
  TLineType LineType = TLineType::ltNone;
  const TVarnoltRefrigerant* Refrigerant = nullptr;
};

// The cell text of a component.
using TGetPropertyValueFunc = std::function<std::string(TFrostplannerComponent& AComponent, const TGetterContext& Context)>;
// Writes Value (in the column's display unit) into the component. With TryMode true it changes
// nothing and sets TryMode to whether the component is of the class it edits; with TryMode false
// it writes, and changes nothing for a component of another class.
using TSetPropertyValueProc = std::function<void(TFrostplannerComponent& AComponent, double Value, bool& TryMode)>;

class TSelectionGridItem {
public:
  // Stores the texts and routines. With AResCol its column name becomes AName; with
  // ANumericValueHandler the unit is that handler's unit text in place of AUnit (the handler is
  // not kept).
  TSelectionGridItem(std::string AName, std::string ALongName, std::string AHint, std::string AUnit,
                     TGetPropertyValueFunc AGetPropertyValueFunction, TSetPropertyValueProc ASetPropertyValueFunction,
                     const TNumericValueHandler* ANumericValueHandler, TResultColumn* AResCol);

  // Name, with " [unit]" when the item has a unit.
  std::string Name() const;
  const std::string& OnlyName() const { return FName; }
  const std::string& OnlyUnit() const { return FUnit; }
  // The long name with " [unit]" (or alone without unit); Name when there is no long name.
  std::string LongName() const;
  // The long name, else the name; no unit.
  const std::string& OnlyLongName() const { return FLongName.empty() ? FName : FLongName; }
  // The hint with " [unit]" (or alone without unit); LongName when there is no hint.
  std::string Hint() const;

  bool HasGetter() const { return static_cast<bool>(FGetPropValFunc); }
  // The getter's text for AComponent in a line of ALineType, with the item's refrigerant record.
  // Without a getter Text is left as it is (the screen fills such cells itself) and the answer is
  // false.
  bool GetValue(TFrostplannerComponent& AComponent, TLineType ALineType, std::string& Text) const;
  // The same; empty text without a getter.
  std::string GetValue(TFrostplannerComponent& AComponent, TLineType ALineType) const;
  // Whether the cell of AComponent may be edited: the setter asked with TryMode true, except
  // that the opening degree of a valve whose main function is the solenoid valve's (100) is
  // never edited here.
  bool HasSetter(TFrostplannerComponent& AComponent) const;
  // Writes AValue (display unit of the column) through the setter; nothing without one.
  void SetValue(TFrostplannerComponent& AComponent, double AValue) const;

  TPossibleInput InputType() const { return FInputType; }
  void SetInputType(TPossibleInput Value) { FInputType = Value; }
  // Shared with the items of the same set-up; the item keeps its own share, so it stays valid
  // when the catalogue or another grid's set-up moves on.
  const std::shared_ptr<const TVarnoltRefrigerant>& VTRefrigerant() const { return FVTRefrigerant; }
  void SetVTRefrigerant(std::shared_ptr<const TVarnoltRefrigerant> Value) { FVTRefrigerant = std::move(Value); }
  // The column the item was made for; none for the fixed line-calculation and valve-station
  // lists. Not owned.
  TResultColumn* ResultColumn() const { return FResultColumn; }
  void SetResultColumn(TResultColumn* Value) { FResultColumn = Value; }
  // Marks the setter as the opening-degree setter (see HasSetter).
  bool OpeningDegreeSetter() const { return FOpeningDegreeSetter; }
  void SetOpeningDegreeSetter(bool Value) { FOpeningDegreeSetter = Value; }

private:
  TGetPropertyValueFunc FGetPropValFunc;
  TSetPropertyValueProc FSetPropValFunc;
  std::string FName;
  std::string FLongName;
  std::string FHint;
  std::string FUnit;
  TPossibleInput FInputType = TPossibleInput::piLength;
  std::shared_ptr<const TVarnoltRefrigerant> FVTRefrigerant;
  TResultColumn* FResultColumn = nullptr;
  bool FOpeningDegreeSetter = false;
};

// The grid items of one grid, owned, in grid-column order.
class TSelectionGridItemList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError outside the list.
  TSelectionGridItem& operator[](int Index) const;
  // Appends and returns the index.
  int Add(std::unique_ptr<TSelectionGridItem> Item);
  // Frees every item; the handler and the component function stay.
  void Clear() { FItems.clear(); }

  // The handler that filled the list; none for the fixed lists.
  TColumnHandler* ColumnHandler() const { return FColumnHandler; }
  void SetColumnHandler(TColumnHandler* Value) { FColumnHandler = Value; }
  // The component function of the line item the list was filled for.
  TACComponentFunction ComponentFunction() const { return FComponentFunction; }
  void SetComponentFunction(TACComponentFunction Value) { FComponentFunction = Value; }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<std::unique_ptr<TSelectionGridItem>> FItems;
  TColumnHandler* FColumnHandler = nullptr;
  TACComponentFunction FComponentFunction = 0;
};

// ---- cell formats, with the program's format settings ----
// The shortest general text: up to 15 significant digits, no trailing zeros.
std::string FormatGeneral(double X);
// Fixed notation with Decimals decimals, at most 10 significant digits (the exponent form for
// larger numbers), halves rounded away from zero.
std::string FormatFixed(double X, int Decimals);
inline std::string FormatFixed0(double X) { return FormatFixed(X, 0); }
inline std::string FormatFixed2(double X) { return FormatFixed(X, 2); }
// Spindle turns in quarter turns: the whole turns, then " 1/4", " 1/2" or " 3/4" for a
// remainder from 12.5 %, 37.5 % and 62.5 % of a turn on (from 87.5 % a whole turn more); the
// fraction alone (" 1/4") below one whole turn, and "0" for nothing. Not the inch-size fractions
// of pipes (eighths and sixteenths) nor the chart fractions: a spindle is read in quarters.
std::string QuarterTurnsToStr(double X);
// A cell text read back as a number with the program's format settings (thousands separators
// allowed), for sorting a grid by a column; none for a text that is no number.
std::optional<double> CellTextToNumber(const std::string& Text);

} // namespace fp
