#pragma once
// The language of the platform's own texts (the buttons of message boxes,
// the Window menu's extra item): the thread's user-interface language, which
// a program that shows its own texts in another language sets to match.
// English until a program sets it.

#include "platform/win/ErrorText.h"

using LANGID = WORD;

constexpr WORD LANG_CHINESE = 0x04;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_CHINESE_SIMPLIFIED = 0x02;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr WORD PRIMARYLANGID(LANGID language) { return language & 0x3FF; }

// Returns the language set, or 0 (nothing changed) for a language the
// platform has no texts in.
LANGID SetThreadUILanguage(LANGID language);
LANGID GetThreadUILanguage();
