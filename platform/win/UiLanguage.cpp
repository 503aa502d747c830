/*
 * Holds each thread's UI language, English (US) until set. Only a Chinese or English primary
 * language is taken; any other returns 0 and leaves it unchanged.
 */
#include "platform/win/UiLanguage.h"

namespace {
thread_local LANGID t_uiLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}  // namespace

LANGID SetThreadUILanguage(LANGID language) {
  const WORD primary = PRIMARYLANGID(language);
  if (primary != LANG_CHINESE && primary != LANG_ENGLISH) return 0;
  t_uiLanguage = language;
  return language;
}

LANGID GetThreadUILanguage() { return t_uiLanguage; }
