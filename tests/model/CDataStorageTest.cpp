#include "model/CDataStorage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"

namespace fp {
namespace {

std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string Str(const std::string& text) { // short strings only: one length byte
  return std::string(1, static_cast<char>(text.size())) + text;
}

TEST(DataStorage, EmptyStoreWritesOnlyTheVersionSection) {
  test::TempDir dir;
  const auto file = (dir / "empty.fqprj").string();
  {
    TDataStorage storage(file, true, "2.0.0.1");
    storage.Close();
  }
  const std::string expected = U32(1) + Str("InternalFileVersion") + U32(2) + Str("Version") + '\x01' + U32(4) +
                               U32(2) + Str("CreateVersion") + '\x00' + Str("2.0.0.1");
  EXPECT_EQ(test::ReadFileBytes(file), expected);

  TDataStorage back(file, false, "x");
  EXPECT_EQ(back.DataStorageVersion(), 2);
  EXPECT_EQ(back.CreateVersion(), "2.0.0.1");
}

TEST(DataStorage, DestructorWritesWhenNotClosed) {
  test::TempDir dir;
  const auto file = (dir / "late.dat").string();
  {
    TDataStorage storage(file, true, "v");
    storage.WriteInteger("S", "K", 5);
  }
  TDataStorage back(file, false, "v");
  EXPECT_EQ(back.ReadInteger("S", "K", 0), 5);
}

TEST(DataStorage, RoundTripOfEveryValueType) {
  test::TempDir dir;
  const auto file = (dir / "values.dat").string();
  const TBytes blob{0, 1, 2, 255, 13, 10};
  TStringList lines{"first", "", "d\xC2\xB0gr\xC3\xA9", "\xE2\x84\x83 only in UTF-8"};
  const std::array<double, 3> curve{1.5, -2.25, 1e-300};
  {
    TDataStorage storage(file, true, "1.2.3.4");
    storage.WriteString("Texts", "Plain", "R134a");
    storage.WriteString("Texts", "Empty", "");
    storage.WriteString("Texts", "Unicode", "K\xC3\xA4ltemittel \xE2\x82\xAC");
    storage.WriteInteger("Numbers", "Negative", -123456789);
    storage.WriteBool("Numbers", "Flag", true);
    storage.WriteDouble("Numbers", "Pressure", 101325.125);
    storage.WriteDate("Times", "Date", 45000.0);
    storage.WriteTime("Times", "Time", 0.75);
    storage.WriteDateTime("Times", "Stamp", 45000.5);
    storage.WriteBinaryStream("Blobs", "Picture", blob);
    storage.WriteStringList("Lists", "Lines", lines);
    storage.WriteArray("Arrays", "OpeningCurve", curve);
    storage.Close();
  }
  TDataStorage back(file, false, "x");
  EXPECT_EQ(back.ReadString("Texts", "Plain", "?"), "R134a");
  EXPECT_EQ(back.ReadString("Texts", "Empty", "?"), "");
  EXPECT_EQ(back.ReadString("TEXTS", "unicode", "?"), "K\xC3\xA4ltemittel \xE2\x82\xAC");
  EXPECT_EQ(back.ReadInteger("Numbers", "Negative", 0), -123456789);
  EXPECT_TRUE(back.ReadBool("Numbers", "Flag", false));
  EXPECT_EQ(back.ReadDouble("Numbers", "Pressure", 0.0), 101325.125);
  EXPECT_EQ(back.ReadDate("Times", "Date", 0.0), 45000.0);
  EXPECT_EQ(back.ReadTime("Times", "Time", 0.0), 0.75);
  EXPECT_EQ(back.ReadDateTime("Times", "Stamp", 0.0), 45000.5);
  TBytes read;
  EXPECT_EQ(back.ReadBinaryStream("Blobs", "Picture", read), 6);
  EXPECT_EQ(read, blob);
  TStringList readLines;
  back.ReadStringList("Lists", "Lines", readLines);
  EXPECT_EQ(readLines.Items(), lines.Items());
  std::array<double, 4> readCurve{};
  back.ReadArray("Arrays", "OpeningCurve", readCurve, 0.0);
  EXPECT_EQ(readCurve[0], 1.5);
  EXPECT_EQ(readCurve[1], -2.25);
  EXPECT_EQ(readCurve[2], 1e-300);
  EXPECT_EQ(readCurve[3], 0.0);
}

TEST(DataStorage, StringListsOfOlderFilesInEveryEncoding) {
  struct Case {
    const char* Why;
    std::string Payload;
  } cases[] = {
      {"8-bit code page", "R404A\r\n\xB0" "C\r\n"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBFR404A\r\n\xC2\xB0" "C\r\n"},
      {"UTF-16 little-endian", std::string("\xFF\xFER\0" "4\0" "0\0" "4\0" "A\0\r\0\n\0\xB0\0C\0\r\0\n\0", 24)},
  };
  for (const auto& c : cases) {
    TDataStorage storage(false, "x");
    storage.WriteBinaryStream("S", "L", TBytes(c.Payload.begin(), c.Payload.end()), TItemType::itStrList);
    TStringList list;
    storage.ReadStringList("S", "L", list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"R404A", "\xC2\xB0" "C"})) << c.Why;
  }
}

TEST(DataStorage, KeysKeepFirstSpellingAndType) {
  TDataStorage storage(false, "x");
  storage.WriteInteger("S", "Count", 1);
  storage.WriteInteger("S", "COUNT", 2);
  TStringList keys;
  storage.ReadSection("s", keys);
  EXPECT_EQ(keys.Items(), (std::vector<std::string>{"Count"}));
  EXPECT_EQ(storage.ReadInteger("S", "count", 0), 2);

  storage.WriteDouble("S", "Count", 2.5); // an integer key rewritten as a double
  ASSERT_NE(storage.FindValue("S", "Count"), nullptr);
  EXPECT_EQ(storage.FindValue("S", "Count")->ItemType, TItemType::itInteger);
  EXPECT_EQ(storage.FindValue("S", "Count")->Value.size(), 8u);
  EXPECT_EQ(storage.ReadDouble("S", "Count", 0.0), 2.5);
}

TEST(DataStorage, OrderAbsentKeysAndErasure) {
  TDataStorage storage(false, "x");
  storage.WriteString("B", "z", "1");
  storage.WriteString("A", "y", "2");
  storage.WriteString("B", "a", "3");
  TStringList sections;
  storage.ReadSections(sections);
  EXPECT_EQ(sections.Items(), (std::vector<std::string>{"B", "A"}));
  TStringList keys{"existing"};
  storage.ReadSection("B", keys);
  EXPECT_EQ(keys.Items(), (std::vector<std::string>{"existing", "z", "a"}));

  EXPECT_EQ(storage.ReadString("Missing", "k", "dflt"), "dflt");
  EXPECT_EQ(storage.ReadInteger("B", "missing", 7), 7);
  EXPECT_EQ(storage.ReadString("B", "z", "?"), "1");
  TStringList untouched{"keep"};
  storage.ReadStringList("B", "nothing", untouched);
  EXPECT_EQ(untouched.Items(), (std::vector<std::string>{"keep"}));
  TBytes bytes{9};
  EXPECT_EQ(storage.ReadBinaryStream("B", "nothing", bytes), 0);
  EXPECT_EQ(bytes, TBytes{9});

  storage.DeleteKey("B", "z");
  EXPECT_FALSE(storage.ValueExists("B", "z"));
  EXPECT_EQ(storage.ReadString("B", "a", "?"), "3");
  storage.EraseSection("A");
  EXPECT_FALSE(storage.SectionExists("A"));
  EXPECT_TRUE(storage.SectionExists("b"));
  storage.DeleteKey("Nope", "x");
  storage.EraseSection("Nope");
}

TEST(DataStorage, EmptyStringKeyIsNameTypeAndZeroByte) {
  TDataStorage storage(false, "x");
  storage.WriteString("S", "K", "");
  const std::string bytes = storage.SaveToBytes();
  const std::string item = Str("K") + '\x00' + '\x00';
  EXPECT_EQ(bytes.substr(4 + 2 + 4), item);
}

TEST(DataStorage, MissingFileIsAnEmptyStore) {
  test::TempDir dir;
  TDataStorage storage((dir / "none.dat").string(), false, "x");
  EXPECT_EQ(storage.DataStorageVersion(), 0);
  EXPECT_EQ(storage.CreateVersion(), "");
  EXPECT_FALSE(storage.SectionExists("InternalFileVersion"));
}

TEST(DataStorage, SectionCountLimit) {
  // 100000 empty sections (an empty name and no items) pass; one more is refused.
  auto sections = [](std::uint32_t count) {
    std::string data = U32(count);
    for (std::uint32_t i = 0; i < count; ++i)
      data += std::string(1, '\0') + U32(0);
    return data;
  };
  TDataStorage storage(false, "x");
  EXPECT_TRUE(storage.LoadFromBytes(sections(TDataStorage::MaxCount)));
  TDataStorage other(false, "x");
  EXPECT_FALSE(other.LoadFromBytes(sections(TDataStorage::MaxCount + 1)));
  EXPECT_NE(other.LastLoadError().find("exceeds"), std::string::npos);
}

TEST(DataStorage, DamagedDataIsRefusedWhole) {
  struct Case {
    const char* Why;
    std::string Data;
  } cases[] = {
      {"huge section count", U32(0xFFFFFFFF)},
      {"count larger than the bytes", U32(50) + Str("S") + U32(0)},
      {"huge item count", U32(1) + Str("S") + U32(0x7FFFFFFF)},
      {"payload larger than the file", U32(1) + Str("S") + U32(1) + Str("K") + '\x03' + U32(1000000) + "abc"},
      {"unknown item type", U32(1) + Str("S") + U32(1) + Str("K") + '\x0B' + U32(0)},
      {"string length varint over five bytes", U32(1) + std::string("\xFF\xFF\xFF\xFF\xFF\x01", 6)},
      {"string longer than the data", U32(1) + Str("S") + U32(1) + std::string("\x10", 1) + "short"},
      {"three bytes only", std::string("\x01\x00\x00", 3)},
  };
  for (const auto& c : cases) {
    TDataStorage storage(false, "x");
    storage.WriteString("Kept", "Key", "value");
    EXPECT_FALSE(storage.LoadFromBytes(c.Data)) << c.Why;
    TStringList sections;
    storage.ReadSections(sections);
    EXPECT_EQ(sections.Items(), (std::vector<std::string>{"Kept"})) << c.Why << ": nothing half-loaded";
  }
}

TEST(DataStorage, FileCutAtEveryOffsetIsRejected) {
  TDataStorage sample(false, "1.0");
  sample.WriteString("Project", "Name", "Cold store 3");
  sample.WriteInteger("Project", "Count", 2);
  sample.WriteDouble("Sel0", "Te", 263.15);
  sample.WriteBool("Sel0", "Flag", true);
  sample.WriteStringList("Sel0", "Notes", TStringList{"a", "b"});
  sample.UpdateFile();
  const std::string full = sample.SaveToBytes();

  test::TempDir dir;
  const auto file = (dir / "cut.fqprj").string();
  for (std::size_t length = 0; length < full.size(); ++length) {
    test::WriteFileBytes(file, full.substr(0, length));
    bool success = true;
    TDataStorage storage(file, false, "x", success);
    EXPECT_FALSE(success) << "cut at " << length;
    TStringList sections;
    storage.ReadSections(sections);
    EXPECT_TRUE(sections.Empty()) << "cut at " << length;
    EXPECT_THROW(TDataStorage(file, false, "x"), EDataStorageError) << "cut at " << length;
  }
  test::WriteFileBytes(file, full);
  bool success = false;
  TDataStorage storage(file, false, "x", success);
  EXPECT_TRUE(success);
  EXPECT_EQ(storage.ReadDouble("Sel0", "Te", 0.0), 263.15);
}

TEST(DataStorage, ErrorMessageNamesTheFile) {
  test::TempDir dir;
  const auto file = (dir / "broken.fqprj").string();
  test::WriteFileBytes(file, "garbage that is not a store");
  try {
    TDataStorage storage(file, false, "x");
    FAIL() << "a damaged file must be refused";
  } catch (const EDataStorageError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Not Binary IniFile"), std::string::npos);
    EXPECT_NE(message.find("broken.fqprj"), std::string::npos);
  }
}

TEST(DataStorage, FailedReplaceKeepsThePreviousFile) {
  test::TempDir dir;
  const auto file = (dir / "project.fqprj").string();
  {
    TDataStorage storage(file, true, "1");
    storage.WriteString("Project", "Name", "old");
    storage.Close();
  }
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  {
    TDataStorage storage(file, true, "1");
    storage.WriteString("Project", "Name", "new");
    EXPECT_THROW(storage.Close(), EFileWriteError);
  }
  SetRenameHookForTests(nullptr);
  TDataStorage back(file, false, "1");
  EXPECT_EQ(back.ReadString("Project", "Name", ""), "old");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    ++files;
  EXPECT_EQ(files, 1u) << "the temporary file is cleaned up";
}

TEST(DataStorage, UnwritableFolderRaisesOnClose) {
  TDataStorage storage("/nonexistent-folder/x.dat", true, "1");
  EXPECT_THROW(storage.Close(), EFileWriteError);
}

} // namespace
} // namespace fp
