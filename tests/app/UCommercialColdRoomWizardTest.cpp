// The cold-room wizard's rules without widgets: the checks before the load step is left, the
// defrost a room temperature allows, the region, range and frequency rules, the refrigerants the
// units of a region and range deliver, the connection types, the inputs as the room's heat-load
// model takes and gives them, the suggestions after the value wizard, and what the room takes
// over when the user selects.

#include "app/UCommercialColdRoomWizard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "compressors/CCCProductList.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "model/COperatingConditions.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/UColdRoomFunc.h"
#include "ui/foundation/UiTestSupport.h"
#include "properties/UPhysicalUnits.h"

namespace fp::test {
namespace {


// The review tests compare these texts whole with what the scripted user was shown, so spelling,
// line breaks and the closing question all count. A change of wording in the wizard needs the same
// change here.
const std::string FreezeWarning =
    "Cold rooms are normally not dimensioned to freeze incommong goods.\nYou have specified the temperature of the "
    "incomming goods to be above the freezing point.\n\nDo you want to continue?";
const std::string WarmGoodsWarning =
    "You have specified the temperature of the incomming goods to be more than 10K above the room temperature.\n\nDo "
    "you want to continue?";
const std::string InfiltrationError = "Infiltration temperature cannot be lower than room temperature.";
const std::string SurroundingsError = "Temperature of surroundings cannot be lower than room temperature.";

// Each test gets its own standard panels, goods, catalogue and scripted user, so nothing a test
// does to them reaches the next one.
class ColdRoomWizardRules : public ::testing::Test {
protected:
  // The two helpers fill the lists while the catalogue's arguments are evaluated, so its
  // constructor already meets filled lists. They return the reference they were given to make this
  // possible inside the initializer.
  ColdRoomWizardRules() : Catalog(FilledPanels(Panels), FilledGoods(Goods), false) {}
  static TStandardWallPanelFamilyList& FilledPanels(TStandardWallPanelFamilyList& List) {
    List.FillDefaults();
    return List;
  }
  static TStandardGoodsList& FilledGoods(TStandardGoodsList& List) {
    List.FillDefaults();
    return List;
  }
  // A room at 2 degC with infiltration air at TInfiltrationC: its load computed and its
  // evaporating temperature suggested, as the wizard has them on the conditions step.
  static void LoadRoomAt2C(TColdRoom& Room, double TInfiltrationC) {
    Room.T_room = ZeroCelsius + 2.0;
    Room.T_infiltration = ZeroCelsius + TInfiltrationC;
    // The tests later read Q_total() and Te() from the room, so both calls belong to the setup:
    // first the load, then the evaporating temperature suggested for it.
    Room.RequiredCoolingCapacity();
    Room.UpdateSuggestedTauRunTe("R134a");
  }
  // Looks the goods up by name so that the tests don't depend on their place in the standard list.
  // The first match wins.
  int GoodsIndex(const std::string& Name) const {
    for (int i = 0; i < Goods.Count(); ++i)
      if (Goods.Items(i).Name == Name)
        return i;
    // FAIL() can't be used in a function that returns a value, so the failure is recorded and the
    // test goes on with the first goods. Checks that fail after this message may only be its
    // consequence.
    ADD_FAILURE() << "no standard goods " << Name;
    return 0;
  }

  // Members are constructed in the order of declaration, and the initializer of Catalog calls
  // FillDefaults on both lists. They must stay above Catalog, or it would fill lists that don't
  // exist yet.
  TStandardWallPanelFamilyList Panels;
  TStandardGoodsList Goods;
  TColdRoomCatalog Catalog;
  // Holds the answers given to the wizard's questions and records the messages shown.
  TScriptedUser User;
};

// The captions change at the ends: step 1 has Cancel in place of "< Prev" and step 4 has Select in
// place of "Next >", while step 3 has both ordinary captions.
TEST_F(ColdRoomWizardRules, StepTitlesAndButtons) {
  EXPECT_EQ(ColdRoomWizardTitle(1), "Cold Room - Step 1 of 4: Load Wizard");
  EXPECT_EQ(ColdRoomWizardTitle(2), "Cold Room - Step 2 of 4: Review Cold Room Load");
  EXPECT_EQ(ColdRoomWizardTitle(4), "Cold Room - Step 4 of 4: Operating conditions");
  EXPECT_EQ(ColdRoomWizardPrevCaption(1), "Cancel");
  EXPECT_EQ(ColdRoomWizardPrevCaption(3), "< Prev");
  EXPECT_EQ(ColdRoomWizardNextCaption(3), "Next >");
  EXPECT_EQ(ColdRoomWizardNextCaption(4), "Select");
}

// Every case starts from default inputs and changes just what it is about. The whole list of
// messages is compared, so a question too many fails as surely as a missing one.
TEST_F(ColdRoomWizardRules, LeavingTheLoadStepAsksWarnsAndRefuses) {
  struct Case {
    const char* Why;
    std::function<void(TColdRoomWizardInputs&)> Change;
    // The replies to the Yes/No questions, in order. It stays empty where nothing is asked or
    // where an error refuses without a choice.
    std::deque<bool> Answers;
    bool Leaves;
    // The input the user is sent back to when the step is refused; rfNone when it may be left.
    TColdRoomReviewFocus Focus;
    std::vector<std::string> Messages;
  };
  const int meat = GoodsIndex("Meat");  // freezes at -1.7 degC
  const Case cases[] = {
      {"a room at -5 degC and goods coming in at 10 degC: only the freeze warning, Yes goes on",
       [](TColdRoomWizardInputs& In) {
         In.TRoom = ZeroCelsius - 5.0;
         // 10 degC is also 15 K above the room, more than the 10 K of the other question. One
         // message is expected all the same: after Yes to the freeze warning the user isn't asked
         // about warm goods too.
         In.TInlet = ZeroCelsius + 10.0;
       },
       {true}, true, TColdRoomReviewFocus::rfNone, {FreezeWarning}},
      {"No to the freeze warning stays at the inlet temperature",
       [](TColdRoomWizardInputs& In) {
         In.TRoom = ZeroCelsius - 5.0;
         In.TInlet = ZeroCelsius + 10.0;
       },
       {false}, false, TColdRoomReviewFocus::rfInletTemperature, {FreezeWarning}},
      {"a room above the goods' freezing point has no freeze warning",
       [meat](TColdRoomWizardInputs& In) {
         In.GoodsType = meat;
         // 0 degC lies above the -1.7 degC at which meat freezes, and goods 5 K warmer than the
         // room stay within the 10 K, so neither question applies.
         In.TRoom = ZeroCelsius;
         In.TInlet = ZeroCelsius + 5.0;
       },
       {}, true, TColdRoomReviewFocus::rfNone, {}},
      {"goods more than 10 K warmer than the room are asked about",
       [](TColdRoomWizardInputs& In) { In.TInlet = In.TRoom + 10.5; }, {false}, false,
       TColdRoomReviewFocus::rfInletTemperature, {WarmGoodsWarning}},
      {"without goods a day nothing about goods is asked",
       [](TColdRoomWizardInputs& In) {
         // With goods, this room at -5 degC and an inlet 35 K warmer would give a question. A zero
         // mass per day switches the goods checks off.
         In.GoodsPerDay = 0.0;
         In.TRoom = ZeroCelsius - 5.0;
         In.TInlet = ZeroCelsius + 30.0;
       },
       {}, true, TColdRoomReviewFocus::rfNone, {}},
      {"infiltration air of 10 degC in a room of 12 degC",
       [](TColdRoomWizardInputs& In) {
         In.TRoom = ZeroCelsius + 12.0;
         // 3 K above the room keeps the goods questions out, so the infiltration error stands
         // alone.
         In.TInlet = ZeroCelsius + 15.0;
         In.TInfiltration = ZeroCelsius + 10.0;
       },
       {}, false, TColdRoomReviewFocus::rfInfiltration, {InfiltrationError}},
      {"standard panels in colder surroundings",
       [](TColdRoomWizardInputs& In) { In.TSurroundings = In.TRoom - 1.0; }, {}, false,
       TColdRoomReviewFocus::rfSurroundings, {SurroundingsError}},
      {"custom panels with only the back wall colder: one error",
       [](TColdRoomWizardInputs& In) {
         In.StandardPanels = false;
         In.TSurroundings = In.TRoom - 1.0;  // not used with custom panels
         // The row's own ambient is what counts with custom panels, and the focus goes to the grid
         // instead of the surroundings field. The field is too cold as well, which would show as a
         // second message or another focus if it were still checked.
         In.Custom[static_cast<std::size_t>(TColdRoomSurface::csBack)].TAmbient = In.TRoom - 1.0;
       },
       {}, false, TColdRoomReviewFocus::rfCustomGrid, {SurroundingsError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // The user is shared by the cases of the loop; without this the texts of earlier cases would
    // be compared again.
    User.Messages.clear();
    User.Answers = c.Answers;
    TColdRoomWizardInputs inputs;
    c.Change(inputs);
    // The review reports the focus through this reference. Starting at rfNone lets a case that
    // leaves the step pass whether the review writes rfNone or doesn't touch it.
    TColdRoomReviewFocus focus = TColdRoomReviewFocus::rfNone;
    EXPECT_EQ(ReviewColdRoomInputs(inputs, Catalog.GoodsAt(inputs.GoodsType), focus), c.Leaves);
    EXPECT_EQ(focus, c.Focus);
    std::vector<std::string> texts;
    for (const TRecordedMessage& m : User.Messages)
      texts.push_back(m.Text);
    EXPECT_EQ(texts, c.Messages);
  }
}

// The limit is inclusive: at 4.0 degC natural defrost is offered, at 3.98 degC it isn't. Below the
// limit the state turns to electric although natural was chosen, but not when defrost is off, as
// the 3.0 degC case shows.
TEST_F(ColdRoomWizardRules, NaturalDefrostNeedsARoomOfFourDegrees) {
  struct Case {
    // The first three fields are what the user entered, the last three what the controls should
    // then show.
    bool Defrost;
    bool Electric;
    double TRoomC;
    bool NaturalEnabled;
    bool ElectricChosen;
    bool PowerEnabled;
  } cases[] = {{true, false, 3.98, false, true, true},
               {true, false, 4.0, true, false, false},
               {true, true, 4.0, true, true, true},
               {false, false, 3.0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.TRoomC);
    const TColdRoomDefrostState state = ColdRoomDefrostState(c.Defrost, c.Electric, ZeroCelsius + c.TRoomC);
    EXPECT_EQ(state.Enabled, c.Defrost);
    EXPECT_EQ(state.NaturalEnabled, c.NaturalEnabled);
    // This is the kind in force, not the kind entered: for 3.98 degC c.Electric is false and the
    // state is expected to be true.
    EXPECT_EQ(state.Electric, c.ElectricChosen);
    EXPECT_EQ(state.PowerEnabled, c.PowerEnabled);
  }
}

TEST_F(ColdRoomWizardRules, RegionsDecideFrequencyRangesAndConnection) {
  // Both connection types are offered here, so the region has a real choice to make between DIN-EN
  // and ANSI.
  const auto choices = ColdRoomConnectionChoices(true, true);
  ASSERT_EQ(choices.size(), 2u);
  // The second spelling shows that the region's name is recognised whatever its letter case.
  for (const char* region : {"USA & Canada", "usa & canada"}) {
    const TColdRoomRegionView us = ColdRoomRegionView(region);
    EXPECT_TRUE(us.USorCanada);
    EXPECT_EQ(us.Frequency, 60);
    EXPECT_EQ(us.RangeRadios, 2);
    EXPECT_EQ(us.FirstRangeCaption, "Quellix Slim");
    // The choice starts at index 0, DIN-EN, and the region moves it to ANSI. The text is searched
    // instead of checking an index, so the check doesn't rest on the order of the choices.
    const int connection = ColdRoomConnectionIndex(choices, us.AnsiConnection, 0);
    EXPECT_NE(choices[static_cast<std::size_t>(connection)].Text.find("ANSI"), std::string::npos);
  }
  const TColdRoomRegionView europe = ColdRoomRegionView("Europe");
  EXPECT_EQ(europe.Frequency, 50);
  EXPECT_EQ(europe.RangeRadios, 3);
  EXPECT_EQ(europe.FirstRangeCaption, "Quellix Plus new generation") << "as the catalogue names the range";
  // The way back: ANSI at index 1 was chosen, and Europe returns to DIN-EN at index 0.
  EXPECT_EQ(ColdRoomConnectionIndex(choices, europe.AnsiConnection, 1), 0);
  // With only DIN-EN offered the ANSI region keeps what is chosen.
  EXPECT_EQ(ColdRoomConnectionIndex(ColdRoomConnectionChoices(true, false), true, 0), 0);
}

// Each preference adds its own connection, DIN-EN before ANSI. With neither set the list isn't
// left empty but falls back to DIN-EN, so there is something to choose.
TEST_F(ColdRoomWizardRules, ConnectionTypesFollowThePreferences) {
  struct Case {
    bool DIN, ANSI;
    std::vector<std::string> Texts;
    std::vector<int> Functions;
  } cases[] = {{true, true, {"DIN-EN soldering", "ANSI soldering"}, {3001, 3002}},
               {false, true, {"ANSI soldering"}, {3002}},
               {false, false, {"DIN-EN soldering"}, {3001}}};
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    std::vector<int> functions;
    for (const TColdRoomConnectionChoice& choice : ColdRoomConnectionChoices(c.DIN, c.ANSI)) {
      texts.push_back(choice.Text);
      // The function code is checked beside the text because the holder, not the caption, is what
      // the room is given when the user selects.
      functions.push_back(choice.Holder->GetComponentFunction());
    }
    EXPECT_EQ(texts, c.Texts);
    EXPECT_EQ(functions, c.Functions);
  }
  const auto choices = ColdRoomConnectionChoices(true, true);
  // The room's holder is named "ANSI Soldering" and the choice "ANSI soldering"; it is found
  // nevertheless.
  EXPECT_EQ(ColdRoomConnectionOfRoom(choices, TConnectionCodeHolder(3002, "ANSI Soldering")), 1);
  // A default-built holder matches no choice and gives -1, which must be tested before it is used
  // as an index.
  EXPECT_EQ(ColdRoomConnectionOfRoom(choices, TConnectionCodeHolder()), -1);
}

// The radio's range comes first in the list and the other ranges follow it in order of priority.
// The first name alone is enough to find the radio again.
TEST_F(ColdRoomWizardRules, RangeRadiosAndPriorityRangesGoBothWays) {
  struct Case {
    bool US;
    // For USA & Canada the table uses radios 0 and 2, though the region view counts two range
    // radios, so the count can't be taken as the highest index plus one.
    int Radio;
    std::vector<std::string> Ranges;
  } cases[] = {{true, 0, {"Quellix Slim", "Quellix"}},
               {true, 2, {"Quellix"}},
               {false, 0, {"Quellix Plus new generation", "Quellix Slim Pack", "Quellix"}},
               {false, 1, {"Quellix Slim Pack", "Quellix Plus new generation", "Quellix"}},
               {false, 2, {"Quellix", "Quellix Slim Pack", "Quellix Plus new generation"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Radio);
    EXPECT_EQ(ColdRoomPriorityRanges(c.US, c.Radio), c.Ranges);
    // The region is needed here as well: "Quellix" gives radio 2 in both, but radio 0 stands for
    // "Quellix Slim" in one and "Quellix Plus new generation" in the other.
    EXPECT_EQ(ColdRoomRangeRadio(c.US, c.Ranges.front()), c.Radio);
  }
}

// One unit fits the search, one is sold without a region limit, and the other five differ from the
// first in a single property. Each has its own refrigerant, so the refrigerants offered tell which
// units passed.
TEST_F(ColdRoomWizardRules, OnlyRefrigerantsSomeUnitDeliversAreOffered) {
  // The region list is shared by the whole program. The units below name their regions by these
  // numbers, "0" for Europe, while the search names the region by its text.
  CountryAndRegionList().SetCCRegions({{0, "Europe"}, {1, "USA & Canada"}});
  TCCProductList units;
  // Builds a unit and hands its ownership to the list. An empty Regions leaves the unit's region
  // list empty, which the filter takes as sold everywhere.
  auto add = [&units](const std::string& Refrigerant, const std::string& Regions, TCondApplication Application,
                      const std::string& Range, bool Password, bool Discontinued) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->Refrigerant = Refrigerant;
    if (!Regions.empty())
      unit->Regions().Add(Regions);
    unit->Applications.Include(Application);
    unit->Range = Range;
    unit->NeedPassword = Password;
    if (Discontinued)
      unit->ProductStatus = TProductStatus::psDiscontinued;
    units.Add(std::move(unit));
  };
  const auto MT = TCondApplication::caCondUnitMT;
  const auto LT = TCondApplication::caCondUnitLT;
  add("R134a", "0", MT, "Quellix", false, false);     // qualifies
  add("R404A", "", MT, "Quellix", false, false);      // sold everywhere: qualifies
  add("R449A", "1", MT, "Quellix", false, false);     // another region
  add("R452A", "0", LT, "Quellix", false, false);     // another application
  add("R407F", "0", MT, "Quellix Slim", false, false);  // another range
  add("R513A", "0", MT, "Quellix", true, false);      // password
  add("R448A", "0", MT, "Quellix", false, true);      // discontinued
  // All seven refrigerants are allowed, so whatever is absent from the result was dropped because
  // of the units and not because of this list.
  const std::vector<TColdRoomRefrigerant> allowed{{"R134a", "R134a"}, {"R404A", "R404A"}, {"R407F", "R407F"},
                                                   {"R448A", "R448A"}, {"R449A", "R449A"}, {"R452A", "R452A"},
                                                   {"R513A", "R513A"}};
  std::vector<std::string> offered;
  // With false as the second search value the MT units qualify and R452A, which has just an LT
  // unit, drops out.
  for (const TColdRoomRefrigerant& r : ColdRoomRefrigerants(allowed, units, {"Europe", false, "Quellix"}))
    offered.push_back(r.RNumber);
  EXPECT_EQ(offered, (std::vector<std::string>{"R134a", "R404A"}));
  // Leaves the shared region list empty for the tests that follow. A failed EXPECT doesn't end the
  // test, so this is reached then too.
  CountryAndRegionList().ClearAll();
}

// The refrigerant shown is kept if the new list has it, even where the application has another
// default. Otherwise the default is sought: R452A for true, R134a for false.
TEST_F(ColdRoomWizardRules, TheRefrigerantShownStaysElseTheDefaultOfTheApplication) {
  const std::vector<TColdRoomRefrigerant> list{{"R404A", ""}, {"R134a", ""}, {"R452A", ""}};
  const std::vector<TColdRoomRefrigerant> without{{"R404A", ""}, {"R134a", ""}};
  const std::vector<TColdRoomRefrigerant> neither{{"R404A", ""}, {"R449A", ""}};
  EXPECT_EQ(ColdRoomRefrigerantIndex(list, "R404A", true), 0);
  EXPECT_EQ(ColdRoomRefrigerantIndex(list, "", true), 2);
  EXPECT_EQ(ColdRoomRefrigerantIndex(list, "R22", false), 1);
  // R452A isn't in this list, so the search goes on to R134a at index 1 before it settles for the
  // first entry.
  EXPECT_EQ(ColdRoomRefrigerantIndex(without, "", true), 1);
  // Neither default is in the list, so the first entry is taken.
  EXPECT_EQ(ColdRoomRefrigerantIndex(neither, "", false), 0);
  // An empty list gives -1, not 0, so a caller can tell that there is nothing to select.
  EXPECT_EQ(ColdRoomRefrigerantIndex({}, "R134a", false), -1);
}

// Takes the inputs from a new room, changes them, writes them to the same room and reads them
// again. The values in between are checked on the room, where hours and minutes have become
// seconds and outer dimensions inner ones.
TEST_F(ColdRoomWizardRules, TheInputsBecomeTheRoomAndComeBack) {
  TColdRoom room;
  TColdRoomWizardInputs inputs = ColdRoomInputsFromRoom(room, Catalog);
  // A new room shows the new-room values.
  EXPECT_DOUBLE_EQ(inputs.Length, 6.0);
  EXPECT_DOUBLE_EQ(inputs.Height, 3.6);
  EXPECT_NEAR(inputs.TRoom, ZeroCelsius + 5.0, 1e-9);
  EXPECT_NEAR(inputs.WorkingHours, 17.3, 1e-9);
  // ASSERT, because the next line follows the pointer.
  ASSERT_NE(Catalog.Panel(inputs.PanelType, inputs.PanelThickness), nullptr);
  EXPECT_EQ(Catalog.Panel(inputs.PanelType, inputs.PanelThickness)->Thickness, 0.10);

  inputs.Length = 8.0;
  inputs.InnerDimensions = false;
  inputs.PanelThickness = 6;  // 0.14 m
  inputs.TFloor = ZeroCelsius + 12.0;
  inputs.FloorInsulated = false;
  inputs.WorkingHours = 20.0;
  inputs.PeopleHours = 21.0;
  inputs.Defrost = true;
  inputs.ElectricDefrost = true;
  inputs.DefrostMinutes = 25.0;
  inputs.GoodsType = GoodsIndex("Fruit");
  // The inputs aren't just read here: afterwards their air exchange rate is expected to equal the
  // room's rate rounded to two decimals.
  ColdRoomInputsToRoom(inputs, Catalog, room);
  EXPECT_DOUBLE_EQ(room.LeftWall().Thickness, 0.14);
  // The floor has its own ambient temperature; the walls take that of the surroundings, as the
  // next check shows for the back wall.
  EXPECT_DOUBLE_EQ(room.Floor().TAmbient, ZeroCelsius + 12.0);
  EXPECT_DOUBLE_EQ(room.BackWall().TAmbient, inputs.TSurroundings);
  EXPECT_FALSE(room.Floor().Insulated);
  EXPECT_TRUE(room.Ceiling().Insulated);
  // A panel is lost at both ends: 8.0 - 2 * 0.14 = 7.72 m. The front wall below goes from the
  // default width of 5.0 m to 4.72 m in the same way.
  EXPECT_DOUBLE_EQ(room.LeftWall().Length, 8.0 - 2 * 0.14) << "outer dimensions lose the panels";
  EXPECT_DOUBLE_EQ(room.FrontWall().Length, 5.0 - 2 * 0.14);
  EXPECT_DOUBLE_EQ(room.TimeLight, 20.0 * 3600.0) << "the lights burn while the unit runs or people work";
  EXPECT_EQ(room.NumPeople, 1);
  EXPECT_EQ(room.DefrostType, TDefrostType::dtElectric);
  // 25 minutes times 60 give 1500 s.
  EXPECT_DOUBLE_EQ(room.TimeDefrost, 1500.0);
  ASSERT_EQ(room.Goods().Count(), 1);
  EXPECT_EQ(room.Goods().Items(0).Name, "Fruit");
  // Shows that the goods taken from the catalogue bring their respiration heat along and not
  // merely their name.
  EXPECT_GT(room.Goods().Items(0).q_resp, 0.0);
  // Door openings: the room's rate, shown rounded.
  EXPECT_GT(room.AirExchangeRate, 0.0);
  EXPECT_DOUBLE_EQ(inputs.AirExchangeRate, std::round(room.AirExchangeRate * 100.0) / 100.0);

  const TColdRoomWizardInputs back = ColdRoomInputsFromRoom(room, Catalog);
  // The walls hold 7.72 m, so the length comes back as 8.0 m only if the panels are added again
  // for outer dimensions.
  EXPECT_DOUBLE_EQ(back.Length, 8.0);
  EXPECT_FALSE(back.InnerDimensions);
  // The room holds a thickness of 0.14 m, while the inputs hold an index into the catalogue's
  // thicknesses.
  EXPECT_EQ(back.PanelThickness, 6);
  EXPECT_EQ(back.GoodsType, inputs.GoodsType);
  EXPECT_TRUE(back.ElectricDefrost);
  EXPECT_DOUBLE_EQ(back.DefrostMinutes, 25.0);
  EXPECT_DOUBLE_EQ(back.PeopleHours, 21.0);
}

// Thickness, lambda and ambient are all made from the row number, so two rows swapped on the way
// to the room would show. Row 3, the back wall, has 0.08 m, 0.023 and 23 degC.
TEST_F(ColdRoomWizardRules, EachCustomRowIsTheSurfaceItNames) {
  TColdRoomWizardInputs inputs;
  inputs.StandardPanels = false;
  for (int i = 0; i < ColdRoomSurfaceCount; ++i)
    inputs.Custom[static_cast<std::size_t>(i)] = {0.05 + 0.01 * i, 0.02 + 0.001 * i, ZeroCelsius + 20.0 + i};
  TColdRoom room;
  ColdRoomInputsToRoom(inputs, Catalog, room);
  // The order of these pointers is the order of the custom rows. A new or moved surface has to be
  // changed here too.
  const TRoomEnvelope* surfaces[ColdRoomSurfaceCount] = {&room.FrontWall(), &room.LeftWall(), &room.RightWall(),
                                                         &room.BackWall(),  &room.Ceiling(),  &room.Floor()};
  for (int i = 0; i < ColdRoomSurfaceCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(surfaces[i]->Thickness, 0.05 + 0.01 * i);
    EXPECT_DOUBLE_EQ(surfaces[i]->Lambda_value, 0.02 + 0.001 * i);
    EXPECT_DOUBLE_EQ(surfaces[i]->TAmbient, ZeroCelsius + 20.0 + i);
    // The row gives thickness and lambda, so no U-value of its own may be marked as defined.
    EXPECT_FALSE(surfaces[i]->UValueDefined);
  }
  EXPECT_FALSE(room.StandardPanels);
  const TColdRoomWizardInputs back = ColdRoomInputsFromRoom(room, Catalog);
  for (int i = 0; i < ColdRoomSurfaceCount; ++i)
    EXPECT_DOUBLE_EQ(back.Custom[static_cast<std::size_t>(i)].TAmbient, ZeroCelsius + 20.0 + i);
}

// Column 1 takes zero but nothing negative, column 2 must not be empty, and column 3 takes -40 to
// 50 degC with both ends included. The cases 0.1 K outside pin the limits down.
TEST_F(ColdRoomWizardRules, CustomCellsRefuseWhatNoWallCanHave) {
  struct Case {
    int Column;
    // Without a value it stands for a cell that holds no number.
    std::optional<double> Value;
    bool Valid;
  } cases[] = {{1, 0.0, true},         {1, -0.01, false},        {2, 0.023, true},      {2, std::nullopt, false},
               {3, ZeroCelsius - 40.0, true},   {3, ZeroCelsius + 50.0, true},     {3, ZeroCelsius - 40.1, false}, {3, ZeroCelsius + 50.1, false},
               {3, ZeroCelsius - 900.0, false}, {3, std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Column);
    // An empty cell has no value to print, so -1.0 stands for it in the failure text; reading it
    // unchecked would be undefined.
    EXPECT_EQ(ColdRoomCustomCellValid(c.Column, c.Value), c.Valid) << (c.Value ? *c.Value : -1.0);
  }
}

TEST_F(ColdRoomWizardRules, TheValueWizardIsHandedTheInputsAndItsResultsComeBack) {
  TColdRoomWizardInputs inputs;
  inputs.Length = 7.0;
  inputs.InnerDimensions = false;
  inputs.GoodsType = 9;
  inputs.GoodsPerDay = 3000.0;
  inputs.TSurroundings = ZeroCelsius + 24.0;
  inputs.RHInfiltrationPct = 60.0;
  // Percent becomes a fraction on the way: 60 is handed over as 0.6. Temperatures and lengths go
  // across unchanged.
  TColdRoomWizardValues values = ColdRoomValueWizardValues(inputs);
  EXPECT_DOUBLE_EQ(values.Length, 7.0);
  EXPECT_FALSE(values.InnerDimensions);
  EXPECT_EQ(values.GoodsTypeIndex, 9);
  EXPECT_DOUBLE_EQ(values.GoodsExchangeMass, 3000.0);
  EXPECT_DOUBLE_EQ(values.TRoomSurroundings, ZeroCelsius + 24.0);
  EXPECT_DOUBLE_EQ(values.RHInfiltration, 0.6);

  // From here the values play the part of what the user answered in the value wizard.
  values.PanelTypeIndex = 0;
  values.PanelThicknessIndex = 4;
  values.TRoom = ZeroCelsius + 2.0;
  values.RHRoom = 0.9;
  // The value wizard counts in seconds and the inputs in hours: 66600 s must come back as 18.5.
  values.RunTime = 18.5 * 3600.0;
  values.TRoomSurroundings = ZeroCelsius + 26.0;
  // Set to false so that the check below proves the change: the value wizard answers with a
  // standard panel and thickness, which custom panels would leave unused.
  inputs.StandardPanels = false;
  TakeColdRoomValueWizardValues(values, inputs);
  EXPECT_TRUE(inputs.StandardPanels);
  EXPECT_EQ(inputs.PanelThickness, 4);
  EXPECT_DOUBLE_EQ(inputs.TRoom, ZeroCelsius + 2.0);
  EXPECT_DOUBLE_EQ(inputs.RHRoomPct, 90.0);
  EXPECT_DOUBLE_EQ(inputs.WorkingHours, 18.5);
  EXPECT_DOUBLE_EQ(inputs.TSurroundings, ZeroCelsius + 26.0);
  EXPECT_DOUBLE_EQ(inputs.TInfiltration, ZeroCelsius + 26.0) << "the air coming in is that of the surroundings";
}

// The inputs are set so that each suggestion has something to change: door openings off, too few
// people hours and a room too cold for natural defrost.
TEST_F(ColdRoomWizardRules, TheValueWizardsResultsBringSuggestions) {
  TColdRoomWizardInputs inputs;
  inputs.TRoom = ZeroCelsius + 1.0;  // colder than natural defrost allows
  inputs.TSurroundings = ZeroCelsius + 22.0;
  inputs.PeopleHours = 0.5;
  inputs.DoorOpenings = false;
  SuggestColdRoomLoads(inputs, Catalog);
  EXPECT_TRUE(inputs.DoorOpenings);
  EXPECT_EQ(inputs.DoorFrequency, 1);
  EXPECT_GT(inputs.AirExchangeRate, 0.0);
  EXPECT_DOUBLE_EQ(inputs.TInfiltration, ZeroCelsius + 22.0);
  // The 0.5 hours entered are raised to 2.
  EXPECT_DOUBLE_EQ(inputs.PeopleHours, 2.0);
  // The floor of the default room, 6 by 5 m, times 8 gives 240.
  EXPECT_DOUBLE_EQ(inputs.Lights, 6.0 * 5.0 * 8.0);
  EXPECT_TRUE(inputs.Defrost);
  // At 1 degC the room is under the 4 degC natural defrost needs, so the suggestion is electric,
  // with a power to go with it.
  EXPECT_TRUE(inputs.ElectricDefrost);
  EXPECT_GT(inputs.DefrostPower, 0.0);
  EXPECT_GT(inputs.Fans, 0.0);
}

// The condenser's ambient is the infiltration air plus 1 K but at least 32 degC: 28 degC gives 32
// because 29 is below the floor, and 35 degC gives 36.
TEST_F(ColdRoomWizardRules, TheUnitIsSearchedWithTheConditionsOfTheLoad) {
  struct Case {
    double TInfiltrationC;
    double AmbientC;
  } cases[] = {{28.0, 32.0}, {35.0, 36.0}};
  for (const Case& c : cases) {
    TColdRoom room;
    LoadRoomAt2C(room, c.TInfiltrationC);
    TOperatingConditions opCond;
    // A value that must not survive: the load's conditions set the suction line superheat to zero.
    opCond.EvapOpCond().DT_sh_suc = 4.0;
    // Empty means that nothing was proposed before, so the ambient is taken from the room without
    // asking what the conditions hold.
    std::optional<double> proposed;
    ColdRoomConditionsFromLoad(room, "R134a", opCond, proposed);
    EXPECT_EQ(opCond.Refrigerant(), "R134a");
    // The superheat is 65 % of the difference between room and evaporating temperature; for a
    // difference of 10 K that would be 6.5 K.
    EXPECT_NEAR(opCond.EvapOpCond().DT_sh_evap, 0.65 * (room.T_room - room.Te()), 1e-9);
    EXPECT_DOUBLE_EQ(opCond.EvapOpCond().DT_sh_suc, 0.0);
    EXPECT_DOUBLE_EQ(opCond.OneStage().Capacity, room.Q_total());
    EXPECT_NEAR(opCond.CondOpCond().Tamb, ZeroCelsius + c.AmbientC, 1e-9);
    EXPECT_DOUBLE_EQ(opCond.CondOpCond().DT_sc_cond, 3.0);
    EXPECT_TRUE(ColdRoomEvaporationFits(opCond, room.T_room));
    // Evaporating temperature plus superheat now comes to 0.1 K above the room, which air of that
    // room can't deliver.
    opCond.EvapOpCond().DT_sh_evap = room.T_room - room.Te() + 0.1;
    EXPECT_FALSE(ColdRoomEvaporationFits(opCond, room.T_room));
    // Added to 5 K this is still far below the room temperature, so a plain comparison of the sum
    // would accept it. The lost value has to be recognised by itself.
    opCond.EvapOpCond().SetTe(-1e301);
    opCond.EvapOpCond().DT_sh_evap = 5.0;
    EXPECT_FALSE(ColdRoomEvaporationFits(opCond, room.T_room)) << "a lost evaporating temperature";
  }
}

// The condenser's ambient follows the room's infiltration air until the engineer types his own;
// his own stays when the wizard comes to the conditions again (the room edited once more).
TEST_F(ColdRoomWizardRules, TheUnitKeepsTheEngineersOwnAmbient) {
  const double proposedFor28 = ZeroCelsius + 32.0;  // 28 + 1 degC is below the 32 degC floor
  struct Case {
    const char* What;
    // What the wizard proposed last. An ambient still equal to it counts as untouched and follows
    // the room; a different one counts as the engineer's own.
    std::optional<double> ProposedBefore;
    double HeldC;           // the ambient the unit's conditions hold
    double InfiltrationC;   // the room's infiltration air now
    double ExpectedC;
  } cases[] = {
      {"a new room takes the proposal", std::nullopt, 35.0, 28.0, 32.0},
      {"the proposal held follows the infiltration air", proposedFor28, 32.0, 38.0, 39.0},
      {"the engineer's 35 degC stays", proposedFor28, 35.0, 28.0, 35.0},
      {"the engineer's 35 degC stays over warmer infiltration air", proposedFor28, 35.0, 38.0, 35.0},
      {"his own below the floor stays too", proposedFor28, 30.0, 28.0, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TColdRoom room;
    LoadRoomAt2C(room, c.InfiltrationC);
    TOperatingConditions opCond;
    opCond.CondOpCond().Tamb = ZeroCelsius + c.HeldC;
    // A copy, because the call replaces the proposal and the cases are const.
    std::optional<double> proposed = c.ProposedBefore;
    ColdRoomConditionsFromLoad(room, "R290", opCond, proposed);
    EXPECT_NEAR(opCond.CondOpCond().Tamb, ZeroCelsius + c.ExpectedC, 1e-9);
    // ASSERT, because the next line reads the value.
    ASSERT_TRUE(proposed.has_value());
    // The proposal is renewed even when the engineer's ambient stays. With 35 degC held and
    // infiltration air of 38 degC it becomes 39 degC, while the conditions keep 35.
    EXPECT_DOUBLE_EQ(*proposed, ColdRoomCondenserAmbient(room)) << "the proposal for the room as it is now";
    EXPECT_EQ(opCond.Refrigerant(), "R290") << "the rest follows the load step";
  }
}

// The inputs come from three places: the room's temperature decides the application, the selection
// gives refrigerant and capacity, and the choice gives region, frequency, range and connection.
TEST_F(ColdRoomWizardRules, SelectingHandsTheChoicesToTheRoom) {
  TCommercialColdRoom room;
  // At -20 degC the filter must end up with LT and without MT.
  room.ColdRoom().T_room = ZeroCelsius - 20.0;
  TCCSelection selection(TSelectionKind::skCondensingUnit);
  selection.OperatingConditions().SetRefrigerant("R452A");
  selection.OperatingConditions().OneStage().Capacity = 2500.0;
  // Set beforehand so that the check below shows it being cleared instead of merely finding a
  // default.
  selection.CCFilter().FDiscontinued = true;
  // The choice keeps a pointer to this holder, so it has to live until ColdRoomTakeSearch has
  // returned.
  const TConnectionCodeHolder ansi(3002, "ANSI Soldering");
  TColdRoomSearchChoice choice;
  choice.Region = "USA & Canada";
  choice.Refrigerant = "R452A";
  choice.Frequency = 60;
  // Radio 0 in USA & Canada stands for "Quellix Slim" followed by "Quellix", hence the two
  // priority ranges below.
  choice.RangeRadio = 0;
  choice.Brass = false;
  choice.Connection = &ansi;
  ColdRoomTakeSearch(room, selection, choice);
  EXPECT_DOUBLE_EQ(room.SearchQe, 2500.0);
  EXPECT_EQ(room.Refrigerant(), "R452A");
  EXPECT_FALSE(room.Brass);
  EXPECT_EQ(room.PriorityRange().Count(), 2);
  EXPECT_EQ(room.PriorityRange()[0], "Quellix Slim");
  EXPECT_EQ(room.SubSysConnectionCode().GetComponentFunction(), 3002);
  // A cast to a reference throws if the room's filter is of another kind, so the test fails here
  // instead of reading a wrong object.
  const auto& filter = dynamic_cast<const TCCCondensingUnitFilter&>(room.CCSelection().CCFilter());
  EXPECT_EQ(filter.FRegions.Count(), 1);
  EXPECT_EQ(filter.FRegions[0], "USA & Canada");
  EXPECT_TRUE(filter.FCondApplications.Contains(TCondApplication::caCondUnitLT));
  EXPECT_FALSE(filter.FCondApplications.Contains(TCondApplication::caCondUnitMT));
  EXPECT_EQ(filter.FPowerSupply, TPowerSupply::ps60Hz);
  EXPECT_FALSE(filter.FDiscontinued);
  EXPECT_TRUE(room.USorCanada());
}

} // namespace
} // namespace fp::test
