/*
 * Works out how much cooling a cold room needs and keeps its data in storage. Surfaces and goods
 * compute their own heat flows. The room adds them to the other gains as means over 86400 s,
 * stores each in a result field, and then scales them up to the daily run time. Infiltration has
 * to run before defrost, because the defrost load is reduced by the ice load infiltration leaves
 * behind. An input without a valid state yields UndefinedValue, which passes through the sums to
 * the result. The suggestion methods reuse the same loads to overwrite inputs, so they also change
 * the result fields.
 */
#include "selections/CColdRoom.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "equations/CHumAirIdeal.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "selections/UColdRoomFunc.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr double SecondsPerDay = 86400.0;
// Heat transfer coefficient of an uninsulated surface, W/(m2 K).
constexpr double UninsulatedKValue = 2.3;
// Below this room temperature the moisture of the entering air freezes on the evaporator, K.
constexpr double IceFormationLimit = 279.15;
constexpr double HeatOfFusionOfIce = 333400.0;  // J/kg
constexpr double SpecificHeatOfIce = 2100.0;    // J/(kg K)
// Heat a person gives off at 0 degC, and how much more per kelvin colder, W.
constexpr double PersonHeatAtZeroCelsius = 272.0;
constexpr double PersonHeatPerKelvin = 6.0;

// The sum, or UndefinedValue when any term has no number.
double SumOfLoads(std::initializer_list<double> Loads) {
  double sum = 0.0;
  for (double load : Loads) {
    // One undefined term makes the whole sum undefined. Skipping it would give a plausible but too
    // small load.
    if (!IsDefined(load))
      return UndefinedValue;
    sum += load;
  }
  return sum;
}

} // namespace

// ---- TRoomEnvelope ----

double TRoomEnvelope::K_value() const {
  // Without insulation, Thickness, Lambda_value and both film coefficients are ignored.
  if (!Insulated)
    return UninsulatedKValue;
  // Thermal resistances in series add up, and the coefficient is the inverse of their sum. With
  // 0.1 m, 0.023 W/(m K) and films of 8 and 10 this is 1 / (4.348 + 0.125 + 0.1) = 0.219 W/(m2 K).
  return 1.0 / (Thickness / Lambda_value + 1.0 / Alpha_out + 1.0 / Alpha_in);
}

// The sun is treated as a warmer outer side. The result is negative when TAmbient + DT_sun lies
// below T_room, and such a surface then lowers the room's total.
double TRoomEnvelope::CalculateLoad(double T_room) const { return Area() * K_value() * (TAmbient + DT_sun - T_room); }

void TRoomEnvelope::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  // The surface's length is stored under "Width", as every project file of the program holds
  // it: a new name would make the rooms of the files written from now on open in an older build
  // with the 4 m default length, without a word.
  AStorage.WriteDouble(Section, key + "Width", Length);
  AStorage.WriteDouble(Section, key + "Height", Height);
  AStorage.WriteDouble(Section, key + "Thickness", Thickness);
  AStorage.WriteDouble(Section, key + "TAmbient", TAmbient);
  AStorage.WriteDouble(Section, key + "Alpha_in", Alpha_in);
  AStorage.WriteDouble(Section, key + "Alpha_out", Alpha_out);
  AStorage.WriteDouble(Section, key + "DT_sun", DT_sun);
  AStorage.WriteDouble(Section, key + "Lambda_value", Lambda_value);
  AStorage.WriteBool(Section, key + "Insulated", Insulated);
  AStorage.WriteBool(Section, key + "UValueDefined", UValueDefined);
  AStorage.WriteDouble(Section, key + "UValue", UValue);
}

// A value absent from the storage keeps what the object already holds, so loading into a fresh
// object falls back to the field defaults. The key suffixes must stay the same as in
// SaveToStorage.
void TRoomEnvelope::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  Length = AStorage.ReadNumber(Section, key + "Width", Length);
  Height = AStorage.ReadNumber(Section, key + "Height", Height);
  Thickness = AStorage.ReadNumber(Section, key + "Thickness", Thickness);
  TAmbient = AStorage.ReadNumber(Section, key + "TAmbient", TAmbient);
  Alpha_in = AStorage.ReadNumber(Section, key + "Alpha_in", Alpha_in);
  Alpha_out = AStorage.ReadNumber(Section, key + "Alpha_out", Alpha_out);
  DT_sun = AStorage.ReadNumber(Section, key + "DT_sun", DT_sun);
  Lambda_value = AStorage.ReadNumber(Section, key + "Lambda_value", Lambda_value);
  Insulated = AStorage.ReadBool(Section, key + "Insulated", Insulated);
  // These two fall back to fixed values and not to the current ones, so a stored surface without
  // them does not inherit a panel value from earlier use of the object.
  UValueDefined = AStorage.ReadBool(Section, key + "UValueDefined", false);
  UValue = AStorage.ReadNumber(Section, key + "UValue", 0.0);
}

// ---- TColdRoomGoods ----

void TColdRoomGoods::AssignStandard(const TStandardGoods& AStdGoods) {
  Name = AStdGoods.Name;
  SpecHeatCool = AStdGoods.SpecHeatCool;
  SpecHeatSolid = AStdGoods.SpecHeatSolid;
  T_freeze = AStdGoods.T_freeze;
  HeatOfFreezing = AStdGoods.HeatOfFreezing;
}

void TColdRoomGoods::CalculateLoad(double T_room, double TauRun, double& Q_cool, double& Q_respiration) const {
  Q_cool = 0.0;
  Q_respiration = 0.0;
  // Written as a negated comparison so that a temperature that is not a number also ends here with
  // both results at 0.
  if (!(T_in > T_room))
    return;
  double E = 0.0;
  // Three cases by where the freezing point lies: the goods stay above it, cross it, or are
  // already frozen on arrival. A room exactly at T_freeze counts as freezing the goods, so it
  // takes the heat of freezing and gives no respiration.
  if (T_room > T_freeze) {
    E = MassFlow * SpecHeatCool * (T_in - T_room);
    Q_respiration = Mass * q_resp;
  } else if (T_in >= T_freeze) {
    // Goods at 278.15 K freezing at 271.15 K in a room at 253.15 K cool 7 K as fresh goods,
    // freeze, then cool 18 K as solid. With 3500 and 1800 J/(kg K) and 250000 J/kg that is 24500 +
    // 250000 + 32400 = 306900 J/kg.
    E = MassFlow * (SpecHeatCool * (T_in - T_freeze) + HeatOfFreezing + SpecHeatSolid * (T_freeze - T_room));
  } else {
    E = MassFlow * SpecHeatSolid * (T_in - T_room);
  }
  // E is in joules, and dividing by the cooling time gives watts. For a time of 1 s or less Q_cool
  // stays 0, which also keeps a zero time out of the division; respiration is not affected.
  if (Time_Cooling > 1.0)
    Q_cool = E / Time_Cooling;
}

void TColdRoomGoods::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "SpecHeatCool", SpecHeatCool);
  AStorage.WriteDouble(Section, key + "SpecHeatSolid", SpecHeatSolid);
  AStorage.WriteDouble(Section, key + "T_freeze", T_freeze);
  AStorage.WriteDouble(Section, key + "HeatOfFreezing", HeatOfFreezing);
  AStorage.WriteDouble(Section, key + "Q_resp", q_resp);
  AStorage.WriteDouble(Section, key + "Time_Cooling", Time_Cooling);
  AStorage.WriteDouble(Section, key + "Mass", Mass);
  AStorage.WriteDouble(Section, key + "MassFlow", MassFlow);
  AStorage.WriteDouble(Section, key + "T_in", T_in);
  AStorage.WriteString(Section, key + "Name", Name);
}

void TColdRoomGoods::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  SpecHeatCool = AStorage.ReadNumber(Section, key + "SpecHeatCool", SpecHeatCool);
  SpecHeatSolid = AStorage.ReadNumber(Section, key + "SpecHeatSolid", SpecHeatSolid);
  T_freeze = AStorage.ReadNumber(Section, key + "T_freeze", T_freeze);
  HeatOfFreezing = AStorage.ReadNumber(Section, key + "HeatOfFreezing", HeatOfFreezing);
  q_resp = AStorage.ReadNumber(Section, key + "Q_resp", q_resp);
  Time_Cooling = AStorage.ReadNumber(Section, key + "Time_Cooling", Time_Cooling);
  Mass = AStorage.ReadNumber(Section, key + "Mass", Mass);
  MassFlow = AStorage.ReadNumber(Section, key + "MassFlow", MassFlow);
  T_in = AStorage.ReadNumber(Section, key + "T_in", T_in);
  Name = AStorage.ReadString(Section, key + "Name", Name);
}

// ---- TColdRoomGoodsList ----

TColdRoomGoods& TColdRoomGoodsList::Items(int Index) const {
  // The list holds pointers, so a reference returned here stays valid when later entries are
  // added, but not after its own entry is deleted or the list is cleared or reloaded.
  if (Index < 0 || Index >= Count())
    throw EListError("Goods list index " + std::to_string(Index) + " out of bounds (0.." + std::to_string(Count()) +
                     ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TColdRoomGoodsList::Add(std::unique_ptr<TColdRoomGoods> AGoods) {
  // Every loop over the list dereferences its entries without a check, so an empty pointer must
  // not get in.
  if (!AGoods)
    throw EListError("A goods list takes no empty entry");
  FItems.push_back(std::move(AGoods));
  return Count() - 1;
}

void TColdRoomGoodsList::Delete(int Index) {
  // Called only for its range check: it throws before erase could be given an iterator outside the
  // vector.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

void TColdRoomGoodsList::Assign(const TColdRoomGoodsList& AList) {
  // Clearing the list first would destroy the source when a list is assigned to itself.
  if (&AList == this)
    return;
  FItems.clear();
  for (const auto& goods : AList.FItems)
    FItems.push_back(std::make_unique<TColdRoomGoods>(*goods));
}

void TColdRoomGoodsList::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteInteger(Section, key + "Count", Count());
  for (int i = 0; i < Count(); ++i)
    FItems[static_cast<std::size_t>(i)]->SaveToStorage(AStorage, Section, key + "Item_" + std::to_string(i) + "_");
}

void TColdRoomGoodsList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  FItems.clear();
  // A missing or negative count leaves the list empty.
  int count = AStorage.ReadInteger(Section, key + "Count", 0);
  if (count > 0) {
    // Every entry stores ten values.
    TStringList values;
    AStorage.ReadSection(Section, values);
    // The section also holds the values of the room itself, so its size is only an upper bound. It
    // keeps a damaged count from creating an enormous number of entries.
    if (count > values.Count()) {
      AStorage.LoadErrors().Add("TColdRoomGoodsList.LoadFromStorage - " + key + "Count " + std::to_string(count) +
                                " is more than the " + std::to_string(values.Count()) + " values stored");
      count = values.Count();
    }
  }
  for (int i = 0; i < count; ++i) {
    auto goods = std::make_unique<TColdRoomGoods>();
    goods->LoadFromStorage(AStorage, Section, key + "Item_" + std::to_string(i) + "_");
    FItems.push_back(std::move(goods));
  }
}

// ---- TColdRoom ----

TColdRoom::TColdRoom() {
  // These setters replace the general defaults of TRoomEnvelope, such as its 0.05 m insulation.
  // The floor temperature needs its own call because SetTRoomSurroundings reaches only the walls
  // and the ceiling.
  SetPanelThickness(0.1);
  SetTRoomSurroundings(301.15);
  SetTFloor(283.15);
  SetInsulatedFloor(true);

  TStandardGoodsList standard;
  // The list is filled before its first entry is read below.
  standard.FillDefaults();
  auto goods = std::make_unique<TColdRoomGoods>();
  goods->AssignStandard(standard.Items(0));
  goods->Mass = 20000.0;
  goods->MassFlow = 4000.0;
  // T_room still has its field default here, so the goods arrive at 278.15 + 5 = 283.15 K. As
  // q_resp is not set, it stays 0 and this entry has no respiration load.
  goods->T_in = T_room + 5.0;
  goods->Time_Cooling = SecondsPerDay;
  FGoods.Add(std::move(goods));
}

// Copied field by field, because the room's copy operations are deleted. A new stored field has to
// be added here as well as in SaveToStorage and LoadFromStorage.
void TColdRoom::Assign(const TColdRoom& ARoom) {
  if (&ARoom == this)
    return;
  T_room = ARoom.T_room;
  RH_room = ARoom.RH_room;
  T_infiltration = ARoom.T_infiltration;
  RH_infiltration = ARoom.RH_infiltration;
  TauRun = ARoom.TauRun;
  FWalls = ARoom.FWalls;
  FCeiling = ARoom.FCeiling;
  FFloor = ARoom.FFloor;
  FL = ARoom.FL;
  FW = ARoom.FW;
  FH = ARoom.FH;
  FInnerDimensions = ARoom.FInnerDimensions;
  AirExchangeRate = ARoom.AirExchangeRate;
  DoorOpeningFrequency = ARoom.DoorOpeningFrequency;
  // Makes separate copies of the entries, so editing the goods of one room does not touch the
  // other.
  FGoods.Assign(ARoom.FGoods);
  PackagedGoods = ARoom.PackagedGoods;
  PowerEvaporatorFan = ARoom.PowerEvaporatorFan;
  TimeDefrost = ARoom.TimeDefrost;
  NumDefrosts = ARoom.NumDefrosts;
  DefrostType = ARoom.DefrostType;
  PowerDefrostHeater = ARoom.PowerDefrostHeater;
  PowerLight = ARoom.PowerLight;
  TimeLight = ARoom.TimeLight;
  NumPeople = ARoom.NumPeople;
  TimePeople = ARoom.TimePeople;
  PowerMisc = ARoom.PowerMisc;
  TimeMisc = ARoom.TimeMisc;
  StandardPanels = ARoom.StandardPanels;
  StandardPanelType = ARoom.StandardPanelType;
  DoorOpeningDefined = ARoom.DoorOpeningDefined;
}

void TColdRoom::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "T_room", T_room);
  AStorage.WriteDouble(Section, key + "RH_room", RH_room);
  // The infiltration state is stored under the "ambient" names; LoadFromStorage reads the same
  // ones.
  AStorage.WriteDouble(Section, key + "T_ambient", T_infiltration);
  AStorage.WriteDouble(Section, key + "RH_ambient", RH_infiltration);
  AStorage.WriteDouble(Section, key + "TauRun", TauRun);
  FrontWall().SaveToStorage(AStorage, Section, key + "FrontWall");
  LeftWall().SaveToStorage(AStorage, Section, key + "LeftWall");
  BackWall().SaveToStorage(AStorage, Section, key + "BackWall");
  RightWall().SaveToStorage(AStorage, Section, key + "RightWall");
  FCeiling.SaveToStorage(AStorage, Section, key + "Ceiling");
  FFloor.SaveToStorage(AStorage, Section, key + "Floor");
  AStorage.WriteDouble(Section, key + "L", FL);
  AStorage.WriteDouble(Section, key + "W", FW);
  AStorage.WriteDouble(Section, key + "H", FH);
  AStorage.WriteBool(Section, key + "InnerDimensions", FInnerDimensions);
  // Writes the rate the room calculates with. The field itself can lag behind when the door
  // openings or the size changed after the last update.
  AStorage.WriteDouble(Section, key + "AirExchangeRate", EffectiveAirExchangeRate());
  SaveDoorOpeningFrequency(DoorOpeningFrequency, AStorage, Section, key + "DoorOpeningFrequency");
  FGoods.SaveToStorage(AStorage, Section, key + "Goods");
  AStorage.WriteBool(Section, key + "PackagedGoods", PackagedGoods);
  AStorage.WriteDouble(Section, key + "PowerEvaporatorFan", PowerEvaporatorFan);
  AStorage.WriteDouble(Section, key + "TimeDefrost", TimeDefrost);
  AStorage.WriteDouble(Section, key + "NumDefrosts", NumDefrosts);
  SaveDefrostType(DefrostType, AStorage, Section, key + "DefrostType");
  AStorage.WriteDouble(Section, key + "PowerDefrostHeater", PowerDefrostHeater);
  AStorage.WriteDouble(Section, key + "PowerLight", PowerLight);
  AStorage.WriteDouble(Section, key + "TimeLight", TimeLight);
  AStorage.WriteInteger(Section, key + "NumPeople", NumPeople);
  AStorage.WriteDouble(Section, key + "TimePeople", TimePeople);
  AStorage.WriteDouble(Section, key + "PowerMisc", PowerMisc);
  AStorage.WriteDouble(Section, key + "TimeMisc", TimeMisc);
  AStorage.WriteBool(Section, key + "StandardPanels", StandardPanels);
  AStorage.WriteBool(Section, key + "DoorOpeningDefined", DoorOpeningDefined);
  AStorage.WriteInteger(Section, key + "StandardPanelType", StandardPanelType);
}

void TColdRoom::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  T_room = AStorage.ReadNumber(Section, key + "T_room", T_room);
  RH_room = AStorage.ReadNumber(Section, key + "RH_room", RH_room);
  T_infiltration = AStorage.ReadNumber(Section, key + "T_ambient", T_infiltration);
  RH_infiltration = AStorage.ReadNumber(Section, key + "RH_ambient", RH_infiltration);
  TauRun = AStorage.ReadNumber(Section, key + "TauRun", TauRun);
  FrontWall().LoadFromStorage(AStorage, Section, key + "FrontWall");
  LeftWall().LoadFromStorage(AStorage, Section, key + "LeftWall");
  BackWall().LoadFromStorage(AStorage, Section, key + "BackWall");
  RightWall().LoadFromStorage(AStorage, Section, key + "RightWall");
  FCeiling.LoadFromStorage(AStorage, Section, key + "Ceiling");
  FFloor.LoadFromStorage(AStorage, Section, key + "Floor");
  // The surfaces have to be read before this point, because their sizes replace missing overall
  // dimensions: the left wall runs along L and the front wall along W. Surface sizes are inner
  // ones, which is why InnerDimensions falls back to true.
  FL = AStorage.ReadNumber(Section, key + "L", LeftWall().Length);
  FW = AStorage.ReadNumber(Section, key + "W", FrontWall().Length);
  FH = AStorage.ReadNumber(Section, key + "H", FrontWall().Height);
  FInnerDimensions = AStorage.ReadBool(Section, key + "InnerDimensions", true);
  AirExchangeRate = AStorage.ReadNumber(Section, key + "AirExchangeRate", AirExchangeRate);
  LoadDoorOpeningFrequency(DoorOpeningFrequency, AStorage, Section, key + "DoorOpeningFrequency",
                           DoorOpeningFrequency);
  FGoods.LoadFromStorage(AStorage, Section, key + "Goods");
  PackagedGoods = AStorage.ReadBool(Section, key + "PackagedGoods", PackagedGoods);
  PowerEvaporatorFan = AStorage.ReadNumber(Section, key + "PowerEvaporatorFan", PowerEvaporatorFan);
  TimeDefrost = AStorage.ReadNumber(Section, key + "TimeDefrost", TimeDefrost);
  NumDefrosts = AStorage.ReadNumber(Section, key + "NumDefrosts", NumDefrosts);
  LoadDefrostType(DefrostType, AStorage, Section, key + "DefrostType", DefrostType);
  PowerDefrostHeater = AStorage.ReadNumber(Section, key + "PowerDefrostHeater", PowerDefrostHeater);
  PowerLight = AStorage.ReadNumber(Section, key + "PowerLight", PowerLight);
  TimeLight = AStorage.ReadNumber(Section, key + "TimeLight", TimeLight);
  NumPeople = AStorage.ReadInteger(Section, key + "NumPeople", NumPeople);
  TimePeople = AStorage.ReadNumber(Section, key + "TimePeople", TimePeople);
  PowerMisc = AStorage.ReadNumber(Section, key + "PowerMisc", PowerMisc);
  TimeMisc = AStorage.ReadNumber(Section, key + "TimeMisc", TimeMisc);
  StandardPanels = AStorage.ReadBool(Section, key + "StandardPanels", StandardPanels);
  DoorOpeningDefined = AStorage.ReadBool(Section, key + "DoorOpeningDefined", DoorOpeningDefined);
  StandardPanelType = AStorage.ReadInteger(Section, key + "StandardPanelType", StandardPanelType);
  // Comes last because the rate depends on the door openings and on the volume, which is taken
  // from the loaded floor and front wall. It replaces the rate read above.
  if (DoorOpeningDefined)
    UpdateSuggestedAirExchangeRate();
}

// The fields keep the dimensions as given, while the surfaces get inner ones. Outer 6 x 5 x 3.6 m
// with standard panels of 0.1 m gives surfaces for 5.8 x 4.8 x 3.4 m. SetPanelThickness does not
// resize anything, so after a change of thickness a room given by outer dimensions needs this call
// again.
void TColdRoom::SetDimensions(double AL, double AW, double AH, bool IsInner) {
  FL = AL;
  FW = AW;
  FH = AH;
  FInnerDimensions = IsInner;
  double innerL = AL;
  double innerW = AW;
  double innerH = AH;
  if (!IsInner) {
    if (StandardPanels) {
      const double twoPanels = 2.0 * PanelThickness();
      innerL -= twoPanels;
      innerW -= twoPanels;
      innerH -= twoPanels;
    } else {
      // Each dimension loses the two surfaces that bound it: floor and ceiling the height, left
      // and right wall the width, front and back wall the length.
      innerH -= FFloor.Thickness + FCeiling.Thickness;
      innerW -= LeftWall().Thickness + RightWall().Thickness;
      innerL -= FrontWall().Thickness + BackWall().Thickness;
    }
  }
  LeftWall().Length = innerL;
  RightWall().Length = innerL;
  FCeiling.Length = innerL;
  FFloor.Length = innerL;
  FrontWall().Length = innerW;
  BackWall().Length = innerW;
  // Ceiling and floor lie flat, so their Height field carries the room width and Area() gives the
  // floor area that Volume() uses.
  FCeiling.Height = innerW;
  FFloor.Height = innerW;
  for (TRoomEnvelope& wall : FWalls)
    wall.Height = innerH;
}

void TColdRoom::GetDimensions(double& AL, double& AW, double& AH, bool& IsInner) const {
  AL = FL;
  AW = FW;
  AH = FH;
  IsInner = FInnerDimensions;
}

void TColdRoom::SetTRoomSurroundings(double Value) {
  for (TRoomEnvelope& wall : FWalls)
    wall.TAmbient = Value;
  FCeiling.TAmbient = Value;
}

void TColdRoom::SetPanelThickness(double Value) {
  for (TRoomEnvelope& wall : FWalls)
    wall.Thickness = Value;
  FCeiling.Thickness = Value;
  FFloor.Thickness = Value;
}

// For a room at 278.15 K and Te at 270.15 K this is 0.65 * 8 = 5.2 K.
double TColdRoom::DTsh() const { return IsDefined(FTe) ? 0.65 * (T_room - FTe) : UndefinedValue; }

// Several loads can meet the same error in one calculation. Only the first report of a code is
// kept, with its value and limit.
void TColdRoom::RecordError(int Code, double Value, double Limit) {
  if (!FErrors.HasWarning(Code))
    FErrors.Add(Code, Value, Limit);
}

// Zero is excluded because the run time is a divisor. A full day of 86400 s is allowed, and a
// value that is not a number fails both comparisons.
bool TColdRoom::ValidRunTime() const { return TauRun > 0.0 && TauRun <= SecondsPerDay; }

double TColdRoom::LoadHeatTransmission() {
  double load = FCeiling.CalculateLoad(T_room) + FFloor.CalculateLoad(T_room);
  for (const TRoomEnvelope& wall : FWalls)
    load += wall.CalculateLoad(T_room);
  FQ_trans = load;
  return FQ_trans;
}

double TColdRoom::LoadInfiltration() {
  // A room described by its door openings lets in the air of its door openings, whatever rate
  // was stored before (a room never shown in the wizard holds none).
  if (DoorOpeningDefined)
    UpdateSuggestedAirExchangeRate();
  const THumAirIdeal air;
  // The guard watches the air property calculations for floating point faults, so a bad state ends
  // as an undefined load and not as a number that looks usable.
  TFloatGuard guard;
  const double wInf = air.WTRH(T_infiltration, RH_infiltration);
  const double rho = air.RhoDryTW(T_infiltration, wInf);
  const double hInf = air.ITW(T_infiltration, wInf);
  const bool outsideValid = IsDefined(wInf) && IsDefined(hInf) && !guard.Faulted({wInf, rho, hInf});
  // Reset between the two states so that a fault in the outside air is not also counted against
  // the room air.
  guard.Reset();
  const double wRoom = air.WTRH(T_room, RH_room);
  const double hRoom = air.ITW(T_room, wRoom);
  const bool roomValid = IsDefined(wRoom) && IsDefined(hRoom) && !guard.Faulted({wRoom, hRoom});
  if (!outsideValid || !roomValid) {
    // When both states fail, the outside temperature is the one reported.
    RecordError(ColdRoomErrorAirState, outsideValid ? T_room : T_infiltration, UndefinedValue);
    // Both fields are cleared of older results. LoadDefrost recognises the failure by the
    // undefined FQ_ice.
    FQ_air = UndefinedValue;
    FQ_ice = UndefinedValue;
    return UndefinedValue;
  }
  // Dry-air flow, kg/s.
  const double m = rho * Volume() * AirExchangeRate / SecondsPerDay;
  // With 1.2 kg/m3, 100 m3 and 5 changes a day, m is 600 kg a day or 0.0069 kg/s. The load is
  // negative when the entering air has less enthalpy than the room air.
  FQ_air = m * (hInf - hRoom);
  FQ_ice = 0.0;
  if (T_room < IceFormationLimit) {
    // The ice is taken down to the evaporator surface, 10 K below the room. Outside air drier
    // than the room air brings no ice: the room's own moisture does not thaw on the evaporator,
    // and a negative ice load would let the defrost load grow.
    const double tIce = std::min(T_room - 10.0, ZeroCelsius);
    // For a room at 255.15 K the ice ends at 245.15 K, 28 K below freezing, so each kilogram takes
    // 333400 + 2100 * 28 = 392200 J.
    FQ_ice = std::max(0.0, m * (wInf - wRoom) * (HeatOfFusionOfIce + SpecificHeatOfIce * (ZeroCelsius - tIce)));
  }
  return FQ_air + FQ_ice;
}

double TColdRoom::LoadGoods() {
  double cool = 0.0;
  double resp = 0.0;
  for (const auto& goods : FGoods) {
    double qCool = 0.0;
    double qResp = 0.0;
    goods->CalculateLoad(T_room, TauRun, qCool, qResp);
    cool += qCool;
    resp += qResp;
  }
  // The two parts are also kept separately for display of the results; FQ_goods already contains
  // both, so they must not be added to a total again.
  FQ_goods_cool = cool;
  FQ_goods_resp = resp;
  FQ_goods = cool + resp;
  return FQ_goods;
}

double TColdRoom::LoadLight() {
  // The power is spread over the day: 240 W for 28800 s gives a mean of 80 W.
  FQ_light = PowerLight * TimeLight / SecondsPerDay;
  return FQ_light;
}

double TColdRoom::LoadHumans() {
  // At 278.15 K a person gives off 272 - 6 * 5 = 242 W, so two people for 3600 s each make 2 *
  // 3600 * 242 / 86400 = 20.2 W.
  FQ_people = NumPeople * TimePeople *
              (PersonHeatAtZeroCelsius - PersonHeatPerKelvin * (T_room - ZeroCelsius)) / SecondsPerDay;
  return FQ_people;
}

double TColdRoom::LoadMisc() {
  FQ_misc = TimeMisc * PowerMisc / SecondsPerDay;
  return FQ_misc;
}

double TColdRoom::LoadEvaporatorFan() {
  // The fans run while the refrigeration runs.
  FQ_fan = DimensioningLoadToMeanLoad(PowerEvaporatorFan);
  // The conversion has already returned UndefinedValue in this case; here the reason is recorded.
  // The limit tells which bound was broken: 0 for a run time that is not positive, a day for one
  // that is too long.
  if (!ValidRunTime())
    RecordError(ColdRoomErrorRunTime, TauRun, TauRun > 0.0 ? SecondsPerDay : 0.0);
  return FQ_fan;
}

double TColdRoom::LoadDefrost() {
  // Reads the mean ice load that LoadInfiltration stores. RequiredCoolingCapacity ends by scaling
  // FQ_ice, so LoadInfiltration must run again before this method is called on its own.
  if (!IsDefined(FQ_ice)) {
    FQ_defrost = UndefinedValue;
    return FQ_defrost;
  }
  // Natural defrost runs the evaporator fans with the refrigeration off.
  const double power = DefrostType == TDefrostType::dtNatural ? PowerEvaporatorFan : PowerDefrostHeater;
  // Heat that melts the ice does not warm the room, so the ice load is taken off. Four defrosts of
  // 1800 s at 210 W average 17.5 W; an ice load above that leaves 0 and not a negative load.
  FQ_defrost = std::max(0.0, NumDefrosts * TimeDefrost * power / SecondsPerDay - FQ_ice);
  return FQ_defrost;
}

double TColdRoom::MeanLoadToDimensioningLoad(double ALoad) const {
  if (!ValidRunTime() || !IsDefined(ALoad))
    return UndefinedValue;
  // The refrigeration must remove a day's heat in its shorter run time. At 62280 s a mean of 1000
  // W becomes 1000 * 86400 / 62280 = 1387 W.
  return ALoad * SecondsPerDay / TauRun;
}

double TColdRoom::DimensioningLoadToMeanLoad(double ALoad) const {
  if (!ValidRunTime() || !IsDefined(ALoad))
    return UndefinedValue;
  return ALoad * TauRun / SecondsPerDay;
}

double TColdRoom::RequiredCoolingCapacity() {
  // The loads add errors without clearing, so the list is emptied once here, before the first of
  // them runs.
  FErrors.Clear();
  // Defrost after infiltration: it takes off the ice load.
  const double mean = SumOfLoads({LoadHeatTransmission(), LoadInfiltration(), LoadGoods(), LoadEvaporatorFan(),
                                  LoadDefrost(), LoadLight(), LoadHumans(), LoadMisc()});
  // Converted before the fields below are scaled, from the sum of the means.
  const double result = MeanLoadToDimensioningLoad(mean);
  // Scaling in place is correct only because every load was recomputed just above; otherwise a
  // second call would scale twice. A fan of 210 W averages 151.4 W at 62280 s and returns to 210 W
  // here. An invalid run time turns every field into UndefinedValue.
  for (double* field : {&FQ_trans, &FQ_air, &FQ_ice, &FQ_goods, &FQ_light, &FQ_people, &FQ_fan, &FQ_misc,
                        &FQ_defrost, &FQ_goods_resp, &FQ_goods_cool})
    *field = MeanLoadToDimensioningLoad(*field);
  // The cooling and respiration parts are left out because FQ_goods includes them.
  FQ_total = SumOfLoads({FQ_trans, FQ_air, FQ_ice, FQ_goods, FQ_light, FQ_people, FQ_misc, FQ_fan, FQ_defrost});
  return result;
}

// ---- suggestions ----

void TColdRoom::UpdateSuggestedAirExchangeRate() { AirExchangeRate = SuggestedAirExchangeRate(); }

// Does not change the room, so the const SaveToStorage can use it.
double TColdRoom::EffectiveAirExchangeRate() const {
  return DoorOpeningDefined ? SuggestedAirExchangeRate() : AirExchangeRate;
}

// The air changes fall with the square root of the volume. For 100 m3 regular opening gives 50 /
// 10 = 5 changes a day, rare opening 3, and frequent opening 7 in a chill room.
double TColdRoom::SuggestedAirExchangeRate() const {
  double k = 50.0;
  switch (DoorOpeningFrequency) {
  case TDoorOpeningFrequency::dofOften:
    // Below 273 K frequent opening counts no higher than regular opening.
    k = PositiveTemperature() ? 70.0 : 50.0;
    break;
  case TDoorOpeningFrequency::dofRegular:
    k = 50.0;
    break;
  case TDoorOpeningFrequency::dofRare:
    k = 30.0;
    break;
  }
  const double volume = Volume();
  // A room without volume would divide by zero, so it keeps the current rate.
  return volume > 0.0 ? k / std::sqrt(volume) : AirExchangeRate;
}

// A 30 m2 floor gives 240 W; the minimum applies below 5 m2.
void TColdRoom::UpdateSuggestedPowerLight() { PowerLight = std::max(40.0, 8.0 * FFloor.Area()); }

// Leaves mean values in the result fields of the loads it calls. The callers clear FErrors first.
double TColdRoom::SuggestionLoad(bool IncFanDefrost) {
  double mean = SumOfLoads({LoadHeatTransmission(), LoadInfiltration(), LoadGoods(), LoadLight(), LoadHumans(),
                            LoadMisc()});
  // These loads depend on the powers being suggested, so with IncFanDefrost the result rests on
  // the current inputs, and repeating a suggestion can shift it. LoadInfiltration has run by now,
  // as LoadDefrost requires.
  if (IncFanDefrost)
    mean = SumOfLoads({mean, LoadEvaporatorFan(), LoadDefrost()});
  // Needed when the fan load, which records this error itself, is left out. RecordError keeps it
  // from appearing twice.
  if (!ValidRunTime())
    RecordError(ColdRoomErrorRunTime, TauRun, TauRun > 0.0 ? SecondsPerDay : 0.0);
  return MeanLoadToDimensioningLoad(mean);
}

bool TColdRoom::UpdateSuggestedPowerEvaporatorFan(bool IncFanDefrost) {
  FErrors.Clear();
  const double Q = SuggestionLoad(IncFanDefrost);
  if (!IsDefined(Q))
    return false;
  const double kW = Q / 1000.0;
  // The correlation takes kilowatts and gives watts. A load of 5 kW gives 52.069 * 5 - 2.5214 =
  // 257.8 W in a chill room and 326.3 W in a freezer. The minimum of 28 W takes over at small
  // loads, where the line would drop below zero.
  const double power = PositiveTemperature() ? 52.069 * kW - 2.5214 : 65.804 * kW - 2.7145;
  PowerEvaporatorFan = std::max(28.0, power);
  return true;
}

bool TColdRoom::UpdateSuggestedDefrostPowerTime(bool IncFanDefrost) {
  FErrors.Clear();
  bool suggested = true;
  if (T_room < IceFormationLimit) {
    // Electric defrost below 277.15 K, natural defrost from there up to 279.15 K, and none from
    // that limit on, where no ice load is counted either.
    DefrostType = T_room < 277.15 ? TDefrostType::dtElectric : TDefrostType::dtNatural;
    // The new defrost type counts in the load already.
    const double Q = SuggestionLoad(IncFanDefrost);
    if (IsDefined(Q))
      PowerDefrostHeater = SuggestedDefrostPower(Q, T_room);
    else
      suggested = false;
  } else {
    DefrostType = TDefrostType::dtNone;
    PowerDefrostHeater = 0.0;
  }
  // Runs even when the load was undefined, so type, number and length are set although the method
  // returns false.
  switch (DefrostType) {
  case TDefrostType::dtNone:
    NumDefrosts = 0.0;
    TimeDefrost = 0.0;
    break;
  case TDefrostType::dtNatural:
    NumDefrosts = 4.0;
    TimeDefrost = 1800.0;
    break;
  case TDefrostType::dtElectric:
    NumDefrosts = 3.0;
    TimeDefrost = 1800.0;
    break;
  // Not chosen by the code above; listed so that the switch covers the whole enum.
  case TDefrostType::dtHotGas:
    break;
  }
  return suggested;
}

bool TColdRoom::UpdateSuggestedTauRunTe(const std::string& RNumber, TRefrigWrapperList& Service) {
  // Sets FTe and TauRun together, before any return, so TauRun keeps its new value even when the
  // blend conversion below fails.
  FindSuggestedTeTauRun(PackagedGoods, FTe, TauRun, RH_room, T_room);
  if (!IsR4Blend(RNumber))
    return true;
  // The correlation gives the mean temperature of the evaporator; a blend with glide evaporates
  // from a colder inlet to its dew point. The inlet is liquid at a 45 degC dew condensing
  // pressure, 2 K subcooled.
  TRefrigWrapperHandle wrapper = Service.CreateRefrigerantWrapper();
  wrapper->SetRNumber(RNumber);
  // Each step needs the result of the one before, so an undefined property is passed along the
  // chain and checked once at the end. 318.15 K is the 45 degC dew point.
  const double pCond = wrapper->PDewT(318.15);
  const double tLiquid = IsDefined(pCond) ? wrapper->TBubP(pCond) : UndefinedValue;
  const double hIn = IsDefined(tLiquid) ? wrapper->HBubT(tLiquid - 2.0) : UndefinedValue;
  double tDew = UndefinedValue;
  if (!IsDefined(hIn) || !wrapper->EvapTDewTMeanHEvapIn(FTe, hIn, tDew) || !IsDefined(tDew))
    return false;
  // FTe is replaced only after the whole conversion has succeeded.
  FTe = tDew;
  return true;
}

} // namespace fp
