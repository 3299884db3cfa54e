#pragma once
// What the ejector page does, without its widgets: it always rates a transcritical R744 plant of
// the high-pressure ejector variant; it searches the ejector blocks of the chosen family, keeps
// the verdict of the chosen block, lists the 24 state points of the ejector cycle in the user's
// units, and gives the two operating envelopes of the chosen block with the plant's operating
// point, always of the block chosen now (none without one), so that neither screen nor report
// ever shows another block's envelope. Messages go through the user-interaction service.

#include <functional>
#include <string>
#include <vector>

#include "ui/foundation/UStatePoints.h"
#include "ui/line/UCandidateGrid.h"

namespace fp {

class TACSelectionLine;
class TBomList;
class TMultiEjector;
class TReportItemList;

struct TEjectorChartPoint {
  double X = 0.0;
  double Y = 0.0;
};

// The envelopes of one block in the user's units (pressures, temperatures, superheats).
struct TEjectorEnvelopeData {
  // False when no block is chosen: both charts are empty.
  bool Valid = false;
  // The motive polygon (pressure, temperature), closed: the first corner again at the end.
  std::vector<TEjectorChartPoint> Motive;
  // The lift line at the plant's superheat: "Min" and "Max".
  TEjectorChartPoint LiftMin;
  TEjectorChartPoint LiftMax;
  TEjectorChartPoint Receiver;
  // The suction rectangle, closed.
  std::vector<TEjectorChartPoint> Suction;
  // The plant's operating points on both charts.
  TEjectorChartPoint MotiveOperating;
  TEjectorChartPoint SuctionOperating;
  // Whether the suction operating point lies inside the rectangle (what the block's warning says).
  bool SuctionInside = false;
  std::string PressureUnit;
  std::string TemperatureUnit;
  std::string SuperheatUnit;
};

// A mark's label on a chart, in pixels (y downwards).
struct TMarkBox {
  double Left = 0.0;
  double Top = 0.0;
  double Width = 0.0;
  double Height = 0.0;
  bool Intersects(const TMarkBox& Other) const;
};

// Where the three marks of the suction chart stand. "Min" and "Max" hang over their points on
// arrows; "Receiver pressure" stands over its point without one, and goes under it when it would
// cover another label there (the receiver pressure lies close to the largest lift).
struct TSuctionMarkPlaces {
  TMarkBox Min;
  TMarkBox Max;
  TMarkBox Receiver;
  bool ReceiverBelow = false;
};
// Points in pixels; the label sizes as the chart's font gives them; Arrow: the arrow's length
// between label and point; Gap: the receiver label's distance from its point.
TSuctionMarkPlaces PlaceSuctionMarks(TEjectorChartPoint MinAt, TEjectorChartPoint MaxAt, TEjectorChartPoint ReceiverAt,
                                     TEjectorChartPoint MinSize, TEjectorChartPoint MaxSize,
                                     TEjectorChartPoint ReceiverSize, double Arrow, double Gap);

// One row of the state-point table.
struct TEjectorStatePoint {
  std::string Point;
  std::string Description;
  // Temperature, pressure, density, enthalpy, entropy as the converters show them.
  std::vector<std::string> Values;
};

class TEjectorScreen {
public:
  // The component function of ejector blocks.
  static constexpr int EjectorFunction = 4300;

  // Grid: the candidate grid the page shows (not owned).
  explicit TEjectorScreen(TCandidateGrid& Grid);

  // Takes Selection (not owned) and makes it a transcritical R744 plant of the ejector variant.
  void Init(TACSelectionLine& Selection);
  // Reads the page's conditions into the selection (set by the page; the variant is set again
  // after it) and calculates the plant.
  std::function<void()> ReadConditions;
  // Refills the candidate grid from the selection's first position (set by the page, whose grid
  // frame shows the rows; the plain grid's refill otherwise).
  std::function<void(bool AChangeSelected)> FillGrid;
  void UpdateSystem();

  const std::string& Family() const { return FFamily; }
  void SetFamily(const std::string& Name, const std::string& DisplayName);
  // Rates the blocks of the family at the conditions. Without one the error box comes up, the
  // results are hidden and the grid takes no choice. AChangeSelected chooses the recommended
  // block.
  void Search(bool AChangeSelected);
  bool SelectionVisible() const { return FSelectionVisible; }

  // The chosen block; none without.
  TMultiEjector* ChosenBlock() const;
  // The verdict of the chosen block; run after every change of the grid's choice.
  void UpdateSelectionLabel();
  const std::string& SelectionLabel() const { return FSelectionLabel; }
  bool SelectionLabelRed() const { return FSelectionLabelRed; }
  const std::vector<std::string>& SelectionTexts() const { return FSelectionTexts; }

  // The envelopes of the chosen block (not Valid without one).
  TEjectorEnvelopeData Envelope() const;
  // The 24 state points of the plant's cycle.
  std::vector<TEjectorStatePoint> StatePoints() const;
  static std::vector<std::string> StatePointColumns();
  // The P&I and log p-h drawings of the plant, numbered as the table: those of the ejector cycle
  // for a plant of the ejector variant; none without a plant (both pictures are hidden then).
  TSystemPictureNames PictureNames() const;

  // The group caption, ": " and the chosen block; with the block's first selected code number
  // once per block, so that the list shows one line of the number of blocks.
  void GetBOM(TBomList& AList, const std::string& GroupCaption) const;

  TACSelectionLine* Selection() const { return FSelection; }
  // Forgets the blocks: the line is emptied and the results are hidden.
  void ClearSelection();
  // The report items the page offers while the preferences show performance details: "Envelope"
  // and "System performance details", both left out at first; two items already there only get
  // their captions again, so that the engineer's choice stays. Without details there are none.
  static void UpdateReportItems(TReportItemList& Items, bool ShowPerformanceDetails);

private:
  TCandidateGrid& FGrid;
  TACSelectionLine* FSelection = nullptr;
  std::string FFamily;
  std::string FFamilyDisplay;
  bool FSelectionVisible = false;
  std::string FSelectionLabel;
  bool FSelectionLabelRed = false;
  std::vector<std::string> FSelectionTexts;
};

} // namespace fp
