// The valve-station quick list over the sample catalogue: which stations a connection standard
// lists, that rating them leaves the page's line as it was, the balloon and colour rules, and the
// batch export's bisection, file text and file names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "equations/CBasicValve.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/line/UQVZResultsGrid.h"
#include "ui/station/QVZStationListsSupport.h"
#include "ui/station/UNewQVZPresenter.h"
#include "ui/station/UQVZQuickSelection.h"

namespace fp::test {
namespace {

// ---- rules without a catalogue ----

TEST(QVZQuickSelectionRules, EachStandardAdmitsItsConnectionLettersOnly) {
  using C = TQVZConnectionType;
  using S = TQVZConnectionStandard;
  // Admitted holds the full answer for a standard, not a sample: the inner loop tries seven
  // letters, and one missing from the set is asserted as refused. F, Z and X are in no set, so
  // each of these standards must turn them down.
  struct TCase {
    S Standard;
    std::set<C> Admitted;
  } cases[] = {{S::csDINENButtWeld, {C::ctD}},
               {S::csStainlessDINENButtWeld, {C::ctK}},
               // ANSI lists socket and butt weld alike; pipe thread and soldered stations never.
               {S::csAnsiSocketWeld, {C::ctA, C::ctS}}};
  for (const TCase& c : cases)
    for (C type : {C::ctD, C::ctA, C::ctS, C::ctK, C::ctF, C::ctZ, C::ctX}) {
      SCOPED_TRACE(static_cast<int>(type));
      EXPECT_EQ(QVZStandardAdmits(c.Standard, type), c.Admitted.count(type) > 0);
    }
}

TEST(QVZQuickSelectionRules, BalloonShowsFiveWarningsAndDotsForMore) {
  // Lines counts the dots line too: six warnings give W1 to W5 plus "...", which is six lines, and
  // a seventh warning adds none. Five still fit without dots.
  struct TCase {
    int Warnings;
    int Lines;
    bool Dots;
  } cases[] = {{0, 0, false}, {1, 1, false}, {5, 5, false}, {6, 6, true}, {7, 6, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Warnings);
    std::vector<std::string> warnings;
    for (int i = 1; i <= c.Warnings; ++i)
      warnings.push_back("W" + std::to_string(i));
    const std::string text = QVZWarningBalloonText(warnings);
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline yields nothing for an empty text, so no warnings count as zero lines, and a newline
    // at the very end would not add an empty one.
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    // Fatal on purpose: front() and lines[4] below index into the vector and need the count to be
    // right.
    ASSERT_EQ(static_cast<int>(lines.size()), c.Lines) << text;
    if (c.Lines > 0) {
      EXPECT_EQ(lines.front(), "W1");
    }
    EXPECT_EQ(!lines.empty() && lines.back() == "...", c.Dots);
    if (c.Dots) {
      EXPECT_EQ(lines[4], "W5");
    }
  }
}

TEST(QVZQuickSelectionRules, ApplicationGroupsAlternateBetweenTheTwoGreens) {
  const TCellColor L = QVZAppGroupLight;
  const TCellColor D = QVZAppGroupDark;
  // Colours go by change of number, not by the number itself. In the last case 2, 4, 9 and 12 form
  // four groups, so light, dark, light, dark, with the second 4 keeping the colour of the first.
  struct TCase {
    std::vector<int> Numbers;
    std::vector<TCellColor> Colors;
  } cases[] = {{{}, {}},
               {{4, 4, 4}, {D, D, D}},               // one group: all dark
               {{4, 4, 5}, {L, L, D}},               // the first group is light
               {{2, 4, 4, 9, 12}, {L, D, D, L, D}}}; // every change switches
  for (const TCase& c : cases)
    EXPECT_EQ(QVZAppGroupColors(c.Numbers), c.Colors);
}

// A station whose warnings begin at Threshold (W): the bisection sees a warning with the tried
// capacity as its value.
class TThresholdProbe final : public IQVZCapacityProbe {
public:
  explicit TThresholdProbe(double Threshold) : FThreshold(Threshold) {}
  // Stores the capacity that the next CollectWarnings judges, so the two must be called in this
  // order for each try.
  void Calculate(double Qe) override {
    FQe = Qe;
    Tried.push_back(Qe);
  }
  // The threshold itself already warns, since just smaller capacities return false. The entry is
  // appended without clearing the vector, so a caller that reuses one across tries would gather
  // several entries. Value carries the tried capacity, which lets the test tell which try a kept
  // warning came from.
  bool CollectWarnings(std::vector<TWarnErrorValue>& Warnings) override {
    if (FQe < FThreshold)
      return false;
    Warnings.push_back({7, FQe, FThreshold});
    return true;
  }
  // Every calculated capacity in call order, including the closing calculation that sets the
  // answer.
  std::vector<double> Tried;

private:
  double FThreshold;
  double FQe = 0.0;
};

TEST(QVZBatchExport, BisectionFindsTheLargestCapacityWithoutWarnings) {
  // Thresholds are in W, so 123456.0 stands for 123.456 kW. The first lies below the searched
  // range, the last above it, and the two between make the search close in from both sides.
  struct TCase {
    double Threshold;
    const char* Why;
  } cases[] = {{0.0, "warned already at the lowest capacity"},
               {123456.0, "warnings from 123.456 kW"},
               {2.5e6, "warnings from 2.5 MW"},
               {1e9, "never warned"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TThresholdProbe probe(c.Threshold);
    const TQVZMaxCapacity found = FindQVZMaxCapacity(probe);
    if (c.Threshold <= QVZBatchLowestQe) {
      // With a threshold of 0 even the lowest capacity warns, yet it is still the answer. A result
      // equal to the lower limit therefore does not mean that the station is free of warnings;
      // found.Warnings tells.
      EXPECT_EQ(found.Qe, QVZBatchLowestQe);
    } else if (c.Threshold >= QVZBatchHighestQe) {
      // The search approaches the upper limit by halving and need not land on it, so the answer
      // may fall short by less than two resolutions.
      EXPECT_GT(found.Qe, QVZBatchHighestQe - 2 * QVZBatchQeResolution);
      EXPECT_TRUE(found.Warnings.empty());
    } else {
      // Strictly below, because the probe warns at the threshold itself. Together with the next
      // check this pins the answer to a band two resolutions wide just under it.
      EXPECT_LT(found.Qe, c.Threshold);
      EXPECT_GT(found.Qe, c.Threshold - 2 * QVZBatchQeResolution);
    }
    // The probe is left at the answer.
    EXPECT_EQ(probe.Tried.back(), found.Qe);
    // The warnings kept are those of the smallest capacity that had any (the last calculation
    // only sets the answer; it is not one of the tries).
    double smallestWarned = 0.0;
    // Writing i + 1 < size leaves out the last calculation without subtracting from an unsigned
    // size, which would wrap round on an empty list. A smallestWarned of 0.0 means none found yet,
    // which works because the tried capacities are above zero.
    for (std::size_t i = 0; i + 1 < probe.Tried.size(); ++i)
      if (const double qe = probe.Tried[i]; qe >= c.Threshold && (smallestWarned == 0.0 || qe < smallestWarned))
        smallestWarned = qe;
    if (smallestWarned > 0.0) {
      // Exactly one entry: the probe adds one per warned try, so a second would mean that warnings
      // of an earlier, larger capacity had been kept as well.
      ASSERT_EQ(found.Warnings.size(), 1u);
      EXPECT_EQ(found.Warnings[0].Value, smallestWarned);
    }
    // The search has to end by reaching its resolution, not by running into the step limit.
    EXPECT_LT(found.Steps, QVZBatchMaxSteps);
  }
}

TEST(QVZBatchExport, FileTextHasTheHeaderOneLinePerRowAndCrLf) {
  // Separators unlike those of C++ show that the numbers follow the settings passed in: 1.234 must
  // come out as 1,23. The thousands point must not appear, as 2345678 W is written as 2346.
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  // A station warned already at 10 kW: the bisection answers the lowest capacity.
  TThresholdProbe warned(0.0);
  const TQVZMaxCapacity found = FindQVZMaxCapacity(warned);
  // A row holds the temperature, the velocity, the capacity in W and the warnings. The second row
  // has two warnings and the first has one, so the header needs two code and text pairs while the
  // first line simply ends after its own pair.
  std::vector<TQVZBatchRow> rows{{-40.0, 1.234, found.Qe, found.Warnings},
                                 {-38.0, 12.5, 2345678.0, {{13, 30.0, 25.0}, {7, 1.0, 2.0}}}};
  // The warning text comes from a callback, so the expected file depends on the code alone: 13
  // becomes "text 13".
  const std::string text = QVZBatchCsv("QVZ 20-4-9", rows, comma, [](const TWarnErrorValue& W) {
    return "text " + std::to_string(W.Code);
  });
  // The literal is split after \xB0 because a hex escape takes every hex digit that follows, and
  // the C of the unit would be read as part of it. The two bytes are the degree sign in UTF-8.
  EXPECT_EQ(text, "TypeString;\"Te [\xC2\xB0" "C]\";\"Velocity [m/s]\";\"Qe [kW]\";WarningCode_1;WarningText_1;"
                  "WarningCode_2;WarningText_2\r\n"
                  "QVZ 20-4-9;-40;1,23;10;7;text 7\r\n"
                  "QVZ 20-4-9;-38;12,50;2346;13;text 13;7;text 7\r\n");
}

TEST(QVZBatchExport, TypeStringsBecomeFileNamesInsideTheChosenFolder) {
  const std::filesystem::path folder = std::filesystem::path("out") / "quick";
  // Slash, backslash and line break each become one underscore, and so does a pair of dots. "../x"
  // thus gives two underscores before the x, and two such steps with backslashes give four. Single
  // spaces and hyphens stay.
  struct TCase {
    const char* TypeString;
    const char* Name;
  } cases[] = {{"QVZ 20-4-9", "QVZ 20-4-9_R717_Liquid line.csv"},
               {"QVZ 20/4-9", "QVZ 20_4-9_R717_Liquid line.csv"},
               {"..\\..\\evil", "____evil_R717_Liquid line.csv"},
               {"../x", "__x_R717_Liquid line.csv"},
               {"a\nb", "a_b_R717_Liquid line.csv"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.TypeString);
    const std::filesystem::path file = QVZBatchFileName(folder.string(), c.TypeString, "R717", "Liquid line");
    // The parent must be the chosen folder itself, so no separator from the type string may
    // survive as a path step. The name check below also covers the backslash, which is an ordinary
    // character in paths on some platforms.
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_EQ(file.filename().string(), c.Name);
  }
}

// ---- over the sample catalogue ----

class TQVZQuickSelectionTest : public TWithSampleStations {
protected:
  // A failed ASSERT in the base SetUp leaves just that function, so the failure is checked here
  // before anything is built on the sample data. The grid comes first because the presenter is
  // constructed on it, and the quick list gets the page as its rating.
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    Grid = std::make_unique<TQVZResultsGrid>(Columns);
    Page = std::make_unique<TNewQVZPresenter>(*Grid);
    Quick.SetRating(Page.get());
  }
  // Reverse order of SetUp: the page refers to the grid and goes first. Resetting is harmless when
  // SetUp stopped early and both pointers are still null.
  void TearDown() override {
    Page.reset();
    Grid.reset();
    TWithSampleStations::TearDown();
  }

  // An ammonia line of LineType bound to the page.
  TACSelectionLine& PageLine(TLineType LineType) {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stPump);
    line->AssignOpCond(LineType, conditions);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns a reference.
    EXPECT_TRUE(line->SystemCalculate());
    // Lines takes ownership, and the object stays at its address when the line is moved in. The
    // page's pointer and the returned reference therefore point to the same line, which a test may
    // go on changing.
    Lines.push_back(std::move(line));
    Page->SetSelectionLine(Lines.back().get());
    return *Lines.back();
  }

  // A set drops repeats, so comparing it with the expected letters checks which letters occur, not
  // how many stations carry them.
  std::set<char> ListedLetters() const {
    std::set<char> letters;
    for (const TQVZQuickRow& row : Quick.Rows())
      letters.insert(QVZConnectionTypeToChar(row.Station->TypeCode().ConnectionType()));
    return letters;
  }

  TScriptedUser User;
  std::unique_ptr<TQVZResultsGrid> Grid;
  std::unique_ptr<TNewQVZPresenter> Page;
  TQVZQuickSelectionPresenter Quick;
};

TEST_F(TQVZQuickSelectionTest, StainlessListsOnlyKStationsAndAnsiListsAAndS) {
  TACSelectionLine& line = PageLine(TLineType::ltLiquidFeedLine);
  struct TCase {
    TQVZConnectionStandard Standard;
    std::set<char> Letters;
  } cases[] = {{TQVZConnectionStandard::csDINENButtWeld, {'D'}},
               {TQVZConnectionStandard::csStainlessDINENButtWeld, {'K'}},
               {TQVZConnectionStandard::csAnsiSocketWeld, {'A', 'S'}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Standard));
    Quick.SetStandard(c.Standard);
    // SetStandard comes first, then UpdateSelection fills the rows for the line; the tests read
    // Rows() after this pair of calls.
    Quick.UpdateSelection(&line);
    EXPECT_EQ(ListedLetters(), c.Letters);
  }
  // The feed line's list holds six-module stations: 14 columns.
  EXPECT_EQ(Quick.ColumnCount(), 14);
  EXPECT_EQ(Quick.Headers().size(), 14u);
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TQVZQuickSelectionTest, RowsAreOrderedByApplicationAndKvAndCarryResultsAndWarnings) {
  TACSelectionLine& line = PageLine(TLineType::ltLiquidLine);
  Quick.SetStandard(TQVZConnectionStandard::csDINENButtWeld);
  Quick.UpdateSelection(&line);
  // The order check compares neighbours and would pass without looking at anything if fewer than
  // two rows were listed.
  ASSERT_GE(Quick.Rows().size(), 2u);
  EXPECT_TRUE(Quick.ExpansionLine());
  for (std::size_t i = 1; i < Quick.Rows().size(); ++i) {
    const TQVZQuickRow& a = Quick.Rows()[i - 1];
    const TQVZQuickRow& b = Quick.Rows()[i];
    // Kv decides only within one application number, and equal Kv values are allowed in either
    // order.
    EXPECT_TRUE(a.AppNumber < b.AppNumber || (a.AppNumber == b.AppNumber && a.Kv <= b.Kv))
        << a.TypeCode << " before " << b.TypeCode;
  }
  for (int r = 0; r < static_cast<int>(Quick.Rows().size()); ++r) {
    const TQVZQuickRow& row = Quick.Rows()[static_cast<std::size_t>(r)];
    SCOPED_TRACE(row.TypeCode);
    EXPECT_EQ(Quick.PreDefSelected(r), row.Station);
    // Columns are counted from the right end: with 14 columns the type code is in column 8, the
    // application number in 9 and the load in 12.
    const int typeColumn = Quick.ColumnCount() - 6;
    EXPECT_EQ(Quick.CellText(r, typeColumn), row.TypeCode);
    EXPECT_EQ(Quick.CellText(r, typeColumn + 1), std::to_string(ApplicationCodeToNumber(row.Station->TypeCode().ApplicationCode())));
    // Holds in both directions: a row with warnings must have a balloon and a row without must
    // not.
    EXPECT_EQ(Quick.Balloon(r).empty(), !row.HasWarnings());
    for (const std::string& warning : row.Warnings)
      EXPECT_NE(warning.find(" warning: "), std::string::npos) << warning;
    // The load of the expanding module, in percent with one decimal.
    if (row.HasResult) {
      EXPECT_GT(row.Result, 0.0);
      EXPECT_EQ(Quick.CellText(r, Quick.ColumnCount() - 2), FloatToStrFixed(row.Result, 1));
    }
  }
}

TEST_F(TQVZQuickSelectionTest, RefreshLeavesThePageLineItsOpeningsAndItsModuleButtonsAsTheyWere) {
  TACSelectionLine& line = PageLine(TLineType::ltLiquidLine);
  ASSERT_TRUE(Page->LoadTypeCode(SixModuleStation, nullptr, true));
  // An opening set by hand on the motor valve.
  auto* motor = dynamic_cast<TBasicValve*>(line.Selected(5));
  ASSERT_NE(motor, nullptr);
  motor->SetOpeningDegree(0.35);
  // Brings the pressure drop and temperature figures in step with the opening of 0.35 before the
  // first snapshot. Otherwise a later recalculation could shift them and look like a change made
  // by the refresh.
  line.ReCalculate(true);

  // Holds copied values instead of pointers into the line, so the first snapshot cannot change
  // along with the line it was taken from.
  struct TSnapshot {
    std::vector<std::string> Products;
    std::vector<double> Openings;
    std::vector<int> Warnings;
    std::vector<TModuleCode> Buttons;
    double DP = 0.0;
    double DTsat = 0.0;
    std::string TypeCode;
  };
  auto snapshot = [&] {
    TSnapshot s;
    for (int i = 0; i < line.Count(); ++i) {
      s.Products.push_back(line.Selected(i)->ProductID());
      const auto* valve = dynamic_cast<const TBasicValve*>(line.Selected(i));
      // An item that is no valve gets -1.0 so that the entries stay aligned with the line's
      // positions.
      s.Openings.push_back(valve != nullptr ? valve->OpeningDegree() : -1.0);
      s.Warnings.push_back(line.Selected(i)->WarnValue().Count());
    }
    // Module buttons are numbered from 1 to 6, unlike the line's items, which start at 0. A
    // position without a selected module is recorded as mcXX.
    for (int i = 1; i <= 6; ++i)
      s.Buttons.push_back(Grid->SelectedModule(i) != nullptr ? Grid->SelectedModule(i)->ModuleCode() : TModuleCode::mcXX);
    s.DP = line.Line().DP_line();
    s.DTsat = line.Line().DTsat_line();
    s.TypeCode = line.QVZTypeCode;
    return s;
  };
  const TSnapshot before = snapshot();
  for (TQVZConnectionStandard standard : {TQVZConnectionStandard::csDINENButtWeld,
                                          TQVZConnectionStandard::csStainlessDINENButtWeld,
                                          TQVZConnectionStandard::csAnsiSocketWeld}) {
    Quick.SetStandard(standard);
    Quick.UpdateSelection(&line);
  }
  // Guards against an empty list, for which leaving the line untouched would prove nothing. It
  // looks at the rows of the last standard in the loop.
  ASSERT_FALSE(Quick.Rows().empty());
  const TSnapshot after = snapshot();
  EXPECT_EQ(after.Products, before.Products);
  EXPECT_EQ(after.Openings, before.Openings);
  EXPECT_EQ(after.Warnings, before.Warnings);
  EXPECT_EQ(after.Buttons, before.Buttons);
  // Compared exactly, without tolerance: the figures must be the same numbers as before, not
  // merely close.
  EXPECT_EQ(after.DP, before.DP);
  EXPECT_EQ(after.DTsat, before.DTsat);
  EXPECT_EQ(after.TypeCode, before.TypeCode);
}

TEST_F(TQVZQuickSelectionTest, ModuleOfAProductTheSessionHidesDropsItsStation) {
  TACSelectionLine& line = PageLine(TLineType::ltLiquidLine);
  Quick.SetStandard(TQVZConnectionStandard::csDINENButtWeld);
  Quick.UpdateSelection(&line);
  const std::size_t all = Quick.Rows().size();
  ASSERT_GT(all, 0u);
  // Hide the module of the first listed station's first position.
  const TTypeCode& code = Quick.Rows()[0].Station->TypeCode();
  const TQVZDBModuleList& modules = QVZCatalogue().QVZModules();
  // The lookup takes the module code together with the house name and gives a negative index when
  // there is no match. Module positions in a type code count from 1.
  const int index = modules.IndexOfModuleCodeInHouse(code.GetModuleCode(1), code.HouseName());
  ASSERT_GE(index, 0);
  TACComponent* product = modules.Items(index)->ModuleComponent();
  ASSERT_NE(product, nullptr);
  const std::string hidden = product->InfoCode().InfoCodeStr();
  // Takes effect on the list at the next UpdateSelection. The first listed station uses this
  // product, so at least that one has to go.
  Fake.HiddenInfoCode = hidden;
  Quick.UpdateSelection(&line);
  EXPECT_LT(Quick.Rows().size(), all);
  for (const TQVZQuickRow& row : Quick.Rows())
    for (int i = 1; i <= row.Station->TypeCode().NumModules(); ++i) {
      const int m = modules.IndexOfModuleCodeInHouse(row.Station->TypeCode().GetModuleCode(i),
                                                     row.Station->TypeCode().HouseName());
      // Positions without a catalogue module or without a component have no info code to compare
      // and are passed over.
      if (m >= 0 && modules.Items(m)->ModuleComponent() != nullptr) {
        EXPECT_NE(modules.Items(m)->ModuleComponent()->InfoCode().InfoCodeStr(), hidden) << row.TypeCode;
      }
    }
}

// The sample catalogue lists no station for hot-gas bypass lines.
TEST_F(TQVZQuickSelectionTest, LineWithoutQuickStationsListsNothing) {
  TACSelectionLine& line = PageLine(TLineType::ltHotgasBypassLine);
  EXPECT_FALSE(TQVZQuickSelectionPresenter::HasQuickSelection(&line));
  Quick.UpdateSelection(&line);
  EXPECT_TRUE(Quick.Rows().empty());
  // Asking for a row of an empty list gives null, so callers have to check the result.
  EXPECT_EQ(Quick.PreDefSelected(0), nullptr);
}

// A rating that builds nothing: the batch's files without a station's physics.
class TNoRating final : public IQVZCandidateRating {
public:
  // Both overloads answer -1 and leave the line they are given alone, so the exports below run
  // through all their steps without a calculated station.
  int CalculateTypeCode(const TTypeCode&) override { return -1; }
  int CalculateTypeCode(const TTypeCode&, TACSelectionLine&) override { return -1; }
};

TEST_F(TQVZQuickSelectionTest, OneTypeStringInTwoLetterCasesGivesOneFile) {
  TOwnQVZCatalogue own(GetPerformanceDB());
  // Q-1 and Q-2 differ just in letter case and would share one file where the file system ignores
  // case; the first one added is kept. Q-3 differs by its slash, which turns into an underscore in
  // the file name and so keeps it apart.
  own.AddStation(FourModuleStation, "QVZ 20-4-9", "Q-1", {TLineType::ltLiquidLine});
  own.AddStation(FourModuleStation, "qvz 20-4-9", "Q-2", {TLineType::ltLiquidLine});
  own.AddStation(FourModuleStation, "QVZ 20/4-9", "Q-3", {TLineType::ltLiquidLine});
  std::vector<const TQVZDBPredefined*> stations;
  {
    // The own catalogue is in force only within these braces. The station pointers stay usable
    // afterwards because own itself lives until the end of the test.
    TScopedQVZCatalogue scoped(own);
    stations = QVZBatchStations(TLineType::ltLiquidLine);
  }
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0]->CodeNumber(), "Q-1");
  EXPECT_EQ(stations[1]->CodeNumber(), "Q-3");

  const TempDir folder;
  TACSelectionLine& line = PageLine(TLineType::ltLiquidLine);
  TNoRating rating;
  for (const TQVZDBPredefined* station : stations)
    ExportQVZQuickSelectionCsv(line, rating, *station, TLineType::ltLiquidLine, folder.Path().string());
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    files.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no particular order, so they are sorted before the
  // comparison.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"QVZ 20-4-9_R717_Liquid line.csv", "QVZ 20_4-9_R717_Liquid line.csv"}));
}

TEST_F(TQVZQuickSelectionTest, BatchRunWritesAFilePerRefrigerantOnACopyOfTheSelection) {
  TOwnQVZCatalogue own(GetPerformanceDB());
  own.AddStation(FourModuleStation, "QVZ 20-4-9", "Q-1", {TLineType::ltLiquidLine});
  TACSelectionLine& line = PageLine(TLineType::ltLiquidFeedLine);
  // The export rates in a pumped plant; the page's plant is one of direct expansion.
  line.OperatingConditions().SystemType = TSystemType::stDry;
  line.SystemCalculate();
  ASSERT_TRUE(Page->LoadTypeCode(FourModuleStation, nullptr, true));
  const int items = line.Count();
  const TempDir folder;
  TNoRating rating;
  std::vector<std::string> steps;
  TQVZBatchProgress progress;
  // Collects each progress text in order: one per refrigerant, then the closing "DONE".
  progress.Step = [&](const std::string& Text) { steps.push_back(Text); };
  std::vector<std::string> files;
  {
    TScopedQVZCatalogue scoped(own);
    files = RunQVZBatchExport(line, rating, folder.Path().string(), progress);
  }
  std::vector<std::string> expected = QVZBatchRefrigerants();
  // One station listed for one line type, so the number of files equals the number of
  // refrigerants.
  EXPECT_EQ(files.size(), expected.size());
  for (const std::string& refrigerant : expected)
    EXPECT_TRUE(std::filesystem::exists(folder / ("QVZ 20-4-9_" + refrigerant + "_Liquid line.csv"))) << refrigerant;
  expected.push_back("DONE");
  EXPECT_EQ(steps, expected);
  // The selection keeps its line type, conditions and station.
  EXPECT_EQ(line.Line().LineType(), TLineType::ltLiquidFeedLine);
  EXPECT_EQ(line.OperatingConditions().Refrigerant(), "R717");
  EXPECT_EQ(line.OperatingConditions().SystemType, TSystemType::stDry);
  // Tc is in kelvin, hence the offset added to the 35 degrees Celsius.
  EXPECT_EQ(line.OperatingConditions().CondOpCond().Tc(), CelsiusZero + 35.0);
  EXPECT_EQ(line.Count(), items);
}

TEST_F(TQVZQuickSelectionTest, BatchFileOfARatedStationHas26RowsFromMinus40To10) {
  TACSelectionLine& line = PageLine(TLineType::ltLiquidLine);
  const TQVZDBPredefinedList& predefined = QVZCatalogue().QVZPredefined();
  const int index = predefined.IndexOfCodeNum("QP-20410");
  ASSERT_GE(index, 0);
  const TempDir folder;
  // The export gets a copy while the page's line stays empty, so a rating that wrote to the page's
  // line instead would leave items in it and fail the count at the end.
  std::unique_ptr<TFrostplannerSelection> copy = line.CreateCopy();
  auto& copyLine = dynamic_cast<TACSelectionLine&>(*copy);
  const std::string file =
      ExportQVZQuickSelectionCsv(copyLine, *Page, *predefined.Items(index), TLineType::ltLiquidLine, folder.Path().string());
  const std::string text = ReadFileBytes(file);
  std::vector<std::string> lines;
  // Only text closed by CR LF becomes a line, so a last row without its line end would be missing
  // from the count.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  // One header and 26 rows: from -40 to 10 in steps of 2 makes 50 / 2 + 1 = 26.
  ASSERT_EQ(lines.size(), 27u);
  // rfind with position 0 can match only at the start, which makes this a test for the beginning
  // of the line.
  EXPECT_EQ(lines[1].rfind("QVZ 20-4-9;-40;", 0), 0u) << lines[1];
  EXPECT_EQ(lines[26].rfind("QVZ 20-4-9;10;", 0), 0u) << lines[26];
  // Capacities within the bisection's range, in kW.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream row(lines[i]);
    // Field 3 is the capacity, after type string, temperature and velocity. Splitting at every
    // semicolon is enough here because warning texts come later in the row.
    for (std::string field; std::getline(row, field, ';');)
      fields.push_back(field);
    ASSERT_GE(fields.size(), 4u) << lines[i];
    const double qe = StrToFloat(fields[3]);
    EXPECT_GE(qe, 10.0);
    EXPECT_LE(qe, 10000.0);
  }
  // The page's own line was not touched.
  EXPECT_EQ(line.Count(), 0);
  EXPECT_EQ(line.OperatingConditions().Refrigerant(), "R717");
}

} // namespace
} // namespace fp::test
