// Facade of the recursive filters: the in-place and input-to-output forms of
// every filter of the table.
#include "analysis/facade/CSgInputDataProxy.h"
#include "analysis/facade/FacadeVectors.h"
#include "analysis/facade/SgAnalysis.h"
#include "analysis/iir/IirFilters.h"

namespace SG {
using facade::Count;
using facade::Data;

// Makes three overloads for each table entry. The in-place form passes Data(data) as both the
// input and the output of the core. The telling form hands the same pointers plus the sink to the
// core's Telling variant. The input-to-output form sizes the output like the input before it reads
// the input. Its scoped block makes the input proxy's destructor run before CheckMathError, which
// may throw, so the proxy is released on the failing path too. The returned code is the core's
// code as passed through CheckMathError.
#define SG_FACADE_IIR_DEFINE(name, family, kind, shape)                                           \
  int name(CSgVectorT<double>& data, double fs, SG_IIR_PARAMS_##shape, int order) {               \
    return CheckMathError(                                                                        \
        SgCore::name##Core(Data(data), Count(data), fs, SG_IIR_ARGS_##shape, order, Data(data))); \
  }                                                                                               \
  int name(CSgVectorT<double>& data, double fs, SG_IIR_PARAMS_##shape, int order,                 \
           const StretchSink& sink) {                                                             \
    return CheckMathError(SgCore::name##CoreTelling(                                              \
        Data(data), Count(data), fs, SG_IIR_ARGS_##shape, order, Data(data), sink));              \
  }                                                                                               \
  int name(const CSgVector& input, CSgVectorT<double>& output, double fs, SG_IIR_PARAMS_##shape,  \
           int order) {                                                                           \
    output.SetSizeLike(input, FALSE);                                                             \
    int code;                                                                                     \
    {                                                                                             \
      CSgInputDataProxy<double, CSgVector> in(input);                                             \
      code = SgCore::name##Core(in.Data(), Count(input), fs, SG_IIR_ARGS_##shape, order,          \
                                Data(output));                                                    \
    }                                                                                             \
    return CheckMathError(code);                                                                  \
  }
// SG_IIR_FILTERS applies the macro once for each filter in the table. Its name, family, kind and
// shape pick the core routine and the SG_IIR_PARAMS_/SG_IIR_ARGS_ lists for the extra parameters.
SG_IIR_FILTERS(SG_FACADE_IIR_DEFINE)
#undef SG_FACADE_IIR_DEFINE

}  // namespace SG
