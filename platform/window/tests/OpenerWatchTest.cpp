// The real services' open action in a program with windows: an opener that
// starts and then fails is told from the event loop, after OpenDocument has
// returned; one that runs on and then succeeds holds nothing up and is
// never told.
#include "platform/services/tests/OpenerOnPath.h"
#include "platform/window/WindowServices.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace opener_watch_test {
namespace {

using opener_test::HeldOpener;
using opener_test::OpenerOnPath;

// Runs the event loop until `done` or a generous limit passes.
void LoopUntil(const std::function<bool()>& done) {
  const auto limit =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(opener_test::kPatienceMs);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

qsizetype Notifiers() { return qApp->findChildren<QSocketNotifier*>().size(); }

TEST(OpenerWatch, AFailureAfterTheStartIsToldFromTheEventLoop) {
  OpenerOnPath opener("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3");
  WindowServices real;
  int told = 0;
  const auto failed = [&] {
    ++told;
    EXPECT_EQ(QThread::currentThread(), qApp->thread());
  };
  ASSERT_TRUE(real.OpenDocument(opener.Folder() / "Help_EN.html", opener.Folder().path(), failed));
  EXPECT_EQ(told, 0);  // the program went on first
  LoopUntil([&] { return told > 0; });
  EXPECT_EQ(told, 1);
}

TEST(OpenerWatch, AnOpenerThatRunsOnAndSucceedsIsNeverTold) {
  HeldOpener opener;
  WindowServices real;
  const qsizetype before = Notifiers();
  bool told = false;
  ASSERT_TRUE(real.OpenDocument(opener.Folder() / "Help_EN.html", opener.Folder().path(),
                                [&] { told = true; }));
  EXPECT_FALSE(opener.Told().empty());  // it runs, and the program is here
  EXPECT_EQ(Notifiers(), before + 1);
  opener.Release();
  // The watch goes once it has read the report.
  LoopUntil([&] { return Notifiers() == before; });
  EXPECT_EQ(Notifiers(), before);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace opener_watch_test
