// The review copies of the evaporator valve-station wizard: its three steps over a 50 kW ammonia
// freezer evaporator with the session's refrigerants and every connection the preferences offer.

#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "app/DEvaporatorValveStation.h"
#include "gallery/UAppGallery.h"
#include "catalogue/CPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "selections/CACSelectionLine.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CImagesDataModule.h"
#include "gallery/UScreenGallery.h"
#include "gallery/ULineGallery.h"

namespace fp {

namespace {

// The wizard's line and station, as long as the dialog lives.
class TWizardSample : public QObject {
public:
  explicit TWizardSample(QObject* Owner, TUnitController& Units) : QObject(Owner) {
    LoadLineGallerySampleData();
    InstallLineGallerySession(*this, Units);
    if (!DataModuleSubSystemInstalled())
      SetDataModuleSubSystem(std::make_unique<TDataModuleSubSystem>(ImagesDataModule()));
    TOperatingConditions c;
    c.SystemType = TSystemType::stPumpDefrost;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(273.15 - 30.0);
    c.CondOpCond().SetTc(273.15 + 35.0);
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().Capacity = 50000.0;
    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skIndEvapValveStation);
    Line->AssignOpCond(TLineType::ltHGDefrostLine, c);
    Station = std::make_unique<TIndustrialValveStation>();
    Station->SetRefrigerant("R717");
  }
  std::unique_ptr<TACSelectionLine> Line;
  std::unique_ptr<TIndustrialValveStation> Station;
};

std::unique_ptr<QWidget> WizardScreen(TGalleryContext& Context, int Step) {
  auto* sample = new TWizardSample(nullptr, Context.Units);
  std::vector<TEvapRefrigerant> refrigerants;
  const TVarnoltRefrigerantList& list = GetPerformanceDB().VarnoltRefrigerants();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i).Allowed())
      refrigerants.push_back({list.Items(i).RNumber(), list.Items(i).TotalName()});
  auto dialog = std::make_unique<TEvaporatorValveStationDlg>(
      nullptr, Context.Units, QVZRefrigerants(refrigerants, GetPerformanceDB().GetCompUsageInfo("QVZ", 500)),
      EvapConnectionChoices(true, true, true, true, [](int Code) { return ComponentFunctionToString(Code); }));
  // The sample's line goes after the dialog's conditions frame.
  sample->setParent(dialog.get());
  dialog->SetValues(*sample->Line, *sample->Station, Step);
  return dialog;
}

// Goes on to the last step once the wizard is shown, as its user does: the wizard opened at its
// first step's size has to make room for the panels only the conditions step shows.
class TStepOnWhenShown : public QObject {
public:
  explicit TStepOnWhenShown(TEvaporatorValveStationDlg& Wizard) : QObject(&Wizard), FWizard(Wizard) {
    Wizard.installEventFilter(this);
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == &FWizard && Event->type() == QEvent::Show && !FDone) {
      FDone = true;
      QTimer::singleShot(0, &FWizard, [this] {
        for (int click = 0; click < 2 && FWizard.Step() < 3; ++click)
          FWizard.BtnNext->click();
      });
    }
    return false;
  }

private:
  TEvaporatorValveStationDlg& FWizard;
  bool FDone = false;
};

std::unique_ptr<QWidget> SteppedWizardScreen(TGalleryContext& Context) {
  std::unique_ptr<QWidget> screen = WizardScreen(Context, 1);
  new TStepOnWhenShown(static_cast<TEvaporatorValveStationDlg&>(*screen));
  return screen;
}

} // namespace

void RegisterEvapStationWizardGallery() {
  for (int step = 1; step <= 3; ++step)
    RegisterGalleryScreen("evaporator-station-wizard-" + std::to_string(step),
                          [step](TGalleryContext& Context) { return WizardScreen(Context, step); });
  RegisterGalleryScreen("evaporator-station-wizard-stepped", SteppedWizardScreen);
}

} // namespace fp
