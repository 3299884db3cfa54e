// The line screen's rules without its widgets, over the sample catalogue: where a dropped family
// goes, what the line refuses, what deleting and moving a position do, what the report and the
// bill of materials get, and what is calculated anew and shown after a change. The frames around
// the grid are a recording stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LineUiTestSupport.h"
#include "QVZTestSupport.h"
#include "catalogue/UCatalogueLists.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/UComponentFunction.h"
#include "model/UModelSettings.h"
#include "properties/UText.h"
#include "selections/CSubSystemSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULinePresenter.h"
#include "ui/line/ULineReport.h"
#include "ui/line/UProductFamilies.h"
#include "ui/line/USelectionCriteria.h"

namespace fp::test {
namespace {

using T = TACComponentSelectionType;

// The connection function of welded steel ends (DIN-EN butt weld).
constexpr TACComponentFunction SteelWeld = 2001;

// The conditions, criteria and details frames as the presenter sees them: each call recorded.
// The conditions read what the engineer entered (Entered, and the refrigerant in Box); the
// connection size is chosen from the calculated system as the criteria frame chooses it.
class TRecordingParts final : public ILineScreenParts {
public:
  TACSelectionLine* Line = nullptr;
  std::function<void(TOperatingConditions&)> Entered;
  std::string Box = "R134a";
  // The size chosen in the criteria's list of the line's connectors.
  int SizeIndex = -1;
  // The connection type chosen by its component function; 0: the first type offered.
  TACComponentFunction ConnectionFunction = 0;
  int SystemUpdates = 0;
  int OwnerTold = 0;
  // The line's pressure drop when the owner was told.
  double PressureDropWhenTold = -1.0;
  std::vector<std::string> SizeSteps;
  std::vector<std::vector<std::string>> Curves;
  std::vector<bool> FloatSelections;
  std::vector<std::string> ReportCalls;
  std::vector<const TACComponentSelection*> CodeNumbersAsked;
  std::vector<int> CodeNumberPagesRemoved;

  void ReadConditions() override {
    ++SystemUpdates;
    Line->OperatingConditions().SetRefrigerant(Box);
    if (Entered)
      Entered(Line->OperatingConditions());
  }
  void PassMaxPressureDrop() override {}
  void ShowCalculatedSystem() override {}
  bool UpdateRefrigerant(const std::string&, const std::string&, std::string&) override { return true; }
  void ShowRefrigerant(const std::string& RNum) override { Box = RNum; }
  void ClearFamilies() override {}
  void SetFloatSelection(bool HasFloat) override { FloatSelections.push_back(HasFloat); }
  void GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                        TACComponentFunction Function) override {
    fp::GetSelectionInfo(TSelectionCriteriaInputs{}, Info, Type, Function);
  }
  void UpdateSelectedConnectorSize() override { Line->ConnectorSelection().SetSelectedIdx(SizeIndex); }
  void UpdateConnections() override { SizeSteps.push_back("connections"); }
  void SizeFromCalculation() override {
    SizeSteps.push_back("from calculation");
    const std::vector<TConnectionCodeRecord> types =
        OfferedConnectionTypes(LineScreenServices().CurrentPreferences(), GetPerformanceDB(),
                               Line->Line().LineType(), Line->OperatingConditions().Refrigerant());
    auto type = std::find_if(types.begin(), types.end(), [this](const TConnectionCodeRecord& Type) {
      return Type.ComponentFunction == ConnectionFunction;
    });
    if (type == types.end())
      type = types.begin();
    TACConnectorSelectionInfo info;
    info.ConnectorFamily = type->FamilyName;
    info.ComponentFunction = type->ComponentFunction;
    TACConnectorSelection& connectors = Line->ConnectorSelection();
    connectors.SelectionList().Clear();
    connectors.SetSelectedIdx(-1);
    connectors.SetRecommendedIdx(-1);
    Line->SelectConnector(info, LineScreenServices().CurrentPreferences()->FDefaultSelectionValues);
    SizeIndex = std::max(connectors.SelectedIdx(), 0);
  }
  void UpdateVelocity() override { SizeSteps.push_back("velocity"); }
  double ChosenConnectionSize() const override {
    const auto* connector = dynamic_cast<const TConnector*>(Line->ConnectorSelection().Selected());
    return connector != nullptr ? connector->ID : 0.0;
  }
  void KeepConnectionSize(double Size) override { SizeSteps.push_back("kept " + FloatToStr(Size)); }
  void ShowGrid() override {}
  void ShowCodeNumbers() override {}
  void RemoveCodeNumberPage(int PageID) override { CodeNumberPagesRemoved.push_back(PageID); }
  void ShowPerformanceCurve(const std::vector<std::string>& Title) override { Curves.push_back(Title); }
  void ConditionChanged() override {
    ++OwnerTold;
    PressureDropWhenTold = Line->Line().DP_line();
  }
  void AddConditionsToReport(TSystemType, TColumnBand& Band) override {
    AddColumnValue(Band.InfoLines(), "Conditions:", "-10 degC / 40 degC");
  }
  void AddCriteriaToReport(TColumnBand& Band) override { AddColumnValue(Band.InfoLines(), "Criteria:", "pressure drop"); }
  void AddPerformanceCurveToReport(TBaseReportBandList&) override { ReportCalls.push_back("curve"); }
  void AddSystemPerformanceToReport(TBaseReportBandList&, bool WithCurve) override {
    ReportCalls.push_back(WithCurve ? "system with curve" : "system");
  }
  void AddComponentPerformanceToReport(TBaseReportBandList&) override { ReportCalls.push_back("components"); }
  const TCodeNumberSelection* CodeNumbers(const TACComponentSelection& Position) override {
    CodeNumbersAsked.push_back(&Position);
    return nullptr;
  }
};

class TLinePresenterTest : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    Environment.Catalogue = &GetPerformanceDB();
    CreatePredefinedPreferences(Preferences, Environment, false);
    Preferences.SetCurrentPreferencesIdx(0);
    TLineScreenServices services;
    services.PreferenceSets = &Preferences;
    services.ResultColumns = &Columns;
    Services.reset();
    Services.emplace(std::move(services));
    Line.emplace(TSelectionKind::skLineCalculation);
    TOperatingConditions conditions;
    ColdRoomR134a(conditions);
    Line->AssignOpCond(TLineType::ltLiquidLine, conditions);
    ASSERT_TRUE(Line->SystemCalculate());
    Parts.Line = &*Line;
    Presenter.emplace(Grid, Columns, Parts);
    Presenter->SetSelectionLine(&*Line);
  }
  void TearDown() override {
    Presenter.reset();
    Line.reset();
    TWithSampleStations::TearDown();
  }

  // The Index-th family of a product type the line is offered, as the families list gives it.
  std::optional<TLineFamilyChoice> Family(T Type, int Index = 0) const {
    TFamilyList families;
    std::vector<std::string> reasons;
    FillOfferedFamilies(families, reasons, *LineScreenServices().CurrentPreferences(), Type, "R134a",
                        TLineType::ltLiquidLine, LineScreenServices().Families(), {});
    if (Index >= families.Count())
      return std::nullopt;
    TLineFamilyChoice choice;
    choice.CompType = Type;
    choice.Family = families.Items(Index).FamilyName();
    choice.Function = families.Items(Index).FComponentFunc;
    return choice;
  }
  // The first family of Type with welded steel ends.
  std::optional<TLineFamilyChoice> SteelFamily(T Type) const {
    for (int i = 0;; ++i) {
      std::optional<TLineFamilyChoice> choice = Family(Type, i);
      if (!choice || choice->Family.find(" steel") != std::string::npos)
        return choice;
    }
  }
  // Adds the first family of Type at CompPos; false when the sample has none or it is refused.
  bool Add(T Type, int CompPos = -1) {
    const std::optional<TLineFamilyChoice> choice = Family(Type);
    return choice && Presenter->AddFamily(*choice, CompPos);
  }
  std::vector<T> Types() const {
    std::vector<T> types;
    for (int i = 0; i < Line->Count(); ++i)
      types.push_back(Line->Items(i).ComponentSelectionType);
    return types;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }
  // The filter drier, solenoid valve and sight glass of a liquid line, in this order, with the
  // grid filled from them.
  void ThreePositions() {
    ASSERT_TRUE(Add(T::stFilterDrier));
    ASSERT_TRUE(Add(T::stSolenoidValve));
    ASSERT_TRUE(Add(T::stSightGlass));
    Grid.Fill(&*Line, false);
  }

  TScriptedUser User;
  TPreferencesEnvironment Environment;
  TPreferencesList Preferences;
  std::optional<TACSelectionLine> Line;
  TLineGrid Grid{Columns};
  TRecordingParts Parts;
  std::optional<TLinePresenter> Presenter;
};

TEST_F(TLinePresenterTest, AFamilyDroppedOnAColumnGoesBeforeItsPositionAndPastTheLastIsAppended) {
  struct Case {
    int Positions;
    int Column;
    int Expected;
    const char* Why;
  };
  const Case cases[] = {
      {0, 1, -1, "the empty column of a new line"},   {0, 0, -1, "the captions of a new line"},
      {0, -1, -1, "dropped beside the grid"},         {3, 0, 0, "the captions: before the first"},
      {3, 1, 0, "the first position's column"},       {3, 3, 2, "the last position's column"},
      {3, 4, -1, "past the last column: appended"},   {3, -1, -1, "on the totals: appended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Line->Clear();
    for (int i = 0; i < c.Positions; ++i)
      ASSERT_TRUE(Add(T::stSolenoidValve));
    EXPECT_EQ(Presenter->DropPosition(c.Column), c.Expected);
  }
}

TEST_F(TLinePresenterTest, FamiliesAreAddedWhereTheyAreDroppedAtTheLinesConditions) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  EXPECT_GE(Parts.SystemUpdates, 1) << "the conditions as entered are read and calculated first";
  EXPECT_EQ(Presenter->ColumnOfAddedPosition(-1), 1);
  ASSERT_TRUE(Add(T::stSightGlass, Presenter->DropPosition(-1)));
  ASSERT_TRUE(Add(T::stFilterDrier, Presenter->DropPosition(0)));
  EXPECT_EQ(Presenter->ColumnOfAddedPosition(0), 1);
  EXPECT_EQ(Types(), (std::vector<T>{T::stFilterDrier, T::stSolenoidValve, T::stSightGlass}));
  EXPECT_TRUE(Shown().empty());
  // Each position is rated for the line's own mass flow: a selected product for every one.
  for (int i = 0; i < Line->Count(); ++i)
    EXPECT_NE(Line->Selected(i), nullptr) << "position " << i;
}

TEST_F(TLinePresenterTest, WhatTheLineRefusesIsSaidOnceAndLeavesTheLineAsItWas) {
  // A second expansion device.
  const bool first = Add(T::stExpansionThermostatic) || Add(T::stExpansionElectronic);
  ASSERT_TRUE(first) << "the sample offers an expansion valve for the liquid line";
  Shown();
  std::optional<TLineFamilyChoice> second = Family(T::stExpansionElectronic);
  if (!second)
    second = Family(T::stExpansionThermostatic);
  ASSERT_TRUE(second);
  EXPECT_FALSE(Presenter->AddFamily(*second, -1));
  EXPECT_EQ(Line->Count(), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"There can only be one expansion valve in a line"});

  // A family the catalogue does not hold: nothing fits.
  TLineFamilyChoice unknown = *Family(T::stSolenoidValve);
  unknown.Family = "Solenoid valves nobody makes";
  EXPECT_FALSE(Presenter->AddFamily(unknown, -1));
  EXPECT_EQ(Line->Count(), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         "No components from the selected family fits in the line at the current operating conditions"});

  // Nothing chosen (a blank family): refused without a word and without a calculation.
  const int updates = Parts.SystemUpdates;
  TLineFamilyChoice blank = *Family(T::stSolenoidValve);
  blank.Family = "  ";
  EXPECT_FALSE(Presenter->AddFamily(blank, -1));
  EXPECT_EQ(Line->Count(), 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Parts.SystemUpdates, updates);
}

TEST_F(TLinePresenterTest, DeletingAPositionRemovesItsColumnsPositionAndItsCodeNumberPage) {
  ThreePositions();
  for (int i = 0; i < Line->Count(); ++i)
    Presenter->SetCodeNumberPage(Line->Items(i), 10 + i);
  ASSERT_TRUE(Presenter->DeletePosition(2)) << "the solenoid valve";
  EXPECT_EQ(Types(), (std::vector<T>{T::stFilterDrier, T::stSightGlass}));
  EXPECT_EQ(Parts.FloatSelections.back(), false) << "the conditions learn the line holds no float valve";
  EXPECT_EQ(Parts.CodeNumberPagesRemoved, std::vector<int>{11}) << "the solenoid valve's page, and no other";
  EXPECT_EQ(Presenter->CodeNumberPage(Line->Items(0)), 10) << "the filter drier keeps its page";
  EXPECT_EQ(Presenter->CodeNumberPage(Line->Items(1)), 12) << "the sight glass keeps its page";

  Grid.Fill(&*Line, false);
  for (int column : {0, 3, -1})
    EXPECT_FALSE(Presenter->DeletePosition(column)) << "column " << column << " shows no position";
  EXPECT_EQ(Line->Count(), 2);
  EXPECT_EQ(Parts.CodeNumberPagesRemoved.size(), 1u) << "no page goes without its position";
}

// A position's page is known by the position's own number: a position made after another was
// deleted (perhaps where it stood in memory) has no page until the screen makes one, and the pages
// of positions that left the line otherwise go when the screen shows its pages anew.
TEST_F(TLinePresenterTest, CodeNumberPagesFollowThePositionsNotWhereTheyStand) {
  ThreePositions();
  for (int i = 0; i < Line->Count(); ++i)
    Presenter->SetCodeNumberPage(Line->Items(i), 20 + i);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Grid.Fill(&*Line, false);
    ASSERT_TRUE(Presenter->DeletePosition(Line->Count())) << "the last position";
    ASSERT_TRUE(Add(T::stSightGlass));
    EXPECT_EQ(Presenter->CodeNumberPage(Line->Items(Line->Count() - 1)), -1) << "the new position has no page yet";
    Presenter->SetCodeNumberPage(Line->Items(Line->Count() - 1), 30 + round);
  }
  EXPECT_EQ(Parts.CodeNumberPagesRemoved, (std::vector<int>{22, 30, 31}));

  Parts.CodeNumberPagesRemoved.clear();
  Presenter->RemovePagesOfPositionsGone();
  EXPECT_TRUE(Parts.CodeNumberPagesRemoved.empty()) << "every page has its position";
  Line->Clear();
  Presenter->RemovePagesOfPositionsGone();
  std::sort(Parts.CodeNumberPagesRemoved.begin(), Parts.CodeNumberPagesRemoved.end());
  EXPECT_EQ(Parts.CodeNumberPagesRemoved, (std::vector<int>{20, 21, 32}));
  Parts.CodeNumberPagesRemoved.clear();
  Presenter->RemovePagesOfPositionsGone();
  EXPECT_TRUE(Parts.CodeNumberPagesRemoved.empty()) << "a page goes once";
}

TEST_F(TLinePresenterTest, AMovedPositionTakesTheColumnItWasDroppedOn) {
  struct Case {
    int From, To;
    bool Moved;
    std::vector<T> Expected;
    const char* Why;
  };
  const T F = T::stFilterDrier, S = T::stSolenoidValve, G = T::stSightGlass;
  const Case cases[] = {
      {1, 3, true, {S, G, F}, "first to last"},
      {3, 1, true, {G, F, S}, "last to first"},
      {2, 9, true, {F, G, S}, "past the last column: to the end"},
      {2, 2, false, {F, S, G}, "onto itself"},
      {0, 2, false, {F, S, G}, "the captions are no position"},
      {4, 1, false, {F, S, G}, "no position in that column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Line->Clear();
    ThreePositions();
    EXPECT_EQ(Presenter->MovePosition(c.From, c.To), c.Moved);
    EXPECT_EQ(Types(), c.Expected);
  }
}

TEST_F(TLinePresenterTest, OnlyTheInputCellsOfAPositionTakeATypedValue) {
  ThreePositions();
  EXPECT_FALSE(Presenter->EditCell(1, TLineGrid::HeaderRow, "25")) << "the header";
  EXPECT_FALSE(Presenter->EditCell(1, TLineGrid::DistributionRow, "25")) << "the share bars";
  EXPECT_FALSE(Presenter->EditCell(1, Grid.RowCount(), "25")) << "below the grid";
}

TEST_F(TLinePresenterTest, TheReportHasTheHeaderTheLineAndTheMarkedDetailsInThatOrder) {
  TBaseReportBandList none;
  Presenter->SetSelectionLine(nullptr);
  Presenter->AddReportItems(none, {true, true, true}, {});
  EXPECT_TRUE(none.empty()) << "no line, no report";
  EXPECT_TRUE(Parts.ReportCalls.empty());
  Presenter->SetSelectionLine(&*Line);

  ThreePositions();
  struct Case {
    std::vector<bool> Marked;
    std::vector<std::string> Details;
  };
  const Case cases[] = {
      {{}, {}},
      {{true, false, false}, {"curve"}},
      {{false, true}, {"system"}},
      {{true, true, true}, {"curve", "system with curve", "components"}},
      {{false, false, true}, {"components"}},
  };
  for (const Case& c : cases) {
    Parts.ReportCalls.clear();
    TBaseReportBandList bands;
    Presenter->AddReportItems(bands, c.Marked, {});
    EXPECT_EQ(Parts.ReportCalls, c.Details);
    TBaseReportBandList lineBands;
    AddLineBands(lineBands, *Line, Grid, Presenter->ReportRequest({}));
    ASSERT_EQ(bands.size(), lineBands.size() + 1) << "the header band, then the line's own";
    auto* header = dynamic_cast<TColumnBand*>(bands.front().get());
    ASSERT_NE(header, nullptr);
    std::vector<std::string> captions;
    for (const auto& info : header->InfoLines())
      captions.push_back(info->HeaderStr + " " + info->ValueStr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Conditions: -10 degC / 40 degC",
                                                  "System and line: " + SystemTypeToShortString(TSystemType::stDry) +
                                                      " - " + LineTypeToString(TLineType::ltLiquidLine),
                                                  "Criteria: pressure drop"}));
  }
}

TEST_F(TLinePresenterTest, TheBillNamesTheLineOnItsOwnAndAsksForShownCodeNumbersOnly) {
  TBomList empty;
  Presenter->AddBOM(empty, {});
  EXPECT_EQ(empty.Count(), 0) << "an empty line orders nothing";

  ThreePositions();
  TLineReportSettings settings;
  settings.ReportCaption = "Cold room 1";
  TBomList alone;
  Presenter->AddBOM(alone, settings);
  ASSERT_GT(alone.Count(), 1);
  EXPECT_TRUE(alone.Items(0).Header);
  EXPECT_EQ(alone.Items(0).Description, Presenter->SystemLineText() + ". Cold room 1");
  EXPECT_TRUE(Parts.CodeNumbersAsked.empty()) << "the code-number tab is hidden";

  settings.CodeNumbersShown = true;
  Presenter->SetPartOfApplication(true);
  TBomList inApplication;
  Presenter->AddBOM(inApplication, settings);
  ASSERT_GT(inApplication.Count(), 1);
  EXPECT_EQ(inApplication.Items(0).Description, "Cold room 1") << "the application names the system";
  std::vector<const TACComponentSelection*> positions;
  for (int i = 0; i < Line->Count(); ++i)
    positions.push_back(&Line->Items(i));
  std::sort(positions.begin(), positions.end(), std::less<>());
  std::sort(Parts.CodeNumbersAsked.begin(), Parts.CodeNumbersAsked.end(), std::less<>());
  EXPECT_EQ(Parts.CodeNumbersAsked, positions);
}

TEST_F(TLinePresenterTest, TheProductListOffersWhatTheLineTakesAndHasProductsOf) {
  const std::vector<TLineProductOffer> all = Presenter->OfferedProductTypes({});
  ASSERT_FALSE(all.empty());
  for (const TLineProductOffer& offer : all) {
    EXPECT_TRUE(ComponentAllowedInLine(offer.CompType, TLineType::ltLiquidLine)) << offer.Caption;
    EXPECT_FALSE(offer.Caption.empty());
  }
  const auto withoutValves = Presenter->OfferedProductTypes([](T Type) { return Type != T::stSolenoidValve; });
  EXPECT_EQ(withoutValves.size() + 1, all.size()) << "a type without products is not offered";
  EXPECT_TRUE(std::none_of(withoutValves.begin(), withoutValves.end(),
                           [](const TLineProductOffer& Offer) { return Offer.CompType == T::stSolenoidValve; }));
  // The preference set's own header names a type.
  TPreferences& preferences = *Preferences.CurrentPreferences();
  preferences.FACSelectedFamiliesList->GetItems(static_cast<int>(T::stSolenoidValve)).FHeader = "Magnetventile";
  const auto renamed = Presenter->OfferedProductTypes({});
  const auto valve = std::find_if(renamed.begin(), renamed.end(),
                                  [](const TLineProductOffer& Offer) { return Offer.CompType == T::stSolenoidValve; });
  ASSERT_NE(valve, renamed.end());
  EXPECT_EQ(valve->Caption, "Magnetventile");
}

// ---- the recalculation chain ----

// An empty line opened as the screen opens it (its size from the calculated system), whose grid
// is checked against the line as calculated.
class TLineRecalculationTest : public TLinePresenterTest {
protected:
  void SetUp() override {
    TLinePresenterTest::SetUp();
    if (HasFatalFailure())
      return;
    Line->SetSelectionName("Cold room liquid line");
    Presenter->SetCurveShown(true);
    ASSERT_FALSE(Presenter->LineOpened());
    ASSERT_NE(Line->ConnectorSelection().Selected(), nullptr) << "the sample offers a connection size";
    Parts.SizeSteps.clear();
  }
  // Every text the grid shows: the captions and every position's column, row by row.
  static std::vector<std::string> Texts(const TLineGrid& AGrid) {
    std::vector<std::string> texts;
    for (int col = 0; col < AGrid.ColumnCount(); ++col)
      for (int row = 0; row < AGrid.RowCount(); ++row)
        texts.push_back(AGrid.Cell(col, row).Text);
    return texts;
  }
  // What a grid filled from the line as it stands now shows.
  std::vector<std::string> LineAsCalculated() {
    TLineGrid fresh{Columns};
    fresh.Fill(&*Line, false);
    return Texts(fresh);
  }
  double ConnectorBore() const { return Parts.ChosenConnectionSize(); }
  void EnterCapacity(double Watts) {
    Parts.Entered = [Watts](TOperatingConditions& Conditions) { Conditions.OneStage().Capacity = Watts; };
  }
  // What a save writes of the line.
  std::string Held() const {
    TDataStorage storage(false, "test");
    Line->SaveToStorage(storage, "Sel");
    return storage.SaveToBytes();
  }
  void OtherPreferencesAndBack() {
    Preferences.SetCurrentPreferencesIdx(1);
    Presenter->PreferencesChanged();
    Preferences.SetCurrentPreferencesIdx(0);
    Presenter->PreferencesChanged();
  }
  // The line saved, read back into a new selection and opened on the page.
  void Reopen() {
    TDataStorage storage(false, "test");
    ASSERT_TRUE(storage.LoadFromBytes(Held()));
    Presenter->SetSelectionLine(nullptr);
    Line.emplace(TSelectionKind::skLineCalculation);
    Line->LoadFromStorage(storage, "Sel");
    ASSERT_EQ(storage.LoadErrors().Count(), 0);
    Parts.Line = &*Line;
    Presenter->SetSelectionLine(&*Line);
    Presenter->LineOpened();
  }
  // The first family of bends the line is offered, of welded steel where there is one.
  std::optional<TLineFamilyChoice> Bends() const {
    std::optional<TLineFamilyChoice> bends;
    for (int i = 0;; ++i) {
      std::optional<TLineFamilyChoice> choice = Family(T::stPiping, i);
      if (!choice)
        return bends;
      if (!IsFittingFunction(choice->Function) || IsReducerFunction(choice->Function))
        continue;
      if (choice->Family.find(" steel") != std::string::npos)
        return choice;
      if (!bends)
        bends = choice;
    }
  }
  // A line of welded steel at the smallest size: stop valve, check valve, a bend dropped on the
  // line, constant-pressure-drop element, stop valve. Placed by "Fittings by size" or "All by
  // default" it needs reducers and expanders too.
  void SteelLineFromTheSmallestSize() {
    Parts.ConnectionFunction = SteelWeld;
    Line->Clear();
    Parts.SizeFromCalculation();
    ASSERT_GT(Line->ConnectorSelection().Count(), 2);
    Parts.SizeIndex = 0;
    const std::optional<TLineFamilyChoice> bends = Bends();
    ASSERT_TRUE(bends) << "the sample has bends";
    for (const T type : {T::stStopValve, T::stCheckValve, T::stPiping, T::stConstantDP, T::stStopValve}) {
      const std::optional<TLineFamilyChoice> family = type == T::stPiping ? bends : SteelFamily(type);
      ASSERT_TRUE(family) << "the sample has a steel family of every type here";
      ASSERT_TRUE(Presenter->AddFamily(*family, -1)) << family->Family;
    }
  }
  bool IsFitting(int Index) const {
    const TACComponent* product = Line->Items(Index).Selected();
    return product != nullptr && IsFittingFunction(product->ComponentFunction());
  }
  // Where Now first differs from Was, a little of each.
  static std::string FirstDifference(const std::string& Now, const std::string& Was) {
    const auto differ = std::mismatch(Now.begin(), Now.end(), Was.begin(), Was.end());
    const auto some = [](const std::string& Text, std::string::const_iterator From) {
      return std::string(From, From + std::min<std::ptrdiff_t>(60, Text.end() - From));
    };
    return "the line holds something else from \"" + some(Now, differ.first) + "\" where it held \"" +
           some(Was, differ.second) + "\"";
  }
};

TEST_F(TLineRecalculationTest, AChangedCapacityRatesEveryPositionAnewBeforeTheOwnerHearsOfIt) {
  ThreePositions();
  Presenter->FillLineGrid(false);
  const double flow = Line->RefrigerationSystem().MdotLine();
  const double pressureDrop = Line->Line().DP_line();
  const std::vector<std::string> shown = Texts(Grid);
  const double bore = ConnectorBore();

  EnterCapacity(20000.0);
  Presenter->ConditionsChanged();
  EXPECT_NEAR(Line->RefrigerationSystem().MdotLine(), 2.0 * flow, 0.01 * flow) << "twice the capacity";
  EXPECT_GT(std::abs(Line->Line().DP_line() - pressureDrop), 0.2 * pressureDrop)
      << "the positions are rated at the new mass flow";
  EXPECT_NE(Texts(Grid), shown);
  EXPECT_EQ(Texts(Grid), LineAsCalculated()) << "the grid shows the line as calculated";
  EXPECT_EQ(Parts.SizeSteps, std::vector<std::string>{"velocity"}) << "a line with positions keeps its size";
  EXPECT_EQ(ConnectorBore(), bore);
  EXPECT_EQ(Parts.OwnerTold, 1);
  EXPECT_EQ(Parts.PressureDropWhenTold, Line->Line().DP_line()) << "the owner hears of the line as rated";
  EXPECT_EQ(Parts.Curves.size(), 1U) << "the curve is drawn anew once";

  // Another criterion: rated anew the same way, but the line's conditions are as they were.
  Parts.OwnerTold = 0;
  EnterCapacity(10000.0);
  Presenter->CriteriaChanged();
  EXPECT_NEAR(Line->RefrigerationSystem().MdotLine(), flow, 0.01 * flow);
  EXPECT_EQ(Texts(Grid), LineAsCalculated());
  EXPECT_EQ(Parts.OwnerTold, 0);
}

TEST_F(TLineRecalculationTest, WhileTheLineIsEmptyItsSizeFollowsTheCalculatedSystem) {
  const double bore = ConnectorBore();
  EnterCapacity(80000.0);
  Presenter->ConditionsChanged();
  EXPECT_EQ(Parts.SizeSteps, std::vector<std::string>{"from calculation"});
  EXPECT_GT(ConnectorBore(), bore) << "eight times the capacity needs a larger line";
  EXPECT_EQ(Parts.OwnerTold, 1);
  EXPECT_TRUE(Parts.Curves.empty()) << "no curve for a line without positions";
  EXPECT_EQ(Grid.ColumnCount(), 2) << "the captions and the empty column";
}

TEST_F(TLineRecalculationTest, AnotherRefrigerantIsTakenByTheWholeLineOrRefusedWithoutAChange) {
  // A family that R134a may use and R404A or R717 may not.
  std::string refused;
  std::optional<TLineFamilyChoice> refusing;
  for (int i = 0; !refusing; ++i) {
    const std::optional<TLineFamilyChoice> choice = Family(T::stSolenoidValve, i);
    ASSERT_TRUE(choice) << "the sample has no solenoid valve family that refuses R717 or R404A";
    const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(choice->Family, 100);
    for (const char* r : {"R717", "R404A"})
      if (usage != nullptr && refused.empty() && usage->RefUsage.count(r) > 0 &&
          usage->RefUsage.at(r) == TRefrigerantUsage::ruNotAllowed) {
        refused = r;
        refusing = choice;
      }
  }
  ASSERT_TRUE(Presenter->AddFamily(*refusing, -1));
  Presenter->FillLineGrid(false);
  Shown();
  const std::vector<std::string> shown = Texts(Grid);
  const double flow = Line->RefrigerationSystem().MdotLine();

  Parts.Box = refused;
  EXPECT_FALSE(Presenter->ChangeRefrigerant(refused));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Selected refrigerant (" + refused +
                                              ") cannot be used with selected component " + refusing->Family});
  EXPECT_EQ(Parts.Box, "R134a") << "the box shows the line's refrigerant again";
  EXPECT_EQ(Line->OperatingConditions().Refrigerant(), "R134a");
  EXPECT_EQ(Texts(Grid), shown);
  EXPECT_EQ(Parts.OwnerTold, 0);

  EXPECT_FALSE(Presenter->ChangeRefrigerant("R134a")) << "the line's own refrigerant is no change";
  EXPECT_EQ(Parts.OwnerTold, 0);

  const std::string other = refused == "R404A" ? "R717" : "R404A";
  Parts.Box = other;
  Parts.Curves.clear();
  ASSERT_TRUE(Presenter->ChangeRefrigerant(other));
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(Parts.Curves.size(), 1U) << "the curve is drawn anew once, for the line as it ends";
  EXPECT_NE(Parts.Curves[0].back().find(other), std::string::npos) << Parts.Curves[0].back();
  EXPECT_EQ(Line->OperatingConditions().Refrigerant(), other);
  EXPECT_GT(std::abs(Line->RefrigerationSystem().MdotLine() - flow), 0.05 * flow) << "the system is calculated anew";
  EXPECT_EQ(Parts.SizeSteps, (std::vector<std::string>{"connections", "from calculation"}));
  EXPECT_EQ(Texts(Grid), LineAsCalculated());
  EXPECT_EQ(Parts.OwnerTold, 1);
  EXPECT_EQ(Parts.PressureDropWhenTold, Line->Line().DP_line()) << "the owner hears of the line as rated";
}

TEST_F(TLineRecalculationTest, OtherPreferencesKeepTheSizeChosenForAnEmptyLineAndRateALineAnew) {
  struct Case {
    int Positions;
    bool SizeChosen;
    std::string SizeStep;
  };
  for (const Case& c : {Case{0, true, "kept"}, Case{0, false, "from calculation"}, Case{2, true, "velocity"}}) {
    SCOPED_TRACE(c.Positions);
    Line->Clear();
    Parts.SizeFromCalculation();
    for (int i = 0; i < c.Positions; ++i)
      ASSERT_TRUE(Add(T::stSolenoidValve));
    if (!c.SizeChosen) {
      Parts.SizeIndex = -1;
      Line->ConnectorSelection().SetSelectedIdx(-1);
    }
    const double chosen = ConnectorBore();
    Parts.SizeSteps.clear();
    Presenter->PreferencesChanged();
    ASSERT_EQ(Parts.SizeSteps.size(), 2U);
    EXPECT_EQ(Parts.SizeSteps[0], "connections");
    EXPECT_EQ(Parts.SizeSteps[1], c.SizeStep == "kept" ? "kept " + FloatToStr(chosen) : c.SizeStep);
    if (c.Positions > 0) {
      EXPECT_EQ(Texts(Grid), LineAsCalculated());
    }
    EXPECT_EQ(Parts.OwnerTold, 0) << "the preferences are no change of the line";
  }
}

// A welded steel line sized other than its valves: the line joins them with reducers and
// expanders of its own, one after another where no single fitting spans the sizes. Each fitting
// is sized to the pipe it sits on, the bore its own inlet joins, however the line came about:
// dropped family by family, rated again under other preferences and back, or reopened; and
// rating it again leaves every position as the line held it.
TEST_F(TLineRecalculationTest, EveryFittingIsSizedToThePipeItSitsOnHoweverTheLineCameAbout) {
  ASSERT_GT(Preferences.Count(), 1);
  Parts.ConnectionFunction = SteelWeld;
  const auto otherPreferencesAndBack = [this] { OtherPreferencesAndBack(); };
  const auto reopen = [this] { Reopen(); };
  struct Case {
    std::string Way;
    std::function<void()> After;
  };
  const std::vector<Case> cases{
      {"dropped", [] {}},
      {"other preferences and back", otherPreferencesAndBack},
      {"reopened", reopen},
      {"reopened, then other preferences and back", [&] { reopen(); otherPreferencesAndBack(); }},
  };
  for (const Case& c : cases)
    for (const bool large : {false, true}) {
      SCOPED_TRACE(c.Way + (large ? ", a large line" : ", a small line"));
      Line->Clear();
      Parts.SizeFromCalculation();
      ASSERT_GT(Line->ConnectorSelection().Count(), 2);
      Parts.SizeIndex = large ? Line->ConnectorSelection().Count() - 2 : 0;
      // A constant-pressure-drop element is chosen by its drop, often some sizes below the line.
      for (const T type : {T::stStopValve, T::stCheckValve, T::stConstantDP, T::stStopValve}) {
        const std::optional<TLineFamilyChoice> steel = SteelFamily(type);
        ASSERT_TRUE(steel) << "the sample has a steel family of every type here";
        ASSERT_TRUE(Presenter->AddFamily(*steel, -1));
      }
      const std::string dropped = Held();
      c.After();
      const auto isFitting = [this](int i) {
        const TACComponent* product = Line->Items(i).Selected();
        return product != nullptr && IsFittingFunction(product->ComponentFunction());
      };
      int fittingsBehindFittings = 0;
      for (int i = 1; i < Line->Count(); ++i)
        if (isFitting(i)) {
          fittingsBehindFittings += isFitting(i - 1) ? 1 : 0;
          EXPECT_GT(Line->Items(i).Connector().ID, 0.0) << "position " << i;
          EXPECT_EQ(Line->Items(i).SelectionInfo().SelectionTarget, Line->Items(i).Connector().ID) << "position " << i;
        }
      EXPECT_GT(fittingsBehindFittings, 0) << "the line needed no reducer or expander behind another";
      const std::string now = Held();
      EXPECT_TRUE(now == dropped) << FirstDifference(now, dropped);
    }
}

// A fitting is sized to the position before it as the line stands after the engineer changed it:
// another candidate chosen for a position (as the line page does once its candidates' form closes
// with a choice), a position moved or deleted. Left to the next rating of the line, other
// preferences and back rewrote what the line holds.
TEST_F(TLineRecalculationTest, AFittingTakesTheSizeOfThePositionBeforeItAsTheEngineerLeftTheLine) {
  ASSERT_GT(Preferences.Count(), 1);
  Parts.ConnectionFunction = SteelWeld;
  const auto isFitting = [this](int i) {
    const TACComponent* product = Line->Items(i).Selected();
    return product != nullptr && IsFittingFunction(product->ComponentFunction());
  };
  // The first position that is no fitting and has a fitting behind it.
  const auto beforeAFitting = [&]() -> int {
    for (int i = 0; i + 1 < Line->Count(); ++i)
      if (!isFitting(i) && isFitting(i + 1))
        return i;
    return -1;
  };
  struct Case {
    std::string Way;
    std::function<void()> Change;
  };
  const std::vector<Case> cases{
      {"another candidate chosen",
       [&] {
         const int position = beforeAFitting();
         ASSERT_GE(position, 0) << "the line needed a reducer or expander";
         TACComponentSelection& item = Line->Items(position);
         const auto bore = [&item](int Candidate) {
           const auto* product = dynamic_cast<const TLineComponent*>(&item.Items(Candidate));
           return product != nullptr ? product->NS_mm_1() : 0.0;
         };
         int other = -1;
         for (int c = 0; c < item.Count() && other < 0; ++c)
           if (bore(c) > 2 * bore(item.SelectedIdx()))
             other = c;
         ASSERT_GE(other, 0) << "a candidate of another size";
         Line->SetSelectedIdx(position, other);
         Presenter->ReCalculateSelected();
       }},
      {"a position moved to the end",
       [&] {
         const int position = beforeAFitting();
         ASSERT_GE(position, 0) << "the line needed a reducer or expander";
         ASSERT_TRUE(Presenter->MovePosition(position + 1, Line->Count()));
         Presenter->ReCalculateSelected();
       }},
      {"a position deleted",
       [&] {
         const int position = beforeAFitting();
         ASSERT_GE(position, 0) << "the line needed a reducer or expander";
         Grid.Fill(&*Line, false);
         ASSERT_TRUE(Presenter->DeletePosition(position + 1));
         Presenter->PositionDeleted();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    Line->Clear();
    Parts.SizeFromCalculation();
    ASSERT_GT(Line->ConnectorSelection().Count(), 2);
    Parts.SizeIndex = 0;
    for (const T type : {T::stStopValve, T::stCheckValve, T::stConstantDP, T::stStopValve}) {
      const std::optional<TLineFamilyChoice> steel = SteelFamily(type);
      ASSERT_TRUE(steel) << "the sample has a steel family of every type here";
      ASSERT_TRUE(Presenter->AddFamily(*steel, -1));
    }
    c.Change();
    if (HasFatalFailure())
      return;
    const std::string changed = Held();
    OtherPreferencesAndBack();
    const std::string now = Held();
    EXPECT_TRUE(now == changed) << FirstDifference(now, changed);
  }
}

// A station's line is sized by the station's own rule, whatever criterion a line page chose for
// the program's lines ("All by size", "All by default"): the station is built by that rule, and
// its line rated by another rule held other targets after other preferences and back.
TEST_F(TLineRecalculationTest, AStationsLineIsSizedByTheStationsRuleWhateverTheLinePagesChose) {
  ASSERT_GT(Preferences.Count(), 1);
  Parts.ConnectionFunction = SteelWeld;
  Presenter->SetPartOfApplication(true);
  const auto build = [this] {
    Line->Clear();
    Parts.SizeFromCalculation();
    Parts.SizeIndex = 0;
    for (const T type : {T::stStopValve, T::stCheckValve, T::stConstantDP, T::stStopValve}) {
      const std::optional<TLineFamilyChoice> steel = SteelFamily(type);
      ASSERT_TRUE(steel) << "the sample has a steel family of every type here";
      ASSERT_TRUE(Presenter->AddFamily(*steel, -1));
    }
  };
  std::string byStationRule;
  {
    TScopedSetting rule(ModelSettings().LineSelectionCriteria, StationLineCriteria);
    build();
    byStationRule = Held();
  }
  ASSERT_FALSE(HasFatalFailure());
  for (const TLineSelectionCriteria chosen :
       {TLineSelectionCriteria::lscAllDefault, TLineSelectionCriteria::lscFittingsSize, TLineSelectionCriteria::lscSize}) {
    SCOPED_TRACE(EnumName(chosen));
    TScopedSetting rule(ModelSettings().LineSelectionCriteria, chosen);
    build();
    const std::string built = Held();
    EXPECT_TRUE(built == byStationRule) << FirstDifference(built, byStationRule);
    OtherPreferencesAndBack();
    const std::string now = Held();
    EXPECT_TRUE(now == byStationRule) << FirstDifference(now, byStationRule);
  }
}

// How a line's positions are sized ("All by default", "Fittings by size", "All by size") is the
// program's for the run, and every start gives "Fittings by size" again. A line keeps the
// criterion and target each position was placed with: rated under another rule (another
// preference set and back, as after a restart) or reopened under it, it holds what it was built
// with. Rated by the rule of the day, fittings placed "All by size" took the size criterion, and
// the project changed though the engineer changed nothing of the line.
TEST_F(TLineRecalculationTest, ALineKeepsTheCriteriaItsPositionsWerePlacedWithUnderAnotherRule) {
  ASSERT_GT(Preferences.Count(), 1);
  using C = TLineSelectionCriteria;
  struct Rules {
    C Placed;
    C Later;
  };
  const Rules rules[] = {{C::lscSize, C::lscFittingsSize},
                         {C::lscAllDefault, C::lscFittingsSize},
                         {C::lscAllDefault, C::lscSize},
                         {C::lscFittingsSize, C::lscSize},
                         {C::lscFittingsSize, C::lscAllDefault}};
  struct Way {
    std::string Name;
    std::function<void()> Take;
  };
  const std::vector<Way> ways{
      {"other preferences and back", [this] { OtherPreferencesAndBack(); }},
      {"reopened", [this] { Reopen(); }},
      {"reopened, then other preferences and back",
       [this] {
         Reopen();
         OtherPreferencesAndBack();
       }},
  };
  for (const Rules& r : rules)
    for (const Way& way : ways) {
      SCOPED_TRACE("placed " + std::string(EnumName(r.Placed)) + ", " + way.Name + " " + EnumName(r.Later));
      std::string built;
      {
        TScopedSetting rule(ModelSettings().LineSelectionCriteria, r.Placed);
        SteelLineFromTheSmallestSize();
        if (HasFatalFailure())
          return;
        built = Held();
      }
      int fittings = 0;
      for (int i = 0; i < Line->Count(); ++i)
        fittings += IsFitting(i) ? 1 : 0;
      ASSERT_GT(fittings, 0) << "the line holds a bend";
      TScopedSetting rule(ModelSettings().LineSelectionCriteria, r.Later);
      way.Take();
      if (HasFatalFailure())
        return;
      const std::string now = Held();
      EXPECT_TRUE(now == built) << FirstDifference(now, built);
    }
}

// Another refrigerant sizes the line anew from its calculation, and its positions with it, as
// every later rating sizes them: rated again under the same preferences (its tab shown after
// other preferences and back while another was in view) or under other preferences and back, the
// line holds what it held when the refrigerant was taken.
TEST_F(TLineRecalculationTest, AnotherRefrigerantSizesThePositionsAsEveryLaterRatingSizesThem) {
  ASSERT_GT(Preferences.Count(), 1);
  Parts.ConnectionFunction = SteelWeld;
  struct Case {
    std::string Way;
    std::function<void()> After;
  };
  const std::vector<Case> cases{
      {"rated again under the same preferences", [this] { Presenter->PreferencesChanged(); }},
      {"other preferences and back", [this] { OtherPreferencesAndBack(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    Line->Clear();
    Parts.Box = "R134a";
    Presenter->ChangeRefrigerant("R134a");
    Parts.SizeFromCalculation();
    ASSERT_GT(Line->ConnectorSelection().Count(), 2);
    // A line chosen larger than its calculation gives: the new refrigerant's calculation sizes it
    // down.
    Parts.SizeIndex = Line->ConnectorSelection().Count() - 2;
    for (const T type : {T::stStopValve, T::stCheckValve, T::stStopValve}) {
      const std::optional<TLineFamilyChoice> steel = SteelFamily(type);
      ASSERT_TRUE(steel) << "the sample has a steel family of every type here";
      ASSERT_TRUE(Presenter->AddFamily(*steel, -1));
    }
    const double chosen = ConnectorBore();
    Parts.Box = "R404A";
    ASSERT_TRUE(Presenter->ChangeRefrigerant("R404A"));
    ASSERT_NE(ConnectorBore(), chosen) << "the new refrigerant gives the line another size";
    const auto* connector = dynamic_cast<const TConnector*>(Line->ConnectorSelection().Selected());
    ASSERT_NE(connector, nullptr);
    ASSERT_GT(connector->ComponentConnections().Count(), 0);
    for (int i = 0; i < Line->Count(); ++i)
      EXPECT_EQ(Line->Items(i).BaseSize().Inlet().NS, connector->ComponentConnections()[0].Inlet().NS)
          << "position " << i << " is sized to the line";
    const std::string taken = Held();
    c.After();
    const std::string now = Held();
    EXPECT_TRUE(now == taken) << FirstDifference(now, taken);
  }
}

TEST_F(TLineRecalculationTest, DeletingTheLastPositionGivesTheCalculatedSizeBackAndOneEmptyColumn) {
  const int calculated = Parts.SizeIndex;
  ThreePositions();
  Presenter->FillLineGrid(false);
  ASSERT_GT(Line->ConnectorSelection().Count(), 1);
  Parts.SizeIndex = calculated == 0 ? 1 : 0;
  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE(left);
    Parts.SizeSteps.clear();
    ASSERT_TRUE(Presenter->DeletePosition(1));
    Presenter->PositionDeleted();
    EXPECT_EQ(Texts(Grid), LineAsCalculated());
    if (left > 0) {
      EXPECT_TRUE(Parts.SizeSteps.empty()) << "the size chosen by hand stays while positions are left";
      EXPECT_EQ(Grid.ColumnCount(), left + 1);
    } else {
      EXPECT_EQ(Parts.SizeSteps, std::vector<std::string>{"from calculation"});
      EXPECT_EQ(Parts.SizeIndex, calculated);
      ASSERT_EQ(Grid.ColumnCount(), 2);
      EXPECT_LT(Grid.ItemOfColumn(1), 0) << "one empty column again";
    }
  }
}

TEST_F(TLineRecalculationTest, TheCurveIsDrawnForALineWithPositionsWhileItsDetailsAreOpen) {
  struct Case {
    bool Positions;
    bool DetailsOpen;
    bool PreferencesShowDetails;
    bool Drawn;
  };
  const Case cases[] = {
      {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
      {true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Positions << c.DetailsOpen << c.PreferencesShowDetails);
    Line->Clear();
    if (c.Positions) {
      ASSERT_TRUE(Add(T::stSolenoidValve));
    }
    Presenter->SetCurveShown(c.DetailsOpen);
    Preferences.CurrentPreferences()->FShowPerformanceDetails = c.PreferencesShowDetails;
    Parts.Curves.clear();
    Presenter->UpdatePerformanceGraph();
    ASSERT_EQ(Parts.Curves.size(), c.Drawn ? 1U : 0U);
    if (c.Drawn) {
      EXPECT_EQ(Parts.Curves[0], (std::vector<std::string>{"Cold room liquid line",
                                                           LineTypeToString(TLineType::ltLiquidLine) + " (" +
                                                               SystemTypeToString(TSystemType::stDry) + ". R134a)"}));
    }
  }
}

TEST_F(TLineRecalculationTest, ATypedLengthIsRatedAndToldARefusedOneChangesNothing) {
  ASSERT_TRUE(Add(T::stPiping));
  Presenter->FillLineGrid(false);
  int row = -1;
  for (int r = TLineGrid::FixedRows; r < Grid.RowCount() && row < 0; ++r)
    if (Grid.CellIsEditable(1, r) && Grid.ItemsInGrid()[r - TLineGrid::FixedRows].InputType() == TPossibleInput::piLength)
      row = r;
  ASSERT_GE(row, 0) << "a pipe's length is editable";
  const double pressureDrop = Line->Line().DP_line();
  const std::vector<std::string> shown = Texts(Grid);

  EXPECT_FALSE(Presenter->CellTyped(1, row, "abc"));
  EXPECT_EQ(Texts(Grid), shown);
  EXPECT_EQ(Parts.OwnerTold, 0);

  ASSERT_TRUE(Presenter->CellTyped(1, row, "25"));
  EXPECT_GT(Line->Line().DP_line(), pressureDrop) << "a longer pipe drops more pressure";
  EXPECT_EQ(Texts(Grid), LineAsCalculated());
  EXPECT_EQ(Parts.OwnerTold, 1);
  EXPECT_EQ(Parts.PressureDropWhenTold, Line->Line().DP_line());
}

} // namespace
} // namespace fp::test
