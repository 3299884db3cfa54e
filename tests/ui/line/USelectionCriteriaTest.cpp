// The rules of the selection-criteria frame without widgets: the request a position is selected
// with, the distributor's limit, the pipe angle, the control-valve inputs and the connection types.

#include "ui/line/USelectionCriteria.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "model/UModelSettings.h"
#include "session/CPreferences.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;

TEST(SelectionCriteriaRules, DistributorLimitIsHalfABarBelowTheLinesOrHalfOfASmallOne) {
  const struct {
    double MaxDPBar;
    double ExpectedBar;
    const char* Why;
  } cases[] = {
      {0.8, 0.3, "0.5 bar less"},
      {0.6, 0.1, "0.5 bar less"},
      {0.5, 0.0, "from 0.5 bar on the difference"},
      {0.4, 0.2, "below 0.5 bar half of it"},
      {0.0, 0.0, "nothing to share"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(DistributorMaxDP(c.MaxDPBar * 1e5), c.ExpectedBar * 1e5, 1e-6) << c.MaxDPBar << " bar: " << c.Why;
}

// Whole turns are added to a negative angle until it is no longer negative: -405 needs two, giving
// 315, and -360 needs one, giving 0. Angles from zero up are handed back unchanged, 360 included.
TEST(SelectionCriteriaRules, PipeAnglesGoIntoZeroTo359FromBelow) {
  const struct {
    int Angle;
    int Expected;
  } cases[] = {{-45, 315}, {-360, 0}, {-405, 315}, {0, 0}, {90, 90}, {360, 360}};
  for (const auto& c : cases)
    EXPECT_EQ(PositivePipeAngle(c.Angle), c.Expected) << c.Angle;
}

// Function 302 decides first and asks for an offset, whether or not 303 is listed too. With 303
// alone there is no input, and every other list here, the empty one included, asks for the opening
// degree.
TEST(SelectionCriteriaRules, ControlValveFamiliesAskForOffsetOpeningDegreeOrNeither) {
  const struct {
    TComponentFunctionList Functions;
    bool Offset;
    bool OpeningDegree;
    const char* Why;
  } cases[] = {
      {{302, 303}, true, false, "a mechanical control valve is set by its offset"},
      {{302}, true, false, "mechanical alone"},
      {{303}, false, false, "a servo-piston valve alone needs neither"},
      {{300, 301}, false, true, "any other control valve by its opening degree"},
      {{}, false, true, "no functions: by opening degree"},
  };
  for (const auto& c : cases) {
    const TControlValveInputs inputs = ControlValveInputs(c.Functions);
    EXPECT_EQ(inputs.HasOffset, c.Offset) << c.Why;
    EXPECT_EQ(inputs.HasOD, c.OpeningDegree) << c.Why;
  }
}

// The answer depends on the single line type and not on the whole transcritical group: the last
// line checked belongs to that group by name and still has a saturation drop.
TEST(SelectionCriteriaRules, TranscriticalHighPressureLinesHaveNoSaturationDrop) {
  EXPECT_TRUE(LineHasSatTempDrop(TLineType::ltLiquidLine));
  EXPECT_TRUE(LineHasSatTempDrop(TLineType::ltIntHotgasBypassOutLine));
  EXPECT_FALSE(LineHasSatTempDrop(TLineType::ltTCDischargeLine));
  EXPECT_FALSE(LineHasSatTempDrop(TLineType::ltTCIntHPValveOutLine));
  EXPECT_TRUE(LineHasSatTempDrop(TLineType::ltTCIntBPValveInLine));
}

// ---- the request ----

struct TInfoCase {
  const char* Why;
  TSelectionCriteriaInputs Inputs;
  T CompType;
  // The function asked for. With 0 the request takes the one that belongs to the kind, such as 100
  // for a solenoid valve; a given one such as 1602 or 3101 stays.
  TACComponentFunction CF;
  TACComponentFunction Function;
  TSelectionCriteria Criterion;
  // -1 stands for "no target", used when the field still shows its default or the size search has
  // no bore.
  double Target;
  // Its meaning changes with the kind: an opening degree as a fraction, an offset in bar, a pipe
  // length or a fixed drop.
  double Data1;
  // The distributor's drop in bar for a valve chosen by load, or the angle for a pipe.
  double Data2;
  bool IncDistrib;
};

// Starts from default inputs, so each case names only what it changes. The parameter is a plain
// function pointer, which a lambda without captures converts to; one that captures would not
// compile.
TSelectionCriteriaInputs With(void (*Change)(TSelectionCriteriaInputs&)) {
  TSelectionCriteriaInputs inputs;
  Change(inputs);
  return inputs;
}

TEST(SelectionCriteriaRules, RequestFollowsTheCheckedCriterionAndTheKindsInputs) {
  // None of the cases expects 7 as a computed value, so a 7 read back proves that the field was
  // left alone.
  const double keep = 7.0;  // what the request held before, where the kind sets nothing
  // The cases fix the conversions between frame and request: 20000 Pa becomes 0.2 bar, 60000 Pa
  // becomes 0.6 bar and 80 % becomes 0.8. They also fix when the load takes over from the
  // criterion: on an expansion line, and for function 1602 unless only the size is searched.
  const std::vector<TInfoCase> cases{
      {"pressure drop showing its default: no target", TSelectionCriteriaInputs{}, T::stSolenoidValve, 0, 100,
       TSelectionCriteria::scPressureDrop, -1.0, keep, keep, false},
      {"pressure drop typed in Pa, passed in bar",
       With([](TSelectionCriteriaInputs& I) { I.PressureDrop = 20000.0, I.PressureDropDefault = false; }),
       T::stSolenoidValve, 0, 100, TSelectionCriteria::scPressureDrop, 0.2, keep, keep, false},
      {"velocity", With([](TSelectionCriteriaInputs& I) {
         // Velocity goes through unconverted, unlike the pressures. The default flag must be
         // cleared too, or the request would carry no target.
         I.Criterion = TCriterionButton::cbVelocity, I.Velocity = 1.2, I.VelocityDefault = false;
       }),
       T::stFilterDrier, 0, 1200, TSelectionCriteria::scVelocity, 1.2, keep, keep, false},
      {"size: the connector's bore", With([](TSelectionCriteriaInputs& I) {
         // The size search has no default flag here; the connector's bore itself is the target.
         I.Criterion = TCriterionButton::cbSize, I.ConnectorID = 20.0;
       }),
       T::stStopValve, 0, 1000, TSelectionCriteria::scSize, 20.0, keep, keep, false},
      {"saturation drop showing its default",
       With([](TSelectionCriteriaInputs& I) { I.Criterion = TCriterionButton::cbSatTempDrop; }), T::stSightGlass, 0,
       1100, TSelectionCriteria::scSatTempDrop, -1.0, keep, keep, false},
      {"an expansion line: by load, with the distributor in bar",
       With([](TSelectionCriteriaInputs& I) { I.Expansion = true, I.Load = 90.0, I.DistributorDP = 50000.0; }),
       T::stExpansionThermostatic, 0, 402, TSelectionCriteria::scCapacity, 90.0, keep, 0.5, true},
      {"a float valve has no distributor",
       With([](TSelectionCriteriaInputs& I) { I.Expansion = true, I.Load = 80.0, I.DistributorDP = 50000.0; }),
       T::stExpansionFloat, 0, 405, TSelectionCriteria::scCapacity, 80.0, keep, 0.0, false},
      {"a constant-pressure valve by its load", With([](TSelectionCriteriaInputs& I) { I.Load = 80.0; }),
       T::stControlValve, 1602, 1602, TSelectionCriteria::scCapacity, 80.0, 1.0, 0.0, true},
      {"a constant-pressure valve in size-only mode by the criterion",
       With([](TSelectionCriteriaInputs& I) { I.OnlySize = true, I.Criterion = TCriterionButton::cbSize; }),
       T::stControlValve, 1602, 1602, TSelectionCriteria::scSize, -1.0, 1.0, keep, false},
      {"a servo-piston family passes an opening degree of 1", TSelectionCriteriaInputs{}, T::stControlValve, 0, 300,
       TSelectionCriteria::scPressureDrop, -1.0, 1.0, keep, false},
      {"a mechanical control valve: function 302, offset in bar",
       With([](TSelectionCriteriaInputs& I) { I.HasOffset = true, I.Offset = 60000.0; }), T::stControlValve, 0, 302,
       TSelectionCriteria::scPressureDrop, -1.0, 0.6, keep, false},
      {"opening degree in % passed as a fraction",
       With([](TSelectionCriteriaInputs& I) { I.HasOD = true, I.OpeningDegree = 80.0; }), T::stControlValve, 0, 300,
       TSelectionCriteria::scPressureDrop, -1.0, 0.8, keep, false},
      {"a pipe: length and the angle -45 as 315",
       With([](TSelectionCriteriaInputs& I) { I.PipeLength = 12.5, I.PipeAngle = -45; }), T::stPiping, 3101, 3101,
       TSelectionCriteria::scPressureDrop, -1.0, 12.5, 315.0, false},
      {"a bend keeps its data", TSelectionCriteriaInputs{}, T::stPiping, 3201, 3201,
       TSelectionCriteria::scPressureDrop, -1.0, keep, keep, false},
      {"a constant-drop element", TSelectionCriteriaInputs{}, T::stConstantDP, 0, 4100,
       TSelectionCriteria::scPressureDrop, -1.0, 0.2, keep, false},
      {"a distributor", TSelectionCriteriaInputs{}, T::stDistributer, 0, 900, TSelectionCriteria::scPressureDrop, -1.0,
       1.0, keep, false},
  };
  for (const TInfoCase& c : cases) {
    TACLineComponentSelectionInfo info;
    info.ProductFamily = "Kept";
    info.AdditionalData1 = keep;
    info.AdditionalData2 = keep;
    // Set to true beforehand, so that a case expecting false proves that the request clears the
    // flag and does not merely leave it.
    info.IncDistrib = true;
    // The request is filled in place, which is why earlier contents can survive in the fields a
    // kind does not use.
    GetSelectionInfo(c.Inputs, info, c.CompType, c.CF);
    EXPECT_EQ(info.ComponentFunction, c.Function) << c.Why;
    EXPECT_EQ(info.SelectionCriteria, c.Criterion) << c.Why;
    EXPECT_NEAR(info.SelectionTarget, c.Target, 1e-9) << c.Why;
    EXPECT_NEAR(info.AdditionalData1, c.Data1, 1e-9) << c.Why;
    EXPECT_NEAR(info.AdditionalData2, c.Data2, 1e-9) << c.Why;
    EXPECT_EQ(info.IncDistrib, c.IncDistrib) << c.Why;
    // Order and direction are the same for every kind and criterion in the table.
    EXPECT_EQ(info.SortBy, TSortBy::sbInletSize) << c.Why;
    EXPECT_TRUE(info.SortSmallToLarge) << c.Why;
    // The product family is the caller's and is not overwritten.
    EXPECT_EQ(info.ProductFamily, "Kept") << c.Why;
  }
}

// A search by size needs the names as well as the bore, since the bore alone does not tell which
// connection type it belongs to.
TEST(SelectionCriteriaRules, SizeRequestNamesTheConnectionAndSize) {
  TSelectionCriteriaInputs inputs;
  inputs.Criterion = TCriterionButton::cbSize;
  inputs.ConnectionName = "DIN-EN Soldering";
  inputs.SizeName = "DIN-EN 22 (7/8\")";
  inputs.ConnectorID = 20.0;
  TACLineComponentSelectionInfo info;
  GetSelectionInfo(inputs, info, T::stSolenoidValve, 0);
  EXPECT_EQ(info.ConnectionName, "DIN-EN Soldering");
  EXPECT_EQ(info.SizeName, "DIN-EN 22 (7/8\")");
}

// The connection type shown goes with every criterion, so that the page shows it again when the
// selection is read back; the size only with a search by size.
TEST(SelectionCriteriaRules, EveryCriterionKeepsTheConnectionTypeShown) {
  // The three criteria other than size; the test above covers that one.
  for (const TCriterionButton criterion :
       {TCriterionButton::cbPressureDrop, TCriterionButton::cbVelocity, TCriterionButton::cbSatTempDrop}) {
    TSelectionCriteriaInputs inputs;
    inputs.Criterion = criterion;
    inputs.ConnectionName = "DIN-EN Butt weld";
    // Filled in on purpose, to show that a size left over in the inputs does not get into the
    // request.
    inputs.SizeName = "DIN-EN 22 (7/8\")";
    TACLineComponentSelectionInfo info;
    GetSelectionInfo(inputs, info, T::stSolenoidValve, 0);
    EXPECT_EQ(info.ConnectionName, "DIN-EN Butt weld") << static_cast<int>(criterion);
    EXPECT_EQ(info.SizeName, "") << static_cast<int>(criterion);
  }
}

// ---- connection types ----

class ConnectionTypes : public ::testing::Test {
protected:
  // The environment holds the catalogue's address and the preferences are built from the
  // environment, so the members must stay declared in this order: C++ initialises them as
  // declared, whatever the list here says.
  ConnectionTypes() : Environment{&Catalogue, nullptr, {}, {}, {}}, Preferences(Environment, false) {}
  // GoogleTest builds a fresh fixture for each test, so this runs after every one of them and puts
  // the model settings back.
  ~ConnectionTypes() override { ResetModelSettings(); }

  // A pipe usage record for the material: allowed everywhere but in the suction line, and refusing
  // the refrigerants named.
  void PipeUsage(const std::string& Record, const std::vector<std::string>& Refused) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = Record;
    // Gives the tests one line type in which the material is refused, beside the liquid line where
    // it is allowed.
    usage->SetAllowedLines(TLineType::ltSuctionLine, false);
    for (const std::string& refrigerant : Refused)
      usage->RefUsage[refrigerant] = TRefrigerantUsage::ruNotAllowed;
    // Comes after the refused ones and writes the same map, so R134a ends up allowed even if it
    // was named among them.
    usage->RefUsage["R134a"] = TRefrigerantUsage::ruAllowed;
    // The record moves into the catalogue, which owns it from here on; usage is null afterwards.
    Catalogue.ComponentUsage().Add(Record, std::move(usage));
  }
  // Reduces the offered records to their function numbers in the order offered, so that one
  // comparison checks both choice and order. Set is a pointer because having no preferences is a
  // case of its own.
  std::vector<int> Offered(TLineType LineType, const std::string& Refrigerant, const TPreferences* Set) const {
    std::vector<int> functions;
    for (const TConnectionCodeRecord& record : OfferedConnectionTypes(Set, Catalogue, LineType, Refrigerant))
      functions.push_back(record.ComponentFunction);
    return functions;
  }

  TPerformanceDB Catalogue;
  TPreferencesEnvironment Environment;
  TPreferences Preferences;
};

// The four 2xxx types depend on the steel record and the two 3xxx types on the copper one, so
// refusing R717 in the copper record takes away 3001 and 3002 together. Preferences built as in
// this fixture start with all six types switched on.
TEST_F(ConnectionTypes, OfferedInOrderWhenIncludedAndTheMaterialIsAllowed) {
  PipeUsage("SteelPipeAndFitting", {});
  PipeUsage("CopperPipeAndFitting", {"R717"});
  const std::vector<int> all{2001, 2501, 2002, 2003, 3001, 3002};
  EXPECT_EQ(Offered(TLineType::ltLiquidLine, "R134a", &Preferences), all);
  EXPECT_EQ(Offered(TLineType::ltLiquidLine, "R717", &Preferences), (std::vector<int>{2001, 2501, 2002, 2003}))
      << "no copper with ammonia";
  EXPECT_EQ(Offered(TLineType::ltLiquidLine, "R404A", &Preferences), all) << "no entry: the refrigerant is allowed";
  Preferences.FSteelANSIButtWeld = false;
  Preferences.FCopperDINSoldering = false;
  // The two flags remove 2002 and 3001, and the others keep their order.
  EXPECT_EQ(Offered(TLineType::ltLiquidLine, "R134a", &Preferences), (std::vector<int>{2001, 2501, 2003, 3002}));
}

// The list never comes back empty: when flags, line type or a missing preference set leave
// nothing, 2501 alone is offered, even though its own flag is off.
TEST_F(ConnectionTypes, NothingLeftOffersTheStainlessButtWeldAlone) {
  PipeUsage("SteelPipeAndFitting", {});
  // Pointers to the flags, so that the loop clears the members themselves and not copies.
  for (bool* flag : {&Preferences.FSteelDINButtWeld, &Preferences.FStainlessDINButtWeld,
                     &Preferences.FSteelANSIButtWeld, &Preferences.FSteelANSISocketWeld,
                     &Preferences.FCopperDINSoldering, &Preferences.FCopperANSISoldering})
    *flag = false;
  const auto offered = OfferedConnectionTypes(&Preferences, Catalogue, TLineType::ltLiquidLine, "R134a");
  ASSERT_EQ(offered.size(), 1u) << "no type enabled";
  EXPECT_EQ(offered[0].ComponentFunction, 2501);
  EXPECT_EQ(offered[0].FamilyName, "DIN-EN SS Butt weld");

  // One type is switched on again, but the steel record refuses the suction line, so the fallback
  // is reached by the material rule this time and not by the flags.
  Preferences.FSteelDINButtWeld = true;
  EXPECT_EQ(Offered(TLineType::ltSuctionLine, "R134a", &Preferences), (std::vector<int>{2501}))
      << "steel not allowed in the line";
  EXPECT_EQ(Offered(TLineType::ltLiquidLine, "R134a", nullptr), (std::vector<int>{2501})) << "no preference set";
}

} // namespace
} // namespace fp
