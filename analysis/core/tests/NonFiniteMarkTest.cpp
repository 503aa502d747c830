/*
 * Checks, for float and double, that OR-ing NonFiniteMark of each sample into one NonFiniteBits
 * value and then asking MarksNonFinite raises no mark for finite values and does raise one when a
 * single infinity or NaN sits among finite ones. The finite cases cover signed zeros, the
 * extremes, the smallest normal values and subnormals.
 */
#include "analysis/core/NonFiniteMark.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace SgCore;

namespace {

template <class T>
class NonFiniteMarkTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(NonFiniteMarkTest, Types);

template <class T>
bool MarksSay(const std::vector<T>& samples) {
  NonFiniteBits<T> marks = 0;
  for (T x : samples) marks |= NonFiniteMark(x);
  return MarksNonFinite(marks);
}

TYPED_TEST(NonFiniteMarkTest, FiniteSamplesOfEveryKindLeaveNoMark) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  const std::vector<T> finite = {
      T(0),         -T(0),    T(1),      T(-1),           L::max(),
      -L::max(),    L::min(), -L::min(), L::denorm_min(), -L::denorm_min(),
      L::epsilon(), T(1e30)};
  for (T x : finite) EXPECT_FALSE(MarksSay(std::vector<T>{x})) << x;
  EXPECT_FALSE(MarksSay(finite));
}

TYPED_TEST(NonFiniteMarkTest, OneNonFiniteSampleAmongFiniteOnesIsMarked) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  for (T bad :
       {L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN()}) {
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{9}}) {
      // Ten copies of -max, the most negative finite value. Positions 0, 5 and 9 put the bad
      // sample first, inside and last, so a mark lost at either end of the loop would fail.
      std::vector<T> samples(10, -L::max());
      samples[at] = bad;
      EXPECT_TRUE(MarksSay(samples)) << bad << " at " << at;
    }
  }
}

}  // namespace
