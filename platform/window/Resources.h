#pragma once
// The program's resources (dialog templates, menus, toolbars, bitmaps,
// cursors, icons and the string table), read from files in our own readable
// format; resources/README.md describes it.

#include "platform/window/WindowSide.h"

#include "platform/resource/ResourceTemplates.h"
#include "platform/window/WinUser.h"

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace resources {
// Adds the resources of a file (or of every *.pmr file of a folder); false
// with a message naming the file and line when the text is malformed (the
// line's number also in `errorLine`, where one is given).
bool Load(const std::string& path, std::string* error = nullptr);
bool LoadText(const std::string& text, const std::string& baseFolder, std::string* error = nullptr,
              int* errorLine = nullptr);
// Why LoadDefault read nothing, for a box in the program's language: the
// cause, the place (the folder or file without a resource file, the folder or
// file that cannot be read, the file that is malformed) and the line of a
// malformed file; `said` is the whole in English ("<place>: <what>"), as
// Load's error words it. A folder that cannot be listed or reached cannot
// be read, nor can anything but a file (a FIFO, a socket, a device), which
// is never opened.
struct LoadFailure {
  enum class Cause { NoResourceFile, Unreadable, Malformed };
  Cause cause = Cause::Unreadable;
  std::string place;
  int line = 0;
  std::string said;
};
// The folder (or file) named by PELMORAN_RESOURCES, else the program's
// shipped folder (platform/win/ProgramFiles.h).
bool LoadDefault(LoadFailure* failure = nullptr);

// The folder (or file) LoadDefault reads.
std::string DefaultLocation();

// A resource the program loads, by kind and id (shell/base/ResourceIds.h
// lists them all).
enum class Kind { Dialog, Menu, Toolbar, Bitmap, Icon, Cursor, String };
struct Item {
  Kind kind;
  UINT id;
};
// What of `wanted` the resources read lack, in its order: an item by kind
// and id ("menu 129"), an image whose picture cannot be read by its file as
// the resource file names it ("art/app.xpm").
std::vector<std::string> Missing(const std::vector<Item>& wanted);

const DialogTemplate* Dialog(UINT id);
const MenuTemplate* Menu(UINT id);
const ToolbarTemplate* Toolbar(UINT id);
std::optional<std::string> String(UINT id);
QImage Bitmap(UINT id);
QImage Cursor(UINT id, POINT* hotSpot = nullptr);
QImage Icon(UINT id);
}  // namespace resources

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int maxCount);
