#include "model/CDataStorage.h"
#include "model/UStoredNumber.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <unordered_set>

#include "properties/UAtomicFile.h"
#include "properties/UMessageFormat.h"
#include "properties/UReadFile.h"
#include "properties/UValueInMessage.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

constexpr std::string_view VersionSection = "InternalFileVersion";
constexpr std::string_view VersionKey = "Version";
constexpr std::string_view CreateVersionKey = "CreateVersion";

// The smallest number of bytes a section and an item take in a file, to refuse counts that the
// bytes left cannot hold before anything is allocated for them.
constexpr std::size_t MinSectionBytes = 1 + 4;  // empty name, item count
constexpr std::size_t MinItemBytes = 1 + 1 + 1; // empty key, type, empty string

struct TFormatError {
  std::string Reason;
};

// Reads the file format from memory; every read checks the bytes left.
class TStorageReader {
public:
  explicit TStorageReader(std::string_view Data) : FData(Data) {}

  std::size_t Left() const { return FData.size() - FPos; }

  std::uint32_t ReadUInt32(const char* What) {
    Need(4, What);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(FData[FPos + static_cast<std::size_t>(i)]))
               << (8 * i);
    FPos += 4;
    return value;
  }

  std::uint8_t ReadByte(const char* What) {
    Need(1, What);
    return static_cast<std::uint8_t>(FData[FPos++]);
  }

  std::string ReadString(const char* What) {
    std::uint32_t length = 0;
    int shift = 0;
    for (int count = 0;; ++count) {
      if (count == 5)
        throw TFormatError{std::string("the length of a ") + What + " is damaged"};
      const std::uint8_t byte = ReadByte(What);
      length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      shift += 7;
      if ((byte & 0x80) == 0)
        break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      throw TFormatError{std::string("the length of a ") + What + " is damaged"};
    Need(length, What);
    std::string text(FData.substr(FPos, length));
    FPos += length;
    return text;
  }

  void Skip(std::size_t Count, const char* What) {
    Need(Count, What);
    FPos += Count;
  }

  TBytes ReadBytes(std::size_t Count, const char* What) {
    Need(Count, What);
    const auto* begin = reinterpret_cast<const std::uint8_t*>(FData.data() + FPos);
    TBytes bytes(begin, begin + Count);
    FPos += Count;
    return bytes;
  }

private:
  void Need(std::size_t Count, const char* What) const {
    if (Count > Left())
      throw TFormatError{std::string("it ends inside a ") + What};
  }

  std::string_view FData;
  std::size_t FPos = 0;
};

// The checksum block after the last section: a mark that no section list ends with, then the
// CRC-32 of every byte before the block. A CRC-32 finds every change of up to four adjacent
// bytes, so every single damaged byte.
constexpr std::string_view ChecksumMark{"\0FPCRC32", 8};
constexpr std::size_t ChecksumBlockSize = ChecksumMark.size() + 4;

std::uint32_t ReadLittleEndian32(std::string_view Bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(Bytes[i])) << (8 * i);
  return value;
}

void WriteUInt32(std::string& Out, std::uint32_t Value) {
  for (int i = 0; i < 4; ++i)
    Out += static_cast<char>((Value >> (8 * i)) & 0xFF);
}

TBytes ToBytes(const void* Data, std::size_t Size) {
  const auto* begin = static_cast<const std::uint8_t*>(Data);
  return TBytes(begin, begin + Size);
}

// String lists are stored as CR LF-terminated lines in the 8-bit code page of older files when
// every character fits it, otherwise as UTF-8 with a byte-order mark (which readers recognise).
TBytes EncodeStringList(const TStringList& List) {
  std::string text;
  for (const auto& line : List) {
    text += line;
    text += "\r\n";
  }
  std::string ansi;
  if (!TryUtf8ToAnsi(text, ansi))
    ansi = "\xEF\xBB\xBF" + text;
  return ToBytes(ansi.data(), ansi.size());
}

// Whether UTF-16 text decodes whole: an even number of bytes and every surrogate in its pair.
bool WholeUtf16(std::string_view Bytes, bool BigEndian) {
  if (Bytes.size() % 2 != 0)
    return false;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(Bytes[i]);
    const auto b = static_cast<unsigned char>(Bytes[i + 1]);
    return BigEndian ? (a << 8) | b : (b << 8) | a;
  };
  for (std::size_t i = 0; i < Bytes.size(); i += 2) {
    const int c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF)
      return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= Bytes.size())
        return false;
      const int low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF)
        return false;
      i += 2;
    }
  }
  return true;
}

// The text of a string list; Whole is false when part of it could not be decoded.
std::string DecodeStringList(const TBytes& Payload, bool& Whole) {
  const std::string_view raw(reinterpret_cast<const char*>(Payload.data()), Payload.size());
  Whole = true;
  if (raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF")
    return std::string(raw.substr(3));
  if (raw.size() >= 2 && (raw.substr(0, 2) == "\xFF\xFE" || raw.substr(0, 2) == "\xFE\xFF")) {
    const bool bigEndian = raw[0] == '\xFE';
    Whole = WholeUtf16(raw.substr(2), bigEndian);
    return Utf16ToUtf8(raw.substr(2), bigEndian);
  }
  return AnsiToUtf8(raw);
}

} // namespace

void WriteStorageString(std::string& Out, std::string_view Text) {
  auto length = static_cast<std::uint32_t>(Text.size());
  do {
    std::uint8_t byte = length & 0x7F;
    length >>= 7;
    if (length != 0)
      byte |= 0x80;
    Out += static_cast<char>(byte);
  } while (length != 0);
  Out.append(Text);
}

TDataStorage::TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion)
    : FUncaughtOnCreate(std::uncaught_exceptions()), FNewCreateVersion(NewCreateVersion) {
  bool success = true;
  Open(FileName, UpdateOnClose, success, true);
}

TDataStorage::TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion,
                           bool& LoadSuccess)
    : FUncaughtOnCreate(std::uncaught_exceptions()), FNewCreateVersion(NewCreateVersion) {
  Open(FileName, UpdateOnClose, LoadSuccess, false);
}

TDataStorage::TDataStorage(bool UpdateOnClose, const std::string& NewCreateVersion)
    : FUpdateOnClose(UpdateOnClose), FUncaughtOnCreate(std::uncaught_exceptions()), FNewCreateVersion(NewCreateVersion) {}

void TDataStorage::Open(const std::string& FileName, bool UpdateOnClose, bool& LoadSuccess, bool Raise) {
  FFileName = FileName;
  FUpdateOnClose = UpdateOnClose;
  LoadSuccess = true;
  if (!UpdateOnClose) {
    LoadSuccess = LoadFromFile(FileName);
    if (!LoadSuccess && Raise) {
      // The storage's own word for a file it cannot parse, then the file and why in the user's
      // words.
      throw EDataStorageError("Not Binary IniFile: " +
                              TrFormat("The file %s cannot be read: %s.", {"\"" + FileName + "\"", FLastLoadError}));
    }
  }
  ReadVersionInfo();
}

TDataStorage::~TDataStorage() {
  if (!FUpdateOnClose || FClosed || std::uncaught_exceptions() > FUncaughtOnCreate)
    return;
  try {
    UpdateFile();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
}

void TDataStorage::Close() {
  if (FUpdateOnClose && !FClosed) {
    FClosed = true;
    UpdateFile();
  }
}

void TDataStorage::ReadVersionInfo() {
  FDataStorageVersion = ReadInteger(VersionSection, VersionKey, 0);
  FCreateVersion = ReadString(VersionSection, CreateVersionKey, "");
}

void TDataStorage::Clear() {
  FSections.clear();
  FReadReplacements.Clear();
  FSectionIndex.clear();
  FCurrentSection = nullptr;
  FCurrentItem = nullptr;
}

bool TDataStorage::LoadFromFile(const std::string& FileName) {
  FFileName = FileName;
  FLastLoadError.clear();
  FContentCheck = TContentCheck::ccNone;
  FFileStamp = {};
  std::string data;
  struct stat info {};
  switch (ReadRegularFile(FileName, MaxFileSize, data, FLastLoadError, &info)) {
    case TReadFileResult::rfMissing:
      return true;
    case TReadFileResult::rfRefused:
      return false;
    case TReadFileResult::rfRead:
      break;
  }
  if (!LoadFromBytes(data))
    return false;
  FFileStamp = StampOf(data, info);
  return true;
}

bool TDataStorage::LoadFromBytes(std::string_view Data) {
  FLastLoadError.clear();
  // The checksum block is found from the end, before the sections are parsed: a damaged length
  // inside the sections cannot hide it.
  FContentCheck = TContentCheck::ccNone;
  std::string_view content = Data;
  if (Data.size() >= ChecksumBlockSize &&
      Data.substr(Data.size() - ChecksumBlockSize, ChecksumMark.size()) == ChecksumMark) {
    content = Data.substr(0, Data.size() - ChecksumBlockSize);
    const std::uint32_t stored = ReadLittleEndian32(Data.substr(Data.size() - 4));
    FContentCheck = Crc32(content) == stored ? TContentCheck::ccSound : TContentCheck::ccDamaged;
  }
  std::vector<std::unique_ptr<TSection>> loaded;
  try {
    TStorageReader reader(content);
    const std::uint32_t sectionCount = reader.ReadUInt32("section count");
    if (sectionCount > MaxCount)
      throw TFormatError{"section count " + std::to_string(sectionCount) + " exceeds " + std::to_string(MaxCount)};
    if (sectionCount > reader.Left() / MinSectionBytes)
      throw TFormatError{"section count " + std::to_string(sectionCount) + " exceeds what the file holds"};
    loaded.reserve(sectionCount);
    for (std::uint32_t s = 0; s < sectionCount; ++s) {
      auto section = std::make_unique<TSection>();
      section->Name = reader.ReadString("section name");
      const std::uint32_t itemCount = reader.ReadUInt32("item count");
      if (itemCount > MaxCount)
        throw TFormatError{"item count " + std::to_string(itemCount) + " in section \"" + section->Name + "\" exceeds " +
                           std::to_string(MaxCount)};
      if (itemCount > reader.Left() / MinItemBytes)
        throw TFormatError{"item count " + std::to_string(itemCount) + " in section \"" + section->Name +
                           "\" exceeds what the file holds"};
      section->Items.reserve(itemCount);
      section->Keys.reserve(itemCount);
      for (std::uint32_t i = 0; i < itemCount; ++i) {
        auto item = std::make_unique<TItem>();
        std::string key = reader.ReadString("key name");
        const std::uint8_t type = reader.ReadByte("item type");
        if (type > static_cast<std::uint8_t>(TItemType::itStrList))
          throw TFormatError{"unknown item type " + std::to_string(type) + " of key \"" + key + "\""};
        item->ItemType = static_cast<TItemType>(type);
        if (item->ItemType == TItemType::itString) {
          item->StringValue = reader.ReadString("string value");
        } else {
          const std::uint32_t size = reader.ReadUInt32("value size");
          item->Value = reader.ReadBytes(size, "value");
        }
        section->Keys.push_back(std::move(key));
        section->Items.push_back(std::move(item));
      }
      loaded.push_back(std::move(section));
    }
    // No save writes anything between the last section and the checksum.
    if (reader.Left() != 0)
      FContentCheck = TContentCheck::ccDamaged;
  } catch (const TFormatError& error) {
    FLastLoadError = tr("it is no file of this program, or it is damaged") + ": " + error.Reason;
    return false;
  } catch (const std::bad_alloc&) {
    FLastLoadError = tr("there is not enough memory to read it");
    return false;
  }
  // The lookups are built only for data that was read whole: a damaged file costs no hashing.
  for (auto& section : loaded) {
    // A damaged file may hold a key twice; lookups find the first.
    for (std::size_t i = 0; i < section->Keys.size(); ++i)
      section->Index.emplace(section->Keys[i], i);
    FSectionIndex.emplace(section->Name, FSections.size());
    FSections.push_back(std::move(section));
  }
  FCurrentSection = nullptr;
  FCurrentItem = nullptr;
  return true;
}

std::string TDataStorage::SaveToBytes() const {
  std::string out;
  WriteUInt32(out, static_cast<std::uint32_t>(FSections.size()));
  for (const auto& section : FSections) {
    WriteStorageString(out, section->Name);
    WriteUInt32(out, static_cast<std::uint32_t>(section->Items.size()));
    for (std::size_t i = 0; i < section->Items.size(); ++i) {
      const TItem& item = *section->Items[i];
      WriteStorageString(out, section->Keys[i]);
      out += static_cast<char>(item.ItemType);
      if (item.ItemType == TItemType::itString) {
        WriteStorageString(out, item.StringValue);
      } else {
        WriteUInt32(out, static_cast<std::uint32_t>(item.Value.size()));
        out.append(reinterpret_cast<const char*>(item.Value.data()), item.Value.size());
      }
    }
  }
  const std::uint32_t checksum = Crc32(out);
  out.append(ChecksumMark);
  WriteUInt32(out, checksum);
  return out;
}

std::string JoinStorageBytes(std::span<const TStoragePart> Parts) {
  std::size_t size = 4 + ChecksumBlockSize;
  for (const TStoragePart& part : Parts)
    size += part.Bytes.size() + 16 * (part.To.size() + 1);
  std::string out;
  out.reserve(size);
  WriteUInt32(out, 0);
  std::uint32_t sections = 0;
  std::unordered_set<std::string, TCaseInsensitiveHash, TCaseInsensitiveEqual> names;
  try {
    for (const TStoragePart& part : Parts) {
      std::string_view content = part.Bytes;
      if (content.size() >= ChecksumBlockSize &&
          content.substr(content.size() - ChecksumBlockSize, ChecksumMark.size()) == ChecksumMark)
        content.remove_suffix(ChecksumBlockSize);
      TStorageReader reader(content);
      const std::uint32_t count = reader.ReadUInt32("section count");
      for (std::uint32_t s = 0; s < count; ++s) {
        std::string name = reader.ReadString("section name");
        if (name.starts_with(part.From))
          name.replace(0, part.From.size(), part.To);
        const std::size_t itemsFrom = content.size() - reader.Left();
        const std::uint32_t items = reader.ReadUInt32("item count");
        for (std::uint32_t i = 0; i < items; ++i) {
          reader.ReadString("key name");
          if (static_cast<TItemType>(reader.ReadByte("item type")) == TItemType::itString)
            reader.ReadString("string value");
          else
            reader.Skip(reader.ReadUInt32("value size"), "value");
        }
        if (!names.insert(name).second)
          throw TFormatError{"the section \"" + name + "\" stands in two parts"};
        WriteStorageString(out, name);
        // The items are taken over as they were written.
        out.append(content.substr(itemsFrom, content.size() - reader.Left() - itemsFrom));
        ++sections;
      }
      if (reader.Left() != 0)
        throw TFormatError{"bytes follow the last section of a part"};
    }
  } catch (const TFormatError& error) {
    throw EDataStorageError("The parts of a storage cannot be joined: " + error.Reason);
  }
  for (int i = 0; i < 4; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<char>((sections >> (8 * i)) & 0xFF);
  const std::uint32_t checksum = Crc32(out);
  out.append(ChecksumMark);
  WriteUInt32(out, checksum);
  return out;
}

void TDataStorage::UpdateFile() {
  WriteInteger(VersionSection, VersionKey, CurrentVersion);
  WriteString(VersionSection, CreateVersionKey, FNewCreateVersion);
  if (!FFileName.empty())
    FFileStamp = WriteFileAtomically(FFileName, SaveToBytes());
}

TItem* TDataStorage::TakeItem(std::string_view Section, std::string_view Ident) {
  TItem* item = FindItem(Section, Ident);
  if (item != nullptr)
    item->Taken = true;
  return item;
}

std::vector<TUntakenKey> TDataStorage::UntakenKeys() const {
  std::vector<TUntakenKey> untaken;
  for (const auto& section : FSections) {
    const bool none = std::none_of(section->Items.begin(), section->Items.end(),
                                   [](const auto& Item) { return Item->Taken; });
    for (std::size_t i = 0; i < section->Items.size(); ++i)
      if (!section->Items[i]->Taken)
        untaken.push_back({section->Name, section->Keys[i], none});
  }
  return untaken;
}

void TDataStorage::TakeSections(std::string_view Prefix) {
  for (const auto& section : FSections) {
    const std::string_view name = section->Name;
    if (name.size() < Prefix.size() || !SameText(name.substr(0, Prefix.size()), Prefix) ||
        (name.size() > Prefix.size() && name[Prefix.size()] != '_'))
      continue;
    for (const auto& item : section->Items)
      item->Taken = true;
  }
}

void TDataStorage::TakeKeys(std::string_view Section, std::string_view KeyPrefix) {
  const auto found = FSectionIndex.find(Section);
  if (found == FSectionIndex.end())
    return;
  const TSection& section = *FSections[found->second];
  for (std::size_t i = 0; i < section.Keys.size(); ++i)
    if (section.Keys[i].size() >= KeyPrefix.size() && SameText(std::string_view(section.Keys[i]).substr(0, KeyPrefix.size()), KeyPrefix))
      section.Items[i]->Taken = true;
}

TDataStorage::TSection* TDataStorage::FindSection(std::string_view Section) {
  if (FCurrentSection != nullptr && SameText(FCurrentSection->Name, Section))
    return FCurrentSection;
  FCurrentItem = nullptr;
  const auto found = FSectionIndex.find(Section);
  FCurrentSection = found == FSectionIndex.end() ? nullptr : FSections[found->second].get();
  return FCurrentSection;
}

TItem* TDataStorage::FindItem(std::string_view Section, std::string_view Ident) {
  const TSection* cachedSection = FCurrentSection;
  TSection* section = FindSection(Section);
  if (section == nullptr)
    return nullptr;
  if (section == cachedSection && FCurrentItem != nullptr && SameText(FCurrentIdent, Ident))
    return FCurrentItem;
  const auto found = section->Index.find(Ident);
  if (found == section->Index.end()) {
    FCurrentItem = nullptr;
    return nullptr;
  }
  FCurrentItem = section->Items[found->second].get();
  // Assigned in place: the cache keeps its room, and a long key costs no allocation per lookup.
  FCurrentIdent.assign(section->Keys[found->second]);
  return FCurrentItem;
}

TItem& TDataStorage::PrepareItem(std::string_view Section, std::string_view Ident, TItemType ItemType,
                                 std::size_t Size) {
  TSection* section = FindSection(Section);
  if (section == nullptr) {
    auto created = std::make_unique<TSection>();
    created->Name = std::string(Section);
    FSectionIndex.emplace(created->Name, FSections.size());
    FSections.push_back(std::move(created));
    section = FSections.back().get();
    FCurrentSection = section;
    FCurrentItem = nullptr;
  }
  TItem* item = FindItem(Section, Ident);
  if (item == nullptr) {
    auto created = std::make_unique<TItem>();
    created->ItemType = ItemType;
    section->Index.emplace(std::string(Ident), section->Items.size());
    section->Keys.emplace_back(Ident);
    section->Items.push_back(std::move(created));
    item = section->Items.back().get();
    FCurrentItem = item;
    FCurrentIdent.assign(Ident);
  } else if ((item->ItemType == TItemType::itString) != (ItemType == TItemType::itString)) {
    // A string key rewritten as a number or the reverse would lose the value on saving.
    item->ItemType = ItemType;
    item->StringValue.clear();
  }
  item->Value.assign(Size, 0);
  item->Taken = true;
  return *item;
}

std::string TDataStorage::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr)
    return std::string(Default);
  if (item->ItemType == TItemType::itString)
    return item->StringValue;
  FReadReplacements.Add(TrFormat("\"%s\" in section \"%s\" holds no text: it is read as empty.",
                                 {ShortenedToLine(Ident), ShortenedToLine(Section)}));
  return std::string();
}

void TDataStorage::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  TItem& item = PrepareItem(Section, Ident, TItemType::itString, 0);
  item.StringValue = std::string(Value);
}

std::int32_t TDataStorage::ReadInteger(std::string_view Section, std::string_view Ident, std::int32_t Default) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr)
    return Default;
  if (item->Value.size() < 4) {
    TooShort(Section, Ident, *item);
    return Default;
  }
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(item->Value[static_cast<std::size_t>(i)]) << (8 * i);
  return static_cast<std::int32_t>(value);
}

void TDataStorage::WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value) {
  TItem& item = PrepareItem(Section, Ident, TItemType::itInteger, 4);
  const auto bits = static_cast<std::uint32_t>(Value);
  for (int i = 0; i < 4; ++i)
    item.Value[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

bool TDataStorage::ReadBool(std::string_view Section, std::string_view Ident, bool Default) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr)
    return Default;
  if (item->Value.empty()) {
    TooShort(Section, Ident, *item);
    return Default;
  }
  // Any byte but 0 reads as true, but a save writes true as 1.
  if (item->Value[0] > 1)
    FReadReplacements.Add(TrFormat("\"%s\" in section \"%s\" holds the byte %s where a yes or no is stored as 0 or 1: "
                                   "it is read as yes.",
                                   {ShortenedToLine(Ident), ShortenedToLine(Section), std::to_string(item->Value[0])}));
  return item->Value[0] != 0;
}

void TDataStorage::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  TItem& item = PrepareItem(Section, Ident, TItemType::itBoolean, 1);
  item.Value[0] = Value ? 1 : 0;
}

double TDataStorage::ReadFixedDouble(std::string_view Section, std::string_view Ident, double Default) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr)
    return Default;
  if (item->Value.size() < 8) {
    TooShort(Section, Ident, *item);
    return Default;
  }
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(item->Value[static_cast<std::size_t>(i)]) << (8 * i);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void TDataStorage::WriteFixedDouble(std::string_view Section, std::string_view Ident, double Value,
                                    TItemType ItemType) {
  TItem& item = PrepareItem(Section, Ident, ItemType, 8);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &Value, sizeof bits);
  for (int i = 0; i < 8; ++i)
    item.Value[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

double TDataStorage::ReadDouble(std::string_view Section, std::string_view Ident, double Default) {
  return ReadFixedDouble(Section, Ident, Default);
}

double TDataStorage::ReadNumber(std::string_view Section, std::string_view Ident, double Default) {
  return ReadNumberIn(*this, Section, Ident, Default, -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity());
}

double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                    double Min, double Max) {
  const TItem* item = AStorage.FindValue(Section, Ident);
  if (item == nullptr)
    return Default;
  const std::string where = "TDataStorage.ReadNumber - \"" + ShortenedToLine(Ident) + "\" in section \"" +
                            ShortenedToLine(Section) + "\" ";
  // Every number the program writes is a double of eight bytes (dates and times are too), also
  // under a key first written as an integer, which keeps its type: a text such as "12,5", or a
  // value of another type, is none of them.
  const bool fixed = item->ItemType == TItemType::itDouble || item->ItemType == TItemType::itDate ||
                     item->ItemType == TItemType::itTime || item->ItemType == TItemType::itDateTime ||
                     item->ItemType == TItemType::itInteger;
  if (!fixed || item->Value.size() != 8) {
    AStorage.LoadErrors().Add(where + (item->ItemType == TItemType::itString
                                           ? "holds the text \"" + ShortenedToLine(item->StringValue) + "\", not a number"
                                           : "holds a value of another type, not a number"));
    return Default;
  }
  const double value = AStorage.ReadDouble(Section, Ident, Default);
  // NaN (a signalling one too) or an infinity: no number this program writes.
  if (!std::isfinite(value)) {
    AStorage.LoadErrors().Add(where + "is no number");
    return Default;
  }
  // A field keeps its value in SI as its shown unit gives it: a limit typed in degrees Fahrenheit
  // may come back as a hair beyond the span's bound in kelvin, which is still the value taken.
  const double width = Max - Min;
  const double slack = std::isfinite(width) ? width * 1e-12 : 0.0;
  if (value < Min - slack || value > Max + slack) {
    AStorage.LoadErrors().Add(where + "holds " + FloatToStr(value) + ", outside every value it can have (" +
                              FloatToStr(Min) + " to " + FloatToStr(Max) + ")");
    return Default;
  }
  return value;
}

void TDataStorage::WriteDouble(std::string_view Section, std::string_view Ident, double Value) {
  WriteFixedDouble(Section, Ident, Value, TItemType::itDouble);
}

double TDataStorage::ReadDate(std::string_view Section, std::string_view Ident, double Default) {
  return ReadFixedDouble(Section, Ident, Default);
}

void TDataStorage::WriteDate(std::string_view Section, std::string_view Ident, double Value) {
  WriteFixedDouble(Section, Ident, Value, TItemType::itDate);
}

double TDataStorage::ReadTime(std::string_view Section, std::string_view Ident, double Default) {
  return ReadFixedDouble(Section, Ident, Default);
}

void TDataStorage::WriteTime(std::string_view Section, std::string_view Ident, double Value) {
  WriteFixedDouble(Section, Ident, Value, TItemType::itTime);
}

double TDataStorage::ReadDateTime(std::string_view Section, std::string_view Ident, double Default) {
  return ReadFixedDouble(Section, Ident, Default);
}

void TDataStorage::WriteDateTime(std::string_view Section, std::string_view Ident, double Value) {
  WriteFixedDouble(Section, Ident, Value, TItemType::itDateTime);
}

int TDataStorage::ReadBinaryStream(std::string_view Section, std::string_view Ident, TBytes& Value) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr)
    return 0;
  Value = item->Value;
  return static_cast<int>(Value.size());
}

void TDataStorage::WriteBinaryStream(std::string_view Section, std::string_view Ident, const TBytes& Value,
                                     TItemType ItemType) {
  TItem& item = PrepareItem(Section, Ident, ItemType, 0);
  item.Value = Value;
}

void TDataStorage::ReadStringList(std::string_view Section, std::string_view Ident, TStringList& AList) {
  const TItem* item = TakeItem(Section, Ident);
  if (item == nullptr || item->Value.empty())
    return;
  bool whole = true;
  AList.SetText(DecodeStringList(item->Value, whole));
  if (!whole)
    FReadReplacements.Add(TrFormat("The list \"%s\" in section \"%s\" is stored as UTF-16 text that cannot be decoded "
                                   "whole: what cannot be decoded is read as other characters.",
                                   {ShortenedToLine(Ident), ShortenedToLine(Section)}));
}

void TDataStorage::WriteStringList(std::string_view Section, std::string_view Ident, const TStringList& AList) {
  TItem& item = PrepareItem(Section, Ident, TItemType::itStrList, 0);
  item.Value = EncodeStringList(AList);
}

void TDataStorage::ReadArray(std::string_view Section, std::string_view Ident, std::span<double> AnArray,
                             double Default) {
  const std::string prefix = std::string(Ident) + "_";
  for (std::size_t i = 0; i < AnArray.size(); ++i)
    AnArray[i] = ReadNumber(Section, prefix + std::to_string(i), Default);
}

void TDataStorage::WriteArray(std::string_view Section, std::string_view Ident, std::span<const double> AnArray) {
  const std::string prefix = std::string(Ident) + "_";
  for (std::size_t i = 0; i < AnArray.size(); ++i)
    WriteDouble(Section, prefix + std::to_string(i), AnArray[i]);
}

bool TDataStorage::SectionExists(std::string_view Section) { return FindSection(Section) != nullptr; }

bool TDataStorage::ValueExists(std::string_view Section, std::string_view Ident) {
  return FindItem(Section, Ident) != nullptr;
}

const TItem* TDataStorage::FindValue(std::string_view Section, std::string_view Ident) {
  return TakeItem(Section, Ident);
}

void TDataStorage::TooShort(std::string_view Section, std::string_view Ident, const TItem& Item) {
  FReadReplacements.Add(TrFormat("\"%s\" in section \"%s\" holds %s bytes, too few for its value: the default is taken.",
                                 {ShortenedToLine(Ident), ShortenedToLine(Section), std::to_string(Item.Value.size())}));
}

void TDataStorage::ReadSection(std::string_view Section, TStringList& Strings) const {
  const auto found = FSectionIndex.find(Section);
  if (found == FSectionIndex.end())
    return;
  for (const auto& key : FSections[found->second]->Keys)
    Strings.Add(key);
}

void TDataStorage::ReadSections(TStringList& Strings) const {
  for (const auto& section : FSections)
    Strings.Add(section->Name);
}

void TDataStorage::RebuildIndex() {
  FSectionIndex.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i)
    FSectionIndex.emplace(FSections[i]->Name, i);
  FCurrentSection = nullptr;
  FCurrentItem = nullptr;
}

void TDataStorage::EraseSection(std::string_view Section) {
  const auto found = FSectionIndex.find(Section);
  if (found == FSectionIndex.end())
    return;
  FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(found->second));
  RebuildIndex();
}

void TDataStorage::DeleteKey(std::string_view Section, std::string_view Ident) {
  const auto found = FSectionIndex.find(Section);
  if (found == FSectionIndex.end())
    return;
  TSection& section = *FSections[found->second];
  const auto key = section.Index.find(Ident);
  if (key == section.Index.end())
    return;
  const std::size_t index = key->second;
  section.Items.erase(section.Items.begin() + static_cast<std::ptrdiff_t>(index));
  section.Keys.erase(section.Keys.begin() + static_cast<std::ptrdiff_t>(index));
  section.Index.clear();
  for (std::size_t i = 0; i < section.Keys.size(); ++i)
    section.Index.emplace(section.Keys[i], i);
  FCurrentSection = nullptr;
  FCurrentItem = nullptr;
}

} // namespace fp
