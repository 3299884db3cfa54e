#pragma once
// The values a new selection's operating conditions start from: refrigerant, capacities,
// temperatures, superheats and subcoolings, transcritical and hot-gas defrost settings. Every
// preference set owns one and saves it in the session file; FactoryDefaults() holds the values
// the program ships with and is the default of every key read from a file, so that files of
// older builds load. Temperatures in K, temperature differences in K, pressures in Pa,
// capacities in W.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "model/CDataStorage.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"

namespace fp {

// The evaporator of an ordinary system, and the low- and medium-temperature evaporators of a
// transcritical booster system.
enum class TEvaporatorTemperatureLevel { etlUndef, etlLT, etlMT };
template <>
struct TEnumInfo<TEvaporatorTemperatureLevel> {
  static constexpr std::array<std::string_view, 3> Names{"etlUndef", "etlLT", "etlMT"};
};

struct TDefOpCondEvap {
  double EvaporatingTemperature = 0.0;  // K
  double EvaporatorSuperheat = 0.0;     // K, useful superheat in the evaporator
  double SuctionLineSuperheat = 0.0;    // K, additional superheat in the suction line
  double EtaHX = 0.0;                   // efficiency of the suction-line heat exchanger
};

// Indexed by TEvaporatorTemperatureLevel.
using TEvapCond = std::array<TDefOpCondEvap, 3>;

class TDefaultOperatingConditions {
public:
  // Every number 0, every flag false, no refrigerant: callers assign from FactoryDefaults() or
  // load.
  TDefaultOperatingConditions();
  virtual ~TDefaultOperatingConditions();

  void Assign(const TDefaultOperatingConditions& ADefault);
  std::unique_ptr<TDefaultOperatingConditions> CreateCopy() const;
  // Assign(FactoryDefaults()).
  void SetDefaultValues();
  // Equal refrigerant lists (as comma text, without regard to case), capacity input, Tc
  // reference and optimal-pressure flag, and every other number within 1e-12 relative; RGT,
  // FixedRGT, AllUsefulSH and CCAllRefrig take no part.
  bool IsEqual(const TDefaultOperatingConditions& ADefCond) const;

  // Every value under its own key in Section, without key prefix.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  // Every absent key gives its factory default; an absent refrigerant list keeps the list as it
  // is. Files written by build 172 or older (or without a version) take the valve dimensioning
  // quality and the hot-gas mass-flow factor from the factory defaults instead.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

  // The first refrigerant of the list, "R134a" when the list is empty.
  std::string DefaultRefrigerant() const;
  // Makes the list hold exactly this refrigerant.
  void SetDefaultRefrigerant(std::string_view Value);

  TDefOpCondEvap& EvapCondAt(TEvaporatorTemperatureLevel Level) { return EvapCond[static_cast<std::size_t>(Level)]; }
  const TDefOpCondEvap& EvapCondAt(TEvaporatorTemperatureLevel Level) const {
    return EvapCond[static_cast<std::size_t>(Level)];
  }

  TStringList Refrigerants;
  double Capacity = 0.0;
  TCapacityInputType CapacityGivenAs = TCapacityInputType::citQe;
  double CondensingTemperature = 0.0;
  TTcReference TcReference = TTcReference::tcrDew;
  double CirculationRate = 0.0;
  double PressureRisePump = 0.0;
  double PressureRiseGravity = 0.0;  // static liquid height, m
  double DischargeTemperature = 0.0;
  double CondenserSubcooling = 0.0;
  double CondUnitSubcooling = 0.0;
  double LiquidLineSubcooling = 0.0;
  bool CCAllRefrig = false;
  bool AllUsefulSH = false;
  bool FixedRGT = false;
  double RGT = 0.0;
  double AmbientTemperature = 0.0;
  double GasCoolerOut = 0.0;
  double GasCoolerOutMin = 0.0;
  double GasCoolerOutMax = 0.0;
  double EtaHX_GC = 0.0;
  double TIntermediate = 0.0;
  double Capacity_LT = 0.0;
  double DischargeTemperature_LT = 0.0;
  bool OptimalGascoolerPressure = false;
  double DTscIntermediate = 0.0;
  TEvapCond EvapCond{};
  double Capacity_MT = 0.0;
  double DischargeTemperature_MT = 0.0;
  double TReducedHotgasSupply = 0.0;
  double TMainHotGasSupply = 0.0;
  double HotGasMassFlowFac = 0.0;
  double DefrostTemperature = 0.0;
  double DrainTemperature = 0.0;
  double ValveDimensioningQuality = 0.0;
  double DTGasCoolerOut = 0.0;

protected:
  TDefaultOperatingConditions(const TDefaultOperatingConditions&) = default;
  TDefaultOperatingConditions& operator=(const TDefaultOperatingConditions&) = default;
};

// The process-wide factory defaults.
const TDefaultOperatingConditions& FactoryDefaults();

// Files of this build and older store values the current program no longer reads as they are.
inline constexpr int LastBuildWithOldDefaults = 172;

// Raises a superheat or subcooling below 0.01 K to 0.01 K.
void ClampMinTempDiff(double& Value);

} // namespace fp
