/*
 * Checks the chart export from reading a chart's series, through the delimiter choice, to the
 * bytes of the written file. FillChart supplies the chart shared by the extraction and export
 * tests. The export test replaces the file chooser and file opener with lambdas, so a button click
 * runs the whole export without user input. The last test covers the process-wide dialog, whose
 * state outlives a single test.
 */
#include "ui/foundation/CExportChartDlg.h"

#include <QBarSeries>
#include <QChart>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// A chart like the performance graph's: two opening curves, the operating point, a vertical
// choked segment (tag 1) and a bar series that is no curve.
void FillChart(QChart& Chart) {
  // The series are made without a parent; addSeries hands each one to the chart, which deletes it.
  auto* half = new QLineSeries();
  half->setName(QStringLiteral("50%"));
  half->append(1, 2);
  half->append(3, 4);
  auto* full = new QLineSeries();
  full->setName(QStringLiteral("100%"));
  full->append(1, 5);
  full->append(3, 7);
  full->append(5, 8);
  auto* point = new QScatterSeries();
  point->append(2, 3);
  auto* choked = new QLineSeries();
  choked->append(4, 1);
  choked->append(4, 9);
  choked->setProperty(ChartSeriesTagProperty, 1);
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(half), static_cast<QAbstractSeries*>(full),
                                  static_cast<QAbstractSeries*>(point), static_cast<QAbstractSeries*>(choked),
                                  static_cast<QAbstractSeries*>(new QBarSeries())})
    Chart.addSeries(series);
}

TEST(ExportChartDlg, ChartSeriesCarryTitlesPointsAndTags) {
  QChart chart;
  FillChart(chart);
  const std::vector<TChartSeriesData> series = ChartSeriesOf(chart);
  // Line and scatter series both count here, even the one-point marker and the tagged segment;
  // leaving those out of the file happens later, at export.
  ASSERT_EQ(series.size(), 4u) << "the bar series is left out";
  EXPECT_EQ(series[1].Title, "100%");
  EXPECT_EQ(series[1].Points.size(), 3u);
  EXPECT_EQ(series[3].Tag, 1);
}

TEST(ExportChartDlg, OpensWithTheSpreadsheetDelimiterAndEnablesOtherOnlyWhenChosen) {
  test::TGermanNumbers german;
  TExportChartDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export data to text file"));
  EXPECT_TRUE(dialog.RadioButton(TDelimiterChoice::dcSemicolon)->isChecked());
  EXPECT_EQ(dialog.RadioButton(TDelimiterChoice::dcSemicolon)->text(),
            QStringLiteral("Semicolon (spreadsheet CSV delimiter)"));
  EXPECT_FALSE(dialog.EditOther()->isEnabled());
  EXPECT_TRUE(dialog.OpenFileCheck()->isChecked());
  EXPECT_EQ(dialog.EditOther()->maxLength(), 1);

  dialog.RadioButton(TDelimiterChoice::dcOther)->click();
  EXPECT_TRUE(dialog.EditOther()->isEnabled());
  // The field holds one character, so "#" fills it and "x" is dropped.
  QTest::keyClicks(dialog.EditOther(), QStringLiteral("#x"));
  EXPECT_EQ(dialog.Presenter().Delimiter(), '#') << "one character only";
  dialog.RadioButton(TDelimiterChoice::dcComma)->click();
  EXPECT_FALSE(dialog.EditOther()->isEnabled());
  // Comma moves the file filter to 2; the semicolon choice proposes 1 in the export test.
  EXPECT_EQ(dialog.Presenter().FilterIndex(), 2);
}

TEST(ExportChartDlg, ExportWritesTheChartsCurvesAndClosesTheDialog) {
  test::TGermanNumbers german;
  test::TempDir root;
  // Declared before the dialog, so the chart outlives the pointer the dialog is given.
  QChart chart;
  FillChart(chart);
  TExportChartDlg dialog;
  dialog.SetChart(&chart);
  int proposed = 0;
  dialog.SetFileChooser([&](const std::string&, const std::vector<std::string>&, int Filter) {
    proposed = Filter;
    return std::optional<TExportChartPresenter::TChosenFile>({(root / "curves.csv").string(), Filter});
  });
  bool opened = false;
  dialog.SetFileOpener([&](const std::string&) { opened = true; });
  // The box starts checked, so this click clears it; it must come before the export.
  dialog.OpenFileCheck()->click();
  dialog.ExportButton()->click();
  EXPECT_EQ(proposed, 1);
  EXPECT_EQ(dialog.LastResult(), TExportChartPresenter::TExportResult::erWritten);
  // The 50% curve has two points and the 100% curve three, so the third row leaves the first pair
  // empty: ";;5;8". The single marker point and the segment tagged 1 get no columns.
  EXPECT_EQ(test::ReadFileBytes(root / "curves.csv"), "X;50%;X;100%\n1;2;1;5\n3;4;3;7\n;;5;8\n");
  EXPECT_FALSE(opened) << "the check box was cleared";
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ExportChartDlg, TheProcessWideDialogExistsOnlyAfterStartUpMadeIt) {
  // Empties the process-wide holder first, so the throw doesn't depend on which tests ran before.
  SetExportChartDlg(nullptr);
  EXPECT_THROW(ExportChartDlg(), EFrostplannerError);
  SetExportChartDlg(std::make_unique<TExportChartDlg>());
  EXPECT_NO_THROW(ExportChartDlg().SetChart(nullptr));
  SetExportChartDlg(nullptr);
}

} // namespace
} // namespace fp
