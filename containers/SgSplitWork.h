#pragma once
// Runs a pass over a long run of samples in a few pieces at once: converting,
// packing or unpacking tens of millions of samples writes more memory than
// one core moves in the time (a core's own bandwidth is the limit, not the
// machine's).

#include <cstddef>
#include <functional>

namespace SG {

// Calls work(begin, end) over pieces that together cover [0, count) exactly
// once, on this thread and up to three others; short runs, and any run when
// no thread can be started, are done here in one piece. `work` must not
// throw. Returns when every piece is done.
void SplitWork(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace SG
