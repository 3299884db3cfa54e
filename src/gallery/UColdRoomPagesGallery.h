#pragma once
// The review copies of the cold-room sub-pages, registered with the screen gallery:
// "cold-room-details": the details page of a 6 x 5 x 3.6 m fruit chill room at 2 degC (R404A,
// electric defrost, a valid condensing unit); "room-controller": the controller page of a
// single-phase room; "room-controller-3phase": a 5.5 kW three-phase variant with a warning;
// "room-controller-diagram": the same on its connection diagram.
namespace fp {
void RegisterColdRoomPagesGallery();
} // namespace fp
