/*
 * Runs a small HTTP responder on its own thread for as long as the object lives. The constructor
 * binds and listens before it starts the thread, so the address is valid and connections can queue
 * as soon as it returns. The thread takes one client at a time, reads the request head, records
 * its first line and sends the page. The recorded lines are shared with the test's thread under a
 * mutex, and an atomic flag ends the loop on destruction.
 */
#pragma once
// A web server inside the test program, bound to 127.0.0.1 on a free port: it answers every
// request with one page, in which "{server}" stands for its own address (or, when told to stall,
// accepts and never answers), and remembers the request lines it received.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fp::test {

class LocalHttpServer {
public:
  explicit LocalHttpServer(std::string Body, int Status = 200, bool Stall = false)
      : FBody(std::move(Body)), FStatus(Status), FStall(Stall) {
    FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (FListener < 0)
      throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(FListener, 8) != 0 || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(FListener);
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The order matters: the flag ends the loop, the join waits for the thread's last use of the
    // listener, and only then is it closed.
    FStop = true;
    FThread.join();
    ::close(FListener);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return FPort; }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(FPort); }
  std::vector<std::string> RequestLines() const {
    std::lock_guard lock(FMutex);
    return FRequests;
  }

private:
  void Serve() {
    std::vector<int> held;
    while (!FStop) {
      pollfd ready{FListener, POLLIN, 0};
      // The 50 ms timeout lets an idle loop notice FStop; a blocking accept would hang the
      // destructor's join.
      if (::poll(&ready, 1, 50) <= 0)
        continue;
      const int client = ::accept(FListener, nullptr, nullptr);
      if (client < 0)
        continue;
      if (FStall) {
        // Kept open until shutdown, so the client waits instead of seeing a close; its request is
        // never read or recorded.
        held.push_back(client);
        continue;
      }
      Answer(client);
      ::close(client);
    }
    for (const int client : held)
      ::close(client);
  }

  void Answer(int Client) {
    std::string request;
    char buffer[4096];
    // The head may arrive in several pieces, so reading goes on until the blank line; a client
    // silent for 2 s is dropped unrecorded.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd ready{Client, POLLIN, 0};
      if (::poll(&ready, 1, 2000) <= 0)
        return;
      const ssize_t got = ::recv(Client, buffer, sizeof buffer, 0);
      if (got <= 0)
        return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    {
      std::lock_guard lock(FMutex);
      // Recorded before the reply goes out, so a client that has its answer already finds its
      // request listed.
      FRequests.push_back(request.substr(0, request.find("\r\n")));
    }
    std::string body = FBody;
    for (std::size_t at = body.find("{server}"); at != std::string::npos; at = body.find("{server}", at))
      body.replace(at, 8, Address());
    const std::string response = "HTTP/1.1 " + std::to_string(FStatus) + " Answer\r\nContent-Type: text/html\r\n" +
                                 "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                 body;
    std::size_t sent = 0;
    while (sent < response.size()) {
      // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a vanished client
      // into an error return instead of a SIGPIPE that would end the test program.
      const ssize_t n = ::send(Client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0)
        return;
      sent += static_cast<std::size_t>(n);
    }
  }

  std::string FBody;
  int FStatus;
  bool FStall;
  int FListener = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  mutable std::mutex FMutex;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

} // namespace fp::test
