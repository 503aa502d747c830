// Reading resources/inventory.txt: lines of words and quoted texts, blocks
// closed by "end", '#' comments (as the resource files write them).
#include "resources/gen/Inventory.h"

#include <fstream>
#include <set>
#include <sstream>

namespace resgen {
namespace {

// One piece of a line; `quoted` tells a "..." text from a bare word, so a quoted "12" or "ID_X" is
// never read as a number or a name.
struct Token {
  std::string text;
  bool quoted = false;
};

// `number` is the 1-based line in the source text and is what every error message reports.
struct Line {
  int number = 0;
  std::vector<Token> tokens;
};

// Errors travel as a thrown std::string beginning with the line number; ParseInventory catches
// exactly that type and turns it into `error`.
[[noreturn]] void Fail(int line, const std::string& message) {
  throw std::string("line " + std::to_string(line) + ": " + message);
}

Line Tokenize(const std::string& raw, int number) {
  Line line{number, {}};
  size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    // '\r' counts as blank space, so text with CRLF line ends reads the same as text with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", true};
      bool closed = false;
      for (++i; i < raw.size();) {
        const char d = raw[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // Backslash escapes: \n and \t give a newline and a tab, and any other character after a
        // backslash stands for itself, so \" puts a quote in the text; a backslash at the very end
        // of the line is kept as is and the text stays unterminated.
        if (d == '\\' && i < raw.size()) {
          const char e = raw[i++];
          token.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          token.text += d;
        }
      }
      if (!closed) Fail(number, "unterminated text");
      line.tokens.push_back(token);
    } else {
      const size_t start = i;
      // A bare word ends at a blank or at a quote, so en"x" yields the word en followed by the
      // text x.
      while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r' && raw[i] != '"')
        ++i;
      line.tokens.push_back({raw.substr(start, i - start), false});
    }
  }
  return line;
}

// Base 0 lets stol take decimal, 0x hex and leading-0 octal: "0x10" gives 16 and "010" gives 8.
// The whole token must be used, so "12px" fails; IDC_STATIC is the one word read as a number, -1.
int Number(const Line& line, const Token& token) {
  if (token.text == "IDC_STATIC") return -1;
  try {
    size_t used = 0;
    const long value = std::stol(token.text, &used, 0);
    // A quoted token is refused even when its text is a valid number.
    if (used == token.text.size() && !token.quoted) return static_cast<int>(value);
  } catch (...) {
  }
  Fail(line.number, "not a number: " + token.text);
}

// The texts after a line's fixed words: en "..." zh "..." res "..." needs
// "..." and the flags same and keep.
struct Texts {
  // `res` is the wording written into the resource file itself; when it is absent the callers use
  // the Chinese wording instead.
  std::string en, zh, res;
  bool hasEn = false, hasZh = false, hasRes = false, same = false, keep = false;
  std::vector<std::string> needs;
};

// Reads keyword/value pairs from `from` to the end of the line; `same` and `keep` stand alone,
// every other keyword takes the next token, which must be quoted. A repeated en, zh or res keeps
// the last value, while each `needs` adds one more entry.
Texts ReadTexts(const Line& line, size_t from) {
  Texts t;
  for (size_t i = from; i < line.tokens.size(); ++i) {
    const Token& key = line.tokens[i];
    if (key.quoted) Fail(line.number, "a text without its keyword: \"" + key.text + "\"");
    if (key.text == "same") {
      t.same = true;
      continue;
    }
    if (key.text == "keep") {
      t.keep = true;
      continue;
    }
    if (i + 1 >= line.tokens.size() || !line.tokens[i + 1].quoted)
      Fail(line.number, "\"" + key.text + "\" needs a quoted text");
    const std::string& value = line.tokens[++i].text;
    if (key.text == "en") {
      t.en = value, t.hasEn = true;
    } else if (key.text == "zh") {
      t.zh = value, t.hasZh = true;
    } else if (key.text == "res") {
      t.res = value, t.hasRes = true;
    } else if (key.text == "needs") {
      t.needs.push_back(value);
    } else {
      Fail(line.number, "unknown word: " + key.text);
    }
  }
  // en and zh come as a pair, neither may be empty, and `needs` only makes sense once there is a
  // translation whose texts it can check.
  if (t.hasEn != t.hasZh) Fail(line.number, "a text needs both en and zh");
  if (t.hasEn && (t.en.empty() || t.zh.empty())) Fail(line.number, "an empty translation");
  if (!t.needs.empty() && !t.hasEn) Fail(line.number, "needs without a translation");
  return t;
}

class Parser {
 public:
  // The whole text is tokenized up front and blank or comment-only lines are dropped, so every
  // kept line has at least one token and tokens[0] is always safe to read; each line keeps its own
  // number for messages.
  Parser(const std::string& text, Inventory& out) : out_(out) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      Line line = Tokenize(raw, ++number);
      if (!line.tokens.empty()) lines_.push_back(std::move(line));
    }
  }

  void Run() {
    while (pos_ < lines_.size()) Block(Next());
    // `same` is checked only after every block is read, because the control that gives an id its
    // texts may come later in the table than the control that shares them.
    for (const auto& [id, line] : sameRefs_)
      if (!out_.texts.count(id))
        Fail(line, "\"same\" for id " + std::to_string(id) + ", which has no texts");
  }

 private:
  const Line& Next() {
    // Running past the last line inside a block reports the missing "end" at the last line's
    // number, or at 0 when there are no lines.
    if (pos_ >= lines_.size()) Fail(lines_.empty() ? 0 : lines_.back().number, "missing \"end\"");
    return lines_[pos_++];
  }

  // Checks there are at least `count` tokens and that none of the first `count` is quoted, before
  // any caller indexes them.
  static void Need(const Line& line, size_t count) {
    if (line.tokens.size() < count) Fail(line.number, "incomplete " + line.tokens[0].text);
    for (size_t i = 0; i < count; ++i)
      if (line.tokens[i].quoted) Fail(line.number, "a text where a word belongs");
  }

  // Registers a translated text; an id has one wording in the whole table.
  void AddText(int id, const std::string& kind, const std::string& owner, const Texts& t,
               int line) {
    // Ids 0 and below are refused, and so is IDC_STATIC, which reads as -1.
    if (id <= 0) Fail(line, "a translated text needs an id above 0");
    if (auto found = out_.texts.find(id); found != out_.texts.end())
      Fail(line, "id " + std::to_string(id) + " already has its texts (line " +
                     std::to_string(found->second.line) + "); write \"same\"");
    // Each `needs` text must appear in both the English and the Chinese wording; with needs "%d",
    // the pair en "%d items" zh "items" is refused.
    for (const std::string& n : t.needs)
      if (t.en.find(n) == std::string::npos || t.zh.find(n) == std::string::npos)
        Fail(line, "both texts must keep \"" + n + "\"");
    out_.texts[id] = TextEntry{id, kind, owner, t.en, t.zh, t.needs, line};
  }

  // A command's number is written once, on its command line: everywhere
  // else the table names it.
  void CommandLine(const Line& line) {
    // The form is exactly `command|framework <ID_NAME> <id>`; the first word decides the framework
    // flag.
    Need(line, 3);
    if (line.tokens.size() != 3) Fail(line.number, line.tokens[0].text + " <ID_NAME> <id>");
    Command c{line.tokens[1].text, Number(line, line.tokens[2]), line.tokens[0].text == "framework",
              line.number};
    if (c.name.rfind("ID_", 0) != 0) Fail(line.number, "a command's name begins with ID_");
    if (c.id <= 0) Fail(line.number, "a command id is above 0");
    if (commandIds_.count(c.name)) Fail(line.number, c.name + " is named twice");
    // Both the name and the number must be new; CommandName scans the commands read so far, and an
    // empty result means the number is free.
    if (auto other = CommandName(out_, c.id); !other.empty())
      Fail(line.number, "command " + std::to_string(c.id) + " is already " + other);
    commandIds_[c.name] = c.id;
    out_.commands.push_back(c);
  }

  // An id: a number, or a command by its name.
  int Id(const Line& line, const Token& token) const {
    // Names resolve through commandIds_, which holds only commands from earlier lines, so a
    // command line must come before any line that names it.
    if (token.text.rfind("ID_", 0) == 0 && !token.quoted) {
      auto found = commandIds_.find(token.text);
      if (found == commandIds_.end())
        Fail(line.number, "no command " + token.text + " (a command line names it first)");
      return found->second;
    }
    const int id = Number(line, token);
    // A bare number that equals a command's id is refused, so each command's number appears only
    // on its own command line.
    if (auto name = CommandName(out_, id); !name.empty())
      Fail(line.number, "command " + token.text + " is " + name + ": write its name");
    return id;
  }

  // A menu item's or toolbar button's command, which only its name gives.
  int CommandId(const Line& line, const Token& token) const {
    // Unlike Id, a plain number is never accepted here, even one that no command uses.
    if (token.text.rfind("ID_", 0) != 0)
      Fail(line.number, "a command by its ID_ name, not " + token.text);
    return Id(line, token);
  }

  // Dispatches one top-level line by its first word; toolbar, menu and dialog then pull their body
  // lines through Next up to their "end".
  void Block(const Line& line) {
    const std::string& kind = line.tokens[0].text;
    if (kind == "command" || kind == "framework") {
      CommandLine(line);
    } else if (kind == "text") {
      Need(line, 4);
      // The form is `text <id> <kind> <owner>` followed by its texts, and both en and zh are
      // required.
      AddText(Id(line, line.tokens[1]), line.tokens[2].text, line.tokens[3].text,
              RequireTranslated(line, ReadTexts(line, 4)), line.number);
    } else if (kind == "string") {
      Need(line, 3);
      const Texts t = ReadTexts(line, 3);
      if (!t.hasRes) Fail(line.number, "a string needs res");
      out_.strings.push_back({Id(line, line.tokens[1]), line.tokens[2].text, t.res});
    } else if (kind == "bitmap" || kind == "icon" || kind == "cursor") {
      // A cursor line carries two more numbers after the three fixed fields, its hot spot x and y.
      Need(line, kind == "cursor" ? 6 : 4);
      Image image{kind, Number(line, line.tokens[1]), line.tokens[2].text, line.tokens[3].text};
      if (kind == "cursor") {
        image.hotX = Number(line, line.tokens[4]);
        image.hotY = Number(line, line.tokens[5]);
      }
      out_.images.push_back(image);
    } else if (kind == "toolbar") {
      ToolbarBlock(line);
    } else if (kind == "menu") {
      Need(line, 3);
      Menu menu{Number(line, line.tokens[1]), line.tokens[2].text, {}};
      // The menu's owner is passed down so each item's text is registered under it.
      menu.items = MenuItems(menu.owner);
      out_.menus.push_back(menu);
    } else if (kind == "dialog") {
      DialogBlock(line);
    } else {
      Fail(line.number, "unknown entry: " + kind);
    }
  }

  static const Texts& RequireTranslated(const Line& line, const Texts& t) {
    if (!t.hasEn) Fail(line.number, "a text needs en and zh");
    return t;
  }

  void ToolbarBlock(const Line& head) {
    // The header holds four fields after the keyword; the body lines are `separator`, stored as
    // button 0, or `button <ID_NAME>`, up to "end".
    Need(head, 5);
    Toolbar bar{Number(head, head.tokens[1]),
                head.tokens[2].text,
                Number(head, head.tokens[3]),
                Number(head, head.tokens[4]),
                {}};
    for (;;) {
      const Line& line = Next();
      const std::string& key = line.tokens[0].text;
      if (key == "end") break;
      if (key == "separator") {
        bar.buttons.push_back(0);
      } else if (key == "button") {
        Need(line, 2);
        bar.buttons.push_back(CommandId(line, line.tokens[1]));
      } else {
        Fail(line.number, "unknown toolbar line: " + key);
      }
    }
    out_.toolbars.push_back(bar);
  }

  // Recursive: each popup reads its own children up to its own "end", so nested menus need one
  // "end" per popup plus one for the menu.
  std::vector<MenuNode> MenuItems(const std::string& owner) {
    std::vector<MenuNode> items;
    for (;;) {
      const Line& line = Next();
      const std::string& key = line.tokens[0].text;
      if (key == "end") return items;
      MenuNode node;
      if (key == "separator") {
        node.separator = true;
      } else if (key == "item" || key == "popup") {
        Need(line, 2);
        node.popup = key == "popup";
        // A popup's id may be a number or a command name, while an item must name its command.
        node.id = node.popup ? Id(line, line.tokens[1]) : CommandId(line, line.tokens[1]);
        const Texts t = RequireTranslated(line, ReadTexts(line, 2));
        // Each item and popup registers its id's texts, so a second menu entry with the same id
        // fails in AddText.
        AddText(node.id, node.popup ? "menu" : "command", owner, t, line.number);
        // Without res, the resource file shows the Chinese wording.
        node.res = t.hasRes ? t.res : t.zh;
        if (node.popup) node.children = MenuItems(owner);
      } else {
        Fail(line.number, "unknown menu line: " + key);
      }
      items.push_back(node);
    }
  }

  // Four words from `at` of a dialog or control line: x, y, width, height.
  static void ReadRect(const Line& line, size_t at, int& x, int& y, int& cx, int& cy) {
    // The four tokens from `at` must exist; callers make sure of this through Need before calling.
    x = Number(line, line.tokens[at]);
    y = Number(line, line.tokens[at + 1]);
    cx = Number(line, line.tokens[at + 2]);
    cy = Number(line, line.tokens[at + 3]);
  }

  // The header is `dialog <id> <owner> x y cx cy`; the body lines may come in any order, except
  // that controls must follow the caption.
  void DialogBlock(const Line& head) {
    Need(head, 7);
    Dialog d;
    d.id = Number(head, head.tokens[1]);
    d.owner = head.tokens[2].text;
    ReadRect(head, 3, d.x, d.y, d.cx, d.cy);
    d.line = head.number;
    bool captionSeen = false;
    for (;;) {
      const Line& line = Next();
      const std::string& key = line.tokens[0].text;
      if (key == "end") break;
      if (key == "style") {
        Need(line, 2);
        d.style = line.tokens[1].text;
      } else if (key == "font") {
        if (line.tokens.size() < 3 || !line.tokens[2].quoted)
          Fail(line.number, "font <points> \"<face>\"");
        d.fontPoints = Number(line, line.tokens[1]);
        d.fontFace = line.tokens[2].text;
      } else if (key == "translate") {
        // "translate controls": the controls take their texts, the caption none (a bar).
        if (line.tokens.size() != 2 || line.tokens[1].text != "controls")
          Fail(line.number, "translate controls");
        // Controls can then be translated even when the caption has no en/zh pair.
        d.translated = true;
      } else if (key == "purpose") {
        if (line.tokens.size() < 2 || !line.tokens[1].quoted)
          Fail(line.number, "purpose \"<text>\"");
        d.purpose = line.tokens[1].text;
      } else if (key == "caption") {
        const Texts t = ReadTexts(line, 1);
        // A translated caption marks the whole dialog translated, and its texts are registered
        // under the dialog's own id with kind "dialog".
        d.translated = d.translated || t.hasEn;
        d.captionTranslated = t.hasEn;
        if (t.hasEn) AddText(d.id, "dialog", d.owner, t, line.number);
        d.caption = t.hasRes ? t.res : t.zh;
        captionSeen = true;
      } else if (key == "control") {
        // Because controls come after the caption, d.translated is already settled when each
        // control is checked against it.
        if (!captionSeen) Fail(line.number, "the caption comes before the controls");
        d.controls.push_back(ControlLine(d, line));
      } else {
        Fail(line.number, "unknown dialog line: " + key);
      }
    }
    out_.dialogs.push_back(d);
  }

  // control <id> [<IDC_NAME>] <class> <x> <y> <width> <height> [<styles>] [texts]
  Control ControlLine(const Dialog& d, const Line& line) {
    // Seven tokens cover keyword, id, class and the four rectangle values; a named control needs
    // eight.
    Need(line, 7);
    Control c;
    c.id = Number(line, line.tokens[1]);
    size_t next = 2;
    if (line.tokens[2].text.rfind("IDC_", 0) == 0 && !line.tokens[2].quoted) {
      Need(line, 8);
      c.name = line.tokens[next++].text;
      // IDC_STATIC reads as -1, which never takes a name.
      if (c.id == -1) Fail(line.number, "IDC_STATIC has no name of its own");
      // Within one dialog a name may be used once, and an id may carry only one name, though
      // unnamed controls may share an id.
      for (const Control& other : d.controls) {
        const std::string where = " (line " + std::to_string(other.line) + ")";
        if (other.name == c.name)
          Fail(line.number,
               "dialog " + std::to_string(d.id) + " already names a control " + c.name + where);
        if (other.id == c.id && !other.name.empty())
          Fail(line.number,
               "control " + std::to_string(c.id) + " is already named " + other.name + where);
      }
    }
    c.cls = line.tokens[next++].text;
    ReadRect(line, next, c.x, c.y, c.cx, c.cy);
    c.line = line.number;
    next += 4;
    // The token after the rectangle is taken as the style only if it is a bare word that is not
    // one of these text keywords.
    static const std::set<std::string> words = {"en", "zh", "res", "same", "keep", "needs"};
    if (next < line.tokens.size() && !line.tokens[next].quoted &&
        !words.count(line.tokens[next].text))
      c.style = line.tokens[next++].text;
    const Texts t = ReadTexts(line, next);
    c.keep = t.keep;
    if (t.hasEn) {
      if (!d.translated)
        Fail(line.number, "dialog " + std::to_string(d.id) + " is not translated; write res");
      AddText(c.id, "control", d.owner, t, line.number);
      c.translated = true;
    } else if (t.same) {
      // `same` only records the control's id and line; Run checks it later and ParseInventory
      // fills in its wording afterwards.
      sameRefs_.emplace_back(c.id, line.number);
      c.translated = true;
    }
    c.res = t.hasRes ? t.res : t.zh;
    // In a translated dialog, a Static or Button with visible text must have en/zh or be marked
    // keep; controls with no text pass.
    if (d.translated && !c.translated && !c.keep && !c.res.empty() &&
        (c.cls == "Static" || c.cls == "Button"))
      Fail(line.number, "a label of a translated dialog needs en and zh (or keep)");
    // Only ComboBox is free of the bottom-edge check. With a dialog 100 wide, a control at x 90
    // with width 20 ends at 110 and is refused.
    if (c.x < 0 || c.y < 0 || c.x + c.cx > d.cx || (c.cls != "ComboBox" && c.y + c.cy > d.cy))
      Fail(line.number, "control " + std::to_string(c.id) + " lies outside its dialog");
    return c;
  }

  // The caller's inventory, filled while parsing; nothing is copied out at the end.
  Inventory& out_;
  // Command names already read, mapped to their ids, for resolving ID_ names.
  std::map<std::string, int> commandIds_;
  std::vector<Line> lines_;
  // Index of the next line in lines_ for Next to hand out.
  size_t pos_ = 0;
  // Pairs of (control id, line number) from `same` controls, checked once at the end of Run.
  std::vector<std::pair<int, int>> sameRefs_;
};

}  // namespace

// A linear search over the commands; it returns an empty string when no command has the id, and a
// real name is never empty because it must begin with ID_.
std::string CommandName(const Inventory& inventory, int id) {
  for (const Command& c : inventory.commands)
    if (c.id == id) return c.name;
  return {};
}

std::string ReadTextFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, '\r' included, which Tokenize treats as a blank.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool LoadInventory(const std::string& folder, Inventory& out, std::string& error) {
  // The program's version is written once, in the build (PELMORAN_VERSION);
  // the table names it where a text shows it, and the generated files have
  // it filled in, so a new version makes them stale until regenerated.
  std::string text = ReadTextFile(folder + "/inventory.txt");
  const std::string mark = "@PELMORAN_VERSION@";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.replace(at, mark.size(), PELMORAN_VERSION);
  return ParseInventory(text, out, error);
}

bool ParseInventory(const std::string& text, Inventory& out, std::string& error) {
  // The inventory is reset first, so when parsing fails `out` keeps whatever was read before the
  // error.
  out = Inventory{};
  try {
    // Tokenizing happens in the constructor, so its errors are caught here as well.
    Parser(text, out).Run();
  } catch (const std::string& message) {
    error = message;
    return false;
  }
  // A control that shares another's texts shows its Chinese wording in the template.
  for (Dialog& d : out.dialogs)
    for (Control& c : d.controls)
      if (c.translated && c.res.empty())
        if (auto found = out.texts.find(c.id); found != out.texts.end()) c.res = found->second.zh;
  return true;
}

}  // namespace resgen
