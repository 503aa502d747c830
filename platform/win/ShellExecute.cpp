/*
 * Only "open", or a null operation, on a file that exists is handed to the current services'
 * OpenDocument. A null directory becomes an empty string.
 */
#include "platform/win/ShellExecute.h"

#include "platform/services/Services.h"

#include <cstring>
#include <filesystem>
#include <utility>

namespace {
// This is above 32, the range that means an opener was started.
constexpr INT_PTR kStarted = 42;
}  // namespace

INT_PTR ShellExecuteWatched(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR directory, int,
                            std::function<void()> failed) {
  if (!file || (operation && std::strcmp(operation, "open") != 0)) return SE_ERR_NOASSOC;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return SE_ERR_FNF;
  return services::Current().OpenDocument(file, directory ? directory : "", std::move(failed))
             ? kStarted
             : SE_ERR_NOASSOC;
}

INT_PTR ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                     int show) {
  return ShellExecuteWatched(owner, operation, file, parameters, directory, show, {});
}
