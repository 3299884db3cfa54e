#include "session/CVersionHandler.h"

#include <curl/curl.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>

#include "model/UCommonTypes.h"
#include "properties/UText.h"
#include "session/CDatabaseVersionList.h"
#include "session/UVersionConstants.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

// A version file is a few lines; anything longer is not one.
constexpr std::size_t MaxVersionFileSize = 64 * 1024;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurlFree {
  void operator()(char* P) const { curl_free(P); }
  void operator()(CURLU* P) const { curl_url_cleanup(P); }
  void operator()(CURL* P) const { curl_easy_cleanup(P); }
  void operator()(curl_slist* P) const { curl_slist_free_all(P); }
};

// Plain HTTP only to this machine; every other server over https (whose certificate libcurl
// checks). An empty text when the address may be used, else why not.
std::string CheckAddress(const std::string& URL) {
  std::unique_ptr<CURLU, TCurlFree> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, URL.c_str(), 0) != CURLUE_OK)
    return "Not a valid address: \"" + URL + "\"";
  char* rawScheme = nullptr;
  char* rawHost = nullptr;
  curl_url_get(url.get(), CURLUPART_SCHEME, &rawScheme, 0);
  curl_url_get(url.get(), CURLUPART_HOST, &rawHost, 0);
  const std::unique_ptr<char, TCurlFree> scheme(rawScheme);
  const std::unique_ptr<char, TCurlFree> host(rawHost);
  const std::string s = scheme ? LowerCase(scheme.get()) : "";
  const std::string h = host ? LowerCase(host.get()) : "";
  if (s == "https")
    return {};
  if (s == "http" && (h == "127.0.0.1" || h == "localhost" || h == "[::1]"))
    return {};
  return "Only https is allowed for \"" + URL + "\"";
}

std::string FreshGuid() {
  std::random_device device;
  std::string result;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08X", static_cast<unsigned>(device()));
    result += part;
  }
  return result;
}

std::size_t WriteToSink(char* Data, std::size_t Size, std::size_t Count, void* User) {
  const auto& sink = *static_cast<const std::function<bool(const char*, std::size_t)>*>(User);
  return sink(Data, Size * Count) ? Size * Count : 0;
}

} // namespace

struct TVersionHandler::TTransfer {
  CURLM* Multi = nullptr;
};

TVersionHandler::TVersionHandler(TDatabaseVersionList& DBVersions, IMainThreadPoster& Poster, std::string TempFolder)
    : FDBVersions(DBVersions), FPoster(Poster), FTempFolder(std::move(TempFolder)) {
  InitCurlOnce();
  std::error_code ec;
  if (FTempFolder.empty())
    FTempFolder = fs::temp_directory_path(ec).string();
  FCanRun = !FTempFolder.empty() && fs::is_directory(FTempFolder, ec);
}

TVersionHandler::~TVersionHandler() {
  FAlive->store(false);
  TerminateTask();
}

std::string TVersionHandler::UserAgent() {
  return std::string(BuiltProductName) + "/" + std::string(BuiltFileVersion);
}

void TVersionHandler::AddProgress(const std::string& Text) {
  if (FIsTask)
    FProgress.Add(Text);
  else if (OnProgress)
    OnProgress(*this, Text);
}

bool TVersionHandler::Get(const std::string& URL, const std::function<bool(const char*, std::size_t)>& Sink) {
  if (std::string refused = CheckAddress(URL); !refused.empty()) {
    FLastError = refused;
    return false;
  }
  std::unique_ptr<CURL, TCurlFree> easy(curl_easy_init());
  std::unique_ptr<curl_slist, TCurlFree> headers(curl_slist_append(nullptr, "Accept:"));
  headers.reset(curl_slist_append(headers.release(), "Cache-Control: no-store"));
  CURLM* multi = curl_multi_init();
  if (!easy || !headers || multi == nullptr) {
    curl_multi_cleanup(multi);
    FLastError = "The HTTP client cannot be set up";
    return false;
  }
  const std::string agent = UserAgent();
  curl_easy_setopt(easy.get(), CURLOPT_URL, URL.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ReadTimeout.count()));
  // A transfer that stalls (below one byte per second) for the read time-out fails.
  curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME,
                   static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(ReadTimeout).count()));
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &WriteToSink);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, const_cast<void*>(static_cast<const void*>(&Sink)));
  curl_multi_add_handle(multi, easy.get());

  TTransfer transfer{multi};
  {
    std::lock_guard lock(FMutex);
    FActiveTransfer = &transfer;
  }
  int running = 1;
  CURLcode result = CURLE_OK;
  while (running != 0 && !Cancelled()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK)
      break;
    if (running != 0)
      curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  {
    std::lock_guard lock(FMutex);
    FActiveTransfer = nullptr;
  }
  int left = 0;
  bool finished = false;
  while (CURLMsg* message = curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE) {
      result = message->data.result;
      finished = true;
    }
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi, easy.get());
  curl_multi_cleanup(multi);

  if (Cancelled()) {
    FLastError = "The check was cancelled";
    return false;
  }
  if (!finished || result != CURLE_OK) {
    FLastError = URL + ": " + (finished ? curl_easy_strerror(result) : "transfer not completed");
    return false;
  }
  if (status < 200 || status > 299) {
    FLastError = URL + ": HTTP status " + std::to_string(status);
    return false;
  }
  return true;
}

TNewVersionResult TVersionHandler::NewVersion() {
  AddProgress("Setting up");
  FJustDBUpdate = false;
  FLastError.clear();
  ParseVersionString(FBuildVersion, FCurrent[0], FCurrent[1], FCurrent[2], FCurrent[3]);
  AddProgress("Calling server");
  std::string body;
  const bool fetched = Get(FVersionFileURL, [&body](const char* Data, std::size_t Size) {
    if (body.size() + Size > MaxVersionFileSize)
      return false;
    body.append(Data, Size);
    return true;
  });
  if (!fetched) {
    AddProgress("Exception calling server");
    return TNewVersionResult::nvrError;
  }
  AddProgress("Version file downloaded");
  FLastSuccessfulCheck = std::chrono::system_clock::now();
  TStringList lines;
  lines.SetText(body);
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (std::string trimmed = Trim(line); !trimmed.empty())
      kept.push_back(std::move(trimmed));
  AddProgress("Checking for new version");
  if (kept.empty()) {
    AddProgress("Error parsing version info");
    return TNewVersionResult::nvrFalse;
  }
  FVersionOnServer = kept.front();
  for (std::size_t i = 1; i < kept.size(); ++i)
    FDBVersions.SetServerVersion(kept[i]);
  AddProgress("Parsing version info");
  ParseVersionString(FVersionOnServer, FOnServer[0], FOnServer[1], FOnServer[2], FOnServer[3]);
  TNewVersionResult result = TNewVersionResult::nvrFalse;
  for (std::size_t i = 0; i < FCurrent.size(); ++i)
    if (FOnServer[i] != FCurrent[i]) {
      result = FOnServer[i] > FCurrent[i] ? TNewVersionResult::nvrTrue : TNewVersionResult::nvrFalse;
      break;
    }
  AddProgress("Checking DB");
  FJustDBUpdate = FDBVersions.DBUpdateAvailable() && result != TNewVersionResult::nvrTrue;
  AddProgress("Done");
  return result;
}

bool TVersionHandler::DownloadToFile(const std::string& URL, const std::string& Target) {
  bool ok = false;
  {
    std::ofstream file(Target, std::ios::binary | std::ios::trunc);
    if (!file) {
      FLastError = "Cannot create " + Target;
      return false;
    }
    ok = Get(URL, [&file](const char* Data, std::size_t Size) {
      file.write(Data, static_cast<std::streamsize>(Size));
      return static_cast<bool>(file);
    });
    file.close();
    ok = ok && !file.fail();
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(Target, ec);
  }
  return ok;
}

bool TVersionHandler::LoadDBFiles() {
  bool allLoaded = true;
  std::string failures;
  const std::string folder = EndsText("/", FURLPath) ? FURLPath : FURLPath + "/";
  for (int i = 0; i < FDBVersions.Count() && !Cancelled(); ++i) {
    TDatabaseVersion& item = FDBVersions.Items(i);
    if (!item.NewDatabase())
      continue;
    const std::string target = (fs::path(FTempFolder) / FreshGuid()).string();
    std::string failure;
    if (!DownloadToFile(folder + fs::path(item.ProgramFileName).filename().string(), target)) {
      failure = FLastError;
    } else {
      // Only a database that opens with its password and carries the version the server named
      // may wait for installation.
      int version = -1;
      try {
        version = ReadDatabaseVersion(target, item.Password);
      } catch (const std::exception&) {
        version = -1;
      }
      if (version != item.ServerVersion) {
        failure = item.ID + ": the download is not database version " + std::to_string(item.ServerVersion);
        std::error_code ec;
        fs::remove(target, ec);
      }
    }
    if (failure.empty()) {
      item.UpdateFile = target;
    } else {
      allLoaded = false;
      failures += (failures.empty() ? "" : "\n") + failure;
    }
  }
  FLastError = failures;
  return allLoaded && !Cancelled();
}

void TVersionHandler::Deliver(TNotifyEvent TVersionHandler::*Event) {
  if (!FIsTask) {
    if (this->*Event)
      (this->*Event)(*this);
    return;
  }
  FPoster.Post([this, alive = FAlive, Event] {
    if (alive->load() && this->*Event)
      (this->*Event)(*this);
  });
}

void TVersionHandler::RunTask() {
  struct TFinished {
    std::atomic<bool>& Running;
    ~TFinished() { Running = false; }
  } finished{FRunning};
  {
    std::unique_lock lock(FMutex);
    FWake.wait_for(lock, FStartDelay, [this] { return Cancelled(); });
  }
  if (Cancelled())
    return;
  try {
    const TNewVersionResult result = NewVersion();
    if (Cancelled())
      return;
    if (result == TNewVersionResult::nvrTrue) {
      Deliver(&TVersionHandler::OnNewVersion);
    } else if (result == TNewVersionResult::nvrError) {
      Deliver(&TVersionHandler::OnVersionCheckFailed);
    } else if (FJustDBUpdate) {
      const bool loaded = LoadDBFiles();
      if (Cancelled())
        return;
      Deliver(loaded ? &TVersionHandler::OnNewDatabase : &TVersionHandler::OnError);
    } else {
      Deliver(&TVersionHandler::OnNoUpdates);
    }
  } catch (const std::exception& E) {
    FLastError = E.what();
    Deliver(&TVersionHandler::OnError);
  }
  std::string progress;
  for (const std::string& line : FProgress)
    progress += (progress.empty() ? "" : "\n") + line;
  FPoster.Post([this, alive = FAlive, progress] {
    if (alive->load() && OnProgress)
      OnProgress(*this, progress);
  });
}

void TVersionHandler::CheckVersionAsTask() {
  FIsTask = true;
  if (!FCanRun || FRunning)
    return;
  if (FThread.joinable())
    FThread.join();
  FCancel = false;
  FRunning = true;
  FProgress.Clear();
  FThread = std::thread([this] { RunTask(); });
}

void TVersionHandler::TerminateTask() {
  {
    std::lock_guard lock(FMutex);
    FCancel = true;
    FWake.notify_all();
    if (FActiveTransfer != nullptr)
      curl_multi_wakeup(FActiveTransfer->Multi);
  }
  if (FThread.joinable())
    FThread.join();
}

} // namespace fp
