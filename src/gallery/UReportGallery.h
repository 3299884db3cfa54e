#pragma once
// The review copy of the printed report: two sample selection screens (a suction line and a
// condensing unit) that contribute their bands, laid out and stacked as the report screen does,
// and a screen in the gallery that shows the report in the print preview.

#include <memory>
#include <vector>

#include "ui/foundation/CReportBands.h"

class QChartView;
class QTabWidget;

namespace fp {

class TFrostplannerSelection;
class TSelectionFrame;

// A project band, then for each of the two sample selections its header bar (the second on a new
// page) and its bands; a page footer with the page numbers.
class TSampleReport {
public:
  explicit TSampleReport(ITextMeasurer& Measurer);
  ~TSampleReport();

  // Lays the bands out and stacks them onto pages.
  TPreparedReport Prepare();

  TReportPage Page;
  TBaseReportBandList Bands;
  TfrxBandList BandInfos;

private:
  std::vector<std::unique_ptr<TFrostplannerSelection>> FSelections;
  std::vector<std::unique_ptr<TSelectionFrame>> FFrames;
};

// Count sample selection screens on tabs of Pages, suction lines and condensing units in turn
// ("Suction line 1", "Condensing unit 2" ...), each sheet keeping its screen's selection; then
// the new-selection tab, as the main window has them.
void AddSampleSelectionTabs(QTabWidget& Pages, int Count);

// Registers "report-preview": a sample selection screen showing the sample report in the preview.
void RegisterReportGalleryScreens();

} // namespace fp
