#pragma once
// The review copies of the application shell's dialogs: the unit-set dialog, the rating-condition
// dialogs, the preferences dialog and the name prompt, filled from small sample settings.

#include <string>

namespace fp {

// Registers the shell's gallery screens. PicturesFolder holds the rendered pictures (the
// system pictures of the preferences' general page); empty: no pictures.
void RegisterAppGalleryScreens(const std::string& PicturesFolder);

} // namespace fp
