#include "properties/UAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "properties/UExceptions.h"

namespace fp {

namespace {

TRenameHook& RenameHook() {
  static TRenameHook hook;
  return hook;
}

[[noreturn]] void Fail(const std::string& FileName, const std::string& What, int Error) {
  throw EFileWriteError("Cannot write \"" + FileName + "\": " + What + " (" + std::strerror(Error) + ")");
}

} // namespace

void SetRenameHookForTests(TRenameHook Hook) { RenameHook() = std::move(Hook); }

namespace {

// Mode < 0: the permissions of the file being replaced, or 0644 for a new file.
void WriteAtomically(const std::string& FileName, std::string_view Content, long Mode) {
  const std::filesystem::path target(FileName);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty())
    folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0)
    Fail(FileName, "cannot create a temporary file", errno);
  const std::string temporary(name.data());
  if (Mode >= 0)
    ::fchmod(fd, static_cast<mode_t>(Mode));

  auto abandon = [&](const std::string& what, int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(FileName, what, error);
  };

  std::size_t written = 0;
  while (written < Content.size()) {
    const ssize_t n = ::write(fd, Content.data() + written, Content.size() - written);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      abandon("write failed", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  // Keep the permissions of the file being replaced where there is one (unless Mode fixed them).
  struct stat old {};
  if (Mode < 0)
    ::fchmod(fd, ::stat(FileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (::fsync(fd) != 0)
    abandon("flush failed", errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(FileName, "close failed", error);
  }

  bool renamed = false;
  int error = 0;
  if (RenameHook()) {
    renamed = RenameHook()(temporary, FileName);
    error = EIO;
  } else {
    renamed = std::rename(temporary.c_str(), FileName.c_str()) == 0;
    error = errno;
  }
  if (!renamed) {
    ::unlink(temporary.c_str());
    Fail(FileName, "cannot replace the file", error);
  }
  // Make the rename itself durable.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

} // namespace

void WriteFileAtomically(const std::string& FileName, std::string_view Content) {
  WriteAtomically(FileName, Content, -1);
}

void WriteFileAtomically(const std::string& FileName, std::string_view Content, unsigned Mode) {
  WriteAtomically(FileName, Content, static_cast<long>(Mode & 07777));
}

} // namespace fp
