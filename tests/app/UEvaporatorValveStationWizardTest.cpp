// The evaporator valve-station wizard's rules without widgets: application types from the
// choices, the steps with and without pipes, the drain-height question and the connections.

#include <gtest/gtest.h>

#include <string>

#include "app/UEvaporatorValveStationWizard.h"
#include "catalogue/UCatalogueLists.h"
#include "selections/CConnectionCodeHolder.h"

namespace fp::test {
namespace {

// The type of each line depends on the other line too. An individual feed is lfatIndDDQVZ beside a
// QVZ drain but lfatInd beside an individual one, so all four combinations are needed.
TEST(EvaporatorValveStationWizard, ApplicationTypesFollowTheChoicesOfBothSharedLines) {
  struct Case {
    bool LF, DD;
    TLFApplType ExpectedLF;
    TDDApplType ExpectedDD;
    const char* Why;
  } cases[] = {{true, true, TLFApplType::lfatQVZ, TDDApplType::ddatQVZ, "both stations"},
               {false, true, TLFApplType::lfatIndDDQVZ, TDDApplType::ddatQVZ, "individual feed beside a QVZ drain"},
               {true, false, TLFApplType::lfatQVZ, TDDApplType::ddatIndLFQVZ, "individual drain beside a QVZ feed"},
               {false, false, TLFApplType::lfatInd, TDDApplType::ddatInd, "both individual share the stop valve"}};
  for (const Case& c : cases) {
    TEvapWizardChoices choices;
    choices.LiquidFeedQVZ = c.LF;
    choices.DrainQVZ = c.DD;
    const TEvapApplTypes types = EvapApplTypesOf(choices);
    EXPECT_EQ(types.LiquidFeed, c.ExpectedLF) << c.Why;
    EXPECT_EQ(types.Drain, c.ExpectedDD) << c.Why;
  }
}

// The refrigerant matters just for individual hot gas: with QVZ chosen, R744 still gives hgatQVZ.
// Lower-case "r744" counts as the same refrigerant.
TEST(EvaporatorValveStationWizard, IndividualHotGasIsTheCarbonDioxideKindOnlyForR744) {
  struct Case {
    bool QVZ;
    const char* Refrigerant;
    THGApplType Expected;
  } cases[] = {{true, "R744", THGApplType::hgatQVZ},
               {false, "R744", THGApplType::hgatIndLargeKTR},
               {false, "r744", THGApplType::hgatIndLargeKTR},
               {false, "R717", THGApplType::hgatIndLarge}};
  for (const Case& c : cases) {
    TEvapWizardChoices choices;
    choices.HotGasQVZ = c.QVZ;
    choices.Refrigerant = c.Refrigerant;
    EXPECT_EQ(EvapApplTypesOf(choices).HotGas, c.Expected) << c.Refrigerant << " " << c.QVZ;
  }
}

// Goes from choices to types and back. An individual feed with a QVZ drain gives lfatIndDDQVZ,
// which must read as individual although its name contains QVZ.
TEST(EvaporatorValveStationWizard, ChoicesReadBackFromAStation) {
  for (bool pipes : {false, true}) {
    TEvapWizardChoices choices;
    choices.Pipes = pipes;
    choices.LiquidFeedQVZ = false;
    choices.WetReturnQVZ = false;
    choices.HotGasQVZ = false;
    choices.DrainQVZ = true;
    const TEvapApplTypes t = EvapApplTypesOf(choices);
    const TEvapWizardChoices back = EvapChoicesOf(t.Evap, t.LiquidFeed, t.WetReturn, t.HotGas, t.Drain);
    EXPECT_EQ(back.Pipes, pipes);
    EXPECT_FALSE(back.LiquidFeedQVZ);
    EXPECT_FALSE(back.WetReturnQVZ);
    EXPECT_FALSE(back.HotGasQVZ);
    EXPECT_TRUE(back.DrainQVZ);
  }
  // The types are passed directly because hgatIndSmall isn't among the kinds the tests above get
  // from the choices.
  EXPECT_FALSE(EvapChoicesOf(TEvapApplType::eatPipe, TLFApplType::lfatQVZ, TWRApplType::wratQVZ,
                             THGApplType::hgatIndSmall, TDDApplType::ddatIndLFQVZ)
                   .HotGasQVZ)
      << "every individual kind reads as Individual";
}

// Without pipes step 2 is skipped in both directions: 1 goes to 3 and 3 back to 1. A 0 means there
// is no further step that way.
TEST(EvaporatorValveStationWizard, TheArrangementStepIsOnlyVisitedWithPipes) {
  struct Case {
    int Step;
    bool Pipes;
    int Next, Prev;
  } cases[] = {{1, true, 2, 0}, {1, false, 3, 0}, {2, true, 3, 1}, {3, true, 0, 2}, {3, false, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(EvapWizardNextStep(c.Step, c.Pipes), c.Next) << c.Step << " " << c.Pipes;
    EXPECT_EQ(EvapWizardPrevStep(c.Step, c.Pipes), c.Prev) << c.Step << " " << c.Pipes;
  }
  EXPECT_EQ(EvapWizardPrevCaption(1), "Cancel");
  EXPECT_EQ(EvapWizardPrevCaption(3), "< Prev") << "entered at the conditions step";
  EXPECT_EQ(EvapWizardNextCaption(1), "Next >");
  EXPECT_EQ(EvapWizardNextCaption(3), "Select");
}

// The question needs pipes, a visible drain choice, a QVZ drain and a height over 5.0 m together.
// The last three cases drop one condition each at 8 m.
TEST(EvaporatorValveStationWizard, AQVZDrainAbove5MetresAsks) {
  struct Case {
    bool Pipes, Visible, DrainQVZ;
    double Height;
    bool Asks;
    const char* Why;
  } cases[] = {{true, true, true, 5.0, false, "exactly 5.0 m passes"},
               {true, true, true, 5.01, true, "5.01 m asks"},
               {false, true, true, 8.0, false, "without pipes there is no height"},
               {true, true, false, 8.0, false, "an individual drain has no limit"},
               {true, false, true, 8.0, false, "the drain choice hidden"}};
  for (const Case& c : cases)
    EXPECT_EQ(EvapWizardAsksHeight(c.Pipes, c.Visible, c.DrainQVZ, c.Height), c.Asks) << c.Why;
}

// Stands in for the lookup of code names, so the tests can see which codes a caption was built
// from without any language texts.
std::string CodeText(int Code) { return "F" + std::to_string(Code); }

TEST(EvaporatorValveStationWizard, ConnectionsFollowThePreferencesAndFallBackToButtWeld) {
  const auto all = EvapConnectionChoices(true, true, true, true, CodeText);
  // ASSERT, because the checks below index up to 3.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].Text, "F2001");
  EXPECT_EQ(all[0].Holder->FamilyName(), "DIN-EN Butt weld");
  // The fourth choice joins two connections: its caption names both codes and its holder carries
  // two records.
  EXPECT_EQ(all[3].Text, "F2003 / F2002");
  EXPECT_EQ(all[3].Holder->ConnectionCodes().Count(), 2);
  const auto none = EvapConnectionChoices(false, false, false, false, CodeText);
  ASSERT_EQ(none.size(), 1u) << "no preference still offers the DIN-EN butt weld";
  EXPECT_EQ(none[0].Holder->GetComponentFunction(), 2001);

  EXPECT_EQ(EvapConnectionIndex(all, TConnectionCodeHolder(2002, "ansi butt WELD")), 2) << "letter case ignored";
  // The first choice is the fallback here, so the result can be used as an index as long as the
  // list isn't empty.
  EXPECT_EQ(EvapConnectionIndex(all, TConnectionCodeHolder()), 0) << "a holder without records";
}

// Only an explicit ruNotAllowed removes a refrigerant. R717 and R404A have no entry and stay, and
// the order of the list is kept.
TEST(EvaporatorValveStationWizard, RefrigerantsTheQVZFamilyMayNotCarryGo) {
  const std::vector<TEvapRefrigerant> all{{"R717", "R717"}, {"R744", "R744"}, {"R290", "R290"}, {"R404A", "R404A"}};
  TComponentUsage usage;
  usage.RefUsage["r290"] = TRefrigerantUsage::ruNotAllowed;  // letter case does not matter
  usage.RefUsage["R744"] = TRefrigerantUsage::ruAllowed;
  std::vector<std::string> offered;
  for (const TEvapRefrigerant& r : QVZRefrigerants(all, &usage))
    offered.push_back(r.RNumber);
  EXPECT_EQ(offered, (std::vector<std::string>{"R717", "R744", "R404A"})) << "no entry: offered";
  // The usage record is passed as a pointer and may be null.
  EXPECT_EQ(QVZRefrigerants(all, nullptr).size(), all.size()) << "a family without a usage record keeps all";
}

} // namespace
} // namespace fp::test
