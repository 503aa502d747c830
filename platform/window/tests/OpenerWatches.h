#pragma once
// For tests of the openers the window side watches: how many watches the
// application holds (one a started opener, until its report is read), and
// the event loop run until a condition holds or a generous limit passes.

#include "platform/services/tests/OpenerOnPath.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <chrono>
#include <functional>

namespace opener_test {

inline qsizetype OpenerWatches() { return qApp->findChildren<QSocketNotifier*>().size(); }

inline void LoopUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace opener_test
