/*
 * Answers tooltip events itself: it takes the hint text from the widget or, failing that, from the
 * grid cell under the mouse, passes it to ShowText with the pause, and leaves everything else to
 * the base filter.
 */
#include "app/UToolTipPause.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QRect>
#include <QToolTip>
#include <QWidget>

namespace fp {

namespace {

// The hint of the grid cell under Position of a grid's viewport; empty elsewhere.
QString CellHint(QWidget& Viewport, const QPoint& Position) {
  auto* view = qobject_cast<QAbstractItemView*>(Viewport.parentWidget());
  // A view has other children, such as its headers; indexAt expects viewport coordinates, so a
  // position is looked up only when the widget is the viewport itself.
  if (view == nullptr || view->viewport() != &Viewport)
    return {};
  const QModelIndex index = view->indexAt(Position);
  return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
}

} // namespace

TToolTipHidePause::TToolTipHidePause(QObject* Parent) : QObject(Parent) {
  ShowText = [](const QPoint& At, const QString& Text, QWidget* Widget, int Milliseconds) {
    QToolTip::showText(At, Text, Widget, QRect(), Milliseconds);
  };
}

bool TToolTipHidePause::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType())
    return QObject::eventFilter(Watched, Event);
  auto* widget = static_cast<QWidget*>(Watched);
  const auto* help = static_cast<QHelpEvent*>(Event);
  QString text = widget->toolTip();
  if (text.isEmpty())
    text = CellHint(*widget, help->pos());
  if (text.isEmpty() || !ShowText)
    return QObject::eventFilter(Watched, Event);
  ShowText(help->globalPos(), text, widget, HintHidePause);
  // True ends the event here; passed on, it would reach the widget, which could show the hint
  // again with its own duration.
  return true;
}

} // namespace fp
