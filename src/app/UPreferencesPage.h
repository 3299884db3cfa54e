#pragma once
// The pages of the preferences dialog and how they plug into it. A page edits some fields of a
// preference set: it is loaded from the current set, checked and stored into a set when the user
// keeps his entries, and shows itself in a widget of its own. The dialog knows pages only through
// this interface; each page lives in one source with its widget and registers a factory here
// (the general and refrigerant-equation pages come with the dialog itself).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fp {

class ISessionIdentity;
class TPreferences;
class TRefrigWrapperList;
class TSessionPreferences;
class TUnitController;

// Where a page stands among the pages; loading, checking and storing follow this order too.
enum TPreferencesPageOrder {
  ppoGeneral = 0,
  ppoOperatingConditions = 10,
  ppoValvesAndLineComponents = 20,
  ppoCompressorsAndCondensingUnits = 30,
  ppoRefrigerantEquations = 40,
};

// Why a page's entries cannot be stored: the message, and the control that gets the focus (its
// object name) so that the user can correct it; the dialog shows that control's page first.
struct TPreferencesCheckFailure {
  std::string Message;
  std::string FocusControl;
  bool SelectText = false;
};

// What pages may use: the session's preference sets and refrigerants, the display units, the
// program folder, the property service and who the user is. None is owned.
struct TPreferencesPageContext {
  TSessionPreferences* Session = nullptr;
  TUnitController* Units = nullptr;  // nullptr: the edits show SI values without units
  std::string ProgramFolder;
  TRefrigWrapperList* Service = nullptr;  // nullptr: the process-wide one
  // The user and country that decide which product families are offered; nullptr: no login,
  // the global country.
  const ISessionIdentity* Identity = nullptr;
};

class TPreferencesPage {
public:
  virtual ~TPreferencesPage() = default;

  virtual int Order() const = 0;
  // The caption of the page in the dialog's page control (translated).
  virtual std::string Caption() const = 0;
  // Set -> page.
  virtual void LoadPreferences(const TPreferences& Set) = 0;
  // The page's checks before anything is stored; none by default.
  virtual std::optional<TPreferencesCheckFailure> CheckPreferences() const { return std::nullopt; }
  // Page -> set. Also used on a copy to learn whether the page differs from the set, so it must
  // do nothing but write fields.
  virtual void SavePreferences(TPreferences& Set) const = 0;
  // The set was stored for good (added, overwritten or applied): what reaches beyond the set.
  virtual void PreferencesStored(TPreferences& Set) {}
  // The page's widget (owned by Parent), made once by the dialog; it shows the page's values and
  // writes the user's entries into the page.
  virtual QWidget* CreateView(QWidget* Parent) = 0;

  // Told when the page's values changed from inside (loading, a rule that corrected an entry):
  // the view shows them again.
  std::function<void()> OnChanged;

protected:
  void Changed() const {
    if (OnChanged)
      OnChanged();
  }
};

using TPreferencesPageFactory = std::function<std::unique_ptr<TPreferencesPage>(const TPreferencesPageContext&)>;

// Registers the factory of the page at Order (start-up, once per page source); a factory
// registered again at the same Order replaces the earlier one. The page it makes must answer
// that Order.
void RegisterPreferencesPage(int Order, TPreferencesPageFactory Factory);
// The registered pages' factories, by order.
std::vector<TPreferencesPageFactory> RegisteredPreferencesPages();

// The two checks of the dialog, in the order they run: the turbulent Reynolds number must lie
// above the laminar one, and the upper capacity limit above the lower one. Each answers the
// failure with FocusControl as the control to correct.
std::optional<TPreferencesCheckFailure> CheckReynoldsNumbers(double ReLaminar, double ReTurbulent,
                                                             const std::string& FocusControl);
std::optional<TPreferencesCheckFailure> CheckCapacityLimits(double LowerLimit, double UpperLimit,
                                                            const std::string& FocusControl);

} // namespace fp
