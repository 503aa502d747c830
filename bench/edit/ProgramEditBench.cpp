// Each edit command as the user meets it: the program opens a BIN file of
// 20,971,520 samples (File > Open), shows its cursors (60 % of the samples
// selected), and the command goes through the main frame's command dispatch
// by its menu id; the clock stops at the first paint of the waveform's graph
// (for a dialog's preview, of the dialog's lower graph). Dialogs are answered
// by the scripted-dialog seam the tests use; their clock starts at the click
// that runs the command (OK, a window chosen, the filter button). Offscreen.
//
// Each command runs in processes of its own: its first call there, then
// later calls, each followed by an untimed step back (Undo, or Redo for
// Undo) to where it started. The floor (EditFloors.h) takes turns with it
// for the later calls; its first call runs in a process of its own, which
// reads the same file in pieces as the program's reader does and takes the
// same preparing steps through the store's edit operations, so that it
// meets memory as fresh as ours' first call does. The two sides' processes
// alternate, and the best of three processes counts. Then one process runs
// the whole sequence once and prints its resident memory per sample.
// Prints "program-edit/<command>/20971520[/first] ratio 3"; the names given
// on the command line run those commands alone.
#include "app/WaveWindows.h"
#include "bench/BenchCommon.h"
#include "bench/app/LongBin.h"
#include "bench/app/PaintWatch.h"
#include "bench/edit/EditFloors.h"
#include "containers/SgAllocate.h"
#include "platform/afx/tests/TempFolder.h"
#include "platform/window/WindowApi.h"
#include "platform/window/tests/UiTestKit.h"
#include "shell/app/PelmoranApp.h"
#include "shell/base/ResourceIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/tableview/TableView.h"
#include "shell/tests/ShellTestKit.h"
#include "waveform/DisplayMath.h"
#include "waveform/EditOps.h"
#include "waveform/WaveCollections.h"

#include <QApplication>
#include <QWidget>

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kSamples = 20971520;
constexpr int kProcesses = 3;  // fresh processes a command, for its first call
constexpr int kLater = 5;      // later calls in each
constexpr double kGoal = 3.0;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The samples between a waveform's cursors.
edit_bench::Span SpanOf(const CWaveData& wave) {
  const long long a = waveform::SampleIndexAt(wave, wave.cursor1),
                  b = waveform::SampleIndexAt(wave, wave.cursor2);
  return {static_cast<unsigned int>(std::min(a, b)), static_cast<unsigned int>(std::max(a, b))};
}

// The program with one waveform window open on the long file.
class Session {
 public:
  explicit Session(const std::string& path) {
    CPelmoranApp& program = app_.emplace(WaveDocumentClass(), WaveViewClass());
    if (!program.InitInstance()) return;
    frame_ = program.MainFrame();
    frame_->MoveWindow(0, 0, 1920, 1080);
    QApplication::processEvents();
    common_.ExpectPath(CommonDialogRequest::Kind::OpenFile, path);
    Send(ID_FILE_OPEN_WAVE);
    if (CMDIChildWnd* child = frame_->MDIGetActive())
      if (CView* view = child->GetActiveView()) graph_ = WidgetOf(::GetDlgItem(view->m_hWnd, 1023));
    Send(ID_VIEW_CURSOR_LINES);
    ok_ = graph_ && g_WaveArray.GetSize() == 1 && g_WaveArray[0].cursorson &&
          g_WaveArray[0].thedata.GetSize() == kSamples;
  }
  ~Session() {
    if (frame_) {
      g_WaveArray[0].saved = true;
      frame_->SendMessage(WM_CLOSE);
      QApplication::processEvents();
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Ok() const { return ok_; }
  WaveEntry& Entry() { return g_WaveStore.GetEntry(0); }
  edit_bench::Span Selection() { return SpanOf(Entry().record); }

  // A command, untimed; the events it leaves are run.
  void Send(UINT id) {
    frame_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    ui_test::Pump();
  }
  // Commands in turn, to the first paint of the waveform's graph.
  double Timed(const std::vector<UINT>& ids) {
    PaintWatch watch;
    const auto start = Clock::now();
    for (UINT id : ids) frame_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    return watch.WaitForPaintWithin(graph_) ? Since(start) : std::nan("");
  }
  // A dialog's command: prepare sets it up untimed, then the clock starts and
  // act presses what runs the command, until the waveform's graph paints.
  double TimedDialog(UINT id, std::function<void(HWND)> prepare, std::function<void(HWND)> act) {
    std::optional<PaintWatch> watch;
    Clock::time_point start;
    dialogs_.Expect([&](HWND d) {
      prepare(d);
      ui_test::Pump();
      watch.emplace();
      start = Clock::now();
      act(d);
    });
    Send(id);
    return watch && watch->WaitForPaintWithin(graph_) ? Since(start) : std::nan("");
  }
  // A dialog's preview: act runs it, until the dialog's graph `shows`
  // paints; then the dialog is cancelled.
  double TimedPreview(UINT id, std::function<void(HWND)> prepare, std::function<void(HWND)> act,
                      int shows, int cancel) {
    double seconds = std::nan("");
    dialogs_.Expect([&](HWND d) {
      prepare(d);
      ui_test::Pump();
      PaintWatch watch;
      const auto start = Clock::now();
      act(d);
      if (watch.WaitForPaintWithin(WidgetOf(::GetDlgItem(d, shows)))) seconds = Since(start);
      ui_test::ClickCenter(::GetDlgItem(d, cancel));
    });
    Send(id);
    return seconds;
  }

 private:
  std::optional<CPelmoranApp> app_;
  CMainFrame* frame_ = nullptr;
  QWidget* graph_ = nullptr;
  bool ok_ = false;
  ScriptedCommonDialogs common_;
  ScriptedDialogs dialogs_;
};

void Choose(HWND dialog, int id, int index) {
  HWND combo = ::GetDlgItem(dialog, id);
  ::SendMessage(combo, CB_SETCURSEL, index, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
void Press(HWND dialog, int id) { ui_test::ClickCenter(::GetDlgItem(dialog, id)); }
void Nothing(HWND) {}

// A command: where it starts (prepare, once: Cut, Delete and Undo only), the
// timed call, the untimed step back to the start.
struct Command {
  const char* name;
  std::vector<UINT> prepare;  // menu commands, untimed
  std::function<double(Session&)> run;
  std::function<void(Session&)> back;
};

auto Sends(std::initializer_list<UINT> ids) {
  std::vector<UINT> list(ids);
  return [list](Session& s) {
    for (UINT id : list) s.Send(id);
  };
}
auto Runs(std::initializer_list<UINT> ids) {
  std::vector<UINT> list(ids);
  return [list](Session& s) { return s.Timed(list); };
}

// The math dialog's constant, added between the cursors.
void ConstantBetweenCursors(HWND d) {
  Press(d, 1106);
  ::SetWindowText(::GetDlgItem(d, 1053), "0.5");
}
void Hanning(HWND d) { Choose(d, 1118, 2); }

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"cut", {}, Runs({ID_EDIT_CUT}), Sends({ID_EDIT_UNDO})},
      {"copy-paste", {ID_EDIT_DELETE}, Runs({ID_EDIT_COPY, ID_EDIT_PASTE}), Sends({ID_EDIT_UNDO})},
      {"delete", {}, Runs({ID_EDIT_DELETE}), Sends({ID_EDIT_UNDO})},
      {"flip-horizontal", {}, Runs({ID_EDIT_FLIP_HORIZONTAL}), Sends({ID_EDIT_UNDO})},
      {"flip-vertical", {}, Runs({ID_EDIT_FLIP_VERTICAL}), Sends({ID_EDIT_UNDO})},
      {"undo", {ID_EDIT_CUT}, Runs({ID_EDIT_UNDO}), Sends({ID_EDIT_REDO})},
      {"redo", {ID_EDIT_CUT, ID_EDIT_UNDO}, Runs({ID_EDIT_REDO}), Sends({ID_EDIT_UNDO})},
      {"smoothing", {}, Runs({ID_MATH_SMOOTH}), Sends({ID_EDIT_UNDO})},
      {"math-constant",
       {},
       [](Session& s) {
         return s.TimedDialog(ID_MATH_CONSTANT, ConstantBetweenCursors,
                              [](HWND d) { Press(d, 1222); });
       },
       Sends({ID_EDIT_UNDO})},
      {"filter-ok",
       {},
       [](Session& s) {
         return s.TimedDialog(ID_MATH_FILTER, Nothing, [](HWND d) { Press(d, 1215); });
       },
       Sends({ID_EDIT_UNDO})},
      {"filter-preview",
       {},
       [](Session& s) {
         return s.TimedPreview(
             ID_MATH_FILTER, Nothing, [](HWND d) { Press(d, 1213); }, 1121, 1214);
       },
       Sends({})},
      {"window-ok",
       {},
       [](Session& s) {
         return s.TimedDialog(ID_MATH_WINDOW, Hanning, [](HWND d) { Press(d, 1226); });
       },
       Sends({ID_EDIT_UNDO})},
      {"window-preview",
       {},
       [](Session& s) { return s.TimedPreview(ID_MATH_WINDOW, Nothing, Hanning, 1116, 1072); },
       Sends({})},
      {"select-all-delete",
       {},
       Runs({ID_EDIT_SELECT_ALL, ID_EDIT_DELETE}),
       Sends({ID_EDIT_UNDO, ID_VIEW_CURSOR_LINES, ID_VIEW_CURSOR_LINES})},
      {"table-ok",
       {},
       [](Session& s) {
         return s.TimedDialog(ID_PROPERTIES_VALUES, Nothing,
                              [](HWND d) { Press(d, CTable_view::IDC_OK); });
       },
       Sends({ID_EDIT_UNDO})},
  };
  return commands;
}

const Command* Find(const std::string& name) {
  for (const Command& c : Commands())
    if (name == c.name) return &c;
  return nullptr;
}

// The waveform as the program holds it after the open and the cursor line,
// without the program: the floor's first call runs in a process of its own,
// whose memory is as fresh as ours' is at its first call.
std::unique_ptr<WaveEntry> OpenedWithoutTheProgram(const std::string& path) {
  // Read and converted in pieces into the samples, as the program's reader
  // does: no array of the file's length is freed before the command.
  std::ifstream file(path, std::ios::binary);
  CWaveData wave;
  wave.thedata.SetSize(kSamples, TRUE);
  float* samples = wave.thedata.GetData();
  std::vector<std::int16_t> codes(65536);
  for (std::size_t at = 0; at < kSamples; at += codes.size()) {
    const std::size_t count = std::min(codes.size(), kSamples - at);
    file.read(reinterpret_cast<char*>(codes.data()), static_cast<std::streamsize>(2 * count));
    if (!file) return nullptr;
    for (std::size_t i = 0; i < count; ++i) samples[at + i] = codes[i] * (3.0f / 32768.0f);
  }
  wave.pointcount = wave.samplecount = static_cast<int>(kSamples);
  waveform::DisplayDecimation(wave);
  wave.cursorson = true;
  wave.cursor1 = wave.displaylen * 0.2;
  wave.cursor2 = wave.displaylen * 0.8;
  return std::make_unique<WaveEntry>(std::move(wave));
}

// The same steps the command's preparation takes through the menu.
void PrepareWithoutTheProgram(WaveEntry& entry, const std::vector<UINT>& ids) {
  const waveform::EditCursors cursors{entry.record.cursor1, entry.record.cursor2};
  for (UINT id : ids) {
    if (id == ID_EDIT_CUT) waveform::CutOrDelete(entry, cursors, waveform::CutKind::Cut);
    if (id == ID_EDIT_DELETE) waveform::CutOrDelete(entry, cursors, waveform::CutKind::Delete);
    if (id == ID_EDIT_UNDO) waveform::Undo(entry);
  }
}

// The floor's first call, in a process of its own, then its later ones
// there: prints "first seconds" and "later seconds" (the best).
int MeasureFloorFirst(const std::string& path, const Command& command) {
  std::unique_ptr<WaveEntry> entry = OpenedWithoutTheProgram(path);
  if (!entry) return 1;
  PrepareWithoutTheProgram(*entry, command.prepare);
  edit_bench::Floor floor = edit_bench::FloorOf(command.name);
  if (!floor.run) return 1;
  floor.prepare(*entry, SpanOf(entry->record));
  const double first = bench::Seconds(floor.run);
  double later = 1e300;
  for (int round = 0; round < kLater; ++round) {
    floor.release();
    later = std::min(later, bench::Seconds(floor.run));
  }
  std::printf("first %.6f\nlater %.6f\n", first, later);
  return 0;
}

// One process of one command: prints "first ours floor" and "later ours
// floor" (seconds, the later ones the best).
int MeasureCommand(const std::string& path, const Command& command) {
  Session session(path);
  if (!session.Ok()) return 1;
  for (UINT id : command.prepare) session.Send(id);
  edit_bench::Floor floor = edit_bench::FloorOf(command.name);
  if (!floor.run) return 1;
  const double firstOurs = command.run(session);
  command.back(session);
  double ours = 1e300, base = 1e300;
  floor.prepare(session.Entry(), session.Selection());
  for (int round = 0; round < kLater; ++round) {
    ours = std::min(ours, command.run(session));
    command.back(session);
    floor.prepare(session.Entry(), session.Selection());
    base = std::min(base, bench::Seconds(floor.run));
    floor.release();
  }
  std::printf("first %.6f\nlater %.6f %.6f\n", firstOurs, ours, base);
  return 0;
}

// Every command once, in the table's order, each with its preparation and
// its step back, as the measuring processes run them; then the resident
// memory.
int MeasureSequence(const std::string& path) {
  const bench::Resident before = bench::ResidentBytes();
  {
    Session session(path);
    if (!session.Ok()) return 1;
    for (const Command& command : Commands()) {
      for (UINT id : command.prepare) session.Send(id);
      command.run(session);
      command.back(session);
      // The next command starts from the opened samples again.
      const auto edits = std::count_if(command.prepare.begin(), command.prepare.end(), [](UINT id) {
        return id == ID_EDIT_CUT || id == ID_EDIT_DELETE;
      });
      const auto undone = std::count(command.prepare.begin(), command.prepare.end(), ID_EDIT_UNDO);
      for (auto i = undone; i < edits; ++i) session.Send(ID_EDIT_UNDO);
    }
    const bench::Resident after = bench::ResidentBytes();
    std::printf("resident %.0f %.0f %.0f\nkept %.0f\n", before.now, after.now, after.peak,
                static_cast<double>(SG::KeptSampleBytes()));
  }
  return 0;
}

struct Times {
  double ours = 1e300, floor = 1e300;
};

// Runs this program with args; the lines it printed, by their first word.
bool RunChild(const std::string& self, const std::string& args,
              std::map<std::string, std::vector<double>>& lines) {
  std::fflush(nullptr);
  FILE* child = popen(("QT_QPA_PLATFORM=offscreen '" + self + "' " + args).c_str(), "r");
  if (!child) return false;
  char word[32];
  double a = 0, b = 0, c = 0;
  char line[256];
  while (std::fgets(line, sizeof line, child)) {
    const int got = std::sscanf(line, "%31s %lf %lf %lf", word, &a, &b, &c);
    if (got >= 2) lines[word] = {a, got >= 3 ? b : 0.0, got == 4 ? c : 0.0};
  }
  return pclose(child) == 0;
}

int Main(int argc, char** argv) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  const TempFolder folder;
  const std::string path = folder / "long20971520.bin";
  WriteLongBin(path, kSamples);
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) only.emplace_back(argv[i]);
  for (const Command& command : Commands()) {
    if (!only.empty() && std::find(only.begin(), only.end(), command.name) == only.end()) continue;
    Times first, later;
    // The two sides' processes alternate, each going first in turn: the
    // first large allocation of a moment also pays for the system gathering
    // free huge pages, which a process just after it finds ready.
    for (int p = 0; p < kProcesses; ++p) {
      std::map<std::string, std::vector<double>> ourLines, floorLines;
      const std::string args = std::string(" '") + path + "' " + command.name;
      bool ok = true;
      for (int side = 0; side < 2; ++side) {
        bench::WarmFreeMemory();
        ok = ok && ((side + p) % 2 == 0 ? RunChild(self, "--measure" + args, ourLines)
                                        : RunChild(self, "--floor" + args, floorLines));
      }
      if (!ok || !ourLines.count("first") || !ourLines.count("later") ||
          !floorLines.count("first") || !floorLines.count("later")) {
        bench::Detail("program-edit %s: a measuring process failed", command.name);
        return 1;
      }
      first.ours = std::min(first.ours, ourLines["first"][0]);
      first.floor = std::min(first.floor, floorLines["first"][0]);
      later.ours = std::min(later.ours, ourLines["later"][0]);
      // The floor's later calls count both beside ours and alone.
      later.floor = std::min({later.floor, ourLines["later"][1], floorLines["later"][0]});
    }
    const std::string line =
        std::string("program-edit/") + command.name + "/" + std::to_string(kSamples);
    bench::Detail("%s: first call ours %.1f ms, floor %.1f ms; later ours %.1f ms, floor %.1f ms",
                  line.c_str(), first.ours * 1e3, first.floor * 1e3, later.ours * 1e3,
                  later.floor * 1e3);
    bench::Report(line + "/first", first.ours / first.floor, kGoal);
    bench::Report(line, later.ours / later.floor, kGoal);
  }
  if (!only.empty()) return 0;
  std::map<std::string, std::vector<double>> lines;
  if (!RunChild(self, std::string("--sequence '") + path + "'", lines) || !lines.count("resident"))
    return 1;
  const std::vector<double>& r = lines["resident"];
  bench::Detail(
      "program-edit sequence: resident %.1f MiB at the start, %.1f MiB after (%.1f MiB of it "
      "released blocks kept for reuse), peak %.1f MiB",
      r[0] / 1048576, r[1] / 1048576, lines["kept"][0] / 1048576, r[2] / 1048576);
  std::printf("program-edit-sequence-held-bytes-per-sample %.2f report\n", r[1] / kSamples);
  std::printf("program-edit-sequence-peak-bytes-per-sample %.2f report\n", r[2] / kSamples);
  return 0;
}

// A process that measures: the Qt application, the program's services.
template <class Body>
int InProgram(int argc, char** argv, Body body) {
  QApplication qt(argc, argv);
  services::FakeServices fake;
  shell_test::LoadShippedResources();
  shell_test::ShippedProgramFolder folder("English");
  return body();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--measure") == 0) {
    const Command* command = Find(argv[3]);
    if (!command) return 1;
    return InProgram(argc, argv, [&] { return MeasureCommand(argv[2], *command); });
  }
  if (argc > 3 && std::strcmp(argv[1], "--floor") == 0) {
    const Command* command = Find(argv[3]);
    return command ? MeasureFloorFirst(argv[2], *command) : 1;
  }
  if (argc > 2 && std::strcmp(argv[1], "--sequence") == 0)
    return InProgram(argc, argv, [&] { return MeasureSequence(argv[2]); });
  return Main(argc, argv);
}
