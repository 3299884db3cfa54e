#include "session/UZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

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
    const std::uint32_t crc = Crc(entry.Data);
    const std::uint32_t offset = Fits32(out.size());
    // What the local header and the directory record share, from the version needed on.
    std::string common;
    Put16(common, VersionNeeded);
    Put16(common, 0);
    Put16(common, Deflated);
    Put16(common, FirstDosTime);
    Put16(common, FirstDosDate);
    Put32(common, crc);
    Put32(common, Fits32(packed.size()));
    Put32(common, Fits32(entry.Data.size()));
    if (entry.Name.size() > 0xFFFF)
      throw EZipArchiveError("The name of a part of the zip archive is too long");
    Put16(common, static_cast<std::uint32_t>(entry.Name.size()));
    Put16(common, 0);  // no extra field
    Put32(out, LocalHeaderSignature);
    out += common;
    out += entry.Name;
    out += packed;
    Put32(directory, CentralHeaderSignature);
    Put16(directory, VersionNeeded);  // made by: MS-DOS, version 2.0
    directory += common;
    Put16(directory, 0);  // no comment
    Put16(directory, 0);  // disk 0
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += entry.Name;
  }
  const std::uint32_t directoryOffset = Fits32(out.size());
  out += directory;
  Put32(out, EndSignature);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(Entries.size()));
  Put16(out, static_cast<std::uint32_t>(Entries.size()));
  Put32(out, Fits32(directory.size()));
  Put32(out, directoryOffset);
  Put16(out, 0);
  Fits32(out.size());
  return out;
}

} // namespace fp
