// The simulator's registration with the system's portmapper, against a
// stand-in rpcbind on a local socket of its own: the exact calls it is sent,
// and what the simulator does with a registration someone else holds.
#include "RawRpc.h"
#include "platform/afx/tests/TempFolder.h"
#include "sim/SystemPortmapper.h"

#include <gtest/gtest.h>
#include <sys/un.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kCore = 0x0607AF;

struct SeenCall {
  std::uint32_t program = 0, version = 0, procedure = 0;
  std::vector<std::uint8_t> args;
};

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
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string Path() const { return path_.string(); }
  // What was asked, once every answer is given or the patience ran out.
  std::vector<SeenCall> Calls() {
    thread_.join();
    thread_ = std::thread([] {});
    return seen_;
  }

 private:
  void Serve() {
    for (const auto& answer : answers_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 5000) != 1) return;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      sim::rpc::RecordReader in(fd);
      std::vector<std::uint8_t> message;
      bool wrong = false;
      if (in.Next() && in.ReadRest(&message, 65536)) {
        if (auto call = sim::rpc::ParseCall(message, &wrong)) {
          seen_.push_back({call->program, call->version, call->procedure,
                           {call->args.begin(), call->args.end()}});
          sim::rpc::XdrOut reply = sim::rpc::AcceptedReply(call->xid, sim::rpc::kSuccess);
          reply.bytes().insert(reply.bytes().end(), answer.begin(), answer.end());
          sim::rpc::WriteRecord(fd, {reply.bytes()});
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

// Registered as libtirpc's servers register over the local socket, and
// unregistered for TCP alone when the registration goes.
TEST(CoreRegistration, SetsAtStartAndUnsetsAtEnd) {
  StandInRpcbind rpcbind({Word(1), Word(1)});
  std::string error;
  auto registration =
      sim::CoreRegistration::Make(sim::Rpcbind(rpcbind.Path()), "127.0.0.1", 1234, &error);
  ASSERT_TRUE(registration) << error;
  registration.reset();
  auto calls = rpcbind.Calls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) {
    EXPECT_EQ(call.program, 100000u);
    EXPECT_EQ(call.version, 3u);
  }
  EXPECT_EQ(calls[0].procedure, 1u);
  EXPECT_EQ(calls[0].args, RpcbRecord("tcp", "127.0.0.1.4.210"));
  EXPECT_EQ(calls[1].procedure, 2u);
  EXPECT_EQ(calls[1].args, RpcbRecord("tcp", ""));
}

// A refused registration: one left by a simulator that was killed (nothing
// answers at its port) is replaced; one whose server answers is kept, and so
// is another user's, each with a message.
TEST(CoreRegistration, HeldRegistrations) {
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
    std::vector<std::uint32_t> procedures;  // 1 set, 2 unset, 4 dump
    std::string error;
  };
  const Row rows[] = {
      {"stale", {Word(0), Dump(deadPort), Word(1), Word(1), Word(1)}, true, {1, 4, 2, 1, 2}, ""},
      {"running", {Word(0), Dump(livePort)}, false, {1, 4},
       "rpcbind already names a VXI-11 server at port " + std::to_string(ntohs(addr.sin_port)) +
           ", which answers: is another simulator running?"},
      {"another user's", {Word(0), Dump(deadPort), Word(0)}, false, {1, 4, 2},
       "rpcbind keeps another user's VXI-11 registration; remove it with 'rpcinfo -d 0x0607af 1' "
       "as that user or root"},
  };
  for (const Row& row : rows) {
    StandInRpcbind rpcbind(row.answers);
    std::string error;
    auto registration =
        sim::CoreRegistration::Make(sim::Rpcbind(rpcbind.Path()), "127.0.0.1", 1234, &error);
    EXPECT_EQ(registration != nullptr, row.registered) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
    registration.reset();
    std::vector<std::uint32_t> procedures;
    for (const auto& call : rpcbind.Calls()) procedures.push_back(call.procedure);
    EXPECT_EQ(procedures, row.procedures) << row.name;
  }
  ::close(live);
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
