#include "properties/UFileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace fp {

std::uint32_t Crc32(std::string_view Data) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : Data)
    crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

namespace {

std::int64_t ModifiedNs(const struct stat& Info) {
  return static_cast<std::int64_t>(Info.st_mtim.tv_sec) * 1000000000 + static_cast<std::int64_t>(Info.st_mtim.tv_nsec);
}

} // namespace

TFileStamp StampOf(std::string_view Bytes, const struct stat& Info) {
  return {true, Bytes.size(), ModifiedNs(Info), Crc32(Bytes)};
}

bool FileChangedSince(const std::string& FileName, const TFileStamp& Stamp) {
  if (!Stamp.Taken)
    return false;
  // Without waiting: a FIFO put in the file's place would hold the save in open() for good.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno != ENOENT;
  struct stat info {};
  bool changed = true;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) == Stamp.Size) {
    if (ModifiedNs(info) == Stamp.ModifiedNs) {
      changed = false;
    } else {
      std::string bytes(Stamp.Size, '\0');
      std::size_t read = 0;
      while (read < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + read, bytes.size() - read);
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          break;
        read += static_cast<std::size_t>(n);
      }
      changed = read != bytes.size() || Crc32(bytes) != Stamp.Checksum;
    }
  }
  ::close(fd);
  return changed;
}

} // namespace fp
