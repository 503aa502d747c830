// The simulator program as users run it: its help, fault switches and log,
// refused settings, and its end on SIGTERM even while a client waits.
#include "SimFixtures.h"
#include "platform/afx/tests/TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

constexpr int kPatienceMs = 10000;

// pelmoran-sim in a child process, its standard output read here (or
// written into `outputFile` when one is given); its standard error goes to a
// file of its own when one is given.
class SimProcess {
 public:
  explicit SimProcess(std::vector<std::string> args, const std::string& errorFile = "",
                      const std::string& outputFile = "") {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFile.empty())
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY, 0);
    if (!errorFile.empty())
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), PELMORAN_SIM_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, PELMORAN_SIM_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~SimProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  // Standard output up to the end of its first line, or all of it when
  // `all`; what came within the patience.
  std::string Read(bool all = false) {
    std::string text;
    pollfd p{out_, POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, kPatienceMs) == 1 && ::read(out_, &c, 1) == 1) {
      if (!all && c == '\n') break;
      text += c;
    }
    return text;
  }

  // Sends the signal (none: 0) and waits for the end; the exit status, or -1
  // when the program did not end within the patience.
  int End(int signal = 0) {
    if (signal) ::kill(pid_, signal);
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    pollfd p{pidfd, POLLIN, 0};
    bool ended = pidfd < 0 || ::poll(&p, 1, kPatienceMs) == 1;
    if (pidfd >= 0) ::close(pidfd);
    if (!ended) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The portmapper port from the ready line.
  std::uint16_t Ready() {
    unsigned port = 0, core = 0;
    std::string line = Read();
    if (std::sscanf(line.c_str(), "ready portmapper=%u core=%u", &port, &core) != 2) return 0;
    return static_cast<std::uint16_t>(port);
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A log file in a folder of this process's own, removed at exit.
std::filesystem::path TempLog(const char* name) {
  static const TempFolder folder("pelmoran-sim");
  return folder.path() / (std::string(name) + ".log");
}

}  // namespace

// The command line as Linux programs answer it: help and version on
// standard output with status 0, misuse named in one line on standard error
// with status 2, a log it cannot open with status 1.
TEST(SimProgram, CommandLineAnswers) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  const std::string see = " (see pelmoran-sim --help)\n";
  const Row rows[] = {
      {{"--version"}, 0, "pelmoran-sim " PELMORAN_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "pelmoran-sim: unknown option '--bogus'" + see},
      {{"--scope", "-x"}, 2, "", "pelmoran-sim: unknown option '-x'" + see},
      {{"stray"}, 2, "", "pelmoran-sim: unexpected argument 'stray'" + see},
      {{"--port"}, 2, "", "pelmoran-sim: --port needs a value" + see},
      {{"--port", "65536"}, 2, "", "pelmoran-sim: bad --port '65536'" + see},
      {{"--port", "-1"}, 2, "", "pelmoran-sim: bad --port '-1'" + see},
      {{"--max-recv", "0"}, 2, "", "pelmoran-sim: bad --max-recv '0'" + see},
      {{"--model", "KRV9"}, 2, "", "pelmoran-sim: no model 'KRV9'" + see},
      {{"--fault", "no-such-fault"}, 2, "", "pelmoran-sim: no fault 'no-such-fault'" + see},
      {{"--bogus", "--help"}, 2, "", "pelmoran-sim: unknown option '--bogus'" + see},
      {{"--port", "0", "--log", "/nonexistent/pelmoran/sim.log"},
       1,
       "",
       "pelmoran-sim: cannot open the log /nonexistent/pelmoran/sim.log: No such file or "
       "directory\n"},
  };
  const auto err = TempLog("stderr");
  for (const Row& row : rows) {
    std::string line;
    for (const auto& a : row.args) line += a + " ";
    SimProcess sim(row.args, err.string());
    EXPECT_EQ(sim.Read(true), row.out) << line;
    EXPECT_EQ(sim.End(), row.status) << line;
    EXPECT_EQ(Slurp(err), row.err) << line;
  }
  // -h and --help print the same usage, and nothing on standard error.
  SimProcess shortHelp({"-h"}, err.string());
  const std::string help = shortHelp.Read(true);
  EXPECT_EQ(shortHelp.End(), 0);
  EXPECT_EQ(Slurp(err), "");
  EXPECT_EQ(help.rfind("usage: pelmoran-sim ", 0), 0u) << help;
  SimProcess longHelp({"--help"});
  EXPECT_EQ(longHelp.Read(true), help);
  std::filesystem::remove(err);
}

// Help and version that cannot be written (a full disk) are a failure,
// said on standard error, not an answer given.
TEST(SimProgram, AnAnswerThatCannotBeWrittenIsAFailure) {
  const auto err = TempLog("full");
  for (const char* option : {"--help", "-h", "--version"}) {
    SimProcess sim({option}, err.string(), "/dev/full");
    EXPECT_EQ(sim.End(), 1) << option;
    EXPECT_EQ(Slurp(err),
              "pelmoran-sim: cannot write to standard output: No space left on device\n")
        << option;
  }
  std::filesystem::remove(err);
}

TEST(SimProgram, HelpListsEveryFaultAndModelAndExitsZero) {
  SimProcess sim({"--help"});
  std::string help = sim.Read(true);
  EXPECT_EQ(sim.End(), 0);
  for (const auto& fault : sim::kSimFaultTable)
    EXPECT_NE(help.find("  " + std::string(fault.name) + " "), std::string::npos) << fault.name;
  for (const auto& family : sim::GeneratorFamilies())
    EXPECT_NE(help.find(" " + std::string(family.model)), std::string::npos) << family.model;
  EXPECT_NE(help.find("--log FILE"), std::string::npos);
}

// Record lengths the scope cannot hold are refused with an error in the log,
// the program goes on answering, and SIGTERM ends it.
TEST(SimProgram, RefusedRecordLengthsAreLoggedAndTheProgramGoesOn) {
  auto log = TempLog("scope");
  std::filesystem::remove(log);
  SimProcess sim({"--scope", "--port", "0", "--quiet", "--log", log.string()});
  std::uint16_t port = sim.Ready();
  ASSERT_NE(port, 0);
  visa::SetPortmapperPort(port);
  {
    simtest::VisaSession s(simtest::kLoopback);
    ASSERT_EQ(s.openStatus, VI_SUCCESS);
    for (const char* n : {"-1", "1e12", "4294967296"}) viPrintf(s.vi, "WFSU NP,%s\n", n);
    EXPECT_EQ(s.Query("C1:VDIV?\n"), "C1:VDIV 5.00E-01V\n");
  }
  visa::SetPortmapperPort(0);
  EXPECT_EQ(sim.End(SIGTERM), 0);
  std::string text = Slurp(log);
  EXPECT_NE(text.find("] WFSU NP,1e12\n"), std::string::npos) << text;
  EXPECT_NE(text.find("] error: record length out of range: 4294967296\n"), std::string::npos);
  EXPECT_NE(text.find("-> ["), std::string::npos);  // replies are logged too
  EXPECT_NE(text.find("] C1:VDIV 5.00E-01V\n"), std::string::npos);
  std::filesystem::remove(log);
}

// A fault switched on from the command line; SIGTERM ends the program while
// a client's read is still waiting for the reply that never comes.
TEST(SimProgram, FaultFromTheCommandLineAndSigtermWhileAReadWaits) {
  SimProcess sim({"--fault", "no-reply", "--port", "0", "--quiet"});
  std::uint16_t port = sim.Ready();
  ASSERT_NE(port, 0);
  visa::SetPortmapperPort(port);
  simtest::VisaSession s(simtest::kLoopback);
  ASSERT_EQ(s.openStatus, VI_SUCCESS);
  viSetAttribute(s.vi, VI_ATTR_TMO_VALUE, 60000);
  viPrintf(s.vi, "*IDN?\n");
  char reply[256] = {};
  ViStatus status = VI_SUCCESS;
  std::thread reader([&] { status = viScanf(s.vi, "%t", reply); });
  std::this_thread::yield();
  EXPECT_EQ(sim.End(SIGTERM), 0);
  reader.join();
  EXPECT_LT(status, 0);  // no reply: the read ends with an error, not an answer
  visa::SetPortmapperPort(0);
}
