#include "analysis/core/LeadingInput.h"

#include "analysis/core/HelperThread.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace SgCore {

namespace {

// 128 KiB of doubles: a few of them ahead of the pass stay in the shared
// cache until it gets there.
constexpr std::size_t kBlock = std::size_t{1} << 14;
// Blocks prepared ahead of (and behind) each place the pass last asked at.
constexpr std::size_t kAhead = 8;
// Shorter inputs are prepared by the pass as it asks: a thread would cost
// more than it saves.
constexpr std::size_t kLeastLed = 16 * kBlock;

// A block's state; a new one is zero, free.
constexpr std::uint8_t kFree = 0, kTaken = 1, kReady = 2;
constexpr std::size_t kNowhere = SIZE_MAX;

// A pass waiting for a block the helper is preparing keeps its core: the
// wait is microseconds, and a pass that yields its core may not get it back
// for a whole time slice.
void Spin() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// The blocks of one run: each taken by whoever comes first, the pass's
// threads as they ask or the helper around the places they last asked at.
class Lead {
 public:
  Lead(std::size_t count, const InputPrepare& prepare)
      : count_(count),
        blocks_((count + kBlock - 1) / kBlock),
        prepare_(prepare),
        state_(std::make_unique<std::atomic<std::uint8_t>[]>(blocks_)) {
    // Where passes begin: at the front, and at the back for the windows.
    places_[0].store(0);
    places_[1].store(blocks_ ? blocks_ - 1 : kNowhere);
  }

  // From the pass's threads: returns once [begin, end) holds its input.
  void Need(std::size_t begin, std::size_t end) {
    end = std::min(end, count_);
    for (std::size_t b = begin / kBlock; b * kBlock < end; ++b) {
      AskedAt(b);
      if (!Take(b))
        while (state_[b].load(std::memory_order_acquire) != kReady) Spin();
    }
  }

  // On the helper, until Stop: prepares the free blocks nearest the places
  // last asked at.
  void Help() {
    idle_.Serve([this] { return PrepareNearest(); }, [this] { return stop_.load(); },
                [this] { return Nearest() != kNowhere; });
  }

  void Stop() {
    stop_.store(true);
    idle_.Wake();
  }

  // Once no helper runs: what the pass never asked for.
  void PrepareTheRest() {
    for (std::size_t b = 0; b < blocks_; ++b) Take(b);
  }

 private:
  // Prepares block b if nobody has taken it; false while another thread
  // prepares it.
  bool Take(std::size_t b) {
    std::uint8_t s = state_[b].load(std::memory_order_acquire);
    if (s == kReady) return true;
    if (s == kTaken || !state_[b].compare_exchange_strong(s, kTaken, std::memory_order_acq_rel))
      return state_[b].load(std::memory_order_acquire) == kReady;
    prepare_(b * kBlock, std::min(count_, (b + 1) * kBlock));
    state_[b].store(kReady, std::memory_order_release);
    return true;
  }

  // The two last places (a window asks at its front and its back in turn).
  void AskedAt(std::size_t b) {
    if (places_[0].load(std::memory_order_relaxed) == b ||
        places_[1].load(std::memory_order_relaxed) == b)
      return;
    places_[asks_.fetch_add(1) % 2].store(b, std::memory_order_relaxed);
    idle_.Wake();
  }

  // The free block nearest a place, within kAhead of it; kNowhere if none.
  // The block at the place itself is the pass's to take.
  std::size_t Nearest() const {
    for (std::size_t d = 1; d <= kAhead; ++d)
      for (const auto& place : places_) {
        const std::size_t at = place.load(std::memory_order_relaxed);
        if (at == kNowhere) continue;
        for (const std::size_t b : {at + d, at - d})
          if (b < blocks_ && state_[b].load(std::memory_order_relaxed) == kFree) return b;
      }
    return kNowhere;
  }
  bool PrepareNearest() {
    const std::size_t b = Nearest();
    if (b == kNowhere) return false;
    Take(b);
    return true;
  }

  const std::size_t count_, blocks_;
  const InputPrepare& prepare_;
  std::unique_ptr<std::atomic<std::uint8_t>[]> state_;
  std::atomic<std::size_t> places_[2];
  std::atomic<std::uint32_t> asks_{0};
  HelperIdle idle_;
  std::atomic<bool> stop_{false};
};

}  // namespace

void RunWithLeadingInput(std::size_t count, const InputPrepare& prepare, const StretchSink& outer,
                         const TellingPass& pass) {
  Lead lead(count, prepare);
  // Without a helper the pass prepares each block as it asks.
  std::optional<std::thread> helper = StartHelper(count >= kLeastLed, [&lead] { lead.Help(); });
  StretchSink sink = outer;
  sink.need = [](void* context, std::size_t begin, std::size_t end) {
    static_cast<Lead*>(context)->Need(begin, end);
  };
  sink.needContext = &lead;
  auto finish = [&] {
    lead.Stop();
    if (helper) helper->join();
    lead.PrepareTheRest();
  };
  try {
    pass(sink);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace SgCore
