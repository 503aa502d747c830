// Facade of the generators: a sized form that first sizes the output to n
// (zero-filled) and a fill form that keeps the output's count.
#include "analysis/facade/CSgInputDataProxy.h"
#include "analysis/facade/FacadeVectors.h"
#include "analysis/facade/SgAnalysis.h"
#include "analysis/generators/Generators.h"

namespace SG {
using facade::Count;
using facade::Data;

namespace {
// core(n, out) -> code. A negative count is refused by the core before the
// vector is resized: it must never reach the allocation.
template <typename Core>
int Sized(CSgVectorT<double>& out, int n, Core&& core) {
  // The negative count never reaches the cast below. There, -1 would become the largest unsigned
  // int, and SetSize would be asked for that many elements. The core instead receives a null
  // output and returns its own error code for CheckMathError.
  if (n < 0) return CheckMathError(core(n, nullptr));
  out.SetSize(static_cast<unsigned int>(n), FALSE);
  // After SetSize, Data(out) points at n elements, so the core writes exactly the count it was
  // given.
  return CheckMathError(core(n, Data(out)));
}
template <typename Core>
int Filled(CSgVectorT<double>& out, Core&& core) {
  // The count comes from the vector as it stands. An empty vector passes count 0 to the core, and
  // the vector is never resized.
  return CheckMathError(core(Count(out), Data(out)));
}
}  // namespace

// Params is a parenthesised list that starts with a comma, and SG_UNPAREN strips the parentheses.
// For example, (, double amplitude, int index) becomes "int n, double amplitude, int index" in the
// sized form and "out, double amplitude, int index" in the fill form. Call is an expression in
// count and data. The lambda binds these and captures the named parameters by reference, so one
// expression serves both forms.
#define SG_GENERATOR_FORMS(Name, Params, Call)                           \
  int Name(CSgVectorT<double>& out, int n SG_UNPAREN Params) {           \
    return Sized(out, n, [&](int count, double* data) { return Call; }); \
  }                                                                      \
  int Name(CSgVectorT<double>& out SG_UNPAREN Params) {                  \
    return Filled(out, [&](int count, double* data) { return Call; });   \
  }
// Defining this after SG_GENERATOR_FORMS is enough, because macros inside a macro body expand only
// where SG_GENERATOR_FORMS is used, from the next line on.
#define SG_UNPAREN(...) __VA_ARGS__

// Each use gives a sized overload (n first) and a fill overload. Any phase pointer is passed to
// the core unchanged, so the caller's phase is read and updated in place.
SG_GENERATOR_FORMS(ImpulsePattern, (, double amplitude, int index),
                   SgCore::ImpulsePatternCore(count, amplitude, index, data))
SG_GENERATOR_FORMS(PulsePattern, (, double amplitude, int delay, int width),
                   SgCore::PulsePatternCore(count, amplitude, delay, width, data))
SG_GENERATOR_FORMS(RampPattern, (, double first, double last),
                   SgCore::RampPatternCore(count, first, last, data))
SG_GENERATOR_FORMS(TrianglePattern, (, double amplitude),
                   SgCore::TrianglePatternCore(count, amplitude, data))
SG_GENERATOR_FORMS(TriangleWave, (, double* phase, double amplitude, double frequency),
                   SgCore::TriangleWaveCore(count, amplitude, frequency, phase, data))
SG_GENERATOR_FORMS(SinePattern, (, double amplitude),
                   SgCore::SinePatternCore(count, amplitude, 0.0, 1.0, data))
SG_GENERATOR_FORMS(SineWave, (, double* phase, double amplitude, double frequency),
                   SgCore::SineWaveCore(count, amplitude, frequency, phase, data))
int SineWave(CSgVectorT<double>& out, int n, double* phase, double amplitude, double frequency,
             const StretchSink& sink) {
  // Only the sized form takes a sink, so it is written out rather than made by the macro. It goes
  // through Sized, so a negative n reaches SineWaveCoreTelling with a null output before any
  // resize.
  return Sized(out, n, [&](int count, double* data) {
    return SgCore::SineWaveCoreTelling(count, amplitude, frequency, phase, data, sink);
  });
}
SG_GENERATOR_FORMS(UniformRandom, (, int seed), SgCore::UniformRandomCore(count, seed, data))
SG_GENERATOR_FORMS(UniformWhiteNoise, (, double amplitude, int seed),
                   SgCore::UniformWhiteNoiseCore(count, amplitude, seed, data))
SG_GENERATOR_FORMS(GaussianNoise, (, double deviation, int seed),
                   SgCore::GaussianNoiseCore(count, deviation, seed, data))
SG_GENERATOR_FORMS(ChirpPattern, (, double amplitude, double start, double end),
                   SgCore::ChirpPatternCore(count, amplitude, start, end, data))
SG_GENERATOR_FORMS(SawtoothWave, (, double* phase, double amplitude, double frequency),
                   SgCore::SawtoothWaveCore(count, amplitude, frequency, phase, data))
SG_GENERATOR_FORMS(SincPattern, (, double amplitude, double delay, double dt),
                   SgCore::SincPatternCore(count, amplitude, delay, dt, data))
SG_GENERATOR_FORMS(SquareWave, (, double* phase, double amplitude, double frequency, double duty),
                   SgCore::SquareWaveCore(count, amplitude, frequency, phase, duty, data))
int SquareWave(CSgVectorT<double>& out, int n, double* phase, double amplitude, double frequency,
               double duty, const StretchSink& sink) {
  // Same pattern as the sink form of SineWave, with duty passed between phase and data.
  return Sized(out, n, [&](int count, double* data) {
    return SgCore::SquareWaveCoreTelling(count, amplitude, frequency, phase, duty, data, sink);
  });
}
#undef SG_GENERATOR_FORMS
#undef SG_UNPAREN

namespace {
// Shared body of both ArbitraryWave forms. When sized is true, out is first resized to n. When it
// is false, n is ignored and the output keeps its count.
int Arbitrary(CSgVectorT<double>& out, int n, bool sized, const CSgVector& table, double* phase,
              double amplitude, double frequency, int interpolate) {
  // A negative sized count goes to the core with null table, zero table count and null output, so
  // the core returns an error before any resize or proxy exists.
  if (sized && n < 0)
    return CheckMathError(SgCore::ArbitraryWaveCore(n, amplitude, frequency, phase, nullptr, 0,
                                                    interpolate, nullptr));
  // After the resize, Count(out) equals n, so the single core call below serves both forms.
  if (sized) out.SetSize(static_cast<unsigned int>(n), FALSE);
  int code;
  {
    // The scope makes the table proxy's destructor run before CheckMathError, which may throw.
    CSgInputDataProxy<double, CSgVector> t(table);
    // The table goes with its own count, separate from the output's count.
    code = SgCore::ArbitraryWaveCore(Count(out), amplitude, frequency, phase, t.Data(),
                                     Count(table), interpolate, Data(out));
  }
  return CheckMathError(code);
}
}  // namespace

int ArbitraryWave(CSgVectorT<double>& out, int n, const CSgVector& table, double* phase,
                  double amplitude, double frequency, int interpolate) {
  return Arbitrary(out, n, true, table, phase, amplitude, frequency, interpolate);
}
int ArbitraryWave(CSgVectorT<double>& out, const CSgVector& table, double* phase, double amplitude,
                  double frequency, int interpolate) {
  // The 0 passed for n is never read, because sized is false.
  return Arbitrary(out, 0, false, table, phase, amplitude, frequency, interpolate);
}

}  // namespace SG
