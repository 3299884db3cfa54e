// The line screen's rules without its widgets, over the sample catalogue: where a dropped family
// goes, what the line refuses, what deleting and moving a position do, what the report and the
// bill of materials get. The frames around the grid are a recording stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QVZTestSupport.h"
#include "catalogue/UCatalogueLists.h"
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

// The conditions, criteria and details frames as the presenter sees them: each call recorded;
// the system calculated as the conditions frame has it calculated.
class TRecordingParts final : public ILineScreenParts {
public:
  TACSelectionLine* Line = nullptr;
  int SystemUpdates = 0;
  std::vector<bool> FloatSelections;
  std::vector<std::string> ReportCalls;
  std::vector<int> CodeNumberPagesAsked;

  void UpdateSystem() override {
    ++SystemUpdates;
    Line->SystemCalculate();
  }
  void SetFloatSelection(bool HasFloat) override { FloatSelections.push_back(HasFloat); }
  void GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                        TACComponentFunction Function) override {
    fp::GetSelectionInfo(TSelectionCriteriaInputs{}, Info, Type, Function);
  }
  void UpdateSelectedConnectorSize() override {}
  void AddConditionsToReport(TSystemType, TColumnBand& Band) override {
    AddColumnValue(Band.InfoLines(), "Conditions:", "-10 degC / 40 degC");
  }
  void AddCriteriaToReport(TColumnBand& Band) override { AddColumnValue(Band.InfoLines(), "Criteria:", "pressure drop"); }
  void AddPerformanceCurveToReport(TBaseReportBandList&) override { ReportCalls.push_back("curve"); }
  void AddSystemPerformanceToReport(TBaseReportBandList&, bool WithCurve) override {
    ReportCalls.push_back(WithCurve ? "system with curve" : "system");
  }
  void AddComponentPerformanceToReport(TBaseReportBandList&) override { ReportCalls.push_back("components"); }
  const TCodeNumberSelection* CodeNumbers(int CodeNumPageID) override {
    CodeNumberPagesAsked.push_back(CodeNumPageID);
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
  EXPECT_GE(Parts.SystemUpdates, 1) << "the conditions as entered are calculated first";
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

TEST_F(TLinePresenterTest, DeletingAPositionRemovesItsColumnsPositionAndNamesItsCodeNumberPage) {
  ThreePositions();
  for (int i = 0; i < Line->Count(); ++i)
    Line->Items(i).SetCodeNumPageID(10 + i);
  int page = -1;
  ASSERT_TRUE(Presenter->DeletePosition(2, page));
  EXPECT_EQ(page, 11) << "the solenoid valve's page";
  EXPECT_EQ(Types(), (std::vector<T>{T::stFilterDrier, T::stSightGlass}));
  EXPECT_EQ(Parts.FloatSelections.back(), false) << "the conditions learn the line holds no float valve";

  Grid.Fill(&*Line, false);
  for (int column : {0, 3, -1}) {
    EXPECT_FALSE(Presenter->DeletePosition(column, page)) << "column " << column << " shows no position";
    EXPECT_EQ(page, -1);
  }
  EXPECT_EQ(Line->Count(), 2);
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
  for (int i = 0; i < Line->Count(); ++i)
    Line->Items(i).SetCodeNumPageID(20 + i);
  TLineReportSettings settings;
  settings.ReportCaption = "Cold room 1";
  TBomList alone;
  Presenter->AddBOM(alone, settings);
  ASSERT_GT(alone.Count(), 1);
  EXPECT_TRUE(alone.Items(0).Header);
  EXPECT_EQ(alone.Items(0).Description, Presenter->SystemLineText() + ". Cold room 1");
  EXPECT_TRUE(Parts.CodeNumberPagesAsked.empty()) << "the code-number tab is hidden";

  settings.CodeNumbersShown = true;
  Presenter->SetPartOfApplication(true);
  TBomList inApplication;
  Presenter->AddBOM(inApplication, settings);
  ASSERT_GT(inApplication.Count(), 1);
  EXPECT_EQ(inApplication.Items(0).Description, "Cold room 1") << "the application names the system";
  std::sort(Parts.CodeNumberPagesAsked.begin(), Parts.CodeNumberPagesAsked.end());
  EXPECT_EQ(Parts.CodeNumberPagesAsked, (std::vector<int>{20, 21, 22}));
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

} // namespace
} // namespace fp::test
