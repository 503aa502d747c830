// The resources read at start-up, and the word a start that fails there or
// at its main window leaves: the language files are apart from the
// resources, and the program carries its messages' texts, so the box speaks
// the program's language in every part.
#include "shell/app/PelmoranApp.h"

#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "shell/app/AppServices.h"
#include "shell/base/ResourceIds.h"
#include "shell/base/Translator.h"
#include "shell/base/language/CarriedTexts.h"
#include "waveform/MessageIds.h"

#include <cstdio>
#include <functional>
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
std::vector<std::string> Lacks() {
#define PELMORAN_RESOURCE_ITEM(kind, id) {resources::Kind::kind, id},
  static const std::vector<resources::Item> kLoaded = {
      PELMORAN_RESOURCE_ITEMS(PELMORAN_RESOURCE_ITEM)};
#undef PELMORAN_RESOURCE_ITEM
  return resources::Missing(kLoaded);
}

// The first lacks joined, then `andMore` (the text of kMsgAndMore in one
// language) telling how many more there are.
std::string Named(const std::vector<std::string>& missing, const CString& andMore) {
  std::string named;
  for (std::size_t i = 0; i < missing.size() && i < kLacksNamed; ++i)
    named += (i ? ", " : "") + missing[i];
  if (missing.size() <= kLacksNamed) return named;
  const std::string more = std::to_string(missing.size() - kLacksNamed);
  return services::FillPlaceholders(andMore, more.c_str(), named.c_str()).str();
}

// Why the resources could not be read, in the program's language (stderr
// has it in English, with the parser's words for a malformed file).
std::string InLanguage(const resources::LoadFailure& failure) {
  using Cause = resources::LoadFailure::Cause;
  const CString place = failure.place.c_str();
  switch (failure.cause) {
    case Cause::NoResourceFile: return services::FilledText(kMsgNoResourceFile, "", place).str();
    case Cause::Unreadable:
      return services::FilledText(kMsgResourceFileUnreadable, "", place).str();
    case Cause::Malformed: break;
  }
  return services::FilledText(kMsgResourceFileDamaged, std::to_string(failure.line).c_str(), place)
      .str();
}

// The box of a start that fails at its resources, in the program's
// language: its texts are the language file's or those the program carries.
void ShowStartFailure(CWinApp& app, int message,
                      const std::function<std::string()>& detailInLanguage) {
  app.SetWindowServices(std::make_unique<AppServices>());
  g_Translator.Load();
  const std::string detail = detailInLanguage();
  MessageBox(nullptr, services::FilledText(message, CString(), ("\n" + detail).c_str()), nullptr,
             MB_OK | MB_ICONERROR);
}

}  // namespace

bool CPelmoranApp::LoadResources(bool inBox) {
  resources::LoadFailure failure;
  if (!resources::LoadDefault(&failure)) {
    std::fprintf(stderr, "Pelmoran cannot read its resources: %s\n", failure.said.c_str());
    if (inBox)
      ShowStartFailure(*this, kMsgResourcesUnreadable, [&failure] { return InLanguage(failure); });
    return false;
  }
  const std::vector<std::string> lacks = Lacks();
  if (lacks.empty()) return true;
  const std::string where = resources::DefaultLocation();
  const CString englishMore(language::CarriedText(kMsgAndMore, language::CarriedLanguage::English));
  std::fprintf(stderr, "Pelmoran cannot start: its resources in %s lack %s\n", where.c_str(),
               Named(lacks, englishMore).c_str());
  if (inBox)
    ShowStartFailure(*this, kMsgResourcesIncomplete,
                     [&] { return where + ": " + Named(lacks, services::TextOf(kMsgAndMore)); });
  return false;
}

void CPelmoranApp::SayNoMainWindow(bool inBox) {
  std::fputs("Pelmoran cannot start: its main window could not be made.\n", stderr);
  if (inBox) ShowStartFailure(*this, kMsgNoMainWindow, [] { return std::string(); });
}
