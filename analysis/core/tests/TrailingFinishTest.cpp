// Blocks finished behind a pass: each one once, only when every sample of it
// is final, whatever order and threads the pass tells its stretches from; a
// pass that tells stretches again at its end, or some not at all, still ends
// with every block finished on its final samples; an exception of the pass
// stops the helpers.
// The names hold "Concurrent" so that the ThreadSanitizer build runs them.
#include "analysis/core/TrailingFinish.h"

#include "analysis/core/tests/PieceThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace SgCore;

namespace {

// Not a multiple of any block size, and long enough for helpers.
constexpr std::size_t kCount = 1000003;
constexpr double kNotYet = -1.0;

double Final(std::size_t i) { return static_cast<double>(i % 1009) + 0.5; }

// A pass's output, what the finish saw of it, and how often each sample was
// finished.
struct Output {
  explicit Output(std::size_t n)
      : count(n), out(n, kNotYet), seen(n, 0.0), times(std::make_unique<std::atomic<int>[]>(n)) {}
  std::size_t count;
  std::vector<double> out, seen;
  std::unique_ptr<std::atomic<int>[]> times;
  std::atomic<bool> sawUnfinished{false};

  BlockFinish Finish() {
    return [this](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        if (out[i] != Final(i)) sawUnfinished = true;
        seen[i] = out[i];
        times[i].fetch_add(1, std::memory_order_relaxed);
      }
    };
  }
  void Write(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) out[i] = Final(i);
  }
  // Writes [begin, end) a stretch at a time, telling each once written.
  void WriteAndTell(const StretchSink& sink, std::size_t begin, std::size_t end) {
    for (std::size_t b = begin; b < end; b += kStretch) {
      const std::size_t e = std::min(end, b + kStretch);
      Write(b, e);
      sink(b, e);
    }
  }
};

using Pass = std::function<void(Output&, const StretchSink&)>;

struct Row {
  const char* name;
  Pass pass;
  bool eachSampleToldOnce;
};

const Row kRows[] = {
    {"one thread in order",
     [](Output& o, const StretchSink& s) { o.WriteAndTell(s, 0, o.count); }, true},
    {"four threads on pieces that do not follow the blocks",
     [](Output& o, const StretchSink& s) {
       core_tests::OnFourThreads(o.count, [&](std::size_t b, std::size_t e) { o.WriteAndTell(s, b, e); });
     },
     true},
    {"from both ends toward the middle, as the symmetric windows go",
     [](Output& o, const StretchSink& s) {
       const std::size_t half = o.count / 2;
       for (std::size_t b = 0; b < half; b += kStretch) {
         const std::size_t e = std::min(half, b + kStretch);
         o.Write(b, e);
         o.Write(o.count - e, o.count - b);
         s(b, e);
         s(o.count - e, o.count - b);
       }
       if (o.count % 2) {
         o.Write(half, half + 1);
         s(half, half + 1);
       }
     },
     true},
    {"every stretch told again once all of them are final",
     [](Output& o, const StretchSink& s) {
       o.WriteAndTell(s, 0, o.count);
       for (std::size_t b = 0; b < o.count; b += kStretch) s(b, std::min(o.count, b + kStretch));
     },
     false},
    {"a stretch in the middle never told",
     [](Output& o, const StretchSink& s) {
       const std::size_t from = o.count * 3 / 10, to = o.count / 2;
       o.WriteAndTell(s, 0, from);
       o.Write(from, to);
       o.WriteAndTell(s, to, o.count);
     },
     false},
};

void RunRow(const Row& row, std::size_t count) {
  SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(count) + " samples");
  Output o(count);
  RunWithTrailingFinish(count, o.Finish(), [&](const StretchSink& sink) { row.pass(o, sink); });
  std::size_t wrong = 0, notOnce = 0;
  for (std::size_t i = 0; i < count; ++i) {
    wrong += o.seen[i] != Final(i);
    notOnce += o.times[i].load() != 1;
  }
  EXPECT_EQ(wrong, 0u) << "samples finished on values that were not final";
  if (row.eachSampleToldOnce) {
    EXPECT_EQ(notOnce, 0u) << "samples finished other than once";
    EXPECT_FALSE(o.sawUnfinished) << "a block finished before all of it was told";
  }
}

}  // namespace

TEST(TrailingFinish, ConcurrentPassesEndWithEveryBlockFinishedOnItsFinalSamples) {
  for (const Row& row : kRows) RunRow(row, kCount);
  // A short output is finished in the pass itself, stretch by stretch.
  for (const Row& row : kRows) RunRow(row, 10007);
}

TEST(TrailingFinish, ConcurrentPassThatThrowsStopsTheHelpersAndPassesItOn) {
  Output o(kCount);
  EXPECT_THROW(RunWithTrailingFinish(kCount, o.Finish(),
                                     [&](const StretchSink& sink) {
                                       o.WriteAndTell(sink, 0, kCount / 2);
                                       throw std::runtime_error("refused");
                                     }),
               std::runtime_error);
  for (std::size_t i = kCount / 2 + 65536; i < kCount; ++i)
    ASSERT_EQ(o.times[i].load(), 0) << "untold samples finished after a failed pass, at " << i;
  // The next run is whole again.
  RunRow(kRows[0], kCount);
}
