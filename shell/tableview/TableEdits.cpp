#include "shell/tableview/TableEdits.h"

#include "containers/SgVectorClones.h"
#include "platform/afx/CrtScan.h"
#include "waveform/RecordedEdit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tableview {

int TablePageCount(int samples) {
  if (samples <= 0) return 1;
  return (samples + kTableRowsPerPage - 1) / kTableRowsPerPage;
}

int TablePageFirst(int page) { return (page - 1) * kTableRowsPerPage; }

int TablePageEnd(int page, int samples) {
  const long long end = static_cast<long long>(page) * kTableRowsPerPage;
  return static_cast<int>(std::min<long long>(end, samples));
}

CString TableSampleText(float sample, int spanunit) {
  const double volts = spanunit == 1 ? sample / 1000.0 : sample;
  CString text;
  text.Format("%0.5f", volts);
  return text;
}

std::optional<double> ReadTableNumber(const CString& text) {
  const char* begin = text.GetString();
  char* end = nullptr;
  const double value = CrtStrtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tableview

namespace {

// The first sample outside the limits (NaN too) from `from` on, or -1.
int FirstOutOfRange(const float* data, int from, int n) {
  for (int i = from; i < n; ++i) {
    const double v = data[i];
    if (!(v <= kTableSampleLimit && v >= -kTableSampleLimit)) return i;
  }
  return -1;
}

// Of the samples equal to an extreme of 0, the last one decides its sign:
// the scan keeps the last of equal extremes, and -0 equals +0.
float LastZero(const float* data, int n) {
  for (int i = n - 1; i >= 0; --i)
    if (data[i] == 0.0f) return data[i];
  return 0.0f;
}

// One block's extremes folded into high and low, in vectors; false when a
// sample of it lies outside the limits or is NaN (its extremes then count
// for nothing).
SG_VECTOR_CLONES bool ScanBlock(const float* data, int count, float limit, float& high,
                                float& low) {
  using V = float __attribute__((vector_size(32)));
  using M = int __attribute__((vector_size(32)));
  constexpr int kLanes = 8;
  const V top = V{} + limit, bottom = V{} - limit;
  V highs = V{} + high, lows = V{} + low;
  M outside = M{};
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    V v;
    std::memcpy(&v, data + i, sizeof v);
    outside |= ~((v <= top) & (v >= bottom));  // NaN fails both
    highs = v > highs ? v : highs;
    lows = v < lows ? v : lows;
  }
  bool inside = true;
  for (int k = 0; k < kLanes; ++k) {
    inside &= outside[k] == 0;
    high = highs[k] > high ? highs[k] : high;
    low = lows[k] < low ? lows[k] : low;
  }
  for (; i < count; ++i) {
    const float v = data[i];
    inside &= v <= limit && v >= -limit;
    high = v > high ? v : high;
    low = v < low ? v : low;
  }
  return inside;
}

}  // namespace

namespace tableview {

// One pass in blocks; a block with a sample out of range is looked at again
// sample by sample to name the first. Equal extremes are the same number
// but for 0's sign, settled last.
TableExtremes ScanTableSamples(const SG::CSgScalarVector<float>& samples) {
  TableExtremes e;
  const int n = static_cast<int>(samples.GetSize());
  const float* data = samples.GetData();
  if (n == 0) {
    e.largest = e.smallest = 0.0;
    return e;
  }
  constexpr int kBlock = 4096;
  const float limit = static_cast<float>(kTableSampleLimit);
  float largest = -limit, smallest = limit;
  for (int from = 0; from < n; from += kBlock) {
    const int count = std::min(n - from, kBlock);
    if (!ScanBlock(data + from, count, limit, largest, smallest)) {
      e.outOfRange = FirstOutOfRange(data, from, from + count);
      return e;
    }
  }
  if (largest == 0.0f) largest = LastZero(data, n);
  if (smallest == 0.0f) smallest = LastZero(data, n);
  e.largest = largest;
  e.smallest = smallest;
  return e;
}

double TableSpan(double largest, double smallest) {
  const double span = largest - smallest;
  if (span > 0.0) return span;
  return 2.0 * (std::trunc(std::fabs(largest)) + 1.0);
}

void ApplyTableEdits(WaveEntry& entry, SG::CSgScalarVector<float>&& samples,
                     const TableEdits& edits) {
  CWaveData& wave = entry.record;
  const unsigned n = samples.GetSize();
  waveform::RecordedEdit edit(entry);  // the one step that may fail
  edit.SetResult(std::move(samples));
  // Changed samples are one step of the waveform's history.
  const bool samplesChanged = edit.ApplyIfChanged();
  const bool changed = samplesChanged || wave.wavename != edits.name ||
                       wave.freq != edits.frequency || wave.frequnit != edits.unit;
  const double largest = edits.extremes.largest, smallest = edits.extremes.smallest;
  wave.samplecount = static_cast<int>(n);
  wave.span = TableSpan(largest, smallest);
  wave.vpp = largest - smallest;
  wave.bits = 14;
  wave.wavename = edits.name;
  wave.freq = edits.frequency;
  wave.frequnit = edits.unit;
  wave.offset = (largest + smallest) / 2;
  wave.offsetunit = 0;
  wave.spanunit = 0;
  wave.vppunit = 0;
  const bool noFrequency = edits.frequency > -1e-15 && edits.frequency < 1e-15;
  wave.period = noFrequency ? 0.0 : 1000.0 / edits.frequency;
  wave.periodunit = edits.unit;
  if (changed) wave.saved = false;
}

int TableNameLength(const CString& name) {
  int count = 0;
  for (unsigned char c : name.str())
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace tableview
