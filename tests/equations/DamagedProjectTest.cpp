// Projects as users bring them: written by older builds, edited by hand or damaged on disk. A
// project that is opened is either refused whole with the storage's error (or the conversion
// error of a product that names its section), or it loads into a line that recalculates to numbers
// and recorded errors, never NaN, infinity or an exception, and that saves into a file the next
// opening takes back unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ProjectOpening.h"
#include "QVZTestCatalogue.h"
#include "StationTestCatalogue.h"
#include "model/CDataStorage.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using test::ExpectRefusedOrSound;
using test::LineKey;
using test::ProjectSection;
using test::ProjectVersion;
using test::StoredLines;
using test::TStoredLine;

class DamagedProject : public test::TWithPropertyLibrary, public ::testing::WithParamInterface<TStoredLine> {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    test::TLineFixture fixture = GetParam().Make(*Service);
    fixture.Line->DoCalculate();
    Saved = test::SaveProject(*fixture.System, *fixture.Line);
  }

  test::TStationCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
  std::string Saved;
};

// The section and key whose stored bytes hold Offset, for the failure message.
std::string KeyAt(std::string_view Bytes, std::size_t Offset) {
  std::size_t pos = 0;
  auto uint32 = [&]() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && pos < Bytes.size(); ++i, ++pos)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(Bytes[pos])) << (8 * i);
    return value;
  };
  auto text = [&]() {
    std::size_t length = 0;
    for (int shift = 0; pos < Bytes.size(); shift += 7) {
      const auto byte = static_cast<unsigned char>(Bytes[pos++]);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0)
        break;
    }
    const std::string value(Bytes.substr(std::min(pos, Bytes.size()), length));
    pos += length;
    return value;
  };
  const std::uint32_t sections = uint32();
  for (std::uint32_t s = 0; s < sections && pos <= Offset; ++s) {
    const std::string section = text();
    const std::uint32_t items = uint32();
    for (std::uint32_t i = 0; i < items && pos <= Offset; ++i) {
      const std::string key = text();
      const auto type = static_cast<TItemType>(pos < Bytes.size() ? Bytes[pos] : 0);
      ++pos;
      if (type == TItemType::itString)
        text();
      else
        pos += uint32();
      if (pos > Offset)
        return section + "." + key;
    }
  }
  return "the section or item header";
}

// The offsets a damage is applied at: the first and last 16 bytes, where counts, the version and
// the end of the last value lie, and about 50 spread over the rest.
std::vector<std::size_t> SampleOffsets(std::size_t Size) {
  std::vector<std::size_t> offsets;
  const std::size_t stride = std::max<std::size_t>(1, Size / 50) | 1;
  for (std::size_t offset = 0; offset < Size; ++offset)
    if (offset < 16 || offset + 16 >= Size || offset % stride == 7)
      offsets.push_back(offset);
  return offsets;
}

TEST_P(DamagedProject, TheUndamagedProjectOpensAndRoundTrips) {
  EXPECT_EQ(ExpectRefusedOrSound(Saved, *Service), "");
}

TEST_P(DamagedProject, CutShortOrFlippedBytesAreRefusedOrLoadSoundly) {
  struct TDamage {
    const char* Name;
    std::function<std::string(std::string, std::size_t)> Apply;
  };
  const TDamage damages[] = {
      {"cut short before the offset", [](std::string bytes, std::size_t at) { return bytes.substr(0, at); }},
      {"every bit of the byte flipped",
       [](std::string bytes, std::size_t at) {
         bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
         return bytes;
       }},
      {"the lowest bit flipped",
       [](std::string bytes, std::size_t at) {
         bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
         return bytes;
       }},
      {"the highest bit flipped",
       [](std::string bytes, std::size_t at) {
         bytes[at] = static_cast<char>(bytes[at] ^ 0x80);
         return bytes;
       }},
  };
  for (const TDamage& damage : damages)
    for (std::size_t at : SampleOffsets(Saved.size())) {
      SCOPED_TRACE(std::string(damage.Name) + " at " + std::to_string(at) + " of " + std::to_string(Saved.size()) +
                   " (" + KeyAt(Saved, at) + ")");
      ExpectRefusedOrSound(damage.Apply(Saved, at), *Service);
    }
  // A file that lost its last byte is refused, or its checksum finds it damaged, whatever it held.
  TDataStorage cut(false, "");
  EXPECT_TRUE(!cut.LoadFromBytes(Saved.substr(0, Saved.size() - 1)) || cut.ContentCheck() == TContentCheck::ccDamaged);
}

// Odd but well-formed values, by the type of the stored value.
struct TOddValue {
  const char* Name;
  std::function<bool(std::string_view Key, TItemType Type)> Fits;
  std::function<void(TDataStorage&, const std::string& Key)> Write;
};

bool IsNumber(TItemType Type) {
  return Type == TItemType::itDouble || Type == TItemType::itExtended || Type == TItemType::itSingle;
}

bool EndsWith(std::string_view Text, std::string_view End) {
  return Text.size() >= End.size() && Text.substr(Text.size() - End.size()) == End;
}

bool IsClassNameKey(std::string_view Key) { return Key.find("ClassName_") != std::string_view::npos; }

void WriteDoubleValue(TDataStorage& Storage, const std::string& Key, double Value) {
  Storage.WriteDouble(ProjectSection, Key, Value);
}

const TOddValue OddValues[] = {
    {"NaN", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, std::numeric_limits<double>::quiet_NaN()); }},
    {"+inf", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, std::numeric_limits<double>::infinity()); }},
    {"-inf", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, -std::numeric_limits<double>::infinity()); }},
    {"the missing-result marker", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, UndefinedValue); }},
    {"a negative size", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, -10.0); }},
    {"zero", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, 0.0); }},
    {"a huge number", [](auto, TItemType t) { return IsNumber(t); },
     [](TDataStorage& s, const std::string& k) { WriteDoubleValue(s, k, 1e300); }},
    {"a negative integer", [](auto, TItemType t) { return t == TItemType::itInteger; },
     [](TDataStorage& s, const std::string& k) { s.WriteInteger(ProjectSection, k, -1); }},
    {"a huge count", [](auto, TItemType t) { return t == TItemType::itInteger; },
     [](TDataStorage& s, const std::string& k) {
       s.WriteInteger(ProjectSection, k, std::numeric_limits<std::int32_t>::max());
     }},
    {"the smallest integer", [](auto, TItemType t) { return t == TItemType::itInteger; },
     [](TDataStorage& s, const std::string& k) {
       s.WriteInteger(ProjectSection, k, std::numeric_limits<std::int32_t>::min());
     }},
    {"an unknown class name", [](std::string_view k, TItemType) { return IsClassNameKey(k); },
     [](TDataStorage& s, const std::string& k) { s.WriteString(ProjectSection, k, "TMysteryValve"); }},
    {"an enumeration name that does not exist", [](std::string_view k, auto) { return EndsWith(k, "_str"); },
     [](TDataStorage& s, const std::string& k) { s.WriteString(ProjectSection, k, "ltNoSuchValue"); }},
    {"an empty text (an empty type code)",
     [](std::string_view, TItemType t) { return t == TItemType::itString; },
     [](TDataStorage& s, const std::string& k) { s.WriteString(ProjectSection, k, ""); }},
    {"a text of separators and brackets",
     [](std::string_view k, TItemType t) { return t == TItemType::itString && !IsClassNameKey(k); },
     [](TDataStorage& s, const std::string& k) { s.WriteString(ProjectSection, k, ";;(::);,"); }},
    {"a well-formed type code naming no house",
     [](std::string_view k, TItemType t) { return t == TItemType::itString && EndsWith(k, "TypeCode"); },
     [](TDataStorage& s, const std::string& k) {
       s.WriteString(ProjectSection, k, test::SixModuleCode(80, "SXSXSXSXSXSX"));
     }},
    {"a flipped flag", [](auto, TItemType t) { return t == TItemType::itBoolean; },
     [](TDataStorage& s, const std::string& k) {
       s.WriteBool(ProjectSection, k, !s.ReadBool(ProjectSection, k, false));
     }},
};

// The field a key stores: the key without the prefix of its line item.
std::string FieldOf(const std::string& Key) {
  const std::string itemPrefix = std::string(LineKey) + "Item_";
  if (Key.rfind(itemPrefix, 0) != 0)
    return Key;
  const std::size_t end = Key.find('_', itemPrefix.size());
  return end == std::string::npos ? Key : Key.substr(end + 1);
}

TEST_P(DamagedProject, OddStoredValuesLoadSoundly) {
  TDataStorage original(false, std::string(ProjectVersion));
  ASSERT_TRUE(original.LoadFromBytes(Saved));
  TStringList keys;
  original.ReadSection(ProjectSection, keys);
  ASSERT_GT(keys.Count(), 0);
  // Every field takes each odd value that fits it (a number field every third one, the next field
  // the next third), each time in another of the items that store it, so that every odd value
  // reaches fields of every kind and the fields every component shares reach components of every
  // class.
  std::vector<std::pair<std::string, std::vector<std::string>>> fields;
  for (const std::string& key : keys) {
    const std::string field = FieldOf(key);
    auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == field; });
    if (found == fields.end())
      fields.push_back({field, {key}});
    else
      found->second.push_back(key);
  }
  std::size_t turn = 0;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::vector<std::string>& fieldKeys = fields[f].second;
    const TItemType type = original.FindValue(ProjectSection, fieldKeys.front())->ItemType;
    std::size_t fitting = 0;
    for (const TOddValue& odd : OddValues) {
      if (!odd.Fits(fieldKeys.front(), type) || (IsNumber(type) && (fitting++ + f) % 3 != 0))
        continue;
      const std::string& key = fieldKeys[(turn++) % fieldKeys.size()];
      SCOPED_TRACE(key + " := " + odd.Name);
      TDataStorage storage(false, std::string(ProjectVersion));
      ASSERT_TRUE(storage.LoadFromBytes(Saved));
      odd.Write(storage, key);
      ExpectRefusedOrSound(storage.SaveToBytes(), *Service);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StoredLines, DamagedProject, ::testing::ValuesIn(StoredLines),
                         [](const ::testing::TestParamInfo<TStoredLine>& info) { return info.param.Name; });

// Stored lines that once broke these rules, kept as they were found (damaged-lines/, one file each).
class FoundDamagedLine : public test::TWithPropertyLibrary {
protected:
  test::TStationCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
};

TEST_F(FoundDamagedLine, StaysRefusedOrLoadsSoundly) {
  const std::filesystem::path folder = test::SourceFolder() / "tests" / "equations" / "damaged-lines";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ExpectRefusedOrSound(test::ReadFileBytes(file), *Service);
  }
}

} // namespace
} // namespace fp
