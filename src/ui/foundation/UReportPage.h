#pragma once
// The printed report as the program lays it out: a page of bands holding text memos, pictures,
// rectangles and tables at positions in report units (3.77953 to the millimetre, 96 to the inch),
// and the engine that stacks bands onto numbered pages. Text is measured through a small
// interface, so that every position is plain arithmetic that tests drive with a measurer of their
// own; the program measures with the screen fonts (UReportRenderer.h).

#include <QColor>
#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fp {

inline constexpr double ReportUnitsPerMm = 3.77953;
// Millimetres as report units.
constexpr double MmToUnits(double Millimetres) { return Millimetres * ReportUnitsPerMm; }

// How far a memo's text stands in from its edges, in report units. A memo measured for its text
// (TextMemoWidth) includes them.
inline constexpr double MemoGapX = 2.0;
inline constexpr double MemoGapY = 1.0;

struct TReportFont {
  std::string Name;
  // Points.
  double Size = 10.0;
  bool Bold = false;
  bool Italic = false;
};

// Measures one line of text, in report units, without the memo's gaps.
class ITextMeasurer {
public:
  virtual ~ITextMeasurer() = default;
  virtual double TextWidth(const TReportFont& Font, std::string_view Text) = 0;
  virtual double TextHeight(const TReportFont& Font, std::string_view Text) = 0;
};

// The width and height of a memo that just holds Text: the text (its widest line, all its lines)
// and the gaps on both sides.
double TextMemoWidth(ITextMeasurer& Measurer, const TReportFont& Font, std::string_view Text);
double TextMemoHeight(ITextMeasurer& Measurer, const TReportFont& Font, std::string_view Text);
// Splits Text into lines whose memos are narrower than MaxWidth in Font: at every single space, a
// word at a time, after the hyphen of a compound word (between two letters) and after a comma
// of a list written without spaces (not a decimal comma between two digits); a bracketed
// group that fits stays on one line, and a part wider than MaxWidth stays whole on a line of its own.
std::vector<std::string> WrapReportText(ITextMeasurer& Measurer, const std::string& Text, const TReportFont& Font,
                                        double MaxWidth);

enum class THAlign { haLeft, haCenter, haRight };
enum class TVAlign { vaTop, vaCenter, vaBottom };

class TReportObject {
public:
  virtual ~TReportObject() = default;
  virtual std::unique_ptr<TReportObject> Clone() const = 0;

  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }

  // Position inside the band (on a prepared page: on the paper), report units.
  double Left = 0.0;
  double Top = 0.0;
  double Width = 0.0;
  double Height = 0.0;
  // On a prepared page: placed by the page header or the page footer, which every page repeats
  // (the title, the page number), rather than by the report's content.
  enum class TFurniture { fuNone, fuPageHeader, fuPageFooter };
  TFurniture Furniture = TFurniture::fuNone;
};

// Text in a rectangle, clipped to it.
class TReportMemo final : public TReportObject {
public:
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TReportMemo>(*this); }

  std::string Text;
  TReportFont Font;
  QColor Color = Qt::black;
  THAlign HAlign = THAlign::haLeft;
  TVAlign VAlign = TVAlign::vaTop;
  bool WordWrap = false;
  // The page variables "[Page#]" and "[TotalPages#]" are replaced when the report is finished;
  // with this off the text prints as it is.
  bool AllowExpressions = false;
  std::optional<QColor> Fill;
  std::optional<QColor> Frame;
};

// A picture kept packed (its pixels deflated) until it is drawn. A chart as wide as the page is
// about 8 MB of pixels, most of them white; a report of a hundred selections holds hundreds of
// charts, which as pixels took gigabytes. Copies share the packed bytes.
class TPackedImage {
public:
  TPackedImage() = default;
  explicit TPackedImage(const QImage& Image);

  bool IsNull() const { return FPacked == nullptr; }
  // The picture as it was given (the same pixels, size, format and pixel ratio).
  QImage Unpacked() const;
  QSizeF DeviceIndependentSize() const;
  // The bytes the packed pixels hold: the memory taken for them, not only their length.
  std::size_t PackedBytes() const;

private:
  struct TPacked;
  std::shared_ptr<const TPacked> FPacked;
};

// A picture drawn into its rectangle: Image, or when that is null the packed picture.
class TReportPicture final : public TReportObject {
public:
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TReportPicture>(*this); }
  // Sets the size to the picture's own: one pixel (of its device-independent size) per unit.
  void AutoSize();
  bool HasPicture() const { return !Image.isNull() || !Packed.IsNull(); }
  // The picture to draw or write: Image, else the packed one unpacked (a copy of its own each
  // time, freed with the last user).
  QImage Picture() const { return Image.isNull() ? Packed.Unpacked() : Image; }

  QImage Image;
  TPackedImage Packed;
};

// A rectangle, filled and framed as given.
class TReportShape final : public TReportObject {
public:
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TReportShape>(*this); }

  std::optional<QColor> Fill;
  std::optional<QColor> Frame;
  // Covers the whole band, however high the band grows.
  bool AlignClient = false;
};

// A table whose cells are given as values under a row key and a column key; rows and columns are
// the keys present, in ascending order, and grow with their texts. Its owner decides how a cell
// looks when it is printed and how wide a column is.
class TReportCrossTable final : public TReportObject {
public:
  struct TCell {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;
    // The columns the cell takes, itself and those right of it (a section caption over a
    // caption and its value); the columns it covers print no cell of their own.
    int Span = 1;
  };
  // What a printed cell looks like; the print event may change it.
  struct TCellLook {
    TCell Cell;
    std::optional<QColor> Fill;
  };

  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TReportCrossTable>(*this); }

  void AddValue(int RowKey, int ColumnKey, TCell Cell);
  void ClearValues() { FCells.clear(); }
  const std::map<std::pair<int, int>, TCell>& Cells() const { return FCells; }
  std::vector<int> RowKeys() const;
  std::vector<int> ColumnKeys() const;

  std::string FontName;
  double FontSize = 8.0;
  QColor FrameColor = Qt::black;
  // The first rows are the table's heading: a table that goes on over a page break shows them
  // again at the top of the new page.
  int HeadingRows = 0;
  // Called for every printed cell with its row and column index (from 0).
  std::function<void(int RowIndex, int ColumnIndex, TCellLook& Look)> OnPrintCell;
  // The width of a column (index from 0); none: the widest text of the column.
  std::function<std::optional<double>(int ColumnIndex)> OnColumnWidth;

private:
  std::map<std::pair<int, int>, TCell> FCells;
};

enum class TReportBandKind { bkPageHeader, bkPageFooter, bkMasterData, bkDetailData, bkSubDetailData };

// A horizontal strip of the page: its objects move with it when it is stacked.
class TReportBand {
public:
  TReportBand(TReportBandKind AKind, std::string AName) : Kind(AKind), Name(std::move(AName)) {}

  template <class T>
  T& Add() {
    auto object = std::make_unique<T>();
    T& added = *object;
    Objects.push_back(std::move(object));
    return added;
  }
  // The height the band takes when printed: a stretched band reaches down to its lowest object.
  double PrintedHeight() const;

  TReportBandKind Kind;
  std::string Name;
  double Top = 0.0;
  double Height = 0.0;
  bool Stretched = false;
  // Printing this band starts a new page (unless the page is still empty).
  bool StartNewPage = false;
  // Page header and footer: printed on the first page too.
  bool PrintOnFirstPage = true;
  std::vector<std::unique_ptr<TReportObject>> Objects;
};

enum class TPageOrientation { poPortrait, poLandscape };

// One report page as designed: paper, margins, font and bands. Sizes of paper and margins in mm.
class TReportPage {
public:
  explicit TReportPage(ITextMeasurer& Measurer);

  ITextMeasurer& Measurer() const { return *FMeasurer; }
  TPageOrientation Orientation() const { return FOrientation; }
  // Turns the paper: width and height change places when the orientation changes.
  void SetOrientation(TPageOrientation Value);

  // Paper less the margins, report units.
  double ClientWidth() const;
  double ClientHeight() const;

  // A new band with a name no other band of the page has (Prefix and a number).
  TReportBand& AddBand(TReportBandKind Kind, std::string_view Prefix);
  const std::vector<std::unique_ptr<TReportBand>>& Bands() const { return FBands; }
  // The page header or footer, if the page has one.
  const TReportBand* FindBand(TReportBandKind Kind) const;

  double PaperWidth = 210.0;
  double PaperHeight = 297.0;
  double LeftMargin = 10.0;
  double RightMargin = 10.0;
  double TopMargin = 10.0;
  double BottomMargin = 10.0;
  TReportFont Font;

private:
  ITextMeasurer* FMeasurer;
  TPageOrientation FOrientation = TPageOrientation::poPortrait;
  std::vector<std::unique_ptr<TReportBand>> FBands;
  // The names of the bands in upper case: no two bands of a page are named alike, whatever the case.
  std::unordered_set<std::string> FBandNames;
  int FNameCounter = 0;
};

// A finished page: every object at its place on the paper (report units from the top-left corner
// of the paper). Tables are resolved into framed memos.
struct TPreparedPage {
  std::vector<std::unique_ptr<TReportObject>> Objects;
};

struct TPreparedReport {
  double PaperWidth = 210.0;
  double PaperHeight = 297.0;
  TPageOrientation Orientation = TPageOrientation::poPortrait;
  // The margins of the page it was stacked on, mm: what prints stands inside them.
  double LeftMargin = 0.0;
  double RightMargin = 0.0;
  double TopMargin = 0.0;
  double BottomMargin = 0.0;
  std::vector<TPreparedPage> Pages;
};

// Stacks bands onto pages, as a report engine built by hand does: each shown band is placed at
// the current position, which then moves below it; a band that does not fit on the rest of the
// page (or asks for a new page) starts the next page. Every page gets the page header at its top
// and the page footer at its bottom. A table taller than the rest of the page goes on over the
// next pages, row by row.
class TReportEngine {
public:
  explicit TReportEngine(const TReportPage& Page);

  void ShowBand(const TReportBand& Band);
  // Shows Band as ShowBand does, handing its objects over to the page instead of copying them:
  // the band is empty afterwards. A report of a thousand pages then holds its content once, on
  // its pages, rather than on the pages and in the bands it was stacked from.
  void TakeBand(TReportBand& Band);
  // Moves the current position down, as the gap after a band.
  void MoveDown(double Units) { FCurY += Units; }
  double CurY() const { return FCurY; }
  // The pages, with the page variables filled in. The engine is spent afterwards.
  TPreparedReport Finish();

private:
  void NewPage();
  // Taken: the band itself, whose objects are moved onto the page; none: they are copied.
  void StackBand(const TReportBand& Band, TReportBand* Taken);
  void PlaceBand(const TReportBand& Band, double Y, double Height,
                 TReportObject::TFurniture Furniture = TReportObject::TFurniture::fuNone, TReportBand* Taken = nullptr);
  // WithBandAbove: the table's band goes with the band stacked before it (a grid's copy under its
  // header bar), which then follows the table onto a new page.
  double PrintCrossTable(const TReportCrossTable& Table, double Y, bool WithBandAbove);
  double PageBottom() const;
  double Left() const;

  const TReportPage& FPage;
  TPreparedReport FReport;
  double FCurY = 0.0;
  // Where the bands of the current page begin: below the page header.
  double FContentTop = 0.0;
  // Nothing but the page header stands on the current page yet.
  bool FPageEmpty = true;
  // Where a stacked band began: its page (from 0), its first object there and its top.
  struct TPlacedBand {
    std::size_t Page = 0;
    std::size_t FirstObject = 0;
    double Top = 0.0;
  };
  // The band stacked last and the one before it.
  TPlacedBand FLast;
  TPlacedBand FPrevious;
};

} // namespace fp
