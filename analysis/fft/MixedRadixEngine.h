#pragma once
// The complex transform of any length over a pooled work block, by the plan
// its length keeps (TransformPlan.h).
#include "analysis/fft/FftPlan.h"

namespace SgCore::fft {

// In place, every result multiplied by `scale`; the arrays are changed only
// on success. 0 or -20001.
int PooledFft(double* re, double* im, Index n, double scale = 1.0);
// The same on the caller's work block.
int FftOnBlock(double* re, double* im, Index n, double scale, double* block);

}  // namespace SgCore::fft
