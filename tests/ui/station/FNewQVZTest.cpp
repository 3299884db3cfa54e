// The valve-station page's wiring on Qt's offscreen platform: the controls mirror the presenter,
// the housing buttons, the paste buttons and the favourites reach it, and the bill of materials
// and the report take the shown station.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equations/CQVZFavorite.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "selections/UCommonFunctions.h"
#include "model/CDataStorage.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "session/CPerformanceDataCreator.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/PickerSessionTestSupport.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/FNewQVZ.h"
#include "ui/station/FQVZQuickSelection.h"
#include "ui/station/FSearchQVZ.h"

namespace fp::test {
namespace {

// The program's predefined preference sets, the first in force, served to the page as the program
// serves them, for the life of the object.
class TPreferenceSetsServed {
public:
  explicit TPreferenceSetsServed(TColumnHandlerList& Columns) : FScope(Services(Columns, FPreferences)) {}
  TPreferencesList& List() { return FPreferences.List(); }

private:
  static TLineScreenServices Services(TColumnHandlerList& Columns, TSessionPreferences& Preferences) {
    Preferences.CreatePredefinedPreferences();
    Preferences.List().SetCurrentPreferencesIdx(0);
    TLineScreenServices services;
    services.ResultColumns = &Columns;
    services.PreferenceSets = &Preferences.List();
    return services;
  }

  TSessionPreferences FPreferences{{&GetPerformanceDB(), nullptr, {}, {}, {}}, [] { return false; }};
  TScopedLineScreenServices FScope;
};

class TFrameNewQVZTest : public TWithSampleStations {
protected:
  // A page over an ammonia liquid line; Code: the station the project saved (none: a new one).
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    SetImagesDataModule(std::make_unique<TImagesDataModule>(&GetPerformanceDB().QVZPredefined(),
                                                            (ProgramFolder() / "PictureDB.db3").string()));
  }
  // Shown: the page is in view before it is initialised, as the program makes a new page on the
  // sheet in front.
  // Line: the line the station sits in (none: the user has not chosen one yet).
  TFrameNewQVZ& Page(const std::string& Code = {}, bool Shown = false, TLineType Line = TLineType::ltLiquidLine) {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stDry);
    line->AssignOpCond(Line, conditions);
    line->QVZTypeCode = Code;
    Lines.push_back(std::move(line));
    FPage = std::make_unique<TFrameNewQVZ>(nullptr, Units, &Columns);
    FPage->Presenter().SetFavorites(&Favorites);
    if (Shown) {
      FPage->resize(1280, 800);
      FPage->show();
      QApplication::processEvents();
    }
    FPage->InitFrame(Lines.back().get(), true);
    return *FPage;
  }
  void TearDown() override {
    FPage.reset();
    SetImagesDataModule(nullptr);
    TWithSampleStations::TearDown();
  }

  TScriptedUser User;
  TQVZLineFavoriteList Favorites;
  std::unique_ptr<TFrameNewQVZ> FPage;
};

TEST_F(TFrameNewQVZTest, OpenedProjectShowsItsStationAndTheHousingButtonsFollowTheRules) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  EXPECT_TRUE(page.HasSelection());
  EXPECT_EQ(page.EditTypeCode->text().toStdString(), SixModuleStation);
  EXPECT_EQ(page.EditCodeNumber->text().toStdString(), "QP-25601");
  EXPECT_TRUE(page.RBHousing[static_cast<int>(TQVZHousing::hQVZ25)]->isChecked());
  EXPECT_TRUE(page.RBModule6->isChecked());
  EXPECT_FALSE(page.PanelFilterCustom->isEnabled());
  EXPECT_EQ(Lines.back()->Count(), 8);

  page.RBCustomizedQVZ->click();
  EXPECT_TRUE(page.PanelFilterCustom->isEnabled());
  page.RBHousing[static_cast<int>(TQVZHousing::hQVZ65)]->click();
  EXPECT_TRUE(page.RBModule4->isChecked());
  EXPECT_FALSE(page.RBModule6->isEnabled());
  EXPECT_EQ(page.EditTypeCode->text().left(9).toStdString(), "QVZ-65-3-");
  page.RBHousing[static_cast<int>(TQVZHousing::hQVZSS20)]->click();
  EXPECT_TRUE(page.RBModule6->isEnabled());
  EXPECT_EQ(page.CBConnection->currentText().toStdString(), "DIN-EN SS butt weld");
  EXPECT_EQ(page.EditTypeCode->text().mid(11, 1).toStdString(), "K");
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TFrameNewQVZTest, PasteButtonsReadTheClipboardAndBomTakesTheShownStation) {
  TFrameNewQVZ& page = Page();
  page.ClipboardText = [] { return std::string("  QP-20410 "); };
  page.BtnPasteCodeNumber->click();
  EXPECT_EQ(page.EditTypeString->text().toStdString(), "QVZ 20-4-9");
  TBomList bom;
  page.GetBOM(bom);
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).Description, "QVZ 20-4-9. M1: Stop. M2: Filter. M3: Solenoid. M4: Stop");
  EXPECT_EQ(bom.Items(0).CodeNumber, "QP-20410");

  page.ClipboardText = [] { return std::string("no code"); };
  page.BtnPasteTypeCode->click();
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "Invalid typecode:\r\nno code");
  EXPECT_EQ(page.EditTypeString->text().toStdString(), "QVZ 20-4-9");

  ASSERT_EQ(Lines.back()->ReportItems().Count(), 3);
  EXPECT_TRUE(Lines.back()->ReportItems().Items(0).ReportItemIncluded);
  EXPECT_FALSE(Lines.back()->ReportItems().Items(2).ReportItemIncluded);
  TBaseReportBandList bands;
  page.AddReportItems(bands, {true});
  // The conditions and codes, the station's totals, inlet, four modules, outlet, the curve.
  EXPECT_EQ(bands.size(), 9u);
}

TEST_F(TFrameNewQVZTest, FavouritesAreAddedListedAndManaged) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  User.Texts = {std::string("Hall 2")};
  page.BtnAddFavorites->click();
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Title, "Add QVZ favorite");
  EXPECT_EQ(User.Messages[0].Text, "Name|QVZ 25-6-5 (QP-25601)");
  ASSERT_EQ(page.LVFavorites->count(), 1);
  EXPECT_EQ(page.LVFavorites->item(0)->text().toStdString(), std::string("Hall 2\n") + SixModuleStation);

  int dialogs = 0;
  page.RunManageFavorites = [&](TLineType LineType) {
    ++dialogs;
    EXPECT_EQ(LineType, TLineType::ltLiquidLine);
    Favorites.DeleteFavorite(LineType, Favorites.GetFavorite(LineType, 0));
  };
  page.BtnManageFavorites->click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(page.LVFavorites->count(), 0);
}

TEST_F(TFrameNewQVZTest, PreferenceWithoutPerformanceDetailsHidesTheCurveAndItsReportItem) {
  TPreferenceSetsServed preferences(Columns);

  struct TCase {
    bool Show;
    int ReportItems;
  } cases[] = {{true, 3}, {false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Show);
    preferences.List().CurrentPreferences()->FShowPerformanceDetails = c.Show;
    TFrameNewQVZ& page = Page(SixModuleStation);
    EXPECT_EQ(page.PCAdditional->isVisibleTo(&page), c.Show);
    EXPECT_EQ(Lines.back()->ReportItems().Count(), c.ReportItems);
    FPage.reset();
  }
}

// A page opened from New before any line is chosen shows no station; rated again, as a switch of
// preference set rates every page, it must not build one into the project behind the page.
TEST_F(TFrameNewQVZTest, APageWithoutALineKeepsNoStationWhenItIsRatedAgain) {
  TFrameNewQVZ& page = Page({}, false, TLineType::ltNone);
  const TACSelectionLine& line = *Lines.back();
  ASSERT_FALSE(page.HasSelection());
  ASSERT_EQ(line.Count(), 0);
  const std::string code = line.QVZTypeCode;
  page.RefreshSelection();
  EXPECT_EQ(line.Count(), 0) << "the project holds a station the page does not show";
  EXPECT_EQ(line.QVZTypeCode, code);
  EXPECT_FALSE(page.HasSelection());
}

// A system chosen on the page holds the conditions its frame shows, as every later rating reads
// them (a flooded evaporator has no superheat): a switch of preference set and back gives back what
// the project held once the system was chosen.
TEST_F(TFrameNewQVZTest, AChosenSystemHoldsItsConditionsThroughAnotherPreferenceSetAndBack) {
  TPreferenceSetsServed preferences(Columns);
  ASSERT_GT(preferences.List().Count(), 1);
  const auto held = [this] {
    TDataStorage storage(false, "x");
    Lines.back()->SaveToStorage(storage, "Sel");
    return storage.SaveToBytes();
  };
  for (const TSystemType system :
       {TSystemType::stPump, TSystemType::stGravity, TSystemType::stPumpDefrost, TSystemType::stGravityDefrost}) {
    SCOPED_TRACE(SystemTypeToString(system));
    // Opened from New: no line chosen yet.
    TFrameNewQVZ& page = Page({}, false, TLineType::ltNone);
    ASSERT_GT(Lines.back()->OperatingConditions().EvapOpCond().DT_sh_evap, 0.0) << "a dry evaporator superheats";
    QComboBox& systems = *page.SystemLineRefrig()->CBSystem();
    const int index = systems.findText(QString::fromStdString(SystemTypeToShortString(system)));
    ASSERT_GE(index, 0);
    // Yes to losing the station of the system of before.
    User.Answers.assign(1, true);
    systems.setCurrentIndex(index);
    QApplication::processEvents();
    ASSERT_EQ(Lines.back()->OperatingConditions().SystemType, system);
    const std::string chosen = held();
    preferences.List().SetCurrentPreferencesIdx(1);
    page.RefreshSelection();
    preferences.List().SetCurrentPreferencesIdx(0);
    page.RefreshSelection();
    EXPECT_TRUE(held() == chosen) << "another set and back changed what the page holds";
    FPage.reset();
  }
}

// The quick list's connection standard is the one the preference set in force gives a list made
// now: a page switched to another set lists the stations the project reopened under that set
// lists, and a standard chosen by hand stays while the set stays.
TEST_F(TFrameNewQVZTest, QuickListTakesTheConnectionStandardOfAnotherPreferenceSet) {
  TPreferenceSetsServed preferences(Columns);
  ASSERT_GT(preferences.List().Count(), 1);
  const auto listed = [](TFrameNewQVZ& Page) {
    const TQVZQuickSelectionPresenter& quick = Page.QVZQuickSelect()->Presenter();
    std::vector<std::string> cells;
    for (int r = 0; r < static_cast<int>(quick.Rows().size()); ++r)
      for (int c = 0; c < quick.ColumnCount(); ++c)
        cells.push_back(quick.CellText(r, c));
    return cells;
  };

  struct TCase {
    int From;
    int To;
  } cases[] = {{0, 1}, {1, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.From << " to set " << c.To);
    preferences.List().SetCurrentPreferencesIdx(c.To);
    TFrameNewQVZ& fresh = Page();
    ASSERT_TRUE(fresh.QVZQuickSelect()->isVisibleTo(&fresh));
    const TQVZConnectionStandard standard = fresh.QVZQuickSelect()->Presenter().Standard();
    const std::vector<std::string> stations = listed(fresh);
    ASSERT_FALSE(stations.empty());
    FPage.reset();

    preferences.List().SetCurrentPreferencesIdx(c.From);
    TFrameNewQVZ& page = Page();
    ASSERT_NE(page.QVZQuickSelect()->Presenter().Standard(), standard) << "the two sets give one standard";
    preferences.List().SetCurrentPreferencesIdx(c.To);
    page.RefreshSelection();
    EXPECT_EQ(page.QVZQuickSelect()->Presenter().Standard(), standard);
    EXPECT_EQ(page.QVZQuickSelect()->Standards->checkedId(), static_cast<int>(standard));
    EXPECT_EQ(listed(page), stations);
    FPage.reset();
  }

  preferences.List().SetCurrentPreferencesIdx(0);
  TFrameNewQVZ& page = Page();
  TFrameQVZQuickSelection& quick = *page.QVZQuickSelect();
  ASSERT_NE(quick.Presenter().Standard(), TQVZConnectionStandard::csAnsiSocketWeld);
  quick.RBAnsiSocketWeld->click();
  page.RefreshSelection();
  EXPECT_EQ(quick.Presenter().Standard(), TQVZConnectionStandard::csAnsiSocketWeld);
  EXPECT_TRUE(quick.RBAnsiSocketWeld->isChecked());
}

// Another preference set starts the station search in view again from every station of its line,
// however it was narrowed (a housing, a column's own filter): every filter back at "All" and the
// first station chosen. The station the project holds stays as it was placed.
TEST_F(TFrameNewQVZTest, AnotherPreferenceSetStartsTheSearchAgainAndKeepsThePlacedStation) {
  TPreferenceSetsServed preferences(Columns);
  ASSERT_GT(preferences.List().Count(), 1);

  struct TCase {
    const char* Narrowed;
    std::function<void(TFrameSearchQVZ&)> Narrow;
  } cases[] = {
      {"to a housing",
       [](TFrameSearchQVZ& Search) { Search.RBHousing[static_cast<int>(TQVZSearchHousing::shQVZ25)]->click(); }},
      {"by its code-number column",
       [](TFrameSearchQVZ& Search) { Search.ChooseColumnFilter(scCodeNumber, Search.ColumnFilterValues(scCodeNumber)[2]); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Narrowed);
    TFrameNewQVZ& page = Page();
    TFrameSearchQVZ& search = *page.SearchQVZ();
    page.BtnPreDefined->click();
    QAbstractItemModel& list = *search.SGStandardQVZ->model();
    const int every = list.rowCount();
    ASSERT_EQ(every, static_cast<int>(search.Presenter().Predefined().size()));
    ASSERT_GT(every, 2);
    search.SGStandardQVZ->selectRow(1);
    page.BtnPreDefined->click();
    ASSERT_TRUE(page.HasSelection());
    const std::string placed = Lines.back()->QVZTypeCode;
    ASSERT_FALSE(placed.empty());
    // Back to the search, narrowed there, and its last station chosen.
    page.BtnPreDefined->click();
    ASSERT_FALSE(search.isHidden());
    c.Narrow(search);
    ASSERT_GE(list.rowCount(), 1);
    ASSERT_LT(list.rowCount(), every) << "the list was not narrowed";
    search.SGStandardQVZ->selectRow(list.rowCount() - 1);

    preferences.List().SetCurrentPreferencesIdx(1);
    page.RefreshSelection();
    preferences.List().SetCurrentPreferencesIdx(0);
    page.RefreshSelection();
    EXPECT_EQ(list.rowCount(), every);
    EXPECT_TRUE(search.RBHousing[static_cast<int>(TQVZSearchHousing::shAll)]->isChecked());
    EXPECT_EQ(search.SGStandardQVZ->currentIndex().row(), 0);
    EXPECT_EQ(Lines.back()->QVZTypeCode, placed);
    FPage.reset();
  }
}

// A refrigerant chosen on a page still waiting for its line is what the plant the project holds is
// calculated with: the next rating (a preference set switched and back) finds the discharge
// temperature, and all else the project holds, as they were once the refrigerant was chosen.
TEST_F(TFrameNewQVZTest, ARefrigerantChosenBeforeTheLineIsWhatThePlantIsCalculatedWith) {
  const auto held = [this] {
    TDataStorage storage(false, "x");
    Lines.back()->SaveToStorage(storage, "Sel");
    return storage.SaveToBytes();
  };
  TEverySystemSession session;
  TScopedPickerSession scope(session);
  const struct {
    TSystemType System;
    const char* Refrigerant;
    const char* Why;
  } cases[] = {
      {TSystemType::stDry, "R134a", "a dry system, an HFC"},
      {TSystemType::stDry, "R404A", "a dry system, a blend"},
      {TSystemType::stPump, "R134a", "a pumped system"},
      {TSystemType::stGravityDefrost, "R404A", "a gravity system with hot-gas defrost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    // Opened from New on an ammonia plant: no line chosen yet.
    TFrameNewQVZ& page = Page({}, false, TLineType::ltNone);
    if (c.System != TSystemType::stDry) {
      QComboBox& systems = *page.SystemLineRefrig()->CBSystem();
      const int index = systems.findText(QString::fromStdString(SystemTypeToShortString(c.System)));
      ASSERT_GE(index, 0);
      User.Answers.assign(1, true);
      systems.setCurrentIndex(index);
      QApplication::processEvents();
      ASSERT_EQ(Lines.back()->OperatingConditions().SystemType, c.System);
    }
    const double ammonia = Lines.back()->OperatingConditions().OneStage().Tdisc;
    QComboBox& refrigerants = *page.SystemLineRefrig()->CBRefrigerant();
    const int index = refrigerants.findText(QString::fromLatin1(c.Refrigerant));
    ASSERT_GE(index, 0);
    refrigerants.setCurrentIndex(index);
    QApplication::processEvents();
    ASSERT_EQ(Lines.back()->OperatingConditions().Refrigerant(), c.Refrigerant);
    ASSERT_EQ(Lines.back()->Line().LineType(), TLineType::ltNone);
    const double chosen = Lines.back()->OperatingConditions().OneStage().Tdisc;
    const std::string before = held();

    // From -10 to 35 degC ammonia leaves the compressor above 100 degC, these refrigerants below
    // 80 degC.
    EXPECT_GT(ammonia, CelsiusZero + 100.0);
    EXPECT_LT(chosen, CelsiusZero + 80.0) << "the discharge temperature of the refrigerant of before";
    page.RefreshSelection();
    EXPECT_EQ(Lines.back()->OperatingConditions().OneStage().Tdisc, chosen);
    EXPECT_TRUE(held() == before) << "a rating again changed what the page holds";
    EXPECT_TRUE(User.Messages.empty());
    FPage.reset();
  }
}

TEST_F(TFrameNewQVZTest, FoldedDetailsComputeNoCurveUntilTheyOpenAgain) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  QChart* chart = page.PerformanceGraph()->ChartPerformanceDP();
  ASSERT_FALSE(chart->series().isEmpty()) << "an opened station shows its curve";

  page.MinMaxPanelDetails->Toggle();
  EXPECT_FALSE(page.PCAdditional->isVisibleTo(&page));
  EXPECT_TRUE(page.PanelDetailsParent->isVisibleTo(&page)) << "the bar stays to open them again";
  chart->removeAllSeries();
  page.RefreshSelection();
  EXPECT_TRUE(chart->series().isEmpty()) << "a recalculation while folded draws no curve";

  page.MinMaxPanelDetails->Toggle();
  EXPECT_TRUE(page.PCAdditional->isVisibleTo(&page));
  EXPECT_FALSE(chart->series().isEmpty()) << "opening draws the curve of the station as it stands";
}

TEST_F(TFrameNewQVZTest, TheReportOfFoldedDetailsCarriesTheCurveOfTheStationAsItStands) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  page.MinMaxPanelDetails->Toggle();
  page.PerformanceGraph()->ChartPerformanceDP()->removeAllSeries();
  TBaseReportBandList bands;
  page.AddReportItems(bands, {true, false, false});
  EXPECT_FALSE(page.PerformanceGraph()->ChartPerformanceDP()->series().isEmpty());
  const bool curveBand = std::any_of(bands.begin(), bands.end(), [](const auto& Band) {
    return dynamic_cast<const TChartBand*>(Band.get()) != nullptr;
  });
  EXPECT_TRUE(curveBand);
}

// A change of units shows the station's modules as calculated, its details and its curve in the
// new units and, back in the first units, every text as before. Figures changed behind the page's
// back show until a recalculation calculates the station again.
TEST_F(TFrameNewQVZTest, AChangeOfUnitsShowsTheStationWithoutCalculatingItAgain) {
  const auto useUnitSet = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  TFrameNewQVZ& page = Page(SixModuleStation);
  ASSERT_FALSE(page.PerformanceGraph()->ChartPerformanceDP()->series().isEmpty());
  const std::vector<std::string> international = ShownTexts(page);
  ASSERT_TRUE(AnyHolds(international, "bar"));

  useUnitSet(2);
  page.RefreshUnits();
  const std::vector<std::string> american = ShownTexts(page);
  EXPECT_TRUE(AnyHolds(american, "psi"));
  EXPECT_FALSE(AnyHolds(american, "°C"));
  EXPECT_EQ(page.EditTypeCode->text().toStdString(), SixModuleStation) << "the station stays";
  useUnitSet(1);
  page.RefreshUnits();
  EXPECT_EQ(ShownTexts(page), international) << "back in the first units";

  TACSelectionLine& line = *Lines.back();
  for (int i = 0; i < line.Count(); ++i)
    if (auto* module = dynamic_cast<TLineComponent*>(line.Selected(i)))
      module->SetPoutFromDP(module->PressureDrop() + 0.5);
  page.RefreshUnits();
  EXPECT_NE(ShownTexts(page), international) << "the figures as kept: nothing was calculated";
  page.RefreshSelection();
  EXPECT_EQ(ShownTexts(page), international) << "a recalculation calculates the station again";
}

TEST_F(TFrameNewQVZTest, TheConditionsFoldUpToTheirBar) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  ASSERT_TRUE(page.EditTypeCode->isVisibleTo(&page));
  page.MinMaxPanelOpCond->Toggle();
  EXPECT_FALSE(page.EditTypeCode->isVisibleTo(&page)) << "the station's choices fold with the conditions";
  EXPECT_TRUE(page.PanelOpCondParent->isVisibleTo(&page));
  page.MinMaxPanelOpCond->Toggle();
  EXPECT_TRUE(page.EditTypeCode->isVisibleTo(&page));
}

TEST_F(TFrameNewQVZTest, TheOpeningDegreeReadoutOfAnExpansionStationOverlapsNoOtherText) {
  TFrameNewQVZ& page = Page(SixModuleStation);
  page.resize(1400, 1500);
  page.show();
  QApplication::processEvents();
  const TFramePerformanceGraph& graph = *page.PerformanceGraph();
  ASSERT_NE(graph.Data(), nullptr);
  ASSERT_TRUE(graph.Data()->HasExpValve) << "the station's motor valve expands: an opening-degree curve";
  ASSERT_TRUE(graph.YValueText().endsWith(" %"));
  std::vector<QLabel*> shown;
  for (QLabel* label : graph.PanelCoordinatesDP()->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty())
      shown.push_back(label);
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->text().toStdString() << " over " << shown[j]->text().toStdString();
}

TEST_F(TFrameNewQVZTest, EveryConnectionOfEveryHousingFitsItsBoxOnANewPageShownBeforeItsStation) {
  TFrameNewQVZ& page = Page({}, true);
  page.RBCustomizedQVZ->click();
  ASSERT_TRUE(page.PanelFilterCustom->isEnabled());
  for (int i = 0; i < QVZHousingCount; ++i) {
    QRadioButton& housing = *page.RBHousing[i];
    if (!housing.isEnabled())
      continue;
    housing.click();
    // A box's new size reaches the page through its group, its row and the scroll box, one layout
    // round each.
    for (int round = 0; round < 3; ++round)
      QApplication::processEvents();
    for (const QComboBox* box : {page.CBConnection, page.CBConnectionSize}) {
      ASSERT_GT(box->count(), 0) << housing.text().toStdString();
      std::vector<TLayoutOffence> offences = CheckLayout(page, QRect(0, 0, 4000, 4000));
      std::erase_if(offences, [box](const TLayoutOffence& Offence) {
        for (int item = 0; item < box->count(); ++item)
          if (Offence.What.contains(QLatin1Char('"') + box->itemText(item) + QLatin1Char('"')))
            return false;
        return true;
      });
      EXPECT_TRUE(offences.empty()) << housing.text().toStdString() << ":\n" << LayoutOffenceText(offences).toStdString();
    }
  }
}

TEST_F(TFrameNewQVZTest, AStationSavedBeforeItsLineWasChosenReopensAsItWasLeft) {
  const TFrameNewQVZ& made = Page({}, true, TLineType::ltNone);
  const bool results = made.PanelSelectionParent->isVisibleTo(&made);
  const bool conditions = made.PanelOpCondParent->isVisibleTo(&made);
  EXPECT_TRUE(Lines.back()->QVZTypeCode.empty()) << "the project keeps no code for a station not shown";
  const struct {
    std::string Code;
    const char* Why;
  } cases[] = {
      {Lines.back()->QVZTypeCode, "a new page"},
      // Projects saved by earlier versions hold the code the new page composed for its first
      // housing.
      {"QVZ-20-4-20DXXBXBXBXXXXX4XXX", "the code an earlier new page composed"},
      {SixModuleStation, "a station of the catalogue"},
  };
  for (const auto& c : cases) {
    User.Messages.clear();
    TFrameNewQVZ& reopened = Page(c.Code, true, TLineType::ltNone);
    for (int round = 0; round < 3; ++round)
      QApplication::processEvents();
    EXPECT_EQ(reopened.PanelSelectionParent->isVisibleTo(&reopened), results) << c.Why;
    EXPECT_EQ(reopened.PanelOpCondParent->isVisibleTo(&reopened), conditions) << c.Why;
    EXPECT_EQ(Lines.back()->QVZTypeCode, c.Code) << c.Why << ": reopening keeps what the project holds";
    std::vector<TLayoutOffence> offences = CheckLayout(reopened, QRect(0, 0, 4000, 4000));
    std::erase_if(offences, [](const TLayoutOffence& Offence) { return !Offence.Where.contains("TFrameQVZResultsGrid"); });
    EXPECT_TRUE(offences.empty()) << c.Why << ":\n" << LayoutOffenceText(offences).toStdString();
    EXPECT_TRUE(User.Messages.empty()) << c.Why << ": " << User.Messages.front().Text;
    // A preference set switched: the page still waits for its line and the selection holds what
    // it held.
    const int positions = Lines.back()->Count();
    reopened.RefreshSelection();
    EXPECT_EQ(Lines.back()->Count(), positions) << c.Why;
    EXPECT_EQ(Lines.back()->QVZTypeCode, c.Code) << c.Why;
    EXPECT_EQ(reopened.PanelSelectionParent->isVisibleTo(&reopened), results) << c.Why;
  }
}

// A new page on a chosen line opens at the station lists; the station it composes behind them is
// none the user chose. Saved there and reopened, the page opens at its lists again, and a
// preference set switched and back leaves the project as it was.
TEST_F(TFrameNewQVZTest, APageLeftAtItsListsReopensAtThemWithoutAStation) {
  TFrameNewQVZ& made = Page({}, true);
  ASSERT_NE(made.Presenter().SelectionView(), TSelectionView::svResult);
  const TSelectionView view = made.Presenter().SelectionView();
  const std::string saved = Lines.back()->QVZTypeCode;
  User.Messages.clear();
  TFrameNewQVZ& reopened = Page(saved, true);
  EXPECT_EQ(reopened.Presenter().SelectionView(), view) << "saved code: " << saved;
  EXPECT_FALSE(reopened.HasSelection());
  EXPECT_FALSE(reopened.PanelSelectionParent->isVisibleTo(&reopened));
  EXPECT_FALSE(reopened.PanelFavorites->isVisibleTo(&reopened));
  EXPECT_TRUE(User.Messages.empty()) << User.Messages.front().Text;
  const std::string held = Lines.back()->QVZTypeCode;
  reopened.RefreshSelection();
  EXPECT_EQ(Lines.back()->QVZTypeCode, held);
  EXPECT_EQ(reopened.Presenter().SelectionView(), view);
}

// A station chosen from the list is what the project keeps, and what the page reopens with.
TEST_F(TFrameNewQVZTest, AStationChosenFromTheQuickListIsKeptAndReopened) {
  TFrameNewQVZ& made = Page({}, true);
  ASSERT_EQ(made.Presenter().SelectionView(), TSelectionView::svQuickSelect);
  ASSERT_NE(made.QVZQuickSelect()->PreDefSelected(), nullptr);
  made.BtnQuickSelectClick();
  ASSERT_EQ(made.Presenter().SelectionView(), TSelectionView::svResult);
  const std::string chosen = made.Presenter().TypeCodeText();
  EXPECT_EQ(Lines.back()->QVZTypeCode, chosen);
  TFrameNewQVZ& reopened = Page(chosen, true);
  EXPECT_EQ(reopened.Presenter().SelectionView(), TSelectionView::svResult);
  EXPECT_EQ(reopened.Presenter().TypeCodeText(), chosen);
}

// Customising a station taken from a list shows it rated as the page shows any station: its curve
// and the readout of its operating point, not the empty readout of a page that had drawn none. A
// recalculation (as a preference set switched and back makes) changes nothing on it.
TEST_F(TFrameNewQVZTest, AStationCustomisedFromAListShowsItsCurveAtOnce) {
  const struct {
    const char* List;
    bool Search;
  } lists[] = {{"the quick list", false}, {"the search", true}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.List);
    TFrameNewQVZ& page = Page({}, true);
    ASSERT_EQ(page.Presenter().SelectionView(), TSelectionView::svQuickSelect);
    if (list.Search) {
      page.BtnPreDefinedClick();
      ASSERT_EQ(page.Presenter().SelectionView(), TSelectionView::svSearch);
    }
    page.RBCustomizedQVZ->click();
    QApplication::processEvents();
    ASSERT_EQ(page.Presenter().SelectionView(), TSelectionView::svResult);
    const TFramePerformanceGraph& graph = *page.PerformanceGraph();
    EXPECT_NE(graph.Data(), nullptr) << "no curve computed for the station shown";
    EXPECT_FALSE(graph.ChartPerformanceDP()->series().isEmpty());
    const std::vector<std::string> shown = ShownTexts(page);
    page.RefreshSelection();
    QApplication::processEvents();
    EXPECT_EQ(ShownTexts(page), shown) << "rated again, the page shows other figures";
    FPage.reset();
  }
}

// The search keeps room for the stations it lists, however few a housing has: its wide columns
// make the table scroll sideways, and the bar that takes may not hide a station row.
TEST_F(TFrameNewQVZTest, TheSearchShowsEveryStationOfAHousingBesideItsSidewaysScrollBar) {
  TFrameNewQVZ& page = Page({}, true);
  page.BtnPreDefinedClick();
  ASSERT_EQ(page.Presenter().SelectionView(), TSelectionView::svSearch);
  TFrameSearchQVZ& search = *page.SearchQVZ();
  const QTableView& table = *search.SGStandardQVZ;
  for (int i = 0; i < QVZSearchHousingCount; ++i) {
    QRadioButton& housing = *search.RBHousing[i];
    if (!housing.isEnabled())
      continue;
    housing.click();
    for (int round = 0; round < 3; ++round)
      QApplication::processEvents();
    std::vector<TLayoutOffence> offences = CheckLayout(page, QRect(0, 0, 1280, 800));
    std::erase_if(offences, [&table](const TLayoutOffence& Offence) { return !Offence.What.contains(QStringLiteral(" rows")); });
    EXPECT_TRUE(offences.empty()) << housing.text().toStdString() << ", " << table.model()->rowCount()
                                  << " stations:\n" << LayoutOffenceText(offences).toStdString();
  }
}

// The station lists word their figures (Kv, pressure drop) in the units of the moment: a new page
// whose units change shows its list as a page opened in those units does, and a later rating
// (another preference set and back) finds nothing to change.
TEST_F(TFrameNewQVZTest, TheStationListsShowTheirFiguresInTheUnitsChosenAfterThePageOpened) {
  const auto useUnitSet = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  const auto texts = [](const QTableView& Table) {
    std::vector<std::string> shown;
    const QAbstractItemModel& model = *Table.model();
    for (int col = 0; col < model.columnCount(); ++col)
      shown.push_back(model.headerData(col, Qt::Horizontal).toString().toStdString());
    for (int row = 0; row < model.rowCount(); ++row)
      for (int col = 0; col < model.columnCount(); ++col)
        shown.push_back(model.index(row, col).data().toString().toStdString());
    return shown;
  };
  const auto list = [](TFrameNewQVZ& Page, bool Search) -> const QTableView& {
    if (Search) {
      Page.BtnPreDefinedClick();
      return *Page.SearchQVZ()->SGStandardQVZ;
    }
    return *Page.QVZQuickSelect()->SGResults;
  };
  for (const bool search : {false, true})
    for (const auto& [first, then] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
      SCOPED_TRACE(std::string(search ? "the search" : "the quick list") + ", unit sets " + std::to_string(first) +
                   " then " + std::to_string(then));
      useUnitSet(then);
      const std::vector<std::string> opened = texts(list(Page({}, true), search));
      FPage.reset();
      useUnitSet(first);
      TFrameNewQVZ& page = Page({}, true);
      const QTableView& table = list(page, search);
      ASSERT_GT(table.model()->rowCount(), 0);
      ASSERT_NE(texts(table), opened) << "the two unit sets word the list alike";
      useUnitSet(then);
      page.RefreshUnits();
      EXPECT_EQ(texts(table), opened);
      page.RefreshSelection();
      EXPECT_EQ(texts(table), opened) << "rated again";
      FPage.reset();
    }
  useUnitSet(1);
}

} // namespace
} // namespace fp::test
