/*
 * Checks TLine, the list of refrigerant line components: which component classes it can create,
 * how it numbers, copies and stores its components, and how it calculates pressures along them.
 * The list and storage tests use real pipes, bends and reducers, while most of the calculation
 * tests fill the line with TTestElement, whose pressure drop is a plain number and which logs the
 * calls it receives. A test takes a refrigeration system, builds a line on it through the Line
 * fixture, sets switches on the elements, runs CalcLine and then compares the call logs, the
 * warning and error lists and the pressures. The fixture's Elements and Lines are shared state:
 * LineOf starts Elements afresh, while Fill appends to it.
 */
#include "model/CLine.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CycleTestSupport.h"
#include "LineTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "model/UKvLaw.h"
#include "model/UModelSettings.h"
#include "properties/UEnumNames.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using LT = TLineType;
using ST = TSystemType;

// A line element with a pressure drop of its own (bar, negative for a gain) that logs what the
// line asks of it. It can act as expansion device, answer valve figures, hold an ejector and
// fail in its law.
class TTestElement : public TLineComponent {
public:
  // The two ways a component's law can fail: DivideByZero completes the step with an infinite
  // pressure and a raised floating-point flag, while Throw leaves the step by exception before a
  // pressure is written.
  enum class TFault { None, DivideByZero, Throw };

  double Drop = 0.01;
  bool Device = false;
  bool FailStart = false;
  bool VelocityLimit = true;
  TFault Fault = TFault::None;
  // Without a value the element does not count as a valve, and the line works out a Kv for it from
  // its density and pressures. The Kv test at the end relies on both kinds in one line.
  std::optional<TLineValveFigures> Figures;
  // Borrowed, not owned: the test keeps the ejector alive for as long as the line may calculate.
  TCycleEjector* Ejector = nullptr;

  // Entries are in call order and the element does not clear them, so a second CalcLine on the
  // same line appends to the first log. Tests that compare a whole log therefore start from new
  // elements.
  std::vector<std::string> Calls;
  double QeWanted = 0.0;
  double MassFlowWanted = 0.0;

  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TTestElement>(); }
  std::string ClassName() const override { return "TTestElement"; }
  // The call is logged before the fault is raised, so a failed set-up still shows in Calls. The
  // exception also comes before the base class runs, which leaves the element without its starting
  // state.
  void CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) override {
    Calls.push_back("CalculationStart " + EnumName(ALineType));
    if (FailStart)
      throw EFrostplannerError("the element cannot be set up");
    TLineComponent::CalculationStart(RefSystem, ALineType);
  }
  // The log holds the neighbour's identifier, not its index. On a line freshly built by LineOf the
  // two agree, because identifiers count from 0 in the order of adding.
  void InletFromComponentOutlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                TLineType ALineType) override {
    Calls.push_back("InletFrom " + std::to_string(AComponent.CompID()));
    TLineComponent::InletFromComponentOutlet(RefSystem, AComponent, ALineType);
  }
  void OutletFromComponentInlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                TLineType ALineType) override {
    Calls.push_back("OutletFrom " + std::to_string(AComponent.CompID()));
    TLineComponent::OutletFromComponentInlet(RefSystem, AComponent, ALineType);
  }
  void UpdateInOutProperties(TRefrigerationSystem* RefSystem) override {
    Calls.push_back("Update");
    TLineComponent::UpdateInOutProperties(RefSystem);
  }
  // The forward step: the inlet pressure is known and the outlet follows from it. With 2.00 bar at
  // the inlet and a Drop of 0.02 the outlet gets 1.98 bar, and a negative Drop raises the
  // pressure.
  void CalcPout() override {
    Calls.push_back("CalcPout");
    ClearWarnings();
    FP[OutletSide] = FP[InletSide] - Drop * Spoil();
  }
  // The backward step, used behind an expansion device: the outlet pressure is known, so the drop
  // is added to find the inlet. FRhoIdx is set to the outlet because that is the side with a known
  // state in this direction.
  void CalcPin() override {
    Calls.push_back("CalcPin");
    ClearWarnings();
    FRhoIdx = OutletSide;
    FP[InletSide] = FP[OutletSide] + Drop * Spoil();
  }
  bool IsExpansionDevice() const override { return Device; }
  void SetQe_wanted(double Value) override {
    Calls.push_back("SetQe_wanted");
    QeWanted = Value;
  }
  void CalculationInit() override { Calls.push_back("CalculationInit"); }
  // This and the other rating calls only log or record and leave the pressures alone, so Drop has
  // no effect on an element that is rated as the device. The two texts let a test tell a capacity
  // given as mass flow from a plain one.
  void CalcCap(bool CapAsMassFlow) override { Calls.push_back(CapAsMassFlow ? "CalcCap mass flow" : "CalcCap"); }
  void CalcMdot(double mWanted) override {
    Calls.push_back("CalcMdot");
    MassFlowWanted = mWanted;
  }
  void CheckInlet(TRefrigerationSystem& /*RefSys*/, TLineType ALineType) override {
    Calls.push_back("CheckInlet " + EnumName(ALineType));
  }
  std::optional<TLineValveFigures> ValveFigures() const override { return Figures; }
  bool VelocityLimitApplies() const override { return VelocityLimit; }
  TCycleEjector* CycleEjector() override { return Ejector; }

  // This setter and the next write the base class's state directly, so that the Kv and choking
  // figures can be tested with chosen numbers and without a calculation of the line.
  void SetInletDensity(double Value) { FRho[InletSide] = Value; }
  void SetPressures(double P1, double P2) {
    FP[InletSide] = P1;
    FP[OutletSide] = P2;
  }

private:
  // 1, or the fault the element was told to make.
  double Spoil() const {
    // The volatile keeps the compiler from working out the division in advance. It has to happen
    // at run time to raise the divide-by-zero flag that the fault test looks for.
    volatile double zero = 0.0;
    if (Fault == TFault::DivideByZero)
      return 1.0 / zero;
    if (Fault == TFault::Throw)
      throw EFrostplannerError("the element's law failed");
    return 1.0;
  }
};

// Codes keep their order and their duplicates, so comparing the result with a whole vector also
// proves that nothing else was recorded.
std::vector<int> Codes(const TWarnList& List) {
  std::vector<int> codes;
  for (const TWarnErrorValue& record : List)
    codes.push_back(record.Code);
  return codes;
}

// The first record of that code; the test fails when there is none.
TWarnErrorValue Find(const TWarnList& List, int Code) {
  for (const TWarnErrorValue& record : List)
    if (record.Code == Code)
      return record;
  // ADD_FAILURE marks the test as failed but does not stop it, so an empty record has to be
  // returned for the caller to go on with.
  ADD_FAILURE() << "no record of code " << Code;
  return {};
}

// HasWarning tells whether a code is present; counting also catches a warning that was recorded
// twice.
int CountOf(const TWarnList& List, int Code) {
  int count = 0;
  for (const TWarnErrorValue& record : List)
    count += record.Code == Code ? 1 : 0;
  return count;
}

// Keeps the registry as the test program's main filled it.
struct TRegistryRestorer {
  // The work is done in the destructor so that it also happens when an ASSERT returns early or an
  // exception ends the test. Without it, tests that run later would find an empty registry.
  // Emptying first gives the same starting point whatever the test left behind.
  ~TRegistryRestorer() {
    UnregisterLineComponentClasses();
    RegisterModelLineComponentClasses();
  }
};

// Lines owns the lines and through them their elements, while Elements holds plain pointers into
// the line filled last. Those pointers stay valid because Lines is not emptied before the test
// ends.
class Line : public test::TWithRefrigerationSystem {
protected:
  // Elements with the given drops, in flow order, owned by the line; Elements[i] stays usable.
  void Fill(TLine& ALine, std::initializer_list<double> Drops) {
    for (double drop : Drops) {
      auto element = std::make_unique<TTestElement>();
      element->Drop = drop;
      // The pointer has to be taken before the move, since afterwards the unique_ptr is empty and
      // the line owns the element.
      Elements.push_back(element.get());
      ALine.Add(std::move(element));
    }
  }
  // A line of that type on System with elements of the given drops; it lives as long as the test.
  TLine& LineOf(TRefrigerationSystem& System, TLineType LineType, std::initializer_list<double> Drops) {
    // Clearing makes Elements[0] the first element of the new line again. Earlier lines stay alive
    // in Lines, though their elements can no longer be reached by index. Passing no drops gives a
    // line that already has its system, so a test can ask for its budget and then Fill it to
    // match.
    Elements.clear();
    Lines.push_back(std::make_unique<TLine>(LineType));
    TLine& line = *Lines.back();
    line.SetRefSystem(&System);
    Fill(line, Drops);
    return line;
  }
  std::vector<TTestElement*> Elements;
  std::vector<std::unique_ptr<TLine>> Lines;
};

// ---- the registry ----

TEST(LineComponentRegistry, HoldsTheModelsClassesUnderTheirNames) {
  // A class name can be listed without a class registered for it: there are 27 names here against
  // the five registered classes below.
  ASSERT_EQ(LineComponentClassNames().size(), 27u);
  EXPECT_EQ(RegisteredLineComponentClassNames(),
            (std::vector<std::string>{"TLineComponent", "TPipe", "TFitting", "TBend", "TReducer"}));
  for (const std::string& name : RegisteredLineComponentClassNames()) {
    std::unique_ptr<TLineComponent> component = CreateLineComponent(name);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->ClassName(), name);
  }
  // Class names are what files hold: no other spelling finds a class.
  EXPECT_EQ(CreateLineComponent("tpipe"), nullptr);
  // A name that is not registered gives a null pointer and no exception, so a caller has to test
  // the result.
  EXPECT_EQ(CreateLineComponent("TValve"), nullptr);
}

TEST(LineComponentRegistry, TakesOnlyTheClassesLinesStore) {
  TRegistryRestorer restore;
  UnregisterLineComponentClasses();
  EXPECT_TRUE(RegisteredLineComponentClassNames().empty());
  EXPECT_EQ(CreateLineComponent("TPipe"), nullptr);
  // The registry refuses a class whose name is not among those a line may store, and TTestElement
  // is such a class.
  EXPECT_THROW(RegisterLineComponentClass<TTestElement>(), EFrostplannerError);
  RegisterModelLineComponentClasses();
  // Registering a second time on purpose: the count below must remain 5 and not become 10.
  RegisterModelLineComponentClasses();
  EXPECT_EQ(RegisteredLineComponentClassNames().size(), 5u);
}

// ---- the list ----

TEST(LineList, ComponentIdentifiersCountOnOverTheLifeOfTheLine) {
  TLine line(LT::ltSuctionLine);
  auto first = std::make_unique<TPipe>();
  TPipe* pipe = first.get();
  EXPECT_EQ(line.Add(std::move(first)), 0);
  TBend referenced;
  // Inserting by reference leaves the ownership with the caller. Identifiers follow the order of
  // arrival and not the position: after the next line the order is bend 1, pipe 0, reducer 2.
  EXPECT_EQ(line.Insert(0, referenced), 1);
  EXPECT_EQ(line.Add(std::make_unique<TReducer>()), 2);
  EXPECT_EQ(&line.Items(0), &referenced);
  EXPECT_EQ(line.IndexOfComponent(0), 1);
  EXPECT_EQ(line.IndexOfComponent(7), -1);
  // The line holds three components, so index 4 lies beyond the end for inserting and index 3 lies
  // beyond it for reading. Both raise, whereas an unknown identifier just gives -1 above.
  EXPECT_THROW(line.Insert(4, std::make_unique<TPipe>()), EListError);
  EXPECT_THROW(line.Items(3), EListError);

  // Deleting hands an owned component over and leaves a referenced one to its owner.
  std::unique_ptr<TLineComponent> taken = line.Delete(0);
  // Delete goes by identifier, not by index: 0 names the pipe, which the inserted bend had pushed
  // to index 1. An index would have returned the bend.
  EXPECT_EQ(taken.get(), pipe);
  EXPECT_EQ(line.Delete(1), nullptr);
  EXPECT_EQ(line.Count(), 1);
  // Identifier 1 went with the bend. One component is still in the line, so the exception comes
  // from the missing identifier and not from an empty list.
  EXPECT_THROW(line.Delete(1), EListError);

  // A new line type empties the line; identifiers go on counting.
  line.SetLineType(LT::ltDischargeLine);
  EXPECT_TRUE(line.Empty());
  // Identifiers 0 to 2 have been given out, so the next one is 3 even though the line is empty and
  // the same pipe comes back. An old identifier can thus not point to another component later.
  EXPECT_EQ(line.Add(std::move(taken)), 3);
  EXPECT_EQ(pipe->CompID(), 3);
}

TEST(LineList, AssignCopiesEveryComponentWithNewIdentifiers) {
  TLine source(LT::ltLiquidLine);
  auto pipe = std::make_unique<TPipe>();
  pipe->SetLength(12.5);
  pipe->SetID(26.0);
  source.Add(std::move(pipe));
  source.Add(std::make_unique<TBend>());

  TLine copy(LT::ltSuctionLine);
  // This pipe uses up identifier 0 and must be gone after Assign. The two copies therefore get 1
  // and 2, which shows that the target goes on with its own count and does not take over the
  // source's 0 and 1.
  copy.Add(std::make_unique<TPipe>());
  copy.Assign(source);
  EXPECT_EQ(copy.LineType(), LT::ltLiquidLine);
  ASSERT_EQ(copy.Count(), 2);
  // Different addresses prove that the components were cloned, so changing or deleting one in the
  // copy cannot reach the source.
  EXPECT_NE(&copy.Items(0), &source.Items(0));
  EXPECT_EQ(copy.Items(0).ClassName(), "TPipe");
  EXPECT_EQ(copy.Items(1).ClassName(), "TBend");
  EXPECT_EQ(dynamic_cast<TPipe&>(copy.Items(0)).Length(), 12.5);
  EXPECT_EQ(copy.Items(0).ID_1(), 26.0);
  EXPECT_EQ(copy.Items(0).CompID(), 1);
  EXPECT_EQ(copy.Items(1).CompID(), 2);
}

// ---- storage ----

TEST(LineStorage, ALineReopensWithItsClassesAndData) {
  TLine line(LT::ltWetReturnLine);
  auto pipe = std::make_unique<TPipe>();
  pipe->SetLength(7.25);
  pipe->SetID(53.1);
  pipe->SetAngle(90.0);
  line.Add(std::move(pipe));
  auto bend = std::make_unique<TBend>();
  bend->SetAngle(TBendAngle::ba45deg);
  bend->SetNumFittings(3);
  line.Add(std::move(bend));
  auto reducer = std::make_unique<TReducer>();
  reducer->SetID_1(53.1);
  reducer->SetID_2(40.9);
  line.Add(std::move(reducer));

  TDataStorage storage(false, "2.0");
  line.SaveToStorage(storage, "Selection", "Wet_");
  auto reopened = test::Reopened(storage);
  // Starting from ltNone shows that the line type comes out of the storage and is not just the one
  // the line already had.
  TLine loaded(LT::ltNone);
  loaded.LoadFromStorage(*reopened, "Selection", "Wet_");
  EXPECT_EQ(reopened->LoadErrors().Count(), 0);
  EXPECT_EQ(loaded.LineType(), LT::ltWetReturnLine);
  ASSERT_EQ(loaded.Count(), 3);
  const auto& loadedPipe = dynamic_cast<const TPipe&>(loaded.Items(0));
  EXPECT_EQ(loadedPipe.Length(), 7.25);
  // The comparison is exact on purpose: 53.1 has no exact binary form, so it only holds when
  // storing and reading keep the full precision of the double.
  EXPECT_EQ(loadedPipe.ID_1(), 53.1);
  EXPECT_EQ(loadedPipe.Angle(), 90.0);
  const auto& loadedBend = dynamic_cast<const TBend&>(loaded.Items(1));
  EXPECT_EQ(loadedBend.Angle(), TBendAngle::ba45deg);
  EXPECT_EQ(loadedBend.NumFittings(), 3);
  EXPECT_EQ(loaded.Items(2).ClassName(), "TReducer");
  EXPECT_EQ(loaded.Items(2).ID_2(), 40.9);
}

TEST(LineStorage, AnUnknownClassIsLoggedAndTheOthersLoad) {
  TDataStorage storage(false, "2.0");
  TLine line(LT::ltSuctionLine);
  line.Add(std::make_unique<TPipe>());
  line.Add(std::make_unique<TBend>());
  line.Add(std::make_unique<TPipe>());
  line.SaveToStorage(storage, "S", "L_");
  // Keys are put together from the prefix, the field and the component's index, so this replaces
  // the class name of the middle component, the bend.
  storage.WriteString("S", "L_ClassName_1", "TMysteryValve");

  TLine loaded(LT::ltNone);
  // This reducer must disappear, because loading replaces what the line held and does not add to
  // it.
  loaded.Add(std::make_unique<TReducer>());
  loaded.LoadFromStorage(storage, "S", "L_");
  ASSERT_EQ(storage.LoadErrors().Count(), 1);
  EXPECT_EQ(storage.LoadErrors()[0], "TLine.LoadFromStorage - Key not found \"TMysteryValve\" in LineComponentDictionary");
  // The unknown component leaves no gap: the pipe stored at index 2 ends up at index 1.
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Items(0).ClassName(), "TPipe");
  EXPECT_EQ(loaded.Items(1).ClassName(), "TPipe");
}

TEST(LineStorage, MissingKeysAndADamagedCount) {
  struct TCase {
    const char* Why;
    std::int32_t Count;  // written over the saved count; 0 leaves it
    int Loaded;
  };
  const TCase cases[] = {
      {"the saved count", 0, 2},
      {"a negative count loads nothing", -4, 0},
      {"a count above every stored value is cut to what is there", 2000000000, 2},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TDataStorage storage(false, "2.0");
    TLine line(LT::ltSuctionLine);
    line.Add(std::make_unique<TPipe>());
    line.Add(std::make_unique<TBend>());
    line.SaveToStorage(storage, "S", "L_");
    if (k.Count != 0)
      storage.WriteInteger("S", "L_Count_", k.Count);
    TLine loaded(LT::ltNone);
    loaded.LoadFromStorage(storage, "S", "L_");
    EXPECT_EQ(loaded.Count(), k.Loaded);
    EXPECT_EQ(loaded.LineType(), LT::ltSuctionLine);
    // Only the count that is too large is reported, with its key and its value in the text. A
    // negative count loads nothing and logs nothing, and in both cases the stored line type still
    // takes effect.
    if (k.Count > 0) {
      ASSERT_GT(storage.LoadErrors().Count(), 0);
      EXPECT_NE(storage.LoadErrors()[0].find("L_Count_ 2000000000"), std::string::npos);
    } else {
      EXPECT_EQ(storage.LoadErrors().Count(), 0);
    }
  }
  // With no keys at all, the line type falls back to ltDischargeLine. The line was made as
  // ltSuctionLine so that keeping its old type would be noticed.
  TDataStorage empty(false, "2.0");
  TLine loaded(LT::ltSuctionLine);
  loaded.LoadFromStorage(empty, "S", "L_");
  EXPECT_EQ(loaded.LineType(), LT::ltDischargeLine);
  EXPECT_TRUE(loaded.Empty());
}

// ---- the march ----

TEST_F(Line, AnEmptyLineIsAnErrorWithoutWarnings) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  TLine line(LT::ltLiquidLine);
  line.SetRefSystem(system.get());
  line.CalcLine();
  // An empty line is reported in its own error list and does not raise. The cycle is calculated
  // all the same, and the pressures read as 0.
  EXPECT_EQ(Codes(line.ErrValue()), std::vector<int>{ErrorLineEmpty});
  EXPECT_EQ(line.ErrValue()[0].Value, UndefinedValue);
  EXPECT_TRUE(line.WarnValue().Empty());
  EXPECT_TRUE(line.CycleCalculated());
  EXPECT_EQ(line.DP_line(), 0.0);
  EXPECT_EQ(line.P_in(), 0.0);
}

TEST_F(Line, ALineWithoutRefrigerationSystemRaises) {
  TLine line(LT::ltSuctionLine);
  // A missing system, unlike an empty line, is a misuse by the caller and raises from both entry
  // points.
  EXPECT_THROW(line.CalcCycle(true), EFrostplannerError);
  EXPECT_THROW(line.CalcLine(), EFrostplannerError);
}

TEST_F(Line, ALiquidLineWithoutExpansionDeviceIsMarchedAsLiquidThroughout) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  TLine& line = LineOf(*system, LT::ltLiquidLine, {0.05, 0.02, 0.03});
  line.CalcLine();
  EXPECT_EQ(Codes(line.WarnValue()), std::vector<int>{WarningNoExpansionDevice});
  for (TTestElement* element : Elements) {
    EXPECT_EQ(element->LineType(), LT::ltIntSinglePhaseLiquidLine);
    EXPECT_EQ(element->CalcIdx(), InletSide);
  }
  // The first element takes its state from the cycle through CalculationStart; later ones take it
  // from the outlet of the element before, here identifier 1. After that the steps are the same:
  // calculate the outlet pressure, then update the properties.
  EXPECT_EQ(Elements[0]->Calls,
            (std::vector<std::string>{"CalculationStart ltIntSinglePhaseLiquidLine", "CalcPout", "Update"}));
  EXPECT_EQ(Elements[2]->Calls, (std::vector<std::string>{"InletFrom 1", "CalcPout", "Update"}));
  EXPECT_NEAR(line.DP_line(), 0.10, 1e-12);
  // The cycle gives its pressures in pascal and the line in bar, hence the division by 1e5 here
  // and in the tests below.
  EXPECT_EQ(line.P_in(), system->P(LineTypePoints(LT::ltIntSinglePhaseLiquidLine).Inlet) / 1e5);
}

TEST_F(Line, TwoExpansionDevicesWarnAndTheLaterOneIsTheDevice) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  TLine& line = LineOf(*system, LT::ltLiquidLine, {0.05, 0.02, 0.03, 0.01});
  Elements[1]->Device = true;
  Elements[2]->Device = true;
  line.CalcLine();
  EXPECT_EQ(Codes(line.WarnValue()), std::vector<int>{WarningSeveralExpansionDevices});
  // The earlier device is treated like any other part of the liquid line: it is marched forward
  // with CalcPout and not rated.
  EXPECT_EQ(Elements[1]->LineType(), LT::ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(Elements[1]->Calls, (std::vector<std::string>{"InletFrom 0", "CalcPout", "Update"}));
  EXPECT_EQ(Elements[2]->LineType(), LT::ltLiquidLine);
  EXPECT_EQ(Elements[2]->Calls.front(), "SetQe_wanted");
}

// Where the device sits decides which parts are marched, and in which direction: before it
// forward from the cycle's liquid, after it backward from the evaporator inlet.
TEST_F(Line, TheDeviceSplitsTheLineWhereverItSits) {
  // DeviceCalls is the complete log expected of the device. The wanted capacity comes before the
  // set-up, and the neighbours' states come before the rating. For device 2 of 4 these are
  // InletFrom 1 and OutletFrom 3; a device at an end of the line has no neighbour there, so that
  // entry is missing.
  struct TCase {
    int Count;
    int Device;
    std::vector<std::string> DeviceCalls;
  };
  const TCase cases[] = {
      {1, 0, {"SetQe_wanted", "CalculationStart ltLiquidLine", "CalculationInit", "CalcCap",
              "CheckInlet ltLiquidLine", "Update"}},
      {4, 0, {"SetQe_wanted", "CalculationStart ltLiquidLine", "OutletFrom 1", "CalculationInit", "CalcCap",
              "CheckInlet ltLiquidLine", "Update"}},
      {4, 2, {"SetQe_wanted", "CalculationStart ltLiquidLine", "InletFrom 1", "OutletFrom 3", "CalculationInit",
              "CalcCap", "CheckInlet ltLiquidLine", "Update"}},
      {4, 3, {"SetQe_wanted", "CalculationStart ltLiquidLine", "InletFrom 2", "CalculationInit", "CalcCap",
              "CheckInlet ltLiquidLine", "Update"}},
  };
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  for (const TCase& k : cases) {
    SCOPED_TRACE("device " + std::to_string(k.Device) + " of " + std::to_string(k.Count));
    TLine& line = LineOf(*system, LT::ltLiquidLine, {});
    // Drops of 0.02, 0.03, 0.04 and 0.05 bar differ by position, so an element calculated with a
    // neighbour's drop would break the continuity check below.
    for (int i = 0; i < k.Count; ++i)
      Fill(line, {0.02 + 0.01 * i});
    TTestElement& device = *Elements[static_cast<std::size_t>(k.Device)];
    device.Device = true;
    line.CalcLine();
    EXPECT_TRUE(line.WarnValue().Empty());
    EXPECT_EQ(device.Calls, k.DeviceCalls);
    EXPECT_EQ(device.QeWanted, system->Qe());
    for (int i = 0; i < k.Count; ++i) {
      const TTestElement& element = *Elements[static_cast<std::size_t>(i)];
      if (i < k.Device) {
        EXPECT_EQ(element.LineType(), LT::ltIntSinglePhaseLiquidLine);
        EXPECT_EQ(element.CalcIdx(), InletSide);
      } else if (i > k.Device) {
        EXPECT_EQ(element.LineType(), LT::ltIntTwoPhaseLine);
        EXPECT_EQ(element.CalcIdx(), OutletSide);
        // The density function is set for the elements behind the device, and the call to
        // GetDensity further down needs it.
        ASSERT_TRUE(element.OnGetDensity());
      }
      // The line is one continuous path from the condenser's liquid to the evaporator inlet.
      if (i + 1 < k.Count) {
        EXPECT_EQ(element.P(OutletSide), Elements[static_cast<std::size_t>(i) + 1]->P(InletSide)) << i;
      }
    }
    // With the device in first place nothing is marched forward, so the inlet pressure is not
    // compared. The condition further down leaves out the outlet in the same way when the device
    // is last.
    if (k.Device > 0) {
      EXPECT_EQ(line.P_in(), system->P(LineTypePoints(LT::ltIntSinglePhaseLiquidLine).Inlet) / 1e5);
    }
    if (k.Device < k.Count - 1) {
      EXPECT_EQ(line.P_out(), system->P(LineTypePoints(LT::ltIntTwoPhaseLine).Inlet) / 1e5);
      // The parts after the device see the density at the inlet pressure they try, along the
      // enthalpy of the line's outlet.
      TTestElement& after = *Elements.back();
      EXPECT_EQ(line.H2(), after.H(OutletSide));
      const double p1 = after.P(OutletSide) + 0.3;
      EXPECT_EQ(after.GetDensity(p1), system->OperatingConditions().Refrig().RhoPH(p1 * 1e5, line.H2()));
    }
  }
}

TEST_F(Line, TheDeviceIsRatedAsItsPositionAsks) {
  struct TCase {
    ST SystemType;
    LT LineType;
    const char* Rating;
  };
  const TCase cases[] = {
      {ST::stDry, LT::ltLiquidLine, "CalcCap"},
      {ST::stDry, LT::ltHotgasBypassLine, "CalcMdot"},
      {ST::stPumpDefrost, LT::ltCommonHGDefrostLine, "CalcMdot"},
      {ST::stPumpDefrost, LT::ltHGDefrostDrainLine, "CalcCap mass flow"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(EnumName(k.LineType));
    auto system = NewSystem("R717", k.SystemType, -30.0, 35.0, k.LineType);
    // Applied to all four cases, though it changes the expected capacity of the bypass line alone,
    // which is rated for Qe less the part-load capacity QePL.
    system->OperatingConditions().OneStage().HotGasByPass = true;
    system->OperatingConditions().OneStage().CapacityPct = 40.0;
    TLine& line = LineOf(*system, k.LineType, {0.02, 0.01, 0.02});
    Elements[1]->Device = true;
    line.CalcLine();
    // Index 5 is the rating call. Before it come SetQe_wanted, CalculationStart, InletFrom 0,
    // OutletFrom 2 and CalculationInit, since the device sits in the middle with a neighbour on
    // both sides.
    EXPECT_EQ(Elements[1]->Calls[5], k.Rating);
    EXPECT_EQ(Elements[1]->LineType(), k.LineType);
    const double capacity = k.LineType == LT::ltHotgasBypassLine ? system->Qe() - system->QePL() : system->Qe();
    EXPECT_EQ(Elements[1]->QeWanted, capacity);
    if (std::string(k.Rating) == "CalcMdot") {
      // The factor 3600 turns the cycle's flow per second into the flow per hour that CalcMdot is
      // given.
      EXPECT_EQ(Elements[1]->MassFlowWanted, system->MdotLine() * 3600.0);
    }
  }
}

TEST_F(Line, TheSaturationDropBeforeAMultiFunctionDeviceIsHeldAgainstThePreference) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  for (bool multiFunction : {false, true}) {
    SCOPED_TRACE(multiFunction ? "multi-function device" : "plain device");
    // 1.2 bar of liquid-line drop lowers the bubble temperature by some 4.5 K at 40 degC.
    TLine& line = LineOf(*system, LT::ltLiquidLine, {1.2, 0.0});
    Elements[1]->Device = true;
    Elements[1]->SetMultiFunction(multiFunction);
    line.CalcLine();
    // Measured from the line's inlet to the device's inlet, so the device's own drop does not
    // count.
    const double expected = Elements[0]->TBub(InletSide) - Elements[1]->TBub(InletSide);
    EXPECT_GT(expected, 1.0);
    // The figure is worked out for both kinds of device; being multi-function decides only whether
    // the warning is given.
    EXPECT_EQ(line.DTsat_ExpValveIn(), expected);
    EXPECT_EQ(Elements[1]->WarnValue().HasWarning(WarningSatDropBeforeExpansion), multiFunction);
    if (multiFunction) {
      EXPECT_EQ(Find(Elements[1]->WarnValue(), WarningSatDropBeforeExpansion).Value, expected);
      EXPECT_EQ(Find(Elements[1]->WarnValue(), WarningSatDropBeforeExpansion).Limit, 1.0);
    }
  }
}

TEST_F(Line, FlashGasInALiquidLineIsWarnedAtTheNextInlet) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  TLine line(LT::ltLiquidLine);
  line.SetRefSystem(system.get());
  // 3 bar is more than the 3 K of subcooling hold at 40 degC: the liquid flashes.
  Fill(line, {3.0, 0.01, 0.01});
  line.CalcLine();
  // The liquid flashes inside this element, but it enters subcooled, and the check looks at the
  // inlet state.
  EXPECT_FALSE(Elements[0]->WarnValue().HasWarning(WarningTwoPhaseInLiquidLine));
  EXPECT_TRUE(Elements[1]->WarnValue().HasWarning(WarningTwoPhaseInLiquidLine));
  EXPECT_TRUE(Elements[2]->WarnValue().HasWarning(WarningTwoPhaseInLiquidLine));
}

TEST_F(Line, EndIdxEndsAForwardMarch) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01, 0.01, 0.01, 0.01});
  // The end index is included: element 1 is still calculated and element 2 is not. An index beyond
  // the last element, such as 9 below, simply means the whole line.
  line.CalcLine(1);
  EXPECT_FALSE(Elements[1]->Calls.empty());
  EXPECT_TRUE(Elements[2]->Calls.empty());
  EXPECT_TRUE(Elements[3]->Calls.empty());
  line.CalcLine(9);
  EXPECT_FALSE(Elements[3]->Calls.empty());
}

TEST_F(Line, SuspendedCalculationMarchesNothing) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01});
  line.SetDontCalculate();
  line.CalcLine();
  EXPECT_TRUE(Elements[0]->Calls.empty());
  // Lifting the suspension also calculates the line at once, with no further CalcLine: the three
  // calls are the set-up, the pressure step and the update of the one element.
  line.DoCalculate();
  EXPECT_FALSE(line.DontCalculate());
  EXPECT_EQ(Elements[0]->Calls.size(), 3u);
}

// ---- faults ----

TEST_F(Line, AFaultInAStepIsAnErrorOfThatComponentAndEndsItsMarch) {
  using TFault = TTestElement::TFault;
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  for (TFault fault : {TFault::DivideByZero, TFault::Throw}) {
    SCOPED_TRACE(fault == TFault::Throw ? "exception" : "division by zero");
    TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01, 0.01, 0.01});
    Elements[1]->Fault = fault;
    // Flags are sticky and may be left from earlier work. Clearing them first ties the check below
    // to this one CalcLine, which has to clean up the flags that its components raise.
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NO_THROW(line.CalcLine());
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
    EXPECT_TRUE(Elements[0]->ErrValue().Empty());
    EXPECT_EQ(Codes(Elements[1]->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
    EXPECT_EQ(Elements[1]->ErrValue()[0].Value, UndefinedValue);
    // The division by zero makes CalcPout write minus infinity at the outlet. The line must not
    // leave that value behind, because later figures are computed from these pressures.
    for (int side : {InletSide, OutletSide})
      EXPECT_TRUE(std::isfinite(Elements[1]->P(side)));
    // The next component would start from a lost state: it is not calculated.
    EXPECT_TRUE(Elements[2]->Calls.empty());
    EXPECT_EQ(line.CompErrCnt(), 1);
  }
}

// A march that stops leaves the components behind the fault as a reopened line has them, not with
// the figures of the march before: the grid would show those as the line's.
TEST_F(Line, TheComponentsAMarchDidNotReachKeepNoFiguresOfAnEarlierOne) {
  // Device is -1 when the line has none. Unreached depends on the direction: behind a device at 0
  // the march runs 3, 2, 1, so a fault in 2 leaves 1 untouched and a failed set-up of 3 leaves
  // both 1 and 2.
  struct TCase {
    std::string Way;
    TLineType LineType;
    int Device;
    int Faulty;
    bool FailStart;
    std::vector<int> Unreached;
  };
  const std::vector<TCase> cases{
      {"forward, a fault in a step", LT::ltSuctionLine, -1, 1, false, {2, 3}},
      {"forward, a component that cannot be set up", LT::ltSuctionLine, -1, 0, true, {1, 2, 3}},
      {"backward after the device, a fault in a step", LT::ltLiquidLine, 0, 2, false, {1}},
      {"backward after the device, a component that cannot be set up", LT::ltLiquidLine, 0, 3, true, {1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Way);
    auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, c.LineType);
    TLine& line = LineOf(*system, c.LineType, {0.01, 0.02, 0.03, 0.04});
    if (c.Device >= 0)
      Elements[static_cast<std::size_t>(c.Device)]->Device = true;
    // A first run without faults gives the elements figures that could wrongly survive. The ASSERT
    // below makes sure they are there, for instance a drop of 0.02 bar in element 1 and 0.04 bar
    // in element 3.
    line.CalcLine();
    for (const int i : c.Unreached) {
      ASSERT_NEAR(Elements[static_cast<std::size_t>(i)]->PressureDrop(), 0.01 * (i + 1), 1e-9) << "element " << i;
      // What a rating of another point found wrong with the element (a curve sweep's last point).
      Elements[static_cast<std::size_t>(i)]->ErrValue().Add(ErrorPressureDropTooLarge, 1.0, 0.5);
      Elements[static_cast<std::size_t>(i)]->WarnValue().Add(WarningTwoPhaseInLiquidLine, 0.0, 0.0);
    }
    TTestElement& faulty = *Elements[static_cast<std::size_t>(c.Faulty)];
    if (c.FailStart)
      faulty.FailStart = true;
    else
      faulty.Fault = TTestElement::TFault::Throw;
    line.CalcLine();
    EXPECT_FALSE(faulty.ErrValue().Empty());
    // An element that has not been in a line serves as the yardstick, so the test does not depend
    // on which values stand for an uncalculated state.
    TTestElement never;
    for (const int i : c.Unreached) {
      TTestElement& element = *Elements[static_cast<std::size_t>(i)];
      EXPECT_TRUE(element.ErrValue().Empty()) << "element " << i;
      EXPECT_TRUE(element.WarnValue().Empty()) << "element " << i;
      EXPECT_FALSE(element.HasFigures()) << "element " << i;
      for (const int side : {InletSide, OutletSide}) {
        EXPECT_EQ(element.P(side), never.P(side)) << "element " << i << ", side " << side;
        EXPECT_EQ(element.H(side), never.H(side)) << "element " << i << ", side " << side;
      }
      EXPECT_EQ(element.Velocity_1(), never.Velocity_1()) << "element " << i;
      EXPECT_EQ(element.Velocity_2(), never.Velocity_2()) << "element " << i;
    }
  }
}

TEST_F(Line, AComponentThatCannotBeSetUpIsAnErrorAndNothingIsMarched) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01, 0.01});
  Elements[0]->FailStart = true;
  line.CalcLine();
  EXPECT_EQ(Codes(Elements[0]->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
  // A single entry means that no pressure step followed the failed set-up.
  EXPECT_EQ(Elements[0]->Calls, std::vector<std::string>{"CalculationStart ltSuctionLine"});
  EXPECT_TRUE(Elements[1]->Calls.empty());
}

TEST_F(Line, ACycleThatRaisesLeavesTheCycleUncalculated) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01});
  ASSERT_TRUE(line.CalcCycle(true));
  EXPECT_TRUE(line.CycleCalculated());
  // A capacity of 0 with hot-gas bypass on makes the next cycle calculation raise. Unlike the
  // fault of a component, which is recorded in its error list, a fault of the cycle goes through
  // to the caller.
  system->OperatingConditions().OneStage().HotGasByPass = true;
  system->OperatingConditions().OneStage().CapacityPct = 0.0;
  EXPECT_THROW(line.CalcCycle(true), EMathError);
  EXPECT_FALSE(line.CycleCalculated());
  // The next march computes the cycle again instead of marching on a lost one.
  EXPECT_THROW(line.CalcLine(), EMathError);
  EXPECT_TRUE(Elements[0]->Calls.empty());
}

// ---- the budget ----

// A drop counts as over the budget only beyond 1e-5 bar: exactly that much is still within it.
TEST_F(Line, ADropExactly1e5BarOverTheBudgetIsWithinIt) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltDischargeLine);
  struct TCase {
    const char* Why;
    bool Over;
  };
  for (const TCase& k : {TCase{"exactly the tolerance over", false}, TCase{"the next number above", true}}) {
    SCOPED_TRACE(k.Why);
    TLine& line = LineOf(*system, LT::ltDischargeLine, {});
    const double budget = line.MaxPressureDrop();
    double drop = budget + PressureBudgetTolerance;
    if (k.Over)
      drop = std::nextafter(drop, 1e9);
    Fill(line, {drop});
    line.CalcLine();
    // The drop comes back as a difference of two pressures, which could round it. If it did, the
    // case might land on the other side of the limit, so the test stops here unless the value is
    // exact.
    ASSERT_EQ(Elements[0]->PressureDrop(), drop);
    const TWarnList& warnings = Elements[0]->WarnValue();
    // With one element the running drop and the drop of the whole line are the same, so both
    // warnings have to change at the same point, on the element and on the line. Their values are
    // in pascal, hence the factor 1e5 below.
    EXPECT_EQ(warnings.HasWarning(WarningRunningDropOverBudget), k.Over);
    EXPECT_EQ(warnings.HasWarning(WarningPressureDropOverBudget), k.Over);
    EXPECT_EQ(line.WarnValue().HasWarning(WarningPressureDropOverBudget), k.Over);
    if (k.Over) {
      EXPECT_EQ(Find(warnings, WarningRunningDropOverBudget).Value, drop * 1e5);
      EXPECT_EQ(Find(warnings, WarningRunningDropOverBudget).Limit, budget * 1e5);
    }
  }
}

TEST_F(Line, TheBudgetOfEachLineType) {
  auto dry = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  auto pump = NewSystem("R717", ST::stPump, -30.0, 35.0, LT::ltLiquidFeedLine);
  const TOperatingConditions& c = dry->OperatingConditions();
  struct TCase {
    TRefrigerationSystem* System;
    LT LineType;
    double Pressure;     // bar
    double Temperature;  // K
  };
  // A suction line may lose the whole evaporating pressure, while discharge and liquid lines have
  // the difference between condensing and evaporating pressure: 10 bar and 2 bar would leave 8
  // bar. A temperature of -1 means the line type has no temperature budget, and a line without a
  // type has a pressure budget of 0.
  const TCase cases[] = {
      {dry.get(), LT::ltSuctionLine, c.EvapOpCond().Pe() / 1e5, -1.0},
      {dry.get(), LT::ltDischargeLine, (c.CondOpCond().Pc() - c.EvapOpCond().Pe()) / 1e5, -1.0},
      {dry.get(), LT::ltLiquidLine, (c.CondOpCond().Pc() - c.EvapOpCond().Pe()) / 1e5,
       dry->TBub_c() - dry->TBub_e()},
      {pump.get(), LT::ltLiquidFeedLine, (pump->P(11) - pump->P(10)) / 1e5, pump->T(13) - pump->T(9)},
      {dry.get(), LT::ltNone, 0.0, -1.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(EnumName(k.LineType));
    TLine line(k.LineType);
    line.SetRefSystem(k.System);
    EXPECT_EQ(line.MaxPressureDrop(), k.Pressure);
    EXPECT_EQ(line.MaxSatTempDrop(), k.Temperature);
  }
}

// The available saturation-temperature drop is measured as the line's own drop is: a liquid line
// of a blend condensing at 40 degC bubble point and evaporating at -10 degC dew point that
// spends its whole pressure budget spends its whole temperature budget, not 0.6 K (R404A) or
// 6 K (R448A) more, and a pure refrigerant's budget stays Tc - Te.
TEST_F(Line, ALiquidLineSpendingItsPressureBudgetSpendsItsTemperatureBudget) {
  for (const char* refrigerant : {"R134a", "R404A", "R448A"}) {
    SCOPED_TRACE(refrigerant);
    auto system = NewSystem(refrigerant, ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
    TOperatingConditions& c = system->OperatingConditions();
    c.CondOpCond().SetTcReference(TTcReference::tcrBub);
    c.CondOpCond().SetTc(test::ZeroCelsius + 40.0);
    // The cycle has to be calculated again by hand, because the budget is read below before
    // CalcLine runs and would otherwise belong to the old condensing reference.
    ASSERT_TRUE(system->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0));
    TLine& line = LineOf(*system, LT::ltLiquidLine, {});
    Fill(line, {line.MaxPressureDrop()});
    line.CalcLine();
    EXPECT_NEAR(line.DTsat_line(), line.MaxSatTempDrop(), 0.05);
    // For a pure refrigerant the budget is 40 - (-10) = 50 K. For a blend the bubble point at the
    // evaporating pressure lies below the dew point of -10 degC, so the difference comes out
    // larger.
    if (std::string(refrigerant) == "R134a")
      EXPECT_NEAR(line.MaxSatTempDrop(), 50.0, 0.01);
    else
      EXPECT_GT(line.MaxSatTempDrop(), 50.0) << "the glide at the evaporating pressure counts";
  }
}

TEST_F(Line, APressureGainWithoutErrorsWidensTheBudget) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltDischargeLine);
  TLine line(LT::ltDischargeLine);
  line.SetRefSystem(system.get());
  const double budget = line.MaxPressureDrop();
  // A gain of 0.2 bar, then drops that lose 0.1 bar more than the plain budget.
  Fill(line, {-0.2, (budget + 0.3) / 2.0, (budget + 0.3) / 2.0});
  line.CalcLine();
  // With a budget B the line loses -0.2 + (B + 0.3) = B + 0.1 bar. That is over B but within B +
  // 0.2, the budget widened by the gain, so neither the line nor the last element warns.
  EXPECT_TRUE(line.WarnValue().Empty());
  EXPECT_NEAR(line.DP_line(), budget + 0.1, 1e-12);
  EXPECT_TRUE(Elements[2]->WarnValue().Empty());
  // With an error of its own the gain counts for nothing.
  Elements[0]->Fault = TTestElement::TFault::Throw;
  line.CalcLine();
  EXPECT_FALSE(Elements[0]->ErrValue().Empty());
  ASSERT_TRUE(line.WarnValue().HasWarning(WarningPressureDropOverBudget));
  // The limit in the warning is the plain budget again and not the one widened by 0.2 bar.
  EXPECT_EQ(Find(line.WarnValue(), WarningPressureDropOverBudget).Limit, budget * 1e5);
}

TEST_F(Line, VelocityAboveTheMaximumIsWarnedWhereTheLimitApplies) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TScopedSetting maximum(ModelSettings().MaximumVelocity, 5.0);
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.01, 0.01});
  // 16 mm of bore carry the suction gas of 10 kW at some 20 m/s.
  for (TTestElement* element : Elements)
    element->SetID_1(16.0);
  Elements[1]->VelocityLimit = false;
  line.CalcLine();
  // One warning per element, carrying Velocity_2 as its value.
  ASSERT_EQ(CountOf(Elements[0]->WarnValue(), WarningVelocityTooHigh), 1);
  EXPECT_EQ(Find(Elements[0]->WarnValue(), WarningVelocityTooHigh).Value, Elements[0]->Velocity_2());
  EXPECT_EQ(Find(Elements[0]->WarnValue(), WarningVelocityTooHigh).Limit, 5.0);
  // This element has the same bore and the same flow, so its switched-off velocity limit is what
  // keeps the warning away.
  EXPECT_FALSE(Elements[1]->WarnValue().HasWarning(WarningVelocityTooHigh));
}

TEST_F(Line, AFloodedLineThatLosesMoreThanThePumpGivesWarns) {
  auto system = NewSystem("R717", ST::stPump, -30.0, 35.0, LT::ltLiquidFeedLine);
  system->OperatingConditions().FloodedOpCond().DP_pump = 50000.0;
  for (double dropBar : {0.3, 0.7}) {
    TLine& line = LineOf(*system, LT::ltLiquidFeedLine, {dropBar});
    line.CalcLine();
    // Read after CalcLine, so that the cycle already includes the changed pump pressure. The
    // comparison is in pascal: the drops are 30000 and 70000 Pa, and were the cycle to provide
    // 50000 Pa, only the second would warn.
    const double provided = system->P(11) - system->P(9);
    EXPECT_EQ(line.WarnValue().HasWarning(WarningFloodedLineDrop), dropBar * 1e5 > provided) << dropBar;
  }
}

// ---- transcritical systems ----

TEST_F(Line, AnEjectorSystemHasNoBudgetButABoosterHas) {
  for (TTCSystemVariant variant : {TTCSystemVariant::svBooster, TTCSystemVariant::svHPEjector}) {
    SCOPED_TRACE(EnumName(variant));
    auto system = test::NewTranscriticalSystem(*Service, variant, 3.0);
    test::TFixedRatioEjector ejector(0.3);
    TLine& line = LineOf(*system, LT::ltTCDischargeLine, {0.01});
    // The drop is 1 bar beyond the budget in both variants, and both lines hold an ejector. The
    // system's variant alone therefore decides whether the ejector is asked and whether the budget
    // is applied.
    Fill(line, {line.MaxPressureDrop() + 1.0});
    Elements[1]->Ejector = &ejector;
    line.CalcLine();
    EXPECT_EQ(ejector.Calls > 0, variant == TTCSystemVariant::svHPEjector);
    const bool budgeted = variant == TTCSystemVariant::svBooster;
    EXPECT_EQ(line.WarnValue().HasWarning(WarningPressureDropOverBudget), budgeted);
    EXPECT_EQ(Elements[1]->WarnValue().HasWarning(WarningRunningDropOverBudget), budgeted);
  }
}

TEST_F(Line, AnEjectorThatLiftsMoreThanTheEvaporatorsGiveWarnsAtTheFirstComponent) {
  auto system = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svHPEjector, 3.0);
  test::TFixedRatioEjector ejector(20.0);
  TLine& line = LineOf(*system, LT::ltTCSuctionLineMT, {0.01, 0.01});
  Elements[1]->Ejector = &ejector;
  line.CalcLine();
  ASSERT_TRUE(system->EjectorSuctionError());
  // The ejector sits in the second element, yet the warning belongs to the first: it concerns the
  // suction flow of the system and not the component that holds the ejector.
  EXPECT_TRUE(Elements[0]->WarnValue().HasWarning(WarningEjectorSuctionFlow));
  EXPECT_FALSE(Elements[1]->WarnValue().HasWarning(WarningEjectorSuctionFlow));
}

// ---- figures ----

TEST_F(Line, SaturationDropsFollowTheDewLineInGasLinesAndTheBubbleLineOtherwise) {
  for (LT lineType : {LT::ltSuctionLine, LT::ltLiquidFeedLine}) {
    SCOPED_TRACE(EnumName(lineType));
    auto system = NewSystem("R717", ST::stPump, -30.0, 35.0, lineType);
    TLine& line = LineOf(*system, lineType, {0.05, 0.05, 0.05});
    line.CalcLine();
    const bool gas = lineType == LT::ltSuctionLine;
    // Both ends are read from the same saturation curve, dew for the gas line and bubble for the
    // liquid one; mixing them would add the glide of a blend to the result.
    auto sat = [gas](const TTestElement& e, int side) { return gas ? e.TDew(side) : e.TBub(side); };
    EXPECT_EQ(line.DTsat_line(), sat(*Elements[0], InletSide) - sat(*Elements[2], OutletSide));
    // The figure runs from the line's inlet to the outlet of component 1, so it includes component
    // 0. For a component that does not exist it is 0.
    EXPECT_EQ(line.GetDTsat_comp(1), sat(*Elements[0], InletSide) - sat(*Elements[1], OutletSide));
    EXPECT_GT(line.DTsat_line(), line.GetDTsat_comp(1));
    EXPECT_EQ(line.GetDTsat_comp(42), 0.0);
  }
}

TEST_F(Line, KvFiguresOfValvesAndOtherElementsInSeries) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  const double m = system->MdotLine() * 3600.0;
  TLine& line = LineOf(*system, LT::ltSuctionLine, {0.0, 0.0});
  TLineValveFigures valve;
  valve.Kv_100 = 10.0;
  valve.KvCalculated = 4.0;
  Elements[0]->Figures = valve;
  Elements[1]->SetInletDensity(12.0);
  Elements[1]->SetPressures(2.0, 1.9);
  // For an element that is not a valve, Kv follows from the flow in kg/h, the inlet density and
  // its pressure drop in bar. Here the root is that of 12 * 0.1 = 1.2, about 1.095, so a flow of
  // 346 kg/h would give a Kv of about 10.
  const double pipeKv = m / (31.6 * std::sqrt(12.0 * (2.0 - 1.9)));
  EXPECT_NEAR(line.Kv_100(), 10.0 + pipeKv, 1e-12);
  // Drops in series add up, so it is the inverse squares of the Kv values that are summed. The
  // valve's 4 gives 1/16; together with a pipe Kv of 3 the result would be 2.4, smaller than
  // either. Kv_100, by contrast, is a plain sum.
  const double seriesKv = 1.0 / std::sqrt(1.0 / 16.0 + 1.0 / (pipeKv * pipeKv));
  EXPECT_NEAR(line.Kv_line(), seriesKv * 2.78e-5, 1e-15);
  // Both in m3/h: the line passes this share of what its Kv_100 would.
  EXPECT_NEAR(line.Kv_reduced(), seriesKv / (10.0 + pipeKv), 1e-12);

  // A valve that passes nothing closes the series.
  valve.KvCalculated = 0.0;
  // Figures holds a copy, so a changed valve has to be assigned again before the line sees it.
  Elements[0]->Figures = valve;
  EXPECT_EQ(line.Kv_line(), 0.0);
  EXPECT_EQ(line.Kv_reduced(), 0.0);
  TLine empty(LT::ltSuctionLine);
  empty.SetRefSystem(system.get());
  EXPECT_EQ(empty.Kv_100(), 0.0);
  EXPECT_EQ(empty.Kv_line(), 0.0);
  EXPECT_EQ(empty.Kv_reduced(), 0.0);
}

TEST_F(Line, ChokedAndPartlyOpenLimitsAsCapacities) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltSuctionLine);
  const double m = system->MdotLine() * 3600.0;
  TLine line(LT::ltSuctionLine);
  line.SetRefSystem(system.get());
  // With nothing in the line to choke, -1 marks the missing figure; 0 would read as a real limit.
  EXPECT_EQ(line.DP_line_choked(), -1.0);
  EXPECT_EQ(line.Qe_line_choked(), -1.0);
  Fill(line, {0.0, 0.0, 0.0});
  Elements[0]->SetPressures(2.0, 2.0);
  TLineValveFigures servo{.Kv_100 = 6.0, .DP_100 = 0.3, .DP_min = 0.05, .m_dot_min = 0.2 * m, .m_dot_max = 1.5 * m,
                          .P_2_choked = 1.1, .mDot_choked = 2.0 * m};
  TLineValveFigures plain{.Kv_100 = 9.0, .m_dot_min = 0.9 * m, .m_dot_max = 3.0 * m, .P_2_choked = 1.4,
                          .mDot_choked = UndefinedValue};
  Elements[1]->Figures = servo;
  Elements[2]->Figures = plain;
  // The plain valve's 1.4 bar decides, which gives 0.6 bar from the inlet at 2.0; the servo
  // valve's 1.1 would have given 0.9.
  EXPECT_EQ(line.DP_line_choked(), 2.0 - 1.4);
  // The plain valve's choked flow is undefined and is passed over, so the servo valve's figure
  // stands. Capacities scale with the flow: twice the line's mass flow means twice Qe and Qc.
  EXPECT_EQ(line.m_dot_line_choked(), 2.0 * m);
  EXPECT_NEAR(line.Qe_line_choked(), 2.0 * system->Qe(), 1e-9);
  EXPECT_NEAR(line.Qc_line_choked(), 2.0 * system->Qc(), 1e-9);
  // Only servo-operated valves (a DP_100) open partly, only valves with a DP_min get unstable.
  EXPECT_EQ(line.MaxPartlyOpenMassflow(), 1.5 * m);
  EXPECT_NEAR(line.MaxPartlyOpenQe(), 1.5 * system->Qe(), 1e-9);
  // The plain valve's minimum flow of 0.9 m would be the larger one, but it has no DP_min and is
  // left out. Its maximum of 3.0 m is left out of the partly open figure in the same way, for want
  // of a DP_100.
  EXPECT_EQ(line.MaxUnstableMassflow(), 0.2 * m);
  EXPECT_NEAR(line.MaxUnstableQc(), 0.2 * system->Qc(), 1e-9);
  servo.DP_100 = 0.0;
  Elements[1]->Figures = servo;
  EXPECT_EQ(line.MaxPartlyOpenMassflow(), -1.0);
  EXPECT_EQ(line.MaxPartlyOpenQe(), -1.0);
}

TEST_F(Line, AComponentLeavingTheLineTakesNoDensityFunctionAlong) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0, LT::ltLiquidLine);
  // Both are declared outside the block so that they outlive the line and can be examined after it
  // is gone.
  TTestElement referenced;
  std::unique_ptr<TLineComponent> taken;
  {
    // A line of its own, which ends before the referenced element.
    TLine line(LT::ltLiquidLine);
    line.SetRefSystem(system.get());
    Fill(line, {0.01, 0.0, 0.01, 0.01});
    Elements[1]->Device = true;
    line.Add(referenced);
    line.CalcLine();
    ASSERT_TRUE(referenced.OnGetDensity());
    ASSERT_TRUE(Elements[2]->OnGetDensity());
    taken = line.Delete(Elements[2]->CompID());
  }
  // The density function works along the enthalpy of the line's outlet, so it must not outlast the
  // line. One component left through Delete; the other was still referenced when the line ended,
  // so the line has to clear the function even on components it does not own.
  EXPECT_FALSE(taken->OnGetDensity());
  EXPECT_FALSE(referenced.OnGetDensity());
}

} // namespace
} // namespace fp
