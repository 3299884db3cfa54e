#include "ui/foundation/UReportPage.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <set>

#include "properties/UText.h"

namespace fp {

double TextMemoWidth(ITextMeasurer& Measurer, const TReportFont& Font, std::string_view Text) {
  double widest = 0.0;
  for (std::size_t start = 0;;) {
    const std::size_t end = Text.find('\n', start);
    widest = std::max(widest, Measurer.TextWidth(Font, Text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return widest + 2.0 * MemoGapX;
}

double TextMemoHeight(ITextMeasurer& Measurer, const TReportFont& Font, std::string_view Text) {
  const auto lines = static_cast<double>(std::count(Text.begin(), Text.end(), '\n') + 1);
  return lines * Measurer.TextHeight(Font, Text) + 2.0 * MemoGapY;
}

struct TPackedImage::TPacked {
  QByteArray Bytes;
  QSize Size;
  QImage::Format Format = QImage::Format_Invalid;
  qsizetype BytesPerLine = 0;
  qreal PixelRatio = 1.0;
  int DotsPerMeterX = 0;
  int DotsPerMeterY = 0;
};

TPackedImage::TPackedImage(const QImage& Image) {
  if (Image.isNull())
    return;
  auto packed = std::make_shared<TPacked>();
  // The fastest level: a chart's white runs pack well at any level, and the report packs hundreds.
  packed->Bytes = qCompress(Image.constBits(), static_cast<qsizetype>(Image.sizeInBytes()), 1);
  // The packer leaves the room it grew its output in, three times the packed bytes of a chart.
  packed->Bytes.squeeze();
  packed->Size = Image.size();
  packed->Format = Image.format();
  packed->BytesPerLine = Image.bytesPerLine();
  packed->PixelRatio = Image.devicePixelRatio();
  packed->DotsPerMeterX = Image.dotsPerMeterX();
  packed->DotsPerMeterY = Image.dotsPerMeterY();
  FPacked = std::move(packed);
}

QImage TPackedImage::Unpacked() const {
  if (FPacked == nullptr)
    return {};
  // The image reads the unpacked bytes where they are and frees them with its last copy.
  auto* pixels = new QByteArray(qUncompress(FPacked->Bytes));
  if (pixels->size() < FPacked->BytesPerLine * FPacked->Size.height()) {
    delete pixels;
    return {};
  }
  QImage image(reinterpret_cast<uchar*>(pixels->data()), FPacked->Size.width(), FPacked->Size.height(),
               FPacked->BytesPerLine, FPacked->Format, [](void* Bytes) { delete static_cast<QByteArray*>(Bytes); },
               pixels);
  image.setDevicePixelRatio(FPacked->PixelRatio);
  image.setDotsPerMeterX(FPacked->DotsPerMeterX);
  image.setDotsPerMeterY(FPacked->DotsPerMeterY);
  return image;
}

QSizeF TPackedImage::DeviceIndependentSize() const {
  return FPacked == nullptr ? QSizeF() : QSizeF(FPacked->Size) / FPacked->PixelRatio;
}

std::size_t TPackedImage::PackedBytes() const {
  return FPacked == nullptr ? 0 : static_cast<std::size_t>(FPacked->Bytes.capacity());
}

void TReportPicture::AutoSize() {
  const QSizeF size = Image.isNull() ? Packed.DeviceIndependentSize() : Image.deviceIndependentSize();
  Width = size.width();
  Height = size.height();
}

std::vector<std::string> WrapReportText(ITextMeasurer& Measurer, const std::string& Text, const TReportFont& Font,
                                        double MaxWidth) {
  if (TextMemoWidth(Measurer, Font, Text) <= MaxWidth)
    return {Text};
  // The pieces a line may end after: the words between single spaces, and the parts of a compound
  // word after each of its hyphens ("Verdampfungs-" "Taupunkttemperatur"), which join without space.
  // A bracketed group such as "(11.1 / %)" stays one piece when it fits a line: a unit torn from
  // its bracket reads as a fault.
  struct TPiece {
    std::string Text;
    bool AfterSpace;
  };
  const auto letter = [](char C) { return std::isalpha(static_cast<unsigned char>(C)) != 0 || (C & 0x80) != 0; };
  std::vector<TPiece> pieces;
  // A list without spaces ("OD-60V-1,OD-60V-2") breaks after its commas; a decimal comma, between
  // two digits, does not break.
  const auto digit = [](char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; };
  const auto breakAfter = [&](const std::string& Word, std::size_t I) {
    return (Word[I] == '-' && letter(Word[I - 1]) && letter(Word[I + 1])) ||
           (Word[I] == ',' && !(digit(Word[I - 1]) && digit(Word[I + 1])));
  };
  const auto addWord = [&](const std::string& Word, bool AfterSpace) {
    std::size_t from = 0;
    for (std::size_t i = 1; i + 1 < Word.size(); ++i)
      if (breakAfter(Word, i)) {
        pieces.push_back({Word.substr(from, i + 1 - from), from == 0 && AfterSpace});
        from = i + 1;
      }
    pieces.push_back({Word.substr(from), from == 0 && AfterSpace});
  };
  const auto addGroup = [&](const std::string& Group, bool AfterSpace) {
    if (Group.find(' ') != std::string::npos && TextMemoWidth(Measurer, Font, Group) < MaxWidth) {
      pieces.push_back({Group, AfterSpace});
      return;
    }
    std::size_t start = 0;
    for (std::size_t space = Group.find(' '); space != std::string::npos; space = Group.find(' ', start)) {
      addWord(Group.substr(start, space - start), AfterSpace);
      AfterSpace = true;
      start = space + 1;
    }
    addWord(Group.substr(start), AfterSpace);
  };
  std::string group;
  int depth = 0;
  bool afterSpace = false;
  for (const char c : Text) {
    if (c == '(' || c == '[')
      ++depth;
    else if ((c == ')' || c == ']') && depth > 0)
      --depth;
    if (c == ' ' && depth == 0) {
      addGroup(group, afterSpace);
      afterSpace = true;
      group.clear();
    } else {
      group += c;
    }
  }
  addGroup(group, afterSpace);

  std::vector<std::string> lines;
  std::string line = pieces.front().Text;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    std::string longer = line + (pieces[i].AfterSpace ? " " : "") + pieces[i].Text;
    if (TextMemoWidth(Measurer, Font, longer) < MaxWidth) {
      line = std::move(longer);
    } else {
      lines.push_back(std::move(line));
      line = pieces[i].Text;
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

void TReportCrossTable::AddValue(int RowKey, int ColumnKey, TCell Cell) {
  FCells[{RowKey, ColumnKey}] = std::move(Cell);
}

std::vector<int> TReportCrossTable::RowKeys() const {
  std::set<int> keys;
  for (const auto& [key, cell] : FCells)
    keys.insert(key.first);
  return {keys.begin(), keys.end()};
}

std::vector<int> TReportCrossTable::ColumnKeys() const {
  std::set<int> keys;
  for (const auto& [key, cell] : FCells)
    keys.insert(key.second);
  return {keys.begin(), keys.end()};
}

double TReportBand::PrintedHeight() const {
  double height = Height;
  if (Stretched)
    for (const auto& object : Objects) {
      const auto* shape = dynamic_cast<const TReportShape*>(object.get());
      if (shape == nullptr || !shape->AlignClient)
        height = std::max(height, object->Bottom());
    }
  return height;
}

TReportPage::TReportPage(ITextMeasurer& Measurer) : FMeasurer(&Measurer) {}

void TReportPage::SetOrientation(TPageOrientation Value) {
  if (Value == FOrientation)
    return;
  FOrientation = Value;
  std::swap(PaperWidth, PaperHeight);
}

double TReportPage::ClientWidth() const { return MmToUnits(PaperWidth - LeftMargin - RightMargin); }

double TReportPage::ClientHeight() const { return MmToUnits(PaperHeight - TopMargin - BottomMargin); }

TReportBand& TReportPage::AddBand(TReportBandKind Kind, std::string_view Prefix) {
  // The names taken are looked up, not compared with every band's: a report of three hundred
  // selections places some ten thousand bands.
  std::string name;
  do
    name = std::string(Prefix) + std::to_string(++FNameCounter);
  while (!FBandNames.insert(UpperCase(name)).second);
  FBands.push_back(std::make_unique<TReportBand>(Kind, std::move(name)));
  return *FBands.back();
}

const TReportBand* TReportPage::FindBand(TReportBandKind Kind) const {
  for (const auto& band : FBands)
    if (band->Kind == Kind)
      return band.get();
  return nullptr;
}

// ---- the engine ----

TReportEngine::TReportEngine(const TReportPage& Page) : FPage(Page) {
  FReport.PaperWidth = Page.PaperWidth;
  FReport.PaperHeight = Page.PaperHeight;
  FReport.Orientation = Page.Orientation();
  FReport.LeftMargin = Page.LeftMargin;
  FReport.RightMargin = Page.RightMargin;
  FReport.TopMargin = Page.TopMargin;
  FReport.BottomMargin = Page.BottomMargin;
  NewPage();
}

double TReportEngine::Left() const { return MmToUnits(FPage.LeftMargin); }

double TReportEngine::PageBottom() const {
  double bottom = MmToUnits(FPage.PaperHeight - FPage.BottomMargin);
  if (const TReportBand* footer = FPage.FindBand(TReportBandKind::bkPageFooter))
    bottom -= footer->PrintedHeight();
  return bottom;
}

void TReportEngine::NewPage() {
  FReport.Pages.emplace_back();
  const bool first = FReport.Pages.size() == 1;
  FCurY = MmToUnits(FPage.TopMargin);
  if (const TReportBand* header = FPage.FindBand(TReportBandKind::bkPageHeader);
      header != nullptr && (!first || header->PrintOnFirstPage)) {
    PlaceBand(*header, FCurY, header->PrintedHeight(), TReportObject::TFurniture::fuPageHeader);
    FCurY += header->PrintedHeight();
  }
  FContentTop = FCurY;
  if (const TReportBand* footer = FPage.FindBand(TReportBandKind::bkPageFooter);
      footer != nullptr && (!first || footer->PrintOnFirstPage))
    PlaceBand(*footer, PageBottom(), footer->PrintedHeight(), TReportObject::TFurniture::fuPageFooter);
  FPageEmpty = true;
}

void TReportEngine::PlaceBand(const TReportBand& Band, double Y, double Height, TReportObject::TFurniture Furniture,
                              TReportBand* Taken) {
  auto& objects = FReport.Pages.back().Objects;
  for (std::size_t i = 0; i < Band.Objects.size(); ++i) {
    const TReportObject* object = Band.Objects[i].get();
    if (dynamic_cast<const TReportCrossTable*>(object) != nullptr)
      continue;
    const auto* shape = dynamic_cast<const TReportShape*>(object);
    const bool alignClient = shape != nullptr && shape->AlignClient;
    std::unique_ptr<TReportObject> placed = Taken != nullptr ? std::move(Taken->Objects[i]) : object->Clone();
    if (alignClient) {
      placed->Left = 0.0;
      placed->Top = 0.0;
      placed->Width = FPage.ClientWidth();
      placed->Height = Height;
    }
    placed->Left += Left();
    placed->Top += Y;
    placed->Furniture = Furniture;
    objects.push_back(std::move(placed));
  }
}

void TReportEngine::ShowBand(const TReportBand& Band) { StackBand(Band, nullptr); }

void TReportEngine::TakeBand(TReportBand& Band) { StackBand(Band, &Band); }

void TReportEngine::StackBand(const TReportBand& Band, TReportBand* Taken) {
  const double height = Band.PrintedHeight();
  if (!FPageEmpty && (Band.StartNewPage || FCurY + height > PageBottom()))
    NewPage();
  const double top = FCurY;
  FPrevious = FLast;
  FLast = {FReport.Pages.size() - 1, FReport.Pages.back().Objects.size(), top};
  PlaceBand(Band, top, height, TReportObject::TFurniture::fuNone, Taken);
  FPageEmpty = false;
  double bottom = top + height;
  // The objects taken are gone from the band; its tables stay there until they are printed.
  for (const auto& object : Band.Objects)
    if (const auto* table = dynamic_cast<const TReportCrossTable*>(object.get())) {
      const std::size_t pages = FReport.Pages.size();
      const double end = PrintCrossTable(*table, top + table->Top, Band.Kind == TReportBandKind::bkSubDetailData);
      // A table that went on over further pages ends the band below its last row.
      bottom = FReport.Pages.size() != pages ? end : std::max(bottom, end);
    }
  if (Taken != nullptr)
    Taken->Objects.clear();
  FCurY = bottom;
}

double TReportEngine::PrintCrossTable(const TReportCrossTable& Table, double Y, bool WithBandAbove) {
  ITextMeasurer& measurer = FPage.Measurer();
  const std::vector<int> rows = Table.RowKeys();
  const std::vector<int> columns = Table.ColumnKeys();

  std::vector<double> widths(columns.size(), 0.0);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    std::optional<double> width;
    if (Table.OnColumnWidth)
      width = Table.OnColumnWidth(static_cast<int>(c));
    if (width) {
      widths[c] = std::max(0.0, *width);
      continue;
    }
    for (const int row : rows)
      if (const auto hit = Table.Cells().find({row, columns[c]}); hit != Table.Cells().end() && hit->second.Span <= 1)
        widths[c] = std::max(widths[c], TextMemoWidth(measurer,
                                                      {Table.FontName, Table.FontSize, hit->second.Bold,
                                                       hit->second.Italic},
                                                      hit->second.Text));
  }
  const TReportFont plain{Table.FontName, Table.FontSize, false, false};
  const double rowHeight = TextMemoHeight(measurer, plain, "ÅgÅg") + 2.0;
  const double lineHeight = measurer.TextHeight(plain, "ÅgÅg");

  struct TPrintedCell {
    TReportCrossTable::TCellLook Look;
    double Left = 0.0;
    double Width = 0.0;
    std::string Text;
  };
  // The cells of a row as they print and the row's height. A text longer than its cell goes on
  // over more lines, and the row grows with it: cut, a long value lost its end.
  const auto layRow = [&](std::size_t Row, std::vector<TPrintedCell>& Cells) {
    Cells.clear();
    std::size_t lines = 1;
    double x = Left() + Table.Left;
    for (std::size_t c = 0; c < columns.size();) {
      TPrintedCell cell;
      if (const auto hit = Table.Cells().find({rows[Row], columns[c]}); hit != Table.Cells().end())
        cell.Look.Cell = hit->second;
      if (Table.OnPrintCell)
        Table.OnPrintCell(static_cast<int>(Row), static_cast<int>(c), cell.Look);
      const std::size_t span =
          std::min(static_cast<std::size_t>(std::max(cell.Look.Cell.Span, 1)), columns.size() - c);
      for (std::size_t covered = c; covered < c + span; ++covered)
        cell.Width += widths[covered];
      cell.Left = x;
      cell.Text = cell.Look.Cell.Text;
      const TReportFont font{Table.FontName, Table.FontSize, cell.Look.Cell.Bold, cell.Look.Cell.Italic};
      // A text of its own lines (a column head with its unit below) keeps them, each wrapped on
      // its own: its row is as high as all its lines.
      std::vector<std::string> wrapped;
      for (std::size_t start = 0;;) {
        const std::size_t end = cell.Text.find('\n', start);
        const std::string line = cell.Text.substr(start, end == std::string::npos ? end : end - start);
        if (cell.Width > 0.0 && TextMemoWidth(measurer, font, line) > cell.Width)
          for (std::string& part : WrapReportText(measurer, line, font, cell.Width))
            wrapped.push_back(std::move(part));
        else
          wrapped.push_back(line);
        if (end == std::string::npos)
          break;
        start = end + 1;
      }
      lines = std::max(lines, wrapped.size());
      cell.Text = wrapped.front();
      for (std::size_t i = 1; i < wrapped.size(); ++i)
        cell.Text += "\n" + wrapped[i];
      x += cell.Width;
      c += span;
      Cells.push_back(std::move(cell));
    }
    return rowHeight + static_cast<double>(lines - 1) * lineHeight;
  };
  const auto printRow = [&](const std::vector<TPrintedCell>& Cells, double Top, double Height) {
    for (const TPrintedCell& cell : Cells) {
      auto memo = std::make_unique<TReportMemo>();
      memo->Left = cell.Left;
      memo->Top = Top;
      memo->Width = cell.Width;
      memo->Height = Height;
      memo->Text = cell.Text;
      memo->Font = {Table.FontName, Table.FontSize, cell.Look.Cell.Bold, cell.Look.Cell.Italic};
      memo->Color = cell.Look.Cell.Color;
      memo->VAlign = TVAlign::vaCenter;
      memo->Fill = cell.Look.Fill;
      memo->Frame = Table.FrameColor;
      FReport.Pages.back().Objects.push_back(std::move(memo));
    }
  };
  const std::size_t heading = std::min(static_cast<std::size_t>(std::max(Table.HeadingRows, 0)), rows.size());

  double y = Y;
  std::vector<TPrintedCell> cells;
  std::vector<TPrintedCell> headingCells;
  // The rows laid out ahead (the heading and the first row), each laid out once.
  std::vector<std::pair<std::vector<TPrintedCell>, double>> laidAhead;
  // The heading stays with its first row: where the two do not fit on the rest of the page, the
  // table starts on the next one, where a heading alone at a page's foot read as a table without rows.
  // The band above a grid's copy (its header bar, its notes) goes along when it fits there too, also
  // above a table without a heading whose first row does not fit: the bar stood alone at the foot.
  if (heading < rows.size() && y > FContentTop) {
    double together = 0.0;
    for (std::size_t r = 0; r <= heading; ++r) {
      laidAhead.emplace_back();
      laidAhead.back().second = layRow(r, laidAhead.back().first);
      together += laidAhead.back().second;
    }
    if (y + together > PageBottom()) {
      const TPlacedBand above = FPrevious;
      const std::size_t oldPage = FReport.Pages.size() - 1;
      const double oldContentTop = FContentTop;
      NewPage();
      const double dy = FCurY - above.Top;
      if (WithBandAbove && above.Page == oldPage && above.Top > oldContentTop && Y + dy + together <= PageBottom()) {
        auto& from = FReport.Pages[oldPage].Objects;
        auto& to = FReport.Pages.back().Objects;
        for (std::size_t i = above.FirstObject; i < from.size(); ++i) {
          from[i]->Top += dy;
          to.push_back(std::move(from[i]));
        }
        from.resize(above.FirstObject);
        y = Y + dy;
        FLast = {FReport.Pages.size() - 1, to.size(), y};
      } else {
        y = FCurY;
      }
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double height = 0.0;
    if (r < laidAhead.size()) {
      cells = std::move(laidAhead[r].first);
      height = laidAhead[r].second;
    } else {
      height = layRow(r, cells);
    }
    // A row that does not fit goes to the next page, unless it already stands at the top of one;
    // below the heading the table goes on under its heading repeated.
    if (y + height > PageBottom() && y > FContentTop) {
      NewPage();
      y = FCurY;
      if (r >= heading)
        for (std::size_t h = 0; h < heading; ++h) {
          const double headingHeight = layRow(h, headingCells);
          printRow(headingCells, y, headingHeight);
          y += headingHeight;
        }
    }
    printRow(cells, y, height);
    y += height;
    FPageEmpty = false;
  }
  return y;
}

TPreparedReport TReportEngine::Finish() {
  const std::string total = std::to_string(FReport.Pages.size());
  for (std::size_t page = 0; page < FReport.Pages.size(); ++page)
    for (auto& object : FReport.Pages[page].Objects)
      if (auto* memo = dynamic_cast<TReportMemo*>(object.get()); memo != nullptr && memo->AllowExpressions)
        memo->Text = ReplaceAll(ReplaceAll(memo->Text, "[Page#]", std::to_string(page + 1)), "[TotalPages#]", total);
  return std::move(FReport);
}

} // namespace fp
