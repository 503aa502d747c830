#pragma once
// This file is not part of the window layer's interface: the dialog of the
// Window menu's "More Windows..." item, which lists every document window
// of a multiple-document frame (the menu names nine at most).

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

#include <string>
#include <vector>

namespace window_detail {
// The list's control id in the dialog.
inline constexpr int kSelectWindowList = 100;
// Runs the dialog over `owner` with the windows' titles, `active` selected;
// the index of the window chosen with OK, or -1 (cancelled, none chosen).
int SelectWindow(HWND owner, const std::vector<std::string>& titles, int active);
}  // namespace window_detail
