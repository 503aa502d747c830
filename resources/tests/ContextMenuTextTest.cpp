// The editor view's context menu is built from the view's own table
// (PELMORAN_VIEW_CONTEXT_MENU), not from a menu of the inventory, so no
// other check reads its commands: each one the view shows needs its text,
// in both languages, whatever its command is named.
#include "resources/tests/ShippedTable.h"
#include "waveform/view/PelmoranView.h"

#include <gtest/gtest.h>

namespace context_menu_text_test {

TEST(ContextMenuTexts, EveryCommandOfTheViewsMenuHasItsTextInBothLanguages) {
  const auto& texts = Table().texts;
  const auto check = [&texts](const char* name, int id) {
    const auto text = texts.find(id);
    ASSERT_NE(text, texts.end()) << name << " (" << id << ") has no text for its menu item";
    EXPECT_FALSE(text->second.en.empty()) << name;
    EXPECT_FALSE(text->second.zh.empty()) << name;
  };
#define PELMORAN_CHECK_CONTEXT_TEXT(id, handler, rule, separator) check(#id, id);
  PELMORAN_VIEW_CONTEXT_MENU(PELMORAN_CHECK_CONTEXT_TEXT)
#undef PELMORAN_CHECK_CONTEXT_TEXT
}

}  // namespace context_menu_text_test
