/*
 * Combines two chosen waveforms sample by sample into m_result, which holds the samples, a
 * peak-to-peak value and an offset. The result is previewed in the upper graph, while the lower
 * graph previews the operand. Each list change reads all three lists and calls ComputeResult,
 * which sets m_computedFor only for a committable result. OnCommit recomputes when the lists no
 * longer match that record, stores the samples, then copies vpp and offset into the source record
 * before notifying the frame.
 */
#include "tools/Math_wavedlg.h"

#include "tools/ToolSupport.h"
#include "tools/UnitLists.h"
#include "waveform/WaveCollections.h"
#include "waveform/MessageIds.h"

#include <algorithm>
#include <cmath>

namespace {
// List order matches the op values ComputeResult tests, with 0 as "NO".
const char* const kOperators[] = {
#define PELMORAN_OPERATOR_TEXT(index, text) text,
    PELMORAN_WAVE_OPERATORS(PELMORAN_OPERATOR_TEXT)
#undef PELMORAN_OPERATOR_TEXT
};
}  // namespace

BEGIN_MESSAGE_MAP(CMath_wavedlg, CMathDialog)
ON_CBN_SELCHANGE(IDC_WAVES, OnSelchangeSource)
ON_CBN_SELCHANGE(IDC_SECOND_WAVES, OnSelchangeOperand)
ON_CBN_SELCHANGE(IDC_OPERATORS, OnSelchangeOperator)
END_MESSAGE_MAP()

CMath_wavedlg::CMath_wavedlg() : CMathDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CMath_wavedlg::DoDataExchange(CDataExchange* dx) {
  CMathDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_UPPER_GRAPH, m_upper);
  DDX_Control(dx, IDC_LOWER_GRAPH, m_lower);
}

BOOL CMath_wavedlg::OnInitDialog() {
  CMathDialog::OnInitDialog();
  FillList(IDC_OPERATORS, kOperators, 4);
  SelectIndex(IDC_OPERATORS, m_nOperator);
  // OK stays off until an operator other than "NO" is chosen.
  Enable(IDC_OK, false);
  FillWaveNames(IDC_WAVES);
  FillWaveNames(IDC_SECOND_WAVES);
  if (g_WaveArray.GetSize() > 0) {
    SelectIndex(IDC_WAVES, m_nSource);
    SelectIndex(IDC_SECOND_WAVES, m_nOperand);
    PreviewWave(m_upper, m_nSource);
    PreviewWave(m_lower, m_nSource);
  }
  UpdateData(FALSE);
  return TRUE;
}

// An empty list gives -1.
void CMath_wavedlg::ReadIndices() {
  m_nSource = CurSel(IDC_WAVES);
  m_nOperand = CurSel(IDC_SECOND_WAVES);
  m_nOperator = CurSel(IDC_OPERATORS);
}

void CMath_wavedlg::OnSelchangeSource() {
  UpdateData(TRUE);
  m_nSource = CurSel(IDC_WAVES);
  PreviewWave(m_upper, m_nSource);
  ReadIndices();
  ComputeResult(m_nSource, m_nOperand, m_nOperator);
}

void CMath_wavedlg::OnSelchangeOperand() {
  UpdateData(TRUE);
  ReadIndices();
  Enable(IDC_OK, m_nOperator != 0);
  UpdateData(FALSE);
  PreviewWave(m_lower, m_nOperand);
  ComputeResult(m_nSource, m_nOperand, m_nOperator);
}

void CMath_wavedlg::OnSelchangeOperator() {
  UpdateData(TRUE);
  ReadIndices();
  Enable(IDC_OK, m_nOperator != 0);
  UpdateData(FALSE);
  ComputeResult(m_nSource, m_nOperand, m_nOperator);
}

bool CMath_wavedlg::ComputeResult(int s, int p, int o) {
  // A missing or out-of-range waveform changes nothing.
  if (s < 0 || p < 0 || s >= g_WaveArray.GetSize() || p >= g_WaveArray.GetSize()) return false;
  m_computedFor.reset();
  const CWaveData& A = g_WaveArray[s];
  const CWaveData& B = g_WaveArray[p];
  const double h = A.span * 0.5;
  const unsigned int nA = A.thedata.GetSize();
  // r is sized to the source, but only the first n samples, the shorter length, are computed.
  const unsigned int n = std::min(nA, B.thedata.GetSize());
  SG::CSgScalarVector<float> r(nA);
  // Keeps the previous offset for the axis when the operator is "NO".
  double v = m_result.offset;
  if (o >= 1 && o <= 3) {
    // Frequencies are compared in hertz, so values given in different units can still match. On a
    // mismatch, the operator list returns to "NO" and the upper graph goes back to the source.
    if (tools::FrequencyInHertz(A.freq, A.frequnit) !=
            tools::FrequencyInHertz(B.freq, B.frequnit) ||
        A.samplecount != B.samplecount) {
      tools::ShowText(kMsgWaveformsDiffer);
      SelectIndex(IDC_OPERATORS, 0);
      tools::SetAxisRange(m_upper, "YAxis", A.offset - h, A.offset + h);
      tools::PlotPreview(m_upper, A.thedata);
      Enable(IDC_OK, false);
      return false;
    }
    // For example, offsets 1 and 2 give 3 for +, -1 for - and 2 for *.
    v = o == 1 ? A.offset + B.offset : o == 2 ? A.offset - B.offset : A.offset * B.offset;
    const float* a = A.thedata.GetData();
    const float* b = B.thedata.GetData();
    float* out = r.GetData();
    double u = 0.0;
    for (unsigned int k = 0; k < n; ++k) {
      double x = o == 1   ? a[k] + static_cast<double>(b[k])
                 : o == 2 ? a[k] - static_cast<double>(b[k])
                          : a[k] * static_cast<double>(b[k]);
      // Products are clamped to -h .. h about zero; sums and differences are clamped about the new
      // offset. For example, h = 5, v = 3 and x = 9 give 8.
      if (o == 3)
        x = x >= h ? h : (x <= -h ? -h : x);
      else
        x = x > v + h ? v + h : (x < v - h ? v - h : x);
      out[k] = static_cast<float>(x);
      // u tracks the largest magnitude after clamping; samples within -4 .. 6 give u = 6 and vpp =
      // 12.
      u = std::max(u, std::fabs(static_cast<double>(out[k])));
    }
    m_result.vpp = 2 * u;
    m_result.offset = v;
  }
  m_result.thedata = std::move(r);
  tools::SetAxisRange(m_upper, "YAxis", m_result.offset - h, h + m_result.offset);
  tools::PlotPreview(m_upper, m_result.thedata);
  // "NO" still plots, but leaves m_computedFor empty, so nothing can be committed.
  if (o < 1 || o > 3) return false;
  m_computedFor = Inputs{s, p, o};
  return true;
}

void CMath_wavedlg::OnCommit() {
  UpdateData(TRUE);
  ReadIndices();
  // The result committed is the one for the waveforms and operator on show
  // now, whatever the last preview was made from.
  const Inputs inputs{m_nSource, m_nOperand, m_nOperator};
  if (m_computedFor != inputs && !ComputeResult(m_nSource, m_nOperand, m_nOperator)) return;
  if (!StoreResult(m_nSource, m_result.thedata)) return;
  // Reached only after StoreResult has accepted the samples.
  CWaveData& record = g_WaveArray[m_nSource];
  record.vpp = m_result.vpp;
  record.offset = m_result.offset;
  FinishCommit(m_nSource);
}
