/*
 * Gives the windowless defaults: boxes printed to standard error and answered as closed, common
 * dialogs cancelled, pauses and ticks from the standard steady clock, documents handed to a
 * detached opener.
 */
#include "platform/services/BasicServices.h"

#include "platform/afx/Exception.h"
#include "platform/services/DocumentOpener.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace services {

int BasicServices::MessageBox(HWND, const MessageBoxCall& call) {
  std::fprintf(stderr, "%s\n", call.text.c_str());
  // An MB_YESNO box thus answers IDCANCEL, an MB_OK one IDOK.
  return ClosedBoxAnswer(call.type);
}

void BasicServices::CommonDialog(HWND, CommonDialogRequest& request) { request.accepted = false; }

void BasicServices::Sleep(DWORD milliseconds) {
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ULONGLONG BasicServices::TickCount() {
  using namespace std::chrono;
  return static_cast<ULONGLONG>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool BasicServices::OpenDocument(const std::string& path, const std::string& folder,
                                 std::function<void()>) {
  // The report is dropped here, closing its reading end, so the watcher exits at once and the
  // opener runs on unwatched.
  return StartOpener(path, folder, kOpenerWindow).has_value();
}

void BasicServices::ReportException(std::exception_ptr error) {
  std::string text = "An unexpected error occurred.";
  try {
    std::rethrow_exception(error);
  } catch (CUserException* e) {
    e->Delete();
    return;
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
    return;
  } catch (const std::exception& e) {
    // An empty what() keeps the general text.
    if (*e.what()) text = e.what();
  } catch (...) {
  }
  MessageBox(nullptr, MessageBoxCall{text, "", MB_OK | MB_ICONEXCLAMATION});
}

}  // namespace services
