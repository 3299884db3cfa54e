/*
 * Registers named sample screens of the program's dialogs, each with a function that builds it on
 * request from a gallery context. A builder creates the dialog, fills it with made-up ratings,
 * units or preferences and hands it over to the caller. Data that the dialog merely refers to is
 * tied to it as a child object, so it lives as long as the dialog and needs no other owner. The
 * preferences screens share one builder, which differs by page and sub-page, and draw on
 * catalogues that are read once per run.
 */
#include "app/UAppGallery.h"

#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

#include "app/DManageRatingConditions.h"
#include "app/DNewName.h"
#include "app/DNewRating.h"
#include "app/DPreferences.h"
#include "app/DUnits.h"
#include "app/UDialogParts.h"
#include "app/UPreferencesFields.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "compressors/CCCPerformanceDB.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "properties/UFileUtilities.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UScreenGallery.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

// Keeps the sample data of a screen alive as long as the screen.
template <class T>
class TKeepAlive : public QObject {
public:
  // As a child of Owner this object is deleted by Qt along with it. Child objects go only after
  // the dialog's own destructor has run, so the data is still there while the dialog's class takes
  // itself down.
  TKeepAlive(QObject* Owner, std::unique_ptr<T> Data) : QObject(Owner), FData(std::move(Data)) {}
  T& Data() const { return *FData; }

private:
  std::unique_ptr<T> FData;
};

// The plain new is no leak, as Owner takes the object over. The returned reference is valid for as
// long as Owner lives.
template <class T>
T& KeepWith(QObject& Owner, std::unique_ptr<T> Data) {
  return (new TKeepAlive<T>(&Owner, std::move(Data)))->Data();
}

std::unique_ptr<QWidget> UnitsScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TUnitsDlg>();
  TUnitFamilies& families = Context.Units.UnitFamilies();
  auto& sets = KeepWith(*dialog, std::make_unique<TUnitConvSetList>(families, "", "2.0.0.500", 1, false));
  auto site = CreateStandardUnitSet(families, 1);
  // The set starts out as a standard one; it is turned into a user's set and renamed before the
  // list takes it over.
  site->SetStandardSet(false);
  site->SetUnitSetName("Site units (bar, kW, °C)");
  // Add returns the new set's position, which becomes the current one. This comes before
  // InitUnitSets, so the dialog opens on the site's own set.
  sets.SetCurrentUnitSetIdx(sets.Add(std::move(site)));
  dialog->InitUnitSets(families, sets);
  return dialog;
}

// Te and Tc come in °C and are stored in kelvin: -35.0 becomes 238.15. SecondK is already in
// kelvin and its meaning depends on RGT: with true it is the return gas temperature (293.15 is 20
// °C), with false the superheat, a difference such as 8.0 that gets no offset.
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

// Mixes the cases a list of conditions can show: built-in and user's own, return gas temperature
// and superheat, enabled and disabled. RatingConditionsScreen finds one of them by its name, so a
// renaming has to be made there too.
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
  // The category is tested first, so that a rating is read only from nodes that stand for one. The
  // node's position in the list is what Select expects.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i].IsCategory && nodes[i].Rating->Name == "Summer day, cold store")
      dialog->Presenter().Select(static_cast<int>(i));
  return dialog;
}

std::unique_ptr<QWidget> NewRatingScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TNewRatingDlg>(&Context.Units);
  TRatingCategories& ratings = KeepWith(*dialog, SampleRatings());
  // The presenter is given a pointer to the ratings, and the dialog works with the presenter, so
  // both are tied to the dialog instead of ending with this function.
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
    // Set before the loading, so an attempt that fails halfway is not repeated by the next screen.
    loaded = true;
    // Classes and providers are in place before either database is read.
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
  // The first call of GalleryCatalogues does the loading, the second only returns the same
  // pointers.
  TGallerySession()
      : Preferences({GalleryCatalogues().first, GalleryCatalogues().second, {}, {}}, {}) {
    Preferences.CreatePredefinedPreferences();
    // Position 2 is the third predefined set, so the predefined ones have to be created before
    // this copy is taken.
    auto own = Preferences.List().Items(2).CreateCopy();
    own->FPreferenceName = "Cold store, site A";
    own->FCanDelete = true;
    own->FSystemType = TSystemType::stPump;
    // The copy joins behind the three built-in sets and so becomes current as number 3. The
    // refrigerants are sorted out only afterwards, with that set current.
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
  // The page is sought by its order value, because its position among the tabs is a different
  // number. Presenter and tab control count the pages alike, so i serves both. If no page matches,
  // the dialog stays where it opened.
  for (int i = 0; i < dialog->Presenter().PageCount(); ++i)
    if (dialog->Presenter().Page(i).Order() == PageOrder) {
      dialog->PCMain->setCurrentIndex(i);
      if (SubPage != nullptr)
        ShowNestedPage(*dialog->PCMain->widget(i), SubPage);
    }
  // The product families under their groups.
  if (auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("VSTComponents")))
    tree->expandAll();
  return dialog;
}

// The context is not needed, but the parameter has to be there for the function to fit the
// registration.
std::unique_ptr<QWidget> NewNameScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TNewNameDlg>();
  dialog->SetPrompt(QStringLiteral("Name unit set"), QStringLiteral("Name"), QStringLiteral("My unit set"));
  return dialog;
}

} // namespace

// Registering builds nothing yet; a screen comes into being when its function is called. The
// lambdas supply page and sub-page, since a registered function receives the context alone.
void RegisterAppGalleryScreens() {
  RegisterGalleryScreen("units", UnitsScreen);
  RegisterGalleryScreen("rating-conditions", RatingConditionsScreen);
  RegisterGalleryScreen("new-rating", NewRatingScreen);
  RegisterGalleryScreen("preferences", [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoGeneral); });
  RegisterGalleryScreen("preferences-equations",
                        [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoRefrigerantEquations); });
  RegisterGalleryScreen("preferences-operating-conditions",
                        [](TGalleryContext& Context) { return PreferencesScreen(Context, ppoOperatingConditions); });
  // Shares its page with the two operating-conditions screens around it and differs only in the
  // sub-page, given by object name.
  RegisterGalleryScreen("preferences-transcritical", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoOperatingConditions, "TSTranscritical");
  });
  RegisterGalleryScreen("preferences-hot-gas-defrost", [](TGalleryContext& Context) {
    return PreferencesScreen(Context, ppoOperatingConditions, "TSHotGasDefrost");
  });
  // Four screens show this page: this one as it opens, the next three turned to a sub-page.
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
}

} // namespace fp
