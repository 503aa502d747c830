#include "containers/SgAllocate.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

namespace SG {
namespace {
// Below a few huge pages the advice buys nothing (numpy's threshold).
constexpr std::size_t kFrom = std::size_t(4) << 20, kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Before every block: malloc's pointer, and for a large block its whole
// huge pages (0 for a small one).
struct Header {
  void* raw;
  std::size_t whole;
};
static_assert(sizeof(Header) == 16);

Header& HeaderOf(void* p) { return static_cast<Header*>(p)[-1]; }

// Large blocks released lately, kept for the next large allocation: a block
// the system hands out fresh costs a fault and a cleared page for every page
// of it, which on a long record takes longer than the work the block is for.
// Whatever releases a block of samples feeds it: a closed window's record
// and history, the states an edit after an undo drops, the clipboard a cut
// replaces, the display of another length, a dialog's work copy; the next
// edit, dialog or waveform of about that size then finds it mapped. Blocks
// of up to the size of a double work copy of a 20,971,520-sample waveform
// (160 MiB) are kept, 256 MiB in all: room for a waveform's whole-length
// result and a dialog's work copy, or several smaller blocks. Past that
// the oldest kept block goes back to the system to make room, so the kept
// blocks follow the sizes in use. Blocks larger still go back to the
// system at once.
class KeptBlocks {
 public:
  static constexpr std::size_t kLargestKept = std::size_t(160) << 20;
  static constexpr std::size_t kMostKept = std::size_t(256) << 20;

  // A kept block of at least `whole` bytes and at most twice that (a much
  // larger one is left for the request it fits), the closest; or nullptr.
  void* Take(std::size_t whole) {
    std::lock_guard lock(mutex_);
    Slot* best = nullptr;
    for (Slot& s : slots_)
      if (s.p && s.whole >= whole && s.whole / 2 <= whole && (!best || s.whole < best->whole))
        best = &s;
    return best ? Unkeep(*best) : nullptr;
  }

  // Whether p (of `whole` bytes) is kept; false when it must be freed. The
  // oldest kept blocks are freed while there is no room for it.
  bool Keep(void* p, std::size_t whole) {
    if (whole > kLargestKept) return false;
    std::lock_guard lock(mutex_);
    Slot* free = nullptr;
    while (kept_ + whole > kMostKept || !(free = FreeSlot())) FreeOldest();
    *free = {p, whole, ++age_};
    kept_ += whole;
    // Under AddressSanitizer a use after release still shows.
    ASAN_POISON_MEMORY_REGION(p, whole);
    return true;
  }

  std::size_t Bytes() {
    std::lock_guard lock(mutex_);
    return kept_;
  }

  void FreeLargerThan(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    for (Slot& s : slots_)
      if (s.p && s.whole > bytes) Free(s);
  }

 private:
  struct Slot {
    void* p = nullptr;
    std::size_t whole = 0;
    std::uint64_t age = 0;  // when it was kept: larger is later
  };

  Slot* FreeSlot() {
    for (Slot& s : slots_)
      if (!s.p) return &s;
    return nullptr;
  }
  // Called only while a block is kept (kept_ above 0 or no free slot).
  void FreeOldest();
  // The block of a slot let out of the store (the slot emptied).
  void* Unkeep(Slot& s);
  void Free(Slot& s);

  std::mutex mutex_;
  std::array<Slot, 16> slots_{};
  std::size_t kept_ = 0;
  std::uint64_t age_ = 0;
};

// Trivially destroyed, so that arrays released while the program's statics
// go can still reach it; what it keeps goes with the process.
constinit KeptBlocks g_kept;
static_assert(std::is_trivially_destructible_v<KeptBlocks>);

void KeptBlocks::FreeOldest() {
  Slot* oldest = nullptr;
  for (Slot& s : slots_)
    if (s.p && (!oldest || s.age < oldest->age)) oldest = &s;
  Free(*oldest);
}

void* KeptBlocks::Unkeep(Slot& s) {
  kept_ -= s.whole;
  ASAN_UNPOISON_MEMORY_REGION(s.p, s.whole);
  return std::exchange(s.p, nullptr);
}

void KeptBlocks::Free(Slot& s) { std::free(HeaderOf(Unkeep(s)).raw); }

// Installed by a test before the threads it starts allocate.
constinit std::atomic<SampleAllocationRefusal> g_refusal{nullptr};

}  // namespace

void SetSampleAllocationRefusal(SampleAllocationRefusal refuse) noexcept {
  g_refusal.store(refuse, std::memory_order_relaxed);
}

bool SampleAllocationRefused() {
  const SampleAllocationRefusal refuse = g_refusal.load(std::memory_order_relaxed);
  return refuse && refuse();
}

void* AllocateSampleMemory(std::size_t bytes, bool zeroed) {
  // The header holds malloc's pointer; a large block starts on the first
  // huge-page boundary after it and ends on one within the allocation.
  const bool large = bytes >= kFrom;
  if (bytes > SIZE_MAX - 2 * kHugePage) return nullptr;
  const std::size_t whole = large ? (bytes + kHugePage - 1) & ~(kHugePage - 1) : bytes;
  if (large)
    if (void* p = g_kept.Take(whole)) {
      if (zeroed) std::memset(p, 0, bytes);
      return p;
    }
  const std::size_t total = whole + sizeof(Header) + (large ? kHugePage : 0);
  void* raw = zeroed ? std::calloc(1, total) : std::malloc(total);
  if (!raw) return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
  const std::uintptr_t start = large ? (at + kHugePage - 1) & ~(kHugePage - 1) : at;
  void* p = reinterpret_cast<void*>(start);
  HeaderOf(p) = {raw, large ? whole : 0};
  if (large) AdviseHugePages(p, whole);
  return p;
}

void ReleaseSampleMemory(void* p) noexcept {
  if (!p) return;
  const Header header = HeaderOf(p);
  if (header.whole && g_kept.Keep(p, header.whole)) return;
  std::free(header.raw);
}

std::size_t KeptSampleBytes() noexcept { return g_kept.Bytes(); }

void ReleaseKeptSampleMemory(std::size_t bytes) noexcept { g_kept.FreeLargerThan(bytes); }

void AdviseHugePages(void* p, std::size_t bytes) {
  if (bytes < kFrom) return;
  const auto start = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
  // Advice only: where the system has no huge pages the call fails harmlessly.
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace SG
