// The windows that are not cosine sums: triangle, Kaiser, cosine taper,
// exponential and force.
#include "analysis/core/CoreErrors.h"
#include "analysis/windows/SymmetricWindow.h"
#include "analysis/windows/Windows.h"

#include <algorithm>
#include <cmath>

namespace SgCore {
using detail::ApplySymmetric;
using detail::TellEnds;

int KaiserWindowCore(double* x, int n, double beta) {
  return KaiserWindowCoreTelling(x, n, beta, StretchSink{});
}
int ExponentialWindowCore(double* x, int n, double finalValue) {
  return ExponentialWindowCoreTelling(x, n, finalValue, StretchSink{});
}
int ForceWindowCore(double* x, int n, double duty) {
  return ForceWindowCoreTelling(x, n, duty, StretchSink{});
}

int TriangleWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  if (n > 1) {
    const double h = n / 2;
    ApplySymmetric(
        x, n, 0.0, [&](int k) { return k / h; }, sink);
  } else {
    detail::NeedEnds(sink, n);  // the one sample, written below
  }
  x[0] = 0.0;
  TellEnds(sink, n);
  return 0;
}

double BesselI0(double x) {
  // Power series sum of ((x/2)^j / j!)^2, stopped when a term no longer
  // changes the sum relatively: an absolute test ends early for large x.
  const double q = x * x / 4.0;
  double sum = 1.0, term = 1.0;
  for (int j = 1; j < 5000; ++j) {
    term *= q / (double(j) * j);
    sum += term;
    if (term <= sum * 1e-17) break;
  }
  return sum;
}

namespace {
// ln I0(x) for large x, where I0 itself overflows (x above about 700).
double LogBesselI0Large(double x) {
  const double r = 1.0 / (8.0 * x);
  const double series = 1.0 + r * (1.0 + r * (4.5 + r * (37.5 + r * 459.375)));
  return x - 0.5 * std::log(2.0 * M_PI * x) + std::log(series);
}
}  // namespace

int KaiserWindowCoreTelling(double* x, int n, double beta, const StretchSink& sink) {
  if (n <= 0) return ErrSamplesGtZero;
  const double i0Beta = BesselI0(beta);
  const double step = 2.0 / n;
  auto arg = [&](int k) {
    const double t = 1.0 - k * step;
    return beta * std::sqrt(std::max(0.0, 1.0 - t * t));
  };
  if (std::isfinite(i0Beta)) {
    const double scale = 1.0 / i0Beta;
    ApplySymmetric(
        x, n, scale, [&](int k) { return BesselI0(arg(k)) * scale; }, sink);
  } else {
    const double logBeta = LogBesselI0Large(std::fabs(beta));
    auto w = [&](double a) {
      const double i0 = BesselI0(a);
      return std::isfinite(i0) ? std::exp(std::log(i0) - logBeta)
                               : std::exp(LogBesselI0Large(a) - logBeta);
    };
    ApplySymmetric(
        x, n, std::exp(-logBeta), [&](int k) { return w(std::fabs(arg(k))); }, sink);
  }
  TellEnds(sink, n);
  return 0;
}

// The windows below finish their samples in no useful order: they ask for
// their whole input first, and the sink is told all of it at the end.
int CosineTaperWindowCoreTelling(double* x, int n, const StretchSink& sink) {
  // An empty array is an error like for every other window.
  if (n <= 0) return ErrSamplesGtZero;
  sink.Need(0, static_cast<std::size_t>(n));
  const int m = n / 10;
  if (m < 1) {
    TellAll(sink, static_cast<std::size_t>(n));
    return 0;
  }
  x[0] = 0.0;
  x[n - 1] = 0.0;
  for (int k = 1; k < m; ++k) {
    const double s = std::sin(M_PI * k / (2.0 * m));
    x[k] *= s * s;
    x[n - 1 - k] *= s * s;
  }
  TellAll(sink, static_cast<std::size_t>(n));
  return 0;
}

int ExponentialWindowCoreTelling(double* x, int n, double finalValue, const StretchSink& sink) {
  if (n < 2) return ErrSamplesGeTwo;
  if (!(finalValue > 0.0)) return ErrFinalValue;
  sink.Need(0, static_cast<std::size_t>(n));
  const double s = std::log(finalValue) / (n - 1);
  // Sample 0 keeps its value: 0 * s is NaN for an infinite final value.
  for (int k = 1; k < n; ++k) x[k] *= std::exp(k * s);
  TellAll(sink, static_cast<std::size_t>(n));
  return 0;
}

int ForceWindowCoreTelling(double* x, int n, double duty, const StretchSink& sink) {
  if (n < 2) return ErrSamplesGeTwo;
  sink.Need(0, static_cast<std::size_t>(n));
  const double kept = duty * 0.01 * n;
  // Limited before the conversion, so a huge or NaN duty is no undefined cast.
  const int k = !(kept > 0.0) ? 0 : kept >= n ? n : int(kept);
  std::fill(x + k, x + n, 0.0);
  TellAll(sink, static_cast<std::size_t>(n));
  return 0;
}

}  // namespace SgCore
