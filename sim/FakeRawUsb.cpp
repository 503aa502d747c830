/*
 * Simulates a raw USB driver over simulated instruments. A frame is "USB:", a little-endian 32-bit
 * payload length, a checksum byte at offset 8 and a type byte at offset 9, then the payload; all
 * its bytes sum to zero modulo 256. Attached devices form a list with one current index. Write
 * appends to the current device's stream, cuts whole frames out of it and hands their payloads to
 * the instrument. Read frames the instrument's next reply and hands it out in pieces. One mutex
 * guards the list, the current index and the outgoing frame, and the instrument's fault switches
 * alter each transfer.
 */
#include "sim/FakeRawUsb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sim {
namespace {

// Summing into 32 bits and truncating gives the sum modulo 256.
std::uint8_t SumBytes(std::span<const std::uint8_t> bytes) {
  std::uint32_t sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return static_cast<std::uint8_t>(sum);
}

}  // namespace

Bytes MakeFrame(std::span<const std::uint8_t> payload, std::uint8_t type) {
  Bytes frame(kFrameHeadBytes + payload.size(), 0);
  std::memcpy(frame.data(), "USB:", 4);
  auto length = static_cast<std::uint32_t>(payload.size());
  for (int i = 0; i < 4; ++i) frame[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  frame[9] = type;
  std::memcpy(frame.data() + kFrameHeadBytes, payload.data(), payload.size());
  // The checksum byte is still 0 when the sum is taken, so its negation makes the whole frame sum
  // to 0. For example, if the other bytes sum to 0x37, byte 8 becomes 0xC9, and 0x37+0xC9 = 0x100.
  frame[8] = static_cast<std::uint8_t>(-SumBytes(frame));
  return frame;
}

std::optional<Bytes> OpenFrame(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFrameHeadBytes || std::memcmp(bytes.data(), "USB:", 4) != 0)
    return std::nullopt;
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= std::uint32_t{bytes[4 + i]} << (8 * i);
  // The size check above keeps this subtraction from wrapping. Bytes after the frame are ignored.
  if (length > bytes.size() - kFrameHeadBytes) return std::nullopt;
  auto frame = bytes.first(kFrameHeadBytes + length);
  if (SumBytes(frame) != 0) return std::nullopt;
  return Bytes(frame.begin() + kFrameHeadBytes, frame.end());
}

void FakeRawUsbDriver::Attach(std::shared_ptr<SimInstrument> instrument, std::string name) {
  std::lock_guard guard(lock_);
  // The counter never goes down, so generated names stay distinct after a detach: the third attach
  // is named "001/003".
  ++addresses_;
  if (name.empty()) {
    char address[16];
    std::snprintf(address, sizeof address, "001/%03d", addresses_);
    name = address;
  }
  devices_.push_back({std::move(instrument), std::move(name), {}, {}, false});
}

void FakeRawUsbDriver::Detach(const SimInstrument& instrument) {
  std::lock_guard guard(lock_);
  auto gone = std::find_if(devices_.begin(), devices_.end(),
                           [&](const Device& d) { return d.instrument.get() == &instrument; });
  if (gone == devices_.end()) return;
  const int index = static_cast<int>(gone - devices_.begin());
  devices_.erase(gone);
  // After the erase, current_ must still point at the same device. Removing an earlier device
  // shifts it down by one, and removing the current one deselects it and drops its half-read
  // reply.
  if (index == current_) {
    current_ = -1;
    outgoing_.clear();
  } else if (index < current_) {
    --current_;
  }
}

std::string FakeRawUsbDriver::DeviceName(int index) {
  std::lock_guard guard(lock_);
  if (index < 0 || index >= static_cast<int>(devices_.size())) return {};
  return devices_[static_cast<std::size_t>(index)].name;
}

int FakeRawUsbDriver::Search() {
  std::lock_guard guard(lock_);
  return static_cast<int>(devices_.size());
}

// A device that refuses to open leaves the current one as it was.
int FakeRawUsbDriver::Select(int index) {
  std::lock_guard guard(lock_);
  if (index < 0 || index >= static_cast<int>(devices_.size()) ||
      devices_[static_cast<std::size_t>(index)].instrument->Faults().refuseOpen)
    return 0;
  // Reselecting the current device keeps a reply that is partly read.
  if (index != current_) outgoing_.clear();
  current_ = index;
  return 1;
}

int FakeRawUsbDriver::Load(int number) { return Select(number); }

int FakeRawUsbDriver::Unload() {
  std::lock_guard guard(lock_);
  current_ = -1;
  outgoing_.clear();
  return 1;
}

// Returns 1 whether or not the index was the current device.
int FakeRawUsbDriver::UnloadIndex(int index) {
  std::lock_guard guard(lock_);
  if (index == current_) {
    current_ = -1;
    outgoing_.clear();
  }
  return 1;
}

int FakeRawUsbDriver::Write(int pipe, const BYTE* buffer, DWORD count) {
  auto instrument = CurrentInstrument();
  if (!instrument || pipe != kRawUsbWritePipe || !buffer) return 0;
  if (instrument->Faults().dropConnection) return 0;  // unplugged: the driver takes nothing
  {
    std::lock_guard guard(lock_);
    lastWrite_ = count;
  }
  // A time-out part way: the bus took the first packets only, and the device
  // waits for the rest of the frame.
  const SimFaults faults = instrument->Faults();
  DWORD taken = count;
  // If count is 10 packets plus 3 bytes, count/2/packet = 5, so 5 whole packets are taken. At
  // least one packet is always taken.
  if (faults.partialUsbWrite && count > kUsbPacketBytes)
    taken = std::max<DWORD>(count / 2 / kUsbPacketBytes, 1) * kUsbPacketBytes;
  // A cut command replaces the partial-write length, for counts above the kept length up to the
  // longest.
  if (faults.cutCommand && count > kCutCommandKept && count <= kCutCommandLongest)
    taken = kCutCommandKept;
  std::lock_guard guard(lock_);
  Device& device = devices_[static_cast<std::size_t>(current_)];
  // Once a write has been cut, the next one is refused whole. The stalled flag is updated only by
  // writes that get this far.
  if (faults.stallAfterCut && device.stalled) return 0;
  device.stalled = taken < count;
  device.received.insert(device.received.end(), buffer, buffer + taken);
  device.incoming.insert(device.incoming.end(), buffer, buffer + taken);
  // Returns 0 if the instrument rejected any payload, yet the taken bytes stay in the received
  // log.
  return DeliverFrames(*instrument, device.incoming) ? static_cast<int>(taken) : 0;
}

bool FakeRawUsbDriver::DeliverFrames(SimInstrument& instrument, Bytes& stream) {
  static constexpr std::uint8_t kMagic[] = {'U', 'S', 'B', ':'};
  bool taken = true;
  for (;;) {
    // Up to the next frame head; a head's start at the end waits for the rest.
    auto head = std::search(stream.begin(), stream.end(), std::begin(kMagic), std::end(kMagic));
    if (head == stream.end()) {
      // Without a head, the longest tail that starts "USB:" is kept, up to 3 bytes, so a head
      // split across writes is still found. A stream ending "..US" keeps "US".
      std::size_t keep = std::min<std::size_t>(stream.size(), 3);
      while (keep > 0 && !std::equal(stream.end() - static_cast<std::ptrdiff_t>(keep), stream.end(),
                                     std::begin(kMagic)))
        --keep;
      stream.erase(stream.begin(), stream.end() - static_cast<std::ptrdiff_t>(keep));
      return taken;
    }
    stream.erase(stream.begin(), head);
    // A head or payload that is not yet complete stays in the stream for the next write.
    if (stream.size() < kFrameHeadBytes) return taken;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::uint32_t{stream[4 + i]} << (8 * i);
    if (stream.size() - kFrameHeadBytes < length) return taken;
    const std::size_t frame = kFrameHeadBytes + length;
    auto payload = OpenFrame({stream.data(), frame});
    stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(frame));
    // A frame whose checksum fails is dropped whole and counted, and the scan goes on after it.
    if (!payload)
      ++badFrames_;  // the instrument ignores it
    else if (!instrument.Receive(std::move(*payload)))
      taken = false;
  }
}

int FakeRawUsbDriver::Read(int pipe, BYTE* buffer, DWORD count) {
  auto instrument = CurrentInstrument();
  if (!instrument || pipe != kRawUsbReadPipe || !buffer) return 0;
  std::lock_guard guard(lock_);
  SimFaults faults = instrument->Faults();
  if (faults.dropConnection) return 0;
  // A new reply is framed only once the last one has been read through; type 1 marks it as a
  // reply.
  if (outgoing_.empty()) {
    auto reply = instrument->TakeReply();
    if (!reply) return 0;
    outgoing_ = MakeFrame(reply->Flatten(), 1);
    outPos_ = 0;
    // The faults corrupt the finished frame, so a reader's checksum or length check fails. Byte 5
    // is the length's second-lowest byte.
    if (faults.badChecksum) outgoing_[8] ^= 0x5A;
    if (faults.wrongLengthField)
      outgoing_[5] = static_cast<std::uint8_t>(outgoing_[5] + 2);  // +512
  }
  // At most count bytes are handed out per call, and outPos_ resumes there on the next call.
  std::size_t n = std::min<std::size_t>(count, outgoing_.size() - outPos_);
  std::memcpy(buffer, outgoing_.data() + outPos_, n);
  outPos_ += n;
  bool last = outPos_ == outgoing_.size();
  if (last) outgoing_.clear();
  // The whole frame has been copied and counts as read; only the returned count is halved.
  if (last && faults.shortPacket && n > 1) n /= 2;  // the tail of the packet is lost
  return static_cast<int>(n);
}

int FakeRawUsbDriver::Current() const {
  std::lock_guard guard(lock_);
  return current_;
}

DWORD FakeRawUsbDriver::LastWriteCount() const {
  std::lock_guard guard(lock_);
  return lastWrite_;
}

int FakeRawUsbDriver::BadFramesReceived() const {
  std::lock_guard guard(lock_);
  return badFrames_;
}

// Returns a copy of every byte the device took, partial frames included; it is empty for a device
// not attached.
Bytes FakeRawUsbDriver::Received(const SimInstrument& instrument) const {
  std::lock_guard guard(lock_);
  for (const Device& d : devices_)
    if (d.instrument.get() == &instrument) return d.received;
  return {};
}

// A shared pointer is returned, so the instrument outlives a Detach made while a transfer uses it.
std::shared_ptr<SimInstrument> FakeRawUsbDriver::CurrentInstrument() const {
  std::lock_guard guard(lock_);
  return current_ >= 0 ? devices_[static_cast<std::size_t>(current_)].instrument : nullptr;
}

}  // namespace sim
