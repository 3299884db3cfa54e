#pragma once
// A commercial cold room of the sample catalogue and compressor database for the screen tests: a
// chill room at -10/45 degC on R404A with DIN-EN soldered lines, its unit searched in the given
// ranges (the bare "Quellix" and the housed "Outdoor" units give one; "Compact" gives none at
// 4 kW), the controller chosen and both lines built.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compressors/CCCPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/QVZTestSupport.h"

namespace fp::test {

class TWithSampleColdRoom : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path units = test::BuiltFile("CCPerformanceDB.db3");
    // The unit page and the room search the process-wide database.
    ASSERT_TRUE(GetCCPerformanceDB().LoadCCPerformanceDB(units.string()));
    FPreviousCCServices = SetCCScreenServices({&Columns, nullptr});
    User.emplace();
  }
  void TearDown() override {
    Rooms.clear();
    SetCCScreenServices(FPreviousCCServices);
    SetImagesDataModule(nullptr);
    User.reset();
    TWithSampleStations::TearDown();
  }

  // Region: the only region of the unit filter (none: every region).
  TCommercialColdRoom& Room(double SearchQe, const std::vector<std::string>& Ranges, const std::string& Region = {}) {
    auto room = std::make_unique<TCommercialColdRoom>();
    TOperatingConditions c;
    c.SystemType = TSystemType::stDry;
    c.SetRefrigerant("R404A");
    c.EvapOpCond().SetTe(CelsiusZero - 10.0);
    c.CondOpCond().Tamb = CelsiusZero + 32.0;
    c.CondOpCond().SetTc(CelsiusZero + 45.0);
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    room->AssignOpCond(c);
    room->SetRefrigerant("R404A");
    room->SubSysConnectionCode().Assign(TConnectionCodeHolder(3001, "Solder DIN"));
    room->SetSelectionName("Cold room 1");
    room->SearchQe = SearchQe;
    for (const std::string& range : Ranges)
      room->PriorityRange().Add(range);
    if (!Region.empty())
      dynamic_cast<TCCCondensingUnitFilter&>(room->CCSelection().CCFilter()).FRegions.Add(Region);
    room->UpdateLines(GetCCPerformanceDB());
    EXPECT_EQ(room->SubSystem().Count(), 2);
    Rooms.push_back(std::move(room));
    return *Rooms.back();
  }
  // A room whose unit comes from the first, bare range.
  TCommercialColdRoom& RoomWithUnit() { return Room(4000.0, {TColdRoomFamilies::BareRange, "Outdoor"}); }
  // A room for which no range has a unit.
  TCommercialColdRoom& RoomWithoutUnit() { return Room(4000.0, {"Compact"}); }

  static TACSelectionLine& LineOf(TCommercialColdRoom& Room, int Index) {
    return dynamic_cast<TACSelectionLine&>(Room.SubSystem().Items(Index));
  }

  std::optional<TScriptedUser> User;
  std::vector<std::unique_ptr<TCommercialColdRoom>> Rooms;

private:
  TCCScreenServices FPreviousCCServices;
};

} // namespace fp::test
