#pragma once
// What a file was when the program last read or wrote it: its size, its modification time and a
// checksum of its bytes. A save compares the file with the stamp of the project it opened or last
// saved, so that changes another program (or another window of this one) saved in between are
// never written over without a word.

#include <cstdint>
#include <string>
#include <string_view>

struct stat;

namespace fp {

// CRC-32 (the polynomial of zip and PNG) of Data. Finds every change of up to four adjacent bytes.
std::uint32_t Crc32(std::string_view Data);

struct TFileStamp {
  // False: no file was read or written (nothing to compare with).
  bool Taken = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::uint32_t Checksum = 0;
  bool operator==(const TFileStamp&) const = default;
};

// The stamp of Bytes as the file that Info describes holds them.
TFileStamp StampOf(std::string_view Bytes, const struct stat& Info);

// Whether FileName holds something else than Stamp describes. The same size and time count as
// unchanged; otherwise the bytes decide, so that a file touched or copied back with the same
// content is no change. A file that is gone, or an untaken stamp, holds nothing to lose: false.
// A file that cannot be read counts as changed.
bool FileChangedSince(const std::string& FileName, const TFileStamp& Stamp);

} // namespace fp
