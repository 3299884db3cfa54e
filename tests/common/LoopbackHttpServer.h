#pragma once
// A web server of this machine for the tests of the update check: python3 -m http.server serving
// a folder on a free loopback port, plain loopback sockets (one that is closed, one that
// accepts and never answers) for the failures, and a server whose answers the test writes.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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

// A socket bound to a free loopback port; listening or not as asked.
class TLoopbackSocket {
public:
  explicit TLoopbackSocket(bool Listen) {
    FFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || (Listen && ::listen(FFd, 4) != 0))
      throw std::runtime_error("no loopback port");
    FPort = ntohs(address.sin_port);
  }
  ~TLoopbackSocket() { Close(); }
  void Close() {
    if (FFd >= 0)
      ::close(FFd);
    FFd = -1;
  }
  int Port() const { return FPort; }

private:
  int FFd = -1;
  int FPort = 0;
};

inline bool CanConnect(int Port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(Port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// python3 -m http.server serving Folder on a free loopback port, for the life of the object.
class THttpServer {
public:
  explicit THttpServer(const std::filesystem::path& Folder) {
    TLoopbackSocket probe(false);
    FPort = probe.Port();
    probe.Close();
    const std::string port = std::to_string(FPort);
    const std::string folder = Folder.string();
    FPid = ::fork();
    if (FPid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("python3", "python3", "-m", "http.server", port.c_str(), "--bind", "127.0.0.1", "--directory",
               folder.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Python starts slowly on a busy machine: wait up to half a minute for it to listen.
    for (int i = 0; i < 1200 && !CanConnect(FPort); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~THttpServer() {
    if (FPid > 0) {
      ::kill(FPid, SIGTERM);
      ::waitpid(FPid, nullptr, 0);
    }
  }
  std::string URL(const std::string& Path) const { return "http://127.0.0.1:" + std::to_string(FPort) + Path; }

private:
  pid_t FPid = -1;
  int FPort = 0;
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
