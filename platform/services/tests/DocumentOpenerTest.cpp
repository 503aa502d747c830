// The desktop's open action as the program meets it: xdg-open started
// under a watcher that tells how it ended, the program never waiting for it
// nor leaving anything behind.
#include "platform/services/DocumentOpener.h"
#include "platform/services/tests/OpenerOnPath.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace opener_test {
namespace {

using services::OpenerEnd;
using services::OpenerReport;
using services::StartOpener;

std::optional<OpenerReport> StartIn(const TempFolder& folder) {
  return StartOpener(folder / "Help_EN.html", folder.path());
}

// xdg-open with no browser to run prints its complaint and ends with
// status 3: a failure, as an opener killed by a signal is; status 0 is
// success.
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
// the start returns while it runs in the folder given, there is nothing to
// report yet, and the report comes when it ends.
TEST(DocumentOpener, AnOpenerThatRunsOnHoldsNothingUp) {
  HeldOpener opener;
  const std::optional<OpenerReport> report = StartIn(opener.Folder());
  ASSERT_TRUE(report);
  const std::string told = opener.Told();
  ASSERT_NE(told.find(' '), std::string::npos) << told;
  EXPECT_EQ(told.substr(told.find(' ') + 1),
            std::filesystem::canonical(opener.Folder().path()).string());
  EXPECT_EQ(report->Read(), OpenerEnd::Running);
  opener.Release();
  ASSERT_TRUE(ReadableWithin(report->Descriptor()));
  EXPECT_EQ(report->Read(), OpenerEnd::Succeeded);
}

// The program may end while its opener runs on. The process between the
// program and the watcher is reaped before the start returns; the watcher,
// adopted by init (here by the test, standing in for it), finds the report's
// pipe closed when the opener ends and ends with status 0, not killed by
// SIGPIPE.
TEST(DocumentOpener, AWatcherOutlivingTheProgramEndsQuietly) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  struct NoLongerReaper {
    ~NoLongerReaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
  } restore;
  HeldOpener opener;
  std::optional<OpenerReport> report = StartIn(opener.Folder());
  ASSERT_TRUE(report);
  const std::string told = opener.Told();
  ASSERT_FALSE(told.empty());
  const pid_t watcher = std::stoi(told);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), 0);  // the watcher runs on, alone
  report.reset();                               // the program ends
  const int watched = WatchProcess(watcher);
  ASSERT_GE(watched, 0) << std::strerror(errno);
  opener.Release();
  const bool ended = ReadableWithin(watched);
  close(watched);
  ASSERT_TRUE(ended);
  ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by " << strsignal(WTERMSIG(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace opener_test
