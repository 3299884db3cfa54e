#pragma once
// How each line around an industrial evaporator is built: one modular valve station or a string
// of individual valves, with or without the vertical pipes to the evaporator. The valve-station
// wizard sets them, projects store them by value name.

#include <array>
#include <string_view>

#include "properties/UEnumNames.h"

namespace fp {

class TDataStorage;

// Vertical pipes between the valves and the evaporator.
enum class TEvapApplType { eatNoPipe, eatPipe };
// Liquid feed: a station; individual valves sharing their last stop valve with an individual
// drain; individual valves beside a drain station.
enum class TLFApplType { lfatQVZ, lfatInd, lfatIndDDQVZ };
enum class TWRApplType { wratQVZ, wratInd };
// Hot gas: a station or individual valves (large, small, large with a check valve module).
enum class THGApplType { hgatQVZ, hgatIndLarge, hgatIndSmall, hgatIndLargeKTR };
// Defrost drain: a station; individual valves sharing the liquid feed's last stop valve;
// individual valves beside a liquid-feed station.
enum class TDDApplType { ddatQVZ, ddatInd, ddatIndLFQVZ };

template <>
struct TEnumInfo<TEvapApplType> {
  static constexpr std::array<std::string_view, 2> Names{"eatNoPipe", "eatPipe"};
};
template <>
struct TEnumInfo<TLFApplType> {
  static constexpr std::array<std::string_view, 3> Names{"lfatQVZ", "lfatInd", "lfatIndDDQVZ"};
};
template <>
struct TEnumInfo<TWRApplType> {
  static constexpr std::array<std::string_view, 2> Names{"wratQVZ", "wratInd"};
};
template <>
struct TEnumInfo<THGApplType> {
  static constexpr std::array<std::string_view, 4> Names{"hgatQVZ", "hgatIndLarge", "hgatIndSmall", "hgatIndLargeKTR"};
};
template <>
struct TEnumInfo<TDDApplType> {
  static constexpr std::array<std::string_view, 3> Names{"ddatQVZ", "ddatInd", "ddatIndLFQVZ"};
};

// Each saver writes only the value name under Key + "_str". Each loader reads that name back
// (letter case ignored); an absent or empty item, or a name that is no value of the type, gives
// Default. Unlike the model's enumeration loaders there is no integer under Key to fall back to.
void SaveEvapApplType(TEvapApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key);
void LoadEvapApplType(TEvapApplType& Value, TDataStorage& Storage, std::string_view Section, TEvapApplType Default,
                      std::string_view Key);
void SaveLFApplType(TLFApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key);
void LoadLFApplType(TLFApplType& Value, TDataStorage& Storage, std::string_view Section, TLFApplType Default,
                    std::string_view Key);
void SaveWRApplType(TWRApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key);
void LoadWRApplType(TWRApplType& Value, TDataStorage& Storage, std::string_view Section, TWRApplType Default,
                    std::string_view Key);
void SaveHGApplType(THGApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key);
void LoadHGApplType(THGApplType& Value, TDataStorage& Storage, std::string_view Section, THGApplType Default,
                    std::string_view Key);
void SaveDDApplType(TDDApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key);
void LoadDDApplType(TDDApplType& Value, TDataStorage& Storage, std::string_view Section, TDDApplType Default,
                    std::string_view Key);

} // namespace fp
