#pragma once
// What a cold-room designer picks from instead of typing: the insulating wall-panel families with
// their thicknesses and U-values, the standard kinds of goods with their storage climate and
// thermal data, and the respiration heat of fresh produce. Beside them the rules that suggest the
// daily run time of the refrigeration, the evaporating temperature and the defrost-heater power
// from the room climate and its heat load.
//
// SI throughout: K, m, W, J/kg, J/(kg K), seconds; relative humidities are fractions 0..1.

#include <memory>
#include <string>
#include <vector>

#include "properties/UEnumNames.h"

namespace fp {

// The unit system a panel family is made for.
enum class TFamilyUnit { fuSI, fuUS };

enum class TRespHeatType { rhtNone, rhtVegetables, rhtFruits };

// How goods are kept; the screens treat goods as packaged when stPacked is in their set.
enum class TStorageType { stFresh, stPacked, stFrozen };
using TStorageTypeSet = TEnumSet<TStorageType>;

// One insulating panel of a family.
struct TStandardWallPanel {
  // The panel's own U-value when it has one (UValueDefined) or has no thickness; otherwise the
  // conduction through its insulation, ALambda / Thickness.
  double CalculateUValue(double ALambda) const;

  double Thickness = 0.0;  // m
  double UValue = 0.0;     // W/(m2 K)
  bool UValueDefined = false;
};

// A family of panels of one insulation, thinnest first.
class TStandardWallPanelFamily {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the family.
  const TStandardWallPanel& Items(int Index) const;
  // Appends a panel of that thickness and returns its index; a positive AUValue becomes its
  // defined U-value, otherwise the U-value stays undefined (0).
  int AddPanel(double AThickness, double AUValue);
  // The first panel with at least 2.4 mm of insulation per kelvin of DT, the thickest when none
  // is thick enough; -1 for an empty family.
  int RecommendedPanel(double DT) const;

  std::string Name;
  double Lambda = 0.0;  // thermal conductivity of the insulation, W/(m K)
  TFamilyUnit FamilyUnit = TFamilyUnit::fuSI;
  int PanelType = 0;

private:
  std::vector<std::unique_ptr<TStandardWallPanel>> FItems;
};

class TStandardWallPanelFamilyList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  const TStandardWallPanelFamily& Items(int Index) const;
  int Add(std::unique_ptr<TStandardWallPanelFamily> AFamily);
  void Clear() { FItems.clear(); }
  // Appends the polyurethane families in metric and in inch thicknesses (called twice, it
  // appends them twice).
  void FillDefaults();

private:
  std::vector<std::unique_ptr<TStandardWallPanelFamily>> FItems;
};

// One standard kind of goods.
struct TStandardGoods {
  std::string Name;
  double T_min = 0.0, T_max = 0.0, T_default = 0.0;     // storage temperatures, K
  double RH_min = 0.0, RH_max = 0.0, RH_default = 0.0;  // storage humidities, 0..1
  double T_freeze = 0.0;                                // K
  double SpecHeatCool = 0.0;                            // above freezing, J/(kg K)
  double SpecHeatSolid = 0.0;                           // below freezing, J/(kg K)
  double HeatOfFreezing = 0.0;                          // J/kg
  TRespHeatType RespHeatType = TRespHeatType::rhtNone;
  TStorageTypeSet StorageType;
  double LoadingDensity = 0.0;  // kg/m3
  double LoadingCoeff = 0.0;    // fraction of the room volume the goods fill
};

class TStandardGoodsList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  const TStandardGoods& Items(int Index) const;
  int Add(std::unique_ptr<TStandardGoods> AGoods);
  void Clear() { FItems.clear(); }
  // Appends the twenty standard goods, "Mixed products" first (called twice, it appends them
  // twice).
  void FillDefaults();

private:
  std::vector<std::unique_ptr<TStandardGoods>> FItems;
};

// Respiration heat of fresh produce at temperature T, W per kg of goods; 0 for rhtNone.
double RespirationHeat(TRespHeatType RespHeatType, double T);

// The run time of the refrigeration and the evaporating temperature that suit a room climate: the
// temperature difference between room air and evaporator that keeps the goods from drying out
// follows from the room humidity, and the run time from that difference.
class TSuggestionGenerator {
public:
  // Te (K) and Tau_run (s per day) for a room at T_room with relative humidity RH_room.
  void FindTeTauRun(bool PackagedGoods, double T_room, double RH_room, double& Te, double& Tau_run);
  // The humidity parameter h of the temperature-difference correlation, from RH (0..1): for
  // rooms at 0 degC and above, a second fit, and the one for freezers.
  static double Fh1DTm(double RH);
  static double Fh2DTm(double RH);
  static double Fh3DTm(double RH);
  // Daily run time, s, for an evaporator DT kelvin below the room: at most 21 hours.
  static double RunTimeFromDT(double DT);

private:
  // Room minus evaporating temperature less the difference the correlation asks for at Te; its
  // root is the evaporating temperature.
  double TeResidual(double Te) const;

  double Fh = 0.0;
  double FTroom = 0.0;
};

// FindTeTauRun of a generator made for the call.
void FindSuggestedTeTauRun(bool PackagedGoods, double& Te, double& Tau_run, double RH_room, double T_room);

// Defrost-heater power, W, for an evaporator of dimensioning load Q (W) in a room at T_room.
double SuggestedDefrostPower(double Q, double T_room);

} // namespace fp
