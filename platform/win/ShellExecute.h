#pragma once
// The shell's open action: a document opened with the desktop's application
// for it, through the services in place (platform/services/Services.h), so
// tests see what would have been opened.

#include "platform/win/WinTypes.h"

#include <functional>

struct HWND__;
using HWND = HWND__*;

inline constexpr INT_PTR SE_ERR_FNF = 2;       // the file does not exist
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;  // no opener could be started

// Values above 32 mean the document's application was started; SE_ERR_FNF
// when the file does not exist; SE_ERR_NOASSOC when no opener could be
// started. Only the "open" operation is known; parameters and the show mode
// are accepted for the callers' sake.
INT_PTR ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                     int show);

// ShellExecute, and `failed` called later on the user-interface thread when
// the opener, once started, fails all the same within its first seconds
// (xdg-open finding no program for the document ends with a non-zero
// status). The shell has no such call: on Windows the association is known
// before anything starts.
INT_PTR ShellExecuteWatched(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                            LPCSTR directory, int show, std::function<void()> failed);
