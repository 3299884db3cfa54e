#pragma once
// The annual walk-in energy factor (AWEF) of a condensing unit for the US market: the unit is
// rated at three outdoor temperatures, its capacity and power are spread over an annual table of
// outdoor temperature bins against the box load of a walk-in cooler, and the ratio of the
// annual box load to the annual energy is compared with the minimum of the unit's class. Inside
// the calculation capacities are in Btu/h, powers in W and temperatures in degF.

#include <array>
#include <string>

#include "model/UCommonTypes.h"

namespace fp {

class TCondensingUnitModel;
class TRefrigWrapperList;

enum class TApplication_AWEF { awaLow, awaMed };
enum class TReferenceCondition_AWEF { rcaA, rcaB, rcaC };
enum class TAWEFClassType { ctDCMI, ctDCMO, ctDCLI, ctDCLO, ctMCM, ctMCL };
enum class TRatedCapacityType_AWEF { rctaLow, rctaHigh };

// One value per rating point A (95 degF), B (59 degF), C (35 degF).
using TRefCondResults_AWEF = std::array<double, 3>;
// One value per outdoor bin; element 0 is bin 1 (100.4 degF), element 19 bin 20 (-2.2 degF).
using TBinResults_AWEF = std::array<double, 20>;

// The unit's version is "WG" and its refrigerant R134a or R404A (letter case ignored).
bool IsAWEFApplicable(const TCondensingUnitModel& ACondUnit);

class TCondUnitAWEF {
public:
  // Fills every field from the unit, rated at its largest main step on a cycle of the property
  // service. False, with the unit "not computable" (FComputable false, FAWEF the missing-value
  // marker, requirements not met), when the unit cannot be calculated at a rating point.
  bool CalculateAWEF(TCondensingUnitModel& ACondUnit);
  bool CalculateAWEF(TCondensingUnitModel& ACondUnit, TRefrigWrapperList& Service);

  TRefCondResults_AWEF FQeMix{};    // Btu/h
  TRefCondResults_AWEF FWtotMix{};  // W
  TRefCondResults_AWEF FTcMix{};    // K, condensing temperature of the unit's result
  double FEF_comp_on = 0.0;         // evaporator fan power, compressor on, W
  double FEF_comp_off = 0.0;        // compressor off, W
  double FN_defrost = 0.0;          // defrost terms: 0 for the medium-temperature rating
  double FDailyDFEnergy = 0.0;
  double FDailyDFHeatLoad = 0.0;
  double FW_dot_DF = 0.0;
  double FQ_dot_DF = 0.0;
  bool FAdaptiveDefrost = false;
  TDefrostType FDefrostType = TDefrostType::dtNone;
  TRefCondResults_AWEF FQe_ss{};    // steady state with the evaporator fan, Btu/h
  TRefCondResults_AWEF FWtot_ss{};  // W
  double FAWEF = 0.0;               // Btu/(W h)
  TAWEFClassType FAWEFClassType = TAWEFClassType::ctDCMO;
  double FMinAWEF = 0.0;
  bool FMeetsRequirements = false;
  TApplication_AWEF FApplication_AWEF = TApplication_AWEF::awaMed;
  TRatedCapacityType_AWEF FRatedCapType = TRatedCapacityType_AWEF::rctaLow;
  TBinResults_AWEF FQss{};
  TBinResults_AWEF FBLH{};
  TBinResults_AWEF FBLL{};
  TBinResults_AWEF FBL{};
  TBinResults_AWEF FEss{};
  TBinResults_AWEF FLFH{};
  TBinResults_AWEF FLFL{};
  TBinResults_AWEF FE{};
  // The unit could be calculated at all three rating points.
  bool FComputable = false;

  // Rating-point temperatures and the bin table, degF and hours.
  static constexpr std::array<double, 3> RatingPointsF{95.0, 59.0, 35.0};
  static constexpr std::array<double, 20> BinTemperaturesF{100.4, 95.0, 89.6, 84.2, 78.8, 73.4, 68.0,
                                                           62.6,  57.2, 51.8, 46.4, 41.0, 35.6, 30.2,
                                                           24.8,  19.4, 14.0, 8.6,  3.2,  -2.2};
  static constexpr std::array<double, 20> BinHours{9,   74,  257, 416, 630, 898, 737, 943, 628, 590,
                                                   677, 576, 646, 534, 322, 305, 246, 189, 78,  5};
  // The minimum of a capacity class and class type; -1 where there is none.
  static double MinimumAWEF(TRatedCapacityType_AWEF CapacityType, TAWEFClassType ClassType);
};

} // namespace fp
