#include "shell/base/language/CarriedTexts.h"

#include "shell/base/language/CarriedTextTable.h"

#include <algorithm>
#include <iterator>

namespace language {
namespace {

struct Carried {
  int id;
  std::string_view english, chinese;
};

// clang-format off
#define PELMORAN_CARRIED_TEXT(id, english, chinese) Carried{id, english, chinese},
constexpr Carried kCarried[] = {PELMORAN_CARRIED_TEXTS(PELMORAN_CARRIED_TEXT)};
#undef PELMORAN_CARRIED_TEXT
// clang-format on

// The generator writes them by id, so a lookup can halve its way there.
static_assert(std::is_sorted(std::begin(kCarried), std::end(kCarried),
                             [](const Carried& a, const Carried& b) { return a.id < b.id; }));

}  // namespace

CarriedLanguage CarriedLanguageOf(std::string_view configured) {
  return configured == "English" ? CarriedLanguage::English : CarriedLanguage::Chinese;
}

std::string_view CarriedText(int id, CarriedLanguage language) {
  const auto* found = std::lower_bound(std::begin(kCarried), std::end(kCarried), id,
                                       [](const Carried& c, int wanted) { return c.id < wanted; });
  if (found == std::end(kCarried) || found->id != id) return {};
  return language == CarriedLanguage::English ? found->english : found->chinese;
}

}  // namespace language
