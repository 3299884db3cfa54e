#pragma once
// A valve-station catalogue of plausible products for tests: houses QVZ 20 and QVZ 25 with the
// modules an R717 plant of about 150 kW uses, and the type codes that name them.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "QVZTestCatalogue.h"
#include "equations/CBasicValve.h"
#include "equations/CCheckValve.h"
#include "equations/CControlValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/C3OrificeExpansionValve.h"
#include "equations/CFilter.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTypeCode.h"

namespace fp::test {

// The type code of a six-position house: "QVZ-<size>-6-<connection><modules>6<application>X".
inline std::string SixModuleCode(int Size, std::string_view Modules, std::string_view Connection = "25S",
                                 std::string_view Application = "5X") {
  return "QVZ-" + std::to_string(Size) + "-6-" + std::string(Connection) + std::string(Modules) + "6" +
         std::string(Application) + "X";
}

// A catalogue valve of class TValve offering Functions, with Kv_100 and bore.
template <class TValve>
std::unique_ptr<TValve> Product(std::string_view Functions, double Kv, double BoreMm) {
  auto valve = std::make_unique<TValve>();
  valve->SetFunctionCode(Functions);
  valve->SetKv_100(Kv);
  valve->SetD_valve(BoreMm);
  return valve;
}

// A motor valve: a direct-operated control valve with a parabolic opening curve, usable as
// electronic expansion valve (404), control valve (300) and solenoid valve (100).
inline std::unique_ptr<TDirectOperatedControlValve> MotorValve(std::string_view Functions, double Kv) {
  auto valve = Product<TDirectOperatedControlValve>(Functions, Kv, 20.0);
  valve->SetOpeningCurve({0.0, 0.2, 0.8});
  valve->SetH_min(0.1);
  valve->SetMaxSpindleTurns(8.0);
  return valve;
}

// Houses QVZ 20 and QVZ 25 with six positions (Kv 40 at each end, socket-weld and butt-weld
// connections) and one module of each kind used here, fitting both houses in every position.
// The flow coefficients suit an R717 plant of about 150 kW.
class TStationCatalogue : public TTestQVZCatalogue {
public:
  static constexpr std::string_view HouseConnections = "(2003::25);(2001::25);(2003::32);(2003::25;2003::32)";

  TStationCatalogue() {
    for (const char* name : {"QVZ 20", "QVZ 25"}) {
      auto house = Product<TBasicValve>("0501", 40.0, 25.0);
      house->SetConnectionCode(HouseConnections);
      AddHouse(name, 6, std::move(house));
    }
    Module("SX", TModuleCode::mcSX, Product<TStopValve>("1000", 20.0, 20.0));
    Module("FE", TModuleCode::mcFE, Product<TFilter>("1400", 16.0, 20.0));
    Module("EX", TModuleCode::mcEX, Product<TSolenoidValve>("0100", 12.0, 20.0));
    Module("EH", TModuleCode::mcEH, Product<TSolenoidValve>("0100;0102", 12.0, 20.0));
    Module("CX", TModuleCode::mcCX, Product<TCheckValve>("0200", 14.0, 20.0));
    Module("OX", TModuleCode::mcOX, Product<TBasicValve>("0502", 30.0, 20.0));
    Module("BX", TModuleCode::mcBX, Product<TBasicValve>("0503", 60.0, 20.0));
    Module("MA", TModuleCode::mcMA, MotorValve("0300;0100;0404", 0.6));
    Module("MB", TModuleCode::mcMB, MotorValve("0300;0100;0404", 1.0));
    Module("G1", TModuleCode::mcG1, MotorValve("0300;0301", 3.0));
    Module("RA", TModuleCode::mcRA, Product<TControlValve>("0300;0401", 0.8, 20.0));
    auto floatValve = Product<TFloatExpansionValve>("0405", 0.5, 20.0);
    floatValve->SetDP_0(0.3);
    floatValve->SetKv_bleed(0.02);
    Module("D1", TModuleCode::mcD1, std::move(floatValve));
  }

  void Module(std::string_view Name, TModuleCode Code, std::unique_ptr<TACComponent> Valve) {
    AddModule("Module " + std::string(Name), Code, "123456", "QVZ 20;QVZ 25", std::move(Valve));
  }
};

// Houses QVZ 20 and 25 with stop, filter, solenoid and two plain modules, the solenoid opening in
// proportion to its flow below a drop of 0.2 bar: its opening is a result of every calculation.
class TThrottlingSolenoidCatalogue : public TTestQVZCatalogue {
public:
  TThrottlingSolenoidCatalogue() {
    for (const char* name : {"QVZ 20", "QVZ 25"}) {
      auto house = Product<TBasicValve>("0501", 40.0, 25.0);
      house->SetConnectionCode(TStationCatalogue::HouseConnections);
      AddHouse(name, 6, std::move(house));
    }
    auto solenoid = Product<TSolenoidValve>("0100", 12.0, 20.0);
    solenoid->SetDP_100(0.2);
    solenoid->SetOpeningCurve({0.0, 0.2, 0.8});
    Module("SX", TModuleCode::mcSX, Product<TStopValve>("1000", 20.0, 20.0));
    Module("FE", TModuleCode::mcFE, Product<TFilter>("1400", 16.0, 20.0));
    Module("EX", TModuleCode::mcEX, std::move(solenoid));
    Module("OX", TModuleCode::mcOX, Product<TBasicValve>("0502", 30.0, 20.0));
    Module("BX", TModuleCode::mcBX, Product<TBasicValve>("0503", 60.0, 20.0));
  }

  void Module(std::string_view Name, TModuleCode Code, std::unique_ptr<TACComponent> Valve) {
    AddModule("Module " + std::string(Name), Code, "123456", "QVZ 20;QVZ 25", std::move(Valve));
  }
};

} // namespace fp::test
