// The program at the end of a desktop session, as a process on an X display
// of the test's own (Xvfb) with a session manager of the test's own
// (TestSessionManager.h) in SESSION_MANAGER: a logout shows the save prompt
// of a changed waveform, Cancel keeps the session and the waveform, No lets
// the session end; with no one to ask, nothing is asked and the program
// says on stderr what went unsaved as it ends; SIGTERM and SIGHUP end it at
// once, as their default action does. Each start takes a second or two.
//
// Without Xvfb the tests are skipped, or fail under CI (CI set).
#include "app/tests/TestSessionManager.h"
#include "platform/afx/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Long enough for a start under a sanitizer on a busy machine; only a
// broken run waits it out.
constexpr auto kLimit = std::chrono::seconds(60);

// A process of the test's own, its stderr read as it comes when asked.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        bool readErr = true) {
    int err[2] = {-1, -1};
    if (readErr && pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (readErr)
      posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    else
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = argv, vars = env;
    std::vector<char*> a, e;
    for (auto& s : args) a.push_back(s.data());
    for (auto& s : vars) e.push_back(s.data());
    a.push_back(nullptr);
    e.push_back(nullptr);
    if (posix_spawnp(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (readErr) {
      close(err[1]);
      err_ = err[0];
      fcntl(err_, F_SETFL, O_NONBLOCK);
    }
  }
  ~Child() {
    if (Running()) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (err_ >= 0) close(err_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (pid_ <= 0 || status_ != -1) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
  }
  // The raw wait status once it has ended.
  int Wait() {
    if (status_ == -1 && pid_ > 0) waitpid(pid_, &status_, 0);
    return status_;
  }
  void Signal(int sig) const { kill(pid_, sig); }
  int ErrFd() const { return err_; }
  // What it wrote on stderr so far.
  const std::string& Err() {
    char buffer[4096];
    for (ssize_t n; err_ >= 0 && (n = read(err_, buffer, sizeof buffer)) > 0;)
      err_text_.append(buffer, std::size_t(n));
    return err_text_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  int err_ = -1;
  std::string err_text_;
};

// How many lines of `text` are exactly `line`.
int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(line + "\n", at)) != std::string::npos;
       at += line.size())
    if (at == 0 || text[at - 1] == '\n') ++n;
  return n;
}

class SessionEnd : public testing::Test {
 protected:
  // One X display for the suite: -displayfd names it once it is up.
  static void SetUpTestSuite() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    display_ = new Child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp"},
                         env, false);
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (display_->Started() && number.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      if (poll(&wait, 1, 100) <= 0) continue;
      char c;
      if (read(fds[0], &c, 1) != 1) break;  // Xvfb ended without naming one
      number += c;
    }
    close(fds[0]);
    if (number.find('\n') != std::string::npos)
      display_name_ = ":" + number.substr(0, number.find('\n'));
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    if (display_name_.empty()) {
      if (std::getenv("CI")) FAIL() << "missing Xvfb (installed by scripts/setup.sh)";
      GTEST_SKIP() << "SKIPPED: missing Xvfb";
    }
    ASSERT_FALSE(manager.Address().empty()) << manager.Error();
    // The program with its files in a folder of the test's own, in English
    // (run from a folder it may write, it keeps the choice beside itself).
    fs::copy(fs::path(PELMORAN_PROGRAM).parent_path(), home.path() / "program",
             fs::copy_options::recursive);
    std::ofstream(home.path() / "program/Languages/Multilanuage.INI")
        << "[Config]\nLanguage=English\n";
    fs::create_directory(home.path() / "runtime");
    fs::permissions(home.path() / "runtime", fs::perms::owner_all);
  }

  // The driven program on the display, a client of the manager, with a new
  // changed waveform "wave1" and then the steps given.
  void Start(const std::string& steps) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      const std::string name = var.substr(0, var.find('='));
      if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
          name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "SESSION_MANAGER" &&
          name != "PELMORAN_DRIVE" && name != "PELMORAN_RESOURCES")
        env.push_back(var);
    }
    env.insert(env.end(),
               {"DISPLAY=" + display_name_, "QT_QPA_PLATFORM=xcb", "HOME=" + home.path().string(),
                "XDG_RUNTIME_DIR=" + (home.path() / "runtime").string(),
                "SESSION_MANAGER=" + manager.Address(),
                "PELMORAN_DRIVE=cmd:ID_FILE_NEW_WAVE;click:IDC_OK;active;" + steps});
    const fs::path copy = home.path() / "program" / fs::path(PELMORAN_PROGRAM).filename();
    program = std::make_unique<Child>(std::vector<std::string>{copy.string()}, env);
    ASSERT_TRUE(program->Started());
  }

  // Serves the manager and reads the program until `done` holds; false
  // when the limit passed first.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      manager.Serve(20);  // waits for the other process, not for time
      program->Err();
    }
    return true;
  }
  bool UntilSaid(const std::string& line, int times = 1) {
    return Until([&] { return Count(program->Err(), line) >= times || !program->Running(); }) &&
           Count(program->Err(), line) >= times;
  }
  bool UntilHeard(const std::string& answer, int times = 1) {
    return Until([&] { return Heard(answer) >= times; });
  }
  int Heard(const std::string& answer) const {
    return int(std::count(manager.Heard().begin(), manager.Heard().end(), answer));
  }
  // Waits for the program to end; its status as the shell gives it.
  int Ended() {
    if (!Until([&] { return !program->Running(); })) return -1;
    const int status = program->Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  static Child* display_;
  static std::string display_name_;
  TestSessionManager manager;
  TempFolder home;
  std::unique_ptr<Child> program;
};

Child* SessionEnd::display_ = nullptr;
std::string SessionEnd::display_name_;

// The logout asks the changed waveform's save prompt; Cancel cancels it and
// the waveform stays, the next logout's No lets the session end, and the
// program ends when told, saying nothing of changes the user gave up.
TEST_F(SessionEnd, TheLogoutAsksCancelKeepsTheWaveformNoLetsItEnd) {
  Start("awaitbox:60000;box:Cancel;active;awaitbox:60000;box:No");
  ASSERT_TRUE(UntilHeard("registered") && UntilSaid("drive: awaiting a box")) << program->Err();
  manager.SaveYourself(true);
  ASSERT_TRUE(UntilSaid("drive: box Save the changes to wave1 ?")) << program->Err();
  ASSERT_TRUE(UntilHeard("interact done, cancel")) << program->Err();
  ASSERT_TRUE(UntilSaid("drive: active wave1", 2)) << program->Err();
  EXPECT_EQ(Heard("save done"), 0);

  ASSERT_TRUE(UntilSaid("drive: awaiting a box", 2)) << program->Err();
  manager.SaveYourself(true);
  ASSERT_TRUE(UntilSaid("drive: box Save the changes to wave1 ?", 2)) << program->Err();
  ASSERT_TRUE(UntilHeard("save done")) << program->Err();
  EXPECT_EQ(Heard("interact done"), 1);
  manager.Die();
  EXPECT_EQ(Ended(), 0) << program->Err();
  EXPECT_EQ(program->Err().find("not saved"), std::string::npos) << program->Err();
}

// Where the manager lets no one be asked, no prompt shows (the commit would
// wait on it and never be done), nothing is saved, the manager hears the
// save failed, and the program ends when told, naming the lost changes.
TEST_F(SessionEnd, WithNoOneToAskNothingIsAskedOrWrittenAndTheLossIsSaid) {
  Start("");
  ASSERT_TRUE(UntilHeard("registered") && UntilSaid("drive: active wave1")) << program->Err();
  manager.SaveYourself(false);
  ASSERT_TRUE(UntilHeard("save failed")) << program->Err();
  EXPECT_EQ(Heard("interact request"), 0);
  manager.Die();
  EXPECT_EQ(Ended(), 0) << program->Err();
  EXPECT_EQ(Count(program->Err(),
                  "pelmoran: the desktop session ended without asking; the "
                  "changes to wave1 were not saved"),
            1)
      << program->Err();
}

// A signal's default action ends the program at once, its changed waveform
// and its session manager notwithstanding.
TEST_F(SessionEnd, SigtermAndSighupEndTheProgramAtOnce) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    Start("");
    ASSERT_TRUE(UntilHeard("registered", sig == SIGTERM ? 1 : 2) &&
                UntilSaid("drive: active wave1"))
        << program->Err();
    program->Signal(sig);
    EXPECT_EQ(Ended(), 128 + sig) << program->Err();
  }
}

}  // namespace
