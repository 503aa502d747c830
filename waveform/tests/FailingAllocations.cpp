/*
 * Replaces the global operator new and delete with malloc and free so that a test can make exactly
 * one chosen allocation fail. Arm(n) starts a countdown; each allocation through operator new, and
 * each sample array through the hook given to SG::SetSampleAllocationRefusal, steps it down, and
 * the one that reaches zero is refused. Disarm stops the count and removes the hook, and Fired
 * tells whether the refusal happened.
 */
#include "FailingAllocations.h"

#include "containers/SgAllocate.h"

#include <cstdlib>
#include <new>

namespace failing_allocations {

namespace {
long countdown = 0;  // 0: disarmed
bool fired = false;

bool Refuse() {
  // A countdown of 0 is never decremented, so only the call that takes it from 1 to 0 refuses:
  // after Arm(3) the first two allocations pass, the third fails, and every later one passes.
  if (countdown > 0 && --countdown == 0) {
    fired = true;
    return true;
  }
  return false;
}
}  // namespace

// Sample arrays come from calloc and malloc, not operator new; they count too.
void Arm(long n) {
  countdown = n;
  fired = false;
  SG::SetSampleAllocationRefusal(&Refuse);
}

void Disarm() {
  countdown = 0;
  SG::SetSampleAllocationRefusal(nullptr);
}

bool Fired() { return fired; }

}  // namespace failing_allocations

namespace {

void* Allocate(std::size_t size) {
  if (failing_allocations::Refuse()) throw std::bad_alloc();
  // malloc(0) may return null, so a zero-size request asks for one byte rather than throwing.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
