// Reading the resource files: a line format of keywords, numbers and quoted
// texts, one block per resource, closed by "end".
#include "platform/resource/ResourceStore.h"

#include "platform/resource/StyleNames.h"

#include <sstream>

namespace resources {
namespace {
// One non-empty line of the file: its 1-based number in the text, its tokens, and a parallel flag
// per token saying whether it was quoted. ParseResources drops lines without tokens, so tokens[0]
// always exists in the Parser.
struct Line {
  int number;
  std::vector<std::string> tokens;
  std::vector<bool> quoted;
};

// Splits a line into tokens; texts in double quotes keep their spaces and
// understand \" \\ \t and \n.
bool Tokenize(const std::string& text, int number, Line& out, std::string& error) {
  // Resets out, so nothing from a previous line carries over.
  out = Line{number, {}, {}};
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A '#' ends the line only where a token would start. Inside quotes it is kept, and in "a#b"
    // it stays part of the token.
    if (c == '#') break;
    if (c == '"') {
      std::string token;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < text.size()) {
          char e = text[i++];
          token += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          token += d;
        }
      }
      // Example: `1 "open` reaches the end of the line without a closing quote.
      if (!closed) {
        error = "unterminated text";
        return false;
      }
      out.tokens.push_back(token);
      out.quoted.push_back(true);
      continue;
    }
    size_t start = i;
    // An unquoted token stops at a quote, so a"b" yields a and then the quoted b.
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
           text[i] != '"')
      ++i;
    out.tokens.push_back(text.substr(start, i - start));
    out.quoted.push_back(false);
  }
  return true;
}

// Far more than any menu needs; a file nested deeper is damaged.
constexpr int kMaxMenuLevels = 64;

// Recursive descent over the tokenised lines. pos_ indexes the next line, current_ holds the
// number of the last line taken, and every error is a thrown std::string that only Run catches.
class Parser {
 public:
  Parser(std::vector<Line> lines, std::string folder, ResourceStore& store)
      : lines_(std::move(lines)), folder_(std::move(folder)), store_(store) {}

  // False with the message and the line it names.
  bool Run(std::string& error, int& errorLine) {
    // Blocks are written into the store as each one finishes, so on failure the store already
    // holds the blocks read before the bad one.
    try {
      while (pos_ < lines_.size()) Block();
      return true;
    } catch (const std::string& message) {
      error = message;
      errorLine = current_;
      return false;
    }
  }

 private:
  const Line& Next() {
    if (pos_ >= lines_.size()) throw std::string("missing \"end\"");
    current_ = lines_[pos_].number;
    return lines_[pos_++];
  }

  // Named ids come first. Otherwise stol with base 0 reads "0x8000" as hex, a leading 0 as octal,
  // and anything else as decimal. Trailing characters ("12a"), stol's own exceptions and the
  // thrown 0 all end as the same "not a number" error.
  static long Number(const std::string& token) {
    if (auto named = NamedId(token)) return *named;
    try {
      size_t used = 0;
      long value = std::stol(token, &used, 0);
      if (used != token.size()) throw 0;
      return value;
    } catch (...) {
      throw std::string("not a number: " + token);
    }
  }

  // Styles joined by '|'; "~NAME" takes a style away, as "NOT NAME" does in
  // the platform's resource scripts (a control created hidden: ~WS_VISIBLE).
  static DWORD Styles(const std::string& token, DWORD base = 0) {
    // Removed bits are gathered apart and cleared at the end, so order doesn't matter, and base
    // bits can be taken away too. Example: base 0x50000000 with "BS_DEFPUSHBUTTON|~WS_VISIBLE"
    // gives 0x50000001 & ~0x10000000 = 0x40000001.
    DWORD style = base, removed = 0;
    std::stringstream parts(token);
    std::string part;
    while (std::getline(parts, part, '|')) {
      const bool remove = !part.empty() && part[0] == '~';
      if (remove) part.erase(0, 1);
      auto value = StyleValue(part);
      // A part that is not a style name goes through Number, so numeric styles and IDOK-style
      // names also work; anything else throws "not a number".
      const DWORD bits = value ? *value : static_cast<DWORD>(Number(part));
      (remove ? removed : style) |= bits;
    }
    return style & ~removed;
  }

  // Checks only the count of tokens, not whether they were quoted.
  static void Need(const Line& line, size_t count, const char* what) {
    if (line.tokens.size() < count) throw std::string("incomplete ") + what;
  }

  std::string PathOf(const std::string& name) const {
    // With an empty folder the path is the name itself.
    return folder_.empty() ? name : folder_ + "/" + name;
  }

  void Block() {
    const Line& line = Next();
    const std::string& kind = line.tokens[0];
    if (kind == "dialog") return DialogBlock(line);
    if (kind == "menu") {
      Need(line, 2, "menu");
      MenuTemplate menu;
      menu.id = static_cast<UINT>(Number(line.tokens[1]));
      // Reads up to and including the menu's own "end".
      menu.items = MenuItems(1);
      // A later block with the same id replaces the earlier one; the same holds for every table.
      store_.menus[menu.id] = std::move(menu);
      return;
    }
    if (kind == "strings") return StringsBlock();
    if (kind == "toolbar") return ToolbarBlock(line);
    if (kind == "bitmap" || kind == "icon" || kind == "cursor") {
      Need(line, 3, kind.c_str());
      ImageResource image{PathOf(line.tokens[2]), line.tokens[2]};
      // The hot spot is read only when both coordinates are given. A lone fourth token is ignored,
      // and the spot stays 0,0.
      if (kind == "cursor" && line.tokens.size() >= 5) {
        image.hotX = static_cast<LONG>(Number(line.tokens[3]));
        image.hotY = static_cast<LONG>(Number(line.tokens[4]));
      }
      auto& table = kind == "bitmap" ? store_.bitmaps
                    : kind == "icon" ? store_.icons
                                     : store_.cursors;
      table[static_cast<UINT>(Number(line.tokens[1]))] = image;
      return;
    }
    throw std::string("unknown resource kind: " + kind);
  }

  void DialogBlock(const Line& head) {
    Need(head, 6, "dialog");
    DialogTemplate d;
    d.id = static_cast<UINT>(Number(head.tokens[1]));
    d.x = static_cast<int>(Number(head.tokens[2]));
    d.y = static_cast<int>(Number(head.tokens[3]));
    d.cx = static_cast<int>(Number(head.tokens[4]));
    d.cy = static_cast<int>(Number(head.tokens[5]));
    for (;;) {
      const Line& line = Next();
      const std::string& key = line.tokens[0];
      if (key == "end") break;
      if (key == "caption") {
        Need(line, 2, "caption");
        d.caption = line.tokens[1];
      } else if (key == "style") {
        Need(line, 2, "style");
        d.style = Styles(line.tokens[1]);
      } else if (key == "font") {
        Need(line, 3, "font");
        d.fontPoints = static_cast<int>(Number(line.tokens[1]));
        d.fontFace = line.tokens[2];
      } else if (key == "control") {
        // id, class, text, x, y, cx and cy are required; a ninth token holds styles.
        Need(line, 8, "control");
        DialogControlTemplate c;
        c.id = static_cast<int>(Number(line.tokens[1]));
        c.className = line.tokens[2];
        c.text = line.tokens[3];
        c.x = static_cast<int>(Number(line.tokens[4]));
        c.y = static_cast<int>(Number(line.tokens[5]));
        c.cx = static_cast<int>(Number(line.tokens[6]));
        c.cy = static_cast<int>(Number(line.tokens[7]));
        // Given styles are added to child and visible, so a hidden control needs ~WS_VISIBLE.
        c.style = line.tokens.size() > 8 ? Styles(line.tokens[8], WS_CHILD | WS_VISIBLE)
                                         : WS_CHILD | WS_VISIBLE;
        d.controls.push_back(std::move(c));
      } else {
        throw std::string("unknown dialog line: " + key);
      }
    }
    store_.dialogs[d.id] = std::move(d);
  }

  // The items of a menu at the given level (the menu bar's own is 1). Each
  // popup is read by a call of its own, so the levels are limited; items are
  // moved, never copied, or every level would copy all it holds again.
  std::vector<MenuItemTemplate> MenuItems(int level) {
    if (level > kMaxMenuLevels)
      throw std::string("menu nested deeper than " + std::to_string(kMaxMenuLevels) + " levels");
    std::vector<MenuItemTemplate> items;
    for (;;) {
      const Line& line = Next();
      const std::string& key = line.tokens[0];
      if (key == "end") return items;
      MenuItemTemplate item;
      if (key == "separator") {
        item.separator = true;
      } else if (key == "item") {
        Need(line, 3, "item");
        item.id = static_cast<UINT>(Number(line.tokens[1]));
        item.text = line.tokens[2];
      } else if (key == "popup") {
        Need(line, 2, "popup");
        item.text = line.tokens[1];
        item.popup = true;
        // Each popup reads its children, including their "end", before the next item of this
        // level.
        item.children = MenuItems(level + 1);
      } else {
        throw std::string("unknown menu line: " + key);
      }
      items.push_back(std::move(item));
    }
  }

  void StringsBlock() {
    for (;;) {
      const Line& line = Next();
      if (line.tokens[0] == "end") return;
      Need(line, 2, "string");
      // The first token is the string's id and the second its text; a single unquoted word works
      // as well.
      store_.strings[static_cast<UINT>(Number(line.tokens[0]))] = line.tokens[1];
    }
  }

  void ToolbarBlock(const Line& head) {
    Need(head, 4, "toolbar");
    ToolbarTemplate t;
    t.id = static_cast<UINT>(Number(head.tokens[1]));
    t.buttonWidth = static_cast<int>(Number(head.tokens[2]));
    t.buttonHeight = static_cast<int>(Number(head.tokens[3]));
    for (;;) {
      const Line& line = Next();
      if (line.tokens[0] == "end") break;
      // 0 marks a separator, as ToolbarTemplate's buttons expect.
      if (line.tokens[0] == "separator")
        t.buttons.push_back(0);
      else if (line.tokens[0] == "button" && line.tokens.size() >= 2)
        t.buttons.push_back(static_cast<UINT>(Number(line.tokens[1])));
      else
        throw std::string("unknown toolbar line: " + line.tokens[0]);
    }
    store_.toolbars[t.id] = std::move(t);
  }

  std::vector<Line> lines_;
  std::string folder_;
  ResourceStore& store_;
  size_t pos_ = 0;
  // Only Next sets this; Run reports it as the line of an error.
  int current_ = 0;
};
}  // namespace

// Tokenises every line first, stopping at the first unterminated text, whose number is then in
// number. Otherwise it runs the Parser, which writes the number of the failing line into number
// only on failure. Either way the message becomes "line N: what".
bool ParseResources(const std::string& text, const std::string& folder, ResourceStore& store,
                    std::string& error, int* errorLine) {
  std::vector<Line> lines;
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  bool parsed = true;
  while (parsed && std::getline(in, raw)) {
    ++number;
    Line line;
    parsed = Tokenize(raw, number, line, error);
    if (parsed && !line.tokens.empty()) lines.push_back(std::move(line));
  }
  if (parsed) parsed = Parser(std::move(lines), folder, store).Run(error, number);
  if (parsed) return true;
  error = "line " + std::to_string(number) + ": " + error;
  if (errorLine) *errorLine = number;
  return false;
}
}  // namespace resources
