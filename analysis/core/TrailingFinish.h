#pragma once
// What a caller does with each stretch a long pass tells it (a display's
// every k-th sample, a check, a working copy), done behind the pass instead
// of inside it. A window or a recursive filter runs on one core and moves
// all the memory that core moves, so every byte a taker writes in the pass
// costs the pass time. Here the pass only counts what it tells, and helper
// threads finish each block of the output as soon as every sample of it has
// been told, while the pass goes on with the next.

#include "analysis/core/StretchSink.h"

#include <cstddef>
#include <functional>

namespace SgCore {

// finish(begin, end) for the blocks [begin, end) that cover [0, count), each
// called once every sample of it is final, from any thread (several blocks
// at once, never one block twice at once); it must not throw.
//
// The pass must tell each sample at most once, unlike what a sink allows in
// general (the windows, filters and periodic waves do): a block counts as
// final when as many samples of it were told as it holds, so a stretch told
// twice could have a block read while the pass still writes part of it. A
// block told more or less than that is finished (again) once the pass has
// returned; finish must then give the same outcome when called twice.
using BlockFinish = std::function<void(std::size_t begin, std::size_t end)>;
using TellingPass = std::function<void(const StretchSink& sink)>;

// Runs pass(sink) on this thread and returns when the pass has returned and
// every block is finished. A short output, or one where no helper thread
// can be had, has each block finished in the pass by the thread that tells
// its last stretch. An exception of
// the pass passes through once the helpers have stopped; the blocks it did
// not tell are then left unfinished.
void RunWithTrailingFinish(std::size_t count, const BlockFinish& finish, const TellingPass& pass);

}  // namespace SgCore
