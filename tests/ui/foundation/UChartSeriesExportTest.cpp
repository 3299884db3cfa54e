/*
 * Checks how chart curves become delimited text and how that text reaches a file. The first tests
 * call ChartSeriesToStrings and compare whole lines. The next ones look at the presenter's choice
 * of delimiter, file type and extension without touching the disk. The ChartExport fixture then
 * runs full exports in a temporary folder, with lambdas in place of the save dialog and of the
 * opening of the finished file, so that a test can see what was proposed, written, opened and told
 * to the user.
 */
#include "ui/foundation/UChartSeriesExport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "properties/UText.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using TResult = TExportChartPresenter::TExportResult;

// The two curves of the worked example: 50 % and 100 % opening.
std::vector<TChartSeriesData> Example() {
  // The curves differ in length, two points against three, so that the last row has cells to fill
  // up.
  return {{"50%", 0, {{1, 2}, {3, 4}}}, {"100%", 0, {{1, 5}, {3, 7}, {5, 8}}}};
}

TEST(ChartSeriesToStrings, CurvesStandSideBySideWithEmptyCellsBelowShorterOnes) {
  // A curve takes two columns, X and its values, headed by "X" and the title. In the third row the
  // first curve has run out, so its two empty cells give ";;" before "5;8".
  const std::vector<std::string> expected{"X;50%;X;100%", "1;2;1;5", "3;4;3;7", ";;5;8"};
  EXPECT_EQ(ChartSeriesToStrings(Example(), ';', true, true), expected);
  const std::vector<std::string> withoutHeader{"1;2;1;5", "3;4;3;7", ";;5;8"};
  EXPECT_EQ(ChartSeriesToStrings(Example(), ';', false, true), withoutHeader);
}

TEST(ChartSeriesToStrings, SinglePointsAndVerticalSegmentsAreLeftOut) {
  std::vector<TChartSeriesData> series = Example();
  // The single point goes in front and the vertical segment behind, so leaving them out must not
  // shift the columns of the two curves between them.
  series.insert(series.begin(), {"Operating point", 0, {{2, 3}}});
  series.push_back({"", 1, {{4, 1}, {4, 9}}});
  const std::vector<std::string> skipped{"X;50%;X;100%", "1;2;1;5", "3;4;3;7", ";;5;8"};
  EXPECT_EQ(ChartSeriesToStrings(series, ';', true, true), skipped);
  // The last argument brings back the vertical segment but not the single point. The segment's
  // empty title ends the header in "X;", and its two points leave two empty cells in the third
  // row.
  const std::vector<std::string> kept{"X;50%;X;100%;X;", "1;2;1;5;4;1", "3;4;3;7;4;9", ";;5;8;;"};
  EXPECT_EQ(ChartSeriesToStrings(series, ';', true, false), kept) << "the vertical segment when not skipped";
  // With no curve left the result is one empty line, not an empty list.
  EXPECT_EQ(ChartSeriesToStrings({{"Operating point", 0, {{2, 3}}}}, ';', true, true), std::vector<std::string>{""});
}

// A cell holding the delimiter would shift every column after it: titles with blanks under the
// space delimiter, numbers with a decimal comma under the comma.
TEST(ChartSeriesToStrings, CellsHoldingTheDelimiterAreQuoted) {
  test::TGermanNumbers german;
  const std::vector<TChartSeriesData> series{{"62% (2 1/2 \"turns\")", 0, {{1.5, 0.25}, {2, 3}}}};
  // Quotation marks inside a quoted cell are doubled, so that a reader can tell them from the
  // closing one. The decimal comma is harmless here, and 1,5 stays bare.
  EXPECT_EQ(ChartSeriesToStrings(series, ' ', true, true),
            (std::vector<std::string>{"X \"62% (2 1/2 \"\"turns\"\")\"", "1,5 0,25", "2 3"}));
  // The title holds no comma, yet it is quoted here too, because of the quotation marks in it. The
  // cells 2 and 3 need none.
  EXPECT_EQ(ChartSeriesToStrings(series, ',', true, true),
            (std::vector<std::string>{"X,\"62% (2 1/2 \"\"turns\"\")\"", "\"1,5\",\"0,25\"", "2,3"}));
  EXPECT_EQ(ChartSeriesToStrings(series, ';', true, true)[1], "1,5;0,25") << "the semicolon needs no quotes";
}

// The separator given to the constructor settles the whole starting state. Four characters have a
// choice of their own. Any other, here "|", goes to dcOther and into its edit, which is enabled
// for that choice alone. The caption of the matching choice gains the remark on spreadsheets.
TEST(ExportChartPresenter, TheListSeparatorChoosesTheDelimiterAndTheFileType) {
  struct TCase {
    char Separator;
    TDelimiterChoice Choice;
    const char* Caption;
    const char* Other;
  } cases[] = {{';', TDelimiterChoice::dcSemicolon, "Semicolon (spreadsheet CSV delimiter)", ""},
               {',', TDelimiterChoice::dcComma, "Comma (spreadsheet CSV delimiter)", ""},
               {'\t', TDelimiterChoice::dcTab, "Tab (spreadsheet CSV delimiter)", ""},
               {' ', TDelimiterChoice::dcSpace, "Space (spreadsheet CSV delimiter)", ""},
               {'|', TDelimiterChoice::dcOther, "Other: (spreadsheet CSV delimiter)", "|"}};
  for (const TCase& c : cases) {
    const TExportChartPresenter presenter(c.Separator);
    EXPECT_EQ(presenter.Choice(), c.Choice) << c.Caption;
    EXPECT_EQ(presenter.Caption(c.Choice), c.Caption);
    EXPECT_EQ(presenter.OtherText(), c.Other) << c.Caption;
    EXPECT_EQ(presenter.EditOtherEnabled(), c.Choice == TDelimiterChoice::dcOther) << c.Caption;
    EXPECT_EQ(presenter.Delimiter(), c.Separator) << c.Caption;
    EXPECT_EQ(presenter.FilterIndex(), 1) << c.Caption << ": the spreadsheet CSV file is proposed";
  }
}

// The file type follows what was chosen or typed, not the delimiter that results. An empty edit
// and a typed semicolon both give ';', yet the first proposes filter 3 and the second filter 1.
TEST(ExportChartPresenter, OtherChoicesProposeTheirOwnFileType) {
  TExportChartPresenter presenter(';');
  EXPECT_EQ(presenter.Caption(TDelimiterChoice::dcComma), "Comma");
  struct TCase {
    TDelimiterChoice Choice;
    const char* Other;
    char Delimiter;
    int Filter;
    const char* Why;
  } cases[] = {{TDelimiterChoice::dcComma, "", ',', 2, "comma separated file"},
               {TDelimiterChoice::dcTab, "", '\t', 3, "text file"},
               {TDelimiterChoice::dcOther, "", ';', 3, "an empty edit takes the list separator, the text file is proposed"},
               {TDelimiterChoice::dcOther, ";", ';', 1, "the list separator typed in"},
               {TDelimiterChoice::dcOther, "#", '#', 3, ""},
               {TDelimiterChoice::dcOther, "\xc2\xa7", ';', 3, "a character of two bytes cannot be the delimiter"}};
  // One presenter runs through all rows, so both the choice and the text are set anew for each,
  // and nothing typed earlier remains.
  for (const TCase& c : cases) {
    presenter.SetChoice(c.Choice);
    presenter.SetOtherText(c.Other);
    EXPECT_EQ(presenter.Delimiter(), c.Delimiter) << c.Why;
    EXPECT_EQ(presenter.FilterIndex(), c.Filter) << c.Why;
  }
}

// Filter numbers count from 1 while Filters() is indexed from 0, so filter 1 is Filters()[0]. An
// extension already in the name stays, even one that belongs to no chosen type, as "curves.dat"
// shows.
TEST(ExportChartPresenter, ANameWithoutExtensionGetsThatOfTheChosenFileType) {
  EXPECT_EQ(TExportChartPresenter::WithDefaultExtension("curves", 1), "curves.csv");
  EXPECT_EQ(TExportChartPresenter::WithDefaultExtension("curves", 3), "curves.txt");
  EXPECT_EQ(TExportChartPresenter::WithDefaultExtension("curves", 4), "curves.tab");
  EXPECT_EQ(TExportChartPresenter::WithDefaultExtension("curves.dat", 1), "curves.dat");
  EXPECT_EQ(TExportChartPresenter::Filters().size(), 4u);
  EXPECT_EQ(TExportChartPresenter::Filters()[0], "Excel csv-file (*.csv)");
}

struct ChartExport : testing::Test {
  test::TempDir Root;
  test::TScriptedUser User;
  TExportChartPresenter Presenter{';'};
  std::vector<std::string> Opened;
  std::string Title;
  // Filter numbers start at 1, so a 0 left here means that the dialog was not asked.
  int ProposedFilter = 0;

  // The dialog's part is played by a lambda that notes its title and proposal and answers with
  // File and filter 1, whatever was proposed. Names without an extension therefore end in ".csv".
  TResult ExportTo(const fs::path& File, const std::vector<TChartSeriesData>& Series = Example()) {
    return Presenter.Export(
        Series,
        [&](const std::string& T, const std::vector<std::string>&, int Filter) {
          Title = T;
          ProposedFilter = Filter;
          return std::optional<TExportChartPresenter::TChosenFile>({File.string(), 1});
        },
        [&](const std::string& Name) { Opened.push_back(Name); });
  }
};

// Comparing bytes also fixes what a comparison of lines would miss: a single "\n" after each line,
// the last one included, and no byte order mark at the start.
TEST_F(ChartExport, TheWorkedExampleIsWrittenByteForByteAndOpened) {
  const fs::path file = Root / "curves.csv";
  ASSERT_EQ(ExportTo(file), TResult::erWritten);
  EXPECT_EQ(test::ReadFileBytes(file), "X;50%;X;100%\n1;2;1;5\n3;4;3;7\n;;5;8\n");
  EXPECT_EQ(Title, "Export to text file");
  EXPECT_EQ(ProposedFilter, 1);
  EXPECT_EQ(Opened, std::vector<std::string>{file.string()});
  EXPECT_TRUE(User.Messages.empty());

  // Opened still holds the name from the first export, so its size must stay 1.
  Presenter.OpenFile = false;
  const fs::path second = Root / "second";
  ASSERT_EQ(ExportTo(second), TResult::erWritten);
  EXPECT_TRUE(fs::exists(Root / "second.csv")) << "the extension of the chosen file type";
  EXPECT_EQ(Opened.size(), 1u) << "not opened when the user said so";
}

TEST_F(ChartExport, TitlesAreWrittenInUtf8) {
  const fs::path file = Root / "curves.txt";
  // The literal is split after \x96 because the following "ff" would otherwise be read as more
  // hexadecimal digits of the escape.
  ASSERT_EQ(ExportTo(file, {{"\xc3\x96" "ffnung 50%", 0, {{1, 2}, {3, 4}}}}), TResult::erWritten);
  EXPECT_EQ(test::ReadFileBytes(file), "X;\xc3\x96" "ffnung 50%\n1;2\n3;4\n");
}

// A target that a spreadsheet holds: read-only, locked by another open file, or with the office
// suite's lock file beside it.
TEST_F(ChartExport, AFileInUseIsRefusedWithAMessageAndLeftAsItWas) {
  const char* const message =
      "File is already in use. Close program using the file (typically a spreadsheet program) and try exporting again.";
  const fs::path readOnly = Root / "read-only.csv";
  const fs::path locked = Root / "locked.csv";
  const fs::path office = Root / "office.csv";
  for (const fs::path& file : {readOnly, locked, office})
    test::WriteFileBytes(file, "kept");
  // Reading stays allowed, since the content is compared after the refused export.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A descriptor opened for reading is enough, as flock does not depend on the open mode. The lock
  // belongs to this open file, so it also conflicts with another open of the same file within this
  // process.
  const int holder = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  test::WriteFileBytes(Root / ".~lock.office.csv#", "user");

  for (const fs::path& file : {readOnly, locked, office}) {
    // Cleared for each file, so that the count of one message belongs to this export.
    User.Messages.clear();
    EXPECT_EQ(ExportTo(file), TResult::erInUse) << file;
    ASSERT_EQ(User.Messages.size(), 1u) << file;
    EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(User.Messages[0].Text, message);
    EXPECT_EQ(test::ReadFileBytes(file), "kept") << file;
  }
  EXPECT_TRUE(Opened.empty());
  close(holder);
  fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(ChartExport, NothingIsWrittenWithoutSeriesOrAChosenFile) {
  const fs::path file = Root / "empty.csv";
  EXPECT_EQ(ExportTo(file, {}), TResult::erNoSeries);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(Opened.empty());
  // Calls Export directly, because ExportTo answers with a file in every case. The empty optional
  // stands for a cancelled dialog.
  const TResult cancelled = Presenter.Export(
      Example(), [](const std::string&, const std::vector<std::string>&, int) { return std::optional<TExportChartPresenter::TChosenFile>(); },
      [&](const std::string& Name) { Opened.push_back(Name); });
  EXPECT_EQ(cancelled, TResult::erCancelled);
  EXPECT_TRUE(Opened.empty());
}

// The parent folder does not exist, so the file cannot be created. That result is kept apart from
// erInUse, and the message has to name the file.
TEST_F(ChartExport, AFailedWriteIsReportedAndNothingOpened) {
  const fs::path file = Root / "missing folder" / "curves.csv";
  EXPECT_EQ(ExportTo(file), TResult::erFailed);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_NE(User.Messages[0].Text.find("curves.csv"), std::string::npos) << User.Messages[0].Text;
  EXPECT_TRUE(Opened.empty());
}

} // namespace
} // namespace fp
