#pragma once
// A row of groups that wraps: the widgets stand left to right in rows that each fit the width at
// their widgets' minimum widths, cut where the rows take the least height in all (so a wider
// layout is never taller); a row's room beyond the minimums goes to its widgets up to the width
// they ask for, and the widgets of a row share its height. The
// conditions of a line (capacity, evaporation, condensation, additional) thus stand in one row on
// a wide screen and in two on a laptop or in German, instead of pushing the window past the
// screen's edge.

#include <QLayout>

#include <vector>

namespace fp {

class TFlowLayout final : public QLayout {
public:
  // Spacing between the widgets and between the rows; -1: 6 pixels.
  explicit TFlowLayout(QWidget* Parent = nullptr, int Spacing = -1);
  ~TFlowLayout() override;
  TFlowLayout(const TFlowLayout&) = delete;
  TFlowLayout& operator=(const TFlowLayout&) = delete;

  void addItem(QLayoutItem* Item) override;
  int count() const override;
  QLayoutItem* itemAt(int Index) const override;
  QLayoutItem* takeAt(int Index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int Width) const override;
  // As wide as the widest widget, as tall as its rows at the width it stands at; the hint: all in
  // one row.
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& Rect) override;

private:
  int Gap() const;
  // Arranges the widgets in Rect (placing them when Place is set) and answers the height used.
  int Arrange(const QRect& Rect, bool Place) const;

  std::vector<QLayoutItem*> FItems;
  // The width it was last placed at; 0 before the first placing.
  int FPlacedWidth = 0;
};

} // namespace fp
