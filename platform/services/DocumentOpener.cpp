#include "platform/services/DocumentOpener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace services {

namespace {

// A pipe whose ends the program holds close on exec, so that only the
// processes forked here hold them, and the opener none once it runs.
struct Pipe {
  int read = -1, write = -1;
  explicit Pipe(int flags) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | flags) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Made() const { return read >= 0; }
  static void Close(int& end) {
    if (end >= 0) close(end);
    end = -1;
  }
};

pid_t WaitFor(pid_t child, int& status, int options = 0) {
  pid_t ended;
  do ended = waitpid(child, &status, options);
  while (ended < 0 && errno == EINTR);
  return ended;
}

// The report of an opener still running when its window passed; no wait
// status is negative.
constexpr int kRunsOn = -1;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// Waits until the opener has ended (`ended` readable: its pidfd), the
// program has closed its end of the report (the pipe's writing end then
// polls POLLERR) or the window has passed. True when the program is gone.
bool WaitWithin(int ended, int reportEnd, long long windowMs) {
  const long long deadline = NowMs() + windowMs;
  for (;;) {
    pollfd watched[2] = {{reportEnd, 0, 0}, {ended, POLLIN, 0}};
    const long long left = deadline - NowMs();
    const int ready = poll(watched, ended >= 0 ? 2 : 1, int(std::clamp(left, 0LL, 1LL << 30)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0 && (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL))) return true;
    if (ready != 0 || left <= 0) return false;
  }
}

// Closes descriptors `first` to `last`; one by one up to `openMax` (the
// program's limit, read before the fork) on a kernel without close_range.
void CloseRange(unsigned first, unsigned last, long openMax) {
  if (first > last) return;
  if (close_range(first, last, 0) == 0 || errno != ENOSYS) return;
  for (long end = first; end <= long(last) && end < openMax; ++end) close(int(end));
}

// Closes every descriptor from 3 on but `one` and `other`.
void CloseAllBut(int one, int other, long openMax) {
  unsigned from = 3;
  for (const int kept : {std::min(one, other), std::max(one, other)}) {
    if (kept < int(from)) continue;
    CloseRange(from, unsigned(kept) - 1, openMax);
    from = unsigned(kept) + 1;
  }
  CloseRange(from, ~0u, openMax);
}

// A descriptor moved above the standard files (a program started with one
// of them closed may have got a pipe's end there), close on exec.
int AboveStandardFiles(int end) {
  return end >= 0 && end < 3 ? fcntl(end, F_DUPFD_CLOEXEC, 3) : end;
}

// The watcher: starts the opener, tells the program through `started`
// whether it could, then waits for it at most `windowMs` and writes into
// `report` its wait status, or kRunsOn when it still runs; it ends sooner
// when the program does. It runs between fork and exit, so only calls safe
// after a fork in a threaded program.
[[noreturn]] void Watch(const char* const argv[], const char* folder, long long windowMs,
                        long openMax, Pipe& started, Pipe& report) {
  report.write = AboveStandardFiles(report.write);
  started.write = AboveStandardFiles(started.write);
  // Before the opener is forked, the watcher lets go of every file of the
  // program's but the two pipes' ends: its standard files (/dev/null
  // instead) and whatever it inherited without close-on-exec. The opener,
  // and the browser it starts, may run for hours: holding the program's
  // output or a pipe its launcher waits on, they would keep them open long
  // after the program ended.
  const int nothing = open("/dev/null", O_RDWR);
  for (int standardFile = 0; standardFile < 3; ++standardFile) {
    if (nothing >= 0)
      dup2(nothing, standardFile);
    else
      close(standardFile);  // none is better than the program's
  }
  // The opener keeps `started` until its exec closes it, to tell of an exec
  // that failed; the report's end goes with the exec too.
  CloseAllBut(started.write, report.write, openMax);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &standard, nullptr);  // a program that ignores it would lose the status
  const pid_t opener = fork();
  if (opener == 0) {
    if (*folder && chdir(folder) != 0) _exit(127);
    execvp(argv[0], const_cast<char* const*>(argv));
    const char failed = 1;  // the opener could not be started
    [[maybe_unused]] const ssize_t n = write(started.write, &failed, 1);
    _exit(127);
  }
  if (opener < 0) {
    const char failed = 1;
    [[maybe_unused]] const ssize_t n = write(started.write, &failed, 1);
    _exit(1);
  }
  // The program's read of `started` ends when the opener's exec closes it.
  close(started.write);
  // The program may be gone when the opener ends: a write into the closed
  // pipe then fails instead of killing the watcher.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  // Without a pidfd (a kernel before 5.3) the opener's end is seen only
  // once the window has passed.
  const int ended = int(syscall(SYS_pidfd_open, opener, 0));
  if (WaitWithin(ended, report.write, windowMs)) _exit(0);  // the opener is left to init
  int status = 0;
  if (WaitFor(opener, status, WNOHANG) != opener) status = kRunsOn;
  [[maybe_unused]] const ssize_t n = write(report.write, &status, sizeof status);
  _exit(0);
}

}  // namespace

OpenerReport::~OpenerReport() {
  if (descriptor_ >= 0) close(descriptor_);
}

OpenerReport::OpenerReport(OpenerReport&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenerReport& OpenerReport::operator=(OpenerReport&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

OpenerEnd OpenerReport::Read() const {
  int status = 0;
  ssize_t got;
  do got = read(descriptor_, &status, sizeof status);
  while (got < 0 && errno == EINTR);
  if (got < 0) return errno == EAGAIN ? OpenerEnd::Running : OpenerEnd::Untold;
  if (got != sizeof status) return OpenerEnd::Untold;  // written whole, or not at all
  if (status == kRunsOn) return OpenerEnd::RunsOn;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? OpenerEnd::Succeeded : OpenerEnd::Failed;
}

// The watcher runs in a grandchild that init adopts: the program reaps only
// the child between them, at once, and never waits for the watcher, the
// opener or the browser.
std::optional<OpenerReport> StartOpener(const std::string& path, const std::string& folder,
                                        std::chrono::milliseconds window) {
  const char* argv[] = {"xdg-open", path.c_str(), nullptr};
  // Read before the fork: sysconf is no call to make after it.
  const long openMax = std::max(sysconf(_SC_OPEN_MAX), 1024L);
  Pipe started(0);
  Pipe report(O_NONBLOCK);
  if (!started.Made() || !report.Made()) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(started.read);
    close(report.read);
    setsid();
    const pid_t watcher = fork();
    if (watcher == 0) Watch(argv, folder.c_str(), window.count(), openMax, started, report);
    _exit(watcher < 0 ? 1 : 0);
  }
  Pipe::Close(started.write);
  Pipe::Close(report.write);
  int status = 0;
  if (WaitFor(child, status) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  char failed = 0;
  ssize_t got;
  do got = read(started.read, &failed, 1);
  while (got < 0 && errno == EINTR);
  if (got != 0) return std::nullopt;  // the exec closed the pipe unwritten
  return OpenerReport(std::exchange(report.read, -1));
}

}  // namespace services
