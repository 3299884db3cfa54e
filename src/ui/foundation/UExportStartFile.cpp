/*
 * Builds the full name a save dialog starts from, and keeps one program-wide source function that
 * supplies such a name to callers without a project at hand. Setting a source replaces the former
 * one.
 */
#include "ui/foundation/UExportStartFile.h"

#include <filesystem>

#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fp {

std::string ExportStartFile(const std::string& ProjectFile, const std::string& ProjectName,
                            const std::string& ProjectsFolder, const std::string& Suffix) {
  const std::filesystem::path project(ProjectFile);
  // A project never saved carries the bare default name ("Untitled.fqprj"), no folder.
  const bool saved = !ProjectFile.empty() && project.has_parent_path();
  const std::filesystem::path folder = saved ? project.parent_path() : std::filesystem::path(ProjectsFolder);
  // The stem loses only the last extension: "Plant.v2.fqprj" gives "Plant.v2".
  std::string name = saved ? project.stem().string() : Trim(ProjectName);
  if (name.empty())
    name = project.stem().string();
  name = SafeFileName(name);
  if (name.empty())
    return folder.string();
  // Appended as text, since replacing the extension would turn "Plant.v2" into "Plant.pdf".
  if (!Suffix.empty())
    name += "." + Suffix;
  return (folder / name).string();
}

namespace {

std::function<std::string(const std::string&)>& ExportStartSource() {
  // Built on first use, so it exists however early a caller sets or asks for the source.
  static std::function<std::string(const std::string&)> source;
  return source;
}

} // namespace

void SetExportStartSource(std::function<std::string(const std::string& Suffix)> Source) {
  ExportStartSource() = std::move(Source);
}

std::string CurrentExportStartFile(const std::string& Suffix) {
  return ExportStartSource() ? ExportStartSource()(Suffix) : std::string();
}

} // namespace fp
