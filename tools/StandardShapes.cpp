#include "tools/StandardShapes.h"

#include "analysis/core/TrailingFinish.h"
#include "analysis/facade/SgAnalysis.h"
#include "tools/PreviewSamples.h"
#include "tools/VectorState.h"
#include "containers/SgSplitWork.h"
#include "shell/base/ResourceIds.h"
#include "waveform/WaveData.h"
#include "waveform/NumberHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <type_traits>

namespace {
// Where the table's button column is read: the panel's controls, and None's
// want of one.
struct PanelButton : shell::templates::CStandWaveDLG {
  static constexpr int kNoButton = 0;
};
}  // namespace

const ShapeInfo kShapes[kShapeCount] = {
#define PELMORAN_SHAPE_INFO(code, text, button, bitmap, tip, label1, mark1, label2, mark2, param1, \
                            disabled)                                                              \
  {code, text, PanelButton::button, bitmap, tip, label1, mark1, label2, mark2, param1, disabled},
    PELMORAN_STANDARD_SHAPES(PELMORAN_SHAPE_INFO)
#undef PELMORAN_SHAPE_INFO
};

namespace {

using Samples = SG::CSgScalarVector<double>;

int UnitIndex(int selection) { return selection < 0 ? 0 : selection; }

// One period of a period shape, at the front of the samples.
struct Span {
  double* d;
  unsigned int length;
};

void Clamp(Span v, double low, double high) {
  for (unsigned int i = 0; i < v.length; ++i) v.d[i] = std::clamp(v.d[i], low, high);
}

// Sample i of the result is sample (i + shift) mod length of the period; the
// shift comes from the whole degrees of the phase and is taken modulo the
// length actually built.
void RotateByPhase(Span v, double phase, double period) {
  if (v.length == 0) return;
  const int degrees = static_cast<int>(phase) % 360;
  const long long shift = static_cast<long long>(degrees * period / 360.0) % v.length;
  if (shift <= 0) return;
  std::rotate(v.d, v.d + shift, v.d + v.length);
}

// The offset added, then every sample limited to -limit .. limit; nothing at
// all when the offset is 0.
void AddOffset(Span v, double offset, double limit) {
  if (offset == 0.0) return;
  for (unsigned int i = 0; i < v.length; ++i) v.d[i] = std::clamp(v.d[i] + offset, -limit, limit);
}

// Room for a period of `length` samples at the front of samples, which ends
// with n: its memory is kept when it has that many already (a long
// waveform's samples are not mapped anew on every keystroke).
Span Room(Samples& samples, unsigned int length, unsigned int n) {
  samples.SetSize(std::max(length, n), TRUE);  // every element is written
  return {samples.GetData(), length};
}

// The period at the front of samples continued to exactly n samples (zeros
// when nothing was built); a period longer than n is cut.
void Continue(Samples& samples, unsigned int length, unsigned int n) {
  if (length > n) {
    samples.Resize(n, TRUE);
    return;
  }
  double* d = samples.GetData();
  if (length == 0) {
    std::fill_n(d, n, 0.0);
    return;
  }
  for (unsigned int i = length; i < n;) {
    const unsigned int run = std::min(length, n - i);
    std::copy(d, d + run, d + i);
    i += run;
  }
}

// The pieces of a period as the analysis routines build them, laid end to
// end once all are built (a failed piece leaves the samples as they were).
struct Pieces {
  Samples piece[4];
  bool mirrored = false;  // the period is piece 0 reversed, then piece 0

  Span LayOut(Samples& samples, unsigned int n) const {
    if (mirrored) {
      const double* half = piece[0].GetData();
      const unsigned int h = piece[0].GetSize();
      const Span v = Room(samples, 2 * h, n);
      std::reverse_copy(half, half + h, v.d);
      std::copy(half, half + h, v.d + h);
      return v;
    }
    unsigned int length = 0;
    for (const Samples& p : piece) length += p.GetSize();
    const Span v = Room(samples, length, n);
    double* at = v.d;
    for (const Samples& p : piece) at = std::copy(p.GetData(), p.GetData() + p.GetSize(), at);
    return v;
  }
};

void Ramp(Samples& piece, double count, double first, double last) {
  SG::RampPattern(piece, static_cast<int>(count), first, last);
}

void BuildRamp(Pieces& v, double period, double A, double symmetry) {
  const double s = symmetry / 100.0;
  const double rise = (period / 2.0) * s;
  const double fall = (1.0 - s) * period;
  if (rise > 2.0) Ramp(v.piece[0], rise, 0.0, A);
  if (fall > 2.0) Ramp(v.piece[1], fall, A, -A);
  if (rise > 2.0) Ramp(v.piece[2], rise, -A, 0.0);
}

void BuildPulse(Pieces& v, double period, double A, double width, double edge) {
  if (edge == 0.0) {
    SG::PulsePattern(v.piece[0], static_cast<int>(period), A, 0,
                     static_cast<int>(period * width / 100.0));
    return;
  }
  const double e = edge / 100.0 * period;
  const double w = period * width / 100.0;
  const double top = w - e;
  const double bottom = (period - w) - e;
  Ramp(v.piece[0], e, 0.0, A);
  if (top > 1.0) Ramp(v.piece[1], top, A, A);
  Ramp(v.piece[2], e, A, 0.0);
  if (bottom > 1.0) Ramp(v.piece[3], bottom, 0.0, 0.0);
}

void BuildSinc(Pieces& v, double period, double A, double crossings) {
  const double half = period / 2.0;
  const double dt = 1.0 / (half / crossings);
  SG::SincPattern(v.piece[0], static_cast<int>(half), A, 0.0, dt);
  v.mirrored = true;
}

Span BuildExponential(Samples& samples, unsigned int n, double period, double A, double factor,
                      bool rise) {
  const Span v = Room(samples, static_cast<unsigned int>(period), n);
  for (unsigned int i = 0; i < v.length; ++i) {
    const double e = A * std::exp(-factor * i / period);
    v.d[i] = rise ? A - e : e;
  }
  return v;
}

void SetWorking(SG::CSgScalarVector<float>* working, Span v) {
  if (working) working->Assign(v.d, v.length);
}

// The display of the samples: every k-th one as float.
void ShowEvery(const Samples& v, SG::CSgScalarVector<float>& display) {
  const unsigned int n = v.GetSize(), k = waveform::DisplayStepFor(n);
  display.SetSize(n / k, TRUE);  // every element is written below
  const double* s = v.GetData();
  float* d = display.GetData();
  const std::size_t count = display.GetSize();
  SG::SplitWork(count, [&](std::size_t begin, std::size_t end) {
    tools::GatherStretch(s, begin * k, end * k, k, d, count);
  });
}

// A shape built over all points, finished a stretch at a time while the
// stretch is in the cache: the working copy takes every sample as built,
// `level` (none: nullptr) turns it into the sample kept, and the display
// takes every k-th kept sample. Made for n samples before they are built,
// so the routine that builds them can finish each stretch as it goes; a long
// record is then read from memory by nobody after it.
template <class Level>
class AllPointsFinish {
 public:
  AllPointsFinish(Samples& v, unsigned int n, SG::CSgScalarVector<float>* working,
                  SG::CSgScalarVector<float>* display, const Level& level)
      : v_(v), k_(waveform::DisplayStepFor(n)), level_(level) {
    if (working) working->SetSize(n, TRUE);  // every element is written
    if (display) display->SetSize(n / k_, TRUE);
    w_ = working ? working->GetData() : nullptr;
    shown_ = display ? display->GetData() : nullptr;
    shownCount_ = display ? display->GetSize() : 0;
  }

  void operator()(std::size_t from, std::size_t to) const {
    // The samples' memory is the routine's to size: read it here.
    double* d = v_.GetData();
    if (w_)
      for (std::size_t i = from; i < to; ++i) w_[i] = static_cast<float>(d[i]);
    if constexpr (kLevels)
      for (std::size_t i = from; i < to; ++i) d[i] = level_(d[i]);
    if (shown_) tools::GatherStretch(d, from, to, k_, shown_, shownCount_);
  }

 private:
  static constexpr bool kLevels = !std::is_same_v<Level, std::nullptr_t>;
  Samples& v_;
  std::size_t k_;
  Level level_;
  float* w_ = nullptr;
  float* shown_ = nullptr;
  std::size_t shownCount_ = 0;
};

// The same after the samples are built, in stretches over a few threads.
template <class Level>
void FinishAllPoints(Samples& v, SG::CSgScalarVector<float>* working,
                     SG::CSgScalarVector<float>* display, const Level& level) {
  const AllPointsFinish finish(v, v.GetSize(), working, display, level);
  SG::SplitWork(v.GetSize(), [&](std::size_t begin, std::size_t end) {
    SgCore::ForEachStretch(begin, end, finish);
  });
}

// A sine or square wave built and finished in the same pass. A count the
// routine refuses is refused before anything is sized.
template <class Level>
void BuildPeriodicWave(const ShapeSettings& s, Samples& all, unsigned int N, double A, double f,
                       SG::CSgScalarVector<float>* working, SG::CSgScalarVector<float>* display,
                       const Level& level) {
  double phase = s.phase;  // the routines advance their own copy
  const int n = static_cast<int>(N);
  auto build = [&](const SG::StretchSink& sink) {
    if (s.shape == kShapeSine)
      SG::SineWave(all, n, &phase, A, f, sink);
    else
      SG::SquareWave(all, n, &phase, A, f, s.param1, sink);
  };
  if (n < 1) {
    build(SG::StretchSink{});  // raises the routine's math error
    return;
  }
  const AllPointsFinish finish(all, N, working, display, level);
  SgCore::RunWithTrailingFinish(
      N, [&](std::size_t from, std::size_t to) { finish(from, to); }, build);
}

}  // namespace

namespace tools {

double OffsetInAmplitudeUnit(double offset, int amplitudeUnit, int offsetUnit) {
  const int u = UnitIndex(amplitudeUnit), w = UnitIndex(offsetUnit);
  if (u == 0 && w == 1) return offset / 1000.0;
  if (u == 1 && w == 0) return offset * 1000.0;
  return offset;
}

double OutputLimit(int amplitudeUnit) {
  return 10.0 * waveform::IntPow(10.0, 3 * UnitIndex(amplitudeUnit));
}

ShapeOutcome BuildStandardShape(const ShapeSettings& s, Samples& samples,
                                SG::CSgScalarVector<float>* working,
                                SG::CSgScalarVector<float>* display) {
  const unsigned int N = s.points, M = s.cycles;
  const double f = static_cast<double>(M) / static_cast<double>(N);
  const double P = (M >= 2 && N > M) ? static_cast<double>(N / M) : static_cast<double>(N);
  const double L = OutputLimit(s.amplitudeUnit);
  const double offset = OffsetInAmplitudeUnit(s.offset, s.amplitudeUnit, s.offsetUnit);
  const double A = s.amplitude / 2.0;
  const bool hasParameter = s.shape == kShapeSquare || s.shape == kShapeRamp ||
                            s.shape == kShapePulse || s.shape == kShapeSinc;
  if (s.shape < 0 || s.shape >= kShapeCount) return ShapeOutcome::UnknownShape;
  if (hasParameter && s.param1 < 0) return ShapeOutcome::NegativeParameter;

  ClearUpperVectorState();
  // The shapes over all points are built where they are kept (a long
  // waveform's samples are not allocated anew on every keystroke).
  Samples& all = samples;
  switch (s.shape) {
    case kShapeSine:
    case kShapeSquare: {
      // The offset added, then every sample limited; nothing at all when
      // the offset is 0.
      if (offset == 0.0)
        BuildPeriodicWave(s, all, N, A, f, working, display, nullptr);
      else
        BuildPeriodicWave(s, all, N, A, f, working, display,
                          [=](double v) { return std::clamp(v + offset, -L, L); });
      return ShapeOutcome::Built;
    }
    case kShapeNoise: {
      std::srand(static_cast<unsigned int>(std::time(nullptr)));
      SG::GaussianNoise(all, static_cast<int>(N), A / 3.0, std::rand() % 100 + 1);
      FinishAllPoints(all, working, display,
                      [=](double v) { return std::clamp(std::clamp(v, -A, A) + offset, -L, L); });
      return ShapeOutcome::Built;
    }
    case kShapeDC:
      all.SetSize(N, TRUE);
      all.Fill(std::clamp(offset, -L, L));
      if (working) working->SetSize(N, FALSE);
      if (display) ShowEvery(all, *display);
      return ShapeOutcome::Built;
    case kShapeNone:
      all.SetSize(N, FALSE);
      if (display) ShowEvery(all, *display);
      return ShapeOutcome::Built;
    default: break;
  }
  // The shapes built one period at a time, at the front of the samples.
  Span v{};
  if (s.shape == kShapeExpRise || s.shape == kShapeExpFall) {
    v = BuildExponential(samples, N, P, A, s.param1, s.shape == kShapeExpRise);
    RotateByPhase(v, s.phase, P);
  } else {
    Pieces pieces;
    if (s.shape == kShapeRamp)
      BuildRamp(pieces, P, A, s.param1);
    else if (s.shape == kShapePulse)
      BuildPulse(pieces, P, A, s.param1, s.param2);
    else
      BuildSinc(pieces, P, A, s.param1);
    v = pieces.LayOut(samples, N);
    if (s.shape == kShapeRamp) {
      Clamp(v, -A, A);
      RotateByPhase(v, s.phase, P);
    } else if (s.shape == kShapePulse) {
      RotateByPhase(v, s.phase, P);
      Clamp(v, -A, A);
    } else {
      RotateByPhase(v, s.phase, P);
    }
  }
  SetWorking(working, v);
  AddOffset(v, offset, L);
  Continue(samples, v.length, N);
  if (display) ShowEvery(samples, *display);
  return ShapeOutcome::Built;
}

}  // namespace tools
