#pragma once
// An industrial evaporator valve station of the sample catalogue for the screen tests: a 50 kW (or
// other) pump-circulated ammonia freezer evaporator (-30 degC) on DIN-EN butt weld, its four lines built
// and calculated, and the picture modules the overview draws with.

#include <gtest/gtest.h>

#include <memory>

#include "model/UUserInteraction.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CIndustrialValveStation.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/QVZTestSupport.h"

namespace fp::test {

class TWithEvaporatorStation : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    User.emplace();
  }
  void TearDown() override {
    Stations.clear();
    SetDataModuleSubSystem(nullptr);
    SetImagesDataModule(nullptr);
    User.reset();
    TWithSampleStations::TearDown();
  }

  // The pictures of the overview (the images module draws the station diagrams).
  void WithPictures() {
    SetImagesDataModule(std::make_unique<TImagesDataModule>(&GetPerformanceDB().QVZPredefined(),
                                                            (ProgramFolder() / "PictureDB.db3").string()));
    SetDataModuleSubSystem(std::make_unique<TDataModuleSubSystem>(ImagesDataModule()));
  }

  // The station with its lines built; Pipes: the 3 m pipes to the evaporator; Capacity: the
  // evaporator's, W.
  TIndustrialValveStation& Station(bool Pipes = false, double Capacity = 50000.0) {
    auto station = std::make_unique<TIndustrialValveStation>();
    TOperatingConditions c;
    AmmoniaConditions(c, TSystemType::stPump);
    c.EvapOpCond().SetTe(CelsiusZero - 30.0);
    c.OneStage().Capacity = Capacity;
    station->AssignOpCond(c);
    station->SetRefrigerant("R717");
    station->SystemType = TSystemType::stPump;
    station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    station->EvapApplType = Pipes ? TEvapApplType::eatPipe : TEvapApplType::eatNoPipe;
    station->SetSelectionName("Evaporator valve station 1");
    station->UpdateLines();
    EXPECT_EQ(station->SubSystem().Count(), 4);
    Stations.push_back(std::move(station));
    return *Stations.back();
  }

  static TACSelectionLine& LineOf(TIndustrialValveStation& Station, int Index) {
    return dynamic_cast<TACSelectionLine&>(Station.SubSystem().Items(Index));
  }

  std::optional<TScriptedUser> User;
  std::vector<std::unique_ptr<TIndustrialValveStation>> Stations;
};

} // namespace fp::test
