#pragma once
// The message texts the program carries in both languages
// (CarriedTextTable.h, generated from resources/inventory.txt like the
// language files): what a box shows where the language file has no text for
// its message, missing, damaged, cut short or without that entry. The other
// language's file is never needed for it: every message the program shows
// is carried in both languages.

#include <string_view>

namespace language {

enum class CarriedLanguage { English, Chinese };

// The carried language a configured one falls back on, and the one the
// platform's own texts follow: English for "English", Chinese for every other
// (the default language, which a third one's file stands beside).
CarriedLanguage CarriedLanguageOf(std::string_view configured);

// The carried text of a message id in that language; empty for an id the
// program carries no text for (menus, captions, controls: they keep their
// resource texts).
std::string_view CarriedText(int id, CarriedLanguage language);

}  // namespace language
