#include "session/UZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "common/WorkbookReader.h"

namespace fp {
namespace {

using test::CommandOutput;
using test::Quoted;
using test::ReadFileBytes;
using test::TempDir;
using namespace std::string_literals;

// Text that deflates, and more of it than the writer packs in one go.
std::string LongText(std::size_t Size) {
  std::string text;
  for (int line = 0; text.size() < Size; ++line)
    text += "<table:table-row>row " + std::to_string(line) + "</table:table-row>\n";
  text.resize(Size);
  return text;
}

std::uint32_t Read32(const std::string& Bytes, std::size_t At) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(Bytes.at(At + i));
  return value;
}

void Put(std::string& Bytes, std::size_t At, std::uint64_t Value, int Size) {
  for (int i = 0; i < Size; ++i, Value >>= 8)
    Bytes.at(At + static_cast<std::size_t>(i)) = static_cast<char>(Value & 0xFF);
}

// Where the part Name's local header and its directory record begin in an archive without extra
// fields: its name follows the one at 30 bytes, the other at 46.
struct TPartAt {
  std::size_t Local;
  std::size_t Central;
};

TPartAt PartAt(const std::string& Bytes, const std::string& Name) {
  const std::size_t local = Bytes.find(Name) - 30;
  const std::size_t central = Bytes.find(Name, local + 31) - 46;
  EXPECT_EQ(Read32(Bytes, local), 0x04034b50u) << Name;
  EXPECT_EQ(Read32(Bytes, central), 0x02014b50u) << Name;
  return {local, central};
}

// Parts added whole (unpacked or deflated) and parts written in pieces of every size read back as
// they were written, in their order, by this program's reader and by unzip; an unpacked part
// stays as it is in the file, as the first part of an OpenDocument file must. A name beyond ASCII
// is marked as UTF-8 for every reader, a plain one stays unmarked.
TEST(ZipFileWriter, WholeAndStreamedPartsReadBackAsWritten) {
  struct TPart {
    std::string Name;
    std::vector<std::string> Pieces;
    // Added whole: unpacked or deflated; otherwise begun, written in its pieces and ended.
    bool Whole;
    bool Unpacked;
  };
  const std::vector<TPart> parts{
      {"mimetype", {"application/vnd.oasis.opendocument.text"}, true, true},
      {"Pictures/picture1.png", {"\x89PNG\r\n\x1a\n\0\0binary"s}, true, true},
      {"Pictures/K\xC3\xA4lteanlage.png", {"\x89PNG\r\n\x1a\n\0\0drawn"s}, true, true},
      {"content.xml", {"<head>", LongText(300 * 1024), "", LongText(70 * 1024), "</head>"}, false, false},
      {"empty.xml", {}, false, false},
      {"styles.xml", {LongText(5000)}, true, false},
      {"one-piece.xml", {"<styles/>"}, false, false},
  };
  TempDir dir;
  const auto file = dir / "streamed.odt";
  {
    TZipFileWriter writer(file.string());
    for (const TPart& part : parts) {
      std::string whole;
      for (const std::string& piece : part.Pieces)
        whole += piece;
      if (part.Whole) {
        writer.AddEntry(part.Name, whole, part.Unpacked);
        continue;
      }
      writer.BeginEntry(part.Name);
      for (const std::string& piece : part.Pieces)
        writer.Write(piece);
      writer.EndEntry();
    }
    writer.Finish();
  }
  const std::string bytes = ReadFileBytes(file);
  const std::vector<TZipEntry> read = ReadZipArchive(bytes);
  ASSERT_EQ(read.size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i].Name);
    std::string whole;
    for (const std::string& piece : parts[i].Pieces)
      whole += piece;
    EXPECT_EQ(read[i].Name, parts[i].Name);
    EXPECT_EQ(read[i].Data, whole);
    EXPECT_EQ(test::ZipEntry(file, parts[i].Name), whole) << "unzip reads it too";
    if (parts[i].Unpacked) {
      EXPECT_NE(bytes.find(whole), std::string::npos) << "stored as it is";
    }
    const TPartAt at = PartAt(bytes, parts[i].Name);
    const bool ascii = parts[i].Name.find('\xC3') == std::string::npos;
    for (const std::size_t flags : {at.Local + 6, at.Central + 8})
      EXPECT_EQ((Read32(bytes, flags) & 0x800) != 0, !ascii) << "the name's UTF-8 mark";
  }
  EXPECT_EQ(bytes.substr(30, 8), "mimetype") << "the first part's name right after its header";
  EXPECT_NE(CommandOutput("unzip -t " + Quoted(file)).find("No errors detected"), std::string::npos);
}

// A part cannot be added or the archive finished while a part is under way, nor a piece written
// without one.
TEST(ZipFileWriter, PartsDoNotOverlap) {
  TempDir dir;
  TZipFileWriter writer((dir / "a.zip").string());
  EXPECT_THROW(writer.Write("loose"), EZipArchiveError);
  EXPECT_THROW(writer.EndEntry(), EZipArchiveError);
  writer.BeginEntry("a.xml");
  EXPECT_THROW(writer.BeginEntry("b.xml"), EZipArchiveError);
  EXPECT_THROW(writer.AddEntry("c.xml", "c"), EZipArchiveError);
  EXPECT_THROW(writer.Finish(), EZipArchiveError);
  writer.EndEntry();
  EXPECT_NO_THROW(writer.Finish());
  EXPECT_THROW(TZipFileWriter((dir / "no-folder" / "b.zip").string()), EZipArchiveError);
}

// An archive whose writer is dropped before Finish has no directory: no reader takes it for the
// parts written so far.
TEST(ZipFileWriter, AnArchiveGivenUpHalfWayIsNoArchive) {
  for (const bool partUnderWay : {false, true}) {
    SCOPED_TRACE(partUnderWay ? "a part under way" : "between parts");
    TempDir dir;
    const auto file = dir / "dropped.zip";
    {
      TZipFileWriter writer(file.string());
      writer.AddEntry("a.xml", LongText(2000));
      if (partUnderWay) {
        writer.BeginEntry("b.xml");
        writer.Write(LongText(3000));
      }
    }
    EXPECT_THROW(ReadZipArchive(ReadFileBytes(file)), EZipArchiveError);
  }
}

// An archive counts its parts in 16 bits: the part that would need more is refused, and the
// archive of the parts before it stays whole.
TEST(ZipFileWriter, RefusesMorePartsThanTheArchiveCounts) {
  TempDir dir;
  const auto file = dir / "many.zip";
  TZipFileWriter writer(file.string());
  constexpr int Most = 0xFFFE;
  for (int i = 0; i < Most; ++i)
    writer.AddEntry(std::to_string(i), "", true);
  EXPECT_THROW(writer.AddEntry("one more", "", true), EZipArchiveError);
  EXPECT_THROW(writer.BeginEntry("one more"), EZipArchiveError);
  writer.Finish();
  const std::vector<TZipEntry> read = ReadZipArchive(ReadFileBytes(file));
  ASSERT_EQ(read.size(), static_cast<std::size_t>(Most));
  EXPECT_EQ(read.back().Name, std::to_string(Most - 1));
}

// An archive that cannot be read whole is refused with what was found, never read in part.
TEST(ZipArchive, RefusesWhatItCannotReadWhole) {
  const std::string packed = LongText(20000);
  const std::vector<TZipEntry> parts{{"stored.txt", "a part stored as it is"}, {"packed.xml", packed}};
  TempDir dir;
  {
    TZipFileWriter writer((dir / "a.zip").string());
    writer.AddEntry(parts[0].Name, parts[0].Data, true);
    writer.AddEntry(parts[1].Name, parts[1].Data);
    writer.Finish();
  }
  const std::string archive = ReadFileBytes(dir / "a.zip");
  ASSERT_EQ(ReadZipArchive(archive).size(), 2u) << "the archive itself reads";
  const TPartAt stored = PartAt(archive, "stored.txt");
  const TPartAt packedAt = PartAt(archive, "packed.xml");
  // In both headers of a part: its flags at 6 and 8, its packing at 8 and 10.
  const auto both = [](std::string& Bytes, const TPartAt& At, std::size_t LocalField, std::uint64_t Value) {
    Put(Bytes, At.Local + LocalField, Value, 2);
    Put(Bytes, At.Central + LocalField + 2, Value, 2);
  };
  struct TCase {
    const char* What;
    std::function<std::string(std::string)> Change;
    const char* Says;
  };
  const std::vector<TCase> cases{
      {"nothing", [](std::string) { return std::string(); }, "damaged"},
      {"no zip at all", [](std::string) { return "PK\3\4 and then nothing of an archive"s; }, "damaged"},
      {"cut in the middle", [](std::string B) { return B.substr(0, B.size() / 2); }, "damaged"},
      {"its closing record cut off", [](std::string B) { return B.substr(0, B.size() - 22); }, "damaged"},
      {"its directory said to lie beyond the end",
       [](std::string B) {
         Put(B, B.size() - 6, B.size() + 100, 4);
         return B;
       },
       "damaged"},
      {"a part not where its directory says",
       [&](std::string B) {
         Put(B, packedAt.Central + 42, packedAt.Local + 3, 4);
         return B;
       },
       "damaged"},
      {"a stored part's byte changed",
       [&](std::string B) {
         B[stored.Local + 30 + 10 + 3] ^= 0x20;
         return B;
       },
       "does not match its CRC"},
      {"a packed part's bytes changed",
       [&](std::string B) {
         for (std::size_t i = 0; i < 8; ++i)
           B[packedAt.Local + 30 + 10 + 40 + i] ^= 0x55;
         return B;
       },
       "damaged"},
      {"a part encrypted",
       [&](std::string B) {
         both(B, stored, 6, 0x0001);
         return B;
       },
       "encrypted"},
      {"a part packed with bzip2",
       [&](std::string B) {
         both(B, packedAt, 8, 12);
         return B;
       },
       "packed in a way this program does not read"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      const std::vector<TZipEntry> read = ReadZipArchive(c.Change(archive));
      ADD_FAILURE() << "read " << read.size() << " parts";
    } catch (const EZipArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
  }
}

} // namespace
} // namespace fp
