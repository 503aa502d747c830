/*
 * Builds a record's display vector in two phases. PlanDisplay works out the step and length and
 * does the only allocation, which may throw. InstallDisplay and ApplyDisplay then change the
 * record without failing. PickDisplay fills the display elements that fall in one stretch of
 * samples, so a producer can pick them while it writes, or ApplyDisplay can do it block by block.
 */
#include "waveform/WaveData.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace waveform {

// Ceiling of n / kDisplayLimit: for 12,000,000 samples, 12,000,000 / 5,000,000 gives 2 with
// remainder 2,000,000, so k = 3.
unsigned int DisplayStepFor(unsigned int n) noexcept {
  if (n <= kDisplayLimit) return 1;
  return n / kDisplayLimit + (n % kDisplayLimit ? 1 : 0);
}

WaveDisplay PlanDisplay(const CWaveData& wave, unsigned int n) {
  WaveDisplay plan;
  const unsigned int k = DisplayStepFor(n);
  // Truncated, so it never reads past the end: 12,000,000 / 3 = 4,000,000 elements.
  const unsigned int len = n / k;
  plan.dispstep = static_cast<int>(k);
  plan.displaylen = static_cast<int>(len);
  // When the length is unchanged the existing vector is refilled, so nothing is allocated and the
  // plan cannot fail.
  plan.reuse = wave.showdata.GetSize() == len;
  if (!plan.reuse) plan.fresh.SetSize(len, TRUE);
  return plan;
}

void ApplyDisplay(CWaveData& wave, WaveDisplay&& plan) noexcept {
  ApplyDisplay(wave, std::move(plan), nullptr);
}

float* PlannedDisplay(CWaveData& wave, WaveDisplay& plan) noexcept {
  return plan.reuse ? wave.showdata.GetData() : plan.fresh.GetData();
}

void InstallDisplay(CWaveData& wave, WaveDisplay&& plan) noexcept {
  if (!plan.reuse) wave.showdata = std::move(plan.fresh);
  wave.dispstep = plan.dispstep;
  wave.displaylen = plan.displaylen;
}

void ApplyDisplay(CWaveData& wave, WaveDisplay&& plan, const float* source) noexcept {
  // Installed first so that showdata is the planned array before the loop writes into it; only
  // fresh is moved out, so the step and length are still read from plan afterwards.
  InstallDisplay(wave, std::move(plan));
  const std::size_t n = wave.thedata.GetSize();
  const auto k = static_cast<std::size_t>(plan.dispstep);
  const auto len = static_cast<std::size_t>(plan.displaylen);
  float* samples = wave.thedata.GetData();
  float* display = wave.showdata.GetData();
  // Without a source, thedata already holds the samples and the display is picked from it in
  // place.
  const float* from = source ? source : samples;
  // Block by block, so that the display is picked from samples just copied
  // while they are still in the cache: one pass over the memory, not two.
  constexpr std::size_t kBlock = 16384;
  for (std::size_t begin = 0; begin < n; begin += kBlock) {
    const std::size_t end = std::min(n, begin + kBlock);
    if (source) std::memcpy(samples + begin, source + begin, sizeof(float) * (end - begin));
    PickDisplay(from, display, begin, end, k, len);
  }
}

void PickDisplay(const float* samples, float* shown, std::size_t from, std::size_t to,
                 std::size_t step, std::size_t length) noexcept {
  // Ceiling of from / step, the first element whose sample is at or after from: with step 3 and
  // from 16384 it gives j = 5462, which is sample 16386.
  std::size_t j = (from + step - 1) / step;
  const std::size_t until = std::min(length, (to + step - 1) / step);
  if (j >= until) return;
  // With step 1 the elements are the samples themselves, so the range is copied in one go.
  if (step == 1)
    std::memcpy(shown + j, samples + j, sizeof(float) * (until - j));
  else
    for (; j < until; ++j) shown[j] = samples[j * step];
}

void DisplayDecimation(CWaveData& wave) {
  // The plan may throw before anything changes, and applying it cannot fail, so a failure leaves
  // the record as it was.
  ApplyDisplay(wave, PlanDisplay(wave, wave.thedata.GetSize()));
}

}  // namespace waveform
