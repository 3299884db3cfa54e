#include "ui/foundation/FReport.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QChildEvent>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ReportScreenTestSupport.h"
#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "common/WorkbookReader.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerProject.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UReportRenderer.h"

namespace fp {
namespace {

using test::CommandOutput;
using test::Quoted;
using test::TempDir;
using test::TTemporaryFolder;

std::vector<std::string> Names(int Count) {
  std::vector<std::string> names;
  for (int i = 1; i <= Count; ++i)
    names.push_back("Suction line " + std::to_string(i));
  return names;
}

// The files below Folder but Kept, by name.
std::vector<std::string> FilesLeft(const std::filesystem::path& Folder, const std::vector<std::filesystem::path>& Kept) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder))
    if (std::find(Kept.begin(), Kept.end(), entry.path()) == Kept.end())
      left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  return left;
}

class ReportScreen : public ::testing::Test {
protected:
  ReportScreen() {
    Report.SetMainPageControl(&Pages);
    Report.resize(1100, 760);
    Report.SessionFacts = [] { return TReportSessionFacts{"2.0.0", "1.4", "Industrial", "7 December 2026"}; };
    Report.GetSaveFileName = [this](const QString&, const QString&, const QString&) { return SaveAs; };
    Report.OpenExportedFile = [this](const QString& FileName) { Opened.push_back(FileName.toStdString()); };
    Report.PrintPrepared = [this](const TPreparedReport& Printed) {
      PrintedPages.push_back(Printed.Pages.size());
      LastPrinted = Texts(Printed);
    };
    Report.SetProjectInfo("Cold store Nordhafen", "Hall 2", "A. Planner");
  }

  std::vector<test::TRecordingFrame*> Fill(int Count, double Price = 0.0) {
    return test::FillMainPageControl(Pages, Names(Count), Price);
  }
  // A clock that moves a second a reading: every piece of the build ends its slice.
  void EndEverySlice() {
    Report.SliceClock = [this] { return Now += std::chrono::seconds(1); };
    Report.SliceLength = std::chrono::milliseconds(40);
  }
  // Texts of every page of a report, in order.
  static std::vector<std::string> Texts(const TPreparedReport& Prepared) {
    std::vector<std::string> texts;
    for (const TPreparedPage& page : Prepared.Pages)
      for (const auto& object : page.Objects)
        if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
          texts.push_back(memo->Text);
    return texts;
  }
  // Texts of the report shown in the preview.
  std::vector<std::string> PrintedTexts() const { return Texts(Report.Prepared()); }
  static bool Contains(const std::vector<std::string>& Texts, const std::string& Text) {
    return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
  }

  QTabWidget Pages;
  TFrameReport Report;
  QString SaveAs;
  std::vector<std::string> Opened;
  std::vector<std::size_t> PrintedPages;
  std::vector<std::string> LastPrinted;
  TempDir Dir;
  std::chrono::steady_clock::time_point Now;
};

// The printed date is written as the reader of the shown language writes it: names, order and
// punctuation of one language ("13. Dezember", never "13 Dezember").
TEST(ReportDate, WrittenAsTheShownLanguageWritesIt) {
  const QDate date(2026, 12, 13);
  struct TCase {
    const char* Language;
    const char* Expected;
  };
  for (const TCase& c : {TCase{"de_DE", "Sonntag, 13. Dezember 2026"}, TCase{"de", "Sonntag, 13. Dezember 2026"},
                         TCase{"fr_FR", "dimanche 13 décembre 2026"}}) {
    const std::string previous = SetTranslationLanguage(c.Language);
    const std::string text = ReportDateText(date);
    SetTranslationLanguage(previous);
    EXPECT_EQ(text, c.Expected) << c.Language;
  }
  // The program's own English: English names, whatever the user's locale.
  const QLocale previousLocale;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::string english = ReportDateText(date);
  QLocale::setDefault(previousLocale);
  EXPECT_NE(english.find("December"), std::string::npos) << english;
  EXPECT_NE(english.find("Sunday"), std::string::npos) << english;
}

// The report and the bill print the day their clock gives, not the computer's: two reports made
// on either side of midnight can be told to print the same day. Two days one after the other, so
// that at most one of them is the computer's.
TEST_F(ReportScreen, PrintsTheDayItIsGivenWhateverTheClockSays) {
  Fill(1);
  Report.SetupTabSheets();
  Report.SessionFacts = nullptr;
  const auto billTexts = [this] {
    std::vector<std::string> texts;
    const TGridCellTable& cells = Report.BomGrid().Cells;
    for (int row = 0; row < cells.RowCount(); ++row)
      for (int col = 0; col < cells.ColCount(); ++col)
        texts.push_back(cells.Text(col, row));
    return texts;
  };
  const QDate days[] = {QDate(2026, 12, 16), QDate(2026, 12, 17)};
  for (int i = 0; i < 2; ++i) {
    Report.Today = [day = days[i]] { return day; };
    const std::string printed = ReportDateText(days[i]);
    const std::string otherDay = ReportDateText(days[1 - i]);
    Report.SetDetailed(false);
    Report.UpdateReport(true);
    EXPECT_TRUE(Contains(PrintedTexts(), printed)) << printed;
    EXPECT_FALSE(Contains(PrintedTexts(), otherDay)) << otherDay;
    Report.SetBom(true);
    Report.UpdateReport(true);
    EXPECT_TRUE(Contains(billTexts(), printed)) << printed;
    EXPECT_FALSE(Contains(billTexts(), otherDay)) << otherDay;
  }
}

TEST_F(ReportScreen, ElevenIncludedSelectionsAskFirstTenDoNot) {
  const auto frames = Fill(11);
  Report.SetupTabSheets();
  {
    test::TScriptedUser user;
    user->Answers.push_back(false);
    Report.UpdateClicked();
    ASSERT_EQ(user->Messages.size(), 1u) << "eleven: the question first";
    EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkWarning);
    for (const test::TRecordingFrame* frame : frames)
      EXPECT_TRUE(frame->Flags.empty()) << "No builds nothing";
  }
  // One selection left out: ten remain, built at once.
  Report.VSTPreview()->topLevelItem(10)->setCheckState(0, Qt::Unchecked);
  test::TScriptedUser user;
  Report.UpdateClicked();
  EXPECT_TRUE(user->Messages.empty()) << "ten: no question";
  EXPECT_FALSE(Report.ReportLock());
  const std::vector<std::string> texts = PrintedTexts();
  EXPECT_TRUE(Contains(texts, "Suction line 10"));
  EXPECT_FALSE(Contains(texts, "Suction line 11"));
}

TEST_F(ReportScreen, TheTreeShowsTheItemsAndAnUncheckedRootContributesNothing) {
  const auto frames = Fill(3);
  Report.SetupTabSheets();
  QTreeWidget* tree = Report.VSTPreview();
  ASSERT_EQ(tree->topLevelItemCount(), 3) << "the new-selection tab has no node";
  QTreeWidgetItem* second = tree->topLevelItem(1);
  EXPECT_EQ(second->text(0), "Suction line 2");
  ASSERT_EQ(second->childCount(), 3);
  EXPECT_EQ(second->child(1)->text(0), "Candidates");
  EXPECT_EQ(second->checkState(0), Qt::Checked);

  // One item off: the root shows the third state.
  tree->topLevelItem(0)->child(2)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(frames[0]->OwnSelection().ReportItems().Items(2).ReportItemIncluded);
  EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);

  // The user unchecks the second selection: its items go off, and none can come back alone.
  second->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(frames[1]->OwnSelection().ReportItems().Included);
  EXPECT_EQ(second->child(0)->checkState(0), Qt::Unchecked);
  second->child(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(second->child(0)->checkState(0), Qt::Unchecked) << "refused while the selection is left out";
  EXPECT_FALSE(frames[1]->OwnSelection().ReportItems().Items(0).ReportItemIncluded);

  Report.UpdateReport(true);
  EXPECT_TRUE(frames[1]->Flags.empty()) << "an unchecked root contributes nothing";
  EXPECT_EQ(frames[0]->Flags.at(0), (std::vector<bool>{true, true, false}));
  const std::vector<std::string> texts = PrintedTexts();
  EXPECT_TRUE(Contains(texts, "Project information"));
  EXPECT_TRUE(Contains(texts, "Cold store Nordhafen"));
  EXPECT_TRUE(Contains(texts, "2.0.0. Database: 1.4"));
  EXPECT_TRUE(Contains(texts, "Industrial"));
  EXPECT_TRUE(Contains(texts, "Frostplanner2")) << "the page header";
  EXPECT_FALSE(Contains(texts, "Suction line 2"));
  EXPECT_FALSE(Contains(texts, "Suction line 1: Pictures"));

  // Re-checking the root leaves its items off; "Select All" brings everything back.
  second->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(frames[1]->OwnSelection().ReportItems().Included);
  EXPECT_EQ(second->child(0)->checkState(0), Qt::Unchecked);
  Report.SelectAll();
  EXPECT_EQ(second->checkState(0), Qt::Checked);
  Report.DeselectAll();
  EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

// A selection recalculated while the report is shown makes its report items anew, and a tab closed
// takes its list along: the item list follows at once, no tick lands on an item gone, a click on
// the list shown before lands on the item of its caption, and the ticks the selections carry stay.
TEST_F(ReportScreen, TheItemListFollowsSelectionsThatMakeTheirItemsAnew) {
  const auto frames = Fill(3);
  for (test::TRecordingFrame* frame : frames)
    frame->RemakesItems = true;
  Report.show();
  Report.SetupTabSheets();
  QTreeWidget* tree = Report.VSTPreview();
  tree->topLevelItem(1)->child(1)->setCheckState(0, Qt::Unchecked);

  // "Select All" right after the recalculation, before the events ran.
  frames[1]->RefreshSelection();
  EXPECT_FALSE(Report.ItemTree().Current());
  Report.SelectAll();
  EXPECT_TRUE(Report.ItemTree().Current());
  EXPECT_TRUE(frames[1]->OwnSelection().ReportItems().Items(1).ReportItemIncluded);
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Checked);

  // The list lists the new items by itself once the events run, with the selection's ticks.
  frames[1]->OwnSelection().ReportItems().Items(2).ReportItemIncluded = false;
  frames[1]->RefreshSelection();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Report.ItemTree().Current());
  EXPECT_EQ(tree->topLevelItem(1)->child(2)->checkState(0), Qt::Unchecked) << "the tick the selection carries";
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::PartiallyChecked);

  // A click on the list of before, in the same turn of the events as the recalculation.
  frames[0]->RefreshSelection();
  tree->topLevelItem(0)->child(2)->setCheckState(0, Qt::Unchecked);
  QCoreApplication::processEvents();
  EXPECT_FALSE(frames[0]->OwnSelection().ReportItems().Items(2).ReportItemIncluded) << "the click on Pictures";
  EXPECT_TRUE(frames[0]->OwnSelection().ReportItems().Items(1).ReportItemIncluded);
  EXPECT_EQ(tree->topLevelItem(0)->child(2)->checkState(0), Qt::Unchecked);

  // The first tab closed: its selection and list go with it.
  delete Pages.widget(0);
  Report.DeselectAll();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Suction line 2");
  EXPECT_FALSE(frames[2]->OwnSelection().ReportItems().Included);
}

// Other preferences or units while the report is shown: the report says that it shows the
// selections as they were, until it is updated or the settings it was made with are back; before
// anything is shown there is nothing to say.
TEST_F(ReportScreen, SaysItIsOutdatedWhileTheSettingsDifferFromThoseItWasMadeWith) {
  Fill(2);
  std::string settings = "All applications|SI";
  Report.SettingsStamp = [&settings] { return settings; };
  Report.show();
  Report.SetupTabSheets();
  const QLabel* note = Report.findChild<QLabel*>(QStringLiteral("LblReportOutdated"));
  ASSERT_NE(note, nullptr);
  settings = "Industrial applications|SI";
  Report.CheckOutdated();
  EXPECT_FALSE(Report.Outdated()) << "no report shown yet";

  Report.UpdateReport(true);
  settings = "All applications|SI";
  Report.CheckOutdated();
  EXPECT_TRUE(Report.Outdated());
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(LayoutOffenceText(CheckLayout(Report, QRect(0, 0, 1280, 800))).toStdString(), "");
  settings = "Industrial applications|SI";
  Report.CheckOutdated();
  EXPECT_FALSE(Report.Outdated()) << "back to the settings it was made with";
  settings = "Industrial applications|US";
  Report.CheckOutdated();
  EXPECT_TRUE(Report.Outdated()) << "other units";
  Report.UpdateClicked();
  EXPECT_FALSE(Report.Outdated());

  Report.SetBom(false);
  Report.UpdateReport(true);
  settings = "Industrial applications|SI";
  Report.CheckOutdated();
  EXPECT_TRUE(note->isVisible()) << "the bill of materials as well";
  Report.UpdateReport(true);
  EXPECT_FALSE(note->isVisible());
}

// "Cancel" beside the bar stops the build of the detailed report: the report shown before stays,
// nothing is said, the bar and the button go; the next "Update" builds the report anew.
TEST_F(ReportScreen, TheBuildOfTheReportCanBeCancelled) {
  const auto frames = Fill(6);
  Report.SetupTabSheets();
  Report.UpdateClicked();
  const std::vector<std::string> before = PrintedTexts();
  ASSERT_TRUE(Contains(before, "Suction line 6: Pictures"));
  frames[5]->OwnSelection().ReportItems().Included = false;
  Report.SetupTabSheets();
  auto now = std::chrono::steady_clock::time_point();
  Report.SliceClock = [&now] { return now += std::chrono::seconds(1); };
  Report.SliceLength = std::chrono::milliseconds(40);
  int breaks = 0;
  bool shownWhileBuilt = false;
  Report.RunEventsBetweenSlices = [&] {
    shownWhileBuilt = shownWhileBuilt || Report.CancelBuildButton()->isVisibleTo(&Report);
    if (++breaks == 3)
      Report.CancelBuildButton()->click();
  };
  test::TScriptedUser user;
  Report.UpdateClicked();
  EXPECT_TRUE(shownWhileBuilt);
  EXPECT_EQ(breaks, 3) << "no piece of the work after the cancel";
  EXPECT_EQ(PrintedTexts(), before) << "the report shown before stays";
  EXPECT_TRUE(user->Messages.empty()) << "a cancel is no fault";
  EXPECT_FALSE(Report.ReportLock());
  EXPECT_FALSE(Report.CancelBuildButton()->isVisibleTo(&Report));
  EXPECT_FALSE(Report.findChild<QProgressBar*>()->isVisibleTo(&Report));
  Report.UpdateClicked();
  EXPECT_FALSE(Contains(PrintedTexts(), "Suction line 6: Pictures"));
  EXPECT_TRUE(Contains(PrintedTexts(), "Suction line 5: Pictures"));
}

// The report is built in slices, the window running its events between them with the bar moving;
// a report asked for again by such an event (a tick in the item tree, a preference set) waits
// for the build under way and is then built once. The sliced report is the report built in one
// go, page for page.
TEST_F(ReportScreen, IsBuiltInSlicesWithTheWindowAnsweringAndIsTheSameReport) {
  const auto frames = Fill(6);
  Report.SetupTabSheets();
  Report.SliceLength = std::chrono::hours(1);
  Report.UpdateReport(true);
  const std::vector<std::string> whole = PrintedTexts();
  const std::size_t wholePages = Report.Prepared().Pages.size();
  ASSERT_TRUE(Contains(whole, "Suction line 6: Pictures"));

  // A clock that moves a second a reading: every piece of the work ends its slice.
  auto now = std::chrono::steady_clock::time_point();
  Report.SliceClock = [&now] { return now += std::chrono::seconds(1); };
  Report.SliceLength = std::chrono::milliseconds(40);
  for (const bool askedAgain : {false, true}) {
    SCOPED_TRACE(askedAgain ? "asked again meanwhile" : "asked once");
    std::vector<int> bar;
    Report.RunEventsBetweenSlices = [&] {
      bar.push_back(Report.findChild<QProgressBar*>()->value());
      if (askedAgain && bar.size() == 2)
        Report.UpdateReport(true);
    };
    for (test::TRecordingFrame* frame : frames)
      frame->Flags.clear();
    Report.UpdateReport(true);
    for (test::TRecordingFrame* frame : frames)
      EXPECT_EQ(frame->Flags.size(), askedAgain ? 2u : 1u) << "a build asked for meanwhile is made once, after the first";
    EXPECT_FALSE(Report.ReportLock());
    EXPECT_EQ(PrintedTexts(), whole);
    EXPECT_EQ(Report.Prepared().Pages.size(), wholePages);
    if (!askedAgain) {
      EXPECT_GE(bar.size(), 2u * frames.size()) << "a break after each selection's bands and in the laying out";
      EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar only moves on";
      EXPECT_EQ(bar.back(), Report.findChild<QProgressBar*>()->maximum());
    }
  }
}

// A screen may change or go while the report is built (the window answers between the slices):
// the grid copy its bands made prints the candidates as the screen showed them when it was read.
class ReportGridCopy : public ReportScreen {
protected:
  // Builds the report of two selections, the first printing a grid of candidates, and changes
  // that grid or deletes the first screen once the second selection is read: the first one's
  // bands then stand on the page, their table not yet filled.
  void BuildWhileTheFirstScreen(bool Goes) {
    const auto frames = Fill(2);
    frames[0]->Candidates = TGridCellTable(2, 2);
    frames[0]->Candidates.SetText(0, 0, "Type");
    frames[0]->Candidates.SetText(1, 0, "Capacity");
    frames[0]->Candidates.SetText(0, 1, "NV 20");
    frames[0]->Candidates.SetText(1, 1, "4.2 kW");
    Report.SetupTabSheets();
    EndEverySlice();
    QPointer<test::TRecordingFrame> first(frames[0]);
    bool touched = false;
    Report.RunEventsBetweenSlices = [&] {
      if (touched || frames[1]->Flags.empty() || first == nullptr)
        return;
      touched = true;
      if (Goes)
        delete first.data();
      else
        first->Candidates.SetText(0, 1, "EVR 3");
    };
    Report.UpdateReport(true);
    Report.RunEventsBetweenSlices = nullptr;
    ASSERT_TRUE(touched);
    EXPECT_EQ(first == nullptr, Goes);
    const std::vector<std::string> texts = PrintedTexts();
    EXPECT_TRUE(Contains(texts, "Suction line 1: Candidates"));
    EXPECT_TRUE(Contains(texts, "NV 20"));
    EXPECT_TRUE(Contains(texts, "4.2 kW"));
    EXPECT_FALSE(Contains(texts, "EVR 3"));
  }
};

TEST_F(ReportGridCopy, PrintsWhatTheScreenShowedWhenItsGridChangesBeforeThePagesAreStacked) {
  BuildWhileTheFirstScreen(false);
}

TEST_F(ReportGridCopy, PrintsWhatTheScreenShowedWhenTheScreenGoesBeforeThePagesAreStacked) {
  BuildWhileTheFirstScreen(true);
}

// A chart prints as the screen showed it when its bands were taken, also when the screen changes
// its chart, or goes (given back), before the chart's band is laid out and the pages are stacked:
// the window answers between the bands.
class ReportChart : public ReportScreen {
protected:
  static void DrawChart(QChartView& View, const QString& Title, int Points) {
    auto* series = new QLineSeries();
    for (int x = 0; x <= Points; ++x)
      series->append(x, (x * 5) % 7);
    View.chart()->setTitle(Title);
    View.chart()->addSeries(series);
    View.chart()->createDefaultAxes();
  }
  // The picture a chart band prints of a chart drawn as DrawChart draws it, on a screen that stays.
  static QImage PrintedChart(const QString& Title, int Points) {
    QChartView view;
    DrawChart(view, Title, Points);
    TChartBand band;
    band.TakeChart(view);
    TQtTextMeasurer measurer;
    TReportPage page(measurer);
    SetupReportPage(page, TPageOrientation::poPortrait);
    TfrxBandList placed;
    band.AddBand(page, placed);
    for (const auto& object : band.Band()->Objects)
      if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
        return picture->Picture();
    return QImage();
  }
  // How often the report holds Chart.
  int TimesPrinted(const QImage& Chart) const {
    int times = 0;
    for (const TPreparedPage& printed : Report.Prepared().Pages)
      for (const auto& object : printed.Objects)
        if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
          times += picture->Picture() == Chart;
    return times;
  }
  // Builds the report of two selections, the first printing its chart, and at the first turn of
  // the window's events once the first screen's bands are taken (after its first band is laid
  // out, before its chart's) draws another chart on it or deletes it.
  void BuildWhileTheFirstScreen(bool Goes) {
    const auto frames = Fill(2);
    frames[0]->Chart = new QChartView(frames[0]);
    DrawChart(*frames[0]->Chart, QStringLiteral("Pressure over the line"), 12);
    Report.SetupTabSheets();
    EndEverySlice();
    QPointer<test::TRecordingFrame> first(frames[0]);
    bool touched = false;
    Report.RunEventsBetweenSlices = [&] {
      if (touched || first == nullptr || first->Flags.empty())
        return;
      touched = true;
      if (Goes) {
        delete first.data();
      } else {
        first->Chart->chart()->removeAllSeries();
        DrawChart(*first->Chart, QStringLiteral("Another chart"), 30);
      }
    };
    Report.UpdateReport(true);
    Report.RunEventsBetweenSlices = nullptr;
    ASSERT_TRUE(touched);
    EXPECT_EQ(first == nullptr, Goes);
    EXPECT_TRUE(Contains(PrintedTexts(), "Suction line 1: Pictures"));
    const QImage shown = PrintedChart(QStringLiteral("Pressure over the line"), 12);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(TimesPrinted(shown), 1) << "the chart as the screen showed it when its bands were taken";
    if (!Goes) {
      EXPECT_EQ(TimesPrinted(PrintedChart(QStringLiteral("Another chart"), 30)), 0) << "the chart drawn since";
    }
  }
};

TEST_F(ReportChart, PrintsWhatTheScreenShowedWhenItsChartChangesBeforeItsBandIsLaidOut) {
  BuildWhileTheFirstScreen(false);
}

TEST_F(ReportChart, PrintsWhatTheScreenShowedWhenTheScreenGoesBeforeItsBandIsLaidOut) {
  BuildWhileTheFirstScreen(true);
}

// The build's bar says what is being done - each selection read, then the pages laid out - and the
// window sees it at its end before it goes, however the slices fell: when the last slice ended
// before the pages were stacked, the bar was last seen near its middle and vanished.
TEST_F(ReportScreen, TheBuildsBarSaysWhatItDoesAndIsSeenAtItsEnd) {
  Fill(3);
  Report.SetupTabSheets();
  for (const bool everySlice : {true, false}) {
    SCOPED_TRACE(everySlice ? "every piece ends its slice" : "no slice ends");
    Report.SliceClock = [this, everySlice] { return everySlice ? Now += std::chrono::seconds(1) : Now; };
    Report.SliceLength = std::chrono::milliseconds(40);
    // At each time the window ran its events: the caption and the bar, or "hidden".
    std::vector<std::string> seen;
    Report.RunEventsBetweenSlices = [&] {
      const TProgressPanel* panel = Report.BuildProgress();
      seen.push_back(panel->isVisibleTo(&Report) ? panel->LblProgress->text().toStdString() + " " +
                                                       std::to_string(panel->Value()) + "/" +
                                                       std::to_string(panel->Maximum())
                                                 : std::string("hidden"));
    };
    Report.UpdateReport(true);
    ASSERT_FALSE(seen.empty()) << "the window ran its events while the bar stood";
    EXPECT_EQ(seen.back(), "Laying out the report's pages... 6/6") << "seen at its end";
    if (everySlice) {
      for (const char* name : {"Suction line 1", "Suction line 3"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [name](const std::string& Seen) {
          return Seen.starts_with(std::string("Reading ") + name + " for the report...");
        })) << name;
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](const std::string& A, const std::string& B) {
        return A.starts_with("Laying out") < B.starts_with("Laying out");
      })) << "the selections read first, then the pages";
    }
    EXPECT_FALSE(Report.BuildProgress()->isVisibleTo(&Report)) << "gone with the build";
  }
}

// A report of a thousand pages and more is stacked onto its pages in slices too, not in one go
// while the window stands still: with a clock that moves a second a reading every piece of the
// work ends its slice - each selection's bands made, each band laid out and each band stacked. A
// "Cancel" while the pages are stacked still keeps the report shown before.
TEST_F(ReportScreen, StacksItsPagesInSlicesThatCanBeCancelled) {
  const auto frames = Fill(6);
  Report.SetupTabSheets();
  EndEverySlice();
  int breaks = 0;
  Report.RunEventsBetweenSlices = [&] { ++breaks; };
  Report.UpdateReport(true);
  const std::vector<std::string> whole = PrintedTexts();
  ASSERT_TRUE(Contains(whole, "Suction line 6: Pictures"));
  // The project's band, then for each selection its header and a band per item asked for.
  int bands = 1;
  for (const test::TRecordingFrame* frame : frames) {
    ASSERT_EQ(frame->Flags.size(), 1u);
    bands += 1 + static_cast<int>(std::count(frame->Flags[0].begin(), frame->Flags[0].end(), true));
  }
  EXPECT_GE(breaks, static_cast<int>(frames.size()) + 2 * bands);

  frames[5]->OwnSelection().ReportItems().Included = false;
  Report.SetupTabSheets();
  bool cancelled = false;
  Report.RunEventsBetweenSlices = [&] {
    const QProgressBar* bar = Report.findChild<QProgressBar*>();
    if (!cancelled && bar->value() > bar->maximum() * 3 / 4) {
      cancelled = true;
      Report.CancelBuildButton()->click();
    }
  };
  Report.UpdateClicked();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(PrintedTexts(), whole) << "the report shown before stays";
  EXPECT_FALSE(Report.ReportLock());
}

// A screen that makes larger parts for its bands lets the window answer between them, as it does
// while it is made among others: a selection's bands are no longer made in one piece.
TEST_F(ReportScreen, AScreenMakingPartsForItsBandsLetsTheWindowAnswer) {
  const auto frames = Fill(4);
  Report.SetupTabSheets();
  EndEverySlice();
  std::vector<int> bandsMadeAtBreaks;
  int bandsMade = 0;
  Report.RunEventsBetweenSlices = [&] { bandsMadeAtBreaks.push_back(bandsMade); };
  for (test::TRecordingFrame* frame : frames)
    frame->AfterEachBand = [&] {
      ++bandsMade;
      BetweenScreenParts();
    };
  Report.UpdateReport(true);
  ASSERT_EQ(bandsMade, 4 * 3);
  for (int made = 1; made <= bandsMade; ++made)
    EXPECT_NE(std::find(bandsMadeAtBreaks.begin(), bandsMadeAtBreaks.end(), made), bandsMadeAtBreaks.end())
        << "a break once the band " << made << " stood";
}

// Making a print preview loads the platform's printing support; the main window makes its report
// screen at start, so the preview waits until the screen is first shown (or a report is made).
TEST_F(ReportScreen, MakesItsPrintPreviewWhenFirstShownInTheDetailedPanel) {
  EXPECT_FALSE(Report.PreviewMade());
  EXPECT_EQ(Report.findChild<TReportPreview*>(), nullptr);
  EXPECT_EQ(Report.PageLabel()->text(), "Page 1 of 1");

  Report.show();
  ASSERT_TRUE(Report.PreviewMade());
  TReportPreview* preview = Report.findChild<TReportPreview*>();
  ASSERT_EQ(preview, Report.Preview());
  EXPECT_EQ(preview->parentWidget(), Report.ZoomCombo()->parentWidget()) << "in the detailed panel, below its tools";
  EXPECT_TRUE(preview->isVisible());
  Report.hide();
  Report.show();
  EXPECT_EQ(Report.findChildren<TReportPreview*>().size(), 1) << "made once";

  // Filled with the report when one is made, pages counted in the label.
  Fill(2);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  EXPECT_GT(preview->pageCount(), 0);
  EXPECT_TRUE(Contains(PrintedTexts(), "Suction line 2"));
  EXPECT_EQ(Report.PageLabel()->text(), QString::fromStdString("Page 1 of " + std::to_string(preview->pageCount())));
}

TEST_F(ReportScreen, ZoomComboAndButtons) {
  Fill(2);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  QComboBox* combo = Report.ZoomCombo();
  EXPECT_EQ(combo->count(), 8);
  EXPECT_EQ(combo->currentText(), "100%");

  Report.LeaveZoomCombo(QStringLiteral("130 %"));
  EXPECT_EQ(combo->currentText(), "130%");
  EXPECT_NEAR(Report.Preview()->zoomFactor(), 1.3, 1e-9);
  EXPECT_EQ(Report.Preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);

  Report.LeaveZoomCombo(QStringLiteral("150"));
  Report.ZoomIn();
  EXPECT_EQ(combo->currentText(), "200%");
  EXPECT_NEAR(Report.Preview()->zoomFactor(), 2.0, 1e-9);
  Report.ZoomIn();
  EXPECT_EQ(Report.Preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
  Report.ChooseZoomEntry(7);
  EXPECT_EQ(Report.Preview()->zoomMode(), QPrintPreviewWidget::FitInView);
  Report.ChooseZoomEntry(1);
  EXPECT_NEAR(Report.Preview()->zoomFactor(), 0.5, 1e-9);

  // Ctrl and the wheel: the preview's own zoom, as a percentage.
  Report.MouseWheelScroll(120, false, true);
  EXPECT_NEAR(Report.Preview()->zoomFactor(), 0.55, 1e-9);
  EXPECT_EQ(combo->currentText(), "55%");

  // A rebuild keeps the zoom chosen.
  Report.UpdateReport(true);
  EXPECT_EQ(combo->currentText(), "55%");
  EXPECT_NEAR(Report.Preview()->zoomFactor(), 0.55, 1e-9);
  EXPECT_EQ(Report.PageLabel()->text(), "Page 1 of " + QString::number(Report.Preview()->pageCount()));
}

// The label under the page buttons says the page they went to, as the scroll bar's does.
TEST_F(ReportScreen, ThePageLabelFollowsThePageButtons) {
  Fill(3);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  const int pages = Report.Preview()->pageCount();
  ASSERT_GE(pages, 3) << "every selection starts a page of its own";
  const QString of = QStringLiteral(" of ") + QString::number(pages);
  const auto click = [this](const char* Name) {
    auto* button = Report.findChild<QToolButton*>(QString::fromLatin1(Name));
    ASSERT_NE(button, nullptr) << Name;
    button->click();
  };
  click("BtnNextPage");
  EXPECT_EQ(Report.PageLabel()->text(), "Page 2" + of);
  click("BtnLastPage");
  EXPECT_EQ(Report.PageLabel()->text(), "Page " + QString::number(pages) + of);
  click("BtnNextPage");
  EXPECT_EQ(Report.PageLabel()->text(), "Page " + QString::number(pages) + of) << "no page after the last";
  click("BtnPreviousPage");
  EXPECT_EQ(Report.PageLabel()->text(), "Page " + QString::number(pages - 1) + of);
  click("BtnFirstPage");
  EXPECT_EQ(Report.PageLabel()->text(), "Page 1" + of);
}

TEST_F(ReportScreen, BillOfMaterialsGridWithItsTitleBlock) {
  Fill(2, 0.0);
  Report.SetBom(true);
  Report.UpdateReport(true);
  const TBomGrid& grid = Report.BomGrid();
  // Title block and head, then per selection its header, the valve twice as one line and the
  // station.
  ASSERT_EQ(grid.Cells.RowCount(), 11 + 2 * 3);
  EXPECT_EQ(Report.SGReport()->model()->rowCount(), 17);
  EXPECT_EQ(grid.Cells.Text(0, 1), "Frostplanner®2");
  EXPECT_EQ(grid.Cells.Text(1, 11), "Suction line 1");
  EXPECT_EQ(grid.Cells.Text(0, 12), "2");
  EXPECT_EQ(grid.Cells.Text(6, 12), "") << "a price of 0 leaves the cell empty";
  EXPECT_EQ(grid.Cells.Text(5, 13), "QVZ-25-2-25SMXMXXXXXXXX25XX");
  EXPECT_EQ(Report.SGReport()->columnSpan(1, 0), 7);
  EXPECT_EQ(Report.SGReport()->columnSpan(12, 1), 3);
  EXPECT_EQ(Report.SGReport()->columnWidth(5), Report.BomColumnWidthsShown()[5]);
  EXPECT_FALSE(Report.VSTPreview()->isVisibleTo(&Report)) << "no item tree for the bill";

  Report.IncludePiping()->setChecked(true);
  EXPECT_TRUE(IncludePipingInBOM()) << "written each time the bill is built";
  Report.IncludePiping()->setChecked(false);
  EXPECT_FALSE(IncludePipingInBOM());

  // The paper is centred in the grey panel when it is narrower.
  Report.resize(1400, 760);
  Report.show();
  const QRect paper = Report.BomPaper()->geometry();
  const int grey = Report.BomGreyPanel()->width();
  EXPECT_LE(std::abs((grey - paper.right() - 1) - paper.left()), 1);
  Report.hide();
}

TEST_F(ReportScreen, BillOfMaterialsExports) {
  Fill(2, 245.0);
  Report.Logo = QImage(90, 30, QImage::Format_ARGB32);
  Report.Logo.fill(Qt::darkBlue);
  Report.SetBom(true);
  Report.UpdateReport(true);
  EXPECT_FALSE(Report.BomGrid().Cells.Text(6, 12).empty()) << "a price above 0 is shown";

  // Rich Text: written, then opened.
  SaveAs = QString::fromStdString((Dir / "bill.rtf").string());
  test::TScriptedUser user;
  ASSERT_TRUE(Report.RtfClicked());
  const std::string rtf = test::ReadFileBytes(Dir / "bill.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Suction line 2"), std::string::npos);
  EXPECT_EQ(Opened, std::vector<std::string>{SaveAs.toStdString()});

  // Again over the same file: the overwrite question, declined.
  user->Answers.push_back(false);
  test::WriteFileBytes(Dir / "bill.rtf", "kept");
  EXPECT_FALSE(Report.RtfClicked());
  EXPECT_EQ(user->Messages.back().Text, "File already exists\nOk to overwrite ?");
  EXPECT_EQ(test::ReadFileBytes(Dir / "bill.rtf"), "kept");

  // A file a word processor holds: a clear message (before any question) and nothing lost.
  test::WriteFileBytes(Dir / ".~lock.bill.rtf#", "user");
  const std::size_t asked = user->Messages.size();
  EXPECT_FALSE(Report.RtfClicked());
  EXPECT_EQ(user->Messages.size(), asked + 1);
  EXPECT_EQ(user->Messages.back().Kind, TMessageKind::mkError);
  EXPECT_NE(user->Messages.back().Text.find("is in use by another program"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(Dir / "bill.rtf"), "kept");

  // The spreadsheet through the grid's export: the title block and the products.
  ASSERT_NE(Report.SGExport(), nullptr);
  Report.SGExport()->ExportShowInExcel = false;
  ASSERT_TRUE(Report.SGExport()->ExportToFile(QString::fromStdString((Dir / "bill.xlsx").string())));
  const auto cells = test::WorkbookCells(Dir / "bill.xlsx");
  EXPECT_EQ(cells.at("A2"), "Frostplanner®2");
  EXPECT_EQ(cells.at("A11"), "Quantity");
  EXPECT_EQ(cells.at("B12"), "Suction line 1");
  EXPECT_EQ(cells.at("E13"), "018F4133");
  EXPECT_NE(test::ZipListing(Dir / "bill.xlsx").find("xl/media/"), std::string::npos) << "with pictures";
}

TEST_F(ReportScreen, PdfPrintAndTheOtherExports) {
  ASSERT_FALSE(CommandOutput("command -v pdftotext").empty()) << "pdftotext (poppler-utils) is missing";
  Fill(2);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  const std::size_t pages = Report.Prepared().Pages.size();
  ASSERT_EQ(pages, 2u) << "the second selection on a page of its own";

  SaveAs = QString::fromStdString((Dir / "report.pdf").string());
  ASSERT_TRUE(Report.ExportPdf());
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(Dir / "report.pdf") + " -");
  EXPECT_NE(text.find("Page 1/2"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2/2"), std::string::npos);
  EXPECT_NE(text.find("Suction line 2"), std::string::npos);
  EXPECT_EQ(Opened.size(), 1u);

  Report.PrintClicked();
  EXPECT_EQ(PrintedPages, std::vector<std::size_t>{2});

  // Without LibreOffice the program offers the formats it writes itself.
  Report.SetOfficeConverter(TOfficeConverter(QString()));
  ASSERT_EQ(Report.ExportMenu()->actions().size(), 2);
  EXPECT_EQ(Report.ExportMenu()->actions()[0]->text(), "Spreadsheet workbook (.xlsx)...");
  EXPECT_EQ(Report.ExportMenu()->actions()[1]->text(), "OpenDocument text (.odt)...");
  SaveAs = QString::fromStdString((Dir / "report.xlsx").string());
  ASSERT_TRUE(Report.ExportReport(TFrameReport::efWorkbook));
  EXPECT_FALSE(test::WorkbookCells(Dir / "report.xlsx").empty());
  SaveAs = QString::fromStdString((Dir / "report.odt").string());
  ASSERT_TRUE(Report.ExportReport(TFrameReport::efText));
  EXPECT_NE(test::ZipEntry(Dir / "report.odt", "content.xml").find("Suction line 1"), std::string::npos);

  // A PDF another program holds is refused and kept.
  test::WriteFileBytes(Dir / "report.pdf", "%PDF kept");
  std::filesystem::permissions(Dir / "report.pdf", std::filesystem::perms::owner_read);
  SaveAs = QString::fromStdString((Dir / "report.pdf").string());
  test::TScriptedUser user;
  EXPECT_FALSE(Report.ExportPdf());
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(test::ReadFileBytes(Dir / "report.pdf"), "%PDF kept");

  // Over an existing report the user is asked first; "No" keeps it.
  std::filesystem::permissions(Dir / "report.pdf", std::filesystem::perms::owner_all);
  user->Answers.push_back(false);
  EXPECT_FALSE(Report.ExportPdf());
  EXPECT_EQ(user->Messages.back().Text, "File already exists\nOk to overwrite ?");
  EXPECT_EQ(test::ReadFileBytes(Dir / "report.pdf"), "%PDF kept");
  user->Answers.push_back(true);
  EXPECT_TRUE(Report.ExportPdf());
  EXPECT_EQ(test::ReadFileBytes(Dir / "report.pdf").rfind("%PDF-", 0), 0u);

  // Cancelled save dialogs write nothing.
  SaveAs.clear();
  EXPECT_FALSE(Report.ExportReport(TFrameReport::efText));
}

// With LibreOffice installed the export menu also offers an OpenDocument spreadsheet, a Word
// document and a presentation, in that order among the others, each holding the report's texts.
TEST_F(ReportScreen, LibreOfficeMakesTheOfficeFormatsTheProgramDoesNotWriteItself) {
  Fill(2);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  Report.SetOfficeConverter(TOfficeConverter::Installed());
  ASSERT_TRUE(Report.OfficeConverter().Available()) << "LibreOffice (tools/debian-packages.txt) is not installed";
  std::vector<std::string> entries;
  for (const QAction* action : Report.ExportMenu()->actions())
    entries.push_back(action->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"Spreadsheet workbook (.xlsx)...", "OpenDocument spreadsheet (.ods)...",
                                               "OpenDocument text (.odt)...", "Word document (.docx)...",
                                               "Presentation (.pptx)..."}));
  const struct {
    TFrameReport::TExportFilter Filter;
    const char* File;
    const char* Part;
  } formats[] = {
      {TFrameReport::efOpenDocumentSpreadsheet, "report.ods", "content.xml"},
      {TFrameReport::efWordDocument, "report.docx", "word/document.xml"},
      {TFrameReport::efPresentation, "report.pptx", "ppt/slides/slide2.xml"},
  };
  test::TScriptedUser user;
  for (const auto& format : formats) {
    SaveAs = QString::fromStdString((Dir / format.File).string());
    ASSERT_TRUE(Report.ExportReport(format.Filter)) << format.File;
    // The texts as they read, whatever runs, text boxes or tab characters the format cuts them
    // into.
    std::string text = test::XmlWithoutMarkup(test::ZipEntry(Dir / format.File, format.Part));
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char C) { return std::isspace(C) != 0; }),
               text.end());
    EXPECT_NE(text.find("Suctionline2"), std::string::npos) << format.File << ": " << format.Part << ": " << text;
  }
  EXPECT_TRUE(user->Messages.empty());

  // A converter that cannot be run: a clear message, and the old file stays.
  test::WriteFileBytes(Dir / "kept.docx", "kept");
  Report.SetOfficeConverter(TOfficeConverter(QString::fromStdString((Dir / "no-such-office").string())));
  SaveAs = QString::fromStdString((Dir / "kept.docx").string());
  user->Answers.push_back(true);
  EXPECT_FALSE(Report.ExportReport(TFrameReport::efWordDocument));
  ASSERT_FALSE(user->Messages.empty());
  EXPECT_EQ(user->Messages.back().Kind, TMessageKind::mkError);
  EXPECT_NE(user->Messages.back().Text.find("kept.docx"), std::string::npos) << user->Messages.back().Text;
  EXPECT_EQ(test::ReadFileBytes(Dir / "kept.docx"), "kept");
}

// A program that takes LibreOffice's arguments in LibreOffice's place. It opens the pipe
// "answer", writes its process number to "started", then waits (at most 20 s) for a word on the pipe "answer": "copy" puts the
// source under the converted name, any other word fails with the word as its output. Only a
// window that goes on running its events while converting can answer it.
class ReportConversion : public ReportScreen {
protected:
  ReportConversion() {
    Fill(3);
    Report.SetupTabSheets();
    Report.UpdateReport(true);
    const std::filesystem::path program = Dir / "fake-office";
    test::WriteFileBytes(program, "#!/bin/bash\n"
                                  "while [ $# -gt 1 ]; do\n"
                                  "  case \"$1\" in\n"
                                  "    --convert-to) ext=\"${2%%:*}\"; shift;;\n"
                                  "    --outdir) out=\"$2\"; shift;;\n"
                                  "  esac\n"
                                  "  shift\n"
                                  "done\n"
                                  "exec 3<>" + Quoted(Dir / "answer") + "\n"
                                  "echo $$ > " + Quoted(Dir / "pid") + " && mv " + Quoted(Dir / "pid") + " " +
                                      Quoted(Dir / "started") + "\n"
                                  "read -t 20 -u 3 word || word='nobody answered'\n"
                                  "if [ \"$word\" = copy ]; then\n"
                                  "  name=$(basename \"$1\"); cp \"$1\" \"$out/${name%.*}.$ext\"; exit 0\n"
                                  "fi\n"
                                  "echo \"$word\"; exit 3\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_EQ(::mkfifo((Dir / "answer").c_str(), 0600), 0);
    Report.SetOfficeConverter(TOfficeConverter(QString::fromStdString(program.string())));
  }

  // While the export runs: once the converter has started, notes the progress dialog's text and
  // gives the converter Word, or presses "Cancel" for "cancel".
  void AnswerWhenStarted(const std::string& Word) {
    Answerer.setInterval(5);
    QObject::disconnect(&Answerer, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&Answerer, &QTimer::timeout, &Answerer, [this, Word] {
      if (!std::filesystem::exists(Dir / "started"))
        return;
      Answerer.stop();
      const auto* dialog = Report.findChild<QProgressDialog*>();
      DialogText = dialog != nullptr ? dialog->labelText().toStdString() : "no progress dialog";
      if (Word == "cancel") {
        auto* cancel = dialog != nullptr ? dialog->findChild<QPushButton*>() : nullptr;
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        return;
      }
      const int pipe = ::open((Dir / "answer").c_str(), O_WRONLY | O_NONBLOCK);
      ASSERT_GE(pipe, 0);
      const std::string line = Word + "\n";
      EXPECT_EQ(::write(pipe, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      ::close(pipe);
    });
    Answerer.start();
  }
  pid_t ConverterProcess() const { return std::stoi(test::ReadFileBytes(Dir / "started")); }
  // The file File of the test's folder, holding "kept", chosen in the save dialog; the converter
  // not started yet.
  std::filesystem::path KeptTarget(const char* File) {
    const std::filesystem::path file = Dir / File;
    std::filesystem::remove(Dir / "started");
    test::WriteFileBytes(file, "kept");
    SaveAs = QString::fromStdString(file.string());
    return file;
  }

  QTimer Answerer;
  std::string DialogText;
};

// The formats the converter makes, each with what its file holds when it was written whole (the
// fake converter copies the file the program wrote).
struct TConvertedFormat {
  const char* File;
  TFrameReport::TExportFilter Filter;
  std::function<std::string(const std::filesystem::path&)> Text;
};
const std::vector<TConvertedFormat>& ConvertedFormats() {
  static const std::vector<TConvertedFormat> formats{
      {"report.docx", TFrameReport::efWordDocument,
       [](const std::filesystem::path& File) { return test::ZipEntry(File, "content.xml"); }},
      {"report.ods", TFrameReport::efOpenDocumentSpreadsheet,
       [](const std::filesystem::path& File) {
         std::string text;
         for (const auto& [cell, cellText] : test::WorkbookCells(File))
           text += cellText + "\n";
         return text;
       }},
      {"report.pptx", TFrameReport::efPresentation,
       [](const std::filesystem::path& File) { return CommandOutput("pdftotext -layout " + Quoted(File) + " -"); }},
  };
  return formats;
}

// The converter runs while the window runs its events, under a progress dialog: the file of each
// format is the file the program wrote, converted; "Cancel" stops the converter and keeps the old
// file; a failing converter is told with its output and keeps the old file too.
TEST_F(ReportConversion, RunsWhileTheWindowAnswersAndCanBeCancelled) {
  const struct {
    const char* Word;
    bool Written;
    const char* Message;
  } cases[] = {
      {"copy", true, ""},
      {"cancel", false, ""},
      {"filter-failed", false, "filter-failed"},
  };
  for (const TConvertedFormat& format : ConvertedFormats())
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format.File) + " " + c.Word);
      const std::filesystem::path file = KeptTarget(format.File);
      test::TScriptedUser user;
      user->Answers.push_back(true);
      AnswerWhenStarted(c.Word);
      EXPECT_EQ(Report.ExportReport(format.Filter), c.Written);
      EXPECT_EQ(DialogText, "Converting with LibreOffice...") << "the window ran its events during the conversion";
      ASSERT_TRUE(std::filesystem::exists(Dir / "started"));
      EXPECT_NE(::kill(ConverterProcess(), 0), 0) << "the converter is not left running";
      const std::vector<test::TRecordedMessage> messages(user->Messages.begin() + 1, user->Messages.end());
      if (c.Written) {
        EXPECT_TRUE(messages.empty());
        EXPECT_NE(format.Text(file).find("Suction line 3"), std::string::npos);
      } else {
        EXPECT_EQ(test::ReadFileBytes(file), "kept");
        if (*c.Message == '\0') {
          EXPECT_TRUE(messages.empty()) << "a cancel is no fault";
        } else {
          ASSERT_EQ(messages.size(), 1u);
          EXPECT_EQ(messages[0].Kind, TMessageKind::mkError);
          EXPECT_NE(messages[0].Text.find(format.File), std::string::npos) << messages[0].Text;
          EXPECT_NE(messages[0].Text.find(c.Message), std::string::npos) << messages[0].Text;
        }
      }
      EXPECT_EQ(FilesLeft(Dir.Path(), {file}), (std::vector<std::string>{"answer", "fake-office", "started"}))
          << "no half-written file beside the target";
      std::filesystem::remove(file);
    }
}

// LibreOffice's starter runs the office as a process of its own, which writes its settings and
// its own temporary folder until it is stopped and cannot clean up after a stop. A cancel leaves
// nothing of either in the system's temporary folder.
TEST_F(ReportConversion, ACancelLeavesNothingOfTheOfficeBehind) {
  const std::filesystem::path temporary = Dir / "temporary";
  std::filesystem::create_directory(temporary);
  const TTemporaryFolder inTemporary(temporary);
  const std::filesystem::path program = Dir / "lingering-office";
  test::WriteFileBytes(program, "#!/bin/bash\n"
                                "for a; do case \"$a\" in -env:UserInstallation=file://*) profile=\"${a#*file://}\";; esac; done\n"
                                "( while true; do mkdir -p \"$TMPDIR/lu$$.tmp\" \"$profile/user\" &&\n"
                                "    : > \"$TMPDIR/lu$$.tmp/f$RANDOM\" && : > \"$profile/user/f$RANDOM\"; done ) &\n"
                                "until [ -d \"$TMPDIR/lu$$.tmp\" ]; do :; done\n"
                                "touch " + Quoted(Dir / "started") + "\n"
                                "wait\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  Report.SetOfficeConverter(TOfficeConverter(QString::fromStdString(program.string())));
  for (const TConvertedFormat& format : ConvertedFormats()) {
    SCOPED_TRACE(format.File);
    const std::filesystem::path file = KeptTarget(format.File);
    test::TScriptedUser user;
    user->Answers.push_back(true);
    AnswerWhenStarted("cancel");
    EXPECT_FALSE(Report.ExportReport(format.Filter));
    ASSERT_TRUE(std::filesystem::exists(Dir / "started"));
    EXPECT_EQ(test::ReadFileBytes(file), "kept");
    EXPECT_EQ(FilesLeft(temporary, {}), std::vector<std::string>{}) << "nothing left in the temporary folder";
    std::filesystem::remove(file);
  }
}

// "Cancel" while the pages of the file a format is made from are written stops the export there:
// the converter never starts, the old file stays and nothing written aside is left.
TEST_F(ReportConversion, CancelWhileThePagesAreWrittenKeepsTheOldFile) {
  const std::filesystem::path aside = Dir / "aside";
  std::filesystem::create_directory(aside);
  const TTemporaryFolder temporary(aside);
  for (const TConvertedFormat& format : ConvertedFormats()) {
    SCOPED_TRACE(format.File);
    const std::filesystem::path file = KeptTarget(format.File);
    test::TScriptedUser user;
    user->Answers.push_back(true);
    bool cancelled = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
      auto* dialog = Report.findChild<QProgressDialog*>();
      auto* bar = dialog != nullptr ? dialog->findChild<QProgressBar*>() : nullptr;
      if (cancelled || bar == nullptr || bar->value() < 1)
        return;
      auto* cancel = dialog->findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr) << "the pages can be cancelled";
      cancel->click();
      cancelled = true;
    });
    watcher.start();
    EXPECT_FALSE(Report.ExportReport(format.Filter));
    watcher.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(std::filesystem::exists(Dir / "started")) << "the converter did not start";
    EXPECT_EQ(test::ReadFileBytes(file), "kept");
    EXPECT_EQ(user->Messages.size(), 1u) << "only the question before overwriting";
    EXPECT_EQ(FilesLeft(Dir.Path(), {file, aside}), (std::vector<std::string>{"answer", "fake-office"}))
        << "nothing written aside is left";
    std::filesystem::remove(file);
  }
}

// The converted file is the same as the file the program writes itself, when the converter
// only copies.
TEST_F(ReportConversion, TheConvertedFileIsTheFileTheProgramWrote) {
  SaveAs = QString::fromStdString((Dir / "report.odt").string());
  ASSERT_TRUE(Report.ExportReport(TFrameReport::efText));
  SaveAs = QString::fromStdString((Dir / "report.docx").string());
  AnswerWhenStarted("copy");
  ASSERT_TRUE(Report.ExportReport(TFrameReport::efWordDocument));
  EXPECT_EQ(test::ZipEntry(Dir / "report.docx", "content.xml"), test::ZipEntry(Dir / "report.odt", "content.xml"));
}

// The widgets made with Parent as their parent while it lives.
class TChildWidgetsMade : public QObject {
public:
  explicit TChildWidgetsMade(QWidget& Parent) { Parent.installEventFilter(this); }
  int Made = 0;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(Event)->child()->isWidgetType())
      ++Made;
    return QObject::eventFilter(Watched, Event);
  }
};

// A presentation is exported in stages - its pages written as a PDF, converted, the result copied
// over the target - under one progress dialog that stays until the file is in place: a dialog
// made, shown and freed for each stage cost the window a noticeable moment each time. The
// conversion's stage says so and offers "Cancel"; the file is the converted PDF.
TEST_F(ReportConversion, OneProgressDialogThroughTheStagesOfAnExport) {
  const std::filesystem::path target = Dir / "report.pptx";
  SaveAs = QString::fromStdString(target.string());
  bool inPlaceWhenGone = false;
  bool cancelWhileConverting = false;
  QPointer<QProgressDialog> converting;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
    auto* dialog = Report.findChild<QProgressDialog*>();
    if (dialog == nullptr || dialog->labelText() != "Converting with LibreOffice...")
      return;
    cancelWhileConverting = cancelWhileConverting || dialog->findChild<QPushButton*>() != nullptr;
    if (dialog != converting) {
      converting = dialog;
      QObject::connect(dialog, &QObject::destroyed, &watcher, [&] { inPlaceWhenGone = std::filesystem::exists(target); });
    }
  });
  const TChildWidgetsMade widgets(Report);
  AnswerWhenStarted("copy");
  watcher.start();
  ASSERT_TRUE(Report.ExportReport(TFrameReport::efPresentation));
  watcher.stop();
  EXPECT_EQ(widgets.Made, 1) << "one progress dialog for the whole export";
  EXPECT_EQ(DialogText, "Converting with LibreOffice...");
  EXPECT_TRUE(cancelWhileConverting);
  EXPECT_TRUE(inPlaceWhenGone) << "the conversion's dialog stays until the presentation is in place";
  EXPECT_EQ(Report.findChild<QProgressDialog*>(), nullptr) << "and goes with the export";
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(target) + " -");
  EXPECT_NE(text.find("Suction line 3"), std::string::npos) << text;
}

// A PDF, a workbook and a text document are written a page at a time with the window running its
// events between the pages and the bar counting them; "Cancel" keeps the old file, leaves nothing
// aside and counts no page after it.
TEST_F(ReportScreen, PdfWorkbookAndTextAreWrittenPageByPageAndCanBeCancelled) {
  Fill(6);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  const int pages = static_cast<int>(Report.Prepared().Pages.size());
  ASSERT_GE(pages, 6);
  struct TCase {
    const char* File;
    std::function<bool()> Export;
    // Checks the file written whole.
    std::function<void(const std::filesystem::path&)> CheckWhole;
  };
  const std::vector<TCase> cases{
      {"report.pdf", [this] { return Report.ExportPdf(); },
       [pages](const std::filesystem::path& File) {
         const std::string info = CommandOutput("pdfinfo " + Quoted(File));
         EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), pages);
       }},
      {"report.xlsx", [this] { return Report.ExportReport(TFrameReport::efWorkbook); },
       [](const std::filesystem::path& File) {
         bool lastSelection = false;
         for (const auto& [cell, text] : test::WorkbookCells(File))
           lastSelection = lastSelection || text.find("Suction line 6") != std::string::npos;
         EXPECT_TRUE(lastSelection) << "the last page is in the workbook";
       }},
      {"report.odt", [this] { return Report.ExportReport(TFrameReport::efText); },
       [](const std::filesystem::path& File) {
         const std::string content = test::ZipEntry(File, "content.xml");
         EXPECT_NE(content.find("Suction line 6"), std::string::npos) << "the last page is in the document";
         EXPECT_NE(content.find("</office:document-content>"), std::string::npos) << "and the document ends";
       }},
  };
  // What is written aside goes beside the file or into the system's temporary folder: here one of
  // the test's own.
  const std::filesystem::path aside = Dir / "aside";
  std::filesystem::create_directory(aside);
  const TTemporaryFolder temporary(aside);
  for (const TCase& export_ : cases)
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(export_.File) + (cancel ? " cancelled" : " written"));
      const std::filesystem::path file = Dir / export_.File;
      test::WriteFileBytes(file, "kept");
      SaveAs = QString::fromStdString(file.string());
      test::TScriptedUser user;
      user->Answers.push_back(true);
      std::vector<int> seen;
      QTimer watcher;
      watcher.setInterval(0);
      QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        auto* dialog = Report.findChild<QProgressDialog*>();
        // A cancelled dialog empties its bar while the page under way is finished.
        if (dialog == nullptr || dialog->wasCanceled())
          return;
        auto* bar = dialog->findChild<QProgressBar*>();
        if (bar == nullptr || (!seen.empty() && seen.back() == bar->value()))
          return;
        seen.push_back(bar->value());
        if (cancel && bar->value() == 2)
          dialog->findChild<QPushButton*>()->click();
      });
      watcher.start();
      EXPECT_EQ(export_.Export(), !cancel);
      watcher.stop();
      ASSERT_GE(seen.size(), 2u) << "the window ran its events between the pages";
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
      if (cancel) {
        EXPECT_EQ(seen.back(), 2);
        EXPECT_EQ(test::ReadFileBytes(file), "kept");
        EXPECT_EQ(user->Messages.size(), 1u) << "only the question before overwriting";
        EXPECT_EQ(FilesLeft(Dir.Path(), {file, aside}), std::vector<std::string>{}) << "nothing written aside is left";
      } else {
        EXPECT_EQ(seen.back(), pages);
        export_.CheckWhole(file);
      }
      std::filesystem::remove(file);
    }
}

// While the report is written to a file the window takes its commands: the progress dialog is not
// modal, the zoom changes; the commands that would touch the export (another export, printing,
// "Update") wait and say why, and the export goes on to its end.
TEST_F(ReportScreen, WhileAnExportRunsTheWindowTakesCommandsAndTheOthersSayWhyTheyWait) {
  Fill(6);
  Report.SetupTabSheets();
  Report.UpdateReport(true);
  SaveAs = QString::fromStdString((Dir / "report.xlsx").string());
  test::TScriptedUser user;
  bool tried = false;
  Qt::WindowModality modality = Qt::ApplicationModal;
  bool otherExport = true;
  QString zoomDuring;
  std::size_t messagesDuring = 0;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
    auto* dialog = Report.findChild<QProgressDialog*>();
    if (tried || dialog == nullptr)
      return;
    tried = true;
    modality = dialog->windowModality();
    otherExport = Report.ExportPdf();
    Report.PrintClicked();
    Report.UpdateClicked();
    Report.LeaveZoomCombo(QStringLiteral("130"));
    zoomDuring = Report.ZoomCombo()->currentText();
    messagesDuring = user->Messages.size();
  });
  watcher.start();
  EXPECT_TRUE(Report.ExportReport(TFrameReport::efWorkbook));
  watcher.stop();
  ASSERT_TRUE(tried) << "the export showed its progress";
  EXPECT_EQ(modality, Qt::NonModal);
  EXPECT_FALSE(otherExport);
  EXPECT_EQ(zoomDuring, "130%");
  ASSERT_EQ(messagesDuring, 3u) << "the export, the print and the update each say why they wait";
  for (const auto& message : user->Messages) {
    EXPECT_EQ(message.Kind, TMessageKind::mkInformation);
    EXPECT_NE(message.Text.find("report.xlsx"), std::string::npos) << message.Text;
  }
  EXPECT_TRUE(LastPrinted.empty()) << "nothing printed";
  EXPECT_FALSE(test::WorkbookCells(Dir / "report.xlsx").empty());
  // Once it is done the commands run again.
  SaveAs = QString::fromStdString((Dir / "report.pdf").string());
  EXPECT_TRUE(Report.ExportPdf());
}

TEST_F(ReportScreen, OnePageReportAndEverythingToPdf) {
  const auto frames = Fill(3);
  Report.SetupTabSheets();
  Pages.setCurrentIndex(1);
  Report.OnePageReportPrint();
  ASSERT_EQ(PrintedPages, std::vector<std::size_t>{1});
  // The project, then only the active tab's header and its short report.
  EXPECT_TRUE(Contains(LastPrinted, "Project information"));
  EXPECT_TRUE(Contains(LastPrinted, "Suction line 2"));
  EXPECT_TRUE(Contains(LastPrinted, "Suction line 2 in short"));
  EXPECT_FALSE(Contains(LastPrinted, "Suction line 1 in short"));
  EXPECT_FALSE(Contains(LastPrinted, "Suction line 2: Conditions")) << "not the detailed bands";

  frames[2]->OwnSelection().ReportItems().Included = false;
  frames[0]->OwnSelection().ReportItems().Items(0).ReportItemIncluded = false;
  Report.SetupTabSheets();
  SaveAs = QString::fromStdString((Dir / "all.pdf").string());
  Report.AllToPDF();
  EXPECT_TRUE(frames[2]->OwnSelection().ReportItems().Included) << "every node checked";
  EXPECT_EQ(frames[0]->Flags.back(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(frames[2]->Flags.empty());
  const std::string info = CommandOutput("pdfinfo " + Quoted(Dir / "all.pdf"));
  EXPECT_NE(info.find("Pages:"), std::string::npos);
  EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), 3);
}

TEST_F(ReportScreen, TheLogoComesFromTheImagesDataModule) {
  Fill(1);
  Report.SetupTabSheets();
  const auto logoIn = [this](const TPreparedReport& Printed) {
    for (const auto& object : Printed.Pages.at(0).Objects)
      if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()); picture != nullptr && picture->Top < MmToUnits(6))
        return picture->Image.deviceIndependentSize().toSize();
    return QSize();
  };
  Report.UpdateReport(true);
  EXPECT_EQ(logoIn(Report.Prepared()), QSize()) << "no module, no logo";
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (Dir / "none.db3").string()));
  Report.UpdateReport(true);
  EXPECT_EQ(logoIn(Report.Prepared()), QSize(280, 80)) << "the first picture of the logo list";
  Report.SetBom(true);
  Report.UpdateReport(true);
  EXPECT_EQ(Report.BomGrid().LogoRow, 0);
  EXPECT_EQ(Report.SGReport()->model()->index(0, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(280, 80));
  SetImagesDataModule(nullptr);
}

TEST_F(ReportScreen, ProjectInfoAndEmptyProject) {
  std::string name, comments, author;
  Report.GetProjectInfo(name, comments, author);
  EXPECT_EQ(name, "Cold store Nordhafen");
  EXPECT_EQ(comments, "Hall 2");
  EXPECT_EQ(author, "A. Planner");
  TFrostplannerProject project;
  Report.GetProjectInfo(project);
  EXPECT_EQ(project.Projectname, "Cold store Nordhafen");
  EXPECT_EQ(project.CreatedBy, "A. Planner");
  project.Comments = "Hall 3, second stage";
  Report.SetProjectInfo(project);
  Report.GetProjectInfo(name, comments, author);
  EXPECT_EQ(comments, "Hall 3, second stage");

  // Only the new-selection tab: no tree, a report of the project band alone, a bill of its
  // title block and head.
  Pages.addTab(new QLabel(QStringLiteral("New selection")), QStringLiteral("+"));
  Report.SetupTabSheets();
  EXPECT_EQ(Report.VSTPreview()->topLevelItemCount(), 0);
  Report.UpdateReport(true);
  EXPECT_EQ(Report.Prepared().Pages.size(), 1u);
  EXPECT_TRUE(Contains(PrintedTexts(), "Project information"));
  EXPECT_TRUE(Contains(PrintedTexts(), "Cold store Nordhafen"));
  Report.SetBom(false);
  Report.UpdateReport(true);
  EXPECT_EQ(Report.BomGrid().Cells.RowCount(), 11);
}

} // namespace
} // namespace fp
