#pragma once
// The program's two looks: its own style "Varnolt" and the desktop's style. Which one a start
// sets from the style the user chose last time, and which one the program puts back before its
// windows go when the user switched during the run. The rules read names only, so they are
// tested without any window; the style manager behind them switches the real look.

#include <string>
#include <vector>

namespace fp {

// The look of the program's windows as a set of named styles, one of them active.
class IStyleManager {
public:
  virtual ~IStyleManager() = default;
  // The names of every style that can be set, sorted.
  virtual std::vector<std::string> StyleNames() const = 0;
  virtual std::string ActiveStyleName() const = 0;
  // The name of the desktop's own look, the one active before the program set any.
  virtual std::string SystemStyleName() const = 0;
  // Switches to the style of that name; false, with the active style unchanged, when it cannot
  // be set. With ReportFailure the user is told why (through the user-interaction service).
  virtual bool TrySetStyle(const std::string& Name, bool ReportFailure) = 0;
  // Adds a look under Name: the program's widget style drawn with the style sheet Sheet, listed
  // and set like the others from then on (for the run only). False when this manager takes no
  // style sheets or the name is taken.
  virtual bool AddStyleSheet(const std::string& /*Name*/, const std::string& /*Sheet*/) { return false; }
};

// What the session keeps of the style: the name chosen last ("DefaultStyle") and whether the
// user chose one during this run.
class IStyleSettings {
public:
  virtual ~IStyleSettings() = default;
  virtual std::string DefaultStyle() const = 0;
  virtual void SetDefaultStyle(const std::string& Value) = 0;
  virtual bool StyleChanged() const = 0;
  virtual void SetStyleChanged(bool Value) = 0;
};

// Whether two style names are one style (letter case is not part of a style's name).
bool SameStyleName(const std::string& A, const std::string& B);

// The start: the desktop's style stays when the stored choice names it; any other name, also an
// unknown or an empty one, sets "Varnolt" (a failure is reported and leaves the active style),
// and the stored choice becomes the style then active. Answers the name of the style active
// afterwards, the start style the end compares with.
std::string ApplyStartStyle(IStyleManager& Styles, IStyleSettings& Settings);

// The end, before the windows go: when the user switched styles during the run and the
// desktop's style is active, "Varnolt" is set again (the stored choice stays as the user left
// it, so the next start applies it). Answers whether a style was set.
bool RestoreStyleAtExit(IStyleManager& Styles, const IStyleSettings& Settings, const std::string& StartStyleName);

} // namespace fp
