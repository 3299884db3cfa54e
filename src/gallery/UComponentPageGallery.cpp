// The review copy of the general component page: a solenoid valve for the liquid line of a 100 kW
// ammonia plant (-10 degC evaporating, 35 degC condensing), the steel solenoid valves of the
// sample catalogue searched.

#include <QListWidget>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "model/COperatingConditions.h"
#include "selections/CACSelectionLine.h"
#include "session/CFamilyList.h"
#include "gallery/UScreenGallery.h"
#include "ui/line/FNewComponent.h"
#include "ui/line/FProductFamilies.h"
#include "gallery/ULineGallery.h"
#include "ui/line/USystemLineRefrigerantLogic.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The refrigerants the picker offers: those most plants use (the gallery has no session list).
class TGalleryPickerSession final : public IPickerSession {
public:
  bool IncludedSystem(TSystemType) const override { return true; }
  std::vector<TPickerRefrigerant> Refrigerants() const override {
    return {{"R134a", "R134a"}, {"R290", "R290 (Propane)"}, {"R404A", "R404A"}, {"R448A", "R448A"},
            {"R717", "R717 (Ammonia)"}, {"R744", "R744 (Carbon dioxide)"}};
  }
  bool RefrigerantOffered(const TACSelectionLine&, const std::string&) const override { return true; }
};

// Keeps the selection and the picker's session as long as the page that shows them (a project
// and the program's session do so in the program).
class TKeptSelection : public QObject {
public:
  explicit TKeptSelection(QObject* Owner) : QObject(Owner), Scope(Session) {}
  TGalleryPickerSession Session;
  TScopedPickerSession Scope;
  TACSelectionLine Selection{TSelectionKind::skSingleComponent};
};

std::unique_ptr<QWidget> ComponentPageScreen(TGalleryContext& Context) {
  LoadLineGallerySampleData();
  auto holder = std::make_unique<QWidget>();
  TColumnHandlerList& columns = InstallLineGallerySession(*holder, Context.Units);
  TACSelectionLine& selection = (new TKeptSelection(holder.get()))->Selection;
  selection.SetSelectionName("Ammonia liquid valve");
  selection.SingleComponentSelection = true;
  selection.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  TOperatingConditions c;
  c.SystemType = TSystemType::stDry;
  c.SetRefrigerant("R717");
  c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
  c.EvapOpCond().DT_sh_evap = 6.0;
  c.EvapOpCond().DT_sh_suc = 2.0;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(ZeroCelsius + 35.0);
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 100000.0;
  selection.AssignOpCond(TLineType::ltLiquidLine, c);
  auto* page = new TFrameNewComponent(nullptr, &Context.Units, &columns);
  auto* layout = new QVBoxLayout(holder.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  page->InitFrame(&selection, true);
  // The steel valves, as the engineer clicks them.
  QListWidget& families = *page->FProductFamilies->LBProductFamilies;
  for (int row = 0; row < families.count(); ++row) {
    const auto* item =
        static_cast<const TFamilyListItem*>(families.item(row)->data(TFrameProductFamilies::FamilyItemRole).value<void*>());
    if (item != nullptr && item->FamilyName() == "Solenoid valves steel") {
      families.setCurrentRow(row);
      emit families.itemClicked(families.item(row));
      break;
    }
  }
  holder->setMinimumSize(1400, 950);
  return holder;
}

} // namespace

void RegisterComponentPageGallery() { RegisterGalleryScreen("component-page", ComponentPageScreen); }

} // namespace fp
