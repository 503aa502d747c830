/*
 * Takes an exclusive turn by binding a listening Unix socket in the abstract namespace, named
 * after the rpcbind socket path, and keeps it open until the destructor closes it. When the name
 * is already bound, the constructor connects to the holder and polls that connection until the
 * kernel ends it or the patience runs out, then tries to bind again.
 */
#include "sim/RegistrationTurn.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sim {
namespace {

// "\0pelmoran-sim:<socket>", cut to what an address holds.
socklen_t TurnAddress(const std::string& rpcbindSocket, sockaddr_un* addr) {
  *addr = {};
  addr->sun_family = AF_UNIX;
  const std::string name = "pelmoran-sim:" + rpcbindSocket;
  // sun_path[0] stays zero from the reset, which puts the name in the abstract namespace; copy
  // stops at the room left, so a long path is cut rather than overrunning the array.
  const std::size_t length = name.copy(addr->sun_path + 1, sizeof addr->sun_path - 1);
  // The length counts the leading zero byte and the name only, with no terminator: abstract names
  // match by exactly this length, so binder and waiter must both use this value.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace

RegistrationTurn::RegistrationTurn(const std::string& rpcbindSocket,
                                   std::chrono::milliseconds patience) {
  sockaddr_un addr;
  const socklen_t length = TurnAddress(rpcbindSocket, &addr);
  const auto address = reinterpret_cast<const sockaddr*>(&addr);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (::bind(fd_, address, length) == 0 && ::listen(fd_, SOMAXCONN) == 0) {
      held_ = true;
      return;
    }
    const int why = errno;
    ::close(fd_);
    fd_ = -1;
    // Any bind or listen failure other than the name being taken gives up, leaving held_ false.
    if (why != EADDRINUSE) return;
    // Another holds it: wait on a connection to it, which the kernel ends
    // when the holder's socket goes.
    const int waiter = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (waiter < 0) return;
    if (::connect(waiter, address, length) != 0) {
      const bool gone = errno == ECONNREFUSED;  // given back in between
      ::close(waiter);
      // The holder went between the bind and the connect, so binding is tried again at once.
      if (gone) continue;
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{waiter, POLLIN, 0};
    // A spent deadline is clamped to zero, so poll only checks without waiting; a timeout or error
    // returns without the turn.
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    ::close(waiter);
    if (ready != 1) return;
  }
}

RegistrationTurn::~RegistrationTurn() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sim
