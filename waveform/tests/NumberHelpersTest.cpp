/*
 * Table tests for the text-to-number and number-to-text helpers, each row reported with its input
 * when it fails.
 */
#include "waveform/NumberHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>

namespace {

TEST(NumberHelpers, StrToDouble) {
  // Spaces and tabs anywhere are skipped ("1 000" is 1000, "1 e 2" is 100), and reading stops at
  // the first other character ("12,5" is 12, "3.3V" is 3.3). A leading letter gives 0, and "0X10"
  // gives only its leading 0.
  const std::pair<const char*, double> rows[] = {
      {"1 000", 1000.0}, {"- 2.5", -2.5}, {"1e-3", 0.001}, {"12,5", 12.0}, {"0X10", 0.0},
      {"", 0.0},         {"3.3V", 3.3},   {"V3.3", 0.0},   {"\t4", 4.0},   {"1 e 2", 100.0},
  };
  for (auto [text, value] : rows)
    EXPECT_EQ(waveform::StrToDouble(text), value) << '"' << text << '"';
}

// A field's text as one finite number, or none: what StrToDouble reads as 0
// or as the number before the rest is refused.
TEST(NumberHelpers, StrToDoubleWholeTakesOnlyAWholeFiniteNumber) {
  // Accepts the same spacing as StrToDouble, but any text left over, a bare sign, point or
  // exponent, a comma, or a value that overflows to infinity ("1e999") gives nullopt.
  const std::pair<const char*, std::optional<double>> rows[] = {
      {"1 000", 1000.0}, {"- 2.5", -2.5},         {"1e-3", 0.001},        {"1 e 2", 100.0},
      {"", std::nullopt}, {"-", std::nullopt},    {".", std::nullopt},    {"1e", std::nullopt},
      {"2x", std::nullopt}, {"0.5-", std::nullopt}, {"1e999", std::nullopt}, {"12,5", std::nullopt},
  };
  for (auto [text, value] : rows)
    EXPECT_EQ(waveform::StrToDoubleWhole(text), value) << '"' << text << '"';
}

TEST(NumberHelpers, StrToInt) {
  // Only the first sign counts ("--5" is -5, "+-7" is 7, "1+2" is 12). Reading stops at a point,
  // and a 0x prefix reads hex. Hex keeps the low 32 bits ("0X123456789" is 0x23456789), while
  // decimal overflow clamps to plus or minus INT_MAX.
  const std::pair<const char*, int> rows[] = {
      {"-12", -12},
      {"+12", 12},
      {"1+2", 12},
      {"12-", 12},
      {"--5", -5},
      {"0x1f", 31},
      {"-0X10", -16},
      {"12.9", 12},
      {"abc", 0},
      {"", 0},
      {"  -  7 ", -7},
      {"7-", 7},
      {"+-7", 7},
      {"0X", 0},
      {"0XZZ", 0},
      {"0X123456789", 0x23456789},
      {"99999999999", INT_MAX},
      {"-99999999999", -INT_MAX},
      {"-0X80000000", INT_MIN},
  };
  for (auto [text, value] : rows) EXPECT_EQ(waveform::StrToInt(text), value) << '"' << text << '"';
}

TEST(NumberHelpers, HexStrToInt) {
  // Digits are read in either case with an optional 0X prefix. Eight F digits wrap to -1, and a
  // ninth digit pushes the top one out of 32 bits.
  const std::pair<const char*, int> rows[] = {
      {"1F", 31},  {"0X1F", 31}, {"FFFFFFFF", -1},
      {"1G", 16},  {"1 F", 271}, {"123456789", 0x23456789},
      {"ff", 255}, {"", 0},
  };
  for (auto [text, value] : rows)
    EXPECT_EQ(waveform::HexStrToInt(text), value) << '"' << text << '"';
}

TEST(NumberHelpers, Formatting) {
  // A nonzero second argument puts "+" before a non-negative value; negatives carry "-" either
  // way. DoubleToStr always gives nine decimals.
  EXPECT_EQ(waveform::IntToStr(0, 1), "+0");
  EXPECT_EQ(waveform::IntToStr(-5, 1), "-5");
  EXPECT_EQ(waveform::IntToStr(-5, 0), "-5");
  EXPECT_EQ(waveform::IntToStr2(42, 7), "+42");
  EXPECT_EQ(waveform::IntToStr2(42, 0), "42");
  EXPECT_EQ(waveform::DoubleToStr(1.5), "1.500000000");
  EXPECT_EQ(waveform::DoubleToStr(-0.25), "-0.250000000");
  EXPECT_EQ(waveform::DoubleToStr(1e10), "10000000000.000000000");
  EXPECT_EQ(waveform::DoubleToStr(0.0), "0.000000000");
}

TEST(NumberHelpers, IntPow) {
  EXPECT_EQ(waveform::IntPow(2.0, 3), 8.0);
  EXPECT_EQ(waveform::IntPow(2.0, -2), 0.25);
  EXPECT_EQ(waveform::IntPow(0.0, 0), 1.0);
  EXPECT_EQ(waveform::IntPow(-2.0, 3), -8.0);
  // Zero to a negative power gives HUGE_VAL, while zero to the power 0 is 1.
  EXPECT_EQ(waveform::IntPow(0.0, -1), HUGE_VAL);
  EXPECT_EQ(waveform::IntPow(10.0, -1), 0.1);
}

// The numbers read and written do not depend on the C library's locale.
TEST(NumberHelpers, GermanLocaleChangesNothing) {
  // The name is copied because the pointer setlocale returns may be overwritten by its next call.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  const double read = waveform::StrToDouble("1.5");
  const CString written = waveform::DoubleToStr(1.5);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(read, 1.5);
  EXPECT_EQ(written, "1.500000000");
}

}  // namespace
