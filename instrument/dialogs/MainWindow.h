#pragma once
// What the instrument dialogs ask of the program's main window (an MDI
// frame) beyond a private message (shell/base/MainWindow.h): a waveform's
// window brought to the top, and a window opened for a new waveform.

#include "platform/window/WindowSide.h"

#include "platform/afx/String.h"
#include "platform/window/WinUser.h"

namespace dialogs {

// Activates the waveform window whose title is `name`, when there is one.
void ActivateWaveWindow(const CString& name);

// Opens a window for the newest waveform through the document manager, then
// has the new active view replot it (WM_WAVE_REPLOT).
void OpenWaveWindowAndReplot();

}  // namespace dialogs
