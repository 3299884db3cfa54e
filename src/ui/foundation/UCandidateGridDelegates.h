#pragma once
// The cell painters that every candidate grid shares: a chosen row keeps the colour that marks
// it (the green recommendation) under the selection colour, the radio buttons with which the
// engineer chooses a candidate, and the balloon a cell or header shows as its tooltip.

#include <QString>
#include <QStyledItemDelegate>

#include <string>
#include <utility>

namespace fp {

// A balloon as a tooltip: the title in bold over its text; empty when both are empty.
QString GridBalloonHtml(const std::pair<std::string, std::string>& TitleText);

// The cells of candidates: a chosen row keeps the colour of the recommendation under its
// selection colour, so that the green row stays green when it is the one chosen.
class TCandidateCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
};

// Draws the radio buttons of the column that carries the choice (its check state); a release of
// the mouse button on a checkable cell checks it.
class TRadioColumnDelegate : public TCandidateCellDelegate {
  Q_OBJECT
public:
  using TCandidateCellDelegate::TCandidateCellDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  bool editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override;
};

} // namespace fp
