// libFuzzer entry: bytes as the text of a resource file. Promises: the
// reader ends (no stack overflow however deep the menus nest) and either
// reads the file, with no menu deeper than 64 levels, or refuses it with a
// message that names a line of the file.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/resource/ResourceStore.h"

namespace {

int Depth(const std::vector<MenuItemTemplate>& items) {
  int deepest = 0;
  for (const MenuItemTemplate& item : items)
    if (item.IsPopup()) deepest = std::max(deepest, Depth(item.children));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  resources::ResourceStore store;
  std::string error;
  if (resources::ParseResources(text, "res", store, error)) {
    FUZZ_PROMISE(error.empty());
    for (const auto& [id, menu] : store.menus) FUZZ_PROMISE(Depth(menu.items) <= 64);
    return 0;
  }
  // "line N: ..." with N from 1 to the number of lines.
  FUZZ_PROMISE(error.rfind("line ", 0) == 0);
  const long line = std::strtol(error.c_str() + 5, nullptr, 10);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  FUZZ_PROMISE(line >= 1 && static_cast<std::size_t>(line) <= lines);
  FUZZ_PROMISE(error.find(": ", 5) != std::string::npos);
  return 0;
}
