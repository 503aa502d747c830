#pragma once
// The waveform window the user works in: the main window's active
// multiple-document child, and its caption, by which every dialog finds the
// waveform's record (waveform/WaveStore.h FindWaveIndex). Also the box
// with a text by id every shell window shows.

#include "platform/afx/String.h"
#include "platform/window/WinUser.h"

class CMDIChildWnd;

namespace shell {

// The main window's active child frame; null when no waveform window is
// open or the main window is no multiple-document frame.
CMDIChildWnd* ActiveChildFrame();
// Its caption as it stands; empty without one.
CString ActiveChildTitle();

// Shows the text of an id (services::FilledText, "##" replaced by `fill`) in
// an OK box owned by `owner`.
void ShowShellMessage(int id, HWND owner = nullptr, const CString& fill = CString());

}  // namespace shell
