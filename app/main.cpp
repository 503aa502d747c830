// Pelmoran: a waveform editor for arbitrary-waveform generators and
// oscilloscopes. Answers its command line (shell/app/CommandLine.h) without
// a display; then starts the application on the desktop's display, or
// without one says what it needs.
#include "app/Drive.h"
#include "app/WaveWindows.h"
#include "platform/win/AnswerOutput.h"
#include "platform/win/NumericLocale.h"
#include "shell/app/CommandLine.h"
#include "shell/app/DisplayChoice.h"
#include "shell/app/PelmoranApp.h"

#include <QApplication>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

CPelmoranApp theApp(WaveDocumentClass(), WaveViewClass());

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Whether the X display named answers a connection (shell/app/DisplayChoice.h).
bool XDisplayAnswers(const std::string& name) {
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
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
  const app::DisplayChoice display = app::ChooseDisplay(
      app::DisplayEnvironmentNow(),
      {XDisplayAnswers, app::WaylandDisplayAnswers, app::WaylandPluginInstalled});
  if (!display.refusal.empty()) {
    std::fputs(display.refusal.c_str(), stderr);
    return 2;
  }
  // Qt sees no argument of the command line, which is read above: a file
  // named after "--" must not be taken for one of Qt's own options. The
  // platform is named to Qt alone, not in the environment its children see.
  std::string platformOption = "-platform", platform = display.platform;
  std::vector<char*> qtArguments = {argv[0]};
  if (!platform.empty())
    qtArguments.insert(qtArguments.end(), {platformOption.data(), platform.data()});
  qtArguments.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size()) - 1;
  QApplication qt(qtArgc, qtArguments.data());
  PinNumericLocale();  // numbers in files and on the wire always use a point
  // No one can see or answer a box on the offscreen platform, but a script
  // can: elsewhere it would only hold a failed start open.
  StartDrive(theApp);
  const bool inBox = QGuiApplication::platformName() != "offscreen" || DriveAnswersBoxes();
  if (!theApp.LoadResources(inBox)) return 1;
  theApp.SetCommandLine(line.files);
  // The framework ends a start without its main window quietly, through
  // ExitInstance (which releases what start-up made while Qt is still up),
  // with status 0: here it says so, and the start has failed.
  if (!theApp.InitInstance()) {
    theApp.SayNoMainWindow(inBox);
    theApp.ExitInstance();
    return 1;
  }
  DriveStartIsOver();
  // The install check must know when a start is over (the main window up,
  // the program waiting for its user) without a driver, which the shipped
  // program does not carry: asked by PELMORAN_SAY_READY, one line on stderr.
  if (Set("PELMORAN_SAY_READY"))
    QMetaObject::invokeMethod(
        &qt, [] { std::fputs("pelmoran: ready\n", stderr); }, Qt::QueuedConnection);
  return theApp.Run();
}
