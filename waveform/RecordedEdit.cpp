#include "waveform/RecordedEdit.h"

#include "containers/SgSplitWork.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace waveform {

namespace detail {

bool SameSamples(const float* a, const float* b, std::size_t n) {
  const auto whole = [&] { return n == 0 || std::memcmp(a, b, sizeof(float) * n) == 0; };
  if (n < 2 * SG::kLeastPiece) return whole();
  // Blocks small enough that a piece notices another's difference soon,
  // large enough that looking costs nothing beside the comparison.
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::atomic<bool> differ{false};
  try {
    SG::SplitWork(n, [&](std::size_t begin, std::size_t end) {
      for (std::size_t from = begin; from < end; from += kBlock) {
        if (differ.load(std::memory_order_relaxed)) return;
        const std::size_t count = std::min(kBlock, end - from);
        if (std::memcmp(a + from, b + from, sizeof(float) * count) != 0) {
          differ.store(true, std::memory_order_relaxed);
          return;
        }
      }
    });
  } catch (const std::bad_alloc&) {
    return whole();  // no room to split: one pass here
  }
  return !differ.load();
}

}  // namespace detail

RecordedEdit::RecordedEdit(WaveEntry& entry, BYTE cutmark)
    : entry_(entry), nodes_(EditList::NewStates(entry.history.StatesForChange())) {
  nodes_.back().cutmark = cutmark;
}

bool RecordedEdit::Changes() const {
  const SG::CSgScalarVector<float>& shown = entry_.record.thedata;
  const unsigned int n = result_.GetSize();
  return shown.GetSize() != n || !detail::SameSamples(shown.GetData(), result_.GetData(), n);
}

bool RecordedEdit::Record(std::uint64_t continues) {
  if (!Changes()) return false;
  CWaveData& wave = entry_.record;
  EditList& history = entry_.history;
  WaveDisplay display = PlanDisplay(wave, result_.GetSize());
  if (!history.pending() && history.Serial() == continues)
    history.AmendCurrent(wave.thedata, std::move(result_));
  else
    history.CommitChange(nodes_, wave.thedata, std::move(result_));
  ApplyDisplay(wave, std::move(display));
  return true;
}

bool RecordedEdit::Apply() { return ApplyAfter(kNoSerial); }

bool RecordedEdit::ApplyAfter(std::uint64_t serial) {
  const bool recorded = Record(serial);
  entry_.record.saved = false;
  return recorded;
}

bool RecordedEdit::ApplyIfChanged(std::uint64_t continues) {
  if (!Record(continues)) return false;
  entry_.record.saved = false;
  return true;
}

namespace {
template <class T>
bool RecordCopy(WaveEntry& entry, const SG::CSgVectorT<T>& samples) {
  RecordedEdit edit(entry);
  edit.Result().Assign(samples.GetData(), samples.GetSize());
  return edit.ApplyIfChanged();
}
}  // namespace

bool RecordSamples(WaveEntry& entry, const SG::CSgVectorT<float>& samples) {
  return RecordCopy(entry, samples);
}
bool RecordSamples(WaveEntry& entry, const SG::CSgVectorT<double>& samples) {
  return RecordCopy(entry, samples);
}

}  // namespace waveform
