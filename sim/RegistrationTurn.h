#pragma once
// Simulators change rpcbind's VXI-11 registration one at a time. rpcbind's
// SET refuses a registration that exists and its UNSET removes whatever is
// registered, whoever made it: between one simulator finding a registration
// stale (nothing answers at its port) and removing it, another one could
// replace it with its own fresh one, which the removal would then take away.
// The turn is an abstract local socket named after rpcbind's socket: held
// while bound, and given back by the kernel when its holder ends, even
// killed, so a turn is never left behind.

#include <chrono>
#include <string>

namespace sim {

class RegistrationTurn {
 public:
  // Waits up to `patience` for the turn, woken as the holder gives it back.
  RegistrationTurn(const std::string& rpcbindSocket, std::chrono::milliseconds patience);
  ~RegistrationTurn();
  RegistrationTurn(const RegistrationTurn&) = delete;
  RegistrationTurn& operator=(const RegistrationTurn&) = delete;
  // False when another holder kept the turn past the patience.
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace sim
