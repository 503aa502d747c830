#pragma once
// The two roads of a read-back to a generator, chosen once per read from
// the link tag: raw-USB frames, or VISA writes and reads. Each asks for one
// waveform's parameters and data and reads the data reply; what the reply
// holds is the read-back's business (instrument/ReadBack.cpp).

#include "instrument/InstrumentLink.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace linkio {

// What one read asks for: the waveform's name (the listed name after its
// first colon for a user waveform), its stored position, and whether the
// listed name was a user waveform's ("user:" and the name).
struct ReadBackRequest {
  CString name;
  CString position;
  bool user = false;
};

class ReadBackTransport {
 public:
  virtual ~ReadBackTransport() = default;
  // Asks for the waveform's parameters and takes the reply, empty when none
  // came; false, the failure shown, when the request or the read failed.
  virtual bool AskParams(const ReadBackRequest& request, CString& reply) = 0;
  // Asks for the waveform's data; false, the failure shown, when the
  // request failed.
  virtual bool AskData(const ReadBackRequest& request) = 0;
  // Reads the data reply into buffer: the bytes that arrived, or nothing,
  // the failure shown, when the read failed.
  virtual std::optional<std::size_t> ReadReply(BYTE* buffer, std::size_t capacity) = 0;
  // True when more of the reply was waiting than the buffer took; what is
  // left of it is then cleared from the instrument.
  virtual bool DropOverflow() = 0;
  // Whether the point count may read the reply's header (raw USB's is not
  // read).
  virtual bool CountsFromHeader() const = 0;
};

// The transport of a tag; none for a tag of neither kind.
std::unique_ptr<ReadBackTransport> ReadBackTransportFor(CInstrumentLink& link, const CString& tag);

}  // namespace linkio
