// Tests of the valve station as a line valve: the module line built from the type code and a test
// catalogue, the expansion module, what the modules can do, the type string and code number,
// storage and copies; then stations rated in R717 plants the way a line drives them.

#include "equations/CQVZValve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LineFixtures.h"
#include "QVZTestCatalogue.h"
#include "StationTestCatalogue.h"
#include "ValveTestSupport.h"
#include "equations/C3OrificeExpansionValve.h"
#include "equations/CCheckValve.h"
#include "equations/CControlValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CFilter.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "model/CDataStorage.h"
#include "model/LineTestSupport.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {

using LT = TLineType;
using MC = TModuleCode;
using MCat = TQVZModuleCategory;


using test::MotorValve;
using test::Product;
using test::SixModuleCode;
using test::TStationCatalogue;

// A station built for ALineType from a type code.
std::unique_ptr<TQVZValve> Station(LT ALineType, std::string_view TypeCode) {
  auto station = std::make_unique<TQVZValve>();
  station->SetLineType(ALineType);
  station->SetTypeCodeStr(TypeCode);
  return station;
}

const TBasicValve& ModuleValve(const TQVZValve& Station, int Index) {
  return dynamic_cast<const TBasicValve&>(Station.Line()[Index]);
}

TBasicValve& ModuleValve(TQVZValve& Station, int Index) { return dynamic_cast<TBasicValve&>(Station.Line()[Index]); }

int ExpandingElements(const TQVZValve& Station) {
  int count = 0;
  for (int i = 0; i < Station.Line().Count(); ++i)
    if (ModuleValve(Station, i).CanBeExpansionValve())
      ++count;
  return count;
}

class QVZValveBuild : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }

  TStationCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
};

// ---- the inner line ----

TEST_F(QVZValveBuild, SixModuleStationHasHouseEndsAndOneElementPerPosition) {
  struct TElement {
    const char* ClassName;
    TACComponentFunction Function;
    bool Expands;
  };
  struct TCase {
    LT LineType;
    int ExpansionModule;
    TElement Motor;  // the MA module in position 5
    const char* Why;
  };
  const TCase cases[] = {
      {LT::ltLiquidLine, 5, {"TDirectOperatedControlValve", 400, true}, "scanned from the top, MA is met first"},
      {LT::ltSuctionLine, -1, {"TDirectOperatedControlValve", 300, false}, "no expansion in a suction line"},
      {LT::ltDischargeLine, -1, {"TDirectOperatedControlValve", 100, false}, "a motor valve shuts a discharge line"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto station = Station(c.LineType, "QVZ-20-6-25SSXFEEXOXMASX65XX");
    EXPECT_EQ(station->ExpansionModule(), c.ExpansionModule);
    EXPECT_EQ(station->CanBeExpansionValve(), c.ExpansionModule > 0);
    const TElement expected[] = {{"TBasicValve", 501, false}, {"TStopValve", 1000, false}, {"TFilter", 1400, false},
                                 {"TSolenoidValve", 100, false}, {"TBasicValve", 0, false}, c.Motor,
                                 {"TStopValve", 1000, false}, {"TBasicValve", 501, false}};
    ASSERT_EQ(station->Line().Count(), 8);
    for (int i = 0; i < 8; ++i) {
      const TBasicValve& element = ModuleValve(*station, i);
      EXPECT_EQ(element.ClassName(), expected[i].ClassName) << "element " << i;
      EXPECT_EQ(element.ComponentFunction(), expected[i].Function) << "element " << i;
      EXPECT_EQ(element.CanBeExpansionValve(), expected[i].Expands) << "element " << i;
    }
    EXPECT_EQ(station->HasExpValve(), c.ExpansionModule > 0);
    EXPECT_EQ(station->ExpValve(), c.ExpansionModule > 0 ? &station->Line()[5] : nullptr);
    // The copies are the station's own, not the catalogue's products.
    EXPECT_NE(&station->Line()[1], Catalogue.Modules[0]->ModuleComponent());
  }
}

TEST_F(QVZValveBuild, StationTakesTheHousesProductData) {
  auto station = std::make_unique<TQVZValve>();
  EXPECT_EQ(station->ProductFamily(), "QVZ");
  EXPECT_EQ(station->ComponentFunction(), TQVZValve::StationFunction);
  EXPECT_TRUE(station->Line().Empty()) << "a new station has no modules";

  station->SetCustomName("Pump station inlet");
  station->SelectedCodeNumbers().Add("027H2123");
  station->SetCompID(7);
  station->SetLineType(LT::ltLiquidLine);
  station->SetTypeCodeStr("QVZ-20-6-25SSXFEEXOXMASX65XX");
  EXPECT_EQ(station->ProductID(), "QVZ-20-6-25S");
  EXPECT_EQ(station->ProductFamily(), "QVZ");
  EXPECT_EQ(station->ComponentFunction(), TQVZValve::StationFunction);
  EXPECT_EQ(station->Kv_100(), 40.0);
  EXPECT_EQ(station->ID_1(), 25.0);
  ASSERT_NE(station->QVZHouse(), nullptr);
  EXPECT_EQ(station->QVZHouse()->HouseName(), "QVZ 20");
  EXPECT_TRUE(station->CanBeExpansionValve()) << "the house's product does not undo the expansion module";
  // What the user and the line gave the station stays through every rebuild.
  EXPECT_EQ(station->CustomName(), "Pump station inlet");
  EXPECT_EQ(station->SelectedCodeNumbers().Items(), std::vector<std::string>{"027H2123"});
  EXPECT_EQ(station->CompID(), 7);
}

TEST_F(QVZValveBuild, StationAndHouseEndsKeepTheConnectionsOfTheTypeCode) {
  struct TCase {
    const char* Connection;
    int Variants;
    const char* LastVariant;
  };
  const TCase cases[] = {
      {"25S", 2, "(2003::25;2003::32)"},  // socket weld DN 25: 2003, two variants start with it
      {"25D", 1, "(2001::25)"},           // butt weld DN 25: 2001
      {"32S", 1, "(2003::32)"},
      {"40S", 0, ""},  // no variant of that size
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Connection);
    auto station = Station(LT::ltSuctionLine, SixModuleCode(20, "SXFEEXOXBXSX", c.Connection));
    for (const TACComponent* component :
         {static_cast<const TACComponent*>(station.get()), static_cast<const TACComponent*>(&station->Line().First()),
          static_cast<const TACComponent*>(&station->Line().Last())}) {
      ASSERT_EQ(component->ComponentConnections().Count(), c.Variants);
      EXPECT_EQ(component->ComponentConnection(), c.Variants - 1) << "the last remaining variant";
      if (c.Variants > 0) {
        EXPECT_EQ(component->ComponentConnections()[c.Variants - 1].ConnectionCodeStr(), c.LastVariant);
      }
    }
    EXPECT_EQ(station->Line()[1].ComponentConnection(), -1) << "the modules are not connected to the pipe";
  }
}

TEST_F(QVZValveBuild, ExpansionModuleByModuleCodesAndHouseSize) {
  struct TCase {
    int Size;
    const char* Modules;
    LT LineType;
    int ExpansionModule;
    int Expanding;  // elements that can expand
    bool ExpansionDevice;
    const char* Why;
  };
  const TCase cases[] = {
      {20, "SXFEEXOXMBSX", LT::ltLiquidLine, 5, 1, true, "MB expands in the size-20 house"},
      {25, "SXFEEXOXMBSX", LT::ltLiquidLine, -1, 0, false, "MB does not expand in a size-25 house"},
      {20, "SXRAEXOXMASX", LT::ltLiquidLine, 5, 1, true, "the highest expansion code wins, RA is a control valve"},
      {20, "SXD1EXOXMASX", LT::ltLiquidLine, 5, 2, true, "a float module always expands, MA is the station's"},
      {20, "SXFEEXOXBXSX", LT::ltLiquidLine, -1, 0, false, "no expansion module at all"},
      {20, "SXFEEXOXMASX", LT::ltHotgasBypassLine, 5, 1, true, "a hot-gas bypass line expands too"},
      // A station read from a file knows no line type yet: its modules are those of no line, but
      // the line must still find its expansion module.
      {20, "SXFEEXOXMASX", LT::ltNone, -1, 0, true, "a station of no line type yet"},
      {20, "SXFEEXOXBXSX", LT::ltNone, -1, 0, false, "a station of no line type without expansion code"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto station = Station(c.LineType, SixModuleCode(c.Size, c.Modules));
    ASSERT_EQ(station->Line().Count(), 8);
    EXPECT_EQ(station->ExpansionModule(), c.ExpansionModule);
    EXPECT_EQ(ExpandingElements(*station), c.Expanding);
    EXPECT_EQ(station->HasExpValve(), c.Expanding > 0);
    EXPECT_EQ(station->IsExpansionDevice(), c.ExpansionDevice);
    if (c.ExpansionModule > 0) {
      EXPECT_EQ(station->ExpValve(), &station->Line()[c.ExpansionModule]);
    }
  }
}

TEST_F(QVZValveBuild, FavoriteWithExpansionAtTwoPositionsUsesTheLowest) {
  TQVZFavorite favorite(LT::ltLiquidLine);
  favorite.SetTypeCode(SixModuleCode(20, "SXRAEXMAOXSX"));
  const MCat categories[] = {MCat::mcStopValve,   MCat::mcExpansionManual, MCat::mcSolenoidValve,
                             MCat::mcExpansionElectronic, MCat::mcManualOpening, MCat::mcStopValve};
  for (int i = 1; i <= 6; ++i)
    favorite.SetModuleCategory(i, categories[i - 1]);
  favorite.SetOpeningDegree(3, 0.25);

  TQVZValve station;
  station.SetLineType(LT::ltLiquidLine);
  station.SetModulesFromFavorite(favorite);
  EXPECT_TRUE(station.CreatedFromFavorite());
  EXPECT_EQ(station.TypeCodeStr(), favorite.TypeCode());
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(station.GetModuleCategory(i), categories[i - 1]) << "position " << i;
  EXPECT_EQ(station.ExpansionModule(), 2);
  EXPECT_EQ(station.ExpValve(), &station.Line()[2]) << "the station's expansion module is the one calculated";
  EXPECT_EQ(ExpandingElements(station), 2);
  EXPECT_EQ(ModuleValve(station, 2).ComponentFunction(), 401);
  EXPECT_EQ(ModuleValve(station, 4).ComponentFunction(), 400);
  EXPECT_EQ(station.GetQVZOpeningDegree(3), 1.0) << "the favourite's opening degrees are not taken";
  EXPECT_EQ(ModuleValve(station, 3).OpeningDegree(), 1.0) << "the solenoid module opens as the catalogue's";
  EXPECT_FALSE(station.HasExpValveWithOD()) << "the manual expansion valve is no direct-operated valve";

  // The same modules without the favourite: the scan from the top meets MA first.
  auto byCodes = Station(LT::ltLiquidLine, favorite.TypeCode());
  EXPECT_EQ(byCodes->ExpansionModule(), 4);
  EXPECT_TRUE(byCodes->HasExpValveWithOD());
}

TEST_F(QVZValveBuild, OpeningDegreesAreKeptOnlyAfterAValidCode) {
  TQVZValve station;
  station.SetLineType(LT::ltSuctionLine);
  station.SetTypeCodeStr(SixModuleCode(20, "SXFEEXOXMASX"));
  EXPECT_EQ(ModuleValve(station, 5).OpeningDegree(), 0.7) << "a control module opens at the preferences' degree";
  station.SetQVZOpeningDegree(5, 0.4);

  station.SetTypeCodeStr(SixModuleCode(20, "SXFECXOXMASX"));
  EXPECT_EQ(ModuleValve(station, 3).ClassName(), "TCheckValve");
  EXPECT_EQ(ModuleValve(station, 5).OpeningDegree(), 0.4) << "the previous code was valid";
  EXPECT_EQ(station.GetQVZOpeningDegree(5), 0.4);

  const std::string before = station.TypeCodeStr();
  station.SetTypeCodeStr(before.substr(0, 27));
  EXPECT_FALSE(station.TypeCode().ValidTypeCode());
  EXPECT_EQ(station.TypeCodeStr(), before) << "a short code changes no field";
  EXPECT_EQ(station.Line().Count(), 8) << "rebuilt with the previous fields";
  EXPECT_EQ(ModuleValve(station, 5).OpeningDegree(), 0.4);

  station.SetTypeCodeStr(before);
  EXPECT_TRUE(station.TypeCode().ValidTypeCode());
  EXPECT_EQ(ModuleValve(station, 5).OpeningDegree(), 0.7) << "the code before was not valid: catalogue openings";
  EXPECT_EQ(station.GetQVZOpeningDegree(5), 0.7) << "which the station now stores";

  station.SetQVZOpeningDegree(1, 0.9);
  EXPECT_EQ(ModuleValve(station, 1).OpeningDegree(), 1.0) << "setting only stores";
  station.UpdateOpeningDegree();
  EXPECT_EQ(ModuleValve(station, 1).OpeningDegree(), 0.9);
  EXPECT_EQ(ModuleValve(station, 0).OpeningDegree(), 1.0) << "the house ends keep theirs";
  EXPECT_EQ(ModuleValve(station, 5).OpeningDegree(), 0.7) << "a position not set keeps its opening";
  EXPECT_THROW(station.SetQVZOpeningDegree(7, 0.5), EListError);
  EXPECT_THROW(station.GetQVZOpeningDegree(0), EListError);
}

TEST_F(QVZValveBuild, StationWithoutModulesRecordsAnErrorInsteadOfCalculating) {
  struct TCase {
    const char* TypeCode;
    bool WithHouse;
    const char* Why;
  };
  const TCase cases[] = {
      {"QVZ-80-6-25SSXFEEXOXMASX65XX", false, "no house of that size"},
      {"QVZ-20-4-25SSXFEEXOXXXXX45XX", false, "no four-port house QVZ 20"},
      {"QVZ-20-6-25SSXFEEXOXW1SX65XX", true, "no welding module, and no cover for it in this catalogue"},
  };
  Catalogue.Modules.Delete(Catalogue.Modules.IndexOfModuleCode(MC::mcBX));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto station = Station(LT::ltLiquidLine, c.TypeCode);
    EXPECT_TRUE(station->Line().Empty());
    EXPECT_EQ(station->QVZHouse() != nullptr, c.WithHouse);
    EXPECT_FALSE(station->HasExpValve());
    EXPECT_EQ(station->DP_line(), 0.0);
    EXPECT_EQ(station->DTsat_line(), 0.0);
    EXPECT_EQ(station->ExpValve(), nullptr);
    EXPECT_FALSE(station->CanBeControlValve());

    station->SetP_sat(3.0);
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const auto& [step, calculate] :
         std::vector<std::pair<const char*, std::function<void()>>>{
             {"outlet pressure", [&] { station->CalcPout(); }},
             {"inlet pressure", [&] { station->CalcPin(); }},
             {"capacity", [&] { station->CalcCap(false); }},
             {"gathering", [&] { station->UpdateInOutProperties(nullptr); }}}) {
      EXPECT_NO_THROW(calculate()) << step;
      EXPECT_EQ(test::Codes(station->ErrValue()), std::vector<int>{ErrorCalculatingComponent}) << step;
    }
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
    EXPECT_FALSE(IsDefined(station->P(OutletSide))) << "no outlet pressure was computed";
    EXPECT_FALSE(IsDefined(station->MaxCapacity()));
  }
}

// ---- copies and storage ----

TEST_F(QVZValveBuild, CopyIsTheSameStationWithModulesOfItsOwn) {
  TQVZFavorite favorite(LT::ltLiquidLine);
  favorite.SetTypeCode(SixModuleCode(20, "SXRAEXMAOXSX"));
  for (int i = 1; i <= 6; ++i)
    favorite.SetModuleCategory(i, i == 2 ? MCat::mcExpansionManual : MCat::mcStopValve);
  favorite.SetModuleCategory(3, MCat::mcSolenoidValve);
  favorite.SetModuleCategory(4, MCat::mcControlValve);
  favorite.SetModuleCategory(5, MCat::mcManualOpening);
  TQVZValve source;
  source.SetLineType(LT::ltLiquidLine);
  source.SetModulesFromFavorite(favorite);
  source.SetQVZOpeningDegree(4, 0.35);
  source.UpdateOpeningDegree();
  source.SetCustomName("Liquid feed QVZ");

  const std::unique_ptr<TFrostplannerComponent> made = source.CreateCopy();
  auto* copy = dynamic_cast<TQVZValve*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->TypeCodeStr(), source.TypeCodeStr());
  EXPECT_EQ(copy->LineType(), LT::ltLiquidLine);
  EXPECT_TRUE(copy->CreatedFromFavorite());
  EXPECT_EQ(copy->CustomName(), "Liquid feed QVZ");
  EXPECT_EQ(copy->ComponentFunction(), TQVZValve::StationFunction);
  // The favourite decides the copy's modules as it decided the source's.
  EXPECT_EQ(copy->ExpansionModule(), 2);
  EXPECT_EQ(ModuleValve(*copy, 4).ComponentFunction(), 300) << "MA chosen as control valve";
  EXPECT_EQ(ModuleValve(*copy, 4).OpeningDegree(), 0.35);
  ASSERT_EQ(copy->Line().Count(), source.Line().Count());
  for (int i = 0; i < source.Line().Count(); ++i) {
    EXPECT_NE(&copy->Line()[i], &source.Line()[i]) << "element " << i;
    EXPECT_EQ(copy->Line()[i].ClassName(), source.Line()[i].ClassName()) << "element " << i;
    EXPECT_EQ(ModuleValve(*copy, i).ComponentFunction(), ModuleValve(source, i).ComponentFunction()) << i;
  }
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(copy->GetModuleCategory(i), source.GetModuleCategory(i)) << "position " << i;
    EXPECT_EQ(copy->GetQVZOpeningDegree(i), source.GetQVZOpeningDegree(i)) << "position " << i;
  }
}

TEST_F(QVZValveBuild, StorageKeepsTypeCodeAndOpeningDegrees) {
  auto station = Station(LT::ltSuctionLine, "QVZ-20-6-25SSXFEEXOXMASX65XX");
  station->SetQVZOpeningDegree(5, 0.45);
  station->SetQVZOpeningDegree(3, 0.8);
  station->UpdateOpeningDegree();
  station->SetCustomName("Suction QVZ");
  TDataStorage storage(false, "x");
  station->SaveToStorage(storage, "Line", "Item_3_");
  EXPECT_EQ(storage.ReadString("Line", "Item_3_TypeCode", ""), "QVZ-20-6-25SSXFEEXOXMASX65XX");
  EXPECT_EQ(storage.ReadDouble("Line", "Item_3__Opening_5", 0.0), 0.45);
  EXPECT_EQ(storage.ReadDouble("Line", "Item_3__Opening_1", 0.0), 1.0) << "the stop module open, as built";

  TQVZValve loaded;
  loaded.LoadFromStorage(storage, "Line", "Item_3_");
  EXPECT_EQ(loaded.TypeCodeStr(), station->TypeCodeStr());
  EXPECT_EQ(loaded.CustomName(), "Suction QVZ");
  EXPECT_EQ(loaded.LineType(), LT::ltNone) << "the line type is not stored";
  ASSERT_EQ(loaded.Line().Count(), 8);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(loaded.GetQVZOpeningDegree(i), station->GetQVZOpeningDegree(i)) << "position " << i;
    // The modules carry the loaded openings, or the next rebuild would keep the catalogue's.
    EXPECT_EQ(ModuleValve(loaded, i).OpeningDegree(), station->GetQVZOpeningDegree(i)) << "position " << i;
  }

  // A file of a build without per-position openings.
  for (int i = 1; i <= 6; ++i)
    storage.DeleteKey("Line", "Item_3__Opening_" + std::to_string(i));
  TQVZValve older;
  older.LoadFromStorage(storage, "Line", "Item_3_");
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(older.GetQVZOpeningDegree(i), 1.0) << "position " << i;
    EXPECT_EQ(ModuleValve(older, i).OpeningDegree(), 1.0) << "position " << i;
  }

  // An opening that is no number, or none a module can have, is listed with what could not be
  // read, and the module opens fully as in a file without openings.
  storage.WriteDouble("Line", "Item_3__Opening_2", std::numeric_limits<double>::quiet_NaN());
  storage.WriteDouble("Line", "Item_3__Opening_4", 1.5);
  storage.LoadErrors().Clear();
  TQVZValve damaged;
  damaged.LoadFromStorage(storage, "Line", "Item_3_");
  ASSERT_EQ(storage.LoadErrors().Count(), 2);
  EXPECT_NE(storage.LoadErrors()[0].find("\"Item_3__Opening_2\""), std::string::npos) << storage.LoadErrors()[0];
  EXPECT_NE(storage.LoadErrors()[1].find("\"Item_3__Opening_4\""), std::string::npos) << storage.LoadErrors()[1];
  EXPECT_EQ(damaged.GetQVZOpeningDegree(2), 1.0);
  EXPECT_EQ(damaged.GetQVZOpeningDegree(4), 1.0);
}

// ---- what the modules can do ----

TEST_F(QVZValveBuild, WhatTheModulesCanDo) {
  struct TCase {
    const char* Modules;
    LT LineType;
    int Control;      // index of the first control valve, -1 none
    int Direct;       // ... of a direct-operated control valve (300 with 301 or 304)
    bool Solenoid;
    int Diaphragm;    // ... of a solenoid valve with diaphragm (102)
    bool Check;
    bool ExpansionWithOpening;
  };
  const TCase cases[] = {
      {"SXFEEXOXMASX", LT::ltSuctionLine, 5, -1, true, -1, false, false},
      {"SXFEEXOXMASX", LT::ltLiquidLine, 5, -1, true, -1, false, true},
      {"SXFEEHCXG1SX", LT::ltSuctionLine, 5, 5, true, 3, true, false},
      {"SXFEBXOXBXSX", LT::ltSuctionLine, -1, -1, false, -1, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Modules);
    auto station = Station(c.LineType, SixModuleCode(20, c.Modules));
    auto at = [&](int Index) { return Index < 0 ? nullptr : &ModuleValve(*station, Index); };
    EXPECT_EQ(station->NormalCtrlValve(), at(c.Control));
    EXPECT_EQ(station->CanBeControlValve(), c.Control >= 0);
    EXPECT_EQ(station->DirectCtrlValve(), at(c.Direct));
    EXPECT_EQ(station->HasDirectOperatedCtrlValve(), c.Direct >= 0);
    EXPECT_EQ(station->CanBeSolenoidValve(), c.Solenoid);
    EXPECT_EQ(station->DiaphragmValve(), at(c.Diaphragm));
    EXPECT_EQ(station->HasDiaphragmValve(), c.Diaphragm >= 0);
    EXPECT_EQ(station->CanBeCheckValve(), c.Check);
    EXPECT_EQ(station->HasExpValveWithOD(), c.ExpansionWithOpening);
    EXPECT_TRUE(station->AllowPODisc());
  }
}

TEST_F(QVZValveBuild, OpeningDegreeIsTheExpansionModules) {
  auto station = Station(LT::ltLiquidLine, SixModuleCode(20, "SXFEEXOXMASX"));
  ModuleValve(*station, 5).SetOpeningDegree(0.62);
  EXPECT_EQ(station->ExpOpeningDegree(), 0.62);
  EXPECT_EQ(station->GetOpeningDegree(), 0.62);

  auto plain = Station(LT::ltLiquidLine, SixModuleCode(20, "SXFEEXOXBXSX"));
  plain->SetOpeningDegree(0.8);
  EXPECT_EQ(plain->ExpOpeningDegree(), 0.8) << "without expansion module the station's own";
}

// ---- type string and code number ----

// A size-50 house with four positions, filters F1 and F2 that the station's code number does not
// cover, and one predefined station with F2.
class TSize50Catalogue : public test::TTestQVZCatalogue {
public:
  TSize50Catalogue() {
    AddHouse("QVZ 50", 4, Product<TBasicValve>("0501", 120.0, 50.0));
    auto add = [this](std::string_view Name, MC Code, const char* Modifier, const char* CodeNumber) {
      TQVZDBModule& module =
          AddModule(Name, Code, "1234", "QVZ 50", Product<TBasicValve>(Code == MC::mcSX ? "1000" : "1400", 80.0, 50.0));
      module.SetTypeStringModifier(Modifier);
      module.SetCodeNumber(CodeNumber);
    };
    add("Stop 50", MC::mcSX, "", "");
    add("Filter F1 50", MC::mcF1, "F", "148H3101");
    add("Filter F2 50", MC::mcF2, "F", "148H3102");
    auto appCode = std::make_unique<TQVZDBApplicationCode>();
    appCode->SetApplCode(TQVZApplicationCode::acJ);
    AppCodes.Add(std::move(appCode));
    auto predefined = std::make_unique<TQVZDBPredefined>();
    predefined->SetTypeCodeStr("QVZ-50-4-50DSXF2SXSXXXXX2JXX");
    predefined->SetTypeString("QVZ 50-4-41 F2");
    predefined->SetCodeNumber("148H3001");
    Predefined.Add(std::move(predefined));
  }
};

TEST(QVZValveTypeString, PredefinedGeneratedOrSimilarStation) {
  TSize50Catalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  struct TCase {
    const char* TypeCode;
    const char* TypeString;
    const char* CodeNumber;  // the code number handed in is "given"
    const char* Why;
  };
  const TCase cases[] = {
      {"QVZ-50-4-50DSXF2SXSXXXXX2JXX", "QVZ 50-4-41 F2", "148H3001", "the predefined station"},
      {"QVZ-50-4-50DSXF1SXSXXXXX2JXX", "QVZ 50-4-41F", "148H3001,148H3101", "another filter in position 2"},
      {"QVZ-50-4-50DSXF1F1SXXXXX2JXX", "QVZ 50-4-41FF", "given", "no similar station: the number stays"},
      {"QVZ-50-4-50DSXF1F1SXXXXX2XXX", "QVZ 50-4-90", "given", "application X: no modifiers"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto station = Station(LT::ltSuctionLine, c.TypeCode);
    ASSERT_EQ(station->Line().Count(), 6);
    std::string typeString;
    std::string codeNumber = "given";
    station->GetTypeStringAndCodeNumber(typeString, codeNumber);
    EXPECT_EQ(typeString, c.TypeString);
    EXPECT_EQ(codeNumber, c.CodeNumber);
  }
}

TEST_F(QVZValveBuild, StationOfAnotherSizeHasNoCodeNumber) {
  Catalogue.Modules[Catalogue.Modules.IndexOfModuleCode(MC::mcMA)]->SetTypeStringModifier("M");
  auto station = Station(LT::ltLiquidLine, "QVZ-20-6-25SSXFEEXOXMASX65XX");
  std::string typeString;
  std::string codeNumber = "given";
  station->GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(typeString, "QVZ 20-6-5M");
  EXPECT_EQ(codeNumber, "-");
}

TEST(QVZValveCatalogue, AStationFindsItsHouseAgainWhenTheCatalogueIsReplaced) {
  auto first = std::make_unique<TStationCatalogue>();
  auto installed = std::make_unique<test::TScopedQVZCatalogue>(*first);
  auto station = Station(LT::ltLiquidLine, "QVZ-20-6-25SSXFEEXOXMASX65XX");
  ASSERT_EQ(station->Line().Count(), 8);
  std::string typeString, codeNumber;
  station->GetTypeStringAndCodeNumber(typeString, codeNumber);
  const TQVZModuleCategory category = station->ModuleHandler(5).SelectedCategory();

  // The catalogue is read again: new lists, the old ones freed.
  TStationCatalogue second;
  installed.reset();
  test::TScopedQVZCatalogue again(second);
  first.reset();
  const int house = second.Houses.IndexOfHouse(station->TypeCode().HouseName(), station->TypeCode().NumModules());
  ASSERT_GE(house, 0);
  EXPECT_EQ(station->QVZHouse(), second.Houses[house]);
  const TQVZDBModule* module = station->ModuleHandler(5).SelectedModule();
  ASSERT_NE(module, nullptr);
  EXPECT_GE(second.Modules.IndexOf(module), 0) << "the categories hold the new catalogue's modules";
  EXPECT_EQ(station->ModuleHandler(5).SelectedCategory(), category);
  std::string typeStringAgain, codeNumberAgain;
  station->GetTypeStringAndCodeNumber(typeStringAgain, codeNumberAgain);
  EXPECT_EQ(typeStringAgain, typeString);
  EXPECT_EQ(codeNumberAgain, codeNumber);
  EXPECT_EQ(station->Line().Count(), 8);
}

// ---- in a plant ----

// The choke marks, valve state and limits of a valve as a rating would leave them.
struct TValveFigures {
  bool Choked = false;
  double P_2_choked = 0.0;
  double DPr_choked = 1e100;
  double mDot_choked = 1e100;
  double DPr = 1e100;
  double DP_min = 0.0;
  double m_dot_min = 0.0;
  double DP_100 = 0.0;
  double m_dot_max = 0.0;
  TValveState State = TValveState::vsOpen;
};

// A test element of fixed pressure change: Step bar lost from inlet to outlet (a negative Step
// is a gain). Mode Throws raises in its pressure laws, DividesByZero divides by zero in the
// outlet-pressure law.
enum class TStepMode { Normal, Throws, DividesByZero };

template <class TBase>
class TFixedStep : public TBase {
public:
  explicit TFixedStep(double Step = 0.0, TStepMode Mode = TStepMode::Normal) : FStep(Step), FMode(Mode) {}

  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TFixedStep>(); }
  void Assign(const TFrostplannerComponent& AComponent) override {
    TBase::Assign(AComponent);
    if (const auto* source = dynamic_cast<const TFixedStep*>(&AComponent)) {
      FStep = source->FStep;
      FMode = source->FMode;
    }
  }
  std::string ClassName() const override { return "TFixedStep"; }
  void CalcPout() override {
    if (FMode == TStepMode::Throws)
      throw EFrostplannerError("no law");
    volatile double zero = 0.0;
    this->FP[OutletSide] = this->FP[InletSide] - (FMode == TStepMode::DividesByZero ? FStep / zero : FStep);
  }
  void CalcPin() override {
    if (FMode == TStepMode::Throws)
      throw EFrostplannerError("no law");
    this->FP[InletSide] = this->FP[OutletSide] + FStep;
  }
  void SetMode(TStepMode Mode) { FMode = Mode; }

  void SetFigures(const TValveFigures& Figures) {
    this->FChoked = Figures.Choked;
    this->FP_2_choked = Figures.P_2_choked;
    this->FDPr_choked = Figures.DPr_choked;
    this->FmDot_choked = Figures.mDot_choked;
    this->FDPr = Figures.DPr;
    this->FDP_min = Figures.DP_min;
    this->Fm_dot_min = Figures.m_dot_min;
    this->FDP_100 = Figures.DP_100;
    this->Fm_dot_max = Figures.m_dot_max;
    this->FValveState = Figures.State;
  }

private:
  double FStep;
  TStepMode FMode;
};

using TFixedStepValve = TFixedStep<TBasicValve>;
using TFixedStepExpansion = TFixedStep<TExpansionValve>;

// Houses with no drop and the modules FE, EX, OX, CX, SX and a motor valve MA as fixed steps
// of pressure.
class TStepCatalogue : public test::TTestQVZCatalogue {
public:
  explicit TStepCatalogue(double FilterStep = 0.0, double SolenoidStep = 0.0,
                          TStepMode SolenoidMode = TStepMode::Normal) {
    AddHouse("QVZ 20", 6, Step<TFixedStepValve>("0501", 0.0));
    AddModule("Filter", MC::mcFE, "123456", "QVZ 20", Step<TFixedStepValve>("1400", FilterStep));
    AddModule("Solenoid", MC::mcEX, "123456", "QVZ 20", Step<TFixedStepValve>("0100", SolenoidStep, SolenoidMode));
    AddModule("Opening", MC::mcOX, "123456", "QVZ 20", Step<TFixedStepValve>("0502", 0.0));
    AddModule("Check", MC::mcCX, "123456", "QVZ 20", Step<TFixedStepValve>("0200", 0.0));
    AddModule("Stop", MC::mcSX, "123456", "QVZ 20", Step<TFixedStepValve>("1000", 0.0));
    AddModule("Motor", MC::mcMA, "123456", "QVZ 20", Step<TFixedStepExpansion>("0300;0100;0404", 0.0));
  }

  template <class TStep>
  static std::unique_ptr<TACComponent> Step(std::string_view Functions, double StepBar,
                                            TStepMode Mode = TStepMode::Normal) {
    auto valve = std::make_unique<TStep>(StepBar, Mode);
    valve->SetFunctionCode(Functions);
    valve->SetKv_100(10.0);
    valve->SetD_valve(20.0);
    return valve;
  }
};

TEST(QVZValveGathering, StationShowsTheMostLimitingFiguresOfItsModules) {
  TStepCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  // Positions SX FE EX MA CX SX: the motor valve in position 4 (element 4) expands in a liquid line.
  TValveFigures figures[8];
  figures[1] = {false, 1.0, 0.5, 900.0, 0.3, 0.1, 40.0, 0.2, 800.0, TValveState::vsPartlyopen};
  figures[2] = {true, 2.0, 0.4, 700.0, 0.2, 0.05, 60.0, 0.0, 0.0, TValveState::vsUnstable};
  figures[4] = {false, 0.5, 0.9, 950.0, 0.8, 0.02, 10.0, 0.1, 300.0, TValveState::vsOpen};
  figures[5] = {false, 0.0, 0.6, 600.0, 0.9, 0.3, 90.0, 0.4, 100.0, TValveState::vsClosed};
  struct TCase {
    LT LineType;
    double m_dot_min;
    double m_dot_max;
    const char* Why;
  };
  const TCase cases[] = {
      {LT::ltLiquidLine, 10.0, 300.0, "the expansion module's own limits"},
      // Without expansion every module counts: the largest minimum flow of the modules with a
      // minimum differential pressure, the smallest maximum flow of those that have one.
      {LT::ltSuctionLine, 90.0, 100.0, "the limits of all modules"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    auto station = Station(c.LineType, SixModuleCode(20, "SXFEEXMACXSX"));
    ASSERT_EQ(station->Line().Count(), 8);
    EXPECT_EQ(station->HasExpValve(), c.LineType == LT::ltLiquidLine);
    for (int i = 0; i < 8; ++i) {
      auto& element = station->Line()[i];
      if (auto* plain = dynamic_cast<TFixedStepValve*>(&element))
        plain->SetFigures(figures[i]);
      else
        dynamic_cast<TFixedStepExpansion&>(element).SetFigures(figures[i]);
    }
    station->Line()[3].AddWarning(TBasicValve::WarnUnstable, 1.0, 2.0);
    station->Line()[5].AddError(TBasicValve::ErrKvNotFound, UndefinedValue, UndefinedValue);
    station->AddWarning(TQVZValve::WarnVelocityTooHigh, 3.0, 4.0);
    station->UpdateInOutProperties(nullptr);

    EXPECT_TRUE(station->Choked());
    EXPECT_EQ(station->P_2_choked(), 2.0);
    EXPECT_EQ(station->DPr_choked(), 0.4);
    EXPECT_EQ(station->mDot_choked(), 600.0);
    EXPECT_EQ(station->DPr(), 0.2);
    EXPECT_EQ(station->ValveState(), TValveState::vsClosed);
    EXPECT_EQ(station->DP_min(), 0.3);
    EXPECT_EQ(station->DP_100(), 0.4);
    EXPECT_EQ(station->m_dot_min(), c.m_dot_min);
    EXPECT_EQ(station->m_dot_max(), c.m_dot_max);
    // The lists are the modules' lists: what the station held before is gone.
    EXPECT_EQ(test::Codes(station->WarnValue()), std::vector<int>{TBasicValve::WarnUnstable});
    EXPECT_EQ(test::Codes(station->ErrValue()), std::vector<int>{TBasicValve::ErrKvNotFound});
  }
}

class QVZValveInR717Plant : public test::TWithRefrigerationSystem {
protected:
  // R717 evaporating at -10 degC and condensing at 35 degC, CapacityW at the evaporator,
  // calculated for LineType.
  std::unique_ptr<TRefrigerationSystem> Plant(LT LineType, double CapacityW) {
    auto system = NewSystem("R717", TSystemType::stDry, -10.0, 35.0, LineType);
    system->OperatingConditions().OneStage().Capacity = CapacityW;
    EXPECT_TRUE(system->CycleCalculation(LineType, nullptr, -1.0));
    return system;
  }

  // The line's calls to its expansion device.
  static void RateAsExpansionDevice(TQVZValve& Station, TRefrigerationSystem& System, LT LineType) {
    Station.SetQe_wanted(System.Qe());
    Station.CalculationStart(System, LineType);
    Station.CalculationInit();
    Station.CalcCap(LineType == LT::ltHGDefrostDrainLine);
    Station.CheckInlet(System, LineType);
    Station.UpdateInOutProperties(&System);
  }

  // The line's calls to the first component of a section marched forward.
  static void RateForward(TQVZValve& Station, TRefrigerationSystem& System, LT LineType) {
    Station.CalculationStart(System, LineType);
    Station.CalcPout();
    Station.UpdateInOutProperties(&System);
  }

  static void ExpectContinuous(const TQVZValve& Station) {
    for (int i = 0; i + 1 < Station.Line().Count(); ++i) {
      EXPECT_EQ(Station.Line()[i].P(OutletSide), Station.Line()[i + 1].P(InletSide)) << "after element " << i;
      EXPECT_EQ(Station.Line()[i].H(OutletSide), Station.Line()[i + 1].H(InletSide)) << "after element " << i;
    }
  }
};

TEST_F(QVZValveInR717Plant, RatesAStationEndToEndInALiquidLine) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  auto system = Plant(LT::ltLiquidLine, 150000.0);
  TQVZValve station;
  station.SetTypeCodeStr("QVZ-20-6-25SSXFEEXOXMASX65XX");
  std::feclearexcept(FE_ALL_EXCEPT);
  RateAsExpansionDevice(station, *system, LT::ltLiquidLine);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);

  EXPECT_TRUE(station.ErrValue().Empty()) << testing::PrintToString(test::Codes(station.ErrValue()));
  EXPECT_TRUE(station.WarnValue().Empty()) << testing::PrintToString(test::Codes(station.WarnValue()));
  ASSERT_EQ(station.Line().Count(), 8);
  EXPECT_EQ(station.LineType(), LT::ltLiquidLine);
  EXPECT_EQ(station.TLineComponent::LineType(), LT::ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(station.Line().First().LineType(), LT::ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(station.Line().Last().LineType(), LT::ltIntTwoPhaseLine);
  ExpectContinuous(station);

  // Liquid from the condenser enters, the evaporator's two-phase inlet state leaves.
  TOperatingConditions& conditions = system->OperatingConditions();
  const double Pc = conditions.CondOpCond().Pc() / PaPerBar;
  const double Pe = conditions.EvapOpCond().Pe() / PaPerBar;
  EXPECT_NEAR(station.P(InletSide), Pc, 1e-9 * Pc);
  EXPECT_EQ(station.P(InletSide), station.Line().First().P(InletSide));
  EXPECT_EQ(station.P(OutletSide), station.Line().Last().P(OutletSide));
  EXPECT_NEAR(station.P(OutletSide), Pe, 1e-9 * Pe);
  EXPECT_NEAR(station.DP_line(), station.P(InletSide) - station.P(OutletSide), 1e-12);
  EXPECT_GT(station.DTsat_line(), 40.0) << "bubble temperature from about 35 to about -10 degC";

  // Every liquid module before the motor valve follows the Kv law of its product.
  const double m = system->MdotLine() * 3600.0;
  const double kv[] = {40.0, 20.0, 16.0, 12.0, 30.0};
  for (int i = 0; i < 5; ++i) {
    const TLineComponent& element = station.Line()[i];
    EXPECT_EQ(element.FluidFlow(), TFluidFlow::ffIncompressible) << "element " << i;
    EXPECT_GT(element.PressureDrop(), 0.0) << "element " << i;
    EXPECT_NEAR(test::KvLaw(kv[i], 1.0, element.Rho(InletSide), element.PressureDrop()), m, 1e-6 * m)
        << "element " << i;
  }

  // The motor valve expands, rated for the evaporator's capacity; the station shows its figures.
  const auto& motor = dynamic_cast<const TExpansionValve&>(station.Line()[5]);
  EXPECT_EQ(station.ExpValve(), &motor);
  EXPECT_EQ(motor.Qe_wanted(), system->Qe());
  EXPECT_EQ(motor.FluidFlow(), TFluidFlow::ffExpansion);
  EXPECT_GT(motor.PressureDrop(), 0.9 * (Pc - Pe));
  EXPECT_GT(motor.CapacityPct(), 20.0);
  EXPECT_LT(motor.CapacityPct(), 100.0);
  EXPECT_GT(motor.OpeningDegree(), 0.1);
  EXPECT_LT(motor.OpeningDegree(), 1.0);
  EXPECT_EQ(station.CapacityPct(), motor.CapacityPct());
  EXPECT_EQ(station.MaxCapacity(), motor.MaxCapacity());
  EXPECT_EQ(station.MinCapacity(), motor.MinCapacity());
  EXPECT_EQ(station.m_dot_max(), motor.m_dot_max());
  EXPECT_EQ(station.m_dot_min(), motor.m_dot_min());
  EXPECT_NEAR(station.MaxCapacity(), system->Qe() / motor.CapacityPct() * 100.0, 1e-9 * system->Qe());
  EXPECT_EQ(station.GetOpeningDegree(), motor.OpeningDegree());
  EXPECT_TRUE(station.CanBeExpansionValve());
  EXPECT_FALSE(station.VelocityLimitApplies());
  // The station's own fluid properties are the cycle's, not the house product's.
  EXPECT_NEAR(station.P_crit(), system->OperatingConditions().Refrig().PCK() / PaPerBar, 1e-9);
  EXPECT_GT(station.Rho_L(), 500.0);

  // Behind the valve, the stop valve and the house outlet carry two-phase flow marched back from
  // the evaporator.
  for (int i = 6; i < 8; ++i) {
    EXPECT_GT(station.Line()[i].X(InletSide), 0.05) << "element " << i;
    EXPECT_GT(station.Line()[i].PressureDrop(), 0.0) << "element " << i;
  }
}

TEST_F(QVZValveInR717Plant, FavoriteRatesItsLowestExpansionModuleAndWarnsOfTheOther) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  auto system = Plant(LT::ltLiquidLine, 150000.0);
  TQVZFavorite favorite(LT::ltLiquidLine);
  favorite.SetTypeCode(SixModuleCode(20, "SXMAEXMAOXSX"));
  const MCat categories[] = {MCat::mcStopValve,           MCat::mcExpansionElectronic, MCat::mcSolenoidValve,
                             MCat::mcExpansionElectronic, MCat::mcManualOpening,       MCat::mcStopValve};
  for (int i = 1; i <= 6; ++i)
    favorite.SetModuleCategory(i, categories[i - 1]);
  TQVZValve station;
  station.SetModulesFromFavorite(favorite);
  RateAsExpansionDevice(station, *system, LT::ltLiquidLine);

  EXPECT_EQ(station.ExpansionModule(), 2);
  const auto& rated = dynamic_cast<const TExpansionValve&>(station.Line()[2]);
  const auto& other = dynamic_cast<const TExpansionValve&>(station.Line()[4]);
  EXPECT_EQ(rated.Qe_wanted(), system->Qe());
  EXPECT_EQ(other.Qe_wanted(), 0.0) << "the second expansion module is marched as a valve";
  EXPECT_EQ(station.MaxCapacity(), rated.MaxCapacity());
  EXPECT_EQ(station.m_dot_max(), rated.m_dot_max());
  EXPECT_EQ(rated.FluidFlow(), TFluidFlow::ffExpansion);
  ExpectContinuous(station);
  // The warning survives the gathering of the modules' lists at the end of the line's calls.
  EXPECT_TRUE(station.WarnValue().HasWarning(TQVZValve::WarnSeveralExpansionModules));
}

TEST_F(QVZValveInR717Plant, StationsInnerLineTypesFollowItsLine) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  struct TCase {
    LT LineType;
    const char* Modules;
    LT In;
    LT Out;
  };
  const TCase cases[] = {
      {LT::ltLiquidLine, "SXFEEXOXMASX", LT::ltIntSinglePhaseLiquidLine, LT::ltIntTwoPhaseLine},
      // Without an expansion module the whole station lies before the expansion.
      {LT::ltLiquidLine, "SXFEEXOXBXSX", LT::ltIntSinglePhaseLiquidLine, LT::ltIntSinglePhaseLiquidLine},
      {LT::ltHotgasBypassLine, "SXFEEXOXMASX", LT::ltIntHotgasBypassInLine, LT::ltIntHotgasBypassOutLine},
      {LT::ltSuctionLine, "SXFEEXOXMASX", LT::ltSuctionLine, LT::ltSuctionLine},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.LineType)) + " " + c.Modules);
    auto system = Plant(c.LineType, 150000.0);
    auto station = Station(LT::ltNone, SixModuleCode(20, c.Modules));
    station->CalculationStart(*system, c.LineType);
    EXPECT_EQ(station->LineType(), c.LineType);
    EXPECT_EQ(station->TLineComponent::LineType(), c.In);
    EXPECT_EQ(station->Line().First().LineType(), c.In);
    EXPECT_EQ(station->Line().Last().LineType(), c.Out);
  }
}

TEST_F(QVZValveInR717Plant, SuctionLineMarchesForwardAndBackAlike) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  auto system = Plant(LT::ltSuctionLine, 30000.0);
  auto station = Station(LT::ltNone, SixModuleCode(20, "SXFEEXOXBXSX"));
  RateForward(*station, *system, LT::ltSuctionLine);
  EXPECT_TRUE(station->ErrValue().Empty());
  ExpectContinuous(*station);
  double drops = 0.0;
  for (int i = 0; i < station->Line().Count(); ++i) {
    EXPECT_GT(station->Line()[i].PressureDrop(), 0.0) << "element " << i;
    drops += station->Line()[i].PressureDrop();
  }
  EXPECT_NEAR(station->DP_line(), drops, 1e-12);
  EXPECT_NEAR(station->PressureDrop(), drops, 1e-12);
  EXPECT_LT(drops, 0.2) << "a 30 kW suction flow through a DN 20 station";
  EXPECT_GT(station->DTsat_line(), 0.0) << "dew temperature falls along a gas line";
  EXPECT_NEAR(station->DTsat_line(), station->TDew(InletSide) - station->TDew(OutletSide), 1e-12);

  // A capacity asked in a suction line marches nothing.
  const double outlet = station->P(OutletSide);
  station->Line()[3].SetT(OutletSide, 1.0);
  station->CalcCap(false);
  EXPECT_EQ(station->Line()[3].T(OutletSide), 1.0);
  EXPECT_TRUE(station->ErrValue().Empty());

  // Backward from the outlet the forward march reached, the inlet pressure comes back.
  const double inlet = station->P(InletSide);
  station->CalcPin();
  station->UpdateInOutProperties(system.get());
  EXPECT_TRUE(station->ErrValue().Empty());
  EXPECT_EQ(station->P(OutletSide), outlet);
  EXPECT_NEAR(station->P(InletSide), inlet, 1e-4 * drops);
  ExpectContinuous(*station);

  // The cycle's warning of liquid at the compressor suction is the station's own, and stays.
  system->SetLiquidTCWarning(true);
  station->CalcPout();
  station->UpdateInOutProperties(system.get());
  ASSERT_EQ(test::Codes(station->WarnValue()), std::vector<int>{TQVZValve::WarnLiquidAtMTSuction});
  EXPECT_EQ(station->WarnValue().GetDataVal(0), system->X(2) * 100.0);
  EXPECT_EQ(station->WarnValue().GetDataComp(0), 100.0);
}

TEST_F(QVZValveInR717Plant, OpeningDegreesSurviveTheRebuildOfEveryCalculation) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  auto system = Plant(LT::ltSuctionLine, 30000.0);
  auto saved = Station(LT::ltSuctionLine, SixModuleCode(20, "SXFEEXOXMASX"));
  saved->SetQVZOpeningDegree(5, 0.45);
  saved->UpdateOpeningDegree();
  TDataStorage storage(false, "x");
  saved->SaveToStorage(storage, "Line", "");

  TQVZValve reopened;
  reopened.LoadFromStorage(storage, "Line", "");
  RateForward(reopened, *system, LT::ltSuctionLine);
  EXPECT_EQ(ModuleValve(reopened, 5).OpeningDegree(), 0.45) << "not the catalogue's 0.7";
  reopened.SetQVZOpeningDegree(5, 0.55);
  RateForward(reopened, *system, LT::ltSuctionLine);
  EXPECT_EQ(ModuleValve(reopened, 5).OpeningDegree(), 0.55);
  EXPECT_EQ(reopened.GetQVZOpeningDegree(5), 0.55);
}

TEST_F(QVZValveInR717Plant, TheStoredOpeningsAreTheGivenOnesWhateverWasCalculatedBefore) {
  test::TThrottlingSolenoidCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  const std::string code = SixModuleCode(20, "SXFEEXOXBXSX");
  auto smaller = Plant(LT::ltSuctionLine, 20000.0);
  auto plant = Plant(LT::ltSuctionLine, 30000.0);
  // The same station and plant, once calculated for a smaller plant before (as a chart's sweep
  // does), once not.
  auto before = Station(LT::ltSuctionLine, code);
  before->SetQVZOpeningDegree(3, 0.9);
  before->UpdateOpeningDegree();
  RateForward(*before, *smaller, LT::ltSuctionLine);
  const double smallerOpening = ModuleValve(*before, 3).OpeningDegree();
  RateForward(*before, *plant, LT::ltSuctionLine);
  auto fresh = Station(LT::ltSuctionLine, code);
  fresh->SetQVZOpeningDegree(3, 0.9);
  fresh->UpdateOpeningDegree();
  RateForward(*fresh, *plant, LT::ltSuctionLine);
  ASSERT_TRUE(fresh->ErrValue().Empty()) << testing::PrintToString(test::Codes(fresh->ErrValue()));

  // About 98 kg/h of vapour at 2.4 kg/m3: fully open at 0.2 bar the Kv 12 passes
  // 31.6 x 12 x sqrt(0.2 x 2.4) = 263 kg/h, so the module stands about 37 % open, and less for
  // the smaller plant. That is the calculation's; the station keeps the 0.9 it was given.
  const double opening = ModuleValve(*fresh, 3).OpeningDegree();
  EXPECT_GT(opening, 0.3);
  EXPECT_LT(opening, 0.45);
  EXPECT_LT(smallerOpening, opening - 0.05);
  EXPECT_EQ(ModuleValve(*before, 3).OpeningDegree(), opening);
  for (const TQVZValve* station : {before.get(), fresh.get()}) {
    EXPECT_EQ(station->GetQVZOpeningDegree(3), 0.9);
    for (int i : {1, 2, 4, 5, 6})
      EXPECT_EQ(station->GetQVZOpeningDegree(i), 1.0) << "position " << i;
  }

  TDataStorage afterSmaller(false, "x");
  before->SaveToStorage(afterSmaller, "Line", "");
  TDataStorage alone(false, "x");
  fresh->SaveToStorage(alone, "Line", "");
  EXPECT_EQ(afterSmaller.ReadDouble("Line", "_Opening_3", -1.0), 0.9);
  EXPECT_TRUE(afterSmaller.SaveToBytes() == alone.SaveToBytes()) << "the saved station depends on what came before";
}

TEST_F(QVZValveInR717Plant, VelocityIsHeldAgainstThePreferencesExceptInTheExpansionModule) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  TScopedSetting slow(ModelSettings().MaximumVelocity, 0.1);
  auto system = Plant(LT::ltLiquidLine, 150000.0);
  TQVZValve station;
  station.SetTypeCodeStr("QVZ-20-6-25SSXFEEXOXMASX65XX");
  RateAsExpansionDevice(station, *system, LT::ltLiquidLine);
  for (int i = 0; i < station.Line().Count(); ++i) {
    TLineComponent& element = station.Line()[i];
    EXPECT_EQ(element.WarnValue().HasWarning(TQVZValve::WarnVelocityTooHigh), i != 5) << "element " << i;
    if (i == 5)
      continue;
    const TWarnList& warnings = element.WarnValue();
    for (const TWarnErrorValue& record : warnings)
      if (record.Code == TQVZValve::WarnVelocityTooHigh) {
        EXPECT_EQ(record.Value, element.Velocity_2()) << "element " << i;
        EXPECT_EQ(record.Limit, 0.1);
      }
  }
  EXPECT_TRUE(station.WarnValue().HasWarning(TQVZValve::WarnVelocityTooHigh)) << "gathered from the modules";
}

TEST_F(QVZValveInR717Plant, DropsAreHeldAgainstTheAllowanceWhichGainsWiden) {
  auto system = Plant(LT::ltLiquidLine, 150000.0);
  const double allowed = TModuleList().GetMaxPressureDrop(LT::ltLiquidLine, *system);
  struct TCase {
    double FilterStep;  // bar lost in the filter
    double SolenoidStep;
    bool FilterOver;
    bool StationOver;
    const char* Why;
  };
  const TCase cases[] = {
      {allowed + 0.3, 0.0, true, true, "the filter alone loses more than the cycle gives"},
      {allowed + 0.3, -0.5, false, false, "a gain of 0.5 bar widens the allowance"},
      {allowed + 0.5e-5, 0.0, false, false, "within the tolerance"},
      {allowed + 2e-5, 0.0, true, true, "just beyond the tolerance"},
      {1.0, 0.0, false, false, "well within"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TStepCatalogue catalogue(c.FilterStep, c.SolenoidStep, TStepMode::Normal);
    test::TScopedQVZCatalogue installed(catalogue);
    auto station = Station(LT::ltNone, SixModuleCode(20, "SXFEEXOXCXSX"));
    // No expansion module: the capacity asked of it is a plain forward march of the liquid.
    RateAsExpansionDevice(*station, *system, LT::ltLiquidLine);
    EXPECT_TRUE(station->ErrValue().Empty());
    EXPECT_TRUE(station->WarnValue().HasWarning(TQVZValve::WarnNoExpansionModule));
    ExpectContinuous(*station);
    const double widened = allowed - std::min(c.SolenoidStep, 0.0);
    const TWarnList& filter = station->Line()[2].WarnValue();
    ASSERT_EQ(filter.HasWarning(TQVZValve::WarnDropOverAllowance), c.FilterOver);
    if (c.FilterOver) {
      const std::vector<int> codes = test::Codes(filter);
      const auto index = static_cast<int>(std::find(codes.begin(), codes.end(), TQVZValve::WarnDropOverAllowance) -
                                          codes.begin());
      EXPECT_NEAR(filter.GetDataVal(index), c.FilterStep * PaPerBar, 1e-6);
      EXPECT_NEAR(filter.GetDataComp(index), widened * PaPerBar, 1e-6);
    }
    EXPECT_EQ(station->WarnValue().HasWarning(TQVZValve::WarnDropOverAllowance), c.StationOver);
    for (int i : {0, 1, 3, 4, 5, 6, 7})
      EXPECT_FALSE(station->Line()[i].WarnValue().HasWarning(TQVZValve::WarnDropOverAllowance)) << "element " << i;
    // A drop of bars flashes the liquid: the elements behind the filter see flash gas.
    for (int i = 3; i < 8; ++i)
      EXPECT_EQ(station->Line()[i].WarnValue().HasWarning(TQVZValve::WarnTwoPhaseAtInlet), c.FilterStep > 2.0)
          << "element " << i;
  }
}

TEST_F(QVZValveInR717Plant, FailingModuleStopsTheMarchWithItsError) {
  auto system = Plant(LT::ltSuctionLine, 30000.0);
  for (const auto mode : {TStepMode::Throws, TStepMode::DividesByZero}) {
    SCOPED_TRACE(mode == TStepMode::Throws ? "raises" : "divides by zero");
    TStepCatalogue catalogue(0.01, 0.01, mode);
    test::TScopedQVZCatalogue installed(catalogue);
    auto station = Station(LT::ltNone, SixModuleCode(20, "SXFEEXOXCXSX"));
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_NO_THROW(RateForward(*station, *system, LT::ltSuctionLine));
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
    EXPECT_EQ(test::Codes(station->Line()[3].ErrValue()), std::vector<int>{ErrorCalculatingComponent});
    for (int i = 4; i < 8; ++i)
      EXPECT_EQ(station->Line()[i].P(OutletSide), 0.0) << "element " << i << " was never reached";
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(station->Line()[i].ErrValue().Empty()) << "element " << i;
    EXPECT_EQ(test::Codes(station->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
    for (double value : {station->Line()[3].P(OutletSide), station->P(OutletSide)})
      EXPECT_TRUE(std::isfinite(value));
  }
}

// A station in a line keeps its modules from one calculation to the next: a module that fails
// must not leave the station's outlet, and so the line behind it, at an earlier calculation's
// figures.
TEST_F(QVZValveInR717Plant, TheComponentsBehindAStationWhoseModuleFailedKeepNoFiguresOfAnEarlierOne) {
  TStepCatalogue catalogue(0.01, 0.01, TStepMode::Normal);
  test::TScopedQVZCatalogue installed(catalogue);
  test::TLineFixture fixture = test::LineOn(
      test::Plant(*Service, "R717", TSystemType::stDry, -10.0, 35.0, 8.0, 2.0, 30000.0), LT::ltSuctionLine);
  TLine& line = *fixture.Line;
  line.Add(test::Pipe(27.3, 5.0, 0.045));
  line.Add(Station(LT::ltNone, SixModuleCode(20, "SXFEEXOXCXSX")));
  line.Add(test::Pipe(27.3, 5.0, 0.045));
  line.DoCalculate();
  ASSERT_EQ(line.CompErrCnt(), 0);
  auto& station = dynamic_cast<TQVZValve&>(line.Items(1));
  ASSERT_EQ(station.Line().Count(), 8);
  ASSERT_GT(line.Items(2).P(InletSide), 0.0);

  dynamic_cast<TFixedStepValve&>(station.Line()[3]).SetMode(TStepMode::Throws);
  line.CalcLine();
  EXPECT_EQ(test::Codes(station.ErrValue()), std::vector<int>{ErrorCalculatingComponent});
  for (int i = 4; i < 8; ++i)
    EXPECT_EQ(station.Line()[i].P(OutletSide), 0.0) << "element " << i << " was not reached";
  const TLineComponent& behind = line.Items(2);
  EXPECT_TRUE(behind.ErrValue().Empty());
  const auto never = test::Pipe(27.3, 5.0, 0.045);
  for (const int side : {InletSide, OutletSide}) {
    EXPECT_EQ(behind.P(side), never->P(side)) << "side " << side;
    EXPECT_EQ(behind.TDew(side), never->TDew(side)) << "side " << side;
  }
  EXPECT_EQ(behind.DT_Dew(), never->DT_Dew());
}

// Either law of the station tells a module's failure at once, as any component's law does, and
// the modules its march did not reach hold nothing of the calculation before.
TEST_F(QVZValveInR717Plant, AFailedModuleIsTheStationsErrorAsSoonAsItsLawIsAsked) {
  struct TCase {
    const char* Law;
    std::function<void(TQVZValve&)> Ask;
    std::vector<int> Unreached;
  };
  const std::vector<TCase> cases{
      {"outlet pressure", [](TQVZValve& S) { S.CalcPout(); }, {4, 5, 6, 7}},
      {"inlet pressure", [](TQVZValve& S) { S.CalcPin(); }, {0, 1, 2}},
  };
  auto system = Plant(LT::ltSuctionLine, 30000.0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Law);
    TStepCatalogue catalogue(0.01, 0.01, TStepMode::Normal);
    test::TScopedQVZCatalogue installed(catalogue);
    auto station = Station(LT::ltNone, SixModuleCode(20, "SXFEEXOXCXSX"));
    RateForward(*station, *system, LT::ltSuctionLine);
    ASSERT_TRUE(station->ErrValue().Empty());
    for (const int i : c.Unreached)
      ASSERT_GT(station->Line()[i].P(OutletSide), 0.0) << "element " << i;

    dynamic_cast<TFixedStepValve&>(station->Line()[3]).SetMode(TStepMode::Throws);
    c.Ask(*station);
    EXPECT_EQ(test::Codes(station->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
    for (const int i : c.Unreached)
      for (const int side : {InletSide, OutletSide})
        EXPECT_EQ(station->Line()[i].P(side), 0.0) << "element " << i << ", side " << side;
  }
}

TEST_F(QVZValveInR717Plant, LineWithAStationReopensAndRecalculatesToTheSameFigures) {
  TStationCatalogue catalogue;
  test::TScopedQVZCatalogue installed(catalogue);
  // Steel DN 25 from the receiver of a 150 kW plant: 15 m and two bends to the station, whose
  // motor valve feeds the evaporator through 3 m more; the control module is throttled to 0.8.
  test::TLineFixture saved = test::LineOn(
      test::Plant(*Service, "R717", TSystemType::stDry, -10.0, 35.0, 8.0, 2.0, 150000.0), LT::ltLiquidLine);
  saved.Line->Add(test::Pipe(27.3, 15.0, 0.045));
  saved.Line->Add(test::Bends(27.3, 2));
  auto made = std::make_unique<TQVZValve>();
  made->SetTypeCodeStr(SixModuleCode(20, "SXFEG1OXMASX"));
  made->SetQVZOpeningDegree(3, 0.8);
  made->UpdateOpeningDegree();
  saved.Line->Add(std::move(made));
  saved.Line->Add(test::Pipe(27.3, 3.0, 0.045));
  saved.Line->DoCalculate();
  ASSERT_TRUE(saved.Line->ErrValue().Empty()) << testing::PrintToString(test::Codes(saved.Line->ErrValue()));
  ASSERT_EQ(saved.Line->CompErrCnt(), 0);
  auto& station = dynamic_cast<TQVZValve&>(saved.Line->Items(2));
  // The line took the station as its expansion device: its motor valve expands to the evaporator.
  EXPECT_EQ(station.LineType(), LT::ltLiquidLine);
  EXPECT_EQ(station.Line()[5].FluidFlow(), TFluidFlow::ffExpansion);
  EXPECT_GT(station.CapacityPct(), 20.0);
  EXPECT_LT(station.CapacityPct(), 100.0);
  EXPECT_EQ(ModuleValve(station, 3).OpeningDegree(), 0.8);
  EXPECT_NEAR(saved.Line->P_out(), saved.System->OperatingConditions().EvapOpCond().Pe() / PaPerBar, 1e-6);

  test::TLineFixture loaded{std::make_unique<TRefrigerationSystem>(*Service), std::make_unique<TLine>()};
  test::SaveAndReopen(*saved.System, *saved.Line, *loaded.System, *loaded.Line);
  ASSERT_EQ(loaded.Line->Count(), 4);
  auto* again = dynamic_cast<TQVZValve*>(&loaded.Line->Items(2));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->TypeCodeStr(), station.TypeCodeStr());
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(again->GetQVZOpeningDegree(i), station.GetQVZOpeningDegree(i)) << "position " << i;
  EXPECT_EQ(again->GetQVZOpeningDegree(3), 0.8);

  loaded.Line->DoCalculate();
  test::ExpectSameResults(*saved.Line, *loaded.Line);
  ASSERT_EQ(again->Line().Count(), station.Line().Count());
  for (int i = 0; i < station.Line().Count(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    test::ExpectSameComponentResults(station.Line()[i], again->Line()[i]);
    EXPECT_EQ(ModuleValve(*again, i).OpeningDegree(), ModuleValve(station, i).OpeningDegree());
  }
  EXPECT_EQ(again->CapacityPct(), station.CapacityPct());
  EXPECT_EQ(again->MaxCapacity(), station.MaxCapacity());

  // Recalculating the first line again starts from the openings its last calculation left and
  // still gives the same figures.
  saved.Line->DoCalculate();
  test::ExpectSameResults(*saved.Line, *loaded.Line);
}

TEST_F(QVZValveInR717Plant, AllowedDropByLineType) {
  auto system = Plant(LT::ltLiquidLine, 150000.0);
  TOperatingConditions& conditions = system->OperatingConditions();
  const double Pc = conditions.CondOpCond().Pc() / PaPerBar;
  const double Pe = conditions.EvapOpCond().Pe() / PaPerBar;
  const TModuleList list;
  struct TCase {
    LT LineType;
    double Expected;
  };
  const TCase cases[] = {
      {LT::ltLiquidLine, Pc - Pe},          {LT::ltDischargeLine, Pc - Pe}, {LT::ltHotgasBypassLine, Pc - Pe},
      {LT::ltSuctionLine, Pe},              {LT::ltWetReturnLine, Pe},
      {LT::ltIntSinglePhaseLiquidLine, 0.0},  // the cycle gives the inner parts of a line none
      {LT::ltNone, 0.0},
  };
  for (const TCase& c : cases)
    EXPECT_NEAR(list.GetMaxPressureDrop(c.LineType, *system), c.Expected, 1e-12) << EnumName(c.LineType);
}

} // namespace
} // namespace fp
