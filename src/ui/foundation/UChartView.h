#pragma once
// The chart view of every screen: a diagram on a page is painted with the rest of the page when
// the page is switched to, not on its own ahead of it.

#include <QChartView>

namespace fp {

class TChartView : public QChartView {
public:
  explicit TChartView(QWidget* Parent = nullptr);
  explicit TChartView(QChart* Chart, QWidget* Parent = nullptr);

protected:
  bool viewportEvent(QEvent* Event) override;
};

} // namespace fp
