#include "properties/UReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

std::string KindProblem(const struct stat& Info) {
  if (S_ISDIR(Info.st_mode))
    return tr("it is a folder, not a file");
  return tr("it is not a regular file but a pipe, socket or device, and nothing is read from it");
}

// Closes a file descriptor when the scope ends.
struct TFdCloser {
  int Fd;
  ~TFdCloser() {
    if (Fd >= 0)
      ::close(Fd);
  }
};

} // namespace

TReadFileResult ReadRegularFile(const std::string& FileName, std::uint64_t MaxBytes, std::string& Bytes,
                                std::string& Problem, struct stat* Info) {
  Bytes.clear();
  Problem.clear();
  // O_NONBLOCK: opening a FIFO for reading waits for a writer otherwise. What was opened is
  // then judged by the descriptor, so that a file swapped in after a look at the name cannot
  // pass.
  const TFdCloser file{::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.Fd < 0) {
    // ENOTDIR: a part of the path is a file, so no file of that name can be there.
    if (errno == ENOENT || errno == ENOTDIR)
      return TReadFileResult::rfMissing;
    // A socket cannot be opened at all: it is named for what it is.
    struct stat named {};
    Problem = ::stat(FileName.c_str(), &named) == 0 && !S_ISREG(named.st_mode) ? KindProblem(named)
                                                                                : tr("the file cannot be opened");
    return TReadFileResult::rfRefused;
  }
  struct stat info {};
  if (::fstat(file.Fd, &info) != 0) {
    Problem = tr("the file cannot be opened");
    return TReadFileResult::rfRefused;
  }
  if (!S_ISREG(info.st_mode)) {
    Problem = KindProblem(info);
    return TReadFileResult::rfRefused;
  }
  // The size is checked before anything is read: a file far larger than any the caller reads
  // (a video under a project's name) is refused at once instead of after reading it whole.
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > MaxBytes) {
    Problem = TrFormat("it holds %s MB, and no file of this program is larger than %s MB",
                       {std::to_string((size + (1U << 20) - 1) >> 20), std::to_string((MaxBytes + (1U << 20) - 1) >> 20)});
    return TReadFileResult::rfRefused;
  }
  try {
    Bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    Problem = tr("there is not enough memory to read it");
    return TReadFileResult::rfRefused;
  }
  std::size_t read = 0;
  while (read < Bytes.size()) {
    const ssize_t n = ::read(file.Fd, Bytes.data() + read, Bytes.size() - read);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    read += static_cast<std::size_t>(n);
  }
  if (read != Bytes.size()) {
    Bytes.clear();
    Problem = tr("the file cannot be read");
    return TReadFileResult::rfRefused;
  }
  if (Info != nullptr)
    *Info = info;
  return TReadFileResult::rfRead;
}

} // namespace fp
