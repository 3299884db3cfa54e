#pragma once
// Where the save dialog of an export or of the report's PDF starts: in the folder of the project
// the engineer works on, with the project's name, so that a report lands beside its project and
// is named after it unless the engineer says otherwise.

#include <string>

namespace fp {

// The full name the dialog proposes for a file ending in Suffix ("pdf", without the point).
// The folder is that of ProjectFile when it has one, else ProjectsFolder (a project never saved);
// the name is that of the saved ProjectFile without its extension, else ProjectName, else the
// default name ProjectFile carries ("Untitled"), made fit to be a file name.
std::string ExportStartFile(const std::string& ProjectFile, const std::string& ProjectName,
                            const std::string& ProjectsFolder, const std::string& Suffix);

} // namespace fp
