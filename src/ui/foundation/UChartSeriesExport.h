#pragma once
// Writing the curves of a chart to a delimited text file that a spreadsheet opens: two columns
// (X and the curve's values) per curve, side by side, so that an engineer can plot or check the
// part-load curves of a line elsewhere. Plain logic of the chart-export dialog: which delimiter,
// which file type to propose, what is written, and the refusal of a file that is open elsewhere.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fp {

// One curve of a chart as the export sees it. Tag 1 marks the vertical segments the performance
// graph draws at a choked opening; they are no curve of their own.
struct TChartSeriesData {
  std::string Title;
  int Tag = 0;
  std::vector<std::pair<double, double>> Points;
};

// The lines of the export: with Header a first row of "X" and the curve's title per curve, then
// one row per point index with X and Y of every curve (both cells empty beyond a curve's own
// points). Curves with fewer than two points, and with SkipVertical those tagged 1, are left out.
// Numbers are written in the shortest form with the user's decimal separator; a cell that holds
// the delimiter or a double quote is put in double quotes (inner quotes doubled), so that no title
// or number can shift the columns.
std::vector<std::string> ChartSeriesToStrings(const std::vector<TChartSeriesData>& Series, char Delimiter, bool Header,
                                              bool SkipVertical);

enum class TDelimiterChoice { dcTab, dcSemicolon, dcComma, dcSpace, dcOther };

class TExportChartPresenter {
public:
  // The file name the user chose (nothing when cancelled) and the filter index (1-based) of the
  // file type chosen; gets the dialog title, the filters and the proposed filter index.
  struct TChosenFile {
    std::string FileName;
    int FilterIndex = 1;
  };
  using TChooseFile = std::function<std::optional<TChosenFile>(const std::string& Title,
                                                               const std::vector<std::string>& Filters,
                                                               int FilterIndex)>;
  // Opens a written file with the program the desktop associates with it.
  using TOpenFile = std::function<void(const std::string& FileName)>;

  enum class TExportResult { erCancelled, erInUse, erNoSeries, erFailed, erWritten };

  // The choice of ListSeparator is checked (tab, ";", ",", " "; any other separator chooses
  // "Other:" with the separator in the edit), and its caption names it the spreadsheet delimiter.
  explicit TExportChartPresenter(char ListSeparator);

  TDelimiterChoice Choice() const { return FChoice; }
  void SetChoice(TDelimiterChoice Value) { FChoice = Value; }
  // The one character of "Other:" (empty or one character).
  const std::string& OtherText() const { return FOtherText; }
  void SetOtherText(std::string Value);
  bool EditOtherEnabled() const { return FChoice == TDelimiterChoice::dcOther; }
  // The caption of a choice; the list separator's own has " (spreadsheet CSV delimiter)" added.
  std::string Caption(TDelimiterChoice Choice) const;

  // The chosen delimiter; "Other:" with an empty edit takes the list separator.
  char Delimiter() const;
  // 1 (spreadsheet CSV) when the delimiter is the list separator, 2 (comma separated) for
  // "Comma", else 3 (text file).
  int FilterIndex() const;
  // The file types of the save dialog, as "Name (*.ext)".
  static const std::vector<std::string>& Filters();
  // FileName with the extension of the chosen file type added when it has none ("tab" for any
  // file type).
  static std::string WithDefaultExtension(const std::string& FileName, int FilterIndex);

  // Asks for the file, refuses one that is in use (with a message to the user), writes the
  // curves when the chart has any, and opens the file when OpenFile is set.
  TExportResult Export(const std::vector<TChartSeriesData>& Series, const TChooseFile& Choose,
                       const TOpenFile& Open) const;

  bool OpenFile = true;
  bool SkipVerticalCurvesInTextFile = true;

private:
  char FListSeparator;
  TDelimiterChoice FListSeparatorChoice;
  TDelimiterChoice FChoice;
  std::string FOtherText;
};

} // namespace fp
