#pragma once
// What a refrigerant line contributes to the printed report and to the order list: the line's
// totals, a band per line position with the product's picture, results, warnings and chosen code
// numbers, a band per valve station (and, on request, per station module), and the bill of
// materials with a line per product to order. Plain rules over the line, its grid and the
// code-number choices; the line screen hands them its state.

#include <functional>
#include <memory>
#include <string>

#include <QImage>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "ui/foundation/CReportBands.h"

namespace fp {

class TACComponent;
class TACSelectionLine;
class TBomList;
class TCodeNumberSelection;
class TColumnHandlerList;
class TFrostplannerSelection;
class TLineGrid;

// The code-number choice of a line position; none while the code-number tab is hidden.
using TLineCodeNumbers = std::function<const TCodeNumberSelection*(int Item)>;

// Whether a product of a line is ordered: it exists, it is no constant pressure-drop element,
// and it is no pipe or fitting unless the piping is wanted too.
bool CountsForBOM(const TACComponent* S, bool IncludePiping);

// ". Check usage with R" when the usage record of the family under that function names the
// refrigerant with anything but "allowed"; empty otherwise (no note for a refrigerant the record
// does not name).
std::string CheckUsageNote(const std::string& Family, TACComponentFunction Function, const std::string& Refrigerant);

struct TLineReportRequest {
  // The line screen is a page of an application screen.
  bool PartOfApplication = false;
  // The report lists each module of a valve station in a band of its own.
  bool ExplodeQVZ = false;
  // The BOM's header: the system and line text, and the screen's report caption.
  std::string SystemText;
  std::string ReportCaption;
  bool IncludePiping = false;
  TLineCodeNumbers CodeNumbers;
  // The result-column catalogue the valve stations' module results are read with; none: the
  // stations are listed without their modules.
  TColumnHandlerList* Columns = nullptr;
};

// The bill of materials of the line, appended to AList: nothing when no product counts;
// otherwise a header line, then per counted position its product line(s). A position shared with
// another line of the same application (marked to be skipped by the report) is ordered once, with
// the other line.
void AddLineBOM(TBomList& AList, const TACSelectionLine& Line, const TLineReportRequest& Request);

// The band of the line's totals: pressure drop, saturation-temperature drop, the line's own
// warning and the note that components warn.
void AddLineTotalBand(TBaseReportBandList& BandList, const TACSelectionLine& Line, const TLineGrid& Grid);
// "Line total" and one band per position the report does not skip (Grid filled from Line).
void AddLineBands(TBaseReportBandList& BandList, const TACSelectionLine& Line, const TLineGrid& Grid,
                  const TLineReportRequest& Request);
// The report items of a line screen: with the performance details shown the three entries
// "Performance curve" (printed by default), "System performance details" and "Component
// performance details", whose print choices are kept when they are there already (only their
// captions are set again); without, none.
void SetLineReportItems(TFrostplannerSelection& Selection, bool ShowPerformanceDetails);

// The 246 x 161 picture of the system with the line drawn in it, for the top band of a line's
// report; with a clear strip below, so that the band's frame under it stays visible.
QImage SystemLineReportPicture(TSystemType System, TLineType Line);
// A picture that a band places at its bottom, with that clear strip below.
QImage WithClearStripBelow(const QImage& Picture);

// The header of a component's band: "Position n. Group: Description", or the custom name in place
// of "Position n" (a name of blanks: no position at all), with the discontinued note.
std::string LineElementHeader(const TACSelectionLine& Line, const TLineGrid& Grid, int Item);

} // namespace fp
