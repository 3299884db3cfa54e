// Projects as users bring them: written by older builds, edited by hand or damaged on disk. A
// project that is opened is either refused whole with the storage's error (or the conversion
// error of a product that names its section), or it loads into a line that recalculates to numbers
// and recorded errors, never NaN, infinity or an exception, and that saves into a file the next
// opening takes back unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LineFixtures.h"
#include "QVZTestCatalogue.h"
#include "StationTestCatalogue.h"
#include "equations/CQVZValve.h"
#include "model/CDataStorage.h"
#include "model/LineTestSupport.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

constexpr std::string_view ProjectSection = "Selection_1";
constexpr std::string_view SystemKey = "RefSystem_";
constexpr std::string_view LineKey = "Line_";
// A build number above the old-file limit, as this program writes it.
constexpr std::string_view ProjectVersion = "2.0.0.500";

// ---- the stored lines ----

// The R717 liquid line of a 150 kW plant with a valve station as its expansion device; the
// station's catalogue must be installed.
test::TLineFixture R717StationLiquidLine(TRefrigWrapperList& Service) {
  test::TLineFixture fixture = test::LineOn(
      test::Plant(Service, "R717", TSystemType::stDry, -10.0, 35.0, 8.0, 2.0, 150000.0), TLineType::ltLiquidLine);
  fixture.Line->Add(test::Pipe(27.3, 15.0, 0.045));
  fixture.Line->Add(test::Bends(27.3, 2));
  auto station = std::make_unique<TQVZValve>();
  station->SetTypeCodeStr(test::SixModuleCode(20, "SXFEG1OXMASX"));
  station->SetQVZOpeningDegree(3, 0.8);
  station->UpdateOpeningDegree();
  fixture.Line->Add(std::move(station));
  fixture.Line->Add(test::Pipe(27.3, 3.0, 0.045));
  return fixture;
}

// One component of every registered class in the R134a liquid line, each as the registry creates
// it; the station carries a code of the installed catalogue.
test::TLineFixture EveryClassLine(TRefrigWrapperList& Service) {
  test::TLineFixture fixture = test::LineOn(test::R134aColdRoom(Service), TLineType::ltLiquidLine);
  for (const std::string& name : RegisteredLineComponentClassNames()) {
    std::unique_ptr<TLineComponent> component = CreateLineComponent(name);
    if (auto* station = dynamic_cast<TQVZValve*>(component.get()))
      station->SetTypeCodeStr(test::SixModuleCode(20, "SXFEEXOXMASX"));
    fixture.Line->Add(std::move(component));
  }
  return fixture;
}

struct TStoredLine {
  const char* Name;
  test::TLineFixture (*Make)(TRefrigWrapperList&);
};

const TStoredLine StoredLines[] = {
    {"R134aLiquidLine", &test::R134aLiquidLine},
    {"R717PumpedSuctionLine", &test::R717PumpedSuctionLine},
    {"R404AHotGasLine", &test::R404AHotGasLine},
    {"R717StationLiquidLine", &R717StationLiquidLine},
    {"EveryClassLine", &EveryClassLine},
};

// ---- opening, checking and saving a project ----

std::string SaveProject(const TRefrigerationSystem& System, const TLine& Line) {
  TDataStorage storage(false, std::string(ProjectVersion));
  System.SaveToStorage(storage, ProjectSection, SystemKey);
  Line.SaveToStorage(storage, ProjectSection, LineKey);
  storage.UpdateFile();
  return storage.SaveToBytes();
}

// The keys whose stored values differ between two projects, for the failure message.
std::string DifferingKeys(std::string_view A, std::string_view B) {
  TDataStorage a(false, std::string(ProjectVersion));
  TDataStorage b(false, std::string(ProjectVersion));
  if (!a.LoadFromBytes(A) || !b.LoadFromBytes(B))
    return "(unreadable)";
  TStringList keys;
  a.ReadSection(ProjectSection, keys);
  b.ReadSection(ProjectSection, keys);
  std::string differing;
  for (const std::string& key : keys) {
    const TItem* x = a.FindValue(ProjectSection, key);
    const TItem* y = b.FindValue(ProjectSection, key);
    if (x == nullptr || y == nullptr || x->ItemType != y->ItemType || x->Value != y->Value ||
        x->StringValue != y->StringValue) {
      differing += " " + key;
      if (x != nullptr && y != nullptr && x->Value.size() == 8 && y->Value.size() == 8)
        differing += "(" + std::to_string(a.ReadDouble(ProjectSection, key, 0.0)) + " -> " +
                     std::to_string(b.ReadDouble(ProjectSection, key, 0.0)) + ")";
      if (x != nullptr && y != nullptr && x->ItemType == TItemType::itString)
        differing += "(" + x->StringValue + " -> " + y->StringValue + ")";
    }
  }
  return differing;
}

// A project as the program opens it: refused with a reason, or loaded (with the storage's load
// errors).
struct TOpenedProject {
  std::string Refusal;
  std::unique_ptr<TRefrigerationSystem> System;
  std::unique_ptr<TLine> Line;
  int LoadErrors = 0;
};

TOpenedProject OpenProject(std::string_view Bytes, TRefrigWrapperList& Service) {
  TOpenedProject opened;
  TDataStorage storage(false, std::string(ProjectVersion));
  if (!storage.LoadFromBytes(Bytes)) {
    opened.Refusal = storage.LastLoadError();
    EXPECT_FALSE(opened.Refusal.empty()) << "a refused file says why";
    return opened;
  }
  auto system = std::make_unique<TRefrigerationSystem>(Service);
  auto line = std::make_unique<TLine>();
  try {
    system->LoadFromStorage(storage, ProjectSection, SystemKey);
    line->LoadFromStorage(storage, ProjectSection, LineKey);
  } catch (const EDataStorageError& error) {
    opened.Refusal = error.what();
  } catch (const EConvertError& error) {
    opened.Refusal = error.what();
  }
  if (!opened.Refusal.empty())
    return opened;
  line->SetRefSystem(system.get());
  opened.System = std::move(system);
  opened.Line = std::move(line);
  opened.LoadErrors = storage.LoadErrors().Count();
  return opened;
}

// A figure a screen shows: a number, or the marker of a missing result.
void ExpectFigure(double Value, const std::string& What) {
  EXPECT_TRUE(std::isfinite(Value)) << What << " is " << Value;
}

void ExpectFigures(const TWarnList& List, const std::string& What) {
  for (int i = 0; i < List.Count(); ++i) {
    ExpectFigure(List[i].Value, What + " code " + std::to_string(List[i].Code) + " value");
    ExpectFigure(List[i].Limit, What + " code " + std::to_string(List[i].Code) + " limit");
  }
}

// Every state, velocity, record and valve figure of every component and every line figure.
void ExpectNumbersOrRecordedErrors(TLine& Line) {
  for (int i = 0; i < Line.Count(); ++i) {
    TLineComponent& c = Line.Items(i);
    const std::string what = std::to_string(i) + " " + c.ClassName();
    for (int side : {InletSide, OutletSide}) {
      const std::string at = what + " side " + std::to_string(side);
      ExpectFigure(c.P(side), at + " P");
      ExpectFigure(c.T(side), at + " T");
      ExpectFigure(c.H(side), at + " H");
      ExpectFigure(c.X(side), at + " X");
      ExpectFigure(c.Rho(side), at + " Rho");
      ExpectFigure(c.TDew(side), at + " TDew");
      ExpectFigure(c.TBub(side), at + " TBub");
    }
    ExpectFigure(c.Velocity_2(), what + " velocity");
    ExpectFigure(c.PressureDrop(), what + " drop");
    ExpectFigures(c.WarnValue(), what + " warning");
    ExpectFigures(c.ErrValue(), what + " error");
    if (const auto figures = c.ValveFigures()) {
      const std::pair<const char*, double> valveFigures[] = {
          {"Kv_100", figures->Kv_100},         {"KvCalculated", figures->KvCalculated},
          {"DP_100", figures->DP_100},         {"DP_min", figures->DP_min},
          {"m_dot_min", figures->m_dot_min},   {"m_dot_max", figures->m_dot_max},
          {"P_2_choked", figures->P_2_choked}, {"mDot_choked", figures->mDot_choked}};
      for (const auto& [name, value] : valveFigures)
        ExpectFigure(value, what + " " + name);
    }
  }
  ExpectFigures(Line.WarnValue(), "line warning");
  ExpectFigures(Line.ErrValue(), "line error");
  const std::pair<const char*, std::function<double()>> lineFigures[] = {
      {"P_in", [&] { return Line.P_in(); }},
      {"P_out", [&] { return Line.P_out(); }},
      {"DP_line", [&] { return Line.DP_line(); }},
      {"DTsat_line", [&] { return Line.DTsat_line(); }},
      {"DTsat_ExpValveIn", [&] { return Line.DTsat_ExpValveIn(); }},
      {"DP_line_choked", [&] { return Line.DP_line_choked(); }},
      {"m_dot_line_choked", [&] { return Line.m_dot_line_choked(); }},
      {"Qe_line_choked", [&] { return Line.Qe_line_choked(); }},
      {"Qc_line_choked", [&] { return Line.Qc_line_choked(); }},
      {"MaxPartlyOpenMassflow", [&] { return Line.MaxPartlyOpenMassflow(); }},
      {"MaxPartlyOpenQe", [&] { return Line.MaxPartlyOpenQe(); }},
      {"MaxUnstableMassflow", [&] { return Line.MaxUnstableMassflow(); }},
      {"MaxUnstableQe", [&] { return Line.MaxUnstableQe(); }},
      {"Kv_100", [&] { return Line.Kv_100(); }},
      {"Kv_line", [&] { return Line.Kv_line(); }},
      {"Kv_reduced", [&] { return Line.Kv_reduced(); }},
      {"MaxPressureDrop", [&] { return Line.MaxPressureDrop(); }},
      {"MaxSatTempDrop", [&] { return Line.MaxSatTempDrop(); }},
  };
  for (const auto& [name, figure] : lineFigures)
    ExpectFigure(figure(), std::string("line ") + name);
}

// What opening Bytes must give: a refusal that says why, or a project that recalculates to
// numbers and recorded errors and saves into a file that opens again to the same project.
// Returns the refusal, empty when the project loaded.
std::string ExpectRefusedOrSound(std::string_view Bytes, TRefrigWrapperList& Service) {
  TOpenedProject opened = OpenProject(Bytes, Service);
  if (!opened.Line)
    return opened.Refusal;
  try {
    opened.Line->DoCalculate();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the recalculation raised: " << error.what();
    return {};
  }
  ExpectNumbersOrRecordedErrors(*opened.Line);

  // Saved, the project opens again without complaint, recalculates to the same figures and saves
  // to the very same bytes.
  const std::string saved = SaveProject(*opened.System, *opened.Line);
  TOpenedProject reopened = OpenProject(saved, Service);
  EXPECT_TRUE(reopened.Refusal.empty()) << "the saved project is refused: " << reopened.Refusal;
  if (!reopened.Line)
    return {};
  // What could not be read is kept as it was and reported again; nothing new is.
  EXPECT_LE(reopened.LoadErrors, opened.LoadErrors) << "the saved project loads with new errors";
  reopened.Line->DoCalculate();
  test::ExpectSameResults(*opened.Line, *reopened.Line);
  const std::string savedAgain = SaveProject(*reopened.System, *reopened.Line);
  EXPECT_TRUE(savedAgain == saved) << "saving again changes" << DifferingKeys(saved, savedAgain);
  return {};
}

// ---- the tests ----

class DamagedProject : public test::TWithPropertyLibrary, public ::testing::WithParamInterface<TStoredLine> {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (IsSkipped())
      return;
    test::TLineFixture fixture = GetParam().Make(*Service);
    fixture.Line->DoCalculate();
    Saved = SaveProject(*fixture.System, *fixture.Line);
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
  // A file that lost its last byte is refused, whatever it held.
  EXPECT_NE(ExpectRefusedOrSound(Saved.substr(0, Saved.size() - 1), *Service), "");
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

} // namespace
} // namespace fp
