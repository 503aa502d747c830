#include "shell/base/language/LanguageFile.h"

#include "platform/win/PrivateProfile.h"

#include <fstream>
#include <iterator>
#include <string>

namespace language {

namespace {

// The length of the well-formed UTF-8 sequence that starts at bytes[i] (its
// lead byte is 0x80 or above), or 0: a stray continuation byte, a lead byte
// no character begins with (C0, C1, F5 to FF), a sequence cut short, an
// overlong form, a surrogate or a code point above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // the surrogates U+D800 to U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(bytes[i + k]);
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return length;
}

}  // namespace

long long FirstDamagedLine(std::string_view bytes) {
  long long line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      ++line;
    } else if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] != '\n') return line;  // a line end ends a file too
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      return line;
    } else if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(bytes, i);
      if (length == 0) return line;
      i += length - 1;
    }
  }
  return 0;
}

FileRead ReadSectionFile(LPCSTR path, char* buffer, DWORD size, SectionParser parse) {
  FileRead read;
  {
    std::ifstream in(path ? path : "", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    read.damagedLine = FirstDamagedLine(bytes);
  }
  if (read.damagedLine != 0) {
    read.state = FileRead::State::Damaged;
    return read;
  }
  // The reader reports size - 2 both for a list it cut and for one that fits
  // with one byte to spare; only a cut list ends in the buffer's last byte,
  // which it sets to NUL. A buffer of two bytes tells the two apart no longer.
  if (size >= 3) buffer[size - 1] = '\x01';
  const DWORD count = GetPrivateProfileSection("Translation", buffer, size, path);
  const bool cut = size >= 2 && count == size - 2 && (size < 3 || buffer[size - 1] == '\0');
  if (size >= 3) buffer[size - 1] = '\0';
  if (cut) {
    read.state = FileRead::State::TooLarge;
  } else if (count == 0) {
    read.state = FileRead::State::Empty;
  } else {
    read.state = FileRead::State::Parsed;
    read.report = parse(buffer, size);
  }
  return read;
}

}  // namespace language
