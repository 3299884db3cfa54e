// The rules of the transcritical operating-conditions frame, driven without widgets: a fake view
// holds real value handlers, the presenter works on an R744 booster selection made in the test.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LineFrameTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CReportBands.h"
#include "ui/line/UOperatingConditionsTCLogic.h"

namespace fp {
namespace {

using test::ZeroCelsius;
using enum TTCInput;

class TFakeTCView final : public ITCOperatingConditionsView {
public:
  TFakeTCView() {
    for (int i = 0; i < TCInputCount; ++i) {
      const auto id = static_cast<TTCInput>(i);
      const bool saturation = id == tiTeLT || id == tiTeMT || id == tiTIntermediate;
      Handlers[static_cast<std::size_t>(i)] =
          saturation ? std::make_unique<TSaturationPressureHandler>() : std::make_unique<TNumericValueHandler>();
    }
  }

  TNumericValueHandler& Input(TTCInput Input) override { return *Handlers[static_cast<std::size_t>(Input)]; }
  void FocusInput(TTCInput Input) override { Focused.push_back(Input); }
  void SetInputHint(TTCInput Input, const std::string& Hint) override { Hints[Input] = Hint; }
  void SetInputEnabled(TTCInput Input, bool Enabled) override { this->Enabled[Input] = Enabled; }
  int ComboIndex(TTCCombo Combo) override { return Combos[Combo]; }
  void SetComboIndex(TTCCombo Combo, int Index) override { Combos[Combo] = Index; }
  bool Checked(TTCCheck Check) override { return Checks[Check]; }
  void SetChecked(TTCCheck Check, bool Value) override { Checks[Check] = Value; }
  void SetOutletCaption(const std::string& Caption) override { Outlet = Caption; }
  void ShowOutputs(double AQc, double AMdotLine) override {
    Qc = AQc;
    MdotLine = AMdotLine;
  }
  void ShowEjectorVariant(bool Value) override { Ejector = Value; }
  void WidenComboLists() override {}

  TSaturationPressureHandler& Saturation(TTCInput Input) {
    return static_cast<TSaturationPressureHandler&>(this->Input(Input));
  }

  std::array<std::unique_ptr<TNumericValueHandler>, TCInputCount> Handlers;
  std::vector<TTCInput> Focused;
  std::map<TTCInput, std::string> Hints;
  std::map<TTCInput, bool> Enabled;
  std::map<TTCCombo, int> Combos;
  std::map<TTCCheck, bool> Checks;
  std::string Outlet;
  double Qc = 0.0, MdotLine = 0.0;
  bool Ejector = false;
};

TEST(TranscriticalRules, OutletCaptionByLine) {
  EXPECT_EQ(OutletTemperatureCaption(TLineType::ltTCDischargeLine), "Min outlet temperature:");
  EXPECT_EQ(OutletTemperatureCaption(TLineType::ltTCReceiverInLine), "Min outlet temperature:");
  EXPECT_EQ(OutletTemperatureCaption(TLineType::ltTCIntHPValveOutLine), "Min outlet temperature:");
  EXPECT_EQ(OutletTemperatureCaption(TLineType::ltTCBypassLine), "Max outlet temperature:");
  EXPECT_EQ(OutletTemperatureCaption(TLineType::ltTCLiquidLineMT), "Outlet temperature:");
}

// The booster of the line fixtures, with 5 kW LT and 20 kW MT cooling capacity.
class TranscriticalFrame : public test::TWithLineSelection {
protected:
  void SetUp() override {
    test::TWithLineSelection::SetUp();
    if (HasFatalFailure())
      return;
    TACSelectionLine& selection = MakeBooster();
    TOperatingConditions& c = selection.OperatingConditions();
    c.TwoStage().Qe_LT = 5000.0;
    c.TwoStage().Qe_MT = 20000.0;
    Presenter = std::make_unique<TTCOperatingConditionsPresenter>(View);
    Presenter->OnOpCondChanged = [this] { ++Changes; };
    Presenter->SetSelectionLine(&selection);
    std::string error;
    EXPECT_TRUE(Presenter->UpdateRefrigerant(error));
    Presenter->SetOperatingConditions();
  }
  void TearDown() override {
    Presenter.reset();
    test::TWithLineSelection::TearDown();
  }

  using TTexts = std::vector<std::string>;

  TFakeTCView View;
  std::unique_ptr<TTCOperatingConditionsPresenter> Presenter;
  int Changes = 0;
};

// The LT, MT and receiver points the engineer may give as absolute pressures: the box, the input
// and the pressure the conditions keep.
struct TTCPressurePoint {
  TTCCombo Combo;
  TTCInput Input;
  double (*Kept)(const TOperatingConditions&);
};
const TTCPressurePoint TCPressurePoints[] = {
    {TTCCombo::tcEvaporationLT, tiTeLT, [](const TOperatingConditions& c) { return c.TCEvapOpCond_LT().Pe(); }},
    {TTCCombo::tcEvaporationMT, tiTeMT, [](const TOperatingConditions& c) { return c.TCEvapOpCond_MT().Pe(); }},
    {TTCCombo::tcIntermediate, tiTIntermediate,
     [](const TOperatingConditions& c) { return c.TCHPOpCond().PIntermediate(); }},
};

// The line read back from its storage and shown on a page of its own.
struct TReopenedTCPage {
  explicit TReopenedTCPage(TDataStorage& Storage) : Line(TSelectionKind::skSingleComponent), Page(View) {
    Line.DontRecalculate = true;
    Line.LoadFromStorage(Storage, "Line");
    Page.SetSelectionLine(&Line);
    std::string error;
    EXPECT_TRUE(Page.UpdateRefrigerant(error)) << error;
    Page.SetOperatingConditions();
  }
  ~TReopenedTCPage() { Page.SetSelectionLine(nullptr); }
  TACSelectionLine Line;
  TFakeTCView View;
  TTCOperatingConditionsPresenter Page;
};

// Each of the LT, MT and receiver points the engineer gives as an absolute pressure is asked for
// as a pressure again once the line was saved and opened on a new page; a file of an older build
// opens with temperatures.
TEST_F(TranscriticalFrame, AReopenedLineAsksForThePressureWhereTheUserGaveOne) {
  const TTCCombo combos[] = {TTCCombo::tcEvaporationLT, TTCCombo::tcEvaporationMT, TTCCombo::tcIntermediate};
  const TTCInput inputs[] = {tiTeLT, tiTeMT, tiTIntermediate};
  for (const bool older : {false, true}) {
    for (std::size_t chosen = 0; chosen < 3; ++chosen) {
      SCOPED_TRACE(std::string(older ? "older file, " : "") + "box " + std::to_string(chosen));
      for (TTCCombo combo : combos) {
        View.Combos[combo] = combo == combos[chosen] ? 1 : 0;
        Presenter->ComboChanged(combo);
      }
      TDataStorage storage(false, "saved");
      Selection->SaveToStorage(storage, "Line");
      if (older)
        for (const char* key : {"TeLTAsPressure", "TeMTAsPressure", "TIntermediateAsPressure"})
          storage.DeleteKey("Line", key);
      TReopenedTCPage page(storage);
      TFakeTCView& view = page.View;
      for (std::size_t i = 0; i < 3; ++i) {
        const bool pressure = !older && i == chosen;
        EXPECT_EQ(view.Combos[combos[i]], pressure ? 1 : 0) << "box " << i;
        EXPECT_EQ(view.Saturation(inputs[i]).SaturationInputType(),
                  pressure ? TSaturationInputType::siPressure : TSaturationInputType::siTDew)
            << "input " << i;
      }
    }
  }
}

// A pressure the engineer types for the LT or MT evaporator or the receiver comes back to the
// pascal once the line was saved and reopened: the temperature worked out from it would give back
// a pressure beside it.
TEST_F(TranscriticalFrame, AReopenedLineShowsTheTypedPressureExactly) {
  struct TCase {
    TTCCombo Combo;
    TTCInput Input;
  };
  const TCase cases[] = {{TTCCombo::tcEvaporationLT, tiTeLT},
                         {TTCCombo::tcEvaporationMT, tiTeMT},
                         {TTCCombo::tcIntermediate, tiTIntermediate}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("input " + std::to_string(static_cast<int>(c.Input)));
    View.Combos[c.Combo] = 1;
    Presenter->ComboChanged(c.Combo);
    TRefrigWrapper& R = *View.Saturation(c.Input).Refrigerant();
    // A round pressure past the shown one that its dew temperature does not lead back to.
    const double shownBefore = View.Saturation(c.Input).PressureValueInSI();
    const double typed = test::PressureNotRegainedFromItsDewPoint(R, std::round(shownBefore / 1000.0) * 1000.0, 500.0);
    View.Saturation(c.Input).SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions();
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Line");

    TReopenedTCPage page(storage);
    const double shown = page.View.Saturation(c.Input).PressureValueInSI();
    EXPECT_EQ(shown, typed) << "off by " << shown - typed << " Pa";
    View.Combos[c.Combo] = 0;
    Presenter->ComboChanged(c.Combo);
  }
}

// A temperature typed for the LT or MT evaporator or the receiver, turned to a pressure: the field
// shows the pressure the conditions keep, and the conditions take the pressure at once, so that
// a later reading of the page (a preference set and back) leaves them as they are. The pressure
// the field works out from the typed temperature lies a few pascals beside the one the
// conditions keep from the temperature read back.
TEST_F(TranscriticalFrame, ATypedTemperatureTurnedToAPressureKeepsTheConditionsAsTheyAre) {
  struct TCase {
    TTCCombo Combo;
    TTCInput Input;
    double (*Kept)(const TOperatingConditions&);
    bool (*TemperatureGiven)(const TOperatingConditions&);
  };
  const TCase cases[] = {
      {TTCCombo::tcEvaporationLT, tiTeLT, [](const TOperatingConditions& c) { return c.TCEvapOpCond_LT().Pe(); },
       [](const TOperatingConditions& c) { return c.TCEvapOpCond_LT().TeDefined(); }},
      {TTCCombo::tcEvaporationMT, tiTeMT, [](const TOperatingConditions& c) { return c.TCEvapOpCond_MT().Pe(); },
       [](const TOperatingConditions& c) { return c.TCEvapOpCond_MT().TeDefined(); }},
      {TTCCombo::tcIntermediate, tiTIntermediate,
       [](const TOperatingConditions& c) { return c.TCHPOpCond().PIntermediate(); },
       [](const TOperatingConditions& c) { return c.TCHPOpCond().TIntermediateDefined(); }},
  };
  // The page's owner reads the conditions whenever the page says they changed.
  Presenter->OnOpCondChanged = [this] { Presenter->GetOperatingConditions(); };
  const TOperatingConditions& conditions = Selection->OperatingConditions();
  for (const TCase& c : cases) {
    SCOPED_TRACE("input " + std::to_string(static_cast<int>(c.Input)));
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    TRefrigWrapper& R = *field.Refrigerant();
    // A temperature, typed as the engineer types it, whose read-back gives another pressure
    // than the field's own.
    const double start = std::round(field.Value() * 10.0) / 10.0;
    for (int step = 0; step < 100; ++step) {
      field.SetValue(start - 0.1 * step);
      if (R.PDewT(field.TemperatureInC() + ZeroCelsius) != field.PressureValueInSI())
        break;
    }
    ASSERT_NE(R.PDewT(field.TemperatureInC() + ZeroCelsius), field.PressureValueInSI());
    ASSERT_TRUE(Presenter->InputValidate(c.Input));
    Presenter->InputExited(c.Input);

    const double kept = c.Kept(conditions);
    View.Combos[c.Combo] = 1;
    Presenter->ComboChanged(c.Combo);
    EXPECT_EQ(field.PressureValueInSI(), kept) << "off by " << field.PressureValueInSI() - kept << " Pa";
    EXPECT_EQ(c.Kept(conditions), kept) << "off by " << c.Kept(conditions) - kept << " Pa";
    EXPECT_FALSE(c.TemperatureGiven(conditions));

    TDataStorage before(false, "before");
    Selection->SaveToStorage(before, "Line");
    Presenter->GetOperatingConditions();
    EXPECT_EQ(c.Kept(conditions), kept) << "off by " << c.Kept(conditions) - kept << " Pa";
    TDataStorage after(false, "after");
    Selection->SaveToStorage(after, "Line");
    EXPECT_TRUE(after.SaveToBytes() == before.SaveToBytes()) << "a reading of the page changed the saved line";

    View.Combos[c.Combo] = 0;
    Presenter->ComboChanged(c.Combo);
  }
}

// A pressure typed stays the one the line keeps while its field turns to the temperature, the page
// is shown again and the field turns back to the pressure, as on the page of an ordinary system.
TEST_F(TranscriticalFrame, ATypedPressureSurvivesItsFieldTurnedToTheTemperatureAndBack) {
  for (const TTCPressurePoint& c : TCPressurePoints) {
    SCOPED_TRACE("input " + std::to_string(static_cast<int>(c.Input)));
    const auto turn = [&](int Entry) {
      View.Combos[c.Combo] = Entry;
      Presenter->ComboChanged(c.Combo);
    };
    turn(1);
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    const double typed = test::PressureNotRegainedFromItsDewPoint(
        *field.Refrigerant(), std::round(field.PressureValueInSI() / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions();
    ASSERT_EQ(c.Kept(Selection->OperatingConditions()), typed);
    turn(0);
    Presenter->SetOperatingConditions();
    turn(1);
    EXPECT_EQ(field.PressureValueInSI(), typed) << "off by " << field.PressureValueInSI() - typed << " Pa";
    Presenter->GetOperatingConditions();
    const double kept = c.Kept(Selection->OperatingConditions());
    EXPECT_EQ(kept, typed) << "off by " << kept - typed << " Pa";
    turn(0);
  }
}

// A new line takes the conditions of the newest selection but not how its page asked for them:
// where the engineer gave the LT, MT or receiver point as a pressure, the new line's page asks for
// that pressure and shows it as kept, and a reading of the page (a preference set and back) leaves
// the saved line as it is. Asked for as a temperature, the point came back temperature-given.
TEST_F(TranscriticalFrame, ALineTakingConditionsWithAPressureGivenAsksForThatPressure) {
  const auto save = [](const TACSelectionLine& Line) {
    TDataStorage storage(false, "saved");
    Line.SaveToStorage(storage, "Line");
    return storage.SaveToBytes();
  };
  for (const TTCPressurePoint& c : TCPressurePoints) {
    SCOPED_TRACE("input " + std::to_string(static_cast<int>(c.Input)));
    // The newest selection: the point given as a pressure on its page.
    Presenter->SetOperatingConditions();
    View.Combos[c.Combo] = 1;
    Presenter->ComboChanged(c.Combo);
    TSaturationPressureHandler& field = View.Saturation(c.Input);
    const double typed = test::PressureNotRegainedFromItsDewPoint(
        *field.Refrigerant(), std::round(field.PressureValueInSI() / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    Presenter->GetOperatingConditions();
    ASSERT_EQ(c.Kept(Selection->OperatingConditions()), typed);

    TACSelectionLine line(TSelectionKind::skSingleComponent);
    line.DontRecalculate = true;
    line.AssignSelection(*Selection);
    TFakeTCView view;
    TTCOperatingConditionsPresenter page(view);
    page.SetSelectionLine(&line);
    std::string error;
    ASSERT_TRUE(page.UpdateRefrigerant(error)) << error;
    page.SetOperatingConditions();
    EXPECT_EQ(view.Combos[c.Combo], 1);
    EXPECT_EQ(view.Saturation(c.Input).PressureValueInSI(), typed);
    const auto shown = save(line);
    page.GetOperatingConditions();
    EXPECT_EQ(c.Kept(line.OperatingConditions()), typed) << "off by " << c.Kept(line.OperatingConditions()) - typed << " Pa";
    EXPECT_TRUE(save(line) == shown) << "a reading of the page changed the saved line";
    page.SetSelectionLine(nullptr);

    // The newest selection's point back to a temperature for the next case.
    View.Combos[c.Combo] = 0;
    Presenter->ComboChanged(c.Combo);
    Presenter->GetOperatingConditions();
  }
}

TEST_F(TranscriticalFrame, LTEvaporationNearTheTriplePointOrTheMTTemperatureIsRefused) {
  View.Saturation(tiTeLT).SetTemperatureInC(-56.0);
  EXPECT_FALSE(Presenter->InputValidate(tiTeLT));
  EXPECT_EQ(Shown(), TTexts{"LT evaporation temperature less than or very close to triple point"});
  View.Saturation(tiTeMT).SetTemperatureInC(-54.5);
  View.Saturation(tiTeLT).SetTemperatureInC(-55.0);
  EXPECT_FALSE(Presenter->InputValidate(tiTeLT));
  EXPECT_EQ(Shown(), TTexts{"LT evaporation temperature larger than or very close to MT evaporation temperature"});
  ASSERT_EQ(View.Focused.size(), 2u);
  EXPECT_EQ(View.Focused[1], tiTeLT);
  View.Saturation(tiTeMT).SetTemperatureInC(-8.0);
  EXPECT_TRUE(Presenter->InputValidate(tiTeLT));
}

TEST_F(TranscriticalFrame, TheReceiverTemperatureStaysClearOfTheMTTemperatureAndTheCriticalPoint) {
  struct TCase {
    double Receiver;
    TTexts Messages;
  } cases[] = {
      {-7.5, {"Receiver temperature less than or very close to MT evaporation temperature"}},
      {30.5, {"Receiver temperature larger than or very close to critical point"}},
      // 29 degC passes the 30.04 degC limit, but its 70.5 bar lie within 5 bar of 73.8 bar.
      {29.0, {"Receiver pressure larger than or very close to critical pressure"}},
      {25.0, {}},
  };
  for (const TCase& c : cases) {
    Presenter->InputEntered(tiTIntermediate);
    View.Saturation(tiTIntermediate).SetTemperatureInC(c.Receiver);
    const bool valid = Presenter->InputValidate(tiTIntermediate);
    EXPECT_EQ(valid, c.Messages.empty()) << c.Receiver;
    EXPECT_EQ(Shown(), c.Messages) << c.Receiver;
    if (!valid) {
      EXPECT_NEAR(View.Saturation(tiTIntermediate).TemperatureInC(), 5.0, 1e-4) << "the refused value gives way";
    }
  }
}

// A refused value puts back what the field held, to the last digit, not the temperature solved for
// from its pressure, which the next reading of the fields would write as a changed condition.
TEST_F(TranscriticalFrame, ARefusedValueGivesBackTheTemperatureTheFieldHeldToTheDigit) {
  struct TCase {
    TTCInput Left;
    double Typed;
  } cases[] = {{tiTeLT, -56.0}, {tiTeMT, -34.5}, {tiTIntermediate, 30.5}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Left));
    const double shown = View.Saturation(c.Left).TemperatureInC();
    Presenter->InputEntered(c.Left);
    // Typed, the figure reaches the field as a value, not as the temperature it holds on to.
    View.Saturation(c.Left).SetValueInSI(ZeroCelsius + c.Typed);
    EXPECT_FALSE(Presenter->InputValidate(c.Left));
    Shown();
    EXPECT_EQ(View.Saturation(c.Left).TemperatureInC(), shown);
  }
}

TEST_F(TranscriticalFrame, MTEvaporationLiesBetweenLTAndReceiver) {
  View.Saturation(tiTeMT).SetTemperatureInC(-34.5);
  EXPECT_FALSE(Presenter->InputValidate(tiTeMT));
  EXPECT_EQ(Shown(), TTexts{"MT evaporation temperature less than or very close to LT evaporation temperature"});
  View.Saturation(tiTeMT).SetTemperatureInC(4.5);
  EXPECT_FALSE(Presenter->InputValidate(tiTeMT));
  EXPECT_EQ(Shown(), TTexts{"MT evaporation temperature larger than or very close to receiver temperature"});
}

TEST_F(TranscriticalFrame, TheScreensOwnCheckRunsOnlyAfterTheFramesChecksPassed) {
  std::vector<double> asked;
  Presenter->OnValidateTeMT = [&](double Value, bool& Result) {
    asked.push_back(Value);
    Result = Value < -5.0;
  };
  View.Saturation(tiTeMT).SetTemperatureInC(4.5);
  EXPECT_FALSE(Presenter->InputValidate(tiTeMT));
  EXPECT_TRUE(asked.empty()) << "the frame's own check failed first";
  Shown();
  View.Saturation(tiTeMT).SetTemperatureInC(-3.0);
  EXPECT_FALSE(Presenter->InputValidate(tiTeMT));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NEAR(asked[0], -3.0, 1e-4) << "in degrees Celsius";
  EXPECT_TRUE(Shown().empty()) << "the screen shows its own message";
  EXPECT_EQ(View.Focused.back(), tiTeMT);
  View.Saturation(tiTeMT).SetTemperatureInC(-10.0);
  EXPECT_TRUE(Presenter->InputValidate(tiTeMT));
}

TEST_F(TranscriticalFrame, TheOutletTemperatureIsCheckedAgainstTheStatesItExpandsTo) {
  struct TCase {
    double PgcBar, TgcoC;
    TTexts Messages;
  } cases[] = {
      {70.0, 4.995, {"Gas cooler out temperature is less than or very close to receiver temperature"}},
      {70.0, 29.0, {"Gas cooler out temperature is larger than or very close to saturated gas cooler temperature"}},
      {70.0, 20.0, {}},
      {90.0, 35.0, {}},
      {90.0, -20.0, {"Gas cooler out temperature is too low (expansion ends in liquid area)"}},
      {90.0, 150.0, {"Gas cooler out temperature is too high (expansion ends in gas area)"}},
  };
  for (const TCase& c : cases) {
    View.Input(tiPgc).SetValueInSI(c.PgcBar * 1e5);
    View.Input(tiTgco).SetValueInSI(ZeroCelsius + c.TgcoC);
    EXPECT_EQ(Presenter->InputValidate(tiTgco), c.Messages.empty()) << c.PgcBar << " bar, " << c.TgcoC << " degC";
    EXPECT_EQ(Shown(), c.Messages) << c.PgcBar << " bar, " << c.TgcoC << " degC";
  }
}

TEST_F(TranscriticalFrame, GasCoolerPressureLimits) {
  View.Input(tiPgc).SetValueInSI(201e5);
  EXPECT_FALSE(Presenter->InputValidate(tiPgc));
  EXPECT_EQ(Shown(), TTexts{"Gas cooler pressure is larger than allowed"});
  View.Input(tiPgc).SetValueInSI(View.Saturation(tiTIntermediate).PressureValueInSI() + 50.0);
  EXPECT_FALSE(Presenter->InputValidate(tiPgc));
  EXPECT_EQ(Shown(), TTexts{"Gas cooler pressure is less than or very close to receiver pressure"});
}

TEST_F(TranscriticalFrame, DischargeTemperaturesMustLieAboveTheirCompressorsInlets) {
  View.Input(tiTDiscLT).SetValueInSI(ZeroCelsius - 8.05);
  EXPECT_FALSE(Presenter->InputValidate(tiTDiscLT));
  View.Input(tiTDiscLT).SetValueInSI(ZeroCelsius + 40.0);
  EXPECT_TRUE(Presenter->InputValidate(tiTDiscLT));
  View.Input(tiTDiscMT).SetValueInSI(ZeroCelsius + 35.0);
  EXPECT_FALSE(Presenter->InputValidate(tiTDiscMT)) << "at 90 bar the outlet temperature is the reference";
  EXPECT_EQ(Shown(), (TTexts{"Discharge temperature to low", "Discharge temperature to low"}));
}

TEST_F(TranscriticalFrame, WithTheOptimumChosenLeavingTheOutletShowsTheNewOptimumWithoutTouchingTheConditions) {
  TTCHighPressureOpCond& hp = Selection->OperatingConditions().TCHPOpCond();
  View.Checks[TTCCheck::tcOptimalPgc] = true;
  Presenter->CheckClicked(TTCCheck::tcOptimalPgc);
  EXPECT_FALSE(View.Enabled[tiPgc]);
  const double at35 = View.Input(tiPgc).ValueInSI();
  View.Input(tiTgco).SetValueInSI(ZeroCelsius + 38.0);
  Presenter->InputExited(tiTgco);
  const double at38 = View.Input(tiPgc).ValueInSI();
  EXPECT_GT(at38, at35 + 1e5) << "a warmer outlet needs a higher optimum pressure";
  EXPECT_NEAR(hp.Tgco, ZeroCelsius + 35.0, 1e-9) << "the conditions change only when the screen reads them";
  Presenter->GetOperatingConditions();
  EXPECT_TRUE(hp.PgcOpt);
  EXPECT_NEAR(hp.Pgc(), at38, 1.0);
}

TEST_F(TranscriticalFrame, GetOperatingConditionsWritesAFixedPressureAndTheRefrigerantStaysR744) {
  TOperatingConditions& c = Selection->OperatingConditions();
  View.Saturation(tiTeLT).SetTemperatureInC(-30.0);
  View.Input(tiPgc).SetValueInSI(85e5);
  View.Checks[TTCCheck::tcSetTDiscMT] = true;
  View.Input(tiTDiscMT).SetValueInSI(ZeroCelsius + 100.0);
  Presenter->GetOperatingConditions();
  EXPECT_NEAR(c.TCEvapOpCond_LT().Te(), ZeroCelsius - 30.0, 1e-4);
  EXPECT_FALSE(c.TCHPOpCond().PgcOpt);
  EXPECT_DOUBLE_EQ(c.TCHPOpCond().StoredPgc(), 85e5);
  EXPECT_TRUE(c.TwoStage().UseTdisc_MT);
  EXPECT_DOUBLE_EQ(c.TwoStage().Tdisc_MT, ZeroCelsius + 100.0);
  std::string error = "old";
  c.SetRefrigerant("R134a");
  EXPECT_TRUE(Presenter->UpdateRefrigerant(error));
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(c.Refrigerant(), "R744");
}

TEST_F(TranscriticalFrame, TheReportListsHeatingCapacityAndMassFlowAlsoForTheEjectorVariant) {
  ASSERT_TRUE(Selection->SystemCalculate());
  Presenter->UpdateCalculationResults();
  EXPECT_GT(View.Qc, 0.0);
  Selection->OperatingConditions().TCHPOpCond().SystemVariant = TTCSystemVariant::svHPEjector;
  Presenter->SetOperatingConditions();
  EXPECT_TRUE(View.Ejector) << "the outputs are hidden";
  TColumnBand band;
  Presenter->AddOperatingConditionsToReport(band);
  std::vector<std::string> left;
  for (const auto& row : band.LeftColumn())
    left.push_back(row->HeaderStr);
  EXPECT_EQ(left, (TTexts{"Cooling capacity, LT:", "Evaporating temperature:", "Evaporating pressure:",
                          "Useful superheat:", "Additional superheat:", "Efficiency, internal HX:",
                          "Discharge temperature:", "", "Heating capacity:", "Optimal gas cooler pressure", "Pressure:",
                          "Outlet temperature:"}));
  EXPECT_EQ(band.LeftColumn()[8]->ValueStr, GetStandardConverters().Qc().SIValueToText(View.Qc));
  // A reader's word, not the program's boolean.
  EXPECT_EQ(band.LeftColumn()[9]->ValueStr, "No");
  EXPECT_EQ(band.RightColumn().back()->HeaderStr, "Receiver subcooling:");

  // The value speaks the report's language, as its caption does.
  const TTranslateHook english = SetTranslateHook([](std::string_view Text) { return "<" + std::string(Text) + ">"; });
  TColumnBand translated;
  Presenter->AddOperatingConditionsToReport(translated);
  SetTranslateHook(english);
  EXPECT_EQ(translated.LeftColumn()[9]->HeaderStr, "<Optimal gas cooler pressure>");
  EXPECT_EQ(translated.LeftColumn()[9]->ValueStr, "<No>");
}

TEST_F(TranscriticalFrame, MaxDPRunsFromTheLTEvaporatorToTheGasCooler) {
  EXPECT_NEAR(Presenter->MaxDP(), 90e5 - Selection->OperatingConditions().TCEvapOpCond_LT().Pe(), 1.0);
}

} // namespace
} // namespace fp
