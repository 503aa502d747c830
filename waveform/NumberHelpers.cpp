/*
 * Parses and formats numbers with the platform runtime's routines (CrtAtof, CrtStrtod, CrtFormat)
 * and local atoi and hex readers. Text is first normalised by stripping blanks and upper-casing.
 * StrToInt sends text starting with "0X" to HexStrToInt and other text to Atoi, then applies the
 * sign itself.
 */
#include "waveform/NumberHelpers.h"

#include "platform/afx/CrtScan.h"
#include "platform/win/CrtFormat.h"
#include "waveform/WaveStore.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

CString WithoutBlanksUpper(CString text) {
  text.Remove(' ');
  text.MakeUpper();
  return text;
}

bool IsCrtSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The runtime's atoi: white space, an optional sign, decimal digits; beyond
// int's range the nearest end of it.
int Atoi(const char* p) {
  while (IsCrtSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Reading stops once the value passes INT_MAX + 1, so a long run of digits cannot overflow
    // long long, and the clamp below still gives INT_MAX or INT_MIN; '-2147483648' holds
    // 2147483648 here and fits exactly after negation.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Any other character counts as digit 0 yet keeps its place: '1G' reads as 16, 'G1' as 1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

namespace waveform {

double StrToDouble(CString text) { return CrtAtof(WithoutBlanksUpper(text)); }

std::optional<double> StrToDoubleWhole(CString text) {
  const CString plain = WithoutBlanksUpper(text);
  const char* start = plain.GetString();
  char* end = nullptr;
  const double value = CrtStrtod(start, &end);
  if (end == start || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

int StrToInt(CString text) {
  text = WithoutBlanksUpper(text);
  const bool negative = !text.IsEmpty() && text[0] == '-';
  text.Remove('+');
  text.Remove('-');
  // Both signs are gone by now, so the prefix is found after '-' too. The whole text goes to
  // HexStrToInt, where 'X' and the leading '0' add nothing: '0X10' gives 16.
  const int value = text.Left(2) == "0X" ? HexStrToInt(text) : Atoi(text);
  // Negated with wrapping, so that the hexadecimal INT_MIN stays itself.
  return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(value)) : value;
}

int HexStrToInt(CString text) {
  std::uint32_t sum = 0, weight = 1;
  for (int i = text.GetLength() - 1; i >= 0; --i) {
    sum += static_cast<std::uint32_t>(HexDigit(text[i])) * weight;
    weight *= 16;
  }
  return static_cast<int>(sum);
}

CString IntToStr(int value, int flag) { return CString(CrtFormat(flag ? "%+d" : "%d", value)); }

CString IntToStr2(int value, int flag) { return IntToStr(value, flag); }

CString DoubleToStr(double value) { return CString(CrtFormat("%0.9f", value)); }

double IntPow(double x, int n) {
  double result = 1.0;
  if (n >= 0) {
    for (int i = 0; i < n; ++i) result *= x;
  } else {
    for (long long i = n; i < 0; ++i) result /= x;
  }
  return result;
}

bool IsWaveNameUsed(CString name) {
  name.Trim(' ');
  // FindName gives -1 for no match, so any other index means the trimmed name is taken.
  return g_WaveStore.FindName(name) != -1;
}

}  // namespace waveform
