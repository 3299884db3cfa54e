#pragma once
// Names of enumeration values. Enumerations are stored in files by value name (with the ordinal
// as fall-back for files of older builds), so every stored enumeration declares its names once,
// spelled exactly as files hold them, by specialising TEnumInfo.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "properties/UText.h"

namespace fp {

// Specialise with: static constexpr std::array<std::string_view, N> Names{...};
template <class E>
struct TEnumInfo;

template <class E>
constexpr std::size_t EnumCount() {
  return TEnumInfo<E>::Names.size();
}

template <class E>
constexpr int Ord(E Value) {
  return static_cast<int>(Value);
}

// The value's name; empty for a value outside the declared range.
template <class E>
std::string EnumName(E Value) {
  const auto index = static_cast<std::size_t>(static_cast<int>(Value));
  if (static_cast<int>(Value) < 0 || index >= EnumCount<E>())
    return {};
  return std::string(TEnumInfo<E>::Names[index]);
}

// The value named Name, compared without regard to case.
template <class E>
std::optional<E> EnumFromName(std::string_view Name) {
  for (std::size_t i = 0; i < EnumCount<E>(); ++i)
    if (SameText(TEnumInfo<E>::Names[i], Name))
      return static_cast<E>(i);
  return std::nullopt;
}

// The value with the given ordinal, or nothing outside the range.
template <class E>
std::optional<E> EnumFromOrdinal(long long Ordinal) {
  if (Ordinal < 0 || static_cast<unsigned long long>(Ordinal) >= EnumCount<E>())
    return std::nullopt;
  return static_cast<E>(Ordinal);
}

// A set of values of an enumeration with at most 64 values, as a bit mask (bit n = value n).
template <class E>
class TEnumSet {
public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> Values) {
    for (E value : Values)
      Include(value);
  }
  static constexpr TEnumSet FromBits(std::uint64_t Bits) {
    TEnumSet set;
    set.FBits = Bits;
    return set;
  }
  constexpr std::uint64_t Bits() const { return FBits; }
  constexpr void Include(E Value) { FBits |= Bit(Value); }
  constexpr void Exclude(E Value) { FBits &= ~Bit(Value); }
  constexpr bool Contains(E Value) const { return (FBits & Bit(Value)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr bool operator==(const TEnumSet&) const = default;

private:
  static constexpr std::uint64_t Bit(E Value) { return std::uint64_t{1} << static_cast<unsigned>(Value); }
  std::uint64_t FBits = 0;
};

} // namespace fp
