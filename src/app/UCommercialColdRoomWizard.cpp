/*
 * Translates between the inputs of a four-step cold-room wizard and the room model, and prepares
 * the search for a condensing unit that covers the room's load. The inputs are written into a
 * room, whose load then sets the operating conditions, and the finished search is stored back in
 * the commercial room. Inputs use hours, minutes and percent where the room uses seconds and
 * fractions, so each direction converts. The catalogue maps list positions to panels and goods,
 * and several functions compute suggestions on a temporary room so that the real one stays
 * unchanged. Region, range, refrigerant and connection choices are plain functions of their
 * arguments and the product lists.
 */
#include "app/UCommercialColdRoomWizard.h"

#include <algorithm>
#include <cmath>

#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCCProductList.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UCatalogueText.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/UColdRoomFunc.h"
#include "selections/UCommonFunctions.h"

namespace fp {

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double SecondsPerDay = 86400.0;
// The condenser's air is at least this warm, K (32 degC).
constexpr double MinCondenserAmbient = 305.15;
// An ambient further than this from the one proposed was given by the engineer, K.
constexpr double OwnAmbientDifference = 1e-6;
// In K, as a temperature difference.
constexpr double CondenserSubcooling = 3.0;
// The evaporator's superheat is this share of the room-to-evaporator difference.
constexpr double SuperheatShare = 0.65;

// Rounds to two decimals, halves away from zero: 3.14159 becomes 3.14.
double Round2(double Value) { return std::round(Value * 100.0) / 100.0; }

// Kept untranslated here; ColdRoomWizardTitle translates the chosen caption each time it builds a
// title.
const char* const StepCaptions[ColdRoomWizardSteps] = {trNoop("Load Wizard"), trNoop("Review Cold Room Load"), trNoop("Condensing unit"),
                                                        trNoop("Operating conditions")};

// Each pass replaces the first "%d" still left, so the step goes in before the total: "Step 2 of
// 4:". A translation that lacks a placeholder is left as it is.
std::string FormatStep(int Step) {
  std::string text = tr("Step %d of %d:");
  for (int value : {Step, ColdRoomWizardSteps})
    if (const auto at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(value));
  return text;
}

// The surface of the room behind a row of the custom grid.
TRoomEnvelope& Surface(TColdRoom& Room, TColdRoomSurface Which) {
  switch (Which) {
  case TColdRoomSurface::csFront: return Room.FrontWall();
  case TColdRoomSurface::csLeft: return Room.LeftWall();
  case TColdRoomSurface::csRight: return Room.RightWall();
  case TColdRoomSurface::csBack: return Room.BackWall();
  case TColdRoomSurface::csCeiling: return Room.Ceiling();
  // The floor shares the return below the switch, which also gives a value outside the enumeration
  // a surface to refer to.
  case TColdRoomSurface::csFloor: break;
  }
  return Room.Floor();
}

// The walls, ceiling and floor from the inputs (with their dimensions sized afterwards).
void SurfacesToRoom(const TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog, TColdRoom& Room) {
  const TStandardWallPanelFamily* family = Catalog.Family(Inputs.PanelType);
  const TStandardWallPanel* panel = Catalog.Panel(Inputs.PanelType, Inputs.PanelThickness);
  // Family falls back to the first family but Panel gives null for a thickness it does not hold,
  // and then the custom rows are used. A panel that is not null implies a family that is not null,
  // so the branch below may read both.
  const bool standard = Inputs.StandardPanels && panel != nullptr;
  for (int i = 0; i < ColdRoomSurfaceCount; ++i) {
    const auto which = static_cast<TColdRoomSurface>(i);
    TRoomEnvelope& surface = Surface(Room, which);
    if (standard) {
      surface.Thickness = panel->Thickness;
      surface.UValue = panel->UValue;
      surface.UValueDefined = panel->UValueDefined;
      surface.Lambda_value = family->Lambda;
      // The floor borders on the ground rather than on the surrounding air, so it has its own
      // temperature.
      surface.TAmbient = which == TColdRoomSurface::csFloor ? Inputs.TFloor : Inputs.TSurroundings;
    } else {
      const TColdRoomSurfaceInput& row = Inputs.Custom[static_cast<std::size_t>(i)];
      surface.Thickness = row.Thickness;
      surface.Lambda_value = row.Lambda;
      surface.TAmbient = row.TAmbient;
      // Clears what a standard panel may have left in the room, so that no panel U-value stays
      // with a custom surface.
      surface.UValueDefined = false;
      surface.UValue = 0.0;
    }
    surface.Alpha_in = 10.0;
    surface.Alpha_out = 8.0;
    surface.DT_sun = 0.0;
    surface.Insulated = true;
  }
  // Must follow the loop, which marks every surface as insulated, the floor included.
  Room.Floor().Insulated = Inputs.FloorInsulated;
  Room.StandardPanels = Inputs.StandardPanels;
  Room.StandardPanelType = Inputs.PanelType;
}

// Converts percent to a fraction and hours to seconds: 85 % becomes 0.85 and 18 h becomes 64800 s.
// LoadsToRoom reads the TauRun set here, so this has to run before it.
void ClimateToRoom(const TColdRoomWizardInputs& Inputs, TColdRoom& Room) {
  Room.SetDimensions(Inputs.Length, Inputs.Width, Inputs.Height, Inputs.InnerDimensions);
  Room.T_room = Inputs.TRoom;
  Room.RH_room = Inputs.RHRoomPct / 100.0;
  Room.TauRun = Inputs.WorkingHours * SecondsPerHour;
}

void GoodsToRoom(const TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog, TColdRoom& Room) {
  const TStandardGoods& standard = Catalog.GoodsAt(Inputs.GoodsType);
  // The standard values are assigned first and the user's quantities and inlet temperature written
  // over them; the other way round, the standard goods could replace what the user entered.
  auto goods = std::make_unique<TColdRoomGoods>();
  goods->AssignStandard(standard);
  // Respiration depends on temperature, so it is evaluated at the room temperature the user
  // entered.
  goods->q_resp = RespirationHeat(standard.RespHeatType, Inputs.TRoom);
  goods->Mass = Inputs.GoodsMass;
  goods->MassFlow = Inputs.GoodsPerDay;
  goods->T_in = Inputs.TInlet;
  // The mass flow is a quantity per day, so the cooling time is one day as well.
  goods->Time_Cooling = SecondsPerDay;
  // The wizard handles a single kind of goods: whatever the room held is dropped, and the list
  // takes ownership of the new entry.
  Room.Goods().Clear();
  Room.Goods().Add(std::move(goods));
}

void LoadsToRoom(const TColdRoomWizardInputs& Inputs, TColdRoom& Room) {
  const double people = Inputs.PeopleHours * SecondsPerHour;
  Room.PowerLight = Inputs.Lights;
  // The light burns while people are in the room, but no longer than the daily running time: 2
  // people-hours give 7200 s.
  Room.TimeLight = std::min(Room.TauRun, people);
  Room.PowerEvaporatorFan = Inputs.Fans;
  // People-hours are entered as one total, so they are stored as one person present for all those
  // hours.
  Room.NumPeople = 1;
  Room.TimePeople = people;
  Room.PowerMisc = Inputs.Other;
  Room.TimeMisc = SecondsPerDay;
  Room.NumDefrosts = Inputs.NumDefrosts;
  // The electric choice counts only while defrosting is on; without defrost the type is none
  // whatever that choice says.
  Room.DefrostType = !Inputs.Defrost          ? TDefrostType::dtNone
                     : Inputs.ElectricDefrost ? TDefrostType::dtElectric
                                              : TDefrostType::dtNatural;
  Room.PowerDefrostHeater = Inputs.DefrostPower;
  Room.TimeDefrost = Inputs.DefrostMinutes * 60.0;
}

} // namespace

// ---- the steps ----

std::string ColdRoomWizardTitle(int Step) {
  // Keeps the caption index inside the array: step 0 is shown as step 1, and step 9 as step 4.
  const int step = std::clamp(Step, 1, ColdRoomWizardSteps);
  return tr("Cold Room") + " - " + FormatStep(step) + " " + tr(StepCaptions[step - 1]);
}

std::string ColdRoomWizardPrevCaption(int Step) { return Step <= 1 ? tr("Cancel") : "< " + tr("Prev"); }

std::string ColdRoomWizardNextCaption(int Step) {
  return Step >= ColdRoomWizardSteps ? tr("Select") : tr("Next") + " >";
}

// ---- the catalogue ----

TColdRoomCatalog::TColdRoomCatalog(const TStandardWallPanelFamilyList& Panels, const TStandardGoodsList& Goods,
                                   bool Inch)
    : FPanels(Panels), FGoods(Goods) {
  // FFamilies keeps positions in the full panel list, so a panel type is an index among the
  // families of one unit only. If the full list held US, SI, US, the inch catalogue would keep 0
  // and 2, and panel type 1 would mean entry 2.
  const TFamilyUnit wanted = Inch ? TFamilyUnit::fuUS : TFamilyUnit::fuSI;
  for (int i = 0; i < Panels.Count(); ++i)
    if (Panels.Items(i).FamilyUnit == wanted)
      FFamilies.push_back(i);
}

// Null only when the unit has no family at all; an index out of range gives the first family
// instead.
const TStandardWallPanelFamily* TColdRoomCatalog::Family(int Index) const {
  if (FFamilies.empty())
    return nullptr;
  const int at = Index >= 0 && Index < static_cast<int>(FFamilies.size()) ? Index : 0;
  return &FPanels.Items(FFamilies[static_cast<std::size_t>(at)]);
}

// Unlike the family, a thickness index out of range is not replaced. Callers must check for null,
// as SurfacesToRoom does.
const TStandardWallPanel* TColdRoomCatalog::Panel(int FamilyIndex, int ThicknessIndex) const {
  const TStandardWallPanelFamily* family = Family(FamilyIndex);
  if (family == nullptr || ThicknessIndex < 0 || ThicknessIndex >= family->Count())
    return nullptr;
  return &family->Items(ThicknessIndex);
}

// An index out of range gives the first goods, so the list must hold at least one entry.
const TStandardGoods& TColdRoomCatalog::GoodsAt(int Index) const {
  return FGoods.Items(Index >= 0 && Index < FGoods.Count() ? Index : 0);
}

// Finds the panel with the smallest difference in thickness. The comparison is strict, so the
// earlier panel wins a tie: 0.105 m among 0.08, 0.10 and 0.12 m gives index 1. A missing or empty
// family gives 0.
int TColdRoomCatalog::ClosestThickness(int FamilyIndex, double Thickness) const {
  const TStandardWallPanelFamily* family = Family(FamilyIndex);
  int best = 0;
  if (family == nullptr)
    return best;
  for (int i = 1; i < family->Count(); ++i)
    if (std::abs(family->Items(i).Thickness - Thickness) < std::abs(family->Items(best).Thickness - Thickness))
      best = i;
  return best;
}

// ---- the load inputs ----

void ColdRoomInputsToRoom(TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog, TColdRoom& Room) {
  // Surfaces and climate go in before the air exchange is suggested, so that the suggestion sees
  // the current room, and before the loads, which need the running time.
  SurfacesToRoom(Inputs, Catalog, Room);
  ClimateToRoom(Inputs, Room);
  GoodsToRoom(Inputs, Catalog, Room);
  Room.T_infiltration = Inputs.TInfiltration;
  Room.RH_infiltration = Inputs.RHInfiltrationPct / 100.0;
  Room.DoorOpeningDefined = Inputs.DoorOpenings;
  if (Inputs.DoorOpenings) {
    // Clamped because the index is cast straight to the enumeration, whose values 0 to 2 are used
    // here.
    Room.DoorOpeningFrequency = static_cast<TDoorOpeningFrequency>(std::clamp(Inputs.DoorFrequency, 0, 2));
    Room.UpdateSuggestedAirExchangeRate();
    // The suggestion is written back for the inputs to show, which is why Inputs is not const. The
    // room keeps the unrounded value.
    Inputs.AirExchangeRate = Round2(Room.AirExchangeRate);
  } else {
    Room.AirExchangeRate = Inputs.AirExchangeRate;
  }
  LoadsToRoom(Inputs, Room);
}

TColdRoomWizardInputs ColdRoomInputsFromRoom(TColdRoom& Room, const TColdRoomCatalog& Catalog,
                                             const TColdRoomWizardInputs& Defaults) {
  // Starts from the defaults, so an input the room does not supply, such as the quantities of a
  // room without goods, keeps its default.
  TColdRoomWizardInputs in = Defaults;
  double l = 0.0, w = 0.0, h = 0.0;
  Room.GetDimensions(l, w, h, in.InnerDimensions);
  in.Length = l;
  in.Width = w;
  in.Height = h;
  in.TRoom = Room.T_room;
  in.RHRoomPct = Room.RH_room * 100.0;
  in.WorkingHours = Room.TauRun / SecondsPerHour;
  in.StandardPanels = Room.StandardPanels;
  // The stored type is a position among the families of one thickness unit and may not exist in
  // the catalogue in use; then the first family is taken.
  in.PanelType = Room.StandardPanelType >= 0 && Room.StandardPanelType < static_cast<int>(Catalog.Families().size())
                     ? Room.StandardPanelType
                     : 0;
  // The room stores a thickness in metres, not a panel index, so the nearest panel is looked up in
  // the family just chosen.
  in.PanelThickness = Catalog.ClosestThickness(in.PanelType, Room.PanelThickness());
  in.TSurroundings = Room.TRoomSurroundings();
  in.TFloor = Room.TFloor();
  // The custom rows are filled even for standard panels, so switching to the grid starts from the
  // same surfaces.
  for (int i = 0; i < ColdRoomSurfaceCount; ++i) {
    const TRoomEnvelope& surface = Surface(Room, static_cast<TColdRoomSurface>(i));
    in.Custom[static_cast<std::size_t>(i)] = {surface.Thickness, surface.Lambda_value, surface.TAmbient};
  }
  in.FloorInsulated = Room.InsulatedFloor();
  // A room without goods is given the default goods here, so reading the inputs can change the
  // room. The climate must already be read, because the respiration heat uses in.TRoom.
  if (Room.Goods().Count() == 0) {
    in.GoodsType = 0;
    GoodsToRoom(in, Catalog, Room);
  } else {
    const TColdRoomGoods& first = Room.Goods().Items(0);
    // The goods are found by name and the first match wins. For an unknown name the index stays 0,
    // while the quantities below still come from the room's own goods.
    in.GoodsType = 0;
    for (int i = 0; i < Catalog.Goods().Count(); ++i)
      if (Catalog.Goods().Items(i).Name == first.Name) {
        in.GoodsType = i;
        break;
      }
    in.GoodsPerDay = first.MassFlow;
    in.GoodsMass = first.Mass;
    in.TInlet = first.T_in;
  }
  in.TInfiltration = Room.T_infiltration;
  in.RHInfiltrationPct = Room.RH_infiltration * 100.0;
  in.DoorOpenings = Room.DoorOpeningDefined;
  in.DoorFrequency = static_cast<int>(Room.DoorOpeningFrequency);
  // Rounded in the same way as in ColdRoomInputsToRoom, so the input shows the same number in both
  // directions.
  in.AirExchangeRate = Round2(Room.AirExchangeRate);
  in.Lights = Room.PowerLight;
  in.Fans = Room.PowerEvaporatorFan;
  in.PeopleHours = Room.TimePeople / SecondsPerHour;
  in.Other = Room.PowerMisc;
  in.Defrost = Room.DefrostType != TDefrostType::dtNone;
  in.ElectricDefrost = Room.DefrostType == TDefrostType::dtElectric;
  in.DefrostPower = Room.PowerDefrostHeater;
  in.NumDefrosts = Room.NumDefrosts;
  in.DefrostMinutes = Room.TimeDefrost / 60.0;
  return in;
}

double ColdRoomSuggestedAirExchange(const TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog) {
  // A temporary room takes the inputs, so neither the caller's room nor the inputs change; only
  // the rounded rate comes back.
  TColdRoom room;
  SurfacesToRoom(Inputs, Catalog, room);
  room.SetDimensions(Inputs.Length, Inputs.Width, Inputs.Height, Inputs.InnerDimensions);
  room.T_room = Inputs.TRoom;
  room.DoorOpeningFrequency = static_cast<TDoorOpeningFrequency>(std::clamp(Inputs.DoorFrequency, 0, 2));
  room.UpdateSuggestedAirExchangeRate();
  return Round2(room.AirExchangeRate);
}

bool ColdRoomCustomCellValid(int Column, std::optional<double> SIValue) {
  // An empty cell, a NaN or an infinite value is refused before any range is checked.
  if (!SIValue || !std::isfinite(*SIValue))
    return false;
  if (Column == 3) {
    // Compared in degrees Celsius, so that a limit typed in the display unit passes.
    const double celsius = *SIValue - 273.15;
    // The conversion from kelvin need not give exactly -40 or 50 in binary arithmetic, so the
    // tolerance keeps both limits inside the range.
    return celsius >= -40.0 - 1e-9 && celsius <= 50.0 + 1e-9;
  }
  return *SIValue >= 0.0;
}

bool ColdRoomGoodsRespire(const TStandardGoods& Goods) { return Goods.RespHeatType != TRespHeatType::rhtNone; }

// Works out which defrost inputs are enabled. With defrost on and the room at or above the limit,
// natural defrost may be chosen and the user's choice stands; below the limit electric is forced.
// With defrost off, the choice is kept but its inputs are disabled.
TColdRoomDefrostState ColdRoomDefrostState(bool Defrost, bool Electric, double TRoom) {
  TColdRoomDefrostState state;
  state.Enabled = Defrost;
  state.NaturalEnabled = Defrost && TRoom >= ColdRoomNaturalDefrostMinT;
  // Below the limit the ice would not melt without a heater.
  state.Electric = Electric || (Defrost && !state.NaturalEnabled);
  // Reads the electric state after it may have been forced, so the heater power can also be
  // entered for a room too cold for natural defrost.
  state.PowerEnabled = Defrost && state.Electric;
  return state;
}

// ---- leaving the load step ----

bool ReviewColdRoomInputs(const TColdRoomWizardInputs& Inputs, const TStandardGoods& Goods,
                          TColdRoomReviewFocus& Focus) {
  // The checks run from questions the user may override to errors that block the step. The first
  // one that fails returns false and names in Focus the input to go to; on success Focus stays at
  // rfNone.
  Focus = TColdRoomReviewFocus::rfNone;
  const std::string question = "\n\n" + tr("Do you want to continue?");
  // Without a daily quantity nothing is brought in, so the inlet temperature is not questioned.
  if (Inputs.GoodsPerDay > 0.0) {
    bool goOn = true;
    // Warns when the goods would have to freeze in the room: they arrive above their freezing
    // point and the room is below it. This takes precedence over the 10 K question, so at most one
    // of the two is asked.
    if (Inputs.TRoom < Goods.T_freeze && Inputs.TInlet > Goods.T_freeze) {
      goOn = UserInteraction().Ask(TMessageKind::mkWarning, tr("Warning"),
                                   tr("Cold rooms are normally not dimensioned to freeze incommong goods.") + "\n" +
                                       tr("You have specified the temperature of the incomming goods to be above the "
                                          "freezing point.") +
                                       question,
                                   false);
    } else if (Inputs.TInlet - Inputs.TRoom > 10.0) {
      // Goods arriving at 20 degC in a room at 8 degC differ by 12 K and bring up this question; a
      // difference of exactly 10 K does not.
      goOn = UserInteraction().Ask(
          TMessageKind::mkWarning, tr("Warning"),
          tr("You have specified the temperature of the incomming goods to be more than 10K above the room "
             "temperature.") +
              question,
          false);
    }
    if (!goOn) {
      Focus = TColdRoomReviewFocus::rfInletTemperature;
      return false;
    }
  }
  // Equal temperatures pass; only air colder than the room is refused.
  if (Inputs.TInfiltration < Inputs.TRoom) {
    UserInteraction().Notify(TMessageKind::mkError, tr("Error"),
                             tr("Infiltration temperature cannot be lower than room temperature."));
    Focus = TColdRoomReviewFocus::rfInfiltration;
    return false;
  }
  bool colder = false;
  // Only the temperatures in use are compared: the common one for standard panels, the six rows
  // for custom surfaces. For standard panels the floor temperature is not part of this check.
  if (Inputs.StandardPanels) {
    colder = Inputs.TSurroundings < Inputs.TRoom;
  } else {
    for (TColdRoomSurface which : {TColdRoomSurface::csFront, TColdRoomSurface::csLeft, TColdRoomSurface::csBack,
                                   TColdRoomSurface::csRight, TColdRoomSurface::csFloor, TColdRoomSurface::csCeiling})
      colder = colder || Inputs.Custom[static_cast<std::size_t>(which)].TAmbient < Inputs.TRoom;
  }
  if (colder) {
    UserInteraction().Notify(TMessageKind::mkError, tr("Error"),
                             tr("Temperature of surroundings cannot be lower than room temperature."));
    Focus = Inputs.StandardPanels ? TColdRoomReviewFocus::rfSurroundings : TColdRoomReviewFocus::rfCustomGrid;
    return false;
  }
  return true;
}

// ---- the value wizard's results ----

TColdRoomWizardValues ColdRoomValueWizardValues(const TColdRoomWizardInputs& Inputs) {
  // Panel, room climate and running time keep their defaults, because the value wizard recommends
  // them itself and they are only read back.
  TColdRoomWizardValues values;
  values.Length = Inputs.Length;
  values.Width = Inputs.Width;
  values.Height = Inputs.Height;
  values.InnerDimensions = Inputs.InnerDimensions;
  values.GoodsTypeIndex = Inputs.GoodsType;
  values.GoodsExchangeMass = Inputs.GoodsPerDay;
  values.GoodsMass = Inputs.GoodsMass;
  values.TInlet = Inputs.TInlet;
  values.TRoomSurroundings = Inputs.TSurroundings;
  values.TFloorSurroundings = Inputs.TFloor;
  values.FloorInsulated = Inputs.FloorInsulated;
  values.RHInfiltration = Inputs.RHInfiltrationPct / 100.0;
  return values;
}

void TakeColdRoomValueWizardValues(const TColdRoomWizardValues& Values, TColdRoomWizardInputs& Inputs) {
  Inputs.Length = Values.Length;
  Inputs.Width = Values.Width;
  Inputs.Height = Values.Height;
  Inputs.InnerDimensions = Values.InnerDimensions;
  // The wizard returns a panel family and an index within it, which have meaning only for standard
  // panels. Both sides keep the families of one unit in list order, so the indices agree as long
  // as both were built for the same unit.
  Inputs.StandardPanels = true;
  Inputs.PanelType = Values.PanelTypeIndex;
  Inputs.PanelThickness = Values.PanelThicknessIndex;
  Inputs.GoodsType = Values.GoodsTypeIndex;
  Inputs.GoodsPerDay = Values.GoodsExchangeMass;
  Inputs.GoodsMass = Values.GoodsMass;
  Inputs.TInlet = Values.TInlet;
  Inputs.TRoom = Values.TRoom;
  Inputs.RHRoomPct = Values.RHRoom * 100.0;
  Inputs.WorkingHours = Values.RunTime / SecondsPerHour;
  Inputs.TSurroundings = Values.TRoomSurroundings;
  Inputs.TFloor = Values.TFloorSurroundings;
  // The value wizard does not ask for an infiltration temperature, so the surroundings stand in
  // for it.
  Inputs.TInfiltration = Values.TRoomSurroundings;
  Inputs.RHInfiltrationPct = Values.RHInfiltration * 100.0;
  Inputs.FloorInsulated = Values.FloorInsulated;
}

void SuggestColdRoomLoads(TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog) {
  // These inputs are fixed before the temporary room is filled, because the room is built from
  // them.
  Inputs.StandardPanels = true;
  Inputs.TInfiltration = Inputs.TSurroundings;
  Inputs.PeopleHours = 2.0;
  Inputs.DoorOpenings = true;
  Inputs.DoorFrequency = static_cast<int>(TDoorOpeningFrequency::dofRegular);
  TColdRoom room;
  SurfacesToRoom(Inputs, Catalog, room);
  ClimateToRoom(Inputs, room);
  GoodsToRoom(Inputs, Catalog, room);
  room.T_infiltration = Inputs.TInfiltration;
  room.RH_infiltration = Inputs.RHInfiltrationPct / 100.0;
  room.DoorOpeningDefined = true;
  room.DoorOpeningFrequency = TDoorOpeningFrequency::dofRegular;
  // Surfaces, climate and infiltration are in the room by now, so the suggested rate reflects the
  // inputs.
  room.UpdateSuggestedAirExchangeRate();
  Inputs.AirExchangeRate = Round2(room.AirExchangeRate);
  room.UpdateSuggestedPowerLight();
  Inputs.Lights = room.PowerLight;
  // Fan power and defrost are suggested in turn, once with false and then three rounds with true,
  // so each round starts from the values the previous one left in the room. The results are read
  // only after the last round.
  room.UpdateSuggestedPowerEvaporatorFan(false);
  room.UpdateSuggestedDefrostPowerTime(false);
  for (int i = 0; i < 3; ++i) {
    room.UpdateSuggestedPowerEvaporatorFan(true);
    room.UpdateSuggestedDefrostPowerTime(true);
  }
  Inputs.Fans = room.PowerEvaporatorFan;
  Inputs.Defrost = room.DefrostType != TDefrostType::dtNone;
  // The defrost handlers run: below the natural-defrost limit only electric defrost remains.
  if (Inputs.Defrost)
    Inputs.ElectricDefrost =
        ColdRoomDefrostState(true, room.DefrostType == TDefrostType::dtElectric, Inputs.TRoom).Electric;
  Inputs.DefrostPower = room.PowerDefrostHeater;
  Inputs.NumDefrosts = room.NumDefrosts;
  Inputs.DefrostMinutes = room.TimeDefrost / 60.0;
}

// ---- the load overview ----

std::vector<TColdRoomLoadRow> ColdRoomLoadRows(const TColdRoom& Room) {
  // The indented rows break down the goods total above them and are not further items of the sum.
  // The last row is the room's own total, not an addition made here, and its third field sets it
  // apart from the others.
  const std::string indent = "    ";
  return {{tr("Transmission:"), Room.Q_trans()},
          {tr("Infiltration:"), Room.Q_air()},
          {tr("Ice on evaporator:"), Room.Q_ice()},
          {tr("Goods total:"), Room.Q_goods()},
          {indent + tr("Goods, cooling:"), Room.Q_goods_cool()},
          {indent + tr("Goods, respiration:"), Room.Q_goods_resp()},
          {tr("Light:"), Room.Q_light()},
          {tr("People:"), Room.Q_people()},
          {tr("Fans:"), Room.Q_fan()},
          {tr("Other:"), Room.Q_misc()},
          {tr("Defrost:"), Room.Q_defrost()},
          {tr("Total:"), Room.Q_total(), true}};
}

// ---- region, range and frequency ----

TColdRoomRegionView ColdRoomRegionView(std::string_view Region) {
  // One flag decides everything: the US and Canada get 60 Hz, two range choices and ANSI
  // connections, while every other region gets 50 Hz, three choices and no ANSI preset.
  TColdRoomRegionView view;
  view.USorCanada = IsUSAndCanadaRegion(Region);
  view.Frequency = view.USorCanada ? 60 : 50;
  view.RangeRadios = view.USorCanada ? 2 : 3;
  view.FirstRangeCaption = CatalogueText(view.USorCanada ? RangeSlim : RangePlusNewGeneration);
  view.AnsiConnection = view.USorCanada;
  return view;
}

std::vector<std::string> ColdRoomPriorityRanges(bool USorCanada, int Radio) {
  // The order is the order of preference, with the chosen range first. Outside the US and Canada
  // the choice only reorders the same three ranges; there, choice 0 gives two ranges and any other
  // choice gives RangeQuellix alone.
  if (USorCanada)
    return Radio == 0 ? std::vector<std::string>{RangeSlim, RangeQuellix} : std::vector<std::string>{RangeQuellix};
  switch (Radio) {
  case 0: return {RangePlusNewGeneration, RangeSlimPack, RangeQuellix};
  case 1: return {RangeSlimPack, RangePlusNewGeneration, RangeQuellix};
  default: return {RangeQuellix, RangeSlimPack, RangePlusNewGeneration};
  }
}

int ColdRoomRangeRadio(bool USorCanada, std::string_view FirstRange) {
  // The reverse of ColdRoomPriorityRanges, from the first range back to the choice. The US and
  // Canada use 0 and 2 but not 1, so RangeQuellix has the same number in both regions; an unknown
  // range also gives 2.
  if (USorCanada)
    return SameText(FirstRange, RangeSlim) ? 0 : 2;
  if (SameText(FirstRange, RangePlusNewGeneration))
    return 0;
  return SameText(FirstRange, RangeSlimPack) ? 1 : 2;
}

// ---- refrigerants ----

bool ColdRoomUnitQualifies(const TCondensingUnitModel& Unit, const TColdRoomUnitCriteria& Criteria,
                           std::string_view Refrigerant) {
  if (Unit.NeedPassword || Unit.ProductStatus == TProductStatus::psDiscontinued)
    return false;
  // A unit that lists no regions is not restricted and passes this check.
  if (!Unit.Regions().Empty()) {
    bool inRegion = false;
    for (const std::string& entry : Unit.Regions()) {
      // A unit names its regions by their numbers in the region table.
      const std::string text = Trim(entry);
      const std::optional<int> number = TryStrToInt(text);
      // An entry that is not a number is compared as a region name as it stands.
      const std::string name = number ? CountryAndRegionList().CCRegionName(*number) : text;
      inRegion = inRegion || SameText(name, Criteria.Region);
    }
    if (!inRegion)
      return false;
  }
  const TCondApplication application =
      Criteria.LowTemperature ? TCondApplication::caCondUnitLT : TCondApplication::caCondUnitMT;
  return Unit.Applications.Contains(application) && SameText(Unit.Range, Criteria.Range) &&
         SameText(Unit.Refrigerant, Refrigerant);
}

std::vector<TColdRoomRefrigerant> CondensingUnitRefrigerants(bool LowTemperature) {
  // Collects the refrigerants of the chosen temperature application and sorts them before copying,
  // so the result keeps the sorted order.
  TVarnoltRefrigerantList list;
  GetCCPerformanceDB()
      .GetRefrigCond(LowTemperature ? TCondApplication::caCondUnitLT : TCondApplication::caCondUnitMT)
      .AddTotalNameToList(list);
  list.Sort();
  std::vector<TColdRoomRefrigerant> refrigerants;
  for (int i = 0; i < list.Count(); ++i)
    refrigerants.push_back({list.Items(i).RNumber(), list.Items(i).TotalName()});
  return refrigerants;
}

std::vector<TColdRoomRefrigerant> ColdRoomRefrigerants(const std::vector<TColdRoomRefrigerant>& Allowed,
                                                       const TCCProductList& Units,
                                                       const TColdRoomUnitCriteria& Criteria) {
  std::vector<TColdRoomRefrigerant> offered;
  for (const TColdRoomRefrigerant& refrigerant : Allowed)
    for (int i = 0; i < Units.Count(); ++i) {
      // Products that are not condensing units give null here and are passed over.
      const auto* unit = dynamic_cast<const TCondensingUnitModel*>(&Units[i]);
      if (unit != nullptr && ColdRoomUnitQualifies(*unit, Criteria, refrigerant.RNumber)) {
        offered.push_back(refrigerant);
        // One qualifying unit is enough; without the break a refrigerant would be listed once for
        // every unit that matches. The order of Allowed is kept.
        break;
      }
    }
  return offered;
}

int ColdRoomRefrigerantIndex(const std::vector<TColdRoomRefrigerant>& List, std::string_view Previous,
                             bool LowTemperature) {
  // Gives the first position that matches, or -1 when the refrigerant is not in the list.
  auto find = [&List](std::string_view RNumber) {
    for (std::size_t i = 0; i < List.size(); ++i)
      if (SameText(List[i].RNumber, RNumber))
        return static_cast<int>(i);
    return -1;
  };
  // Only an empty list gives -1. Otherwise the previous refrigerant is kept if still offered, then
  // comes the default for the temperature range, then R134a, then the first entry. For a
  // low-temperature room offered R404A and R134a, with nothing chosen before, R452A is not found
  // and index 1 is returned.
  if (List.empty())
    return -1;
  if (!Previous.empty())
    if (const int at = find(Previous); at >= 0)
      return at;
  if (const int at = find(LowTemperature ? "R452A" : "R134a"); at >= 0)
    return at;
  const int at = find("R134a");
  return at >= 0 ? at : 0;
}

// ---- connection types ----

std::vector<TColdRoomConnectionChoice> ColdRoomConnectionChoices(bool CopperDINSoldering, bool CopperANSISoldering) {
  std::vector<TColdRoomConnectionChoice> choices;
  // DIN-EN is also offered when neither flag is set, so the list is never empty.
  if (CopperDINSoldering || !CopperANSISoldering)
    choices.push_back({tr("DIN-EN soldering"), std::make_shared<TConnectionCodeHolder>(3001, "DIN-EN Soldering")});
  if (CopperANSISoldering)
    choices.push_back({tr("ANSI soldering"), std::make_shared<TConnectionCodeHolder>(3002, "ANSI Soldering")});
  return choices;
}

int ColdRoomConnectionIndex(const std::vector<TColdRoomConnectionChoice>& Choices, bool Ansi, int Current) {
  // The choice is recognised by "ANSI" in its translated caption, so translations must keep that
  // word in the one and leave it out of the other. Without a match the current selection stays.
  for (std::size_t i = 0; i < Choices.size(); ++i)
    if ((Choices[i].Text.find("ANSI") != std::string::npos) == Ansi)
      return static_cast<int>(i);
  return Current;
}

int ColdRoomConnectionOfRoom(const std::vector<TColdRoomConnectionChoice>& Choices, const TConnectionCodeHolder& Room) {
  // A room without connection codes has no family to compare; -1 means that no choice fits it.
  if (Room.ConnectionCodes().Count() == 0)
    return -1;
  for (std::size_t i = 0; i < Choices.size(); ++i)
    if (Choices[i].Holder->ConnectionCodes().IndexOfFamily(Room.FamilyName()) >= 0)
      return static_cast<int>(i);
  return -1;
}

// ---- the unit's conditions ----

double ColdRoomCondenserAmbient(const TColdRoom& Room) {
  // One kelvin above the infiltration air, with a lower limit: 303.15 K would give 304.15 K and is
  // raised to 305.15 K, while 308.15 K gives 309.15 K.
  return std::max(Room.T_infiltration + 1.0, MinCondenserAmbient);
}

void ColdRoomConditionsFromLoad(const TColdRoom& Room, const std::string& Refrigerant, TOperatingConditions& OpCond,
                                std::optional<double>& Proposed) {
  // An empty refrigerant leaves the one already in the conditions.
  if (!Refrigerant.empty())
    OpCond.SetRefrigerant(Refrigerant);
  OpCond.EvapOpCond().SetTe(Room.Te());
  // A room at 275.15 K evaporating at 267.15 K has a difference of 8 K and gets 5.2 K of
  // superheat.
  OpCond.EvapOpCond().DT_sh_evap = SuperheatShare * (Room.T_room - Room.Te());
  OpCond.EvapOpCond().DT_sh_suc = 0.0;
  // A room whose return gas differed from its unit page's changed (and asked to be saved) as
  // soon as that page recalculated.
  OpCond.HoldReturnGasAsTheCompressorPage();
  OpCond.OneStage().Capacity = Room.Q_total();
  // The engineer's own ambient (his condenser's site, typed on the conditions step) stays when the
  // wizard runs again over the room: searched at the proposal, the unit would be another one.
  double& ambient = OpCond.CondOpCond().Tamb;
  // Compared before Proposed is overwritten, since the test needs the value from the last run. An
  // ambient of 308.15 K against a proposal of 305.15 K is the user's own and stays; one equal to
  // the proposal follows the new load. Without an earlier proposal the ambient is replaced.
  const bool own = Proposed && std::abs(ambient - *Proposed) > OwnAmbientDifference;
  Proposed = ColdRoomCondenserAmbient(Room);
  if (!own)
    ambient = *Proposed;
  OpCond.CondOpCond().DT_sc_cond = CondenserSubcooling;
  OpCond.CondOpCond().DT_sc_liq = 0.0;
}

bool ColdRoomEvaporationFits(const TOperatingConditions& OpCond, double TRoom) {
  const double te = OpCond.EvapOpCond().Te();
  // An evaporating temperature the properties could not give is no condition to search with.
  if (!std::isfinite(te) || te <= 0.0)
    return false;
  // The gas leaving the evaporator cannot be warmer than the room air that heats it, so
  // evaporating temperature plus superheat may reach the room temperature but not exceed it.
  return te + OpCond.EvapOpCond().DT_sh_evap <= TRoom;
}

// Stores the conditions and choices of a search in the room. The filter belongs to Selection and
// is rewritten there first, so the assignment at the end must come last for the room to receive it
// with the new settings.
void ColdRoomTakeSearch(TCommercialColdRoom& Room, TCCSelection& Selection, const TColdRoomSearchChoice& Choice) {
  const bool low = Room.ColdRoom().T_room < ColdRoomLowTemperatureLimit;
  Room.AssignOpCond(Selection.OperatingConditions());
  Room.SearchQe = Selection.OperatingConditions().OneStage().Capacity;
  Room.Brass = Choice.Brass;
  Room.SetRefrigerant(Selection.OperatingConditions().Refrigerant());
  // With any other kind of filter this block is skipped and the filter goes over as it is.
  if (auto* filter = dynamic_cast<TCCCondensingUnitFilter*>(&Selection.CCFilter())) {
    filter->FRegions.Clear();
    filter->FRegions.Add(Choice.Region);
    // Emptied first, so that exactly one application remains, the one that matches the room
    // temperature.
    filter->FCondApplications = TCondApplicationSet{};
    filter->FCondApplications.Include(low ? TCondApplication::caCondUnitLT : TCondApplication::caCondUnitMT);
    filter->FRefrigerants.Clear();
    filter->FRefrigerants.Add(Choice.Refrigerant);
    filter->FPowerSupply = Choice.Frequency == 60 ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz;
    // Clears what an earlier search may have set. The range choice is not put in the filter but in
    // the room's priority list below, which keeps its order.
    filter->FPowerCodes.Clear();
    filter->FDiscontinued = false;
    filter->FRanges.Clear();
    filter->FVersions.Clear();
  }
  Room.PriorityRange().Clear();
  for (const std::string& range : ColdRoomPriorityRanges(IsUSAndCanadaRegion(Choice.Region), Choice.RangeRadio))
    Room.PriorityRange().Add(range);
  // Without a chosen connection the room keeps the code it has.
  if (Choice.Connection != nullptr)
    Room.SubSysConnectionCode().Assign(*Choice.Connection);
  Room.CCSelection().Assign(Selection);
}

} // namespace fp
