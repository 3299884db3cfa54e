#pragma once
// What the pop-up of one component of a station line shows, without widgets: the component's
// results beside the line's totals, the bar of its share in the line's pressure drop (the share
// of the rises among the rises for a component that gains pressure), how its connections fit
// (reducer and expander), and its warnings. A component with errors shows dashes and the error
// symbol instead of values.

#include <functional>
#include <string>
#include <vector>

namespace fp {

class TACSelectionLine;
class TColumnHandlerList;

struct TLineItemResultRow {
  std::string Name;   // column 0
  std::string Value;  // column 1
  std::string Total;  // column 2
  std::string Hint;   // balloon of column 0
  int Icon = -1;      // image of column 1 (2: error, 1: warning, 0 or -1: none)
};

struct TLineItemResults {
  std::string Caption;
  // Row 0 (fixed): "DP distribution:", the share bar, "Line total".
  std::string HeaderName;
  std::string HeaderTotal;
  double SharePct = 0.0;
  bool ShareOfRises = false;  // the bar of a component without a drop
  std::vector<TLineItemResultRow> Rows;
  // Column 1 drawn in red (errors, or a warning symbol above 0).
  bool ValuesRed = false;
  bool HasErrors = false;
  // The errors' and warnings' texts, one per line, for the balloon of the last row and the
  // pop-up's own note; empty without either.
  std::string WarningsText;
};

class TLineComponent;

// What is wrong with Component as the engineer reads it: each error, then each warning, one per
// line, with its numbers in the unit set's format; empty when nothing is.
std::string ComponentProblemsText(const TLineComponent& Component);

// The share (percent) of Drop among the drops of its sign: a drop above 0 among the positive
// drops, any other among the others; 0 when that sum is 0.
double PressureDropShare(double Drop, const std::vector<double>& Drops);

// The connection fit of a line item as the pop-up writes it; empty for an unknown code.
std::string ConnectionFitText(int Code);

// The pop-up of component Index of Line: its rows from the line's result columns in Columns;
// PressureDropText formats a drop in Pa, TemperatureDropText a drop in K, each with its unit.
TLineItemResults BuildLineItemResults(TACSelectionLine& Line, int Index, TColumnHandlerList& Columns,
                                      const std::function<std::string(double Pa)>& PressureDropText,
                                      const std::function<std::string(double K)>& TemperatureDropText);

} // namespace fp
