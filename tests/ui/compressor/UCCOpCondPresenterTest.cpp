// The operating-conditions block without widgets: the limiting rule, the Te/Tc check, the
// return-gas coupling, the saturation choices on a refrigerant change, the rating presets, the
// write-back into the selection and the report lines.
#include "ui/compressor/UCCOpCondPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CRating.h"
#include "model/PropertyLibraryFixture.h"
#include "model/CDataStorage.h"
#include "properties/CRefrigWrapper.h"
#include "ui/foundation/CReportBands.h"
#include "units/CUnitFamily.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

using test::K0;

// ---- the free rules ----

struct TLimitCase {
  // One row of the limiting rule: the temperatures entered, the range of the refrigerant and the
  // temperatures expected afterwards, all in kelvin.
  const char* Why;
  double Te, Tc, TMin, TCrit;
  double ExpectedTe, ExpectedTc;
};

TEST(LimitTeTcTest, MovesBothTemperaturesInsideTheRange) {
  // The bounds are kept at a margin and rounded to whole kelvins. With TMin 200.3 a lower Te
  // becomes 201.3, rounded to 201; with TCrit 304.13 a higher Te becomes 292.13, rounded to 292. A
  // temperature already in its place is left alone, and the partner moves only when the two would
  // cross: Tc 195 below the new Te of 201 goes to 211.
  const TLimitCase cases[] = {
      {"inside: unchanged", 263.15, 303.15, 200.0, 370.0, 263.15, 303.15},
      {"Te below TMin: TMin + 1 rounded, Tc stays above", 190.0, 303.15, 200.3, 370.0, 201.0, 303.15},
      {"Te below TMin and Tc below the new Te: Tc 10 K above", 190.0, 195.0, 200.3, 370.0, 201.0, 211.0},
      {"Te above TCrit: TCrit - 12 rounded, Tc stays above it", 320.0, 303.15, 200.0, 304.13, 292.0, 303.15},
      {"Te above TCrit and Tc below the new Te: Tc 10 K above", 320.0, 280.0, 200.0, 304.13, 292.0, 302.0},
      {"Tc below TMin: TMin + 12 rounded", 190.0, 190.0, 200.0, 370.0, 201.0, 211.0},
      {"Tc beyond TCrit: TCrit - 1 rounded (R744), Te keeps its place", 263.15, 313.15, 216.59, 304.13, 263.15,
       303.0},
      {"Tc beyond TCrit and Te above the new Tc: Te 10 K below", 303.5, 313.15, 216.59, 304.13, 293.0, 303.0},
      {"rounding half to even", 190.0, 303.15, 200.5, 370.0, 202.0, 303.15},
  };
  for (const TLimitCase& c : cases) {
    // LimitTeTc changes its arguments in place, so it works on copies and the table keeps its
    // inputs.
    double te = c.Te, tc = c.Tc;
    LimitTeTc(te, tc, c.TMin, c.TCrit);
    EXPECT_NEAR(te, c.ExpectedTe, 1e-9) << c.Why;
    EXPECT_NEAR(tc, c.ExpectedTc, 1e-9) << c.Why;
  }
}

TEST(TeTcConflictMessageTest, OneKelvinIsTheLeastDistanceAndTeDecidesTheMessage) {
  const char* lowTe = "Condensing temperature less than or very close to evaporating temperature";
  const char* highTe = "Evaporating temperature larger than or very close to condensing temperature";
  // A null message marks a row that must pass. The least distance is 1 K, and Te against TMin + 20
  // K decides which temperature is blamed: with TMin 185 the limit is 205, so Te 200 blames the
  // condensing one and Te 205 already blames the evaporating one.
  struct {
    const char* Why;
    double Te, Tc, TMin;
    const char* Message;
  } cases[] = {
      {"Te = Tc - 1 K passes", 302.15, 303.15, 170.0, nullptr},
      {"Te = Tc - 0.99 K fails; Te far above TMin + 20 K", 302.16, 303.15, 170.0, highTe},
      {"Te = Tc - 0.99 K fails; Te below TMin + 20 K", 200.0, 200.99, 185.0, lowTe},
      {"Te exactly at TMin + 20 K counts as high", 205.0, 205.5, 185.0, highTe},
      {"Tc below Te", 263.15, 253.15, 170.0, highTe},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> message = TeTcConflictMessage(c.Te, c.Tc, c.TMin);
    if (c.Message == nullptr)
      EXPECT_FALSE(message) << c.Why;
    else
      EXPECT_EQ(message.value_or("none"), c.Message) << c.Why;
  }
}

TEST(SaturationChoicesTest, OnlyAChangeOfGlideClassRebuilds) {
  // R404A, R407C and R448A count as having glide, while R134a, R290 and the bare "R" do not. Only
  // crossing between the two groups rebuilds the choices. An empty old name means that nothing was
  // shown yet and rebuilds in either case.
  struct {
    const char* Old;
    const char* New;
    bool Rebuilds;
  } cases[] = {
      {"", "R134a", true}, {"", "R404A", true},      {"R134a", "R404A", true}, {"R404A", "R407C", false},
      {"R404A", "R134a", true}, {"R134a", "R290", false}, {"R134a", "R", false}, {"R407C", "R448A", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaturationChoicesChange(c.Old, c.New), c.Rebuilds) << c.Old << " -> " << c.New;
  // With glide there are three evaporating and four condensing entries; without it both lists have
  // two. Any index stored for a choice therefore has to be seen together with the glide class.
  EXPECT_EQ(EvaporationChoices(true).size(), 3U);
  EXPECT_EQ(CondensationChoices(true).size(), 4U);
  EXPECT_EQ(EvaporationChoices(false), (std::vector<std::string>{"Temperature:", "Pressure (a):"}));
}

TEST(MatchesRatingTest, ReturnGasRatingsMatchOnTheirUsefulSuperheat) {
  TRating superheat;
  superheat.Te = 263.15;
  superheat.Tc = 318.15;
  superheat.DTsh_evap = 10.0;
  superheat.DTsc_cond = 0.0;
  // A copy that still holds the useful superheat of 10 K. Once a return gas temperature is defined
  // that figure no longer counts: 293.15 - 263.15 gives 30 K, which is what a point has to have to
  // match.
  TRating returnGas = superheat;
  returnGas.TrgtDefined = true;
  returnGas.Trgt = 293.15;
  struct {
    const char* Why;
    // The third figure of a point is the useful superheat, the fourth the additional superheat and
    // the last the liquid-line subcooling. The last two must be zero for any match, because a
    // rating does not describe them.
    TRatingPoint Point;
    bool Superheat, ReturnGas;
  } cases[] = {
      {"the superheat rating", {263.15, 318.15, 10.0, 0.0, 0.0, 0.0}, true, false},
      {"within 0.001", {263.1505, 318.1495, 10.0004, 0.0, 0.0, 0.0}, true, false},
      {"useful superheat Trgt - Te", {263.15, 318.15, 30.0, 0.0, 0.0, 0.0}, false, true},
      {"additional superheat is never part of a rating", {263.15, 318.15, 30.0, 1.0, 0.0, 0.0}, false, false},
      {"liquid-line subcooling is never part of a rating", {263.15, 318.15, 10.0, 0.0, 0.0, 0.5}, false, false},
      {"another Tc", {263.15, 313.15, 10.0, 0.0, 0.0, 0.0}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesRating(c.Point, superheat), c.Superheat) << c.Why;
    EXPECT_EQ(MatchesRating(c.Point, returnGas), c.ReturnGas) << c.Why;
  }
}

// ---- the presenter on a selection ----

class CCOpCondPresenter : public test::TWithCompressorSession {
protected:
  // The ratings are added after the presenter is made. That works because the presenter asks for
  // them through a function that returns the address of the fixture's lists, and no selection is
  // shown before Open.
  void SetUp() override {
    test::TWithCompressorSession::SetUp();
    if (HasFatalFailure())
      return;
    NewPresenter();
    AddRating(CompRatings, "EN 12900", "MT -10/45", -10.0, 45.0, 10.0, std::nullopt, 0.0);
    AddRating(CompRatings, "ASERCOM", "MT -10/45 RGT 20", -10.0, 45.0, 10.0, 20.0, 0.0);
    // AddRating returns the stored rating, so it can be switched off afterwards. It is the only
    // one of its category, which lets the menu test see that a category without enabled ratings
    // disappears.
    AddRating(CompRatings, "Switched off", "LT -35/40", -35.0, 40.0, 10.0, std::nullopt, 0.0).Enabled = false;
    AddRating(CondRatings, "EN 13215", "MT -10/32", -10.0, 32.0, 10.0, 20.0, 0.0);
  }
  void TearDown() override {
    // The presenter works on the fields and points at the selection, so it goes before both.
    Presenter.reset();
    Fields.reset();
    Selection.reset();
    test::TWithCompressorSession::TearDown();
  }

  // A block as a page newly made has it: fields and presenter that never showed a selection.
  void NewPresenter() {
    // The old presenter is dropped before its fields are replaced, as it would otherwise refer to
    // handlers that no longer exist for a moment.
    Presenter.reset();
    Fields = std::make_unique<TCCOpCondStandaloneFields>();
    Presenter = std::make_unique<TCCOperatingConditionsPresenter>(Fields->Fields());
    TCCOpCondFields f = Fields->Fields();
    // Te and Tc are of a more special handler type than the rest. Without the casts the list would
    // hold pointers of different types, and the loop could not deduce one for it.
    for (TNumericValueHandler* h : {&f.Capacity, static_cast<TNumericValueHandler*>(&f.Te), &f.TeMulti, &f.DTshEvap,
                                    &f.DTshSuc, &f.RGT, static_cast<TNumericValueHandler*>(&f.Tc), &f.TcMulti,
                                    &f.DTscCond, &f.DTscLiq, &f.DTscTot, &f.TLiq})
      h->SetUnitController(&Units);
    Presenter->ConfigureFields();
    // Compressors and condensing units have separate ratings. The pointers lead to the fixture's
    // own lists, so ratings added later are seen as well.
    Presenter->SetRatingSource([this](bool CondensingUnits) { return CondensingUnits ? &CondRatings : &CompRatings; });
    Presenter->OnOpCondChanged = [this] { ++Changes; };
    // Records which inputs the presenter wants focused, in order, since there are no widgets here
    // that could take the focus.
    Presenter->OnFocusInput = [this](TCCOpCondInput Input) { Focused.push_back(Input); };
  }

  // Absolute temperatures come in degrees Celsius and are stored in kelvin; superheat and
  // subcooling are differences and need no conversion. Without a return gas temperature
  // TrgtDefined is false and the stored Trgt has no meaning. The list takes ownership, and the
  // reference returned lets the caller change the stored rating.
  static TRating& AddRating(TRatingCategories& Set, const std::string& Category, const std::string& Name, double TeC,
                            double TcC, double DTsh, std::optional<double> TrgtC, double DTsc) {
    auto rating = std::make_unique<TRating>();
    rating->Category = Category;
    rating->Name = Name;
    rating->Te = K0 + TeC;
    rating->Tc = K0 + TcC;
    rating->DTsh_evap = DTsh;
    rating->TrgtDefined = TrgtC.has_value();
    rating->Trgt = K0 + TrgtC.value_or(0.0);
    rating->DTsc_cond = DTsc;
    rating->UserRating = false;
    return Set.AddRating(std::move(rating));
  }

  // The frame opened on a selection of one refrigerant, as the page opens it.
  void Open(TSelectionKind Kind, const std::string& Refrigerant, double Te = K0 - 10.0, double Tc = K0 + 30.0) {
    // The steps follow the order of the page: hand over the selection, show its conditions, then
    // announce the refrigerant. The empty old refrigerant makes the saturation choices be built
    // for the new one. Changes is set to 0 last, so a test counts only what it does itself;
    // messages and focus requests are not cleared.
    Selection = NewSelection(Kind, Refrigerant, Te, Tc);
    Presenter->SetSelection(Selection.get());
    Presenter->SetOperatingConditions();
    Presenter->UpdateRefrigerant(false, false, "", Refrigerant, {}, true);
    Changes = 0;
  }
  // The selection saved, read back as a new one and opened as the page opens a project's.
  void SaveAndReopen(const std::string& Refrigerant) {
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Sel");
    // The presenter lets go of the selection before that is replaced, so it does not point at a
    // destroyed one. The presenter and its fields are the same as before, which means that the
    // choices shown earlier must be overridden by what was read.
    Presenter->SetSelection(nullptr);
    Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
    Selection->LoadFromStorage(storage, "Sel");
    Presenter->SetSelection(Selection.get());
    Presenter->SetOperatingConditions();
    Presenter->UpdateRefrigerant(false, false, "", Refrigerant, {}, true);
  }
  // The bundle returned holds references to the handlers. Writing through a temporary one reaches
  // the real field, and a reference taken from it stays good until NewPresenter makes new fields.
  TCCOpCondFields Field() { return Fields->Fields(); }
  // Needs a selection; the reference goes stale when Selection is replaced.
  TOperatingConditions& Conditions() { return Selection->OperatingConditions(); }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : User.Messages)
      texts.push_back(m.Text);
    return texts;
  }

  std::unique_ptr<TCCOpCondStandaloneFields> Fields;
  std::unique_ptr<TCCOperatingConditionsPresenter> Presenter;
  std::unique_ptr<TCCSelection> Selection;
  TRatingCategories CompRatings, CondRatings;
  int Changes = 0;
  std::vector<TCCOpCondInput> Focused;
};

TEST_F(CCOpCondPresenter, OpeningShowsTheSelectionAndWritesItBackUnchanged) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 30.0);
  EXPECT_NEAR(Presenter->GetTeInput(), K0 - 10.0, 1e-6);
  EXPECT_NEAR(Presenter->GetTcInput(), K0 + 30.0, 1e-6);
  // The new selection starts with 8 K useful and no additional superheat: -10 + 8 + 0 gives -2 °C.
  EXPECT_NEAR(Field().RGT.ValueInSI(), K0 - 2.0, 1e-6) << "Te + useful + additional superheat";
  EXPECT_NEAR(Field().TLiq.ValueInSI(), K0 + 28.0, 1e-6) << "Tc - 2 K subcooling";
  EXPECT_NEAR(Field().DTscTot.ValueInSI(), 2.0, 1e-9);
  EXPECT_EQ(Presenter->EvaporationTPItems().size(), 2U);
  // The Te of -10 °C is that of two compressor ratings, but their Tc is 45 °C and not 30 °C, so
  // none matches.
  EXPECT_EQ(Presenter->RatingCaption(), "Custom");
  // Opening also runs the write-back, so the values must survive the way into the fields and out
  // again without drifting.
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), K0 - 10.0, 1e-6);
  EXPECT_NEAR(Conditions().CondOpCond().Tc(), K0 + 30.0, 1e-6);
  EXPECT_EQ(Conditions().CondOpCond().TcReference(), TTcReference::tcrDew);
  EXPECT_TRUE(User->Messages.empty());
}

// Every field shows a figure in the digits of its unit, the same whatever units were shown before:
// a switch of units and back gives back each text ("263.2" K read "263" once the units had gone
// and come back, on the compressor and the condensing-unit page alike).
TEST_F(CCOpCondPresenter, EveryFieldShowsTheDigitsOfItsUnitBeforeAndAfterASwitchOfUnits) {
  // The page made while kelvin is shown, which has fewer digits than the fields were given.
  Units.TemperatureUnit().SetSelectedUnitIdx(Units.TemperatureUnit().IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin)));
  // Configured a second time now that kelvin is shown, so that digits worked out from the unit of
  // this moment would show themselves in the texts below.
  Presenter->ConfigureFields();
  for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    SCOPED_TRACE(kind == TSelectionKind::skCompressor ? "a compressor" : "a condensing unit");
    // These temperatures need their decimals: -9.95 °C is 263.20 K. A field that lost digits on
    // the way would show a different text.
    Open(kind, "R134a", K0 - 9.95, K0 + 30.05);
    // Collects the texts anew on each call, from all twelve fields, so that the comparison covers
    // those that the page hides for the kind shown.
    const auto texts = [this] {
      std::vector<std::string> shown;
      TCCOpCondFields f = Field();
      for (TNumericValueHandler* h : {&f.Capacity, static_cast<TNumericValueHandler*>(&f.Te), &f.TeMulti,
                                      &f.DTshEvap, &f.DTshSuc, &f.RGT, static_cast<TNumericValueHandler*>(&f.Tc),
                                      &f.TcMulti, &f.DTscCond, &f.DTscLiq, &f.DTscTot, &f.TLiq})
        shown.push_back(h->Text());
      return shown;
    };
    for (TUnitConvFamily* family : {&Units.TemperatureUnit(), &Units.TemperatureDifferenceUnit(),
                                    &Units.CoolingCapacityUnit()}) {
      // With a single unit there would be nothing to switch to, and the test would pass without
      // having tested anything.
      ASSERT_GT(family->NumUnits(), 1);
      const std::vector<std::string> before = texts();
      const int shownUnit = family->SelectedUnitIdx();
      // Any other unit will do: index 1 if 0 is shown, otherwise 0. Switching back must undo the
      // change in every text.
      family->SetSelectedUnitIdx(shownUnit == 0 ? 1 : 0);
      family->SetSelectedUnitIdx(shownUnit);
      EXPECT_EQ(texts(), before) << family->FamilyName();
    }
  }
}

// Te = Tc - 1 K passes, Tc - 0.99 K fails; either input loses the value it was refused.
TEST_F(CCOpCondPresenter, EvaporatingMustStayOneKelvinBelowCondensing) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 30.0);

  // Tc is 30 °C, so 29 °C keeps exactly the least distance of 1 K and is still allowed.
  Field().Te.SetTemperatureInC(29.0);
  EXPECT_TRUE(Presenter->ValidateTe(TCCOpCondInput::oiTe)) << "Te = Tc - 1 K";
  // Validation only judges the value; leaving the input is what writes it into the conditions and
  // notifies the page once.
  Presenter->TeExited(TCCOpCondInput::oiTe);
  EXPECT_TRUE(User->Messages.empty());
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), K0 + 29.0, 1e-6);
  EXPECT_EQ(Changes, 1);

  Field().Te.SetTemperatureInC(29.01);
  EXPECT_FALSE(Presenter->ValidateTe(TCCOpCondInput::oiTe)) << "Te = Tc - 0.99 K";
  ASSERT_EQ(MessageTexts(),
            std::vector<std::string>{"Evaporating temperature larger than or very close to condensing temperature"});
  EXPECT_EQ(User->Messages[0].Kind, TMessageKind::mkError);
  // The field returns to 29 °C, the last value accepted, and not to the -10 °C with which the
  // selection was opened.
  EXPECT_NEAR(Field().Te.TemperatureInC(), 29.0, 1e-6) << "the refused value is not kept";
  EXPECT_EQ(Focused, std::vector<TCCOpCondInput>{TCCOpCondInput::oiTe});

  User->Messages.clear();
  Focused.clear();
  // Te stands at 29 °C now, so 29.5 °C leaves only 0.5 K. The check works from the condensing side
  // too and gives the field back its 30 °C.
  Field().Tc.SetTemperatureInC(29.5);
  EXPECT_FALSE(Presenter->ValidateTc(TCCOpCondInput::oiTc)) << "Tc = Te + 0.5 K";
  EXPECT_EQ(MessageTexts().size(), 1U);
  EXPECT_NEAR(Field().Tc.TemperatureInC(), 30.0, 1e-6) << "the refused value is not kept either";
  EXPECT_EQ(Focused, std::vector<TCCOpCondInput>{TCCOpCondInput::oiTc});
  EXPECT_NEAR(Conditions().CondOpCond().Tc(), K0 + 30.0, 1e-6);
  // Still the one change from the accepted Te: a refused value does not notify the page.
  EXPECT_EQ(Changes, 1);
}

TEST_F(CCOpCondPresenter, ALowEvaporatingTemperatureBlamesTheCondensingOne) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 30.0);
  // Taken from the refrigerant itself, so the test holds whatever lower limit the property library
  // gives.
  const double tMin = Conditions().Refrig().TMin();
  Field().Tc.SetTemperatureInC(tMin + 5.0 - K0);
  // Te is set 5 K above Tc and only 10 K above TMin. That is less than the 20 K from which the
  // evaporating temperature would be blamed, so the message names the condensing one.
  Field().Te.SetTemperatureInC(tMin + 10.0 - K0);
  // Leaving the input without a validation before it runs the same check, and a conflict keeps the
  // change from being announced.
  Presenter->TeExited(TCCOpCondInput::oiTe);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Condensing temperature less than or very close to evaporating temperature"});
  EXPECT_EQ(Changes, 0);
}

// RGT checked with 8 + 2 K at 263.15 K: RGT 273.15 K, useful 10 K, additional 0 K; an RGT below
// Te: "Useful superheat less than zero" and the useful superheat stays.
TEST_F(CCOpCondPresenter, AFixedReturnGasTemperatureTakesTheWholeSuperheatAsUseful) {
  Open(TSelectionKind::skCompressor, "R134a", 263.15, K0 + 30.0);
  // 8 K useful from the opening and 2 K additional now: 263.15 + 8 + 2 gives 273.15 K. As long as
  // the box is not ticked, the return gas temperature is a result and cannot be edited.
  Field().DTshSuc.SetValueInSI(2.0);
  Presenter->SuperheatExited(TCCOpCondInput::oiDTshSuc);
  EXPECT_NEAR(Field().RGT.ValueInSI(), 273.15, 1e-6) << "not fixed: Te + 8 + 2 K";
  EXPECT_FALSE(Presenter->RGTEnabled());

  // Ticking the box keeps the return gas temperature and moves the additional superheat into the
  // useful one. From here the dependency is turned round: the temperature is the input, and the
  // useful superheat is what follows from it.
  Presenter->RGTClicked(true);
  EXPECT_NEAR(Field().RGT.ValueInSI(), 273.15, 1e-6);
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 10.0, 1e-6);
  EXPECT_NEAR(Field().DTshSuc.ValueInSI(), 0.0, 1e-9);
  EXPECT_TRUE(Presenter->RGTEnabled());
  EXPECT_FALSE(Presenter->UsefulSuperheatEnabled());
  EXPECT_FALSE(Presenter->AdditionalSuperheatEnabled());
  EXPECT_TRUE(Conditions().CompOpCond().FixedRGT);
  EXPECT_TRUE(Conditions().CompOpCond().AllUsefulSH);
  EXPECT_NEAR(Conditions().EvapOpCond().DT_sh_evap, 10.0, 1e-6);
  EXPECT_NEAR(Field().RGT.MinInSI(), 263.15, 1e-6) << "the return gas temperature's minimum is Te";

  // 283.15 - 263.15 gives 20 K.
  Field().RGT.SetValueInSI(283.15);
  Presenter->SuperheatExited(TCCOpCondInput::oiRGT);
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 20.0, 1e-6) << "useful superheat from the return gas temperature";

  // The field corrects an entry below its minimum; the check sees a value it was handed raw.
  Field().RGT.RawSetValue(Field().RGT.Value() - 22.0);
  Presenter->SuperheatExited(TCCOpCondInput::oiRGT);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Useful superheat less than zero"});
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 20.0, 1e-6) << "the previous useful superheat stays";
  EXPECT_EQ(Focused, std::vector<TCCOpCondInput>{TCCOpCondInput::oiRGT});

  // The same when Te is raised above the fixed return gas temperature.
  User->Messages.clear();
  // 268.15 - 263.15 gives 5 K, the value that must stay when Te is then raised to 0 °C, above the
  // return gas temperature.
  Field().RGT.SetValueInSI(268.15);
  Presenter->SuperheatExited(TCCOpCondInput::oiRGT);
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 5.0, 1e-6);
  Field().Te.SetTemperatureInC(0.0);
  Presenter->TeExited(TCCOpCondInput::oiTe);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Useful superheat less than zero"});
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 5.0, 1e-6);

  // Typed into the evaporating input, such a Te is refused before it is taken: the field gets
  // back the selection's Te, so the conditions still add up.
  User->Messages.clear();
  Focused.clear();
  // Brings Te and the return gas temperature back to a pair that fits, so that the next refusal
  // starts from consistent conditions; the two assertions below make sure of it.
  Field().Te.SetTemperatureInC(-10.0);
  Presenter->TeExited(TCCOpCondInput::oiTe);
  Field().RGT.SetValueInSI(268.15);
  Presenter->SuperheatExited(TCCOpCondInput::oiRGT);
  ASSERT_NEAR(Conditions().EvapOpCond().Te(), 263.15, 1e-6);
  ASSERT_NEAR(Conditions().CompOpCond().RGT, 268.15, 1e-6);
  // -4 °C is 269.15 K, 1 K above the fixed return gas temperature. The distance to Tc is ample, so
  // only the superheat check can refuse it.
  Field().Te.SetTemperatureInC(-4.0);
  EXPECT_FALSE(Presenter->ValidateTe(TCCOpCondInput::oiTe));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Useful superheat less than zero"});
  EXPECT_NEAR(Field().Te.TemperatureInC(), -10.0, 1e-6) << "the refused value is not kept";
  EXPECT_EQ(Focused, std::vector<TCCOpCondInput>{TCCOpCondInput::oiTe});
  // -5 °C is 268.15 K, equal to the return gas temperature. A superheat of exactly zero is
  // allowed.
  Field().Te.SetTemperatureInC(-5.0);
  EXPECT_TRUE(Presenter->ValidateTe(TCCOpCondInput::oiTe)) << "Te at the return gas temperature: no superheat";

  Presenter->RGTClicked(false);
  EXPECT_TRUE(Presenter->UsefulSuperheatEnabled());
  EXPECT_TRUE(Presenter->AdditionalSuperheatEnabled());
  EXPECT_FALSE(Presenter->RGTEnabled());
}

// The box unticked reaches the selection at once, not at the page's next refresh (which then
// changed a project the user had not touched since).
TEST_F(CCOpCondPresenter, UntickingTheReturnGasTemperatureReachesTheSelectionAtOnce) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 30.0);
  Presenter->RGTClicked(true);
  // With Te at -10 °C a return gas temperature of 5 °C makes the useful superheat 15 K.
  Field().RGT.SetValueInSI(K0 + 5.0);
  Presenter->SuperheatExited(TCCOpCondInput::oiRGT);
  ASSERT_TRUE(Conditions().CompOpCond().FixedRGT);
  Changes = 0;

  Presenter->RGTClicked(false);
  EXPECT_FALSE(Conditions().CompOpCond().FixedRGT);
  EXPECT_FALSE(Conditions().CompOpCond().AllUsefulSH);
  EXPECT_NEAR(Conditions().CompOpCond().RGT, Field().RGT.ValueInSI(), 1e-6);
  // The sum uses the superheats as they stand after the box was unticked, so field, superheats and
  // selection have to agree with one another.
  EXPECT_NEAR(Field().RGT.ValueInSI(), K0 - 10.0 + Field().DTshEvap.ValueInSI() + Field().DTshSuc.ValueInSI(), 1e-6)
      << "the return gas temperature follows the superheats again";
  EXPECT_EQ(Changes, 1);
}

TEST_F(CCOpCondPresenter, LoweringTeMovesTheDerivedReturnGasTemperatureDown) {
  Open(TSelectionKind::skCompressor, "R404A", K0 - 10.0, K0 + 40.0);
  // The return gas temperature was -2 °C. At the new Te it has to become -35 + 8 = -27 °C, which
  // lies below the former Te of -10 °C. Were the field still bounded by that, it would hold the
  // value up, and the superheat would no longer add up.
  Field().Te.SetTemperatureInC(-35.0);
  Presenter->TeExited(TCCOpCondInput::oiTe);
  EXPECT_NEAR(Field().RGT.ValueInSI(), K0 - 27.0, 1e-6) << "not held up by the old minimum";
  EXPECT_NEAR(Conditions().CompOpCond().RGT, K0 - 27.0, 1e-6);
}

// R134a -> R404A rebuilds to 4 and 3 items; R404A -> R407C rebuilds nothing; back to R134a with
// "Pressure (a):" keeps the pressure (index 1).
TEST_F(CCOpCondPresenter, TheSaturationChoicesFollowTheGlideClass) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 30.0);
  ASSERT_EQ(Presenter->CondensationTPItems().size(), 2U);

  // From no glide to glide: both lists are rebuilt, and the condensing choice starts at entry 0,
  // the dew point.
  Presenter->UpdateRefrigerant(false, false, "R134a", "R404A", {}, false);
  EXPECT_EQ(Presenter->CondensationTPItems().size(), 4U);
  EXPECT_EQ(Presenter->EvaporationTPItems().size(), 3U);
  EXPECT_TRUE(Presenter->HasGlide());
  EXPECT_EQ(Presenter->CondensationTPIndex(), 0);

  // With glide, entry 2 of the condensing list is the bubble point and entry 1 of the evaporating
  // list the pressure. Both are moved off the default, so that a needless rebuild on the way to
  // R407C would be noticed.
  Presenter->CondensationTPChanged(2);
  Presenter->EvaporationTPChanged(1);
  EXPECT_EQ(Field().Tc.SaturationInputType(), TSaturationInputType::siTBub);
  EXPECT_EQ(Field().Te.SaturationInputType(), TSaturationInputType::siPressure);
  Presenter->UpdateRefrigerant(false, false, "R404A", "R407C", {}, false);
  EXPECT_EQ(Presenter->CondensationTPItems().size(), 4U);
  EXPECT_EQ(Presenter->CondensationTPIndex(), 2) << "nothing rebuilt";
  EXPECT_EQ(Presenter->EvaporationTPIndex(), 1);
  EXPECT_EQ(Field().Tc.SaturationInputType(), TSaturationInputType::siTBub);

  Presenter->UpdateRefrigerant(false, false, "R407C", "R404A", {}, false);
  Presenter->CondensationTPChanged(3);
  EXPECT_EQ(Presenter->CondensationTPItems()[3], "Pressure (a):");
  // The pressure moves from entry 3 of the long condensing list to entry 1 of the short one. The
  // choice has to follow its meaning, since index 3 does not exist any more. In the evaporating
  // list the pressure is entry 1 either way.
  Presenter->UpdateRefrigerant(false, false, "R404A", "R134a", {}, false);
  ASSERT_EQ(Presenter->CondensationTPItems().size(), 2U);
  EXPECT_EQ(Presenter->CondensationTPIndex(), 1);
  EXPECT_EQ(Presenter->CondensationTPItems()[1], "Pressure (a):");
  EXPECT_EQ(Field().Tc.SaturationInputType(), TSaturationInputType::siPressure);
  EXPECT_EQ(Presenter->EvaporationTPIndex(), 1) << "the evaporating choice keeps its index";
  EXPECT_FALSE(Presenter->HasGlide());
}

TEST_F(CCOpCondPresenter, GlidingChoicesSetTheReferenceThatIsWrittenBack) {
  Open(TSelectionKind::skCompressor, "R407C", K0 - 10.0, K0 + 40.0);
  // The four condensing entries in order: dew point, middle point, bubble point and pressure. A
  // pressure names no reference of its own and is written back with the dew point.
  struct {
    int Index;
    TTcReference Reference;
  } cases[] = {{0, TTcReference::tcrDew}, {1, TTcReference::tcrMid}, {2, TTcReference::tcrBub},
               {3, TTcReference::tcrDew}};
  for (const auto& c : cases) {
    Presenter->CondensationTPChanged(c.Index);
    // Leaving a subcooling input writes the whole block back, which is how the new reference
    // reaches the conditions.
    Presenter->SubcoolingExited();
    EXPECT_EQ(Conditions().CondOpCond().TcReference(), c.Reference) << c.Index;
    // The pressure of the field stays: the condensing pressure is the same in every reference
    // (within what the property library's middle-point functions give back, 0.1 %).
    EXPECT_NEAR(Conditions().CondOpCond().Pc() / Field().Tc.PressureValueInSI(), 1.0, 1e-3) << c.Index;
  }
  Presenter->CondensationTPChanged(0);
  Presenter->SubcoolingExited();
  // The field shows the dew point, but subcooling counts from where the last vapour is gone. The
  // expected value is therefore worked out from the bubble temperature at the same pressure, less
  // the 2 K of subcooling.
  const double bubble = Conditions().Refrig().TBubP(Field().Tc.PressureValueInSI());
  EXPECT_NEAR(Field().TLiq.ValueInSI(), bubble - 2.0, 1e-6) << "the liquid starts at the bubble point";
}

// A selection saved with the bubble point as its condensing reference opens with that choice, so
// that its condensing pressure does not change.
TEST_F(CCOpCondPresenter, AReopenedSelectionKeepsItsCondensingReference) {
  Selection = NewSelection(TSelectionKind::skCompressor, "R407C", K0 - 10.0, K0 + 40.0);
  // The reference is set before the temperature, so that the 40 °C are taken as a bubble point.
  // The pressure that follows is the figure to be kept: read as a dew point, the same 40 °C would
  // give another one.
  Conditions().CondOpCond().SetTcReference(TTcReference::tcrBub);
  Conditions().CondOpCond().SetTc(K0 + 40.0);
  const double pc = Conditions().CondOpCond().Pc();
  Presenter->SetSelection(Selection.get());
  Presenter->SetOperatingConditions();
  Presenter->UpdateRefrigerant(false, false, "", "R407C", {}, true);
  EXPECT_EQ(Presenter->CondensationTPIndex(), 2);
  EXPECT_EQ(Conditions().CondOpCond().TcReference(), TTcReference::tcrBub);
  EXPECT_NEAR(Conditions().CondOpCond().Tc(), K0 + 40.0, 1e-6);
  EXPECT_NEAR(Conditions().CondOpCond().Pc(), pc, 1.0);

  // Several refrigerants: the reference choice of the plain input keeps it too.
  Presenter->SetOperatingConditions();
  // Over several refrigerants another input with its own reference choice is used, hence
  // CondensationTIndex here in place of CondensationTPIndex.
  Presenter->UpdateRefrigerant(false, true, "R407C", "", TStringList{"R407C", "R404A"}, false);
  EXPECT_EQ(Presenter->CondensationTIndex(), 2);
  EXPECT_EQ(Conditions().CondOpCond().TcReference(), TTcReference::tcrBub);
}

// A saturation point the user gives as an absolute pressure is asked for as a pressure again
// once the selection was saved and opened anew, with or without glide; a file of an older build
// (no such keys) opens with temperatures.
TEST_F(CCOpCondPresenter, AReopenedSelectionAsksForThePressureWhereTheUserGaveOne) {
  struct TCase {
    const char* Refrigerant;
    int Evaporation, Condensation;  // the entries chosen
    bool TeAsPressure, TcAsPressure;
  };
  // The same pressure has different entries: 1 in both lists of R134a, but 1 and 3 for R407C. The
  // last row chooses a middle-point temperature, which must come back as such and not be taken for
  // a pressure.
  const TCase cases[] = {
      {"R134a", 1, 0, true, false}, {"R134a", 0, 1, false, true}, {"R134a", 1, 1, true, true},
      {"R407C", 1, 2, true, false}, {"R407C", 0, 3, false, true}, {"R407C", 0, 1, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + " entries " + std::to_string(c.Evaporation) + "/" +
                 std::to_string(c.Condensation));
    Open(TSelectionKind::skCompressor, c.Refrigerant, K0 - 10.0, K0 + 40.0);
    Presenter->EvaporationTPChanged(c.Evaporation);
    Presenter->CondensationTPChanged(c.Condensation);
    // Writes the choices just made into the conditions before they are saved.
    Presenter->SubcoolingExited();
    SaveAndReopen(c.Refrigerant);
    EXPECT_EQ(Presenter->EvaporationTPIndex(), c.Evaporation);
    EXPECT_EQ(Presenter->CondensationTPIndex(), c.Condensation);
    EXPECT_EQ(Field().Te.SaturationInputType() == TSaturationInputType::siPressure, c.TeAsPressure);
    EXPECT_EQ(Field().Tc.SaturationInputType() == TSaturationInputType::siPressure, c.TcAsPressure);

    // What is saved again is what was read.
    TDataStorage again(false, "again");
    Selection->SaveToStorage(again, "Sel");
    // The default is the opposite of what is expected, so a key that was not saved fails the check
    // instead of passing unnoticed.
    EXPECT_EQ(again.ReadBool("Sel", "TeAsPressure", !c.TeAsPressure), c.TeAsPressure);
    EXPECT_EQ(again.ReadBool("Sel", "TcAsPressure", !c.TcAsPressure), c.TcAsPressure);
  }

  TDataStorage older(false, "older");
  NewSelection(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 40.0)->SaveToStorage(older, "Sel");
  // Taking the two keys out of a present-day save gives what a file without them looks like.
  older.DeleteKey("Sel", "TeAsPressure");
  older.DeleteKey("Sel", "TcAsPressure");
  Open(TSelectionKind::skCompressor, "R134a");
  // The page is left on pressures on purpose. Opening the file without the keys must bring both
  // inputs back to temperatures and not keep what was shown before.
  Presenter->EvaporationTPChanged(1);
  Presenter->CondensationTPChanged(1);
  Presenter->SetSelection(nullptr);
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
  Selection->LoadFromStorage(older, "Sel");
  Presenter->SetSelection(Selection.get());
  Presenter->SetOperatingConditions();
  EXPECT_EQ(Presenter->EvaporationTPIndex(), 0);
  EXPECT_EQ(Presenter->CondensationTPIndex(), 0);
  EXPECT_EQ(Field().Te.SaturationInputType(), TSaturationInputType::siTDew);
}

// A pressure the user types comes back to the pascal once the selection was saved and opened anew:
// the temperature worked out from it would give back a pressure beside it.
TEST_F(CCOpCondPresenter, AReopenedSelectionShowsTheTypedPressureExactly) {
  struct TCase {
    const char* Refrigerant;
    bool Evaporation;  // else the condensing input
    int PressureEntry;
  };
  const TCase cases[] = {{"R134a", true, 1}, {"R134a", false, 1}, {"R407C", true, 1}, {"R407C", false, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + (c.Evaporation ? " evaporation" : " condensation"));
    Open(TSelectionKind::skCompressor, c.Refrigerant, K0 - 10.0, K0 + 40.0);
    if (c.Evaporation)
      Presenter->EvaporationTPChanged(c.PressureEntry);
    else
      Presenter->CondensationTPChanged(c.PressureEntry);
    // Stays usable after the reopening, as the fields are not replaced by it; only the selection
    // is.
    TSaturationPressureHandler& field = c.Evaporation ? Field().Te : Field().Tc;
    ASSERT_EQ(field.SaturationInputType(), TSaturationInputType::siPressure);
    TRefrigWrapper& R = *field.Refrigerant();
    // A round pressure past the shown one that its dew temperature does not lead back to.
    const double shownBefore = field.PressureValueInSI();
    // The search starts at the whole kilopascal nearest to the shown pressure, so the value stays
    // close to the present condition and does not run into the other temperature.
    const double typed = test::PressureNotRegainedFromItsDewPoint(R, std::round(shownBefore / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    if (c.Evaporation)
      Presenter->TeExited(TCCOpCondInput::oiTe);
    else
      Presenter->TcExited(TCCOpCondInput::oiTc);
    SaveAndReopen(c.Refrigerant);
    TSaturationPressureHandler& reopened = c.Evaporation ? Field().Te : Field().Tc;
    ASSERT_EQ(reopened.SaturationInputType(), TSaturationInputType::siPressure);
    // Compared for exact equality on purpose. A tolerance would also accept a pressure worked out
    // again from its dew temperature, which is the very thing to be ruled out.
    EXPECT_EQ(reopened.PressureValueInSI(), typed) << "off by " << reopened.PressureValueInSI() - typed << " Pa";
  }
}

// A pressure typed stays the one the selection keeps while its field turns to the temperature, the
// page is shown again and the field turns back to the pressure.
TEST_F(CCOpCondPresenter, ATypedPressureSurvivesItsFieldTurnedToTheTemperatureAndBack) {
  struct TCase {
    const char* Refrigerant;
    bool Evaporation;  // else the condensing input
    int PressureEntry;
  };
  const TCase cases[] = {{"R134a", true, 1}, {"R134a", false, 1}, {"R407C", true, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + (c.Evaporation ? " evaporation" : " condensation"));
    Open(TSelectionKind::skCompressor, c.Refrigerant, K0 - 10.0, K0 + 40.0);
    const auto turn = [&](int Entry) {
      if (c.Evaporation)
        Presenter->EvaporationTPChanged(Entry);
      else
        Presenter->CondensationTPChanged(Entry);
    };
    // The pressure the selection holds on the side being tested. It is read anew at each call,
    // because every reading of the page may write it.
    const auto kept = [&] {
      return c.Evaporation ? Conditions().EvapOpCond().Pe() : Conditions().CondOpCond().Pc();
    };
    turn(c.PressureEntry);
    TSaturationPressureHandler& field = c.Evaporation ? Field().Te : Field().Tc;
    const double typed = test::PressureNotRegainedFromItsDewPoint(
        *field.Refrigerant(), std::round(field.PressureValueInSI() / 1000.0) * 1000.0, 500.0);
    field.SetPressureValueInSI(typed);
    // Reads the page into the selection, which must take over the typed pressure itself and not
    // the pressure of its dew temperature.
    Presenter->GetOperatingConditions();
    ASSERT_EQ(kept(), typed);
    // Turned to the dew temperature and shown again from the selection, the field has lost the
    // typed pressure. Only the one kept by the selection can bring it back on the turn after that.
    turn(0);
    Presenter->SetOperatingConditions();
    turn(c.PressureEntry);
    EXPECT_EQ(field.PressureValueInSI(), typed) << "off by " << field.PressureValueInSI() - typed << " Pa";
    Presenter->GetOperatingConditions();
    EXPECT_EQ(kept(), typed) << "off by " << kept() - typed << " Pa";
  }
}

// A new selection takes the conditions of another one (a line's, say) without the way that one's
// page asked for them: a point given there as a pressure is asked for as that pressure on a page
// newly made, and reading the page keeps it to the pascal. A condensing unit's second input is the
// ambient temperature whatever the conditions hold; over several refrigerants the page reads
// temperatures, the pressure's dew point.
TEST_F(CCOpCondPresenter, ConditionsWithAPressureGivenAreAskedForAsThatPressure) {
  using enum TSelectionKind;
  struct TCase {
    TSelectionKind Kind;
    const char* Refrigerant;
    bool PeGiven, PcGiven;
    int Evaporation, Condensation;  // the entries the page shows
  };
  // For a condensing unit the condensing entry stays 0 even where a condensing pressure is given,
  // because its second input is the ambient temperature.
  const TCase cases[] = {
      {skCompressor, "R134a", true, false, 1, 0},     {skCompressor, "R134a", false, true, 0, 1},
      {skCompressor, "R134a", true, true, 1, 1},      {skCompressor, "R407C", true, false, 1, 0},
      {skCompressor, "R407C", false, true, 0, 3},     {skCompressor, "R407C", false, false, 0, 0},
      {skCondensingUnit, "R404A", true, true, 1, 0},  {skCondensingUnit, "R134a", false, true, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Kind == skCompressor ? "compressor " : "condensing unit ") + c.Refrigerant +
                 (c.PeGiven ? " pe" : "") + (c.PcGiven ? " pc" : ""));
    // A new block for every row, since one used before could still have the pressure entry chosen
    // from the row ahead and pass for that reason.
    NewPresenter();
    Selection = NewSelection(c.Kind, c.Refrigerant, K0 - 10.0, K0 + 40.0);
    TRefrigWrapper& R = Conditions().Refrig();
    const auto given = [&R](double Shown) {
      return test::PressureNotRegainedFromItsDewPoint(R, std::round(Shown / 1000.0) * 1000.0, 500.0);
    };
    const double pe = c.PeGiven ? given(Conditions().EvapOpCond().Pe()) : Conditions().EvapOpCond().Pe();
    const double pc = c.PcGiven ? given(Conditions().CondOpCond().Pc()) : Conditions().CondOpCond().Pc();
    // The pressure is set only where the row asks for it. Setting it also marks the point as given
    // by pressure, which TeDefined and TcDefined report further down.
    if (c.PeGiven)
      Conditions().EvapOpCond().SetPe(pe);
    if (c.PcGiven)
      Conditions().CondOpCond().SetPc(pc);
    Presenter->SetSelection(Selection.get());
    Presenter->SetOperatingConditions();
    Presenter->UpdateRefrigerant(false, false, "", c.Refrigerant, {}, true);

    EXPECT_EQ(Presenter->EvaporationTPIndex(), c.Evaporation);
    EXPECT_EQ(Presenter->CondensationTPIndex(), c.Condensation);
    EXPECT_EQ(Field().Te.SaturationInputType() == TSaturationInputType::siPressure, c.PeGiven);
    // A given condensing pressure is asked for as one only by a compressor page; for a unit the
    // field stays on temperature although the conditions hold the pressure.
    const bool pcAsked = c.PcGiven && c.Kind == skCompressor;
    EXPECT_EQ(Field().Tc.SaturationInputType() == TSaturationInputType::siPressure, pcAsked);
    if (c.PeGiven) {
      EXPECT_EQ(Field().Te.PressureValueInSI(), pe) << "off by " << Field().Te.PressureValueInSI() - pe << " Pa";
    }
    if (pcAsked) {
      EXPECT_EQ(Field().Tc.PressureValueInSI(), pc) << "off by " << Field().Tc.PressureValueInSI() - pc << " Pa";
    }

    // The next reading of the page (a preference set and back) keeps what the conditions hold.
    Presenter->GetOperatingConditions();
    EXPECT_EQ(Conditions().EvapOpCond().TeDefined(), !c.PeGiven);
    EXPECT_EQ(Conditions().EvapOpCond().Pe(), pe) << "off by " << Conditions().EvapOpCond().Pe() - pe << " Pa";
    // Checked for condensing units as well: the page has no input for their condensing pressure,
    // and reading it must leave the given one as it is.
    EXPECT_EQ(Conditions().CondOpCond().TcDefined(), !c.PcGiven);
    EXPECT_EQ(Conditions().CondOpCond().Pc(), pc) << "off by " << Conditions().CondOpCond().Pc() - pc << " Pa";
    TDataStorage saved(false, "saved");
    Selection->SaveToStorage(saved, "Sel");
    EXPECT_EQ(saved.ReadBool("Sel", "TeAsPressure", !c.PeGiven), c.PeGiven);
    EXPECT_EQ(saved.ReadBool("Sel", "TcAsPressure", !pcAsked), pcAsked);
  }

  // Over several refrigerants the page reads temperatures: the given pressure's dew point.
  NewPresenter();
  Selection = NewSelection(skCompressor, "R134a", K0 - 10.0, K0 + 40.0);
  const double pe = test::PressureNotRegainedFromItsDewPoint(
      Conditions().Refrig(), std::round(Conditions().EvapOpCond().Pe() / 1000.0) * 1000.0, 500.0);
  Conditions().EvapOpCond().SetPe(pe);
  // Read before the page is opened, as the dew temperature the conditions derive from the given
  // pressure. It is what the page has to hand back once it works with several refrigerants.
  const double teOfPe = Conditions().EvapOpCond().Te();
  Presenter->SetSelection(Selection.get());
  Presenter->SetOperatingConditions();
  Presenter->UpdateRefrigerant(false, true, "", "", TStringList{"R134a", "R404A"}, true);
  Presenter->GetOperatingConditions();
  // The point now counts as given by temperature, because one pressure would mean a different
  // temperature for each of the refrigerants.
  EXPECT_TRUE(Conditions().EvapOpCond().TeDefined());
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), teOfPe, 1e-6);
}

// A temperature typed for the evaporating or condensing point, its field then turned to a
// pressure: the field shows the pressure the selection keeps, and a later reading of the page (a
// preference set and back) leaves the saved selection as it is. The pressure the field works out
// from the typed temperature may lie a few pascals beside the one the selection keeps from the
// temperature read back.
TEST_F(CCOpCondPresenter, ATypedTemperatureTurnedToAPressureKeepsTheSavedSelectionAsItIs) {
  struct TCase {
    const char* Refrigerant;
    bool Evaporation;  // else the condensing input
    int PressureEntry;
    double TeC, TcC;
  };
  const TCase cases[] = {
      {"R404A", true, 1, -27.0, 40.0},  {"R744", true, 1, -27.0, 20.0},   {"R407C", true, 1, -10.0, 40.0},
      {"R404A", false, 3, -27.0, 40.0}, {"R744", false, 1, -27.0, 20.0},
  };
  // The saved selection as bytes, so that two savings can be compared as a whole, including
  // entries this test does not name.
  const auto save = [this] {
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Sel");
    return storage.SaveToBytes();
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + (c.Evaporation ? " evaporation" : " condensation"));
    Open(TSelectionKind::skCompressor, c.Refrigerant, K0 + c.TeC, K0 + c.TcC);
    const auto kept = [&] {
      return c.Evaporation ? Conditions().EvapOpCond().Pe() : Conditions().CondOpCond().Pc();
    };
    TSaturationPressureHandler& field = c.Evaporation ? Field().Te : Field().Tc;
    // A temperature, typed as the engineer types it, whose pressure in the field is another one
    // than the selection keeps: tenths of a degree on either side of the one shown, a value the
    // page refuses passed by.
    const double start = std::round(field.Value() * 10.0) / 10.0;
    // The steps alternate around the start: 0, -0.1, +0.1, -0.2, +0.2 and so on, up to about 10
    // degrees either way. The nearest suitable temperature is found first.
    for (int step = 0; step < 200; ++step) {
      field.SetValue(start + 0.1 * (step % 2 == 0 ? step / 2 : -(step + 1) / 2));
      if (c.Evaporation) {
        // A refused value is replaced by the field itself, so the search simply goes on with the
        // next step.
        if (!Presenter->ValidateTe(TCCOpCondInput::oiTe))
          continue;
        Presenter->TeExited(TCCOpCondInput::oiTe);
      } else {
        if (!Presenter->ValidateTc(TCCOpCondInput::oiTc))
          continue;
        Presenter->TcExited(TCCOpCondInput::oiTc);
      }
      Presenter->GetOperatingConditions();
      // Found: the pressure in the field differs from the one the selection keeps. This is the
      // starting point the test needs.
      if (field.PressureValueInSI() != kept())
        break;
    }
    // The search may also end without a find, and the checks below would then prove nothing.
    ASSERT_NE(field.PressureValueInSI(), kept());

    if (c.Evaporation)
      Presenter->EvaporationTPChosen(c.PressureEntry);
    else
      Presenter->CondensationTPChosen(c.PressureEntry);
    ASSERT_EQ(field.SaturationInputType(), TSaturationInputType::siPressure);
    const double pressure = kept();
    // After the turn the field must show the selection's pressure and not the one it had worked
    // out itself.
    EXPECT_EQ(field.PressureValueInSI(), pressure) << "off by " << field.PressureValueInSI() - pressure << " Pa";

    const std::string before = save();
    Presenter->GetOperatingConditions();
    EXPECT_EQ(kept(), pressure) << "off by " << kept() - pressure << " Pa";
    // Compared with EXPECT_TRUE and not EXPECT_EQ, so that a failure does not print the whole
    // saved contents.
    EXPECT_TRUE(save() == before) << "a reading of the page changed the saved selection";
  }
}

TEST_F(CCOpCondPresenter, ARefrigerantWithALowCriticalPointPullsTcBelowIt) {
  // Both temperatures suit R134a but not R744, whose critical point lies at about 304.13 K. Tc
  // falls to 303 K, and Te at 303.65 K would then lie above it, so it has to go down to 293 K as
  // well.
  Open(TSelectionKind::skCompressor, "R134a", K0 + 30.5, K0 + 45.0);
  Presenter->UpdateRefrigerant(false, false, "R134a", "R744", {}, false);
  const double tCrit = Conditions().Refrig().TCK();
  // Makes sure that the case really is the one where Te has to move; with a lower Te only Tc would
  // change.
  ASSERT_GT(K0 + 30.5, std::nearbyint(tCrit - 1.0)) << "Te lies above the new Tc";
  // Near the critical point the saturation inputs give their temperatures back within 0.1 mK.
  EXPECT_NEAR(Presenter->GetTcInput(), std::nearbyint(tCrit - 1.0), 1e-4);
  EXPECT_NEAR(Presenter->GetTeInput(), std::nearbyint(tCrit - 1.0) - 10.0, 1e-4) << "Te 10 K below the new Tc";
  EXPECT_EQ(Conditions().Refrigerant(), "R744");
  EXPECT_NEAR(Conditions().CondOpCond().Tc(), std::nearbyint(tCrit - 1.0), 1e-4);
}

// A search over several refrigerants reads each one's range, and leaves the selection the
// refrigerant it held (the chosen model's) when that is among them, however often it runs: each
// switch of preferences runs it again, and it must not change what the selection saves.
TEST_F(CCOpCondPresenter, ASearchOverSeveralRefrigerantsLeavesTheSelectionItsOwn) {
  struct TCase {
    const char* Held;
    std::vector<std::string> Searched;
  } cases[] = {{"R404A", {"R404A", "R407C"}}, {"R407C", {"R404A", "R407C"}}, {"R404A", {"R404A", "R744"}},
               {"R744", {"R404A", "R407C", "R744"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Held);
    // Tc at 25 °C lies below the limit that R744 sets, so nothing has to be moved and the pressure
    // can be compared exactly.
    Open(TSelectionKind::skCompressor, c.Held, K0 - 10.0, K0 + 25.0);
    const double pc = Conditions().CondOpCond().Pc();
    TStringList searched;
    for (const std::string& name : c.Searched)
      searched.Add(name);
    for (const bool again : {false, true}) {
      // The second run is told that it is a repetition and gets no old refrigerant, so it has to
      // find the one to keep in the selection itself.
      Presenter->UpdateRefrigerant(again, true, again ? "" : c.Held, "", searched, false);
      EXPECT_EQ(Conditions().Refrigerant(), c.Held) << (again ? "run again" : "first run");
      EXPECT_EQ(Conditions().CondOpCond().Pc(), pc) << (again ? "run again" : "first run");
    }
  }
}

// Over several refrigerants the inputs are held to the intersection of their ranges: with R744
// among them the condensing temperature goes below its critical point, and the user is told.
TEST_F(CCOpCondPresenter, SeveralRefrigerantsShareTheIntersectionOfTheirRanges) {
  Open(TSelectionKind::skCompressor, "R134a", K0 - 10.0, K0 + 45.0);
  User.Messages.clear();
  Presenter->UpdateRefrigerant(false, true, "R134a", "", TStringList{"R404A", "R744"}, false);
  EXPECT_TRUE(Presenter->MultipleRefrig());
  EXPECT_TRUE(Presenter->MixtureInMultiple());
  EXPECT_EQ(Presenter->LiquidCaption(), "Liquid temperature (no glide):");
  // The highest TMin and the lowest critical temperature of the refrigerants bound the range they
  // share. The starting values lie outside any real range, so the first refrigerant replaces both.
  double tMin = 0.0, tCrit = 1e9;
  for (const char* name : {"R404A", "R744"}) {
    // Sets the refrigerant of the conditions only to read its limits, after the update under test
    // has run. The conditions are left with R744.
    Conditions().SetRefrigerant(name);
    tMin = std::max(tMin, Conditions().Refrig().TMin());
    tCrit = std::min(tCrit, Conditions().Refrig().TCK());
  }
  EXPECT_NEAR(Field().TeMulti.MinInSI(), tMin, 1e-9);
  EXPECT_NEAR(Field().TcMulti.MaxInSI(), tCrit, 1e-9);
  // Tc was 45 °C, above what R744 allows, and goes to its critical temperature less 1 K, rounded.
  // Te fits the shared range and stays.
  EXPECT_NEAR(Presenter->GetTcInput(), std::nearbyint(tCrit - 1.0), 1e-6) << "below R744's critical point";
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), K0 - 10.0, 1e-6);
  ASSERT_EQ(User.Messages.size(), 1U) << "a temperature moved is said";
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkInformation);
  EXPECT_NE(User.Messages[0].Text.find("were moved to"), std::string::npos) << User.Messages[0].Text;

  // Within the intersection nothing moves, and nothing is said.
  User.Messages.clear();
  // The same search again, starting from temperatures that were already moved. A second message
  // here would trouble the user at each repetition.
  Presenter->UpdateRefrigerant(true, true, "", "", TStringList{"R404A", "R744"}, false);
  EXPECT_NEAR(Presenter->GetTcInput(), std::nearbyint(tCrit - 1.0), 1e-6);
  EXPECT_TRUE(User.Messages.empty());

  Presenter->CondensationTChanged(2);
  EXPECT_EQ(Presenter->LiquidCaption(), "Liquid temperature:") << "at the bubble point there is no glide to name";
  EXPECT_EQ(Conditions().CondOpCond().TcReference(), TTcReference::tcrBub);

  Presenter->UpdateRefrigerant(true, true, "", "", TStringList{}, false);
  // Without a refrigerant there is no range to intersect, so the inputs fall back to bounds wide
  // enough not to get in the way.
  EXPECT_EQ(Field().TeMulti.MinInSI(), 0.0) << "no refrigerant: 0 K .. 1000 K";
  EXPECT_EQ(Field().TeMulti.MaxInSI(), 1000.0);
  EXPECT_FALSE(Presenter->MixtureInMultiple());
}

TEST_F(CCOpCondPresenter, TheRatingMenuOffersTheEnabledRatingsAndMatchesTheConditions) {
  Open(TSelectionKind::skCompressor, "R404A", K0 - 10.0, K0 + 40.0);
  // Three compressor ratings were added and one of them is disabled. The categories come sorted by
  // name and not in the order in which they were added.
  ASSERT_EQ(Presenter->RatingMenu().size(), 2U) << "a category without an enabled rating has no submenu";
  EXPECT_EQ(Presenter->RatingMenu()[0].Caption, "ASERCOM");
  EXPECT_EQ(Presenter->RatingMenu()[1].Caption, "EN 12900");
  ASSERT_EQ(Presenter->AllRatings().size(), 2U);
  EXPECT_EQ(Presenter->CheckedRating(), -1);

  // The items of a submenu are indexes into AllRatings, the same numbers that RatingItemClicked
  // takes and CheckedRating returns.
  const int returnGas = Presenter->RatingMenu()[0].Items[0];
  Presenter->RatingItemClicked(returnGas);
  EXPECT_TRUE(Presenter->RGTChecked());
  EXPECT_NEAR(Field().RGT.ValueInSI(), K0 + 20.0, 1e-6);
  // 20 - (-10) gives 30 K. The 10 K stored in this rating are not used, because it defines a
  // return gas temperature.
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 30.0, 1e-6) << "Trgt - Te";
  EXPECT_NEAR(Presenter->GetTcInput(), K0 + 45.0, 1e-6);
  EXPECT_NEAR(Field().DTscCond.ValueInSI(), 0.0, 1e-9);
  EXPECT_EQ(Presenter->RatingCaption(), "MT -10/45 RGT 20");
  EXPECT_EQ(Presenter->CheckedRating(), returnGas);
  EXPECT_EQ(Changes, 1);

  // The caption follows the conditions and not the last click: 1 K of liquid-line subcooling turns
  // it to "Custom", and taking that away again makes the rating match without a new choice.
  Field().DTscLiq.SetValueInSI(1.0);
  Presenter->SubcoolingExited();
  EXPECT_EQ(Presenter->RatingCaption(), "Custom") << "liquid-line subcooling leaves the rating";
  EXPECT_EQ(Presenter->CheckedRating(), -1);
  Field().DTscLiq.SetValueInSI(0.0);
  Presenter->SubcoolingExited();
  EXPECT_EQ(Presenter->CheckedRating(), returnGas);

  const int superheat = Presenter->RatingMenu()[1].Items[0];
  // The condensing choice is moved to the middle point first. Ratings are given at the dew point,
  // so choosing one has to set both the list entry and the field back to it.
  Presenter->CondensationTPChanged(1);
  Presenter->RatingItemClicked(superheat);
  EXPECT_FALSE(Presenter->RGTChecked());
  EXPECT_NEAR(Field().DTshEvap.ValueInSI(), 10.0, 1e-6);
  EXPECT_EQ(Presenter->CondensationTPIndex(), 0);
  EXPECT_EQ(Field().Tc.SaturationInputType(), TSaturationInputType::siTDew) << "the field shows what the choice says";
  EXPECT_EQ(Presenter->RatingCaption(), "MT -10/45");
}

TEST_F(CCOpCondPresenter, ACondensingUnitTakesAnAmbientTemperature) {
  Open(TSelectionKind::skCondensingUnit, "R404A", K0 - 10.0, K0 + 40.0);
  // The 40 °C given to Open are the condensing temperature; the input of a unit shows the ambient
  // temperature instead, 32 °C at the start.
  EXPECT_NEAR(Presenter->GetTcInput(), K0 + 32.0, 1e-9) << "the ambient temperature";
  // Only the rating made for condensing units is offered, as the rating source chooses its list by
  // the kind of selection.
  ASSERT_EQ(Presenter->AllRatings().size(), 1U);
  Presenter->RatingItemClicked(0);
  EXPECT_NEAR(Field().TcMulti.ValueInSI(), K0 + 32.0, 1e-9);
  EXPECT_NEAR(Conditions().CondOpCond().Tamb, K0 + 32.0, 1e-9);
  EXPECT_EQ(Presenter->RatingCaption(), "MT -10/32");
  // The ambient temperature is typed into the plain input and written to Tamb. Moved away from the
  // 32 °C of the rating, it no longer matches.
  Field().TcMulti.SetValueInSI(K0 + 35.0);
  Presenter->TcExited(TCCOpCondInput::oiTcMulti);
  EXPECT_NEAR(Conditions().CondOpCond().Tamb, K0 + 35.0, 1e-9);
  EXPECT_EQ(Conditions().CondOpCond().TcReference(), TTcReference::tcrDew);
  EXPECT_EQ(Presenter->RatingCaption(), "Custom");
  EXPECT_TRUE(Presenter->CondHint().empty());
}

TEST_F(CCOpCondPresenter, ARefrigerantChangeKeepsTheAmbientTemperatureTheUserEntered) {
  Open(TSelectionKind::skCondensingUnit, "R404A", K0 - 10.0, K0 + 40.0);
  Field().TcMulti.SetValueInSI(K0 + 38.0);
  Presenter->TcExited(TCCOpCondInput::oiTcMulti);
  // The ambient temperature does not depend on the refrigerant, so the change from a mixture with
  // glide to one fluid without it must not bring the starting value of 32 °C back.
  Presenter->UpdateRefrigerant(false, false, "R404A", "R134a", {}, false);
  EXPECT_NEAR(Field().TcMulti.ValueInSI(), K0 + 38.0, 1e-9);
  EXPECT_NEAR(Conditions().CondOpCond().Tamb, K0 + 38.0, 1e-9);
  EXPECT_EQ(Conditions().Refrigerant(), "R134a");
}

TEST_F(CCOpCondPresenter, TheCapacityAndTheNumberOfModelsReachTheSelection) {
  Open(TSelectionKind::skCompressor, "R134a");
  int capacityChanges = 0;
  Presenter->OnCapacityChanged = [&capacityChanges] { ++capacityChanges; };
  Field().Capacity.SetValueInSI(25000.0);
  Presenter->CapacityExited();
  Presenter->CapacityKindChanged(1);
  // One notification for the amount and one for its kind. Capacity changes have their own
  // callback, apart from OnOpCondChanged.
  EXPECT_EQ(capacityChanges, 2);
  EXPECT_EQ(Conditions().OneStage().Capacity, 25000.0);
  Presenter->NumLimExited(7);
  EXPECT_EQ(Selection->FNumModelsToShow, 7);
  EXPECT_EQ(Conditions().OneStage().CapacityGivenAs, TCapacityInputType::citQc);
  // Showing all models makes the limit meaningless, so its input is disabled, while the number
  // entered stays in the selection.
  Presenter->ShowAllClicked(true);
  EXPECT_TRUE(Selection->FShowAll);
  EXPECT_FALSE(Presenter->NumLimEnabled());
}

TEST_F(CCOpCondPresenter, TheMeanTemperatureDialogSetsTheDewTemperature) {
  Open(TSelectionKind::skCompressor, "R407C", K0 - 10.0, K0 + 40.0);
  // Stands in for the dialog: it gets the dew temperature by reference, changes it and returns
  // true, as when the user accepts.
  Presenter->OnShowMeanTempDialog = [](double& TDew) {
    TDew = K0 - 12.0;
    return true;
  };
  // Entry 2 of the evaporating list is no lasting choice. It opens the dialog, and the result is
  // taken as a dew temperature, so the list goes back to entry 0.
  Presenter->EvaporationTPChanged(2);
  EXPECT_EQ(Presenter->EvaporationTPIndex(), 0);
  EXPECT_EQ(Field().Te.SaturationInputType(), TSaturationInputType::siTDew);
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), K0 - 12.0, 1e-6);
  EXPECT_NE(Presenter->EvapHint().find("T_mean"), std::string::npos) << Presenter->EvapHint();
}

// The dew temperature from the mean-temperature dialog passes the evaporating input's check too:
// above a fixed return gas temperature it is refused, and the selection's conditions still add up.
TEST_F(CCOpCondPresenter, AMeanTemperatureAboveTheFixedReturnGasTemperatureIsRefused) {
  Open(TSelectionKind::skCompressor, "R407C", K0 - 10.0, K0 + 40.0);
  Presenter->RGTClicked(true);
  // Te at -10 °C and 8 K of superheat give -2 °C. The two assertions hold it between the present
  // Te and the 0 °C the dialog will return, without which there would be nothing to refuse.
  const double rgt = Conditions().CompOpCond().RGT;
  ASSERT_GT(rgt, K0 - 10.0);
  ASSERT_LT(rgt, K0);
  User->Messages.clear();
  Presenter->OnShowMeanTempDialog = [](double& TDew) {
    TDew = K0;
    return true;
  };
  Presenter->EvaporationTPChanged(2);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Useful superheat less than zero"});
  EXPECT_NEAR(Field().Te.TemperatureInC(), -10.0, 1e-6) << "the refused value is not kept";
  EXPECT_NEAR(Conditions().EvapOpCond().Te(), K0 - 10.0, 1e-6);
  EXPECT_NEAR(Conditions().CompOpCond().RGT, rgt, 1e-6);
  // The fixed return gas temperature, Te and the useful superheat still fit together: the last is
  // the difference of the first two.
  EXPECT_NEAR(Conditions().EvapOpCond().DT_sh_evap, rgt - (K0 - 10.0), 1e-6);
}

TEST_F(CCOpCondPresenter, TheReportListsTheConditionsOfTheSelectedModel) {
  Open(TSelectionKind::skCompressor, "R404A", K0 - 10.0, K0 + 40.0);
  TColumnBand empty;
  // Without a selected model the band gets its header and no rows, so the report does not list
  // conditions that belong to no product.
  Presenter->AddOperatingConditionsToReport(empty);
  EXPECT_EQ(empty.Header, "Operating conditions");
  EXPECT_TRUE(empty.LeftColumn().empty()) << "no selected model: only the header";

  TCompressorModel model;
  model.SetProductID("SMT-20");
  model.Refrigerant = "R404A";
  Selection->Candidates().AddCandidate(model);
  // The report follows the selected index; a candidate that is merely in the list is not enough.
  Selection->SetSelectedIdx(0);
  TColumnBand band;
  Presenter->AddOperatingConditionsToReport(band);
  std::vector<std::string> left, right, info;
  for (const auto& v : band.LeftColumn())
    left.push_back(v->HeaderStr);
  for (const auto& v : band.RightColumn())
    right.push_back(v->HeaderStr);
  for (const auto& v : band.InfoLines())
    info.push_back(v->HeaderStr + v->ValueStr);
  EXPECT_EQ(left, (std::vector<std::string>{"Refrigerant:", "Evaporating dew point temperature:",
                                            "Evaporating pressure:", "Evaporating mean temperature:",
                                            "Useful superheat:", "Additional superheat:",
                                            "Return gas temperature:"}));
  // The right column starts with an empty header, which keeps its rows level with the left one,
  // where the refrigerant takes the first row.
  EXPECT_EQ(right, (std::vector<std::string>{"", "Condensing dew point temperature:", "Condensing pressure:",
                                             "Subcooling:", "Additional subcooling:", "Total subcooling:",
                                             "Liquid temperature:"}));
  ASSERT_EQ(info.size(), 2U);
  EXPECT_EQ(info[0], "Rating conditions:Custom");
  // Only the beginning is compared, because the figure and its unit that follow depend on the
  // capacity and the units in use.
  EXPECT_EQ(info[1].rfind("Required cooling capacity:", 0), 0U) << info[1];
  EXPECT_EQ(band.LeftColumn()[0]->ValueStr, "R404A");
  EXPECT_TRUE(band.LeftColumn()[0]->UnitStr.empty());
}

TEST_F(CCOpCondPresenter, ACondensingUnitReportShowsTheAmbientTemperatureInstead) {
  Open(TSelectionKind::skCondensingUnit, "R134a", K0 - 10.0, K0 + 40.0);
  TCondensingUnitModel unit;
  unit.SetProductID("IN-30");
  unit.Refrigerant = "R134a";
  Selection->Candidates().AddCandidate(unit);
  Selection->SetSelectedIdx(0);
  TColumnBand band;
  Presenter->AddOperatingConditionsToReport(band);
  std::vector<std::string> right;
  for (const auto& v : band.RightColumn())
    right.push_back(v->HeaderStr);
  // Condensing temperature and pressure, the total subcooling and the liquid temperature are left
  // out: the unit's second input is the ambient temperature.
  EXPECT_EQ(right, (std::vector<std::string>{"", "Ambient temperature:", "Subcooling:", "Additional subcooling:"}));
  // Seven rows for R404A less the mean temperature, which is the same as the dew point where there
  // is no glide.
  EXPECT_EQ(band.LeftColumn().size(), 6U) << "no mean temperature without glide";
}

} // namespace
} // namespace fp
