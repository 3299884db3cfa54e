#pragma once
// Work that can take longer than the user waits for a window: conversions by other programs,
// files of many pages. It runs while the window goes on answering (repaints, moves), under a
// progress dialog with a bar and, where the work can be stopped, "Cancel". The caller waits in an
// event loop of its own; the dialog is modal, so the project cannot change under the work, unless
// the work leaves the window free (TWindowFreeWork).

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QEventLoop;
class QProgressBar;
class QProgressDialog;
class QWidget;

namespace fp {

// The user stopped the work; nothing was written. Exports pass it on silently, as no fault.
class EWorkCancelled : public std::runtime_error {
public:
  EWorkCancelled() : std::runtime_error("cancelled") {}
};

// One piece of work done in stages (a report written, converted by LibreOffice, the result copied
// over the target) under one progress dialog: while the scope lives, each TWorkProgress made
// shows its stage - its text, its bar, "Cancel" where the stage can stop - in the scope's dialog
// instead of making, showing and freeing a dialog of its own, which costs the window a noticeable
// moment each time. The dialog is made with the first stage. A scope made while another lives
// leaves the stages to the outer one.
class TWorkStages {
public:
  TWorkStages();
  ~TWorkStages();
  TWorkStages(const TWorkStages&) = delete;
  TWorkStages& operator=(const TWorkStages&) = delete;

private:
  friend class TWorkProgress;
  bool FActive = false;
  std::unique_ptr<QProgressDialog> FDialog;
  QProgressBar* FBar = nullptr;
  bool FCanCancel = false;
};

class TWorkProgress {
public:
  // A dialog over Parent saying Label; it shows only when the work lasts longer than a moment.
  // Within a TWorkStages scope, the scope's dialog.
  TWorkProgress(QWidget* Parent, const QString& Label, bool CanCancel);
  ~TWorkProgress();
  TWorkProgress(const TWorkProgress&) = delete;
  TWorkProgress& operator=(const TWorkProgress&) = delete;

  void SetLabel(const QString& Label);
  // Steps of the work; 0: not known, the bar moves to and fro.
  void SetRange(int Steps);
  void SetValue(int Step);
  // Runs the event loop until Finish is called (at once when it was called already).
  void Wait();
  void Finish();
  bool Cancelled() const { return FCancelled; }
  // Called when the user presses "Cancel"; the work stops and then calls Finish.
  std::function<void()> OnCancel;
  QProgressDialog* Dialog() const { return FDialog; }

private:
  // The dialog of its own, none within a TWorkStages scope.
  std::unique_ptr<QProgressDialog> FOwnDialog;
  QProgressDialog* FDialog = nullptr;
  std::unique_ptr<QEventLoop> FLoop;
  QProgressBar* FBar = nullptr;
  QMetaObject::Connection FCancelConnection;
  bool FCanCancel = false;
  bool FFinished = false;
  bool FCancelled = false;
};

// Work that reads only what it was handed (a report being written to a file) and so leaves the
// window free: while such a scope lives, its progress dialogs are not modal and the window takes
// its commands. A command that would touch the work (another export or print of the report, a
// project opened or closed, the program ended) asks CommandWaitsForWork first. What says what is
// under way. A scope made while another lives leaves it to the outer one.
class TWindowFreeWork {
public:
  explicit TWindowFreeWork(std::string What);
  ~TWindowFreeWork();
  TWindowFreeWork(const TWindowFreeWork&) = delete;
  TWindowFreeWork& operator=(const TWindowFreeWork&) = delete;

  const std::string& What() const { return FWhat; }

private:
  std::string FWhat;
  bool FActive = false;
};

// While window-free work is under way: tells the user through the interaction service what is
// under way and that the command waits until it is done or cancelled, and returns true. Otherwise
// false: the command may run.
bool CommandWaitsForWork();

// Long work that must stay on the UI thread (it reads the screens) cut into slices: between two
// pieces of the work, once the slice has lasted its time, the window runs its events (repaints,
// timers, moves) - the user's input waits until the work is done, as it could change the project
// under it. The work calls Between() after each piece.
class TSlices {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  // A slice lasts about Length; Clock tells the time (the steady clock when empty); RunEvents runs
  // the window's events (the event loop without the user's input when empty).
  explicit TSlices(std::chrono::milliseconds Length, TClock Clock = {}, std::function<void()> RunEvents = {});
  void Between();
  // The times the window ran its events.
  int Breaks() const { return FBreaks; }

private:
  std::chrono::steady_clock::time_point Now() const;
  std::chrono::milliseconds FLength;
  TClock FClock;
  std::function<void()> FRunEvents;
  std::chrono::steady_clock::time_point FStart;
  int FBreaks = 0;
};

// Runs the window's events between two slices of work that takes no input but for one button,
// its "Cancel": a click on it (or a key pressed on it) goes through; other input is dropped.
void RunEventsWithInputTo(QWidget* Only);

// A screen made among others under a progress bar (the report's, an opening's) can take longer
// on its own than the window may stand still: while such a making runs (the scope below lives),
// the screen's larger parts call BetweenScreenParts() once each stands, and the window runs its
// events there when the slice has lasted its time. Outside such a making the call does nothing,
// so a screen made for the user's own tab is made as before. Scopes nest; the innermost counts.
class TScreenPartsAnswer {
public:
  explicit TScreenPartsAnswer(TSlices& Slices);
  ~TScreenPartsAnswer();
  TScreenPartsAnswer(const TScreenPartsAnswer&) = delete;
  TScreenPartsAnswer& operator=(const TScreenPartsAnswer&) = delete;

private:
  TSlices* FOuter;
};
void BetweenScreenParts();
// Whether such a making runs: its slices let the window answer between a screen's parts.
bool ScreenPartsAnswered();

// Runs Work on a worker thread (it must touch no widget) under a dialog without "Cancel";
// raises what Work raised, on the caller's thread. Both runners read the catalogue's waiting
// products on the caller's thread first: the worker only ever finds them read.
void RunOnWorker(QWidget* Parent, const QString& Label, const std::function<void()>& Work);

// Runs Work on a worker thread while the caller's thread runs its events without the user's input,
// as between slices, and without a dialog: for work of a moment that cannot be cut into pieces
// and reads only what it was handed (a file's bytes parsed and checked), touching no widget and
// nothing the window's events could change. Raises what Work raised, on the caller's thread.
void RunWhileAnswering(const std::function<void()>& Work);

// Work in steps on a thread of its own under Progress while the window answers: Step(0),
// Step(1)... run one after another, each handed over in a turn of the event loop of its own, and
// then End - all on the same thread, so that what the first step begins (a painter) the next ones
// go on with and End finishes. Label tells the step under way, the bar counts the steps done.
// "Cancel" lets the step under way end and starts no further one; End runs all the same. After a
// step that raised, no further one runs, and what it raised is raised on the caller's thread once
// End has run. False when the user cancelled. Steps and End must touch no widget.
bool RunStepsOnWorker(TWorkProgress& Progress, int Steps, const std::function<QString(int Step)>& Label,
                      const std::function<void(int Step)>& Step, const std::function<void()>& End);

// A modal dialog (the progress dialog of long work, a message) tells every widget of the window it
// blocks, one by one, that it is blocked, and again that it is free when it closes: with the
// screens of a hundred selections made in the tabs out of view, the window stood still for a fifth
// of a second or more at each showing and closing. Below a
// window no widget does more with the notice than pass it on to its children, and nothing in a
// hidden widget can be used anyway: installed on the application, this filter stops the notice at
// a hidden widget, so the cost follows what the window shows. Windows themselves are told as
// before: their input is blocked by the window, not by the notice.
class THiddenWidgetsSkipModalNotice : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace fp
