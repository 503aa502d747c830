#pragma once
// The input of a long in-place pass written while the pass runs instead of
// in a pass of its own before it: a window or a filter works on a double
// copy of a float waveform, and widening 20 million samples first reads and
// writes all of them once more than the pass itself does. Here a helper
// thread writes each block of the input just ahead of where the pass asks
// for it (StretchSink::Need), so the pass finds its input in the shared
// cache and the copy costs it nothing it would notice.

#include "analysis/core/StretchSink.h"
#include "analysis/core/TrailingFinish.h"

#include <cstddef>
#include <functional>

namespace SgCore {

// prepare(begin, end) writes the input [begin, end); it must not throw.
using InputPrepare = std::function<void(std::size_t begin, std::size_t end)>;

// Runs pass(sink), sink being outer with its need set, and returns once the
// pass has returned and every block of [0, count) has been prepared: once,
// on the first Need of any of it (by a helper running ahead, or by the
// thread that asks), or after the pass for what it never asked for. An
// exception of the pass passes through once that is done, so the input is
// whole then too (where the pass did not change it).
//
// Only for a pass that asks for its input before it reads, writes or tells
// it (the windows and filters do): a block it touched unasked would be
// overwritten after it.
void RunWithLeadingInput(std::size_t count, const InputPrepare& prepare, const StretchSink& outer,
                         const TellingPass& pass);

}  // namespace SgCore
