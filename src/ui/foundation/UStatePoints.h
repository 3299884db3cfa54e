#pragma once
// What the system diagram of a selection shows of its refrigeration cycle, worked out without
// widgets: which P&I and log p-h pictures belong to the system type and where they stand, the
// mass flows above the table, and the table of state points with temperature, pressure,
// density, enthalpy and entropy in the engineer's units. The point labels are those the
// pictures carry ("1", "2s", "3a" ...).

#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/UResultTable.h"

namespace fp {

class TRefrigerationSystem;
class TStandardConverters;

// One row of the state-point table: the label of the point in the pictures, what it is, and the
// number of the cycle's state point it shows.
struct TStatePointRow {
  std::string Point;
  std::string Description;
  int StatePoint = 0;
};

// The rows of the table for a system type (descriptions translated): the subcritical table (10
// rows for dry expansion, 11 for pump, gravity and no type), the hot-gas defrost table (19) or
// the transcritical one (22).
std::vector<TStatePointRow> StatePointRows(TSystemType SystemType);

// The table of the system's state points: two head rows (quantity, then its unit in brackets;
// "Point" and "Description" over the first two columns), then one row per point. The figures
// are the standard converters' texts; a value the cycle could not compute reads "-". Without
// ShowTDisc the estimated discharge state (row "2") of a subcritical table reads "-" throughout.
TResultTable StatePointTable(const TRefrigerationSystem& System, bool ShowTDisc, TStandardConverters& Converters);
// The same table's two head rows with PointRows empty rows below, for a table of other points.
TResultTable NewStatePointTable(int PointRows, TStandardConverters& Converters);

// The pictures of a system type, as the names of the drawings: "PIOne", "PIPump", "PIGravity",
// "PIPumpDefrost", "PIGravityDefrost", "PITrans", and "LogPHOne", "LogPHPump",
// "LogPHPumpDefrost", "LogPHTrans".
struct TSystemPictureNames {
  std::string PI;
  std::string LogPH;
};
TSystemPictureNames SystemPictureNames(TSystemType SystemType);

// Where the two pictures stand in their scroll box (pixels): the box is as wide as the wider
// picture plus a vertical scroll bar and 2; each picture is centred in that width, the P&I
// picture 10 from the top and the log p-h picture 10 below it.
struct TSystemPicturesLayout {
  int BoxWidth = 0;
  int PILeft = 0;
  int PITop = 0;
  int LogPHLeft = 0;
  int LogPHTop = 0;
};
TSystemPicturesLayout LayOutSystemPictures(int PIWidth, int PIHeight, int LogPHWidth, int ScrollBarWidth);

// The mass flows above the table.
enum class TMassFlowRow { mfEvaporator, mfCompressor, mfHotGas, mfEvaporatorLT, mfEvaporatorMT, mfGasBypass, mfCompressorMT };

struct TMassFlowLine {
  TMassFlowRow Row = TMassFlowRow::mfEvaporator;
  // Translated, ending in ":".
  std::string Caption;
  // kg/s.
  double ValueSI = 0.0;
  bool Visible = true;
};

// Transcritical systems show the LT and MT evaporator, gas-bypass and MT compressor flows; the
// others the evaporator flow, the compressor flow (hidden for dry expansion, whose compressor
// carries the evaporator's flow) and, for hot-gas defrost only, the hot-gas flow.
struct TMassFlowPanel {
  bool Transcritical = false;
  std::vector<TMassFlowLine> Lines;
};
TMassFlowPanel MassFlowPanel(const TRefrigerationSystem& System);

// The lines of the printed "Mass flows" band, as indexes into Panel.Lines: subcritical systems
// print the evaporator on the left, the compressor on the right (also when the screen hides it)
// and the hot-gas flow on the right when it is shown; transcritical ones the LT evaporator and
// the gas bypass on the left, the MT evaporator and the MT compressor on the right.
struct TMassFlowColumns {
  std::vector<int> Left;
  std::vector<int> Right;
};
TMassFlowColumns MassFlowReportColumns(const TMassFlowPanel& Panel);

} // namespace fp
