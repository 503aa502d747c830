/*
 * Converts between UTF-8 and UTF-16 in the shape of the Windows calls MultiByteToWideChar and
 * WideCharToMultiByte. Each code page these calls accept is treated as UTF-8, and GetACP reports
 * CP_UTF8. ToWide and ToUtf8 decode one character at a time and put U+FFFD in place of each
 * malformed sequence or lone surrogate. The ERR_INVALID_CHARS flags turn that into a failure
 * instead. Deliver then answers a size query or copies the result out, in the Windows manner of a
 * 0 return plus SetLastError.
 */
#include "platform/com/CodePage.h"

#include <cstring>

#include "platform/win/HResult.h"
#include "platform/win/LastError.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The ANSI, OEM and thread code pages are treated as UTF-8 as well.
bool IsUtf8CodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP ||
         codePage == CP_UTF8;
}

// Decodes one character at text[i]; advances i; sets valid false for a
// malformed, overlong or surrogate sequence (which then takes one byte).
char32_t DecodeUtf8(std::string_view text, std::size_t& i, bool& valid) {
  const std::size_t length = Utf8SequenceLength(text, i);
  valid = length != 0;
  if (!valid) {
    // A bad sequence uses up only its first byte, so decoding picks up again at the next byte.
    ++i;
    return kReplacement;
  }
  // The lead byte keeps 7, 5, 4 or 3 bits; each continuation byte 6.
  const auto lead = static_cast<unsigned char>(text[i]);
  // The mask 0x7F >> length keeps 5, 4 or 3 bits of the lead byte. For é, C3 A9 gives (0xC3 &
  // 0x1F) << 6 | (0xA9 & 0x3F) = 0xE9.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += length;
  return value;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  // Characters above the BMP become a surrogate pair. U+1F600 minus 0x10000 is 0xF600: D800 + 0x3D
  // = D83D, then DC00 + 0x200 = DE00.
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool ToWide(std::string_view text, std::u16string& out) {
  bool allValid = true;
  for (std::size_t i = 0; i < text.size();) {
    bool valid = true;
    AppendUtf16(out, DecodeUtf8(text, i, valid));
    // Decoding goes on past a bad sequence. The result only reports whether any replacement was
    // made.
    allValid = allValid && valid;
  }
  return allValid;
}

bool ToUtf8(std::u16string_view text, std::string& out) {
  bool allValid = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // A high surrogate followed by a low one makes a single character, and both units are used
      // up.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // a lone surrogate
      allValid = false;
    }
    AppendUtf8(out, c);
  }
  return allValid;
}

template <class Out>
int Deliver(const Out& converted, typename Out::value_type* target, int targetSize) {
  const int needed = static_cast<int>(converted.size());
  // A target size of 0 is a size query: the count needed is returned and nothing is written. When
  // the length was -1, that count includes the terminating zero.
  if (targetSize == 0) return needed;
  if (targetSize < needed) {
    // Too small a buffer gets nothing at all, not a part of the result.
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(target, converted.data(), converted.size() * sizeof(typename Out::value_type));
  return needed;
}

}  // namespace

UINT GetACP() { return CP_UTF8; }

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Most leads allow a second byte of 80 to BF; the lead bytes below narrow that range.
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
    // C0, C1 and F5 to FF never start a valid sequence; neither does a byte from 80 to BF.
    return 0;
  }
  // A sequence cut off by the end of the text is malformed.
  if (text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return length;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR target,
                        int targetChars) {
  // A length of 0 is refused, and -1 means the source ends with a zero that is converted too. A
  // nonzero target size needs a target.
  if (!IsUtf8CodePage(codePage) || source == nullptr || sourceBytes == 0 || sourceBytes < -1 ||
      targetChars < 0 || (targetChars > 0 && target == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::size_t length =
      sourceBytes == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceBytes);
  std::u16string converted;
  // Without MB_ERR_INVALID_CHARS, bad input still converts, with U+FFFD in its place.
  if (!ToWide(std::string_view(source, length), converted) && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(converted, target, targetChars);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceChars, LPSTR target,
                        int targetBytes, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  // No default character is supported, since invalid input is either replaced with U+FFFD or made
  // to fail.
  if (!IsUtf8CodePage(codePage) || source == nullptr || sourceChars == 0 || sourceChars < -1 ||
      targetBytes < 0 || (targetBytes > 0 && target == nullptr) || defaultChar != nullptr ||
      usedDefaultChar != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t length = 0;
  // Counts units up to the zero and adds one, so the zero goes into the result as well.
  if (sourceChars == -1) {
    while (source[length] != 0) ++length;
    ++length;
  } else {
    length = static_cast<std::size_t>(sourceChars);
  }
  std::string converted;
  // With WC_ERR_INVALID_CHARS, a lone surrogate makes the whole call fail instead of being
  // replaced.
  if (!ToUtf8(std::u16string_view(source, length), converted) && (flags & WC_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(converted, target, targetBytes);
}

// Invalid input is kept as U+FFFD; these helpers never report a failure.
std::u16string WideFromUtf8(std::string_view utf8) {
  std::u16string out;
  ToWide(utf8, out);
  return out;
}

std::string Utf8FromWide(std::u16string_view wide) {
  std::string out;
  ToUtf8(wide, out);
  return out;
}
