#include "shell/frame/Help.h"

#include "platform/win/ProgramFiles.h"
#include "platform/win/ShellExecute.h"
#include "shell/base/Translator.h"

namespace frame {

CString HelpFileFor(const CString& language) {
  return language == "Chinese" ? "Help_CN.html" : "Help_EN.html";
}

void OpenHelpFile(HWND owner) {
  const CString folder = ShippedFolder().c_str();
  const CString page = folder + HelpFileFor(g_Translator.ConfiguredLanguage());
  ShellExecute(owner, "open", page, nullptr, folder, SW_SHOWNOACTIVATE);
}

}  // namespace frame
