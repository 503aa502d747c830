#pragma once
// The one way a waveform's samples change: each change, whoever makes it
// (an edit command, smoothing, a drawing, the equation result, a tool or the
// table), is prepared completely (every allocation) before anything changes,
// then committed by steps that cannot fail, and recorded as one state of the
// waveform's history (waveform/EditHistory.h), so Undo goes back exactly
// that change and Redo brings it again.

#include "waveform/WaveStore.h"

#include <cstring>
#include <list>

namespace waveform {

// One change: the caller fills Result() with the new samples (or hands them
// over with SetResult), then Apply() puts them into the record, records the
// change, rebuilds the display and marks the waveform unsaved. The samples
// from before go into the history as they are: a change copies nothing
// beyond its result.
class RecordedEdit {
 public:
  // Allocates the change's state, and while the history is pending the one
  // that keeps the samples from before. cutmark: 1 for Cut.
  explicit RecordedEdit(WaveEntry& entry, BYTE cutmark = 0);
  // An edit left without Apply after Produce refilled the record's display
  // gives the display back its picks from the samples shown.
  ~RecordedEdit();
  RecordedEdit(const RecordedEdit&) = delete;
  RecordedEdit& operator=(const RecordedEdit&) = delete;

  SG::CSgScalarVector<float>& Result() noexcept {
    picked_ = false;  // the caller may change the result: Apply picks afresh
    return result_;
  }
  void SetResult(SG::CSgScalarVector<float>&& samples) noexcept {
    picked_ = false;
    result_.Swap(samples);
  }

  // Makes a result of n samples in one pass that also picks its display:
  // write(begin, end, out) writes the result's samples begin..end-1 at
  // out[begin..end-1], a block at a time (a long result in a few pieces at
  // once, so write is called from several threads on separate blocks);
  // each block's display elements are picked while the block is still in
  // the cache, and Apply only installs them. Throws (changing nothing the
  // user sees) when the result or its display cannot be allocated.
  template <class Write>
  void Produce(unsigned int n, const Write& write) {
    ProduceBlocks(n, BlockWriter{&WriteWith<Write>, &write});
  }

  // Whether the result differs from the samples shown, bit for bit: -0 and
  // +0, or two NaNs of different payloads, differ.
  bool Changes() const;

  // Puts the result into the record, records it as one state of the
  // history, rebuilds the display and marks the waveform unsaved. A result
  // equal to the samples shown (Changes) is no state, so that Undo never
  // seems to do nothing: the record keeps its samples and display, and only
  // `saved` is cleared, as any command clears it. True when it recorded.
  // May throw before it changes anything; never after.
  bool Apply();
  // The same, as the continuation of the change that left the history at
  // serial (EditList::Serial) when nothing came since: that change's state
  // takes the result and no state is added, so one Undo takes back both.
  bool ApplyAfter(std::uint64_t serial);
  // The same for a change that is nothing at all when it changes no sample:
  // then not even `saved` changes.
  bool ApplyIfChanged(std::uint64_t continues = kNoSerial);

 private:
  // A writer taken without copying it (nothing to allocate).
  struct BlockWriter {
    void (*call)(const void*, std::size_t, std::size_t, float*);
    const void* write;
  };
  template <class Write>
  static void WriteWith(const void* write, std::size_t begin, std::size_t end, float* out) {
    (*static_cast<const Write*>(write))(begin, end, out);
  }
  void ProduceBlocks(unsigned int n, BlockWriter write);
  static constexpr std::uint64_t kNoSerial = ~std::uint64_t{0};  // continues no change
  // The one place a change is recorded: nothing when it changes no sample.
  bool Record(std::uint64_t continues);
  WaveEntry& entry_;
  std::list<EditNode> nodes_;
  SG::CSgScalarVector<float> result_;
  WaveDisplay display_;    // picked by Produce, for the result as it stands
  bool picked_ = false;    // display_ holds the result's display
  bool refilled_ = false;  // and was written into the record's own display
};

// A change whose new samples are a copy of samples (converted to float),
// as the drawing and the tools make them: samples equal to the ones shown,
// bit for bit, are no change, and record nothing (false). @excsafety{Strong}
bool RecordSamples(WaveEntry& entry, const SG::CSgVectorT<float>& samples);
bool RecordSamples(WaveEntry& entry, const SG::CSgVectorT<double>& samples);

namespace detail {

// memcpy of n samples; nothing for none (an empty vector has no array).
inline void CopySamples(float* to, const float* from, std::size_t n) noexcept {
  if (n) std::memcpy(to, from, sizeof(float) * n);
}

// Whether n samples are the same bit for bit (memcmp, not ==). A long run
// is compared in pieces at once, each stopping as soon as any piece has
// found a difference.
bool SameSamples(const float* a, const float* b, std::size_t n);

}  // namespace detail

}  // namespace waveform
