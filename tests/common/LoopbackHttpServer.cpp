/*
 * Runs a small HTTP server on a background thread of the test process, and wraps bare loopback
 * sockets. Each server constructor only chooses the function that turns a request path into an
 * answer; Start then binds, listens and starts the thread. The thread takes one client at a time,
 * reads up to the blank line, records the request line, answers and closes the connection. A pipe
 * ends the thread's waits so that the destructor can join it. The list of request lines is shared
 * with the calling thread and guarded by a mutex.
 */
#include "common/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/TestSupport.h"

namespace fp::test {

namespace {

// A socket on 127.0.0.1 and a port the system picks; its port in Port.
int BindLoopback(int& Port) {
  // Close-on-exec keeps the descriptor out of programs started meanwhile, which would otherwise
  // hold the port.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "no socket");
  // The port stays zero here, so bind takes a free one and getsockname writes its number back into
  // the same struct.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    throw std::system_error(error, std::generic_category(), "no loopback port");
  }
  Port = ntohs(address.sin_port);
  return fd;
}

void SendAll(int Client, const std::string& Bytes) {
  std::size_t sent = 0;
  while (sent < Bytes.size()) {
    // send may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL makes a
    // client that hung up an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(Client, Bytes.data() + sent, Bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    sent += static_cast<std::size_t>(n);
  }
}

} // namespace

THttpServer::THttpServer(TServeFolder Served) {
  Start([folder = std::move(Served.Folder)](const std::string& Path) {
    const std::string path = Path.substr(0, Path.find('?'));
    // relative_path drops the leading slash; joined with an absolute path, the folder itself would
    // be lost.
    const std::filesystem::path file = folder / std::filesystem::path(path).relative_path();
    std::error_code ec;
    // Any ".." gives 404, even within a name such as "a..b".
    if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec))
      return TAnswer{404, "Not found"};
    return TAnswer{200, ReadFileBytes(file)};
  });
}

THttpServer::THttpServer(TServePage Served) {
  Start([this, page = std::move(Served)](const std::string&) {
    TAnswer answer{page.Status, page.Body};
    // Filled in at each request, because the port is unknown until Start has bound the listener.
    // The search resumes behind the inserted address.
    const std::string self = Address();
    for (std::size_t at = answer.Body.find("{server}"); at != std::string::npos;
         at = answer.Body.find("{server}", at + self.size()))
      answer.Body.replace(at, 8, self);
    return answer;
  });
}

// Serve takes an empty answerer as the sign to hold its clients open without an answer.
THttpServer::THttpServer(TStall) { Start(nullptr); }

void THttpServer::Start(TAnswerer Answerer) {
  FAnswerer = std::move(Answerer);
  FListener = BindLoopback(FPort);
  if (::listen(FListener, 16) != 0 || ::pipe2(FWake, O_CLOEXEC) != 0) {
    // A constructor that throws gets no destructor call, so the listener is closed here.
    const int error = errno;
    ::close(FListener);
    throw std::system_error(error, std::generic_category(), "cannot listen on 127.0.0.1");
  }
  // Started last, since Serve reads the answerer, the listener and the pipe without a lock.
  FThread = std::thread([this] { Serve(); });
}

THttpServer::~THttpServer() {
  // The byte is never read, so the pipe stays readable and ends the wait in Serve as well as one
  // in Answer. The descriptors are closed only after the join, while nothing polls them any more.
  const char stop = 0;
  [[maybe_unused]] const ssize_t written = ::write(FWake[1], &stop, 1);
  FThread.join();
  ::close(FListener);
  ::close(FWake[0]);
  ::close(FWake[1]);
}

std::string THttpServer::Address() const { return "http://127.0.0.1:" + std::to_string(FPort); }

std::vector<std::string> THttpServer::RequestLines() const {
  std::lock_guard lock(FMutex);
  return FRequests;
}

void THttpServer::Serve() {
  std::vector<int> held;
  for (;;) {
    pollfd ready[2] = {{FListener, POLLIN, 0}, {FWake[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0)
      continue;
    // Looked at before the listener, so that the stop wins over a client that is waiting.
    if (ready[1].revents != 0)
      break;
    const int client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    if (!FAnswerer) {
      held.push_back(client);
      continue;
    }
    Answer(client);
    ::close(client);
  }
  for (const int client : held)
    ::close(client);
}

void THttpServer::Answer(int Client) {
  std::string request;
  char buffer[4096];
  // The whole text is searched each time, as the blank line may be split between two reads.
  while (request.find("\r\n\r\n") == std::string::npos) {
    // A client that stops sending before its request is whole is dropped; the wake pipe ends
    // the wait too.
    pollfd ready[2] = {{Client, POLLIN, 0}, {FWake[0], POLLIN, 0}};
    // The ten seconds apply to each wait, not to the request as a whole.
    if (::poll(ready, 2, 10000) <= 0 || ready[1].revents != 0)
      return;
    const ssize_t got = ::recv(Client, buffer, sizeof buffer, 0);
    if (got <= 0)
      return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string line = request.substr(0, request.find("\r\n"));
  {
    // Recorded before the answer goes out, so a client that has its answer finds its line in
    // RequestLines.
    std::lock_guard lock(FMutex);
    FRequests.push_back(line);
  }
  // "GET <path> HTTP/1.1"
  const std::size_t from = line.find(' ') + 1;
  // For "GET /x?y=1 HTTP/1.1" from is 4 and the next space is at 10, which gives "/x?y=1". A line
  // without a space is taken whole.
  const std::string path = line.substr(from, line.find(' ', from) - from);
  const TAnswer answer = FAnswerer(path);
  SendAll(Client, "HTTP/1.1 " + std::to_string(answer.Status) + " Answer\r\nContent-Type: text/html\r\n" +
                      "Content-Length: " + std::to_string(answer.Body.size()) + "\r\nConnection: close\r\n\r\n" +
                      answer.Body);
}

// Without Listen the port is taken, but connections to it are refused.
TLoopbackSocket::TLoopbackSocket(bool Listen) {
  FFd = BindLoopback(FPort);
  if (Listen && ::listen(FFd, 4) != 0) {
    const int error = errno;
    Close();
    throw std::system_error(error, std::generic_category(), "cannot listen on 127.0.0.1");
  }
}

TLoopbackSocket::~TLoopbackSocket() { Close(); }

// May run twice, by a test and then by the destructor: the emptied list and the -1 leave the
// second call nothing to close.
void TLoopbackSocket::Close() {
  for (const int client : FClients)
    ::close(client);
  FClients.clear();
  if (FFd >= 0)
    ::close(FFd);
  FFd = -1;
}

bool TLoopbackSocket::AcceptClient(std::chrono::milliseconds Timeout) {
  pollfd ready{FFd, POLLIN, 0};
  // After Close the descriptor is -1, which poll ignores, so the call waits out Timeout and
  // answers false.
  if (::poll(&ready, 1, static_cast<int>(Timeout.count())) <= 0)
    return false;
  const int client = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0)
    return false;
  FClients.push_back(client);
  return true;
}

} // namespace fp::test
