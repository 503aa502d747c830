#pragma once
// The desktop's open action on Linux: xdg-open, started for a document and
// watched from a process of its own. xdg-open may start and fail all the
// same (with no browser it prints "no method available" and ends with
// status 3), and it may run the browser in the foreground, ending only when
// the browser does; so the program never waits for it. A watcher that init
// adopts waits instead, for a while: how the opener ended if it ends within
// its window, or that it runs on (it found a program: whatever ends it
// later, a browser closed or crashed, is no failure to open). It writes that
// into a pipe whose reading end the program keeps: an event loop watches it
// (the window side), a program without one lets it go. The watcher ends
// with its report, or when the program has closed that end (ended): the
// opener, and the browser it started, run on without a process of the
// program. Nothing here blocks on the opener.

#include <chrono>
#include <optional>
#include <string>

namespace services {

// How long an opener must run to count as having found a program for its
// document: xdg-open that finds none ends at once.
inline constexpr std::chrono::milliseconds kOpenerWindow{5000};

// How a started opener stands, as its watcher's report tells.
enum class OpenerEnd {
  Running,    // no report yet
  Succeeded,  // ended with status 0 within the window
  Failed,     // ended with another status, or was killed by a signal, within it
  RunsOn,     // still ran when the window had passed: it found a program
  Untold,     // the watcher ended without a report (killed itself)
};

// The reading end of a started opener's report.
class OpenerReport {
 public:
  explicit OpenerReport(int descriptor) : descriptor_(descriptor) {}
  ~OpenerReport();
  OpenerReport(OpenerReport&& other) noexcept;
  OpenerReport& operator=(OpenerReport&& other) noexcept;
  OpenerReport(const OpenerReport&) = delete;
  OpenerReport& operator=(const OpenerReport&) = delete;

  // Readable once the report is there (or the watcher has gone).
  int Descriptor() const { return descriptor_; }
  // The report, without blocking: Running until it has come.
  OpenerEnd Read() const;

 private:
  int descriptor_;
};

// Starts xdg-open on `path` in `folder` (the program's own folder when
// empty) under a detached watcher that waits for it at most `window`;
// nothing when it could not be started (none on the PATH, no process to be
// had). The opener's standard files are /dev/null and it holds no other
// file of the program's, not even one the program inherited without
// close-on-exec: what the program holds ends with the program.
std::optional<OpenerReport> StartOpener(const std::string& path, const std::string& folder,
                                        std::chrono::milliseconds window);

}  // namespace services
