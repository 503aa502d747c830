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

// What is kept and what goes back to the system at once: small blocks,
// blocks over 32 MiB and blocks past 64 MiB in all are not kept; a request
// takes the closest kept block that fits it, and none of more than twice
// its size.
TEST(SampleMemory, KeptWithinItsBounds) {
  ASSERT_EQ(SG::KeptSampleBytes(), 0u) << "a fresh process keeps nothing";
  struct Row {
    std::size_t bytes;
    std::size_t keptAfter;  // once this block and those above it are released
  };
  const Row rows[] = {
      {kMiB, 0},                   // small: freed
      {40 * kMiB, 0},              // over 32 MiB: freed
      {30 * kMiB, 30 * kMiB},      // kept
      {20 * kMiB + 1, 52 * kMiB},  // kept as whole huge pages: 22 MiB
      {12 * kMiB, 64 * kMiB},      // kept: 64 MiB in all
      {10 * kMiB, 64 * kMiB},      // past 64 MiB in all: freed
  };
  std::vector<void*> blocks;
  for (const Row& row : rows) blocks.push_back(SG::AllocateSampleMemory(row.bytes, false));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_NE(blocks[i], nullptr) << rows[i].bytes;
    SG::ReleaseSampleMemory(blocks[i]);
    EXPECT_EQ(SG::KeptSampleBytes(), rows[i].keptAfter) << rows[i].bytes;
  }
  // 4 MiB: every kept block is more than twice as large; 31 MiB: none is
  // large enough. Both come fresh, and neither is kept after.
  for (const std::size_t bytes : {4 * kMiB, 31 * kMiB}) {
    void* p = SG::AllocateSampleMemory(bytes, false);
    EXPECT_EQ(SG::KeptSampleBytes(), 64 * kMiB) << bytes;
    SG::ReleaseSampleMemory(p);
    EXPECT_EQ(SG::KeptSampleBytes(), 64 * kMiB) << bytes;
  }
  // 20 MiB takes the 22 MiB block, the closest, then 16 MiB the 30 MiB one.
  void* twenty = SG::AllocateSampleMemory(20 * kMiB, false);
  EXPECT_EQ(twenty, blocks[3]);
  void* sixteen = SG::AllocateSampleMemory(16 * kMiB, false);
  EXPECT_EQ(sixteen, blocks[2]);
  EXPECT_EQ(SG::KeptSampleBytes(), 12 * kMiB);
  std::memset(twenty, 1, 20 * kMiB);  // each is whole and its own
  std::memset(sixteen, 2, 16 * kMiB);
  SG::ReleaseSampleMemory(twenty);
  SG::ReleaseSampleMemory(sixteen);
}

}  // namespace
