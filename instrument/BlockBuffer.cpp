/*
 * Gives each thread one byte buffer from SG's sample allocator; it is kept between calls and
 * replaced only when a request is larger than the buffer it holds.
 */
#include "instrument/BlockBuffer.h"

#include "containers/SgAllocate.h"

#include <new>

namespace linkio {

namespace {

using BlockBuffer = SG::SampleArray<BYTE>;

BlockBuffer NewBlockBuffer(std::size_t bytes) {
  void* p = SG::AllocateSampleMemory(bytes, false);
  if (!p) throw std::bad_alloc();
  return BlockBuffer(static_cast<BYTE*>(p));
}

}  // namespace

BYTE* KeptBlockBuffer(std::size_t bytes) {
  thread_local BlockBuffer kept;
  thread_local std::size_t size = 0;
  if (!kept || size < bytes) {
    kept.reset();  // the old pages go before the new ones come
    // Zeroed before allocating so that, if the allocation throws, the next call still sees an
    // empty buffer and allocates again.
    size = 0;
    kept = NewBlockBuffer(bytes);
    size = bytes;
  }
  return kept.get();
}

}  // namespace linkio
