// The program opening a BIN file to the first paint of its waveform: File >
// Open (the file dialog answered with the path), the reader, the record, the
// waveform window and its graph, until the window's graph has painted (the
// events run as the program's loop runs them; on a real X display the paint
// reaches the server). Files of 1,048,576, 5,242,880 and 20,971,520 samples,
// offscreen and on an X display (Xvfb), each in a process of its own. The
// anchor reads the same file with numpy.fromfile, scales it and takes its
// minimum and maximum. Ours and the anchor alternate, the best of several
// runs counts, the files stay in the page cache. Prints per size and
// platform "path ratio goal", how the cost per sample of the longest file
// compares with that of the 5,242,880-sample one (1 when linear), and what
// an empty Qt sub-window alone takes against the shortest file's anchor.
#include "app/WaveWindows.h"
#include "bench/BenchCommon.h"
#include "bench/app/EmptySubWindow.h"
#include "bench/app/LongBin.h"
#include "bench/app/PaintWatch.h"
#include "containers/SgAllocate.h"
#include "platform/window/WindowApi.h"
#include "platform/window/tests/UiTestKit.h"
#include "shell/app/PelmoranApp.h"
#include "shell/base/ResourceIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/tests/ShellTestKit.h"
#include "waveform/WaveCollections.h"

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSizes[] = {1048576, 5242880, 20971520};
// Enough rounds that a passing slow spell of the machine (a shared host's
// neighbours) leaves the minimum of both sides alone.
constexpr int kRounds = 31;
constexpr double kGoal = 1.5;

// File > Open to the first paint inside the new waveform window, the events
// run as the program's loop runs them; the window is closed again afterwards
// (outside the time). NaN when nothing was painted.
double OpenToFirstPaint(CMainFrame& frame, const std::string& path) {
  ScriptedCommonDialogs dialogs;
  dialogs.ExpectPath(CommonDialogRequest::Kind::OpenFile, path);
  bool painted = false;
  const double seconds = bench::Seconds([&] {
    PaintWatch watch;
    frame.SendMessage(WM_COMMAND, ID_FILE_OPEN_WAVE, 0);
    CMDIChildWnd* child = frame.MDIGetActive();
    if (!child) return;
    painted = watch.WaitForPaintInside(WidgetOf(child->m_hWnd));
  });
  for (int i = 0; i < g_WaveArray.GetSize(); ++i) g_WaveArray[i].saved = true;
  if (CMDIChildWnd* child = frame.MDIGetActive()) child->SendMessage(WM_CLOSE);
  QApplication::processEvents();
  // The closed window's widgets go when the program's loop next runs; without
  // it every round would leave a hidden window and its samples behind.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The anchor's C library gives freed blocks of more than 32 MiB back to
  // the system; the program would keep the closed window's (up to 160 MiB),
  // so those go back too, and both sides open the next file alike.
  SG::ReleaseKeptSampleMemory(std::size_t(32) << 20);
  return painted ? seconds : std::nan("");
}

// One platform, in this process: prints "samples ours anchor" per size,
// then "empty seconds" for a bare toolkit window (EmptySubWindow.h).
int Measure(int argc, char** argv) {
  QApplication qt(argc, argv);
  services::FakeServices fake;
  shell_test::LoadShippedResources();
  shell_test::ShippedProgramFolder folder("English");

  CPelmoranApp app{WaveDocumentClass(), WaveViewClass()};
  if (!app.InitInstance()) return 1;
  CMainFrame& frame = *app.MainFrame();
  frame.MoveWindow(0, 0, 1920, 1080);
  QApplication::processEvents();

  bench::PythonAnchor numpy(PELMORAN_BENCH_DIR "/app_anchor.py");
  for (const std::size_t samples : kSizes) {
    const std::string path = (folder.Path() / ("long" + std::to_string(samples) + ".bin")).string();
    WriteLongBin(path, samples);
    double ours = 1e300, anchor = 1e300;
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, OpenToFirstPaint(frame, path));
      anchor = std::min(anchor, numpy.Run(path));
    }
    std::printf("%zu %.6f %.6f\n", samples, ours, anchor);
    std::fflush(stdout);
  }
  std::printf("empty %.6f\n", EmptySubWindowToFirstPaint(kRounds));
  app.m_pMainWnd->SendMessage(WM_CLOSE);
  QApplication::processEvents();
  return 0;
}

// Runs this program with `--measure` on a platform; false when it failed.
bool MeasureOn(const std::string& platform, const std::string& command) {
  std::fflush(nullptr);
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  std::map<std::size_t, std::pair<double, double>> times;
  std::size_t samples = 0;
  double ours = 0, anchor = 0, empty = 0;
  while (std::fscanf(child, "%zu %lf %lf", &samples, &ours, &anchor) == 3)
    times[samples] = {ours, anchor};
  const bool emptyRead = std::fscanf(child, " empty %lf", &empty) == 1;
  if (pclose(child) != 0 || times.size() != std::size(kSizes) || !emptyRead) return false;
  for (const auto& [n, t] : times) {
    bench::Detail("open-to-first-paint %s %zu samples: ours %.1f ms, anchor %.1f ms",
                  platform.c_str(), n, t.first * 1e3, t.second * 1e3);
    bench::Report("open-to-first-paint/" + platform + "/" + std::to_string(n), t.first / t.second,
                  kGoal);
  }
  // The toolkit's own floor against the shortest file's anchor: what the
  // goal leaves above it is all any program on this toolkit has for reading,
  // converting and drawing that file's samples.
  const double shortestAnchor = times[kSizes[0]].second;
  bench::Detail("open-to-first-paint %s: an empty Qt sub-window alone %.2f ms", platform.c_str(),
                empty * 1e3);
  bench::ReportInformation("open-to-first-paint/" + platform + "/empty-qt-sub-window-over-" +
                               std::to_string(kSizes[0]) + "-anchor",
                           empty / shortestAnchor);
  const auto& mid = times[kSizes[1]];
  const auto& longest = times[kSizes[2]];
  const double growth = (longest.first / mid.first) / (double(kSizes[2]) / double(kSizes[1]));
  bench::ReportInformation("open-to-first-paint/" + platform + "/cost-per-sample-20M-over-5M",
                           growth);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) return Measure(argc, argv);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  const std::string me = std::string("'") + self + "' --measure";
  if (!MeasureOn("offscreen", "QT_QPA_PLATFORM=offscreen " + me)) return 1;
  if (std::system("command -v xvfb-run > /dev/null") != 0) {
    bench::Detail("open-to-first-paint: xvfb-run not found, the X display is skipped");
    return 0;
  }
  if (!MeasureOn("xvfb", "QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1920x1080x24' " + me))
    return 1;
  return 0;
}
