#pragma once
// A selection made of several refrigerant lines worked out together for one application: the
// valves around an industrial evaporator, a commercial cold room. It keeps what the lines share
// (conditions, refrigerant, preferred pipe connection) and a list of line definitions, turns each
// definition into a line selection and fills every position from the catalogue; a valve-station
// position gets the best of the catalogue's predefined stations, tried one by one in the line.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TACSelectionLine;
class TComponentConnection;
class TConnectionCodeHolder;
class TConnector;
class TQVZDBPredefined;
struct TACLineComponentSelectionInfo;

// How a station's positions are sized: fittings to the pipe, the rest by what they carry. The
// criterion a line page last chose ("All by size") is the program's for new lines, not one of a
// station's values: a station reopened in a program that has not seen that choice is built anew
// from its values and would hold other products than the ones saved.
inline constexpr TLineSelectionCriteria StationLineCriteria = TLineSelectionCriteria::lscFittingsSize;

// Outcome of the automatic selection of one position.
enum class TSelectionResult { srOK, srNoQVZ, srNoIndividual };

// One component position of a line definition.
class TSelectionInLine {
public:
  // The product family; for a valve station (function 500) the allowed application codes of its
  // type code as comma text ("2,3").
  std::string FamilyName;
  TACComponentFunction FunctionCode = 0;
  TACComponentSelectionType SelectionCode{};
  // Size target: inner diameter in mm; -1 for none.
  double Size = -1.0;
  // Custom name given to the selected component.
  std::string Caption;
  // For pipes the length (m) and the inclination (degrees); for a control valve the opening degree.
  double Additional1 = 0.0;
  double Additional2 = 0.0;
  // The selected product's identifier, or the chosen station's type code.
  std::string SelectedCap;
  // The component belongs to another line of the sub-system as well; left out of this line's report.
  bool CommonComponent = false;
  TSelectionResult SelectionResult = TSelectionResult::srOK;
};

class TSelectionInLineList {
public:
  // Appends a position (no result yet) and returns its index.
  int Add(std::string_view FamilyName, TACComponentFunction FunctionCode, TACComponentSelectionType SelectionCode,
          double Size, std::string_view Caption, bool CommonComponent, double Additional1, double Additional2);
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TSelectionInLine& Items(int Index) const;
  TSelectionInLine& operator[](int Index) const { return Items(Index); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TSelectionInLine>> FItems;
};

// One line definition: system and line type, the ordered positions and the line's display name.
class TSystemLine {
public:
  TSystemType SystemType = TSystemType::stNone;
  TLineType LineType = TLineType::ltNone;
  std::string LineName;
  TSelectionInLineList& Selections() { return FSelections; }
  const TSelectionInLineList& Selections() const { return FSelections; }
  // Raise EListError when there are no positions.
  TSelectionInLine& FirstSelection() const { return FSelections.Items(0); }
  TSelectionInLine& LastSelection() const { return FSelections.Items(FSelections.Count() - 1); }

private:
  TSelectionInLineList FSelections;
};

class TSystemLineList {
public:
  // Appends an empty definition and returns it.
  TSystemLine& Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TSystemLine& Items(int Index) const;
  TSystemLine& operator[](int Index) const { return Items(Index); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TSystemLine>> FItems;
};

// Keeps the best of the stations offered for a valve-station position. The liquid feed is rated
// by its velocity (nearest 1 m/s), the wet return by its velocity (nearest 12 m/s within 4 to
// 18 m/s), the hot gas by the station's saturation drop (nearest 5 K within 0.1 K and the main
// supply's temperature less 274.15 K). The drain takes the smallest house (DN15) first and then
// the smallest total Kv: the station only has to pass condensate at a small pressure drop, and
// the smallest house is the cheapest. On equal deviations the connection nearer the line's
// connector wins; a further tie keeps the earlier station.
class TQVZStationRanking {
public:
  TQVZStationRanking(TLineType ALineType, double TMainHotgasSupply);
  // One acceptable station: its house size (mm), how far its connection is from the line's
  // connector (mm), and its velocity, saturation drop or total Kv as the line rates it.
  void Offer(int Index, int StationSize, double SizeDifference, double Value);
  // The winner so far; -1 while none.
  int BestIndex() const { return FBestIndex; }
  bool RatesKv() const { return FMode == TMode::Kv; }
  bool RatesDTsat() const { return FMode == TMode::DTsat; }

private:
  enum class TMode { None, Velocity, DTsat, Kv };
  TMode FMode = TMode::None;
  double FTarget = 0.0;
  double FLow = 0.0;
  double FHigh = 0.0;
  int FBestIndex = -1;
  double FBestDeviation = 1e100;
  double FBestSizeDifference = 1e100;
  double FBestKv = 1e100;
  bool FBestIsSize15 = false;
};

class TSubSystemSelection : public TFrostplannerSelection {
public:
  explicit TSubSystemSelection(TSelectionKind ASelectionKind);
  ~TSubSystemSelection() override;

  // The base copy; from another sub-system also the connection, refrigerant and conditions.
  void Assign(const TFrostplannerSelection& ASelection) override;
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // The base keys, the connection ("ConnectionCode_"), "Refrigerant" and the conditions in
  // Section + "_SubSysOpCond".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  // The same keys; a missing refrigerant reads "R717". A storage holding the early builds' section
  // "SubSysOpCond" takes its conditions from the nested product selections instead, the last one
  // before the electronic controls winning.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;
  // Builds the line definitions and the line selections; nothing here. Callers empty the nested
  // list before they call it again.
  virtual void UpdateLines();

  // ---- building blocks, in the order they call each other ----
  // One line selection per line definition, appended to the nested list with its index as
  // identifier.
  void CreateLineSelections();
  // Fills one line selection from one definition's positions: the line's connector first (when
  // a connection is preferred); a capacity component in between its neighbours last.
  void SelectComponentsIntoLine(TACSelectionLine& Line, TSelectionInLineList& Selections);
  // One position; CompPos -1 appends, a positive CompPos inserts at that item index. A position
  // that cannot be filled records srNoQVZ or srNoIndividual and tells the user; never throws for it.
  // AutoFittings false: no automatic reducer or expander, whatever the preferences say.
  void SelectComponentInLine(TACSelectionLine& Line, TSelectionInLine& Position, int CompPos, bool AutoFittings = true);
  // The best predefined station for a valve-station position, tried in the line one by one; on
  // success its type code goes into SelectionInfo.ProductFamily.
  bool SelectQVZStation(TACSelectionLine& Line, const TSelectionInLine& Position, const TConnector* Connector,
                        const TComponentConnection& BaseSize, TACLineComponentSelectionInfo& SelectionInfo);
  // Whether the station's connection letter is the preferred connector function. A holder
  // without records matches nothing.
  bool PredefinedMatchesConnection(const TQVZDBPredefined& Predefined) const;
  // Every item whose component has no custom name gets one blank, so that screens do not fill
  // in a default.
  static void FillEmptyCustomNames(TACSelectionLine& Line);

  TConnectionCodeHolder& SubSysConnectionCode() const { return *FSubSysConnectionCode; }
  const std::string& Refrigerant() const { return FRefrigerant; }
  void SetRefrigerant(const std::string& Value) { FRefrigerant = Value; }
  TSystemLineList& SystemLine() const { return *FSystemLine; }

private:
  std::unique_ptr<TConnectionCodeHolder> FSubSysConnectionCode;
  std::string FRefrigerant;
  std::unique_ptr<TSystemLineList> FSystemLine;
};

} // namespace fp
