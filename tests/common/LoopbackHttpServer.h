#pragma once
// Web servers of this machine for the tests of the update check and the catalogue look-up: a
// server inside the test program on a free loopback port (serving a folder, answering one page,
// or accepting and never answering), and plain loopback sockets for a port that is closed or one
// that accepts and stays silent. Nothing starts another process, so a server is ready the moment
// it is made.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A server of the test's own on a free loopback port: it takes one connection after the other,
// reads the request and lets the test's answer write whatever it wants (a body larger than any
// bound, a few bytes now and then, nothing at all). The answer gets the request's path and
// should end when a write fails (the client hung up) or Stop is set; the server's end sets Stop.
class TScriptedHttpServer {
public:
  using TAnswer = std::function<void(const std::string& Path, int Fd, const std::atomic<bool>& Stop)>;

  explicit TScriptedHttpServer(TAnswer Answer) : FAnswer(std::move(Answer)) {
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(FListen, 8) != 0)
      throw std::runtime_error("no loopback port");
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  ~TScriptedHttpServer() {
    FStop = true;
    FThread.join();
    ::close(FListen);
  }
  TScriptedHttpServer(const TScriptedHttpServer&) = delete;
  TScriptedHttpServer& operator=(const TScriptedHttpServer&) = delete;

  std::string URL(const std::string& Path) const { return "http://127.0.0.1:" + std::to_string(FPort) + Path; }
  // The paths asked for, in order.
  std::vector<std::string> Requests() {
    std::lock_guard lock(FMutex);
    return FRequests;
  }

  // Writes all of Data; false when the client is gone.
  static bool Send(int Fd, std::string_view Data) {
    while (!Data.empty()) {
      const ssize_t n = ::send(Fd, Data.data(), Data.size(), MSG_NOSIGNAL);
      if (n <= 0)
        return false;
      Data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // The head of a 200 answer; without a length the body ends when the connection does.
  static std::string Head(std::optional<std::uint64_t> Length = std::nullopt) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n" +
           (Length ? "Content-Length: " + std::to_string(*Length) + "\r\n" : std::string()) + "\r\n";
  }

private:
  void Serve() {
    while (!FStop) {
      pollfd wait{FListen, POLLIN, 0};
      if (::poll(&wait, 1, 20) <= 0)
        continue;
      const int client = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0)
        continue;
      const std::string path = ReadRequestPath(client);
      {
        std::lock_guard lock(FMutex);
        FRequests.push_back(path);
      }
      FAnswer(path, client, FStop);
      ::close(client);
    }
  }
  std::string ReadRequestPath(int Fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !FStop) {
      pollfd wait{Fd, POLLIN, 0};
      if (::poll(&wait, 1, 20) <= 0)
        continue;
      const ssize_t n = ::recv(Fd, buffer, sizeof buffer, 0);
      if (n <= 0)
        break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t start = request.find(' ');
    const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
  }

  TAnswer FAnswer;
  int FListen = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::mutex FMutex;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

} // namespace fp::test
