#include "ui/foundation/CReportBands.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPicture>
#include <QResizeEvent>

#include <algorithm>
#include <array>
#include <cmath>

#include "properties/UExceptions.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UReportRenderer.h"

namespace fp {

QColor GridCopySelectedFill() { return GridColorForStyle(); }

TReportColumnValue& AddColumnValue(TReportColumnValueList& List, std::string AHeaderStr, std::string AValueStr,
                                   std::string AUnitStr, bool AOneLiner, bool AIsWarning) {
  List.push_back(std::make_unique<TReportColumnValue>(std::move(AHeaderStr), std::move(AValueStr), std::move(AUnitStr),
                                                      AOneLiner, AIsWarning));
  return *List.back();
}

namespace {

// The widest of the texts of a list that Field picks, as memos in Font; 0 for none.
template <class TField>
double Widest(ITextMeasurer& Measurer, const TReportColumnValueList& List, const TReportFont& Font, TField Field) {
  double widest = 0.0;
  for (const auto& line : List) {
    const std::string& text = Field(*line);
    if (!text.empty())
      widest = std::max(widest, TextMemoWidth(Measurer, Font, text));
  }
  return widest;
}

// Pictures are printed at 3 pixels per report unit, sharp enough for paper.
constexpr double ChartPixelsPerUnit = 3.0;
// The bands of rows a chart is drawn in.
constexpr int ChartStrips = 4;

// The size (report units) of a chart's picture on Page, under a header HeaderHeight high: a third
// of a portrait page, the rest of a landscape one.
QSize ChartPictureSize(const TReportPage& Page, double HeaderHeight) {
  const int w = static_cast<int>(std::lround(Page.ClientWidth() - MmToUnits(10)));
  const int h = static_cast<int>(Page.Orientation() == TPageOrientation::poPortrait
                                     ? std::lround(Page.ClientHeight() / 3)
                                     : std::lround(Page.ClientHeight() - HeaderHeight - MmToUnits(10)));
  return QSize(w - 4, h - 4);
}

// The render hints of a chart's drawing, as recorded and as drawn.
void SetChartHints(QPainter& Painter) {
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setRenderHint(QPainter::TextAntialiasing);
}

// A recording of View's drawing, laid out at Size (report units): the chart fills all but the
// picture's last row and column.
QPicture RecordChart(QChartView& View, QSize Size) {
  QChart* chart = View.chart();
  const QSize oldSize = View.size();
  const QRectF oldScene = View.sceneRect();
  const QSizeF oldChart = chart->size();
  const QSize size(Size.width() - 1, Size.height() - 1);
  // The view and its chart take the size of the picture for the recording and get their own back
  // afterwards. A hidden view hears of its new size only from an event of its own, and the chart
  // is sized and laid out here, so that title, axes and legend fit the picture.
  const auto resizeTo = [&](const QSize& ViewSize, const QSizeF& ChartSize, const QRectF& Scene) {
    const QSize before = View.size();
    View.resize(ViewSize);
    if (!View.isVisible()) {
      QResizeEvent resized(ViewSize, before);
      QCoreApplication::sendEvent(&View, &resized);
    }
    chart->resize(ChartSize);
    if (QGraphicsLayout* layout = chart->layout())
      layout->activate();
    View.setSceneRect(Scene);
  };
  resizeTo(size, QSizeF(size), QRectF(QPointF(0, 0), QSizeF(size)));
  QPicture picture;
  {
    QPainter painter(&picture);
    SetChartHints(painter);
    View.render(&painter, QRectF(0, 0, size.width(), size.height()), QRect(QPoint(0, 0), size));
  }
  resizeTo(oldSize, oldChart, oldScene);
  View.update();
  return picture;
}

// The recorded chart drawn into a picture of Size (report units), scaled from RecordedSize.
QImage DrawChart(const QPicture& Chart, QSize RecordedSize, QSize Size) {
  // Opaque on white: the preview and the page it records then share this picture instead of each
  // keeping a converted copy of several megabytes.
  QImage image(static_cast<int>(std::lround(Size.width() * ChartPixelsPerUnit)),
               static_cast<int>(std::lround(Size.height() * ChartPixelsPerUnit)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ChartPixelsPerUnit);
  image.fill(Qt::white);
  QPainter painter(&image);
  SetChartHints(painter);
  // A chart of a page's width takes longer to draw than the window may stand still while the
  // report is laid out in slices: it is drawn a band of rows at a time, each the whole chart
  // clipped to its rows (on whole pixels, so the picture is the one drawn at once), with the
  // window's events between the bands.
  const int height = Size.height();
  for (int strip = 0; strip < ChartStrips; ++strip) {
    const int top = height * strip / ChartStrips;
    const int bottom = height * (strip + 1) / ChartStrips;
    painter.setClipRect(QRect(0, top, Size.width(), bottom - top));
    painter.save();
    if (RecordedSize != Size && !RecordedSize.isEmpty())
      painter.scale(static_cast<double>(Size.width()) / RecordedSize.width(),
                    static_cast<double>(Size.height()) / RecordedSize.height());
    painter.drawPicture(0, 0, Chart);
    painter.restore();
    if (strip + 1 < ChartStrips)
      BetweenScreenParts();
  }
  return image;
}

} // namespace

// ---- the base band ----

TReportFont TBaseReportBand::ReportFont(double Size, bool Bold, bool Italic) {
  return {ReportFontName, Size < 0.0 ? ReportFontSize : Size, Bold, Italic};
}

std::vector<std::string> TBaseReportBand::WrapText(ITextMeasurer& Measurer, const std::string& Text,
                                                   const TReportFont& Font, double MaxWidth) {
  return WrapReportText(Measurer, Text, Font, MaxWidth);
}

void TBaseReportBand::CalcPageMeasures(TReportPage& Page) {
  ITextMeasurer& measurer = Page.Measurer();
  TPageMeasures& m = FPageMeasures;
  m.ClientWidth = Page.ClientWidth();
  m.ClientHeight = Page.ClientHeight();
  const TReportFont plain = ReportFont();
  const double s = TextMemoWidth(measurer, plain, " ");
  m.FarRight = m.ClientWidth - MmToUnits(1);
  m.LineHeight = TextMemoHeight(measurer, ReportFont(-1.0, true), LineHeightSample) + 4.0;

  const auto place = [&](int Half, const TReportColumnValueList& Column, double UnitRight, double HeaderLeft) {
    const double u = Widest(measurer, Column, plain, [](const TReportColumnValue& V) -> const std::string& { return V.UnitStr; });
    const double v = Widest(measurer, Column, plain, [](const TReportColumnValue& V) -> const std::string& { return V.ValueStr; });
    m.ColUnit[Half] = {UnitRight - u, UnitRight};
    m.ColValue[Half] = {m.ColUnit[Half][cbLeft] - s - v, m.ColUnit[Half][cbLeft] - s};
    m.ColHeader[Half] = {HeaderLeft, m.ColValue[Half][cbLeft] - s};
  };
  place(0, FLeftColumn, m.ClientWidth / 2 - MmToUnits(5) + FLeftColumnMargin, MmToUnits(1) + FLeftColumnMargin);
  m.MaxWidth = m.FarRight - MmToUnits(1);
  place(1, FRightColumn, m.FarRight, m.ClientWidth / 2 + MmToUnits(5));

  const double h = Widest(measurer, FInfoLines, ReportFont(-1.0, true),
                          [](const TReportColumnValue& V) -> const std::string& { return V.HeaderStr; });
  m.InfoColHeader = {MmToUnits(1), MmToUnits(2) + h};
  // A caption wider than the page would push the values off the paper: the value column then
  // starts where the widest value still ends at the far right.
  const double v = Widest(measurer, FInfoLines, ReportFont(-1.0, false, true),
                          [](const TReportColumnValue& V) -> const std::string& { return V.ValueStr; });
  m.InfoColValue = {std::max(m.InfoColHeader[cbLeft], std::min(m.InfoColHeader[cbRight] + 2 * s, m.FarRight - v)),
                    m.FarRight};
}

void TBaseReportBand::AddBandWithHeader(TReportPage& Page, TfrxBandList& BandList) {
  ITextMeasurer& measurer = Page.Measurer();
  FBand = FMasterBand ? &Page.AddBand(TReportBandKind::bkMasterData, "MasterData")
                      : &Page.AddBand(TReportBandKind::bkDetailData, "DetailData");
  FBand->Top = 1.0;
  FBand->Height = 1.0;
  FBand->Stretched = true;
  FBand->StartNewPage = NewPage;

  auto info = std::make_unique<TfrxBandInfo>(FBand, 5, true);
  info->ClientWidth = FPageMeasures.ClientWidth;
  FBandInfo = &BandList.Add(std::move(info));

  if (!FNoClientRect) {
    auto& frame = FBand->Add<TReportShape>();
    frame.AlignClient = true;
    frame.Frame = BandFrameColor;
  }
  // A header wider than the bar (a component's name in German with its sizes) wraps, and the bar
  // grows by its further lines: run on, it went past the page's edge and lost its end.
  const TReportFont headerFont = ReportFont(BandHeaderFontSize, true);
  const double headerLeft = MmToUnits(1);
  const std::vector<std::string> headerLines =
      WrapText(measurer, Header, headerFont, FPageMeasures.ClientWidth - 2 * headerLeft);
  std::string headerText = headerLines.front();
  for (std::size_t i = 1; i < headerLines.size(); ++i)
    headerText += "\n" + headerLines[i];
  FHeaderHeight = TextMemoHeight(measurer, headerFont, LineHeightSample) +
                  static_cast<double>(headerLines.size() - 1) * measurer.TextHeight(headerFont, LineHeightSample) +
                  (AdditionalHeaderSpace ? MmToUnits(6) : MmToUnits(1));
  auto& bar = FBand->Add<TReportShape>();
  bar.Width = FPageMeasures.ClientWidth;
  bar.Height = FHeaderHeight;
  bar.Fill = HeaderColor;
  if (FrameHeader)
    bar.Frame = BandFrameColor;
  AddTextMemo(measurer, headerLeft, 0.0, FHeaderHeight, headerText, headerFont, HeaderFontColor, THAlign::haLeft,
              TVAlign::vaCenter);
  FFirstYAfterHeader = FHeaderHeight;
}

void TBaseReportBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  if (InReport)
    CalcPageMeasures(Page);
  AddBandWithHeader(Page, BandList);
}

TReportMemo& TBaseReportBand::AddMemo(const std::string& Text, const TReportFont& Font, const QColor& Color,
                                      THAlign HAlign, TVAlign VAlign, double Left, double Top, double Width,
                                      double Height) {
  auto& memo = FBand->Add<TReportMemo>();
  memo.Text = Text;
  memo.Font = Font;
  memo.Color = Color;
  memo.HAlign = HAlign;
  memo.VAlign = VAlign;
  memo.Left = Left;
  memo.Top = Top;
  memo.Width = Width;
  memo.Height = Height;
  return memo;
}

TReportMemo& TBaseReportBand::AddColumnMemo(const TColumnCoord& Coord, double Top, const std::string& Text,
                                            THAlign HAlign, bool Bold, bool Italic, const QColor& Color,
                                            bool ToFarRight, bool WordWrap) {
  const double width = ToFarRight ? FPageMeasures.FarRight - Coord[cbLeft] : Coord[cbRight] - Coord[cbLeft];
  TReportMemo& memo = AddMemo(Text, ReportFont(-1.0, Bold, Italic), Color, HAlign, TVAlign::vaCenter, Coord[cbLeft],
                              Top, width, FPageMeasures.LineHeight);
  memo.WordWrap = WordWrap;
  return memo;
}

TReportMemo& TBaseReportBand::AddTextMemo(ITextMeasurer& Measurer, double Left, double Top, double Height,
                                          const std::string& Text, const TReportFont& Font, const QColor& Color,
                                          THAlign HAlign, TVAlign VAlign) {
  return AddMemo(Text, Font, Color, HAlign, VAlign, Left, Top, TextMemoWidth(Measurer, Font, Text), Height);
}

TReportPicture& TBaseReportBand::AddCentredPicture(const QImage& Image, double Top) {
  auto& picture = FBand->Add<TReportPicture>();
  picture.Image = Image;
  picture.AutoSize();
  picture.Left = (FPageMeasures.ClientWidth - picture.Width) / 2;
  picture.Top = Top;
  return picture;
}

// ---- the bands ----

void TMasterReportBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  TBaseReportBand::AddBand(Page, BandList);
  // The project's captions are short and its values (name, comments) are the user's own texts of
  // any length: the values start after the widest caption, at most at the middle of the band, and
  // a long value wraps onto further rows instead of being moved over the captions.
  ITextMeasurer& measurer = Page.Measurer();
  const TPageMeasures& m = FPageMeasures;
  const TReportFont font = ReportFont();
  const double s = TextMemoWidth(measurer, font, " ");
  const TColumnCoord value{std::min(m.InfoColHeader[cbRight] + 2 * s, m.ClientWidth / 2), m.FarRight};
  const TColumnCoord header{m.InfoColHeader[cbLeft], value[cbLeft] - s};
  double y = FFirstYAfterHeader;
  for (const auto& line : FInfoLines) {
    const QColor color = line->IsWarning ? ReportWarningColor : ReportTextColor;
    AddColumnMemo(header, y, line->HeaderStr, THAlign::haLeft, false, false, color, line->OneLiner, false);
    for (const auto& row : WrapText(measurer, line->ValueStr, font, value[cbRight] - value[cbLeft])) {
      AddColumnMemo(value, y, row, THAlign::haLeft, false, false, color, false, false);
      y += m.LineHeight;
    }
  }
}

void TColumnBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  if (Bitmap.isNull() && FLeftColumn.empty() && FRightColumn.empty() && FInfoLines.empty())
    return;
  TBaseReportBand::AddBand(Page, BandList);
  LayOutColumns(Page);
}

void TColumnBand::LayOutColumns(TReportPage& Page) {
  const TPageMeasures& m = FPageMeasures;
  double y = FFirstYAfterHeader;
  if (!Bitmap.isNull() && BitmapPos == TBitmapPos::bpTop)
    y = AddCentredPicture(Bitmap, y + 4).Bottom() + 4;

  // A caption wider than its column wraps onto further rows, its value and unit standing on the
  // last; the rows of the two halves stay side by side.
  const std::array<const TReportColumnValueList*, 2> halves{&FLeftColumn, &FRightColumn};
  const std::size_t rowCount = std::max(FLeftColumn.size(), FRightColumn.size());
  for (std::size_t i = 0; i < rowCount; ++i) {
    std::array<std::vector<std::string>, 2> captions;
    std::size_t height = 1;
    for (int half = 0; half < 2; ++half) {
      if (i >= halves[half]->size())
        continue;
      const TReportColumnValue& line = *(*halves[half])[i];
      // A caption that may use the whole line (a polynomial's formula) wraps at the far right.
      const double room = line.OneLiner ? m.FarRight - m.ColHeader[half][cbLeft]
                                        : m.ColHeader[half][cbRight] - m.ColHeader[half][cbLeft];
      captions[half] = WrapText(Page.Measurer(), line.HeaderStr, ReportFont(), room);
      height = std::max(height, captions[half].size());
    }
    for (int half = 0; half < 2; ++half) {
      if (i >= halves[half]->size())
        continue;
      const TReportColumnValue& line = *(*halves[half])[i];
      const QColor color = line.IsWarning ? ReportWarningColor : ReportTextColor;
      double row = y;
      for (std::size_t k = 0; k < captions[half].size(); ++k) {
        if (k > 0)
          row += m.LineHeight;
        AddColumnMemo(m.ColHeader[half], row, captions[half][k], THAlign::haLeft, false, false, color, line.OneLiner,
                      false);
      }
      AddColumnMemo(m.ColValue[half], row, line.ValueStr, THAlign::haRight, false, false, color, false, false);
      AddColumnMemo(m.ColUnit[half], row, line.UnitStr, THAlign::haLeft, false, false, color, false, false);
    }
    y += static_cast<double>(height) * m.LineHeight;
  }

  for (const auto& line : FInfoLines) {
    const TReportFont captionFont = ReportFont(-1.0, !line->IsWarning);
    // A caption with a value wraps before the value column, so that the value stays on the paper.
    const double wrapWidth =
        line->ValueStr.empty()
            ? m.MaxWidth
            : std::min(m.MaxWidth, m.InfoColValue[cbLeft] - m.InfoColHeader[cbLeft] - TextMemoWidth(Page.Measurer(), captionFont, " "));
    const std::vector<std::string> rows = WrapText(Page.Measurer(), line->HeaderStr, captionFont, wrapWidth);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      AddColumnMemo(m.InfoColHeader, y, rows[i], THAlign::haLeft, !line->IsWarning, false,
                    line->IsWarning ? ReportWarningColor : ReportTextColor, line->OneLiner, line->OneLiner);
      if (i + 1 < rows.size())
        y += m.LineHeight;
    }
    AddColumnMemo(m.InfoColValue, y, line->ValueStr, THAlign::haLeft, false, !line->IsWarning,
                  line->IsWarning ? ReportWarningColor : ReportTextColor, false, false);
    y += m.LineHeight;
  }

  if (!Bitmap.isNull() && BitmapPos == TBitmapPos::bpBottom)
    AddCentredPicture(Bitmap, y + 4);
}

void TLineElementBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  if (ElementBitmap.isNull() && FLeftColumn.empty() && FInfoLines.empty())
    return;
  FLeftColumnMargin = ElementBitmap.deviceIndependentSize().width() + 4 + MmToUnits(5);
  TBaseReportBand::AddBand(Page, BandList);
  LayOutColumns(Page);
  auto& picture = FBand->Add<TReportPicture>();
  picture.Image = ElementBitmap;
  picture.AutoSize();
  picture.Left = 4;
  picture.Top = FFirstYAfterHeader + 4;
}

void TChartBand::TakeChart(QChartView& View) {
  TQtTextMeasurer measurer;
  TReportPage page(measurer);
  SetupReportPage(page, TPageOrientation::poPortrait);
  FChartSize = ChartPictureSize(page, 0.0);
  FChart = std::make_shared<const QPicture>(RecordChart(View, FChartSize));
}

void TChartBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  if (FChart == nullptr)
    return;
  TBaseReportBand::AddBand(Page, BandList);
  const QSize size = ChartPictureSize(Page, FHeaderHeight);
  auto& picture = FBand->Add<TReportPicture>();
  picture.Packed = TPackedImage(DrawChart(*FChart, FChartSize, size));
  picture.Left = 2;
  picture.Top = FFirstYAfterHeader + 2;
  picture.Width = size.width() + 2;
  picture.Height = size.height() + 2;
  FBand->Stretched = false;
  FBand->Height = FFirstYAfterHeader + picture.Height + 5;
}

void TAdvSGBand::SetAdvSG(TGridCellTable Cells) { FAdvSG = std::make_shared<const TGridCellTable>(std::move(Cells)); }

void TAdvSGBand::AddBand(TReportPage& Page, TfrxBandList& BandList) {
  if (FBitmaps.empty() && FAdvSG == nullptr && FInfoLines.empty())
    return;
  TBaseReportBand::AddBand(Page, BandList);
  double y = FFirstYAfterHeader;
  const TReportFont infoFont{InfoFontName, InfoFontSize, InfoFontBold, InfoFontItalic};
  for (const auto& line : FInfoLines)
    for (const std::string& row : WrapText(Page.Measurer(), line->HeaderStr, infoFont, FPageMeasures.MaxWidth)) {
      AddTextMemo(Page.Measurer(), MmToUnits(1), y, FPageMeasures.LineHeight, row, infoFont,
                  line->IsWarning ? ReportWarningColor : ReportTextColor, THAlign::haLeft, TVAlign::vaCenter);
      y += FPageMeasures.LineHeight;
    }
  for (const QImage& bitmap : FBitmaps)
    y += AddCentredPicture(bitmap, y + 4).Height;
  if (FAdvSG == nullptr)
    return;

  TReportBand& sub = Page.AddBand(TReportBandKind::bkSubDetailData, "SubDetailData");
  sub.Top = y;
  sub.Height = 1.0;
  sub.Stretched = false;
  auto& table = sub.Add<TReportCrossTable>();
  table.FontName = ReportFontName;
  table.FontSize = GridCopyFontSize;
  table.FrameColor = BandFrameColor;
  table.HeadingRows = FixedRows;

  auto info = std::make_unique<TfrxBandInfo>(&sub, 5, true);
  info->AdvSG = FAdvSG;
  info->FirstRow = FirstRow;
  info->LastRow = LastRow;
  info->FirstCol = FirstCol;
  info->LastCol = LastCol;
  info->FixedRows = FixedRows;
  info->FixedCols = FixedCols;
  info->SelectedRow = SelectedRow;
  info->RecommendedRow = SuggestedRow;
  info->Transpose = Transpose;
  info->ClientWidth = FPageMeasures.ClientWidth;
  info->Measurer = &Page.Measurer();
  info->SetCrossView(&table);
  BandList.Add(std::move(info));
}

// ---- placed bands ----

void TfrxBandInfo::SetCrossView(TReportCrossTable* Value) {
  FCrossView = Value;
  if (Value == nullptr)
    return;
  Value->OnPrintCell = [this](int RowIndex, int ColumnIndex, TReportCrossTable::TCellLook& Look) {
    PrintCell(RowIndex, ColumnIndex, Look);
  };
  Value->OnColumnWidth = [this](int ColumnIndex) -> std::optional<double> {
    if (ColumnIndex < 0 || static_cast<std::size_t>(ColumnIndex) >= ColumnWidths.size())
      return std::nullopt;
    return ColumnWidths[static_cast<std::size_t>(ColumnIndex)];
  };
}

void TfrxBandInfo::FillCrossView(TReportCrossTable& ACrossView) {
  CVSelRow = -1;
  CVSugRow = -1;
  ACrossView.ClearValues();
  ColumnWidths.clear();
  if (AdvSG == nullptr || Measurer == nullptr)
    return;
  const TGridCellTable& grid = *AdvSG;
  const auto keepWidest = [&](std::size_t Index, const TReportCrossTable::TCell& Cell) {
    if (Index >= ColumnWidths.size())
      ColumnWidths.resize(Index + 1, 0.0);
    const TReportFont font{ACrossView.FontName, GridCopyFontSize, Cell.Bold, Cell.Italic};
    ColumnWidths[Index] = std::max(ColumnWidths[Index], TextMemoWidth(*Measurer, font, Cell.Text));
  };

  if (Transpose) {
    // Grid columns become table rows, grid rows table columns; the first table column holds
    // the grid's head row.
    ColumnWidths.assign(static_cast<std::size_t>(std::max(LastRow - FirstRow + 2, 1)), 0.0);
    for (int c = FirstCol; c <= LastCol; ++c) {
      const TReportCrossTable::TCell head{grid.Text(c, 0)};
      ACrossView.AddValue(c, 1, head);
      keepWidest(0, head);
      for (int r = FirstRow; r <= LastRow; ++r) {
        const TReportCrossTable::TCell cell{grid.Text(c, r)};
        ACrossView.AddValue(c, r - FirstRow + 2, cell);
        keepWidest(static_cast<std::size_t>(r - FirstRow + 1), cell);
        if (r == SelectedRow)
          CVSelRow = r - FirstRow + 1;
        if (r == RecommendedRow)
          CVSugRow = r - FirstRow + 1;
      }
    }
  } else {
    ColumnWidths.assign(static_cast<std::size_t>(std::max(grid.ColCount(), 1)), 0.0);
    for (int c = FirstCol; c <= LastCol; ++c)
      for (int r = FirstRow; r <= LastRow; ++r) {
        const bool inside = c >= 0 && r >= 0 && c < grid.ColCount() && r < grid.RowCount();
        if (inside && grid.IsMergedAway(c, r))
          continue;
        TReportCrossTable::TCell cell{grid.Text(c, r)};
        if (inside) {
          const TGridCell& source = grid.Cell(c, r);
          cell.Bold = source.Bold;
          cell.Italic = source.Italic;
          if (source.FontColor)
            cell.Color = QColor::fromRgb(*source.FontColor);
          cell.Span = std::min(grid.CellSpan(c, r).first, LastCol - c + 1);
        }
        ACrossView.AddValue(r - FirstRow + 1, c - FirstCol + 1, cell);
        // A cell merged over several columns (a section caption) prints across them: it makes
        // none of them wider, where it took the room of the values beside it.
        if (cell.Span <= 1)
          keepWidest(static_cast<std::size_t>(c - FirstCol), cell);
      }
  }

  // Every column gets a margin, then the columns after the first share what is left of the page
  // (or give up what the texts take too much). A single column keeps its own width, and no
  // column shrinks below nothing.
  double sum = 0.0;
  for (double& width : ColumnWidths) {
    width += 10.0;
    sum += width;
  }
  const std::size_t n = ColumnWidths.size();
  if (n > 1) {
    const double share = (ClientWidth - sum - 1.0) / static_cast<double>(n - 1);
    for (std::size_t i = 1; i < n; ++i)
      ColumnWidths[i] = std::max(0.0, ColumnWidths[i] + share);
  }
}

void TfrxBandInfo::PrintCell(int RowIndex, int ColumnIndex, TReportCrossTable::TCellLook& Look) const {
  if (ColumnIndex < FixedCols || RowIndex < FixedRows)
    Look.Fill = GridCopyFixedFill;
  if (ColumnIndex == CVSugRow)
    Look.Fill = GridCopyRecommendedFill;
  if (ColumnIndex == CVSelRow)
    Look.Fill = GridCopySelectedFill();
}

TfrxBandInfo& TfrxBandList::Add(std::unique_ptr<TfrxBandInfo> Info) {
  FItems.push_back(std::move(Info));
  return *FItems.back();
}

TfrxBandInfo& TfrxBandList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Band index " + std::to_string(Index) + " outside 0 ... " + std::to_string(Count() - 1));
  return *FItems[static_cast<std::size_t>(Index)];
}

void TfrxBandList::FillCrossView(TReportCrossTable& ACrossView) {
  for (const auto& info : FItems)
    if (info->CrossView() == &ACrossView) {
      info->FillCrossView(ACrossView);
      return;
    }
}

void AddReportHeaderBand(TBaseReportBandList& BandList, const std::string& Text, bool NewPage) {
  auto band = std::make_unique<THeaderBand>();
  band->Header = Text;
  band->HeaderColor = SelectionHeaderFill;
  band->HeaderFontColor = SelectionHeaderFontColor;
  band->FrameHeader = false;
  band->NewPage = NewPage;
  BandList.push_back(std::move(band));
}

void SetupReportPage(TReportPage& Page, TPageOrientation Orientation) {
  Page.SetOrientation(TPageOrientation::poPortrait);
  Page.PaperWidth = 210.0;
  Page.PaperHeight = 297.0;
  Page.SetOrientation(Orientation);
  Page.TopMargin = 5.0;
  Page.BottomMargin = 10.0;
  Page.LeftMargin = 15.0;
  Page.RightMargin = 15.0;
  Page.Font = {ReportFontName, ReportFontSize, false, false};
}

void LayOutReportBands(TReportPage& Page, const TBaseReportBandList& Bands, TfrxBandList& BandList) {
  for (const auto& band : Bands)
    band->AddBand(Page, BandList);
}

TPreparedReport PrepareReport(const TReportPage& Page, TfrxBandList& BandList,
                              const std::function<void(int Stacked, int Count)>& BetweenBands) {
  TReportEngine engine(Page);
  for (int i = 0; i < BandList.Count(); ++i) {
    TfrxBandInfo& info = BandList.Items(i);
    // A grid copy is filled just before its band is stacked, and its cells go with the band: only
    // the table being printed holds its cells. The info at hand is the first that holds the table
    // (each table has its own, and those stacked before let theirs go): it fills it without the
    // list being searched for it, which for ten thousand bands grew with their square.
    if (TReportCrossTable* table = info.CrossView())
      info.FillCrossView(*table);
    engine.TakeBand(*info.frxBand);
    info.SetCrossView(nullptr);
    engine.MoveDown(MmToUnits(info.mmAfterBand));
    if (BetweenBands)
      BetweenBands(i + 1, BandList.Count());
  }
  return engine.Finish();
}

} // namespace fp
