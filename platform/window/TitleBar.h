#pragma once
// This file is not part of the window layer's interface: the desktop's
// title bar and border of a top-level dialog, as the platform draws them
// from the window's style. A caption (WS_CAPTION) gets a title, the system
// menu (WS_SYSMENU) a close box, and only WS_MINIMIZEBOX and WS_MAXIMIZEBOX
// give the boxes of those names; without WS_THICKFRAME the window has a
// fixed size (no sizing border, no grip strip along its bottom), which the
// program may still change. Message boxes and the common dialogs take a
// dialog frame of the same kind.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

#include <QWidget>

namespace window_detail {
// The Qt flags of a top-level window of this style: Qt::Dialog with only
// the title-bar hints the style asks for.
Qt::WindowFlags TitleBarFlags(DWORD style);
// Gives a top-level widget the title bar and border of `style`.
void ApplyTitleBar(QWidget* top, DWORD style);
// The platform's dialog frame: a caption, a close box, a fixed size.
inline constexpr DWORD kDialogFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// A fixed-size window about to be given `size` by the program: its fixed
// size becomes that one (a no-op for every other widget).
void FitFixedSize(QWidget* outer, const QSize& size);
}  // namespace window_detail
