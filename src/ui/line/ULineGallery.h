#pragma once
// The review copies of the line screens, registered with the screen gallery by the gallery tool.

namespace fp {

// "line-frames": the selection criteria, product families, candidate grid and code numbers of a
// filter drier in an R134a liquid line, from the sample databases of the program folder.
void RegisterLineGalleryScreens();

} // namespace fp
