/*
 * Runs each test a waveform must pass before it is sent, on plain values taken from the waveform
 * and the family row. Each test returns nothing on a pass, or a message id with its text already
 * filled. The caller chains the tests so the first refusal stops the rest. The peak test needs the
 * peak that PeakOfSamples derives, and the frequency test needs FrequencyHz's value.
 */
#include "instrument/dialogs/SendChecks.h"

#include "instrument/InstrumentLink.h"
#include "instrument/LinkServices.h"
#include "instrument/dialogs/DialogMessages.h"
#include "platform/services/Texts.h"
#include "waveform/MessageIds.h"
#include "waveform/NumberHelpers.h"
#include "waveform/WaveData.h"

#include <algorithm>
#include <cmath>

namespace dialogs {
namespace {

// The two fixed sample counts. Anything above kShortCount is a long waveform for CheckLongWave.
constexpr int kShortCount = 16384;
constexpr int kLongCount = 524288;

Refusal Message(int id, const CString& first = CString(), const CString& second = CString()) {
  return {id, services::FilledText(id, first, second)};
}

// The KRV5000's bandwidth tokens, the first found naming the limit.
struct BandwidthLimit {
  const char* token;
  int megahertz;
};
// Tried in this order, and the first token found anywhere in the bandwidth reply gives the limit
// in megahertz: a reply holding "120" yields 30 MHz.
constexpr BandwidthLimit kBandwidths[] = {{"160", 40}, {"120", 30}, {"110", 30}, {"80", 20}};
constexpr int kLowestBandwidthLimit = 20;

CString Decimal(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// 20971520 as "20,971,520", as the messages write counts.
CString Grouped(int value) {
  CString digits = Decimal(value), text;
  for (int i = 0; i < digits.GetLength(); ++i) {
    // A comma goes before each digit that has a multiple of three digits left, counting itself.
    // For the 8 digits of "20971520", that puts commas before index 2 and index 5.
    if (i > 0 && (digits.GetLength() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace

std::optional<Refusal> CheckSampleCount(const SendFamily& family, int count,
                                        std::size_t headerBytes) {
  // Every family refuses fewer than two samples; the switch only narrows this.
  bool taken = count >= 2;
  switch (family.counts) {
    case SendCounts::Any: break;
    case SendCounts::UpTo8M: taken = taken && count <= kMaxSampleCount; break;
    case SendCounts::Only16K: taken = taken && count == kShortCount; break;
    case SendCounts::ShortMemory:
    case SendCounts::LongSlots: taken = taken && (count == kShortCount || count == kLongCount);
  }
  if (!taken) return Message(kMsgCountRefused);
  // The buffer bound comes after the family rule, so a count the family refuses never gets the
  // buffer message.
  const int largest = linkio::LargestBlockCount(headerBytes);
  if (count > largest) return Message(kMsgCountBeyondBuffer, Grouped(largest));
  return std::nullopt;
}

std::optional<Refusal> CheckFrequency(const SendFamily& family, double hertz,
                                      const CString& bandwidth) {
  // kNoLimit is 0, so the positive branch only runs for a real limit. kByBandwidth (-1) falls
  // through to the token search.
  if (family.maxHz == kNoLimit) return std::nullopt;
  if (family.maxHz > 0) {
    if (hertz > family.maxHz) return Message(family.frequencyMessage);
    return std::nullopt;
  }
  for (const BandwidthLimit& b : kBandwidths) {
    if (bandwidth.Find(b.token) < 0) continue;
    // A "120" reply at 35 MHz refuses, since 35e6 > 30e6, with "30" and "120" filled into the
    // family's message.
    if (hertz > b.megahertz * 1e6)
      return Message(family.frequencyMessage, Decimal(b.megahertz), b.token);
    return std::nullopt;
  }
  // A bandwidth nobody could read: the smallest model's limit holds.
  if (hertz > kLowestBandwidthLimit * 1e6)
    return Message(kMsgBandwidthUnknown, Decimal(kLowestBandwidthLimit));
  return std::nullopt;
}

std::optional<Refusal> CheckLongWave(const SendFamily& family, int count, int slot) {
  // Every family takes up to 16,384 samples here. ShortMemory families refuse anything longer.
  // LongSlots families refuse a long waveform below longSlotFirst, so on the 32-slot KRV5000 row,
  // index 24 (ARB25) is the first slot that passes.
  if (count <= kShortCount) return std::nullopt;
  if (family.counts == SendCounts::ShortMemory) return Message(kMsgShortMemory);
  if (family.counts == SendCounts::LongSlots && slot < family.longSlotFirst)
    return Message(kMsgLongSlot, family.longSlotNames);
  return std::nullopt;
}

SendPeak PeakOfSamples(const CWaveData& wave) {
  // a is 1 for an mVpp amplitude. The offset is brought into that unit before it is taken from the
  // samples.
  const int a = wave.vppunit == 1 ? 1 : 0;
  double o = wave.offset;
  if (a == 0 && wave.offsetunit == 1) o = wave.offset / 1000;
  if (a == 1 && wave.offsetunit == 0) o = wave.offset * 1000;
  // Scans the smaller of samplecount (negatives taken as 0) and the stored sample count. With no
  // samples, every field stays zero.
  const int n = std::min(std::max(wave.samplecount, 0), static_cast<int>(wave.thedata.GetSize()));
  if (n == 0) return {};
  const float* s = wave.thedata.GetData();
  double hi = s[0] - o, lo = hi;
  for (int i = 1; i < n; ++i) {
    const double d = s[i] - o;
    hi = std::max(hi, d);
    lo = std::min(lo, d);
  }
  // When all samples are equal, a single sample included, the peak compares the raw first sample,
  // not sample minus offset, with half the DC amplitude.
  if (hi == lo) {
    const double dc = waveform::LowestAmplitudeIn(a);
    return {dc, std::max(dc / 2, std::fabs(static_cast<double>(s[0]))), s[0]};
  }
  // Samples {1.0, -0.5} with offset 0.25 give extremes 0.75 and -0.75. The amplitude is then 1.5
  // and the peak max(1.0, 0.5) = 1.0.
  return {2 * std::max(std::fabs(hi), std::fabs(lo)),
          std::max(std::fabs(hi + o), std::fabs(lo + o)), std::nullopt};
}

std::optional<Refusal> CheckPeak(const SendFamily& family, int channel, double peak, int vppunit) {
  // Any channel other than 1 is checked against CH1's range.
  const PeakRange& range = channel == 1 ? family.ch2 : family.ch1;
  if (!range.Checked()) return std::nullopt;
  const double k = vppunit == 1 ? 1000 : 1;
  // The limits are in volts, so for mVpp they are scaled: a 0.002 to 3 range becomes 2 to 3000.
  if (peak >= range.low * k && peak <= range.high * k) return std::nullopt;
  Refusal refusal = Message(range.message);
  if (range.from) {
    refusal.text.Replace(range.from, range.to);
    refusal.text.Replace("300", "1000");
  }
  return refusal;
}

double FrequencyHz(const CWaveData& wave) {
  // The exponent is 3 * frequnit - 6, so frequnit 2 multiplies by 1 and frequnit 3 by 1000.
  return wave.freq * waveform::IntPow(10.0, 3 * wave.frequnit - 6);
}

}  // namespace dialogs
