#include "equations/CTypeCode.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

constexpr std::array<std::string_view, ModuleCodeCount> ModuleTexts{
    "XX", "AX", "BX", "CX", "C1", "EX", "EH", "FX", "FY", "F7", "FE", "NX", "N1", "OX",
    "RA", "RB", "SX", "SY", "W1", "W2", "MA", "M1", "MB", "M2", "MC", "F1", "F2", "F5",
    "F6", "G1", "G2", "G3", "G4", "IX", "D1", "D2", "H1", "H2", "H3", "XB"};

constexpr std::array<char, QVZConnectionTypeCount> ConnectionLetters{'D', 'A', 'S', 'K', 'F', 'Z', 'X'};

struct TApplicationCodeEntry {
  std::string_view Text;
  int Number;
};
constexpr std::array<TApplicationCodeEntry, QVZApplicationCodeCount> ApplicationCodes{{
    {"1", 1},    {"2", 2},    {"3", 3},    {"4", 4},    {"5", 5},   {"6", 6},   {"7", 7},  {"8", 8},   {"9", 9},
    {"A", 10},   {"B", 11},   {"C", 12},   {"D", 13},   {"E", 14},  {"F", 15},  {"G", 16}, {"H", 17},  {"I", 18},
    {"J", 41},   {"K", 42},   {"L", 43},   {"M", 44},   {"N", 45},  {"O", 46},  {"P", 47}, {"Q", 48},  {"X", 90},
    {"Y", 99},   {"1A", 101}, {"2A", 102}, {"3A", 103}, {"4A", 104}, {"5A", 105},
}};

// Positions of the parts in a code with a house of 3 or 4 characters and sizes of two digits
// (0-based). A house or connection size of three digits (the houses for lines of DN125 and more)
// moves every later part one position on.
constexpr std::size_t MinTypeCodeLength = 28;
constexpr std::size_t SizePos = 4, ModuleCountPos = 7, ConnectionSizePos = 9, ConnectionLetterPos = 11,
                      FirstModulePos = 12, SidePortsPos = 24, ApplicationCodePos = 25, Reserved1Pos = 27;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The number of digits of the size that starts at Pos: three when the character that follows
// two digits is a third one (two-digit codes have the "-" or the connection letter there).
std::size_t SizeDigits(std::string_view Value, std::size_t Pos) {
  return Pos + 2 < Value.size() && IsDigit(Value[Pos]) && IsDigit(Value[Pos + 1]) && IsDigit(Value[Pos + 2]) ? 3 : 2;
}

// The house with three module positions in a row of pairs is coded "3" but holds four modules.
constexpr int LargeHouseSize = 65;
constexpr int LargeHouseModules = 4;
// The houses from size 50 on (50, 65 and the houses of the DN125 and DN200 lines) carry the
// return-line modules: their application codes and side ports follow one rule.
constexpr int MinLargeHouseSize = 50;

// Code := the value whose table entry is the first that Matches; Fallback and false when none.
template <class E, class Table, class Match>
bool LookUp(const Table& Entries, Match Matches, E Fallback, E& Code) {
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (Matches(Entries[i])) {
      Code = static_cast<E>(i);
      return true;
    }
  Code = Fallback;
  return false;
}

// A size, module count or connection size of the code: its digits and nothing else. A blank, a
// sign or a control character would be read as a number that composes into a code of another
// length, and the station would be lost when the project is opened again.
std::optional<int> CodeNumber(std::string_view Text) {
  if (Text.empty() || !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  for (char c : Text)
    value = value * 10 + (c - '0');
  return value;
}

// A house name is printable and has no blank: composing trims the house, so a blank at either
// end would shift every later part of the composed code.
bool IsHouseText(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7F;
  });
}

// A size in the code's two positions; sizes below 10 keep their leading zero.
std::string TwoDigits(int Value) { return (Value >= 0 && Value < 10 ? "0" : "") + std::to_string(Value); }

bool In(TModuleCode Code, std::initializer_list<TModuleCode> Codes) {
  return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

// The application code that a known module combination serves; acX for any other.
TQVZApplicationCode DeriveApplicationCode(int Size, int NumModules, const TModuleCodes& Modules) {
  using enum TModuleCode;
  using enum TQVZApplicationCode;
  const TModuleCode M1 = Modules[0], M2 = Modules[1], M3 = Modules[2], M4 = Modules[3], M5 = Modules[4],
                    M6 = Modules[5];

  if (Size >= MinLargeHouseSize) {
    if (M1 != mcSX || !In(M2, {mcBX, mcF1, mcF2, mcF5, mcF6, mcXB}) || !In(M4, {mcSX, mcRB}))
      return acX;
    const bool stopOut = M4 == mcSX;
    if (M3 == mcIX)
      return stopOut ? acJ : acM;
    if (In(M3, {mcG1, mcG2, mcG3, mcG4}))
      return stopOut ? acK : acN;
    if (In(M3, {mcH1, mcH2, mcH3}))
      return stopOut ? acP : acQ;
    if (In(M3, {mcMA, mcMB}))
      return stopOut ? acL : acO;
    return acX;
  }

  if (NumModules == 4) {
    const bool A = In(M1, {mcSX, mcSY});
    const bool B = In(M2, {mcFX, mcF7, mcFE, mcFY});
    const bool E = In(M3, {mcEH, mcEX});
    const bool AB = A && B;
    if (AB && E && M4 == mcSX) return ac9;
    if (AB && ((M3 == mcEH && M4 == mcBX) || (M3 == mcEX && M4 == mcOX))) return ac8;
    if (AB && E && In(M4, {mcRA, mcRB})) return acA;
    if (AB && In(M3, {mcMA, mcM1, mcMB, mcM2, mcMC}) && M4 == mcSX) return acE;
    if (AB && M3 == mcAX && M4 == mcSX) return acC;
    if (AB && M3 == mcAX && M4 == mcNX) return acD;
    if (AB && E && M4 == mcCX) return acB;
    if (AB && E && M4 == mcNX) return acI;
    if (AB && M3 == mcEX && M4 == mcD1) return ac4A;
    if (M1 == mcSX && M2 == mcBX && M3 == mcEX && M4 == mcD1) return ac3A;
    if (M1 == mcSX && M2 == mcD1 && M3 == mcBX && M4 == mcC1) return ac1A;
    if (M1 == mcSX && M2 == mcD1 && M3 == mcEX && M4 == mcSX) return ac2A;
    if (M1 == mcSX && M2 == mcD1 && M3 == mcEX && M4 == mcBX) return ac5A;
    return acX;
  }

  const bool S = M1 == mcSX;
  const bool B = In(M2, {mcFX, mcF7, mcFE});
  const bool P = (M3 == mcEH && M4 == mcBX) || (M3 == mcEX && M4 == mcOX);
  const bool E = In(M3, {mcEH, mcEX});
  const bool SBP = S && B && P;
  const bool SBEC = S && B && E && M4 == mcCX;
  if (SBP && M5 == mcBX && M6 == mcSX) return ac4;
  if (SBP && In(M5, {mcMA, mcM1, mcMB, mcM2, mcMC}) && M6 == mcSX) return ac5;
  if (SBP && In(M5, {mcRA, mcRB}) && M6 == mcSX) return ac1;
  if (SBP && In(M5, {mcRA, mcRB}) && M6 == mcNX) return ac2;
  if (SBEC && In(M5, {mcRA, mcRB}) && M6 == mcSX) return ac3;
  if (SBEC && In(M5, {mcW1, mcW2}) && In(M6, {mcRA, mcRB})) return acF;
  return acX;
}

} // namespace

std::size_t ModuleSlot(TModuleIndex Index) {
  if (Index < MinModuleIndex || Index > MaxModuleIndex)
    throw EListError("Valve-station module position " + std::to_string(Index) + " out of range 1..6");
  return static_cast<std::size_t>(Index - MinModuleIndex);
}

bool StrToApplicationCode(std::string_view Text, TQVZApplicationCode& Code) {
  std::string text = UpperCase(Trim(Text));
  if (text.size() == 2 && text[1] == 'X')
    text.erase(1);
  if (LookUp(ApplicationCodes, [&](const TApplicationCodeEntry& e) { return SameText(e.Text, text); },
             TQVZApplicationCode::ac1, Code))
    return true;
  if (text == "Z") {
    Code = TQVZApplicationCode::acX;
    return true;
  }
  return false;
}

std::string ApplicationCodeToStr(TQVZApplicationCode Code) {
  std::string text(ApplicationCodes[static_cast<std::size_t>(Code)].Text);
  if (text.size() == 1)
    text += 'X';
  return text;
}

int ApplicationCodeToNumber(TQVZApplicationCode Code) {
  return ApplicationCodes[static_cast<std::size_t>(Code)].Number;
}

bool CharToQVZConnectionType(char C, TQVZConnectionType& Type) {
  const char upper = UpCaseChar(C);
  return LookUp(ConnectionLetters, [&](char letter) { return letter == upper; }, TQVZConnectionType::ctX, Type);
}

char QVZConnectionTypeToChar(TQVZConnectionType Type) { return ConnectionLetters[static_cast<std::size_t>(Type)]; }

bool StrToModuleCode(std::string_view Text, TModuleCode& Code) {
  return LookUp(ModuleTexts, [&](std::string_view module) { return module == Text; }, TModuleCode::mcXX, Code);
}

std::string ModuleCodeToStr(TModuleCode Code) { return std::string(ModuleTexts[static_cast<std::size_t>(Code)]); }

TTypeCode::TTypeCode() { FModuleCodes.fill(TModuleCode::mcXX); }

std::string TTypeCode::ModuleCountPart() const {
  return FSize == LargeHouseSize ? std::string("3") : std::to_string(FNumModules);
}

std::string TTypeCode::TypeCode() const {
  const std::string house = Trim(FHouseStr);
  std::string code = house;
  if (house.size() == 3)
    code += '-';
  code += TwoDigits(FSize) + '-';
  code += ModuleCountPart() + '-';
  code += TwoDigits(FConnectionSize);
  code += QVZConnectionTypeToChar(FConnectionType);
  for (TModuleCode module : FModuleCodes)
    code += ModuleCodeToStr(module);
  code += FSidePorts;
  code += ApplicationCodeToStr(FApplicationCode);
  code += FReserved1;
  return code;
}

void TTypeCode::SetTypeCode(std::string_view Value) {
  FValidTypeCode = false;
  if (Value.size() < MinTypeCodeLength)
    return;

  FHouseStr = std::string(Value.substr(0, 4));
  if (FHouseStr[3] == '-')
    FHouseStr.erase(3);
  if (!IsHouseText(FHouseStr))
    return;

  // Each three-digit size moves the parts behind it one position on.
  std::size_t shift = SizeDigits(Value, SizePos) - 2;
  if (Value.size() < MinTypeCodeLength + shift)
    return;
  const auto size = CodeNumber(Value.substr(SizePos, 2 + shift));
  if (!size)
    return;
  FSize = *size;

  if (FSize == LargeHouseSize) {
    FNumModules = LargeHouseModules;
  } else {
    // A count beyond the six positions would make the module loop run past the house.
    const auto count = CodeNumber(Value.substr(ModuleCountPos + shift, 1));
    if (!count || *count < MinModuleIndex || *count > MaxModuleIndex)
      return;
    FNumModules = *count;
  }

  const std::size_t connectionDigits = SizeDigits(Value, ConnectionSizePos + shift);
  if (Value.size() < MinTypeCodeLength + shift + connectionDigits - 2)
    return;
  const auto connectionSize = CodeNumber(Value.substr(ConnectionSizePos + shift, connectionDigits));
  if (!connectionSize)
    return;
  FConnectionSize = *connectionSize;
  shift += connectionDigits - 2;

  TQVZConnectionType connectionType{};
  if (!CharToQVZConnectionType(Value[ConnectionLetterPos + shift], connectionType))
    return;
  FConnectionType = connectionType;

  // Positions beyond the module count keep what they held.
  for (TModuleIndex b = MinModuleIndex; b <= FNumModules; ++b) {
    TModuleCode module{};
    if (!StrToModuleCode(Value.substr(FirstModulePos + shift + 2 * static_cast<std::size_t>(b - 1), 2), module))
      return;
    FModuleCodes[static_cast<std::size_t>(b - 1)] = module;
  }

  FSidePorts = Value[SidePortsPos + shift];

  TQVZApplicationCode applicationCode{};
  if (!StrToApplicationCode(Value.substr(ApplicationCodePos + shift, 2), applicationCode))
    return;
  FApplicationCode = applicationCode;
  FValidTypeCode = true;
  FReserved1 = Value[Reserved1Pos + shift];
}

std::string TTypeCode::ShortCode() const {
  const std::string code = TypeCode();
  return code.substr(0, code.size() - (MinTypeCodeLength - FirstModulePos));
}

std::string TTypeCode::HouseCode() const {
  const std::string code = TypeCode();
  return code.substr(0, code.size() - (MinTypeCodeLength - ModuleCountPos - 1) -
                            (TwoDigits(FConnectionSize).size() - 2));
}

std::string TTypeCode::HouseName() const {
  if (FConnectionType == TQVZConnectionType::ctK)
    return FHouseStr + " SS " + std::to_string(FSize);
  return FHouseStr + " " + std::to_string(FSize);
}

std::string TTypeCode::ConnCode() const {
  return std::to_string(FConnectionSize) + QVZConnectionTypeToChar(FConnectionType);
}

std::string TTypeCode::BaseTypeString() const {
  return HouseName() + "-" + ModuleCountPart() + "-" + std::to_string(ApplicationCodeToNumber(FApplicationCode));
}

void TTypeCode::UpdateAppCodeAndSideports(TLineType /*LineType*/) {
  if (FSize == 15 || FSize >= MinLargeHouseSize)
    FSidePorts = '2';
  else if (FNumModules == 4)
    FSidePorts = '4';
  else
    FSidePorts = '6';
  FApplicationCode = DeriveApplicationCode(FSize, FNumModules, FModuleCodes);
}

TModuleCode TTypeCode::GetModuleCode(TModuleIndex Index) const {
  return FModuleCodes[ModuleSlot(Index)];
}

void TTypeCode::SetModuleCode(TModuleIndex Index, TModuleCode Value) {
  FModuleCodes[ModuleSlot(Index)] = Value;
}

} // namespace fp
