#pragma once
// The selection behind every line-component screen: a refrigerant line with its valves, filters,
// pipes and fittings in flow order (or a single component, a valve station, a water valve, a
// safety valve or an internal heat exchanger). It keeps the positions, builds from their selected
// products a calculation line over its own refrigeration system and recalculates it whenever a
// position or the conditions change; it places new products, matches their connections to their
// neighbours and inserts reducers and expanders where the sizes differ, re-rates the candidates
// of every position, and saves and reopens itself against the current catalogue.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CComponentConnection.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TACSelectionSafetyValveList;
class TDefaultSelectionValues;
class TExpansionValve;
class TFixedDPComponent;
class TLine;
class TLineComponent;
class TQVZFavorite;
class TRefrigerationSystem;

// Registers the line selection for the kinds that read as one (start-up and test programs).
void RegisterLineSelectionClasses();

class TACSelectionLine : public TFrostplannerSelection {
public:
  explicit TACSelectionLine(TSelectionKind ASelectionKind);
  ~TACSelectionLine() override;

  // ---- the selection ----
  // Copies the operating conditions into those of the own refrigeration system.
  void UpdateSystemOpCond() override;
  // The base copy, the other line's conditions and line type, its flags (the saturation input
  // kinds too), holders and safety valves, and a full copy of every position. The calculation line stays empty until the next
  // calculation.
  void Assign(const TFrostplannerSelection& ASelection) override;
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // Beside the conditions "TeAsPressure", "TcAsPressure", "TeLTAsPressure", "TeMTAsPressure",
  // "TIntermediateAsPressure", "DefrostAsPressure" and "ReducedHotgasAsPressure".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  // Absent saturation input kinds give temperatures. Reads the line back and re-selects every position against the current catalogue; a product
  // the catalogue no longer has is kept, marked not-in-database and added to the in-memory
  // catalogue. The candidates are then rated on the complete line: the recommendations are the
  // line's, and beside the selected product only candidates without errors stay.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;

  using TFrostplannerSelection::AssignOpCond;
  // Sets the line type (which empties the calculation line), then the conditions, and gives the
  // safety valves the refrigerant.
  void AssignOpCond(TLineType ALineType, const TOperatingConditions& AOpCond);
  // The line type of ASelection when it is a line, then its conditions.
  void AssignSelection(const TFrostplannerSelection& ASelection, bool IgnoreFlooded = false);
  // Valid stays true only when the session offers the product and it supports the refrigerant.
  void IsValidComponent(TACProductSelector& Selector, TACComponent& Component, bool& Valid) const;

  // ---- positions ----
  int Add(std::unique_ptr<TACComponentSelection> ASelection);
  void Insert(int Index, std::unique_ptr<TACComponentSelection> ASelection);
  // Inserts at Index when 0 <= Index < Count, else appends; the index used.
  int InsertOrAdd(int Index, std::unique_ptr<TACComponentSelection> ASelection);
  // Removes and frees the position, then recalculates.
  void Delete(int Index);
  void Move(int FromIndex, int ToIndex);
  // Empties the calculation line and frees every position.
  void Clear();
  // Selects that candidate of the position (by object; -1 when not one of its candidates), then
  // recalculates unless DontRecalculate.
  void SetSelected(int Index, const TACComponent* Value);
  void SetSelectedIdx(int Index, int Value);
  bool SelectedIsRecommended(int Index) const;
  // The position at Index; another index raises EListError.
  TACComponentSelection& Items(int Index) const;
  TACComponent* Selected(int Index) const { return Items(Index).Selected(); }
  int SelectedIdx(int Index) const { return Items(Index).SelectedIdx(); }
  int Count() const { return static_cast<int>(FSelections.size()); }

  // ---- placing products; each returns the index of the placed product, -1 when none fits ----
  // Without connection matching.
  int SelectComponentIntoLine(const TACLineComponentSelectionInfo& SelectionInfo, const TDefaultSelectionValues& DefSelVals,
                              int CompPos);
  // With connection matching, automatic fittings and the built-in reducer/expander on request.
  int SelectComponentIntoLine(const TACLineComponentSelectionInfo& SelectionInfo, TACComponentSelectionType ACompSelType,
                              const TDefaultSelectionValues& DefSelVals, int CompPos, const TComponentConnection& BaseSize,
                              bool AutoReducerExpander, bool AutoBuildInRedExp, double ID_connector,
                              TLineSelectionCriteria LineSelCriteria);
  // A whole valve station (type code in SelectionInfo.ProductFamily, or the favourite's); the
  // fittings it needs are sized by LineSelCriteria, the criterion the line is rated by.
  int SelectQVZValveIntoLine(TQVZFavorite* AQVZFavorite, bool AQVZCreatedFromFavorite,
                             const TACLineComponentSelectionInfo& SelectionInfo, const TDefaultSelectionValues& DefSelVals,
                             int CompPos, const TComponentConnection& BaseSize, bool AutoReducerExpander,
                             bool AutoBuildInRedExp, double ID_connector, TLineSelectionCriteria LineSelCriteria);
  int SelectEjector(const TACLineComponentSelectionInfo& SelectionInfo);
  // Appends a position holding that station module; no recalculation.
  void SelectQVZModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType);
  bool SelectConnector(const TACConnectorSelectionInfo& SelectionInfo, const TDefaultSelectionValues& DefSelVals);
  bool SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo);
  bool SelectInternalHX(const std::string& ProductFamily);

  // ---- calculation ----
  // The cycle only, with its results copied back into the operating conditions. False when the
  // cycle could not be calculated (the line then carries error 60).
  bool SystemCalculate();
  // Cycle and line; CalcErrors tells whether an element or the line has an error. A cycle or
  // march that fails is the line's error 60, never an exception.
  void ReCalculate(bool RePopulateLine);
  // Re-rates the candidates of every position and moves only the recommendations.
  void UpdateRecommended(const TDefaultSelectionValues& DefSelVals);
  // Whether the candidates read with the line wait for their rating on the complete line (a
  // valve station's line read from a file that lists them); RateCandidatesRead gives it them,
  // under the sizing rule the line was read by, as a line read at once has them. The screen
  // rates them before it shows them; any other rating of the line does too.
  bool CandidatesUnrated() const { return FCandidatesUnratedUnder.has_value(); }
  void RateCandidatesRead();
  void UpdateRecommendedIdx(int LineIdx, const TDefaultSelectionValues& DefSelVals);
  void UpdatePipeRoughness();
  // Places every position that is not an automatic fitting again, so that the fittings follow
  // the new conditions.
  void ReSelectAndCreate(const TDefaultSelectionValues& DefSelVals);
  // Every position takes BaseSize; the size criterion then sets the targets of fittings (or of
  // every position) to the connector's bore.
  void UpdateSizeSelectionCriterias(const TComponentConnection& BaseSize, TLineSelectionCriteria LineSelCriteria);
  // The same, with the rule given only to the Number positions from First on: those just placed.
  void UpdateSizeSelectionCriterias(const TComponentConnection& BaseSize, TLineSelectionCriteria LineSelCriteria,
                                    int First, int Number);
  // The same for the position at Index alone.
  void UpdateSizeSelectionCriteria(int Index, const TComponentConnection& BaseSize, TLineSelectionCriteria LineSelCriteria);
  // Before a rating: every position takes BaseSize and its connection warnings, and a fitting
  // sized by size keeps the bore of the position before it as its target. No position's
  // criterion changes: the sizing rule belongs to the run, and the line keeps the criterion each
  // position was placed with.
  void UpdateBaseSize(const TComponentConnection& BaseSize);

  // ---- queries ----
  bool FindExpansionDevice(TACComponent*& Component, int& Index) const;
  bool HasExpansionValve() const;
  int IndexOfExpansionValve() const;
  TExpansionValve* ExpansionValve() const;
  TACComponentSelectionType GetSingleComponentSelectionType() const;
  bool HasTXV() const;
  bool HasFloatDrain() const;
  bool HasChoked() const;
  bool HasClosed() const;
  bool HasDirectOperatedCtrlValve() const;
  bool HasVariableKv() const;
  bool IsAfterExpansionValve(int CompPos) const;

  // ---- connection matching ----
  // The place with connection matching; see SelectComponentIntoLine.
  int PlaceConnectedItem(std::unique_ptr<TACComponentSelection> Position, TACLineComponentSelectionInfo SelectionInfo,
                         TACComponentSelectionType ACompSelType, const TDefaultSelectionValues& DefSelVals, int CompPos,
                         const TComponentConnection& BaseSize, bool AutoReducerExpander, bool AutoBuildInRedExp,
                         double ID_connector, TLineSelectionCriteria LineSelCriteria, bool IsQVZ);
  // After every recalculation: each position with a valid base size is matched to its
  // neighbour again and gets its connector and connection warning.
  void UpdateConnectionWarnings();
  // The connection the product at Index has to meet: the chosen variant of the product before
  // it, else Default.
  TComponentConnection ConnectionBefore(int Index, const TComponentConnection& Default) const;
  // Bore of the connector in front of position Place (> 0): the outlet of the product before it.
  double ConnectorIDBefore(int Place, const TComponentConnection& BaseSize) const;

  // ---- fields ----
  TLine& Line() const { return *FLine; }
  TRefrigerationSystem& RefrigerationSystem() const { return *FRefrigerationSystem; }
  TACSelectionSafetyValveList& SelectionSafetyValves() const { return *FSelectionSafetyValves; }
  TACConnectorSelection& ConnectorSelection() const { return *FConnectorSelection; }
  TACWaterValveSelection& WaterValveSelection() const { return *FWaterValveSelection; }
  TACInternalHXSelection& InternalHXSelection() const { return *FInternalHXSelection; }
  bool InternalReducerExpanderAdded = false;
  bool ReducerAndExpanderAdded = false;
  bool ExpanderAndReducerAdded = false;
  bool ReducerOrExpanderAdded = false;
  bool OnlyInlet = true;
  TACComponentSelectionType SingleComponentSelectionType = TACComponentSelectionType::stControlValve;
  bool CalcErrors = false;
  bool SingleComponentSelection = false;
  std::string QVZTypeCode;
  // The user's choice of input for the evaporating and the condensing saturation point: an
  // absolute pressure instead of a temperature. Saved, so that a reopened page asks as before.
  bool FTeAsPressure = false;
  bool FTcAsPressure = false;
  // The same for a transcritical line's LT and MT evaporating and receiver (intermediate) points.
  std::array<bool, 3> FTCAsPressure{};
  // The same for a hot-gas defrost line's defrost and reduced hot-gas supply points.
  bool FDefrostAsPressure = false;
  bool FReducedHotgasAsPressure = false;
  // What a single product's page asks for while it holds no product: the criterion with its
  // target and the connection type, so that the reopened or copied page asks as before. Saved
  // only while the line has no position; a position keeps its own request.
  std::optional<TACLineComponentSelectionInfo> KeptCriteria;
  bool DontRecalculate = false;
  int SelectionsAdded = 0;
  TQVZFavorite* QVZFavorite() const { return FQVZFavorite; }
  bool QVZCreatedFromFavorite() const { return FQVZCreatedFromFavorite; }

  // Longest chain of reducers or expanders the automatic fittings build between two sizes.
  static constexpr int MaxFittingChain = 12;

private:
  // The sizing rule the line was read by, while its candidates wait for their rating.
  std::optional<TLineSelectionCriteria> FCandidatesUnratedUnder;
  TValidComponentChecker Checker() const;
  std::unique_ptr<TACComponentSelection> NewPosition(TACComponentSelectionType AType) const;
  int PlaceItem(std::unique_ptr<TACComponentSelection> Position, const TACLineComponentSelectionInfo& SelectionInfo,
                int CompPos, const TDefaultSelectionValues& DefSelVals);
  // The calculation line from the selected products, with the distributors' fixed drops.
  void PopulateLine();
  void RemoveTemporaryElements();
  // Cycle and line up to EndIdx, then the error scan, the limits and the connection warnings.
  void CalculateAndCheck(int EndIdx);
  // The index in the calculation line of position CompPos's product; -1 (the end) outside.
  int LineIndexOfPosition(int CompPos) const;
  int ConnectItem(int CompPos, const TComponentConnection& BaseSize, TACComponent& Component) const;
  void UpdateItemConnector(TACComponentSelection& Position) const;
  void ApplyBuildInRedExp(bool AutoBuildInRedExp, TACComponent& Component, double Diameter);
  // A fitting sized by size takes the bore it sits on as its target: the connector before it, at
  // Index 0 the line's connector (kept as it was when the line has none).
  void KeepFittingOnItsBore(int Index, const TComponentConnection& BaseSize);
  void AddReducersExpanders(int CompPos, int P, TACComponentSelection& Position, int ReducerCode, int ExpanderCode,
                            const TComponentConnection& BaseSize,
                            std::vector<std::unique_ptr<TACComponentSelection>>& Chain);
  void SaveInputKinds(TDataStorage& AStorage, std::string_view Section) const;
  void LoadInputKinds(TDataStorage& AStorage, std::string_view Section);
  void LoadLineItem(TDataStorage& AStorage, std::string_view Section, int Index, const TDefaultSelectionValues& DefSelVals);
  // The stored position takes place Index as it was read, its product marked not-in-database and
  // added to the in-memory catalogue.
  void KeepStoredPosition(std::unique_ptr<TACComponentSelection> Stored, int Index);
  void TellCandidatesNotKept(TDataStorage& AStorage, const TACComponentSelection& Stored, int Index);
  // The connection type of Info selected again from the catalogue and, among its ends, the one of
  // ProductID; a type or end the catalogue no longer has is said in a load note.
  void SelectStoredConnector(const TACConnectorSelectionInfo& Info, const std::string& ProductID,
                             TDataStorage& AStorage, const TDefaultSelectionValues& DefSelVals);

  std::vector<std::unique_ptr<TACComponentSelection>> FSelections;
  std::unique_ptr<TACSelectionSafetyValveList> FSelectionSafetyValves;
  std::unique_ptr<TRefrigerationSystem> FRefrigerationSystem;
  std::unique_ptr<TLine> FLine;
  std::unique_ptr<TACConnectorSelection> FConnectorSelection;
  std::unique_ptr<TACWaterValveSelection> FWaterValveSelection;
  std::unique_ptr<TACInternalHXSelection> FInternalHXSelection;
  // The distributors' fixed drops, in the calculation line only while it calculates.
  std::vector<std::unique_ptr<TFixedDPComponent>> FTemporary;
  TQVZFavorite* FQVZFavorite = nullptr;
  bool FQVZCreatedFromFavorite = false;
};

} // namespace fp
