#pragma once
// The update check: asks the update server for its version file, compares the program version
// and the database versions it names with ours, and downloads newer databases into the
// temporary folder, where the next start installs them. It runs on a thread of its own after a
// short wait; its outcomes reach the main thread through a poster that the application's event
// loop (or a test) drains. Destroying the handler cancels a transfer in progress and waits for
// the thread, so no outcome arrives afterwards.
//
// What the server sends is bounded: a version file is a few lines, and a database no larger
// than the version file announces ("<ID>.Size=<bytes>", a line older builds pass over) or, where
// it announces none, than a ceiling; a body is refused as soon as it passes its bound. A server
// that stops sending, or sends too slowly to finish, fails the check. Databases come one after
// the other, and the first that fails ends the downloads: one download at a time is ever in the
// temporary folder, and one that is cut short (the program ended) leaves nothing there.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "properties/CStringList.h"

namespace fp {

class TDatabaseVersionList;

enum class TNewVersionResult { nvrTrue, nvrFalse, nvrError };

// The bounds of every transfer.
struct TTransferLimits {
  // Connecting, and any pause in which no byte arrives, longer than this fails the transfer.
  std::chrono::milliseconds ReadTimeout{2000};
  // Fewer bytes than LowSpeedBytesPerSecond a second over a stretch of LowSpeedTime fail it.
  long LowSpeedBytesPerSecond = 1000;
  std::chrono::seconds LowSpeedTime{10};
  // The largest version file, and the largest database: where the version file announces no size,
  // and above which an announced size is refused before the download.
  std::size_t MaxVersionFileSize = 64 * 1024;
  std::size_t MaxDatabaseSize = 200 * 1024 * 1024;
};

// Runs calls on the main thread: Post may be called from any thread; the call runs later, in
// order, on the thread that drains the poster.
class IMainThreadPoster {
public:
  virtual ~IMainThreadPoster() = default;
  virtual void Post(std::function<void()> Call) = 0;
};

class TVersionHandler {
public:
  using TNotifyEvent = std::function<void(TVersionHandler& Sender)>;
  using TProgressEvent = std::function<void(TVersionHandler& Sender, const std::string& ProgressStr)>;

  // The wait before a background check begins.
  static constexpr std::chrono::milliseconds StartDelay{2000};

  // DBVersions (not owned) receives the server versions and the downloads; Poster carries the
  // outcomes of a background check to the main thread; TempFolder receives the downloads
  // (empty: the system's temporary folder).
  TVersionHandler(TDatabaseVersionList& DBVersions, IMainThreadPoster& Poster, std::string TempFolder = "");
  // Cancels a running check and waits for its thread.
  ~TVersionHandler();
  TVersionHandler(const TVersionHandler&) = delete;
  TVersionHandler& operator=(const TVersionHandler&) = delete;

  // Synchronous steps (the manual check of the version dialog).
  TNewVersionResult NewVersion();
  // Downloads every database whose server version is newer than the local one; true when all
  // arrived and proved sound. Failures are in LastError.
  bool LoadDBFiles();

  // Starts the check on its own thread unless the temporary folder is missing or a check runs.
  void CheckVersionAsTask();
  // Cancels a running check and waits for its thread; no outcome of it is delivered afterwards.
  void TerminateTask();
  bool TaskRunning() const { return FRunning.load(); }

  bool CanRun() const { return FCanRun; }
  // The wait before a background check begins (StartDelay unless changed).
  void SetStartDelay(std::chrono::milliseconds Value) { FStartDelay = Value; }
  // The bounds of every transfer (TTransferLimits' defaults unless changed).
  const TTransferLimits& TransferLimits() const { return FLimits; }
  void SetTransferLimits(const TTransferLimits& Value) { FLimits = Value; }
  // The clock the bounds of a transfer are measured by (the steady clock unless changed): every
  // bound on one clock, so that which one ends a transfer follows from what the server sent
  // and when, never from which of two clocks ran faster. Read on the check's thread.
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(TClock Value) { FClock = std::move(Value); }
  const std::string& BuildVersion() const { return FBuildVersion; }
  void SetBuildVersion(std::string Value) { FBuildVersion = std::move(Value); }
  const std::string& VersionFileURL() const { return FVersionFileURL; }
  void SetVersionFileURL(std::string Value) { FVersionFileURL = std::move(Value); }
  // The folder address under which the database files lie.
  const std::string& URLPath() const { return FURLPath; }
  void SetURLPath(std::string Value) { FURLPath = std::move(Value); }
  const std::string& VersionOnServer() const { return FVersionOnServer; }
  bool JustDBUpdate() const { return FJustDBUpdate; }
  std::chrono::system_clock::time_point LastSuccessfulCheck() const { return FLastSuccessfulCheck; }
  // Why the last check or download failed; empty when nothing failed.
  const std::string& LastError() const { return FLastError; }
  // The user agent of every request.
  static std::string UserAgent();

  TNotifyEvent OnError;
  TNotifyEvent OnNewVersion;
  TNotifyEvent OnNewDatabase;
  TNotifyEvent OnNoUpdates;
  TNotifyEvent OnVersionCheckFailed;
  TProgressEvent OnProgress;

private:
  struct TTransfer;

  void RunTask();
  void Deliver(TNotifyEvent TVersionHandler::*Event);
  void AddProgress(const std::string& Text);
  // GETs URL into Sink; false (with LastError) on any failure, a non-2xx answer, a body larger
  // than MaxSize, a transfer that stalls or crawls, or cancellation.
  bool Get(const std::string& URL, std::size_t MaxSize, const std::function<bool(const char*, std::size_t)>& Sink);
  bool DownloadToFile(const std::string& URL, const std::string& Target, std::size_t MaxSize);
  // The lines of a version file; false (with LastError) when its first line names no version.
  bool ParseVersionFile(const std::string& Body);
  bool Cancelled() const { return FCancel.load(); }

  TDatabaseVersionList& FDBVersions;
  IMainThreadPoster& FPoster;
  std::string FTempFolder;
  bool FCanRun = false;
  std::string FBuildVersion = "1.0.0.0";
  std::string FVersionFileURL;
  std::string FURLPath;
  std::string FVersionOnServer;
  std::array<int, 4> FCurrent{};
  std::array<int, 4> FOnServer{};
  bool FJustDBUpdate = false;
  std::chrono::system_clock::time_point FLastSuccessfulCheck{};
  std::string FLastError;
  std::chrono::milliseconds FStartDelay = StartDelay;
  TClock FClock = [] { return std::chrono::steady_clock::now(); };
  TTransferLimits FLimits;
  // The sizes the version file announced, by database ID.
  std::map<std::string, std::size_t, std::less<>> FAnnouncedSizes;
  bool FIsTask = false;
  TStringList FProgress;

  std::thread FThread;
  std::atomic<bool> FCancel{false};
  std::atomic<bool> FRunning{false};
  std::mutex FMutex;  // guards FWake and the active transfer
  std::condition_variable FWake;
  TTransfer* FActiveTransfer = nullptr;
  // Cleared by the destructor before the thread is joined; posted outcomes check it.
  std::shared_ptr<std::atomic<bool>> FAlive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace fp
