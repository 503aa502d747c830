/*
 * Finds the main window's active child frame and its caption, and shows a text by id in an OK box;
 * a main window that is no multiple-document frame, or has no window yet, yields no child.
 */
#include "shell/base/ActiveChild.h"

#include "platform/services/Texts.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WinApp.h"

namespace shell {

CMDIChildWnd* ActiveChildFrame() {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  return frame && frame->m_hWnd ? frame->MDIGetActive() : nullptr;
}

CString ActiveChildTitle() {
  CMDIChildWnd* child = ActiveChildFrame();
  return child ? child->GetWindowTextString() : CString();
}

void ShowShellMessage(int id, HWND owner, const CString& fill) {
  MessageBox(owner, services::FilledText(id, fill), nullptr, MB_OK);
}

}  // namespace shell
