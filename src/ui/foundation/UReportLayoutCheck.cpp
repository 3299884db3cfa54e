/*
 * Compares each object of a prepared report with the printing area, then breaks each memo's text
 * into lines as it would print and compares these with the memo's inner room. Findings are
 * collected in page order and nothing is changed, so one object can give several. The same
 * Tolerance serves the wrapping and the checks, which keeps them in agreement.
 */
#include "ui/foundation/UReportLayoutCheck.h"

#include <charconv>
#include <sstream>

namespace fp {

namespace {

// Measuring rounds: what overruns by less than half a unit (an eighth of a millimetre) prints whole.
constexpr double Tolerance = 0.5;

// Never gives an empty list: an empty text is one empty line, and "a\n" is "a" and an empty line,
// which counts towards the height.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = Text.find('\n'); end != std::string::npos; end = Text.find('\n', start)) {
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(Text.substr(start));
  return lines;
}

// The lines a word-wrapping memo of Room makes of Line: words between spaces, as many on a line as
// fit; a word wider than the room stands alone.
std::vector<std::string> WordWrapped(ITextMeasurer& Measurer, const TReportFont& Font, const std::string& Line,
                                     double Room) {
  std::vector<std::string> lines;
  std::istringstream words(Line);
  std::string word;
  std::string current;
  while (words >> word) {
    const std::string longer = current.empty() ? word : current + " " + word;
    // The first word is taken unmeasured, so a word wider than the room stays on its own line and
    // is reported later by the side check. Lines joined here are within the tolerance and pass it.
    if (current.empty() || Measurer.TextWidth(Font, longer) <= Room + Tolerance) {
      current = longer;
    } else {
      lines.push_back(current);
      current = word;
    }
  }
  // Also reached without any word: a blank line stays one empty line and keeps its height.
  lines.push_back(current);
  return lines;
}

std::string Mm(double Units) {
  // Locale-free: the check's texts read the same under any system locale.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, Units / ReportUnitsPerMm, std::chars_format::fixed, 1);
  return std::string(text, end.ptr) + " mm";
}

} // namespace

std::vector<TReportLayoutOffence> CheckReportLayout(const TPreparedReport& Report, ITextMeasurer& Measurer) {
  std::vector<TReportLayoutOffence> offences;
  const double left = MmToUnits(Report.LeftMargin);
  const double top = MmToUnits(Report.TopMargin);
  const double right = MmToUnits(Report.PaperWidth - Report.RightMargin);
  const double bottom = MmToUnits(Report.PaperHeight - Report.BottomMargin);
  for (std::size_t page = 0; page < Report.Pages.size(); ++page)
    for (const auto& object : Report.Pages[page].Objects) {
      // Null for an object that is no memo: it is held against the margins only.
      const auto* memo = dynamic_cast<const TReportMemo*>(object.get());
      const std::string text = memo != nullptr ? memo->Text : std::string("(a picture or frame)");
      const auto offend = [&](const std::string& What) {
        offences.push_back({static_cast<int>(page) + 1, text, What});
      };
      if (object->Left < left - Tolerance)
        offend("runs past the left margin by " + Mm(left - object->Left));
      if (object->Right() > right + Tolerance)
        offend("runs past the right margin by " + Mm(object->Right() - right));
      if (object->Top < top - Tolerance)
        offend("runs past the top margin by " + Mm(top - object->Top));
      if (object->Bottom() > bottom + Tolerance)
        offend("runs past the bottom margin by " + Mm(object->Bottom() - bottom));
      if (memo == nullptr || memo->Text.empty())
        continue;
      // The gap is lost on both sides, so the room is smaller than the rectangle.
      const double roomX = memo->Width - 2.0 * MemoGapX;
      const double roomY = memo->Height - 2.0 * MemoGapY;
      std::vector<std::string> lines;
      for (const std::string& line : SplitLines(memo->Text))
        if (memo->WordWrap) {
          for (std::string& wrapped : WordWrapped(Measurer, memo->Font, line, roomX))
            lines.push_back(std::move(wrapped));
        } else {
          lines.push_back(line);
        }
      for (const std::string& line : lines)
        if (const double needed = Measurer.TextWidth(memo->Font, line); needed > roomX + Tolerance)
          offend("is cut at its side: \"" + line + "\" needs " + Mm(needed) + ", the memo has " + Mm(roomX));
      // One height serves every line. Three lines of 15 units need 45: a room of 44.6 passes, one
      // of 44.4 is reported.
      const double lineHeight = Measurer.TextHeight(memo->Font, memo->Text);
      if (const double needed = static_cast<double>(lines.size()) * lineHeight; needed > roomY + Tolerance)
        offend("is cut at its top and bottom: " + std::to_string(lines.size()) + " lines need " + Mm(needed) +
               ", the memo has " + Mm(roomY));
    }
  return offences;
}

std::string ReportLayoutOffenceText(const std::vector<TReportLayoutOffence>& Offences) {
  std::string text;
  for (const TReportLayoutOffence& offence : Offences)
    text += "page " + std::to_string(offence.Page) + ": \"" + offence.Text + "\" " + offence.What + "\n";
  return text;
}

} // namespace fp
