/*
 * Turns curves into delimited lines and runs the export from the file dialog to the finished file.
 * The presenter starts from the list separator, and the current choice then decides both the
 * delimiter and the file type proposed. Export asks for a name, completes its extension, tests
 * whether that file is in use, builds the whole text in memory and writes it in one call. The
 * dialog and the opening of the file come in as functions, so the logic needs no window.
 */
#include "ui/foundation/UChartSeriesExport.h"

#include <algorithm>
#include <filesystem>

#include "model/UUserInteraction.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"

namespace fp {

namespace {

// A line feed also calls for quotes, since it would otherwise end the row. Inner quotes are
// doubled before the outer ones are added: with ";" as delimiter, Q; 50" becomes "Q; 50""".
std::string Cell(const std::string& Text, char Delimiter) {
  if (Text.find(Delimiter) == std::string::npos && Text.find('"') == std::string::npos &&
      Text.find('\n') == std::string::npos)
    return Text;
  return "\"" + ReplaceAll(Text, "\"", "\"\"") + "\"";
}

bool TakesPart(const TChartSeriesData& Series, bool SkipVertical) {
  return Series.Points.size() > 1 && !(SkipVertical && Series.Tag == 1);
}

} // namespace

std::vector<std::string> ChartSeriesToStrings(const std::vector<TChartSeriesData>& Series, char Delimiter, bool Header,
                                              bool SkipVertical) {
  // The filter runs once, so the headings and the rows have the same curves in the same order. The
  // pointers refer to Series, which does not change during the call, and rows ends as the point
  // count of the longest curve kept.
  std::vector<const TChartSeriesData*> parts;
  std::size_t rows = 0;
  for (const TChartSeriesData& series : Series)
    if (TakesPart(series, SkipVertical)) {
      parts.push_back(&series);
      rows = std::max(rows, series.Points.size());
    }
  const std::string d(1, Delimiter);
  std::vector<std::string> lines;
  if (Header) {
    std::string line;
    // Curves A and B with ";" give X;A;X;B. When no curve takes part, this line is empty and no
    // rows follow.
    for (std::size_t i = 0; i < parts.size(); ++i)
      line += (i ? d : std::string()) + "X" + d + Cell(parts[i]->Title, Delimiter);
    lines.push_back(line);
  }
  const TFormatSettings& format = ProgramFormatSettings();
  for (std::size_t k = 0; k < rows; ++k) {
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i)
        line += d;
      if (k < parts[i]->Points.size()) {
        const auto& [x, y] = parts[i]->Points[k];
        // Numbers pass through Cell too: with a decimal comma and "," as delimiter, 1.5 is written
        // as "1,5" in quotes and stays one cell.
        line += Cell(FloatToStr(x, format), Delimiter) + d + Cell(FloatToStr(y, format), Delimiter);
      } else {
        // One delimiter here and the one before the curve keep the column count: when the second
        // of two curves has run out, the row reads 5;1;; and still has four cells.
        line += d;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

TDelimiterChoice ChoiceOf(char Separator) {
  switch (Separator) {
  case '\t':
    return TDelimiterChoice::dcTab;
  case ';':
    return TDelimiterChoice::dcSemicolon;
  case ',':
    return TDelimiterChoice::dcComma;
  case ' ':
    return TDelimiterChoice::dcSpace;
  default:
    return TDelimiterChoice::dcOther;
  }
}

} // namespace

// FChoice is initialised from FListSeparatorChoice, so that member has to stay declared before it.
TExportChartPresenter::TExportChartPresenter(char ListSeparator)
    : FListSeparator(ListSeparator), FListSeparatorChoice(ChoiceOf(ListSeparator)), FChoice(FListSeparatorChoice) {
  if (FChoice == TDelimiterChoice::dcOther)
    FOtherText = std::string(1, ListSeparator);
}

void TExportChartPresenter::SetOtherText(std::string Value) {
  // One character at most, and one that is a single byte: a delimiter of several bytes could not
  // be written as one; without one the list separator is used.
  const bool single = !Value.empty() && static_cast<unsigned char>(Value[0]) < 0x80;
  // "ab" is cut to "a". The choice itself stays as it is, so setting the text does not select
  // "Other:".
  FOtherText = single ? Value.substr(0, 1) : std::string();
}

std::string TExportChartPresenter::Caption(TDelimiterChoice Choice) const {
  std::string caption;
  switch (Choice) {
  case TDelimiterChoice::dcTab:
    caption = tr("Tab");
    break;
  case TDelimiterChoice::dcSemicolon:
    caption = tr("Semicolon");
    break;
  case TDelimiterChoice::dcComma:
    caption = tr("Comma");
    break;
  case TDelimiterChoice::dcSpace:
    caption = tr("Space");
    break;
  case TDelimiterChoice::dcOther:
    caption = tr("Other:");
    break;
  }
  // The comparison is with the list separator's choice and not the current one, so the remark
  // stays on the same entry whatever the user picks.
  if (Choice == FListSeparatorChoice)
    caption += " (" + tr("spreadsheet CSV delimiter") + ")";
  return caption;
}

char TExportChartPresenter::Delimiter() const {
  switch (FChoice) {
  case TDelimiterChoice::dcTab:
    return '\t';
  case TDelimiterChoice::dcSemicolon:
    return ';';
  case TDelimiterChoice::dcComma:
    return ',';
  case TDelimiterChoice::dcSpace:
    return ' ';
  case TDelimiterChoice::dcOther:
    break;
  }
  return FOtherText.empty() ? FListSeparator : FOtherText[0];
}

int TExportChartPresenter::FilterIndex() const {
  const bool listSeparator = FChoice == TDelimiterChoice::dcOther ? SameText(FOtherText, std::string(1, FListSeparator))
                                                                   : Delimiter() == FListSeparator;
  // This test comes before the one for Comma. With ";" as list separator, Semicolon gives 1, Comma
  // 2 and Tab 3; with "," as list separator, Comma gives 1.
  if (listSeparator)
    return 1;
  return FChoice == TDelimiterChoice::dcComma ? 2 : 3;
}

// The order of the entries is tied to the 1-based numbers in FilterIndex and WithDefaultExtension,
// so the three have to change together. The list is built once, on the first call, and the
// reference stays valid.
const std::vector<std::string>& TExportChartPresenter::Filters() {
  static const std::vector<std::string> filters{tr("Excel csv-file") + " (*.csv)",
                                                tr("Comma separated file") + " (*.csv)", tr("Text file") + " (*.txt)",
                                                tr("Any file") + " (*.*)"};
  return filters;
}

std::string TExportChartPresenter::WithDefaultExtension(const std::string& FileName, int FilterIndex) {
  // An extension already present wins over the file type: "curves.dat" stays as it is, and so does
  // "line.2", whose ".2" counts as one. "curves" with type 3 becomes "curves.txt".
  if (std::filesystem::path(FileName).has_extension())
    return FileName;
  static const char* const extensions[] = {".csv", ".csv", ".txt"};
  return FileName + (FilterIndex >= 1 && FilterIndex <= 3 ? extensions[FilterIndex - 1] : ".tab");
}

// Choose is called without a test and must hold a function; Open may be empty.
TExportChartPresenter::TExportResult TExportChartPresenter::Export(const std::vector<TChartSeriesData>& Series,
                                                                   const TChooseFile& Choose,
                                                                   const TOpenFile& Open) const {
  const std::optional<TChosenFile> chosen = Choose(tr("Export to text file"), Filters(), FilterIndex());
  if (!chosen || chosen->FileName.empty())
    return TExportResult::erCancelled;
  // The extension is added before the test for use, so that the test looks at the name that will
  // be written.
  const std::string fileName = WithDefaultExtension(chosen->FileName, chosen->FilterIndex);
  if (FileIsInUse(fileName)) {
    UserInteraction().Notify(TMessageKind::mkError, tr("Export data to text file"),
                             tr("File is already in use. Close program using the file (typically a spreadsheet "
                                "program) and try exporting again."));
    return TExportResult::erInUse;
  }
  // Without any series the call ends here with no file written and no message. The user has
  // already been asked for a name by then.
  if (Series.empty())
    return TExportResult::erNoSeries;
  std::string content;
  for (const std::string& line : ChartSeriesToStrings(Series, Delimiter(), true, SkipVerticalCurvesInTextFile))
    content += line + "\n";
  // Only a write error becomes a message and erFailed; other exceptions pass on to the caller.
  try {
    WriteFileAtomically(fileName, content);
  } catch (const EFileWriteError& e) {
    UserInteraction().Notify(TMessageKind::mkError, tr("Export data to text file"), e.what());
    return TExportResult::erFailed;
  }
  // The file is complete before it is opened, and the result is erWritten whether or not it is
  // opened.
  if (OpenFile && Open)
    Open(fileName);
  return TExportResult::erWritten;
}

} // namespace fp
