#include "containers/SgSplitWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <exception>
#include <thread>

namespace SG {

namespace {
constexpr unsigned kMostPieces = 4;
// Pieces start on whole cache lines of the widest element (8-byte doubles).
constexpr std::size_t kAlign = 64;

// Asked once: the C library reads a file of the kernel's each time, which
// costs more than a short pass over the samples.
unsigned Cores() {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}

// One split pass, shared with its helpers: each piece is taken by whoever
// comes first. A helper that starts late (a core woken from idle can take
// milliseconds in a virtual machine) finds nothing left and leaves without
// touching the work, so the caller never waits for a thread that has not
// begun; the pass lives as long as its last helper.
struct SharedPass {
  const std::function<void(std::size_t, std::size_t)>* work;
  std::size_t count, step, pieces;
  std::atomic<std::size_t> next{0};
  std::size_t done = 0;  // under mutex
  std::mutex mutex;
  std::condition_variable allDone;

  void TakePieces() {
    for (;;) {
      const std::size_t piece = next.fetch_add(1);
      if (piece >= pieces) return;
      const std::size_t begin = piece * step;
      (*work)(begin, std::min(count, begin + step));
      std::lock_guard lock(mutex);
      if (++done == pieces) allDone.notify_all();
    }
  }
};
}  // namespace

void SplitWork(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work,
               std::size_t leastPiece) {
  const auto most =
      std::min<std::size_t>({kMostPieces, Cores(), count / std::max<std::size_t>(leastPiece, 1)});
  if (most <= 1) {
    work(0, count);
    return;
  }
  const std::size_t step = ((count + most - 1) / most + kAlign - 1) / kAlign * kAlign;
  auto pass = std::make_shared<SharedPass>();
  pass->work = &work;
  pass->count = count;
  pass->step = step;
  pass->pieces = (count + step - 1) / step;
  for (std::size_t helper = 1; helper < pass->pieces; ++helper) {
    try {
      std::thread([pass] { pass->TakePieces(); }).detach();
    } catch (const std::exception&) {
      // No thread to be had (nor memory for one): the rest is done here.
      // Nothing may leave this loop by an exception, as helpers already
      // started use the caller's work until the pass is done.
      break;
    }
  }
  pass->TakePieces();
  std::unique_lock lock(pass->mutex);
  pass->allDone.wait(lock, [&] { return pass->done == pass->pieces; });
}

}  // namespace SG
