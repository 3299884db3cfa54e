/*
 * Builds an OpenDocument text from a prepared report without holding all its pages in memory. Each
 * page becomes a table whose XML goes to a file aside, while its pictures go straight into the
 * archive and its styles are gathered in the shared TState. Only after the last page are the
 * styles complete, so finishing writes them first, copies the pages behind them, adds the page
 * layout and the manifest and closes the archive. The closed archive then takes the place of the
 * target file. Errors of the archive are turned into EFileWriteError naming that file.
 */
#include "ui/foundation/UReportExport.h"

#include <QFile>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UAsideFolder.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/UZipArchive.h"
#include "ui/foundation/UReportPageGrid.h"

namespace fp {

namespace {

// Text as XML character data.
void AppendXmlText(std::string& Out, std::string_view Text) {
  // Goes byte by byte, which suits UTF-8: the escaped characters are plain ASCII and never part of
  // a longer sequence. Quotes are escaped too, so the result also fits an attribute value.
  for (const char c : Text) {
    switch (c) {
    case '&': Out += "&amp;"; break;
    case '<': Out += "&lt;"; break;
    case '>': Out += "&gt;"; break;
    case '"': Out += "&quot;"; break;
    default:
      // XML takes no other control character than tab and line breaks.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
        Out += c;
    }
  }
}

// A memo's text in a paragraph: line breaks and tabs as the document's own marks, and spaces
// after the first of a row kept (a reader collapses them otherwise).
void AppendParagraphText(std::string& Out, std::string_view Text) {
  // Plain text is gathered from the index "from" and written in one go before each mark. In "a",
  // two spaces, "b" the first space stays plain text and the second becomes a space mark.
  bool afterSpace = false;
  std::size_t from = 0;
  const auto flush = [&](std::size_t To) {
    AppendXmlText(Out, Text.substr(from, To - from));
  };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    const char* mark = c == '\n' ? "<text:line-break/>" : c == '\t' ? "<text:tab/>" : (c == ' ' && afterSpace) ? "<text:s/>" : nullptr;
    // Set after the mark is chosen, as the choice needs the character before this one. A line
    // break or tab resets it, so a space behind them counts as the first of its row.
    afterSpace = c == ' ';
    if (mark == nullptr)
      continue;
    flush(i);
    Out += mark;
    // Skips the character the mark stands for, or it would be written twice.
    from = i + 1;
  }
  flush(Text.size());
}

// Gives "#rrggbb", without any transparency: the red of 255, 0, 0 becomes "#ff0000".
std::string ColorText(const QColor& Color) { return Color.name(QColor::HexRgb).toStdString(); }

// Report units (96 to the inch) as a length of the document.
std::string Inches(double Units) { return FloatToStrFixed(Units / 96.0, 4) + "in"; }

// The width the tables take: an A4 page less margins of 2 cm.
constexpr double TableWidthUnits = 170.0 * ReportUnitsPerMm;

} // namespace

namespace reporttext {

// The styles the pages use, named as they first come; the document lists them before its body.
class TTextStyles {
public:
  std::string Text(const TReportMemo& Memo) {
    // The property text is also the key of the style, so memos of equal font and colour share one.
    // The font name is escaped because it is free text inside an attribute.
    const std::string properties = "fo:font-family=\"" + XmlAttribute(Memo.Font.Name) + "\" fo:font-size=\"" +
                                   Number(Memo.Font.Size) + "pt\" fo:font-weight=\"" +
                                   (Memo.Font.Bold ? "bold" : "normal") + "\" fo:font-style=\"" +
                                   (Memo.Font.Italic ? "italic" : "normal") + "\" fo:color=\"" + ColorText(Memo.Color) + "\"";
    return Named(FText, "T", properties);
  }
  std::string Column(double Units) { return Named(FColumns, "C", "style:column-width=\"" + Inches(Units) + "\""); }
  // A cell without fill gets a style as well, with empty properties: Xml adds the padding and the
  // missing border to it.
  std::string Cell(const std::optional<QColor>& Fill) {
    return Named(FCells, "F", Fill ? "fo:background-color=\"" + ColorText(*Fill) + "\"" : std::string());
  }
  // The automatic styles of the document.
  std::string Xml() const {
    // Break, Table and Picture are fixed names that PageXml refers to; a change here must be made
    // there too.
    std::string xml = "<office:automatic-styles>"
                      "<style:style style:name=\"Break\" style:family=\"paragraph\">"
                      "<style:paragraph-properties fo:break-before=\"page\"/></style:style>"
                      "<style:style style:name=\"Table\" style:family=\"table\"><style:table-properties style:width=\"" +
                      Inches(TableWidthUnits) +
                      "\" table:align=\"left\"/></style:style>"
                      "<style:style style:name=\"Picture\" style:family=\"graphic\">"
                      "<style:graphic-properties style:vertical-pos=\"top\" style:vertical-rel=\"baseline\"/></style:style>";
    // The map runs in the order of the properties, not of the names. That does no harm, as the
    // pages refer to styles by name.
    for (const auto& [properties, name] : FText)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"text\"><style:text-properties " + properties + "/></style:style>";
    for (const auto& [properties, name] : FColumns)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"table-column\"><style:table-column-properties " +
             properties + "/></style:style>";
    for (const auto& [properties, name] : FCells)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.01in\" fo:border=\"none\" " +
             properties + "/></style:style>";
    return xml + "</office:automatic-styles>";
  }

private:
  static std::string XmlAttribute(std::string_view Text) {
    std::string out;
    AppendXmlText(out, Text);
    return out;
  }
  static std::string Number(double Value) { return FloatToStr(Value); }
  // Gives the name already made for these properties, or a new one from the prefix and the count:
  // the first text style is T1, the next different one T2. Nothing is ever removed, so a number is
  // not given twice.
  static std::string Named(std::map<std::string, std::string>& Styles, const char* Prefix, const std::string& Properties) {
    const auto found = Styles.find(Properties);
    if (found != Styles.end())
      return found->second;
    std::string name = Prefix + std::to_string(Styles.size() + 1);
    Styles.emplace(Properties, name);
    return name;
  }
  std::map<std::string, std::string> FText;
  std::map<std::string, std::string> FColumns;
  std::map<std::string, std::string> FCells;
};

} // namespace reporttext

// Named, not anonymous, because the writer's state (a member of a class of the header) holds it:
// a type of the anonymous namespace there draws the compiler's subobject-linkage warning. The rest
// of this file names it short.
using reporttext::TTextStyles;

namespace {

// Begins with a space because it is put directly behind the name of a root element. Content,
// styles and manifest all use it.
constexpr std::string_view OdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"";

// Stands both in the mimetype entry and in the manifest's entry for the whole package; the two
// have to agree.
constexpr std::string_view OdtMimeType = "application/vnd.oasis.opendocument.text";

// The file Name of the folder Aside, opened to be written and read back.
std::unique_ptr<QFile> OpenedTemporary(const TAsideFolder& Aside, const char* Name, const std::string& Target) {
  auto file = std::make_unique<QFile>(QString::fromStdString(Aside.FilePath(Name)));
  // An invalid folder is tested first, so no open is tried in it, and the message then gives the
  // folder's reason instead of the file's.
  if (!Aside.Valid() || !file->open(QIODevice::ReadWrite | QIODevice::Truncate))
    throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + Target + "\": " +
                          tr("no temporary file") + " (" + (Aside.Valid() ? file->errorString().toStdString() : Aside.Why()) + ")");
  return file;
}

} // namespace

struct TReportTextWriter::TState {
  TState(const TPreparedReport& AReport, const std::string& AFileName)
      : Report(AReport), FileName(AFileName), Body(OpenedTemporary(Aside, "Pages.xml", AFileName)),
        Archive(OpenedTemporary(Aside, "Document.odt", AFileName)) {
    // The archive is written through its path, not through the QFile, which has created the file
    // and shown that it can be opened.
    Zip = std::make_unique<TZipFileWriter>(Archive->fileName().toStdString());
    // OpenDocument wants this entry first and unpacked, so that a program can tell the type from
    // the first bytes. It must stay ahead of any picture.
    Zip->AddEntry("mimetype", OdtMimeType, true);
  }
  [[noreturn]] void Fail(const std::string& Why) const {
    throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + FileName + "\": " + Why);
  }
  void WriteBody(const std::string& Xml) {
    // A short count is a failure as well as -1: a page cut in the middle would spoil the XML of
    // the whole document.
    if (Body->write(Xml.data(), static_cast<qint64>(Xml.size())) != static_cast<qint64>(Xml.size()))
      Fail(tr("the text of the pages cannot be put aside") + " (" + Body->errorString().toStdString() + ")");
  }
  // The page's content, its pictures put into the archive.
  std::string PageXml(int Index) {
    const std::vector<reportgrid::TPlaced> placed =
        reportgrid::PlacedObjects(Report.Pages[static_cast<std::size_t>(Index)]);
    std::string xml;
    // Comes before the test for an empty page, so that a page without objects still takes a page
    // of its own.
    if (Index > 0)
      xml += "<text:p text:style-name=\"Break\"/>";
    if (placed.empty())
      return xml;
    std::vector<double> lefts;
    std::vector<double> tops;
    for (const reportgrid::TPlaced& p : placed) {
      lefts.push_back(p.Left);
      tops.push_back(p.Top);
    }
    // The distinct left and top edges become the columns and rows of the table; each object goes
    // to the cell where its two edges meet.
    const std::vector<double> columns = reportgrid::Edges(lefts);
    const std::vector<double> rows = reportgrid::Edges(tops);
    const std::vector<int> widths = reportgrid::EdgeWidths(columns, placed);
    double total = 0.0;
    for (const int w : widths)
      total += w;
    // Each cell's paragraph content and fill, in the order the objects come.
    struct TCell {
      std::string Content;
      bool HasText = false;
      std::optional<QColor> Fill;
    };
    // Row by row: with 4 columns the cell of row 2, column 1 is at 2 * 4 + 1 = 9.
    std::vector<TCell> cells(rows.size() * columns.size());
    for (const reportgrid::TPlaced& p : placed) {
      TCell& cell = cells[static_cast<std::size_t>(reportgrid::EdgeIndex(rows, p.Top)) * columns.size() +
                          static_cast<std::size_t>(reportgrid::EdgeIndex(columns, p.Left))];
      // An object without fill leaves the one already there; of several fills in a cell the last
      // stays.
      if (p.Fill)
        cell.Fill = p.Fill;
      if (p.Picture != nullptr) {
        // Counts on through all pages: after two pictures on the first page the next page begins
        // with picture3. WriteManifest rebuilds the names from this count.
        const std::string name = "Pictures/picture" + std::to_string(++Pictures) + ".png";
        // Packed already: stored as it is.
        Zip->AddEntry(name, PngBytes(p.Picture->Picture()), true);
        cell.Content += "<draw:frame draw:style-name=\"Picture\" text:anchor-type=\"as-char\" svg:width=\"" +
                        Inches(p.Picture->Width) + "\" svg:height=\"" + Inches(p.Picture->Height) +
                        "\"><draw:image xlink:href=\"" + name +
                        "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
      } else {
        // Objects that share a cell follow each other in one paragraph; the space keeps a text
        // from running into what stands before it.
        if (!cell.Content.empty())
          cell.Content += ' ';
        cell.Content += "<text:span text:style-name=\"" + Styles.Text(*p.Memo) + "\">";
        AppendParagraphText(cell.Content, p.Memo->Text);
        cell.Content += "</text:span>";
      }
    }
    xml += "<table:table table:name=\"Page" + std::to_string(Index + 1) + "\" table:style-name=\"Table\">";
    // Scales the columns to fill the table: widths of 100 and 300 become 42.5 and 127.5 of the 170
    // mm. A total of 0 would divide by zero, so such columns get the width 0.
    for (const int w : widths)
      xml += "<table:table-column table:style-name=\"" + Styles.Column(total > 0.0 ? TableWidthUnits * w / total : 0.0) + "\"/>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      xml += "<table:table-row>";
      // A cell takes the width of the empty cells right of it: a text stands on the page where
      // many columns begin, and would otherwise break after every letter.
      for (std::size_t c = 0; c < columns.size();) {
        const TCell& cell = cells[r * columns.size() + c];
        std::size_t span = 1;
        // Stops at content or at a fill other than this cell's own. With texts in columns 0 and 3
        // of 4 and no fills, the first spans 3 columns and the second begins at column 3.
        while (c + span < columns.size() && cells[r * columns.size() + c + span].Content.empty() &&
               (!cells[r * columns.size() + c + span].Fill || cells[r * columns.size() + c + span].Fill == cell.Fill))
          ++span;
        xml += "<table:table-cell table:style-name=\"" + Styles.Cell(cell.Fill) + "\"";
        if (span > 1)
          xml += " table:number-columns-spanned=\"" + std::to_string(span) + "\"";
        xml += " office:value-type=\"string\"><text:p>" + cell.Content + "</text:p></table:table-cell>";
        // Each spanned column still needs its covered cell, so that every row has as many cells as
        // the table has columns.
        for (std::size_t covered = 1; covered < span; ++covered)
          xml += "<table:covered-table-cell/>";
        c += span;
      }
      xml += "</table:table-row>";
    }
    return xml + "</table:table>";
  }
  // The text of the document: its head and styles, the pages put aside, its end.
  void WriteContent() {
    Zip->BeginEntry("content.xml");
    Zip->Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content");
    Zip->Write(OdfNamespaces);
    Zip->Write(" office:version=\"1.2\">");
    // Possible only now: the pages have named their styles while they were written, and a style
    // missing here would leave its texts unformatted.
    Zip->Write(Styles.Xml());
    Zip->Write("<office:body><office:text>");
    // The file stands at its end after the last page, and part of it may still be buffered: both
    // steps are needed before it is read from the start.
    if (!Body->flush() || !Body->seek(0))
      Fail(tr("the text of the pages put aside cannot be read back"));
    // Copied in blocks of 65536 bytes, so the pages are not brought back into memory whole.
    std::vector<char> block(1 << 16);
    for (qint64 read = 0; (read = Body->read(block.data(), static_cast<qint64>(block.size()))) > 0;)
      Zip->Write(std::string_view(block.data(), static_cast<std::size_t>(read)));
    Zip->Write("</office:text></office:body></office:document-content>");
    Zip->EndEntry();
  }
  void WriteManifest() {
    std::string manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest";
    manifest += OdfNamespaces;
    manifest += " manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"";
    manifest += OdtMimeType;
    manifest += "\"/><manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>";
    // Runs from 1 to the count, as PageXml numbers the pictures, so it needs all pages to be
    // written before.
    for (int i = 1; i <= Pictures; ++i)
      manifest += "<manifest:file-entry manifest:full-path=\"Pictures/picture" + std::to_string(i) +
                  ".png\" manifest:media-type=\"image/png\"/>";
    manifest += "</manifest:manifest>";
    Zip->AddEntry("META-INF/manifest.xml", manifest);
  }
  // The page: A4 with margins of 2 cm.
  void WriteStyles() {
    std::string styles = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles";
    styles += OdfNamespaces;
    // The 21 cm of the page less 2 cm on either side leave the 170 mm of TableWidthUnits; change
    // them together.
    styles += " office:version=\"1.2\"><office:automatic-styles><style:page-layout style:name=\"Page\">"
              "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" fo:margin-top=\"2cm\""
              " fo:margin-bottom=\"2cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
              "</office:automatic-styles><office:master-styles><style:master-page style:name=\"Standard\""
              " style:page-layout-name=\"Page\"/></office:master-styles></office:document-styles>";
    Zip->AddEntry("styles.xml", styles);
  }

  // Only a reference: the report must outlive the writer.
  const TPreparedReport& Report;
  std::string FileName;
  // Declared before Body and Archive, whose files are opened in it by the constructor. Members are
  // destroyed in reverse order, so both files are closed before the folder goes.
  TAsideFolder Aside;
  std::unique_ptr<QFile> Body;
  std::unique_ptr<QFile> Archive;
  std::unique_ptr<TZipFileWriter> Zip;
  // Filled by PageXml and read once by WriteContent.
  TTextStyles Styles;
  int Pictures = 0;
};

// The try covers the making of the state. F does not exist when that fails, so the message is put
// together here instead of by Fail.
TReportTextWriter::TReportTextWriter(const TPreparedReport& Report, const std::string& FileName) try
    : F(std::make_unique<TState>(Report, FileName)) {
} catch (const EZipArchiveError& Error) {
  throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + FileName + "\": " + Error.what());
}

// Defined here, where TState is complete: the unique_ptr needs that to delete it.
TReportTextWriter::~TReportTextWriter() = default;

int TReportTextWriter::Pages() const { return static_cast<int>(F->Report.Pages.size()); }

// The page is made whole, its pictures stored, before its text is appended, so the order of the
// calls is the order of the pages.
void TReportTextWriter::WritePage(int Page) {
  try {
    F->WriteBody(F->PageXml(Page));
  } catch (const EZipArchiveError& Error) {
    F->Fail(Error.what());
  }
}

// The content comes after all pages, and the archive must be finished before it is read back,
// since its closing directory is written last.
void TReportTextWriter::Finish() {
  try {
    F->WriteContent();
    F->WriteStyles();
    F->WriteManifest();
    F->Zip->Finish();
  } catch (const EZipArchiveError& Error) {
    F->Fail(Error.what());
  }
  QFile archive(F->Archive->fileName());
  if (!archive.open(QIODevice::ReadOnly))
    F->Fail(tr("the document put together aside cannot be read back"));
  WriteFileAtomically(F->FileName, [&](char* Block, std::size_t Size) {
    const qint64 read = archive.read(Block, static_cast<qint64>(Size));
    // QFile gives 0 at the end and -1 on an error. The sign has to be tested before the cast,
    // which would turn -1 into a huge size.
    if (read < 0)
      F->Fail(tr("the document put together aside cannot be read back"));
    return static_cast<std::size_t>(read);
  });
}

// A report without pages skips the loop and still gives a document, with an empty body.
void WriteReportOdt(const TPreparedReport& Report, const std::string& FileName) {
  TReportTextWriter writer(Report, FileName);
  for (int page = 0; page < writer.Pages(); ++page)
    writer.WritePage(page);
  writer.Finish();
}

} // namespace fp
