/*
 * Builds the rows of the quick list of valve stations and runs a batch export that looks for the
 * largest capacity each station carries without a warning. UpdateSelection copies the page's line
 * once, lets RateStation calculate the stations of the chosen standard into that copy, then sorts
 * and colours the rows; Headers and CellText read them with the flags set in the same pass. The
 * export runs from RunQVZBatchExport through ExportQVZQuickSelectionCsv to FindQVZMaxCapacity,
 * which drives a TStationProbe by bisection. Both paths reuse one copy for many stations, so
 * results must be read from it before the next calculation.
 */
#include "ui/station/UQVZQuickSelection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "catalogue/CPerformanceDB.h"
#include "equations/CBasicValve.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "equations/UQVZUtilities.h"
#include "properties/UFileUtilities.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/station/UNewQVZPresenter.h"
#include "ui/station/UQVZSearch.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr int BalloonWarnings = 5;

// Gives the caller sole ownership of a copy, or nullptr when the copy is not a TACSelectionLine;
// in that case the first unique_ptr still owns the object and deletes it.
std::unique_ptr<TACSelectionLine> CopyOf(const TACSelectionLine& Line) {
  std::unique_ptr<TFrostplannerSelection> copy = Line.CreateCopy();
  auto* line = dynamic_cast<TACSelectionLine*>(copy.get());
  if (line == nullptr)
    return nullptr;
  // Given up only after the cast has succeeded: both pointers name the same object, and two owners
  // would delete it twice.
  copy.release();
  return std::unique_ptr<TACSelectionLine>(line);
}

// The catalogue module in a position of a station, among the modules that fit its house.
const TQVZDBModule* StationModule(const TTypeCode& Code, int Position) {
  const TQVZDBModuleList& modules = QVZCatalogue().QVZModules();
  const int index = modules.IndexOfModuleCodeInHouse(Code.GetModuleCode(Position), Code.HouseName());
  return index >= 0 ? modules.Items(index) : nullptr;
}

// The station's modules the session may offer (product status, access level, region).
bool ModulesAdmitted(const TTypeCode& Code) {
  // Without a selection context there is nothing to check against, so every station passes.
  if (!HasSelectionContext())
    return true;
  for (int i = MinModuleIndex; i <= std::min(Code.NumModules(), MaxModuleIndex); ++i) {
    const TQVZDBModule* module = StationModule(Code, i);
    // A position whose module is not in the catalogue, or has no component, does not exclude the
    // station; only a component with a refused info code does.
    if (module != nullptr && module->ModuleComponent() != nullptr &&
        !SelectionContext().ValidInfoCode(module->ModuleComponent()->InfoCode()))
      return false;
  }
  return true;
}

// Any element or the line itself has an error.
bool LineHasErrors(const TACSelectionLine& Line) {
  if (Line.CalcErrors || !Line.Line().ErrValue().Empty())
    return true;
  for (int i = 0; i < Line.Line().Count(); ++i)
    if (!Line.Line().Items(i).ErrValue().Empty())
      return true;
  return false;
}

// Code 13 (outlet velocity) is worded against the inlet housing.
std::string WarningText(const TLine& Line, const TWarnErrorValue& Warning) {
  if (Warning.Code == 13 && Line.Count() > 0)
    return OutletVelocityWarningToString(Line.Items(0), Warning);
  return WarningToString(Warning);
}

// The connection's size part, for ordering "25D" after "20S".
int LeadingNumber(const std::string& Text) {
  int value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9')
      break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Texts that begin with equal letters and then numbers compare by those numbers.
int CompareNatural(const std::string& A, const std::string& B) {
  std::size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    const bool digitA = A[i] >= '0' && A[i] <= '9';
    const bool digitB = B[j] >= '0' && B[j] <= '9';
    if (digitA && digitB) {
      const int a = LeadingNumber(A.substr(i));
      const int b = LeadingNumber(B.substr(j));
      if (a != b)
        return a < b ? -1 : 1;
      // Equal numbers can be written with different lengths, such as "05" and "5", so each text
      // skips its own run of digits before the comparison goes on.
      while (i < A.size() && A[i] >= '0' && A[i] <= '9')
        ++i;
      while (j < B.size() && B[j] >= '0' && B[j] <= '9')
        ++j;
      continue;
    }
    if (A[i] != B[j])
      return A[i] < B[j] ? -1 : 1;
    ++i;
    ++j;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

} // namespace

bool QVZStandardAdmits(TQVZConnectionStandard Standard, TQVZConnectionType Type) {
  // There is no default branch, so a compiler that checks switches can point out an enumerator
  // added later. A value that matches no case ends at the false below.
  switch (Standard) {
  case TQVZConnectionStandard::csDINENButtWeld:
    return Type == TQVZConnectionType::ctD;
  case TQVZConnectionStandard::csStainlessDINENButtWeld:
    return Type == TQVZConnectionType::ctK;
  case TQVZConnectionStandard::csAnsiSocketWeld:
    return Type == TQVZConnectionType::ctA || Type == TQVZConnectionType::ctS;
  }
  return false;
}

TQVZConnectionStandard QVZDefaultStandard(const TPreferences* Preferences) {
  if (Preferences == nullptr || Preferences->FSteelDINButtWeld)
    return TQVZConnectionStandard::csDINENButtWeld;
  if (Preferences->FStainlessDINButtWeld)
    return TQVZConnectionStandard::csStainlessDINENButtWeld;
  return TQVZConnectionStandard::csAnsiSocketWeld;
}

std::vector<TCellColor> QVZAppGroupColors(const std::vector<int>& AppNumbers) {
  std::vector<TCellColor> colors(AppNumbers.size(), QVZAppGroupDark);
  // Looks for the first pair of neighbours that differ. Finding none means a single group, which
  // also covers an empty list and a single row.
  const bool oneGroup =
      std::adjacent_find(AppNumbers.begin(), AppNumbers.end(), std::not_equal_to<>()) == AppNumbers.end();
  if (oneGroup)
    return colors;
  // Only neighbours are compared, so equal numbers must already stand together. For 1, 1, 3, 4 the
  // colours are light, light, dark, light.
  TCellColor color = QVZAppGroupLight;
  for (std::size_t i = 0; i < AppNumbers.size(); ++i) {
    if (i > 0 && AppNumbers[i] != AppNumbers[i - 1])
      color = color == QVZAppGroupLight ? QVZAppGroupDark : QVZAppGroupLight;
    colors[i] = color;
  }
  return colors;
}

std::string QVZWarningBalloonText(const std::vector<std::string>& Warnings) {
  std::string text;
  // Seven warnings give five lines and then "..."; exactly five give five lines and no dots.
  const std::size_t shown = std::min<std::size_t>(Warnings.size(), BalloonWarnings);
  for (std::size_t i = 0; i < shown; ++i)
    text += (i > 0 ? "\n" : "") + Warnings[i];
  if (Warnings.size() > shown)
    text += "\n...";
  return text;
}

// ---------------------------------------------------------------------------------------------

TQVZQuickSelectionPresenter::TQVZQuickSelectionPresenter() = default;
TQVZQuickSelectionPresenter::~TQVZQuickSelectionPresenter() = default;

void TQVZQuickSelectionPresenter::SetStandard(TQVZConnectionStandard Standard) {
  FStandard = Standard;
  // Uses the line pointer kept from the last UpdateSelection, so that line must still exist. With
  // nullptr the list is emptied and OnChanged is called all the same.
  UpdateSelection(FSelectionLine);
}

bool TQVZQuickSelectionPresenter::HasQuickSelection(const TACSelectionLine* Line) {
  if (Line == nullptr || Line->Line().LineType() == TLineType::ltNone)
    return false;
  // Counts the stations of the line type before any filter by connection standard, so true does
  // not promise that the list will have rows.
  return QVZCatalogue().QVZPredefined().GetQuickSelectModules(Line->Line().LineType()).Count() > 0;
}

void TQVZQuickSelectionPresenter::UpdateSelection(TACSelectionLine* Line) {
  FSelectionLine = Line;
  // Everything left from the previous line is cleared before the early return, so that an emptied
  // list also falls back to 12 columns and the pressure drop heading.
  FRows.clear();
  FSixModules = false;
  FExpansionLine = false;
  if (Line == nullptr || Line->Line().LineType() == TLineType::ltNone) {
    if (OnChanged)
      OnChanged();
    return;
  }
  const TLineType lineType = Line->Line().LineType();
  FExpansionLine = IsQVZExpansionLineType(lineType);
  const TCustomQVZDBPredefinedList& stations = QVZCatalogue().QVZPredefined().GetQuickSelectModules(lineType);
  // Looks at all stations of the line type, including those the standard leaves out, so the number
  // of columns stays the same when the user switches standards.
  for (int i = 0; i < stations.Count(); ++i)
    if (stations.Items(i)->TypeCode().NumModules() != 4)
      FSixModules = true;

  // Every candidate is built into this copy; the page's line is only read once, here.
  std::unique_ptr<TACSelectionLine> copy = FRating != nullptr ? CopyOf(*Line) : nullptr;
  // Without a rating or a copy no row is made, but the steps below still run and OnChanged still
  // reports the empty list.
  if (copy != nullptr)
    for (int i = 0; i < stations.Count(); ++i)
      if (QVZStandardAdmits(FStandard, stations.Items(i)->TypeCode().ConnectionType()))
        RateStation(*stations.Items(i), *copy);

  // The application number must be the first key, because the colouring below needs equal numbers
  // side by side. Rows equal in all four keys keep their catalogue order.
  std::stable_sort(FRows.begin(), FRows.end(), [](const TQVZQuickRow& A, const TQVZQuickRow& B) {
    if (A.AppNumber != B.AppNumber)
      return A.AppNumber < B.AppNumber;
    // Compared exactly on purpose: with a tolerance, A could equal B and B equal C while A and C
    // differ, and the sort needs a consistent order.
    if (A.Kv != B.Kv)
      return A.Kv < B.Kv;
    if (const int house = CompareNatural(A.House, B.House); house != 0)
      return house < 0;
    return CompareNatural(A.Connection, B.Connection) < 0;
  });
  std::vector<int> numbers;
  for (const TQVZQuickRow& row : FRows)
    numbers.push_back(row.AppNumber);
  const std::vector<TCellColor> colors = QVZAppGroupColors(numbers);
  for (std::size_t i = 0; i < FRows.size(); ++i)
    FRows[i].AppColor = colors[i];
  if (OnChanged)
    OnChanged();
}

void TQVZQuickSelectionPresenter::RateStation(const TQVZDBPredefined& Station, TACSelectionLine& Copy) {
  const TTypeCode& code = Station.TypeCode();
  // Must run before LineHasErrors, which reads the state this call leaves in Copy. The returned
  // value serves only by its sign: below zero, a row of an expansion line gets no result.
  const int expansion = FRating->CalculateTypeCode(code, Copy);
  // A station with a refused module or an error is left out of the list altogether, while one that
  // only has warnings is listed with them.
  if (!ModulesAdmitted(code) || LineHasErrors(Copy))
    return;
  TQVZQuickRow row;
  // The row points into the catalogue and does not own the station, so rows must not be used after
  // the catalogue has dropped it.
  row.Station = &Station;
  TQVZStationCells cells = QVZStationCells(Station);
  row.House = std::move(cells.House);
  row.Connection = std::move(cells.Connection);
  row.Modules = std::move(cells.Modules);
  row.TypeCode = std::move(cells.TypeCode);
  row.AppNumber = ApplicationCodeToNumber(code.ApplicationCode());
  row.CodeNumber = std::move(cells.CodeNumber);
  row.Kv = cells.Kv;
  const TLine& line = Copy.Line();
  if (!FExpansionLine) {
    row.Result = line.DP_line();
    row.HasResult = true;
  } else if (expansion >= 0) {
    TACComponent* device = nullptr;
    int index = -1;
    // If no device is found, or it is not a TBasicValve, HasResult stays false and CellText leaves
    // the cell empty instead of showing 0.
    if (Copy.FindExpansionDevice(device, index))
      if (const auto* valve = dynamic_cast<const TBasicValve*>(device); valve != nullptr) {
        row.Result = valve->CapacityPct();
        row.HasResult = true;
      }
  }
  // The warnings are turned into text now, because the next station is calculated into the same
  // copy and replaces them.
  for (int i = 0; i < line.Count(); ++i) {
    const TLineComponent& element = line.Items(i);
    for (int w = 0; w < element.WarnValue().Count(); ++w)
      row.Warnings.push_back(element.ProductID() + " " + tr("warning") + ": " +
                             WarningText(line, element.WarnValue()[w]));
  }
  FRows.push_back(std::move(row));
}

// The order must match CellText and the count must match ColumnCount: two leading columns, four or
// six modules and six more make 12 or 14.
std::vector<std::string> TQVZQuickSelectionPresenter::Headers() const {
  std::vector<std::string> headers{tr("House"), tr("Connection")};
  const int modules = FSixModules ? 6 : 4;
  for (int i = 1; i <= modules; ++i)
    headers.push_back("M" + std::to_string(i));
  headers.push_back(tr("Type code"));
  headers.push_back(tr("App code"));
  headers.push_back(tr("Code number"));
  const bool converters = StandardConvertersExist();
  headers.push_back(converters ? GetStandardConverters().Kv().UnitDescription() + " [" +
                                     GetStandardConverters().Kv().UnitStr() + "]"
                               : std::string("Kv"));
  if (FExpansionLine)
    headers.push_back(tr("Load") + " [%]");
  else
    headers.push_back(tr("DP") + " [" + (converters ? GetStandardConverters().DP().UnitStr() : std::string("bar")) +
                      "]");
  headers.push_back(tr("Result"));
  return headers;
}

std::string TQVZQuickSelectionPresenter::CellText(int Row, int Col) const {
  if (Row < 0 || Row >= static_cast<int>(FRows.size()))
    return {};
  const TQVZQuickRow& row = FRows[static_cast<std::size_t>(Row)];
  const int modules = FSixModules ? 6 : 4;
  if (Col == 0)
    return row.House;
  if (Col == 1)
    return row.Connection;
  if (Col >= 2 && Col < 2 + modules)
    return row.Modules[static_cast<std::size_t>(Col - 2)];
  // Counts from the first column after the modules. With four modules, column 6 gives 0 (type
  // code) and column 10 gives 4 (load or pressure drop); column 11 gives 5 and has no text of its
  // own.
  switch (Col - 2 - modules) {
  case 0:
    return row.TypeCode;
  case 1:
    return std::to_string(row.AppNumber);
  case 2:
    return row.CodeNumber;
  case 3:
    return QVZKvText(row.Kv);
  case 4:
    // Worded when shown, so that a change of units reads in the new units at once.
    if (!row.HasResult)
      return {};
    if (FExpansionLine)
      return FloatToStrFixed(row.Result, 1, ProgramFormatSettings());
    // The pressure drop is kept in bar and the converter takes SI, so 0.25 bar is passed as 25000
    // Pa. Without converters the text is in bar, as the fallback in Headers says.
    return StandardConvertersExist() ? GetStandardConverters().DP().DisplaySIValue(row.Result * 1e5)
                                     : FloatToStrFixed(row.Result, 3, ProgramFormatSettings());
  default:
    return {};
  }
}

const TQVZDBPredefined* TQVZQuickSelectionPresenter::PreDefSelected(int Row) const {
  return Row >= 0 && Row < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(Row)].Station : nullptr;
}

std::string TQVZQuickSelectionPresenter::Balloon(int Row) const {
  if (Row < 0 || Row >= static_cast<int>(FRows.size()))
    return {};
  return QVZWarningBalloonText(FRows[static_cast<std::size_t>(Row)].Warnings);
}

// ---------------------------------------------------------------------------------------------
// The batch export

const std::vector<std::string>& QVZBatchRefrigerants() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. RunQVZBatchExport compares with the spelling "R744" and relies on that entry being the
  // last.
  static const std::vector<std::string> refrigerants{"R717",  "R134a", "R600a", "R290",
                                                     "R404A", "R410A", "R1270", "R744"};
  return refrigerants;
}

// Halves the range between a lower bound without warnings and an upper bound with them, relying on
// warnings not disappearing again as capacity grows. The first try is 5,005,000 W and the second
// lies 2,497,500 W away. That distance halves each time and is about 610 W after 13 steps, which
// ends the search well before QVZBatchMaxSteps.
TQVZMaxCapacity FindQVZMaxCapacity(IQVZCapacityProbe& Probe) {
  TQVZMaxCapacity result;
  double upper = QVZBatchHighestQe;
  double lower = QVZBatchLowestQe;
  double qe = (upper + lower) / 2.0;
  Probe.Calculate(qe);
  double change = 0.0;
  do {
    // A new list for each step, because CollectWarnings may append to what it is given.
    std::vector<TWarnErrorValue> warnings;
    if (Probe.CollectWarnings(warnings)) {
      // Each capacity that warns is smaller than the one that warned before, so overwriting the
      // list leaves the warnings of the smallest.
      upper = qe;
      result.Warnings = std::move(warnings);
    } else {
      lower = qe;
    }
    const double next = (upper + lower) / 2.0;
    change = std::fabs(next - qe);
    qe = next;
    // Calculated before the loop condition is tested, so the loop ends with a capacity that has
    // been calculated but not yet judged.
    Probe.Calculate(qe);
    ++result.Steps;
  } while (change > QVZBatchQeResolution && result.Steps < QVZBatchMaxSteps);
  // The capacity the search ended on is tried too: with warnings the answer is the largest one
  // known to be free of them.
  std::vector<TWarnErrorValue> warnings;
  if (Probe.CollectWarnings(warnings)) {
    result.Warnings = std::move(warnings);
    // If every tried capacity warned, lower is still the starting bound of 10,000 W.
    qe = lower;
    // Brings the probe back to the capacity being answered, since the caller reads the velocity
    // from the line afterwards.
    Probe.Calculate(qe);
  }
  result.Qe = qe;
  return result;
}

std::string QVZBatchCsv(const std::string& TypeString, const std::vector<TQVZBatchRow>& Rows,
                        const TFormatSettings& Format,
                        const std::function<std::string(const TWarnErrorValue&)>& WarningText) {
  // Fixed-point numbers carry no thousands separator.
  const TFormatSettings& numbers = Format;
  // The two bytes are the degree sign in UTF-8. The literal is split before the C because a hex
  // escape takes every hex digit that follows and would swallow it.
  std::string text = "TypeString;\"Te [\xC2\xB0" "C]\";\"Velocity [m/s]\";\"Qe [kW]\";WarningCode_1;WarningText_1;"
                     "WarningCode_2;WarningText_2\r\n";
  for (const TQVZBatchRow& row : Rows) {
    text += TypeString + ";" + FloatToStrFixed(row.TeC, 0, numbers) + ";" + FloatToStrFixed(row.VelocityMS, 2, numbers) +
            ";" + FloatToStrFixed(row.QeW / 1000.0, 0, numbers);
    // The number of fields grows with the warnings, and a row without any ends after its capacity.
    // An empty WarningText function leaves the text blank, as calling it would throw.
    for (const TWarnErrorValue& warning : row.Warnings)
      text += ";" + std::to_string(warning.Code) + ";" + (WarningText ? WarningText(warning) : std::string());
    text += "\r\n";
  }
  return text;
}

std::string QVZSafeFileName(const std::string& Name) { return SafeFileName(Name); }

std::string QVZBatchFileName(const std::string& Folder, const std::string& TypeString, const std::string& Refrigerant,
                             const std::string& LineText) {
  // The three parts are cleaned together as one name before the extension is added; Folder is used
  // as given.
  const std::string name = QVZSafeFileName(TypeString + "_" + Refrigerant + "_" + LineText) + ".csv";
  return (std::filesystem::path(Folder) / name).string();
}

std::vector<const TQVZDBPredefined*> QVZBatchStations(TLineType LineType) {
  std::vector<const TQVZDBPredefined*> stations;
  std::set<std::string, TCaseInsensitiveLess> names;
  const TCustomQVZDBPredefinedList& list = QVZCatalogue().QVZPredefined().GetQuickSelectModules(LineType);
  for (int i = 0; i < list.Count(); ++i) {
    const TQVZDBPredefined* station = list.Items(i);
    // Stations sharing a file name would overwrite each other's export. Letter case is ignored
    // because some file systems do not tell names apart by it.
    if (names.insert(QVZSafeFileName(station->TypeString())).second)
      stations.push_back(station);
  }
  return stations;
}

namespace {

// One station at one evaporating temperature: the first capacity builds it, the others only
// recalculate the line.
class TStationProbe final : public IQVZCapacityProbe {
public:
  // Holds references only, so the line, the rating and the type code must outlive the probe.
  TStationProbe(TACSelectionLine& Line, IQVZCandidateRating& Rating, const TTypeCode& Code)
      : FLine(Line), FRating(Rating), FCode(Code) {}
  void Calculate(double Qe) override {
    FLine.OperatingConditions().OneStage().Capacity = Qe;
    // Only the first call builds the station into the line. Later calls change just the capacity,
    // so nothing else may rebuild the line while the probe is in use.
    if (!FBuilt) {
      FRating.CalculateTypeCode(FCode, FLine);
      FBuilt = true;
    } else {
      FLine.ReCalculate(true);
    }
  }
  bool CollectWarnings(std::vector<TWarnErrorValue>& Warnings) override {
    // Errors make the answer true but add nothing to Warnings, so a capacity can be rejected with
    // an empty list.
    bool any = !FLine.Line().ErrValue().Empty() || FLine.CalcErrors;
    for (int i = 0; i < FLine.Line().Count(); ++i) {
      const TLineComponent& element = FLine.Line().Items(i);
      for (int w = 0; w < element.WarnValue().Count(); ++w)
        Warnings.push_back(element.WarnValue()[w]);
      any = any || !element.WarnValue().Empty() || !element.ErrValue().Empty();
    }
    return any;
  }

private:
  TACSelectionLine& FLine;
  IQVZCandidateRating& FRating;
  const TTypeCode& FCode;
  bool FBuilt = false;
};

} // namespace

std::string ExportQVZQuickSelectionCsv(TACSelectionLine& Copy, IQVZCandidateRating& Rating,
                                       const TQVZDBPredefined& Station, TLineType LineType, const std::string& Folder) {
  // The conditions are taken aside first, so that AssignOpCond is not handed a reference into the
  // line it is called on.
  TOperatingConditions conditions;
  conditions.Assign(Copy.OperatingConditions());
  Copy.AssignOpCond(LineType, conditions);
  std::vector<TQVZBatchRow> rows;
  for (int te = -40; te <= 10; te += 2) {
    Copy.OperatingConditions().EvapOpCond().SetTe(te + ZeroCelsius);
    // A new probe for each temperature starts unbuilt, so the station is built again under the new
    // conditions and not merely recalculated.
    TStationProbe probe(Copy, Rating, Station.TypeCode());
    TQVZMaxCapacity found = FindQVZMaxCapacity(probe);
    TQVZBatchRow row;
    row.TeC = te;
    row.QeW = found.Qe;
    row.Warnings = std::move(found.Warnings);
    const TLine& line = Copy.Line();
    // Velocity_2 of the last element, valid because the search left the line calculated at the
    // capacity it answered. A line without elements gives 0.
    row.VelocityMS = line.Count() > 0 ? line.Items(line.Count() - 1).Velocity_2() : 0.0;
    rows.push_back(std::move(row));
  }
  // The refrigerant in the name comes from the copy's conditions, so the caller must set it before
  // this call.
  const std::string file = QVZBatchFileName(Folder, Station.TypeString(), Copy.OperatingConditions().Refrigerant(),
                                            LineTypeToString(LineType));
  // All rows are complete before anything is written, so an exception during rating leaves this
  // station's file untouched.
  WriteFileAtomically(file, QVZBatchCsv(Station.TypeString(), rows, ProgramFormatSettings(),
                                        [](const TWarnErrorValue& W) { return WarningToString(W); }));
  return file;
}

std::vector<std::string> RunQVZBatchExport(const TACSelectionLine& Selection, IQVZCandidateRating& Rating,
                                           const std::string& Folder, const TQVZBatchProgress& Progress) {
  std::vector<std::string> files;
  // If no copy can be made, the answer is an empty list and Progress is never called, not even
  // with "DONE".
  std::unique_ptr<TACSelectionLine> copy = CopyOf(Selection);
  if (copy == nullptr)
    return files;
  copy->OperatingConditions().SystemType = TSystemType::stPump;
  // The probe writes evaporator capacities into OneStage().Capacity, so the input type must say
  // that the value is meant as Qe.
  copy->OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  const std::vector<const TQVZDBPredefined*> stations = QVZBatchStations(TLineType::ltLiquidLine);
  for (const std::string& refrigerant : QVZBatchRefrigerants()) {
    if (Progress.Step)
      Progress.Step(refrigerant);
    // The same copy passes from one refrigerant to the next. The 288.15 K (15 degC) set for R744
    // below is not set back here, which affects no other refrigerant as long as R744 stays last in
    // the list.
    copy->OperatingConditions().SetRefrigerant(refrigerant);
    // Carbon dioxide condenses below its critical point only at moderate temperatures.
    if (refrigerant == "R744")
      copy->OperatingConditions().CondOpCond().SetTc(288.15);
    // An exception while writing ends the whole run: files already written stay in the folder, but
    // their names are not returned.
    for (const TQVZDBPredefined* station : stations)
      files.push_back(ExportQVZQuickSelectionCsv(*copy, Rating, *station, TLineType::ltLiquidLine, Folder));
  }
  if (Progress.Step)
    Progress.Step("DONE");
  return files;
}

} // namespace fp
