#pragma once
// The zip container of the office files the program writes (a spreadsheet workbook is a zip of
// XML parts): read whole into memory and written again, so that a part another library wrote can
// be put right before the file reaches its place.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// One part of the archive with its content as it reads, uncompressed.
struct TZipEntry {
  std::string Name;
  std::string Data;
};

// An archive that is no zip the program can read (damaged, encrypted, split, zip64, a compression
// other than none or deflate); the message says what was found.
class EZipArchiveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The parts of the archive in the order of its central directory, each checked against its CRC.
std::vector<TZipEntry> ReadZipArchive(std::string_view Bytes);

// An archive of the parts, in their order, each deflated, dated 1 January 1980 as the
// spreadsheet writer dates its parts.
std::string WriteZipArchive(const std::vector<TZipEntry>& Entries);

} // namespace fp
