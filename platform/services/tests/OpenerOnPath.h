#pragma once
// Stand-ins for xdg-open, for tests of the desktop's open action: a script
// of that name first on the PATH, or none at all, while the scope lives;
// and a script that says which process started it and then runs until the
// test releases it, as xdg-open runs while a browser it started does.

#include "platform/afx/tests/TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// An opener that writes its parent's process id and the folder it runs in
// into one pipe and then reads a line from another: it runs until
// Release(). Both pipes reach it as inherited descriptors.
class HeldOpener {
 public:
  HeldOpener() {
    if (pipe2(tell_, O_CLOEXEC) != 0 || pipe2(hold_, O_CLOEXEC) != 0) std::abort();
    fcntl(tell_[1], F_SETFD, 0);  // the opener's ends only
    fcntl(hold_[0], F_SETFD, 0);
    path_.emplace("echo \"$PPID $(pwd -P)\" >&" + std::to_string(tell_[1]) + "\nread line <&" +
                  std::to_string(hold_[0]) + "\nexit 0");
  }
  ~HeldOpener() {
    Release();
    for (int end : {tell_[0], tell_[1], hold_[0], hold_[1]}) close(end);
  }
  HeldOpener(const HeldOpener&) = delete;
  HeldOpener& operator=(const HeldOpener&) = delete;
  const TempFolder& Folder() const { return path_->Folder(); }

  // What the running opener told: "<its parent's id> <its folder>"; empty
  // when it did not tell in time.
  std::string Told() {
    if (!ReadableWithin(tell_[0])) return {};
    char line[4096] = {};
    const ssize_t got = read(tell_[0], line, sizeof line - 1);
    std::string told(line, got > 0 ? std::size_t(got) : 0);
    if (!told.empty() && told.back() == '\n') told.pop_back();
    return told;
  }
  void Release() {
    if (released_) return;
    released_ = true;
    [[maybe_unused]] const ssize_t n = write(hold_[1], "go\n", 3);
  }

 private:
  int tell_[2] = {-1, -1};
  int hold_[2] = {-1, -1};
  bool released_ = false;
  std::optional<OpenerOnPath> path_;
};

}  // namespace opener_test
