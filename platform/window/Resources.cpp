/*
 * Keeps one process-wide resource store that every load merges into and every lookup reads.
 * LoadDefault picks the location from the environment variable or the shipped folder, checks that
 * it can be read and holds a *.pmr file, and then hands it to LoadAll. LoadAll loads a single
 * file, or each *.pmr file of a folder in name order. LoadText parses into a scratch store and
 * merges it only on success, so an id given again replaces the earlier entry. The first LoadText
 * call also installs the CString string loader.
 */
#include "platform/resource/ResourceStore.h"
#include "platform/window/Resources.h"

#include "platform/afx/String.h"
#include "platform/win/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace resources {
namespace {
// A function-local static, made on first use and shared by the loaders, Missing and the lookups.
ResourceStore& Store() {
  static ResourceStore store;
  return store;
}

template <class Map>
void Merge(Map& into, const Map& from) {
  // Assigns rather than inserts, so an id already present takes the newer file's value.
  for (const auto& [id, value] : from) into[id] = value;
}

// Fills `failure` and returns false, so callers can return its result directly.
bool Unreadable(const std::string& place, LoadFailure* failure) {
  if (failure) *failure = {LoadFailure::Cause::Unreadable, place, 0, place + ": cannot be read"};
  return false;
}

bool LoadFile(const QString& path, LoadFailure* failure) {
  // Only a file is opened: a FIFO would hold the start until something
  // wrote to it, a device might never end.
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return Unreadable(path.toStdString(), failure);
  std::string message;
  int line = 0;
  bool ok = LoadText(file.readAll().toStdString(), QFileInfo(path).absolutePath().toStdString(),
                     &message, &line);
  // Only a parse failure is recorded here; an unopenable file was handled above.
  if (!ok && failure)
    *failure = {LoadFailure::Cause::Malformed, path.toStdString(), line,
                path.toStdString() + ": " + message};
  return ok;
}

bool LoadAll(const std::string& path, LoadFailure* failure) {
  QFileInfo info(QString::fromStdString(path));
  if (!info.isDir()) return LoadFile(info.filePath(), failure);
  bool ok = true;
  // Name order decides precedence: with a.pmr and b.pmr both giving string 5, b.pmr's text is the
  // one kept.
  for (const QFileInfo& file :
       QDir(info.filePath()).entryInfoList({"*.pmr"}, QDir::Files, QDir::Name))
    ok = LoadFile(file.filePath(), failure) && ok;
  return ok;
}

template <class Map>
auto Find(const Map& map, UINT id) -> const typename Map::mapped_type* {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

// CString::LoadString reads the string table through this.
BOOL LoadFromStringTable(UINT id, CString& text) {
  // An id with no string returns FALSE and leaves `text` untouched.
  auto found = String(id);
  if (!found) return FALSE;
  text = found->c_str();
  return TRUE;
}

bool LoadText(const std::string& text, const std::string& baseFolder, std::string* error,
              int* errorLine) {
  // The static's initializer runs once, so the loader is set on the first call only; the comma
  // expression gives the static a bool value.
  static const bool loaderSet = (AfxSetStringLoader(LoadFromStringTable), true);
  (void)loaderSet;
  ResourceStore parsed;  // a malformed file adds nothing
  std::string message;
  if (!ParseResources(text, baseFolder, parsed, message, errorLine)) {
    if (error) *error = message;
    return false;
  }
  // Each of the seven maps is merged on its own; a kind left out here would never reach its
  // lookup.
  ResourceStore& s = Store();
  Merge(s.dialogs, parsed.dialogs);
  Merge(s.menus, parsed.menus);
  Merge(s.toolbars, parsed.toolbars);
  Merge(s.strings, parsed.strings);
  Merge(s.bitmaps, parsed.bitmaps);
  Merge(s.icons, parsed.icons);
  Merge(s.cursors, parsed.cursors);
  return true;
}

bool Load(const std::string& path, std::string* error) {
  LoadFailure failure;
  const bool ok = LoadAll(path, &failure);
  // Only the English sentence is passed on; the cause, place and line stay in `failure`.
  if (!ok && error) *error = failure.said;
  return ok;
}

std::string DefaultLocation() {
  const QByteArray named = qgetenv("PELMORAN_RESOURCES");
  // An unset or empty variable falls back to the shipped folder.
  return named.isEmpty() ? ShippedFolder() : named.toStdString();
}

bool LoadDefault(LoadFailure* failure) {
  const std::string path = DefaultLocation();
  // What is there but cannot be reached or listed cannot be read: saying
  // that there is nothing would send the user to look for another folder.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Other status errors, such as a missing path, fall through: the status then reports no file,
  // and the exists test below reports that no resource file is there.
  if (error == std::errc::permission_denied) return Unreadable(path, failure);
  const bool folder = std::filesystem::is_directory(status);
  if (folder) {
    // The iterator only probes that the folder can be listed; its entries are not used.
    const std::filesystem::directory_iterator listing(path, error);
    if (error) return Unreadable(path, failure);
  }
  // A folder without a resource file would load nothing and the start would
  // fail later without a word.
  if (!std::filesystem::exists(status) ||
      (folder && QDir(QString::fromStdString(path)).entryList({"*.pmr"}, QDir::Files).isEmpty())) {
    if (failure)
      *failure = {LoadFailure::Cause::NoResourceFile, path, 0,
                  path +
                      ": no resource file (*.pmr) there; PELMORAN_RESOURCES names the folder "
                      "that holds pelmoran.pmr"};
    return false;
  }
  return LoadAll(path, failure);
}

std::vector<std::string> Missing(const std::vector<Item>& wanted) {
  const ResourceStore& s = Store();
  std::vector<std::string> missing;
  for (const Item& item : wanted) {
    // Formats the kind and the decimal id; 32 bytes hold the longest kind and any UINT, for
    // example "toolbar 4294967295".
    auto lacks = [&](const auto& map, const char* kind) {
      if (map.count(item.id)) return;
      char name[32];
      std::snprintf(name, sizeof name, "%s %u", kind, item.id);
      missing.emplace_back(name);
    };
    // An image's entry is there; its picture must be too, and be one.
    auto image = [&](const std::map<UINT, ImageResource>& map, const char* kind) {
      // An absent entry is reported by id; a present one whose picture QImage cannot decode is
      // reported by its file name, so each item adds at most one line.
      lacks(map, kind);
      const ImageResource* found = Find(map, item.id);
      if (found && QImage(QString::fromStdString(found->path)).isNull())
        missing.push_back(found->file);
    };
    switch (item.kind) {
      case Kind::Dialog: lacks(s.dialogs, "dialog"); break;
      case Kind::Menu: lacks(s.menus, "menu"); break;
      case Kind::Toolbar: lacks(s.toolbars, "toolbar"); break;
      case Kind::Bitmap: image(s.bitmaps, "bitmap"); break;
      case Kind::Icon: image(s.icons, "icon"); break;
      case Kind::Cursor: image(s.cursors, "cursor"); break;
      case Kind::String: lacks(s.strings, "string"); break;
    }
  }
  return missing;
}

// Each lookup returns null for an unknown id.
const DialogTemplate* Dialog(UINT id) { return Find(Store().dialogs, id); }
const MenuTemplate* Menu(UINT id) { return Find(Store().menus, id); }
const ToolbarTemplate* Toolbar(UINT id) { return Find(Store().toolbars, id); }

std::optional<std::string> String(UINT id) {
  const std::string* text = Find(Store().strings, id);
  // Returns a copy, so the caller's text is unaffected by later loads.
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

QImage Bitmap(UINT id) {
  const ImageResource* image = Find(Store().bitmaps, id);
  // The picture is decoded from its file on each call; a null QImage means no entry or an
  // unreadable file.
  return image ? QImage(QString::fromStdString(image->path)) : QImage();
}

QImage Icon(UINT id) {
  const ImageResource* image = Find(Store().icons, id);
  return image ? QImage(QString::fromStdString(image->path)) : QImage();
}

QImage Cursor(UINT id, POINT* hotSpot) {
  const ImageResource* image = Find(Store().cursors, id);
  if (!image) return {};
  // The hot spot is written only when the entry exists.
  if (hotSpot) *hotSpot = POINT{image->hotX, image->hotY};
  return QImage(QString::fromStdString(image->path));
}
}  // namespace resources

// Copies at most maxCount - 1 bytes and terminates them: "Hello" with maxCount 4 gives "Hel" and
// returns 3. Returns 0 with no string, no buffer or no room.
int LoadString(HINSTANCE, UINT id, LPSTR buffer, int maxCount) {
  auto text = resources::String(id);
  if (!text || !buffer || maxCount <= 0) return 0;
  size_t n = std::min(text->size(), static_cast<size_t>(maxCount - 1));
  std::memcpy(buffer, text->data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
