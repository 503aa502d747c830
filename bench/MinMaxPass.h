#pragma once
// The floor of showing a long record: one vectorised pass finding its minimum
// and maximum, as a plotting library would write it: four lanes of two
// vectors each, built for AVX2 (VEX code, so no penalty from upper vector
// state that earlier library calls left) where the processor has it, for SSE2
// otherwise.
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace bench {
namespace minmax_detail {

template <class T, int kBytes>
struct Lanes {
  typedef T V __attribute__((vector_size(kBytes)));
  static constexpr int kCount = kBytes / static_cast<int>(sizeof(T));
};

template <class T, int kBytes>
__attribute__((always_inline)) inline void Pass(const T* p, std::size_t n, T& lo, T& hi) {
  using L = Lanes<T, kBytes>;
  using V = typename L::V;
  constexpr std::size_t kLanes = L::kCount;
  V mn[2], mx[2];
  for (V* v : {mn, mx}) v[0] = v[1] = V{} + p[0];
  std::size_t i = 0;
  for (; i + 2 * kLanes <= n; i += 2 * kLanes)
    for (std::size_t k = 0; k < 2; ++k) {
      V a;
      std::memcpy(&a, p + i + k * kLanes, sizeof a);
      mn[k] = a < mn[k] ? a : mn[k];
      mx[k] = a > mx[k] ? a : mx[k];
    }
  lo = hi = p[0];
  for (int k = 0; k < 2; ++k)
    for (std::size_t l = 0; l < kLanes; ++l)
      lo = std::min(lo, mn[k][l]), hi = std::max(hi, mx[k][l]);
  for (; i < n; ++i) lo = std::min(lo, p[i]), hi = std::max(hi, p[i]);
}

template <class T>
__attribute__((target("avx2"))) void PassAvx2(const T* p, std::size_t n, T& lo, T& hi) {
  Pass<T, 32>(p, n, lo, hi);
}
template <class T>
void PassSse2(const T* p, std::size_t n, T& lo, T& hi) {
  Pass<T, 16>(p, n, lo, hi);
}

}  // namespace minmax_detail

// The smallest and largest of n > 0 values.
template <class T>
void MinMax(const T* p, std::size_t n, T& lo, T& hi) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  (avx2 ? minmax_detail::PassAvx2<T> : minmax_detail::PassSse2<T>)(p, n, lo, hi);
}

}  // namespace bench
