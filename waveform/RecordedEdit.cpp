/*
 * Stages a change to a waveform entry's samples in its own result buffer. ProduceBlocks writes
 * that buffer in parallel blocks and picks the display samples alongside. Record puts the buffer
 * into the entry's history and record only when it differs from the current samples. When nothing
 * is recorded, the destructor re-picks the record's display if ProduceBlocks refilled it in place.
 */
#include "waveform/RecordedEdit.h"

#include "containers/SgSplitWork.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace waveform {

namespace detail {

bool SameSamples(const float* a, const float* b, std::size_t n) {
  const auto whole = [&] { return n == 0 || std::memcmp(a, b, sizeof(float) * n) == 0; };
  // With fewer than two pieces' worth there is nothing to split, so one memcmp does it; n = 0
  // compares equal.
  if (n < 2 * SG::kLeastPiece) return whole();
  // Blocks small enough that a piece notices another's difference soon,
  // large enough that looking costs nothing beside the comparison.
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::atomic<bool> differ{false};
  try {
    SG::SplitWork(n, [&](std::size_t begin, std::size_t end) {
      for (std::size_t from = begin; from < end; from += kBlock) {
        // Relaxed order is enough: the flag only lets other pieces stop early, and its final value
        // is read after SplitWork returns.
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

RecordedEdit::~RecordedEdit() {
  if (!refilled_) return;
  // Same length, so the record's display keeps its step: refilled, nothing
  // allocated.
  CWaveData& wave = entry_.record;
  // Re-picks the display from the unchanged samples, undoing the picks ProduceBlocks wrote into
  // the record's own display buffer.
  PickDisplay(wave.thedata.GetData(), wave.showdata.GetData(), 0, wave.thedata.GetSize(),
              static_cast<std::size_t>(wave.dispstep > 0 ? wave.dispstep : 1),
              static_cast<std::size_t>(std::max(wave.displaylen, 0)));
}

void RecordedEdit::ProduceBlocks(unsigned int n, BlockWriter write) {
  // picked_ becomes true only after every block is written and picked, so after a throw Record
  // plans the display anew.
  picked_ = false;
  CWaveData& wave = entry_.record;
  result_.SetSize(n, TRUE);
  display_ = PlanDisplay(wave, n);
  float* out = result_.GetData();
  float* shown = PlannedDisplay(wave, display_);
  const auto step = static_cast<std::size_t>(display_.dispstep);
  const auto length = static_cast<std::size_t>(display_.displaylen);
  // Blocks that stay in the first-level cache between the writing and the
  // picking.
  constexpr std::size_t kBlock = 8192;
  const auto pass = [&](std::size_t begin, std::size_t end) {
    for (std::size_t from = begin; from < end; from += kBlock) {
      const std::size_t to = std::min(end, from + kBlock);
      write.call(write.write, from, to, out);
      PickDisplay(out, shown, from, to, step, length);
    }
  };
  // Set before the work starts, so a throw midway still has the destructor restore the record's
  // display.
  refilled_ = refilled_ || display_.reuse;
  try {
    SG::SplitWork(n, pass);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();  // the display refilled so far is given back on leaving
  }
  picked_ = true;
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
  const bool picked = picked_;
  WaveDisplay display = picked ? std::move(display_) : PlanDisplay(wave, result_.GetSize());
  // An edit whose serial matches continues, with nothing pending, amends the current history step
  // instead of adding another.
  if (!history.pending() && history.Serial() == continues)
    history.AmendCurrent(wave.thedata, std::move(result_));
  else
    history.CommitChange(nodes_, wave.thedata, std::move(result_));
  if (picked)
    InstallDisplay(wave, std::move(display));
  else
    ApplyDisplay(wave, std::move(display));
  refilled_ = false;  // the record's display is the result's now
  picked_ = false;
  return true;
}

bool RecordedEdit::Apply() { return ApplyAfter(kNoSerial); }

bool RecordedEdit::ApplyAfter(std::uint64_t serial) {
  const bool recorded = Record(serial);
  entry_.record.saved = false;
  return recorded;
}

// Unlike ApplyAfter, this leaves saved untouched when nothing changed.
bool RecordedEdit::ApplyIfChanged(std::uint64_t continues) {
  if (!Record(continues)) return false;
  entry_.record.saved = false;
  return true;
}

namespace {
// Copies float or double samples into a fresh edit's result and records them only if they differ
// from the entry's samples.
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
