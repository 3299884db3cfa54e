#include "app/UStyleChoice.h"

#include "properties/UText.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {

bool SameStyleName(const std::string& A, const std::string& B) { return SameText(A, B); }

std::string ApplyStartStyle(IStyleManager& Styles, IStyleSettings& Settings) {
  if (!SameStyleName(Settings.DefaultStyle(), Styles.SystemStyleName())) {
    Styles.TrySetStyle(std::string(ProgramStyleName), true);
    Settings.SetDefaultStyle(Styles.ActiveStyleName());
  }
  return Styles.ActiveStyleName();
}

bool RestoreStyleAtExit(IStyleManager& Styles, const IStyleSettings& Settings, const std::string& StartStyleName) {
  if (!Settings.StyleChanged())
    return false;
  const std::string active = Styles.ActiveStyleName();
  // Started in the desktop's style: the program's own style comes back when the desktop's is
  // still the one in use; started in "Varnolt": when another is in use now.
  const bool startedInSystemStyle = SameStyleName(Styles.SystemStyleName(), StartStyleName);
  const bool setProgramStyle =
      startedInSystemStyle ? SameStyleName(active, StartStyleName) : !SameStyleName(active, StartStyleName);
  if (!setProgramStyle)
    return false;
  return Styles.TrySetStyle(std::string(ProgramStyleName), false);
}

} // namespace fp
