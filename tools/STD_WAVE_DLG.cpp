/*
 * Runs the standard-shape dialog: a shape list with its amplitude, offset, phase, cycles and up to
 * two shape parameters, plus a graph that previews the result live. OnShowWindow and
 * OnSelchangeShape set up the fields for the chosen shape and call GenerateWave. GenerateWave
 * reads the fields, builds the samples through BuildStandardShape and plots them, leaving
 * m_previewFailed set when the build fails. OnCommitWave refuses a failed preview; otherwise it
 * commits m_samples to the active record as one recorded edit, stores the shape's settings on the
 * record and keeps the previous samples in g_LastDrawArray.
 */
#include "tools/STD_WAVE_DLG.h"

#include "platform/afx/Exception.h"
#include "platform/services/Texts.h"
#include "tools/ToolSupport.h"
#include "waveform/NumberHelpers.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/RecordedEdit.h"
#include "waveform/WaveCollections.h"
#include "waveform/WaveData.h"
#include "waveform/MessageIds.h"

#include <algorithm>

namespace {
// These are indexed by a record's spanunit, 0 or 1, in OnInitDialog, and the combo box entries use
// the same order.
const char* const kAmplitudeUnits[] = {"Vpp", "mVpp"};
const char* const kOffsetUnits[] = {"V", "mV"};
// A combo box with no selection gives a negative index, which counts as unit 0.
int UnitIndex(int selection) { return selection < 0 ? 0 : selection; }
}  // namespace

BEGIN_MESSAGE_MAP(CSTD_WAVE_DLG, CToolDialog)
ON_WM_SHOWWINDOW()
ON_CBN_SELCHANGE(IDC_SHAPE, OnSelchangeShape)
ON_EN_CHANGE(IDC_AMPLITUDE, OnChangeAmplitude)
ON_EN_CHANGE(IDC_OFFSET, OnChangeOffset)
ON_EN_CHANGE(IDC_PHASE, OnChangePhase)
ON_EN_CHANGE(IDC_PARAM1, OnChangeParam1)
ON_EN_CHANGE(IDC_PARAM2, OnChangeParam2)
ON_EN_CHANGE(IDC_POINTS, OnChangePoints)
ON_EN_CHANGE(IDC_CYCLES, OnChangeCycles)
ON_CBN_SELCHANGE(IDC_OFFSET_UNIT, OnSelchangeOffsetUnit)
ON_CBN_SELCHANGE(IDC_AMPLITUDE_UNIT, OnSelchangeAmplitudeUnit)
ON_EN_KILLFOCUS(IDC_AMPLITUDE, OnKillfocusAmplitude)
ON_EN_KILLFOCUS(IDC_OFFSET, OnKillfocusOffset)
ON_EN_KILLFOCUS(IDC_PHASE, OnKillfocusPhase)
ON_EN_KILLFOCUS(IDC_PARAM1, OnKillfocusParam1)
ON_EN_KILLFOCUS(IDC_PARAM2, OnKillfocusParam2)
END_MESSAGE_MAP()

CSTD_WAVE_DLG::CSTD_WAVE_DLG() : CToolDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CSTD_WAVE_DLG::DoDataExchange(CDataExchange* dx) {
  CToolDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRAPH, m_graph);
  DDX_Text(dx, IDC_POINTS, m_nPoints);
  DDX_Text(dx, IDC_AMPLITUDE, m_dAmplitude);
  DDX_Text(dx, IDC_OFFSET, m_dOffset);
  DDX_Text(dx, IDC_CYCLES, m_nCycles);
  DDX_Text(dx, IDC_PHASE, m_dPhase);
  DDX_Text(dx, IDC_PARAM1, m_dParam1);
  DDX_Text(dx, IDC_PARAM2, m_dParam2);
}

BOOL CSTD_WAVE_DLG::OnInitDialog() {
  CToolDialog::OnInitDialog();
  for (const ShapeInfo& shape : kShapes)
    SendDlgItemMessage(IDC_SHAPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shape.text));
  SelectIndex(IDC_SHAPE, m_nShape);
  FillList(IDC_AMPLITUDE_UNIT, kAmplitudeUnits, 2);
  FillList(IDC_OFFSET_UNIT, kOffsetUnits, 2);

  // The preview's x axis spans the active record's display length when a record is active, and the
  // shared point count otherwise.
  int previewLength = g_nPointCount;
  const int index = tools::FindActiveRecord();
  if (index >= 0) {
    const CWaveData& record = g_WaveArray[index];
    previewLength = record.displaylen;
    // Only units 0 and 1 select an entry; otherwise the combos stay unselected and UnitIndex reads
    // them as 0.
    if (record.spanunit == 0 || record.spanunit == 1) {
      SetText(IDC_AMPLITUDE_LABEL, kAmplitudeUnits[record.spanunit]);
      SelectIndex(IDC_AMPLITUDE_UNIT, record.spanunit);
      SelectIndex(IDC_OFFSET_UNIT, record.spanunit);
    }
  }
  // An amplitude of 6 makes the starting y axis run from -3 to 3.
  m_dAmplitude = 6.0;
  tools::SetAxisMaximum(m_graph, "XAxis", previewLength - 1);
  SetYAxis(-m_dAmplitude / 2, m_dAmplitude / 2);
  m_nPoints = static_cast<unsigned int>(g_nPointCount);
  m_dOffset = 0.0;
  m_nCycles = 1;
  m_dPhase = 0.0;
  UpdateData(FALSE);
  return TRUE;
}

void CSTD_WAVE_DLG::OnShowWindow(BOOL show, UINT status) {
  // Default runs first so the window is shown before the fields are set; this setup repeats every
  // time the dialog is shown.
  Default();
  // Hiding at the end of the run builds nothing.
  if (!show) return;
  // Parameter labels and fields start blank and hidden; OnSelchangeShape then shows only the ones
  // the chosen shape uses.
  for (int id : {IDC_PARAM1_LABEL, IDC_PARAM2_LABEL, IDC_PARAM2_MARK, IDC_PARAM1_MARK})
    SetText(id, "");
  Show(IDC_PARAM1, false);
  Show(IDC_PARAM2, false);
  OnSelchangeShape();
}

void CSTD_WAVE_DLG::OnSelchangeShape() {
  const int code = CurSel(IDC_SHAPE);
  // Nothing happens without records or with a selection outside the shape table; when no record is
  // active, the last record stands in.
  if (g_WaveArray.GetSize() == 0 || code < 0 || code >= kShapeCount) return;
  int index = tools::FindActiveRecord();
  CWaveData& wave = g_WaveArray[index >= 0 ? index : g_WaveArray.GetSize() - 1];
  const ShapeInfo& shape = kShapes[code];

  SetText(IDC_PARAM1_LABEL, shape.label1 ? services::TextOf(shape.label1) : CString());
  SetText(IDC_PARAM1_MARK, shape.mark1);
  Show(IDC_PARAM1, shape.label1 != 0);
  SetText(IDC_PARAM2_LABEL, shape.label2 ? services::TextOf(shape.label2) : CString());
  SetText(IDC_PARAM2_MARK, shape.mark2);
  Show(IDC_PARAM2, shape.label2 != 0);
  const std::pair<int, unsigned> fields[] = {{IDC_POINTS, kFieldPoints},
                                             {IDC_AMPLITUDE, kFieldAmplitude},
                                             {IDC_AMPLITUDE_UNIT, kFieldAmplitudeUnit},
                                             {IDC_OFFSET, kFieldOffset},
                                             {IDC_OFFSET_UNIT, kFieldOffsetUnit},
                                             {IDC_CYCLES, kFieldCycles},
                                             {IDC_PHASE, kFieldPhase}};
  // Each bit set in the shape's disabled mask disables its field, and each unset bit enables it
  // again, so no state from the previous shape carries over.
  for (const auto& [id, bit] : fields) Enable(id, (shape.disabled & bit) == 0);

  const int labelUnit = LabelUnit();
  // Only the parameters the shape uses are reset, param1 to the table's default and param2 to 0;
  // every shape except sine also gets offset 0.
  if (shape.label1) m_dParam1 = shape.param1;
  if (shape.label2) m_dParam2 = 0.0;
  if (code != kShapeSine) m_dOffset = 0.0;
  // DC gets the same 2 mV in either label unit: 0.002 Vpp or 2 mVpp.
  if (code == kShapeDC && labelUnit >= 0) m_dAmplitude = labelUnit == 0 ? 0.002 : 2.0;
  // Quietly: a field's handler would read the others back over the values
  // just set (a sinc would be built with the last shape's parameter).
  WriteFieldsQuietly();

  // Shapes up to kShapeExpFall show the record's amplitude: sine in Vpp shows vpp, every other
  // case shows half the span, and a vpp of 0 is first set to 6. Unlike the quiet write, these
  // SetText calls notify the fields' change handlers.
  if (code <= kShapeExpFall && labelUnit >= 0) {
    if (wave.vpp == 0.0) wave.vpp = 6.0;
    CString text;
    text.Format("%0.3f", code == kShapeSine && labelUnit == 0 ? wave.vpp : wave.span / 2.0);
    SetText(IDC_AMPLITUDE, text);
    m_dAmplitude = wave.span / 2.0;
  } else if (code == kShapeNone && labelUnit >= 0) {
    SetText(IDC_AMPLITUDE, labelUnit == 0 ? "0.002" : "2");
  }
  if (code == kShapeSine || code == kShapeSquare) SetText(IDC_OFFSET, "0");
  // The preview is built last, once every field holds the new shape's values.
  GenerateWave(code);
}

ShapeSettings CSTD_WAVE_DLG::Settings() const {
  ShapeSettings s;
  s.points = m_nPoints;
  s.amplitude = m_dAmplitude;
  s.offset = m_dOffset;
  s.cycles = m_nCycles;
  s.phase = m_dPhase;
  s.param1 = m_dParam1;
  s.param2 = m_dParam2;
  s.amplitudeUnit = UnitIndex(CurSel(IDC_AMPLITUDE_UNIT));
  s.offsetUnit = UnitIndex(CurSel(IDC_OFFSET_UNIT));
  return s;
}

void CSTD_WAVE_DLG::GenerateWave(int shape) {
  // The texts are read before the exchange so that half-typed entries can be recognised.
  const CString phase = ItemText(IDC_PHASE), offset = ItemText(IDC_OFFSET),
                amplitude = ItemText(IDC_AMPLITUDE), param1 = ItemText(IDC_PARAM1),
                param2 = ItemText(IDC_PARAM2);
  const int index = tools::ActivateAndGetIndex();
  if (g_WaveArray.GetSize() == 0) return;
  CWaveData& record = g_WaveArray[index];
  // The exchange runs only when phase and amplitude are not empty and offset and both parameters
  // are neither empty nor a lone minus; otherwise the members from the last exchange build the
  // preview.
  const auto usable = [](const CString& t) { return !t.IsEmpty() && t != "-"; };
  if (!phase.IsEmpty() && !amplitude.IsEmpty() && usable(offset) && usable(param1) &&
      usable(param2))
    UpdateData(TRUE);
  m_graph.ClearData();

  ShapeSettings settings = Settings();
  settings.shape = shape;
  // This is set before the build, so an exception or a refused outcome leaves it set; only a
  // plotted preview clears it.
  m_previewFailed = true;
  ShapeOutcome outcome;
  try {
    outcome = tools::BuildStandardShape(settings, m_samples, &record.copydata, &m_display);
  } catch (CException* e) {
    char text[512];
    // The exception's text is kept for the commit's message before the exception propagates.
    m_previewError = e->GetErrorMessage(text, sizeof text) ? CString(text) : CString();
    throw;  // the framework reports it
  }
  if (outcome == ShapeOutcome::NegativeParameter) {
    m_previewError = services::TextOf(kMsgNegativeParameter);
    tools::ShowText(kMsgNegativeParameter);
    return;
  }
  if (outcome == ShapeOutcome::UnknownShape) {
    // An unknown shape leaves no text, so a commit falls back to the negative-parameter message.
    m_previewError.Empty();
    return;
  }
  m_graph.GetPlots().Item(1).PlotSamples(m_display, 0.0, 1.0);
  m_previewFailed = false;
}

void CSTD_WAVE_DLG::OnCommitWave() {
  if (m_previewFailed) {
    // The samples of a failed preview are not the shape on show.
    AfxMessageBox(m_previewError.IsEmpty() ? services::TextOf(kMsgNegativeParameter)
                                           : m_previewError);
    return;
  }
  // Drawing modes end before the record is touched.
  tools::LeaveDrawingModes();
  const int index = tools::ActivateAndGetIndex();
  CWaveData& record = g_WaveArray[index];
  SG::CSgScalarVector<float>& lastDraw = g_LastDrawArray[index];
  UpdateData(TRUE);

  // Everything that can fail first; the record changes only after. The
  // shape is one step of the waveform's history.
  waveform::RecordedEdit edit(g_WaveStore.GetEntry(index));
  edit.Result().Assign(m_samples.GetData(), m_samples.GetSize());
  // When RefuseNonFinite returns true, the commit stops before Apply, so the record and its
  // history stay unchanged.
  if (tools::RefuseNonFinite(edit.Result())) return;
  // The samples from before this edit are copied now and become the record's g_LastDrawArray entry
  // at the end.
  SG::CSgScalarVector<float> snapshot(record.thedata);
  const unsigned int count = edit.Result().GetSize();
  edit.Apply();

  const int shape = CurSel(IDC_SHAPE);
  const int amplitudeUnit = UnitIndex(CurSel(IDC_AMPLITUDE_UNIT));
  m_nCommittedShape = shape;
  record.shape = shape;
  record.samplecount = static_cast<int>(count);
  // For DC, vpp is stored as the lowest amplitude of the chosen unit, not the typed amplitude.
  record.vpp = shape == kShapeDC ? waveform::LowestAmplitudeIn(amplitudeUnit) : m_dAmplitude;
  record.vppunit = amplitudeUnit;
  record.offset = m_dOffset;
  record.offsetunit = UnitIndex(CurSel(IDC_OFFSET_UNIT));
  record.cycles = static_cast<int>(m_nCycles);
  record.phase = m_dPhase;
  // Integer settings are truncated, so a duty of 50.7 is stored as 50; pulse keeps both parameters
  // as doubles, and the exponential shapes keep param1.
  switch (shape) {
    case kShapeSquare: record.duty = static_cast<int>(m_dParam1); break;
    case kShapeRamp: record.symmetry = static_cast<int>(m_dParam1); break;
    case kShapePulse:
      record.width = m_dParam1;
      record.edge = m_dParam2;
      break;
    case kShapeSinc: record.sincparam = static_cast<int>(m_dParam1); break;
    case kShapeExpRise:
    case kShapeExpFall: record.expfactor = m_dParam1; break;
    default: break;
  }
  lastDraw = std::move(snapshot);
  // The main window is told only after every field of the record is set, and EndDialog comes last.
  shell::SendToMainWindow(WM_WAVE_UPDATE, kWaveUpdateActiveChanged, 0);
  EndDialog(IDOK);
}

void CSTD_WAVE_DLG::ReleaseWork() {
  // m_previewError is left as it is: a commit reads it only while m_previewFailed is true, and
  // every path that returns with that flag set also rewrites the text.
  m_samples.SetSize(0, FALSE);
  m_display.SetSize(0, FALSE);
  m_previewFailed = false;
}
