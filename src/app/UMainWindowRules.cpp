#include "app/UMainWindowRules.h"

#include <filesystem>
#include <system_error>

#include "properties/UText.h"

namespace fp {

namespace fs = std::filesystem;

std::optional<std::string> CommandLineProjectFile(const std::vector<std::string>& Arguments,
                                                  std::string_view DefaultExt) {
  if (Arguments.empty() || Arguments.front().empty())
    return std::nullopt;
  const std::string& argument = Arguments.front();
  std::error_code ec;
  if (!fs::is_regular_file(argument, ec))
    return std::nullopt;
  const fs::path full = fs::absolute(argument, ec);
  if (ec)
    return std::nullopt;
  if (!SameText(full.extension().string(), "." + std::string(DefaultExt)))
    return std::nullopt;
  return argument;
}

std::string MainWindowCaption(const std::string& FileName) {
  return std::string(ProgramCaption) + " - " + fs::path(FileName).filename().string();
}

TProjectViewState ProjectViewState(int TabCount, bool NewTabActive, TProjectView View) {
  TProjectViewState state;
  if (TabCount < 2)
    return state;
  state.ViewCommandsEnabled = true;
  state.ReportVisible = View != TProjectView::pvSelections;
  state.TabsVisible = !state.ReportVisible;
  if (state.ReportVisible)
    state.CheckedView = View;
  else if (!NewTabActive)
    state.CheckedView = TProjectView::pvSelections;
  state.CopyCommandsEnabled = state.TabsVisible && !NewTabActive;
  return state;
}

bool TReportMarkLimit::Keep(bool Marked) {
  if (!Marked)
    return false;
  ++FMarked;
  return FMarked <= FLimit;
}

} // namespace fp
