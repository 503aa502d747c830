#pragma once
// The floor of each edit command: one pass of the same transform over the
// samples the command touches (memcpy for moves and copies) into arrays
// allocated as ours are (SG::AllocateSampleMemory: a fresh array takes fresh
// pages, a kept block is used again), plus one replot of the result, whose
// floor is one vectorised min/max pass over it (bench/MinMaxPass.h). Each
// reads the waveform as it stands before the command.
#include "waveform/WaveStore.h"

#include <functional>
#include <string>

namespace edit_bench {

// The selection as the command sees it: samples lo..hi-1.
struct Span {
  unsigned int lo = 0, hi = 0;
};

// A floor: Prepare runs untimed (arrays a dialog keeps between its previews
// are made and touched there), Run is timed. Both read the entry and span
// given to Prepare; Release (untimed) frees what Run made, as ours frees
// the blocks its history drops later.
struct Floor {
  std::function<void(const WaveEntry&, Span)> prepare;
  std::function<void()> run;
  std::function<void()> release;
};

// The floor of the command by its benchmark name (EditCommands.h).
Floor FloorOf(const std::string& command);

}  // namespace edit_bench
