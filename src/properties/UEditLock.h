#pragma once
// Who has a project open for editing: a small lock file beside the project, held (a shared
// record lock of the whole file) by every window that opened it, for as long as it keeps it open.
// Earlier builds held another file beside it with flock, one window at a time; this build holds
// that one shared with flock too, so that either build tells of the other, but never both kinds
// of lock on one file.
// A window that opens a project another one holds finds it held and can tell the user who holds
// it; when it opens the project all the same it holds it too, so that the next one is told as
// long as any window has the project. A lock file whose programs ended (a crash, the machine off)
// holds nothing, because the system lets go of a dead process's locks, and is taken over.

#include <optional>
#include <string>
#include <string_view>

namespace fp {

// Who holds a project, as the holder's lock file says.
struct TEditLockHolder {
  long ProcessID = 0;
  std::string Host;
  std::string User;
};

// The lock file of FileName that earlier builds know too, held with flock: "." + its name +
// ".fp-lock", beside it (the name cut where the folder takes no longer one, NameBeside); it
// names the window that took the project last.
std::string EditLockFileName(const std::string& FileName);
// The lock file of FileName held with record locks by the windows of this build:
// "." + its name + ".fp-lock-windows", likewise.
std::string EditLockWindowsFileName(const std::string& FileName);

class TEditLock {
public:
  enum class TResult {
    lrTaken,       // this lock holds the file now
    lrHeld,        // another running program (or another lock of this one) holds it
    lrUnavailable  // no lock can be had (a folder that cannot be written): whether others hold
                   // the file is not known, and they are not told of this one (Reason says why)
  };

  TEditLock() = default;
  // Lets go of the file.
  ~TEditLock();
  TEditLock(TEditLock&& Other) noexcept;
  TEditLock& operator=(TEditLock&& Other) noexcept;
  TEditLock(const TEditLock&) = delete;
  TEditLock& operator=(const TEditLock&) = delete;

  // Takes the lock of FileName (letting go of the one held before). lrHeld holds nothing and
  // fills Holder, when given, with what the lock file says of the holder that took it last.
  TResult Take(const std::string& FileName, TEditLockHolder* Holder = nullptr);
  // Holds FileName whether or not others hold it (a window that opens a held project all the
  // same): lrTaken or lrHeld both hold it, beside the others.
  TResult Join(const std::string& FileName);
  // Lets go of the file; the last holder removes the lock files.
  void Release();
  // The file this lock holds; empty when it holds none.
  const std::string& FileName() const { return FFileName; }
  // Whether another window of this build holds the file beside this lock now (false when this
  // lock holds none).
  bool OthersHold() const;
  // Why the last Take or Join gave lrUnavailable: the lock file and the system's reason.
  const std::string& Reason() const { return FReason; }

private:
  TResult Acquire(const std::string& FileName, TEditLockHolder* Holder, bool BesideOthers);
  TResult Unavailable(const std::string& File, int Error);

  int FFd = -1;
  int FEarlierFd = -1;
  std::string FFileName;
  std::string FLockFile;
  std::string FWindowsFile;
  std::string FReason;
};

} // namespace fp
