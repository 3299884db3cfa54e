/*
 * Shows the energy factor of a condensing unit as a caption and a bold label, both filled from the
 * presenter's texts. UpdateAWEF rates a unit and renews the label; AddAWEFData then copies the two
 * labels into a report band, so the report repeats what the tab shows.
 */
#include "ui/compressor/FCCAWEF.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "compressors/CCompressorModel.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UGridExportMenu.h"

namespace fp {

TFrameCCAWEF::TFrameCCAWEF(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  FPanelAWEF = new QWidget(this);
  auto* panel = new QVBoxLayout(FPanelAWEF);
  panel->setContentsMargins(0, 0, 0, 0);
  FLblAWEFCaption = new QLabel(QString::fromStdString(FPresenter.CaptionText()), FPanelAWEF);
  FLblAWEFCaption->setWordWrap(true);
  FLblAWEF = new QLabel(QString::fromStdString(FPresenter.LabelText()), FPanelAWEF);
  QFont bold = FLblAWEF->font();
  bold.setBold(true);
  FLblAWEF->setFont(bold);
  panel->addWidget(FLblAWEFCaption);
  panel->addWidget(FLblAWEF);
  layout->addWidget(FPanelAWEF);
  // The grid stays empty and hidden: the factor needs no table.
  FSGAWEF = new QTableView(this);
  FSGAWEF->hide();
  layout->addWidget(FSGAWEF);
  layout->addStretch(1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGAWEF);
}

// Defaulted here because the header only declares the export menu's type, and the unique_ptr needs
// the whole type to delete it.
TFrameCCAWEF::~TFrameCCAWEF() = default;

// On a null unit or one the presenter turns down, the label keeps its former text, so the caller
// must heed the result before it shows the tab or reports it.
bool TFrameCCAWEF::UpdateAWEF(TCondensingUnitModel* ACondUnit) {
  if (ACondUnit == nullptr || !FPresenter.UpdateAWEF(*ACondUnit, ProgramFormatSettings()))
    return false;
  FSGAWEF->hide();
  FLblAWEF->setText(QString::fromStdString(FPresenter.LabelText()));
  return true;
}

void TFrameCCAWEF::AddAWEFData(TBaseReportBandList& BandList, bool PageShift) const {
  auto band = std::make_unique<TColumnBand>();
  band->Header = fp::tr("Annual Walk-in Energy Factor (AWEF)");
  AddColumnValue(band->InfoLines(), FLblAWEFCaption->text().toStdString(), "", "", true);
  AddColumnValue(band->InfoLines(), FLblAWEF->text().toStdString(), "", "", true);
  band->NewPage = PageShift;
  BandList.push_back(std::move(band));
}

} // namespace fp
