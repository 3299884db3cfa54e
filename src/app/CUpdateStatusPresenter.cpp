/*
 * Holds the update status as one unit of text, panel and notice, which Set replaces together
 * before telling OnChanged. Outcomes arrive through the callbacks that BindUpdateStatus puts on
 * the handler, so binding has to come before StartBackgroundCheck. The age of the files is worked
 * out afresh whenever it is needed, at a start without automatic updates and after a failed check.
 */
#include "app/CUpdateStatusPresenter.h"

#include <filesystem>
#include <system_error>

#include "properties/UTranslate.h"
#include "session/CVersionHandler.h"

namespace fp {

namespace fs = std::filesystem;

std::optional<TUpdateClock::time_point> NewestFileTime(const std::vector<std::string>& Files) {
  std::optional<TUpdateClock::time_point> newest;
  for (const std::string& file : Files) {
    if (file.empty())
      continue;
    // With an error code, a missing or unreadable file is reported rather than thrown, so one bad
    // path does not lose the times of the others.
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec)
      continue;
    // File times may count from another epoch than the system clock; they are converted so that
    // they can be compared with Now.
    const auto time = std::chrono::time_point_cast<TUpdateClock::duration>(std::chrono::file_clock::to_sys(written));
    if (!newest || time > *newest)
      newest = time;
  }
  return newest;
}

bool FilesAreStale(std::optional<TUpdateClock::time_point> Newest, TUpdateClock::time_point Now) {
  if (!Newest)
    return false;
  // Whole days, as a calendar counts them: a file of 182 days and some hours is 182 days old.
  const auto days = std::chrono::duration_cast<std::chrono::days>(Now - *Newest);
  // Strictly greater: 182 days and 23 hours count as 182 and are not stale, 183 full days are. A
  // file dated after Now gives zero or a negative count and is not stale either.
  return days.count() > StaleAfterDays;
}

TUpdateStatusPresenter::TUpdateStatusPresenter(std::function<std::vector<std::string>()> CheckedFiles,
                                               std::function<TUpdateClock::time_point()> Now)
    : FCheckedFiles(std::move(CheckedFiles)), FNow(std::move(Now)) {}

// All three fields are stored before OnChanged runs, so a listener never reads a mix of old and
// new. It is called even when the values are the same as before.
void TUpdateStatusPresenter::Set(std::string Status, bool PanelVisible, TUpdateNotice Notice) {
  FStatusText = std::move(Status);
  FOldVersionPanelVisible = PanelVisible;
  FNotice = Notice;
  if (OnChanged)
    OnChanged();
}

// The marker file and a missing address outrank the user's setting. True only tells the caller to
// start the check; nothing is started here.
bool TUpdateStatusPresenter::Start(const TUpdateStartFacts& Facts) {
  Set({}, false, TUpdateNotice::unNone);
  if (Facts.NoAutoUpdate || !Facts.AddressSet)
    return false;
  if (Facts.AutomaticUpdates)
    return true;
  ShowOldVersionPanelIfStale();
  return false;
}

// The panel stays as it was, while the notice of an earlier outcome is cleared.
void TUpdateStatusPresenter::CheckStarted() {
  Set(tr("Checking for new version..."), FOldVersionPanelVisible, TUpdateNotice::unNone);
}

void TUpdateStatusPresenter::Announce(TUpdateNotice Notice) {
  if (OnNotice)
    OnNotice(Notice);
}

// The state is set before the notice is announced, so whoever handles OnNotice already finds the
// new status text and notice.
void TUpdateStatusPresenter::NewVersion() {
  Set(tr("New version ready to install"), FOldVersionPanelVisible, TUpdateNotice::unProgram);
  Announce(TUpdateNotice::unProgram);
}

void TUpdateStatusPresenter::NewDatabase() {
  Set(tr("New database ready to install"), FOldVersionPanelVisible, TUpdateNotice::unDatabase);
  Announce(TUpdateNotice::unDatabase);
}

void TUpdateStatusPresenter::NoUpdates() {
  Set(tr("You are running the latest version"), FOldVersionPanelVisible, TUpdateNotice::unNone);
}

namespace {

// The status and, on a line of its own, why.
std::string WithReason(std::string Status, const std::string& Reason) {
  return Reason.empty() ? Status : Status + "\n" + Reason;
}

} // namespace

void TUpdateStatusPresenter::CheckCouldNotStart() {
  ShowVersionCheckFailed(tr("There is no temporary folder for the downloads."));
}

// The panel ends up visible in both branches; the age of the files only picks the sentence. When
// they are stale and the panel was hidden, OnChanged fires twice, first from the test and then
// from Set.
void TUpdateStatusPresenter::ShowVersionCheckFailed(const std::string& Reason) {
  if (ShowOldVersionPanelIfStale())
    Set(WithReason(tr("You are running an old version of Frostplanner2."), Reason), true, TUpdateNotice::unNone);
  else
    Set(WithReason(tr("Version check failed."), Reason), true, TUpdateNotice::unNone);
}

void TUpdateStatusPresenter::DatabaseDownloadFailed(const std::string& Reason) {
  // The way to the web site stays open: the user can fetch the new data there.
  Set(WithReason(tr("The new database could not be downloaded."), Reason), true, TUpdateNotice::unNone);
}

// Only ever raises the panel, keeping text and notice; hiding it is left to Start. Without
// FCheckedFiles the list is empty, no newest time is found and the answer is false. FNow is called
// unconditionally and must not be empty.
bool TUpdateStatusPresenter::ShowOldVersionPanelIfStale() {
  const bool stale = FilesAreStale(NewestFileTime(FCheckedFiles ? FCheckedFiles() : std::vector<std::string>()), FNow());
  if (stale && !FOldVersionPanelVisible)
    Set(FStatusText, true, FNotice);
  return stale;
}

// The callbacks hold Status by reference, so it must live as long as Handler can still call them.
// Handlers assigned earlier are replaced.
void BindUpdateStatus(TVersionHandler& Handler, TUpdateStatusPresenter& Status) {
  Handler.OnNewVersion = [&Status](TVersionHandler&) { Status.NewVersion(); };
  Handler.OnNewDatabase = [&Status](TVersionHandler&) { Status.NewDatabase(); };
  Handler.OnNoUpdates = [&Status](TVersionHandler&) { Status.NoUpdates(); };
  Handler.OnVersionCheckFailed = [&Status](TVersionHandler& Sender) {
    Status.ShowVersionCheckFailed(Sender.LastError());
  };
  Handler.OnError = [&Status](TVersionHandler& Sender) {
    if (Sender.JustDBUpdate())
      Status.DatabaseDownloadFailed(Sender.LastError());
    else
      Status.ShowVersionCheckFailed(Sender.LastError());
  };
}

void StartBackgroundCheck(TVersionHandler& Handler, TUpdateStatusPresenter& Status) {
  if (!Handler.CanRun()) {
    Status.CheckCouldNotStart();
    return;
  }
  // Set before the task begins; the other way round, a quick outcome could be overwritten by the
  // checking text.
  Status.CheckStarted();
  Handler.CheckVersionAsTask();
}

} // namespace fp
