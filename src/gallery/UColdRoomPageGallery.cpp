/*
 * Builds a commercial cold-room page around one fixed chill room and registers it twice, differing
 * only in the ranges searched. A sample object sets up the catalogue data, the session and the
 * room. The page then takes its columns from that sample, and its contents are built from the
 * room. The sample must therefore exist before the page and outlive the page's children.
 */
#include "gallery/UColdRoomPageGallery.h"

#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "compressors/CCCPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "properties/UFileUtilities.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "ui/compressor/UCCScreenServices.h"
#include "gallery/UScreenGallery.h"
#include "gallery/ULineGallery.h"
#include "ui/station/FCommercialColdRoomApplication.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The chill room searched in Ranges. Lives as long as its owner.
class TColdRoomGallerySample : public QObject {
public:
  TColdRoomGallerySample(QObject* Owner, TUnitController& Units, const std::vector<std::string>& Ranges)
      : QObject(Owner) {
    LoadLineGallerySampleData();
    Columns = &InstallLineGallerySession(*this, Units);
    static bool unitsLoaded = false;
    // The flag keeps the load's result, so a failed load is tried again by the next screen, while
    // a successful one is not repeated.
    if (!unitsLoaded)
      unitsLoaded = GetCCPerformanceDB().LoadCCPerformanceDB(GetProgramFolder() + "CCPerformanceDB.db3");
    if (CCScreenServices().ResultColumns == nullptr)
      SetCCScreenServices({Columns, nullptr});
    if (!StandardConvertersExist())
      CreateStandardConverters(Units);
    TOperatingConditions c;
    c.SystemType = TSystemType::stDry;
    c.SetRefrigerant("R404A");
    // Temperatures are absolute: -10 degC goes in as 263.15 K.
    c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    c.CondOpCond().Tamb = ZeroCelsius + 32.0;
    c.CondOpCond().SetTc(ZeroCelsius + 45.0);
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    Room = std::make_unique<TCommercialColdRoom>();
    Room->AssignOpCond(c);
    Room->SetRefrigerant("R404A");
    Room->SubSysConnectionCode().Assign(TConnectionCodeHolder(3001, "Solder DIN"));
    Room->SetSelectionName("Cold room 1");
    Room->SearchQe = 4000.0;
    // The order given by the caller is kept, so the first range listed is the first in the room's
    // priority list.
    for (const std::string& range : Ranges)
      Room->PriorityRange().Add(range);
  }
  // Releases the room before the QObject base deletes whatever is parented to this object.
  ~TColdRoomGallerySample() override { Room.reset(); }

  TColumnHandlerList* Columns = nullptr;
  std::unique_ptr<TCommercialColdRoom> Room;
};

std::unique_ptr<QWidget> ColdRoomSummaryScreen(TGalleryContext& Context, const std::vector<std::string>& Ranges) {
  auto screen = std::make_unique<QWidget>();
  auto* sample = new TColdRoomGallerySample(screen.get(), Context.Units, Ranges);
  auto* page = new TFrameCommercialColdRoom(screen.get(), Context.Units, nullptr, sample->Columns);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  // The sub-pages read the room to the end: the sample goes after them.
  sample->setParent(page);
  // The layout of a hidden widget has not run yet, so the page gets its size by hand before its
  // contents are built.
  screen->resize(1500, 900);
  page->resize(1500, 900);
  BuildColdRoomPageContents(*page, *sample->Room);
  screen->setMinimumSize(1500, 900);
  return screen;
}

} // namespace

void RegisterColdRoomPageGalleryScreens() {
  RegisterGalleryScreen("cold-room-summary",
                        [](TGalleryContext& C) { return ColdRoomSummaryScreen(C, {TColdRoomFamilies::BareRange, "Outdoor"}); });
  RegisterGalleryScreen("cold-room-no-unit", [](TGalleryContext& C) { return ColdRoomSummaryScreen(C, {"Compact"}); });
}

} // namespace fp
