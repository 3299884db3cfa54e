#include "selections/CCommercialColdRoom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CProductRange.h"
#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CRoomControllerSelection.h"
#include "selections/SubSystemTestSupport.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;
using F = TColdRoomFamilies;
using test::Positions;
using test::TPos;

// The room with its line definitions open to the test.
class TInspectedRoom : public TCommercialColdRoom {
public:
  using TCommercialColdRoom::BuildLines;
  using TCommercialColdRoom::SizeUp;
};

TCCCondensingUnitFilter& UnitFilter(TCommercialColdRoom& Room) {
  return dynamic_cast<TCCCondensingUnitFilter&>(Room.CCSelection().CCFilter());
}

class ColdRoomParts : public test::TWithSubSystemContext {};

TEST_F(ColdRoomParts, CreatedWithItsSelectionsAndDefaults) {
  TCommercialColdRoom room;
  EXPECT_EQ(room.SelectionKind(), TSelectionKind::skColdRoom);
  EXPECT_EQ(room.CCSelection().SelectionKind(), TSelectionKind::skCondensingUnit);
  EXPECT_NE(dynamic_cast<TCCCondensingUnitFilter*>(&room.CCSelection().CCFilter()), nullptr);
  EXPECT_EQ(room.ControllerSelection().SelectionKind(), TSelectionKind::skRoomController);
  EXPECT_EQ(room.ControllerSelection().SelectionName(), "Cold room controller");
  EXPECT_EQ(room.RoomDetails().SelectionKind(), TSelectionKind::skRoomDetails);
  EXPECT_EQ(room.RoomDetails().SelectionName(), "Cold room details");
  EXPECT_EQ(room.RoomDetails().ColdRoom, &room);
  EXPECT_TRUE(room.Brass);
  EXPECT_TRUE(room.PriorityRange().Empty());
  EXPECT_DOUBLE_EQ(room.ColdRoom().T_room, 278.15);
  EXPECT_TRUE(room.SubSystem().Count() == 0);
}

// ---- line definitions ----

struct LineCase {
  const char* What;
  std::optional<TConnectionCodeHolder> Connection;
  double Capacity;  // W
  bool Brass;
  std::vector<TPos> Liquid;
  TPos SuctionPipe;
};

TEST_F(ColdRoomParts, LinesFollowConnectionCapacityAndValveMaterial) {
  const TPos dinPipe{F::PipeDIN, 3101, T::stPiping, "Pipe", false, 1.0, 0.0};
  const TPos ansiPipe{F::PipeANSI, 3102, T::stPiping, "Pipe", false, 1.0, 0.0};
  const TPos solenoid{F::SolenoidValve, 100, T::stSolenoidValve, F::SolenoidValveCaption};
  const TPos brass{F::TXVBrass, 402, T::stExpansionThermostatic, "TXV"};
  const TPos stainless{F::TXVStainless, 402, T::stExpansionThermostatic, "TXV"};
  const TPos distributor{F::Distributor, 900, T::stDistributer, "Distributer", false, 1.0, 0.0};
  const LineCase cases[] = {
      {"DIN-EN soldering, exactly 1600 W: no distributor", TConnectionCodeHolder(3001, "Solder DIN"), 1600.0, true,
       {dinPipe, solenoid, brass}, dinPipe},
      {"above 1600 W a distributor follows the valve", TConnectionCodeHolder(3001, "Solder DIN"), 1600.5, true,
       {dinPipe, solenoid, brass, distributor}, dinPipe},
      {"ANSI soldering and a stainless valve", TConnectionCodeHolder(3002, "Solder ANSI"), 5000.0, false,
       {ansiPipe, solenoid, stainless, distributor}, ansiPipe},
      {"any other connection takes the ANSI pipes", TConnectionCodeHolder(2001, "Butt weld DIN"), 1000.0, true,
       {ansiPipe, solenoid, brass}, ansiPipe},
      {"no preferred connection takes the ANSI pipes", std::nullopt, 1000.0, true, {ansiPipe, solenoid, brass},
       ansiPipe},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.What);
    TInspectedRoom room;
    if (c.Connection)
      room.SubSysConnectionCode().Assign(*c.Connection);
    room.OperatingConditions().OneStage().Capacity = c.Capacity;
    room.Brass = c.Brass;
    room.BuildLines();
    room.BuildLines();
    ASSERT_EQ(room.SystemLine().Count(), 2) << "an earlier build's definitions are dropped";
    const TSystemLine& liquid = room.SystemLine()[0];
    EXPECT_EQ(liquid.LineType, TLineType::ltLiquidLine);
    EXPECT_EQ(liquid.SystemType, TSystemType::stDry);
    EXPECT_EQ(liquid.LineName, "Liquid line");
    EXPECT_EQ(Positions(liquid), c.Liquid);
    const TSystemLine& suction = room.SystemLine()[1];
    EXPECT_EQ(suction.LineType, TLineType::ltSuctionLine);
    EXPECT_EQ(suction.SystemType, TSystemType::stDry);
    EXPECT_EQ(suction.LineName, "Suction line");
    EXPECT_EQ(Positions(suction), std::vector<TPos>{c.SuctionPipe});
    for (const TSystemLine* line : {&liquid, &suction})
      for (int i = 0; i < line->Selections().Count(); ++i)
        EXPECT_DOUBLE_EQ(line->Selections()[i].Size, -1.0);
  }
}

TEST_F(ColdRoomParts, USorCanadaOnlyForExactlyThatOneRegion) {
  struct Case {
    std::vector<std::string> Regions;
    bool Expected;
  };
  const Case cases[] = {{{"USA & Canada"}, true},
                        {{"usa & canada"}, true},
                        {{"USA & Canada", "Europe"}, false},
                        {{"Europe"}, false},
                        {{}, false}};
  for (const Case& c : cases) {
    TCommercialColdRoom room;
    UnitFilter(room).FRegions.Clear();
    for (const std::string& region : c.Regions)
      UnitFilter(room).FRegions.Add(region);
    EXPECT_EQ(room.USorCanada(), c.Expected) << UnitFilter(room).FRegions.CommaText();
  }
}

// ---- copies and storage ----

// A room with every stored part away from its default.
std::unique_ptr<TCommercialColdRoom> ChangedRoom() {
  auto room = std::make_unique<TCommercialColdRoom>();
  test::ChillRoomConditions(*room);
  room->SetSelectionName("Dairy room");
  room->Brass = false;
  room->PreferredRange = true;
  room->ValidSelection = true;
  room->BareUnit = true;
  room->SearchQe = 4321.0;
  room->ManualSelection = true;
  room->PriorityRange().Add(F::BareRange);
  room->PriorityRange().Add("Outdoor");
  room->ColdRoom().T_room = 276.15;
  room->ColdRoom().SetDimensions(4.0, 3.0, 2.8, false);
  room->ColdRoom().PowerDefrostHeater = 2000.0;
  room->ControllerSelection().ControllerVersion = TRoomControllerVersion::cvHighHPLowA;
  room->ControllerSelection().ValidSelection = true;
  room->ControllerSelection().Warnings.Add("Checked by hand");
  room->RoomDetails().SetSelectionName("Dairy room details");
  UnitFilter(*room).FRanges.Add("Outdoor");
  room->CCSelection().FNumModelsToShow = 7;
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  line->AssignOpCond(TLineType::ltLiquidLine, room->OperatingConditions());
  room->SubSystem().Add(std::move(line));
  return room;
}

// Read means the room was read from a file: whether its controller fits is not stored, the room
// works it out again from its unit.
void ExpectChangedRoom(const TCommercialColdRoom& Room, bool Read) {
  EXPECT_EQ(Room.SelectionKind(), TSelectionKind::skColdRoom);
  EXPECT_EQ(Room.SelectionName(), "Dairy room");
  EXPECT_FALSE(Room.Brass);
  EXPECT_TRUE(Room.PreferredRange);
  EXPECT_TRUE(Room.ValidSelection);
  EXPECT_TRUE(Room.BareUnit);
  EXPECT_DOUBLE_EQ(Room.SearchQe, 4321.0);
  EXPECT_TRUE(Room.ManualSelection);
  EXPECT_EQ(Room.PriorityRange().Items(), (std::vector<std::string>{F::BareRange, "Outdoor"}));
  EXPECT_DOUBLE_EQ(Room.ColdRoom().T_room, 276.15);
  EXPECT_NEAR(Room.ColdRoom().Volume(), 3.8 * 2.8 * 2.6, 1e-9);
  EXPECT_DOUBLE_EQ(Room.ColdRoom().PowerDefrostHeater, 2000.0);
  EXPECT_EQ(Room.ControllerSelection().ControllerVersion, TRoomControllerVersion::cvHighHPLowA);
  EXPECT_EQ(Room.ControllerSelection().ValidSelection, !Read);
  EXPECT_EQ(Room.ControllerSelection().Warnings.Items(), std::vector<std::string>{"Checked by hand"});
  EXPECT_EQ(Room.RoomDetails().SelectionName(), "Dairy room details");
  EXPECT_EQ(Room.RoomDetails().ColdRoom, &Room) << "the details belong to this room, not to the source";
  auto& filter = dynamic_cast<const TCCCondensingUnitFilter&>(Room.CCSelection().CCFilter());
  EXPECT_EQ(filter.FRanges.Items(), std::vector<std::string>{"Outdoor"});
  EXPECT_EQ(Room.CCSelection().FNumModelsToShow, 7);
  EXPECT_EQ(Room.OperatingConditions().Refrigerant(), "R404A");
  EXPECT_EQ(Room.SubSysConnectionCode().GetComponentFunction(), 3001);
  ASSERT_EQ(Room.SubSystem().Count(), 1);
  EXPECT_EQ(Room.SubSystem().Items(0).OperatingConditions().Refrigerant(), "R404A");
}

TEST_F(ColdRoomParts, ACopyKeepsEverythingWithItsOwnParts) {
  const auto room = ChangedRoom();
  const auto copy = room->CreateCopy();
  const auto* copied = dynamic_cast<const TCommercialColdRoom*>(copy.get());
  ASSERT_NE(copied, nullptr);
  ExpectChangedRoom(*copied, false);
  EXPECT_NE(&copied->ColdRoom(), &room->ColdRoom());
  EXPECT_NE(&copied->CCSelection(), &room->CCSelection());
}

TEST_F(ColdRoomParts, StoresItsPartsInTheirSectionsAndReadsThemBack) {
  const auto room = ChangedRoom();
  TDataStorage storage(false, "test");
  room->SaveToStorage(storage, "Sel");
  EXPECT_EQ(storage.ReadInteger("Sel_CU", "NumModelsToShow", 0), 7);
  EXPECT_EQ(storage.ReadString("Sel_Ctrl", "ControllerVersion_str", ""), "cvHighHPLowA");
  EXPECT_EQ(storage.ReadString("Sel_Details", "SelectionName", ""), "Dairy room details");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Sel", "ColdRoomT_room", 0.0), 276.15);
  EXPECT_FALSE(storage.ReadBool("Sel", "Brass", true));
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Sel", "SearchQe", 0.0), 4321.0);
  EXPECT_TRUE(storage.ValueExists("Sel", "PriorityRange"));

  TCommercialColdRoom read;
  read.LoadFromStorage(storage, "Sel");
  ExpectChangedRoom(read, true);
  EXPECT_EQ(storage.LoadErrors().Count(), 0);

  // Without the flags and the ranges: brass and no manual selection; the ranges stay.
  for (const char* key : {"Brass", "ManualSelection", "PriorityRange"})
    storage.DeleteKey("Sel", key);
  TCommercialColdRoom older;
  older.Brass = false;
  older.ManualSelection = true;
  older.PriorityRange().Add("Compact");
  older.LoadFromStorage(storage, "Sel");
  EXPECT_TRUE(older.Brass);
  EXPECT_FALSE(older.ManualSelection);
  EXPECT_EQ(older.PriorityRange().Items(), std::vector<std::string>{"Compact"});
}

// A project list of a line, a condensing unit and a cold room reads each back as its own class.
TEST_F(ColdRoomParts, AProjectListReadsTheColdRoomBack) {
  TScopedSelectionClasses classes(true);
  RegisterLineSelectionClasses();
  RegisterCCSelectionClass();
  RegisterCommercialColdRoomClass();
  TFrostplannerSelectionList list;
  list.Add(std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation));
  list.Add(std::make_unique<TCCSelection>(TSelectionKind::skCompressor));
  list.Add(ChangedRoom());
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Project");
  TFrostplannerSelectionList read;
  read.LoadFromStorage(storage, "Project");
  ASSERT_EQ(read.Count(), 3);
  EXPECT_NE(dynamic_cast<const TACSelectionLine*>(&read.Items(0)), nullptr);
  EXPECT_NE(dynamic_cast<const TCCSelection*>(&read.Items(1)), nullptr);
  const auto* room = dynamic_cast<const TCommercialColdRoom*>(&read.Items(2));
  ASSERT_NE(room, nullptr);
  ExpectChangedRoom(*room, true);
  EXPECT_EQ(storage.LoadErrors().Count(), 0);
}

// ---- on the sample catalogue and compressor database ----

class ColdRoomOnSample : public test::TWithSampleCatalogue {
protected:
  void SetUp() override {
    test::TWithSampleCatalogue::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path units = test::BuiltFile("CCPerformanceDB.db3");
    ASSERT_TRUE(Units.LoadCCPerformanceDB(units.string()));
  }
  std::unique_ptr<TInspectedRoom> Room(double SearchQe, std::vector<std::string> Ranges) {
    auto room = std::make_unique<TInspectedRoom>();
    test::ChillRoomConditions(*room);
    room->SearchQe = SearchQe;
    for (const std::string& range : Ranges)
      room->PriorityRange().Add(range);
    return room;
  }
  static const TACSelectionLine& Line(const TCommercialColdRoom& Room, int Index) {
    return dynamic_cast<const TACSelectionLine&>(Room.SubSystem().Items(Index));
  }
  static std::vector<std::string> Families(const TACSelectionLine& Line) {
    std::vector<std::string> families;
    for (int i = 0; i < Line.Count(); ++i)
      families.push_back(Line.Selected(i) != nullptr ? Line.Selected(i)->ProductFamily() : "");
    return families;
  }
  static std::string RangeOf(const TCCComponent* AUnit) {
    const auto* unit = dynamic_cast<const TCondensingUnitModel*>(AUnit);
    return unit != nullptr ? unit->Range : "";
  }

  TCCPerformanceDB Units;
};

TEST_F(ColdRoomOnSample, TheFamiliesAndTheBareRangeAreInTheSampleData) {
  const std::pair<const char*, TACComponentFunction> families[] = {
      {F::SolenoidValve, 100}, {F::TXVLarge, 402}, {F::TXVBrass, 402},  {F::TXVStainless, 402},
      {F::Distributor, 900},   {F::PipeDIN, 3101}, {F::PipeANSI, 3102}};
  for (const auto& [family, function] : families) {
    const TACProductList* products = GetPerformanceDB().Components(function, family);
    EXPECT_TRUE(products != nullptr && products->Count() > 0) << family << " " << function;
  }
  EXPECT_GE(Units.CondUnitRangeAndVersion().IndexOfRange(F::BareRange), 0);
}

// A 4 kW room finds the three-phase bare unit of the first range; its small compressor gets the
// low-power, low-current controller, and the lines are built at the unit's capacity.
TEST_F(ColdRoomOnSample, ThePreferredRangeGivesTheUnitItsControllerAndTheLines) {
  auto room = Room(4000.0, {F::BareRange, "Outdoor"});
  room->UpdateLines(Units);
  EXPECT_TRUE(room->ValidSelection);
  EXPECT_TRUE(room->PreferredRange);
  EXPECT_TRUE(room->BareUnit);
  const TCCSelection& units = room->CCSelection();
  ASSERT_GE(units.RecommendedIdx(), 0);
  EXPECT_EQ(units.SelectedIdx(), units.RecommendedIdx());
  const TCCComponent* unit = units.Selected();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(RangeOf(unit), F::BareRange);
  EXPECT_EQ(unit->PowerCode->Phases, 3);
  EXPECT_EQ(units.SelectedComponentID(), unit->UniqueSelectionID());
  const TCapacityStepResult& result = *unit->CapResult();
  EXPECT_GE(result.Qe, 0.98 * 4000.0);
  EXPECT_LE(result.Qe, 1.3 * 4000.0);
  EXPECT_DOUBLE_EQ(units.OperatingConditions().OneStage().Capacity, 4000.0) << "searched for SearchQe";
  EXPECT_DOUBLE_EQ(room->OperatingConditions().OneStage().Capacity, result.Qe) << "built for what the unit gives";
  EXPECT_DOUBLE_EQ(room->OperatingConditions().CondOpCond().Tc(), result.Tc);
  EXPECT_DOUBLE_EQ(units.OperatingConditions().CondOpCond().Tc(), result.Tc);

  const TRoomControllerSelection& controller = room->ControllerSelection();
  EXPECT_TRUE(controller.ValidSelection);
  EXPECT_TRUE(controller.Warnings.Empty());
  ASSERT_LE(result.W_comp, 3000.0);
  ASSERT_LE(result.I_comp, 6.3);
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvLowHPLowA);

  EXPECT_FALSE(room->SizeUp());
  ASSERT_EQ(room->SubSystem().Count(), 2);
  const TACSelectionLine& liquid = Line(*room, 0);
  EXPECT_EQ(liquid.SelectionName(), "Liquid line");
  EXPECT_EQ(Families(liquid), (std::vector<std::string>{F::PipeDIN, F::SolenoidValve, F::TXVBrass, F::Distributor}));
  EXPECT_EQ(liquid.Selected(2)->CustomName(), "TXV");
  EXPECT_EQ(liquid.Selected(3)->CustomName(), "Distributer");
  for (int i = 0; i < liquid.Count(); ++i) {
    EXPECT_TRUE(liquid.Selected(i)->ErrValue().Empty()) << liquid.Selected(i)->ProductID();
    EXPECT_TRUE(liquid.Selected(i)->WarnValue().Empty()) << liquid.Selected(i)->ProductID();
  }
  EXPECT_EQ(Families(Line(*room, 1)), std::vector<std::string>{F::PipeDIN});
  EXPECT_TRUE(Recorder.Messages.empty());

  room->UpdateLines(Units);
  EXPECT_EQ(room->SubSystem().Count(), 2) << "a second run replaces the lines";
}

// The range's name with its trademark sign finds the catalogue's unit spelled without it, and
// the other way round; both are the bare range.
TEST_F(ColdRoomOnSample, TheBareRangeIsFoundWithOrWithoutItsTrademarkSign) {
  auto room = Room(4000.0, {F::BareRangeMarked, "Outdoor"});
  room->UpdateLines(Units);
  EXPECT_TRUE(room->PreferredRange) << "the first range gave the unit";
  EXPECT_TRUE(room->BareUnit);
  EXPECT_EQ(RangeOf(room->CCSelection().Selected()), F::BareRange);
  EXPECT_TRUE(TColdRoomFamilies::IsBareRange("QUELLIX\u2122"));
  EXPECT_FALSE(TColdRoomFamilies::IsBareRange("Quellix Slim"));
}

// A reopened room does not know whether its controller fits until it looks at its unit again;
// the variant the user chose stays.
TEST_F(ColdRoomOnSample, ACheckOfTheKeptUnitGivesTheControllerItsValidityBack) {
  auto room = Room(4000.0, {F::BareRange});
  room->UpdateLines(Units);
  TRoomControllerSelection& controller = room->ControllerSelection();
  ASSERT_TRUE(controller.ValidSelection);
  controller.ControllerVersion = TRoomControllerVersion::cvHighHPHighA;
  controller.ValidSelection = false;
  room->RecheckController();
  EXPECT_TRUE(controller.ValidSelection);
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvHighHPHighA) << "the user's variant stays";

  room->ValidSelection = false;
  room->RecheckController();
  EXPECT_FALSE(controller.ValidSelection) << "no unit, no controller";
}

// A unit the engineer picks on the unit page where no range gave one becomes the room's unit and
// gets its controller as a unit the search found would: by the defrost heater for a housed
// range, none but the warning in the USA and Canada. It stays the room's after a save and reopening.
struct PickedUnitCase {
  const char* What;
  double Heater;  // W
  bool USorCanada;
  bool ControllerValid;
  std::optional<TRoomControllerVersion> Version;
  std::vector<std::string> Warnings;
};

TEST_F(ColdRoomOnSample, AUnitPickedByHandWhereNoneWasFoundGetsItsController) {
  const PickedUnitCase cases[] = {
      {"no defrost heater: the single-phase controller", 0.0, false, true, TRoomControllerVersion::cvOnePhase, {}},
      {"a heater up to 3000 W: still single-phase", 3000.0, false, true, TRoomControllerVersion::cvOnePhase, {}},
      {"a 7 kW heater: a three-phase high-power one", 7000.0, false, true, TRoomControllerVersion::cvHighHPLowA, {}},
      {"a heater beyond every controller", 9500.0, false, false, std::nullopt, {}},
      {"USA & Canada: no controller, the warning", 0.0, true, false, std::nullopt, {"Controller not UL approved"}},
  };
  for (const PickedUnitCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto room = Room(8000.0, {"Quellix Slim Pack"});
    room->ColdRoom().PowerDefrostHeater = c.Heater;
    if (c.USorCanada)
      UnitFilter(*room).FRegions.Add("USA & Canada");
    room->UpdateLines(Units);
    ASSERT_FALSE(room->ValidSelection) << "the search finds no unit";
    ASSERT_FALSE(room->ControllerSelection().ValidSelection);

    // The engineer widens the unit page's search to the housed compact range and picks its
    // three-phase unit.
    TCCSelection& units = room->CCSelection();
    UnitFilter(*room).FRanges.Clear();
    UnitFilter(*room).FRanges.Add("Compact");
    units.UpdateValidModels(Units);
    units.SelectModel();
    int picked = -1;
    for (int i = 0; i < units.Count(); ++i)
      if (units.GetItems(i).ProductID() == "CP-100U")
        picked = i;
    ASSERT_GE(picked, 0);
    units.SetSelectedIdx(picked);
    ASSERT_NE(units.Selected()->CapResult(), nullptr);
    ASSERT_EQ(units.Selected()->PowerCode->Phases, 3);

    EXPECT_TRUE(room->TakeSelectedUnit());
    EXPECT_TRUE(room->ValidSelection);
    const TRoomControllerSelection& controller = room->ControllerSelection();
    EXPECT_EQ(controller.ValidSelection, c.ControllerValid);
    if (c.Version) {
      EXPECT_EQ(controller.ControllerVersion, *c.Version);
    }
    EXPECT_EQ(controller.Warnings.Items(), c.Warnings);

    // Saved and reopened with the edited lines kept, the room checks its controller again.
    TDataStorage saved(false, "test");
    room->SaveToStorage(saved, "Sel");
    TInspectedRoom reopened;
    reopened.LoadFromStorage(saved, "Sel");
    EXPECT_TRUE(reopened.ValidSelection);
    reopened.CCSelection().UpdateValidModels(Units);
    reopened.CCSelection().SelectModel();
    reopened.CCSelection().SetSelectedComponent(reopened.CCSelection().SelectedComponentID());
    ASSERT_NE(reopened.CCSelection().Selected(), nullptr);
    EXPECT_EQ(reopened.CCSelection().Selected()->ProductID(), "CP-100U");
    reopened.RecheckController();
    EXPECT_EQ(reopened.ControllerSelection().ValidSelection, c.ControllerValid);
    if (c.Version) {
      EXPECT_EQ(reopened.ControllerSelection().ControllerVersion, *c.Version);
    }
    EXPECT_FALSE(reopened.TakeSelectedUnit()) << "the controller was chosen for this unit";
  }
}

// The unit the controller was chosen for keeps the variant the user set; another unit picked, or
// a search that finds none, chooses again.
TEST_F(ColdRoomOnSample, OnlyAnotherUnitChoosesTheControllerAgain) {
  auto room = Room(4000.0, {F::BareRange, "Outdoor"});
  room->UpdateLines(Units);
  TCCSelection& units = room->CCSelection();
  TRoomControllerSelection& controller = room->ControllerSelection();
  ASSERT_TRUE(controller.ValidSelection);
  const TRoomControllerVersion found = controller.ControllerVersion;
  controller.ControllerVersion = TRoomControllerVersion::cvHighHPHighA;
  EXPECT_FALSE(room->TakeSelectedUnit());
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvHighHPHighA);

  int other = -1;
  for (int i = 0; i < units.Count(); ++i)
    if (i != units.SelectedIdx() && units.GetItems(i).CapResult() != nullptr)
      other = i;
  ASSERT_GE(other, 0);
  const int first = units.SelectedIdx();
  units.SetSelectedIdx(other);
  EXPECT_TRUE(room->TakeSelectedUnit());
  units.SetSelectedIdx(first);
  EXPECT_TRUE(room->TakeSelectedUnit());
  EXPECT_EQ(controller.ControllerVersion, found) << "chosen again for the unit the search found";

  units.SetSelectedIdx(-1);
  EXPECT_FALSE(room->TakeSelectedUnit()) << "no unit selected: nothing changes";
  EXPECT_TRUE(controller.ValidSelection);

  // A new search for a room no range serves leaves no controller of the earlier unit behind.
  room->SearchQe = 20000.0;
  room->UpdateLines(Units);
  ASSERT_FALSE(room->ValidSelection);
  EXPECT_FALSE(controller.ValidSelection);
}

// On the catalogue's copper solder ends the liquid line is joined end to end: the expansion
// valve, selected after the distributor, stands between the solenoid valve and the distributor,
// and no fitting made for the distributor before the valve was there is left behind the valve.
TEST_F(ColdRoomOnSample, TheLiquidLineIsJoinedThroughTheExpansionValveSelectedLast) {
  Fake.AutoExternal = true;  // the preference sets' default: fittings where sizes differ
  auto room = Room(4000.0, {F::BareRange, "Outdoor"});
  room->SubSysConnectionCode().Assign(TConnectionCodeHolder(3001, "DIN-EN Soldering"));
  room->UpdateLines(Units);
  ASSERT_EQ(room->SubSystem().Count(), 2);
  const TACSelectionLine& liquid = Line(*room, 0);
  ASSERT_GE(liquid.Count(), 4);
  const std::vector<std::string> families = Families(liquid);
  EXPECT_EQ(std::vector<std::string>(families.end() - 2, families.end()),
            (std::vector<std::string>{F::TXVBrass, F::Distributor}))
      << "the distributor right behind the valve";
  for (int i = 0; i < liquid.Count(); ++i)
    EXPECT_EQ(liquid.Items(i).ConnectionWarning, 0)
        << liquid.Selected(i)->ProductID() << " after " << (i > 0 ? liquid.Selected(i - 1)->ProductID() : "");
}

TEST_F(ColdRoomOnSample, TheSecondRangeGivesTheUnit) {
  auto room = Room(4000.0, {"Compact", "Outdoor"});
  room->UpdateLines(Units);
  EXPECT_FALSE(room->PreferredRange);
  EXPECT_TRUE(room->ValidSelection);
  EXPECT_FALSE(room->BareUnit);
  ASSERT_NE(room->CCSelection().Selected(), nullptr);
  EXPECT_EQ(RangeOf(room->CCSelection().Selected()), "Outdoor");
  EXPECT_EQ(dynamic_cast<const TCCCondensingUnitFilter&>(room->CCSelection().CCFilter()).FRanges.Items(),
            std::vector<std::string>{"Outdoor"});
  // Outside the bare range only a heater above 3000 W asks for more than the single-phase one.
  EXPECT_TRUE(room->ControllerSelection().ValidSelection);
  EXPECT_EQ(room->ControllerSelection().ControllerVersion, TRoomControllerVersion::cvOnePhase);
}

// A housed unit beyond every variant of the bare range (a compact unit at 35 degC ambient draws
// more than 5500 W) gets its controller by the defrost heater alone: the single-phase one up to
// 3000 W. A heater that asks for a three-phase one leaves the unit beyond them all.
TEST_F(ColdRoomOnSample, AHousedUnitBeyondTheBareRangesLimitsGetsItsControllerByTheHeater) {
  for (const double heater : {0.0, 3000.0, 3001.0}) {
    SCOPED_TRACE(heater);
    auto room = Room(8000.0, {"Compact"});
    room->OperatingConditions().CondOpCond().Tamb = 273.15 + 35.0;
    room->ColdRoom().PowerDefrostHeater = heater;
    room->UpdateLines(Units);
    const TCCComponent* unit = room->CCSelection().Selected();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->CapResult(), nullptr);
    EXPECT_EQ(RangeOf(unit), "Compact");
    EXPECT_GT(unit->CapResult()->W_comp, 5500.0) << "beyond every three-phase variant";
    EXPECT_EQ(unit->PowerCode->Phases, 3);
    const TRoomControllerSelection& controller = room->ControllerSelection();
    EXPECT_TRUE(controller.Warnings.Empty());
    if (heater <= 3000.0) {
      EXPECT_TRUE(controller.ValidSelection);
      EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvOnePhase);
    } else {
      EXPECT_FALSE(controller.ValidSelection) << "a three-phase controller cannot switch this unit";
    }
  }
}

// The wizard's first range outside North America holds a housed unit for a small chill room:
// a 2.4 kW room takes it, with filter drier and sight glass included.
TEST_F(ColdRoomOnSample, TheWizardsHousedRangeGivesTheSmallRoomItsUnit) {
  auto room = Room(2400.0, {"Quellix Plus new generation", F::BareRange});
  room->UpdateLines(Units);
  EXPECT_TRUE(room->ValidSelection);
  EXPECT_TRUE(room->PreferredRange);
  EXPECT_FALSE(room->BareUnit);
  ASSERT_NE(room->CCSelection().Selected(), nullptr);
  EXPECT_EQ(room->CCSelection().Selected()->ProductID(), "QP-24");
  EXPECT_EQ(RangeOf(room->CCSelection().Selected()), "Quellix Plus new generation");
}

TEST_F(ColdRoomOnSample, NoRangeGivesAUnit) {
  auto room = Room(4000.0, {"Compact"});
  room->UpdateLines(Units);
  EXPECT_FALSE(room->ValidSelection);
  EXPECT_FALSE(room->PreferredRange);
  EXPECT_FALSE(room->ControllerSelection().ValidSelection) << "no controller chosen";
  EXPECT_TRUE(room->ControllerSelection().Warnings.Empty());
  EXPECT_DOUBLE_EQ(room->OperatingConditions().OneStage().Capacity, 4000.0);
  ASSERT_EQ(room->SubSystem().Count(), 2) << "the lines are built for the searched capacity";
  EXPECT_EQ(Families(Line(*room, 0)).back(), F::Distributor);
}

TEST_F(ColdRoomOnSample, WithoutRangesNoSearchRuns) {
  auto room = Room(1000.0, {});
  room->UpdateLines(Units);
  EXPECT_TRUE(room->ValidSelection);
  EXPECT_TRUE(room->PreferredRange);
  EXPECT_EQ(room->CCSelection().Count(), 0);
  EXPECT_DOUBLE_EQ(room->OperatingConditions().OneStage().Capacity, 1000.0);
  ASSERT_EQ(room->SubSystem().Count(), 2);
  EXPECT_EQ(Families(Line(*room, 0)), (std::vector<std::string>{F::PipeDIN, F::SolenoidValve, F::TXVBrass}));
}

// In the United States and Canada the unit must meet the walk-in rule, and no controller is
// approved there.
TEST_F(ColdRoomOnSample, InTheUSTheControllerCarriesAWarningInstead) {
  auto room = Room(8000.0, {"Compact"});
  UnitFilter(*room).FRegions.Add("USA & Canada");
  room->UpdateLines(Units);
  ASSERT_TRUE(room->ValidSelection);
  ASSERT_NE(room->CCSelection().Selected(), nullptr);
  EXPECT_FALSE(room->ControllerSelection().ValidSelection);
  EXPECT_EQ(room->ControllerSelection().Warnings.Items(), std::vector<std::string>{"Controller not UL approved"});

  // The next search outside the region empties the warnings.
  UnitFilter(*room).FRegions.Clear();
  room->UpdateLines(Units);
  EXPECT_TRUE(room->ControllerSelection().Warnings.Empty());
  EXPECT_TRUE(room->ControllerSelection().ValidSelection);
}

// A 9.5 kW room, of any range, whose condenser gives no subcooling: the liquid line's drop flashes
// the liquid before the brass valve, which warns of it, and the line is built again with the large
// valve. (The brass valves reach orifice 11, so no unit of the sample outgrows them.)
std::unique_ptr<TInspectedRoom> WithoutSubcooling(std::unique_ptr<TInspectedRoom> Room) {
  TOperatingConditions c;
  c.Assign(Room->OperatingConditions());
  c.CondOpCond().DT_sc_cond = 0.0;
  Room->AssignOpCond(c);
  return Room;
}

TEST_F(ColdRoomOnSample, ALiquidLineWithFaultsIsBuiltAgainWithTheLargeValve) {
  auto room = WithoutSubcooling(Room(9500.0, {}));
  room->UpdateLines(Units);
  ASSERT_TRUE(room->ValidSelection);
  EXPECT_TRUE(room->SizeUp());
  ASSERT_EQ(room->SubSystem().Count(), 2);
  const std::vector<std::string> families = Families(Line(*room, 0));
  ASSERT_EQ(families.size(), 4U);
  EXPECT_EQ(families[2], F::TXVLarge);

  // The first build at the unit's capacity and condensing temperature: what made the room size up.
  auto brassOnly = WithoutSubcooling(Room(9500.0, {}));
  brassOnly->AssignOpCond(room->OperatingConditions());
  brassOnly->BuildLines();
  brassOnly->CreateLineSelections();
  const TACSelectionLine& liquid = Line(*brassOnly, 0);
  ASSERT_EQ(Families(liquid)[2], F::TXVBrass);
  const TACComponent* valve = liquid.Selected(2);
  EXPECT_FALSE(valve->ErrValue().Empty() && valve->WarnValue().Empty());
}

// A room's page builds the room anew from its values whenever it is made, a reopened room's too:
// the code numbers chosen for a product of its lines stay with that product, and the reopened
// room holds what was saved. A valve of another family built at that place starts without them.
TEST_F(ColdRoomOnSample, CodeNumbersChosenOnTheLinesStayWithTheProductsTheRoomBuildsAgain) {
  const TStringList solenoidCodes{"SV-1"};
  const TStringList valveCodes{"TX-21001", "TX-22005", "TX-23000"};
  struct RebuildCase {
    const char* What;
    bool Brass;  // the valve material when the room is built again
    TStringList ValveCodes;
  };
  const RebuildCase cases[] = {
      {"reopened as saved", true, valveCodes},
      {"built again with a stainless valve", false, {}},
  };
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto room = Room(4000.0, {F::BareRange, "Outdoor"});
    room->UpdateLines(Units);
    ASSERT_EQ(room->SubSystem().Count(), 2);
    const TACSelectionLine& liquid = Line(*room, 0);
    ASSERT_EQ(Families(liquid)[1], F::SolenoidValve);
    ASSERT_EQ(Families(liquid)[2], F::TXVBrass);
    liquid.Selected(1)->SelectedCodeNumbers() = solenoidCodes;
    liquid.Selected(2)->SelectedCodeNumbers() = valveCodes;
    TDataStorage saved(false, "test");
    room->SaveToStorage(saved, "Sel");

    TInspectedRoom reopened;
    reopened.LoadFromStorage(saved, "Sel");
    ASSERT_EQ(saved.LoadErrors().Count(), 0) << saved.LoadErrors().CommaText();
    reopened.Brass = c.Brass;
    reopened.UpdateLines(Units);
    ASSERT_EQ(reopened.SubSystem().Count(), 2);
    const TACSelectionLine& rebuilt = Line(reopened, 0);
    ASSERT_GE(rebuilt.Count(), 3);
    EXPECT_EQ(rebuilt.Selected(1)->SelectedCodeNumbers().Items(), solenoidCodes.Items());
    EXPECT_EQ(rebuilt.Selected(2)->SelectedCodeNumbers().Items(), c.ValveCodes.Items())
        << rebuilt.Selected(2)->ProductID();
    if (c.Brass) {
      TDataStorage again(false, "test");
      reopened.SaveToStorage(again, "Sel");
      EXPECT_TRUE(again.SaveToBytes() == saved.SaveToBytes()) << "the reopened room holds what was saved";
    }
  }
}

// A room made in one language and built again in a run of another (its page made anew, for the
// report among others) keeps the names of its lines as the project holds them: building it must not
// rename what a save would write.
TEST_F(ColdRoomOnSample, ARoomBuiltAgainInAnotherLanguageKeepsItsLineNames) {
  auto room = Room(4000.0, {F::BareRange, "Outdoor"});
  {
    const TTranslateHook previous = SetTranslateHook([](std::string_view Text) {
      if (Text == "Liquid line")
        return std::string("Flüssigkeitsleitung");
      if (Text == "Suction line")
        return std::string("Saugleitung");
      return std::string(Text);
    });
    room->UpdateLines(Units);
    SetTranslateHook(previous);
  }
  ASSERT_EQ(room->SubSystem().Count(), 2);
  ASSERT_EQ(Line(*room, 0).SelectionName(), "Flüssigkeitsleitung");
  TDataStorage saved(false, "test");
  room->SaveToStorage(saved, "Sel");

  TInspectedRoom reopened;
  reopened.LoadFromStorage(saved, "Sel");
  reopened.UpdateLines(Units);
  ASSERT_EQ(reopened.SubSystem().Count(), 2);
  EXPECT_EQ(Line(reopened, 0).SelectionName(), "Flüssigkeitsleitung");
  EXPECT_EQ(Line(reopened, 1).SelectionName(), "Saugleitung");
  TDataStorage again(false, "test");
  reopened.SaveToStorage(again, "Sel");
  EXPECT_TRUE(again.SaveToBytes() == saved.SaveToBytes()) << "the room built again holds what was saved";

  TInspectedRoom made;
  made.Assign(*room);
  made.SubSystem().Clear();
  made.UpdateLines(Units);
  EXPECT_EQ(Line(made, 0).SelectionName(), "Liquid line") << "a room whose lines are made new names them anew";
}

// The size criterion a line page chooses ("All by size") is the program's for its new lines; a
// room's lines follow from its wizard's values alone, as a reopened room is built in a program
// that has not seen that choice: the same products whatever was last chosen elsewhere.
TEST_F(ColdRoomOnSample, TheLinesDoNotFollowTheSizeCriterionALinePageLastChose) {
  Fake.AutoExternal = true;
  const auto products = [this](double SearchQe) {
    auto room = Room(SearchQe, {F::BareRange, "Outdoor"});
    room->SubSysConnectionCode().Assign(TConnectionCodeHolder(3001, "DIN-EN Soldering"));
    room->UpdateLines(Units);
    std::vector<std::string> ids;
    for (int l = 0; l < room->SubSystem().Count(); ++l)
      for (int i = 0; i < Line(*room, l).Count(); ++i)
        ids.push_back(Line(*room, l).Selected(i)->ProductID());
    return ids;
  };
  for (const double searchQe : {2000.0, 4000.0, 6000.0, 10000.0}) {
    const std::vector<std::string> fresh = products(searchQe);
    for (const auto criterion : {TLineSelectionCriteria::lscAllDefault, TLineSelectionCriteria::lscSize}) {
      TScopedSetting chosen(ModelSettings().LineSelectionCriteria, criterion);
      EXPECT_EQ(products(searchQe), fresh) << searchQe << " W after the criterion " << static_cast<int>(criterion);
    }
  }
}

} // namespace
} // namespace fp
