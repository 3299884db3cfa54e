#pragma once
// A valve-station catalogue for the picture tests: the four- and six-port house of "QVZ 20" and the
// modules the test stations name, each with the drawing kinds of the sample catalogue.

#include <memory>
#include <string>

#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"

namespace fp::test {

class TStationCatalogue : public TQVZCatalogue {
public:
  TStationCatalogue() {
    for (int ports : {4, 6}) {
      auto house = std::make_unique<TQVZDBHouse>();
      house->SetHouseName("QVZ 20");
      house->SetNumPorts(ports);
      Houses.Add(std::move(house));
    }
    AddModule(TModuleCode::mcSX, "S", "S");
    AddModule(TModuleCode::mcFX, "", "F");
    AddModule(TModuleCode::mcAX, "A", "");
    AddModule(TModuleCode::mcEX, "E1", "");
    AddModule(TModuleCode::mcOX, "", "O");
    AddModule(TModuleCode::mcMA, "M", "");
  }
  const TQVZDBModuleList& QVZModules() const override { return Modules; }
  const TQVZDBHouseList& QVZHouses() const override { return Houses; }
  const TQVZDBApplicationCodeList& QVZApplicationCodes() const override { return Codes; }
  const TQVZDBPredefinedList& QVZPredefined() const override { return Predefined; }
  const TQVZDBQuickSelectList& QVZQuickSelect() const override { return QuickSelect; }

  void AddStation(const std::string& TypeCode) {
    auto station = std::make_unique<TQVZDBPredefined>();
    station->SetTypeCodeStr(TypeCode);
    station->SetImageIndex(-1);
    Predefined.Add(std::move(station));
  }

  TQVZDBModuleList Modules;
  TQVZDBHouseList Houses;
  TQVZDBApplicationCodeList Codes;
  TQVZDBPredefinedList Predefined;
  TQVZDBQuickSelectList QuickSelect;

private:
  void AddModule(TModuleCode Code, const char* Top, const char* Bottom) {
    auto module = std::make_unique<TQVZDBModule>();
    module->SetModuleCode(Code);
    module->ImageTop().SetImageType(StrToModuleImageType(Top));
    module->ImageBottom().SetImageType(StrToModuleBottomImageType(Bottom));
    Modules.Add(std::move(module));
  }
};

// A four-port station (stop, filter, electronic valve, stop) and a six-port one (stop, filter,
// solenoid, manual opening, motor valve, stop).
inline constexpr const char* FourPortStation = "QVZ-20-4-25DSXFXAXSXXXXX4CXX";
inline constexpr const char* SixPortStation = "QVZ-20-6-25DSXFXEXOXMASX65XX";

} // namespace fp::test
