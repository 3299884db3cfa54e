#pragma once
// The type code of an industrial valve station: one cast house with up to six module positions,
// written as a 28-character text such as "QVZ-20-6-25SSXFEEXOXMASX65XX" (house and size, module
// count, connection size and kind, the six modules, side ports, application code, a reserved
// character); a house or connection size of three digits lengthens it by one character each
// ("QVZ-100-4-125DSX..."). Projects store a station by this text; the screens assemble it from the user's
// choices. Besides composing and parsing it derives the short forms shown on screen and the
// side ports and application code that follow from the module combination.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "model/UCommonTypes.h"

namespace fp {

// The module in one position; the text of each is its name after "mc". mcXX is an empty
// position, mcBX the blind cover.
enum class TModuleCode {
  mcXX, mcAX, mcBX, mcCX, mcC1, mcEX, mcEH, mcFX, mcFY, mcF7,
  mcFE, mcNX, mcN1, mcOX, mcRA, mcRB, mcSX, mcSY, mcW1, mcW2,
  mcMA, mcM1, mcMB, mcM2, mcMC, mcF1, mcF2, mcF5, mcF6, mcG1,
  mcG2, mcG3, mcG4, mcIX, mcD1, mcD2, mcH1, mcH2, mcH3, mcXB
};
inline constexpr int ModuleCodeCount = 40;

// Connection kind by its code letter: DIN-EN butt weld (D), ANSI butt weld (A), ANSI socket
// weld (S), DIN-EN stainless-steel butt weld (K), ANSI pipe thread (F), DIN-EN soldering (Z),
// ANSI soldering (X).
enum class TQVZConnectionType { ctD, ctA, ctS, ctK, ctF, ctZ, ctX };
inline constexpr int QVZConnectionTypeCount = 7;

// Application code: what the module combination does in the plant.
enum class TQVZApplicationCode {
  ac1, ac2, ac3, ac4, ac5, ac6, ac7, ac8, ac9,
  acA, acB, acC, acD, acE, acF, acG, acH, acI,
  acJ, acK, acL, acM, acN, acO, acP, acQ,
  acX, acY,
  ac1A, ac2A, ac3A, ac4A, ac5A
};
inline constexpr int QVZApplicationCodeCount = 33;

// Module positions are numbered 1 to 6.
using TModuleIndex = int;
inline constexpr TModuleIndex MinModuleIndex = 1;
inline constexpr TModuleIndex MaxModuleIndex = 6;
using TModuleCodes = std::array<TModuleCode, MaxModuleIndex>;

// The array slot (0..5) of module position Index; raises EListError outside 1..6. Every per-position
// array of a station goes through it.
std::size_t ModuleSlot(TModuleIndex Index);

// Reads an application code: blanks trimmed, case ignored, a second character "X" dropped
// ("5X" is "5"); "Z" stands for acX. False and ac1 when the text is no application code.
bool StrToApplicationCode(std::string_view Text, TQVZApplicationCode& Code);
// The code's text as the type code writes it: one-character texts followed by "X" ("5X",
// "AX", "XX"), two-character texts as they are ("1A").
std::string ApplicationCodeToStr(TQVZApplicationCode Code);
// The application number (1..9, 10..18, 41..48, 90, 99, 101..105).
int ApplicationCodeToNumber(TQVZApplicationCode Code);

// Reads a connection letter without regard to case; false and ctX when it is none.
bool CharToQVZConnectionType(char C, TQVZConnectionType& Type);
char QVZConnectionTypeToChar(TQVZConnectionType Type);

// Reads a two-character module text, case-sensitive; false and mcXX when it is none.
bool StrToModuleCode(std::string_view Text, TModuleCode& Code);
std::string ModuleCodeToStr(TModuleCode Code);

class TTypeCode {
public:
  // An empty code: no house, size 0, no modules (all mcXX), ctD, ac1, side ports and reserved
  // character "X", not valid.
  TTypeCode();

  // The composed code; 28 characters for a house of 3 or 4 characters and sizes below 100 (a
  // size below 10 keeps its leading zero), one more for each size of three digits.
  std::string TypeCode() const;
  // Parses Value into the fields. A size is read with three digits when its third character is
  // a digit, and the parts behind it one position on. A code shorter than 28 characters (one
  // more per size of three digits), a house with a blank or a
  // control character, a size, module count or connection size that is not its digits exactly
  // (no blank, sign or control character), a module count outside 1..6, an unknown connection
  // letter, an unknown module among the first NumModules positions or an unknown application
  // code leaves ValidTypeCode false; the fields read before the failing one keep their new
  // values. A valid code composes into a code that parses back to the same fields.
  void SetTypeCode(std::string_view Value);

  // House part, size, module-count part, connection size and letter: the first 12 characters
  // (one more per size of three digits).
  std::string ShortCode() const;
  // House part, size, "-" and module-count part: the first 8 characters (9 for a house size of
  // three digits).
  std::string HouseCode() const;
  // "QVZ 20", or "QVZ SS 20" for stainless-steel connections.
  std::string HouseName() const;
  // Connection size and letter ("25S").
  std::string ConnCode() const;
  // House name, module-count part and application number ("QVZ 20-6-5").
  std::string BaseTypeString() const;

  // Derives SidePorts and ApplicationCode from size, module count and modules; acX when no
  // known combination matches. The line type does not enter.
  void UpdateAppCodeAndSideports(TLineType LineType);

  // Module in position Index (1..6); raises EListError outside.
  TModuleCode GetModuleCode(TModuleIndex Index) const;
  void SetModuleCode(TModuleIndex Index, TModuleCode Value);

  int NumModules() const { return FNumModules; }
  void SetNumModules(int Value) { FNumModules = Value; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  const std::string& HouseStr() const { return FHouseStr; }
  void SetHouseStr(std::string Value) { FHouseStr = std::move(Value); }
  int ConnectionSize() const { return FConnectionSize; }
  void SetConnectionSize(int Value) { FConnectionSize = Value; }
  TQVZConnectionType ConnectionType() const { return FConnectionType; }
  void SetConnectionType(TQVZConnectionType Value) { FConnectionType = Value; }
  const TModuleCodes& ModuleCodes() const { return FModuleCodes; }
  void SetModuleCodes(const TModuleCodes& Value) { FModuleCodes = Value; }
  char SidePorts() const { return FSidePorts; }
  void SetSidePorts(char Value) { FSidePorts = Value; }
  TQVZApplicationCode ApplicationCode() const { return FApplicationCode; }
  void SetApplicationCode(TQVZApplicationCode Value) { FApplicationCode = Value; }
  char Reserved1() const { return FReserved1; }
  void SetReserved1(char Value) { FReserved1 = Value; }
  bool ValidTypeCode() const { return FValidTypeCode; }

private:
  // The module-count part of the code: "3" for the size-65 house, else the module count.
  std::string ModuleCountPart() const;

  int FNumModules = 0;
  int FSize = 0;
  std::string FHouseStr;
  int FConnectionSize = 0;
  TQVZConnectionType FConnectionType = TQVZConnectionType::ctD;
  TModuleCodes FModuleCodes{};
  char FSidePorts = 'X';
  TQVZApplicationCode FApplicationCode = TQVZApplicationCode::ac1;
  char FReserved1 = 'X';
  bool FValidTypeCode = false;
};

} // namespace fp
