#pragma once
// The end of the desktop session, as the main window hears of it. The
// session manager's request to commit the data (before a logout) arrives as
// WM_QUERYENDSESSION with ENDSESSION_LOGOFF, and ENDSESSION_CRITICAL
// besides where the manager lets no one ask the user anything. Answering
// FALSE keeps the session where the user was asked (the logout is
// cancelled) and tells the manager that the data is not saved where not.
// The manager's order to end arrives as WM_ENDSESSION with TRUE; the
// message loop ends after it whatever the window did.
//
// Signals are no part of this: SIGTERM and SIGHUP end the program at once,
// as their default action does.

#include "platform/window/WindowSide.h"

#include "platform/win/WinTypes.h"

#include <QMetaObject>
#include <QObject>

namespace window_detail {

// Sends the query to the main window; its answer, TRUE without one.
BOOL QueryEndSession(bool mayAsk);

// Sends the end to the main window, then ends the message loop.
void EndSession();

// While it lives, the session manager's requests reach the main window as
// above. The application's message loop holds one.
class SessionEndWatch : public QObject {
 public:
  SessionEndWatch();
  ~SessionEndWatch() override;
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  QMetaObject::Connection commit_;
};

}  // namespace window_detail
