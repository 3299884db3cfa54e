#pragma once
// What the cold-room controller page shows, without widgets: the radio button of each controller
// variant, the variant's short and long characteristics as grid rows, the connection diagram
// that belongs to it, the warning line, the report band and the bill-of-materials line. The
// single-phase controller is the "Vantor 101", the four three-phase variants are the
// "Vantor 103"; "Tessaro 221" is the temperature sensor both come with.

#include <array>
#include <string>
#include <string_view>

#include "selections/CRoomControllerSelection.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UResultTable.h"
#include "ui/station/URoomGridRows.h"

namespace fp {

inline constexpr int RoomControllerVersionCount = 5;

// The ordering codes: one per variant, in the order of TRoomControllerVersion, and the sensor's.
struct TRoomControllerCodes {
  static constexpr std::array<std::string_view, RoomControllerVersionCount> Controller{
      "087R-1010", "087R-1031", "087R-1032", "087R-1033", "087R-1034"};
  static constexpr std::string_view Sensor = "087R-2210";
};

// The radio button (0 = single phase, 1..4 the three-phase variants) of a version, and back.
int RadioIndexOf(TRoomControllerVersion Version);
TRoomControllerVersion VersionOfRadio(int Index);
// The radio buttons' captions, in radio order.
std::array<std::string, RoomControllerVersionCount> RadioCaptions();

bool SinglePhase(TRoomControllerVersion Version);
// "Vantor 101" or "Vantor 103".
std::string ControllerModel(TRoomControllerVersion Version);
std::string ControllerCode(TRoomControllerVersion Version);

// The short characteristics (10 rows single phase, 8 three phase; no sections) and the long
// technical characteristics in sections. Temperatures and temperature differences read in the
// units of Units ("23.0 to 122.0 °F", "0.2 °F"; "-5.0 to 50.0 °C", "0.1 K").
TRoomGridRows ShortControllerRows(TRoomControllerVersion Version, const TStandardConverters& Units);
TRoomGridRows LongControllerRows(TRoomControllerVersion Version, const TStandardConverters& Units);

enum class TConnectionDiagram { cdOnePhase, cd3PhaseLow, cd3PhaseHigh };
// Single phase; the 3 kW variants; the 5.5 kW variants.
TConnectionDiagram DiagramOf(TRoomControllerVersion Version);

// Empty without warnings, else "Warning: " and the warnings joined by the list's delimiter.
std::string WarningText(const TStringList& Warnings);

// "Cold Room Controller Vantor 101" / "... Vantor 103".
std::string ControllerReportHeader(TRoomControllerVersion Version);
// One table band over all of LongTable (which must outlive it).
void AddControllerBand(TBaseReportBandList& BandList, TRoomControllerVersion Version, const TResultTable& LongTable);
// One line: "Cold room controller: " and the model, the variant's code, no type code, no price.
void AddControllerBOM(TBomList& AList, TRoomControllerVersion Version);

} // namespace fp
