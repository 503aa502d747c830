/*
 * Tests the complex cores in SgCore through one shared function shape, with rows of inputs and
 * expected results checked in loops. The value rows compare results relative to the size of the
 * expected value. Inputs that must fail are checked both for the returned ErrDivideByZero code and
 * for leaving the outputs untouched. The last tests pin down when a part that is not a number, or
 * an infinite part, makes the magnitude zero.
 */
#include "analysis/complex/ComplexFunctions.h"
#include "analysis/core/CoreErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace SgCore;

namespace {
using Fn = std::function<int(double, double, double*, double*)>;
// Binds the exponent so that ComplexPowerCore fits the same four-argument Fn as the other cores
// and can sit in the same tables.
Fn Power(double p) {
  return
      [p](double re, double im, double* r, double* i) { return ComplexPowerCore(re, im, p, r, i); };
}
}  // namespace

TEST(ComplexFunctions, Values) {
  struct Row {
    const char* name;
    Fn fn;
    double re, im, wantRe, wantIm;
  };
  const std::vector<Row> rows = {
      {"ln(-1)", ComplexLnCore, -1, 0, 0, M_PI},
      {"log10(10)", ComplexLog10Core, 10, 0, 1, 0},
      {"(0,0)^2", Power(2), 0, 0, 0, 0},
      {"(0,2)^2", Power(2), 0, 2, -4, 0},
      {"sqrt(-4)", ComplexSqrtCore, -4, 0, 0, 2},
      {"sqrt(0)", ComplexSqrtCore, 0, 0, 0, 0},
      {"exp(i pi)", ComplexExpCore, 0, M_PI, -1, 0},
      {"1/(0,2)", ComplexReciprocalCore, 0, 2, 0, -0.5},
      {"1/(3,4)", ComplexReciprocalCore, 3, 4, 0.12, -0.16},
      // Magnitudes whose square overflows or underflows a double.
      {"ln(1e200)", ComplexLnCore, 1e200, 1e200, std::log(1e200) + 0.5 * std::log(2.0), M_PI / 4},
      {"ln(1e-200 i)", ComplexLnCore, 0, 1e-200, std::log(1e-200), M_PI / 2},
      {"sqrt(1e300)", ComplexSqrtCore, 1e300, 0, 1e150, 0},
      {"sqrt(4e-300)", ComplexSqrtCore, 4e-300, 0, 2e-150, 0},
      {"(1e200)^0.5", Power(0.5), 1e200, 0, 1e100, 0},
      {"(1e-200)^-0.5", Power(-0.5), 1e-200, 0, 1e100, 0},
      {"1/1e-200", ComplexReciprocalCore, 1e-200, 0, 1e200, 0},
      {"1/(1e200,1e200)", ComplexReciprocalCore, 1e200, 1e200, 0.5e-200, -0.5e-200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The outputs start at 99, so a core that returned 0 without storing its result fails the
    // comparison.
    double re = 99, im = 99;
    ASSERT_EQ(row.fn(row.re, row.im, &re, &im), 0);
    // Divides by the expected magnitude so the 1e-14 tolerance is relative: for 1/(1e200,1e200)
    // the scale is about 7.07e-201. The 1e-300 floor keeps zero expectations, such as sqrt(0),
    // from dividing by zero.
    const double scale = std::max(std::hypot(row.wantRe, row.wantIm), 1e-300);
    EXPECT_NEAR(re / scale, row.wantRe / scale, 1e-14);
    EXPECT_NEAR(im / scale, row.wantIm / scale, 1e-14);
  }
  double re = 0, im = 0;
  // Takes the branch where |re| >= |im|: t = 0/3 = 0 and d = 3, so the imaginary part is -(0/3), a
  // negative zero.
  ComplexReciprocalCore(3, 0, &re, &im);
  EXPECT_TRUE(std::signbit(im));  // the quotient is negated: -0
}

TEST(ComplexFunctions, DivisionsByZeroWriteNothing) {
  struct Row {
    const char* name;
    Fn fn;
    double re, im;
  };
  // 0^NaN fails because !(NaN > 0.0) is true, the same test that rejects 0^0 and negative powers.
  const std::vector<Row> rows = {
      {"ln 0", ComplexLnCore, 0, 0},
      {"log10 0", ComplexLog10Core, 0, 0},
      {"ln NaN", ComplexLnCore, NAN, 1},
      {"0^0", Power(0), 0, 0},
      {"0^NaN", Power(NAN), 0, 0},
      {"0^-1", Power(-1), 0, 0},
      {"0^-2.5", Power(-2.5), 0, 0},
      {"1/0", ComplexReciprocalCore, 0, 0},
      {"1/NaN", ComplexReciprocalCore, NAN, NAN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The outputs start at 7 and 8, so any write made before the error return shows up.
    double re = 7, im = 8;
    EXPECT_EQ(row.fn(row.re, row.im, &re, &im), ErrDivideByZero);
    EXPECT_EQ(re, 7);
    EXPECT_EQ(im, 8);
  }
}

// A part that is not a number makes re^2 + im^2 not a number, and that counts
// as zero even when the other part is infinite (where the magnitude would be
// +inf): the logarithms and the reciprocal refuse, the square root and a
// positive power give +0 in both parts.
TEST(ComplexFunctions, NotANumberBesideInfinityCountsAsZero) {
  constexpr double inf = INFINITY;
  struct Row {
    const char* name;
    Fn fn;
    double re, im;
    bool fails;  // else (+0, +0)
  };
  std::vector<Row> rows;
  const struct {
    const char* name;
    double re, im;
  } inputs[] = {{"(NaN,inf)", NAN, inf},
                {"(inf,NaN)", inf, NAN},
                {"(NaN,-inf)", NAN, -inf},
                {"(-inf,NaN)", -inf, NAN},
                {"(NaN,1)", NAN, 1}};
  // Seven functions over five inputs give 35 rows. z^0 and z^-1 refuse because their power is not
  // above zero.
  for (const auto& in : inputs) {
    rows.push_back({"ln", ComplexLnCore, in.re, in.im, true});
    rows.push_back({"log10", ComplexLog10Core, in.re, in.im, true});
    rows.push_back({"1/z", ComplexReciprocalCore, in.re, in.im, true});
    rows.push_back({"z^0", Power(0), in.re, in.im, true});
    rows.push_back({"sqrt", ComplexSqrtCore, in.re, in.im, false});
    rows.push_back({"z^2", Power(2), in.re, in.im, false});
    rows.push_back({"z^-1", Power(-1), in.re, in.im, true});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " of (" + std::to_string(row.re) + ", " +
                 std::to_string(row.im) + ")");
    double re = 7, im = 8;
    const int code = row.fn(row.re, row.im, &re, &im);
    if (row.fails) {
      EXPECT_EQ(code, ErrDivideByZero);
      EXPECT_EQ(re, 7);
      EXPECT_EQ(im, 8);
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(re, 0.0);
      EXPECT_EQ(im, 0.0);
      // The zero must come from Store(0.0, 0.0), which gives +0 in both parts.
      EXPECT_FALSE(std::signbit(re));
      EXPECT_FALSE(std::signbit(im));
    }
  }
}

// Infinite parts without a NaN are not zero: ln follows its formula.
TEST(ComplexFunctions, InfinitePartsAreNotZero) {
  double re = 0, im = 0;
  // hypot(inf, -inf) is inf, so the log is inf and atan2(-inf, inf) gives -pi/4.
  ASSERT_EQ(ComplexLnCore(INFINITY, -INFINITY, &re, &im), 0);
  EXPECT_EQ(re, INFINITY);
  EXPECT_DOUBLE_EQ(im, -M_PI / 4);
}
