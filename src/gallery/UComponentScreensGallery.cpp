// The review copies of the component pages: the water-valve page of a 10 kW condenser and the
// heat-exchanger page of a 10 kW R134a cold room, filled from the sample catalogue of the program
// folder, the electronic-controls page over a small table of case controllers, and the ejector
// page of an R744 booster.

#include <QTabWidget>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "catalogue/CELDatabase.h"
#include "catalogue/CPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "selections/CACSelectionLine.h"
#include "selections/CELSelection.h"
#include "gallery/UScreenGallery.h"
#include "ui/line/FNewELComponent.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/FNewInternalHX.h"
#include "ui/line/FNewWaterValve.h"
#include "ui/line/FProductFamilies.h"
#include "gallery/ULineGallery.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// Keeps a selection as long as the page that shows it (a project does so in the program).
class TGallerySelection : public QObject {
public:
  TGallerySelection(QObject* Owner, std::unique_ptr<TFrostplannerSelection> Selection)
      : QObject(Owner), Selection(std::move(Selection)) {}
  std::unique_ptr<TFrostplannerSelection> Selection;
};

// A line selection of a kind that stands for one component outside any line.
TACSelectionLine& KeptSelection(QObject& Owner, TSelectionKind Kind, TACComponentSelectionType Type,
                                const std::string& Name) {
  auto line = std::make_unique<TACSelectionLine>(Kind);
  line->SetSelectionName(Name);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = Type;
  TACSelectionLine& kept = *line;
  new TGallerySelection(&Owner, std::move(line));
  return kept;
}

// Chooses the list's first family as a click of the engineer does.
void ChooseFirstFamily(TFrameProductFamilies& Families) {
  if (Families.LBProductFamilies->count() == 0)
    return;
  Families.LBProductFamilies->setCurrentRow(0);
  emit Families.LBProductFamilies->itemClicked(Families.LBProductFamilies->item(0));
}

// The page fills the screen, which keeps the session and the selection as long as it.
void Place(QWidget& Screen, QWidget* Page) {
  auto* layout = new QVBoxLayout(&Screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Page);
}

std::unique_ptr<QWidget> WaterValveScreen(TGalleryContext& Context) {
  LoadLineGallerySampleData();
  auto holder = std::make_unique<QWidget>();
  TColumnHandlerList& columns = InstallLineGallerySession(*holder, Context.Units);
  TACSelectionLine& selection =
      KeptSelection(*holder, TSelectionKind::skWaterValve, TACComponentSelectionType::stWaterValve, "Condenser water");
  auto* page = new TFrameNewWaterValve(nullptr, &Context.Units, &columns);
  Place(*holder, page);
  page->InitFrame(&selection, true);
  ChooseFirstFamily(*page->FProductFamilies);
  holder->setMinimumSize(1150, 640);
  return holder;
}

// The heat exchanger of a 10 kW R134a cold room: -10 degC evaporating, 40 degC condensing.
std::unique_ptr<QWidget> InternalHXScreen(TGalleryContext& Context) {
  LoadLineGallerySampleData();
  auto holder = std::make_unique<QWidget>();
  TColumnHandlerList& columns = InstallLineGallerySession(*holder, Context.Units);
  TACSelectionLine& selection = KeptSelection(*holder, TSelectionKind::skInternalHX,
                                              TACComponentSelectionType::stInternalHX, "Cold room exchanger");
  TOperatingConditions& c = selection.OperatingConditions();
  c.SetRefrigerant("R134a");
  c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
  c.EvapOpCond().DT_sh_evap = 8.0;
  c.EvapOpCond().DT_sh_suc = 3.0;
  c.CondOpCond().SetTc(ZeroCelsius + 40.0);
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 10000.0;
  auto* page = new TFrameNewInternalHX(nullptr, &GetPerformanceDB().VarnoltRefrigerants(), &Context.Units, &columns);
  Place(*holder, page);
  page->InitFrame(&selection, true);
  holder->setMinimumSize(1250, 760);
  return holder;
}

// A table of case controllers as the electronic-controls catalogue would hold it (the program
// does not load that catalogue), with two products already chosen.
class TGalleryELTable : public QObject {
public:
  explicit TGalleryELTable(QObject* Owner) : QObject(Owner) {
    for (const auto& [column, name] : {std::pair{"Voltage", "Supply voltage"}, {"Inputs", "Sensor inputs"},
                                       {"Relays", "Relay outputs"}, {"Display", "Display"}}) {
      auto attribute = std::make_unique<TELDBAttribute>();
      attribute->ColName = column;
      attribute->DisplayName = name;
      Attributes.Add(std::move(attribute));
    }
    auto family = std::make_unique<TELDBProductFamily>();
    family->ProductFamily = "Case controllers";
    family->ID = 1;
    family->Description = "Controllers for refrigerated display cases and cold rooms: thermostat, defrost and fan "
                          "control with alarm relay.";
    Families.Add(std::move(family));
    const struct {
      const char* ID;
      const char* Code;
      std::array<const char*, 4> Values;
    } products[] = {{"EC 210", "080Z3001", {"230 V", "2", "2", ""}},
                    {"EC 220", "080Z3002", {"230 V", "3", "3", ""}},
                    {"EC 230", "080Z3003", {"24 V", "4", "4", ""}},
                    {"EC 240", "080Z3004", {"24 V", "6", "5", ""}}};
    for (const auto& entry : products) {
      auto product = std::make_unique<TELComponent>();
      product->SetProductID(entry.ID);
      product->SetProductFamily("Case controllers");
      product->CodeNumber = entry.Code;
      for (std::size_t i = 0; i < entry.Values.size(); ++i) {
        auto attribute = std::make_unique<TELAttribute>();
        attribute->DBAttribute = &Attributes[static_cast<int>(i)];
        attribute->Value = entry.Values[i];
        product->Attributes.Add(std::move(attribute));
      }
      Table.AddComponent(std::move(product), Families);
    }
    Table.ID = 1;
    Table.ButtonText = "Case controllers";
    Selection.SetSelectionName("Display cases");
    Selection.TableID = 1;
    Selection.Table = &Table;
  }

  TELDBAttributeList Attributes;
  TELDBProductFamilyList Families;
  TELTable Table;
  TELSelection Selection;
};

std::unique_ptr<QWidget> ELControlsScreen(TGalleryContext& /*Context*/) {
  auto holder = std::make_unique<QWidget>();
  auto* sample = new TGalleryELTable(holder.get());
  auto* page = new TFrameNewELComponent();
  Place(*holder, page);
  page->InitFrame(&sample->Selection, true);
  page->SGProducts->setCurrentIndex(page->SGProducts->model()->index(1, 0));
  page->AddSelected();
  page->AddSelected();
  page->SGProducts->setCurrentIndex(page->SGProducts->model()->index(3, 0));
  page->AddSelected();
  page->SGSelections->setCurrentIndex(page->SGSelections->model()->index(0, 0));
  holder->setMinimumSize(1100, 620);
  return holder;
}

// The ejector page of an R744 booster with 20 kW at -8 degC (MT) and 5 kW at -30 degC (LT),
// receiver at 5 degC, gas-cooler outlet 35 degC, with the first ejector family searched.
std::unique_ptr<QWidget> EjectorScreen(TGalleryContext& Context, bool Details) {
  LoadLineGallerySampleData();
  auto holder = std::make_unique<QWidget>();
  TColumnHandlerList& columns = InstallLineGallerySession(*holder, Context.Units);
  TACSelectionLine& selection = KeptSelection(*holder, TSelectionKind::skSingleComponent,
                                              TACComponentSelectionType::stEjector, "Booster ejector");
  TOperatingConditions& c = selection.OperatingConditions();
  c.SystemType = TSystemType::stTranscritical;
  c.SetRefrigerant("R744");
  c.TCEvapOpCond_MT().SetTe(ZeroCelsius - 8.0);
  c.TCEvapOpCond_MT().DT_sh_evap = 6.0;
  c.TCEvapOpCond_MT().DT_sh_suc = 4.0;
  c.TCEvapOpCond_LT().SetTe(ZeroCelsius - 30.0);
  c.TCEvapOpCond_LT().DT_sh_evap = 8.0;
  c.TCEvapOpCond_LT().DT_sh_suc = 5.0;
  c.TCHPOpCond().SetTIntermediate(ZeroCelsius + 5.0);
  c.TCHPOpCond().Tgco = ZeroCelsius + 35.0;
  c.TCHPOpCond().PgcOpt = true;
  c.TwoStage().Qe_MT = 20000.0;
  c.TwoStage().Qe_LT = 5000.0;
  auto* page = new TFrameNewEjector(nullptr, &Context.Units, &columns);
  Place(*holder, page);
  page->InitFrame(&selection, true);
  ChooseFirstFamily(*page->FProductFamilies);
  if (Details)
    page->PCAdditional->setCurrentWidget(page->FEjectorDetails);
  holder->setMinimumSize(1400, Details ? 1100 : 900);
  return holder;
}

} // namespace

void RegisterComponentScreensGallery() {
  RegisterGalleryScreen("ejector", [](TGalleryContext& Context) { return EjectorScreen(Context, false); });
  // The same page on its performance details: the P&I and log p-h pictures beside the state points.
  RegisterGalleryScreen("ejector-details", [](TGalleryContext& Context) { return EjectorScreen(Context, true); });
  RegisterGalleryScreen("el-controls", ELControlsScreen);
  RegisterGalleryScreen("water-valve", WaterValveScreen);
  RegisterGalleryScreen("internal-hx", InternalHXScreen);
}

} // namespace fp
