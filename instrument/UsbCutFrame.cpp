/*
 * When a raw-USB write takes only part of a frame, the rest is sent as filler bytes, at once or,
 * if the device stalls, kept under the current device's name and sent before its next frame.
 * NoteCurrentUsbDevice sets that name; the listing and forget calls drop kept fillers.
 */
#include "instrument/UsbCutFrame.h"

#include "instrument/InstrumentLink.h"
#include "platform/usb/RawUsbDriver.h"

#include <algorithm>
#include <map>
#include <set>

namespace linkio {
namespace {

struct CutFrames {
  std::string current;                              // the current device's name
  std::map<std::string, std::vector<BYTE>> filler;  // by device name
};

CutFrames& State() {
  static CutFrames state;
  return state;
}

// Sends the filler while the device takes some of each write; false when a
// write took nothing (what is left stays in `filler`).
bool SendFiller(std::vector<BYTE>& filler) {
  while (!filler.empty()) {
    const int n =
        WriteUSBDevice(kRawUsbWritePipe, filler.data(), static_cast<DWORD>(filler.size()));
    if (n <= 0) return false;
    filler.erase(filler.begin(), filler.begin() + std::min<std::size_t>(n, filler.size()));
  }
  return true;
}

}  // namespace

std::vector<BYTE> CutFrameFiller(const BYTE* bytes, DWORD count, DWORD sent) {
  if (sent >= count) return {};
  std::vector<BYTE> filler(count - sent, 0);
  // Head bytes the device did not take are copied into the filler; payload bytes stay 0.
  for (DWORD p = sent; p < std::min<DWORD>(count, kUsbHead); ++p) filler[p - sent] = bytes[p];
  if (count < kUsbHead) return filler;
  DWORD length = 0;
  // Bytes 4 to 7 give the payload length, least significant first; a length past the bytes given
  // is cut to count.
  for (int i = 0; i < 4; ++i) length |= DWORD{bytes[4 + i]} << (8 * i);
  const DWORD end = length > count - kUsbHead ? count : kUsbHead + length;
  const DWORD spoil = std::max<DWORD>(sent, kUsbHead);  // the first payload byte filled in
  if (spoil >= end) return filler;                      // the frame itself arrived whole
  unsigned sum = 0;
  for (DWORD p = 0; p < end; ++p) sum += p < sent ? bytes[p] : filler[p - sent];
  // When the sent and filled bytes up to the frame's end sum to a multiple of 256, the first
  // filled payload byte becomes 1, leaving a sum of 1 mod 256.
  if (sum % 256 == 0) filler[spoil - sent] = 1;
  return filler;
}

int WriteUsbFrame(const BYTE* bytes, DWORD count) {
  CutFrames& state = State();
  if (auto kept = state.filler.find(state.current); kept != state.filler.end()) {
    if (!SendFiller(kept->second)) return 0;
    state.filler.erase(kept);
  }
  const int sent = WriteUSBDevice(kRawUsbWritePipe, bytes, count);
  if (sent > 0 && static_cast<DWORD>(sent) < count) {
    std::vector<BYTE> filler = CutFrameFiller(bytes, count, static_cast<DWORD>(sent));
    if (!SendFiller(filler)) state.filler[state.current] = std::move(filler);
  }
  return sent;
}

void NoteCurrentUsbDevice(int index) {
  State().current = index < 0 ? std::string() : rawusb::DeviceName(index);
}

void KeepCutUsbFramesOfListed(int count) {
  CutFrames& state = State();
  std::set<std::string> listed;
  for (int i = 0; i < count; ++i) listed.insert(rawusb::DeviceName(i));
  std::erase_if(state.filler, [&](const auto& kept) { return !listed.contains(kept.first); });
  // A current device no longer listed is cleared, so no later filler is kept under its name.
  if (!listed.contains(state.current)) state.current.clear();
}

void ForgetCutUsbFrames() { State().filler.clear(); }

}  // namespace linkio
