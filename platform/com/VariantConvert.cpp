// VariantChangeType: one intermediate form (signed, unsigned, real, currency
// or text) between every source and target type.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/CodePage.h"
#include "platform/com/CurrencyText.h"
#include "platform/com/DateText.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/win/NumericLocale.h"
#include "platform/win/NumberForm.h"

namespace {

// One number in the form it came in. kind chooses the field: i for Signed and Currency, u for
// Unsigned, d for Real. fromBool marks a boolean source, whose true is -1, so unsigned targets can
// take it as all ones.
struct Number {
  enum Kind { Signed, Unsigned, Real, Currency } kind = Signed;
  LONGLONG i = 0;   // Signed, Currency (scaled by 10,000)
  ULONGLONG u = 0;  // Unsigned
  double d = 0;     // Real
  bool fromBool = false;
  bool beyondRange = false;  // a text whose value no double holds
};

constexpr LONGLONG kCurrencyScale = 10000;

// Currency is scaled back, so an i of 12345 gives 1.2345.
double AsDouble(const Number& n) {
  switch (n.kind) {
    case Number::Signed: return static_cast<double>(n.i);
    case Number::Unsigned: return static_cast<double>(n.u);
    case Number::Currency: return static_cast<double>(n.i) / kCurrencyScale;
    default: return n.d;
  }
}

std::string Trim(std::string text) {
  // Only spaces and tabs count as blanks; an all-blank text becomes empty.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualsNoCase(const std::string& a, const char* b) {
  // Compares whole strings with ASCII case folding; a mere prefix match gives false.
  std::size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == 0;
}

std::string TrimmedText(BSTR text) { return Trim(Utf8FromWide(BstrView(text))); }

// Text as a number: an integer when it is one, else a real; booleans spelt
// out. Numbers have the platform's one form, which the C runtime reads too.
std::optional<Number> ParseNumber(BSTR text) {
  // Boolean words are tried first and give Signed -1 or 0; the number form is checked after them.
  const std::string s = TrimmedText(text);
  Number n;
  if (EqualsNoCase(s, "true") || EqualsNoCase(s, "#true#")) {
    n.i = -1;
    n.fromBool = true;
    return n;
  }
  if (EqualsNoCase(s, "false") || EqualsNoCase(s, "#false#")) {
    n.fromBool = true;
    return n;
  }
  if (!IsNumberForm(s)) return std::nullopt;
  // A leading plus is skipped, because from_chars does not accept one.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  const char* end = s.data() + s.size();
  // Tried as Signed, then Unsigned, then Real. 18446744073709551615 overflows LONGLONG but fits
  // ULONGLONG, and in 1.5 the integer parse stops before the end, so it becomes Real.
  if (auto [p, ec] = std::from_chars(begin, end, n.i); ec == std::errc() && p == end) return n;
  if (auto [p, ec] = std::from_chars(begin, end, n.u); ec == std::errc() && p == end) {
    n.kind = Number::Unsigned;
    return n;
  }
  n.kind = Number::Real;
  n.d = NumberFormValue(s);
  // ConvertValue turns a marked text into DISP_E_OVERFLOW.
  n.beyondRange = std::isinf(n.d);
  return n;
}

// The source (already by value) as a number; nullopt when it is none.
std::optional<Number> ToNumber(const VARIANT& v) {
  Number n;
  switch (v.vt) {
    // An empty source reads as Signed zero.
    case VT_EMPTY: return n;
    case VT_I1: n.i = v.cVal; return n;
    case VT_I2: n.i = v.iVal; return n;
    case VT_I4: n.i = v.lVal; return n;
    case VT_INT: n.i = v.intVal; return n;
    case VT_I8: n.i = v.llVal; return n;
    case VT_BOOL:
      // boolVal keeps its sign, so VARIANT_TRUE becomes -1.
      n.i = v.boolVal;
      n.fromBool = true;
      return n;
    case VT_UI1:
      n.kind = Number::Unsigned;
      n.u = v.bVal;
      return n;
    case VT_UI2:
      n.kind = Number::Unsigned;
      n.u = v.uiVal;
      return n;
    case VT_UI4:
      n.kind = Number::Unsigned;
      n.u = v.ulVal;
      return n;
    case VT_UINT:
      n.kind = Number::Unsigned;
      n.u = v.uintVal;
      return n;
    case VT_UI8:
      n.kind = Number::Unsigned;
      n.u = v.ullVal;
      return n;
    case VT_R4:
      n.kind = Number::Real;
      n.d = v.fltVal;
      return n;
    case VT_R8:
      n.kind = Number::Real;
      n.d = v.dblVal;
      return n;
    case VT_DATE:
      n.kind = Number::Real;
      n.d = v.date;
      return n;
    case VT_CY:
      n.kind = Number::Currency;
      n.i = v.cyVal.int64;
      return n;
    case VT_BSTR: return ParseNumber(v.bstrVal);
    // NULL, error codes, objects, arrays and other tags have no number here.
    default: return std::nullopt;
  }
}

// Rounds half to even into [low, high]; false when out of range or NaN.
bool ToInteger(const Number& n, long double low, long double high, long double& out) {
  switch (n.kind) {
    case Number::Signed: out = n.i; break;
    case Number::Unsigned: out = n.u; break;
    // Rounds half to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4, and currency
    // 25000 (2.5) gives 2.
    case Number::Real: out = std::nearbyint(static_cast<long double>(n.d)); break;
    case Number::Currency:
      out = std::nearbyint(static_cast<long double>(n.i) / kCurrencyScale);
      break;
  }
  // The bounds are compared in long double, so 300 into an unsigned byte fails against 255.
  return !std::isnan(out) && out >= low && out <= high;
}

template <class T>
HRESULT StoreInteger(const Number& n, T& field) {
  // True (-1) into an unsigned type is all ones, as the platform gives it.
  if (n.fromBool && std::is_unsigned_v<T>) {
    // For example, true into VT_UI2 gives 65535.
    field = n.i != 0 ? std::numeric_limits<T>::max() : 0;
    return S_OK;
  }
  long double value = 0;
  if (!ToInteger(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
    return DISP_E_OVERFLOW;
  // Integer sources are stored from their exact field, because long double may be no wider than
  // double and would round large 64-bit values.
  if (n.kind == Number::Signed)
    field = static_cast<T>(n.i);
  else if (n.kind == Number::Unsigned)
    field = static_cast<T>(n.u);
  else
    field = static_cast<T>(value);
  return S_OK;
}

// The digit counts are 7 for floats and 15 for doubles: 0.1f prints as 0.1, and 1e20 as 1E+20.
std::string RealText(double value, int digits) { return FormatInCLocale("%.*G", digits, value); }

std::optional<std::string> ToText(const VARIANT& v, USHORT flags) {
  switch (v.vt) {
    case VT_EMPTY: return std::string();
    case VT_BOOL:
      // VARIANT_ALPHABOOL gives True or False; otherwise the text is -1 or 0.
      if (flags & VARIANT_ALPHABOOL) return std::string(v.boolVal ? "True" : "False");
      return std::string(v.boolVal ? "-1" : "0");
    // A NaN or an infinity has no number text that reads back.
    case VT_R4:
      if (!std::isfinite(v.fltVal)) return std::nullopt;
      return RealText(v.fltVal, 7);
    case VT_R8:
      if (!std::isfinite(v.dblVal)) return std::nullopt;
      return RealText(v.dblVal, 15);
    case VT_CY: return CurrencyText(v.cyVal.int64);
    case VT_DATE: return DateToText(v.date);
    default: break;
  }
  const std::optional<Number> n = ToNumber(v);
  if (!n) return std::nullopt;
  // Unsigned kinds print u, so values above LONGLONG's maximum keep their digits.
  return n->kind == Number::Unsigned ? std::to_string(n->u) : std::to_string(n->i);
}

HRESULT ConvertValue(const VARIANT& in, USHORT flags, VARTYPE vt, VARIANT& out);

// An object converts through its value property.
HRESULT ConvertObject(const VARIANT& in, USHORT flags, VARTYPE vt, VARIANT& out) {
  // Object to object: a null pointer stays null under the new tag. Otherwise QueryInterface gives
  // out its own reference, and a refusal is a type mismatch.
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (in.punkVal == nullptr) {
      out.vt = vt;
      return S_OK;
    }
    void* p = nullptr;
    const HRESULT hr =
        in.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    out.vt = vt;
    out.punkVal = static_cast<IUnknown*>(p);
    return S_OK;
  }
  // Only a dispatch object converts to a value type, through its DISPID_VALUE property, and only
  // when VARIANT_NOVALUEPROP is unset.
  if (in.vt != VT_DISPATCH || in.pdispVal == nullptr || (flags & VARIANT_NOVALUEPROP))
    return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = in.pdispVal->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                   DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  VARIANT plain;
  VariantInit(&plain);
  // The result is dereferenced and converted with VARIANT_NOVALUEPROP added, so a value property
  // that returns another object is not followed again.
  hr = VariantCopyInd(&plain, &value);
  VariantClear(&value);
  if (SUCCEEDED(hr)) hr = ConvertValue(plain, flags | VARIANT_NOVALUEPROP, vt, out);
  VariantClear(&plain);
  return hr;
}

// Any convertible source as text.
HRESULT ConvertToText(const VARIANT& in, USHORT flags, VARIANT& out) {
  const std::optional<std::string> text = ToText(in, flags);
  // A date that no calendar day holds, and a real that is not finite, has
  // no text: out of the range of what text can say.
  if (!text)
    return in.vt == VT_DATE || in.vt == VT_R4 || in.vt == VT_R8 ? DISP_E_OVERFLOW
                                                                : DISP_E_TYPEMISMATCH;
  // out becomes a BSTR only once the allocation succeeds.
  out.bstrVal = SysAllocStringFromUtf8(*text);
  if (out.bstrVal == nullptr) return E_OUTOFMEMORY;
  out.vt = VT_BSTR;
  return S_OK;
}

// A text that reads as a date; nullopt when it does not, and the text is
// then read as a number.
std::optional<HRESULT> DateOfText(BSTR text, VARIANT& out) {
  const std::optional<DATE> date = DateFromText(Utf8FromWide(BstrView(text)));
  // Text that is not a date falls back to number parsing in ConvertValue.
  if (!date) return std::nullopt;
  // Before the first midnight of the year 100 the time of day counts
  // backwards, out of the range (1/1/100 1:05 PM).
  if (!(*date >= kMinDate && *date <= kMaxDate)) return DISP_E_OVERFLOW;
  out.vt = VT_DATE;
  out.date = *date;
  return S_OK;
}

HRESULT StoreSingle(const Number& n, VARIANT& out) {
  const double d = AsDouble(n);
  // Finite values beyond float's range overflow, e.g. 1e39; infinities and NaN go straight to the
  // cast.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
  out.fltVal = static_cast<float>(d);
  return S_OK;
}

HRESULT StoreDate(const Number& n, VARIANT& out) {
  const double d = AsDouble(n);
  // The negated test rejects NaN as well as values outside [kMinDate, kMaxDate].
  if (!(d >= kMinDate && d <= kMaxDate)) return DISP_E_OVERFLOW;
  out.date = d;
  return S_OK;
}

HRESULT StoreCurrency(const Number& n, const VARIANT& in, VARIANT& out) {
  // A currency source keeps its scaled value exactly.
  if (n.kind == Number::Currency) {
    out.cyVal.int64 = n.i;
    return S_OK;
  }
  // Text goes through CurrencyFromText instead of a double, so digits beyond a double's precision
  // still count.
  if (in.vt == VT_BSTR && !n.fromBool) {  // all of the text's digits count
    const std::optional<LONGLONG> exact = CurrencyFromText(TrimmedText(in.bstrVal));
    if (!exact) return DISP_E_OVERFLOW;
    out.cyVal.int64 = *exact;
    return S_OK;
  }
  const long double scaled = std::nearbyint(static_cast<long double>(AsDouble(n)) * kCurrencyScale);
  // Signed values are multiplied exactly. 922337203685477 is the largest magnitude whose product
  // with 10,000 fits LONGLONG, so 5 becomes 50000.
  if (n.kind == Number::Signed && (n.i > 922337203685477LL || n.i < -922337203685477LL))
    return DISP_E_OVERFLOW;
  // Other sources use the rounded product: 1.23456 gives 12345.6, which rounds to 12346. The limit
  // is 2 to the 63rd, the first magnitude LONGLONG cannot hold.
  if (std::isnan(scaled) || std::fabs(scaled) >= 9.2233720368547758e18L) return DISP_E_OVERFLOW;
  out.cyVal.int64 = n.kind == Number::Signed ? n.i * kCurrencyScale : static_cast<LONGLONG>(scaled);
  return S_OK;
}

// The number into the field of type vt (not yet marked as its type).
HRESULT StoreNumber(const Number& n, const VARIANT& in, VARTYPE vt, VARIANT& out) {
  switch (vt) {
    case VT_I1: return StoreInteger(n, out.cVal);
    case VT_UI1: return StoreInteger(n, out.bVal);
    case VT_I2: return StoreInteger(n, out.iVal);
    case VT_UI2: return StoreInteger(n, out.uiVal);
    case VT_I4: return StoreInteger(n, out.lVal);
    case VT_UI4: return StoreInteger(n, out.ulVal);
    case VT_INT: return StoreInteger(n, out.intVal);
    case VT_UINT: return StoreInteger(n, out.uintVal);
    case VT_I8: return StoreInteger(n, out.llVal);
    case VT_UI8: return StoreInteger(n, out.ullVal);
    // Any nonzero value, NaN included, becomes true.
    case VT_BOOL: out.boolVal = AsDouble(n) != 0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case VT_R4: return StoreSingle(n, out);
    case VT_R8: out.dblVal = AsDouble(n); return S_OK;
    case VT_DATE: return StoreDate(n, out);
    case VT_CY: return StoreCurrency(n, in, out);
    default: return DISP_E_BADVARTYPE;
  }
}

HRESULT ConvertValue(const VARIANT& in, USHORT flags, VARTYPE vt, VARIANT& out) {
  // Same type is a plain copy, and an object source goes to ConvertObject before any target check.
  // An EMPTY target leaves out empty and succeeds.
  if (in.vt == vt) return VariantCopy(&out, &in);
  if (in.vt == VT_UNKNOWN || in.vt == VT_DISPATCH) return ConvertObject(in, flags, vt, out);
  if (vt == VT_EMPTY) return S_OK;
  // NULL, error codes and arrays convert to and from nothing else, and objects come only from
  // objects.
  if (in.vt == VT_NULL || vt == VT_NULL || in.vt == VT_ERROR || vt == VT_ERROR ||
      (in.vt & VT_ARRAY) || vt == VT_UNKNOWN || vt == VT_DISPATCH)
    return DISP_E_TYPEMISMATCH;
  if (vt == VT_BSTR) return ConvertToText(in, flags, out);
  // A text into a date is read as a date first, and only then as a number of days.
  if (vt == VT_DATE && in.vt == VT_BSTR)
    if (const std::optional<HRESULT> hr = DateOfText(in.bstrVal, out)) return *hr;
  const std::optional<Number> n = ToNumber(in);
  if (!n) return DISP_E_TYPEMISMATCH;
  if (n->beyondRange) return DISP_E_OVERFLOW;
  const HRESULT hr = StoreNumber(*n, in, vt, out);
  // The tag is set only on success, so after a failed store out still reads as EMPTY.
  if (SUCCEEDED(hr)) out.vt = vt;
  return hr;
}

bool IsConvertibleTarget(VARTYPE vt) { return vt <= VT_UNKNOWN || (vt >= VT_I1 && vt <= VT_UINT); }

}  // namespace

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  VARIANT in;
  VariantInit(&in);
  // Copying the source by value first removes VT_BYREF and lets src and dest be the same VARIANT.
  HRESULT hr = VariantCopyInd(&in, src);
  if (FAILED(hr)) return hr;
  VARIANT out;
  VariantInit(&out);
  // An array target converts only from the same array type, as a deep copy; VT_VARIANT and unknown
  // targets are refused.
  if ((vt & VT_ARRAY) && !(vt & VT_BYREF))
    hr = in.vt == vt ? VariantCopy(&out, &in) : DISP_E_TYPEMISMATCH;
  else if (!IsConvertibleTarget(vt) || vt == VT_VARIANT)
    hr = DISP_E_BADVARTYPE;
  else
    hr = ConvertValue(in, flags, vt, out);
  VariantClear(&in);
  // dest is cleared only after the conversion succeeds, so on failure it keeps its value and out
  // is released.
  if (SUCCEEDED(hr)) hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(&out);
    return hr;
  }
  *dest = out;
  return S_OK;
}

HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID, USHORT flags,
                            VARTYPE vt) {
  // The locale is ignored; every conversion uses the one number form.
  return VariantChangeType(dest, src, flags, vt);
}
