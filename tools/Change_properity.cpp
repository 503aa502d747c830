/*
 * A dialog that edits one stored waveform's name, point count, amplitude, quantisation bits and
 * frequency or period. Opening it loads the active waveform's record into the fields and graph,
 * and picking another waveform reloads it. Typing a frequency or period fills the other field with
 * its Reciprocal1000. UpdatePreview rescales a working copy of the samples and plots it.
 * ApplyProperties checks the fields, records the samples, writes the record and calls
 * FinishCommit. Fields the code sets itself are written under a CNotifyLockout through
 * WriteFieldsQuietly.
 */
#include "tools/Change_properity.h"

#include "platform/window/Controls.h"
#include "tools/ToolSupport.h"
#include "tools/UnitLists.h"
#include "waveform/NumberHelpers.h"
#include "waveform/RecordedEdit.h"
#include "waveform/WaveCollections.h"
#include "waveform/MessageIds.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CChange_properity, CMathDialog)
ON_CBN_SELCHANGE(IDC_WAVES, OnSelchangeWave)
ON_BN_CLICKED(IDC_FREQUENCY_MODE, OnFrequencyMode)
ON_BN_CLICKED(IDC_PERIOD_MODE, OnPeriodMode)
ON_EN_CHANGE(IDC_FREQUENCY, OnChangeFrequency)
ON_EN_CHANGE(IDC_PERIOD, OnChangePeriod)
ON_EN_KILLFOCUS(IDC_FREQUENCY, OnKillfocusFrequency)
ON_EN_KILLFOCUS(IDC_PERIOD, OnKillfocusPeriod)
ON_CBN_SELCHANGE(IDC_FREQUENCY_UNIT, OnSelchangeFrequencyUnit)
ON_CBN_SELCHANGE(IDC_PERIOD_UNIT, OnSelchangePeriodUnit)
ON_EN_CHANGE(IDC_AMPLITUDE, OnChangeAmplitude)
ON_CBN_SELCHANGE(IDC_AMPLITUDE_UNIT, OnChangeAmplitude)
ON_EN_KILLFOCUS(IDC_AMPLITUDE, OnKillfocusAmplitude)
ON_EN_CHANGE(IDC_NAME, OnChangeName)
ON_BN_CLICKED(IDC_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CChange_properity::CChange_properity() : CMathDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CChange_properity::DoDataExchange(CDataExchange* dx) {
  CMathDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRAPH, m_graph);
  DDX_Radio(dx, IDC_FREQUENCY_MODE, m_nMode);
  DDX_Text(dx, IDC_POINTS, m_nPointCount);
  DDX_Text(dx, IDC_AMPLITUDE, m_dAmplitude);
  DDX_Text(dx, IDC_BITS, m_nQuantisation);
  DDX_Text(dx, IDC_FREQUENCY, m_dFrequency);
  DDX_Text(dx, IDC_PERIOD, m_dPeriod);
  DDX_Text(dx, IDC_NAME, m_strName);
}

BOOL CChange_properity::OnInitDialog() {
  CMathDialog::OnInitDialog();
  FillList(IDC_FREQUENCY_UNIT, kFrequencyUnits, kUnitCount);
  FillList(IDC_PERIOD_UNIT, kPeriodUnits, kUnitCount);
  FillList(IDC_AMPLITUDE_UNIT, kAmplitudeUnits, 2);
  CheckRadioButton(IDC_FREQUENCY_MODE, IDC_PERIOD_MODE, IDC_FREQUENCY_MODE);
  m_strName = m_strOriginalName = tools::ActiveWaveTitle();
  FillWaveNames(IDC_WAVES);
  // A name missing from the list gives a negative Find result, which falls back to the first
  // waveform.
  m_nIndex = std::max(0, g_WaveNameList.Find(m_strName));
  // With no waveforms there is nothing to select or load, and LoadWave would index an empty
  // g_WaveArray.
  if (g_WaveArray.GetSize() == 0) return TRUE;
  SelectIndex(IDC_WAVES, m_nIndex);
  LoadWave(m_nIndex);
  UpdateData(FALSE);
  return TRUE;
}

void CChange_properity::WriteFieldsQuietly() {
  CNotifyLockout quiet(this);
  UpdateData(FALSE);
}

void CChange_properity::LoadWave(int index) {
  const CWaveData& record = g_WaveArray[index];
  m_work = record.thedata;
  SelectIndex(IDC_AMPLITUDE_UNIT, record.spanunit);
  m_nPointCount = record.pointcount;
  m_dAmplitude = record.span;
  m_nQuantisation = record.bits;  // the waveform's own, not a fixed 14
  m_dFrequency = record.freq;
  SelectIndex(IDC_FREQUENCY_UNIT, record.frequnit);
  m_dPeriod = record.period;
  SelectIndex(IDC_PERIOD_UNIT, record.periodunit);
  double offset = record.offset;
  // The offset is scaled by 1000 when vppunit and offsetunit disagree as 0/1 or 1/0, so the Y
  // range below is centred on it in the same scale as the span. For example, offset 500 with
  // offsetunit 1 and vppunit 0 becomes 0.5.
  if (record.vppunit != 1 && record.offsetunit == 1) offset /= 1000;
  if (record.vppunit == 1 && record.offsetunit == 0) offset *= 1000;
  // Samples are indexed 0 to pointcount-1, so that is the X axis maximum.
  tools::SetAxisMaximum(m_graph, "XAxis", record.pointcount - 1);
  tools::SetAxisRange(m_graph, "YAxis", offset - record.span / 2, offset + record.span / 2);
  if (record.thedata.GetSize() == 0)
    tools::ShowText(kMsgNoSamples);
  else
    tools::PlotPreview(m_graph, record.thedata);
  WriteFieldsQuietly();
}

void CChange_properity::OnSelchangeWave() {
  UpdateData(TRUE);
  // LoadWave overwrites every field from the stored record, so edits not yet applied are dropped.
  LoadWave(m_nIndex);
}

void CChange_properity::OnChangePaired(int id, double& given, double& other) {
  // An empty field is left alone, so clearing it to retype does not set the paired value.
  if (ItemText(id).IsEmpty()) return;
  UpdateData(TRUE);
  other = tools::Reciprocal1000(given);
  WriteFieldsQuietly();  // the other field's handler would only compute this back
}

void CChange_properity::ResetIfNotPositive(int id) {
  const CString text = ItemText(id);
  // An empty or non-positive entry is replaced with "1".
  if (text.IsEmpty() || waveform::StrToDouble(text) <= 0) SetDlgItemText(id, "1");
}

void CChange_properity::PairUnits(int fromId, int toId) {
  SelectIndex(toId, CurSel(fromId));
  WriteFieldsQuietly();
}

void CChange_properity::OnChangeAmplitude() {
  const CString text = ItemText(IDC_AMPLITUDE);
  // A lone "-" is what typing a negative number starts with, so it is not read yet.
  if (text.IsEmpty() || text == "-") return;
  UpdateData(TRUE);
  LimitAmplitudeAbove(IDC_AMPLITUDE, VppSelected(), m_dAmplitude);
}

void CChange_properity::OnKillfocusAmplitude() {
  UpdateData(TRUE);
  LimitAmplitudeBelow(IDC_AMPLITUDE, VppSelected(), m_dAmplitude);
}

bool CChange_properity::UpdatePreview() {
  if (waveform::StrToDouble(ItemText(IDC_FREQUENCY)) <= 0 ||
      waveform::StrToDouble(ItemText(IDC_PERIOD)) <= 0)
    return false;
  UpdateData(TRUE);
  const CWaveData& record = g_WaveArray[m_nIndex];
  m_work = record.thedata;
  // The limit is 20 with Vpp selected and 20000 otherwise, the same bound scaled by 1000.
  if (m_dAmplitude > (VppSelected() ? 20.0 : 20000.0)) {
    tools::ShowText(kMsgAmplitudeOutOfRange);
    return false;
  }
  // The amplitude is moved to the first unit and divided by 1000, so 1500 becomes 1.5. From here
  // on m_dAmplitude is in that unit.
  if (!VppSelected()) {
    SelectIndex(IDC_AMPLITUDE_UNIT, 0);
    m_dAmplitude /= 1000;
    CString text;
    text.Format("%f", m_dAmplitude);
    CNotifyLockout quiet(this);
    SetDlgItemText(IDC_AMPLITUDE, text);
  }
  tools::SetAxisMaximum(m_graph, "XAxis", m_nPointCount - 1);
  const double span = record.spanunit == 1 ? record.span / 1000 : record.span;
  // An amplitude below the record's span asks the user; answering No restores the stored span.
  if (m_dAmplitude < span &&
      tools::ShowText(kMsgAmplitudeBelowSpan, MB_YESNO | MB_ICONQUESTION) == IDNO) {
    m_dAmplitude = record.span;
    WriteFieldsQuietly();
  }
  tools::SetAxisRange(m_graph, "YAxis", record.offset - m_dAmplitude / 2,
                      record.offset + m_dAmplitude / 2);
  // m_work was copied fresh at the top, so repeated previews divide the original samples only
  // once.
  if (record.vppunit == 1) {
    float* d = m_work.GetData();
    for (unsigned int i = 0; i < m_work.GetSize(); ++i) d[i] /= 1000;
  }
  tools::PlotPreview(m_graph, m_work);
  return true;
}

void CChange_properity::ApplyProperties() {
  // The preview runs first so that m_work and m_dAmplitude carry its unit conversions.
  UpdatePreview();
  UpdateData(TRUE);
  m_strName.Trim(' ');
  const int holder = g_WaveNameList.Find(m_strName);
  if (holder >= 0 && holder != m_nIndex) {  // another waveform's name
    tools::ShowText(kMsgNameTaken);
    return;
  }
  if (waveform::StrToDouble(ItemText(IDC_FREQUENCY)) <= 0 ||
      waveform::StrToDouble(ItemText(IDC_PERIOD)) <= 0)
    return;
  const bool vpp = VppSelected();
  if (m_dAmplitude > (vpp ? 20.0 : 20000.0)) {
    tools::ShowText(kMsgAmplitudeOutOfRange);
    return;
  }
  if (m_strName.GetLength() > 32) {
    tools::ShowText(kMsgNameTooLong);
    return;
  }
  // Non-finite samples stop the apply before any record field changes.
  if (tools::RefuseNonFinite(m_work)) return;
  g_dAmplitudeSpan = m_dAmplitude;
  // The stored span is always in the Vpp scale: 2000 in the other unit is stored as 2.
  const double amplitude = vpp ? m_dAmplitude : m_dAmplitude / 1000;

  CWaveData& record = g_WaveArray[m_nIndex];
  CString name = m_strName;  // everything that can fail first
  waveform::RecordSamples(g_WaveStore.GetEntry(m_nIndex), m_work);
  record.spanunit = 0;
  record.samplecount = record.pointcount = m_nPointCount;
  record.span = amplitude;
  record.bits = m_nQuantisation;
  record.wavename = std::move(name);  // the name list follows the records
  if (record.vppunit == 1) {
    // The preview brought the samples from mV to volts: so is the amplitude
    // now, or the next apply would divide them by 1000 again.
    record.vppunit = 0;
    record.vpp /= 1000;
  }
  // In mode 0 the frequency is the value entered and the period is derived from it; mode 1 is the
  // reverse.
  if (m_nMode == 0) {
    record.freq = m_dFrequency;
    record.frequnit = CurSel(IDC_FREQUENCY_UNIT);
    record.period = tools::Reciprocal1000(m_dFrequency);
    record.periodunit = CurSel(IDC_PERIOD_UNIT);
  } else {
    record.period = m_dPeriod;
    record.periodunit = CurSel(IDC_PERIOD_UNIT);
    record.freq = tools::Reciprocal1000(m_dPeriod);
    record.frequnit = CurSel(IDC_FREQUENCY_UNIT);
  }
  tools::SetActiveWaveTitle(record.wavename);
  FinishCommit(m_nIndex);
}
