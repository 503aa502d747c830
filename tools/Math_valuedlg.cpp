/*
 * Combines each sample of the chosen waveform with a typed constant, over the whole waveform or
 * between its cursors, into m_result, which is previewed in one graph. Every control change reads
 * the controls back and calls Compute, which parses the constant into an Inputs record and hands
 * it to ComputeResult. m_computedFor records which inputs m_result belongs to, and OK is enabled
 * only while a result exists. OnCommit recomputes when the controls no longer match that record,
 * then stores the result through CommitResult.
 */
#include "tools/Math_valuedlg.h"

#include "tools/ToolSupport.h"
#include "waveform/NumberHelpers.h"
#include "waveform/WaveCollections.h"
#include "waveform/MessageIds.h"

#include <algorithm>
#include <cmath>

namespace {
// List order follows the header macro, so a list index is the op passed to ApplyConstant.
const char* const kOperators[] = {
#define PELMORAN_OPERATOR_TEXT(index, text) text,
    PELMORAN_CONSTANT_OPERATORS(PELMORAN_OPERATOR_TEXT)
#undef PELMORAN_OPERATOR_TEXT
};
// abs() takes no constant: its field is hidden and its inputs carry 0.
constexpr int kAbs = 4;
}  // namespace

namespace tools {

// For example, op 2 with s = 3, c = 4 and h = 10 gives 12, clamped to 10. The near-zero division
// and abs() (any op past 3) return before the clamp, so they are never clamped. The clamp is about
// zero, not about the waveform's offset.
double ApplyConstant(int op, double s, double c, double h) {
  double r = 0.0;
  switch (op) {
    case 0: r = s + c; break;
    case 1: r = s - c; break;
    case 2: r = s * c; break;
    case 3:
      if (c > -1e-8 && c < 1e-8) return s;  // no division by (nearly) zero: a copy
      r = s / c;
      break;
    default: return std::fabs(s);
  }
  if (r >= h) return h;
  if (r <= -h) return -h;
  return r;
}

}  // namespace tools

BEGIN_MESSAGE_MAP(CMath_valuedlg, CMathDialog)
ON_CBN_SELCHANGE(IDC_WAVES, OnSelchangeSource)
ON_BN_CLICKED(IDC_WHOLE, OnWhole)
ON_BN_CLICKED(IDC_BETWEEN_CURSORS, OnBetweenCursors)
ON_EN_CHANGE(IDC_CONSTANT, OnChangeConstant)
ON_CBN_SELCHANGE(IDC_OPERATORS, OnSelchangeOperator)
END_MESSAGE_MAP()

CMath_valuedlg::CMath_valuedlg() : CMathDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CMath_valuedlg::DoDataExchange(CDataExchange* dx) {
  CMathDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRAPH, m_graph);
  DDX_Text(dx, IDC_CONSTANT, m_strConstant);
  DDX_Radio(dx, IDC_WHOLE, m_nRange);
}

BOOL CMath_valuedlg::OnInitDialog() {
  CMathDialog::OnInitDialog();
  CheckRadioButton(IDC_WHOLE, IDC_BETWEEN_CURSORS, IDC_WHOLE);
  // Set before the final UpdateData(FALSE), so the field shows "0.0".
  m_strConstant = "0.0";
  FillList(IDC_OPERATORS, kOperators, 5);
  SelectIndex(IDC_OPERATORS, m_nOperator);
  FillWaveNames(IDC_WAVES);
  if (g_WaveArray.GetSize() > 0) {
    SelectIndex(IDC_WAVES, m_nSource);
    PreviewWave(m_graph, m_nSource);
  }
  UpdateData(FALSE);
  return TRUE;
}

// The preview shows the source first; Compute then replaces the plot with the result.
void CMath_valuedlg::OnSelchangeSource() {
  m_nSource = CurSel(IDC_WAVES);
  PreviewWave(m_graph, m_nSource);
  UpdateData(TRUE);
  m_nOperator = CurSel(IDC_OPERATORS);
  Compute();
}

void CMath_valuedlg::OnRange(int range) {
  m_nRange = range;
  UpdateData(TRUE);
  m_nSource = CurSel(IDC_WAVES);
  m_nOperator = CurSel(IDC_OPERATORS);
  Compute();
}

// Fires on each keystroke, so partial text such as "-" only drops the result until the text
// parses.
void CMath_valuedlg::OnChangeConstant() {
  UpdateData(TRUE);
  m_nSource = CurSel(IDC_WAVES);
  m_nOperator = CurSel(IDC_OPERATORS);
  Compute();
}

void CMath_valuedlg::OnSelchangeOperator() {
  UpdateData(TRUE);
  m_nOperator = CurSel(IDC_OPERATORS);
  // The constant is reset to the operator's identity, 0 for + and - and 1 for * and /, so a new
  // operator first previews the samples unchanged apart from clamping.
  if (m_nOperator == 0 || m_nOperator == 1) m_strConstant = "0.0";
  if (m_nOperator == 2 || m_nOperator == 3) m_strConstant = "1.0";
  m_nSource = CurSel(IDC_WAVES);
  Show(IDC_CONSTANT_LABEL, m_nOperator != kAbs);
  Show(IDC_CONSTANT, m_nOperator != kAbs);
  UpdateData(FALSE);
  Compute();
}

std::optional<CMath_valuedlg::Inputs> CMath_valuedlg::CurrentInputs() const {
  // A constant of 0 lets abs() go ahead whatever text is left in the hidden field, and keeps equal
  // inputs equal.
  if (m_nOperator == kAbs) return Inputs{m_nSource, m_nOperator, m_nRange, 0.0};
  const std::optional<double> constant = waveform::StrToDoubleWhole(m_strConstant);
  if (!constant) return std::nullopt;
  return Inputs{m_nSource, m_nOperator, m_nRange, *constant};
}

void CMath_valuedlg::Compute() {
  // Set before parsing, so that once anything was asked for, OK goes through the recompute path
  // instead of finishing unchanged.
  m_bComputed = true;
  const std::optional<Inputs> inputs = CurrentInputs();
  if (!inputs) {
    DropResult();
    return;
  }
  ComputeResult(*inputs);
}

void CMath_valuedlg::DropResult() {
  m_result.SetSize(0, FALSE);
  m_computedFor.reset();
  Enable(IDC_OK, false);
}

bool CMath_valuedlg::ComputeResult(const Inputs& inputs) {
  const auto [source, op, range, c] = inputs;
  // An index out of range returns before DropResult, so m_result and m_computedFor stay as they
  // were.
  if (source < 0 || source >= g_WaveArray.GetSize()) return false;
  // Until this computation has its result, OK has nothing to commit: one
  // that fails part way must not leave the previous result to be committed.
  DropResult();
  const CWaveData& record = g_WaveArray[source];
  const SG::CSgScalarVector<float>& s = record.thedata;
  const unsigned int n = s.GetSize();
  // For example, span 10 gives h = 5 and results within -5 .. 5.
  const double h = record.span / 2.0;
  SG::CSgScalarVector<float> result(n);
  if (range == 0) {
    const float* in = s.GetData();
    float* out = result.GetData();
    for (unsigned int k = 0; k < n; ++k)
      out[k] = static_cast<float>(tools::ApplyConstant(op, in[k], c, h));
  } else {
    if (!record.cursorson) {  // the chosen waveform's, whatever window is active
      tools::ShowText(kMsgCursorsHidden);
      return false;
    }
    // The result starts as a full copy, so samples outside the cursors keep their values.
    result = s;
    // The chosen waveform's own cursors, display positions turned into
    // sample positions by its display step.
    const double k = record.dispstep > 0 ? record.dispstep : 1;
    // For example, cursors 30 and 10 with display step 4 give low 40 and high 120, so samples 40
    // through 119 change.
    const double low = k * std::min(record.cursor1, record.cursor2),
                 high = k * std::max(record.cursor1, record.cursor2);
    // Checked access: a cursor beyond this waveform raises the access error.
    for (int i = static_cast<int>(low); i < high; ++i)
      result[i] = static_cast<float>(tools::ApplyConstant(op, s[i], c, h));
  }
  // The result is stored and tied to its inputs only after success, so OnCommit can skip
  // recomputing when the controls still match.
  m_result = std::move(result);
  m_computedFor = inputs;
  Enable(IDC_OK, true);
  tools::PlotPreview(m_graph, m_result);
  return true;
}

void CMath_valuedlg::OnCommit() {
  UpdateData(TRUE);
  m_nSource = CurSel(IDC_WAVES);
  m_nOperator = CurSel(IDC_OPERATORS);
  if (m_nSource < 0) return;
  if (!m_bComputed) {  // OK right away: nothing was asked for, the samples stay
    FinishCommit(m_nSource);
    return;
  }
  // The result committed is the one for the waveform, operator, range and
  // constant on show now, whatever the last preview was made from.
  const std::optional<Inputs> inputs = CurrentInputs();
  if (!inputs) {
    DropResult();
    tools::ShowText(kMsgNotANumber);
    return;
  }
  // A failed recomputation, such as cursors being hidden, returns and leaves the dialog open.
  if (m_computedFor != inputs && !ComputeResult(*inputs)) return;
  CommitResult(m_nSource, m_result);
}
