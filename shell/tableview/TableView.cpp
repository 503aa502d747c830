// The table view's opening, its buttons and how it ends.
#include "shell/tableview/TableView.h"

#include "platform/window/DataExchange.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"
#include "shell/base/ActiveChild.h"
#include "shell/base/Translator.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveCollections.h"

#include <cmath>

namespace {
// The order is the unit index that the record stores as frequnit, 0 uHz to 4 MHz. OnInitDialog
// adds the strings in this order, so SetCurSel(wave.frequnit) shows the record's unit.
constexpr const char* kUnits[] = {"uHz", "mHz", "Hz", "kHz", "MHz"};
}  // namespace

BEGIN_MESSAGE_MAP(CTable_view, CDialog)
ON_BN_CLICKED(IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(IDC_OK, OnOkButton)
ON_BN_CLICKED(IDC_CANCEL, OnCancelButton)
ON_EN_CHANGE(IDC_PAGE, OnPageChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnSpinDelta)
END_MESSAGE_MAP()

// The record of the active waveform window, its samples in volts (a record
// kept in mV is shown, edited and stored back in volts).
CTable_view::CTable_view(CWnd* parent) : CDialog(IDD, parent) {
  // This stays -1 when no waveform matches the active window's title. OnInitDialog then ends the
  // dialog before anything reads g_WaveArray with it.
  m_nRecord = waveform::FindWaveIndex(shell::ActiveChildTitle());
  if (m_nRecord < 0) return;
  const CWaveData& wave = g_WaveArray[m_nRecord];
  m_WorkData = wave.thedata;
  // Samples of a record kept in mV are divided into volts, so 2500 becomes 2.5. ApplyTableEdits
  // later sets spanunit to 0, so the stored samples stay in volts.
  if (wave.spanunit == 1) {
    float* data = m_WorkData.GetData();
    for (unsigned i = 0; i < m_WorkData.GetSize(); ++i) data[i] /= 1000.0f;
  }
  m_nPoints = wave.pointcount;
  // The count is at least 1, so the spin range set later is never empty.
  m_nPageCount = tableview::TablePageCount(static_cast<int>(m_WorkData.GetSize()));
}

CTable_view::~CTable_view() = default;

void CTable_view::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRAPH, m_Graph);
  DDX_Control(dx, IDC_GRID, m_Grid);
  DDX_Control(dx, IDC_UNIT, m_UnitList);
  DDX_Control(dx, IDC_SPIN, m_Spin);
  DDX_Text(dx, IDC_NAME, m_strName);
  DDX_Text(dx, IDC_POINTS, m_nPoints);
  DDX_Text(dx, IDC_FREQUENCY, m_dFrequency);
}

BOOL CTable_view::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* unit : kUnits) m_UnitList.AddString(unit);
  g_Translator.TranslateDialog(m_hWnd, IDD);
  if (m_nRecord < 0) {  // nothing to edit: the callers open it only over a waveform window
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_strName = shell::ActiveChildTitle();
  m_strName.Trim(' ');
  m_Spin.SetRange32(1, m_nPageCount);
  m_Spin.SetBuddy(GetDlgItem(IDC_PAGE));
  m_Spin.SetPos(1);
  {
    // Without the lockout, writing the fields would run OnPageChanged, and its WriteBackPage would
    // read a grid that SetupGrid has not yet built.
    CNotifyLockout quiet(this);  // the page shown is set here, not typed
    UpdateData(FALSE);
    ShowPageNumber(1);
  }
  SetupGrid();
  FillPage();
  ShowWaveform();
  return TRUE;
}

void CTable_view::ShowWaveform() {
  const CWaveData& wave = g_WaveArray[m_nRecord];
  // Amplitude and offset each have their own unit, so each is converted to volts separately.
  m_dAmplitude = wave.spanunit == 1 ? wave.vpp / 1000.0 : wave.vpp;
  m_nBits = 14;
  m_dFrequency = wave.freq;
  m_UnitList.SetCurSel(wave.frequnit);
  const double offset = wave.offsetunit == 1 ? wave.offset / 1000.0 : wave.offset;
  // A constant waveform has a vpp of 0, so the span falls back to TableSpan. An offset of 3.7
  // gives a span of 8 and a Y axis from -0.3 to 7.7.
  const double span = m_dAmplitude > 0.0 ? m_dAmplitude : tableview::TableSpan(offset, offset);
  m_Graph.GetAxes().Item("XAxis").SetMaximum(static_cast<double>(m_WorkData.GetSize()) - 1);
  ShowYRange(offset - span / 2, offset + span / 2);
  if (m_WorkData.GetSize() == 0)
    shell::ShowShellMessage(kMsgNoSamples, m_hWnd);
  else
    m_Graph.GetPlots().Item(1).PlotSamples(m_WorkData, 0.0, 1.0);
  CNotifyLockout quiet(this);
  UpdateData(FALSE);
}

void CTable_view::ShowYRange(double minimum, double maximum) {
  SG::CSgAxis y = m_Graph.GetAxes().Item("YAxis");
  y.SetMaximum(maximum);
  y.SetMinimum(minimum);
}

double CTable_view::FrequencyTyped() const {
  CString text;
  GetDlgItemText(IDC_FREQUENCY, text);
  const std::optional<double> typed = tableview::ReadTableNumber(text);
  return typed ? *typed : 0.0;
}

bool CTable_view::PreviewChecked() {
  // The box is read directly because m_dFrequency only changes in OnOkButton's UpdateData. A zero,
  // negative or unreadable frequency stops here without a message.
  if (FrequencyTyped() <= 0.0) return false;
  if (!WriteBackPage()) return false;
  const TableExtremes extremes = tableview::ScanTableSamples(m_WorkData);
  if (!extremes.InRange()) {
    shell::ShowShellMessage(kMsgAmplitudeOutOfRange, m_hWnd);
    return false;
  }
  // These extremes are kept for OK, which calls this check just before writing, so they always
  // match the working copy being stored.
  m_Extremes = extremes;
  const double span = tableview::TableSpan(extremes.largest, extremes.smallest);
  const double middle = (extremes.largest + extremes.smallest) / 2;
  m_Graph.GetAxes().Item("XAxis").SetMaximum(static_cast<double>(m_WorkData.GetSize()) - 1);
  ShowYRange(middle - span / 2, middle + span / 2);
  if (m_WorkData.GetSize() > 0) m_Graph.GetPlots().Item(1).PlotSamples(m_WorkData, 0.0, 1.0);
  return true;
}

void CTable_view::OnPreview() { PreviewChecked(); }

void CTable_view::OnOkButton() {
  if (!PreviewChecked()) return;
  if (!UpdateData(TRUE)) return;
  m_strName.Trim(' ');
  // A name this record already has is allowed; only a name held by another record is refused.
  const int owner = g_WaveNameList.Find(m_strName);
  if (owner >= 0 && owner != m_nRecord) {
    shell::ShowShellMessage(kMsgNameTaken, m_hWnd);
    return;
  }
  if (tableview::TableNameLength(m_strName) > kTableNameLimit) {
    shell::ShowShellMessage(kMsgNameTooLong, m_hWnd);
    return;
  }
  // This is the amplitude ShowWaveform read from the record, in volts, not the span of the edited
  // samples.
  g_dAmplitudeSpan = m_dAmplitude;
  TableEdits edits;
  edits.name = m_strName;
  edits.frequency = m_dFrequency;
  // GetCurSel returns -1 when nothing is selected, and that case is stored as unit 0.
  edits.unit = std::max(0, m_UnitList.GetCurSel());
  edits.extremes = m_Extremes;
  // The working copy is moved out here, and the dialog ends right after without touching it again.
  tableview::ApplyTableEdits(g_WaveStore.GetEntry(m_nRecord), std::move(m_WorkData), edits);
  if (CMDIChildWnd* child = shell::ActiveChildFrame()) child->SetWindowText(m_strName);
  shell::SendToMainWindow(WM_WAVE_UPDATE, m_nRecord, 0);
  EndDialog(IDOK);
}

void CTable_view::OnOK() { OnOkButton(); }

BOOL CTable_view::PreTranslateMessage(MSG* msg) {
  // Enter in the page box is the user asking for that page, not OK.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
      msg->hwnd == ::GetDlgItem(m_hWnd, IDC_PAGE)) {
    OnPageChanged();
    // Returning TRUE keeps the dialog from seeing this Enter, which would otherwise run OnOK and
    // try to store the record.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Nothing is written back, so the working copy and any edits in it are dropped and the record
// stays as it was.
void CTable_view::OnCancel() { EndDialog(IDCANCEL); }
