#pragma once
// Who has a project open for editing: a small lock file beside the project, held (flock) by the
// program that opened it for as long as it keeps it open. A second program that opens the same
// project finds it held and can tell the user who holds it; a lock file whose program ended (a
// crash, the machine off) holds nothing, because the system lets go of a dead process's locks,
// and is taken over.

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

// The lock file of FileName: "." + its name + ".fp-lock", beside it.
std::string EditLockFileName(const std::string& FileName);

class TEditLock {
public:
  enum class TResult {
    lrTaken,       // this lock holds the file now
    lrHeld,        // another running program (or another lock of this one) holds it
    lrUnavailable  // no lock can be had (a folder that cannot be written): nobody is told
  };

  TEditLock() = default;
  // Lets go of the file.
  ~TEditLock();
  TEditLock(TEditLock&& Other) noexcept;
  TEditLock& operator=(TEditLock&& Other) noexcept;
  TEditLock(const TEditLock&) = delete;
  TEditLock& operator=(const TEditLock&) = delete;

  // Takes the lock of FileName (letting go of the one held before). lrHeld fills Holder, when
  // given, with what the holder's lock file says.
  TResult Take(const std::string& FileName, TEditLockHolder* Holder = nullptr);
  // Lets go of the file and removes the lock file.
  void Release();
  // The file this lock holds; empty when it holds none.
  const std::string& FileName() const { return FFileName; }

private:
  int FFd = -1;
  std::string FFileName;
  std::string FLockFile;
};

} // namespace fp
