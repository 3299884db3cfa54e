#pragma once
// A panel whose painting the owner does (the main window's menu bar).

#include <QWidget>

namespace fp {

class TCanvasPanel : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

signals:
  // After the panel's own background: paint on the panel with a QPainter on it.
  void painted();

protected:
  void paintEvent(QPaintEvent* Event) override;
};

} // namespace fp
