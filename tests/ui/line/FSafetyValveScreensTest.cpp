// The safety-valve screens on a small catalogue built in the test: steel safety valves of 15,
// 20 and 65 mm bore for relief into the system, whose family allows R134a, and butt-weld ends
// DN15 to DN50 as the standard pipes of the outlet lines.

#include <QBrush>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "model/CConnector.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UText.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/FakeSelectionContext.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/line/FNewSafetyValve.h"
#include "ui/line/FSVInletOutlet.h"
#include "ui/line/FSVReliefSource.h"
#include "ui/line/FSVReliefSourceDefinitions.h"
#include "units/CUnitController.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace fp {
namespace {

// Answers every question with Yes, every name prompt with Answer, and keeps every message.
class TRecordingUser final : public IUserInteraction {
public:
  // Kind and Title are dropped, so the tests tell messages apart by their text and their number
  // alone.
  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override {
    Messages.push_back(Text);
  }
  // A question lands in the same list as a notice, so a check that Messages is empty also proves
  // that nothing was asked. SafeAnswer is ignored: the answer is Yes even where the caller's safe
  // answer is No.
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override {
    Messages.push_back(Text);
    return true;
  }
  // Unlike Ask, this takes the caller's safe answer and records nothing, so a choice put to the
  // user leaves no trace in Messages.
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text,
             const std::vector<std::string>& Buttons, int SafeAnswer) override {
    return SafeAnswer;
  }
  // Until a test sets Answer this returns an empty optional, not an empty string. Initial is
  // ignored, so a proposed name is not accepted by default.
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override {
    return Answer;
  }
  std::vector<std::string> Messages;
  std::optional<std::string> Answer;
};

// Fixture that fills the program-wide catalogue, refrigerant and converter state for each test and
// empties it afterwards. A test puts valves into Selection with Stored, then opens the screen with
// Show, or builds a single frame directly on Units.
class SafetyValveScreens : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    // A fatal failure in the base SetUp ends that function alone, so it has to be asked for here
    // before anything is built on the property library.
    if (HasFatalFailure())
      return;
    // The wrapper list and the catalogue outlive a test, so they are emptied before filling as
    // well as in TearDown. Entries left over would change the counts and default choices the tests
    // expect.
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    Context.emplace(Fake);
    ProgramFormatSettings() = TFormatSettings::Invariant();
    // Set 1 shows pressures in bar. The unit-change test switches to set 2, which shows psi, and
    // then back to this one.
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    // Nominal size and inner diameter in mm; DN25 with 28.5 appears in the tests as 0.0285 m. The
    // first pair is spelled out because it fixes the element type that the bare braces after it
    // take.
    for (const auto& [ns, id] : {std::pair{15, 17.3}, {20, 22.3}, {25, 28.5}, {32, 37.2}, {40, 43.1}, {50, 54.5}})
      Connector(ns, id);
    SafetyValve("SFV 15", 12.0);
    SafetyValve("SFV 20", 14.0);
    SafetyValve("SFV 65", 65.0);
    // Three bend kinds with well separated coefficients, so that a stored value between them has
    // one clear nearest kind.
    for (const auto& [id, zeta] : {std::pair{"Bend 90 short", 0.5}, {"Bend 90 long", 0.25}, {"Bend 45", 0.15}}) {
      auto bend = std::make_unique<TSVSimpleLossElement>();
      bend->SetProductFamily("Bends");
      bend->SetProductID(id);
      bend->SetFunctionCode("5104");
      bend->SetLossCoefficient(zeta);
      GetPerformanceDB().AddComponent(std::move(bend));
    }
    // Same bore as SFV 20 but in a family that allows R134a alone. The refrigerant test needs one
    // valve that refuses R404A beside one that accepts it.
    SafetyValve("SFV 20 R134a only", 14.0, "Safety valves special");
    Usage("Safety valves steel", {"R134a", "R404A"});
    Usage("Safety valves special", {"R134a"});
    // R717 is offered here but is in neither family's usage, so the screen's refrigerant box must
    // leave it out.
    for (const char* rNumber : {"R134a", "R404A", "R717"}) {
      auto refrigerant = std::make_shared<TVarnoltRefrigerant>();
      refrigerant->SetRNumber(rNumber);
      Refrigerants.Add(std::move(refrigerant));
    }
    GetPerformanceDB().ConnectSafety();
    Selection.emplace(TSelectionKind::skSafetyValve);
    // Both families allow R134a, so each valve of the catalogue can be used at the start of a
    // test.
    Valves().SetRefrigerant("R134a");
    Valves().ReliefType = TReliefType::rtInternal;
  }
  void TearDown() override {
    // The screen goes first because it was given plain pointers to the selection, the units and
    // the refrigerants. The context and the catalogue are released after the selection, and the
    // base class cleans up last.
    Screen.reset();
    Selection.reset();
    ResetStandardConverters();
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    TWithPropertyLibrary::TearDown();
  }

  // NS becomes part of the ID and of the connection code: 15 gives "DN15" and "(2001::15)". ID is
  // the inner diameter in mm, which the common outlet is later sized against. The catalogue takes
  // ownership of the finished connector.
  static void Connector(int NS, double ID) {
    auto end = std::make_unique<TConnector>();
    end->SetProductFamily("DIN-EN Butt weld");
    end->SetProductID("DN" + std::to_string(NS));
    end->SetFunctionCode("2001");
    end->SetConnectionCode("(2001::" + std::to_string(NS) + ")");
    end->NS_mm = NS;
    end->ID = ID;
    GetPerformanceDB().AddComponent(std::move(end));
  }
  // Adds a valve whose bore is given apart from its ID: SFV 20 is made with a bore of 14. The
  // family decides, through Usage, which refrigerants the valve may be used with.
  static void SafetyValve(const char* ID, double Bore, const char* Family = "Safety valves steel") {
    auto valve = std::make_unique<TSafetyValve>();
    valve->SetProductFamily(Family);
    valve->SetProductID(ID);
    valve->SetFunctionCode("5000");
    valve->SetD_valve(Bore);
    // Area of the circular bore in the square of the bore's unit: a bore of 14 gives pi / 4 x 196
    // = 153.9.
    valve->SetA_valve(std::numbers::pi / 4.0 * Bore * Bore);
    valve->SetCd_valve(0.7);
    valve->SetCd_valveArr({0.7, 0.0, 0.0, 0.0, 0.0, 0.0});
    // The set points the tests give to catalogue valves, such as 18 and 25, lie inside this range
    // of 1 to 40.
    valve->SetDPSetMin(1.0);
    valve->SetDPSetMax(40.0);
    valve->SetMaxWorkingPressureGauge(40.0);
    GetPerformanceDB().AddComponent(std::move(valve));
  }

  // Writes an entry for each allowed refrigerant and none for the others, so a refusal in these
  // tests rests on a missing entry. Family must be spelled as in SafetyValve, since it is what
  // links the two.
  static void Usage(const std::string& Family, const std::vector<std::string>& Allowed) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = Family;
    bool multi = false;
    // The same function code that SafetyValve gives its valves. The flag is an output the call
    // requires and is not read here.
    usage->ComponentFunctions.FuncsFromString("5000", multi);
    for (const std::string& rNumber : Allowed)
      usage->RefUsage[rNumber] = TRefrigerantUsage::ruAllowed;
    GetPerformanceDB().ComponentUsage().Add(Family, std::move(usage));
  }

  // Valid between SetUp and TearDown, while Selection holds a value.
  TACSelectionSafetyValveList& Valves() { return Selection->SelectionSafetyValves(); }
  // A valve stored in the selection before the screen shows it.
  TACSelectionSafetyValve& Stored(const std::string& Name, TReleaseCalcBase Case, const std::string& Product) {
    auto valve = std::make_unique<TACSelectionSafetyValve>();
    valve->SelectionName = Name;
    valve->SetReleaseCalcBase(Case);
    valve->ValveSelection = Product;
    // Taken before the move, which leaves the local pointer null. The reference lets a test go on
    // to set pressures on the valve now owned by the list.
    TACSelectionSafetyValve& stored = *valve;
    Valves().Add(std::move(valve));
    return stored;
  }
  // Opens the page on the selection as it stands, so valves made with Stored must be added before
  // this call. The reference holds until the next Show or TearDown.
  TFrameNewSafetyValve& Show() {
    Screen = std::make_unique<TFrameNewSafetyValve>(nullptr, &Units, &Refrigerants);
    Screen->InitFrame(&*Selection, false);
    return *Screen;
  }
  // Returns copies of the texts, so a column read before a recalculation can be compared with one
  // read after it.
  static std::vector<std::string> ValueColumn(const TFrameSVReliefSource& Frame) {
    std::vector<std::string> values;
    for (const TSVResultRow& row : Frame.ResultsModel().Results().Rows)
      values.push_back(row.Value);
    return values;
  }

  // The order of these members matters: each is declared after those it refers to. ScopedUser
  // holds User and Context holds Fake, and Screen stands last so that it is destroyed before the
  // selection, units and refrigerants it points to.
  TRecordingUser User;
  TScopedUserInteraction ScopedUser{User};
  test::TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TUnitController Units;
  TVarnoltRefrigerantList Refrigerants;
  std::optional<TACSelectionLine> Selection;
  std::unique_ptr<TFrameNewSafetyValve> Screen;
};

// Each definition frame is filled through SI values and writes into one shared valve, so the
// checks cover the conversion from SI to the units the valve stores.
TEST_F(SafetyValveScreens, DefinitionFramesWriteTheReliefSourceInTheValvesUnits) {
  TACSelectionSafetyValve valve;
  TFrameSVSourceCompressor compressor(nullptr, &Units);
  compressor.RBCompressorSize->setChecked(true);
  compressor.EditDisplacemnet->SetValueInSI(0.001);
  // The SI speed is an angular one: 1450 rpm is 24.17 turns per second, or 151.8 rad/s. The
  // expected 69.6 comes out only if the frame turns this back into rpm.
  compressor.EditSpeed->SetValueInSI(1450.0 / 60.0 * 2.0 * std::numbers::pi);
  compressor.EditEtaVol->SetValueInSI(0.8);
  compressor.GetValues(valve);
  EXPECT_NEAR(valve.VolumeFlow(), 69.6, 1e-9) << "0.001 m3 x 60 x 1450 rpm x 0.8";

  TFrameSVSourceVessel vessel(nullptr, &Units);
  vessel.RBBox->setChecked(true);
  for (TLabeledNumericalInput* edge : {vessel.EditWidth, vessel.EditHeight, vessel.EditDepth})
    edge->SetValueInSI(1.0);
  vessel.GetValues(valve);
  EXPECT_NEAR(valve.A_surface(), 6.0, 1e-12) << "the six faces of a 1 m box";
  // Switching the shape on the same frame must replace the box's area of 6 m2 on the valve, not
  // add to it.
  vessel.RBCylindrical->setChecked(true);
  vessel.EditDiameter->SetValueInSI(0.6);
  vessel.EditLength->SetValueInSI(3.0);
  vessel.GetValues(valve);
  // Shell plus two flat ends: pi x 0.6 x 3 = 5.655 and 2 x pi x 0.3 x 0.3 = 0.565, together 6.220
  // m2.
  EXPECT_NEAR(valve.A_surface(), std::numbers::pi * 0.6 * 3.0 + 2.0 * std::numbers::pi * 0.09, 1e-9);

  TFrameSVSourceGeneral general(nullptr, &Units);
  general.EditMassFlow->SetValueInSI(0.5);
  general.GetValues(valve);
  EXPECT_NEAR(valve.m_dot_min(), 1800.0, 1e-9) << "kg/s shown, kg/h stored";
}

// Takes a definition into the piping frame and writes it to a valve, checking that a stored
// coefficient gives way to that of a bend kind and that parts of zero length or number yield no
// element.
TEST_F(SafetyValveScreens, PipingFrameWritesItsElementsAndShowsTheNearestBendKind) {
  TFrameSVInletOutlet piping(nullptr, &Units, QStringLiteral("Diameter as valve"));
  ASSERT_EQ(piping.BendKinds().size(), 3u);
  TInletOutletLossDefinition stored;
  // A diameter without a length: the pipe must be left out although its bore is known.
  stored.PipeLength = 0.0;
  stored.PipeDiameter = 0.0285;
  stored.NumBends = 2;
  stored.BendLossCoeff = 0.3;
  stored.NumCustom = 1;
  stored.CustomLossCoeff = 0.8;
  stored.AutoDPipe = false;
  piping.SetDefinition(stored);
  // The distances are 0.05 to 0.25, 0.15 to 0.15 and 0.2 to 0.5.
  EXPECT_EQ(piping.CBBendType->currentIndex(), 1) << "0.3 lies nearest the long bend's 0.25";
  EXPECT_TRUE(piping.EditPipeDiameter->isEnabled());

  TACSelectionSafetyValve valve;
  piping.GetLosses(valve, TSVInletOutlet::svioOutlet);
  // The 0.3 is not written back: once a kind is shown, its own coefficient is what the valve gets.
  EXPECT_DOUBLE_EQ(valve.OutletDefinition().BendLossCoeff, 0.25);
  const TSVLossElementList& elements = valve.OutletLossElements();
  // Two bends and one custom element make 3; the bends are entered one by one, not as a single
  // element with a number.
  ASSERT_EQ(elements.Count(), 3) << "no pipe without a length, but both bends and the custom element";
  for (int i = 0; i < elements.Count(); ++i)
    EXPECT_EQ(dynamic_cast<const TSVPipe*>(&elements.Items(i)), nullptr);
  EXPECT_TRUE(piping.HasReportItems());

  // The length is already zero, so with these two gone nothing is left to report. The diameter
  // still set does not count as an item.
  stored.NumBends = 0;
  stored.NumCustom = 0;
  piping.SetDefinition(stored);
  EXPECT_FALSE(piping.HasReportItems());
  TReportColumnValueList lines;
  piping.AddReportItems(lines);
  EXPECT_TRUE(lines.empty());
}

// Works on the frame alone, without the page. The raised set point must reach both the stored
// valve and the input field, so that the two agree from the start.
TEST_F(SafetyValveScreens, ReliefIntoTheSystemRaisesASetPointBelowTheBackPressure) {
  TACSelectionSafetyValve& valve = Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "");
  valve.SetP_set(3.0);
  valve.SetP_back(4.0);
  TFrameSVReliefSource frame(nullptr, &Units);
  frame.SetupFrame(&valve, TReliefType::rtInternal);
  EXPECT_DOUBLE_EQ(valve.P_set(), 9.0);
  EXPECT_DOUBLE_EQ(frame.EditPSetpoint->ValueInSI(), 9.0 * SVPascalPerBar);
  EXPECT_EQ(frame.SelectedEntry()->ProductID, "SFV 20") << "the catalogue's default valve for internal relief";
}

// The second valve brings up the common outlet. It also turns row 5 of each valve's results from
// its own outlet loss into a total.
TEST_F(SafetyValveScreens, TwoValvesShareACommonOutletOfTheNextWiderStandardPipe) {
  TFrameNewSafetyValve& screen = Show();
  screen.AddValve(TReleaseCalcBase::rcbMassFlow);
  EXPECT_FALSE(screen.PanelOutlet->isVisibleTo(&screen)) << "one valve has no common outlet";
  EXPECT_EQ(screen.ValveFrame(0)->ResultsModel().Results().Rows[5].Caption, "Outlet pressure loss:");
  screen.AddValve(TReleaseCalcBase::rcbCompressor);
  ASSERT_EQ(screen.ValveCount(), 2);
  EXPECT_TRUE(screen.PanelOutlet->isVisibleTo(&screen));
  EXPECT_EQ(screen.LblCommonOutletHeader->text().toStdString(), "Common outlet for 2 valves");

  // One pipe with the flow area of both outlets has the diameter sqrt(d1 x d1 + d2 x d2). Two
  // outlets of 22.3 mm would give 31.5 mm, and the next standard pipe is DN32 with 37.2 mm.
  const double dEq = std::hypot(screen.ValveFrame(0)->OutletDiameter(), screen.ValveFrame(1)->OutletDiameter());
  ASSERT_GT(dEq, 0.0);
  EXPECT_TRUE(screen.CommonOutlet().Errors.empty());
  EXPECT_GE(screen.CommonOutlet().DiameterM, dEq) << "never narrower than the summed outlets";
  // The selection must hold the diameter the screen calculated with, since the list of loss
  // elements belongs to the selection and not to the page.
  EXPECT_DOUBLE_EQ(Valves().OutletLossElements().PipeDiameter, screen.CommonOutlet().DiameterM);
  EXPECT_GT(screen.DPOut(), 0.0);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(screen.ValveFrame(i)->ResultsModel().Results().Rows[5].Caption, "Total outlet pressure loss:");
}

// A change of units shows each valve's results and the common outlet's drop as calculated, in the
// new units, and back in the first units every text as before. Results changed behind the page's
// back show until a recalculation sizes the valves again.
TEST_F(SafetyValveScreens, AChangeOfUnitsShowsTheValvesWithoutSizingThemAgain) {
  TFrameNewSafetyValve& screen = Show();
  screen.AddValve(TReleaseCalcBase::rcbMassFlow);
  screen.AddValve(TReleaseCalcBase::rcbCompressor);
  ASSERT_EQ(screen.ValveCount(), 2);
  // The results: each valve's column of values and the common outlet's drop. (Typed values are
  // left out: a field made with fixed decimals, "1.00", shows the unit's own digits, "1", after
  // any change of units, recalculated or not.)
  const auto shown = [&screen] {
    // The common outlet's drop comes first, then the valves in tab order, so two results of this
    // function compare text by text.
    std::vector<std::string> texts{screen.LblDPCommon->text().toStdString()};
    for (int i = 0; i < screen.ValveCount(); ++i) {
      const std::vector<std::string> valve = ValueColumn(*screen.ValveFrame(i));
      texts.insert(texts.end(), valve.begin(), valve.end());
    }
    return texts;
  };
  const std::vector<std::string> international = shown();
  // Kept as a number beside the texts: rounding for display could hide a small change, the exact
  // value cannot.
  const double dpOut = screen.DPOut();

  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  screen.RefreshUnits();
  const std::vector<std::string> american = shown();
  EXPECT_NE(american, international);
  EXPECT_TRUE(test::AnyHolds(american, "psi"));
  EXPECT_FALSE(test::AnyHolds(american, "bar"));
  EXPECT_TRUE(screen.LblDPCommon->text().contains(QStringLiteral("psi"))) << "the common outlet's drop";
  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  screen.RefreshUnits();
  EXPECT_EQ(shown(), international) << "back in the first units";
  EXPECT_DOUBLE_EQ(screen.DPOut(), dpOut);

  // Changes the stored valve and its results without telling the page. If RefreshUnits sized the
  // valves, this change would be lost and the texts would match the first ones again.
  TACSelectionSafetyValve& first = Valves().Items(0);
  first.SetP_set(first.P_set() + 2.0);
  first.CalculateSafetyValve(screen.DPOut());
  screen.RefreshUnits();
  EXPECT_NE(shown(), international) << "the results as kept: nothing was sized";
  // The raised set point does not survive this call: sizing goes back to the state the page had
  // before the change.
  screen.RefreshSelection();
  EXPECT_EQ(shown(), international) << "a recalculation sizes the valves again";
}

// The widest pipe in the catalogue is DN50 with 54.5 mm. Two bores of 65 mm together already
// correspond to 91.9 mm, so no standard pipe can be chosen.
TEST_F(SafetyValveScreens, OutletsWiderThanEveryStandardPipeAreAnErrorNotOK) {
  Stored("Vessel 1", TReleaseCalcBase::rcbMassFlow, "SFV 65");
  Stored("Vessel 2", TReleaseCalcBase::rcbMassFlow, "SFV 65");
  TFrameNewSafetyValve& screen = Show();
  ASSERT_EQ(screen.ValveCount(), 2);
  ASSERT_EQ(screen.ValveFrame(0)->SelectedEntry()->ProductID, "SFV 65");
  ASSERT_EQ(screen.CommonOutlet().Errors.size(), 1u);
  for (int i = 0; i < 2; ++i) {
    const TFrameSVReliefSource& frame = *screen.ValveFrame(i);
    // The error belongs to the common outlet, yet it must show once in each valve's own column,
    // and no row beside it may still say OK.
    const std::vector<std::string> values = ValueColumn(frame);
    EXPECT_EQ(std::count(values.begin(), values.end(), "OK"), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), screen.CommonOutlet().Errors[0]), 1);
    EXPECT_TRUE(frame.CalculateErr()) << "the tab shows the error image";
    EXPECT_TRUE(frame.ResultsModel().Results().Red);
    const TSVResultsModel& grid = frame.ResultsModel();
    for (int row = 0; row < grid.rowCount(); ++row) {
      EXPECT_EQ(grid.data(grid.index(row, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red)) << row;
      EXPECT_FALSE(grid.data(grid.index(row, 0), Qt::ForegroundRole).isValid()) << "only the value column";
    }
  }
}

TEST_F(SafetyValveScreens, ABackPressureAboveASetPointBecomesItsAbsolutePressureForAllValves) {
  Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "SFV 20").SetP_set(18.0);
  Stored("Mass flow 2", TReleaseCalcBase::rcbMassFlow, "SFV 20").SetP_set(25.0);
  TFrameNewSafetyValve& screen = Show();
  User.Messages.clear();
  screen.EditPBack->SetValueInSI(20.0 * SVPascalPerBar);
  // Setting the value does not run the check; leaving the field does, so the test calls the exit
  // handler itself.
  screen.PBackExit();
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0], "Back pressure cannot be higher than set point pressure");
  // The lower set point counts: 18 + 1.01325 = 19.01325. The second valve alone would have allowed
  // 26.01325.
  EXPECT_NEAR(screen.EditPBack->ValueInSI(), 19.01325 * SVPascalPerBar, 1e-6);
  EXPECT_NEAR(Valves().P_back(), 19.01325, 1e-9);
  for (int i = 0; i < Valves().Count(); ++i)
    EXPECT_NEAR(Valves().Items(i).P_back(), 19.01325, 1e-9) << i;

  User.Messages.clear();
  screen.EditPBack->SetValueInSI(18.5 * SVPascalPerBar);
  screen.PBackExit();
  EXPECT_TRUE(User.Messages.empty()) << "18.5 bar absolute lies below 18 bar gauge";
  EXPECT_NEAR(Valves().Items(0).P_back(), 18.5, 1e-9);

  // Relief to ambient keeps a new valve's set point of 15 bar gauge below 18.5 bar absolute.
  screen.ChangeReliefType(TReliefType::rtExternal);
  User.Messages.clear();
  screen.AddValve(TReleaseCalcBase::rcbMassFlow);
  EXPECT_EQ(std::count(User.Messages.begin(), User.Messages.end(),
                       "Back pressure cannot be higher than set point pressure"),
            1);
  // The new valve now has the lowest set point, 15 + 1.01325 = 16.01325, and the two older valves
  // are brought down to it as well.
  for (int i = 0; i < Valves().Count(); ++i)
    EXPECT_NEAR(Valves().Items(i).P_back(), 16.01325, 1e-9) << i;
}

// The change of refrigerant is all or nothing: the first valve could take R404A but stays on R134a
// because the second refuses it.
TEST_F(SafetyValveScreens, ARefrigerantOneValveRefusesIsReportedAndNotApplied) {
  Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "SFV 20");
  Stored("Mass flow 2", TReleaseCalcBase::rcbMassFlow, "SFV 20 R134a only");
  TFrameNewSafetyValve& screen = Show();
  ASSERT_EQ(screen.CBRefrigerant->count(), 2) << "R717 no safety-valve family allows";
  const int r404a = screen.CBRefrigerant->findData(QStringLiteral("R404A"));
  ASSERT_GE(r404a, 0);
  User.Messages.clear();
  // Setting the index from code raises the same change signal as a choice by the user, so the
  // page's check runs here.
  screen.CBRefrigerant->setCurrentIndex(r404a);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0], "Safety valve Mass flow 2 cannot be used with refrigerant R404A.");
  EXPECT_EQ(screen.CBRefrigerant->currentData().toString().toStdString(), "R134a");
  EXPECT_EQ(Valves().Refrigerant(), "R134a");
  EXPECT_EQ(Valves().Items(0).Refrigerant(), "R134a");

  QComboBox& choice = *screen.ValveFrame(1)->CBSafetyValves;
  // Matching on the end of the text finds "SFV 20" and passes over "SFV 20 R134a only", which
  // contains it.
  const int plain = choice.findText(QStringLiteral("SFV 20"), Qt::MatchEndsWith);
  ASSERT_GE(plain, 0);
  choice.setCurrentIndex(plain);
  ASSERT_EQ(screen.ValveFrame(1)->SelectionSafetyValve()->ProductFamily(), "Safety valves steel");
  User.Messages.clear();
  // This raises a signal only because the refusal had put the box back to R134a; setting the index
  // it already has would do nothing.
  screen.CBRefrigerant->setCurrentIndex(r404a);
  EXPECT_TRUE(User.Messages.empty());
  EXPECT_EQ(Valves().Items(1).Refrigerant(), "R404A") << "every valve takes it once all accept it";
}

// Walks through adding, deleting, renaming and copying in one run, since the later names depend on
// the earlier steps.
TEST_F(SafetyValveScreens, NamesKeepCountingAndTheButtonsFollowTheTabs) {
  TFrameNewSafetyValve& screen = Show();
  EXPECT_FALSE(screen.BtnDelete->isEnabled());
  screen.AddValve(TReleaseCalcBase::rcbExternalHeatSource);
  screen.AddValve(TReleaseCalcBase::rcbExternalHeatSource);
  screen.DeleteValve();
  ASSERT_EQ(screen.ValveCount(), 1);
  EXPECT_EQ(Valves().Count(), 1);
  EXPECT_EQ(Valves().Items(0).SelectionName, "Vessel 1");
  EXPECT_FALSE(screen.PanelOutlet->isVisibleTo(&screen));
  screen.AddValve(TReleaseCalcBase::rcbExternalHeatSource);
  // The second tab gets the number 3: the number of the deleted valve is not used again.
  EXPECT_EQ(screen.PCSafetyValves->tabText(1).toStdString(), "Vessel 3");

  User.Answer = "Receiver";
  screen.RenameValve();
  EXPECT_EQ(Valves().Items(1).SelectionName, "Receiver");
  User.Answer = "  ";
  screen.RenameValve();
  EXPECT_EQ(screen.PCSafetyValves->tabText(1).toStdString(), "Receiver") << "a blank name is no name";
  screen.CopyValve();
  EXPECT_EQ(screen.PCSafetyValves->tabText(2).toStdString(), "Receiver - Copy");
  EXPECT_EQ(screen.LblCommonOutletHeader->text().toStdString(), "Common outlet for 3 valves");

  // Ends only if each call removes a valve. Afterwards the buttons that act on a current valve
  // must be off.
  while (screen.ValveCount() > 0)
    screen.DeleteValve();
  EXPECT_FALSE(screen.BtnCopy->isEnabled());
  EXPECT_FALSE(screen.BtnRename->isEnabled());
  EXPECT_FALSE(screen.HasSelection());
}

TEST_F(SafetyValveScreens, EachAddValveButtonShowsTheSketchOfItsReliefCase) {
  TFrameNewSafetyValve& screen = Show();
  std::vector<QImage> upperHalves;
  for (QPushButton* button : {screen.BtnVessel, screen.BtnCompressor, screen.BtnGeneralRelief}) {
    EXPECT_TRUE(button->text().isEmpty()) << "the caption is drawn under the sketch, not as the button's text";
    EXPECT_FALSE(button->accessibleName().isEmpty());
    // The faces are compared as images, so the sizes must agree; grab paints the button without
    // the page being shown.
    button->resize(200, 90);
    const QImage face = button->grab().toImage();
    // Keeps the part above the middle, where the sketch is. The captions differ anyway and would
    // make the faces unequal even with identical sketches.
    upperHalves.push_back(face.copy(0, 0, face.width(), face.height() / 2));
  }
  // Same size, same style: only the sketches above the captions tell the faces apart.
  EXPECT_NE(upperHalves[0], upperHalves[1]);
  EXPECT_NE(upperHalves[1], upperHalves[2]);
  EXPECT_NE(upperHalves[0], upperHalves[2]);
}

// Valves are merged in the bill when both product and release case agree: three SFV 20 give a
// header and two lines, with quantities 2 and 1. The report does not merge and keeps a band for
// each valve.
TEST_F(SafetyValveScreens, BillOfMaterialsCountsEqualValvesAndTheReportHasABandPerPart) {
  Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "SFV 20");
  Stored("Mass flow 2", TReleaseCalcBase::rcbMassFlow, "SFV 20");
  Stored("Vessel 1", TReleaseCalcBase::rcbExternalHeatSource, "SFV 20");
  Selection->SetSelectionName("Machine room");
  TFrameNewSafetyValve& screen = Show();
  TBomList bom;
  screen.GetBOM(bom);
  ASSERT_EQ(bom.Count(), 3);
  EXPECT_TRUE(bom.Items(0).Header);
  EXPECT_EQ(bom.Items(0).Description, "Machine room");
  EXPECT_EQ(bom.Items(1).Description, "SFV 20. Release specified by mass flow");
  EXPECT_EQ(bom.Items(1).Quantity, 2);
  EXPECT_EQ(bom.Items(2).Description, "SFV 20. Release from vessel");
  EXPECT_EQ(bom.Items(2).Quantity, 1);
  // The test catalogue sets no price, and the line then carries -1.0 rather than 0.
  EXPECT_DOUBLE_EQ(bom.Items(2).Price, -1.0);

  TBaseReportBandList bands;
  screen.AddReportItems(bands, {});
  ASSERT_EQ(bands.size(), 5u) << "operating conditions, common outlet, three valves";
  EXPECT_EQ(bands[1]->Header, "Common outlet for 3 valves");
  EXPECT_EQ(bands[4]->Header, "Vessel 1");
}

// A back pressure typed but not confirmed, the focus still in the field (a report or a save
// chosen from the menu or by a shortcut leaves it there), is neither reported nor given to the
// valves: they go by the value the field accepted last.
TEST_F(SafetyValveScreens, ABackPressureNotYetConfirmedIsNeitherReportedNorApplied) {
  Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "SFV 20").SetP_set(18.0);
  TFrameNewSafetyValve& screen = Show();
  const auto reported = [&screen] {
    TBaseReportBandList bands;
    screen.AddReportItems(bands, {});
    // Joins caption, value and unit of the left columns into one text. Bands of another type are
    // passed over.
    std::string texts;
    for (const auto& band : bands)
      if (auto* columns = dynamic_cast<TColumnBand*>(band.get()))
        for (const auto& line : columns->LeftColumn())
          texts += line->HeaderStr + " " + line->ValueStr + " " + line->UnitStr + "\n";
    return texts;
  };
  const std::string before = reported();
  // Without this line in the report, the comparisons below would hold even if the back pressure
  // were never reported.
  ASSERT_NE(before.find("Back pressure, absolute:"), std::string::npos) << before;
  const double pBack = Valves().P_back();
  TCustomNumericalInput& field = *screen.EditPBack;
  const std::string shown = field.text().toStdString();
  // A negative number, a huge one, plain text and an ordinary number: even the 7 must not be used
  // before the field is left.
  for (const char* typed : {"-999", "1e9", "abc", "7"}) {
    SCOPED_TRACE(typed);
    // Enter puts the field into its editing state without real focus. The text is then changed
    // with no Exit, just as when a menu command interrupts the typing.
    field.Logic().Enter(shown);
    field.setText(QString::fromLatin1(typed));
    EXPECT_EQ(reported(), before);
    screen.CalculateAllValves();
    EXPECT_DOUBLE_EQ(Valves().P_back(), pBack);
    EXPECT_NEAR(field.Handler().ValueInSI(), pBack * SVPascalPerBar, 1e-6);
    field.setText(QString::fromStdString(shown));
    // Leaving with the text it was entered with ends the edit without a change, so the next round
    // starts from the same value.
    field.Logic().Exit(shown);
  }
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(SafetyValveScreens, AnEmptiedOrMistypedDiameterIsRefusedAndTheBoreKept) {
  Stored("Mass flow 1", TReleaseCalcBase::rcbMassFlow, "SFV 20");
  Stored("Mass flow 2", TReleaseCalcBase::rcbMassFlow, "SFV 20");
  TFrameNewSafetyValve& screen = Show();
  TFrameSVInletOutlet& outlet = *screen.FrameCommonOutlet;
  // Turns off the automatic diameter, so that the typed bore is what the calculation uses.
  outlet.CBDiameterAsValve->click();
  ASSERT_FALSE(outlet.AutoDiameter());
  // The inner diameter of DN40, 43.1 mm, in metres.
  outlet.EditPipeDiameter->SetValueInSI(0.0431);
  screen.CalculateAllValves();
  const double drop = screen.DPOut();
  for (const char* typed : {"", "4x"}) {
    User.Messages.clear();
    TNumericInputLogic& logic = outlet.EditPipeDiameter->Logic();
    logic.Enter(outlet.EditPipeDiameter->text().toStdString());
    // Hands the text to the field's logic as if the user had left the field with it, so no key
    // presses or focus are needed.
    logic.Exit(typed);
    ASSERT_EQ(User.Messages.size(), 1u) << "\"" << typed << "\"";
    EXPECT_DOUBLE_EQ(outlet.EditPipeDiameter->ValueInSI(), 0.0431) << "\"" << typed << "\"";
  }
  // The list is cleared in each round, so this is the message for the last text, "4x".
  EXPECT_NE(User.Messages[0].find("4x"), std::string::npos) << User.Messages[0];
  screen.CalculateAllValves();
  EXPECT_DOUBLE_EQ(screen.DPOut(), drop) << "nothing lost";
}

} // namespace
} // namespace fp
