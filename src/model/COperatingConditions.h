#pragma once
// What the user states about the plant a selection is made for: the system type, the refrigerant
// and the conditions of the evaporators, the condenser or gas cooler, hot-gas defrost, flooded
// circulation, the compressor and the capacities. The refrigeration cycle reads them; compressor,
// valve-station and screen code read and write them directly.
//
// Saturation pressure and temperature are kept as pairs: setting either member recomputes the
// other from the conditions' own refrigerant, but only while the value lies safely below the
// critical point (1 K below the critical temperature, 10 kPa below the critical pressure); at or
// beyond that the other member keeps its value. Temperatures in K, pressures in Pa (absolute),
// temperature differences in K, capacities in W, mass flows in kg/s.

#include <memory>
#include <string>
#include <string_view>

#include "model/CDataStorage.h"
#include "model/CDefaultOperatingConditions.h"
#include "model/CWarnList.h"
#include "model/UCommonTypes.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CStringList.h"

namespace fp {

// Error code of a return-gas temperature below the evaporating temperature (negative superheat).
inline constexpr int NegativeSuperheatError = -8;

// Base of the groups of conditions that need saturation properties: they share the wrapper of
// the conditions that own them.
class TComponentOpCond {
public:
  explicit TComponentOpCond(TRefrigWrapper& ARefrig) : FRefrig(&ARefrig) {}
  TComponentOpCond(const TComponentOpCond&) = delete;
  TComponentOpCond& operator=(const TComponentOpCond&) = delete;

  TRefrigWrapper& Refrig() const { return *FRefrig; }

protected:
  // Below the critical temperature by more than 1 K / the critical pressure by more than 10 kPa:
  // only there does one member of a saturation pair follow the other.
  bool BelowCriticalT(double T) const;
  bool BelowCriticalP(double P) const;

private:
  TRefrigWrapper* FRefrig;
};

// An evaporator: the one of an ordinary system, or the low- or medium-temperature evaporator of a
// transcritical booster system.
class TEvaporatorOpCond : public TComponentOpCond {
public:
  TEvaporatorOpCond(TRefrigWrapper& ARefrig, TEvaporatorTemperatureLevel ALevel);

  void Assign(const TEvaporatorOpCond& Other);
  // From the defaults' record of this evaporator's level.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // A file that says Pe was fixed, and holds it, reopens with that pressure; older files reopen
  // with Te fixed.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Recomputes the pressure after a refrigerant change.
  void UpdateRefrig();
  // Total (evaporator plus suction line) and useful (evaporator) superheat, each at least 0.01 K.
  void GetSuperheat(double& ADTshTot, double& ADTshUse) const;

  double Pe() const { return FPe; }
  // Fixes the pressure (TeDefined false).
  void SetPe(double Value);
  // Evaporating (dew) temperature; fixes it (TeDefined true).
  double Te() const { return FTe; }
  void SetTe(double Value);
  // True when Te is the member the user fixed, false when Pe is.
  bool TeDefined() const { return FTeDefined; }
  TEvaporatorTemperatureLevel EvapTempLevel() const { return FEvapTempLevel; }

  double DT_sh_evap = 0.0;  // useful superheat produced in the evaporator
  double DT_sh_suc = 0.0;   // additional superheat picked up in the suction line
  double EtaHX = 0.0;       // effectiveness of a suction-line heat exchanger, 0..1

private:
  double FPe = 0.0;
  double FTe = 0.0;
  bool FTeDefined = true;
  TEvaporatorTemperatureLevel FEvapTempLevel;
};

// The condenser: condensing pressure and temperature, subcooling and ambient temperature.
class TCondenserOpCond : public TComponentOpCond {
public:
  explicit TCondenserOpCond(TRefrigWrapper& ARefrig);

  // Keeps the member of the pair the other conditions fixed (Tc or Pc).
  void Assign(const TCondenserOpCond& Other);
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // A file that says Pc was fixed, and holds it, reopens with that pressure; older files reopen
  // with Tc fixed.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Recomputes the pressure from Tc after a refrigerant change.
  void UpdateRefrig();
  // Total (condenser plus liquid line) and useful (condenser) subcooling, each at least 0.01 K.
  void GetSubcooling(double& ADTscTot, double& ADTscUse) const;
  // Dew and bubble temperature of the condensing pressure; false when either is undefined.
  bool GetTcDewBub(double& TcDew, double& TcBub) const;

  // Which saturation temperature Tc denotes for a refrigerant with glide; changing it keeps the
  // fixed member of the pair and recomputes the other.
  TTcReference TcReference() const { return FTcReference; }
  void SetTcReference(TTcReference Value);
  double Pc() const { return FPc; }
  // Fixes the pressure (TcDefined false).
  void SetPc(double Value);
  double Tc() const { return FTc; }
  // Fixes the temperature (TcDefined true) when it lies below the critical limit.
  void SetTc(double Value);
  // True when Tc is the member the user fixed, false when Pc is.
  bool TcDefined() const { return FTcDefined; }
  void SetTcDefined(bool Value) { FTcDefined = Value; }

  double DT_sc_cond = 0.0;  // useful subcooling in the condenser
  double DT_sc_liq = 0.0;   // additional subcooling in the liquid line
  double Tamb = 0.0;        // ambient temperature

private:
  TTcReference FTcReference = TTcReference::tcrDew;
  double FPc = 0.0;
  double FTc = 0.0;
  bool FTcDefined = true;
};

// Hot-gas defrost: the hot gas of the main supply, its pressure after the reduction, the pressure
// in the evaporator during defrost and the drain.
class TDefrostOpCond : public TComponentOpCond {
public:
  explicit TDefrostOpCond(TRefrigWrapper& ARefrig);

  // Keeps the member of each pair the other conditions fixed.
  void Assign(const TDefrostOpCond& Other);
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // While a file of an older build is read, the valve dimensioning quality and the hot-gas factor
  // come from the factory defaults.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Recomputes the three pressures from their temperatures after a refrigerant change.
  void UpdateRefrig();

  double TMainHotgasSupply = 0.0;  // hot gas in the main supply

  double PReducedHotgasSupply() const { return FReduced.P; }
  void SetPReducedHotgasSupply(double Value);
  double TReducedHotgasSupply() const { return FReduced.T; }
  void SetTReducedHotgasSupply(double Value);
  bool TReducedHotgasSupplyDefined() const { return FReduced.TDefined; }

  // Saturation in the evaporator during defrost.
  double PDefrost() const { return FDefrost.P; }
  void SetPDefrost(double Value);
  double TDefrost() const { return FDefrost.T; }
  void SetTDefrost(double Value);
  bool TDefrostDefined() const { return FDefrost.TDefined; }

  double PDrain() const { return FDrain.P; }
  void SetPDrain(double Value);
  double TDrain() const { return FDrain.T; }
  void SetTDrain(double Value);
  bool TDrainDefined() const { return FDrain.TDefined; }

  bool DrainIsTEvap = true;    // the drain leads to evaporating pressure
  double ValveDimX = 0.0;      // vapour quality the drain valve is dimensioned for, 0..1
  double mHotGasFac = 0.0;     // hot-gas flow as a multiple of the flow the evaporator condenses
  bool ValveDimXZero = false;  // dimension the drain valve for quality 0 instead of ValveDimX

private:
  // One saturation pair and which member of it is fixed.
  struct TPair {
    double P = 0.0;
    double T = 0.0;
    bool TDefined = true;
  };
  void SetPairT(TPair& Pair, double Value);
  void SetPairP(TPair& Pair, double Value);
  void AssignPair(TPair& Pair, const TPair& Other);

  TPair FReduced;
  TPair FDefrost;
  TPair FDrain;
};

// Flooded evaporators: liquid circulated by a pump or by gravity.
class TFloodedOpCond {
public:
  TFloodedOpCond();

  void Assign(const TFloodedOpCond& Other);
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  double CirculationRate = 0.0;  // liquid circulated per vapour produced
  double DP_pump = 0.0;          // Pa, pressure rise of the pump
  double DP_height = 0.0;        // m, liquid head of gravity circulation
};

// The high-pressure side of a transcritical CO2 system: gas cooler, receiver and the
// high-pressure internal heat exchanger.
class TTCHighPressureOpCond : public TComponentOpCond {
public:
  explicit TTCHighPressureOpCond(TRefrigWrapper& ARefrig);

  void Assign(const TTCHighPressureOpCond& Other);
  // SystemVariant stays as it is.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // A file that says the receiver pressure was fixed, and holds it, reopens with that pressure;
  // older files reopen with the receiver temperature fixed.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Use the optimum gas-cooler pressure for Tgco instead of a fixed Pgc.
  bool PgcOpt = false;
  double EtaHX = 0.0;  // effectiveness of the high-pressure internal heat exchanger, 0..1

  // The gas-cooler pressure: with PgcOpt (or none stored) the optimum for the current Tgco, which
  // is then stored; otherwise the stored value.
  double Pgc();
  // The stored value as it stands.
  double StoredPgc() const { return FPgc; }
  // Fixes the pressure and clears PgcOpt.
  void SetPgc(double Value);

  double Tgco = 0.0;  // gas-cooler outlet temperature

  // Receiver pressure and its dew temperature; setting either fixes it.
  double PIntermediate() const { return FPIntermediate; }
  void SetPIntermediate(double Value);
  double TIntermediate() const { return FTIntermediate; }
  void SetTIntermediate(double Value);
  // True when TIntermediate is the member the user fixed, false when PIntermediate is.
  bool TIntermediateDefined() const { return FTIntermediateDefined; }

  double DTscIntermediate = 0.0;  // subcooling of the liquid leaving the receiver
  double DTgco = 0.0;             // gas cooling between gas-cooler outlet and high-pressure valve
  TTCSystemVariant SystemVariant = TTCSystemVariant::svBooster;

private:
  double FPgc = 0.0;
  double FPIntermediate = 0.0;
  double FTIntermediate = 0.0;
  bool FTIntermediateDefined = true;
};

// The compressor's return gas.
class TCompressorOpCond {
public:
  TCompressorOpCond();

  void Assign(const TCompressorOpCond& Other);
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  double RGT = 0.0;          // return-gas temperature at the compressor
  bool FixedRGT = false;     // the superheat follows from RGT
  bool AllUsefulSH = false;  // all superheat counts as useful
};

// Capacity of a one-stage system.
class TOneStageCapacity {
public:
  TOneStageCapacity();

  void Assign(const TOneStageCapacity& Other);
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  TCapacityInputType CapacityGivenAs = TCapacityInputType::citQe;
  double Capacity = 0.0;       // W for citQe and citQc, kg/s for citMdotLine
  double CapacityPct = 100.0;  // %, part-load capacity with hot-gas bypass
  bool HotGasByPass = false;
  // Discharge temperature: input with UseTdisc, otherwise written back by the cycle.
  double Tdisc = 0.0;
  bool UseTdisc = false;
};

// Capacities of a transcritical booster system.
class TTwoStageCapacity {
public:
  TTwoStageCapacity();

  void Assign(const TTwoStageCapacity& Other);
  // Qe_AC stays as it is.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  double Qe_LT = 0.0;  // low-temperature evaporator capacity
  double Qe_MT = 0.0;  // medium-temperature evaporator capacity
  double Qe_AC = 0.0;  // air-conditioning load fed from the receiver
  // Discharge temperatures: input with their use flags, otherwise written back by the cycle.
  double Tdisc_LT = 0.0;
  double Tdisc_MT = 0.0;
  bool UseTdisc_LT = false;
  bool UseTdisc_MT = false;
};

class TOperatingConditions {
public:
  // Dry expansion with the default refrigerant and the factory defaults, on a wrapper of the given
  // property service (the process-wide one unless a test brings its own).
  explicit TOperatingConditions(TRefrigWrapperList& Service = GetRefrigWrapperList());
  // The same conditions, but the refrigerant is selected and the saturation pairs are computed
  // when they are first used, and a load before that is read then from a copy of the store: a
  // session that only keeps the conditions for later does not read the refrigerant's data at
  // start. Every figure is the one the constructor above, and the same calls, would give.
  static std::unique_ptr<TOperatingConditions> MadeOnFirstUse(TRefrigWrapperList& Service = GetRefrigWrapperList());
  // Ends the wrapper (the sub-objects go first); the conditions must end before their property
  // service.
  virtual ~TOperatingConditions();
  TOperatingConditions(const TOperatingConditions&) = delete;
  TOperatingConditions& operator=(const TOperatingConditions&) = delete;

  // System type, refrigerant ("R744" for transcritical systems, "R134a" for an empty name) and
  // every group of conditions; the flooded conditions stay as they are with IgnoreFloat.
  void Assign(const TOperatingConditions& OpCond, bool IgnoreFloat = false);
  // From a defaults record; CondUnitSC (condensing-unit selections) gives a capacity at the
  // evaporator, the condensing unit's subcooling and dew-point condensing temperature;
  // Transcritical 1 gives R744.
  void AssignDefault(const TDefaultOperatingConditions& OpCond, bool CondUnitSC, bool IgnoreFloat, int Transcritical);
  // Every value under Key + its name in Section.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Every absent key gives its default. A refrigerant the property service cannot use is listed
  // in LoadErrors and replaced by the default refrigerant; the load goes on.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // The compressor's return gas as a compressor page holds it: all superheat counts as useful
  // exactly when the return gas temperature is given, and one not given is the evaporating
  // temperature plus both superheats. Conditions made elsewhere (a cold room's wizard) call it
  // once their evaporation is set, so that the page finds nothing of its own to change.
  void HoldReturnGasAsTheCompressorPage();
  // Superheat and subcooling as the compressor sees them at evaporating temperature ATe: with
  // FixedRGT the total superheat is RGT - ATe, with AllUsefulSH all of it counts as useful. A
  // negative total adds error -8 (value the total, limit 0) to ErrValue when given and answers
  // false. Everything handed out is at least 0.01 K. ATcBub does not enter the result.
  bool GetSuperheatSubcooling(double ATe, double ATcBub, double& ADTshTot, double& ADTshUse, double& ADTscTot,
                              double& ADTscUse, TWarnList* ErrValue) const;

  TSystemType SystemType = TSystemType::stDry;
  TRefrigWrapper& Refrig() const { return *Made().FRefrig; }
  const std::string& Refrigerant() const { return Made().FRefrigerant; }
  // Acts only on a name that differs (case-sensitively) from the current one; the saturation
  // pairs of the evaporators, the condenser and defrost then follow the new refrigerant.
  void SetRefrigerant(const std::string& Value);
  // The wrapper has a usable calculator and it accepts the refrigerant.
  bool ValidRefrig() const;
  // While set, a refrigerant change leaves the saturation pairs alone (the caller sets them).
  bool InternalChange() const { return FInternalChange; }
  void SetInternalChange(bool Value) { FInternalChange = Value; }
  bool Creating() const { return FCreating; }
  // Refrigerant names the last load could not use.
  const TStringList& LoadErrors() const { return Made().FLoadErrors; }

  TEvaporatorOpCond& EvapOpCond() const { return *Made().FEvapOpCond; }
  TCondenserOpCond& CondOpCond() const { return *Made().FCondOpCond; }
  TDefrostOpCond& DefrostOpCond() const { return *Made().FDefrostOpCond; }
  TFloodedOpCond& FloodedOpCond() const { return *Made().FFloodedOpCond; }
  TCompressorOpCond& CompOpCond() const { return *Made().FCompOpCond; }
  TOneStageCapacity& OneStage() const { return *Made().FOneStage; }
  TEvaporatorOpCond& TCEvapOpCond_LT() const { return *Made().FTCEvapOpCond_LT; }
  TEvaporatorOpCond& TCEvapOpCond_MT() const { return *Made().FTCEvapOpCond_MT; }
  TTCHighPressureOpCond& TCHPOpCond() const { return *Made().FTCHPOpCond; }
  TTwoStageCapacity& TwoStage() const { return *Made().FTwoStage; }
  // False while the refrigerant and the saturation pairs wait for their first use.
  bool Computed() const { return !FWaiting; }

private:
  struct TFirstUse {};
  TOperatingConditions(TRefrigWrapperList& Service, TFirstUse);
  // The refrigerant and the factory defaults, with their saturation pairs.
  void MakeDefaults();
  // Everything a load reads after the system type.
  void LoadAfterSystemType(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Does now what waited for the first use: the defaults, then the load that came before.
  void MakeNow();
  TOperatingConditions& Made() const;

  // Told by the wrapper when its calculator selects this refrigerant, and called after every
  // change of Refrigerant: brings the saturation pairs to the refrigerant they do not yet follow.
  void RefrigerantChanged();

  TRefrigWrapperHandle FRefrig;
  std::string FRefrigerant;
  bool FInternalChange = false;
  bool FCreating = false;
  TStringList FLoadErrors;
  // The refrigerant and equation set the saturation pairs were last computed for. The shared
  // calculator tells every switch between consumers as a change; only a real one counts.
  std::string FFollowedRefrigerant;
  TRefrigerantEquationSet FFollowedEquationSet = TRefrigerantEquationSet::resASEREP;

  std::unique_ptr<TEvaporatorOpCond> FEvapOpCond;
  std::unique_ptr<TCondenserOpCond> FCondOpCond;
  std::unique_ptr<TDefrostOpCond> FDefrostOpCond;
  std::unique_ptr<TFloodedOpCond> FFloodedOpCond;
  std::unique_ptr<TCompressorOpCond> FCompOpCond;
  std::unique_ptr<TOneStageCapacity> FOneStage;
  std::unique_ptr<TEvaporatorOpCond> FTCEvapOpCond_LT;
  std::unique_ptr<TEvaporatorOpCond> FTCEvapOpCond_MT;
  std::unique_ptr<TTCHighPressureOpCond> FTCHPOpCond;
  std::unique_ptr<TTwoStageCapacity> FTwoStage;

  // A load that came while the conditions waited: a copy of the store, where in it, and whether
  // it read a file of an older build.
  struct TWaitingLoad {
    std::string Store;
    std::string Section;
    std::string Key;
    bool OldFileLoading = false;
  };
  bool FWaiting = false;
  std::unique_ptr<TWaitingLoad> FWaitingLoad;
};

} // namespace fp
