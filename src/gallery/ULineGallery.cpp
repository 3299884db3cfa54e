// The review copies of the line screens' frames: the selection criteria, the product families,
// the candidate grid and the code numbers of a filter drier in the liquid line of a 10 kW R134a
// cold room, filled from the sample databases of the program folder.

#include "gallery/ULineGallery.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CQVZValve.h"
#include "equations/CSVLossElement.h"
#include "equations/CTypeCode.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "session/CResultColumns.h"
#include "session/CSessionPreferences.h"
#include "session/CSessionSelectionContext.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "gallery/UScreenGallery.h"
#include "ui/line/DLineDetailsGrid.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FNewSafetyValve.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/ULineScreenServices.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// An engineer of the global country, logged in as nobody in particular.
class TGalleryIdentity final : public ISessionIdentity {
public:
  std::string UserName() const override { return {}; }
  std::string Password() const override { return {}; }
  std::string DefaultUserName() const override { return "Gallery"; }
  std::string BuildVersionStr() const override { return "2.0.0.500"; }
  bool CountryGlobal() const override { return true; }
  int RegionNumAC() const override { return -1; }
  std::string CountryCode() const override { return {}; }
};

// The sample catalogue and pictures of the program folder, read once for the run.
void LoadSampleData() {
  static bool loaded = false;
  if (loaded)
    return;
  loaded = true;
  RegisterSVLossElementClasses();
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  RegisterLineSelectionClasses();
  InstallPerformanceDBProviders();
  TPerformanceDBSQLiteLoader().LoadPerformanceDB(GetProgramFolder() + "PerformanceDB.db3");
  GetPerformanceDB().ConnectQVZ();
  GetPerformanceDB().ConnectSafety();
  GetPerformanceDB().SortOutConnections();
  if (!ImagesDataModuleExists())
    SetImagesDataModule(
        std::make_unique<TImagesDataModule>(&GetPerformanceDB().QVZPredefined(), GetProgramFolder() + "PictureDB.db3"));
}

// What the frames read of a session: the pre-defined preference sets ("All applications"
// current), the result columns and the converters, the selection context over them, and the
// line itself. Lives as long as the screen.
class TLineGallerySample : public QObject {
public:
  TLineGallerySample(QObject* Owner, TUnitController& Units)
      : QObject(Owner), Preferences({&GetPerformanceDB(), nullptr, {}, {}, {}}, [] { return false; }),
        CodeNumbers(GetProgramFolder() + "ACDataDB.db3") {
    Preferences.CreatePredefinedPreferences();
    Preferences.List().SetCurrentPreferencesIdx(0);
    CreateStandardConverters(Units);
    Context.emplace(Preferences, Identity);
    ScopedContext.emplace(*Context);
    TLineScreenServices services;
    services.PreferenceSets = &Preferences.List();
    services.ResultColumns = &Columns;
    Services.emplace(std::move(services));

    TOperatingConditions conditions;
    conditions.SystemType = TSystemType::stDry;
    conditions.SetRefrigerant("R134a");
    conditions.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    conditions.EvapOpCond().DT_sh_evap = 8.0;
    conditions.EvapOpCond().DT_sh_suc = 3.0;
    conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
    conditions.CondOpCond().SetTc(ZeroCelsius + 40.0);
    conditions.CondOpCond().DT_sc_cond = 2.0;
    conditions.CondOpCond().DT_sc_liq = 1.0;
    conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    conditions.OneStage().Capacity = 10000.0;
    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    Line->SetSelectionName("Cold room liquid line");
    Line->AssignOpCond(TLineType::ltLiquidLine, conditions);
    Line->SingleComponentSelection = true;
    Line->SingleComponentSelectionType = TACComponentSelectionType::stFilterDrier;
    Line->SystemCalculate();
  }
  ~TLineGallerySample() override {
    Line.reset();
    Services.reset();
    ScopedContext.reset();
    ResetStandardConverters();
  }

  TGalleryIdentity Identity;
  TSessionPreferences Preferences;
  TColumnHandlerList Columns;
  std::optional<TSessionSelectionContext> Context;
  std::optional<TScopedSelectionContext> ScopedContext;
  std::optional<TScopedLineScreenServices> Services;
  TCodeNumberDatabase CodeNumbers;
  std::unique_ptr<TACSelectionLine> Line;
};

QGroupBox* Titled(const QString& Title, QWidget* Frame) {
  auto* box = new QGroupBox(Title);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Frame);
  return box;
}

std::unique_ptr<QWidget> LineFramesScreen(TGalleryContext& Context) {
  LoadSampleData();
  auto screen = std::make_unique<QWidget>();
  auto* sample = new TLineGallerySample(screen.get(), Context.Units);
  TACSelectionLine& line = *sample->Line;
  constexpr TACComponentSelectionType kind = TACComponentSelectionType::stFilterDrier;

  auto* criteria = new TFrameSelectionCriteria(nullptr, &Context.Units);
  auto* families = new TFrameProductFamilies();
  auto* grid = new TFrameSelectionGrid(nullptr, &sample->Columns);
  auto* codes = new TFrameACCodeNumbers(nullptr, sample->CodeNumbers.HasData() ? &sample->CodeNumbers.Connection()
                                                                                : nullptr);

  // The engineer picks the first filter-drier family the line offers and places it.
  families->SetSelectionLine(&line);
  families->SetEnableDragging(true);
  families->FillFamilyList(kind, false);
  criteria->SetSelectionLine(&line);
  criteria->UpdateSelectedLine(1200);
  if (families->LBProductFamilies->count() > 0) {
    families->LBProductFamilies->setCurrentRow(0);
    emit families->LBProductFamilies->itemClicked(families->LBProductFamilies->item(0));
    criteria->SetupSelectionCriteria(families->CurrentFamily(), 1200);
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = families->CurrentFamily();
    criteria->GetSelectionInfo(info, kind, 1200);
    line.SelectComponentIntoLine(info, sample->Preferences.CurrentPreferences()->FDefaultSelectionValues, -1);
  }
  criteria->UpdateConnections();
  criteria->UpdateVelocity();
  grid->SetSelectionLine(&line);
  grid->AddAllComponentsToGrid(0, true, false, false);
  if (line.Count() > 0 && line.Selected(0) != nullptr) {
    codes->AddProduct(line.Selected(0), line.OperatingConditions().Refrigerant());
    codes->SetHasSelectedCodeNumber(true);
  }

  auto* layout = new QGridLayout(screen.get());
  layout->addWidget(criteria, 0, 0, 1, 2);
  families->setMinimumWidth(260);
  layout->addWidget(families, 1, 0, 2, 1);
  layout->addWidget(Titled(QStringLiteral("Candidates"), grid), 1, 1);
  layout->addWidget(Titled(QStringLiteral("Code numbers"), codes), 2, 1);
  layout->setRowStretch(1, 1);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(1, 1);
  screen->setMinimumSize(1200, 820);
  return screen;
}

// The safety-valve screen of an R134a plant with a vessel and a compressor blowing into one
// common outlet line, from the sample catalogue.
class TSafetyValveGallerySample : public TLineGallerySample {
public:
  using TLineGallerySample::TLineGallerySample;
  TACSelectionLine Selection{TSelectionKind::skSafetyValve};
};

std::unique_ptr<QWidget> SafetyValveScreen(TGalleryContext& Context) {
  LoadSampleData();
  auto screen = std::make_unique<QWidget>();
  auto* sample = new TSafetyValveGallerySample(screen.get(), Context.Units);
  sample->Selection.SetSelectionName("Machine room safety valves");
  sample->Selection.SelectionSafetyValves().SetRefrigerant("R134a");
  auto* frame = new TFrameNewSafetyValve(nullptr, &Context.Units, &sample->Context->MasterRefrigerantList());
  frame->InitFrame(&sample->Selection, false);
  frame->AddValve(TReleaseCalcBase::rcbExternalHeatSource);
  frame->AddValve(TReleaseCalcBase::rcbCompressor);
  frame->PCSafetyValves->setCurrentIndex(0);
  // The valves' frames go before the selection and the converters they read.
  sample->setParent(frame);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  screen->setMinimumSize(1400, 900);
  return screen;
}

// The liquid line of a 100 kW ammonia plant (-10 degC evaporating, 35 degC condensing): ten metres
// of steel pipe, then the sample's six-module station whose motor valve expands.
std::unique_ptr<TACSelectionLine> AmmoniaStationLine(const TDefaultSelectionValues& Values) {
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
  conditions.OneStage().Capacity = 100000.0;
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
  line->SetSelectionName("Ammonia liquid line");
  line->AssignOpCond(TLineType::ltLiquidLine, conditions);
  line->SystemCalculate();
  TACLineComponentSelectionInfo pipe;
  InitLineComponentSelectionInfo(pipe);
  pipe.ProductFamily = "Steel pipes EN";
  pipe.ComponentFunction = 2100;
  pipe.AdditionalData1 = 10.0;
  line->SelectComponentIntoLine(pipe, TACComponentSelectionType::stPiping, Values, -1, TComponentConnection(), false,
                                false, 0.0, ModelSettings().LineSelectionCriteria);
  TACLineComponentSelectionInfo station;
  InitLineComponentSelectionInfo(station);
  station.ProductFamily = "QVZ-25-6-32DSXFXEXOXMASX65XX";
  station.ComponentFunction = TQVZValve::StationFunction;
  line->SelectQVZValveIntoLine(nullptr, false, station, Values, -1, TComponentConnection(), false, false, 0.0,
                               ModelSettings().LineSelectionCriteria);
  return line;
}

std::unique_ptr<QWidget> QVZResultsScreen(TGalleryContext& Context) {
  LoadSampleData();
  auto screen = std::make_unique<QWidget>();
  auto* sample = new TLineGallerySample(screen.get(), Context.Units);
  sample->Line = AmmoniaStationLine(sample->Preferences.CurrentPreferences()->FDefaultSelectionValues);
  TACSelectionLine& line = *sample->Line;
  auto* frame = new TFrameQVZResultsGrid(screen.get(), &sample->Columns);
  auto* station = line.Count() > 0 ? dynamic_cast<TQVZValve*>(line.Selected(line.Count() - 1)) : nullptr;
  if (station != nullptr && station->QVZHouse() != nullptr) {
    const bool expands = station->ExpansionModule() >= 0;
    frame->UpdateModules(*station);
    // As the station's details show it: each position with its house and the module of the type
    // code, pictures included.
    for (int i = 1; i <= 6; ++i) {
      frame->UpdateHouse(i, *station->QVZHouse(), TLineType::ltLiquidLine);
      frame->SetSelectedModuleCode(i, station->TypeCode().GetModuleCode(i), TLineType::ltLiquidLine,
                                   i == station->ExpansionModule());
    }
    frame->UpdateLineEndBitmaps(TSystemType::stDry, TLineType::ltLiquidLine);
    frame->FillGrid(*station->QVZHouse(), expands, &line, true, TLineType::ltLiquidLine, TSystemType::stDry,
                    station->DTsat_line(), station->DP_line());
  }
  auto* layout = new QVBoxLayout(screen.get());
  layout->addWidget(frame);
  screen->setMinimumSize(std::max(frame->ResultWidth(), 400) + 20, std::max(frame->ResultHeight(), 200) + 20);
  return screen;
}

// The two details forms the line screen opens over a position of the ammonia line: the
// candidates of its pipe and the station with its results.
std::unique_ptr<QWidget> LineCandidatesScreen(TGalleryContext& Context) {
  LoadSampleData();
  // The sample goes with the form; the form reads the sample's result columns.
  auto* sample = new TLineGallerySample(nullptr, Context.Units);
  auto dialog = std::make_unique<TLineCompDetailsGridDlg>(nullptr, &sample->Columns);
  sample->setParent(dialog.get());
  sample->Line = AmmoniaStationLine(sample->Preferences.CurrentPreferences()->FDefaultSelectionValues);
  if (sample->Line->Count() > 0)
    dialog->SetupGrid(*sample->Line, 0);
  dialog->setMinimumSize(std::max(dialog->GridWidth(), 300), std::max(dialog->GridHeight(), 150));
  return dialog;
}

std::unique_ptr<QWidget> QVZDetailsScreen(TGalleryContext& Context) {
  LoadSampleData();
  // The sample goes with the form; the form reads the sample's result columns.
  auto* sample = new TLineGallerySample(nullptr, Context.Units);
  auto dialog = std::make_unique<TLineQVZDetailsGridDlg>(nullptr, &sample->Columns);
  sample->setParent(dialog.get());
  sample->Line = AmmoniaStationLine(sample->Preferences.CurrentPreferences()->FDefaultSelectionValues);
  TACSelectionLine& line = *sample->Line;
  if (line.Count() > 0)
    dialog->DisplayValve(line.Items(line.Count() - 1), TSystemType::stDry, &line, true);
  dialog->setMinimumSize(std::max(dialog->GridWidth(), 300), std::max(dialog->GridHeight(), 150));
  return dialog;
}

// The line screen over the liquid line of the 10 kW R134a cold room, built as the engineer builds
// it: a solenoid valve, a filter drier and a sight glass, each the first family the line offers.
class TLineScreenGallerySample : public TLineGallerySample {
public:
  using TLineGallerySample::TLineGallerySample;
  TACSelectionLine Selection{TSelectionKind::skLineCalculation};
};

// The lines a user builds on the line screen: the cold room's R134a liquid line with a solenoid
// valve, a filter drier and a sight glass; the same line over the blend R407C with its pipes; and
// the discharge line of an R744 transcritical booster (20 kW MT at -8 degC, 6 kW LT at -35 degC,
// gas cooler at the optimum for 35 degC) with a pipe and a stop valve.
enum class TLineScreenSample { lsColdRoom, lsBlendWithPipes, lsTranscritical };

// The sample's line on a line screen that Screen holds.
TFrameNewLine* BuildLine(QWidget& Screen, TGalleryContext& Context, TLineScreenSample Sample) {
  using ST = TACComponentSelectionType;
  auto* sample = new TLineScreenGallerySample(&Screen, Context.Units);
  TOperatingConditions conditions;
  conditions.Assign(sample->Line->OperatingConditions());
  TLineType lineType = TLineType::ltLiquidLine;
  std::vector<ST> components{ST::stSolenoidValve, ST::stFilterDrier, ST::stSightGlass};
  sample->Selection.SetSelectionName("Cold room liquid line");
  if (Sample == TLineScreenSample::lsBlendWithPipes) {
    conditions.SetRefrigerant("R407C");
    components.push_back(ST::stPiping);
  } else if (Sample == TLineScreenSample::lsTranscritical) {
    conditions.SystemType = TSystemType::stTranscritical;
    conditions.SetRefrigerant("R744");
    conditions.TCEvapOpCond_LT().SetTe(ZeroCelsius - 35.0);
    conditions.TCEvapOpCond_MT().SetTe(ZeroCelsius - 8.0);
    conditions.TCHPOpCond().SetTIntermediate(ZeroCelsius + 5.0);
    conditions.TCHPOpCond().Tgco = ZeroCelsius + 35.0;
    conditions.TCHPOpCond().PgcOpt = true;
    conditions.TwoStage().Qe_LT = 6000.0;
    conditions.TwoStage().Qe_MT = 20000.0;
    lineType = TLineType::ltTCDischargeLine;
    components = {ST::stPiping, ST::stStopValve};
    sample->Selection.SetSelectionName("Booster discharge line");
  }
  sample->Selection.AssignOpCond(lineType, conditions);
  auto* frame = new TFrameNewLine(nullptr, &Context.Units, &sample->Context->MasterRefrigerantList(), &sample->Columns);
  frame->resize(1500, 950);
  frame->InitFrame(&sample->Selection, false);
  for (TACComponentSelectionType type : components) {
    const std::vector<TACComponentSelectionType> offered = frame->OfferedProductTypes();
    const auto found = std::find(offered.begin(), offered.end(), type);
    if (found == offered.end())
      continue;
    frame->LVProducts->setCurrentRow(static_cast<int>(found - offered.begin()));
    QListWidget& families = *frame->FProductFamilies->LBProductFamilies;
    if (families.count() == 0)
      continue;
    families.setCurrentRow(0);
    emit families.itemClicked(families.item(0));
    frame->InsertSelectedFamily(-1);
  }
  // The details below the line, each page as the user opens it: the curve, the system diagram
  // with its state points, the code numbers.
  if (Sample == TLineScreenSample::lsTranscritical)
    frame->PCAdditional->setProperty(GalleryCheckEveryPage, true);
  // The screen goes before the selection and the converters it reads.
  sample->setParent(frame);
  return frame;
}

TFrameNewLine* BuildColdRoomLine(QWidget& Screen, TGalleryContext& Context) {
  return BuildLine(Screen, Context, TLineScreenSample::lsColdRoom);
}

std::unique_ptr<QWidget> LineScreen(TGalleryContext& Context, TLineScreenSample Sample) {
  LoadSampleData();
  auto screen = std::make_unique<QWidget>();
  TFrameNewLine* frame = BuildLine(*screen, Context, Sample);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  screen->setMinimumSize(1500, 950);
  return screen;
}

// The picture of that line as the reports and the application screens draw it.
std::unique_ptr<QWidget> LinePictureScreen(TGalleryContext& Context) {
  LoadSampleData();
  auto screen = std::make_unique<QWidget>();
  screen->setAutoFillBackground(true);
  QPalette palette = screen->palette();
  palette.setColor(QPalette::Window, Qt::white);
  screen->setPalette(palette);
  TFrameNewLine* frame = BuildColdRoomLine(*screen, Context);
  frame->hide();
  auto* picture = new QLabel();
  const QImage image = frame->GetLineBitmap();
  picture->setPixmap(QPixmap::fromImage(image));
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(1);
  screen->setMinimumSize(std::max(image.width() + 20, 200), std::max(image.height() + 20, 100));
  return screen;
}

} // namespace

void RegisterLineGalleryScreens() {
  RegisterGalleryScreen("line-candidates", LineCandidatesScreen);
  RegisterGalleryScreen("qvz-details", QVZDetailsScreen);
  RegisterGalleryScreen("line-frames", LineFramesScreen);
  RegisterOperatingConditionsGalleryScreens();
  RegisterGalleryScreen("safety-valves", SafetyValveScreen);
  RegisterGalleryScreen("qvz-results", QVZResultsScreen);
  RegisterGalleryScreen("line-screen", [](TGalleryContext& C) { return LineScreen(C, TLineScreenSample::lsColdRoom); });
  RegisterGalleryScreen("line-screen-blend-pipes",
                        [](TGalleryContext& C) { return LineScreen(C, TLineScreenSample::lsBlendWithPipes); });
  RegisterGalleryScreen("line-screen-tc", [](TGalleryContext& C) { return LineScreen(C, TLineScreenSample::lsTranscritical); });
  RegisterGalleryScreen("line-picture", LinePictureScreen);
  RegisterComponentPageGallery();
  RegisterComponentScreensGallery();
}

void LoadLineGallerySampleData() { LoadSampleData(); }

TColumnHandlerList& InstallLineGallerySession(QObject& Owner, TUnitController& Units) {
  return (new TLineGallerySample(&Owner, Units))->Columns;
}

const ISessionIdentity& LineGalleryIdentity() {
  static const TGalleryIdentity identity;
  return identity;
}

} // namespace fp
