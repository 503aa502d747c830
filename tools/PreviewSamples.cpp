#include "tools/PreviewSamples.h"

#include "analysis/core/NonFiniteMark.h"
#include "containers/SgSplitWork.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tools {

namespace {

template <class T>
bool Finite(const T* s, size_t n) {
  SgCore::NonFiniteBits<T> marks = 0;
  for (size_t i = 0; i < n; ++i) marks |= SgCore::NonFiniteMark(s[i]);
  return !SgCore::MarksNonFinite(marks);
}

// The stores go past the caches: the graph reads the gathered samples once,
// and a cached store would first fetch every line it writes.
template <class T>
void Gather(const T* s, size_t k, T* d, size_t count) {
  size_t j = 0;
#if defined(__SSE2__)
  constexpr size_t kLanes = 16 / sizeof(T);
  for (; j < count && reinterpret_cast<uintptr_t>(d + j) % 16 != 0; ++j) d[j] = s[j * k];
  if constexpr (std::is_same_v<T, double>) {
    for (; j + kLanes <= count; j += kLanes)
      _mm_stream_pd(d + j, _mm_set_pd(s[(j + 1) * k], s[j * k]));
  } else {
    for (; j + kLanes <= count; j += kLanes)
      _mm_stream_ps(d + j, _mm_set_ps(s[(j + 3) * k], s[(j + 2) * k], s[(j + 1) * k], s[j * k]));
  }
  _mm_sfence();
#endif
  for (; j < count; ++j) d[j] = s[j * k];
}

// Blocks small enough to stay in the first-level cache between the check
// and the gather.
template <class T>
bool GatherIfFinite(const T* s, size_t n, size_t k, T* d) {
  const size_t count = n / k;
  constexpr size_t kBlock = 256;
  for (size_t j = 0; j < count; j += kBlock) {
    const size_t m = count - j < kBlock ? count - j : kBlock;
    if (!Finite(s + j * k, m * k)) return false;
    Gather(s + j * k, k, d + j, m);
  }
  return Finite(s + count * k, n - count * k);
}

// The passes over a long record in a few pieces at once (one core reads a
// fraction of what the memory gives); a piece of the gathered samples
// covers the stretch of the record they come from.
template <class T>
bool FiniteInPieces(const T* s, size_t n) {
  std::atomic<bool> finite = true;
  SG::SplitWork(n, [&](size_t begin, size_t end) {
    if (!Finite(s + begin, end - begin)) finite = false;
  });
  return finite;
}

template <class T>
void GatherInPieces(const T* s, size_t k, T* d, size_t count) {
  SG::SplitWork(
      count, [&](size_t begin, size_t end) { Gather(s + begin * k, k, d + begin, end - begin); });
}

template <class T>
bool GatherInPiecesIfFinite(const T* s, size_t n, size_t k, T* d) {
  const size_t count = n / k;
  std::atomic<bool> finite = true;
  SG::SplitWork(count, [&](size_t begin, size_t end) {
    if (!GatherIfFinite(s + begin * k, (end - begin) * k, k, d + begin)) finite = false;
  });
  return finite && Finite(s + count * k, n - count * k);
}

}  // namespace

bool AllFiniteSamples(const float* s, size_t n) { return FiniteInPieces(s, n); }
bool AllFiniteSamples(const double* s, size_t n) { return FiniteInPieces(s, n); }

void GatherEvery(const float* s, size_t k, float* d, size_t count) {
  GatherInPieces(s, k, d, count);
}
void GatherEvery(const double* s, size_t k, double* d, size_t count) {
  GatherInPieces(s, k, d, count);
}

bool GatherEveryIfFinite(const float* s, size_t n, size_t k, float* d) {
  return GatherInPiecesIfFinite(s, n, k, d);
}
bool GatherEveryIfFinite(const double* s, size_t n, size_t k, double* d) {
  return GatherInPiecesIfFinite(s, n, k, d);
}

void GatherStretch(const double* s, size_t begin, size_t end, size_t k, float* d, size_t count) {
  const size_t first = (begin + k - 1) / k;
  const size_t past = std::min(count, (end + k - 1) / k);
  // Plain stores: a fence after each stretch's streamed ones would stall
  // the pass that tells them.
  for (size_t j = first; j < past; ++j) d[j] = static_cast<float>(s[j * k]);
}

bool FiniteStretch(const double* s, size_t n) { return Finite(s, n); }

void WidenPastTheCache(const float* s, double* d, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i < n && reinterpret_cast<uintptr_t>(d + i) % 16 != 0; ++i) d[i] = s[i];
  for (; i + 4 <= n; i += 4) {
    const __m128 four = _mm_loadu_ps(s + i);
    _mm_stream_pd(d + i, _mm_cvtps_pd(four));
    _mm_stream_pd(d + i + 2, _mm_cvtps_pd(_mm_movehl_ps(four, four)));
  }
  // The streamed stores are seen by every thread before anything stored
  // after this, such as the mark that the stretch is ready.
  _mm_sfence();
#endif
  for (; i < n; ++i) d[i] = s[i];
}

}  // namespace tools
