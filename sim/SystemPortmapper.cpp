/*
 * Talks to the system's rpcbind over its local socket and probes portmappers over TCP. Every
 * rpcbind call opens its own connection through Rpcbind::Connect, sends one RPC call record built
 * by Exchange and reads one reply matched by transaction id, then the connection closes.
 * CoreRegistration::Make chains these calls while it holds the registration turn: set, then on
 * refusal inspect and maybe unset and set again, then read back. Its destructor unsets only what
 * still names its port. AskPortmapper and the text helpers classify and explain why a TCP
 * portmapper at host:port could not be reached.
 */
#include "sim/SystemPortmapper.h"

#include "platform/visa/Vxi11Protocol.h"
#include "sim/RegistrationTurn.h"
#include "sim/RpcWire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <utility>

namespace sim {
namespace {

// SET, UNSET and DUMP are sent at this version; Port's GETPORT uses the portmapper version
// instead.
constexpr std::uint32_t kRpcbindVersion = 3;
enum RpcbindProc : std::uint32_t { kRpcbSet = 1, kRpcbUnset = 2, kRpcbDump = 4 };
constexpr std::uint32_t kPortmapNull = 0;
// The most bytes read for any one string of a DUMP reply.
constexpr std::uint32_t kLongestText = 1024;

// It is atomic and shared by every call in the process, so concurrent exchanges draw distinct
// transaction ids.
std::atomic<std::uint32_t> g_nextXid{0x5e110000};

// Owns one descriptor and closes it when it goes. Release hands it on and leaves -1, so a
// descriptor returned to a caller is not closed here.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A string goes out as XDR opaque data: its length, then its bytes, with no terminating zero.
void Text(rpc::XdrOut& out, const std::string& text) {
  out.Opaque({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The rpcb record: program, version, netid, address and owner. rpcbind
// takes the owner from the socket's credentials; the text sent is libtirpc's.
std::vector<std::uint8_t> Entry(std::uint32_t program, std::uint32_t version,
                                const std::string& netid, const std::string& address) {
  rpc::XdrOut out;
  out.U32(program);
  out.U32(version);
  Text(out, netid);
  Text(out, address);
  Text(out, std::to_string(::geteuid()));
  return std::move(out.bytes());
}

// An XDR bool is one 32-bit word, and any nonzero word reads as true. A missing or short result
// gives nothing, so callers can tell a refusal apart from silence.
std::optional<bool> Bool(const std::optional<std::vector<std::uint8_t>>& results) {
  if (!results) return std::nullopt;
  rpc::XdrIn in(*results);
  std::uint32_t value = in.U32();
  if (!in.ok()) return std::nullopt;
  return value != 0;
}

// A TCP connection to host:port made within `patience`, or -1 with errno
// set (ETIMEDOUT where no answer came in time).
int ConnectTcp(const std::string& host, std::uint16_t port, std::chrono::milliseconds patience) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  // A server on every address is asked on loopback: rpcbind is this machine's.
  if (::inet_pton(AF_INET, host == "0.0.0.0" ? "127.0.0.1" : host.c_str(), &addr.sin_addr) != 1)
    return -1;
  // The socket is non-blocking, so connect returns at once and the wait below is bounded by
  // patience rather than by the kernel's own connect time-out.
  Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return -1;
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS) return -1;
    pollfd p{fd.get(), POLLOUT, 0};
    // A poll that fails, or that does not report the socket writable within patience, is reported
    // as ETIMEDOUT.
    if (::poll(&p, 1, static_cast<int>(patience.count())) != 1) {
      errno = ETIMEDOUT;
      return -1;
    }
    // Writable only means the attempt has finished. SO_ERROR tells whether it succeeded, for
    // example ECONNREFUSED when nothing listens.
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &len);
    if (error != 0) {
      errno = error;
      return -1;
    }
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  // The socket was made blocking again just above, so later sends and receives wait up to Bound's
  // limits instead of failing at once.
  return fd.Release();
}

// Whether a server takes a connection at host:port within `patience`.
bool Accepts(const std::string& host, std::uint16_t port, std::chrono::milliseconds patience) {
  // The temporary Fd closes the connection at once; only whether it was made counts.
  return Fd(ConnectTcp(host, port, patience)).get() >= 0;
}

// Each send and receive on the socket waits at most `patience`.
void Bound(int fd, std::chrono::milliseconds patience) {
  // Splits milliseconds into seconds and microseconds: 1500 ms gives 1 s and 500000 µs. A receive
  // that runs out fails with EAGAIN or EWOULDBLOCK, which AskPortmapper reads as no answer.
  timeval limit{static_cast<time_t>(patience.count() / 1000),
                static_cast<suseconds_t>(patience.count() % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// One call of the portmapper's program on a connected stream: its results,
// or nothing when no successful reply to it came.
std::optional<std::vector<std::uint8_t>> Exchange(int fd, std::uint32_t version,
                                                  std::uint32_t procedure,
                                                  const std::vector<std::uint8_t>& args) {
  const std::uint32_t xid = g_nextXid++;
  // The RPC call header, in order: transaction id, message type 0 (call), RPC version 2, program,
  // version and procedure. Then come the credentials and the verifier, each AUTH_NONE, written as
  // flavor 0 with length 0.
  rpc::XdrOut call;
  for (std::uint32_t word :
       {xid, 0u, 2u, vxi11::kPortmapProgram, version, procedure, 0u, 0u, 0u, 0u})
    call.U32(word);
  // The header and the arguments go out as one record.
  if (!rpc::WriteRecord(fd, {call.bytes(), args})) return std::nullopt;
  rpc::RecordReader in(fd);
  std::vector<std::uint8_t> message;
  if (!in.Next() || !in.ReadRest(&message, 65536)) return std::nullopt;
  auto reply = rpc::ParseAcceptedReply(message);
  // A reply to another transaction, or a non-success accept status, gives nothing, just as silence
  // does.
  if (!reply || reply->xid != xid || reply->acceptStat != rpc::kSuccess) return std::nullopt;
  return std::move(reply->results);
}

}  // namespace

// The host text is used as given. Port 111 gives "<host>.0.111", and port 513 gives "<host>.2.1".
std::string UniversalAddress(const std::string& host, std::uint16_t port) {
  return host + "." + std::to_string(port >> 8) + "." + std::to_string(port & 0xFF);
}

std::optional<std::pair<std::string, std::uint16_t>> SplitUniversalAddress(
    const std::string& text) {
  // Each %3u reads at most three digits, and %n records how much was consumed. Trailing text such
  // as "4.210x", a missing part, or any part above 255 therefore fails.
  unsigned a = 0, b = 0, c = 0, d = 0, high = 0, low = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u.%3u.%3u%n", &a, &b, &c, &d, &high, &low, &used) !=
          6 ||
      static_cast<std::size_t>(used) != text.size() || a > 255 || b > 255 || c > 255 || d > 255 ||
      high > 255 || low > 255)
    return std::nullopt;
  const std::size_t hostEnd = text.rfind('.', text.rfind('.') - 1);
  return std::pair{text.substr(0, hostEnd), static_cast<std::uint16_t>(high << 8 | low)};
}

Rpcbind::Rpcbind(std::string socketPath, std::chrono::milliseconds patience)
    : socketPath_(std::move(socketPath)), patience_(patience) {}

int Rpcbind::Connect() const {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must hold the path and a terminating zero, which the zeroed addr supplies. A path of
  // sizeof sun_path bytes or more is therefore refused.
  if (socketPath_.size() >= sizeof addr.sun_path) return -1;
  socketPath_.copy(addr.sun_path, socketPath_.size());
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A local socket connects at once or not at all; the time-outs bound the
  // exchange that follows.
  Bound(fd, patience_);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Only connects and closes, calling no procedure, so anything listening at the path counts as
// running.
bool Rpcbind::Runs() const {
  Fd fd(Connect());
  return fd.get() >= 0;
}

std::optional<std::vector<std::uint8_t>> Rpcbind::Call(
    std::uint32_t version, std::uint32_t procedure, const std::vector<std::uint8_t>& args) const {
  // Each call gets a connection of its own, which is closed when fd goes out of scope after the
  // reply.
  Fd fd(Connect());
  if (fd.get() < 0) return std::nullopt;
  return Exchange(fd.get(), version, procedure, args);
}

// True when rpcbind took the entry; false when it refused, as for a program and version already
// registered on that netid.
std::optional<bool> Rpcbind::Set(const RpcbindEntry& entry) const {
  return Bool(Call(kRpcbindVersion, kRpcbSet,
                   Entry(entry.program, entry.version, entry.netid, entry.address)));
}

std::optional<bool> Rpcbind::Unset(std::uint32_t program, std::uint32_t version,
                                   const std::string& netid) const {
  // UNSET sends an empty address, and program, version and netid select the entry. rpcbind
  // compares the owner with the socket's credentials, so for another user's entry the answer is
  // false.
  return Bool(Call(kRpcbindVersion, kRpcbUnset, Entry(program, version, netid, "")));
}

// The list of every registration, read for the one asked: GETADDR would
// answer a caller on the local socket with no address at all.
std::optional<std::string> Rpcbind::Address(std::uint32_t program, std::uint32_t version,
                                            const std::string& netid) const {
  auto results = Call(kRpcbindVersion, kRpcbDump, {});
  if (!results) return std::nullopt;
  rpc::XdrIn in(*results);
  auto text = [&] {
    // Each string is read with a bound of kLongestText bytes.
    auto bytes = in.Opaque(kLongestText);
    return std::string(bytes.begin(), bytes.end());
  };
  // The dump is an XDR list in which each entry is preceded by a word 1 and the list ends with a
  // 0. A failed read also ends the loop and is caught below.
  while (in.U32() == 1 && in.ok()) {
    const std::uint32_t p = in.U32(), v = in.U32();
    const std::string n = text(), address = text();
    text();  // owner
    if (!in.ok()) return std::nullopt;
    if (p == program && v == version && n == netid) return address;
  }
  if (!in.ok()) return std::nullopt;
  // The whole list was read without a match, and an empty address means none is registered.
  return std::string();
}

// Asked as the program's discovery asks: rpcbind answers GETPORT on its
// local socket as it does on port 111.
std::optional<std::uint16_t> Rpcbind::Port(std::uint32_t program, std::uint32_t version) const {
  rpc::XdrOut args;
  // The GETPORT arguments are program, version, protocol (TCP) and a port of 0.
  for (std::uint32_t word : {program, version, vxi11::kIpProtoTcp, 0u}) args.U32(word);
  auto results = Call(vxi11::kPortmapVersion, vxi11::kPortmapGetPort, args.bytes());
  if (!results) return std::nullopt;
  rpc::XdrIn in(*results);
  const std::uint32_t port = in.U32();
  // A word above 65535 cannot be a TCP port and is treated like no answer.
  if (!in.ok() || port > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

PortmapperReply AskPortmapper(const std::string& host, std::uint16_t port,
                              std::chrono::milliseconds patience) {
  // errno is cleared so that the classification below reads only what ConnectTcp or the exchange
  // left behind.
  errno = 0;
  Fd fd(ConnectTcp(host, port, patience));
  // ECONNREFUSED becomes Refused, and ETIMEDOUT comes from ConnectTcp's poll. Any other failure is
  // Closed, including a host text that inet_pton rejects, which leaves errno at 0.
  if (fd.get() < 0)
    return errno == ECONNREFUSED ? PortmapperReply::Refused
           : errno == ETIMEDOUT  ? PortmapperReply::NoAnswer
                                 : PortmapperReply::Closed;
  // The NULL call's send and receive each wait at most patience.
  Bound(fd.get(), patience);
  errno = 0;
  if (Exchange(fd.get(), vxi11::kPortmapVersion, kPortmapNull, {}))
    return PortmapperReply::Answered;
  // A receive time-out leaves EAGAIN or EWOULDBLOCK: the connection was taken but no reply came.
  // Any other failure, such as the peer closing, is Closed.
  return errno == EAGAIN || errno == EWOULDBLOCK ? PortmapperReply::NoAnswer
                                                 : PortmapperReply::Closed;
}

bool PortmapperAnswers(const std::string& host, std::uint16_t port,
                       std::chrono::milliseconds patience) {
  return AskPortmapper(host, port, patience) == PortmapperReply::Answered;
}

// A missing or unreadable file yields no lines, so the answer is false.
bool ServicesNameSunrpc(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Text from '#' on is dropped. Only a line whose second word is exactly "111/tcp" counts, so
    // both "sunrpc 111/tcp portmapper" and "portmapper 111/tcp sunrpc" give true.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string name, port, alias;
    if (!(words >> name >> port) || port != "111/tcp") continue;
    if (name == "sunrpc") return true;
    while (words >> alias)
      if (alias == "sunrpc") return true;
  }
  return false;
}

std::string SilentPortmapperText(PortmapperReply seen, const std::string& host,
                                 std::chrono::milliseconds patience, bool servicesNameSunrpc) {
  std::string text =
      "rpcbind does not answer on TCP port 111, where the program looks for "
      "instruments (";
  switch (seen) {
    case PortmapperReply::Refused: text += "the connection was refused"; break;
    case PortmapperReply::NoAnswer: {
      char seconds[32];
      // %g drops needless digits: 3000 ms prints "3" and 1500 ms prints "1.5".
      std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(patience.count()) / 1000);
      text += std::string("no answer came within ") + seconds + " s";
      break;
    }
    case PortmapperReply::Closed:
    // Answered shares the closed wording so that the switch names every value.
    case PortmapperReply::Answered: text += "the connection closed without an answer"; break;
  }
  text += "): ";
  // Without its service's name rpcbind opens no port 111 and serves its
  // local socket alone; with it, what stops the call is most likely one
  // of these two.
  if (!servicesNameSunrpc) return text + "restart it with /etc/services in place (package netbase)";
  // A refused connection points to a firewall that refuses, and any other outcome to one that
  // drops. A wildcard host is named as loopback, the address ConnectTcp actually asked.
  return text + "either rpcbind serves only its local socket (restart it) or a firewall " +
         (seen == PortmapperReply::Refused ? "refuses" : "drops") + " TCP port 111 on " +
         (host == "0.0.0.0" ? "127.0.0.1" : host) + " (let it through)";
}

std::unique_ptr<CoreRegistration> CoreRegistration::Make(const Rpcbind& rpcbind,
                                                         const std::string& host,
                                                         std::uint16_t port, std::string* error) {
  // The address rpcbind is to hand out is the listening host with the core channel's port.
  const RpcbindEntry entry{vxi11::kCoreProgram, vxi11::kCoreVersion, "tcp",
                           UniversalAddress(host, port)};
  // The turn lives until Make returns, so it covers every set, unset and read-back below.
  const RegistrationTurn turn(rpcbind.SocketPath(), rpcbind.Patience());
  if (!turn.Held()) {
    *error = "another simulator is still registering with rpcbind; try again once it has started";
    return nullptr;
  }
  const std::string silent = "rpcbind does not answer at " + rpcbind.SocketPath();
  auto set = rpcbind.Set(entry);
  if (set && !*set) {  // someone holds it: a server that runs, or one killed before it unregistered
    auto held = rpcbind.Address(entry.program, entry.version, entry.netid);
    if (!held) {
      *error = silent;
      return nullptr;
    }
    auto where = SplitUniversalAddress(*held);
    // A server that accepts a TCP connection at the registered address within a second is taken as
    // alive and left alone. An address that is not IPv4 skips this check and is replaced like a
    // dead one.
    if (where && Accepts(where->first, where->second, std::chrono::milliseconds(1000))) {
      *error = "rpcbind already names a VXI-11 server at port " + std::to_string(where->second) +
               ", which answers: is another simulator running?";
      return nullptr;
    }
    // A false answer means rpcbind kept the entry because another user owns it. When the unset
    // gets no answer, the code falls through to the second set, whose result decides.
    auto unset = rpcbind.Unset(entry.program, entry.version, entry.netid);
    if (unset && !*unset) {
      *error =
          "rpcbind keeps another user's VXI-11 registration; remove it with "
          "'rpcinfo -d 0x0607af 1' as that user or root";
      return nullptr;
    }
    set = rpcbind.Set(entry);
  }
  if (!set) {
    *error = silent;
    return nullptr;
  }
  if (!*set) {
    *error = "rpcbind refused the VXI-11 registration";
    return nullptr;
  }
  // Registered is not yet ours: a program that is no simulator may have
  // replaced it already. Only a registration naming this port goes on.
  auto named = rpcbind.Port(entry.program, entry.version);
  if (!named) {
    *error = silent;
    return nullptr;
  }
  if (*named != port) {
    *error = *named == 0 ? "the VXI-11 registration was removed as soon as it was made: another "
                           "program changes rpcbind's registrations; try again"
                         : "rpcbind names port " + std::to_string(*named) +
                               " for VXI-11, not this simulator's " + std::to_string(port) +
                               ": another program registered at the same moment; try again";
    return nullptr;
  }
  // The constructor is private, so every CoreRegistration stands for a registration that was read
  // back as naming its port.
  return std::unique_ptr<CoreRegistration>(new CoreRegistration(rpcbind, port));
}

// Removed only while it still names this simulator's port: UNSET would take
// away whatever registration is there.
CoreRegistration::~CoreRegistration() {
  // When rpcbind does not answer, the empty optional never equals port_, so nothing is removed.
  if (rpcbind_.Port(vxi11::kCoreProgram, vxi11::kCoreVersion) == port_)
    rpcbind_.Unset(vxi11::kCoreProgram, vxi11::kCoreVersion, "tcp");
}

}  // namespace sim
