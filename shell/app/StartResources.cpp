// The resources read at start-up, and the word a start that fails there or
// at its main window leaves: the language files are apart from the
// resources, so the box can still speak the program's language.
#include "shell/app/PelmoranApp.h"

#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "shell/app/AppServices.h"
#include "shell/base/ResourceIds.h"
#include "shell/base/Translator.h"
#include "waveform/MessageIds.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lacks named at most: a resource file cut short lacks all that came
// after the cut, which would not fit in a box.
constexpr std::size_t kLacksNamed = 8;

// What the resources read lack of what the program loads, named; empty
// when they hold it all. Resources that parse but lack a menu or toolbar
// would otherwise end the start without a word, or start a window without
// its menu bar or its pictures.
std::string Lacks() {
#define PELMORAN_RESOURCE_ITEM(kind, id) {resources::Kind::kind, id},
  static const std::vector<resources::Item> kLoaded = {
      PELMORAN_RESOURCE_ITEMS(PELMORAN_RESOURCE_ITEM)};
#undef PELMORAN_RESOURCE_ITEM
  const std::vector<std::string> missing = resources::Missing(kLoaded);
  std::string named;
  for (std::size_t i = 0; i < missing.size() && i < kLacksNamed; ++i)
    named += (i ? ", " : "") + missing[i];
  if (missing.size() > kLacksNamed)
    named += " and " + std::to_string(missing.size() - kLacksNamed) + " more";
  return named;
}

// The box of a start that fails at its resources, in the program's
// language, else in both (a fixed text where the language file has none).
void ShowStartFailure(CWinApp& app, int message, const char* bothLanguages,
                      const std::string& detail) {
  app.SetWindowServices(std::make_unique<AppServices>());
  g_Translator.Load();
  CString text = services::FilledText(message, CString(), ("\n" + detail).c_str());
  if (text.IsEmpty()) text = (bothLanguages + detail).c_str();
  MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
}

}  // namespace

bool CPelmoranApp::LoadResources(bool inBox) {
  std::string error;
  if (!resources::LoadDefault(&error)) {
    std::fprintf(stderr, "Pelmoran cannot read its resources: %s\n", error.c_str());
    if (inBox)
      ShowStartFailure(*this, kMsgResourcesUnreadable,
                       "Pelmoran cannot start: its resources cannot be read.\n"
                       "Pelmoran 无法启动：无法读取其资源。\n",
                       error);
    return false;
  }
  const std::string lacks = Lacks();
  if (lacks.empty()) return true;
  const std::string where = resources::DefaultLocation();
  std::fprintf(stderr, "Pelmoran cannot start: its resources in %s lack %s\n", where.c_str(),
               lacks.c_str());
  if (inBox)
    ShowStartFailure(*this, kMsgResourcesIncomplete,
                     "Pelmoran cannot start: its resources lack what it loads.\n"
                     "Pelmoran 无法启动：其资源缺少程序要载入的内容。\n",
                     where + ": " + lacks);
  return false;
}

void CPelmoranApp::SayNoMainWindow(bool inBox) {
  std::fputs("Pelmoran cannot start: its main window could not be made.\n", stderr);
  if (inBox)
    ShowStartFailure(*this, kMsgNoMainWindow,
                     "Pelmoran cannot start: its main window could not be made.\n"
                     "Pelmoran 无法启动：无法创建主窗口。",
                     "");
}
