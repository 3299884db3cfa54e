#pragma once
// The two products of the compressor database. A compressor is rated at the condensing
// temperature the user gives. A condensing unit is a compressor mounted with an air-cooled
// condenser and its fans, rated at an ambient temperature: its condensing temperature is where
// the heat the compressor rejects equals what the condenser passes to the air (UA times the
// temperature difference), and its fans add their power and current.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compressors/CCCComponent.h"
#include "compressors/UCompressorTypes.h"
#include "properties/CStringList.h"

namespace fp {

class TProductRangeList;

// No condensing temperature balances the unit's heat rejection at the ambient temperature.
inline constexpr int CondensingUnitBalanceError = -50;

class TCompressorModel : public TCCComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The base keys, then Key + "Applications" (bit mask).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // Te, Tc, superheat and subcooling of the cycle in the envelope of the current pair, into the
  // product's lists.
  bool CheckEnvelope(TCompressorCycle& ACycle) override;

  // The family code: the first main step's envelope's when it carries one (0 or more), else
  // derived from the capacity control, compressor type and applications; -2 when none applies.
  int DLLF() const;
  // Appends the family codes (a reciprocating compressor for medium and low temperature gets 4
  // and 5).
  void FillDLLF(std::vector<int>& AList) const;
  // The codes of FillDLLF joined by ","; empty without a main step or a code.
  std::string DLLFstr() const;
  // Mode code of the first main step's envelope; -2 without a main step.
  int Mode() const;
  // The refrigerant code of the first main step's envelope (shared with the database); -2 and
  // not settable without a main step.
  int DLLR() const;
  void SetDLLR(int Value);
  // "ID | refrigerant | family codes | supply code", for DC products ". <speed> rpm" added.
  std::string PranvikID() const;

  TCompApplicationSet Applications;
};

class TCondensingUnitModel : public TCCComponent {
public:
  TCondensingUnitModel();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The base keys, then Key + "UAValue", "NumFans", "FanPhases", "FanPower", "FanCurrent",
  // "CompressorModel", "Applications", "Range", "Version", "Regions".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The base data; from another condensing unit also its condenser, fans, applications, range,
  // range index, version and regions. Not the fan figures or the calculation state.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // Te, ambient temperature, superheat and subcooling of the cycle in the envelope of the
  // current pair, into the product's lists.
  bool CheckEnvelope(TCompressorCycle& ACycle) override;
  double I_tot() const override;
  double W_tot() const override;
  // Main step CapacityIdx at the cycle's ambient temperature: the condensing temperature where
  // the heat rejection equals UA (Tc - Tamb), with the fans' power and current. Without a balance
  // error -50 is recorded and the result's Tc is 0; the cycle and result then hold the last trial.
  bool CalculateCapacity(TCompressorCycle& ACycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                         bool IgnoreEnvelopeErrors, bool& NumericalError) override;
  using TCCComponent::CalculateCapacity;

  // Current and power of main result Idx with the fans.
  double CapI_tot(int Idx) const;
  double CapW_tot(int Idx) const;
  // The fan figures belong to the shown result: kept aside and put back with it.
  void StoreCurrentResult() override;
  void RestoreCurrentResult() override;
  // Finds the unit's range by name in the database's ranges (-1 when absent).
  void UpdateRangeIdx(const TProductRangeList& Ranges);
  int DLLR() const;
  void SetDLLR(int Value);
  // "ID | refrigerant | range number | supply code | applications".
  std::string PranvikID() const;

  TStringList& Regions() { return FRegions; }
  const TStringList& Regions() const { return FRegions; }

  double UAValue = 0.0;  // W/K
  int NumFans = 1;
  int FanPhases = 1;
  double FanPower = 0.0;    // W, one fan
  double FanCurrent = 0.0;  // A, one fan
  std::string CompressorModel;
  TCondApplicationSet Applications;
  std::string Range;
  std::string Version;
  int RangeIdx = 0;
  double W_fan = 0.0;  // of the last successful calculation
  double I_fan = 0.0;

private:
  // Heat rejected at condensing temperature Tc less what the condenser passes to the air.
  double BalanceResidual(double Tc);

  TStringList FRegions;
  // Kept by StoreCurrentResult: the fans' power and current.
  std::optional<std::pair<double, double>> FOldFan;
  TCompressorCycle* FCycle = nullptr;
  bool FCheckPoint = false;
  int FCapacityIdx = 0;
  bool FCalcTDisc = false;
  double FTamb = 0.0;
};

} // namespace fp
