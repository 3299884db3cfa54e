#pragma once
// What compressor and condensing-unit products are: their applications, compressor types,
// capacity control and configurations, the sets of these that the database and the filters store
// as bit masks, the compressor function codes, and two small code routines (DC supply codes, the
// type-combination index of a manifolded product's picture).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UEnumNames.h"

namespace fp {

enum class TCompApplication { caRefrigerationMT, caRefrigerationLT, caHeating, caAirConditioning };
template <>
struct TEnumInfo<TCompApplication> {
  static constexpr std::array<std::string_view, 4> Names{"caRefrigerationMT", "caRefrigerationLT", "caHeating",
                                                         "caAirConditioning"};
};

enum class TCondApplication { caCondUnitMT, caCondUnitLT, caCondUnitUniversal };
template <>
struct TEnumInfo<TCondApplication> {
  static constexpr std::array<std::string_view, 3> Names{"caCondUnitMT", "caCondUnitLT", "caCondUnitUniversal"};
};

enum class TCompressorType { ctRecip, ctScroll };
template <>
struct TEnumInfo<TCompressorType> {
  static constexpr std::array<std::string_view, 2> Names{"ctRecip", "ctScroll"};
};

enum class TCapacityControl { ccFixedSpeed, ccVariableSpeed, ccSelectableSpeed };
template <>
struct TEnumInfo<TCapacityControl> {
  static constexpr std::array<std::string_view, 3> Names{"ccFixedSpeed", "ccVariableSpeed", "ccSelectableSpeed"};
};

// How a wanted capacity was met (ccrStep is not produced by the capacity matching).
enum class TCapacityControlResult { ccrOnOff, ccrMatch, ccrMax, ccrStep };

enum class TCompressorConfiguration { ccUnknown, ccSingle, ccTandem, ccTrio, ccQuadro, ccHybrid };
template <>
struct TEnumInfo<TCompressorConfiguration> {
  static constexpr std::array<std::string_view, 6> Names{"ccUnknown", "ccSingle", "ccTandem",
                                                         "ccTrio",    "ccQuadro", "ccHybrid"};
};

using TCompApplicationSet = TEnumSet<TCompApplication>;
using TCondApplicationSet = TEnumSet<TCondApplication>;
using TCompressorTypeSet = TEnumSet<TCompressorType>;
using TCapacityControlSet = TEnumSet<TCapacityControl>;

// Bit i stands for the value of ordinal i. Reading a mask takes bits 0 to 7 and drops the bits
// that stand for no value.
template <class E>
int EnumSetToInt(TEnumSet<E> Set) {
  return static_cast<int>(Set.Bits());
}
template <class E>
TEnumSet<E> IntToEnumSet(int Mask) {
  const std::uint64_t values = (std::uint64_t{1} << TEnumInfo<E>::Names.size()) - 1;
  return TEnumSet<E>::FromBits(static_cast<std::uint64_t>(Mask) & 0xFFu & values);
}
inline int CompApplicationSetToInt(TCompApplicationSet Set) { return EnumSetToInt(Set); }
inline TCompApplicationSet IntToCompApplicationSet(int Mask) { return IntToEnumSet<TCompApplication>(Mask); }
inline int CondApplicationSetToInt(TCondApplicationSet Set) { return EnumSetToInt(Set); }
inline TCondApplicationSet IntToCondApplicationSet(int Mask) { return IntToEnumSet<TCondApplication>(Mask); }
inline int CompressorTypeSetToInt(TCompressorTypeSet Set) { return EnumSetToInt(Set); }
inline TCompressorTypeSet IntToCompressorTypeSet(int Mask) { return IntToEnumSet<TCompressorType>(Mask); }
inline int CapacityControlSetToInt(TCapacityControlSet Set) { return EnumSetToInt(Set); }
inline TCapacityControlSet IntToCapacityControlSet(int Mask) { return IntToEnumSet<TCapacityControl>(Mask); }

// Compressor function codes: 0 unknown, 100 compressors, 200 condensing units, with sub-codes
// inside each hundred.
using TCCComponentFunction = int;
inline constexpr TCCComponentFunction CCFunctionUnknown = 0;
inline constexpr TCCComponentFunction CCFunctionCompressor = 100;
inline constexpr TCCComponentFunction CCFunctionCondensingUnit = 200;

// The two kinds of compressor product a new selection starts from.
enum class TCCComponentSelectionType { ccCompressor, ccCondensingUnit };

// (Code div 100) * 100.
int TruncToCCMainFunction(int Code);
// 100 and 200 stay, anything else gives 0.
int CheckCCMainFunction(int Code);
int GetCCMainFunction(int Code);

// Supply codes 19 to 22 and 1920 are DC supplies.
bool IsDCPowerCode(int Code);

// The index (0 to 14) of a five-character type combination such as "RS_XX" (without regard to
// case) by which pictures and the filter screen key manifolded products; 0 for any other text.
int CompressorCombinationIndex(std::string_view Text);

class TCCComponentFunctionList {
public:
  void Add(TCCComponentFunction Code) { FCodes.push_back(Code); }
  void AddArray(std::initializer_list<TCCComponentFunction> Codes) {
    for (TCCComponentFunction code : Codes)
      FCodes.push_back(code);
  }
  void AddList(const TCCComponentFunctionList& List) {
    for (TCCComponentFunction code : List.FCodes)
      FCodes.push_back(code);
  }
  void Clear() { FCodes.clear(); }
  int Count() const { return static_cast<int>(FCodes.size()); }
  // Raise EListError outside the list.
  TCCComponentFunction GetCompFunc(int Index) const;
  void SetCompFunc(int Index, TCCComponentFunction Code);
  // The first index of the code; -1 when none.
  int IndexOf(TCCComponentFunction Code) const;
  // The first code equal to AFunction or in its hundred; -1 when none.
  int IndexOfIncMain(TCCComponentFunction AFunction) const;
  // The first code whose main function is AMain; AMain itself when none.
  TCCComponentFunction RelevantFunctionCode(TCCComponentFunction AMain) const;
  // Replaces the codes by those of a ","-separated text (blanks do not separate; an empty piece
  // is 0). A piece that is no number raises EConvertError, with the codes before it kept.
  void FuncsFromString(std::string_view Text);
  // The codes as four-digit numbers joined by ","; in double quotes with AddQuotes when there
  // are several.
  std::string FuncsToString(bool AddQuotes) const;

private:
  std::vector<TCCComponentFunction> FCodes;
};

} // namespace fp
