#pragma once
// The help command: the help pages of the language chosen in the language
// profile, opened with the desktop's browser from the program folder.
// "Chinese" opens Help_CN.html; "English" and any other language
// Help_EN.html. What keeps the page from being shown is said in a box
// naming the page: a page that is missing; no opener (no xdg-open), whose
// box says to install one; or an opener that starts and ends with a failure
// within its first seconds (xdg-open that finds no browser), said once it
// has ended, since the command never waits for it, and whose box says to
// install a browser. An opener that runs on has found a program: what ends
// it later (a browser that is closed or crashes) is said by no box.

#include "platform/afx/String.h"
#include "platform/window/WinUser.h"

namespace frame {

// The page's file name for a language name.
CString HelpFileFor(const CString& language);
void OpenHelpFile(HWND owner);

}  // namespace frame
