#include "app/CFrostplannerProgram.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <clocale>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CQtStyleManager.h"
#include "app/DChangeStyle.h"
#include "app/DDebugOptions.h"
#include "app/DSplashScreen.h"
#include "app/MFrostplanner.h"
#include "app/UAppUserInteraction.h"
#include "app/UProgramInfo.h"
#include "app/UQtTranslation.h"
#include "app/USessionDialogs.h"
#include "app/UPreferencePages.h"
#include "app/UProgramNewSelection.h"
#include "app/UShellSession.h"
#include "app/UStyleChoice.h"
#include "app/UToolTipPause.h"
#include "catalogue/CELDatabase.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerProject.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CIniFile.h"
#include "session/CLanguageCountry.h"
#include "session/CPreferences.h"
#include "session/CSessionHandler.h"
#include "session/CSessionLanguages.h"
#include "properties/CVarnoltRefrigerant.h"
#include "session/CSessionPreferences.h"
#include "session/CSessionSelectionContext.h"
#include "session/CStandardConverters.h"
#include "session/CSystemData.h"
#include "ui/compressor/FNewCCComponent.h"
#include "ui/compressor/UCCOpCondPresenter.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CExportChartDlg.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/COpenSaveHandler.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FolderDialog.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UProgramFonts.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "ui/line/FNewComponent.h"
#include "ui/line/FNewELComponent.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/FNewInternalHX.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FNewSafetyValve.h"
#include "ui/line/FNewWaterValve.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/FCommercialColdRoomApplication.h"
#include "ui/station/FIndustrialValveApplication.h"
#include "ui/station/FNewQVZ.h"

namespace fp {

namespace {

// The set of units a user of the United States or Canada chooses at the first start: the
// pre-defined preference sets then take their American values.
constexpr int AmericanUnits = 2;

// The address of the maker's online catalogue, as the program ini names it; empty (the look-up
// stays off) without one or when the ini cannot be read.
std::string ConfiguredCatalogueAddress(const std::string& IniFileName) {
  try {
    return TIniFile(IniFileName).ReadString(OnlineCatalogueSection, OnlineCatalogueKey, "");
  } catch (const EFrostplannerError&) {
    return {};
  }
}

// The session's hooks into the product databases.
TSessionDatabaseHooks DatabaseHooks() {
  TSessionDatabaseHooks hooks;
  // The window needs the families, the languages and what the preference sets copy; the products
  // wait for the first page, list or project that asks for them, after the window is shown, and
  // are linked then. A table that fails then is told then, and no products are offered.
  hooks.LoadPerformanceDB = [](const std::string& FileName, TSQLiteConnectionHandler* Opened) {
    const auto toldLater = [](const std::string& Why) {
      if (Session::exists())
        Session::get().LineComponentDatabaseUnreadable(Why);
    };
    const auto familiesDisagree = [](const std::string& Why) {
      if (Session::exists())
        Session::get().LineComponentFamiliesDisagree(Why);
    };
    if (!TPerformanceDBSQLiteLoader().LoadPerformanceDBOnFirstUse(FileName, Opened, toldLater, familiesDisagree))
      throw ECatalogueLoadError("The line-component database \"" + FileName + "\" does not exist");
  };
  hooks.LinkCatalogue = [] { GetPerformanceDB().LinkProducts(); };
  // The preference sets copy the compressors' rating conditions at the start; the products wait
  // for the first page, list or project that asks for them, after the window is shown. A table
  // that fails then is told as a failure at the start would be.
  hooks.LoadCCPerformanceDB = [](const std::string& FileName, TSQLiteConnectionHandler* Opened) {
    GetCCPerformanceDB().LoadCCPerformanceDBOnFirstUse(FileName, Opened, [](const std::string& Why) {
      if (Session::exists())
        Session::get().CompressorDatabaseUnreadable(Why);
    });
  };
  hooks.LoadSystemData = [](const std::string& FileName, TSQLiteConnectionHandler* Opened) {
    LoadSystemData(FileName, Opened);
  };
  hooks.PrepareEjectorData = [](const std::string& Folder) {
    ModelSettings().EjectorDataFolder = Folder;
    GetPerformanceDB().PrepareEjectorData(true);
  };
  hooks.DescribeQVZ = [] { GetPerformanceDB().WhenProductsRead(DescribeQVZ); };
  hooks.Passwords = {GetACDatabaseKey(), GetCCDatabaseKey()};
  return hooks;
}

} // namespace

// The preference sets over the catalogue that is loaded when they are first needed (the
// session loads the catalogue before it builds the sets; a catalogue read later replaces the
// object the sets would otherwise point to).
class TProgramPreferences final : public ISessionPreferences {
public:
  explicit TProgramPreferences(const TSessionLanguages& Languages) : FLanguages(Languages) {}
  TSessionPreferences& Sets() {
    if (!FSets) {
      TPreferencesEnvironment environment;
      environment.Catalogue = &GetPerformanceDB();
      environment.Compressors = &GetCCPerformanceDB();
      environment.GridSupply = [&languages = FLanguages] {
        const TLanguageCountry* country = languages.SelectedCountry();
        if (country == nullptr || (Session::exists() && Session::get().CountryGlobal()))
          return TPowerSupply::psUndefined;
        return GridSupplyOfCountry(country->CountryISO639Abbreviated, country->RegionCC);
      };
      FSets = std::make_unique<TSessionPreferences>(
          environment, [] { return Session::exists() && Session::get().SelectedUnitSet() == AmericanUnits; });
    }
    return *FSets;
  }
  void CreatePredefinedPreferences() override { Sets().CreatePredefinedPreferences(); }
  void ApplyFirstTimeChoices(int UnitSet, int Scope) override { Sets().ApplyFirstTimeChoices(UnitSet, Scope); }
  std::string DefaultRefrigerant() override { return Sets().DefaultRefrigerant(); }
  void SortOutRefrigerants() override { Sets().SortOutRefrigerants(); }
  void LoadFromSessionFile(TDataStorage& Storage) override { Sets().LoadFromSessionFile(Storage); }
  void SaveToSessionFile(TDataStorage& Storage) override { Sets().SaveToSessionFile(Storage); }

private:
  const TSessionLanguages& FLanguages;
  std::unique_ptr<TSessionPreferences> FSets;
};

// Who the user is and where, for the selections: the session and its selected country.
class TFrostplannerProgram::TIdentity final : public ISessionIdentity {
public:
  explicit TIdentity(const TSessionLanguages& Languages) : FLanguages(Languages) {}
  std::string UserName() const override { return Session::get().UserName(); }
  std::string Password() const override { return Session::get().Password(); }
  std::string DefaultUserName() const override { return Session::get().DefaultUserName(); }
  std::string BuildVersionStr() const override { return Session::get().BuildVersionStr(); }
  bool CountryGlobal() const override { return Session::get().CountryGlobal(); }
  int RegionNumAC() const override {
    const TLanguageCountry* country = FLanguages.SelectedCountry();
    return country != nullptr ? country->RegionNumAC : -1;
  }
  std::string CountryCode() const override {
    const TLanguageCountry* country = FLanguages.SelectedCountry();
    return country != nullptr ? country->CountryISO639Abbreviated : std::string();
  }

private:
  const TSessionLanguages& FLanguages;
};

void RegisterSelectionScreens() {
  // The screens of the selection kinds enter themselves here as they become part of the
  // program; a kind without one is shown on a tab that says so, and its selection is kept.
  const TSelectionFrameFactory compressorPage = [](TFrostplannerSelection&, QWidget* Parent) -> TSelectionFrame* {
    return new TFrameNewCCComponent(&MainDataModule().MainUnitController(), Parent);
  };
  RegisterSelectionFrame(TSelectionKind::skCompressor, compressorPage);
  RegisterSelectionFrame(TSelectionKind::skCondensingUnit, compressorPage);
  // Screens are made after start-up, so they read the unit controller and the session's
  // refrigerants at that time.
  RegisterSelectionFrame(TSelectionKind::skLineCalculation, [](TFrostplannerSelection&, QWidget* Parent) {
    return new TFrameNewLine(Parent, &MainDataModule().MainUnitController(), &SelectionContext().MasterRefrigerantList());
  });
  RegisterSelectionFrame(TSelectionKind::skSafetyValve, [](TFrostplannerSelection&, QWidget* Parent) {
    return new TFrameNewSafetyValve(Parent, &MainDataModule().MainUnitController(),
                                    &SelectionContext().MasterRefrigerantList());
  });
  RegisterSelectionFrame(TSelectionKind::skWaterValve,
                         [](TFrostplannerSelection&, QWidget* Parent) { return new TFrameNewWaterValve(Parent); });
  RegisterSelectionFrame(TSelectionKind::skInternalHX, [](TFrostplannerSelection&, QWidget* Parent) {
    return new TFrameNewInternalHX(Parent, &GetPerformanceDB().VarnoltRefrigerants());
  });
  RegisterSelectionFrame(TSelectionKind::skElectronicControl,
                         [](TFrostplannerSelection&, QWidget* Parent) { return new TFrameNewELComponent(Parent); });
  // A single component is shown by the screen of its kind of component: the ejector by its own,
  // every other kind by the general component screen.
  RegisterSelectionFrame(TSelectionKind::skSingleComponent,
                         [](TFrostplannerSelection& Selection, QWidget* Parent) -> TSelectionFrame* {
                           const auto* line = dynamic_cast<const TACSelectionLine*>(&Selection);
                           if (line == nullptr)
                             return nullptr;
                           if (line->GetSingleComponentSelectionType() == TACComponentSelectionType::stEjector)
                             return new TFrameNewEjector(Parent);
                           return new TFrameNewComponent(Parent, &MainDataModule().MainUnitController());
                         });
  RegisterSelectionFrame(TSelectionKind::skIndEvapValveStation,
                         [](TFrostplannerSelection&, QWidget* Parent) -> TSelectionFrame* {
                           return new TFrameIndustrialValveApplication(
                               Parent, MainDataModule().MainUnitController(), &SelectionContext().MasterRefrigerantList(),
                               Session::exists() ? &Session::get().ResultColumns() : nullptr);
                         });
  RegisterSelectionFrame(TSelectionKind::skColdRoom, [](TFrostplannerSelection&, QWidget* Parent) -> TSelectionFrame* {
    return new TFrameCommercialColdRoom(Parent, MainDataModule().MainUnitController(),
                                        HasSelectionContext() ? &SelectionContext().MasterRefrigerantList() : nullptr,
                                        Session::exists() ? &Session::get().ResultColumns() : nullptr);
  });
  RegisterSelectionFrame(TSelectionKind::skQVZ, [](TFrostplannerSelection&, QWidget* Parent) -> TSelectionFrame* {
    auto* page = new TFrameNewQVZ(Parent, MainDataModule().MainUnitController(),
                                  Session::exists() ? &Session::get().ResultColumns() : nullptr);
    if (Session::exists())
      page->Presenter().SetFavorites(&Session::get().QVZFavorites());
    return page;
  });
}

void RegisterProgramClasses() {
  // Stored line components, safety-valve loss elements, every kind of selection a project holds,
  // the screens of the kinds and the pages of the preferences dialog; no electronic-controls
  // database; the catalogue's providers for the component equations.
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  RegisterSVLossElementClasses();
  RegisterProjectSelectionClasses();
  RegisterSelectionScreens();
  RegisterPreferencePages();
  ResetELDatabase();
  // The online catalogue look-up stays off until the program ini names its address.
  SetOnlineCatalogueAddress("");
  InstallPerformanceDBProviders();
}

void PrepareProgramApplication(QApplication& Application) {
  // The application object set the C library's locale from the environment: under a locale with
  // a decimal comma every printf and strtod of a library (the spreadsheet writer among them) would
  // write and read commas in files. Numbers go back to the C form; dates, collation and the
  // character set stay the user's.
  std::setlocale(LC_NUMERIC, "C");
  ApplyProgramFonts(Application);
  // The main window gets a task-bar entry of its own; the program ends with it.
  QApplication::setQuitOnLastWindowClosed(true);
  // The desktop's accessibility bridge is made now, while the process is small, and not with the
  // first window shown, after the session has read its databases: on an X display without a
  // session bus the bridge has one started by a forked child, and a fork of the grown process
  // copied its page tables and faulted in every page written after it again, a fifth of the start.
  QAccessible::isActive();
}

TFrostplannerProgram::TFrostplannerProgram(QApplication& Application, TProgramOptions Options)
    : FApplication(Application), FOptions(std::move(Options)) {}

TFrostplannerProgram::~TFrostplannerProgram() { Shutdown(); }

bool TFrostplannerProgram::Start() {
  if (!StartSession())
    return false;
  CreateFormsAndModules();
  return true;
}

bool TFrostplannerProgram::StartSession() {
  if (FOptions.Folders) {
    ResetProductVersionHandler(std::make_unique<TProductVersionHandler>(TVersionResource::Built(), *FOptions.Folders));
    // The property library, its fluid files and every other file beside the program are looked
    // for in the program folder the options name, not beside this process's executable.
    FPreviousProgramFolder = SetProgramFolder(FOptions.Folders->ProgramDir);
  }
  // Every message of the start, the session's included, goes through the program's service.
  if (FOptions.UserInteraction == nullptr)
    FMessages = std::make_unique<TAppUserInteraction>();
  FPreviousMessages =
      SetUserInteraction(FOptions.UserInteraction != nullptr ? FOptions.UserInteraction : FMessages.get());

  RegisterProgramClasses();

  TProductVersionHandler& version = ProductVersionHandler();
  FQtTranslation = std::make_unique<TQtTranslation>();
  FLanguages = std::make_unique<TSessionLanguages>(
      version.PFDir(), [] { return GetPerformanceDB().VarnoltLanguages(); }, TLanguageEnvironment::FromProcess(),
      CountryAndRegionList());
  FPreferences = std::make_unique<TProgramPreferences>(*FLanguages);
  TSessionStartOptions options;
  options.Arguments = FOptions.Arguments;
  options.VersionHandler = &version;
  options.Databases = DatabaseHooks();
  options.Languages = FLanguages.get();
  options.Dialogs = FOptions.SessionDialogs;
  if (options.Dialogs == nullptr) {
    // The welcome's language choice shows the welcome in that language at once; the session
    // activates the language the user kept when the welcome closes.
    FSessionDialogs = std::make_unique<TShellSessionDialogs>(
        [languages = FLanguages.get(), qt = FQtTranslation.get()](const std::string& Locale) {
          std::string shown;
          languages->SelectLanguage(Locale, shown);
          qt->Activate(languages->TranslationCode());
        },
        ProgramFileYear(), [this] { ProgramStyles().TrySetStyle(std::string(ProgramStyleName), false); });
    options.Dialogs = FSessionDialogs.get();
  }
  options.Preferences = FPreferences.get();
  options.WaitTimeout = FOptions.WaitTimeout;
  const TSessionStartResult result = Session::create(std::move(options));
  if (!result.Started) {
    FExitCode = result.ExitCode;
    EndSession();
    return false;
  }
  FSessionStarted = true;
  SetOnlineCatalogueAddress(ConfiguredCatalogueAddress(version.IniFileName()));
  FQtTranslation->Activate(FLanguages->TranslationCode());
  FIdentity = std::make_unique<TIdentity>(*FLanguages);
  FSelectionContext = std::make_unique<TSessionSelectionContext>(FPreferences->Sets(), *FIdentity);
  InstallSelectionContext(FSelectionContext.get());
  // The compressor page's candidate grid: the session's result columns and the current set's
  // match window; its conditions offer the current set's rating conditions.
  SetCCScreenServices({&Session::get().ResultColumns(), &FPreferences->Sets().List()});
  InstallCCRatingSource([this](bool CondensingUnits) -> const TRatingCategories* {
    const TPreferences* current = FPreferences->Sets().List().CurrentPreferences();
    if (current == nullptr)
      return nullptr;
    return CondensingUnits ? &current->FCondUnitRatings : &current->FCompressorRatings;
  });
  // What the line screens read of the session: the preference sets, which families the user may
  // be offered, the result columns and the valve-station favourites.
  TLineScreenServices lineServices;
  lineServices.PreferenceSets = &FPreferences->Sets().List();
  lineServices.ValidFamilyItem = [context = FSelectionContext.get()](const TFamilyListItem& Item) {
    return context->ValidFamilyItem(Item);
  };
  lineServices.ResultColumns = &Session::get().ResultColumns();
  lineServices.QVZFavorites = &Session::get().QVZFavorites();
  SetLineScreenServices(std::move(lineServices));
  FShellSession = std::make_unique<TShellSession>();
  return true;
}

TQtStyleManager& TFrostplannerProgram::ProgramStyles() {
  // Made before the program sets any style, so that it knows the desktop's.
  if (!FStyles)
    FStyles = std::make_unique<TQtStyleManager>(FApplication);
  return *FStyles;
}

TSessionPreferences& TFrostplannerProgram::Preferences() const { return FPreferences->Sets(); }

void TFrostplannerProgram::CreateFormsAndModules() {
  TSessionHandler& session = Session::get();
  if (FOptions.ShowSplash) {
    FSplash = std::make_unique<TSplashScreenDlg>(session.DisplayVersionStr());
    FSplash->ShowPainted();
    // A message of the start (a damaged unit-sets file) would wait under the picture.
    if (FMessages)
      FMessages->SetStepAside(FSplash.get());
  }

  FHintPause = std::make_unique<TToolTipHidePause>();
  FApplication.installEventFilter(FHintPause.get());
  FModalNotice = std::make_unique<THiddenWidgetsSkipModalNotice>();
  FApplication.installEventFilter(FModalNotice.get());
  // No window of the program grows past the screen's work area.
  FScreenGuard = std::make_unique<TScreenFitGuard>();
  FStartStyleName = ApplyStartStyle(ProgramStyles(), *FShellSession);
  QCoreApplication::setOrganizationName(QStringLiteral("Varnolt"));
  QCoreApplication::setApplicationName(QStringLiteral("Frostplanner2"));

  // The unit controller and the unit sets first: every converter and numeric field reads them.
  SetMainDataModule(std::make_unique<TMainDataModule>(TMainDataModuleOptions::FromSession()));
  CreateStandardConverters(MainDataModule().MainUnitController());
  // The predefined stations come with the products, when a page first asks for them: their
  // diagrams are given to them then (at once when the products were read at the start).
  SetImagesDataModule(
      std::make_unique<TImagesDataModule>(nullptr, session.DatabaseVersions().DatabaseFileName("Pictures")));
  GetPerformanceDB().WhenProductsRead([] {
    if (ImagesDataModuleExists())
      ImagesDataModule().ComposePredefinedDiagrams(GetPerformanceDB().QVZPredefined());
  });
  SetDataModuleSubSystem(std::make_unique<TDataModuleSubSystem>(ImagesDataModule()));

  TFrostplannerServices services;
  services.Session = FShellSession.get();
  services.Arguments = FOptions.Arguments;
  services.DatabaseVersions = &session.DatabaseVersions();
  // Without an update address in the build the window never looks for updates.
  TAutomaticUpdatesContext& check = services.Update.Check;
  check.DatabaseVersions = &session.DatabaseVersions();
  check.UpdateAddress = FOptions.UpdateAddress.value_or(UpdateAddress());
  check.BuildVersion = session.BuildVersionStr();
  check.DisplayVersion = session.DisplayVersionStr();
  check.DBVersion = session.DBVersionStr();
  check.NoAutoUpdate = session.NoAutoUpdate();
  check.AutomaticUpdates = session.AutomaticUpdates();
  services.Update.SaveSession = [] { Session::get().SaveSessionFile(); };
  services.HandleDefaultPreferencesUpdates = [this] {
    TSessionHandler& s = Session::get();
    bool asked = s.PrefSolenoidHotGasWetReturnAsked();
    FPreferences->Sets().HandleDefaultPreferencesUpdates(asked, s.VersionHandler().ProductName(),
                                                         [&s] { s.WriteSessionFile(); });
    s.SetPrefSolenoidHotGasWetReturnAsked(asked);
  };
  FNewSelectionSession = CreateProgramNewSelectionSession(FPreferences->Sets());
  FillProgramMenuServices(services, FPreferences->Sets(), *FNewSelectionSession, *FLanguages);
  // A restart starts the new instance only once this one has ended and written its settings;
  // the command that asks for it has asked the save question already.
  const auto restart = [this](const std::vector<std::string>& Arguments) { return RestartAfterEnd(Arguments); };
  services.Commands.Language.StartProgram = restart;
  services.Commands.Language.Terminate = [this] { EndWithoutAskingAgain(); };
  services.Update.RestartAfterEnd = restart;
  services.Update.Quit = [this] { EndWithoutAskingAgain(); };
  services.Commands.ShowDebugOptions = [this] { ShowDebugOptions(); };
  if (FOptions.PrepareFluidsAside)
    services.SelectionScreenMade = [this] { PrepareFluidsOnce(); };
  FMainWindow = std::make_unique<TFFrostplanner>(std::move(services));
  FFormsCreated = true;

  SetDataModuleCCData(std::make_unique<TDataModuleCCData>(TCCDataOptions::FromSession()));
  SetDataModuleACData(std::make_unique<TDataModuleACData>(TDataModuleACData::DefaultDatabaseFile()));
  FStyleDialog = std::make_unique<TChangeStyleDlg>(*FStyles, *FShellSession);
  FMainWindow->SetStyleDialog(FStyleDialog.get());
  SetExportChartDlg(std::make_unique<TExportChartDlg>());

  if (FSplash) {
    FSplash->close();
    FSplash.reset();
  }
  FMainWindow->ShowPlaced();
}

void TFrostplannerProgram::PrepareFluidsOnce() {
  if (std::exchange(FFluidsPrepared, true))
    return;
  // The refrigerants the program offers: what the screens' lists let the user choose.
  const TVarnoltRefrigerantList& offered = FPreferences->Sets().RefrigHandler().MasterRefrigerants();
  std::vector<std::string> names;
  for (int i = 0; i < offered.Count(); ++i)
    if (offered.Items(i).Allowed())
      names.push_back(offered.RNumFromIndex(i));
  GetRefrigWrapperList().AserepEquations().PrepareFluidsAside(names);
}

void TFrostplannerProgram::ShowDebugOptions() {
  if (!FDebugOptions) {
    TDebugOptionsHooks hooks;
    // The one file the diagnostics window asks for: a CSV file to write or a style sheet to read.
    const auto chooseFile = [this](bool Save, const std::string& Title, const std::string& Filter,
                                   const std::string& Extension) -> std::optional<std::string> {
      TQtFileDialogs dialogs(FDebugOptions.get());
      TFileDialogRequest request;
      request.Title = Title;
      request.Filter = Filter;
      request.DefaultExt = Extension;
      request.OverwritePrompt = Save;
      request.FileMustExist = !Save;
      std::optional<TFileDialogResult> chosen = Save ? dialogs.Save(request) : dialogs.Open(request);
      if (!chosen || chosen->Files.empty())
        return std::nullopt;
      return chosen->Files.front();
    };
    hooks.ChooseSaveFile = [chooseFile](const std::string& Title) {
      return chooseFile(true, Title, "CSV files (*.csv)|*.csv", "csv");
    };
    hooks.ChooseStyleFile = [chooseFile] {
      return chooseFile(false, "Load style", "Style sheet files (*.qss)|*.qss", "qss");
    };
    hooks.CanClose = [this] { return FMainWindow == nullptr || FMainWindow->Presenter().CanClose(); };
    hooks.StopSavingSettings = [] { Session::get().SetDoSaveSettings(false); };
    hooks.DeleteSettingFiles = [] { Session::get().DeleteSettingFiles(); };
    hooks.StartProgram = [this](const std::vector<std::string>& Arguments) { return RestartAfterEnd(Arguments); };
    hooks.Terminate = [this] { EndWithoutAskingAgain(); };
    hooks.TXVCodeNumbers = []() -> std::optional<std::vector<TTXVCodeNumInfo>> {
      if (!DataModuleACDataExists() || !DataModuleACData().HasData())
        return std::nullopt;
      return ReadTXVCodeNumbers(DataModuleACData().Connection());
    };
    std::vector<std::string> refrigerants;
    const TVarnoltRefrigerantList& master = SelectionContext().MasterRefrigerantList();
    for (int i = 0; i < master.Count(); ++i)
      if (master.Items(i).Allowed())
        refrigerants.push_back(master.Items(i).RNumber());
    TDebugOptionsContext context{GetPerformanceDB(), *FStyles, std::move(hooks), &MainDataModule().MainUnitController(),
                                 std::move(refrigerants), &GetStandardConverters(), {}, {}, {}};
    context.CurrentPreferences = [this] { return FPreferences->Sets().List().CurrentPreferences(); };
    context.FamilyServices = [] { return LineScreenServices().Families(); };
    context.ChooseFolder = [this]() -> std::optional<std::string> {
      TFolderDialog dialog(FDebugOptions.get());
      dialog.Caption = QString::fromStdString(fp::tr("Export images"));
      if (!dialog.Execute())
        return std::nullopt;
      return dialog.Directory.toStdString();
    };
    FDebugOptions = std::make_unique<TDebugOptionsDlg>(std::move(context));
  }
  FDebugOptions->show();
  FDebugOptions->raise();
  FDebugOptions->activateWindow();
}

void TFrostplannerProgram::Shutdown() {
  if (FFormsCreated) {
    // The update check is stopped and waited for before anything it could report to goes.
    FMainWindow->Updates().EndUpdateCheck();
    RestoreStyleAtExit(*FStyles, *FShellSession, FStartStyleName);
    FreeFormsAndModules();
  }
  if (FSessionStarted)
    EndSession();
  // Last: the new instance reads what this one wrote.
  StartPendingInstance();
}

bool TFrostplannerProgram::RestartAfterEnd(std::vector<std::string> Arguments) {
  if (!FOptions.StartInstance && !QFileInfo(QCoreApplication::applicationFilePath()).isExecutable())
    return false;
  FRestartArguments = std::move(Arguments);
  return true;
}

void TFrostplannerProgram::StartPendingInstance() {
  if (!FRestartArguments)
    return;
  const std::vector<std::string> arguments = std::move(*FRestartArguments);
  FRestartArguments.reset();
  const bool started = FOptions.StartInstance ? FOptions.StartInstance(arguments) : StartProgramInstance(arguments);
  // No window is left to say it in.
  if (!started)
    std::clog << "Frostplanner2 could not be started again; please start it yourself.\n";
}

void TFrostplannerProgram::EndWithoutAskingAgain() {
  if (FMainWindow)
    FMainWindow->CloseAnswered();
  QCoreApplication::quit();
}

void TFrostplannerProgram::FreeFormsAndModules() {
  FFormsCreated = false;
  SetExportChartDlg(nullptr);
  FDebugOptions.reset();
  FStyleDialog.reset();
  SetDataModuleACData(nullptr);
  SetDataModuleCCData(nullptr);
  // The window writes the latest conditions and the default author into the session.
  FMainWindow.reset();
  SetDataModuleSubSystem(nullptr);
  SetImagesDataModule(nullptr);
  ResetStandardConverters();
  // Last of the modules: it saves the unit sets over the unit families.
  SetMainDataModule(nullptr);
  FStyles.reset();
  FSplash.reset();
  FHintPause.reset();
  FScreenGuard.reset();
}

void TFrostplannerProgram::EndSession() {
  FSessionStarted = false;
  InstallCCRatingSource(nullptr);
  SetCCScreenServices({});
  SetLineScreenServices({});
  InstallSelectionContext(nullptr);
  SetOnlineCatalogueAddress("");
  FSelectionContext.reset();
  FIdentity.reset();
  FShellSession.reset();
  // It writes the session file (the preference sets with it) and records pending downloads.
  Session::destroy();
  FSessionDialogs.reset();
  FLanguages.reset();
  // The texts go back to English, as a program started again in this process begins.
  SetTranslateHook({});
  FQtTranslation.reset();
  FPreferences.reset();
  ResetPerformanceDB();
  FreeRefrigWrapperList();
  // The model's switches (the diagnostics window's among them) are never kept: a program started
  // again in this process finds their start values, as a new process would.
  ResetModelSettings();
  if (FOptions.Folders) {
    ResetProductVersionHandler();
    SetProgramFolder(FPreviousProgramFolder);
  }
  SetUserInteraction(FPreviousMessages);
  FMessages.reset();
}

} // namespace fp
