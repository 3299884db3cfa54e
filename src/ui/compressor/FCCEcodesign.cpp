#include "ui/compressor/FCCEcodesign.h"

#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "compressors/CCompressorModel.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UGridExportMenu.h"

namespace fp {

namespace {

constexpr int CCEcodesignRowHeight = 22;

} // namespace

TFrameCCEcodesign::TFrameCCEcodesign(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  FSGEcoDesign = new QTableView(this);
  SetUpResultGrid(*FSGEcoDesign, CCEcodesignRowHeight);
  FModel = new TCellTableModel(this);
  FModel->SetTable(&FPresenter.Sheet());
  FSGEcoDesign->setModel(FModel);
  layout->addWidget(FSGEcoDesign);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGEcoDesign);
}

TFrameCCEcodesign::~TFrameCCEcodesign() = default;

bool TFrameCCEcodesign::UpdateEcodesign(TCondensingUnitModel* ACondUnit) {
  if (ACondUnit == nullptr)
    return false;
  const bool complies = FPresenter.UpdateEcodesign(*ACondUnit, GetStandardConverters(), ProgramFormatSettings());
  FModel->SetTable(&FPresenter.Sheet());
  FitColumns();
  return complies;
}

bool TFrameCCEcodesign::ShowSheet(const TEcodesignSheetData& Data) {
  const bool complies = FPresenter.ShowSheet(Data, GetStandardConverters(), ProgramFormatSettings());
  FModel->SetTable(&FPresenter.Sheet());
  FitColumns();
  return complies;
}

void TFrameCCEcodesign::RefreshUnits() {
  FPresenter.ShowSheetAgain(GetStandardConverters(), ProgramFormatSettings());
  FModel->SetTable(&FPresenter.Sheet());
  FitColumns();
}

void TFrameCCEcodesign::FitColumns() {
  const TGridCellTable& cells = FPresenter.Sheet().Cells;
  FSGEcoDesign->clearSpans();
  // Each text is measured as the grid draws it (its delegate lays the text out whole, in the
  // cell's font, between the cell's margins), which may take a pixel more than its letters' widths
  // add up to; the grid line right of the cell is taken from the cell's width too.
  const int gridLine = FSGEcoDesign->showGrid() ? 1 : 0;
  std::vector<int> widths(static_cast<std::size_t>(cells.ColCount()), 0);
  int widestMerged = 0;
  for (int r = 0; r < cells.RowCount(); ++r)
    for (int c = 0; c < cells.ColCount(); ++c) {
      if (cells.IsMergedAway(c, r))
        continue;
      const auto [cols, rows] = cells.CellSpan(c, r);
      const int w = FSGEcoDesign->sizeHintForIndex(FModel->index(r, c)).width() + gridLine;
      if (cols > 1 || rows > 1) {
        FSGEcoDesign->setSpan(r, c, rows, cols);
        if (c == 0)
          widestMerged = std::max(widestMerged, w);
        continue;
      }
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], w);
    }
  const std::vector<int> fitted = EcodesignColumnWidths(widths, widestMerged);
  for (std::size_t c = 0; c < fitted.size(); ++c)
    FSGEcoDesign->setColumnWidth(static_cast<int>(c), fitted[c]);
}

void TFrameCCEcodesign::AddEcodesignData(TBaseReportBandList& BandList, bool PageShift) const {
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = fp::tr("Ecodesign");
  SetResultTableOfBand(*band, FPresenter.Sheet());
  band->NewPage = PageShift;
  BandList.push_back(std::move(band));
}

} // namespace fp
