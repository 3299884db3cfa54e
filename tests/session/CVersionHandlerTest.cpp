#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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
#include "properties/UText.h"
#include "SessionTestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* Password = "update-test-key";

using test::THttpServer;
using test::TLoopbackSocket;
using test::TScriptedHttpServer;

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

  // A handler whose caller sets the addresses. Its clock stands still: no bound of time ends a
  // transfer, so that a busy machine, which holds up the test's server now and then, cannot end
  // one either; the tests of the bounds give it a clock that moves.
  std::unique_ptr<TVersionHandler> MakeOfflineHandler() {
    auto handler = std::make_unique<TVersionHandler>(*versions, poster, temp.string());
    handler->SetClock([] { return std::chrono::steady_clock::time_point(); });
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
      {"2.1.3.281\nACPerformance.Size=1024\n", TNewVersionResult::nvrFalse},
      // No version named: the check failed, it did not find the program up to date.
      {"", TNewVersionResult::nvrError},
      {" \n \n", TNewVersionResult::nvrError},
      {"<html><body>Service unavailable</body></html>", TNewVersionResult::nvrError},
      {"ACPerformance=14\n2.1.4.10", TNewVersionResult::nvrError},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), TNewVersionResult::nvrError},
      {std::string("2.1.4.10\n\0garbage", 18), TNewVersionResult::nvrError},
      {"2.1.4.10.7", TNewVersionResult::nvrError},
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
  ServeVersionFile("2.1.3.281\nACPerformance=12\n");
  auto handler = MakeHandler();
  RunCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnNoUpdates"});
}

TEST_F(VersionHandlerTest, AnEmptyOrGarbageVersionFileFailsTheCheck) {
  for (const std::string& file : {std::string(), std::string("<html>Moved</html>\n"), std::string("\xff\xfe\x01", 3)}) {
    events.clear();
    progress.clear();
    ServeVersionFile(file);
    auto handler = MakeHandler();
    RunCheck(*handler);
    EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"}) << file;
    EXPECT_NE(progress.find("Error parsing version info"), std::string::npos) << file;
    EXPECT_NE(handler->LastError().find("version file"), std::string::npos) << handler->LastError();
  }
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

// ---- what a server may send ----

constexpr std::uint64_t OneGigabyte = std::uint64_t{1} << 30;

// Answers with a body of Length zero bytes (announced when Announce) until the client hangs up;
// counts what it sent.
TScriptedHttpServer::TAnswer Flood(std::uint64_t Length, bool Announce, std::atomic<std::uint64_t>& Sent) {
  return [Length, Announce, &Sent](const std::string&, int Fd, const std::atomic<bool>& Stop) {
    if (!TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(Announce ? std::optional(Length) : std::nullopt)))
      return;
    const std::string block(64 * 1024, '\0');
    for (std::uint64_t sent = 0; sent < Length && !Stop; sent += block.size()) {
      if (!TScriptedHttpServer::Send(Fd, block))
        return;
      Sent += block.size();
    }
  };
}

// The time of a server that drips: 50 ms pass with every two bytes it sends, and no other time,
// however long the machine holds the server or the handler up.
class TDripClock {
public:
  std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::time_point() + 50ms * FDrops.load(); }
  void Drop() { ++FDrops; }

private:
  std::atomic<long> FDrops{0};
};

// Two bytes a drop of the clock: never silent, never done. It goes on until the handler hangs up.
void Drip(int Fd, const std::atomic<bool>& Stop, TDripClock& Clock) {
  if (!TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head()))
    return;
  while (!Stop && TScriptedHttpServer::Send(Fd, "2.")) {
    Clock.Drop();
    pollfd hungUp{Fd, POLLRDHUP, 0};
    if (::poll(&hungUp, 1, 5) > 0)
      return;
  }
}

// Small bounds, so that a test need not move a ceiling's worth of bytes or wait ten seconds.
TTransferLimits TestLimits() {
  TTransferLimits limits;
  limits.ReadTimeout = 300ms;
  limits.LowSpeedBytesPerSecond = 1000;
  limits.LowSpeedTime = 1s;
  limits.MaxDatabaseSize = 1 << 20;
  return limits;
}

class VersionHandlerServerTest : public VersionHandlerTest {
protected:
  // A handler whose version file and databases come from Server.
  std::unique_ptr<TVersionHandler> HandlerOf(TScriptedHttpServer& Server) {
    auto handler = MakeOfflineHandler();
    handler->SetVersionFileURL(Server.URL("/Frostplanner2/Frostplanner2.version"));
    handler->SetURLPath(Server.URL("/Frostplanner2"));
    handler->SetTransferLimits(TestLimits());
    return handler;
  }
  // Runs a background check to its end (the progress report comes last), at most 30 s.
  void RunBoundedCheck(TVersionHandler& Handler) {
    Handler.CheckVersionAsTask();
    poster.RunUntil([this] { return !progress.empty(); }, 30s);
    ASSERT_FALSE(progress.empty()) << "the check is still running after 30 s";
  }
};

TEST_F(VersionHandlerServerTest, AVersionFileLargerThanAnyIsRefusedAsItPassesTheBound) {
  for (const bool announce : {false, true}) {
    events.clear();
    progress.clear();
    std::atomic<std::uint64_t> sent{0};
    TScriptedHttpServer server(Flood(OneGigabyte, announce, sent));
    auto handler = HandlerOf(server);
    RunBoundedCheck(*handler);
    EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"}) << announce;
    EXPECT_NE(handler->LastError().find("larger than"), std::string::npos) << handler->LastError();
    EXPECT_LT(sent.load(), OneGigabyte / 16) << "the transfer stopped at the bound, not at the end";
  }
}

TEST_F(VersionHandlerServerTest, ADatabaseLargerThanAnnouncedOrThanTheCeilingIsRefusedAndLeavesNothing) {
  struct TCase {
    std::string VersionFile;
    bool AnnounceLength;
    const char* Why;
  };
  const TCase cases[] = {
      {"2.1.3.281\nACPerformance=14\nACPerformance.Size=65536\n", false, "larger than the version file announced"},
      {"2.1.3.281\nACPerformance=14\n", false, "no size announced: larger than the ceiling"},
      {"2.1.3.281\nACPerformance=14\n", true, "a length above the ceiling, refused before the body"},
  };
  for (const TCase& c : cases) {
    events.clear();
    progress.clear();
    std::atomic<std::uint64_t> sent{0};
    const TScriptedHttpServer::TAnswer flood = Flood(OneGigabyte, c.AnnounceLength, sent);
    TScriptedHttpServer server([&](const std::string& Path, int Fd, const std::atomic<bool>& Stop) {
      if (Path.ends_with(".version"))
        TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(c.VersionFile.size()) + c.VersionFile);
      else
        flood(Path, Fd, Stop);
    });
    auto handler = HandlerOf(server);
    RunBoundedCheck(*handler);
    EXPECT_EQ(events, std::vector<std::string>{"OnError"}) << c.Why;
    EXPECT_NE(handler->LastError().find("larger than"), std::string::npos) << c.Why << ": " << handler->LastError();
    EXPECT_LT(sent.load(), OneGigabyte / 16) << c.Why;
    EXPECT_EQ(versions->Find("ACPerformance")->UpdateFile, "") << c.Why;
    EXPECT_TRUE(TempFiles().empty()) << c.Why;
  }
}

TEST_F(VersionHandlerServerTest, ADatabaseOfTheAnnouncedSizeIsTakenAndOneOfAnotherSizeIsNot) {
  test::MakeDatabase(served / "PerformanceDB.db3", 14, Password);
  const std::string database = test::ReadFileBytes(served / "PerformanceDB.db3");
  for (const std::size_t announced : {database.size(), database.size() + 1}) {
    events.clear();
    progress.clear();
    versions->Find("ACPerformance")->UpdateFile.clear();
    const std::string versionFile =
        "2.1.3.281\nACPerformance=14\nacperformance.size=" + std::to_string(announced) + "\n";
    TScriptedHttpServer server([&](const std::string& Path, int Fd, const std::atomic<bool>&) {
      const std::string& body = Path.ends_with(".version") ? versionFile : database;
      TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(body.size()) + body);
    });
    auto handler = HandlerOf(server);
    RunBoundedCheck(*handler);
    if (announced == database.size()) {
      EXPECT_EQ(events, std::vector<std::string>{"OnNewDatabase"});
      EXPECT_FALSE(versions->Find("ACPerformance")->UpdateFile.empty());
      fs::remove(versions->Find("ACPerformance")->UpdateFile);
    } else {
      EXPECT_EQ(events, std::vector<std::string>{"OnError"});
      EXPECT_NE(handler->LastError().find("announced"), std::string::npos) << handler->LastError();
      EXPECT_TRUE(TempFiles().empty());
    }
  }
}

// A size no database can have is refused as the version file announces it: nothing is fetched
// into the temporary folder.
TEST_F(VersionHandlerServerTest, AnAnnouncedSizeAboveTheCeilingIsRefusedBeforeTheDownload) {
  const std::string versionFile =
      "2.1.3.281\nACPerformance=14\nACPerformance.Size=" + std::to_string(TestLimits().MaxDatabaseSize + 1) + "\n";
  std::atomic<std::uint64_t> sent{0};
  const TScriptedHttpServer::TAnswer flood = Flood(OneGigabyte, false, sent);
  TScriptedHttpServer server([&](const std::string& Path, int Fd, const std::atomic<bool>& Stop) {
    if (Path.ends_with(".version"))
      TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(versionFile.size()) + versionFile);
    else
      flood(Path, Fd, Stop);
  });
  auto handler = HandlerOf(server);
  RunBoundedCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnError"});
  EXPECT_EQ(handler->LastError(), "The version file announces 1048577 bytes for ACPerformance, more than any database "
                                  "can be (1048576 bytes).");
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/Frostplanner2/Frostplanner2.version"});
  EXPECT_EQ(sent.load(), 0u);
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(versions->Find("ACPerformance")->UpdateFile, "");
}

// Every bound on the handler's one clock, which here is the server's: forty bytes a second fail
// the low-speed bound, whatever holds either side up. The read time-out is an hour of that clock,
// so that no pause can be seen between two drips, however the machine interleaves the server's
// sends with the handler's reads and its looks at the clock.
TEST_F(VersionHandlerServerTest, ADrippingServerFailsTheCheck) {
  TTransferLimits limits = TestLimits();
  limits.ReadTimeout = std::chrono::hours(1);
  // The version file drips.
  {
    TDripClock clock;
    TScriptedHttpServer server(
        [&clock](const std::string&, int Fd, const std::atomic<bool>& Stop) { Drip(Fd, Stop, clock); });
    auto handler = HandlerOf(server);
    handler->SetTransferLimits(limits);
    handler->SetClock([&clock] { return clock.Now(); });
    RunBoundedCheck(*handler);
    EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"});
    EXPECT_NE(LowerCase(handler->LastError()).find("too slow"), std::string::npos) << handler->LastError();
  }
  // A database drips.
  events.clear();
  progress.clear();
  const std::string versionFile = "2.1.3.281\nACPerformance=14\n";
  TDripClock clock;
  TScriptedHttpServer server([&](const std::string& Path, int Fd, const std::atomic<bool>& Stop) {
    if (Path.ends_with(".version"))
      TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(versionFile.size()) + versionFile);
    else
      Drip(Fd, Stop, clock);
  });
  auto handler = HandlerOf(server);
  handler->SetTransferLimits(limits);
  handler->SetClock([&clock] { return clock.Now(); });
  RunBoundedCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnError"});
  EXPECT_NE(LowerCase(handler->LastError()).find("too slow"), std::string::npos) << handler->LastError();
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(VersionHandlerServerTest, AServerThatFallsSilentFailsTheCheckAfterTheReadTimeout) {
  TScriptedHttpServer server([](const std::string&, int Fd, const std::atomic<bool>& Stop) {
    TScriptedHttpServer::Send(Fd, "HTTP/1.1 200 OK\r\n");
    while (!Stop) {
      pollfd hungUp{Fd, POLLRDHUP, 0};
      if (::poll(&hungUp, 1, 20) > 0)
        return;
    }
  });
  auto handler = HandlerOf(server);
  // The real clock: both bounds are measured by it, and a silence that has passed the low-speed
  // bound too (the check's thread held up for a second) is judged a pause.
  handler->SetClock([] { return std::chrono::steady_clock::now(); });
  RunBoundedCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnVersionCheckFailed"});
  EXPECT_NE(handler->LastError().find("No answer from the server for 300 ms"), std::string::npos) << handler->LastError();
}

TEST_F(VersionHandlerServerTest, TheFirstDatabaseThatFailsEndsTheDownloads) {
  test::MakeDatabase(folders.Program / "FQ2SystemData.db3", 3, "");
  versions->GetLocalVersions();
  const std::string versionFile = "2.1.3.281\nACPerformance=14\nSystemData=4\n";
  TScriptedHttpServer server([&](const std::string& Path, int Fd, const std::atomic<bool>&) {
    const std::string body = Path.ends_with(".version") ? versionFile : std::string("<html>Not here</html>");
    TScriptedHttpServer::Send(Fd, TScriptedHttpServer::Head(body.size()) + body);
  });
  auto handler = HandlerOf(server);
  RunBoundedCheck(*handler);
  EXPECT_EQ(events, std::vector<std::string>{"OnError"});
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/Frostplanner2/Frostplanner2.version",
                                                         "/Frostplanner2/PerformanceDB.db3"}))
      << "the system data is not asked for after the line-component database failed";
  EXPECT_TRUE(TempFiles().empty());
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

// The wait is an hour: an end that waited for it, rather than ending it, would show as an hour
// against the minute allowed, which no busy machine makes of a prompt end.
TEST_F(VersionHandlerTest, DestroyingDuringTheWaitReturnsPromptlyWithoutLaterCallbacks) {
  auto handler = MakeOfflineHandler();
  handler->SetVersionFileURL("http://127.0.0.1:9/Frostplanner2.version");
  handler->SetStartDelay(std::chrono::hours(1));
  handler->CheckVersionAsTask();
  EXPECT_TRUE(handler->TaskRunning());
  // The end joins the check's thread: nothing it could still post is missed below.
  const auto start = std::chrono::steady_clock::now();
  handler.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
  poster.RunPending();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(progress.empty());
}

// The handler's clock stands still: no read time-out ends the stalled transfer, only the end's
// cancel can (the minute allowed is a bound against a hang, not a speed).
TEST_F(VersionHandlerTest, DestroyingDuringAStalledTransferCancelsIt) {
  TLoopbackSocket stalled(true);  // accepts connections, never answers
  auto handler = MakeOfflineHandler();
  handler->SetVersionFileURL("http://127.0.0.1:" + std::to_string(stalled.Port()) + "/Frostplanner2.version");
  handler->CheckVersionAsTask();
  ASSERT_TRUE(stalled.AcceptClient(60s)) << "the check connects";
  const auto start = std::chrono::steady_clock::now();
  handler.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
  poster.RunPending();
  EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace fp
