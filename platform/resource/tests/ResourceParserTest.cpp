// The resource file reader: what a file of each block gives, and the files
// it refuses with the line that is wrong, nested menus among them.
#include "platform/resource/ResourceStore.h"
#include "platform/resource/tests/ResourceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using resources::ParseResources;
using resources::ResourceStore;

// A list without popups counts as 1, and each nested popup adds one level, taking the deepest
// child. For example, a menu with one popup holding only items has depth 2.
int Depth(const std::vector<MenuItemTemplate>& items) {
  int deepest = 0;
  for (const MenuItemTemplate& item : items)
    if (item.IsPopup()) deepest = std::max(deepest, Depth(item.children));
  return deepest + 1;
}

// Covers every block kind in one file. The dialog style is DS_MODALFRAME 0x80 | WS_CAPTION
// 0x00C00000 = 0x00C00080, IDOK resolves to 1, and the cursor's path gains the "/res" folder.
TEST(ResourceParser, ReadsEachKindOfBlock) {
  const std::string text =
      "# a comment\n"
      "menu 129\n"
      "  popup \"&File\"\n"
      "    item 57600 \"&New\\tCtrl+N\"\n"
      "    separator\n"
      "  end\n"
      "end\n"
      "dialog 131 1 2 300 57\n"
      "  caption \"Edit\"\n"
      "  style DS_MODALFRAME|WS_CAPTION\n"
      "  control IDOK Button \"OK\" 5 6 50 14 BS_DEFPUSHBUTTON|~WS_VISIBLE\n"
      "end\n"
      "strings\n"
      "  57344 \"Pelmoran\"\n"
      "end\n"
      "toolbar 256 23 16\n"
      "  button 0x8000\n"
      "  separator\n"
      "end\n"
      "cursor 150 cross.png 7 9\n";
  ResourceStore store;
  std::string error;
  ASSERT_TRUE(ParseResources(text, "/res", store, error)) << error;
  const MenuTemplate& menu = store.menus.at(129);
  ASSERT_EQ(menu.items.size(), 1u);
  EXPECT_EQ(menu.items[0].text, "&File");
  ASSERT_EQ(menu.items[0].children.size(), 2u);
  EXPECT_EQ(menu.items[0].children[0].id, 57600u);
  EXPECT_EQ(menu.items[0].children[0].text, "&New\tCtrl+N");
  EXPECT_TRUE(menu.items[0].children[1].separator);
  const DialogTemplate& dialog = store.dialogs.at(131);
  EXPECT_EQ(dialog.caption, "Edit");
  EXPECT_EQ(dialog.style, 0x00C00080u);
  ASSERT_EQ(dialog.controls.size(), 1u);
  EXPECT_EQ(dialog.controls[0].id, 1);
  EXPECT_EQ(dialog.controls[0].style, 0x40000001u);  // child, not visible, default button
  EXPECT_EQ(store.strings.at(57344), "Pelmoran");
  EXPECT_EQ(store.toolbars.at(256).buttons, (std::vector<UINT>{0x8000, 0}));
  const resources::ImageResource& cursor = store.cursors.at(150);
  EXPECT_EQ(cursor.path, "/res/cross.png");
  EXPECT_EQ(cursor.hotX, 7);
  EXPECT_EQ(cursor.hotY, 9);
}

// Menus nest as deep as 64 levels (the menu's own items are the first); a
// deeper one, however deep, is refused at the popup that opens level 65.
TEST(ResourceParser, RefusesMenusNestedDeeperThanSixtyFourLevels) {
  const struct {
    int popups;
    const char* error;  // empty: read
  } rows[] = {
      {0, ""},
      {63, ""},
      {64, "line 65: menu nested deeper than 64 levels"},
      {100000, "line 65: menu nested deeper than 64 levels"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.popups);
    ResourceStore store;
    std::string error;
    const bool read = ParseResources(resourcetest::NestedMenu(row.popups), "", store, error);
    EXPECT_EQ(error, row.error);
    // The read succeeds exactly when no error is reported.
    EXPECT_EQ(read, error.empty());
    if (read) {
      EXPECT_EQ(Depth(store.menus.at(128).items), row.popups + 1);
    }
  }
}

TEST(ResourceParser, NamesTheLineOfAnError) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {"strings\n1 \"a\"\n", "line 2: missing \"end\""},
      {"menu 1\n\n  popup\nend\n", "line 3: incomplete popup"},
      {"menu 1\n  item x \"a\"\nend\n", "line 2: not a number: x"},
      {"strings\n 1 \"open\n", "line 2: unterminated text"},
      {"window 1\n", "line 1: unknown resource kind: window"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    ResourceStore store;
    std::string error;
    EXPECT_FALSE(ParseResources(row.text, "", store, error));
    EXPECT_EQ(error, row.error);
  }
}

}  // namespace
