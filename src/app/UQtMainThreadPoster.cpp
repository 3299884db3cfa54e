/*
 * Queues each call for the receiver's thread, even when posted from that thread.
 */
#include "app/UQtMainThreadPoster.h"

#include <QMetaObject>

#include <utility>

namespace fp {

void TQtMainThreadPoster::Post(std::function<void()> Call) {
  QMetaObject::invokeMethod(FReceiver, std::move(Call), Qt::QueuedConnection);
}

} // namespace fp
