#include "session/UZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace fp {

namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t CentralHeaderSize = 46;
constexpr std::size_t EndSize = 22;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t Encrypted = 0x0001;
// The part's CRC and sizes follow its data, in a record of their own.
constexpr std::uint16_t SizesFollow = 0x0008;
constexpr std::uint32_t DescriptorSignature = 0x08074b50;
// 1 January 1980, 00:00, in the archive's DOS date and time.
constexpr std::uint16_t FirstDosDate = (1 << 5) | 1;
constexpr std::uint16_t FirstDosTime = 0;
constexpr std::uint16_t VersionNeeded = 20;

[[noreturn]] void Damaged(const std::string& What) { throw EZipArchiveError("The zip archive is damaged: " + What); }

class TReader {
public:
  explicit TReader(std::string_view Bytes) : FBytes(Bytes) {}

  std::uint32_t U32(std::size_t At) const {
    Need(At, 4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(FBytes[At + static_cast<std::size_t>(i)]);
    return value;
  }
  std::uint16_t U16(std::size_t At) const {
    Need(At, 2);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(FBytes[At]) |
                                      static_cast<unsigned char>(FBytes[At + 1]) << 8);
  }
  std::string_view Span(std::size_t At, std::size_t Size) const {
    Need(At, Size);
    return FBytes.substr(At, Size);
  }
  std::size_t Size() const { return FBytes.size(); }

private:
  void Need(std::size_t At, std::size_t Size) const {
    if (At > FBytes.size() || Size > FBytes.size() - At)
      Damaged("a record runs past the end of the file");
  }

  std::string_view FBytes;
};

std::uint32_t Crc(std::string_view Data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t done = 0;
  while (done < Data.size()) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(Data.size() - done, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(Data.data() + done), chunk);
    done += chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string Inflate(std::string_view Compressed, std::size_t Size, const std::string& Name) {
  std::string out(Size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    throw EZipArchiveError("The zip archive cannot be unpacked: no memory for " + Name);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Compressed.data()));
  stream.avail_in = static_cast<uInt>(Compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || produced != Size)
    Damaged("the part " + Name + " does not unpack to its recorded size");
  return out;
}

std::string Deflate(std::string_view Data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZipArchiveError("The zip archive cannot be packed: no memory");
  std::string out(deflateBound(&stream, static_cast<uLong>(Data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
  stream.avail_in = static_cast<uInt>(Data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END)
    throw EZipArchiveError("The zip archive cannot be packed");
  out.resize(produced);
  return out;
}

void Put16(std::string& Out, std::uint32_t Value) {
  Out += static_cast<char>(Value & 0xFF);
  Out += static_cast<char>((Value >> 8) & 0xFF);
}

void Put32(std::string& Out, std::uint32_t Value) {
  Put16(Out, Value & 0xFFFF);
  Put16(Out, Value >> 16);
}

// Sizes and offsets of this archive fit 32 bits (no zip64), counts 16 bits.
std::uint32_t Fits32(std::size_t Value) {
  if (Value >= 0xFFFFFFFFu)
    throw EZipArchiveError("The zip archive would be larger than 4 GB");
  return static_cast<std::uint32_t>(Value);
}

// What the local header and the directory record of a part say.
struct TPartRecord {
  std::string Name;
  std::uint16_t Flags = 0;
  std::uint16_t Method = Deflated;
  std::uint32_t Crc = 0;
  std::size_t PackedSize = 0;
  std::size_t Size = 0;
};

// What the local header and the directory record share, from the version needed on.
std::string CommonFields(const TPartRecord& Part) {
  if (Part.Name.size() > 0xFFFF)
    throw EZipArchiveError("The name of a part of the zip archive is too long");
  std::string common;
  Put16(common, VersionNeeded);
  Put16(common, Part.Flags);
  Put16(common, Part.Method);
  Put16(common, FirstDosTime);
  Put16(common, FirstDosDate);
  Put32(common, Part.Crc);
  Put32(common, Fits32(Part.PackedSize));
  Put32(common, Fits32(Part.Size));
  Put16(common, static_cast<std::uint32_t>(Part.Name.size()));
  Put16(common, 0);  // no extra field
  return common;
}

std::string LocalHeader(const TPartRecord& Part) {
  std::string header;
  Put32(header, LocalHeaderSignature);
  header += CommonFields(Part);
  header += Part.Name;
  return header;
}

std::string DirectoryRecord(const TPartRecord& Part, std::uint32_t Offset) {
  std::string record;
  Put32(record, CentralHeaderSignature);
  Put16(record, VersionNeeded);  // made by: MS-DOS, version 2.0
  record += CommonFields(Part);
  Put16(record, 0);  // no comment
  Put16(record, 0);  // disk 0
  Put16(record, 0);  // internal attributes
  Put32(record, 0);  // external attributes
  Put32(record, Offset);
  record += Part.Name;
  return record;
}

std::string EndRecord(std::size_t Count, std::size_t DirectorySize, std::uint32_t DirectoryOffset) {
  std::string end;
  Put32(end, EndSignature);
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, static_cast<std::uint32_t>(Count));
  Put16(end, static_cast<std::uint32_t>(Count));
  Put32(end, Fits32(DirectorySize));
  Put32(end, DirectoryOffset);
  Put16(end, 0);
  return end;
}

} // namespace

std::vector<TZipEntry> ReadZipArchive(std::string_view Bytes) {
  const TReader in(Bytes);
  if (in.Size() < EndSize)
    Damaged("it is shorter than its closing record");
  // The closing record stands at the end, before a comment of up to 65535 bytes.
  std::size_t end = in.Size() - EndSize;
  const std::size_t earliest = end > 0xFFFF ? end - 0xFFFF : 0;
  while (in.U32(end) != EndSignature) {
    if (end == earliest)
      Damaged("it has no closing record");
    --end;
  }
  const std::uint16_t count = in.U16(end + 10);
  const std::uint32_t directorySize = in.U32(end + 12);
  const std::uint32_t directory = in.U32(end + 16);
  if (in.U16(end + 4) != 0 || in.U16(end + 6) != 0 || in.U16(end + 8) != count)
    throw EZipArchiveError("The zip archive is split over several files");
  if (count == 0xFFFF || directory == 0xFFFFFFFFu || directorySize == 0xFFFFFFFFu)
    throw EZipArchiveError("The zip archive is a zip64 archive");
  std::vector<TZipEntry> entries;
  std::size_t at = directory;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (in.U32(at) != CentralHeaderSignature)
      Damaged("its directory breaks off");
    const std::uint16_t flags = in.U16(at + 8);
    const std::uint16_t method = in.U16(at + 10);
    const std::uint32_t crc = in.U32(at + 16);
    const std::uint32_t compressedSize = in.U32(at + 20);
    const std::uint32_t size = in.U32(at + 24);
    const std::uint16_t nameLength = in.U16(at + 28);
    const std::size_t more = std::size_t{nameLength} + in.U16(at + 30) + in.U16(at + 32);
    const std::uint32_t local = in.U32(at + 42);
    TZipEntry entry;
    entry.Name = std::string(in.Span(at + CentralHeaderSize, nameLength));
    if ((flags & Encrypted) != 0)
      throw EZipArchiveError("The part " + entry.Name + " of the zip archive is encrypted");
    if (in.U32(local) != LocalHeaderSignature)
      Damaged("the part " + entry.Name + " is not where its directory says");
    const std::size_t data = local + LocalHeaderSize + in.U16(local + 26) + in.U16(local + 28);
    const std::string_view compressed = in.Span(data, compressedSize);
    if (method == Stored) {
      if (compressedSize != size)
        Damaged("the stored part " + entry.Name + " has two sizes");
      entry.Data = std::string(compressed);
    } else if (method == Deflated) {
      entry.Data = Inflate(compressed, size, entry.Name);
    } else {
      throw EZipArchiveError("The part " + entry.Name + " of the zip archive is packed in a way this program does not read");
    }
    if (Crc(entry.Data) != crc)
      Damaged("the part " + entry.Name + " does not match its CRC");
    entries.push_back(std::move(entry));
    at += CentralHeaderSize + more;
  }
  return entries;
}

std::string WriteZipArchive(const std::vector<TZipEntry>& Entries) {
  if (Entries.size() >= 0xFFFF)
    throw EZipArchiveError("The zip archive would hold more parts than it can count");
  std::string out;
  std::string directory;
  for (const TZipEntry& entry : Entries) {
    Fits32(entry.Data.size());
    const std::string packed = Deflate(entry.Data);
    const std::uint32_t offset = Fits32(out.size());
    const TPartRecord record{entry.Name, 0, Deflated, Crc(entry.Data), packed.size(), entry.Data.size()};
    out += LocalHeader(record);
    out += packed;
    directory += DirectoryRecord(record, offset);
  }
  const std::uint32_t directoryOffset = Fits32(out.size());
  out += directory;
  out += EndRecord(Entries.size(), directory.size(), directoryOffset);
  Fits32(out.size());
  return out;
}

struct TZipFileWriter::TState {
  std::string Path;
  std::FILE* File = nullptr;
  std::size_t Written = 0;
  std::string Directory;
  std::size_t Count = 0;
  // The part under way (BeginEntry .. EndEntry).
  bool InEntry = false;
  std::string Name;
  std::uint32_t Offset = 0;
  uLong EntryCrc = 0;
  std::size_t EntrySize = 0;
  z_stream Stream{};

  ~TState() {
    if (InEntry)
      deflateEnd(&Stream);
    if (File != nullptr)
      std::fclose(File);
  }
  void Put(std::string_view Bytes) {
    if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size())
      throw EZipArchiveError("The zip archive " + Path + " cannot be written");
    Written += Bytes.size();
  }
  void Record(const TPartRecord& Part, std::uint32_t At) {
    if (++Count >= 0xFFFF)
      throw EZipArchiveError("The zip archive would hold more parts than it can count");
    Directory += DirectoryRecord(Part, At);
  }
  // Deflates what the stream was given, Flush as deflate takes it, and writes what comes out.
  void Pack(int Flush) {
    char out[64 * 1024];
    int result = Z_OK;
    do {
      Stream.next_out = reinterpret_cast<Bytef*>(out);
      Stream.avail_out = sizeof out;
      result = deflate(&Stream, Flush);
      if (result == Z_STREAM_ERROR)
        throw EZipArchiveError("The zip archive cannot be packed");
      Put(std::string_view(out, sizeof out - Stream.avail_out));
    } while (Stream.avail_out == 0 || (Flush == Z_FINISH && result != Z_STREAM_END));
  }
};

TZipFileWriter::TZipFileWriter(const std::string& Path) : F(std::make_unique<TState>()) {
  F->Path = Path;
  F->File = std::fopen(Path.c_str(), "wb");
  if (F->File == nullptr)
    throw EZipArchiveError("The zip archive " + Path + " cannot be made");
}

TZipFileWriter::~TZipFileWriter() = default;

void TZipFileWriter::AddEntry(const std::string& Name, std::string_view Data, bool Unpacked) {
  if (F->InEntry)
    throw EZipArchiveError("The part " + F->Name + " of the zip archive is not ended");
  Fits32(Data.size());
  const std::string packed = Unpacked ? std::string() : Deflate(Data);
  const std::string_view content = Unpacked ? Data : std::string_view(packed);
  const TPartRecord record{Name, 0, Unpacked ? Stored : Deflated, Crc(Data), content.size(), Data.size()};
  const std::uint32_t offset = Fits32(F->Written);
  F->Put(LocalHeader(record));
  F->Put(content);
  F->Record(record, offset);
}

void TZipFileWriter::BeginEntry(const std::string& Name) {
  if (F->InEntry)
    throw EZipArchiveError("The part " + F->Name + " of the zip archive is not ended");
  if (deflateInit2(&F->Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZipArchiveError("The zip archive cannot be packed: no memory");
  F->InEntry = true;
  F->Name = Name;
  F->Offset = Fits32(F->Written);
  F->EntryCrc = crc32(0L, Z_NULL, 0);
  F->EntrySize = 0;
  F->Put(LocalHeader({Name, SizesFollow, Deflated, 0, 0, 0}));
}

void TZipFileWriter::Write(std::string_view Data) {
  if (!F->InEntry)
    throw EZipArchiveError("No part of the zip archive is begun");
  while (!Data.empty()) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(Data.size(), 1u << 20));
    F->EntryCrc = crc32(F->EntryCrc, reinterpret_cast<const Bytef*>(Data.data()), chunk);
    F->Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
    F->Stream.avail_in = chunk;
    F->Pack(Z_NO_FLUSH);
    F->EntrySize += chunk;
    Data.remove_prefix(chunk);
  }
}

void TZipFileWriter::EndEntry() {
  if (!F->InEntry)
    throw EZipArchiveError("No part of the zip archive is begun");
  F->Stream.next_in = nullptr;
  F->Stream.avail_in = 0;
  F->Pack(Z_FINISH);
  const std::size_t packed = F->Stream.total_out;
  deflateEnd(&F->Stream);
  F->InEntry = false;
  const TPartRecord record{F->Name, SizesFollow, Deflated, static_cast<std::uint32_t>(F->EntryCrc), packed, F->EntrySize};
  std::string descriptor;
  Put32(descriptor, DescriptorSignature);
  Put32(descriptor, record.Crc);
  Put32(descriptor, Fits32(packed));
  Put32(descriptor, Fits32(F->EntrySize));
  F->Put(descriptor);
  F->Record(record, F->Offset);
}

void TZipFileWriter::Finish() {
  if (F->InEntry)
    throw EZipArchiveError("The part " + F->Name + " of the zip archive is not ended");
  const std::uint32_t directoryOffset = Fits32(F->Written);
  F->Put(F->Directory);
  F->Put(EndRecord(F->Count, F->Directory.size(), directoryOffset));
  Fits32(F->Written);
  std::FILE* file = std::exchange(F->File, nullptr);
  if (std::fclose(file) != 0)
    throw EZipArchiveError("The zip archive " + F->Path + " cannot be written");
}

} // namespace fp
