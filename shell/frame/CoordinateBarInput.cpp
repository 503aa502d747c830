// What the user does in the coordinate bar's time edits: a press chooses
// the edit Enter acts on, a new value is kept within the other cursor and
// the waveform, and Enter moves the chosen cursor to the time typed.
#include "shell/frame/CoordinateBar.h"

#include "platform/window/WinApp.h"
#include "shell/base/ActiveChild.h"
#include "waveform/DisplayMath.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"

#include <algorithm>

void CBaseDLG::OnLeftEditMouseDown() {
  m_LeftTime.SetFocus();
  m_bLeftActive = 1;
  m_bRightActive = 0;
}

void CBaseDLG::OnRightEditMouseDown() {
  m_RightTime.SetFocus();
  m_bRightActive = 1;
  m_bLeftActive = 0;
}

// Each field is clamped once, to its final value: a value set here raises
// one more change, which finds the value already within its limits. With
// the left time beyond the waveform's end the right time ends there, below
// the left one, rather than chasing the two limits for ever.
void CBaseDLG::OnLeftEditValueChanged() {
  if (m_bShowingReadouts) return;
  const double v = m_LeftTime.GetValue();
  const double right = m_RightTime.GetValue();
  const double upper = right != 0 ? right : v;  // a right time of 0 sets no limit
  m_LeftTime.SetValue(std::max(std::min(v, upper), 0.0));
}

void CBaseDLG::OnRightEditValueChanged() {
  if (m_bShowingReadouts) return;
  const double v = m_RightTime.GetValue();
  m_RightTime.SetValue(std::min(std::max(v, m_LeftTime.GetValue()), ActiveTimeSpan()));
}

// Enter acts once per key press (on the key going down); its other key
// messages are taken too, so nothing else handles the same Enter. Every
// other key, Tab and Space on the buttons included, passes on.
BOOL CBaseDLG::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYDOWN || msg->message > WM_KEYDOWN + 9 || msg->wParam != VK_RETURN)
    return CDialogBar::PreTranslateMessage(msg);
  if (msg->message == WM_KEYDOWN) MoveCursorToTypedTime();
  return TRUE;
}

void CBaseDLG::MoveCursorToTypedTime() {
  SetFocus();  // the time edit gives up its typed text
  UpdateData(TRUE);
  if (!m_bLeftActive && !m_bRightActive) return;
  CWnd* main = AfxGetMainWnd();
  if (main) UpdateDialogControls(main, FALSE);
  const int index = waveform::FindWaveIndex(shell::ActiveChildTitle());
  const double period = index >= 0 ? g_WaveArray[index].period : 0.0;
  const int displaylen = index >= 0 ? g_WaveArray[index].displaylen : 0;
  const double timeLength = ActiveTimeLength();
  if (m_bLeftActive) {
    double t = m_LeftTime.GetValue();
    const double limit = m_RightTime.GetValue();
    if (t < 0) t = 0;
    if (t >= limit) t = limit;
    g_dCursor1X = waveform::CursorFromTime(t, period, timeLength, displaylen);
    if (main) main->SendMessage(WM_SET_CURSOR_POS, reinterpret_cast<WPARAM>(&t), 0);
    m_LeftTime.SetValue(t);
  } else {
    double t = m_RightTime.GetValue();
    const double limit = m_LeftTime.GetValue();
    if (t <= limit) t = limit;
    if (const double end = ActiveTimeSpan(); t > end) t = end;
    g_dCursor2X = waveform::CursorFromTime(t, period, timeLength, displaylen);
    if (main) main->SendMessage(WM_SET_CURSOR_POS, reinterpret_cast<WPARAM>(&t), 1);
    m_RightTime.SetValue(t);
  }
}
