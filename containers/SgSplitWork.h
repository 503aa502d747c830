#pragma once
// Runs a pass over a long run of samples in a few pieces at once: converting,
// packing or unpacking tens of millions of samples writes more memory than
// one core moves in the time (a core's own bandwidth is the limit, not the
// machine's).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace SG {

// The least piece worth a thread of its own for a pass that only moves
// memory; a pass that computes much for each element passes a smaller one.
inline constexpr std::size_t kLeastPiece = std::size_t{1} << 20;

// Calls work(begin, end) over pieces that together cover [0, count) exactly
// once, on this thread and up to three others, none shorter than
// `leastPiece`; short runs, and any run when no thread can be started, are
// done here in one piece. Each piece goes to the first thread free for it, so
// a helper slow to start leaves its share to the others. `work` must not
// throw. Returns when every piece is done.
void SplitWork(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work,
               std::size_t leastPiece = kLeastPiece);

// The same, gathering what each piece found: R work(begin, end) for each
// piece, the results in the order of the pieces, so that joining them in
// turn gives what one pass from the start would have (at least one).
template <class R, class Work>
std::vector<R> SplitWorkInOrder(std::size_t count, const Work& work) {
  std::mutex mutex;
  std::vector<std::pair<std::size_t, R>> found;
  SplitWork(count, [&](std::size_t begin, std::size_t end) {
    R result = work(begin, end);
    std::lock_guard lock(mutex);
    found.emplace_back(begin, std::move(result));
  });
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<R> results;
  results.reserve(found.size());
  for (auto& piece : found) results.push_back(std::move(piece.second));
  return results;
}

}  // namespace SG
