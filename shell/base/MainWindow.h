#pragma once
// The one way the dialogs, bars and child windows tell the program's main
// window something: a private message, sent and waited for.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

namespace shell {

// Sends a message to the main window and returns its answer; 0, and nothing
// sent, when there is no main window or it has no window yet.
LRESULT SendToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace shell
