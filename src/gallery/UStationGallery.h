#pragma once
// The review copies of the valve-station screens, registered with the screen gallery by the
// gallery tool.
namespace fp {
// "qvz-page": the valve-station page over a six-module station (stop valve, filter, solenoid
// valve, manual opening, motor valve, stop valve) in the liquid line of a 50 kW ammonia plant,
// customised, with two favourites; "qvz-page-details": the same with its performance details
// open; "qvz-favorites": the favourites dialog of that line; "qvz-quick-select" and "qvz-search":
// a new station of that line in the quick list and in the search; "evaporator-station-page": the
// overview of a 50 kW ammonia freezer evaporator's valve station, "evaporator-station-manual" its
// line pages once the engineer chooses by hand, "evaporator-station-chart" its hot-gas defrost chart, "evaporator-station-popup" the pop-up of its first liquid-feed valve,
// "confirm-edit-selections" the edit question. All read the sample databases of the program
// folder.
void RegisterStationGalleryScreens();
} // namespace fp
