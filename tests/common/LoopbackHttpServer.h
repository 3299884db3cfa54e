#pragma once
// A web server of this machine for the tests of the update check: python3 -m http.server serving
// a folder on a free loopback port, and plain loopback sockets (one that is closed, one that
// accepts and never answers) for the failures.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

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
} // namespace fp::test
