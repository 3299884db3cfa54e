/*
 * Turns numeric function codes into names, main groups, yes/no answers and selection types, and
 * keeps ordered lists of such codes. Name lookup, the known-code check and the full code list all
 * read one constant table, while the pipe, fitting and capacity tests and the selection type
 * mapping carry their own literal codes. A new code therefore needs a table row and possibly an
 * entry in those functions too. The list class stores codes in a single vector without checking
 * them against the table, and relies on the free functions to match entries by main group.
 */
#include "model/UComponentFunction.h"

#include <algorithm>
#include <cstdio>

#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UValueInMessage.h"

namespace fp {

namespace {

// Name points at a string literal, so it stays valid for the whole run and needs no freeing.
struct TFunctionName {
  TACComponentFunction Code;
  const char* Name;
};

// The known codes in table order with their fixed English names.
constexpr TFunctionName KnownFunctions[] = {
    {0, "Simple Kv"},
    {100, "Solenoid valve"}, {101, "Solenoid valve, direct"}, {102, "Solenoid valve, diaphragm"},
    {103, "Solenoid valve, servo-piston"},
    {200, "Check valve"}, {201, "Check-stop valve"},
    {300, "Control valve"}, {301, "Control valve, manual"}, {302, "Control valve, mechanical"},
    {303, "Control valve, servo-piston"}, {304, "Control valve, electronic"},
    {400, "Expansion valve"}, {401, "Expansion valve, manual"}, {402, "Expansion valve, thermostatic"},
    {403, "Expansion valve, solenoid"}, {404, "Expansion valve, electronic"}, {405, "Expansion valve, float"},
    {500, "QVZ"}, {501, "QVZ house"}, {502, "QVZ manual opening"}, {503, "QVZ cover"}, {504, "QVZ welding"},
    {505, "QVZ fixed module"}, {506, "NA"},
    {600, "HotgasBypass"}, {601, "HotgasBypassAdjustable"}, {602, "HotgasBypassPreAdjusted"},
    {700, "4WayValve"},
    {800, "InjectionValve"},
    {900, "Distributer"},
    {1000, "Stop valve"},
    {1100, "Sight glass"},
    {1200, "Filter drier"}, {1201, "Filter drier, exchangable insert"}, {1202, "Filter drier, bi-flow"},
    {1203, "Filter drier, receiver"},
    {1300, "Burn out filter"},
    {1400, "Filter/Strainer"},
    {1500, "Transcritical valve"}, {1501, "High pressure valve"}, {1502, "Gas bypass valve"},
    {1600, "Constant pressure valves"}, {1601, "Constant inlet pressure valves"},
    {1602, "Constant outlet pressure valves"}, {1603, "Constant pressure difference valves"},
    {2000, "Steel connector"}, {2001, "DIN-EN butt weld"}, {2002, "ANSI butt weld"}, {2003, "ANSI socket weld"},
    {2100, "Steel pipe"}, {2101, "Steel pipe, DIN-EN"}, {2102, "Steel pipe, ANSI"},
    {2200, "Steel fitting"}, {2201, "Steel bend, DIN-EN"}, {2202, "Steel bend, ANSI"},
    {2203, "Steel reducer, DIN-EN"}, {2204, "Steel reducer, ANSI"}, {2298, "Steel expander, DIN-EN"},
    {2299, "Steel expander, ANSI"},
    {2500, "Stainless steel connector"}, {2501, "Stainless steel DIN-EN butt weld"},
    {2502, "Stainless steel ANSI butt weld"}, {2503, "Stainless steel ANSI socket weld"},
    {2600, "Stainless steel pipe"}, {2601, "Stainless steel pipe, DIN-EN"}, {2602, "Stainless steel pipe, ANSI"},
    {2700, "Stainless steel fitting"}, {2701, "Stainless steel bend, DIN-EN"}, {2702, "Stainless steel bend, ANSI"},
    {2703, "Stainless steel reducer, DIN-EN"}, {2704, "Stainless steel reducer, ANSI"},
    {2748, "Stainless steel expander, DIN-EN"}, {2749, "Stainless steel expander, ANSI"},
    {3000, "Copper connector"}, {3001, "DIN-EN soldering"}, {3002, "ANSI soldering"},
    {3100, "Copper pipe"}, {3101, "Copper pipe, DIN-EN"}, {3102, "Copper pipe, ANSI"},
    {3200, "Copper fitting"}, {3201, "Copper bend, DIN-EN"}, {3202, "Copper bend, ANSI"},
    {3203, "Copper reducer, DIN-EN"}, {3204, "Copper reducer, ANSI"}, {3248, "Copper expander, DIN-EN"},
    {3249, "Copper expander, ANSI"},
    {4000, "Internal HX"},
    {4100, "Constant DP"},
    {5000, "Safety valve"}, {5001, "Safety valve direct"}, {5002, "Safety valve pilot"},
    {5100, "SVLossElement"}, {5101, "SVChangeOverValve"}, {5102, "SVConnection"}, {5103, "SVPipe"},
    {5104, "SVBend"}, {5105, "SVCustom"},
    {5200, ""},
    {6000, "WaterValve"}, {6001, "WaterValveTempCtrl"}, {6002, "WaterValvePresCtrlDirect"},
    {6003, "WaterValvePresCtrlServo"},
};

// Scans linearly and returns a pointer into the constant table, or nullptr for an unknown code.
// Code stays an int in the comparison, so a negative or over-large value cannot match by wrapping
// to 16 bits.
const TFunctionName* FindKnown(int Code) {
  for (const auto& known : KnownFunctions)
    if (known.Code == Code)
      return &known;
  return nullptr;
}

bool IsOneOf(int Code, std::initializer_list<int> Codes) {
  return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

} // namespace

// Integer division drops the last two digits: 2298 / 100 is 22, giving 2200. The table is not
// consulted, so 4300 stays 4300 although no such row exists.
TACComponentFunction TruncToMainFunctionCode(int Code) {
  return static_cast<TACComponentFunction>((Code / 100) * 100);
}

// A result of 0 is ambiguous: it stands for an unknown code and also for the known code 0.
TACComponentFunction IntToComponentFunction(int Code) {
  return FindKnown(Code) != nullptr ? static_cast<TACComponentFunction>(Code) : 0;
}

// Only the hundred has to be known, not the code itself: 303 gives 300, 150 gives 100 although 150
// has no row, and 4300 gives 0.
TACComponentFunction GetMainFunction(int Code) { return IntToComponentFunction(TruncToMainFunctionCode(Code)); }

bool IsMainFunctionCode(int Code) { return Code % 100 == 0; }

bool IsMainFunction(TACComponentFunction Code) { return Code % 100 == 0; }

std::string ComponentFunctionToStr(int Code) {
  const TFunctionName* known = FindKnown(Code);
  return known != nullptr ? known->Name : "";
}

// Matches main codes only, so 2101 returns false. Reduce a sub-function with GetMainFunction
// first, as IsPipeOrFittingFunction does.
bool IsPipeFunction(int Code) { return IsOneOf(Code, {2100, 2600, 3100}); }

// Expanders count as reducers here, for example 2298 and 3248.
bool IsReducerFunction(int Code) {
  return IsOneOf(Code, {2203, 2204, 2298, 2299, 2703, 2704, 2748, 2749, 3203, 3204, 3248, 3249});
}

// Bends plus reducers, by exact code. The main codes 2200, 2700 and 3200 return false.
bool IsFittingFunction(int Code) {
  return IsReducerFunction(Code) || IsOneOf(Code, {2201, 2202, 2701, 2702, 3201, 3202});
}

// The pipe half tests the main function and the fitting half the exact code. So 2101 passes
// through 2100 and 2201 passes as a bend, but the bare 2200 fails both.
bool IsPipeOrFittingFunction(int Code) { return IsPipeFunction(GetMainFunction(Code)) || IsFittingFunction(Code); }

// Expects a main code: 400 returns true, 402 returns false.
bool IsCapacityFunction(int Code) { return IsOneOf(Code, {400, 600, 1500, 1600}); }

// The vector is built from the table on the first call and shared afterwards, so the returned
// reference stays valid for later use.
const std::vector<TACComponentFunction>& GetAllComponentFunctions() {
  static const std::vector<TACComponentFunction> all = [] {
    std::vector<TACComponentFunction> codes;
    for (const auto& known : KnownFunctions)
      codes.push_back(known.Code);
    return codes;
  }();
  return all;
}

// The tests are disjoint, so their order does not affect the result. Ranges also accept codes
// without a table row, such as 2050 for piping. Pass the raw code: 4300 is not in the table, and
// IntToComponentFunction would turn it into 0 and lose the ejector type.
TACComponentSelectionType ComponentFunctionToSelectionType(int Code) {
  using T = TACComponentSelectionType;
  if (Code >= 100 && Code <= 103)
    return T::stSolenoidValve;
  if (Code == 200 || Code == 201)
    return T::stCheckValve;
  if (Code >= 300 && Code <= 304)
    return T::stControlValve;
  if (Code == 400 || Code == 401)
    return T::stExpansionManual;
  if (Code == 402)
    return T::stExpansionThermostatic;
  if (Code == 403 || Code == 404)
    return T::stExpansionElectronic;
  if (Code == 405)
    return T::stExpansionFloat;
  // 505 shares the type of the bare 500, while the other codes of this hundred each have a type of
  // their own.
  if (Code == 500 || Code == 505)
    return T::stMultifunction;
  if (Code == 501)
    return T::stQVZHouse;
  if (Code == 502)
    return T::stManualOpening;
  if (Code == 503)
    return T::stBlindCover;
  if (Code == 504)
    return T::stWeldingModule;
  if (Code == 506)
    return T::stFixedCover;
  if (Code == 900)
    return T::stDistributer;
  if (Code == 1000)
    return T::stStopValve;
  if (Code == 1100)
    return T::stSightGlass;
  if (Code >= 1200 && Code <= 1203)
    return T::stFilterDrier;
  if (Code == 1300)
    return T::stBurnOutFilter;
  if (Code == 1400)
    return T::stFilterStrainer;
  if (Code == 1501)
    return T::stTCHighPressure;
  if (Code == 1502)
    return T::stTCGasBypass;
  if (Code == 1601)
    return T::stCstInletPressure;
  if (Code == 1602)
    return T::stCstOutletPressure;
  if (Code == 1603)
    return T::stCstDiffPressure;
  // One range spans steel, stainless steel and copper, from 2000 up to the last copper expander,
  // 3249.
  if (Code >= 2000 && Code <= 3249)
    return T::stPiping;
  if (Code == 4000)
    return T::stInternalHX;
  if (Code == 4300)
    return T::stEjector;
  if (Code >= 5000 && Code <= 5200)
    return T::stSafetyValve;
  if (Code >= 6000 && Code <= 6003)
    return T::stWaterValve;
  // Fallback for whatever matched nothing above: 4100, but also 0, 600 to 602, 700, 800, the bare
  // 1500 and 1600, and unknown codes.
  return T::stConstantDP;
}

// Each int is narrowed to 16 bits without a range check, so values must lie in 0..65535; 65636
// would be stored as 100.
TComponentFunctionList::TComponentFunctionList(std::initializer_list<int> Codes) {
  for (int code : Codes)
    FCodes.push_back(static_cast<TACComponentFunction>(code));
}

void TComponentFunctionList::Add(TACComponentFunction Code) { FCodes.push_back(Code); }

void TComponentFunctionList::AddArray(std::initializer_list<TACComponentFunction> Codes) {
  FCodes.insert(FCodes.end(), Codes.begin(), Codes.end());
}

void TComponentFunctionList::AddArray(const std::vector<int>& CompFuncs) {
  for (int code : CompFuncs)
    FCodes.push_back(static_cast<TACComponentFunction>(code));
}

void TComponentFunctionList::AddList(const TComponentFunctionList& CompFuncs) {
  FCodes.insert(FCodes.end(), CompFuncs.FCodes.begin(), CompFuncs.FCodes.end());
}

// Index is zero-based. The check comes before the cast to size_t, which would turn a negative
// index into a huge one.
TACComponentFunction TComponentFunctionList::GetCompFunc(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FCodes[static_cast<std::size_t>(Index)];
}

// GetCompFunc is called only for its range check, so a bad index throws before anything is
// written. The list cannot grow this way.
void TComponentFunctionList::SetCompFunc(int Index, TACComponentFunction Code) {
  (void)GetCompFunc(Index);
  FCodes[static_cast<std::size_t>(Index)] = Code;
}

// Exact match only; with duplicates the first position is returned, and -1 when there is none.
int TComponentFunctionList::IndexOf(TACComponentFunction Code) const {
  const auto found = std::find(FCodes.begin(), FCodes.end(), Code);
  return found == FCodes.end() ? -1 : static_cast<int>(found - FCodes.begin());
}

// With entries 201, 303, 300, a search for 300 returns 1, because 303 truncates to 300 and comes
// first. A search for 303 does not accept a 300 entry.
int TComponentFunctionList::IndexOfIncMain(TACComponentFunction AFunction) const {
  for (std::size_t i = 0; i < FCodes.size(); ++i)
    if (FCodes[i] == AFunction || TruncToMainFunctionCode(FCodes[i]) == AFunction)
      return static_cast<int>(i);
  return -1;
}

// With entries 201 and 303, MainCode 300 yields 303. A sub-function passed as MainCode never
// matches, since GetMainFunction returns whole hundreds, and so comes back unchanged. Entries of
// an unknown hundred count as main function 0.
TACComponentFunction TComponentFunctionList::RelevantFunctionCode(TACComponentFunction MainCode) const {
  for (TACComponentFunction code : FCodes)
    if (GetMainFunction(code) == MainCode)
      return code;
  return MainCode;
}

// The old content is dropped before parsing, so blank text leaves an empty list. If an item
// throws, the codes read before it remain in the list. Items 100, 500 and 502 give the list 100,
// 502 with IsMultiFunc true.
void TComponentFunctionList::FuncsFromString(std::string_view AStr, bool& IsMultiFunc) {
  FCodes.clear();
  IsMultiFunc = false;
  const std::string text = Trim(AStr);
  if (text.empty())
    return;
  for (const std::string& raw : SplitDelimited(text, ';', true, '"')) {
    const std::string item = Trim(raw);
    // An item that is blank after trimming keeps this 0 and is stored as code 0.
    int value = 0;
    if (!item.empty()) {
      const auto parsed = TryStrToInt(item);
      // The range check makes the later cast to 16 bits lossless. Codes without a table row are
      // accepted.
      if (!parsed || *parsed < 0 || *parsed > 65535)
        throw EConvertError("'" + ShortenedToLine(item) + "' is not a valid function code");
      value = *parsed;
    }
    if (value >= 500 && value <= 506) {
      IsMultiFunc = true;
      // Only the bare 500 is skipped; 501 to 506 set the flag and are stored as well.
      if (value == 500)
        continue;
    }
    FCodes.push_back(static_cast<TACComponentFunction>(value));
  }
}

// Codes are padded to at least four digits, so 100 becomes 0100. An empty list gives an empty
// string. The multi-function flag is not part of the text, so a 500 dropped while reading does not
// reappear here.
std::string TComponentFunctionList::FuncsToString(bool AddQuotes) const {
  std::string text;
  for (std::size_t i = 0; i < FCodes.size(); ++i) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04u", static_cast<unsigned>(FCodes[i]));
    if (i > 0)
      text += ';';
    text += buffer;
  }
  // A single code contains no separator and stays unquoted even when AddQuotes is set.
  if (AddQuotes && FCodes.size() > 1)
    return "\"" + text + "\"";
  return text;
}

} // namespace fp
