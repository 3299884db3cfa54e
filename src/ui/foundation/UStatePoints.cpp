/*
 * Turns the system type and the computed cycle into plain data for the diagram: table rows,
 * picture names and positions, and mass-flow lines. StatePointTable asks StatePointRows which
 * points the type has, takes the head rows from NewStatePointTable and fills in the cycle's
 * figures through the unit converters. MassFlowPanel collects the flows, and MassFlowReportColumns
 * sorts that panel's lines into two printed columns. Nothing is kept between calls, so each result
 * reflects the system and the units at the time of the call.
 */
#include "ui/foundation/UStatePoints.h"

#include <algorithm>
#include <cmath>

#include "model/CRefrigerationSystem.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"

namespace fp {

namespace {

// The defrost types also count as pump or gravity systems: stPumpDefrost satisfies both this test
// and IsPump, stGravityDefrost only this one.
bool IsDefrost(TSystemType SystemType) {
  return SystemType == TSystemType::stPumpDefrost || SystemType == TSystemType::stGravityDefrost;
}

bool IsPump(TSystemType SystemType) {
  return SystemType == TSystemType::stPump || SystemType == TSystemType::stPumpDefrost;
}

// The first seven rows of the subcritical and the defrost table.
void AddCondenserSide(std::vector<TStatePointRow>& Rows) {
  // The last number selects the cycle's state point and does not follow the label: row "1" reads
  // state 2, while row "1s" reads state 1. Changing a label therefore leaves the figures alone,
  // but changing the number shows another state.
  Rows.push_back({"1", tr("Compressor suction"), 2});
  Rows.push_back({"2", tr("Compressor discharge (estimated)"), 3});
  Rows.push_back({"2s", tr("Condensation dew point"), 4});
  Rows.push_back({"3s", tr("Condensation bubble point"), 5});
  Rows.push_back({"3a", tr("Condenser out"), 17});
  Rows.push_back({"3", tr("Including additional subcooling"), 6});
  Rows.push_back({"4", tr("After expansion valve"), 7});
}

// The flooded evaporator: separator liquid, pump or liquid column, evaporator outlet.
void AddFloodedSide(std::vector<TStatePointRow>& Rows, TSystemType SystemType) {
  Rows.push_back({"5", tr("Saturated liquid"), 9});
  // Pump and gravity systems read the same state 11 here; only the description differs.
  Rows.push_back({"6", IsPump(SystemType) ? tr("Pump out") : tr("After liquid column"), 11});
  Rows.push_back({"7", tr("Evaporator out"), 12});
  Rows.push_back({"1s", tr("Evaporator dew point"), 1});
}

// The label of the estimated discharge point, the one row a compressor screen may blank.
constexpr const char* DischargePoint = "2";

// The converter's text of an SI value; "-" for a value the cycle did not compute.
std::string ValueText(TNumericValueHandler& Converter, double ValueSI) {
  // Both tests come before the conversion, so that neither a NaN or infinity nor a value IsDefined
  // rejects is turned into a figure.
  if (!std::isfinite(ValueSI) || !IsDefined(ValueSI))
    return "-";
  return Converter.SIValueToText(ValueSI);
}

} // namespace

// The transcritical table is complete in itself. The other types start with the seven condenser
// rows and add their own: three for dry expansion (10), four for a flooded evaporator (11), or
// those four and eight hot-gas rows for defrost (19). The order here is the order of the table on
// the screen.
std::vector<TStatePointRow> StatePointRows(TSystemType SystemType) {
  std::vector<TStatePointRow> rows;
  if (SystemType == TSystemType::stTranscritical) {
    rows = {{"1", tr("MT compressor suction"), 2},
            {"2", tr("MT compressor discharge (estimated)"), 3},
            {"3", tr("Gas cooler out"), 5},
            {"4", tr("Inlet receiver"), 10},
            {"5s", tr("Liquid, receiver saturated"), 29},
            {"5", tr("Liquid, receiver out"), 11},
            {"6", tr("Gas, receiver out"), 12},
            {"7", tr("After MT expansion valve"), 7},
            {"7s", tr("MT evaporation bubble point"), 9},
            {"8s", tr("MT evaporation dew point"), 1},
            {"8a", tr("MT evaporator out"), 16},
            {"8", tr("MT suction line"), 8},
            {"9", tr("LT liquid line"), 23},
            {"10", tr("After LT expansion valve"), 24},
            {"10s", tr("LT evaporation bubble point"), 25},
            {"11s", tr("LT evaporation dew point"), 20},
            {"11a", tr("LT evaporator out"), 26},
            {"11", tr("LT after internal HX"), 27},
            {"12", tr("LT compressor suction"), 21},
            {"13", tr("LT compressor discharge (estimated)"), 22},
            {"14", tr("LT and MT suction"), 28},
            {"15", tr("After gas bypass valve"), 13}};
    return rows;
  }
  AddCondenserSide(rows);
  if (IsDefrost(SystemType)) {
    AddFloodedSide(rows, SystemType);
    rows.push_back({"8", tr("Main hot gas supply"), 30});
    rows.push_back({"9", tr("Reduced hot gas supply"), 31});
    rows.push_back({"9s", tr("Reduced hot gas supply dew point"), 32});
    rows.push_back({"10", tr("Before evaporator (at defrost pressure)"), 34});
    rows.push_back({"10s", tr("Before evaporator dew point"), 35});
    rows.push_back({"11", tr("Hot gas drain inlet (at defrost pressure)"), 39});
    rows.push_back({"11s", tr("Hot gas drain inlet bubble point"), 37});
    rows.push_back({"12", tr("Hot gas drain outlet"), 40});
  } else if (SystemType == TSystemType::stDry) {
    rows.push_back({"4s", tr("Evaporation bubble point"), 9});
    rows.push_back({"1s", tr("Evaporation dew point"), 1});
    rows.push_back({"1a", tr("Evaporator out"), 16});
  } else {
    // Reached by pump, gravity and stNone; as stNone is no pump type, its row "6" reads "After
    // liquid column".
    AddFloodedSide(rows, SystemType);
  }
  return rows;
}

TResultTable NewStatePointTable(int PointRows, TStandardConverters& Converters) {
  TResultTable table;
  // Cells are addressed column first, then row: two text columns and five quantities make 7
  // columns, and the two head rows come on top of PointRows.
  table.Cells.SetSize(7, 2 + PointRows);
  table.FixedRows = 2;
  table.FixedCols = 2;
  table.RightFromRow = 2;
  table.RightFromCol = 2;
  // The order must match the quantities below and the values in StatePointTable: one index q picks
  // the heading, the unit and the figure, so a swap in one list alone would put figures under the
  // wrong unit.
  TNumericValueHandler* converters[] = {&Converters.T(), &Converters.P(), &Converters.Rho(), &Converters.H(),
                                        &Converters.S()};
  const char* quantities[] = {"Temperature", "Pressure", "Density", "Enthalpy", "Entropy"};
  table.Cells.SetText(0, 1, tr("Point"));
  table.Cells.SetText(1, 1, tr("Description"));
  for (int q = 0; q < 5; ++q) {
    table.Cells.SetText(2 + q, 0, tr(quantities[q]));
    table.Cells.SetText(2 + q, 1, "[" + converters[q]->UnitStr() + "]");
  }
  return table;
}

// The rows and the cells are filled in the order StatePointRows gives. Each row reads its five
// values from the cycle by state number, and each figure goes through the converter of its column.
TResultTable StatePointTable(const TRefrigerationSystem& System, bool ShowTDisc, TStandardConverters& Converters) {
  const TSystemType systemType = System.OperatingConditions().SystemType;
  const std::vector<TStatePointRow> rows = StatePointRows(systemType);
  // Only the subcritical table hides the estimate; the defrost and transcritical ones show it.
  const bool blankDischarge =
      !ShowTDisc && systemType != TSystemType::stTranscritical && !IsDefrost(systemType);

  TResultTable table = NewStatePointTable(static_cast<int>(rows.size()), Converters);
  TNumericValueHandler* converters[] = {&Converters.T(), &Converters.P(), &Converters.Rho(), &Converters.H(),
                                        &Converters.S()};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Skips the two head rows: the first point (i = 0) goes to row 2.
    const int r = 2 + static_cast<int>(i);
    const TStatePointRow& row = rows[i];
    table.Cells.SetText(0, r, row.Point);
    table.Cells.SetText(1, r, row.Description);
    const int n = row.StatePoint;
    const double values[] = {System.T(n), System.P(n), System.D(n), System.H(n), System.S(n)};
    // The label alone would not do, because the defrost and transcritical tables have a row "2" as
    // well; blankDischarge keeps those showing.
    const bool blank = blankDischarge && row.Point == DischargePoint;
    for (int q = 0; q < 5; ++q)
      table.Cells.SetText(2 + q, r, blank ? std::string("-") : ValueText(*converters[q], values[q]));
  }
  return table;
}

TSystemPictureNames SystemPictureNames(TSystemType SystemType) {
  switch (SystemType) {
  case TSystemType::stPump:
    return {"PIPump", "LogPHPump"};
  case TSystemType::stPumpDefrost:
    return {"PIPumpDefrost", "LogPHPumpDefrost"};
  case TSystemType::stGravity:
    return {"PIGravity", "LogPHPump"};
  case TSystemType::stGravityDefrost:
    return {"PIGravityDefrost", "LogPHPumpDefrost"};
  case TSystemType::stTranscritical:
    return {"PITrans", "LogPHTrans"};
  case TSystemType::stDry:
  case TSystemType::stNone:
    break;
  }
  return {"PIOne", "LogPHOne"};
}

TSystemPicturesLayout LayOutSystemPictures(int PIWidth, int PIHeight, int LogPHWidth, int ScrollBarWidth) {
  const int w = std::max(PIWidth, LogPHWidth);
  TSystemPicturesLayout layout;
  layout.BoxWidth = w + ScrollBarWidth + 2;
  layout.PITop = 10;
  layout.PILeft = (w - PIWidth) / 2;
  layout.LogPHTop = layout.PITop + PIHeight + 10;
  layout.LogPHLeft = (w - LogPHWidth) / 2;
  return layout;
}

TMassFlowPanel MassFlowPanel(const TRefrigerationSystem& System) {
  const TSystemType systemType = System.OperatingConditions().SystemType;
  TMassFlowPanel panel;
  if (systemType == TSystemType::stTranscritical) {
    panel.Transcritical = true;
    panel.Lines = {{TMassFlowRow::mfEvaporatorLT, tr("Mass flow, evaporator LT:"), System.m_LT(), true},
                   {TMassFlowRow::mfEvaporatorMT, tr("Mass flow, evaporator MT:"), System.m_evap(), true},
                   {TMassFlowRow::mfGasBypass, tr("Mass flow, gas bypass:"), System.m_bp(), true},
                   {TMassFlowRow::mfCompressorMT, tr("Mass flow, MT compressor:"), System.m_comp(), true}};
    return panel;
  }
  // All three lines are always present and Visible alone says what the screen shows, so the report
  // can still print a compressor flow that is hidden for dry expansion.
  panel.Lines = {{TMassFlowRow::mfEvaporator, tr("Mass flow in evaporator:"), System.m_evap(), true},
                 {TMassFlowRow::mfCompressor, tr("Mass flow in compressor:"), System.m_comp(),
                  systemType != TSystemType::stDry},
                 {TMassFlowRow::mfHotGas, tr("Hot gas mass flow:"), System.m_hotgas(), IsDefrost(systemType)}};
  return panel;
}

// Gives indexes instead of copies, so they hold only for this Panel with its Lines in the same
// order. A transcritical panel gives left 0 and 2, right 1 and 3; a subcritical one gives left 0
// and right 1, with 2 added on the right for defrost.
TMassFlowColumns MassFlowReportColumns(const TMassFlowPanel& Panel) {
  TMassFlowColumns columns;
  for (int i = 0; i < static_cast<int>(Panel.Lines.size()); ++i) {
    const TMassFlowLine& line = Panel.Lines[static_cast<std::size_t>(i)];
    switch (line.Row) {
    case TMassFlowRow::mfEvaporator:
    case TMassFlowRow::mfEvaporatorLT:
    case TMassFlowRow::mfGasBypass:
      columns.Left.push_back(i);
      break;
    // Visible is deliberately not asked here; only the hot-gas line below depends on it.
    case TMassFlowRow::mfCompressor:
    case TMassFlowRow::mfEvaporatorMT:
    case TMassFlowRow::mfCompressorMT:
      columns.Right.push_back(i);
      break;
    case TMassFlowRow::mfHotGas:
      if (line.Visible)
        columns.Right.push_back(i);
      break;
    }
  }
  return columns;
}

} // namespace fp
