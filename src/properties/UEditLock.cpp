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
#include <cstring>
#include <filesystem>
#include <utility>

#include "properties/UFileUtilities.h"
#include "properties/UTranslate.h"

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

std::string EditLockFileName(const std::string& FileName) { return NameBeside(FileName, ".", ".fp-lock"); }

std::string EditLockWindowsFileName(const std::string& FileName) { return NameBeside(FileName, ".", ".fp-lock-windows"); }

TEditLock::~TEditLock() { Release(); }

TEditLock::TEditLock(TEditLock&& Other) noexcept
    : FFd(std::exchange(Other.FFd, -1)), FEarlierFd(std::exchange(Other.FEarlierFd, -1)),
      FFileName(std::move(Other.FFileName)), FLockFile(std::move(Other.FLockFile)),
      FWindowsFile(std::move(Other.FWindowsFile)), FReason(std::move(Other.FReason)) {
  Other.FFileName.clear();
  Other.FLockFile.clear();
  Other.FWindowsFile.clear();
}

TEditLock& TEditLock::operator=(TEditLock&& Other) noexcept {
  if (this != &Other) {
    Release();
    FFd = std::exchange(Other.FFd, -1);
    FEarlierFd = std::exchange(Other.FEarlierFd, -1);
    FFileName = std::move(Other.FFileName);
    FLockFile = std::move(Other.FLockFile);
    FWindowsFile = std::move(Other.FWindowsFile);
    FReason = std::move(Other.FReason);
    Other.FFileName.clear();
    Other.FLockFile.clear();
    Other.FWindowsFile.clear();
  }
  return *this;
}

namespace {

// A lock of the whole lock file for the open file description Fd (not for the process, so that
// two windows of one program hold it apart): F_RDLCK shared by every window that has the
// project, F_WRLCK only for the one that has it alone. Changing the kind a description holds is
// atomic, unlike flock's.
bool LockWholeFile(int Fd, short Type) {
  struct flock lock {};
  lock.l_type = Type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return ::fcntl(Fd, F_OFD_SETLK, &lock) == 0;
}

bool Busy(int Error) { return Error == EAGAIN || Error == EACCES || Error == EWOULDBLOCK; }

// Fd is still the file named LockFile (a holder that let go removes its lock file).
bool StillNamed(int Fd, const std::string& LockFile) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(Fd, &opened) == 0 && ::lstat(LockFile.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
         opened.st_dev == named.st_dev;
}

// Who holds it, for the others to read: the window that took it last.
void TellHolder(int Fd) {
  const std::string holder = std::to_string(::getpid()) + "\n" + ThisHost() + "\n" + ThisUser() + "\n";
  // Only told to others: the lock holds without it.
  [[maybe_unused]] const bool told =
      ::ftruncate(Fd, 0) == 0 && ::pwrite(Fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
}

} // namespace

TEditLock::TResult TEditLock::Take(const std::string& FileName, TEditLockHolder* Holder) {
  return Acquire(FileName, Holder, false);
}

TEditLock::TResult TEditLock::Join(const std::string& FileName) { return Acquire(FileName, nullptr, true); }

TEditLock::TResult TEditLock::Unavailable(const std::string& File, int Error) {
  FReason = File + ": " + std::strerror(Error);
  return TResult::lrUnavailable;
}

TEditLock::TResult TEditLock::Acquire(const std::string& FileName, TEditLockHolder* Holder, bool BesideOthers) {
  Release();
  FReason.clear();
  const std::string lockFile = EditLockFileName(FileName);
  const std::string windowsFile = EditLockWindowsFileName(FileName);
  // A holder that lets go last removes the lock files; one that opened a file just before may
  // then hold a file without a name, and tries again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(windowsFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
      return Unavailable(windowsFile, errno);
    TResult result = TResult::lrTaken;
    if (!LockWholeFile(fd, F_WRLCK)) {
      const int error = errno;
      if (!Busy(error)) {
        ::close(fd);
        return Unavailable(windowsFile, error);
      }
      // Others have it: they are named, and a window that opens it all the same has it beside
      // them.
      if (!LockWholeFile(fd, F_RDLCK)) {
        // The last holder is letting go right now: try again.
        ::close(fd);
        continue;
      }
      result = TResult::lrHeld;
    } else {
      // Alone or not, it is shared from here on, so that a window opening the project after this
      // one is told (and only a moment passes in which it has it alone).
      LockWholeFile(fd, F_RDLCK);
    }
    if (!StillNamed(fd, windowsFile)) {
      ::close(fd);
      continue;
    }
    // Earlier builds hold the other file with flock alone, and only one at a time; this build
    // holds it shared beside its record lock, so that they are told of this window too. The two
    // kinds of lock never meet on one file: on a network file system flock is made of record
    // locks, and a window's own two locks would stand in each other's way.
    const int earlierFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (earlierFd < 0) {
      const int error = errno;
      ::close(fd);
      return Unavailable(lockFile, error);
    }
    bool earlierHolds = false;
    if (::flock(earlierFd, LOCK_SH | LOCK_NB) != 0) {
      const int error = errno;
      if (error != EWOULDBLOCK) {
        ::close(earlierFd);
        ::close(fd);
        return Unavailable(lockFile, error);
      }
      earlierHolds = true;
      result = TResult::lrHeld;
    } else if (!StillNamed(earlierFd, lockFile)) {
      ::close(earlierFd);
      ::close(fd);
      continue;
    }
    if (result == TResult::lrHeld && Holder != nullptr)
      *Holder = ReadHolder(earlierFd);
    if (result == TResult::lrHeld && !BesideOthers) {
      ::close(earlierFd);
      ::close(fd);
      return result;
    }
    // The holder an earlier build wrote stays for the others to read while it holds the file.
    if (!earlierHolds)
      TellHolder(earlierFd);
    FFd = fd;
    FEarlierFd = earlierFd;
    FFileName = FileName;
    FLockFile = lockFile;
    FWindowsFile = windowsFile;
    return result;
  }
  FReason = lockFile + ": " + tr("taken and let go again and again by other windows");
  return TResult::lrUnavailable;
}

bool TEditLock::OthersHold() const {
  if (FFd < 0)
    return false;
  // Asks the system who would stand in the way of having it alone: only other holders do.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(FFd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void TEditLock::Release() {
  if (FFd < 0)
    return;
  // Only the last window that has the project removes the lock files: that one can have them
  // alone for a moment, and nobody takes a file that is about to go meanwhile.
  if (LockWholeFile(FFd, F_WRLCK)) {
    ::unlink(FWindowsFile.c_str());
    // Taken alone only when no earlier build has it either.
    if (FEarlierFd >= 0 && ::flock(FEarlierFd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(FLockFile.c_str());
  }
  if (FEarlierFd >= 0)
    ::close(FEarlierFd);
  ::close(FFd);
  FFd = -1;
  FEarlierFd = -1;
  FFileName.clear();
  FLockFile.clear();
  FWindowsFile.clear();
}

} // namespace fp
