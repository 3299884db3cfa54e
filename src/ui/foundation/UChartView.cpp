#include "ui/foundation/UChartView.h"

#include <QEvent>

namespace fp {

TChartView::TChartView(QWidget* Parent) : QChartView(Parent) {}

TChartView::TChartView(QChart* Chart, QWidget* Parent) : QChartView(Chart, Parent) {}

bool TChartView::viewportEvent(QEvent* Event) {
  // A graphics view takes its scene's activation from being shown and hidden; the chart repaints
  // on every change of it, and a repaint of a scene paints the window at once, ahead of what the
  // page switched to still lays out and marks for painting. Each chart shown or hidden by a switch
  // of tabs thus cost the window a paint of its own. A chart looks the same active or not (it
  // draws with its theme, not the palette), so showing and hiding leave the scene as it is; the
  // window's own activation still reaches it.
  if (Event->type() == QEvent::Show || Event->type() == QEvent::Hide)
    return QAbstractScrollArea::viewportEvent(Event);
  return QChartView::viewportEvent(Event);
}

} // namespace fp
