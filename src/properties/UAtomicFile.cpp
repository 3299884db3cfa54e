#include "properties/UAtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"

namespace fp {

namespace {

TRenameHook& RenameHook() {
  static TRenameHook hook;
  return hook;
}

TSaveStepHook& SaveStepHook() {
  static TSaveStepHook hook;
  return hook;
}

void Step(TSaveStep Step, std::size_t Written) {
  if (SaveStepHook())
    SaveStepHook()(Step, Written);
}

[[noreturn]] void Fail(const std::string& FileName, const std::string& What, int Error) {
  throw EFileWriteError("Cannot write \"" + FileName + "\": " + What + " (" + std::strerror(Error) + ")");
}

constexpr std::string_view SaveMarker = ".fpsave-";
constexpr std::size_t RandomPartLength = 6;  // mkstemp's XXXXXX
// Older builds named their temporary files "." + name + "." + six characters, and only for
// these files of theirs may such a name be taken for one.
constexpr std::array<std::string_view, 5> OlderBuildExtensions{".fqprj", ".session", ".unitsets", ".qvzfav", ".ini"};
// Older builds kept no lock on their temporary file: one of theirs is taken for debris only
// when no save can still be writing it.
constexpr std::chrono::hours OlderBuildDebrisAge{1};

bool IsRandomPart(std::string_view Text) {
  return Text.size() == RandomPartLength &&
         std::all_of(Text.begin(), Text.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; });
}

bool EndsWithNoCase(std::string_view Text, std::string_view Tail) {
  if (Text.size() < Tail.size())
    return false;
  return std::equal(Tail.begin(), Tail.end(), Text.end() - static_cast<std::ptrdiff_t>(Tail.size()), [](char A, char B) {
    return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
  });
}

// "." + a non-empty name + Marker + six characters.
bool HasSaveForm(std::string_view Name, std::string_view Marker) {
  if (Name.size() < 2 + Marker.size() + RandomPartLength || Name.front() != '.')
    return false;
  const std::string_view random = Name.substr(Name.size() - RandomPartLength);
  const std::string_view marker = Name.substr(Name.size() - RandomPartLength - Marker.size(), Marker.size());
  return marker == Marker && IsRandomPart(random);
}

bool IsOlderBuildTemporaryName(std::string_view Name) {
  if (!HasSaveForm(Name, "."))
    return false;
  const std::string_view target = Name.substr(1, Name.size() - 2 - RandomPartLength);
  return std::any_of(OlderBuildExtensions.begin(), OlderBuildExtensions.end(),
                     [target](std::string_view Extension) { return EndsWithNoCase(target, Extension); });
}

// The temporary file of a save: made, and locked for as long as its writer lives.
struct TTemporary {
  int Fd = -1;
  std::string Name;
};

TTemporary CreateTemporary(const std::filesystem::path& Folder, const std::string& FileName) {
  // Cut to the longest name the folder takes, for a file whose own name is near that length.
  const std::string pattern =
      NameBeside((Folder / std::filesystem::path(FileName).filename()).string(), ".", std::string(SaveMarker) + "XXXXXX");
  // A cleaner of another process may take a file between its making and its locking (and then
  // removes it): the writer sees that and makes another.
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
      Fail(FileName, "cannot create a temporary file", errno);
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(name.data(), &named) == 0 &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
      return {fd, std::string(name.data())};
    ::close(fd);
  }
  Fail(FileName, "cannot create a temporary file", EEXIST);
}

// Removes Path when it is still the file Info describes and no writer holds it. Files of older
// builds carry no lock and go by their age.
bool RemoveIfAbandoned(const std::filesystem::path& Path, const struct stat& Info, bool OlderBuild) {
  const auto age = std::chrono::system_clock::now() -
                   std::chrono::system_clock::from_time_t(static_cast<std::time_t>(Info.st_mtim.tv_sec));
  if (OlderBuild)
    return age >= OlderBuildDebrisAge && ::unlink(Path.c_str()) == 0;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return false;
  bool removed = false;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && opened.st_ino == Info.st_ino && opened.st_dev == Info.st_dev) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      removed = ::unlink(Path.c_str()) == 0;
    else if (errno != EWOULDBLOCK)
      // A file system without locks cannot tell a live writer: only the age can.
      removed = age >= OlderBuildDebrisAge && ::unlink(Path.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

} // namespace

void SetRenameHookForTests(TRenameHook Hook) { RenameHook() = std::move(Hook); }
void SetSaveStepHookForTests(TSaveStepHook Hook) { SaveStepHook() = std::move(Hook); }

bool IsSaveTemporaryName(std::string_view Name) {
  return HasSaveForm(Name, SaveMarker) || IsOlderBuildTemporaryName(Name);
}

int RemoveInterruptedSaves(const std::string& Folder) {
  return SweepOwnEntries(Folder, S_IFREG, IsSaveTemporaryName, [](const std::filesystem::path& Path, const struct stat& Info) {
    return RemoveIfAbandoned(Path, Info, !HasSaveForm(Path.filename().string(), SaveMarker));
  });
}

namespace {

// Writes what Read gives (see the streamed WriteFileAtomically) over FileName; the stat of the
// file as written, its content flushed. Mode < 0: the permissions of the file being replaced, or
// 0644 for a new file.
struct stat WriteAtomically(const std::string& FileName, const std::function<std::size_t(char*, std::size_t)>& Read,
                            long Mode) {
  const std::filesystem::path target(FileName);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty())
    folder = ".";
  RemoveInterruptedSaves(folder.string());
  const TTemporary temporary = CreateTemporary(folder, FileName);
  const int fd = temporary.Fd;
  Step(TSaveStep::ssCreated, 0);
  if (Mode >= 0)
    ::fchmod(fd, static_cast<mode_t>(Mode));

  auto abandon = [&](const std::string& what, int error) {
    ::unlink(temporary.Name.c_str());
    ::close(fd);
    Fail(FileName, what, error);
  };

  std::size_t written = 0;
  std::vector<char> block(SaveBlockSize);
  for (;;) {
    std::size_t size = 0;
    try {
      size = Read(block.data(), block.size());
    } catch (...) {
      ::unlink(temporary.Name.c_str());
      ::close(fd);
      throw;
    }
    if (size == 0)
      break;
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd, block.data() + done, size - done);
      if (n < 0) {
        if (errno == EINTR)
          continue;
        abandon("write failed", errno);
      }
      done += static_cast<std::size_t>(n);
    }
    written += size;
    Step(TSaveStep::ssWritten, written);
  }
  // Keep the permissions of the file being replaced where there is one (unless Mode fixed them).
  struct stat old {};
  if (Mode < 0)
    ::fchmod(fd, ::stat(FileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (::fsync(fd) != 0)
    abandon("flush failed", errno);
  // The time the content was written, which the rename keeps.
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    abandon("flush failed", errno);
  Step(TSaveStep::ssFlushed, written);

  // The temporary file stays open, and so locked, until it has its final name: a cleaner never
  // takes it from a writer that lives.
  bool renamed = false;
  int error = 0;
  if (RenameHook()) {
    renamed = RenameHook()(temporary.Name, FileName);
    error = EIO;
  } else {
    renamed = std::rename(temporary.Name.c_str(), FileName.c_str()) == 0;
    error = errno;
  }
  if (!renamed)
    abandon("cannot replace the file", error);
  // The content was flushed before the rename: closing can lose nothing any more.
  ::close(fd);
  Step(TSaveStep::ssRenamed, written);
  // Make the rename itself durable.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return info;
}

// Read over Content, a block at a time.
std::function<std::size_t(char*, std::size_t)> ReadOf(std::string_view Content) {
  return [Content, at = std::size_t{0}](char* Block, std::size_t Size) mutable {
    const std::size_t size = std::min(Size, Content.size() - at);
    if (size > 0)
      std::memcpy(Block, Content.data() + at, size);
    at += size;
    return size;
  };
}

} // namespace

TFileStamp WriteFileAtomically(const std::string& FileName, std::string_view Content) {
  return StampOf(Content, WriteAtomically(FileName, ReadOf(Content), -1));
}

TFileStamp WriteFileAtomically(const std::string& FileName, std::string_view Content, unsigned Mode) {
  return StampOf(Content, WriteAtomically(FileName, ReadOf(Content), static_cast<long>(Mode & 07777)));
}

void WriteFileAtomically(const std::string& FileName, const std::function<std::size_t(char* Block, std::size_t Size)>& Read) {
  WriteAtomically(FileName, Read, -1);
}

} // namespace fp
