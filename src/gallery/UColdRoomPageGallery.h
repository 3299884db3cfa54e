#pragma once
// The review copies of the cold-room page, registered with the screen gallery by the gallery
// tool.
namespace fp {
// "cold-room-summary": the summary of a 4 kW chill room (-10/45 degC, R404A, DIN-EN soldered)
// whose bare unit comes from the first range; "cold-room-no-unit": the same room searched only in
// a range without a fitting unit. Both read the sample databases of the program folder.
void RegisterColdRoomPageGalleryScreens();
} // namespace fp
