/*
 * Drives the preferences page for operating conditions by its methods and checks what it stores in
 * a copy of the current set. Values go in and out in SI units, with temperatures in kelvin.
 * Entries outside their limits are corrected silently, while a wrong order of the three hot gas
 * temperatures is reported when a field is left and stops the set from being stored. One test runs
 * the page inside the presenter to follow such a failure up to the open dialog. The last tests
 * cover the refrigerants and power codes that the page hands to the compressor and condensing unit
 * filters.
 */
#include "app/CPreferencesOpCondPage.h"

#include <gtest/gtest.h>

#include "PreferencePagesTestSupport.h"
#include "app/CPreferencesPresenter.h"
#include "model/CDefaultOperatingConditions.h"
#include "properties/CRefrigWrapper.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

using P = TPreferencesOpCondPage;

// 0 degC in kelvin; the hot gas tests add their Celsius figures to it.
constexpr double ZeroC = 273.15;

// Each pair of neighbouring temperatures has two wordings. Which one appears depends on the field
// that was left: the message begins with that field's own temperature.
const char* const MainBelowReduced =
    "Main hot gas supply temperature cannot be lower than reduced hot gas supply dew point temperature";
const char* const ReducedBelowDefrost =
    "Reduced hot gas supply dew point temperature cannot be lower than defrost dew point temperature";
const char* const ReducedAboveMain =
    "Reduced hot gas supply dew point temperature cannot be higher than main hot gas supply temperature";
const char* const DefrostAboveReduced =
    "Defrost dew point temperature cannot be higher than reduced hot gas supply dew point temperature";

// The session is built before the page that takes its context, and User before the constructor
// loads the set.
struct OpCondPage : testing::Test {
  test::TPagesSession Session;
  test::TScriptedUser User;
  P Page{Session.Context()};

  OpCondPage() { Page.LoadPreferences(Session.Current()); }
  std::vector<std::string> Texts() const { return test::MessageTexts(User); }
  // The page stored into a copy of the current set.
  std::unique_ptr<TPreferences> Stored() {
    // The copy is made from the set at the list's current index, so saving the page never changes
    // the session's own set.
    auto set = Session.List().Items(Session.List().CurrentPreferencesIdx()).CreateCopy();
    Page.SavePreferences(*set);
    return set;
  }
  std::vector<std::string> CodeItems() const { return Page.PowerCodes().Items(); }
  // The list holds pointers, so the codes are compared by their text.
  std::vector<std::string> Texts(const TPowerCodeList& Codes) const {
    std::vector<std::string> texts;
    for (const auto& code : Codes)
      texts.push_back(code->StringRepresentation());
    return texts;
  }
};

TEST_F(OpCondPage, AnUnchangedSetIsStoredAsItWas) {
  const std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_TRUE(stored->IsEqual(Session.Current()));
  EXPECT_DOUBLE_EQ(Page.Value(P::ofCapacity), 10000.0);
  // 313.15 K is 40 degC, the main supply temperature that the hot gas tests also work with.
  EXPECT_DOUBLE_EQ(Page.Value(P::ofTMainHotGasSupply), 313.15);
  EXPECT_EQ(Page.TcReferenceItem(), 2) << "bubble point";
}

// Each case pairs a field of the page with the member of the stored conditions where its value
// must arrive.
TEST_F(OpCondPage, EveryValueReachesItsField) {
  struct TCase {
    P::TNumberField Field;
    double Value;
    double TDefaultOperatingConditions::*Stored;
  };
  // All values lie inside their limits, so they must arrive unaltered. The hot gas temperatures
  // fall from 45 over 17 to 7 degC, which keeps their order valid.
  const TCase cases[] = {
      {P::ofCapacity, 25000.0, &TDefaultOperatingConditions::Capacity},
      {P::ofTc, 313.15, &TDefaultOperatingConditions::CondensingTemperature},
      {P::ofDTscCond, 3.0, &TDefaultOperatingConditions::CondenserSubcooling},
      {P::ofDTscLiq, 1.0, &TDefaultOperatingConditions::LiquidLineSubcooling},
      {P::ofCirculationRate, 4.0, &TDefaultOperatingConditions::CirculationRate},
      {P::ofDPPump, 150000.0, &TDefaultOperatingConditions::PressureRisePump},
      {P::ofDPHeight, 3.5, &TDefaultOperatingConditions::PressureRiseGravity},
      {P::ofTAmbient, 308.15, &TDefaultOperatingConditions::AmbientTemperature},
      {P::ofCUSubCooling, 2.0, &TDefaultOperatingConditions::CondUnitSubcooling},
      {P::ofTCQeMT, 20000.0, &TDefaultOperatingConditions::Capacity_MT},
      {P::ofTCQeLT, 8000.0, &TDefaultOperatingConditions::Capacity_LT},
      {P::ofTCTgco, 311.15, &TDefaultOperatingConditions::GasCoolerOut},
      {P::ofDTgco, 1.5, &TDefaultOperatingConditions::DTGasCoolerOut},
      {P::ofTCTIntermediate, 278.15, &TDefaultOperatingConditions::TIntermediate},
      {P::ofTCDTscInterm, 1.0, &TDefaultOperatingConditions::DTscIntermediate},
      {P::ofDefrostCapFactor, 1.5, &TDefaultOperatingConditions::HotGasMassFlowFac},
      {P::ofDimQuality, 0.1, &TDefaultOperatingConditions::ValveDimensioningQuality},
      {P::ofTMainHotGasSupply, 318.15, &TDefaultOperatingConditions::TMainHotGasSupply},
      {P::ofTReducedHotgasSupply, 290.15, &TDefaultOperatingConditions::TReducedHotgasSupply},
      {P::ofDefrostTemperature, 280.15, &TDefaultOperatingConditions::DefrostTemperature},
  };
  // All fields are filled before anything is stored, so a field that wrote over another one's
  // value would be found in the loop below.
  for (const TCase& c : cases)
    EXPECT_TRUE(Page.SetValue(c.Field, c.Value));
  const std::unique_ptr<TPreferences> stored = Stored();
  for (const TCase& c : cases)
    EXPECT_DOUBLE_EQ((*stored->FDefOpConditions).*c.Stored, c.Value) << Page.Numbers().Field(c.Field).Name;
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(OpCondPage, TheEvaporatorsAndTheInternalHeatExchangerEfficiency) {
  // Only the LT evaporator of a booster system has an internal heat exchanger: the others store
  // 0 whatever the set held.
  Session.Current().FDefOpConditions->EvapCondAt(TEvaporatorTemperatureLevel::etlUndef).EtaHX = 0.4;
  // These efficiencies go into the session's set itself, so the copy made by Stored() starts with
  // them. Finding 0 afterwards proves that the page wrote it.
  Session.Current().FDefOpConditions->EvapCondAt(TEvaporatorTemperatureLevel::etlMT).EtaHX = 0.5;
  Page.LoadPreferences(Session.Current());
  // The plain field belongs to the evaporator stored under etlUndef; the LT and MT fields go to
  // the two levels of the booster system.
  Page.SetValue(P::ofTe, 258.15);
  Page.SetValue(P::ofTCTeLT, 238.15);
  Page.SetValue(P::ofTCEtaHXLT, 0.45);
  Page.SetValue(P::ofTCDTshSucMT, 2.0);
  const std::unique_ptr<TPreferences> preferences = Stored();
  const TDefaultOperatingConditions& stored = *preferences->FDefOpConditions;
  const TDefOpCondEvap& evap = stored.EvapCondAt(TEvaporatorTemperatureLevel::etlUndef);
  const TDefOpCondEvap& lt = stored.EvapCondAt(TEvaporatorTemperatureLevel::etlLT);
  const TDefOpCondEvap& mt = stored.EvapCondAt(TEvaporatorTemperatureLevel::etlMT);
  EXPECT_DOUBLE_EQ(evap.EvaporatingTemperature, 258.15);
  EXPECT_DOUBLE_EQ(evap.EtaHX, 0.0);
  EXPECT_DOUBLE_EQ(lt.EvaporatingTemperature, 238.15);
  EXPECT_DOUBLE_EQ(lt.EtaHX, 0.45);
  EXPECT_DOUBLE_EQ(mt.SuctionLineSuperheat, 2.0);
  EXPECT_DOUBLE_EQ(mt.EtaHX, 0.0);
}

// SetValue returns true for these entries as well: a corrected value counts as accepted. Value()
// then gives the corrected number, not the one typed.
TEST_F(OpCondPage, EntriesOutsideTheLimitsArePulledOntoThemWithoutAMessage) {
  struct TCase {
    P::TNumberField Field;
    double Entered;
    double Taken;
    const char* Why;
  };
  // The temperature limits are 73.15 K and 373.15 K, which is -200 and 100 degC. An outlet of 20 K
  // is therefore raised to 73.15 K. Lower limits of 1 W and 0.01 keep capacities and the defrost
  // factor above zero.
  const TCase cases[] = {
      {P::ofCapacity, 2e9, 1e9, "upper capacity limit"},
      {P::ofCapacity, 0.0, 1.0, "a capacity of 0 W is pulled to 1 W"},
      {P::ofTe, 500.0, 373.15, "temperature above 100 degC"},
      {P::ofDTshEvap, -3.0, 0.0, "negative superheat"},
      {P::ofDPHeight, 1500.0, 1000.0, "liquid height"},
      {P::ofTCQeMT, 0.0, 1.0, "transcritical MT capacity above 0"},
      {P::ofTCQeLT, -10.0, 1.0, "transcritical LT capacity above 0"},
      {P::ofTCEtaHXLT, 1.5, 1.0, "efficiency at most 1"},
      {P::ofTCTgco, 20.0, 73.15, "gas cooler outlet inside the temperature range"},
      {P::ofDTgco, -1.0, 0.0, "gas cooler outlet cooling not negative"},
      {P::ofDimQuality, 2.0, 1.0, "quality at most 1"},
      {P::ofDefrostCapFactor, 0.0, 0.01, "defrost capacity factor above 0"},
  };
  for (const TCase& c : cases) {
    EXPECT_TRUE(Page.SetValue(c.Field, c.Entered)) << c.Why;
    EXPECT_DOUBLE_EQ(Page.Value(c.Field), c.Taken) << c.Why;
  }
  // The last capacity entered was 0, so the corrected 1 W is what reaches the set.
  EXPECT_DOUBLE_EQ(Stored()->FDefOpConditions->Capacity, 1.0);
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(OpCondPage, LeavingAHotGasTemperatureWarnsOfTheirOrder) {
  // Main 40 degC, reduced 40 degC (defrost 10 degC).
  Page.SetValue(P::ofTMainHotGasSupply, ZeroC + 40.0);
  Page.SetValue(P::ofTReducedHotgasSupply, ZeroC + 40.0);
  // HotGasEditLeft compares the field with its neighbours, warns if the order is broken and
  // returns true when the focus should return. Equal temperatures count as broken: 40 is not above
  // 40.
  EXPECT_TRUE(Page.HotGasEditLeft(P::ofTMainHotGasSupply)) << "the focus goes back";
  EXPECT_TRUE(Page.HotGasEditLeft(P::ofTReducedHotgasSupply));
  // The defrost temperature of 10 degC lies below the reduced 40 degC, so leaving this field is
  // fine although the other two clash.
  EXPECT_FALSE(Page.HotGasEditLeft(P::ofDefrostTemperature));
  EXPECT_EQ(Texts(), (std::vector<std::string>{MainBelowReduced, ReducedAboveMain}));
  EXPECT_FALSE(Page.HotGasEditLeft(P::ofTReducedHotgasSupply)) << "left again unchanged: no second warning";
  EXPECT_EQ(User.Messages.size(), 2u);

  // Defrost above the reduced supply.
  User.Messages.clear();
  // Entering values again makes the fields count as changed, so that leaving them can warn once
  // more.
  Page.SetValue(P::ofTMainHotGasSupply, ZeroC + 40.0);
  Page.SetValue(P::ofTReducedHotgasSupply, ZeroC + 12.0);
  Page.SetValue(P::ofDefrostTemperature, ZeroC + 12.0);
  // Main at 40 degC is well above the reduced 12 degC. The clash is now between reduced and
  // defrost, which are equal, so the other two fields warn.
  EXPECT_FALSE(Page.HotGasEditLeft(P::ofTMainHotGasSupply));
  EXPECT_TRUE(Page.HotGasEditLeft(P::ofTReducedHotgasSupply));
  EXPECT_TRUE(Page.HotGasEditLeft(P::ofDefrostTemperature));
  EXPECT_EQ(Texts(), (std::vector<std::string>{ReducedBelowDefrost, DefrostAboveReduced}));
}

// CheckPreferences looks at the same order as leaving a field does, but hands back a single
// failure and the control to focus.
TEST_F(OpCondPage, AnInvertedHotGasOrderIsNotStored) {
  struct TCase {
    double Main, Reduced, Defrost;
    const char* Message;  // nullptr: stored
    const char* Focus;
  };
  // The cases cover a valid order, main equal to reduced, main below reduced, and reduced equal to
  // defrost. The focus goes to the upper temperature of the pair that clashes.
  const TCase cases[] = {
      {40.0, 15.0, 10.0, nullptr, ""},
      {40.0, 40.0, 10.0, MainBelowReduced, "EditTMainHotGasSupply"},
      {30.0, 35.0, 10.0, MainBelowReduced, "EditTMainHotGasSupply"},
      {40.0, 15.0, 15.0, ReducedBelowDefrost, "EditTReducedHotgasSupply"},
  };
  for (const TCase& c : cases) {
    // SetValue alone doesn't check the order, so the three fields can pass through an invalid
    // state while they are being filled.
    Page.SetValue(P::ofTMainHotGasSupply, ZeroC + c.Main);
    Page.SetValue(P::ofTReducedHotgasSupply, ZeroC + c.Reduced);
    Page.SetValue(P::ofDefrostTemperature, ZeroC + c.Defrost);
    const std::optional<TPreferencesCheckFailure> failure = Page.CheckPreferences();
    // Stops here on a mismatch, as the messages below can be compared only if a failure is present
    // exactly when one is expected.
    ASSERT_EQ(failure.has_value(), c.Message != nullptr) << c.Main << " " << c.Reduced << " " << c.Defrost;
    if (failure) {
      EXPECT_EQ(failure->Message, c.Message);
      EXPECT_EQ(failure->FocusControl, c.Focus);
    }
  }
}

TEST_F(OpCondPage, MainAndReducedAt40DegreesKeepTheDialogOpenAndTheSetAsItWas) {
  // The context keeps a pointer to this list, so it is declared before the presenter and outlives
  // it.
  TRefrigWrapperList service;
  const int mine = Session.AddUserSet("Mine");
  TPreferencesPageContext context = Session.Context();
  context.Service = &service;
  TPreferencesPresenter presenter(context);
  std::vector<std::pair<int, TPreferencesCheckFailure>> failures;
  // Records which page failed and why, as the dialog would learn it. The first argument is the
  // page's index in the presenter, not its order constant.
  presenter.OnCheckFailed = [&](int Page, const TPreferencesCheckFailure& F) { failures.push_back({Page, F}); };
  presenter.InitPreferences();
  // This page belongs to the presenter and is not the fixture's Page. The cast holds because the
  // page is looked up by the order of the operating conditions.
  auto& page = static_cast<P&>(*presenter.PageOfOrder(ppoOperatingConditions));
  // A valid change made next to the invalid one. It must not be stored either, which shows that
  // the checks run before any page is saved.
  page.SetValue(P::ofCapacity, 18000.0);
  page.SetValue(P::ofTMainHotGasSupply, ZeroC + 40.0);
  page.SetValue(P::ofTReducedHotgasSupply, ZeroC + 40.0);

  EXPECT_FALSE(presenter.ApplyOnClose()) << "the dialog stays open";
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(presenter.Page(failures[0].first).Order(), ppoOperatingConditions);
  EXPECT_EQ(failures[0].second.FocusControl, "EditTMainHotGasSupply");
  EXPECT_EQ(Texts(), (std::vector<std::string>{MainBelowReduced}));
  // Refers to the set in the session, so the checks after the second ApplyOnClose see the new
  // values through the same reference.
  const TDefaultOperatingConditions& set = *Session.List().Items(mine).FDefOpConditions;
  EXPECT_DOUBLE_EQ(set.Capacity, 10000.0) << "nothing of the pages is stored";
  // 288.15 K is 15 degC, the value from before the edit.
  EXPECT_DOUBLE_EQ(set.TReducedHotgasSupply, 288.15);
  EXPECT_DOUBLE_EQ(page.Value(P::ofCapacity), 18000.0) << "every entry stays on the page";
  EXPECT_DOUBLE_EQ(page.Value(P::ofTReducedHotgasSupply), ZeroC + 40.0);

  // 20 degC lies between the defrost temperature and the main 40 degC. Correcting this one field
  // is enough, and the capacity typed earlier is now stored with it.
  page.SetValue(P::ofTReducedHotgasSupply, ZeroC + 20.0);
  EXPECT_TRUE(presenter.ApplyOnClose());
  EXPECT_DOUBLE_EQ(set.Capacity, 18000.0);
  EXPECT_DOUBLE_EQ(set.TReducedHotgasSupply, ZeroC + 20.0);
}

TEST_F(OpCondPage, CapacityKindAndCondensingReference) {
  // The kind of capacity only labels the number: 12000 W is stored as typed and not converted
  // between cooling and heating.
  Page.SetHeatingCapacity(true);
  Page.SetValue(P::ofCapacity, 12000.0);
  // The items stand for the reference points of the condensing temperature: 0 is the dew point, 2
  // the bubble point.
  Page.SetTcReferenceItem(0);
  Page.SetUsePreviousSession(true);
  std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_EQ(stored->FDefOpConditions->CapacityGivenAs, TCapacityInputType::citQc);
  EXPECT_DOUBLE_EQ(stored->FDefOpConditions->Capacity, 12000.0) << "the value as entered";
  EXPECT_EQ(stored->FDefOpConditions->TcReference, TTcReference::tcrDew);
  EXPECT_TRUE(stored->FUsePreviousSession);
  // Loading the stored set back shows that the page also reads these fields, not just writes them.
  Page.LoadPreferences(*stored);
  EXPECT_TRUE(Page.HeatingCapacity());
  EXPECT_EQ(Page.TcReferenceItem(), 0);
}

TEST_F(OpCondPage, TheDefaultRefrigerantAndTheFiltersRefrigerants) {
  ASSERT_EQ(Page.Refrigerants().Items(), (std::vector<std::string>{"R134a", "R404A", "R717"}));
  // A set without refrigerants defaults to R134a.
  Session.Current().FDefOpConditions->Refrigerants.Clear();
  // The set was changed behind the page's back, so it has to be loaded again for the page to
  // notice.
  Page.LoadPreferences(Session.Current());
  EXPECT_EQ(Page.RefrigerantIndex(), 0);

  Page.SetRefrigerantIndex(1);
  // With this off, both filters are narrowed to the default refrigerant, here index 1, R404A.
  Page.SetCCAllRefrigerants(false);
  std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_EQ(stored->FDefOpConditions->DefaultRefrigerant(), "R404A");
  EXPECT_FALSE(stored->FCCAllRefrigerants);
  EXPECT_EQ(stored->FCompressorFilter.FRefrigerants.Items(), (std::vector<std::string>{"R404A"}));
  EXPECT_EQ(stored->FCondensingUnitFilter.FRefrigerants.Items(), (std::vector<std::string>{"R404A"}));

  // An empty list in a filter stands for no restriction, so R404A has to be removed from both
  // lists again.
  Page.SetCCAllRefrigerants(true);
  stored = Stored();
  EXPECT_TRUE(stored->FCompressorFilter.FRefrigerants.Empty()) << "all refrigerants";
  EXPECT_TRUE(stored->FCondensingUnitFilter.FRefrigerants.Empty());
}

TEST_F(OpCondPage, PowerCodesOfTheChosenFrequency) {
  EXPECT_EQ(Page.PowerSupply(), TPowerSupply::ps50Hz);
  // Item 0 is "All" and not a code itself; the codes of the frequency start at index 1.
  EXPECT_EQ(CodeItems(), (std::vector<std::string>{"All", "380 - 420 V 3 ph", "220 - 240 V 1 ph"}));
  EXPECT_TRUE(Page.PowerCodes().AllChecked());
  EXPECT_TRUE(Stored()->FCompressorFilter.FPowerCodes.Empty()) << "all codes checked store an empty list";

  // Clearing item 1 leaves one code checked, so the filters now get a list with that code instead
  // of the empty one.
  Page.PowerCodeClicked(1, false);
  std::unique_ptr<TPreferences> stored = Stored();
  EXPECT_EQ(Texts(stored->FCompressorFilter.FPowerCodes), (std::vector<std::string>{"220 - 240 V 1 ph"}));
  EXPECT_EQ(Texts(stored->FCondensingUnitFilter.FPowerCodes), (std::vector<std::string>{"220 - 240 V 1 ph"}));
  EXPECT_EQ(stored->FCompressorFilter.FPowerSupply, TPowerSupply::ps50Hz);

  // 60 Hz keeps the check of the code whose text is offered again.
  Page.SetPowerSupply(TPowerSupply::ps60Hz);
  // Checks are carried over by text. "220 - 240 V 1 ph" was checked at 50 Hz and stays so, while
  // "440 - 480 V 3 ph" is new and starts clear.
  EXPECT_EQ(CodeItems(), (std::vector<std::string>{"All", "440 - 480 V 3 ph", "220 - 240 V 1 ph"}));
  EXPECT_FALSE(Page.PowerCodes().GetChecked(1));
  EXPECT_TRUE(Page.PowerCodes().GetChecked(2));
  stored = Stored();
  EXPECT_EQ(stored->FCompressorFilter.FPowerSupply, TPowerSupply::ps60Hz);
  EXPECT_EQ(Texts(stored->FCompressorFilter.FPowerCodes), (std::vector<std::string>{"220 - 240 V 1 ph"}));

  // DC offers none of them: all are checked.
  Page.SetPowerSupply(TPowerSupply::psDC);
  EXPECT_EQ(CodeItems(), (std::vector<std::string>{"All", "24 V"}));
  // With no text to carry over nothing would be checked, so the page falls back to all codes.
  EXPECT_TRUE(Page.PowerCodes().AllChecked());
  EXPECT_EQ(Stored()->FCondensingUnitFilter.FPowerSupply, TPowerSupply::psDC);
}

TEST_F(OpCondPage, LoadingShowsTheSetsPowerCodesAndNoneOfTheSetBefore) {
  auto withCodes = Session.Current().CreateCopy();
  withCodes->FCompressorFilter.FPowerSupply = TPowerSupply::ps60Hz;
  // The arguments are the frequency, the two ends of the voltage range and the phases, which gives
  // "440 - 480 V 3 ph", item 1 of the 60 Hz list.
  withCodes->FCompressorFilter.FPowerCodes.Add(test::PowerCode(60, 440, 480, 3));
  Page.LoadPreferences(*withCodes);
  EXPECT_EQ(Page.PowerSupply(), TPowerSupply::ps60Hz);
  EXPECT_TRUE(Page.PowerCodes().GetChecked(1));
  EXPECT_FALSE(Page.PowerCodes().GetChecked(2));

  // The built-in set holds no codes: all of its frequency are checked, not the one above.
  auto without = Session.Current().CreateCopy();
  // The frequency is the same as before, so the list offers the same items and a check left over
  // from the previous set would show.
  without->FCompressorFilter.FPowerSupply = TPowerSupply::ps60Hz;
  Page.LoadPreferences(*without);
  EXPECT_TRUE(Page.PowerCodes().AllChecked());
  EXPECT_TRUE(Stored()->FCompressorFilter.FPowerCodes.Empty());

  // A stored code no longer offered leaves all checked.
  withCodes->FCompressorFilter.FPowerCodes.Clear();
  // "100 - 120 V 1 ph" is not among the 60 Hz codes on offer, so there is no item to check and the
  // page treats the set as one without codes.
  withCodes->FCompressorFilter.FPowerCodes.Add(test::PowerCode(60, 100, 120, 1));
  Page.LoadPreferences(*withCodes);
  EXPECT_TRUE(Page.PowerCodes().AllChecked());
}

} // namespace
} // namespace fp
