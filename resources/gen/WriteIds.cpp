// shell/base/ResourceIds.h: the ids the code passes by name, as the table
// names them, so that each number is written once, in the table.
#include "resources/gen/Generate.h"

#include <set>
#include <sstream>

namespace resgen {

// The key this header gets in the files map; the "../" prefix places it one folder above the
// unprefixed outputs such as pelmoran.pmr and INVENTORY.md.
std::string IdsHeaderPath() { return "../shell/base/ResourceIds.h"; }

namespace {
// Written in the order WriteResourceFile writes them.
std::string ResourceItems(const Inventory& inv) {
  // Each item is appended after a backslash and line end, so the macro stays one logical line
  // however many resources there are, and the last item ends it without a trailing backslash.
  std::string items = "#define PELMORAN_RESOURCE_ITEMS(X)";
  auto add = [&items](const char* kind, int id) {
    items += " \\\n  X(" + std::string(kind) + ", " + std::to_string(id) + ")";
  };
  for (const Dialog& d : inv.dialogs) add("Dialog", d.id);
  for (const Menu& m : inv.menus) add("Menu", m.id);
  // Each toolbar yields two entries under the same id, its Bitmap first and then its Toolbar, so a
  // toolbar with id 200 gives X(Bitmap, 200) followed by X(Toolbar, 200).
  for (const Toolbar& t : inv.toolbars) {
    add("Bitmap", t.id);  // its picture strip
    add("Toolbar", t.id);
  }
  for (const Image& image : inv.images)
    add(image.kind == "bitmap" ? "Bitmap" : image.kind == "icon" ? "Icon" : "Cursor", image.id);
  for (const StringEntry& s : inv.strings) add("String", s.id);
  return items;
}
}  // namespace

// Returns false with error set when two dialogs with named controls share one owner class; the
// header is then not stored in files.
bool WriteIdsHeader(const Inventory& inv, std::map<std::string, std::string>& files,
                    std::string& error) {
  std::ostringstream out;
  out << "#pragma once\n// " << kStamp << ".\n"
      << R"(//
// The ids the code names resources by: the program's commands (its menus',
// toolbars' and the editor view's context menu's), the framework's commands
// the table uses, checked against the platform's numbers, and for each
// dialog template whose controls the code names, its id (IDD) and those
// controls (enum Control) in shell::templates, under the dialog's class name.

#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

// clang-format off
// X(name, id): the program's commands.
#define PELMORAN_COMMAND_IDS(X) \
)";
  // The raw string before this loop already ends in a backslash and line end, so only the items
  // after the first need a separator; this also leaves no backslash after the last command.
  bool first = true;
  for (const Command& c : inv.commands)
    if (!c.framework) {
      out << (first ? "" : " \\\n") << "  X(" << c.name << ", " << c.id << ")";
      first = false;
    }
  out << R"(

#define PELMORAN_COMMAND_ID(name, id) inline constexpr UINT name = id;
PELMORAN_COMMAND_IDS(PELMORAN_COMMAND_ID)
#undef PELMORAN_COMMAND_ID

// The framework's commands by the framework's names.
)";
  // Framework commands get no definition here; each becomes a static_assert against the platform's
  // own constant, so a differing number stops the build instead of silently diverging.
  for (const Command& c : inv.commands)
    if (c.framework)
      out << "static_assert(" << c.name << " == " << c.id << ", \"the framework numbers " << c.name
          << " otherwise than resources/inventory.txt\");\n";
  out << "\nnamespace shell::templates {\n";
  // Each owner becomes a struct name in shell::templates, so a second dialog with the same owner
  // would define that struct twice.
  std::set<std::string> owners;
  std::string byName = "#define PELMORAN_NAMED_CONTROLS(X)";
  for (const Dialog& d : inv.dialogs) {
    bool named = false;
    // Dialogs with no named control get no struct and no entry in the named-controls macro.
    for (const Control& c : d.controls) named = named || !c.name.empty();
    if (!named) continue;
    for (const Control& c : d.controls)
      if (!c.name.empty()) byName += " \\\n  X(" + d.owner + ", " + c.name + ")";
    if (!owners.insert(d.owner).second) {
      error = "dialog " + std::to_string(d.id) + ": " + d.owner + " names the controls of two";
      return false;
    }
    out << "\nstruct " << d.owner << " {\n  static constexpr UINT IDD = " << d.id
        << ";\n  enum Control : int {\n";
    for (const Control& c : d.controls)
      if (!c.name.empty()) out << "    " << c.name << " = " << c.id << ",\n";
    out << "  };\n};\n";
  }
  out << "\n}  // namespace shell::templates\n\n"
      << "// X(class, name): every named control under its dialog's class, for the code\n"
      << "// that looks a control up by its name while it runs.\n"
      << byName << "\n\n"
      << "// X(kind, id): every resource the program loads, in the resource file's order\n"
      << "// (resources::Kind), which the start checks before it makes a window.\n"
      << ResourceItems(inv) << "\n// clang-format on\n";
  // Reached only when every owner was unique.
  files[IdsHeaderPath()] = out.str();
  return true;
}

}  // namespace resgen
