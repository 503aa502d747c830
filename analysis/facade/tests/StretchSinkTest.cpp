// The forms that tell a sink their output as they finish it: the same
// values as the plain forms, bit for bit, and every sample told after its
// final value is written (what the sink reads then is what the call
// leaves), on short, odd and long records. The windows and filters ask for
// each stretch of their input before they read, write or tell it: given
// their input only as they ask (NaN until then, the rest after the call),
// they still give the plain values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "analysis/facade/SgAnalysis.h"
#include "containers/CSgScalarVector.h"

namespace stretch_sink_test {

using Doubles = SG::CSgScalarVector<double>;
using Call = std::function<void(Doubles&, const SG::StretchSink*)>;

Doubles Record(unsigned n) {
  Doubles v;
  v.SetSize(n, TRUE);
  for (unsigned i = 0; i < n; ++i) v[i] = std::sin(0.001 * i) * 3.0 + 0.5 * std::sin(0.37 * i);
  return v;
}

bool SameBits(const Doubles& a, const Doubles& b) {
  return a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), sizeof(double) * a.GetSize()) == 0;
}

enum class Input { AskedFor, None };

// Runs call plainly and with a sink on two copies of one record; the sink
// copies each stretch it is told into `seen` as it is told. With an input
// asked for, the sink's copy holds NaN until the call asks for a stretch.
void ExpectSameAndAllTold(const Call& call, unsigned n, Input input = Input::AskedFor) {
  SCOPED_TRACE(testing::Message() << "n " << n);
  const Doubles record = Record(n);
  Doubles plain = record, fused = record, seen;
  seen.SetSize(n, FALSE);
  std::vector<char> told(n, 0), given(n, input == Input::None);
  if (input == Input::AskedFor) fused.Fill(std::nan(""));
  auto give = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
      if (!given[i]) {
        fused.GetData()[i] = record.GetData()[i];
        given[i] = 1;
      }
  };
  auto take = [&](std::size_t begin, std::size_t end) {
    ASSERT_LE(end, fused.GetSize());
    for (std::size_t i = begin; i < end; ++i) {
      ASSERT_TRUE(given[i]) << "sample " << i << " told before its input was asked for";
      seen[static_cast<unsigned>(i)] = fused.GetData()[i];
      told[i] = 1;
    }
  };
  SG::StretchSink sink = SgCore::SinkOf(take);
  if (input == Input::AskedFor) {
    sink.need = [](void* c, std::size_t b, std::size_t e) { (*static_cast<decltype(give)*>(c))(b, e); };
    sink.needContext = &give;
  }
  call(plain, nullptr);
  call(fused, &sink);
  give(0, n);  // what the call never asked for, as it left it
  EXPECT_TRUE(SameBits(plain, fused));
  for (unsigned i = 0; i < n; ++i) ASSERT_TRUE(told[i]) << "sample " << i << " never told";
  EXPECT_TRUE(SameBits(seen, fused)) << "a stretch was told before it was final";
}

// Odd and even, a block and one more, past several blocks of pairs and of
// filter stretches, and a long record shared among threads by the waves.
const unsigned kLengths[] = {1, 2, 3, 4, 511, 4097, 2 * 2048 + 3, 6 * 4096 + 2, 1048577, 2000002};

TEST(StretchSink, WindowsGiveThePlainValuesAndTellEverySampleOnceFinal) {
  const Call calls[] = {
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::HanningWindow(v, *s) : SG::HanningWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::HammingWindow(v, *s) : SG::HammingWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::BlackmanWindow(v, *s) : SG::BlackmanWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::BlackmanHarrisWindow(v, *s) : SG::BlackmanHarrisWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::FlatTopWindow(v, *s) : SG::FlatTopWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::TriangleWindow(v, *s) : SG::TriangleWindow(v);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::KaiserWindow(v, 4.86, *s) : SG::KaiserWindow(v, 4.86);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::CosineTaperWindow(v, *s) : SG::CosineTaperWindow(v);
      },
  };
  for (unsigned n : kLengths)
    for (const Call& call : calls) ExpectSameAndAllTold(call, n);
  // The two that need two samples.
  for (unsigned n : {2u, 4097u, 1048577u}) {
    ExpectSameAndAllTold(
        [](Doubles& v, const SG::StretchSink* s) {
          s ? SG::ExponentialWindow(v, 0.01, *s) : SG::ExponentialWindow(v, 0.01);
        },
        n);
    ExpectSameAndAllTold(
        [](Doubles& v, const SG::StretchSink* s) {
          s ? SG::ForceWindow(v, 50.0, *s) : SG::ForceWindow(v, 50.0);
        },
        n);
  }
}

TEST(StretchSink, FiltersGiveThePlainValuesAndTellEverySampleOnceFinal) {
  const Call calls[] = {
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::ButterworthLowPass(v, 10.0, 0.1, 5, *s) : SG::ButterworthLowPass(v, 10.0, 0.1, 5);
      },
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::ChebyshevHighPass(v, 10.0, 1.0, 0.1, 4, *s)
          : SG::ChebyshevHighPass(v, 10.0, 1.0, 0.1, 4);
      },
      // 18 sections: three passes, only the last one's outputs are final.
      [](Doubles& v, const SG::StretchSink* s) {
        s ? SG::EllipticBandPass(v, 10.0, 0.5, 2.0, 0.1, 40.0, 9, *s)
          : SG::EllipticBandPass(v, 10.0, 0.5, 2.0, 0.1, 40.0, 9);
      },
  };
  for (unsigned n : kLengths)
    for (const Call& call : calls) ExpectSameAndAllTold(call, n);
}

TEST(StretchSink, WavesGiveThePlainValuesAndPhaseAndTellEverySample) {
  for (unsigned n : kLengths) {
    double plainPhase = 0.0, fusedPhase = 0.0;
    ExpectSameAndAllTold(
        [&](Doubles& v, const SG::StretchSink* s) {
          double& phase = s ? fusedPhase : plainPhase;
          phase = 33.3;
          s ? SG::SineWave(v, static_cast<int>(n), &phase, 3.0, 7.0 / n, *s)
            : SG::SineWave(v, static_cast<int>(n), &phase, 3.0, 7.0 / n);
        },
        n, Input::None);
    EXPECT_EQ(plainPhase, fusedPhase);
    ExpectSameAndAllTold(
        [&](Doubles& v, const SG::StretchSink* s) {
          double phase = 10.0;
          s ? SG::SquareWave(v, static_cast<int>(n), &phase, 2.0, 3.0 / n, 30.0, *s)
            : SG::SquareWave(v, static_cast<int>(n), &phase, 2.0, 3.0 / n, 30.0);
        },
        n, Input::None);
  }
}

}  // namespace stretch_sink_test
