/*
 * Tests the periodic-wave generators. It checks quarter-cycle sine and square samples, how the
 * carried phase is wrapped, and the single-value functions at their corners. It also checks table
 * lookup with interpolation and its edge phases, and that a count below one is refused with phase
 * and output left alone. Finally it checks that long runs, which may be shared among cores, match
 * a single sample-by-sample pass bit for bit. Each test sets the phase it passes in and checks
 * both the samples written and the phase left behind.
 */
#include "analysis/core/CoreErrors.h"
#include "analysis/generators/Generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace SgCore;

TEST(Waves, SineAndSquareQuarterCycles) {
  std::vector<double> out(4);
  double phase = 0;
  // A frequency of 0.25 makes the step 90 degrees per sample. After four samples the phase has
  // summed to 360, which wraps to exactly 0.
  ASSERT_EQ(SineWaveCore(4, 1, 0.25, &phase, out.data()), 0);
  const double want[] = {0, 1, 0, -1};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], want[k], 1e-15);
  EXPECT_EQ(phase, 0.0);

  phase = 0;
  // A duty of 25 makes the square high only while the wrapped phase is below 0.25 * 360 = 90. Of
  // the phases 0, 90, 180 and 270, only the first qualifies.
  ASSERT_EQ(SquareWaveCore(4, 1, 0.25, &phase, 25, out.data()), 0);
  EXPECT_EQ(out, (std::vector<double>{1, -1, -1, -1}));
  phase = 0;
  // With a duty of 0 the threshold is 0, and no wrapped phase is below it, so every sample is low.
  ASSERT_EQ(SquareWaveCore(4, 1, 0.25, &phase, 0, out.data()), 0);
  EXPECT_EQ(out, (std::vector<double>{-1, -1, -1, -1}));
}

TEST(Waves, NegativePhaseIsWrappedAfterTheCall) {
  std::vector<double> out(3);
  double phase = -90;
  // A frequency of 0 makes the step 0, so all three samples are 2 * sin(-90 degrees) = -2. The
  // phase left is -90 wrapped to 270.
  ASSERT_EQ(SineWaveCore(3, 2, 0.0, &phase, out.data()), 0);
  EXPECT_EQ(out, (std::vector<double>{-2, -2, -2}));
  EXPECT_EQ(phase, 270.0);
}

TEST(Waves, ValueFunctionsAtTheirCorners) {
  struct Row {
    double phase, triangle, sawtooth;
  };
  // -90 and 450 wrap to 270 and 90, so they must repeat the values of those rows.
  for (const Row& r : {Row{0, 0, 0}, Row{90, 1, 0.5}, Row{180, 0, -1}, Row{270, -1, -0.5},
                       Row{-90, -1, -0.5}, Row{450, 1, 0.5}}) {
    SCOPED_TRACE(r.phase);
    EXPECT_NEAR(TriangleWaveValue(r.phase), r.triangle, 1e-15);
    EXPECT_NEAR(SawtoothWaveValue(r.phase), r.sawtooth, 1e-15);
  }
  // A NaN duty fails the d >= 0 test and is clamped to 0, so the square is always low. A duty of
  // 150 is clamped to 1, so every phase below 360 is high.
  EXPECT_EQ(SquareWaveValue(10, NAN), -1.0);
  EXPECT_EQ(SquareWaveValue(359, 150), 1.0);
}

TEST(Waves, ArbitraryWaveInterpolatesAndStaysInsideItsTable) {
  const double table[] = {0, 10, 20, 30};
  std::vector<double> out(6);
  double phase = 0;  // four table entries per cycle; half a step per sample
  // The table phase starts at 0, and the step is 4 * 0.125 = 0.5 entries, so samples fall at 0,
  // 0.5, ..., 2.5. The final table phase of 3 converts to 360 / 4 * 3 = 270 degrees.
  ASSERT_EQ(ArbitraryWaveCore(6, 1, 0.125, &phase, table, 4, 1, out.data()), 0);
  EXPECT_EQ(out, (std::vector<double>{0, 5, 10, 15, 20, 25}));
  EXPECT_DOUBLE_EQ(phase, 270.0);
  // Wrap-around interpolates between the last entry and the first.
  EXPECT_DOUBLE_EQ(ArbitraryWaveValue(3.5, table, 4, 1), 15.0);
  // A phase just below zero wraps to exactly the table length in floating
  // point; it must not read table[4].
  EXPECT_EQ(ArbitraryWaveValue(-1e-17, table, 4, 0), 0.0);
  // The wrapped value equals the length, so the first entry, 0, is returned even with
  // interpolation on. NaN fails the range test and is not equal to the length, so it yields 0.
  EXPECT_EQ(ArbitraryWaveValue(-1e-17, table, 4, 1), 0.0);
  EXPECT_EQ(ArbitraryWaveValue(NAN, table, 4, 1), 0.0);

  phase = 123;
  // With an empty table every value is 0. The starting table phase is 0 * phase = 0, and the step
  // is 0, so the phase left wraps to 0.
  ASSERT_EQ(ArbitraryWaveCore(3, 1, 0.1, &phase, nullptr, 0, 1, out.data()), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[2], 0.0);
  EXPECT_EQ(phase, 0.0);
}

TEST(Waves, RefusalLeavesPhaseAndOutputAlone) {
  std::vector<double> out(2, 5.0);
  double phase = 45;
  // Each refusal returns before any sample or the phase is touched.
  EXPECT_EQ(SineWaveCore(0, 1, 0.1, &phase, out.data()), ErrSamplesGtZero);
  EXPECT_EQ(SquareWaveCore(-1, 1, 0.1, &phase, 50, out.data()), ErrSamplesGtZero);
  EXPECT_EQ(ArbitraryWaveCore(0, 1, 0.1, &phase, nullptr, 0, 0, out.data()), ErrSamplesGtZero);
  EXPECT_EQ(phase, 45.0);
  EXPECT_EQ(out, (std::vector<double>{5, 5}));
}

// A long wave is worked in pieces, on several cores where there are: every
// sample, and the phase left, must still be those of one pass that adds the
// step sample by sample from the given phase.
TEST(Waves, LongWavesEqualOnePassSampleBySample) {
  // The sample count is well above one piece's least size, so the run can be split. The negative
  // start phase also exercises wrapping.
  const int n = 300001;
  const double amplitude = 1.5, frequency = 0.000123456789, start = -37.25;
  struct Case {
    const char* name;
    std::function<int(double*, double*)> wave;
    std::function<double(double)> value;
  };
  const Case cases[] = {
      {"sine",
       [&](double* phase, double* out) {
         return SineWaveCore(n, amplitude, frequency, phase, out);
       },
       [](double p) { return std::sin(p * (M_PI / 180.0)); }},
      {"triangle",
       [&](double* phase, double* out) {
         return TriangleWaveCore(n, amplitude, frequency, phase, out);
       },
       TriangleWaveValue},
      {"square",
       [&](double* phase, double* out) {
         return SquareWaveCore(n, amplitude, frequency, phase, 30, out);
       },
       [](double p) { return SquareWaveValue(p, 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> out(n);
    double phase = start;
    ASSERT_EQ(c.wave(&phase, out.data()), 0);
    double p = start;
    for (int k = 0; k < n; ++k, p += 360.0 * frequency) {
      const double want = amplitude * c.value(p);
      // Comparing bytes catches even a last-bit rounding difference or a differently signed zero,
      // which EXPECT_EQ on doubles would miss for zeros.
      ASSERT_EQ(std::memcmp(&out[k], &want, sizeof want), 0) << "sample " << k;
    }
    // The expected phase is computed the way Wrap computes it: fmod, then 360 added to a negative
    // remainder.
    const double left = std::fmod(p, 360.0);
    EXPECT_EQ(phase, left < 0 ? left + 360.0 : left);
  }
}
