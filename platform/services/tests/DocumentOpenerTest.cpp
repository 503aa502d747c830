// The desktop's open action as the program meets it: xdg-open started
// under a watcher that tells how it ended within its window, or that it
// runs on, the program never waiting for it nor leaving anything behind.
#include "platform/services/DocumentOpener.h"
#include "platform/services/tests/OpenerOnPath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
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

// Files this process holds without close-on-exec while it lives, as a
// program holds those its parent gave it: a plain file (a shell's
// `7>file`) and a pipe's end at a high number (a launcher's, waiting for it
// to close).
class FilesWithoutCloseOnExec {
 public:
  FilesWithoutCloseOnExec() {
    plain_ = open((folder_ / "plain").c_str(), O_WRONLY | O_CREAT, 0600);
    int ends[2];
    if (plain_ < 0 || pipe2(ends, O_CLOEXEC) != 0) std::abort();
    reading_ = ends[0];
    writing_ = dup2(ends[1], 251);  // without close-on-exec
    close(ends[1]);
  }
  ~FilesWithoutCloseOnExec() {
    close(plain_);
    close(reading_);
    close(writing_);
  }
  FilesWithoutCloseOnExec(const FilesWithoutCloseOnExec&) = delete;
  FilesWithoutCloseOnExec& operator=(const FilesWithoutCloseOnExec&) = delete;
  bool Made() const { return writing_ == 251; }

 private:
  TempFolder folder_;
  int plain_ = -1, reading_ = -1, writing_ = -1;
};

// All an opener may hold of the program's: its standard files, on /dev/null.
const std::map<int, std::string> kOnlyNothing = {
    {0, "/dev/null"}, {1, "/dev/null"}, {2, "/dev/null"}};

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
// program's output (/dev/null instead) nor any other file the program
// holds without close-on-exec, there is nothing to report yet, and the
// report comes when it ends within its window.
TEST(DocumentOpener, AnOpenerThatRunsOnHoldsNothingUp) {
  const FilesWithoutCloseOnExec inherited;
  ASSERT_TRUE(inherited.Made());
  HeldOpener opener;
  const std::optional<OpenerReport> report = StartIn(opener.Folder());
  ASSERT_TRUE(report);
  const Telling told = opener.Told();
  ASSERT_GT(told.self, 0);
  EXPECT_EQ(told.folder, std::filesystem::canonical(opener.Folder().path()).string());
  EXPECT_EQ(told.output, "/dev/null");
  EXPECT_EQ(told.errors, "/dev/null");
  EXPECT_EQ(opener.InheritedFiles(told.self), kOnlyNothing);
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
// the report and its watch of the opener, none of the files the program
// holds without close-on-exec, and when the program closes the report it
// ends at once with status 0, not killed by SIGPIPE, while the opener runs
// on.
TEST(DocumentOpener, TheWatcherEndsWithTheProgram) {
  const StandingInForInit adopting;
  ASSERT_TRUE(adopting.Made());
  const FilesWithoutCloseOnExec inherited;
  ASSERT_TRUE(inherited.Made());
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

// Makes close_range fail with ENOSYS in this process and those it starts,
// as a kernel before 5.9 has it; false when it could not.
bool WithoutCloseRange() {
  sock_filter rules[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_close_range, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog filter{static_cast<unsigned short>(std::size(rules)), rules};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0 &&
         close_range(~0u, ~0u, 0) != 0 && errno == ENOSYS;
}

// Starts a held opener where close_range fails, as on a kernel before
// 5.9, and says on stderr what went wrong: the status of a process of its
// own.
int StartWithoutCloseRange() {
  if (!WithoutCloseRange()) {
    std::fputs("close_range could not be taken away\n", stderr);
    return 2;
  }
  HeldOpener opener;
  const std::optional<OpenerReport> report = StartIn(opener.Folder());
  const Telling told = opener.Told();
  const std::map<int, std::string> files =
      report && told.self > 0 ? opener.InheritedFiles(told.self) : std::map<int, std::string>{};
  opener.Release();
  if (!report || !EndsWithin(told.self)) {
    std::fputs("the opener did not start and end\n", stderr);
    return 3;
  }
  if (files == kOnlyNothing) return 0;
  for (const auto& [number, name] : files) std::fprintf(stderr, "%d %s\n", number, name.c_str());
  return 1;
}

// On a kernel without close_range the opener inherits none of the
// program's files all the same.
TEST(DocumentOpener, WithoutCloseRangeTheOpenerInheritsNothingEither) {
  const FilesWithoutCloseOnExec inherited;
  ASSERT_TRUE(inherited.Made());
  EXPECT_EXIT(std::_Exit(StartWithoutCloseRange()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace opener_test
