// Pelmoran: a waveform editor for arbitrary-waveform generators and
// oscilloscopes. Answers its command line (shell/app/CommandLine.h) without
// a display; then starts the application on the desktop's display, or
// without one says what it needs.
#include "app/Drive.h"
#include "app/WaveWindows.h"
#include "platform/win/NumericLocale.h"
#include "platform/window/Resources.h"
#include "shell/app/CommandLine.h"
#include "shell/app/PelmoranApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

CPelmoranApp theApp(WaveDocumentClass(), WaveViewClass());

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
}  // namespace

int main(int argc, char** argv) {
  const app::CommandLine line = app::ParseCommandLine({argv + 1, argv + argc});
  switch (line.action) {
    case app::CommandLine::Action::Help: std::fputs(app::UsageText(), stdout); return 0;
    case app::CommandLine::Action::Version:
      std::fputs(app::VersionText().c_str(), stdout);
      return 0;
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
  // Qt sees no argument: the command line is read above, and a file named
  // after "--" must not be taken for one of Qt's own options.
  int qtArgc = 1;
  QApplication qt(qtArgc, argv);
  PinNumericLocale();  // numbers in files and on the wire always use a point
  std::string error;
  if (!resources::LoadDefault(&error)) {
    std::fprintf(stderr, "Pelmoran cannot read its resources: %s\n", error.c_str());
    return 1;
  }
  theApp.SetCommandLine(line.files);
  // A start that fails ends as the framework ends it: quietly, through
  // ExitInstance, which releases what start-up made while Qt is still up.
  if (!theApp.InitInstance()) return theApp.ExitInstance();
  StartDrive(theApp);
  return theApp.Run();
}
