// The reader's work grows in step with its input: the bytes it allocates
// (every copy of a text or a menu is an allocation) for a file eight times
// as long are about eight times as many, for long flat blocks and for menus
// nested eight times as deep. A reader that copied what each level holds
// into the level above would allocate about sixty-four times as much for
// the deeper menu. Counted, not timed.
#include "platform/resource/ResourceStore.h"
#include "platform/resource/tests/ResourceText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<std::size_t> allocated{0};
}  // namespace

void* operator new(std::size_t size) {
  allocated += size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Bytes allocated while reading the text (the text itself is made before).
std::size_t BytesToRead(const std::string& text) {
  resources::ResourceStore store;
  std::string error;
  const std::size_t before = allocated;
  const bool read = resources::ParseResources(text, "", store, error);
  const std::size_t used = allocated - before;
  EXPECT_TRUE(read) << error;
  return used;
}

TEST(ResourceParserGrowth, EightTimesTheInputIsAboutEightTimesTheWork) {
  const struct {
    const char* name;
    std::string small, large;
  } rows[] = {
      {"flat blocks", resourcetest::FlatBlocks(2000), resourcetest::FlatBlocks(16000)},
      {"nested menus", resourcetest::NestedMenu(7, 200), resourcetest::NestedMenu(63, 200)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double inputRatio = static_cast<double>(row.large.size()) / row.small.size();
    ASSERT_GT(inputRatio, 7.5);
    ASSERT_LT(inputRatio, 8.5);
    const double workRatio = static_cast<double>(BytesToRead(row.large)) / BytesToRead(row.small);
    EXPECT_LT(workRatio, 12.0) << "input x" << inputRatio;
    EXPECT_GT(workRatio, 4.0);  // the count does see the reader's work
  }
}

}  // namespace
