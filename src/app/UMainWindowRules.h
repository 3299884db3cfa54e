#pragma once
// The rules of the main window that need no window: which command-line argument is a project to
// open, the window caption, what the project's views show and offer with a given set of tabs,
// and how many selections of a loaded project stay in the report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// The extension of project files (without the point) and the program's name in captions.
inline constexpr std::string_view ProjectFileExtension = "fqprj";
inline constexpr std::string_view ProgramCaption = "Frostplanner2";
// After loading, at most this many selections stay marked for the report.
inline constexpr int MaxReportSelectionsAfterLoading = 10;

// Argument 1 as it was given, when it is meant as a project to open; none when there is no
// argument or it is one of the program's switches ("/wait", "/uninstall", "/lang"). Whether the
// file can be opened is OpenProjectProblem's to say: a name the user gave is never ignored
// without a word.
std::optional<std::string> CommandLineProjectFile(const std::vector<std::string>& Arguments);

// Why FileName cannot be opened as a project before it is read, in the user's language: it does
// not exist, it is a folder, a pipe, socket or device (judged without opening it, which could
// wait for good), or its extension is not "." + DefaultExt (letter case ignored).
// None when it may be read.
std::optional<std::string> OpenProjectProblem(const std::string& FileName,
                                              std::string_view DefaultExt = ProjectFileExtension);

// The captions of one menu (or of the menu bar) with an accelerator each: "&" before a letter or
// digit that no other caption of the menu has (letter case ignored), the first letter of a word
// preferred, else the first free one. A caption that already has one keeps it ("&&" is a plain
// ampersand, not one); a separator (empty caption) or a caption without a free character gets
// none.
std::vector<std::string> WithAccelerators(const std::vector<std::string>& Captions);

// "Frostplanner2 - " followed by the file name without its folder.
std::string MainWindowCaption(const std::string& FileName);

// The three views of a project.
enum class TProjectView { pvSelections, pvReport, pvBillOfMaterials };

// What the window shows and offers.
struct TProjectViewState {
  // The selection tabs; without selections the new-selection page stands on the window itself.
  bool TabsVisible = false;
  bool ReportVisible = false;
  // Selections, Report and Bill of Materials can be chosen.
  bool ViewCommandsEnabled = false;
  // The view whose button is down; none when only "New" remains or "New" is the active tab in
  // the selections view.
  std::optional<TProjectView> CheckedView;
  // Copy Selection and Screen Dump act on the active selection tab.
  bool CopyCommandsEnabled = false;
  bool operator==(const TProjectViewState&) const = default;
};

// TabCount counts every tab including "New"; NewTabActive tells whether "New" is the active one.
TProjectViewState ProjectViewState(int TabCount, bool NewTabActive, TProjectView View);

// Counts the selections marked for the report in project order: the first Limit marks stay,
// every later one is cleared.
class TReportMarkLimit {
public:
  explicit TReportMarkLimit(int Limit = MaxReportSelectionsAfterLoading) : FLimit(Limit) {}
  // Whether a selection marked as Marked stays marked.
  bool Keep(bool Marked);

private:
  int FLimit;
  int FMarked = 0;
};

} // namespace fp
