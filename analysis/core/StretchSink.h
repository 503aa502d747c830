#pragma once
// What a long pass tells its caller as it goes: each stretch [begin, end) of
// its output whose values are final, while the stretch is still in the
// cache. A caller that wants a little of every sample (a display's every
// k-th one, a check) takes it there instead of reading the whole output from
// memory once more after the call.
//
// Every output index lies in at least one stretch told after its final value
// is written; a stretch may be told again (the same values), and stretches
// come in any order, disjoint ones from several threads at once. The other
// way, a pass may be asked to say where it is about to read its input (see
// need below), so that the caller can write the input just ahead of it.
#include <cstddef>

namespace SgCore {

struct StretchSink {
  void (*take)(void* context, std::size_t begin, std::size_t end) = nullptr;
  void* context = nullptr;
  // A caller whose input is still being written while the routine runs (a
  // copy running ahead of the pass) sets need. A routine with an input
  // (the windows, the filters) then calls Need(begin, end) before it reads,
  // writes or tells any of [begin, end) of it, and the call returns once
  // the stretch holds its input; what it never asks for it leaves alone.
  void (*need)(void* context, std::size_t begin, std::size_t end) = nullptr;
  void* needContext = nullptr;

  explicit operator bool() const { return take != nullptr; }
  void operator()(std::size_t begin, std::size_t end) const {
    if (take && begin < end) take(context, begin, end);
  }
  void Need(std::size_t begin, std::size_t end) const {
    if (need && begin < end) need(needContext, begin, end);
  }
  // This sink's need alone, for a pass whose outputs are not final yet.
  StretchSink NeedOnly() const {
    StretchSink only;
    only.need = need;
    only.needContext = needContext;
    return only;
  }
};

// A sink that calls f(begin, end); f must outlive the sink and not throw.
template <class F>
StretchSink SinkOf(F& f) {
  return {[](void* c, std::size_t b, std::size_t e) { (*static_cast<F*>(c))(b, e); }, &f};
}

// The length of a stretch a pass tells: small enough that the caller reads
// it from the cache, and the telling overlaps the pass instead of stalling it.
inline constexpr std::size_t kStretch = 4096;

// f(b, e) for the stretches [b, e) of [begin, end), in order.
template <class F>
void ForEachStretch(std::size_t begin, std::size_t end, F&& f) {
  for (std::size_t b = begin; b < end; b += kStretch) f(b, end - b < kStretch ? end : b + kStretch);
}

// The stretches of [0, n) told in order, for a routine whose output is
// final only at its end.
inline void TellAll(const StretchSink& sink, std::size_t n) {
  if (sink) ForEachStretch(0, n, sink);
}

// For a pass that leaves its input [0, n) as it is: asked for, then told.
inline void TellInputAsItIs(const StretchSink& sink, std::size_t n) {
  sink.Need(0, n);
  TellAll(sink, n);
}

}  // namespace SgCore
