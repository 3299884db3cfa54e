#pragma once
// The "Cold room details" page of a commercial cold room: read-only, what the cold-room wizard
// put into the room's heat-load model - the evaporator conditions that follow from the load, the
// calculated load by source and every input of the load calculation - beside a drawing of a
// cold room. The cold-room page lends the evaporator-conditions panel to its summary.

#include <QLabel>
#include <QPointer>
#include <QTableWidget>

#include <array>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/station/UColdRoomDetails.h"

namespace fp {

class TColdRoom;
class TLayoutHome;

class TFrameColdRoomDetails : public TSelectionFrame {
  Q_OBJECT
public:
  explicit TFrameColdRoomDetails(QWidget* Parent = nullptr);

  // ASelection is the room's TRoomDetailsInfo: the page takes the owning room's operating
  // conditions, builds both grids once and shows the evaporator conditions. Another selection
  // leaves the page empty.
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  // Refreshes the six evaporator conditions from the room's current state (the cold-room page
  // calls it on every visit of this tab and before a report). Also while the panel is lent out;
  // the report takes them even when the panel went with a summary that ended.
  void UpdateOperatingConditions();

  // Nothing to rate again, but the figures are shown anew: the page is refreshed only this way when
  // the units changed too while it was out of view.
  void RefreshSelection() override { RefreshUnits(); }
  // The room's details, its load and the evaporator conditions shown in the units of now.
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  // The details add nothing to the bill of materials.
  void GetBOM(TBomList&) override {}
  void UpdateVisibleReportItems() override {}

  // The panel the summary borrows. To give it back, make it a child of PanelLeftDetails() again:
  // it returns to the top of that panel by itself.
  QWidget* PanelEvaporatorCond() const { return FPanelEvaporatorCond; }
  QWidget* PanelLeft() const { return FPanelLeft; }
  QWidget* PanelLeftDetails() const { return FPanelLeftDetails; }
  QWidget* PanelRight() const { return FPanelRight; }
  QTableWidget* SGLoadDetails() const { return FSGLoadDetails; }
  QTableWidget* SGRoomDetails() const { return FSGRoomDetails; }
  QLabel* LblEvapCond() const { return FLblEvapCond; }
  // The value label of evaporator condition Index (0 cooling capacity ... 5 defrost power).
  QLabel* ValueLabel(int Index) const { return FValues[static_cast<std::size_t>(Index)]; }
  QLabel* UnitLabel(int Index) const { return FUnits[static_cast<std::size_t>(Index)]; }
  const TEvapConditionLines& EvapLines() const { return FEvapLines; }

private:
  // Fills both grids from the room's figures in the units of now.
  void ShowRoomGrids();

  TColdRoom* FColdRoom = nullptr;
  TResultTable FRoomTable;
  TResultTable FLoadTable;
  TEvapConditionLines FEvapLines;

  QWidget* FPanelLeft = nullptr;
  QWidget* FPanelLeftDetails = nullptr;
  // Lent to the summary, which might end first: the page then leaves the conditions alone.
  QPointer<QWidget> FPanelEvaporatorCond;
  QLabel* FLblEvapCond = nullptr;
  std::array<QLabel*, EvapConditionCount> FCaptions{};
  std::array<QLabel*, EvapConditionCount> FValues{};
  std::array<QLabel*, EvapConditionCount> FUnits{};
  QLabel* FLblLoadDetails = nullptr;
  QTableWidget* FSGLoadDetails = nullptr;
  QWidget* FPanelRight = nullptr;
  QLabel* FLblRoomDetails = nullptr;
  QTableWidget* FSGRoomDetails = nullptr;
  QLabel* FImageRoom = nullptr;
};

} // namespace fp
