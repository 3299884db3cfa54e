#pragma once
// The texts and pictures of a prepared report page at the rows and columns they stand in, which
// the workbook and the text document both lay their pages out on: objects whose edges lie within
// EdgeTolerance share a row or a column. Used by the report's writers only.

#include <QColor>

#include <optional>
#include <vector>

#include "ui/foundation/UReportPage.h"

namespace fp::reportgrid {

struct TPlaced {
  double Left = 0.0;
  double Top = 0.0;
  double Right = 0.0;
  const TReportMemo* Memo = nullptr;
  const TReportPicture* Picture = nullptr;
  std::optional<QColor> Fill;
};

constexpr double EdgeTolerance = 2.0;

// The distinct values, those within the tolerance of the one before taken as one.
std::vector<double> Edges(std::vector<double> Values);
// The index of the edge at or left of Value.
int EdgeIndex(const std::vector<double>& Edges, double Value);
// The texts and pictures of a page (for a sheet, without what it leaves out: the footer's page
// number, and the header after the first page); a text on a filled bar takes the bar's fill.
std::vector<TPlaced> PlacedObjects(const TPreparedPage& Page, bool ForSheet = false, bool FirstPage = true);
// Column widths from the edges; the last column as wide as its widest object.
std::vector<int> EdgeWidths(const std::vector<double>& Lefts, const std::vector<TPlaced>& Objects);

} // namespace fp::reportgrid
