#pragma once
// Window routines of the analysis core: each multiplies x[0..n-1] in place by
// its window and returns 0 or a negative code; nothing is touched on failure.
// The cosine-sum windows and the Kaiser window are periodic (k/n).
// The forms with a sink tell it the windowed samples as the pass finishes
// them (analysis/core/StretchSink.h); the values are those of the plain form.
#include "analysis/core/StretchSink.h"

// The windows without a parameter: X(name) for each <name>WindowCore.
#define SG_PLAIN_WINDOWS(X) \
  X(Triangle)               \
  X(Hanning) X(Hamming) X(Blackman) X(BlackmanHarris) X(ExactBlackman) X(CosineTaper) X(FlatTop)

namespace SgCore {

// The plain form of each is the form with a sink that tells nobody.
#define SG_PLAIN_WINDOW_CORE(name)                                        \
  int name##WindowCoreTelling(double* x, int n, const StretchSink& sink); \
  inline int name##WindowCore(double* x, int n) {                         \
    return name##WindowCoreTelling(x, n, StretchSink{});                  \
  }
SG_PLAIN_WINDOWS(SG_PLAIN_WINDOW_CORE)
#undef SG_PLAIN_WINDOW_CORE
int KaiserWindowCore(double* x, int n, double beta);
int KaiserWindowCoreTelling(double* x, int n, double beta, const StretchSink& sink);
int GeneralCosineWindowCore(double* x, int n, const double* a, int m);
int GeneralCosineWindowCoreTelling(double* x, int n, const double* a, int m,
                                   const StretchSink& sink);
int ExponentialWindowCore(double* x, int n, double finalValue);
int ExponentialWindowCoreTelling(double* x, int n, double finalValue, const StretchSink& sink);
int ForceWindowCore(double* x, int n, double duty);
int ForceWindowCoreTelling(double* x, int n, double duty, const StretchSink& sink);

// Modified Bessel function of the first kind, order zero.
double BesselI0(double x);

}  // namespace SgCore
