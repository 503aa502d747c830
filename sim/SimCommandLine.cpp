/*
 * Turns the argument list into a SimCommand, taking options left to right: flags set fields of the
 * settings, options with a value take the next argument and check it, and the first problem
 * returns a Misuse command whose complaint names the argument. Help or version stops parsing at
 * once. PrintSimUsage writes the help text, with the default receive size, the model list and the
 * fault table.
 */
#include "sim/SimCommandLine.h"

#include "sim/GeneratorFamilies.h"
#include "sim/Vxi11Server.h"

#include <cerrno>
#include <cstdlib>

namespace sim {
namespace {

// A whole decimal number within [min, max]; anything else is refused.
std::optional<unsigned long> Number(const std::string& text, unsigned long min,
                                    unsigned long max) {
  // A leading digit is required because strtoul would accept spaces and a sign, and "-1" would
  // wrap to a huge value.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text.c_str(), &end, 10);
  // errno catches ERANGE, *end must be the terminator so "12x" fails, and the bounds reject e.g.
  // "70000" for a port.
  if (errno != 0 || *end != '\0' || v < min || v > max) return std::nullopt;
  return v;
}

SimCommand Misuse(std::string complaint) {
  SimCommand command;
  command.action = SimCommand::Action::Misuse;
  command.complaint = std::move(complaint);
  return command;
}

}  // namespace

// maxRecv starts at the default size, so it changes only when --max-recv is given.
SimSettings::SimSettings() : maxRecv(kDefaultMaxRecvSize) {}

SimCommand ParseSimCommandLine(const std::vector<std::string>& args) {
  SimCommand command;
  SimSettings& s = command.settings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version win over anything after them, but an error in an earlier argument returns
    // first.
    if (arg == "--help" || arg == "-h") {
      command.action = SimCommand::Action::Help;
      return command;
    }
    if (arg == "--version") {
      command.action = SimCommand::Action::Version;
      return command;
    }
    if (arg == "--scope") {
      s.scope = true;
      continue;
    }
    if (arg == "--quiet") {
      s.quiet = true;
      continue;
    }
    const bool takesValue = arg == "--model" || arg == "--address" || arg == "--port" ||
                            arg == "--max-recv" || arg == "--fault" || arg == "--log";
    if (!takesValue) {
      // A lone "-" counts as an unexpected argument, not an unknown option.
      if (arg.size() > 1 && arg[0] == '-') return Misuse("unknown option '" + arg + "'");
      return Misuse("unexpected argument '" + arg + "'");
    }
    if (i + 1 == args.size()) return Misuse(arg + " needs a value");
    // The value is taken as it stands, even when it starts with "-": "--log --quiet" logs to a
    // file named "--quiet".
    const std::string& value = args[++i];
    auto bad = [&] { return Misuse("bad " + arg + " '" + value + "'"); };
    if (arg == "--model") {
      if (!FindGeneratorFamily(value)) return Misuse("no model '" + value + "'");
      // A repeated option overwrites the earlier value; each --fault is applied to the same fault
      // set.
      s.model = value;
    } else if (arg == "--address") {
      if (value.empty()) return bad();
      s.address = value;
    } else if (arg == "--port") {
      // Port 0 is accepted; the help text says it picks a free port.
      auto n = Number(value, 0, 65535);
      if (!n) return bad();
      s.port = static_cast<std::uint16_t>(*n);
    } else if (arg == "--max-recv") {
      // The upper bound is the 32-bit maximum, so the cast below cannot truncate.
      auto n = Number(value, 1, 0xFFFFFFFFul);
      if (!n) return bad();
      s.maxRecv = static_cast<std::uint32_t>(*n);
    } else if (arg == "--fault") {
      if (!SetFaultByName(s.faults, value)) return Misuse("no fault '" + value + "'");
    } else {
      if (value.empty()) return bad();
      s.logPath = value;
    }
  }
  return command;
}

void PrintSimUsage(std::FILE* out) {
  std::fprintf(
      out,
      "usage: pelmoran-sim [--scope | --model NAME] [--address A] [--port P]\n"
      "                    [--max-recv N] [--fault NAME]... [--log FILE] [--quiet]\n"
      "       pelmoran-sim --help | --version\n"
      "A simulated generator or oscilloscope that answers VXI-11 clients.\n"
      "Without --port it registers with the system's portmapper (rpcbind) where\n"
      "one runs, so no privileges are needed; where none runs it serves a\n"
      "portmapper of its own on port 111, which needs root.\n"
      "  --scope        play an oscilloscope instead of a generator\n"
      "  --model NAME   the generator's model (default KRV1000X)\n"
      "  --address A    the address to serve on (default 127.0.0.1)\n"
      "  --port P       serve a portmapper of its own on port P, TCP and UDP\n"
      "                 (0 picks a free one)\n"
      "  --max-recv N   largest write piece a link takes (default %u)\n"
      "  --fault NAME   switch a fault on (repeatable)\n"
      "  --log FILE     append every message and reply to FILE\n"
      "  --quiet        print nothing but the ready line\n"
      "  -h, --help     print this and exit\n"
      "  --version      print the version and exit\n"
      "models:",
      kDefaultMaxRecvSize);
  for (const auto& f : GeneratorFamilies())
    std::fprintf(out, " %.*s", static_cast<int>(f.model.size()), f.model.data());
  std::fprintf(out, "\nfaults:\n");
  for (const auto& f : kSimFaultTable)
    std::fprintf(out, "  %-18.*s %.*s\n", static_cast<int>(f.name.size()), f.name.data(),
                 static_cast<int>(f.help.size()), f.help.data());
}

}  // namespace sim
