#include "properties/UEditLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace fp {

namespace {

std::string ThisHost() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0)
    return {};
  return name.data();
}

std::string ThisUser() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return entry->pw_name;
  return std::to_string(::geteuid());
}

// "pid\nhost\nuser\n", as the holder wrote it; what cannot be read stays empty.
TEditLockHolder ReadHolder(int Fd) {
  std::string text(512, '\0');
  const ssize_t n = ::pread(Fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  TEditLockHolder holder;
  std::size_t start = 0;
  for (int field = 0; field < 3 && start < text.size(); ++field) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string value = text.substr(start, end - start);
    if (field == 0)
      holder.ProcessID = std::strtol(value.c_str(), nullptr, 10);
    else if (field == 1)
      holder.Host = value;
    else
      holder.User = value;
    start = end + 1;
  }
  return holder;
}

} // namespace

std::string EditLockFileName(const std::string& FileName) {
  const std::filesystem::path file(FileName);
  return (file.parent_path() / ("." + file.filename().string() + ".fp-lock")).string();
}

TEditLock::~TEditLock() { Release(); }

TEditLock::TEditLock(TEditLock&& Other) noexcept
    : FFd(std::exchange(Other.FFd, -1)), FFileName(std::move(Other.FFileName)), FLockFile(std::move(Other.FLockFile)) {
  Other.FFileName.clear();
  Other.FLockFile.clear();
}

TEditLock& TEditLock::operator=(TEditLock&& Other) noexcept {
  if (this != &Other) {
    Release();
    FFd = std::exchange(Other.FFd, -1);
    FFileName = std::move(Other.FFileName);
    FLockFile = std::move(Other.FLockFile);
    Other.FFileName.clear();
    Other.FLockFile.clear();
  }
  return *this;
}

TEditLock::TResult TEditLock::Take(const std::string& FileName, TEditLockHolder* Holder) {
  Release();
  const std::string lockFile = EditLockFileName(FileName);
  // A holder that lets go removes its lock file; one that opened the file just before may then
  // hold a file without a name, and tries again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
      return TResult::lrUnavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK && Holder != nullptr)
        *Holder = ReadHolder(fd);
      ::close(fd);
      return error == EWOULDBLOCK ? TResult::lrHeld : TResult::lrUnavailable;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(lockFile.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev) {
      // Taken: a lock file left by a program that ended is taken over and says who holds it now.
      const std::string holder = std::to_string(::getpid()) + "\n" + ThisHost() + "\n" + ThisUser() + "\n";
      // Who holds it is only told to others: the lock holds without it.
      [[maybe_unused]] const bool told =
          ::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
      FFd = fd;
      FFileName = FileName;
      FLockFile = lockFile;
      return TResult::lrTaken;
    }
    ::close(fd);
  }
  return TResult::lrUnavailable;
}

void TEditLock::Release() {
  if (FFd < 0)
    return;
  // Removed while still held, so that nobody takes a file that is about to go.
  ::unlink(FLockFile.c_str());
  ::close(FFd);
  FFd = -1;
  FFileName.clear();
  FLockFile.clear();
}

} // namespace fp
