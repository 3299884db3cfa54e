// The rules of the subcritical operating-conditions frame, driven without widgets: a fake view
// holds real value handlers (saturation handlers on the conditions' refrigerant), the presenter
// works on line selections made in the test over the property library of the program folder.

#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LineFrameTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "ui/foundation/CReportBands.h"
#include "ui/line/UOperatingConditionsLogic.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

using test::ZeroCelsius;
using enum TOpCondInput;

class TFakeOpCondView final : public IOperatingConditionsView {
public:
  TFakeOpCondView() {
    for (int i = 0; i < OpCondInputCount; ++i) {
      const auto id = static_cast<TOpCondInput>(i);
      const bool saturation = id == oiTe || id == oiTc || id == oiTReducedHotgasSupply || id == oiDefrostTemperature;
      Handlers[static_cast<std::size_t>(i)] =
          saturation ? std::make_unique<TSaturationPressureHandler>() : std::make_unique<TNumericValueHandler>();
    }
  }

  TNumericValueHandler& Input(TOpCondInput Input) override { return *Handlers[static_cast<std::size_t>(Input)]; }
  void FocusInput(TOpCondInput Input) override { Focused.push_back(Input); }
  void SetInputHint(TOpCondInput Input, const std::string& Hint) override { Hints[Input] = Hint; }
  void SetInputOptional(TOpCondInput Input, bool Value) override { Optional[Input] = Value; }
  void SetInputEnabled(TOpCondInput Input, bool Value) override { Enabled[Input] = Value; }
  void SetComboItems(TOpCondCombo Combo, const std::vector<std::string>& Items) override {
    this->Items[Combo] = Items;
    Index[Combo] = Items.empty() ? -1 : 0;
  }
  int ComboIndex(TOpCondCombo Combo) override { return Index[Combo]; }
  void SetComboIndex(TOpCondCombo Combo, int Value) override { Index[Combo] = Value; }
  bool TDiscChecked() override { return TDisc; }
  void SetTDiscChecked(bool Value) override { TDisc = Value; }
  void ShowLayout(const TOpCondLayout& Value) override { Layout = Value; }
  void ShowFloatSelection(bool Value) override { FloatShown = Value; }
  void ShowCapacityOutputs(const TOpCondOutput& First, const TOpCondOutput& Second) override {
    Output1 = First;
    Output2 = Second;
  }
  void ShowHotGasMassFlow(double Value) override { HotGasMassFlow = Value; }
  void SetGroupCaption(const std::string& Value) override { Caption = Value; }
  void WidenComboLists() override {}

  TSaturationPressureHandler& Saturation(TOpCondInput Input) {
    return static_cast<TSaturationPressureHandler&>(this->Input(Input));
  }
  std::string Entry(TOpCondCombo Combo) { return Items[Combo].at(static_cast<std::size_t>(Index[Combo])); }

  std::array<std::unique_ptr<TNumericValueHandler>, OpCondInputCount> Handlers;
  std::vector<TOpCondInput> Focused;
  std::map<TOpCondInput, std::string> Hints;
  std::map<TOpCondInput, bool> Optional;
  std::map<TOpCondInput, bool> Enabled;
  std::map<TOpCondCombo, std::vector<std::string>> Items;
  std::map<TOpCondCombo, int> Index;
  bool TDisc = false;
  TOpCondLayout Layout;
  bool FloatShown = false;
  TOpCondOutput Output1, Output2;
  double HotGasMassFlow = 0.0;
  std::string Caption;
};

// ---- rules without state ----

TEST(DefrostDefaults, FollowEvaporatingAndCondensingTemperature) {
  struct TCase {
    double Te, Tc, TDefrost, TReduced;
    const char* Reason;
  } cases[] = {
      {-10.0, 30.0, 10.0, 15.0, "an ordinary cold room: 10 degC defrost"},
      {10.0, 40.0, 30.0, 35.0, "Te above 9 degC: 10 K below condensing"},
      {9.0, 10.0, 9.5, 14.5, "Tc below 11 degC, Te above Tc - 10: halfway"},
      {20.0, 25.0, 22.5, 27.5, "Te above Tc - 10: halfway between them"},
      {9.0, 11.0, 10.0, 15.0, "on both limits: the plain 10 degC"},
  };
  for (const TCase& c : cases) {
    const TDefrostDefaults d = DefrostDefaultsFor(c.Te, c.Tc);
    EXPECT_DOUBLE_EQ(d.TDefrost, c.TDefrost) << c.Reason;
    EXPECT_DOUBLE_EQ(d.TReduced, c.TReduced) << c.Reason;
  }
}

TEST(RefrigerantRange, BringsTemperaturesInsideAndKeepsThemApart) {
  struct TCase {
    double Te, Tc, TMin, TCrit, NewTe, NewTc;
    const char* Reason;
  } cases[] = {
      {-40.0, 30.0, -20.0, 101.1, -19.0, 30.0, "below the lowest temperature: 1 K above it"},
      {-10.0, 40.0, -60.0, 25.0, -10.0, 24.0, "above the critical temperature: 1 K below it"},
      {-20.7, 30.0, -20.5, 101.1, -20.0, 30.0, "rounded half to even: -19.5 becomes -20"},
      {-50.0, -45.0, -40.0, 100.0, -39.0, -29.0, "Tc falls below the new Te: 10 K above it"},
      {30.0, 40.0, -60.0, 25.0, 13.0, 24.0, "both above the critical point"},
      {-10.0, 24.0, -60.0, 24.4, -10.0, 24.0, "a Tc just below the critical temperature stays"},
      {24.5, 30.0, -60.0, 25.0, 14.0, 24.0, "Tc cut below Te moves Te 10 K below it"},
  };
  for (const TCase& c : cases) {
    const TSaturationPair t = BringIntoRefrigerantRange({c.Te, c.Tc}, c.TMin, c.TCrit);
    EXPECT_DOUBLE_EQ(t.Te, c.NewTe) << c.Reason;
    EXPECT_DOUBLE_EQ(t.Tc, c.NewTc) << c.Reason;
  }
}

TEST(ZeotropicEntries, CondensingEntryAfterAChangeBetweenPureAndBlend) {
  struct TCase {
    bool OldMixture, NewMixture;
    int OldEntry;
    TLineType Line;
    int Entry;
    const char* Reason;
  } cases[] = {
      {false, true, 0, TLineType::ltLiquidLine, 2, "blend in a liquid line: bubble point"},
      {false, true, 1, TLineType::ltSuctionLine, 0, "blend in a suction line: dew point"},
      {false, true, 0, TLineType::ltDischargeLine, 0, "blend in a discharge line: dew point"},
      {true, false, 3, TLineType::ltLiquidLine, 1, "pure after pressure entry: pressure"},
      {true, false, 2, TLineType::ltLiquidLine, 0, "pure after bubble point: temperature"},
      {false, false, 1, TLineType::ltLiquidLine, 1, "pure after pure: the old entry"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CondensingEntryAfterChange(c.OldMixture, c.NewMixture, c.OldEntry, c.Line), c.Entry) << c.Reason;
  EXPECT_TRUE(IsZeotropicRNumber("R407C"));
  EXPECT_TRUE(IsZeotropicRNumber("R404A"));
  EXPECT_FALSE(IsZeotropicRNumber("R134a"));
  EXPECT_FALSE(IsZeotropicRNumber("R"));
  EXPECT_EQ(CondensingInputType(true, 2), TSaturationInputType::siTBub);
  EXPECT_EQ(CondensingInputType(false, 1), TSaturationInputType::siPressure);
}

// ---- the presenter ----

class SubcriticalFrame : public test::TWithLineSelection {
protected:
  void SetUp() override {
    test::TWithLineSelection::SetUp();
    if (HasFatalFailure())
      return;
    Presenter = std::make_unique<TOperatingConditionsPresenter>(View);
    Presenter->Loaded();
    Presenter->OnOpCondChanged = [this] { ++Changes; };
  }
  void TearDown() override {
    Presenter.reset();
    test::TWithLineSelection::TearDown();
  }

  // Binds a new selection as the screens do: refrigerant first, then the inputs and the line.
  TACSelectionLine& Bind(TSystemType System, TLineType Line, const std::string& Refrigerant, double Te, double Tc) {
    // The previous selection and its refrigerant go: the presenter binds the new one first.
    Presenter->SetSelectionLine(nullptr);
    for (TOpCondInput input : {oiTe, oiTc, oiTReducedHotgasSupply, oiDefrostTemperature})
      View.Saturation(input).SetRefrigerant(nullptr);
    TACSelectionLine& selection = MakeSelection(System, Line, Refrigerant, Te, Tc);
    Presenter->SetSelectionLine(&selection);
    std::string error;
    EXPECT_TRUE(Presenter->UpdateRefrigerant(false, "", Refrigerant, error)) << error;
    Presenter->SetOperatingConditions();
    Presenter->UpdateSelectedLine(System);
    return selection;
  }
  // The engineer types a temperature into a saturation input and leaves it.
  bool Leave(TOpCondInput Input, double TemperatureC) {
    Presenter->InputEntered(Input);
    View.Saturation(Input).SetTemperatureInC(TemperatureC);
    const bool valid = Presenter->InputValidate(Input);
    if (valid)
      Presenter->InputExited(Input);
    return valid;
  }
  double TMinC() { return Selection->OperatingConditions().Refrig().TMin() - ZeroCelsius; }

  TFakeOpCondView View;
  std::unique_ptr<TOperatingConditionsPresenter> Presenter;
  int Changes = 0;
};

TEST_F(SubcriticalFrame, AnyTemperatureCheckOfADrySystemSetsTheHiddenDefrostTemperatures) {
  struct TCase {
    double Te, Tc, TDefrost, TReduced;
  } cases[] = {{-10.0, 30.0, 10.0, 15.0}, {10.0, 40.0, 30.0, 35.0}};
  for (const TCase& c : cases) {
    Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -20.0, 45.0);
    View.Saturation(oiTc).SetTemperatureInC(c.Tc);
    EXPECT_TRUE(Leave(oiTe, c.Te));
    EXPECT_NEAR(View.Saturation(oiDefrostTemperature).TemperatureInC(), c.TDefrost, 1e-4);
    EXPECT_NEAR(View.Saturation(oiTReducedHotgasSupply).TemperatureInC(), c.TReduced, 1e-4);
    EXPECT_EQ(View.Saturation(oiTReducedHotgasSupply).SaturationInputType(), TSaturationInputType::siTDew);
  }
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(SubcriticalFrame, TeJustBelowTcGivesOneMessageThatDependsOnHowFarTeIsAboveTheLowestTemperature) {
  struct TCase {
    double AboveTMin;
    const char* Message;
  } cases[] = {{15.0, "Condensing temperature less than or very close to evaporating temperature"},
               {25.0, "Evaporating temperature larger than or very close to condensing temperature"}};
  for (const TCase& c : cases) {
    Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
    User.Messages.clear();
    View.Focused.clear();
    const double te = TMinC() + c.AboveTMin;
    View.Saturation(oiTc).SetTemperatureInC(te + 0.5);
    EXPECT_FALSE(Leave(oiTe, te));
    ASSERT_EQ(User.Messages.size(), 1u) << "one error box";
    EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(User.Messages[0].Text, c.Message);
    ASSERT_EQ(View.Focused.size(), 1u);
    EXPECT_EQ(View.Focused[0], oiTe) << "the focus goes back to the input left";
    EXPECT_NEAR(View.Saturation(oiTe).TemperatureInC(), -10.0, 1e-4) << "the refused value gives way";
  }
  EXPECT_EQ(Changes, 0) << "a refused input raises no change";
}

// A refused value puts back what the field held, to the last digit: the temperature the engineer
// gave, not the one solved for from its pressure, which a later reading of the fields (each
// switch of preferences reads them) wrote into the selection as a changed condition.
TEST_F(SubcriticalFrame, ARefusedValueGivesBackTheTemperatureTheFieldHeldToTheDigit) {
  struct TCase {
    const char* Refrigerant;
    TSystemType System;
    TLineType Line;
    TOpCondInput Left;
    double Typed;
  } cases[] = {
      {"R404A", TSystemType::stPump, TLineType::ltLiquidLine, oiTc, -40.0},
      {"R404A", TSystemType::stDry, TLineType::ltSuctionLine, oiTe, 30.0},
      {"R717", TSystemType::stPump, TLineType::ltWetReturnLine, oiTc, -30.0},
      {"R134a", TSystemType::stDry, TLineType::ltLiquidLine, oiTe, 24.5},
      {"R407C", TSystemType::stDry, TLineType::ltDischargeLine, oiTc, -12.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + (c.Left == oiTc ? " Tc" : " Te"));
    TACSelectionLine& selection = Bind(c.System, c.Line, c.Refrigerant, -10.0, 25.0);
    Presenter->GetOperatingConditions(c.System);
    const double te = selection.OperatingConditions().EvapOpCond().Te();
    const double tc = selection.OperatingConditions().CondOpCond().Tc();
    const double shown = View.Saturation(c.Left).TemperatureInC();
    // Typed, the figure reaches the field as a value, not as the temperature it holds on to.
    Presenter->InputEntered(c.Left);
    View.Saturation(c.Left).SetValueInSI(ZeroCelsius + c.Typed);
    EXPECT_FALSE(Presenter->InputValidate(c.Left));
    EXPECT_EQ(View.Saturation(c.Left).TemperatureInC(), shown);
    Presenter->GetOperatingConditions(c.System);
    EXPECT_EQ(selection.OperatingConditions().EvapOpCond().Te(), te);
    EXPECT_EQ(selection.OperatingConditions().CondOpCond().Tc(), tc);
  }
}

TEST_F(SubcriticalFrame, ASetDischargeTemperatureBelowTheCondensingDewPointIsRefused) {
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  View.TDisc = true;
  View.Input(oiTDisc).SetValueInSI(ZeroCelsius + 39.95);
  EXPECT_FALSE(Presenter->InputValidate(oiTDisc));
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "Condensing temperature larger than or very close to discharge temperature");
  View.Input(oiTDisc).SetValueInSI(ZeroCelsius + 70.0);
  EXPECT_TRUE(Presenter->InputValidate(oiTDisc));
}

TEST_F(SubcriticalFrame, AValueFailingSeveralChecksGetsOneBoxNamingEach) {
  struct TCase {
    TOpCondInput Left;
    double Value;
    std::vector<std::string> Lines;
  } cases[] = {
      {oiTc, 18.0,
       {"Condensing temperature less than or very close to reduced hot gas supply temperature",
        "Condensing temperature larger than or very close to main hot gas supply temperature"}},
      // The lowest condensing temperature the field takes, as when far too low a one was typed.
      {oiTc, -70.0,
       {"Evaporating temperature larger than or very close to condensing temperature",
        "Condensing temperature less than or very close to reduced hot gas supply temperature"}},
      {oiTe, 34.5,
       {"Evaporating temperature larger than or very close to condensing temperature",
        "Evaporating temperature larger than or very close to defrost temperature"}},
  };
  for (const TCase& c : cases) {
    Bind(TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, "R717", -30.0, 35.0);
    View.Saturation(oiTReducedHotgasSupply).SetTemperatureInC(20.0);
    View.Saturation(oiDefrostTemperature).SetTemperatureInC(10.0);
    View.Input(oiTMainHotGasSupply).SetValueInSI(ZeroCelsius + (c.Left == oiTc && c.Value > 0.0 ? 15.0 : 80.0));
    User.Messages.clear();
    View.Focused.clear();
    EXPECT_FALSE(Leave(c.Left, c.Value)) << c.Value;
    ASSERT_EQ(User.Messages.size(), 1u) << c.Value << ": one box for one value left";
    EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
    std::string text;
    for (const std::string& line : c.Lines)
      text += (text.empty() ? "" : "\n") + line;
    EXPECT_EQ(User.Messages[0].Text, text);
    EXPECT_EQ(View.Focused, std::vector<TOpCondInput>{c.Left}) << "the focus goes back to the input left";
    EXPECT_NEAR(View.Saturation(oiDefrostTemperature).TemperatureInC(), 10.0, 1e-4)
        << "a hot-gas defrost system keeps the engineer's defrost temperatures";
  }
}

TEST_F(SubcriticalFrame, DefrostTemperatureChecksStopAtTheFirstOfTheTwoOrderingFaults) {
  Bind(TSystemType::stGravityDefrost, TLineType::ltHGDefrostLine, "R717", -30.0, 35.0);
  View.Input(oiTMainHotGasSupply).SetValueInSI(ZeroCelsius + 80.0);
  struct TCase {
    double TDefrost, TReduced;
    std::vector<std::string> Messages;
  } cases[] = {
      {25.0, 20.0, {"Defrost temperature larger than or very close to reduced hot gas temperature"}},
      {-30.5, 20.0, {"Defrost temperature less than or very close to evaporating temperature"}},
      {10.0, 34.5, {"Reduced hot gas supply temperature larger than or very close to condensing temperature"}},
      {10.0, 20.0, {}},
  };
  for (const TCase& c : cases) {
    View.Saturation(oiTReducedHotgasSupply).SetTemperatureInC(c.TReduced);
    View.Saturation(oiDefrostTemperature).SetTemperatureInC(c.TDefrost);
    EXPECT_EQ(Presenter->InputValidate(oiDefrostTemperature), c.Messages.empty());
    EXPECT_EQ(Shown(), c.Messages) << "defrost " << c.TDefrost << ", reduced " << c.TReduced;
  }
}

TEST_F(SubcriticalFrame, ARefrigerantChangeKeepsPressureEntryOrChoosesTheBubblePointForABlend) {
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R404A", -30.0, 40.0);
  EXPECT_TRUE(Presenter->Mixture());
  ASSERT_EQ(View.Items[TOpCondCombo::ocCondensingTP].size(), 4u);
  View.SetComboIndex(TOpCondCombo::ocCondensingTP, 3);
  Presenter->CondensingComboChanged();
  std::string error;
  ASSERT_TRUE(Presenter->UpdateRefrigerant(false, "R404A", "R134a", error)) << error;
  EXPECT_FALSE(Presenter->Mixture());
  EXPECT_EQ(View.Entry(TOpCondCombo::ocCondensingTP), "Pressure (a):");
  EXPECT_EQ(View.Saturation(oiTc).SaturationInputType(), TSaturationInputType::siPressure);
  EXPECT_EQ(Selection->OperatingConditions().Refrigerant(), "R134a");

  ASSERT_TRUE(Presenter->UpdateRefrigerant(false, "R134a", "R407C", error)) << error;
  EXPECT_EQ(View.Entry(TOpCondCombo::ocCondensingTP), "Bubble point temperature:");
  EXPECT_EQ(View.Saturation(oiTc).SaturationInputType(), TSaturationInputType::siTBub);
  EXPECT_EQ(View.Items[TOpCondCombo::ocEvaporationTP].size(), 3u) << "the blend offers the mean temperature";
}

TEST_F(SubcriticalFrame, ABlendsCondensingPointShownAsAPressureStaysWhereItIs) {
  // Kept at its bubble or middle point, a blend's condensing pressure is not the dew pressure of
  // its temperature: turned to a pressure, the field shows the one kept, and reading the
  // conditions again leaves the point where it was.
  for (const int entry : {1, 2}) {
    Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R407C", -10.0, 30.0);
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, entry);
    Presenter->CondensingComboChanged();
    Presenter->GetOperatingConditions(TSystemType::stDry);
    const double tc = Selection->OperatingConditions().CondOpCond().Tc();
    const double pc = Selection->OperatingConditions().CondOpCond().Pc();
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, 3);
    Presenter->CondensingComboChanged();
    EXPECT_EQ(View.Saturation(oiTc).PressureValueInSI(), pc) << "entry " << entry;
    Presenter->GetOperatingConditions(TSystemType::stDry);
    EXPECT_EQ(Selection->OperatingConditions().CondOpCond().Pc(), pc) << "entry " << entry;
    EXPECT_EQ(Selection->OperatingConditions().CondOpCond().Tc(), tc) << "entry " << entry;
  }
}

TEST_F(SubcriticalFrame, ARefrigerantChangeBringsTcBelowTheNewCriticalTemperature) {
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  std::string error;
  ASSERT_TRUE(Presenter->UpdateRefrigerant(false, "R134a", "R744", error)) << error;
  // R744: critical at 30.98 degC, so Tc becomes round(29.98) = 30; Te stays.
  EXPECT_NEAR(View.Saturation(oiTc).TemperatureInC(), 30.0, 1e-4);
  EXPECT_NEAR(View.Saturation(oiTe).TemperatureInC(), -10.0, 1e-4);
  EXPECT_EQ(View.Saturation(oiTe).Refrigerant(), &Selection->OperatingConditions().Refrig());
}

TEST_F(SubcriticalFrame, ARefrigerantThePropertyServiceRefusesLeavesTheOldOneAndItsEntries) {
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  const auto condensing = View.Items[TOpCondCombo::ocCondensingTP];
  std::string error;
  EXPECT_FALSE(Presenter->UpdateRefrigerant(false, "R134a", "R4999X", error));
  EXPECT_EQ(Selection->OperatingConditions().Refrigerant(), "R134a");
  EXPECT_TRUE(Selection->OperatingConditions().ValidRefrig());
  EXPECT_FALSE(Presenter->Mixture());
  EXPECT_EQ(View.Items[TOpCondCombo::ocCondensingTP], condensing);
}

// A line read from a file shown as a new page shows it: the refrigerant first, then the conditions.
void ShowOnANewPage(TOperatingConditionsPresenter& Page, TACSelectionLine& Line) {
  Page.SetSelectionLine(&Line);
  std::string error;
  EXPECT_TRUE(Page.UpdateRefrigerant(false, "", Line.OperatingConditions().Refrigerant(), error)) << error;
  Page.SetOperatingConditions();
}

// A point the engineer may give as an absolute pressure: the selection's refrigerant, system and
// line, the point's input and box, and the box's pressure entry (a blend's condensing box has
// three temperature entries before it).
struct TPressurePoint {
  const char* Refrigerant;
  TSystemType System;
  TLineType Line;
  TOpCondInput Input;
  TOpCondCombo Combo;
  int PressureEntry;
};
constexpr TPressurePoint PressurePoints[] = {
    {"R134a", TSystemType::stDry, TLineType::ltLiquidLine, oiTe, TOpCondCombo::ocEvaporationTP, 1},
    {"R134a", TSystemType::stDry, TLineType::ltLiquidLine, oiTc, TOpCondCombo::ocCondensingTP, 1},
    {"R507A", TSystemType::stDry, TLineType::ltLiquidLine, oiTe, TOpCondCombo::ocEvaporationTP, 1},
    {"R407C", TSystemType::stDry, TLineType::ltLiquidLine, oiTc, TOpCondCombo::ocCondensingTP, 3},
    {"R717", TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, oiDefrostTemperature,
     TOpCondCombo::ocDefrostTemperature, 1},
    {"R717", TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, oiTReducedHotgasSupply,
     TOpCondCombo::ocReducedHotgasSupply, 1},
    {"R404A", TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, oiDefrostTemperature,
     TOpCondCombo::ocDefrostTemperature, 1},
    {"R404A", TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, oiTReducedHotgasSupply,
     TOpCondCombo::ocReducedHotgasSupply, 1},
};

// The engineer chooses an entry of the point's box.
void ChooseEntry(TOperatingConditionsPresenter& Page, TFakeOpCondView& View, TOpCondCombo Combo, int Entry) {
  View.SetComboIndex(Combo, Entry);
  switch (Combo) {
  case TOpCondCombo::ocEvaporationTP: Page.EvaporationComboChanged(); break;
  case TOpCondCombo::ocCondensingTP: Page.CondensingComboChanged(); break;
  default: Page.DefrostComboChanged(); break;
  }
}

// The pressure the line's conditions keep for the point.
double KeptPressure(const TACSelectionLine& Line, TOpCondInput Input) {
  const TOperatingConditions& c = Line.OperatingConditions();
  switch (Input) {
  case oiTe: return c.EvapOpCond().Pe();
  case oiTc: return c.CondOpCond().Pc();
  case oiDefrostTemperature: return c.DefrostOpCond().PDefrost();
  default: return c.DefrostOpCond().PReducedHotgasSupply();
  }
}

// The line saved, read back from its storage and shown on a page of its own.
struct TReopenedPage {
  explicit TReopenedPage(TACSelectionLine& Saved) : Line(TSelectionKind::skSingleComponent), Page(View) {
    TDataStorage storage(false, "saved");
    Saved.SaveToStorage(storage, "Line");
    Line.DontRecalculate = true;
    Line.LoadFromStorage(storage, "Line");
    Page.Loaded();
    ShowOnANewPage(Page, Line);
  }
  ~TReopenedPage() { Page.SetSelectionLine(nullptr); }
  TACSelectionLine Line;
  TFakeOpCondView View;
  TOperatingConditionsPresenter Page;
};

// A hot-gas defrost line's defrost and reduced hot-gas supply points given as absolute pressures
// are asked for as pressures again once the line was saved and opened on a new page; a file
// without those keys opens with dew temperatures.
TEST_F(SubcriticalFrame, AReopenedDefrostLineAsksForTheDefrostPressuresWhereTheUserGaveThem) {
  struct TCase {
    int Defrost, Reduced;  // the entries chosen: 1 is the pressure
  };
  const TCase cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("entries " + std::to_string(c.Defrost) + "/" + std::to_string(c.Reduced));
    Bind(TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, "R717", -30.0, 35.0);
    View.SetComboIndex(TOpCondCombo::ocDefrostTemperature, c.Defrost);
    Presenter->DefrostComboChanged();
    View.SetComboIndex(TOpCondCombo::ocReducedHotgasSupply, c.Reduced);
    Presenter->ReducedHotgasComboChanged();
    ASSERT_EQ(View.Saturation(oiDefrostTemperature).SaturationInputType() == TSaturationInputType::siPressure,
              c.Defrost == 1);
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Line");

    for (const bool older : {false, true}) {
      if (older) {
        storage.DeleteKey("Line", "DefrostAsPressure");
        storage.DeleteKey("Line", "ReducedHotgasAsPressure");
      }
      TACSelectionLine reopened(TSelectionKind::skSingleComponent);
      reopened.DontRecalculate = true;
      reopened.LoadFromStorage(storage, "Line");
      TFakeOpCondView view;
      TOperatingConditionsPresenter page(view);
      page.Loaded();
      ShowOnANewPage(page, reopened);
      const int defrost = older ? 0 : c.Defrost;
      const int reduced = older ? 0 : c.Reduced;
      EXPECT_EQ(view.Index[TOpCondCombo::ocDefrostTemperature], defrost) << older;
      EXPECT_EQ(view.Index[TOpCondCombo::ocReducedHotgasSupply], reduced) << older;
      EXPECT_EQ(view.Saturation(oiDefrostTemperature).SaturationInputType() == TSaturationInputType::siPressure,
                defrost == 1)
          << older;
      EXPECT_EQ(view.Saturation(oiTReducedHotgasSupply).SaturationInputType() == TSaturationInputType::siPressure,
                reduced == 1)
          << older;
      page.SetSelectionLine(nullptr);
    }
  }
}

// A pressure the engineer types comes back to the pascal once the line was saved and reopened: the
// temperature worked out from it would give back a pressure beside it. The defrost and reduced
// hot-gas supply points of a hot-gas defrost line are typed as pressures as well.
TEST_F(SubcriticalFrame, AReopenedLineShowsTheTypedPressureExactly) {
  for (const TPressurePoint& c : PressurePoints) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " input " + std::to_string(static_cast<int>(c.Input)));
    Bind(c.System, c.Line, c.Refrigerant, -10.0, 40.0);
    ChooseEntry(*Presenter, View, c.Combo, c.PressureEntry);
    TRefrigWrapper& R = *View.Saturation(c.Input).Refrigerant();
    // A round pressure past the shown one that its dew temperature does not lead back to.
    const double shownBefore = View.Saturation(c.Input).PressureValueInSI();
    const double typed = test::PressureNotRegainedFromItsDewPoint(R, std::round(shownBefore / 1000.0) * 1000.0, 500.0);
    View.Saturation(c.Input).SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions(c.System);
    TReopenedPage reopened(*Selection);
    TSaturationPressureHandler& field = reopened.View.Saturation(c.Input);
    const double shown = field.PressureValueInSI();
    EXPECT_EQ(shown, typed) << "off by " << shown - typed << " Pa";
    // Through every other pressure unit and back to pascals, the field shows it as typed.
    TUnitController units;
    field.SetUnitController(&units);
    TUnitConvFamily& pressure = units.PressureUnit();
    pressure.SetSelectedUnitIdx(0);
    const std::string asTyped = field.DisplayValue();
    for (int unit = 1; unit < pressure.NumUnits(); ++unit)
      pressure.SetSelectedUnitIdx(unit);
    pressure.SetSelectedUnitIdx(0);
    EXPECT_EQ(field.DisplayValue(), asTyped);
    EXPECT_EQ(field.PressureValueInSI(), typed);
    field.SetUnitController(nullptr);
  }
}

// A pressure typed stays the one the line keeps while the field turns to its temperature, the page
// is shown again (a switch of units, another tab) and the field turns back to the pressure: shown
// again as a temperature, the field held the pressure worked out from it, a few pascals beside the
// typed one, and the next reading of the conditions kept that one.
TEST_F(SubcriticalFrame, ATypedPressureSurvivesItsFieldTurnedToTheTemperatureAndBack) {
  struct TCase {
    const char* Refrigerant;
    TSystemType System;
    TLineType Line;
    TOpCondInput Input;
    TOpCondCombo Combo;
  };
  using enum TOpCondCombo;
  constexpr TSystemType dry = TSystemType::stDry, defrost = TSystemType::stPumpDefrost;
  constexpr TLineType liquid = TLineType::ltLiquidLine, hotGas = TLineType::ltHGDefrostLine;
  const TCase cases[] = {
      {"R134a", dry, liquid, oiTe, ocEvaporationTP},
      {"R407C", dry, liquid, oiTe, ocEvaporationTP},
      {"R717", defrost, hotGas, oiDefrostTemperature, ocDefrostTemperature},
      {"R717", defrost, hotGas, oiTReducedHotgasSupply, ocReducedHotgasSupply},
      {"R404A", defrost, hotGas, oiDefrostTemperature, ocDefrostTemperature},
      {"R404A", defrost, hotGas, oiTReducedHotgasSupply, ocReducedHotgasSupply},
  };
  const auto turn = [this](TOpCondCombo Combo, int Entry) {
    View.SetComboIndex(Combo, Entry);
    if (Combo == ocEvaporationTP)
      Presenter->EvaporationComboChanged();
    else
      Presenter->DefrostComboChanged();
  };
  const auto kept = [this](TOpCondInput Input) {
    const TOperatingConditions& c = Selection->OperatingConditions();
    switch (Input) {
    case oiTe: return c.EvapOpCond().Pe();
    case oiDefrostTemperature: return c.DefrostOpCond().PDefrost();
    default: return c.DefrostOpCond().PReducedHotgasSupply();
    }
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " input " + std::to_string(static_cast<int>(c.Input)));
    Bind(c.System, c.Line, c.Refrigerant, -10.0, 40.0);
    turn(c.Combo, 1);
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    const double typed = test::PressureNotRegainedFromItsDewPoint(
        *field.Refrigerant(), std::round(field.PressureValueInSI() / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions(c.System);
    ASSERT_EQ(kept(c.Input), typed);
    turn(c.Combo, 0);
    Presenter->SetOperatingConditions();
    turn(c.Combo, 1);
    EXPECT_EQ(field.PressureValueInSI(), typed) << "off by " << field.PressureValueInSI() - typed << " Pa";
    Presenter->GetOperatingConditions(c.System);
    EXPECT_EQ(kept(c.Input), typed) << "off by " << kept(c.Input) - typed << " Pa";
  }
}

// A new line takes the conditions of the newest selection but not how its page asked for them:
// where the engineer gave the evaporating, condensing, defrost or reduced hot-gas supply point as
// a pressure, the new line's page asks for that pressure and shows it as kept, and a reading of
// the page (a preference set and back) leaves the saved line as it is. Asked for as a
// temperature, the point came back temperature-given.
TEST_F(SubcriticalFrame, ALineTakingConditionsWithAPressureGivenAsksForThatPressure) {
  const auto save = [](const TACSelectionLine& Line) {
    TDataStorage storage(false, "saved");
    Line.SaveToStorage(storage, "Line");
    return storage.SaveToBytes();
  };
  for (const TPressurePoint& c : PressurePoints) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " input " + std::to_string(static_cast<int>(c.Input)));
    // The newest selection: the point given as a pressure on its page.
    Bind(c.System, c.Line, c.Refrigerant, -10.0, 40.0);
    ChooseEntry(*Presenter, View, c.Combo, c.PressureEntry);
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    const double typed = test::PressureNotRegainedFromItsDewPoint(
        *field.Refrigerant(), std::round(field.PressureValueInSI() / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions(c.System);
    ASSERT_EQ(KeptPressure(*Selection, c.Input), typed);

    TACSelectionLine line(TSelectionKind::skSingleComponent);
    line.DontRecalculate = true;
    line.AssignSelection(*Selection);
    TFakeOpCondView view;
    TOperatingConditionsPresenter page(view);
    page.Loaded();
    ShowOnANewPage(page, line);
    page.UpdateSelectedLine(c.System);
    EXPECT_EQ(view.Index[c.Combo], c.PressureEntry);
    EXPECT_EQ(view.Saturation(c.Input).PressureValueInSI(), typed);
    const auto shown = save(line);
    page.GetOperatingConditions(c.System);
    EXPECT_EQ(KeptPressure(line, c.Input), typed) << "off by " << KeptPressure(line, c.Input) - typed << " Pa";
    EXPECT_TRUE(save(line) == shown) << "a reading of the page changed the saved line";
    page.SetSelectionLine(nullptr);
  }
}

// A temperature typed for the evaporating or condensing point, its field then turned to a pressure:
// the field shows the pressure the conditions keep, and a later reading of the page (a preference set and back)
// leaves the saved line as it is. The pressure the field works out from the typed temperature may
// lie a few pascals beside the one the conditions keep from the temperature read back.
TEST_F(SubcriticalFrame, ATypedTemperatureTurnedToAPressureKeepsTheSavedLineAsItIs) {
  using TCase = TPressurePoint;
  using enum TOpCondCombo;
  constexpr TSystemType dry = TSystemType::stDry;
  constexpr TLineType liquid = TLineType::ltLiquidLine;
  const TCase cases[] = {
      {"R404A", dry, liquid, oiTe, ocEvaporationTP, 1},
      {"R744", dry, liquid, oiTe, ocEvaporationTP, 1},
      {"R407C", dry, liquid, oiTe, ocEvaporationTP, 1},
      {"R404A", dry, liquid, oiTc, ocCondensingTP, 3},
      {"R407C", dry, liquid, oiTc, ocCondensingTP, 3},
      {"R744", dry, liquid, oiTc, ocCondensingTP, 1},
  };
  const auto kept = [this](TOpCondInput Input) {
    const TOperatingConditions& c = Selection->OperatingConditions();
    switch (Input) {
    case oiTe: return c.EvapOpCond().Pe();
    default: return c.CondOpCond().Pc();
    }
  };
  const auto save = [this] {
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Line");
    return storage.SaveToBytes();
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " input " + std::to_string(static_cast<int>(c.Input)));
    Bind(c.System, c.Line, c.Refrigerant, -10.0, 40.0);
    // The page's owner reads the conditions whenever the page says they changed.
    Presenter->OnOpCondChanged = [this, &c] { Presenter->GetOperatingConditions(c.System); };
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    // A temperature, typed as the engineer types it, whose pressure in the field is another one
    // than the conditions keep: tenths of a degree on either side of the one shown, a value the
    // page refuses passed by.
    const double start = std::round(field.Value() * 10.0) / 10.0;
    for (int step = 0; step < 200; ++step) {
      Presenter->InputEntered(c.Input);
      field.SetValue(start + 0.1 * (step % 2 == 0 ? step / 2 : -(step + 1) / 2));
      if (!Presenter->InputValidate(c.Input))
        continue;
      Presenter->InputExited(c.Input);
      if (field.PressureValueInSI() != kept(c.Input))
        break;
    }
    ASSERT_NE(field.PressureValueInSI(), kept(c.Input));

    View.SetComboIndex(c.Combo, c.PressureEntry);
    if (c.Combo == ocEvaporationTP)
      Presenter->EvaporationComboChanged();
    else
      Presenter->CondensingComboChanged();
    const double pressure = kept(c.Input);
    EXPECT_EQ(field.PressureValueInSI(), pressure) << "off by " << field.PressureValueInSI() - pressure << " Pa";

    const std::string before = save();
    Presenter->GetOperatingConditions(c.System);
    EXPECT_EQ(kept(c.Input), pressure) << "off by " << kept(c.Input) - pressure << " Pa";
    EXPECT_TRUE(save() == before) << "a reading of the page changed the saved line";
    Presenter->OnOpCondChanged = [this] { ++Changes; };
  }
}

// A saturation point the engineer gives as an absolute pressure is asked for as a pressure again
// once the line was saved and opened on a new page, for a pure refrigerant and a blend alike; a
// file of an older build (no such keys) opens with temperatures, also on a page that showed
// pressures before.
TEST_F(SubcriticalFrame, AReopenedLineAsksForThePressureWhereTheUserGaveOne) {
  struct TCase {
    const char* Refrigerant;
    int Evaporation, Condensation;  // the entries chosen
    bool TeAsPressure, TcAsPressure;
  };
  const TCase cases[] = {
      {"R134a", 1, 0, true, false}, {"R134a", 0, 1, false, true}, {"R134a", 1, 1, true, true},
      {"R407C", 1, 2, true, false}, {"R407C", 0, 3, false, true}, {"R407C", 1, 3, true, true},
      {"R407C", 0, 1, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " entries " + std::to_string(c.Evaporation) + "/" +
                 std::to_string(c.Condensation));
    Bind(TSystemType::stDry, TLineType::ltLiquidLine, c.Refrigerant, -10.0, 40.0);
    View.SetComboIndex(TOpCondCombo::ocEvaporationTP, c.Evaporation);
    Presenter->EvaporationComboChanged();
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, c.Condensation);
    Presenter->CondensingComboChanged();
    Presenter->GetOperatingConditions(TSystemType::stDry);
    const double te = View.Saturation(oiTe).PressureValueInSI();
    const double tc = View.Saturation(oiTc).PressureValueInSI();
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Line");

    TACSelectionLine reopened(TSelectionKind::skSingleComponent);
    reopened.DontRecalculate = true;
    reopened.LoadFromStorage(storage, "Line");
    TFakeOpCondView view;
    TOperatingConditionsPresenter page(view);
    page.Loaded();
    ShowOnANewPage(page, reopened);
    EXPECT_EQ(view.Index[TOpCondCombo::ocEvaporationTP], c.Evaporation);
    EXPECT_EQ(view.Index[TOpCondCombo::ocCondensingTP], c.Condensation);
    EXPECT_EQ(view.Saturation(oiTe).SaturationInputType() == TSaturationInputType::siPressure, c.TeAsPressure);
    EXPECT_EQ(view.Saturation(oiTc).SaturationInputType() == TSaturationInputType::siPressure, c.TcAsPressure);
    // The same saturation points (a middle point comes back within its iteration's tolerance).
    EXPECT_NEAR(view.Saturation(oiTe).PressureValueInSI(), te, te * 1e-3);
    EXPECT_NEAR(view.Saturation(oiTc).PressureValueInSI(), tc, tc * 1e-3);

    // What is saved again is what was read.
    TDataStorage again(false, "again");
    reopened.SaveToStorage(again, "Line");
    EXPECT_EQ(again.ReadBool("Line", "TeAsPressure", !c.TeAsPressure), c.TeAsPressure);
    EXPECT_EQ(again.ReadBool("Line", "TcAsPressure", !c.TcAsPressure), c.TcAsPressure);
    page.SetSelectionLine(nullptr);
  }

  // The page still asks for pressures of R134a when it is given a line of an older file.
  TDataStorage older(false, "older");
  MakeSelection(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0).SaveToStorage(older, "Line");
  older.DeleteKey("Line", "TeAsPressure");
  older.DeleteKey("Line", "TcAsPressure");
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  View.SetComboIndex(TOpCondCombo::ocEvaporationTP, 1);
  Presenter->EvaporationComboChanged();
  View.SetComboIndex(TOpCondCombo::ocCondensingTP, 1);
  Presenter->CondensingComboChanged();
  TACSelectionLine reopened(TSelectionKind::skSingleComponent);
  reopened.DontRecalculate = true;
  reopened.LoadFromStorage(older, "Line");
  ShowOnANewPage(*Presenter, reopened);
  EXPECT_EQ(View.Index[TOpCondCombo::ocEvaporationTP], 0);
  EXPECT_EQ(View.Index[TOpCondCombo::ocCondensingTP], 0);
  EXPECT_EQ(View.Saturation(oiTe).SaturationInputType(), TSaturationInputType::siTDew);
  EXPECT_EQ(View.Saturation(oiTc).SaturationInputType(), TSaturationInputType::siTDew);
  Presenter->SetSelectionLine(nullptr);
}

// A blend's condensing saturation point chosen on a calculated line: the discharge temperature the
// conditions hold (and a save writes) is the one the next calculation at the same inputs gives,
// bit for bit, as after a preference set and back, which reads the page and calculates again.
TEST_F(SubcriticalFrame, AChosenCondensingPointOfABlendLeavesTheDischargeTemperatureANewCalculationGives) {
  const struct {
    int Before, Chosen;  // 0 dew, 1 middle, 2 bubble point
  } cases[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.Before) + " then " + std::to_string(c.Chosen));
    TACSelectionLine& line = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R407C", 5.0, 30.0);
    // What the line screen does when its conditions change: it reads the page and calculates.
    const auto calculate = [&] {
      Presenter->GetOperatingConditions(TSystemType::stDry);
      line.ReCalculate(false);
    };
    Presenter->OnOpCondChanged = calculate;
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, c.Before);
    Presenter->CondensingComboChanged();
    calculate();
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, c.Chosen);
    Presenter->CondensingComboChanged();
    // The discharge temperature the last calculation wrote into the conditions it worked on.
    const double kept = line.RefrigerationSystem().T(3);
    const double keptPc = line.OperatingConditions().CondOpCond().Pc();
    calculate();
    EXPECT_EQ(line.OperatingConditions().CondOpCond().Pc(), keptPc);
    EXPECT_EQ(line.RefrigerationSystem().T(3), kept);
  }
  Presenter->OnOpCondChanged = nullptr;
}

// A blend's condensing saturation point or its pressure chosen and then nothing read (the value
// typed next was refused, or the project saved at once): the reopened line asks for that point,
// or the pressure, at the same pressure.
TEST_F(SubcriticalFrame, AChosenCondensingPointOfABlendIsWhatTheReopenedLineAsksFor) {
  const struct {
    int Before, Chosen;  // 0 dew, 1 middle, 2 bubble point, 3 the pressure
  } cases[] = {{2, 0}, {2, 1}, {0, 2}, {1, 0}, {0, 1}, {2, 3}, {1, 3}, {0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.Before) + " then " + std::to_string(c.Chosen));
    Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R407C", -10.0, 40.0);
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, c.Before);
    Presenter->CondensingComboChanged();
    Presenter->GetOperatingConditions(TSystemType::stDry);
    View.SetComboIndex(TOpCondCombo::ocCondensingTP, c.Chosen);
    Presenter->CondensingComboChanged();
    const double shownC = View.Saturation(oiTc).TemperatureInC();
    const double pressure = View.Saturation(oiTc).PressureValueInSI();
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Line");

    TACSelectionLine reopened(TSelectionKind::skSingleComponent);
    reopened.DontRecalculate = true;
    reopened.LoadFromStorage(storage, "Line");
    TFakeOpCondView view;
    TOperatingConditionsPresenter page(view);
    page.Loaded();
    ShowOnANewPage(page, reopened);
    EXPECT_EQ(view.Index[TOpCondCombo::ocCondensingTP], c.Chosen);
    // The same point (a middle point comes back within its iteration's tolerance); a pressure
    // shows no temperature.
    if (c.Chosen != 3) {
      EXPECT_NEAR(view.Saturation(oiTc).TemperatureInC(), shownC, 1e-3);
    }
    EXPECT_NEAR(view.Saturation(oiTc).PressureValueInSI(), pressure, pressure * 1e-3);
    page.SetSelectionLine(nullptr);
  }
}

// A change of refrigerant that takes the pressure entry away (a blend asks for its bubble point
// in a liquid line) is what the line keeps; one that keeps it keeps it.
TEST_F(SubcriticalFrame, ARefrigerantChangeDecidesTheKeptCondensingInputKind) {
  TACSelectionLine& selection = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R404A", -30.0, 40.0);
  View.SetComboIndex(TOpCondCombo::ocCondensingTP, 3);
  Presenter->CondensingComboChanged();
  EXPECT_TRUE(selection.FTcAsPressure);
  std::string error;
  ASSERT_TRUE(Presenter->UpdateRefrigerant(false, "R404A", "R134a", error)) << error;
  EXPECT_TRUE(selection.FTcAsPressure) << "a pure refrigerant keeps the pressure entry";
  ASSERT_TRUE(Presenter->UpdateRefrigerant(false, "R134a", "R407C", error)) << error;
  EXPECT_EQ(View.Entry(TOpCondCombo::ocCondensingTP), "Bubble point temperature:");
  EXPECT_FALSE(selection.FTcAsPressure);
  Presenter->GetOperatingConditions(TSystemType::stDry);
  Presenter->SetOperatingConditions();
  EXPECT_EQ(View.Entry(TOpCondCombo::ocCondensingTP), "Bubble point temperature:")
      << "the page shows the conditions' saturation point again";
}

TEST_F(SubcriticalFrame, GetOperatingConditionsWritesTheInputsInSIAndLeavesAnEmptyFieldsConditionAlone) {
  TACSelectionLine& selection = Bind(TSystemType::stPump, TLineType::ltWetReturnLine, "R407C", -30.0, 35.0);
  View.Saturation(oiTe).SetTemperatureInC(-28.0);
  View.SetComboIndex(TOpCondCombo::ocCondensingTP, 1);
  Presenter->CondensingComboChanged();
  View.Saturation(oiTc).SetTemperatureInC(33.0);
  View.Input(oiDTshSuc).SetValueInSI(4.0);
  View.Input(oiCirculationRate).SetValueInSI(3.0);
  // "-1E308" typed into the field stands for no value.
  View.Input(oiTDisc).RawSetValue(NoValueMarker);
  const double storedTdisc = selection.OperatingConditions().OneStage().Tdisc;
  Presenter->GetOperatingConditions(TSystemType::stPump);
  const TOperatingConditions& c = selection.OperatingConditions();
  EXPECT_NEAR(c.EvapOpCond().Te(), ZeroCelsius - 28.0, 1e-4);
  EXPECT_EQ(c.EvapOpCond().DT_sh_evap, 0.0) << "no useful superheat outside dry expansion";
  EXPECT_EQ(c.EvapOpCond().DT_sh_suc, 4.0);
  EXPECT_EQ(c.CondOpCond().TcReference(), TTcReference::tcrMid);
  EXPECT_NEAR(c.CondOpCond().Tc(), View.Saturation(oiTc).TemperatureInC() + ZeroCelsius, 1e-9)
      << "the middle temperature the input shows";
  EXPECT_EQ(c.FloodedOpCond().CirculationRate, 3.0);
  EXPECT_EQ(c.OneStage().Tdisc, storedTdisc) << "an empty field passes no value on";
}

TEST_F(SubcriticalFrame, OnlyAHotGasDefrostSystemWritesTheDefrostValues) {
  TACSelectionLine& selection = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R717", -30.0, 35.0);
  const double defrost = selection.OperatingConditions().DefrostOpCond().TDefrost();
  View.Saturation(oiDefrostTemperature).SetTemperatureInC(12.0);
  Presenter->GetOperatingConditions(TSystemType::stDry);
  EXPECT_EQ(selection.OperatingConditions().DefrostOpCond().TDefrost(), defrost);

  selection.OperatingConditions().SystemType = TSystemType::stPumpDefrost;
  Presenter->SetFloatSelection(true);
  Presenter->GetOperatingConditions(TSystemType::stPumpDefrost);
  EXPECT_NEAR(selection.OperatingConditions().DefrostOpCond().TDefrost(), ZeroCelsius + 12.0, 1e-4);
  EXPECT_TRUE(selection.OperatingConditions().DefrostOpCond().ValveDimXZero);
}

TEST_F(SubcriticalFrame, OptionalInputsFollowSystemAndLine) {
  struct TCase {
    TSystemType System;
    TLineType Line;
    std::vector<TOpCondInput> Optional, Required;
  } cases[] = {
      {TSystemType::stDry, TLineType::ltLiquidLine, {}, {oiTc, oiDTscCond, oiDTscLiq, oiTDisc}},
      {TSystemType::stPump, TLineType::ltLiquidFeedLine,
       {oiTc, oiDTscCond, oiDTscLiq, oiTDisc}, {oiCirculationRate, oiDPPump, oiDPHeight}},
      {TSystemType::stPumpDefrost, TLineType::ltCommonHGDefrostLine,
       {oiDTscCond, oiDTscLiq, oiDPPump, oiDPHeight, oiDefrostTemperature, oiDimQuality},
       {oiTc, oiTDisc, oiCirculationRate}},
      {TSystemType::stGravity, TLineType::ltSuctionLine,
       {oiCirculationRate, oiDPPump, oiDPHeight}, {oiTc, oiDTscCond, oiDTscLiq, oiTDisc}},
  };
  for (const TCase& c : cases) {
    View.Optional.clear();
    Bind(c.System, c.Line, "R717", -30.0, 35.0);
    for (TOpCondInput input : c.Optional)
      EXPECT_TRUE(View.Optional[input]) << "input " << static_cast<int>(input) << " optional";
    for (TOpCondInput input : c.Required)
      EXPECT_FALSE(View.Optional[input]) << "input " << static_cast<int>(input) << " required";
  }
  Presenter->SetEvaporatorValveStationApp(false);
  View.Optional.clear();
  Presenter->UpdateSelectedLine(TSystemType::stPump);
  for (const auto& [input, optional] : View.Optional)
    EXPECT_FALSE(optional) << "no input turns light blue in the valve-station application";
}

TEST_F(SubcriticalFrame, TheLayoutFollowsTheSystem) {
  Bind(TSystemType::stDry, TLineType::ltSuctionLine, "R134a", -10.0, 40.0);
  EXPECT_TRUE(View.Layout.UsefulSuperheatVisible);
  EXPECT_EQ(View.Layout.SuperheatCaption, "Additional superheat:");
  EXPECT_FALSE(View.Layout.CirculationRateVisible);
  EXPECT_FALSE(View.Layout.HotGasGroupVisible);
  Bind(TSystemType::stGravityDefrost, TLineType::ltHGDefrostDrainLine, "R717", -30.0, 35.0);
  EXPECT_FALSE(View.Layout.UsefulSuperheatVisible);
  EXPECT_EQ(View.Layout.SuperheatCaption, "Superheat before compressor:");
  EXPECT_TRUE(View.Layout.DPHeightVisible);
  EXPECT_FALSE(View.Layout.DPPumpVisible);
  EXPECT_EQ(View.Layout.DPCaption, "Liquid height:");
  EXPECT_TRUE(View.Layout.HotGasGroupVisible);
  EXPECT_EQ(View.Entry(TOpCondCombo::ocCapacity), "Cooling capacity:");
  EXPECT_EQ(View.Items[TOpCondCombo::ocCapacity][2], "Mass flow in evaporator:");
}

TEST_F(SubcriticalFrame, TheHotGasGroupFollowsTheSystemTheBoxShows) {
  // The system box tells the frame before the conditions are read back: the group follows the
  // system chosen, whether or not the selection holds it yet.
  struct TCase {
    TSystemType From, To;
    TLineType Line;
    bool SelectionFollowsFirst, Shown;
  } cases[] = {
      {TSystemType::stPumpDefrost, TSystemType::stDry, TLineType::ltSuctionLine, false, false},
      {TSystemType::stPumpDefrost, TSystemType::stDry, TLineType::ltSuctionLine, true, false},
      {TSystemType::stGravityDefrost, TSystemType::stPump, TLineType::ltWetReturnLine, false, false},
      {TSystemType::stPumpDefrost, TSystemType::stGravity, TLineType::ltSuctionLine, true, false},
      {TSystemType::stPumpDefrost, TSystemType::stPump, TLineType::ltLiquidFeedLine, false, false},
      {TSystemType::stDry, TSystemType::stPumpDefrost, TLineType::ltCommonHGDefrostLine, false, true},
      {TSystemType::stPump, TSystemType::stGravityDefrost, TLineType::ltWetReturnLine, false, true},
  };
  for (const TCase& c : cases) {
    TACSelectionLine& selection = Bind(c.From, c.Line, "R717", -30.0, 35.0);
    EXPECT_EQ(View.Layout.HotGasGroupVisible, c.From == TSystemType::stPumpDefrost || c.From == TSystemType::stGravityDefrost)
        << "system " << static_cast<int>(c.From) << " bound";
    if (c.SelectionFollowsFirst)
      selection.OperatingConditions().SystemType = c.To;
    Presenter->UpdateSelectedLine(c.To);
    EXPECT_EQ(View.Layout.HotGasGroupVisible, c.Shown)
        << "from system " << static_cast<int>(c.From) << " to " << static_cast<int>(c.To)
        << (c.SelectionFollowsFirst ? ", the selection holding it first" : ", the selection following later");
  }
}

TEST_F(SubcriticalFrame, CapacityOutputsDependOnTheCapacityBasis) {
  TACSelectionLine& selection = Bind(TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, "R717", -30.0, 35.0);
  selection.OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citQc;
  ASSERT_TRUE(selection.SystemCalculate());
  Presenter->UpdateCalculationResults();
  const TRefrigerationSystem& system = selection.RefrigerationSystem();
  EXPECT_EQ(View.Output1.Caption, "Cooling capacity:");
  EXPECT_EQ(View.Output1.ValueInSI, system.Qe());
  EXPECT_EQ(View.Output2.Caption, "Mass flow in evaporator:") << "heating capacity given in a pump-defrost system";
  EXPECT_EQ(View.Output2.ValueInSI, system.m_evap());
  EXPECT_EQ(View.HotGasMassFlow, system.MdotLine());
  EXPECT_FALSE(View.Hints[oiTe].empty());
}

TEST_F(SubcriticalFrame, ANewCapacityBasisTakesTheCalculatedValueOfThatBasis) {
  TACSelectionLine& selection = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  ASSERT_TRUE(selection.SystemCalculate());
  View.SetComboIndex(TOpCondCombo::ocCapacity, 1);
  Presenter->CapacityComboChanged();
  const double qc = selection.RefrigerationSystem().Qc();
  EXPECT_GT(qc, 10000.0);
  EXPECT_DOUBLE_EQ(View.Input(oiCapacity).ValueInSI(), qc);
  EXPECT_EQ(selection.OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQc);
  EXPECT_EQ(View.Input(oiCapacity).UnitFamily(), TUnitConvFamilyType::ufHeatingCapacity);
  EXPECT_EQ(Changes, 1);
}

TEST_F(SubcriticalFrame, TheMeanTemperatureDialogSetsTeAndTheBoxReturnsToItsFirstEntry) {
  Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R407C", -10.0, 40.0);
  View.SetComboIndex(TOpCondCombo::ocEvaporationTP, 2);
  EXPECT_TRUE(Presenter->EvaporationComboChanged()) << "the widget opens the dialog";
  Presenter->MeanTemperatureClosed(ZeroCelsius - 12.0);
  EXPECT_NEAR(View.Saturation(oiTe).TemperatureInC(), -12.0, 1e-4);
  EXPECT_EQ(View.Index[TOpCondCombo::ocEvaporationTP], 0);
  EXPECT_EQ(Changes, 1) << "the exit handling of Te ran";
  View.SetComboIndex(TOpCondCombo::ocEvaporationTP, 1);
  EXPECT_FALSE(Presenter->EvaporationComboChanged());
  EXPECT_EQ(View.Saturation(oiTe).SaturationInputType(), TSaturationInputType::siPressure);
  View.SetComboIndex(TOpCondCombo::ocEvaporationTP, 2);
  Presenter->MeanTemperatureClosed(std::nullopt);
  EXPECT_EQ(View.Saturation(oiTe).SaturationInputType(), TSaturationInputType::siTDew)
      << "the input shows what the first entry says";
  EXPECT_NEAR(View.Saturation(oiTe).TemperatureInC(), -12.0, 1e-4) << "Cancel changes nothing";
  EXPECT_EQ(View.Index[TOpCondCombo::ocEvaporationTP], 0);
}

TEST_F(SubcriticalFrame, ADrySystemsReportListsItsRowsInOrder) {
  TACSelectionLine& selection = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  ASSERT_TRUE(selection.SystemCalculate());
  Presenter->UpdateCalculationResults();
  TColumnBand band;
  Presenter->AddOperatingConditionsToReport(TSystemType::stDry, band);
  EXPECT_EQ(band.Header, "Operating conditions");
  std::vector<std::string> left, right;
  for (const auto& row : band.LeftColumn())
    left.push_back(row->HeaderStr);
  for (const auto& row : band.RightColumn())
    right.push_back(row->HeaderStr);
  EXPECT_EQ(left, (std::vector<std::string>{"Refrigerant:", "Mass flow in line:", "Evaporating temperature:",
                                            "Evaporating pressure:", "Useful superheat:", "Additional superheat:",
                                            "Discharge temperature:"}));
  EXPECT_EQ(right, (std::vector<std::string>{"Cooling capacity:", "Heating capacity:", "Condensing temperature:",
                                             "Condensing pressure:", "Subcooling:", "Additional subcooling:"}));
  EXPECT_EQ(band.LeftColumn()[0]->ValueStr, "R134a");
  EXPECT_EQ(band.LeftColumn()[2]->ValueStr, GetStandardConverters().T().SIValueToText(ZeroCelsius - 10.0));
}

TEST_F(SubcriticalFrame, MaxDPIsTheSpanBetweenCondensingAndEvaporatingPressure) {
  TACSelectionLine& selection = Bind(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
  TRefrigWrapper& r = selection.OperatingConditions().Refrig();
  EXPECT_NEAR(Presenter->MaxDP(), r.PDewT(ZeroCelsius + 40.0) - r.PDewT(ZeroCelsius - 10.0), 1.0);
}

TEST_F(SubcriticalFrame, FloatModeFromTheLineRaisesAChangeOnlyWhenItFlips) {
  TACSelectionLine& selection = Bind(TSystemType::stPumpDefrost, TLineType::ltHGDefrostDrainLine, "R717", -30.0, 35.0);
  EXPECT_FALSE(Presenter->FloatSelection());
  Changes = 0;
  selection.SingleComponentSelectionType = TACComponentSelectionType::stExpansionFloat;
  Presenter->SetOperatingConditions();
  EXPECT_TRUE(Presenter->FloatSelection());
  EXPECT_TRUE(View.FloatShown);
  EXPECT_EQ(Changes, 1);
  Presenter->SetOperatingConditions();
  EXPECT_EQ(Changes, 1);
}

// A hot-gas defrost line without a product holds the drain dimensioning its page shows from the
// start. A new page takes the conditions of the selection made before it, a valve station with a
// float drain among them; its flag stayed behind the page's plain dimensioning quality until the
// first recalculation wrote it over, so another preference set and back changed the project.
TEST_F(SubcriticalFrame, ALineWithoutAProductHoldsTheDrainDimensioningItShows) {
  const struct {
    TACComponentSelectionType Type;
    bool TakenOver;
    bool Float;
  } cases[] = {{TACComponentSelectionType::stSolenoidValve, true, false},
               {TACComponentSelectionType::stSolenoidValve, false, false},
               {TACComponentSelectionType::stExpansionFloat, false, true},
               {TACComponentSelectionType::stExpansionFloat, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type) * 10 + (c.TakenOver ? 1 : 0));
    TACSelectionLine& selection =
        Bind(TSystemType::stGravityDefrost, TLineType::ltHGDefrostLine, "R134a", -10.0, 35.0);
    ASSERT_EQ(selection.Count(), 0);
    selection.SingleComponentSelectionType = c.Type;
    TDefrostOpCond& defrost = selection.OperatingConditions().DefrostOpCond();
    defrost.ValveDimXZero = c.TakenOver;
    Presenter->SetOperatingConditions();
    EXPECT_EQ(Presenter->FloatSelection(), c.Float);
    EXPECT_EQ(defrost.ValveDimXZero, c.Float) << "the page shows one dimensioning and holds the other";
    Presenter->GetOperatingConditions(TSystemType::stGravityDefrost);
    EXPECT_EQ(defrost.ValveDimXZero, c.Float);
  }
}

} // namespace
} // namespace fp
