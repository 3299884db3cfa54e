#pragma once
// Rates the products of one catalogue family at one place of a plant and recommends one: each
// product is copied, the copy is put into the line (or, for water valves and heat exchangers,
// rated with its own equations), the copies the plant accepts are sorted, checked against their
// operating limits and the one closest to the selection target is recommended. The catalogue's
// own products are never rated in place. A selector serves one request of a component selection
// and is freed at once; the candidate list and its copies belong to the selection.

#include <functional>
#include <memory>
#include <string>

#include "model/CFrostplannerComponent.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "properties/UExceptions.h"

namespace fp {

class TACComponent;
class TACProductList;
class TDefaultSelectionValues;
class TLine;
class TLineComponent;
class TACProductSelector;

// Asked for every candidate with IsValid preset to true; the selection rejects products its own
// rules exclude by setting it false.
using TValidComponentChecker = std::function<void(TACProductSelector& Sender, TACComponent& Component, bool& IsValid)>;

// What a line component is searched for. AdditionalData1/2 depend on the product kind: pipe length
// (m) and angle; a negative value turns a reducer into an expander; opening degree of a control
// valve (300), offset of a mechanical control valve (302), pressure drop (bar) of a distributor
// (900) or constant-drop element (4100); the range choice 1-4 ("N", "B", "D", "P") of a
// thermostatic expansion valve (402); with IncDistrib, AdditionalData2 is the pressure drop (bar)
// of the distributor behind the valve. A negative SelectionTarget means none is given.
struct TACLineComponentSelectionInfo {
  std::string ProductFamily;
  TACComponentFunction ComponentFunction = 0;
  double AdditionalData1 = 0.0;
  double AdditionalData2 = 0.0;
  TSelectionCriteria SelectionCriteria = TSelectionCriteria::scDefault;
  double SelectionTarget = -1.0;
  TSortBy SortBy = TSortBy::sbDefault;
  bool SortSmallToLarge = true;
  std::string ConnectionName;
  std::string SizeName;
  bool IncDistrib = false;
  // The targets the user typed for every criterion the page offers, the chosen one included:
  // pressure drop (bar), velocity (m/s) and saturation temperature drop (K); negative where the
  // field shows its default. The selection reads only SelectionTarget; these bring a target typed
  // under another criterion back when the request is shown again.
  double PressureDropTarget = -1.0;
  double VelocityTarget = -1.0;
  double SatTempDropTarget = -1.0;
};

struct TACConnectorSelectionInfo {
  std::string ConnectorFamily;
  TACComponentFunction ComponentFunction = 0;
  TSelectionCriteria SelectionCriteria = TSelectionCriteria::scDefault;
  double SelectionTarget = -1.0;
  bool SortSmallToLarge = true;
};

// A reducer between NS_in and NS_out (nominal sizes, mm) for the connector function code
// ConnectionCode; an empty family takes the first family offering that code.
struct TACReducerSelectionInfo {
  std::string ProductFamily;
  TACComponentFunction ComponentFunction = 0;
  int ConnectionCode = 0;
  int NS_in = 0;
  int NS_out = 0;
};

// A water-regulating valve for the heat flow Q (W) of water of density Rho (kg/m3) and specific
// heat Cp (J/(kg K)) between T_in and T_out (K), allowed to drop at most DP_max (Pa).
struct TWaterValveSelectionInfo {
  std::string ProductFamily;
  TACComponentFunction ComponentFunction = 0;
  double Q = 0.0;
  double Rho = 0.0;
  double Cp = 0.0;
  double T_in = 0.0;
  double T_out = 0.0;
  double DP_max = 0.0;
};

// A copy of Source (its own class) as a T; raises EFrostplannerError when the copy is no T.
template <class T>
std::unique_ptr<T> CopyAs(const TFrostplannerComponent& Source) {
  std::unique_ptr<TFrostplannerComponent> copy = Source.CreateCopy();
  auto* typed = dynamic_cast<T*>(copy.get());
  if (typed == nullptr)
    throw EFrostplannerError("The copy of product \"" + Source.ProductID() + "\" is no " + Source.ClassName());
  copy.release();
  return std::unique_ptr<T>(typed);
}

// Resets a request: no family, code 0, criterion scDefault, no target, sbDefault, small to large.
void InitLineComponentSelectionInfo(TACLineComponentSelectionInfo& Info);

// Limit warnings the selector records on candidates (values and limits in K and Pa).
inline constexpr int WarningAboveMaxWorkingPressure = 70;
inline constexpr int WarningAboveMaxOperatingTemp = 71;
inline constexpr int WarningBelowMinOperatingTemp = 72;
inline constexpr int WarningAboveMaxOpeningDP = 73;
inline constexpr int WarningCheckValvePartlyOpenInDischarge = 74;
inline constexpr int WarningSetpointAboveMax = 75;
inline constexpr int WarningSetpointBelowMin = 76;
inline constexpr int WarningOutletSetpointAboveMax = 77;
inline constexpr int WarningOutletSetpointBelowMin = 78;
inline constexpr int WarningOutletSetpointBelowZero = 79;
inline constexpr int WarningWaterValveAboveMaxDP = 80;
inline constexpr int WarningTeAboveTXVRange = 81;
inline constexpr int WarningTeBelowTXVRange = 82;
inline constexpr int WarningAboveMaxHotGasOpeningDP = 83;

// Two ejector-block counts whose quotient lies this close above a whole number use that number.
inline constexpr double EjectorNumberTolerance = 1e-9;
// Blocks needed for a motive flow Target with m per block (same unit); 0 when m is not positive
// or the target is not.
int EjectorBlocksNeeded(double Target, double m);

class TACProductSelector {
public:
  TACProductSelector(TACProductList& ASelectionList, TValidComponentChecker AValidComponentChecker, bool LoadingMode);

  // Rebuilds the candidate list from the family in SelectionInfo, rated at CompPos of ALine (out
  // of range: the end), and recommends. The criterion and target the run settled stay in
  // SelectionInfo's copy only. An unknown family leaves the list as it was.
  void SelectLineComponent(TLine& ALine, int CompPos, const TACLineComponentSelectionInfo& SelectionInfo,
                           const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve);
  // Rates the existing candidates again at CompPos and recommends, without sorting. Leaves the
  // line as it found it.
  void ReSelectLineComponent(TLine& ALine, int CompPos, const TACLineComponentSelectionInfo& SelectionInfo,
                             const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve);

  void SelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                       const TDefaultSelectionValues& DefSelVals);
  void ReSelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                         const TDefaultSelectionValues& DefSelVals);
  void SelectReducer(const TACReducerSelectionInfo& SelectionInfo);
  void SelectExpander(const TACReducerSelectionInfo& SelectionInfo);
  void SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo);
  void ReSelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo);
  // Candidates sorted by heat flow; no recommendation.
  void SelectInternalHX(TLine& ALine, const std::string& ProductFamily);
  // Multi-ejector blocks appended to the end of ALine (the block has no pressure drop of its own).
  void SelectEjector(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo);

  // The recommended candidate; -1 when none.
  int SelectedIndex() const { return FSelectedIndex; }
  TACProductList& SelectionList() { return FSelectionList; }

  // Appends the operating-limit warnings of Candidate as rated in ALine.
  static void CheckCandidateLimits(TLineComponent& Candidate, const TLine& ALine);
  // False for a drop over the budget (warnings 53, 54); for valves also when choked, unstable,
  // closed or flashing, and for a check valve partly open in a discharge line unless allowed.
  static bool IsAcceptable(const TLineComponent& Candidate, TLineType ALineType);

private:
  bool Validate(TACComponent& Component);
  // A product a project file brought into the run's catalogue (marked as not in the database) is
  // offered to the selections made in the run, but not to a line being read: a file opens the
  // same whatever the run opened before.
  bool LeftOutWhileReading(const TACComponent& Product) const;
  void GatherLineComponents(TLine& ALine, int CompPos, const TACProductList& Products,
                            const TACLineComponentSelectionInfo& Info);
  void Recommend(TLine& ALine, int CompPos, const TACLineComponentSelectionInfo& Info,
                 const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve);

  TACProductList& FSelectionList;
  int FSelectedIndex = -1;
  TValidComponentChecker FValidComponentChecker;
  bool FLoadingMode;
};

} // namespace fp
