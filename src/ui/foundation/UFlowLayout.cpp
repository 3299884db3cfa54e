#include "ui/foundation/UFlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace fp {

TFlowLayout::TFlowLayout(QWidget* Parent, int Spacing) : QLayout(Parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(Spacing);
}

TFlowLayout::~TFlowLayout() {
  for (QLayoutItem* item : FItems)
    delete item;
}

void TFlowLayout::addItem(QLayoutItem* Item) { FItems.push_back(Item); }

int TFlowLayout::count() const { return static_cast<int>(FItems.size()); }

QLayoutItem* TFlowLayout::itemAt(int Index) const {
  return Index >= 0 && Index < count() ? FItems[static_cast<std::size_t>(Index)] : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int Index) {
  if (Index < 0 || Index >= count())
    return nullptr;
  QLayoutItem* item = FItems[static_cast<std::size_t>(Index)];
  FItems.erase(FItems.begin() + Index);
  invalidate();
  return item;
}

Qt::Orientations TFlowLayout::expandingDirections() const { return {}; }

bool TFlowLayout::hasHeightForWidth() const { return true; }

int TFlowLayout::heightForWidth(int Width) const { return Arrange(QRect(0, 0, Width, 0), false); }

int TFlowLayout::Gap() const { return spacing() >= 0 ? spacing() : 6; }

QSize TFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : FItems)
    if (!item->isEmpty())
      size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  size += QSize(m.left() + m.right(), m.top() + m.bottom());
  // Once placed, the rows it wraps into at its width are the least height it can live with: a
  // parent that only asks for minimum sizes (a splitter, a scroll area's content) would otherwise
  // cut the second row.
  if (FPlacedWidth > 0)
    size.setHeight(std::max(size.height(), heightForWidth(FPlacedWidth)));
  return size;
}

QSize TFlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : FItems) {
    if (item->isEmpty())
      continue;
    const QSize hint = item->sizeHint();
    width += hint.width();
    height = std::max(height, hint.height());
    ++shown;
  }
  const QMargins m = contentsMargins();
  return {width + std::max(shown - 1, 0) * Gap() + m.left() + m.right(), height + m.top() + m.bottom()};
}

void TFlowLayout::setGeometry(const QRect& Rect) {
  QLayout::setGeometry(Rect);
  Arrange(Rect, true);
  if (Rect.width() == FPlacedWidth)
    return;
  const int before = FPlacedWidth > 0 ? heightForWidth(FPlacedWidth) : -1;
  FPlacedWidth = Rect.width();
  // A new number of rows changes the height the parents must give; the width does not depend on
  // it, so this settles after one pass.
  if (heightForWidth(FPlacedWidth) != before && parentWidget() != nullptr) {
    invalidate();
    parentWidget()->updateGeometry();
  }
}

int TFlowLayout::Arrange(const QRect& Rect, bool Place) const {
  const QRect inner = Rect.marginsRemoved(contentsMargins());
  const int gap = Gap();
  std::vector<QLayoutItem*> shown;
  for (QLayoutItem* item : FItems)
    if (!item->isEmpty())
      shown.push_back(item);
  const std::size_t n = shown.size();
  // The widths of the widgets of the row [First, End) at Rect's width, and the row's height: a
  // row's room beyond the minimums goes to its widgets in proportion to what they lack of the
  // width they ask for.
  const auto lay = [&](std::size_t First, std::size_t End, std::vector<int>& Widths) {
    int minimum = 0;
    int lacking = 0;
    for (std::size_t i = First; i < End; ++i) {
      minimum += (i > First ? gap : 0) + shown[i]->minimumSize().width();
      lacking += std::max(shown[i]->sizeHint().width() - shown[i]->minimumSize().width(), 0);
    }
    const int spare = std::max(inner.width() - minimum, 0);
    Widths.clear();
    int rowHeight = 0;
    for (std::size_t i = First; i < End; ++i) {
      const int lack = std::max(shown[i]->sizeHint().width() - shown[i]->minimumSize().width(), 0);
      const int extra = spare >= lacking ? lack : (lacking > 0 ? lack * spare / lacking : 0);
      const int width = shown[i]->minimumSize().width() + extra;
      Widths.push_back(width);
      const int height =
          shown[i]->hasHeightForWidth() ? shown[i]->heightForWidth(width) : shown[i]->sizeHint().height();
      rowHeight = std::max(rowHeight, height);
    }
    return rowHeight;
  };
  // The rows are cut where the widgets take the least height in all, not simply where the next
  // would not fit: filling each row up can leave a taller pair of widgets one above the other
  // that a narrower width would have stood side by side. A wider row is then never taller, so a
  // scroll bar that narrows the page cannot make the page short enough to lose the scroll bar
  // again. Among equal heights the fewer rows win, and then the fuller first rows.
  // Best[i]: the least height (rows with their gaps) and rows of the widgets from i on; Cut[i]:
  // where the first of those rows ends.
  struct TRest {
    int Height = 0;
    int Rows = 0;
  };
  std::vector<TRest> best(n + 1);
  std::vector<std::size_t> cut(n + 1, n);
  std::vector<int> widths;
  for (std::size_t first = n; first-- > 0;) {
    bool found = false;
    int minimum = 0;
    for (std::size_t end = first + 1; end <= n; ++end) {
      // A widget wider than the row stands alone in it.
      minimum += (end - 1 > first ? gap : 0) + shown[end - 1]->minimumSize().width();
      if (end - 1 > first && minimum > inner.width())
        break;
      const TRest rest = best[end];
      const TRest here{lay(first, end, widths) + (end < n ? gap + rest.Height : 0), 1 + rest.Rows};
      if (!found || here.Height < best[first].Height ||
          (here.Height == best[first].Height && here.Rows <= best[first].Rows)) {
        best[first] = here;
        cut[first] = end;
        found = true;
      }
    }
  }
  if (Place) {
    int y = inner.top();
    for (std::size_t first = 0; first < n; first = cut[first]) {
      const int rowHeight = lay(first, cut[first], widths);
      int x = inner.left();
      for (std::size_t i = first; i < cut[first]; ++i) {
        // A widget of a fixed height keeps it, at the row's top.
        const int height = std::min(rowHeight, shown[i]->maximumSize().height());
        shown[i]->setGeometry(QRect(x, y, widths[i - first], height));
        x += widths[i - first] + gap;
      }
      y += rowHeight + gap;
    }
  }
  return (n == 0 ? 0 : best[0].Height) + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace fp
