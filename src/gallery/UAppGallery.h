#pragma once
// The review copies of the application shell's dialogs: the unit-set dialog, the rating-condition
// dialogs, the preferences dialog on each of its pages, the name prompt, the style dialog and the
// main window's new-selection page with its recent projects, filled from small sample settings
// and the sample catalogues.

namespace fp {

// Registers the shell's gallery screens.
void RegisterAppGalleryScreens();
// The evaporator valve-station wizard's steps: "evaporator-station-wizard-1" to "-3", each opened at
// its step, and "evaporator-station-wizard-stepped", opened at the first and gone on to the last.
void RegisterEvapStationWizardGallery();
// The cold-room value wizard's steps ("cold-room-value-wizard-1" to "-3") and its mass-from-volume
// dialog ("cold-room-mass-from-volume").
void RegisterColdRoomValueWizardGallery();
// The cold-room wizard's steps: "cold-room-wizard-1" to "-4".
void RegisterColdRoomWizardGallery();

} // namespace fp
