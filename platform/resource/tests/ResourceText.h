#pragma once
// Resource files made for the reader's tests: menus nested to a depth, and
// long flat blocks.

#include <string>

namespace resourcetest {

// A menu whose items hold a popup, whose items hold a popup, and so on:
// `popups` levels below the menu's own, each level with `items` items
// before its popup.
inline std::string NestedMenu(int popups, int items = 0) {
  std::string text = "menu 128\n";
  for (int level = 0; level <= popups; ++level) {
    for (int i = 0; i < items; ++i) text += "item " + std::to_string(40000 + i) + " \"Item\"\n";
    if (level < popups) text += "popup \"&Level\"\n";
  }
  for (int level = 0; level <= popups; ++level) text += "end\n";
  return text;
}

// A string table of `count` strings and a dialog of `count` controls.
inline std::string FlatBlocks(int count) {
  std::string text = "strings\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i) + " \"Text of a string\"\n";
  text += "end\ndialog 131 0 0 200 100\n";
  for (int i = 0; i < count; ++i)
    text += "control " + std::to_string(1000 + i) +
            " Button \"OK\" 1 2 30 12 BS_PUSHBUTTON|WS_TABSTOP|~WS_VISIBLE\n";
  return text + "end\n";
}

}  // namespace resourcetest
