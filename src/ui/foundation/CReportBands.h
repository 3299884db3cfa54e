#pragma once
// The report bands: what a selection screen wants printed (values in two columns, info lines,
// pictures, a chart, a copy of a result grid) as an ordered list of bands, each of which lays
// itself out on the report page under a header bar. The list of placed bands assembles the report
// page by page and fills the grid copies when the report is prepared.
//
// A result grid reaches its band as plain cells (TGridCellTable): the screen copies the cells
// of its grid items into one and hands it to TAdvSGBand, which keeps it.

#include <QImage>
#include <QPicture>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/UGridCellTable.h"
#include "ui/foundation/UReportLook.h"
#include "ui/foundation/UReportPage.h"

class QChartView;

namespace fp {

// One printed line: caption, value and unit.
class TReportColumnValue {
public:
  TReportColumnValue(std::string AHeaderStr, std::string AValueStr, std::string AUnitStr, bool AOneLiner = false,
                     bool AIsWarning = false)
      : HeaderStr(std::move(AHeaderStr)), ValueStr(std::move(AValueStr)), UnitStr(std::move(AUnitStr)),
        IsWarning(AIsWarning), OneLiner(AOneLiner) {}

  std::string HeaderStr;
  std::string ValueStr;
  std::string UnitStr;
  // Printed in the warning colour.
  bool IsWarning = false;
  // The caption may use the whole width of the line.
  bool OneLiner = false;
};

using TReportColumnValueList = std::vector<std::unique_ptr<TReportColumnValue>>;
// Appends a line to a list.
TReportColumnValue& AddColumnValue(TReportColumnValueList& List, std::string AHeaderStr, std::string AValueStr,
                                   std::string AUnitStr = "", bool AOneLiner = false, bool AIsWarning = false);

enum TColumnBounds { cbLeft = 0, cbRight = 1 };
// The left and right x of a column, report units.
using TColumnCoord = std::array<double, 2>;

// Where the columns of a band lie on its page, worked out when the band is added to a page.
struct TPageMeasures {
  double ClientWidth = 0.0;
  double ClientHeight = 0.0;
  // Caption, value and unit column of the left (0) and right (1) half.
  std::array<TColumnCoord, 2> ColHeader{};
  std::array<TColumnCoord, 2> ColValue{};
  std::array<TColumnCoord, 2> ColUnit{};
  // Caption and value column of the full-width info lines.
  TColumnCoord InfoColHeader{};
  TColumnCoord InfoColValue{};
  double LineHeight = 0.0;
  // Nothing prints right of this.
  double FarRight = 0.0;
  // The widest text before it is wrapped.
  double MaxWidth = 0.0;
};

class TfrxBandList;
class TfrxBandInfo;

// The base of every band: a framed strip of the page with a header bar.
class TBaseReportBand {
public:
  TBaseReportBand() = default;
  virtual ~TBaseReportBand() = default;
  TBaseReportBand(const TBaseReportBand&) = delete;
  TBaseReportBand& operator=(const TBaseReportBand&) = delete;

  // Lays the band out on Page and records what it placed in BandList. May run again for every
  // rebuild of the report; each run places new objects on the new page.
  virtual void AddBand(TReportPage& Page, TfrxBandList& BandList);

  // Splits Text into lines narrower than MaxWidth in Font, as WrapReportText does.
  static std::vector<std::string> WrapText(ITextMeasurer& Measurer, const std::string& Text, const TReportFont& Font,
                                           double MaxWidth);

  const TPageMeasures& PageMeasures() const { return FPageMeasures; }
  // The band placed by the last AddBand (none before), and its record.
  TReportBand* Band() const { return FBand; }
  TfrxBandInfo* BandInfo() const { return FBandInfo; }
  double FirstYAfterHeader() const { return FFirstYAfterHeader; }
  double HeaderHeight() const { return FHeaderHeight; }

  std::string Header;
  QColor HeaderColor = DefaultBandHeaderFill;
  QColor HeaderFontColor = DefaultBandHeaderFontColor;
  // The header bar has a frame.
  bool FrameHeader = true;
  // A taller header bar (6 mm more instead of 1 mm).
  bool AdditionalHeaderSpace = false;
  bool InReport = true;
  // The band starts a new page.
  bool NewPage = false;

protected:
  // The report font at Size (the report's size when negative).
  static TReportFont ReportFont(double Size = -1.0, bool Bold = false, bool Italic = false);
  void CalcPageMeasures(TReportPage& Page);
  // The data band with its outer frame, header bar and header text.
  void AddBandWithHeader(TReportPage& Page, TfrxBandList& BandList);
  TReportMemo& AddMemo(const std::string& Text, const TReportFont& Font, const QColor& Color, THAlign HAlign,
                       TVAlign VAlign, double Left, double Top, double Width, double Height);
  TReportMemo& AddColumnMemo(const TColumnCoord& Coord, double Top, const std::string& Text, THAlign HAlign, bool Bold,
                             bool Italic, const QColor& Color, bool ToFarRight, bool WordWrap);
  TReportMemo& AddTextMemo(ITextMeasurer& Measurer, double Left, double Top, double Height, const std::string& Text,
                           const TReportFont& Font, const QColor& Color, THAlign HAlign, TVAlign VAlign);
  // A picture of its own size, centred across the page, at Top.
  TReportPicture& AddCentredPicture(const QImage& Image, double Top);

  TReportColumnValueList FLeftColumn;
  TReportColumnValueList FRightColumn;
  TReportColumnValueList FInfoLines;
  TPageMeasures FPageMeasures;
  TReportBand* FBand = nullptr;
  TfrxBandInfo* FBandInfo = nullptr;
  bool FMasterBand = false;
  bool FNoClientRect = false;
  double FFirstYAfterHeader = 0.0;
  double FHeaderHeight = 0.0;
  double FLeftColumnMargin = 0.0;
};

using TBaseReportBandList = std::vector<std::unique_ptr<TBaseReportBand>>;

// The report's first band: the project information as info lines.
class TMasterReportBand : public TBaseReportBand {
public:
  TMasterReportBand() { FMasterBand = true; }
  void AddBand(TReportPage& Page, TfrxBandList& BandList) override;
  TReportColumnValueList& InfoLines() { return FInfoLines; }
};

// A header bar alone, as each selection opens with.
class THeaderBand : public TBaseReportBand {
public:
  THeaderBand() { FNoClientRect = true; }
};

enum class TBitmapPos { bpTop, bpBottom };

// Values in a left and a right column, info lines below, a picture above or below.
class TColumnBand : public TBaseReportBand {
public:
  void AddBand(TReportPage& Page, TfrxBandList& BandList) override;
  TReportColumnValueList& LeftColumn() { return FLeftColumn; }
  TReportColumnValueList& RightColumn() { return FRightColumn; }
  TReportColumnValueList& InfoLines() { return FInfoLines; }

  QImage Bitmap;
  TBitmapPos BitmapPos = TBitmapPos::bpTop;

protected:
  // The layout of the columns, info lines and picture on a band already placed.
  void LayOutColumns(TReportPage& Page);
};

// A line component: its picture at the band's left, the columns beside it.
class TLineElementBand : public TColumnBand {
public:
  void AddBand(TReportPage& Page, TfrxBandList& BandList) override;

  QImage ElementBitmap;
};

// A chart, as wide as the page. The band takes the chart when it is given it, while its screen is
// there: a recording of the chart's drawing, laid out at the size it has on the report's portrait
// page, which the band keeps, so that what it prints stays the same whether or not the screen is
// still there, or changed, when the band is laid out and the pages are stacked. Laid out, it
// draws the recording into the page's picture (scaled to it on a page of another size).
class TChartBand : public TBaseReportBand {
public:
  void AddBand(TReportPage& Page, TfrxBandList& BandList) override;

  // Takes the chart View shows now; the view keeps its size and the band nothing of it. A band
  // given no chart prints nothing.
  void TakeChart(QChartView& View);
  bool HasChart() const { return FChart != nullptr; }

private:
  std::shared_ptr<const QPicture> FChart;
  // The size (report units) the chart was laid out at.
  QSize FChartSize;
};

// A copy of a result grid (transposed by default: grid rows become table columns), with info
// lines and pictures above it.
class TAdvSGBand : public TBaseReportBand {
public:
  void AddBand(TReportPage& Page, TfrxBandList& BandList) override;
  TReportColumnValueList& InfoLines() { return FInfoLines; }
  void AddBitmap(const QImage& Value) { FBitmaps.push_back(Value); }
  const std::vector<QImage>& Bitmaps() const { return FBitmaps; }

  // The grid's cells, none for a band without a grid copy. The band takes them when it is given
  // them and hands them on to the table it places, so that what it prints stays the same whether
  // or not the screen they came from is still there when the pages are stacked.
  const TGridCellTable* AdvSG() const { return FAdvSG.get(); }
  void SetAdvSG(TGridCellTable Cells);
  int FirstRow = 0;
  int LastRow = 0;
  int SelectedRow = 0;
  int SuggestedRow = 0;
  int FirstCol = 0;
  int LastCol = 0;
  bool Transpose = true;
  int FixedRows = 1;
  int FixedCols = 1;
  std::string InfoFontName = fp::ReportFontName;
  double InfoFontSize = fp::ReportFontSize;
  bool InfoFontBold = false;
  bool InfoFontItalic = false;

private:
  std::vector<QImage> FBitmaps;
  std::shared_ptr<const TGridCellTable> FAdvSG;
};

// One band as placed in the report, with what a grid copy needs when the report is prepared.
class TfrxBandInfo {
public:
  TfrxBandInfo(TReportBand* ABand, int AmmAfterBand, bool AWithPrevious)
      : frxBand(ABand), mmAfterBand(AmmAfterBand), WithPrevious(AWithPrevious) {}
  TfrxBandInfo(const TfrxBandInfo&) = delete;
  TfrxBandInfo& operator=(const TfrxBandInfo&) = delete;

  TReportCrossTable* CrossView() const { return FCrossView; }
  // Makes this info the owner of the table's cell-print and column-width events.
  void SetCrossView(TReportCrossTable* Value);
  // Fills the table from the grid: texts, column widths and the row of the selected and of the
  // recommended candidate.
  void FillCrossView(TReportCrossTable& ACrossView);

  TReportBand* frxBand;
  // The gap after the band, mm.
  int mmAfterBand;
  bool WithPrevious;
  // Shared with the band that placed the table, which may go before the pages are stacked.
  std::shared_ptr<const TGridCellTable> AdvSG;
  int FirstRow = 0;
  int LastRow = 0;
  int SelectedRow = 0;
  int RecommendedRow = 0;
  bool Transpose = true;
  // Table column (from 0) of the selected and of the recommended grid row; -1 for none.
  int CVSelRow = -1;
  int CVSugRow = -1;
  double ClientWidth = 0.0;
  std::vector<double> ColumnWidths;
  int FirstCol = 0;
  int LastCol = 0;
  int FixedRows = 0;
  int FixedCols = 0;
  // Measures the cell texts; set by the band that places the table.
  ITextMeasurer* Measurer = nullptr;

private:
  void PrintCell(int RowIndex, int ColumnIndex, TReportCrossTable::TCellLook& Look) const;

  TReportCrossTable* FCrossView = nullptr;
};

// The placed bands in the order they were created.
class TfrxBandList {
public:
  TfrxBandInfo& Add(std::unique_ptr<TfrxBandInfo> Info);
  int Count() const { return static_cast<int>(FItems.size()); }
  TfrxBandInfo& Items(int Index) const;
  void Clear() { FItems.clear(); }
  // Fills the first band's table that is ACrossView; nothing when no band holds it.
  void FillCrossView(TReportCrossTable& ACrossView);

private:
  std::vector<std::unique_ptr<TfrxBandInfo>> FItems;
};

// Appends the header bar of a selection: dark fill, white text, no frame.
void AddReportHeaderBand(TBaseReportBandList& BandList, const std::string& Text, bool NewPage);

// The report page as the report is printed: A4 in the given orientation, margins of 5 mm at the
// top, 10 mm at the bottom and 15 mm left and right, the report font.
void SetupReportPage(TReportPage& Page, TPageOrientation Orientation);
// Lays every band out on Page, in order.
void LayOutReportBands(TReportPage& Page, const TBaseReportBandList& Bands, TfrxBandList& BandList);
// Fills the grid copies and stacks the placed bands onto pages, each followed by its gap. The
// bands hand their objects over to the pages: they are empty afterwards (the page header and
// footer, which every page repeats, stay). BetweenBands, when given, is called after each band
// with the bands stacked and their count, so that a long report is stacked in slices.
TPreparedReport PrepareReport(const TReportPage& Page, TfrxBandList& BandList,
                              const std::function<void(int Stacked, int Count)>& BetweenBands = {});

} // namespace fp
