#pragma once
// The simulator program's command line: what it asks for, or the one line
// that says what is wrong with it, and the usage text that --help prints.

#include "sim/SimFaults.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimSettings {
  bool scope = false;
  bool quiet = false;
  std::string model = "KRV1000X";
  std::string address = "127.0.0.1";
  // A portmapper of the simulator's own at this port; without one the
  // system's rpcbind is used where it runs, else the simulator's own at 111.
  std::optional<std::uint16_t> port;
  std::uint32_t maxRecv;
  std::string logPath;
  SimFaults faults;
  SimSettings();
};

struct SimCommand {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  SimSettings settings;
  std::string complaint;  // for Misuse: what is wrong, in one line
};

// The arguments after the program's name.
SimCommand ParseSimCommandLine(const std::vector<std::string>& args);

void PrintSimUsage(std::FILE* out);

}  // namespace sim
