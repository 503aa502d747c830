// Facade of the windows: every window in place on a double vector.
#include "analysis/facade/CSgInputDataProxy.h"
#include "analysis/facade/FacadeVectors.h"
#include "analysis/facade/SgAnalysis.h"
#include "analysis/windows/Windows.h"

namespace SG {
using facade::Count;
using facade::Data;

// Turns a window stem into its two overloads. For example, Hanning gives HanningWindow(d), which
// calls HanningWindowCore, and HanningWindow(d, sink), which calls HanningWindowCoreTelling. Both
// work in place on Data(d) over Count(d) samples.
#define SG_DEFINE_WINDOW(name)                                                       \
  int name##Window(CSgVectorT<double>& d) {                                          \
    return CheckMathError(SgCore::name##WindowCore(Data(d), Count(d)));              \
  }                                                                                  \
  int name##Window(CSgVectorT<double>& d, const StretchSink& sink) {                 \
    return CheckMathError(SgCore::name##WindowCoreTelling(Data(d), Count(d), sink)); \
  }
// Applies the macro once for each window in SG_PLAIN_WINDOWS. Kaiser, GeneralCosine, Exponential
// and Force take an extra argument, so they are written out below.
SG_PLAIN_WINDOWS(SG_DEFINE_WINDOW)
#undef SG_DEFINE_WINDOW

int KaiserWindow(CSgVectorT<double>& d, double beta) {
  return CheckMathError(SgCore::KaiserWindowCore(Data(d), Count(d), beta));
}
int GeneralCosineWindow(CSgVectorT<double>& d, const CSgVector& coefficients) {
  // The code is held in a local so that the coefficient proxy is gone before CheckMathError may
  // throw. GeneralCosine is the one window here with no sink overload.
  int code;
  {
    CSgInputDataProxy<double, CSgVector> a(coefficients);
    // The coefficient count comes from the coefficient vector itself, separate from the data
    // count.
    code = SgCore::GeneralCosineWindowCore(Data(d), Count(d), a.Data(), Count(coefficients));
  }
  return CheckMathError(code);
}
int KaiserWindow(CSgVectorT<double>& d, double beta, const StretchSink& sink) {
  return CheckMathError(SgCore::KaiserWindowCoreTelling(Data(d), Count(d), beta, sink));
}
int ExponentialWindow(CSgVectorT<double>& d, double finalValue, const StretchSink& sink) {
  return CheckMathError(SgCore::ExponentialWindowCoreTelling(Data(d), Count(d), finalValue, sink));
}
int ForceWindow(CSgVectorT<double>& d, double duty, const StretchSink& sink) {
  return CheckMathError(SgCore::ForceWindowCoreTelling(Data(d), Count(d), duty, sink));
}
int ExponentialWindow(CSgVectorT<double>& d, double finalValue) {
  return CheckMathError(SgCore::ExponentialWindowCore(Data(d), Count(d), finalValue));
}
int ForceWindow(CSgVectorT<double>& d, double duty) {
  return CheckMathError(SgCore::ForceWindowCore(Data(d), Count(d), duty));
}

}  // namespace SG
