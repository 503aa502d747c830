#pragma once
// The second half of transposing an a g x c g matrix in place whose g x g
// blocks are already transposed each where it lies: every run of g values
// then only has to move, whole, to its place in the c g x a g transpose. The
// runs move along the cycles of that permutation, so no copy of the matrix
// is needed, only one run's worth.
#include "analysis/fft/FftPlan.h"

#include <vector>

namespace SgCore::fft {

class ChunkCycles {
 public:
  // rows = a g, cols = c g.
  ChunkCycles(Index rows, Index cols, Index g);  // throws std::bad_alloc

  // x: the rows x cols matrix with its blocks transposed; afterwards the
  // cols x rows transpose. spare: room for g values.
  void Run(double* x, double* spare) const;
  // g: the side of the blocks transposed where they lie.
  Index BlockSide() const { return g_; }

 private:
  // The run whose place is `to`.
  Index Source(Index to) const;

  Index a_, c_, g_;
  std::vector<Index> leaders_;  // one run of each cycle longer than one
};

}  // namespace SgCore::fft
