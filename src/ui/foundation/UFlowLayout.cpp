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
  int y = inner.top();
  std::size_t first = 0;
  while (first < shown.size()) {
    // A row takes widgets while their minimum widths fit; a widget wider than the row stands
    // alone in it.
    std::size_t end = first + 1;
    int minimum = shown[first]->minimumSize().width();
    while (end < shown.size() && minimum + gap + shown[end]->minimumSize().width() <= inner.width()) {
      minimum += gap + shown[end]->minimumSize().width();
      ++end;
    }
    // The room beyond the minimums goes to the widgets in proportion to what they lack of the
    // width they ask for.
    int lacking = 0;
    for (std::size_t i = first; i < end; ++i)
      lacking += std::max(shown[i]->sizeHint().width() - shown[i]->minimumSize().width(), 0);
    const int spare = std::max(inner.width() - minimum, 0);
    std::vector<int> widths;
    int rowHeight = 0;
    for (std::size_t i = first; i < end; ++i) {
      const int lack = std::max(shown[i]->sizeHint().width() - shown[i]->minimumSize().width(), 0);
      const int extra = spare >= lacking ? lack : (lacking > 0 ? lack * spare / lacking : 0);
      const int width = shown[i]->minimumSize().width() + extra;
      widths.push_back(width);
      const int height =
          shown[i]->hasHeightForWidth() ? shown[i]->heightForWidth(width) : shown[i]->sizeHint().height();
      rowHeight = std::max(rowHeight, height);
    }
    if (Place) {
      int x = inner.left();
      for (std::size_t i = first; i < end; ++i) {
        // A widget of a fixed height keeps it, at the row's top.
        const int height = std::min(rowHeight, shown[i]->maximumSize().height());
        shown[i]->setGeometry(QRect(x, y, widths[i - first], height));
        x += widths[i - first] + gap;
      }
    }
    y += rowHeight + gap;
    first = end;
  }
  const int used = shown.empty() ? 0 : y - gap - inner.top();
  return used + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace fp
