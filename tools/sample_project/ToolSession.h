#pragma once
// The folders of a tool that starts the program's session without a window, on the program folder
// Program: a user's folders under Settings (which receive that session's files), the application's
// runtime folder with them, and Qt's offscreen platform. Called before the application object is
// made, which reads both from the environment.

#include <QByteArray>

#include <filesystem>
#include <string>

#include "app/CFrostplannerProgram.h"
#include "properties/UFileUtilities.h"

namespace fp::tools {

inline TFolderEnvironment PrepareToolSession(const std::filesystem::path& Settings, const std::string& Program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(Settings / "runtime", ec);
  fs::permissions(Settings / "runtime", fs::perms::owner_all, ec);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_RUNTIME_DIR", (Settings / "runtime").string().c_str());
  TFolderEnvironment folders;
  folders.Home = Settings.string();
  folders.ConfigHome = (Settings / "config").string();
  folders.DataHome = (Settings / "data").string();
  folders.DocumentsDir = (Settings / "documents").string();
  SetProgramFolder(Program);
  folders.ProgramDir = GetProgramFolder();
  return folders;
}

} // namespace fp::tools
