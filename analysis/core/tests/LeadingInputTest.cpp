// An input written ahead of the pass that asks for it: every sample the
// pass reads after asking is the input's, each is written exactly once,
// and the input is whole when the call returns, also where the pass never
// asked, and when it throws. Short inputs (prepared as the pass asks) and
// long ones (with a helper running ahead), asked for in the orders the
// windows and filters ask.
// The names hold "Concurrent" so that the ThreadSanitizer build runs them.
#include "analysis/core/LeadingInput.h"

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

namespace leading_input_test {

using namespace SgCore;

constexpr double kUnwritten = -1.0;

double Input(std::size_t i) { return static_cast<double>(i % 997) + 0.25; }

// The input's memory, how often each sample was written, and whether the
// pass ever read a sample that was not the input's.
struct Work {
  explicit Work(std::size_t n)
      : count(n), x(n, kUnwritten), writes(std::make_unique<std::atomic<int>[]>(n)) {}
  std::size_t count;
  std::vector<double> x;
  std::unique_ptr<std::atomic<int>[]> writes;
  std::atomic<bool> readUnwritten{false};

  InputPrepare Prepare() {
    return [this](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        x[i] = Input(i);
        writes[i].fetch_add(1, std::memory_order_relaxed);
      }
    };
  }
  // Asks for [begin, end) and reads it, a stretch at a time.
  void AskAndRead(const StretchSink& sink, std::size_t begin, std::size_t end) {
    for (std::size_t b = begin; b < end; b += kStretch) {
      const std::size_t e = std::min(end, b + kStretch);
      sink.Need(b, e);
      for (std::size_t i = b; i < e; ++i)
        if (x[i] != Input(i)) readUnwritten = true;
    }
  }
};

using Pass = std::function<void(Work&, const StretchSink&)>;

struct Row {
  const char* name;
  Pass pass;
};

const Row kRows[] = {
    {"in order, as a filter asks",
     [](Work& w, const StretchSink& s) { w.AskAndRead(s, 0, w.count); }},
    {"from both ends toward the middle, as the symmetric windows ask",
     [](Work& w, const StretchSink& s) {
       const std::size_t half = w.count / 2;
       for (std::size_t b = 0; b < half; b += kStretch) {
         const std::size_t e = std::min(half, b + kStretch);
         w.AskAndRead(s, b, e);
         w.AskAndRead(s, w.count - e, w.count - b);
       }
       w.AskAndRead(s, half, w.count - half);
     }},
    {"four threads on pieces that do not follow the blocks",
     [](Work& w, const StretchSink& s) {
       core_tests::OnFourThreads(w.count, [&](std::size_t b, std::size_t e) { w.AskAndRead(s, b, e); });
     }},
    {"all of it at once, then again",
     [](Work& w, const StretchSink& s) {
       s.Need(0, w.count);
       w.AskAndRead(s, 0, w.count);
     }},
    {"a stretch in the middle never asked for",
     [](Work& w, const StretchSink& s) {
       w.AskAndRead(s, 0, w.count * 3 / 10);
       w.AskAndRead(s, w.count / 2, w.count);
     }},
    {"nothing asked for", [](Work&, const StretchSink&) {}},
};

void ExpectWholeAndWrittenOnce(const Work& w) {
  for (std::size_t i = 0; i < w.count; ++i) {
    ASSERT_EQ(w.writes[i].load(), 1) << "sample " << i;
    ASSERT_EQ(w.x[i], Input(i)) << "sample " << i;
  }
}

// Short: prepared by the pass as it asks; long: with a helper ahead.
const std::size_t kCounts[] = {5000, 1000003};

TEST(LeadingInput, ConcurrentPassesReadOnlyTheInputAndLeaveItWhole) {
  for (const std::size_t count : kCounts)
    for (const Row& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(count) + " samples");
      Work w(count);
      bool told = false;
      auto take = [&](std::size_t, std::size_t) { told = true; };
      RunWithLeadingInput(count, w.Prepare(), SinkOf(take),
                          [&](const StretchSink& sink) {
                            row.pass(w, sink);
                            sink(0, 1);  // the outer sink is passed on
                          });
      EXPECT_FALSE(w.readUnwritten);
      EXPECT_TRUE(told);
      ExpectWholeAndWrittenOnce(w);
    }
}

TEST(LeadingInput, ConcurrentPassThatThrowsLeavesTheInputWholeAndPassesItOn) {
  for (const std::size_t count : kCounts) {
    SCOPED_TRACE(std::to_string(count) + " samples");
    Work w(count);
    EXPECT_THROW(RunWithLeadingInput(count, w.Prepare(), StretchSink{},
                                     [&](const StretchSink& sink) {
                                       w.AskAndRead(sink, 0, count / 3);
                                       throw std::runtime_error("refused");
                                     }),
                 std::runtime_error);
    EXPECT_FALSE(w.readUnwritten);
    ExpectWholeAndWrittenOnce(w);
  }
}

}  // namespace leading_input_test
