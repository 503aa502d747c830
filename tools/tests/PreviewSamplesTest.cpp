// The passes behind the previews: the finite check reads the sample bits,
// so each kind of non-finite value is tried at the places the pass treats
// differently (a gathered sample, one between, the tail past the last
// gathered one), with std::isfinite as the reference.
#include "tools/PreviewSamples.h"

#include "analysis/core/TrailingFinish.h"
#include "analysis/facade/SgAnalysis.h"
#include "containers/CSgScalarVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

template <class T>
class PreviewSamplesTest : public ::testing::Test {};
using Kinds = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PreviewSamplesTest, Kinds);

// 3003 samples with step 4: 750 gathered, the last three only checked.
constexpr size_t kCount = 3003, kStep = 4;

template <class T>
std::vector<T> Ramp() {
  std::vector<T> s(kCount);
  for (size_t i = 0; i < kCount; ++i) s[i] = static_cast<T>(0.25 * i - 300.5);
  return s;
}

TYPED_TEST(PreviewSamplesTest, EveryKindOfNonFiniteSampleIsFoundWhereverItIs) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  const T values[] = {L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN(), L::infinity(),
                      -L::infinity(), L::max(),        -L::max(),          L::denorm_min(),
                      -T(0),          L::min()};
  for (const size_t at : {size_t{0}, size_t{1}, size_t{1024}, size_t{2999}, size_t{3002}})
    for (const T v : values) {
      std::vector<T> s = Ramp<T>();
      s[at] = v;
      const bool finite = std::isfinite(v);
      EXPECT_EQ(tools::AllFiniteSamples(s.data(), s.size()), finite) << at << " " << v;
      std::vector<T> d(kCount / kStep);
      EXPECT_EQ(tools::GatherEveryIfFinite(s.data(), s.size(), kStep, d.data()), finite)
          << at << " " << v;
    }
  EXPECT_TRUE(tools::AllFiniteSamples(static_cast<const T*>(nullptr), 0));
}

// Every k-th sample, bit for bit (the sign of -0 too), into an array that
// starts on any boundary and ends on any count.
TYPED_TEST(PreviewSamplesTest, TheGatherTakesEveryKthSampleExactly) {
  using T = TypeParam;
  std::vector<T> s = Ramp<T>();
  s[8] = -T(0);
  for (const size_t step : {size_t{2}, size_t{3}, kStep, size_t{5}})
    for (const size_t shift : {0, 1, 2, 3}) {
      const size_t count = kCount / step;
      std::vector<T> buffer(count + 4, T(7)), expected(count);
      for (size_t j = 0; j < count; ++j) expected[j] = s[j * step];
      tools::GatherEvery(s.data(), step, buffer.data() + shift, count);
      EXPECT_EQ(std::memcmp(buffer.data() + shift, expected.data(), count * sizeof(T)), 0)
          << step << " " << shift;
      EXPECT_EQ(buffer[shift + count], T(7));  // nothing past the end
      std::fill(buffer.begin(), buffer.end(), T(7));
      ASSERT_TRUE(tools::GatherEveryIfFinite(s.data(), kCount, step, buffer.data() + shift));
      EXPECT_EQ(std::memcmp(buffer.data() + shift, expected.data(), count * sizeof(T)), 0)
          << step << " " << shift;
      EXPECT_EQ(buffer[shift + count], T(7));
    }
}

// A long record goes in pieces at once: every piece gathers its own part
// exactly, and a non-finite sample is found in any of them or in the tail.
TYPED_TEST(PreviewSamplesTest, ALongRecordIsPassedInPieces) {
  using T = TypeParam;
  constexpr size_t kLong = (size_t{4} << 20) + 3, kPair = 2;  // 2,097,153 gathered
  std::vector<T> s(kLong);
  for (size_t i = 0; i < kLong; ++i) s[i] = static_cast<T>(i % 1000) - T(500.5);
  const size_t count = kLong / kPair;
  std::vector<T> d(count + 1, T(7)), expected(count);
  for (size_t j = 0; j < count; ++j) expected[j] = s[j * kPair];
  tools::GatherEvery(s.data(), kPair, d.data(), count);
  EXPECT_EQ(std::memcmp(d.data(), expected.data(), count * sizeof(T)), 0);
  EXPECT_EQ(d[count], T(7));
  std::fill(d.begin(), d.end(), T(7));
  ASSERT_TRUE(tools::GatherEveryIfFinite(s.data(), kLong, kPair, d.data()));
  EXPECT_EQ(std::memcmp(d.data(), expected.data(), count * sizeof(T)), 0);
  for (const size_t at : {size_t{3}, kLong / 2 - 1, kLong / 2 + 1, kLong - 2, kLong - 1}) {
    const T kept = std::exchange(s[at], std::numeric_limits<T>::infinity());
    EXPECT_FALSE(tools::AllFiniteSamples(s.data(), kLong)) << at;
    EXPECT_FALSE(tools::GatherEveryIfFinite(s.data(), kLong, kPair, d.data())) << at;
    s[at] = kept;
  }
}

}  // namespace

namespace preview_widen_test {

// The widening a helper writes ahead of a window or a filter equals the
// plain conversion bit for bit (zeros of both signs, the smallest floats,
// NaN payloads, infinities) whatever the target's alignment and the
// length's tail, and writes nothing outside its stretch.
TEST(PreviewWiden, EqualsThePlainConversionForEveryAlignmentAndTail) {
  using L = std::numeric_limits<float>;
  const float special[] = {0.0f, -0.0f, L::denorm_min(), -L::denorm_min(), L::max(), -L::lowest(),
                           L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(),
                           1.5f, -3.25e-20f};
  std::vector<float> source(64);
  for (size_t i = 0; i < source.size(); ++i) source[i] = special[i % std::size(special)];
  for (size_t offset = 0; offset < 4; ++offset)
    for (size_t n = 0; n <= 19; ++n) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << ", " << n << " samples");
      std::vector<double> target(offset + n + 2, 7.0);
      tools::WidenPastTheCache(source.data() + 1, target.data() + offset, n);
      for (size_t i = 0; i < target.size(); ++i) {
        const double expected =
            i >= offset && i < offset + n ? static_cast<double>(source[1 + i - offset]) : 7.0;
        ASSERT_EQ(std::memcmp(&target[i], &expected, sizeof expected), 0) << "index " << i;
      }
    }
}

}  // namespace preview_widen_test

namespace preview_stretch_test {

// The display gathered behind a window or a filter from the stretches it
// tells as it finishes them equals the gather of the plain call's result, on a long odd
// record whose count is no multiple of the step; the finite check sees a
// sample that the filter turns into NaN.
TEST(PreviewStretches, TheDisplayTakenInsideTheCallEqualsTheGatherAfterIt) {
  constexpr unsigned kOdd = 10000003;
  constexpr size_t kStep = 3, kShown = kOdd / kStep;
  auto record = [] {
    SG::CSgScalarVector<double> v;
    v.SetSize(kOdd, TRUE);
    for (unsigned i = 0; i < kOdd; ++i) v[i] = 3 * std::sin(i * 0.001) + 0.5 * std::sin(i * 0.37);
    return v;
  };
  using Run = std::function<void(SG::CSgScalarVector<double>&, const SG::StretchSink*)>;
  const Run runs[] = {
      [](SG::CSgScalarVector<double>& v, const SG::StretchSink* s) {
        s ? SG::HanningWindow(v, *s) : SG::HanningWindow(v);
      },
      [](SG::CSgScalarVector<double>& v, const SG::StretchSink* s) {
        s ? SG::ButterworthLowPass(v, 10.0, 0.1, 5, *s) : SG::ButterworthLowPass(v, 10.0, 0.1, 5);
      },
  };
  for (const Run& run : runs) {
    SG::CSgScalarVector<double> plain = record(), fused = record();
    run(plain, nullptr);
    std::vector<float> shown(kShown, -1.0f);
    bool finite = true;
    auto take = [&](size_t begin, size_t end) {
      if (!tools::FiniteStretch(fused.GetData() + begin, end - begin)) finite = false;
      tools::GatherStretch(fused.GetData(), begin, end, kStep, shown.data(), kShown);
    };
    SgCore::RunWithTrailingFinish(kOdd, take,
                                  [&](const SG::StretchSink& sink) { run(fused, &sink); });
    EXPECT_TRUE(finite);
    ASSERT_EQ(std::memcmp(plain.GetData(), fused.GetData(), sizeof(double) * kOdd), 0);
    for (size_t j = 0; j < kShown; ++j)
      ASSERT_EQ(shown[j], static_cast<float>(plain.GetData()[j * kStep])) << j;
  }
  // A NaN anywhere, also past the last shown sample, is found.
  for (const unsigned at : {0u, 1234567u, kOdd - 1}) {
    SG::CSgScalarVector<double> v = record();
    v[at] = std::numeric_limits<double>::quiet_NaN();
    std::vector<float> shown(kShown);
    bool finite = true;
    auto take = [&](size_t begin, size_t end) {
      if (!tools::FiniteStretch(v.GetData() + begin, end - begin)) finite = false;
      tools::GatherStretch(v.GetData(), begin, end, kStep, shown.data(), kShown);
    };
    SgCore::RunWithTrailingFinish(
        kOdd, take, [&](const SG::StretchSink& sink) { SG::HanningWindow(v, sink); });
    EXPECT_EQ(finite, at == 0) << at;  // Hanning sets sample 0 to 0
  }
}

}  // namespace preview_stretch_test
