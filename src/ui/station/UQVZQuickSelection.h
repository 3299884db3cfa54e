#pragma once
// What the valve-station quick list decides, without widgets: the catalogue's predefined stations
// offered for the line type, narrowed to one connection standard, each rated at the page's
// operating conditions with its pressure drop (or, in a line that expands, the load of its
// expansion module) and its warnings, ordered by application and Kv and coloured by application
// groups. Candidates are rated on a private copy of the page's line, so that the station the
// engineer is building and its opening degrees never change under the list.
//
// Also the batch export behind the list's hidden button: for a fixed set of refrigerants it
// writes, per quick-select station of the liquid line, the largest evaporator capacity without a
// warning over a range of evaporating temperatures, one ";"-separated file per station and
// refrigerant, found by bisection on a copy of the selection.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equations/CTypeCode.h"
#include "model/CWarnList.h"
#include "model/UCommonTypes.h"
#include "properties/UText.h"
#include "session/UGridCellTable.h"

namespace fp {

class IQVZCandidateRating;
class TACSelectionLine;
class TPreferences;
class TQVZDBPredefined;

// The connection standards of the quick list, in the order of its radio buttons.
enum class TQVZConnectionStandard { csDINENButtWeld, csStainlessDINENButtWeld, csAnsiSocketWeld };

// Whether a standard lists stations of that connection type: DIN-EN butt weld D, stainless K,
// ANSI both A and S; pipe thread and soldered stations are never listed.
bool QVZStandardAdmits(TQVZConnectionStandard Standard, TQVZConnectionType Type);
// The standard the list starts with: steel DIN-EN butt weld when the preference set offers it,
// else stainless DIN-EN butt weld when it offers that, else ANSI. No set: steel DIN-EN.
TQVZConnectionStandard QVZDefaultStandard(const TPreferences* Preferences);

// The two greens of the application-code groups.
inline constexpr TCellColor QVZAppGroupLight = 0xEBF1DD; // RGB 235, 241, 221
inline constexpr TCellColor QVZAppGroupDark = 0xD7E3BC;  // RGB 215, 227, 188

// The colour of each of the sorted rows' application numbers: the first group light, every
// change of the number switches; all rows of one number are dark.
std::vector<TCellColor> QVZAppGroupColors(const std::vector<int>& AppNumbers);

// The text of a warning balloon: the first warning and at most four more, each on its own line,
// then a line "..." when more remain. Empty without warnings.
std::string QVZWarningBalloonText(const std::vector<std::string>& Warnings);

// One listed station.
struct TQVZQuickRow {
  const TQVZDBPredefined* Station = nullptr;
  std::string House;
  std::string Connection;
  // Per position: module product id, a line break and the module's description (see
  // TQVZStationCells); empty where the station has no module or the catalogue none of that code.
  std::array<std::string, MaxModuleIndex> Modules{};
  std::string TypeCode;
  int AppNumber = 0;
  std::string CodeNumber;
  // Total Kv of the station in SI; shown in the units of the moment.
  double Kv = 0.0;
  // Pressure drop (bar) or expansion load (%); no text for an expansion line without an
  // expansion position.
  double Result = 0.0;
  bool HasResult = false;
  // "<product id> warning: <text>" for every warning of the rated line.
  std::vector<std::string> Warnings;
  TCellColor AppColor = QVZAppGroupDark;
  bool HasWarnings() const { return !Warnings.empty(); }
};

class TQVZQuickSelectionPresenter {
public:
  TQVZQuickSelectionPresenter();
  ~TQVZQuickSelectionPresenter();
  TQVZQuickSelectionPresenter(const TQVZQuickSelectionPresenter&) = delete;
  TQVZQuickSelectionPresenter& operator=(const TQVZQuickSelectionPresenter&) = delete;

  // The page's rating (not owned); without one nothing is rated and the list stays empty.
  void SetRating(IQVZCandidateRating* Rating) { FRating = Rating; }
  IQVZCandidateRating* Rating() const { return FRating; }

  TQVZConnectionStandard Standard() const { return FStandard; }
  // A changed standard rebuilds the list of the line last given.
  void SetStandard(TQVZConnectionStandard Standard);
  // The standard alone: the list is rebuilt by the next UpdateSelection, for nothing is rated
  // into the page's line while the list is not in view.
  void ChooseStandard(TQVZConnectionStandard Standard) { FStandard = Standard; }

  // Rebuilds the list for the page's line (not owned; nullptr or a line without a line type
  // empties it). The line itself is only copied, never changed.
  void UpdateSelection(TACSelectionLine* Line);
  // The line type has quick-select stations.
  static bool HasQuickSelection(const TACSelectionLine* Line);
  TACSelectionLine* SelectionLine() const { return FSelectionLine; }

  // ---- the list ----
  // 12 columns when every quick-select station of the line type has four modules, else 14.
  int ColumnCount() const { return FSixModules ? 14 : 12; }
  std::vector<std::string> Headers() const;
  // The line expands: the result column is the expansion load, else the pressure drop.
  bool ExpansionLine() const { return FExpansionLine; }
  const std::vector<TQVZQuickRow>& Rows() const { return FRows; }
  // The cell text of row Row (of Rows) in column Col of ColumnCount.
  std::string CellText(int Row, int Col) const;
  // The station of a row; nullptr outside the list.
  const TQVZDBPredefined* PreDefSelected(int Row) const;
  // The balloon of a row's result cell: empty for a row without warnings.
  std::string Balloon(int Row) const;

  // Told after every rebuild.
  std::function<void()> OnChanged;

private:
  void RateStation(const TQVZDBPredefined& Station, TACSelectionLine& Copy);

  IQVZCandidateRating* FRating = nullptr;
  TACSelectionLine* FSelectionLine = nullptr;
  TQVZConnectionStandard FStandard = TQVZConnectionStandard::csDINENButtWeld;
  bool FSixModules = false;
  bool FExpansionLine = false;
  std::vector<TQVZQuickRow> FRows;
};

// ---------------------------------------------------------------------------------------------
// The batch export

// The refrigerants of the export, in order.
const std::vector<std::string>& QVZBatchRefrigerants();

// The lowest and highest capacity the bisection tries, and the step below which it stops (W).
inline constexpr double QVZBatchLowestQe = 10000.0;
inline constexpr double QVZBatchHighestQe = 10000000.0;
inline constexpr double QVZBatchQeResolution = 1000.0;
inline constexpr int QVZBatchMaxSteps = 1000;

// The bisection's view of a station at one capacity.
class IQVZCapacityProbe {
public:
  virtual ~IQVZCapacityProbe() = default;
  // Builds or recalculates the station at evaporator capacity Qe (W).
  virtual void Calculate(double Qe) = 0;
  // The warnings and errors of the state last calculated; true when there is any.
  virtual bool CollectWarnings(std::vector<TWarnErrorValue>& Warnings) = 0;
};

struct TQVZMaxCapacity {
  double Qe = QVZBatchLowestQe;
  // The warnings of the smallest capacity that had any (none when no tried capacity had any).
  std::vector<TWarnErrorValue> Warnings;
  int Steps = 0;
};

// The largest evaporator capacity without warnings between the two bounds, by bisection; the
// probe is left calculated at the answer. A station that warns at every tried capacity answers
// the lowest bound.
TQVZMaxCapacity FindQVZMaxCapacity(IQVZCapacityProbe& Probe);

// One line of a station's file.
struct TQVZBatchRow {
  double TeC = 0.0;
  double VelocityMS = 0.0;
  double QeW = 0.0;
  std::vector<TWarnErrorValue> Warnings;
};

// The file's text: the header, then one line per row; fields separated by ";", numbers with
// Format's decimal separator and no thousands separator, lines ended by CR LF, UTF-8.
// WarningText words a warning.
std::string QVZBatchCsv(const std::string& TypeString, const std::vector<TQVZBatchRow>& Rows,
                        const TFormatSettings& Format,
                        const std::function<std::string(const TWarnErrorValue&)>& WarningText);

// A name from the catalogue made safe as a file name: path separators, control characters and
// ".." become "_", so that the file stays inside the chosen folder.
std::string QVZSafeFileName(const std::string& Name);
// Folder + the safe form of TypeString + "_" + Refrigerant + "_" + LineText + ".csv".
std::string QVZBatchFileName(const std::string& Folder, const std::string& TypeString, const std::string& Refrigerant,
                             const std::string& LineText);

// The stations of the batch: the line type's quick-select stations in catalogue order, without a
// station whose type string (or safe file name), letter case aside, an earlier one already has.
std::vector<const TQVZDBPredefined*> QVZBatchStations(TLineType LineType);

struct TQVZBatchProgress {
  // Before each refrigerant and once at the end ("DONE").
  std::function<void(const std::string& Text)> Step;
};

// Runs the whole export into Folder on a copy of Selection (which is left as it was), rating with
// Rating; answers the files written. A file that cannot be written raises EFileWriteError.
std::vector<std::string> RunQVZBatchExport(const TACSelectionLine& Selection, IQVZCandidateRating& Rating,
                                           const std::string& Folder, const TQVZBatchProgress& Progress = {});

// One station's file for one refrigerant: the 26 rows of Te = -40 .. +10 degC on Copy (whose
// conditions name the refrigerant; its line type becomes LineType). Answers the file name.
std::string ExportQVZQuickSelectionCsv(TACSelectionLine& Copy, IQVZCandidateRating& Rating,
                                       const TQVZDBPredefined& Station, TLineType LineType, const std::string& Folder);

} // namespace fp
