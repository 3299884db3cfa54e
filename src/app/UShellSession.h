#pragma once
// What the main window and the style dialog keep in the session: the folder the file dialogs
// start in, the recent-projects list's ini file, whether settings can be written at all, the
// default author, the latest operating conditions and the chosen style. The running program
// reaches the process-wide session through TShellSession; tests give the window one of their own.

#include <string>

#include "app/UStyleChoice.h"

namespace fp {

class TOperatingConditions;

class IShellSession : public IStyleSettings {
public:
  // The folder the open and save dialogs start in.
  virtual std::string CurrentFileDir() const = 0;
  // Takes the folder of FileName.
  virtual void SetCurrentFileDir(const std::string& FileName) = 0;
  // The ini file of the recent-projects list.
  virtual std::string ReopenFile() const = 0;
  // False in the limited mode of a settings folder that cannot be written.
  virtual bool SettingsFolderWritable() const = 0;
  virtual std::string DefaultUserName() const = 0;
  virtual void SetDefaultUserName(const std::string& Value) = 0;
  // The conditions new selections of the next run start from.
  virtual void SetLatestOpCond(const TOperatingConditions& Conditions) = 0;
  // Where the user left the window called Window (the form of WindowPlacementText); empty when
  // nothing is kept. A session that keeps nothing (a test's, the gallery's) leaves both alone.
  virtual std::string WindowPlacement(const std::string& Window) const {
    static_cast<void>(Window);
    return {};
  }
  virtual void SetWindowPlacement(const std::string& Window, const std::string& Placement) {
    static_cast<void>(Window);
    static_cast<void>(Placement);
  }
};

// The process-wide session (it must exist while this is used).
class TShellSession final : public IShellSession {
public:
  std::string DefaultStyle() const override;
  void SetDefaultStyle(const std::string& Value) override;
  bool StyleChanged() const override;
  void SetStyleChanged(bool Value) override;
  std::string CurrentFileDir() const override;
  void SetCurrentFileDir(const std::string& FileName) override;
  std::string ReopenFile() const override;
  bool SettingsFolderWritable() const override;
  std::string DefaultUserName() const override;
  void SetDefaultUserName(const std::string& Value) override;
  void SetLatestOpCond(const TOperatingConditions& Conditions) override;
  std::string WindowPlacement(const std::string& Window) const override;
  void SetWindowPlacement(const std::string& Window, const std::string& Placement) override;
};

} // namespace fp
