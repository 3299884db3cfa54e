/*
 * Connects the main window's service table to the process-wide session, the preference sets, the
 * catalogues and the units. FillProgramMenuServices stores pointers and callbacks in the table;
 * most callbacks look the session up when they are called, so they report its state at that
 * moment. The new-selection session does the same behind an interface, and a restart goes through
 * the replaceable desktop launcher.
 */
#include "app/UProgramNewSelection.h"

#include <QCoreApplication>
#include <QStringList>

#include "app/DLanguageAndCountry.h"
#include "app/MFrostplanner.h"
#include "app/UDesktopLauncher.h"
#include "app/UDialogParts.h"
#include "catalogue/CPerformanceDB.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "compressors/CCCPerformanceDB.h"
#include "session/CPreferences.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "session/USessionPlugIns.h"
#include "selections/USelectionContext.h"
#include "ui/foundation/DMMainDataModule.h"

namespace fp {

namespace {

// Keeps only a reference to the preferences, so these must outlive it; the rest is fetched from
// the process-wide objects on each call.
class TProgramNewSelectionSession final : public INewSelectionSession {
public:
  explicit TProgramNewSelectionSession(TSessionPreferences& Preferences) : FPreferences(Preferences) {}
  // A current preference set must exist before this is called, as the pointer is dereferenced;
  // LatestOpCond below has the same precondition.
  const TPreferences& CurrentPreferences() const override { return *FPreferences.CurrentPreferences(); }
  TOperatingConditions& LatestOpCond() override { return *Session::get().LatestOpCond(); }
  TLineType LatestLineType() const override { return Session::get().LatestLineType(); }
  bool CompressorsAvailable() const override {
    // The products are read first: a database that fails then is no longer offered.
    return GetCCPerformanceDB().CompressorsLoaded() && Session::get().HasCompressors();
  }
  void AlignCompressorRefrigerants() override {
    GetCCPerformanceDB().AlignWithMaster(SelectionContext().MasterRefrigerantList(), false);
  }

private:
  TSessionPreferences& FPreferences;
};

} // namespace

std::unique_ptr<INewSelectionSession> CreateProgramNewSelectionSession(TSessionPreferences& Preferences) {
  return std::make_unique<TProgramNewSelectionSession>(Preferences);
}

// Services keeps the addresses of Preferences and NewSelectionSession, and its callbacks capture
// Preferences and Languages by reference, so these must live as long as the callbacks can be
// called.
void FillProgramMenuServices(TFrostplannerServices& Services, TSessionPreferences& Preferences,
                             INewSelectionSession& NewSelectionSession, ISessionLanguages& Languages) {
  TSessionHandler& session = Session::get();
  Services.NewSelectionSession = &NewSelectionSession;
  Services.Preferences = &Preferences;
  Services.Units = &MainDataModule().MainUnitController();
  Services.UnitSets = &MainDataModule().UnitConvSetList();
  Services.OverviewColumns.Get = [](int Index) { return Session::get().GetOpCondOverviewColOrder(Index); };
  Services.OverviewColumns.Set = [](int Index, int Kind) { Session::get().SetOpCondOverviewColOrder(Index, Kind); };
  // Variant is passed on by reference, so the family list can change the caller's value; on the
  // early false it stays untouched.
  Services.HasLineComponents = [&Preferences](TACComponentSelectionType Type, int& Variant) {
    const TPreferences* current = Preferences.CurrentPreferences();
    // A type at or beyond NumGroups has no group in the list, so it is answered with false before
    // it can serve as an index.
    if (current == nullptr || !current->FACSelectedFamiliesList ||
        static_cast<int>(Type) >= TACSelectedFamiliesList::NumGroups)
      return false;
    return current->FACSelectedFamiliesList->HasComponents(
        static_cast<int>(Type), Variant, current, GetPerformanceDB(),
        [](const TInfoCode& Code) { return SelectionContext().ValidInfoCode(Code); });
  };
  // Unlike the callbacks, these flags are read once, here; a database that becomes unavailable
  // later does not change them.
  Services.ProductPagesAvailable = {session.HasCompressors(), session.HasElectronicControls(),
                                    session.HasHeatExchangers(), session.HasIndustrialApplications(),
                                    session.HasCommercialApplications()};
  Services.Commands.DisplayVersion = [] { return Session::get().DisplayVersionStr(); };
  Services.Commands.DatabaseVersion = [] { return Session::get().DBVersionStr(); };
  TLanguageChangeHooks& language = Services.Commands.Language;
  language.ShowDialog = [&Languages, &Preferences] {
    TSessionHandler& s = Session::get();
    TLanguageAndCountrySettings settings = ReadLanguageAndCountry(s, Languages.CountryNames());
    // Country and grid flag are copied before the dialog, because GetLanguageAndCountry overwrites
    // settings and the comparison below needs the old values.
    const std::string country = settings.SelectedCountry;
    const bool global = settings.CountryGlobal;
    TLanguageAndCountryDlg dialog;
    dialog.SetLanguageAndCountry(settings);
    // Cancelling leaves before anything is written to the session.
    if (RunModal(dialog) != QDialog::Accepted)
      return false;
    dialog.GetLanguageAndCountry(settings);
    WriteLanguageAndCountry(settings, s);
    // The first start gave the preference sets the supply of the country's grid; a country chosen
    // later leaves the sets, which are the user's, as they are unless he agrees.
    if (!SameText(country, settings.SelectedCountry) || global != settings.CountryGlobal)
      Preferences.OfferGridSupply(tr(settings.SelectedCountry), tr("User, Language and Country"));
    // True means the dialog was accepted, even when the user changed nothing in it.
    return true;
  };
  language.SelectedLanguage = [] { return Session::get().SelectedLanguageStr(); };
  language.DefaultUserName = [] { return Session::get().DefaultUserName(); };
  language.SaveSessionFile = [] { Session::get().SaveSessionFile(); };
  language.StartProgram = StartProgramInstance;
}

bool StartProgramInstance(const std::vector<std::string>& Arguments) {
  // Each argument stays an entry of its own instead of being joined into one command line.
  QStringList arguments;
  for (const std::string& argument : Arguments)
    arguments << QString::fromStdString(argument);
  // Through the one launcher of the program, which tests replace so that nothing is started.
  return DesktopLauncher().StartDetached(QCoreApplication::applicationFilePath(), arguments);
}

} // namespace fp
