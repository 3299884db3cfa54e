/*
 * Checks an industrial valve station, which turns a handful of settings into four lines in a fixed
 * order: liquid feed, wet return, hot gas and defrost drain. WriteLineDefinitions derives the
 * positions of each line from the settings; UpdateLines then selects products for them and may
 * change the application types when no predefined station fits, so these settings are input and
 * result at once. One group of tests looks at the definitions alone, one builds on a sample
 * catalogue and one on a catalogue filled by hand. Catalogue, model settings and recorded messages
 * are shared with the code under test, so the tests set them up before a build and check what it
 * leaves behind.
 */
#include "selections/CIndustrialValveStation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CStopValve.h"
#include "equations/CTypeCode.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UEnumNames.h"
#include "properties/UExceptions.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/SubSystemTestSupport.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;
using StationFamily = TValveStationFamilies;
using test::Positions;
using test::TPos;

// The station with its line definitions written but nothing selected.
class TDefinedStation : public TIndustrialValveStation {
public:
  using TIndustrialValveStation::WriteLineDefinitions;
};

class ValveStationDefinitions : public test::TWithSubSystemContext {
protected:
  // The common starting point: a pump system with R717 and the DIN-EN butt weld connection. Tests
  // change single settings afterwards and then write the definitions, which reads the settings as
  // they stand at that moment.
  std::unique_ptr<TDefinedStation> Station() {
    auto station = std::make_unique<TDefinedStation>();
    TOperatingConditions c;
    // The helper fills the local conditions and returns them, so c has to live until AssignOpCond
    // is done.
    station->AssignOpCond(test::AmmoniaPumpEvaporator(c));
    station->SetRefrigerant("R717");
    station->SystemType = TSystemType::stPump;
    station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    return station;
  }
};

TEST_F(ValveStationDefinitions, FourStationsWithPipesAndTheHotGasCheckValve) {
  auto s = Station();
  s->WriteLineDefinitions();
  ASSERT_EQ(s->SystemLine().Count(), 4);
  const TSystemLine& feed = s->SystemLine()[0];
  EXPECT_EQ(feed.LineType, TLineType::ltLiquidFeedLine);
  EXPECT_EQ(feed.SystemType, TSystemType::stPump);
  EXPECT_EQ(feed.LineName, "Liquid feed line");
  // A predefined station is one position whose family text lists application codes: "2,3" for the
  // feed, whose stations a later test removes by the codes ac2 and ac3. The pipe behind it is 3 m
  // long and falls at -90 degrees.
  EXPECT_EQ(Positions(feed), (std::vector<TPos>{{"2,3", 500, T::stMultifunction, "LF_1"},
                                                {"DIN-EN", 2101, T::stPiping, "LF_P", false, 3.0, -90}}));
  // This line flows away from the evaporator, so the pipe comes before the station and rises at
  // +90 degrees.
  EXPECT_EQ(Positions(s->SystemLine()[1]), (std::vector<TPos>{{"DIN-EN", 2101, T::stPiping, "WR_P", false, 3.0, 90},
                                                             {"J", 500, T::stMultifunction, "WR_1"}}));
  const TSystemLine& hotGas = s->SystemLine()[2];
  EXPECT_EQ(hotGas.LineType, TLineType::ltHGDefrostLine);
  // The defrost lines get the defrost counterpart of the station's system type: stPump becomes
  // stPumpDefrost here, and stGravity becomes stGravityDefrost in the next test.
  EXPECT_EQ(hotGas.SystemType, TSystemType::stPumpDefrost);
  EXPECT_EQ(Positions(hotGas), (std::vector<TPos>{{"9,L", 500, T::stMultifunction, "HG_1"},
                                                  {"DIN-EN", 2101, T::stPiping, "HG_P", false, 3.0, -90},
                                                  {StationFamily::CheckValve, 200, T::stCheckValve, "HG_2"}}));
  const TSystemLine& drain = s->SystemLine()[3];
  EXPECT_EQ(drain.LineType, TLineType::ltHGDefrostDrainLine);
  EXPECT_EQ(drain.SystemType, TSystemType::stPumpDefrost);
  // The drain uses the feed's pipe, hence the name LF_P and the flag set to true. It is passed the
  // other way round, so the angle changes from -90 to 90.
  EXPECT_EQ(Positions(drain), (std::vector<TPos>{{"DIN-EN", 2101, T::stPiping, "LF_P", true, 3.0, 90},
                                                 {"2A,4A", 500, T::stMultifunction, "DD_1"}}));
}

TEST_F(ValveStationDefinitions, IndividualValvesShareTheFeedsLastStopValveWithTheDrain) {
  auto s = Station();
  s->SystemType = TSystemType::stGravity;
  // Angle design switches the stop valves, strainers and the feed's control valve to their angle
  // families; solenoid and check valves have the same family either way.
  s->AngleWay = true;
  s->LFApplType = TLFApplType::lfatInd;
  s->WRApplType = TWRApplType::wratInd;
  s->HGApplType = THGApplType::hgatIndLarge;
  s->DDApplType = TDDApplType::ddatInd;
  s->IncludeCheckValve = false;
  // Leaves the pipes out, so the expected lists hold nothing but valves and strainers.
  s->EvapApplType = TEvapApplType::eatNoPipe;
  s->WriteLineDefinitions();
  EXPECT_EQ(Positions(s->SystemLine()[0]),
            (std::vector<TPos>{{StationFamily::StopValveAngle, 1000, T::stStopValve, "LF_1"},
                               {StationFamily::StrainerAngle, 1400, T::stFilterStrainer, "LF_2"},
                               {StationFamily::SolenoidValveA, 103, T::stSolenoidValve, "LF_3"},
                               {StationFamily::CheckValve, 201, T::stCheckValve, "LF_4"},
                               {StationFamily::ControlValveAngle, 301, T::stControlValve, "LF_5", false, 0.8, 0},
                               {StationFamily::StopValveAngle, 1000, T::stStopValve, "LF_6"}}));
  EXPECT_EQ(Positions(s->SystemLine()[1]), (std::vector<TPos>{{StationFamily::StopValveAngle, 1000, T::stStopValve, "WR_1"},
                                                             {StationFamily::SolenoidValveB, 101, T::stSolenoidValve, "WR_2"},
                                                             {StationFamily::StopValveAngle, 1000, T::stStopValve, "WR_3"}}));
  EXPECT_EQ(s->SystemLine()[2].SystemType, TSystemType::stGravityDefrost);
  EXPECT_EQ(Positions(s->SystemLine()[2]), (std::vector<TPos>{{StationFamily::StopValveAngle, 1000, T::stStopValve, "HG_1"},
                                                             {StationFamily::StrainerAngle, 1400, T::stFilterStrainer, "HG_2"},
                                                             {StationFamily::SolenoidValveA, 103, T::stSolenoidValve, "HG_3"},
                                                             {StationFamily::StopValveAngle, 1000, T::stStopValve, "HG_4"}}))
      << "without the check valve the hot gas ends with its last valve";
  // LF_6 ends the feed and opens the drain. It carries the feed's name and the flag true here,
  // since it is one valve seen from two lines.
  EXPECT_EQ(Positions(s->SystemLine()[3]), (std::vector<TPos>{{StationFamily::StopValveAngle, 1000, T::stStopValve, "LF_6", true},
                                                             {StationFamily::PressureRegulator, 1601, T::stControlValve, "DD_1"}}));

  s->LFApplType = TLFApplType::lfatQVZ;
  s->DDApplType = TDDApplType::ddatIndLFQVZ;
  // Writing again replaces the earlier definitions: index 3 is still the drain and holds just the
  // positions for the new settings.
  s->WriteLineDefinitions();
  // With its own stop valve the drain starts counting at that valve, so the same regulator moves
  // from DD_1 to DD_2.
  EXPECT_EQ(Positions(s->SystemLine()[3]), (std::vector<TPos>{{StationFamily::StopValveAngle, 1000, T::stStopValve, "DD_1"},
                                                             {StationFamily::PressureRegulator, 1601, T::stControlValve, "DD_2"}}))
      << "beside a feed station the drain has its own stop valve";
}

TEST_F(ValveStationDefinitions, CarbonDioxideTakesItsHotGasVariantsWhateverTheLetterCase) {
  auto s = Station();
  // The lower-case name must select the carbon dioxide variants too: the hot gas station becomes
  // "E,L" where R717 has "9,L".
  s->SetRefrigerant("r744");
  s->EvapApplType = TEvapApplType::eatNoPipe;
  s->WriteLineDefinitions();
  EXPECT_EQ(Positions(s->SystemLine()[2]), (std::vector<TPos>{{"E,L", 500, T::stMultifunction, "HG_1"},
                                                             {StationFamily::CheckValve, 200, T::stCheckValve, "HG_2"}}));
  s->HGApplType = THGApplType::hgatIndSmall;
  s->WriteLineDefinitions();
  // The third position is the solenoid valve; for this refrigerant the small variant takes it from
  // family C with the function 101.
  EXPECT_EQ(Positions(s->SystemLine()[2])[2], (TPos{StationFamily::SolenoidValveC, 101, T::stSolenoidValve, "HG_3"}));
}

TEST_F(ValveStationDefinitions, PipesFollowThePreferredConnectionAndNeedAHeight) {
  struct TCase {
    TACComponentFunction Connector;
    const char* Family;
    TACComponentFunction Function;
  };
  // The connection decides the pipe: 2501 gives the stainless DIN-EN family, 2001 the plain one.
  // The ANSI pipe serves 2002 and 3001 and is also the fallback when no connection is preferred,
  // which the 0 in the last row stands for.
  const TCase cases[] = {{2501, "DIN-EN SS", 2601}, {2001, "DIN-EN", 2101}, {2002, "ANSI", 2102}, {3001, "ANSI", 2102}, {0, "ANSI", 2102}};
  auto s = Station();
  for (const TCase& c : cases) {
    s->SubSysConnectionCode().Assign(c.Connector == 0 ? TConnectionCodeHolder() : TConnectionCodeHolder(c.Connector, "Ends"));
    s->WriteLineDefinitions();
    // The wet return is examined because its pipe is the first position.
    const TPos pipe = Positions(s->SystemLine()[1])[0];
    EXPECT_EQ(pipe.Family, c.Family) << c.Connector;
    EXPECT_EQ(pipe.Function, c.Function) << c.Connector;
  }
  // A height of zero removes the pipes from all four lines although the setting for the
  // evaporator's piping is left as it was.
  s->PipeHeight = 0.0;
  s->WriteLineDefinitions();
  for (int i = 0; i < 4; ++i)
    for (const TPos& p : Positions(s->SystemLine()[i]))
      EXPECT_NE(p.Type, T::stPiping) << "no pipes without a height, line " << i;
}

// ---- on the sample catalogue ----

class ValveStationOnSample : public test::TWithSampleCatalogue {
protected:
  // Unlike the fixture above, this one starts without pipes, and the tests that need them switch
  // to eatPipe. The other settings are the same.
  std::unique_ptr<TIndustrialValveStation> Station() {
    auto station = std::make_unique<TIndustrialValveStation>();
    TOperatingConditions c;
    station->AssignOpCond(test::AmmoniaPumpEvaporator(c));
    station->SetRefrigerant("R717");
    station->SystemType = TSystemType::stPump;
    station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    station->EvapApplType = TEvapApplType::eatNoPipe;
    return station;
  }
  // Takes the predefined stations of these application codes out of the catalogue.
  static void WithoutStations(std::initializer_list<TQVZApplicationCode> Codes) {
    TQVZDBPredefinedList& list = GetPerformanceDB().QVZPredefined();
    // Runs backwards because deleting an entry moves the later ones down; going forwards would
    // skip the entry after each deleted one.
    for (int i = list.Count() - 1; i >= 0; --i)
      for (TQVZApplicationCode code : Codes)
        if (list[i]->TypeCode().ApplicationCode() == code) {
          list.Delete(i);
          // Leaves the loop over the codes at once: after the deletion index i names another entry
          // or lies past the end, so it must not be compared with the next code.
          break;
        }
  }
};

TEST_F(ValveStationOnSample, TheFamiliesOfTheIndividualValvesAreInTheCatalogue) {
  // The pairs of family and function must match what the line definitions ask for. The check valve
  // appears twice, since the feed uses it as 201 and the hot gas as 200.
  const std::pair<const char*, TACComponentFunction> families[] = {
      {StationFamily::StopValve, 1000},      {StationFamily::StopValveAngle, 1000},    {StationFamily::Strainer, 1400},          {StationFamily::StrainerAngle, 1400},
      {StationFamily::ControlValve, 301},    {StationFamily::ControlValveAngle, 301},  {StationFamily::SolenoidValveA, 103},     {StationFamily::SolenoidValveB, 101},
      {StationFamily::SolenoidValveC, 101},  {StationFamily::CheckValve, 201},         {StationFamily::CheckValve, 200},         {StationFamily::PressureRegulator, 1601}};
  for (const auto& [family, function] : families) {
    const TACProductList* products = GetPerformanceDB().Components(function, family);
    // A family the catalogue does not know may come back as a null pointer or as an empty list;
    // both count as missing.
    EXPECT_TRUE(products != nullptr && products->Count() > 0) << family << " " << function;
  }
}

// A 50 kW freezer evaporator (-30 degC) on DIN-EN butt weld: every line is a station. The wet
// return's and the feed's solenoid modules are held open by their pilot lines and need no opening
// differential at the small flows; the drain takes the station whose float comes before its
// solenoid module, which the flashed drain then opens fully.
TEST_F(ValveStationOnSample, AFreezerEvaporatorGetsAStationOnEveryLine) {
  auto s = Station();
  s->OperatingConditions().OneStage().Capacity = 50000.0;
  // The station's own conditions are handed back to it after the capacity was changed in place, so
  // AssignOpCond has to work with its own object as the source.
  s->AssignOpCond(s->OperatingConditions());
  s->UpdateLines();
  ASSERT_EQ(s->SubSystem().Count(), 4);
  // These four values are results here: a line that found no station would have been switched to
  // an individual variant.
  EXPECT_EQ(s->LFApplType, TLFApplType::lfatQVZ);
  EXPECT_EQ(s->WRApplType, TWRApplType::wratQVZ);
  EXPECT_EQ(s->HGApplType, THGApplType::hgatQVZ);
  EXPECT_EQ(s->DDApplType, TDDApplType::ddatQVZ);
  EXPECT_EQ(s->TypeCodeLiquidFeed, "QVZ-25-6-32DSXFXEHCXRBSX63XX");
  EXPECT_EQ(s->TypeCodeWetReturn, "QVZ-65-3-80DSXXBIXSXXXXX2JXX");
  EXPECT_EQ(s->TypeCodeHotGas, "QVZ-20-4-25DSXFXEXSXXXXX49XX");
  EXPECT_EQ(s->TypeCodeDrain, "QVZ-20-4-25DSXD1EXSXXXXX42AX");
  const auto& hotGas = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(2));
  ASSERT_GE(hotGas.Count(), 2);
  EXPECT_EQ(hotGas.Selected(0)->CustomName(), "HG_1");
  EXPECT_EQ(hotGas.Selected(hotGas.Count() - 1)->CustomName(), "HG_2") << "the check valve ends the line";
  for (int l = 0; l < s->SubSystem().Count(); ++l) {
    const auto& line = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(l));
    for (int i = 0; i < line.Count(); ++i)
      if (const TACComponent* c = line.Selected(i)) {
        EXPECT_TRUE(c->ErrValue().Empty()) << line.SelectionName() << ": " << c->ProductID();
        EXPECT_TRUE(c->WarnValue().Empty()) << line.SelectionName() << ": " << c->ProductID();
      }
  }
  // Each message becomes a failure of its own with its text, so an unexpected fallback tells which
  // line caused it.
  for (const auto& m : Recorder.Messages)
    ADD_FAILURE() << "no line falls back to individual valves: " << m.Text;
  // The build works with minimum sizes of its own in the shared settings; -1 is the value outside
  // a build and has to be back afterwards.
  EXPECT_DOUBLE_EQ(ModelSettings().MinPipeNominalSize, -1.0);
  EXPECT_DOUBLE_EQ(ModelSettings().MinValveNominalSize, -1.0);
}

// The station's lines are built by the station's sizing rule, whatever rule the line pages chose
// ("All by default", "All by size"): its automatic fittings in front of a station too. Built by
// another rule, they held other criteria than every later rating of the station's lines gives
// them, and a preference set switched and back changed what the project holds.
TEST_F(ValveStationOnSample, TheFittingsInFrontOfAStationHoldTheStationsRuleWhateverTheLinePagesChose) {
  Fake.AutoExternal = true;
  for (const TLineSelectionCriteria chosen :
       {TLineSelectionCriteria::lscAllDefault, TLineSelectionCriteria::lscFittingsSize, TLineSelectionCriteria::lscSize}) {
    SCOPED_TRACE(EnumName(chosen));
    // The rule is set before the station is created and holds for one pass of the loop, so the
    // build below runs under the rule being tested.
    TScopedSetting rule(ModelSettings().LineSelectionCriteria, chosen);
    auto s = Station();
    s->EvapApplType = TEvapApplType::eatPipe;
    s->UpdateLines();
    int fittingsBeforeAStation = 0;
    for (int l = 0; l < s->SubSystem().Count(); ++l) {
      auto& line = dynamic_cast<TACSelectionLine&>(s->SubSystem().Items(l));
      SCOPED_TRACE(line.SelectionName());
      // Takes a snapshot of the criterion and the target at each position. Criteria are kept by
      // name so that a failed comparison is readable.
      const auto criteria = [&line] {
        std::vector<std::pair<std::string, double>> held;
        for (int i = 0; i < line.Count(); ++i)
          held.emplace_back(EnumName(line.Items(i).SelectionInfo().SelectionCriteria),
                            line.Items(i).SelectionInfo().SelectionTarget);
        return held;
      };
      // Looks at neighbouring pairs, a fitting created automatically and the station right behind
      // it. Ending at i + 1 keeps the access to the next position inside the line.
      for (int i = 0; i + 1 < line.Count(); ++i)
        if (line.Items(i).AutoCreatedLeft && line.Items(i + 1).QVZValve)
          ++fittingsBeforeAStation;
      const auto built = criteria();
      const auto* connector = dynamic_cast<const TConnector*>(line.ConnectorSelection().Selected());
      ASSERT_NE(connector, nullptr);
      // Repeats the rating with the station's own rule, starting at the first connection of the
      // line's connector. If the build had used another rule, the criteria or targets would now
      // differ from the snapshot.
      line.UpdateSizeSelectionCriterias(connector->ComponentConnections()[0], StationLineCriteria);
      EXPECT_EQ(criteria(), built) << "a rating of the station's line changed what the build left";
    }
    // Makes sure that the case occurs at all: without a fitting in front of a station the
    // comparisons above would prove nothing about it.
    EXPECT_GT(fittingsBeforeAStation, 0) << "a station stands behind an automatic fitting";
  }
}

// A station reopened is placed again by its own sizing rule, whatever rule the line pages chose
// last: under "All by size" every position after the first took the bore in front of it as its
// target, and the reopened project held another request than the one saved.
TEST_F(ValveStationOnSample, AStationReopenedHoldsWhatWasSavedWhateverRuleTheLinePagesChose) {
  Fake.AutoExternal = true;
  auto s = Station();
  s->EvapApplType = TEvapApplType::eatPipe;
  s->UpdateLines();
  TDataStorage storage(false, "test");
  s->SaveToStorage(storage, "Sel");
  // The bytes of the first save are the reference; each rule below has to reproduce them exactly.
  const std::string saved = storage.SaveToBytes();
  for (const TLineSelectionCriteria chosen :
       {TLineSelectionCriteria::lscAllDefault, TLineSelectionCriteria::lscFittingsSize, TLineSelectionCriteria::lscSize}) {
    SCOPED_TRACE(EnumName(chosen));
    TScopedSetting rule(ModelSettings().LineSelectionCriteria, chosen);
    TIndustrialValveStation read;
    // Loading alone has to restore the request; UpdateLines is not called on the reopened station.
    read.LoadFromStorage(storage, "Sel");
    EXPECT_EQ(ModelSettings().LineSelectionCriteria, chosen) << "the line pages' rule is theirs again";
    TDataStorage again(false, "test");
    read.SaveToStorage(again, "Sel");
    // Comparing inside EXPECT_TRUE keeps a failure from printing two complete files.
    EXPECT_TRUE(again.SaveToBytes() == saved) << "the reopened station holds something else";
  }
}

TEST_F(ValveStationOnSample, AFailedFeedStationBesideADrainStationGivesIndividualFeedValves) {
  // Both codes accepted for the feed are removed, while those for the drain stay, which leads to
  // the mixed variant below.
  WithoutStations({TQVZApplicationCode::ac2, TQVZApplicationCode::ac3});
  auto s = Station();
  s->UpdateLines();
  // The feed has its own value for standing beside a drain station, different from lfatInd, which
  // goes with an individual drain.
  EXPECT_EQ(s->LFApplType, TLFApplType::lfatIndDDQVZ);
  EXPECT_EQ(s->DDApplType, TDDApplType::ddatQVZ);
  EXPECT_TRUE(s->TypeCodeLiquidFeed.empty());
  EXPECT_FALSE(s->TypeCodeDrain.empty());
  ASSERT_FALSE(Recorder.Messages.empty());
  EXPECT_EQ(Recorder.Messages[0].Kind, TMessageKind::mkInformation);
  ASSERT_EQ(s->SubSystem().Count(), 4) << "the lines of the first build are dropped";
  const auto& feed = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(0));
  // As a station without a pipe the feed is defined by the single position LF_1, so five or more
  // components show that the individual valves were built.
  EXPECT_GE(feed.Count(), 5);
}

// Without feed and drain stations both lines are individual valves: they share the feed's last
// stop valve, which both lines then hold in the size of the larger selection.
TEST_F(ValveStationOnSample, IndividualFeedAndDrainShareAStopValveOfOneSize) {
  // Takes away the stations for the feed (ac2, ac3) and for the drain (ac2A, ac4A), so both lines
  // have to fall back.
  WithoutStations({TQVZApplicationCode::ac2A, TQVZApplicationCode::ac4A, TQVZApplicationCode::ac2,
                   TQVZApplicationCode::ac3});
  auto s = Station();
  s->EvapApplType = TEvapApplType::eatPipe;
  s->UpdateLines();
  EXPECT_EQ(s->LFApplType, TLFApplType::lfatInd);
  EXPECT_EQ(s->DDApplType, TDDApplType::ddatInd);
  EXPECT_TRUE(s->TypeCodeDrain.empty());
  const auto& feed = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(0));
  const auto& drain = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(3));
  const TStopValve* feedStop = nullptr;
  const TStopValve* drainStop = nullptr;
  int drainStopIndex = -1;
  // Runs to the end without a break, so the last stop valve of the feed is the one kept.
  for (int i = 0; i < feed.Count(); ++i)
    if (const auto* valve = dynamic_cast<const TStopValve*>(feed.Selected(i)))
      feedStop = valve;
  // Runs backwards to the start, so the valve kept at the end is the first stop valve of the
  // drain, the one next to the evaporator.
  for (int i = drain.Count() - 1; i >= 0; --i)
    if (const auto* valve = dynamic_cast<const TStopValve*>(drain.Selected(i))) {
      drainStop = valve;
      drainStopIndex = i;
    }
  ASSERT_NE(feedStop, nullptr);
  ASSERT_NE(drainStop, nullptr);
  // Each line selects for its own flow, so equal bores show that the two selections were brought
  // to one size afterwards.
  EXPECT_DOUBLE_EQ(drainStop->ID_1(), feedStop->ID_1());
  EXPECT_EQ(drainStop->CustomName(), "LF_6");
  EXPECT_TRUE(drain.Items(drainStopIndex).SkipFromReport) << "reported once, with the feed";
  // The rising pipe to the evaporator is the feed's and the drain's: one size in both lines.
  const auto* feedPipe = dynamic_cast<const TLineComponent*>(feed.Selected(feed.Count() - 1));
  const auto* drainPipe = dynamic_cast<const TLineComponent*>(drain.Selected(0));
  ASSERT_NE(feedPipe, nullptr);
  ASSERT_NE(drainPipe, nullptr);
  EXPECT_EQ(feedPipe->ProductFamily(), "DIN-EN");
  EXPECT_EQ(feedPipe->CustomName(), "LF_P");
  EXPECT_EQ(drainPipe->CustomName(), "LF_P");
  EXPECT_DOUBLE_EQ(drainPipe->ID_1(), feedPipe->ID_1());
  // Falling back to individual valves is told as information; an error would mean that a position
  // stayed without a product.
  for (const auto& m : Recorder.Messages)
    EXPECT_EQ(m.Kind, TMessageKind::mkInformation) << "every valve and pipe is found: " << m.Text;
}

// The pressures of a freezer station against a hand calculation. The feed's last pipe falls 3 m
// from the station to the evaporator: the liquid column adds rho g h, more than the pipe's
// friction takes, so the pipe and often the whole feed line gain pressure (a negative drop is
// right). The drain line ends behind its relief regulator in the wet suction at the evaporating
// pressure: the "Relieving pressure" of the defrost chart lies below the defrost pressure at the
// drain's inlet and the hot gas arriving at the evaporator.
TEST_F(ValveStationOnSample, AFallingFeedGainsItsStaticHeadAndTheDrainRelievesToTheSuction) {
  // Only the drain's stations are removed, so the drain ends with an individual pressure regulator
  // and its relief can be checked.
  WithoutStations({TQVZApplicationCode::ac2A, TQVZApplicationCode::ac4A});
  auto s = Station();
  s->EvapApplType = TEvapApplType::eatPipe;
  s->UpdateLines();
  auto& feed = dynamic_cast<TACSelectionLine&>(s->SubSystem().Items(0));
  auto& pipe = dynamic_cast<TPipe&>(feed.Line().Items(feed.Line().Count() - 1));
  // Compared exactly because angle and length are settings handed through, not calculated values;
  // the hand calculation below depends on both.
  ASSERT_EQ(pipe.Angle(), -90.0);
  ASSERT_EQ(pipe.Length(), 3.0);
  ASSERT_TRUE(pipe.ErrValue().Empty());
  // Friction of the same pipe laid flat, at the same flow and liquid state (Pa).
  auto flat = std::unique_ptr<TPipe>(dynamic_cast<TPipe*>(pipe.CreateCopy().release()));
  flat->SetAngle(0.0);
  const double friction = flat->DP_OnePhase(pipe.m_dot(), pipe.Rho(InletSide), pipe.mu(), pipe.c());
  // About 678 kg/m3 times 9.81 m/s2 times 3 m gives some 19950 Pa, or 0.2 bar.
  const double head = pipe.Rho(InletSide) * 9.81 * 3.0;
  EXPECT_GT(friction, 0.0);
  EXPECT_NEAR(head, 0.199e5, 0.002e5) << "liquid ammonia at -30 degC, about 678 kg/m3, 3 m high";
  // PressureDrop is in bar and friction and head are in Pa, hence the factor 1e5. The tolerance of
  // 0.2 percent of the head is about 40 Pa.
  EXPECT_NEAR(pipe.PressureDrop() * 1e5, friction - head, 0.002 * head) << "friction less the static head";
  EXPECT_LT(pipe.PressureDrop(), 0.0) << "the falling liquid gains pressure";
  double sum = 0.0;
  for (int i = 0; i < feed.Line().Count(); ++i)
    sum += feed.Line().Items(i).PressureDrop();
  EXPECT_NEAR(feed.Line().DP_line(), sum, 1e-9) << "the line's total drop is its components' sum, gains included";

  auto& hotGas = dynamic_cast<TACSelectionLine&>(s->SubSystem().Items(2));
  auto& drain = dynamic_cast<TACSelectionLine&>(s->SubSystem().Items(3));
  // The cycle belongs to the drain line, so both reference pressures come from the same state
  // points the line was calculated with.
  const TRefrigerationSystem& cycle = *drain.Line().RefSystem();
  // The cycle gives its pressures in Pa, the line works in bar; both values are converted before
  // they are compared.
  const double Pe = cycle.P(1) / 1e5;
  const double PDefrost = cycle.P(35) / 1e5;
  EXPECT_NEAR(drain.Line().P_in(), PDefrost, 1e-9) << "the drain starts at the defrost pressure";
  EXPECT_NEAR(drain.Line().P_out(), Pe, 1e-6) << "and relieves into the suction";
  EXPECT_GT(hotGas.Line().P_out(), PDefrost) << "the hot gas arrives above the defrost pressure";
  EXPECT_LT(drain.Line().P_out(), drain.Line().P_in());
}

// Components with errors or warnings leave their lines, each with a message; every call appends
// one record list per line for the errors and one for the warnings.
TEST_F(ValveStationOnSample, CheckForWarningsTakesFaultyComponentsOutOfTheirLines) {
  auto s = Station();
  s->EvapApplType = TEvapApplType::eatPipe;
  s->UpdateLines();
  // Counts the components over the four lines before the check, so that the number taken out can
  // be compared with the messages.
  int before = 0;
  for (int l = 0; l < s->SubSystem().Count(); ++l)
    before += dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(l)).Count();
  // Drops what the build reported, so the messages counted below come from CheckForWarnings alone.
  Recorder.Messages.clear();
  s->CheckForWarnings();
  ASSERT_EQ(s->Errors().size(), 4u);
  ASSERT_EQ(s->Warnings().size(), 4u);
  int after = 0;
  for (int l = 0; l < s->SubSystem().Count(); ++l)
    after += dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(l)).Count();
  std::size_t records = 0;
  for (int l = 0; l < 4; ++l)
    records += static_cast<std::size_t>(s->Errors()[static_cast<std::size_t>(l)]->Count() +
                                        s->Warnings()[static_cast<std::size_t>(l)]->Count());
  EXPECT_EQ(static_cast<std::size_t>(before - after), Recorder.Messages.size()) << "one message per component taken out";
  // One component can carry several errors and warnings but gives one message, so there may be
  // more records than messages.
  EXPECT_GE(records, Recorder.Messages.size()) << "each carries at least one record";
  for (const auto& m : Recorder.Messages) {
    EXPECT_EQ(m.Kind, TMessageKind::mkError);
    EXPECT_NE(m.Text.find("\r\nThe component will not be included in "), std::string::npos) << m.Text;
  }
  s->CheckForWarnings();
  // Four lists from the first call and four from the second. Who wants the result of one call has
  // to look at the last four or empty the lists first.
  EXPECT_EQ(s->Errors().size(), 8u) << "the lists are not emptied beforehand";
}

// ---- the hot-gas stop valve, the minimum sizes ----

class ValveStationOnTestCatalogue : public ValveStationDefinitions {
protected:
  // Creates a straight stop valve whose values follow from its size: 26 gives a Kv of 15.6, the
  // product "Stop 26" and the connection "(2001::26)". The catalogue takes over the ownership.
  static void AddStopValve(int NS) {
    auto valve = std::make_unique<TStopValve>();
    valve->SetKv_100(0.6 * NS);
    valve->SetD_valve(NS);
    valve->SetNS_mm_1(NS);
    valve->SetProductFamily(StationFamily::StopValve);
    valve->SetProductID("Stop " + std::to_string(NS));
    valve->SetFunctionCode("1000");
    valve->SetConnectionCode("(2001::" + std::to_string(NS) + ")");
    GetPerformanceDB().AddComponent(std::move(valve));
  }
};

TEST_F(ValveStationOnTestCatalogue, TheHotGasStopValveAbove26MillimetresMakesItTheLargeVariant) {
  // The two sizes lie on either side of the limit. Both passes start from the large variant, so 26
  // mm has to change the setting and 27 mm has to leave it.
  const std::pair<int, THGApplType> cases[] = {{26, THGApplType::hgatIndSmall}, {27, THGApplType::hgatIndLarge}};
  for (const auto& [size, expected] : cases) {
    // Empties the catalogue for each pass, so the valve added next is the single one that can be
    // selected.
    ResetPerformanceDB();
    AddStopValve(size);
    auto s = Station();
    s->SubSysConnectionCode().Assign(TConnectionCodeHolder());
    s->HGApplType = THGApplType::hgatIndLarge;
    s->UpdateLines();
    const auto& hotGas = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(2));
    ASSERT_GE(hotGas.Count(), 1) << size;
    EXPECT_EQ(hotGas.Selected(0)->ProductID(), "Stop " + std::to_string(size));
    EXPECT_EQ(s->HGApplType, expected) << size << " mm";
  }
}

TEST_F(ValveStationOnTestCatalogue, NoValveBelow20MillimetresAndTheMinimumsEndWithTheBuild) {
  // The catalogue holds nothing but this valve, so an empty hot gas line can just mean that the
  // size limit turned it down.
  AddStopValve(15);
  auto s = Station();
  s->SubSysConnectionCode().Assign(TConnectionCodeHolder());
  s->HGApplType = THGApplType::hgatIndLarge;
  s->UpdateLines();
  const auto& hotGas = dynamic_cast<const TACSelectionLine&>(s->SubSystem().Items(2));
  EXPECT_EQ(hotGas.Count(), 0) << "the 15 mm stop valve is below the station's minimum";
  EXPECT_DOUBLE_EQ(ModelSettings().MinValveNominalSize, -1.0);
  EXPECT_DOUBLE_EQ(ModelSettings().MinPipeNominalSize, -1.0);
}

TEST_F(ValveStationOnTestCatalogue, AnExceptionWhileTheLinesAreCreatedLeavesNoMinimumBehind) {
  AddStopValve(26);
  auto s = Station();
  Context.reset();  // no session preferences: the first selection raises
  EXPECT_THROW(s->UpdateLines(), EFrostplannerError);
  // The minimums have to be put back while the exception passes through, otherwise later
  // selections anywhere in the program would still obey the station's limits.
  EXPECT_DOUBLE_EQ(ModelSettings().MinPipeNominalSize, -1.0);
  EXPECT_DOUBLE_EQ(ModelSettings().MinValveNominalSize, -1.0);
}

// A catalogue without stations, valves or pipes of the station's connection: every line falls
// back to single valves and misses most of them, the feed's pipe in both builds. The user, who
// asked for one station, reads it all in one message, each line's note and each missing family
// once.
TEST_F(ValveStationOnTestCatalogue, WhatTheStationLacksIsToldInOneMessageEachThingOnce) {
  // The valve stays in the catalogue so that it is not empty, yet stations and pipes are still
  // lacking.
  AddStopValve(26);
  auto s = Station();
  s->EvapApplType = TEvapApplType::eatPipe;
  s->UpdateLines();
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(Recorder.Messages[0].Kind, TMessageKind::mkError);
  const std::string& text = Recorder.Messages[0].Text;
  std::vector<std::string> parts;
  // Splits the message at blank lines. For the last part find returns npos, which min turns into
  // the length of the text; begin then lies beyond it and the loop ends. With "a", a blank line
  // and "b" the parts are "a" and "b".
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find("\n\n", begin), text.size());
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  for (const char* line : {"Liquid feed line", "Wet return line", "Hot gas defrost line", "Defrost drain line"}) {
    const std::string note = std::string("No suitable QVZ could be found for ") + line + " at given capacity";
    // The note is matched by its beginning because more text may follow it, while the missing pipe
    // further down is compared as a whole.
    EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [&](const std::string& p) { return p.starts_with(note); }), 1)
        << note << " in:\n" << text;
  }
  const std::string pipe = "No suitable components for DIN-EN in line Liquid feed line could be found at the current operating conditions";
  EXPECT_EQ(std::count(parts.begin(), parts.end(), pipe), 1) << text;
  // Each part is counted among all parts, so a repetition of any text shows up, not just of those
  // named above.
  for (std::size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(std::count(parts.begin(), parts.end(), parts[i]), 1) << "told twice: " << parts[i];
}

// ---- storage, copies, the project list ----

TEST_F(ValveStationDefinitions, StoresItsSettingsAndReadsMissingOrUnknownOnesAsDefaults) {
  auto s = Station();
  // The settings are given values other than the defaults where possible, so a value that was not
  // stored cannot pass as read.
  s->AngleWay = true;
  s->LFApplType = TLFApplType::lfatIndDDQVZ;
  s->WRApplType = TWRApplType::wratInd;
  s->HGApplType = THGApplType::hgatIndLargeKTR;
  s->DDApplType = TDDApplType::ddatIndLFQVZ;
  s->EvapApplType = TEvapApplType::eatPipe;
  s->PipeHeight = 4.5;
  s->ManualSelection = true;
  s->TypeCodeHotGas = "QVZ-20-4-25DSXFXEXSXXXXX49XX";
  s->IncludeCheckValve = true;
  TDataStorage storage(false, "test");
  s->SaveToStorage(storage, "Sel");
  EXPECT_EQ(storage.ReadString("Sel", "LFApplType_str", ""), "lfatIndDDQVZ");
  // Enumerations are stored by name, so a change in the order of their values does not alter the
  // meaning of a saved project.
  EXPECT_FALSE(storage.ValueExists("Sel", "LFApplType")) << "no number beside the name";

  TIndustrialValveStation read;
  read.LoadFromStorage(storage, "Sel");
  EXPECT_TRUE(read.AngleWay);
  EXPECT_EQ(read.LFApplType, TLFApplType::lfatIndDDQVZ);
  EXPECT_EQ(read.WRApplType, TWRApplType::wratInd);
  EXPECT_EQ(read.HGApplType, THGApplType::hgatIndLargeKTR);
  EXPECT_EQ(read.DDApplType, TDDApplType::ddatIndLFQVZ);
  EXPECT_EQ(read.EvapApplType, TEvapApplType::eatPipe);
  EXPECT_DOUBLE_EQ(read.PipeHeight, 4.5);
  EXPECT_TRUE(read.ManualSelection);
  EXPECT_EQ(read.SystemType, TSystemType::stPump);
  EXPECT_EQ(read.TypeCodeHotGas, "QVZ-20-4-25DSXFXEXSXXXXX49XX");
  EXPECT_TRUE(read.IncludeCheckValve);
  EXPECT_EQ(read.SubSysConnectionCode().GetComponentFunction(), 2001);

  // The changed storage is read into the same object, which still holds the earlier values. A
  // missing key must therefore set the default: HGApplType goes from hgatIndLargeKTR back to
  // hgatQVZ instead of staying.
  storage.DeleteKey("Sel", "IncludeCheckValve");
  storage.WriteString("Sel", "HGApplType_str", "hgatWithBypass");  // a name no build wrote
  storage.WriteInteger("Sel", "DDApplType", 1);                     // a number is not read
  storage.DeleteKey("Sel", "DDApplType_str");
  storage.DeleteKey("Sel", "EvapApplType_str");
  storage.DeleteKey("Sel", "SystemType_str");
  storage.DeleteKey("Sel", "SystemType");
  read.LoadFromStorage(storage, "Sel");
  EXPECT_FALSE(read.IncludeCheckValve) << "stored without the item";
  EXPECT_EQ(read.HGApplType, THGApplType::hgatQVZ);
  EXPECT_EQ(read.DDApplType, TDDApplType::ddatQVZ);
  EXPECT_EQ(read.EvapApplType, TEvapApplType::eatNoPipe);
  EXPECT_EQ(read.SystemType, TSystemType::stPump);
}

TEST_F(ValveStationDefinitions, ACopyKeepsSettingsConditionsAndLines) {
  auto s = Station();
  s->PipeHeight = 2.0;
  s->TypeCodeDrain = "QVZ-20-4-25DSXD1EXSXXXXX42AX";
  s->DDApplType = TDDApplType::ddatInd;
  s->ManualSelection = true;
  // The line is added by hand, so the test needs no build and no catalogue to have something
  // nested to copy.
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  line->AssignOpCond(TLineType::ltLiquidFeedLine, s->OperatingConditions());
  s->SubSystem().Add(std::move(line));
  const auto copy = s->CreateCopy();
  // The cast to a reference throws if the copy is of another class, which ends the test before its
  // settings are compared.
  const auto& copied = dynamic_cast<const TIndustrialValveStation&>(*copy);
  EXPECT_DOUBLE_EQ(copied.PipeHeight, 2.0);
  EXPECT_EQ(copied.TypeCodeDrain, s->TypeCodeDrain);
  EXPECT_EQ(copied.DDApplType, TDDApplType::ddatInd);
  EXPECT_TRUE(copied.ManualSelection);
  // The base class leaves the conditions out of a copy; the station has to bring them along
  // itself.
  EXPECT_EQ(copied.OperatingConditions().Refrigerant(), "R717");
  ASSERT_EQ(copied.SubSystem().Count(), 1);
  EXPECT_EQ(copied.SubSystem().Items(0).OperatingConditions().Refrigerant(), "R717");
}

TEST_F(ValveStationDefinitions, AProjectListReadsTheStationBack) {
  TScopedSelectionClasses classes(true);
  // The station's class and that of its lines are both registered, since a station read back may
  // contain nested lines.
  RegisterLineSelectionClasses();
  RegisterIndustrialValveStationClass();
  TFrostplannerSelectionList list;
  auto s = Station();
  s->PipeHeight = 5.0;
  // A TDefinedStation is saved here. The storage knows its kind and not its C++ class, so it comes
  // back as the registered TIndustrialValveStation.
  list.Add(std::move(s));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Project");
  TFrostplannerSelectionList read;
  read.LoadFromStorage(storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  const auto* station = dynamic_cast<const TIndustrialValveStation*>(&read.Items(0));
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->SelectionKind(), TSelectionKind::skIndEvapValveStation);
  EXPECT_DOUBLE_EQ(station->PipeHeight, 5.0);
  EXPECT_EQ(storage.LoadErrors().Count(), 0);
}

} // namespace
} // namespace fp
