/*
 * Builds the controller page of a cold room and keeps the bound room selection and the page in
 * step. InitFrame binds the selection and RefreshSelection ticks the radios from it; that path, a
 * change of units and a user's click all end in RBControlVersionClick, which writes the version
 * back and refills pictures, grids and diagrams. The long table filled there is the one the report
 * band receives, so the click handler has to run before a report is made. While no selection is
 * bound, the handler returns early and report and bill stay untouched.
 */
#include "ui/station/FNewRoomController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"
#include "ui/station/UColdRoomDrawings.h"
#include "ui/station/URoomGridWidget.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {


QLabel* Picture(TColdRoomDrawing Drawing, QWidget* Parent) {
  auto* label = new QLabel(Parent);
  label->setPixmap(ColdRoomDrawingPixmap(Drawing));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace

TFrameNewRoomController::TFrameNewRoomController(QWidget* Parent) : TSelectionFrame(Parent) {
  auto* layout = new QVBoxLayout(this);

  auto* panelTop = new QWidget(this);
  auto* topLayout = new QHBoxLayout(panelTop);
  topLayout->setContentsMargins(0, 0, 0, 0);
  // The two pictures share one place: only the checked controller's shows.
  FImage101 = Picture(TColdRoomDrawing::crdController101, panelTop);
  FImage103 = Picture(TColdRoomDrawing::crdController103, panelTop);
  FImage103->hide();
  topLayout->addWidget(FImage101);
  topLayout->addWidget(FImage103);
  auto* rightTop = new QVBoxLayout();
  FLblWarning = new QLabel(panelTop);
  FLblWarning->setWordWrap(true);
  QPalette warning = FLblWarning->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  FLblWarning->setPalette(warning);
  rightTop->addWidget(FLblWarning);
  FCBControllerVersion = new QGroupBox(Q(fp::tr("Controller Version:")), panelTop);
  auto* radios = new QVBoxLayout(FCBControllerVersion);
  FRadioGroup = new QButtonGroup(this);
  const auto captions = RadioCaptions();
  for (int i = 0; i < RoomControllerVersionCount; ++i) {
    auto* radio = new QRadioButton(Q(captions[static_cast<std::size_t>(i)]), FCBControllerVersion);
    FRadios[static_cast<std::size_t>(i)] = radio;
    // The button id is the index in FRadios, so checkedId() can go straight to VersionOfRadio; the
    // group answers -1 when no radio is ticked.
    FRadioGroup->addButton(radio, i);
    radios->addWidget(radio);
  }
  // setChecked never raises idClicked, which comes from the user's clicks only. That is why code
  // that ticks radios has to call RBControlVersionClick itself, as RefreshSelection does.
  FRadios[0]->setChecked(true);
  connect(FRadioGroup, &QButtonGroup::idClicked, this, [this](int) { RBControlVersionClick(); });
  rightTop->addWidget(FCBControllerVersion);
  rightTop->addStretch(1);
  topLayout->addLayout(rightTop);
  topLayout->addStretch(1);
  layout->addWidget(panelTop);

  FPCCharacteristics = new QTabWidget(this);
  FTSTable = new QWidget(FPCCharacteristics);
  auto* tableLayout = new QVBoxLayout(FTSTable);
  FSGController = NewRoomGrid(FTSTable);
  tableLayout->addWidget(FSGController);
  new TLayoutHome(FSGController, tableLayout, 0);
  FPCCharacteristics->addTab(FTSTable, Q(fp::tr("Characteristics")));
  // The short grid shows in the cold-room summary only.
  SetTabShown(*FPCCharacteristics, 0, false);

  auto* long_ = new QWidget(FPCCharacteristics);
  auto* longLayout = new QVBoxLayout(long_);
  FSGControllerLong = NewRoomGrid(long_);
  longLayout->addWidget(FSGControllerLong);
  FPCCharacteristics->addTab(long_, Q(fp::tr("Technical Characteristics")));

  FPanelConnection = new QWidget(FPCCharacteristics);
  auto* connectionLayout = new QVBoxLayout(FPanelConnection);
  // The order is a contract: the click handler and DiagramBox index FDiagrams with the numeric
  // value of a TConnectionDiagram, so a new diagram needs the same position here and in that
  // enumeration.
  const std::array<TColdRoomDrawing, 3> diagrams{TColdRoomDrawing::crdOnePhase, TColdRoomDrawing::crd3PhaseLow,
                                                 TColdRoomDrawing::crd3PhaseHigh};
  const std::array<const char*, 3> names{trNoop("One phase"), trNoop("3 Phase low power"), trNoop("3 Phase high power")};
  for (std::size_t i = 0; i < diagrams.size(); ++i) {
    auto* box = new QScrollArea(FPanelConnection);
    // The names in the array are untranslated and pass through tr() here; they reach accessibility
    // tools, not a visible caption.
    box->setAccessibleName(Q(fp::tr(names[i])));
    box->setWidget(Picture(diagrams[i], box));
    box->setBackgroundRole(QPalette::Base);
    box->setVisible(i == 0);
    FDiagrams[i] = box;
    connectionLayout->addWidget(box);
  }
  FPCCharacteristics->addTab(FPanelConnection, Q(fp::tr("Connection diagram")));
  // Tab 0 was hidden above, so the page opens on tab 1, the long characteristics.
  FPCCharacteristics->setCurrentIndex(1);
  layout->addWidget(FPCCharacteristics, 1);
  new TLayoutHome(FPCCharacteristics, layout, 1);
}

void TFrameNewRoomController::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  // The cast gives nullptr for a selection of another type, which also drops the room controller
  // bound before. RefreshSelection copes with that null.
  FRoomCtrl = dynamic_cast<TRoomControllerSelection*>(ASelection);
  RefreshSelection();
}

void TFrameNewRoomController::RefreshSelection() {
  if (FRoomCtrl == nullptr) {
    FLblWarning->clear();
    return;
  }
  // A room that takes no controller (no unit, a unit beyond every variant, or a region where none
  // is approved) shows none ticked: a ticked variant would read as one the bill and report hold.
  const bool valid = FRoomCtrl->ValidSelection;
  // An exclusive group refuses to untick its checked radio. Exclusivity is therefore lifted while
  // the loop has to leave none ticked, and put back afterwards; the group accepts the empty state
  // until the next click.
  FRadioGroup->setExclusive(valid);
  for (std::size_t i = 0; i < FRadios.size(); ++i)
    FRadios[i]->setChecked(valid && static_cast<int>(i) == RadioIndexOf(FRoomCtrl->ControllerVersion));
  FRadioGroup->setExclusive(true);
  FCBControllerVersion->setEnabled(valid);
  // Has to follow the loop, because the handler reads the ticked radio from the group. With none
  // ticked it writes the selection's own version back unchanged.
  RBControlVersionClick();
  FLblWarning->setText(Q(WarningText(FRoomCtrl->Warnings)));
}

void TFrameNewRoomController::RBControlVersionClick() {
  if (FRoomCtrl == nullptr)
    return;
  // With no variant ticked the version stays as the room left it.
  const int checked = FRadioGroup->checkedId();
  const TRoomControllerVersion version = checked >= 0 ? VersionOfRadio(checked) : FRoomCtrl->ControllerVersion;
  // Id 0 shows the first picture, any higher id the second, and -1 hides both.
  FImage101->setVisible(checked == 0);
  FImage103->setVisible(checked > 0);
  FRoomCtrl->ControllerVersion = version;
  // The converters are fetched anew on each run, so running this handler again is all that
  // RefreshUnits needs.
  FShortCells = RoomGridCells(ShortControllerRows(version, GetStandardConverters()));
  FLongTable.Cells = RoomGridCells(LongControllerRows(version, GetStandardConverters()));
  if (FSGController)
    FillRoomGrid(*FSGController, FShortCells, false);
  // The long grid and the diagrams live on the characteristics tabs.
  if (FPCCharacteristics) {
    // The long grid and the diagram boxes are plain pointers to descendants of the tab widget.
    // They end with it, so the guarded pointer tested above protects them as well.
    const auto diagram = static_cast<std::size_t>(DiagramOf(version));
    for (std::size_t i = 0; i < FDiagrams.size(); ++i)
      FDiagrams[i]->setVisible(i == diagram);
    FillRoomGrid(*FSGControllerLong, FLongTable.Cells, false);
  }
}

// A controller the room does not take (not approved in the region, or none that can run the
// unit) is neither reported nor billed: its version is only what the radios last showed.
void TFrameNewRoomController::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>&) {
  if (FRoomCtrl != nullptr && FRoomCtrl->ValidSelection)
    AddControllerBand(BandList, FRoomCtrl->ControllerVersion, FLongTable);
}

void TFrameNewRoomController::GetBOM(TBomList& AList) {
  if (FRoomCtrl != nullptr && FRoomCtrl->ValidSelection)
    AddControllerBOM(AList, FRoomCtrl->ControllerVersion);
}

} // namespace fp
