/*
 * Implements the runtime's scanf family, strtod and atof over either a string or a FILE stream.
 * Scan walks the format itself and matches white space and literal characters through Source's
 * Peek and Take. Floating conversions are read by ReadNumberForm and valued by NumberFormValue.
 * Every other directive is rewritten by CrtScanFormat into this C library's spelling and run one
 * at a time through Source::Convert. Source counts the characters consumed, which serves %n and
 * CrtStrtod's end pointer. The result is scanf's: the number of targets assigned, or EOF when
 * input runs out before any conversion.
 */
#include "platform/afx/CrtScan.h"

#include "platform/win/NumberForm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Where scanned characters come from: a string or a stream.
class Source {
 public:
  explicit Source(const char* text) : m_text(text) {}
  explicit Source(std::FILE* stream) : m_stream(stream) {}

  int Peek() {
    // The byte is widened as unsigned char so values above 127 never collide with EOF; a string's
    // terminating NUL reads as EOF.
    if (m_text) return m_text[m_used] ? static_cast<unsigned char>(m_text[m_used]) : EOF;
    // A stream is peeked by reading one character and pushing it back, which relies on one
    // character of ungetc pushback.
    const int c = std::getc(m_stream);
    if (c != EOF) std::ungetc(c, m_stream);
    return c;
  }
  void Take() {
    if (!m_text) std::getc(m_stream);
    // m_used grows for streams too, so Used gives a %n position whatever the source.
    ++m_used;
  }
  // One conversion of this C library at the current place; the count of
  // characters it used, or -1 when it failed.
  int Convert(const std::string& directive, void* target) {
    int used = -1;
    // The appended %n makes the library store how many characters this one directive consumed.
    const std::string format = directive + "%n";
    // %n is stored only when the conversion before it succeeded, so it alone
    // says how far this went; the count of conversions adds nothing.
    [[maybe_unused]] int converted = 0;
    if (m_text) {
      // A null target means the directive was suppressed with '*', so only the %n counter is
      // passed.
      if (target)
        converted = std::sscanf(m_text + m_used, format.c_str(), target, &used);
      else
        converted = std::sscanf(m_text + m_used, format.c_str(), &used);
    } else if (target) {
      converted = std::fscanf(m_stream, format.c_str(), target, &used);
    } else {
      converted = std::fscanf(m_stream, format.c_str(), &used);
    }
    // On failure used stays -1 and a string source's position does not move.
    if (used >= 0) m_used += used;
    return used;
  }
  int Used() const { return static_cast<int>(m_used); }
  // Returns the last count characters to a string source; a stream keeps
  // them consumed, as the platform's streams do.
  void GiveBack(std::size_t count) {
    if (m_text) m_used -= count;
  }

 private:
  const char* m_text = nullptr;
  std::FILE* m_stream = nullptr;
  std::size_t m_used = 0;
};

void SkipSpace(Source& in) {
  while (in.Peek() != EOF && std::isspace(in.Peek())) in.Take();
}

struct Directive {
  bool suppress = false;
  int width = 0;
  std::string length;  // the runtime's modifier as written
  char conversion = 0;
  std::string text;  // the whole directive, for this C library
};

const char* ParseDirective(const char* p, Directive& d) {
  // The caller passes the character after '%', so one step back recovers the whole directive text.
  const char* start = p - 1;  // the '%'
  if (*p == '*') d.suppress = true, ++p;
  while (*p >= '0' && *p <= '9') d.width = d.width * 10 + (*p++ - '0');
  // Longer modifiers come before their prefixes and the first match wins, so "I64" is not read as
  // "I" nor "hh" as "h".
  static const char* const kModifiers[] = {"I64", "I32", "hh", "ll", "h", "l",
                                           "L",   "w",   "I",  "z",  "t", "j"};
  for (const char* m : kModifiers) {
    if (std::strncmp(p, m, std::strlen(m)) == 0) {
      d.length = m;
      p += std::strlen(m);
      break;
    }
  }
  // A format that ends inside a directive yields null, and Scan then stops and returns what it has
  // assigned.
  if (!*p) return nullptr;
  d.conversion = *p++;
  // A ']' right after '[' or "[^" is a member of the set, not its end: "%[]a]" accepts ']' and
  // 'a'.
  if (d.conversion == '[') {
    if (*p == '^') ++p;
    if (*p == ']') ++p;
    while (*p && *p != ']') ++p;
    if (*p) ++p;
  }
  // Stored in this library's spelling, e.g. "%I64d" becomes "%lld" and "%ld" becomes "%d".
  d.text = CrtScanFormat(std::string(start, p).c_str());
  return p;
}

int Scan(Source& in, const char* format, va_list args) {
  int assigned = 0;
  // Tells an input failure before the first conversion (EOF) from a later failure (the count so
  // far).
  bool converted = false;
  for (const char* p = format; *p;) {
    if (std::isspace(static_cast<unsigned char>(*p))) {
      SkipSpace(in);
      ++p;
      continue;
    }
    // "%%" is matched as a literal '%' after skipping white space; any other non-directive
    // character must match exactly, without skipping.
    if (*p != '%' || p[1] == '%') {
      const char literal = *p;
      p += (*p == '%') ? 2 : 1;
      if (literal == '%') SkipSpace(in);
      if (in.Peek() != static_cast<unsigned char>(literal))
        return (!converted && in.Peek() == EOF) ? EOF : assigned;
      in.Take();
      continue;
    }
    Directive d;
    p = ParseDirective(p + 1, d);
    if (!p) break;
    if (d.conversion == 'n') {
      // %n consumes no input and is not counted among the assigned targets.
      if (!d.suppress) *va_arg(args, int*) = in.Used();
      continue;
    }
    // A suppressed directive takes no argument, which keeps the va_list in step with the format.
    void* target = d.suppress ? nullptr : va_arg(args, void*);
    // Floating conversions never reach the C library: the number text, bounded by the width, is
    // read by ReadNumberForm and valued by NumberFormValue.
    if (std::strchr("eEfgGaA", d.conversion)) {
      SkipSpace(in);
      if (in.Peek() == EOF) return converted ? assigned : EOF;
      std::string number;
      if (!ReadNumberForm(in, d.width, number)) return assigned;
      const double value = NumberFormValue(number);
      if (target) {
        // Only "l" and "L" store a double; no modifier or any other stores a float.
        if (d.length == "l" || d.length == "L")
          *static_cast<double*>(target) = value;
        else
          *static_cast<float*>(target) = static_cast<float>(value);
        ++assigned;
      }
      converted = true;
      continue;
    }
    // %c and %[ take white space as input; every other conversion skips it here so EOF is seen
    // before calling the library.
    if (!std::strchr("c[", d.conversion)) {
      SkipSpace(in);
      if (in.Peek() == EOF) return converted ? assigned : EOF;
    }
    if (in.Convert(d.text, target) < 0) return (!converted && in.Peek() == EOF) ? EOF : assigned;
    converted = true;
    if (target) ++assigned;
  }
  return assigned;
}

}  // namespace

std::string CrtScanFormat(const char* format) {
  std::string out;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    out += *p++;
    if (*p == '%') {
      out += *p++;
      continue;
    }
    if (*p == '*') out += *p++;
    while (*p >= '0' && *p <= '9') out += *p++;
    std::string length;
    if (std::strncmp(p, "I64", 3) == 0)
      length = "ll", p += 3;
    else if (std::strncmp(p, "I32", 3) == 0)
      p += 3;
    else if (std::strncmp(p, "hh", 2) == 0 || std::strncmp(p, "ll", 2) == 0)
      length.assign(p, 2), p += 2;
    else if (std::strchr("hlLwIztj", *p) && *p)
      length.assign(p, 1), ++p;
    const char c = *p;
    // A format ending after '%' and its flags stops here, keeping what was already copied.
    if (c == '\0') break;
    if (std::strchr("diouxXn", c)) {
      if (length == "l")
        length.clear();  // the runtime's long is 32 bits
      else if (length == "I")
        length = "z";
    } else if (std::strchr("eEfgGaA", c)) {
      if (length == "L") length = "l";  // the runtime's long double is double
    } else {
      length.clear();  // characters and strings are read narrow
    }
    out += length;
    if (c == '[') {
      out += *p++;
      if (*p == '^') out += *p++;
      if (*p == ']') out += *p++;
      while (*p && *p != ']') out += *p++;
      if (*p) out += *p++;
      continue;
    }
    // Wide S and C become narrow s and c, matching the dropped length.
    out += (c == 'S' ? 's' : c == 'C' ? 'c' : c);
    ++p;
  }
  return out;
}

int CrtVsscanf(const char* text, const char* format, va_list args) {
  Source in(text);
  return Scan(in, format, args);
}

int CrtSscanf(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = CrtVsscanf(text, format, args);
  va_end(args);
  return n;
}

int CrtVfscanf(std::FILE* stream, const char* format, va_list args) {
  Source in(stream);
  return Scan(in, format, args);
}

int CrtFscanf(std::FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = CrtVfscanf(stream, format, args);
  va_end(args);
  return n;
}

// On failure *end is text itself, not past the skipped white space; on success it points past
// everything consumed, white space included.
double CrtStrtod(const char* text, char** end) {
  Source in(text);
  SkipSpace(in);
  std::string number;
  if (!ReadNumberForm(in, 0, number)) {
    if (end) *end = const_cast<char*>(text);
    return 0.0;
  }
  if (end) *end = const_cast<char*>(text) + in.Used();
  return NumberFormValue(number);
}

double CrtAtof(const char* text) { return CrtStrtod(text, nullptr); }
