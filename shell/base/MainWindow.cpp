/*
 * Forwards a message synchronously to the application's main window, and sends nothing when there
 * is none.
 */
#include "shell/base/MainWindow.h"

#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

namespace shell {

LRESULT SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  return main && main->m_hWnd ? main->SendMessage(message, wParam, lParam) : 0;
}

}  // namespace shell
