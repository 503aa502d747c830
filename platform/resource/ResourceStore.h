#pragma once
// The tables the resource files fill, and the reader that fills them from
// one file's text; the window layer merges them into its own.

#include "platform/resource/ResourceTemplates.h"

#include <map>
#include <string>

namespace resources {
struct ImageResource {
  std::string path;
  std::string file;         // as the resource file names it, from its folder
  LONG hotX = 0, hotY = 0;  // a cursor's hot spot
};

struct ResourceStore {
  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, MenuTemplate> menus;
  std::map<UINT, ToolbarTemplate> toolbars;
  std::map<UINT, std::string> strings;
  std::map<UINT, ImageResource> bitmaps, icons, cursors;
};

// False with `error` naming the line ("line <n>: <what>"), whose number also
// goes to `errorLine` where one is given.
bool ParseResources(const std::string& text, const std::string& folder, ResourceStore& store,
                    std::string& error, int* errorLine = nullptr);
}  // namespace resources
