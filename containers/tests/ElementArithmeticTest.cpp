/*
 * Checks the element arithmetic and conversion rules against worked values: integer results wrap
 * in the element's own width, integer division without a quotient gives a defined value, floating
 * results follow IEEE, and ConvertElement keeps low bits or truncates toward zero. The last test
 * runs ConvertElements over a run long enough to be split into pieces and compares each element
 * with the single-element rule.
 */
#include "containers/SgElementArithmetic.h"
#include "containers/SgElementConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace SG;

TEST(ElementArithmetic, IntegersWrapInTheirWidth) {
  // 250 + 10 = 260 wraps modulo 256 to 4; below, 65535 * 65535 = 2^32 - 2^17 + 1 leaves 1 in 16
  // bits.
  EXPECT_EQ(Arith::Add<unsigned char>(250, 10), 4);
  EXPECT_EQ(Arith::Neg<unsigned char>(1), 255);
  EXPECT_EQ(Arith::Neg<unsigned char>(0), 0);
  EXPECT_EQ(Arith::Add<int>(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(Arith::Mul<unsigned short>(65535, 65535), 1);
  EXPECT_EQ(Arith::Mul<int>(INT_MAX, 2), -2);
  EXPECT_EQ(Arith::Sub<char>(-128, 1), 127);
  EXPECT_EQ(Arith::Neg<int>(INT_MIN), INT_MIN);
  EXPECT_EQ(Arith::Div<int>(-7, 2), -3);  // truncation toward zero
}

TEST(ElementArithmetic, IntegerDivisionWithoutQuotientIsDefined) {
  // Division by zero gives 0 and the most negative value divided by -1 gives itself, for each
  // width, rather than trapping.
  EXPECT_EQ(Arith::Div<int>(7, 0), 0);
  EXPECT_EQ(Arith::Div<unsigned int>(7, 0), 0u);
  EXPECT_EQ(Arith::Div<char>(-5, 0), 0);
  EXPECT_EQ(Arith::Div<int>(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(Arith::Div<short>(SHRT_MIN, -1), SHRT_MIN);
  EXPECT_EQ(Arith::Div<char>(CHAR_MIN, -1), CHAR_MIN);
}

TEST(ElementArithmetic, FloatingFollowsIeee) {
  EXPECT_EQ(Arith::Div<float>(1, 0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Arith::Div<double>(-1, 0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Arith::Div<float>(0, 0)));
}

TEST(ElementArithmetic, AbsKeepsWhatIsNotBelowZero) {
  EXPECT_EQ(Arith::Abs<char>(-5), 5);
  // The most negative char has no positive counterpart and stays -128; -0.0 keeps its sign bit and
  // NaN stays NaN.
  EXPECT_EQ(Arith::Abs<char>(-128), -128);
  EXPECT_TRUE(std::signbit(Arith::Abs(-0.0)));
  EXPECT_TRUE(std::isnan(Arith::Abs(std::nan(""))));
  EXPECT_EQ(Arith::Abs<unsigned int>(4000000000u), 4000000000u);
}

TEST(ElementConvert, ConversionTable) {
  // 300 keeps its low 8 bits, 300 - 256 = 44; 300.0 goes through the 64-bit integer 300 to the
  // same 44.
  EXPECT_EQ(ConvertElement<unsigned char>(300), 44);
  EXPECT_EQ(ConvertElement<unsigned char>(-1), 255);
  EXPECT_EQ(ConvertElement<int>(2.7), 2);
  EXPECT_EQ(ConvertElement<int>(-2.7), -2);
  EXPECT_EQ(ConvertElement<unsigned char>(300.0), 44);
  EXPECT_EQ(ConvertElement<short>(static_cast<short>(-1)), -1);
  EXPECT_EQ(ConvertElement<unsigned int>(static_cast<short>(-1)), 0xFFFFFFFFu);
  EXPECT_EQ(ConvertElement<double>(0xFFFFFFFFu), 4294967295.0);
  EXPECT_EQ(ConvertElement<float>(0.1), 0.1f);
  // No integer exists for these: 0 instead of undefined behaviour.
  EXPECT_EQ(ConvertElement<int>(std::nan("")), 0);
  EXPECT_EQ(ConvertElement<int>(1e300), 0);
  EXPECT_EQ(ConvertElement<int>(-std::numeric_limits<double>::infinity()), 0);
}

// A long run is converted in pieces: every element by the rule above, none
// past the end.
TEST(ElementConvert, ALongRunConvertsEachElementByTheRule) {
  // With two or more cores and the default least piece of 2^20, this splits into two pieces: half
  // of 2,100,003 rounded up to 64 elements is 1,050,048, leaving 1,049,955 for the uneven second
  // piece.
  const unsigned int n = 2100003;
  std::vector<double> source(n);
  for (unsigned int i = 0; i < n; ++i)
    source[i] = i % 1000 == 7 ? std::nan("") : (double(i) - n / 2.0) * 1234.5678;
  // The extra element beyond n keeps -7 only if no piece writes past the end.
  std::vector<int> target(n + 1, -7);
  ConvertElements(target.data(), source.data(), n);
  for (unsigned int i = 0; i < n; ++i)
    ASSERT_EQ(target[i], ConvertElement<int>(source[i])) << "element " << i;
  EXPECT_EQ(target[n], -7);
}

}  // namespace
