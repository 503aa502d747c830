// The complex value's transcendental functions, their errors and the
// magnitude.
#include "matrix/CSgComplexT.h"
#include "containers/CSgExceptionT.h"
#include "matrix/tests/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace SG;

using test::Z;

using DZ = CSgComplexT<double>;
using Op = std::function<DZ(const DZ&)>;

// Each row gives an operation as a member pointer or lambda, and the wanted parts are principal
// values: log10(-1) = ln(-1)/ln 10 = i·pi·log10(e), about 1.3644i, and 1/(3+4i) = (3-4i)/25 =
// 0.12-0.16i.
TEST(ComplexMath, DoubleValues) {
  const struct {
    const char* name;
    Op op;
    double re, im, wantRe, wantIm;
  } rows[] = {
      {"ln(-1)", &DZ::Log, -1, 0, 0, M_PI},
      {"ln(i)", &DZ::Log, 0, 1, 0, M_PI / 2},
      {"log10(100)", &DZ::Log10, 100, 0, 2, 0},
      {"log10(-1)", &DZ::Log10, -1, 0, 0, M_PI * std::log10(std::exp(1.0))},
      {"(1+i)^2", [](const DZ& z) { return z.Power(2); }, 1, 1, 0, 2},
      {"(0,0)^2", [](const DZ& z) { return z.Power(2); }, 0, 0, 0, 0},
      {"4^0.5", [](const DZ& z) { return z.Power(0.5); }, 4, 0, 2, 0},
      {"exp(i pi)", &DZ::Exp, 0, M_PI, -1, 0},
      {"exp(1)", &DZ::Exp, 1, 0, std::exp(1.0), 0},
      {"sqrt(-4)", &DZ::Sqrt, -4, 0, 0, 2},
      {"sqrt(0)", &DZ::Sqrt, 0, 0, 0, 0},
      {"1/(0,2)", &DZ::Reciprocal, 0, 2, 0, -0.5},
      {"1/(3,4)", &DZ::Reciprocal, 3, 4, 0.12, -0.16},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const DZ z = Z(row.re, row.im);
    const DZ r = row.op(z);
    EXPECT_NEAR(r.m_real, row.wantRe, 1e-12);
    EXPECT_NEAR(r.m_imag, row.wantIm, 1e-12);
    EXPECT_EQ(z.m_real, row.re);  // the value itself is unchanged
    EXPECT_EQ(z.m_imag, row.im);
  }
  // The reciprocal of 2+0i has an imaginary part of -0, which compares equal to 0.0 on the line
  // before, so only signbit shows the sign.
  const DZ half = Z(2.0, 0.0).Reciprocal();
  EXPECT_EQ(half.m_real, 0.5);
  EXPECT_EQ(half.m_imag, 0.0);
  EXPECT_TRUE(std::signbit(half.m_imag));
}

// Each result is computed in double and converted once to the element type, so fractions truncate
// toward zero: 1/2 gives 0 for int.
TEST(ComplexMath, ResultsConvertToTheElementType) {
  const CSgComplexT<char> root = Z<char>(-4, 0).Sqrt();  // real part a tiny positive number
  EXPECT_EQ(root.m_real, 0);
  EXPECT_EQ(root.m_imag, 2);
  const CSgComplexT<int> reciprocal = Z<int>(2, 0).Reciprocal();
  EXPECT_EQ(reciprocal.m_real, 0);
  EXPECT_EQ(reciprocal.m_imag, 0);
  const CSgComplexT<int> cube = Z<int>(-2, 0).Power(3);
  EXPECT_EQ(cube.m_real, -8);
  EXPECT_EQ(cube.m_imag, 0);  // -2.9e-15 truncates to 0
  const CSgComplexT<unsigned char> wrapped = Z<unsigned char>(2, 0).Power(9);
  EXPECT_EQ(wrapped.m_real, 0);  // 512 keeps its low 8 bits
  // The float result equals exp(1) in double rounded to float, because no float arithmetic happens
  // before that single conversion.
  const CSgComplexT<float> e = Z<float>(1, 0).Exp();
  EXPECT_EQ(e.m_real, static_cast<float>(std::exp(1.0)));
}

// Each error: CSgMathException -20060 "Divide by zero.", the value unchanged.
TEST(ComplexMath, DivideByZeroErrors) {
  // Power(0) is in this list, so 0 to the power 0 is refused the same way as a logarithm of 0, and
  // the error string carries the prefix Math Exception: before the text.
  const struct {
    const char* name;
    std::function<void(const CSgComplexT<int>&)> op;
  } rows[] = {
      {"Log", [](const CSgComplexT<int>& z) { z.Log(); }},
      {"Log10", [](const CSgComplexT<int>& z) { z.Log10(); }},
      {"Power(0)", [](const CSgComplexT<int>& z) { z.Power(0); }},
      {"Reciprocal", [](const CSgComplexT<int>& z) { z.Reciprocal(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CSgComplexT<int> zero;
    try {
      row.op(zero);
      ADD_FAILURE() << "no exception";
    } catch (CSgMathException* e) {
      EXPECT_EQ(e->GetErrorCode(), -20060);
      EXPECT_STREQ(e->GetErrorString(), "Math Exception: Divide by zero.");
      // Exceptions arrive as pointers, so each catch releases its own with Delete.
      e->Delete();
    }
    EXPECT_EQ(zero.m_real, 0);
  }
  // A part that is not a number counts as zero in these tests.
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only a type, so the CSgMathException is deleted and replaced by an
          // int; a call that throws nothing, or throws another type, fails the check.
          Z(std::numeric_limits<double>::quiet_NaN(), 0.0).Log();
        } catch (CSgMathException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
}

// A NaN part beside an infinite one is a zero value too: Log, Log10 and
// Reciprocal throw -20060 and leave the value, Sqrt and Power(2) give +0.
template <class T>
void CheckNotANumberBesideInfinity() {
  const T inf = std::numeric_limits<T>::infinity(), nan = std::numeric_limits<T>::quiet_NaN();
  using CZ = CSgComplexT<T>;
  const std::function<CZ(const CZ&)> failing[] = {&CZ::Log, &CZ::Log10, &CZ::Reciprocal};
  for (const CZ& z : {Z<T>(nan, inf), Z<T>(inf, nan), Z<T>(-inf, nan)}) {
    for (const auto& op : failing) {
      // Starting at 0 makes a call that throws nothing fail the next check instead of passing.
      int code = 0;
      try {
        op(z);
      } catch (CSgMathException* e) {
        code = e->GetErrorCode();
        e->Delete();
      }
      EXPECT_EQ(code, -20060);
      EXPECT_TRUE(std::isnan(z.m_real) || std::isnan(z.m_imag));
    }
    for (const CZ& r : {z.Sqrt(), z.Power(2)}) {
      EXPECT_EQ(r.m_real, 0);
      EXPECT_EQ(r.m_imag, 0);
      EXPECT_FALSE(std::signbit(r.m_real));
      EXPECT_FALSE(std::signbit(r.m_imag));
    }
  }
}

TEST(ComplexMath, NotANumberBesideInfinityIsZero) {
  CheckNotANumberBesideInfinity<double>();
  CheckNotANumberBesideInfinity<float>();
}

TEST(ComplexMath, Magnitude) {
  EXPECT_EQ(Z<int>(3, 4).Magnitude(), 5);
  // Integer magnitudes are floored: sqrt(2) gives 1.
  EXPECT_EQ(Z<int>(1, 1).Magnitude(), 1);
  EXPECT_EQ(Z<char>(-3, -4).Magnitude(), 5);
  EXPECT_FLOAT_EQ(Z<float>(1, 1).Magnitude(), 1.4142135f);
  EXPECT_DOUBLE_EQ(Z<double>(3e200, 4e200).Magnitude(), 5e200);  // no overflow of the squares
  // A NaN beside an infinite part gives NaN here, unlike the zero value the logarithms see in the
  // tests above.
  EXPECT_TRUE(std::isnan(Z<double>(NAN, -INFINITY).Magnitude()));
  EXPECT_TRUE(std::isnan(Z<float>(INFINITY, NAN).Magnitude()));
  EXPECT_EQ(Z<double>(-INFINITY, 1).Magnitude(), INFINITY);
  // Sums of squares beyond 32 bits: exact, not wrapped.
  EXPECT_EQ(Z<int>(46341, 46341).Magnitude(), 65536);
  EXPECT_EQ(Z<int>(-2147483647, 0).Magnitude(), 2147483647);
  EXPECT_EQ(Z<unsigned int>(4294967295u, 0).Magnitude(), 4294967295u);
  // 9e18 + 1 lies beyond the 53 bits of a double, so only the integer corrections after the double
  // estimate make the root exact.
  EXPECT_EQ(Z<unsigned int>(3000000000u, 1).Magnitude(), 3000000000u);
  EXPECT_EQ(Z<ULONG>(65536, 65536).Magnitude(), 92681u);
  // A root beyond T keeps T's low bits.
  EXPECT_EQ(Z<char>(-128, -128).Magnitude(), static_cast<char>(181));
}

}  // namespace
