// shell/base/language/CarriedTextTable.h: every text in both languages,
// compiled into the program, so that a box whose language file lacks its text
// still has words, and a language file that lacks entries leaves no menu or
// dialog in the other language. Written from the same entries as the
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
// X(id, kind, English, Chinese): every text, as the language files have it;
// kind is Message for a message box's text, Interface for the rest (menus,
// captions, controls, status texts, tooltips)
// (shell/base/language/CarriedTexts.h).

// clang-format off
#define PELMORAN_CARRIED_TEXTS(X))";
  for (const auto& [id, t] : inv.texts)
    out << " \\\n  X(" << id << ", " << (t.kind == "message" ? "Message" : "Interface") << ", "
        << Literal(t.en) << ", " << Literal(t.zh) << ")";
  out << "\n// clang-format on\n";
  return out.str();
}

}  // namespace resgen
