#pragma once
// What a long pass tells its caller as it goes: each stretch [begin, end) of
// its output whose values are final, while the stretch is still in the
// cache. A caller that wants a little of every sample (a display's every
// k-th one, a check) takes it there instead of reading the whole output from
// memory once more after the call.
//
// Every output index lies in at least one stretch told after its final value
// is written; a stretch may be told again (the same values), and stretches
// come in any order, disjoint ones from several threads at once.
#include <cstddef>

namespace SgCore {

struct StretchSink {
  void (*take)(void* context, std::size_t begin, std::size_t end) = nullptr;
  void* context = nullptr;
  // A caller that wants to know whether every output is a finite number
  // sets both: a routine that checks as it writes (the recursive filters)
  // sets *finiteChecked before it tells anything, and clears *finite when
  // an output is not; any other routine leaves both, and the caller checks
  // the stretches it is told.
  bool* finite = nullptr;
  bool* finiteChecked = nullptr;

  explicit operator bool() const { return take != nullptr; }
  void operator()(std::size_t begin, std::size_t end) const {
    if (take && begin < end) take(context, begin, end);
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

}  // namespace SgCore
