// How the user simulator reads what a field and a page show, and the comparison of one screen
// read in two unit sets, on widgets and reads made by hand (no program started): a grid laid on
// each unit's own round numbers is not compared cell by cell, and a grid whose figures are wrong
// still is; a field holding the user's own typing is no figure of the program, one the program
// wrote is.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "journeys/JourneySupport.h"
#include "journeys/ShownFigures.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "ui/foundation/CNumericalInput.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"
#include "units/UStdConvs.h"

namespace fp::journey {
namespace {

// Counts the messages the field gives.
class TMessagesCounted final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override { ++Messages; }
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override {
    ++Messages;
    return SafeAnswer;
  }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int SafeChoice) override {
    ++Messages;
    return SafeChoice;
  }
  int Messages = 0;
};

// A temperature field at -10 degC and a second field to leave it for.
class ARefusedText : public ::testing::Test {
protected:
  ARefusedText() {
    auto* layout = new QVBoxLayout(&FWindow);
    FField = new TNumericalInput(&FWindow);
    FOther = new TNumericalInput(&FWindow);
    layout->addWidget(FField);
    layout->addWidget(FOther);
    FField->SetUnitController(&FUnits);
    FField->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
    FField->SetValueInSI(263.15);
    FWindow.show();
    FWindow.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  // Types Text into the field and leaves it with Tab.
  void Type(const QString& Text) {
    FField->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    FField->selectAll();
    QTest::keyClicks(FField, Text);
    QTest::keyClick(FField, Qt::Key_Tab);
    QApplication::processEvents();
  }

  ~ARefusedText() override { ProgramFormatSettings() = FFormatBefore; }

  // Numbers written with a point, as by a program started in English, whatever the program a
  // journey before started in German left behind.
  TFormatSettings FFormatBefore = std::exchange(ProgramFormatSettings(), TFormatSettings::Invariant());
  TMessagesCounted FUser;
  TScopedUserInteraction FScope{FUser};
  TUnitController FUnits;
  QWidget FWindow;
  TNumericalInput* FField = nullptr;
  TNumericalInput* FOther = nullptr;
};

// A text refused as no number stays in the field for the user to mend, but the field holds the
// value it had: a save writes that value, and a switch of units rewrites the field to it. Read
// as a figure, the refused text made a switch of units and back, and a save and reopen, look as
// if they had changed what the field shows.
TEST_F(ARefusedText, IsReadAsTheValueTheFieldKept) {
  Type(QStringLiteral("1e"));
  ASSERT_EQ(FUser.Messages, 1) << "the text is refused";
  ASSERT_EQ(FField->text(), QStringLiteral("1e")) << "and stays for the user to mend";

  EXPECT_EQ(StandsFor(*FField), QStringLiteral("-10.0"));
  const QStringList kept = VisibleTexts(FWindow, TEditTexts::etAsKept);
  EXPECT_TRUE(kept.contains(QStringLiteral("-10.0"))) << kept.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(kept.contains(QStringLiteral("1e"))) << kept.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(VisibleTexts(FWindow).contains(QStringLiteral("1e"))) << "read as typed, it is the text";

  // Read in kelvin beside the read in degrees Celsius, the field agrees with itself.
  const std::map<int, int> celsius = ChosenUnits(FUnits.UnitFamilies());
  const TShownFigures before = ReadShownFigures(FWindow);
  TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  temperature.SetSelectedUnitIdx(temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin)));
  const TShownFigures after = ReadShownFigures(FWindow);
  const std::vector<std::string> differ =
      FiguresThatDiffer(before, after, FUnits.UnitFamilies(), UnitChoices(celsius, ChosenUnits(FUnits.UnitFamilies())));
  EXPECT_TRUE(differ.empty()) << differ.front();
}

// What the user reads in a field that took what was typed is its text; a number cut to the
// field's width stands for the whole number the field keeps, not for its first digits.
TEST_F(ARefusedText, IsTheOnlyTextReadOtherwise) {
  Type(QStringLiteral("-12.5"));
  EXPECT_EQ(FUser.Messages, 0);
  EXPECT_EQ(StandsFor(*FField), QStringLiteral("-12.5"));

  // 1726.8 degC, near the top of what a temperature can be.
  FField->SetValueInSI(1999.95);
  FField->setFixedWidth(FField->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 10);
  QApplication::processEvents();
  ASSERT_TRUE(FField->text().contains(QStringLiteral("..."))) << FField->text().toStdString();
  EXPECT_EQ(StandsFor(*FField), QString::fromStdString(FField->Handler().Text()));
  EXPECT_GT(StandsFor(*FField).toDouble(), 1726.0) << "not its first digits";
}

class ShownFiguresCompared : public ::testing::Test {
protected:
  // Degrees Celsius and kelvin differences in the reference set, degrees Fahrenheit in the other.
  void SetUp() override {
    for (const auto family : {TUnitConvFamilyType::ufTemperature, TUnitConvFamilyType::ufTemperatureDifference}) {
      const TUnitConvFamily& units = Units.UnitFamilies().GetUnitConvFamily(family);
      const auto index = [&](const std::string& Symbol) {
        for (int i = 0; i < units.NumUnits(); ++i)
          if (units.UnitString(i) == Symbol)
            return i;
        return -1;
      };
      const int reference = index(family == TUnitConvFamilyType::ufTemperature ? "\u00B0C" : "K");
      const int other = index("\u00B0F");
      ASSERT_GE(reference, 0);
      ASSERT_GE(other, 0);
      Choices[static_cast<int>(family)] = {reference, other};
    }
  }

  // A table with its head row of temperatures, its head column of ambient temperatures and one
  // row of values, under the unit named in its column captions.
  static TShownFigures Table(const std::vector<std::string>& HeadRow, const std::vector<std::string>& HeadColumn,
                             const std::vector<std::string>& Values, const std::string& Unit) {
    TShownFigures read;
    const auto put = [&](int Row, int Column, const std::string& Text) {
      const QString text = QString::fromStdString(Text);
      read.Texts["QTableView:#0[" + std::to_string(Row) + "," + std::to_string(Column) + "]"] = {
          text, text + QStringLiteral(" | Te [") + QString::fromStdString(Unit) + QStringLiteral("]")};
    };
    put(0, 0, "Tamb\\Te");
    for (std::size_t i = 0; i < HeadRow.size(); ++i)
      put(0, static_cast<int>(i) + 1, HeadRow[i]);
    for (std::size_t i = 0; i < HeadColumn.size(); ++i)
      put(static_cast<int>(i) + 1, 0, HeadColumn[i]);
    for (std::size_t i = 0; i < Values.size(); ++i)
      put(1, static_cast<int>(i) + 1, Values[i]);
    return read;
  }

  std::vector<std::string> Differ(const TShownFigures& Reference, const TShownFigures& Other) {
    return FiguresThatDiffer(Reference, Other, Units.UnitFamilies(), Choices);
  }

  TUnitController Units;
  std::map<int, TUnitChoice> Choices;
};

TEST_F(ShownFiguresCompared, AGridOnEachUnitsOwnRoundNumbersIsNotComparedCellByCell) {
  // The performance table's grid: multiples of 5 K from 0 degC, multiples of 9 degF from 0 degF.
  const TShownFigures reference =
      Table({"-20.0", "-15.0", "-10.0", "-5.0"}, {"9.0", "13.5", "18.0"}, {"2.83", "3.18", "3.50", "3.90"}, "\u00B0C");
  const TShownFigures other =
      Table({"-9.0", "0.0", "9.0", "18.0"}, {"48.6", "56.7", "64.8"}, {"8.96", "10.10", "11.20", "12.40"}, "\u00B0F");
  EXPECT_TRUE(Differ(reference, other).empty());
}

// A head of the grid read as the table writes it: a figure ending in a zero beside ones that do
// not ("10" beside "15") is no rounder than they are, and a step wider than the product's whole
// range leaves a head of two points in one set and three in the other.
TEST_F(ShownFiguresCompared, AGridOnEachUnitsOwnRoundNumbersIsNotComparedCellByCellWhateverItsHead) {
  struct TCase {
    std::vector<std::string> ReferenceHeadRow, ReferenceHeadColumn, OtherHeadRow, OtherHeadColumn;
    const char* Why;
  } cases[] = {
      // The columns at the same points in both sets (-20 degC is -4 degF); the rows by 5 K from
      // 0 degC and by 9 degF from 0 degF, the first of them "10".
      {{"-20.0", "-15.0", "-10.0", "-5.0"}, {"10", "15", "20", "25"},
       {"-4.0", "5.0", "14.0", "23.0"}, {"45", "54", "63", "72"}, "a head whose first figure ends in a zero"},
      // A step of 200 degF typed (111.11 K) over an envelope from -40 to -5 degC: two columns in
      // degrees Celsius, three in degrees Fahrenheit; the rows at the same points.
      {{"-111.11", "0.00"}, {"10.0", "15.0", "20.0"},
       {"-200", "0", "200"}, {"50.0", "59.0", "68.0"}, "a step wider than the envelope"},
  };
  for (const TCase& c : cases) {
    const TShownFigures reference =
        Table(c.ReferenceHeadRow, c.ReferenceHeadColumn, {"2.83", "3.18", "3.50", "3.90"}, "\u00B0C");
    const TShownFigures other = Table(c.OtherHeadRow, c.OtherHeadColumn, {"8.96", "10.10", "11.20", "12.40"}, "\u00B0F");
    const std::vector<std::string> differ = Differ(reference, other);
    EXPECT_TRUE(differ.empty()) << c.Why << ": " << differ.front();
  }
}

TEST_F(ShownFiguresCompared, AGridAtTheSamePointsWithAWrongFigureIsStillCaught) {
  struct TCase {
    std::vector<std::string> OtherHeadRow;
    std::vector<std::string> OtherValues;
    const char* Why;
  } cases[] = {
      // The same points, converted, and one value that is no conversion (-5.0 degC is 23.0 degF).
      {{"-4.0", "5.0", "14.0", "23.0"}, {"-4.0", "5.0", "14.0", "60.0"}, "a value at the same points"},
      // A head stepping by 5 degF where the other steps by 5 K: round numbers, steps no conversion.
      {{"-5.0", "0.0", "5.0", "10.0"}, {"-5.0", "0.0", "5.0", "10.0"}, "a step that is no conversion"},
      // A head stepping by 9 degF, but off the multiples of 9: the same grid, shifted.
      {{"-4.5", "4.5", "13.5", "22.5"}, {"-4.5", "4.5", "13.5", "22.5"}, "points off the unit's round numbers"},
      // Two columns by 10 degF where the other steps by 5 K, "-10" and "0" as round as they read.
      {{"-10", "0"}, {"-10", "0"}, "a head of two points by a step that is no conversion"},
  };
  for (const TCase& c : cases) {
    const TShownFigures reference =
        Table({"-20.0", "-15.0", "-10.0", "-5.0"}, {"9.0", "13.5", "18.0"}, {"-20.0", "-15.0", "-10.0", "-5.0"}, "\u00B0C");
    const TShownFigures other = Table(c.OtherHeadRow, {"48.2", "56.3", "64.4"}, c.OtherValues, "\u00B0F");
    EXPECT_FALSE(Differ(reference, other).empty()) << c.Why;
  }
}

// A chart of one curve "A" in degrees and its nameless pieces, each a list of points.
TShownFigures Chart(const QList<QPointF>& Curve, const std::vector<QList<QPointF>>& Pieces, const QString& Unit) {
  TShownFigures read;
  const QString title = QStringLiteral("Temperature [") + Unit + QStringLiteral("] ");
  int place = 0;
  const auto put = [&](const std::string& Name, const QList<QPointF>& Points) {
    read.Series["QChartView:#0/series#" + std::to_string(place++) + ":" + Name] = {Points, title, title};
  };
  put("A", Curve);
  for (const QList<QPointF>& piece : Pieces)
    put("", piece);
  return read;
}

TEST_F(ShownFiguresCompared, AChartDrawingAPieceBeyondTheOtherSetsAxisPairsItsCurvesByName) {
  const TShownFigures reference = Chart({{0, 0}, {10, 20}}, {{{10, 20}, {10, 30}}}, QStringLiteral("\u00B0C"));
  // The other set's axis reaches a choked segment at 40 degC that the reference's axis ends below.
  const QList<QPointF> curve = {{32, 32}, {50, 68}};
  const QList<QPointF> beyond = {{104, 104}, {104, 122}};
  const QList<QPointF> segment = {{50, 68}, {50, 86}};
  EXPECT_EQ(Differ(reference, Chart(curve, {beyond, segment}, QStringLiteral("\u00B0F"))), std::vector<std::string>());
  // A curve drawn wrong on such a chart is still caught.
  EXPECT_FALSE(Differ(reference, Chart({{32, 32}, {50, 75}}, {beyond, segment}, QStringLiteral("\u00B0F"))).empty());
}

// A screen of one field, read with what the program wrote into it or with what the user typed.
TShownFigures FieldRead(const QString& Written, const QString& Typed = {}) {
  QWidget screen;
  auto* layout = new QVBoxLayout(&screen);
  auto* field = new QLineEdit(&screen);
  layout->addWidget(field);
  field->setText(Written);
  screen.show();
  if (!Typed.isEmpty()) {
    field->clear();
    QTest::keyClicks(field, Typed);
  }
  return ReadShownFigures(screen);
}

TEST_F(ShownFiguresCompared, AFieldTheProgramWroteIsComparedAndOneHoldingTheUsersTypingIsNot) {
  // -10 degC is 14 degF.
  EXPECT_TRUE(Differ(FieldRead("-10.0"), FieldRead("14.0")).empty());
  EXPECT_FALSE(Differ(FieldRead("-10.0"), FieldRead("15.0")).empty()) << "a written figure that is no conversion";
  // A refused text the program leaves for the user to mend, against the kept value converted.
  EXPECT_TRUE(Differ(FieldRead("-10.0", "--5"), FieldRead("14.0")).empty());
  EXPECT_TRUE(Differ(FieldRead("-10.0"), FieldRead("14.0", "1..2")).empty());
}

// A page as the reopen check reads it: a caption, the diagram's label of the line under the
// pointer, the line's own label that may say the same words, and a fold that hides a panel.
class AProjectPage : public ::testing::Test {
protected:
  AProjectPage() {
    auto* layout = new QVBoxLayout(&FPage);
    FCaption = new QLabel(QStringLiteral("Refrigerant:"));
    FSelected = new QLabel(QStringLiteral("No line selected..."));
    FSelected->setObjectName(QStringLiteral("LblLine"));
    FUnderPointer = new QLabel(QStringLiteral("No line selected..."));
    FUnderPointer->setObjectName(QStringLiteral("LblMouseMove"));
    FFold = new QToolButton();
    FFold->setCheckable(true);
    FFold->setArrowType(Qt::LeftArrow);
    FPanel = new QWidget();
    auto* panel = new QVBoxLayout(FPanel);
    FInPanel = new QLabel(QStringLiteral("Filter driers"));
    panel->addWidget(FInPanel);
    QObject::connect(FFold, &QToolButton::toggled, FPanel, [this](bool Folded) { FPanel->setVisible(!Folded); });
    for (QWidget* widget : {static_cast<QWidget*>(FCaption), static_cast<QWidget*>(FSelected),
                            static_cast<QWidget*>(FUnderPointer), static_cast<QWidget*>(FFold), FPanel})
      layout->addWidget(widget);
    FPage.show();
  }

  QWidget FPage;
  QLabel* FCaption = nullptr;
  QLabel* FSelected = nullptr;
  QLabel* FUnderPointer = nullptr;
  QToolButton* FFold = nullptr;
  QWidget* FPanel = nullptr;
  QLabel* FInPanel = nullptr;
};

// The name of the line under the pointer shows only while the pointer rests on the diagram: it
// is left out by its label, so the line's own label with the same words is still read, and so is
// every other text.
TEST_F(AProjectPage, IsReadWithoutTheLabelThatFollowsThePointer) {
  const QStringList withPointer = ProjectTexts(FPage);
  EXPECT_EQ(withPointer.count(QStringLiteral("No line selected...")), 1) << withPointer.join(QStringLiteral(" | ")).toStdString();
  FUnderPointer->clear();
  EXPECT_EQ(ProjectTexts(FPage), withPointer) << "the pointer left the diagram";

  FSelected->setText(QStringLiteral("Selected line: Liquid line"));
  EXPECT_NE(ProjectTexts(FPage), withPointer) << "the line's own label changed";
  FSelected->setText(QStringLiteral("No line selected..."));
  FCaption->setText(QStringLiteral("Kältemittel:"));
  EXPECT_NE(ProjectTexts(FPage), withPointer) << "a caption changed";
}

// A folded panel is read as it shows unfolded, and left folded: a fold is the user's view, yet
// what the folded panel holds is still compared.
TEST_F(AProjectPage, IsReadUnfoldedAndLeftAsFolded) {
  const QStringList unfolded = ProjectTexts(FPage);
  ASSERT_TRUE(unfolded.contains(QStringLiteral("Filter driers")));
  FFold->setChecked(true);
  ASSERT_FALSE(FInPanel->isVisible());
  EXPECT_EQ(ProjectTexts(FPage), unfolded);
  EXPECT_TRUE(FFold->isChecked()) << "the fold is put back";
  EXPECT_FALSE(FInPanel->isVisible());

  FInPanel->setText(QStringLiteral("Solenoid valves"));
  EXPECT_NE(ProjectTexts(FPage), unfolded) << "a text in the folded panel changed";
}

// A component page's tabs: a named one, and an unnamed one whose second tab holds the figures,
// in a panel that folds away.
struct TPageWithTabs {
  TPageWithTabs() {
    auto* layout = new QVBoxLayout(&Page);
    Fold = new QToolButton();
    Fold->setCheckable(true);
    Fold->setArrowType(Qt::UpArrow);
    layout->addWidget(Fold);
    auto* named = new QTabWidget();
    QObject::connect(Fold, &QToolButton::toggled, named, [named](bool Folded) { named->setVisible(!Folded); });
    named->setObjectName(QStringLiteral("PCAdditional"));
    named->addTab(new QLabel(QStringLiteral("Cooling capacity:")), QStringLiteral("Performance curve"));
    Unnamed = new QTabWidget();
    named->addTab(Unnamed, QStringLiteral("Performance details"));
    Unnamed->addTab(new QLabel(QStringLiteral("Pressure drop:")), QStringLiteral("Component"));
    Figure = new QLabel(QStringLiteral("Mass flow in evaporator: 0.08102 kg/s"));
    Unnamed->addTab(Figure, QStringLiteral("System"));
    layout->addWidget(named);
    Page.show();
  }
  QWidget Page;
  QToolButton* Fold = nullptr;
  QTabWidget* Unnamed = nullptr;
  QLabel* Figure = nullptr;
};

// The tabs the user chose are chosen again on the reopened page, an unnamed tab widget's too, and
// what the chosen tab shows is still compared; in a panel the user folded afterwards too, whose
// tabs are read unfolded as its texts are (the reopened page shows it unfolded, on its first tabs).
TEST(APageWithTabs, IsReadWithTheTabsChosenBeforeChosenAgainAndWhatTheyShowStillCompared) {
  for (const bool folded : {false, true}) {
    SCOPED_TRACE(folded ? "folded after the tabs were chosen" : "unfolded");
    TPageWithTabs saved;
    TPageWithTabs reopened;
    auto* named = saved.Page.findChild<QTabWidget*>(QStringLiteral("PCAdditional"));
    ASSERT_NE(named, nullptr);
    named->setCurrentIndex(1);
    saved.Unnamed->setCurrentIndex(1);
    saved.Fold->setChecked(folded);
    QApplication::processEvents();
    const QStringList savedTexts = ProjectTexts(saved.Page);
    ASSERT_TRUE(savedTexts.contains(QStringLiteral("Mass flow in evaporator: 0.08102 kg/s")))
        << savedTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "the first tabs read against the ones chosen";

    ChoosePagesAgain(reopened.Page, ChosenPages(saved.Page));
    EXPECT_EQ(saved.Fold->isChecked(), folded) << "the fold is put back";
    EXPECT_EQ(named->isVisible(), !folded);
    QApplication::processEvents();
    EXPECT_EQ(ProjectTexts(reopened.Page), savedTexts);

    reopened.Figure->setText(QStringLiteral("Mass flow in evaporator: 0.07 kg/s"));
    EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "a figure on the tab chosen again changed";
  }
}

// Tabs of one widget may bear the same caption (the code-number pages of two check valves of one
// size): the one the user had is chosen again, not a namesake, and no other tab is made current on
// the way, since a page may take a tab made current as the user's choice.
TEST(APageWithNamesakeTabs, IsReadWithTheTabTheUserHadChosenAgainAndWhatItShowsStillCompared) {
  struct TPage {
    TPage() {
      auto* layout = new QVBoxLayout(&Page);
      Pages = new QTabWidget();
      Pages->setObjectName(QStringLiteral("PCCodeNumbers"));
      for (const char* text : {"No code numbers selected", "No code numbers currently available",
                               "Selected code number: CK-10009"}) {
        auto* label = new QLabel(QString::fromUtf8(text));
        Shown.push_back(label);
      }
      Pages->addTab(Shown[0], QStringLiteral("NRV 40"));
      Pages->addTab(Shown[1], QStringLiteral("Reducer DN40 x DN32"));
      Pages->addTab(Shown[2], QStringLiteral("NRV 40"));
      layout->addWidget(Pages);
      Page.show();
    }
    QWidget Page;
    QTabWidget* Pages = nullptr;
    std::vector<QLabel*> Shown;
  };
  for (const int had : {0, 2}) {
    SCOPED_TRACE("the user had tab " + std::to_string(had));
    TPage saved;
    TPage reopened;
    saved.Pages->setCurrentIndex(had);
    QApplication::processEvents();
    const QStringList savedTexts = ProjectTexts(saved.Page);
    std::vector<int> madeCurrent;
    QObject::connect(reopened.Pages, &QTabWidget::currentChanged, reopened.Pages,
                     [&madeCurrent](int Index) { madeCurrent.push_back(Index); });

    ChoosePagesAgain(reopened.Page, ChosenPages(saved.Page));
    QApplication::processEvents();
    EXPECT_EQ(reopened.Pages->currentIndex(), had);
    EXPECT_EQ(madeCurrent, had == 0 ? std::vector<int>{} : std::vector<int>{had});
    EXPECT_EQ(ProjectTexts(reopened.Page), savedTexts);

    reopened.Shown[static_cast<std::size_t>(had)]->setText(QStringLiteral("Selected code number: CK-10010"));
    EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "what the tab chosen again shows changed";
  }
}

// A performance shown as a table instead of its graph (a radio button no project stores) is shown
// so again on the reopened page before it is read, and what the table shows is still compared.
TEST(APageWithAViewChoice, IsReadWithTheTableChosenBeforeChosenAgainAndWhatItShowsStillCompared) {
  struct TPage {
    TPage() {
      auto* layout = new QVBoxLayout(&Page);
      auto* graph = new QRadioButton(QStringLiteral("Graph"));
      graph->setObjectName(QStringLiteral("RBGraph"));
      Table = new QRadioButton(QStringLiteral("Table"));
      Table->setObjectName(QStringLiteral("RBTable"));
      graph->setChecked(true);
      Header = new QLabel(QStringLiteral("RMT4-150, R134a - Cooling capacity [kW]"));
      Header->hide();
      QObject::connect(Table, &QRadioButton::toggled, Header, &QLabel::setVisible);
      for (QWidget* widget : std::initializer_list<QWidget*>{graph, Table, Header})
        layout->addWidget(widget);
      Page.show();
    }
    QWidget Page;
    QRadioButton* Table = nullptr;
    QLabel* Header = nullptr;
  };
  TPage saved;
  TPage reopened;
  saved.Table->setChecked(true);
  QApplication::processEvents();
  const QStringList savedTexts = ProjectTexts(saved.Page);
  ASSERT_TRUE(savedTexts.contains(QStringLiteral("RMT4-150, R134a - Cooling capacity [kW]")))
      << savedTexts.join(QStringLiteral(" | ")).toStdString();
  EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "the graph read against the table chosen";

  ChoosePagesAgain(reopened.Page, ChosenPages(saved.Page));
  QApplication::processEvents();
  EXPECT_EQ(ProjectTexts(reopened.Page), savedTexts);

  reopened.Header->setText(QStringLiteral("Cooling capacity [kW]"));
  EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "a table's header lost its model";
}

// A line page's product types, whose station type fills its two lists afresh when browsed, opening
// on the second list (no favourites), as the line page's family panel does.
struct TPageWithProductTypes {
  TPageWithProductTypes() {
    auto* layout = new QVBoxLayout(&Page);
    Products = new QListWidget();
    Products->setObjectName(QStringLiteral("LVProducts"));
    Products->addItems({QStringLiteral("Solenoid valves"), QStringLiteral("Valve station")});
    Stations = new QTabWidget();
    Stations->setObjectName(QStringLiteral("PCQVZ"));
    Favourites = new QListWidget();
    Quick = new QListWidget();
    Stations->addTab(Favourites, QStringLiteral("Favorites"));
    Stations->addTab(Quick, QStringLiteral("Quick Selection"));
    Stations->hide();
    QObject::connect(Products, &QListWidget::currentItemChanged, Stations, [this](QListWidgetItem* Item) {
      Quick->clear();
      const bool stations = Item != nullptr && Item->text() == QStringLiteral("Valve station");
      if (stations)
        Quick->addItems({QStringLiteral("QVZ 50-4-44"), QStringLiteral("QVZ 65-3-47")});
      Stations->setCurrentIndex(1);
      Stations->setVisible(stations);
    });
    layout->addWidget(Products);
    layout->addWidget(Stations);
    Page.show();
  }
  QWidget Page;
  QListWidget* Products = nullptr;
  QTabWidget* Stations = nullptr;
  QListWidget* Favourites = nullptr;
  QListWidget* Quick = nullptr;
};

// The product type browsed is browsed again before the tabs are chosen again: browsing fills the
// lists afresh on their own tab, which would otherwise replace the tab the user chose; what the
// chosen tab shows is still compared.
TEST(APageWithProductTypes, IsReadWithTheTypeBrowsedThenTheTabsChosenBefore) {
  for (const int tab : {0, 1}) {
    SCOPED_TRACE("the user chose tab " + std::to_string(tab));
    TPageWithProductTypes saved;
    TPageWithProductTypes reopened;
    saved.Products->setCurrentRow(1);
    saved.Stations->setCurrentIndex(tab);
    QApplication::processEvents();
    const QStringList savedTexts = ProjectTexts(saved.Page);
    EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "no type browsed read against the station type";

    BrowseAndChoosePagesAgain(reopened.Page, saved.Products->currentItem()->text(), ChosenPages(saved.Page));
    QApplication::processEvents();
    EXPECT_EQ(reopened.Stations->currentIndex(), tab);
    EXPECT_EQ(ProjectTexts(reopened.Page), savedTexts);

    reopened.Favourites->addItem(QStringLiteral("QVZ 200-4-41"));
    reopened.Quick->item(0)->setText(QStringLiteral("QVZ 125-4-41"));
    EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "a station on the tab chosen again changed";
  }
}

// A summary with a badge that brings up the unit's details over it, put away by "Back to the
// summary", as the cold room's summary does.
class APageWithAViewOverItsSummary : public ::testing::Test {
protected:
  struct TPage {
    TPage() {
      auto* layout = new QVBoxLayout(&Page);
      Summary = new QLabel(QStringLiteral("Selected cold room components."));
      Badge = new QToolButton();
      Badge->setObjectName(QStringLiteral("BtnCU"));
      Badge->setText(QStringLiteral("Condensing unit"));
      Over = new QWidget();
      auto* over = new QVBoxLayout(Over);
      auto* back = new QToolButton();
      back->setObjectName(QStringLiteral("BtnCloseOverlay"));
      back->setText(QStringLiteral("Back to the summary"));
      Details = new QLabel(QStringLiteral("Cooling capacity: 4.613 kW"));
      over->addWidget(back);
      over->addWidget(Details);
      Over->hide();
      QObject::connect(Badge, &QToolButton::clicked, Over, [this] {
        Summary->hide();
        Over->show();
      });
      QObject::connect(back, &QToolButton::clicked, Over, [this] {
        Over->hide();
        Summary->show();
      });
      for (QWidget* widget : {static_cast<QWidget*>(Summary), static_cast<QWidget*>(Badge), Over})
        layout->addWidget(widget);
      // Two line grids of one name: a click on a component's cell brings up its code numbers.
      for (const QString& line : {QStringLiteral("Liquid line"), QStringLiteral("Suction line")}) {
        auto* grid = new QTableWidget(2, 3);
        grid->setObjectName(QStringLiteral("SGLine"));
        for (int column = 0; column < grid->columnCount(); ++column)
          grid->setItem(1, column, new QTableWidgetItem(line + QStringLiteral(" item ") + QString::number(column)));
        QObject::connect(grid, &QTableWidget::cellClicked, Over, [this, line](int, int Column) {
          Details->setText(QStringLiteral("Code numbers of the ") + line + QStringLiteral(" item ") + QString::number(Column));
          Summary->hide();
          Over->show();
        });
        layout->addWidget(grid);
        Lines.push_back(grid);
      }
      Page.show();
    }
    QWidget Page;
    std::vector<QTableWidget*> Lines;
    QLabel* Summary = nullptr;
    QToolButton* Badge = nullptr;
    QWidget* Over = nullptr;
    QLabel* Details = nullptr;
  };
  TPage FSaved;
  TPage FReopened;
};

// The view over the summary is where the user looked: the reopened page is read with it brought
// up again by the same badge, and what it shows is still compared.
TEST_F(APageWithAViewOverItsSummary, IsReadWithThatViewBroughtUpAgainAndWhatItShowsStillCompared) {
  Click(*FSaved.Badge);
  ASSERT_TRUE(ShowsSubView(FSaved.Page));
  const QStringList saved = ProjectTexts(FSaved.Page);
  ASSERT_TRUE(saved.contains(QStringLiteral("Cooling capacity: 4.613 kW"))) << saved.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(ShowsSubView(FReopened.Page));
  EXPECT_NE(ProjectTexts(FReopened.Page), saved) << "the summary read against the view over it";

  ShowSubViewAgain(FReopened.Page, QStringLiteral("BtnCU"));
  EXPECT_TRUE(ShowsSubView(FReopened.Page));
  EXPECT_EQ(ProjectTexts(FReopened.Page), saved);
  ShowSubViewAgain(FReopened.Page, QStringLiteral("BtnCU"));
  EXPECT_TRUE(ShowsSubView(FReopened.Page)) << "a view shown already is left as it is";

  FReopened.Details->setText(QStringLiteral("Cooling capacity: 0.003 kW"));
  EXPECT_NE(ProjectTexts(FReopened.Page), saved) << "a figure in the view over the summary changed";
}

// A view brought up by a click on a cell of the second of two namesake grids is brought up again
// by the same cell of the second grid, not of the first.
TEST_F(APageWithAViewOverItsSummary, BroughtUpByAGridCellIsBroughtUpAgainByThatCellOfThatGrid) {
  const TSubViewOpener opener = CellOpener(FSaved.Page, *FSaved.Lines[1], 1, 2);
  ASSERT_TRUE(opener.Known());
  ClickCell(*FSaved.Lines[1], 1, 2);
  ASSERT_TRUE(ShowsSubView(FSaved.Page));
  const QStringList saved = ProjectTexts(FSaved.Page);
  ASSERT_TRUE(saved.contains(QStringLiteral("Code numbers of the Suction line item 2"))) << saved.join(QStringLiteral(" | ")).toStdString();

  ShowSubViewAgain(FReopened.Page, opener);
  EXPECT_TRUE(ShowsSubView(FReopened.Page));
  EXPECT_EQ(ProjectTexts(FReopened.Page), saved);
}

// Without a button of that name nothing is pressed, and the summary read against the view over it
// is a difference.
TEST_F(APageWithAViewOverItsSummary, WithoutItsButtonIsReadAsItShowsAndDiffers) {
  Click(*FSaved.Badge);
  const QStringList saved = ProjectTexts(FSaved.Page);
  FReopened.Badge->setObjectName(QStringLiteral("BtnController"));
  ShowSubViewAgain(FReopened.Page, QStringLiteral("BtnCU"));
  EXPECT_FALSE(ShowsSubView(FReopened.Page));
  EXPECT_NE(ProjectTexts(FReopened.Page), saved);
}

// A valve station's page: its search and its quick list in one place, each brought up by its
// button in the criteria that fold away, and the results of a chosen station, as the real page
// names and captions them.
struct TStationPage {
  enum TView { vResults, vSearch, vQuickList };
  TStationPage() {
    auto* layout = new QVBoxLayout(&Page);
    Fold = new QToolButton();
    Fold->setCheckable(true);
    Fold->setArrowType(Qt::UpArrow);
    auto* criteria = new QWidget();
    auto* buttons = new QVBoxLayout(criteria);
    QuickSelect = new QPushButton();
    QuickSelect->setObjectName(QStringLiteral("BtnQuickSelect"));
    PreDefined = new QPushButton();
    PreDefined->setObjectName(QStringLiteral("BtnPreDefined"));
    buttons->addWidget(QuickSelect);
    buttons->addWidget(PreDefined);
    QObject::connect(Fold, &QToolButton::toggled, criteria, [criteria](bool Folded) { criteria->setVisible(!Folded); });
    QObject::connect(PreDefined, &QPushButton::clicked, criteria, [this] {
      ++Clicks;
      Show(View == vSearch ? vResults : vSearch);
    });
    QObject::connect(QuickSelect, &QPushButton::clicked, criteria, [this] {
      ++Clicks;
      Show(View == vQuickList ? vResults : vQuickList);
    });
    const std::pair<TView, const char*> lists[] = {{vSearch, "FrameSearchQVZ"}, {vQuickList, "FrameQVZQuickSelection"}};
    for (const auto& [view, name] : lists) {
      auto* list = new QLabel(view == vSearch ? QStringLiteral("QVZ 20-4-13 | QP-20405") : QStringLiteral("QVZ 20-4-14 | 0.12 bar"));
      list->setObjectName(QString::fromUtf8(name));
      Lists[view] = list;
    }
    Lists[vResults] = new QLabel(QStringLiteral("Type code: QVZ-20-4-25DSXFXAXNXXXXX4DXX"));
    for (QWidget* widget : std::initializer_list<QWidget*>{Fold, criteria, Lists[0], Lists[1], Lists[2]})
      layout->addWidget(widget);
    Page.show();
  }
  void Show(TView Shown) {
    View = Shown;
    for (int view = vResults; view <= vQuickList; ++view)
      Lists[view]->setVisible(view == Shown);
    const QString show = QStringLiteral("Show performance of selected QVZ");
    PreDefined->setText(Shown == vSearch ? show : QStringLiteral("Search for QVZ"));
    QuickSelect->setText(Shown == vQuickList ? show : QStringLiteral("Quick select"));
    QApplication::processEvents();
  }
  QWidget Page;
  QToolButton* Fold = nullptr;
  QPushButton* QuickSelect = nullptr;
  QPushButton* PreDefined = nullptr;
  QLabel* Lists[3] = {};
  TView View = vResults;
  int Clicks = 0;
};

// The station list the user looked at is no part of the project: a page holding no station opens
// at the list its line offers first. The list left is brought up again before the reopened page
// is read, even from folded criteria, and what it shows is still compared; a page showing a
// station where the user left a list, or the other way round, still differs.
TEST(AValveStationPage, IsReadWithTheListLeftBroughtUpAgainAndAStationInItsPlaceStillDiffers) {
  using V = TStationPage::TView;
  const struct {
    V Saved;
    V Reopened;
    bool Folded;
    int Clicks;
    bool Same;
    const char* Why;
  } cases[] = {
      {V::vSearch, V::vQuickList, false, 1, true, "left at the search, reopened at the quick list"},
      {V::vQuickList, V::vSearch, false, 1, true, "left at the quick list, reopened at the search"},
      {V::vSearch, V::vQuickList, true, 1, true, "its button in criteria folded"},
      {V::vSearch, V::vSearch, false, 0, true, "reopened at the list left: nothing pressed"},
      {V::vSearch, V::vResults, false, 0, false, "a station shown where the user left the search"},
      {V::vResults, V::vQuickList, false, 0, false, "the quick list shown where the user left a station"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TStationPage saved;
    TStationPage reopened;
    saved.Show(c.Saved);
    reopened.Show(c.Reopened);
    reopened.Fold->setChecked(c.Folded);
    const QStringList savedTexts = ProjectTexts(saved.Page);

    ChoosePagesAgain(reopened.Page, ChosenPages(saved.Page));
    QApplication::processEvents();
    EXPECT_EQ(reopened.Clicks, c.Clicks);
    EXPECT_EQ(reopened.Fold->isChecked(), c.Folded) << "the fold is put back";
    EXPECT_EQ(ProjectTexts(reopened.Page) == savedTexts, c.Same)
        << ProjectTexts(reopened.Page).join(QStringLiteral(" | ")).toStdString();
    if (c.Same) {
      reopened.Lists[reopened.View]->setText(QStringLiteral("QVZ 25-6-1 | 0.31 bar"));
      EXPECT_NE(ProjectTexts(reopened.Page), savedTexts) << "what the list shows changed";
    }
  }
}

} // namespace
} // namespace fp::journey
