// The resources read at start-up, and the word a start that fails there
// leaves: the language files are apart from the resources, so the box can
// still speak the program's language.
#include "shell/app/PelmoranApp.h"

#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "shell/app/AppServices.h"
#include "shell/base/Translator.h"
#include "waveform/MessageIds.h"

#include <cstdio>
#include <memory>

bool CPelmoranApp::LoadResources(bool inBox) {
  std::string error;
  if (resources::LoadDefault(&error)) return true;
  std::fprintf(stderr, "Pelmoran cannot read its resources: %s\n", error.c_str());
  if (!inBox) return false;
  SetWindowServices(std::make_unique<AppServices>());
  g_Translator.Load();
  CString text = services::FilledText(kMsgResourcesUnreadable, CString(), ("\n" + error).c_str());
  if (text.IsEmpty())
    text = ("Pelmoran cannot start: its resources cannot be read.\n"
            "Pelmoran 无法启动：无法读取其资源。\n" +
            error)
               .c_str();
  MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
  return false;
}
