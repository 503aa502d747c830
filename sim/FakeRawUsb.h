#pragma once
// Simulated instruments behind the raw-USB driver calls: the bytes from the
// host are a stream, read as a device does: from "USB:" to the end its head's
// length gives, the frame then checked and unwrapped into a message (what
// lies between frames, the padding, is skipped), so a frame cut short takes
// the bytes of the next write as its rest. Replies are framed and handed out
// in packets of the size the host reads, with the frame faults on request.

#include "platform/usb/RawUsbDriver.h"
#include "sim/SimInstrument.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// The frame every command and reply travels in: "USB:", payload length
// (32-bit little-endian), checksum (bytes sum to 0 mod 256), type, two zeros.
constexpr std::size_t kFrameHeadBytes = 12;
constexpr std::size_t kUsbPacketBytes = 512;
Bytes MakeFrame(std::span<const std::uint8_t> payload, std::uint8_t type);
// The payload of a well-formed frame (length within the bytes, checksum right).
std::optional<Bytes> OpenFrame(std::span<const std::uint8_t> bytes);

class FakeRawUsbDriver final : public rawusb::IRawUsbDriver {
 public:
  // Plugs a device in at the end of the list, under the name given or, with
  // none, the next address of bus 1 ("001/001", "001/002", ...).
  void Attach(std::shared_ptr<SimInstrument> instrument, std::string name = {});
  // Unplugs it: the devices after it move up the list.
  void Detach(const SimInstrument& instrument);

  int Search() override;
  int Select(int index) override;
  int Load(int number) override;
  int Unload() override;
  int UnloadIndex(int index) override;
  int Write(int pipe, const BYTE* buffer, DWORD count) override;
  int Read(int pipe, BYTE* buffer, DWORD count) override;
  std::string DeviceName(int index) override;

  int Current() const;
  // Frames that failed their check and were dropped.
  int BadFramesReceived() const;
  // Byte count of the host's last write.
  DWORD LastWriteCount() const;
  // Every byte the device took from the host, in order.
  Bytes Received(const SimInstrument& instrument) const;

 private:
  struct Device {
    std::shared_ptr<SimInstrument> instrument;
    std::string name;
    Bytes incoming;  // bytes not yet a whole frame
    Bytes received;
    bool stalled = false;  // its last write was taken only in part
  };

  std::shared_ptr<SimInstrument> CurrentInstrument() const;
  // Takes the whole frames out of the current device's stream; false when
  // the instrument refused one.
  bool DeliverFrames(SimInstrument& instrument, Bytes& stream);

  mutable std::mutex lock_;
  std::vector<Device> devices_;
  int addresses_ = 0;
  int current_ = -1;
  int badFrames_ = 0;
  DWORD lastWrite_ = 0;
  Bytes outgoing_;  // the reply frame being read out
  std::size_t outPos_ = 0;
};

}  // namespace sim
