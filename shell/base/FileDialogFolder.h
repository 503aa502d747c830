#pragma once
// The folder File > Open and Save As start in: where the active waveform's
// file is, else where the user last chose a file in either dialog. The last
// folder is kept in the user's profile beside the language choice, so the
// next start offers it too.

#include "platform/afx/String.h"

namespace shell {

// The folder of `activeFile` (the active waveform's file, empty for none)
// when it is one, else the folder kept by KeepFileDialogFolder when it is
// still there; empty (the working folder) when neither is.
CString FileDialogFolder(const CString& activeFile);
// Keeps the folder of a file chosen in a file dialog for the dialogs after
// it, in this run and the next. A folder the profile cannot hold (a line
// break in its name) or a profile that cannot be written keeps nothing:
// the dialogs then start where they would have.
void KeepFileDialogFolder(const CString& chosenPath);

}  // namespace shell
