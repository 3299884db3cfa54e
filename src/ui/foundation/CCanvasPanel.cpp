/*
 * Emits painted inside the paint event, while Qt allows painting on the widget.
 */
#include "ui/foundation/CCanvasPanel.h"

namespace fp {

void TCanvasPanel::paintEvent(QPaintEvent* Event) {
  QWidget::paintEvent(Event);
  emit painted();
}

} // namespace fp
