#pragma once
// Small helpers the selection screens share: combo box widths and texts, captions reused as
// headers, pipe sizes in inches with quarter fractions, the saturation hint of a temperature
// field, two standard messages, and lists of "name = value" lines aligned at their separator.

#include <string>
#include <string_view>
#include <vector>

#include "model/UUserInteraction.h"

class QComboBox;
class QTableView;
class QWidget;

namespace fp {

class TSaturationPressureHandler;

// Widens the drop-down list so that its widest item fits (with room for a scroll bar when the
// list scrolls); the list of a box wider than every item is as wide as the box.
void SetComboDropDownWidth(QComboBox& Box);
// Holds the box at least as wide as its field needs to show each of its first Count items whole
// (every item when Count is negative), with the field's own margin of a pixel on either side,
// which the box's size hint leaves out. Items after Count (one that only opens a dialog) are never
// shown in the field and so do not widen it.
void KeepItemsReadable(QComboBox& Box, int Count = -1);
// The height a table needs to show its headings and its first Rows rows whole (all of them when it
// has fewer), with its frame and room for its sideways scroll bar.
int TableHeightForRows(const QTableView& Table, int Rows);
// Opens Popup (a frame with the Qt::Popup flag) under Owner, as wide as Owner, Height tall and in
// Owner's font; above Owner when it would leave the screen.
void ShowPopupBelow(QWidget& Owner, QWidget& Popup, int Height);
// Whether the mouse press that closed a popup landed on Button, which then must not open it again.
bool PopupClosedOnButton(const QWidget& Button);
// The text of the selected item; empty when none is selected.
std::string ComboSelectedText(const QComboBox& Box);
// The text without one final ":".
std::string RemoveTrailingColon(std::string_view S);
// A size in inches as whole inches and a quarter fraction: 2.3 -> "2 1/4", 0.5 -> " 1/2" (with
// its leading blank), 1.9 -> "2"; nothing left (0.05, or a negative size) gives "0".
std::string FormatInchFraction(double Size);

// The characters (not bytes) of a UTF-8 text: the columns it takes in a monospaced font.
std::size_t CharacterCount(std::string_view Text);

// Pads the lines so that the first Separator of every line that has one stands in one column
// (PadChar inserted before it). With AlignAfter the numbers behind the separator are also aligned
// at their decimal separator (DecimalSeparator) by blanks inserted behind it; a value that is no
// number stays where it is. Columns are counted in characters. Lines without the separator stay
// as they are.
void AlignListAtSeparator(std::vector<std::string>& Lines, std::string_view Separator, char PadChar, bool AlignAfter,
                          char DecimalSeparator);

// The saturation hint of a temperature field: dew, mean or middle and bubble temperature (only
// "T" for a pure refrigerant), pressure and the limits, aligned at " = ", lines ended by CR LF.
struct TSaturationHintValues {
  std::string MaxText, MinText, MeanText, PressureText, BubText, DewText;
};
std::string SaturationHintText(bool IsEvaporating, bool IsMixture, const TSaturationHintValues& Values);
// Sets Control's tool tip to that text.
void SetSaturationHint(QWidget& Control, bool IsEvaporating, bool IsMixture, const TSaturationHintValues& Values);

// A pressure the engineer gives in a saturation field is what the conditions keep: the temperature
// worked out from it gives back a pressure a few pascals beside it, which a reopened selection
// would show. The pressure Field asks for and holds; 0 while it shows a temperature or holds none.
double GivenSaturationPressure(const TSaturationPressureHandler& Field);
// Shows Pressure, the one the conditions keep, in Field when Field asks for a pressure.
void ShowKeptSaturationPressure(TSaturationPressureHandler& Field, double Pressure);

// The title of a message box of the screens: "Error", "Warning", "Confirm" or "Information".
std::string MessageTitle(TMessageKind Kind);

// The error box for a refrigerant the property library refused, with the library's own message
// when it gave one.
void ShowRefrigerantError(const std::string& ErrorMessage, const std::string& RefrigerantName);
// The warning that settings cannot be stored on this system.
void ShowSettingsNotStoredWarning();

} // namespace fp
