#pragma once
// Web servers of this machine for the tests of the update check and the catalogue look-up: a
// server inside the test program on a free loopback port (serving a folder, answering one page,
// or accepting and never answering), and plain loopback sockets for a port that is closed or one
// that accepts and stays silent. Nothing starts another process, so a server is ready the moment
// it is made.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fp::test {

// What a server serves: the files under a folder at their paths (404 for anything else) ...
struct TServeFolder {
  std::filesystem::path Folder;
};
// ... one page for every request, in which "{server}" stands for the server's own address ...
struct TServePage {
  std::string Body;
  int Status = 200;
};
// ... or nothing: it accepts connections and never answers.
struct TStall {};

// A web server on 127.0.0.1 and a free port, inside the test program, for the life of the object.
class THttpServer {
public:
  explicit THttpServer(TServeFolder Served);
  explicit THttpServer(TServePage Served);
  explicit THttpServer(TStall);
  ~THttpServer();
  THttpServer(const THttpServer&) = delete;
  THttpServer& operator=(const THttpServer&) = delete;

  int Port() const { return FPort; }
  // "http://127.0.0.1:<port>"
  std::string Address() const;
  // The address followed by Path ("/folder/file").
  std::string URL(const std::string& Path) const { return Address() + Path; }
  // The request lines received so far ("GET /x HTTP/1.1"), oldest first.
  std::vector<std::string> RequestLines() const;

private:
  struct TAnswer {
    int Status = 200;
    std::string Body;
  };
  using TAnswerer = std::function<TAnswer(const std::string& Path)>;

  void Start(TAnswerer Answerer);
  void Serve();
  void Answer(int Client);

  TAnswerer FAnswerer; // none: a stalled server
  int FListener = -1;
  int FWake[2] = {-1, -1};
  int FPort = 0;
  mutable std::mutex FMutex;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

// A socket bound to a free loopback port; listening or not as asked. Closed, its port is one
// where nothing listens.
class TLoopbackSocket {
public:
  explicit TLoopbackSocket(bool Listen);
  ~TLoopbackSocket();
  TLoopbackSocket(const TLoopbackSocket&) = delete;
  TLoopbackSocket& operator=(const TLoopbackSocket&) = delete;

  void Close();
  int Port() const { return FPort; }
  // Waits up to Timeout for a client to connect to the listening socket and keeps the
  // connection open, unanswered, until the socket closes; answers whether one came.
  bool AcceptClient(std::chrono::milliseconds Timeout);

private:
  int FFd = -1;
  int FPort = 0;
  std::vector<int> FClients;
};

} // namespace fp::test
