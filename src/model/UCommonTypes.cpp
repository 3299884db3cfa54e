#include "model/UCommonTypes.h"

#include <cstddef>
#include <iterator>

#include "model/UModelSettings.h"
#include "properties/UMath.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "properties/UValueInMessage.h"

namespace fp {

void TellUnknownEnumValue(TDataStorage& Storage, std::string_view Section, std::string_view Key,
                          std::string_view Stored, std::string_view Default) {
  Storage.LoadErrors().Add(TrFormat("\"%s\" in section \"%s\" holds %s, which this build does not know: %s is taken.",
                                    {ShortenedToLine(Key), ShortenedToLine(Section), ShortenedToLine(Stored),
                                     std::string(Default)}));
}

void LoadComponentFunction(TACComponentFunction& Value, TDataStorage& Storage, std::string_view Section,
                           std::string_view Key, TACComponentFunction Default) {
  Value = static_cast<TACComponentFunction>(Storage.ReadInteger(Section, Key, Default));
}

void SaveComponentFunction(TACComponentFunction Value, TDataStorage& Storage, std::string_view Section,
                           std::string_view Key) {
  Storage.WriteInteger(Section, Key, Value);
}

std::string SystemTypeToText(TSystemType SystemType) {
  switch (SystemType) {
  case TSystemType::stNone: return "None";
  case TSystemType::stDry: return "Dry";
  case TSystemType::stPump: return "Pump";
  case TSystemType::stPumpDefrost: return "Hot gas defrost, pump";
  case TSystemType::stGravity: return "Gravity";
  case TSystemType::stGravityDefrost: return "Hot gas defrost, gravity";
  case TSystemType::stTranscritical: return "Transcritical";
  }
  return "";
}

namespace {

struct TLineKeyword {
  const char* Keyword;
  TLineType LineType;
};

constexpr TLineKeyword LineKeywords[] = {
    {"Discharge", TLineType::ltDischargeLine},
    {"Liquid", TLineType::ltLiquidLine},
    {"LiquidExpValveOut", TLineType::ltIntTwoPhaseLine},
    {"LiquidFeed", TLineType::ltLiquidFeedLine},
    {"WetReturn", TLineType::ltWetReturnLine},
    {"Suction", TLineType::ltSuctionLine},
    {"HotgasBypass", TLineType::ltHotgasBypassLine},
    {"TCDischarge", TLineType::ltTCDischargeLine},
    {"TCGascoolerOut", TLineType::ltTCGascoolerOutLine},
    {"TCReceiverIn", TLineType::ltTCReceiverInLine},
    {"TCBypass", TLineType::ltTCBypassLine},
    {"TCLiquid", TLineType::ltTCLiquidLineMT},
    {"TCEvaporatorOut", TLineType::ltTCSuctionLineMT},
    {"TCSuctionIHXIn", TLineType::ltTCSuctionIHXInLine},
    {"TCLiquidLT", TLineType::ltTCLiquidLineLT},
    {"TCEvaporatorOutLT", TLineType::ltTCEvaporatorOutLineLT},
    {"TCSuctionLT", TLineType::ltTCSuctionLineLT},
    {"TCDischargeLT", TLineType::ltTCDischargeLineLT},
    {"CommonHotGasDefrost", TLineType::ltCommonHGDefrostLine},
    {"HotGasDefrost", TLineType::ltHGDefrostLine},
    {"HotGasDefrostDrain", TLineType::ltHGDefrostDrainLine},
    {"HGDefDrainValveOut", TLineType::ltHGDefIntDrainOutLine},
};

int CompareSmallFirst(double A, double B) {
  return ModelSettings().SortSmallToLarge ? CompareValue(A, B) : CompareValue(B, A);
}

int CompareLargeFirst(double A, double B) {
  return ModelSettings().SortSmallToLarge ? CompareValue(B, A) : CompareValue(A, B);
}

} // namespace

std::string LineTypeToKeyword(TLineType LineType) {
  for (const auto& entry : LineKeywords)
    if (entry.LineType == LineType)
      return entry.Keyword;
  return "";
}

TLineType LineKeywordToLineType(std::string_view Text) {
  for (const auto& entry : LineKeywords)
    if (SameText(Text, entry.Keyword))
      return entry.LineType;
  return TLineType::ltNone;
}

namespace {

// Line type, then gas, transcritical, its high-pressure side, hot-gas defrost, expansion line,
// admits a station; in the order of the enumeration.
constexpr TLineTypeTraits LineTypeTable[] = {
    {TLineType::ltNone, true, false, false, false, false, true},
    {TLineType::ltDischargeLine, true, false, false, false, false, true},
    {TLineType::ltIntSinglePhaseLiquidLine, false, false, false, false, true, true},
    {TLineType::ltLiquidLine, false, false, false, false, true, true},
    {TLineType::ltIntTwoPhaseLine, false, false, false, false, true, true},
    {TLineType::ltLiquidFeedLine, false, false, false, false, false, true},
    {TLineType::ltWetReturnLine, false, false, false, false, false, true},
    {TLineType::ltSuctionLine, true, false, false, false, false, true},
    {TLineType::ltIntHotgasBypassInLine, true, false, false, false, false, true},
    {TLineType::ltHotgasBypassLine, true, false, false, false, false, true},
    {TLineType::ltIntHotgasBypassOutLine, true, false, false, false, false, true},
    {TLineType::ltTCDischargeLine, true, true, true, false, false, false},
    {TLineType::ltTCGascoolerOutLine, true, true, true, false, false, false},
    {TLineType::ltTCIntHPValveInLine, true, true, true, false, false, false},
    {TLineType::ltTCReceiverInLine, true, true, true, false, false, false},
    {TLineType::ltTCIntHPValveOutLine, true, true, true, false, false, false},
    {TLineType::ltTCIntBPValveInLine, true, true, false, false, false, true},
    {TLineType::ltTCBypassLine, true, true, false, false, false, true},
    {TLineType::ltTCIntBPValveOutLine, true, true, false, false, false, true},
    {TLineType::ltTCCommonLiquidLine, false, true, false, false, false, true},
    {TLineType::ltTCLiquidLineMT, false, true, false, false, true, true},
    {TLineType::ltTCIntTwoPhaseLineMT, false, true, false, false, true, true},
    {TLineType::ltTCSuctionLineMT, true, true, false, false, false, true},
    {TLineType::ltTCSuctionIHXInLine, true, true, false, false, false, true},
    {TLineType::ltTCIntLiquidIHXInLineLT, false, true, false, false, true, true},
    {TLineType::ltTCIntLiquidIHXOutLineLT, false, true, false, false, true, true},
    {TLineType::ltTCLiquidLineLT, false, true, false, false, true, true},
    {TLineType::ltTCIntTwoPhaseLineLT, false, true, false, false, true, true},
    {TLineType::ltTCEvaporatorOutLineLT, true, true, false, false, false, true},
    {TLineType::ltTCSuctionLineLT, true, true, false, false, false, true},
    {TLineType::ltTCDischargeLineLT, true, true, false, false, false, true},
    {TLineType::ltTCIntEvapTotalLine, true, true, false, false, false, true},
    {TLineType::ltCommonHGDefrostIntInLine, true, false, false, true, false, true},
    {TLineType::ltCommonHGDefrostLine, true, false, false, true, false, true},
    {TLineType::ltCommonHGDefrostIntOutLine, true, false, false, true, false, true},
    {TLineType::ltHGDefrostLine, true, false, false, true, false, true},
    {TLineType::ltHGDefIntDrainInLine, true, false, false, true, false, true},
    {TLineType::ltHGDefrostDrainLine, true, false, false, true, false, true},
    {TLineType::ltHGDefIntDrainOutLine, true, false, false, true, false, true},
};
static_assert(std::size(LineTypeTable) == TEnumInfo<TLineType>::Names.size(), "a row for every line type");
static_assert([] {
  for (std::size_t i = 0; i < std::size(LineTypeTable); ++i)
    if (static_cast<std::size_t>(LineTypeTable[i].LineType) != i)
      return false;
  return true;
}(), "the rows in the order of the enumeration");

} // namespace

const TLineTypeTraits& LineTypeTraits(TLineType LineType) {
  const auto index = static_cast<std::size_t>(LineType);
  return index < std::size(LineTypeTable) ? LineTypeTable[index] : LineTypeTable[0];
}

bool IsGasLineType(TLineType LineType) { return LineTypeTraits(LineType).Gas; }

TConstantPressureControl TextToConstantPressureControl(std::string_view Text) {
  if (SameText(Text, "Inlet"))
    return TConstantPressureControl::cpcInlet;
  if (SameText(Text, "Outlet"))
    return TConstantPressureControl::cpcOutlet;
  return TConstantPressureControl::cpcDifference;
}

std::string ConstantPressureControlToText(TConstantPressureControl Value) {
  switch (Value) {
  case TConstantPressureControl::cpcInlet: return "Inlet";
  case TConstantPressureControl::cpcOutlet: return "Outlet";
  case TConstantPressureControl::cpcDifference: return "Difference";
  }
  return "Difference";
}

TConstantPressureControl IntToConstantPressureControl(int Value) {
  if (Value == 0)
    return TConstantPressureControl::cpcInlet;
  if (Value == 1)
    return TConstantPressureControl::cpcOutlet;
  return TConstantPressureControl::cpcDifference;
}

int ConstantPressureControlToInt(TConstantPressureControl Value) { return Ord(Value); }

TConnectionType TextToConnectionType(std::string_view Text) {
  if (SameText(Text, "Direct"))
    return TConnectionType::ctDirect;
  if (SameText(Text, "External"))
    return TConnectionType::ctExternal;
  if (SameText(Text, "Internal"))
    return TConnectionType::ctInternal;
  return TConnectionType::ctUndefined;
}

std::string ConnectionTypeToText(TConnectionType Value) {
  static constexpr const char* Texts[] = {"Undefined", "Direct", "External", "Internal"};
  return Texts[Ord(Value)];
}

namespace {
constexpr const char* ConnectionMethodTexts[] = {"Undefined", "Weld", "Soldering", "Flare", "Thread", "Flange"};
}

TConnectionMethod TextToConnectionMethod(std::string_view Text) {
  for (int i = 1; i < 6; ++i)
    if (SameText(Text, ConnectionMethodTexts[i]))
      return static_cast<TConnectionMethod>(i);
  return TConnectionMethod::cmUndefined;
}

std::string ConnectionMethodToText(TConnectionMethod Value) { return ConnectionMethodTexts[Ord(Value)]; }

std::string DecorateProductName(TProductStatus Status, bool NeedPassword, const std::string& Name) {
  std::string result = Name;
  if (Status == TProductStatus::psDiscontinued)
    result = "(" + result + ")";
  if (NeedPassword)
    result = "[" + result + "]";
  return result;
}

std::string DecorateFamilyName(TProductFamilyStatus Status, const std::string& Name) {
  if (Status == TProductFamilyStatus{TProductStatus::psDiscontinued})
    return "(" + Name + ")";
  return Name;
}

void ParseVersionString(std::string_view Text, int& Major, int& Minor, int& Release, int& Build) {
  const std::string trimmed = Trim(Text);
  std::string parts[4];
  int part = 0;
  for (char c : trimmed) {
    if (c >= '0' && c <= '9') {
      parts[part] += c;
    } else {
      ++part;
      if (part == 4)
        break;
    }
  }
  int* targets[4] = {&Major, &Minor, &Release, &Build};
  for (int i = 0; i < 4; ++i)
    *targets[i] = StrToIntDef(parts[i], 0);
}

std::string InchSizeToFractionStr(double Inches, const TFormatSettings& Format) {
  const std::int64_t whole = Trunc(Inches);
  const std::string start = whole > 0 ? std::to_string(whole) + " " : "";
  const std::int64_t fraction = Round(Frac(Inches) * 10000.0);
  if (fraction == 0)
    return whole > 0 ? std::to_string(whole) : "";
  static constexpr struct {
    std::int64_t TenThousandths;
    const char* Text;
  } Fractions[] = {{1250, "1/8"}, {1875, "3/16"}, {2500, "1/4"}, {3125, "5/16"}, {3750, "3/8"},
                   {5000, "1/2"}, {6250, "5/8"},  {7500, "3/4"}, {8750, "7/8"}};
  for (const auto& entry : Fractions)
    if (entry.TenThousandths == fraction)
      return start + entry.Text;
  return FloatToStrFixed(Inches, 3, Format);
}

TStringList CreateDelimitedStringList(bool Sorted, char Delimiter, TDuplicates Duplicates) {
  return TStringList::CreateDelimited(Sorted, Delimiter, Duplicates);
}

TStringList CreateStringList(bool Sorted, TDuplicates Duplicates, const TFormatSettings& Format) {
  return TStringList::CreateDelimited(Sorted, Format.ListSeparator, Duplicates);
}

int CompareKv100Value(double A, double B) { return CompareSmallFirst(A, B); }
int CompareUAValue(double A, double B) { return CompareSmallFirst(A, B); }
int CompareInletSize(double A, double B) { return CompareSmallFirst(A, B); }
int ComparePressureDrop(double A, double B) { return CompareLargeFirst(A, B); }
int CompareCapacityPct(double A, double B) { return CompareLargeFirst(A, B); }

} // namespace fp
