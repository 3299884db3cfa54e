/*
 * Reads the cells of an .xlsx workbook with the unzip command and plain string searches, without
 * an XML parser. WorkbookCells first collects the shared strings, then walks sheet1.xml and turns
 * each cell that has a value into text; WorkbookNumberCells makes the same walk to tell which
 * cells hold numbers. The searches depend on the exact spelling of the tags, with r as the first
 * attribute of a cell, so a writer that orders them differently yields no cells. An entry that
 * cannot be read gives an empty result and no error.
 */
#include "common/WorkbookReader.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace fp::test {

namespace {

// The text between the first From at or after Pos and the next Till, into Inner; Pos moves past
// Till. False when either is missing.
bool Between(const std::string& Text, std::size_t& Pos, const std::string& From, const std::string& Till,
             std::string& Inner) {
  // Inner and Pos change only on success, so after a false answer they still hold their earlier
  // values.
  const std::size_t start = Text.find(From, Pos);
  if (start == std::string::npos)
    return false;
  const std::size_t end = Text.find(Till, start + From.size());
  if (end == std::string::npos)
    return false;
  Inner = Text.substr(start + From.size(), end - start - From.size());
  Pos = end + Till.size();
  return true;
}

// The text of every <t> element of a shared-string item, joined (plain and rich text alike).
std::string ItemText(const std::string& Item) {
  // Rich text is split into runs: "<r><t>Ab</t></r><r><t>cd</t></r>" gives "Abcd".
  std::string text;
  for (std::size_t at = Item.find("<t"); at != std::string::npos; at = Item.find("<t", at + 2)) {
    const std::size_t close = Item.find('>', at);
    if (close == std::string::npos)
      break;
    const char next = Item[at + 2];
    if (next != '>' && next != ' ' && next != '/')
      continue; // another element whose name starts with t
    // Must come before the search for "</t>", which would otherwise run on to the end of a later
    // element and take its text.
    if (Item[close - 1] == '/')
      continue; // <t/>: empty
    const std::size_t end = Item.find("</t>", close);
    if (end == std::string::npos)
      break;
    text += Item.substr(close + 1, end - close - 1);
  }
  return XmlText(text);
}

} // namespace

std::string CommandOutput(const std::string& Command) {
  std::string out;
  // The pointer's deleter is pclose, which waits for the command to end. Its exit status is not
  // passed on and its error text is dropped, so a failed command shows only as missing output.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((Command + " 2>/dev/null").c_str(), "r"), ::pclose);
  if (!pipe)
    return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    out.append(buffer, n);
  return out;
}

// The quotes keep spaces and shell characters in the path together; the path itself must hold no
// single quote.
std::string Quoted(const std::filesystem::path& Path) { return "'" + Path.string() + "'"; }

std::string ZipListing(const std::filesystem::path& Workbook) { return CommandOutput("unzip -l " + Quoted(Workbook)); }

std::string ZipEntry(const std::filesystem::path& Workbook, const std::string& Entry) {
  return CommandOutput("unzip -p " + Quoted(Workbook) + " " + Entry);
}

std::string XmlText(std::string Text) {
  // "&amp;" has to come last: "&amp;lt;" then ends as the text "&lt;", whereas decoding it first
  // would go on to make "<". Numeric references stay as they are.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t at = Text.find(from); at != std::string::npos; at = Text.find(from, at + to.size()))
      Text.replace(at, from.size(), to);
  }
  return Text;
}

std::string XmlWithoutMarkup(const std::string& Xml) {
  std::string text;
  // Tags and decimal references are left out, so "a<b>&#10;c</b>" gives "ac". A "<" without a ">"
  // is kept as text, and so are named and hexadecimal references.
  for (std::size_t at = 0; at < Xml.size();) {
    if (Xml[at] == '<') {
      const std::size_t end = Xml.find('>', at);
      if (end != std::string::npos) {
        at = end + 1;
        continue;
      }
    } else if (Xml.compare(at, 2, "&#") == 0) {
      std::size_t end = at + 2;
      while (end < Xml.size() && Xml[end] >= '0' && Xml[end] <= '9')
        ++end;
      if (end > at + 2 && end < Xml.size() && Xml[end] == ';') {
        at = end + 1;
        continue;
      }
    }
    text += Xml[at++];
  }
  return text;
}

int Occurrences(const std::string& Text, const std::string& Part) {
  int count = 0;
  // Matches do not overlap, so "aa" occurs once in "aaa". An empty Part counts 0; without that
  // test the search would never advance.
  for (std::size_t at = Text.find(Part); at != std::string::npos && !Part.empty(); at = Text.find(Part, at + Part.size()))
    ++count;
  return count;
}

std::map<std::string, std::string> WorkbookCells(const std::filesystem::path& Workbook) {
  std::vector<std::string> shared;
  const std::string strings = ZipEntry(Workbook, "xl/sharedStrings.xml");
  std::string item;
  // An item with empty text is still added, because cells refer to these strings by position.
  for (std::size_t pos = 0; Between(strings, pos, "<si>", "</si>", item);)
    shared.push_back(ItemText(item));

  // <c r="B3" t="s" s="1"><v>4</v></c>, or <c r="B3" s="1"/> without a value.
  std::map<std::string, std::string> cells;
  const std::string sheet = ZipEntry(Workbook, "xl/worksheets/sheet1.xml");
  for (std::size_t at = sheet.find("<c r=\""); at != std::string::npos; at = sheet.find("<c r=\"", at + 1)) {
    // The 6 is the length of the opening <c r=" before the reference.
    const std::size_t refEnd = sheet.find('"', at + 6);
    const std::size_t tagEnd = sheet.find('>', at);
    if (refEnd == std::string::npos || tagEnd == std::string::npos)
      break;
    // A cell closed in its own tag has no "</c>", so going on would give it the value of a later
    // cell. It stays out of the map.
    if (sheet[tagEnd - 1] == '/')
      continue;
    const std::string reference = sheet.substr(at + 6, refEnd - at - 6);
    const std::string attributes = sheet.substr(refEnd + 1, tagEnd - refEnd - 1);
    const std::size_t cellEnd = sheet.find("</c>", tagEnd);
    if (cellEnd == std::string::npos)
      break;
    const std::string body = sheet.substr(tagEnd + 1, cellEnd - tagEnd - 1);
    // A text written in the cell itself, as a sheet written a row at a time holds its texts:
    // <c r="B3" t="inlineStr"><is><t>Text</t></is></c>.
    if (attributes.find("t=\"inlineStr\"") != std::string::npos) {
      cells[reference] = ItemText(body);
      continue;
    }
    std::size_t pos = 0;
    std::string value;
    if (!Between(body, pos, "<v>", "</v>", value))
      continue;
    if (attributes.find("t=\"s\"") != std::string::npos) {
      // The index counts from 0, so <v>4</v> names the fifth shared string. An index past the end
      // gives a visible marker, which fails a comparison with the expected text.
      const std::size_t index = std::stoul(value);
      cells[reference] = index < shared.size() ? shared[index] : "<missing shared string>";
    } else {
      // Numbers stay in the spelling of the file and are not converted.
      cells[reference] = XmlText(value);
    }
  }
  return cells;
}

std::set<std::string> WorkbookNumberCells(const std::filesystem::path& Workbook) {
  std::set<std::string> numbers;
  const std::string sheet = ZipEntry(Workbook, "xl/worksheets/sheet1.xml");
  for (std::size_t at = sheet.find("<c r=\""); at != std::string::npos; at = sheet.find("<c r=\"", at + 1)) {
    const std::size_t refEnd = sheet.find('"', at + 6);
    const std::size_t tagEnd = sheet.find('>', at);
    if (refEnd == std::string::npos || tagEnd == std::string::npos)
      break;
    if (sheet[tagEnd - 1] == '/')
      continue;
    // Starts right after the reference's closing quote, so each attribute has a space before it.
    // Searching for t with that space keeps out attributes whose names merely end in t.
    const std::string attributes = sheet.substr(refEnd + 1, tagEnd - refEnd - 1);
    const std::size_t cellEnd = sheet.find("</c>", tagEnd);
    if (cellEnd == std::string::npos)
      break;
    // A number is the one kind of value without a type ("s" shared text, "str", "inlineStr", "b", "e").
    if (attributes.find(" t=\"") == std::string::npos &&
        sheet.substr(tagEnd + 1, cellEnd - tagEnd - 1).find("<v>") != std::string::npos)
      numbers.insert(sheet.substr(at + 6, refEnd - at - 6));
  }
  return numbers;
}

} // namespace fp::test
