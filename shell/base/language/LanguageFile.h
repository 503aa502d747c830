#pragma once
// Reading one language file or the key file: its bytes checked, its section
// "Translation" read with the platform's profile reader into the fixed
// buffer, and the buffer parsed into the translator's table. The translator
// (shell/base/Translator.h) turns each outcome into its box.

#include "platform/win/WinTypes.h"
#include "shell/base/language/LanguageTables.h"

#include <string_view>

namespace language {

struct FileRead {
  enum class State {
    Parsed,    // the section was parsed (report tells what it left out)
    Empty,     // no file, no section, or no entry in it
    TooLarge,  // the entries did not fit the buffer: nothing parsed
    Damaged,   // a byte no entry can hold: nothing parsed
  };
  // How the file ends, which tells a file cut short and whether the cut
  // took the section's last entry with it (Parsed only). A file can only
  // end inside a character where its end was allowed to be cut.
  enum class Ending {
    Closed,           // with a line end, or a last line that is no entry of the section
    Open,             // the section's last entry is the file's last line, without a line end
    CutInEntry,       // inside a UTF-8 character of the section's last entry, its last line
    CutAfterEntries,  // inside a UTF-8 character of a line that is no entry of the section
  };
  State state = State::Empty;
  long long damagedLine = 0;  // Damaged: the line (from 1) holding that byte
  SectionParseReport report;  // Parsed
  Ending ending = Ending::Closed;
};

using SectionParser = SectionParseReport (*)(const char* buffer, std::size_t size);

// The number (from 1) of the first line holding a byte that no entry can
// hold, 0 when there is none. Such a byte would split or bend its entry, and
// entries are paired with the key file by position, so every later text would
// land on the wrong id: a NUL, a control character other than the tab, and a
// carriage return that does not end its line. The texts are UTF-8, so a byte
// that is not part of a well-formed UTF-8 sequence is one too: its text would
// show garbled.
long long FirstDamagedLine(std::string_view bytes);

// The number of bytes at the end of `bytes` that begin a UTF-8 character
// the end cuts short (a lead byte and fewer continuation bytes than it
// announces); 0 when the bytes end with a whole character.
std::size_t CutCharacterAtEnd(std::string_view bytes);

// Reads the file at path (a damaged file is not parsed at all), then its
// section "Translation" into buffer of size bytes, and parses it with parse.
// With `endMayBeCut` a character cut short by the file's end is no damage:
// the file is read, and said to end there (a language file cut short is
// paired with the key file by key, its cut entry left out).
FileRead ReadSectionFile(LPCSTR path, char* buffer, DWORD size, SectionParser parse,
                         bool endMayBeCut = false);

}  // namespace language
