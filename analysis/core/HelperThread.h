#pragma once
// The helper thread of a long pass: when it is started, and how it waits for
// work. Between pieces of work it yields its core rather than sleep: waking
// a sleeping thread is a system call on the pass's thread (several
// microseconds a time in a virtual machine), paid for every block. Only a
// pass that gives it nothing for a while lets it sleep, until the pass says
// there is more.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

namespace SgCore {

// body() on a thread of its own when wanted and the machine has a core
// besides the pass's; none otherwise, nor when no thread (or no memory for
// one) can be had: the pass's threads then do the helper's work themselves.
template <class Body>
std::optional<std::thread> StartHelper(bool wanted, Body&& body) {
  static const bool spareCore = std::thread::hardware_concurrency() > 1;
  std::optional<std::thread> helper;
  if (!wanted || !spareCore) return helper;
  try {
    helper.emplace(std::forward<Body>(body));
  } catch (const std::exception&) {
  }
  return helper;
}

class HelperIdle {
 public:
  // On the helper: work() until stopped(), and once more after, until it
  // finds nothing; available() says whether work() would find something.
  template <class Work, class Stopped, class Available>
  void Serve(Work&& work, Stopped&& stopped, Available&& available) {
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
      if (work()) {
        idleSince = std::chrono::steady_clock::now();
        continue;
      }
      if (stopped()) {
        if (work()) continue;
        return;
      }
      if (std::chrono::steady_clock::now() - idleSince < kYieldFor) {
        std::this_thread::yield();
        continue;
      }
      // Counted as a sleeper before the last look, so that work made
      // available after it wakes this thread (the look and the count are in
      // one order with the pass's Wake).
      const std::uint32_t seen = events_.load();
      sleepers_.fetch_add(1);
      if (!available() && !stopped()) events_.wait(seen);
      sleepers_.fetch_sub(1);
      idleSince = std::chrono::steady_clock::now();
    }
  }

  // On the pass: there is more work, or the helper is to stop (after
  // whatever stopped() reads was set).
  void Wake() {
    events_.fetch_add(1);
    if (sleepers_.load() > 0) events_.notify_all();
  }

 private:
  // Far longer than a pass takes to make a block of work.
  static constexpr std::chrono::milliseconds kYieldFor{5};
  std::atomic<std::uint32_t> events_{0}, sleepers_{0};
};

}  // namespace SgCore
