// The cosine-sum windows: Hanning, Hamming, the Blackman family, the general
// cosine sum and the flat top.
#include "analysis/core/CoreErrors.h"
#include "analysis/windows/SymmetricWindow.h"
#include "analysis/windows/Windows.h"

#include <cmath>

namespace SgCore {
using detail::ApplyCosinePowers;
using detail::ApplySymmetricRotating;
using detail::kTwoPi;
using detail::TellEnds;

int GeneralCosineWindowCore(double* x, int n, const double* a, int m) {
  // The plain form only supplies an empty sink to the telling form.
  return GeneralCosineWindowCoreTelling(x, n, a, m, StretchSink{});
}

int HanningWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  ApplySymmetricRotating(
      x, n, kTwoPi / 2 / n, 0.0, [](double, double s) { return s * s; }, sink);
  x[0] = 0.0;
  TellEnds(sink, n);
  return 0;
}

int HammingWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  ApplySymmetricRotating(
      x, n, kTwoPi / n, 0.08, [](double c, double) { return 0.54 - 0.46 * c; }, sink);
  TellEnds(sink, n);
  return 0;
}

int BlackmanWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  ApplyCosinePowers(x, n, -1.3877787807814457e-17, 0.34, -0.5, 0.16, sink);
  return 0;
}

int BlackmanHarrisWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  ApplyCosinePowers(x, n, 0.004900000000000002, 0.34401, -0.49755, 0.15844, sink);
  return 0;
}

int ExactBlackmanWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  ApplyCosinePowers(x, n, 0.006878761822871851, 0.3497420464316423, -0.4965606190885641,
                    0.15369733447979364, sink);
  return 0;
}

int GeneralCosineWindowCoreTelling(double* x, int n, const double* a, int m,
                                   const StretchSink& sink) {
  // Both an empty window and an empty coefficient list return the same samples error, before a[0]
  // is read.
  if (n < 1 || m < 1) return ErrSamplesGtZero;
  // w = a0 - a1 cos(t) + a2 cos(2t) - ...; cos(jt) by the Chebyshev recurrence
  // cos((j+1)t) = 2c cos(jt) - cos((j-1)t), exact enough for a handful of terms.
  auto value = [&](double c) {
    // Trace for m = 3: after j = 1 the sum is a0 - a1 c and cur becomes 2c^2 - 1, which is
    // cos(2t). At j = 2 the term + a2 cos(2t) is added.
    double prev = 1.0, cur = c, sum = a[0], sign = -1.0;
    for (int j = 1; j < m; ++j) {
      sum += sign * a[j] * cur;
      const double next = 2.0 * c * cur - prev;
      prev = cur;
      cur = next;
      sign = -sign;
    }
    return sum;
  };
  ApplySymmetricRotating(
      x, n, kTwoPi / n, value(1.0), [&](double c, double) { return value(c); }, sink);
  // For even n, sample n/2 sits at t = pi, where cos(jt) = (-1)^j cancels each alternating sign.
  // The value there is therefore the plain sum of all coefficients.
  if (n % 2 == 0) {
    double centre = 0.0;
    for (int j = 0; j < m; ++j) centre += a[j];
    x[n / 2] *= centre;
  }
  TellEnds(sink, n);
  return 0;
}

int FlatTopWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  static constexpr double kFlatTop[] = {0.215578948, 0.41663158, 0.277263158, 0.083578947,
                                        0.006947368};
  // The flat top is the general sum with five fixed coefficients, so the n check and the sink
  // reports happen there.
  return GeneralCosineWindowCoreTelling(x, n, kFlatTop, 5, sink);
}

}  // namespace SgCore
