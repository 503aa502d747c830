/*
 * Holds every carried text in one constant table, built from the generated X-macro list and
 * ordered by id, with an English and a Chinese column. A lookup finds an id by binary search, then
 * In picks the column for the language. An id missing from the table, or one that is not a message
 * when CarriedMessage asks, yields an empty view. The views point into the table's literals, so
 * nothing is allocated.
 */
#include "shell/base/language/CarriedTexts.h"

#include "shell/base/language/CarriedTextTable.h"

#include <algorithm>
#include <iterator>

namespace language {
namespace {

enum class Kind { Message, Interface };

struct Carried {
  int id;
  Kind kind;
  std::string_view english, chinese;
};

// clang-format off
#define PELMORAN_CARRIED_TEXT(id, kind, english, chinese) Carried{id, Kind::kind, english, chinese},
constexpr Carried kCarried[] = {PELMORAN_CARRIED_TEXTS(PELMORAN_CARRIED_TEXT)};
#undef PELMORAN_CARRIED_TEXT
// clang-format on

// The generator writes them by id, so a lookup can halve its way there.
static_assert(std::is_sorted(std::begin(kCarried), std::end(kCarried),
                             [](const Carried& a, const Carried& b) { return a.id < b.id; }));

}  // namespace

CarriedLanguage CarriedLanguageOf(std::string_view configured) {
  // An exact, case-sensitive match: "english" or an empty name gives Chinese.
  return configured == "English" ? CarriedLanguage::English : CarriedLanguage::Chinese;
}

namespace {
// Binary search over the sorted ids: with ids 1, 5 and 9, looking for 6 stops at 9, which differs,
// so the result is null.
const Carried* Find(int id) {
  const auto* found = std::lower_bound(std::begin(kCarried), std::end(kCarried), id,
                                       [](const Carried& c, int wanted) { return c.id < wanted; });
  return found == std::end(kCarried) || found->id != id ? nullptr : found;
}

std::string_view In(const Carried* carried, CarriedLanguage language) {
  if (!carried) return {};
  return language == CarriedLanguage::English ? carried->english : carried->chinese;
}
}  // namespace

std::string_view CarriedText(int id, CarriedLanguage language) { return In(Find(id), language); }

void ForEachCarriedText(CarriedLanguage language,
                        const std::function<void(int id, std::string_view text)>& visit) {
  for (const Carried& carried : kCarried) visit(carried.id, In(&carried, language));
}

std::string_view CarriedMessage(int id, CarriedLanguage language) {
  const Carried* found = Find(id);
  return In(found && found->kind == Kind::Message ? found : nullptr, language);
}

}  // namespace language
