#pragma once
// The model's enumerations, shared by the model, the selections, the catalogue and the screens,
// with the rule by which files store them (by value name, with the ordinal as fall-back for
// files of older builds), their texts, the candidate comparers and a few small text routines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/CDataStorage.h"
#include "model/UComponentFunction.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"
#include "properties/URefrigTypes.h"
#include "properties/UText.h"

namespace fp {

// Product's catalogue status.
enum class TProductStatus { psActive, psDiscontinued, psSample, psOnRequest, psCompetitor };
template <>
struct TEnumInfo<TProductStatus> {
  static constexpr std::array<std::string_view, 5> Names{"psActive", "psDiscontinued", "psSample", "psOnRequest", "psCompetitor"};
};

enum class TPowerSupply { psUndefined, psVSD, ps50Hz, ps60Hz, psDC };
template <>
struct TEnumInfo<TPowerSupply> {
  static constexpr std::array<std::string_view, 5> Names{"psUndefined", "psVSD", "ps50Hz", "ps60Hz", "psDC"};
};

enum class TCommercialIndustrial { ciBoth, ciCommercial, ciIndustrial };
template <>
struct TEnumInfo<TCommercialIndustrial> {
  static constexpr std::array<std::string_view, 3> Names{"ciBoth", "ciCommercial", "ciIndustrial"};
};

enum class TConstantPressureControl { cpcInlet, cpcOutlet, cpcDifference };
template <>
struct TEnumInfo<TConstantPressureControl> {
  static constexpr std::array<std::string_view, 3> Names{"cpcInlet", "cpcOutlet", "cpcDifference"};
};

enum class TDefrostType { dtNone, dtNatural, dtElectric, dtHotGas };
template <>
struct TEnumInfo<TDefrostType> {
  static constexpr std::array<std::string_view, 4> Names{"dtNone", "dtNatural", "dtElectric", "dtHotGas"};
};

enum class TNetExpansionFactorType { nftEN60534, nftIsentropic, nftIsothermal, nftVarnolt, nftNone };
template <>
struct TEnumInfo<TNetExpansionFactorType> {
  static constexpr std::array<std::string_view, 5> Names{"nftEN60534", "nftIsentropic", "nftIsothermal", "nftVarnolt", "nftNone"};
};

// Capacity given as evaporator capacity, condenser capacity or line mass flow.
enum class TCapacityInputType { citQe, citQc, citMdotLine };
template <>
struct TEnumInfo<TCapacityInputType> {
  static constexpr std::array<std::string_view, 3> Names{"citQe", "citQc", "citMdotLine"};
};

enum class TSystemType { stNone, stDry, stPump, stPumpDefrost, stGravity, stGravityDefrost, stTranscritical };
template <>
struct TEnumInfo<TSystemType> {
  static constexpr std::array<std::string_view, 7> Names{"stNone", "stDry", "stPump", "stPumpDefrost", "stGravity", "stGravityDefrost", "stTranscritical"};
};

enum class TTCSystemVariant { svBooster, svHPEjector };
template <>
struct TEnumInfo<TTCSystemVariant> {
  static constexpr std::array<std::string_view, 2> Names{"svBooster", "svHPEjector"};
};

enum class TLineSelectionCriteria { lscAllDefault, lscFittingsSize, lscSize };
template <>
struct TEnumInfo<TLineSelectionCriteria> {
  static constexpr std::array<std::string_view, 3> Names{"lscAllDefault", "lscFittingsSize", "lscSize"};
};

enum class TFluidFlow { ffIncompressible, ffCompressible, ffExpansion, ffTwoPhaseHomogeneous, ffTwoPhaseWet };
template <>
struct TEnumInfo<TFluidFlow> {
  static constexpr std::array<std::string_view, 5> Names{"ffIncompressible", "ffCompressible", "ffExpansion", "ffTwoPhaseHomogeneous", "ffTwoPhaseWet"};
};

enum class TTcReference { tcrDew, tcrMid, tcrBub };
template <>
struct TEnumInfo<TTcReference> {
  static constexpr std::array<std::string_view, 3> Names{"tcrDew", "tcrMid", "tcrBub"};
};

enum class TValveState { vsOpen, vsPartlyopen, vsUnstable, vsClosed };
template <>
struct TEnumInfo<TValveState> {
  static constexpr std::array<std::string_view, 4> Names{"vsOpen", "vsPartlyopen", "vsUnstable", "vsClosed"};
};

enum class TBendAngle { ba45deg, ba90deg };
template <>
struct TEnumInfo<TBendAngle> {
  static constexpr std::array<std::string_view, 2> Names{"ba45deg", "ba90deg"};
};

enum class TSelectionCriteria { scDefault, scSize, scVelocity, scPressureDrop, scCapacity, scSatTempDrop };
template <>
struct TEnumInfo<TSelectionCriteria> {
  static constexpr std::array<std::string_view, 6> Names{"scDefault", "scSize", "scVelocity", "scPressureDrop", "scCapacity", "scSatTempDrop"};
};

enum class TCCSelectionMode { csmFilter, csmFamily, csmSpecific, csmSpecificCode };
template <>
struct TEnumInfo<TCCSelectionMode> {
  static constexpr std::array<std::string_view, 4> Names{"csmFilter", "csmFamily", "csmSpecific", "csmSpecificCode"};
};

enum class TDTBase { dtBub, dtDew, dtTwophase };
template <>
struct TEnumInfo<TDTBase> {
  static constexpr std::array<std::string_view, 3> Names{"dtBub", "dtDew", "dtTwophase"};
};

enum class TSortBy { sbDefault, sbKV100Value, sbPressureDrop, sbInletSize, sbCapPct };
template <>
struct TEnumInfo<TSortBy> {
  static constexpr std::array<std::string_view, 5> Names{"sbDefault", "sbKV100Value", "sbPressureDrop", "sbInletSize", "sbCapPct"};
};

enum class TConnectionType { ctUndefined, ctDirect, ctExternal, ctInternal };
template <>
struct TEnumInfo<TConnectionType> {
  static constexpr std::array<std::string_view, 4> Names{"ctUndefined", "ctDirect", "ctExternal", "ctInternal"};
};

enum class TConnectionMethod { cmUndefined, cmWeld, cmSolder, cmFlare, cmThread, cmFlange };
template <>
struct TEnumInfo<TConnectionMethod> {
  static constexpr std::array<std::string_view, 6> Names{"cmUndefined", "cmWeld", "cmSolder", "cmFlare", "cmThread", "cmFlange"};
};

enum class TSVInletOutlet { svioInlet, svioOutlet };
template <>
struct TEnumInfo<TSVInletOutlet> {
  static constexpr std::array<std::string_view, 2> Names{"svioInlet", "svioOutlet"};
};

enum class TSVSurfaceKind { skCylinder, skBox, skArea };
template <>
struct TEnumInfo<TSVSurfaceKind> {
  static constexpr std::array<std::string_view, 3> Names{"skCylinder", "skBox", "skArea"};
};

enum class TSVCompressorKind { ckVolumeFlow, ckSize };
template <>
struct TEnumInfo<TSVCompressorKind> {
  static constexpr std::array<std::string_view, 2> Names{"ckVolumeFlow", "ckSize"};
};

enum class TReleaseCalcBase { rcbMassFlow, rcbExternalHeatSource, rcbCompressor, rcbInternalHeatSource };
template <>
struct TEnumInfo<TReleaseCalcBase> {
  static constexpr std::array<std::string_view, 4> Names{"rcbMassFlow", "rcbExternalHeatSource", "rcbCompressor", "rcbInternalHeatSource"};
};

enum class TReliefType { rtExternal, rtInternal };
template <>
struct TEnumInfo<TReliefType> {
  static constexpr std::array<std::string_view, 2> Names{"rtExternal", "rtInternal"};
};

enum class TWaterValveUsage { wvuCondenser, wvuEvaporator };
template <>
struct TEnumInfo<TWaterValveUsage> {
  static constexpr std::array<std::string_view, 2> Names{"wvuCondenser", "wvuEvaporator"};
};

enum class TLineType { ltNone, ltDischargeLine, ltIntSinglePhaseLiquidLine, ltLiquidLine, ltIntTwoPhaseLine, ltLiquidFeedLine, ltWetReturnLine, ltSuctionLine, ltIntHotgasBypassInLine, ltHotgasBypassLine, ltIntHotgasBypassOutLine, ltTCDischargeLine, ltTCGascoolerOutLine, ltTCIntHPValveInLine, ltTCReceiverInLine, ltTCIntHPValveOutLine, ltTCIntBPValveInLine, ltTCBypassLine, ltTCIntBPValveOutLine, ltTCCommonLiquidLine, ltTCLiquidLineMT, ltTCIntTwoPhaseLineMT, ltTCSuctionLineMT, ltTCSuctionIHXInLine, ltTCIntLiquidIHXInLineLT, ltTCIntLiquidIHXOutLineLT, ltTCLiquidLineLT, ltTCIntTwoPhaseLineLT, ltTCEvaporatorOutLineLT, ltTCSuctionLineLT, ltTCDischargeLineLT, ltTCIntEvapTotalLine, ltCommonHGDefrostIntInLine, ltCommonHGDefrostLine, ltCommonHGDefrostIntOutLine, ltHGDefrostLine, ltHGDefIntDrainInLine, ltHGDefrostDrainLine, ltHGDefIntDrainOutLine };
template <>
struct TEnumInfo<TLineType> {
  static constexpr std::array<std::string_view, 39> Names{"ltNone", "ltDischargeLine", "ltIntSinglePhaseLiquidLine", "ltLiquidLine", "ltIntTwoPhaseLine", "ltLiquidFeedLine", "ltWetReturnLine", "ltSuctionLine", "ltIntHotgasBypassInLine", "ltHotgasBypassLine", "ltIntHotgasBypassOutLine", "ltTCDischargeLine", "ltTCGascoolerOutLine", "ltTCIntHPValveInLine", "ltTCReceiverInLine", "ltTCIntHPValveOutLine", "ltTCIntBPValveInLine", "ltTCBypassLine", "ltTCIntBPValveOutLine", "ltTCCommonLiquidLine", "ltTCLiquidLineMT", "ltTCIntTwoPhaseLineMT", "ltTCSuctionLineMT", "ltTCSuctionIHXInLine", "ltTCIntLiquidIHXInLineLT", "ltTCIntLiquidIHXOutLineLT", "ltTCLiquidLineLT", "ltTCIntTwoPhaseLineLT", "ltTCEvaporatorOutLineLT", "ltTCSuctionLineLT", "ltTCDischargeLineLT", "ltTCIntEvapTotalLine", "ltCommonHGDefrostIntInLine", "ltCommonHGDefrostLine", "ltCommonHGDefrostIntOutLine", "ltHGDefrostLine", "ltHGDefIntDrainInLine", "ltHGDefrostDrainLine", "ltHGDefIntDrainOutLine"};
};

// A set of product statuses (one byte in files, bit n = status n).
using TProductFamilyStatus = TEnumSet<TProductStatus>;

// ---- storage of enumerations ----

// Writes Key + "_str" holding the value's name.
template <class E>
void SaveEnum(E Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  Storage.WriteString(Section, std::string(Key) + "_str", EnumName(Value));
}

// Tells in the store's load errors that the value of Key (its name, or its ordinal when Stored
// is a number) is none of its type, so that Default was taken in its place.
void TellUnknownEnumValue(TDataStorage& Storage, std::string_view Section, std::string_view Key,
                          std::string_view Stored, std::string_view Default);

// Reads Key + "_str" by name (without regard to case); when that is absent, empty or names no
// value, reads the ordinal under Key (files of older builds); an ordinal outside the type, or
// nothing stored, gives Default. A name or an ordinal stored that is no value is told (a save
// would write Default in its place); nothing stored is not.
template <class E>
void LoadEnum(E& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, E Default) {
  const std::string nameKey = std::string(Key) + "_str";
  const std::string name = Storage.ReadString(Section, nameKey, "");
  if (!name.empty())
    if (const auto named = EnumFromName<E>(name)) {
      Value = *named;
      return;
    }
  if (!Storage.ValueExists(Section, Key)) {
    if (Storage.ValueExists(Section, nameKey))
      TellUnknownEnumValue(Storage, Section, nameKey, "\"" + name + "\"", EnumName(Default));
    Value = Default;
    return;
  }
  const auto ordinal = Storage.ReadInteger(Section, Key, Ord(Default));
  const auto numbered = EnumFromOrdinal<E>(ordinal);
  if (!numbered)
    TellUnknownEnumValue(Storage, Section, Key, std::to_string(ordinal), EnumName(Default));
  Value = numbered.value_or(Default);
}

inline void LoadSystemType(TSystemType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TSystemType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveSystemType(TSystemType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadLineType(TLineType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TLineType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveLineType(TLineType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadRefrigerantEquationSet(TRefrigerantEquationSet& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TRefrigerantEquationSet Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveRefrigerantEquationSet(TRefrigerantEquationSet Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadTcReference(TTcReference& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TTcReference Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveTcReference(TTcReference Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadCapacityInputType(TCapacityInputType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TCapacityInputType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveCapacityInputType(TCapacityInputType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadPowerSupply(TPowerSupply& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TPowerSupply Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SavePowerSupply(TPowerSupply Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadSelectionCriteria(TSelectionCriteria& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TSelectionCriteria Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveSelectionCriteria(TSelectionCriteria Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadCCSelectionMode(TCCSelectionMode& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TCCSelectionMode Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveCCSelectionMode(TCCSelectionMode Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadReleaseCalcBase(TReleaseCalcBase& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TReleaseCalcBase Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveReleaseCalcBase(TReleaseCalcBase Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadSVSurfaceKind(TSVSurfaceKind& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TSVSurfaceKind Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveSVSurfaceKind(TSVSurfaceKind Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadSVCompressorKind(TSVCompressorKind& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TSVCompressorKind Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveSVCompressorKind(TSVCompressorKind Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadReliefType(TReliefType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TReliefType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveReliefType(TReliefType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadNetExpansionFactorType(TNetExpansionFactorType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TNetExpansionFactorType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveNetExpansionFactorType(TNetExpansionFactorType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadBendAngle(TBendAngle& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TBendAngle Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveBendAngle(TBendAngle Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadACComponentSelectionType(TACComponentSelectionType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TACComponentSelectionType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveACComponentSelectionType(TACComponentSelectionType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadSortBy(TSortBy& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TSortBy Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveSortBy(TSortBy Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadWaterValveUsage(TWaterValveUsage& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TWaterValveUsage Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveWaterValveUsage(TWaterValveUsage Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadQVZModuleCategory(TQVZModuleCategory& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TQVZModuleCategory Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveQVZModuleCategory(TQVZModuleCategory Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadConstantPressureControl(TConstantPressureControl& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TConstantPressureControl Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveConstantPressureControl(TConstantPressureControl Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadConnectionType(TConnectionType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TConnectionType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveConnectionType(TConnectionType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadConnectionMethod(TConnectionMethod& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TConnectionMethod Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveConnectionMethod(TConnectionMethod Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadDefrostType(TDefrostType& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TDefrostType Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveDefrostType(TDefrostType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
inline void LoadTCSystemVariant(TTCSystemVariant& Value, TDataStorage& Storage, std::string_view Section, std::string_view Key, TTCSystemVariant Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveTCSystemVariant(TTCSystemVariant Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}
// Function codes are stored as numbers.
void LoadComponentFunction(TACComponentFunction& Value, TDataStorage& Storage, std::string_view Section,
                           std::string_view Key, TACComponentFunction Default);
void SaveComponentFunction(TACComponentFunction Value, TDataStorage& Storage, std::string_view Section,
                           std::string_view Key);

// ---- texts ----

// Untranslated display texts ("Hot gas defrost, pump").
std::string SystemTypeToText(TSystemType SystemType);
// The keyword naming a line type in the catalogue and in files; empty for internal line types.
std::string LineTypeToKeyword(TLineType LineType);
// Compares the text as given (no trimming) without regard to case; ltNone when nothing matches.
TLineType LineKeywordToLineType(std::string_view Text);
// False for the liquid and two-phase line types.
bool IsGasLineType(TLineType LineType);

// What a line type is in the plant: one table that every rule about line types reads, instead of
// each rule listing the types again or deciding by ranges of the enumeration.
struct TLineTypeTraits {
  TLineType LineType;
  // The line carries vapour, so its saturation drop is that of the dew temperature; false for
  // the liquid and two-phase lines, where the bubble temperature counts.
  bool Gas;
  // A line of the transcritical CO2 cycle.
  bool Transcritical;
  // A line of its high-pressure side, from the compressors to the high-pressure valve, where the
  // refrigerant may be above its critical point and a saturation temperature has no meaning.
  bool TranscriticalHighPressure;
  // A line of the hot-gas defrost, whose states come from the defrost points of the cycle.
  bool Defrost;
  // The line feeds an evaporator, so that an expansion device may stand in it.
  bool ExpansionLine;
  // A valve station may stand in the line: all but the high-pressure side of the transcritical
  // cycle, above the stations' pressure rating.
  bool AdmitsStation;
};
const TLineTypeTraits& LineTypeTraits(TLineType LineType);

TConstantPressureControl TextToConstantPressureControl(std::string_view Text);
std::string ConstantPressureControlToText(TConstantPressureControl Value);
TConstantPressureControl IntToConstantPressureControl(int Value);
int ConstantPressureControlToInt(TConstantPressureControl Value);
TConnectionType TextToConnectionType(std::string_view Text);
std::string ConnectionTypeToText(TConnectionType Value);
TConnectionMethod TextToConnectionMethod(std::string_view Text);
std::string ConnectionMethodToText(TConnectionMethod Value);

// "(Name)" for a discontinued product, then "[...]" when it needs a password.
std::string DecorateProductName(TProductStatus Status, bool NeedPassword, const std::string& Name);
// "(Name)" when the family holds only discontinued products.
std::string DecorateFamilyName(TProductFamilyStatus Status, const std::string& Name);

// Up to four numeric parts of a version text ("2.1.3.281"); missing parts give 0.
void ParseVersionString(std::string_view Text, int& Major, int& Minor, int& Release, int& Build);

// Inch sizes as fractions ("1 1/8", "1/2", "2"); other sizes as fixed-point text with 3 decimals.
std::string InchSizeToFractionStr(double Inches, const TFormatSettings& Format = TFormatSettings::Invariant());

// A list that only the delimiter splits.
TStringList CreateDelimitedStringList(bool Sorted, char Delimiter, TDuplicates Duplicates);
// The same with the user's list separator.
TStringList CreateStringList(bool Sorted, TDuplicates Duplicates, const TFormatSettings& Format);

// ---- candidate comparers ----
// Each gives -1, 0 or 1 for its own value A against another candidate's B; values that are the
// same within 1e-12 (relative, or absolute below 1) compare equal. With SortSmallToLarge set,
// candidates sort from small to large products: ascending Kv, UA and inlet size, descending
// pressure drop and capacity percentage; the flag reverses all five.
int CompareKv100Value(double A, double B);
int CompareUAValue(double A, double B);
int CompareInletSize(double A, double B);
int ComparePressureDrop(double A, double B);
int CompareCapacityPct(double A, double B);

} // namespace fp
