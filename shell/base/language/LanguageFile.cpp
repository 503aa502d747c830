#include "shell/base/language/LanguageFile.h"

#include "platform/com/CodePage.h"
#include "platform/win/PrivateProfile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace language {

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

std::size_t CutCharacterAtEnd(std::string_view bytes) {
  // A lead byte at most three bytes from the end, only continuation bytes after it.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t announced = c >= 0xC2 && c <= 0xDF   ? 2
                                  : c >= 0xE0 && c <= 0xEF ? 3
                                  : c >= 0xF0 && c <= 0xF4 ? 4
                                                           : 0;
    return announced > back ? back : 0;
  }
  return 0;
}

namespace {

// The last entry of a section buffer the reader filled (empty when none).
std::string_view LastEntry(const char* buffer, std::size_t size) {
  std::string_view last;
  std::size_t pos = 0;
  while (pos < size && buffer[pos] != '\0') {
    const std::size_t length = strnlen(buffer + pos, size - pos);
    last = std::string_view(buffer + pos, length);
    pos += length + 1;
  }
  return last;
}

// How the bytes end, as FileRead::Ending says, once the section is read.
// The file's last line is the section's last entry when the reader put the
// same text last in its buffer: a comment or a blank line never gets there.
FileRead::Ending EndingOf(std::string_view bytes, std::size_t cutCharacter, const char* buffer,
                          std::size_t size) {
  using Ending = FileRead::Ending;
  if (!cutCharacter && (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r'))
    return Ending::Closed;
  const std::size_t lineStart = bytes.rfind('\n');
  const std::string_view lastLine =
      bytes.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1);
  const bool lastEntry = LastEntry(buffer, size) == lastLine;
  if (cutCharacter) return lastEntry ? Ending::CutInEntry : Ending::CutAfterEntries;
  return lastEntry ? Ending::Open : Ending::Closed;
}

}  // namespace

FileRead ReadSectionFile(LPCSTR path, char* buffer, DWORD size, SectionParser parse,
                         bool endMayBeCut) {
  FileRead read;
  std::string bytes;
  {
    std::ifstream in(path ? path : "", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t cutCharacter = endMayBeCut ? CutCharacterAtEnd(bytes) : 0;
  read.damagedLine =
      FirstDamagedLine(std::string_view(bytes).substr(0, bytes.size() - cutCharacter));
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
    read.ending = EndingOf(bytes, cutCharacter, buffer, size);
  }
  return read;
}

}  // namespace language
