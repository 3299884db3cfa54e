#include "model/CDataStorage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "common/TestSupport.h"
#include "model/UStoredNumber.h"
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

// The mark and the CRC-32 after the last section.
constexpr std::size_t ChecksumBlockSize = 12;

// A small store of every kind of item, as saved.
std::string SampleBytes() {
  TDataStorage sample(false, "1.0");
  sample.WriteString("Project", "Name", "Cold store 3");
  sample.WriteInteger("Project", "Count", 2);
  sample.WriteDouble("Sel0", "Te", 263.15);
  sample.WriteBool("Sel0", "Flag", true);
  sample.WriteStringList("Sel0", "Notes", TStringList{"a", "b"});
  sample.UpdateFile();
  return sample.SaveToBytes();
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
  const std::string written = test::ReadFileBytes(file);
  ASSERT_EQ(written.size(), expected.size() + ChecksumBlockSize);
  EXPECT_EQ(written.substr(0, expected.size()), expected) << "the sections, as every build writes them";
  EXPECT_EQ(written.substr(expected.size(), 8), std::string("\0FPCRC32", 8)) << "then the checksum block";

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

// One value of every kind the store writes; an array is a run of double keys.
struct TStoredValue {
  TItemType Type;
  std::variant<std::string, std::int32_t, bool, double, TBytes, std::vector<std::string>, std::vector<double>> Value;
  const char* Why;
};

void WriteValue(TDataStorage& Storage, const std::string& Key, const TStoredValue& V) {
  switch (V.Type) {
  case TItemType::itString: Storage.WriteString("Values", Key, std::get<std::string>(V.Value)); break;
  case TItemType::itInteger: Storage.WriteInteger("Values", Key, std::get<std::int32_t>(V.Value)); break;
  case TItemType::itBoolean: Storage.WriteBool("Values", Key, std::get<bool>(V.Value)); break;
  case TItemType::itDate: Storage.WriteDate("Values", Key, std::get<double>(V.Value)); break;
  case TItemType::itTime: Storage.WriteTime("Values", Key, std::get<double>(V.Value)); break;
  case TItemType::itDateTime: Storage.WriteDateTime("Values", Key, std::get<double>(V.Value)); break;
  case TItemType::itBinary: Storage.WriteBinaryStream("Values", Key, std::get<TBytes>(V.Value)); break;
  case TItemType::itStrList:
    Storage.WriteStringList("Values", Key, TStringList(std::get<std::vector<std::string>>(V.Value)));
    break;
  default:
    if (const auto* single = std::get_if<double>(&V.Value))
      Storage.WriteDouble("Values", Key, *single);
    else
      Storage.WriteArray("Values", Key, std::get<std::vector<double>>(V.Value));
    break;
  }
}

void ExpectValue(TDataStorage& Storage, const std::string& Key, const TStoredValue& V) {
  switch (V.Type) {
  case TItemType::itString: EXPECT_EQ(Storage.ReadString("VALUES", UpperCase(Key), "?"), std::get<std::string>(V.Value)); break;
  case TItemType::itInteger: EXPECT_EQ(Storage.ReadInteger("values", Key, 0), std::get<std::int32_t>(V.Value)); break;
  case TItemType::itBoolean: EXPECT_EQ(Storage.ReadBool("Values", Key, !std::get<bool>(V.Value)), std::get<bool>(V.Value)); break;
  case TItemType::itDate: EXPECT_EQ(Storage.ReadDate("Values", Key, 0.0), std::get<double>(V.Value)); break;
  case TItemType::itTime: EXPECT_EQ(Storage.ReadTime("Values", Key, 0.0), std::get<double>(V.Value)); break;
  case TItemType::itDateTime: EXPECT_EQ(Storage.ReadDateTime("Values", Key, 0.0), std::get<double>(V.Value)); break;
  case TItemType::itBinary: {
    TBytes read{42};
    EXPECT_EQ(Storage.ReadBinaryStream("Values", Key, read), static_cast<int>(std::get<TBytes>(V.Value).size()));
    EXPECT_EQ(read, std::get<TBytes>(V.Value));
    break;
  }
  case TItemType::itStrList: {
    TStringList read;
    Storage.ReadStringList("Values", Key, read);
    EXPECT_EQ(read.Items(), std::get<std::vector<std::string>>(V.Value));
    break;
  }
  default:
    if (const auto* single = std::get_if<double>(&V.Value)) {
      const double read = Storage.ReadDouble("Values", Key, 0.0);
      EXPECT_EQ(std::memcmp(&read, single, sizeof read), 0) << read << " bit for bit";
    } else {
      const auto& expected = std::get<std::vector<double>>(V.Value);
      std::vector<double> read(expected.size() + 1, -1.0);
      Storage.ReadArray("Values", Key, read, 7.0);
      EXPECT_EQ(std::vector<double>(read.begin(), read.end() - 1), expected);
      EXPECT_EQ(read.back(), 7.0) << "an element beyond the stored ones takes the default";
    }
    break;
  }
}

TEST(DataStorage, RoundTripOfEveryValueType) {
  const TStoredValue values[] = {
      {TItemType::itString, std::string("R134a"), "plain text"},
      {TItemType::itString, std::string(""), "empty text"},
      {TItemType::itString, std::string("K\xC3\xA4ltemittel \xE2\x82\xAC"), "UTF-8 text"},
      {TItemType::itString, std::string(200, 'x'), "a length of two varint bytes"},
      {TItemType::itInteger, std::int32_t{-123456789}, "negative integer"},
      {TItemType::itInteger, std::int32_t{2147483647}, "largest integer"},
      {TItemType::itBoolean, true, "true"},
      {TItemType::itBoolean, false, "false"},
      {TItemType::itDouble, 101325.125, "pressure"},
      {TItemType::itDouble, -1e301, "the missing-result mark"},
      {TItemType::itDouble, -0.0, "negative zero"},
      {TItemType::itDouble, 4.9e-324, "smallest subnormal"},
      {TItemType::itDate, 45000.0, "date"},
      {TItemType::itTime, 0.75, "time of day"},
      {TItemType::itDateTime, 45000.5, "date and time"},
      {TItemType::itBinary, TBytes{0, 1, 2, 255, 13, 10}, "bytes"},
      {TItemType::itBinary, TBytes{}, "no bytes"},
      {TItemType::itStrList, std::vector<std::string>{"first", "", "d\xC2\xB0gr\xC3\xA9"}, "8-bit lines"},
      {TItemType::itStrList, std::vector<std::string>{"\xE2\x84\x83 only in UTF-8"}, "a line beyond the code page"},
      {TItemType::itDouble, std::vector<double>{1.5, -2.25, 1e-300}, "array"},
  };
  test::TempDir dir;
  const auto file = (dir / "values.dat").string();
  {
    TDataStorage storage(file, true, "1.2.3.4");
    for (std::size_t i = 0; i < std::size(values); ++i)
      WriteValue(storage, "Key" + std::to_string(i), values[i]);
    storage.Close();
  }
  TDataStorage back(file, false, "x");
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i].Why);
    const std::string key = "Key" + std::to_string(i);
    ExpectValue(back, key, values[i]);
    const bool isArray = std::holds_alternative<std::vector<double>>(values[i].Value);
    const TItem* item = back.FindValue("Values", isArray ? key + "_0" : key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType, values[i].Type) << "the type byte survives";
  }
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
  EXPECT_EQ(storage.ReadNumber("S", "Count", 0.0), 2.5) << "the double, read as every stored number";
  EXPECT_TRUE(storage.LoadErrors().Empty()) << (storage.LoadErrors().Empty() ? "" : storage.LoadErrors()[0]);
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
  EXPECT_EQ(bytes.substr(4 + 2 + 4), item + bytes.substr(bytes.size() - ChecksumBlockSize));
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

TEST(DataStorage, FileCutAtEveryOffsetIsRejectedOrFoundDamaged) {
  const std::string full = SampleBytes();
  const std::size_t sectionsEnd = full.size() - ChecksumBlockSize;

  test::TempDir dir;
  const auto file = (dir / "cut.fqprj").string();
  // Cut inside the checksum block: every section is there, and the cut is seen.
  for (std::size_t length = sectionsEnd + 1; length < full.size(); ++length) {
    test::WriteFileBytes(file, full.substr(0, length));
    bool success = false;
    TDataStorage storage(file, false, "x", success);
    EXPECT_TRUE(success) << "cut at " << length;
    EXPECT_EQ(storage.ContentCheck(), TContentCheck::ccDamaged) << "cut at " << length;
  }
  // Cut inside the sections: refused whole.
  for (std::size_t length = 0; length < sectionsEnd; ++length) {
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
  EXPECT_EQ(storage.ContentCheck(), TContentCheck::ccSound);
  EXPECT_EQ(storage.ReadDouble("Sel0", "Te", 0.0), 263.15);
}

TEST(DataStorage, EveryDamagedByteIsRefusedOrFoundDamaged) {
  const std::string full = SampleBytes();
  // Each byte replaced by a neighbour value, its complement and zero: no damage passes as sound,
  // and none as a file without checksum.
  for (std::size_t offset = 0; offset < full.size(); ++offset)
    for (const unsigned char change : {0x01, 0xFF, 0x00}) {
      std::string damaged = full;
      damaged[offset] = static_cast<char>(change == 0x00 ? 0 : static_cast<unsigned char>(damaged[offset]) ^ change);
      if (damaged == full)
        continue;
      TDataStorage storage(false, "x");
      const bool parsed = storage.LoadFromBytes(damaged);
      EXPECT_TRUE(!parsed || storage.ContentCheck() == TContentCheck::ccDamaged)
          << "byte " << offset << " changed by " << static_cast<int>(change);
    }
}

TEST(DataStorage, OlderReadersStopBeforeTheChecksumAndOlderFilesHaveNone) {
  const std::string full = SampleBytes();
  const std::string sections = full.substr(0, full.size() - ChecksumBlockSize);
  // An older build's file is the sections alone: it loads as it always did, without a checksum.
  TDataStorage older(false, "x");
  ASSERT_TRUE(older.LoadFromBytes(sections));
  EXPECT_EQ(older.ContentCheck(), TContentCheck::ccNone);
  EXPECT_EQ(older.ReadString("Project", "Name", ""), "Cold store 3");
  EXPECT_EQ(older.ReadDouble("Sel0", "Te", 0.0), 263.15);
  // And this build's file holds exactly those sections before its checksum, which a reader that
  // stops after the last section never reaches.
  TDataStorage newer(false, "x");
  ASSERT_TRUE(newer.LoadFromBytes(full));
  EXPECT_EQ(newer.ContentCheck(), TContentCheck::ccSound);
  EXPECT_EQ(newer.SaveToBytes(), full);
  EXPECT_EQ(older.SaveToBytes(), full) << "an older file saved again gets its checksum";
}

TEST(DataStorage, BytesAfterTheLastSectionAreDamage) {
  const std::string full = SampleBytes();
  const std::string sections = full.substr(0, full.size() - ChecksumBlockSize);
  for (const std::string& data : {sections + "x", full + "x", sections + full.substr(sections.size() + 1)}) {
    TDataStorage storage(false, "x");
    EXPECT_TRUE(storage.LoadFromBytes(data));
    EXPECT_EQ(storage.ContentCheck(), TContentCheck::ccDamaged) << data.size() - sections.size() << " bytes after";
  }
}

// Stores written one at a time and joined are the store written in one go: the sections renamed
// where a part's name begins as asked, the case of every name kept, a checksum over the whole.
TEST(DataStorage, PartsJoinedAreTheStoreWrittenInOneGo) {
  const auto part = [](const std::string& Prefix, double Value) {
    TDataStorage storage(false, "x");
    storage.WriteDouble(Prefix, "Te", Value);
    storage.WriteString(Prefix + "_Sub", "Name", "valve " + Prefix);
    storage.WriteStringList(Prefix + "_Sub", "Lines", TStringList{"a", "b"});
    return storage.SaveToBytes();
  };
  TDataStorage head(false, "x");
  head.WriteInteger("List", "Count", 2);
  TDataStorage whole(false, "x");
  whole.WriteInteger("List", "Count", 2);
  whole.WriteDouble("List_Line_0", "Te", 263.15);
  whole.WriteString("List_Line_0_Sub", "Name", "valve Entry");
  whole.WriteStringList("List_Line_0_Sub", "Lines", TStringList{"a", "b"});
  whole.WriteDouble("List_Line_1", "Te", 248.15);
  whole.WriteString("List_Line_1_Sub", "Name", "valve Entry");
  whole.WriteStringList("List_Line_1_Sub", "Lines", TStringList{"a", "b"});
  const std::string headBytes = head.SaveToBytes();
  const std::string first = part("Entry", 263.15);
  const std::string second = part("Entry", 248.15);
  const TStoragePart parts[] = {{headBytes, {}, {}}, {first, "Entry", "List_Line_0"}, {second, "Entry", "List_Line_1"}};
  const std::string joined = JoinStorageBytes(parts);
  EXPECT_EQ(joined, whole.SaveToBytes());
  TDataStorage read(false, "x");
  ASSERT_TRUE(read.LoadFromBytes(joined));
  EXPECT_EQ(read.ContentCheck(), TContentCheck::ccSound);

  // Two parts under one name would merge into one section when written in one go: refused.
  const TStoragePart twice[] = {{first, "Entry", "List_Line_0"}, {second, "Entry", "list_line_0"}};
  EXPECT_THROW(JoinStorageBytes(twice), EDataStorageError);
  // A part that is no store, or one cut short, is refused.
  for (const std::string& bad : {std::string("no store"), first.substr(0, first.size() / 2)}) {
    const TStoragePart damaged[] = {{headBytes, {}, {}}, {bad, "Entry", "List_Line_0"}};
    EXPECT_THROW(JoinStorageBytes(damaged), EDataStorageError) << bad.size() << " bytes";
  }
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
    EXPECT_EQ(message.find("Not Binary IniFile"), 0u) << message;
    EXPECT_NE(message.find("The file \"" + file + "\" cannot be read: it is no file of this program, or it is damaged"),
              std::string::npos)
        << message;
  }
}

// A file far larger than any storage file is refused by its size, before it is read.
TEST(DataStorage, AFileLargerThanAnyOfOursIsRefusedByItsSize) {
  test::TempDir dir;
  const auto file = (dir / "video.fqprj").string();
  test::WriteFileBytes(file, "");
  std::filesystem::resize_file(file, TDataStorage::MaxFileSize + 1);  // sparse: nothing written
  TDataStorage storage(false, "x");
  EXPECT_FALSE(storage.LoadFromFile(file));
  EXPECT_EQ(storage.LastLoadError(), "it holds 65 MB, and no file of this program is larger than 64 MB");
  EXPECT_FALSE(storage.FileStamp().Taken);
}

TEST(DataStorage, TheStampIsWhatWasReadOrWritten) {
  test::TempDir dir;
  const auto file = (dir / "project.fqprj").string();
  TDataStorage written(file, true, "1");
  written.WriteString("Project", "Name", "Nordhafen");
  written.Close();
  ASSERT_TRUE(written.FileStamp().Taken);
  EXPECT_EQ(written.FileStamp().Size, std::filesystem::file_size(file));
  TDataStorage read(file, false, "1");
  EXPECT_EQ(read.FileStamp(), written.FileStamp());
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

TEST(DataStorage, AWriterLeftByAnExceptionWritesNothing) {
  test::TempDir dir;
  const auto kept = (dir / "kept.fqprj").string();
  const auto unborn = (dir / "unborn.fqprj").string();
  {
    TDataStorage storage(kept, true, "1");
    storage.WriteString("Project", "Name", "old");
  }
  const std::string before = test::ReadFileBytes(kept);
  for (const std::string& file : {kept, unborn}) {
    try {
      TDataStorage storage(file, true, "1");
      storage.WriteString("Project", "Name", "half written");
      throw std::runtime_error("a selection could not write itself");
    } catch (const std::runtime_error&) {
    }
  }
  EXPECT_EQ(test::ReadFileBytes(kept), before) << "the previous file stays as it was";
  EXPECT_FALSE(std::filesystem::exists(unborn)) << "no half-written new file";

  // A store made while an exception is already in flight still writes when it ends normally.
  struct TWritesOnUnwinding {
    std::string File;
    ~TWritesOnUnwinding() {
      TDataStorage storage(File, true, "1");
      storage.WriteString("Project", "Name", "written while unwinding");
    }
  };
  try {
    TWritesOnUnwinding writer{unborn};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
  TDataStorage back(unborn, false, "1");
  EXPECT_EQ(back.ReadString("Project", "Name", ""), "written while unwinding");
}

TEST(DataStorage, AFolderIsNoStorageFile) {
  test::TempDir dir;
  bool success = true;
  TDataStorage storage(dir.Path().string(), false, "x", success);
  EXPECT_FALSE(success);
  EXPECT_THROW(TDataStorage(dir.Path().string(), false, "x"), EDataStorageError);
}

// A FIFO or a device under a settings or project file's name is refused for what it is, and
// never waited on. (The FIFO has a writer here, so that a reader that opens it the ordinary way
// does not wait for good but still reads nothing.)
TEST(DataStorage, APipeOrADeviceIsNoStorageFile) {
  test::TempDir dir;
  const std::string fifo = (dir / "pipe.fqprj").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  for (const std::string& file : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(file);
    TDataStorage storage(false, "x");
    EXPECT_FALSE(storage.LoadFromFile(file));
    EXPECT_EQ(storage.LastLoadError(), "it is not a regular file but a pipe, socket or device, and nothing is read from it");
    try {
      TDataStorage raising(file, false, "x");
      ADD_FAILURE() << "refused";
    } catch (const EDataStorageError& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
  ::close(writer);
}

TEST(DataStorage, UnwritableFolderRaisesOnClose) {
  TDataStorage storage("/nonexistent-folder/x.dat", true, "1");
  EXPECT_THROW(storage.Close(), EFileWriteError);
}


// A number of a quantity is read as it stands anywhere in its span, also where the way through a
// field's unit left it a rounding error beyond a bound (a limit typed in degrees Fahrenheit, kept
// in kelvin); beyond that it is no value the quantity can have: the default, and a line in the
// load errors that names the key.
TEST(DataStorage, ANumberIsReadWithinTheSpanOfItsQuantity) {
  const struct {
    const char* Why;
    double Stored;
    bool Read;
  } cases[] = {
      {"the lower bound", 0.0, true},
      {"the upper bound", 2000.0, true},
      {"the upper bound by a rounding error", std::nextafter(2000.0, 3000.0), true},
      {"absolute zero by a rounding error", -1e-12, true},
      {"a thousandth of a kelvin below zero", -1e-3, false},
      {"1e30 K", 1e30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TDataStorage storage(false, "1.0");
    storage.WriteDouble("Sel0", "Te", c.Stored);
    const double read = ReadNumberIn(storage, "Sel0", "Te", 263.15, TemperatureSpan);
    EXPECT_EQ(read, c.Read ? c.Stored : 263.15);
    EXPECT_EQ(storage.LoadErrors().Count(), c.Read ? 0 : 1);
    if (!c.Read) {
      EXPECT_NE(storage.LoadErrors()[0].find("\"Te\""), std::string::npos) << storage.LoadErrors()[0];
    }
  }
}

} // namespace
} // namespace fp
