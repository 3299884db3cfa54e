#include "gallery/UCompressorGallery.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CDefaultSelectionValues.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "model/CInfoCode.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/USelectionContext.h"
#include "session/CResultColumns.h"
#include "session/CSessionLanguages.h"
#include "session/CStandardConverters.h"
#include "session/CSystemData.h"
#include "ui/compressor/FCCAWEF.h"
#include "ui/compressor/FCCCodeNumber.h"
#include "ui/compressor/FCCEcodesign.h"
#include "compressors/CCountryAndRegion.h"
#include "ui/compressor/FCCDebugging.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "ui/compressor/UCCDebugging.h"
#include "ui/compressor/FCompressorFilter.h"
#include "ui/compressor/FCondensingUnitFilter.h"
#include "ui/compressor/FCCSelectionGrid.h"
#include "ui/compressor/FNewCCComponent.h"
#include "ui/compressor/FSystemEcoLogPh.h"
#include "ui/compressor/FCCPerformance.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include <QRadioButton>
#include "model/CRefrigerationSystem.h"
#include <QTabWidget>
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "gallery/UScreenGallery.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The session's view for the gallery: the factory filters, every product, no country limits.
class TGallerySelectionContext final : public ISelectionContext {
public:
  TGallerySelectionContext() {
    FCompressorFilter.SetDefaultValues();
    FCondensingUnitFilter.SetDefaultValues();
  }
  const TDefaultSelectionValues& DefaultSelectionValues() const override { return FValues; }
  bool AutoExternalReducerExpander() const override { return false; }
  bool AutoInternalReducerExpander() const override { return false; }
  int NumModelsToShow() const override { return 21; }
  bool ShowAll() const override { return false; }
  bool IncludeCCWithWarnings() const override { return false; }
  const TCCCompressorFilter& CompressorFilter() const override { return FCompressorFilter; }
  const TCCCondensingUnitFilter& CondensingUnitFilter() const override { return FCondensingUnitFilter; }
  bool ValidInfoCode(const TInfoCode&) const override { return true; }
  bool ValidProductPassword(const std::string&, const std::string&) const override { return false; }
  std::string UserName() const override { return {}; }
  std::string Password() const override { return {}; }
  bool CountryGlobal() const override { return true; }
  std::string CountryCode() const override { return "DE"; }
  std::string BuildVersionStr() const override { return "2.0.0.0"; }
  std::string DefaultUserName() const override { return {}; }
  const TVarnoltRefrigerantList& MasterRefrigerantList() const override { return FRefrigerants; }

private:
  TDefaultSelectionValues FValues;
  TCCCompressorFilter FCompressorFilter;
  TCCCondensingUnitFilter FCondensingUnitFilter;
  TVarnoltRefrigerantList FRefrigerants;
};

// The sample databases, the selection context and the rating menu's source, once per process.
void PrepareSampleData() {
  static bool prepared = false;
  if (prepared)
    return;
  prepared = true;
  static TGallerySelectionContext context;
  if (!HasSelectionContext())
    InstallSelectionContext(&context);
  GetCCPerformanceDB().LoadCCPerformanceDB(GetProgramFolder() + "CCPerformanceDB.db3");
  LoadSystemData(GetProgramFolder() + "FQ2SystemData.db3");
  if (!ImagesDataModuleExists())
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, GetProgramFolder() + "PictureDB.db3"));
  InstallCCRatingSource([](bool CondensingUnits) {
    return CondensingUnits ? &GetCCPerformanceDB().CondUnitRatings() : &GetCCPerformanceDB().CompressorRatings();
  });
}

// A screen that keeps the selections its frames edit.
class TGalleryScreen : public QWidget {
public:
  TCCSelection& NewSelection(TSelectionKind Kind, const std::string& Refrigerant) {
    FSelections.push_back(std::make_unique<TCCSelection>(Kind));
    TCCSelection& selection = *FSelections.back();
    TOperatingConditions& c = selection.OperatingConditions();
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.CompOpCond().RGT = ZeroCelsius - 2.0;
    c.CondOpCond().SetTc(ZeroCelsius + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().Tamb = ZeroCelsius + 32.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 12000.0;
    selection.CCFilter().FRefrigerants.Clear();
    selection.CCFilter().FRefrigerants.Add(Refrigerant);
    return selection;
  }

  // The cycle the detail tabs show.
  std::unique_ptr<TRefrigerationSystem> System;

private:
  std::vector<std::unique_ptr<TCCSelection>> FSelections;
};

// What the page does when it opens a selection: show the filter, read it back, rebuild the
// candidates, list them, and hand the refrigerant to the conditions.
void RunPage(TCCSelection& Selection, TFrameCCSelectionFilter* Filter, TFrameCCOperatingConditions* Conditions) {
  TStringList selected;
  bool oldMulti = true, newMulti = false;
  std::string oldRNum, newRNum = Selection.OperatingConditions().Refrigerant();
  if (Filter != nullptr) {
    Filter->SetFilter(Selection.CCFilter());
    Filter->GetFilter(Selection.CCFilter(), selected, oldMulti, newMulti, oldRNum, newRNum);
    Selection.UpdateValidModels();
    Filter->FillCCProductsInTree(Selection.CCFilter(), Selection.Candidates().ValidModelsTree());
    Filter->FillCCCodenumbers(Selection.CCFilter(), Selection.Candidates().CodeNumbers());
  }
  if (Conditions != nullptr) {
    Conditions->SetSelection(&Selection);
    Conditions->SetOperatingConditions();
    Conditions->UpdateRefrigerant(oldMulti, newMulti, oldRNum, newRNum, selected, true);
  }
}

std::unique_ptr<QWidget> ConditionsScreen(TGalleryContext& Context, TSelectionKind Kind, const std::string& Refrigerant) {
  PrepareSampleData();
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QVBoxLayout(screen.get());
  auto* conditions = new TFrameCCOperatingConditions(&Context.Units, screen.get());
  layout->addWidget(conditions);
  RunPage(screen->NewSelection(Kind, Refrigerant), nullptr, conditions);
  return screen;
}

template <class TFrame>
std::unique_ptr<QWidget> FilterScreen(TSelectionKind Kind, const std::string& Refrigerant) {
  PrepareSampleData();
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QVBoxLayout(screen.get());
  auto* filter = new TFrame(screen.get());
  filter->setFixedWidth(298);
  layout->addWidget(filter);
  RunPage(screen->NewSelection(Kind, Refrigerant), filter, nullptr);
  return screen;
}

// Both filter columns beside the conditions of a compressor and of a condensing unit; the
// compressor column has scroll compressors at fixed speed only, the unit column one model picked.
std::unique_ptr<QWidget> AllScreens(TGalleryContext& Context) {
  PrepareSampleData();
  auto screen = std::make_unique<TGalleryScreen>();
  screen->setProperty(GalleryReviewSheet, true);
  auto* layout = new QHBoxLayout(screen.get());
  auto* compressorFilter = new TFrameCompressorFilter(screen.get());
  auto* unitFilter = new TFrameCondensingUnitFilter(screen.get());
  for (QWidget* filter : std::initializer_list<QWidget*>{compressorFilter, unitFilter}) {
    filter->setFixedWidth(298);
    layout->addWidget(filter);
  }
  auto* right = new QVBoxLayout();
  layout->addLayout(right, 1);
  auto* compressorConditions = new TFrameCCOperatingConditions(&Context.Units, screen.get());
  auto* unitConditions = new TFrameCCOperatingConditions(&Context.Units, screen.get());
  right->addWidget(compressorConditions);
  right->addWidget(unitConditions);
  right->addStretch(1);

  TCCSelection& compressor = screen->NewSelection(TSelectionKind::skCompressor, "R407C");
  compressor.CCFilter().SetCapacityControls(TCompressorType::ctRecip, {});
  compressor.CCFilter().SetCapacityControls(TCompressorType::ctScroll, {TCapacityControl::ccFixedSpeed});
  RunPage(compressor, compressorFilter, compressorConditions);
  TCCSelection& unit = screen->NewSelection(TSelectionKind::skCondensingUnit, "R404A");
  RunPage(unit, unitFilter, unitConditions);
  if (!unitFilter->Presenter().ModelTree().empty())
    unitFilter->Presenter().TreeNodeSelected(0, 0);
  return screen;
}

// The whole page on a selection of the kind: the filter column, the conditions, and the ranked
// candidates with the green recommendation chosen.
std::unique_ptr<QWidget> PageScreen(TGalleryContext& Context, TSelectionKind Kind, const std::string& Refrigerant,
                                    double CapacityW,
                                    const std::function<void(TOperatingConditions&)>& Conditions = {}) {
  PrepareSampleData();
  static TColumnHandlerList columns;
  if (CCScreenServices().ResultColumns == nullptr)
    SetCCScreenServices({&columns, nullptr});
  if (!StandardConvertersExist())
    CreateStandardConverters(Context.Units);
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  TCCSelection& selection = screen->NewSelection(Kind, Refrigerant);
  selection.OperatingConditions().OneStage().Capacity = CapacityW;
  if (Conditions)
    Conditions(selection.OperatingConditions());
  auto* page = new TFrameNewCCComponent(&Context.Units, screen.get());
  layout->addWidget(page);
  screen->resize(1280, 860);
  page->InitFrame(&selection, false);
  return screen;
}

// The candidate grid alone, in a match window of 90 to 110 %: the speed rows of the variable-
// speed compressor unfolded; its picture shows the right end, where the match bars are.
std::unique_ptr<QWidget> CandidateGridScreen(TGalleryContext& Context) {
  PrepareSampleData();
  static TColumnHandlerList columns;
  if (!StandardConvertersExist())
    CreateStandardConverters(Context.Units);
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QVBoxLayout(screen.get());
  TCCSelection& selection = screen->NewSelection(TSelectionKind::skCompressor, "R134a");
  selection.OperatingConditions().OneStage().Capacity = 3000.0;
  selection.UpdateValidModels();
  selection.SelectModel();
  auto* grid = new TFrameCCSelectionGrid(columns, [] { return TCCMatchLimits{90.0, 110.0}; }, screen.get());
  layout->addWidget(grid);
  screen->resize(900, 260);
  grid->SetSelection(&selection);
  grid->AddAllComponentsToGrid(true);
  grid->SGSelections()->expandAll();
  // The picture is for the match bars at the grid's right end.
  grid->SGSelections()->setProperty(GalleryPictureShowsRightEnd, true);
  return screen;
}

// The detail tabs of the recommended candidate, on the tab of that index.
std::unique_ptr<QWidget> DetailsScreen(TGalleryContext& Context, TSelectionKind Kind, const std::string& Refrigerant,
                                       int Tab) {
  PrepareSampleData();
  if (!StandardConvertersExist())
    CreateStandardConverters(Context.Units);
  auto screen = std::make_unique<TGalleryScreen>();
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  TCCSelection& selection = screen->NewSelection(Kind, Refrigerant);
  selection.OperatingConditions().OneStage().Capacity = 3000.0;
  selection.UpdateValidModels();
  selection.SelectModel();
  selection.SetSelected(selection.Recommended());
  auto* details = new TFrameSelectedCCComponentDetails(&Context.Units, screen.get());
  layout->addWidget(details);
  screen->resize(1100, 620);
  details->InitFrame(&selection);
  details->PCAdditional()->setCurrentIndex(Tab);
  screen->System = std::make_unique<TRefrigerationSystem>();
  if (selection.Selected() != nullptr)
    details->UpdatePerformance(*screen->System, false);
  return screen;
}

// The compressor code-number database of the program folder (the data module's when start-up
// made one), once per process.
TCCCodeNumberSource SampleCodeNumberSource() {
  if (DataModuleCCDataExists())
    return CCCodeNumberSourceFromDataModule();
  static std::unique_ptr<TDataModuleCCData> module;
  if (!module) {
    TCCDataOptions options;
    options.HasCompressorData = true;
    options.ProgramFolder = GetProgramFolder();
    options.DefaultFile = GetProgramFolder() + "CCDataDB.db3";
    options.LangCode = "en";
    module = std::make_unique<TDataModuleCCData>(options);
  }
  if (!module->HasData())
    return {};
  return {&module->Connection(), &module->GroupList()};
}

// The family of ProductID rated, and ProductID among its candidates selected; with Economizer
// its row that runs with the economizer.
TCCComponent* SelectSampleProduct(TCCSelection& Selection, const std::string& ProductID, bool Economizer = false) {
  // The suction gas follows the evaporator's own superheat, the condensing temperature its dew
  // point, as the product data are rated.
  TOperatingConditions& c = Selection.OperatingConditions();
  c.CompOpCond().FixedRGT = false;
  c.CompOpCond().RGT = c.EvapOpCond().Te() + c.EvapOpCond().DT_sh_evap;
  c.EvapOpCond().DT_sh_suc = 0.0;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().DT_sc_liq = 0.0;
  Selection.UpdateValidModels();
  // The product's family rated with its warnings, as a click on the family in the filter does.
  for (const auto& [family, products] : Selection.Candidates().ValidModelsTree())
    if (products && products->IndexOfProductID(ProductID) >= 0) {
      Selection.SelectModelFamily(*products);
      break;
    }
  for (int i = 0; i < Selection.Count(); ++i)
    if (SameText(Selection.GetItems(i).ProductID(), ProductID) && Selection.GetItems(i).ActiveEconomizer() == Economizer) {
      Selection.SetSelected(&Selection.GetItems(i));
      break;
    }
  return Selection.Selected();
}

// A screen for one detail frame: an R404A selection of the kind at TeC/40 degC for CapacityW,
// with ProductID chosen.
struct TDetailScreen {
  std::unique_ptr<TGalleryScreen> Screen;
  QVBoxLayout* Layout = nullptr;
  TCCSelection* Selection = nullptr;
  TCCComponent* Product = nullptr;

  template <class TFrame, class... TArgs>
  TFrame* Add(int Width, int Height, TArgs&&... Args) {
    auto* frame = new TFrame(Screen.get(), std::forward<TArgs>(Args)...);
    Layout->addWidget(frame);
    // The review copy is rendered at least this size, whatever the frame's own hint.
    Screen->setMinimumSize(Width, Height);
    Screen->resize(Width, Height);
    return frame;
  }
};

TDetailScreen NewDetailScreen(TGalleryContext& Context, TSelectionKind Kind, double TeC, double CapacityW,
                              const std::string& ProductID, bool Economizer = false) {
  PrepareSampleData();
  if (!StandardConvertersExist())
    CreateStandardConverters(Context.Units);
  TDetailScreen d;
  d.Screen = std::make_unique<TGalleryScreen>();
  d.Layout = new QVBoxLayout(d.Screen.get());
  d.Selection = &d.Screen->NewSelection(Kind, "R404A");
  TOperatingConditions& c = d.Selection->OperatingConditions();
  c.EvapOpCond().SetTe(ZeroCelsius + TeC);
  c.OneStage().Capacity = CapacityW;
  d.Product = SelectSampleProduct(*d.Selection, ProductID, Economizer);
  return d;
}

// The "Information" tab of a compressor: its code numbers, two spare parts picked, and the
// category tab Tab shown (0: the spare parts).
std::unique_ptr<QWidget> CodeNumberScreen(TGalleryContext& Context, int Tab) {
  TDetailScreen d = NewDetailScreen(Context, TSelectionKind::skCompressor, -10.0, 7000.0, "SMT-80");
  const TCCCodeNumberSource source = SampleCodeNumberSource();
  auto* frame = d.Add<TFrameCCCodeNumber>(940, 560, &source);
  frame->SetSelectedModel(d.Product, false, true);
  for (int row : {0, 2}) {
    frame->SGSpareParts()->selectRow(row);
    frame->BtnAddSparePartClick();
  }
  if (Tab < frame->PCExtra()->count())
    frame->PCExtra()->setCurrentIndex(Tab);
  return std::move(d.Screen);
}

// The Ecodesign sheet of a medium-temperature unit sold in the Ecodesign region.
std::unique_ptr<QWidget> EcodesignScreen(TGalleryContext& Context) {
  TDetailScreen d = NewDetailScreen(Context, TSelectionKind::skCondensingUnit, -10.0, 3500.0, "QX-40");
  d.Add<TFrameCCEcodesign>(620, 700)->UpdateEcodesign(dynamic_cast<TCondensingUnitModel*>(d.Product));
  return std::move(d.Screen);
}

// The AWEF tab of a walk-in unit.
std::unique_ptr<QWidget> AWEFScreen(TGalleryContext& Context) {
  TDetailScreen d = NewDetailScreen(Context, TSelectionKind::skCondensingUnit, -10.0, 3500.0, "OD-40");
  d.Add<TFrameCCAWEF>(560, 160)->UpdateAWEF(dynamic_cast<TCondensingUnitModel*>(d.Product));
  return std::move(d.Screen);
}

// The economizer cycle of a low-temperature scroll compressor with its economizer active.
std::unique_ptr<QWidget> EconomizerScreen(TGalleryContext& Context) {
  TDetailScreen d = NewDetailScreen(Context, TSelectionKind::skCompressor, -35.0, 6000.0, "SLE-90", true);
  d.Add<TFrameSystemEcoLogPh>(1000, 560)->AddSystem(d.Selection, d.Product);
  return std::move(d.Screen);
}

// The details of a condensing unit of the sample database on their Debugging tab (a developer
// build's), with one of its texts shown: the unit's stored data, or the list of every condensing
// unit.
std::unique_ptr<QWidget> DebuggingScreen(TGalleryContext& Context, bool UnitList) {
  std::unique_ptr<QWidget> screen = DetailsScreen(Context, TSelectionKind::skCondensingUnit, "R404A", 0);
  auto* details = screen->findChild<TFrameSelectedCCComponentDetails*>();
  TFrameCCDebugging* tab = details != nullptr ? details->TSDebugging() : nullptr;
  if (tab == nullptr)
    return screen;
  details->PCAdditional()->setCurrentWidget(tab);
  (UnitList ? tab->BtnDbgCondUnitListGen : tab->BtnDbgListDB)->click();
  return screen;
}

} // namespace

void RegisterCompressorGalleryScreens() {
  RegisterGalleryScreen("compressor-information", [](TGalleryContext& Context) { return CodeNumberScreen(Context, 0); });
  RegisterGalleryScreen("compressor-technical-data",
                        [](TGalleryContext& Context) { return CodeNumberScreen(Context, 1); });
  RegisterGalleryScreen("condensing-unit-ecodesign", EcodesignScreen);
  RegisterGalleryScreen("condensing-unit-awef", AWEFScreen);
  RegisterGalleryScreen("compressor-economizer-points", EconomizerScreen);
  RegisterGalleryScreen("compressor-envelope", [](TGalleryContext& Context) {
    return DetailsScreen(Context, TSelectionKind::skCompressor, "R134a", 1);
  });
  RegisterGalleryScreen("condensing-unit-envelope", [](TGalleryContext& Context) {
    return DetailsScreen(Context, TSelectionKind::skCondensingUnit, "R404A", 1);
  });
  RegisterGalleryScreen("compressor-performance", [](TGalleryContext& Context) {
    return DetailsScreen(Context, TSelectionKind::skCompressor, "R134a", 0);
  });
  RegisterGalleryScreen("compressor-performance-table", [](TGalleryContext& Context) {
    auto screen = DetailsScreen(Context, TSelectionKind::skCompressor, "R134a", 0);
    if (auto* performance = screen->findChild<TFrameCCPerformance*>())
      performance->RBTable()->setChecked(true);
    return screen;
  });
  RegisterGalleryScreen("compressor-state-points", [](TGalleryContext& Context) {
    return DetailsScreen(Context, TSelectionKind::skCompressor, "R134a", 2);
  });
  RegisterGalleryScreen("compressor-candidate-grid", CandidateGridScreen);
  RegisterGalleryScreen("compressor-page", [](TGalleryContext& Context) {
    return PageScreen(Context, TSelectionKind::skCompressor, "R134a", 3000.0);
  });
  // A blend: the conditions show the dew point captions and the performance has a tab per point.
  RegisterGalleryScreen("compressor-page-blend", [](TGalleryContext& Context) {
    return PageScreen(Context, TSelectionKind::skCompressor, "R404A", 5000.0);
  });
  // A low-temperature rack of large capacity, as a user types it: the performance chart beside
  // the many candidates keeps the figures of its axes, their titles and every temperature of its
  // legend, on each quantity's tab.
  RegisterGalleryScreen("compressor-page-low-temperature", [](TGalleryContext& Context) {
    auto screen = PageScreen(Context, TSelectionKind::skCompressor, "R448A", 150000.0, [](TOperatingConditions& C) {
      C.EvapOpCond().SetTe(243.15);
      C.EvapOpCond().DT_sh_evap = 0.0;
      C.CondOpCond().SetTc(308.15);
    });
    if (auto* page = screen->findChild<TFrameNewCCComponent*>(); page != nullptr && page->SelectedDetails() != nullptr) {
      page->SelectedDetails()->PCAdditional()->setCurrentWidget(page->SelectedDetails()->TSPerformance());
      page->SelectedDetails()->CCPerformance()->PCMain()->setProperty(GalleryCheckEveryPage, true);
    }
    return screen;
  });
  RegisterGalleryScreen("condensing-unit-page", [](TGalleryContext& Context) {
    return PageScreen(Context, TSelectionKind::skCondensingUnit, "R404A", 3000.0);
  });
  RegisterGalleryScreen("compressor-conditions", [](TGalleryContext& Context) {
    return ConditionsScreen(Context, TSelectionKind::skCompressor, "R407C");
  });
  RegisterGalleryScreen("condensing-unit-conditions", [](TGalleryContext& Context) {
    return ConditionsScreen(Context, TSelectionKind::skCondensingUnit, "R404A");
  });
  RegisterGalleryScreen("compressor-filter", [](TGalleryContext&) {
    return FilterScreen<TFrameCompressorFilter>(TSelectionKind::skCompressor, "R404A");
  });
  RegisterGalleryScreen("condensing-unit-filter", [](TGalleryContext&) {
    return FilterScreen<TFrameCondensingUnitFilter>(TSelectionKind::skCondensingUnit, "R404A");
  });
  RegisterGalleryScreen("compressor-screens", AllScreens);
  // The developer tab exists in a developer build only, and so does its review copy.
  if (DeveloperToolsBuilt()) {
    RegisterGalleryScreen("compressor-debugging",
                          [](TGalleryContext& Context) { return DebuggingScreen(Context, false); });
    RegisterGalleryScreen("compressor-debugging-unit-list",
                          [](TGalleryContext& Context) { return DebuggingScreen(Context, true); });
  }
  RegisterGalleryScreen("compressor-screens-de", [](TGalleryContext& Context) {
    // The German texts and number format of a German user, for the rest of the run.
    ActivateMessageCatalogue(GetProgramFolder() + "locale", "de");
    ProgramFormatSettings().DecimalSeparator = ',';
    ProgramFormatSettings().ThousandSeparator = '.';
    ProgramFormatSettings().ListSeparator = ';';
    return AllScreens(Context);
  });
}

} // namespace fp
