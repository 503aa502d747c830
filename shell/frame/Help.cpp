/*
 * Looks up the help page for the configured language in the shipped program folder and asks the
 * shell to open it, without activating the opener. If the shell fails at once, or the watched
 * opener fails later, a warning box names the page and says why.
 */
#include "shell/frame/Help.h"

#include "platform/services/Texts.h"
#include "platform/win/ProgramFiles.h"
#include "platform/win/ShellExecute.h"
#include "platform/window/DataExchange.h"
#include "shell/base/Translator.h"
#include "waveform/MessageIds.h"

namespace frame {

CString HelpFileFor(const CString& language) {
  return language == "Chinese" ? "Help_CN.html" : "Help_EN.html";
}

namespace {

// Without a word the command would seem to do nothing at all.
void SayHelpCannotBeShown(int messageId, const CString& page) {
  AfxMessageBox(services::FilledText(messageId, CString(), page), MB_OK | MB_ICONWARNING);
}

}  // namespace

void OpenHelpFile(HWND owner) {
  const CString folder = ShippedFolder().c_str();
  const CString page = folder + HelpFileFor(g_Translator.ConfiguredLanguage());
  const INT_PTR opened =
      ShellExecuteWatched(owner, "open", page, nullptr, folder, SW_SHOWNOACTIVATE,
                          [page] { SayHelpCannotBeShown(kMsgHelpNoBrowser, page); });
  // Results above 32 mean the shell started an opener. SE_ERR_FNF selects the missing-page text,
  // and every other failure selects the no-opener text.
  if (opened > 32) return;
  SayHelpCannotBeShown(opened == SE_ERR_FNF ? kMsgHelpMissing : kMsgHelpNoOpener, page);
}

}  // namespace frame
