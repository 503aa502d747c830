#pragma once
// The services of a program with windows: real message boxes, common
// dialogs and modal loops over Qt, and from BasicServices the real clock,
// the exception report and no texts. Constructing the CWinApp installs one
// unless other services were installed first (a test's fake); a program
// derives from it to put its translator behind Text() and hands it to
// CWinApp::SetWindowServices. Each real dialog
// lives beside its platform call: MessageBox.cpp, CommonDialogs.cpp,
// Dialogs.cpp; the watch of a document's opener in OpenerWatch.cpp.

#include "platform/window/WindowSide.h"

#include "platform/services/BasicServices.h"
#include "platform/services/DocumentOpener.h"
#include "platform/window/WinUser.h"

#include <chrono>

class WindowServices : public services::BasicServices {
 public:
  // A box without caption is titled with the application's name.
  int MessageBox(HWND owner, const MessageBoxCall& call) override;
  void CommonDialog(HWND owner, CommonDialogRequest& request) override;
  // Waits in an event loop until the dialog ends.
  void RunModal(HWND dialog) override;
  // With xdg-open, whose report the event loop watches: `failed` runs from
  // it when the opener fails after it started, within its window
  // (OpenerWatch.cpp).
  bool OpenDocument(const std::string& path, const std::string& folder,
                    std::function<void()> failed) override;
  // How long the openers started from now on must run to count as having
  // found a program (services::kOpenerWindow); tests shorten or lengthen it.
  void SetOpenerWindow(std::chrono::milliseconds window) { openerWindow_ = window; }
  std::chrono::milliseconds OpenerWindow() const { return openerWindow_; }

 private:
  std::chrono::milliseconds openerWindow_ = services::kOpenerWindow;
};
