/*
 * Checks how a sub-system fills its lines with valve stations and single components, and how it is
 * stored. The ranking tests feed offers straight to the station ranking; the selection tests pass
 * a line and a list of positions to SelectComponentsIntoLine and read the outcome from the results
 * written back into the list and from the messages caught by the fixture's recorder. The remaining
 * tests cover creating line selections from line definitions, saving and loading including early
 * files, and the bounds of the lists. A sub-system carries its own refrigerant beside the one in
 * its operating conditions, and the tests keep the two apart.
 */
#include "selections/CSubSystemSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UExceptions.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/SubSystemTestSupport.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;

// ---- ranking of the stations offered for one position ----

struct TOffer {
  // Decides only on the drain line, where size 15 is preferred over the others.
  int StationSize;
  // Distance between the station's connection and the connector; it breaks a tie on the liquid
  // feed line.
  double SizeDifference;
  // The meaning depends on the line type: Kv for the drain, velocity in m/s for liquid feed and
  // wet return, and saturation drop in K for hot gas.
  double Value;
};

struct TRankingCase {
  const char* Reason;
  TLineType LineType;
  std::vector<TOffer> Offers;
  // Index into Offers, or -1 when no offer is acceptable.
  int Expected;
};

class StationRanking : public ::testing::TestWithParam<TRankingCase> {};

TEST_P(StationRanking, KeepsTheBestStation) {
  const TRankingCase& c = GetParam();
  // Hot gas of the main supply at 70 degC: saturation drops up to 69 K are accepted.
  TQVZStationRanking ranking(c.LineType, 343.15);
  // The loop index serves as the station's identity, and BestIndex gives it back. Offers go in one
  // at a time in table order, which matters because a full tie keeps the earlier one.
  for (std::size_t i = 0; i < c.Offers.size(); ++i)
    ranking.Offer(static_cast<int>(i), c.Offers[i].StationSize, c.Offers[i].SizeDifference, c.Offers[i].Value);
  EXPECT_EQ(ranking.BestIndex(), c.Expected) << c.Reason;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StationRanking,
    ::testing::Values(
        TRankingCase{"drain: a DN15 station beats larger ones with a smaller Kv, before and after it",
                     TLineType::ltHGDefrostDrainLine, {{20, 0, 5.0}, {15, 0, 9.0}, {25, 0, 1.0}}, 1},
        TRankingCase{"drain: among DN15 stations the smaller Kv wins", TLineType::ltHGDefrostDrainLine,
                     {{15, 0, 9.0}, {20, 0, 2.0}, {15, 0, 7.0}, {15, 0, 8.0}}, 2},
        TRankingCase{"drain: without a DN15 station the smallest Kv wins", TLineType::ltHGDefrostDrainLine,
                     {{25, 0, 6.0}, {20, 0, 4.0}, {32, 0, 5.0}}, 1},
        TRankingCase{"liquid feed: nearest 1 m/s wins, however far off", TLineType::ltLiquidFeedLine,
                     {{20, 0, 40.0}, {25, 0, 0.7}, {32, 0, 1.2}}, 2},
        TRankingCase{"liquid feed: equally near, the connection nearer the connector wins", TLineType::ltLiquidFeedLine,
                     {{20, 5, 0.8}, {25, 0, 1.2}}, 1},
        TRankingCase{"liquid feed: a full tie keeps the earlier station", TLineType::ltLiquidFeedLine,
                     {{20, 0, 0.8}, {25, 0, 1.2}}, 0},
        TRankingCase{"wet return: only 4 to 18 m/s count, nearest 12 m/s wins", TLineType::ltWetReturnLine,
                     {{20, 0, 12.5}, {25, 0, 3.9}, {32, 0, 18.5}, {25, 0, 11.0}}, 0},
        TRankingCase{"wet return: nothing in range, nothing chosen", TLineType::ltWetReturnLine,
                     {{20, 0, 25.0}, {25, 0, 2.0}}, -1},
        TRankingCase{"hot gas: nearest 5 K within 0.1 K and the main supply less 274.15 K", TLineType::ltHGDefrostLine,
                     {{20, 0, 0.05}, {25, 0, 70.0}, {32, 0, 8.0}, {25, 0, 3.5}}, 3},
        TRankingCase{"a line without station positions accepts none", TLineType::ltSuctionLine, {{20, 0, 1.0}}, -1}));

// ---- the sub-system itself ----

class SubSystem : public test::TWithSubSystemContext {
protected:
  // Gives every test the same ammonia pump evaporator as a starting point. The refrigerant is set
  // separately from the conditions because the sub-system keeps its own, which the storage test
  // later changes without touching the conditions.
  std::unique_ptr<TSubSystemSelection> Create() {
    auto sub = std::make_unique<TSubSystemSelection>(TSelectionKind::skIndEvapValveStation);
    TOperatingConditions c;
    sub->AssignOpCond(test::AmmoniaPumpEvaporator(c));
    sub->SetRefrigerant("R717");
    return sub;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : Recorder.Messages)
      texts.push_back(message.Text);
    return texts;
  }
};

// The deciding letter follows the connection size in the type code: 25D fits connector function
// 2001 but not 2002, while 25A fits 2002. Sizes play no part, as 32S and 16X match their functions
// just as well. One station object is reused, so each row also replaces the previous type code.
TEST_F(SubSystem, AStationMatchesTheConnectionOnlyThroughItsLetter) {
  auto sub = Create();
  TQVZDBPredefined station;
  struct TCase {
    const char* TypeCode;
    TACComponentFunction Holder;  // 0: no preferred connection
    bool Expected;
  };
  const TCase cases[] = {
      {"QVZ-20-4-25DSXFXAXSXXXXX4CXX", 2001, true},   // DIN butt weld
      {"QVZ-20-4-25DSXFXAXSXXXXX4CXX", 2002, false},  // ANSI butt weld wanted
      {"QVZ-20-4-25ASXFXEXSXXXXX49XX", 2002, true},
      {"QVZ-25-6-32SSXFXEXOXRBNX62XX", 2003, true},
      {"QVZ-20-4-25KSXFXAXSXXXXX4CXX", 2501, true},
      {"QVZ-20-4-22ZSXFXEXSXXXXX49XX", 3001, true},
      {"QVZ-15-4-16XSXFXEXSXXXXX29XX", 3002, true},
      {"QVZ-15-4-20FSYFYEHRAXXXX2AXX", 2001, false},  // pipe thread: never
      {"QVZ-15-4-20FSYFYEHRAXXXX2AXX", 0, false},
      {"QVZ-20-4-25DSXFXAXSXXXXX4CXX", 0, false},     // no preferred connection: no match
  };
  for (const TCase& c : cases) {
    station.SetTypeCodeStr(c.TypeCode);
    // A default-built holder stands for no preferred connection. It is assigned on every row, so
    // the preference of the row before cannot linger.
    sub->SubSysConnectionCode().Assign(c.Holder == 0 ? TConnectionCodeHolder() : TConnectionCodeHolder(c.Holder, "Connectors"));
    EXPECT_EQ(sub->PredefinedMatchesConnection(station), c.Expected) << c.TypeCode << " with connector function " << c.Holder;
  }
}

// A capacity component between two other positions is selected after both and placed between
// them; first or last, or on a line that does not defer, everything goes in order. The empty
// catalogue makes every position fail, so the error messages show the order of the selections.
struct TOrderCase {
  const char* Reason;
  TLineType LineType;
  std::vector<TACComponentFunction> Functions;
  // Position letters in the order in which their selection was attempted, A being the first
  // position in the list.
  std::vector<std::string> Expected;
};

// Takes the parameter through WithParamInterface because TestWithParam would bring in a second
// testing::Test base beside the one from the fixture.
class SubSystemOrder : public SubSystem, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(SubSystemOrder, SelectsTheCapacityComponentLastOnlyBetweenNeighbours) {
  const TOrderCase& c = GetParam();
  auto sub = Create();
  TACSelectionLine line(TSelectionKind::skLineCalculation);
  line.AssignOpCond(c.LineType, sub->OperatingConditions());
  line.SetSelectionName("Line");
  TSelectionInLineList positions;
  // Each position gets a single letter as its family name. The error message repeats that name, so
  // the letter tells which position was being selected.
  for (std::size_t i = 0; i < c.Functions.size(); ++i)
    positions.Add(std::string(1, static_cast<char>('A' + i)), c.Functions[i], T::stStopValve, -1, "", false, 0, 0);
  sub->SelectComponentsIntoLine(line, positions);

  std::vector<std::string> order;
  for (const auto& message : Recorder.Messages) {
    EXPECT_EQ(message.Kind, TMessageKind::mkError);
    // Cuts out the one letter after the fixed start of the message. A text shorter than that start
    // makes substr throw, which fails the test as well.
    order.push_back(message.Text.substr(std::string("No suitable components for ").size(), 1));
  }
  EXPECT_EQ(order, c.Expected) << c.Reason;
  // The outcome is written back into the caller's list, for the deferred position just as for the
  // others.
  for (int k = 0; k < positions.Count(); ++k)
    EXPECT_EQ(positions[k].SelectionResult, TSelectionResult::srNoIndividual);
}

// In the first row 402 is the capacity component and stands between two neighbours, so A and C are
// tried before B. In the fourth row 1601 and 601 both qualify, yet only the first waits: C is
// selected in its turn, then D, and B comes last. On the suction line the same functions as in the
// first row run straight through, which shows that the line type decides too.
INSTANTIATE_TEST_SUITE_P(
    Positions, SubSystemOrder,
    ::testing::Values(
        TOrderCase{"expansion valve between solenoid and stop valve", TLineType::ltLiquidLine, {100, 402, 1000}, {"A", "C", "B"}},
        TOrderCase{"capacity component first", TLineType::ltLiquidLine, {402, 100, 1000}, {"A", "B", "C"}},
        TOrderCase{"capacity component last", TLineType::ltHGDefrostDrainLine, {1000, 100, 1601}, {"A", "B", "C"}},
        TOrderCase{"only the first capacity component is deferred", TLineType::ltHGDefrostDrainLine,
                   {1000, 1601, 601, 1000}, {"A", "C", "D", "B"}},
        TOrderCase{"a suction line selects in order", TLineType::ltSuctionLine, {100, 402, 1000}, {"A", "B", "C"}}));

// A missing station is not treated as an error: the position is marked srNoQVZ, the line stays
// empty and a single information message names the line. The exact message count also shows that
// this call does not go on to report failed individual components.
TEST_F(SubSystem, AStationPositionWithoutAStationIsReportedAndRecorded) {
  auto sub = Create();
  sub->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
  TACSelectionLine line(TSelectionKind::skLineCalculation);
  line.AssignOpCond(TLineType::ltLiquidFeedLine, sub->OperatingConditions());
  line.SetSelectionName("Feed");
  TSelectionInLineList positions;
  positions.Add("2,3", 500, T::stMultifunction, -1, "LF_1", false, 0, 0);
  sub->SelectComponentsIntoLine(line, positions);

  EXPECT_EQ(positions[0].SelectionResult, TSelectionResult::srNoQVZ);
  EXPECT_TRUE(positions[0].SelectedCap.empty());
  EXPECT_EQ(line.Count(), 0);
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(Recorder.Messages[0].Kind, TMessageKind::mkInformation);
  // The line break is \n\r in this order, and the comparison is exact.
  EXPECT_EQ(Recorder.Messages[0].Text,
            "No suitable QVZ could be found for Feed at given capacity\n\rQVZ will be replaced by individual components");
}

// The two definitions differ in system type and line type, so a value taken from the wrong
// definition shows up. The second selection gets ID 1, its zero-based place in the list. Its
// conditions take the refrigerant from the sub-system but the system type from the definition, and
// the change must not reach back into the sub-system's own conditions.
TEST_F(SubSystem, CreatesOneLineSelectionPerDefinitionWithItsTypesAndName) {
  auto sub = Create();
  TSystemLine& feed = sub->SystemLine().Add();
  feed.SystemType = TSystemType::stPump;
  feed.LineType = TLineType::ltLiquidFeedLine;
  feed.LineName = "Feed";
  TSystemLine& drain = sub->SystemLine().Add();
  drain.SystemType = TSystemType::stPumpDefrost;
  drain.LineType = TLineType::ltHGDefrostDrainLine;
  drain.LineName = "Drain";
  sub->CreateLineSelections();

  ASSERT_EQ(sub->SubSystem().Count(), 2);
  // A reference cast throws std::bad_cast if the nested selection is of another type, so no null
  // check is needed.
  const auto& second = dynamic_cast<const TACSelectionLine&>(sub->SubSystem().Items(1));
  EXPECT_EQ(second.SelectionName(), "Drain");
  EXPECT_EQ(second.SelectionID, 1);
  EXPECT_EQ(second.Line().LineType(), TLineType::ltHGDefrostDrainLine);
  EXPECT_EQ(second.OperatingConditions().SystemType, TSystemType::stPumpDefrost);
  EXPECT_EQ(second.OperatingConditions().Refrigerant(), "R717");
  EXPECT_EQ(sub->OperatingConditions().SystemType, TSystemType::stPump) << "the sub-system's own stay";
}

TEST_F(SubSystem, StoresConnectionRefrigerantAndConditionsAndCopiesThem) {
  auto sub = Create();
  sub->SubSysConnectionCode().Assign(TConnectionCodeHolder(2501, "Butt weld stainless"));
  // Differs from the R717 in the operating conditions, so that mixing up the two refrigerants on
  // saving or loading would be noticed.
  sub->SetRefrigerant("R744");
  sub->SetSelectionName("Evaporator 1");
  TDataStorage storage(false, "test");
  sub->SaveToStorage(storage, "Sel");
  // The section name begins with the selection's own key. An unprefixed SubSysOpCond section marks
  // an early file and is handled differently.
  EXPECT_TRUE(storage.SectionExists("Sel_SubSysOpCond"));

  TSubSystemSelection read(TSelectionKind::skIndEvapValveStation);
  read.LoadFromStorage(storage, "Sel");
  EXPECT_EQ(read.SelectionName(), "Evaporator 1");
  EXPECT_EQ(read.Refrigerant(), "R744");
  EXPECT_EQ(read.SubSysConnectionCode().GetComponentFunction(), 2501);
  EXPECT_EQ(read.SubSysConnectionCode().FamilyName(), "Butt weld stainless");
  EXPECT_EQ(read.OperatingConditions().Refrigerant(), "R717");
  EXPECT_DOUBLE_EQ(read.OperatingConditions().EvapOpCond().Te(), sub->OperatingConditions().EvapOpCond().Te());

  const auto copy = sub->CreateCopy();
  const auto& copied = dynamic_cast<const TSubSystemSelection&>(*copy);
  EXPECT_EQ(copied.SelectionKind(), TSelectionKind::skIndEvapValveStation);
  EXPECT_EQ(copied.Refrigerant(), "R744");
  EXPECT_EQ(copied.SubSysConnectionCode().FamilyName(), "Butt weld stainless");
  EXPECT_EQ(copied.OperatingConditions().SystemType, TSystemType::stPump);

  // The object still holds R744 from the first load, so the R717 expected below must come from the
  // default for a missing key and not from what was there before.
  storage.DeleteKey("Sel", "Refrigerant");
  read.LoadFromStorage(storage, "Sel");
  EXPECT_EQ(read.Refrigerant(), "R717") << "a sub-system stored without a refrigerant is an ammonia one";
}

// Three different temperatures show where the loaded conditions came from: 263.15 is the
// sub-system's own, 250 the first nested line's and 240 the second's.
TEST_F(SubSystem, AnEarlyFileWithTheUnprefixedConditionsSectionTakesTheNestedSelectionsConditions) {
  auto sub = Create();
  for (TLineType type : {TLineType::ltLiquidFeedLine, TLineType::ltWetReturnLine}) {
    TSystemLine& line = sub->SystemLine().Add();
    line.SystemType = TSystemType::stPump;
    line.LineType = type;
  }
  sub->CreateLineSelections();
  ASSERT_EQ(sub->SubSystem().Count(), 2);
  // Two nested lines with conditions of their own; the second is the one that counts.
  sub->SubSystem().Items(0).OperatingConditions().EvapOpCond().SetTe(250.0);
  sub->SubSystem().Items(1).OperatingConditions().EvapOpCond().SetTe(240.0);
  // Set after the lines were created; the nested selections hold conditions of their own, so this
  // value does not spread to them.
  sub->OperatingConditions().EvapOpCond().SetTe(263.15);
  TDataStorage storage(false, "test");
  sub->SaveToStorage(storage, "Sel");

  TSubSystemSelection plain(TSelectionKind::skIndEvapValveStation);
  plain.LoadFromStorage(storage, "Sel");
  EXPECT_DOUBLE_EQ(plain.OperatingConditions().EvapOpCond().Te(), 263.15) << "without the old section its own stay";

  // The presence of this section is what switches the source of the conditions. It holds no
  // temperature, so the 240 read below can only come from the nested line, and it wins although
  // the prefixed section with 263.15 is still in the storage.
  storage.WriteString("SubSysOpCond", "OpCond_Refrigerant", "R717");
  TSubSystemSelection early(TSelectionKind::skIndEvapValveStation);
  early.LoadFromStorage(storage, "Sel");
  EXPECT_DOUBLE_EQ(early.OperatingConditions().EvapOpCond().Te(), 240.0) << "the last nested selection wins";
}

// Access outside a list raises EListError instead of returning something empty, both by index and
// through FirstSelection on a definition without positions. Add returns the index of the new
// position, so after two calls 1 is the last valid index and 2 must raise.
TEST(SubSystemLists, PositionsAndDefinitionsOutsideTheListRaise) {
  TSystemLineList lines;
  EXPECT_THROW(lines.Items(0), EListError);
  TSystemLine& line = lines.Add();
  EXPECT_THROW(line.FirstSelection(), EListError);
  EXPECT_EQ(line.Selections().Add("Stop valves", 1000, T::stStopValve, -1, "S", false, 0, 0), 0);
  EXPECT_EQ(line.Selections().Add("Strainers", 1400, T::stFilterStrainer, 20.0, "F", true, 1.5, 2.5), 1);
  EXPECT_EQ(line.FirstSelection().FamilyName, "Stop valves");
  const TSelectionInLine& last = line.LastSelection();
  EXPECT_EQ(last.Caption, "F");
  EXPECT_TRUE(last.CommonComponent);
  EXPECT_DOUBLE_EQ(last.Size, 20.0);
  EXPECT_DOUBLE_EQ(last.Additional2, 2.5);
  // A fresh position already reads srOK before any selection has run, so this result alone does
  // not prove that a component was found.
  EXPECT_EQ(last.SelectionResult, TSelectionResult::srOK);
  EXPECT_THROW(line.Selections().Items(2), EListError);
}

} // namespace
} // namespace fp
