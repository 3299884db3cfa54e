#pragma once
// The valves around one industrial evaporator in a pump-circulated or gravity-fed plant with
// hot-gas defrost: liquid feed, wet return, hot-gas defrost and defrost drain, each either one
// modular valve station chosen among the catalogue's predefined stations or a string of
// individual valves. A line whose station search fails falls back to individual valves; the stop
// valve and the pipe that the liquid feed and the drain share are sized to the larger of the two.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"
#include "selections/CSubSystemSelection.h"
#include "selections/USubSystemTypes.h"

namespace fp {

class TWarnList;

// Registers the valve station for its kind (start-up and test programs).
void RegisterIndustrialValveStationClass();

// The catalogue families the valve station builds its individual lines from.
struct TValveStationFamilies {
  static constexpr const char* StopValve = "Stop valves steel";
  static constexpr const char* StopValveAngle = "Stop valves steel angle";
  static constexpr const char* Strainer = "Strainers steel";
  static constexpr const char* StrainerAngle = "Strainers steel angle";
  static constexpr const char* ControlValve = "Regulating valves steel";
  static constexpr const char* ControlValveAngle = "Regulating valves steel angle";
  // Servo-piston (103): liquid feed and hot gas other than CO2.
  static constexpr const char* SolenoidValveA = "Solenoid valves steel servo-piston";
  // Direct-operated (101): wet return.
  static constexpr const char* SolenoidValveB = "Solenoid valves steel direct";
  // Direct-operated for CO2 pressures (101): CO2 hot gas.
  static constexpr const char* SolenoidValveC = "Solenoid valves steel CO2";
  // Check-stop in the liquid feed (201), check valve in the hot gas (200).
  static constexpr const char* CheckValve = "Check valves steel feed and hot gas";
  // Constant inlet pressure (1601): the drain.
  static constexpr const char* PressureRegulator = "Pressure regulators steel";
  static constexpr const char* PipeDIN = "DIN-EN";
  static constexpr const char* PipeStainless = "DIN-EN SS";
  static constexpr const char* PipeANSI = "ANSI";
};

class TIndustrialValveStation : public TSubSystemSelection {
public:
  explicit TIndustrialValveStation(TSelectionKind ASelectionKind = TSelectionKind::skIndEvapValveStation);
  ~TIndustrialValveStation() override;

  // The sub-system copy; from another valve station also its settings and type codes.
  void Assign(const TFrostplannerSelection& ASelection) override;
  // A new station of the same kind with this one's conditions (down to its lines), then Assign.
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;
  // Builds the four lines from the settings (lines of an earlier build are dropped first); a line
  // whose station search fails is built once more from individual valves.
  void UpdateLines() override;
  // Takes every component with errors (then every one with warnings) out of its line, tells the
  // user and keeps the records, one list per line and call, in Errors and Warnings.
  void CheckForWarnings();

  bool AngleWay = false;
  TEvapApplType EvapApplType = TEvapApplType::eatPipe;
  TLFApplType LFApplType = TLFApplType::lfatQVZ;
  TWRApplType WRApplType = TWRApplType::wratQVZ;
  THGApplType HGApplType = THGApplType::hgatQVZ;
  TDDApplType DDApplType = TDDApplType::ddatQVZ;
  double PipeHeight = 3.0;  // m, the vertical pipes to the evaporator
  TSystemType SystemType = TSystemType::stNone;
  bool ManualSelection = false;
  std::string TypeCodeLiquidFeed;
  std::string TypeCodeWetReturn;
  std::string TypeCodeHotGas;
  std::string TypeCodeDrain;
  bool IncludeCheckValve = true;

  const std::vector<std::unique_ptr<TWarnList>>& Errors() const { return FErrors; }
  const std::vector<std::unique_ptr<TWarnList>>& Warnings() const { return FWarnings; }

protected:
  // The four line definitions from the settings, without selecting anything.
  void WriteLineDefinitions();

private:
  // The lines from the wizard's values; a line without a fitting station is built again with
  // single valves.
  void BuildLinesOrSingleValves();
  void BuildLines();
  void EqualizeSharedSizes();
  // Leaves the positions the drain shares with the liquid feed out of the drain's report, as
  // building the lines did.
  void MarkSharedPositions();
  void UpdateHotGasApplType();
  void RemoveFaultyComponents(bool ErrorPass);

  std::vector<std::unique_ptr<TWarnList>> FErrors;
  std::vector<std::unique_ptr<TWarnList>> FWarnings;
  // Positions in the line definitions, -1 when the definition has none.
  int FLFLastStopValve = -1;
  int FLFPipe = -1;
  int FDDFirstStopValve = -1;
  int FDDPipe = -1;
};

} // namespace fp
