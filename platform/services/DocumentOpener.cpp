#include "platform/services/DocumentOpener.h"

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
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

pid_t WaitFor(pid_t child, int& status) {
  pid_t ended;
  do ended = waitpid(child, &status, 0);
  while (ended < 0 && errno == EINTR);
  return ended;
}

// The watcher: starts the opener, tells the program through `started`
// whether it could, then waits for it and writes its wait status into
// `report`. It runs between fork and exit, so only calls safe after a fork
// in a threaded program.
[[noreturn]] void Watch(const char* const argv[], const char* folder, Pipe& started, Pipe& report) {
  // The standard files are replaced below: the report is none of them.
  if (report.write < 3) report.write = fcntl(report.write, F_DUPFD_CLOEXEC, 3);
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
  // It may outlive the program: it keeps none of the program's files open.
  const int nothing = open("/dev/null", O_RDWR);
  if (nothing >= 0)
    for (int standardFile = 0; standardFile < 3; ++standardFile) dup2(nothing, standardFile);
  const unsigned kept = unsigned(report.write);
  if (kept > 3) close_range(3, kept - 1, 0);
  close_range(kept + 1, ~0u, 0);
  int status = 0;
  if (WaitFor(opener, status) == opener) {
    [[maybe_unused]] const ssize_t n = write(report.write, &status, sizeof status);
  }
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
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? OpenerEnd::Succeeded : OpenerEnd::Failed;
}

// The watcher runs in a grandchild that init adopts: the program reaps only
// the child between them, at once, and never waits for the opener or the
// browser.
std::optional<OpenerReport> StartOpener(const std::string& path, const std::string& folder) {
  const char* argv[] = {"xdg-open", path.c_str(), nullptr};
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
    if (watcher == 0) Watch(argv, folder.c_str(), started, report);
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
