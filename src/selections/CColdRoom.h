#pragma once
// The heat load of a walk-in cold room: transmission through its walls, ceiling and floor, the
// outside air that enters at the door (with the moisture that freezes on the evaporator), the
// goods brought in and their respiration, light, people, other equipment, evaporator fans and
// defrost. Each load is a mean over a day; their sum becomes the dimensioning load that the
// refrigeration must deliver while it runs TauRun seconds a day. The wizard's suggestions of
// typical inputs (air exchange, light, fans, defrost, run time, evaporating temperature) act on
// the room too.
//
// SI throughout: K, m, W, J/kg, J/(kg K), seconds; relative humidities are fractions 0..1.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/CWarnList.h"
#include "model/UCommonTypes.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UEnumNames.h"

namespace fp {

struct TStandardGoods;

enum class TDoorOpeningFrequency { dofOften, dofRegular, dofRare };
template <>
struct TEnumInfo<TDoorOpeningFrequency> {
  static constexpr std::array<std::string_view, 3> Names{"dofOften", "dofRegular", "dofRare"};
};

inline void LoadDoorOpeningFrequency(TDoorOpeningFrequency& Value, TDataStorage& Storage, std::string_view Section,
                                     std::string_view Key, TDoorOpeningFrequency Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveDoorOpeningFrequency(TDoorOpeningFrequency Value, TDataStorage& Storage, std::string_view Section,
                                     std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}

enum class TColdRoomWall { cwFront, cwLeft, cwRight, cwBack };

// Errors of the room's load calculation (TColdRoom::Errors), each with the value at fault and
// its limit.
// The run time is no fraction of a day (value TauRun, limit 0 or 86400 s): the mean load cannot be
// turned into a dimensioning load.
inline constexpr int ColdRoomErrorRunTime = 1;
// The outside or room air has no humid-air state (water would boil at that temperature, or the
// state is no number); value the air temperature, no limit.
inline constexpr int ColdRoomErrorAirState = 2;

// One wall, the ceiling or the floor.
class TRoomEnvelope {
public:
  double Area() const { return Length * Height; }
  // Heat transfer coefficient, W/(m2 K): through the insulation and both surface films, or that
  // of a plain slab (2.3) when the surface is not insulated.
  double K_value() const;
  // Heat flow into a room at T_room, W.
  double CalculateLoad(double T_room) const;

  void Assign(const TRoomEnvelope& AEnvelope) { *this = AEnvelope; }
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  double Length = 4.0;  // m
  double Height = 3.0;  // m; for the ceiling and the floor the room width
  double Thickness = 0.05;  // insulation, m
  double TAmbient = 293.15;  // outer side, K
  double Alpha_in = 10.0;   // W/(m2 K)
  double Alpha_out = 8.0;   // W/(m2 K)
  double DT_sun = 0.0;      // extra difference from sun load, K
  double Lambda_value = 0.023;  // W/(m K)
  bool Insulated = true;
  // Copied from a standard panel by the screens; the load does not use it.
  bool UValueDefined = false;
  double UValue = 0.0;
};

using TColdRoomWalls = std::array<TRoomEnvelope, 4>;

// One kind of goods in the room.
class TColdRoomGoods {
public:
  void Assign(const TColdRoomGoods& AGoods) { *this = AGoods; }
  // Name, specific heats, freezing point and heat of freezing of a standard kind; the rest stays.
  void AssignStandard(const TStandardGoods& AStdGoods);
  // Q_cool: the heat of bringing MassFlow from T_in down to T_room (through freezing where the
  // room is at or below the freezing point) spread over Time_Cooling, W; Q_respiration: the
  // respiration of the stored Mass while it is above freezing, W. Both 0 when the goods come in
  // no warmer than the room. TauRun does not enter.
  void CalculateLoad(double T_room, double TauRun, double& Q_cool, double& Q_respiration) const;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  std::string Name;
  double SpecHeatCool = 0.0;    // above freezing, J/(kg K)
  double SpecHeatSolid = 0.0;   // below freezing, J/(kg K)
  double T_freeze = 0.0;        // K
  double HeatOfFreezing = 0.0;  // J/kg
  double q_resp = 0.0;          // W/kg
  double Time_Cooling = 86400.0;  // s
  double Mass = 0.0;      // stored, kg
  double MassFlow = 0.0;  // brought in and cooled within Time_Cooling, kg
  double T_in = 0.0;      // K
};

class TColdRoomGoodsList {
public:
  TColdRoomGoodsList() = default;
  TColdRoomGoodsList(const TColdRoomGoodsList&) = delete;
  TColdRoomGoodsList& operator=(const TColdRoomGoodsList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raise EListError outside the list.
  TColdRoomGoods& Items(int Index) const;
  // Takes the entry and returns its index; an empty pointer raises EListError.
  int Add(std::unique_ptr<TColdRoomGoods> AGoods);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Empties the list, then adds copies of AList's entries.
  void Assign(const TColdRoomGoodsList& AList);
  // Key + "Count", entry i under Key + "Item_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Empties the list first. A count above the values of the section is no count this program
  // wrote: it is reported in LoadErrors and only that many entries are read.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<std::unique_ptr<TColdRoomGoods>> FItems;
};

class TColdRoom {
public:
  // A 6 x 5 x 3.6 m room (inner, standard 0.1 m panels) at 5 degC and 80 %, with one entry of
  // mixed products; see the field defaults.
  TColdRoom();
  TColdRoom(const TColdRoom&) = delete;
  TColdRoom& operator=(const TColdRoom&) = delete;

  // Copies every stored field; neither Te nor the results.
  void Assign(const TColdRoom& ARoom);
  // All items in Section, every name prefixed by Key.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // The surfaces come back with their stored sizes (SetDimensions is not called); Te and the
  // results are not stored.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Stores the dimensions and sizes the surfaces: outer dimensions lose the panel thicknesses
  // (twice the standard panel thickness, or the two opposite surfaces' thicknesses).
  void SetDimensions(double AL, double AW, double AH, bool IsInner);
  void GetDimensions(double& AL, double& AW, double& AH, bool& IsInner) const;
  TRoomEnvelope& GetWall(TColdRoomWall Index) { return FWalls[static_cast<std::size_t>(Index)]; }
  const TRoomEnvelope& GetWall(TColdRoomWall Index) const { return FWalls[static_cast<std::size_t>(Index)]; }
  // A chill room (T_room at or above 273 K) rather than a freezer.
  bool PositiveTemperature() const { return T_room >= 273.0; }

  // The loads, each a mean over the day in W, recomputed from the current data and stored in its
  // result fields. UndefinedValue (with a recorded error) where the data give no load.
  double LoadHeatTransmission();
  double LoadInfiltration();
  double LoadGoods();
  double LoadLight();
  double LoadHumans();
  double LoadMisc();
  double LoadEvaporatorFan();
  // Uses Q_ice of the last LoadInfiltration.
  double LoadDefrost();

  // A mean load as the load while the refrigeration runs, and back. UndefinedValue when TauRun is
  // no run time (not above 0 s, or more than a day) or ALoad is undefined.
  double MeanLoadToDimensioningLoad(double ALoad) const;
  double DimensioningLoadToMeanLoad(double ALoad) const;
  // Every load, turned into dimensioning values in the result fields; returns their sum Q_total.
  // UndefinedValue, with every result undefined and the error recorded, when TauRun is no run
  // time; an undefined load makes the sum undefined.
  double RequiredCoolingCapacity();

  // Suggestions of typical inputs, each overwriting the input it suggests.
  // Air changes a day from the door openings and the volume; a room without volume keeps its rate.
  void UpdateSuggestedAirExchangeRate();
  // The rate the room calculates with: that of its door openings when DoorOpeningDefined, else
  // AirExchangeRate.
  double EffectiveAirExchangeRate() const;
  // 8 W per m2 of floor, at least 40 W.
  void UpdateSuggestedPowerLight();
  // Fan power from the dimensioning load (with or without the fan and defrost loads); false, and
  // the power unchanged, when that load has no number.
  bool UpdateSuggestedPowerEvaporatorFan(bool IncFanDefrost);
  // Defrost type, heater power, number and length of defrosts from the room temperature and its
  // dimensioning load; false, and the heater power unchanged, when that load has no number.
  bool UpdateSuggestedDefrostPowerTime(bool IncFanDefrost);
  // TauRun and Te from the room climate; for an R4xx blend Te is the dew temperature whose
  // evaporator has the suggested mean temperature. False when that conversion fails for want of
  // properties of RNumber: Te then holds the suggested mean temperature.
  bool UpdateSuggestedTauRunTe(const std::string& RNumber, TRefrigWrapperList& Service = GetRefrigWrapperList());
  // Suggested suction superheat, K; UndefinedValue before Te was suggested.
  double DTsh() const;

  // Temperature outside the four walls and the ceiling (read from the left wall).
  double TRoomSurroundings() const { return LeftWall().TAmbient; }
  void SetTRoomSurroundings(double Value);
  double TFloor() const { return FFloor.TAmbient; }
  void SetTFloor(double Value) { FFloor.TAmbient = Value; }
  bool InsulatedFloor() const { return FFloor.Insulated; }
  void SetInsulatedFloor(bool Value) { FFloor.Insulated = Value; }
  // Insulation thickness (read from the left wall, written to all six surfaces).
  double PanelThickness() const { return LeftWall().Thickness; }
  void SetPanelThickness(double Value);

  TRoomEnvelope& FrontWall() { return GetWall(TColdRoomWall::cwFront); }
  TRoomEnvelope& LeftWall() { return GetWall(TColdRoomWall::cwLeft); }
  TRoomEnvelope& RightWall() { return GetWall(TColdRoomWall::cwRight); }
  TRoomEnvelope& BackWall() { return GetWall(TColdRoomWall::cwBack); }
  const TRoomEnvelope& FrontWall() const { return GetWall(TColdRoomWall::cwFront); }
  const TRoomEnvelope& LeftWall() const { return GetWall(TColdRoomWall::cwLeft); }
  const TRoomEnvelope& RightWall() const { return GetWall(TColdRoomWall::cwRight); }
  const TRoomEnvelope& BackWall() const { return GetWall(TColdRoomWall::cwBack); }
  TRoomEnvelope& Ceiling() { return FCeiling; }
  const TRoomEnvelope& Ceiling() const { return FCeiling; }
  TRoomEnvelope& Floor() { return FFloor; }
  const TRoomEnvelope& Floor() const { return FFloor; }

  // As last given to SetDimensions (or loaded).
  double L() const { return FL; }
  double W() const { return FW; }
  double H() const { return FH; }
  bool InnerDimensions() const { return FInnerDimensions; }
  // Inner volume: floor area times wall height, m3.
  double Volume() const { return FFloor.Area() * FrontWall().Height; }

  TColdRoomGoodsList& Goods() { return FGoods; }
  const TColdRoomGoodsList& Goods() const { return FGoods; }

  // Suggested evaporating temperature, K (UpdateSuggestedTauRunTe); UndefinedValue before.
  double Te() const { return FTe; }

  // Results, W: mean values after the single Load operations, dimensioning values after
  // RequiredCoolingCapacity.
  double Q_trans() const { return FQ_trans; }
  double Q_air() const { return FQ_air; }
  double Q_ice() const { return FQ_ice; }
  double Q_goods() const { return FQ_goods; }
  double Q_goods_cool() const { return FQ_goods_cool; }
  double Q_goods_resp() const { return FQ_goods_resp; }
  double Q_light() const { return FQ_light; }
  double Q_people() const { return FQ_people; }
  double Q_misc() const { return FQ_misc; }
  double Q_fan() const { return FQ_fan; }
  double Q_defrost() const { return FQ_defrost; }
  double Q_total() const { return FQ_total; }
  // Errors of the last RequiredCoolingCapacity or suggestion, and of the Load operations since.
  const TWarnList& Errors() const { return FErrors; }

  // Room climate and the outside air that enters.
  double T_room = 278.15;
  double RH_room = 0.8;
  double T_infiltration = 301.15;
  double RH_infiltration = 0.55;
  // Air exchange: changes per day; when DoorOpeningDefined it follows the door openings and the
  // room's volume (set on reading and on every infiltration load).
  double AirExchangeRate = 0.0;
  TDoorOpeningFrequency DoorOpeningFrequency = TDoorOpeningFrequency::dofRegular;
  bool DoorOpeningDefined = true;
  bool PackagedGoods = false;
  // Internal loads: power in W, time in s per day (people: each).
  double PowerLight = 240.0;
  double TimeLight = 0.0;
  int NumPeople = 2;
  double TimePeople = 3600.0;
  double PowerMisc = 0.0;
  double TimeMisc = 0.0;
  // Evaporator and defrost.
  double PowerEvaporatorFan = 210.0;
  TDefrostType DefrostType = TDefrostType::dtNatural;
  double PowerDefrostHeater = 1510.0;
  double NumDefrosts = 4.0;     // per day
  double TimeDefrost = 1800.0;  // s per defrost
  // Seconds a day the refrigeration runs.
  double TauRun = 62280.0;
  // The walls are standard panels of one thickness, of this standard panel family.
  bool StandardPanels = true;
  int StandardPanelType = 0;

private:
  // Adds the error unless the list holds that code already.
  void RecordError(int Code, double Value, double Limit);
  bool ValidRunTime() const;
  // Air changes a day from the door openings and the volume (AirExchangeRate without volume).
  double SuggestedAirExchangeRate() const;
  // Sum of the mean loads the fan and defrost suggestions size for, as a dimensioning load.
  double SuggestionLoad(bool IncFanDefrost);

  TColdRoomWalls FWalls;
  TRoomEnvelope FCeiling;
  TRoomEnvelope FFloor;
  double FL = 6.0;
  double FW = 5.0;
  double FH = 3.6;
  bool FInnerDimensions = true;
  TColdRoomGoodsList FGoods;
  double FTe = UndefinedValue;
  double FQ_trans = 0.0;
  double FQ_air = 0.0;
  double FQ_ice = 0.0;
  double FQ_goods = 0.0;
  double FQ_goods_cool = 0.0;
  double FQ_goods_resp = 0.0;
  double FQ_light = 0.0;
  double FQ_people = 0.0;
  double FQ_misc = 0.0;
  double FQ_fan = 0.0;
  double FQ_defrost = 0.0;
  double FQ_total = 0.0;
  TWarnList FErrors;
};

} // namespace fp
