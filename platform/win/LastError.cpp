/*
 * Keeps a last-error code for each thread; every thread starts at zero.
 */
#include "platform/win/LastError.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }
