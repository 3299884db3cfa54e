#pragma once
// The frame behind which a selection screen keeps its operating-conditions inputs: a widget that
// fulfils the contract every conditions frame promises (IOperatingConditionsFrame) and tells the
// screen when the engineer changed a condition that passed the frame's checks. Only the
// subcritical and the transcritical frame are ever made.

#include <QWidget>

#include "ui/line/UOperatingConditionsContract.h"

namespace fp {

class TFrameOperatingConditionsBase : public QWidget, public IOperatingConditionsFrame {
  Q_OBJECT
public:
  explicit TFrameOperatingConditionsBase(QWidget* Parent = nullptr) : QWidget(Parent) {}

signals:
  // An input change passed the frame's checks: the screen reads the conditions back and
  // recalculates.
  void opCondChanged();
};

} // namespace fp
