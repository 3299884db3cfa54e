#pragma once
// What the selections need to know of the running session: the default selection values and
// reducer preferences of the current preference set, which products the user may be offered,
// who the user is and where, the program's build and the master refrigerant list. The session
// fills it at start-up; test programs install a fake. Selections never reach the session itself.

#include <string>

namespace fp {

class TCCCompressorFilter;
class TCCCondensingUnitFilter;
class TDefaultSelectionValues;
class TInfoCode;
class TVarnoltRefrigerantList;

class ISelectionContext {
public:
  virtual ~ISelectionContext() = default;

  // ---- the current preference set ----
  // The default criterion, velocity and saturation-temperature drop per line type and function,
  // passed to every placement and re-selection of a line component.
  virtual const TDefaultSelectionValues& DefaultSelectionValues() const = 0;
  virtual bool AutoExternalReducerExpander() const = 0;
  virtual bool AutoInternalReducerExpander() const = 0;
  virtual int NumModelsToShow() const = 0;
  virtual bool ShowAll() const = 0;
  // Keep compressor candidates that carry warnings.
  virtual bool IncludeCCWithWarnings() const = 0;
  // The compressor and condensing-unit filters; a new compressor selection starts from a copy.
  virtual const TCCCompressorFilter& CompressorFilter() const = 0;
  virtual const TCCCondensingUnitFilter& CondensingUnitFilter() const = 0;

  // ---- product access ----
  // Whether a product with that info code may be offered (status, access level, region).
  virtual bool ValidInfoCode(const TInfoCode& ACode) const = 0;
  // True when the pair equals the session's user name and password, letter case ignored.
  virtual bool ValidProductPassword(const std::string& UserName, const std::string& Password) const = 0;
  virtual std::string UserName() const = 0;
  virtual std::string Password() const = 0;

  // ---- where and what ----
  // The user chose the global country: no regional restriction.
  virtual bool CountryGlobal() const = 0;
  // Two-letter code of the selected country.
  virtual std::string CountryCode() const = 0;
  // The running program's build version, four numbers joined by points.
  virtual std::string BuildVersionStr() const = 0;
  // The default author of new projects.
  virtual std::string DefaultUserName() const = 0;
  virtual const TVarnoltRefrigerantList& MasterRefrigerantList() const = 0;
};

// The installed context; raises EFrostplannerError when none is installed (start-up has not
// run), so that a selection never guesses preferences.
ISelectionContext& SelectionContext();
bool HasSelectionContext();
// Installs the context (not owned; it must live until it is uninstalled). nullptr uninstalls.
void InstallSelectionContext(ISelectionContext* AContext);

// Installs a context for the lifetime of the guard and puts the previous one back afterwards.
class TScopedSelectionContext {
public:
  explicit TScopedSelectionContext(ISelectionContext& AContext);
  ~TScopedSelectionContext();
  TScopedSelectionContext(const TScopedSelectionContext&) = delete;
  TScopedSelectionContext& operator=(const TScopedSelectionContext&) = delete;

private:
  ISelectionContext* FPrevious;
};

} // namespace fp
