#include "properties/UAsideFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "properties/UFileUtilities.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FolderPrefix = "frostplanner-";
constexpr std::size_t FolderRandomLength = 6;  // mkdtemp's XXXXXX
constexpr const char* AsideLockName = ".fp-aside-lock";
// A folder without a lock (an older build's, or one whose writer was killed before it locked it)
// is taken for debris only when no writer can still be busy in it.
constexpr std::chrono::hours UnlockedDebrisAge{1};

bool IsAsideFolderName(std::string_view Name) {
  if (Name.size() != FolderPrefix.size() + FolderRandomLength || Name.substr(0, FolderPrefix.size()) != FolderPrefix)
    return false;
  const std::string_view random = Name.substr(FolderPrefix.size());
  return std::all_of(random.begin(), random.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; });
}

// Removes the folder Path (Info its lstat) when no living process holds its lock.
bool RemoveFolderIfAbandoned(const fs::path& Path, const struct stat& Info) {
  const int lock = ::open((Path / AsideLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  bool abandoned = false;
  if (lock >= 0) {
    // Held until the folder is gone, so that no writer can take it meanwhile.
    abandoned = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
  } else {
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::from_time_t(static_cast<std::time_t>(Info.st_mtim.tv_sec));
    abandoned = errno == ENOENT && age >= UnlockedDebrisAge;
  }
  std::error_code ec;
  if (abandoned)
    fs::remove_all(Path, ec);
  if (lock >= 0)
    ::close(lock);
  return abandoned && !ec;
}

} // namespace

TAsideFolder::TAsideFolder() {
  std::error_code ec;
  const fs::path system = fs::temp_directory_path(ec);
  if (ec) {
    FWhy = ec.message();
    return;
  }
  const std::string pattern = (system / (std::string(FolderPrefix) + "XXXXXX")).string();
  // A start's cleaner may take a folder between its making and its locking (and then removes it):
  // the writer sees that and makes another.
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      FWhy = std::strerror(errno);
      return;
    }
    FPath = name.data();
    // Without close-on-exec: a program started to work in the folder holds the lock as long as
    // it runs, also when this process was killed meanwhile.
    // Without a lock (a file system that has none), the cleaner's rule of age keeps the folder.
    FLock = ::open(FilePath(AsideLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (FLock < 0)
      return;
    if (::flock(FLock, LOCK_EX | LOCK_NB) != 0) {
      ::close(FLock);
      FLock = -1;
      return;
    }
    struct stat locked {};
    if (::fstat(FLock, &locked) != 0 || locked.st_nlink > 0)
      return;
    Remove();
  }
  FWhy = std::strerror(EEXIST);
}

TAsideFolder::~TAsideFolder() { Remove(); }

std::string TAsideFolder::FilePath(const std::string& Name) const { return (fs::path(FPath) / Name).string(); }

void TAsideFolder::Remove() {
  if (FPath.empty())
    return;
  std::error_code ec;
  fs::remove_all(FPath, ec);
  FPath.clear();
  if (FLock >= 0)
    ::close(FLock);
  FLock = -1;
}

int RemoveAbandonedAsideFolders() {
  std::error_code ec;
  const fs::path system = fs::temp_directory_path(ec);
  if (ec)
    return 0;
  return SweepOwnEntries(system.string(), S_IFDIR, IsAsideFolderName, RemoveFolderIfAbandoned);
}

} // namespace fp
