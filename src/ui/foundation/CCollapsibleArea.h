#pragma once
// The parts of a selection page that fold away: the conditions on top fold up into a bar reading
// "  Operating conditions", and the details under the results (curves, diagrams, code numbers) fold
// down into a bar reading "Performance" while the results take their room. The results get their
// former height back when the details open again, and no curve is computed while they are folded.

#include <functional>

class QLabel;
class QSplitter;
class QWidget;

namespace fp {

class TMinMaxPanel;

// What folding the details decides, without widgets.
class TDetailsFold {
public:
  explicit TDetailsFold(bool CreatePLPlots = true) : FCreatePLPlots(CreatePLPlots) {}

  // Curves are computed only while the details are open.
  bool CreatePLPlots() const { return FCreatePLPlots; }
  int SelectionHeight() const { return FSelectionHeight; }
  // Folded: the results' height is remembered and curves stop.
  void Minimized(int SelectionPanelHeight);
  // Opened: curves again; the results' height to give back.
  int Maximized();

private:
  bool FCreatePLPlots = true;
  int FSelectionHeight = 0;
};

// A foldable area: Parent holds the bar and Client; MinMax folds Client away, Bar carries the
// folded caption.
struct TCollapsibleArea {
  QWidget* Parent = nullptr;
  QWidget* Client = nullptr;
  TMinMaxPanel* MinMax = nullptr;
  QLabel* Bar = nullptr;
};

// The conditions area around Content, with its arrow at the right pointing up; folded, the bar
// reads two blanks and "Operating conditions".
TCollapsibleArea MakeConditionsArea(QWidget* Content);
// The details area around Content, with a thin bar above it whose arrow points down; folded, the
// bar reads "Performance".
TCollapsibleArea MakeDetailsArea(QWidget* Content);
// Folding the details of Area, the lower part of Splitter under Results: folding remembers the
// results' height in Fold and gives the results the room; opening gives the height back, then
// runs Opened (the curve the folded details did not compute).
void ConnectDetailsFold(const TCollapsibleArea& Area, QSplitter& Splitter, TDetailsFold& Fold,
                        std::function<void()> Opened = {});

} // namespace fp
