#pragma once
// What the page of a commercial cold room decides without widgets. The page keeps five sub-pages
// (condensing unit, controller, liquid line, suction line, room details) on common operating
// conditions: a change on the unit or a line page marks the other two of them for recalculation,
// leaving the unit page hands the unit's cooling capacity and condensing temperature to the room,
// and a marked page recalculates when it is shown again or reported. Beside that the texts, rows
// and badge pictures of the summary's unit and controller blocks, the report-item list and the
// slicing of the report flags per sub-page.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UTranslate.h"

namespace fp {

class TCapacityStepResult;
class TCommercialColdRoom;
class TFrostplannerComponent;
class TFrostplannerSelection;
class TReportItemList;
class TSelectionGridItemList;
enum class TRoomControllerVersion;

// The sub-pages in tab order, which is also the report and bill-of-materials order.
enum TColdRoomPage { crpUnit = 0, crpController = 1, crpLiquidLine = 2, crpSuctionLine = 3, crpDetails = 4 };
inline constexpr int ColdRoomPageCount = 5;

// ---- the condensing-unit block ----

// The badge pictures of the unit button, by the unit's range.
enum TUnitBadge { ubPlusNewGeneration = 0, ubSlimPack = 1, ubSlim = 2, ubOtherRange = 3, ubNoUnit = 4 };
TUnitBadge CondensingUnitBadge(bool ValidSelection, std::string_view Range);

inline constexpr const char* NoCondensingUnitText =
    trNoop("No condensing unit could be found for the selected operating conditions");

struct TSummaryRow {
  std::string Name;
  std::string Value;
  bool operator==(const TSummaryRow&) const = default;
};

// The two accessory rows under the unit's values: a bare unit comes without filter drier and
// sight glass, a housed one with both.
std::vector<TSummaryRow> CondensingUnitAccessoryRows(bool BareUnit);
// One row per grid item (its name with the unit, its value for Unit), then the accessory rows.
std::vector<TSummaryRow> CondensingUnitRows(const TSelectionGridItemList& Items, TFrostplannerComponent& Unit,
                                            bool BareUnit);

// ---- the controller block ----

enum TControllerBadge { cbSinglePhase = 0, cbThreePhase = 1, cbNoController = 2 };

struct TControllerBlock {
  TControllerBadge Badge = cbNoController;
  std::string ModelText;
  // The model label wraps (the explanation of a missing controller).
  bool WordWrap = false;
  // The controller's grid shows and its button answers.
  bool GridVisible = false;
};

TControllerBlock ControllerBlock(bool ValidController, TRoomControllerVersion Version, bool USorCanada);
// The block shows only beside a unit and for a controller without warnings.
bool ControllerBlockVisible(bool ValidUnit, bool ControllerHasWarnings);

// ---- the summary's layout ----

// The height of the unit and controller header panels: the liquid-line grid's first two rows,
// at least down to the model label plus 3, while the unit's grid shows; else the whole line grid.
int SummaryHeaderHeight(bool UnitGridVisible, int FirstTwoLineRows, int ModelLabelBottom, int WholeLineGrid);

// ---- the sub-pages ----

// The sub-pages as the presenter reaches them; the page's widget answers for its frames.
class IColdRoomSubPages {
public:
  virtual ~IColdRoomSubPages() = default;
  // The page's selection; none while the page does not exist.
  virtual TFrostplannerSelection* PageSelection(int Page) const = 0;
  // The page waits for a recalculation (the common conditions changed while it was away).
  virtual bool Marked(int Page) const = 0;
  virtual void SetMarked(int Page, bool Recalc) = 0;
  // The unit page shows its selection's conditions and searches again.
  virtual void ReSelectUnit() = 0;
  // A line page shows its selection's conditions and recalculates its selected components.
  virtual void RecalculateLine(int Page) = 0;
  // The details page shows the room's evaporator conditions anew.
  virtual void UpdateRoomDetails() = 0;
};

// The result of the unit the room's condensing-unit selection has selected; none without a
// selected unit or without a result.
const TCapacityStepResult* SelectedUnitResult(const TCommercialColdRoom& Room);

class TColdRoomSubPagePresenter {
public:
  TColdRoomSubPagePresenter(TCommercialColdRoom& Room, IColdRoomSubPages& Pages) : FRoom(Room), FPages(Pages) {}

  // A unit or line page changed the common conditions (Selection: its selection): the room takes
  // them, the other of those three pages are marked, then Forward tells the main window. A change
  // that Forward itself causes does not come in again. A marked page holds older conditions than
  // the room: what it reports (a recalculation where it stands, as a change of preferences makes
  // of every page) is only forwarded.
  void ConditionChanged(const TFrostplannerSelection& Selection, const std::function<void()>& Forward);
  // Before the tab Page is left: leaving the unit page hands the selected unit's capacity and
  // condensing temperature to the room and marks the unit page.
  void LeavingPage(int Page);
  // After the tab Page was shown: a marked unit page searches again and a marked line page
  // recalculates with the room's conditions; the details page always shows them anew.
  void ArrivedAtPage(int Page);
  // Before a report: the marked pages recalculate, the lines at the selected unit's capacity and
  // condensing temperature; the details always.
  void BeforeReport();
  // The selected unit's capacity and condensing temperature into the room's conditions; false
  // (the room keeps its required capacity) when no unit with a result is selected.
  bool HandUnitResultToRoom();

  bool InternalCall() const { return FInternalCall; }

private:
  void ReSelectUnitWithRoomConditions();
  void RecalculateLineWithRoomConditions(int Page, bool AtUnitResult);

  TCommercialColdRoom& FRoom;
  IColdRoomSubPages& FPages;
  bool FInternalCall = false;
};

// ---- the report ----

// The room's report items: per sub-page (Names, in tab order) one included item with its name,
// then per item of that page's list one item "name - caption", not included, with that item's
// visibility.
void BuildColdRoomReportItems(TReportItemList& RoomItems, const std::vector<const TFrostplannerSelection*>& Pages);

// One sub-page's share of the report flags: its own flag and the flags of its items.
struct TReportSlice {
  bool Included = false;
  std::vector<bool> Items;
  bool operator==(const TReportSlice&) const = default;
};
// Cuts the flat flag list (per page its own flag, then one per item; missing flags are false)
// by the pages' item counts.
std::vector<TReportSlice> SliceReportFlags(const std::vector<int>& ItemCounts, const std::vector<bool>& Flags);

} // namespace fp
