#include "analysis/core/TrailingFinish.h"

#include "analysis/core/HelperThread.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace SgCore {

namespace {

// A megabyte of doubles: out of the pass's own core's caches by the time a
// helper reads it (a helper reading lines the pass has just written slows
// the pass), still in the shared cache, and few enough blocks that counting
// them costs the pass nothing it would notice.
constexpr std::size_t kBlock = std::size_t{1} << 17;
// Shorter results are finished in the pass: starting a thread would cost more.
constexpr std::size_t kLeastTrailed = 4 * kBlock;

// The blocks of one run, shared by the pass's threads, which count what they
// tell, and the helpers, which take the blocks in the order they filled.
class Trail {
 public:
  Trail(std::size_t count, const BlockFinish& finish)
      : count_(count),
        blocks_((count + kBlock - 1) / kBlock),
        finish_(finish),
        told_(std::make_unique<std::atomic<std::size_t>[]>(blocks_)),
        filled_(std::make_unique<std::atomic<std::uint32_t>[]>(blocks_)) {}

  // From the pass's threads: [begin, end) is final.
  void Tell(std::size_t begin, std::size_t end) {
    end = std::min(end, count_);
    for (std::size_t b = begin / kBlock; begin < end; ++b) {
      const std::size_t stop = std::min(end, (b + 1) * kBlock);
      const std::size_t n = stop - begin;
      // The add that completes a block has seen every earlier add to it, so
      // the helper that takes the block sees every sample written.
      if (told_[b].fetch_add(n, std::memory_order_acq_rel) + n == Size(b)) Filled(b);
      begin = stop;
    }
  }

  // On a helper: finishes blocks as they fill until the pass has returned
  // and none is left.
  void Help() {
    idle_.Serve([this] { return TakeOne(); }, [this] { return done_.load(); },
                [this] { return Available(); });
  }

  // Before the pass, when it has no helper: whoever fills a block finishes
  // it at once.
  void FinishInPass() { inPass_ = true; }

  // On the caller once the pass has returned: the helpers are told to stop
  // when nothing is left, and the caller takes what is left with them.
  void PassReturned() {
    done_.store(true);
    idle_.Wake();
    while (TakeOne()) {
    }
  }

  // Once the helpers have stopped: the blocks not told exactly once, sample
  // for sample, are finished now that everything is final.
  void FinishTheRest() {
    for (std::size_t b = 0; b < blocks_; ++b)
      if (told_[b].load(std::memory_order_acquire) != Size(b)) Finish(b);
  }

 private:
  std::size_t Size(std::size_t b) const { return std::min(count_, (b + 1) * kBlock) - b * kBlock; }
  void Finish(std::size_t b) const { finish_(b * kBlock, b * kBlock + Size(b)); }

  void Filled(std::size_t b) {
    if (inPass_) return Finish(b);
    const std::size_t slot = filledCount_.fetch_add(1);
    filled_[slot].store(static_cast<std::uint32_t>(b + 1), std::memory_order_release);
    idle_.Wake();
  }

  bool Available() const { return taken_.load() < filledCount_.load(); }

  bool TakeOne() {
    std::size_t slot = taken_.load(std::memory_order_relaxed);
    do {
      if (slot >= filledCount_.load()) return false;
    } while (!taken_.compare_exchange_weak(slot, slot + 1, std::memory_order_acq_rel));
    // The thread that reserved the slot writes it next.
    std::uint32_t b;
    while ((b = filled_[slot].load(std::memory_order_acquire)) == 0) std::this_thread::yield();
    Finish(b - 1);
    return true;
  }

  const std::size_t count_, blocks_;
  const BlockFinish& finish_;
  std::unique_ptr<std::atomic<std::size_t>[]> told_;
  // The filled blocks (plus one) in the order they filled.
  std::unique_ptr<std::atomic<std::uint32_t>[]> filled_;
  std::atomic<std::size_t> filledCount_{0}, taken_{0};
  HelperIdle idle_;
  std::atomic<bool> done_{false};
  bool inPass_ = false;
};

}  // namespace

void RunWithTrailingFinish(std::size_t count, const BlockFinish& finish, const TellingPass& pass) {
  Trail trail(count, finish);
  // One helper keeps up with every pass here (a second one only took memory
  // bandwidth from the pass). Nothing may leave here by an exception once it
  // has started, as it uses the trail on this stack.
  std::optional<std::thread> helper =
      StartHelper(count >= kLeastTrailed, [&trail] { trail.Help(); });
  if (!helper) trail.FinishInPass();

  auto tell = [&trail](std::size_t begin, std::size_t end) { trail.Tell(begin, end); };
  auto stop = [&] {
    trail.PassReturned();
    if (helper) helper->join();
  };
  try {
    pass(SinkOf(tell));
  } catch (...) {
    stop();
    throw;
  }
  stop();
  trail.FinishTheRest();
}

}  // namespace SgCore
