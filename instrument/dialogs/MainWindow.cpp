/*
 * Reaches the program's MDI main frame to bring a waveform window with a given title to the top,
 * or to open a new document window and have its view replot.
 */
#include "instrument/dialogs/MainWindow.h"

#include "platform/window/Frame.h"
#include "platform/window/View.h"
#include "platform/window/WinApp.h"
#include "shell/base/PrivateMessages.h"

namespace {

// The cast yields null when the main window is not an MDI frame; both functions then do nothing.
CMDIFrameWnd* MainFrame() { return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); }

}  // namespace

namespace dialogs {

void ActivateWaveWindow(const CString& name) {
  CMDIFrameWnd* main = MainFrame();
  if (!main || !main->m_hWndMDIClient) return;
  // Walks the MDI client's child windows; the first one with an exactly equal title wins.
  for (HWND child = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (CWnd::FromHandle(child)->GetWindowTextString() == name) {
      main->MDIActivate(CWnd::FromHandle(child));
      return;
    }
  }
}

void OpenWaveWindowAndReplot() {
  if (CWinApp* app = AfxGetApp()) app->OnFileNew();
  CMDIFrameWnd* main = MainFrame();
  if (!main) return;
  if (CMDIChildWnd* child = main->MDIGetActive())
    if (CView* view = child->GetActiveView()) view->SendMessage(WM_WAVE_REPLOT, 0, 0);
}

}  // namespace dialogs
