// The standard waveform dialog's field handlers: character and range checks
// as the user types and leaves fields, the preview's Y axis, and a new
// preview after every accepted change.
#include "tools/STD_WAVE_DLG.h"

#include "platform/window/Controls.h"
#include "tools/ToolSupport.h"
#include "waveform/MessageIds.h"

#include <algorithm>
#include <cctype>

namespace {

// True when every character is a digit or '.', or, with minusFirst, a '-' at index 0. The empty
// text returns true. For example, "-1.5" passes with minusFirst and fails without it.
bool Digits(const CString& text, bool minusFirst) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') continue;
    if (minusFirst && c == '-' && i == 0) continue;
    return false;
  }
  return true;
}

}  // namespace

// Takes the unit from the amplitude label's text, not from the unit list. It returns 0 for the two
// volt spellings, 1 for the two millivolt ones, and -1 for any other text.
int CSTD_WAVE_DLG::LabelUnit() const {
  const CString label = ItemText(IDC_AMPLITUDE_LABEL);
  if (label == "Vpp" || label == "vpp") return 0;
  if (label == "mvpp" || label == "mVpp") return 1;
  return -1;
}

// Returns m_dOffset, as last read by UpdateData, expressed in the amplitude list's unit so it can
// be compared with m_dAmplitude. For example, 500 with an mV offset and a Vpp amplitude gives 0.5.
double CSTD_WAVE_DLG::ConvertedOffset() const {
  return tools::OffsetInAmplitudeUnit(m_dOffset, CurSel(IDC_AMPLITUDE_UNIT),
                                      CurSel(IDC_OFFSET_UNIT));
}

// The full amplitude about the offset must stay within the output range.
bool CSTD_WAVE_DLG::OffsetLeavesRange(double offset) const {
  const int unit = CurSel(IDC_AMPLITUDE_UNIT);
  // Only the two known units are checked; with no selection (-1) or any other index, no offset is
  // refused.
  if (unit != 0 && unit != 1) return false;
  const double limit = tools::OutputLimit(unit);
  // The whole m_dAmplitude, not half of it, is taken on each side. With Vpp the limit is 10, so
  // amplitude 4 with offset 7 gives 11 > 10 and is refused.
  return m_dAmplitude + offset > limit || offset - m_dAmplitude < -limit;
}

// A write-back of values the handler has checked already: the fields'
// own handlers would only check them again, read the other fields back over
// the value just written and preview once more, so they are not run.
void CSTD_WAVE_DLG::WriteFieldsQuietly() {
  CNotifyLockout quiet(this);
  UpdateData(FALSE);
}

void CSTD_WAVE_DLG::SetYAxis(double minimum, double maximum) {
  tools::SetAxisRange(m_graph, "YAxis", minimum, maximum);
}

void CSTD_WAVE_DLG::OnChangeAmplitude() {
  const CString text = ItemText(IDC_AMPLITUDE);
  // Besides non-numbers, a leading '.' and any minus are refused. The field is reset to "0.000",
  // and m_dAmplitude keeps its previous value.
  if (!Digits(text, false) || (text.GetLength() > 0 && text[0] == '.')) {
    CString zero;
    zero.Format("%.3f", 0.0);
    SetText(IDC_AMPLITUDE, zero);
    tools::ShowText(kMsgNotANumber);
    return;
  }
  // An empty text or a lone "-" is not read, so the checks below use the previous m_dAmplitude.
  if (!text.IsEmpty() && text != "-") UpdateData(TRUE);
  const double offset = ConvertedOffset();
  // Half the peak-to-peak amplitude goes on each side: 4 Vpp with offset 1 gives top 3 and bottom
  // -1.
  const double top = m_dAmplitude / 2 + offset, bottom = offset - m_dAmplitude / 2;
  const int unit = CurSel(IDC_AMPLITUDE_UNIT);
  if (unit == 0 || unit == 1) {
    const double limit = tools::OutputLimit(unit);
    if (top > limit || bottom < -limit) {
      tools::ShowText(kMsgAmplitudeOutOfRange);
      // The reset text is 2 mVpp or 0.002 Vpp, depending on the unit. The axis and preview are
      // left as they were.
      SetText(IDC_AMPLITUDE, unit == 1 ? "2" : "0.002");
      return;
    }
  }
  SetYAxis(bottom, top);
  GenerateWave(CurSel(IDC_SHAPE));
}

void CSTD_WAVE_DLG::OnChangeOffset() {
  const CString text = ItemText(IDC_OFFSET);
  // Unlike the amplitude, the offset accepts a leading minus.
  if (!Digits(text, true)) {
    tools::ShowText(kMsgNotANumber);
    SetText(IDC_OFFSET, "0");
    return;
  }
  if (text.IsEmpty()) return;
  if (text != "-") UpdateData(TRUE);
  // On failure m_dOffset is zeroed and written back without this handler running again, so the
  // axis and preview below use an offset of 0.
  if (OffsetLeavesRange(ConvertedOffset())) {
    tools::ShowText(kMsgOffsetOutOfRange);
    m_dOffset = 0.0;
    WriteFieldsQuietly();
  }
  const double offset = ConvertedOffset();
  // DC gets a fixed span of 3 on each side of the offset. Other shapes get the offset ± the full
  // amplitude, so offset 1 with amplitude 4 gives -3..5.
  if (CurSel(IDC_SHAPE) == kShapeDC)
    SetYAxis(offset - 3, offset + 3);
  else
    SetYAxis(offset - m_dAmplitude, offset + m_dAmplitude);
  GenerateWave(CurSel(IDC_SHAPE));
}

// The value is kept within 0..top; for example, 150 typed with top 100 becomes 100 in both the
// member and the field. The caret moves one place right only when nothing is selected.
void CSTD_WAVE_DLG::OnChangeLimited(int id, double& member, double top) {
  if (ItemText(id).IsEmpty()) return;
  UpdateData(TRUE);
  member = std::clamp(member, 0.0, top);
  WriteFieldsQuietly();
  CEdit* edit = static_cast<CEdit*>(GetDlgItem(id));
  int start = 0, end = 0;
  edit->GetSel(start, end);
  if (start == end) edit->SetSel(start + 1, start + 1);
  GenerateWave(CurSel(IDC_SHAPE));
}

void CSTD_WAVE_DLG::OnSelchangeOffsetUnit() {
  UpdateData(TRUE);
  const double offset = ConvertedOffset();
  // Unlike OnChangeOffset, a refused offset ends the handler here, so the axis and preview are not
  // redrawn.
  if (OffsetLeavesRange(offset)) {
    tools::ShowText(kMsgOffsetOutOfRange);
    m_dOffset = 0.0;
    WriteFieldsQuietly();
    return;
  }
  if (CurSel(IDC_SHAPE) == kShapeDC)
    SetYAxis(offset - 3, offset + 3);
  else
    SetYAxis(offset - m_dAmplitude, offset + m_dAmplitude);
  GenerateWave(CurSel(IDC_SHAPE));
}

void CSTD_WAVE_DLG::OnSelchangeAmplitudeUnit() {
  UpdateData(TRUE);
  const double offset = ConvertedOffset();
  // The full amplitude is used on each side for every shape, DC included.
  SetYAxis(offset - m_dAmplitude, offset + m_dAmplitude);
  GenerateWave(CurSel(IDC_SHAPE));
}

void CSTD_WAVE_DLG::OnKillfocusAmplitude() {
  const int unit = LabelUnit();
  if (unit < 0) return;
  // The default text goes back into the field, but m_dAmplitude is not read from it; the floor
  // check below uses the value from the last UpdateData.
  if (ItemText(IDC_AMPLITUDE).IsEmpty()) {
    tools::ShowText(kMsgNotANumber);
    SetText(IDC_AMPLITUDE, unit == 0 ? "0.002" : "2");
  }
  // The floor is 0.001 Vpp or 1 mVpp. Below it, both the member and the text are set to the floor.
  const double minimum = unit == 0 ? 0.001 : 1.0;
  if (m_dAmplitude < minimum) {
    tools::ShowText(kMsgAmplitudeTooSmall);
    m_dAmplitude = minimum;
    SetText(IDC_AMPLITUDE, unit == 0 ? "0.001" : "1");
  }
}

// A field holding any text is left alone.
void CSTD_WAVE_DLG::RefillIfEmpty(int id, const char* text) {
  if (!ItemText(id).IsEmpty()) return;
  tools::ShowText(kMsgNotANumber);
  SetText(id, text);
}
