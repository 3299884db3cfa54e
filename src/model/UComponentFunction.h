#pragma once
// Function codes say what a product does in a refrigerant line: a solenoid valve (100), a
// servo-piston control valve (303), a copper bend (3201). Codes come in hundreds: the whole
// hundred is the main function and the codes inside it are its sub-functions. The catalogue,
// selections, result columns and screens test codes to decide which equations and columns apply.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UEnumNames.h"

namespace fp {

using TACComponentFunction = std::uint16_t;

// The kind of selection a component serves.
enum class TACComponentSelectionType {
  stControlValve,
  stSolenoidValve,
  stCheckValve,
  stStopValve,
  stMultifunction,
  stWaterValve,
  stSafetyValve,
  stExpansionElectronic,
  stExpansionThermostatic,
  stExpansionManual,
  stExpansionFloat,
  stFilterStrainer,
  stFilterDrier,
  stBurnOutFilter,
  stSightGlass,
  stPiping,
  stInternalHX,
  stDistributer,
  stTCHighPressure,
  stTCGasBypass,
  stCstInletPressure,
  stCstOutletPressure,
  stCstDiffPressure,
  stConstantDP,
  stEjector,
  stBlindCover,
  stWeldingModule,
  stManualOpening,
  stQVZHouse,
  stFixedCover,
};

template <>
struct TEnumInfo<TACComponentSelectionType> {
  static constexpr std::array<std::string_view, 30> Names{
      "stControlValve",       "stSolenoidValve",     "stCheckValve",       "stStopValve",
      "stMultifunction",      "stWaterValve",        "stSafetyValve",      "stExpansionElectronic",
      "stExpansionThermostatic", "stExpansionManual", "stExpansionFloat",  "stFilterStrainer",
      "stFilterDrier",        "stBurnOutFilter",     "stSightGlass",       "stPiping",
      "stInternalHX",         "stDistributer",       "stTCHighPressure",   "stTCGasBypass",
      "stCstInletPressure",   "stCstOutletPressure", "stCstDiffPressure",  "stConstantDP",
      "stEjector",            "stBlindCover",        "stWeldingModule",    "stManualOpening",
      "stQVZHouse",           "stFixedCover"};
};

// The category of a valve-station module position.
enum class TQVZModuleCategory {
  mcControlValve,
  mcSolenoidValve,
  mcCheckValve,
  mcStopValve,
  mcExpansionElectronic,
  mcExpansionManual,
  mcExpansionFloat,
  mcFilterStrainer,
  mcBlindCover,
  mcWeldingModule,
  mcManualOpening,
  mcFixedCover,
};

template <>
struct TEnumInfo<TQVZModuleCategory> {
  static constexpr std::array<std::string_view, 12> Names{
      "mcControlValve",    "mcSolenoidValve",  "mcCheckValve",     "mcStopValve",
      "mcExpansionElectronic", "mcExpansionManual", "mcExpansionFloat", "mcFilterStrainer",
      "mcBlindCover",      "mcWeldingModule",  "mcManualOpening",  "mcFixedCover"};
};

// An electronic, manual or float expansion module.
constexpr bool IsExpansionCategory(TQVZModuleCategory Category) {
  using enum TQVZModuleCategory;
  return Category == mcExpansionElectronic || Category == mcExpansionManual || Category == mcExpansionFloat;
}

// Code div 100 x 100.
TACComponentFunction TruncToMainFunctionCode(int Code);
// The code itself when it is a known code, else 0.
TACComponentFunction IntToComponentFunction(int Code);
// The main function of a code, or 0 for an unknown hundred.
TACComponentFunction GetMainFunction(int Code);
// True for whole hundreds (0 included).
bool IsMainFunctionCode(int Code);
bool IsMainFunction(TACComponentFunction Code);
// The fixed English name; empty for 5200 and for unknown codes.
std::string ComponentFunctionToStr(int Code);
bool IsPipeFunction(int Code);
bool IsReducerFunction(int Code);
bool IsFittingFunction(int Code);
bool IsPipeOrFittingFunction(int Code);
bool IsCapacityFunction(int Code);
// All known codes in table order, 0 first.
const std::vector<TACComponentFunction>& GetAllComponentFunctions();
TACComponentSelectionType ComponentFunctionToSelectionType(int Code);

// The codes a product can serve, in the order given; duplicates allowed.
class TComponentFunctionList {
public:
  TComponentFunctionList() = default;
  TComponentFunctionList(std::initializer_list<int> Codes);

  int Count() const { return static_cast<int>(FCodes.size()); }
  void Clear() { FCodes.clear(); }
  void Add(TACComponentFunction Code);
  void AddArray(std::initializer_list<TACComponentFunction> Codes);
  void AddArray(const std::vector<int>& CompFuncs);
  void AddList(const TComponentFunctionList& CompFuncs);
  // Raises EListError for an index outside the list.
  TACComponentFunction GetCompFunc(int Index) const;
  void SetCompFunc(int Index, TACComponentFunction Code);
  TACComponentFunction operator[](int Index) const { return GetCompFunc(Index); }
  int IndexOf(TACComponentFunction Code) const;
  // First entry equal to AFunction or whose main code equals it; -1 when none.
  int IndexOfIncMain(TACComponentFunction AFunction) const;
  // First entry whose main function is MainCode; MainCode itself when none.
  TACComponentFunction RelevantFunctionCode(TACComponentFunction MainCode) const;
  // Reads a ";"-list of codes. The bare valve-station code 500 (or any of 500..506) marks a
  // multi-function module; 500 itself is not kept. A non-numeric item raises EConvertError.
  void FuncsFromString(std::string_view AStr, bool& IsMultiFunc);
  // "0100;0303", quoted as a whole when AddQuotes and more than one entry.
  std::string FuncsToString(bool AddQuotes) const;
  const std::vector<TACComponentFunction>& Codes() const { return FCodes; }

private:
  std::vector<TACComponentFunction> FCodes;
};

} // namespace fp
