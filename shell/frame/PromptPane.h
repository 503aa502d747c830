#pragma once
// The width of the status bar's first pane: the pane shows the prompt of the
// menu item or toolbar button under the mouse (the idle text otherwise) and
// must hold the longest of them whole, in the font the bar draws with.

#include "platform/window/WindowSide.h"

#include "platform/window/ControlBar.h"

namespace frame {

// The widest of the prompts of every command in `menu` (its drop-downs
// included) and on `toolbar`, and of the idle text, as `bar` draws it, with
// the pane's borders and the text's insets.
int PromptPaneWidth(CStatusBar& bar, HMENU menu, const CToolBar& toolbar);

}  // namespace frame
