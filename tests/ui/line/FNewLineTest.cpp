// The line screen over the sample catalogue: a new dry R134a liquid line of a 10 kW cold room,
// built the way the engineer builds it: a product type, a family, added to the line.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LineUiTestSupport.h"
#include "QVZTestSupport.h"
#include "catalogue/UCatalogueLists.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CLineComponent.h"
#include "model/CPipe.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UShownLanguage.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CSessionLanguages.h"
#include "common/WorkbookReader.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/UCodeNumberTabs.h"

namespace fp::test {
namespace {

using T = TACComponentSelectionType;

class TLineScreenTest : public TWithSampleStations {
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
    for (const char* r : {"R134a", "R404A", "R717"})
      Refrigerants.Add(std::make_shared<TVarnoltRefrigerant>(r));

    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    Line->SetSelectionName("Cold room liquid line");
    TOperatingConditions conditions;
    ColdRoomR134a(conditions);
    Line->AssignOpCond(TLineType::ltLiquidLine, conditions);
    Frame = std::make_unique<TFrameNewLine>(nullptr, &Units, &Refrigerants, &Columns);
    Frame->resize(1400, 900);
    Frame->InitFrame(Line.get(), false);
  }
  void TearDown() override {
    Frame.reset();
    Line.reset();
    TWithSampleStations::TearDown();
  }

  // The texts of the messages shown since the last call.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }

  // Picks the product type and the first of its families that Accept takes; false when the line
  // offers none.
  bool ChooseFamily(T Type, const std::function<bool(const std::string&)>& Accept = {}) {
    return ChooseFamilyOn(*Frame, Type, Accept);
  }
  static bool ChooseFamilyOn(TFrameNewLine& Page, T Type, const std::function<bool(const std::string&)>& Accept = {}) {
    QListWidget& products = *Page.LVProducts;
    const std::vector<T> offered = Page.OfferedProductTypes();
    const auto found = std::find(offered.begin(), offered.end(), Type);
    if (found == offered.end())
      return false;
    products.setCurrentRow(static_cast<int>(found - offered.begin()));
    TFamilyDragList& families = *Page.FProductFamilies->LBProductFamilies;
    for (int row = 0; row < families.count(); ++row) {
      const auto* item =
          static_cast<const TFamilyListItem*>(families.item(row)->data(TFrameProductFamilies::FamilyItemRole).value<void*>());
      if (item != nullptr && Accept && !Accept(item->FamilyName()))
        continue;
      families.setCurrentRow(row);
      emit families.itemClicked(families.item(row));
      return !Page.FProductFamilies->CurrentFamily().empty();
    }
    return false;
  }
  bool Add(T Type, int Column = -1) {
    if (!ChooseFamily(Type))
      return false;
    const int before = Line->Count();
    Frame->InsertSelectedFamily(Column);
    return Line->Count() > before;
  }
  // Five positions in a grid 700 px wide, shown: the line is longer than its grid.
  void ShowALongLine() {
    for (T type : {T::stSolenoidValve, T::stSightGlass, T::stFilterDrier, T::stCheckValve, T::stStopValve})
      Add(type);
    ASSERT_GE(Line->Count(), 4);
    Frame->resize(700, 900);
    Frame->show();
    QApplication::processEvents();
    const QScrollBar& bar = *Frame->SGLine->horizontalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the line is longer than the grid is wide";
  }
  // Adds a family with code numbers of the first of Types that has one, at Column; false when none has.
  bool AddWithCodeNumbers(std::initializer_list<T> Types, int Column = -1) {
    const auto withCodes = [](const std::string& Family) {
      const TComponentUsage* usage = GetPerformanceDB().ComponentUsage().Find(Family);
      return usage != nullptr && usage->HasCodeNumber();
    };
    for (const T type : Types)
      if (ChooseFamily(type, withCodes)) {
        const int before = Line->Count();
        Frame->InsertSelectedFamily(Column);
        return Line->Count() > before;
      }
    return false;
  }
  // The index of the preference set that hides the performance tabs; -1 none.
  int SetWithoutPerformance() const {
    for (int i = 0; i < Preferences.Count(); ++i)
      if (!Preferences.Items(i).FShowPerformanceDetails)
        return i;
    return -1;
  }
  std::string Size() const { return Frame->FSelectionCriteria->CBSizeConnections->currentText().toStdString(); }
  // The row of a result column by its name.
  int RowOf(const std::string& Name) const {
    const TLineGrid& grid = Frame->Grid();
    for (int row = TLineGrid::FixedRows; row < grid.RowCount(); ++row)
      if (grid.ItemsInGrid()[row - TLineGrid::FixedRows].OnlyName() == Name)
        return row;
    return -1;
  }
  // The first editable length row of a column.
  int LengthRow(int Col) const {
    const TLineGrid& grid = Frame->Grid();
    for (int row = TLineGrid::FixedRows; row < grid.RowCount(); ++row)
      if (grid.CellIsEditable(Col, row) &&
          grid.ItemsInGrid()[row - TLineGrid::FixedRows].InputType() == TPossibleInput::piLength)
        return row;
    return -1;
  }
  // The editor of the cell at Row, Col after a double click on it, shown; the function answers
  // the editor over that cell at the time it is called (nullptr none).
  std::function<TOpeningDegreeEdit*()> OpenCell(int Row, int Col) {
    TLineGridView& grid = *Frame->SGLine;
    const auto editor = [&grid, Row, Col] {
      return dynamic_cast<TOpeningDegreeEdit*>(grid.indexWidget(grid.model()->index(Row, Col)));
    };
    if (editor() != nullptr)
      return editor;
    Frame->resize(900, 700);
    Frame->show();
    QApplication::processEvents();
    const QPoint centre = grid.visualRect(grid.model()->index(Row, Col)).center();
    test::DoubleClick(grid.viewport(), centre);
    return editor;
  }
  std::vector<double> Lengths(int Item) const {
    std::vector<double> lengths;
    TACComponentSelection& position = Line->Items(Item);
    for (int k = 0; k < position.Count(); ++k)
      if (const auto* pipe = dynamic_cast<const TPipe*>(&position.Items(k)))
        lengths.push_back(pipe->Length());
    return lengths;
  }

  TScriptedUser User;
  TPreferencesEnvironment Environment;
  TPreferencesList Preferences;
  TVarnoltRefrigerantList Refrigerants;
  std::unique_ptr<TACSelectionLine> Line;
  std::unique_ptr<TFrameNewLine> Frame;
};

TEST_F(TLineScreenTest, NewLineShowsOneEmptyColumnAndFollowsTheConditionsUntilAComponentIsAdded) {
  const TLineGrid& grid = Frame->Grid();
  ASSERT_EQ(grid.ColumnCount(), 2) << "the captions and one empty column";
  EXPECT_LT(grid.ItemOfColumn(1), 0);
  EXPECT_EQ(Frame->SGLine->columnWidth(1), Frame->SGLine->columnWidth(0));
  EXPECT_FALSE(Frame->PanelDetailsParent->isVisibleTo(Frame.get())) << "no details for an empty line";
  EXPECT_EQ(Frame->LblSys->text().toStdString(), SystemTypeToShortString(TSystemType::stDry) + " - " +
                                                     LineTypeToString(TLineType::ltLiquidLine));

  // Eight times the capacity needs a larger line: the sizes follow the new mass flow.
  const std::string small = Size();
  ASSERT_FALSE(small.empty());
  Line->OperatingConditions().OneStage().Capacity = 80000.0;
  Frame->FOpCondSub->SetOperatingConditions();
  Frame->OpCondChanged();
  const std::string large = Size();
  EXPECT_NE(large, small);

  ASSERT_TRUE(Add(T::stSolenoidValve));
  EXPECT_EQ(grid.ColumnCount(), 2);
  EXPECT_EQ(grid.ItemOfColumn(1), 0);
  EXPECT_TRUE(Frame->PanelDetailsParent->isVisibleTo(Frame.get()));
  EXPECT_FALSE(grid.Cell(1, TLineGrid::PictureRow).Text.empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Frame->PCCodeNumbers->count(), 1) << "a code-number tab for the component";
  Frame->PCAdditional->setCurrentWidget(Frame->TSPerformanceDetails);
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 3) << "the system's two pages and the component's";

  // Another size chosen by hand; deleting the only component gives the calculated size back.
  QComboBox& sizes = *Frame->FSelectionCriteria->CBSizeConnections;
  ASSERT_GT(sizes.count(), 1);
  sizes.setCurrentIndex(sizes.currentIndex() == 0 ? 1 : 0);
  ASSERT_NE(Size(), large);
  Frame->DeleteLineComponent(1);
  EXPECT_EQ(Line->Count(), 0);
  EXPECT_EQ(grid.ColumnCount(), 2);
  EXPECT_LT(grid.ItemOfColumn(1), 0);
  EXPECT_EQ(Size(), large);
  EXPECT_TRUE(Frame->FProductFamilies->CurrentFamily().empty()) << "the families frame is emptied";
  EXPECT_FALSE(Frame->PanelDetailsParent->isVisibleTo(Frame.get()));
  EXPECT_EQ(Frame->PCCodeNumbers->count(), 0);
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 2);
}

// A line screen made for the report or a tab not looked at yet makes no page per component: they
// are made when "Performance details" is shown, or for the report when it asks for them, from the
// line as it is then.
TEST_F(TLineScreenTest, TheComponentPagesAreMadeWhenTheirTabIsShownOrReported) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  ASSERT_TRUE(Add(T::stSightGlass));
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 2) << "the system's two pages only";
  const auto componentBands = [this] {
    TBaseReportBandList bands;
    Frame->AddReportItems(bands, {false, false, true});
    std::vector<std::string> headers;
    for (const auto& band : bands)
      if (band->Header.rfind("Component performance details", 0) == 0)
        headers.push_back(band->Header);
    return headers;
  };
  const std::vector<std::string> reported = componentBands();
  EXPECT_EQ(reported.size(), 2u) << "one per component, made for the report";
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 4);

  ASSERT_TRUE(Add(T::stFilterDrier));
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 4) << "not made again while not shown";
  Frame->PCAdditional->setCurrentWidget(Frame->TSPerformanceDetails);
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 5) << "shown: the third component's page too";
  ASSERT_TRUE(Add(T::stStopValve));
  EXPECT_EQ(Frame->PCPerformanceDetails->count(), 6) << "in view, a new component's page comes at once";
  EXPECT_EQ(componentBands().size(), 4u);
}

// A line screen out of view (a station's or a cold room's line, in a tab not shown) sweeps its
// performance curve when the curve comes into view or the report asks for it, never before, and
// then for the line as it stands.
TEST_F(TLineScreenTest, TheCurveIsSweptWhenItsTabIsShownOrReported) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  const TFramePerformanceGraph& graph = *Frame->FPerformanceGraph;
  EXPECT_EQ(graph.Data(), nullptr) << "out of view: no sweep";
  const auto curveBands = [this] {
    TBaseReportBandList bands;
    Frame->AddReportItems(bands, {true, false, false});
    int charts = 0;
    for (const auto& band : bands)
      if (const auto* chart = dynamic_cast<const TChartBand*>(band.get()); chart != nullptr && chart->HasChart())
        ++charts;
    return charts;
  };
  EXPECT_EQ(curveBands(), 1) << "the report takes the curve it prints";
  EXPECT_FALSE(graph.ChartView()->chart()->series().isEmpty()) << "drawn for the report";
  ASSERT_NE(graph.Data(), nullptr);
  const TPerformanceCurveData* reported = graph.Data();

  ASSERT_TRUE(Add(T::stSightGlass));
  EXPECT_EQ(graph.Data(), reported) << "the changed line waits for the curve's showing";
  Frame->show();
  QApplication::processEvents();
  EXPECT_NE(graph.Data(), reported) << "shown: swept for the line as it stands";
  EXPECT_FALSE(graph.ChartView()->chart()->series().isEmpty());

  const TPerformanceCurveData* shown = graph.Data();
  ASSERT_TRUE(Add(T::stFilterDrier));
  EXPECT_NE(graph.Data(), shown) << "in view, a change sweeps at once";
}

// Made among other screens under a progress bar (the report's, a station's line pages), the line
// screen's larger parts and its first calculation are parts of their own between which the window
// runs its events; made for its own tab, in one piece. Either way it shows the same.
TEST_F(TLineScreenTest, MadeAmongOtherScreensTheWindowRunsItsEventsBetweenItsParts) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  int ranEvents = 0;
  std::chrono::steady_clock::time_point now;
  TSlices slices(std::chrono::milliseconds(40), [&now] { return now += std::chrono::seconds(1); },
                 [&ranEvents] { ++ranEvents; });
  const auto made = [&](bool AmongOthers) {
    std::optional<TScreenPartsAnswer> answering;
    if (AmongOthers)
      answering.emplace(slices);
    auto frame = std::make_unique<TFrameNewLine>(nullptr, &Units, &Refrigerants, &Columns);
    frame->resize(1400, 900);
    frame->InitFrame(Line.get(), true);
    return test::ShownTexts(*frame);
  };
  const std::vector<std::string> amongOthers = made(true);
  // The widgets in six parts, then the calculation, then the curve.
  EXPECT_GE(ranEvents, 8);
  ranEvents = 0;
  EXPECT_EQ(made(false), amongOthers);
  EXPECT_EQ(ranEvents, 0);
  // The line goes back to the fixture's screen.
  Frame->InitFrame(Line.get(), false);
}

TEST_F(TLineScreenTest, FamiliesGoWhereTheyAreDropped) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  ASSERT_TRUE(Add(T::stSightGlass, -1)) << "on the totals grid: appended";
  ASSERT_TRUE(Add(T::stFilterDrier, 0)) << "on the captions: first";
  ASSERT_EQ(Line->Count(), 3);
  EXPECT_EQ(Line->Items(0).ComponentSelectionType, T::stFilterDrier);
  EXPECT_EQ(Line->Items(1).ComponentSelectionType, T::stSolenoidValve);
  EXPECT_EQ(Line->Items(2).ComponentSelectionType, T::stSightGlass);
  EXPECT_EQ(Frame->Grid().ColumnCount(), 4);

  // The first component's header dragged onto the last column moves it to the end.
  Frame->show();
  QAbstractItemView& view = *Frame->SGLine;
  const QRect first = view.visualRect(view.model()->index(TLineGrid::HeaderRow, 1));
  const QRect last = view.visualRect(view.model()->index(TLineGrid::HeaderRow, 3));
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, first.center() - QPoint(first.width() / 4, 0));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, last.center());
  ASSERT_EQ(Line->Count(), 3);
  EXPECT_EQ(Line->Items(0).ComponentSelectionType, T::stSolenoidValve);
  EXPECT_EQ(Line->Items(2).ComponentSelectionType, T::stFilterDrier);
  // The product list offers only what the line may hold, the valve stations last when at all.
  const std::vector<T> offered = Frame->OfferedProductTypes();
  for (T type : offered)
    EXPECT_TRUE(ComponentAllowedInLine(type, TLineType::ltLiquidLine));
  const auto station = std::find(offered.begin(), offered.end(), T::stMultifunction);
  EXPECT_TRUE(station == offered.end() || station + 1 == offered.end());
}

// The captions stay in view as a copy over the grid's first column; a family dropped there goes
// first, as on the captions themselves, also while the line is scrolled.
TEST_F(TLineScreenTest, AFamilyDroppedOnTheFrozenCaptionsGoesFirst) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  ASSERT_TRUE(Add(T::stSightGlass));
  Frame->show();
  QApplication::processEvents();
  QTableView* captions = Frame->SGLine->FrozenColumn();
  ASSERT_NE(captions, nullptr);
  ASSERT_TRUE(ChooseFamily(T::stFilterDrier));
  QMimeData family;
  family.setText(QStringLiteral("family"));
  const QPoint at = captions->viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &family, Qt::LeftButton, {});
  QApplication::sendEvent(captions->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &family, Qt::LeftButton, {});
  QApplication::sendEvent(captions->viewport(), &drop);
  ASSERT_EQ(Line->Count(), 3);
  EXPECT_EQ(Line->Items(0).ComponentSelectionType, T::stFilterDrier);
  EXPECT_EQ(Line->Items(1).ComponentSelectionType, T::stSolenoidValve);
}

TEST_F(TLineScreenTest, ASecondExpansionValveInALiquidLineIsRefused) {
  const bool first = Add(T::stExpansionThermostatic) || Add(T::stExpansionElectronic);
  ASSERT_TRUE(first) << "the sample offers an expansion valve for the liquid line";
  Shown();
  ASSERT_TRUE(ChooseFamily(T::stExpansionElectronic) || ChooseFamily(T::stExpansionThermostatic));
  Frame->InsertSelectedFamily(-1);
  EXPECT_EQ(Line->Count(), 1) << "the line stays as it was";
  EXPECT_EQ(Shown(), std::vector<std::string>{"There can only be one expansion valve in a line"});
}

TEST_F(TLineScreenTest, ARefrigerantAComponentRefusesIsReportedAndTheOldOneComesBack) {
  // A family of the line that R134a may use and another offered refrigerant may not.
  std::string refused;
  const auto refusing = [&refused](const std::string& Family) {
    const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(Family, 100);
    if (usage == nullptr)
      return false;
    for (const char* r : {"R717", "R404A"}) {
      const auto found = usage->RefUsage.find(r);
      if (found != usage->RefUsage.end() && found->second == TRefrigerantUsage::ruNotAllowed) {
        refused = r;
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(ChooseFamily(T::stSolenoidValve, refusing))
      << "the sample has no solenoid valve family that refuses R717 or R404A";
  Frame->InsertSelectedFamily(-1);
  ASSERT_EQ(Line->Count(), 1);
  const std::string family = Line->Selected(0)->ProductFamily();
  bool changed = false;
  Frame->OnConditionChanged = [&changed](TSelectionFrame*, TFrostplannerSelection*) { changed = true; };
  Shown();

  QComboBox& box = *Frame->CBRefrigerant;
  box.setCurrentIndex(box.findData(QString::fromStdString(refused)));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Selected refrigerant (" + refused +
                                              ") cannot be used with selected component " + family});
  EXPECT_EQ(box.currentData().toString().toStdString(), "R134a");
  EXPECT_EQ(Line->OperatingConditions().Refrigerant(), "R134a");
  EXPECT_FALSE(changed);
}

TEST_F(TLineScreenTest, ATypedPipeLengthReachesEveryCandidateAndTellsTheOwner) {
  ASSERT_TRUE(Add(T::stPiping));
  const int row = LengthRow(1);
  ASSERT_GE(row, 0) << "a pipe's length is editable";
  ASSERT_GT(Line->Items(0).Count(), 1) << "a pipe family offers several sizes";
  int changes = 0;
  Frame->OnConditionChanged = [&changes](TSelectionFrame*, TFrostplannerSelection*) { ++changes; };

  Frame->SGLineEditCellDone(1, row, "25");
  for (double length : Lengths(0))
    EXPECT_DOUBLE_EQ(length, 25.0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TryStrToFloat(Frame->Grid().Cell(1, row).Text).value_or(0.0), 25.0) << "the grid shows the new length";

  // Text that is no number (nor one too large for any) is refused and loses nothing; the message
  // names the row and the lengths it takes, as a field's does.
  for (const char* typed : {"abc", "1.5e400"}) {
    Frame->SGLineEditCellDone(1, row, typed);
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string(typed) +
                                                " is not a valid numeric input\nLength must lie between 0 m and 10000 m."});
    for (double length : Lengths(0))
      EXPECT_DOUBLE_EQ(length, 25.0);
    EXPECT_EQ(changes, 1);
  }

  // A change of the connection recalculates without telling the owner.
  QComboBox& sizes = *Frame->FSelectionCriteria->CBSizeConnections;
  ASSERT_GT(sizes.count(), 1);
  sizes.setCurrentIndex(sizes.currentIndex() == 0 ? 1 : 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Line->Count(), 1);
}

// The grid's length and angle cells read what the engineer types as the fields beside them do,
// under every locale: the same keys give the same number, whether they reach the cell's editor
// or its text straight, and a refusal says the same as a field named as the row (quoting the keys
// typed). A Swiss German "25,5", "1 000" or "1’000" and a Canadian French "25.5" are numbers.
TEST_F(TLineScreenTest, TheGridsNumberCellsTakeTypedNumbersAsTheFieldsDo) {
  ASSERT_TRUE(Add(T::stPiping));
  const auto rowOf = [this](TPossibleInput Input) {
    const TLineGrid& grid = Frame->Grid();
    for (int row = TLineGrid::FixedRows; row < grid.RowCount(); ++row)
      if (grid.CellIsEditable(1, row) && grid.ItemsInGrid()[row - TLineGrid::FixedRows].InputType() == Input)
        return row;
    return -1;
  };
  const int length = rowOf(TPossibleInput::piLength);
  const int angle = rowOf(TPossibleInput::piAngle);
  ASSERT_GE(length, 0);
  ASSERT_GE(angle, 0) << "a pipe's angle is editable";
  const auto pipe = [this] { return dynamic_cast<const TPipe*>(Line->Selected(0)); };
  ASSERT_NE(pipe(), nullptr);
  // An ordinary field of the lengths a cell takes, named as the row, on the same screen.
  auto* field = new TLabeledNumericalInput(Frame.get());
  auto* other = new TNumericalInput(Frame.get());
  field->SetUnitController(&Units);
  field->SetUnitFamily(TUnitConvFamilyType::ufLength);
  field->SetMinMaxInSI(0.0, 10000.0);
  field->Handler().SetFieldName("Length");

  struct TCase {
    TFormatSettings Format;
    bool Angle;
    QString Keys;
    std::optional<double> Taken;
  };
  ASSERT_NE(OpenCell(length, 1)(), nullptr);
  field->show();
  other->show();
  Frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  const TFormatSettings swiss = TUserNumbers::SwissGerman();
  const TFormatSettings canadian = TUserNumbers::CanadianFrench();
  const TCase cases[] = {
      {swiss, false, QStringLiteral("25,5"), 25.5},
      {swiss, false, QStringLiteral("1 000"), 1000.0},
      {swiss, false, QString::fromUtf8("1\u2019000"), 1000.0},
      {swiss, false, QStringLiteral("1.000,5"), std::nullopt},
      {swiss, true, QStringLiteral("22,5"), 22.5},
      {canadian, false, QStringLiteral("25.5"), 25.5},
      {canadian, false, QStringLiteral("12,25"), 12.25},
      {canadian, false, QString::fromUtf8("1\u00A0000"), 1000.0},
      {canadian, false, QStringLiteral("1.000,5"), std::nullopt},
      {canadian, true, QStringLiteral("-7.5"), -7.5},
  };
  for (const bool straight : {false, true})
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Keys.toStdString() + (c.Angle ? " as the angle" : " as the length") +
                   (straight ? ", straight into the editor's text" : ""));
      TUserNumbers format(c.Format);
      const int row = c.Angle ? angle : length;
      Frame->SGLineEditCellDone(1, row, "10");
      Shown();
      const auto editor = OpenCell(row, 1);
      ASSERT_NE(editor(), nullptr);
      editor()->setFocus();
      editor()->selectAll();
      QWidget* target = editor();
      if (straight)
        target = editor()->findChild<QLineEdit*>();
      ASSERT_NE(target, nullptr);
      TypeKeys(target, c.Keys);
      QTest::keyClick(target, Qt::Key_Return);
      QApplication::processEvents();
      const std::vector<std::string> cellSaid = Shown();
      const double held = c.Angle ? pipe()->Angle() : pipe()->Length();
      EXPECT_DOUBLE_EQ(held, c.Taken.value_or(10.0));
      if (c.Angle) {
        EXPECT_EQ(cellSaid, std::vector<std::string>{});
        continue;
      }
      // The same keys into the field.
      field->SetValueInSI(10.0);
      field->setFocus(Qt::TabFocusReason);
      field->selectAll();
      TypeKeys(field, c.Keys);
      other->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      EXPECT_EQ(Shown(), cellSaid) << "the cell says what the field says";
      EXPECT_DOUBLE_EQ(field->ValueInSI(), c.Taken.value_or(10.0));
      EXPECT_EQ(cellSaid.size(), c.Taken ? 0u : 1u);
      if (!c.Taken && !cellSaid.empty()) {
        EXPECT_EQ(cellSaid[0].rfind("1.000,5 is not a valid numeric input\nLength must lie between 0 m and 10000 m.\n", 0), 0u)
            << "quoted as typed: " << cellSaid[0];
      }
    }
}

// The results the line screen shows: the grid with its totals, the graph's axes and its readout.
std::vector<std::string> ShownResults(const TFrameNewLine& Frame) {
  std::vector<std::string> texts;
  const TLineGrid& grid = Frame.Grid();
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColumnCount(); ++col)
      texts.push_back(grid.Cell(col, row).Text);
  for (const QAbstractAxis* axis : Frame.FPerformanceGraph->ChartPerformanceDP()->axes())
    texts.push_back(axis->titleText().toStdString());
  texts.push_back(Frame.FPerformanceGraph->YValueText().toStdString());
  return texts;
}

// A change of units redraws the grid, the totals and the graph from the figures kept; figures
// changed behind the screen's back show until a recalculation rates the line again.
TEST_F(TLineScreenTest, AChangeOfUnitsRedrawsTheLineWithoutRatingItAgain) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  // The curve in view: one out of view is swept when it shows, in the units of then.
  Frame->show();
  QApplication::processEvents();
  ASSERT_NE(Frame->FPerformanceGraph->Data(), nullptr) << "the graph has curves to redraw";
  const std::vector<std::string> international = ShownResults(*Frame);

  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  Frame->RefreshUnits();
  const std::vector<std::string> american = ShownResults(*Frame);
  EXPECT_NE(american, international);
  const auto shows = [&american](const std::string& Unit) {
    return std::any_of(american.begin(), american.end(),
                       [&Unit](const std::string& Text) { return Text.find(Unit) != std::string::npos; });
  };
  EXPECT_TRUE(shows("psi")) << "the graph's pressure drop in American units";
  EXPECT_FALSE(shows("[bar]"));

  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  Frame->RefreshUnits();
  EXPECT_EQ(ShownResults(*Frame), international) << "back in the first units, every text as it was";

  auto* valve = dynamic_cast<TLineComponent*>(Line->Items(0).Selected());
  ASSERT_NE(valve, nullptr);
  valve->SetPoutFromDP(valve->PressureDrop() + 0.5);
  Frame->RefreshUnits();
  EXPECT_NE(ShownResults(*Frame), international) << "the figures as kept: nothing was rated";
  Frame->RefreshSelection();
  EXPECT_EQ(ShownResults(*Frame), international) << "a recalculation rates the line again";
}

// A cell opened for editing stays open while the units change: it shows the cell's value as the
// grid shows it in each set, and the set of before and back shows what it showed before.
TEST_F(TLineScreenTest, ACellInEditStaysInEditThroughAChangeOfUnits) {
  ASSERT_TRUE(Add(T::stPiping));
  const int row = LengthRow(1);
  ASSERT_GE(row, 0) << "a pipe's length is editable";
  Frame->resize(900, 700);
  Frame->show();
  QApplication::processEvents();
  TLineGridView& grid = *Frame->SGLine;
  const QModelIndex cell = grid.model()->index(row, 1);
  test::DoubleClick(grid.viewport(), grid.visualRect(cell).center());
  const auto editor = [&grid, row] {
    return dynamic_cast<TOpeningDegreeEdit*>(grid.indexWidget(grid.model()->index(row, 1)));
  };
  ASSERT_NE(editor(), nullptr) << "a double click opens the length";
  const QString international = editor()->text();

  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  Frame->RefreshUnits();
  ASSERT_NE(editor(), nullptr) << "the length stays open in the other units";
  const std::optional<double> shown = TryStrToFloat(Frame->Grid().Cell(1, row).Text);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(editor()->text(), editor()->textFromValue(std::clamp(*shown, editor()->minimum(), editor()->maximum())))
      << "the length as the grid shows it now";
  EXPECT_NE(editor()->text(), international) << "the length in the other units";

  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  Frame->RefreshUnits();
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->text(), international);
}

// How the engineer changed a pipe's length in its editor before choosing another preference set,
// and the length in metres Enter writes at last (from the length shown before).
struct TPendingEdit {
  const char* What;
  std::function<void(QWidget& Editor)> Change;
  std::function<double(double Before)> Entered;
};

void PrintTo(const TPendingEdit& Edit, std::ostream* Out) { *Out << Edit.What; }

class TLineScreenPendingEditTest : public TLineScreenTest, public ::testing::WithParamInterface<TPendingEdit> {};

// A cell opened for editing stays open through every other preference set and back, and keeps
// what the engineer put into it: the units are the same, so is what it means. Entered at last, it
// is written into the position it was meant for; nothing is written before.
TEST_P(TLineScreenPendingEditTest, ACellInEditKeepsWhatWasTypedThroughOtherPreferenceSets) {
  ASSERT_TRUE(Add(T::stPiping));
  const int row = LengthRow(1);
  ASSERT_GE(row, 0) << "a pipe's length is editable";
  ASSERT_GT(Preferences.Count(), 1);
  const auto editor = OpenCell(row, 1);
  ASSERT_NE(editor(), nullptr) << "a double click opens the length";
  Frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  editor()->setFocus();
  const QString given = editor()->text();
  const std::vector<double> before = Lengths(0);
  ASSERT_FALSE(before.empty());
  GetParam().Change(*editor());
  ASSERT_NE(editor(), nullptr) << "the change leaves the cell in edit";
  const QString changed = editor()->text();
  ASSERT_NE(changed, given);

  // Every other set in turn, then the first again.
  std::vector<int> sets;
  for (int set = 1; set < Preferences.Count(); ++set)
    sets.push_back(set);
  sets.push_back(0);
  for (const int set : sets) {
    Preferences.SetCurrentPreferencesIdx(set);
    Frame->RefreshSelection();
    ASSERT_NE(editor(), nullptr) << "the length stays open with the preference set " << set;
    EXPECT_EQ(editor()->text(), changed) << "with the preference set " << set;
  }
  EXPECT_EQ(Lengths(0), before) << "nothing is entered before the engineer enters it";
  QTest::keyClick(editor(), Qt::Key_Return);
  QApplication::processEvents(); // the grid takes the edit after the editor saw the key
  EXPECT_EQ(editor(), nullptr) << "Enter ends the edit";
  for (const double length : Lengths(0))
    EXPECT_NEAR(length, GetParam().Entered(before.front()), 1e-9) << "every candidate of the pipe";
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TLineScreenPendingEditTest,
    ::testing::Values(
        TPendingEdit{"Typed", [](QWidget& Editor) { QTest::keyClicks(&Editor, QStringLiteral("7")); },
                     [](double) { return 7.0; }},
        // Opening the menu takes the focus to its popup: the spin box reads the number typed, which
        // the grid is not told of until the edit ends.
        TPendingEdit{"TypedThenTheMenuOpened",
                     [](QWidget& Editor) {
                       QTest::keyClicks(&Editor, QStringLiteral("7"));
                       QMenu menu;
                       menu.addAction(QStringLiteral("Commercial applications"));
                       menu.popup(Editor.mapToGlobal(QPoint(0, Editor.height())));
                       menu.close();
                     },
                     [](double) { return 7.0; }},
        TPendingEdit{"SteppedUp", [](QWidget& Editor) { QTest::keyClick(&Editor, Qt::Key_Up); },
                     [](double Before) { return Before + 1.0; }}),
    [](const ::testing::TestParamInfo<TPendingEdit>& Info) { return std::string(Info.param.What); });

// The rows come with the products the positions hold: a refill after the line changed may put
// other rows before the one in edit. The cell is opened again on its own result column wherever
// that row went, never on the cell that took its place, and with what was typed into it.
TEST_F(TLineScreenTest, ACellInEditFollowsItsRowWhenTheRefillMovesIt) {
  int row = -1;
  for (const T type : {T::stConstantDP, T::stControlValve, T::stManualOpening})
    if (row < 0 && Add(type)) {
      const TLineGrid& grid = Frame->Grid();
      for (int r = TLineGrid::FixedRows; r < grid.RowCount() && row < 0; ++r)
        if (grid.CellIsEditable(1, r))
          row = r;
      if (row < 0)
        Frame->DeleteLineComponent(1);
    }
  ASSERT_GE(row, 0) << "a component with an editable cell";
  const std::string name = Frame->Grid().RowName(row);
  ASSERT_FALSE(name.empty());
  const QString typed = QStringLiteral("12");
  const auto opened = OpenCell(row, 1);
  ASSERT_NE(opened(), nullptr) << "a double click opens the component's cell";
  QTest::keyClicks(opened(), typed);

  TLineGridView& grid = *Frame->SGLine;
  grid.RefillKeepingEdit([this] { ASSERT_TRUE(Add(T::stPiping)); }, TLineGridView::TTypedText::ttKept);
  const int moved = Frame->Grid().RowNamed(name);
  ASSERT_GT(moved, row) << "the pipe's rows come before the component's";
  EXPECT_EQ(grid.indexWidget(grid.model()->index(row, 1)), nullptr) << "no editor over what took the row's place";
  const auto* editor = dynamic_cast<TOpeningDegreeEdit*>(grid.indexWidget(grid.model()->index(moved, 1)));
  ASSERT_NE(editor, nullptr) << "the component's cell is in edit where its row went";
  EXPECT_EQ(editor->text(), typed);
}

// A preference set that offers fewer connection types (the commercial one has no steel) leaves
// the line's stored connection as the user chose it: another set and back is no change at all.
TEST_F(TLineScreenTest, APreferenceSetWithoutTheLinesConnectionTypeKeepsTheStoredConnection) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  QComboBox& types = *Frame->FSelectionCriteria->CBConnectionFamily;
  const auto steel = [&types] { return types.findText(QString::fromStdString(ComponentFunctionToString(2001))); };
  ASSERT_GE(steel(), 0) << "the industrial set offers steel butt welds";
  types.setCurrentIndex(steel());
  const auto stored = [this] {
    const auto* connector = dynamic_cast<const TConnector*>(Line->ConnectorSelection().Selected());
    return connector != nullptr ? connector->ComponentConnections()[0].Inlet().Code * 1e6 + connector->ID : -1.0;
  };
  const double before = stored();
  ASSERT_GT(before, 2001e6) << "a steel butt weld end is stored";
  const std::string velocity = Frame->FSelectionCriteria->LblVelocity->text().toStdString();
  const std::vector<std::string> results = ShownResults(*Frame);

  int commercial = -1;
  for (int i = 0; i < Preferences.Count(); ++i)
    if (!Preferences.Items(i).FSteelDINButtWeld)
      commercial = i;
  ASSERT_GE(commercial, 0);
  Preferences.SetCurrentPreferencesIdx(commercial);
  Frame->RefreshSelection();
  EXPECT_EQ(stored(), before) << "the connection is not rewritten by the switch";
  EXPECT_EQ(types.currentText().toStdString(), ComponentFunctionToString(2001)) << "and is shown as it is";

  Preferences.SetCurrentPreferencesIdx(0);
  Frame->RefreshSelection();
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(Frame->FSelectionCriteria->LblVelocity->text().toStdString(), velocity);
  EXPECT_EQ(ShownResults(*Frame), results) << "back in the first set, every figure as it was";

  // The set's own types stay what a new choice is made from: the user may still move the line to
  // one of them, and a type the set does not offer goes once the line leaves it.
  Preferences.SetCurrentPreferencesIdx(commercial);
  Frame->RefreshSelection();
  const int stainless = types.findText(QString::fromStdString(ComponentFunctionToString(2501)));
  ASSERT_GE(stainless, 0);
  types.setCurrentIndex(stainless);
  EXPECT_LT(stored(), 2502e6);
  EXPECT_GT(stored(), 2501e6) << "the user's own choice is stored";
  Frame->RefreshSelection();
  EXPECT_LT(steel(), 0) << "steel is no longer offered once no line holds it";
}

// The commercial set hides the performance tabs; the tab that was in view comes back with the set
// that shows the performance again, and the line holds what it held.
TEST_F(TLineScreenTest, APreferenceSetWithoutThePerformanceAndBackKeepsTheTabInView) {
  ASSERT_TRUE(AddWithCodeNumbers({T::stCheckValve, T::stStopValve, T::stSolenoidValve, T::stFilterDrier}))
      << "the sample has a family with code numbers";
  ASSERT_EQ(Line->Count(), 1);
  Frame->show();
  QApplication::processEvents();
  QTabWidget& details = *Frame->PCAdditional;
  ASSERT_TRUE(details.isTabVisible(details.indexOf(Frame->TSCodeNumber))) << "the valve has code numbers";
  int commercial = -1;
  for (int i = 0; i < Preferences.Count(); ++i)
    if (!Preferences.Items(i).FShowPerformanceDetails)
      commercial = i;
  ASSERT_GE(commercial, 0);
  const auto held = [this] {
    TDataStorage storage(false, "test");
    Line->SaveToStorage(storage, "Sel");
    return storage.SaveToBytes();
  };
  for (QWidget* tab : {Frame->TSPerformanceCurve, Frame->TSPerformanceDetails}) {
    SCOPED_TRACE(details.tabText(details.indexOf(tab)).toStdString());
    details.setCurrentWidget(tab);
    const std::string before = held();
    Preferences.SetCurrentPreferencesIdx(commercial);
    Frame->RefreshSelection();
    EXPECT_FALSE(details.isTabVisible(details.indexOf(tab)));
    // The details are as high as the page in view, not as the page that went (80 px for a
    // code-number table of 281).
    const auto followsThePageInView = [&details] {
      return details.currentWidget()->sizePolicy().verticalPolicy() == QSizePolicy::Preferred;
    };
    EXPECT_TRUE(followsThePageInView()) << "with the performance hidden";
    Preferences.SetCurrentPreferencesIdx(0);
    Frame->RefreshSelection();
    EXPECT_EQ(details.currentWidget(), tab);
    EXPECT_TRUE(followsThePageInView()) << "with the performance shown again";
    EXPECT_TRUE(held() == before) << "the line holds something else";
  }
}

// Each position's code-number tab stays its own: moved, the positions take their tabs along (the
// tabs stand in the line's order), and the bill of materials lists each product with the code
// numbers of its own tab; deleted, a position takes its tab with it and no other.
TEST_F(TLineScreenTest, CodeNumberTabsGoWithTheirPositions) {
  struct TSampleCodeNumbers {
    TSampleCodeNumbers() { SetDataModuleACData(std::make_unique<TDataModuleACData>(BuiltFile("ACDataDB.db3").string())); }
    ~TSampleCodeNumbers() { SetDataModuleACData(nullptr); }
  } codeNumbers;
  for (const T type : {T::stFilterDrier, T::stCheckValve, T::stStopValve})
    ASSERT_TRUE(AddWithCodeNumbers({type})) << static_cast<int>(type);
  Frame->show();
  QApplication::processEvents();
  Frame->PCAdditional->setCurrentWidget(Frame->TSCodeNumber);
  // The grid column of the (first) position of a type; -1 none.
  const auto columnOf = [this](T Type) {
    for (int col = 1; col <= Line->Count() + 1; ++col)
      if (const int item = Frame->Grid().ItemOfColumn(col); item >= 0 && Line->Items(item).ComponentSelectionType == Type)
        return col;
    return -1;
  };
  // Product by product, the code number the bill lists for it (products without one left out).
  const auto bill = [this] {
    TBomList list;
    Frame->GetBOM(list);
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < list.Count(); ++i)
      if (!list.Items(i).Header && !list.Items(i).CodeNumber.empty())
        items.emplace_back(list.Items(i).Description, list.Items(i).CodeNumber);
    std::sort(items.begin(), items.end());
    return items;
  };
  // Whether tab i shows the product of position i, for every position with a product.
  const auto tabsInTheLinesOrder = [this] {
    if (Frame->PCCodeNumbers->count() != Line->Count())
      return false;
    for (int i = 0; i < Line->Count(); ++i) {
      TFrameACCodeNumbers* codes = Frame->PCCodeNumbers->SheetAt(i);
      const TACComponent* product = Line->Items(i).Selected();
      if (codes == nullptr || (product != nullptr && codes->Selection().CurrentProductID() != product->ProductID()))
        return false;
    }
    return true;
  };
  // Looking at a tab chooses its product's code number.
  for (int i = 0; i < Frame->PCCodeNumbers->count(); ++i)
    Frame->PCCodeNumbers->setCurrentIndex(i);
  const auto before = bill();
  ASSERT_EQ(before.size(), 3u) << "each product with its code number";
  ASSERT_TRUE(tabsInTheLinesOrder());

  ASSERT_GT(columnOf(T::stFilterDrier), 0);
  Frame->SGLineColumnMoved(columnOf(T::stFilterDrier), Line->Count() + 1);
  QApplication::processEvents();
  ASSERT_GT(columnOf(T::stFilterDrier), columnOf(T::stStopValve)) << "the filter drier went to the end";
  EXPECT_TRUE(tabsInTheLinesOrder());
  EXPECT_EQ(bill(), before) << "every product keeps the code number of its own tab";

  // The tabs of the positions that stay, which must be the same tabs after the deletion: a tab
  // made anew would have lost the code number the engineer chose on it.
  std::vector<QPointer<TFrameACCodeNumbers>> staying;
  for (int i = 0; i < Line->Count(); ++i)
    if (Line->Items(i).ComponentSelectionType != T::stCheckValve)
      staying.emplace_back(Frame->PCCodeNumbers->SheetAt(i));
  const int positions = Line->Count();
  Frame->DeleteLineComponent(columnOf(T::stCheckValve));
  QApplication::processEvents();
  ASSERT_LT(Line->Count(), positions);
  EXPECT_TRUE(tabsInTheLinesOrder()) << "the deleted position's tab went, and only it";
  ASSERT_EQ(static_cast<int>(staying.size()), Line->Count());
  for (int i = 0; i < Line->Count(); ++i) {
    EXPECT_NE(staying[i], nullptr) << "position " << i << " lost its tab";
    EXPECT_EQ(staying[i].data(), Frame->PCCodeNumbers->SheetAt(i)) << "position " << i << " keeps its own tab";
  }
  const auto after = bill();
  EXPECT_EQ(after.size(), 2u);
  for (const auto& item : after)
    EXPECT_NE(std::find(before.begin(), before.end(), item), before.end()) << item.first << " " << item.second;
}

// The commercial set hides the performance curve the engineer had open: the code-number page then
// in view is not one the engineer went to, and shows no code number chosen. A family dropped in
// front moves the sheet in view to the second tab, still without a choice. Saved and opened again
// under that set, the engineer who goes to that sheet finds it as it was: no code number chosen,
// and the line holds none.
TEST_F(TLineScreenTest, ACodeNumberPageInViewOnlyThroughThePreferenceSetReopensAsItShowed) {
  // The sheets read the sample's code numbers.
  struct TSampleCodeNumbers {
    TSampleCodeNumbers() { SetDataModuleACData(std::make_unique<TDataModuleACData>(BuiltFile("ACDataDB.db3").string())); }
    ~TSampleCodeNumbers() { SetDataModuleACData(nullptr); }
  } codeNumbers;
  ASSERT_TRUE(AddWithCodeNumbers({T::stFilterDrier, T::stSolenoidValve}));
  Frame->show();
  QApplication::processEvents();
  QTabWidget& details = *Frame->PCAdditional;
  details.setCurrentWidget(Frame->TSPerformanceCurve);
  const int commercial = SetWithoutPerformance();
  ASSERT_GE(commercial, 0);
  Preferences.SetCurrentPreferencesIdx(commercial);
  Frame->RefreshSelection();
  ASSERT_EQ(details.currentWidget(), Frame->TSCodeNumber) << "the only details tab left";
  ASSERT_TRUE(AddWithCodeNumbers({T::stCheckValve, T::stStopValve}, 0)) << "in front";
  ASSERT_EQ(Line->Count(), 2);
  QApplication::processEvents();
  ASSERT_EQ(Frame->PCCodeNumbers->currentIndex(), 1) << "the sheet in view moved along";
  const QString shown = Frame->PCCodeNumbers->SheetAt(1)->PanelSelected->text();
  EXPECT_EQ(shown, QStringLiteral("   No code numbers selected"));
  TDataStorage storage(false, "test");
  Line->SaveToStorage(storage, "Sel");
  const std::string saved = storage.SaveToBytes();

  TACSelectionLine read(TSelectionKind::skLineCalculation);
  read.LoadFromStorage(storage, "Sel");
  ASSERT_EQ(storage.LoadErrors().Count(), 0);
  TFrameNewLine reopened(nullptr, &Units, &Refrigerants, &Columns);
  reopened.resize(1400, 900);
  reopened.InitFrame(&read, false);
  reopened.show();
  QApplication::processEvents();
  ASSERT_EQ(reopened.PCAdditional->currentWidget(), reopened.TSCodeNumber);
  QTabBar& sheets = *reopened.PCCodeNumbers->tabBar();
  QTest::mouseClick(&sheets, Qt::LeftButton, Qt::NoModifier, sheets.tabRect(1).center());
  ASSERT_EQ(reopened.PCCodeNumbers->currentIndex(), 1);
  EXPECT_EQ(reopened.PCCodeNumbers->SheetAt(1)->PanelSelected->text(), shown);
  TDataStorage again(false, "test");
  read.SaveToStorage(again, "Sel");
  EXPECT_TRUE(again.SaveToBytes() == saved) << "the reopened line holds another choice";
}

// The commercial set offers no steel: the steel family (or the kind) the engineer looked at cannot
// be shown there, and is shown again once the set that offers it is chosen again.
TEST_F(TLineScreenTest, AFamilyAnotherPreferenceSetDoesNotOfferIsShownAgainOnTheWayBack) {
  int commercial = -1;
  for (int i = 0; i < Preferences.Count(); ++i)
    if (!Preferences.Items(i).FSteelDINButtWeld)
      commercial = i;
  ASSERT_GE(commercial, 0);
  const auto steel = [](const std::string& Family) { return Family.find("Steel") == 0 || Family.find(" steel") != std::string::npos; };
  for (const T type : {T::stPiping, T::stSolenoidValve}) {
    ASSERT_TRUE(ChooseFamily(type, steel));
    const std::string family = Frame->FProductFamilies->CurrentFamily();
    SCOPED_TRACE(family);
    const int row = Frame->LVProducts->currentRow();
    Preferences.SetCurrentPreferencesIdx(commercial);
    Frame->RefreshSelection();
    EXPECT_NE(Frame->FProductFamilies->CurrentFamily(), family) << "the commercial set offers no steel";
    Preferences.SetCurrentPreferencesIdx(0);
    Frame->RefreshSelection();
    EXPECT_EQ(Frame->LVProducts->currentRow(), row);
    EXPECT_EQ(Frame->FProductFamilies->CurrentFamily(), family);
  }
}

// A kind of product the commercial set does not offer: the list that set shows has none in view,
// and keeps none in view when it gets the focus back (as when a menu closes); the way back shows
// the kind again.
TEST_F(TLineScreenTest, AKindAnotherPreferenceSetDoesNotOfferLeavesNoneInViewThere) {
  int commercial = -1;
  for (int i = 0; i < Preferences.Count(); ++i)
    if (!Preferences.Items(i).FShowPerformanceDetails)
      commercial = i;
  ASSERT_GE(commercial, 0);
  const std::vector<T> all = Frame->OfferedProductTypes();
  Preferences.SetCurrentPreferencesIdx(commercial);
  Frame->RefreshSelection();
  const std::vector<T> fewer = Frame->OfferedProductTypes();
  const auto missing = std::find_if(all.begin(), all.end(),
                                    [&fewer](T Type) { return std::find(fewer.begin(), fewer.end(), Type) == fewer.end(); });
  ASSERT_TRUE(missing != all.end()) << "the commercial set offers fewer kinds";
  Preferences.SetCurrentPreferencesIdx(0);
  Frame->RefreshSelection();
  const int row = static_cast<int>(missing - all.begin());
  Frame->LVProducts->setCurrentRow(row);
  ASSERT_FALSE(Frame->FProductFamilies->LBProductFamilies->count() == 0);

  Preferences.SetCurrentPreferencesIdx(commercial);
  Frame->RefreshSelection();
  QFocusEvent focus(QEvent::FocusIn, Qt::PopupFocusReason);
  QApplication::sendEvent(Frame->LVProducts, &focus);
  EXPECT_EQ(Frame->LVProducts->currentRow(), -1);
  EXPECT_EQ(Frame->FProductFamilies->LBProductFamilies->count(), 0) << "no family list of another kind";
  Preferences.SetCurrentPreferencesIdx(0);
  Frame->RefreshSelection();
  EXPECT_EQ(Frame->LVProducts->currentRow(), row);
}

// A line saved and opened again shows the connection type and size the user chose, whether it
// holds products or not: not the first type offered, nor the size the calculation proposes.
TEST_F(TLineScreenTest, AReopenedLineShowsTheConnectionTypeAndSizeItWasSavedWith) {
  for (const bool withProduct : {false, true}) {
    SCOPED_TRACE(withProduct ? "a line with a valve" : "an empty line");
    if (withProduct) {
      ASSERT_TRUE(Add(T::stSolenoidValve));
    }
    QComboBox& types = *Frame->FSelectionCriteria->CBConnectionFamily;
    QComboBox& sizes = *Frame->FSelectionCriteria->CBSizeConnections;
    const int ansi = types.findText(QString::fromStdString(ComponentFunctionToString(3002)));
    ASSERT_GT(ansi, 0) << "ANSI soldering, not the first type offered";
    types.setCurrentIndex(ansi);
    ASSERT_GT(sizes.count(), 1);
    sizes.setCurrentIndex(sizes.currentIndex() == sizes.count() - 1 ? 0 : sizes.count() - 1);
    const std::string type = types.currentText().toStdString();
    const std::string size = sizes.currentText().toStdString();

    TDataStorage storage(false, "test");
    Line->SaveToStorage(storage, "Sel");
    TACSelectionLine read(TSelectionKind::skLineCalculation);
    read.LoadFromStorage(storage, "Sel");
    ASSERT_EQ(storage.LoadErrors().Count(), 0);
    TFrameNewLine reopened(nullptr, &Units, &Refrigerants, &Columns);
    reopened.InitFrame(&read, false);
    EXPECT_EQ(reopened.FSelectionCriteria->CBConnectionFamily->currentText().toStdString(), type);
    EXPECT_EQ(reopened.FSelectionCriteria->CBSizeConnections->currentText().toStdString(), size);
    const auto* connector = dynamic_cast<const TConnector*>(read.ConnectorSelection().Selected());
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(GetConnectorDisplayName(*connector), size) << "the line holds what it shows";
  }
}

TEST_F(TLineScreenTest, TheLeftColumnDraggedToOnePixelLosesNothing) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  const int types = Frame->LVProducts->count();
  Frame->show();
  Frame->SplitterLeft->setSizes({1, 1399});
  emit Frame->SplitterLeft->splitterMoved(1, 1);
  Frame->ArrangeProductIcons();
  EXPECT_EQ(Frame->LVProducts->count(), types);
  EXPECT_EQ(Line->Count(), 1);
  EXPECT_GT(Frame->LVProducts->gridSize().width(), 0);
  Frame->SplitterLeft->setSizes({411, 989});
  emit Frame->SplitterLeft->splitterMoved(411, 1);
  EXPECT_EQ(Frame->LVProducts->count(), types);
}

// The totals stand right after the last component whatever width the page had when the grid
// was last arranged: a tab shown again at another width showed a wide gap before them.
TEST_F(TLineScreenTest, TheTotalsStandRightAfterTheLastColumnAtEveryWidth) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  ASSERT_TRUE(Add(T::stFilterDrier));
  const auto ExpectTotalsAfterTheLastColumn = [this](const char* When) {
    QTableView& line = *Frame->SGLine;
    int columns = 0;
    for (int c = 0; c < line.model()->columnCount(); ++c)
      columns += line.columnWidth(c);
    const int totals = Frame->SGRight->mapTo(Frame->PanelSelParent, QPoint()).x();
    EXPECT_GE(totals, columns) << When << ": the totals stand over the last column";
    EXPECT_LE(totals, columns + 2 * line.frameWidth() + 5) << When << ": a gap before the totals";
  };
  Frame->show();
  QApplication::processEvents();
  ExpectTotalsAfterTheLastColumn("first showing");
  for (const QSize size : {QSize(1800, 900), QSize(1100, 900)}) {
    Frame->hide();
    Frame->resize(size);
    Frame->show();
    QApplication::processEvents();
    ExpectTotalsAfterTheLastColumn(size.width() > 1400 ? "shown again wider" : "shown again narrower");
  }
}

// A refrigerant the catalogue leaves to be checked with valve stations: the note stands once above
// the stations' tabs, which keep their names and fit the left column of a 1280 px screen; with the
// note in both captions the tabs needed more than the column and hid the quick selection.
TEST_F(TLineScreenTest, TheValveStationsTabsFitTheColumnWithARefrigerantToBeChecked) {
  Refrigerants.Add(std::make_shared<TVarnoltRefrigerant>("R448A"));
  TACSelectionLine line(TSelectionKind::skLineCalculation);
  TOperatingConditions conditions;
  ColdRoomR134a(conditions);
  conditions.SetRefrigerant("R448A");
  line.AssignOpCond(TLineType::ltLiquidLine, conditions);
  TFrameNewLine frame(nullptr, &Units, &Refrigerants, &Columns);
  frame.resize(1262, 984);
  frame.InitFrame(&line, false);
  const std::vector<T> offered = frame.OfferedProductTypes();
  const auto stations = std::find(offered.begin(), offered.end(), T::stMultifunction);
  ASSERT_NE(stations, offered.end());
  frame.LVProducts->setCurrentRow(static_cast<int>(stations - offered.begin()));
  frame.show();
  QApplication::processEvents();
  TFrameProductFamilies& families = *frame.FProductFamilies;
  ASSERT_TRUE(families.QVZSelection());
  EXPECT_EQ(families.PCQVZ->tabText(0).toStdString(), "Favorites");
  EXPECT_EQ(families.PCQVZ->tabText(1).toStdString(), "Quick Selection");
  EXPECT_TRUE(families.LblQVZUsage->isVisible());
  EXPECT_EQ(families.LblQVZUsage->text().toStdString(), "Check usage with R448A");
  QStringList offences;
  for (const TLayoutOffence& offence : CheckLayout(frame, QRect(0, 0, 1280, 800)))
    if (offence.Where.contains(QStringLiteral("TFrameProductFamilies")))
      offences << offence.Where + QStringLiteral(": ") + offence.What;
  EXPECT_EQ(offences.join(QLatin1Char('\n')).toStdString(), "");
}

// A line's page where the main window puts it on a 1280 x 800 screen: in a scroll box of the
// window's width, below the menus and tabs. With a control valve and a pipe in the line and the
// pipe families in the left column, the family names stand whole and so does every part of the main panel beside them,
// in English and in German: the readout below the curve asked in one row for so much width that
// the column was squeezed below its names.
TEST_F(TLineScreenTest, TheFamiliesAndTheMainPanelFitALinePageInEnglishAndGerman) {
  // The international and the American units: the readout's figures carry their units.
  for (const TLanguageAndUnits& c : LanguagesAndUnitSets) {
    SCOPED_TRACE(Describe(c));
    const TShownLanguage shown(c.Language);
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    TOperatingConditions conditions;
    ColdRoomR134a(conditions);
    line.AssignOpCond(TLineType::ltLiquidLine, conditions);
    TScrollBox sheet;
    auto* page = new TFrameNewLine(nullptr, &Units, &Refrigerants, &Columns);
    sheet.setWidget(page);
    sheet.setGeometry(0, 30, 1262, 706);
    page->InitFrame(&line, false);
    for (T type : {T::stControlValve, T::stPiping}) {
      ASSERT_TRUE(ChooseFamilyOn(*page, type));
      page->InsertSelectedFamily(-1);
    }
    ASSERT_GE(line.Count(), 2);
    sheet.show();
    QApplication::processEvents();
    // The layouts settle as the program's event loop settles them before the user looks.
    for (int round = 0; round < 10; ++round)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const TFamilyDragList& families = *page->FProductFamilies->LBProductFamilies;
    ASSERT_TRUE(families.isVisible());
    ASSERT_GT(families.count(), 0) << "the pipe families";
    ASSERT_TRUE(page->FPerformanceGraph->isVisible()) << "the curve below the line";
    EXPECT_EQ(LayoutOffenceText(CheckLayout(sheet, QRect(0, 0, 1280, 800))).toStdString(), "");
  }
}

// A CO2 booster: -35 and -8 degC evaporating, the receiver at 5 degC, 90 bar in the gas cooler
// leaving at 35 degC.
void BoosterR744(TOperatingConditions& c) {
  c.SystemType = TSystemType::stTranscritical;
  c.SetRefrigerant("R744");
  c.TCEvapOpCond_LT().SetTe(273.15 - 35.0);
  c.TCEvapOpCond_MT().SetTe(273.15 - 8.0);
  c.TCHPOpCond().SetTIntermediate(273.15 + 5.0);
  c.TCHPOpCond().SetPgc(90e5);
  c.TCHPOpCond().Tgco = 273.15 + 35.0;
}

// A line screen makes the conditions frame of its own system only: the transcritical one, never
// in view on a subcritical line, is not made for it.
TEST_F(TLineScreenTest, OnlyTheConditionsOfTheLinesSystemAreMade) {
  struct TCase {
    const char* What;
    bool Transcritical;
  } cases[] = {{"subcritical", false}, {"transcritical", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    if (c.Transcritical) {
      TOperatingConditions conditions;
      BoosterR744(conditions);
      line.AssignOpCond(TLineType::ltTCLiquidLineMT, conditions);
    }
    TFrameNewLine frame(nullptr, &Units, &Refrigerants, &Columns);
    frame.InitFrame(&line, false);
    const auto made = frame.findChildren<TFrameOperatingConditionsTC*>();
    ASSERT_EQ(made.size(), c.Transcritical ? 1 : 0);
    const auto* shown = c.Transcritical ? static_cast<TFrameOperatingConditionsBase*>(made.front())
                                        : static_cast<TFrameOperatingConditionsBase*>(frame.FOpCondSub);
    EXPECT_EQ(frame.OpCond(), shown);
    EXPECT_FALSE(frame.OpCond()->isHidden());
    EXPECT_EQ(frame.FOpCondSub->isHidden(), c.Transcritical);
  }
}

TEST_F(TLineScreenTest, ATranscriticalLineShowsItsOwnConditionsAndKeepsItsRefrigerant) {
  TACSelectionLine booster(TSelectionKind::skLineCalculation);
  TOperatingConditions c;
  BoosterR744(c);
  booster.AssignOpCond(TLineType::ltTCLiquidLineMT, c);
  TFrameNewLine frame(nullptr, &Units, &Refrigerants, &Columns);
  frame.InitFrame(&booster, false);
  EXPECT_EQ(frame.OpCond(), static_cast<TFrameOperatingConditionsBase*>(frame.FOpCondTrans));
  EXPECT_FALSE(frame.FOpCondSub->isVisibleTo(&frame));
  EXPECT_FALSE(frame.CBRefrigerant->isEnabled());
  EXPECT_EQ(frame.CBRefrigerant->currentData().toString().toStdString(), "R744");
  EXPECT_EQ(frame.Grid().ColumnCount(), 2);
  EXPECT_GE(frame.Grid().SatTempDropRow(), TLineGrid::FixedRows) << "a liquid line has a saturation drop";
}

// The valve stations' tab the engineer chose (the favourites, empty as they are, or the quick
// selection) stays in view when the lists are made again for another preference set, and when the
// first set comes back, whether or not the other set offers valve stations at all.
TEST_F(TLineScreenTest, TheValveStationsTabChosenStaysWithAnotherPreferenceSetAndBack) {
  const std::vector<T> offered = Frame->OfferedProductTypes();
  const auto stations = std::find(offered.begin(), offered.end(), T::stMultifunction);
  ASSERT_NE(stations, offered.end());
  Frame->LVProducts->setCurrentRow(static_cast<int>(stations - offered.begin()));
  TFrameProductFamilies& families = *Frame->FProductFamilies;
  ASSERT_TRUE(families.QVZSelection());
  std::vector<int> others;
  for (int i = 1; i < Preferences.Count(); ++i)
    others.push_back(i);
  ASSERT_FALSE(others.empty());
  for (int other : others) {
    SCOPED_TRACE(Preferences.Items(other).FPreferenceName);
    for (int chosen : {0, 1}) {
      families.PCQVZ->setCurrentIndex(chosen);
      Preferences.SetCurrentPreferencesIdx(other);
      Frame->RefreshSelection();
      if (Preferences.Items(other).FIncludeQVZ) {
        ASSERT_TRUE(families.QVZSelection());
        EXPECT_EQ(families.PCQVZ->currentIndex(), chosen) << "with the other set";
      }
      Preferences.SetCurrentPreferencesIdx(0);
      Frame->RefreshSelection();
      ASSERT_TRUE(families.QVZSelection());
      EXPECT_EQ(families.PCQVZ->currentIndex(), chosen) << "back in the first set";
    }
  }
}

// The pressures a line's conditions may be asked for as: a blend's condensing, defrost and reduced
// hot-gas pressures, a transcritical line's evaporating and receiver pressures. A switch to
// American units, a reading of the fields there (each change of preferences reads them), the way
// back and another reading leave the conditions the line holds and every figure shown as before.
TEST_F(TLineScreenTest, PressuresAskedForGoToAmericanUnitsAndBackToTheDigit) {
  const auto hotGas = [](TOperatingConditions& c) {
    c.SystemType = TSystemType::stPumpDefrost;
    c.SetRefrigerant("R404A");
    c.EvapOpCond().SetTe(CelsiusZero - 30.0);
    c.CondOpCond().SetTcReference(TTcReference::tcrBub);
    c.CondOpCond().SetTc(CelsiusZero + 35.0);
    c.FloodedOpCond().CirculationRate = 3.0;
    c.DefrostOpCond().SetTDefrost(CelsiusZero + 8.0);
    c.DefrostOpCond().SetTReducedHotgasSupply(CelsiusZero + 14.0);
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 20000.0;
  };
  const struct {
    const char* Name;
    TLineType Line;
    std::function<void(TOperatingConditions&)> Conditions;
  } cases[] = {
      {"R404A hot-gas defrost line", TLineType::ltHGDefrostLine, hotGas},
      {"R404A wet return line of the same plant", TLineType::ltWetReturnLine, hotGas},
      {"R744 medium-temperature liquid line", TLineType::ltTCLiquidLineMT, BoosterR744},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    TOperatingConditions conditions;
    c.Conditions(conditions);
    line.AssignOpCond(c.Line, conditions);
    TFrameNewLine frame(nullptr, &Units, &Refrigerants, &Columns);
    frame.InitFrame(&line, false);
    // Every box that offers a pressure asks for it.
    std::vector<QComboBox*> boxes;
    if (frame.OpCond() == static_cast<TFrameOperatingConditionsBase*>(frame.FOpCondTrans)) {
      for (TTCCombo box : {TTCCombo::tcEvaporationLT, TTCCombo::tcEvaporationMT, TTCCombo::tcIntermediate})
        boxes.push_back(frame.FOpCondTrans->Combo(box));
    } else {
      for (TOpCondCombo box : {TOpCondCombo::ocEvaporationTP, TOpCondCombo::ocCondensingTP,
                               TOpCondCombo::ocDefrostTemperature, TOpCondCombo::ocReducedHotgasSupply})
        boxes.push_back(frame.FOpCondSub->Combo(box));
    }
    for (QComboBox* box : boxes) {
      const int pressure = box->findText(QStringLiteral("ressure (a):"), Qt::MatchEndsWith);
      ASSERT_GE(pressure, 0) << box->currentText().toStdString();
      box->setCurrentIndex(pressure);
    }
    frame.RefreshSelection();
    const auto held = [&line] {
      TDataStorage storage(false, "test");
      line.SaveToStorage(storage, "Sel");
      return storage.SaveToBytes();
    };
    const auto before = held();
    const std::vector<std::string> shown = ShownTexts(*frame.OpCond());

    CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
    frame.RefreshUnits();
    EXPECT_TRUE(AnyHolds(ShownTexts(*frame.OpCond()), "psi")) << "the pressures in American units";
    frame.RefreshSelection();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    frame.RefreshUnits();
    frame.RefreshSelection();
    EXPECT_TRUE(held() == before) << "the line holds other conditions";
    EXPECT_EQ(ShownTexts(*frame.OpCond()), shown);
  }
}

// The line grid's right-click menu writes the grid to a spreadsheet workbook: the captions, each
// position's product and its results.
TEST_F(TLineScreenTest, TheLineGridExportsToASpreadsheetFromItsMenu) {
  ASSERT_TRUE(Add(T::stSolenoidValve));
  ASSERT_TRUE(Add(T::stSightGlass));
  TLineGridView& grid = *Frame->SGLine;
  EXPECT_EQ(grid.contextMenuPolicy(), Qt::CustomContextMenu);
  QMenu* menu = Frame->ExportMenu().Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Export to spreadsheet...");

  TempDir folder;
  const auto file = folder / "Liquid line.xlsx";
  Frame->ExportMenu().OpenExportedFile = [](const QString&) {};
  ASSERT_TRUE(Frame->ExportMenu().ExportToFile(QString::fromStdString(file.string())));
  const std::map<std::string, std::string> cells = WorkbookCells(file);
  std::vector<std::string> texts;
  for (const auto& [reference, text] : cells)
    texts.push_back(text);
  for (int col = 1; col <= 2; ++col) {
    const std::string product = Frame->Grid().Cell(col, TLineGrid::PictureRow).Text;
    ASSERT_FALSE(product.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), product), texts.end()) << product;
  }
  const std::string pressureDrop = Frame->Grid().Cell(0, RowOf("DP")).Text;
  EXPECT_NE(std::find(texts.begin(), texts.end(), pressureDrop), texts.end()) << pressureDrop;
}

// A family dragged near the grid's right edge scrolls a long line to its far columns; back in the
// middle, or dropped, it stops.
TEST_F(TLineScreenTest, DraggingAFamilyNearTheGridsEdgeScrollsIt) {
  ShowALongLine();
  if (HasFatalFailure())
    return;
  TLineGridView& grid = *Frame->SGLine;
  QScrollBar& bar = *grid.horizontalScrollBar();
  bar.setValue(0);

  QMimeData family;
  family.setText(QStringLiteral("family"));
  const auto dragTo = [&](const QPoint& At) {
    QDragMoveEvent move(At, Qt::CopyAction, &family, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &move);
  };
  const QRect area = grid.viewport()->rect();
  // The drag comes in over the middle of the grid first, as the mouse brings it.
  QDragEnterEvent enter(area.center(), Qt::CopyAction, &family, Qt::LeftButton, {});
  QApplication::sendEvent(grid.viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  dragTo(area.center());
  EXPECT_FALSE(grid.AutoScrolling());
  dragTo(QPoint(area.right() - 3, area.center().y()));
  EXPECT_TRUE(grid.AutoScrolling());
  for (int tick = 0; tick < 3; ++tick)
    grid.AutoScrollStep();
  EXPECT_GT(bar.value(), 0) << "scrolled towards the far columns";
  const int reached = bar.value();

  dragTo(area.center());
  EXPECT_FALSE(grid.AutoScrolling()) << "in the middle the grid stands";
  EXPECT_EQ(bar.value(), reached);
  dragTo(QPoint(area.left() + 2, area.center().y()));
  EXPECT_TRUE(grid.AutoScrolling());
  grid.AutoScrollStep();
  EXPECT_LT(bar.value(), reached) << "near the left edge back towards the first columns";
  QDragLeaveEvent leave;
  QApplication::sendEvent(grid.viewport(), &leave);
  EXPECT_FALSE(grid.AutoScrolling());
}

// A position dropped at the end of a line longer than its grid is scrolled into view, the row
// captions staying at the grid's left.
TEST_F(TLineScreenTest, APositionDroppedAtTheEndOfALongLineIsScrolledIntoView) {
  ShowALongLine();
  if (HasFatalFailure())
    return;
  TLineGridView& grid = *Frame->SGLine;
  QScrollBar& bar = *grid.horizontalScrollBar();
  bar.setValue(0);
  ASSERT_TRUE(Add(T::stCheckValve));
  QApplication::processEvents();
  const int last = grid.model()->columnCount() - 1;
  EXPECT_GT(bar.value(), 0) << "scrolled towards the new position";
  EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(grid.model()->index(TLineGrid::PictureRow, last))))
      << "the new position in view";
  ASSERT_NE(grid.FrozenColumn(), nullptr);
  EXPECT_TRUE(grid.FrozenColumn()->isVisible()) << "the row captions stay";
}

// A long line's row captions stay in view while its components scroll beneath them, and a line
// opened again on a screen not yet laid out (a station's page behind its tab) opens at its start.
TEST_F(TLineScreenTest, ALongLinesCaptionsStayInViewAndItOpensAtItsStart) {
  ShowALongLine();
  if (HasFatalFailure())
    return;
  TLineGridView& grid = *Frame->SGLine;
  QScrollBar& bar = *grid.horizontalScrollBar();
  bar.setValue(bar.maximum());
  QApplication::processEvents();
  const QTableView* captions = grid.FrozenColumn();
  ASSERT_NE(captions, nullptr);
  EXPECT_TRUE(captions->isVisible());
  EXPECT_EQ(captions->x(), grid.frameWidth()) << "at the grid's left edge, whatever the scrolling";
  EXPECT_EQ(captions->columnWidth(0), grid.columnWidth(0));
  const int row = TLineGrid::FixedRows;
  ASSERT_LT(row, grid.model()->rowCount());
  EXPECT_FALSE(grid.model()->index(row, 0).data().toString().isEmpty()) << "a caption to keep in view";
  EXPECT_EQ(captions->visualRect(grid.model()->index(row, 0)).x(), 0) << "the caption is shown, not scrolled away";
  EXPECT_EQ(captions->rowHeight(row), grid.rowHeight(row));

  // The same line opened on a new screen that is not shown yet.
  TFrameNewLine reopened(nullptr, &Units, &Refrigerants, &Columns);
  reopened.InitFrame(Line.get(), false);
  reopened.resize(700, 900);
  reopened.show();
  QApplication::processEvents();
  EXPECT_EQ(reopened.SGLine->horizontalScrollBar()->value(), 0) << "the captions and the first component in view";
}

// The system label's hint shows the system's diagram with this line highlighted.
TEST_F(TLineScreenTest, TheSystemLabelsHintShowsTheLinesDiagram) {
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, ""));
  Frame->InitFrame(Line.get(), false);
  const QString hint = Frame->LblSys->toolTip();
  SetImagesDataModule(nullptr);
  const QString start = QStringLiteral("<img src=\"data:image/png;base64,");
  const int at = hint.indexOf(start);
  ASSERT_GE(at, 0) << hint.left(200).toStdString();
  const int end = hint.indexOf(QLatin1Char('"'), at + start.size());
  QImage shown;
  ASSERT_TRUE(shown.loadFromData(QByteArray::fromBase64(hint.mid(at + start.size(), end - at - start.size()).toLatin1()), "PNG"));
  TImagesDataModule images(nullptr, "");
  const QImage liquidLine = images.SystemPicture(TSystemType::stDry, 2);
  ASSERT_FALSE(liquidLine.isNull());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), liquidLine.convertToFormat(QImage::Format_ARGB32))
      << "the dry system with its liquid line";
  EXPECT_NE(images.SystemPicture(TSystemType::stDry, 3), liquidLine) << "another line is another picture";
  EXPECT_TRUE(hint.contains(QString::fromStdString(SystemTypeToString(TSystemType::stDry)).toHtmlEscaped()));
}

} // namespace
} // namespace fp::test
