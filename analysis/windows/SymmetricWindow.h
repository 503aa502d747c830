#pragma once
// The loop shared by the symmetric windows: w[0] on x[0], then one factor per
// pair (x[k], x[n-k]) for k = 1..(n-1)/2; the centre of an even n is left to
// the caller. One evaluation of the window per pair. A sink is asked for
// the input of each block of pairs before it is read (and for sample 0 and
// the centre first) and told the block as it is done (front and back
// stretch); sample 0 and the centre are the caller's to tell (TellEnds),
// after its last write to them.
#include "analysis/core/StretchSink.h"

#include <algorithm>
#include <cmath>

namespace SgCore::detail {

inline constexpr double kTwoPi = 6.283185307179586476925286766559;

// Pairs in a block: a front and a back stretch of 16 KiB each stay in the
// cache until the sink has read them. A multiple of kReseed below.
inline constexpr int kSinkPairs = 2048;

// The pairs k0..k1 are done: their two stretches to the sink.
inline void TellPairs(const StretchSink& sink, int n, int k0, int k1) {
  sink(static_cast<std::size_t>(k0), static_cast<std::size_t>(k1) + 1);
  sink(static_cast<std::size_t>(n - k1), static_cast<std::size_t>(n - k0) + 1);
}
// The pairs k0..k1 are about to be read: their input asked for.
inline void NeedPairs(const StretchSink& sink, int n, int k0, int k1) {
  sink.Need(static_cast<std::size_t>(k0), static_cast<std::size_t>(k1) + 1);
  sink.Need(static_cast<std::size_t>(n - k1), static_cast<std::size_t>(n - k0) + 1);
}

// Sample 0 and, for even n, the centre: the samples outside the pairs.
inline void TellEnds(const StretchSink& sink, int n) {
  sink(0, 1);
  if (n % 2 == 0) sink(static_cast<std::size_t>(n / 2), static_cast<std::size_t>(n / 2) + 1);
}
inline void NeedEnds(const StretchSink& sink, int n) {
  sink.Need(0, 1);
  if (n % 2 == 0) sink.Need(static_cast<std::size_t>(n / 2), static_cast<std::size_t>(n / 2) + 1);
}

template <typename Factor>
void ApplySymmetric(double* x, int n, double w0, Factor&& w, const StretchSink& sink = {}) {
  NeedEnds(sink, n);
  x[0] *= w0;
  const int last = (n - 1) / 2;
  for (int b0 = 1; b0 <= last; b0 += kSinkPairs) {
    const int b1 = std::min(last, b0 + kSinkPairs - 1);
    NeedPairs(sink, n, b0, b1);
    for (int k = b0; k <= b1; ++k) {
      const double f = w(k);
      x[k] *= f;
      x[n - k] *= f;
    }
    TellPairs(sink, n, b0, b1);
  }
}

// The same loop with w(c, s) of c = cos(k step), s = sin(k step). The pair is
// advanced by rotation and evaluated afresh every kReseed samples, which keeps
// it within a few dozen ulp (relative, also for small s) at a fraction of the
// cost of one sine a sample.
template <typename Factor>
void ApplySymmetricRotating(double* x, int n, double step, double w0, Factor&& w,
                            const StretchSink& sink = {}) {
  constexpr int kReseed = 32;
  static_assert(kSinkPairs % kReseed == 0, "a block starts where a reseed does");
  NeedEnds(sink, n);
  x[0] *= w0;
  const int last = (n - 1) / 2;
  const double cs = std::cos(step), sn = std::sin(step);
  for (int k0 = 1; k0 <= last; k0 += kReseed) {
    if ((k0 - 1) % kSinkPairs == 0) {
      if (k0 > 1) TellPairs(sink, n, k0 - kSinkPairs, k0 - 1);
      NeedPairs(sink, n, k0, std::min(last, k0 + kSinkPairs - 1));
    }
    double c = std::cos(k0 * step), s = std::sin(k0 * step);
    const int k1 = std::min(last, k0 + kReseed - 1);
    for (int k = k0; k <= k1; ++k) {
      const double f = w(c, s);
      x[k] *= f;
      x[n - k] *= f;
      const double next = c * cs - s * sn;
      s = s * cs + c * sn;
      c = next;
    }
  }
  if (last >= 1) TellPairs(sink, n, ((last - 1) / kSinkPairs) * kSinkPairs + 1, last);
}

// Three-term cosine sums written in powers of c = cos(2 pi k / n).
inline void ApplyCosinePowers(double* x, int n, double w0, double c0, double c1, double c2,
                              const StretchSink& sink) {
  ApplySymmetricRotating(
      x, n, kTwoPi / n, w0, [&](double c, double) { return c0 + c * (c1 + c * c2); }, sink);
  TellEnds(sink, n);
}

}  // namespace SgCore::detail
