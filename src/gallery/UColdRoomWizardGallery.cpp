// The review copies of the cold-room wizard: its four steps over a new room of the sample session,
// with the sample compressor database's condensing units, the regions of the system data and both
// soldering connections.

#include <QObject>

#include <memory>

#include "app/DCommercialColdRoom.h"
#include "gallery/UAppGallery.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "properties/UFileUtilities.h"
#include "session/CSystemData.h"
#include "gallery/UScreenGallery.h"
#include "gallery/ULineGallery.h"

namespace fp {

namespace {

// The wizard's unit selection and room, as long as the dialog lives.
class TColdRoomSample : public QObject {
public:
  TColdRoomSample(QObject* Owner, TUnitController& Units) : QObject(Owner) {
    LoadLineGallerySampleData();
    InstallLineGallerySession(*this, Units);
    static const bool loaded = [] {
      GetCCPerformanceDB().LoadCCPerformanceDB(GetProgramFolder() + "CCPerformanceDB.db3");
      LoadSystemData(GetProgramFolder() + "FQ2SystemData.db3");
      return true;
    }();
    (void)loaded;
    Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
    TOperatingConditions& c = Selection->OperatingConditions();
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(273.15 - 8.0);
    c.EvapOpCond().DT_sh_evap = 6.0;
    c.CondOpCond().SetTc(273.15 + 40.0);
    c.CondOpCond().Tamb = 273.15 + 32.0;
    c.OneStage().Capacity = 3000.0;
    Room = std::make_unique<TCommercialColdRoom>();
    Room->SetRefrigerant("R134a");
    // The sample database's units of the wizard's ranges are the open-frame ones.
    Room->PriorityRange().Add(RangeQuellix);
  }
  std::unique_ptr<TCCSelection> Selection;
  std::unique_ptr<TCommercialColdRoom> Room;
};

std::unique_ptr<QWidget> WizardStepScreen(TGalleryContext& Context, int Step) {
  auto* sample = new TColdRoomSample(nullptr, Context.Units);
  TColdRoomWizardServices services;
  services.Database = &GetCCPerformanceDB();
  services.Refrigerants = [](bool LowTemperature) {
    std::vector<TColdRoomRefrigerant> all;
    const TVarnoltRefrigerantList& list = GetCCPerformanceDB().GetRefrigCond(
        LowTemperature ? TCondApplication::caCondUnitLT : TCondApplication::caCondUnitMT);
    for (int i = 0; i < list.Count(); ++i)
      all.push_back({list.Items(i).RNumber(), list.Items(i).TotalName()});
    return all;
  };
  services.Connections = ColdRoomConnectionChoices(true, true);
  for (const std::string& region : CountryAndRegionList().CCRegions())
    if (!region.empty())
      services.Regions.push_back(region);
  services.CountryRegion = "EU Ecodesign";
  auto dialog = std::make_unique<TCommercialColdRoomDlg>(nullptr, Context.Units, std::move(services));
  // The sample's selection goes after the dialog's conditions frame.
  sample->setParent(dialog.get());
  dialog->SetValues(*sample->Selection, *sample->Room, Step);
  return dialog;
}

} // namespace

void RegisterColdRoomWizardGallery() {
  for (int step = 1; step <= ColdRoomWizardSteps; ++step)
    RegisterGalleryScreen("cold-room-wizard-" + std::to_string(step),
                          [step](TGalleryContext& Context) { return WizardStepScreen(Context, step); });
}

} // namespace fp
