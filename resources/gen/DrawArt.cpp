// The pictures the inventory names, and the toolbars' strips of one picture
// a button.
#include "resources/gen/Canvas.h"
#include "resources/gen/Generate.h"

#include <cctype>

namespace resgen {
namespace {

// The image sizes the windows expect, by picture name.
struct Size {
  int width, height;
};

// A name starting with "shape-" is checked first, so it gets 51 x 39 whatever its kind; other
// icons and cursors get 32 x 32, the paper pattern 8 x 8, and any other picture falls back to 32 x
// 32.
Size SizeOf(const Image& image) {
  if (image.art.rfind("shape-", 0) == 0) return {51, 39};  // the panel's buttons
  if (image.kind == "icon" || image.kind == "cursor") return {32, 32};
  if (image.art == "paper-pattern") return {8, 8};
  return {32, 32};  // the link-state pictures
}

std::string Named(const Canvas& c, const std::string& name) {
  std::string xpm = c.Xpm(name);
  // The stamp goes in as its own comment line right after the first line of the XPM text.
  return xpm.insert(xpm.find('\n') + 1, std::string("/* ") + kStamp + " */\n");
}

// Each byte that is not a letter or digit becomes '_', so "link-on" gives "link_on", which names
// the picture inside its XPM text.
std::string Identifier(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

}  // namespace

std::string ArtPath(const std::string& name) { return "art/" + name + ".xpm"; }

std::string ToolbarArtPath(const Toolbar& t) {
  return "art/toolbar" + std::to_string(t.id) + ".xpm";
}

bool DrawArt(const Inventory& inv, std::map<std::string, std::string>& files, std::string& error) {
  for (const Toolbar& t : inv.toolbars) {
    int count = 0;
    // Separators are stored as 0 and take no room: buttons {5, 0, 7} at width 16 give a 32-pixel
    // strip with the two pictures at x 0 and 16.
    for (int b : t.buttons) count += b != 0;
    Canvas strip(t.width * count, t.height);
    int i = 0;
    for (int b : t.buttons) {
      if (!b) continue;
      Canvas picture(1, 1);
      if (!Picture("cmd-" + CommandName(inv, b), t.width, t.height, picture)) {
        // Stops at the first missing picture; the files already put in the map stay there.
        error =
            "toolbar " + std::to_string(t.id) + ": no picture for command " + CommandName(inv, b);
        return false;
      }
      strip.Blit(picture, t.width * i++, 0);
    }
    files[ToolbarArtPath(t)] = Named(strip, "toolbar" + std::to_string(t.id));
  }
  for (const Image& image : inv.images) {
    const Size size = SizeOf(image);
    Canvas picture(1, 1);
    if (!Picture(image.art, size.width, size.height, picture)) {
      error = image.kind + " " + std::to_string(image.id) + ": no picture named " + image.art;
      return false;
    }
    files[ArtPath(image.art)] = Named(picture, Identifier(image.art));
  }
  return true;
}

}  // namespace resgen
