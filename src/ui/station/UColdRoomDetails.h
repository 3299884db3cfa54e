#pragma once
// What the cold-room details page shows, without widgets: every input of the room's heat-load
// model as grid rows (in the engineer's units), the calculated loads by source with their bold
// total, the evaporator conditions that follow from the load, and the page's three report bands.
// The page computes no load itself: the room's model recomputes and these functions format.
// Values with a unit go through the standard converters, which must exist.

#include <array>
#include <string>

#include "properties/UTranslate.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"
#include "ui/station/URoomGridRows.h"

namespace fp {

class TColdRoom;
class TCommercialColdRoom;
class TOperatingConditions;

// Every input of the load calculation, in sections: room conditions, dimensions, the first goods
// entry, air exchange, heat transfer (standard or custom panels), additional loads, defrost.
TRoomGridRows RoomDetailsRows(const TColdRoom& Room);
// Recomputes the room's loads (RequiredCoolingCapacity), then one row per load in the
// cooling-capacity unit, ending with the bold "Total:". A load without a number shows "-".
TRoomGridRows LoadDetailsRows(TColdRoom& Room);

// One caption/value/unit line of the evaporator conditions.
struct TEvapConditionLine {
  std::string Caption;
  std::string Value;
  std::string Unit;
};
inline constexpr int EvapConditionCount = 6;
using TEvapConditionLines = std::array<TEvapConditionLine, EvapConditionCount>;
// Their captions, untranslated, in the order of the lines.
inline constexpr std::array<const char*, EvapConditionCount> EvapConditionCaptions{
    trNoop("Cooling capacity:"),    trNoop("Dew point temperature:"),  trNoop("Air inlet temperature:"), trNoop("Mean temperature difference:"),
    trNoop("Estimated fan power:"), trNoop("Estimated defrost power:")};

// The six evaporator conditions: cooling capacity (the unit's, from OpCond's one-stage capacity,
// when the room has a valid condensing unit, else the room's required SearchQe), dew point
// temperature (OpCond's evaporating temperature), air inlet temperature (the room's), mean
// temperature difference (room temperature minus the refrigerant's mean evaporating temperature
// at that dew point; "-" when the refrigerant gives none), estimated fan and defrost power.
TEvapConditionLines EvaporatorConditionLines(const TCommercialColdRoom& ColdRoom, const TOperatingConditions& OpCond);

// The captions of the page's labels.
inline constexpr const char* EvapCondCaption = trNoop("Evaporator conditions:");
inline constexpr const char* LoadDetailsCaption = trNoop("Calculated cold room load:");
inline constexpr const char* RoomDetailsCaption = trNoop("Cold room details:");

// A caption without its trailing colon.
std::string WithoutColon(const std::string& Caption);

// The evaporator conditions as a column band (header without colon), then the load and the room
// grids as table bands (not transposed, no fixed rows or columns, no selected row). The tables
// are not copied: they must outlive the bands.
void AddColdRoomDetailsBands(TBaseReportBandList& BandList, const TEvapConditionLines& Lines,
                             const TResultTable& LoadTable, const TResultTable& RoomTable);
// A table band over all of Table with Header, set up as the cold-room pages print their grids.
std::unique_ptr<TAdvSGBand> RoomGridBand(const std::string& Header, const TResultTable& Table);

} // namespace fp
