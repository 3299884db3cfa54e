/*
 * Turns enumerations, function codes, sizes and components into the texts shown to the user, and
 * keeps some rules beside them: which component type fits which line, grid frequency by country or
 * region, chart interpolation and the lookup of product pages. The enumeration and code texts come
 * from constant tables or switches, with an empty text for most values that have no entry. Product
 * names pass through stages: catalogue text, sub-type or size, removal of words that repeat the
 * component's kind, then the status mark. The catalogue address is the one piece of shared mutable
 * state, guarded by a mutex.
 */
#include "selections/UCommonFunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "equations/CQVZValve.h"
#include "equations/CTXV.h"
#include "model/CConnector.h"
#include "model/CLineComponent.h"
#include "properties/UCatalogueText.h"
#include "properties/UEnumNames.h"
#include "properties/UMath.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UHttpClient.h"

namespace fp {

namespace {

constexpr char InchSign = '"';

// Uses the enumeration's ordinal as index into Texts, so each table must list its texts in the
// order of the enumerators; inserting an enumerator without a text shifts the ones after it. An
// ordinal outside the table and a null slot both give an empty text.
template <class E, std::size_t N>
std::string TranslatedText(E Value, const std::array<const char*, N>& Texts) {
  const int ordinal = Ord(Value);
  if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= N || Texts[static_cast<std::size_t>(ordinal)] == nullptr)
    return {};
  return tr(Texts[static_cast<std::size_t>(ordinal)]);
}

bool IsOneOf(TLineType Value, std::initializer_list<TLineType> Values) {
  for (const TLineType v : Values)
    if (v == Value)
      return true;
  return false;
}

struct TFunctionText {
  int Code;
  const char* Text;
  // When false, the text is shown as written in every language and tr is not called for it.
  bool Translated;
};

// The display texts of the line-component functions; the groups and a few variants are translated.
constexpr TFunctionText FunctionTexts[] = {
    {0, "Simple Kv", false},
    {100, trNoop("Solenoid valves"), true},
    {101, "Solenoid valve, direct", false},
    {102, "Solenoid valve, diaphragm", false},
    {103, "Solenoid valve, servo-piston", false},
    {200, trNoop("Check valves"), true},
    {201, "Check-stop valve", false},
    {300, trNoop("Control and Regulating valves"), true},
    {301, "Control valve, manual", false},
    {302, "Control valve, mechanical", false},
    {303, "Control valve, servo-piston", false},
    {304, "Control valve, electronic", false},
    {400, trNoop("Expansion valves"), true},
    {401, trNoop("Manual expansion valves"), true},
    {402, trNoop("Thermostatic expansion valves"), true},
    {403, "Expansion valve, solenoid", false},
    {404, "Expansion valve, electronic", false},
    {405, trNoop("Float expansion valves"), true},
    {500, trNoop("QVZ Valve station"), true},
    {501, "QVZ house", false},
    {502, "QVZ manual opening", false},
    {503, "QVZ cover", false},
    {504, "QVZ welding", false},
    {505, "QVZ fixed module", false},
    {506, "QVZ fixed cover", false},
    {600, "Hot-gas bypass valves", false},
    {601, "HotgasBypassAdjustable", false},
    {602, "HotgasBypassPreAdjusted", false},
    {700, "4WayValve", false},
    {800, "InjectionValve", false},
    {900, trNoop("Distributer"), true},
    {1000, trNoop("Stop and shut off valves"), true},
    {1100, trNoop("Sight glasses"), true},
    {1200, trNoop("Filter driers"), true},
    {1201, "Filter drier, exchangable insert", false},
    {1202, "Filter drier, bi-flow", false},
    {1203, "Filter drier, receiver", false},
    {1300, trNoop("Burnout filters"), true},
    {1400, trNoop("Filters and strainers"), true},
    {1500, "Transcritical valves", false},
    {1501, trNoop("High pressure valves"), true},
    {1502, trNoop("Gas bypass valves"), true},
    {1600, trNoop("Constant pressure valves"), true},
    {1601, trNoop("Constant inlet pressure valves"), true},
    {1602, trNoop("Constant outlet pressure valves"), true},
    {1603, trNoop("Constant pressure difference valves"), true},
    {2000, trNoop("Steel connectors"), true},
    {2001, trNoop("DIN-EN Butt weld"), true},
    {2002, trNoop("ANSI Butt weld"), true},
    {2003, trNoop("ANSI Socket weld"), true},
    {2100, trNoop("Steel pipes"), true},
    {2101, "Steel pipe, DIN-EN", false},
    {2102, "Steel pipe, ANSI", false},
    {2200, "Steel fittings", false},
    {2201, trNoop("Steel bends, DIN-EN"), true},
    {2202, trNoop("Steel bends, ANSI"), true},
    {2203, trNoop("Steel reducers, DIN-EN"), true},
    {2204, trNoop("Steel reducers, ANSI"), true},
    {2298, trNoop("Steel expanders, DIN-EN"), true},
    {2299, trNoop("Steel expanders, ANSI"), true},
    {2500, trNoop("Stainless steel connectors"), true},
    {2501, trNoop("DIN-EN SS butt weld"), true},
    {2502, "ANSI SS butt weld", false},
    {2503, "ANSI SS socket weld", false},
    {2600, trNoop("Stainless steel pipes"), true},
    {2601, "Stainless steel pipe, DIN-EN", false},
    {2602, "Stainless steel pipe, ANSI", false},
    {2700, "Stainless steel fittings", false},
    {2701, "Stainless steel bends, DIN-EN", false},
    {2702, "Stainless steel bends, ANSI", false},
    {2703, "Stainless steel reducers, DIN-EN", false},
    {2704, "Stainless steel reducers, ANSI", false},
    {2748, "Stainless steel expanders, DIN-EN", false},
    {2749, "Stainless steel expanders, ANSI", false},
    {3000, trNoop("Copper connectors"), true},
    {3001, trNoop("DIN-EN soldering"), true},
    {3002, trNoop("ANSI soldering"), true},
    {3100, trNoop("Copper pipes"), true},
    {3101, "Copper pipe, DIN-EN", false},
    {3102, "Copper pipe, ANSI", false},
    {3200, "Copper fittings", false},
    {3201, "Copper bends, DIN-EN", false},
    {3202, "Copper bends, ANSI", false},
    {3203, "Copper reducers, DIN-EN", false},
    {3204, "Copper reducers, ANSI", false},
    {3248, "Copper expanders, DIN-EN", false},
    {3249, "Copper expanders, ANSI", false},
    {4000, trNoop("Internal heat exchangers"), true},
    {4100, trNoop("Constant DP"), true},
    {4300, trNoop("Multi Ejectors"), true},
    {4301, "High pressure multi ejectors", false},
    {4302, "Low pressure multi ejectors", false},
    {4303, "Liquid multi ejectors", false},
    {5000, trNoop("Safety relief valves"), true},
    {5001, "Safety valve direct", false},
    {5002, "Safety valve pilot", false},
    {5100, "SVLossElement", false},
    {5101, "SVChangeOverValve", false},
    {5102, "SVConnection", false},
    {5103, "SVPipe", false},
    {5104, "SVBend", false},
    {5105, "SVCustom", false},
    {6000, trNoop("Water valves"), true},
    {6001, "WaterValveTempCtrl", false},
    {6002, "WaterValvePresCtrlDirect", false},
    {6003, "WaterValvePresCtrlServo", false},
};

struct TInchSize {
  int Mm;
  const char* Inches;
};

// Matched by exact size, so a size between two entries has no inch text.
constexpr TInchSize InchSizes[] = {
    {6, "1/8"},    {8, "1/4"},     {10, "3/8"},  {15, "1/2"},  {20, "3/4"},  {25, "1"},    {32, "1 1/4"},
    {40, "1 1/2"}, {50, "2"},      {65, "2 1/2"}, {80, "3"},    {100, "4"},   {125, "5"},   {150, "6"},
    {200, "8"},    {250, "10"},    {300, "12"},  {350, "14"},  {400, "16"},  {450, "18"},  {500, "20"},
};

// The first fraction whose bound the fractional part stays below; above the last bound 9/10.
struct TFractionBound {
  double Bound;
  const char* Text;
};

// The bounds must stay ascending, because the first one above the fraction wins. They lie between
// neighbouring fractions: 0.375 is not below 0.37 but is below 0.40, giving 3/8. The comparison is
// strict, so exactly 0.25 passes the 2/9 entry and becomes 1/4.
constexpr TFractionBound FractionBounds[] = {
    {0.11, "1/10"}, {0.12, "1/9"}, {0.14, "1/8"}, {0.16, "1/7"}, {0.19, "1/6"}, {0.22, "1/5"}, {0.25, "2/9"},
    {0.28, "1/4"},  {0.31, "2/7"}, {0.37, "1/3"}, {0.40, "3/8"}, {0.42, "2/5"}, {0.44, "3/7"}, {0.47, "4/9"},
    {0.55, "1/2"},  {0.57, "5/9"}, {0.60, "4/7"}, {0.62, "3/5"}, {0.66, "5/8"}, {0.71, "2/3"}, {0.74, "5/7"},
    {0.77, "3/4"},  {0.80, "7/9"}, {0.83, "4/5"}, {0.85, "5/6"}, {0.87, "6/7"}, {0.88, "7/8"}, {0.90, "8/9"},
};

// The status a product's info code names, or none: an info code keeps a status number outside
// the enumeration as it was written, and such a number names no status.
std::optional<TProductStatus> KnownStatus(TProductStatus AStatus) {
  return EnumFromOrdinal<TProductStatus>(Ord(AStatus));
}

// Removes the first occurrence of AOld (letter case as written).
void ReplaceFirst(std::string& AText, std::string_view AOld) {
  if (const std::size_t at = AText.find(AOld); at != std::string::npos)
    AText.erase(at, AOld.size());
}

// Guards CatalogueAddress; the setter and the getter both hold it, and other code should go
// through those two.
std::mutex CatalogueAddressMutex;
std::string CatalogueAddress;

// Takes off one slash at most, so that joining with a part that begins with a slash does not
// double it.
std::string WithoutTrailingSlash(std::string_view AText) {
  std::string result(AText);
  if (!result.empty() && result.back() == '/')
    result.pop_back();
  return result;
}

} // namespace

// ---- valve-station connections ----

std::string QVZConnectionTypeToString(TQVZConnectionType AType) {
  static constexpr std::array<const char*, QVZConnectionTypeCount> Texts{
      trNoop("DIN-EN Butt weld"),    trNoop("ANSI Butt weld"),   trNoop("ANSI Socket weld"), trNoop("DIN-EN SS Butt weld"),
      trNoop("ANSI Pipe thread"),    trNoop("DIN-EN Soldering"), trNoop("ANSI Soldering")};
  const int ordinal = static_cast<int>(AType);
  // An ordinal read from elsewhere may lie outside the enumeration; the check keeps it from
  // indexing past the table.
  if (ordinal < 0 || ordinal >= QVZConnectionTypeCount)
    return {};
  return tr(Texts[static_cast<std::size_t>(ordinal)]);
}

// Exact lookup in InchSizes: 32 gives 1 1/4 with the inch sign, while a size not listed, such as
// 22, gives an empty text.
std::string ConnectionSizeToInches(int SizeMm) {
  for (const TInchSize& size : InchSizes)
    if (size.Mm == SizeMm)
      return std::string(size.Inches) + InchSign;
  return {};
}

// The four types tested here show their size in inches, the others as DN in millimetres. Size 50
// therefore reads 2" for the former and DN 50 for the latter.
std::string QVZConnectionToString(TQVZConnectionType AType, int SizeMm) {
  const bool ansi = AType == TQVZConnectionType::ctA || AType == TQVZConnectionType::ctS ||
                    AType == TQVZConnectionType::ctF || AType == TQVZConnectionType::ctX;
  if (ansi)
    return QVZConnectionTypeToString(AType) + " " + ConnectionSizeToInches(SizeMm);
  return QVZConnectionTypeToString(AType) + " DN " + std::to_string(SizeMm);
}

// ---- systems and lines ----

std::string SystemTypeToShortString(TSystemType AType) {
  // Answered before the table is consulted, since this text is not translated and the table's
  // first slot is null.
  if (AType == TSystemType::stNone)
    return "No system...";
  static constexpr std::array<const char*, 7> Texts{
      nullptr,           trNoop("Dry"), trNoop("Pump"), trNoop("Hot gas defrost, pump"), trNoop("Gravity"),
      trNoop("Hot gas defrost, gravity"), trNoop("Transcritical")};
  return TranslatedText(AType, Texts);
}

std::string SystemTypeToString(TSystemType AType) {
  // Handled as in SystemTypeToShortString: the null first slot would otherwise give an empty text.
  if (AType == TSystemType::stNone)
    return "No system...";
  static constexpr std::array<const char*, 7> Texts{nullptr,
                                                    trNoop("Dry expansion system"),
                                                    trNoop("Flooded evaporator, pump circulation"),
                                                    trNoop("Flooded evaporator, pump circulation, hot gas defrost"),
                                                    trNoop("Flooded evaporator, gravity circulation"),
                                                    trNoop("Flooded evaporator, gravity circulation, hot gas defrost"),
                                                    trNoop("Transcritical system")};
  return TranslatedText(AType, Texts);
}

// Two discharge line types share one text, so the text cannot be turned back into a line type.
// Types without a case give an empty text.
std::string LineTypeToString(TLineType ALineType) {
  switch (ALineType) {
  case TLineType::ltDischargeLine:
  case TLineType::ltTCDischargeLine: return tr(trNoop("Discharge line"));
  case TLineType::ltLiquidLine: return tr(trNoop("Liquid line"));
  case TLineType::ltIntTwoPhaseLine: return tr(trNoop("Liquid line after expansion valve"));
  case TLineType::ltLiquidFeedLine: return tr(trNoop("Liquid feed line"));
  case TLineType::ltWetReturnLine: return tr(trNoop("Wet return line"));
  case TLineType::ltSuctionLine: return tr(trNoop("Suction line"));
  case TLineType::ltHotgasBypassLine: return tr(trNoop("Hot gas bypass line"));
  case TLineType::ltTCReceiverInLine: return tr(trNoop("Gas cooler line"));
  case TLineType::ltTCBypassLine: return tr(trNoop("Gas bypass line"));
  case TLineType::ltTCCommonLiquidLine: return tr(trNoop("Common liquid line"));
  case TLineType::ltTCLiquidLineMT: return tr(trNoop("Liquid line, MT"));
  case TLineType::ltTCSuctionLineMT: return tr(trNoop("Suction line, MT"));
  case TLineType::ltTCLiquidLineLT: return tr(trNoop("Liquid line, LT"));
  case TLineType::ltTCSuctionLineLT: return tr(trNoop("Suction line, LT"));
  case TLineType::ltCommonHGDefrostLine: return tr(trNoop("Main hot gas defrost line"));
  case TLineType::ltHGDefrostLine: return tr(trNoop("Hot gas defrost line"));
  case TLineType::ltHGDefrostDrainLine: return tr(trNoop("Hot gas defrost drain line"));
  case TLineType::ltHGDefIntDrainOutLine: return tr(trNoop("Hot gas defrost after drain valve"));
  default: return {};
  }
}

// ---- selection criteria and valve states ----

std::string SelectionCriterionToStr(TSelectionCriteria ACriterion) {
  // In the order of the TSelectionCriteria enumerators, which TranslatedText relies on.
  static constexpr std::array<const char*, 6> Texts{trNoop("Default"),       trNoop("Size"),
                                                    trNoop("Velocity"),      trNoop("Pressure drop"),
                                                    trNoop("Load"),          trNoop("Saturation temperature drop")};
  return TranslatedText(ACriterion, Texts);
}

// Reads back what SelectionCriterionToStr wrote, but compares with the names in the current
// language. A text produced under another language matches nothing and becomes scDefault, as does
// the "Default" text itself, which needs no entry in the table.
TSelectionCriteria StrToSelectionCriterion(std::string_view AText) {
  static constexpr std::pair<const char*, TSelectionCriteria> Names[] = {
      {trNoop("Pressure drop"), TSelectionCriteria::scPressureDrop},
      {trNoop("Velocity"), TSelectionCriteria::scVelocity},
      {trNoop("Size"), TSelectionCriteria::scSize},
      {trNoop("Saturation temperature drop"), TSelectionCriteria::scSatTempDrop},
      {trNoop("Load"), TSelectionCriteria::scCapacity}};
  for (const auto& [name, criterion] : Names)
    if (SameText(AText, tr(name)))
      return criterion;
  return TSelectionCriteria::scDefault;
}

std::string ValveStateToString(TValveState AState) {
  static constexpr std::array<const char*, 4> Texts{trNoop("Open"), trNoop("Partly open"), trNoop("Unstable"),
                                                    trNoop("Closed")};
  return TranslatedText(AState, Texts);
}

// ---- component functions ----

std::string ComponentFunctionToString(int ACode) {
  // A linear search by code, so the table's order does not matter for the result; with a duplicate
  // code the first entry would win. Unknown codes give an empty text.
  for (const TFunctionText& entry : FunctionTexts)
    if (entry.Code == ACode)
      return entry.Translated ? tr(entry.Text) : std::string(entry.Text);
  return {};
}

std::string CCComponentFunctionToString(int ACode) {
  switch (ACode) {
  case 0: return "Unknown";
  case 100: return tr(trNoop("Compressors"));
  case 200: return tr(trNoop("Condensing units"));
  default: return {};
  }
}

// Names the kind in the singular and merges the variants of one part: 2201 and 2202 both read
// "Steel bend". Described depends on the empty result for all other codes, which tells it to show
// the product name alone.
std::string PipeFittingFunctionToString(int ACode) {
  switch (ACode) {
  case 2100:
  case 2101:
  case 2102: return tr(trNoop("Steel pipe"));
  case 2201:
  case 2202: return tr(trNoop("Steel bend"));
  case 2203:
  case 2204: return tr(trNoop("Steel reducer"));
  case 2298:
  case 2299: return tr(trNoop("Steel expander"));
  case 2600:
  case 2601:
  case 2602: return tr(trNoop("Stainless steel pipe"));
  case 2701:
  case 2702: return tr(trNoop("Stainless steel bend"));
  case 2703:
  case 2704: return tr(trNoop("Stainless steel reducer"));
  case 2748:
  case 2749: return tr(trNoop("Stainless steel expander"));
  case 3100:
  case 3101:
  case 3102: return tr(trNoop("Copper pipe"));
  case 3201:
  case 3202: return tr(trNoop("Copper bend"));
  case 3203:
  case 3204: return tr(trNoop("Copper reducer"));
  case 3248:
  case 3249: return tr(trNoop("Copper expander"));
  default: return {};
  }
}

// The results are codes of the FunctionTexts table. Some name a whole group (stCheckValve gives
// 200), others a member of one (stExpansionThermostatic gives 402). A type without a case falls
// back to 300, the control and regulating valves, so a new type needs its own case unless it
// belongs there.
TACComponentFunction SelectionTypeToComponentFunction(TACComponentSelectionType AType) {
  using T = TACComponentSelectionType;
  switch (AType) {
  case T::stSolenoidValve: return 100;
  case T::stCheckValve: return 200;
  case T::stStopValve: return 1000;
  case T::stMultifunction: return 500;
  case T::stWaterValve: return 6000;
  case T::stSafetyValve: return 5000;
  case T::stExpansionElectronic: return 400;
  case T::stExpansionThermostatic: return 402;
  case T::stExpansionManual: return 401;
  case T::stExpansionFloat: return 405;
  case T::stFilterStrainer: return 1400;
  case T::stFilterDrier: return 1200;
  case T::stBurnOutFilter: return 1300;
  case T::stSightGlass: return 1100;
  case T::stPiping: return 0;
  case T::stInternalHX: return 4000;
  case T::stDistributer: return 900;
  case T::stTCHighPressure: return 1501;
  case T::stTCGasBypass: return 1502;
  case T::stCstInletPressure: return 1601;
  case T::stCstOutletPressure: return 1602;
  case T::stCstDiffPressure: return 1603;
  case T::stConstantDP: return 4100;
  case T::stEjector: return 4300;
  default: return 300;
  }
}

// Returns the singular first and the plural second, both translated and in lower case in the
// source texts.
std::pair<std::string, std::string> GetComponentNouns(TACComponentSelectionType AType) {
  using T = TACComponentSelectionType;
  switch (AType) {
  case T::stFilterStrainer:
  case T::stFilterDrier:
  case T::stBurnOutFilter: return {tr(trNoop("filter")), tr(trNoop("filters"))};
  case T::stSightGlass: return {tr(trNoop("sight glass")), tr(trNoop("sight glasses"))};
  case T::stPiping: return {tr(trNoop("pipe/fitting")), tr(trNoop("pipes/fittings"))};
  case T::stInternalHX: return {tr(trNoop("internal heat exchanger")), tr(trNoop("internal heat exchangers"))};
  case T::stDistributer: return {tr(trNoop("distributer")), tr(trNoop("distributers"))};
  case T::stConstantDP: return {tr(trNoop("constant DP")), tr(trNoop("constant DP"))};
  case T::stEjector: return {tr(trNoop("ejector")), tr(trNoop("ejectors"))};
  default:
    // The order of the enumeration matters here: a type without a case that stands before
    // stEjector counts as a valve, while one after it gives two empty texts.
    if (Ord(AType) < Ord(T::stEjector))
      return {tr(trNoop("valve")), tr(trNoop("valves"))};
    return {};
  }
}

bool ComponentAllowedInLine(TACComponentSelectionType AType, TLineType ALineType) {
  using T = TACComponentSelectionType;
  using L = TLineType;
  // Expansion lines are recognised by the line's traits rather than by a list here, so a new line
  // type with that trait accepts expansion valves without a change to this function.
  const bool expansionLine = LineTypeTraits(ALineType).ExpansionLine;
  switch (AType) {
  case T::stExpansionElectronic:
  case T::stExpansionThermostatic:
  case T::stExpansionManual: return expansionLine;
  // Float valves are also allowed in the drain line of a hot gas defrost, unlike the other three
  // expansion types.
  case T::stExpansionFloat: return expansionLine || ALineType == L::ltHGDefrostDrainLine;
  case T::stFilterDrier:
    return IsOneOf(ALineType, {L::ltLiquidLine, L::ltLiquidFeedLine, L::ltSuctionLine, L::ltTCReceiverInLine,
                               L::ltTCCommonLiquidLine, L::ltTCLiquidLineMT, L::ltTCLiquidLineLT});
  case T::stBurnOutFilter: return ALineType == L::ltSuctionLine;
  case T::stSightGlass: return IsOneOf(ALineType, {L::ltLiquidLine, L::ltSuctionLine});
  case T::stDistributer: return ALineType == L::ltLiquidLine;
  case T::stTCHighPressure: return IsOneOf(ALineType, {L::ltTCGascoolerOutLine, L::ltTCReceiverInLine});
  case T::stTCGasBypass: return ALineType == L::ltTCBypassLine;
  case T::stCstInletPressure: return ALineType == L::ltHGDefrostDrainLine;
  case T::stCstOutletPressure: return ALineType == L::ltCommonHGDefrostLine;
  // No line accepts this type.
  case T::stCstDiffPressure: return false;
  // Types without a case are unrestricted, so a restriction on a new type has to be added above.
  default: return true;
  }
}

// ---- product names ----

namespace {

// Name in parentheses for a discontinued product, in square brackets for one reserved for
// specific customers.
std::string DecoratedName(const TACComponent& AComponent, const std::string& Name) {
  const TInfoCode& info = AComponent.InfoCode();
  // A status number outside the enumeration is treated as active, so it does not by itself put a
  // mark on the name.
  const TProductStatus status = KnownStatus(info.ProductStatus()).value_or(TProductStatus::psActive);
  return DecorateProductName(status, !info.SpecificCustomers().Empty(), Name);
}

// A product's name in the user's language: its own entry or pattern, or, for a product named
// after its family and sizes (the expanders made from reducers), its family's.
std::string ShownProductName(const TACComponent& AComponent) {
  const std::string& id = AComponent.ProductID();
  const std::string& family = AComponent.ProductFamily();
  // Getting the id back unchanged is taken to mean that the catalogue has no text for it. Only
  // then is the family tried: for the family "Steel reducers EN" and the id "Steel reducers EN 15
  // x 20", the family text is looked up and " 15 x 20" is appended. The size test keeps
  // id[family.size()] in range, and the blank test stops a family "Pipe" from claiming an id
  // "Pipes 10".
  std::string shown = CatalogueText(id);
  if (shown == id && !family.empty() && id.size() > family.size() && id.compare(0, family.size(), family) == 0 &&
      id[family.size()] == ' ')
    shown = CatalogueText(family) + id.substr(family.size());
  return shown;
}

// The name of a line component before its status marks: a TXV by its sub-type and orifice, the
// connection size where it differs from the component's own.
std::string UndecoratedDisplayName(const TLineComponent& AComponent, bool WithSize) {
  std::string name = ShownProductName(AComponent);
  // The function code is asked first and the cast second; a component that supports 402 but is not
  // a TTXV keeps its catalogue name.
  if (AComponent.SupportsFunction(402))
    if (const auto* txv = dynamic_cast<const TTXV*>(&AComponent))
      name = txv->SubTypeID() + " - " + txv->OrificeSize();
  // Sizes of 1 or less are not shown, nor is a size equal to NS_mm_1, which would only repeat the
  // component's own.
  if (WithSize && AComponent.ConnectSize() > 1 &&
      static_cast<double>(AComponent.ConnectSize()) != AComponent.NS_mm_1())
    name += " NS " + std::to_string(AComponent.ConnectSize());
  return name;
}

// The words of a text, as blanks part them.
std::vector<std::string> Words(std::string_view Text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < Text.size();) {
    // The find result is npos after the last blank; taking the minimum with the text's size makes
    // the last word end at the text's end, and start then passes the size and stops the loop.
    const std::size_t end = std::min(Text.find(' ', start), Text.size());
    // Blanks in a row give an empty stretch, which is skipped, so the result holds no empty words.
    if (end > start)
      words.emplace_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Whether a word of a product's name says what KindWords (what the component is) already say: the
// same word ("copper" of "Copper pipe"), a part of a compound ("Kupfer" and "Rohr" of "Kupferrohr"),
// or the catalogue's "tube" where the component is a pipe.
bool SaysWhatItIs(std::string_view Word, const std::vector<std::string>& KindWords) {
  constexpr std::size_t ShortestPart = 4;  // fewer letters would match by chance, not as a part
  for (const std::string& kind : KindWords) {
    if (SameText(Word, kind) || (SameText(Word, "tube") && SameText(kind, "pipe")))
      return true;
    // The word must be strictly shorter than the kind word, and it may stand at the beginning or
    // the end but not in the middle. "Rohr" has exactly the four letters required and matches the
    // end of "Kupferrohr".
    if (Word.size() >= ShortestPart && Word.size() < kind.size() && (StartsText(Word, kind) || EndsText(Word, kind)))
      return true;
  }
  return false;
}

// The words of a product's name that say more than What: a copper pipe "DIN-EN copper 10x1.0" keeps
// "DIN-EN 10x1.0", "Kupferrohr 10x1.0" only "10x1.0". Only the words before the sizes are weighed;
// codes written in capitals ("DIN-EN", "ANSI", "SS") are kept. Nothing when no word repeats What, or
// when a word of the name's own stands among those that do ("Steel reducers EN 15 x 20" of an
// expander would read "Steel expander reducers"): the name is then shown whole after What.
std::optional<std::string> WordsOfItsOwn(const std::string& Name, const std::string& What) {
  // Short cut for a name that begins with the whole of What. It must be followed by a blank or by
  // nothing: for "Steel pipe" the name "Steel pipe 10" gives "10", but "Steel pipes 10" goes on to
  // the word loop. A name equal to What gives an empty text, which is a result and not the same as
  // nullopt.
  if (StartsText(What, Name) && (Name.size() == What.size() || Name[What.size()] == ' '))
    return Trim(std::string_view(Name).substr(What.size()));
  const std::vector<std::string> kind = Words(What);
  std::string own;
  bool repeated = false;
  bool sizes = false;
  for (const std::string& word : Words(Name)) {
    // Once a word with a digit has been met, sizes stays true, so that word and all after it are
    // kept unexamined. In "DIN-EN copper 10x1.0" with "Copper pipe", "DIN-EN" is kept, "copper" is
    // dropped as repeated and "10x1.0" begins the sizes.
    sizes = sizes || std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!sizes && SaysWhatItIs(word, kind)) {
      repeated = true;
      continue;
    }
    // A small letter marks an ordinary word that says something of its own. In "Steel reducers EN
    // 15 x 20" against "Steel expander", "Steel" is dropped, then "reducers" ends the attempt,
    // even though a repeated word was already found.
    if (!sizes && std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      return std::nullopt;
    own += (own.empty() ? "" : " ") + word;
  }
  // Without a repeated word there is nothing to shorten, and the caller shows the name whole.
  if (!repeated)
    return std::nullopt;
  return own;
}

// What a component is, then its name ("Solenoid valve EVR 10"). Words of the name that say again
// what the component is are said once: the copper pipe "DIN-EN copper 10x1.0" reads "Copper pipe
// DIN-EN 10x1.0", in German "Kupferrohr DIN-EN 10x1.0". The text is then one name, and a status
// mark encloses it whole.
std::string Described(const TACComponent& AComponent, const std::string& Name) {
  const std::string what = PipeFittingFunctionToString(AComponent.ComponentFunction());
  // An empty kind must not reach WordsOfItsOwn; the name is then shown without a prefix, and Trim
  // below removes the joining blank.
  const std::optional<std::string> own = what.empty() ? std::nullopt : WordsOfItsOwn(Name, what);
  // Here the status mark encloses the name alone and the kind stays outside, as in "Steel expander
  // (Steel reducers EN 15 x 20)" for a discontinued product. In the shortened case below it
  // encloses the whole text.
  if (!own)
    return Trim(what + " " + DecoratedName(AComponent, Name));
  return DecoratedName(AComponent, Trim(what + " " + *own));
}

} // namespace

std::string GetComponentDisplayName(const TLineComponent& AComponent, bool WithSize) {
  return DecoratedName(AComponent, UndecoratedDisplayName(AComponent, WithSize));
}

std::string GetComponentDescription(const TLineComponent& AComponent, bool WithSize) {
  return Described(AComponent, UndecoratedDisplayName(AComponent, WithSize));
}

// Works from the catalogue name directly, so unlike the overload for line components it adds
// neither a TXV's sub-type and orifice nor a connection size.
std::string GetComponentDescription(const TACComponent& AComponent) {
  return Described(AComponent, ShownProductName(AComponent));
}

// The product id is shown as it is, without a catalogue lookup; only the connection type part is
// translated.
std::string GetQVZValveDisplayName(const TQVZValve& AValve) {
  const TTypeCode& code = AValve.TypeCode();
  return AValve.ProductID() + " " + QVZConnectionToString(code.ConnectionType(), code.ConnectionSize());
}

std::string GetConnectorDisplayName(const TConnector& AConnector) {
  std::string name = AConnector.ProductID();
  // The joining method is taken out before the catalogue lookup, so the catalogue is asked for the
  // shortened name and not for the product id.
  for (const std::string_view method : {"Butt weld ", "Socket weld ", "Soldering "})
    ReplaceFirst(name, method);
  name = CatalogueText(name);
  // Tested on the product id, because the name has by now been through the catalogue and may be
  // worded differently. Names without ANSI get the inch size in parentheses; ANSI names get
  // millimetres there.
  if (AConnector.ProductID().find("ANSI") == std::string::npos)
    return name + " (" + FloatToFractionString(AConnector.NS_inch) + InchSign + ")";
  // A name that gives its size in decimal inches ("ANSI solder end 0.375 in") shows it as the
  // fraction the other ANSI sizes show, free of the catalogue's decimal point and of a second
  // inch mark.
  constexpr std::string_view InchWord = " in";
  if (name.size() > InchWord.size() && name.ends_with(InchWord)) {
    std::size_t start = name.size() - InchWord.size();
    // Walks back over the digits and points before " in", so start ends at the first character of
    // the number. For "ANSI solder end 0.375 in" what remains before it is "ANSI solder end ", and
    // an NS_inch of 0.375 then adds 3/8. The cast is needed because isdigit is undefined for
    // negative char values.
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(name[start - 1])) != 0 || name[start - 1] == '.'))
      --start;
    // Without a positive inch size or without a number before " in" there is nothing to convert;
    // the name keeps its own " in" and gets no inch sign.
    if (AConnector.NS_inch <= 0.0 || start == name.size() - InchWord.size())
      return name + " (" + FloatToStr(AConnector.NS_mm, ProgramFormatSettings()) + ")";
    name = name.substr(0, start) + FloatToFractionString(AConnector.NS_inch);
  }
  return name + InchSign + " (" + FloatToStr(AConnector.NS_mm, ProgramFormatSettings()) + ")";
}

// The text begins with a full stop and a blank because it is meant to be appended to a sentence.
// Every other status gives an empty text.
std::string GetDiscontinuedText(TProductStatus AStatus) {
  if (AStatus == TProductStatus::psDiscontinued)
    return ". " + tr(trNoop("Discontinued model"));
  return {};
}

std::string RemoveEnclosingParentheses(std::string_view AText) {
  // The length test leaves "()" as it is, so the result is not empty unless the input was; "(a)"
  // becomes "a".
  if (AText.size() > 2 && AText.front() == '(' && AText.back() == ')')
    return std::string(AText.substr(1, AText.size() - 2));
  return std::string(AText);
}

bool IsUSAndCanadaRegion(std::string_view ARegion) { return SameText(ARegion, "USA & Canada"); }

// psUndefined means that the region does not settle the frequency, and callers must be ready for
// it.
TPowerSupply GridSupplyOfRegion(std::string_view ARegion) {
  if (IsUSAndCanadaRegion(ARegion))
    return TPowerSupply::ps60Hz;
  if (SameText(ARegion, "Europe") || SameText(ARegion, "EU Ecodesign"))
    return TPowerSupply::ps50Hz;
  return TPowerSupply::psUndefined;
}

TPowerSupply GridSupplyOfCountry(std::string_view ACountryCode, std::string_view ARegion) {
  // The countries and territories whose grid runs at 60 Hz.
  static constexpr std::array<std::string_view, 45> Sixty{
      "US", "CA", "MX", "GT", "BZ", "SV", "HN", "NI", "CR", "PA", "CU", "DO", "HT", "PR", "BS",
      "BM", "KY", "TC", "VI", "VG", "AG", "KN", "AW", "TT", "SX", "MF", "CO", "VE", "EC", "PE",
      "BR", "SR", "KR", "KP", "TW", "PH", "SA", "LR", "GU", "AS", "MP", "FM", "MH", "PW", "UM"};
  // Countries whose grid runs at 50 Hz in one part and 60 Hz in another.
  static constexpr std::array<std::string_view, 2> Both{"JP", "GY"};
  const auto listed = [ACountryCode](const auto& Codes) {
    return std::any_of(Codes.begin(), Codes.end(), [ACountryCode](std::string_view C) { return SameText(C, ACountryCode); });
  };
  // The region decides when the code is not two letters long or the country has both grids: "JP"
  // gives 50 Hz with the region "Europe" and psUndefined with a region GridSupplyOfRegion does not
  // know. This test must precede the next line, which would report 50 Hz for such codes.
  if (ACountryCode.size() != 2 || listed(Both))
    return GridSupplyOfRegion(ARegion);
  // Any other two-letter code counts as 50 Hz, including one that belongs to no country, so the
  // region is not consulted for it.
  return listed(Sixty) ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz;
}

// ---- compressors ----

std::string CompressorTypeToString(TCompressorType AType) {
  static constexpr std::array<const char*, 2> Texts{trNoop("Reciprocating"), trNoop("Scroll")};
  return TranslatedText(AType, Texts);
}

std::string CompressorConfigurationToString(TCompressorConfiguration AConfiguration) {
  static constexpr std::array<const char*, 6> Texts{trNoop("Unknown"), trNoop("Single"), trNoop("Tandem"),
                                                    trNoop("Trio"),    trNoop("Quadro"), trNoop("Hybrid")};
  return TranslatedText(AConfiguration, Texts);
}

std::string CapacityControlToString(TCapacityControl AControl) {
  // The first and third settings share one text, so the text does not tell them apart.
  static constexpr std::array<const char*, 3> Texts{trNoop("Fixed speed"), trNoop("Variable speed"),
                                                    trNoop("Fixed speed")};
  return TranslatedText(AControl, Texts);
}

// ---- numbers and charts ----

std::string FloatToFractionString(double AValue) {
  if (!std::isfinite(AValue))
    return {};
  // Zero has neither a whole part nor a fraction to print, so without this line the result would
  // be empty.
  if (AValue == 0.0)
    return "0";
  const double magnitude = std::fabs(AValue);
  const double whole = std::trunc(magnitude);
  const double fraction = magnitude - whole;
  std::string text;
  if (whole >= 1.0)
    text = FloatToStrFixed(whole, 0);
  if (fraction != 0.0) {
    // Stands for fractions of 0.90 and more. The whole number is not rounded up, so 1.99 reads "1
    // 9/10".
    const char* part = "9/10";
    for (const TFractionBound& bound : FractionBounds)
      if (fraction < bound.Bound) {
        part = bound.Text;
        break;
      }
    text += std::string(" ") + part;
  }
  // Removes the blank before the fraction when there is no whole part. The sign is added after
  // this, since the work above is done on the magnitude.
  text = Trim(text);
  return AValue < 0.0 ? "-" + text : text;
}

// Linear through P1 and P2, and X may lie outside them, in which case the line is extended. From
// (0, 10) to (10, 30), X = 4 gives 18. If both points share one X, the result is P2.Y.
double InterpolateYAtX(double X, const TChartPoint& P1, const TChartPoint& P2, TChartPoint& APoint) {
  double y = P2.Y;
  if (P2.X != P1.X)
    y = P1.Y + (X - P1.X) * (P2.Y - P1.Y) / (P2.X - P1.X);
  // Written after the last use of P1 and P2, so APoint may be the same object as either of them.
  APoint = {X, y};
  return y;
}

// The inverse of InterpolateYAtX: from (0, 10) to (10, 30), Y = 18 has slope 2 and gives 4. A
// vertical segment gives P1.X.
double InterpolateXAtY(double Y, const TChartPoint& P1, const TChartPoint& P2, TChartPoint& APoint) {
  double x = P1.X;
  if (P2.X != P1.X) {
    const double slope = (P2.Y - P1.Y) / (P2.X - P1.X);
    // A horizontal line has no single X for a given Y and would divide by zero; -1.0 is returned,
    // even when Y lies on the line.
    x = slope == 0.0 ? -1.0 : P1.X + (Y - P1.Y) / slope;
  }
  APoint = {x, Y};
  return x;
}

// ---- online product catalogue ----

void SetOnlineCatalogueAddress(std::string_view AAddress) {
  const std::lock_guard lock(CatalogueAddressMutex);
  CatalogueAddress = Trim(AAddress);
}

std::string OnlineCatalogueAddress() {
  const std::lock_guard lock(CatalogueAddressMutex);
  // The copy is made while the lock is held, so the caller's string is unaffected by a later
  // change of the address.
  return CatalogueAddress;
}

// Returns 0 when a product page was found and 2 otherwise. The address is fetched as a copy, so
// the mutex is not held during the web request.
int GetProductWebLinks(std::string_view ACodeNumber, std::string& ADocumentsURL, std::string& AVisualsURL) {
  const std::string address = OnlineCatalogueAddress();
  if (address.empty()) {
    ADocumentsURL.clear();
    AVisualsURL.clear();
    return 2;
  }
  try {
    THttpClientOptions options;
    options.Timeout = OnlineCatalogueTimeout;
    const std::unique_ptr<IHttpClient> client = CreateHttpClient(options);
    return GetProductWebLinks(ACodeNumber, ADocumentsURL, AVisualsURL, address, *client);
  } catch (const EHttpError&) {
    ADocumentsURL.clear();
    AVisualsURL.clear();
    return 2;
  }
}

int GetProductWebLinks(std::string_view ACodeNumber, std::string& ADocumentsURL, std::string& AVisualsURL,
                       std::string_view ACatalogueAddress, IHttpClient& AClient) {
  // Both outputs are cleared before ACodeNumber is read, so it must not be a view of either
  // string.
  ADocumentsURL.clear();
  AVisualsURL.clear();
  // The slash is removed because parts beginning with a slash are appended below, and because
  // linkStart must match the page's links character for character.
  const std::string address = WithoutTrailingSlash(Trim(ACatalogueAddress));
  if (address.empty())
    return 2;
  const std::string searchURL = address + "/searchcatalog/?term=" + EncodeURLParameter(std::string(ACodeNumber)) + "&p=1";
  std::string page;
  try {
    page = AClient.Get(searchURL);
  } catch (const std::exception&) {
    return 2;
  }
  const std::string linkStart = "href='" + address + "/productdetail/";
  const std::size_t at = page.find(linkStart);
  if (at == std::string::npos) {
    // No product link on the page: both outputs then lead to the search itself. A result of 2
    // therefore does not imply empty outputs.
    ADocumentsURL = searchURL;
    AVisualsURL = searchURL;
    return 2;
  }
  const std::size_t pathStart = at + linkStart.size();
  const std::size_t pathEnd = page.find('\'', pathStart);
  // Takes the text up to the closing quote, or to the end of the page if there is none, and drops
  // a final slash so that the last segment is not empty.
  std::string path = WithoutTrailingSlash(page.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart));
  // Cuts off the last segment, leaving the path of the range: "a/b/c/" has become "a/b/c" and now
  // becomes "a/b". A path of one segment leaves an empty one.
  const std::size_t lastSlash = path.rfind('/');
  path = WithoutTrailingSlash(lastSlash == std::string::npos ? std::string() : path.substr(0, lastSlash));
  ADocumentsURL = address + "/productrange/documents/" + path;
  AVisualsURL = address + "/productrange/visuals/" + path;
  return 0;
}

} // namespace fp
