#pragma once
// The zip container of the office files the program writes (a spreadsheet workbook is a zip of
// XML parts): read whole into memory and written again, so that a part another library wrote can
// be put right before the file reaches its place; or written part by part straight to a file, so
// that a part as large as a long report's text is never held whole.

#include <memory>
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

// An archive that is no zip the program can read (damaged, encrypted, split over several files, a
// part that does not match its CRC, a compression other than none or deflate), or one that cannot
// be written; the message says what was found.
class EZipArchiveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The parts of the archive in the order of its central directory, each checked against its CRC.
std::vector<TZipEntry> ReadZipArchive(std::string_view Bytes);

// An archive of the parts, in their order, each deflated, dated 1 January 1980 as the
// spreadsheet writer dates its parts. A name that is not plain ASCII is marked as UTF-8; an archive
// beyond 4 GB gets the zip64 records; more than 65534 parts are refused.
std::string WriteZipArchive(const std::vector<TZipEntry>& Entries);

// An archive written to the file Path (made or emptied) part by part: a part is added whole, or
// begun, written in pieces (each deflated as it comes) and ended. Finish writes the directory and
// closes the file; an archive left unfinished is no archive. Names and sizes as WriteZipArchive
// writes them; a part written in pieces is at most 4 GB. Raises EZipArchiveError.
class TZipFileWriter {
public:
  explicit TZipFileWriter(const std::string& Path);
  ~TZipFileWriter();
  TZipFileWriter(const TZipFileWriter&) = delete;
  TZipFileWriter& operator=(const TZipFileWriter&) = delete;

  // A part as it is; Unpacked leaves it unpacked (as the first part of an OpenDocument file must be).
  void AddEntry(const std::string& Name, std::string_view Data, bool Unpacked = false);
  // A part whose size is not known before its end: its sizes and CRC follow its data.
  void BeginEntry(const std::string& Name);
  void Write(std::string_view Data);
  void EndEntry();
  void Finish();

private:
  struct TState;
  std::unique_ptr<TState> F;
};

} // namespace fp
