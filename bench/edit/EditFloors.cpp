/*
 * Builds the floor of one edit command from its row in kRows: three closures sharing one Scene,
 * where prepare takes pointers and sizes from the waveform entry and its selection, run calls the
 * row's body, and release drops what run allocated. Each body reads the samples as they stand
 * before the command, writes any result into arrays made by SG::AllocateSamples and held in
 * Scene::made, and ends with Replot's min/max pass. Rows marked work have their double work vector
 * filled during prepare, so their timed run only converts or transforms it.
 */
#include "bench/edit/EditFloors.h"

#include "analysis/facade/SgAnalysis.h"
#include "bench/MinMaxPass.h"
#include "containers/SgAllocate.h"
#include "waveform/Smoothing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace edit_bench {

namespace {

using Array = SG::SampleArray<float>;

// What one floor works on, taken untimed.
struct Scene {
  const float* shown = nullptr;  // the samples before the command
  unsigned int n = 0;
  Span span;
  unsigned int pointcount = 0;
  const SG::CSgScalarVector<float>* older = nullptr;  // the state Undo shows
  const SG::CSgScalarVector<float>* newer = nullptr;  // the state Redo shows
  SG::CSgScalarVector<double> work;                   // a dialog's kept work vector
  std::vector<Array> made;                            // released after the timing
};

// Replot adds into this volatile so its min/max pass counts as used and is kept.
volatile float g_sink = 0;

// One replot of a result: its minimum and maximum.
template <class T>
void Replot(const T* p, std::size_t n) {
  // An empty result has nothing to replot, and MinMax is never asked for zero samples.
  if (n == 0) return;
  T lo, hi;
  bench::MinMax(p, n, lo, hi);
  g_sink = g_sink + static_cast<float>(lo + hi);
}

float* Make(Scene& s, std::size_t count, bool zeroed = false) {
  // Each array lives in s.made until release clears it, outside the timing; only select-all-delete
  // asks for zeroed memory.
  s.made.push_back(SG::AllocateSamples<float>(count, zeroed));
  return s.made.back().get();
}

float* CopyOf(Scene& s, const float* from, std::size_t count) {
  float* to = Make(s, count);
  std::memcpy(to, from, sizeof(float) * count);
  return to;
}

// A result whose samples are the ones before with the selection removed.
float* Remaining(Scene& s) {
  // Needs lo <= hi <= n; with n = 10 and span 2..5 the result has 7 samples, shown[0..1] then
  // shown[5..9] placed from out[2].
  const Span sel = s.span;
  float* out = Make(s, s.n - (sel.hi - sel.lo));
  std::memcpy(out, s.shown, sizeof(float) * sel.lo);
  std::memcpy(out + sel.lo, s.shown + sel.hi, sizeof(float) * (s.n - sel.hi));
  return out;
}

// The centred running mean of the smoothing, one addition and one
// subtraction a sample, in double.
void RunningMean(const float* in, float* out, unsigned int n, unsigned int half) {
  double sum = 0;
  unsigned int lo = 0, hi = 0;
  for (unsigned int i = 0; i < n; ++i) {
    // The window narrows near both ends to stay inside 0..n-1: with half 3 and n 10, i = 0
    // averages in[0] alone, i = 1 in[0..2], i = 5 in[2..8]; since i+h+1 and i-h never fall as i
    // grows, hi and lo only move forward.
    const unsigned int h = std::min({half, i, n - 1 - i});
    for (; hi < i + h + 1; ++hi) sum += in[hi];
    for (; lo < i - h; ++lo) sum -= in[lo];
    out[i] = static_cast<float>(sum / (2 * h + 1));
  }
}

// A dialog's result committed: its work vector converted to float.
void Converted(Scene& s) {
  const unsigned int n = s.work.GetSize();
  float* out = Make(s, n);
  const double* w = s.work.GetData();
  for (unsigned int i = 0; i < n; ++i) out[i] = static_cast<float>(w[i]);
  Replot(out, n);
}

using Body = void (*)(Scene&);

struct Row {
  const char* command;
  bool work;  // the floor keeps a work vector of doubles, as the dialog does
  Body body;
};

// clang-format off
const Row kRows[] = {
  {"cut", false, [](Scene& s) {
     CopyOf(s, s.shown + s.span.lo, s.span.hi - s.span.lo);
     Replot(Remaining(s), s.n - (s.span.hi - s.span.lo)); }},
  {"copy-paste", false, [](Scene& s) {
     const unsigned int size = s.span.hi - s.span.lo;
     const float* clip = CopyOf(s, s.shown + s.span.lo, size);
     // Paste adds at most the room left up to pointcount: pointcount 100, n 90 and a 30-sample
     // selection add 10.
     const unsigned int added = std::min(size, s.pointcount - s.n);
     float* out = Make(s, s.n + added);
     std::memcpy(out, s.shown, sizeof(float) * s.n);
     std::memcpy(out + s.n, clip, sizeof(float) * added);
     Replot(out, s.n + added); }},
  {"delete", false, [](Scene& s) { Replot(Remaining(s), s.n - (s.span.hi - s.span.lo)); }},
  {"flip-horizontal", false, [](Scene& s) {
     const unsigned int size = s.span.hi - s.span.lo;
     float* out = Make(s, size);
     std::reverse_copy(s.shown + s.span.lo, s.shown + s.span.hi, out);
     // The flips transform only the selection but replot the whole record of n samples.
     Replot(s.shown, s.n); }},
  {"flip-vertical", false, [](Scene& s) {
     const unsigned int size = s.span.hi - s.span.lo;
     float* out = Make(s, size);
     const float* in = s.shown + s.span.lo;
     for (unsigned int i = 0; i < size; ++i) out[i] = -in[i];
     Replot(s.shown, s.n); }},
  {"undo", false, [](Scene& s) {
     const unsigned int n = s.older->GetSize();
     Replot(CopyOf(s, s.older->GetData(), n), n); }},
  {"redo", false, [](Scene& s) {
     const unsigned int n = s.newer->GetSize();
     Replot(CopyOf(s, s.newer->GetData(), n), n); }},
  {"smoothing", false, [](Scene& s) {
     float* out = Make(s, s.n);
     RunningMean(s.shown, out, s.n, waveform::kSmoothHalfWidth);
     Replot(out, s.n); }},
  {"math-constant", false, [](Scene& s) { Replot(CopyOf(s, s.shown, s.n), s.n); }},
  {"filter-ok", true, Converted},
  {"filter-preview", true, [](Scene& s) {
     // A preview refills the work vector from the shown samples inside each run, so every timed
     // preview filters the same input.
     s.work.Assign(s.shown, s.n);
     SG::ButterworthLowPass(s.work, 10.0, 0.1, 5);
     Replot(s.work.GetData(), s.n); }},
  {"window-ok", true, Converted},
  {"window-preview", true, [](Scene& s) {
     s.work.Assign(s.shown, s.n);
     SG::HanningWindow(s.work);
     Replot(s.work.GetData(), s.n); }},
  {"select-all-delete", false, [](Scene& s) {
     Replot(Make(s, s.pointcount, true), s.pointcount); }},
  {"table-ok", false, [](Scene& s) { Replot(CopyOf(s, s.shown, s.n), s.n); }},
};
// clang-format on

}  // namespace

Floor FloorOf(const std::string& command) {
  const Row* row = std::find_if(std::begin(kRows), std::end(kRows),
                                [&](const Row& r) { return command == r.command; });
  if (row == std::end(kRows)) return {};
  auto scene = std::make_shared<Scene>();
  Floor floor;
  floor.prepare = [scene, row](const WaveEntry& entry, Span span) {
    const SG::CSgScalarVector<float>& shown = entry.record.thedata;
    scene->shown = shown.GetData();
    scene->n = shown.GetSize();
    scene->span = span;
    scene->pointcount = static_cast<unsigned int>(entry.record.pointcount);
    const EditNode* older = entry.history.older();
    const EditNode* newer = entry.history.newer();
    scene->older = older ? &older->snapshot : nullptr;
    scene->newer = newer ? &newer->snapshot : nullptr;
    if (row->work) scene->work.Assign(scene->shown, scene->n);  // made and touched
  };
  floor.run = [scene, row] { row->body(*scene); };
  // Only made is cleared; the pointers and the work vector stay until the next prepare.
  floor.release = [scene] { scene->made.clear(); };
  return floor;
}

}  // namespace edit_bench
