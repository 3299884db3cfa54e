#include "session/CVersionHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

#include "model/UCommonTypes.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCurlLibrary.h"
#include "session/CDatabaseVersionList.h"
#include "session/UVersionConstants.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

// A size the version file announces is taken up to this bound, whatever it says.
constexpr std::size_t MaxAnnouncedSize = std::size_t{2} * 1024 * 1024 * 1024;
// The line of the version file that announces the size of a database: "<ID>" + this + "=<bytes>".
constexpr std::string_view SizeSuffix = ".Size";

// A program version as the version file's first line gives it: up to four runs of digits,
// separated by points (or the other separators a hand-written file may use), nothing else.
bool IsVersionLine(std::string_view Line) {
  int runs = 0;
  bool inRun = false;
  for (const char c : Line) {
    if (c >= '0' && c <= '9') {
      if (!inRun)
        ++runs;
      inRun = true;
    } else if (c == '.' || c == ',' || c == '-' || c == '_' || c == ' ') {
      inRun = false;
    } else {
      return false;
    }
  }
  return runs >= 1 && runs <= 4;
}

// Used only once the library is loaded (the handles come from it).
struct TCurlFree {
  void operator()(char* P) const { CurlLibrary()->Free(P); }
  void operator()(CURLU* P) const { CurlLibrary()->UrlCleanup(P); }
  void operator()(CURL* P) const { CurlLibrary()->EasyCleanup(P); }
  void operator()(curl_slist* P) const { CurlLibrary()->SlistFreeAll(P); }
};

// Plain HTTP only to this machine; every other server over https (whose certificate libcurl
// checks). An empty text when the address may be used, else why not.
std::string CheckAddress(const TCurlLibrary& Curl, const std::string& URL) {
  std::unique_ptr<CURLU, TCurlFree> url(Curl.Url());
  if (!url || Curl.UrlSet(url.get(), CURLUPART_URL, URL.c_str(), 0) != CURLUE_OK)
    return TrFormat("The update address \"%s\" is not valid.", {URL});
  char* rawScheme = nullptr;
  char* rawHost = nullptr;
  Curl.UrlGet(url.get(), CURLUPART_SCHEME, &rawScheme, 0);
  Curl.UrlGet(url.get(), CURLUPART_HOST, &rawHost, 0);
  const std::unique_ptr<char, TCurlFree> scheme(rawScheme);
  const std::unique_ptr<char, TCurlFree> host(rawHost);
  const std::string s = scheme ? LowerCase(scheme.get()) : "";
  const std::string h = host ? LowerCase(host.get()) : "";
  if (s == "https")
    return {};
  if (s == "http" && (h == "127.0.0.1" || h == "localhost" || h == "[::1]"))
    return {};
  return TrFormat("The update address \"%s\" is not a secure (https) one.", {URL});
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

// What the transfer hands its body to: the caller's sink, behind the bound of the body's size.
struct TBoundedSink {
  const std::function<bool(const char*, std::size_t)>& Sink;
  std::size_t MaxSize;
  std::size_t Received = 0;
  bool TooLarge = false;
};

std::size_t WriteToSink(char* Data, std::size_t Size, std::size_t Count, void* User) {
  auto& bounded = *static_cast<TBoundedSink*>(User);
  const std::size_t bytes = Size * Count;
  // Refused before a byte beyond the bound reaches the sink (or the disk).
  if (bytes > bounded.MaxSize - bounded.Received) {
    bounded.TooLarge = true;
    return 0;
  }
  bounded.Received += bytes;
  return bounded.Sink(Data, bytes) ? bytes : 0;
}

// The body of a download, written into the temporary folder. Where the file system allows it
// the file has no name until it is complete, so that a download cut short by the end of the
// program leaves nothing behind; else it has its final name from the start.
class TDownloadFile {
public:
  TDownloadFile(const std::string& Folder, std::string Target) : FTarget(std::move(Target)) {
    FFd = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    FAnonymous = FFd >= 0;
    if (!FAnonymous)
      FFd = ::open(FTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  ~TDownloadFile() {
    if (FFd >= 0)
      ::close(FFd);
    if (!FKept && !FAnonymous)
      ::unlink(FTarget.c_str());
  }
  TDownloadFile(const TDownloadFile&) = delete;
  TDownloadFile& operator=(const TDownloadFile&) = delete;

  bool Opened() const { return FFd >= 0; }
  bool Write(const char* Data, std::size_t Size) {
    while (Size > 0) {
      const ssize_t n = ::write(FFd, Data, Size);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return false;
      Data += n;
      Size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // Gives the complete file its name; false when that fails (the file is gone then).
  bool Keep() {
    bool named = true;
    if (FAnonymous) {
      const std::string self = "/proc/self/fd/" + std::to_string(FFd);
      named = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    named = ::close(FFd) == 0 && named;
    FFd = -1;
    FKept = named;
    if (!named && !FAnonymous)
      ::unlink(FTarget.c_str());
    return named;
  }

private:
  std::string FTarget;
  int FFd = -1;
  bool FAnonymous = false;
  bool FKept = false;
};

} // namespace

struct TVersionHandler::TTransfer {
  CURLM* Multi = nullptr;
};

TVersionHandler::TVersionHandler(TDatabaseVersionList& DBVersions, IMainThreadPoster& Poster, std::string TempFolder)
    : FDBVersions(DBVersions), FPoster(Poster), FTempFolder(std::move(TempFolder)) {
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

bool TVersionHandler::Get(const std::string& URL, std::size_t MaxSize,
                          const std::function<bool(const char*, std::size_t)>& Sink) {
  const TCurlLibrary* curl = CurlLibrary();
  if (curl == nullptr) {
    FLastError = tr("The connection cannot be set up.");
    return false;
  }
  if (std::string refused = CheckAddress(*curl, URL); !refused.empty()) {
    FLastError = refused;
    return false;
  }
  // curl's own words for a failure ("Operation too slow. Less than ...") say more than its code;
  // the buffer outlives the handle that writes into it.
  char details[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, TCurlFree> easy(curl->EasyInit());
  std::unique_ptr<curl_slist, TCurlFree> headers(curl->SlistAppend(nullptr, "Accept:"));
  headers.reset(curl->SlistAppend(headers.release(), "Cache-Control: no-store"));
  CURLM* multi = curl->MultiInit();
  if (!easy || !headers || multi == nullptr) {
    curl->MultiCleanup(multi);
    FLastError = tr("The connection cannot be set up.");
    return false;
  }
  const std::string agent = UserAgent();
  curl->EasySetopt(easy.get(), CURLOPT_URL, URL.c_str());
  curl->EasySetopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl->EasySetopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl->EasySetopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl->EasySetopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  curl->EasySetopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl->EasySetopt(easy.get(), CURLOPT_USERAGENT, agent.c_str());
  curl->EasySetopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  // The bounds of time (connecting, a pause, a crawl) are kept below on the handler's clock, not
  // by curl's own timers.
  // A body announced larger than the bound is refused before it begins.
  curl->EasySetopt(easy.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxSize));
  TBoundedSink bounded{Sink, MaxSize};
  curl->EasySetopt(easy.get(), CURLOPT_ERRORBUFFER, details);
  curl->EasySetopt(easy.get(), CURLOPT_WRITEFUNCTION, &WriteToSink);
  curl->EasySetopt(easy.get(), CURLOPT_WRITEDATA, &bounded);
  curl->MultiAddHandle(multi, easy.get());

  TTransfer transfer{multi};
  {
    std::lock_guard lock(FMutex);
    FActiveTransfer = &transfer;
  }
  int running = 1;
  CURLcode result = CURLE_OK;
  // The read time-out: a connection not made, or a pause without a byte of answer, longer than
  // ReadTimeout ends the transfer. The low-speed bound: once connected, a stretch of LowSpeedTime
  // in which fewer bytes than its share arrived ends it too (a server that sends a few bytes now
  // and then, never silent, never done). A stretch that passes both is judged a pause first.
  curl_off_t lastReceived = -1;
  auto lastProgress = FClock();
  auto stretchStart = lastProgress;
  curl_off_t stretchReceived = 0;
  bool stalled = false;
  bool crawled = false;
  while (running != 0 && !Cancelled()) {
    if (curl->MultiPerform(multi, &running) != CURLM_OK)
      break;
    if (running == 0)
      break;
    curl->MultiPoll(multi, nullptr, 0, 200, nullptr);
    curl_off_t connected = 0;
    curl_off_t body = 0;
    long headerBytes = 0;
    curl->EasyGetinfo(easy.get(), CURLINFO_CONNECT_TIME_T, &connected);
    curl->EasyGetinfo(easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &body);
    curl->EasyGetinfo(easy.get(), CURLINFO_HEADER_SIZE, &headerBytes);
    const bool isConnected = connected > 0 || headerBytes > 0 || body > 0;
    const curl_off_t received = isConnected ? body + headerBytes : -1;
    const auto now = FClock();
    if (received != lastReceived) {
      if (lastReceived < 0) {
        stretchStart = now;
        stretchReceived = received;
      }
      lastReceived = received;
      lastProgress = now;
    } else if (now - lastProgress >= FLimits.ReadTimeout) {
      stalled = true;
      break;
    }
    if (received >= 0 && now - stretchStart >= FLimits.LowSpeedTime) {
      if (received - stretchReceived < FLimits.LowSpeedBytesPerSecond * FLimits.LowSpeedTime.count()) {
        crawled = true;
        break;
      }
      stretchStart = now;
      stretchReceived = received;
    }
  }
  {
    std::lock_guard lock(FMutex);
    FActiveTransfer = nullptr;
  }
  int left = 0;
  bool finished = false;
  while (CURLMsg* message = curl->MultiInfoRead(multi, &left))
    if (message->msg == CURLMSG_DONE) {
      result = message->data.result;
      finished = true;
    }
  long status = 0;
  curl->EasyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  curl->MultiRemoveHandle(multi, easy.get());
  curl->MultiCleanup(multi);

  if (Cancelled()) {
    FLastError = tr("The check was cancelled.");
    return false;
  }
  if (bounded.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    FLastError = TrFormat("The server's answer for %s is larger than %s bytes.", {URL, std::to_string(MaxSize)});
    return false;
  }
  if (stalled) {
    FLastError = TrFormat("No answer from the server for %s ms (%s).", {std::to_string(FLimits.ReadTimeout.count()), URL});
    return false;
  }
  if (crawled) {
    FLastError = TrFormat("The server's answer for %s is too slow: fewer than %s bytes a second over %s seconds.",
                          {URL, std::to_string(FLimits.LowSpeedBytesPerSecond),
                           std::to_string(FLimits.LowSpeedTime.count())});
    return false;
  }
  if (!finished || result != CURLE_OK) {
    // curl's own words say what went wrong on the way ("Couldn't connect to server").
    FLastError = TrFormat("The transfer of %s failed (%s).",
                          {URL, !finished         ? std::string_view("transfer not completed")
                                : details[0] != 0 ? std::string_view(details)
                                                  : std::string_view(curl->EasyStrerror(result))});
    return false;
  }
  if (status < 200 || status > 299) {
    FLastError = TrFormat("The server answered %s with HTTP status %s.", {URL, std::to_string(status)});
    return false;
  }
  return true;
}

bool TVersionHandler::ParseVersionFile(const std::string& Body) {
  // A version file is text: a NUL is no part of one.
  if (Body.find('\0') != std::string::npos) {
    FLastError = TrFormat("The version file %s is no text.", {FVersionFileURL});
    return false;
  }
  TStringList lines;
  lines.SetText(Body);
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (std::string trimmed = Trim(line); !trimmed.empty())
      kept.push_back(std::move(trimmed));
  if (kept.empty() || !IsVersionLine(kept.front())) {
    FLastError = kept.empty() ? TrFormat("The version file %s names no program version: it is empty.", {FVersionFileURL})
                              : TrFormat("The version file %s names no program version: its first line is \"%s\".",
                                         {FVersionFileURL, kept.front().substr(0, 40)});
    return false;
  }
  FVersionOnServer = kept.front();
  FAnnouncedSizes.clear();
  for (std::size_t i = 1; i < kept.size(); ++i) {
    const std::string& line = kept[i];
    const std::size_t equals = line.find('=');
    const std::string name = Trim(line.substr(0, equals == std::string::npos ? 0 : equals));
    if (equals != std::string::npos && EndsText(SizeSuffix, name)) {
      const std::optional<std::int64_t> size = TryStrToInt64(Trim(line.substr(equals + 1)));
      if (size && *size >= 0)
        FAnnouncedSizes[LowerCase(name.substr(0, name.size() - SizeSuffix.size()))] =
            static_cast<std::size_t>(std::min<std::int64_t>(*size, static_cast<std::int64_t>(MaxAnnouncedSize)));
      continue;
    }
    FDBVersions.SetServerVersion(line);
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
  const bool fetched = Get(FVersionFileURL, FLimits.MaxVersionFileSize, [&body](const char* Data, std::size_t Size) {
    body.append(Data, Size);
    return true;
  });
  if (!fetched) {
    AddProgress("Exception calling server");
    return TNewVersionResult::nvrError;
  }
  AddProgress("Version file downloaded");
  AddProgress("Checking for new version");
  // A file that names no version is no answer to the check: it failed, whatever else it holds.
  if (!ParseVersionFile(body)) {
    AddProgress("Error parsing version info");
    return TNewVersionResult::nvrError;
  }
  FLastSuccessfulCheck = std::chrono::system_clock::now();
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

bool TVersionHandler::DownloadToFile(const std::string& URL, const std::string& Target, std::size_t MaxSize) {
  TDownloadFile file(FTempFolder, Target);
  if (!file.Opened()) {
    FLastError = TrFormat("The download cannot be written to %s.", {Target});
    return false;
  }
  bool written = true;
  const bool fetched = Get(URL, MaxSize, [&file, &written](const char* Data, std::size_t Size) {
    written = file.Write(Data, Size);
    return written;
  });
  if (!fetched) {
    if (!written)
      FLastError = TrFormat("The download cannot be written to %s.", {Target});
    return false;
  }
  if (!file.Keep()) {
    FLastError = TrFormat("The download cannot be written to %s.", {Target});
    return false;
  }
  return true;
}

bool TVersionHandler::LoadDBFiles() {
  std::string failure;
  const std::string folder = EndsText("/", FURLPath) ? FURLPath : FURLPath + "/";
  for (int i = 0; i < FDBVersions.Count() && !Cancelled() && failure.empty(); ++i) {
    TDatabaseVersion& item = FDBVersions.Items(i);
    if (!item.NewDatabase())
      continue;
    const auto announced = FAnnouncedSizes.find(LowerCase(item.ID));
    // No database is larger than the ceiling: an announcement above it is refused before a byte
    // is fetched, since the download could only fail after filling the temporary folder.
    if (announced != FAnnouncedSizes.end() && announced->second > FLimits.MaxDatabaseSize) {
      failure = TrFormat("The version file announces %s bytes for %s, more than any database can be (%s bytes).",
                         {std::to_string(announced->second), item.ID, std::to_string(FLimits.MaxDatabaseSize)});
      break;
    }
    const std::size_t maxSize = announced != FAnnouncedSizes.end() ? announced->second : FLimits.MaxDatabaseSize;
    const std::string target = (fs::path(FTempFolder) / FreshGuid()).string();
    if (!DownloadToFile(folder + fs::path(item.ProgramFileName).filename().string(), target, maxSize)) {
      failure = FLastError;
      break;
    }
    // Only a database of the announced size that opens with its password and carries the
    // version the server named may wait for installation.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(target, ec);
    if (announced != FAnnouncedSizes.end() && (ec || size != announced->second)) {
      failure = TrFormat("The download of %s is %s bytes; the version file announced %s.",
                         {item.ID, std::to_string(size), std::to_string(announced->second)});
    } else {
      int version = -1;
      try {
        version = ReadDatabaseVersion(target, item.Password);
      } catch (const std::exception&) {
        version = -1;
      }
      if (version != item.ServerVersion)
        failure = TrFormat("The download of %s is not database version %s.", {item.ID, std::to_string(item.ServerVersion)});
    }
    if (failure.empty())
      item.UpdateFile = target;
    else
      fs::remove(target, ec);
  }
  FLastError = failure;
  return failure.empty() && !Cancelled();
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
      CurlLibrary()->MultiWakeup(FActiveTransfer->Multi);
  }
  if (FThread.joinable())
    FThread.join();
}

} // namespace fp
