// The process-wide Wichmann-Hill generator and the noise routines on it.
#include "analysis/core/CoreErrors.h"
#include "analysis/core/CoreLocks.h"
#include "analysis/generators/Generators.h"
#include "containers/SgSplitWork.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace SgCore {
namespace {

// Atomic so that the unlocked uniform routine racing a noise call loses
// draws instead of being undefined; each routine works on a local copy.
std::atomic<std::int32_t> g_S1{1234}, g_S2{2345}, g_S3{3456};

// 32-bit signed products that wrap instead of overflowing.
inline std::int32_t Mul32(std::int32_t a, std::int32_t b) {
  return std::int32_t(std::uint32_t(a) * std::uint32_t(b));
}

struct NoiseState {
  std::int32_t s1, s2, s3;

  static NoiseState Load() {
    return {g_S1.load(std::memory_order_relaxed), g_S2.load(std::memory_order_relaxed),
            g_S3.load(std::memory_order_relaxed)};
  }
  void Store() const {
    g_S1.store(s1, std::memory_order_relaxed);
    g_S2.store(s2, std::memory_order_relaxed);
    g_S3.store(s3, std::memory_order_relaxed);
  }
  void Seed(int seed) {
    if (seed == 0) return;
    s1 = seed;
    s2 = Mul32(8191, seed) & 0x3FFF;
    s3 = Mul32(8191, s2) & 0x3FFF;
  }
  int Draw() {
    s1 = Mul32(171, s1) % 30269;
    s2 = Mul32(172, s2) % 30307;
    s3 = Mul32(170, s3) % 30323;
    const double u = s1 / 30269.0 + s2 / 30307.0 + s3 / 30323.0;
    return int(32768.0 * (u - double(std::int64_t(u))));
  }
  // The state `draws` draws on. Every part must already be below its modulus
  // in size, as it is after one draw: a draw then never wraps, so `draws` of
  // them multiply by the multiplier's power.
  NoiseState JumpedBy(std::int64_t draws) const {
    return {Jump(s1, 171, 30269, draws), Jump(s2, 172, 30307, draws), Jump(s3, 170, 30323, draws)};
  }

 private:
  static std::int32_t Jump(std::int32_t s, std::int64_t multiplier, std::int64_t modulus,
                           std::int64_t draws) {
    std::int64_t power = 1;
    for (; draws > 0; draws >>= 1, multiplier = multiplier * multiplier % modulus)
      if (draws & 1) power = power * multiplier % modulus;
    // % keeps the sign of s, as each draw's does.
    return static_cast<std::int32_t>(power * s % modulus);
  }
};

// Draws worth a thread of their own.
constexpr std::size_t kLeastDraws = std::size_t{1} << 16;

// Fills out[0, n) with sample(state), each sample taking `draws` draws, and
// leaves the state as after the last draw. A long run is shared among a few
// cores: after the first sample, which brings the state below its moduli,
// each piece starts from the state jumped ahead to its own first draw, so
// the samples are those of one pass.
template <typename Sample>
void FillSamples(NoiseState& state, int n, int draws, double* out, const Sample& sample) {
  out[0] = sample(state);
  const NoiseState start = state;
  const auto rest = static_cast<std::size_t>(n - 1);
  SG::SplitWork(
      rest,
      [&](std::size_t begin, std::size_t end) {
        NoiseState s = start.JumpedBy(static_cast<std::int64_t>(begin) * draws);
        for (std::size_t k = begin; k < end; ++k) out[k + 1] = sample(s);
        if (end == rest) state = s;
      },
      kLeastDraws / static_cast<std::size_t>(draws));
}

// Runs a noise fill under the noise lock with the state loaded locally.
template <typename Fill>
int WithNoiseLock(int seed, Fill&& fill) {
  if (InitNoiseLock() != 0) return ErrNoiseInit;
  CoreLock& lock = NoiseLock();
  EnterCoreLock(lock);
  NoiseState state = NoiseState::Load();
  if (seed >= 0) state.Seed(seed);
  fill(state);
  state.Store();
  LeaveCoreLock(lock);
  return 0;
}

}  // namespace

int RandomDraw() {
  NoiseState state = NoiseState::Load();
  const int value = state.Draw();
  state.Store();
  return value;
}

void RandomSeed(int seed) {
  NoiseState state = NoiseState::Load();
  state.Seed(seed);
  state.Store();
}

int UniformRandomCore(int n, int seed, double* out) {
  if (n < 1) return ErrSamplesGtZero;
  NoiseState state = NoiseState::Load();
  if (seed >= 0) state.Seed(seed);
  for (int k = 0; k < n; ++k) out[k] = state.Draw() * 3.051850947599719e-05;
  state.Store();
  return 0;
}

int UniformWhiteNoiseCore(int n, double amplitude, int seed, double* out) {
  if (n < 1) return ErrSamplesGtZero;
  const double scale = amplitude / 16384.0;
  return WithNoiseLock(seed, [&](NoiseState& state) {
    FillSamples(state, n, 1, out, [scale](NoiseState& s) { return (s.Draw() - 16383) * scale; });
  });
}

int GaussianNoiseCore(int n, double deviation, int seed, double* out) {
  if (n < 1) return ErrSamplesGtZero;
  const double scale = deviation / 32768.0;
  return WithNoiseLock(seed, [&](NoiseState& state) {
    FillSamples(state, n, 12, out, [scale](NoiseState& s) {
      int sum = 0;
      for (int j = 0; j < 12; ++j) sum += s.Draw();
      return (sum - 196596) * scale;
    });
  });
}

}  // namespace SgCore
