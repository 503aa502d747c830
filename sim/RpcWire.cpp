/*
 * Reads and writes the XDR big-endian 32-bit items and 4-byte-padded opaques, the RPC call and
 * reply envelopes, and record marking over a stream socket. XdrIn and RecordReader both keep a
 * sticky ok flag: after the first short or oversized item every later read gives 0 or empty, so a
 * caller can read a whole header and check ok once. RecordReader buffers up to 64 KiB between
 * begin_ and end_ and tracks what is left of the current fragment; Next must be called before a
 * record's reads. WriteRecord sends each record as one final fragment.
 */
#include "sim/RpcWire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace sim::rpc {

std::uint32_t XdrIn::U32() {
  // Comparing the room left instead of pos_ + 4 cannot overflow, since pos_ never passes the size.
  if (!ok_ || data_.size() - pos_ < 4) {
    ok_ = false;
    return 0;
  }
  const std::uint8_t* p = data_.data() + pos_;
  pos_ += 4;
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::span<const std::uint8_t> XdrIn::Opaque(std::uint32_t max) {
  std::uint32_t n = U32();
  // Rounds up to a multiple of four in size_t, so n near 2^32 does not wrap; e.g. n = 5 gives 8.
  std::size_t padded = (std::size_t{n} + 3) & ~std::size_t{3};
  if (!ok_ || n > max || data_.size() - pos_ < padded) {
    ok_ = false;
    return {};
  }
  // The span points into the caller's message and is valid only while that buffer lives.
  auto out = data_.subspan(pos_, n);
  pos_ += padded;
  return out;
}

void XdrOut::U32(std::uint32_t v) {
  bytes_.push_back(static_cast<std::uint8_t>(v >> 24));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 16));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  bytes_.push_back(static_cast<std::uint8_t>(v));
}

void XdrOut::Opaque(std::span<const std::uint8_t> data) {
  U32(static_cast<std::uint32_t>(data.size()));
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  // Every item appended is a multiple of four, so this pads just the data above; e.g. 5 bytes get
  // 3 zeros.
  bytes_.resize((bytes_.size() + 3) & ~std::size_t{3}, 0);
}

std::optional<Call> ParseCall(std::span<const std::uint8_t> message, bool* wrongRpcVersion) {
  XdrIn in(message);
  std::uint32_t xid = 0;
  auto header = ParseCallHeader(in, wrongRpcVersion, &xid);
  if (!header) return std::nullopt;
  Call call;
  static_cast<CallHeader&>(call) = *header;
  // The arguments are the bytes left after the credential and verifier, viewed in place.
  call.args = message.subspan(in.Position());
  return call;
}

XdrOut AcceptedReply(std::uint32_t xid, AcceptStat stat) {
  XdrOut out;
  out.U32(xid);
  out.U32(1);  // reply
  out.U32(0);  // accepted
  out.U32(0);  // verifier: AUTH_NONE, empty
  out.U32(0);
  out.U32(stat);
  return out;
}

XdrOut ProgMismatchReply(std::uint32_t xid, std::uint32_t version) {
  XdrOut out = AcceptedReply(xid, kProgMismatch);
  out.U32(version);  // lowest and highest version served
  out.U32(version);
  return out;
}

XdrOut RpcMismatchReply(std::uint32_t xid) {
  XdrOut out;
  out.U32(xid);
  out.U32(1);  // reply
  out.U32(1);  // denied
  out.U32(0);  // RPC_MISMATCH
  // The lowest and highest RPC versions supported, both 2, the only version ParseCallHeader
  // accepts.
  out.U32(2);
  out.U32(2);
  return out;
}

std::optional<AcceptedResults> ParseAcceptedReply(std::span<const std::uint8_t> message) {
  XdrIn in(message);
  AcceptedResults reply;
  reply.xid = in.U32();
  if (in.U32() != 1 || in.U32() != 0) return std::nullopt;  // a reply, accepted
  in.U32();                                                 // verifier
  in.Opaque(400);
  reply.acceptStat = in.U32();
  // A message cut short at any read above leaves ok false, caught here once.
  if (!in.ok()) return std::nullopt;
  reply.results.assign(message.begin() + static_cast<std::ptrdiff_t>(in.Position()), message.end());
  return reply;
}

bool RecordReader::Fill() {
  // Fill is only reached with nothing buffered, so rewinding gives recv the whole buffer.
  if (begin_ == end_) begin_ = end_ = 0;
  for (;;) {
    ssize_t r = ::recv(fd_, buffer_.data() + end_, buffer_.size() - end_, 0);
    if (r < 0 && errno == EINTR) continue;
    // Zero means the peer closed the stream; both end the reader with ok false.
    if (r <= 0) return ok_ = false;
    end_ += static_cast<std::size_t>(r);
    return true;
  }
}

bool RecordReader::NextFragment() {
  if (lastFragment_) return ok_ = false;
  std::uint8_t mark[4];
  // A record mark may straddle two recv calls, so its bytes are taken one at a time, refilling as
  // needed.
  for (std::size_t got = 0; got < 4; ++got) {
    if (begin_ == end_ && !Fill()) return false;
    mark[got] = buffer_[begin_++];
  }
  std::uint32_t word = std::uint32_t{mark[0]} << 24 | std::uint32_t{mark[1]} << 16 |
                       std::uint32_t{mark[2]} << 8 | mark[3];
  // The top bit marks the last fragment and the low 31 bits give its length; e.g. 0x8000000C is a
  // final fragment of 12 bytes.
  fragmentLeft_ = word & 0x7FFFFFFFu;
  lastFragment_ = (word & 0x80000000u) != 0;
  return true;
}

bool RecordReader::Next() {
  // Skips what the caller left of the current record, reading the marks of any further fragments;
  // the initial state passes straight through.
  while (!lastFragment_ || fragmentLeft_ > 0) {  // the unread rest of the last record
    if (fragmentLeft_ > 0 && !Skip(fragmentLeft_)) return false;
    if (!lastFragment_ && !NextFragment()) return false;
  }
  // Clears the error of the last record and lastFragment_, so NextFragment reads a new mark.
  ok_ = true;
  lastFragment_ = false;
  return NextFragment();
}

bool RecordReader::Read(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (fragmentLeft_ == 0 && !NextFragment()) return false;
    // Takes no more than the current fragment holds; the loop crosses fragment boundaries through
    // NextFragment.
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(n, fragmentLeft_));
    std::size_t buffered = end_ - begin_;
    std::size_t take = 0;
    if (buffered > 0) {
      take = std::min(want, buffered);
      if (out) std::memcpy(out, buffer_.data() + begin_, take);
      begin_ += take;
    } else if (out && want >= buffer_.size() / 2) {
      ssize_t r = ::recv(fd_, out, want, 0);  // bulk data: no stop in the buffer
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return ok_ = false;
      take = static_cast<std::size_t>(r);
    } else {
      if (!Fill()) return false;
      continue;
    }
    if (out) out += take;
    n -= take;
    fragmentLeft_ -= take;
  }
  return true;
}

bool RecordReader::Skip(std::size_t n) { return Read(nullptr, n); }

bool RecordReader::ReadRest(std::vector<std::uint8_t>* out, std::size_t limit) {
  out->clear();
  for (;;) {
    // Written as a subtraction so it cannot overflow; out->size() never exceeds limit at this
    // point.
    if (fragmentLeft_ > limit - out->size()) return ok_ = false;
    std::size_t at = out->size();
    out->resize(at + static_cast<std::size_t>(fragmentLeft_));
    if (!Read(out->data() + at, out->size() - at)) return false;
    if (lastFragment_) return true;
    if (!NextFragment()) return false;
  }
}

std::uint32_t RecordReader::U32() {
  std::uint8_t p[4];
  if (!ok_ || !Read(p, 4)) {
    ok_ = false;
    return 0;
  }
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void RecordReader::SkipOpaque(std::uint32_t max) {
  std::uint32_t n = U32();
  if (!ok_ || n > max) {
    ok_ = false;
    return;
  }
  // Skips the data and its padding; a record ending first leaves ok false through Read.
  Skip((std::size_t{n} + 3) & ~std::size_t{3});
}

bool WriteRecord(int fd, std::initializer_list<std::span<const std::uint8_t>> parts) {
  std::size_t body = 0;
  for (auto part : parts) body += part.size();
  // The last-fragment bit is set with the total length, so all parts go out as one fragment.
  std::uint32_t word = 0x80000000u | static_cast<std::uint32_t>(body);
  std::uint8_t mark[4] = {static_cast<std::uint8_t>(word >> 24),
                          static_cast<std::uint8_t>(word >> 16),
                          static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
  // The mark goes first; empty parts are left out, so every iovec carries bytes.
  std::vector<iovec> pending{{mark, 4}};
  for (auto part : parts)
    if (!part.empty()) pending.push_back({const_cast<std::uint8_t*>(part.data()), part.size()});
  std::size_t first = 0;
  while (first < pending.size()) {
    msghdr msg{};
    msg.msg_iov = pending.data() + first;
    msg.msg_iovlen = pending.size() - first;
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
    ssize_t w = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    auto sent = static_cast<std::size_t>(w);
    // Drops iovecs sent whole and moves into a partly sent one; e.g. 6 bytes sent of the mark (4)
    // and a 10-byte part leave that part from its third byte, 8 long.
    while (first < pending.size() && sent >= pending[first].iov_len)
      sent -= pending[first++].iov_len;
    if (first < pending.size()) {
      pending[first].iov_base = static_cast<std::uint8_t*>(pending[first].iov_base) + sent;
      pending[first].iov_len -= sent;
    }
  }
  return true;
}

}  // namespace sim::rpc
