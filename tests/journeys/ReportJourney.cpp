// The report of the sample project as a user makes it: the preview, the PDF (read back with
// pdftotext) naming every selection, and the spreadsheet whose numbers are stored as numbers.

#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "common/WorkbookReader.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using Report = TJourney;

// The text of a PDF as pdftotext reads it.
QString PdfText(const std::filesystem::path& File) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QString::fromStdString(File.string()), QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    throw EJourney("pdftotext could not read " + File.string());
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The cells of the first sheet that hold a text which reads as a plain number: numbers stored
// as text, which a spreadsheet cannot calculate with.
std::vector<std::string> NumbersStoredAsText(const std::filesystem::path& Workbook) {
  std::vector<std::string> shared;
  const QString strings = QString::fromStdString(fp::test::ZipEntry(Workbook, "xl/sharedStrings.xml"));
  const QRegularExpression item(QStringLiteral("<si>(?:<t[^>]*>([^<]*)</t>|<t/>)</si>"));
  for (const QRegularExpressionMatch& match : item.globalMatch(strings))
    shared.push_back(fp::test::XmlText(match.captured(1).toStdString()));
  const QString sheet = QString::fromStdString(fp::test::ZipEntry(Workbook, "xl/worksheets/sheet1.xml"));
  const QRegularExpression textCell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v></c>"));
  const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]+([.,][0-9]+)?\\s*$"));
  std::vector<std::string> offenders;
  for (const QRegularExpressionMatch& match : textCell.globalMatch(sheet)) {
    const std::size_t index = match.captured(2).toULong();
    if (index < shared.size() && number.match(QString::fromStdString(shared[index])).hasMatch())
      offenders.push_back(match.captured(1).toStdString() + " \"" + shared[index] + "\"");
  }
  return offenders;
}

// How many cells of the first sheet hold a number.
int NumberCells(const std::filesystem::path& Workbook) {
  const QString sheet = QString::fromStdString(fp::test::ZipEntry(Workbook, "xl/worksheets/sheet1.xml"));
  const QRegularExpression numberCell(
      QStringLiteral("<c r=\"[A-Z]+[0-9]+\"(?: s=\"[0-9]+\")?(?: t=\"n\")?><v>-?[0-9.eE+-]+</v></c>"));
  int count = 0;
  for (auto it = numberCell.globalMatch(sheet); it.hasNext(); it.next())
    ++count;
  return count;
}

TEST_F(Report, ThePreviewThePdfAndTheSpreadsheetHoldEverySelection) {
  Start({SampleProject().string()});
  QStringList selections = TabCaptions(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")));
  selections.removeAll(TProjectPageControl::NewPageCaption());
  ASSERT_GE(selections.size(), 5);

  ChooseMenu(Window(), {"File", "Report"});
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  const QStringList shown = VisibleTexts(report);
  const auto pageLabel = std::find_if(shown.begin(), shown.end(), [](const QString& Text) {
    return Text.contains(QRegularExpression(QStringLiteral("^Page 1 of [0-9]+$")));
  });
  ASSERT_NE(pageLabel, shown.end()) << shown.join(" | ").toStdString();

  const std::filesystem::path pdf = Machine.Documents() / "Cold store report.pdf";
  Dialogs.Expect("the PDF's save dialog", TypeFileName(pdf));
  Click(ButtonCaptioned(report, QStringLiteral("PDF")));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const QString text = PdfText(pdf).simplified();
  for (const QString& selection : selections)
    EXPECT_TRUE(text.contains(selection)) << "the PDF does not name " << selection.toStdString();

  const std::filesystem::path workbook = Machine.Documents() / "Cold store report.xlsx";
  Dialogs.ExpectMenuItem(QStringLiteral("Spreadsheet workbook (.xlsx)..."));
  Dialogs.Expect("the workbook's save dialog", TypeFileName(workbook));
  Click(ButtonCaptioned(report, QStringLiteral("Export")));
  ASSERT_TRUE(std::filesystem::exists(workbook));
  EXPECT_GT(NumberCells(workbook), 20);
  EXPECT_EQ(NumbersStoredAsText(workbook), std::vector<std::string>{});

  Quit();
}

} // namespace
} // namespace fp::journey
