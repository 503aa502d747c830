// The simulator's registration with the system's portmapper, against a
// stand-in rpcbind on a local socket of its own: the exact calls it is sent,
// what the simulator does with a registration someone else holds or takes,
// the simulators' turn to register, and the call that shows whether a
// portmapper answers where the program looks for one.
#include "RawRpc.h"
#include "SimFixtures.h"
#include "platform/afx/tests/TempFolder.h"
#include "sim/RegistrationTurn.h"
#include "sim/SystemPortmapper.h"

#include <gtest/gtest.h>
#include <sys/un.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kCore = 0x0607AF;

struct SeenCall {
  std::uint32_t program = 0, version = 0, procedure = 0;
  std::vector<std::uint8_t> args;
};

// The calls by the names rpcbind's protocols give them (version 3: SET,
// UNSET, DUMP; version 2: GETPORT).
std::string Names(const std::vector<SeenCall>& calls) {
  std::string names;
  for (const SeenCall& call : calls) {
    const std::uint32_t key = call.version << 8 | call.procedure;
    names += names.empty() ? "" : " ";
    names += key == 0x301   ? "set"
             : key == 0x302 ? "unset"
             : key == 0x304 ? "dump"
             : key == 0x203
                 ? "getport"
                 : "v" + std::to_string(call.version) + "." + std::to_string(call.procedure);
  }
  return names;
}

// Answers the calls of the connections it is sent, one call each, with the
// results given in order; records what it was asked.
class StandInRpcbind {
 public:
  explicit StandInRpcbind(std::vector<std::vector<std::uint8_t>> answers)
      : path_(folder_.path() / "rpcbind.sock"), answers_(std::move(answers)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path_.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~StandInRpcbind() {
    Stop();
    ::close(listener_);
  }
  std::string Path() const { return path_.string(); }
  // Every call made so far; those past the answers given were recorded and
  // left without a reply.
  std::vector<SeenCall> Calls() {
    Stop();
    return seen_;
  }

 private:
  void Stop() {
    if (!thread_.joinable()) return;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
  }
  void Serve() {
    for (std::size_t next = 0;; ++next) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 5000) != 1 || !(p.revents & POLLIN)) return;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      sim::rpc::RecordReader in(fd);
      std::vector<std::uint8_t> message;
      bool wrong = false;
      if (in.Next() && in.ReadRest(&message, 65536)) {
        if (auto call = sim::rpc::ParseCall(message, &wrong)) {
          seen_.push_back({call->program,
                           call->version,
                           call->procedure,
                           {call->args.begin(), call->args.end()}});
          if (next < answers_.size()) {
            sim::rpc::XdrOut reply = sim::rpc::AcceptedReply(call->xid, sim::rpc::kSuccess);
            reply.bytes().insert(reply.bytes().end(), answers_[next].begin(), answers_[next].end());
            sim::rpc::WriteRecord(fd, {reply.bytes()});
          }
        }
      }
      ::close(fd);
    }
  }

  TempFolder folder_{"pelmoran-rpcbind"};  // the socket's, removed with it
  std::filesystem::path path_;
  std::vector<std::vector<std::uint8_t>> answers_;
  int listener_ = -1;
  std::thread thread_;
  std::vector<SeenCall> seen_;
};

std::vector<std::uint8_t> Word(std::uint32_t value) {
  sim::rpc::XdrOut out;
  out.U32(value);
  return out.bytes();
}

// rpcbind's list of registrations: its own TCP entry, then the core
// program's on UDP and on TCP at that address.
std::vector<std::uint8_t> Dump(const std::string& coreAddress) {
  sim::rpc::XdrOut out;
  auto entry = [&](std::uint32_t program, const std::string& netid, const std::string& address) {
    out.U32(1);
    out.U32(program);
    out.U32(program == 100000 ? 2 : 1);
    for (const std::string& text : {netid, address, std::string("superuser")})
      out.Opaque({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  };
  entry(100000, "tcp", "0.0.0.0.0.111");
  entry(kCore, "udp", "127.0.0.1.0.1");
  entry(kCore, "tcp", coreAddress);
  out.U32(0);
  return out.bytes();
}

// The rpcb record as rpcbind reads it, written out byte by byte.
std::vector<std::uint8_t> RpcbRecord(const std::string& netid, const std::string& address) {
  std::vector<std::uint8_t> bytes = {0, 0x06, 0x07, 0xAF, 0, 0, 0, 1};
  auto text = [&](const std::string& t) {
    for (std::uint32_t shift : {24u, 16u, 8u, 0u})
      bytes.push_back(static_cast<std::uint8_t>(t.size() >> shift));
    bytes.insert(bytes.end(), t.begin(), t.end());
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
  };
  text(netid);
  text(address);
  text(std::to_string(::geteuid()));
  return bytes;
}

}  // namespace

TEST(UniversalAddress, PortInItsLastTwoNumbers) {
  EXPECT_EQ(sim::UniversalAddress("127.0.0.1", 1234), "127.0.0.1.4.210");
  EXPECT_EQ(sim::UniversalAddress("0.0.0.0", 111), "0.0.0.0.0.111");
  auto split = sim::SplitUniversalAddress("127.0.0.1.4.210");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->first, "127.0.0.1");
  EXPECT_EQ(split->second, 1234);
  for (const char* bad : {"", "127.0.0.1", "127.0.0.1.4.256", "::1.0.111", "1.2.3.4.5.6x"})
    EXPECT_FALSE(sim::SplitUniversalAddress(bad)) << bad;
}

// Registered as libtirpc's servers register over the local socket, read
// back as the program's discovery asks (GETPORT of the core program on TCP),
// and unregistered for TCP alone when the registration goes, once read back
// again.
TEST(CoreRegistration, SetsReadsBackAndUnsetsAtEnd) {
  StandInRpcbind rpcbind({Word(1), Word(1234), Word(1234), Word(1)});
  std::string error;
  auto registration =
      sim::CoreRegistration::Make(sim::Rpcbind(rpcbind.Path()), "127.0.0.1", 1234, &error);
  ASSERT_TRUE(registration) << error;
  registration.reset();
  auto calls = rpcbind.Calls();
  ASSERT_EQ(Names(calls), "set getport getport unset");
  for (const auto& call : calls) EXPECT_EQ(call.program, 100000u);
  EXPECT_EQ(calls[0].args, RpcbRecord("tcp", "127.0.0.1.4.210"));
  const std::vector<std::uint8_t> getport = {0, 0x06, 0x07, 0xAF, 0, 0, 0, 1,
                                             0, 0,    0,    6,    0, 0, 0, 0};
  EXPECT_EQ(calls[1].args, getport);
  EXPECT_EQ(calls[2].args, getport);
  EXPECT_EQ(calls[3].args, RpcbRecord("tcp", ""));
}

// A refused registration: one left by a simulator that was killed (nothing
// answers at its port) is replaced; one whose server answers is kept, and so
// is another user's, each with a message. A registration that names another
// port when read back is not this simulator's: it goes no further, and its
// end leaves what is registered alone.
TEST(CoreRegistration, HeldOrTakenRegistrations) {
  int live = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = simtest::Loopback(0);
  ASSERT_EQ(::bind(live, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(live, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(live, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string livePort = sim::UniversalAddress("127.0.0.1", ntohs(addr.sin_port));
  // A port that answered a moment ago and no longer does.
  int gone = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in goneAddr = simtest::Loopback(0);
  ::bind(gone, reinterpret_cast<sockaddr*>(&goneAddr), sizeof goneAddr);
  len = sizeof goneAddr;
  ::getsockname(gone, reinterpret_cast<sockaddr*>(&goneAddr), &len);
  ::close(gone);
  const std::string deadPort = sim::UniversalAddress("127.0.0.1", ntohs(goneAddr.sin_port));

  struct Row {
    const char* name;
    std::vector<std::vector<std::uint8_t>> answers;
    bool registered;
    std::string calls;
    std::string error;
  };
  const Row rows[] = {
      {"stale",
       {Word(0), Dump(deadPort), Word(1), Word(1), Word(1234), Word(1234), Word(1)},
       true,
       "set dump unset set getport getport unset",
       ""},
      {"running",
       {Word(0), Dump(livePort)},
       false,
       "set dump",
       "rpcbind already names a VXI-11 server at port " + std::to_string(ntohs(addr.sin_port)) +
           ", which answers: is another simulator running?"},
      {"another user's",
       {Word(0), Dump(deadPort), Word(0)},
       false,
       "set dump unset",
       "rpcbind keeps another user's VXI-11 registration; remove it with 'rpcinfo -d 0x0607af 1' "
       "as that user or root"},
      {"taken as it was made",
       {Word(1), Word(5678)},
       false,
       "set getport",
       "rpcbind names port 5678 for VXI-11, not this simulator's 1234: another program "
       "registered at the same moment; try again"},
      {"removed as it was made",
       {Word(1), Word(0)},
       false,
       "set getport",
       "the VXI-11 registration was removed as soon as it was made: another program changes "
       "rpcbind's registrations; try again"},
      {"taken while it ran", {Word(1), Word(1234), Word(5678)}, true, "set getport getport", ""},
      {"gone while it ran", {Word(1), Word(1234), Word(0)}, true, "set getport getport", ""},
  };
  for (const Row& row : rows) {
    StandInRpcbind rpcbind(row.answers);
    std::string error;
    auto registration =
        sim::CoreRegistration::Make(sim::Rpcbind(rpcbind.Path()), "127.0.0.1", 1234, &error);
    EXPECT_EQ(registration != nullptr, row.registered) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
    registration.reset();
    EXPECT_EQ(Names(rpcbind.Calls()), row.calls) << row.name;
  }
  ::close(live);
}

// While another simulator has the turn, nothing is asked of rpcbind; past
// the patience the simulator says why it gives up.
TEST(CoreRegistration, WaitsForItsTurn) {
  StandInRpcbind rpcbind({});
  const sim::RegistrationTurn other(rpcbind.Path(), std::chrono::milliseconds(1));
  ASSERT_TRUE(other.Held());
  std::string error;
  EXPECT_FALSE(sim::CoreRegistration::Make(
      sim::Rpcbind(rpcbind.Path(), std::chrono::milliseconds(1)), "127.0.0.1", 1234, &error));
  EXPECT_EQ(error,
            "another simulator is still registering with rpcbind; try again once it has started");
  EXPECT_EQ(Names(rpcbind.Calls()), "");
}

TEST(CoreRegistration, NoRpcbind) {
  const TempFolder folder("pelmoran-no-rpcbind");
  const std::string nowhere = folder / "rpcbind.sock";  // nothing there
  sim::Rpcbind rpcbind(nowhere);
  EXPECT_FALSE(rpcbind.Runs());
  std::string error;
  EXPECT_FALSE(sim::CoreRegistration::Make(rpcbind, "127.0.0.1", 1234, &error));
  EXPECT_EQ(error, "rpcbind does not answer at " + nowhere);
}

// One turn for each rpcbind socket, under a name every simulator build
// shares; one who waits takes it the moment its holder lets it go.
TEST(RegistrationTurn, OneHolderAtATime) {
  const TempFolder folder("pelmoran-turn");
  const std::string socket = folder / "rpcbind.sock";
  const auto moment = std::chrono::milliseconds(1);
  {
    const sim::RegistrationTurn first(socket, moment);
    EXPECT_TRUE(first.Held());
    EXPECT_FALSE(sim::RegistrationTurn(socket, moment).Held());
    EXPECT_TRUE(sim::RegistrationTurn(folder / "other.sock", moment).Held());
  }
  EXPECT_TRUE(sim::RegistrationTurn(socket, moment).Held());

  // A holder made by hand under the name, so that the test sees the waiter
  // arrive before the holder goes.
  const int holder = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string name = "pelmoran-sim:" + socket;
  name.copy(addr.sun_path + 1, name.size());
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&addr),
                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())),
            0);
  ASSERT_EQ(::listen(holder, 4), 0);
  std::atomic<int> held{-1};
  std::thread waiter(
      [&] { held = sim::RegistrationTurn(socket, std::chrono::seconds(20)).Held(); });
  pollfd arrival{holder, POLLIN, 0};
  EXPECT_EQ(::poll(&arrival, 1, 20000), 1);
  EXPECT_EQ(held, -1);  // still waiting
  ::close(holder);
  waiter.join();
  EXPECT_EQ(held, 1);
}

// A portmapper is there for the program only where a NULL call over TCP is
// answered: a port with nothing behind it refuses, one that takes the
// connection and says nothing gives no answer (within a time-out of a
// millisecond, so nothing waits), and one that hangs up closes.
TEST(PortmapperAnswers, OnlyWhereACallIsAnswered) {
  using Reply = sim::PortmapperReply;
  sim::Vxi11Server server(simtest::MakeGenerator("KRV1000X"), {"127.0.0.1", 0, 1u << 20});
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  const auto patience = std::chrono::milliseconds(200);
  const auto brief = std::chrono::milliseconds(1);
  EXPECT_EQ(sim::AskPortmapper("127.0.0.1", server.PortmapperPort(), patience), Reply::Answered);
  EXPECT_TRUE(sim::PortmapperAnswers("0.0.0.0", server.PortmapperPort(), patience));

  auto listener = [] {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = simtest::Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return std::pair{fd, ntohs(addr.sin_port)};
  };
  const auto [silent, silentPort] = listener();
  EXPECT_EQ(sim::AskPortmapper("127.0.0.1", silentPort, brief), Reply::NoAnswer);
  const auto [rude, rudePort] = listener();
  std::thread hangUp([fd = rude] { ::close(::accept(fd, nullptr, nullptr)); });
  EXPECT_EQ(sim::AskPortmapper("127.0.0.1", rudePort, patience), Reply::Closed);
  hangUp.join();
  ::close(rude);
  ::close(silent);  // nothing listens there now
  EXPECT_EQ(sim::AskPortmapper("127.0.0.1", silentPort, patience), Reply::Refused);
  EXPECT_FALSE(sim::PortmapperAnswers("127.0.0.1", silentPort, patience));
  server.Stop();
}

// What the simulator says when port 111 does not answer: what the call met,
// then the causes. The advice about /etc/services only where it does not
// name port 111; else rpcbind on its local socket alone, or a firewall.
TEST(PortmapperAnswers, TheMessageNamesWhatWasSeenAndTheLikelyCauses) {
  using Reply = sim::PortmapperReply;
  const std::string head =
      "rpcbind does not answer on TCP port 111, where the program looks for instruments (";
  struct Row {
    Reply seen;
    const char* host;
    bool servicesNameSunrpc;
    std::string text;
  };
  const Row rows[] = {
      {Reply::Refused, "127.0.0.1", true,
       head + "the connection was refused): either rpcbind serves only its local socket "
              "(restart it) or a firewall refuses TCP port 111 on 127.0.0.1 (let it through)"},
      {Reply::NoAnswer, "0.0.0.0", true,
       head + "no answer came within 3 s): either rpcbind serves only its local socket "
              "(restart it) or a firewall drops TCP port 111 on 127.0.0.1 (let it through)"},
      {Reply::Refused, "127.0.0.1", false,
       head + "the connection was refused): restart it with /etc/services in place (package "
              "netbase)"},
      {Reply::Closed, "10.0.0.2", true,
       head + "the connection closed without an answer): either rpcbind serves only its local "
              "socket (restart it) or a firewall drops TCP port 111 on 10.0.0.2 (let it "
              "through)"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(sim::SilentPortmapperText(row.seen, row.host, std::chrono::milliseconds(3000),
                                        row.servicesNameSunrpc),
              row.text);
}

// rpcbind opens port 111 only when the services file names it "sunrpc", by
// name or alias.
TEST(PortmapperAnswers, TheServicesFileNamesPort111) {
  TempFolder folder;
  struct Row {
    const char* name;
    const char* text;  // null: no file
    bool names;
  };
  const Row rows[] = {
      {"Debian's", "# Network services\nsunrpc\t\t111/tcp\t\tportmapper\t# RPC 4.0\n", true},
      {"by alias", "portmapper 111/tcp sunrpc\n", true},
      {"udp alone", "sunrpc 111/udp portmapper\n", false},
      {"commented out", "# sunrpc 111/tcp\n", false},
      {"empty", "", false},
      {"missing", nullptr, false},
  };
  for (const Row& row : rows) {
    const std::string path = folder / row.name;
    if (row.text) std::ofstream(path) << row.text;
    EXPECT_EQ(sim::ServicesNameSunrpc(path), row.names) << row.name;
  }
}
