#pragma once
// What the main window says about updates: whether the background check runs when the window is
// first shown, the status line under the program information with the outcome of the check,
// the panel that points to the web site when the installed files are old, and which notice (a
// new program or a new database) the window raises. A failure always ends in a failure status;
// the status never stays at "Checking for new version..." once the check has ended.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fp {

class TVersionHandler;

// Files older than this many whole days make the installation count as old.
inline constexpr int StaleAfterDays = 182;

using TUpdateClock = std::chrono::system_clock;

// The newest modification time of Files; files whose time cannot be read are skipped. None when
// no file could be read.
std::optional<TUpdateClock::time_point> NewestFileTime(const std::vector<std::string>& Files);
// More than StaleAfterDays whole days lie between Newest and Now (nothing read: not stale).
bool FilesAreStale(std::optional<TUpdateClock::time_point> Newest, TUpdateClock::time_point Now);

// The facts that decide what happens when the main window is first shown.
struct TUpdateStartFacts {
  // The marker file "NoAutomaticUpdates.txt" lies beside the program.
  bool NoAutoUpdate = false;
  // This build has an update address (an empty one means no check at all).
  bool AddressSet = false;
  // The user's setting.
  bool AutomaticUpdates = true;
};

enum class TUpdateNotice { unNone, unProgram, unDatabase };

class TUpdateStatusPresenter {
public:
  // CheckedFiles: the program file and the database files whose age counts; Now: the clock.
  explicit TUpdateStatusPresenter(std::function<std::vector<std::string>()> CheckedFiles,
                                  std::function<TUpdateClock::time_point()> Now = &TUpdateClock::now);

  // The window's first showing: hides the panel, empties the status, and answers whether the
  // background check is to start (automatic updates on). With automatic updates off the panel
  // shows when the files are old; without an address or with the marker file nothing happens.
  bool Start(const TUpdateStartFacts& Facts);
  // The background check was started: "Checking for new version...".
  void CheckStarted();
  // The check could not be started (no temporary folder): a failed check.
  void CheckCouldNotStart();

  // ---- outcomes ----
  void NewVersion();
  void NewDatabase();
  void NoUpdates();
  // The version file could not be fetched, or the check ran into an error; Reason (a sentence)
  // follows the status when given.
  void ShowVersionCheckFailed(const std::string& Reason = {});
  // Newer databases were found but one could not be downloaded or was refused; the installed
  // files stay as they are. Reason as above.
  void DatabaseDownloadFailed(const std::string& Reason = {});

  // Shows the old-version panel when the newest of the files is too old; answers whether they
  // are (a panel shown by an earlier failure stays).
  bool ShowOldVersionPanelIfStale();

  const std::string& StatusText() const { return FStatusText; }
  bool OldVersionPanelVisible() const { return FOldVersionPanelVisible; }
  // The notice the last outcome asks for (unNone after Start).
  TUpdateNotice Notice() const { return FNotice; }

  // After every change of status, panel or notice.
  std::function<void()> OnChanged;
  // After an outcome that asks for a notice, with that notice (the window raises it; the status
  // line alone is easily missed).
  std::function<void(TUpdateNotice Notice)> OnNotice;

private:
  void Set(std::string Status, bool PanelVisible, TUpdateNotice Notice);
  void Announce(TUpdateNotice Notice);

  std::function<std::vector<std::string>()> FCheckedFiles;
  std::function<TUpdateClock::time_point()> FNow;
  std::string FStatusText;
  bool FOldVersionPanelVisible = false;
  TUpdateNotice FNotice = TUpdateNotice::unNone;
};

// Binds the five outcomes of Handler's background check to Status. An error after newer
// databases were found means one of them could not be downloaded or was refused: its own failure
// status, the installed files untouched.
void BindUpdateStatus(TVersionHandler& Handler, TUpdateStatusPresenter& Status);
// Starts Handler's background check under "Checking for new version..."; a check that cannot
// start (no temporary folder for the downloads) ends at once as a failed one rather than leaving
// the status checking for ever.
void StartBackgroundCheck(TVersionHandler& Handler, TUpdateStatusPresenter& Status);

} // namespace fp
