#include "session/UZipArchive.h"

#include <gtest/gtest.h>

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

// Text that deflates, and more of it than the writer packs in one go.
std::string LongText(std::size_t Size) {
  std::string text;
  for (int line = 0; text.size() < Size; ++line)
    text += "<table:table-row>row " + std::to_string(line) + "</table:table-row>\n";
  text.resize(Size);
  return text;
}

// Parts added whole (unpacked or deflated) and parts written in pieces of every size read back as
// they were written, in their order, by this program's reader and by unzip; an unpacked part
// stays as it is in the file, as the first part of an OpenDocument file must.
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
      {"Pictures/picture1.png", {std::string("\x89PNG\r\n\x1a\n\0\0binary", 18)}, true, true},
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

} // namespace
} // namespace fp
