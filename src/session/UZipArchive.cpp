#include "session/UZipArchive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace fp {

namespace {

constexpr uLong Stored = 0;
constexpr uLong Deflated = Z_DEFLATED;
constexpr uLong EncryptedFlag = 0x0001;
// The part's name is UTF-8 (without the flag a reader takes it for the old DOS code page).
constexpr uLong Utf8NameFlag = 0x0800;
// 1 January 1980, 00:00, in the archive's DOS date (high half) and time (low half), as the
// spreadsheet writer dates its parts.
constexpr uLong FirstDosDateTime = ((1UL << 5) | 1UL) << 16;
// Made on Unix by version 2.0, each part a file readable by all: unzip takes the names of parts
// made on MS-DOS for its old code page even where they are marked as UTF-8.
constexpr uLong MadeBy = (3UL << 8) | 20;
constexpr uLong ReadableFile = 0100644UL << 16;
// The parts an archive holds at most: the library counts more only in the zip64 records, which it
// writes for archives beyond 4 GB alone, and would leave a directory whose count is wrong.
constexpr std::size_t MostParts = 0xFFFE;
// What the library hands to and takes from zlib in one call.
constexpr std::size_t PieceBytes = 1UL << 20;

[[noreturn]] void Damaged(const std::string& What) { throw EZipArchiveError("The zip archive is damaged: " + What); }

// An archive held in memory, for the library's reading and writing in place of a file: it reads
// Source, or writes into Bytes when Source is empty.
struct TMemoryStream {
  std::string_view Source;
  std::string Bytes;
  std::size_t At = 0;

  std::string_view Content() const { return Source.empty() ? std::string_view(Bytes) : Source; }

  static voidpf Open(voidpf Opaque, const void*, int) { return Opaque; }
  static uLong Read(voidpf, voidpf Stream, void* Buffer, uLong Size) {
    auto& self = *static_cast<TMemoryStream*>(Stream);
    const std::string_view content = self.Content();
    const std::size_t count = std::min<std::size_t>(Size, content.size() - std::min(self.At, content.size()));
    if (count > 0)
      std::memcpy(Buffer, content.data() + self.At, count);
    self.At += count;
    return static_cast<uLong>(count);
  }
  static uLong Write(voidpf, voidpf Stream, const void* Buffer, uLong Size) {
    auto& self = *static_cast<TMemoryStream*>(Stream);
    if (!self.Source.empty())
      return 0;
    if (self.At + Size > self.Bytes.size())
      self.Bytes.resize(self.At + Size);
    std::memcpy(self.Bytes.data() + self.At, Buffer, Size);
    self.At += Size;
    return Size;
  }
  static ZPOS64_T Tell(voidpf, voidpf Stream) { return static_cast<TMemoryStream*>(Stream)->At; }
  static long Seek(voidpf, voidpf Stream, ZPOS64_T Offset, int Origin) {
    auto& self = *static_cast<TMemoryStream*>(Stream);
    const std::size_t size = self.Content().size();
    std::size_t from = 0;
    if (Origin == ZLIB_FILEFUNC_SEEK_CUR)
      from = self.At;
    else if (Origin == ZLIB_FILEFUNC_SEEK_END)
      from = size;
    if (from > size || Offset > size - from)
      return -1;
    self.At = from + static_cast<std::size_t>(Offset);
    return 0;
  }
  static int Close(voidpf, voidpf) { return 0; }
  static int Error(voidpf, voidpf) { return 0; }

  zlib_filefunc64_def Functions() { return {Open, Read, Write, Tell, Seek, Close, Error, this}; }
};

// The name flags a part written under Name gets.
uLong NameFlags(const std::string& Name) {
  const bool ascii = std::all_of(Name.begin(), Name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? 0 : Utf8NameFlag;
}

// Begins the part Name, the Count-th of the archive: Stored or Deflated, with room for sizes beyond
// 4 GiB when Large.
void OpenPart(zipFile Zip, const std::string& Name, std::size_t Count, uLong Method, bool Large) {
  if (Count > MostParts)
    throw EZipArchiveError("The zip archive would hold more parts than it can count");
  if (Name.size() > 0xFFFF)
    throw EZipArchiveError("The name of a part of the zip archive is too long");
  zip_fileinfo info{};
  info.dosDate = FirstDosDateTime;
  info.external_fa = ReadableFile;
  if (zipOpenNewFileInZip4_64(Zip, Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, static_cast<int>(Method),
                              Method == Stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, MadeBy, NameFlags(Name), Large ? 1 : 0) != ZIP_OK)
    throw EZipArchiveError("The part " + Name + " of the zip archive cannot be begun");
}

void WritePiece(zipFile Zip, std::string_view Data, const std::string& Name) {
  while (!Data.empty()) {
    const std::size_t piece = std::min(Data.size(), PieceBytes);
    if (zipWriteInFileInZip(Zip, Data.data(), static_cast<unsigned>(piece)) != ZIP_OK)
      throw EZipArchiveError("The part " + Name + " of the zip archive cannot be written");
    Data.remove_prefix(piece);
  }
}

void ClosePart(zipFile Zip, const std::string& Name) {
  // A part begun without room for large sizes is refused here when it grew beyond 4 GiB.
  if (zipCloseFileInZip(Zip) != ZIP_OK)
    throw EZipArchiveError("The part " + Name + " of the zip archive cannot be ended (larger than 4 GB, or not written)");
}

void AddWhole(zipFile Zip, const std::string& Name, std::size_t Count, std::string_view Data, bool Unpacked) {
  OpenPart(Zip, Name, Count, Unpacked ? Stored : Deflated, Data.size() >= 0xFFFFFFFFu);
  WritePiece(Zip, Data, Name);
  ClosePart(Zip, Name);
}

// The current part of Zip read whole through Piece, its CRC checked.
std::string ReadPart(unzFile Zip, const std::string& Name, std::vector<char>& Piece) {
  if (unzOpenCurrentFile(Zip) != UNZ_OK)
    Damaged("the part " + Name + " is not where its directory says, or its header disagrees with it");
  std::string data;
  int read = 0;
  while ((read = unzReadCurrentFile(Zip, Piece.data(), static_cast<unsigned>(Piece.size()))) > 0)
    data.append(Piece.data(), static_cast<std::size_t>(read));
  const int closed = unzCloseCurrentFile(Zip);
  if (read < 0)
    Damaged("the part " + Name + " does not unpack");
  if (closed == UNZ_CRCERROR)
    Damaged("the part " + Name + " does not match its CRC");
  if (closed != UNZ_OK)
    Damaged("the part " + Name + " does not unpack");
  return data;
}

} // namespace

std::vector<TZipEntry> ReadZipArchive(std::string_view Bytes) {
  if (Bytes.empty())
    Damaged("it is empty");
  TMemoryStream stream{Bytes, {}, 0};
  zlib_filefunc64_def functions = stream.Functions();
  const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen2_64(nullptr, &functions), unzClose);
  if (zip == nullptr)
    Damaged("it has no readable directory");
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK)
    Damaged("it has no readable directory");
  std::vector<TZipEntry> entries;
  std::vector<char> piece(64 * 1024);
  for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
    if ((i == 0 ? unzGoToFirstFile(zip.get()) : unzGoToNextFile(zip.get())) != UNZ_OK)
      Damaged("its directory breaks off");
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      Damaged("its directory breaks off");
    TZipEntry entry;
    entry.Name.resize(info.size_filename);
    if (unzGetCurrentFileInfo64(zip.get(), nullptr, entry.Name.data(), static_cast<uLong>(entry.Name.size()), nullptr,
                                0, nullptr, 0) != UNZ_OK)
      Damaged("its directory breaks off");
    if ((info.flag & EncryptedFlag) != 0)
      throw EZipArchiveError("The part " + entry.Name + " of the zip archive is encrypted");
    if (info.compression_method != Stored && info.compression_method != Deflated)
      throw EZipArchiveError("The part " + entry.Name + " of the zip archive is packed in a way this program does not read");
    entry.Data = ReadPart(zip.get(), entry.Name, piece);
    if (entry.Data.size() != info.uncompressed_size)
      Damaged("the part " + entry.Name + " does not unpack to its recorded size");
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string WriteZipArchive(const std::vector<TZipEntry>& Entries) {
  TMemoryStream stream;
  zlib_filefunc64_def functions = stream.Functions();
  zipFile zip = zipOpen2_64(nullptr, APPEND_STATUS_CREATE, nullptr, &functions);
  if (zip == nullptr)
    throw EZipArchiveError("The zip archive cannot be begun");
  try {
    std::size_t count = 0;
    for (const TZipEntry& entry : Entries)
      AddWhole(zip, entry.Name, ++count, entry.Data, false);
  } catch (...) {
    zipClose(zip, nullptr);
    throw;
  }
  if (zipClose(zip, nullptr) != ZIP_OK)
    throw EZipArchiveError("The zip archive cannot be finished");
  return std::move(stream.Bytes);
}

struct TZipFileWriter::TState {
  // The file through the library's own functions; once Abandoned, nothing more reaches it, so
  // that an archive given up half-way gets no directory.
  zlib_filefunc64_def File{};
  bool Abandoned = false;
  std::string Path;
  zipFile Zip = nullptr;
  std::size_t Count = 0;
  // The part under way (BeginEntry .. EndEntry).
  bool InEntry = false;
  std::string Name;

  static uLong Write(voidpf Opaque, voidpf Stream, const void* Buffer, uLong Size) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.Abandoned ? 0 : self.File.zwrite_file(self.File.opaque, Stream, Buffer, Size);
  }
  static voidpf Open(voidpf Opaque, const void* Path, int Mode) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.zopen64_file(self.File.opaque, Path, Mode);
  }
  static uLong Read(voidpf Opaque, voidpf Stream, void* Buffer, uLong Size) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.zread_file(self.File.opaque, Stream, Buffer, Size);
  }
  static ZPOS64_T Tell(voidpf Opaque, voidpf Stream) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.ztell64_file(self.File.opaque, Stream);
  }
  static long Seek(voidpf Opaque, voidpf Stream, ZPOS64_T Offset, int Origin) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.zseek64_file(self.File.opaque, Stream, Offset, Origin);
  }
  static int Close(voidpf Opaque, voidpf Stream) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.zclose_file(self.File.opaque, Stream);
  }
  static int Error(voidpf Opaque, voidpf Stream) {
    const auto& self = *static_cast<TState*>(Opaque);
    return self.File.zerror_file(self.File.opaque, Stream);
  }

  ~TState() {
    if (Zip != nullptr) {
      Abandoned = true;
      zipClose(Zip, nullptr);
    }
  }
  void NoPartUnderWay() const {
    if (InEntry)
      throw EZipArchiveError("The part " + Name + " of the zip archive is not ended");
  }
};

TZipFileWriter::TZipFileWriter(const std::string& Path) : F(std::make_unique<TState>()) {
  F->Path = Path;
  fill_fopen64_filefunc(&F->File);
  zlib_filefunc64_def guarded{TState::Open,  TState::Read,  TState::Write, TState::Tell,
                              TState::Seek,  TState::Close, TState::Error, F.get()};
  F->Zip = zipOpen2_64(Path.c_str(), APPEND_STATUS_CREATE, nullptr, &guarded);
  if (F->Zip == nullptr)
    throw EZipArchiveError("The zip archive " + Path + " cannot be made");
}

TZipFileWriter::~TZipFileWriter() = default;

void TZipFileWriter::AddEntry(const std::string& Name, std::string_view Data, bool Unpacked) {
  F->NoPartUnderWay();
  AddWhole(F->Zip, Name, ++F->Count, Data, Unpacked);
}

void TZipFileWriter::BeginEntry(const std::string& Name) {
  F->NoPartUnderWay();
  // Its size is known only at its end: a part written in pieces stays below 4 GiB, as the
  // spreadsheet writer's parts do, so that its header carries no large-size field that would
  // keep zeros for a part of ordinary size.
  OpenPart(F->Zip, Name, ++F->Count, Deflated, false);
  F->InEntry = true;
  F->Name = Name;
}

void TZipFileWriter::Write(std::string_view Data) {
  if (!F->InEntry)
    throw EZipArchiveError("No part of the zip archive is begun");
  WritePiece(F->Zip, Data, F->Name);
}

void TZipFileWriter::EndEntry() {
  if (!F->InEntry)
    throw EZipArchiveError("No part of the zip archive is begun");
  F->InEntry = false;
  ClosePart(F->Zip, F->Name);
}

void TZipFileWriter::Finish() {
  F->NoPartUnderWay();
  const int closed = zipClose(std::exchange(F->Zip, nullptr), nullptr);
  if (closed != ZIP_OK)
    throw EZipArchiveError("The zip archive " + F->Path + " cannot be written");
}

} // namespace fp
