#pragma once
// The one persistence container of the program: named sections of named, typed values, saved as
// a compact binary file. Projects, the session file, unit sets and valve-station favourites are
// all files of this format. Reading checks every count and length against the bytes left, so a
// damaged file is refused whole; writing replaces the file only after the new content is safely
// on disk.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFileStamp.h"
#include "properties/UText.h"

namespace fp {

// A storage file could not be read; the message names the file and what was wrong.
class EDataStorageError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

enum class TItemType : std::uint8_t {
  itString = 0,
  itInteger = 1,
  itBoolean = 2,
  itBinary = 3,
  itDate = 4,
  itTime = 5,
  itDateTime = 6,
  itExtended = 7,
  itDouble = 8,
  itSingle = 9,
  itStrList = 10,
};

using TBytes = std::vector<std::uint8_t>;

// What the last load learned of a file's checksum. Files of this build end with a checksum of
// their content after the last section, which older builds (that stop reading after the last
// section) never look at; their own files have none.
enum class TContentCheck {
  ccNone,    // no checksum: a file of an older build
  ccSound,   // the content is what was saved
  ccDamaged  // the content does not match its checksum, or bytes follow that no save writes
};

// One value: its type, and either the text of a string item or the raw payload of any other.
struct TItem {
  TItemType ItemType = TItemType::itString;
  TBytes Value;
  std::string StringValue;
  // A reader has taken the value (or a writer put it here): what a loaded file holds that no
  // reader took is what a save of the objects read from it cannot write back.
  bool Taken = false;
};

// A key of a loaded file that no reader took.
struct TUntakenKey {
  std::string Section;
  std::string Ident;
  bool WholeSection = false;  // no key of its section was taken
};

class TDataStorage {
public:
  // Largest number of sections in a file, and of items in a section.
  static constexpr std::uint32_t MaxCount = 100000;
  static constexpr std::int32_t CurrentVersion = 2;
  // Larger than any file of this kind can be (a project of a hundred large selections takes a
  // few megabytes): a larger file is refused before a byte of it is read.
  static constexpr std::uint64_t MaxFileSize = 64ULL * 1024 * 1024;

  // Opens FileName. For reading (UpdateOnClose false) the file is loaded now and a file that
  // cannot be parsed raises EDataStorageError (naming the file and why); a missing file gives
  // an empty store. For writing (UpdateOnClose true) the store starts empty and the file is
  // written by Close (or, failing that, by the destructor).
  TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion);
  // The same, but a file that cannot be parsed does not raise: LoadSuccess is false and the store
  // is empty (nothing of a damaged file stays in use).
  TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion,
               bool& LoadSuccess);
  // A store without a file.
  TDataStorage(bool UpdateOnClose, const std::string& NewCreateVersion);
  // Writes the file when it was opened for writing and Close was not called; a failure here can
  // only be logged, so writers call Close to learn of it. A store that ends because an exception
  // passes writes nothing: its content is incomplete, and the previous file stays as it was.
  ~TDataStorage();
  TDataStorage(const TDataStorage&) = delete;
  TDataStorage& operator=(const TDataStorage&) = delete;

  // Writes the file now when the store was opened for writing (raises EFileWriteError on
  // failure, leaving the previous file intact); afterwards the destructor writes nothing.
  void Close();

  void Clear();

  // Loads a file and appends its sections; true on success, also when the file does not exist.
  // On failure nothing is appended and LastLoadError says why.
  bool LoadFromFile(const std::string& FileName);
  // Appends the sections of a serialised store; false (and nothing appended) when the data
  // cannot be parsed. Data that parses but whose checksum does not match is appended: whether
  // it may be used is the caller's decision (ContentCheck).
  bool LoadFromBytes(std::string_view Data);
  // The whole store in the file format, followed by the checksum of its content.
  std::string SaveToBytes() const;
  // The checksum's verdict on the last file or data loaded.
  TContentCheck ContentCheck() const { return FContentCheck; }
  // Writes the version section and, when the store has a file name, replaces the file.
  void UpdateFile();

  std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default);
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  std::int32_t ReadInteger(std::string_view Section, std::string_view Ident, std::int32_t Default);
  void WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value);
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default);
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);
  double ReadDouble(std::string_view Section, std::string_view Ident, double Default);
  // ReadDouble for the values the model calculates with: a stored value that is no number (NaN,
  // an infinity) is none this program writes, so it gives Default and adds a line to LoadErrors.
  double ReadNumber(std::string_view Section, std::string_view Ident, double Default);
  void WriteDouble(std::string_view Section, std::string_view Ident, double Value);
  // Date-time values: days since 30 December 1899, time of day as the fraction.
  double ReadDate(std::string_view Section, std::string_view Ident, double Default);
  void WriteDate(std::string_view Section, std::string_view Ident, double Value);
  double ReadTime(std::string_view Section, std::string_view Ident, double Default);
  void WriteTime(std::string_view Section, std::string_view Ident, double Value);
  double ReadDateTime(std::string_view Section, std::string_view Ident, double Default);
  void WriteDateTime(std::string_view Section, std::string_view Ident, double Value);
  // When the key exists: replaces Value by the payload and returns its size; else returns 0 and
  // leaves Value untouched.
  int ReadBinaryStream(std::string_view Section, std::string_view Ident, TBytes& Value);
  void WriteBinaryStream(std::string_view Section, std::string_view Ident, const TBytes& Value,
                         TItemType ItemType = TItemType::itBinary);
  // Replaces the lines of AList when the key exists with a non-empty payload.
  void ReadStringList(std::string_view Section, std::string_view Ident, TStringList& AList);
  void WriteStringList(std::string_view Section, std::string_view Ident, const TStringList& AList);
  // Element i from key Ident + "_" + i, read as ReadNumber reads.
  void ReadArray(std::string_view Section, std::string_view Ident, std::span<double> AnArray, double Default);
  void WriteArray(std::string_view Section, std::string_view Ident, std::span<const double> AnArray);

  bool SectionExists(std::string_view Section);
  bool ValueExists(std::string_view Section, std::string_view Ident);
  // Appends the key names of a section (nothing when absent).
  void ReadSection(std::string_view Section, TStringList& Strings) const;
  // Appends all section names.
  void ReadSections(TStringList& Strings) const;
  void EraseSection(std::string_view Section);
  void DeleteKey(std::string_view Section, std::string_view Ident);
  // The type of a stored key, for loaders that accept older layouts; nothing when absent. The
  // value counts as taken.
  const TItem* FindValue(std::string_view Section, std::string_view Ident);
  // The keys of the loaded data that no reader took, in file order (the version section's are
  // taken when the store is opened). Testing for a key (ValueExists) does not take it.
  std::vector<TUntakenKey> UntakenKeys() const;
  // Counts every key of the section Prefix and of the sections below it (Prefix + "_" ...) as
  // taken: for a loader that has told why it leaves them out.
  void TakeSections(std::string_view Prefix);
  // Counts the keys of Section that begin with KeyPrefix as taken, likewise.
  void TakeKeys(std::string_view Section, std::string_view KeyPrefix);
  // What the readers of this store read as another value than the one stored (a Boolean of 0x7F
  // read as true, a number from a value of another type, a string list whose text cannot be
  // decoded): a save writes the value read, not the one stored. One line each.
  const TStringList& ReadReplacements() const { return FReadReplacements; }

  const std::string& FileName() const { return FFileName; }
  TStringList& LoadErrors() { return FLoadErrors; }
  TStringList& RefrigErrors() { return FRefrigErrors; }
  std::int32_t DataStorageVersion() const { return FDataStorageVersion; }
  void SetDataStorageVersion(std::int32_t Value) { FDataStorageVersion = Value; }
  const std::string& CreateVersion() const { return FCreateVersion; }
  void SetCreateVersion(const std::string& Value) { FCreateVersion = Value; }
  const std::string& NewCreateVersion() const { return FNewCreateVersion; }
  void SetNewCreateVersion(const std::string& Value) { FNewCreateVersion = Value; }
  // Why the last load failed (empty after a successful one).
  const std::string& LastLoadError() const { return FLastLoadError; }
  // What the file held when it was last loaded, or was written by the last UpdateFile (not taken
  // when neither happened, or the file did not exist).
  const TFileStamp& FileStamp() const { return FFileStamp; }

private:
  struct TSection {
    std::string Name;
    std::vector<std::string> Keys;
    std::vector<std::unique_ptr<TItem>> Items;
    std::unordered_map<std::string, std::size_t, TCaseInsensitiveHash, TCaseInsensitiveEqual> Index;
  };

  void Open(const std::string& FileName, bool UpdateOnClose, bool& LoadSuccess, bool Raise);
  void ReadVersionInfo();
  TSection* FindSection(std::string_view Section);
  TItem* FindItem(std::string_view Section, std::string_view Ident);
  // FindItem for a reader: the item found counts as taken.
  TItem* TakeItem(std::string_view Section, std::string_view Ident);
  // Records that a value was too short for its reader, which gave its default.
  void TooShort(std::string_view Section, std::string_view Ident, const TItem& Item);
  TItem& PrepareItem(std::string_view Section, std::string_view Ident, TItemType ItemType, std::size_t Size);
  double ReadFixedDouble(std::string_view Section, std::string_view Ident, double Default);
  void WriteFixedDouble(std::string_view Section, std::string_view Ident, double Value, TItemType ItemType);
  void RebuildIndex();

  std::string FFileName;
  std::vector<std::unique_ptr<TSection>> FSections;
  std::unordered_map<std::string, std::size_t, TCaseInsensitiveHash, TCaseInsensitiveEqual> FSectionIndex;
  // One-entry cache of the last lookup: a key is usually tested and then read, and reads run in
  // one section.
  TSection* FCurrentSection = nullptr;
  TItem* FCurrentItem = nullptr;
  std::string FCurrentIdent;
  bool FUpdateOnClose = false;
  bool FClosed = false;
  // Exceptions in flight when the store was made: more of them at its end mean a writer failed.
  int FUncaughtOnCreate = 0;
  TStringList FLoadErrors;
  TStringList FRefrigErrors;
  TStringList FReadReplacements;
  std::int32_t FDataStorageVersion = 0;
  std::string FCreateVersion;
  std::string FNewCreateVersion;
  std::string FLastLoadError;
  TContentCheck FContentCheck = TContentCheck::ccNone;
  TFileStamp FFileStamp;
};

// One string in the file's form: the UTF-8 length as a 7-bit varint, then the bytes.
void WriteStorageString(std::string& Out, std::string_view Text);

// A store serialised by SaveToBytes, as part of a larger one: each of its sections whose name
// begins with From (compared exactly) takes To in place of that beginning.
struct TStoragePart {
  std::string_view Bytes;
  std::string_view From;
  std::string_view To;
};

// The bytes of one store that holds the sections of Parts, part after part, each in its order:
// what SaveToBytes gives for a store written part after part, when no two parts write a section
// of the same name. Parts made one at a time (a project's selections taken one by one between the
// window's events) so become one file without being read again into one store. Touches nothing
// but Parts: it may run on any thread. A part that cannot be parsed, or two sections of the same
// name (the case ignored, as lookups ignore it), raise EDataStorageError.
std::string JoinStorageBytes(std::span<const TStoragePart> Parts);

} // namespace fp
