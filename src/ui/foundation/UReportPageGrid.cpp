#include "ui/foundation/UReportPageGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fp::reportgrid {

namespace {

bool Contains(const TReportObject& Outer, double X, double Y) {
  return X >= Outer.Left - 0.5 && X <= Outer.Right() + 0.5 && Y >= Outer.Top - 0.5 && Y <= Outer.Bottom() + 0.5;
}

// What a sheet leaves out of a page: what its footer repeats on every page (the page number),
// and its header after the first page. The sheet is one long page.
bool LeftOutOfSheet(const TReportObject& Object, bool FirstPage) {
  return Object.Furniture == TReportObject::TFurniture::fuPageFooter ||
         (Object.Furniture == TReportObject::TFurniture::fuPageHeader && !FirstPage);
}

} // namespace

// The distinct values, those within the tolerance of the one before taken as one.
std::vector<double> Edges(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  std::vector<double> edges;
  for (const double v : Values)
    if (edges.empty() || v - edges.back() > EdgeTolerance)
      edges.push_back(v);
  return edges;
}

int EdgeIndex(const std::vector<double>& Edges, double Value) {
  const auto after = std::upper_bound(Edges.begin(), Edges.end(), Value + EdgeTolerance);
  return std::max(0, static_cast<int>(after - Edges.begin()) - 1);
}

// The texts and pictures of a page (for a sheet, without what LeftOutOfSheet leaves out); a text
// on a filled bar takes the bar's fill.
std::vector<TPlaced> PlacedObjects(const TPreparedPage& Page, bool ForSheet, bool FirstPage) {
  std::vector<const TReportShape*> fills;
  for (const auto& object : Page.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get()); shape != nullptr && shape->Fill)
      fills.push_back(shape);
  std::vector<TPlaced> placed;
  for (const auto& object : Page.Objects) {
    if (ForSheet && LeftOutOfSheet(*object, FirstPage))
      continue;
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get())) {
      if (memo->Text.find_first_not_of(" \t") == std::string::npos)
        continue;
      TPlaced p{memo->Left, memo->Top, memo->Right(), memo, nullptr, memo->Fill};
      for (auto shape = fills.rbegin(); !p.Fill && shape != fills.rend(); ++shape)
        if (Contains(**shape, memo->Left + 1.0, memo->Top + 1.0))
          p.Fill = (*shape)->Fill;
      placed.push_back(p);
    } else if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get())) {
      if (picture->HasPicture())
        placed.push_back({picture->Left, picture->Top, picture->Right(), nullptr, picture, std::nullopt});
    }
  }
  return placed;
}

// Column widths from the edges; the last column as wide as its widest object.
std::vector<int> EdgeWidths(const std::vector<double>& Lefts, const std::vector<TPlaced>& Objects) {
  std::vector<int> widths;
  for (std::size_t i = 0; i + 1 < Lefts.size(); ++i)
    widths.push_back(std::max(8, static_cast<int>(std::lround(Lefts[i + 1] - Lefts[i]))));
  if (!Lefts.empty()) {
    double last = 40.0;
    for (const TPlaced& object : Objects)
      if (EdgeIndex(Lefts, object.Left) == static_cast<int>(Lefts.size()) - 1)
        last = std::max(last, object.Right - object.Left);
    widths.push_back(static_cast<int>(std::lround(last)));
  }
  return widths;
}

} // namespace fp::reportgrid
