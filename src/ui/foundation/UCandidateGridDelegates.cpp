/*
 * Paints the cells of a grid and turns a mouse release into a checked radio button. The base
 * delegate first fills the style option from the model; the colour step then changes nothing but
 * that option's palette, so neither the model nor the view is touched. The radio painter runs the
 * same step before it draws, so a chosen row looks alike in its radio column and its other cells.
 */
#include "ui/foundation/UCandidateGridDelegates.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace fp {

QString GridBalloonHtml(const std::pair<std::string, std::string>& TitleText) {
  if (TitleText.first.empty() && TitleText.second.empty())
    return {};
  // Both texts go in with one arg call, so a "%2" inside a title is not taken for the second
  // placeholder. Escaping shows a "<" as a character instead of starting a tag.
  return QStringLiteral("<b>%1</b><br>%2")
      .arg(QString::fromStdString(TitleText.first).toHtmlEscaped(),
           QString::fromStdString(TitleText.second).toHtmlEscaped());
}

void TCandidateCellDelegate::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
  QStyledItemDelegate::initStyleOption(Option, Index);
  // A chosen row in trouble stays red: drawn in the selection's text colour, the one row the
  // engineer looks at lost the mark its warning gives it.
  if (const QVariant foreground = Index.data(Qt::ForegroundRole);
      foreground.isValid() && (Option->state & QStyle::State_Selected) != 0)
    Option->palette.setColor(QPalette::HighlightedText, foreground.value<QColor>());
  const QVariant background = Index.data(Qt::BackgroundRole);
  if (!background.isValid() || (Option->state & QStyle::State_Selected) == 0)
    return;
  // Half the selection colour over the row's own colour.
  const QColor own = background.value<QColor>();
  const QColor selection = Option->palette.color(QPalette::Highlight);
  // An own colour of (200, 255, 200) under a selection of (0, 120, 215) gives (100, 187, 207).
  const QColor mixed((own.red() + selection.red()) / 2, (own.green() + selection.green()) / 2,
                     (own.blue() + selection.blue()) / 2);
  // Without a colour group, setColor writes to all of them, so the mix also shows in an inactive
  // window.
  Option->palette.setColor(QPalette::Highlight, mixed);
}

// ---- the radio column ----

void TRadioColumnDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QStyleOptionViewItem cell = Option;
  initStyleOption(&cell, Index);
  const QWidget* widget = Option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The cell's background and selection without its check box.
  cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  cell.text.clear();
  // The background has to come first, as the radio button is drawn on top of it.
  style->drawControl(QStyle::CE_ItemViewItem, &cell, Painter, widget);
  QStyleOptionButton radio;
  radio.state = QStyle::State_Enabled |
                (Index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
  const QSize size(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                   style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
  // A 16 x 16 indicator in a 40 x 20 cell at (0, 0) starts at (11, 1), because the integer centre
  // is (19, 9).
  radio.rect = QRect(Option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
  style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, Painter, widget);
}

bool TRadioColumnDelegate::editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                                       const QModelIndex& Index) {
  if (Event->type() == QEvent::MouseButtonRelease && (Index.flags() & Qt::ItemIsUserCheckable)) {
    // The value set is Checked and not a toggle, so a second click leaves the choice in place.
    // Nothing here unchecks another row.
    Model->setData(Index, Qt::Checked, Qt::CheckStateRole);
    return true;
  }
  return QStyledItemDelegate::editorEvent(Event, Model, Option, Index);
}

} // namespace fp
