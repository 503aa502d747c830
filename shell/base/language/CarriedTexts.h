#pragma once
// The texts the program carries in both languages (CarriedTextTable.h,
// generated from resources/inventory.txt like the language files): what a box
// shows where the language file has no text for its message, missing,
// damaged, cut short or without that entry, and every text of a language
// file whose entries do not line up with the key file's (menus, captions,
// controls, status texts and tooltips too), so that such a file leaves no
// screen in two languages. The other language's file is never needed for
// it: every text the program shows is carried in both languages.

#include <functional>
#include <string_view>

namespace language {

enum class CarriedLanguage { English, Chinese };

// The carried language a configured one falls back on, and the one the
// platform's own texts follow: English for "English", Chinese for every other
// (the default language, which a third one's file stands beside).
CarriedLanguage CarriedLanguageOf(std::string_view configured);

// The carried text of an id in that language; empty for an id the program
// carries no text for.
std::string_view CarriedText(int id, CarriedLanguage language);
// Calls `visit` with the id and the text of every text carried in that
// language, by id.
void ForEachCarriedText(CarriedLanguage language,
                        const std::function<void(int id, std::string_view text)>& visit);
// The same for a message's id only; empty for the others (menus, captions,
// controls), which keep their resource texts where no language file gives
// them one.
std::string_view CarriedMessage(int id, CarriedLanguage language);

}  // namespace language
