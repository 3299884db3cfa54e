#pragma once
// The numeric fields of the preferences pages. Each field has its control name, its quantity
// (unit family and decimals) and its limits in SI; a page keeps its values in SI (plain numbers
// as shown, percentages in percent). An entry outside the limits is pulled back exactly onto the
// limit it passed, without a message; an entry the calculations cannot take at all (an
// efficiency of 0, by which they divide) is refused with a message and the field keeps its value.
// The second half lays the fields out as rows of edits that hand the user's entries to the page.

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "units/CUnitFamily.h"

class QGridLayout;
class QObject;
class QSpinBox;
class QWidget;

namespace fp {

class TCustomNumericalInput;
class TUnitController;

struct TPreferencesNumber {
  const char* Name = "";     // object name of the edit
  const char* Caption = "";  // label beside the edit, untranslated; empty: none
  TUnitConvFamilyType Family = TUnitConvFamilyType::ufNumber;  // ufNumber: a plain number
  int Decimals = 2;
  double Min = -std::numeric_limits<double>::max();  // SI
  double Max = std::numeric_limits<double>::max();   // SI
  // A fixed unit label of a plain number ("%"); nullptr: the family's unit (none for plain
  // numbers).
  const char* UnitText = nullptr;
  // Set for a value the calculations divide by: entries of 0 or less are refused with this
  // message (untranslated).
  const char* RefusedMessage = nullptr;
  // Shown in the general number format instead of fixed decimals.
  bool GeneralFormat = false;
};

// The values of a page's numeric fields.
class TPreferencesNumbers {
public:
  explicit TPreferencesNumbers(std::vector<TPreferencesNumber> Fields);

  int Count() const { return static_cast<int>(FFields.size()); }
  const TPreferencesNumber& Field(int Index) const { return FFields.at(static_cast<std::size_t>(Index)); }
  // The field of that control name; -1 when none.
  int IndexOf(std::string_view Name) const;
  double Value(int Index) const { return FValues.at(static_cast<std::size_t>(Index)); }
  // A value from the set, taken as it is.
  void Load(int Index, double ValueSI) { FValues.at(static_cast<std::size_t>(Index)) = ValueSI; }
  // The user's entry: pulled onto the limit it passed; refused (message, value kept, false) when
  // the field takes no value of 0 or less.
  bool Enter(int Index, double ValueSI);

private:
  std::vector<TPreferencesNumber> FFields;
  std::vector<double> FValues;
};

// ---- the edits ----

// The edits of a page's numeric fields. Rows are laid out caption | edit | unit; an entry the
// user leaves goes to Enter (answering false when it was refused: the edit then takes the focus
// back), and Refresh shows the page's values again.
class TPreferencesNumberEdits {
public:
  using TEnterEvent = std::function<bool(int Field, double ValueSI)>;

  TPreferencesNumberEdits(const TPreferencesNumbers& Numbers, TUnitController* Units, TEnterEvent Enter);

  // Adds the row of Field at Row of Grid (whose widget is Parent) and answers the edit.
  TCustomNumericalInput* AddRow(QGridLayout& Grid, int Row, int Field, QWidget& Parent);
  // The edit of Field; nullptr when it has no row.
  TCustomNumericalInput* Edit(int Field) const;
  void Refresh() const;

private:
  const TPreferencesNumbers& FNumbers;
  TUnitController* FUnits;
  TEnterEvent FEnter;
  std::vector<TCustomNumericalInput*> FEdits;
};

// A spin edit (object name Name) of Min..Max whose changes go to Changed; Enter moves the focus
// as in the numeric edits.
QSpinBox* PreferencesSpinEdit(const char* Name, int Min, int Max, QWidget& Parent,
                              const std::function<void(int Value)>& Changed);

// Enter (Shift+Enter) in Widget moves the focus to the next (previous) control.
void MoveFocusOnEnter(QWidget& Widget);

// Shows the widget called Name inside View: every page control between them turns to the page
// that holds it. False when View holds no such widget.
bool ShowNestedPage(QWidget& View, const char* Name);

} // namespace fp
