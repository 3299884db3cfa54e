#pragma once
// The program's hints stay on the screen for 30 seconds, long enough to read a warning text or a
// column's explanation in full, instead of the desktop's few seconds.

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace fp {

// How long a hint stays shown, in milliseconds.
inline constexpr int HintHidePause = 30000;

// Watches every widget of the application (install it on the application object): a hint asked
// for over a widget with a hint of its own, or over a cell of a grid whose model gives the cell a
// hint, is shown for HintHidePause. Other hint requests go on to the widget as before.
class TToolTipHidePause : public QObject {
  Q_OBJECT
public:
  explicit TToolTipHidePause(QObject* Parent = nullptr);

  // Shows Text at the screen position At for the widget, for Milliseconds; QToolTip by default.
  // Tests put their own.
  std::function<void(const QPoint& At, const QString& Text, QWidget* Widget, int Milliseconds)> ShowText;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace fp
