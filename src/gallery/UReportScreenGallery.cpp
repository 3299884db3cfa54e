// The review copies of the report screen and the result displays: the detailed report in the
// preview, the bill of materials, the system diagram of a calculated cycle and the system
// details of a calculated line, each from sample data.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>

#include <memory>

#include "equations/CSolenoidValve.h"
#include "model/CLine.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/FSystemLogPh.h"
#include "gallery/UReportGallery.h"
#include "gallery/UScreenGallery.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The program folder with the property library: the tool's own, or the build's "bin" beside it.
std::string PropertyProgramFolder() {
  const std::string own = GetProgramFolder();
  if (QFile::exists(QString::fromStdString(own + AserepLibraryFileName)))
    return own;
  return QDir(QApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString() + "/";
}

// The engineer's units (degrees Celsius, bar) and the converters over them.
void UseInternationalUnits(TGalleryContext& Context) {
  CreateStandardUnitSet(Context.Units.UnitFamilies(), 1)->ApplyToFamiles(Context.Units.UnitFamilies());
  CreateStandardConverters(Context.Units);
}

// A screen holding the sample selection tabs (hidden) and the report screen over them.
class TReportScreenSample final : public QWidget {
public:
  explicit TReportScreenSample(bool Bom) {
    // The logo comes from the images data module, as at start-up.
    if (!ImagesDataModuleExists())
      SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, PropertyProgramFolder() + "PictureDB.db3"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPages = new QTabWidget(this);
    FPages->hide();
    AddSampleSelectionTabs(*FPages, 2);
    FReport = new TFrameReport(this);
    layout->addWidget(FReport);
    FReport->SetMainPageControl(FPages);
    FReport->SessionFacts = [] {
      return TReportSessionFacts{"2.0.0", "2.0.0", "Industrial refrigeration", "Monday, 7 December 2026"};
    };
    FReport->SetProjectInfo("Cold store Nordhafen, hall 2", "Suction line and condensing unit of the chiller room",
                            "A. Planner");
    FReport->SetupTabSheets();
    if (Bom)
      FReport->SetBom(true);
    else
      FReport->SetDetailed(true);
    FReport->UpdateReport(true);
  }
  QSize sizeHint() const override { return {1280, 860}; }

private:
  QTabWidget* FPages = nullptr;
  TFrameReport* FReport = nullptr;
};

// A cycle of the sample plant, calculated for LineType: R404A evaporating at -30 degC and
// condensing at 35 degC for the dry expansion, R717 for a pump system.
std::unique_ptr<TRefrigerationSystem> SampleSystem(TSystemType SystemType, TLineType LineType) {
  SetProgramFolder(PropertyProgramFolder());
  auto system = std::make_unique<TRefrigerationSystem>();
  TOperatingConditions& c = system->OperatingConditions();
  c.SystemType = SystemType;
  c.SetRefrigerant(SystemType == TSystemType::stDry ? "R404A" : "R717");
  c.EvapOpCond().SetTe(ZeroCelsius - 30.0);
  c.EvapOpCond().DT_sh_evap = SystemType == TSystemType::stDry ? 6.0 : 0.0;
  c.EvapOpCond().DT_sh_suc = 4.0;
  c.CondOpCond().SetTc(ZeroCelsius + 35.0);
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.FloodedOpCond().CirculationRate = 4.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 25000.0;
  system->CycleCalculation(LineType, nullptr, -1.0);
  return system;
}

// The system diagram tab of a dry-expansion suction line.
class TSystemDiagramSample final : public QWidget {
public:
  TSystemDiagramSample() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrameSystemLogPh(this);
    layout->addWidget(frame);
    const auto system = SampleSystem(TSystemType::stDry, TLineType::ltSuctionLine);
    frame->AddSystem(system.get(), true);
  }
  QSize sizeHint() const override { return {1150, 640}; }
};

// The system details beside the page control that takes the component pages.
class TSystemDetailsSample final : public QWidget {
public:
  TSystemDetailsSample() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    FDetails = new TFrameCompPerformance(splitter);
    FPages = new QTabWidget(splitter);
    splitter->addWidget(FDetails);
    splitter->addWidget(FPages);
    layout->addWidget(splitter);

    FSystem = SampleSystem(TSystemType::stDry, TLineType::ltLiquidLine);
    FLine = std::make_unique<TLine>(TLineType::ltLiquidLine);
    FLine->SetRefSystem(FSystem.get());
    auto pipe = std::make_unique<TPipe>();
    pipe->SetProductID("Cu 22 x 1");
    pipe->SetID_1(20.0);
    pipe->SetNS_mm_1(22.0);
    pipe->SetNS_inch_1(7.0 / 8.0);
    pipe->SetRoughness(0.0015);
    pipe->SetLength(15.0);
    pipe->ComponentConnections().SetConnectionCode("(3001::22)");
    FLine->Add(std::move(pipe));
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetProductID("NV 20");
    valve->SetKv_100(5.0);
    valve->SetD_valve(20.0);
    valve->SetID_1(20.0);
    valve->SetNS_mm_1(22.0);
    valve->SetMaxOperatingTemp(105.0);
    valve->SetMinOperatingTemp(-40.0);
    valve->SetMaxWorkingPressureGauge(35.0);
    valve->SetMaxOpeningDP(21.0);
    valve->ComponentConnections().SetConnectionCode("(3001::22);(2001::25)");
    FLine->Add(std::move(valve));
    FLine->CalcLine();
    FDetails->AddPerformance(FPages, *FLine, *FSystem, std::nullopt);
    FPages->setCurrentIndex(1);
  }
  QSize sizeHint() const override { return {1400, 700}; }

private:
  TFrameCompPerformance* FDetails = nullptr;
  QTabWidget* FPages = nullptr;
  std::unique_ptr<TRefrigerationSystem> FSystem;
  std::unique_ptr<TLine> FLine;
};

} // namespace

void RegisterReportScreenGalleryScreens() {
  RegisterGalleryScreen("report-screen", [](TGalleryContext&) -> std::unique_ptr<QWidget> {
    return std::make_unique<TReportScreenSample>(false);
  });
  RegisterGalleryScreen("report-bom", [](TGalleryContext&) -> std::unique_ptr<QWidget> {
    return std::make_unique<TReportScreenSample>(true);
  });
  RegisterGalleryScreen("system-diagram", [](TGalleryContext& Context) -> std::unique_ptr<QWidget> {
    UseInternationalUnits(Context);
    return std::make_unique<TSystemDiagramSample>();
  });
  RegisterGalleryScreen("system-details", [](TGalleryContext& Context) -> std::unique_ptr<QWidget> {
    UseInternationalUnits(Context);
    return std::make_unique<TSystemDetailsSample>();
  });
}

} // namespace fp
