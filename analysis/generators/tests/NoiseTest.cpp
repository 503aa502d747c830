#include "analysis/core/CoreErrors.h"
#include "analysis/core/CoreLocks.h"
#include "analysis/generators/Generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

using namespace SgCore;

// Each test runs in its own process (one CTest entry per test), so the first
// draw here sees the state of a fresh process.
TEST(Noise, FirstDrawOfAFreshProcess) { EXPECT_EQ(RandomDraw(), 21468); }

TEST(Noise, SeedOneGivesTheDocumentedFirstDraw) {
  RandomSeed(1);
  EXPECT_EQ(RandomDraw(), 16294);
  std::vector<double> a(5), b(5);
  ASSERT_EQ(UniformRandomCore(5, 1, a.data()), 0);
  EXPECT_DOUBLE_EQ(a[0], 16294 * 3.051850947599719e-05);
  // A seed of 0 continues the sequence instead of restarting it.
  ASSERT_EQ(UniformRandomCore(5, 0, b.data()), 0);
  EXPECT_NE(a, b);
}

TEST(Noise, SameSeedSameSamplesAndSensibleStatistics) {
  const int n = 200000;
  std::vector<double> a(n), b(n), u(n);
  ASSERT_EQ(GaussianNoiseCore(n, 2.0, 7, a.data()), 0);
  ASSERT_EQ(GaussianNoiseCore(n, 2.0, 7, b.data()), 0);
  EXPECT_EQ(a, b);
  const double mean = std::accumulate(a.begin(), a.end(), 0.0) / n;
  double var = 0;
  for (double v : a) var += (v - mean) * (v - mean);
  EXPECT_NEAR(mean, 0.0, 0.02);
  EXPECT_NEAR(std::sqrt(var / n), 2.0, 0.02);

  ASSERT_EQ(UniformWhiteNoiseCore(n, 3.0, 9, u.data()), 0);
  for (double v : u) ASSERT_TRUE(v >= -3.0 * 16383 / 16384 && v <= 3.0);
}

TEST(Noise, NoiseLockFailureIsReportedAndWritesNothing) {
  // Only a process that has not created its locks yet can fail to.
  if (CoreMutexExistsForTesting()) GTEST_SKIP() << "the locks already exist in this process";
  SetCoreMutexCreationFailsForTesting(true);
  std::vector<double> out(3, 4.0);
  EXPECT_EQ(GaussianNoiseCore(3, 1, 1, out.data()), ErrNoiseInit);
  EXPECT_EQ(UniformWhiteNoiseCore(3, 1, 1, out.data()), ErrNoiseInit);
  EXPECT_EQ(out, std::vector<double>(3, 4.0));
  SetCoreMutexCreationFailsForTesting(false);
  EXPECT_EQ(GaussianNoiseCore(3, 1, 1, out.data()), 0);
}

TEST(Noise, ConcurrentFirstCallsCreateOneLockAndNeverInterleave) {
  // Each seeded call holds the lock from reseeding to its last draw, so every
  // thread gets exactly the single-threaded sequence.
  const int n = 5000;
  std::vector<double> reference(n);
  std::vector<std::vector<double>> results(6, std::vector<double>(n));
  std::vector<std::thread> threads;
  for (auto& r : results)
    threads.emplace_back([&r] { ASSERT_EQ(GaussianNoiseCore(n, 1.0, 42, r.data()), 0); });
  for (auto& t : threads) t.join();
  ASSERT_EQ(GaussianNoiseCore(n, 1.0, 42, reference.data()), 0);
  for (const auto& r : results) EXPECT_EQ(r, reference);
  EXPECT_EQ(CoreMutexCreationCountForTesting(), 1);
}

namespace {
// The generator as the documentation gives it, sample by sample: three
// congruences, seeded as RandomSeed seeds them, in the library's 32-bit
// integers (a product that does not fit wraps).
struct OnePass {
  std::int32_t s1, s2, s3;
  explicit OnePass(std::int32_t seed)
      : s1(seed), s2(Times(8191, seed) & 0x3FFF), s3(Times(8191, s2) & 0x3FFF) {}
  static std::int32_t Times(std::uint32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(a * static_cast<std::uint32_t>(b));
  }
  int Draw() {
    s1 = Times(171, s1) % 30269;
    s2 = Times(172, s2) % 30307;
    s3 = Times(170, s3) % 30323;
    const double u = s1 / 30269.0 + s2 / 30307.0 + s3 / 30323.0;
    return int(32768.0 * (u - std::trunc(u)));
  }
  double White(double amplitude) { return (Draw() - 16383) * amplitude / 16384.0; }
  double Gaussian(double deviation) {
    int sum = 0;
    for (int j = 0; j < 12; ++j) sum += Draw();
    return (sum - 196596) * deviation / 32768.0;
  }
};
}  // namespace

// A long run is drawn in pieces, on several cores where there are: the
// samples must still be those of one pass, whether the seed is so large that
// the first draw's product wraps or below zero, and the next call and the
// next draw go on from the last draw.
TEST(Noise, LongNoiseRunsEqualOnePassAndGoOnFromTheirLastDraw) {
  struct Case {
    const char* name;
    int first, second;
    int (*noise)(int, double, int, double*);
    double (OnePass::*sample)(double);
  };
  const Case cases[] = {{"gaussian", 70001, 50000, GaussianNoiseCore, &OnePass::Gaussian},
                        {"white", 600001, 300000, UniformWhiteNoiseCore, &OnePass::White}};
  for (const Case& c : cases) {
    for (const int seed : {7, 2000000000, -5}) {
      SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
      // A negative seed continues the running sequence: it is set directly.
      if (seed < 0) RandomSeed(seed);
      std::vector<double> out(c.first + c.second);
      ASSERT_EQ(c.noise(c.first, 2.0, seed < 0 ? -1 : seed, out.data()), 0);
      ASSERT_EQ(c.noise(c.second, 2.0, -1, out.data() + c.first), 0);
      OnePass reference(seed);
      for (int k = 0; k < c.first + c.second; ++k)
        ASSERT_EQ(out[k], (reference.*c.sample)(2.0)) << "sample " << k;
      EXPECT_EQ(RandomDraw(), reference.Draw());
    }
  }
}
