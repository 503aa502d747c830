#pragma once
// What a resource file describes: dialog templates, menus and toolbars, as
// the window layer builds its windows from them. Plain data, no window.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

struct DialogControlTemplate {
  int id = 0;
  std::string className;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
};

struct DialogTemplate {
  UINT id = 0;
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
  int fontPoints = 8;
  std::string fontFace = "MS Shell Dlg";
  std::vector<DialogControlTemplate> controls;
};

struct MenuItemTemplate {
  UINT id = 0;  // 0 for popups and separators
  std::string text;
  bool separator = false;
  bool popup = false;
  std::vector<MenuItemTemplate> children;  // a popup's items
  bool IsPopup() const { return popup; }
};

struct MenuTemplate {
  UINT id = 0;
  std::vector<MenuItemTemplate> items;
};

struct ToolbarTemplate {
  UINT id = 0;
  int buttonWidth = 16, buttonHeight = 15;
  std::vector<UINT> buttons;  // 0 is a separator; images in order from the bitmap of the same id
};
