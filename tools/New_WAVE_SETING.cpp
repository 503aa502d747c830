/*
 * Runs the dialog that creates a new waveform record from a name, a point count, an amplitude and
 * either a frequency or a period. The field handlers check and correct input as it is typed or
 * when a field loses focus, and the value field changes its unit by itself through StepUnit.
 * OnCommit repeats the focus-loss checks, then checks the count, name and amplitude and works out
 * frequency and period from each other. It then appends the record to g_WaveArray, updates the
 * shared point count, amplitude and edit flags, and asks the main window to open it before ending
 * with IDOK.
 */
#include "tools/New_WAVE_SETING.h"

#include "platform/window/Controls.h"
#include "tools/ToolSupport.h"
#include "tools/UnitLists.h"
#include "waveform/NumberHelpers.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"
#include "waveform/WaveData.h"
#include "waveform/MessageIds.h"

#include <cctype>
#include <cstdlib>

// OnInitDialog appends this counter's text to the proposed name, and OnCommit raises it even on a
// press that is refused.
int g_nNewWaveCounter = 1;

namespace {

// The largest count the variable-length field accepts in OnCommit; the smallest is 2.
constexpr int kMaxPoints = 20971520;
const char* const kLengthKinds[] = {"Fixed", "Variable"};
// These run parallel to kFixedCaptions: OnSelchangeFixedCount shows the caption at the selected
// index, and OnCommit parses the selected text back, so entry 1 gives 32768 points and the caption
// 32k.
const char* const kFixedCounts[] = {"16384", "32768", "524288"};
const char* const kFixedCaptions[] = {"16k", "32k", "512k"};

// Digits and points only, and no point first.
bool PlainNumber(const CString& text) {
  // An empty text passes because the loop never runs, so callers must handle it. A leading point
  // is refused, and so is any sign: ".5" and "-1" fail, while "0.5" and "12." pass.
  if (text.GetLength() > 0 && text[0] == '.') return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '.') return false;
  return true;
}

}  // namespace

namespace tools {

// Units are list indexes 0 to 4. In frequency mode, 2500 at unit 1 gives {2.5, 2} and 0.25 at unit
// 1 gives {250, 0}. Period mode reverses this, so 2500 at unit 1 gives {2.5, 0}. Any value in [1,
// 1000), zero, or 2500 at unit 4 in frequency mode gives nothing, which ends OnChangeValue's
// re-entries.
std::optional<UnitStep> StepUnit(double v, int u, bool periodMode) {
  const int up = periodMode ? -1 : 1;  // the unit a large value moves to
  const bool canGrow = periodMode ? u > 0 : u < 4;
  const bool canShrink = periodMode ? u < 4 : u > 0;
  if (v >= 1000 && canGrow) return UnitStep{v / 1000, u + up};
  if (v > 0 && v < 1 && canShrink) return UnitStep{v * 1000, u - up};
  return std::nullopt;
}

}  // namespace tools

BEGIN_MESSAGE_MAP(CNew_WAVE_SETING, CToolDialog)
ON_EN_CHANGE(IDC_AMPLITUDE, OnChangeAmplitude)
ON_EN_KILLFOCUS(IDC_AMPLITUDE, OnKillfocusAmplitude)
ON_CBN_SELCHANGE(IDC_AMPLITUDE_UNIT, OnSelchangeAmplitudeUnit)
ON_EN_CHANGE(IDC_NAME, OnChangeName)
ON_EN_CHANGE(IDC_VALUE, OnChangeValue)
ON_EN_KILLFOCUS(IDC_VALUE, OnKillfocusValue)
ON_BN_CLICKED(IDC_FREQUENCY_MODE, OnFrequencyMode)
ON_BN_CLICKED(IDC_PERIOD_MODE, OnPeriodMode)
ON_CBN_SELCHANGE(IDC_LENGTH_KIND, OnSelchangeLengthKind)
ON_CBN_SELCHANGE(IDC_FIXED_COUNTS, OnSelchangeFixedCount)
ON_BN_CLICKED(IDC_LENGTH_CHECK, OnLengthCheck)
ON_BN_CLICKED(IDC_CHANNEL1, OnChannel1)
ON_BN_CLICKED(IDC_CHANNEL2, OnChannel2)
END_MESSAGE_MAP()

CNew_WAVE_SETING::CNew_WAVE_SETING() : CToolDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CNew_WAVE_SETING::DoDataExchange(CDataExchange* dx) {
  CToolDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_NAME, m_strName);
  DDX_Text(dx, IDC_POINTS, m_nPointCount);
  DDX_Text(dx, IDC_AMPLITUDE, m_dAmplitude);
  DDX_Text(dx, IDC_BITS, m_nQuantisation);
  DDX_Radio(dx, IDC_FREQUENCY_MODE, m_nTimeMode);
  DDX_Text(dx, IDC_VALUE, m_dValue);
  DDX_Text(dx, IDC_FIXED_CAPTION, m_strLengthCaption);
}

BOOL CNew_WAVE_SETING::OnInitDialog() {
  CToolDialog::OnInitDialog();
  // The lists are filled before UpdateData(FALSE) below; the length kind starts at fixed, which
  // matches m_nLengthKind's initial 0.
  FillList(IDC_AMPLITUDE_UNIT, kAmplitudeUnits, 2);
  SelectIndex(IDC_AMPLITUDE_UNIT, 0);
  FillList(IDC_VALUE_UNIT, kFrequencyUnits, kUnitCount);
  SelectIndex(IDC_VALUE_UNIT, 3);
  FillList(IDC_LENGTH_KIND, kLengthKinds, 2);
  SelectIndex(IDC_LENGTH_KIND, 0);
  const char* bits[] = {"16"};
  FillList(IDC_BITS_LIST, bits, 1);
  SelectIndex(IDC_BITS_LIST, 0);
  FillList(IDC_FIXED_COUNTS, kFixedCounts, 3);
  SelectIndex(IDC_FIXED_COUNTS, 0);
  // m_strName starts as "wave" from its initializer, so the proposed name is that text followed by
  // the counter's text.
  m_strName += waveform::IntToStr(g_nNewWaveCounter, 0);
  m_nPointCount = 16384;
  m_strLengthCaption = "(16k)";
  m_dAmplitude = 20.0;
  m_dValue = m_dFrequency = m_dPeriod = 1.0;
  // This value only shows in IDC_BITS; before the record is built, OnCommit overwrites it with the
  // number picked in IDC_BITS_LIST.
  m_nQuantisation = 14;
  UpdateData(FALSE);
  CheckRadioButton(IDC_CHANNEL1, IDC_CHANNEL2, IDC_CHANNEL1);
  CheckRadioButton(IDC_FREQUENCY_MODE, IDC_PERIOD_MODE, IDC_FREQUENCY_MODE);
  return TRUE;
}

void CNew_WAVE_SETING::OnCommit() {
  ++g_nNewWaveCounter;  // the next opening proposes the next name, whatever happens
  // An empty value is refused first, with the same message that CheckValue would give.
  if (ItemText(IDC_VALUE).IsEmpty()) {
    tools::ShowText(kMsgNotANumber);
    return;
  }
  // Enter leaves no field: the checks of leaving them run here too, or 0 Hz,
  // 5000 MHz or 0.001 Vpp would pass unseen.
  if (!CheckValue()) return;
  // The exchange runs after CheckValue, so m_dValue is read only once it is in range;
  // CheckAmplitude then works on the m_dAmplitude read here.
  UpdateData(TRUE);
  if (!CheckAmplitude()) return;
  int n = 0;
  // atoll stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0, which the lower
  // bound of 2 refuses. The range is checked as a long long before the narrowing to int.
  if (m_nLengthKind == 1) {
    const CString text = ItemText(IDC_VARIABLE_COUNT);
    const long long count = text.IsEmpty() ? 0 : std::atoll(text);
    if (text.IsEmpty() || count < 2 || count > kMaxPoints) {
      tools::ShowText(kMsgNotANumber);
      return;
    }
    n = static_cast<int>(count);
  } else {
    // For fixed length, the count is the selected entry's text, such as "524288".
    n = std::atoi(ItemText(IDC_FIXED_COUNTS));
  }
  m_nQuantisation = std::atoi(ItemText(IDC_BITS_LIST));
  // Only spaces at the ends are removed; the 32-character limit, the uniqueness check and the
  // record all use the trimmed name.
  m_strName.Trim(' ');
  if (m_strName.GetLength() > 32) {
    tools::ShowText(kMsgNameTooLong);
    return;
  }
  // This repeats the upper limit that typing enforces: 20 in the first amplitude unit, 20000 in
  // the second.
  if (m_dAmplitude > (VppSelected() ? 20.0 : 20000.0)) {
    tools::ShowText(kMsgAmplitudeOutOfRange);
    return;
  }
  if (m_nTimeMode == 0) {
    m_dFrequency = m_dValue;
    m_dPeriod = tools::Reciprocal1000(m_dFrequency);
  } else {
    m_dPeriod = m_dValue;
    // A period of 4 gives (1 / 4) * 1000 = 250; a period within 1e-15 of zero gives 0 instead of
    // being divided by.
    m_dFrequency = (m_dPeriod > -1e-15 && m_dPeriod < 1e-15) ? 0.0 : (1 / m_dPeriod) * 1000;
  }
  // The name is checked last, after every refusal that does not depend on it; a taken name leaves
  // the dialog open for another try.
  if (waveform::IsWaveNameUsed(m_strName)) {
    tools::ShowText(kMsgNameTaken);
    return;
  }

  CWaveData wave;
  wave.shape = 8;
  wave.wavename = m_strName;
  wave.pointcount = wave.samplecount = n;
  wave.span = m_dAmplitude;
  // Only one list exists for each quantity, so the amplitude unit sets both span and vpp units,
  // and the value unit sets both frequency and period units.
  wave.spanunit = wave.vppunit = CurSel(IDC_AMPLITUDE_UNIT);
  wave.bits = m_nQuantisation;
  wave.timemode = m_nTimeMode;
  const int unit = CurSel(IDC_VALUE_UNIT);
  wave.freq = m_dFrequency;
  wave.frequnit = unit;
  wave.period = m_dPeriod;
  wave.periodunit = unit;
  wave.cursorson = false;
  wave.thedata.SetSize(static_cast<unsigned int>(n), FALSE);
  waveform::DisplayDecimation(wave);
  g_WaveArray.Add(std::move(wave));  // the record, its history and its name as one
  // The globals follow the new record, the window message goes out after they are set, and
  // EndDialog comes last.
  g_nPointCount = n;
  g_dAmplitudeSpan = m_dAmplitude;
  g_bEditEnable = false;
  g_bWaveOpen = true;
  shell::SendToMainWindow(WM_WAVE_UPDATE, kWaveUpdateOpenWindow, 0);
  EndDialog(IDOK);
}

void CNew_WAVE_SETING::OnChangeAmplitude() {
  const CString text = ItemText(IDC_AMPLITUDE);
  if (!PlainNumber(text)) {
    // Setting the text sends a new change notification, so this handler runs again on "6", which
    // passes.
    SetDlgItemText(IDC_AMPLITUDE, "6");
    tools::ShowText(kMsgNotANumber);
    return;
  }
  // An empty text returns before the exchange reads the field into m_dAmplitude; while typing,
  // only the upper limit is applied.
  if (text.IsEmpty() || text == "-") return;
  UpdateData(TRUE);
  LimitAmplitudeAbove(IDC_AMPLITUDE, VppSelected(), m_dAmplitude);
}

void CNew_WAVE_SETING::OnKillfocusAmplitude() {
  // Leaving the field checks the lower limit on the value just exchanged.
  UpdateData(TRUE);
  CheckAmplitude();
}

void CNew_WAVE_SETING::OnSelchangeAmplitudeUnit() {
  const CString text = ItemText(IDC_AMPLITUDE);
  if (text.IsEmpty() || text == "-") return;
  UpdateData(TRUE);
  const bool vpp = VppSelected();
  // The limits follow the newly chosen unit. Switching 15 to the first unit passes, while 25 is
  // refused as too large and reset to that unit's lowest value.
  const double low = waveform::LowestAmplitudeIn(vpp ? 0 : 1), high = vpp ? 20.0 : 20000.0;
  if (m_dAmplitude < low || m_dAmplitude > high) {
    tools::ShowText(m_dAmplitude < low ? kMsgAmplitudeTooSmall : kMsgAmplitudeOutOfRange);
    CString lowest;
    lowest.Format("%g", low);  // "0.004" V, "4" mV
    // The reset text runs OnChangeAmplitude again.
    SetDlgItemText(IDC_AMPLITUDE, lowest);
  }
}

void CNew_WAVE_SETING::OnChangeValue() {
  const CString text = ItemText(IDC_VALUE);
  if (!PlainNumber(text)) {
    SetDlgItemText(IDC_VALUE, "1");
    tools::ShowText(kMsgNotANumber);
    return;
  }
  if (text.IsEmpty()) return;
  // In frequency mode, typing 1500 at unit 3 selects unit 4 and rewrites the field as "1.500000";
  // the re-entry finds 1.5 in range and stops.
  const auto step = tools::StepUnit(waveform::StrToDouble(text), CurSel(IDC_VALUE_UNIT),
                                    IsDlgButtonChecked(IDC_PERIOD_MODE) != 0);
  if (!step) return;
  SelectIndex(IDC_VALUE_UNIT, step->unit);
  CString stepped;
  stepped.Format("%f", step->value);
  SetDlgItemText(IDC_VALUE, stepped);  // runs this handler again on the new text
}

void CNew_WAVE_SETING::OnKillfocusValue() { CheckValue(); }

bool CNew_WAVE_SETING::CheckValue() {
  const CString text = ItemText(IDC_VALUE);
  const double value = waveform::StrToDouble(text);
  const int unit = CurSel(IDC_VALUE_UNIT);
  const bool period = IsDlgButtonChecked(IDC_PERIOD_MODE) != 0;
  // The first failing rule sets the message: empty, then not positive, then out of range once
  // converted from the selected unit. A frequency of 5e7 Hz is over 40e6 and refused; a period of
  // 1e-8 s is under 2.5e-8 and refused.
  int message = 0;
  if (text.IsEmpty())
    message = kMsgNotANumber;
  else if (value <= 0)
    message = kMsgNotPositive;
  else if (!period) {
    const double hertz = tools::FrequencyInHertz(value, unit);
    if (hertz > 40e6 || hertz < 1e-6) message = kMsgFrequencyOutOfRange;
  } else {
    const double seconds = tools::PeriodInSeconds(value, unit);
    if (seconds > 1e6 || seconds < 2.5e-8) message = kMsgPeriodOutOfRange;
  }
  if (!message) return true;
  tools::ShowText(message);
  // The reset text runs OnChangeValue again; a period refused at unit 4 resets to 25, and every
  // other refusal resets to 1.
  SetDlgItemText(IDC_VALUE, message == kMsgPeriodOutOfRange && unit == 4 ? "25" : "1");
  return false;
}

void CNew_WAVE_SETING::SwitchMode(int mode) {
  m_nTimeMode = mode;
  // The index is read before the list is refilled, so the same position is selected again in the
  // other mode's names.
  const int unit = CurSel(IDC_VALUE_UNIT);
  if (mode == 0)
    FillList(IDC_VALUE_UNIT, kFrequencyUnits, kUnitCount);
  else
    FillList(IDC_VALUE_UNIT, kPeriodUnits, kUnitCount);
  SelectIndex(IDC_VALUE_UNIT, unit);
  // The exchange also reads the radio group into m_nTimeMode, so the requested mode is set again
  // afterwards.
  UpdateData(TRUE);
  m_nTimeMode = mode;
  // The typed value becomes its counterpart in the new mode, is stored as that mode's frequency or
  // period, and is written back to the field.
  m_dValue = tools::Reciprocal1000(m_dValue);
  (mode == 0 ? m_dFrequency : m_dPeriod) = m_dValue;
  UpdateData(FALSE);
}

void CNew_WAVE_SETING::ShowLengthKind(int kind) {
  // Shows one group of length controls and hides the other; m_nLengthKind tells OnCommit which
  // count to read.
  for (int id : {IDC_FIXED_LABEL, IDC_FIXED_COUNTS, IDC_FIXED_CAPTION}) Show(id, kind == 0);
  for (int id : {IDC_VARIABLE_LABEL, IDC_VARIABLE_COUNT, IDC_VARIABLE_RANGE}) Show(id, kind == 1);
  m_nLengthKind = kind;
}

void CNew_WAVE_SETING::OnSelchangeLengthKind() {
  const int kind = CurSel(IDC_LENGTH_KIND);
  // With no selection, CurSel is negative and OK stays disabled until a kind is picked.
  Enable(IDC_OK, kind >= 0);
  if (kind >= 0) ShowLengthKind(kind);
}

void CNew_WAVE_SETING::OnSelchangeFixedCount() {
  const int entry = CurSel(IDC_FIXED_COUNTS);
  // This guard keeps the index inside the three captions.
  if (entry >= 0 && entry < 3) SetDlgItemText(IDC_FIXED_CAPTION, kFixedCaptions[entry]);
}

void CNew_WAVE_SETING::OnLengthCheck() {
  // Checked shows the variable group and unchecked the fixed one; the length kind list is not
  // updated.
  ShowLengthKind(IsDlgButtonChecked(IDC_LENGTH_CHECK) ? 1 : 0);
}

void CNew_WAVE_SETING::SetChannel(const char* count, int points, const char* caption) {
  SetDlgItemText(IDC_POINTS, count);
  // g_nPointCount changes at once, even if the dialog is later cancelled; OnCommit sets it again
  // to the committed count.
  g_nPointCount = points;
  SetDlgItemText(IDC_FIXED_CAPTION, caption);
}
