/*
 * Runs the point-drawing dialog. Radio pairs choose mouse or table input and linear or spline
 * fill, and a grid of 50 rows holds time and value. Times use a span and unit derived from the
 * active record's period, and map to sample indices over g_nPointCount. OK stores the choices in
 * the globals, leaves the drawing modes and sends WM_DRAW_POINTS. For table input every row is
 * read first, and g_pTablePoints is replaced only when all of them pass.
 */
#include "tools/XYpoint_Drawdlg.h"

#include "platform/services/Texts.h"
#include "tools/ToolSupport.h"
#include "waveform/MessageIds.h"
#include "waveform/NumberHelpers.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRows = 50;
constexpr DWORD kTwoClickActivate = 0x80;
constexpr COLORREF kGridColour = RGB(199, 237, 237);
}  // namespace

namespace tools {

// Moves the period at most one factor of 1000 toward 1 .. 1000. For example, 2500 in unit 2 gives
// 2.5 in unit 1, and 0.5 in unit 2 gives 500 in unit 3. Below 1 in unit 4 nothing changes, and
// 2500 in unit 0 stays as it is.
PointTimeSpan TimeSpanFor(double p, int u) {
  if (p >= 1000 && u > 0) return {p / 1000, u - 1};
  if (p >= 1) return {p, u};
  if (u == 4) return {p, 4};
  return {p * 1000, u + 1};
}

}  // namespace tools

BEGIN_MESSAGE_MAP(CXYpoint_Drawdlg, CToolDialog)
ON_BN_CLICKED(IDC_BY_MOUSE, OnByMouse)
ON_BN_CLICKED(IDC_BY_TABLE, OnByTable)
ON_BN_CLICKED(IDC_LINEAR, OnLinear)
ON_BN_CLICKED(IDC_SPLINE, OnSpline)
ON_EN_CHANGE(IDC_COUNT, OnChangeCount)
END_MESSAGE_MAP()

CXYpoint_Drawdlg::CXYpoint_Drawdlg() : CToolDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON) {}

void CXYpoint_Drawdlg::DoDataExchange(CDataExchange* dx) {
  CToolDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRID, m_grid);
  DDX_Text(dx, IDC_COUNT, m_nPointCount);
}

void CXYpoint_Drawdlg::SetChecks() {
  CheckDlgButton(IDC_BY_MOUSE, m_bByMouse ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BY_TABLE, m_bByTable ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_LINEAR, m_bLinear ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SPLINE, m_bSpline ? BST_CHECKED : BST_UNCHECKED);
  // The grid can be edited only for table input.
  Enable(IDC_GRID, m_bByTable != 0);
}

BOOL CXYpoint_Drawdlg::OnInitDialog() {
  CToolDialog::OnInitDialog();
  m_bByMouse = g_bPointsByMouse;
  m_bByTable = g_bPointsByTable;
  m_bLinear = g_bLinearFill;
  m_bSpline = g_bSplineFill;
  SetChecks();
  UpdateData(FALSE);
  m_grid.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | kTwoClickActivate);
  const int index = tools::FindActiveRecord();
  // Without a matching record the span stays 1.0 in unit 2.
  if (index >= 0) {
    const PointTimeSpan time =
        tools::TimeSpanFor(g_WaveArray[index].period, g_WaveArray[index].periodunit);
    m_dTimeSpan = time.span;
    m_nTimeUnit = time.unit;
  }
  m_grid.SetBkColor(kGridColour);
  m_grid.SetTextBkColor(kGridColour);
  CString title;
  title.Format("Xpos(%s)",
               g_TimeUnits[m_nTimeUnit >= 0 && m_nTimeUnit < 5 ? m_nTimeUnit : 5].GetString());
  m_grid.InsertColumn(0, "# NO ", LVCFMT_CENTER, 80);
  m_grid.InsertColumn(1, title, LVCFMT_CENTER, 100);
  m_grid.InsertColumn(2, "Ypos(V)", LVCFMT_CENTER, 180);
  m_grid.SetColumnReadOnly(0, true);
  m_grid.SetColumnValidChars("", 1);
  m_grid.SetColumnValidChars("", 2);
  FillGrid();
  m_grid.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return TRUE;
}

void CXYpoint_Drawdlg::FillGrid() {
  for (int row = 0; row < kRows; ++row) {
    CString number;
    number.Format("%d", row + 1);
    m_grid.InsertItem(row, number);
  }
  // Values appear only after an earlier table drawing; a count of at least 2 keeps count - 1 in
  // the time formula above zero.
  if (!m_bByTable || !g_bTablePointsDrawn || g_nPointCount < 2) return;
  // Only points the list holds: after a refused table or a mouse drawing
  // the count may say more.
  const int shown =
      std::min({g_nSplinePointCount, static_cast<int>(g_pTablePoints.size()) - 1, kRows});
  for (int r = 1; r <= shown; ++r) {
    CString time, value;
    // This is the inverse of ReadRows' mapping: index 50 with 101 points and span 2 shows 2 * 50 /
    // 100 = 1.000.
    time.Format("%.3f", g_pTablePoints[r].index * m_dTimeSpan / (g_nPointCount - 1));
    value.Format("%0.9f", g_pTablePoints[r].value);
    m_grid.SetItemText(r - 1, 1, time);
    m_grid.SetItemText(r - 1, 2, value);
  }
}

void CXYpoint_Drawdlg::SetInput(bool mouse) {
  m_bByMouse = mouse;
  m_bByTable = !mouse;
  SetChecks();
  UpdateData(FALSE);
}

void CXYpoint_Drawdlg::SetFill(bool linear) {
  m_bLinear = linear;
  m_bSpline = !linear;
  SetChecks();
  UpdateData(FALSE);
}

void CXYpoint_Drawdlg::OnChangeCount() {
  const CString text = ItemText(IDC_COUNT);
  // An empty field or a lone minus is not read yet, so a number still being typed is not
  // exchanged.
  if (!text.IsEmpty() && text != "-") UpdateData(TRUE);
}

bool CXYpoint_Drawdlg::ReadRows(std::vector<SplinePoint>& points) {
  // Slot 0 stays a default point and rows fill 1 .. count. A count above 50 always stops at row 51
  // with the incomplete-point message, because those rows give empty text.
  points.assign(static_cast<size_t>(m_nPointCount) + 1, SplinePoint{});
  for (int r = 1; r <= m_nPointCount; ++r) {
    const CString timeText = r <= kRows ? m_grid.GetItemText(r - 1, 1) : CString();
    if (timeText.IsEmpty()) {
      tools::ShowText(kMsgPointIncomplete);
      return false;
    }
    const double t = waveform::StrToDouble(timeText);
    // The negated test also refuses a NaN. The message's #### becomes the interval and unit, such
    // as (0,2.000] followed by the unit name.
    if (!(t > 0 && t <= m_dTimeSpan)) {
      CString interval, message = services::TextOf(kMsgTimeOutOfRange);
      interval.Format("(0,%.3f]%s", m_dTimeSpan, g_TimeUnits[m_nTimeUnit].GetString());
      message.Replace("####", interval);
      AfxMessageBox(message);
      return false;
    }
    // Truncates to a sample index: t 1.0 of span 2 over 101 points gives 50.
    points[r].index = static_cast<int>((g_nPointCount - 1) * t / m_dTimeSpan);
    const CString valueText = m_grid.GetItemText(r - 1, 2);
    if (valueText.IsEmpty()) {
      tools::ShowText(kMsgPointIncomplete);
      return false;
    }
    points[r].value = waveform::StrToDouble(valueText);
    if (!std::isfinite(points[r].value)) {
      tools::ShowText(kMsgNotFinite);
      return false;
    }
  }
  return true;
}

void CXYpoint_Drawdlg::OnCommit() {
  UpdateData(TRUE);
  // The count is refused before any global changes.
  if (m_nPointCount < 1) {
    tools::ShowText(kMsgPointCountTooSmall);
    return;
  }
  // The globals change before the rows are read. A refused table therefore leaves the new mode and
  // count with the old g_pTablePoints, which FillGrid allows for.
  g_nSplinePointCount = m_nPointCount;
  tools::LeaveDrawingModes();
  g_bPointsMode = true;
  g_bPointsByMouse = m_bByMouse;
  g_bPointsByTable = m_bByTable;
  g_bLinearFill = m_bLinear;
  g_bSplineFill = m_bSpline;
  if (m_bByMouse) {
    shell::SendToMainWindow(WM_DRAW_POINTS, 0, 0);
    EndDialog(IDOK);
    return;
  }
  // With neither input checked, the dialog stays open and nothing is sent.
  if (!m_bByTable) return;
  std::vector<SplinePoint> points;
  if (!ReadRows(points)) return;
  g_pTablePoints = std::move(points);  // only once every row has passed
  // wParam 1 marks table input; the mouse branch sends 0.
  shell::SendToMainWindow(WM_DRAW_POINTS, 1, 0);
  EndDialog(IDOK);
}
