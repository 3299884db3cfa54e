#pragma once
// What the operating-conditions frames share in how their inputs look and sit: a numeric field
// made the way every conditions input is made (twelve digits, silent correction into its limits,
// "Default" shown while empty), the rows of caption, field and unit in a group's grid, the light
// blue of an optional input and the focus returned to a refused input.

class QGridLayout;
class QGroupBox;
class QWidget;

namespace fp {

class TCustomNumericalInput;
class TUnitController;
enum class TUnitConvFamilyType;

enum class TInputKind { ikPlain, ikLabeled, ikSaturation };

// A new field of that kind showing Family (saturation fields follow their entry mode) with
// Decimals decimals, bound to Units.
TCustomNumericalInput* CreateFrameInput(TInputKind Kind, TUnitController* Units, TUnitConvFamilyType Family,
                                        int Decimals);
// A grid on Group for its rows.
QGridLayout* NewFrameGrid(QGroupBox& Group);
// Caption, field and unit (the field's own unit label when Unit is none) in Row, from Column on.
void AddFrameRow(QGridLayout& Grid, int Row, QWidget* Caption, QWidget* Field, QWidget* Unit = nullptr,
                 int Column = 0);
// The rows end at Rows: the grid keeps them at the top of its group.
void FinishFrameGrid(QGridLayout& Grid, int Rows);
// Shows or hides a field together with its unit label (a hidden field's unit never stands alone).
void ShowField(QWidget& Field, bool Visible);
// The light-blue look with the hint "Optional input", or the normal look (a hint of its own stays).
void MarkOptionalInput(QWidget& Field, bool Optional);
// The focus goes back into the field, its text selected, once the current event is handled.
void ReturnFocus(QWidget& Field);

} // namespace fp
