#pragma once
// Where the save dialog of an export or of the report's PDF starts: in the folder of the project
// the engineer works on, with the project's name, so that a report lands beside its project and
// is named after it unless the engineer says otherwise.

#include <functional>
#include <string>

namespace fp {

// The full name the dialog proposes for a file ending in Suffix ("pdf", without the point).
// The folder is that of ProjectFile when it has one, else ProjectsFolder (a project never saved);
// the name is that of the saved ProjectFile without its extension, else ProjectName, else the
// default name ProjectFile carries ("Untitled"), made fit to be a file name.
std::string ExportStartFile(const std::string& ProjectFile, const std::string& ProjectName,
                            const std::string& ProjectsFolder, const std::string& Suffix);

// Where exports of screens that know no project of their own (result grids, charts, the
// refrigerant table) start: the main window names its source once, the report screen, which knows
// the project's file and the name typed for it.
void SetExportStartSource(std::function<std::string(const std::string& Suffix)> Source);

// The source's start for Suffix; empty while none is named, so a dialog then opens where the
// desktop puts it.
std::string CurrentExportStartFile(const std::string& Suffix);

} // namespace fp
