// The real services' open action in a program with windows: an opener that
// starts and then fails is told from the event loop, after OpenDocument has
// returned; one that runs on and then succeeds holds nothing up and is
// never told. (Help's boxes for every ending: shell/frame's DialogsTest.)
#include "platform/window/WindowServices.h"
#include "platform/window/tests/OpenerWatches.h"

#include <QThread>
#include <gtest/gtest.h>

#include <chrono>

namespace opener_watch_test {
namespace {

using opener_test::HeldOpener;
using opener_test::LoopUntil;
using opener_test::OpenerOnPath;
using opener_test::OpenerWatches;

// Unless told otherwise an opener must run 5 seconds to count as having
// found a program, as the README and the manual page say: the window of
// every opener the program starts, which no test of the openers waits for.
TEST(OpenerWatch, TheWindowIsFiveSecondsUnlessSet) {
  EXPECT_EQ(WindowServices().OpenerWindow(), std::chrono::milliseconds(5000));
}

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
  real.SetOpenerWindow(std::chrono::milliseconds(opener_test::kPatienceMs));
  const qsizetype before = OpenerWatches();
  bool told = false;
  ASSERT_TRUE(real.OpenDocument(opener.Folder() / "Help_EN.html", opener.Folder().path(),
                                [&] { told = true; }));
  EXPECT_GT(opener.Told().self, 0);  // it runs, and the program is here
  EXPECT_EQ(OpenerWatches(), before + 1);
  opener.Release();
  // The watch goes once it has read the report.
  LoopUntil([&] { return OpenerWatches() == before; });
  EXPECT_EQ(OpenerWatches(), before);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace opener_watch_test
