/*
 * Turns a room's model and its operating point into translated, formatted text for the details
 * page and its report. The grid functions append rows in display order to a local builder and hand
 * over the finished list, while the evaporator lines are built separately with decimals fixed per
 * line. Quantities with a selectable unit arrive in SI and pass through the shared standard
 * converters, so the text holds the units of the moment and must be built again after they change.
 * The report bands are assembled from lines and tables made beforehand, so nothing is calculated
 * at that stage.
 */
#include "ui/station/UColdRoomDetails.h"

#include <cmath>
#include <utility>

#include "model/COperatingConditions.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UCellTableModel.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double SecondsPerMinute = 60.0;
// Goods whose respiration gives off no more than this (W) do not need their stored mass shown.
constexpr double RespirationShownAbove = 1.0;

// Collects rows in the order of the calls, which is the order they are shown in. Section and Value
// translate the caption themselves and therefore need the untranslated key; values are stored as
// passed, so a word such as "Electric" must be translated by the caller.
class TRowBuilder {
public:
  void Section(const char* Caption) { FRows.push_back({tr(Caption), "", true, false}); }
  void Value(const char* Caption, std::string Value, bool Bold = false) {
    FRows.push_back({tr(Caption), std::move(Value), false, Bold});
  }
  // Caption already translated (and maybe indented).
  void RawValue(std::string Caption, std::string Value) { FRows.push_back({std::move(Caption), std::move(Value)}); }
  // Moves the rows out instead of copying them, so it belongs at the very end, once per builder.
  TRoomGridRows Take() { return std::move(FRows); }

private:
  TRoomGridRows FRows;
};

std::string WithUnit(TNumericValueHandler& Converter, double ValueInSI) {
  // An undefined value stops here and shows a bare "-" without a unit, so the converter is not
  // asked to format it.
  if (!IsDefined(ValueInSI))
    return "-";
  return Converter.DisplaySIValueAndUnit(ValueInSI);
}

// Fixed decimals in the user's number format, then a space and Suffix (when there is one).
std::string Fixed(double Value, int Decimals, const std::string& Suffix = "") {
  std::string text = FloatToStrFixed(Value, Decimals, ProgramFormatSettings());
  return Suffix.empty() ? text : text + " " + Suffix;
}

std::string DoorOpeningText(TDoorOpeningFrequency Frequency) {
  switch (Frequency) {
  case TDoorOpeningFrequency::dofOften:
    return tr("Often");
  case TDoorOpeningFrequency::dofRegular:
    return tr("Regular");
  case TDoorOpeningFrequency::dofRare:
    return tr("Rare");
  }
  // Reached only by a value outside the three enumerators; the row then appears with an empty
  // text.
  return {};
}

// Joins thickness, conductivity and outside temperature of one surface in that order. Each part is
// checked on its own, so one undefined part shows as "-" while the other two keep their numbers.
std::string SurfaceText(const TRoomEnvelope& Surface) {
  const TStandardConverters& conv = GetStandardConverters();
  return WithUnit(conv.D(), Surface.Thickness) + " / " + WithUnit(conv.Cond(), Surface.Lambda_value) + " / " +
         WithUnit(conv.T(), Surface.TAmbient);
}

// Fixed decimals of the page's own, whatever digits the user's unit carries; the unit follows the
// converters' unit controller.
using TFamilyOf = TUnitConvFamily& (TUnitController::*)() const;

// Returns number and unit separately, because the evaporator lines show them in columns of their
// own. Family is a pointer to the controller's getter and is called only once a controller is
// known to exist. Without a controller the SI number is returned with an empty unit; with one, an
// undefined value still keeps its unit beside the "-".
std::pair<std::string, std::string> FixedValue(TFamilyOf Family, int Decimals, double ValueInSI) {
  TUnitController* units = GetStandardConverters().T().UnitController();
  if (units == nullptr)
    return {IsDefined(ValueInSI) ? FloatToStrFixed(ValueInSI, Decimals, ProgramFormatSettings()) : "-", ""};
  const TUnitConvFamily& family = (units->*Family)();
  if (!IsDefined(ValueInSI))
    return {"-", family.UnitString()};
  return {FloatToStrFixed(family.SIToUnit(ValueInSI), Decimals, ProgramFormatSettings()), family.UnitString()};
}

// Index selects the caption and must lie within EvapConditionCaptions, since the array access is
// not checked.
TEvapConditionLine Line(int Index, TFamilyOf Family, int Decimals, double ValueInSI) {
  auto [value, unit] = FixedValue(Family, Decimals, ValueInSI);
  return {tr(EvapConditionCaptions[static_cast<std::size_t>(Index)]), std::move(value), std::move(unit)};
}

double MeanEvaporatingTemperature(const TOperatingConditions& OpCond, double TDew) {
  // Both conditions are tested before Refrig() is used. An undefined dew point, a missing
  // refrigerant, a result that is not finite and a standard exception all end in the same
  // UndefinedValue, which the caller only has to test once.
  if (!IsDefined(TDew) || !OpCond.ValidRefrig())
    return UndefinedValue;
  try {
    const double tMid = OpCond.Refrig().TMiddleTDew(TDew);
    return std::isfinite(tMid) ? tMid : UndefinedValue;
  } catch (const std::exception&) {
    // A dew point the refrigerant's equations do not reach has no mean temperature to show.
    return UndefinedValue;
  }
}

} // namespace

TRoomGridRows RoomDetailsRows(const TColdRoom& Room) {
  const TStandardConverters& conv = GetStandardConverters();
  TRowBuilder rows;
  rows.Section("Room conditions:");
  rows.Value("Temperature:", WithUnit(conv.T(), Room.T_room));
  // Humidity is held as a fraction: 0.85 is shown as 85.0 %.
  rows.Value("Relative humidity:", Fixed(Room.RH_room * 100.0, 1, "%"));
  // TauRun is in seconds: 57600 / 3600 gives 16.0 h.
  rows.Value("Operating hours:", Fixed(Room.TauRun / SecondsPerHour, 1, "h"));

  // Only the heading tells inner from outer dimensions; the three rows below read the same getters
  // in both cases.
  rows.Section(Room.InnerDimensions() ? "Inner dimensions:" : "Outer dimensions:");
  rows.Value("Length:", WithUnit(conv.L(), Room.L()));
  rows.Value("Width:", WithUnit(conv.L(), Room.W()));
  rows.Value("Height:", WithUnit(conv.L(), Room.H()));

  rows.Section("Goods:");
  // A room without goods keeps the section heading with no rows under it. With several entries
  // only the first is listed.
  if (Room.Goods().Count() > 0) {
    const TColdRoomGoods& goods = Room.Goods().Items(0);
    rows.Value("Type:", goods.Name);
    rows.Value("Quantity per day:", WithUnit(conv.Mass(), goods.MassFlow));
    rows.Value("Inlet temperature:", WithUnit(conv.T(), goods.T_in));
    // Mass times specific respiration heat gives watts: 2000 kg at 0.0004 W/kg is 0.8 W and hides
    // the row, 2000 kg at 0.01 W/kg is 20 W and shows it.
    if (goods.Mass * goods.q_resp > RespirationShownAbove)
      rows.Value("Total mass in room:", WithUnit(conv.Mass(), goods.Mass));
  }

  rows.Section("Air exchange (infiltration):");
  rows.Value("Temperature:", WithUnit(conv.T(), Room.T_infiltration));
  rows.Value("Relative humidity:", Fixed(Room.RH_infiltration * 100.0, 1, "%"));
  if (Room.DoorOpeningDefined)
    rows.Value("Door openings:", DoorOpeningText(Room.DoorOpeningFrequency));
  // Rounded to hundredths first and then shown with one decimal: 1.234 becomes 1.23 and appears as
  // 1.2.
  rows.Value("Air exchange rate:", Fixed(std::round(Room.EffectiveAirExchangeRate() * 100.0) / 100.0, 1));

  rows.Section("Heat transfer:");
  // Standard panels share one thickness and one surrounding temperature, with the floor's
  // temperature apart, so three rows suffice. Otherwise each of the six surfaces gets its own row.
  if (Room.StandardPanels) {
    rows.Value("Panel thickness:", WithUnit(conv.D(), Room.PanelThickness()));
    rows.Value("Temperature of surroundings:", WithUnit(conv.T(), Room.TRoomSurroundings()));
    rows.Value("Temperature below floor:", WithUnit(conv.T(), Room.TFloor()));
  } else {
    rows.Value("Front:", SurfaceText(Room.FrontWall()));
    rows.Value("Left:", SurfaceText(Room.LeftWall()));
    rows.Value("Right:", SurfaceText(Room.RightWall()));
    rows.Value("Back:", SurfaceText(Room.BackWall()));
    rows.Value("Ceiling:", SurfaceText(Room.Ceiling()));
    rows.Value("Floor:", SurfaceText(Room.Floor()));
  }
  rows.Value("Floor is insulated:", Room.InsulatedFloor() ? tr("Yes") : tr("No"));

  rows.Section("Additional loads:");
  rows.Value("Lights:", WithUnit(conv.W_minor(), Room.PowerLight));
  rows.Value("Fans:", WithUnit(conv.W_minor(), Room.PowerEvaporatorFan));
  rows.Value("People:", Fixed(Room.TimePeople / SecondsPerHour, 1, "h/day"));
  rows.Value("Other:", WithUnit(conv.W_minor(), Room.PowerMisc));

  rows.Section("Defrost:");
  // Any type other than electric is listed as natural, and the heater power row is then left out.
  if (Room.DefrostType == TDefrostType::dtElectric) {
    rows.Value("Defrost type:", tr("Electric"));
    rows.Value("Power:", WithUnit(conv.W_minor(), Room.PowerDefrostHeater));
  } else {
    rows.Value("Defrost type:", tr("Natural"));
  }
  rows.Value("Defrosts per day:", Fixed(Room.NumDefrosts, 1));
  // Seconds become whole minutes, shown as a bare number: 1800 gives 30.
  rows.Value("Defrosts time:", Fixed(Room.TimeDefrost / SecondsPerMinute, 0));
  return rows.Take();
}

TRoomGridRows LoadDetailsRows(TColdRoom& Room) {
  // Must come before the Q_ getters below, so that they give the loads of the current inputs. This
  // is also why the room is taken by non-const reference.
  Room.RequiredCoolingCapacity();
  TNumericValueHandler& qe = GetStandardConverters().Qe();
  const std::string indent = "    ";
  TRowBuilder rows;
  rows.Value("Transmission:", WithUnit(qe, Room.Q_trans()));
  rows.Value("Infiltration:", WithUnit(qe, Room.Q_air()));
  rows.Value("Ice on evaporator:", WithUnit(qe, Room.Q_ice()));
  rows.Value("Goods total:", WithUnit(qe, Room.Q_goods()));
  // The indent is added after translation, so the lookup still uses the plain caption. The two
  // indented rows break down the goods total above them and are not further loads.
  rows.RawValue(indent + tr("Goods, cooling:"), WithUnit(qe, Room.Q_goods_cool()));
  rows.RawValue(indent + tr("Goods, respiration:"), WithUnit(qe, Room.Q_goods_resp()));
  rows.Value("Light:", WithUnit(qe, Room.Q_light()));
  rows.Value("People:", WithUnit(qe, Room.Q_people()));
  rows.Value("Fans:", WithUnit(qe, Room.Q_fan()));
  rows.Value("Other:", WithUnit(qe, Room.Q_misc()));
  rows.Value("Defrost:", WithUnit(qe, Room.Q_defrost()));
  rows.Value("Total:", WithUnit(qe, Room.Q_total()), true);
  return rows.Take();
}

TEvapConditionLines EvaporatorConditionLines(const TCommercialColdRoom& ColdRoom, const TOperatingConditions& OpCond) {
  const TColdRoom& room = ColdRoom.ColdRoom();
  const double qe = ColdRoom.ValidSelection ? OpCond.OneStage().Capacity : ColdRoom.SearchQe;
  const double te = OpCond.EvapOpCond().Te();
  const double tMid = MeanEvaporatingTemperature(OpCond, te);
  // Both temperatures are absolute, so 275.15 K in the room and a mean of 267.15 K give 8 K. An
  // undefined mean must not enter the subtraction, or the result would no longer be recognised as
  // undefined.
  const double dtm = IsDefined(tMid) ? room.T_room - tMid : UndefinedValue;
  using U = TUnitController;
  // The indices follow the order of EvapConditionCaptions; a new line needs its caption at the
  // same place. The difference uses its own unit family because a temperature scale's zero offset
  // must not be applied to it: 8 K is a difference of 8 °C, not -265.15 °C.
  return {Line(0, &U::CoolingCapacityUnit, 3, qe),
          Line(1, &U::TemperatureUnit, 1, te),
          Line(2, &U::TemperatureUnit, 1, room.T_room),
          Line(3, &U::TemperatureDifferenceUnit, 1, dtm),
          Line(4, &U::MinorPowerUnit, 2, room.PowerEvaporatorFan),
          Line(5, &U::MinorPowerUnit, 2, room.PowerDefrostHeater)};
}

// Removes one colon at most, and only as the last character; an empty caption comes back
// unchanged.
std::string WithoutColon(const std::string& Caption) {
  if (!Caption.empty() && Caption.back() == ':')
    return Caption.substr(0, Caption.size() - 1);
  return Caption;
}

std::unique_ptr<TAdvSGBand> RoomGridBand(const std::string& Header, const TResultTable& Table) {
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = Header;
  SetResultTableOfBand(*band, Table);
  return band;
}

void AddColdRoomDetailsBands(TBaseReportBandList& BandList, const TEvapConditionLines& Lines,
                             const TResultTable& LoadTable, const TResultTable& RoomTable) {
  auto conditions = std::make_unique<TColumnBand>();
  conditions->Header = WithoutColon(tr(EvapCondCaption));
  for (const TEvapConditionLine& line : Lines)
    AddColumnValue(conditions->LeftColumn(), line.Caption, line.Value, line.Unit);
  // The lines have to be added before this move, because the pointer is null afterwards. The order
  // of the three calls is the order of the bands in the list.
  BandList.push_back(std::move(conditions));
  BandList.push_back(RoomGridBand(tr(LoadDetailsCaption), LoadTable));
  BandList.push_back(RoomGridBand(tr(RoomDetailsCaption), RoomTable));
}

} // namespace fp
