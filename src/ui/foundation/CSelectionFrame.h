#pragma once
// The base of every selection screen. The main window and the report screen speak to the screen
// on a tab only through the operations declared here: its report caption and bands, its bill of
// materials, and the refreshes after a change of preferences, units, refrigerant equations or
// style. A new kind of selection screen plugs into all of them by overriding these.
// Also the tab of the main window that hosts a selection screen.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/UGatheredMessages.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"

class QScrollArea;

namespace fp {

class TFrostplannerSelection;
class TSelectionFrame;

// Whether a screen must recalculate with new common operating conditions before it is next
// shown or reported.
enum class TOpCondUpdateState { usNone, usRecalc };

using TOnConditionChanged = std::function<void(TSelectionFrame* Sender, TFrostplannerSelection* Selection)>;
// The application screens hand a wizard step to the main window through this.
using TRunWizardEvent = std::function<void(QObject* Sender, int Step)>;

class TSelectionFrame : public QWidget {
  Q_OBJECT
public:
  explicit TSelectionFrame(QWidget* Parent = nullptr);
  // Sets Deleting before any child control goes, so that change handlers fired while the screen
  // is taken down can skip their work.
  ~TSelectionFrame() override;

  // The selection shown; the project owns it.
  TFrostplannerSelection* Selection() const { return FSelection; }
  bool Deleting() const { return FDeleting; }
  void SetDeleting(bool Value) { FDeleting = Value; }
  // The caption of the screen's header band in the detailed report.
  std::string ReportCaption() const { return GetReportCaption(); }
  // The report lists each module of a valve station in a band of its own.
  bool ExplodeQVZ() const { return FExplodeQVZ; }
  void SetExplodeQVZ(bool Value) { FExplodeQVZ = Value; }
  TOpCondUpdateState UpdateOpCond() const { return FUpdateOpCond; }
  void SetUpdateOpCond(TOpCondUpdateState Value) { FUpdateOpCond = Value; }
  // False when the screen has nothing to report.
  bool HasSelection() const { return GetHasSelection(); }

  // The screen and all its controls as a picture of its size, on its background colour; an
  // empty picture for a screen without area.
  QPixmap GetFrameImage();

  // The selection's name; screens with a caption of their own override it.
  virtual std::string GetReportCaption() const;
  // Tells the owner (OnConditionChanged) that conditions or names it shows have changed.
  virtual void DoConditionChanged();
  virtual bool GetHasSelection() const;
  // Recalculates and redisplays everything after the preference set changed.
  virtual void RefreshSelection() = 0;
  // Shows the figures anew after the unit set changed: they are kept in the program's own units,
  // so texts, grids, axes and charts are redrawn and nothing is rated again. A screen that has no
  // redisplay of its own recalculates (the base runs RefreshSelection).
  virtual void RefreshUnits();
  // Re-applies colours and looks after the visual style changed.
  virtual void RefreshStyle() = 0;
  // Refills the refrigerant pickers and recalculates after the refrigerant equations changed.
  virtual void RefreshRefrigerants() = 0;
  // Appends the screen's report bands. ItemsToAdd holds one flag per report item of the
  // selection, in the list's order (true: print it); it may be shorter than the list, so test its
  // length before reading an entry.
  virtual void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) = 0;
  // Appends the bands of a one-page summary (most screens add none).
  virtual void OnePageReport(TBaseReportBandList& BandList) = 0;
  // Appends the screen's header and product lines to the bill of materials.
  virtual void GetBOM(TBomList& AList) = 0;
  // Sets which report items of the selection the screen can report now; the base leaves them.
  virtual void UpdateVisibleReportItems();
  // Builds the controls from ASelection; every override calls the base first. ApplySelections
  // comes from the owner and means nothing to the base.
  virtual void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections);

  TOnConditionChanged OnConditionChanged;

private:
  bool FDeleting = false;
  bool FExplodeQVZ = true;
  TOpCondUpdateState FUpdateOpCond = TOpCondUpdateState::usNone;
  TFrostplannerSelection* FSelection = nullptr;
};

// Keeps the ticks of a selection's report items while they are made anew (a screen made again
// after it was given back, a screen saying which items it can report now): once the scope ends,
// each item takes the tick of the item of its caption before and the list its inclusion, as the
// ticks are the user's; items of new captions keep their own.
class TKeptReportTicks {
public:
  explicit TKeptReportTicks(TFrostplannerSelection* Selection);
  ~TKeptReportTicks();
  TKeptReportTicks(const TKeptReportTicks&) = delete;
  TKeptReportTicks& operator=(const TKeptReportTicks&) = delete;

private:
  TFrostplannerSelection* FSelection;
  bool FIncluded = true;
  std::vector<std::pair<std::string, bool>> FTicks;
};

// The main window's tab of a selection screen. (The application screens keep their sub-pages on
// tabs of another class, TFrameSheet of CItemsPageControl.h; the namespace keeps the two apart.)
namespace selectionframe {

// A project of many selections opens quickly because a sheet may make its screen only when the
// screen is first needed: when the tab is shown, or when the report, the bill of materials or the
// window asks for it. Likewise a screen out of view when the preferences or units change is only
// marked, and recalculates (or, after a change of units alone, redisplays) when it is next needed.
class TFrameSheet : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSheet(QWidget* Parent = nullptr);
  ~TFrameSheet() override;

  // The widget a screen of the sheet is best made in: a screen made there is aligned without
  // moving it, and moving a made screen restyles every one of its widgets again under the
  // program's style sheet.
  QWidget* ClientParent();
  // Makes Frame a child of the sheet that fills it. The owner then initialises the frame and
  // stores it in ClientFrame.
  void AlignClient(QWidget* Frame);
  // The screen, made now if it waited to be made, recalculated if it was marked outdated and
  // redisplayed if only its units changed.
  QWidget* GetClientFrame();
  // Build makes the screen (aligns, initialises and stores it as above) the first time
  // GetClientFrame runs or the sheet is shown, at once for a sheet in view; until then
  // ClientFrame is empty.
  void SetBuilder(std::function<void()> Build);
  bool WaitsToBeBuilt() const { return static_cast<bool>(FBuild); }
  // The screen was made by its builder for whatever read it out of view (the report, the bill of
  // materials) and its sheet has never been shown: nothing of it is the user's.
  bool MadeOutOfViewOnly() const;
  // Frees a screen MadeOutOfViewOnly: the sheet waits to be made again by the same builder, as
  // after the opening, when it is next needed. What the screen showed lives on in its selection;
  // what its making would have told the user, the next making tells. False, and nothing done, for
  // any other screen.
  bool GiveBack();
  // Waits to be made again after GiveBack: its selection's report items are as its screen last
  // listed them.
  bool GivenBack() const { return FGivenBack && WaitsToBeBuilt(); }
  // The screen recalculates and redisplays (RefreshSelection) when it is next needed; nothing
  // for a screen not made yet, which is made with the settings of then.
  void MarkOutdated();
  bool Outdated() const { return FOutdated; }
  // Recalculates a screen marked outdated now, while it stays out of view, so that its selection
  // holds what the screen will show (a save writes it). What the recalculation would tell the
  // user is told, as one message, when the sheet next comes into view, where the user sees what
  // it is about; questions are asked at once, as their answer is needed now.
  void RecalculateOutOfView();
  // GetClientFrame for whatever reads the screen while its sheet is out of view (the report, the
  // bill of materials): the screen is made, recalculated or redisplayed now, and what that would
  // tell the user waits as RecalculateOutOfView says, so that one view shown for many screens
  // does not speak once for each. A sheet in view tells at once.
  QWidget* GetClientFrameOutOfView();
  // The screen redisplays in the units of then (RefreshUnits) when it is next needed; nothing
  // for a screen not made yet, nor for one that recalculates anyway.
  void MarkUnitsChanged();
  bool UnitsChanged() const { return FUnitsChanged; }
  // The fields of the screen show a change of units only when the screen is next needed (as
  // above) or the window's turn for it comes (ShowHeldFields), not while the screen in view shows
  // it.
  void HoldFields();
  bool FieldsHeld() const;
  void ShowHeldFields();

  // The selection of the tab, known before its screen is made.
  TFrostplannerSelection* Selection = nullptr;
  // The screen the sheet hosts; the sheet's child, not owned through this field. Empty while
  // the screen waits to be made.
  QPointer<QWidget> ClientFrame;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // Scrolls a screen larger than the window; made with the first screen.
  QScrollArea* ScrollBox();

  std::function<void()> FBuild;
  // The builder, kept for a screen given back.
  std::function<void()> FBuilder;
  bool FShown = false;
  bool FGivenBack = false;
  bool FOutdated = false;
  bool FUnitsChanged = false;
  // What the last recalculation out of view would have told; dropped when the screen
  // recalculates again before it is shown.
  std::optional<TGatheredMessage> FUntold;
  QScrollArea* FScrollBox = nullptr;
};

} // namespace selectionframe

// The screen on a tab of the main window; raises std::bad_cast for a tab of another kind.
QWidget* FrameOfSelectionSheet(QWidget* Sheet);

} // namespace fp
