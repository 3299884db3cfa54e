/*
 * Checks the heat load calculation of a cold room against hand calculations, from single wall
 * surfaces and goods up to the whole room, its storage and its suggested inputs. Each Load method
 * returns a mean power over the 24 hour day and leaves it in a Q_ result that the tests read
 * afterwards. RequiredCoolingCapacity recomputes those loads and scales them by Day / TauRun, so
 * the same Q_ results then hold dimensioning values. The defrost load is reduced by the ice load,
 * so infiltration has to be calculated before it. The UpdateSuggested methods work the other way
 * round: they derive inputs such as fan power or run time from the room and write them into its
 * fields.
 */
#include "selections/CColdRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "equations/CHumAirIdeal.h"
#include "model/PropertyLibraryFixture.h"
#include "properties/UExceptions.h"
#include "properties/UNumericSolvers.h"
#include "selections/UColdRoomFunc.h"

namespace fp {
namespace {

// Seconds in a day. Loads are energies per day, so dividing joules by this gives the mean power in
// watts.
constexpr double Day = 86400.0;

// Every result field of a room, for checks that must hold for all of them.
std::array<double, 12> Results(const TColdRoom& Room) {
  // Reads what the last calculation left behind and calculates nothing itself, so a test has to
  // run the loads first.
  return {Room.Q_trans(), Room.Q_air(),   Room.Q_ice(),  Room.Q_goods(), Room.Q_goods_cool(), Room.Q_goods_resp(),
          Room.Q_light(), Room.Q_people(), Room.Q_misc(), Room.Q_fan(),   Room.Q_defrost(),    Room.Q_total()};
}

// ---- surfaces ----

TEST(RoomEnvelopeTest, KValueThroughFoamAndFilmsOrOfAPlainSlab) {
  TRoomEnvelope surface;
  surface.Thickness = 0.1;
  // By hand: 1 / (0.1 / 0.023 + 1 / 8 + 1 / 10) = 1 / (4.347826 + 0.125 + 0.1) = 1 / 4.572826
  // = 0.218683 W/(m2 K).
  EXPECT_NEAR(surface.K_value(), 0.21868, 5e-6) << "0.1 m, lambda 0.023, alpha 10 and 8";
  // Without insulation the thickness and the films no longer count: the same 0.1 m surface returns
  // the fixed 2.3 W/(m2 K).
  surface.Insulated = false;
  EXPECT_DOUBLE_EQ(surface.K_value(), 2.3);
}

// The sun is an addition to the outside temperature: 303.15 + 5 - 273.15 = 35 K drives the first
// case. Against a room at 313.15 K the difference is 303.15 + 5 - 313.15 = -5 K, and the load
// keeps its negative sign instead of being clamped at zero.
TEST(RoomEnvelopeTest, LoadCountsSunOnTheOuterSide) {
  TRoomEnvelope wall;  // 4 x 3 m, 0.05 m
  wall.TAmbient = 303.15;
  wall.DT_sun = 5.0;
  const double K = 1.0 / (0.05 / 0.023 + 1.0 / 8.0 + 1.0 / 10.0);
  EXPECT_NEAR(wall.CalculateLoad(273.15), 12.0 * K * 35.0, 1e-9);
  EXPECT_NEAR(wall.CalculateLoad(313.15), -12.0 * K * 5.0, 1e-9) << "a room warmer than outside loses heat";
}

// ---- goods ----

struct GoodsLoadCase {
  const char* What;
  double TRoom, TIn;
  // Seconds over which one day's delivery is cooled. It is the divisor of the cooling load, so
  // half a day gives twice the power.
  double TimeCooling;
  double QCool, QResp;  // W
};

// Cooling acts on MassFlow, the goods brought in, while respiration acts on Mass, the goods
// stored: 10000 kg * 0.02 W/kg = 200 W. Respiration stops in the freezer cases. Warm goods at
// 278.15 K pass three stages on the way to 255.15 K: 7 K down to freezing at 271.15 K, the
// freezing itself, then 16 K as solid, which is 305800 J/kg or about 14157 W for 4000 kg a day.
TEST(ColdRoomGoodsTest, CoolingThroughFreezingAndRespiration) {
  TColdRoomGoods goods;
  goods.SpecHeatCool = 3400.0;
  goods.SpecHeatSolid = 2000.0;
  goods.T_freeze = 271.15;
  goods.HeatOfFreezing = 250000.0;
  goods.q_resp = 0.02;
  goods.Mass = 10000.0;
  goods.MassFlow = 4000.0;
  const GoodsLoadCase cases[] = {
      {"chill room: sensible heat, and respiration", 278.15, 283.15, Day, 4000.0 * 3400.0 * 5.0 / Day, 200.0},
      {"freezer, warm goods: down to freezing, frozen, further down", 255.15, 278.15, Day,
       4000.0 * (3400.0 * 7.0 + 250000.0 + 2000.0 * 16.0) / Day, 0.0},
      {"freezer, frozen goods", 255.15, 263.15, Day, 4000.0 * 2000.0 * 8.0 / Day, 0.0},
      {"goods as cold as the room add nothing", 278.15, 278.15, Day, 0.0, 0.0},
      {"goods colder than the room add nothing", 278.15, 275.15, Day, 0.0, 0.0},
      {"cooling time of 1 s adds no cooling load", 278.15, 283.15, 1.0, 0.0, 200.0},
      {"cooling in half a day doubles the load", 278.15, 283.15, Day / 2, 2.0 * 4000.0 * 3400.0 * 5.0 / Day, 200.0},
  };
  // One goods object serves all cases. Only the inlet temperature and the cooling time change, so
  // a new case that alters another field would carry it into the cases after it.
  for (const GoodsLoadCase& c : cases) {
    SCOPED_TRACE(c.What);
    goods.T_in = c.TIn;
    goods.Time_Cooling = c.TimeCooling;
    // Starting at -1 shows that CalculateLoad writes both outputs. With 0 as the start, the cases
    // that expect no load would pass even if nothing were written.
    double qCool = -1.0;
    double qResp = -1.0;
    // The second argument, 62280 s, has no influence on the expected values: the goods are divided
    // by their own cooling time, and respiration is already a power.
    goods.CalculateLoad(c.TRoom, 62280.0, qCool, qResp);
    EXPECT_NEAR(qCool, c.QCool, 1e-9);
    EXPECT_NEAR(qResp, c.QResp, 1e-9);
  }
}

TEST(ColdRoomGoodsTest, AssignStandardTakesOnlyTheThermalData) {
  TStandardGoodsList standard;
  standard.FillDefaults();
  TColdRoomGoods goods;
  // Mass and q_resp get values of their own before the assignment, so an AssignStandard that
  // touched them would be noticed.
  goods.Mass = 123.0;
  goods.q_resp = 0.5;
  // Index 16 is tied to the order in which FillDefaults builds the list. Inserting an entry before
  // Vegetables breaks this test.
  goods.AssignStandard(standard.Items(16));
  EXPECT_EQ(goods.Name, "Vegetables");
  EXPECT_DOUBLE_EQ(goods.SpecHeatCool, 3890.0);
  EXPECT_DOUBLE_EQ(goods.HeatOfFreezing, 279000.0);
  EXPECT_DOUBLE_EQ(goods.Mass, 123.0);
  EXPECT_DOUBLE_EQ(goods.q_resp, 0.5);
}

// ---- the room ----

TEST(ColdRoomTest, DefaultRoom) {
  TColdRoom room;
  EXPECT_DOUBLE_EQ(room.T_room, 278.15);
  EXPECT_DOUBLE_EQ(room.PanelThickness(), 0.1);
  EXPECT_DOUBLE_EQ(room.Floor().Thickness, 0.1);
  EXPECT_DOUBLE_EQ(room.TRoomSurroundings(), 301.15);
  EXPECT_DOUBLE_EQ(room.Ceiling().TAmbient, 301.15);
  EXPECT_DOUBLE_EQ(room.TFloor(), 283.15);
  EXPECT_TRUE(room.InsulatedFloor());
  // The start values differ from what the room should report, so each output has to be written by
  // GetDimensions.
  double L = 0, W = 0, H = 0;
  bool inner = false;
  room.GetDimensions(L, W, H, inner);
  EXPECT_EQ(L, 6.0);
  EXPECT_EQ(W, 5.0);
  EXPECT_EQ(H, 3.6);
  EXPECT_TRUE(inner);
  EXPECT_DOUBLE_EQ(room.FrontWall().Length, 4.0) << "the surfaces keep their own size until SetDimensions";
  ASSERT_EQ(room.Goods().Count(), 1);
  const TColdRoomGoods& goods = room.Goods().Items(0);
  EXPECT_EQ(goods.Name, "Mixed products");
  EXPECT_DOUBLE_EQ(goods.T_in, 283.15);
  EXPECT_DOUBLE_EQ(goods.Mass, 20000.0);
  EXPECT_DOUBLE_EQ(goods.MassFlow, 4000.0);
  // Evaporating temperature and superheat have no default. They stay undefined until a run time
  // suggestion fills them in.
  EXPECT_FALSE(IsDefined(room.Te()));
  EXPECT_FALSE(IsDefined(room.DTsh()));
}

// The two setters reach different sets of surfaces. The surroundings go to the four walls and the
// ceiling but not to the floor, which has its own ground temperature, while the panel thickness
// goes to the floor as well.
TEST(ColdRoomTest, SurroundingsAndPanelThicknessReachTheirSurfaces) {
  TColdRoom room;
  room.SetTRoomSurroundings(308.15);
  for (auto wall : {TColdRoomWall::cwFront, TColdRoomWall::cwLeft, TColdRoomWall::cwRight, TColdRoomWall::cwBack})
    EXPECT_DOUBLE_EQ(room.GetWall(wall).TAmbient, 308.15);
  EXPECT_DOUBLE_EQ(room.Ceiling().TAmbient, 308.15);
  EXPECT_DOUBLE_EQ(room.TFloor(), 283.15) << "the ground under the floor stays";
  room.SetPanelThickness(0.15);
  EXPECT_DOUBLE_EQ(room.BackWall().Thickness, 0.15);
  EXPECT_DOUBLE_EQ(room.Floor().Thickness, 0.15);
}

TEST(ColdRoomTest, OuterDimensionsLoseThePanels) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, false);
  EXPECT_NEAR(room.LeftWall().Length, 5.8, 1e-12);
  EXPECT_NEAR(room.FrontWall().Length, 4.8, 1e-12);
  EXPECT_NEAR(room.FrontWall().Height, 3.4, 1e-12);
  EXPECT_NEAR(room.Floor().Height, 4.8, 1e-12);
  EXPECT_NEAR(room.Volume(), 5.8 * 4.8 * 3.4, 1e-9);
  double L = 0, W = 0, H = 0;
  bool inner = true;
  room.GetDimensions(L, W, H, inner);
  EXPECT_EQ(L, 6.0) << "the dimensions as given are kept";
  EXPECT_FALSE(inner);

  // Custom panels: each dimension loses its own two surfaces.
  room.StandardPanels = false;
  // Six different thicknesses reveal a mixed up pair. L loses front and back, 0.08 + 0.12 = 0.2 m;
  // W loses left and right, 0.05 + 0.15 = 0.2 m; H loses floor and ceiling, 0.2 + 0.1 = 0.3 m.
  room.Floor().Thickness = 0.2;
  room.Ceiling().Thickness = 0.1;
  room.LeftWall().Thickness = 0.05;
  room.RightWall().Thickness = 0.15;
  room.FrontWall().Thickness = 0.08;
  room.BackWall().Thickness = 0.12;
  // The thicknesses were written directly into the surfaces, which does not resize anything.
  // SetDimensions has to run again to subtract them.
  room.SetDimensions(6.0, 5.0, 3.6, false);
  EXPECT_NEAR(room.Ceiling().Length, 5.8, 1e-12) << "L less front and back";
  EXPECT_NEAR(room.BackWall().Length, 4.8, 1e-12) << "W less left and right";
  EXPECT_NEAR(room.RightWall().Height, 3.3, 1e-12) << "H less floor and ceiling";

  // Inner dimensions are taken as they are, so the custom panels no longer matter: 6 * 5 * 3.6 =
  // 108 m3.
  room.SetDimensions(6.0, 5.0, 3.6, true);
  EXPECT_NEAR(room.Volume(), 108.0, 1e-9);
}

TEST(ColdRoomTest, PeopleLightAndOtherLoadsAreDailyMeans) {
  TColdRoom room;
  EXPECT_NEAR(room.LoadHumans(), 2.0 * 3600.0 * 242.0 / Day, 1e-9);
  // By hand: two people for an hour a day at 242 W (5 degC): 2 * 3600 s * 242 W / 86400 s = 20.1667 W.
  EXPECT_NEAR(room.Q_people(), 20.1667, 1e-4);
  // At -20 degC a person gives off 150 W more than at 5 degC, 25 K * 6 W/K, hence 392 W instead of
  // 242 W.
  room.T_room = 253.15;
  EXPECT_NEAR(room.LoadHumans(), 2.0 * 3600.0 * 392.0 / Day, 1e-9) << "6 W more per kelvin below 0 degC";
  room.TimeLight = 8 * 3600.0;
  // The default lamps draw 240 W, and eight hours of 24 leave a third of that as the daily mean.
  EXPECT_NEAR(room.LoadLight(), 80.0, 1e-9);
  room.PowerMisc = 500.0;
  room.TimeMisc = Day / 4;
  EXPECT_NEAR(room.LoadMisc(), 125.0, 1e-9);
}

TEST(ColdRoomTest, DefaultGoodsCooling) {
  TColdRoom room;
  // By hand: 4000 kg of mixed products a day (3.4 kJ/(kg K)) brought in 5 K above the room and
  // cooled within the day: 4000 kg * 3400 J/(kg K) * 5 K / 86400 s = 787.037 W.
  EXPECT_NEAR(room.LoadGoods(), 787.037, 1e-3);
  EXPECT_NEAR(room.Q_goods_cool(), 787.04, 5e-3);
  EXPECT_DOUBLE_EQ(room.Q_goods_resp(), 0.0) << "mixed products do not respire";
  room.Goods().Items(0).q_resp = RespirationHeat(TRespHeatType::rhtVegetables, room.T_room);
  // Changing the goods does not update the results. LoadGoods has to run again before Q_goods_resp
  // shows the new respiration heat.
  room.LoadGoods();
  // The 20,000 kg stored, at the vegetables' respiration heat at 5 degC (worked by hand beside
  // the respiration cubics' test).
  EXPECT_NEAR(room.Q_goods_resp(), 20000.0 * 0.0275111428, 1e-6);
  EXPECT_NEAR(room.Q_goods(), room.Q_goods_cool() + room.Q_goods_resp(), 1e-9);
}

TEST(ColdRoomTest, TransmissionSumsTheSixSurfaces) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, true);
  // One K value stands for all six surfaces because they share the default panel thickness and
  // insulation. Only the temperature difference varies: 23 K for walls and ceiling, 5 K for the
  // floor.
  const double K = room.FrontWall().K_value();
  const double walls = 2.0 * (6.0 + 5.0) * 3.6 * K * (301.15 - 278.15);
  const double ceiling = 30.0 * K * (301.15 - 278.15);
  const double floor = 30.0 * K * (283.15 - 278.15);
  EXPECT_NEAR(room.LoadHeatTransmission(), walls + ceiling + floor, 1e-9);
  // Only the floor's share changes. A bare slab of 30 m2 at 2.3 W/(m2 K) and 5 K passes 345 W.
  room.SetInsulatedFloor(false);
  EXPECT_NEAR(room.LoadHeatTransmission(), walls + ceiling + 30.0 * 2.3 * 5.0, 1e-9);
}

// The infiltration load of a room worked out by hand from the humid-air relations.
struct AirLoads {
  // Massflow is dry air in kg/s, QAir is in W, and the two humidity ratios are kg of water per kg
  // of dry air. Multiplying Massflow by the difference of the ratios gives the moisture left in
  // the room in kg/s.
  double Massflow, QAir, WInf, WRoom;
};
// Takes AirExchangeRate as typed in, in room volumes per day, so its flow and heat match the room
// only when DoorOpeningDefined is false. The density is that of the air outside: 108 m3 changed
// five times a day is 0.00625 m3/s of infiltrating air.
AirLoads HandInfiltration(const TColdRoom& Room) {
  const THumAirIdeal air;
  const double wInf = air.WTRH(Room.T_infiltration, Room.RH_infiltration);
  const double wRoom = air.WTRH(Room.T_room, Room.RH_room);
  const double m = air.RhoDryTW(Room.T_infiltration, wInf) * Room.Volume() * Room.AirExchangeRate / Day;
  return {m, m * (air.ITW(Room.T_infiltration, wInf) - air.ITW(Room.T_room, wRoom)), wInf, wRoom};
}

TEST(ColdRoomTest, InfiltrationAndIce) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, true);
  // With door openings defined, the room would work out its own rate and ignore the 5 changes a
  // day set next.
  room.DoorOpeningDefined = false;
  room.AirExchangeRate = 5.0;

  // A chill room at 7 degC: the moisture condenses but does not freeze.
  room.T_room = 280.15;
  AirLoads hand = HandInfiltration(room);
  EXPECT_NEAR(room.LoadInfiltration(), hand.QAir, 1e-9);
  EXPECT_GT(room.Q_air(), 0.0);
  EXPECT_EQ(room.Q_ice(), 0.0);
  room.T_room = 279.15;
  room.LoadInfiltration();
  EXPECT_EQ(room.Q_ice(), 0.0) << "no ice from 279.15 K up";

  // At 265 K the ice is taken down to 255 K.
  room.T_room = 265.0;
  hand = HandInfiltration(room);
  // Heat given up per kg of ice: the heat of fusion plus cooling from 273.15 K to 10 K below the
  // room, here 333400 + 2100 * 18.15 = 371515 J/kg. LoadInfiltration returns this ice heat
  // together with the air's enthalpy difference.
  const double iceHeat = 333400.0 + 2100.0 * (273.15 - 255.0);
  EXPECT_NEAR(room.LoadInfiltration(), hand.QAir + hand.Massflow * (hand.WInf - hand.WRoom) * iceHeat, 1e-9);
  EXPECT_GT(room.Q_ice(), 0.0);

  // At 278 K the ice is taken down to 268 K.
  room.T_room = 278.0;
  hand = HandInfiltration(room);
  room.LoadInfiltration();
  EXPECT_NEAR(room.Q_ice(), hand.Massflow * (hand.WInf - hand.WRoom) * (333400.0 + 2100.0 * 5.15), 1e-9);
}

// With drier air coming in, the moisture difference is negative and would give a negative ice
// load. As the defrost subtracts the ice load, a negative one would raise it above the full 4 *
// 1800 s * 1510 W / 86400 s = 125.83 W.
TEST(ColdRoomTest, DrierOutsideAirBringsNoIceAndNoExtraDefrost) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, true);
  room.AirExchangeRate = 5.0;
  room.T_room = 270.0;
  room.RH_room = 0.95;
  room.T_infiltration = 268.0;
  room.RH_infiltration = 0.3;
  // Only the humidity ratios are used here. They depend on the two air states and not on the
  // exchange rate.
  const AirLoads hand = HandInfiltration(room);
  ASSERT_LT(hand.WInf, hand.WRoom) << "the case needs drier outside air";
  room.LoadInfiltration();
  EXPECT_EQ(room.Q_ice(), 0.0) << "clamped, not negative";
  room.DefrostType = TDefrostType::dtElectric;
  EXPECT_NEAR(room.LoadDefrost(), 4.0 * 1800.0 * 1510.0 / Day, 1e-9) << "the defrost does not grow";
}

// A room described by its door openings has to ignore the stored rate in the calculation and in
// what it saves. The typed room fixes the expected rate, 50 / sqrt(108) = 4.81 changes a day, and
// the others must reach the same load from a stored 0 or 20.
TEST(ColdRoomTest, DoorOpeningsGiveTheAirExchangeWhateverRateWasStored) {
  // The rate typed in for a room of 6 x 5 x 3.6 m with regular door openings: 50 / sqrt(108).
  TColdRoom typed;
  typed.SetDimensions(6.0, 5.0, 3.6, true);
  typed.DoorOpeningDefined = false;
  typed.AirExchangeRate = 50.0 / std::sqrt(108.0);
  const double expected = typed.LoadInfiltration();
  ASSERT_GT(expected, 0.0);

  // A room described by its door openings that never had a rate (0) or kept an old one.
  for (const double stored : {0.0, 20.0}) {
    TColdRoom room;
    room.SetDimensions(6.0, 5.0, 3.6, true);
    room.DoorOpeningFrequency = TDoorOpeningFrequency::dofRegular;
    room.AirExchangeRate = stored;
    EXPECT_NEAR(room.EffectiveAirExchangeRate(), typed.AirExchangeRate, 1e-12) << stored;
    EXPECT_NEAR(room.LoadInfiltration(), expected, 1e-9) << stored;
    // Written as the rate it calculates with, and read back so.
    room.AirExchangeRate = stored;
    // The stale rate has just been put back, so the saved value must come from the door openings
    // at the moment of saving. The -1 used as fallback in the read below makes a missing entry
    // fail.
    TDataStorage storage(true, "test");
    room.SaveToStorage(storage, "Room", "ColdRoom");
    EXPECT_NEAR(storage.ReadDouble("Room", "ColdRoomAirExchangeRate", -1.0), typed.AirExchangeRate, 1e-12);
    TColdRoom loaded;
    loaded.LoadFromStorage(storage, "Room", "ColdRoom");
    EXPECT_NEAR(loaded.AirExchangeRate, typed.AirExchangeRate, 1e-12) << stored;
  }
}

// Four defrosts of 1800 s at the 210 W of the fans are 17.5 W over the day, from which the heat
// taken by melting ice is deducted. Electric defrost adds 1300 W of heating, 1510 W in all. The
// small exchange rate of 0.5 keeps the ice below 17.5 W, so the zero clamp stays out of the first
// two results.
TEST(ColdRoomTest, DefrostLessTheIceItMelts) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, true);
  room.DoorOpeningDefined = false;
  room.AirExchangeRate = 0.5;
  room.T_room = 270.0;
  // Fills Q_ice, which LoadDefrost reads. Changing the room afterwards without repeating this call
  // would leave an old ice load in the defrost.
  room.LoadInfiltration();
  ASSERT_GT(room.Q_ice(), 0.0);
  ASSERT_GT(4.0 * 1800.0 * 210.0 / Day, room.Q_ice()) << "the case needs more defrost energy than ice";
  // Natural defrost: the fans blow room air over the coil.
  EXPECT_NEAR(room.LoadDefrost(), 4.0 * 1800.0 * 210.0 / Day - room.Q_ice(), 1e-9);
  room.DefrostType = TDefrostType::dtElectric;
  EXPECT_NEAR(room.LoadDefrost(), 4.0 * 1800.0 * 1510.0 / Day - room.Q_ice(), 1e-9);
  // Without defrosts nothing is left to offset the ice, so the bare difference would be -Q_ice.
  room.NumDefrosts = 0.0;
  EXPECT_EQ(room.LoadDefrost(), 0.0) << "never negative";
}

// The day's heat has to be removed within the run time, 62280 s by default: 1000 W as a daily mean
// needs 1000 * 86400 / 62280 = 1387.3 W while running. The fans go the other way, 210 W for 62280
// s giving a daily mean of 151.4 W.
TEST(ColdRoomTest, MeanAndDimensioningLoads) {
  TColdRoom room;
  EXPECT_NEAR(room.MeanLoadToDimensioningLoad(1000.0), 1000.0 * Day / 62280.0, 1e-9);
  EXPECT_NEAR(room.DimensioningLoadToMeanLoad(1000.0 * Day / 62280.0), 1000.0, 1e-9);
  EXPECT_NEAR(room.LoadEvaporatorFan(), 210.0 * 62280.0 / Day, 1e-9) << "the fans run with the refrigeration";
}

TEST(ColdRoomTest, RequiredCoolingCapacityIsTheDimensioningSum) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, false);
  room.AirExchangeRate = 4.0;
  room.TimeLight = 4 * 3600.0;
  room.T_room = 275.15;
  const double mean = room.LoadHeatTransmission() + room.LoadInfiltration() + room.LoadGoods() +
                      room.LoadEvaporatorFan() + room.LoadDefrost() + room.LoadLight() + room.LoadHumans() +
                      room.LoadMisc();
  // The mean values are saved now because RequiredCoolingCapacity overwrites the same results with
  // dimensioning values.
  const double meanPeople = room.Q_people();
  const double meanIce = room.Q_ice();
  ASSERT_GT(meanIce, 0.0);

  const double required = room.RequiredCoolingCapacity();
  EXPECT_NEAR(required, mean * Day / room.TauRun, 1e-9);
  EXPECT_NEAR(room.Q_total(), required, 1e-9);
  EXPECT_NEAR(room.Q_people(), meanPeople * Day / room.TauRun, 1e-12);
  EXPECT_NEAR(room.Q_ice(), meanIce * Day / room.TauRun, 1e-12);
  EXPECT_NEAR(room.Q_goods(), room.Q_goods_cool() + room.Q_goods_resp(), 1e-9);
  EXPECT_TRUE(room.Errors().Empty());

  EXPECT_DOUBLE_EQ(room.RequiredCoolingCapacity(), required) << "the loads are recomputed, not converted twice";
  EXPECT_DOUBLE_EQ(room.Q_total(), required);
}

// A valid run time lies above zero and goes up to a full day. Outside that range the results
// become undefined and one error is recorded, which holds the limit that was broken: Day for a run
// time too long, 0 otherwise. NaN ends up with 0 because the comparison tau > 0.0 is false for it.
TEST(ColdRoomTest, RunTimeThatIsNoPartOfADayGivesNoLoad) {
  for (double tau : {0.0, -3600.0, Day + 1.0, std::nan("")}) {
    SCOPED_TRACE(tau);
    TColdRoom room;
    room.TauRun = tau;
    EXPECT_FALSE(IsDefined(room.MeanLoadToDimensioningLoad(1000.0)));
    EXPECT_FALSE(IsDefined(room.RequiredCoolingCapacity()));
    for (double result : Results(room))
      EXPECT_FALSE(IsDefined(result)) << "no dimensioning value, and no mean value posing as one";
    ASSERT_EQ(room.Errors().Count(), 1);
    EXPECT_EQ(room.Errors().GetCode(0), ColdRoomErrorRunTime);
    EXPECT_EQ(room.Errors().GetDataComp(0), tau > 0.0 ? Day : 0.0);
    // The fan suggestion needs a dimensioning load, so it fails too, and it must leave the old 210
    // W in place.
    EXPECT_FALSE(room.UpdateSuggestedPowerEvaporatorFan(false));
    EXPECT_DOUBLE_EQ(room.PowerEvaporatorFan, 210.0);
    EXPECT_EQ(room.Errors().GetCode(0), ColdRoomErrorRunTime);
  }
  TColdRoom room;
  room.TauRun = Day;
  EXPECT_NEAR(room.MeanLoadToDimensioningLoad(1000.0), 1000.0, 1e-12) << "round the clock is still a run time";
}

TEST(ColdRoomTest, AirWithNoHumidAirStateIsAnErrorNotANumber) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, true);
  room.AirExchangeRate = 5.0;
  // Vapour pressure above the total pressure: no humidity ratio.
  room.T_infiltration = 393.15;
  room.RH_infiltration = 0.9;
  EXPECT_FALSE(IsDefined(room.RequiredCoolingCapacity()));
  EXPECT_FALSE(IsDefined(room.Q_air()));
  EXPECT_FALSE(IsDefined(room.Q_defrost())) << "the defrost needs the ice load";
  // Loads that do not depend on the air are still calculated, so one bad state does not wipe out
  // the rest. The defrost fails as a consequence and adds no second error.
  EXPECT_TRUE(IsDefined(room.Q_trans()));
  ASSERT_EQ(room.Errors().Count(), 1);
  EXPECT_EQ(room.Errors().GetCode(0), ColdRoomErrorAirState);
  EXPECT_DOUBLE_EQ(room.Errors().GetDataVal(0), 393.15);
  // The undefined marker is itself not a NaN, so this also holds for the results that could not be
  // calculated.
  for (double result : Results(room))
    EXPECT_FALSE(std::isnan(result));
}

TEST(ColdRoomTest, AssignCopiesEveryStoredFieldButNotTheSuggestionOrResults) {
  TColdRoom source;
  source.T_room = 255.15;
  source.RH_room = 0.85;
  source.TauRun = 60000.0;
  source.StandardPanels = false;
  source.Ceiling().Thickness = 0.2;
  source.SetDimensions(8.0, 4.0, 3.0, false);
  source.DoorOpeningFrequency = TDoorOpeningFrequency::dofRare;
  source.DoorOpeningDefined = false;
  source.NumPeople = 3;
  source.StandardPanelType = 1;
  source.Goods().Add(std::make_unique<TColdRoomGoods>());
  // Replaces the run time of 60000 s set above, which is why the copy is compared with
  // source.TauRun and not with that number. It also fills Te, so the check below can show that the
  // suggestion is left behind.
  source.UpdateSuggestedTauRunTe("R744");
  source.RequiredCoolingCapacity();

  TColdRoom copy;
  copy.Assign(source);
  EXPECT_DOUBLE_EQ(copy.T_room, 255.15);
  EXPECT_DOUBLE_EQ(copy.TauRun, source.TauRun);
  EXPECT_FALSE(copy.StandardPanels);
  EXPECT_DOUBLE_EQ(copy.Ceiling().Thickness, 0.2);
  EXPECT_DOUBLE_EQ(copy.Volume(), source.Volume());
  EXPECT_DOUBLE_EQ(copy.L(), 8.0);
  EXPECT_FALSE(copy.InnerDimensions());
  EXPECT_EQ(copy.DoorOpeningFrequency, TDoorOpeningFrequency::dofRare);
  EXPECT_FALSE(copy.DoorOpeningDefined);
  EXPECT_EQ(copy.NumPeople, 3);
  EXPECT_EQ(copy.StandardPanelType, 1);
  // One default entry plus the one added. The goods the copy started with are replaced, not added
  // to.
  ASSERT_EQ(copy.Goods().Count(), 2);
  EXPECT_NE(&copy.Goods().Items(0), &source.Goods().Items(0)) << "new copies";
  // The source has both a suggested Te and a calculated total by now. The copy must look as if
  // neither had been worked out.
  EXPECT_FALSE(IsDefined(copy.Te()));
  EXPECT_EQ(copy.Q_total(), 0.0);
}

// ---- storage ----

TEST(ColdRoomStorageTest, RoundTripKeepsEveryStoredField) {
  TColdRoom room;
  room.T_room = 258.15;
  room.RH_infiltration = 0.4;
  room.SetDimensions(7.0, 4.0, 3.0, false);
  room.Floor().UValueDefined = true;
  room.Floor().UValue = 0.3;
  room.DoorOpeningDefined = false;
  room.AirExchangeRate = 3.5;
  room.DoorOpeningFrequency = TDoorOpeningFrequency::dofOften;
  room.Goods().Items(0).Name = "Ice cream";
  room.Goods().Items(0).q_resp = 0.01;
  room.Goods().Add(std::make_unique<TColdRoomGoods>());
  room.PackagedGoods = true;
  room.DefrostType = TDefrostType::dtElectric;
  room.NumPeople = 4;
  room.TimeMisc = 100.0;
  room.StandardPanelType = 1;

  TDataStorage storage(true, "test");
  room.SaveToStorage(storage, "Room", "ColdRoom");
  // Enumerations are stored by name under a key ending in _str, so reordering the values does not
  // change the meaning of a file, while renaming one does.
  EXPECT_EQ(storage.ReadString("Room", "ColdRoomDoorOpeningFrequency_str", ""), "dofOften");
  EXPECT_EQ(storage.ReadString("Room", "ColdRoomDefrostType_str", ""), "dtElectric");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Room", "ColdRoomFrontWallWidth", 0.0), 3.8) << "a surface's Length is its Width";
  EXPECT_EQ(storage.ReadInteger("Room", "ColdRoomGoodsCount", 0), 2);
  EXPECT_EQ(storage.ReadString("Room", "ColdRoomGoodsItem_0_Name", ""), "Ice cream");

  TColdRoom loaded;
  loaded.LoadFromStorage(storage, "Room", "ColdRoom");
  EXPECT_DOUBLE_EQ(loaded.T_room, 258.15);
  EXPECT_DOUBLE_EQ(loaded.RH_infiltration, 0.4);
  EXPECT_DOUBLE_EQ(loaded.FrontWall().Length, 3.8);
  EXPECT_DOUBLE_EQ(loaded.Volume(), room.Volume());
  EXPECT_DOUBLE_EQ(loaded.W(), 4.0);
  EXPECT_FALSE(loaded.InnerDimensions());
  EXPECT_TRUE(loaded.Floor().UValueDefined);
  EXPECT_DOUBLE_EQ(loaded.Floor().UValue, 0.3);
  EXPECT_DOUBLE_EQ(loaded.AirExchangeRate, 3.5);
  EXPECT_EQ(loaded.DoorOpeningFrequency, TDoorOpeningFrequency::dofOften);
  ASSERT_EQ(loaded.Goods().Count(), 2);
  EXPECT_EQ(loaded.Goods().Items(0).Name, "Ice cream");
  EXPECT_DOUBLE_EQ(loaded.Goods().Items(0).q_resp, 0.01);
  EXPECT_TRUE(loaded.PackagedGoods);
  EXPECT_EQ(loaded.DefrostType, TDefrostType::dtElectric);
  EXPECT_EQ(loaded.NumPeople, 4);
  EXPECT_DOUBLE_EQ(loaded.TimeMisc, 100.0);
  EXPECT_EQ(loaded.StandardPanelType, 1);
  // Comparing the calculated capacity covers inputs not listed one by one: a lost field that
  // enters the load would shift the result.
  EXPECT_DOUBLE_EQ(loaded.RequiredCoolingCapacity(), room.RequiredCoolingCapacity());
  EXPECT_TRUE(storage.LoadErrors().Count() == 0);
}

// Loading has to cope with missing and senseless entries. Dimensions that were not stored are
// rebuilt from the wall sizes, and since those are inner sizes, the room reports inner dimensions.
TEST(ColdRoomStorageTest, OlderAndDamagedItems) {
  TDataStorage storage(true, "test");
  // An older file: the door openings by ordinal, no dimensions, and a goods count beyond what is
  // stored.
  storage.WriteInteger("Room", "CRDoorOpeningFrequency", 2);
  storage.WriteDouble("Room", "CRFrontWallWidth", 4.5);
  storage.WriteDouble("Room", "CRFrontWallHeight", 2.8);
  storage.WriteDouble("Room", "CRLeftWallWidth", 7.5);
  storage.WriteInteger("Room", "CRGoodsCount", 1000000);
  storage.WriteDouble("Room", "CRFloorUValue", std::nan(""));

  TColdRoom room;
  room.LoadFromStorage(storage, "Room", "CR");
  EXPECT_EQ(room.DoorOpeningFrequency, TDoorOpeningFrequency::dofRare);
  EXPECT_DOUBLE_EQ(room.L(), 7.5) << "from the left wall";
  EXPECT_DOUBLE_EQ(room.W(), 4.5) << "from the front wall";
  EXPECT_DOUBLE_EQ(room.H(), 2.8);
  EXPECT_TRUE(room.InnerDimensions());
  // The six values written above are the limit: a count of 1000000 is cut to 6, so a damaged count
  // cannot make the loader create a million entries.
  EXPECT_EQ(room.Goods().Count(), 6) << "no more entries than values stored";
  EXPECT_DOUBLE_EQ(room.Floor().UValue, 0.0) << "a stored NaN loads the default";
  EXPECT_EQ(storage.LoadErrors().Count(), 2) << "the count and the NaN";
}

// ---- suggestions ----

TEST(ColdRoomSuggestionTest, AirExchangeFromDoorOpenings) {
  struct Case {
    double TRoom;
    TDoorOpeningFrequency Frequency;
    double K;
  };
  const Case cases[] = {
      {278.15, TDoorOpeningFrequency::dofOften, 70.0},   {278.15, TDoorOpeningFrequency::dofRegular, 50.0},
      {278.15, TDoorOpeningFrequency::dofRare, 30.0},    {255.15, TDoorOpeningFrequency::dofOften, 50.0},
      {255.15, TDoorOpeningFrequency::dofRegular, 50.0}, {255.15, TDoorOpeningFrequency::dofRare, 30.0},
  };
  TColdRoom room;
  room.SetDimensions(6.0, 6.0, 3.0, true);  // 108 m3
  for (const Case& c : cases) {
    room.T_room = c.TRoom;
    room.DoorOpeningFrequency = c.Frequency;
    room.UpdateSuggestedAirExchangeRate();
    EXPECT_NEAR(room.AirExchangeRate, c.K / std::sqrt(108.0), 1e-12) << c.TRoom << " K, " << EnumName(c.Frequency);
  }
  EXPECT_NEAR(50.0 / std::sqrt(108.0), 4.81, 5e-3);

  // Two panels of 0.1 m are already thicker than each 0.1 m outer dimension. The square root has
  // no usable volume then, and the rate set by hand must survive.
  room.SetDimensions(0.1, 0.1, 0.1, false);  // no room left inside the panels
  room.AirExchangeRate = 3.0;
  room.UpdateSuggestedAirExchangeRate();
  EXPECT_DOUBLE_EQ(room.AirExchangeRate, 3.0) << "no volume: no suggestion";
}

// At 8 W per m2 the 30 m2 floor gives 240 W. The 4 m2 floor would give 32 W and is raised to 40 W.
TEST(ColdRoomSuggestionTest, LightFromFloorArea) {
  TColdRoom room;
  room.SetDimensions(2.0, 2.0, 2.5, true);
  room.UpdateSuggestedPowerLight();
  EXPECT_DOUBLE_EQ(room.PowerLight, 40.0) << "4 m2 gives 40 W, not 32 W";
  room.SetDimensions(6.0, 5.0, 3.0, true);
  room.UpdateSuggestedPowerLight();
  EXPECT_DOUBLE_EQ(room.PowerLight, 240.0);
}

TEST(ColdRoomSuggestionTest, FanPowerFromTheLoad) {
  TColdRoom room;
  room.SetDimensions(6.0, 5.0, 3.6, false);
  room.AirExchangeRate = 4.0;
  ASSERT_TRUE(room.UpdateSuggestedPowerEvaporatorFan(false));
  const double withoutFanDefrost = room.PowerEvaporatorFan;
  // Fan and defrost are left out of this sum because the suggestion was asked for without them.
  // That also keeps the check valid after the call has changed the fan power. At a load of 10 kW
  // the line gives 520.69 - 2.52 = 518.17 W.
  const double Q = room.MeanLoadToDimensioningLoad(room.LoadHeatTransmission() + room.LoadInfiltration() +
                                                   room.LoadGoods() + room.LoadLight() + room.LoadHumans() +
                                                   room.LoadMisc());
  // The suggestion is a straight line of the room's load: 52.069 W per kW less 2.5214 W.
  EXPECT_NEAR(withoutFanDefrost, 52.069 * Q / 1000.0 - 2.5214, 1e-9);
  ASSERT_TRUE(room.UpdateSuggestedPowerEvaporatorFan(true));
  EXPECT_GT(room.PowerEvaporatorFan, withoutFanDefrost) << "fan and defrost add to the load";

  // Goods and people are removed to push the load below about 0.59 kW, where the straight line
  // would fall under 28 W and the lower limit takes over.
  TColdRoom small;
  small.SetDimensions(1.0, 1.0, 1.0, true);
  small.Goods().Clear();
  small.NumPeople = 0;
  ASSERT_TRUE(small.UpdateSuggestedPowerEvaporatorFan(false));
  EXPECT_DOUBLE_EQ(small.PowerEvaporatorFan, 28.0) << "at least 28 W";
}

// From 279.15 K, where ice stops forming, no defrost is suggested. Just below it natural defrost
// suffices with four a day, and at 270 K the heater takes over with three. A fresh room for each
// case keeps one suggestion from feeding the next.
TEST(ColdRoomSuggestionTest, DefrostByRoomTemperature) {
  struct Case {
    double TRoom;
    TDefrostType Type;
    double Num, Time;
  };
  const Case cases[] = {
      {279.15, TDefrostType::dtNone, 0.0, 0.0},
      {278.0, TDefrostType::dtNatural, 4.0, 1800.0},
      {277.15, TDefrostType::dtNatural, 4.0, 1800.0},
      {270.0, TDefrostType::dtElectric, 3.0, 1800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.TRoom);
    TColdRoom room;
    room.SetDimensions(6.0, 5.0, 3.6, false);
    room.AirExchangeRate = 4.0;
    room.T_room = c.TRoom;
    ASSERT_TRUE(room.UpdateSuggestedDefrostPowerTime(false));
    EXPECT_EQ(room.DefrostType, c.Type);
    EXPECT_DOUBLE_EQ(room.NumDefrosts, c.Num);
    EXPECT_DOUBLE_EQ(room.TimeDefrost, c.Time);
    // Without defrost all values are zero, and the power formula checked below does not apply.
    if (c.Type == TDefrostType::dtNone) {
      EXPECT_DOUBLE_EQ(room.PowerDefrostHeater, 0.0);
      continue;
    }
    const double Q = room.MeanLoadToDimensioningLoad(room.LoadHeatTransmission() + room.LoadInfiltration() +
                                                     room.LoadGoods() + room.LoadLight() + room.LoadHumans() +
                                                     room.LoadMisc());
    EXPECT_NEAR(room.PowerDefrostHeater, SuggestedDefrostPower(Q, c.TRoom), 1e-9);
  }
}

TEST(ColdRoomSuggestionTest, RunTimeAndEvaporatingTemperatureOfASingleFluid) {
  TColdRoom room;
  // A single-component refrigerant needs no properties: the suggestion stands.
  EXPECT_TRUE(room.UpdateSuggestedTauRunTe("R134a"));
  // The default chill room (5 degC, RH 0.8): DT 8.2846 K, run time 17.3487 h, worked by hand beside
  // the suggestion's own test.
  EXPECT_NEAR(room.Te(), 269.8654, 1e-3);
  EXPECT_NEAR(room.TauRun, 62455.46, 1.0);
  EXPECT_NEAR(room.DTsh(), 0.65 * (278.15 - room.Te()), 1e-12);
  EXPECT_TRUE(room.UpdateSuggestedTauRunTe("R717"));
  EXPECT_NEAR(room.Te(), 269.8654, 1e-3) << "an R7xx is no R4xx blend";
}

// Supplies the property library's Service to the tests below. Blends need it because their
// evaporating temperature changes along the evaporator.
class ColdRoomBlendTest : public test::TWithPropertyLibrary {};

TEST_F(ColdRoomBlendTest, BlendWithGlideGetsTheDewTemperatureOfTheSuggestedMean) {
  TColdRoom room;
  // The suggestion yields a mean evaporating temperature. For a blend with glide the call turns it
  // into the dew temperature, which is higher because evaporation starts below the mean and ends
  // above it.
  ASSERT_TRUE(room.UpdateSuggestedTauRunTe("R407C", *Service));
  const double meanTe = 269.8654;
  // The inlet of an R407C evaporator lies several kelvin below its dew point.
  EXPECT_GT(room.Te(), meanTe + 1.0);
  EXPECT_LT(room.Te(), meanTe + 5.0);
  EXPECT_NEAR(room.TauRun, 62455.46, 1.0) << "the run time stays";
  EXPECT_EQ(Service->Count(), 0) << "the temporary wrapper is gone";

  // Back from the dew temperature to the mean with the same inlet.
  auto wrapper = Service->CreateRefrigerantWrapper();
  wrapper->SetRNumber("R407C");
  // Enthalpy at the evaporator inlet: liquid condensed at the pressure whose dew point is 318.15 K
  // and cooled 2 K below its bubble point. Throttling keeps the enthalpy, so the liquid's value
  // holds at the inlet too.
  const double hIn = wrapper->HBubT(wrapper->TBubP(wrapper->PDewT(318.15)) - 2.0);
  double tMean = 0.0;
  // Runs the conversion backwards. Te should lead to the original mean only if the suggestion
  // assumed this same inlet enthalpy.
  ASSERT_TRUE(wrapper->EvapTMeanTDewHEvapIn(room.Te(), hIn, tMean));
  EXPECT_NEAR(tMean, meanTe, 2e-3);
}

// The name begins with R4 and is therefore treated as a blend, but the library cannot supply it.
// The false return reports the failed conversion, while Te still holds the usable mean
// temperature.
TEST_F(ColdRoomBlendTest, UnknownBlendKeepsTheMeanTemperatureAndSaysSo) {
  TColdRoom room;
  EXPECT_FALSE(room.UpdateSuggestedTauRunTe("R4no-such-fluid", *Service));
  EXPECT_NEAR(room.Te(), 269.8654, 1e-3);
  // The temporary wrapper has to be released on the failing path as well.
  EXPECT_EQ(Service->Count(), 0);
}

} // namespace
} // namespace fp
