#pragma once
// Stand-ins for xdg-open, for tests of the desktop's open action: a script
// of that name first on the PATH, or none at all, while the scope lives;
// and a script that says which process started it and then runs until the
// test releases it, as xdg-open runs while a browser it started does.

#include "platform/afx/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace opener_test {

// How long a test waits for a process it started before it gives up.
inline constexpr int kPatienceMs = 30'000;

// True once `descriptor` is readable, false when `limitMs` passed first.
inline bool ReadableWithin(int descriptor, int limitMs = kPatienceMs) {
  pollfd watched{descriptor, POLLIN, 0};
  int ready;
  do ready = poll(&watched, 1, limitMs);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// A descriptor that turns readable when process `pid` ends; -1 when there
// is no such process. (The system's header of pidfd_open declares it for
// C only.)
inline int WatchProcess(pid_t pid) { return int(syscall(SYS_pidfd_open, pid, 0)); }

// xdg-open running `script` (the lines after "#!/bin/sh"; none: no
// xdg-open) alone on the PATH.
class OpenerOnPath {
 public:
  explicit OpenerOnPath(const std::optional<std::string>& script)
      : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    if (script) {
      std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\n" << *script << "\n";
      std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
    }
    setenv("PATH", folder_.path().c_str(), 1);
  }
  ~OpenerOnPath() { setenv("PATH", saved_.c_str(), 1); }
  OpenerOnPath(const OpenerOnPath&) = delete;
  OpenerOnPath& operator=(const OpenerOnPath&) = delete;
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string saved_;
};

// What a held opener told when it started: its parent (the watcher; init
// when the watcher had gone before the opener's shell asked), its own
// process, what its standard output and error were ("/dev/null",
// "pipe:[...]") and the folder it runs in; parent -1 when it did not tell
// in time.
struct Telling {
  pid_t parent = -1;
  pid_t self = -1;
  std::string output, errors;
  std::string folder;
};

// An opener that runs `first` (shell lines; none by default), writes its
// parent's process id, its own, its standard output and error and the
// folder it runs in into one named pipe and then reads a line from
// another: it runs until Release(), then ends with `status` (3: as
// xdg-open that found no browser, the one it ran having ended with an
// error). The pipes are named, not inherited: the shell takes descriptors
// below 10 only, and the opener inherits nothing of the program. Until it
// is released the opener holds what it inherited and its script, nothing
// of its own: it tells from a subshell and waits in the open of the pipe it
// reads, which Release() opens for writing.
class HeldOpener {
 public:
  explicit HeldOpener(int status = 0, const std::string& first = {}) : hold_(meeting_ / "hold") {
    const std::string tell = meeting_ / "tell";
    if (mkfifo(tell.c_str(), 0600) != 0 || mkfifo(hold_.c_str(), 0600) != 0) std::abort();
    // Read and write: the open waits for no opener.
    tell_ = open(tell.c_str(), O_RDWR | O_CLOEXEC);
    if (tell_ < 0) std::abort();
    path_.emplace(first +
                  "\n(echo \"$PPID $$ $(command -p readlink /proc/$$/fd/1) "
                  "$(command -p readlink /proc/$$/fd/2) $(pwd -P)\" > '" +
                  tell + "')\nread line < '" + hold_ + "'\nexit " + std::to_string(status));
  }
  ~HeldOpener() {
    Release();
    close(tell_);
    if (released_ >= 0) close(released_);
  }
  HeldOpener(const HeldOpener&) = delete;
  HeldOpener& operator=(const HeldOpener&) = delete;
  const TempFolder& Folder() const { return path_->Folder(); }

  // What the running opener told (once; waits for it).
  Telling Told() {
    Telling told;
    if (!ReadableWithin(tell_)) return told;
    char line[4096] = {};
    const ssize_t got = read(tell_, line, sizeof line - 1);
    std::istringstream fields(std::string(line, got > 0 ? std::size_t(got) : 0));
    pid_t parent = -1, self = -1;
    if (fields >> parent >> self >> told.output >> told.errors >> std::ws &&
        std::getline(fields, told.folder)) {
      told.parent = parent;
      told.self = self;
    }
    return told;
  }
  // The line it waits for, there for it until this ends, whenever it
  // comes to read.
  void Release() {
    if (released_ >= 0) return;
    released_ = open(hold_.c_str(), O_RDWR | O_CLOEXEC);
    [[maybe_unused]] const ssize_t n = write(released_, "go\n", 3);
  }
  // What the opener `self` (as told) holds but its script, which its shell
  // reads from a descriptor of its own: what it inherited, while it waits.
  std::map<int, std::string> InheritedFiles(pid_t self) const;

 private:
  TempFolder meeting_;
  std::string hold_;
  int tell_ = -1, released_ = -1;
  std::optional<OpenerOnPath> path_;
};

// What process `pid`'s descriptors name ("/dev/null", and "pipe:" or
// "anon_inode:" without the number in brackets), by number.
inline std::map<int, std::string> FilesHeldBy(pid_t pid) {
  std::map<int, std::string> files;
  const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = std::filesystem::read_symlink(entry.path(), error).string();
    files[std::stoi(entry.path().filename().string())] = name.substr(0, name.find('['));
  }
  return files;
}

inline std::map<int, std::string> HeldOpener::InheritedFiles(pid_t self) const {
  std::map<int, std::string> files = FilesHeldBy(self);
  const std::string script = std::filesystem::canonical(Folder() / "xdg-open").string();
  std::erase_if(files, [&](const auto& file) { return file.second == script; });
  return files;
}

// The parent of process `pid` as /proc tells it (its adopter's once its
// parent has gone); -1 when there is no such process.
inline pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name = line.rfind(") ");  // the name may hold anything
  if (name == std::string::npos) return -1;
  std::istringstream fields(line.substr(name + 2));
  char state = 0;
  pid_t parent = -1;
  fields >> state >> parent;
  return parent;
}

// The files of an opener's watcher once it waits (its watch of the opener,
// a pidfd, is the last it opens); empty when it did not come to wait in
// time.
inline std::multiset<std::string> FilesOfWaitingWatcher(pid_t watcher) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  while (std::chrono::steady_clock::now() < limit) {
    std::multiset<std::string> held;
    for (const auto& [number, name] : FilesHeldBy(watcher)) held.insert(name);
    if (held.count("anon_inode:")) return held;
    sched_yield();  // it has a few calls to make, without waiting on anything
  }
  return {};
}

// While it lives, this process adopts the orphans of the processes it
// started, as init would: a test waits for a watcher or an opener that
// outlives the program, and reads how it ended.
class StandingInForInit {
 public:
  StandingInForInit() : made_(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) {}
  ~StandingInForInit() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
  StandingInForInit(const StandingInForInit&) = delete;
  StandingInForInit& operator=(const StandingInForInit&) = delete;
  bool Made() const { return made_; }

 private:
  bool made_;
};

// Whether `told` names the opener's watcher, for a test to wait on or
// stop: a process this one adopted standing in for init, other than the
// program this one started (`program`). An opener whose watcher had gone
// before it asked tells its adopter, this very process: to wait on that or
// stop it would wait on or stop the test itself.
inline testing::AssertionResult ToldOfItsWatcher(const Telling& told, pid_t program = -1) {
  if (told.parent <= 0) return testing::AssertionFailure() << "the opener did not tell in time";
  if (told.parent == getpid())
    return testing::AssertionFailure()
           << "the opener's parent was this test's process, standing in for init: no watcher "
              "was there";
  if (told.parent == program)
    return testing::AssertionFailure() << "the opener's parent was the program, not a watcher";
  if (ParentOf(told.parent) != getpid())
    return testing::AssertionFailure()
           << "the opener's parent " << told.parent
           << " is no process this test adopted (its parent is " << ParentOf(told.parent) << ")";
  return testing::AssertionSuccess();
}

// True once process `pid` has ended (or is no more); false when `limitMs`
// passed first.
inline bool EndsWithin(pid_t pid, int limitMs = kPatienceMs) {
  const int watched = WatchProcess(pid);
  if (watched < 0) return errno == ESRCH;
  const bool ended = ReadableWithin(watched, limitMs);
  close(watched);
  return ended;
}

}  // namespace opener_test
