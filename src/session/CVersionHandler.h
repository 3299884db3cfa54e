#pragma once
// The update check: asks the update server for its version file, compares the program version
// and the database versions it names with ours, and downloads newer databases into the
// temporary folder, where the next start installs them. It runs on a thread of its own after a
// short wait; its outcomes reach the main thread through a poster that the application's event
// loop (or a test) drains. Destroying the handler cancels a transfer in progress and waits for
// the thread, so no outcome arrives afterwards.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "properties/CStringList.h"

namespace fp {

class TDatabaseVersionList;

enum class TNewVersionResult { nvrTrue, nvrFalse, nvrError };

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
  // Connecting, and any pause of a transfer, longer than this fails it.
  static constexpr std::chrono::milliseconds ReadTimeout{2000};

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
  // GETs URL into Sink; false (with LastError) on any failure, a non-2xx answer or cancellation.
  bool Get(const std::string& URL, const std::function<bool(const char*, std::size_t)>& Sink);
  bool DownloadToFile(const std::string& URL, const std::string& Target);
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
