#include "analysis/fft/ChunkCycles.h"

#include <cstring>

namespace SgCore::fft {

// With the blocks transposed, the run at (I g + q) c + J holds row I g + p,
// column J g + q of the matrix for p < g; in the transpose those values are
// row J g + q, columns I g + p, the run at (J g + q) a + I.
Index ChunkCycles::Source(Index to) const {
  const Index i = to % a_, t = to / a_;
  const Index q = t % g_, j = t / g_;
  return (i * g_ + q) * c_ + j;
}

ChunkCycles::ChunkCycles(Index rows, Index cols, Index g) : a_(rows / g), c_(cols / g), g_(g) {
  const Index runs = a_ * c_ * g_;
  std::vector<bool> seen(static_cast<size_t>(runs), false);
  for (Index start = 0; start < runs; ++start) {
    if (seen[start]) continue;
    Index length = 0;
    for (Index at = start; !seen[at]; at = Source(at)) {
      seen[at] = true;
      ++length;
    }
    if (length > 1) leaders_.push_back(start);
  }
}

void ChunkCycles::Run(double* x, double* spare) const {
  const size_t bytes = sizeof(double) * static_cast<size_t>(g_);
  for (const Index start : leaders_) {
    std::memcpy(spare, x + start * g_, bytes);
    Index to = start;
    for (Index from = Source(to); from != start; from = Source(to)) {
      std::memcpy(x + to * g_, x + from * g_, bytes);
      to = from;
    }
    std::memcpy(x + to * g_, spare, bytes);
  }
}

}  // namespace SgCore::fft
