#pragma once
// Carries the update checker's outcomes from its thread to the thread of a Qt object (the main
// window or a dialog), through that thread's event loop. The object outlives the checker that
// posts (the checker waits for its thread when it is destroyed); calls still queued when the
// object goes are dropped, so an outcome never reaches a closed window.

#include <QObject>

#include <functional>

#include "session/CVersionHandler.h"

namespace fp {

class TQtMainThreadPoster final : public IMainThreadPoster {
public:
  explicit TQtMainThreadPoster(QObject& Receiver) : FReceiver(&Receiver) {}
  void Post(std::function<void()> Call) override;

private:
  QObject* FReceiver;
};

} // namespace fp
