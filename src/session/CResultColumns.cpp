/*
 * Builds the column layout behind result grids from static tables and fills a grid's item list for
 * a given selection. The tables become one handler per key at construction. A set-up call turns
 * the selection into a component function, the function into a handler key, and the system and
 * line type into flags. The handler then sorts its columns, enables those whose validator accepts
 * the flags and runs their definitions. Line calculations and valve stations bypass the handlers
 * and add a fixed sequence chosen from the products present. Handlers keep positions between
 * set-ups, so stored settings should be loaded before the first grid is filled and saved
 * afterwards.
 */
#include "session/CResultColumns.h"

#include <algorithm>
#include <initializer_list>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CQVZValve.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"

namespace fp {

namespace {

using K = TResultColumnKind;
using V = TColumnValidator;

// The transcritical high-pressure lines, where a saturation temperature has no meaning.
bool IsTranscriticalHighPressureLine(TLineType LineType) { return LineTypeTraits(LineType).TranscriticalHighPressure; }

// Feeds the flag that enables the dew-point outlet column of the valve handlers and that switches
// float expansion valves from cooling capacities to mass flows.
bool IsHotGasDefrostLine(TLineType LineType) {
  return LineType == TLineType::ltHGDefrostLine || LineType == TLineType::ltHGDefrostDrainLine;
}

// ---- the handlers' columns ----

struct TColumnSpec {
  // Names the column in the session file and, with the handler's offset, gives its default
  // position. It may repeat within a handler for alternatives such as mass flow and capacity; the
  // later one then gets an occurrence number of 2.
  int ID;
  TResultColumnKind Kind;
  // Decides whether the column is enabled for a selection. This is separate from Visible, which is
  // the user's choice, so a column can be visible by setting yet disabled for the current line.
  TColumnValidator Validator = V::cvNone;
  bool Visible = true;
};

// One row of the static layout table. BuildColumnHandlers reads it once per catalogue object and
// copies the values into live columns, so user changes never reach the table.
struct THandlerSpec {
  // Serves both as the lookup key and as the section name in the session file. Renaming it loses
  // the stored settings of that handler and must be matched in FunctionKeys and in the literal
  // keys of the set-up methods.
  const char* Key;
  // Begins with the nominal size (ID 0, position 0).
  bool NS;
  // The order matters where IDs repeat: the first of a pair keeps the plain storage keys and comes
  // first when their positions are equal.
  std::vector<TColumnSpec> Columns;
  // The default position is the ID plus this.
  int PositionOffset = 0;
};

// Stands in the Visible place of a table row, so such a column starts switched off and appears
// once the user turns it on.
constexpr bool Hidden = false;

// Shared by the servo control valves, the servo solenoid valves and the check valves. A change
// here alters all three layouts, while their user settings stay separate because each has its own
// key.
std::vector<TColumnSpec> ServoColumns() {
  return {{1, K::rcKvFullyOpen},
          {2, K::rcDP100},
          {3, K::rcDPMin},
          {4, K::rcKvCalc},
          {5, K::rcDP},
          {6, K::rcDTSat, V::cvDTsat},
          {7, K::rcOpeningDegree},
          {8, K::rcValveLoad},
          {9, K::rcPossiblePartload},
          {10, K::rcVelocityIn},
          {11, K::rcMaxWorkingPressure, V::cvTranscritical},
          {12, K::rcValveState},
          {13, K::rcVelocityOut, V::cvNone, Hidden},
          {14, K::rcTDewOut, V::cvHotGasDefrost}};
}

// Shared by the direct solenoid valves and the stop valves. The IDs differ from those of the servo
// layout, for example the pressure drop is 2 here and 5 there, so stored settings cannot be moved
// between the two.
std::vector<TColumnSpec> DirectColumns() {
  return {{1, K::rcKvFullyOpen},
          {2, K::rcDP},
          {3, K::rcDTSat, V::cvDTsat},
          {4, K::rcVelocityIn},
          {5, K::rcMaxWorkingPressure, V::cvTranscritical},
          {6, K::rcValveState},
          {7, K::rcVelocityOut, V::cvNone, Hidden},
          {8, K::rcTDewOut, V::cvHotGasDefrost}};
}

// The capacities of an expansion device: as mass flows where Flows applies, as cooling
// capacities where Capacities does; both pairs share IDs 1 and 2.
std::vector<TColumnSpec> CapacityColumns(TColumnValidator Flows, TColumnValidator Capacities) {
  // Flows are listed before capacities, so maximum mass flow owns SO_1 and maximum capacity gets
  // SO_1_2. The two validators passed in must exclude each other, or both pairs would show at
  // once.
  return {{1, K::rcMaxMassFlow, Flows},      {2, K::rcMinMassFlow, Flows}, {1, K::rcMaxCapacity, Capacities},
          {2, K::rcMinCapacity, Capacities}, {3, K::rcExpansionLoad},      {4, K::rcDP}};
}

// A is taken by value, so the caller's list stays unchanged and the extended copy is returned. IDs
// are not renumbered; the appended rows must continue where A ends.
std::vector<TColumnSpec> Concat(std::vector<TColumnSpec> A, std::initializer_list<TColumnSpec> B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Unlike CapacityColumns, the mass flows here carry no validator and so apply on every system. The
// fixed part uses IDs 1 to 5, so After starts at 6.
std::vector<TColumnSpec> FlowColumns(std::initializer_list<TColumnSpec> After) {
  return Concat({{1, K::rcMaxMassFlow}, {2, K::rcMinMassFlow}, {3, K::rcExpansionLoad}, {4, K::rcDP}, {5, K::rcVelocityIn}},
                After);
}

// Every handler, in the order the catalogue builds them.
std::vector<THandlerSpec> HandlerSpecs() {
  // The shared layouts are made once here and copied into each row that uses them, which gives
  // every handler independent columns.
  const std::vector<TColumnSpec> servo = ServoColumns();
  const std::vector<TColumnSpec> direct = DirectColumns();
  const std::vector<TColumnSpec> highPressure =
      FlowColumns({{6, K::rcDTSat, V::cvDTsat}, {7, K::rcVelocityOut, V::cvNone, Hidden}});
  // The IDs tie stored positions and visibilities to columns. Renumbering a row would make a saved
  // value land on a different column, so a new column should take an unused ID of its handler. The
  // row order has no lasting effect, since the handlers are sorted by key after they are built.
  return {
      {"SimpleKv", true,
       {{1, K::rcDP}, {2, K::rcDTSat, V::cvDTsat}, {3, K::rcVelocityIn}, {4, K::rcMaxWorkingPressure, V::cvTranscritical}}},
      {"ControlValve_Servo", true, servo},
      {"ControlValve_Manual", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcOpeningDegree},
        {3, K::rcTurns},
        {4, K::rcKvCalc},
        {5, K::rcDP},
        {6, K::rcDTSat, V::cvDTsat},
        {7, K::rcValveLoad},
        {8, K::rcVelocityIn},
        {9, K::rcMaxWorkingPressure, V::cvTranscritical},
        {10, K::rcValveState},
        {11, K::rcVelocityOut, V::cvNone, Hidden},
        {12, K::rcTDewOut, V::cvHotGasDefrost}}},
      {"ControlValve_Electronic", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcOpeningDegree},
        {3, K::rcKvCalc},
        {4, K::rcDP},
        {5, K::rcDTSat, V::cvDTsat},
        {6, K::rcValveLoad},
        {7, K::rcVelocityIn},
        {8, K::rcMaxWorkingPressure, V::cvTranscritical},
        {9, K::rcValveState},
        {10, K::rcVelocityOut, V::cvNone, Hidden},
        {11, K::rcTDewOut, V::cvHotGasDefrost}}},
      {"ControlValve_Mechanical", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcOffset},
        {3, K::rcKvCalc},
        {4, K::rcDP},
        {5, K::rcDTSat, V::cvDTsat},
        {6, K::rcVelocityIn},
        {7, K::rcMaxWorkingPressure, V::cvTranscritical},
        {8, K::rcValveState},
        {9, K::rcVelocityOut, V::cvNone, Hidden},
        {10, K::rcTDewOut, V::cvHotGasDefrost}}},
      {"SolenoidValve_Servo", true, servo},
      {"SolenoidValve_Direct", true, direct},
      {"CheckValve", true, servo},
      {"StopValve", true, direct},
      {"WaterValve", false, {{1, K::rcKvFullyOpen}, {2, K::rcVolumeFlow}, {3, K::rcDP}, {4, K::rcOpeningDegree}}},
      {"ExpansionElectronic", true,
       Concat(CapacityColumns(V::cvTranscritical, V::cvSubcritical),
              {{5, K::rcVelocityIn},
               {6, K::rcMaxWorkingPressure, V::cvTranscritical},
               {7, K::rcVelocityOut, V::cvNone, Hidden}})},
      {"ExpansionThermostatic", true,
       {{1, K::rcRange},
        {2, K::rcNominalCapacity},
        {3, K::rcMinCapacity},
        {4, K::rcExpansionLoad},
        {5, K::rcDP},
        {6, K::rcVelocityIn},
        {7, K::rcMaxWorkingPressure, V::cvTranscritical},
        {8, K::rcVelocityOut, V::cvNone, Hidden}}},
      {"ExpansionManual", true,
       Concat(CapacityColumns(V::cvTranscritical, V::cvSubcritical),
              {{5, K::rcOpeningDegree},
               {6, K::rcTurns},
               {7, K::rcVelocityIn},
               {8, K::rcMaxWorkingPressure, V::cvTranscritical},
               {9, K::rcVelocityOut, V::cvNone, Hidden}})},
      {"ExpansionFloat", true,
       Concat(CapacityColumns(V::cvHotGasDefrost, V::cvSubNotHotGasDefrost),
              {{5, K::rcVelocityIn},
               {6, K::rcMaxWorkingPressure, V::cvTranscritical},
               {7, K::rcVelocityOut, V::cvNone, Hidden}})},
      {"TCHighPressure", true, highPressure},
      {"TCGasBypass", true, highPressure},
      {"MultiEjector", false,
       {{1, K::rcEjectorNumber},
        {2, K::rcEjectorCapacity},
        {3, K::rcMassFlowEvapLT},
        {4, K::rcMassFlowEvapMT},
        {5, K::rcMassFlowCompMT},
        {6, K::rcMassFlowCompIT},
        {7, K::rcMotiveMassFlow},
        {8, K::rcSuctionMassFlow},
        {9, K::rcEntrainmentRatio},
        {10, K::rcEjectorHeating},
        {11, K::rcEjectorCodeNumber}}},
      {"ConstantPressure", true,
       FlowColumns({{6, K::rcMaxWorkingPressure, V::cvTranscritical}, {7, K::rcVelocityOut, V::cvNone, Hidden}})},
      {"FilterStrainer", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcDP},
        {3, K::rcDTSat, V::cvDTsat},
        {4, K::rcVelocityIn},
        {5, K::rcMaxWorkingPressure, V::cvTranscritical},
        {6, K::rcVelocityOut, V::cvNone, Hidden}}},
      {"FilterDrier", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcDP},
        {3, K::rcDTSat, V::cvDTsat},
        {4, K::rcVelocityIn},
        {5, K::rcDryingCapacity1},
        {6, K::rcDryingCapacity2},
        {7, K::rcMaxWorkingPressure, V::cvTranscritical},
        {8, K::rcVelocityOut, V::cvNone, Hidden}}},
      {"BurnoutFilter", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcDP},
        {3, K::rcDTSat, V::cvDTsat},
        {4, K::rcVelocityIn},
        {5, K::rcAcidCapacity},
        {6, K::rcMaxWorkingPressure, V::cvTranscritical},
        {7, K::rcVelocityOut, V::cvNone, Hidden}}},
      {"SightGlass", true,
       {{1, K::rcKvFullyOpen},
        {2, K::rcDP},
        {3, K::rcDTSat, V::cvDTsat},
        {4, K::rcVelocityIn},
        {5, K::rcMaxWorkingPressure, V::cvTranscritical},
        {6, K::rcVelocityOut, V::cvNone, Hidden},
        {7, K::rcTDewOut, V::cvHotGasDefrost}}},
      {"Piping", true,
       {{1, K::rcDP},
        {2, K::rcDTSat, V::cvDTsat},
        {3, K::rcDTSatPerLength, V::cvDTsat},
        {4, K::rcVelocityIn},
        {5, K::rcVelocityOut},
        {6, K::rcDiameterIn, V::cvNone, Hidden},
        {7, K::rcDiameterOut, V::cvNone, Hidden},
        {8, K::rcReynolds, V::cvNone, Hidden},
        {9, K::rcCharge, V::cvNone, Hidden}}},
      {"InternalHX", false,
       {{1, K::rcDTGas},
        {2, K::rcDTLiquid},
        {3, K::rcDPGas},
        {4, K::rcDPLiquid},
        {5, K::rcHeatTransfer},
        {6, K::rcNSGas},
        {7, K::rcNSLiquid}}},
      {"Compressor", false,
       {{1, K::rcTechnology},
        {2, K::rcConfiguration},
        {3, K::rcRefrigerant},
        {4, K::rcCapacityControl},
        {5, K::rcSpeed},
        {6, K::rcCooling},
        {7, K::rcCOPCooling},
        {8, K::rcHeating},
        {9, K::rcCOPHeating},
        {10, K::rcPower},
        {11, K::rcCurrent},
        {12, K::rcFrequency},
        {13, K::rcPowerSupply},
        {14, K::rcMassFlow},
        {15, K::rcTIntermediate, V::cvEconomizer},
        {16, K::rcPIntermediate, V::cvEconomizer},
        {17, K::rcInjectionMassFlow, V::cvEconomizer},
        {18, K::rcTLiquidEco, V::cvEconomizer},
        {19, K::rcEconomizerLoad, V::cvEconomizer},
        {20, K::rcTVapourEco, V::cvEconomizer},
        {21, K::rcEtaIs, V::cvNone, Hidden}}},
      {"CondensingUnit", false,
       {{1, K::rcCodeNumbers},
        {2, K::rcCompressorModel},
        {3, K::rcProductRange},
        {4, K::rcProductVersion},
        {5, K::rcRefrigerant},
        {6, K::rcCooling},
        {7, K::rcCOPCooling},
        {8, K::rcTotalPower},
        {9, K::rcTotalCurrent},
        {10, K::rcFrequency},
        {11, K::rcPowerSupply},
        {12, K::rcTc},
        {13, K::rcTechnology, V::cvNone, Hidden},
        {14, K::rcSpeed, V::cvNone, Hidden},
        {15, K::rcFanPower, V::cvNone, Hidden},
        {16, K::rcFanCurrent, V::cvNone, Hidden}}},
      {"CondensingUnitColdRoom", false,
       {{0, K::rcRefrigerant},
        {1, K::rcCooling},
        {2, K::rcTe},
        {3, K::rcTc},
        {4, K::rcCOPCooling},
        {5, K::rcTotalPower},
        {6, K::rcTotalCurrent},
        {7, K::rcFrequency},
        {8, K::rcPowerSupply},
        {9, K::rcCodeNumbers}},
       1},
  };
}

// The handler keys of the component functions.
struct TKeyRange {
  // Both ends are inclusive, so a single function code is written with First equal to Last.
  int First;
  int Last;
  const char* Key;
};

// Codes in the gaps have no grid: 2204 gives "Piping", but 2250 matches nothing and yields an
// empty key. The ranges do not overlap, so their order does not matter. Code 6000 of the water
// valves is absent as well; their grid is requested directly by key.
constexpr TKeyRange FunctionKeys[] = {
    {0, 0, "SimpleKv"},
    {100, 100, "SolenoidValve_Servo"},
    {103, 103, "SolenoidValve_Servo"},
    {101, 102, "SolenoidValve_Direct"},
    {200, 201, "CheckValve"},
    {300, 300, "ControlValve_Servo"},
    {303, 303, "ControlValve_Servo"},
    {301, 301, "ControlValve_Manual"},
    {302, 302, "ControlValve_Mechanical"},
    {304, 304, "ControlValve_Electronic"},
    {400, 400, "ExpansionElectronic"},
    {403, 404, "ExpansionElectronic"},
    {401, 401, "ExpansionManual"},
    {402, 402, "ExpansionThermostatic"},
    {405, 405, "ExpansionFloat"},
    {1000, 1000, "StopValve"},
    {1100, 1100, "SightGlass"},
    {1200, 1203, "FilterDrier"},
    {1300, 1300, "BurnoutFilter"},
    {1400, 1400, "FilterStrainer"},
    {1501, 1501, "TCHighPressure"},
    {1502, 1502, "TCGasBypass"},
    {1601, 1603, "ConstantPressure"},
    {2100, 2102, "Piping"},
    {2200, 2204, "Piping"},
    {2298, 2299, "Piping"},
    {2600, 2602, "Piping"},
    {2700, 2704, "Piping"},
    {2748, 2749, "Piping"},
    {3100, 3102, "Piping"},
    {3200, 3204, "Piping"},
    {3248, 3249, "Piping"},
    {4300, 4303, "MultiEjector"},
};

} // namespace

// ---- flags ----

bool ColumnApplies(TColumnValidator Validator, const TColumnFlags& Flags) {
  // Several validators test the absence of a flag, so default flags do not disable everything:
  // with all flags false, unconditional and subcritical columns still apply, while the
  // saturation-temperature drop does not.
  switch (Validator) {
  case V::cvNone: return true;
  case V::cvDTsat: return Flags.AddDTSat;
  case V::cvTranscritical: return Flags.TransCritical;
  case V::cvSubcritical: return !Flags.TransCritical;
  case V::cvEconomizer: return Flags.Economizer;
  case V::cvHotGasDefrost: return Flags.HotGasDefostLine;
  case V::cvSubNotHotGasDefrost: return !Flags.TransCritical && !Flags.HotGasDefostLine;
  }
  // Reached only by a value outside the enumeration; such a column stays disabled.
  return false;
}

// The saturation-temperature drop needs both conditions to be left out. A high-pressure line type
// in a system that is not transcritical keeps the column, and so does any other line type in a
// transcritical system.
TColumnFlags LineItemColumnFlags(TSystemType SystemType, TLineType LineType) {
  TColumnFlags flags;
  flags.TransCritical = SystemType == TSystemType::stTranscritical;
  flags.AddDTSat = !(flags.TransCritical && IsTranscriticalHighPressureLine(LineType));
  flags.HotGasDefostLine = IsHotGasDefrostLine(LineType);
  return flags;
}

// Lets the column settings be matched to a selection without filling a grid. The result has to
// agree with the flags used by SetupSelectionGridItems, or the manage-columns dialog would list
// other columns than the grid shows.
TColumnFlags SelectionColumnFlags(const TFrostplannerSelection& ASelection, int LineIdx) {
  if (LineIdx >= 0 || ASelection.SelectionKind() == TSelectionKind::skSingleComponent) {
    if (const auto* line = dynamic_cast<const TACSelectionLine*>(&ASelection))
      return LineItemColumnFlags(line->OperatingConditions().SystemType, line->Line().LineType());
    // A selection that is not a line has no operating conditions to read, so it gets default
    // flags, which also leave out the saturation-temperature drop.
    return {};
  }
  // Only the economizer flag can be raised from here on. The other flags stay false for selections
  // without a line.
  TColumnFlags flags;
  if (ASelection.SelectionKind() == TSelectionKind::skCompressor)
    if (const auto* compressors = dynamic_cast<const TCCSelection*>(&ASelection))
      flags.Economizer = compressors->Candidates().HasEconomizer();
  return flags;
}

// A family can support several functions, but a grid can show one layout, so this picks the
// function that decides it. The family's list matters only for control and solenoid valves; the
// other kinds ignore it.
TACComponentFunction ComponentFunctionForGrid(const TComponentUsage* Usage, TACComponentSelectionType SelectionType) {
  TComponentFunctionList functions;
  if (Usage != nullptr)
    functions = Usage->ComponentFunctions;
  else
    functions.Add(SelectionTypeToComponentFunction(SelectionType));
  // Preferred is searched in its own order, not in the order of the family's list. A control valve
  // family holding 301 and 303 therefore gives 303, whichever of them it lists first.
  auto firstPresent = [&functions](std::initializer_list<TACComponentFunction> Preferred, TACComponentFunction Otherwise) {
    for (TACComponentFunction code : Preferred)
      if (functions.IndexOf(code) >= 0)
        return code;
    return Otherwise;
  };
  using T = TACComponentSelectionType;
  // The order of the codes ranks the layouts. For control valves servo comes first, then manual,
  // electronic and mechanical, so a family with 302 and 304 gets the electronic layout. When none
  // is present, 300 also leads to the servo layout.
  switch (SelectionType) {
  case T::stControlValve: return firstPresent({303, 301, 304, 302}, 300);
  case T::stSolenoidValve: return firstPresent({103, 101, 102}, 100);
  case T::stCheckValve: return 200;
  case T::stStopValve: return 1000;
  case T::stWaterValve: return 6000;
  case T::stExpansionElectronic: return 404;
  case T::stExpansionThermostatic: return 402;
  case T::stExpansionManual: return 401;
  case T::stExpansionFloat: return 405;
  case T::stFilterStrainer: return 1400;
  case T::stFilterDrier: return 1200;
  case T::stBurnOutFilter: return 1300;
  case T::stSightGlass: return 1100;
  case T::stPiping: return 2100;
  case T::stTCHighPressure: return 1501;
  case T::stTCGasBypass: return 1502;
  case T::stCstInletPressure: return 1601;
  case T::stCstOutletPressure: return 1602;
  case T::stCstDiffPressure: return 1603;
  case T::stEjector: return 4300;
  // Zero is itself a listed function code: it leads to the "SimpleKv" handler, not to an empty
  // grid.
  default: return 0;
  }
}

// Turns the code chosen by ComponentFunctionForGrid into a key for FindHandler. Callers must treat
// the empty result as no columns.
std::string ColumnHandlerKeyOfFunction(int ComponentFunction) {
  for (const TKeyRange& range : FunctionKeys)
    if (ComponentFunction >= range.First && ComponentFunction <= range.Last)
      return range.Key;
  return {};
}

// ---- TResultColumn ----

std::string TResultColumn::SortOrderKey() const {
  // The first column of an ID has no suffix. Column 1 gives "SO_1" and its alternative "SO_1_2",
  // so the two can be moved independently.
  std::string key = "SO_" + std::to_string(FColumnID);
  return FIDOccurrence > 1 ? key + "_" + std::to_string(FIDOccurrence) : key;
}

std::string TResultColumn::VisibleKey() const {
  std::string key = "VI_" + std::to_string(FColumnID);
  return FIDOccurrence > 1 ? key + "_" + std::to_string(FIDOccurrence) : key;
}

// Reading takes two steps for a later occurrence: the shared key replaces the current value, then
// the column's own key replaces that. With SO_1 = 4 and no SO_1_2 the second column gets 4; with
// SO_1_2 = 6 it gets 6. The columns are not re-sorted here; the next set-up does that.
void TResultColumn::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  int sortOrder = FSortOrder;
  bool visible = FVisible;
  if (FIDOccurrence > 1) {
    // Files of older builds kept one value for both columns of an ID.
    sortOrder = AStorage.ReadInteger(Section, "SO_" + std::to_string(FColumnID), sortOrder);
    visible = AStorage.ReadBool(Section, "VI_" + std::to_string(FColumnID), visible);
  }
  FSortOrder = AStorage.ReadInteger(Section, SortOrderKey(), sortOrder);
  FVisible = AStorage.ReadBool(Section, VisibleKey(), visible);
}

void TResultColumn::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteInteger(Section, SortOrderKey(), FSortOrder);
  AStorage.WriteBool(Section, VisibleKey(), FVisible);
}

// Zero is a real position, the first one, so the tests are for zero or more and -1 means unset. A
// pending TempIndex wins over the stored position until the next sort clears it.
int TResultColumn::EffectiveOrder() const {
  if (FTempIndex >= 0)
    return FTempIndex;
  if (FSortOrder >= 0)
    return FSortOrder;
  return FDefaultSortOrder;
}

// Clearing both positions makes EffectiveOrder fall back to the default position. Enabled is left
// alone because it depends on the current selection, not on the user's settings.
void TResultColumn::RestoreDefaults() {
  FTempIndex = -1;
  FSortOrder = -1;
  FVisible = FDefaultVisible;
}

// ---- TResultColumnList ----

TResultColumn& TResultColumnList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Result column index out of bounds (" + std::to_string(Index) + ")");
  // A const list still hands out a modifiable column, because the list holds pointers and
  // constness does not extend to what they point to.
  return *FItems[static_cast<std::size_t>(Index)];
}

// Rejecting null here lets the loops over the list dereference each item without a check. The
// returned reference stays valid when the list grows or is sorted, since only the owning pointers
// move.
TResultColumn& TResultColumnList::Add(std::unique_ptr<TResultColumn> Column) {
  if (!Column)
    throw EListError("An empty result column cannot be added");
  FItems.push_back(std::move(Column));
  return *FItems.back();
}

// In the electronic expansion layout, maximum mass flow and maximum capacity both default to
// position 1. The stable sort keeps them in table order, and numbering then gives them 1 and 2,
// with the minimum pair at 3 and 4 and the expansion load at 5. From then on the defaults are not
// consulted until RestoreDefaults clears the positions.
void TResultColumnList::SortColumns() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return A->EffectiveOrder() < B->EffectiveOrder(); });
  // Numbering runs over all columns, including disabled and hidden ones, so a stored position is
  // an index in the whole handler and not in the grid on screen.
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    FItems[i]->SetSortOrder(static_cast<int>(i));
    FItems[i]->SetTempIndex(-1);
  }
}

// ---- TColumnHandler ----

TColumnHandler::TColumnHandler(std::string ASelType) : FSelectionType(std::move(ASelType)) {}

TResultColumn& TColumnHandler::AddColumn(int ColumnID, int DefaultSortOrder, TColumnValidator Validator,
                                         TResultColumnKind Definition, bool DefaultVisible) {
  auto column = std::make_unique<TResultColumn>();
  column->SetColumnID(ColumnID);
  column->SetDefaultSortOrder(DefaultSortOrder);
  column->SetColumnValidator(Validator);
  column->SetAddFunction(Definition);
  column->SetDefaultVisible(DefaultVisible);
  column->SetVisible(DefaultVisible);
  // The count is taken before the new column is added, so it starts at 1 for the column itself.
  // Its storage keys depend on this number, which makes the order of AddColumn calls part of the
  // file format for repeated IDs.
  int occurrence = 1;
  for (const auto& other : FResultColumns)
    if (other->ColumnID() == ColumnID)
      ++occurrence;
  column->SetIDOccurrence(occurrence);
  return FResultColumns.Add(std::move(column));
}

// Positions read here take effect at the next SortColumns, which SetupColumns calls. Columns
// without stored keys keep what they have.
void TColumnHandler::LoadFromStorage(TDataStorage& AStorage) {
  for (const auto& column : FResultColumns)
    column->LoadFromStorage(AStorage, FSelectionType);
}

void TColumnHandler::SaveToStorage(TDataStorage& AStorage) const {
  for (const auto& column : FResultColumns)
    column->SaveToStorage(AStorage, FSelectionType);
}

// Changes the handler as well as the list: sorting fixes pending moves, and Enabled is rewritten
// for the given flags. Two grids sharing a handler therefore see the Enabled state of the last
// set-up.
void TColumnHandler::SetupColumns(TSelectionGridItemList& AList, const TColumnFlags& Flags,
                                  const std::shared_ptr<const TVarnoltRefrigerant>& Refrigerant) {
  AList.Clear();
  AList.SetColumnHandler(this);
  // Sorting must come before the loop because the definitions run in list order. It also gives
  // each column an explicit position, so a later save writes 0, 1, 2 and so on even if the user
  // moved nothing.
  SortColumns();
  for (const auto& column : FResultColumns) {
    column->SetEnabled(ColumnApplies(column->ColumnValidator(), Flags));
    if (column->Enabled())
      AddColumnDefinition(column->AddFunction(), AList, column.get(), Refrigerant);
  }
}

// Neither sorts nor runs definitions, so positions, pending moves and grid items stay as they are.
void TColumnHandler::UpdateColumns(const TColumnFlags& Flags) {
  for (const auto& column : FResultColumns)
    column->SetEnabled(ColumnApplies(column->ColumnValidator(), Flags));
}

void TColumnHandler::UpdateColumns(const TFrostplannerSelection& ASelection, int LineIdx) {
  UpdateColumns(SelectionColumnFlags(ASelection, LineIdx));
}

// All columns are reset before the sort. Sorting halfway would compare default positions with the
// user's old ones. Afterwards SortOrder holds the new numbering and not -1.
void TColumnHandler::RestoreDefaults() {
  for (const auto& column : FResultColumns)
    column->RestoreDefaults();
  SortColumns();
}

// ---- TColumnHandlerList ----

TColumnHandlerList::TColumnHandlerList(const TPerformanceDB* Catalogue) : FCatalogue(Catalogue) {
  BuildColumnHandlers();
}

TColumnHandlerList::~TColumnHandlerList() = default;

// Called once, from the constructor. It needs no catalogue data, so the handlers exist even before
// refrigerant or usage records are looked up.
void TColumnHandlerList::BuildColumnHandlers() {
  for (const THandlerSpec& table : HandlerSpecs()) {
    auto handler = std::make_unique<TColumnHandler>(table.Key);
    // This column is added ahead of the table's own rows and takes ID 0 and position 0. A table
    // that sets the flag must not use ID 0 itself.
    if (table.NS)
      handler->AddColumn(0, 0, V::cvNone, K::rcNS, true);
    // The offset moves positions but not IDs. The cold-room layout has offset 1, so its
    // refrigerant column with ID 0 starts at position 1 and its code numbers with ID 9 at position
    // 10.
    for (const TColumnSpec& column : table.Columns)
      handler->AddColumn(column.ID, column.ID + table.PositionOffset, column.Validator, column.Kind, column.Visible);
    FHandlers.push_back(std::move(handler));
  }
  std::stable_sort(FHandlers.begin(), FHandlers.end(), [](const auto& A, const auto& B) {
    return CompareText(A->SelectionType(), B->SelectionType()) < 0;
  });
  // Filled after the sort so that index i names FHandlers[i]. FindHandler relies on this match and
  // would return the wrong handler without it.
  FStrList.clear();
  for (const auto& handler : FHandlers)
    FStrList.push_back(handler->SelectionType());
}

TColumnHandler& TColumnHandlerList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Column handler index out of bounds (" + std::to_string(Index) + ")");
  return *FHandlers[static_cast<std::size_t>(Index)];
}

int TColumnHandlerList::IndexOf(std::string_view Key) const {
  for (std::size_t i = 0; i < FStrList.size(); ++i)
    if (SameText(FStrList[i], Key))
      return static_cast<int>(i);
  return -1;
}

// The handler remains owned by this list, and the pointer is null for an unknown key.
TColumnHandler* TColumnHandlerList::FindHandler(std::string_view Key) const {
  const int index = IndexOf(Key);
  return index >= 0 ? FHandlers[static_cast<std::size_t>(index)].get() : nullptr;
}

void TColumnHandlerList::LoadFromStorage(TDataStorage& AStorage) {
  for (const auto& handler : FHandlers)
    handler->LoadFromStorage(AStorage);
}

void TColumnHandlerList::SaveToStorage(TDataStorage& AStorage) const {
  for (const auto& handler : FHandlers)
    handler->SaveToStorage(AStorage);
}

// Resolved at each call and not cached, so a replaced process-wide catalogue is picked up by the
// next set-up.
const TPerformanceDB& TColumnHandlerList::Catalogue() const {
  return FCatalogue != nullptr ? *FCatalogue : GetPerformanceDB();
}

// The list is emptied before the lookup, so an unknown key cannot leave the previous grid's items
// behind. The refrigerant passed on is the one held at that moment, so a caller that needs a
// particular record must go through SetupSelectionGridItems.
void TColumnHandlerList::SetupColumnsOfType(std::string_view Key, TSelectionGridItemList& AList,
                                            const TColumnFlags& Flags) {
  AList.Clear();
  AList.SetColumnHandler(nullptr);
  if (TColumnHandler* handler = FindHandler(Key))
    handler->SetupColumns(AList, Flags, FVTRefrigerant);
}

// Clears the items, handler, component function and refrigerant first, so each early return leaves
// an empty grid with nothing carried over from the last selection.
void TColumnHandlerList::SetupSelectionGridItems(TSelectionGridItemList& AList, TFrostplannerSelection& ASelection,
                                                 int LineIdx) {
  AList.Clear();
  AList.SetColumnHandler(nullptr);
  AList.SetComponentFunction(0);
  FVTRefrigerant.reset();
  // An explicit line item is treated as a single component whatever the selection's own kind, so
  // an item inside a line calculation gets its component's columns and not the line-calculation
  // layout.
  const TSelectionKind kind = LineIdx < 0 ? ASelection.SelectionKind() : TSelectionKind::skSingleComponent;
  switch (kind) {
  case TSelectionKind::skSingleComponent: {
    auto* line = dynamic_cast<TACSelectionLine*>(&ASelection);
    // An index past the end gives an empty grid. The whole-selection index -1 passes this test
    // even for a line without items, which is why the first item is checked again below.
    if (line == nullptr || LineIdx >= line->Count())
      return;
    const TOperatingConditions& opCond = line->OperatingConditions();
    const TVarnoltRefrigerantList& refrigerants = Catalogue().VarnoltRefrigerants();
    const int record = refrigerants.IndexOfRNum(opCond.Refrigerant());
    // A refrigerant missing from the catalogue leaves the record null and the set-up continues. A
    // found one is held as a separate object, so it does not depend on the catalogue staying
    // alive.
    if (record >= 0)
      FVTRefrigerant = std::make_shared<const TVarnoltRefrigerant>(refrigerants.Items(record));
    const TACComponentSelectionType selectionType =
        LineIdx >= 0 ? line->Items(LineIdx).ComponentSelectionType : line->GetSingleComponentSelectionType();
    // A single component set up as a whole is the line's first item.
    const int itemIndex = LineIdx >= 0 ? LineIdx : 0;
    // With no item there is no family, and the empty name makes ComponentFunctionForGrid work from
    // the selection type alone.
    const std::string family = itemIndex < line->Count() ? line->Items(itemIndex).SelectionInfo().ProductFamily : "";
    SetupLineItemColumns(AList, family, selectionType, opCond.SystemType, line->Line().LineType());
    return;
  }
  case TSelectionKind::skLineCalculation: SetupLineCalculationColumns(AList, ASelection); return;
  // Default flags are enough for water valves, heat exchangers and condensing units, because none
  // of their columns carries a validator.
  case TSelectionKind::skWaterValve: SetupColumnsOfType("WaterValve", AList, {}); return;
  case TSelectionKind::skInternalHX: SetupColumnsOfType("InternalHX", AList, {}); return;
  case TSelectionKind::skCondensingUnit: SetupColumnsOfType("CondensingUnit", AList, {}); return;
  case TSelectionKind::skCompressor:
    // Compressors need real flags: without the economizer flag, the intermediate, injection and
    // economizer columns stay disabled.
    SetupColumnsOfType("Compressor", AList, SelectionColumnFlags(ASelection, -1));
    return;
  default: return;
  }
}

// Any kind other than a cold room ends with an empty list, because the kind is read from the
// selection itself.
void TColumnHandlerList::SetupSelectionGridItems(TSelectionGridItemList& AList, TSelectionKind /*SelKind*/,
                                                 TFrostplannerSelection& ASelection) {
  AList.Clear();
  AList.SetColumnHandler(nullptr);
  FVTRefrigerant.reset();
  if (ASelection.SelectionKind() == TSelectionKind::skColdRoom)
    SetupColumnsOfType("CondensingUnitColdRoom", AList, {});
}

// Expects AList to be emptied by the caller. An unnamed family skips the usage lookup. A control
// valve family whose only listed function is 302, for instance, yields function 302 and the key
// "ControlValve_Mechanical".
void TColumnHandlerList::SetupLineItemColumns(TSelectionGridItemList& AList, const std::string& Family,
                                              TACComponentSelectionType SelectionType, TSystemType SystemType,
                                              TLineType LineType) {
  const TComponentUsage* usage = Family.empty() ? nullptr : Catalogue().ComponentUsage().Find(Family);
  const TACComponentFunction function = ComponentFunctionForGrid(usage, SelectionType);
  // Stored before the key is looked up, so the list knows its function even when that function has
  // no columns.
  AList.SetComponentFunction(function);
  const std::string key = ColumnHandlerKeyOfFunction(function);
  if (!key.empty())
    SetupColumnsOfType(key, AList, LineItemColumnFlags(SystemType, LineType));
}

// Builds one common layout for products of different types. A first pass over the line notes which
// special columns are needed, and a second part adds them in a fixed order, so the order of the
// products does not affect the columns.
void TColumnHandlerList::SetupLineCalculationColumns(TSelectionGridItemList& AList, TFrostplannerSelection& ASelection) {
  auto* line = dynamic_cast<TACSelectionLine*>(&ASelection);
  if (line == nullptr)
    return;
  bool pipeSeen = false, fittingSeen = false, openingSeen = false, turnsSeen = false, offsetSeen = false;
  for (int i = 0; i < line->Count(); ++i) {
    // Items without a selected product are skipped; they add no special columns.
    const TACComponent* product = line->Selected(i);
    if (product == nullptr)
      continue;
    const int main = GetMainFunction(product->ComponentFunction());
    pipeSeen = pipeSeen || IsPipeFunction(main);
    fittingSeen = fittingSeen || IsFittingFunction(product->ComponentFunction());
    // The detailed codes are tested only for products of the control valve group. There 301 asks
    // for both opening degree and turns, 304 for opening degree alone and 302 for the offset.
    if (main == 300) {
      openingSeen = openingSeen || product->SupportsOneOfFunction({301, 304});
      turnsSeen = turnsSeen || product->SupportsFunction(301);
      offsetSeen = offsetSeen || product->SupportsFunction(302);
    }
  }
  // No column object is passed, so these columns have no user position or visibility, and the
  // order of the calls below is the layout.
  auto add = [&AList](TResultColumnKind Kind) { AddColumnDefinition(Kind, AList, nullptr); };
  if (pipeSeen) {
    add(K::rcPipeLength);
    add(K::rcAngle);
  }
  if (openingSeen)
    add(K::rcOpeningDegree);
  if (offsetSeen)
    add(K::rcOffset);
  if (fittingSeen)
    add(K::rcNumFittings);
  if (line->HasExpansionValve()) {
    const TSystemType system = line->OperatingConditions().SystemType;
    // Pump and gravity defrost and transcritical systems rate the expansion valve by mass flow,
    // the others by cooling capacity. For those others a thermostatic valve shows its nominal
    // capacity in place of the maximum one.
    if (system == TSystemType::stPumpDefrost || system == TSystemType::stGravityDefrost ||
        system == TSystemType::stTranscritical) {
      add(K::rcMaxMassFlow);
      add(K::rcMinMassFlow);
    } else {
      add(line->HasTXV() ? K::rcNominalCapacity : K::rcMaxCapacity);
      add(K::rcMinCapacity);
    }
    add(K::rcExpansionLoad);
  }
  if (turnsSeen)
    add(K::rcTurns);
  add(K::rcDP);
  // Only the line type is tested here; the system type plays no part in leaving this column out.
  if (!IsTranscriticalHighPressureLine(line->Line().LineType()))
    add(K::rcDTSat);
  add(K::rcVelocityIn);
  add(K::rcValveState);
  add(K::rcConnection);
  add(K::rcResult);
}

// Borrows the addresses of the list's modules for the duration of the call and passes them to the
// overload that does the work.
void TColumnHandlerList::SetupSelectionGridItemsQVZ(TSelectionGridItemList& AList, const TModuleList& AModuleList,
                                                    bool HasExpansionValve, TSystemType SystemType) {
  std::vector<const TLineComponent*> modules;
  for (int i = 0; i < AModuleList.Count(); ++i)
    modules.push_back(&AModuleList[i]);
  SetupSelectionGridItemsQVZ(AList, modules, HasExpansionValve, SystemType);
}

// Like the line-calculation layout, this scans first and adds afterwards, without a handler or
// stored settings. Null elements are allowed and skipped, so a caller may pass positions that hold
// no component.
void TColumnHandlerList::SetupSelectionGridItemsQVZ(TSelectionGridItemList& AList,
                                                    const std::vector<const TLineComponent*>& AModules,
                                                    bool HasExpansionValve, TSystemType SystemType) {
  AList.Clear();
  AList.SetColumnHandler(nullptr);
  FVTRefrigerant.reset();
  bool openingSeen = false, turnsSeen = false;
  for (const TLineComponent* element : AModules) {
    if (element == nullptr)
      continue;
    const TLineComponent& module = *element;
    const int main = GetMainFunction(module.ComponentFunction());
    if (main == 300) {
      openingSeen = openingSeen || module.SupportsOneOfFunction({301, 304});
      turnsSeen = turnsSeen || module.SupportsFunction(301);
    } else if (main == 400) {
      openingSeen = openingSeen || module.SupportsOneOfFunction({401, 404});
      turnsSeen = turnsSeen || module.SupportsFunction(401);
    }
  }
  auto add = [&AList](TResultColumnKind Kind) { AddColumnDefinition(Kind, AList, nullptr); };
  if (openingSeen)
    add(K::rcOpeningDegree);
  // The caller states whether there is an expansion valve; it is not worked out from the modules.
  // An empty module list with this flag set still gets the flow or capacity columns.
  if (HasExpansionValve) {
    if (SystemType == TSystemType::stPumpDefrost || SystemType == TSystemType::stGravityDefrost ||
        SystemType == TSystemType::stTranscritical) {
      add(K::rcMaxMassFlow);
      add(K::rcMinMassFlow);
    } else {
      add(K::rcMaxCapacity);
      add(K::rcMinCapacity);
    }
    add(K::rcExpansionLoad);
  }
  if (turnsSeen)
    add(K::rcTurns);
  // From here on the columns are added for every station, whatever its modules and system type.
  add(K::rcDP);
  add(K::rcDTSat);
  add(K::rcVelocityIn);
  add(K::rcVelocityOut);
  add(K::rcValveState);
  add(K::rcResult);
}

} // namespace fp
