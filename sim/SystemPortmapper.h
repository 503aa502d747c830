#pragma once
// The system's portmapper (rpcbind) as the simulator uses it in place of one
// of its own, so that a user without the right to port 111 can run it: the
// core channel's port is registered over rpcbind's local socket (rpcbind
// takes registrations of any local user there, telling them apart by the
// socket's credentials; over the network only from root's reserved ports),
// and unregistered when the simulator ends.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Where libtirpc's servers find rpcbind.
constexpr const char* kRpcbindSocket = "/var/run/rpcbind.sock";

// One program at one version on one transport, as rpcbind keeps it.
struct RpcbindEntry {
  std::uint32_t program = 0, version = 0;
  std::string netid;    // "tcp"
  std::string address;  // universal address, "h1.h2.h3.h4.p1.p2"
};

// "127.0.0.1" and 1234 give "127.0.0.1.4.210".
std::string UniversalAddress(const std::string& host, std::uint16_t port);
// The host and port of an IPv4 universal address; nothing for another text.
std::optional<std::pair<std::string, std::uint16_t>> SplitUniversalAddress(const std::string& text);

// Calls to rpcbind (version 3 of its protocol), each on a connection of its
// own; every answer is awaited at most `patience`. Nothing when rpcbind did
// not answer.
class Rpcbind {
 public:
  explicit Rpcbind(std::string socketPath = kRpcbindSocket,
                   std::chrono::milliseconds patience = std::chrono::milliseconds(3000));
  // Whether an rpcbind listens at the socket.
  bool Runs() const;
  const std::string& SocketPath() const { return socketPath_; }
  std::chrono::milliseconds Patience() const { return patience_; }
  std::optional<bool> Set(const RpcbindEntry& entry) const;
  // Removes the program at that version on that transport.
  std::optional<bool> Unset(std::uint32_t program, std::uint32_t version,
                            const std::string& netid) const;
  // The universal address registered; empty when none is.
  std::optional<std::string> Address(std::uint32_t program, std::uint32_t version,
                                     const std::string& netid) const;
  // The port registered for the program at that version on TCP; 0 when none is.
  std::optional<std::uint16_t> Port(std::uint32_t program, std::uint32_t version) const;

 private:
  int Connect() const;
  std::optional<std::vector<std::uint8_t>> Call(std::uint32_t version, std::uint32_t procedure,
                                                const std::vector<std::uint8_t>& args) const;

  std::string socketPath_;
  std::chrono::milliseconds patience_;
};

// What a NULL call to a portmapper at host:port over TCP met, as the
// program's discovery reaches it, within `patience` for each step: an
// answer, a refused connection (nothing listens, or a firewall rejects),
// no answer in time (a firewall drops, or a server that never replies), or
// a connection closed without one.
enum class PortmapperReply { Answered, Refused, NoAnswer, Closed };
PortmapperReply AskPortmapper(const std::string& host, std::uint16_t port,
                              std::chrono::milliseconds patience);
bool PortmapperAnswers(const std::string& host, std::uint16_t port,
                       std::chrono::milliseconds patience);

// Whether the services file names TCP port 111 "sunrpc", without which
// rpcbind opens no port 111 and serves its local socket alone.
bool ServicesNameSunrpc(const std::string& path = "/etc/services");

// Why the program cannot reach rpcbind at host: what the call met, and the
// likely causes: a missing service name where the file lacks it, else
// rpcbind on its local socket alone or a firewall.
std::string SilentPortmapperText(PortmapperReply seen, const std::string& host,
                                 std::chrono::milliseconds patience, bool servicesNameSunrpc);

// The VXI-11 core program registered with rpcbind on TCP, the way the
// program's discovery asks for it; unregistered when this goes, if rpcbind
// still names this simulator's port.
class CoreRegistration {
 public:
  // Made in the simulators' turn (RegistrationTurn.h). A registration left
  // by a simulator that was killed (its port no longer answers) and held by
  // this user is replaced; one whose server still answers, or another
  // user's, is left alone and *error says so. Read back once made: nothing
  // unless rpcbind then names `port`.
  static std::unique_ptr<CoreRegistration> Make(const Rpcbind& rpcbind, const std::string& host,
                                                std::uint16_t port, std::string* error);
  ~CoreRegistration();
  CoreRegistration(const CoreRegistration&) = delete;
  CoreRegistration& operator=(const CoreRegistration&) = delete;

 private:
  CoreRegistration(const Rpcbind& rpcbind, std::uint16_t port) : rpcbind_(rpcbind), port_(port) {}
  Rpcbind rpcbind_;
  std::uint16_t port_;
};

}  // namespace sim
