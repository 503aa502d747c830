/*
 * Turns a PlatformText into its table string: Chinese when the thread's primary UI language is
 * Chinese, else English.
 */
#include "platform/window/PlatformTexts.h"

#include "platform/win/UiLanguage.h"

const char* PlatformTextOf(PlatformText text) {
  const bool chinese = PRIMARYLANGID(GetThreadUILanguage()) == LANG_CHINESE;
  switch (text) {
#define PELMORAN_PLATFORM_TEXT_CASE(name, english, chinese_) \
  case PlatformText::name: return chinese ? chinese_ : english;
    PELMORAN_PLATFORM_TEXTS(PELMORAN_PLATFORM_TEXT_CASE)
#undef PELMORAN_PLATFORM_TEXT_CASE
  }
  // Reached only by a value outside the enum.
  return "";
}
