#pragma once
// The layout check: whether a shown window fits its screen, whether every text fits the room its
// widget gives it, and whether visible widgets keep out of each other's way. An engineer who cannot
// read "Pressure difference [b..." or reach the button below the screen's edge cannot finish the
// job; the check names each such place so that it can be mended before a user meets it.

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace fp {

// One fault of a window: where (the path of object names or classes from the window down) and
// what (the text and the pixels it needs against what it has).
struct TLayoutOffence {
  QString Where;
  QString What;
};

// A widget with this dynamic property set true is left out of the check with everything inside
// it: a sample that shows on purpose what a too narrow field does, a drawing whose labels stand
// on the picture by design.
inline constexpr const char* LayoutCheckExempt = "fpLayoutCheckExempt";
// A tab bar with this dynamic property set true may hold more tabs than it shows (the project's
// tabs, as many as the user makes); any other bar must show all its tabs.
inline constexpr const char* LayoutCheckTabsMayScroll = "fpLayoutCheckTabsMayScroll";
// A scroll box with this dynamic property set true may scroll sideways: it holds rows as long as
// what the user built (a station's components, one button each, a row per line).
inline constexpr const char* LayoutCheckMayScrollSideways = "fpLayoutCheckMayScrollSideways";
// A grid with this dynamic property set true stands where its user took it sideways (scrolled to
// reach a cell, or to the position just dropped on a line): it need not show its first columns,
// as a grid that opens must; every other rule holds for it.
inline constexpr const char* LayoutCheckScrolledByItsUser = "fpLayoutCheckScrolledByItsUser";
// A widget with this dynamic property set true stands over its neighbours by design (the arrow
// that folds a panel, in the panel's corner); its texts are checked, its place is not.
inline constexpr const char* LayoutCheckOverlay = "fpLayoutCheckOverlay";

// Checks Window (shown, laid out) against the screen area Screen:
// - the window, frame included (a title bar of 30 pixels where the platform draws none), is no
//   larger than the area and stands inside it;
// - every visible label, button, check box, radio button, group box title, tab, combo box, line
//   edit, header section and item-view cell shows its whole text: the text's advance in the
//   widget's font against the room of its contents rectangle, whether the widget elides it or not
//   (a word-wrapped label against its height), and a tab bar shows all its tabs;
// - a drawing (a chart) shows every text it holds whole and inside its room: none cut to "...",
//   none outside the view or outside an item that clips it (a legend's entries);
// - no visible widget is cut off by its parent, and no two visible sibling widgets overlap;
// - no widget with a layout is held smaller than that layout needs;
// - no scroll box scrolls sideways, and none scrolls up and down while the window could grow on
//   the screen to show all it holds;
// - no grid opens scrolled sideways (unless its user took it there), and a grid with more rows
//   than it shows shows at least six.
// Any top-level window in any state may be checked: a dialog on any step, a page after any
// change; the check only reads, and leaves the window as it found it.
std::vector<TLayoutOffence> CheckLayout(const QWidget& Window, const QRect& Screen);
// The same against the work area of the screen the window stands on.
std::vector<TLayoutOffence> CheckLayout(const QWidget& Window);

// The offences as lines, "<where>: <what>".
QString LayoutOffenceText(const std::vector<TLayoutOffence>& Offences);

} // namespace fp
