#pragma once
// Raw-USB frame writes that never leave a device waiting for the rest of a
// frame. A device reads a frame by the length in its head, so after a write
// it took only in part it would take the start of the next frame as the rest
// of the cut one. The rest is sent as filler that keeps the head's length and
// spoils the checksum, so the device refuses the cut frame whole and the next
// frame starts at a frame boundary. Filler that does not go through is kept
// for that device, by the name the driver gives it, and sent before its next
// frame; until it goes, nothing else is written to it. A device's place in
// the list may change with each search: its name does not.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

namespace linkio {

// Writes one frame (padded or not) to the current raw-USB device; returns
// the driver's count (0: nothing was written, also when an earlier frame's
// filler still could not be sent).
int WriteUsbFrame(const BYTE* bytes, DWORD count);

// The bytes that complete a frame of `count` bytes of which the device took
// `sent`: the rest of the head as it was, then zeros, one of them raised
// where the frame's bytes would otherwise still sum to 0. A frame that
// arrived whole (only padding missing) is left valid.
std::vector<BYTE> CutFrameFiller(const BYTE* bytes, DWORD count, DWORD sent);

// The device the following writes go to: device `index` of the driver's
// list, made the current one; -1 for none.
void NoteCurrentUsbDevice(int index);
// After a search that found `count` devices: the filler of a device that is
// no longer listed goes with it.
void KeepCutUsbFramesOfListed(int count);
// Drops every kept filler (the link state made anew).
void ForgetCutUsbFrames();

}  // namespace linkio
