#include "platform/window/SessionEnd.h"

#include "platform/window/DispatchGuard.h"
#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace window_detail {

namespace {
HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
}

// The user may be asked only once the manager grants it (waiting for the
// grant runs the event loop). A refusal asked of the user cancels the
// logout; one given without asking tells the manager the data is not saved
// (where the manager allows questions about errors only, Qt asks for one
// and cancels the logout: the program and its data stay as they are).
// Nothing is released after an answer: the manager hears that the
// interaction is over as the commit ends.
void CommitData(QSessionManager& manager) {
  const bool mayAsk = manager.allowsInteraction();
  if (!QueryEndSession(mayAsk)) manager.cancel();
}
}  // namespace

BOOL QueryEndSession(bool mayAsk) {
  const HWND main = MainWindow();
  if (!main) return TRUE;
  LPARAM how = ENDSESSION_LOGOFF;
  if (!mayAsk) how |= ENDSESSION_CRITICAL;
  return ::SendMessage(main, WM_QUERYENDSESSION, 0, how) ? TRUE : FALSE;
}

void EndSession() {
  if (const HWND main = MainWindow()) ::SendMessage(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  PostQuitMessage(0);
}

SessionEndWatch::SessionEndWatch() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  commit_ = QObject::connect(app, &QGuiApplication::commitDataRequest, this,
                             [](QSessionManager& manager) {
                               DispatchGuard::RunGuarded([&manager] { CommitData(manager); });
                             });
  app->installEventFilter(this);
}

SessionEndWatch::~SessionEndWatch() {
  QObject::disconnect(commit_);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// Qt hands the manager's order to end (XSMP's Die) to the application as a
// Quit. The program never asks Qt to quit (its loop ends through
// PostQuitMessage once the main window is gone), and Qt's own Quit after
// the last window closed cannot come while the main window stands: such a
// Quit comes from the manager. Qt would answer it by closing every
// window, and the main window's close asks about each changed waveform
// again, after the user answered or could not be asked: the end comes to
// the main window instead, from the loop rather than from inside the
// manager's callback.
bool SessionEndWatch::eventFilter(QObject* object, QEvent* event) {
  if (event->type() != QEvent::Quit || object != QCoreApplication::instance() || !MainWindow())
    return false;
  QMetaObject::invokeMethod(
      this, [] { DispatchGuard::RunGuarded(EndSession); }, Qt::QueuedConnection);
  return true;
}

}  // namespace window_detail
