// Splitting a long pass into pieces run at once: every index is covered
// exactly once, whatever the count, and short runs stay on the caller.
#include "containers/SgSplitWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

TEST(SplitWork, EveryIndexOnceWhateverTheCount) {
  for (std::size_t count :
       {std::size_t{0}, std::size_t{1}, std::size_t{1} << 20, (std::size_t{2} << 20) - 1,
        (std::size_t{2} << 20) + 63, (std::size_t{4} << 20) + 5, (std::size_t{9} << 20) + 1}) {
    auto seen = std::make_unique<std::atomic<unsigned char>[]>(count + 1);
    std::mutex lock;
    std::size_t pieces = 0;
    bool emptyPiece = false;
    SG::SplitWork(count, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) ++seen[i];
      std::lock_guard guard(lock);
      ++pieces;
      emptyPiece = emptyPiece || begin >= end;
    });
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < count; ++i) wrong += seen[i] != 1;
    EXPECT_EQ(wrong, 0u) << count;
    EXPECT_EQ(seen[count], 0) << count;  // nothing beyond the end
    EXPECT_GE(pieces, 1u) << count;
    EXPECT_LE(pieces, 4u) << count;
    EXPECT_FALSE(emptyPiece && count > 0) << count;
  }
}

// Pass after pass, each with work and data that end with the call: every
// index is done when it returns, and a helper that arrives after its pass
// has ended touches neither (the sanitizer builds see any late access).
TEST(SplitWork, ManyPassesInARowEachCompleteWhenItReturns) {
  constexpr std::size_t kCount = 1000;
  std::size_t incomplete = 0;
  for (int pass = 0; pass < 500; ++pass) {
    std::vector<std::atomic<int>> hits(kCount);
    SG::SplitWork(
        kCount,
        [&hits](std::size_t begin, std::size_t end) {
          for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
        },
        64);
    for (const auto& hit : hits) incomplete += hit.load() != 1;
  }
  EXPECT_EQ(incomplete, 0u);
}

TEST(SplitWork, AShortRunStaysOnTheCallingThread) {
  const auto caller = std::this_thread::get_id();
  bool here = false;
  SG::SplitWork(1000,
                [&](std::size_t, std::size_t) { here = std::this_thread::get_id() == caller; });
  EXPECT_TRUE(here);
}

// What the pieces found comes back in the order of the pieces, whichever
// finished first; a run done in one piece gives one result.
TEST(SplitWork, ResultsComeInTheOrderOfThePieces) {
  for (std::size_t count : {std::size_t{0}, std::size_t{1000}, (std::size_t{4} << 20) + 5}) {
    // The first piece waits for the last one to finish (a bounded wait: the
    // pieces run one after another where no thread could be started).
    std::atomic<bool> lastDone = false;
    const auto ranges = SG::SplitWorkInOrder<std::pair<std::size_t, std::size_t>>(
        count, [&](std::size_t begin, std::size_t end) {
          const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
          if (begin == 0 && end < count)
            while (!lastDone && std::chrono::steady_clock::now() < giveUp)
              std::this_thread::yield();
          if (end == count) lastDone = true;
          return std::make_pair(begin, end);
        });
    ASSERT_FALSE(ranges.empty()) << count;
    EXPECT_EQ(ranges.front().first, 0u) << count;
    EXPECT_EQ(ranges.back().second, count) << count;
    for (std::size_t i = 1; i < ranges.size(); ++i)
      EXPECT_EQ(ranges[i].first, ranges[i - 1].second) << count;
  }
}
