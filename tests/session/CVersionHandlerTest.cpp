#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/LoopbackHttpServer.h"
#include "common/TestSupport.h"
#include "session/CDatabaseVersionList.h"
#include "session/CVersionHandler.h"
#include "SessionTestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* Password = "update-test-key";

using test::THttpServer;
using test::TLoopbackSocket;

// The main thread's queue: the handler posts, the test thread runs the calls.
class TQueuePoster final : public IMainThreadPoster {
public:
  void Post(std::function<void()> Call) override {
    {
      std::lock_guard lock(FMutex);
      FCalls.push_back(std::move(Call));
    }
    FPosted.notify_all();
  }
  // Runs posted calls on this thread until Done holds or Timeout passes.
  void RunUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout) {
    const auto end = std::chrono::steady_clock::now() + Timeout;
    while (!Done() && std::chrono::steady_clock::now() < end) {
      std::function<void()> call;
      {
        std::unique_lock lock(FMutex);
        if (!FPosted.wait_until(lock, end, [this] { return !FCalls.empty(); }))
          break;
        call = std::move(FCalls.front());
        FCalls.pop_front();
      }
      call();
    }
  }
  // Runs whatever was posted so far.
  void RunPending() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard lock(FMutex);
      calls.swap(FCalls);
    }
    for (auto& call : calls)
      call();
  }

private:
  std::mutex FMutex;
  std::condition_variable FPosted;
  std::deque<std::function<void()>> FCalls;
};

// A program whose ACPerformance database is version 12, a server folder, and the events that
// arrived with the thread they arrived on.
class VersionHandlerTest : public testing::Test {
protected:
  VersionHandlerTest() {
    test::MakeDatabase(folders.Program / "PerformanceDB.db3", 12, Password);
    fs::create_directories(served);
    fs::create_directories(temp);
    versions = std::make_unique<TDatabaseVersionList>(folders.Program.string(), folders.Data.string(),
                                                      (folders.Config / "Frostplanner2.ini").string(),
                                                      TDatabasePasswords{Password, ""});
  }

  // A handler of build 2.1.3.281 whose addresses lead to the test's server (started on first use).
  std::unique_ptr<TVersionHandler> MakeHandler() {
    auto handler = MakeOfflineHandler();
    if (!server)
      server = std::make_unique<THttpServer>(test::TServeFolder{site.Path()});
    handler->SetVersionFileURL(server->URL("/Frostplanner2/Frostplanner2.version"));
    handler->SetURLPath(server->URL("/Frostplanner2"));
    return handler;
  }

  // A handler whose caller sets the addresses.
  std::unique_ptr<TVersionHandler> MakeOfflineHandler() {
    auto handler = std::make_unique<TVersionHandler>(*versions, poster, temp.string());
    handler->SetBuildVersion("2.1.3.281");
    handler->SetStartDelay(10ms);
    for (auto [event, name] : {std::pair{&TVersionHandler::OnError, "OnError"},
                               std::pair{&TVersionHandler::OnNewVersion, "OnNewVersion"},
                               std::pair{&TVersionHandler::OnNewDatabase, "OnNewDatabase"},
                               std::pair{&TVersionHandler::OnNoUpdates, "OnNoUpdates"},
                               std::pair{&TVersionHandler::OnVersionCheckFailed, "OnVersionCheckFailed"}})
      (*handler).*event = [this, name = std::string(name)](TVersionHandler&) {
        events.push_back(name);
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
      };
    handler->OnProgress = [this](TVersionHandler&, const std::string& Text) { progress = Text; };
    return handler;
  }

  void ServeVersionFile(const std::string& Text) { test::WriteFileBytes(served / "Frostplanner2.version", Text); }

  // Runs a background check to its end (the progress report comes last).
  void RunCheck(TVersionHandler& Handler) {
    Handler.CheckVersionAsTask();
    poster.RunUntil([this] { return !progress.empty(); }, 10s);
  }

  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp))
      names.push_back(entry.path().filename().string());
    return names;
  }

  test::TUserFolders folders;
  test::TempDir site;
  fs::path served = site / "Frostplanner2";
  fs::path temp = site / "tmp";
  std::unique_ptr<THttpServer> server;
  std::unique_ptr<TDatabaseVersionList> versions;
  TQueuePoster poster;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> events;
  bool onMainThread = true;
  std::string progress;
};

TEST_F(VersionHandlerTest, VersionFileDecidesWhetherANewerProgramExists) {
  struct TCase {
    std::string File;
    TNewVersionResult Result;
  };
  const std::vector<TCase> cases{
      {"2.1.4.10\nACPerformance=14\n", TNewVersionResult::nvrTrue},
      {"2.2", TNewVersionResult::nvrTrue},
      {"\n  2.1.3.282  \r\n\n", TNewVersionResult::nvrTrue},
      {"2.1.3.281", TNewVersionResult::nvrFalse},
      {"2.1.3.280\nACPerformance=14", TNewVersionResult::nvrFalse},
      {"2.0.9.999", TNewVersionResult::nvrFalse},
      {"", TNewVersionResult::nvrFalse},
      {" \n \n", TNewVersionResult::nvrFalse},
  };
  for (const TCase& c : cases) {
    ServeVersionFile(c.File);
    auto handler = MakeHandler();
    EXPECT_EQ(handler->NewVersion(), c.Result) << c.File;
  }
  EXPECT_EQ(versions->Find("ACPerformance")->ServerVersion, 14);
}

TEST_F(VersionHandlerTest, NewerProgramIsReportedOnTheMainThread) {
  ServeVersionFile("2.1.4.10\nACPerformance=14\n");
  auto handler = MakeHandler();
  RunCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnNewVersion"});
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(handler->VersionOnServer(), "2.1.4.10");
  EXPECT_FALSE(handler->JustDBUpdate());
  EXPECT_EQ(versions->Find("ACPerformance")->ServerVersion, 14);
  EXPECT_EQ(versions->Find("ACPerformance")->UpdateFile, "");
  EXPECT_TRUE(TempFiles().empty());  // no installer is fetched
  EXPECT_NE(progress.find("Calling server\nVersion file downloaded"), std::string::npos);
}

TEST_F(VersionHandlerTest, NewerDatabaseIsDownloadedAndCheckedBeforeItCounts) {
  ServeVersionFile("2.1.3.281\nACPerformance=14\n");
  test::MakeDatabase(served / "PerformanceDB.db3", 14, Password);
  auto handler = MakeHandler();
  RunCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnNewDatabase"});
  EXPECT_TRUE(onMainThread);
  EXPECT_TRUE(handler->JustDBUpdate());
  const std::string update = versions->Find("ACPerformance")->UpdateFile;
  ASSERT_FALSE(update.empty());
  EXPECT_EQ(fs::path(update).parent_path(), temp);
  EXPECT_EQ(fs::path(update).filename().string().size(), 32U);
  EXPECT_EQ(ReadDatabaseVersion(update, Password), 14);
}

TEST_F(VersionHandlerTest, UnsoundDownloadIsRefusedAndReported) {
  struct TCase {
    std::string Name;
    std::function<void()> Serve;
  };
  const std::vector<TCase> cases{
      {"older", [&] { test::MakeDatabase(served / "PerformanceDB.db3", 13, Password); }},
      {"other key", [&] { test::MakeDatabase(served / "PerformanceDB.db3", 14, "another key"); }},
      {"html", [&] { test::WriteFileBytes(served / "PerformanceDB.db3", "<html>Not here</html>"); }},
      {"missing", [] {}},
  };
  for (const TCase& c : cases) {
    fs::remove(served / "PerformanceDB.db3");
    c.Serve();
    ServeVersionFile("2.1.3.281\nACPerformance=14\n");
    events.clear();
    progress.clear();
    auto handler = MakeHandler();
    RunCheck(*handler);
    EXPECT_EQ(events, std::vector<std::string>{"OnError"}) << c.Name;
    EXPECT_FALSE(handler->LastError().empty()) << c.Name;
    EXPECT_EQ(versions->Find("ACPerformance")->UpdateFile, "") << c.Name;
    EXPECT_TRUE(TempFiles().empty()) << c.Name;
  }
}

TEST_F(VersionHandlerTest, NothingNewGivesNoUpdates) {
  ServeVersionFile("");
  auto handler = MakeHandler();
  RunCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnNoUpdates"});
  EXPECT_NE(progress.find("Error parsing version info"), std::string::npos);
}

TEST_F(VersionHandlerTest, FailedCheckRaisesOnlyTheFailure) {
  auto missing = MakeHandler();  // no version file: 404
  RunCheck(*missing);
  EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"});
  EXPECT_NE(missing->LastError().find("404"), std::string::npos);
  EXPECT_NE(progress.find("Exception calling server"), std::string::npos);

  events.clear();
  progress.clear();
  TLoopbackSocket unused(false);
  const int port = unused.Port();
  unused.Close();
  auto down = MakeHandler();
  down->SetVersionFileURL("http://127.0.0.1:" + std::to_string(port) + "/Frostplanner2.version");
  RunCheck(*down);
  EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"});
  EXPECT_TRUE(onMainThread);
}

TEST_F(VersionHandlerTest, OnlyLoopbackMayBePlainHttp) {
  auto handler = MakeOfflineHandler();
  for (const char* url : {"http://update.example.com/Frostplanner2.version", "ftp://127.0.0.1/x", "not an address"}) {
    handler->SetVersionFileURL(url);
    EXPECT_EQ(handler->NewVersion(), TNewVersionResult::nvrError) << url;
    EXPECT_FALSE(handler->LastError().empty()) << url;
  }
  EXPECT_NE(handler->LastError().find("not an address"), std::string::npos);
}

TEST_F(VersionHandlerTest, DestroyingDuringTheWaitReturnsPromptlyWithoutLaterCallbacks) {
  auto handler = MakeOfflineHandler();
  handler->SetVersionFileURL("http://127.0.0.1:9/Frostplanner2.version");
  handler->SetStartDelay(TVersionHandler::StartDelay);
  handler->CheckVersionAsTask();
  EXPECT_TRUE(handler->TaskRunning());
  // The end joins the check's thread: nothing it could still post is missed below.
  const auto start = std::chrono::steady_clock::now();
  handler.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, TVersionHandler::StartDelay / 2);
  poster.RunPending();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(progress.empty());
}

TEST_F(VersionHandlerTest, DestroyingDuringAStalledTransferCancelsIt) {
  TLoopbackSocket stalled(true);  // accepts connections, never answers
  auto handler = MakeOfflineHandler();
  handler->SetVersionFileURL("http://127.0.0.1:" + std::to_string(stalled.Port()) + "/Frostplanner2.version");
  handler->CheckVersionAsTask();
  ASSERT_TRUE(stalled.AcceptClient(10s)) << "the check connects";
  const auto start = std::chrono::steady_clock::now();
  handler.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  poster.RunPending();
  EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace fp
