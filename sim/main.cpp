// pelmoran-sim: a simulated generator or oscilloscope reachable over VXI-11,
// so the editor (or any VISA client) can connect to 127.0.0.1 without hardware.
#include "platform/win/AnswerOutput.h"
#include "sim/SimCommandLine.h"
#include "sim/SimGenerator.h"
#include "sim/SimScope.h"
#include "sim/SystemPortmapper.h"
#include "sim/Vxi11Server.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr unsigned kPortmapperPort = 111;

int Fail(const std::string& why) {
  std::fprintf(stderr, "pelmoran-sim: %s\n", why.c_str());
  return 1;
}

// Where the instrument's traffic goes: stderr unless quiet, and the log file.
struct Journal {
  std::mutex lock;
  std::FILE* file = nullptr;
  bool echo = true;
  void Write(const std::string& line) {
    std::lock_guard guard(lock);
    if (echo) std::fprintf(stderr, "sim %s\n", line.c_str());
    if (file) {
      std::fprintf(file, "%s\n", line.c_str());
      std::fflush(file);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const sim::SimCommand command = sim::ParseSimCommandLine({argv + 1, argv + argc});
  switch (command.action) {
    case sim::SimCommand::Action::Help:
      sim::PrintSimUsage(stdout);
      return AnswerWritten(stdout, "pelmoran-sim") ? 0 : 1;
    case sim::SimCommand::Action::Version:
      std::printf("pelmoran-sim %s\n", PELMORAN_VERSION);
      return AnswerWritten(stdout, "pelmoran-sim") ? 0 : 1;
    case sim::SimCommand::Action::Misuse:
      std::fprintf(stderr, "pelmoran-sim: %s (see pelmoran-sim --help)\n",
                   command.complaint.c_str());
      return 2;
    case sim::SimCommand::Action::Run: break;
  }
  const sim::SimSettings& settings = command.settings;

  std::shared_ptr<sim::SimInstrument> instrument;
  if (settings.scope)
    instrument = std::make_shared<sim::SimScope>();
  else
    instrument = std::make_shared<sim::SimGenerator>(*sim::FindGeneratorFamily(settings.model));
  instrument->SetFaults(settings.faults);

  auto journal = std::make_shared<Journal>();
  journal->echo = !settings.quiet;
  if (!settings.logPath.empty()) {
    journal->file = std::fopen(settings.logPath.c_str(), "a");
    if (!journal->file) {
      std::fprintf(stderr, "pelmoran-sim: cannot open the log %s: %s\n", settings.logPath.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  if (journal->echo || journal->file)
    instrument->SetLogSink([journal](const std::string& line) { journal->Write(line); });

  // The stop signals are taken by this thread alone, with sigwait: blocked
  // before the server's threads start, so none of them can swallow one.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // Without a port asked for, the system's portmapper names the core
  // channel where it runs: port 111 is then neither needed nor free.
  const sim::Rpcbind rpcbind;
  const bool viaRpcbind = !settings.port && rpcbind.Runs();
  sim::Vxi11ServerOptions options;
  options.address = settings.address;
  options.portmapperPort = settings.port.value_or(kPortmapperPort);
  options.maxRecvSize = settings.maxRecv;
  options.ownPortmapper = !viaRpcbind;
  sim::Vxi11Server server(instrument, options);
  std::string error;
  if (!server.Start(&error)) {
    if (!settings.port)
      error += "; no rpcbind runs to register with: install and start rpcbind, or run as root";
    else if (*settings.port == kPortmapperPort && rpcbind.Runs())
      error += "; rpcbind holds it: leave out --port to register with rpcbind";
    return Fail(error);
  }
  // rpcbind serves its local socket even where port 111 does not reach it
  // (not opened without /etc/services, or behind a firewall), and the
  // program asks there alone.
  if (viaRpcbind) {
    const sim::PortmapperReply seen =
        sim::AskPortmapper(settings.address, kPortmapperPort, rpcbind.Patience());
    if (seen != sim::PortmapperReply::Answered)
      return Fail(sim::SilentPortmapperText(seen, settings.address, rpcbind.Patience(),
                                            sim::ServicesNameSunrpc()));
  }
  std::unique_ptr<sim::CoreRegistration> registration;
  if (viaRpcbind) {
    registration =
        sim::CoreRegistration::Make(rpcbind, settings.address, server.CorePort(), &error);
    if (!registration) return Fail(error);
  }
  std::printf("ready portmapper=%u core=%u%s\n",
              viaRpcbind ? kPortmapperPort : server.PortmapperPort(), server.CorePort(),
              viaRpcbind ? " rpcbind" : "");
  std::fflush(stdout);
  int signal = 0;
  while (sigwait(&stops, &signal) != 0) {
  }
  registration.reset();  // before the port closes: no client is sent to a closed port
  server.Stop();
  instrument->SetLogSink(nullptr);
  if (journal->file) std::fclose(journal->file);
  return 0;
}
