#pragma once
// What the two small line details dialogs work out without widgets: the caption of the
// candidates dialog for the candidate under the mouse, whether a choice closes it with OK, where
// a dialog fits on the screen, the texts of a valve station's top strip and how its captions and
// edits stand side by side.

#include <QRect>

#include <array>
#include <string>

namespace fp {

class TACComponent;
class TACSelectionLine;
class TQVZValve;

// "Selection: <description>" (or "Selection (not found in current database):" for a product the
// current catalogue does not hold), then ". Error: <first error>" or, without errors,
// ". Warning: <first warning>".
std::string CandidateCaption(const TACComponent& C);

// A choice closes the candidates dialog with OK only when position LineIdx now holds another
// candidate than OrgIdx; with Cancel otherwise.
bool CandidateChoiceAccepted(const TACSelectionLine& Line, int LineIdx, int OrgIdx);

// Wanted moved (and, when larger, cut) so that it lies inside Available, the part of the screen
// windows may use.
QRect PlaceInside(const QRect& Wanted, const QRect& Available);

// Where the details form of a line position opens: below the position's button (Below, the
// bottom-left corner of its cell), no wider than the screen less 100 px and no taller than the room
// under the button less 100 px (but never lower than MinimumHeight), moved left to end 10 px
// before the screen's right edge and up to end 50 px above its bottom when it would go past them,
// and kept inside Screen whatever is left. Grid is the size the form's grid needs, Frame the
// size the window frame adds; the answer is the frame's rectangle.
QRect DetailsDialogGeometry(const QRect& Screen, const QPoint& Below, const QSize& Grid, int MinimumHeight,
                            const QSize& Frame);

// The four texts of a valve station's top strip.
struct TQVZValveTexts {
  std::string TypeCode;
  std::string TypeString;
  std::string CodeNumber;
  // The display text of the connection type, a blank and the connection size.
  std::string Connection;
};
TQVZValveTexts QVZValveTexts(const TQVZValve& AValve);

// The left edges of the top strip's four captions, their edits and the three bevels between the
// pairs: the first caption at 5 px, every edit 5 px right of its caption, every bevel 5 px right
// of the edit before it, every further caption 6 px right of the bevel before it.
struct TTopPanelLayout {
  std::array<int, 4> Caption{};
  std::array<int, 4> Edit{};
  std::array<int, 3> Bevel{};
};
TTopPanelLayout ArrangeTopPanel(const std::array<int, 4>& CaptionWidths, const std::array<int, 4>& EditWidths);

} // namespace fp
