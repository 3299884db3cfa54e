/*
 * Turns the bill of materials grid into one RTF string and hands it to the file writer.
 * BomGridToRtf first gathers the cell fills into a colour table, then writes each row as its cell
 * definitions followed by its cell contents. Cell texts pass through RtfEscape, which decodes
 * UTF-8 and leaves plain ASCII, and pictures are embedded as hex digits.
 */
#include "ui/foundation/UReportExport.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UAtomicFile.h"
#include "ui/foundation/UReportScreenLogic.h"

namespace fp {

namespace {

// The next code point of a UTF-8 text from At (which moves on); U+FFFD for a byte that starts
// no valid sequence.
char32_t NextCodePoint(std::string_view Text, std::size_t& At) {
  // At must be below the size of the text, as the lead byte is read before any length is checked.
  const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  const unsigned char lead = byte(At);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++At;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    // The lead byte gives its low bits and each following byte six more: C3 A9 gives 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++At;
    return 0xFFFD;
  }
  if (At + static_cast<std::size_t>(length) > Text.size()) {
    ++At;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(At + static_cast<std::size_t>(i));
    // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
    // gives U+FFFD and then A.
    if ((next & 0xC0) != 0x80) {
      ++At;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  At += static_cast<std::size_t>(length);
  // A sequence complete in form but with a forbidden value is skipped whole and gives one U+FFFD:
  // C0 80 decodes to 0, which needs one byte, not two.
  const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0xFFFD;
  return cp;
}

void AppendUnicode(std::string& Out, char32_t Unit) {
  // RTF takes the code as a signed 16-bit number, followed by the one character a reader without
  // Unicode shows instead.
  const int value = Unit > 0x7FFF ? static_cast<int>(Unit) - 0x10000 : static_cast<int>(Unit);
  Out += "\\u" + std::to_string(value) + "?";
}

// Reads four bytes at At, highest first, as PNG stores its numbers; 0 when the data end before
// them.
int PngDimension(const std::string& Png, std::size_t At) {
  if (Png.size() < At + 4)
    return 0;
  const auto b = [&](std::size_t I) { return static_cast<std::uint32_t>(static_cast<unsigned char>(Png[At + I])); };
  return static_cast<int>((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
}

constexpr int TwipsPerPixel = 15;  // 1440 twips per inch, 96 pixels per inch

std::string HexOf(const std::string& Bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(Bytes.size() * 2 + Bytes.size() / 64);
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(Bytes[i]);
    hex += digits[b >> 4];
    hex += digits[b & 0x0F];
    if (i % 64 == 63)
      hex += '\n';
  }
  return hex;
}

} // namespace

std::string RtfEscape(std::string_view Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  std::size_t at = 0;
  while (at < Utf8.size()) {
    const char32_t cp = NextCodePoint(Utf8, at);
    switch (cp) {
    case '\\':
      out += "\\\\";
      continue;
    case '{':
      out += "\\{";
      continue;
    case '}':
      out += "\\}";
      continue;
    case '\n':
      out += "\\line ";
      continue;
    case '\t':
      out += "\\tab ";
      continue;
    default:
      break;
    }
    // Other control characters, a carriage return among them, are dropped.
    if (cp < 0x20)
      continue;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // Beyond 16 bits a surrogate pair is written: U+1F600 leaves v = 0xF600, which gives 0xD83D
      // and 0xDE00.
      const char32_t v = cp - 0x10000;
      AppendUnicode(out, 0xD800 + (v >> 10));
      AppendUnicode(out, 0xDC00 + (v & 0x3FF));
    } else {
      AppendUnicode(out, cp);
    }
  }
  return out;
}

std::string BomGridToRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths) {
  const TGridCellTable& cells = Grid.Cells;
  // The colour table: entry 1 is black text, the fills follow.
  std::map<TCellColor, int> colors;
  for (int r = 0; r < cells.RowCount(); ++r)
    for (int c = 0; c < cells.ColCount(); ++c)
      if (const auto& fill = cells.Cell(c, r).FillColor; fill && !colors.contains(*fill))
        colors.emplace(*fill, 0);
  std::string colorTable = "{\\colortbl;\\red0\\green0\\blue0;";
  // Entry 0 is the empty one before the first semicolon and 1 is black, so the fills start at 2,
  // numbered in the map's order.
  int next = 2;
  for (auto& [color, index] : colors) {
    index = next++;
    colorTable += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
                  "\\blue" + std::to_string(color & 0xFF) + ";";
  }
  colorTable += "}\n";

  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss " + RtfEscape(ReportFontName) +
                    ";}}\n" + colorTable +
                    "\\paperw11906\\paperh16838\\margl851\\margr851\\margt851\\margb851\n";
  const auto width = [&](int Col) {
    return Col < static_cast<int>(ColumnWidths.size()) ? ColumnWidths[static_cast<std::size_t>(Col)] : 64;
  };
  for (int r = 0; r < cells.RowCount(); ++r) {
    std::string row = "\\trowd\\trgaph57\\trleft0\n";
    std::string contents;
    int right = 0;
    for (int c = 0; c < cells.ColCount(); ++c) {
      // A covered cell gets neither an edge nor a \cell, so the two counts in a row stay equal.
      if (cells.IsMergedAway(c, r))
        continue;
      const TGridCell& cell = cells.Cell(c, r);
      const TBomCellLook& look = Grid.Look(c, r);
      const int span = cells.CellSpan(c, r).first;
      // \cellx takes the right edge, not a width, so the widths add up: columns of 64 and 100
      // pixels end at 960 and 2460 twips.
      for (int s = 0; s < span; ++s)
        right += width(c + s) * TwipsPerPixel;
      row += look.VAlign == TVAlign::vaBottom ? "\\clvertalb" : look.VAlign == TVAlign::vaTop ? "\\clvertalt" : "\\clvertalc";
      if (cell.FillColor)
        row += "\\clcbpat" + std::to_string(colors.at(*cell.FillColor));
      row += "\\cellx" + std::to_string(right) + "\n";

      const char* align = look.HAlign == THAlign::haRight ? "\\qr" : look.HAlign == THAlign::haCenter ? "\\qc" : "\\ql";
      contents += "\\pard\\intbl";
      contents += align;
      contents += "{\\f0\\fs" + std::to_string(static_cast<int>(std::lround(look.FontSize * 2.0)));
      if (cell.Bold)
        contents += "\\b";
      if (cell.Italic)
        contents += "\\i";
      // The space ends the last control word; without it a text starting with a digit could run
      // into the font size.
      contents += " ";
      if (!cell.PngImage.empty()) {
        // A PNG keeps its width at byte 16 and its height at byte 20, after the signature and the
        // head of its first chunk.
        const int w = PngDimension(cell.PngImage, 16);
        const int h = PngDimension(cell.PngImage, 20);
        contents += "{\\pict\\pngblip\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) + "\\picwgoal" +
                    std::to_string(w * TwipsPerPixel) + "\\pichgoal" + std::to_string(h * TwipsPerPixel) + "\n" +
                    HexOf(cell.PngImage) + "}";
      }
      contents += RtfEscape(cell.Text) + "}\\cell\n";
    }
    rtf += row + contents + "\\row\n";
  }
  rtf += "\\pard\\par\n}\n";
  return rtf;
}

void WriteBomRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths, const std::string& FileName) {
  WriteFileAtomically(FileName, BomGridToRtf(Grid, ColumnWidths));
}

} // namespace fp
