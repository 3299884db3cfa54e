/*
 * Builds the economizer view of one product and reprints it as report bands. The constructor lays
 * out both halves and leaves them hidden; AddSystem reveals them, completes the product's
 * economizer results and turns them into FStatePoints. The grid model and the report both read
 * that one member, so the printed table holds what the last AddSystem call put on screen.
 */
#include "ui/compressor/FSystemEcoLogPh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "compressors/CCCComponent.h"
#include "model/COperatingConditions.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CStandardConverters.h"
#include "ui/compressor/UCCEconomizerPoints.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UStatePoints.h"

namespace fp {

namespace {

constexpr int StatePointRowHeight = 22;
constexpr int ColumnMargin = 4;

} // namespace

TFrameSystemEcoLogPh::TFrameSystemEcoLogPh(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  FSBLeft = NewSystemPictureBox(this, FPictureCanvas, FLabelPI, FLabelLogPH);
  layout->addWidget(FSBLeft);

  FPanelTable = new QWidget(this);
  auto* table = new QVBoxLayout(FPanelTable);
  table->setContentsMargins(4, 4, 4, 4);
  FSGStatePoints = new QTableView(FPanelTable);
  SetUpResultGrid(*FSGStatePoints, StatePointRowHeight);
  FModel = new TCellTableModel(this);
  // The model is given the address of the member, so later calls refill FStatePoints in place
  // instead of supplying another table.
  FModel->SetTable(&FStatePoints);
  FSGStatePoints->setModel(FModel);
  table->addWidget(FSGStatePoints, 1);
  layout->addWidget(FPanelTable, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGStatePoints);

  FPanelTable->hide();
  FSBLeft->hide();
}

TFrameSystemEcoLogPh::~TFrameSystemEcoLogPh() = default;

void TFrameSystemEcoLogPh::AddSystem(TCCSelection* Selection, TCCComponent* ACCComp) {
  if (Selection == nullptr || ACCComp == nullptr) {
    FPanelTable->hide();
    FSBLeft->hide();
    return;
  }
  FPanelTable->show();
  FSBLeft->show();
  ShowPictures();

  TOperatingConditions& conditions = Selection->OperatingConditions();
  // conditions is a reference into the selection, so this changes the selection itself. It has to
  // come before Refrig() is used below, or the points would be completed for the refrigerant set
  // earlier.
  conditions.SetRefrigerant(ACCComp->Refrigerant);
  TEconomizerResults* points = ACCComp->EcoResults();
  const TCapacityStepResult* economizer = ACCComp->EconomizerResult();
  if (points != nullptr && economizer != nullptr) {
    // Writes into the product's own results, not a copy, and must run before the table is built
    // from them.
    CompleteEconomizerPoints(*points, *economizer, conditions.Refrig());
    FStatePoints = EconomizerStatePointTable(*points, GetStandardConverters());
  } else {
    // A product without an economizer step has no points to show: every cell reads "-".
    TEconomizerResults none;
    for (TEconomizerStatePointArray* values : {&none.T, &none.P, &none.D, &none.H, &none.S})
      values->fill(EconomizerNoValue);
    FStatePoints = EconomizerStatePointTable(none, GetStandardConverters());
  }
  // Handed over again after each refill, and before the columns are fitted to the new texts.
  FModel->SetTable(&FStatePoints);
  FitResultGrid(*FSGStatePoints, ColumnMargin);
}

void TFrameSystemEcoLogPh::ShowPictures() {
  ShowSystemDiagramPictures({EconomizerPIPicture, EconomizerLogPHPicture}, *FSBLeft, *FPictureCanvas, *FLabelPI,
                            *FLabelLogPH);
  // Stays set when AddSystem later hides the panels, so the images remain available to a report.
  FPicturesShown = true;
}

QImage TFrameSystemEcoLogPh::ImagePI() const {
  return FPicturesShown ? PrintedSystemDiagram(EconomizerPIPicture) : QImage();
}

QImage TFrameSystemEcoLogPh::ImageLogPH() const {
  return FPicturesShown ? PrintedSystemDiagram(EconomizerLogPHPicture) : QImage();
}

void TFrameSystemEcoLogPh::AddReportItems(TBaseReportBandList& BandList, bool PageShift) {
  // The images are null until a cycle was shown; the band is appended in either case, ahead of the
  // table.
  BandList.push_back(SystemDiagramsBand(ImagePI(), ImageLogPH()));

  auto table = std::make_unique<TAdvSGBand>();
  table->Header = fp::tr("State points");
  SetResultTableOfBand(*table, FStatePoints);
  table->NewPage = PageShift;
  BandList.push_back(std::move(table));
}

} // namespace fp
