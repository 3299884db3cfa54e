#include "gallery/UAppGallery.h"

#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/DAboutFrostplanner.h"
#include "app/DAutomaticUpdates.h"
#include "app/DChangeStyle.h"
#include "app/DChangelog.h"
#include "app/DDebugOptions.h"
#include "app/DEasterEgg.h"
#include "app/DFirstTimeSelection.h"
#include "app/DLanguageAndCountry.h"
#include "app/DManageRatingConditions.h"
#include "app/DProductRefrig.h"
#include "app/DNewName.h"
#include "app/DNewRating.h"
#include "app/DPreferences.h"
#include "app/DSplashScreen.h"
#include "app/DOpCondInfo.h"
#include "app/DUnits.h"
#include "app/DNewsSplashScreen.h"
#include "app/CUpdateStatusPresenter.h"
#include "app/FNewVersionNotification.h"
#include "app/FProgramInfoPanel.h"
#include "app/FNewSelectionPage.h"
#include "app/MFrostplanner.h"
#include "app/UDialogParts.h"
#include "app/UPreferencesFields.h"
#include "app/UShellSession.h"
#include "app/UWelcomeLook.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "compressors/CCCPerformanceDB.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/COperatingConditions.h"
#include "selections/CACSelectionLine.h"
#include "properties/UFileUtilities.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CImagesDataModule.h"
#include "gallery/UScreenGallery.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

// Keeps the sample data of a screen alive as long as the screen.
template <class T>
class TKeepAlive : public QObject {
public:
  TKeepAlive(QObject* Owner, std::unique_ptr<T> Data) : QObject(Owner), FData(std::move(Data)) {}
  T& Data() const { return *FData; }

private:
  std::unique_ptr<T> FData;
};

template <class T>
T& KeepWith(QObject& Owner, std::unique_ptr<T> Data) {
  return (new TKeepAlive<T>(&Owner, std::move(Data)))->Data();
}

std::unique_ptr<QWidget> UnitsScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TUnitsDlg>();
  TUnitFamilies& families = Context.Units.UnitFamilies();
  auto& sets = KeepWith(*dialog, std::make_unique<TUnitConvSetList>(families, "", "2.0.0.500", 1, false));
  auto site = CreateStandardUnitSet(families, 1);
  site->SetStandardSet(false);
  site->SetUnitSetName("Site units (bar, kW, °C)");
  sets.SetCurrentUnitSetIdx(sets.Add(std::move(site)));
  dialog->InitUnitSets(families, sets);
  return dialog;
}

std::unique_ptr<TRating> SampleRating(const std::string& Category, const std::string& Name, double TeC, double SecondK,
                                      bool RGT, double TcC, bool User, bool Enabled) {
  auto rating = std::make_unique<TRating>();
  rating->Category = Category;
  rating->Name = Name;
  rating->Te = TeC + 273.15;
  rating->TrgtDefined = RGT;
  if (RGT)
    rating->Trgt = SecondK;
  else
    rating->DTsh_evap = SecondK;
  rating->Tc = TcC + 273.15;
  rating->UserRating = User;
  rating->Enabled = Enabled;
  return rating;
}

std::unique_ptr<TRatingCategories> SampleRatings() {
  auto ratings = std::make_unique<TRatingCategories>();
  ratings->AddRating(SampleRating("EN 12900", "Low temperature", -35.0, 293.15, true, 40.0, false, true));
  ratings->AddRating(SampleRating("EN 12900", "Medium temperature", -10.0, 293.15, true, 45.0, false, true));
  ratings->AddRating(SampleRating("EN 12900", "Air conditioning", 5.0, 293.15, true, 50.0, false, true));
  ratings->AddRating(SampleRating("Site conditions", "Summer day, cold store", -28.0, 8.0, false, 48.0, true, false));
  ratings->AddRating(SampleRating("Site conditions", "Winter night", -30.0, 6.0, false, 25.0, true, true));
  return ratings;
}

std::unique_ptr<QWidget> RatingConditionsScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TManageRatingConditionsDlg>(&Context.Units);
  TRatingCategories& ratings = KeepWith(*dialog, SampleRatings());
  dialog->SetRatings(ratings, false);
  // The user's own condition selected: its values shown, edit and delete usable.
  const auto& nodes = dialog->Presenter().Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i].IsCategory && nodes[i].Rating->Name == "Summer day, cold store")
      dialog->Presenter().Select(static_cast<int>(i));
  return dialog;
}

std::unique_ptr<QWidget> NewRatingScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TNewRatingDlg>(&Context.Units);
  TRatingCategories& ratings = KeepWith(*dialog, SampleRatings());
  auto& presenter = KeepWith(*dialog, std::make_unique<TNewRatingPresenter>());
  // A condition given by its return gas temperature: -10 °C evaporating, 20 °C return gas.
  const TRating rating = *SampleRating("Site conditions", "Spring morning", -10.0, 293.15, true, 40.0, true, true);
  presenter.SetRating(rating, false, true, &ratings);
  dialog->SetPresenter(presenter);
  return dialog;
}

// The sample catalogues of the program folder, read once (empty ones where the files are
// missing).
std::pair<const TPerformanceDB*, const TCCPerformanceDB*> GalleryCatalogues() {
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    InstallPerformanceDBProviders();
    TPerformanceDBSQLiteLoader().LoadPerformanceDB(GetProgramFolder() + "PerformanceDB.db3");
    GetCCPerformanceDB().LoadCCPerformanceDB(GetProgramFolder() + "CCPerformanceDB.db3");
  }
  return {&GetPerformanceDB(), &GetCCPerformanceDB()};
}

// The sample session over the sample catalogues: the three built-in sets and one of the user's,
// current, with the refrigerants of the built-in equations.
struct TGallerySession {
  TGallerySession()
      : Preferences({GalleryCatalogues().first, GalleryCatalogues().second, {}, {}, {}}, {}) {
    Preferences.CreatePredefinedPreferences();
    auto own = Preferences.List().Items(2).CreateCopy();
    own->FPreferenceName = "Cold store, site A";
    own->FCanDelete = true;
    own->FSystemType = TSystemType::stPump;
    Preferences.List().SetCurrentPreferencesIdx(Preferences.List().Add(std::move(own)));
    Preferences.SortOutRefrigerants();
  }
  TSessionPreferences Preferences;
};

// The dialog on the page of PageOrder, turned to its sub-page SubPage (an object name) when
// one is given.
std::unique_ptr<QWidget> PreferencesScreen(TGalleryContext& Context, int PageOrder, const char* SubPage = nullptr) {
  // The system diagrams come from the program's own drawings.
  if (InstalledImagesDataModule() == nullptr)
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, GetProgramFolder() + "PictureDB.db3"));
  auto dialog = std::make_unique<TPreferencesDlg>();
  TGallerySession& session = KeepWith(*dialog, std::make_unique<TGallerySession>());
  TPreferencesPageContext context;
  context.Session = &session.Preferences;
  context.Units = &Context.Units;
  dialog->InitPreferences(context);
  for (int i = 0; i < dialog->Presenter().PageCount(); ++i)
    if (dialog->Presenter().Page(i).Order() == PageOrder) {
      dialog->PCMain->setCurrentIndex(i);
      if (SubPage != nullptr)
        ShowNestedPage(*dialog->PageView(i), SubPage);
    }
  // The product families under their groups.
  if (auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("VSTComponents")))
    tree->expandAll();
  return dialog;
}

// The products-and-refrigerants overview of the sample session's current set over the sample
// catalogues.
std::unique_ptr<QWidget> ProductRefrigScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TProductRefrigDlg>();
  TGallerySession& session = KeepWith(*dialog, std::make_unique<TGallerySession>());
  const TPreferences& current = *session.Preferences.CurrentPreferences();
  TProductRefrigSources sources;
  sources.Catalogue = &GetPerformanceDB();
  sources.Families = current.FACSelectedFamiliesList.get();
  sources.IncQVZ = current.FIncludeQVZ;
  sources.IncludeDiscontinued = current.FIncludeDiscontinued;
  sources.Compressors = VisibleCCModels(GetCCPerformanceDB().AllCompressors(), {}, {});
  sources.CondensingUnits = VisibleCCModels(GetCCPerformanceDB().AllCondunits(), {}, {});
  dialog->FillGrid(sources);
  return dialog;
}

// The looks by name only: the dialog shows them without switching the gallery's own look.
class TGalleryStyles final : public IStyleManager {
public:
  std::vector<std::string> StyleNames() const override { return {"Fusion", "Varnolt", "Windows"}; }
  std::string ActiveStyleName() const override { return "Varnolt"; }
  std::string SystemStyleName() const override { return "Fusion"; }
  bool TrySetStyle(const std::string&, bool) override { return false; }
};

// A session of the gallery: its recent list in a scratch folder with three projects of the past
// weeks (a fourth was deleted and shows no tile).
class TGalleryShellSession final : public IShellSession {
public:
  TGalleryShellSession() {
    namespace fs = std::filesystem;
    FFolder = fs::temp_directory_path() / ("fp-gallery-" + std::to_string(::getpid()));
    fs::create_directories(FFolder);
    std::ofstream ini(FFolder / "Frostplanner2.ini");
    ini << "[ReopenProject]\nOpenCount=4\n";
    const char* names[] = {"Cold store Nordhafen", "Dairy chill rooms, hall 2", "Gone", "Brewery glycol plant"};
    for (int i = 0; i < 4; ++i) {
      const fs::path file = FFolder / (std::string(names[i]) + ".fqprj");
      if (i != 2) {
        std::ofstream(file) << "project";
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 9 * i));
      }
      ini << "MenuPath" << i << "=" << file.string() << "\n";
    }
  }
  ~TGalleryShellSession() override {
    std::error_code ec;
    std::filesystem::remove_all(FFolder, ec);
  }
  std::string DefaultStyle() const override { return "Varnolt"; }
  void SetDefaultStyle(const std::string&) override {}
  bool StyleChanged() const override { return false; }
  void SetStyleChanged(bool) override {}
  std::string CurrentFileDir() const override { return FFolder.string(); }
  void SetCurrentFileDir(const std::string&) override {}
  std::string ReopenFile() const override { return (FFolder / "Frostplanner2.ini").string(); }
  bool SettingsFolderWritable() const override { return true; }
  std::string DefaultUserName() const override { return {}; }
  void SetDefaultUserName(const std::string&) override {}
  void SetLatestOpCond(const TOperatingConditions&) override {}

private:
  std::filesystem::path FFolder;
};

// The diagnostics window over the sample catalogue, on the page Page (0 "Style" ... 8 "Refrig").
std::unique_ptr<QWidget> DebugOptionsScreen(TGalleryContext& Context, int Page) {
  GalleryCatalogues();
  auto holder = std::make_unique<QWidget>();
  auto& styles = KeepWith(*holder, std::make_unique<TGalleryStyles>());
  auto& session = KeepWith(*holder, std::make_unique<TGallerySession>());
  TDebugOptionsContext context{GetPerformanceDB(), styles, {}, &Context.Units, {"R134a", "R404A", "R717", "R744"},
                               nullptr, {}, {}, {}};
  context.CurrentPreferences = [&session] { return session.Preferences.List().CurrentPreferences(); };
  context.FamilyServices = [] {
    TFamilyListServices services;
    services.Catalogue = &GetPerformanceDB();
    return services;
  };
  auto* dialog = new TDebugOptionsDlg(std::move(context), holder.get());
  dialog->setWindowFlags(Qt::Widget);
  dialog->PCDebug->setCurrentIndex(Page);
  auto* layout = new QVBoxLayout(holder.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  holder->resize(640, 420);
  return holder;
}

std::unique_ptr<QWidget> ChangeStyleScreen(TGalleryContext&) {
  auto holder = std::make_unique<QWidget>();
  auto& styles = KeepWith(*holder, std::make_unique<TGalleryStyles>());
  auto& session = KeepWith(*holder, std::make_unique<TGalleryShellSession>());
  auto* dialog = new TChangeStyleDlg(styles, session, holder.get());
  dialog->setWindowFlags(Qt::Widget);
  // The holder takes the dialog's own fixed size through its layout.
  auto* layout = new QVBoxLayout(holder.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  return holder;
}

// The main window as a program without a project shows it: the new-selection page on the window
// with the recent-project tiles.
std::unique_ptr<QWidget> NewPageScreen(TGalleryContext&) {
  auto session = std::make_unique<TGalleryShellSession>();
  TFrostplannerServices services;
  services.Session = session.get();
  auto window = std::make_unique<TFFrostplanner>(std::move(services));
  KeepWith(*window, std::move(session));
  window->RefreshRecentTiles();
  return window;
}

// The session's side of new selections in the gallery: the sample preference sets and
// conditions of their own.
class TGalleryNewSelectionSession final : public INewSelectionSession {
public:
  const TPreferences& CurrentPreferences() const override { return *FSession.Preferences.CurrentPreferences(); }
  TOperatingConditions& LatestOpCond() override { return FLatest; }
  TLineType LatestLineType() const override { return TLineType::ltNone; }
  bool CompressorsAvailable() const override { return false; }
  void AlignCompressorRefrigerants() override {}

  TGallerySession FSession;
  TOperatingConditions FLatest;
};

// The main window without a project, on the "New" page's product tab Tag.
std::unique_ptr<QWidget> NewPageProductsScreen(int Tag) {
  if (InstalledImagesDataModule() == nullptr)
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, GetProgramFolder() + "PictureDB.db3"));
  auto session = std::make_unique<TGalleryShellSession>();
  auto newSelection = std::make_unique<TGalleryNewSelectionSession>();
  TFrostplannerServices services;
  services.Session = session.get();
  services.NewSelectionSession = newSelection.get();
  services.Preferences = &newSelection->FSession.Preferences;
  // The sample catalogue decides which line-component buttons show, every product visible.
  services.HasLineComponents = [sets = services.Preferences](TACComponentSelectionType Type, int& Variant) {
    const TPreferences* current = sets->CurrentPreferences();
    return static_cast<int>(Type) < TACSelectedFamiliesList::NumGroups &&
           current->FACSelectedFamiliesList->HasComponents(static_cast<int>(Type), Variant, current,
                                                            GetPerformanceDB(), [](const TInfoCode&) { return true; });
  };
  auto window = std::make_unique<TFFrostplanner>(std::move(services));
  KeepWith(*window, std::move(session));
  KeepWith(*window, std::move(newSelection));
  window->RefreshRecentTiles();
  if (window->Products != nullptr)
    window->Products->PCAdd->setCurrentWidget(window->Products->Tabs[static_cast<std::size_t>(Tag)]);
  return window;
}

// The overview of a pump-circulation wet-return line of ammonia, calculated.
std::unique_ptr<QWidget> OpCondOverviewScreen(TGalleryContext& Context) {
  GalleryCatalogues();
  auto holder = std::make_unique<QWidget>();
  TUnitFamilies& families = Context.Units.UnitFamilies();
  auto& sets = KeepWith(*holder, std::make_unique<TUnitConvSetList>(families, "", "2.0.0.500", 1, false));
  auto& line = KeepWith(*holder, std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation));
  TOperatingConditions op;
  op.SystemType = TSystemType::stPump;
  op.SetRefrigerant("R717");
  op.EvapOpCond().SetTe(243.15);
  op.EvapOpCond().DT_sh_suc = 2.0;
  op.CondOpCond().SetTc(308.15);
  op.FloodedOpCond().CirculationRate = 3.0;
  op.FloodedOpCond().DP_pump = 150000.0;
  op.OneStage().Capacity = 120000.0;
  line.AssignOpCond(TLineType::ltWetReturnLine, op);
  line.SystemCalculate();
  auto* dialog = new TOpCondInfoDlg(Context.Units, sets, {}, holder.get());
  dialog->setWindowFlags(Qt::Widget);
  dialog->UpdateOpCond(&line);
  dialog->AutoSizeWindow();
  auto* layout = new QVBoxLayout(holder.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  // The gallery shows the holder at its own size: the overview's columns and all its rows.
  holder->setFixedSize(dialog->width() + 20,
                       dialog->SGOpCond->rowCount() * 22 + dialog->SGOpCond->horizontalHeader()->height() + 24);
  return holder;
}

std::unique_ptr<QWidget> SplashScreen(TGalleryContext&) {
  auto splash = std::make_unique<TSplashScreenDlg>("2.0.0");
  splash->setWindowFlags(Qt::Widget);
  // Held at its picture's size: a splash has no layout to give the gallery a size.
  splash->setFixedSize(splash->pixmap().deviceIndependentSize().toSize());
  return splash;
}

std::unique_ptr<QWidget> NewNameScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TNewNameDlg>();
  dialog->SetPrompt(QStringLiteral("Name unit set"), QStringLiteral("Name"), QStringLiteral("My unit set"));
  return dialog;
}

TStringList Items(std::initializer_list<const char*> Texts) {
  TStringList list;
  for (const char* text : Texts)
    list.Add(text);
  return list;
}

std::unique_ptr<QWidget> FirstTimeScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TFirstTimeSelectionDlg>([](const std::string&) {}, 2026);
  dialog->SetProductVersion("2.1.3");
  dialog->SetDatabaseVersion("12.4.31");
  dialog->FillSelectableItems({"Austria", "Canada", "Denmark", "Germany", "United States"},
                              Items({"Deutsch", "English (United States)"}), Items({"SI", "International", "American"}),
                              Items({"All applications", "Commercial applications", "Industrial applications"}),
                              "United States", 1, 2, 0, Items({"de_DE", "en_US"}));
  return dialog;
}

std::unique_ptr<QWidget> LanguageAndCountryScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TLanguageAndCountryDlg>();
  TLanguageAndCountrySettings settings;
  settings.Languages = Items({"Deutsch", "English (United States)"});
  settings.Locales = Items({"de_DE", "en_US"});
  settings.SelectedLanguage = "en_US";
  settings.Countries = {"Denmark", "Germany", "United States"};
  settings.SelectedCountry = "Denmark";
  settings.DefaultUserName = "Refrigeration Engineering Ltd.";
  settings.UserName = "planner";
  settings.Password = "secret";
  dialog->SetLanguageAndCountry(settings);
  return dialog;
}

// A picture of a news item, as PNG bytes in SQL's blob notation.
std::string NewsPicture(int Frame) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The welcome's background with one of the credits' crystals on it stands in for a photograph.
  QPixmap picture = WelcomeBackground(140, 140);
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, CreditsFramePicture(Frame).scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  painter.end();
  picture.save(&buffer, "PNG");
  return "X'" + bytes.toHex().toStdString() + "'";
}

std::unique_ptr<QWidget> NewsDialogScreen(TGalleryContext&) {
  // The dialog reads a news database as the program ships it; the sample lives only while it loads.
  QTemporaryDir folder;
  const std::string file = QDir(folder.path()).filePath(QStringLiteral("NewsDB.db3")).toStdString();
  {
    TSQLiteConnectionHandler news(file, true, "");
    news.AddSQL("CREATE TABLE SplashNews (Version TEXT, Image BLOB, Header TEXT, Details TEXT, SortOrder INTEGER);");
    news.AddSQL("INSERT INTO SplashNews VALUES ('2.1.3.281', " + NewsPicture(11) +
                ", 'Ejector calculations', 'Size ejectors for CO2 plants with the new ejector wizard.\nThe wizard "
                "proposes the nozzle from the operating conditions.', 1);");
    news.AddSQL("INSERT INTO SplashNews VALUES ('2.1.3.281', NULL, 'Charge in pipes & vessels', 'The refrigerant "
                "charge of every line is now part of the report.', 2);");
    news.AddSQL("INSERT INTO SplashNews VALUES ('2.1.3.281', NULL, 'Several small layout updates', '', 3);");
    news.AddSQL("INSERT INTO SplashNews VALUES ('2.1.2.267', " + NewsPicture(6) +
                ", 'Fittings in line calculations', 'Enter the number of bends and tees of a line.', 1);");
    news.ExecSQL();
  }
  auto dialog = std::make_unique<TNewsSplashScreenDlg>();
  dialog->LoadNews(file, true);
  return dialog;
}

std::unique_ptr<QWidget> AboutScreen(TGalleryContext&) {
  return std::make_unique<TAboutFrostplannerDlg>(TAboutVersions{"2.1.3", "2.1.3.281", "12.4.31", 2026});
}

std::unique_ptr<QWidget> ChangelogScreen(TGalleryContext&) {
  return std::make_unique<TChangelogDlg>("2.1.3.281", "12.4.31");
}

std::unique_ptr<QWidget> CreditsScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TEasterEggDlg>();
  for (int i = 0; i < 4; ++i)
    dialog->NextFrame();
  dialog->FrameTimer->stop();
  return dialog;
}

std::unique_ptr<QWidget> UpdatesScreen(TGalleryContext&) {
  TAutomaticUpdatesContext context;
  context.DisplayVersion = "2.1.3";
  context.DBVersion = "12.4.31";
  // An address only so that the check is offered; the gallery never checks.
  context.UpdateAddress = "https://updates.frostplanner.example";
  return std::make_unique<TAutomaticUpdatesDlg>(context);
}

std::unique_ptr<QWidget> UpdateNoticeScreen(TGalleryContext&) {
  auto notice = std::make_unique<TFormNewVersionNotification>();
  notice->SetDatabaseInstall();
  return notice;
}

std::unique_ptr<QWidget> ProgramInfoScreen(TGalleryContext&) {
  // The state after a failed background check: its status and the way to the web site.
  auto status = std::make_unique<TUpdateStatusPresenter>([] { return std::vector<std::string>(); });
  TUpdateStatusPresenter& kept = *status;
  auto holder = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(holder.get());
  layout->addWidget(new TProgramInfoPanel(kept, "2.1.3", "12.4.31", holder.get()));
  // Kept after the panel, so that the panel goes first when the holder closes.
  KeepWith(*holder, std::move(status));
  kept.Start({false, true, true});
  kept.CheckStarted();
  kept.ShowVersionCheckFailed();
  return holder;
}

} // namespace

void RegisterAppGalleryScreens() {
  RegisterEvapStationWizardGallery();
  RegisterColdRoomValueWizardGallery();
  RegisterColdRoomWizardGallery();
  RegisterGalleryScreen("units", UnitsScreen);
  RegisterGalleryScreen("rating-conditions", RatingConditionsScreen);
  RegisterGalleryScreen("new-rating", NewRatingScreen);
  RegisterGalleryScreen("preferences", [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoGeneral); });
  RegisterGalleryScreen("preferences-equations",
                        [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoRefrigerantEquations); });
  RegisterGalleryScreen("preferences-operating-conditions",
                        [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoOperatingConditions); });
  RegisterGalleryScreen("preferences-transcritical", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoOperatingConditions, "TSTranscritical");
  });
  RegisterGalleryScreen("preferences-hot-gas-defrost", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoOperatingConditions, "TSHotGasDefrost");
  });
  RegisterGalleryScreen("preferences-line-components", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoValvesAndLineComponents);
  });
  RegisterGalleryScreen("preferences-default-values", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoValvesAndLineComponents, "TSDefaultValues");
  });
  RegisterGalleryScreen("preferences-calculation-limits", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoValvesAndLineComponents, "TSCalculationLimits");
  });
  RegisterGalleryScreen("preferences-selection-criteria", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoValvesAndLineComponents, "TSSelectionCriteria");
  });
  RegisterGalleryScreen("preferences-compressors", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoCompressorsAndCondensingUnits);
  });
  RegisterGalleryScreen("new-name", NewNameScreen);
  RegisterGalleryScreen("product-refrig", ProductRefrigScreen);
  RegisterGalleryScreen("change-style", ChangeStyleScreen);
  RegisterGalleryScreen("debug-options", [](TGalleryContext& Context) { return DebugOptionsScreen(Context, 0); });
  RegisterGalleryScreen("debug-options-module", [](TGalleryContext& Context) { return DebugOptionsScreen(Context, 1); });
  RegisterGalleryScreen("debug-options-pipes", [](TGalleryContext& Context) { return DebugOptionsScreen(Context, 3); });
  RegisterGalleryScreen("debug-options-misc", [](TGalleryContext& Context) { return DebugOptionsScreen(Context, 4); });
  RegisterGalleryScreen("new-page", NewPageScreen);
  RegisterGalleryScreen("splash", SplashScreen);
  RegisterGalleryScreen("first-start", FirstTimeScreen);
  RegisterGalleryScreen("language-and-country", LanguageAndCountryScreen);
  RegisterGalleryScreen("news-dialog", NewsDialogScreen);
  RegisterGalleryScreen("about", AboutScreen);
  RegisterGalleryScreen("changelog", ChangelogScreen);
  RegisterGalleryScreen("credits", CreditsScreen);
  RegisterGalleryScreen("updates", UpdatesScreen);
  RegisterGalleryScreen("update-notice", UpdateNoticeScreen);
  RegisterGalleryScreen("program-info", ProgramInfoScreen);
  RegisterGalleryScreen("new-page-diagrams", [](TGalleryContext&) { return NewPageProductsScreen(1); });
  RegisterGalleryScreen("new-page-buttons", [](TGalleryContext&) { return NewPageProductsScreen(0); });
  RegisterGalleryScreen("opcond-overview", OpCondOverviewScreen);
}

} // namespace fp
