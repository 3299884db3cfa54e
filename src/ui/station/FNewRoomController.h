#pragma once
// The "Cold room controller" page of a commercial cold room: which controller goes with the room
// (chosen by the room's calculation), the variant radios the user may change, the controller's
// picture, its short and long characteristics, the connection diagram of the variant, a report
// band and the bill-of-materials line. The cold-room page lends the short grid and the
// characteristics tabs to its summary.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>

#include <array>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/station/URoomController.h"

namespace fp {

class TFrameNewRoomController : public TSelectionFrame {
  Q_OBJECT
public:
  explicit TFrameNewRoomController(QWidget* Parent = nullptr);

  // ASelection is the room's TRoomControllerSelection: its version's radio is checked (none, and
  // the radios disabled, while the room takes no controller), the grids, picture and diagram
  // follow it, and the warnings show in red. Another selection leaves the page without a
  // controller.
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  // The checked radio becomes the selection's version; picture, diagram and grids follow it.
  // Nothing while no selection is bound.
  void RBControlVersionClick();

  // The radio, the grids and the warnings show the selection again. A page marked for a
  // recalculation and for a new unit set is refreshed by this alone: the data sheet's
  // temperatures take the units of now here too.
  void RefreshSelection() override;
  // The data sheet's temperatures follow the unit set.
  void RefreshUnits() override { RBControlVersionClick(); }
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override;
  void UpdateVisibleReportItems() override {}

  // What the summary borrows. To give them back make the grid a child of TSTable() and the tabs a
  // child of this page again: each returns to its place by itself.
  QTableWidget* SGController() const { return FSGController; }
  QTabWidget* PCCharacteristics() const { return FPCCharacteristics; }

  QTableWidget* SGControllerLong() const { return FSGControllerLong; }
  QWidget* TSTable() const { return FTSTable; }
  QRadioButton* RadioButton(int Index) const { return FRadios[static_cast<std::size_t>(Index)]; }
  QLabel* LblWarning() const { return FLblWarning; }
  QLabel* Image101() const { return FImage101; }
  QLabel* Image103() const { return FImage103; }
  // The scroll box of a connection diagram (only the variant's one is shown).
  QScrollArea* DiagramBox(TConnectionDiagram Diagram) const { return FDiagrams[static_cast<std::size_t>(Diagram)]; }
  const TGridCellTable& LongCells() const { return FLongTable.Cells; }

private:
  TRoomControllerSelection* FRoomCtrl = nullptr;
  TGridCellTable FShortCells;
  TResultTable FLongTable;

  QLabel* FImage101 = nullptr;
  QLabel* FImage103 = nullptr;
  QLabel* FLblWarning = nullptr;
  QGroupBox* FCBControllerVersion = nullptr;
  QButtonGroup* FRadioGroup = nullptr;
  std::array<QRadioButton*, RoomControllerVersionCount> FRadios{};
  // Lent to the summary, which might end first: the page then leaves them alone.
  QPointer<QTabWidget> FPCCharacteristics;
  QPointer<QWidget> FTSTable;
  QPointer<QTableWidget> FSGController;
  QTableWidget* FSGControllerLong = nullptr;
  QWidget* FPanelConnection = nullptr;
  std::array<QScrollArea*, 3> FDiagrams{};
};

} // namespace fp
