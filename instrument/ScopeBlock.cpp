/*
 * Checks a block's mark and nine-digit length against the bytes received and the caller's buffer.
 */
#include "instrument/ScopeBlock.h"

namespace linkio {

long long ScopeBlockCodeCount(const BYTE* bytes, std::size_t got, std::size_t capacity) {
  if (got < kScopeBlockAt || bytes[kScopeBlockMarkAt] != '#' || bytes[kScopeBlockMarkAt + 1] != '9')
    return -1;
  long long length = 0;
  for (std::size_t i = kScopeBlockLengthAt; i < kScopeBlockAt; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return -1;
    length = length * 10 + (bytes[i] - '0');
  }
  // A length of 000001346 gives 1000 codes, which need at least 21 + 1346 = 1367 bytes read and
  // room for 1000.
  const long long codes = length - static_cast<long long>(kScopeDescriptorBytes);
  if (codes < 0 || kScopeBlockAt + static_cast<std::size_t>(length) > got ||
      static_cast<std::size_t>(codes) > capacity)
    return -1;
  return codes;
}

}  // namespace linkio
