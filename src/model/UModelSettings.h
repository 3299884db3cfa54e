#pragma once
// Process-wide values that steer the model: the defaults of the current preference set (applied
// by the session whenever a preference set becomes current), the flow-model tuning that only the
// diagnostics dialog changes, and a few flags the selections set around loading and sorting.
// Everything the model reads of the preferences comes from here; the model itself never asks
// the session.

#include <string>
#include <utility>

#include "model/UCommonTypes.h"

namespace fp {

struct TModelSettings {
  // Preference values; the numbers are those before any preference set is applied.
  double DefaultEtaIs = 0.7;             // isentropic efficiency when a caller gives none
  double DefaultfQ_AC = 0.03;            // share of compression work leaving as heat
  double MaxTDisc = 413.15;              // K, upper limit of computed discharge temperatures
  double MaximumVelocity = 150.0;        // m/s at a component outlet before the line warns
  double MaxDTSatExpValveIn = 1.0;       // K, saturation drop allowed before the expansion valve
  double DefaultOpeningDegreeQVZ = 0.7;  // fraction, control-valve module in a valve station
  double ReLaminarLimit = 2000.0;        // Reynolds number below which flow is laminar
  double ReTurbulentLimit = 3000.0;      // Reynolds number above which flow is turbulent
  double MaxTwoPhaseVelocity = 75.0;     // m/s

  // Targets of a new component selection, from the current preference set.
  double DefaultSelectionDP = 0.05;      // bar, pressure drop of a selection by pressure drop
  double DefaultSelectionCapEXV = 80.0;  // %, capacity of an electronic expansion valve
  double DefaultSelectionCapTXV = 100.0; // %, capacity of a thermostatic expansion valve
  double DefaultSelectionCapMXV = 80.0;  // %, capacity of a manual expansion valve
  double DefaultSelectionCapFXV = 80.0;  // %, capacity of a float expansion valve
  double DefaultOpeningDegree = 0.8;     // fraction, control valve outside a valve station
  double DefaultOffset = 60000.0;        // Pa, pressure offset of a pilot-controlled valve
  double DefaultPipeLength = 10.0;       // m, length of a new pipe
  int MaxNumCurvePts = 50;               // points of a performance curve
  double DefaultSteelRoughness = 4.5e-5;     // m, new steel pipes
  double DefaultStainlessRoughness = 3e-5;   // m, stainless-steel pipes
  double DefaultCopperRoughness = 1.5e-6;    // m, drawn copper tubes
  // The roughness (m) of pipes of a pipe main function (2100 steel, 2600 stainless steel, 3100
  // copper); 0 for any other function.
  double DefaultPipeRoughness(int MainFunction) const;
  double MinPipeNominalSize = -1.0;      // mm, smallest pipe a selection offers; -1 = no minimum
  double MinValveNominalSize = -1.0;     // mm, smallest valve a selection offers; -1 = no minimum
  // How a line selection sizes its pipes and fittings, set by the selection-criteria screen.
  TLineSelectionCriteria LineSelectionCriteria = TLineSelectionCriteria::lscFittingsSize;

  // Two-phase flow tuning that only the diagnostics dialog changes.
  int VoidFractionModel = -1;            // void-fraction model of rising pipes; outside 0..24: Kowalczewski
  double WallisC0 = 1.0;                 // distribution parameter of the Wallis bubble model
  double WallisDriftFactor = 1.53;       // drift-velocity factor of the Wallis bubble model
  double NicklinC0 = 1.2;                // distribution parameter of the Nicklin, Bonnecaze and Kokal models
  double KowalczewskiExponent = 0.045;   // Froude-number exponent of the Kowalczewski model
  double KowalczewskiFroudeFactor = 1.0; // Froude-number factor of the Kowalczewski model
  double VoidFactorR717 = 0.71;          // void factor C of a line component carrying ammonia
  double VoidFactorDefault = 0.8;        // void factor C for every other refrigerant

  // Pipe calculation, changed only by the diagnostics dialog.
  bool PipeAsOneLength = false;          // one step over the whole pipe instead of segments
  double PipeSegmentLength = 1.0;        // m, segment length of a pipe's march
  bool StaticDPOnly = false;             // two-phase pipes count only their static head

  // Float expansion valves, changed only by the diagnostics dialog.
  double FloatBleedKvOverride = 0.0;     // m3/h; above 0 replaces every float valve's bleed Kv, below -0.5 removes the bleed
  bool FloatSaturatedLiquidInlet = true; // a float valve with flash gas at its inlet is fed saturated liquid

  // Written by every static-head calculation, shown by the diagnostics dialog.
  double LastVoidFraction = 0.0;
  double LastTwoPhaseDensity = 0.0;      // kg/m3

  // Factor on the capacities of the condensing-unit AWEF calculation (diagnostics dialog).
  double AWEFQeFactor = 1.0;
  // The Ecodesign rating of condensing units sets the superheat so that the suction gas is at
  // 20 degC; off (a diagnostic list of the compressor screens) it rates at 10 K superheat.
  bool EcodesignFixedRGT = true;
  // Condensing units rated as the first program generation rated them (the developer tab of the
  // compressor details). No rating tells the generations apart yet: the switch is only kept.
  bool CUFirstGenerationCalc = false;

  // Candidate comparers sort small products first while this is true.
  bool SortSmallToLarge = true;

  // True while a file written by an older program build is being read: loaders then take the
  // values whose meaning changed since (valve dimensioning quality, hot-gas mass-flow factor)
  // from the factory defaults instead of the file.
  bool OldFileLoading = false;
  // True while a valve station is being read: its lines hold the candidates the file lists as
  // stored and rate them only when their screen shows them (see TACSelectionLine::LoadFromStorage).
  bool StoredCandidatesLoading = false;

  // The folder of the multi-ejector's model files ("<module>.bin"). The session sets it at
  // start-up to the program folder followed by "EjectorData"; while it is empty no model file
  // is looked for.
  std::string EjectorDataFolder;

  bool operator==(const TModelSettings&) const = default;
};

// The one settings object of the process.
TModelSettings& ModelSettings();
// The settings as they steer a calculation: a copy of the one object without the figures that
// calculations write into it (the last void fraction and two-phase density). Two calculations
// steered by equal copies read the same settings, whichever of them they read.
TModelSettings SteeringSettings();

// Restores every value to its start value (tests, and a session that starts anew).
void ResetModelSettings();

// Changes one value for the life of the guard and restores the old value when the guard ends,
// also when an exception passes:
//   TScopedSetting guard(ModelSettings().DefaultfQ_AC, compressor.fQ);
template <class T>
class TScopedSetting {
public:
  TScopedSetting(T& Setting, T Value) : FSetting(Setting), FSaved(std::exchange(Setting, std::move(Value))) {}
  ~TScopedSetting() { FSetting = std::move(FSaved); }
  TScopedSetting(const TScopedSetting&) = delete;
  TScopedSetting& operator=(const TScopedSetting&) = delete;

private:
  T& FSetting;
  T FSaved;
};

} // namespace fp
