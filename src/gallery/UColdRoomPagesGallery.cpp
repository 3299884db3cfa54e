/*
 * Shows the details page and the room-controller page of one fruit chill room whose values are
 * written in directly, without a unit search. Each screen makes its own sample and hands it to the
 * page as a child. The page is then initialised with a pointer into that sample's room, so
 * everything it shows must be set before InitFrame.
 */
#include "gallery/UColdRoomPagesGallery.h"

#include <memory>

#include "model/COperatingConditions.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CRoomControllerSelection.h"
#include "session/CStandardConverters.h"
#include "gallery/UScreenGallery.h"
#include "ui/station/FColdRoomDetails.h"
#include "ui/station/FNewRoomController.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The room the pages show; lives as long as the screen.
class TRoomPagesSample : public QObject {
public:
  // Takes no owner, so the caller has to give the sample a parent or it leaks.
  explicit TRoomPagesSample(TUnitController& Units) {
    CreateStandardConverters(Units);
    TOperatingConditions& conditions = Room.OperatingConditions();
    conditions.SetRefrigerant("R404A");
    conditions.EvapOpCond().SetTe(ZeroCelsius - 8.0);
    conditions.OneStage().Capacity = 4180.0;
    TColdRoom& room = Room.ColdRoom();
    room.T_room = ZeroCelsius + 2.0;
    room.RH_room = 0.9;
    room.SetDimensions(6.0, 5.0, 3.6, true);
    // Relies on a new room already holding one goods entry, which is overwritten here rather than
    // added.
    TColdRoomGoods& goods = room.Goods().Items(0);
    goods.Name = "Apples";
    goods.MassFlow = 1500.0;
    goods.Mass = 9000.0;
    goods.q_resp = 0.02;
    goods.T_in = ZeroCelsius + 12.0;
    room.UpdateSuggestedAirExchangeRate();
    room.DefrostType = TDefrostType::dtElectric;
    room.PowerDefrostHeater = 2400.0;
    // Derived from the room, so it comes after the climate, size, goods, air exchange and defrost
    // values have been set.
    Room.SearchQe = room.RequiredCoolingCapacity();
    // Set by hand because no search runs here.
    Room.ValidSelection = true;
  }
  TCommercialColdRoom Room;
};

std::unique_ptr<QWidget> DetailsScreen(TGalleryContext& Context) {
  auto page = std::make_unique<TFrameColdRoomDetails>();
  auto* sample = new TRoomPagesSample(Context.Units);
  // After the page's own children, so that it goes last.
  sample->setParent(page.get());
  page->InitFrame(&sample->Room.RoomDetails(), true);
  page->setMinimumSize(1100, 720);
  return page;
}

std::unique_ptr<QWidget> ControllerScreen(TGalleryContext& Context, TRoomControllerVersion Version, bool Warning,
                                          bool Diagram) {
  auto page = std::make_unique<TFrameNewRoomController>();
  auto* sample = new TRoomPagesSample(Context.Units);
  sample->setParent(page.get());
  TRoomControllerSelection& controller = sample->Room.ControllerSelection();
  controller.ControllerVersion = Version;
  controller.ValidSelection = true;
  if (Warning)
    controller.Warnings.Add("Controller not UL approved");
  page->InitFrame(&controller, true);
  // Tab indexes start at 0, so 2 opens the third tab.
  if (Diagram)
    page->PCCharacteristics()->setCurrentIndex(2);
  page->setMinimumSize(1000, 820);
  return page;
}

} // namespace

void RegisterColdRoomPagesGallery() {
  using V = TRoomControllerVersion;
  RegisterGalleryScreen("cold-room-details", DetailsScreen);
  RegisterGalleryScreen("room-controller",
                        [](TGalleryContext& C) { return ControllerScreen(C, V::cvOnePhase, false, false); });
  RegisterGalleryScreen("room-controller-3phase",
                        [](TGalleryContext& C) { return ControllerScreen(C, V::cvHighHPLowA, true, false); });
  // Uses another controller version than the three-phase screen and adds no warning, so the two
  // differ in more than the open tab.
  RegisterGalleryScreen("room-controller-diagram",
                        [](TGalleryContext& C) { return ControllerScreen(C, V::cvHighHPHighA, false, true); });
}

} // namespace fp
