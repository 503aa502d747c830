// The program as a process, started the way a user starts it (offscreen)
// and driven by the script of PELMORAN_DRIVE (app/Drive.h): each way out
// ends with status 0 and nothing on stderr from the sanitizers, left alone
// in each state it spends no processor time and paints nothing, and the
// language and the equations a user chose are there at the next start.
// The rest test takes about seven seconds: four states of a second each,
// watched after they settle, plus two starts of the program.
//
// They start pelmoran-driven of the build; with PELMORAN_TEST_PREFIX they
// start it from that installed (read-only) prefix, where the install step
// of CI has put it beside the shipped program (scripts/test.d/70-install.sh).
// Every start has a home folder of its own and no XDG folders set.
#include "platform/afx/tests/TempFolder.h"
#include "platform/services/tests/OpenerOnPath.h"
#include "shell/app/CommandLine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* InstalledPrefix() {
  const char* prefix = std::getenv("PELMORAN_TEST_PREFIX");
  return prefix && *prefix ? prefix : nullptr;
}

// The program as it ships, without the tests' driver.
std::string ShippedProgram() {
  return InstalledPrefix() ? std::string(InstalledPrefix()) + "/bin/pelmoran"
                           : std::string(PELMORAN_SHIPPED_PROGRAM);
}

// The program the tests start unless one names another.
std::string DrivenProgram() {
  return InstalledPrefix() ? std::string(InstalledPrefix()) + "/bin/pelmoran-driven"
                           : std::string(PELMORAN_PROGRAM);
}

// The folder of shipped files that goes with DrivenProgram().
fs::path DrivenShippedFiles() {
  return InstalledPrefix() ? fs::path(InstalledPrefix()) / "share/pelmoran"
                           : fs::path(PELMORAN_PROGRAM).parent_path();
}

struct Outcome {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string err;  // what it wrote on stderr
  std::string out;  // and on stdout
};

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment changed by `environment` ("NAME=value" sets,
// a bare "NAME" unsets), offscreen, with no resources folder or XDG
// folders named unless `environment` names them.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& environment) {
  std::vector<std::string> changes = {"QT_QPA_PLATFORM=offscreen", "PELMORAN_RESOURCES",
                                      "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  changes.insert(changes.end(), environment.begin(), environment.end());
  std::map<std::string, std::string> last;  // a later change of a name wins
  for (const std::string& change : changes) last[NameOf(change)] = change;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!last.count(NameOf(*e))) env.emplace_back(*e);
  for (const auto& [name, change] : last)
    if (change.find('=') != std::string::npos) env.push_back(change);
  return env;
}

// Runs `program` with the arguments and the environment changed by
// `environment` (EnvironmentWith), waiting at most `limit` for it to end
// (then it is killed), in the working folder `cwd` (this process's when
// empty), its standard output into `outTo` when that is given (the
// outcome's `out` stays empty then).
Outcome RunProgramAt(std::string program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const fs::path& cwd = {},
                     std::chrono::seconds limit = std::chrono::seconds(60),
                     const std::string& outTo = {}) {
  TempFolder folder;
  const std::string errFile = folder / "stderr.txt";
  const std::string outFile = outTo.empty() ? std::string(folder / "stdout.txt") : outTo;
  std::vector<std::string> env = EnvironmentWith(environment);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  argv.push_back(program.data());
  std::vector<std::string> args = arguments;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  Outcome out;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    out.err = "cannot start " + program;
    return out;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    const timespec step{0, 20'000'000};  // waiting for another process, not for time
    nanosleep(&step, nullptr);
  }
  if (status != -1 && WIFEXITED(status)) out.status = WEXITSTATUS(status);
  if (status != -1 && WIFSIGNALED(status)) out.status = 128 + WTERMSIG(status);
  out.err = ReadAll(errFile);
  if (outTo.empty()) out.out = ReadAll(outFile);
  return out;
}

void ExpectCleanExit(const Outcome& out) {
  EXPECT_EQ(out.status, 0) << out.err;
  for (const char* sign : {"AddressSanitizer", "runtime error", "LeakSanitizer"})
    EXPECT_EQ(out.err.find(sign), std::string::npos) << out.err;
}

// The last line of a text, with its newline.
std::string LastLine(const std::string& text) {
  const std::size_t last = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
  return text.substr(last == std::string::npos ? 0 : last + 1);
}

// A program laid out with its shipped files in a folder of the test's own.
struct Layout {
  fs::path program;
  fs::path shipped;
};

class ProgramProcess : public testing::Test {
 protected:
  std::string Waveform() {
    const std::string path = files / "sine.csv";
    std::ofstream(path) << "xpos,value\n0,0\n1,0.5\n2,1\n3,0.5\n4,0\n5,-0.5\n6,-1\n7,-0.5\n";
    return path;
  }
  // The driven program in the test's home folder.
  Outcome RunProgram(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
    return RunAt(DrivenProgram(), arguments, environment);
  }
  Outcome RunAt(const fs::path& program, const std::vector<std::string>& arguments,
                std::vector<std::string> environment, const fs::path& cwd = {}) {
    environment.insert(environment.begin(), "HOME=" + home.path().string());
    return RunProgramAt(program.string(), arguments, environment, cwd);
  }
  // As a build folder has it: the shipped files beside the program.
  Layout BuildFolder() {
    return LaidOut(layouts.path() / "build/app", layouts.path() / "build/app");
  }
  // As installed: <prefix>/bin and <prefix>/share/pelmoran; the installed
  // prefix itself when the tests run against one.
  Layout Installed() {
    if (InstalledPrefix()) return {DrivenProgram(), DrivenShippedFiles()};
    return LaidOut(layouts.path() / "usr/bin", layouts.path() / "usr/share/pelmoran");
  }
  Layout LaidOut(const fs::path& bin, const fs::path& shipped) {
    fs::create_directories(bin);
    fs::create_directories(shipped);
    for (const auto& entry : fs::directory_iterator(DrivenShippedFiles()))
      if (entry.path().filename() != "pelmoran-driven" && entry.path().filename() != "Equations")
        fs::copy(entry.path(), shipped / entry.path().filename(), fs::copy_options::recursive);
    fs::copy_file(DrivenProgram(), bin / "pelmoran-driven");
    // Copies of a read-only installed prefix are the test's own to write.
    for (const auto& entry : fs::recursive_directory_iterator(shipped))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    // The language a program starts with when nobody chose one.
    std::ofstream(shipped / "Languages/Multilanuage.INI") << "[Config]\nLanguage=Chinese\n";
    return {bin / "pelmoran-driven", shipped};
  }
  TempFolder files;
  TempFolder home;  // the user's home folder, empty at first
  TempFolder layouts;
};

// The lines of the driver's reports ("drive: <what> ...") in what a run wrote.
std::vector<std::string> Reports(const Outcome& out, const std::string& what) {
  std::vector<std::string> lines;
  std::istringstream in(out.err);
  const std::string head = "drive: " + what + " ";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(head, 0) == 0) lines.push_back(line.substr(head.size()));
  return lines;
}

TEST_F(ProgramProcess, ExitFromTheMenuEndsWithStatusZero) {
  ExpectCleanExit(RunProgram({Waveform()}, {"PELMORAN_DRIVE=cmd:ID_FILE_EXIT"}));
  ExpectCleanExit(RunProgram({}, {"PELMORAN_DRIVE=cmd:ID_FILE_EXIT"}));
}

// A new waveform is never saved: the close box asks, and No (in the
// language the program shows) lets it go.
TEST_F(ProgramProcess, TheCloseBoxAnsweredNoEndsWithStatusZero) {
  ExpectCleanExit(RunProgram({Waveform()},
                             {"PELMORAN_DRIVE=cmd:ID_FILE_NEW_WAVE;click:IDC_OK;close;box:否|No"}));
}

// Waveform windows closed and opened again (a new window takes the frame
// of one closed before), then the program left after closing the last.
TEST_F(ProgramProcess, WindowsClosedAndOpenedAgainEndWithStatusZero) {
  const std::string first = Waveform(), second = files / "second.csv";
  std::filesystem::copy_file(first, second);
  ExpectCleanExit(RunProgram(
      {}, {"PELMORAN_DRIVE=open:" + first + ";closechild;open:" + first + ";open:" + second +
           ";closechild;closechild;open:" + second + ";closechild;cmd:ID_FILE_EXIT"}));
}

// The coordinate bar's two time fields, typed so that each one's limit is
// beyond the other's, and the bar asked for a window's cursors as the window
// comes to the front, whose span differs from the window before: the fields
// settle and the program goes on (it used to call itself until the stack
// ran out). A field or window the script names that is not there ends the
// run with status 3, so the fields are typed into.
TEST_F(ProgramProcess, TheCoordinateBarsTimeFieldsSettleWhateverTheyAreGiven) {
  ExpectCleanExit(
      RunProgram({}, {"PELMORAN_DRIVE=bar:IDC_LEFT_TIME:5;bar:IDC_RIGHT_TIME:3;cmd:ID_FILE_EXIT"}));
  const std::string shortFile = files / "short.csv";
  {
    std::ofstream file(shortFile);
    file << "xpos,value\n";
    for (int i = 0; i < 1000; ++i) file << i << ',' << (i % 100) / 100.0 << '\n';
  }
  // A new waveform of 16,384 samples with its cursors shown, then the short
  // window and the new one brought to the front in turn.
  const Outcome out = RunProgram(
      {shortFile},
      {"PELMORAN_DRIVE=cmd:ID_FILE_NEW_WAVE;click:IDC_OK;cmd:ID_VIEW_CURSOR_LINES;activate:short;"
       "activate:wave1;activate:short;bar:IDC_LEFT_TIME:5;bar:IDC_RIGHT_TIME:3;cmd:ID_FILE_EXIT;"
       "box:否|No"});
  ExpectCleanExit(out);
}

// A step that names what is not there, or that the driver does not know,
// ends the run at once with status 3 and says which step and what is
// missing: no test passes on a script that did nothing. Each script would
// end with status 0 if the step were passed over. A control's name is read
// in the template of the dialog it is looked for in: IDC_CH1 and
// IDC_MOVE_BUTTON are other dialogs' names for numbers these two have.
// A step on the main window while a modal dialog or box is in front is one
// no user can take (the desktop lets no input reach a window behind it): it
// ends the run the same way, naming what is in front. Open and then Exit is
// the run that ended in a crash when the command reached the frame under
// the Open dialog's loop.
TEST_F(ProgramProcess, AStepNamingWhatIsNotThereEndsTheRun) {
  const std::string file = Waveform(), none = files / "none.csv";
  struct Row {
    std::string script, line;
  };
  const std::vector<Row> rows = {
      {"bar:1031:5", R"(step 1 "bar:1031:5" failed: the coordinate bar has no field 1031)"},
      {"bar:IDC_MOVE_BUTTON:5",
       R"(step 1 "bar:IDC_MOVE_BUTTON:5" failed: the coordinate bar has no field IDC_MOVE_BUTTON)"},
      {"open:" + file + ";activate:sin",
       R"(step 2 "activate:sin" failed: there is no waveform window sin)"},
      {"closechild", R"(step 1 "closechild" failed: no waveform window is active)"},
      {"click:1", R"(step 1 "click:1" failed: there is no dialog in front)"},
      {"cmd:ID_FILE_NEW_WAVE;type:IDC_CH1:x",
       R"(step 2 "type:IDC_CH1:x" failed: the dialog in front (新建波形) has no control )"
       "IDC_CH1"},
      {"cmd:ID_FILE_NEW_WAVE;type:1029:x",
       R"(step 2 "type:1029:x" failed: the dialog in front (新建波形) has no control 1029)"},
      {"open:" + file + ";cmd:65289;row:100:1",
       R"(step 3 "row:100:1" failed: the list 100 has no row 1 (it has 1))"},
      {"box:No", R"(step 1 "box:No" failed: there is no message box in front)"},
      {"cmd:ID_FILE_NEW_WAVE;click:IDC_OK;close;box:No",
       R"(step 4 "box:No" failed: the message box has no button No (it has 是|否|取消))"},
      {"cmd:33000", R"(step 1 "cmd:33000" failed: no window takes command 33000)"},
      {"cmd:exit", R"(step 1 "cmd:exit" failed: "exit" is no command id)"},
      {"open:" + none, "step 1 \"open:" + none + "\" failed: there is no file " + none},
      {"quit", R"(step 1 "quit" failed: there is no such step)"},
      {"title:x", R"(step 1 "title:x" failed: the step takes no argument)"},
      {"idle:1s", R"(step 1 "idle:1s" failed: "1s" is no time in milliseconds)"},
      {"openerwindow:5s", R"(step 1 "openerwindow:5s" failed: "5s" is no time in milliseconds)"},
      {"awaitclick:0", R"(step 1 "awaitclick:0" failed: no mouse press came)"},
      {"cmd:ID_FILE_OPEN_WAVE;cmd:ID_FILE_EXIT",
       R"(step 2 "cmd:ID_FILE_EXIT" failed: the dialog in front (Open File) blocks the main )"
       "window"},
      {"cmd:ID_FILE_NEW_WAVE;close",
       R"(step 2 "close" failed: the dialog in front (新建波形) blocks the main window)"},
      {"cmd:ID_FILE_NEW_WAVE;click:IDC_OK;close;bar:IDC_LEFT_TIME:5",
       R"(step 4 "bar:IDC_LEFT_TIME:5" failed: the dialog in front (Pelmoran) blocks the main )"
       "window"},
  };
  // The runs wait on the driver's steps, not on the processor: side by side.
  std::vector<std::future<Outcome>> runs;
  for (const Row& row : rows)
    runs.push_back(std::async(std::launch::async, [this, &row] {
      return RunProgram({}, {"PELMORAN_DRIVE=" + row.script + ";cmd:ID_FILE_EXIT"});
    }));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Outcome out = runs[i].get();
    EXPECT_EQ(out.status, 3) << rows[i].script << '\n' << out.err;
    EXPECT_EQ(LastLine(out.err), "drive: " + rows[i].line + "\n") << rows[i].script;
  }
}

// The driver says which window holds the keyboard focus: the frame of the
// active waveform window once a file opens, the list of More Windows while
// it is open, and after OK the view of the window chosen.
TEST_F(ProgramProcess, TheDriverSaysWhereTheFocusIs) {
  const std::string first = Waveform(), second = files / "second.csv";
  std::filesystem::copy_file(first, second);
  const Outcome out =
      RunProgram({first}, {"PELMORAN_DRIVE=open:" + second +
                           ";focus;cmd:65289;focus;row:100:0;click:IDOK;focus;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "focus"),
            (std::vector<std::string>{"QMdiSubWindow in second", "SysListView32 in 选择窗口",
                                      "CPelmoranView in sine"}))
      << out.err;
}

// Asked by PELMORAN_SAY_READY, and only then, the program says once that
// its start is over, for the install check, which has no driver.
TEST_F(ProgramProcess, ItSaysItIsReadyOnlyWhenAsked) {
  auto readyLines = [](const Outcome& out) {
    std::istringstream in(out.err);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line == "pelmoran: ready";
    return n;
  };
  const Outcome asked = RunProgram({}, {"PELMORAN_SAY_READY=1", "PELMORAN_DRIVE=cmd:ID_FILE_EXIT"});
  ExpectCleanExit(asked);
  EXPECT_EQ(readyLines(asked), 1) << asked.err;
  const Outcome unasked = RunProgram({}, {"PELMORAN_DRIVE=cmd:ID_FILE_EXIT"});
  ExpectCleanExit(unasked);
  EXPECT_EQ(readyLines(unasked), 0) << unasked.err;
}

// The shipped resources in a folder of the test's own: the resource file
// through `edit` (each line in, what to write for it out), every other
// entry linked but those `left out`.
fs::path ChangedResources(const fs::path& into,
                          const std::function<std::string(const std::string&)>& edit,
                          const std::string& leftOut = {}) {
  const fs::path source = PELMORAN_RESOURCES_DIR;
  fs::create_directories(into);
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "pelmoran.pmr" && entry.path().filename() != leftOut)
      fs::create_directory_symlink(entry.path(), into / entry.path().filename());
  std::ifstream in(source / "pelmoran.pmr");
  std::ofstream out(into / "pelmoran.pmr");
  for (std::string line; std::getline(in, line);) out << edit(line);
  return into;
}

// Resources that parse but lack what the program loads end the start with
// status 1 before any window, naming what is missing: the file cut at a
// line before the main menu, the main toolbar's block taken out, the
// pictures' folder gone (pictures in the resource file's order).
TEST_F(ProgramProcess, ResourcesLackingWhatItLoadsEndTheStartNamingIt) {
  struct Row {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    std::string leftOut, lacks;
  };
  bool cut = false, inToolbar = false;
  const std::vector<Row> rows = {
      {"cut before menu 129",
       [&cut](const std::string& line) {
         cut = cut || line == "menu 129";
         return cut ? std::string() : line + "\n";
       },
       "",
       "menu 129, bitmap 256, toolbar 256, bitmap 196, toolbar 196, icon 128, icon 177, cursor 214 "
       "and "},
      {"toolbar 256 taken out",
       [&inToolbar](const std::string& line) {
         const bool was = inToolbar;
         inToolbar = (inToolbar || line.rfind("toolbar 256 ", 0) == 0) && line != "end";
         return was || inToolbar ? std::string() : line + "\n";
       },
       "", "toolbar 256\n"},
      {"no art folder", [](const std::string& line) { return line + "\n"; }, "art",
       "art/toolbar256.xpm, art/toolbar196.xpm, art/app.xpm, art/preview.xpm, art/pen.xpm, "
       "art/link-off.xpm, art/link-on.xpm, art/paper-pattern.xpm and 9 more\n"},
  };
  for (const Row& row : rows) {
    const fs::path broken = ChangedResources(files / row.name, row.edit, row.leftOut);
    const Outcome out = RunProgram({Waveform()}, {"PELMORAN_RESOURCES=" + broken.string()});
    EXPECT_EQ(out.status, 1) << row.name << '\n' << out.err;
    const std::string head =
        "Pelmoran cannot start: its resources in " + broken.string() + " lack " + row.lacks;
    EXPECT_EQ(LastLine(out.err).substr(0, head.size()), head) << row.name;
  }
}

// A start whose resources lack much names the first lacks and how many
// more there are, every part of its box in the program's language (a
// driven start shows it offscreen too, for the script to read).
TEST_F(ProgramProcess, TheBoxOfResourcesLackingWhatItLoadsIsInTheProgramsLanguage) {
  bool cut = false;
  const fs::path broken = ChangedResources(files / "cut", [&cut](const std::string& line) {
    cut = cut || line == "menu 129";
    return cut ? std::string() : line + "\n";
  });
  const std::string named =
      "menu 129, bitmap 256, toolbar 256, bitmap 196, toolbar 196, icon 128, icon 177, cursor 214";
  struct Row {
    const char* language;
    std::string head, more;  // the box's first line; "##" for the number of lacks not named
  };
  const std::vector<Row> rows = {
      {"English", "Pelmoran cannot start: its resources lack what it loads.", " and ## more"},
      {"Chinese", "Pelmoran 无法启动：其资源缺少程序要载入的内容。", " 及其他 ## 项"},
  };
  for (const Row& row : rows) {
    const Layout layout = LaidOut(layouts.path() / row.language, layouts.path() / row.language);
    std::ofstream(layout.shipped / "Languages/Multilanuage.INI")
        << "[Config]\nLanguage=" << row.language << "\n";
    const Outcome out =
        RunAt(layout.program, {},
              {"PELMORAN_RESOURCES=" + broken.string(), "PELMORAN_DRIVE=boxtext;box:确定|OK"});
    EXPECT_EQ(out.status, 1) << row.language << '\n' << out.err;
    // How many more: as stderr, always in English, counts them.
    const std::regex counted(" and (\\d+) more\n");
    std::smatch more;
    ASSERT_TRUE(std::regex_search(out.err, more, counted)) << out.err;
    std::string tail = row.more;
    tail.replace(tail.find("##"), 2, more[1].str());
    EXPECT_EQ(Reports(out, "boxtext"),
              (std::vector<std::string>{row.head + "|" + broken.string() + ": " + named + tail}))
        << row.language;
  }
}

const std::string kChineseMenus = "文件|编辑|视图|绘图|运算|属性|通信|窗口|语言|帮助";
const std::string kEnglishMenus =
    "File|Edit|View|Draw|Math|Properties|Communication|Window|Language|Help";

// A file refused at the start tells its cause in the program's language
// whichever language file is missing: the program's own language's (a box
// at the start says so first, naming the file and what is used instead,
// and the driver reads and answers it) or the other one's. The menus are in
// the program's language either way.
TEST_F(ProgramProcess, AFileRefusedAtTheStartIsToldWhicheverLanguageFileIsMissing) {
  const std::string file = "/nonexistent/x.csv";
  struct Row {
    const char* language;
    const char* removed;
    std::vector<std::string> boxes;  // "@" stands for the folder of the language files
  };
  const std::vector<Row> rows = {
      {"English",
       "English.lng",
       {"The language file @/English.lng is missing or has no [Translation] entries. Pelmoran "
        "shows the English texts it carries instead.",
        "The file cannot be read: " + file + " was not found."}},
      {"Chinese",
       "Chinese.lng",
       {"语言文件 @/Chinese.lng 不存在或其中没有 [Translation] 条目。Pelmoran "
        "改用其自带的中文文字显示。",
        "无法读取文件：找不到 " + file + "。"}},
      {"English", "Chinese.lng", {"The file cannot be read: " + file + " was not found."}},
      {"Chinese", "English.lng", {"无法读取文件：找不到 " + file + "。"}},
  };
  // Every folder laid out before any run starts: a program file being
  // copied while another process starts cannot be started itself.
  std::vector<Layout> laidOut;
  for (const Row& row : rows) {
    const fs::path place = layouts.path() / (std::string(row.language) + "-" + row.removed);
    laidOut.push_back(LaidOut(place, place));
    std::ofstream(laidOut.back().shipped / "Languages/Multilanuage.INI")
        << "[Config]\nLanguage=" << row.language << "\n";
    fs::remove(laidOut.back().shipped / "Languages" / row.removed);
  }
  std::vector<std::future<Outcome>> runs;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string script = "PELMORAN_DRIVE=";
    // Each box is answered by its button in the row's language: the
    // buttons of the start's warning follow the language too.
    const bool english = std::string(rows[i].language) == "English";
    for (std::size_t n = 0; n < rows[i].boxes.size(); ++n)
      script += english ? "boxtext;box:OK;" : "boxtext;box:确定;";
    script += "menus;cmd:ID_FILE_EXIT";
    runs.push_back(
        std::async(std::launch::async, [this, program = laidOut[i].program, file, script] {
          return RunAt(program, {file}, {script});
        }));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Outcome out = runs[i].get();
    const std::string name = std::string(rows[i].language) + " without " + rows[i].removed;
    ExpectCleanExit(out);
    std::vector<std::string> expected = rows[i].boxes;
    const std::string folder = (laidOut[i].shipped / "Languages").string();
    for (std::string& text : expected)
      if (const std::size_t at = text.find('@'); at != std::string::npos)
        text.replace(at, 1, folder);
    EXPECT_EQ(Reports(out, "boxtext"), expected) << name << '\n' << out.err;
    const bool english = std::string(rows[i].language) == "English";
    EXPECT_EQ(Reports(out, "menus"),
              std::vector<std::string>{english ? kEnglishMenus : kChineseMenus})
        << name;
  }
  // A step on the main window while a box of the start waits for its answer
  // ends the run, naming the box, instead of waiting for ever.
  const Outcome blocked = RunAt(laidOut[0].program, {}, {"PELMORAN_DRIVE=cmd:ID_FILE_EXIT"});
  EXPECT_EQ(blocked.status, 3) << blocked.err;
  EXPECT_EQ(LastLine(blocked.err),
            "drive: step 1 \"cmd:ID_FILE_EXIT\" failed: there is no main window yet: the start "
            "waits on the dialog in front (Pelmoran)\n");
}

// The words of the start's box about a Chinese.lng out of line with the key
// file, for the language files in `folder`.
std::string OutOfLineInChinese(const fs::path& folder) {
  return "语言文件 " + (folder / "Chinese.lng").string() +
         " 与键文件 KeyID.INI 不一致：有条目缺失、多出、移位或被截断。各条文字按其键读取；文件中"
         "缺少的文字改用 Pelmoran 自带的中文文字显示。";
}

const std::string kChineseFileMenu = "新建...|打开...|保存|另存为...|-|打印预览|打印...|-|退出";

// Three entries deleted from Chinese.lng, as a translator's edit or a
// damaged install leaves it: the start says so in one box in Chinese, every
// text lands on its own id (the menu bar, File's items with Exit among
// them), and a file that cannot be found is refused with its own cause.
TEST_F(ProgramProcess, ALanguageFileWithEntriesDeletedIsSaidAndReadByKey) {
  const Layout layout = LaidOut(layouts.path() / "deleted", layouts.path() / "deleted");
  const fs::path languages = layout.shipped / "Languages";
  const std::string chinese = ReadAll((languages / "Chinese.lng").string());
  {
    std::istringstream in(chinese);
    std::ofstream out(languages / "Chinese.lng", std::ios::binary | std::ios::trunc);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("MENU_2=", 0) != 0 && line.rfind("MENU_3=", 0) != 0 &&
          line.rfind("MENU_4=", 0) != 0)
        out << line << '\n';
  }
  const std::string file = "/nonexistent/x.csv";
  const Outcome out = RunAt(layout.program, {file},
                            {"PELMORAN_DRIVE=boxtext;box:确定;boxtext;box:确定;menus;menu:1;"
                             "cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "boxtext"),
            (std::vector<std::string>{OutOfLineInChinese(languages),
                                      "无法读取文件：找不到 " + file + "。"}))
      << out.err;
  EXPECT_EQ(Reports(out, "menus"), std::vector<std::string>{kChineseMenus});
  EXPECT_EQ(Reports(out, "menu"), std::vector<std::string>{kChineseFileMenu});
}

// Chinese.lng cut short, in a text, in a key or inside a character: the
// start says so in one box in Chinese, and the menus read as they should
// (the texts past the cut are the ones the program carries). A cut inside a
// character of a line after the last entry that is no entry (a comment,
// another section's line) is said too, and takes no entry with it: the last
// one, Window > Tile in a wording of the file's own, is shown as the file has it.
TEST_F(ProgramProcess, ALanguageFileCutShortIsSaidAndItsMenusAreRight) {
  std::string shipped = ReadAll((DrivenShippedFiles() / "Languages/Chinese.lng").string());
  const std::string last = "CMD_57651=平铺\n";
  ASSERT_EQ(shipped.substr(shipped.size() - last.size()), last);
  shipped.replace(shipped.size() - last.size(), last.size(), "CMD_57651=平铺窗口\n");
  const std::size_t entry = shipped.find("MENU_5=运算\n");
  ASSERT_NE(entry, std::string::npos);
  const std::size_t text = entry + std::string("MENU_5=").size();
  struct Row {
    const char* name;
    std::string file;
    const char* windowMenu;
  };
  const char* carried = "层叠|平铺";
  const char* own = "层叠|平铺窗口";
  const std::vector<Row> rows = {
      {"in a text", shipped.substr(0, text + std::string("运").size()), carried},
      {"in a key", shipped.substr(0, entry + std::string("MENU_").size()), carried},
      {"after the first byte of a character", shipped.substr(0, text + 1), carried},
      {"after the second byte of a character",
       shipped.substr(0, text + std::string("运").size() + 2), carried},
      {"in a character of a comment after the last entry", shipped + ";注\xE6\xB3", own},
      {"in a character of another section's line", shipped + "[Notes]\nNOTE=\xE6", own},
  };
  std::vector<Layout> laidOut;  // every folder laid out before any run starts
  for (const Row& row : rows) {
    laidOut.push_back(LaidOut(layouts.path() / row.name, layouts.path() / row.name));
    std::ofstream(laidOut.back().shipped / "Languages/Chinese.lng",
                  std::ios::binary | std::ios::trunc)
        << row.file;
  }
  std::vector<std::future<Outcome>> runs;
  for (const Layout& layout : laidOut)
    runs.push_back(std::async(std::launch::async, [this, program = layout.program] {
      return RunAt(program, {},
                   {"PELMORAN_DRIVE=boxtext;box:确定;menus;menu:1;menu:8;cmd:ID_FILE_EXIT"});
    }));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Outcome out = runs[i].get();
    ExpectCleanExit(out);
    EXPECT_EQ(Reports(out, "boxtext"),
              std::vector<std::string>{OutOfLineInChinese(laidOut[i].shipped / "Languages")})
        << rows[i].name << '\n'
        << out.err;
    EXPECT_EQ(Reports(out, "menus"), std::vector<std::string>{kChineseMenus}) << rows[i].name;
    EXPECT_EQ(Reports(out, "menu"),
              (std::vector<std::string>{kChineseFileMenu, rows[i].windowMenu}))
        << rows[i].name;
  }
}

// A socket file whose listener has gone, as a Wayland socket after a change
// of session: no one opens it, root included.
void StaleSocket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// Resources that cannot be read (no resource file where they are looked
// for, one there that cannot be read, a malformed one) end the start with a
// box in the program's language alone, its cause included; stderr keeps the
// whole in English. The file that cannot be read is a socket: the tests run
// as root, who reads any file whatever its mode, but no one opens a socket
// (a file the user may not read is tested with the loader, as nobody).
TEST_F(ProgramProcess, TheRefusalOfResourcesThatCannotBeReadIsInOneLanguage) {
  const fs::path none = files / "no-resources";
  fs::create_directories(none);
  const fs::path malformed = files / "malformed";
  fs::create_directories(malformed);
  std::ofstream(malformed / "pelmoran.pmr") << "# the program's resources\nnonsense 1\n";
  const fs::path unreadable = files / "unreadable.pmr";
  StaleSocket(unreadable);
  struct Row {
    const char* language;
    fs::path resources;
    std::vector<std::string> box;
  };
  const std::string pmr = (malformed / "pelmoran.pmr").string();
  const std::vector<Row> rows = {
      {"English",
       none,
       {"Pelmoran cannot start: its resources cannot be read.",
        none.string() +
            ": no resource file (*.pmr) there; PELMORAN_RESOURCES names the folder that holds "
            "pelmoran.pmr"}},
      {"Chinese",
       none,
       {"Pelmoran 无法启动：无法读取其资源。",
        none.string() + "：此处没有资源文件（*.pmr）；PELMORAN_RESOURCES 指定存放 pelmoran.pmr "
                        "的文件夹"}},
      {"English",
       unreadable,
       {"Pelmoran cannot start: its resources cannot be read.",
        unreadable.string() + ": cannot be read"}},
      {"Chinese",
       unreadable,
       {"Pelmoran 无法启动：无法读取其资源。", unreadable.string() + "：无法读取"}},
      {"English",
       malformed,
       {"Pelmoran cannot start: its resources cannot be read.", pmr + ": damaged at line 2"}},
      {"Chinese", malformed, {"Pelmoran 无法启动：无法读取其资源。", pmr + "：第 2 行已损坏"}},
  };
  const auto nameOf = [](const Row& row) {
    return std::string(row.language) + " " + row.resources.filename().string();
  };
  std::vector<Layout> laidOut;  // every folder laid out before any run starts
  for (const Row& row : rows) {
    laidOut.push_back(LaidOut(layouts.path() / nameOf(row), layouts.path() / nameOf(row)));
    std::ofstream(laidOut.back().shipped / "Languages/Multilanuage.INI")
        << "[Config]\nLanguage=" << row.language << "\n";
  }
  std::vector<std::future<Outcome>> runs;
  for (std::size_t i = 0; i < rows.size(); ++i)
    runs.push_back(std::async(std::launch::async, [this, program = laidOut[i].program,
                                                   resources = rows[i].resources.string()] {
      return RunAt(program, {},
                   {"PELMORAN_RESOURCES=" + resources, "PELMORAN_DRIVE=boxtext;box:确定|OK"});
    }));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Outcome out = runs[i].get();
    EXPECT_EQ(out.status, 1) << nameOf(rows[i]) << '\n' << out.err;
    std::string box;
    for (const std::string& line : rows[i].box) box += (box.empty() ? "" : "|") + line;
    EXPECT_EQ(Reports(out, "boxtext"), std::vector<std::string>{box}) << nameOf(rows[i]);
  }
}

// A damaged resource file (a menu nested a hundred thousand levels deep)
// ends the start with the message naming the file and the line, not with a
// crash, before any window is made.
TEST_F(ProgramProcess, ResourcesNestedTooDeepEndTheStartWithItsMessage) {
  const fs::path broken = files / "resources";
  fs::create_directories(broken);
  {
    std::ofstream out(broken / "pelmoran.pmr");
    out << "menu 129\n";
    for (int level = 0; level < 100000; ++level) out << "popup \"&Menu\"\n";
  }
  const Outcome out = RunProgram({}, {"PELMORAN_RESOURCES=" + broken.string()});
  EXPECT_EQ(out.status, 1) << out.err;
  // Qt may say something of its own first (XDG_RUNTIME_DIR); the message
  // is the last line.
  EXPECT_EQ(LastLine(out.err),
            "Pelmoran cannot read its resources: " + (broken / "pelmoran.pmr").string() +
                ": line 65: menu nested deeper than 64 levels\n");
}

// Left alone with no window, with a waveform window and the panel docked,
// with the panel floating and with it hidden, the program waits: no
// processor time to speak of (a busy loop takes a second of it each
// second), no paint event, and no drawing outside painting.
TEST_F(ProgramProcess, AtRestItDoesNoWorkInAnyState) {
  const Outcome out = RunProgram(
      {}, {"PELMORAN_DRIVE=idle:1000;open:" + Waveform() +
           ";idle:1000;float;idle:1000;cmd:ID_VIEW_SHAPE_PANEL;idle:1000;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(out.err.find("paintEngine"), std::string::npos) << out.err;
  const std::regex line(R"(drive: idle (\d+) ms cpu ([0-9.]+) s paints (\d+))");
  const char* states[] = {"no window", "a waveform window", "the panel floating",
                          "the panel hidden"};
  int n = 0;
  for (std::sregex_iterator it(out.err.begin(), out.err.end(), line), end; it != end; ++it, ++n) {
    ASSERT_LT(n, 4) << out.err;
    EXPECT_LT(std::stod((*it)[2]), 0.1) << states[n];
    EXPECT_EQ((*it)[3].str(), "0") << states[n];
  }
  EXPECT_EQ(n, 4) << out.err;
}

// The language chosen is there at the next start: beside the program in a
// build folder, which the program may write, and in the user's configuration
// folder for an installed program, whose files stay as they were.
TEST_F(ProgramProcess, TheLanguageChosenIsThereAtTheNextStart) {
  const std::string chinese = "文件|编辑|视图|绘图|运算|属性|通信|窗口|语言|帮助";
  const std::string english =
      "File|Edit|View|Draw|Math|Properties|Communication|Window|Language|Help";
  struct Row {
    const char* name;
    Layout layout;
    fs::path profile;  // where the choice is written
  };
  const std::vector<Row> rows = {
      {"build folder", BuildFolder(), layouts.path() / "build/app/Languages/Multilanuage.INI"},
      {"installed", Installed(), home.path() / ".config/pelmoran/Multilanuage.INI"},
  };
  const fs::path shippedProfile = rows[1].layout.shipped / "Languages/Multilanuage.INI";
  const std::string shipped = ReadAll(shippedProfile.string());
  for (const Row& row : rows) {
    const Outcome first =
        RunAt(row.layout.program, {},
              {"PELMORAN_DRIVE=menus;cmd:ID_LANGUAGE_ENGLISH_OLD;menus;cmd:ID_FILE_EXIT"});
    ExpectCleanExit(first);
    EXPECT_EQ(Reports(first, "menus"), (std::vector<std::string>{chinese, english})) << row.name;
    EXPECT_EQ(ReadAll(row.profile.string()), "[Config]\nLanguage=English\n") << row.name;
    const Outcome second = RunAt(row.layout.program, {}, {"PELMORAN_DRIVE=menus;cmd:ID_FILE_EXIT"});
    ExpectCleanExit(second);
    EXPECT_EQ(Reports(second, "menus"), (std::vector<std::string>{english})) << row.name;
  }
  EXPECT_EQ(ReadAll(shippedProfile.string()), shipped);
  EXPECT_FALSE(fs::exists(home.path() / ".config/pelmoran/Languages"));
}

// A language choice that cannot be kept (a file where the configuration
// folder should be) is said, in the language chosen, and that language is
// shown all the same.
TEST_F(ProgramProcess, ALanguageChoiceThatCannotBeKeptStillSwitches) {
  const Layout installed = Installed();
  const fs::path blocked = files / "config";
  std::ofstream(blocked) << "a file";
  const Outcome out = RunAt(installed.program, {},
                            {"XDG_CONFIG_HOME=" + blocked.string(),
                             "PELMORAN_DRIVE=cmd:ID_LANGUAGE_ENGLISH;boxtext;box:确定|OK;menus;"
                             "cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  const std::string profile = (blocked / "pelmoran/Multilanuage.INI").string();
  // Said in the language chosen alone.
  EXPECT_EQ(Reports(out, "boxtext"),
            (std::vector<std::string>{"Your choice of language could not be kept for the next "
                                      "start: " +
                                      profile + " cannot be written."}));
  EXPECT_EQ(Reports(out, "menus"),
            (std::vector<std::string>{
                "File|Edit|View|Draw|Math|Properties|Communication|Window|Language|Help"}));
}

// A stand-in xdg-open in `bin` running `script` (the lines after
// "#!/bin/sh").
void PutOpener(const fs::path& bin, const std::string& script) {
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << script;
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
}

// Help's box, in English, where an opener ran and found no program to show
// the page.
std::string NoBrowserBox(const Layout& layout) {
  return "The help page " + layout.shipped.string() +
         "/Help_EN.html cannot be shown: no program to show it was found here. Install a web "
         "browser, or open the page in a browser yourself.";
}

// Help where no program opens its page (no xdg-open on PATH) says so in a
// box naming the page, in the program's language; where one does, nothing
// is said (the script's box step finds none).
TEST_F(ProgramProcess, HelpWithNoOpenerSaysSoInABox) {
  const Layout build = BuildFolder();
  const fs::path noOpener = files / "bin-without";
  const fs::path opener = files / "bin-with";
  fs::create_directories(noOpener);
  PutOpener(opener, "exit 0\n");
  const std::string page = build.shipped.string() + "/Help_";
  const Outcome without =
      RunAt(build.program, {},
            {"PATH=" + noOpener.string(),
             "PELMORAN_DRIVE=cmd:ID_HELP_CONTENTS;boxtext;box:确定|OK;cmd:ID_LANGUAGE_ENGLISH;"
             "cmd:ID_HELP_CONTENTS;boxtext;box:OK;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(without);
  EXPECT_EQ(Reports(without, "boxtext"),
            (std::vector<std::string>{
                "无法显示帮助页面 " + page +
                    "CN.html：此处没有能打开它的程序。请安装 xdg-open（xdg-utils "
                    "软件包）和网页浏览器，或自行在浏览器中打开该页面。",
                "The help page " + page +
                    "EN.html cannot be shown: no program here opens it. Install xdg-open (package "
                    "xdg-utils) and a web browser, or open the page in a browser yourself."}));
  const Outcome with =
      RunAt(build.program, {},
            {"PATH=" + opener.string(), "PELMORAN_DRIVE=cmd:ID_HELP_CONTENTS;boxtext"});
  EXPECT_EQ(with.status, 3) << with.err;
  EXPECT_EQ(LastLine(with.err),
            "drive: step 2 \"boxtext\" failed: there is no message box in front\n");
}

// Help where xdg-open starts and fails at once (no browser to run: it says
// "no method available" and ends with status 3) says so in a box once it
// has ended, which tells to install a browser, not the opener that ran;
// where it succeeds, nothing is said (here the first Help's opener succeeds
// and has ended before the second's fails: a box of its own would stand in
// front of the exit).
TEST_F(ProgramProcess, HelpWhoseOpenerFindsNoBrowserSaysToInstallOne) {
  const Layout build = BuildFolder();
  const fs::path bin = files / "bin";
  const std::string opened = files / "opened";
  PutOpener(bin, "if [ -e '" + opened + "' ]; then\n" +
                     "  echo \"xdg-open: no method available for opening '$1'\" >&2\n" +
                     "  exit 3\n" + "fi\n" + ": > '" + opened + "'\n");
  const Outcome out =
      RunAt(build.program, {},
            {"PATH=" + bin.string(),
             "PELMORAN_DRIVE=cmd:ID_LANGUAGE_ENGLISH;cmd:ID_HELP_CONTENTS;cmd:ID_HELP_CONTENTS;"
             "awaitbox:30000;boxtext;box:OK;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "boxtext"), std::vector<std::string>{NoBrowserBox(build)});
}

// Help whose opener still runs when its first seconds have passed has found
// a program (xdg-open waits for the browser it started): when it fails
// later (the browser killed or crashed after it showed the page), no box
// comes. The window is cut to nothing for the first Help, whose opener then
// waits for the second's, started with the window long again: that one lets
// the first end with status 3, then fails at once itself, and its box is the
// only one (the first's would stand in front of the exit).
TEST_F(ProgramProcess, HelpWhoseOpenerFailsAfterItsFirstSecondsSaysNothingOfIt) {
  const Layout build = BuildFolder();
  const fs::path bin = files / "bin";
  const std::string first = files / "first", meeting = files / "meeting";
  ASSERT_EQ(mkfifo(meeting.c_str(), 0600), 0) << std::strerror(errno);
  PutOpener(bin, "if [ ! -e '" + first + "' ]; then\n" + "  : > '" + first + "'\n" +
                     "  read line < '" + meeting + "'\n" + "  exit 3\n" + "fi\n" + "echo go > '" +
                     meeting + "'\n" +
                     "echo \"xdg-open: no method available for opening '$1'\" >&2\n" + "exit 3\n");
  const Outcome out = RunAt(
      build.program, {},
      {"PATH=" + bin.string(),
       "PELMORAN_DRIVE=cmd:ID_LANGUAGE_ENGLISH;openerwindow:0;cmd:ID_HELP_CONTENTS;"
       "openerwindow:60000;cmd:ID_HELP_CONTENTS;awaitbox:30000;boxtext;box:OK;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "boxtext"), std::vector<std::string>{NoBrowserBox(build)});
}

// The processes still running `program` (a fork of it carries its
// executable), zombies not counted.
std::vector<pid_t> ProcessesRunning(const fs::path& program) {
  std::vector<pid_t> running;
  const fs::path wanted = fs::canonical(program);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (fs::read_symlink(entry.path() / "exe", error) == wanted && !error)
      running.push_back(std::stoi(name));
  }
  return running;
}

// Help whose opener runs on (xdg-open with a browser in the foreground)
// holds nothing up: the program goes on with its next steps and ends while
// the opener still runs. What watches the opener, adopted by init (here by
// the test, standing in for it), ends with the program, with status 0; the
// opener runs on with no process of the program left. (The opener's window
// is longer than the run here: the program's end alone ends the watch.)
TEST_F(ProgramProcess, HelpWhoseOpenerRunsOnLeavesNoProcessOfTheProgram) {
  const Layout build = BuildFolder();
  const opener_test::StandingInForInit adopting;
  ASSERT_TRUE(adopting.Made());
  opener_test::HeldOpener opener;  // first on the PATH the program inherits
  const Outcome out =
      RunAt(build.program, {},
            {"PELMORAN_DRIVE=openerwindow:60000;cmd:ID_HELP_CONTENTS;title;cmd:ID_FILE_EXIT"});
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "title").size(), 1u);
  const opener_test::Telling told = opener.Told();  // it started, and runs still
  ASSERT_TRUE(opener_test::ToldOfItsWatcher(told));
  EXPECT_EQ(told.folder, fs::canonical(build.shipped).string());
  ASSERT_TRUE(opener_test::EndsWithin(told.parent));
  int status = 0;
  ASSERT_EQ(waitpid(told.parent, &status, 0), told.parent);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by " << strsignal(WTERMSIG(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ProcessesRunning(build.program), std::vector<pid_t>{});
  EXPECT_FALSE(opener_test::EndsWithin(told.self, 0));  // the opener runs on
  opener.Release();
  ASSERT_TRUE(opener_test::EndsWithin(told.self));
  ASSERT_EQ(waitpid(told.self, &status, 0), told.self);  // adopted here too
}

// A started program whose standard output and error go into one pipe.
struct Piped {
  pid_t pid = -1;
  int output = -1;  // the pipe's reading end
};

// Also gives the program each descriptor of `given` under the number
// beside it, without close-on-exec, as a shell's `7>file` gives one (in
// turn: a descriptor given must be none of the numbers before it).
Piped StartPiped(const fs::path& program, const std::vector<std::string>& environment,
                 const std::vector<std::pair<int, int>>& given = {}) {
  Piped started;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return started;
  std::vector<std::string> env = EnvironmentWith(environment);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  for (const auto& [descriptor, number] : given)
    posix_spawn_file_actions_adddup2(&actions, descriptor, number);
  if (posix_spawn(&started.pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
    started.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  started.output = ends[0];
  return started;
}

// Reads `from` into `text` until its last writer has closed it; false when
// `limitMs` passed first.
bool ReadToItsEnd(int from, std::string& text, int limitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        limit - std::chrono::steady_clock::now());
    if (left.count() < 0 || !opener_test::ReadableWithin(from, int(left.count()))) return false;
    char chunk[4096];
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got > 0) text.append(chunk, std::size_t(got));
  }
}

// How a piped program ended: whether its output closed within the tests'
// patience (it is killed if not), what it wrote, and its wait status (-1
// when it could not be waited for).
struct PipedEnd {
  bool closed = false;
  std::string output;
  int status = -1;
};

PipedEnd AwaitEnd(const Piped& run) {
  PipedEnd end;
  end.closed = ReadToItsEnd(run.output, end.output, opener_test::kPatienceMs);
  close(run.output);
  if (!end.closed) kill(run.pid, SIGKILL);
  if (waitpid(run.pid, &end.status, 0) != run.pid) end.status = -1;
  return end;
}

// A process's state as /proc tells it ('T' stopped, 'Z' ended), or 0.
char StateOf(pid_t pid) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(") ");
  return name == std::string::npos ? 0 : stat[name + 2];
}

// The program's output (a pipe here, as a terminal's or a log's) closes
// when the program ends, though the opener it started for Help runs on and
// the watcher has not yet seen the end (here it is stopped before the end
// and let go after): neither holds any of the program's files.
TEST_F(ProgramProcess, ItsOutputClosesWhenItEndsThoughItsOpenerRunsOn) {
  const Layout build = BuildFolder();
  const opener_test::StandingInForInit adopting;
  ASSERT_TRUE(adopting.Made());
  opener_test::HeldOpener opener;
  const Piped run = StartPiped(
      build.program,
      {"HOME=" + home.path().string(),
       "PELMORAN_DRIVE=openerwindow:60000;cmd:ID_HELP_CONTENTS;title;title;cmd:ID_FILE_EXIT"});
  ASSERT_GT(run.pid, 0);
  const opener_test::Telling told = opener.Told();
  // Never this process: stopped, the test would wait for itself.
  ASSERT_TRUE(opener_test::ToldOfItsWatcher(told, run.pid));
  ASSERT_EQ(opener_test::ParentOf(told.self), told.parent) << "the watcher waits no more";
  // Stopped once it waits, when it has let go of what it will let go of.
  EXPECT_FALSE(opener_test::FilesOfWaitingWatcher(told.parent).empty());
  ASSERT_EQ(kill(told.parent, SIGSTOP), 0);
  const PipedEnd end = AwaitEnd(run);
  ASSERT_NE(end.status, -1);
  EXPECT_TRUE(end.closed) << "the program's output stays open after it ended";
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.output;
  EXPECT_EQ(Reports(Outcome{0, end.output, ""}, "title").size(), 2u) << end.output;
  int status = 0;
  EXPECT_EQ(StateOf(told.parent), 'T');  // the watcher was there all along
  EXPECT_FALSE(opener_test::EndsWithin(told.self, 0));
  kill(told.parent, SIGCONT);
  ASSERT_TRUE(opener_test::EndsWithin(told.parent));
  ASSERT_EQ(waitpid(told.parent, &status, 0), told.parent);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  opener.Release();
  ASSERT_TRUE(opener_test::EndsWithin(told.self));
  ASSERT_EQ(waitpid(told.self, &status, 0), told.self);
}

// Help's opener, and the browser it starts, may run for hours: it holds
// none of the program's files, not even those the program inherited
// without close-on-exec (a shell's `7>file`, a pipe its launcher waits on
// to close), only its standard files, on /dev/null; its watcher only
// /dev/null, the report's end and its watch of the opener. The report
// comes all the same: the opener ending with status 3 within its window is
// told in a box.
TEST_F(ProgramProcess, HelpsOpenerHoldsNoneOfTheProgramsFiles) {
  const Layout build = BuildFolder();
  const opener_test::StandingInForInit adopting;
  ASSERT_TRUE(adopting.Made());
  opener_test::HeldOpener opener(3);
  const std::string plainFile = files / "plain";
  // Above the numbers given: each is given as it is.
  const auto aside = [](int descriptor) {
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, 300);
    close(descriptor);
    return moved;
  };
  const int plain = aside(open(plainFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  int launcher[2];
  ASSERT_GE(plain, 0);
  ASSERT_EQ(pipe2(launcher, O_CLOEXEC), 0);
  launcher[1] = aside(launcher[1]);
  const Piped run =
      StartPiped(build.program,
                 {"HOME=" + home.path().string(),
                  "PELMORAN_DRIVE=cmd:ID_LANGUAGE_ENGLISH;openerwindow:60000;"
                  "cmd:ID_HELP_CONTENTS;awaitbox:60000;boxtext;box:OK;cmd:ID_FILE_EXIT"},
                 {{plain, 7}, {launcher[1], 251}});
  close(plain);
  close(launcher[0]);
  close(launcher[1]);
  ASSERT_GT(run.pid, 0);
  const opener_test::Telling told = opener.Told();
  ASSERT_TRUE(opener_test::ToldOfItsWatcher(told, run.pid));
  std::map<int, std::string> given = opener_test::FilesHeldBy(run.pid);
  EXPECT_EQ(given[7], fs::canonical(plainFile).string());
  EXPECT_EQ(given[251], "pipe:");
  EXPECT_EQ(opener.InheritedFiles(told.self),
            (std::map<int, std::string>{{0, "/dev/null"}, {1, "/dev/null"}, {2, "/dev/null"}}));
  EXPECT_EQ(
      opener_test::FilesOfWaitingWatcher(told.parent),
      (std::multiset<std::string>{"/dev/null", "/dev/null", "/dev/null", "anon_inode:", "pipe:"}));
  opener.Release();
  const PipedEnd end = AwaitEnd(run);
  ASSERT_NE(end.status, -1);
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.output;
  EXPECT_EQ(Reports(Outcome{0, end.output, ""}, "boxtext"),
            std::vector<std::string>{NoBrowserBox(build)})
      << end.output;
  int status = 0;
  ASSERT_TRUE(opener_test::EndsWithin(told.parent));
  ASSERT_EQ(waitpid(told.parent, &status, 0), told.parent);
}

// The shipped program answers its command line without a display: help and
// version on stdout with status 0, an unknown option in one line on stderr
// with status 2, and "--" ends the options (after it "--help" is a file,
// and only then does the program ask for its display).
TEST_F(ProgramProcess, TheCommandLineIsAnsweredWithoutADisplay) {
  const std::string usage = app::UsageText();
  const std::string misuse = "' (pelmoran --help lists the options)\n";
  const std::string noDisplay =
      "Pelmoran needs a display: start it on a desktop (an X display in DISPLAY), or set\n"
      "QT_QPA_PLATFORM=offscreen to run it without one.\n";
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
  };
  const std::vector<Row> rows = {
      {{"--help"}, 0, usage, ""},
      {{"wave.csv", "-h"}, 0, usage, ""},
      {{"--version"}, 0, "Pelmoran " PELMORAN_VERSION "\n", ""},
      {{"--frobnicate", "--help"}, 2, "", "pelmoran: unknown option '--frobnicate" + misuse},
      {{"-x.csv"}, 2, "", "pelmoran: unknown option '-x.csv" + misuse},
      {{"--", "--help"}, 2, "", noDisplay},
      {{}, 2, "", noDisplay},
  };
  EXPECT_EQ(usage.rfind("Usage: pelmoran [OPTION]... [FILE]...\n", 0), 0u);
  for (const Row& row : rows) {
    const Outcome out =
        RunAt(ShippedProgram(), row.arguments, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"});
    const std::string name = row.arguments.empty() ? "(none)" : row.arguments[0];
    EXPECT_EQ(out.status, row.status) << name;
    EXPECT_EQ(out.out, row.out) << name;
    EXPECT_EQ(out.err, row.err) << name;
  }
}

// An X display that no server serves here: the first number from 55 on
// whose socket no process holds (in the file system or the abstract space).
std::string UnservedDisplay() {
  const std::string sockets = ReadAll("/proc/net/unix");
  for (int n = 55;; ++n) {
    const std::string number = std::to_string(n);
    std::string socket = "/tmp/.X11-unix/X";
    socket.append(number).push_back('\n');
    if (sockets.find(socket) == std::string::npos) return std::string(":").append(number);
  }
}

// A display named that cannot be reached, of either kind, ends the start
// with status 2 and the program's own words naming each one given, before
// Qt opens one (which aborted, status 134, with its own; with WAYLAND_DISPLAY
// set it was not asked at all).
TEST_F(ProgramProcess, ADisplayThatCannotBeReachedEndsWithStatusTwoNamingIt) {
  const std::string display = UnservedDisplay();
  const fs::path runtime = files.path();
  StaleSocket(runtime / "wayland-stale");
  const std::string howElse =
      "Start it on a desktop, or set QT_QPA_PLATFORM=offscreen to run it without one.\n";
  struct Row {
    const char* name;
    std::vector<std::string> environment;
    std::string err;
  };
  const std::vector<Row> rows = {
      {"X",
       {"WAYLAND_DISPLAY", "DISPLAY=" + display},
       "Pelmoran cannot reach the display \"" + display +
           "\" named in DISPLAY: no X server answers there,\n"
           "or it refuses the connection. Start it on a desktop, or set "
           "QT_QPA_PLATFORM=offscreen\nto run it without one.\n"},
      {"Wayland",
       {"DISPLAY", "WAYLAND_DISPLAY=wayland-9"},
       "Pelmoran cannot reach the Wayland display \"wayland-9\" named in WAYLAND_DISPLAY:\n"
       "no compositor answers at " +
           (runtime / "wayland-9").string() + ".\n" + howElse},
      {"both",
       {"DISPLAY=" + display, "WAYLAND_DISPLAY=wayland-stale"},
       "Pelmoran cannot reach the display \"" + display +
           "\" named in DISPLAY, where no X server answers\n"
           "or it refuses the connection, nor the Wayland display \"wayland-stale\" named in "
           "WAYLAND_DISPLAY:\nno compositor answers at " +
           (runtime / "wayland-stale").string() + ".\n" + howElse},
      {"both, no runtime folder",
       {"DISPLAY=" + display, "WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR"},
       "Pelmoran cannot reach the display \"" + display +
           "\" named in DISPLAY, where no X server answers\n"
           "or it refuses the connection, nor the Wayland display \"wayland-9\" named in "
           "WAYLAND_DISPLAY:\nXDG_RUNTIME_DIR, where its socket would be, is not set.\n" +
           howElse},
  };
  for (const Row& row : rows) {
    std::vector<std::string> environment = {"QT_QPA_PLATFORM",
                                            "XDG_RUNTIME_DIR=" + runtime.string()};
    environment.insert(environment.end(), row.environment.begin(), row.environment.end());
    const Outcome out = RunAt(ShippedProgram(), {Waveform()}, environment);
    EXPECT_EQ(out.status, 2) << row.name;
    EXPECT_EQ(out.out, "") << row.name;
    EXPECT_EQ(out.err, row.err) << row.name;
  }
}

// Help and version that cannot be written (a full disk) are a failure,
// said on stderr, not an answer given.
TEST_F(ProgramProcess, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const char* option : {"--help", "-h", "--version"}) {
    const Outcome out =
        RunProgramAt(ShippedProgram(), {option}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
                     {}, std::chrono::seconds(60), "/dev/full");
    EXPECT_EQ(out.status, 1) << option;
    EXPECT_EQ(out.err, "pelmoran: cannot write to standard output: No space left on device\n")
        << option;
  }
}

// After "--" a file whose name begins with '-' opens in a window of its own.
TEST_F(ProgramProcess, AFileNamedLikeAnOptionOpensAfterTheOptionsEnd) {
  std::filesystem::copy_file(Waveform(), files / "-x.csv");
  const Outcome out = RunAt(DrivenProgram(), {"--", "-x.csv"},
                            {"PELMORAN_DRIVE=title;cmd:ID_FILE_EXIT"}, files.path());
  ExpectCleanExit(out);
  EXPECT_EQ(Reports(out, "title"), (std::vector<std::string>{"Pelmoran - -x"})) << out.err;
}

// An equation added to the library is in the equation dialog's list at the
// next start: kept beside a build folder's program, in the user's data
// folder for an installed one.
TEST_F(ProgramProcess, AnEquationAddedIsInTheListAtTheNextStart) {
  struct Row {
    const char* name;
    Layout layout;
    fs::path history;
  };
  const std::vector<Row> rows = {
      {"build folder", BuildFolder(), layouts.path() / "build/app/Equations/Equations.txt"},
      {"installed", Installed(), home.path() / ".local/share/pelmoran/Equations/Equations.txt"},
  };
  const std::string fixed =
      "Please Select one Equation|sin(x)|sin(x+(pi/2))|cos(x)|log(x)|sin(0.5*pi*x)*cos(x)";
  for (const Row& row : rows) {
    ExpectCleanExit(RunAt(row.layout.program, {Waveform()},
                          {"PELMORAN_DRIVE=cmd:ID_DRAW_EQUATION;type:IDC_EQUATION:sin(x/100);"
                           "click:IDC_ADD_TO_LIBRARY;click:IDC_CANCEL_BUTTON;"
                           "cmd:ID_FILE_EXIT"}));
    EXPECT_EQ(ReadAll(row.history.string()), "sin(x/100)\r\n") << row.name;
    const Outcome next =
        RunAt(row.layout.program, {Waveform()},
              {"PELMORAN_DRIVE=cmd:ID_DRAW_EQUATION;items:IDC_LIBRARY;click:IDC_CANCEL_BUTTON;"
               "cmd:ID_FILE_EXIT"});
    ExpectCleanExit(next);
    EXPECT_EQ(Reports(next, "items"),
              (std::vector<std::string>{"IDC_LIBRARY " + fixed + "|sin(x/100)"}))
        << row.name;
  }
  EXPECT_FALSE(fs::exists(rows[1].layout.shipped / "Equations"));
}

}  // namespace
