/*
 * Wraps a font dispatch object, reading and writing its name, size, style switches and weight
 * through the base class's property helpers. Sizes pass through a pair of currency conversions
 * that scale points by 10000. The setter clamps the result to 32 bits, and the getter reads back
 * only those bits as whole points.
 */
#include "controls/CSgFont.h"

#include "platform/com/CodePage.h"
#include "platform/com/Picture.h"

#include <cmath>
#include <cstdint>

namespace SG {

CSgFont::CSgFont(IUnknown* pointer, int threadOption, bool adopt)
    : CSgDispatch(pointer, IID_IFontDisp, threadOption, adopt) {}

CString CSgFont::GetName() {
  CString name;
  GetProperty(DISPID_FONT_NAME, VT_BSTR, &name);
  return name;
}

void CSgFont::SetName(const CString& name) {
  // Code 14 hands the dispatch helper a narrow string.
  SetProperty(DISPID_FONT_NAME, VT_DECIMAL, static_cast<LPCSTR>(name));
}

// Negative sizes are stored by their magnitude, and anything above 4294967295 ten-thousandths is
// clamped to that value. For example, 9.75 points becomes 97500 and -12 becomes 120000.
CY CSgFont::SizeToCurrency(double points) {
  double scaled = std::fabs(points * 10000.0);
  if (!(scaled <= 4294967295.0)) scaled = 4294967295.0;  // also NaN
  CY value{};
  value.int64 = static_cast<LONGLONG>(static_cast<unsigned long long>(std::trunc(scaled)));
  return value;
}

double CSgFont::CurrencyToSize(const CY& value) {
  // Whole points from the low 32 bits only, as the setter stores them: a
  // 9.75-point font reads back as 9, and the high 32 bits are never read.
  const auto low = static_cast<std::uint32_t>(static_cast<unsigned long long>(value.int64));
  return static_cast<double>(low / 10000u);
}

double CSgFont::GetSize() {
  CY value{};
  GetProperty(DISPID_FONT_SIZE, VT_CY, &value);
  return CurrencyToSize(value);
}

void CSgFont::SetSize(double points) {
  const CY value = SizeToCurrency(points);
  SetProperty(DISPID_FONT_SIZE, VT_CY, &value);
}

// Shared by the four style switches, which differ only in the DISPID they pass.
bool CSgFont::GetSwitch(DISPID id) {
  BOOL value = FALSE;
  GetProperty(id, VT_BOOL, &value);
  return value != 0;
}

// The flag goes to the helper as the int 1 or 0, matching the VT_BOOL type named with it.
void CSgFont::SetSwitch(DISPID id, bool value) { SetProperty(id, VT_BOOL, value ? 1 : 0); }

bool CSgFont::GetBold() { return GetSwitch(DISPID_FONT_BOLD); }
void CSgFont::SetBold(bool value) { SetSwitch(DISPID_FONT_BOLD, value); }
bool CSgFont::GetItalic() { return GetSwitch(DISPID_FONT_ITALIC); }
void CSgFont::SetItalic(bool value) { SetSwitch(DISPID_FONT_ITALIC, value); }
bool CSgFont::GetUnderline() { return GetSwitch(DISPID_FONT_UNDER); }
void CSgFont::SetUnderline(bool value) { SetSwitch(DISPID_FONT_UNDER, value); }
bool CSgFont::GetStrikethrough() { return GetSwitch(DISPID_FONT_STRIKE); }
void CSgFont::SetStrikethrough(bool value) { SetSwitch(DISPID_FONT_STRIKE, value); }

SHORT CSgFont::GetWeight() {
  SHORT value = 0;
  GetProperty(DISPID_FONT_WEIGHT, VT_I2, &value);
  return value;
}

// The weight is widened to int before being handed to the helper, alongside its VT_I2 type.
void CSgFont::SetWeight(SHORT value) {
  SetProperty(DISPID_FONT_WEIGHT, VT_I2, static_cast<int>(value));
}

}  // namespace SG
