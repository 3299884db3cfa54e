/*
 * Builds sample valve-station screens and registers each under a name with a factory that makes
 * the widget when called. A factory loads the sample data first, then creates a sample object
 * holding the session state and an ammonia line or station, and hands it to the page or dialog on
 * show. The sample is a QObject with a Qt parent in that widget tree, so it goes away with the
 * screen. The page and dialog receive plain pointers or references into the sample, which is why
 * its parent and the order of its setup and teardown matter.
 */
#include "gallery/UStationGallery.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZFavorite.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "units/CUnitController.h"
#include "selections/CACSelectionLine.h"
#include "session/CResultColumns.h"
#include "session/CSessionPreferences.h"
#include "session/CSessionSelectionContext.h"
#include "session/CStandardConverters.h"
#include "gallery/UScreenGallery.h"
#include "gallery/ULineGallery.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/USystemLineRefrigerantLogic.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CIndustrialValveStation.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/station/DConfirmEditSelections.h"
#include "gallery/UColdRoomPagesGallery.h"
#include "ui/station/DLineItemResults.h"
#include "ui/station/DManageQVZFavorites.h"
#include "ui/station/FIndustrialValveApplication.h"
#include "ui/station/FNewQVZ.h"
#include "gallery/UColdRoomPageGallery.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Serves both as the type code put on the line before the page opens and as the code of the first
// favourite, so the station on the page also appears among the favourites.
constexpr const char* SampleStation = "QVZ-25-6-32DSXFXEXOXMASX65XX";

// The session the picker sees: every system, the refrigerants industrial plants use.
class TGalleryPickerSession final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType) const override { return true; }
  std::vector<TPickerRefrigerant> Refrigerants() const override {
    // The first string of the ammonia pair is the same "R717" that the samples pass to
    // SetRefrigerant; the second differs from the first just where a longer text is shown.
    return {{"R134a", "R134a"}, {"R404A", "R404A"}, {"R717", "R717 (Ammonia)"}, {"R744", "R744 (Carbon dioxide)"}};
  }
  // Accepts a refrigerant for whatever line asks, without looking it up in Refrigerants() above.
  bool RefrigerantOffered(const TACSelectionLine&, const std::string&) const override { return true; }
};

// What the page reads of a session (preference sets, result columns, converters, favourites)
// and the ammonia liquid line it shows. Lives as long as the screen.
class TStationGallerySample : public QObject {
public:
  // Preferences and the picker are ready before the body runs; the rest is built in steps, since
  // the selection context needs the predefined preference sets, and the line is calculated last,
  // with context, converters and services in place.
  TStationGallerySample(QObject* Owner, TUnitController& Units)
      : QObject(Owner), Preferences({&GetPerformanceDB(), nullptr, {}, {}, {}}, [] { return false; }),
        Picker(PickerSession) {
    Preferences.CreatePredefinedPreferences();
    // Index 0 can be chosen because the predefined sets were created one line earlier.
    Preferences.List().SetCurrentPreferencesIdx(0);
    CreateStandardConverters(Units);
    // Context and its scoped holder are optionals so that their construction can wait until the
    // preferences are filled. The holder is made from *Context, so Context must exist first and
    // must outlast it.
    Context.emplace(Preferences, LineGalleryIdentity());
    ScopedContext.emplace(*Context);
    // The services carry pointers to members of this sample, not copies, so they must be withdrawn
    // before those members are destroyed; the destructor does so.
    TLineScreenServices services;
    services.PreferenceSets = &Preferences.List();
    services.ResultColumns = &Columns;
    services.QVZFavorites = &Favorites;
    Services.emplace(std::move(services));
    AddFavorite("Hall 2, liquid feed", SampleStation);
    AddFavorite("Dock, liquid line", "QVZ-20-4-25DSXFXEXSXXXXX49XX");

    // Temperatures are written as offsets from ZeroCelsius: evaporating at -10 degC and condensing
    // at 35 degC. The superheat and subcooling values are differences and take no offset. The
    // capacity is in watts, 50000.0 for 50 kW.
    TOperatingConditions conditions;
    conditions.SystemType = TSystemType::stDry;
    conditions.SetRefrigerant("R717");
    conditions.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    conditions.EvapOpCond().DT_sh_evap = 6.0;
    conditions.EvapOpCond().DT_sh_suc = 2.0;
    conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
    conditions.CondOpCond().SetTc(ZeroCelsius + 35.0);
    conditions.CondOpCond().DT_sc_cond = 2.0;
    conditions.CondOpCond().DT_sc_liq = 1.0;
    conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    conditions.OneStage().Capacity = 50000.0;
    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    Line->SetSelectionName("Ammonia liquid line");
    // The conditions go in before SystemCalculate, which would otherwise work on a line without
    // them.
    Line->AssignOpCond(TLineType::ltLiquidLine, conditions);
    Line->SystemCalculate();
  }
  // Takes things down in the reverse order of the constructor: the line first, while services and
  // context still stand, then the services, then the scoped context, and the converters last.
  // Context itself goes with the remaining members, when its scoped holder is already empty.
  ~TStationGallerySample() override {
    Line.reset();
    Services.reset();
    ScopedContext.reset();
    ResetStandardConverters();
  }

  // The favourite is created for the liquid line and filed under the same line type, the one
  // FavoritesScreen selects in its dialog. The list takes over ownership.
  void AddFavorite(const std::string& Name, const std::string& TypeCode) {
    auto favorite = std::make_unique<TQVZFavorite>(TLineType::ltLiquidLine);
    favorite->SetName(Name);
    favorite->SetTypeCode(TypeCode);
    Favorites.AddFavorite(TLineType::ltLiquidLine, std::move(favorite));
  }

  TSessionPreferences Preferences;
  // Must stay declared before Picker: members are built in declaration order and destroyed in
  // reverse, so the session exists for as long as Picker refers to it.
  TGalleryPickerSession PickerSession;
  TScopedPickerSession Picker;
  TColumnHandlerList Columns;
  TQVZLineFavoriteList Favorites;
  std::optional<TSessionSelectionContext> Context;
  std::optional<TScopedSelectionContext> ScopedContext;
  std::optional<TScopedLineScreenServices> Services;
  std::unique_ptr<TACSelectionLine> Line;
};

// Shows an existing station: the type code is on the line before InitFrame reads it.
// StationListScreen below leaves the code unset and so gets the quick list instead.
std::unique_ptr<QWidget> StationPageScreen(TGalleryContext& Context, bool Details) {
  LoadLineGallerySampleData();
  auto screen = std::make_unique<QWidget>();
  // The screen owns this object as its Qt parent; nothing here deletes it.
  auto* sample = new TStationGallerySample(screen.get(), Context.Units);
  auto* page = new TFrameNewQVZ(screen.get(), Context.Units, &sample->Columns);
  sample->Line->QVZTypeCode = SampleStation;
  page->InitFrame(sample->Line.get(), true);
  // Comes after InitFrame, so the customised state is applied to a page that already has its line.
  page->Presenter().SetCustomized(true);
  if (Details)
    page->PCAdditional->setCurrentIndex(1);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  screen->setMinimumSize(1400, 1500);
  return screen;
}

// A new station in the ammonia liquid line: the page opens its quick list; with Search the
// engineer has gone on to the search.
std::unique_ptr<QWidget> StationListScreen(TGalleryContext& Context, bool Search) {
  LoadLineGallerySampleData();
  auto screen = std::make_unique<QWidget>();
  auto* sample = new TStationGallerySample(screen.get(), Context.Units);
  auto* page = new TFrameNewQVZ(screen.get(), Context.Units, &sample->Columns);
  page->InitFrame(sample->Line.get(), true);
  // The search is reached through the page's own button handler, after InitFrame, so the screen
  // takes the path a user would take.
  if (Search)
    page->BtnPreDefinedClick();
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  screen->setMinimumSize(1760, 1000);
  return screen;
}

std::unique_ptr<QWidget> FavoritesScreen(TGalleryContext& Context) {
  LoadLineGallerySampleData();
  // Starts without a parent because the dialog needs the address of Favorites in its constructor
  // and so cannot exist yet. The dialog becomes the parent right after, and the sample is then
  // deleted along with it.
  auto* sample = new TStationGallerySample(nullptr, Context.Units);
  auto dialog = std::make_unique<TManageQVZFavoritesDlg>(nullptr, &sample->Favorites);
  sample->setParent(dialog.get());
  // The line type matches the one AddFavorite files under; the row is selected after it is set.
  dialog->SetLineType(TLineType::ltLiquidLine);
  dialog->LVFavorites->setCurrentRow(0);
  return dialog;
}

// The 50 kW ammonia freezer evaporator (-30 degC, pump circulation, hot-gas defrost) on DIN-EN
// butt weld with 3 m pipes, its four lines built from the sample catalogue. Lives as long as its
// owner.
class TEvapStationGallerySample : public QObject {
public:
  // UpdateLines must stay last: it builds the lines from the conditions, refrigerant, system type
  // and connection set before it.
  TEvapStationGallerySample(QObject* Owner, TUnitController& Units) : QObject(Owner) {
    LoadLineGallerySampleData();
    // The session is installed with this sample as its owner, and Columns just points at the
    // column list that call returns.
    Columns = &InstallLineGallerySession(*this, Units);
    // The data module is shared by the program, so a second evaporator screen keeps the one
    // already installed.
    if (!DataModuleSubSystemInstalled())
      SetDataModuleSubSystem(std::make_unique<TDataModuleSubSystem>(ImagesDataModule()));
    TOperatingConditions c;
    // The conditions say stPumpDefrost, while the station's own SystemType is set to stPump
    // further down, after AssignOpCond. The two fields are set separately and differ on purpose of
    // the sample.
    c.SystemType = TSystemType::stPumpDefrost;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(ZeroCelsius - 30.0);
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + 35.0);
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 50000.0;
    Station = std::make_unique<TIndustrialValveStation>();
    Station->AssignOpCond(c);
    Station->SetRefrigerant("R717");
    Station->SystemType = TSystemType::stPump;
    Station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    Station->SetSelectionName("Evaporator valve station 1");
    Station->UpdateLines();
  }
  // Drops the station before the QObject base class deletes whatever was parented to this sample.
  ~TEvapStationGallerySample() override { Station.reset(); }

  TColumnHandlerList* Columns = nullptr;
  std::unique_ptr<TIndustrialValveStation> Station;
};

// What the evaporator station's screen shows: its lines as the wizard chose them, its lines after
// the engineer took the choice in hand, or (chosen by hand) its defrost chart.
enum class TEvapStationView { Lines, ManualLines, Chart };

std::unique_ptr<QWidget> EvapStationScreen(TGalleryContext& Context, TEvapStationView View) {
  auto screen = std::make_unique<QWidget>();
  // The screen is the parent just for a start; once the page is in the layout the sample moves
  // under the page.
  auto* sample = new TEvapStationGallerySample(screen.get(), Context.Units);
  auto* page = new TFrameIndustrialValveApplication(screen.get(), Context.Units, nullptr, sample->Columns);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  // The page's line pages read the station to the end: the sample goes after them.
  sample->setParent(page);
  // Screen and page get their size before the build, so the page is filled at 1400 by 1000 and not
  // at a default size.
  screen->resize(1400, 1000);
  page->resize(1400, 1000);
  BuildIndustrialValveApplication(*page, *sample->Station, fp::tr("Defrost pressure graph"));
  // Applies to the chart as well as to the manual lines, since the chart belongs to a station
  // chosen by hand.
  if (View != TEvapStationView::Lines)
    page->SetManualSelection();
  if (View == TEvapStationView::Chart) {
    // Relies on the chart being the last tab: with five tabs, count() - 1 gives index 4. A tab
    // added after the chart would be shown in its place.
    page->PCSubSystem->setCurrentIndex(page->PCSubSystem->count() - 1);
  } else {
    // The station's lines, each on its page as the user opens it (made for the check, where the
    // overview leaves them waiting).
    page->MakeWaitingPages();
    page->PCSubSystem->setProperty(GalleryCheckEveryPage, true);
  }
  screen->setMinimumSize(1400, 1000);
  return screen;
}

// The pop-up of the liquid feed line's first component.
std::unique_ptr<QWidget> LineItemPopupScreen(TGalleryContext& Context) {
  // As with the favourites, the sample is made before its parent; the popup takes it over and
  // deletes it when it closes down.
  auto* sample = new TEvapStationGallerySample(nullptr, Context.Units);
  auto popup = std::make_unique<TFormLineItemResults>();
  sample->setParent(popup.get());
  // The first item must be a selection line; a cast to a reference throws std::bad_cast if it is
  // of another type.
  auto& feed = dynamic_cast<TACSelectionLine&>(sample->Station->SubSystem().Items(0));
  // The formatters below capture this reference, so they use the context's controller itself and
  // not a copy.
  TUnitController& units = Context.Units;
  popup->FillResultsInGrid(
      feed, 0, *sample->Columns,
      [&units](double Pa) {
        // Takes a pressure difference in SI units and writes it in the unit of the controller,
        // number first, then a space and the unit's name.
        return units.PressureDifferenceUnit().SIToString(Pa, ProgramFormatSettings()) + " " +
               units.PressureDifferenceUnit().UnitString();
      },
      [&units](double K) {
        // A temperature difference uses its own unit, since converting it as a temperature would
        // add the offset between scales.
        return units.TemperatureDifferenceUnit().SIToString(K, ProgramFormatSettings()) + " " +
               units.TemperatureDifferenceUnit().UnitString();
      });
  popup->setMinimumSize(popup->size());
  return popup;
}

} // namespace

// Registers factories without building a screen. The lambdas fix the view or flag, so one builder
// serves several names; the names must differ from each other. The cold-room groups are added at
// the end by their own functions.
void RegisterStationGalleryScreens() {
  RegisterGalleryScreen("evaporator-station-page",
                        [](TGalleryContext& C) { return EvapStationScreen(C, TEvapStationView::Lines); });
  RegisterGalleryScreen("evaporator-station-manual",
                        [](TGalleryContext& C) { return EvapStationScreen(C, TEvapStationView::ManualLines); });
  RegisterGalleryScreen("evaporator-station-chart",
                        [](TGalleryContext& C) { return EvapStationScreen(C, TEvapStationView::Chart); });
  RegisterGalleryScreen("evaporator-station-popup", LineItemPopupScreen);
  RegisterGalleryScreen("confirm-edit-selections",
                        [](TGalleryContext&) { return std::make_unique<TConfirmEditSelectionsDlg>(); });
  RegisterGalleryScreen("qvz-page", [](TGalleryContext& C) { return StationPageScreen(C, false); });
  RegisterGalleryScreen("qvz-page-details", [](TGalleryContext& C) { return StationPageScreen(C, true); });
  RegisterGalleryScreen("qvz-favorites", FavoritesScreen);
  RegisterGalleryScreen("qvz-quick-select", [](TGalleryContext& C) { return StationListScreen(C, false); });
  RegisterGalleryScreen("qvz-search", [](TGalleryContext& C) { return StationListScreen(C, true); });
  RegisterColdRoomPagesGallery();
  RegisterColdRoomPageGalleryScreens();
}

} // namespace fp
