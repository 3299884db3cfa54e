#pragma once
// The report's layout check: whether every text of a prepared report stands whole on its paper. A
// memo clips its text to its rectangle, so a heading longer than the page, a formula longer than
// its line or a table head of two lines in a row of one prints cut, and nothing else tells; the
// check names each such place so that it can be mended before a user reads it.

#include <string>
#include <vector>

#include "ui/foundation/UReportPage.h"

namespace fp {

// One fault of a prepared report: the page (from 1), the text concerned and what is wrong with it.
struct TReportLayoutOffence {
  int Page = 0;
  std::string Text;
  std::string What;
};

// Checks every object of every page, with the widths and heights of Measurer:
// - it stands inside the paper's printing area (the paper less the report's margins);
// - a memo's every line (its own line breaks, and with word wrap the lines the wrap makes) is
//   no wider than the memo's room, and its lines are no higher than the memo's room.
std::vector<TReportLayoutOffence> CheckReportLayout(const TPreparedReport& Report, ITextMeasurer& Measurer);

// The offences as lines, "page <n>: \"<text>\" <what>".
std::string ReportLayoutOffenceText(const std::vector<TReportLayoutOffence>& Offences);

} // namespace fp
