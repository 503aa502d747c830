// shell/base/language/CarriedTextTable.h: every message text in both
// languages, compiled into the program, so that a box whose language file
// lacks its text still has words. Written from the same entries as the
// language files, so the two never differ.
#include "resources/gen/Generate.h"

#include <sstream>

namespace resgen {

std::string CarriedTextsPath() { return "../shell/base/language/CarriedTextTable.h"; }

namespace {
// A C++ string literal of UTF-8 text (which holds no line end).
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\t') {
      out += "\\t";
      continue;
    }
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string WriteCarriedTexts(const Inventory& inv) {
  std::ostringstream out;
  out << "#pragma once\n// " << kStamp << ".\n"
      << R"(//
// X(id, English, Chinese): the text of every message, as the language files
// have it (shell/base/language/CarriedTexts.h).

// clang-format off
#define PELMORAN_CARRIED_TEXTS(X))";
  for (const auto& [id, t] : inv.texts)
    if (t.kind == "message")
      out << " \\\n  X(" << id << ", " << Literal(t.en) << ", " << Literal(t.zh) << ")";
  out << "\n// clang-format on\n";
  return out.str();
}

}  // namespace resgen
