// The desktop's open action as the program meets it: xdg-open started
// under a watcher that tells how it ended within its window, or that it
// runs on, the program never waiting for it nor leaving anything behind.
#include "platform/services/DocumentOpener.h"
#include "platform/services/tests/OpenerOnPath.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace opener_test {
namespace {

using services::OpenerEnd;
using services::OpenerReport;
using services::StartOpener;

// A window no opener of these tests outlasts unless it is held, and that
// outlasts every wait of theirs: only the program's end ends a watch early.
constexpr std::chrono::milliseconds kLongWindow{10 * kPatienceMs};

std::optional<OpenerReport> StartIn(const TempFolder& folder,
                                    std::chrono::milliseconds window = kLongWindow) {
  return StartOpener(folder / "Help_EN.html", folder.path(), window);
}

// xdg-open with no browser to run prints its complaint and ends with
// status 3: a failure, as an opener killed by a signal is; status 0 is
// success. Each ends within its window.
TEST(DocumentOpener, TheReportTellsHowTheOpenerEnded) {
  struct Row {
    const char* name;
    const char* script;
    OpenerEnd end;
  };
  const Row rows[] = {
      {"no method available", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3",
       OpenerEnd::Failed},
      {"killed", "kill -KILL $$", OpenerEnd::Failed},
      {"opened", "exit 0", OpenerEnd::Succeeded},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenerOnPath opener(row.script);
    const std::optional<OpenerReport> report = StartIn(opener.Folder());
    ASSERT_TRUE(report);
    ASSERT_TRUE(ReadableWithin(report->Descriptor()));
    EXPECT_EQ(report->Read(), row.end);
  }
  OpenerOnPath none(std::nullopt);
  EXPECT_FALSE(StartIn(none.Folder()));
}

// An opener that runs on (a browser in the foreground) holds nothing up:
// the start returns while it runs in the folder given, with none of the
// program's output (/dev/null instead), there is nothing to report yet,
// and the report comes when it ends within its window.
TEST(DocumentOpener, AnOpenerThatRunsOnHoldsNothingUp) {
  HeldOpener opener;
  const std::optional<OpenerReport> report = StartIn(opener.Folder());
  ASSERT_TRUE(report);
  const Telling told = opener.Told();
  ASSERT_GT(told.self, 0);
  EXPECT_EQ(told.folder, std::filesystem::canonical(opener.Folder().path()).string());
  EXPECT_EQ(told.output, "/dev/null");
  EXPECT_EQ(told.errors, "/dev/null");
  EXPECT_EQ(report->Read(), OpenerEnd::Running);
  opener.Release();
  ASSERT_TRUE(ReadableWithin(report->Descriptor()));
  EXPECT_EQ(report->Read(), OpenerEnd::Succeeded);
}

// An opener still running when its window has passed has found a program:
// so says the report, and the watcher ends with it, leaving the opener to
// run on; how the opener ends afterwards is nobody's to tell.
TEST(DocumentOpener, AnOpenerRunningPastItsWindowRunsOn) {
  HeldOpener opener(3);
  const std::optional<OpenerReport> report = StartIn(opener.Folder(), std::chrono::milliseconds(0));
  ASSERT_TRUE(report);
  const Telling told = opener.Told();
  ASSERT_GT(told.self, 0);
  ASSERT_TRUE(ReadableWithin(report->Descriptor()));
  EXPECT_EQ(report->Read(), OpenerEnd::RunsOn);
  // The watcher has gone: the report's pipe has no writer left.
  ASSERT_TRUE(ReadableWithin(report->Descriptor()));
  EXPECT_EQ(report->Read(), OpenerEnd::Untold);
  EXPECT_FALSE(EndsWithin(told.self, 0));  // the opener runs on
  opener.Release();
  EXPECT_TRUE(EndsWithin(told.self));
}

// The program may end while its opener runs on. The process between the
// program and the watcher is reaped before the start returns; the watcher,
// adopted by init (here by the test, standing in for it), holds only /dev/null,
// the report and its watch of the opener, and when the program closes the
// report it ends at once with status 0, not killed by SIGPIPE, while the
// opener runs on.
TEST(DocumentOpener, TheWatcherEndsWithTheProgram) {
  const StandingInForInit adopting;
  ASSERT_TRUE(adopting.Made());
  HeldOpener opener;
  std::optional<OpenerReport> report = StartIn(opener.Folder());
  ASSERT_TRUE(report);
  const Telling told = opener.Told();
  ASSERT_TRUE(ToldOfItsWatcher(told));
  const pid_t watcher = told.parent;
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), 0);  // the watcher runs on, alone
  EXPECT_EQ(
      FilesOfWaitingWatcher(watcher),
      (std::multiset<std::string>{"/dev/null", "/dev/null", "/dev/null", "anon_inode:", "pipe:"}));
  report.reset();  // the program ends
  ASSERT_TRUE(EndsWithin(watcher));
  ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by " << strsignal(WTERMSIG(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(EndsWithin(told.self, 0));  // the opener runs on
  opener.Release();
  ASSERT_TRUE(EndsWithin(told.self));
  ASSERT_EQ(waitpid(told.self, &status, 0), told.self);  // adopted here too
}

}  // namespace
}  // namespace opener_test
