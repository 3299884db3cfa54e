#pragma once
// Windows that stay on the screen: no window, dialog or wizard grows past the part of the screen
// the desktop leaves free (the work area), at its first showing or later, so that its buttons and
// its bottom rows stay within reach; a page that needs more room than the screen has scrolls as
// a whole instead.

#include <QObject>
#include <QRect>
#include <QScrollArea>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QTabWidget;
class QWidget;

namespace fp {

// The work area of the screen Window stands on (the primary screen's when it stands on none).
QRect WorkAreaOf(const QWidget& Window);

// Where a window of Frame (its frame included) goes inside Area: as it is when it fits, else
// moved in and, where it is larger than Area, shrunk to it.
QRect FitInside(const QRect& Frame, const QRect& Area);

// Shrinks and moves the top-level Window, frame included, into its work area; a window that fits
// stays where it is. True when it changed the window.
bool FitWindowToScreen(QWidget& Window);

// Where a window stands: its client area on the desktop when it is not maximised, and whether
// it is maximised.
struct TWindowPlacement {
  QRect Normal;
  bool Maximized = false;
};
// "left,top,width,height,maximized" (maximized 0 or 1), the form the session keeps.
std::string WindowPlacementText(const TWindowPlacement& Placement);
// The placement of such a text; none for an empty, damaged or degenerate one.
std::optional<TWindowPlacement> ParseWindowPlacement(const std::string& Text);
// The client area of a window that stood at Normal when it opens again on screens whose work
// areas are Areas (the first the primary screen's): on the screen that holds the most of it (the
// primary one when none holds any, a screen unplugged since), shrunk to that work area less
// Border (the frame's extra width and height) and moved inside it.
QRect RestoredWindowArea(const QRect& Normal, const QSize& Border, const std::vector<QRect>& Areas);
// The placement of a shown Window.
TWindowPlacement CurrentPlacement(const QWidget& Window);
// Shows Window where Placement says, on the screen it opens on; maximised when it was. Without
// a placement (the first start) the window takes FirstSize, centred on the primary screen, or the
// whole screen, maximised, when FirstSize is more than the screen's work area.
void ShowPlaced(QWidget& Window, const std::optional<TWindowPlacement>& Placement, const QSize& FirstSize);

// Keeps every top-level window of the application inside its work area: installed on the
// application, it fits each window when it is shown and whenever it grows past the work area
// afterwards (a page with a larger minimum size, a longer text). Menus, tool tips and other
// pop-ups are left alone.
class TScreenFitGuard final : public QObject {
  Q_OBJECT
public:
  // Watches the running application's windows until the guard goes.
  TScreenFitGuard();
  ~TScreenFitGuard() override;
  // Installs one guard for the rest of the run (once; later calls do nothing): for tools that
  // have no program object to own it.
  static void Install();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  bool FFitting = false;
};

// A scroll box that shows its content at the content's own size when the window has the room,
// and scrolls it as a whole when the window is smaller: its minimum size is small, so that a
// large content never makes its window grow past the screen.
class TScrollBox final : public QScrollArea {
  Q_OBJECT
public:
  explicit TScrollBox(QWidget* Parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// Makes Pages as large as its current page needs, not as its largest page: the pages not shown
// give up their minimum size (size policy "ignored") until they are shown. A page control of a
// small chart beside a tall table of code numbers then leaves the window the room the chart needs.
void SizeByCurrentPage(QTabWidget& Pages);
// Sizes Pages by its current page now: for a page put in view while its signals are blocked.
void FollowCurrentPage(QTabWidget& Pages);

// Shows or hides the tab at Index of Pages. Qt's tab bar forgets a pending new layout of its tabs
// when a tab is given the state it already has; a bar hidden meanwhile then showed a tab made
// visible before at no room at all. A tab already in the asked state is therefore left alone.
void SetTabShown(QTabWidget& Pages, int Index, bool Shown);
// Shows or hides Tabs of Pages without telling anyone: hiding the tab in view puts another in
// view as if the engineer had chosen it (a code-number tab would take its first code number as
// the one chosen). The tab in view that goes is kept in HiddenInView and put in view again when
// the tabs come back, as after a preference set without them and back.
void SetTabsShownKeepingTheOneInView(QTabWidget& Pages, std::initializer_list<QWidget*> Tabs, bool Shown,
                                     QWidget*& HiddenInView);

// Puts what Window's layout holds into a scroll box that fills Window: used by dialogs whose
// steps can be taller or wider than a small screen. Returns the scroll box.
TScrollBox* ScrollWindowContent(QWidget& Window);

} // namespace fp
