#pragma once
// The help command: the help pages of the language chosen in the language
// profile, opened with the desktop's browser from the program folder.
// "Chinese" opens Help_CN.html; "English" and any other language
// Help_EN.html. A page that is missing, or that no program here opens (no
// xdg-open, or one that starts and fails: xdg-open without a browser), is
// said in a box naming the page; the latter when the opener has ended,
// since the command never waits for it.

#include "platform/afx/String.h"
#include "platform/window/WinUser.h"

namespace frame {

// The page's file name for a language name.
CString HelpFileFor(const CString& language);
void OpenHelpFile(HWND owner);

}  // namespace frame
