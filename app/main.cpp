// Pelmoran: a waveform editor for arbitrary-waveform generators and
// oscilloscopes. Answers its command line (shell/app/CommandLine.h) without
// a display; then starts the application on the desktop's display, or
// without one says what it needs.
#include "app/Drive.h"
#include "app/WaveWindows.h"
#include "platform/win/AnswerOutput.h"
#include "platform/win/NumericLocale.h"
#include "shell/app/CommandLine.h"
#include "shell/app/PelmoranApp.h"

#include <QApplication>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

CPelmoranApp theApp(WaveDocumentClass(), WaveViewClass());

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Whether the X display named answers a connection. Qt's own attempt at one
// that does not ends the process with an abort and words of its own, after
// the program could say anything.
bool XDisplayAnswers(const char* name) {
  xcb_connection_t* connection = xcb_connect(name, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}
}  // namespace

int main(int argc, char** argv) {
  const app::CommandLine line = app::ParseCommandLine({argv + 1, argv + argc});
  switch (line.action) {
    case app::CommandLine::Action::Help:
      std::fputs(app::UsageText(), stdout);
      return AnswerWritten(stdout, "pelmoran") ? 0 : 1;
    case app::CommandLine::Action::Version:
      std::fputs(app::VersionText().c_str(), stdout);
      return AnswerWritten(stdout, "pelmoran") ? 0 : 1;
    case app::CommandLine::Action::Misuse:
      std::fputs(app::MisuseText(line).c_str(), stderr);
      return app::kMisuseStatus;
    case app::CommandLine::Action::Run: break;
  }
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
    std::fputs(
        "Pelmoran needs a display: start it on a desktop (an X display in DISPLAY), or set\n"
        "QT_QPA_PLATFORM=offscreen to run it without one.\n",
        stderr);
    return 2;
  }
  // Qt takes the X display when no platform is named and no Wayland one
  // is there to choose instead.
  if (!Set("QT_QPA_PLATFORM") && !Set("WAYLAND_DISPLAY") && Set("DISPLAY") &&
      !XDisplayAnswers(std::getenv("DISPLAY"))) {
    std::fprintf(stderr,
                 "Pelmoran cannot reach the display \"%s\" named in DISPLAY: no X server answers "
                 "there,\nor it refuses the connection. Start it on a desktop, or set "
                 "QT_QPA_PLATFORM=offscreen\nto run it without one.\n",
                 std::getenv("DISPLAY"));
    return 2;
  }
  // Qt sees no argument: the command line is read above, and a file named
  // after "--" must not be taken for one of Qt's own options.
  int qtArgc = 1;
  QApplication qt(qtArgc, argv);
  PinNumericLocale();  // numbers in files and on the wire always use a point
  // No one can see or answer a box on the offscreen platform: there it
  // would only hold a failed start open.
  if (!theApp.LoadResources(QGuiApplication::platformName() != "offscreen")) return 1;
  theApp.SetCommandLine(line.files);
  // A start that fails ends as the framework ends it: quietly, through
  // ExitInstance, which releases what start-up made while Qt is still up.
  if (!theApp.InitInstance()) return theApp.ExitInstance();
  StartDrive(theApp);
  // The install check must know when a start is over (the main window up,
  // the program waiting for its user) without a driver, which the shipped
  // program does not carry: asked by PELMORAN_SAY_READY, one line on stderr.
  if (Set("PELMORAN_SAY_READY"))
    QMetaObject::invokeMethod(
        &qt, [] { std::fputs("pelmoran: ready\n", stderr); }, Qt::QueuedConnection);
  return theApp.Run();
}
