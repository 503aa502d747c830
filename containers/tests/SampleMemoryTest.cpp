#include "containers/SgAllocate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// A released large block serves the next large allocation it fits, zeroed
// when asked, and is no longer counted as kept.
TEST(SampleMemory, ReleasedLargeBlockServesTheNext) {
  const std::size_t before = SG::KeptSampleBytes();
  void* p = SG::AllocateSampleMemory(6 * kMiB, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 * kMiB), 0u);
  std::memset(p, 0x5A, 6 * kMiB);
  SG::ReleaseSampleMemory(p);
  EXPECT_EQ(SG::KeptSampleBytes(), before + 6 * kMiB);

  const std::size_t again = 6 * kMiB - 100;
  auto* q = static_cast<unsigned char*>(SG::AllocateSampleMemory(again, true));
  EXPECT_EQ(q, p);
  EXPECT_EQ(SG::KeptSampleBytes(), before);
  EXPECT_TRUE(std::all_of(q, q + again, [](unsigned char b) { return b == 0; }));
  SG::ReleaseSampleMemory(q);
}

// What is kept and what goes back to the system: small blocks and blocks
// over 160 MiB at once; past 256 MiB in all, the oldest kept blocks, to make
// room for the one released last. A request takes the closest kept block
// that fits it, and none of more than twice its size.
TEST(SampleMemory, KeptWithinItsBounds) {
  ASSERT_EQ(SG::KeptSampleBytes(), 0u) << "a fresh process keeps nothing";
  struct Row {
    std::size_t bytes;
    std::size_t keptAfter;  // once this block and those above it are released
  };
  const Row rows[] = {
      {kMiB, 0},                    // small: freed
      {170 * kMiB, 0},              // over 160 MiB: freed
      {150 * kMiB, 150 * kMiB},     // kept
      {60 * kMiB + 1, 212 * kMiB},  // kept as whole huge pages: 62 MiB
      {44 * kMiB, 256 * kMiB},      // kept: 256 MiB in all
      {10 * kMiB, 116 * kMiB},      // kept; the oldest, 150 MiB, went to make room
  };
  std::vector<void*> blocks;
  for (const Row& row : rows) blocks.push_back(SG::AllocateSampleMemory(row.bytes, false));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_NE(blocks[i], nullptr) << rows[i].bytes;
    SG::ReleaseSampleMemory(blocks[i]);
    EXPECT_EQ(SG::KeptSampleBytes(), rows[i].keptAfter) << rows[i].bytes;
  }
  // 4 MiB: every kept block is more than twice as large; 63 MiB: none is
  // large enough. Both come fresh, and the kept ones stay.
  for (const std::size_t bytes : {4 * kMiB, 63 * kMiB}) {
    const std::size_t kept = SG::KeptSampleBytes();
    void* p = SG::AllocateSampleMemory(bytes, false);
    EXPECT_EQ(SG::KeptSampleBytes(), kept) << bytes;
    SG::ReleaseSampleMemory(p);
  }
  EXPECT_EQ(SG::KeptSampleBytes(), 184 * kMiB);  // 116 + 4 + 64 (63 MiB as whole huge pages)
  // 40 MiB takes the 44 MiB block, the closest, then 50 MiB the 62 MiB one.
  void* forty = SG::AllocateSampleMemory(40 * kMiB, false);
  EXPECT_EQ(forty, blocks[4]);
  void* fifty = SG::AllocateSampleMemory(50 * kMiB, false);
  EXPECT_EQ(fifty, blocks[3]);
  EXPECT_EQ(SG::KeptSampleBytes(), 78 * kMiB);
  std::memset(forty, 1, 40 * kMiB);  // each is whole and its own
  std::memset(fifty, 2, 50 * kMiB);
  SG::ReleaseSampleMemory(forty);
  SG::ReleaseSampleMemory(fifty);
}

// Kept blocks above a size go back to the system on request; the others
// stay.
TEST(SampleMemory, KeptBlocksAboveASizeGoBack) {
  SG::ReleaseKeptSampleMemory(32 * kMiB);
  void* large = SG::AllocateSampleMemory(40 * kMiB, false);
  void* small = SG::AllocateSampleMemory(8 * kMiB, false);
  const std::size_t before = SG::KeptSampleBytes();
  SG::ReleaseSampleMemory(large);
  SG::ReleaseSampleMemory(small);
  ASSERT_EQ(SG::KeptSampleBytes(), before + 48 * kMiB);
  SG::ReleaseKeptSampleMemory(32 * kMiB);
  EXPECT_EQ(SG::KeptSampleBytes(), before + 8 * kMiB);
  void* again = SG::AllocateSampleMemory(8 * kMiB, false);
  EXPECT_EQ(again, small);
  SG::ReleaseSampleMemory(again);
}

// Sixteen blocks are kept at most: the seventeenth released sends the oldest
// back to the system, whatever their total.
TEST(SampleMemory, SixteenBlocksAtMost) {
  std::vector<void*> blocks;
  for (int i = 0; i < 17; ++i) blocks.push_back(SG::AllocateSampleMemory(4 * kMiB, false));
  const std::size_t before = SG::KeptSampleBytes();
  for (void* p : blocks) SG::ReleaseSampleMemory(p);
  EXPECT_LE(SG::KeptSampleBytes(), before + 16 * 4 * kMiB);
  // The block released first is no longer kept: the one taken now is another.
  void* again = SG::AllocateSampleMemory(4 * kMiB, false);
  EXPECT_NE(again, blocks[0]);
  SG::ReleaseSampleMemory(again);
}

}  // namespace
